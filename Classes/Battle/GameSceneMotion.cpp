// The motion state machine: the bits of a user's state word and the clip each change plays on its
// character model (and on the companion model beside it), with the pump and cart props of the mode.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Effects/EffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/VivellyObject.h"
#include "Map/VillageGridMgr.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "System/GameCamera.h"
#include "System/UserMoveSystem.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>

namespace
{

// Keeps each user's state word and the clip on the model in step. OnMotion gates a request, sets
// its bit and calls the handler that picks a clip; OffMotion clears the bit and asks OnMotion for
// what should follow, usually running or standing. The two call each other, so the order in which
// bits are set, cleared and tested decides which clip wins. Clips run under one shared tag, so a
// new one replaces the old, and delayed endings carry the user's sequence number and look the user
// up again when they fire.
enum Motion : unsigned int
{
    kMove = 1,
    kJump = 2,
    kServerOnly = 4,
    kShot = 8,
    kDead = 16,
    kJumpReady = 32,
    kReload = 64,
    kThrow = 128,
    kSkill = 256,
    kEquip = 512,
    kCasting = 1024,
    kDropIn = 2048,
    kJumpPad = 4096,
    kFrozen = 8192,
    kCharge = 16384,
    kCommunication = 32768,
};
constexpr unsigned int kDeadOrFrozen = kDead | kFrozen;
constexpr unsigned int kDeadReloadFrozen = kDead | kReload | kFrozen;
constexpr unsigned int kDeadSkillFrozen = kDead | kSkill | kFrozen;

// Clip kinds of the character animation registry.
enum Clip : unsigned char
{
    kClipIdle = 0,
    kClipRun = 1,
    kClipPump = 2,
    kClipRunPump = 3,
    kClipCart = 4,
    kClipRunCart = 5,
    kClipCartJump = 6,
    kClipCartJumpReady = 7,
    kClipRunAfterShot = 8,
    kClipShot = 10,
    kClipRunShot = 11,
    kClipJump = 12,
    kClipJumpReady = 13,
    kClipReload = 15,
    kClipRunReload = 16,
    kClipThrow = 17,
    kClipRunThrow = 18,
    kClipSwap = 19,
    kClipRunSwap = 20,
    kClipCharge = 22,
    kClipRunCharge = 23,
    kClipSpray = 26,
};

// Props of a user, by their place in the record.
constexpr int kPropPump = 1;
constexpr int kPropRunPump = 2;
constexpr int kPropCart = 3;
constexpr int kPropRunCart = 4;

constexpr unsigned char kModeAssault = 0;
constexpr unsigned char kModeCapture = 3;
constexpr unsigned char kModeTutorialAssault = 8;
constexpr unsigned char kModeBomb = 15;
// Seconds between the end of the spray or emote clip and the end of its motion.
constexpr float kCommunicationTail = 0.2f;
constexpr float kLoopingShotDelay = 0.2f;

constexpr unsigned char kTankHero = 23;
constexpr unsigned char kTankIdle = 1;
constexpr unsigned char kTankRun = 2;
constexpr unsigned char kChargeWithoutSound = 7; // weapon kind whose charge plays no sound
constexpr float kSkillEndSettle = 0.001f;
constexpr float kIceBreakRise = 4.5f;
constexpr int kSkillButtonIcon = 1;
constexpr float kSkillButtonFrame = 92.0f;
constexpr int kReloadSoundSlotPistol = 1;

constexpr const char* kSprayProp = "Spray";
constexpr const char* kRightHandBone = "ch02_Bip001 R Hand";

// Weapons sit in slots 0 and 1. With any other slot in hand the result is null, which callers have
// to expect.
const StWeaponData* WeaponInHand(const UserInfor& user)
{
    return user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
}

// Builds the full clip for a kind, in the variant that suits the weapon in hand.
Animate3DExtends* MakeClip(const UserInfor& user, unsigned char kind)
{
    return UtilAnimation::CreateCharacterAnimate(
        kind, UtilAnimation::GetAnimTypeByWeapon(kind, WeaponInHand(user)));
}

// A missing clip counts as -1 in every "length reached" test, so a clip that cannot play ends at once.
float ClipLength(const UserInfor& user, unsigned char kind)
{
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(
        kind, UtilAnimation::GetAnimTypeByWeapon(kind, WeaponInHand(user)));
    return clip ? clip->getDuration() : -1.0f;
}

// The rest of a clip from a played time; none when the clip is missing.
Animate3DExtends* MakeClipFrom(const UserInfor& user, unsigned char kind, float from)
{
    pf::Clip3D* clip = Cloud::CharData::GetCharacterAnimation(
        kind, UtilAnimation::GetAnimTypeByWeapon(kind, WeaponInHand(user)));
    // The second argument is the start and the third the length left: a 1.5 s clip resumed at 0.4
    // plays 1.1 s. Callers compare the played time with ClipLength first, so the length left stays
    // above zero.
    return clip ? Animate3DExtends::create(clip, from, clip->getDuration() - from) : nullptr;
}

bool Has(const UserInfor& user, unsigned int mask)
{
    return UtilChar::IsInState(user, mask);
}

// Takes null, so optional props and the results of ModelChild can be passed without a test.
void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

pf::SceneNode* ModelChild(const UserInfor& user, int tag)
{
    return user.pCharModel ? user.pCharModel->getChildByTag(tag) : nullptr;
}

// Runs the action the prop keeps as its user data again, and shows it.
void RestartProp(pf::SceneNode* prop)
{
    if (!prop)
        return;
    // Stopped before the rerun, so that two copies of the same action don't drive the prop
    // together.
    prop->stopAllActions();
    if (auto* action = static_cast<pf::Action*>(prop->getUserData()))
        prop->runAction(action);
    prop->setVisible(true);
}

bool PumpMode(unsigned char mode)
{
    return mode == kModeAssault || mode == kModeTutorialAssault || UtilModeCommon::IsBattleRoyal();
}

// The flag bPumping has a second use in capture mode, where it means the user is carrying the
// cart.
bool Carrying(const UserInfor& user)
{
    return user.bPumping && Cloud::MapData::GetMode() == kModeCapture;
}

void HideSkillProp(UserInfor& user)
{
    // Hero numbers start at 1 and the array at 0, so hero 6 owns entry 5. The range test keeps 0
    // and anything above 28 away from the array.
    if (user.btChar >= 1 && user.btChar <= 28)
        SetShown(user.pHeroModel[user.btChar - 1], false);
}

// The two parts of heroes 10, 11 and 18, kept in the hero's pair of the part array.
void HideHeroParts(UserInfor& user)
{
    if (user.btChar < 1 || user.btChar > 28)
        return;
    // Two entries for each hero: hero 10 gives (10 - 1) * 2 = 18, so its parts are 18 and 19.
    const int first = (user.btChar - 1) * 2;
    SetShown(user.pHeroPartModel[first], false);
    SetShown(user.pHeroPartModel[first + 1], false);
}

// Hero 23's tank while its skill runs, or none.
VivellyObject* Tank(const UserInfor& user)
{
    // An entity id of 0 means no tank is out; EndSkillMotion writes that 0 when the skill ends.
    if (user.btChar != kTankHero || user.uSkillEntityId == 0)
        return nullptr;
    // Also null when the entity is gone or is of another type, so callers test the result even
    // while the id is set.
    return dynamic_cast<VivellyObject*>(g_EntityObjectManager.FindEntityObject(user.uSkillEntityId));
}

// Radians between the model's facing and the camera's view: past a right angle the glow turns round.
float ChargeGlowAngle(const UserInfor& user)
{
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (!camera || !user.pCharModel)
        return 0.0f;
    const pf::Float3 facing = user.pCharModel->getNodeToWorldTransform().forward();
    const pf::Float3 view = camera->getNodeToWorldTransform().forward();
    // Rounding can push the product of two unit vectors just past 1, where acos has no result,
    // hence the clamp. Opposite directions give -1 and about 3.14.
    return std::acos(std::clamp(facing.dot(view), -1.0f, 1.0f));
}

bool BombPump(const UserInfor& user)
{
    // Null outside the bomb mode, which then reads as not allowed to pump.
    const Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    return bomb && bomb->CanPump(user);
}

// The plain clip of a user standing or running: the pump props in the pump modes, the cart while
// carrying, else idle or run. At a bomb site the pump shows only for the user the bomb rules let pump.
Animate3DExtends* GroundClip(UserInfor& user, unsigned char mode, bool carrying, bool running)
{
    // A pumping user has one prop for standing and one for running. The one that fits is restarted
    // and the other hidden, so a change between the two can't leave both in view.
    if (PumpMode(mode) && user.bPumping)
    {
        RestartProp(user.pPropModel[running ? kPropRunPump : kPropPump]);
        SetShown(user.pPropModel[running ? kPropPump : kPropRunPump], false);
        return MakeClip(user, running ? kClipRunPump : kClipPump);
    }
    if (mode == kModeBomb && BombPump(user))
    {
        RestartProp(user.pPropModel[running ? kPropRunPump : kPropPump]);
        SetShown(user.pPropModel[running ? kPropPump : kPropRunPump], false);
        SetShown(ModelChild(user, GameScene::kTagModelPumpMark), true);
        return MakeClip(user, running ? kClipRunPump : kClipPump);
    }
    // Reached when the bomb rules refuse the user, for example after stepping off the site; the
    // props and the mark from an earlier call are cleared here.
    if (mode == kModeBomb)
    {
        SetShown(user.pPropModel[kPropPump], false);
        SetShown(user.pPropModel[kPropRunPump], false);
        SetShown(ModelChild(user, GameScene::kTagModelPumpMark), false);
        return MakeClip(user, running ? kClipRun : kClipIdle);
    }
    // Carrying is true in capture mode alone, so none of the branches above can have taken this
    // case.
    if (carrying)
        return MakeClip(user, running ? kClipRunCart : kClipCart);
    return MakeClip(user, running ? kClipRun : kClipIdle);
}

// The spray or emote clip resumed at its played time, the motion ending after its tail; false when the
// clip has run out.
bool ResumeCommunicationClip(GameScene& scene, UserInfor& user, pf::TimedAction*& clip, bool& loop,
                             pf::TimedAction*& then)
{
    // False tells the caller that there is nothing left to play; it then returns at once, unless
    // the user carries the cart and its props still need setting.
    if (user.fMotionTime >= ClipLength(user, kClipSpray))
        return false;
    const unsigned int seq = user.uUserSeq;
    loop = false;
    clip = MakeClipFrom(user, kClipSpray, user.fMotionTime);
    // The callback holds the sequence number rather than the user, who may have left before the
    // tail is over.
    then = pf::Sequence::create({pf::Delay::create(kCommunicationTail),
                                 pf::Call::create([&scene, seq] { scene.EndCommunicationMotion(seq); })});
    return true;
}

} // namespace

