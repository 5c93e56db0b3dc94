// Hero 23's tank: its set-up, the reload between shots, whom the aim takes, the explosion's damage, the
// shells in flight, the rider leaving its hero or the battle, and the destroy.
#include "battle/AreaSkillFixture.h"

#include "App/GameSoundMgr.h"
#include "Cloud/CameraData.h"
#include "Hero/VivellyObject.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/RangeTarget.h"
#include "support/HeroRows.h"

#include "pf/Sound.h"

#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

constexpr std::uint32_t kId = 9;
constexpr short kDamage = 50;
constexpr short kMinDamage = 10;
constexpr float kRange = 400.0f; // squared: 20 units
constexpr short kMaxHP = 300;
constexpr unsigned int kSkill = 256;
constexpr std::uint8_t kOpShot = 63;
constexpr std::uint8_t kOpHit = 26;
constexpr std::uint8_t kOpSnail = 184;
constexpr std::uint8_t kOpDestroy = 235;
constexpr std::uint8_t kOpEntityDamage = 234;
constexpr std::uint8_t kTankDamageKind = 27;
constexpr const char* kRiderModel = "tank_rider.c3b";

// Tests drive two separate clocks by hand. `m_rig.AdvanceTime` runs delayed actions such as the
// set-up, the explosion and the removal, while `Cloud::GameData::SetGameTime` sets the time the
// reload is measured against. `OnUpdate` is called directly for following the rider, ball flight
// and the check that the rider still rides.
class VivellyObjectTest : public AreaSkillFixture
{
protected:
    // The base set-up comes first because the rider, the layer and the camera used below belong to
    // it. Models are registered before anything is created from their file names.
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        FillTankHero();
        pf::ModelEntry tank;
        tank.box = pf::Box3({-3.0f, 0.0f, -3.0f}, {3.0f, 4.0f, 3.0f});
        // The barrel bone sits 5 up and 10 forward of the tank's origin.
        tank.bones.push_back({VivellyObject::kBarrelBone, "", pf::Matrix4::Translation({0.0f, 5.0f, 10.0f})});
        pf::ModelBook::Get().Register(VivellyObject::kModelFile, tank);
        // The rider's model carries the weapon bone the tank hides.
        pf::ModelEntry rider;
        rider.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        rider.bones.push_back(
            {VivellyObject::kRiderWeaponBone, "", pf::Matrix4::Translation({2.0f, 4.0f, 0.0f})});
        pf::ModelBook::Get().Register(kRiderModel, rider);
        // The old model leaves the layer before the pointer is replaced; otherwise it would stay
        // in the scene beside the new one, with no user pointing to it.
        me->pCharModel->removeFromParent();
        me->pCharModel = pf::ModelNode::create(kRiderModel);
        m_layer->addChild(me->pCharModel);
        me->btChar = VivellyObject::kHero;
        me->uState = kSkill;
        GameSoundMgr::s_inst.SetListenerPos(me);
        // The camera behind the rider looks down -z at the height of 3.
        camera->setPosition3D({0.0f, 3.0f, 40.0f});
        // Eye and look-at point share the height of 3, so the aim ray is level and meets an
        // upright face at y = 3.
        camera->lookAt({0.0f, 3.0f, 0.0f});
        Cloud::CameraData::SetCameraDistanceZ(10.0f);
    }

    // The camera distance is static and outlives the fixture, so it goes back to 0 for whichever
    // test runs next.
    void TearDown() override
    {
        Cloud::CameraData::SetCameraDistanceZ(0.0f);
        AreaSkillFixture::TearDown();
    }

    // Rows are indexed by hero number minus one, so hero 23 is row 22. The other rows stay blank,
    // and nothing takes effect until the whole table is stored.
    static void FillTankHero()
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        StCharacterData& tank = heroes[VivellyObject::kHero - 1];
        tank.m_nSkillDamage = kDamage;
        tank.m_fArg1 = 10.0f;
        tank.m_fArg2 = kMaxHP;
        tank.m_fArg3 = kMinDamage;
        tank.m_fArg4 = kRange;
        testsupport::StoreHeroRows(heroes);
    }

    // The rider's tank as the skill-on message makes it on the rider's client; set up unless asked not.
    VivellyObject* Tank(bool setUp = true, UserInfor* rider = nullptr)
    {
        rider = rider != nullptr ? rider : me;
        VivellyObject* tank = VivellyObject::Create(m_layer);
        EXPECT_NE(tank, nullptr);
        // The send user stays the local user even when another rider owns the tank; only the owner
        // and the team follow `rider`.
        tank->SetSendUser(me);
        tank->SetGameScene(area);
        tank->SetOwnerUserSeq(rider->uUserSeq);
        tank->SetTeam(rider->btTeam);
        tank->CreateHPUI();
        // Every tank uses the same id, so a test that needs a second one must destroy the first
        // before calling this again.
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kId, tank));
        tank->StartAction();
        // 0.4 s is past the set-up delay: the tank is still hidden at 0.3 s.
        if (setUp)
            m_rig.AdvanceTime(0.4f);
        return tank;
    }

    // Counts plays since the recorder began and clears nothing, so a second explosion in the same
    // test reads 2, not 1.
    std::size_t Sounds(const char* file)
    {
        std::size_t n = 0;
        for (const auto& event : m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
            n += event.file == file ? 1 : 0;
        return n;
    }

    // Copies the bytes because the offset in a message need not be aligned for a float. There is
    // no bounds check: the caller makes sure that `at` plus 12 bytes fit, as with offset 62 in a
    // 74-byte shot.
    static pf::Float3 F3At(const Bytes& body, std::size_t at)
    {
        pf::Float3 v;
        std::memcpy(&v, body.data() + at, sizeof v);
        return v;
    }
};

