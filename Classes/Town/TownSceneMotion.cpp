// The town's motion state machine: the state bits of every town user, the clip each motion plays on
// the body (and on the costume part that follows it), the pogo-stick and balloon rides, death, and
// the per-user step that turns a finished crouch into the take-off.
#include "Town/TownScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/VillageGridMgr.h"
#include "Social/Communication.h"
#include "System/Animate3DExtends.h"
#include "System/InteractionSystem.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Actions.h"
#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <cstdint>
#include <variant>

namespace
{
// Bits of UserInfor::uState, so several can be set at once, such as moving while jumping. Passing
// 0 as a motion means idle and has no bit. kMarker is never stored by OnMotion: switching it on
// does nothing, and switching it off replays the run or idle clip that fits the current state.
enum Motion : unsigned int
{
    kMove = 1,
    kJump = 2,
    kSecondMove = 4,
    kDead = 16,
    kJumpReady = 32,
    kInterrupt = 2048,
    kJumpStand = 4096,
    kMarker = 0x8000,
};

constexpr TAG_TOY kToyBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kToyPogo = static_cast<TAG_TOY>(3);

// Clip types of the character animation registry the town plays.
constexpr unsigned char kClipIdle = 0;
constexpr unsigned char kClipRun = 1;
constexpr unsigned char kClipJump = 12;
constexpr unsigned char kClipJumpReady = 13;
constexpr unsigned char kClipDead = 14;
constexpr unsigned char kClipToy = 27;

// Body motions run under the first tag and the interrupt action under the second, so either can be
// stopped or looked up without touching the other.
constexpr int kTagMotionAction = 2000;
constexpr int kTagInterruptAction = 2001;
// Tags of children of the character model. The first child is hidden at take-off and shown again
// on landing; each way out of a jump has to restore it.
constexpr int kTagAirborneHidden = 1;
constexpr int kTagFollowingPart = 0;
// The balloon shows when its ride's clip reaches this frame.
constexpr int kBalloonShowFrame = 1;
constexpr const char* kBalloonUserKey = "userSeq";

// The time a crouch must last before updateState turns it into a jump, measured on fMotionTime.
constexpr float kTakeOffDelay = 0.1f;
constexpr float kPopDistance = 2.0f;
constexpr float kPopHeight = 12.0f;

// Respawn delays in ms by game mode; modes past the table wait nothing.
constexpr int kRespawnDelayMs[] = {7000, 5000, 7000, 7000, 5000, 5000, 0, 5000, 5000,
                                   7000, 0,    7000, 0,    0,    0,    0, 7000};

bool Has(const UserInfor& user, unsigned int bits)
{
    // True if at least one of the given bits is set, not necessarily all of them. updateState
    // relies on this to test two kinds of movement in one call.
    return (user.uState & bits) != 0;
}

pf::Clip3D* Clip(unsigned char type, unsigned char kind)
{
    return Cloud::CharData::GetCharacterAnimation(type, kind);
}

void Play(UserInfor& user, pf::Clip3D* clip, bool loop, TownToyObject* toy = nullptr,
          pf::Action* toyAction = nullptr)
{
    // Each body clip goes through the same action tag, which is what lets RunningMotionClip and
    // the stop calls find it later. The toy and its action are handed over in the same call, so
    // rider and toy start together.
    UtilCharSprite::UpdateAnimation(user.pCharModel, clip,
                                    loop ? UtilCharSprite::RepeatForever : UtilCharSprite::RepeatOnce,
                                    kTagMotionAction, true, toy, toyAction);
}

void SetChildShown(const UserInfor& user, int tag, bool shown)
{
    if (user.pCharModel != nullptr)
        if (pf::SceneNode* child = user.pCharModel->getChildByTag(tag))
            child->setVisible(shown);
}

TownToyObject* ToyOf(const UserInfor& user, TAG_TOY kind)
{
    if (user.pCharModel == nullptr)
        return nullptr;
    // Each toy kind has its own child tag, kTagToyBase plus the kind. Null covers a missing model,
    // a missing child and a child of another type. A non-null result also proves that the user has
    // a model, and some callers rely on that.
    return dynamic_cast<TownToyObject*>(user.pCharModel->getChildByTag(TownScene::kTagToyBase + kind));
}

pf::Action* ToyAction(unsigned char kind, bool loop)
{
    pf::TimedAction* clip = UtilAnimation::CreateCharacterAnimate(kClipToy, kind);
    if (clip == nullptr)
        return nullptr;
    return loop ? static_cast<pf::Action*>(pf::RepeatForever::create(clip)) : clip;
}

void PlayAt(const char* sound, const pf::Float3& at)
{
    GameSoundMgr::s_inst.Play(sound, at, GameSoundMgr::kRangeTown);
}

void ClearJump(UserInfor& user)
{
    // Drops what is left of a launch, so that the next jump does not start with the velocity of
    // the last one.
    user.bJumpStart = false;
    user.vLaunchVelocity = pf::Float3{};
    user.fLaunchValue = 0.0f;
}

// The clip player of the model's running motion action, through its repeat.
pf::ClipPlayer* RunningMotionClip(pf::ModelNode* model)
{
    // A looping clip is wrapped in a repeat action, so the player has to be taken out of the
    // wrapper; a bare clip is cast directly. A null model or no running motion ends in null
    // through the last cast.
    pf::Action* action = model != nullptr ? model->getActionByTag(kTagMotionAction) : nullptr;
    if (auto* forever = dynamic_cast<pf::RepeatForever*>(action))
        return dynamic_cast<pf::ClipPlayer*>(forever->getInner());
    if (auto* repeat = dynamic_cast<pf::Repeat*>(action))
        return dynamic_cast<pf::ClipPlayer*>(repeat->getInner());
    return dynamic_cast<pf::ClipPlayer*>(action);
}

bool ReadUserSeq(const pf::VariantMap& info, unsigned int& userSeq)
{
    auto found = info.find(kBalloonUserKey);
    if (found == info.end())
        return false;
    // The number may be stored signed or unsigned, and both are accepted. The cast keeps the bits,
    // so a signed -1 comes out as 4294967295. On failure userSeq is left unchanged.
    if (const auto* value = std::get_if<std::uint32_t>(&found->second))
        userSeq = *value;
    else if (const auto* signedValue = std::get_if<std::int32_t>(&found->second))
        userSeq = static_cast<unsigned int>(*signedValue);
    else
        return false;
    return true;
}
} // namespace