// Puts a clip on the model and a copy on the companion. The optional follow-up runs after a clip
// that plays once; a looping clip has no end, so with loop set it is ignored.
void GameScene::PlayMotionClip(UserInfor& user, pf::TimedAction* clip, bool loop, pf::TimedAction* then)
{
    // Tested before anything is stopped, so a missing clip leaves the current one running.
    if (!user.pCharModel || !clip)
        return;
    pf::Action* action = clip;
    if (loop)
        action = pf::RepeatForever::create(clip);
    else if (then)
        action = pf::Sequence::create({clip, then});
    // Stops by tag, not everything: other actions on the model, such as the drop-in flight, go on.
    user.pCharModel->stopActionByTag(kTagMotionClip);
    action->setTag(kTagMotionClip);
    user.pCharModel->runAction(action);
    if (pf::SceneNode* companion = user.pCharModel->getChildByTag(kTagModelCompanion))
    {
        companion->stopActionByTag(kTagMotionClip);
        // The companion needs an action of its own, as the first one is already running on the
        // model.
        pf::Action* copy = action->clone();
        copy->setTag(kTagMotionClip);
        companion->runAction(copy);
    }
}

void GameScene::StopMotionClip(UserInfor& user)
{
    if (!user.pCharModel)
        return;
    user.pCharModel->stopActionByTag(kTagMotionClip);
    if (pf::SceneNode* companion = user.pCharModel->getChildByTag(kTagModelCompanion))
        companion->stopActionByTag(kTagMotionClip);
}

