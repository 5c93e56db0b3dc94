// Hero 27's ice block: its speed from the holding time, the launch, the slide to a stop, whom it is an
// enemy object for, its place among the grid's obstacles and what its removal does to the users.
#include "battle/AreaSkillFixture.h"

#include "Hero/BebeIceObject.h"
#include "Map/GridMap.h"
#include "System/UserMoveSystem.h"
#include "support/HeroRows.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;

constexpr std::uint32_t kIceId = 9;
constexpr unsigned int kOtherSeq = 20;
constexpr short kIceMaxHP = 600;
constexpr float kGrowTime = 2.0f;
constexpr float kDeceleration = 3.0f;
// Speed is holding time times this value, so the full 2 s of growing gives about 10.
constexpr float kSpeedPerGrowSec = 5.0f;
constexpr float kLifeTime = 8.0f;
constexpr std::uint8_t kOpState = 233;
constexpr unsigned int kSkillBit = 256;

// The two fields the tests read from a state message: the new state and the speed sent with it.
struct StateReport
{
    int state;
    float speed;
};

class BebeIceObjectTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        FillIceHero();
        pf::ModelEntry ice;
        ice.box = pf::Box3({-10.0f, 0.0f, -10.0f}, {10.0f, 20.0f, 10.0f});
        pf::MeshRecord mesh;
        mesh.name = "ice1";
        mesh.box = ice.box;
        mesh.texture = "ice1.png";
        ice.meshes = {mesh};
        // The model must be registered before Ice() creates a block from that file. Its box, 20
        // units high, gives the block its bounds.
        pf::ModelBook::Get().Register(BebeIceObject::kModelFile, ice);
        me->btChar = BebeIceObject::kHero;
        // The second user is on team 1 and 100 units off, clear of a block at the origin. It
        // serves as the foreign owner and as the enemy.
        other = &Body(kOtherSeq, {100.0f, 0.0f, 0.0f}, 1, BebeIceObject::kHero);
    }

    void TearDown() override
    {
        AreaSkillFixture::TearDown();
        // The grid is reached through static map data rather than the fixture, so obstacles left
        // in it could reach the next test.
        if (GridMap* grid = Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType()))
            grid->clear();
    }

    // A block takes these values when it is created, so a changed deceleration counts only for
    // blocks made after this call.
    static void FillIceHero(float deceleration = kDeceleration)
    {
        std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
        StCharacterData& bebe = heroes[BebeIceObject::kHero - 1];
        bebe.m_fArg1 = kIceMaxHP;
        bebe.m_fArg2 = kGrowTime;
        bebe.m_fArg3 = deceleration;
        bebe.m_fArg4 = kSpeedPerGrowSec;
        bebe.m_fArg5 = kLifeTime;
        testsupport::StoreHeroRows(heroes);
    }

    // A block at the origin facing +x, in the registry, seen from this client (the local player sends).
    BebeIceObject* Ice(const UserInfor& owner)
    {
        BebeIceObject* ice = BebeIceObject::Create(m_layer);
        EXPECT_NE(ice, nullptr);
        ice->SetSendUser(me);
        ice->SetGameScene(area);
        ice->SetOwnerUserSeq(owner.uUserSeq);
        ice->SetTeam(owner.btTeam);
        ice->SetDir({1.0f, 0.0f, 0.0f});
        // Owner, team and direction are set before the setup, and the block enters the registry
        // only when it is complete.
        ice->Setup();
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(kIceId, ice));
        return ice;
    }

    // Steps the block directly, without the registry or the timers that m_rig.AdvanceTime drives.
    static void Steps(BebeIceObject& ice, int n)
    {
        for (int i = 0; i < n; ++i)
            ice.OnUpdate(kStep);
    }

    // Taking the messages empties the list, so each call returns only the reports sent since the
    // last one. Messages of other kinds are dropped with it.
    std::vector<StateReport> Reports()
    {
        std::vector<StateReport> out;
        for (const Bytes& body : TakeSent())
            if (!body.empty() && body[0] == kOpState)
            {
                EXPECT_EQ(body.size(), 38u);
                // A short body has already failed the expectation; skipping it keeps the reads
                // below inside the buffer.
                if (body.size() < 38)
                    continue;
                // The state is the byte at 33 and the speed the float in bytes 34 to 37, which
                // ends the 38-byte body.
                StateReport report{body[33], 0.0f};
                std::memcpy(&report.speed, body.data() + 34, 4);
                out.push_back(report);
            }
        return out;
    }

    // Counts entries instead of asking whether there is one, so a model added twice is noticed.
    static std::size_t Entries(const pf::ModelNode* model)
    {
        const GridMap* grid = Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType());
        const std::vector<pf::ModelNode*>& list = grid->getExtraObstacles();
        return static_cast<std::size_t>(std::count(list.begin(), list.end(), model));
    }

    // Set anew in SetUp. A test that removes this user must not use the pointer afterwards.
    UserInfor* other = nullptr;
};

