// Hero 15's trap: what sets it off, whom it hurts and how much, what it sends, how long it lives, who sees
// it, and its set-up and removal.
#include "battle/AreaSkillFixture.h"

#include "App/GameSoundMgr.h"
#include "Hero/CPupuTrap.h"
#include "Mode/SingleTrainingMode.h"
#include "support/HeroRows.h"

#include "pf/Actions.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <functional>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

constexpr std::uint32_t kTrapId = 6;
// With 30 the three bands give different values, 30, 22 and 15, and 30 x 0.75 = 22.5 also shows
// the cut to a whole number.
constexpr short kDamage = 30;
constexpr short kMaxHP = 300;
// Hero 3's skill damage: the local player's record replaces the trap's damage in the set-up.
constexpr short kLocalDamage = 44;
// Seconds an armed trap lasts, stored in the hero row's m_fArg2. Placing does not use them up.
constexpr float kLife = 20.0f;
// The opcodes are the first byte of a body. User, snail and object hits each have their own
// message and layout, read by the helpers below.
constexpr std::uint8_t kOpHit = 26;
constexpr std::uint8_t kOpSnailHit = 184;
constexpr std::uint8_t kOpEntityDamage = 234;
constexpr std::uint8_t kOpDestroy = 235;
constexpr unsigned int kMateSeq = 40;
constexpr unsigned int kEnemySeq = 50;

