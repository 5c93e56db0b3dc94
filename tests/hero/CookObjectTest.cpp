// Hero 24's cooking spot and food: the ring of food it throws, the damage-reduction requests, the
// food's landing and bounces, and who eats it.
#include "battle/AreaSkillFixture.h"

#include "Hero/CBuffManager.h"
#include "Hero/CookObject.h"
#include "Hero/CookerSkillObject.h"
#include "support/HeroRows.h"

#include "pf/Device.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

constexpr std::uint32_t kSpotId = 70;
constexpr std::uint32_t kFoodId = 71;
// Compared with squared distances, so a player 21 units off gives 441 and is out of range.
constexpr float kSpotRange = 400.0f; // squared: 20 units
constexpr float kHold = 10.0f;
constexpr std::uint8_t kOpCreate = 232;
constexpr std::uint8_t kOpBuff = 88;
constexpr std::uint8_t kOpHit = 26;
constexpr std::uint8_t kOpDestroy = 235;
// At 30 steps a second, 0.3 s is 9 steps and the 10 s holding time is 300.
constexpr float kStep = 1.0f / 30.0f;

// The spot tests drive the object through g_EntityObjectManager.OnUpdate, while the food tests
// call Move and BuffCollision directly. Both then judge the result by the object's state and by
// the messages captured in sent. Reading messages also takes them out, so a test drains them right
// before the step it wants to measure.
class CookObjectTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the lines below already use area and me.
        AreaSkillFixture::SetUp();
        FillCook(2.0f, 3.0f);
        CBuffManager::m_pThis = &g_BuffManager;
        g_BuffManager.Release();
        g_BuffManager.SetGameScene(area);
        me->btChar = CookerSkillObject::kHero;
        pf::ModelEntry food;
        // The box starts at y = 0, so a food's position is the height of its underside. The
        // landing test relies on this when it expects exactly the floor's top.
        food.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 1.0f, 1.0f});
        for (const char* file : {"cake_1.c3b", "buger_1.c3b", "onigiri_1.c3b"})
            pf::ModelBook::Get().Register(file, food);
    }

    void TearDown() override
    {
        g_BuffManager.Release();
        AreaSkillFixture::TearDown();
    }

    // Replaces the stored table with blank rows in which only the cook is filled. A test that
    // needs other arguments calls it again before creating its spot. The row index is the hero
    // number less one.
    static void FillCook(float arg4, float arg5)
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        StCharacterData& cook = heroes[CookerSkillObject::kHero - 1];
        cook.m_nSkillDamage = 25;
        cook.m_fArg1 = kHold;
        cook.m_fArg2 = kSpotRange;
        cook.m_fArg4 = arg4;
        cook.m_fArg5 = arg5;
        testsupport::StoreHeroRows(heroes);
    }

    CookerSkillObject* Spot(const pf::Float3& at = {})
    {
        CookerSkillObject* spot = CookerSkillObject::Create(m_layer);
        EXPECT_NE(spot, nullptr);
        spot->SetSendUser(me);
        spot->SetGameScene(area);
        spot->SetOwnerUserSeq(kMySeq);
        spot->GetSprite3D()->setPosition3D(at);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kSpotId, spot));
        return spot;
    }

    // The food always goes in under kFoodId, so a test that makes several must release the manager
    // between them or the insert expectation fails.
    CookObject* Food(unsigned char type, const pf::Float3& at, unsigned char team = 0)
    {
        CookObject* food = CookObject::Create(m_layer);
        EXPECT_NE(food, nullptr);
        food->SetSendUser(me);
        food->SetGameScene(area);
        food->SetOwnerUserSeq(kMySeq);
        food->SetTeam(team);
        food->SetCookType(type);
        food->ResetResources();
        food->GetSprite3D()->setPosition3D(at);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kFoodId, food));
        return food;
    }

    struct Thrown
    {
        pf::Float3 direction;
        unsigned char type;
    };
    // Takes the create messages out of the capture and reads each throw from its fixed layout:
    // three floats in bytes 18 to 29, then the type in byte 30, which makes 31 bytes.
    std::vector<Thrown> Throws()
    {
        std::vector<Thrown> out;
        for (const Bytes& body : sent.TakeOpcode(kOpCreate))
        {
            EXPECT_EQ(body.size(), 31u);
            // The expectation above does not stop the test, so this guard keeps the copy from
            // reading past a short body.
            if (body.size() < 31)
                continue;
            Thrown t{};
            std::memcpy(&t.direction, body.data() + 18, 12);
            t.type = body[30];
            out.push_back(t);
        }
        return out;
    }

    // Buff requests (sub 1) and removals (sub 2) of kind 5; every other message read is dropped.
    std::pair<std::size_t, std::size_t> BuffMessages()
    {
        std::size_t asks = 0, removals = 0;
        for (const Bytes& body : sent.TakeOpcode(kOpBuff))
        {
            // The kind is four bytes starting at 6, so a body needs at least 10 bytes to be read.
            if (body.size() < 10)
                continue;
            std::uint32_t kind = 0;
            std::memcpy(&kind, body.data() + 6, 4);
            if (kind != 5)
                continue;
            asks += body[1] == 1 ? 1 : 0;
            removals += body[1] == 2 ? 1 : 0;
        }
        return {asks, removals};
    }
};