// ---- Entering and leaving motions ----

void TownScene::OnMotion(UserInfor* user, int motion, bool keep, float)
{
    if (user == nullptr)
        return;
    const unsigned int bits = static_cast<unsigned int>(motion);
    // A dead user takes no other motion until the dead bit is cleared. This also silences the idle
    // or run requests that OffMotion makes while OnMotionDead is cleaning up.
    if (Has(*user, kDead) && bits != kDead)
        return;
    // A request to keep or resume a motion must not replace the balloon ride's clip. It returns
    // before any state bit is touched, so kMove is not set by such a call either.
    if (keep && UtilChar::IsToyState(*user, kToyBalloon))
        return;
    if (Communication* communication = Communication::GetInstance())
        communication->OffAllSubObject(user);
    // While the interrupt lasts, the own user refuses new motions until OffMotion ends it. For
    // another user the new motion wins and ends the interrupt first.
    if (Has(*user, kInterrupt))
    {
        if (UtilChar::IsMy(*user))
            return;
        OffMotion(user, kInterrupt);
    }
    const bool riding = UtilChar::IsToyState(*user);
    switch (bits)
    {
    case 0:
        if (riding)
            OnMotionToy(user, 0);
        else
            OnMotionNone(user);
        break;
    case kMove:
        if (riding)
            OnMotionToy(user, kMove);
        else
            OnMotionMove(user, keep);
        // Set after the clip is chosen, because OnMotionMove takes a set bit as a sign that the
        // run is already playing. Setting it earlier would keep a fresh run from ever starting its
        // clip.
        user->uState |= kMove;
        break;
    case kJump:
        user->uState |= kJump;
        if (riding)
            OnMotionToy(user, kJump);
        else
            OnMotionJump(user);
        break;
    case kDead:
        // Set before the cleanup in OnMotionDead, so that the motions being ended there cannot
        // start an idle or run clip on the way.
        user->uState |= kDead;
        OnMotionDead(user);
        break;
    case kJumpReady:
        user->uState |= kJumpReady;
        if (riding)
            OnMotionToy(user, kJumpReady);
        else
            OnMotionJumpReady(user);
        break;
    case kInterrupt:
        user->uState |= kInterrupt;
        OffMotion(user, kMove);
        OffMotion(user, kSecondMove);
        OffMotion(user, kJumpReady);
        OffMotion(user, kJump);
        break;
    case kMarker:
        break;
    default:
        // Motions such as kSecondMove and kJumpStand are plain flags: they are stored here but
        // start no clip.
        user->uState |= bits;
        break;
    }
}

