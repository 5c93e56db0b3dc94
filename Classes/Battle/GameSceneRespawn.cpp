// Death and respawn: a user's return to life, the respawn message, the round reset of a user, and the
// battle-royale burning areas, spawn points, corpse mark and rewarded-ad bonus.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/ItemUtil.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/CEffectMgr.h"
#include "Hero/Skill.h"
#include "Map/LayoutConstants.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/CaptureSarnMode.h"
#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemPacketSend.h"
#include "System/CharStatusCalculator.h"
#include "System/InputManager.h"
#include "System/ObserverCamera.h"
#include "System/UserMoveSystem.h"
#include "UI/Game/CountdownDead.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/InGameSelectUI.h"
#include "UI/Game/UIBombMode.h"
#include "UI/Game/UIWeapon.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{

constexpr unsigned char kModeFreeForAll = 5;
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kStageTypeNoRecords = 1;
constexpr unsigned char kGameStatePlaying = 1;
constexpr unsigned char kHeroLast = 28;
// The previous hero's counts follow only for heroes up to this number.
constexpr unsigned char kPreviousHeroWithCounts = 27;
constexpr unsigned int kMove = 1;
constexpr unsigned int kDead = 16;
constexpr unsigned int kFrozen = 8192;
constexpr unsigned int kLeap = 131072;
constexpr unsigned char kDamageFall = 7;
constexpr unsigned char kDamageZoneBurn = 101;
constexpr unsigned char kHealBillboard = 12;
constexpr int kZoomSpeedCount = 128;
constexpr float kProtectSeconds = 5.0f;
constexpr float kFreezeProtectSeconds = 1.0f;
constexpr int kHeroIconColumns = 6;
constexpr float kHeroIconSize = 25.0f;
constexpr int kTagHeroIcon = 4;
constexpr int kTagModelHidden13 = 13;
// The burning areas.
constexpr unsigned char kBurnStateA = 5;
constexpr unsigned char kBurnStateB = 6;
constexpr float kGrowSeconds = 25.0f;
constexpr float kFlameFrameSeconds = 0.07f;
constexpr float kFireOverhang = 0.2f;
constexpr float kRimHearing = 150.0f;
constexpr float kSoundRestartSeconds = 1.0f;
constexpr float kAreaDamageSeconds = 1.0f;
constexpr const char* kFireSound = "battle_fire.ogg";
constexpr const char* kFireGround = "basic14_a8.pvr.ccz";
constexpr const char* kFireFlame = "basic13_a8.pvr.ccz";
// The character's collision box around the point under its feet.
constexpr float kBoxHalfWidth = 3.0f;
constexpr float kBoxHeight = 7.5f;

bool Has(const UserInfor& user, unsigned int bits)
{
    return (user.uState & bits) != 0;
}

void ShowChild(pf::SceneNode* parent, int tag, bool shown)
{
    if (parent == nullptr)
        return;
    if (pf::SceneNode* child = parent->getChildByTag(tag))
        child->setVisible(shown);
}

// vPosition is the point under the feet, so the box grows upwards only: at (10, 0, 20) it runs
// from (7, 0, 17) to (13, 7.5, 23).
pf::Box3 ModelBox(const UserInfor& user)
{
    const pf::Float3& p = user.vPosition;
    return pf::Box3({p.x - kBoxHalfWidth, p.y, p.z - kBoxHalfWidth},
                    {p.x + kBoxHalfWidth, p.y + kBoxHeight, p.z + kBoxHalfWidth});
}