TEST_F(BebeIceObjectTest, CreationTakesTheHerosValuesAndTheMarkerFollowsTheTeam)
{
    BebeIceObject* ice = Ice(*me);
    EXPECT_EQ(ice->GetType(), ENTITY_OBJECT_BEBE_ICE);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateGrowing);
    EXPECT_EQ(ice->GetMaxHP(), kIceMaxHP);
    EXPECT_FLOAT_EQ(ice->GetGrowTime(), kGrowTime);
    EXPECT_FLOAT_EQ(ice->GetDeceleration(), kDeceleration);
    EXPECT_FLOAT_EQ(ice->GetSpeedPerGrowSec(), kSpeedPerGrowSec);
    EXPECT_FLOAT_EQ(ice->GetLifeTime(), kLifeTime);
    pf::ModelNode* model = ice->GetSprite3D();
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->getScale(), BebeIceObject::kCreateScale);
    EXPECT_EQ(model->getLightMask(), 1u);
    EXPECT_EQ(model->getMeshByIndex(0)->getLightMask(), 2u);
    EXPECT_EQ(model->getMeshByIndex(0)->getBlendFunc().dst, pf::BlendMode::ALPHA_PREMULTIPLIED.dst);
    EXPECT_EQ(ice->GetHPBoard(), nullptr) << "no health bar";

    pf::Billboard* marker = ice->GetTeamMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getParent(), model);
    EXPECT_EQ(marker->getPosition3D(), (pf::Float3{0.0f, 30.0f, 0.0f}));
    // Team 0 has the first rectangle and both other teams share the second, so team 2 must not
    // index past it.
    for (unsigned char team : {0, 1, 2})
    {
        ice->SetTeam(team);
        EXPECT_EQ(ice->GetTeam(), team);
        EXPECT_EQ(marker->getTextureRect(), BebeIceObject::kMarkerRects[team == 0 ? 0 : 1]) << int(team);
    }
}

TEST_F(BebeIceObjectTest, OneSecondHeldGivesOneSecondsSpeedAtTheButtonsLaunch)
{
    // Without the skill bit the owner counts as having let go, and the first step would launch the
    // block.
    me->uState |= kSkillBit;
    BebeIceObject* ice = Ice(*me);
    // 30 steps are one second, so the speed is 1 x 5 = 5 and the scale 0.5 + 0.1 = 0.6.
    Steps(*ice, 30);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateGrowing);
    EXPECT_TRUE(Reports().empty()) << "growing is not reported";
    EXPECT_NEAR(ice->GetSpeed(), 1.0f * kSpeedPerGrowSec, 1e-3f);
    EXPECT_NEAR(ice->GetSprite3D()->getScale(), 0.5f + 0.1f * 1.0f, 1e-4f);

    // The skill button let go: launched and reported with that speed.
    ice->ChangeState(BebeIceObject::kStateSliding);
    const std::vector<StateReport> reports = Reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].state, BebeIceObject::kStateSliding);
    EXPECT_NEAR(reports[0].speed, kSpeedPerGrowSec, 1e-3f);
    EXPECT_FLOAT_EQ(ice->GetStateTime(), 0.0f);
}

TEST_F(BebeIceObjectTest, GrowingToTheLimitLaunchesAtTheLargestSpeedAndEndsTheSkillMotion)
{
    me->uState |= kSkillBit;
    BebeIceObject* ice = Ice(*me);
    int steps = 0;
    // The cap turns a block that never launches into a failed expectation instead of an endless
    // loop. About 60 steps are expected.
    while (ice->GetState() == BebeIceObject::kStateGrowing && steps < 200)
    {
        ice->OnUpdate(kStep);
        ++steps;
    }
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateSliding);
    EXPECT_NEAR(steps * kStep, kGrowTime, kStep + 1e-4f);
    EXPECT_EQ(me->uState & kSkillBit, 0u) << "the owner's skill motion ended";
    // The launch may come up to one step late, so the speed lies between 10 and about 10.17, while
    // the scale may not pass 0.7.
    EXPECT_GE(ice->GetSpeed(), kGrowTime * kSpeedPerGrowSec - 1e-3f);
    EXPECT_LE(ice->GetSpeed(), (kGrowTime + kStep) * kSpeedPerGrowSec + 1e-3f);
    EXPECT_LE(ice->GetSprite3D()->getScale(), 0.5f + 0.1f * kGrowTime + 1e-4f);
    EXPECT_TRUE(Reports().empty()) << "a launch inside the step is not reported";
}

