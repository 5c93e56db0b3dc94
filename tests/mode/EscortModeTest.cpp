// The escort mode: road headings and times, the snails' crawl by the snail clock, the offline rounds,
// rounds starting and ending, a snail's death, the HP displays and the escort bottles.
#include "ModeSceneFixture.h"

#include "Map/ArenaSampleData.h"
#include "Map/LayoutConstants.h"
#include "Map/Map03.h"
#include "Mode/ModeMgr.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace
{
using modetest::ModeSceneFixture;
using Bytes = std::vector<std::uint8_t>;

// Leaves room for float rounding in summed segment times and interpolated positions.
constexpr float kEps = 0.01f;

void ExpectNear(const pf::Float3& actual, const pf::Float3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, kEps);
    EXPECT_NEAR(actual.y, expected.y, kEps);
    EXPECT_NEAR(actual.z, expected.z, kEps);
}

// The start value is 0.0f because accumulate adds in the type of that value; an int 0 would cut
// off the fraction at each step.
float Sum(const std::vector<float>& v)
{
    return std::accumulate(v.begin(), v.end(), 0.0f);
}

// The tests drive the shared Escort object and set Mode's global clock, map type and mode type
// directly. TearDown puts these back, or one test's round would leak into the next.
class EscortModeTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        ArenaSampleData::Reset();
        // Some tests count log lines, so the log has to start empty.
        pf::SysLog::Get().Clear();
        Cloud::MapData::SetMode(2);
    }
    void TearDown() override
    {
        // The escort lets go of its models while the fixture's scene still stands; the base
        // TearDown comes last.
        escort().Release();
        Mode::m_bVisibleSnail = false;
        Mode::mapType = 2;
        Mode::modeType = 2;
        Mode::m_snailGameTime = 0.0f;
        ArenaSampleData::Reset();
        ModeSceneFixture::TearDown();
    }

    static Mode::Escort& escort() { return *Mode::Mgr::GetEscort(); }

    // The snails built on the map layer and a match started on the map type.
    void StartOn(unsigned char mapType, unsigned char mode = 2)
    {
        // Map type and mode are stored before the escort is called, and Load goes first so that
        // there are models to place. Afterwards both snails stand on the first points of their
        // roads.
        Cloud::MapData::SetMapType(mapType);
        Cloud::MapData::SetMode(mode);
        escort().Load(layer, 0.4f);
        escort().Reset(scene, mode);
        escort().Initialize(scene);
    }

    // Gives null after Release and after a Load without a map layer.
    pf::ModelNode* Snail(unsigned char team) const { return escort().GetSnailModel(team); }

    // The score panel with the gauges and the alive and dead marks of both teams.
    pf::LayerNode* BuildPanel()
    {
        // Tags 2, 12 and 14 follow team 0, while 3 and 13 follow team 1. The panel has to hang in
        // the scene before the update whose effect a test wants to read.
        pf::LayerNode* panel = pf::LayerNode::create();
        for (int tag : {2, 3, 12, 13, 14, 15})
            panel->addChild(pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 10, 10)), 0, tag);
        scene->addChild(panel, 0, GameScene::kTagScorePanel);
        return panel;
    }
    static bool Shown(pf::LayerNode* panel, int tag) { return panel->getChildByTag(tag)->isVisible(); }
    // Gauges show their level by the part of the texture they display, so the tests read the
    // texture rectangle.
    static pf::Rect2 Rect(pf::LayerNode* panel, int tag)
    {
        return dynamic_cast<pf::ImageNode*>(panel->getChildByTag(tag))->getTextureRect();
    }
};

