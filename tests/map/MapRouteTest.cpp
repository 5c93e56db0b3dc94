/*
 * Checks the fixed walking tables that the map classes hand out through GetAIMovePoint(team,
 * route, step) and GetAIPatrolPoint(route, step). The tables are read as 2 teams, 4 routes and 11
 * steps. A shorter route is filled up with (0, 0, 0), which marks its end, while an index outside
 * the table gives a null pointer. Some maps choose their table by the mode in Cloud::MapData, so
 * the mode is set before such lookups. RouteLength measures a route and checks its tail; the other
 * tests pin single points, heights and the symmetry between the teams.
 */
#include "Cloud/MapData.h"
#include "Map/Map01.h"
#include "Map/Map02.h"
#include "Map/Map03.h"
#include "Map/Map04.h"
#include "Map/Map05.h"
#include "Map/Map07.h"
#include "Map/Map15.h"
#include "Map/Map16.h"
#include "Map/Map18.h"
#include "Map/Map19.h"
#include "Map/Map20.h"
#include "Map/Map21.h"
#include "Map/Map22.h"
#include "Map/Map25.h"
#include "Map/Map26.h"
#include "Map/Map28.h"
#include "Map/Map29.h"
#include "Map/Map30.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using MoveFn = std::function<const pf::Float3*(unsigned char, unsigned char, unsigned char)>;
using PatrolFn = std::function<const pf::Float3*(unsigned char, unsigned char)>;

// The mode is shared by the whole process, so TearDown puts it back to 0. A test that sets no mode
// relies on that.
class MapRouteTest : public ::testing::Test
{
protected:
    void TearDown() override { Cloud::MapData::SetMode(0); }
};

// Counts the points before the first zero point, up to 11, because a full route has no end mark.
// The result of move is dereferenced unchecked, so team and route must lie inside the table and
// the current mode must have one.
int RouteLength(const MoveFn& move, unsigned char team, unsigned char route)
{
    int length = 0;
    // The bound is tested first, so step 11, which would give a null pointer, is never looked up.
    while (length < 11 && *move(team, route, static_cast<unsigned char>(length)) != pf::Float3())
        ++length;
    // Nothing follows the end of a route.
    for (int step = length; step < 11; ++step)
        EXPECT_EQ(*move(team, route, static_cast<unsigned char>(step)), pf::Float3()) << step;
    return length;
}