// Runs one or more traps against users, objects and the escort snail, then reads the sent bodies
// back into small records. The local player owns the trap unless a test says otherwise, and most
// tests step the trap by hand.
class CPupuTrapTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        FillTrapHero();
        // Both models are registered before any trap is made, so that creation and set-up find the
        // meshes, the materials and the clip.
        pf::ModelEntry dung;
        dung.box = pf::Box3({-4.0f, 0.0f, -4.0f}, {4.0f, 1.5f, 4.0f});
        pf::MeshRecord skin;
        skin.name = "dung1";
        skin.box = dung.box;
        // The trap's mesh starts with one team's texture and the placing model's with the other's.
        // Whichever team is set up, one of the two has to be changed, so a set-up that does
        // nothing fails for both teams.
        skin.texture = "dung1_tormo.png";
        dung.meshes = {skin};
        dung.materials.push_back({"dung1_tormo", {{"dung1_tormo.png", pf::TextureUsage::Diffuse}}});
        // The normal map stands first on purpose of the check: the set-up must choose the texture
        // by its Diffuse usage, as taking the first entry would give dung1_sarn_n.png.
        dung.materials.push_back({"dung1_sarn",
                                  {{"dung1_sarn_n.png", pf::TextureUsage::Normal},
                                   {"dung1_sarn.png", pf::TextureUsage::Diffuse}}});
        pf::ModelBook::Get().Register(CPupuTrap::kModelFile, dung);
        pf::ModelEntry ani;
        ani.box = dung.box;
        // The record was copied into dung above, so it can be changed and used again for the
        // second model.
        skin.name = "dung1_ani";
        skin.texture = "dung1_ani_sarn.png";
        ani.meshes = {skin};
        ani.materials.push_back({"dung1_ani_sarn", {{"dung1_ani_sarn.png", pf::TextureUsage::Diffuse}}});
        ani.materials.push_back({"dung1_ani_tormo", {{"dung1_ani_tormo.png", pf::TextureUsage::Diffuse}}});
        pf::ClipRecord clip;
        // The placing model is hidden after this half second. Tests that wait for it advance 0.55
        // or 0.6 s.
        clip.duration = 0.5f;
        ani.clips.push_back(clip);
        pf::ModelBook::Get().Register(CPupuTrap::kAniModelFile, ani);
        // The owner stands far off: its own mates and itself are never hit.
        me->btChar = CPupuTrap::kHero;
        me->pCharModel->setPosition3D({0.0f, 0.0f, -200.0f});
        // Takes the player's position, so it follows the move above.
        GameSoundMgr::s_inst.SetListenerPos(me);
    }

    static void FillTrapHero()
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        StCharacterData& creamy = heroes[CPupuTrap::kHero - 1];
        creamy.m_nSkillDamage = kDamage;
        creamy.m_fArg1 = kMaxHP;
        creamy.m_fArg2 = kLife;
        // Hero 3 is row 2. Its different damage lets the set-up test tell the local player's value
        // from the trap's own.
        heroes[2].m_nSkillDamage = kLocalDamage;
        testsupport::StoreHeroRows(heroes);
    }

    // A trap of the owner at the point, set up in the state, in the registry.
    CPupuTrap* Trap(int state = CPupuTrap::kStateArmed, std::uint32_t id = kTrapId,
                    unsigned int owner = kMySeq, const pf::Float3& at = {})
    {
        CPupuTrap* trap = CPupuTrap::Create(m_layer);
        EXPECT_NE(trap, nullptr);
        // The sender is the local player for each trap made here. Given another owner, the trap
        // plays the part of one seen from a foreign client.
        trap->SetSendUser(me);
        trap->SetGameScene(area);
        trap->SetOwnerUserSeq(owner);
        const UserInfor* ownerRecord = Manager::User()->GetUserByUserSeq(owner);
        // The trap's side is that of its owner at this moment, or 0 if the owner has no record. A
        // later change of the owner's team does not reach this copy.
        trap->SetTeam(ownerRecord != nullptr ? ownerRecord->btTeam : 0);
        trap->SetHP(kMaxHP);
        trap->CreateHPUI();
        trap->GetSprite3D()->setPosition3D(at);
        // State and team must stand before Setup, which decides from them whether the model is
        // shown. The position is set earlier as well, so the set-up sees the final place.
        trap->SetState(state);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(id, trap));
        // Setup also replaces the damage with that of the local player's hero. The fixture's
        // player uses the trap's hero, so it stays 30 unless a test changes the hero first.
        trap->Setup();
        return trap;
    }

    // A plain enemy object (owned by the user) with a model at the point.
    CEntityObject* Object(std::uint32_t id, unsigned int owner, const pf::Float3& at)
    {
        CEntityObject* object = CEntityObject::Create(m_layer);
        object->SetSprite3D(pf::ModelNode::create("trap_test_object.c3b"));
        object->GetSprite3D()->setPosition3D(at);
        // The object gets an owner and no team. Objects that differ just in their owner are hit or
        // spared, so the trap judges the side by the owner.
        object->SetOwnerUserSeq(owner);
        object->SetGameScene(area);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(id, object));
        return object;
    }

    pf::ModelNode* Snail(unsigned char team, const pf::Float3& at)
    {
        pf::ModelNode* snail = pf::ModelNode::create("trap_test_snail.c3b");
        m_layer->addChild(snail);
        snail->setPosition3D(at);
        // The escort mode keeps one model for each team, and the trap finds the snail through it.
        // A test that makes several snails has to clear the entry with null between them.
        Mode::Mgr::GetEscort()->SetSnailModel(team, snail);
        return snail;
    }

    void Forget(unsigned int seq)
    {
        // The callback receives the record being removed, and the tests need nothing done with it.
        Manager::User()->RemoveUserByUserSeq(seq, [](UserInfor&) {});
    }

    static std::vector<std::uint8_t> Opcodes(const std::vector<Bytes>& bodies)
    {
        // An empty body counts as opcode 0, so the list keeps the number and order of the
        // messages.
        std::vector<std::uint8_t> out;
        for (const Bytes& body : bodies)
            out.push_back(body.empty() ? 0 : body[0]);
        return out;
    }

    // The fields of a user hit that the tests compare. The point is where the hit comes from, the
    // trap's position, and not the victim's.
    struct UserHit
    {
        std::uint32_t victim;
        unsigned char type;
        short damage;
        pf::Float3 point;
    };
    static std::vector<UserHit> UserHits(const std::vector<Bytes>& bodies)
    {
        std::vector<UserHit> out;
        for (const Bytes& body : bodies)
        {
            if (body.empty() || body[0] != kOpHit)
                continue;
            // The size is fixed at 57 bytes. A wrong one fails the test, and the body is then
            // skipped so that the reads below stay inside it.
            EXPECT_EQ(body.size(), 57u);
            if (body.size() < 57)
                continue;
            UserHit hit{};
            hit.type = body[5];
            // The fields lie at 5, 7, 9 and 33 with no alignment, which is why they are copied by
            // memcpy and not read through a cast pointer.
            std::memcpy(&hit.damage, body.data() + 7, 2);
            std::memcpy(&hit.victim, body.data() + 9, 4);
            std::memcpy(&hit.point, body.data() + 33, 12);
            out.push_back(hit);
        }
        return out;
    }

    struct ObjectHit
    {
        std::uint32_t entity;
        unsigned char type;
        short damage;
    };
    static std::vector<ObjectHit> ObjectHits(const std::vector<Bytes>& bodies)
    {
        std::vector<ObjectHit> out;
        for (const Bytes& body : bodies)
        {
            // Type at 5, entity at 6 to 9 and damage at 10 and 11 make 12 bytes the least that can
            // be read. A shorter body is left out and shows up as a missing hit in the caller's
            // count.
            if (body.empty() || body[0] != kOpEntityDamage || body.size() < 12)
                continue;
            ObjectHit hit{};
            hit.type = body[5];
            std::memcpy(&hit.entity, body.data() + 6, 4);
            std::memcpy(&hit.damage, body.data() + 10, 2);
            out.push_back(hit);
        }
        return out;
    }

    struct SnailHit
    {
        unsigned char type;
        std::int32_t target;
        short damage;
    };
    static std::vector<SnailHit> SnailHits(const std::vector<Bytes>& bodies)
    {
        std::vector<SnailHit> out;
        for (const Bytes& body : bodies)
        {
            // Type at 1, target at 2 to 5 and damage at 7 and 8, so 9 bytes are needed. Byte 6 is
            // not read.
            if (body.empty() || body[0] != kOpSnailHit || body.size() < 9)
                continue;
            SnailHit hit{};
            hit.type = body[1];
            std::memcpy(&hit.target, body.data() + 2, 4);
            std::memcpy(&hit.damage, body.data() + 7, 2);
            out.push_back(hit);
        }
        return out;
    }
};

