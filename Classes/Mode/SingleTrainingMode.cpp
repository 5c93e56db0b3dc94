/*
 * Runs the offline shooting range and does locally the work of a server for skill objects, buffs
 * and damage. Start equips and places the player, chooses the round's record, lays out the first
 * wave and begins a countdown; StartRound then sets the playing state and the clock, and Update
 * watches the time and asks for new waves until End shows the result. Two things steer this: the
 * round pointer, set from Start on, and the game state, which turns to playing after the
 * countdown. End clears the pointer but leaves the state, which TryAgain or BackToLobby puts back
 * to 0 before Start can run again.
 */
#include "Mode/SingleTrainingMode.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/BavaSkillObject.h"
#include "Hero/CBuffManager.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Hero/CookObject.h"
#include "Hero/CookerSkillObject.h"
#include "Hero/Cooker_MaxBarrierBuff.h"
#include "Hero/Cooker_MoveSpeedBuff.h"
#include "Hero/MushMushroom.h"
#include "Hero/PlugObject.h"
#include "Hero/SwinyCarrot.h"
#include "Hero/VivellyObject.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "Mode/RangeTarget.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/CharStatusCalculator.h"
#include "System/UpdateCounterSystem.h"
#include "System/UserMoveSystem.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Game/SingleModeEndPopupUI.h"
#include "UI/Game/SingleModeRankPopupUI.h"
#include "UI/Game/SingleModeScoreUI.h"
#include "UI/Game/SingleModeSettingPopupUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGfx.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cstring>