bool Overlaps(const pf::Box3& a, const pf::Box3& b)
{
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

// The stored zoom speed of a gun index; numbers past the zoom table have none.
void ApplyZoomSpeed(unsigned char gun)
{
    if (gun == 0 || gun > kZoomSpeedCount)
        return;
    // Gun numbers start at 1 and the table at 0, so guns 1 to 128 use the keys CZS0 to CZS127. A
    // gun without a stored speed gets 0.49, which shows as 49 on the slider.
    char key[16];
    std::snprintf(key, sizeof key, "%s%d", "CZS", gun - 1);
    const float speed = pf::Prefs::Get().GetFloat(key, 0.49f);
    Cloud::CameraData::SetCameraZoomSpeed(gun - 1, speed);
    if (pf::ValueSlider* slider = Cloud::GUIData::GetZoomSlider())
        slider->setPercent(static_cast<int>(std::lround(speed * 100.0f)));
}

void ShowHeroIcon(UserInfor& user)
{
    if (user.pCharModel == nullptr || user.btChar == 0)
        return;
    pf::SceneNode* plate = user.pCharModel->getChildByTag(GameScene::kTagModelNamePanel);
    auto* icon = plate ? dynamic_cast<pf::ImageNode*>(plate->getChildByTag(kTagHeroIcon)) : nullptr;
    if (icon == nullptr)
        return;
    const pf::Rect2& first = LayoutConstants::Respawn::kHeroIconFirstCell;
    // Heroes are numbered from 1 and laid out six to a row. Hero 8 is cell 7, which gives column 1
    // and row 1, one cell right and one cell down from the first.
    const int cell = user.btChar - 1;
    const pf::Rect2 rect(first.origin.x + first.size.width * static_cast<float>(cell % kHeroIconColumns),
                         first.origin.y + first.size.height * static_cast<float>(cell / kHeroIconColumns),
                         first.size.width, first.size.height);
    icon->setTextureRect(rect);
    if (rect.size.width > 0.0f && rect.size.height > 0.0f)
        icon->setScale(kHeroIconSize / rect.size.width, kHeroIconSize / rect.size.height);
}

void CloseWindow(GameScene& scene, int tag)
{
    if (auto* window = dynamic_cast<CommonUI*>(scene.getChildByTag(tag)))
        if (window->isOpened())
            window->closeUISelf(&scene);
}

// The ring under a corpse and the icon above it; the scene shows and colours it at the fall.
pf::SceneNode* BuildCorpseMark()
{
    // The tags given here, 0 for the ring and 1 for the icon, are what ShowUserCorpseMark looks
    // them up by, so both places must change together. If a picture cannot be created, the mark is
    // still returned without it.
    pf::SceneNode* mark = pf::SceneNode::create();
    mark->setPosition3D(pf::Float3{0.0f, 0.0f, -5.0f});
    if (pf::ImageNode* circle =
            pf::ImageNode::create("ui_a8.pvr.ccz", LayoutConstants::Respawn::kCorpseCircle))
    {
        circle->setPosition3D(pf::Float3{0.0f, 0.1f, 0.0f});
        circle->setRotation3D(pf::Float3{-90.0f, 0.0f, 0.0f});
        circle->setScale(0.2f);
        mark->addChild(circle, 0, 0);
    }
    if (pf::Billboard* icon =
            pf::Billboard::create("effect1_a4.pvr.ccz", LayoutConstants::Respawn::kCorpseMarkFrames[0]))
    {
        icon->setPosition3D(pf::Float3{0.0f, 15.0f, 0.0f});
        icon->setScale(0.075f);
        mark->addChild(icon, 0, 1);
    }
    mark->setCameraMask(2, true);
    return mark;
}

} // namespace

