// A user's death and freeze lock, the respawn delay by mode, the local player's hero change, the freeze
// mode's points, the corpse pump, and the resets that clear a user's motions for the next life.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/SkillIron.h"
#include "Mode/BombMode.h"
#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "System/Animate3DExtends.h"
#include "System/ObserverCamera.h"
#include "System/UpdateUserSystem.h"
#include "UI/Game/CountdownDead.h"
#include "UI/Game/InGameSelectUI.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilAnimation.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <map>

namespace
{

// Takes a user out of play by death or freeze, and clears him for the next life. OnMotionDead and
// OnMotionIceLock both go through ClearUserState, which ends the running motions and returns the
// skill bit if it is to survive; they then write the new state and respawn time.
// UpdateIceModePoint links the two by turning frozen users into dead ones when a whole team is
// frozen. The hero change menu clears the local player and asks for a respawn. The corpse pump is
// a separate small cycle of begin, end or cancel, sharing bPumping and a sound index in
// Cloud::GameData.
constexpr unsigned int kMove = 1;
constexpr unsigned int kSkill = 256;
// The same bits as kStateDead and kStateIceLocked in GameSceneDamage.cpp. The clearing loops below
// write bits such as 1, 256 and 8192 as plain numbers, so they must follow any change made here.
constexpr unsigned int kDead = 16;
constexpr unsigned int kFrozen = 8192;
constexpr unsigned char kClipDeath = 14;
constexpr unsigned char kModeRange = 12;
constexpr unsigned char kModeBomb = 15;
// The one hero whose running skill may outlast death or freeze; ClearUserState tests for it.
constexpr unsigned char kHeroKeepsSkill = 7;
constexpr unsigned char kHeroMedic = 2;
constexpr unsigned char kHeroIron = 12;
constexpr unsigned char kHeroAir = 16;
// The own skill effect node of a hero (hero 16's jump effect).
constexpr float kFreezeBoardHeight = 5.5f;
constexpr float kTimedPumpSeconds = 3.0f;
constexpr float kCastingPumpSeconds = 12.0f;
constexpr float kCastingPumpSecondsMedic = 6.0f;
constexpr unsigned char kPumpKindTimed = 1;
constexpr unsigned char kPumpKindCasting = 2;
constexpr unsigned char kPumpKindTimedOther = 3;
constexpr int kPropPump = 1;
constexpr int kPropRunPump = 2;

// Milliseconds by mode 0-16; later modes wait 10 s.
constexpr unsigned int kRespawnTicks[] = {7000, 5000, 7000, 7000, 5000, 5000, 0, 5000, 5000,
                                          7000, 0,    7000, 0,    0,    0,    0, 7000};
constexpr unsigned int kRespawnTickOtherModes = 10000;
constexpr float kShatterSeconds = 1.5f;
constexpr int kShatterBlinks = 6;
constexpr float kTutorialRespawn = 4.0f;
constexpr float kRangeRespawnMine = 3.0f;
constexpr float kRangeRespawnOthers = 5.0f;
constexpr float kFreezeSeconds = 8.0f;

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// Hides the effect even when the velocity is already zero, so it can be called at any point of a
// reset.
void EndPush(UserInfor& user)
{
    user.vPushVelocity = pf::Float3{};
    SetShown(user.pSkillEffectNode[UserInfor::kPullEffectNode], false);
}

// Returns null for a user without a model, which SetShown accepts, so the two can be chained
// unchecked.
pf::SceneNode* ModelChild(const UserInfor& user, int tag)
{
    return user.pCharModel ? user.pCharModel->getChildByTag(tag) : nullptr;
}

bool HasNamePanel(const UserInfor& user)
{
    return ModelChild(user, GameScene::kTagModelNamePanel) != nullptr;
}

// Shows the freeze effect 5.5 above the model, pulled toward the camera, restarts its action and plays
// the freeze sound there; nothing without a camera or an action.
void PlayFreezeBoard(UserInfor& user)
{
    pf::Billboard* board = user.pBillboard[UserInfor::kFreezeBoard];
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    auto* action = board ? static_cast<pf::Action*>(board->getUserData()) : nullptr;
    if (!camera || !action || !user.pCharModel)
        return;
    pf::Float3 point = user.pCharModel->getPosition3D() + pf::Float3{0.0f, kFreezeBoardHeight, 0.0f};
    // Moves the effect along the line to the camera so that it stands in front of the model. From
    // (0, 5.5, 0) with the camera at (0, 5.5, 20) and a distance of 4, it ends at (0, 5.5, 4).
    point = point + (camera->getPosition3D() - point).normalized() * Cloud::CameraData::GetCameraDistanceY();
    board->setPosition3D(point);
    board->setVisible(true);
    board->stopAllActions();
    board->runAction(action);
    GameSoundMgr::s_inst.Play("iceblock_Freeze.ogg", point, GameSoundMgr::kRangeLoud);
}

// Stops by tag, not wholesale, so a respawn blink running on the same model goes on.
void StopClips(UserInfor& user)
{
    if (!user.pCharModel)
        return;
    user.pCharModel->stopActionByTag(GameScene::kTagMotionClip);
    if (pf::SceneNode* companion = user.pCharModel->getChildByTag(GameScene::kTagModelCompanion))
        companion->stopActionByTag(GameScene::kTagMotionClip);
}

} // namespace

