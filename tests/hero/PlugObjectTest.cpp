// Hero 21's drone: its shot rhythm, its hover under ceilings, its end with the owner, the shock, and how
// other clients and a leaving owner see it.
#include "battle/AreaSkillFixture.h"

#include "App/GameSoundMgr.h"
#include "Hero/PlugObject.h"
#include "System/SystemShotLine.h"
#include "support/HeroRows.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

// Drone() registers its drone under this id, and the hit and destroy messages must carry the same
// one.
constexpr std::uint32_t kDroneId = 6;
constexpr short kDroneDamage = 10;
// FillDroneHero puts this into m_fArg1 of the hero row, and the first test reads it back as the
// new drone's hit points.
constexpr short kDroneMaxHP = 350;
constexpr float kDetect = 35.0f;
constexpr float kAttack = 30.0f;
constexpr std::uint8_t kOpHit = 26;
constexpr std::uint8_t kOpState = 233;
constexpr std::uint8_t kOpDestroy = 235;

class PlugObjectTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        // The base set-up goes first, because the lines below already use its me.
        AreaSkillFixture::SetUp();
        FillDroneHero();
        // Scaled by 0.3 the model's box is the drone's collision box, 3 by 1.2 by 3 about its position.
        pf::ModelEntry drone;
        // These sizes are half extents: 10 * 0.3 = 3 to each side and 4 * 0.3 = 1.2 up and down.
        drone.box = pf::Box3({-10.0f, -4.0f, -10.0f}, {10.0f, 4.0f, 10.0f});
        pf::MeshRecord skin;
        skin.name = "drone1";
        skin.box = drone.box;
        skin.texture = "drone1_sarn.png";
        drone.meshes = {skin};
        drone.materials.push_back({"drone1", {{"drone1.png", pf::TextureUsage::Diffuse}}});
        pf::ModelBook::Get().Register(PlugObject::kModelFile, drone);
        me->btChar = PlugObject::kHero;
        GameSoundMgr::s_inst.SetListenerPos(me);
    }

    void TearDown() override
    {
        // Shot lines are kept in static state, so they are cleared here; otherwise a later test
        // could read a line left by this one.
        SystemShotLine::Clear();
        AreaSkillFixture::TearDown();
    }

    static void FillDroneHero()
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        // Hero numbers count from one and rows from zero, hence the - 1. Only this row is filled
        // in.
        StCharacterData& plug = heroes[PlugObject::kHero - 1];
        plug.m_nSkillDamage = kDroneDamage;
        plug.m_fArg1 = kDroneMaxHP;
        plug.m_fArg2 = kDetect;
        plug.m_fArg3 = kAttack;
        testsupport::StoreHeroRows(heroes);
    }

    // A drone of the owner, at rest over it, hovering, in the registry; this client is the local player's.
    PlugObject* Drone(std::uint32_t owner = kMySeq)
    {
        PlugObject* drone = PlugObject::Create(m_layer);
        EXPECT_NE(drone, nullptr);
        // The sender is me whoever the owner is, so Drone(30) gives a drone owned by another
        // player, as this client sees it.
        drone->SetSendUser(me);
        drone->SetGameScene(area);
        drone->SetOwnerUserSeq(owner);
        drone->CreateHPUI();
        // The drone is set 12 above its owner only if the owner is registered, so a test with
        // another owner must add that body before it calls Drone().
        if (const UserInfor* user = Manager::User()->GetUserByUserSeq(owner))
            drone->GetSprite3D()->setPosition3D(user->vPosition + pf::Float3{0.0f, 12.0f, 0.0f});
        // The insertion has to succeed, so a test that makes a second drone must first wait until
        // the former one has left the registry.
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kDroneId, drone));
        return drone;
    }

    // The clock is set to an absolute time, while the update gets a single kStep however far the
    // clock jumped. A test can thus leap over a shot interval without the drone moving for that
    // long.
    void StepAt(PlugObject& drone, float time)
    {
        Cloud::GameData::SetGameTime(time);
        drone.OnUpdate(kStep);
    }

    // This is a running total over everything the recorder holds, so tests compare it with an
    // earlier count or with a running sum.
    std::size_t ShotSounds()
    {
        std::size_t n = 0;
        for (const auto& event : m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
            n += event.file == PlugObject::kShotSound ? 1 : 0;
        return n;
    }

    // The victims of the drone hits sent, checked for the drone's hit kind, damage and id.
    std::vector<std::uint32_t> DroneHits(const std::vector<Bytes>& sentBodies)
    {
        std::vector<std::uint32_t> out;
        for (const Bytes& body : sentBodies)
        {
            // A shot also sends a state report, so other kinds of message are passed over. The
            // empty check must come before the read of byte 0.
            if (body.empty() || body[0] != kOpHit)
                continue;
            EXPECT_EQ(body.size(), 57u);
            // EXPECT_EQ notes the failure but lets the test run on, so a short body is skipped
            // here before the copies below read as far as byte 28.
            if (body.size() < 57)
                continue;
            short damage = 0;
            std::uint32_t victim = 0;
            std::uint32_t entity = 0;
            // The fields lie unaligned in the body, so they are copied out: damage in bytes 7 to
            // 8, victim in 9 to 12, the drone's id in 25 to 28.
            std::memcpy(&damage, body.data() + 7, 2);
            std::memcpy(&victim, body.data() + 9, 4);
            std::memcpy(&entity, body.data() + 25, 4);
            EXPECT_EQ(body[5], PlugObject::kHitKind);
            EXPECT_EQ(damage, kDroneDamage);
            EXPECT_EQ(entity, kDroneId);
            out.push_back(victim);
        }
        return out;
    }
};

