// The services of the skill, combat and HUD areas that the entity objects and buffs call, in the least
// form those areas' own work replaces.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"
#include "Hero/CEntityObject.h"
#include "System/CharStatusCalculator.h"

bool GameScene::IsEquipedArmor(const UserInfor& user, unsigned char bits) const
{
    return (user.btArmorBits & bits) == bits;
}