// Mode 1 gives 5000, mode 16 the last table entry 7000, and mode 17 falls past the end and gives
// 10000. The bounds test keeps an unlisted mode from reading outside the table.
unsigned int GameScene::GetRespawnTick() const
{
    const unsigned char mode = Cloud::MapData::GetMode();
    return mode < std::size(kRespawnTicks) ? kRespawnTicks[mode] : kRespawnTickOtherModes;
}

float GameScene::GetRespawnTime() const
{
    return static_cast<float>(GetRespawnTick()) * 0.001f;
}

void GameScene::PlayBlinkAction(UserInfor* user, float seconds, int times, bool endVisible)
{
    if (!user || !user->pCharModel)
        return;
    pf::SceneNode* model = user->pCharModel;
    // A blink still running would go on toggling visibility and might end in the opposite state,
    // so it is removed first.
    model->stopActionByTag(kTagRespawnBlink);
    // Starts with Show because the stopped blink may have left the model hidden. The casts give
    // both branches of the choice one common type.
    pf::Action* blink =
        pf::Sequence::create({pf::Show::create(), pf::Blink::create(seconds, times),
                              endVisible ? static_cast<pf::TimedAction*>(pf::Show::create())
                                         : static_cast<pf::TimedAction*>(pf::Hide::create())});
    blink->setTag(kTagRespawnBlink);
    model->runAction(blink);
}