// Headings are degrees about y with 0 along +z and 90 along +x. A climb keeps the heading before
// it, or 0 if there is none.
TEST_F(EscortModeTest, HeadingsFollowTheSegmentsAndKeepTheirsOnASlope)
{
    // There is one heading for each segment, so a road of six points has five.
    struct Case
    {
        const char* what;
        unsigned char mapType;
        std::vector<pf::Float3> road;
        std::vector<float> headings;
    };
    // In the third row the step from (0,0,0) to (1,0,1) moves no axis by more than one unit and
    // stays at 0, then 8 along x gives 90. In the last row, the segment towards -z would read 180
    // by the rule of the first row, but on map type 20 it reads 0.
    const std::vector<Case> cases = {
        {"towards +z, then +x, a climb, -x, -z",
         2,
         {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 5, 10}, {0, 5, 10}, {0, 5, 0}},
         {0, 90, 90, -90, 180}},
        {"a climb first has no heading to keep", 2, {{0, 0, 0}, {0, 5, 0}, {-8, 5, 0}}, {0, -90}},
        {"steps of a unit or less turn nothing", 2, {{0, 0, 0}, {1, 0, 1}, {9, 0, 1}}, {0, 90}},
        {"the first road of map type 20 heads 0 along z either way",
         20,
         {{0, 0, 0}, {0, 0, -10}, {0, 0, 10}},
         {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The headings depend on the map type, so it is set before the roads are handed over.
        Mode::mapType = c.mapType;
        escort().SetRoads(c.road, {});
        EXPECT_EQ(escort().GetFirstHeadings(), c.headings);
        // The 55 seconds are shared out among the segments, so the times add up to 55 whatever the
        // road's shape or length.
        EXPECT_NEAR(Sum(escort().GetFirstSegmentTimes()), 55.0f, kEps);
    }
}

TEST_F(EscortModeTest, MapType20WalksTwoRoadsOfItsOwnEachIn55Seconds)
{
    StartOn(20);
    ASSERT_EQ(escort().GetPointCount(), 7);
    EXPECT_EQ(escort().GetSegmentCount(), 6);
    EXPECT_EQ(escort().GetFirstHeadings(), (std::vector<float>{-90, 0, -90, -90, -90, 0}));
    EXPECT_EQ(escort().GetSecondHeadings(), (std::vector<float>{180, 90, 90, 90, 180, 90}));
    EXPECT_NEAR(Sum(escort().GetFirstSegmentTimes()), 55.0f, kEps);
    EXPECT_NEAR(Sum(escort().GetSecondSegmentTimes()), 55.0f, kEps);
    // Both roads are 665.5 long: the first segments take 155 and 156 of it.
    EXPECT_NEAR(escort().GetFirstSegmentTimes()[0], 155.0f / 665.5f * 55.0f, kEps);
    // Time is shared by length: 155 / 665.5 * 55 is about 12.81 seconds for the first snail and
    // 156 / 665.5 * 55 about 12.89 for the second.
    EXPECT_NEAR(escort().GetSecondSegmentTimes()[0], 156.0f / 665.5f * 55.0f, kEps);
    ExpectNear(Snail(0)->getPosition3D(), {210, 0, -163});
    ExpectNear(Snail(1)->getPosition3D(), {-163, 0, 210});

    // Halfway, 332.75 along each road.
    Mode::m_snailGameTime = 27.5f;
    // Update places the snails from the clock's value, so a test can jump to a time without
    // playing the frames before it.
    escort().Update();
    ExpectNear(Snail(0)->getPosition3D(), {-13.75f, 0, -54});
    // Headings are compared exactly because a snail takes the heading of its segment and does not
    // turn gradually between two of them.
    EXPECT_EQ(Snail(0)->getRotation3D().y, -90.0f);
    ExpectNear(Snail(1)->getPosition3D(), {13.75f, 0, 54});
    EXPECT_EQ(Snail(1)->getRotation3D().y, 90.0f);
}

TEST_F(EscortModeTest, OneRoadMapsSendTheSecondSnailAlongTheNegatedRoad)
{
    StartOn(28);
    ASSERT_EQ(escort().GetPointCount(), 6);
    // An empty second road is what marks a one-road map; the second snail's place and heading are
    // then derived from the first road.
    EXPECT_TRUE(escort().GetSecondRoad().empty());
    EXPECT_EQ(Snail(0)->getRotation3D(), pf::Float3(0, 180, 0));
    EXPECT_EQ(Snail(1)->getRotation3D(), pf::Float3(0, 0, 0));
    // The road is 541 long: 155.5, 77, 115, 96 and 97.5.
    struct Case
    {
        float t;
        pf::Float3 at;
        float heading;
    };
    // Worked for 27.5 seconds: half of 541 is 270.5. The first two segments use 232.5, leaving 38
    // on the third, so z goes from 4.5 to -33.5 while x stays at 81.5. At 54.9 seconds the snail
    // is about 540.02 along, which is 96.52 into the last segment.
    const Case cases[] = {
        {0.0f, {158.5f, 0, 160}, 180},
        {27.5f, {81.5f, 0, -33.5f}, 180}, // 270.5 along, on the third segment
        {54.9f, {-14.5f, 0, -110.5f + 541.0f * 54.9f / 55.0f - 443.5f}, 0}, // near the end of the last
        {55.0f, {-14.5f, 0, -13}, 0},                                       // the end, heading as before
        {70.0f, {-14.5f, 0, -13}, 0},                                       // and it stays there
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.t);
        Mode::m_snailGameTime = c.t;
        escort().Update();
        ExpectNear(Snail(0)->getPosition3D(), c.at);
        // The second snail mirrors the first through the origin, so its place is the negated point
        // and its heading is turned by half a circle: 180 becomes 0, and 0 becomes -180.
        ExpectNear(Snail(1)->getPosition3D(), -c.at);
        EXPECT_EQ(Snail(0)->getRotation3D().y, c.heading);
        EXPECT_EQ(Snail(1)->getRotation3D().y, c.heading - 180.0f);
    }
}

