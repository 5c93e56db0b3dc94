// The local player's skill button: whether the skill may be used, the use per hero, the cool time and
// its charges, the button's overlay and charge dots, and the consumable slot.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/NetData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "Guide/TutorialMgr.h"
#include "Hero/BebeIceObject.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/EntityObjectInfo.h"
#include "Hero/Skill.h"
#include "Hero/VivellyObject.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSend.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UI/Game/InGameCrosshairUI.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace
{
// Motion state bits. Each is its own power of two, so several can be joined into one mask for
// IsInState.
constexpr unsigned int kMove = 1;
constexpr unsigned int kJump = 2;
constexpr unsigned int kShot = 8;
constexpr unsigned int kDead = 16;
constexpr unsigned int kJumpReady = 32;
constexpr unsigned int kReload = 64;
constexpr unsigned int kThrow = 128;
constexpr unsigned int kSkill = 256;
constexpr unsigned int kEquip = 512;
constexpr unsigned int kCasting = 1024;
constexpr unsigned int kFrozen = 8192;
constexpr unsigned int kCharge = 16384;
// What stops a skill from starting, and what stops a consumable from being used.
constexpr unsigned int kSkillBlocking =
    kShot | kDead | kJumpReady | kReload | kThrow | kSkill | kEquip | kCasting | kFrozen;
// A skill may start in mid-jump, a consumable may not. Moving blocks neither, as kMove is in
// neither mask.
constexpr unsigned int kItemBlocking = kSkillBlocking | kJump;

constexpr unsigned char kHeroMedic = 2;
constexpr unsigned char kHeroShield = 6;
constexpr unsigned char kHeroHook = 9;
constexpr unsigned char kHeroElectric = 17;
constexpr unsigned char kHeroBlade = 18;
constexpr unsigned char kHeroSwiny = 19;
constexpr unsigned char kHeroStim = 22;
constexpr unsigned char kHeroTank = 23;
constexpr unsigned char kHeroCooker = 24;
constexpr unsigned char kHeroBebe = 27;
constexpr unsigned char kHeroWithoutSkill = 28;

// Index into uPlacedObjectId under which hero 23's placed object is found.
constexpr int kPlacedTank = 5;
constexpr auto kCrosshairNormal = InGameCrosshairUI::CROSSHAIR_COLOR_DEFAULT;
constexpr auto kCrosshairArmed = InGameCrosshairUI::CROSSHAIR_COLOR_BLUE;
// Hero 6 may end its running skill with the button after this long.
constexpr float kShieldCancelAfter = 0.5f;
// An armed skill of heroes 2, 9 and 17 lapses after this long.
constexpr float kArmedLimit = 5.0f;
// UpdateCoolTimeToCancelSkill adds this fixed step on each call instead of reading a clock, so it
// has to be called at this interval for the limits to hold.
constexpr float kCoolTick = 0.5f;
// Hero 27's target point lies this far in front of the model.
constexpr float kBebeTargetDistance = 25.0f;
// The carrot's throw: twice the hero's throw speed, lifted.
constexpr float kCarrotSpeedFactor = 2.0f;
// Added to the upward part of the velocity whatever the camera's pitch, so a level throw still
// rises at first.
constexpr float kCarrotLift = 16.6f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kSkillSoundRange = 3600.0f;
constexpr const char* kRightHand = "ch02_Bip001 R Hand";
constexpr unsigned char kCastingItem = 1;
constexpr unsigned char kHealKit = 14;

constexpr const char* kChargeDotFile = "button_skil26_a8.pvr.ccz";
constexpr float kChargeDotSize = 25.0f;
constexpr std::uint8_t kChargeDotOpacity = 125;
constexpr float kChargeDotStep = 30.0f;
// Distance of the dots from the button's centre, as a multiple of half its scaled width.
constexpr float kChargeDotRadius = 1.3f;

// Tells whether the scene is in single training mode; it has nothing to do with distance. OnSkill,
// SendSkillOff and the carrot throw use it to leave out their network packets.
bool InRange(const GameScene* scene)
{
    return Mode::SingleTraining::IsIn(scene);
}

// Gives null when the button or its overlay is absent or the child is not an image, so callers
// must test the result.
pf::ImageNode* Overlay(const GameScene& scene)
{
    pf::SceneNode* button = scene.getChildByTag(GameScene::kTagSkillButton);
    return button ? dynamic_cast<pf::ImageNode*>(button->getChildByTag(GameScene::kTagSkillOverlay))
                  : nullptr;
}

// The skill button's overlay, shown with that part of its square.
void SetOverlay(const GameScene& scene, const pf::Rect2& rect)
{
    if (pf::ImageNode* overlay = Overlay(scene))
    {
        overlay->setTextureRect(rect);
        overlay->setVisible(true);
    }
}

// The same in that colour.
void SetOverlay(const GameScene& scene, const pf::Rect2& rect, const pf::Rgb8& colour)
{
    SetOverlay(scene, rect);
    if (pf::ImageNode* overlay = Overlay(scene))
        overlay->setColor(colour);
}

pf::Rect2 FullOverlay()
{
    return pf::Rect2(0.0f, 0.0f, GameScene::kSkillOverlayFrame, GameScene::kSkillOverlayFrame);
}

// The part of the square from the bottom up to that height.
pf::Rect2 BottomOverlay(float height)
{
    // Texture rows count down from the top: in a frame of 100, a height of 30 starts at row 70.
    return pf::Rect2(0.0f, GameScene::kSkillOverlayFrame - height, GameScene::kSkillOverlayFrame, height);
}

void SetCaptainMarkShown(bool shown)
{
    if (pf::ImageNode* mark = Cloud::GUIData::GetCaptainXMarkIcon())
        mark->setVisible(shown);
}

pf::Float3 CameraForward(pf::ViewCamera& camera)
{
    return camera.getNodeToWorldTransform().forward();
}

// For these heroes the button just arms the skill in CallSkill; UpdateCoolTimeToCancelSkill then
// lets it lapse if it stays unused.
bool IsArmedHero(unsigned char hero)
{
    return hero == kHeroMedic || hero == kHeroHook || hero == kHeroElectric;
}

bool CarriesBuff(const UserInfor& user, EBuffType kind)
{
    return CBuffManager::m_pThis != nullptr && CBuffManager::m_pThis->CheckBuffFromUserBuffList(user, kind);
}

// An id of 0 stands for no object, so callers may pass an unset id and get null.
CEntityObject* FindEntity(std::uint32_t id)
{
    if (id == 0 || CEntityObjectMgr::m_pThis == nullptr)
        return nullptr;
    return CEntityObjectMgr::m_pThis->FindEntityObject(id);
}
} // namespace