void GameScene::BackToMoveOrIdle(UserInfor* user)
{
    // The restart flag is needed because the move bit is still set here; without it OnMotionMove
    // would take the user as already running and keep the clip that has just ended.
    if (Has(*user, kMove))
        OnMotion(user, kMove, true);
    else
        OnMotion(user, 0);
}

// Entry for each new motion. It filters requests by the current state, sets the bit and calls the
// handler, then hides props that no longer fit. For a motion that is dropped by the filter,
// neither the state word nor the clip changes.
void GameScene::OnMotion(UserInfor* user, int motion, bool restart, float castTime)
{
    if (!user)
        return;
    const unsigned int bit = static_cast<unsigned int>(motion);
    // While frozen, a user accepts only another freeze or death. OffMotion therefore clears the
    // frozen bit before it asks for the idle motion.
    if (Has(*user, kFrozen) && bit != kFrozen && bit != kDead)
        return;
    if (Has(*user, kDead) && bit != kDead)
        return;
    if (Communication* comm = Communication::GetInstance())
        comm->OffAllSubObject(user);
    if (Has(*user, kDropIn))
    {
        // The own user stays in the drop-in until something calls OffMotion for it; for others,
        // the next motion ends it.
        if (UtilChar::IsMy(*user))
            return;
        if (!m_bStartingDropIn)
            OffMotion(user, kDropIn);
    }

    switch (bit)
    {
    case 0:
        OnMotionNone(user);
        break;
    case kMove:
        // Unlike the other motions, the move bit is set after the handler, which reads the old bit
        // to tell a fresh start from a run already under way.
        OnMotionMove(user, restart);
        user->uState |= kMove;
        break;
    case kJump:
        user->uState |= bit;
        OnMotionJump(user);
        break;
    case kShot:
        user->uState |= bit;
        OnMotionShot(user);
        break;
    case kJumpReady:
        user->uState |= bit;
        OnMotionJumpReady(user);
        break;
    case kReload:
        user->uState |= bit;
        OnMotionReload(user);
        break;
    case kThrow:
        user->uState |= bit;
        OnMotionThrow(user);
        break;
    case kSkill:
        user->uState |= bit;
        OnMotionSkill(user);
        break;
    case kEquip:
        user->uState |= bit;
        OnMotionWeaponEquip(user);
        break;
    case kCharge:
        user->uState |= bit;
        OnMotionWeaponCharge(*user);
        break;
    case kDead:
        user->uState |= bit;
        OnMotionDead(user);
        // Has to follow the bit, since CorrectionBarrier does nothing unless the user is dead or
        // frozen.
        CorrectionBarrier(user);
        break;
    case kFrozen:
        user->uState |= bit;
        OnMotionIceLock(user);
        CorrectionBarrier(user);
        break;
    case kCasting:
        user->uState |= bit;
        OnMotionCastingItem(user, castTime);
        break;
    case kDropIn:
    {
        user->uState |= bit;
        if (!UtilChar::IsMy(*user))
            SetShown(ModelChild(*user, kTagModelNamePanel),
                     UtilTeam::IsSameTeam(user, UserInfoManager::MyClient));
        // The OffMotion calls below lead back into OnMotion, which would see the new drop-in bit
        // on another user and end the drop-in at once. This flag holds that off until the loop is
        // done.
        m_bStartingDropIn = true;
        for (unsigned int off :
             {kMove, kServerOnly, kJumpReady, kJump, kShot, kReload, kThrow, kSkill, kCharge})
            OffMotion(user, static_cast<int>(off));
        m_bStartingDropIn = false;
        break;
    }
    default:
        user->uState |= bit;
        break;
    }
    UpdateModeProps(*user);
}

// Hides props and shows none; showing them is left to the handlers that pick the clips. It runs
// after each accepted motion, so a prop can't outlast the state it belongs to.
void GameScene::UpdateModeProps(UserInfor& user)
{
    const unsigned char mode = Cloud::MapData::GetMode();
    if (PumpMode(mode))
    {
        // The state word is compared as a whole, so one extra bit hides the pump: moving alone is
        // 1 and keeps it, moving while shooting is 1 + 8 = 9 and doesn't.
        if (!(user.bPumping && (user.uState == 0 || user.uState == kMove)))
        {
            SetShown(user.pPropModel[kPropPump], false);
            SetShown(user.pPropModel[kPropRunPump], false);
        }
    }
    else if (mode == kModeCapture)
    {
        if (!(user.bPumping && user.uState != kDead))
        {
            SetShown(user.pPropModel[kPropCart], false);
            SetShown(user.pPropModel[kPropRunCart], false);
        }
    }
}

