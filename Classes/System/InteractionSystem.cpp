/*
 * Turns a short, almost still touch in the town into a ray, finds the character under it and keeps
 * one interaction with that character's player. Two listeners share the work: the one before the
 * scene stamps the start time and ends an interaction when a touch began outside the menu, and the
 * one after the scene tests the tap and may start the next interaction. The state lives in
 * file-level variables, with the target kept as a user number and not a pointer, so a figure can
 * be swapped or removed without leaving a stale target here. Update must run each frame to end an
 * interaction whose target has gone.
 */
#include "System/InteractionSystem.h"

#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Town/CCharDummy.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UITownInteraction.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"

#include <cmath>

namespace InteractionSystem
{
namespace
{
constexpr const char* kSource = "jni/../../../Classes/System/InteractionSystem.cpp";

std::int64_t s_touchBeganTime = 0;
pf::Ray3 s_ray;
// A fraction of the ray, not world units: 0 is the near plane and 1 the far point.
float s_nearestMapObjectDistance = kDefaultMapObjectDistance;
bool s_isOnInteraction = false;
// 0 stands for no target, so an interaction begun with 0 ends at the next Update in the town.
std::uint32_t s_currentUserSeq = 0;
std::uint32_t s_invitedUserSeq = 0;
bool s_waitReceiveFriendPacket = false;
// Gates new taps and the closing touch outside the menu; Update still ends an interaction while
// this is false.
bool s_enabled = true;
pf::Ref<pf::SingleTouchListener> s_listenerBeforeScene;
pf::Ref<pf::SingleTouchListener> s_listenerAfterScene;
// Read at the first tap and kept.
bool s_hasWindowSize = false;
pf::Extent2 s_windowSize;

// View coordinates as the tap test measures them: design units from the top-left corner.
pf::Float2 InView(const pf::Float2& designPoint)
{
    // Flips y: with a visible height of 720, a point at y 700 becomes 20.
    return pf::Float2{designPoint.x, pf::Stage::Get().getVisibleSize().height - designPoint.y};
}

// The world point under a window point (design units, y up) at clip depth z, through the kept size.
pf::Float3 Unproject(const pf::ViewCamera& camera, const pf::Float2& point, float z)
{
    // Maps 0..width to -1..1: at width 1280, x 960 gives 0.5. A size of zero gives the centre
    // instead of a division by zero.
    const float nx = s_windowSize.width > 0.0f ? point.x / s_windowSize.width * 2.0f - 1.0f : 0.0f;
    const float ny = s_windowSize.height > 0.0f ? point.y / s_windowSize.height * 2.0f - 1.0f : 0.0f;
    // The inverse matrix leads from clip space back to the world; the division by w undoes the
    // perspective and is skipped when w is 0.
    const pf::Float4 world =
        camera.getViewProjectionMatrix().inverted().transform(pf::Float4{nx, ny, z, 1.0f});
    return world.w != 0.0f ? world.xyz() / world.w : world.xyz();
}

// The box hit in ray distance (1 is the far point): true when nearer than limit.
bool HitNearerThan(const pf::Box3& box, float limit)
{
    const float length = s_ray.direction.length();
    if (length <= 0.0f)
        return false;
    // The direction is not normalised, so a ray fraction becomes world units by its length: limit
    // 0.5 on a ray 1000 long is 500. The local copy keeps the caller's limit unchanged.
    float distance = limit * length;
    return s_ray.HitBox(box, distance);
}

// Must run before the figures are tested, because IsTouched uses the result as its limit. On a ray
// 1000 long the search starts with 500, and a wall hit at 200 is stored as 0.2, so a figure behind
// the wall is not picked.
void MeasureNearestMapObject(TownScene& town)
{
    s_nearestMapObjectDistance = kDefaultMapObjectDistance;
    const float length = s_ray.direction.length();
    // The map search measures along the ray in world units; the tap test in ray distance.
    float world = s_nearestMapObjectDistance * length;
    pf::Float3 normal;
    if (length > 0.0f && town.SearchNearMapObject(s_ray, &world, &normal, false))
        s_nearestMapObjectDistance = world / length;
    else
        s_nearestMapObjectDistance = kDefaultMapObjectDistance;
}

// A figure under the tap: near enough to the local player, in view, in front of every map object.
bool IsTouched(const pf::ViewCamera& camera, const pf::SceneNode* model, const pf::Box3& box)
{
    if (model == nullptr || box.isEmpty())
        return false;
    // Both sides are squared. A figure exactly 160 units away gives 25,600 and fails, since the
    // comparison is strict.
    if (!(GetDistanceBetweenMe(model->getPosition3D()) < kMaxTapDistanceSquared))
        return false;
    if (!camera.isVisibleInFrustum(box))
        return false;
    return HitNearerThan(box, s_nearestMapObjectDistance);
}

// Takes the first user that passes, in the manager's order, not the one closest along the ray. The
// callback returns true to go on and false to stop.
UserInfor* FindTouchedUser(const pf::ViewCamera& camera)
{
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        return nullptr;
    UserInfor* found = nullptr;
    users->ForEachIf(
        [&](UserInfor& user)
        {
            if (UtilChar::IsMy(user) || user.pCharModel == nullptr)
                return true;
            if (!IsTouched(camera, user.pCharModel, user.pCharModel->getWorldBox()))
                return true;
            found = &user;
            return false;
        });
    return found;
}

// The same search over the dummies, with the box each dummy reports itself; OnTap comes here only
// when no user was hit.
CCharDummy* FindTouchedDummy(const TownScene& town, const pf::ViewCamera& camera)
{
    CCharDummy* found = nullptr;
    town.DummyMapForEachIf(
        [&](CCharDummy& dummy)
        {
            if (!IsTouched(camera, dummy.GetSprite3D(), dummy.GetAABB()))
                return true;
            found = &dummy;
            return false;
        });
    return found;
}

void OnTap(pf::Touch& touch)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownScene::mediator;
    // An open popup blocks the tap, so nothing behind it can be picked.
    if (!s_enabled || town == nullptr || mediator == nullptr || mediator->IsPopupOpened())
        return;
    // The limit is inclusive: 150,999,999 ns still counts as a tap and 151 ms does not.
    if (pf::Clock::Get().SteadyNanos() - s_touchBeganTime > kMaxTapNanos)
        return;
    const pf::Float2 start = InView(touch.getStartLocation());
    const pf::Float2 end = InView(touch.getLocation());
    // Only the start and end points are compared, so a finger that wanders and returns still taps.
    // Exactly 70 across or 30 up or down is accepted.
    if (std::fabs(start.x - end.x) > kMaxTapMoveX || std::fabs(start.y - end.y) > kMaxTapMoveY)
        return;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr)
        return;
    if (!s_hasWindowSize)
    {
        s_windowSize = pf::Stage::Get().getWinSize();
        s_hasWindowSize = true;
    }
    // Depth -1 is the near plane and 1 the far plane. The direction is the whole span between
    // them, which makes ray distance 1 the far point.
    const pf::Float3 nearPoint = Unproject(*camera, touch.getLocation(), -1.0f);
    const pf::Float3 farPoint = Unproject(*camera, touch.getLocation(), 1.0f);
    s_ray = pf::Ray3(nearPoint, farPoint - nearPoint);
    MeasureNearestMapObject(*town);
    // Users go before dummies. A tap that hits neither changes nothing here; closing the menu is
    // the other listener's work.
    if (UserInfor* user = FindTouchedUser(*camera))
        InteractWith(*user);
    else if (CCharDummy* dummy = FindTouchedDummy(*town, *camera))
        InteractWith(*dummy);
}