// ---- Button ----

void GameScene::touchSkillEvent(pf::SceneNode*, TouchEventType type)
{
    // Pressing matters to hero 27 alone, whose skill is held; the other heroes act when the button
    // is released.
    if (type == TouchEventType::Began)
        CallSkillTouchStart();
    else if (type == TouchEventType::Ended)
        CallSkill();
}

// More than a query: for hero 6 it can end the running skill. Both touch handlers call it first
// and rely on a true result for a non-null player, model and camera, which they then use without
// testing.
bool GameScene::CheckCanUseSkill()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me != nullptr && !Mode::Bomb::CheckAvailableSkill(*me))
        return false;
    if (!Cloud::CharData::GetIsPossibleAttack())
        return false;
    if (me == nullptr || me->pCharModel == nullptr || Cloud::CameraData::GetCamera() == nullptr)
        return false;
    if (Cloud::GameData::GetIsTutorial() && TutorialMgr::m_pThis != nullptr &&
        !TutorialMgr::m_pThis->m_bEnableReload)
        return false;
    if (InRange(this) && Mode::Mgr::GetSingleTraining()->IsPlayingGame(this))
        return false;
    if (!Cloud::CharData::GetEnableSkill())
    {
        // The press that ends the skill does not start a new one: the check below still refuses it
        // unless the hero stores charges.
        if (me->btChar == kHeroShield && UtilChar::IsState(*me, kSkill) &&
            me->fMotionTime > kShieldCancelAfter)
            SendSkillOff(me);
        // The enable flag is off while a cool time runs, but a hero with several charges may still
        // spend one that is left.
        if (!Skill::IsSkillManyTimes(me->btChar) || Skill::GetCurSkillCount() == 0)
            return false;
    }
    if (CarriesBuff(*me, BUFF_TYPE_ELECTRIC_DEBUFF))
        return false;
    if (me->btChar == kHeroWithoutSkill)
        return false;
    // The wider kSkillBlocking mask is left to OnSkill. Testing kSkill here would refuse hero 27's
    // release and hero 23's shots, which both happen while that state is on.
    return !UtilChar::IsInState(*me, kShot | kCharge);
}