// Brings a user back to life; kind decides how much is restored. Kinds 0, 1, 7 and 8 move the user
// to a spawn point with full health and barrier, the others leave it where it stands. Kinds 5 to 8
// also go through the ice mode, and kind 4 gets neither a new spawn time nor a blink. The steps
// build on each other: the maxima are set before health is filled, and the position before the
// camera and the billboards use it.
void GameScene::ReSpawn(UserInfor* user, unsigned char hero, unsigned char spawnIndex, unsigned char kind,
                        bool playEffect, bool, bool)
{
    if (user == nullptr)
        return;
    const float now = Cloud::GameData::GetGameTime();
    const bool mine = user == UserInfoManager::MyClient;
    const bool tutorial = Cloud::GameData::GetIsTutorial();
    const unsigned char mode = Cloud::MapData::GetMode();

    // 1. States.
    ClearUserState(user, 0);
    if (Mode::IceBang* freeze = Mode::Mgr::GetIceBang())
    {
        freeze->CalcAliveCount();
        if (UserInfoManager::MyClient != nullptr)
            freeze->WarningEffectProcess(*UserInfoManager::MyClient);
    }
    user->bIceLocked = false;

    // 2. A new hero.
    if (hero != 0 && hero <= kHeroLast)
    {
        // A hero of 0 keeps the current one, and the upper bound keeps hero - 1 between 0 and 27.
        // For the local player the weapons and costume are copied into the account's record of the
        // new hero, so that record matches what the user now carries.
        if (mine)
        {
            MyClientData* account = Common::GetMyClientData();
            account->btCurrentChar = hero;
            GameRecord& record = account->stRecord[hero - 1];
            record.btWeapon1 = user->btWeapon1;
            record.btWeapon2 = user->btWeapon2;
            record.btThrow = user->btThrow;
            for (int i = 0; i < 5; ++i)
                record.btCostume[i] = user->btCostume[i];
            setGrenadeCount();
            ApplyZoomSpeed(user->btWeapon1);
            Skill::ResetSkillData();
            CreateSkillCountUI(hero);
        }
        // The hero is written first, since the maxima are worked out from the user record. Steps 3
        // and 6 fill health from iMaxHP, so a stale value here would show up as wrong health after
        // the respawn.
        user->btChar = hero;
        user->iMaxHP = CharStatusCalculator::GetMaxHP(*user, 0);
        user->iMaxBarrier = CharStatusCalculator::GetMaxBarrier(*user);
        UpdateChar(user);
        ChangeWeapon(user);
        if (!UtilModeCommon::IsBattleRoyal())
            ShowHeroIcon(*user);
    }

    // 3. The kind's health, protection and blink.
    const bool placed = kind == 0 || kind == 1 || kind == 7 || kind == 8;
    if (kind >= 5 && kind <= 8)
    {
        if (user->btChar != 0)
            user->sHP = static_cast<short>(user->iMaxHP);
        ResetHPUI(0, user);
        if (Mode::IceBang* freeze = Mode::Mgr::GetIceBang())
            freeze->UserRespawn(this, *user, kind);
        if (kind <= 6)
        {
            // Protection is measured from the spawn time: this leaves one second of it.
            user->fSpawnTime = now - (kProtectSeconds - kFreezeProtectSeconds);
            // At time 100 the spawn time becomes 96, so the five seconds of protection end at 101,
            // just as the blink of one second does.
            PlayBlinkAction(user, kFreezeProtectSeconds, 4, true);
        }
        else
        {
            user->fSpawnTime = now;
            PlayBlinkAction(user, kProtectSeconds, 20, true);
            if (kind == 7)
                UpdateIceModePoint(static_cast<IceModeConfig::ePointType>(2), user->btTeam, nullptr);
        }
    }
    else if (kind <= 3)
    {
        user->fSpawnTime = now;
        if (!tutorial)
            PlayBlinkAction(user, kProtectSeconds, 20, true);
    }

    // 4. What a life leaves behind.
    user->fAirTime = 0.0f;
    HideUserCorpseMark(user);
    user->uState &= ~kLeap;
    user->vPushVelocity = pf::Float3();
    user->btReloadAmount = 0;
    user->bGrenadeExploded = false;
    user->bPumping = false;
    user->fFlashStart = 0.0f;
    user->fFlashLength = 0.0f;
    user->fFlashValue = 0.0f;
    ShowChild(user->pCharModel, kTagModelPumpMark, false);
    ShowChild(user->pCharModel, kTagModelHidden13, false);
    for (pf::ModelNode* grenade : user->pGrenadeModel)
        if (grenade != nullptr)
            grenade->setVisible(false);

    // 5. Bullets.
    if (kind != 2 && kind != 3)
    {
        // Kinds 2 and 3 skip this and go on with the bullets they had. For the rest the weapon
        // panel is given the same 0 and 255 as the record, so that the two agree.
        for (int slot = 0; slot < 2; ++slot)
        {
            user->btShotCount[slot] = 0;
            user->btSpareAmmo[slot] = 255;
        }
        if (mine)
            if (UIWeapon* weapons = Cloud::GUIData::GetWeaponUI())
            {
                weapons->UpdateBullet(0, user->pWeaponData[0], 0, 255, false);
                if (user->pWeaponData[1] != nullptr)
                    weapons->UpdateBullet(1, user->pWeaponData[1], 0, 255, false);
            }
    }

    // 6. Placing.
    pf::Float3 position = user->vPosition;
    pf::Float3 facing;
    if (placed)
    {
        // The barrier maximum is worked out again here because a call with hero 0 skips step 2,
        // whereas iMaxHP is taken as it stands and must have been set by then.
        user->iMaxBarrier = CharStatusCalculator::GetMaxBarrier(*user);
        user->sBarrier = static_cast<short>(user->iMaxBarrier);
        user->sHP = static_cast<short>(user->iMaxHP);
        // The bot's action bits, patrol flag, route and step: a walk of the last life must not
        // survive it, or the bot's tick takes it for a walk still under way.
        user->btAIAction = 0;
        user->btAIRoute[UtilAI::kRoutePatrol] = 0;
        user->btAIRoute[UtilAI::kRouteNumber] = 0;
        user->btAIRoute[UtilAI::kRouteStep] = 0;
        user->btArmorBits = 0;
        if (!tutorial && mode == kModeFreeForAll)
        {
            // Free for all takes the spawn point from the spawnIndex argument, the other modes
            // from the team and the btSpawnIndex kept in the record. The mask turns the index into
            // a route from 0 to 7, so 13 gives route 5.
            UtilMap::GetRandomRespawnPosAndRot(position, facing, spawnIndex);
            user->btAIRoute[UtilAI::kRouteNumber] = spawnIndex & 7;
        }
        else
        {
            UtilMap::GetRespawnPosAndRot(position, facing, user->btTeam, user->btSpawnIndex);
            if (!tutorial)
                user->btAIRoute[UtilAI::kRouteNumber] = static_cast<unsigned char>(std::rand() % 4);
        }
    }
    else
        user->btAIAction = 0;

    // 7. The model.
    if (user->pCharModel != nullptr)
    {
        user->pCharModel->setVisible(true);
        if (placed)
        {
            user->pCharModel->setPosition3D(position);
            user->vPosition = position;
            user->bPosCorrection = false;
            user->vPosCorrection = pf::Float3();
            // atan2(x, z) measures the turn from the z axis: facing (1, 0, 0) gives 90 degrees,
            // (0, 0, 1) gives 0. With x and z both 0 there is no direction, and the model keeps
            // its rotation.
            if (facing.x != 0.0f || facing.z != 0.0f)
                user->pCharModel->setRotation3D(
                    pf::Float3(0.0f, std::atan2(facing.x, facing.z) * 57.29578f, 0.0f));
            ResetHPUI(0, user);
        }
    }

    // 8. The skill.
    if (kind == 5 || kind == 6)
    {
        if (mine)
            MakeSkillAvailable();
    }
    else
    {
        user->fSkillHoldStart = 0.0f;
        if (mine)
            ResetCoolTime(true);
    }

    // 9. The local player's view and panels, or another user's spectator entry.
    if (mine)
    {
        user->fLastDamageTime = now;
        user->fLastHurtTime2 = now;
        if (!tutorial)
            GameSoundMgr::s_inst.Play2D("gogo.ogg", 1.0f);
        if (ObserverCamera::IsObserverCamOn())
            ObserverCamera::OnOffObserverHud(*this, false);
        AttachCamera(user, true, false);
        MyRotation(pf::Float2());
        if (pf::SceneNode* panel = getChildByTag(kTagKillerPanel))
        {
            panel->setVisible(false);
            for (pf::SceneNode* child : panel->getChildren())
                child->stopAllActions();
        }
        UI::CountdownDead::Remove(*this);
        ShowContinueBtn(false);
        CloseWindow(*this, kTagSelectUI);
        if (UtilModeCommon::IsBattleRoyal())
            CloseWindow(*this, BattleRoyalGameEndUI::kRegistTag);
        InputManager::SetCursorEnable(false);
        UpdateSettingUI();
    }
    else if (ObserverCamera::IsObserverCamOn())
        ObserverCamera::UserDeadBlackOut(*this, user->uUserSeq, false);

    // 10. Billboards.
    const pf::Float3 at = user->vPosition;
    // The position is read after step 7, so a placed user's effect plays at the new spot. Kinds 2
    // and 3 show it whatever playEffect says.
    if (kind == 2)
        PlayRespawnSprite(at, user->btTeam);
    else if (kind == 3)
    {
        PlayHurtSprite(at, kHealBillboard, 0, false);
        PlayRespawnSprite(at, user->btTeam);
    }
    else if (playEffect)
        PlayRespawnSprite(at, user->btTeam);
    // Kinds 0 and 1 end here; for the rest the local player goes through one move of length 0.
    if (kind <= 1)
        return;

    // 11. Settle the local player where it stands.
    if (mine)
        UserMoveSystem::Move(*this, *user, 0.0f);
}