// Each row sets its mode and then compares the measured length of all eight routes. Step 10 is
// checked on its own, because a zero there is what ends a ten-point route.
TEST_F(MapRouteTest, MoveRoutesHaveTheirLengthsAndShortOnesEndByStepTen)
{
    struct Case
    {
        const char* name;
        unsigned char mode;
        MoveFn move;
        // Indexed by team, then route. For Map05, lengths[1][0] is 10: steps 0 to 9 hold points
        // and step 10 is the zero point.
        int lengths[2][4];
    };
    const Case cases[] = {
        {"Map04", 3, Map04::GetAIMovePoint, {{10, 8, 9, 10}, {10, 8, 9, 10}}},
        {"Map05", 1, Map05::GetAIMovePoint, {{6, 7, 6, 7}, {10, 7, 10, 7}}},
        {"Map01", 0, Map01::GetAIMovePoint, {{5, 5, 5, 5}, {5, 5, 5, 5}}},
        {"Map02 team", 1, Map02::GetAIMovePoint, {{4, 2, 3, 5}, {4, 2, 3, 5}}},
        {"Map02 free", 5, Map02::GetAIMovePoint, {{7, 4, 2, 6}, {7, 4, 2, 6}}},
        {"Map03", 2, Map03::GetAIMovePoint, {{5, 5, 5, 5}, {5, 5, 5, 5}}},
        {"Map07 devil", 4, Map07::GetAIMovePoint, {{9, 5, 9, 5}, {10, 6, 10, 6}}},
        {"Map07 free", 5, Map07::GetAIMovePoint, {{8, 7, 4, 7}, {4, 3, 8, 3}}},
        {"Map15", 0, Map15::GetAIMovePoint, {{7, 10, 7, 10}, {8, 9, 8, 9}}},
        {"Map18", 1, Map18::GetAIMovePoint, {{11, 11, 9, 11}, {11, 10, 10, 10}}},
        {"Map19", 2, Map19::GetAIMovePoint, {{8, 9, 10, 9}, {9, 10, 10, 9}}},
        {"Map28", 1, Map28::GetAIMovePoint, {{8, 10, 8, 7}, {9, 10, 8, 9}}},
        {"Map22", 1, Map22::GetAIMovePoint, {{8, 9, 9, 9}, {8, 9, 9, 9}}},
        {"Map20", 3, Map20::GetAIMovePoint, {{10, 10, 10, 9}, {10, 10, 10, 9}}},
        {"Map21", 15, Map21::GetAIMovePoint, {{10, 10, 8, 10}, {10, 10, 10, 10}}},
        {"Map25", 1, Map25::GetAIMovePoint, {{11, 11, 11, 11}, {11, 11, 11, 11}}},
        {"Map16", 3, Map16::GetAIMovePoint, {{10, 10, 9, 6}, {9, 10, 9, 7}}},
        {"Map29", 3, Map29::GetAIMovePoint, {{7, 7, 10, 8}, {7, 10, 9, 8}}},
        {"Map26", 16, Map26::GetAIMovePoint, {{7, 6, 10, 8}, {7, 6, 10, 8}}},
        {"Map30", 11, Map30::GetAIMovePoint, {{8, 8, 6, 6}, {8, 8, 6, 6}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Has to come before the lookups. Map02 is listed twice because modes 1 and 5 give it
        // different routes: team 0's route 0 has 4 points in one and 7 in the other.
        Cloud::MapData::SetMode(c.mode);
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char route = 0; route < 4; ++route)
            {
                EXPECT_EQ(RouteLength(c.move, team, route), c.lengths[team][route])
                    << int(team) << "/" << int(route);
                // Fatal, since the next check dereferences the pointer.
                ASSERT_NE(c.move(team, route, 10), nullptr);
                // Only a route of eleven points fills step 10.
                EXPECT_EQ(*c.move(team, route, 10) == pf::Float3(), c.lengths[team][route] < 11);
            }
    }
}

TEST_F(MapRouteTest, PatrolRoutesHaveTheirLengths)
{
    struct Case
    {
        const char* name;
        unsigned char mode;
        PatrolFn patrol;
        int lengths[4];
    };
    const Case cases[] = {
        {"Map01", 3, Map01::GetAIPatrolPoint, {4, 4, 4, 4}},
        {"Map07 devil", 4, Map07::GetAIPatrolPoint, {10, 10, 10, 10}},
        {"Map07 free", 5, Map07::GetAIPatrolPoint, {10, 8, 10, 9}},
        {"Map15", 0, Map15::GetAIPatrolPoint, {8, 8, 8, 8}},
        {"Map05", 1, Map05::GetAIPatrolPoint, {8, 10, 9, 9}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        // Patrols belong to no team, so this adapter drops the team argument and lets RouteLength
        // measure them like move routes. The team 0 passed below has no effect.
        const MoveFn asMove = [&](unsigned char, unsigned char route, unsigned char step)
        { return c.patrol(route, step); };
        for (unsigned char route = 0; route < 4; ++route)
            EXPECT_EQ(RouteLength(asMove, 0, route), c.lengths[route]) << int(route);
    }
}

// Pins single points with exact comparison. The mode is switched on the way, because the Map02 and
// Map07 points asked for here come from the tables of modes 5 and 4.
TEST_F(MapRouteTest, TellingPointsStandWhereGiven)
{
    Cloud::MapData::SetMode(1);
    EXPECT_EQ(*Map01::GetAIMovePoint(0, 0, 0), pf::Float3(-119.1f, 0, 59.74f));
    EXPECT_EQ(*Map01::GetAIMovePoint(1, 0, 4), pf::Float3(-26.01f, 0, 355.06f));
    // Stops at step 3 because these patrols have four points; from step 4 on the entries are zero
    // points with a height of 0.
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; step < 4; ++step)
            EXPECT_EQ(Map01::GetAIPatrolPoint(route, step)->y, 0.0005385904f);
    EXPECT_EQ(*Map01::GetAIPatrolPoint(0, 1), pf::Float3(38.637f, 0.0005385904f, 416.39432f));
    Cloud::MapData::SetMode(5);
    EXPECT_EQ(*Map02::GetAIMovePoint(0, 2, 0), pf::Float3(-153, 43.5f, 117));
    EXPECT_EQ(*Map02::GetAIMovePoint(1, 2, 0), pf::Float3(161, 43.5f, 117));
    Cloud::MapData::SetMode(4);
    EXPECT_EQ(*Map07::GetAIPatrolPoint(1, 0), pf::Float3(0, 0, 10));
    // Step 9 is the last point of this ten-point patrol.
    EXPECT_EQ(*Map07::GetAIPatrolPoint(1, 9), pf::Float3(-19, 0, 25));
    Cloud::MapData::SetMode(1);
    EXPECT_EQ(*Map28::GetAIMovePoint(0, 0, 0), pf::Float3(-96.7f, 0, 185.5f));
    EXPECT_EQ(*Map28::GetAIMovePoint(0, 2, 7), pf::Float3(-67.5f, 0.6f, 186.2f));
    EXPECT_EQ(*Map28::GetAIMovePoint(1, 3, 8), pf::Float3(103.4f, 0, -105.6f));
    EXPECT_EQ(*Map22::GetAIMovePoint(0, 1, 7), pf::Float3(95.1f, 0, -30.6f));
    // This pair is the one RepeatedAndMirroredRoutes leaves out for Map22. A half turn would give
    // z = 30.6, but the stored z stays at -30.6.
    EXPECT_EQ(*Map22::GetAIMovePoint(1, 1, 7), pf::Float3(-95.1f, 0, -30.6f)) << "only x turned";
    EXPECT_EQ(*Map22::GetAIMovePoint(1, 2, 8), pf::Float3(-141.9f, 0, -32.9f));

    // The museum's and the one-road escort arena's first and last points of every route.
    struct Ends
    {
        MoveFn move;
        // last is the step of the final real point, one less than the length: a seven-point route
        // has 6 here.
        unsigned char team, route, last;
        pf::Float3 first, end;
    };
    const Ends ends[] = {
        {Map26::GetAIMovePoint, 0, 0, 6, {-80, 0, 67.2f}, {-34.6f, 0, -68}},
        {Map26::GetAIMovePoint, 0, 1, 5, {84.9f, 0, -67}, {-33.5f, 0, -68.4f}},
        {Map26::GetAIMovePoint, 0, 2, 9, {-32.7f, 0, -67.2f}, {-36, 0, -68.7f}},
        {Map26::GetAIMovePoint, 0, 3, 7, {-84.9f, 0, 24.8f}, {-36.7f, 0, -68.7f}},
        {Map26::GetAIMovePoint, 1, 0, 6, {79.1f, 0, -68.8f}, {32.5f, 0, 68}},
        {Map26::GetAIMovePoint, 1, 1, 5, {-84, 0, 66.1f}, {32.7f, 0, 68.3f}},
        {Map26::GetAIMovePoint, 1, 2, 9, {32.8f, 0, 66.6f}, {33.7f, 0, 66.7f}},
        {Map26::GetAIMovePoint, 1, 3, 7, {83.4f, 0, -23.2f}, {34.7f, 0, 68.4f}},
        {Map30::GetAIMovePoint, 0, 0, 7, {148.3f, 0, -59.4f}, {157.5f, 0, 110.2f}},
        {Map30::GetAIMovePoint, 0, 1, 7, {158.2f, 0, 108}, {158.2f, 0, 59.9f}},
        {Map30::GetAIMovePoint, 0, 2, 5, {159.1f, 0, 43.8f}, {158.1f, 0, 5.2f}},
        {Map30::GetAIMovePoint, 0, 3, 5, {172.2f, 0, -60.6f}, {156.8f, 0, 108}},
        {Map30::GetAIMovePoint, 1, 0, 7, {-148.3f, 0, 59.4f}, {-157.5f, 0, -110.2f}},
        {Map30::GetAIMovePoint, 1, 1, 7, {-158.2f, 0, -108}, {-18.2f, 0, -59.9f}},
        {Map30::GetAIMovePoint, 1, 2, 5, {-156.7f, 0, -41.6f}, {-158.1f, 0, -5.2f}},
        {Map30::GetAIMovePoint, 1, 3, 5, {-172.2f, 0, 60.6f}, {-156.8f, 0, -108}},
    };
    for (const Ends& e : ends)
    {
        SCOPED_TRACE(testing::Message() << int(e.team) << "/" << int(e.route));
        EXPECT_EQ(*e.move(e.team, e.route, 0), e.first);
        EXPECT_EQ(*e.move(e.team, e.route, e.last), e.end);
    }
    // Every museum point is at the floor's height.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char route = 0; route < 4; ++route)
            for (unsigned char step = 0; step < 11; ++step)
                EXPECT_EQ(Map26::GetAIMovePoint(team, route, step)->y, 0.0f);
}

// The two capture maps: each route's first and last point, the same stored entry on every lookup, and
// the heights their routes walk at.
TEST_F(MapRouteTest, CaptureMapRoutesStartAndEndWhereGiven)
{
    // Set once for both maps, which the length table also reads in mode 3.
    Cloud::MapData::SetMode(3);
    struct Case
    {
        const char* name;
        MoveFn move;
        // First and last points, indexed by team, then route.
        pf::Float3 first[2][4];
        pf::Float3 last[2][4];
        // The heights a real point may have. They are compared exactly, so each must be written
        // with the same value as in the table.
        std::vector<float> heights;
    };
    const Case cases[] = {
        {"Map16",
         Map16::GetAIMovePoint,
         {{{-245.5f, 19.2f, 48.6f},
           {-241.1f, 19.2f, 88.8f},
           {-245.8f, 54.3f, -23.8f},
           {-245.7f, 54.3f, -23.2f}},
          {{250, 19.2f, -48.6f}, {239.3f, 19.2f, -88.5f}, {245.5f, 54.3f, 19.5f}, {245.6f, 54.3f, 20.8f}}},
         {{{-192, 0, 0}, {-192, 0, 0}, {-192.1f, 0, 0}, {-192.1f, 0, 0.1f}},
          {{192, 0, 0}, {191.9f, 0, 0}, {192.4f, 0, 0}, {192.4f, 0, 0}}},
         {0, 19.2f, 54.3f}},
        {"Map29",
         Map29::GetAIMovePoint,
         {{{-148.6f, 0, -130.3f}, {-148.6f, 0, -124.1f}, {-146.4f, 0, -125.2f}, {-144.6f, 0, -128.6f}},
          {{139, 0, 126.8f}, {143.4f, 0, 125.2f}, {140.7f, 0, 122.7f}, {140.2f, 0, 123.6f}}},
         {{{-155.1f, 0, -124}, {-155.1f, 0, -124}, {-155.1f, 0, -124}, {-155.1f, 0, -124}},
          {{155, 0, 124.6f}, {155, 0, 124.6f}, {155, 0, 124.6f}, {155, 0, 124.6f}}},
         {0, 46.3f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char route = 0; route < 4; ++route)
            {
                SCOPED_TRACE(testing::Message() << int(team) << "/" << int(route));
                // Measured, not listed, so the last point is found at length - 1: the six points
                // of Map16's team 0 route 3 end at step 5.
                const int length = RouteLength(c.move, team, route);
                EXPECT_EQ(*c.move(team, route, 0), c.first[team][route]);
                EXPECT_EQ(*c.move(team, route, static_cast<unsigned char>(length - 1)), c.last[team][route]);
                // Compares addresses, not coordinates: two lookups must give the same stored
                // entry.
                EXPECT_EQ(c.move(team, route, 3), c.move(team, route, 3));
                for (int step = 0; step < length; ++step)
                {
                    const float y = c.move(team, route, static_cast<unsigned char>(step))->y;
                    EXPECT_NE(std::find(c.heights.begin(), c.heights.end(), y), c.heights.end()) << step;
                }
            }
    }
    // The eleven raised points of slot 27, at (team, route, step).
    const int raised[][3] = {{0, 1, 2}, {0, 1, 4}, {0, 1, 5}, {0, 2, 2}, {0, 2, 6}, {0, 3, 2},
                             {1, 1, 2}, {1, 1, 7}, {1, 2, 3}, {1, 3, 5}, {1, 3, 6}};
    // Works in both directions: the search shows that each raised point found is listed, and the
    // total of 11, the number of rows in the list, shows that no listed one is missing.
    int count = 0;
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char route = 0; route < 4; ++route)
            for (unsigned char step = 0; step < 11; ++step)
                if (Map29::GetAIMovePoint(team, route, step)->y == 46.3f)
                {
                    ++count;
                    EXPECT_NE(std::find_if(std::begin(raised), std::end(raised),
                                           [&](const int* r)
                                           { return r[0] == team && r[1] == route && r[2] == step; }),
                              std::end(raised))
                        << int(team) << "/" << int(route) << "/" << int(step);
                }
    EXPECT_EQ(count, 11);
}

// Checks two relations between routes over all 11 steps, so the zero points after the end are
// compared too: a route that repeats another, and a team 1 route that is team 0's turned about the
// middle. Map01 and Map03 are read before a mode is set because they ignore it.
TEST_F(MapRouteTest, RepeatedAndMirroredRoutes)
{
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char step = 0; step < 11; ++step)
        {
            EXPECT_EQ(*Map01::GetAIMovePoint(team, 2, step), *Map01::GetAIMovePoint(team, 0, step));
            EXPECT_EQ(*Map01::GetAIMovePoint(team, 3, step), *Map01::GetAIMovePoint(team, 1, step));
        }
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; step < 11; ++step)
        {
            // A half turn about the vertical axis negates x and z and keeps y, so (148.3, 0,
            // -59.4) becomes (-148.3, 0, 59.4). Zero points pass as well, since -0 compares equal
            // to 0.
            const pf::Float3 sarn = *Map03::GetAIMovePoint(0, route, step);
            EXPECT_EQ(*Map03::GetAIMovePoint(1, route, step), pf::Float3(-sarn.x, sarn.y, -sarn.z));
        }
    Cloud::MapData::SetMode(4);
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char step = 0; step < 11; ++step)
            EXPECT_EQ(*Map07::GetAIMovePoint(team, 2, step), *Map07::GetAIMovePoint(team, 0, step));
    // The statue arena's halves are turned about the middle but for one point.
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; step < 11; ++step)
        {
            const pf::Float3 sarn = *Map22::GetAIMovePoint(0, route, step);
            if (route == 1 && step == 7)
                continue;
            EXPECT_EQ(*Map22::GetAIMovePoint(1, route, step), pf::Float3(-sarn.x, sarn.y, -sarn.z));
        }
    // So are the one-road escort arena's, but for the end of team 1's route 1 and the start of its route 2.
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; step < 11; ++step)
        {
            const pf::Float3 sarn = *Map30::GetAIMovePoint(0, route, step);
            const pf::Float3 tormo = *Map30::GetAIMovePoint(1, route, step);
            EXPECT_EQ(sarn.y, 0.0f);
            // The two exceptions are checked as unequal, not skipped, so a table change that makes
            // them symmetric is noticed too. For route 2, step 0, turning (159.1, 0, 43.8) gives
            // (-159.1, 0, -43.8), but the stored point is (-156.7, 0, -41.6).
            if ((route == 1 && step == 7) || (route == 2 && step == 0))
                EXPECT_NE(tormo, pf::Float3(-sarn.x, sarn.y, -sarn.z)) << int(route) << "/" << int(step);
            else
                EXPECT_EQ(tormo, pf::Float3(-sarn.x, sarn.y, -sarn.z)) << int(route) << "/" << int(step);
        }
}