void GameScene::CallSkillTouchStart()
{
    if (!CheckCanUseSkill())
        return;
    UserInfor* me = UserInfoManager::MyClient;
    if (me->btChar != kHeroBebe)
        return;
    SystemPacketSend::SendStartTargetSkill();
    SystemPacketSend::SkillOn(*me);
    const pf::Matrix4 world = me->pCharModel->getNodeToWorldTransform();
    const pf::Float3 facing = world.back();
    // The two fields hold different things: vSkillTarget takes a direction, as in OnSkill, and
    // vSkillAimDir a world position. A model at (10, 0, 5) facing (0, 0, 1) gets the point (10, 0,
    // 30).
    me->vSkillTarget = facing;
    me->vSkillAimDir = me->pCharModel->getPosition3D() + facing * kBebeTargetDistance;
    PlayBebeSkillEffect();
    OnMotion(me, kSkill);
}

void GameScene::CallSkill()
{
    if (!CheckCanUseSkill())
        return;
    UserInfor* me = UserInfoManager::MyClient;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    const unsigned char hero = me->btChar;
    // Hero 27 already sent this when the button was pressed.
    if (hero != kHeroBebe)
        SystemPacketSend::SendStartTargetSkill();

    if (IsArmedHero(hero))
    {
        // A second press while armed changes nothing, so it cannot restart the five-second limit.
        // Arming starts no cool time; ResetCoolTime does that later and clears this flag.
        if (Cloud::CharData::GetStartSkill())
            return;
        SetOverlay(*this, FullOverlay(), pf::Rgb8::BLUE);
        GameSoundMgr::s_inst.Play2D("skill_active.ogg");
        Cloud::CharData::SetStartSkill(true);
        Cloud::CharData::SetSkillElapsedTime(0.0f);
        if (InGameCrosshairUI* crosshair = Crosshair())
            crosshair->SetCrosshairColor(kCrosshairArmed);
        return;
    }
    if (hero == kHeroSwiny)
    {
        if (UtilChar::IsState(*me, kReload))
            return;
        // The first press throws the carrot and sets the start flag; the next one runs the skill
        // itself. If OnSkill refuses, the flag stays set and the press can be repeated; if it
        // succeeds, ResetCoolTime clears the flag.
        if (Cloud::CharData::GetStartSkill())
        {
            OnSkill();
            return;
        }
        // With a throw speed of 30 and a level view along (0, 0, 1) the velocity is (0, 16.6, 60).
        const pf::Float3 velocity =
            CameraForward(*camera) * (CharStatusCalculator::GetThrowSpeed(kHeroSwiny) * kCarrotSpeedFactor) +
            pf::Float3(0.0f, kCarrotLift, 0.0f);
        // The model's own position is the fallback when the hand bone or its node is not
        // available.
        pf::Float3 start = me->pCharModel->getPosition3D();
        if (me->pCharModel->hasBone(kRightHand))
            if (pf::SceneNode* hand = me->pCharModel->getAttachNode(kRightHand))
                start = hand->getNodeToWorldTransform().translation();
        const pf::Float3 back = me->pCharModel->getNodeToWorldTransform().back();
        STSwinyInfo carrot;
        carrot.fVelocity[0] = velocity.x;
        carrot.fVelocity[1] = velocity.y;
        carrot.fVelocity[2] = velocity.z;
        carrot.fStartPos[0] = start.x;
        carrot.fStartPos[1] = start.y;
        carrot.fStartPos[2] = start.z;
        // The angle is measured from the z axis toward x: a facing of (0, 0, 1) gives 0 degrees
        // and (1, 0, 0) gives 90.
        carrot.fHeading = std::atan2(back.x, back.z) * kRadToDeg;
        EntityObjectInfo info;
        info.SetSwinyInfo(carrot);
        SendCreateEntityObject(ENTITY_OBJECT_SWINY_CARROT, &info);
        SetOverlay(*this, FullOverlay(), pf::Rgb8::BLUE);
        Cloud::CharData::SetStartSkill(true);
        OnMotion(me, kThrow);
        me->bSkillThrow = true;
        if (!InRange(this))
            SystemPacketSend::ThrowSwiny();
        GameSoundMgr::s_inst.PlaySkill(*me, me->vPosition, kSkillSoundRange);
        if (pf::SceneNode* effect = me->pSkillEffectNode[UserInfor::kSkillEffectNode])
            EffectManager::PlayEffect(effect, pf::Float3());
        return;
    }
    if (hero == kHeroTank)
    {
        // Once the skill is active, further presses fire the placed object. If that object cannot
        // be found the press is dropped rather than starting the skill again.
        if (Cloud::CharData::GetStartSkill())
        {
            if (auto* tank = dynamic_cast<VivellyObject*>(FindEntity(me->uPlacedObjectId[kPlacedTank])))
            {
                tank->Shoot(pf::Float3(), pf::Float3());
                if (InGameCrosshairUI* crosshair = Crosshair())
                    crosshair->UpdateCrosshair(Cloud::InputData::GetIsZoom());
            }
            return;
        }
        SetOverlay(*this, FullOverlay(), pf::Rgb8::BLUE);
        GameSoundMgr::s_inst.Play2D("skill_active.ogg");
        OnMotion(me, kSkill);
        Cloud::CharData::SetStartSkill(true);
        // The count must begin at 0 here, since UpdateCoolTimeToCancelSkill adds to it until the
        // hero's holding time has passed.
        Cloud::CharData::SetSkillElapsedTime(0.0f);
        if (InGameCrosshairUI* crosshair = Crosshair())
            crosshair->SetCrosshairColor(kCrosshairArmed);
        return;
    }
    if (hero == kHeroCooker)
    {
        // The cooking spot stands only on flat ground.
        pf::Ray3 ray(camera->getPosition3D(), CameraForward(*camera));
        // Shifts the origin along the view line by the camera's distance. The line itself stays
        // the same, just the point from which the nearest hit is sought moves.
        ray.origin = ray.origin - ray.direction * Cloud::CameraData::GetCameraDistanceZ();
        float distance = FLT_MAX;
        pf::Float3 normal;
        SearchNearMapObject(ray, &distance, &normal, true);
        // The comparison is exact, so even a slight slope such as (0.01, 0.99, 0) refuses the
        // spot. Returning before OnSkill means a refused press costs no cool time.
        if (!(normal.x == 0.0f && normal.y == 1.0f && normal.z == 0.0f))
            return;
    }
    if (hero == kHeroBebe)
    {
        // The state was set by CallSkillTouchStart. Without it the press had been refused or the
        // skill has already ended, and the release has nothing to finish.
        if (!UtilChar::IsState(*me, kSkill))
            return;
        SystemPacketSend::SkillOff(*me);
        OffMotion(me, kSkill);
        if (auto* ice = dynamic_cast<BebeIceObject*>(FindEntity(me->uIceObjectId)))
            ice->ChangeState(2);
        return;
    }

    OnSkill();
    if (Cloud::GameData::GetIsTutorial())
    {
        if (TutorialMgr::m_pThis != nullptr)
            TutorialMgr::m_pThis->m_bUsedSkill = true;
        // Outside training and offline play OnSkill resets with false, which leaves the cool time
        // idle. Passing true starts it locally for the tutorial.
        ResetCoolTime(true);
    }
}