TEST_F(EscortModeTest, OtherMapsTakeTheFirstMapsRoadAndTheSecondSnailWearsTheOtherColours)
{
    StartOn(14, 11);
    EXPECT_EQ(Mode::modeType, 11);
    // The expected road is read from the map that owns it, so moving its points does not break
    // this test.
    const std::vector<pf::Float3> road = Map03::GetSnailMovePoint();
    EXPECT_EQ(escort().GetFirstRoad(), road);
    EXPECT_EQ(escort().GetPointCount(), 14);
    ExpectNear(Snail(1)->getPosition3D(), -road.front());
    // Both snails use the same two textures, but the second has them swapped between its meshes.
    EXPECT_EQ(Snail(1)->getMeshByIndex(0)->getTextureFile(), "snail01_b.png");
    EXPECT_EQ(Snail(1)->getMeshByIndex(1)->getTextureFile(), "snail01_a.png");
    EXPECT_EQ(Snail(0)->getMeshByIndex(0)->getTextureFile(), "snail01_a.png");
    EXPECT_TRUE(Snail(0)->isVisible());
    // The start in mode 11 is announced with text 463, looked up here so that a change of wording
    // does not matter.
    EXPECT_EQ(NoticeTexts().back(), ReferenceManager::Language.GetString(463));
}

TEST_F(EscortModeTest, ARoadWithoutLengthKeepsTheSnailOnItsFirstPoint)
{
    StartOn(2);
    // Two ways to have no length: a single point, which makes no segment, and three equal points,
    // which make two segments of length zero.
    const std::vector<std::vector<pf::Float3>> roads = {{{4, 0, 5}}, {{4, 0, 5}, {4, 0, 5}, {4, 0, 5}}};
    for (const auto& road : roads)
    {
        SCOPED_TRACE(road.size());
        escort().SetRoads(road, {});
        for (float time : escort().GetFirstSegmentTimes())
            EXPECT_EQ(time, 0.0f) << "no division by a zero length";
        for (float t : {0.0f, 20.0f, 55.0f})
        {
            Mode::m_snailGameTime = t;
            escort().Update();
            // Compared exactly on purpose: a division of zero by zero would give NaN, which equals
            // nothing and would fail here.
            EXPECT_EQ(Snail(0)->getPosition3D(), pf::Float3(4, 0, 5));
            EXPECT_EQ(Snail(1)->getPosition3D(), pf::Float3(-4, 0, -5));
        }
    }
}