TEST_F(CPupuTrapTest, AnEnemyBelowTenUnitsSetsItOffAtTenItDoesNot)
{
    const struct
    {
        float x;
        bool off;
    } cases[] = {{9.9f, true}, {10.0f, false}};
    // Both cases use the same trap id and enemy number, so registry and user list are cleared at
    // the end of each pass.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.x);
        Body(kEnemySeq, {c.x, 0, 0}, 1);
        CPupuTrap* trap = Trap();
        // Empties the log, so that what is read after the step comes from that step alone.
        TakeSent();
        trap->OnUpdate(kStep);
        const std::vector<Bytes> out = TakeSent();
        // The limit is strict: 9.9 sets it off, and exactly 10.0 leaves it armed with nothing
        // sent.
        EXPECT_EQ(trap->GetState(), c.off ? CPupuTrap::kStateFinished : CPupuTrap::kStateArmed);
        EXPECT_EQ(CountOf(out, kOpDestroy), c.off ? 1u : 0u);
        EXPECT_EQ(UserHits(out).size(), c.off ? 1u : 0u);
        g_EntityObjectManager.Release();
        Forget(kEnemySeq);
    }
}

TEST_F(CPupuTrapTest, VictimsTakeTheirBandOnceEachAfterTheDestroy)
{
    // Set off by the enemy at 5; the mate beside it and the owner are not hit.
    Body(50, {5, 0, 0}, 1);
    // The three outer enemies test the limits 17.5 and 27.5. 17.4 is still in the second band,
    // exactly 17.5 is already in the third, and exactly 27.5 is outside and gets no message.
    Body(51, {0, 0, 17.4f}, 1);
    Body(52, {-17.5f, 0, 0}, 1);
    Body(53, {0, 0, -27.5f}, 1);
    Body(kMateSeq, {4, 0, 0}, 0);
    // Users and trap move together, so the distances stay the same. Away from the origin, a hit
    // measured from or reported at the origin would show.
    const pf::Float3 at{100, 0, 100};
    for (unsigned int seq : {50u, 51u, 52u, 53u, kMateSeq})
    {
        UserInfor* user = Manager::User()->GetUserByUserSeq(seq);
        user->pCharModel->setPosition3D(user->pCharModel->getPosition3D() + at);
    }
    CPupuTrap* trap = Trap(CPupuTrap::kStateArmed, kTrapId, kMySeq, at);
    TakeSent();
    trap->OnUpdate(kStep);
    const std::vector<Bytes> out = TakeSent();
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0][0], kOpDestroy) << "the destroy goes first";
    const std::vector<UserHit> hits = UserHits(out);
    ASSERT_EQ(hits.size(), 3u);
    // The hits come in the order of the users' numbers here. 53 is out of reach, and the mate is
    // missing though it stands nearest.
    const std::uint32_t victims[] = {50, 51, 52};
    const short damages[] = {kDamage, 22, 15}; // 30, 30 x 0.75 cut to 22, 30 x 0.5
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].victim, victims[i]);
        EXPECT_EQ(hits[i].damage, damages[i]);
        EXPECT_EQ(hits[i].type, CPupuTrap::kHitKind);
        EXPECT_EQ(hits[i].point, at) << "the trap's position";
    }

    // Gone off, it does nothing more until the server removes it.
    trap->OnUpdate(kStep);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CPupuTrapTest, TheBandsOfOneDamage)
{
    // d2 is the squared distance: 100 is 10 squared, 306.25 is 17.5 squared and 756.25 is 27.5
    // squared. A limit belongs to the band outside it. Fractions are cut towards zero, so 31 x 0.5
    // = 15.5 gives 15 and -30 x 0.75 = -22.5 gives -22, where rounding down would give -23.
    const struct
    {
        short damage;
        float d2;
        short expected;
    } cases[] = {{30, 0.0f, 30},     {30, 99.99f, 30},  {30, 100.0f, 22}, {30, 306.0f, 22},
                 {30, 306.25f, 15},  {31, 306.25f, 15}, {30, 756.0f, 15}, {30, 756.25f, 0},
                 {-30, 200.0f, -22}, {-31, 500.0f, -15}};
    for (const auto& c : cases)
        EXPECT_EQ(CPupuTrap::BandDamage(c.damage, c.d2), c.expected) << c.damage << " at " << c.d2;
}