// All six rows fit one rule on the index i: type 0 while i < arg5 - 2, then type 1 while i < arg5,
// then type 2. For count 3 and arg5 2.5, index 0 is below 0.5 and gives 0, while 1 and 2 are below
// 2.5 and give 1.
TEST_F(CookObjectTest, TheTypesOfAThrowFollowArguments4And5)
{
    const struct
    {
        unsigned char count;
        float arg5;
        std::vector<unsigned char> types;
    } cases[] = {
        {5, 3.0f, {0, 1, 1, 2, 2}}, {4, 4.0f, {0, 0, 1, 1}}, {3, 1.0f, {1, 2, 2}},
        {2, 0.0f, {2, 2}},          {3, 2.5f, {0, 1, 1}},    {0, 3.0f, {}},
    };
    // The cast makes the count print as a number, not as a character.
    for (const auto& c : cases)
        EXPECT_EQ(CookerSkillObject::CookTypes(c.count, c.arg5), c.types) << int(c.count) << " " << c.arg5;
}

TEST_F(CookObjectTest, TheSpotThrowsFiveShuffledFoods72DegreesApartOnce)
{
    std::vector<std::vector<unsigned char>> orders;
    for (int run = 0; run < 2; ++run)
    {
        // Seeded before the spot exists, so both runs draw from the same point of the sequence.
        pf::Random::Get().Shared().seed(77u);
        CookerSkillObject* spot = Spot();
        g_EntityObjectManager.OnUpdate(kStep);
        // A second update shows that the throw is not repeated: another ring would make ten
        // messages, not five.
        g_EntityObjectManager.OnUpdate(kStep);
        EXPECT_FALSE(spot->NeedCreateCook());
        const auto thrown = Throws();
        ASSERT_EQ(thrown.size(), 5u);
        std::vector<unsigned char> types;
        for (std::size_t i = 0; i < thrown.size(); ++i)
        {
            types.push_back(thrown[i].type);
            const pf::Float3& a = thrown[i].direction;
            // The modulo pairs the last food with the first, so all five gaps of the circle are
            // checked.
            const pf::Float3& b = thrown[(i + 1) % thrown.size()].direction;
            // The dot product leaves out y but the lengths include it, so a direction tilted up or
            // down would also miss 72 degrees.
            const float cosine = (a.x * b.x + a.z * b.z) / (a.length() * b.length());
            EXPECT_NEAR(std::acos(cosine) * 180.0f / 3.14159265f, 72.0f, 0.01f);
        }
        orders.push_back(types);
        std::vector<unsigned char> sorted = types;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<unsigned char>{0, 1, 1, 2, 2}));
        // Frees kSpotId for the next run's insert.
        g_EntityObjectManager.Release();
    }
    EXPECT_EQ(orders[0], orders[1]) << "the shared generator's seed replays the order";
}

