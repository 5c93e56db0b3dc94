// Aim assist: whom the local player may lock onto, the user nearest the screen centre with a clear
// line of sight, and the step that turns the view toward it.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/UtilMap.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"

namespace
{
// Single-bit state flags (16, 256, 2048, 8192), so one user can hold several at once; each is
// tested through UtilChar::IsState.
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateSkill = 256;
constexpr unsigned int kStateUnattackable = 2048;
constexpr unsigned int kStateFrozen = 8192;
constexpr unsigned char kModeFreeze = 9;
constexpr float kSpawnProtection = 5.0f;
// Hero 10 aims its skill itself.
constexpr unsigned char kHeroOwnAim = 10;
// The step waits this long after the last drag turn.
constexpr float kRotateEventWait = 0.01f;
// Inside this many screen points the view is pulled by a fixed fraction, beyond it by distance.
constexpr float kInnerRadius = 20.0f;
constexpr float kInnerRadiusZoom = 40.0f;
// Doubles as the search limit: SearchAimAssistTarget starts with this as the best distance, so a
// user 45 or more points off centre is never chosen.
constexpr float kOuterRadius = 45.0f;
constexpr float kInnerPull = 0.25f;
constexpr float kPullWhileDragging = 3.0f;
constexpr float kPullZoom = 4.0f;
constexpr float kPull = 5.5f;
} // namespace

// Answers false without a local user, and UpdateAimAssist relies on that: it reads the local user
// afterwards with no null check of its own.
bool GameScene::IsAimAssist() const
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return false;
    if (me->btChar == kHeroOwnAim)
        return !UtilChar::IsState(*me, kStateSkill);
    return true;
}

// Runs one step: passes the gates, lets the wait run out, searches for a target, then turns the
// view by an amount that depends on how far off centre the target is.
void GameScene::UpdateAimAssist(float step)
{
    if (Cloud::NetData::IsGuildServer() || Cloud::NetData::IsLeagueServer() || !IsAimAssist())
        return;
    const MyClientData* account = Common::GetMyClientData();
    UserInfor* me = UserInfoManager::MyClient;
    if (account == nullptr || !account->bAimAssist || UtilChar::IsState(*me, kStateDead) ||
        UtilChar::IsState(*me, kStateFrozen))
        return;
    // The counter grows only on calls that pass the gates above. Counting from 0 with steps of
    // 0.004, the sums are 0.004, 0.008 and 0.012, so the third call is the first to go on.
    const float waited = Cloud::InputData::GetWaitRotateEventTime() + step;
    Cloud::InputData::SetWaitRotateEventTime(waited);
    if (waited < kRotateEventWait)
        return;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return;

    const bool zoom = Cloud::InputData::GetIsZoom();
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const pf::Matrix4 toWorld = camera->getNodeToWorldTransform();
    const pf::Float3 forward = toWorld.forward();
    AimAssistSearch search;
    search.pScene = this;
    search.vScreenCenter = {visible.width * 0.5f, visible.height * 0.5f};
    search.vRayOrigin = toWorld.translation();
    // Without zoom the origin is shifted along the view axis by the camera distance. The sight ray
    // and the turn direction must both start from this same point, or the view would turn toward
    // something other than what was tested.
    if (!zoom)
        search.vRayOrigin = search.vRayOrigin - forward * Cloud::CameraData::GetCameraDistanceZ();
    search.fBestScreenDistance = kOuterRadius;
    SearchAimAssistTarget(search, *camera);
    if (search.pBestTarget == nullptr || search.pBestTarget->pCharModel == nullptr)
        return;

    const pf::Float3 toTarget = search.pBestTarget->pCharModel->getWorldBox().center() - search.vRayOrigin;
    const pf::Float3 towards = toTarget.normalized();
    const float offCentre = search.vBestScreenPoint.distance(search.vScreenCenter);
    // The inner radius depends on zoom: a target 25 points off centre gets the fixed pull when
    // zoomed (25 < 40) but the distance pull otherwise (25 is not < 20).
    if (offCentre < (zoom ? kInnerRadiusZoom : kInnerRadius))
    {
        // This fraction is not multiplied by step, so it applies per call and not per second.
        RotateToWards(forward, towards, kInnerPull);
        return;
    }
    // Dragging is checked before zoom, so a player who is turning the view gets the weakest pull
    // even while zoomed.
    const float pull = Cloud::CharData::GetStartRotationTime() > 0.0f ? kPullWhileDragging
                       : zoom                                         ? kPullZoom
                                                                      : kPull;
    // The pull weakens with distance. At a quarter of the far range, with step 0.02 and no zoom,
    // it is (1 - 0.25) * 0.02 * 5.5 = 0.0825.
    const float far = UtilMap::Camera::GetFar(Cloud::MapData::GetMapType());
    RotateToWards(forward, towards, (1.0f - toTarget.length() / far) * step * pull);
}

// Decides whether a may aim at t. A true result guarantees that t has a visible character model,
// which TestAimAssistCandidate dereferences without checking again.
bool GameScene::CanTrackTargetForAimAssist(UserInfor* a, UserInfor* t)
{
    if (a == nullptr || t == nullptr)
        return false;
    const bool frozen = UtilChar::IsState(*t, kStateFrozen);
    if (t == a && !frozen)
        return false;
    // Compared with exact zero: while the aimer has any push velocity at all, nobody can be
    // tracked.
    if (!(a->vPushVelocity == pf::Float3{}))
        return false;
    // In other modes a dead target is not refused here; TestAimAssistCandidate still drops it once
    // sHP is 0 or less.
    if (UtilChar::IsState(*t, kStateDead) &&
        (Cloud::MapData::GetMode() == kModeFreeze || UtilModeCommon::IsBattleRoyal()))
        return false;
    // bVisibleToMe speaks for the local user only, so it is not consulted for another aimer.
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
    // The comparison is strict: a user spawned at 100 is still refused at 105.0 and accepted from
    // just after it. The tutorial returns before this wait.
    return Cloud::GameData::GetGameTime() - t->fSpawnTime > kSpawnProtection;
}

// Tests run from cheap to costly, with the map ray last, and the search is written only when all
// of them pass, so a refused user leaves the earlier best intact.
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
    // Strictly closer is required, so on a tie the first user found stays. The negated form also
    // refuses a distance that is not a number.
    if (!(offCentre < search.fBestScreenDistance))
        return;
    // The distance to the box centre is handed to the map search as its limit, and a reported hit
    // drops the candidate.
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
    // Taken once and shared by the whole walk, so all users are tested against the same view.
    const pf::Frustum6 frustum = camera.getFrustum();
    users->ForEach([&](UserInfor& user) { TestAimAssistCandidate(search, user, camera, frustum); });
}
