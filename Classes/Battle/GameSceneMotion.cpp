// The motion state machine: the bits of a user's state word and the clip each change plays on its
// character model (and on the companion model beside it), with the pump and cart props of the mode.
#include "Battle/GameScene.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/VillageGridMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"
#include "Social/Communication.h"
#include "System/Animate3DExtends.h"
#include "System/CharStatusCalculator.h"
#include "System/GameCamera.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"

namespace
{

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
constexpr float kCommunicationTail = 0.2f;
constexpr float kLoopingShotDelay = 0.2f;

constexpr const char* kSprayProp = "Spray";
constexpr const char* kRightHandBone = "ch02_Bip001 R Hand";

const StWeaponData* WeaponInHand(const UserInfor& user)
{
    return user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
}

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
    return clip ? Animate3DExtends::create(clip, from, clip->getDuration() - from) : nullptr;
}

bool Has(const UserInfor& user, unsigned int mask)
{
    return UtilChar::IsInState(user, mask);
}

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
    prop->stopAllActions();
    if (auto* action = static_cast<pf::Action*>(prop->getUserData()))
        prop->runAction(action);
    prop->setVisible(true);
}

bool PumpMode(unsigned char mode)
{
    return mode == kModeAssault || mode == kModeTutorialAssault || UtilModeCommon::IsBattleRoyal();
}

bool Carrying(const UserInfor& user)
{
    return user.bPumping && Cloud::MapData::GetMode() == kModeCapture;
}

void HideSkillProp(UserInfor& user)
{
    if (user.btChar >= 1 && user.btChar <= 28)
        SetShown(user.pHeroModel[user.btChar - 1], false);
}

// The plain clip of a user standing or running: the pump props in the pump modes, the cart while
// carrying, else idle or run. At a bomb site the pump props stay hidden until the bomb mode's pump rule.
Animate3DExtends* GroundClip(UserInfor& user, unsigned char mode, bool carrying, bool running)
{
    if (PumpMode(mode) && user.bPumping)
    {
        RestartProp(user.pPropModel[running ? kPropRunPump : kPropPump]);
        SetShown(user.pPropModel[running ? kPropPump : kPropRunPump], false);
        return MakeClip(user, running ? kClipRunPump : kClipPump);
    }
    if (mode == kModeBomb)
    {
        SetShown(user.pPropModel[kPropPump], false);
        SetShown(user.pPropModel[kPropRunPump], false);
        SetShown(ModelChild(user, GameScene::kTagModelPumpMark), false);
        return MakeClip(user, running ? kClipRun : kClipIdle);
    }
    if (carrying)
        return MakeClip(user, running ? kClipRunCart : kClipCart);
    return MakeClip(user, running ? kClipRun : kClipIdle);
}

} // namespace