// Reads the message field by field and calls ReSpawn only once everything has arrived. A message
// that ends early returns at that point: fields already read into the user stay, but no respawn
// follows. Every read must keep its place and size, because each one starts where the last one
// ended.
void GameScene::OnRecvRespawnPacket(unsigned char kind, int, const char* data, int length, unsigned char,
                                    int position)
{
    // GetDataFromPacket returns a true value on failure, so the lambda turns it round: true means
    // the value was read. position is captured by reference and shared by all the reads.
    const auto read = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    std::uint32_t seq = 0;
    std::uint8_t spawnIndex = 0;
    bool details = false;
    std::uint8_t hero = 0;
    if (!read(seq))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr || !read(spawnIndex))
        return;
    // Stored before ReSpawn runs, as outside free for all that function takes the spawn point from
    // this field and not from its argument.
    user->btSpawnIndex = spawnIndex;
    if (kind == 1)
        ClearUser(user);
    if (user->pCharModel == nullptr || !read(details) || !read(hero))
        return;
    // The hero indexes per-hero loadouts, skill nodes and the icon sheet.
    if (hero > kHeroLast)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "GameScene",
                                 "respawn of user %u with hero %u dropped", seq,
                                 static_cast<unsigned int>(hero));
        return;
    }
    if (details)
    {
        std::uint32_t exp = 0;
        if (!read(exp) || !read(user->btMedal))
            return;
        user->uExp = exp;
        user->btGrade = UtilGrade::GetGrade(exp);
        // One byte is read for each element, so the lengths of the two costume arrays are part of
        // the message format.
        for (unsigned char& equip : user->btCostume)
            if (!read(equip))
                return;
        for (unsigned char& variant : user->btCostumeVariant)
            if (!read(variant))
                return;
    }
    if (user->pIceModel != nullptr)
        user->pIceModel->setVisible(false);
    const bool mine = user == UserInfoManager::MyClient;
    MyClientData* account = Common::GetMyClientData();
    if (kind == 2)
    {
        if (Cloud::MapData::GetMode() == kModeBomb && m_pUIBombMode != nullptr)
            m_pUIBombMode->UpdatePlayerStateDead(seq, false);
        // This has to come before ReSpawn, which writes the new hero into btCurrentChar and would
        // make the comparison true for any hero from 1 to 28.
        if (mine && hero == account->btCurrentChar)
            if (InGameSelectUI* select =
                    InGameSelectUI::openUI(this, 0, InGameSelectUI::kRegistZOrder, nullptr))
                select->FocusCharacter();
    }

    bool weaponsChanged = false;
    if (user->btUserType == 1)
    {
        for (unsigned int* counter :
             {&user->uKill2, &user->uDeath2, &user->uAssist2, &user->uKill, &user->uDeath, &user->uAssist})
            if (!read(*counter))
                return;
        UtilChar::UpdateKDA(*user);
        const unsigned char recordHero = hero != 0 ? hero : user->btChar;
        const bool records = mine && Cloud::MapData::GetStageType() != kStageTypeNoRecords;
        if (records && recordHero >= 1 && recordHero <= kHeroLast)
        {
            GameRecord& record = account->stRecord[recordHero - 1];
            record.uStatistic[0] = user->uKill;
            record.uStatistic[1] = user->uDeath;
            record.uStatistic[2] = user->uAssist;
        }
        if (details)
        {
            std::uint8_t previous = 0;
            if (!read(previous))
                return;
            // The three counts are read even when they are not stored, for a previous hero of 0 or
            // for another user, because the guns come right after them. With 28 or more no counts
            // follow and the guns are next.
            if (previous <= kPreviousHeroWithCounts)
            {
                std::uint32_t counts[3] = {};
                for (std::uint32_t& count : counts)
                    if (!read(count))
                        return;
                if (records && previous >= 1)
                    for (int i = 0; i < 3; ++i)
                        account->stRecord[previous - 1].uStatistic[i] = counts[i];
            }
        }
        std::uint8_t gun1 = 0, gun2 = 0;
        if (!read(gun1) || !read(gun2))
            return;
        weaponsChanged = gun1 != user->btWeapon1 || gun2 != user->btWeapon2;
        user->btWeapon1 = gun1;
        user->btWeapon2 = gun2;
        if (!read(user->btThrow))
            return;
        for (unsigned short& count : user->usThrowCount)
            if (!read(count))
                return;
    }
    ReSpawn(user, hero, spawnIndex, kind, true, details, weaponsChanged);
}

