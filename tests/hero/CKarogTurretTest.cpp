// Hero 13's turret: whom it takes and hits, when it gives up, what it sends and plays, its health bar and
// its shot lines.
#include "battle/AreaSkillFixture.h"

#include "App/GameSoundMgr.h"
#include "Hero/CKarogTurret.h"
#include "System/SystemShotLine.h"
#include "UtilFunction/UtilCollision.h"
#include "support/HeroRows.h"

#include "pf/Actions.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

constexpr std::uint32_t kTurretId = 5;
constexpr short kTurretDamage = 12;
constexpr short kTurretMaxHP = 400;
// Detection reaches further than attack, so an enemy between 50 and 60 units can be noticed but
// not shot. The range tests below depend on that gap.
constexpr float kDetect = 60.0f;
constexpr float kAttack = 50.0f;
constexpr float kDelay = 0.5f;
constexpr std::uint8_t kOpHit = 26;
constexpr std::uint8_t kOpState = 233;
constexpr std::uint8_t kOpDestroy = 235;

// Supplies a model, the hero's data row and a turret that is ready to search. Tests move it by
// setting the game clock and stepping it, then read its behaviour from captured messages, sound
// events and shot lines.
class CKarogTurretTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        // The hero's row has to be stored before a turret is created, because its damage, maximum
        // health, ranges and delay come from there.
        FillTurretHero();
        pf::ModelEntry frog;
        // The box is ten units high, while the shots below are expected to start at y 2.5, a
        // quarter of that height.
        frog.box = pf::Box3({-4.0f, 0.0f, -4.0f}, {4.0f, 10.0f, 4.0f});
        pf::MeshRecord skin;
        skin.name = "frog_turret1";
        skin.box = frog.box;
        skin.texture = "frog_sarn.png";
        pf::MeshRecord point;
        point.name = CKarogTurret::kShotPointMesh;
        // This mesh sits at a height of about 6. Shots do not start here but at the centre of the
        // turret's box.
        point.box = pf::Box3({-0.2f, 6.0f, 3.6f}, {0.2f, 6.4f, 4.0f});
        frog.meshes = {skin, point};
        frog.materials.push_back({"frog_sarn", {{"frog_sarn.png", pf::TextureUsage::Diffuse}}});
        // The normal map stands before the diffuse one, so the texture for this team has to be
        // chosen by its usage; taking the first entry would give the wrong file.
        frog.materials.push_back({"frog_tormo",
                                  {{"frog_tormo_n.png", pf::TextureUsage::Normal},
                                   {"frog_tormo.png", pf::TextureUsage::Diffuse}}});
        pf::ModelBook::Get().Register(CKarogTurret::kModelFile, frog);
        // The owner stands aside: mates are never taken nor hit.
        me->btChar = CKarogTurret::kHero;
        me->pCharModel->setPosition3D({0.0f, 0.0f, -30.0f});
        GameSoundMgr::s_inst.SetListenerPos(me);
    }

    void TearDown() override
    {
        // Shot lines are kept in static storage and would carry over into the next test.
        SystemShotLine::Clear();
        AreaSkillFixture::TearDown();
    }

    static void FillTurretHero()
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        // Rows are stored by hero number less one, so hero 13 is element 12.
        StCharacterData& carog = heroes[CKarogTurret::kHero - 1];
        carog.m_nSkillDamage = kTurretDamage;
        // The general-purpose arguments mean, in order, maximum health, detection range, attack
        // range and seconds between shots.
        carog.m_fArg1 = kTurretMaxHP;
        carog.m_fArg2 = kDetect;
        carog.m_fArg3 = kAttack;
        carog.m_fArg4 = kDelay;
        testsupport::StoreHeroRows(heroes);
    }

    // The local player's turret at the origin, searching, in the registry.
    CKarogTurret* Turret(std::uint32_t owner = kMySeq)
    {
        // A turret starts in the placing state, in which it does nothing by itself, so the state
        // is moved to searching before it is registered. Once inserted, it goes with the registry,
        // and tests drop it through Release or its destroy action.
        CKarogTurret* turret = CKarogTurret::Create(m_layer);
        EXPECT_NE(turret, nullptr);
        turret->SetSendUser(me);
        turret->SetGameScene(area);
        turret->SetOwnerUserSeq(owner);
        turret->SetHP(kTurretMaxHP);
        turret->CreateHPUI();
        turret->SetState(CKarogTurret::kStateSearching);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kTurretId, turret));
        return turret;
    }

    // One step of the turret at the game time.
    void StepAt(CKarogTurret& turret, float time)
    {
        // The shot rhythm is measured on the game clock, not by adding up the step length, so the
        // clock must be set before the update.
        Cloud::GameData::SetGameTime(time);
        turret.OnUpdate(kStep);
    }

    // Counts from the beginning of the recording, so tests with several rounds compare with a
    // number taken earlier.
    std::size_t ShotSounds()
    {
        std::size_t n = 0;
        for (const auto& event : m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
            n += event.file == CKarogTurret::kShotSound ? 1 : 0;
        return n;
    }

    struct TurretHit
    {
        unsigned char hitType;
        unsigned char damageType;
        short damage;
        std::uint32_t victim;
        std::uint32_t entity;
        pf::Float3 offset;
    };
    // Picks the hit messages out of the captured bodies and reads the fields the tests need.
    // Offsets: hit type 5, damage type 6, damage 7, victim 9, entity 25 and the point 33. Copying
    // bytes avoids misaligned reads, as 7, 9, 25 and 33 are no multiples of the field sizes.
    std::vector<TurretHit> TurretHits(const std::vector<Bytes>& sentBodies)
    {
        std::vector<TurretHit> out;
        for (const Bytes& body : sentBodies)
        {
            if (body.empty() || body[0] != kOpHit)
                continue;
            EXPECT_EQ(body.size(), 57u);
            // A failed EXPECT does not stop the function, so short bodies are skipped here before
            // the copies could read past their end.
            if (body.size() < 57)
                continue;
            TurretHit hit{};
            hit.hitType = body[5];
            hit.damageType = body[6];
            std::memcpy(&hit.damage, body.data() + 7, 2);
            std::memcpy(&hit.victim, body.data() + 9, 4);
            std::memcpy(&hit.entity, body.data() + 25, 4);
            std::memcpy(&hit.offset, body.data() + 33, 12);
            out.push_back(hit);
        }
        return out;
    }
    // The state bytes of the turret's state reports.
    static std::vector<int> States(const std::vector<Bytes>& sentBodies)
    {
        std::vector<int> out;
        for (const Bytes& body : sentBodies)
            if (!body.empty() && body[0] == kOpState)
            {
                EXPECT_EQ(body.size(), 34u);
                std::uint32_t entity = 0;
                std::memcpy(&entity, body.data() + 5, 4);
                EXPECT_EQ(entity, kTurretId);
                // The state is the last byte of the 34-byte report; the entity id starts at byte
                // 5, after opcode and sender.
                out.push_back(body.back());
            }
        return out;
    }
};