TEST_F(CPupuTrapTest, EnemyObjectsTakeTheirBandMatesObjectsNothing)
{
    // This user sets the trap off. Objects take damage but do not trigger it, as the range test
    // shows with an enemy object well within 10 units.
    Body(kEnemySeq, {3, 0, 0}, 1);
    // Stands out of reach, present so that object 24 has an owner whose team can be looked up.
    Body(kMateSeq, {0, 0, 100}, 0);
    Object(20, kEnemySeq, {0, 0, 5});
    Object(21, kEnemySeq, {0, 0, 15});
    Object(22, kEnemySeq, {0, 0, 20});
    // 28 squared is 784, past 756.25, so this object gets no message.
    Object(23, kEnemySeq, {0, 0, 28});
    Object(24, kMateSeq, {0, 0, 5});
    CEntityObject* hidden = Object(25, kEnemySeq, {0, 0, -5});
    // A hidden model does not protect its object: number 25 is hit in full like number 20.
    hidden->GetSprite3D()->setVisible(false);
    CPupuTrap* trap = Trap();
    TakeSent();
    trap->OnUpdate(kStep);
    const std::vector<ObjectHit> hits = ObjectHits(TakeSent());
    ASSERT_EQ(hits.size(), 4u);
    const std::uint32_t ids[] = {20, 21, 22, 25};
    const short damages[] = {kDamage, 22, 15, kDamage};
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(hits[i].entity, ids[i]);
        EXPECT_EQ(hits[i].damage, damages[i]);
        EXPECT_EQ(hits[i].type, CPupuTrap::kHitKind);
    }
}