// Readies one user for a new match on behalf of ResetGame: the state is cleared, health is set,
// then ReSpawn places the user. Of the two sets of counters only uKill2, uDeath2 and uAssist2 go
// back to 0 here.
void GameScene::ResetUserForRound(UserInfor& user)
{
    ClearUserRound(user);
    user.fLastDamageTime = 0.0f;
    user.fLastHurtTime2 = 0.0f;
    user.bPumping = false;
    user.uCorpsePumpTarget = 0;
    user.uKill2 = 0;
    user.uDeath2 = 0;
    user.uAssist2 = 0;
    user.iLastRewardPoint = 0;
    // The rest of the record's per-round state.
    user.fRespawnTime = 0.0f;
    user.fDeathTime = 0.0f;
    user.uKiller = 0;
    user.bPendingKill = false;
    user.fElectricHitTime = 0.0f;
    if (user.pIceModel != nullptr)
        user.pIceModel->setVisible(false);
    if (user.pEffectBillboard != nullptr)
        user.pEffectBillboard->setVisible(false);
    user.bWind = false;
    if (user.pWindBillboard != nullptr)
        user.pWindBillboard->setVisible(false);
    user.bVisibleToMe = true;
    user.fLastShotTime[0] = 0.0f;
    user.fLastShotTime[1] = 0.0f;
    user.vPushPeak = pf::Float3();
    Mode::CaptureSarn::ResetSarnICon(user);
    user.setBuffId.clear();
    // ReSpawn is called below with hero 0, which skips its own calculation of iMaxHP, and kind 1
    // then fills health from it. The value must therefore be set here, after the buffs are
    // cleared.
    const short maxHp = CharStatusCalculator::GetMaxHP(user, 0);
    user.iMaxHP = maxHp;
    user.sHP = maxHp;
    ResetHPUI(0, &user);
    ResetMapBuffIcon();
    if (user.pCharModel != nullptr)
        if (pf::BoneSocket* hand = user.pCharModel->getAttachNode("ch02_Bip001 Prop1"))
            hand->setVisible(true);
    ItemUtil::ClearUserItems(user);
    ChangeCharTeamColor(user);
    ReSpawn(&user, 0, user.btSpawnIndex, 1, false, false, false);
}