// The search keeps overwriting its choice while it goes through the users, so user 21 wins both
// when 40 units away and when 20 units away.
TEST_F(CKarogTurretTest, OfTwoEnemiesInRangeTheOneVisitedLastIsTaken)
{
    // The nearer enemy first, then the farther one first: the order decides, not the distance.
    for (bool nearFirst : {true, false})
    {
        SCOPED_TRACE(nearFirst);
        Body(20, nearFirst ? pf::Float3{20, 0, 0} : pf::Float3{0, 0, 40}, 1);
        Body(21, nearFirst ? pf::Float3{0, 0, 40} : pf::Float3{20, 0, 0}, 1);
        CKarogTurret* turret = Turret();
        const std::size_t sounds = ShotSounds();
        StepAt(*turret, kNow);
        EXPECT_EQ(turret->GetTargetUserSeq(), 21u);
        EXPECT_EQ(turret->GetState(), CKarogTurret::kStateShooting);
        const std::vector<Bytes> out = TakeSent();
        const std::vector<TurretHit> hits = TurretHits(out);
        ASSERT_EQ(hits.size(), 1u) << "taken and shot in one step";
        EXPECT_EQ(hits[0].victim, 21u);
        EXPECT_EQ(hits[0].hitType, CKarogTurret::kHitKind);
        EXPECT_EQ(hits[0].damage, kTurretDamage);
        EXPECT_EQ(hits[0].entity, kTurretId);
        // Searching, taking the target and firing happen in one step, and that step sends a single
        // state report.
        EXPECT_EQ(States(out), std::vector<int>{CKarogTurret::kStateShooting});
        EXPECT_EQ(ShotSounds(), sounds + 1);
        // The second round uses the same turret id and the same user numbers, so the registry and
        // the user list are cleared first.
        g_EntityObjectManager.Release();
        Manager::User()->RemoveUserByUserSeq(20, [](UserInfor&) {});
        Manager::User()->RemoveUserByUserSeq(21, [](UserInfor&) {});
    }
}

