// Map B's own movement rules: the cross-shaped waiting room that holds the player before the drop, and
// the pads that launch toward a random open drop zone.
#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Map/Map27.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace
{

// The room is a cross of two arms. Arm 1 runs along x from 1720 to 2120 with z within 53 of 0; arm
// 2 runs along z from -120 to 120 and starts at x = 1845. In a single arm a point is held 2 units
// from its faces, so x = 1721 becomes 1722. In the crossing it is left alone, or the sides of one
// arm would block the way into the other.
TEST(Map27WaitingRoomTest, HoldsThePointByWhereItStands)
{
    struct Case
    {
        const char* where;
        pf::Float3 in;
        pf::Float3 out;
    };
    // Where a point outside the room is put. It must itself be a place the rule leaves untouched,
    // or the second pass below would move it. Heights of 100 and 200 are accepted; 99 and 1000.5
    // lead here.
    const pf::Float3 reset{1918.0f, 213.3f, -1.5f};
    const Case cases[] = {
        {"both arms", {1900, 200, 0}, {1900, 200, 0}},
        {"both arms, 1 from arm 2's side", {1846, 200, 0}, {1846, 200, 0}},
        {"arm 1 alone, near its end", {1721, 200, 0}, {1722, 200, 0}},
        {"arm 2 alone, near its side", {1846, 200, 60}, {1847, 200, 60}},
        {"arm 2 alone, near its end", {1900, 200, 119.5f}, {1900, 200, 118}},
        {"arm 1 and the crossing", {1844, 200, 0}, {1844, 200, 0}},
        {"arm 1's far end", {2119.5f, 200, 52.5f}, {2118, 200, 51}},
        {"a corner pocket", {1843, 200, 54}, {1844.5f, 200, 53.5f}},
        {"on arm 1's lower faces", {1720, 100, -53}, {1722, 100, -51}},
        {"below the room", {1900, 99, 0}, reset},
        {"above the room", {1900, 1000.5f, 0}, reset},
        {"beyond the arms", {2200, 200, 0}, reset},
    };
    for (const Case& c : cases)
    {
        // The pocket case lies outside both arms, 2 from arm 2's side and 1 from arm 1's. It is
        // drawn in to half a unit from each: 1845 - 0.5 = 1844.5 and 53 + 0.5 = 53.5.
        SCOPED_TRACE(c.where);
        pf::Float3 p = c.in;
        Map27::CantEscapeWaitingRoom(p);
        EXPECT_EQ(p, c.out);
        // Once held, a point stays where it is.
        Map27::CantEscapeWaitingRoom(p);
        EXPECT_EQ(p, c.out);
    }
}

class Map27LaunchTest : public ::testing::Test
{
protected:
    // The zones live in MapData, not in the fixture, so zones left behind would be drawn in the
    // next test.
    void TearDown() override { Areas().clear(); }

    static std::map<unsigned char, Cloud::MapData::BattleRoyalArea>& Areas()
    {
        return *Cloud::MapData::GetBattleRoyalAreas();
    }
    // Creates the record on first use and fills in what the launch tests depend on. State 0 means
    // open; the other states used here keep a zone out of the draw.
    static void Zone(unsigned char zone, unsigned char state, const pf::Float3& centre)
    {
        Cloud::MapData::BattleRoyalArea& area = Areas()[zone];
        area.m_byZone = zone;
        area.m_byState = state;
        area.m_vCenter = centre;
    }
    // The target the next draw of the C generator picks among the open zones' centres.
    static pf::Float3 Drawn(unsigned seed, const std::vector<pf::Float3>& open)
    {
        // Predicts the pick by making the same draw, rand() modulo the number of open zones. That
        // holds as long as JumpingRandom takes one number and indexes the zones in the same order.
        std::srand(seed);
        const pf::Float3 pick = open[static_cast<std::size_t>(std::rand()) % open.size()];
        // Seeds again so that the code under test gets the very number just used here.
        std::srand(seed);
        return pick;
    }
    // A user with the last launch's fields still set.
    struct Stale : UserInfor
    {
        Stale()
        {
            // The values differ from what a launch writes in these tests, such as a positive air
            // time where launches give negative ones, so an untouched field shows.
            vMoveTarget = {1, 2, 3};
            vLaunchVelocity = {0, 0, 1};
            fAirTime = 0.25f;
            fLaunchValue = 7.0f;
        }
    };
};

TEST_F(Map27LaunchTest, TheFlightFollowsTheDistanceInSinglePrecision)
{
    struct Case
    {
        float dist;
        float airTime;
        float speed;
    };
    // 200 already lies in the second band; at 1000 the fused step gives -0.90000004, not -0.9f.
    const Case cases[] = {
        {150.0f, -0x1.99999ap-2f, 0x1.8a7bd8p+1f},  // -0.4, 3.0819
        {199.99f, -0x1.99999ap-2f, 0x1.06f9dep+2f}, // -0.4, 4.1090
        {200.0f, -0.5f, 0x1.d56beep+1f},            // -0.5, 3.6674
        {500.0f, -0x1.333334p-1f, 0x1.08e778p+3f},  // -0.6, 8.2783
        {1000.0f, -0x1.cccccep-1f, 0x1.9a4d7cp+3f}, // -0.9, 12.8220
    };
    const pf::Float3 centre{400.0f, 30.0f, -20.0f};
    Zone(3, 0, centre);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dist);
        Stale u;
        // The start lies on the -x side at the target's height, so the direction is exactly (1, 0,
        // 0) and the distance is c.dist.
        Map27::JumpingRandom({centre.x - c.dist, centre.y, centre.z}, u);
        EXPECT_EQ(u.vMoveTarget, centre);
        EXPECT_EQ(u.vLaunchVelocity, pf::Float3(1, 0, 0));
        EXPECT_EQ(u.fAirTime, c.airTime);
        // Compared exactly, hence the hex literals. Within a band the speed grows with the
        // distance, 3.0819 * 199.99 / 150 = 4.1090; at 200 the longer air time brings it down to
        // 3.6674.
        EXPECT_EQ(u.fLaunchValue, c.speed);
    }
    // The table's value and -0.9f are neighbouring floats: close enough for EXPECT_NEAR, yet not
    // equal.
    EXPECT_NEAR(-0.9f, cases[4].airTime, 1e-6f);
    EXPECT_NE(-0.9f, cases[4].airTime);
}