// Returns a random point of the given area. An area without an entry borrows the list of another
// one, and a default point comes back when there is nothing to choose from.
pf::Float3 GameScene::GetBattleRoyalRespawnPos(unsigned char area)
{
    const auto* lists = Cloud::MapData::GetBattleRoyalRespawnPositions();
    if (lists == nullptr)
        return pf::Float3();
    auto found = lists->find(area);
    if (found == lists->end())
    {
        if (lists->size() < 2)
            return pf::Float3();
        // The first list is left out of the draw: with 5 lists n is 0 to 3, and the step of n + 1
        // lands on the second to the fifth. The check above also keeps a single list from making
        // the divisor 0.
        const int n = std::rand() % static_cast<int>(lists->size() - 1);
        found = std::next(lists->begin(), n + 1);
    }
    const std::vector<pf::Float3>& points = found->second;
    if (points.empty())
        return pf::Float3();
    return points[static_cast<std::size_t>(std::rand()) % points.size()];
}

// Measures every area and gives each one but number 0 its ground picture and its fire. Running it
// again replaces the old nodes instead of adding to them.
void GameScene::InitBattleRoyalArea()
{
    auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    if (areas == nullptr)
        return;
    for (auto& [number, area] : *areas)
    {
        area.m_aabbArea.reset();
        for (MapObject* object : area.m_vecMapObject)
            if (object != nullptr && object->m_pSpr3d != nullptr)
                area.m_aabbArea.merge(object->m_pSpr3d->getWorldBox());
        if (number == 0)
            continue;
        const bool measured = !area.m_aabbArea.isEmpty();
        area.m_vCenter = measured ? area.m_aabbArea.center() : pf::Float3();
        area.m_vSize = measured ? area.m_aabbArea.extent() : pf::Float3();
        // An area without width would divide by zero.
        area.m_fSizeRatio = area.m_vSize.x > 0.0f ? 0.8f / area.m_vSize.x : 0.0f;

        pf::ModelNode* node = pf::ModelNode::create();
        node->setPosition3D(area.m_vCenter);
        node->setVisible(false);
        const pf::Rect2* ground = LayoutConstants::Respawn::kFireGroundFrames;
        if (area.m_pBillBoard != nullptr)
            area.m_pBillBoard->removeFromParent();
        // 1.414 is about the square root of 2, so the picture spans the diagonal of a square as
        // wide as the area. A width of 100 over a frame 50 wide gives a scale of 2.828.
        area.SetBillBoard(CEffectMgr::CreateBillBoard(kFireGround, ground, pf::Float2(0, 0),
                                                      area.m_vSize.x / ground[0].size.width * 1.414f, 4,
                                                      0.05f, false));
        if (area.m_pBillBoard != nullptr)
        {
            area.m_pBillBoard->setPosition3D(area.m_vCenter);
            if (layer != nullptr)
                layer->addChild(area.m_pBillBoard);
        }
        // ProcessBattleRoyalArea reads the growth back from this scale, so it has to start at 0.
        node->setScale(0.0f);
        const pf::Rect2* flames = LayoutConstants::Respawn::kFireFlameFrames;
        // The four flames are the sides of a square of width 1 around the node: each stands half a
        // unit from the centre, is scaled by its frame width and turned by a further 90 degrees.
        // The node's scale is therefore the width of the fire itself; at scale 40 the flames stand
        // 20 from the centre.
        const pf::Float3 edges[4] = {{0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0, -0.5f}, {-0.5f, 0, 0}};
        for (int k = 0; k < 4; ++k)
        {
            pf::SceneNode* flame = CreateAniSprite3D(kFireFlame, 4, flames, pf::Float2(0, 0), 1.0f, true);
            if (flame == nullptr)
                continue;
            flame->setVisible(true);
            flame->setScale(1.0f / flames[0].size.width);
            flame->setPosition3D(edges[k]);
            flame->setRotation3D(pf::Float3(0.0f, 90.0f * static_cast<float>(k), 0.0f));
            if (auto* picture = dynamic_cast<pf::ImageNode*>(flame->getChildByTag(0)))
            {
                picture->setOpacity(200);
                picture->setFlippedX(k % 2 == 1);
                // The flames turn at 0.07 s a frame: the picture's kept animation is replaced.
                if (auto* kept = static_cast<pf::Action*>(picture->getUserData()))
                {
                    picture->setUserData(nullptr);
                    kept->release();
                }
                pf::FrameAnimation* animation = pf::FrameAnimation::create(kFlameFrameSeconds);
                for (int i = 0; i < 4; ++i)
                    animation->addFrame(kFireFlame, flames[i]);
                pf::Action* action = pf::RepeatForever::create(pf::FramePlayer::create(animation));
                picture->setUserObject(action);
                picture->stopAllActions();
                picture->runAction(action);
            }
            node->addChild(flame, 0, k);
        }
        // One fire per area: the one the map loader built gives way.
        if (area.m_pMarker != nullptr)
            area.m_pMarker->removeFromParent();
        area.m_pMarker = node;
        if (layer != nullptr)
            layer->addChild(node);
    }
}