TEST_F(CookObjectTest, TheDamageReductionIsAskedEvery03SecondsInRangeAndRemovedOutOfIt)
{
    // Zeros replace the 2 and 3 from SetUp, which lead to a throw of five.
    FillCook(0.0f, 0.0f);
    Spot();
    TakeSent();
    // Nothing at life 0; then an ask whenever the life has passed the last ask's life by 0.3 s.
    std::vector<int> asks;
    for (int i = 0; i < 60; ++i)
    {
        g_EntityObjectManager.OnUpdate(kStep);
        const auto messages = BuffMessages();
        EXPECT_EQ(messages.second, 0u);
        if (messages.first == 1)
            asks.push_back(i);
        EXPECT_LE(messages.first, 1u);
    }
    ASSERT_GE(asks.size(), 5u);
    EXPECT_EQ(asks[0], 1);
    for (std::size_t i = 1; i < asks.size(); ++i)
    {
        // Nine steps make 0.3 s, but the life must have passed that mark, so rounding can push an
        // ask to the tenth step.
        EXPECT_GE(asks[i] - asks[i - 1], 9);
        EXPECT_LE(asks[i] - asks[i - 1], 10);
    }

    // With the buff on, out of range: a removal every step until the buff goes.
    ASSERT_NE(g_BuffManager.CreateBuff(9, BUFF_TYPE_DAMAGE_REDUCTION), nullptr);
    // The buff must be known both to the manager and to the player's own set. Nothing takes the id
    // out again, so each of the four steps below sends a removal.
    me->setBuffId.insert(9);
    me->pCharModel->setPosition3D({21, 0, 0});
    for (int i = 0; i < 4; ++i)
        g_EntityObjectManager.OnUpdate(kStep);
    EXPECT_EQ(BuffMessages(), (std::pair<std::size_t, std::size_t>{0, 4}));
}

TEST_F(CookObjectTest, TheSpotEndsAfterItsHoldingTimeWithTheBuffRemoved)
{
    FillCook(0.0f, 0.0f);
    CookerSkillObject* spot = Spot();
    // Stops about 0.1 s short of the holding time; the six steps further down add 0.2 s and carry
    // the life past it.
    for (float t = 0.0f; t < kHold - 0.1f; t += kStep)
        g_EntityObjectManager.OnUpdate(kStep);
    EXPECT_NE(spot->GetState(), CookerSkillObject::kStateEnded);
    TakeSent();
    for (int i = 0; i < 6; ++i)
        g_EntityObjectManager.OnUpdate(kStep);
    EXPECT_EQ(spot->GetState(), CookerSkillObject::kStateEnded);
    const auto bodies = TakeSent();
    EXPECT_EQ(CountOf(bodies, kOpDestroy), 1u);
    std::size_t removals = 0;
    // The size is tested first so that the byte reads stay in bounds. This test gives the player
    // no buff, yet one removal is still expected.
    for (const Bytes& body : bodies)
        removals += body.size() >= 10 && body[0] == kOpBuff && body[1] == 2 && body[6] == 5 ? 1 : 0;
    EXPECT_EQ(removals, 1u);
}

TEST_F(CookObjectTest, AFoodDroppingOnAFloorBoxLandsExactlyOnItsTop)
{
    AddObject(pf::Box3({-20, -5, -20}, {20, 0, 20}));
    CookObject* food = Food(CookObject::kTypeCake, {0, 3, 0});
    me->pCharModel->setPosition3D({0, 0, 50}); // nobody near to eat it
    food->SetVelocity({0, -1, 0});
    // The limit of 90 steps, three seconds, makes a food that never lands fail the test instead of
    // looping forever.
    for (int i = 0; i < 90 && food->GetState() == CookObject::kStateFlying; ++i)
    {
        food->Move(kStep);
        food->BuffCollision();
    }
    EXPECT_EQ(food->GetState(), CookObject::kStateLanded);
    // Compared exactly on purpose: the food must be set on the surface, not left wherever its last
    // step ended.
    EXPECT_EQ(food->GetSprite3D()->getPosition3D().y, 0.0f);
    const pf::Float3 rest = food->GetSprite3D()->getPosition3D();
    food->Move(kStep);
    EXPECT_EQ(food->GetSprite3D()->getPosition3D(), rest);
}