TEST_F(Map27LaunchTest, OnlyOpenDropZonesAreDrawnInZoneOrder)
{
    // The waiting room, open or not, and every zone announced, burning or exploded stay out.
    Zone(0, 0, {0, 0, 0});
    Zone(1, 1, {10, 0, 0});
    Zone(2, 0, {20, 0, 0});
    Zone(3, 5, {30, 0, 0});
    Zone(5, 0, {50, 0, 0});
    Zone(6, 6, {60, 0, 0});
    Zone(7, 0, {70, 0, 0});
    Zone(9, 4, {90, 0, 0});
    // Listed by rising zone number, as the remainder is an index into this order.
    const std::vector<pf::Float3> open = {{20, 0, 0}, {50, 0, 0}, {70, 0, 0}};
    std::vector<bool> seen(open.size(), false);
    for (unsigned seed = 1; seed <= 40; ++seed)
    {
        SCOPED_TRACE(seed);
        const pf::Float3 expected = Drawn(seed, open);
        Stale u;
        Map27::JumpingRandom({0, 500, 0}, u);
        EXPECT_EQ(u.vMoveTarget, expected);
        for (std::size_t i = 0; i < open.size(); ++i)
            seen[i] = seen[i] || open[i] == u.vMoveTarget;
    }
    // Each open zone has to come up at least once in the 40 seeds, so a pick that never changes
    // cannot pass.
    EXPECT_EQ(seen, std::vector<bool>(open.size(), true));
}