// Ends one motion. The bit goes first and the follow-up is chosen from the bits that remain, so
// the same motion isn't picked up again by the handler it calls.
void GameScene::OffMotion(UserInfor* user, int motion)
{
    if (!user)
        return;
    const unsigned int bit = static_cast<unsigned int>(motion);
    // Comes before the bit test on purpose: launch values are cleared even for a user whose jump
    // bit isn't set.
    if (bit == kJump)
    {
        user->bJumpStart = false;
        user->vLaunchVelocity = pf::Float3{};
        user->fLaunchValue = 0.0f;
    }
    // Ending a motion twice is harmless for the rest, as the second call stops here. Communication
    // passes regardless, so its timer is reset in either case.
    if (bit != kCommunication && !Has(*user, bit))
        return;
    user->uState &= ~bit;
    const bool mine = UtilChar::IsMy(*user);

    switch (bit)
    {
    case kMove:
        // A charge goes on after the user stops. The move bit is already gone, so the handler
        // picks the standing charge clip.
        if (Has(*user, kCharge))
            OnMotion(user, kCharge);
        else
            OnMotion(user, 0);
        break;
    case kJump:
    {
        // Read before the next line wipes it; it is needed further down to decide on sending the
        // move.
        const bool pad = Has(*user, kJumpPad);
        user->uState &= ~kJumpPad;
        SetShown(ModelChild(*user, kTagModelShadow), true);
        const MyClientData* data = Common::GetMyClientData();
        if (mine && !UtilWeapon::CheckRemainedBullet(*user) && data && data->bAutoReload)
            CallReload();
        if (Has(*user, kMove))
            OnMotion(user, kMove, true);
        else if (Has(*user, kCharge))
            OnMotion(user, kCharge);
        else
            OnMotion(user, 0);
        const VillageGridMgr* grid = Cloud::MapData::GetVillageGridManager();
        // Sent for the own user alone, after a jump from a pad and with the village grid enabled.
        if (pad && mine && grid && grid->m_bEnable && Cloud::GameData::GetGameState() == 1)
            SendMove(*user);
        break;
    }
    case kShot:
    {
        // The move bit is still set, so the run is resumed with its own after-shot clip instead of
        // a pass through OnMotionMove.
        if (Has(*user, kMove))
        {
            PlayMotionClip(*user, MakeClip(*user, kClipRunAfterShot), true);
            break;
        }
        // Death, reload and freezing bring their own picture, and the shot's end must not disturb
        // it.
        if (Has(*user, kDeadReloadFrozen))
            break;
        const StWeaponData* weapon = WeaponInHand(*user);
        const unsigned char kind = weapon ? weapon->m_byWeaponType : 0;
        // Kind 0 is also what an empty hand gives. These kinds have their clip cut short here.
        if (kind == WEAPON_DATA_TYPE_MELEE || kind == 0 || kind == 1)
            StopMotionClip(*user);
        // A melee swing can loop, so it wouldn't end by itself; the user is put back to standing.
        if (kind == WEAPON_DATA_TYPE_MELEE)
            OnMotion(user, 0);
        break;
    }
    case kReload:
        BackToMoveOrIdle(user);
        user->btReloadAmount = 0;
        // Set when a zoom was put aside for the reload. The flag is dropped first, then the zoom
        // is flipped from its present state.
        if (mine && Cloud::InputData::GetIsReloadZoom())
        {
            Cloud::InputData::SetIsReloadZoom(false);
            if (InGameCrosshairUI* crosshair = Crosshair())
                crosshair->StopReloadSpriteAni();
            CallZoom(!Cloud::InputData::GetIsZoom());
        }
        break;
    case kThrow:
        BackToMoveOrIdle(user);
        break;
    case kSkill:
        user->fSkillTime = 0.0f;
        user->fPrevSkillTime = 0.0f;
        // Hero 6 has an end clip to show first; EndSkillMotion plays it and goes back to running
        // or standing itself.
        if (user->btChar != 6)
            BackToMoveOrIdle(user);
        EndSkillMotion(*user);
        UserMoveSystem::Move(*this, *user, 0.0f);
        break;
    case kEquip:
    {
        BackToMoveOrIdle(user);
        const MyClientData* data = Common::GetMyClientData();
        // A weapon drawn empty is reloaded straight away if the player has auto reload on, through
        // the same handler that serves the reload touch.
        if (mine && WeaponInHand(*user) && data && data->bAutoReload &&
            !UtilWeapon::CheckRemainedBullet(*user))
            touchReloadEvent(nullptr, TouchEventType::Ended);
        break;
    }
    case kCasting:
        OnMotion(user, 0);
        // When moving breaks a cast, OnMotionMove resets the bar before it calls here, so this
        // covers just the own user's death or freezing.
        if (mine && Has(*user, kDeadOrFrozen))
            InitCastingBar(user);
        break;
    case kDropIn:
        if (user->pCharModel)
        {
            // The flight has its own tag, so stopping the motion clip alone would leave the model
            // and its companion flying.
            user->pCharModel->stopActionByTag(kTagDropInFlight);
            if (pf::SceneNode* companion = user->pCharModel->getChildByTag(kTagModelCompanion))
                companion->stopActionByTag(kTagDropInFlight);
        }
        // The partner landed where the flight left it: its mark, map arrow and bars catch up.
        if (UtilTeam::IsSameCustomTeam(user->uUserSeq))
        {
            UpdateCustomTeamMark(user);
            UpdateCustomTeamPosition(user);
            UpdateCustomTeamHPUI(user, false);
        }
        break;
    case kFrozen:
    {
        SetShown(user->pIceModel, false);
        pf::Billboard* board = user->pBillboard[UserInfor::kBreakBoard];
        // The burst animation is kept as the board's user data; with no board or no animation,
        // both the burst and its sound are left out.
        if (board && board->getUserData())
        {
            pf::Float3 at = user->pCharModel ? user->pCharModel->getPosition3D() : user->vPosition;
            at.y += kIceBreakRise;
            board->setPosition3D(at);
            board->setVisible(true);
            board->stopAllActions();
            board->runAction(static_cast<pf::Action*>(board->getUserData()));
            GameSoundMgr::s_inst.Play("iceblock_impact.ogg", at, GameSoundMgr::kRangeLoud);
        }
        if (mine)
        {
            SetShown(GetHPLayerChildByTag(kTagHPFreeze), false);
            SetShown(ModelChild(*user, kTagModelNamePanel), false);
        }
        if (Mode::IceBang* ice = Mode::Mgr::GetIceBang())
            ice->UserIcing(this, *user, UtilTeam::IsSameTeam(user, UserInfoManager::MyClient), false);
        if (mine)
            ResetHPUI(0, user);
        // Gets through OnMotion's frozen test because the bit was cleared at the top.
        OnMotion(user, 0);
        break;
    }
    case kCharge:
    {
        // The looping charge clip has to be replaced by hand: with the move bit set, a plain move
        // request without restart would keep it.
        if (Has(*user, kMove))
            PlayMotionClip(*user, MakeClip(*user, kClipRun), true);
        else if (!Has(*user, kDeadReloadFrozen))
        {
            // With death, reload and freezing ruled out, the charge loop is stopped and the user
            // stands.
            StopMotionClip(*user);
            OnMotion(user, 0);
        }
        // The glow is found by kind and user number, so this leaves other users' charges alone.
        if (CEffectMgr::m_pThis)
            CEffectMgr::m_pThis->RemoveEffectDataByID(CEffectMgr::kKindWeaponCharge, user->uUserSeq);
        const StWeaponData* weapon = WeaponInHand(*user);
        // Just the own user's charge sound is stopped here, and weapon kind 7 has none to stop.
        if (mine && !(weapon && weapon->m_byWeaponType == kChargeWithoutSound))
            GameSoundMgr::s_inst.StopEffect(
                static_cast<std::uint32_t>(Cloud::GameData::GetChargingWeaponSoundIndex()));
        break;
    }
    case kCommunication:
        BackToMoveOrIdle(user);
        user->fCommMotionTime = 0.0f;
        break;
    default:
        break;
    }
}