TEST_F(PlugObjectTest, ItShootsTheStepAfterTakingATargetThenInPairs)
{
    Body(21, {20, 0, 0}, 1);
    PlugObject* drone = Drone();
    EXPECT_EQ(drone->GetHP(), kDroneMaxHP);
    // The first step only takes the target and changes the state; the shot comes with the next
    // step.
    StepAt(*drone, kNow);
    EXPECT_EQ(drone->GetState(), PlugObject::kStateShooting);
    EXPECT_EQ(drone->GetTargetUserSeq(), 21u);
    EXPECT_TRUE(TakeSent().empty()) << "taking a target sends nothing";

    // Each gap runs from the shot before it. After the first of a pair 0.15 is too short and 0.16
    // enough; after the second 0.5 is too short and 0.51 enough.
    const float first = kNow + kStep;
    const struct
    {
        float time;
        std::size_t shots;
    } steps[] = {
        {first, 1},                 // at once
        {first + 0.15f, 0},         // the short interval not yet passed
        {first + 0.16f, 1},         // the second of the pair
        {first + 0.16f + 0.5f, 0},  // the long interval not yet passed
        {first + 0.16f + 0.51f, 1}, // the next pair begins
        {first + 0.16f + 0.51f + 0.16f, 1},
    };
    std::size_t sounds = ShotSounds();
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.time - kNow);
        StepAt(*drone, s.time);
        const std::vector<Bytes> out = TakeSent();
        const std::vector<std::uint32_t> hits = DroneHits(out);
        EXPECT_EQ(hits.size(), s.shots);
        EXPECT_EQ(CountOf(out, kOpState), s.shots) << "a state report after every shot";
        sounds += s.shots;
        EXPECT_EQ(ShotSounds(), sounds);
        for (std::uint32_t victim : hits)
            EXPECT_EQ(victim, 21u);
    }
    ASSERT_FALSE(SystemShotLine::GetLines().empty());
    // No step has followed the last shot, so the drone's shooting position is still the point
    // where the newest line began.
    const ShotLine* line = SystemShotLine::GetLines().back();
    EXPECT_FLOAT_EQ(line->colour.g, 252.0f / 255.0f);
    EXPECT_EQ(line->start, drone->GetShootPos());
}