// The target decides where the turret aims; the first body on the ray decides who is hit. The
// target itself stays the same.
TEST_F(CKarogTurretTest, AUserOnTheRayIsHitInsteadOfTheTarget)
{
    UserInfor& between = Body(20, {20, 0, 0}, 1);
    UserInfor& target = Body(21, {40, 0, 0}, 1);
    CKarogTurret* turret = Turret();
    StepAt(*turret, kNow);
    EXPECT_EQ(turret->GetTargetUserSeq(), target.uUserSeq);
    const std::vector<TurretHit> hits = TurretHits(TakeSent());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].victim, between.uUserSeq);
    // The ray leaves the turret's box centre (0, 2.5, 0) and meets the first body at x 19; the offset is
    // taken from the target all the same.
    EXPECT_FLOAT_EQ(hits[0].offset.x, 19.0f - 40.0f);
    // The shot runs level from the box centre at 2.5, and the target stands on the ground at 0, so
    // the difference in height is 2.5.
    EXPECT_FLOAT_EQ(hits[0].offset.y, 2.5f);
    EXPECT_FLOAT_EQ(hits[0].offset.z, 0.0f);
}

// The wall lies at x 25 to 27 across the line to the enemy at x 40. It is added after the first
// shot, so the turret already has a target when its view is blocked.
TEST_F(CKarogTurretTest, AWallSendsItBackToSearching)
{
    Body(21, {40, 0, 0}, 1);
    CKarogTurret* turret = Turret();
    StepAt(*turret, kNow);
    ASSERT_EQ(turret->GetTargetUserSeq(), 21u);
    TakeSent();

    AddObject(pf::Box3({25, 0, -5}, {27, 20, 5}));
    // The view is tried again when the next shot is due, just after the delay. The same step then
    // drops the target and reports the new state.
    StepAt(*turret, kNow + kDelay + 0.01f);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStateSearching);
    EXPECT_EQ(turret->GetTargetUserSeq(), 0u);
    std::vector<Bytes> out = TakeSent();
    EXPECT_TRUE(TurretHits(out).empty());
    EXPECT_EQ(States(out), std::vector<int>{CKarogTurret::kStateSearching});

    // Hidden behind the wall the enemy is not taken again.
    StepAt(*turret, kNow + 2.0f);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStateSearching);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CKarogTurretTest, AShieldTakesTheHitAsKind14)
{
    // The shield counts when hero 6 also has state 256. Hero 6 without the state and hero 1 with
    // it are both hit on the body at x 39.
    const struct
    {
        unsigned char hero;
        unsigned int state;
        unsigned char damageType;
        float hitX;
    } cases[] = {
        {6, 256, CKarogTurret::kDamageShield, 37.0f}, // the shield before the body
        {6, 0, 0, 39.0f},                             // no skill, no shield: the body
        {1, 256, 11, 39.0f},                          // the second damage type of a body hit
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.hero) * 1000 + int(c.state));
        UserInfor& guard = Body(21, {40, 0, 0}, 1, c.hero);
        // All three cases get the same shield box, so hero and state alone make the difference.
        // Its front face is at local x -3, and 40 - 3 = 37.
        guard.uState = c.state;
        // The shield stands three to two units in front of the bearer, toward the turret.
        guard.obbHitBox[UtilCollision::HIT_BOX_SHIELD] = pf::OBox3(pf::Box3({-3, 0, -3}, {-2, 6, 3}));
        CKarogTurret* turret = Turret();
        StepAt(*turret, kNow);
        const std::vector<TurretHit> hits = TurretHits(TakeSent());
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damageType, c.damageType);
        EXPECT_FLOAT_EQ(hits[0].offset.x, c.hitX - 40.0f);
        g_EntityObjectManager.Release();
        Manager::User()->RemoveUserByUserSeq(21, [](UserInfor&) {});
    }
}

