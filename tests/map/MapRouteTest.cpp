#include "Cloud/MapData.h"
#include "Map/Map01.h"
#include "Map/Map02.h"
#include "Map/Map03.h"
#include "Map/Map07.h"
#include "Map/Map22.h"
#include "Map/Map28.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using MoveFn = std::function<const pf::Float3*(unsigned char, unsigned char, unsigned char)>;
using PatrolFn = std::function<const pf::Float3*(unsigned char, unsigned char)>;

class MapRouteTest : public ::testing::Test
{
protected:
    void TearDown() override { Cloud::MapData::SetMode(0); }
};

int RouteLength(const MoveFn& move, unsigned char team, unsigned char route)
{
    int length = 0;
    while (length < 11 && *move(team, route, static_cast<unsigned char>(length)) != pf::Float3())
        ++length;
    // Nothing follows the end of a route.
    for (int step = length; step < 11; ++step)
        EXPECT_EQ(*move(team, route, static_cast<unsigned char>(step)), pf::Float3()) << step;
    return length;
}

TEST_F(MapRouteTest, MoveRoutesHaveTheirLengthsAndEndAtStepTen)
{
    struct Case
    {
        const char* name;
        unsigned char mode;
        MoveFn move;
        int lengths[2][4];
    };
    const Case cases[] = {
        {"Map01", 0, Map01::GetAIMovePoint, {{5, 5, 5, 5}, {5, 5, 5, 5}}},
        {"Map02 team", 1, Map02::GetAIMovePoint, {{4, 2, 3, 5}, {4, 2, 3, 5}}},
        {"Map02 free", 5, Map02::GetAIMovePoint, {{7, 4, 2, 6}, {7, 4, 2, 6}}},
        {"Map03", 2, Map03::GetAIMovePoint, {{5, 5, 5, 5}, {5, 5, 5, 5}}},
        {"Map07 devil", 4, Map07::GetAIMovePoint, {{9, 5, 9, 5}, {10, 6, 10, 6}}},
        {"Map07 free", 5, Map07::GetAIMovePoint, {{8, 7, 4, 7}, {4, 3, 8, 3}}},
        {"Map28", 1, Map28::GetAIMovePoint, {{8, 10, 8, 7}, {9, 10, 8, 9}}},
        {"Map22", 1, Map22::GetAIMovePoint, {{8, 9, 9, 9}, {8, 9, 9, 9}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char route = 0; route < 4; ++route)
            {
                EXPECT_EQ(RouteLength(c.move, team, route), c.lengths[team][route])
                    << int(team) << "/" << int(route);
                ASSERT_NE(c.move(team, route, 10), nullptr);
                EXPECT_EQ(*c.move(team, route, 10), pf::Float3());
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
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        const MoveFn asMove = [&](unsigned char, unsigned char route, unsigned char step)
        { return c.patrol(route, step); };
        for (unsigned char route = 0; route < 4; ++route)
            EXPECT_EQ(RouteLength(asMove, 0, route), c.lengths[route]) << int(route);
    }
}

TEST_F(MapRouteTest, TellingPointsStandWhereGiven)
{
    Cloud::MapData::SetMode(1);
    EXPECT_EQ(*Map01::GetAIMovePoint(0, 0, 0), pf::Float3(-119.1f, 0, 59.74f));
    EXPECT_EQ(*Map01::GetAIMovePoint(1, 0, 4), pf::Float3(-26.01f, 0, 355.06f));
    for (unsigned char route = 0; route < 4; ++route)
        for (unsigned char step = 0; step < 4; ++step)
            EXPECT_EQ(Map01::GetAIPatrolPoint(route, step)->y, 0.0005385904f);
    EXPECT_EQ(*Map01::GetAIPatrolPoint(0, 1), pf::Float3(38.637f, 0.0005385904f, 416.39432f));
    Cloud::MapData::SetMode(5);
    EXPECT_EQ(*Map02::GetAIMovePoint(0, 2, 0), pf::Float3(-153, 43.5f, 117));
    EXPECT_EQ(*Map02::GetAIMovePoint(1, 2, 0), pf::Float3(161, 43.5f, 117));
    Cloud::MapData::SetMode(4);
    EXPECT_EQ(*Map07::GetAIPatrolPoint(1, 0), pf::Float3(0, 0, 10));
    EXPECT_EQ(*Map07::GetAIPatrolPoint(1, 9), pf::Float3(-19, 0, 25));
    Cloud::MapData::SetMode(1);
    EXPECT_EQ(*Map28::GetAIMovePoint(0, 0, 0), pf::Float3(-96.7f, 0, 185.5f));
    EXPECT_EQ(*Map28::GetAIMovePoint(0, 2, 7), pf::Float3(-67.5f, 0.6f, 186.2f));
    EXPECT_EQ(*Map28::GetAIMovePoint(1, 3, 8), pf::Float3(103.4f, 0, -105.6f));
    EXPECT_EQ(*Map22::GetAIMovePoint(0, 1, 7), pf::Float3(95.1f, 0, -30.6f));
    EXPECT_EQ(*Map22::GetAIMovePoint(1, 1, 7), pf::Float3(-95.1f, 0, -30.6f)) << "only x turned";
    EXPECT_EQ(*Map22::GetAIMovePoint(1, 2, 8), pf::Float3(-141.9f, 0, -32.9f));
}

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
}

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
    EXPECT_EQ(Map02::GetAIMovePoint(0, 0, 0), first);
}

TEST_F(MapRouteTest, IndicesOutsideTheTablesGiveNull)
{
    struct Case
    {
        unsigned char team, route, step;
    };
    const Case cases[] = {{2, 0, 0}, {255, 0, 0}, {0, 4, 0}, {1, 200, 3}, {0, 0, 11}, {1, 3, 255}};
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
    }
    EXPECT_EQ(Map01::GetAIPatrolPoint(4, 0), nullptr);
    EXPECT_EQ(Map07::GetAIPatrolPoint(0, 11), nullptr);
    EXPECT_NE(Map07::GetAIPatrolPoint(3, 10), nullptr);
}

TEST_F(MapRouteTest, SnailRoadIsANewListEachCall)
{
    std::vector<pf::Float3> first = Map03::GetSnailMovePoint();
    const std::vector<pf::Float3> second = Map03::GetSnailMovePoint();
    ASSERT_EQ(first.size(), 14u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.front(), pf::Float3(83, 0, 205));
    EXPECT_EQ(first.back(), pf::Float3(64, 0, -197.5f));
    first[3].x = 999;
    EXPECT_EQ(Map03::GetSnailMovePoint(), second);
}

} // namespace