TEST_F(CPupuTrapTest, TheEnemySnailSetsItOffAloneAndTakesFullDamage)
{
    // Modes 2 and 11 let the snail count, mode 1 does not. The third case separates the two
    // ranges: at 12 a user would take 22, but the snail takes full damage below 10 units and
    // nothing beyond.
    const struct
    {
        const char* name;
        unsigned char mode;
        unsigned char snailTeam;
        float snailX;
        float userX; // 0: nobody near
        bool off;
        bool snailHit;
    } cases[] = {
        {"snail alone at 9", 2, 1, 9.0f, 0.0f, true, true},
        {"snail alone, night escort", 11, 1, 9.0f, 0.0f, true, true},
        {"snail at 12 with a user at 5: full bands for users only", 2, 1, 12.0f, 5.0f, true, false},
        {"own snail near", 2, 0, 5.0f, 0.0f, false, false},
        {"no escort mode", 1, 1, 5.0f, 0.0f, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        Snail(c.snailTeam, {c.snailX, 0, 0});
        // The user stands on the side away from the snail. For userX 0 it is put 300 units off, so
        // an enemy exists in each case but cannot be the trigger.
        Body(kEnemySeq, {c.userX != 0.0f ? -c.userX : 0.0f, 0, c.userX != 0.0f ? 0.0f : 300.0f}, 1);
        CPupuTrap* trap = Trap();
        TakeSent();
        trap->OnUpdate(kStep);
        const std::vector<Bytes> out = TakeSent();
        EXPECT_EQ(CountOf(out, kOpDestroy), c.off ? 1u : 0u);
        const std::vector<SnailHit> snail = SnailHits(out);
        ASSERT_EQ(snail.size(), c.snailHit ? 1u : 0u);
        if (c.snailHit)
        {
            EXPECT_EQ(snail[0].damage, kDamage);
            EXPECT_EQ(snail[0].type, CPupuTrap::kHitKind);
            // back() is the last message sent, so with users hit as well the snail's hit still
            // follows them.
            EXPECT_EQ(Opcodes(out).back(), kOpSnailHit) << "after the user hits";
        }
        g_EntityObjectManager.Release();
        // The next case may use the other team's snail, and a model left in this slot would still
        // count.
        Mode::Mgr::GetEscort()->SetSnailModel(c.snailTeam, nullptr);
        Forget(kEnemySeq);
    }
}

TEST_F(CPupuTrapTest, ASnailHitAfterAUserTriggerFollowsTheUserHits)
{
    Cloud::MapData::SetMode(2);
    // Both stand below 10 units. The user is the trigger, and the snail still gets its hit, the
    // full 30.
    Snail(1, {0, 0, 8});
    Body(kEnemySeq, {6, 0, 0}, 1);
    CPupuTrap* trap = Trap();
    TakeSent();
    trap->OnUpdate(kStep);
    const std::vector<Bytes> out = TakeSent();
    EXPECT_EQ(Opcodes(out), (std::vector<std::uint8_t>{kOpDestroy, kOpHit, kOpSnailHit}));
    const std::vector<SnailHit> snail = SnailHits(out);
    ASSERT_EQ(snail.size(), 1u);
    EXPECT_EQ(snail[0].damage, kDamage);
}

TEST_F(CPupuTrapTest, TwoTrapsOfOneOwnerGoOffAndExpireEachOnItsOwn)
{
    CPupuTrap* near = Trap(CPupuTrap::kStateArmed, 6, kMySeq, {0, 0, 0});
    CPupuTrap* far = Trap(CPupuTrap::kStateArmed, 7, kMySeq, {100, 0, 0});
    // Trap() has already run the set-up, which gave the trap its 20 s, so the shorter life has to
    // be set afterwards.
    far->SetLifeTime(1.0f);
    Body(kEnemySeq, {2, 0, 0}, 1);
    TakeSent();
    // The registry steps both traps in one call, which shows that one going off leaves the other's
    // state alone.
    g_EntityObjectManager.OnUpdate(kStep);
    std::vector<Bytes> out = TakeSent();
    ASSERT_EQ(CountOf(out, kOpDestroy), 1u);
    std::uint32_t entity = 0;
    // In a destroy message the entity id lies at 5 to 8. It is read from out[0] because the
    // destroy precedes the hits.
    std::memcpy(&entity, out[0].data() + 5, 4);
    EXPECT_EQ(entity, 6u);
    EXPECT_EQ(UserHits(out).size(), 1u) << "the far trap does not reach";
    EXPECT_EQ(near->GetState(), CPupuTrap::kStateFinished);
    EXPECT_EQ(far->GetState(), CPupuTrap::kStateArmed);

    // The far one runs out of life by itself.
    for (int i = 0; i < 40 && far->GetState() == CPupuTrap::kStateArmed; ++i)
        g_EntityObjectManager.OnUpdate(kStep);
    // The near trap is still in the registry and is stepped along, so the single destroy also
    // shows that a finished trap stays silent.
    out = TakeSent();
    ASSERT_EQ(CountOf(out, kOpDestroy), 1u);
    std::memcpy(&entity, out[0].data() + 5, 4);
    EXPECT_EQ(entity, 7u);
    EXPECT_TRUE(UserHits(out).empty());
}

TEST_F(CPupuTrapTest, NoLifeIsLostWhilePlacingAnArmedTrapExpiresBelowZero)
{
    CPupuTrap* trap = Trap(CPupuTrap::kStatePlacing);
    EXPECT_FLOAT_EQ(trap->GetLifeTime(), kLife);
    Body(kEnemySeq, {1, 0, 0}, 1); // no trigger while placing
    // The enemy stands 1 unit away for the whole loop, so neither the trigger nor the life runs
    // before the trap is armed.
    for (int i = 0; i < 90; ++i)
        trap->OnUpdate(kStep);
    EXPECT_FLOAT_EQ(trap->GetLifeTime(), kLife);
    EXPECT_EQ(trap->GetState(), CPupuTrap::kStatePlacing);
    EXPECT_TRUE(TakeSent().empty());
    // The enemy must leave before the trap is armed, or the next step would set it off and hide
    // the expiry.
    Forget(kEnemySeq);

    trap->SetState(CPupuTrap::kStateArmed);
    trap->SetLifeTime(0.05f);
    trap->OnUpdate(kStep);
    // Life falls by the length of the step and is still above 0 here, so nothing is sent.
    EXPECT_NEAR(trap->GetLifeTime(), 0.05f - kStep, 1e-6f);
    EXPECT_TRUE(TakeSent().empty());
    trap->SetLifeTime(0.0f);
    // A step of length 0 leaves life at exactly 0 and checks the limit alone. The next real step
    // takes it below 0.
    trap->OnUpdate(0.0f);
    EXPECT_TRUE(TakeSent().empty()) << "0 is not below 0";
    trap->OnUpdate(kStep);
    EXPECT_EQ(CountOf(TakeSent(), kOpDestroy), 1u);
    EXPECT_EQ(trap->GetState(), CPupuTrap::kStateFinished);
}

TEST_F(CPupuTrapTest, TheOwnersClientRemovesItForDeathIceLockOrAnotherHero)
{
    const struct
    {
        const char* name;
        int state;
        unsigned int motion;
        unsigned char hero;
        bool removed;
    } cases[] = {
        {"placing, dead", CPupuTrap::kStatePlacing, 16, CPupuTrap::kHero, true},
        {"placing, ice-locked", CPupuTrap::kStatePlacing, 8192, CPupuTrap::kHero, true},
        {"armed, dead", CPupuTrap::kStateArmed, 16, CPupuTrap::kHero, false},
        {"placing, another hero", CPupuTrap::kStatePlacing, 0, 2, true},
        {"armed, another hero", CPupuTrap::kStateArmed, 0, 2, true},
        {"placing, alive", CPupuTrap::kStatePlacing, 1, CPupuTrap::kHero, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPupuTrap* trap = Trap(c.state);
        TakeSent();
        // Changed after Trap(), so the set-up still runs with a living owner of the right hero and
        // the step alone meets the new condition.
        me->uState = c.motion;
        me->btChar = c.hero;
        trap->OnUpdate(kStep);
        EXPECT_EQ(CountOf(TakeSent(), kOpDestroy), c.removed ? 1u : 0u);
        EXPECT_EQ(trap->GetState(), c.removed ? CPupuTrap::kStateFinished : c.state);
        // The player's record is shared by the cases, so it is put back before the next trap is
        // made.
        me->uState = 0;
        me->btChar = CPupuTrap::kHero;
        g_EntityObjectManager.Release();
    }
}

TEST_F(CPupuTrapTest, OnlyTheOwnersClientCountsAndTriggers)
{
    // User 30 owns the trap and is in team 1. The local player and the mate are in team 0, so the
    // mate 1 unit away is a valid target that the owner's client would act on.
    Body(30, {0, 0, 300}, 1, CPupuTrap::kHero);
    Body(kMateSeq, {1, 0, 0}, 0); // an enemy of the trap's owner
    CPupuTrap* trap = Trap(CPupuTrap::kStateArmed, kTrapId, 30);
    for (int i = 0; i < 10; ++i)
        trap->OnUpdate(kStep);
    EXPECT_TRUE(TakeSent().empty());
    // Life does not run down on a foreign client either, so its value there is no measure of the
    // time left.
    EXPECT_FLOAT_EQ(trap->GetLifeTime(), kLife);
    EXPECT_EQ(trap->GetState(), CPupuTrap::kStateArmed);

    // The sender's record, looked up at every step: once it has left, nothing runs.
    CPupuTrap* mine = Trap(CPupuTrap::kStateArmed, kTrapId + 1);
    Body(kEnemySeq, {1, 0, 0}, 1);
    Forget(kMySeq);
    // MyClient pointed to the record just removed, so it is cleared with it.
    UserInfoManager::MyClient = nullptr;
    mine->OnUpdate(kStep);
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_EQ(mine->GetState(), CPupuTrap::kStateArmed);
}

TEST_F(CPupuTrapTest, InTheRangeDamageIsLocalAndTheTrapLeavesAfterItsFlash)
{
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    UserInfor& target = Body(kEnemySeq, {0, 0, 12}, 1);
    // At 6.4 units from the trap (4 along x, 5 along z) this object would be near enough, but an
    // object does not set the trap off. The user starts at 12.6 and is then moved to 9.
    Object(20, kEnemySeq, {0, 0, 5});
    CPupuTrap* trap = Trap(CPupuTrap::kStateArmed, kTrapId, kMySeq, {4, 0, 0});
    TakeSent();
    // Nobody within 10 units: nothing.
    trap->OnUpdate(kStep);
    EXPECT_TRUE(area->local.empty());
    target.pCharModel->setPosition3D({4, 0, 9});
    trap->OnUpdate(kStep);
    ASSERT_EQ(area->local.size(), 1u);
    EXPECT_EQ(area->local[0].user, &target);
    // The range passes on the health that is left, 100 - 30 = 70, and not the damage.
    EXPECT_EQ(area->local[0].hp, 100 - kDamage);
    EXPECT_EQ(area->local[0].type, CPupuTrap::kHitKind);
    EXPECT_EQ(area->local[0].attacker, me);
    EXPECT_EQ(area->local[0].point, (pf::Float3{4, 0, 0}));
    const std::vector<Bytes> out = TakeSent();
    // In the range nothing goes to the server, neither hit nor destroy. The damage is applied on
    // this client and the trap removes itself.
    EXPECT_EQ(CountOf(out, kOpDestroy), 0u);
    EXPECT_EQ(CountOf(out, kOpHit), 0u);
    EXPECT_EQ(trap->GetState(), CPupuTrap::kStateFinished);
    EXPECT_TRUE(trap->IsModelVisible());
    EXPECT_TRUE(trap->GetDestroyFlash()->isVisible());
    // Half a second passes between going off and removal: it is still registered after 0.4 s and
    // gone after 0.6 s.
    m_rig.AdvanceTime(0.4f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTrapId), trap);
    m_rig.AdvanceTime(0.2f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTrapId), nullptr);
}