TEST_F(BebeIceObjectTest, TheHeroLettingGoOrMissingLaunchesItAtTheNextStep)
{
    // Another client's block whose owner's skill motion ended, and one whose owner has gone.
    other->uState |= kSkillBit;
    BebeIceObject* ice = Ice(*other);
    Steps(*ice, 3);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateGrowing);
    other->uState &= ~kSkillBit;
    ice->OnUpdate(kStep);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateSliding);
    // The step that notices the release still counts as growing: three steps held plus that one
    // give 4/30 s x 5, about 0.67.
    EXPECT_NEAR(ice->GetSpeed(), 4 * kStep * kSpeedPerGrowSec, 1e-4f);

    g_EntityObjectManager.Release();
    // The bit is set again so that the missing owner is the only reason left for the launch.
    other->uState |= kSkillBit;
    ice = Ice(*other);
    Manager::User()->RemoveUserByUserSeq(kOtherSeq, [](UserInfor&) {});
    ice->OnUpdate(kStep);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateSliding);
    EXPECT_TRUE(Reports().empty()) << "not the owner's client";
}

TEST_F(BebeIceObjectTest, SpeedSWithDecelerationDStopsAfterSOverDThenStandsFixed)
{
    struct Case
    {
        float speed;
        float deceleration;
    };
    // Speed 10 with deceleration 3 stops after about 3.33 s and 16.7 units; 6 with 12 after 0.5 s
    // and 1.5 units. The last case, 1 with 30, stops within about a single step.
    for (const Case c : {Case{10.0f, kDeceleration}, Case{6.0f, 12.0f}, Case{1.0f, 30.0f}})
    {
        SCOPED_TRACE(c.speed);
        SCOPED_TRACE(c.deceleration);
        // The block of the previous case holds the same id, so it goes before the new one is
        // inserted.
        g_EntityObjectManager.Release();
        FillIceHero(c.deceleration);
        BebeIceObject* ice = Ice(*me);
        const float speed = c.speed;
        // The speed is set directly in place of a holding time, then the launch starts the slide
        // with it.
        ice->SetSpeed(speed);
        ice->ChangeState(BebeIceObject::kStateSliding);
        // The launch itself sent a report; dropping it leaves the stop as the one report expected
        // below.
        TakeSent();
        int steps = 0;
        while (ice->GetState() == BebeIceObject::kStateSliding && steps < 1000)
        {
            ice->OnUpdate(kStep);
            ++steps;
        }
        const float expected = speed / c.deceleration;
        EXPECT_EQ(ice->GetState(), BebeIceObject::kStateFixed);
        // Time moves in whole steps, so two steps of slack are allowed here, and below one step's
        // travel at the starting speed.
        EXPECT_NEAR(steps * kStep, expected, 2 * kStep + 1e-4f);
        EXPECT_FLOAT_EQ(ice->GetSpeed(), 0.0f);
        const pf::Float3 at = ice->GetModelPosition();
        EXPECT_NEAR(at.x, speed * speed / (2.0f * c.deceleration), speed * kStep + 1e-3f)
            << "along its direction";
        EXPECT_FLOAT_EQ(at.z, 0.0f);
        const std::vector<StateReport> reports = Reports();
        ASSERT_EQ(reports.size(), 1u) << "the stop is reported by the owner's client";
        EXPECT_EQ(reports[0].state, BebeIceObject::kStateFixed);
        EXPECT_FLOAT_EQ(reports[0].speed, 0.0f);
        // Fixed, it stands.
        Steps(*ice, 10);
        EXPECT_EQ(ice->GetModelPosition(), at);
        EXPECT_EQ(ice->GetState(), BebeIceObject::kStateFixed);
    }
}

TEST_F(BebeIceObjectTest, OnlyAFixedBlockIsAnEnemyObjectAndOnlyForTheOtherTeam)
{
    struct Case
    {
        unsigned char state;
        // Expected for the mate and for the owner alike, both on team 0; enemySame is for the user
        // on team 1.
        bool mateSame;
        bool enemySame;
    };
    const Case cases[] = {
        {BebeIceObject::kStateGrowing, true, true},
        {BebeIceObject::kStateSliding, true, true},
        {BebeIceObject::kStateFixed, true, false},
        {BebeIceObject::kStateDestroyed, true, true},
    };
    UserInfor& mate = Body(21, {0.0f, 0.0f, 50.0f}, 0);
    BebeIceObject* ice = Ice(*me);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.state));
        // The destroyed state has to be the last case, since entering it starts the removal of the
        // block.
        ice->ChangeState(c.state);
        // In any state but fixed the block calls every user a team mate, so even the enemy gets
        // true until it stands.
        EXPECT_EQ(ice->IsSameTeam(&mate), c.mateSame);
        EXPECT_EQ(ice->IsSameTeam(me), c.mateSame);
        EXPECT_EQ(ice->IsSameTeam(other), c.enemySame);
        // Back to a live block: state 4 started the removal.
        if (c.state == BebeIceObject::kStateDestroyed)
            break;
    }
}