// Works for one user but drives the areas themselves: the fire's growth, its sound and its box are
// stored in the area and move on with each call. A user that is dead, frozen or without health
// ends the call before any of this.
void GameScene::ProcessBattleRoyalArea(UserInfor& user)
{
    if (Cloud::GameData::GetGameState() != kGameStatePlaying || user.sHP <= 0 || Has(user, kDead | kFrozen))
        return;
    auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    const float now = Cloud::GameData::GetGameTime();
    const pf::Box3 userBox = ModelBox(user);
    for (auto& [number, area] : *areas)
    {
        // The area-state message sets the state and, with state 5, the burn start; the map loader
        // built the fire at scale 0.
        if ((area.m_byState != kBurnStateA && area.m_byState != kBurnStateB) || area.m_pMarker == nullptr ||
            area.m_fStateTime == 0.0f)
            continue;
        // Growth over 25 s to the full size, the flames standing a little beyond it.
        const float full = area.m_vSize.x;
        // The scale of the last call tells whether the fire is still growing. At the end it is set
        // to full + 0.2, which is no longer below full, so this branch is not entered again and
        // the box keeps its last value.
        float c = area.m_pMarker->getScaleX();
        if (c < full)
        {
            // For a width of 100, ten seconds after the start g is 40 and the scale 40.2. The end
            // is reached once g is 99.8, a little before the 25 seconds are up.
            const float g = full * (now - area.m_fStateTime) / kGrowSeconds;
            if (full <= g + kFireOverhang)
            {
                area.m_pMarker->setScale(full + kFireOverhang);
                c = full;
            }
            else
            {
                area.m_pMarker->setScale(g + kFireOverhang);
                c = g;
            }
            // The box reaches one unit beyond the fire on each side: with c at 40, h is 21, and
            // the box is 42 wide and rises 40 above the centre.
            const float h = c / 2.0f + 1.0f;
            area.m_aabbDropArea =
                pf::Box3(area.m_vCenter + pf::Float3(-h, 0.0f, -h), area.m_vCenter + pf::Float3(h, c, h));
            if (!Has(user, kMove))
                CheckFirePosOnMove3D();
        }
        // At the moment the burning starts g is 0, and a fire without width neither sounds nor
        // burns. Written this way the test also catches a value that is not a number.
        if (!(c > 0.0f))
            continue;

        // The rim sound: full inside, fading out to 150 units beyond the rim.
        const float e = (area.m_vCenter - user.vPosition).length() - c / 2.0f;
        if (e < kRimHearing)
        {
            // The fire counts as round here. With c at 100 and the user 125 from the centre, e is
            // 75 and the gain 0.5.
            const float gain = e <= 0.0f ? 1.0f : 1.0f - e / kRimHearing;
            // The gain is only passed when the sound is started, so it is started again once a
            // second to follow the user's distance. The running sound is stopped first, which
            // keeps it to one per area.
            if (!area.m_bSoundPlaying || now >= area.m_fNextSoundTime)
            {
                if (area.m_bSoundPlaying)
                    GameSoundMgr::s_inst.StopEffect(area.m_uSoundId);
                area.m_uSoundId = GameSoundMgr::s_inst.Play2D(kFireSound, gain, false, 1.0f);
                area.m_bSoundPlaying = true;
                area.m_fNextSoundTime = now + kSoundRestartSeconds;
            }
        }
        else if (area.m_bSoundPlaying)
        {
            GameSoundMgr::s_inst.StopEffect(area.m_uSoundId);
            area.m_bSoundPlaying = false;
        }

        // One drop-area message a second over all areas.
        if (now >= Cloud::CharData::GetLastAreaDamageTime() && Overlaps(area.m_aabbDropArea, userBox))
        {
            // Despite its name the value holds the earliest time for the next message: one sent at
            // 30 blocks all areas until 31.
            Cloud::CharData::SetLastAreaDamageTime(now + kAreaDamageSeconds);
            SystemPacketSend::UserDamageFromDropAreaOnBattleRoyalMode(user, number, userBox.center());
        }
    }
}