void TownScene::OffMotion(UserInfor* user, int motion)
{
    if (user == nullptr)
        return;
    const unsigned int bits = static_cast<unsigned int>(motion);
    switch (bits)
    {
    case kMove:
        if (!Has(*user, kMove))
            return;
        user->uState &= ~kMove;
        // The bit is cleared first, so the idle request sees a user who no longer moves. A user
        // who was not moving returned above, and his clip is not restarted.
        OnMotion(user, 0, false);
        break;
    case kJump:
    {
        // Done even when the jump bit is not set, so a launch that was prepared but never became a
        // jump is dropped as well.
        ClearJump(*user);
        if (!Has(*user, kJump))
            return;
        // Read before the next line clears it, because the decision to send the position comes at
        // the end.
        const bool stand = Has(*user, kJumpStand);
        user->uState &= ~(kJump | kJumpStand);
        SetChildShown(*user, kTagAirborneHidden, true);
        if (Has(*user, kMove))
            OnMotion(user, kMove, true);
        else
            OnMotion(user, 0, false);
        // A jump stand's flight ends where the server did not put the user: tell it.
        const VillageGridMgr* grid = Cloud::MapData::GetVillageGridManager();
        if (stand && grid != nullptr && grid->m_bEnable && UtilChar::IsMy(*user) &&
            Cloud::GameData::GetGameState() == 1)
            SendMove();
        break;
    }
    case kInterrupt:
        if (!Has(*user, kInterrupt))
            return;
        user->uState &= ~kInterrupt;
        if (user->pCharModel != nullptr)
        {
            // Stops the interrupt on the body and on the part that follows it. No new motion is
            // chosen here; that is left to the caller.
            user->pCharModel->stopActionByTag(kTagInterruptAction);
            if (pf::SceneNode* part = user->pCharModel->getChildByTag(kTagFollowingPart))
                part->stopActionByTag(kTagInterruptAction);
        }
        break;
    case kMarker:
        if (Has(*user, kMove))
            OnMotion(user, kMove, true);
        else
            OnMotion(user, 0, false);
        break;
    default:
        // Clears the flag without choosing a clip. OnMotionJump depends on this when it drops
        // kJumpReady, since no idle clip should come between crouch and jump.
        user->uState &= ~bits;
        break;
    }
}

void TownScene::OnMotionToy(UserInfor* user, int motion)
{
    if (user == nullptr)
        return;
    const bool pogo = UtilChar::IsToyState(*user, kToyPogo);
    // On the pogo stick, idle and walk are ignored in the air so that they do not cut off the jump
    // clip. The balloon answers only to a jump; for the other motions its rider keeps the current
    // clip.
    const bool airborne = Has(*user, kJump);
    switch (motion)
    {
    case 0:
        if (pogo && !airborne)
            OnMotionPogoIdle(user);
        break;
    case kMove:
        if (pogo && !airborne)
            OnMotionPogoWalk(user);
        break;
    case kJump:
        if (pogo)
            OnMotionPogoJump(user);
        if (UtilChar::IsToyState(*user, kToyBalloon))
            OnMotionBalloonJump(user);
        break;
    case kJumpReady:
        if (pogo)
            OnMotionPogoJumpReady(user);
        break;
    default:
        break;
    }
}