// Runs before the menu is shown, so code called from ShowInteraction already sees the new target.
void Begin(std::uint32_t userSeq)
{
    s_isOnInteraction = true;
    s_currentUserSeq = userSeq;
}

bool RidesCamera()
{
    const UserInfor* me = UserInfoManager::MyClient;
    return me != nullptr && UtilChar::IsToyState(*me, TAG_TOY_CAMERA);
}
} // namespace

void Initialize()
{
    pf::EventRouter& router = pf::EventRouter::Get();
    // Listeners from an earlier call go first, otherwise each touch would be handled twice.
    if (s_listenerBeforeScene)
        router.removeListener(s_listenerBeforeScene.get());
    if (s_listenerAfterScene)
        router.removeListener(s_listenerAfterScene.get());

    s_listenerBeforeScene = pf::Ref<pf::SingleTouchListener>(pf::SingleTouchListener::create());
    s_listenerBeforeScene->setSwallowTouches(false);
    s_listenerBeforeScene->onTouchBegan = [](pf::Touch*)
    {
        s_touchBeganTime = pf::Clock::Get().SteadyNanos();
        return true;
    };
    // A touch that began outside the menu ends the interaction before anything else sees its end.
    s_listenerBeforeScene->onTouchEnded = [](pf::Touch* touch)
    {
        if (!s_enabled || !s_isOnInteraction || touch == nullptr || TownScene::mediator == nullptr)
            return;
        // The place where the touch began decides, so a drag that starts on the menu and ends
        // outside keeps it open. As this listener runs first, the same tap can then open an
        // interaction with another figure.
        if (TownScene::mediator->IsOutOfInteractionUI(InView(touch->getStartLocation())))
            FinishInteraction();
    };
    router.addListenerWithFixedPriority(s_listenerBeforeScene.get(), kPriorityBeforeScene);

    s_listenerAfterScene = pf::Ref<pf::SingleTouchListener>(pf::SingleTouchListener::create());
    s_listenerAfterScene->setSwallowTouches(false);
    s_listenerAfterScene->onTouchBegan = [](pf::Touch*) { return true; };
    s_listenerAfterScene->onTouchEnded = [](pf::Touch* touch)
    {
        if (touch != nullptr)
            OnTap(*touch);
    };
    router.addListenerWithFixedPriority(s_listenerAfterScene.get(), kPriorityAfterScene);
    Clear();
}