TEST_F(EscortModeTest, OfflineTheClockArrivesAt55WhileARoundRunsAndRestartsAt60)
{
    StartOn(2);
    Cloud::NetData::SetIsOffline(true);
    Cloud::GameData::SetSnailSarnPoint(7);
    Cloud::GameData::SetSnailTormoPoint(9);
    // The arrival message is code 107, two zero bytes, then the snail points of Sarn and Tormo as
    // 32-bit numbers. The different values 7 and 9 would show a swap.
    const Bytes arrive = testsupport::PacketWriter().U8(107).U8(0).U8(0).I32(7).I32(9).Bytes();

    Mode::m_snailGameTime = 54.9f;
    escort().Update();
    // TakeBodies hands over what was sent since the last call, so each check sees only the step
    // just before it.
    EXPECT_TRUE(server.TakeBodies().empty());

    Mode::m_snailGameTime = 55.0f;
    escort().Update();
    EXPECT_EQ(server.TakeBodies(), std::vector<Bytes>{arrive});

    // The arrival's answer ends the round: nothing more until the restart.
    escort().SnailEnd(scene);
    // Between 55 and 60 seconds the clock is past the arrival time, but with the round ended the
    // arrival is not sent again.
    Mode::m_snailGameTime = 59.9f;
    escort().Update();
    EXPECT_TRUE(server.TakeBodies().empty());

    Mode::m_snailGameTime = 60.5f;
    escort().Update();
    EXPECT_EQ(server.TakeBodies(), std::vector<Bytes>{Bytes{106}});
    // The clock goes on with what lies beyond 60, here 60.5 - 60 = 0.5, so a late frame does not
    // lengthen the cycle.
    EXPECT_NEAR(escort().GetSnailTime(), 0.5f, kEps);

    // Online the server drives the rounds.
    Cloud::NetData::SetIsOffline(false);
    // Offline this time would be past the restart, so the silence is due to the flag alone.
    Mode::m_snailGameTime = 61.0f;
    escort().Update();
    EXPECT_TRUE(server.TakeBodies().empty());
}

TEST_F(EscortModeTest, RoundsStartAndEndWithTheirNotices)
{
    StartOn(2);
    // The first end puts both snails away. Showing only Sarn's again leaves exactly one that can
    // arrive at the second end.
    escort().SnailEnd(scene);
    Snail(0)->setVisible(true);
    const std::size_t before = NoticeTexts().size();

    // No round is running at this call, yet the visible snail is still hidden and announced: the
    // notice depends on the snail, not on the round.
    escort().SnailEnd(scene);
    EXPECT_FALSE(escort().IsRoundRunning());
    EXPECT_FALSE(Snail(0)->isVisible());
    std::vector<std::string> texts = NoticeTexts();
    ASSERT_EQ(texts.size(), before + 1) << "only a snail still out arrives";
    EXPECT_EQ(texts.back(), "Sarn's snail has reached the end of its road!");

    // HP and clock are moved off their starting values so that the reset by SnailStart can be
    // seen.
    escort().SetSnailHp(1, 0);
    Mode::m_snailGameTime = 30.0f;
    escort().SnailStart(scene);
    EXPECT_TRUE(escort().IsRoundRunning());
    EXPECT_EQ(escort().GetSnailTime(), 0.0f);
    EXPECT_EQ(+escort().GetSnailHp(1), Mode::kSnailFullHP);
    EXPECT_TRUE(Snail(0)->isVisible());
    EXPECT_TRUE(Snail(1)->isVisible());
    texts = NoticeTexts();
    // Without two notices the index size() - 2 would wrap round, as it is unsigned.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "Sarn's snail sets off!");
    EXPECT_EQ(texts.back(), "Tormo's snail sets off!");
}

