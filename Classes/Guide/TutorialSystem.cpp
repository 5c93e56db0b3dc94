#include "Guide/TutorialSystem.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"

namespace TutorialSystem
{

// The script has no auto-attack phase yet.
void AutoAttackRotate(GameScene&, float) {}

void PumpMotion(GameScene&, UserInfor&, const pf::Float3&) {}
void UpdateAI(GameScene&, UserInfor&) {}
void ReSpawn(UserInfor& user, GameScene& scene)
{
    constexpr float kEarlyRespawnSeconds = 2.0f;
    if (!UtilChar::IsMy(user) || user.fRespawnTime <= 0.0f ||
        user.fRespawnTime - Cloud::GameData::GetGameTime() > kEarlyRespawnSeconds)
        return;
    user.fRespawnTime = 0.0f;
    scene.ReSpawn(&user, 0, user.btSpawnIndex, 0, true, false, false);
}

} // namespace TutorialSystem