TEST_F(Map27LaunchTest, TheSecondOfThreeOpenZonesTakesARemainderOfOne)
{
    Zone(2, 0, {20, 0, 0});
    Zone(5, 0, {50, 0, 0});
    Zone(7, 0, {70, 0, 0});
    unsigned seed = 1;
    for (;; ++seed)
    {
        std::srand(seed);
        if (std::rand() % 3 == 1) // as a draw of 10 does
            break;
    }
    // The search has used up the number it found, so the seed is set again. Remainder 1 is the
    // second open zone, 5.
    std::srand(seed);
    Stale u;
    Map27::JumpingRandom({}, u);
    EXPECT_EQ(u.vMoveTarget, pf::Float3(50, 0, 0));
}

TEST_F(Map27LaunchTest, OneOpenZoneIsAlwaysTheTarget)
{
    Zone(0, 0, {1, 1, 1});
    Zone(4, 3, {40, 0, 0});
    Zone(8, 0, {80, 0, 5});
    for (unsigned seed : {1u, 2u, 3u, 99u, 12345u})
    {
        std::srand(seed);
        Stale u;
        Map27::JumpingRandom({80, 0, 5}, u); // a pad launching into its own zone
        EXPECT_EQ(u.vMoveTarget, pf::Float3(80, 0, 5));
        // Start and target coincide, so there is no direction to normalize: it stays zero rather
        // than dividing by a length of 0. Distance 0 falls in the first band, with air time -0.4
        // and speed 0.
        EXPECT_EQ(u.vLaunchVelocity, pf::Float3());
        EXPECT_EQ(u.fAirTime, -0x1.99999ap-2f);
        EXPECT_EQ(u.fLaunchValue, 0.0f);
    }
}

TEST_F(Map27LaunchTest, WithoutAnOpenDropZoneNothingIsWritten)
{
    Zone(0, 0, {1, 1, 1});
    Zone(1, 1, {10, 0, 0});
    Zone(2, 6, {20, 0, 0});
    Stale u;
    Map27::JumpingRandom({}, u);
    // A fresh Stale holds the same starting values, so equality shows that the call left the
    // fields alone.
    const Stale before;
    EXPECT_EQ(u.vMoveTarget, before.vMoveTarget);
    EXPECT_EQ(u.vLaunchVelocity, before.vLaunchVelocity);
    EXPECT_EQ(u.fAirTime, before.fAirTime);
    EXPECT_EQ(u.fLaunchValue, before.fLaunchValue);

    // With no zones the count is 0, and a remainder by 0 is undefined, so the call has to return
    // before drawing.
    Areas().clear();
    Map27::JumpingRandom({}, u);
    EXPECT_EQ(u.fLaunchValue, before.fLaunchValue) << "no zones at all";
}

TEST_F(Map27LaunchTest, StraightAboveTheTargetTheDirectionIsZeroAndTheSpeedFollowsTheHeight)
{
    Zone(4, 0, {100, 0, -50});
    Stale u;
    Map27::JumpingRandom({100, 500, -50}, u);
    EXPECT_EQ(u.vLaunchVelocity, pf::Float3());
    // The distance includes height: 500 straight down gives the same -0.6 and 8.2783 as 500 along
    // the ground, although the direction is horizontal only.
    EXPECT_EQ(u.fAirTime, -0x1.333334p-1f);
    EXPECT_EQ(u.fLaunchValue, 0x1.08e778p+3f);

    // Off the line the direction is horizontal and of unit length.
    Map27::JumpingRandom({103, 500, -46}, u);
    EXPECT_FLOAT_EQ(u.vLaunchVelocity.x, -0.6f);
    EXPECT_EQ(u.vLaunchVelocity.y, 0.0f);
    EXPECT_FLOAT_EQ(u.vLaunchVelocity.z, -0.8f);
}

} // namespace