// Starts the skill for the local player and returns true, or returns false when a blocking state,
// an unavailable skill or an absent camera or model prevents it. The direction and motion are set
// before SkillOn is handed the player.
bool GameScene::OnSkill()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || !Cloud::CharData::GetIsPossibleAttack())
        return false;
    // A dead player gets no further than this call, because kDead is part of the mask tested next.
    if (UtilChar::IsState(*me, kDead))
        CloseGameUserInfo();
    if (UtilChar::IsInState(*me, kSkillBlocking) || !Cloud::CharData::IsSkillAvailable())
        return false;
    pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
    if (camera == nullptr || me->pCharModel == nullptr)
        return false;
    const pf::Float3 forward = CameraForward(*camera);
    UtilCharSprite::ApplyRotation(me->pCharModel, forward);
    me->vSkillTarget = forward;
    OnMotion(me, kSkill);
    if (!InRange(this))
        SystemPacketSend::SkillOn(*me);
    CloseGameUserInfo();
    // Training and offline play start the cool time at once. Otherwise the charge flag is switched
    // off, and UpdateCoolTime does nothing until it is switched on again.
    ResetCoolTime(InRange(this) || Cloud::NetData::GetIsOffline());
    if (InGameCrosshairUI* crosshair = Crosshair())
        crosshair->UpdateCrosshair(Cloud::InputData::GetIsZoom());
    return true;
}