TEST_F(PlugObjectTest, RisingIntoACeilingPutsItJustBelowAndSinking)
{
    // The ceiling's underside at 13.4: the collision box's top, 1.25 above the drone, meets it while rising.
    AddObject(pf::Box3({-20, 13.4f, -20}, {20, 20, 20}));
    PlugObject* drone = Drone();
    bool touched = false;
    float t = kNow;
    // The loop ends at the first turn downwards. The limit of 60 steps stops it if the turn never
    // comes, and the check of touched then fails.
    for (int i = 0; i < 60 && !touched; ++i)
    {
        // The direction is read before the step, so that a turn made within this very step is
        // seen.
        const PlugObject::ePlugDrone_Move_Direction before = drone->GetMoveDirection();
        StepAt(*drone, t += kStep);
        const float y = drone->GetModelPosition().y;
        // The ceiling is lower than the bob's top: only the ceiling turns it back down.
        if (before == PlugObject::PLUG_DRONE_MOVE_UP &&
            drone->GetMoveDirection() == PlugObject::PLUG_DRONE_MOVE_DOWN)
        {
            touched = true;
            EXPECT_NEAR(y, 13.4f - 1.25f - 0.01f, 1e-4f);
        }
        // At no step may the drone be above 13.4 - 1.25 - 0.01 = 12.14, apart from rounding.
        EXPECT_LE(y, 13.4f - 1.25f - 0.01f + 1e-4f) << i;
    }
    EXPECT_TRUE(touched);
    // Sinking, it leaves the ceiling again.
    StepAt(*drone, t += kStep);
    StepAt(*drone, t += kStep);
    EXPECT_LT(drone->GetModelPosition().y, 13.4f - 1.25f - 0.01f);
}

TEST_F(PlugObjectTest, TheOwnersDeathOrHeroChangeSendsItsDestroyOnce)
{
    const struct
    {
        const char* name;
        unsigned char hero;
        unsigned int state;
    } cases[] = {{"dead", PlugObject::kHero, 16}, {"another hero", 5, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case before left another hero or a dead state in me, so both are put back before a
        // new drone is made.
        me->btChar = PlugObject::kHero;
        me->uState = 0;
        PlugObject* drone = Drone();
        StepAt(*drone, kNow);
        TakeSent();
        me->btChar = c.hero;
        me->uState = c.state;
        StepAt(*drone, kNow + kStep);
        EXPECT_EQ(drone->GetState(), PlugObject::kStateDestroyed);
        std::vector<Bytes> out = TakeSent();
        // The assertion stops the test if there is no destroy message, since out[0] is read next.
        // That read also needs the destroy to be the first message sent.
        ASSERT_EQ(CountOf(out, kOpDestroy), 1u);
        std::uint32_t entity = 0;
        std::memcpy(&entity, out[0].data() + 5, 4);
        EXPECT_EQ(entity, kDroneId);
        // The drone is already in its destroyed state, so a later step must not send a second
        // destroy.
        StepAt(*drone, kNow + 1.0f);
        EXPECT_TRUE(TakeSent().empty());
        // The server's destroy: hidden at once, gone after its delay.
        drone->Destroy();
        EXPECT_FALSE(drone->IsModelVisible());
        ASSERT_NE(drone->GetDestroyFlash(), nullptr);
        EXPECT_FALSE(drone->GetDestroyFlash()->isVisible());
        // After this wait the drone is out of the registry and its pointer must not be used. The
        // next case needs the id free again.
        m_rig.AdvanceTime(0.2f);
        EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kDroneId), nullptr);
    }
}

TEST_F(PlugObjectTest, ShockedItKeepsOverTheOwnerAndIsSilent)
{
    Body(21, {20, 0, 0}, 1);
    PlugObject* drone = Drone();
    StepAt(*drone, kNow);
    // The second step fires, which proves that the drone was shooting before the shock silenced
    // it.
    StepAt(*drone, kNow + kStep);
    ASSERT_EQ(DroneHits(TakeSent()).size(), 1u);
    const std::size_t sounds = ShotSounds();
    drone->SetElectrified(true);
    const pf::Float3 to{5.0f, 0.0f, -4.0f};
    // The owner's record and model are moved together, so they agree on where the owner stands.
    me->vPosition = to;
    me->pCharModel->setPosition3D(to);
    // Nearly two seconds pass, several times the longest shot gap, so an unshocked drone would
    // have fired.
    for (float t = kNow + 0.1f; t < kNow + 2.0f; t += kStep)
        StepAt(*drone, t);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(ShotSounds(), sounds);
    const pf::Float3 at = drone->GetModelPosition();
    EXPECT_FLOAT_EQ(at.x, to.x);
    EXPECT_FLOAT_EQ(at.z, to.z);
    // Sideways the drone matches its owner exactly; the height gets leeway because it bobs around
    // 12.
    EXPECT_NEAR(at.y, 12.0f, 0.3f + kStep);
}