// The attack range includes its limit: 50 is shot at, 50.01 is not. The distance runs to the
// user's position, not to the near side of the body, which would be at 49.01. Both places are
// inside the detection range.
TEST_F(CKarogTurretTest, ATargetAtTheAttackRangeIsShotJustBeyondItIsLost)
{
    const struct
    {
        float x;
        std::size_t hits;
        int state;
    } cases[] = {{kAttack, 1, CKarogTurret::kStateShooting},
                 {kAttack + 0.01f, 0, CKarogTurret::kStateSearching}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        Body(21, {c.x, 0, 0}, 1);
        CKarogTurret* turret = Turret();
        StepAt(*turret, kNow);
        const std::vector<Bytes> out = TakeSent();
        EXPECT_EQ(TurretHits(out).size(), c.hits);
        EXPECT_EQ(turret->GetState(), c.state);
        // The target that is too far is given up in the step that took it, so the one report
        // already says searching.
        EXPECT_EQ(States(out), std::vector<int>{c.state});
        g_EntityObjectManager.Release();
        Manager::User()->RemoveUserByUserSeq(21, [](UserInfor&) {});
    }
}

// Unlike the attack range, the detection range leaves out its limit: an enemy at exactly 60 is
// ignored. Since not even a state report goes out, none of the three was taken for a moment and
// then lost.
TEST_F(CKarogTurretTest, AnEnemyOutsideTheDetectionRangeOrBelowZeroHealthIsNotTaken)
{
    Body(20, {kDetect, 0, 0}, 1);
    Body(21, {10, 0, 0}, 1).sHP = -1;
    Body(22, {0, 0, 10}, 0); // a mate
    CKarogTurret* turret = Turret();
    StepAt(*turret, kNow);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStateSearching);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CKarogTurretTest, TheOwnerSwitchingHeroDestroysItAtTheNextStep)
{
    CKarogTurret* turret = Turret();
    StepAt(*turret, kNow);
    // The turret is bound to its owner playing the turret's hero. It looks at this in its own
    // update, so nothing happens until the next step.
    me->btChar = 5;
    StepAt(*turret, kNow + kStep);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStateDestroyed);
    std::vector<Bytes> out = TakeSent();
    // Exactly one destroy message must exist before its bytes are read. The first step sent
    // nothing, as there are no enemies, so it is the first in the list.
    ASSERT_EQ(CountOf(out, kOpDestroy), 1u);
    std::uint32_t sender = 0;
    std::uint32_t entity = 0;
    std::memcpy(&sender, out[0].data() + 1, 4);
    std::memcpy(&entity, out[0].data() + 5, 4);
    EXPECT_EQ(sender, kMySeq);
    EXPECT_EQ(entity, kTurretId);
    // The server's destroy message removes it; until then it does nothing more.
    StepAt(*turret, kNow + 1.0f);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTurretId), turret);
}

// With no server to answer in this mode, the turret sets its health to zero, starts the flash and
// sound itself and leaves the registry when the action ends.
TEST_F(CKarogTurretTest, InTheRangeItIsDestroyedLocallyWithFlashSoundAndRemoval)
{
    Cloud::MapData::SetMode(12);
    CKarogTurret* turret = Turret();
    // The flash is made together with the turret and kept hidden until the destroy action shows
    // it.
    ASSERT_NE(turret->GetDestroyFlash(), nullptr);
    EXPECT_FALSE(turret->GetDestroyFlash()->isVisible());
    me->btChar = 5;
    StepAt(*turret, kNow);
    EXPECT_TRUE(TakeSent().empty()) << "nothing is sent in the range";
    EXPECT_EQ(turret->GetHP(), 0);
    EXPECT_TRUE(turret->GetDestroyFlash()->isVisible());
    EXPECT_EQ(m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect).back().file,
              CKarogTurret::kDestroySound);
    // A second destroy while the first runs changes nothing.
    turret->StartDestroyAction();
    // The action is still running after 0.1 s and over by 0.2 s, and the entry must stay until
    // then.
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTurretId), turret);
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTurretId), nullptr);
}