void GameScene::SendSkillOff(UserInfor* user)
{
    if (user == nullptr)
        return;
    OffMotion(user, kSkill);
    // Training sends no packet. There, offline, hero 23's placed object has to be removed here as
    // well, as ending the motion is a separate matter.
    if (!InRange(this))
        SystemPacketSend::SkillOff(*user);
    else if (Cloud::NetData::GetIsOffline() && user->btChar == kHeroTank)
        SystemOfflinePacket::EntityDestroy(*user, user->uPlacedObjectId[kPlacedTank]);
}

// ---- Cool time ----

void GameScene::ResetCoolTime(bool start)
{
    const float now = Cloud::GameData::GetGameTime();
    const UserInfor* me = UserInfoManager::MyClient;
    const unsigned char hero = me != nullptr ? me->btChar : 0;
    if (start)
    {
        if (Skill::IsSkillManyTimes(hero))
        {
            // A use below the full count keeps the next charge's cool time running.
            const unsigned char count = Skill::GetCurSkillCount();
            // The count must be read before DecreaseSkillCount. With a maximum of three, a use at
            // 3 starts the timer, while a use at 2 leaves the timer of the charge already cooling
            // alone.
            if (count == Skill::GetMaxSkillCount(hero) || count == 0)
                Cloud::CharData::SetSkillTime(now);
            Skill::DecreaseSkillCount();
            UpdateSkillCountUI();
        }
        else
            Cloud::CharData::SetSkillTime(now);
        Cloud::CharData::SetIsEnableChargeSkill(true);
        Cloud::CharData::SetBladeContinuousSkillCool(false);
    }
    else
        Cloud::CharData::SetIsEnableChargeSkill(false);

    // The times match when the timer was set just above, so the overlay is emptied for a fresh
    // cool time. If an earlier charge is still cooling, its filled part stays.
    if (Cloud::CharData::GetSkillTime() == now)
        SetOverlay(*this, pf::Rect2(0.0f, 0.0f, 0.0f, 0.0f));
    SetCaptainMarkShown(false);
    // Switched off even when charges remain: UpdateCoolTime runs only while this is off, and
    // CheckCanUseSkill looks at the remaining charges itself.
    Cloud::CharData::SetEnableSkill(false);
    Cloud::CharData::SetStartSkill(false);
    if (InGameCrosshairUI* crosshair = Crosshair())
        crosshair->SetCrosshairColor(kCrosshairNormal);
}

// Fills the overlay while the cool time runs and hands out the skill or a charge when it is over.
// Being frozen holds back this update but not the clock: the ratio comes from the start time, so
// the frozen time counts once updates resume.
void GameScene::UpdateCoolTime()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || Cloud::CharData::GetEnableSkill() || !Cloud::CharData::GetIsEnableChargeSkill() ||
        UtilChar::IsState(*me, kFrozen) || me->btChar == kHeroWithoutSkill)
        return;
    const float now = Cloud::GameData::GetGameTime();
    const float coolTime = Skill::GetMySkillCoolTime();
    // A table without a cool time leaves the skill ready at once.
    const float ratio = coolTime > 0.0f ? (now - Cloud::CharData::GetSkillTime()) / coolTime : FLT_MAX;
    if (ratio > 1.0f)
    {
        const unsigned char hero = me->btChar;
        // Hero 22 needs more health than the skill's damage value and must not carry the buff
        // already. The timer is left as it is, so the ratio stays above 1 and later calls test
        // again until both conditions are met.
        if (hero == kHeroStim && (me->sHP <= CharStatusCalculator::GetSkillDamage(kHeroStim) ||
                                  CarriesBuff(*me, BUFF_TYPE_STIM_PACK)))
        {
            MakeSkillUnavailable();
            return;
        }
        if (Skill::IsSkillManyTimes(hero))
        {
            Skill::IncreaseSkillCount(hero);
            UpdateSkillCountUI();
            // Charges come back one at a time: with a maximum of three, going from 1 to 2 restarts
            // the timer from now, and reaching 3 enables the skill, which stops these updates.
            if (Skill::GetCurSkillCount() < Skill::GetMaxSkillCount(hero))
            {
                Cloud::CharData::SetEnableSkill(false);
                Cloud::CharData::SetSkillTime(now);
            }
            else
                MakeSkillAvailable();
        }
        else
            MakeSkillAvailable();
        if (hero == kHeroBlade)
            Cloud::CharData::SetBladeContinuousSkillCool(false);
        return;
    }
    // A cool time that starts later than now (a clock set back) shows nothing filled.
    if (!Cloud::CharData::GetEnableSkill())
        SetOverlay(*this, BottomOverlay(kSkillOverlayFrame * std::max(ratio, 0.0f)), pf::Rgb8::RED);
}