// Puts the user into the dead state, in one of two ways: a frozen user shatters by blinking away,
// others play the death clip and sound. Bomb mode may suppress the clip and adds its own camera
// handling.
void GameScene::OnMotionDead(UserInfor* user)
{
    if (!user)
        return;
    const float now = Cloud::GameData::GetGameTime();
    const unsigned char mode = Cloud::MapData::GetMode();
    const bool mine = UtilChar::IsMy(*user);
    // Read before ClearUserState, which switches the freeze motion off.
    const bool wasFrozen = user->pIceModel && user->pIceModel->isVisible();
    if (wasFrozen)
    {
        PlayBlinkAction(user, kShatterSeconds, kShatterBlinks, false);
        // Matches the length of the blink: frozen at 40.0, the user is due at 41.5, just as the
        // model vanishes. The cases below are tried in order, so the tutorial and range delays
        // take precedence over the mode table.
        user->fRespawnTime = now + kShatterSeconds;
        if (mine)
            UI::CountdownDead::Remove(*this);
    }
    else if (Cloud::GameData::GetIsTutorial())
        user->fRespawnTime = now + kTutorialRespawn;
    else if (mode == kModeRange)
        user->fRespawnTime = now + (mine ? kRangeRespawnMine : kRangeRespawnOthers);
    else
        user->fRespawnTime = now + GetRespawnTime();

    ProcessReservedKillDeathByDeadUser(user);

    // Saved because ClearUserState restarts the idle motion, which may touch these times. They are
    // put back if the skill was kept and zeroed otherwise.
    const float motionTime = user->fMotionTime;
    const float skillTime = user->fSkillTime;
    const unsigned int kept = ClearUserState(user, kSkill);
    // ClearUserState leaves the state at 0, so the kept bit is joined here: 256 | 16 = 272 with a
    // surviving skill, 16 without.
    user->uState = kept | kDead;
    user->fMotionTime = kept ? motionTime : 0.0f;
    user->fSkillTime = kept ? skillTime : 0.0f;
    EndPush(*user);

    if (user->btChar == kHeroAir)
        if (pf::SceneNode* effect = user->pSkillEffectNode[UserInfor::kSkillEffectNode];
            effect && effect->isVisible())
        {
            effect->stopAllActions();
            effect->setVisible(false);
        }

    // Comes after ClearUserState, whose closing OnMotion(user, 0) could otherwise leave an idle
    // clip running on the body.
    StopClips(*user);
    // No skeletons: the clip starts from the bind pose, so nothing is refreshed first.
    bool deathClip = true;
    const Mode::ClientData* member = nullptr;
    Mode::Bomb* bomb = mode == kModeBomb ? Mode::Mgr::GetBomb() : nullptr;
    if (bomb)
    {
        const UserInfor* me = UserInfoManager::MyClient;
        // Members are stored in two rows, one for each side; ^ 1 turns 0 into 1 and back to reach
        // the other one.
        const std::uint8_t row = UtilTeam::IsSameTeam(me, user) ? bomb->m_btMyRow : bomb->m_btMyRow ^ 1;
        member = bomb->FindMemberData(row, user->uUserSeq);
        // A member with this flag off is hidden at once. The blink has to be stopped first, or it
        // would make the model visible again.
        if (member && !member->m_bShowDeath)
        {
            if (user->pCharModel)
            {
                user->pCharModel->stopActionByTag(kTagRespawnBlink);
                user->pCharModel->setVisible(false);
            }
            deathClip = false;
        }
        else
        {
            const unsigned int seq = user->uUserSeq;
            // A user tied to the bomb, as present or previous owner or as defuser, must lose his
            // contact with the bomb site when he dies.
            if (seq == bomb->m_uBombOwner || seq == bomb->m_uPrevBombOwner || seq == bomb->m_uDefuser)
                bomb->SetBombSiteTouchedResult(seq, user->btTeam, false);
            SetShown(user->pPropModel[kPropPump], false);
            SetShown(user->pPropModel[kPropRunPump], false);
            SetShown(ModelChild(*user, kTagModelPumpMark), false);
        }
    }

    if (wasFrozen)
    {
        // The freeze effect and its sound take the place of the death clip and death sound here.
        StopClips(*user);
        if (HasNamePanel(*user))
            PlayFreezeBoard(*user);
    }
    else
    {
        if (deathClip)
            if (Animate3DExtends* death =
                    UtilAnimation::CreateCharacterAnimate(kClipDeath, static_cast<unsigned char>(0)))
                PlayMotionClip(*user, death, false);
        GameSoundMgr::s_inst.Play("die.ogg", user->vPosition, GameSoundMgr::kRangeBattle);
    }

    if (bomb)
    {
        if (!mine)
        {
            ObserverCamera::UserDeadBlackOut(*this, user->uUserSeq, true);
        }
        else if (member && member->m_bShowDeath)
        {
            // Zoom is left before the kill camera takes over the view.
            if (Cloud::InputData::GetIsZoom())
                CallZoom(false);
            bomb->ShowKillCam(*this, user->uUserSeq);
        }
    }
    // A frozen player already had this window opened by OnMotionIceLock, and bomb mode has the
    // kill camera instead, so neither opens it here.
    if (mine && mode != kModeBomb && !wasFrozen)
        OpenRespawnEquipUI();
    if (UtilModeCommon::IsBattleRoyal())
        ShowUserCorpseMark(user);
}

// Locks the user in ice for 8 seconds. The ice-bang mode object is used directly, so this must be
// called only while that mode exists.
void GameScene::OnMotionIceLock(UserInfor* user)
{
    if (!user)
        return;
    const float motionTime = user->fMotionTime;
    const unsigned int kept = ClearUserState(user, kSkill);
    // With a kept skill the state becomes 256 | 8192 = 8448, otherwise 8192.
    user->uState = kept | kFrozen;
    if (kept)
    {
        user->fMotionTime = motionTime;
        user->fSkillTime = motionTime;
    }
    EndPush(*user);
    StopClips(*user);
    // UpdateIceModePoint later sorts frozen users by this time, so whoever was frozen first is
    // shattered first.
    user->fRespawnTime = Cloud::GameData::GetGameTime() + kFreezeSeconds;
    SetShown(user->pIceModel, true);
    const bool mine = UtilChar::IsMy(*user);
    if (HasNamePanel(*user))
    {
        if (mine)
        {
            SetShown(ModelChild(*user, kTagModelNamePanel), true);
            SetShown(GetHPLayerChildByTag(kTagHPFreeze), true);
        }
        PlayFreezeBoard(*user);
    }
    Mode::IceBang* freeze = Mode::Mgr::GetIceBang();
    UserInfor* me = UserInfoManager::MyClient;
    // The mode is told after the state and the respawn time are set, so that it finds the user
    // already frozen.
    freeze->UserIcing(this, *user, UtilTeam::IsSameTeam(me, user), true);
    if (me)
        freeze->WarningEffectProcess(*me);
    if (mine)
    {
        ResetHPUI(0, user);
        OpenRespawnEquipUI();
    }
}