TEST_F(CKarogTurretTest, TheRangeMakesItWholeInThePlayersTeamAndPlacing)
{
    Cloud::MapData::SetMode(12);
    // The player is moved to team 1 so that the turret's team can be seen to come from the player.
    me->btTeam = 1;
    area->SendCreateEntityObject(ENTITY_OBJECT_KAROG_TURRET, nullptr);
    EXPECT_TRUE(TakeSent().empty());
    // The range makes the object directly, without a message, and notes its id in the player's
    // list of placed objects, where it is picked up here.
    auto* turret =
        dynamic_cast<CKarogTurret*>(g_EntityObjectManager.FindEntityObject(me->uPlacedObjectId[0]));
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->GetHP(), kTurretMaxHP);
    EXPECT_EQ(turret->GetTeam(), 1);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStatePlacing);
    EXPECT_EQ(turret->GetOwnerUserSeq(), kMySeq);
    ASSERT_NE(turret->GetHPGauge(), nullptr);
    EXPECT_EQ(turret->GetModelPosition(), me->pCharModel->getPosition3D());
    // Placing, it does nothing of its own.
    StepAt(*turret, kNow);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStatePlacing);
}

TEST_F(CKarogTurretTest, InTheRangeAShotDamagesAtOnceWithoutMessages)
{
    Cloud::MapData::SetMode(12);
    UserInfor& target = Body(21, {40, 0, 0}, 1);
    CKarogTurret* turret = Turret();
    StepAt(*turret, kNow);
    EXPECT_TRUE(TakeSent().empty());
    ASSERT_EQ(area->local.size(), 1u);
    EXPECT_EQ(area->local[0].user, &target);
    // The scene is given the health that remains: 100 - 12 = 88.
    EXPECT_EQ(area->local[0].hp, 100 - kTurretDamage);
    EXPECT_EQ(area->local[0].type, CKarogTurret::kHitKind);
    EXPECT_EQ(area->local[0].attacker, me);
    EXPECT_FLOAT_EQ(area->local[0].point.x, -1.0f) << "the offset from the target";
}

// Outside the range the same flash runs on the server's word, and the object takes itself out of
// the registry when it ends.
TEST_F(CKarogTurretTest, TheServersDestroyRemovesItAfterItsFlash)
{
    CKarogTurret* turret = Turret();
    turret->Destroy();
    EXPECT_TRUE(turret->GetDestroyFlash()->isVisible());
    m_rig.AdvanceTime(0.2f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTurretId), nullptr);
}

// Owner, sender and target are all gone while the turret is still in its shooting state. It must
// find no records and stay silent, both when the next shot would be due and much later.
TEST_F(CKarogTurretTest, AfterClearUsersItSendsAndPlaysNothing)
{
    Body(21, {40, 0, 0}, 1);
    CKarogTurret* turret = Turret();
    StepAt(*turret, kNow);
    ASSERT_EQ(turret->GetState(), CKarogTurret::kStateShooting);
    TakeSent();
    const std::size_t sounds = ShotSounds();
    Manager::User()->ClearUsers([](UserInfor&) {});
    UserInfoManager::MyClient = nullptr;
    for (float t : {kNow + kDelay + 0.01f, kNow + 2.0f, kNow + 5.0f})
        StepAt(*turret, t);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(ShotSounds(), sounds);
}

// The shock holds back the messages but not the timing: sounds come at 0 and 0.51 s, and none at
// 0.25 s because the delay of 0.5 s is not over.
TEST_F(CKarogTurretTest, ShockedItKeepsTheSoundOnItsRhythmButSendsNoHit)
{
    Body(21, {40, 0, 0}, 1);
    CKarogTurret* turret = Turret();
    turret->SetElectrified(true);
    StepAt(*turret, kNow);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStateShooting) << "the search goes on under the shock";
    EXPECT_EQ(ShotSounds(), 1u);
    StepAt(*turret, kNow + kDelay * 0.5f);
    EXPECT_EQ(ShotSounds(), 1u);
    StepAt(*turret, kNow + kDelay + 0.01f);
    EXPECT_EQ(ShotSounds(), 2u);
    // This covers all three shocked steps, so even the change to shooting went unreported.
    EXPECT_TRUE(TakeSent().empty());

    turret->SetElectrified(false);
    // The clock is now at 1.02 s, 0.51 s after the last sound, so the next shot is due and its hit
    // is sent again.
    StepAt(*turret, kNow + 2.0f * kDelay + 0.02f);
    EXPECT_EQ(TurretHits(TakeSent()).size(), 1u);
    EXPECT_EQ(ShotSounds(), 3u);
}