TEST_F(VivellyObjectTest, SetUpAfterTheDelayHidesTheRidersWeapon)
{
    pf::BoneSocket* hand = me->pCharModel->getAttachNode(VivellyObject::kRiderWeaponBone);
    ASSERT_NE(hand, nullptr);
    VivellyObject* tank = Tank(false);
    EXPECT_EQ(tank->GetHP(), kMaxHP);
    EXPECT_EQ(tank->GetMaxHP(), kMaxHP);
    EXPECT_FALSE(tank->IsMeshVisible());
    EXPECT_EQ(tank->GetState(), VIVELLY_TANK_NONE);
    // Together with the next advance this brackets the delay: nothing at 0.3 s, set up by 0.4 s.
    m_rig.AdvanceTime(0.3f);
    EXPECT_FALSE(tank->IsMeshVisible());
    m_rig.AdvanceTime(0.1f);
    EXPECT_TRUE(tank->IsMeshVisible());
    EXPECT_EQ(tank->GetState(), VIVELLY_TANK_IDLE);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_FLOAT_EQ(tank->GetHPBoard()->getPosition3D().y, 30.0f);

    // It follows the rider.
    me->pCharModel->setPosition3D({5.0f, 0.0f, 7.0f});
    // The new position is taken over in the update, not at the moment the rider moves.
    tank->OnUpdate(kStep);
    EXPECT_EQ(tank->GetModelPosition(), (pf::Float3{5.0f, 0.0f, 7.0f}));
}

TEST_F(VivellyObjectTest, ThePressWhileHiddenFiresNothing)
{
    VivellyObject* tank = Tank(false);
    // A refused press must leave the last shot time at 0. If it were stamped with the current
    // time, the shot after the set-up would have to wait for the reload, since the game time does
    // not move in this test.
    tank->Shoot(pf::Float3(), pf::Float3());
    EXPECT_TRUE(sent.TakeOpcode(kOpShot).empty());
    EXPECT_FLOAT_EQ(tank->GetLastShootTime(), 0.0f);
    // The first shot is still free once it is up.
    m_rig.AdvanceTime(0.4f);
    tank->Shoot(pf::Float3(), pf::Float3());
    EXPECT_EQ(sent.TakeOpcode(kOpShot).size(), 1u);
}