// Counts down an armed skill, or hero 23's active one, and ends it when its limit has passed. It
// acts while the start flag is set, which CallSkill sets and ResetCoolTime clears.
void GameScene::UpdateCoolTimeToCancelSkill()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr || !Cloud::CharData::GetStartSkill())
        return;
    const unsigned char hero = me->btChar;
    if (!IsArmedHero(hero) && hero != kHeroTank)
        return;
    const float elapsed = Cloud::CharData::GetSkillElapsedTime() + kCoolTick;
    Cloud::CharData::SetSkillElapsedTime(elapsed);
    const float limit = hero == kHeroTank ? CharStatusCalculator::GetSkillHoldingTime(*me) : kArmedLimit;
    // The limit itself still counts as inside: with 5 seconds and steps of 0.5, the tenth call
    // reaches 5.0 and the eleventh ends the skill.
    if (elapsed > limit)
    {
        // A lapse costs the same as a use: the cool time starts, a stored charge is spent where
        // the hero has them, and clearing the start flag ends this countdown.
        ResetCoolTime(true);
        if (InGameCrosshairUI* crosshair = Crosshair())
            crosshair->UpdateCrosshair(Cloud::InputData::GetIsZoom());
        SystemPacketSend::SendEndTargetSkill();
        if (Cloud::NetData::GetIsOffline() && hero == kHeroTank)
        {
            const std::uint32_t tank = me->uPlacedObjectId[kPlacedTank];
            OffMotion(me, kSkill);
            // The object may be gone before its time is up, so it is looked up before its removal
            // is requested.
            if (FindEntity(tank) != nullptr)
                SystemOfflinePacket::EntityDestroy(*me, tank);
        }
        return;
    }
    // The blue part shrinks toward the bottom: after 2 of 5 seconds, 3/5 of the frame is left. The
    // limit cannot be 0 here, as elapsed is at least one step and not above it.
    SetOverlay(*this, BottomOverlay((limit - elapsed) * kSkillOverlayFrame / limit), pf::Rgb8::BLUE);
}

void GameScene::MakeSkillAvailable()
{
    SetOverlay(*this, FullOverlay(), pf::Rgb8::GREEN);
    if (!Cloud::GameData::GetIsTutorial())
        GameSoundMgr::s_inst.Play2D("cooltime.ogg");
    // This also halts UpdateCoolTime, so the sound plays once per finished cool time and not on
    // each update.
    Cloud::CharData::SetEnableSkill(true);
}

// Shows the button as fully blocked without touching the timer or the charge flag, so
// UpdateCoolTime keeps checking and can enable the skill later.
void GameScene::MakeSkillUnavailable()
{
    SetOverlay(*this, FullOverlay(), pf::Rgb8::RED);
    Cloud::CharData::SetEnableSkill(false);
}

// ---- Charge dots ----

void GameScene::CreateSkillCountUI()
{
    if (const UserInfor* me = UserInfoManager::MyClient)
        CreateSkillCountUI(me->btChar);
}