// Returns false, with no labels or deaths, when the mode object refuses the point. team is the
// side the event concerns, and user is the player credited with it, who may be null.
bool GameScene::UpdateIceModePoint(IceModeConfig::ePointType kind, unsigned int team, UserInfor* user)
{
    // Both scores are read before UpdatePoint so that the labels can show the rise rather than the
    // total.
    const int sarnBefore = Cloud::GameData::GetSarnPoint();
    const int tormoBefore = Cloud::GameData::GetTormoPoint();
    if (!Mode::Mgr::GetIceBang()->UpdatePoint(this, kind, static_cast<unsigned char>(team)))
        return false;
    if (kind == IceModeConfig::POINT_ALL_FROZEN)
    {
        // Ordered by respawn time; a user whose time equals one already taken is left out.
        std::map<float, unsigned int> frozen;
        // The users are collected first and killed afterwards, because OnMotionDead changes the
        // state and respawn time that the selection depends on.
        if (UserInfoManager* users = Manager::User())
            users->ForEach(
                [&](UserInfor& member)
                {
                    if (member.btTeam == team && UtilChar::IsInState(member, kFrozen) &&
                        !UtilChar::IsInState(member, kDead))
                        frozen.emplace(member.fRespawnTime, member.uUserSeq);
                });
        for (const auto& entry : frozen)
            OnMotionDead(FindUser(entry.second));
    }
    const UserInfor* me = UserInfoManager::MyClient;
    const bool forMe = user && user == me;
    const int sarnRise = Cloud::GameData::GetSarnPoint() - sarnBefore;
    const int tormoRise = Cloud::GameData::GetTormoPoint() - tormoBefore;
    const bool allFrozen = kind == IceModeConfig::POINT_ALL_FROZEN;
    // The label goes to the credited player, or on a full freeze to each player of the scoring
    // team. A score going from 3 to 5 shows 2; an unchanged score shows nothing.
    if (sarnRise > 0 && (forMe || (allFrozen && me && me->btTeam == 0)))
        PlayScoreActionLabel(static_cast<short>(sarnRise), 0);
    if (tormoRise > 0 && (forMe || (allFrozen && me && me->btTeam == 1)))
        PlayScoreActionLabel(static_cast<short>(tormoRise), 1);
    UpdateScoreUI();
    return true;
}

// One button does two jobs: it opens the selection window when that is closed, and confirms the
// choice when it is open. Only the end of a touch counts, so one press acts once.
void GameScene::menuCharChangeCallback(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended || Cloud::GameData::GetIsTutorial())
        return;
    auto* select = dynamic_cast<InGameSelectUI*>(getChildByTag(kTagSelectUI));
    if (!select || !select->isVisible())
    {
        if (Cloud::InputData::GetIsZoom())
            CallZoom(false);
        Cloud::InputData::SetIsReloadZoom(false);
        // A window that exists but is hidden is reopened; a new one is created only if there is
        // none.
        if (select)
            select->openUISelf(this, 0, InGameSelectUI::kRegistZOrder);
        else
            InGameSelectUI::openUI(this, 0, InGameSelectUI::kRegistZOrder, nullptr);
        return;
    }

    const unsigned char hero = Cloud::GUIData::GetSelectedCharacterIndex();
    const MyClientData* account = Common::GetMyClientData();
    // The range test protects the index hero - 1 below: hero 1 reads record 0 and hero 28 record
    // 27. Without account data the choice counts as changed.
    bool unchanged = account && hero >= 1 && hero <= 28 && hero == account->btCurrentChar;
    if (unchanged)
    {
        const GameRecord& stored = account->stRecord[hero - 1];
        unchanged = Cloud::CharData::GetNextGunIndex(0) == stored.btWeapon1 &&
                    Cloud::CharData::GetNextGunIndex(1) == stored.btWeapon2 &&
                    Cloud::CharData::GetNextGrenadeIndex() == stored.btThrow;
        // The loop stops at the first costume part that differs.
        for (unsigned char part = 0; part < 3 && unchanged; ++part)
            unchanged = Cloud::CharData::GetNextCostumeIndex(part) == stored.btCostume[part];
    }
    if (unchanged)
    {
        select->closeUISelf(this);
        return;
    }
    UserInfor* me = UserInfoManager::MyClient;
    if (!me)
        return;
    // The old life is cleared before the new hero is asked for. In single training the change is
    // made locally; otherwise a respawn request is sent.
    ClearUser(me);
    AttachCamera(me, true, false);
    if (Mode::SingleTraining::IsIn(this))
        Mode::Mgr::GetSingleTraining()->CharacterChange(*this, hero);
    else
        SystemPacketSend::Respawn();
}