namespace Mode
{

using namespace Define::SingleMode::Shooting;

// Points into m_mapSingleShootingGameData and is not null from Start on, countdown included.
// Whoever clears that map has to reset this pointer as well.
stGameInfo* m_pCurSingleShootingGameInfo = nullptr;

namespace
{
// Ids of the skill objects and buffs made here; never reset while the program runs.
std::uint32_t s_uNextEntityId = 1;
std::uint32_t s_uNextBuffId = 1;
constexpr unsigned char kElectricHero = 17;
constexpr unsigned char kElectricDamageType = 22;
// The hold is counted from the hit, not from the sound: the sound begins after 0.2 seconds and the
// next one may be asked for after 1.5.
constexpr float kElectricSoundHold = 1.5f;
constexpr float kElectricSoundDelay = 0.2f;
constexpr float kElectricSoundRange = 15000.0f;
constexpr unsigned char kPlayerKind = 1;
constexpr unsigned char kMedicHero = 2;
constexpr unsigned char kMedicDamageType = 12;
constexpr unsigned char kStatePlaying = 1;
// The motions an electric hit takes from a player, in this order.
constexpr int kElectricMotions[] = {8, 64, 128, 256, 1, 1024};
constexpr int kCountdownTag = UI::CountdownSingleTrainingMode::kTag;
constexpr const char* kCountdownBeat = "count_biff.ogg";
constexpr const char* kWaveClearSound = "target_down.ogg";
constexpr const char* kRoundEndSound = "single mode_wave.ogg";
// Looks along negative z, where the target slots lie apart from one in the nearest row at z = 8.5.
const pf::Float3 kStartFacing{0.0f, 0.0f, -1.0f};
// The fields of the user record that name the player's own objects, by entity kind.
enum PlacedSlot
{
    kPlacedTurret = 0,
    kPlacedTrap = 1,
    kPlacedCarrot = 2,
    kPlacedTotem = 3,
    kPlacedDrone = 4,
    kPlacedTank = 5,
    kPlacedCooker = 6,
};
constexpr unsigned char kTurretHero = 13;
constexpr unsigned char kDroneHero = 21;
constexpr unsigned char kTankHero = 23;
constexpr short kRangeTrapHP = 80;

// The HUD while no round runs: these hidden, then these shown.
constexpr int kHiddenBetweenRounds[] = {GameScene::kTagTimeLabel,  GameScene::kTagHPPanel,
                                        GameScene::kTagHPGauge,    GameScene::kTagHPLabel,
                                        GameScene::kTagHPPortrait, GameScene::kTagUserListButton};
// Start shows these through ResetUI and then hides the ones listed in kHiddenInRounds, so a button
// added here usually belongs there too.
constexpr int kShownBetweenRounds[] = {GameScene::kTagHeroChangeButton, GameScene::kTagGrenadeButton,
                                       GameScene::kTagSkillButton,      GameScene::kTagRangeRecordsButton,
                                       GameScene::kTagRangeSetupButton, GameScene::kTagRangeHeroButton};
// Hidden while a round runs; the hero change stays.
constexpr int kHiddenInRounds[] = {GameScene::kTagGrenadeButton, GameScene::kTagSkillButton,
                                   GameScene::kTagRangeRecordsButton, GameScene::kTagRangeSetupButton,
                                   GameScene::kTagRangeHeroButton};

// Records the link on both sides: the user holds the buff's id and the buff holds the user's
// number. DestroyBufferProcess later removes the id from the users.
void AddTo(UserInfor& user, CBuff& buff)
{
    user.setBuffId.insert(buff.GetBuffId());
    buff.AddTargetUserSeq(user.uUserSeq);
}

// Null when the child is absent or of another class, so callers have to test the result.
template <class T> T* Window(GameScene& scene, int tag)
{
    return dynamic_cast<T*>(scene.getChildByTag(tag));
}

// The player's own gun and grenade choices for his current hero, from the account.
void RestoreOwnEquipment(UserInfor& me)
{
    // Heroes count from 1 and the records from 0, so the range 1 to 28 keeps the index within 0 to
    // 27.
    if (me.btChar < 1 || me.btChar > 28)
        return;
    const GameRecord& record = Common::GetMyClientData()->stRecord[me.btChar - 1];
    me.btWeapon1 = record.btWeapon1;
    me.btWeapon2 = record.btWeapon2;
    me.btThrow = record.btThrow;
}

void ResetCamera()
{
    UtilMap::Camera::ResetNormalCamera(Cloud::MapData::GetMapType());
}

void RespawnAsIs(GameScene& scene, UserInfor& me)
{
    scene.ReSpawn(&me, me.btChar, 0, 1, false, false, false);
}

// The next id of the range's own counter that no object holds: the offline server's objects share the
// registry.
std::uint32_t NextEntityId(const CEntityObjectMgr& registry)
{
    // With ids 1 and 2 taken this returns 3 and leaves the counter at 4. The range targets do not
    // use it; they have fixed ids from kTargetIdBase on.
    while (registry.FindEntityObject(s_uNextEntityId) != nullptr)
        ++s_uNextEntityId;
    return s_uNextEntityId++;
}

// Without a model nothing happens, so this has to run after the object has built one.
void Face(CEntityObject& object, const pf::Float3& direction)
{
    if (pf::ModelNode* model = object.GetSprite3D())
        UtilCharSprite::ApplyRotation(model, direction.normalized());
}

void Place(CEntityObject& object, const pf::Float3& position)
{
    if (pf::ModelNode* model = object.GetSprite3D())
        model->setPosition3D(position);
}
} // namespace

// ---- helpers of the mode's namespace ----

void SetVisibleUINode(pf::SceneNode* node, int tag, bool visible)
{
    if (node == nullptr)
        return;
    if (pf::SceneNode* child = node->getChildByTag(tag))
        child->setVisible(visible);
}

// Creates one target on a slot and returns null for a slot outside the table, for a missing
// registry or when the created object is not a RangeTarget. The order of the steps matters:
// SetTargetInfo makes the model and zeroes its position and rotation, the position must stand
// before SetLookAt aims from it, and the rotation must stand because SetLookAt replaces only its y
// angle.
CEntityObject* GenerateTargetObject(GameScene& scene, std::uint32_t id, int delay, float upTime,
                                    std::pair<int, int> slot, bool penalty)
{
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    if (registry == nullptr || slot.first < 0 || slot.first >= kSlotRowCount || slot.second < 0 ||
        slot.second >= kSlotColumnCount)
        return nullptr;
    CEntityObject* object =
        registry->CreateEntityObject(id, ENTITY_OBJECT_RANGE_TARGET, Cloud::MapData::GetLayer());
    auto* target = dynamic_cast<RangeTarget*>(object);
    if (target == nullptr)
        return nullptr;
    const stTargetSlot& place = kTargetSlots[slot.first][slot.second];
    // All targets of a round take the weapon type's hit points; with no round chosen they have 1.
    const short hp = m_pCurSingleShootingGameInfo != nullptr
                         ? static_cast<short>(m_pCurSingleShootingGameInfo->uTargetHP)
                         : static_cast<short>(1);
    target->SetTargetInfo(static_cast<float>(delay), upTime, hp, penalty);
    if (pf::ModelNode* model = target->GetSprite3D())
        model->setPosition3D(pf::Float3{place.x, place.y, place.z});
    // Lays the target flat at x = -90, from where its rising turn of 90 ends upright. The slot's
    // yaw goes into the z angle.
    target->SetRotation3D(pf::Float3{-90.0f, 0.0f, place.yaw});
    UserInfor* me = UserInfoManager::MyClient;
    if (me != nullptr)
        target->SetOwnerUserSeq(me->uUserSeq);
    // The near arcs turn to the player's start.
    if (slot.first <= 2)
        target->SetLookAt(kStartPosition);
    // The sender and the owner are the same player, which is what the target's OnUpdate asks for
    // before it counts its delay.
    target->SetSendUser(me);
    target->SetGameScene(&scene);
    target->Setup();
    return target;
}

// ---- the mode ----

bool SingleTraining::IsIn(const GameScene* scene)
{
    return scene != nullptr && Cloud::MapData::GetMode() == kMode;
}

bool SingleTraining::IsPlayingGame(const GameScene*) const
{
    // Already true during the countdown, when the game state is still 0.
    return m_pCurSingleShootingGameInfo != nullptr;
}

void SingleTraining::SetPlayingGame(bool playing)
{
    if (!playing)
    {
        m_pCurSingleShootingGameInfo = nullptr;
        return;
    }
    if (m_mapSingleShootingGameData.empty())
        ParsingSingleShootingGameData();
    // Takes the entry with the smallest key, which is weapon type 0 at difficulty 0, whatever the
    // setup popup holds. The map is filled just before if it is empty, so there is a first entry.
    m_pCurSingleShootingGameInfo = &m_mapSingleShootingGameData.begin()->second;
}

void SingleTraining::Load(pf::SceneNode*, float scale, GameScene& scene)
{
    m_fModelScale = scale;
    ParsingSingleShootingGameData();
    // Parsing has just cleared the map, so a pointer from an earlier visit would lead nowhere.
    m_pCurSingleShootingGameInfo = nullptr;

    MyClientData* account = Common::GetMyClientData();
    UserInfor* me = scene.AddUser(account->btCurrentChar, account->btCountry, kPlayerKind, 0,
                                  account->uUserSeq, 0, 0, false);
    if (me == nullptr)
        return;
    // strncpy writes no end mark when the name fills the buffer, so the last character is set by
    // hand.
    std::strncpy(me->szNickname, account->szNickname, sizeof me->szNickname - 1);
    me->szNickname[sizeof me->szNickname - 1] = '\0';
    if (me->pCharModel != nullptr)
        if (pf::SceneNode* plate = me->pCharModel->getChildByTag(GameScene::kTagModelNamePanel))
            if (auto* name = dynamic_cast<pf::Label*>(plate->getChildByTag(6)))
                name->setString(me->szNickname);
    // A hero outside 1 to 28 has no record, and the weapon fields then keep what AddUser gave
    // them.
    const unsigned char hero = account->btCurrentChar;
    if (hero >= 1 && hero <= 28)
    {
        const GameRecord& record = account->stRecord[hero - 1];
        me->btWeapon1 = record.btWeapon1;
        me->btWeapon2 = record.btWeapon2;
        me->btThrow = record.btThrow;
        std::memcpy(me->usThrowCount, record.usThrowCount, sizeof me->usThrowCount);
    }
    me->btSpawnIndex = 0;
    // Other methods here find the player through this pointer, so it is set as soon as his record
    // has been filled.
    UserInfoManager::MyClient = me;
    UtilChar::UpdateKDA(*me);
    scene.ReSpawn(me, hero, 0, 1, false, false, false);
    // The record is complete: movement may move him.
    me->bLoaded = true;

    ResetCamera();
    scene.UIInit();
    scene.AttachCamera(me, true, false);
    scene.ChangeWeapon(me);
    scene.MyRotation(pf::Float2{0.0f, 0.0f});
    scene.CallZoom(false);
}

// Works as a switch: a visible popup is closed and otherwise a new one is opened. The step is
// stored first, even when nothing opens because a round is running.
void SingleTraining::OpenSettingUI(GameScene& scene, int step)
{
    m_iSettingStep = step;
    if (m_pCurSingleShootingGameInfo != nullptr)
        return;
    pf::SceneNode* child = scene.getChildByTag(kTagSettingPopup);
    if (child != nullptr && child->isVisible())
    {
        // A popup that is visible but no longer flagged as open is left alone, and no second one
        // is made beside it.
        auto* open = dynamic_cast<CommonUI*>(child);
        if (open != nullptr && open->isOpenedFlag())
            open->closeUISelf(&scene);
        return;
    }
    if (SingleModeSettingPopupUI* popup = SingleModeSettingPopupUI::create(&scene))
        popup->openUISelf(&scene, 0, kZSettingPopup);
}

void SingleTraining::Start(GameScene& scene, const stSettingConfig& config)
{
    // Refuses a second start while a round is playing and also after End, which leaves the state
    // at playing until TryAgain or BackToLobby resets it.
    if (Cloud::GameData::GetGameState() != 0)
        return;
    if (UserInfor* me = UserInfoManager::MyClient)
    {
        RespawnAsIs(scene, *me);
        // The position is kept twice, in the user's record and on his model, and both have to be
        // set.
        me->vPosition = kStartPosition;
        if (me->pCharModel != nullptr)
        {
            me->pCharModel->setPosition3D(kStartPosition);
            UtilCharSprite::ApplyRotation(me->pCharModel, kStartFacing);
        }
        scene.MyRotation(pf::Float2{0.0f, 0.0f});
        UserMoveSystem::Move(scene, *me, 0.0f);

        // The player carries nothing but the round's weapon. RestoreOwnEquipment brings his own
        // choices back afterwards.
        me->btWeapon1 = 0;
        me->btWeapon2 = 0;
        me->btThrow = 0;
        // A type outside the range leaves all three fields at 0 and skips the weapon change.
        if (config.eWeaponType >= WEAPON_TYPE_0 && config.eWeaponType <= WEAPON_TYPE_SECONDARY)
        {
            // The secondary type fills the second weapon field and selects gun 1; types 0 to 4
            // fill the first and select gun 0.
            const bool secondary = config.eWeaponType == WEAPON_TYPE_SECONDARY;
            (secondary ? me->btWeapon2 : me->btWeapon1) = static_cast<unsigned char>(config.iWeaponNo);
            scene.UpdateWeaponSpr(me);
            scene.setGrenadeCount();
            scene.CallChangeGun(secondary ? 1 : 0);
        }
    }
    if (CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis)
        registry->SetGameScene(&scene);
    // Clears the score of a window left over from an earlier round; StartRound makes the new one
    // after the countdown.
    if (auto* score = Window<SingleModeScoreUI>(scene, kTagScoreUI))
        score->InitScore();

    // Must come before SetWave, which picks from this record's waves, and before the targets are
    // made, which take their hit points from it.
    SetGameInfo(config);
    // SetWave adds one for each wave it lays out, so the first wave counts as 1.
    m_iWaveCount = 0;
    // The targets are made now, before the countdown. Their delay is counted in their own updates
    // and does not depend on the round's clock.
    SetWave(scene, kFirstWaveDelay);
    // ResetUI shows the buttons used between rounds and the loop then hides those unwanted in a
    // round. In the other order they would stay visible.
    ResetUI(&scene, &scene);
    for (int tag : kHiddenInRounds)
        SetVisibleUINode(&scene, tag, false);

    UI::CountdownSingleTrainingMode::Create(scene);
    // The start action hangs on the countdown label, so without a label StartRound is not called
    // and the state stays 0.
    if (pf::SceneNode* label = scene.getChildByTag(kCountdownTag))
    {
        GameScene* battle = &scene;
        // Copied out of config because the call comes after the countdown, when the reference may
        // no longer be valid.
        const eDifficulty_Type difficulty = config.eDifficulty;
        // Removing the label (the battle menu's exit) cancels the start.
        label->runAction(pf::Sequence::create(
            {pf::Delay::create(kCountdown),
             pf::Call::create([this, battle, difficulty] { StartRound(*battle, difficulty); })}));
    }
    ResetCamera();
    GameSoundMgr::s_inst.Play2D(kCountdownBeat, 1.0f, false, 1.0f, 0.0f);
}

void SingleTraining::StartRound(GameScene& scene, eDifficulty_Type difficulty)
{
    // From here on Update acts on the round. The clock is set to 0 with it, so the time limit does
    // not include the countdown.
    Cloud::GameData::SetGameState(kStatePlaying);
    Cloud::GameData::SetGameTime(0.0f);
    UpdateCounterSystem::Reset();
    Cloud::GameData::SetAITime(0.0f);
    Cloud::CharData::SetGrenadeTime(0.0f);
    Cloud::CharData::SetSkillTime(0.0f);
    if (UserInfor* me = UserInfoManager::MyClient)
    {
        // The shot times go back to 0 together with the game clock.
        me->fLastShotTime[0] = me->fLastShotTime[1] = 0.0f;
        // A grenade still in flight goes off at its next update.
        if (me->pGrenadeData != nullptr)
            me->fThrowTime = -me->pGrenadeData->m_fFuseTime;
    }
    // Without the window the round still runs, but hits are not scored and End shows no result.
    SingleModeScoreUI* score = SingleModeScoreUI::create(&scene);
    if (score == nullptr)
        return;
    score->openUISelf(&scene, 0, kZScoreUI);
    score->BeginRecord(difficulty);
}

// Weapon type 5 at difficulty 4 looks up key 505. An unknown pair leaves the pointer null, and
// then SetWave lays out nothing and Update does nothing.
bool SingleTraining::SetGameInfo(const stSettingConfig& config)
{
    auto entry = m_mapSingleShootingGameData.find(GameInfoKey(config.eWeaponType, config.eDifficulty));
    m_pCurSingleShootingGameInfo = entry == m_mapSingleShootingGameData.end() ? nullptr : &entry->second;
    return m_pCurSingleShootingGameInfo != nullptr;
}

// Draws one wave row at random, gathers the places of its flagged slot rows and gives the targets
// and penalties different places among them. If there are fewer places than targets, or no round
// is set, it returns without changing the wave count.
void SingleTraining::SetWave(GameScene& scene, int delay)
{
    const stGameInfo* round = m_pCurSingleShootingGameInfo;
    if (round == nullptr || round->vecWave.empty())
        return;
    pf::Random& random = pf::Random::Get();
    const auto pick = random.UniformInt(0, static_cast<std::int64_t>(round->vecWave.size()) - 1);
    const stWaveInfo& wave = round->vecWave[static_cast<std::size_t>(pick)];
    const int total = wave.iTargetCount + wave.iPenaltyCount;

    // Large enough for all 70 places, the case in which every slot row is flagged.
    std::pair<int, int> slots[kSlotRowCount * kSlotColumnCount];
    int count = 0;
    for (int r = 0; r < kSlotRowCount; ++r)
        if (wave.bRow[r])
            for (int c = 0; c < kSlotColumnCount; ++c)
                slots[count++] = {r, c};
    // Also guarantees that the draws below have a valid range, since j stays below count.
    if (total > count)
        return;
    // A shuffle that stops early: position j gets a random entry from j onward, so the first total
    // entries are different places. Pattern 23 with 5+1 gathers 20 places and shuffles six, of
    // which 0 to 4 go to the targets and 5 to the penalty.
    for (int j = 0; j < total; ++j)
    {
        const auto k = random.UniformInt(j, count - 1);
        std::swap(slots[j], slots[k]);
    }
    ++m_iWaveCount;
    const float upTime = static_cast<float>(wave.uUpTime);
    // Ids start again at kTargetIdBase with every wave, first the targets and then the penalties.
    for (int n = 0; n < wave.iTargetCount; ++n)
        GenerateTargetObject(scene, kTargetIdBase + static_cast<std::uint32_t>(n), delay, upTime, slots[n],
                             false);
    for (int m = 0; m < wave.iPenaltyCount; ++m)
    {
        // Continues behind the normal targets, so neither an id nor a place is given twice within
        // a wave.
        const int at = wave.iTargetCount + m;
        GenerateTargetObject(scene, kTargetIdBase + static_cast<std::uint32_t>(at), delay, upTime, slots[at],
                             true);
    }
}

void SingleTraining::Update(float, GameScene& scene)
{
    const stGameInfo* round = m_pCurSingleShootingGameInfo;
    // The pointer alone is not enough, because it is already set during the countdown.
    if (round == nullptr || Cloud::GameData::GetGameState() != kStatePlaying)
        return;
    const float now = Cloud::GameData::GetGameTime();
    // With a limit of 120 and the clock at 45 the window gets 75. In the last update the value can
    // be slightly below 0.
    if (auto* score = Window<SingleModeScoreUI>(scene, kTagScoreUI))
        score->SetRemainTime(round->fTimeLimit - now);
    // Checked before the wave, so no new wave is laid out once the time is over.
    if (now >= round->fTimeLimit)
    {
        End(scene);
        return;
    }
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    // Asked on each update while the round is playing; a cleared wave is followed in the same
    // update by the next one, whose targets wait for their own delay.
    if (registry != nullptr && registry->CheckRangeTargetWaveClear())
    {
        GameSoundMgr::s_inst.Play2D(kWaveClearSound, 1.0f, false, 1.0f, 0.0f);
        SetWave(scene, kNextWaveDelay);
    }
}

void SingleTraining::DeadTarget(GameScene& scene, CEntityObject& entity)
{
    if (entity.GetType() != RangeTarget::kType)
        return;
    auto* target = dynamic_cast<RangeTarget*>(&entity);
    // Two hits in one step (two grenades) find it destroyed already: it scores once.
    if (target == nullptr || target->GetState() == RangeTarget::STATE_DESTROYED)
        return;
    // Sets the destroyed state that the check above looks for, so a second hit on the same target
    // adds nothing.
    target->ProcessDead();
    // A normal target counts 1 and a penalty target -1, so four normal ones and one penalty make 3
    // together.
    Mgr::GetSingleTraining()->UpdateScroreUI(scene, target->IsPenalty() ? -1 : 1);
}

void SingleTraining::UpdateScroreUI(GameScene& scene, int delta)
{
    // Without a score window the change is dropped and is not kept for later.
    if (auto* score = Window<SingleModeScoreUI>(scene, kTagScoreUI))
        score->UpdateScore(delta);
}

void SingleTraining::End(GameScene& scene)
{
    // A second call finds the pointer already null and returns, so a result is entered once.
    if (m_pCurSingleShootingGameInfo == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D(kRoundEndSound, 1.0f, false, 1.0f, 0.0f);
    m_pCurSingleShootingGameInfo = nullptr;
    if (CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis)
        registry->ProcessRangeTargetSleep();

    // The setup popup still holds the configuration of the round, which decides where the score is
    // entered. Without it or the score window the round ends with no result shown.
    auto* setup = Window<SingleModeSettingPopupUI>(scene, kTagSettingPopup);
    auto* scoreUI = Window<SingleModeScoreUI>(scene, kTagScoreUI);
    if (setup == nullptr || scoreUI == nullptr)
        return;
    const int score = scoreUI->m_iTotalScore;
    auto* records = Window<SingleModeRankPopupUI>(scene, kTagRankPopup);
    if (records == nullptr)
    {
        records = SingleModeRankPopupUI::create(&scene);
        if (records == nullptr)
            return;
        // Opened once so that it has read the stored records.
        records->openUISelf(&scene, 0, kZRankPopup);
        records->closeUISelf(&scene);
    }
    // The answer tells whether the score is a new record and is handed on to the result window
    // below.
    const bool newRecord = records->InsertRank(setup->m_stConfig, score);
    if (SingleModeEndPopupUI* result = SingleModeEndPopupUI::create(&scene))
    {
        result->openUISelf(&scene, 0, kZEndPopup);
        result->ShowRecordScore(setup->m_stConfig, score, newRecord);
    }
}

void SingleTraining::TryAgain(GameScene& scene)
{
    if (m_pCurSingleShootingGameInfo != nullptr)
        return;
    scene.CallZoom(false);
    // Start has overwritten the weapon fields with the round's weapon, so the account's choices
    // are put back first.
    if (UserInfor* me = UserInfoManager::MyClient)
        RestoreOwnEquipment(*me);
    if (auto* setup = Window<SingleModeSettingPopupUI>(scene, kTagSettingPopup))
    {
        // Start accepts only state 0, so this comes before the popup takes over.
        Cloud::GameData::SetGameState(0);
        setup->TryAgain();
    }
}

// Leaves the round from any point and returns to the free range: the pointer and the state are
// cleared, the score window is closed, the targets are put to sleep and the player respawns as his
// present hero.
void SingleTraining::BackToLobby(GameScene& scene)
{
    m_pCurSingleShootingGameInfo = nullptr;
    if (auto* score = Window<SingleModeScoreUI>(scene, kTagScoreUI))
        if (score->isOpenedFlag())
            score->closeUISelf(&scene);
    // Brings back the buttons that Start had hidden for the round.
    ResetUI(&scene, &scene);
    Cloud::GameData::SetGameState(0);
    if (CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis)
        registry->ProcessRangeTargetSleep();
    ResetCamera();
    scene.CallZoom(false);
    if (UserInfor* me = UserInfoManager::MyClient)
    {
        // Restored before the respawn, so that the player does not come back with the round's
        // weapon in his record.
        RestoreOwnEquipment(*me);
        RespawnAsIs(scene, *me);
    }
}

void SingleTraining::Exit(GameScene& scene, LobbyScene*)
{
    // The mode is set to 0 at the end, so a second call stops here.
    if (!IsIn(&scene))
        return;
    ResetCamera();
    Cloud::NetData::SetIsExitOffline(true);
    Cloud::MapData::SetMode(0);
}

// Puts the screen into the state between rounds. The update flag is set in other modes too, since
// it comes before the check of the mode.
void SingleTraining::ResetUI(pf::SceneNode* node, GameScene* scene)
{
    Cloud::GameData::SetIsOneUpdate(true);
    if (!IsIn(scene))
        return;
    if (pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer())
        chat->setVisible(false);
    for (int tag : kHiddenBetweenRounds)
        SetVisibleUINode(node, tag, false);
    for (int tag : kShownBetweenRounds)
        SetVisibleUINode(node, tag, true);
}

void SingleTraining::CharacterChange(GameScene& scene, unsigned char hero)
{
    // Stored even when there is no player yet.
    m_btChangedHero = hero;
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    // The next choices are written into the record before the respawn, which receives the new hero
    // as an argument.
    me->btWeapon1 = Cloud::CharData::GetNextGunIndex(0);
    me->btWeapon2 = Cloud::CharData::GetNextGunIndex(1);
    me->btThrow = Cloud::CharData::GetNextGrenadeIndex();
    // The costume has three parts, numbered 0 to 2.
    for (unsigned char part = 0; part < 3; ++part)
        me->btCostume[part] = Cloud::CharData::GetNextCostumeIndex(part);
    scene.ReSpawn(me, hero, 0, 1, true, false, false);
}

// ---- the skill objects a server would make ----

CEntityObject* SingleTraining::CreateEntityProcess(GameScene* scene, EEntityObjectType kind,
                                                   EntityObjectInfo* info, const pf::Float3& position,
                                                   const pf::Float3& direction)
{
    CEntityObjectMgr* registry = CEntityObjectMgr::m_pThis;
    if (registry == nullptr)
        return nullptr;
    CEntityObject* object =
        registry->CreateEntityObject(NextEntityId(*registry), kind, Cloud::MapData::GetLayer());
    if (object == nullptr)
        return nullptr;
    UserInfor* me = UserInfoManager::MyClient;
    // Placed and turned once the kind has built its model.
    bool placed = false;
    // Position and direction have separate flags because some kinds are placed without being
    // turned.
    bool faced = false;
    // Without a player the values of the kind are skipped, and the object gets neither owner nor
    // place, but Setup still runs.
    if (me != nullptr)
        switch (kind)
        {
        // Hit points are set before CreateHPUI, and the team before SetMaterialOnTeam. The id goes
        // into the player's record, so a newer turret replaces the older one there.
        case ENTITY_OBJECT_KAROG_TURRET:
            if (auto* turret = dynamic_cast<CKarogTurret*>(object))
            {
                placed = faced = true;
                turret->SetHP(CharStatusCalculator::GetSkillObjectMaxHP(kTurretHero));
                turret->SetOwnerUserSeq(me->uUserSeq);
                turret->SetTeam(me->btTeam);
                turret->CreateHPUI();
                turret->SetMaterialOnTeam();
                me->uPlacedObjectId[kPlacedTurret] = turret->GetEntityId();
                turret->SetState(CKarogTurret::kStatePlacing);
            }
            break;
        // The trap takes the fixed kRangeTrapHP instead of asking the status calculator as turret,
        // drone and tank do.
        case ENTITY_OBJECT_PUPU_TRAP:
            if (auto* trap = dynamic_cast<CPupuTrap*>(object))
            {
                placed = faced = true;
                trap->SetHP(kRangeTrapHP);
                trap->SetOwnerUserSeq(me->uUserSeq);
                trap->SetTeam(me->btTeam);
                trap->CreateHPUI();
                me->uPlacedObjectId[kPlacedTrap] = trap->GetEntityId();
                trap->SetState(CPupuTrap::kStatePlacing);
            }
            break;
        // Neither placed nor turned here: position and direction are not used, and the carrot gets
        // its data from info when the caller passes one.
        case ENTITY_OBJECT_SWINY_CARROT:
            if (auto* carrot = dynamic_cast<SwinyCarrot*>(object))
            {
                carrot->SetHP(0);
                carrot->SetOwnerUserSeq(me->uUserSeq);
                if (info != nullptr)
                    carrot->SetObjectInfo(*info);
                me->uPlacedObjectId[kPlacedCarrot] = carrot->GetEntityId();
                carrot->SetState(SwinyCarrot::kStateActive);
            }
            break;
        case ENTITY_OBJECT_MAGO_TOTEM:
            if (auto* totem = dynamic_cast<CMagoTotem*>(object))
            {
                placed = faced = true;
                totem->SetOwnerUserSeq(me->uUserSeq);
                totem->SetTeam(me->btTeam);
                // The kind of totem comes from the player's stored skill state and is set before
                // the totem becomes active.
                totem->SetTotem(Cloud::CharData::GetPrevChangeMagoSkillState());
                me->uPlacedObjectId[kPlacedTotem] = totem->GetEntityId();
                totem->SetState(CMagoTotem::kStateActive);
            }
            break;
        case ENTITY_OBJECT_PLUG_DRONE:
            if (auto* drone = dynamic_cast<PlugObject*>(object))
            {
                placed = faced = true;
                drone->SetHP(CharStatusCalculator::GetSkillObjectMaxHP(kDroneHero));
                drone->SetOwnerUserSeq(me->uUserSeq);
                drone->SetTeam(me->btTeam);
                drone->CreateHPUI();
                drone->SetMaterialOnTeam();
                me->uPlacedObjectId[kPlacedDrone] = drone->GetEntityId();
                drone->SetState(PlugObject::kStateHovering);
            }
            break;
        case ENTITY_OBJECT_VIVELLY_TANK:
            if (auto* tank = dynamic_cast<VivellyObject*>(object))
            {
                placed = faced = true;
                tank->SetHP(CharStatusCalculator::GetSkillObjectMaxHP(kTankHero));
                tank->SetOwnerUserSeq(me->uUserSeq);
                tank->SetTeam(me->btTeam);
                tank->CreateHPUI();
                me->uPlacedObjectId[kPlacedTank] = tank->GetEntityId();
                tank->SetState(0);
            }
            break;
        case ENTITY_OBJECT_COOKER_SKILL:
            if (auto* cooker = dynamic_cast<CookerSkillObject*>(object))
            {
                placed = faced = true;
                cooker->SetHP(1);
                cooker->SetOwnerUserSeq(me->uUserSeq);
                cooker->SetTeam(me->btTeam);
                me->uPlacedObjectId[kPlacedCooker] = cooker->GetEntityId();
                cooker->SetState(0);
            }
            break;
        // Several of these can exist at once, so their ids go into a set instead of a single
        // field.
        case ENTITY_OBJECT_COOK:
            if (auto* cook = dynamic_cast<CookObject*>(object))
            {
                placed = faced = true;
                cook->SetHP(1);
                cook->SetOwnerUserSeq(me->uUserSeq);
                cook->SetTeam(me->btTeam);
                me->setCookObjectId.insert(static_cast<int>(cook->GetEntityId()));
                cook->SetState(CookObject::kStateFlying);
            }
            break;
        // Placed but not turned, and no state is set. Its id shares the set used for the cook
        // objects.
        case ENTITY_OBJECT_BAVA_SKILL:
            if (auto* stone = dynamic_cast<BavaSkillObject*>(object))
            {
                placed = true;
                stone->SetHP(1);
                stone->SetOwnerUserSeq(me->uUserSeq);
                stone->SetTeam(me->btTeam);
                me->setCookObjectId.insert(static_cast<int>(stone->GetEntityId()));
            }
            break;
        // Like the stone it is placed without being turned, but its ids have a set of their own.
        case ENTITY_OBJECT_MUSH_MUSHROOM:
            if (auto* mushroom = dynamic_cast<MushMushroom*>(object))
            {
                placed = true;
                mushroom->SetHP(1);
                mushroom->SetOwnerUserSeq(me->uUserSeq);
                mushroom->SetTeam(me->btTeam);
                me->setMushroomId.insert(static_cast<int>(mushroom->GetEntityId()));
            }
            break;
        default:
            break;
        }
    if (placed)
        Place(*object, position);
    if (faced)
        Face(*object, direction);
    // Set for all kinds, and before Setup, so that Setup finds the sender and the scene.
    object->SetSendUser(me);
    object->SetGameScene(scene);
    object->Setup();
    return object;
}

// Gathers the objects that are no longer live and leaves the map as it is, so the caller can
// remove them after the loop.
std::vector<CEntityObject*>
SingleTraining::DestroyEntityProcess(const std::map<std::uint32_t, CEntityObject*>& objects)
{
    std::vector<CEntityObject*> over;
    for (const auto& entry : objects)
        if (!entry.second->IsLive())
            over.push_back(entry.second);
    return over;
}

} // namespace Mode

namespace Mode
{

// Creates a buff under a free id, sets its owner and scene, and then links it to its users
// according to its type. It returns true when the type is handled and the created buff has the
// matching class.
bool SingleTraining::CastingBuffer(unsigned int type, UserInfor& caster, UserInfor& target, GameScene& scene)
{
    CBuffManager* buffs = CBuffManager::m_pThis;
    UserInfoManager* users = Manager::User();
    if (buffs == nullptr || users == nullptr)
        return false;
    // The offline server's ids share the registry: a taken one is passed over.
    while (buffs->FindBuff(s_uNextBuffId) != nullptr)
        ++s_uNextBuffId;
    CBuff* buff = buffs->CreateBuff(s_uNextBuffId++, type);
    if (buff == nullptr)
        return false;
    buff->SetOwnerUserSeq(caster.uUserSeq);
    buff->SetGameScene(&scene);
    switch (type)
    {
    // Goes to living users of the caster's team; the users are linked before Setup runs.
    case BUFF_TYPE_WHEELLEG_SPEED_UP:
        if (auto* speed = dynamic_cast<CWheellegSpeedUpBuff*>(buff))
        {
            users->ForEach(
                [&](UserInfor& user)
                {
                    if (UtilTeam::IsSameTeam(&caster, &user) && user.sHP > 0)
                        AddTo(user, *speed);
                });
            speed->Setup();
            return true;
        }
        return false;
    case BUFF_TYPE_STIM_PACK:
        if (auto* stim = dynamic_cast<ChooChooStimPackBuff*>(buff))
        {
            stim->OnCreatedFromServer();
            return true;
        }
        return false;
    // Besides the buff itself this notes the time of the hit, stops a player's motions, asks for
    // the sound and deals the skill's damage, in that order.
    case BUFF_TYPE_ELECTRIC_DEBUFF:
        if (auto* electric = dynamic_cast<CElectricDeBuff*>(buff))
        {
            // The caster is the user it spreads from (its owner); the target is a user.
            electric->SetOwnerTeam(caster.btTeam);
            electric->SetTarget(0, target.uUserSeq);
            electric->Setup();
            target.setBuffId.insert(buff->GetBuffId());
            target.fElectricHitTime = Cloud::GameData::GetGameTime();
            // Other kinds of user keep their motions.
            if (target.btUserType == kPlayerKind)
                for (int motion : kElectricMotions)
                    scene.OffMotion(&target, motion);
            // One electric sound at a time: hits within its hold play none.
            if (!(target.vPosition == pf::Float3{}) && !Cloud::GameData::GetIsPlayElectricSound())
            {
                // Set before the two delayed calls, so a second hit within 1.5 seconds adds no
                // sound of its own.
                Cloud::GameData::SetIsPlayElectricSound(true);
                // The sound starts later, so the place is copied now instead of being read from
                // the target then.
                const pf::Float3 at = target.vPosition;
                Korvanta::Util::Gfx::DoWithDelay(&scene, kElectricSoundHold,
                                                 [] { Cloud::GameData::SetIsPlayElectricSound(false); });
                Korvanta::Util::Gfx::DoWithDelay(
                    &scene, kElectricSoundDelay,
                    [at] { GameSoundMgr::s_inst.PlaySkill(kElectricHero, at, kElectricSoundRange); });
            }
            DamageProcess(scene, caster, target, CharStatusCalculator::GetSkillDamage(kElectricHero),
                          kElectricDamageType, pf::Float3{});
            return true;
        }
        return false;
    // The reverse of the speed buff: it goes to living users who are not on the caster's team.
    case BUFF_TYPE_TOTEM_SLOW_DEBUFF:
        if (auto* slow = dynamic_cast<CTotemSlowDebuff*>(buff))
        {
            users->ForEach(
                [&](UserInfor& user)
                {
                    if (!UtilTeam::IsSameTeam(&caster, &user) && user.sHP > 0)
                        AddTo(user, *slow);
                });
            // Setup needs the owner's model, so it is skipped when the scene does not find the
            // owner.
            if (UserInfor* owner = scene.FindUser(slow->GetOwnerUserSeq()))
                slow->Setup(owner->pCharModel);
            return true;
        }
        return false;
    // Affects the target alone, and the link is again made on both sides, in the buff and in the
    // user's set.
    case BUFF_TYPE_COOKER_MOVE_SPEED:
        if (auto* speed = dynamic_cast<Cooker_MoveSpeedBuff*>(buff))
        {
            speed->SetTarget(0, target.uUserSeq);
            target.setBuffId.insert(buff->GetBuffId());
            speed->Setup();
            return true;
        }
        return false;
    case BUFF_TYPE_COOKER_MAX_BARRIER:
        if (auto* barrier = dynamic_cast<Cooker_MaxBarrierBuff*>(buff))
        {
            barrier->SetTarget(0, target.uUserSeq);
            target.setBuffId.insert(buff->GetBuffId());
            barrier->Setup();
            return true;
        }
        return false;
    default:
        // The buff stays without settings; its time is 0, so the next clean-up removes it.
        return false;
    }
}

// Returns the expired buffs for the caller to remove and takes their ids out of the users' sets.
// Erasing an id that a user does not have does nothing, so all users can be visited.
std::vector<CBuff*> SingleTraining::DestroyBufferProcess(const std::map<std::uint32_t, CBuff*>& buffs)
{
    std::vector<CBuff*> over;
    for (const auto& entry : buffs)
    {
        if (!entry.second->IsExpired())
            continue;
        over.push_back(entry.second);
        const std::uint32_t id = entry.first;
        if (UserInfoManager* users = Manager::User())
            users->ForEach([id](UserInfor& user) { user.setBuffId.erase(id); });
    }
    return over;
}

// Works on copies of the hit points and barrier: ProcessDamage gets them first, and Damage then
// receives the results together with the attacker. The hit points after the damage are returned.
short SingleTraining::DamageProcess(GameScene& scene, UserInfor& attacker, UserInfor& target, short damage,
                                    unsigned char damageType, const pf::Float3& position)
{
    short hp = target.sHP;
    short barrier = target.sBarrier;
    scene.ProcessDamage(&target, damage, hp, barrier);
    // Damage takes a pointer, so it gets a local copy and the caller's position stays unchanged.
    pf::Float3 point = position;
    scene.Damage(&target, hp, barrier, damageType, &point, &attacker, 0.0f, 0);
    return hp;
}

void SingleTraining::MedicSkillProcess(GameScene& scene, UserInfor& user)
{
    // The amount comes from the hero's reference data and loses its fraction, so 12.9 would count
    // as 12.
    const short amount = UtilMath::TruncToShort(ReferenceManager::Character.GetArg1(kMedicHero));
    short hp = user.sHP;
    short barrier = user.sBarrier;
    scene.ProcessDamage(&user, amount, hp, barrier);
    pf::Float3 point;
    // The same two steps as in DamageProcess, but the user is target and attacker at once and
    // nothing is returned.
    scene.Damage(&user, hp, barrier, kMedicDamageType, &point, &user, 0.0f, 0);
}

} // namespace Mode