// Every step a bot reads of the three arena tables: step 0 real, no zero between two points, and no
// component a negative zero (a stored zero point ends the route by all three comparing equal to 0).
TEST_F(MapRouteTest, ArenaTablesStartRealHaveNoGapAndNoNegativeZero)
{
    struct Table
    {
        const char* name;
        MoveFn move;
    };
    // The patrol lookup takes no team, so the team loop below simply checks the same patrol table
    // twice.
    const MoveFn patrolAsMove = [](unsigned char, unsigned char route, unsigned char step)
    { return Map15::GetAIPatrolPoint(route, step); };
    const Table tables[] = {
        {"Map15", Map15::GetAIMovePoint}, {"Map15 patrol", patrolAsMove},   {"Map18", Map18::GetAIMovePoint},
        {"Map19", Map19::GetAIMovePoint}, {"Map20", Map20::GetAIMovePoint}, {"Map21", Map21::GetAIMovePoint},
        {"Map25", Map25::GetAIMovePoint}, {"Map26", Map26::GetAIMovePoint}, {"Map30", Map30::GetAIMovePoint}};
    for (const Table& t : tables)
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char route = 0; route < 4; ++route)
            {
                SCOPED_TRACE(testing::Message() << t.name << " " << int(team) << "/" << int(route));
                EXPECT_NE(*t.move(team, route, 0), pf::Float3());
                // Goes up at the first zero point and stays up, so a sequence of point, zero,
                // point fails at the third step.
                bool ended = false;
                for (unsigned char step = 0; step < 11; ++step)
                {
                    const pf::Float3* point = t.move(team, route, step);
                    // Fatal, because the checks below read through the pointer.
                    ASSERT_NE(point, nullptr) << int(step);
                    EXPECT_EQ(t.move(team, route, step), point) << "the stored point, not a copy";
                    const bool zero = *point == pf::Float3();
                    EXPECT_FALSE(ended && !zero) << "a point after the end at step " << int(step);
                    ended = ended || zero;
                    // The sign bit has to be asked for directly: -0 == 0 is true, so the
                    // comparisons above would let a negative zero through.
                    EXPECT_FALSE(std::signbit(point->x) && point->x == 0) << int(step);
                    EXPECT_FALSE(std::signbit(point->y) && point->y == 0) << int(step);
                    EXPECT_FALSE(std::signbit(point->z) && point->z == 0) << int(step);
                }
            }
    // From here on, one index at a time is just past its end: team 2, route 4 or step 11. These
    // must give null, not a zero point.
    EXPECT_EQ(Map15::GetAIMovePoint(2, 0, 0), nullptr);
    EXPECT_EQ(Map18::GetAIMovePoint(0, 4, 0), nullptr);
    EXPECT_EQ(Map19::GetAIMovePoint(0, 0, 11), nullptr);
    EXPECT_EQ(Map15::GetAIPatrolPoint(4, 0), nullptr);
    EXPECT_EQ(Map15::GetAIPatrolPoint(0, 11), nullptr);
    EXPECT_EQ(Map20::GetAIMovePoint(2, 0, 0), nullptr);
    EXPECT_EQ(Map21::GetAIMovePoint(0, 4, 0), nullptr);
    EXPECT_EQ(Map25::GetAIMovePoint(0, 0, 11), nullptr);
}