void TownScene::OffMotionToy(UserInfor* user, int motion)
{
    if (user == nullptr)
        return;
    // The pogo landing has its own path, which picks the next motion but does not send the
    // position as OffMotion may do after a jump stand.
    if (motion == static_cast<int>(kJump) && UtilChar::IsToyState(*user, kToyPogo))
        OffMotionPogoJump(user);
    else
        // A landing must end the jump whatever toy the user holds by now.
        OffMotion(user, motion);
}

// ---- Plain motions ----

void TownScene::OnMotionNone(UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    Play(*user, Clip(kClipIdle, 0), true);
    user->fMotionTime = 0.0f;
}

void TownScene::OnMotionMove(UserInfor* user, bool restart)
{
    // A run already under way is left alone, so repeated move requests do not set the clip back to
    // its first frame. The restart argument overrides this when another clip has taken its place.
    if (user == nullptr || user->pCharModel == nullptr || (!restart && Has(*user, kMove)))
        return;
    Play(*user, Clip(kClipRun, 0), true);
    user->fMotionTime = 0.0f;
}

void TownScene::OnMotionJumpReady(UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    Play(*user, Clip(kClipJumpReady, 5), false);
    // Starts the wait that updateState measures. A leftover time above the delay would make the
    // user take off at once, without a visible crouch.
    user->fMotionTime = 0.0f;
    user->fAirTime = 0.0f;
}

void TownScene::OnMotionJump(UserInfor* user)
{
    if (user == nullptr)
        return;
    // Ends the crouch, so that updateState does not start the same jump again on its next step.
    OffMotion(user, kJumpReady);
    user->bJumpStart = true;
    SetChildShown(*user, kTagAirborneHidden, false);
    if (user->pCharModel != nullptr)
        Play(*user, Clip(kClipJump, 5), false);
}

void TownScene::OnMotionDead(UserInfor* user)
{
    if (user == nullptr)
        return;
    // The moment of respawn, not a duration. In mode 1 the delay is 5000 ms, so a death at game
    // time 100 gives 105.
    user->fRespawnTime = Cloud::GameData::GetGameTime() + GetReSpawnTime();
    ClearUserState(user, 0);
    // ClearUserState leaves the state at 0 with the idle clip playing, so the dead bit is put back
    // here and the death clip started afterwards. Swapping the two calls would leave the user
    // without the dead bit.
    user->uState = kDead;
    user->fMotionTime = 0.0f;
    user->fSkillTime = 0.0f;
    if (user->pCharModel == nullptr)
        return;
    user->pCharModel->stopActionByTag(kTagMotionAction);
    Play(*user, Clip(kClipDead, 5), false);
    PlayAt("die.ogg", user->vPosition);
}

void TownScene::ClearUserState(UserInfor* user, unsigned)
{
    if (user == nullptr)
        return;
    // The jump is ended first, which restores the hidden child and clears the launch values;
    // writing 0 to the state alone would skip both. Then come the balloon and the movement.
    OffMotion(user, kJump);
    if (UtilChar::IsToyState(*user, kToyBalloon))
        OffMotionBalloon(user);
    OffMotion(user, kMove);
    // Cleared before the idle request, because OnMotion would turn it down while the dead bit is
    // set.
    user->uState = 0;
    OnMotion(user, 0, false);
}

float TownScene::GetReSpawnTime()
{
    const unsigned char mode = Cloud::MapData::GetMode();
    // The count follows the table, so a new entry needs no change here. With 17 entries, mode 16
    // waits 7 seconds and mode 17 falls outside and waits none.
    constexpr unsigned count = sizeof(kRespawnDelayMs) / sizeof(kRespawnDelayMs[0]);
    const int ms = mode < count ? kRespawnDelayMs[mode] : 0;
    return static_cast<float>(ms) / 1000.0f;
}

// ---- Pogo stick ----

void TownScene::OnMotionPogoIdle(UserInfor* user)
{
    TownToyObject* toy = user != nullptr ? ToyOf(*user, kToyPogo) : nullptr;
    if (toy == nullptr)
        return;
    // Rider and stick have separate clips that loop together: kind 1 for the body and 5 for the
    // stick. Walking pairs 4 with 7, and crouching pairs 2 with 6.
    Play(*user, Clip(kClipToy, 1), true, toy, ToyAction(5, true));
}