void Finalize()
{
    pf::EventRouter& router = pf::EventRouter::Get();
    if (s_listenerBeforeScene)
        router.removeListener(s_listenerBeforeScene.get());
    if (s_listenerAfterScene)
        router.removeListener(s_listenerAfterScene.get());
    s_listenerBeforeScene = pf::Ref<pf::SingleTouchListener>();
    s_listenerAfterScene = pf::Ref<pf::SingleTouchListener>();
    Clear();
    // Clear keeps the party reservation, so the teardown drops it separately.
    ClearPartyUserSeq();
}

void Update()
{
    if (Cloud::MapData::GetTownScene() == nullptr || !s_isOnInteraction)
        return;
    if (!IsTargetStillConnected() || RidesCamera())
        FinishInteraction();
}

// Resets the state only; the menu stays as it is. Use FinishInteraction to hide it as well.
void Clear()
{
    s_isOnInteraction = false;
    s_currentUserSeq = 0;
    s_ray = pf::Ray3();
    s_nearestMapObjectDistance = kDefaultMapObjectDistance;
}

void InteractWith(const UserInfor& user)
{
    Begin(user.uUserSeq);
    if (TownScene::mediator != nullptr)
        TownScene::mediator->ShowInteraction(&user);
}

void InteractWith(const CCharDummy& dummy)
{
    Begin(dummy.GetOwnerUserSeq());
    if (TownScene::mediator != nullptr)
        TownScene::mediator->ShowInteraction(&dummy);
}

void FinishInteraction()
{
    // The state goes first, so code run by hiding the menu no longer finds an interaction.
    Clear();
    if (TownScene::mediator != nullptr)
        TownScene::mediator->Hide(UITag::Town::UITownInteraction);
}