// The capture map (slot 21), the bomb map (slot 22) and the wind-zone map (slot 23).
TEST_F(MapRouteTest, CaptureBombAndWindRoutesEndWhereTheirMapsMeetThem)
{
    // Slot 21: every route passes the three raised points beside its team's cans, Tormo's turned about
    // the middle; the two halves are near mirrors, not exact ones.
    const pf::Float3 raised[3] = {{207.5f, 38.4f, -145}, {207.5f, 38.4f, -111.5f}, {175, 38.4f, -111.5f}};
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char k = 0; k < 3; ++k)
        {
            // Routes 0 to 2 meet the raised points at steps 4, 5 and 6, and route 3 one step
            // earlier at 3, 4 and 5. The sum is an int, hence the cast.
            const unsigned char step = static_cast<unsigned char>((route == 3 ? 3 : 4) + k);
            const pf::Float3& p = raised[k];
            EXPECT_EQ(*Map20::GetAIMovePoint(0, route, step), p) << int(route) << "/" << int(step);
            EXPECT_EQ(*Map20::GetAIMovePoint(1, route, step), pf::Float3(-p.x, p.y, -p.z));
        }
    EXPECT_EQ(*Map20::GetAIMovePoint(0, 0, 7), pf::Float3(63, 0, 42.3f));
    // Shows that the halves differ: an exact half turn of team 0's (63, 0, 42.3) would be (-63, 0,
    // -42.3).
    EXPECT_EQ(*Map20::GetAIMovePoint(1, 0, 7), pf::Float3(-74, 0, -53));
    EXPECT_EQ(*Map20::GetAIMovePoint(0, 3, 8), pf::Float3(-116, 0, 139));
    // Route 3 has nine points, so step 8 above is its last and step 9 is already the end mark.
    EXPECT_EQ(*Map20::GetAIMovePoint(0, 3, 9), pf::Float3());
    EXPECT_EQ(*Map20::GetAIMovePoint(0, 0, 0), pf::Float3(-185, 12.8f, 75));
    EXPECT_EQ(*Map20::GetAIMovePoint(1, 0, 0), pf::Float3(185, 12.8f, -75));

    // Slot 22: everything on the ground; team 0's route 2 ends after eight points.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char route = 0; route < 4; ++route)
            for (unsigned char step = 0; step < 11; ++step)
                EXPECT_EQ(Map21::GetAIMovePoint(team, route, step)->y, 0.0f);
    EXPECT_EQ(*Map21::GetAIMovePoint(0, 2, 7), pf::Float3(-250.5f, 0, -81.2f));
    EXPECT_EQ(*Map21::GetAIMovePoint(0, 2, 8), pf::Float3());
    EXPECT_EQ(*Map21::GetAIMovePoint(1, 3, 9), pf::Float3(-34.6f, 0, -482.7f));

    // Slot 23: route 0 starts on the top floor, routes 1-3 of a team leave from one point at 94.4, 1 and 3
    // share their way down to 40, and the bot stays at step 10.
    EXPECT_EQ(Map25::GetAIMovePoint(0, 0, 0)->y, 108.8f);
    // The two top floors differ slightly, 108.8 for team 0 and 108.0 for team 1, so the heights
    // are checked per team and not in the loop below.
    EXPECT_EQ(Map25::GetAIMovePoint(1, 0, 0)->y, 108.0f);
    for (unsigned char team = 0; team < 2; ++team)
    {
        // Route 0 is on the ground from its second point on, with no steps in between.
        EXPECT_EQ(Map25::GetAIMovePoint(team, 0, 1)->y, 0.0f);
        for (unsigned char route = 1; route < 4; ++route)
        {
            // Compares with route 1's start; for route 1 itself this holds trivially, and the
            // height check below is what tests it.
            EXPECT_EQ(*Map25::GetAIMovePoint(team, route, 0), *Map25::GetAIMovePoint(team, 1, 0));
            EXPECT_EQ(Map25::GetAIMovePoint(team, route, 0)->y, 94.4f);
        }
        // The heights of steps 0 to 4 on the way down that routes 1 and 3 share.
        const float down[5] = {94.4f, 81.6f, 67.2f, 54.4f, 40};
        for (unsigned char step = 0; step < 5; ++step)
        {
            EXPECT_EQ(*Map25::GetAIMovePoint(team, 3, step), *Map25::GetAIMovePoint(team, 1, step));
            EXPECT_EQ(Map25::GetAIMovePoint(team, 1, step)->y, down[step]);
        }
        // Starts at 1 because step 0 still lies at 94.4. After it, route 2 stays on one level to
        // its end.
        for (unsigned char step = 1; step < 11; ++step)
            EXPECT_EQ(Map25::GetAIMovePoint(team, 2, step)->y, 81.6f);
        // Continues where the shared way down stops: step 4 is at 40, and from step 5 on route 3
        // stays at 27.2.
        for (unsigned char step = 5; step < 11; ++step)
            EXPECT_EQ(Map25::GetAIMovePoint(team, 3, step)->y, 27.2f);
    }
    EXPECT_EQ(*Map25::GetAIMovePoint(0, 3, 10), pf::Float3(32, 27.2f, -24.1f));
    // The route goes back and forth between two points: odd steps 5, 7 and 9 have z = -23.8, even
    // steps 6 and 8 have z = 22.9. Step 10 is left out because its point is slightly different.
    for (unsigned char step = 5; step < 10; ++step)
        EXPECT_EQ(*Map25::GetAIMovePoint(1, 2, step),
                  step % 2 == 1 ? pf::Float3(175.8f, 81.6f, -23.8f) : pf::Float3(175.6f, 81.6f, 22.9f));
    EXPECT_EQ(*Map25::GetAIMovePoint(1, 2, 10), pf::Float3(175.9f, 81.6f, 24.2f));
}