// Null when there is no crosshair or the child with that tag is of another type; callers test for
// it.
InGameCrosshairUI* GameScene::Crosshair() const
{
    return dynamic_cast<InGameCrosshairUI*>(getChildByTag(kTagCrosshair));
}

// The skill button's icon back to its full green frame once a held skill is over.
void GameScene::ResetSkillButtonIcon()
{
    pf::SceneNode* button = getChildByTag(kTagSkillButton);
    auto* icon = button ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(kSkillButtonIcon)) : nullptr;
    if (!icon)
        return;
    icon->setTextureRect(pf::Rect2(0.0f, 0.0f, kSkillButtonFrame, kSkillButtonFrame));
    icon->setColor(pf::Rgb8::GREEN);
}

// Clears up what a hero's skill left behind, chosen by hero number. OffMotion calls it once the
// skill bit and times are cleared, and a hero without a case needs nothing more.
void GameScene::EndSkillMotion(UserInfor& user)
{
    const bool mine = UtilChar::IsMy(user);
    switch (user.btChar)
    {
    case 1:
    case 2:
        if (pf::SceneNode* effect = user.pSkillEffectNode[UserInfor::kSkillEffectNode])
            EffectManager::StopEffect(effect);
        UtilAnimation::Equip::PlaySkillEndAnimation(&user);
        break;
    case 3:
        UtilAnimation::Equip::PlaySkillEndAnimation(&user);
        break;
    case 5:
    case 19:
        if (mine)
            GameCamera::SetCameraPos(*this, false);
        break;
    case 6:
    {
        // The end clip, then the prop goes and a moment later the user moves or stands again.
        const unsigned int seq = user.uUserSeq;
        if (user.pCharModel)
        {
            std::vector<pf::TimedAction*> steps;
            // The end clip is optional. Without it the sequence still hides the prop and returns
            // the user to running or standing.
            if (user.pAnimation[2])
                steps.push_back(Animate3DExtends::create(user.pAnimation[2]));
            // Looks the user up by number because the clip takes time to play and the user may be
            // gone by then.
            steps.push_back(pf::Call::create(
                [this, seq]
                {
                    if (UserInfor* u = FindUser(seq))
                        HideSkillProp(*u);
                }));
            steps.push_back(pf::Delay::create(kSkillEndSettle));
            steps.push_back(pf::Call::create(
                [this, seq]
                {
                    if (UserInfor* u = FindUser(seq))
                        BackToMoveOrIdle(u);
                }));
            StopMotionClip(user);
            pf::Action* sequence = pf::Sequence::create(steps);
            // Carries the motion clip's tag, so a clip started in the meantime cancels what is
            // left of this sequence.
            sequence->setTag(kTagMotionClip);
            user.pCharModel->runAction(sequence);
        }
        else
        {
            // With no model there is nothing to run a sequence on, so both steps happen at once.
            HideSkillProp(user);
            BackToMoveOrIdle(&user);
        }
        UtilAnimation::Equip::PlaySkillEndAnimation(&user);
        break;
    }
    case 7:
    case 9:
    case 20:
    case 21:
    case 26:
        HideSkillProp(user);
        break;
    case 10:
    case 11:
    case 18:
        HideHeroParts(user);
        UtilAnimation::Equip::PlaySkillEndAnimation(&user);
        break;
    case 23:
        GameSoundMgr::s_inst.Play2D("skill_cancel.ogg", 1.0f);
        // From here on Tank() finds nothing, and the run and idle handlers stop steering the tank.
        user.uSkillEntityId = 0;
        if (mine)
        {
            ResetSkillButtonIcon();
            Cloud::CharData::SetStartSkill(false);
            // The skill's time is stamped with the present moment before the cooldown is reset.
            Cloud::CharData::SetSkillTime(Cloud::GameData::GetGameTime());
            ResetCoolTime(true);
            if (InGameCrosshairUI* crosshair = Crosshair())
                crosshair->SetCrosshairColor(InGameCrosshairUI::CROSSHAIR_COLOR_DEFAULT);
        }
        break;
    case 24:
        HideSkillProp(user);
        UtilAnimation::Equip::PlaySkillEndAnimation(&user);
        break;
    case 25:
        HideSkillProp(user);
        UtilAnimation::Equip::PlaySkillEndAnimation(&user);
        // Hero 25's own client also sends its move when the skill ends.
        if (mine)
            SendMove(user);
        break;
    case 27:
        GameSoundMgr::s_inst.Play2D("skill_effect_bebe_02.ogg", 1.0f);
        if (mine)
        {
            ResetSkillButtonIcon();
            Cloud::CharData::SetSkillTime(Cloud::GameData::GetGameTime());
            ResetCoolTime(true);
        }
        break;
    default:
        break;
    }
}