TEST_F(CPupuTrapTest, TheRangeLaysItWithEightyHealthInThePlayersTeam)
{
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    me->btTeam = 1;
    // The request is answered on the spot in this mode, so the trap is registered when the call
    // returns, with its id in slot 1 of the player's placed objects.
    area->SendCreateEntityObject(ENTITY_OBJECT_PUPU_TRAP, nullptr);
    EXPECT_TRUE(TakeSent().empty());
    auto* trap = dynamic_cast<CPupuTrap*>(g_EntityObjectManager.FindEntityObject(me->uPlacedObjectId[1]));
    ASSERT_NE(trap, nullptr);
    // Current and maximum health differ from the start: the range gives 80, while the maximum of
    // 300 comes from the hero row.
    EXPECT_EQ(trap->GetHP(), 80);
    EXPECT_EQ(trap->GetMaxHP(), kMaxHP);
    EXPECT_EQ(trap->GetTeam(), 1);
    EXPECT_EQ(trap->GetState(), CPupuTrap::kStatePlacing);
    EXPECT_EQ(trap->GetOwnerUserSeq(), kMySeq);
    ASSERT_NE(trap->GetHPGauge(), nullptr);
    ASSERT_NE(trap->GetAniSprite3D(), nullptr);
    // The trap model and the separate placing model do not share a parent position, so both have
    // to be put where the player stands.
    EXPECT_EQ(trap->GetModelPosition(), me->pCharModel->getPosition3D());
    EXPECT_EQ(trap->GetAniSprite3D()->getPosition3D(), me->pCharModel->getPosition3D());
}