// Pins where the routes of three arenas start and stop. Where a route has fewer than 11 points,
// the step checked as its end is its length minus one.
TEST_F(MapRouteTest, ArenaRoutesEndWhereTheirMapsMeetThem)
{
    // The pool arena: routes 2 and 3 repeat 0 and 1; every route ends inside the patrol loop.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char step = 0; step < 11; ++step)
        {
            EXPECT_EQ(*Map15::GetAIMovePoint(team, 2, step), *Map15::GetAIMovePoint(team, 0, step));
            EXPECT_EQ(*Map15::GetAIMovePoint(team, 3, step), *Map15::GetAIMovePoint(team, 1, step));
        }
    // Seven points, so step 6 is the last and step 7 the end mark. Team 0's ten-point route 1 and
    // team 1's eight-point route 0 reach the same spot at steps 9 and 7.
    EXPECT_EQ(*Map15::GetAIMovePoint(0, 0, 6), pf::Float3(-0.6f, 0, 117.5f));
    EXPECT_EQ(*Map15::GetAIMovePoint(0, 0, 7), pf::Float3());
    EXPECT_EQ(*Map15::GetAIMovePoint(0, 1, 9), pf::Float3(-0.6f, 0, 117.5f));
    EXPECT_EQ(*Map15::GetAIMovePoint(1, 0, 7), pf::Float3(-0.6f, 0, 117.5f));
    EXPECT_EQ(*Map15::GetAIMovePoint(1, 1, 0), pf::Float3(-435.7f, 0, 83.1f));
    EXPECT_EQ(*Map15::GetAIPatrolPoint(0, 0), pf::Float3(14.4f, 0, 95.2f));
    EXPECT_EQ(*Map15::GetAIPatrolPoint(2, 0), pf::Float3(-12, 0, 94.9f));
    for (unsigned char step = 0; step < 11; ++step)
    {
        EXPECT_EQ(*Map15::GetAIPatrolPoint(1, step), *Map15::GetAIPatrolPoint(0, step));
        EXPECT_EQ(*Map15::GetAIPatrolPoint(3, step), *Map15::GetAIPatrolPoint(2, step));
    }
    // Patrol 2 is patrol 0 walked backwards: its step 0 is the other's step 7, its step 7 the
    // other's step 0. The bound of 8 is the patrol's length and keeps 7 - step from going below
    // zero.
    for (unsigned char step = 0; step < 8; ++step)
        EXPECT_EQ(*Map15::GetAIPatrolPoint(2, step), *Map15::GetAIPatrolPoint(0, 7 - step)) << int(step);

    // The jump-pad arena: the full routes stay on their stands at step 10.
    const pf::Float3 east(12.7f, 91.2f, -1.9f), west(-12.6f, 91.2f, -1.3f);
    // West and east are the two stands. A full route has no zero point after step 10, so the point
    // stored there is its last.
    EXPECT_EQ(*Map18::GetAIMovePoint(0, 0, 10), west);
    EXPECT_EQ(*Map18::GetAIMovePoint(0, 1, 10), east);
    // This route has nine points, so its stand is at step 8 and not at step 10.
    EXPECT_EQ(*Map18::GetAIMovePoint(0, 2, 8), east);
    EXPECT_EQ(*Map18::GetAIMovePoint(0, 3, 10), west);
    // Team 1's route 0 changes stands at each step: west at 7, east at 8, west at 9, east at 10.
    for (unsigned char step = 7; step <= 10; ++step)
        EXPECT_EQ(*Map18::GetAIMovePoint(1, 0, step), step % 2 == 1 ? west : east) << int(step);
    EXPECT_EQ(*Map18::GetAIMovePoint(1, 0, 0), pf::Float3(-200.1f, 0, -69.2f));
    EXPECT_EQ(*Map18::GetAIMovePoint(1, 1, 3), pf::Float3(0.5f, 115.2f, -0.3f));

    // The escort map: team 0's route 0 ends after eight points; a team's routes leave from one point.
    EXPECT_EQ(*Map19::GetAIMovePoint(0, 0, 7), pf::Float3(57.1f, 0, -158.6f));
    EXPECT_EQ(*Map19::GetAIMovePoint(0, 0, 8), pf::Float3());
    // Team 0 and team 1 each have one common start, so routes 1 to 3 are compared with route 0 of
    // the same team, not across teams.
    for (unsigned char route = 1; route < 4; ++route)
        for (unsigned char team = 0; team < 2; ++team)
            EXPECT_EQ(*Map19::GetAIMovePoint(team, route, 0), *Map19::GetAIMovePoint(team, 0, 0));
    EXPECT_EQ(*Map19::GetAIMovePoint(1, 3, 8), pf::Float3(-100.6f, 0, 169.4f));
}