// The ending that clips call when they run out. It takes a number instead of a pointer, so a user
// who left while the clip was playing is passed over.
void GameScene::EndAni(pf::RefCounted*, unsigned int userSeq, unsigned int motion)
{
    if (UserInfor* user = FindUser(userSeq))
        OffMotion(user, static_cast<int>(motion));
}

void GameScene::EndCommunicationMotion(unsigned int userSeq)
{
    UserInfor* user = FindUser(userSeq);
    if (!user)
        return;
    // The motion ends first, whatever the model looks like; the spray can is hidden afterwards if
    // the model has that hand bone.
    OffMotion(user, kCommunication);
    if (user->pCharModel && user->pCharModel->hasBone(kRightHandBone))
        if (pf::SceneNode* hand = user->pCharModel->getAttachNode(kRightHandBone))
            SetShown(hand->getChildByName(kSprayProp), false);
}

// Picks the clip for a user who isn't moving. The first matching bit wins, in the order shot,
// throw, reload, equip, skill, communication; with none of them the ground clip plays. Motions
// with a played time are resumed rather than restarted, so stopping in mid-swap doesn't begin the
// swap again.
void GameScene::OnMotionNone(UserInfor* user)
{
    if (!user)
        return;
    // A running skill keeps its own clip. Heroes 4, 6 and 23 pass because they are dealt with
    // further down.
    if (UtilChar::IsUsingSkill(*user, false) && user->btChar != 4 && user->btChar != 6 && user->btChar != 23)
        return;
    if (Has(*user, kCasting))
        return;
    const unsigned int seq = user->uUserSeq;
    const unsigned char mode = Cloud::MapData::GetMode();
    const bool carrying = Carrying(*user);
    pf::TimedAction* clip = nullptr;
    bool loop = true;
    pf::TimedAction* then = nullptr;

    if (Has(*user, kShot))
    {
        clip = MakeClip(*user, kClipShot);
    }
    else if (Has(*user, kThrow))
    {
        if (user->fMotionTime >= ClipLength(*user, kClipThrow))
        {
            // EndAni clears the throw and asks for a motion again, so this handler has already
            // been run anew and must not go on.
            EndAni(nullptr, seq, kThrow);
            return;
        }
        clip = MakeClip(*user, kClipIdle);
        user->fMotionTime = 0.0f;
    }
    else if (Has(*user, kReload) && user->btCurWeaponSlot < 2)
    {
        // No result means no change, and the present clip stays.
        if (pf::Action* rest = SwitchReloadAnimation(user, false))
            PlayMotionClip(*user, static_cast<pf::TimedAction*>(rest), false);
        return;
    }
    else if (Has(*user, kEquip) && user->btCurWeaponSlot < 2)
    {
        if (user->fMotionTime >= ClipLength(*user, kClipSwap))
        {
            EndAni(nullptr, seq, kEquip);
            return;
        }
        loop = false;
        // Picks up at the played time: stopped 0.3 s into a 0.8 s swap, the user sees the last 0.5
        // s standing, and then the equip ends.
        clip = MakeClipFrom(*user, kClipSwap, user->fMotionTime);
        then = pf::Call::create([this, seq] { EndAni(nullptr, seq, kEquip); });
    }
    else if (Has(*user, kSkill))
    {
        // Hero 23 sits in the tank, so the tank is animated in place of the character.
        if (VivellyObject* tank = Tank(*user))
        {
            tank->PlayAnim(kTankIdle);
            return;
        }
        // A carrying user goes on without a clip, just to have the cart props set below.
        if (!carrying)
            return;
    }
    else if (user->fCommMotionTime > 0.0f && Has(*user, kCommunication))
    {
        if (!ResumeCommunicationClip(*this, *user, clip, loop, then) && !carrying)
            return;
    }
    else if ((user->btChar == 6 || user->btChar == 4) && UtilChar::IsUsingSkill(*user, true))
    {
        if (user->btChar == 4 && user->pHeroModel[3])
            user->pHeroModel[3]->setVisible(true);
        if (user->pAnimation[0])
        {
            loop = false;
            // Plays from time 1.0 for a length of 1.0, once, not the whole clip.
            clip = Animate3DExtends::create(user->pAnimation[0], 1.0f, 1.0f);
        }
    }

    // The fallback when no branch gave a clip, for instance hero 6 without its skill animation.
    // Skill and communication are kept out, since there a missing clip means that the present one
    // should stay.
    if (!clip && !Has(*user, kSkill | kCommunication))
    {
        clip = GroundClip(*user, mode, carrying, false);
        user->fMotionTime = 0.0f;
    }
    if (carrying)
    {
        SetShown(user->pPropModel[kPropCart], true);
        SetShown(user->pPropModel[kPropRunCart], false);
    }
    if (clip)
        PlayMotionClip(*user, clip, loop, then);
}

