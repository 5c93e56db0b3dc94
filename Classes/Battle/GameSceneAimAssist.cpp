// The target of aim assist: whom the local player may lock onto, and the user nearest the screen
// centre with a clear line of sight.
#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

namespace
{
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateUnattackable = 2048;
constexpr unsigned int kStateFrozen = 8192;
constexpr unsigned char kModeFreeze = 9;
constexpr float kSpawnProtection = 5.0f;
} // namespace

bool GameScene::CanTrackTargetForAimAssist(UserInfor* a, UserInfor* t)
{
    if (a == nullptr || t == nullptr)
        return false;
    const bool frozen = UtilChar::IsState(*t, kStateFrozen);
    if (t == a && !frozen)
        return false;
    if (!(a->vPullDir == pf::Float3{}))
        return false;
    if (UtilChar::IsState(*t, kStateDead) &&
        (Cloud::MapData::GetMode() == kModeFreeze || UtilModeCommon::IsBattleRoyal()))
        return false;
    if (a == UserInfoManager::MyClient && !t->bVisibleToMe)
        return false;
    if (frozen)
    {
        // A frozen mate waiting to be thawed is worth aiming at, a frozen enemy is not.
        if (t->fRespawnTime <= 0.0f || t->btTeam != a->btTeam)
            return false;
    }
    else if (UtilTeam::IsSameTeam(a, t))
        return false;
    if (t->pCharModel == nullptr || !t->pCharModel->isVisible() || UtilChar::IsState(*t, kStateUnattackable))
        return false;
    if (Cloud::GameData::GetIsTutorial())
        return true;
    return Cloud::GameData::GetGameTime() - t->fSpawnTime > kSpawnProtection;
}

void GameScene::TestAimAssistCandidate(AimAssistSearch& search, UserInfor& user, const pf::ViewCamera& camera,
                                       const pf::Frustum6& frustum)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (&user == me || !CanTrackTargetForAimAssist(me, &user) || user.sHP <= 0)
        return;
    const pf::Box3& bounds = user.pCharModel->getWorldBox();
    if (!frustum.intersectsBox(bounds))
        return;
    const pf::Float3 centre = bounds.center();
    const pf::Float2 screen = Korvanta::Util::Gfx::Convert3DTo2D(centre, &camera);
    const float offCentre = screen.distance(search.vScreenCenter);
    if (!(offCentre < search.fBestScreenDistance))
        return;
    float limit = (centre - search.vRayOrigin).length();
    const pf::Ray3 sight(search.vRayOrigin, (centre - search.vRayOrigin).normalized());
    GameScene* scene = search.pScene != nullptr ? search.pScene : this;
    // Walls hide what the camera's view would still hold, so the view is not asked here.
    if (scene->SearchNearMapObject(sight, &limit, nullptr, true))
        return;
    search.pBestTarget = &user;
    search.vBestScreenPoint = screen;
    search.fBestScreenDistance = offCentre;
}

void GameScene::SearchAimAssistTarget(AimAssistSearch& search, const pf::ViewCamera& camera)
{
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return;
    const pf::Frustum6 frustum = camera.getFrustum();
    users->ForEach([&](UserInfor& user) { TestAimAssistCandidate(search, user, camera, frustum); });
}