TEST_F(VivellyObjectTest, TheFirstShotIsFreeAndTheNextWaitsForTheReload)
{
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    ASSERT_EQ(sent.TakeOpcode(kOpShot).size(), 1u);
    EXPECT_FLOAT_EQ(tank->GetLastShootTime(), kNow);
    EXPECT_EQ(tank->GetState(), VIVELLY_TANK_SHOT);

    // With the tolerance the limit is 1.33333 - 0.001 = 1.33233 s, so 1.3323 just misses and
    // 1.3325 just passes. The cases also build on each other: a refused press must not restart the
    // reload, or the last one, 0.0002 s after the second, would be refused too.
    struct Case
    {
        float after;
        bool fires;
    };
    // The reload of 1.33333 s has a tolerance of 0.001 s.
    const Case cases[] = {{0.5f, false}, {1.3323f, false}, {1.3325f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.after);
        Cloud::GameData::SetGameTime(kNow + c.after);
        tank->Shoot(pf::Float3(), pf::Float3());
        EXPECT_EQ(sent.TakeOpcode(kOpShot).size(), c.fires ? 1u : 0u);
    }
}

TEST_F(VivellyObjectTest, TheAimTakesTheFirstUserInRegistryOrderElseTheMapElseNothing)
{
    // Both on the ray: the farther one was registered first. The rider in the way does not count.
    UserInfor& far = Body(20, {0.0f, 0.5f, -30.0f}, 1);
    // This user is nearer the camera, so picking by distance would give a z of about -9 instead of
    // the expected -29.
    UserInfor& near = Body(21, {0.0f, 0.0f, -10.0f}, 1);
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    std::vector<Bytes> shots = sent.TakeOpcode(kOpShot);
    ASSERT_EQ(shots.size(), 1u);
    // The three vectors read below start at 38, 50 and 62, twelve bytes each, so the last one ends
    // exactly at 74.
    ASSERT_EQ(shots[0].size(), 74u);
    // The ray runs at y = 3, but the expected y is 0.5, where the user's model stands. The z is
    // the front of its box, one unit ahead of the centre at -30.
    const pf::Float3 target{0.0f, 0.5f, -29.0f};
    EXPECT_EQ(me->vSkillAimDir, target) << "the hit point at the user's model height";
    EXPECT_EQ(F3At(shots[0], 38), target);
    EXPECT_EQ(F3At(shots[0], 50), (pf::Float3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(F3At(shots[0], 62).y, 1.0f) << "the camera's up";
    EXPECT_EQ(tank->GetBoomCount(), 1u);
    EXPECT_EQ(Sounds(VivellyObject::kShotSound), 1u);

    // Off the ray: the map's box.
    far.pCharModel->setPosition3D({40.0f, 0.0f, 0.0f});
    near.pCharModel->setPosition3D({-40.0f, 0.0f, 0.0f});
    // The box spans heights 0 to 10 and its front face is at z = -50, so the level ray enters it
    // at (0, 3, -50). Here the point keeps the ray's own height, unlike a hit on a user.
    AddObject(pf::Box3({-5.0f, 0.0f, -60.0f}, {5.0f, 10.0f, -50.0f}));
    Cloud::GameData::SetGameTime(kNow + 2.0f);
    tank->Shoot(pf::Float3(), pf::Float3());
    shots = sent.TakeOpcode(kOpShot);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(me->vSkillAimDir.z, -50.0f, 1e-3f);
    EXPECT_NEAR(me->vSkillAimDir.y, 3.0f, 1e-3f);
    // For the map the shot carries the normal of the face that was hit, pointing back at the
    // camera; for a user it was straight up.
    EXPECT_EQ(F3At(shots[0], 50), (pf::Float3{0.0f, 0.0f, 1.0f}));
}

TEST_F(VivellyObjectTest, AShotAtNothingIsSentButShowsNothing)
{
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    std::vector<Bytes> shots = sent.TakeOpcode(kOpShot);
    ASSERT_EQ(shots.size(), 1u);
    // With no target the message still goes out, carrying a zero point.
    EXPECT_EQ(F3At(shots[0], 38), pf::Float3());
    EXPECT_EQ(tank->GetBoomCount(), 0u);
    EXPECT_EQ(Sounds(VivellyObject::kShotSound), 0u);
    EXPECT_EQ(tank->GetState(), VIVELLY_TANK_SHOT) << "the shot clip all the same";
    // The reload was used.
    Cloud::GameData::SetGameTime(kNow + 1.0f);
    tank->Shoot(pf::Float3(), pf::Float3());
    EXPECT_TRUE(sent.TakeOpcode(kOpShot).empty());
}

TEST_F(VivellyObjectTest, TheExplosionHurtsEnemiesUpToTheRangeOnTheRidersClient)
{
    Body(20, {20.0f, 0.0f, 0.0f}, 1);  // exactly at the range from the target
    Body(21, {20.01f, 0.0f, 0.0f}, 1); // beyond
    Body(22, {5.0f, 0.0f, 0.0f}, 0);   // a mate
    Body(23, {0.0f, 0.0f, 0.0f}, 1);   // at the target
    // It stands well inside the range but spawned only a second ago, so it must be missing from
    // the hits.
    Body(24, {1.0f, 0.0f, 0.0f}, 1).fSpawnTime = kNow - 1.0f;
    VivellyObject* tank = Tank();
    // The rider is moved 40 units off so that distances taken from it would hurt nobody; they have
    // to be taken from the target point.
    me->pCharModel->setPosition3D({0.0f, 0.0f, -40.0f});
    // Despite its name this field holds the target point of the blast, not a direction.
    me->vSkillAimDir = pf::Float3{0.0f, 0.0f, 0.0f};
    // Called directly, without a shot, so neither the reload nor the explosion delay plays a part.
    tank->Damage();
    const auto hits = Hits(kOpHit);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].victim, 20u);
    EXPECT_EQ(hits[0].damage, kMinDamage) << "the damage falls to the minimum at the range";
    EXPECT_EQ(hits[1].victim, 23u);
    EXPECT_EQ(hits[1].damage, kDamage);
}