// The moving counterpart of OnMotionNone, with another order: throw, reload and equip come before
// the shot, and the charge has a branch of its own. Switching from standing to running carries on
// at the played time.
void GameScene::OnMotionMove(UserInfor* user, bool restart)
{
    if (!user || Has(*user, kDeadOrFrozen))
        return;
    // Moving breaks a cast. Ending it puts the user in the idle clip for a moment, which the
    // running clip chosen below then replaces.
    if (Has(*user, kCasting))
    {
        InitCastingBar(user);
        OffMotion(user, kCasting);
    }
    if (!user->bIsPlayer && user->pCharModel)
    {
        // Users without the bIsPlayer flag are turned towards their move target before the clip is
        // chosen.
        const pf::Float3 toward = user->vMoveTarget - user->pCharModel->getPosition3D();
        UtilCharSprite::ApplyRotation(user, toward);
    }
    if (UtilChar::IsUsingSkill(*user, false) && user->btChar != 4 && user->btChar != 6 && user->btChar != 23)
        return;
    const unsigned int seq = user->uUserSeq;
    const unsigned char mode = Cloud::MapData::GetMode();
    const bool carrying = Carrying(*user);
    pf::TimedAction* clip = nullptr;
    bool loop = true;
    pf::TimedAction* then = nullptr;

    if (Has(*user, kThrow))
    {
        if (user->fMotionTime >= ClipLength(*user, kClipRunThrow))
        {
            EndAni(nullptr, seq, kThrow);
            return;
        }
        // A throw begun while standing continues in the running clip from the same played time,
        // and its end clears the throw bit.
        loop = false;
        clip = MakeClipFrom(*user, kClipRunThrow, user->fMotionTime);
        then = pf::Call::create([this, seq] { EndAni(nullptr, seq, kThrow); });
    }
    else if (Has(*user, kReload) && user->btCurWeaponSlot < 2)
    {
        if (pf::Action* rest = SwitchReloadAnimation(user, true))
            PlayMotionClip(*user, static_cast<pf::TimedAction*>(rest), false);
        return;
    }
    else if (Has(*user, kEquip) && user->btCurWeaponSlot < 2)
    {
        if (user->fMotionTime >= ClipLength(*user, kClipRunSwap))
        {
            EndAni(nullptr, seq, kEquip);
            return;
        }
        loop = false;
        clip = MakeClipFrom(*user, kClipRunSwap, user->fMotionTime);
        then = pf::Call::create([this, seq] { EndAni(nullptr, seq, kEquip); });
    }
    else if (Has(*user, kShot))
    {
        clip = MakeClip(*user, kClipRunShot);
    }
    else if (Has(*user, kCharge))
    {
        clip = MakeClip(*user, kClipRunCharge);
    }
    else if (Has(*user, kSkill))
    {
        if (VivellyObject* tank = Tank(*user))
        {
            tank->PlayAnim(kTankRun);
            return;
        }
        if (!carrying)
            return;
    }
    else if (user->fCommMotionTime > 0.0f && Has(*user, kCommunication))
    {
        if (!ResumeCommunicationClip(*this, *user, clip, loop, then) && !carrying)
            return;
    }
    else if (!restart && Has(*user, kMove))
    {
        // Already running: the running clip goes on.
    }
    else if ((user->btChar == 4 || user->btChar == 6) && UtilChar::IsUsingSkill(*user, true) &&
             user->pAnimation[1])
    {
        // Heroes 4 and 6 run with their own skill animation; if it is missing the condition fails
        // and the ordinary ground clip is used.
        clip = Animate3DExtends::create(user->pAnimation[1]);
    }
    else
    {
        clip = GroundClip(*user, mode, carrying, true);
        user->fMotionTime = 0.0f;
    }
    if (carrying)
    {
        // Done even when the clip is left alone, so a carrying user keeps the running cart and not
        // the standing one.
        RestartProp(user->pPropModel[kPropRunCart]);
        SetShown(user->pPropModel[kPropCart], false);
    }
    if (clip)
        PlayMotionClip(*user, clip, loop, then);
}

void GameScene::OnMotionJumpReady(UserInfor* user)
{
    if (!user)
        return;
    if (user->btChar == 6 && UtilChar::IsUsingSkill(*user, true))
        OffMotion(user, kSkill);
    // Stopped separately because PlayMotionClip leaves the old clip in place when the new one is
    // missing.
    StopMotionClip(*user);
    unsigned char kind = kClipJumpReady;
    if (Carrying(*user))
    {
        kind = kClipCartJumpReady;
        SetShown(user->pPropModel[kPropCart], true);
        SetShown(user->pPropModel[kPropRunCart], false);
    }
    PlayMotionClip(*user, MakeClip(*user, kind), false);
    // Both clocks start again with the crouch before the jump.
    user->fMotionTime = 0.0f;
    user->fAirTime = 0.0f;
}

void GameScene::OnMotionJump(UserInfor* user)
{
    if (!user)
        return;
    // The ready bit needs no follow-up of its own: OffMotion just clears it, and the jump clip
    // comes next.
    OffMotion(user, kJumpReady);
    user->bJumpStart = true;
    SetShown(ModelChild(*user, kTagModelShadow), false);
    // A jump during a skill keeps the skill's clip; the flag and the shadow have been handled by
    // now.
    if (Has(*user, kSkill))
        return;
    StopMotionClip(*user);
    unsigned char kind = kClipJump;
    if (Carrying(*user))
    {
        kind = kClipCartJump;
        SetShown(user->pPropModel[kPropCart], true);
        SetShown(user->pPropModel[kPropRunCart], false);
    }
    PlayMotionClip(*user, MakeClip(*user, kind), false);
}

void GameScene::OnMotionShot(UserInfor* user)
{
    if (!user || Has(*user, kDeadOrFrozen))
        return;
    // For heroes 1 and 6 firing ends the skill, and it has to end before the shot clip starts or
    // its ending would play over the shot.
    if ((user->btChar == 1 || user->btChar == 6) && Has(*user, kSkill))
        OffMotion(user, kSkill);
    user->uState &= ~kServerOnly;
    if (user->btChar == 8)
        user->fSkillHoldStart = 0.0f;
    StopMotionClip(*user);
    const StWeaponData* weapon = WeaponInHand(*user);
    const bool melee = weapon && UtilWeapon::IsMeleeWeapon(*weapon);
    const bool charge = weapon && weapon->m_byChargeWeapon != 0;
    // Quick fire loops one clip instead of restarting it with each shot: a delay of 0.1 loops,
    // while 0.2 or 0.5 plays once. Melee weapons loop at any delay, and charge weapons don't loop
    // at all.
    const bool loop = (melee || CharStatusCalculator::GetShootDelay(*user) < kLoopingShotDelay) && !charge;
    PlayMotionClip(*user, MakeClip(*user, Has(*user, kMove) ? kClipRunShot : kClipShot), loop);
    if (user->btChar == 4 && UtilChar::IsUsingSkill(*user, true))
        HideSkillProp(*user);
    const float now = Cloud::GameData::GetGameTime();
    // This one holds the game time of the shot, while fMotionTime below counts the time played and
    // starts from 0.
    user->fShotMotionTime = now;
    user->fMotionTime = 0.0f;
    if (UtilChar::IsMy(*user))
        if (InGameCrosshairUI* crosshair = Crosshair())
            crosshair->StartShooting(now);
}

