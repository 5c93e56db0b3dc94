// Hero 25's strike: who is hit once by the owner's client, the moments of its 1.5 s, the blast on every
// client, and the escort snail that a skill hits only once.
#include "battle/AreaSkillFixture.h"

#include "Hero/BavaSkillObject.h"
#include "Mode/RangeTarget.h"
#include "support/HeroRows.h"

#include "pf/Actions.h"
#include "pf/Extras.h"
#include "pf/Visual2D.h"

#include <cstring>

namespace
{

using battletest::AreaSkillFixture;

constexpr std::uint32_t kId = 60;
constexpr unsigned int kTheirOwner = 30;
constexpr short kDamage = 33;
constexpr float kRadius = 100.0f; // squared: 10 units
// 900 is 30 units squared, so the entity object the snail test puts 5 units away (25 squared) is
// well inside.
constexpr float kReach = 900.0f;  // the owner's skill distance to entity objects, squared
constexpr std::uint8_t kOpHit = 26;
constexpr std::uint8_t kOpSnailHit = 184;
constexpr std::uint8_t kOpEntityDamage = 234;
constexpr std::uint8_t kOpDestroy = 235;
constexpr float kStep = 1.0f / 30.0f;

class BavaSkillObjectTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        // Rows are indexed by hero number minus one, so hero 25 is row 24.
        StCharacterData& bava = heroes[BavaSkillObject::kHero - 1];
        bava.m_nSkillDamage = kDamage;
        bava.m_fArg1 = kReach;
        bava.m_fArg3 = kRadius;
        // The rows were edited in a local vector, so a strike sees these values only after they
        // are stored. This has to come before any strike is created.
        testsupport::StoreHeroRows(heroes);
        me->btChar = BavaSkillObject::kHero;
    }

    // A strike at the origin in the registry, seen from the local player's client.
    BavaSkillObject* Strike(unsigned int owner = kMySeq, unsigned char team = 0)
    {
        // The local player is the sender whoever owns the strike. With another owner the same code
        // therefore plays the part of a client that only watches.
        BavaSkillObject* strike = BavaSkillObject::Create(m_layer);
        EXPECT_NE(strike, nullptr);
        strike->SetSendUser(me);
        strike->SetGameScene(area);
        strike->SetOwnerUserSeq(owner);
        strike->SetTeam(team);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kId, strike));
        return strike;
    }

    // Entity steps with the effects' actions between them.
    void Run(float seconds)
    {
        // The small margin absorbs the rounding of the summed steps: 0.5 s gives 15 steps, and t
        // near 0.5 does not start a sixteenth.
        for (float t = 0.0f; t < seconds - 1e-4f; t += kStep)
        {
            g_EntityObjectManager.OnUpdate(kStep);
            pf::ActionRunner::Get().update(kStep);
        }
    }

    // An enemy entity object within the owner's skill distance.
    void EnemyObject(const pf::Float3& at)
    {
        RangeTarget* object = RangeTarget::Create(m_layer);
        pf::ModelNode* model = pf::ModelNode::create(kBodyModel);
        model->setPosition3D(at);
        object->SetSprite3D(model);
        object->SetHP(100);
        object->SetGameScene(area);
        object->SetOwnerUserSeq(kTheirOwner);
        // The id is one above the strike's, so both can be in the registry together.
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kId + 1, object));
    }

    // The caller must take the model off the layer and clear the escort's slot 1 again, as the end
    // of each snail case does.
    pf::ModelNode* Snail(const pf::Float3& at)
    {
        pf::ModelNode* snail = pf::ModelNode::create(kBodyModel);
        m_layer->addChild(snail);
        snail->setPosition3D(at);
        Mode::Mgr::GetEscort()->SetSnailModel(1, snail);
        return snail;
    }
};