// The blast reaches skill objects as well as users: a shot's explosion hurts the objects within the
// rider's skill range of its target with the tank's damage kind.
TEST_F(VivellyObjectTest, TheExplosionHurtsSkillObjectsInRange)
{
    Body(20, {0.0f, 0.0f, -30.0f}, 1);
    auto place = [this](std::uint32_t id, const pf::Float3& at)
    {
        RangeTarget* object = RangeTarget::Create(m_layer);
        pf::ModelNode* model = pf::ModelNode::create(kBodyModel);
        model->setPosition3D(at);
        object->SetSprite3D(model);
        object->SetHP(100);
        object->SetGameScene(area);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(id, object));
    };
    // The shot strikes the user's box at z = -29, so this object is 2 units from the blast. The
    // next one is about 30 away, a square of 901 against the range of 400.
    place(40, {0.0f, 0.0f, -31.0f});
    place(41, {30.0f, 0.0f, -30.0f}); // beyond the range
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    // The explosion comes between 0.25 and 0.35 s after the shot.
    m_rig.AdvanceTime(0.35f);
    const std::vector<Bytes> hurts = sent.TakeOpcode(kOpEntityDamage);
    ASSERT_EQ(hurts.size(), 1u);
    ASSERT_GE(hurts[0].size(), 12u);
    std::uint32_t entity = 0;
    // The kind is the single byte at 5 and the entity id the four bytes from 6, an unaligned
    // offset, hence the copy.
    std::memcpy(&entity, hurts[0].data() + 6, 4);
    EXPECT_EQ(hurts[0][5], kTankDamageKind);
    EXPECT_EQ(entity, 40u);
}