TEST_F(EscortModeTest, ADeadSnailLiesWhereItStoodTurnedAsItWasUntilTheRoundEnds)
{
    StartOn(2);
    // Placed by hand at a spot and angle that the dead model can only have by copying them from
    // the snail.
    Snail(1)->setPosition3D(pf::Float3(5, 0, 7));
    Snail(1)->setRotation3D(pf::Float3(0, 90, 0));
    escort().SnailDead(1, 0.8f);

    pf::ModelNode* dead = escort().GetDeadSnailModel(1);
    EXPECT_FALSE(Snail(1)->isVisible());
    EXPECT_TRUE(dead->isVisible());
    // The position is the snail's own. The 0.8 passed to SnailDead shows up only in the world
    // transform below, where y is 0.8.
    EXPECT_EQ(dead->getPosition3D(), pf::Float3(5, 0, 7));
    // Turned 90 degrees about y the snail's back is +x: its dead model's axes are -z, -x and up.
    const pf::Matrix4 m = dead->getNodeToWorldTransform();
    ExpectNear(m.column(0).xyz(), {0, 0, -1});
    ExpectNear(m.column(1).xyz(), {-1, 0, 0});
    ExpectNear(m.column(2).xyz(), {0, 1, 0});
    ExpectNear(m.column(3).xyz(), {5, 0.8f, 7});
    EXPECT_EQ(NoticeTexts().back(), "Tormo's snail has fallen!");

    escort().SnailEnd(scene);
    EXPECT_FALSE(dead->isVisible());

    // Without a dead model the snail still goes.
    escort().Release();
    // After Release there are no models, so only the living one is set here. The test holds its
    // own reference to read the model after the call.
    pf::Ref<pf::ModelNode> own(pf::ModelNode::create("glass.c3b"));
    escort().SetSnailModel(0, own.get());
    escort().SnailDead(0, 0.8f);
    EXPECT_FALSE(own->isVisible());
    EXPECT_EQ(NoticeTexts().back(), "Sarn's snail has fallen!");
}

// SnailDamage is given the HP that remains and returns what was lost. The bar, the marks and, in
// mode 11, the team gauge follow that HP.
TEST_F(EscortModeTest, HpDisplaysShowTheBarTheMarksAndAtNightTheGauge)
{
    pf::LayerNode* panel = BuildPanel();
    StartOn(14, 11);
    // The fill hangs below the billboard, which hangs below the snail, so it is looked up in two
    // steps.
    auto fill = [this](unsigned char team)
    {
        return dynamic_cast<pf::ImageNode*>(
            Snail(team)->getChildByTag(Mode::kTagSnailBillboard)->getChildByTag(Mode::kTagSnailHPFill));
    };
    const pf::Rect2 bar = LayoutConstants::Escort::kSnailHPBar[0];
    const pf::Rect2 gauge = LayoutConstants::BattleHud::kTeamGauge[0];

    // Full HP is 2500, so 1250 left means 1250 lost and a bar of half its width.
    EXPECT_EQ(escort().SnailDamage(scene, 0, 1250), 1250);
    EXPECT_EQ(fill(0)->getTextureRect(),
              pf::Rect2(bar.origin.x, bar.origin.y, bar.size.width / 2, bar.size.height));
    EXPECT_TRUE(Shown(panel, 12));
    EXPECT_FALSE(Shown(panel, 14));
    EXPECT_TRUE(Shown(panel, 2));
    // The gauge's start moves down by the lost half and its height shrinks by as much, so the far
    // edge stays where it was.
    EXPECT_EQ(Rect(panel, 2), pf::Rect2(gauge.origin.x, gauge.origin.y + gauge.size.height / 2,
                                        gauge.size.width, gauge.size.height / 2));

    // From 1250 to 0 the loss is 1250 again. At zero the dead mark takes the place of the living
    // one and the gauge is hidden, not drawn empty.
    EXPECT_EQ(escort().SnailDamage(scene, 0, 0), 1250);
    EXPECT_EQ(fill(0)->getTextureRect().size.width, 0.0f);
    EXPECT_FALSE(Shown(panel, 12));
    EXPECT_TRUE(Shown(panel, 14));
    EXPECT_FALSE(Shown(panel, 2));

    // The server's HP for both, in mode 2: marks only, the gauge is the bottle's.
    Mode::modeType = 2;
    // Hidden beforehand, so that an HP update touching the gauge in mode 2 would make it visible
    // and be noticed.
    panel->getChildByTag(3)->setVisible(false);
    // The values are in team order. 2500 brings team 0 back from dead to alive, and 500 of 2500
    // fills a fifth of team 1's bar.
    escort().SnailUpdateHp(scene, {2500, 500});
    EXPECT_TRUE(Shown(panel, 12));
    EXPECT_FALSE(Shown(panel, 14));
    EXPECT_TRUE(Shown(panel, 13));
    EXPECT_FALSE(Shown(panel, 3));
    EXPECT_FLOAT_EQ(fill(1)->getTextureRect().size.width,
                    LayoutConstants::Escort::kSnailHPBar[1].size.width / 5);

    // Between rounds no mark is shown for a living snail.
    escort().SnailEnd(scene);
    EXPECT_FALSE(Shown(panel, 12));
}