void TownScene::OnMotionPogoWalk(UserInfor* user)
{
    TownToyObject* toy = user != nullptr ? ToyOf(*user, kToyPogo) : nullptr;
    if (toy == nullptr || Has(*user, kJump))
        return;
    Play(*user, Clip(kClipToy, 4), true, toy, ToyAction(7, true));
    user->fMotionTime = 0.0f;
}

void TownScene::OnMotionPogoJumpReady(UserInfor* user)
{
    TownToyObject* toy = user != nullptr ? ToyOf(*user, kToyPogo) : nullptr;
    if (toy == nullptr)
        return;
    // Both clips play once, and the two times are reset, as in the plain crouch. The same wait in
    // updateState then starts the pogo jump.
    Play(*user, Clip(kClipToy, 2), false, toy, ToyAction(6, false));
    user->fMotionTime = 0.0f;
    user->fAirTime = 0.0f;
}

void TownScene::OnMotionPogoJump(UserInfor* user)
{
    if (user == nullptr || ToyOf(*user, kToyPogo) == nullptr)
        return;
    // The stick finishes the spring it started while crouching, so it is left running.
    UtilCharSprite::UpdateAnimation(user->pCharModel, Clip(kClipToy, 3), UtilCharSprite::RepeatForever,
                                    kTagMotionAction, true);
    SetChildShown(*user, kTagAirborneHidden, false);
    OffMotion(user, kJumpReady);
    user->bJumpStart = true;
}

void TownScene::OffMotionPogoJump(UserInfor* user)
{
    if (user == nullptr)
        return;
    ClearJump(*user);
    user->uState &= ~(kJump | kJumpStand);
    SetChildShown(*user, kTagAirborneHidden, true);
    // The jump bits are already gone here. OnMotionToy ignores walk and idle for a pogo rider in
    // the air, so asking before clearing them would leave the jump clip running.
    if (Has(*user, kMove))
        OnMotion(user, kMove, true);
    else
        OnMotion(user, 0, false);
}

void TownScene::SetOffMotionPogo(UserInfor* user)
{
    TownToyObject* toy = user != nullptr ? ToyOf(*user, kToyPogo) : nullptr;
    if (toy == nullptr)
        return;
    toy->SetVisibleMesh(false);
    toy->StopToyAction();
    // ToyOf found the stick among the model's children, so the model exists. The toy state itself
    // is not reset here; SetOffToyMode does that.
    user->pCharModel->stopActionByTag(kTagMotionAction);
    if (Has(*user, kMove))
        OnMotion(user, kMove, true);
    else
        OnMotion(user, 0, false);
}

void TownScene::SetOffToyMode(UserInfor* user, TAG_TOY kind)
{
    TownToyObject* toy = user != nullptr ? ToyOf(*user, kind) : nullptr;
    if (toy == nullptr)
        return;
    toy->SetVisibleMesh(false);
    // Hides the toy and ends its state but starts no new clip, so the body keeps what it is
    // playing until the next motion. When the user has no such toy object, the state is left as it
    // is.
    UtilChar::ResetToyState(*user, kind);
}

// ---- Balloon ----

void TownScene::OnMotionBalloon(UserInfor* user, const pf::Rgb8& colour, int opacity)
{
    TownToyObject* toy = user != nullptr ? ToyOf(*user, kToyBalloon) : nullptr;
    if (toy == nullptr)
        return;
    // Movement and jump end before the ride clip starts. Both calls may start an idle or run clip,
    // which would replace the ride's clip if they came later.
    OffMotion(user, kMove);
    OffMotion(user, kJump);
    Play(*user, Clip(kClipToy, 0), true);
    // The balloon appears when the inflating gesture reaches its frame (AnimNotifyShowBalloonMesh).
    if (pf::ClipPlayer* clip = RunningMotionClip(user->pCharModel))
        clip->setKeyFrameUserInfo(
            kBalloonShowFrame, pf::VariantMap{{kBalloonUserKey, pf::Variant(std::uint32_t{user->uUserSeq})}});
    TownToyObject::SetUserInfoVal(kToyBalloon, *user, true);
    toy->SetBalloonInfo(colour, static_cast<float>(opacity));
}