// Tops up the spares until they and the marks already on models add up to one per user. With 20
// users, 3 marked and 5 spares, 12 are built; a second call then builds none. ShowUserCorpseMark
// takes from this store.
void GameScene::ReserveCorpseMarks()
{
    UserInfoManager* users = Manager::User();
    if (!UtilModeCommon::IsBattleRoyal() || users == nullptr)
        return;
    std::size_t count = 0, marked = 0;
    users->ForEach(
        [&](UserInfor& user)
        {
            ++count;
            marked +=
                user.pCharModel != nullptr && user.pCharModel->getChildByTag(kTagModelCorpseMark) != nullptr;
        });
    m_spareCorpseMarks.reserve(count);
    while (m_spareCorpseMarks.size() + marked < count)
        m_spareCorpseMarks.emplace_back(BuildCorpseMark());
}

void GameScene::KeepCorpseMark(UserInfor& user)
{
    pf::SceneNode* mark =
        user.pCharModel != nullptr ? user.pCharModel->getChildByTag(kTagModelCorpseMark) : nullptr;
    if (mark == nullptr)
        return;
    // The parent's reference goes with the removal, so this one keeps the mark alive until the
    // store has taken it over.
    pf::Ref<pf::SceneNode> kept(mark);
    mark->removeFromParentAndCleanup(true);
    mark->setVisible(false);
    m_spareCorpseMarks.push_back(std::move(kept));
}

void GameScene::ShowUserCorpseMark(UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr || user->btKillCause[0] == kDamageFall ||
        user->btKillCause[0] == kDamageZoneBurn)
        return;
    pf::SceneNode* mark = user->pCharModel->getChildByTag(kTagModelCorpseMark);
    if (mark == nullptr)
    {
        // spare has to outlive addChild: until the model holds the mark, this reference keeps it
        // alive. With no spare left a mark is built on the spot.
        pf::Ref<pf::SceneNode> spare;
        if (!m_spareCorpseMarks.empty())
        {
            spare = std::move(m_spareCorpseMarks.back());
            m_spareCorpseMarks.pop_back();
        }
        mark = spare ? spare.get() : BuildCorpseMark();
        user->pCharModel->addChild(mark, 0, kTagModelCorpseMark);
    }
    const bool mate = UtilTeam::IsSameTeam(UserInfoManager::MyClient, user);
    const pf::Rgb8 colour = mate ? pf::Rgb8(0, 234, 255) : pf::Rgb8(166, 238, 7);
    mark->setColor(colour);
    if (pf::SceneNode* circle = mark->getChildByTag(0))
        circle->setColor(colour);
    if (pf::SceneNode* icon = mark->getChildByTag(1))
    {
        // The animation is built once and shared by all the marks, whereas each icon gets its own
        // action. An action from an earlier fall is stopped first, or two would run on the same
        // icon.
        if (!m_corpseMarkAnimation)
        {
            m_corpseMarkAnimation = pf::FrameAnimation::create(0.5f);
            for (const pf::Rect2& frame : LayoutConstants::Respawn::kCorpseMarkFrames)
                m_corpseMarkAnimation->addFrame("effect1_a4.pvr.ccz", frame);
        }
        icon->stopAllActions();
        icon->runAction(pf::RepeatForever::create(pf::FramePlayer::create(m_corpseMarkAnimation.get())));
    }
    mark->setVisible(true);
}

void GameScene::ShowRewardAD_BattleRoyal(int reward)
{
    CloseLoadingPopup();
    GameSoundMgr::s_inst.Play2D("cash_charge.ogg", 1.0f);
    // The total stops at the end of its range instead of wrapping round to a negative sum.
    if (reward >= 1)
    {
        // A reference into the account, so the assignment below stores the new total. The sum is
        // formed in 64 bits: 2147483600 plus 100 passes the limit and is stored as 2147483647. A
        // reward below 1 leaves the total alone but still reaches the end window.
        int& earned = Common::GetMyClientData()->iGoldEarn;
        earned = static_cast<int>(std::min<std::int64_t>(std::int64_t{earned} + reward, INT32_MAX));
    }
    if (auto* end = dynamic_cast<BattleRoyalGameEndUI*>(getChildByTag(BattleRoyalGameEndUI::kRegistTag)))
        end->SetRewardADs(reward);
}