void GameScene::OnMotionReload(UserInfor* user)
{
    // The slot is used as an index into the spare ammo further down, and just 0 and 1 are weapon
    // slots.
    if (!user || Has(*user, kDeadOrFrozen) || user->btCurWeaponSlot >= 2)
        return;
    if (user->btChar == 6 && Has(*user, kSkill))
        OffMotion(user, kSkill);
    // The reload bit is already set, so for a standing user these endings don't fall back to idle;
    // the running clip they may start for a moving one is replaced just below.
    OffMotion(user, kShot);
    OffMotion(user, kCharge);
    const float rate = CharStatusCalculator::GetReloadSpeedRate(*user);
    if (Animate3DExtends* clip = MakeClip(*user, Has(*user, kMove) ? kClipRunReload : kClipReload))
    {
        // The same rate goes to the crosshair's reload picture, which keeps the two together.
        clip->setSpeed(rate);
        PlayMotionClip(*user, clip, false);
    }
    UtilAnimation::Equip::PlayReloadAnimation(user);
    const unsigned char slot = user->btCurWeaponSlot;
    user->fMotionTime = 0.0f;
    // Remembers the spare ammo of this slot for the length of the reload; OffMotion sets it back
    // to 0.
    user->btReloadAmount = user->btSpareAmmo[slot];
    if (UtilChar::IsMy(*user))
        if (InGameCrosshairUI* crosshair = Crosshair())
            crosshair->StartReloadSpriteAni(rate);
    const int weapon = slot == 0 ? user->btWeapon1 : user->btWeapon2;
    if (slot == kReloadSoundSlotPistol)
        GameSoundMgr::s_inst.PlayReloadPistolSound(weapon, slot, user->vPosition, GameSoundMgr::kRangeBattle);
    else
        GameSoundMgr::s_inst.PlayReloadRifleSound(weapon, slot, user->vPosition, GameSoundMgr::kRangeBattle);
}

void GameScene::OnMotionThrow(UserInfor* user)
{
    // The throw bit is set by the time this runs, and the clip is picked by the move bit, so a
    // throw can start while running.
    if (!user || Has(*user, kDeadOrFrozen))
        return;
    if (user->btChar == 6 && Has(*user, kSkill))
        OffMotion(user, kSkill);
    if (user->btChar == 4 && UtilChar::IsUsingSkill(*user, true))
        HideSkillProp(*user);
    user->uState &= ~kServerOnly;
    if (user->btChar == 8)
        user->fSkillHoldStart = 0.0f;
    PlayMotionClip(*user, MakeClip(*user, Has(*user, kMove) ? kClipRunThrow : kClipThrow), false);
    user->fMotionTime = 0.0f;
    // A throw that belongs to a skill leaves the exploded flag as it was.
    if (!user->bSkillThrow)
        user->bGrenadeExploded = false;
}

void GameScene::OnMotionWeaponEquip(UserInfor* user)
{
    // A skill also blocks the swap clip, unlike the shot and the throw.
    if (!user || Has(*user, kDeadSkillFrozen) || user->btCurWeaponSlot >= 2)
        return;
    OffMotion(user, kShot);
    OffMotion(user, kCharge);
    const unsigned int seq = user->uUserSeq;
    // The swap ends itself: when the clip runs out, EndAni clears the equip bit, and OffMotion
    // then looks at whether the new weapon needs a reload.
    PlayMotionClip(*user, MakeClip(*user, Has(*user, kMove) ? kClipRunSwap : kClipSwap), false,
                   pf::Call::create([this, seq] { EndAni(nullptr, seq, kEquip); }));
    user->fMotionTime = 0.0f;
}

void GameScene::OnMotionWeaponCharge(UserInfor& user)
{
    if (Has(user, kDeadOrFrozen))
        return;
    if (user.btChar == 6 && Has(user, kSkill))
        OffMotion(&user, kSkill);
    user.uState &= ~kServerOnly;
    if (user.btChar == 8)
        user.fSkillHoldStart = 0.0f;
    // Loops for as long as the charge is held; OffMotion takes it off again.
    PlayMotionClip(user, MakeClip(user, Has(user, kMove) ? kClipRunCharge : kClipCharge), true);
    if (user.btChar == 4 && UtilChar::IsUsingSkill(user, true))
        HideSkillProp(user);
    // The glow starts at the weapon's shot point and is given the angle between model and camera.
    // It is stored under the user, which is how OffMotion finds it to remove it.
    if (CEffectMgr::m_pThis && user.pCharModel)
    {
        const DatVec3 point = ReferenceManager::Item.GetWeaponShotPoint(WeaponInHand(user));
        CEffectMgr::m_pThis->PlayWeaponChargingEffect(&user, pf::Float3{point.x, point.y, point.z},
                                                      ChargeGlowAngle(user));
    }
    if (UtilChar::IsMy(user))
        user.fMotionTime = 0.0f;
}

// Takes away what barrier a user has left on death or freezing. It checks the state itself, and
// redraws the HP display just when there was something to remove.
void GameScene::CorrectionBarrier(UserInfor* user)
{
    if (!user || !Has(*user, kDeadOrFrozen) || user->sBarrier <= 0)
        return;
    user->sBarrier = 0;
    ResetHPUI(0, user);
}