TEST_F(CPupuTrapTest, VisibilityByTeamReconTeamChangeShockAndGoingOff)
{
    // Mate and enemy stand 300 units off so that neither sets off a trap. They serve as owners on
    // each side and as the users who carry the recon.
    Body(kMateSeq, {0, 0, 300}, 0, CPupuTrap::kHero);
    Body(kEnemySeq, {0, 0, -300}, 1, CPupuTrap::kHero);
    UserInfor* mate = Manager::User()->GetUserByUserSeq(kMateSeq);
    UserInfor* enemy = Manager::User()->GetUserByUserSeq(kEnemySeq);
    using Act = std::function<void(CPupuTrap&)>;
    const Act none = [](CPupuTrap&) {};
    // Each row makes a trap, checks it, runs the act, waits and checks again. The local player is
    // the one who looks and starts in team 0, so kMateSeq owns a friendly trap and kEnemySeq a
    // hostile one.
    const struct
    {
        const char* name;
        unsigned int owner;
        int state;
        Act act;
        bool before; // right after the set-up
        bool after;  // after the act and the wait
        // Longer than the placing clip of 0.5 s, so a friendly trap being placed, hidden at first,
        // has appeared by the second check.
        float wait = 0.55f;
    } cases[] = {
        {"own team, placing", kMateSeq, CPupuTrap::kStatePlacing, none, false, true},
        {"other team, placing", kEnemySeq, CPupuTrap::kStatePlacing, none, false, false},
        {"own team, armed", kMateSeq, CPupuTrap::kStateArmed, none, true, true},
        {"other team, armed", kEnemySeq, CPupuTrap::kStateArmed, none, false, false},
        {"recon of my side shows an enemy trap", kEnemySeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t) { t.SetInvisibleObjectByRecon(mate, true); }, false, true},
        {"recon of my side ends", kEnemySeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t)
         {
             t.SetInvisibleObjectByRecon(me, true);
             t.SetInvisibleObjectByRecon(me, false);
         },
         false, false},
        {"recon of the other side leaves my trap", kMateSeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t) { t.SetInvisibleObjectByRecon(enemy, false); }, true, true},
        {"recon of the trap's own side does nothing", kEnemySeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t) { t.SetInvisibleObjectByRecon(enemy, true); }, false, false},
        {"recon while placing does nothing", kEnemySeq, CPupuTrap::kStatePlacing,
         [&](CPupuTrap& t) { t.SetInvisibleObjectByRecon(me, true); }, false, false},
        {"team change: the new own team's trap appears", kEnemySeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t)
         {
             // The call compares the trap's team with the player's current one, so the record is
             // changed before it.
             me->btTeam = 1;
             t.SetInvisibleObjectByTeamChange(me, false);
         },
         false, true},
        {"team change: the new enemy's trap vanishes", kMateSeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t)
         {
             me->btTeam = 1;
             t.SetInvisibleObjectByTeamChange(me, false);
         },
         true, false},
        {"team change while placing does nothing", kMateSeq, CPupuTrap::kStatePlacing,
         [&](CPupuTrap& t)
         {
             // Stops the pending appearance of the placing trap. Without this it would show up
             // after the clip, and the result could not tell whether the team change did anything.
             t.GetSprite3D()->stopAllActions();
             me->btTeam = 1;
             t.SetInvisibleObjectByTeamChange(me, true);
         },
         false, false},
        {"electric shock shows it", kEnemySeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t)
         {
             // Setting the flag alone shows nothing yet. The following step acts on it, also for a
             // trap owned by someone else.
             t.SetElectrified(true);
             t.OnUpdate(kStep);
         },
         false, true},
        // Going off removes the trap after 0.5 s: read it just before.
        {"going off shows it", kEnemySeq, CPupuTrap::kStateArmed,
         [&](CPupuTrap& t) { t.StartDestroyAction(); }, false, true, 0.45f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Some acts move the player to team 1, so each case starts by setting it back.
        me->btTeam = 0;
        CPupuTrap* trap = Trap(c.state, kTrapId, c.owner);
        EXPECT_EQ(trap->IsModelVisible(), c.before);
        c.act(*trap);
        m_rig.AdvanceTime(c.wait);
        EXPECT_EQ(trap->IsModelVisible(), c.after);
        g_EntityObjectManager.Release();
    }
}