// The strike stands at the origin with team 0, and distances are compared squared: 3 units give 9
// and 9.9 give 98.01, both below 100. Exactly 10 units give 100 and miss, so the comparison is
// strict.
TEST_F(BavaSkillObjectTest, TheOwnersClientHitsEveryEnemyInsideTheRadiusOnce)
{
    struct Case
    {
        unsigned int seq;
        pf::Float3 at;
        unsigned char team;
        unsigned int state;
        bool hit;
    } cases[] = {
        {20, {3, 0, 0}, 1, 0, true},     // inside
        {21, {10, 0, 0}, 1, 0, false},   // exactly at the radius
        {22, {0, 0, 9.9f}, 1, 16, true}, // dead: reported, the server decides
        {23, {0, 0, 2}, 0, 0, false},    // a mate
        {24, {0, 0, 30}, 1, 0, false},   // far
    };
    for (const Case& c : cases)
        Body(c.seq, c.at, c.team).uState = c.state;
    Strike();
    // This is 15 steps, many more than the hit needs, so a strike that hit again in a later step
    // would show up as extra victims.
    Run(0.5f);
    const auto hits = Hits(kOpHit);
    std::vector<std::uint32_t> victims;
    for (const auto& hit : hits)
    {
        victims.push_back(hit.victim);
        EXPECT_EQ(hit.type, BavaSkillObject::kHitKind);
        EXPECT_EQ(hit.damage, kDamage);
    }
    std::vector<std::uint32_t> expected;
    for (const Case& c : cases)
        if (c.hit)
            expected.push_back(c.seq);
    // Whole lists are compared, so a wrong order or a repeated victim fails as well as a missing
    // one. Here the list is 20, 22.
    EXPECT_EQ(victims, expected);
    // An assertion, because the next line indexes the list.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].point, (pf::Float3{3, 0, 0}));
}

TEST_F(BavaSkillObjectTest, ItsMomentsFireOnceInTheirStepsAndOnlyTheOwnerAsksForTheDestroy)
{
    for (bool mine : {true, false})
    {
        SCOPED_TRACE(mine ? "owner's client" : "another client");
        // The foreign owner needs a user of its own. At 40 units it is outside the radius and
        // takes no part in the hits.
        if (!mine)
            Body(kTheirOwner, {0, 0, 40}, 1, BavaSkillObject::kHero);
        // The target is on the team opposite the strike in both passes and 3 units away. When the
        // second pass reports no hit, ownership is the reason, not team or distance.
        Body(20, {3, 0, 0}, mine ? 1 : 0);
        BavaSkillObject* strike = Strike(mine ? kMySeq : kTheirOwner, mine ? 0 : 1);
        ASSERT_NE(strike->GetCircle(), nullptr);
        EXPECT_EQ(strike->GetBlast(), nullptr);
        // Drops whatever the creation sent, so the counts below cover only the steps.
        TakeSent();

        // One step without the action runner: the blast, the particles and the owner's hit all
        // belong to the very first step.
        g_EntityObjectManager.OnUpdate(kStep);
        ASSERT_NE(strike->GetBlast(), nullptr);
        EXPECT_EQ(strike->GetBlast()->getParent(), area);
        EXPECT_TRUE(strike->GetBlast()->isVisible());
        ASSERT_NE(strike->GetParticles(), nullptr);
        EXPECT_EQ(strike->GetParticles()->getFile(), BavaSkillObject::kParticleFile);
        EXPECT_EQ(strike->GetParticles()->getMaterial(), BavaSkillObject::kParticleMaterial);
        EXPECT_EQ(strike->GetParticles()->getStartCount(), 1);
        EXPECT_FLOAT_EQ(strike->GetParticles()->getScale(), BavaSkillObject::kParticleScale);
        EXPECT_EQ(strike->IsAttacked(), mine);
        auto first = TakeSent();
        EXPECT_EQ(CountOf(first, kOpHit), mine ? 1u : 0u);

        // The blast plays its five frames once and hides; the circle fades from 1 s.
        Run(0.9f);
        EXPECT_FALSE(strike->GetBlast()->isVisible());
        // With the first step this is 28 steps, about 0.93 s, so the fade has not begun yet.
        EXPECT_EQ(strike->GetCircle()->getOpacity(), 255);
        // 21 more steps make 49, about 1.63 s. That passes the end at 1.5 s by several steps, so a
        // destroy request repeated in every step would be counted more than once.
        Run(0.7f);
        EXPECT_EQ(strike->GetCircle()->getOpacity(), 0);
        auto later = TakeSent();
        EXPECT_EQ(CountOf(later, kOpHit), 0u);
        EXPECT_EQ(CountOf(later, kOpDestroy), mine ? 1u : 0u);
        EXPECT_EQ(strike->GetParticles()->getStartCount(), 1);
        // The next pass inserts under the same id, so the registry has to be emptied first. The
        // users go too, since the target changes its team between passes.
        g_EntityObjectManager.Release();
        for (unsigned int seq : {20u, kTheirOwner})
            Manager::User()->RemoveUserByUserSeq(seq, [](UserInfor&) {});
    }
}