TEST_F(CookObjectTest, AWallReversesOnlyTheComponentAlongItsNormal)
{
    // A wall to the +x side, the food flying into it.
    AddObject(pf::Box3({2, -50, -50}, {10, 50, 50}));
    // With its box one unit to each side, the food reaches x = 2.5, past the wall's face at 2, so
    // a single step is enough for the bounce.
    CookObject* food = Food(CookObject::kTypeCake, {1.5f, 10, 0});
    me->pCharModel->setPosition3D({0, 0, 50});
    food->SetVelocity({5, 0, 3});
    food->Move(kStep);
    // Only the signs are checked, so the test does not fix how much speed a bounce keeps.
    EXPECT_LT(food->GetVelocity().x, 0.0f);
    EXPECT_GT(food->GetVelocity().z, 0.0f);
}

TEST_F(CookObjectTest, OnlyALivingPlayerMateWithin22EatsTheFood)
{
    // The limit of 22 is a squared distance, about 4.69 units, and is itself out of reach. The
    // last four rows stand at 4, well inside, so only the kind, state or team can refuse them.
    struct Case
    {
        const char* name;
        float squared;
        unsigned char kind;
        unsigned int state;
        unsigned char team;
        bool eats;
    } cases[] = {
        {"mate at 21.9", 21.9f, 1, 0, 0, true},
        {"mate at 22", 22.0f, 1, 0, 0, false},
        {"bot", 4.0f, 2, 0, 0, false},
        {"dead mate", 4.0f, 1, 16, 0, false},
        {"frozen mate", 4.0f, 1, 8192, 0, false},
        {"enemy", 4.0f, 1, 0, 1, false},
    };
    // Moves the owner far away so that he cannot eat the food in place of user 20.
    me->pCharModel->setPosition3D({0, 0, 80});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserInfor& user = Body(20, {std::sqrt(c.squared), 0, 0}, c.team);
        user.btUserType = c.kind;
        user.uState = c.state;
        CookObject* food = Food(CookObject::kTypeBurger, {0, 0, 0});
        TakeSent();
        food->BuffCollision();
        const auto bodies = TakeSent();
        EXPECT_EQ(food->GetState() == CookObject::kStateEaten, c.eats);
        EXPECT_EQ(CountOf(bodies, kOpDestroy), c.eats ? 1u : 0u);
        EXPECT_EQ(CountOf(bodies, kOpBuff), c.eats ? 1u : 0u);
        // The food and user 20 are both removed so that the next row can reuse their ids.
        g_EntityObjectManager.Release();
        Manager::User()->RemoveUserByUserSeq(20, [](UserInfor&) {});
    }
}

TEST_F(CookObjectTest, ARiceBallHitsItsEaterAndAnUnknownFoodStays)
{
    // One unit away, the owner is himself the eater, so the hit's victim is kMySeq.
    me->pCharModel->setPosition3D({1, 0, 0});
    CookObject* rice = Food(CookObject::kTypeRiceBall, {0, 0, 0});
    TakeSent();
    rice->BuffCollision();
    const auto hits = Hits(kOpHit);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].type, CookObject::kHitKind);
    EXPECT_EQ(hits[0].victim, kMySeq);
    g_EntityObjectManager.Release();

    // Type 7 lies outside the 0 to 2 that CookTypes hands out. The player is still in reach, so
    // only the type can keep the food from being eaten.
    CookObject* odd = Food(7, {0, 0, 0});
    TakeSent();
    odd->BuffCollision();
    EXPECT_NE(odd->GetState(), CookObject::kStateEaten);
    EXPECT_TRUE(TakeSent().empty());
}

} // namespace