TEST_F(VivellyObjectTest, TheOtherTeamsSnailTakesDoubleDamageOnlyWhileShown)
{
    Cloud::MapData::SetMode(2);
    Mode::Escort* escort = Mode::Mgr::GetEscort();
    pf::ModelNode* snail = pf::ModelNode::create(kBodyModel);
    m_layer->addChild(snail);
    snail->setPosition3D({0.0f, 0.0f, 0.0f});
    escort->SetSnailModel(1, snail);
    // An enemy on the same spot is the control: it must be hit both times, which shows that only
    // the snail's part depends on its visibility.
    Body(20, {0.0f, 0.0f, 0.0f}, 1);
    VivellyObject* tank = Tank();
    me->vSkillAimDir = pf::Float3{0.0f, 0.0f, 0.0f};

    tank->Damage();
    // Everything is taken at once because messages of two opcodes are examined from the same
    // blast.
    std::vector<Bytes> bodies = TakeSent();
    EXPECT_EQ(CountOf(bodies, kOpHit), 1u);
    ASSERT_EQ(CountOf(bodies, kOpSnail), 1u);
    for (const Bytes& body : bodies)
        if (body[0] == kOpSnail)
        {
            short damage = 0;
            std::memcpy(&damage, body.data() + 7, sizeof damage);
            // The snail stands on the target, so nothing is lost to distance: 2 * 50 = 100.
            EXPECT_EQ(damage, 2 * kDamage);
        }

    snail->setVisible(false);
    tank->Damage();
    bodies = TakeSent();
    EXPECT_EQ(CountOf(bodies, kOpSnail), 0u);
    EXPECT_EQ(CountOf(bodies, kOpHit), 1u) << "users are hurt all the same";
}

TEST_F(VivellyObjectTest, TheExplosionComesAfterTheDelayWithItsSound)
{
    Body(20, {0.0f, 0.0f, -30.0f}, 1);
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    EXPECT_TRUE(Hits(kOpHit).empty());
    m_rig.AdvanceTime(0.25f);
    EXPECT_EQ(Sounds(VivellyObject::kBoomSound), 0u);
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(Sounds(VivellyObject::kBoomSound), 1u);
    EXPECT_EQ(Hits(kOpHit).size(), 1u);
    EXPECT_EQ(tank->GetBoomCount(), 0u);
    EXPECT_EQ(tank->GetState(), VIVELLY_TANK_IDLE) << "back from the shot clip";
}

TEST_F(VivellyObjectTest, TwoShellsInFlightEachExplodeAndLeaveNoEntry)
{
    Body(20, {0.0f, 0.0f, -30.0f}, 1);
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    m_rig.AdvanceTime(0.1f);
    // Launches a second shell without going through `Shoot`, so the reload does not hold it back.
    tank->PlayVivellySkillCircle();
    EXPECT_EQ(tank->GetBoomCount(), 2u);
    // The first shell is now 0.35 s old and has exploded; the second is only 0.25 s old. The next
    // 0.1 s brings the second to the same age. Each explosion must remove its own entry and leave
    // the other's alone.
    m_rig.AdvanceTime(0.25f);
    EXPECT_EQ(Sounds(VivellyObject::kBoomSound), 1u);
    EXPECT_EQ(tank->GetBoomCount(), 1u);
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(Sounds(VivellyObject::kBoomSound), 2u);
    EXPECT_EQ(tank->GetBoomCount(), 0u);
    g_EntityObjectManager.DestroyEntityObject(tank);
}