// Starts a pump for the local player; a target of 0 means none and is refused. Kind and target are
// stored because EndCorpsePump sends them back at the end.
void GameScene::BeginCorpsePump(UserInfor* user, unsigned char kind, unsigned int targetSeq)
{
    if (!user || user != UserInfoManager::MyClient || targetSeq == 0)
        return;
    user->uCorpsePumpTarget = targetSeq;
    user->btCorpsePumpKind = kind;
    // Must be set before the run motion restarts below, so that the restart already sees the pump.
    user->bPumping = true;
    // The looping sound's index is kept, since StopPumpSound needs it to end the loop.
    Cloud::GameData::SetPumpMotionSoundIndex(
        static_cast<int>(GameSoundMgr::s_inst.Play2D("tower_contact.ogg", 1.0f, true, 1.0f, 0.0f)));
    SystemPacketSend::CorpsePumpBegin();
    SetShown(ModelChild(*user, kTagModelPumpMark), true);
    Cloud::GameData::SetPumpMotionStartTime(Cloud::GameData::GetGameTime());
    // The comparison is exact: running combined with any other state bit is not restarted.
    if (user->uState == kMove)
        OnMotion(user, static_cast<int>(kMove), true);
    if (kind == kPumpKindCasting)
        PlayCastingBar(user, user->btChar == kHeroMedic ? kCastingPumpSecondsMedic : kCastingPumpSeconds);
}

// Ends the timed kinds 1 and 3; the casting kind is left alone. Started at 20.0, the pump ends at
// the first check after 23.0, since exactly 3 seconds is not yet enough.
void GameScene::EndCheckCorpsePump(UserInfor* user)
{
    if (!user || user != UserInfoManager::MyClient || !user->bPumping)
        return;
    if (user->btCorpsePumpKind != kPumpKindTimed && user->btCorpsePumpKind != kPumpKindTimedOther)
        return;
    if (Cloud::GameData::GetGameTime() - Cloud::GameData::GetPumpMotionStartTime() > kTimedPumpSeconds)
        EndCorpsePump(user);
}

namespace
{
void StopPumpSound()
{
    const int sound = Cloud::GameData::GetPumpMotionSoundIndex();
    if (sound != -1)
        GameSoundMgr::s_inst.StopEffect(static_cast<std::uint32_t>(sound));
    // Back to -1, so that a second call does not stop another sound that has since been given the
    // same index.
    Cloud::GameData::SetPumpMotionSoundIndex(-1);
}
} // namespace

void GameScene::EndCorpsePump(UserInfor* user)
{
    if (!user || user != UserInfoManager::MyClient || !user->bPumping)
        return;
    // The pump ends before the motion restarts, so that running goes back to the plain run clip; the
    // looped pump sound ends with it.
    user->bPumping = false;
    StopPumpSound();
    if (user->uState == kMove)
        OnMotion(user, static_cast<int>(kMove), true);
    else if (user->uState == 0)
        OnMotion(user, 0);
    SetShown(ModelChild(*user, kTagModelPumpMark), false);
    Cloud::GameData::SetPumpMotionStartTime(Cloud::GameData::GetGameTime());
    // Kind and target must still hold the values stored at the beginning, so they may not be
    // cleared before this call.
    SystemPacketSend::CorpsePumpEnd(user->btCorpsePumpKind, user->uCorpsePumpTarget);
}