// The local player is not the owner, so this client neither searches nor sends. It takes the
// shooting state as given and keeps time for the sound.
TEST_F(CKarogTurretTest, OtherClientsPlayTheShotSoundOnTheOwnersRhythm)
{
    // Another hero 13 owns it; the server reports it shooting.
    Body(30, {0, 0, 30}, 1, CKarogTurret::kHero);
    Body(21, {40, 0, 0}, 0);
    CKarogTurret* turret = Turret(30);
    turret->SetState(CKarogTurret::kStateShooting);
    // With a delay of 0.5 s the sound plays at 0, 0.51 and 2 s. The steps at 0.2 and 0.7 s come
    // 0.2 and 0.19 s after the last one and stay silent.
    const float times[] = {kNow, kNow + 0.2f, kNow + kDelay + 0.01f, kNow + kDelay + 0.2f, kNow + 2.0f};
    const std::size_t expected[] = {1, 1, 2, 2, 3};
    for (std::size_t i = 0; i < std::size(times); ++i)
    {
        StepAt(*turret, times[i]);
        EXPECT_EQ(ShotSounds(), expected[i]) << i;
    }
    EXPECT_TRUE(TakeSent().empty());

    // Without the owner's record only the first sound of a new target plays.
    Manager::User()->RemoveUserByUserSeq(30, [](UserInfor&) {});
    StepAt(*turret, kNow + 5.0f);
    EXPECT_EQ(ShotSounds(), 3u);
}

// The width is 61 * health / maximum, held between 0 and 61: 200 of 400 gives 30.5, and 500 of 400
// stays at 61. A maximum of zero or less gives no width, which also keeps the division from being
// made with it.
TEST_F(CKarogTurretTest, TheHealthBarShrinksFromTheRightAndHasNoWidthWithoutAMaximum)
{
    const struct
    {
        short hp;
        short maxHp;
        float width;
    } cases[] = {{400, 400, 61.0f}, {0, 400, 0.0f}, {200, 400, 30.5f}, {-5, 400, 0.0f},
                 {500, 400, 61.0f}, {10, 0, 0.0f},  {10, -3, 0.0f}};
    CKarogTurret* turret = Turret();
    ASSERT_NE(turret->GetHPGauge(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.hp * 1000 + c.maxHp);
        turret->SetHP(c.hp);
        turret->SetMaxHP(c.maxHp);
        // Calling the base class's update directly refreshes the bar without the turret's own
        // searching and shooting.
        turret->CEntityObject::OnUpdate(kStep);
        const pf::Rect2 rect = turret->GetHPGauge()->getTextureRect();
        EXPECT_FLOAT_EQ(rect.size.width, c.width);
        // The left edge of the texture part stays fixed while the width changes, so the bar loses
        // its right end.
        EXPECT_FLOAT_EQ(rect.origin.x, 876.0f);
        EXPECT_FLOAT_EQ(rect.origin.y, 239.0f);
        EXPECT_FLOAT_EQ(rect.size.height, 13.0f);
    }
}