TEST_F(VivellyObjectTest, ABallFliesFromTheBarrelAndHidesAfterItsFlight)
{
    Body(20, {0.0f, 0.0f, -30.0f}, 1);
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    ASSERT_EQ(tank->GetBullets().size(), 1u);
    TankBullet* bullet = tank->GetBullets()[0];
    EXPECT_TRUE(bullet->IsFlying());
    EXPECT_TRUE(bullet->isVisible());
    // The flight lasts ten updates: after nine the ball is still in the air, and the tenth hides
    // it.
    for (int i = 0; i < 9; ++i)
        tank->OnUpdate(kStep);
    EXPECT_TRUE(bullet->IsFlying());
    tank->OnUpdate(kStep);
    EXPECT_FALSE(bullet->IsFlying());
    EXPECT_FALSE(bullet->isVisible());

    // The next shot reuses it.
    Cloud::GameData::SetGameTime(kNow + 2.0f);
    // Lets the first explosion pass before firing again. The ball stays in the list after its
    // flight, so the old pointer is still good and the list does not grow.
    m_rig.AdvanceTime(0.4f);
    tank->Shoot(pf::Float3(), pf::Float3());
    EXPECT_EQ(tank->GetBullets().size(), 1u);
    EXPECT_TRUE(bullet->IsFlying());
}

TEST_F(VivellyObjectTest, TheLocalRiderLeavingItsHeroOrDyingAsksForTheDestroy)
{
    struct Case
    {
        const char* name;
        unsigned char hero;
        unsigned int state;
        bool mine;
        bool sends;
    };
    const Case cases[] = {
        {"still riding", 23, kSkill, true, false},
        {"another hero", 5, kSkill, true, true},
        {"dead", 23, kSkill | 16, true, true},
        {"another client's tank", 5, kSkill, false, false},
    };
    // A second rider of the same hero, for the case where the tank belongs to another client.
    UserInfor& other = Body(30, {10.0f, 0.0f, 0.0f}, 1, 23);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserInfor& rider = c.mine ? *me : other;
        rider.btChar = c.hero;
        rider.uState = c.state;
        VivellyObject* tank = Tank(true, &rider);
        // Drops whatever the creation sent, so that only messages from the updates are counted.
        sent.Take();
        tank->OnUpdate(kStep);
        // The second update meets the same condition again and must not repeat the request.
        tank->OnUpdate(kStep);
        EXPECT_EQ(sent.TakeOpcode(kOpDestroy).size(), c.sends ? 1u : 0u) << "once";
        EXPECT_EQ(tank->GetState() == VIVELLY_TANK_DESTROY, c.sends);
        // The request alone does not remove the tank, and the next pass inserts another under the
        // same id.
        g_EntityObjectManager.DestroyEntityObject(tank);
        rider.btChar = 23;
        rider.uState = kSkill;
    }
}

TEST_F(VivellyObjectTest, ARiderGoneLeavesTheTankIdle)
{
    Body(20, {0.0f, 0.0f, -30.0f}, 1);
    VivellyObject* tank = Tank();
    tank->Shoot(pf::Float3(), pf::Float3());
    Manager::User()->ClearUsers([](UserInfor&) {});
    // Clearing the registry leaves this pointer and `me` referring to a user that is gone, so both
    // are reset before the tank is touched again.
    UserInfoManager::MyClient = nullptr;
    me = nullptr;
    tank->OnUpdate(kStep);
    tank->PlayAnim(VIVELLY_TANK_RUN);
    tank->ShowUserWeapon();
    // The explosion already under way still has to run and clear its entry, though without a rider
    // it hurts nobody.
    m_rig.AdvanceTime(0.4f);
    EXPECT_TRUE(Hits(kOpHit).empty());
    EXPECT_EQ(tank->GetBoomCount(), 0u);
    // Well past the reload, so the silence that follows comes from the missing rider and not from
    // the wait.
    Cloud::GameData::SetGameTime(kNow + 2.0f);
    tank->Shoot(pf::Float3(), pf::Float3());
    EXPECT_TRUE(sent.TakeOpcode(kOpShot).empty());
    // The destroy must work without a rider to give the weapon back to.
    tank->StartDestroyAction();
    m_rig.AdvanceTime(0.3f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kId), nullptr);
}

