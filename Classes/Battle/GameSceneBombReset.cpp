// The battle scene's per-user reset for a new bomb match in the same scene: what the finished match
// left on a user goes, while HP, teams and team colours stay.
#include "Battle/GameScene.h"

#include "Common/UserInfor.h"
#include "Mode/CaptureSarnMode.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

void GameScene::ResetUserForBombRound(UserInfor& user)
{
    user.bPumping = false;
    // The match counters the scoreboard shows; the career counters stay.
    user.uKill2 = 0;
    user.uDeath2 = 0;
    user.uAssist2 = 0;
    user.uScore = 0;
    user.uGainExp = 0;
    user.iLastRewardPoint = 0;
    user.btCorpsePumpKind = 0;
    user.uCorpsePumpTarget = 0;
    user.bWind = false;
    user.fBarrierClock = 0.0f;
    user.fLastDamageTime = 0.0f;
    user.fLastRecharge = 0.0f;
    if (user.pIceModel != nullptr)
        user.pIceModel->setVisible(false);
    if (user.pCharModel != nullptr)
        user.pCharModel->setDrawFiltered(false);
    user.bVisible = true;
    if (user.pEffectBillboard != nullptr)
        user.pEffectBillboard->setVisible(false);
    if (user.pWindBillboard != nullptr)
        user.pWindBillboard->setVisible(false);
    user.fLastShotTime[0] = user.fLastShotTime[1] = 0.0f;
    user.vPushPeak = pf::Float3();
    Mode::CaptureSarn::ResetSarnICon(user);
    // The motion state stays.
    ClearUserSpraysAndItems(user);
}