// The indices here are valid, so a null from Map02 or Map07 can come only from the mode. A caller
// of these maps has to check for null even with good indices.
TEST_F(MapRouteTest, OtherModesGiveNoPoint)
{
    for (unsigned char mode : {0, 2, 3, 6})
    {
        Cloud::MapData::SetMode(mode);
        EXPECT_EQ(Map02::GetAIMovePoint(0, 0, 0), nullptr) << int(mode);
        EXPECT_EQ(Map07::GetAIMovePoint(0, 0, 0), nullptr) << int(mode);
        EXPECT_EQ(Map07::GetAIPatrolPoint(0, 0), nullptr) << int(mode);
        // Maps with one table ignore the mode.
        EXPECT_NE(Map01::GetAIMovePoint(0, 0, 0), nullptr) << int(mode);
        EXPECT_NE(Map03::GetAIMovePoint(0, 0, 0), nullptr) << int(mode);
    }
    // The tables were filled all the same: switching to a mode that has one gives stable entries.
    Cloud::MapData::SetMode(1);
    const pf::Float3* first = Map02::GetAIMovePoint(0, 0, 0);
    // An address comparison: the second lookup must find the same entry, not a refilled copy.
    EXPECT_EQ(Map02::GetAIMovePoint(0, 0, 0), first);
}