// Gives the pump up: unlike EndCorpsePump it resets the casting bar, forgets kind and target, and
// sends a cancel message that names neither.
void GameScene::CancleCorpsePump(UserInfor* user)
{
    if (!user || user != UserInfoManager::MyClient || !user->bPumping)
        return;
    InitCastingBar();
    user->btCorpsePumpKind = 0;
    user->uCorpsePumpTarget = 0;
    user->bPumping = false;
    StopPumpSound();
    SystemPacketSend::CorpsePumpCancel();
    SetShown(ModelChild(*user, kTagModelPumpMark), false);
    if (user->uState == kMove)
        OnMotion(user, static_cast<int>(kMove), true);
    if (user->uState == 0)
        OnMotion(user, 0);
}

// Ends the user's motions and leaves uState at 0. The return value is 256 if the skill was kept,
// otherwise 0, and the caller has to put it back into uState. Hero 7 in state 257 with flags 256
// returns 256; with flags 0 his skill is ended as well.
unsigned int GameScene::ClearUserState(UserInfor* user, unsigned int flags)
{
    if (!user)
        return 0;
    for (int motion : {2, 8, 64, 128, 16384})
        OffMotion(user, motion);
    // Decided before the skill motion is switched off below, because the test needs the bit still
    // set.
    const bool keep =
        (flags & kSkill) && UtilChar::IsInState(*user, kSkill) && user->btChar == kHeroKeepsSkill;
    if (!keep && user->btChar == kHeroIron)
        Skill::Iron::SetActivation(*user, false);
    EndPush(*user);
    if (!keep)
        OffMotion(user, static_cast<int>(kSkill));
    for (int motion : {1, 512, 1024, 8192})
        OffMotion(user, motion);
    // Wipes the bits the loops do not name, such as dead and jump map, so that the idle motion
    // starts from an empty state.
    user->uState = 0;
    OnMotion(user, 0);
    user->bLethalHit = false;
    return keep ? kSkill : 0;
}

namespace
{
// The local player's consumable whose use was being cast is forgotten.
void ForgetPendingItem(const UserInfor& user)
{
    if (!UtilChar::IsMy(user))
        return;
    if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
        weapons->m_usEquipUseTypeItemSeq = 0;
}
} // namespace

// Full reset for a new life or hero: no skill survives, and buffs, zoom and timers are cleared.
void GameScene::ClearUser(UserInfor* user)
{
    if (!user)
        return;
    ForgetPendingItem(*user);
    ClearUserState(user, 0);
    user->uState = 0;
    user->fSkillHoldStart = 0.0f;
    user->setBuffId.clear();
    // Runs with zero elapsed time after the buffs are emptied, so that it works from the cleared
    // values.
    UpdateUserSystem::Update(*this, *user, 0.0f);
    if (UtilChar::IsMy(*user))
    {
        if (Cloud::InputData::GetIsZoom())
            CallZoom(false);
        Cloud::InputData::SetIsReloadZoom(false);
    }
    // Zeroed last, as the motion calls and the update above may still write them.
    user->fMotionTime = 0.0f;
    user->fSkillTime = 0.0f;
    user->fPrevSkillTime = 0.0f;
}

// Differs from ClearUserState in leaving uState itself alone: motion 2 and the jump-map bit 4096
// are not switched off, no idle motion is started, and the skill is ended for every hero.
void GameScene::ClearJumpMapUserState(UserInfor* user)
{
    if (!user)
        return;
    for (int motion : {8, 64, 128, 16384})
        OffMotion(user, motion);
    if (user->btChar == kHeroIron)
        Skill::Iron::SetActivation(*user, false);
    EndPush(*user);
    for (int motion : {256, 1, 512, 1024, 8192})
        OffMotion(user, motion);
}

// Follows the steps of ClearUser but goes through ClearJumpMapUserState, so the user remains in
// the jump-map state while skill, buffs, zoom and timers are reset.
void GameScene::ClearJumpMapUser(UserInfor* user)
{
    if (!user)
        return;
    ForgetPendingItem(*user);
    ClearJumpMapUserState(user);
    user->fSkillHoldStart = 0.0f;
    user->setBuffId.clear();
    UpdateUserSystem::Update(*this, *user, 0.0f);
    if (UtilChar::IsMy(*user))
    {
        if (Cloud::InputData::GetIsZoom())
            CallZoom(false);
        Cloud::InputData::SetIsReloadZoom(false);
    }
    user->fMotionTime = 0.0f;
    user->fSkillTime = 0.0f;
    user->fPrevSkillTime = 0.0f;
}