TEST_F(EscortModeTest, BottlesShowThePointsInMode2AndStayHiddenInMode11)
{
    pf::LayerNode* panel = BuildPanel();
    pf::Ref<pf::ModelNode> sarn(pf::ModelNode::create("bottle.c3b"));
    pf::Ref<pf::ModelNode> tormo(pf::ModelNode::create("bottle.c3b"));
    escort().SetSarnSprite(0, sarn.get());
    escort().SetSarnSprite(1, tormo.get());
    // Sarn's bottle starts hidden and Tormo's visible, the opposite of what the update must
    // produce for shares of 0.5 and 0.
    sarn->setVisible(false);

    escort().UpdateSarnInBottle(2, {0.5f, 0.0f});
    EXPECT_TRUE(sarn->isVisible());
    // The share is shown as the bottle's height on top of the map scale, so 0.5 halves it.
    EXPECT_FLOAT_EQ(sarn->getScaleY(), 0.5f * Cloud::MapData::GetMapScale());
    EXPECT_FALSE(tormo->isVisible());
    const pf::Rect2 gauge = LayoutConstants::BattleHud::kTeamGauge[0];
    EXPECT_EQ(Rect(panel, 2), pf::Rect2(gauge.origin.x, gauge.origin.y + gauge.size.height / 2,
                                        gauge.size.width, gauge.size.height / 2));

    // Both bottles are visible and both shares are above zero, so only mode 11 can be the reason
    // that they disappear.
    tormo->setVisible(true);
    escort().UpdateSarnInBottle(11, {0.75f, 1.0f});
    EXPECT_FALSE(sarn->isVisible());
    EXPECT_FALSE(tormo->isVisible());
}

TEST_F(EscortModeTest, TeamsOtherThanTheTwoChangeNothingAndAreLogged)
{
    StartOn(2);
    EXPECT_EQ(escort().SnailDamage(scene, 2, 100), 0);
    // Cut to a byte, 256 would be 0 and the damage would hit Sarn's snail.
    EXPECT_EQ(escort().SnailDamage(scene, 256, 100), 0) << "not cut to a byte";
    EXPECT_EQ(+escort().GetSnailHp(0), Mode::kSnailFullHP);
    EXPECT_EQ(+escort().GetSnailHp(1), Mode::kSnailFullHP);
    escort().SnailDead(7, 0.8f);
    Mode::ResetSnailHPUI(scene, 2, LayoutConstants::Escort::kSnailHPBar[0]);
    EXPECT_TRUE(Snail(0)->isVisible());
    EXPECT_TRUE(Snail(1)->isVisible());
    // Four calls above name a team other than 0 or 1: two of SnailDamage, one of SnailDead and one
    // of ResetSnailHPUI. Each logs one warning.
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "Mode::Escort").size(), 4u);
}