// Teams 0 and 1 each have a bar row and a texture. Any other team, here 2, gets no bar and falls
// back to the texture of team 1.
TEST_F(CKarogTurretTest, TheBarAndTextureFollowTheTeam)
{
    const struct
    {
        unsigned char team;
        bool sprites;
        float barY;
        const char* texture;
    } cases[] = {{0, true, 239.0f, "frog_sarn.png"},
                 {1, true, 266.0f, "frog_tormo.png"},
                 {2, false, 0.0f, "frog_tormo.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.team));
        CKarogTurret* turret = CKarogTurret::Create(m_layer);
        ASSERT_NE(turret, nullptr);
        turret->SetTeam(c.team);
        turret->SetHP(kTurretMaxHP);
        turret->CreateHPUI();
        turret->SetMaterialOnTeam();
        EXPECT_EQ(turret->GetHPGauge() != nullptr, c.sprites);
        if (c.sprites)
        {
            turret->UpdateHPUI();
            EXPECT_FLOAT_EQ(turret->GetHPGauge()->getTextureRect().origin.y, c.barY);
            // The bar hangs under a node of its own, which needs the layer's camera mask to be
            // drawn by the same cameras as the turret.
            EXPECT_EQ(turret->GetHPGauge()->getParent()->getCameraMask(), m_layer->getCameraMask());
        }
        EXPECT_EQ(turret->GetSprite3D()->getMeshByIndex(0)->getTextureFile(), c.texture);
        EXPECT_FALSE(turret->GetSprite3D()->getMeshByName("shot_point_01")->isVisible());
        EXPECT_EQ(turret->GetMaxHP(), kTurretMaxHP);
        EXPECT_EQ(turret->GetDamage(), kTurretDamage);
        EXPECT_EQ(turret->GetState(), CKarogTurret::kStatePlacing);
        // This turret was never registered, so it is released and deleted by hand.
        turret->Release();
        delete turret;
    }
}

TEST_F(CKarogTurretTest, ShotLinesAreLightBlueInTheFreezeModeAndYellowElsewhere)
{
    const struct
    {
        unsigned char mode;
        pf::RgbaF colour;
    } cases[] = {{9, {0.0f, 0.56f, 1.0f, 1.0f}}, {1, {1.0f, 1.0f, 0.0f, 1.0f}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        Cloud::MapData::SetMode(c.mode);
        Body(21, {40, 0, 0}, 1);
        CKarogTurret* turret = Turret();
        StepAt(*turret, kNow);
        ASSERT_FALSE(SystemShotLine::GetLines().empty());
        // The newest line is the last one. The pointer belongs to the static list and must not be
        // used after the Clear below.
        const ShotLine* line = SystemShotLine::GetLines().back();
        EXPECT_FLOAT_EQ(line->colour.r, c.colour.r);
        EXPECT_FLOAT_EQ(line->colour.g, c.colour.g);
        EXPECT_FLOAT_EQ(line->colour.b, c.colour.b);
        // The line starts at the centre of the turret's box and ends at x 39, where the ray meets
        // the body, not at the target's position of 40.
        EXPECT_FLOAT_EQ(line->start.y, 2.5f);
        EXPECT_FLOAT_EQ(line->end.x, 39.0f);
        SystemShotLine::Clear();
        g_EntityObjectManager.Release();
        Manager::User()->RemoveUserByUserSeq(21, [](UserInfor&) {});
    }
}

TEST_F(CKarogTurretTest, TheBaseObjectAnswersTheInlineOperations)
{
    CEntityObject* object = CEntityObject::Create(m_layer);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsLive());
    EXPECT_TRUE(object->NeedPlayHurtSprite());
    object->SetOwnerUserSeq(kMySeq);
    EXPECT_EQ(object->GetOwnerUserSeq(), kMySeq);
    EXPECT_TRUE(object->GetAABB().isEmpty()) << "no model";
    pf::ModelNode* model = pf::ModelNode::create(CKarogTurret::kModelFile);
    model->setPosition3D({10, 0, 0});
    model->setScale(0.5f);
    object->SetSprite3D(model);
    // The registered box is scaled first and then moved: x from -4 to 4 becomes -2 to 2 and, with
    // 10 added, 8 to 12, while the height of 10 becomes 5.
    EXPECT_EQ(object->GetAABB().min, (pf::Float3{8, 0, -2}));
    EXPECT_EQ(object->GetAABB().max, (pf::Float3{12, 5, 2}));

    // The owner's client is told by the sender's record, looked up at every call.
    EXPECT_FALSE(object->IsOwnersClient()) << "no sender";
    object->SetSendUser(me);
    EXPECT_TRUE(object->IsOwnersClient());
    // The sender is still there but no longer matches the owner's number, so this client must not
    // act for the object.
    object->SetOwnerUserSeq(kMySeq + 1);
    EXPECT_FALSE(object->IsOwnersClient());
    object->SetOwnerUserSeq(kMySeq);
    // The sender's record is removed while the object still holds its number; the next question
    // has to find nothing instead of reading freed memory.
    Manager::User()->RemoveUserByUserSeq(kMySeq, [](UserInfor&) {});
    UserInfoManager::MyClient = nullptr;
    EXPECT_FALSE(object->IsOwnersClient()) << "the sender has left";
    object->Release();
    delete object;
}

} // namespace