TEST_F(PlugObjectTest, OtherClientsSeeItFollowAndPlayShotsOnlyInState2)
{
    // The owner needs the drone's hero, since a drone whose owner plays another hero ends itself.
    UserInfor& owner = Body(30, {10, 0, 10}, 1, PlugObject::kHero);
    PlugObject* drone = Drone(30);
    const pf::Float3 to{-6.0f, 2.0f, 3.0f};
    owner.vPosition = to;
    owner.pCharModel->setPosition3D(to);
    for (float t = kNow; t < kNow + 1.0f; t += kStep)
        StepAt(*drone, t);
    EXPECT_EQ(ShotSounds(), 0u) << "hovering plays nothing";
    pf::Float3 at = drone->GetModelPosition();
    EXPECT_FLOAT_EQ(at.x, to.x);
    EXPECT_FLOAT_EQ(at.z, to.z);
    EXPECT_NEAR(at.y, to.y + 12.0f, 0.3f + kStep);

    // The state is set from outside and no target is given, yet shots must now be played.
    drone->SetState(PlugObject::kStateShooting);
    const float start = kNow + 2.0f;
    // The expected values are running totals. The shot at 0.16 closes the first pair; 0.6 is only
    // 0.44 later and plays nothing, while 0.67 is 0.51 later and starts the next pair.
    const float times[] = {start, start + 0.1f, start + 0.16f, start + 0.6f, start + 0.67f};
    const std::size_t expected[] = {1, 1, 2, 2, 3};
    for (std::size_t i = 0; i < std::size(times); ++i)
    {
        StepAt(*drone, times[i]);
        EXPECT_EQ(ShotSounds(), expected[i]) << i;
    }
    // The flash of its making and those of the three shots: each still played when the next came.
    EXPECT_EQ(drone->GetShootSprites().size(), 4u);
    EXPECT_TRUE(TakeSent().empty());
    // Once they have played, the oldest is shown again.
    m_rig.AdvanceTime(0.2f);
    pf::Billboard* oldest = drone->GetShootSprites().front();
    EXPECT_FALSE(oldest->isVisible());
    // This is 0.33 after the third shot, past the short gap, so a fourth shot is due.
    StepAt(*drone, start + 1.0f);
    EXPECT_EQ(ShotSounds(), 4u);
    EXPECT_EQ(drone->GetShootSprites().size(), 4u);
    // The finished flash moves from the front of the list to its back, which is why the list stays
    // at four.
    EXPECT_EQ(drone->GetShootSprites().back(), oldest);
    EXPECT_TRUE(oldest->isVisible());
}

TEST_F(PlugObjectTest, AnOwnerLeavingTheRegistryLeavesItStanding)
{
    Body(30, {10, 0, 10}, 1, PlugObject::kHero);
    PlugObject* drone = Drone(30);
    drone->SetState(PlugObject::kStateShooting);
    StepAt(*drone, kNow);
    const std::size_t sounds = ShotSounds();
    const pf::Float3 at = drone->GetModelPosition();
    Manager::User()->RemoveUserByUserSeq(30, [](UserInfor&) {});
    for (float t = kNow + 0.1f; t < kNow + 2.0f; t += kStep)
        StepAt(*drone, t);
    // The position is compared exactly: with its owner gone the drone does not even bob.
    EXPECT_EQ(drone->GetModelPosition(), at);
    EXPECT_EQ(ShotSounds(), sounds);
    EXPECT_EQ(drone->GetState(), PlugObject::kStateShooting);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kDroneId), drone);
}

} // namespace
