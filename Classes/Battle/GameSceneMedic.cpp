// The medic's heal shot.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"

void GameScene::UpdateMedicSkill(UserInfor*) {}

bool GameScene::CanHeal(UserInfor*, UserInfor*)
{
    return false;
}
