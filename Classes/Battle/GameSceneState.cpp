// The state step the movement runs before it moves a user: the jump start, the end of a push, the
// forced leap and a bot's arrival at its target.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

#include <cmath>

namespace
{

constexpr unsigned int kMove = 1, kJump = 2, kJumpReady = 32, kDeadOrFrozen = 8208, kLeap = 131072;
constexpr float kJumpStartSeconds = 0.1f;
// Arrival: within 3 units of a point on x and on z, whatever the height.
constexpr float kArrivalReach = 3.0f;

bool Arrived(const pf::Float3& target, const pf::Float3& at)
{
    return std::fabs(target.x - at.x) <= kArrivalReach && std::fabs(target.z - at.z) <= kArrivalReach;
}

bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

} // namespace

void GameScene::updateState(UserInfor* user, float)
{
    if (!user || !user->pCharModel || UtilChar::IsInState(*user, kDeadOrFrozen))
        return;
    const pf::Float3 at = user->pCharModel->getPosition3D();
    if (UtilChar::IsInState(*user, kJumpReady) && user->fMotionTime > kJumpStartSeconds)
    {
        user->bLaunch = true;
        OnMotion(user, kJump);
        GameSoundMgr::s_inst.Play("jump.ogg", at, GameSoundMgr::kRangeBattle);
    }
    if (!IsZero(user->vPushVelocity) && Arrived(user->vPushTarget, user->vPosition))
    {
        user->vPushVelocity = pf::Float3{};
        if (user->pBillboard[0])
            user->pBillboard[0]->setVisible(false);
        if (UtilChar::IsMy(*user))
            SendMove(*user);
    }
    if (UtilChar::IsInState(*user, kLeap))
    {
        if (UtilChar::IsMy(*user))
            SendMove(*user);
        if (IsZero(user->vLeapDir))
            user->uState &= ~kLeap;
    }
    if (!user->bIsPlayer && Arrived(user->vMoveTarget, at) && UtilChar::IsInState(*user, kMove))
        OffMotion(user, kMove);
}

void GameScene::Shoot(UserInfor* user)
{
    if (user && user->btCurWeaponSlot < 2)
        user->fLastShotTime[user->btCurWeaponSlot] = Cloud::GameData::GetGameTime();
}

void GameScene::Throw(UserInfor*) {}

pf::SceneNode* GameScene::getUserCurrentGrenadeSpr3d(UserInfor* user)
{
    return user ? user->pGrenadeModel[0] : nullptr;
}

void GameScene::UpdateCustomTeamPosition(UserInfor&) {}

void GameScene::CheckFirePosOnMove3D() {}