TEST_F(BavaSkillObjectTest, TheSnailIsHitOnceASkillAndAHiddenOrHitSnailStopsTheEntityDamage)
{
    Cloud::MapData::SetMode(2);
    // Created once and shared by the four cases, so differences in the entity damage come from the
    // snail alone.
    EnemyObject({0, 0, 5});
    struct Case
    {
        const char* name;
        pf::Float3 snailAt;
        bool visible;
        unsigned char marker;
        // A snail 20 units away is not hit but does not stop the entity damage either; a hidden or
        // already marked one stops both.
        std::size_t snailHits, entityHits;
    } cases[] = {
        {"in the radius", {6, 0, 0}, true, 0, 1, 1},
        {"out of the radius", {20, 0, 0}, true, 0, 0, 1},
        {"hidden", {6, 0, 0}, false, 0, 0, 0},
        {"already hit by this skill", {6, 0, 0}, true, 1, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        pf::ModelNode* snail = Snail(c.snailAt);
        snail->setVisible(c.visible);
        // Each case is a new skill use.
        me->btSkillMarker = c.marker;
        // The player outlives the case, so its hit list is emptied to keep one case's victims from
        // counting in the next.
        me->vecSkillHitList.clear();
        BavaSkillObject* strike = BavaSkillObject::Create(m_layer);
        strike->SetSendUser(me);
        strike->SetGameScene(area);
        strike->SetOwnerUserSeq(kMySeq);
        strike->GetSprite3D()->setPosition3D({0, 0, 0});
        TakeSent();
        // The strike is not in the registry here and is stepped by hand. One step is enough, as
        // the attack falls in the first.
        strike->OnUpdate(kStep);
        const auto sentNow = TakeSent();
        EXPECT_EQ(CountOf(sentNow, kOpSnailHit), c.snailHits);
        EXPECT_EQ(CountOf(sentNow, kOpEntityDamage), c.entityHits);
        if (c.snailHits == 1)
        {
            EXPECT_EQ(me->btSkillMarker, 1);
            for (const auto& body : sentNow)
                if (!body.empty() && body[0] == kOpSnailHit)
                {
                    // The midpoint relative to the snail, 5 higher.
                    pf::Float3 offset;
                    // The offset is three floats from byte 9. The midpoint of strike (0,0,0) and
                    // snail (6,0,0) is (3,0,0); less the snail's position that is -3 in x, and the
                    // raise makes y 5.
                    std::memcpy(&offset, body.data() + 9, 12);
                    EXPECT_EQ(offset, (pf::Float3{-3, 5, 0}));
                }
        }
        // No registry holds this strike, so the test has to release and delete it itself.
        strike->Release();
        delete strike;
        snail->removeFromParent();
        Mode::Mgr::GetEscort()->SetSnailModel(1, nullptr);
    }
}

TEST_F(BavaSkillObjectTest, ReleaseTakesTheBlastOffTheScene)
{
    BavaSkillObject* strike = Strike();
    g_EntityObjectManager.OnUpdate(kStep);
    // The reference keeps the billboard alive after the scene lets go of it, so its parent and
    // user data can still be read below.
    pf::Ref<pf::Billboard> blast(strike->GetBlast());
    ASSERT_NE(blast.get(), nullptr);
    ASSERT_EQ(blast->getParent(), area);
    g_EntityObjectManager.Release();
    EXPECT_EQ(blast->getParent(), nullptr);
    EXPECT_EQ(blast->getUserData(), nullptr);
}

} // namespace