TEST_F(VivellyObjectTest, TheDestroyGivesTheWeaponBackAndRemovesTheTankAfterItsFlash)
{
    pf::BoneSocket* hand = me->pCharModel->getAttachNode(VivellyObject::kRiderWeaponBone);
    VivellyObject* tank = Tank();
    ASSERT_FALSE(hand->isVisible());
    ASSERT_NE(tank->GetDieBill(), nullptr);
    tank->StartDestroyAction();
    EXPECT_EQ(tank->GetState(), VIVELLY_TANK_DESTROY);
    EXPECT_EQ(tank->GetHP(), 0);
    EXPECT_TRUE(hand->isVisible());
    EXPECT_TRUE(tank->GetDieBill()->isVisible());
    EXPECT_EQ(Sounds(VivellyObject::kDestroySound), 1u);
    // The mesh goes first, while the tank stays registered so that its flash can finish; the entry
    // is gone by 0.25 s in all.
    m_rig.AdvanceTime(0.1f);
    EXPECT_FALSE(tank->IsMeshVisible());
    EXPECT_NE(g_EntityObjectManager.FindEntityObject(kId), nullptr);
    m_rig.AdvanceTime(0.15f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kId), nullptr);
}

TEST_F(VivellyObjectTest, InTheRangeTheExplosionHurtsLocallyAndAHeroChangeRemovesTheTankItself)
{
    // In this mode damage is applied through the area's local call instead of a hit message.
    Cloud::MapData::SetMode(12);
    UserInfor& target = Body(20, {0.0f, 0.0f, 0.0f}, 1);
    VivellyObject* tank = Tank();
    me->pCharModel->setPosition3D({0.0f, 0.0f, -40.0f});
    me->vSkillAimDir = pf::Float3{0.0f, 0.0f, 0.0f};
    tank->Damage();
    ASSERT_EQ(area->local.size(), 1u);
    EXPECT_EQ(area->local[0].user, &target);
    // The call passes the health that is left, 100 - 50 = 50, not the damage.
    EXPECT_EQ(area->local[0].hp, 100 - kDamage);
    EXPECT_EQ(area->local[0].type, VivellyObject::kDamageType);
    EXPECT_EQ(area->local[0].point, (pf::Float3{0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(area->local[0].attacker, me);
    EXPECT_TRUE(Hits(kOpHit).empty());

    // Outside this mode the rider's client would ask for the destroy by message; here the tank
    // starts its own removal.
    me->btChar = 5;
    tank->OnUpdate(kStep);
    EXPECT_TRUE(sent.TakeOpcode(kOpDestroy).empty());
    m_rig.AdvanceTime(0.3f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kId), nullptr);
}

TEST_F(VivellyObjectTest, AClipChangeKeepsTheSetUpAndTheRemoval)
{
    VivellyObject* tank = Tank(false);
    tank->SetState(VIVELLY_TANK_RUN); // as an entity message may set it before the set-up
    // Changing the clip may stop only the previous clip. Stopping every action on the tank would
    // also cancel the pending set-up, and it would stay hidden.
    tank->PlayAnim(VIVELLY_TANK_IDLE);
    m_rig.AdvanceTime(0.4f);
    EXPECT_TRUE(tank->IsMeshVisible()) << "the set-up still came";

    tank->StartDestroyAction();
    // The same rule after the destroy has begun: losing the pending removal would leave a dead
    // tank registered.
    tank->PlayAnim(VIVELLY_TANK_RUN);
    m_rig.AdvanceTime(0.3f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kId), nullptr) << "the removal still came";
}

} // namespace