TEST_F(EscortModeTest, LoadBuildsEachSnailWithItsHpBarShadowAndDeadModelOnTheMapLayer)
{
    escort().Load(layer, 0.4f);
    for (unsigned char team = 0; team < 2; ++team)
    {
        // Printed as a number; as a character the team would be an unreadable control code.
        SCOPED_TRACE(int(team));
        pf::ModelNode* snail = Snail(team);
        ASSERT_NE(snail, nullptr);
        EXPECT_EQ(snail->getParent(), layer);
        EXPECT_EQ(snail->getFile(), Mode::kSnailModelFile);
        EXPECT_FLOAT_EQ(snail->getScale(), 0.4f);
        EXPECT_EQ(snail->getCameraMask(), 2);
        EXPECT_EQ(snail->getLightMask(), 1u);
        EXPECT_EQ(snail->getRunningActionCount(), 1u) << "the crawl clip, for ever";
        // The billboard and the fill are found by tag, so these tags tie Load to the later HP
        // updates.
        auto* board = dynamic_cast<pf::Billboard*>(snail->getChildByTag(Mode::kTagSnailBillboard));
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->getMode(), pf::Billboard::Mode::ViewPlaneOriented);
        EXPECT_EQ(board->getPosition3D(), pf::Float3(0, 12, 0));
        auto* fill = dynamic_cast<pf::ImageNode*>(board->getChildByTag(Mode::kTagSnailHPFill));
        ASSERT_NE(fill, nullptr);
        const pf::Rect2& bar = LayoutConstants::Escort::kSnailHPBar[team];
        EXPECT_EQ(fill->getTextureRect(), bar);
        // The fill sits half a full bar to the left of the board's centre. The offset comes from
        // the team's own bar width.
        EXPECT_EQ(fill->getPosition(), pf::Float2(-bar.size.width / 2, 0));
        EXPECT_NE(board->getChildByTag(Mode::kTagSnailHPFrame), nullptr);
        pf::ModelNode* dead = escort().GetDeadSnailModel(team);
        ASSERT_NE(dead, nullptr);
        EXPECT_EQ(dead->getParent(), layer);
        // The dead model is built in advance and stays hidden until SnailDead shows it.
        EXPECT_FALSE(dead->isVisible());
    }
    // Load records both texture names in these globals, and Release empties them.
    EXPECT_EQ(Mode::mat0, "snail01_a.png");
    EXPECT_EQ(Mode::mat1, "snail01_b.png");

    // Without a map layer nothing is built that could not outlive the frame.
    escort().Release();
    escort().Load(nullptr, 0.4f);
    EXPECT_EQ(Snail(0), nullptr);
    EXPECT_TRUE(pf::SysLog::Get().Contains("no map layer"));
}

TEST_F(EscortModeTest, ReleaseForgetsTheModelsTexturesAndRoads)
{
    StartOn(2);
    // Makes sure the names were set at all; otherwise finding them empty after Release would prove
    // nothing.
    ASSERT_FALSE(Mode::mat0.empty());
    escort().Release();
    EXPECT_EQ(Snail(0), nullptr);
    EXPECT_EQ(escort().GetDeadSnailModel(1), nullptr);
    EXPECT_TRUE(Mode::mat0.empty());
    EXPECT_TRUE(Mode::mat1.empty());
    EXPECT_TRUE(escort().GetFirstRoad().empty());
    EXPECT_EQ(escort().GetPointCount(), 0);
    escort().Update(); // nothing to move
}

} // namespace