TEST_F(CPupuTrapTest, SetupTakesTheLocalDamageTheTeamTexturesOpacityAndTheFlash)
{
    const struct
    {
        unsigned char team;
        const char* trapTexture;
        const char* aniTexture;
    } cases[] = {{0, "dung1_sarn.png", "dung1_ani_sarn.png"}, {1, "dung1_tormo.png", "dung1_ani_tormo.png"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.team));
        me->btTeam = c.team;
        // Made by hand and not through Trap(), because the values between creation and set-up are
        // checked as well.
        CPupuTrap* trap = CPupuTrap::Create(m_layer);
        ASSERT_NE(trap, nullptr);
        EXPECT_FALSE(trap->IsModelVisible()) << "made hidden";
        EXPECT_EQ(trap->GetDestroyFlash(), nullptr) << "no flash before the set-up";
        // The value comes from the trap's own hero row. It also stands when there is no local
        // player, as the end of this test shows.
        EXPECT_EQ(trap->GetDamage(), kDamage);
        trap->SetSendUser(me);
        trap->SetGameScene(area);
        trap->SetOwnerUserSeq(kMySeq);
        trap->SetTeam(c.team);
        trap->SetHP(kMaxHP);
        trap->CreateHPUI();
        // Model and gauge are made nearly transparent, so the 255 found later can only come from
        // the set-up.
        trap->GetSprite3D()->setOpacity(10);
        trap->GetHPGauge()->setOpacity(10);
        me->btChar = 3; // the local record's damage replaces the trap's own
        trap->Setup();
        EXPECT_EQ(trap->GetDamage(), kLocalDamage);
        EXPECT_EQ(trap->GetSprite3D()->getMeshByIndex(0)->getTextureFile(), c.trapTexture);
        ASSERT_NE(trap->GetAniSprite3D(), nullptr);
        EXPECT_EQ(trap->GetAniSprite3D()->getMeshByIndex(0)->getTextureFile(), c.aniTexture);
        // The placing model hangs in the layer and not under the trap's model, so it needs the
        // layer's camera mask to be drawn by the same camera. Being outside, it also has to be
        // removed separately when the trap goes.
        EXPECT_EQ(trap->GetAniSprite3D()->getParent(), m_layer);
        EXPECT_EQ(trap->GetAniSprite3D()->getCameraMask(), m_layer->getCameraMask());
        EXPECT_FLOAT_EQ(trap->GetAniSprite3D()->getScale(), CPupuTrap::kModelScale);
        EXPECT_EQ(trap->GetSprite3D()->getOpacity(), 255);
        EXPECT_EQ(trap->GetHPGauge()->getOpacity(), 255);
        ASSERT_NE(trap->GetDestroyFlash(), nullptr);
        EXPECT_FALSE(trap->GetDestroyFlash()->isVisible());
        EXPECT_TRUE(trap->GetAniSprite3D()->isVisible());
        m_rig.AdvanceTime(0.6f);
        EXPECT_FALSE(trap->GetAniSprite3D()->isVisible()) << "hidden after its clip";
        // This trap never entered the registry, so the test has to release and delete it itself.
        trap->Release();
        delete trap;
        me->btChar = CPupuTrap::kHero;
    }

    // Without a local player the creation's damage stays.
    UserInfoManager::MyClient = nullptr;
    CPupuTrap* trap = CPupuTrap::Create(m_layer);
    trap->SetGameScene(area);
    // The set-up must also run for a trap with no sender, owner or health gauge.
    trap->Setup();
    EXPECT_EQ(trap->GetDamage(), kDamage);
    trap->Release();
    delete trap;
}

TEST_F(CPupuTrapTest, TheServersDestroyShowsFlashesSoundsAndRemovesAfterHalfASecond)
{
    CPupuTrap* trap = Trap(CPupuTrap::kStateArmed, kTrapId, kMySeq, {3, 0, 0});
    trap->SetHP(120);
    // Hidden first, so the later check shows that the destroy makes the model visible again.
    trap->GetSprite3D()->setVisible(false);
    me->pCharModel->setPosition3D({0, 0, -10});
    // Brings the listener from 200 units away to about 10 before the destroy sound is started.
    GameSoundMgr::s_inst.SetListenerPos(me);
    trap->Destroy();
    m_rig.AdvanceTime(0.01f);
    EXPECT_TRUE(trap->IsModelVisible());
    EXPECT_TRUE(trap->GetDestroyFlash()->isVisible());
    EXPECT_EQ(trap->GetHP(), 120) << "the health is left alone";
    const auto& plays = m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect);
    ASSERT_FALSE(plays.empty());
    EXPECT_EQ(plays.back().file, CPupuTrap::kDestroySound);
    trap->StartDestroyAction(); // a second destroy changes nothing
    m_rig.AdvanceTime(0.44f);
    // 0.45 s have passed since the destroy and the trap is still registered. The next 0.1 s
    // carries it over the half second.
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTrapId), trap);
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kTrapId), nullptr);
}

TEST_F(CPupuTrapTest, ReleasedItTakesItsPlacingModelAlong)
{
    CPupuTrap* trap = Trap(CPupuTrap::kStatePlacing);
    // The reference keeps the model alive after the trap is gone. Without it, asking for the
    // parent below could read a deleted node.
    pf::Ref<pf::ModelNode> ani(trap->GetAniSprite3D());
    ASSERT_TRUE(ani);
    EXPECT_EQ(ani->getParent(), m_layer);
    g_EntityObjectManager.DestroyEntityObject(kTrapId);
    EXPECT_EQ(ani->getParent(), nullptr);
}

} // namespace