void TownScene::OnMotionBalloonJump(UserInfor* user)
{
    if (user == nullptr)
        return;
    user->uState |= kJump;
    // The balloon jump requests the launch itself, which for a crouch jump is done by updateState.
    // It starts no clip, so the rider stays in the balloon pose.
    user->bLaunch = true;
    user->bJumpStart = true;
    user->fMotionTime = 0.0f;
    user->fAirTime = 0.0f;
    if (user->pCharModel == nullptr)
        return;
    SetChildShown(*user, kTagAirborneHidden, false);
    PlayAt("jump.ogg", user->pCharModel->getPosition3D());
}

void TownScene::OffMotionBalloon(UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    // Also ends the ride clip whose frame event shows the balloon, so the mesh hidden below is not
    // brought back by it.
    user->pCharModel->stopAllActions();
    if (TownToyObject* toy = ToyOf(*user, kToyBalloon))
    {
        TownToyObject::SetUserInfoVal(kToyBalloon, *user, false);
        toy->SetVisibleMesh(false);
        // The pop shows a little towards the viewer, above the head.
        pf::Float3 d;
        if (const pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
        {
            const pf::Matrix4 viewProjection = camera->getViewProjectionMatrix();
            // The vertical part is zero, so the shift of 2 is purely horizontal and the height
            // comes from kPopHeight alone. Without a camera d stays zero and the pop appears
            // straight above the user.
            d = pf::Float3{viewProjection.data()[0], 0.0f, viewProjection.data()[2]}.normalized();
        }
        toy->PlayBillBoard(kToyBalloon, user->pCharModel->getPosition3D() + d * kPopDistance +
                                            pf::Float3{0.0f, kPopHeight, 0.0f});
    }
    OnMotion(user, 0, false);
    // The notice goes out for the own user only; another user's balloon must not change this
    // player's display.
    if (UtilChar::IsMy(*user) && mediator != nullptr)
        UIEvent::Notify(this, mediator, TownHUDEvent::BalloonOff, {});
}

void TownScene::AnimNotifyShowBalloonMesh(pf::CustomEvent& event)
{
    unsigned int userSeq = 0;
    // Every clip event without a user number under the balloon's key is ignored here.
    if (!ReadUserSeq(event.userInfo, userSeq))
        return;
    const UserInfor* user =
        (Manager::User() != nullptr ? Manager::User()->GetUserByUserSeq(userSeq) : nullptr);
    if (user == nullptr)
        return;
    if (TownToyObject* toy = ToyOf(*user, kToyBalloon))
        toy->SetVisibleMesh(true);
}

// ---- Per-user step ----

void TownScene::updateState(UserInfor* user, float)
{
    if (user == nullptr || user->pCharModel == nullptr || Has(*user, kDead))
        return;
    // An interaction takes hold of the user, so both kinds of movement end. Switching off kMove
    // also brings back the idle motion, while kSecondMove is merely a flag.
    if (InteractionSystem::IsOnInteraction() && Has(*user, kMove | kSecondMove))
    {
        OffMotion(user, kMove);
        OffMotion(user, kSecondMove);
    }
    // The time has to exceed the delay, and exactly 0.1 still waits. If fMotionTime grows by 0.016
    // a step, the sixth step reaches 0.096 and the seventh, at 0.112, takes off.
    if (!Has(*user, kJumpReady) || user->fMotionTime <= kTakeOffDelay)
        return;
    user->bLaunch = true;
    // Taken before the jump starts, so that dust and sound stay at the spot the user leaves.
    const pf::Float3 at = user->pCharModel->getPosition3D();
    if (pf::SceneNode* dust = user->pSkillEffectNode[UserInfor::kJumpEffectNode])
    {
        dust->setPosition3D(at);
        dust->setVisible(true);
        // The dust node keeps its own action in its user data. It is stopped before it is run
        // again, so a quick second jump replays the effect from the start instead of adding the
        // same action twice.
        if (auto* action = static_cast<pf::Action*>(dust->getUserData()))
        {
            dust->stopAction(action);
            dust->runAction(action);
        }
    }
    OnMotion(user, kJump, false);
    PlayAt(UtilChar::IsToyState(*user, kToyPogo) ? "skykong.ogg" : "jump.ogg", at);
}