// A null result must come from the index alone, so the test runs in a mode in which all eight maps
// asked have a table.
TEST_F(MapRouteTest, IndicesOutsideTheTablesGiveNull)
{
    struct Case
    {
        unsigned char team, route, step;
    };
    // Each row puts one index out of range and keeps the other two valid, both just past the end
    // (2, 4, 11) and far beyond it (255, 200), so one bound cannot cover for another.
    const Case cases[] = {{2, 0, 0}, {255, 0, 0}, {0, 4, 0}, {1, 200, 3}, {0, 0, 11}, {1, 3, 255}};
    // Needed for Map02 and Map07: in a mode without a table they would return null for valid
    // indices as well, and the cases would prove nothing.
    Cloud::MapData::SetMode(5);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.team) << "/" << int(c.route) << "/" << int(c.step));
        EXPECT_EQ(Map01::GetAIMovePoint(c.team, c.route, c.step), nullptr);
        EXPECT_EQ(Map02::GetAIMovePoint(c.team, c.route, c.step), nullptr);
        EXPECT_EQ(Map03::GetAIMovePoint(c.team, c.route, c.step), nullptr);
        EXPECT_EQ(Map07::GetAIMovePoint(c.team, c.route, c.step), nullptr);
        EXPECT_EQ(Map22::GetAIMovePoint(c.team, c.route, c.step), nullptr);
        EXPECT_EQ(Map28::GetAIMovePoint(c.team, c.route, c.step), nullptr);
        EXPECT_EQ(Map26::GetAIMovePoint(c.team, c.route, c.step), nullptr);
        EXPECT_EQ(Map30::GetAIMovePoint(c.team, c.route, c.step), nullptr);
    }
    EXPECT_EQ(Map01::GetAIPatrolPoint(4, 0), nullptr);
    EXPECT_EQ(Map07::GetAIPatrolPoint(0, 11), nullptr);
    // The far corner of the table must still be found. In mode 5 this patrol has nine points, so
    // entry 10 is a zero point, yet the pointer to it is not null.
    EXPECT_NE(Map07::GetAIPatrolPoint(3, 10), nullptr);
}

// The road comes back by value, so a caller may change its list freely. The test proves it by
// spoiling one copy and asking again.
TEST_F(MapRouteTest, SnailRoadIsANewListEachCall)
{
    std::vector<pf::Float3> first = Map03::GetSnailMovePoint();
    const std::vector<pf::Float3> second = Map03::GetSnailMovePoint();
    // Fatal, because front(), back() and the write to entry 3 below need a filled list.
    ASSERT_EQ(first.size(), 14u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.front(), pf::Float3(83, 0, 205));
    EXPECT_EQ(first.back(), pf::Float3(64, 0, -197.5f));
    first[3].x = 999;
    // Compared with the second list, which was never changed; a shared list would show the 999
    // here.
    EXPECT_EQ(Map03::GetSnailMovePoint(), second);
}

// ---- The capture and pillar arenas (slots 3 and 4) ----

// Their tables as the bots read them: step 0 real, no point after the end, the stored entry itself, no
// negative zero (a stored zero point ends the route only when all three compare equal to 0), and none
// outside the tables.
TEST_F(MapRouteTest, CaptureAndPillarTablesStartRealAndEndClean)
{
    // Gives the patrol lookup the shape of a move lookup; the team is ignored.
    const MoveFn patrol = [](unsigned char, unsigned char route, unsigned char step)
    { return Map05::GetAIPatrolPoint(route, step); };
    const struct
    {
        const char* name;
        MoveFn move;
    } tables[] = {
        {"Map04", Map04::GetAIMovePoint}, {"Map05", Map05::GetAIMovePoint}, {"Map05 patrol", patrol}};
    for (const auto& t : tables)
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char route = 0; route < 4; ++route)
            {
                SCOPED_TRACE(testing::Message() << t.name << " " << int(team) << "/" << int(route));
                // Six is the shortest length in these tables, team 0's route 0 in Map05. The call
                // also checks that nothing follows the end, so no separate gap check is needed
                // here.
                EXPECT_GE(RouteLength(t.move, team, route), 6);
                for (unsigned char step = 0; step < 11; ++step)
                {
                    const pf::Float3* point = t.move(team, route, step);
                    EXPECT_EQ(t.move(team, route, step), point) << "the stored point, not a copy";
                    // A negative zero would pass a comparison with 0, so the sign bit is read as
                    // well, for each of the three components.
                    EXPECT_FALSE(std::signbit(point->x) && point->x == 0) << int(step);
                    EXPECT_FALSE(std::signbit(point->y) && point->y == 0) << int(step);
                    EXPECT_FALSE(std::signbit(point->z) && point->z == 0) << int(step);
                }
            }
    // The bounds are tried one index at a time: team 2, route 4, step 11, and the same for the
    // patrol's route and step.
    EXPECT_EQ(Map04::GetAIMovePoint(2, 0, 0), nullptr);
    EXPECT_EQ(Map04::GetAIMovePoint(1, 4, 0), nullptr);
    EXPECT_EQ(Map05::GetAIMovePoint(0, 0, 11), nullptr);
    EXPECT_EQ(Map05::GetAIPatrolPoint(4, 0), nullptr);
    EXPECT_EQ(Map05::GetAIPatrolPoint(3, 11), nullptr);
}