TEST_F(BebeIceObjectTest, ASecondFixedReportAddsNoSecondObstacleAndRemovalTakesEveryEntry)
{
    BebeIceObject* ice = Ice(*other);
    pf::ModelNode* model = ice->GetSprite3D();
    ice->ChangeState(BebeIceObject::kStateFixed);
    // The block is already fixed, so these calls stand for repeated reports. The grid must still
    // hold its model once.
    ice->OnFixState();
    ice->OnFixState();
    EXPECT_EQ(Entries(model), 1u);
    EXPECT_TRUE(ice->IsObstacle());
    // Entries put there by others go too.
    Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType())->addExtraObstacle(model);
    // Destroy changes the state at once but leaves the block in the registry for a short delay: it
    // is still found after 0.1 s and gone after 0.2 s.
    ice->Destroy();
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateDestroyed);
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kIceId), ice);
    EXPECT_EQ(Entries(model), 2u) << "an obstacle until it goes";
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kIceId), nullptr);
    // Both entries go, the block's own and the one added by hand, so the removal clears the model
    // from the list and not just one entry.
    EXPECT_EQ(Entries(model), 0u);
}

TEST_F(BebeIceObjectTest, AUserStandingOnTheBlockIsPlacedAgainOnItsRemoval)
{
    BebeIceObject* ice = Ice(*other);
    ice->ChangeState(BebeIceObject::kStateFixed);
    ice->OnFixState();
    // Read from the block because its bounds depend on its present scale, not only on the
    // registered box.
    const float top = ice->GetAABB().max.y;
    UserInfor& standing = Body(22, {0.0f, top, 0.0f}, 0);
    standing.bOnGround = true;
    // The move settles the user on the block first. Without this check, the fall below could come
    // from a user who never stood on it.
    UserMoveSystem::Move(*area, standing, 0.0f);
    ASSERT_TRUE(standing.bOnGround) << "the block holds it";
    ASSERT_EQ(standing.uState & UserMoveSystem::kStateJump, 0u);

    // Unlike Destroy, this takes the block out of the registry within the call, and the user loses
    // its ground in that same call.
    ice->DestroyMySelf();
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kIceId), nullptr);
    EXPECT_FALSE(standing.bOnGround) << "placed again in the same step";
    EXPECT_NE(standing.uState & UserMoveSystem::kStateJump, 0u) << "it falls";
}

TEST_F(BebeIceObjectTest, ItMeltsWhenItsLifetimeRunsOut)
{
    other->uState |= kSkillBit;
    BebeIceObject* ice = Ice(*other);
    // The block goes straight to fixed, so the lifetime is counted with no growing or sliding
    // before it.
    ice->ChangeState(BebeIceObject::kStateFixed);
    ice->OnFixState();
    // 30 steps a second: two steps short of the lifetime it stands, two past it it melts.
    Steps(*ice, static_cast<int>(kLifeTime * 30.0f) - 2);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateFixed);
    Steps(*ice, 4);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateDestroyed);
    m_rig.AdvanceTime(0.2f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(kIceId), nullptr);
    EXPECT_TRUE(Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType())->getExtraObstacles().empty());
}

TEST_F(BebeIceObjectTest, AnUnknownStateIsIgnoredAndTheRangeSendsNothing)
{
    BebeIceObject* ice = Ice(*me);
    // Neither number is a state of the block, so it stays growing and nothing is sent.
    ice->ChangeState(0);
    ice->ChangeState(9);
    EXPECT_EQ(ice->GetState(), BebeIceObject::kStateGrowing);
    EXPECT_TRUE(Reports().empty());

    // The same launch is reported in the test of the button's launch; only the mode differs here,
    // and the message is held back.
    Cloud::MapData::SetMode(12);
    ice->ChangeState(BebeIceObject::kStateSliding);
    EXPECT_TRUE(Reports().empty()) << "no server in the range";
}

TEST_F(BebeIceObjectTest, ReleasedByTheRegistryItLeavesNoObstacleBehind)
{
    BebeIceObject* ice = Ice(*other);
    // The call alone makes the block an obstacle, with no state change before it.
    ice->OnFixState();
    ASSERT_TRUE(ice->IsObstacle());
    // The registry drops the block without Destroy or its delay, so its release must clear the
    // grid by itself.
    g_EntityObjectManager.Release();
    EXPECT_TRUE(Cloud::MapData::GetGridMap(Cloud::MapData::GetMapType())->getExtraObstacles().empty());
}

} // namespace