void GameScene::CreateSkillCountUI(unsigned char hero)
{
    pf::SceneNode* button = getChildByTag(kTagSkillButton);
    pf::SceneNode* holder = button ? button->getChildByTag(kTagSkillCountHolder) : nullptr;
    if (holder == nullptr)
        return;
    // Clearing comes before the charge test, so repeated calls do not pile up dots and a hero
    // without charges loses those of the previous one.
    holder->removeAllChildren();
    if (!Skill::IsSkillManyTimes(hero))
        return;
    const int count = Skill::GetMaxSkillCount(hero);
    // A button 100 wide at scale 1 gives 100 * 0.5 * 1.3 = 65, just outside its edge.
    const float radius = button->getContentSize().width * button->getScaleX() * 0.5f * kChargeDotRadius;
    for (int k = 0; k < count; ++k)
    {
        // The division drops the remainder, which centres an odd count: 3 dots lie at -30, 0 and
        // 30 degrees. For 2 dots the base is -30 and 0, and the half step added below makes -15
        // and 15.
        const float base =
            -kChargeDotStep * static_cast<float>(count / 2) + kChargeDotStep * static_cast<float>(k);
        // An even count leaves the middle free.
        const float angle = count % 2 == 1 ? base : base + kChargeDotStep / 2.0f;
        pf::ImageNode* dot = pf::ImageNode::create(kChargeDotFile);
        if (dot == nullptr)
            continue;
        dot->setContentSize(pf::Extent2(kChargeDotSize, kChargeDotSize));
        dot->setRotation(angle);
        dot->setOpacity(kChargeDotOpacity);
        // Sine goes to x and cosine to y, so angle 0 is straight above the button and positive
        // angles lean to the right.
        const float rad = angle * 0.017453292f;
        dot->setPosition(UtilGUI::CalcRelativeMovePos(
            dot, holder, pf::Float2(0.5f, 0.5f), pf::Float2(std::sin(rad) * radius, std::cos(rad) * radius),
            pf::Float2(0.5f, 0.5f), true));
        // The tag is the charge's number, starting at 0; UpdateSkillCountUI relies on it for the
        // colour.
        holder->addChild(dot, 0, k);
    }
    UpdateSkillCountUI();
}

void GameScene::UpdateSkillCountUI()
{
    pf::SceneNode* button = getChildByTag(kTagSkillButton);
    pf::SceneNode* holder = button ? button->getChildByTag(kTagSkillCountHolder) : nullptr;
    if (holder == nullptr)
        return;
    const int charges = Skill::GetCurSkillCount();
    // With 2 charges the dots tagged 0 and 1 are green and the one tagged 2 is white.
    for (pf::SceneNode* dot : holder->getChildren())
        dot->setColor(dot->getTag() < charges ? pf::Rgb8::GREEN : pf::Rgb8::WHITE);
}

// ---- Consumable slot ----

void GameScene::touchUseTypeItemSlotEvent(pf::SceneNode* sender, TouchEventType type)
{
    if (type != TouchEventType::Ended || sender == nullptr)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    // Full health refuses the slot whatever item it holds, and so does any blocking state or
    // pumping.
    if (me == nullptr || me->pCharModel == nullptr || UtilChar::IsInState(*me, kItemBlocking) ||
        me->bPumping || me->sHP >= me->iMaxHP)
        return;
    // The slot's user data is not a pointer to anything: it carries the item's sequence number
    // itself and must not be dereferenced.
    const auto seq = static_cast<unsigned short>(reinterpret_cast<std::uintptr_t>(sender->getUserData()));
    const ITEM::ItemInfo* item = ItemUtil::FindItemBySeq(*me, seq);
    if (item == nullptr)
        return;
    const Table_Item_Etc* row = ReferenceManager::Item.ItemEtcs().GetData(item->iIndex);
    if (row == nullptr)
        return;
    float casting = row->m_fUseTime;
    // An item without a use time is used at once, with no casting state, bar or packet from here.
    if (casting <= 0.0f)
    {
        ItemUseInGame(seq);
        return;
    }
    UIWeapon* weapon = Cloud::GUIData::GetWeaponUI();
    if (weapon == nullptr)
        return;
    // The sequence number is kept in the weapon UI while the casting runs; a value of 0 ends the
    // attempt before any casting starts.
    weapon->m_usEquipUseTypeItemSeq = seq;
    if (weapon->m_usEquipUseTypeItemSeq == 0)
        return;
    // Hero 2 uses this kind in half the time, 4 becoming 2. This has to come before the motion,
    // the casting bar and the packet, which must all receive the same duration.
    if (me->btChar == kHeroMedic && row->m_byEtcType == kHealKit)
        casting *= 0.5f;
    // Moving does not block the use, so it is ended here before the casting begins.
    OffMotion(me, kMove);
    OnMotion(me, kCasting, false, casting);
    const pf::Rect2 iconRect(
        static_cast<float>(row->m_anIconRect[0]), static_cast<float>(row->m_anIconRect[1]),
        static_cast<float>(row->m_anIconRect[2]), static_cast<float>(row->m_anIconRect[3]));
    PlayCastingBar(me, casting, row->m_szIconTexture, iconRect, kCastingItem);
    SystemPacketSend::ItemUseBegin(casting);
}