// The capture arena: team 1 walks team 0's routes turned about the middle (x and z negated, a zero
// staying a plain zero); team 0's route 0 reaches its can 0 at the other end and ends in its own box.
TEST_F(MapRouteTest, CaptureArenaRoutesMirrorEachOther)
{
    // This point and the next are a pair: x and z change sign, the height 48.22 stays.
    EXPECT_EQ(*Map04::GetAIMovePoint(0, 0, 0), pf::Float3(-144.994f, 48.22f, -22.17f));
    EXPECT_EQ(*Map04::GetAIMovePoint(1, 0, 0), pf::Float3(144.994f, 48.22f, 22.17f));
    EXPECT_EQ(*Map04::GetAIMovePoint(1, 0, 1), pf::Float3(129.8f, 48.22f, -1.84f));
    EXPECT_EQ(*Map04::GetAIMovePoint(0, 0, 4), pf::Float3(262.434f, 48.219f, -72.461f));
    EXPECT_EQ(*Map04::GetAIMovePoint(0, 0, 9), pf::Float3(-245.1156f, 48.2194f, -8));
    EXPECT_EQ(*Map04::GetAIMovePoint(1, 0, 9), pf::Float3(245.1156f, 48.2194f, 8));
    EXPECT_EQ(*Map04::GetAIMovePoint(0, 3, 9), pf::Float3(-242.139f, 48.2194f, 2.28962f));
    // Eight points fill steps 0 to 7, so step 8 is the first zero point for both teams.
    for (unsigned char team = 0; team < 2; ++team)
        EXPECT_EQ(*Map04::GetAIMovePoint(team, 1, 8), pf::Float3()) << "an eight-point route";
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; step < 11; ++step)
        {
            const pf::Float3 sarn = *Map04::GetAIMovePoint(0, route, step);
            const pf::Float3& tormo = *Map04::GetAIMovePoint(1, route, step);
            // Accepts a negative zero on either side, because -0 equals 0. The two sign checks
            // below are therefore needed: simply negating a stored 0 would leave -0 in team 1's
            // table. The height is not negated and needs no such check.
            EXPECT_EQ(tormo, pf::Float3(-sarn.x, sarn.y, -sarn.z)) << int(route) << "/" << int(step);
            EXPECT_FALSE(std::signbit(tormo.x) && tormo.x == 0) << int(route) << "/" << int(step);
            EXPECT_FALSE(std::signbit(tormo.z) && tormo.z == 0) << int(route) << "/" << int(step);
        }
    // The points lie on the ground, on the two ends and on the top.
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; *Map04::GetAIMovePoint(0, route, step) != pf::Float3(); ++step)
        {
            // The loop ends at the route's zero point and has no bound of its own, which works
            // because Map04's routes have at most ten points; a full one would run on to step 11
            // and a null pointer. The stored heights vary a little, such as 48.219 and 48.2194,
            // hence the tolerance of 0.01.
            const float y = Map04::GetAIMovePoint(0, route, step)->y;
            EXPECT_TRUE(y == 0 || std::fabs(y - 48.22f) < 0.01f || std::fabs(y - 103.26f) < 0.01f) << y;
        }
}

// The pillar arena: routes 2 and 3 walk 0 and 1 again; team 0's routes end where patrols 1 and 0 begin,
// team 1's route 0 where patrol 2 begins.
TEST_F(MapRouteTest, PillarArenaRoutesRepeatAndEndWhereThePatrolsBegin)
{
    // Compares the repeated routes by value over all 11 steps, so their lengths must agree too.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char step = 0; step < 11; ++step)
        {
            EXPECT_EQ(*Map05::GetAIMovePoint(team, 2, step), *Map05::GetAIMovePoint(team, 0, step));
            EXPECT_EQ(*Map05::GetAIMovePoint(team, 3, step), *Map05::GetAIMovePoint(team, 1, step));
        }
    // Read through route 2, which repeats route 0, so this is also the last of the ten points of
    // team 1's route 0.
    EXPECT_EQ(*Map05::GetAIMovePoint(1, 2, 9), pf::Float3(-19, 0, -45));
    EXPECT_EQ(*Map05::GetAIMovePoint(0, 3, 6), pf::Float3(-18, 0, -33));
    EXPECT_EQ(*Map05::GetAIMovePoint(0, 0, 0), pf::Float3(98, 0, 57));
    EXPECT_EQ(*Map05::GetAIPatrolPoint(1, 9), pf::Float3(-21, 0, 36));
    EXPECT_EQ(*Map05::GetAIPatrolPoint(1, 10), pf::Float3());
    // Patrol 0 has eight points, so step 8 is its end mark; patrol 1 above has ten and ends at
    // step 10.
    EXPECT_EQ(*Map05::GetAIPatrolPoint(0, 8), pf::Float3());
    // Each of these three lines takes the last step of a move route (5, 6 and 9 for lengths 6, 7
    // and 10) and the first point of a patrol. Moving one of them means moving the other as well,
    // or the two no longer join.
    EXPECT_EQ(*Map05::GetAIMovePoint(0, 0, 5), *Map05::GetAIPatrolPoint(1, 0));
    EXPECT_EQ(*Map05::GetAIMovePoint(0, 1, 6), *Map05::GetAIPatrolPoint(0, 0));
    EXPECT_EQ(*Map05::GetAIMovePoint(1, 0, 9), *Map05::GetAIPatrolPoint(2, 0));
    // Patrols 2 and 3 end where patrol 0 begins.
    EXPECT_EQ(*Map05::GetAIPatrolPoint(2, 8), *Map05::GetAIPatrolPoint(0, 0));
    EXPECT_EQ(*Map05::GetAIPatrolPoint(3, 8), *Map05::GetAIPatrolPoint(0, 0));
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; step < 11; ++step)
        {
            EXPECT_EQ(Map05::GetAIMovePoint(1, route, step)->y, 0.0f);
            EXPECT_EQ(Map05::GetAIPatrolPoint(route, step)->y, 0.0f);
            // No dereference here: the two addresses are compared, so the lookup must return the
            // stored entry.
            EXPECT_EQ(Map05::GetAIPatrolPoint(route, step), Map05::GetAIPatrolPoint(route, step));
        }
}

} // namespace