void GameScene::PlayMotionClip(UserInfor& user, pf::TimedAction* clip, bool loop, pf::TimedAction* then)
{
    if (!user.pCharModel || !clip)
        return;
    pf::Action* action = clip;
    if (loop)
        action = pf::RepeatForever::create(clip);
    else if (then)
        action = pf::Sequence::create({clip, then});
    user.pCharModel->stopActionByTag(kTagMotionClip);
    action->setTag(kTagMotionClip);
    user.pCharModel->runAction(action);
    if (pf::SceneNode* companion = user.pCharModel->getChildByTag(kTagModelCompanion))
    {
        companion->stopActionByTag(kTagMotionClip);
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
    if (Has(*user, kMove))
        OnMotion(user, kMove, true);
    else
        OnMotion(user, 0);
}

void GameScene::OnMotion(UserInfor* user, int motion, bool restart, float castTime)
{
    if (!user)
        return;
    const unsigned int bit = static_cast<unsigned int>(motion);
    if (Has(*user, kFrozen) && bit != kFrozen && bit != kDead)
        return;
    if (Has(*user, kDead) && bit != kDead)
        return;
    if (Communication* comm = Communication::GetInstance())
        comm->OffAllSubObject(user);
    if (Has(*user, kDropIn))
    {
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

void GameScene::UpdateModeProps(UserInfor& user)
{
    const unsigned char mode = Cloud::MapData::GetMode();
    if (PumpMode(mode))
    {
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

void GameScene::OffMotion(UserInfor* user, int motion)
{
    if (!user)
        return;
    const unsigned int bit = static_cast<unsigned int>(motion);
    if (bit == kJump)
    {
        user->bJumpStart = false;
        user->vLaunchVelocity = pf::Float3{};
        user->fLaunchValue = 0.0f;
    }
    if (bit != kCommunication && !Has(*user, bit))
        return;
    user->uState &= ~bit;
    const bool mine = UtilChar::IsMy(*user);

    switch (bit)
    {
    case kMove:
        if (Has(*user, kCharge))
            OnMotion(user, kCharge);
        else
            OnMotion(user, 0);
        break;
    case kJump:
    {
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
        if (pad && mine && grid && grid->m_bEnable && Cloud::GameData::GetGameState() == 1)
            SendMove(*user);
        break;
    }
    case kShot:
    {
        if (Has(*user, kMove))
        {
            PlayMotionClip(*user, MakeClip(*user, kClipRunAfterShot), true);
            break;
        }
        if (Has(*user, kDeadReloadFrozen))
            break;
        const StWeaponData* weapon = WeaponInHand(*user);
        const unsigned char kind = weapon ? weapon->m_byWeaponType : 0;
        if (kind == WEAPON_DATA_TYPE_MELEE || kind == 0 || kind == 1)
            StopMotionClip(*user);
        if (kind == WEAPON_DATA_TYPE_MELEE)
            OnMotion(user, 0);
        break;
    }
    case kReload:
        BackToMoveOrIdle(user);
        user->btReloadAmount = 0;
        if (mine && Cloud::InputData::GetIsReloadZoom())
        {
            Cloud::InputData::SetIsReloadZoom(false);
            CallZoom(!Cloud::InputData::GetIsZoom());
        }
        break;
    case kThrow:
        BackToMoveOrIdle(user);
        break;
    case kSkill:
        user->fSkillTime = 0.0f;
        user->fPrevSkillTime = 0.0f;
        if (user->btChar != 6)
            BackToMoveOrIdle(user);
        switch (user->btChar)
        {
        case 5:
        case 19:
            if (mine)
                GameCamera::SetCameraPos(*this, false);
            break;
        case 6:
            HideSkillProp(*user);
            BackToMoveOrIdle(user);
            break;
        case 7:
        case 9:
        case 20:
        case 21:
        case 24:
        case 25:
        case 26:
            HideSkillProp(*user);
            break;
        case 10:
        case 11:
            SetShown(user->pHeroPartModel[(user->btChar - 1) * 2], false);
            SetShown(user->pHeroPartModel[(user->btChar - 1) * 2 + 1], false);
            break;
        default:
            break;
        }
        break;
    case kEquip:
    {
        BackToMoveOrIdle(user);
        const MyClientData* data = Common::GetMyClientData();
        if (mine && WeaponInHand(*user) && data && data->bAutoReload &&
            !UtilWeapon::CheckRemainedBullet(*user))
            touchReloadEvent(nullptr, TouchEventType::Ended);
        break;
    }
    case kCasting:
        OnMotion(user, 0);
        if (mine && Has(*user, kDeadOrFrozen))
            InitCastingBar();
        break;
    case kDropIn:
        if (user->pCharModel)
        {
            user->pCharModel->stopActionByTag(kTagDropInFlight);
            if (pf::SceneNode* companion = user->pCharModel->getChildByTag(kTagModelCompanion))
                companion->stopActionByTag(kTagDropInFlight);
        }
        break;
    case kFrozen:
        SetShown(user->pIceModel, false);
        if (mine)
        {
            SetShown(GetHPLayerChildByTag(kTagHPFreeze), false);
            SetShown(ModelChild(*user, kTagModelNamePanel), false);
        }
        OnMotion(user, 0);
        break;
    case kCharge:
        if (Has(*user, kMove))
            PlayMotionClip(*user, MakeClip(*user, kClipRun), true);
        else if (!Has(*user, kDeadReloadFrozen))
        {
            StopMotionClip(*user);
            OnMotion(user, 0);
        }
        break;
    case kCommunication:
        BackToMoveOrIdle(user);
        user->fCommMotionTime = 0.0f;
        break;
    default:
        break;
    }
}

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
    OffMotion(user, kCommunication);
    if (user->pCharModel && user->pCharModel->hasBone(kRightHandBone))
        if (pf::SceneNode* hand = user->pCharModel->getAttachNode(kRightHandBone))
            SetShown(hand->getChildByName(kSprayProp), false);
}

void GameScene::OnMotionNone(UserInfor* user)
{
    if (!user)
        return;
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
            EndAni(nullptr, seq, kThrow);
            return;
        }
        clip = MakeClip(*user, kClipIdle);
        user->fMotionTime = 0.0f;
    }
    else if (Has(*user, kReload) && user->btCurWeaponSlot < 2)
    {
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
        clip = MakeClipFrom(*user, kClipSwap, user->fMotionTime);
        then = pf::Call::create([this, seq] { EndAni(nullptr, seq, kEquip); });
    }
    else if (Has(*user, kSkill))
    {
        // The tank of hero 23 plays its own idle with the entity objects; here only the cart.
        if (!carrying)
            return;
    }
    else if (user->fCommMotionTime > 0.0f && Has(*user, kCommunication))
    {
        if (user->fMotionTime < ClipLength(*user, kClipSpray))
        {
            loop = false;
            clip = MakeClipFrom(*user, kClipSpray, user->fMotionTime);
            then = pf::Sequence::create({pf::Delay::create(kCommunicationTail),
                                         pf::Call::create([this, seq] { EndCommunicationMotion(seq); })});
        }
        else if (!carrying)
        {
            return;
        }
    }
    else if ((user->btChar == 6 || user->btChar == 4) && UtilChar::IsUsingSkill(*user, true))
    {
        if (user->btChar == 4 && user->pHeroModel[3])
            user->pHeroModel[3]->setVisible(true);
        if (user->pAnimation[0])
        {
            loop = false;
            clip = Animate3DExtends::create(user->pAnimation[0], 1.0f, 1.0f);
        }
    }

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

void GameScene::OnMotionMove(UserInfor* user, bool restart)
{
    if (!user || Has(*user, kDeadOrFrozen))
        return;
    if (Has(*user, kCasting))
    {
        InitCastingBar();
        OffMotion(user, kCasting);
    }
    if (!user->bIsPlayer && user->pCharModel)
    {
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
        if (!carrying)
            return;
    }
    else if (user->fCommMotionTime > 0.0f && Has(*user, kCommunication))
    {
        if (user->fMotionTime < ClipLength(*user, kClipSpray))
        {
            loop = false;
            clip = MakeClipFrom(*user, kClipSpray, user->fMotionTime);
            then = pf::Sequence::create({pf::Delay::create(kCommunicationTail),
                                         pf::Call::create([this, seq] { EndCommunicationMotion(seq); })});
        }
        else if (!carrying)
        {
            return;
        }
    }
    else if (!restart && Has(*user, kMove))
    {
        // Already running: the running clip goes on.
    }
    else if ((user->btChar == 4 || user->btChar == 6) && UtilChar::IsUsingSkill(*user, true) &&
             user->pAnimation[1])
    {
        clip = Animate3DExtends::create(user->pAnimation[1]);
    }
    else
    {
        clip = GroundClip(*user, mode, carrying, true);
        user->fMotionTime = 0.0f;
    }
    if (carrying)
    {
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
    StopMotionClip(*user);
    unsigned char kind = kClipJumpReady;
    if (Carrying(*user))
    {
        kind = kClipCartJumpReady;
        SetShown(user->pPropModel[kPropCart], true);
        SetShown(user->pPropModel[kPropRunCart], false);
    }
    PlayMotionClip(*user, MakeClip(*user, kind), false);
    user->fMotionTime = 0.0f;
    user->fAirTime = 0.0f;
}

void GameScene::OnMotionJump(UserInfor* user)
{
    if (!user)
        return;
    OffMotion(user, kJumpReady);
    user->bJumpStart = true;
    SetShown(ModelChild(*user, kTagModelShadow), false);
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
    if ((user->btChar == 1 || user->btChar == 6) && Has(*user, kSkill))
        OffMotion(user, kSkill);
    user->uState &= ~kServerOnly;
    if (user->btChar == 8)
        user->fSkillHoldStart = 0.0f;
    StopMotionClip(*user);
    const StWeaponData* weapon = WeaponInHand(*user);
    const bool melee = weapon && UtilWeapon::IsMeleeWeapon(*weapon);
    const bool charge = weapon && weapon->m_byChargeWeapon != 0;
    const bool loop = (melee || CharStatusCalculator::GetShootDelay(*user) < kLoopingShotDelay) && !charge;
    PlayMotionClip(*user, MakeClip(*user, Has(*user, kMove) ? kClipRunShot : kClipShot), loop);
    if (user->btChar == 4 && UtilChar::IsUsingSkill(*user, true))
        HideSkillProp(*user);
    user->fShotMotionTime = Cloud::GameData::GetGameTime();
    user->fMotionTime = 0.0f;
}

void GameScene::OnMotionReload(UserInfor* user)
{
    if (!user || Has(*user, kDeadOrFrozen) || user->btCurWeaponSlot >= 2)
        return;
    if (user->btChar == 6 && Has(*user, kSkill))
        OffMotion(user, kSkill);
    OffMotion(user, kShot);
    OffMotion(user, kCharge);
    if (Animate3DExtends* clip = MakeClip(*user, Has(*user, kMove) ? kClipRunReload : kClipReload))
    {
        clip->setSpeed(CharStatusCalculator::GetReloadSpeedRate(*user));
        PlayMotionClip(*user, clip, false);
    }
    user->fMotionTime = 0.0f;
    user->btReloadAmount = user->btSpareAmmo[user->btCurWeaponSlot];
}

void GameScene::OnMotionThrow(UserInfor* user)
{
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
    if (!user->bSkillThrow)
        user->bGrenadeExploded = false;
}

void GameScene::OnMotionWeaponEquip(UserInfor* user)
{
    if (!user || Has(*user, kDeadSkillFrozen) || user->btCurWeaponSlot >= 2)
        return;
    OffMotion(user, kShot);
    OffMotion(user, kCharge);
    const unsigned int seq = user->uUserSeq;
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
    PlayMotionClip(user, MakeClip(user, Has(user, kMove) ? kClipRunCharge : kClipCharge), true);
    if (user.btChar == 4 && UtilChar::IsUsingSkill(user, true))
        HideSkillProp(user);
    if (UtilChar::IsMy(user))
        user.fMotionTime = 0.0f;
}

void GameScene::OnMotionSkill(UserInfor*) {}

void GameScene::OnMotionCastingItem(UserInfor*, float) {}

void GameScene::InitCastingBar() {}

void GameScene::CorrectionBarrier(UserInfor*) {}

void GameScene::CallReload()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || me->btCurWeaponSlot >= 2 || Has(*me, kReload | kDeadOrFrozen))
        return;
    const StWeaponData* weapon = WeaponInHand(*me);
    if (!weapon || UtilWeapon::IsNoReloadingWeapon(*weapon))
        return;
    if (me->btShotCount[me->btCurWeaponSlot] == 0 || me->btSpareAmmo[me->btCurWeaponSlot] == 0)
        return;
    OnMotion(me, kReload);
    SystemPacketSend::Reload();
}

void GameScene::touchReloadEvent(pf::SceneNode*, TouchEventType type)
{
    if (type == TouchEventType::Ended)
        CallReload();
}