bool IsOnInteraction()
{
    return s_isOnInteraction;
}

bool IsOnInteractionWith(std::uint32_t userSeq)
{
    return s_isOnInteraction && userSeq == s_currentUserSeq;
}

std::uint32_t GetCurrentUserSeq()
{
    return s_currentUserSeq;
}

// Either a dummy or a registered user is enough, so a player who changes from one to the other
// keeps the interaction.
bool IsTargetStillConnected()
{
    if (s_currentUserSeq == 0)
        return false;
    if (const TownScene* town = Cloud::MapData::GetTownScene(); town && town->FindDummy(s_currentUserSeq))
        return true;
    const UserInfoManager* users = Manager::User();
    return users != nullptr && users->GetUserByUserSeq(s_currentUserSeq) != nullptr;
}

// Does nothing unless the interaction is with this same user number. Otherwise the menu is shown
// again about the new figure, and its play-together part is told to refresh.
void ReplaceTargetFromDummyTo(UserInfor& user)
{
    if (!IsOnInteractionWith(user.uUserSeq))
        return;
    InteractWith(user);
    if (TownScene::mediator != nullptr)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator,
                        TownInteractionEvent::RefreshPlayTogether, {});
}

void ReplaceTargetFromUserTo(CCharDummy& dummy)
{
    if (!IsOnInteractionWith(dummy.GetOwnerUserSeq()))
        return;
    InteractWith(dummy);
    if (TownScene::mediator != nullptr)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator,
                        TownInteractionEvent::RefreshPlayTogether, {});
}

// Call this while the model still exists, as the menu is handed the pointer to find its highlight.
void OnFigureModelGone(pf::SceneNode* model)
{
    UIMediatorTown* mediator = TownScene::mediator;
    if (model == nullptr || mediator == nullptr || !mediator->HasUI(UITag::Town::UITownInteraction))
        return;
    if (auto* menu = mediator->GetValidUI<UITownInteraction>(UITag::Town::UITownInteraction))
        menu->DetachHighlightFrom(model);
}

// Copies the number, so the reservation survives the end of the interaction. Without a target it
// stores 0, which reads as none.
void ReserveCurrentTargetAsPartyInvitedUser()
{
    s_invitedUserSeq = s_currentUserSeq;
}

std::uint32_t GetReservedPartyUserSeq()
{
    return s_invitedUserSeq;
}

void ClearPartyUserSeq()
{
    s_invitedUserSeq = 0;
}

void StartProcessAddingFriend()
{
    if (TownScene::mediator != nullptr)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator,
                        TownInteractionEvent::AddTargetAsFriend, {});
    s_waitReceiveFriendPacket = true;
}

// The result is ignored: success and failure both end the wait.
void FinishProcessAddingFriend(bool)
{
    s_waitReceiveFriendPacket = false;
}

bool IsWaitingFriendPacket()
{
    return s_waitReceiveFriendPacket;
}

void SetEnable(bool enable)
{
    s_enabled = enable;
}

bool IsEnabled()
{
    return s_enabled;
}

bool IsEnableInteractWithMySelf()
{
    return false;
}

// Stays squared to spare a root: an offset of (3, 0, 4) gives 25. Compare it with squared limits
// only.
float GetDistanceBetweenMe(const pf::Float3& point)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
    {
        AssertLog::Line(kSource, "GetDistanceBetweenMe", __LINE__);
        return -1.0f;
    }
    if (me->pCharModel == nullptr)
        return -1.0f;
    const pf::Float3 d = me->pCharModel->getPosition3D() - point;
    return d.dot(d);
}

// Refers to the live ray, which the next tap or Clear overwrites; copy it to keep it.
const pf::Ray3& GetRay()
{
    return s_ray;
}

float GetNearestMapObjectDistance()
{
    return s_nearestMapObjectDistance;
}

} // namespace InteractionSystem
