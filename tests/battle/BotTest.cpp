// The bots this client controls: route indices, the next route step over a way-point graph or fixed
// points, nearest-point walks and corridors, the target rule, the alternating shot, blindness, side steps
// around obstacles, the aim error and the jump stand of a route step.
#include "MotionFixture.h"

#include "Cloud/CharData.h"
#include "Map/Map28.h"
#include "Map/MapObject.h"
#include "Map/MapRouteTable.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/EscortMode.h"
#include "Mode/ModeMgr.h"
#include "System/MapWayPoint.h"
#include "System/MapWayPointMgr.h"
#include "System/UpdateAISystem.h"
#include "System/UserMoveSystem.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilAI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include <cmath>
#include <cstdlib>

namespace
{

using battletest::MotionFixture;
using namespace UtilAI;

constexpr unsigned int kMove = 1, kJump = 2, kShot = 8, kJumpReady = 32;
constexpr unsigned char kMapNoGraph = 3; // fixed points: the fixture table below

// Points 0-3 along x, 20 apart and linked in a chain; R and Q stand alone. Team 0's route 0 runs
// P1, P3; team 1's route 1 is R; patrols in use: team 0's P0 and P1, team 1's P2 and Q.
const char* const kGraph = R"({"MAP_WAY_POINT_ARRAY":[{"MODE_IDX":1,"WAY_POINT_ARRAY":[
    {"NAME":"P0","POS":{"X":0},"LINK_ARRAY":["P1"],"COOKED_DEST_ARRAY":[255,1,1,1,255,255]},
    {"NAME":"P1","POS":{"X":20},"LINK_ARRAY":["P0","P2"],"COOKED_DEST_ARRAY":[0,255,2,2,255,255]},
    {"NAME":"P2","POS":{"X":40},"LINK_ARRAY":["P1","P3"],"COOKED_DEST_ARRAY":[1,1,255,3,255,255]},
    {"NAME":"P3","POS":{"X":60},"LINK_ARRAY":["P2"],"COOKED_DEST_ARRAY":[2,2,2,255,255,255]},
    {"NAME":"R","POS":{"Z":100}},
    {"NAME":"Q","POS":{"X":100,"Z":100}}],
  "WAY_POINT_JUMP_INFOR_ARRAY":[{"WAY_POINT_NAME":"P1","MODEL_FILE_NAME":"pad.c3b"}],
  "AI_ROUTE":{"USE_PATROL":true,
    "SARN_TEAM":{"ROUTE_ARRAY":[["P1","P3"]],"PATROL_ARRAY":[["P0"],["P1"]]},
    "TORMO_TEAM":{"ROUTE_ARRAY":[[],["R"]],"PATROL_ARRAY":[["P2"],["Q"]]}}}]})";

class BotTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        store = KV_WAY_POINT::MapWayPointMgr::GetOrCreate();
        store->Init();
        Cloud::GameData::SetGameTime(100.0f);
        Cloud::MapData::SetMode(1);
        Cloud::MapData::SetMapType(kMapNoGraph);
        Cloud::GameData::SetIsOptimizeTest(false);
        Me(1).btTeam = 0;
        UserInfoManager::MyClient->pCharModel->setPosition3D({0, 0, 500});
        UtilAI::SetSlotRoutes(kMapNoGraph, &routes, nullptr);
    }
    void TearDown() override
    {
        store->Init();
        UtilAI::ResetSlotRoutes();
        Cloud::GameData::SetIsOptimizeTest(true);
        MotionFixture::TearDown();
    }

    void UseGraph()
    {
        ASSERT_TRUE(store->LoadMapWayPointScriptText(kMapNoGraph, kGraph));
        store->OnFinishedMapLoad(kMapNoGraph, 1);
        ASSERT_NE(GetCurrentGraph(), nullptr);
    }

    UserInfor& Bot(unsigned int seq, unsigned char team, const pf::Float3& at = {})
    {
        UserInfor& bot = Armed(seq);
        bot.bIsPlayer = false;
        bot.btUserType = 2;
        bot.uControlUserSeq = 1;
        bot.btTeam = team;
        for (int i = kRouteLeaving; i <= kRouteTarget; ++i)
            bot.btAIRoute[i] = 255;
        Place(bot, at);
        return bot;
    }

    UserInfor& Player(unsigned int seq, unsigned char team, unsigned char grade, const pf::Float3& at)
    {
        UserInfor& user = Armed(seq);
        user.btUserType = 1;
        user.btTeam = team;
        user.btGrade = grade;
        Place(user, at);
        return user;
    }

    static void Place(UserInfor& user, const pf::Float3& at)
    {
        user.vPosition = at;
        user.pCharModel->setPosition3D(at);
    }

    static void Face(UserInfor& user, const pf::Float3& direction)
    {
        UtilCharSprite::ApplyRotation(user.pCharModel, direction);
    }

    // A collision box of the current slot; the slot's list owns the record.
    MapObject* AddObject(const pf::Box3& box)
    {
        auto* object = new MapObject();
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        std::vector<float> v;
        std::vector<std::uint16_t> i;
        const pf::Float3 c = box.center(), h = box.extent() * 0.5f;
        Sprite3DMergeExtend::createBoxGeometry(v, i, c.x, c.y, c.z, h.x, h.y, h.z);
        model->addMesh(pf::MeshPart::createFromArrays(
            "box", v, i, {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        m_layer->addChild(model);
        object->m_pSpr3d = model;
        const unsigned char slot = Cloud::MapData::GetMapType();
        Cloud::MapData::GetMapObjects(slot)->AddTail(object);
        Cloud::MapData::GetMapCollisionObjects(slot)->AddTail(object);
        return object;
    }

    static bool Shooting(const UserInfor& bot) { return (bot.btAIAction & kActionShooting) != 0; }

    KV_WAY_POINT::MapWayPointMgr* store = nullptr;
    // The fixed points of the map without a graph, all zero (no step) until a case sets them.
    MapRoute::MoveTable routes;
};

TEST_F(BotTest, RouteIndicesMapToTheTablesTheyRead)
{
    struct Case
    {
        unsigned char team, route, step;
        bool patrol;
        unsigned char mode;
        bool ok;
        unsigned char outTeam, outRoute;
    };
    const Case cases[] = {
        {0, 5, 0, false, 1, true, 1, 1},  // the other team's route 1
        {1, 5, 0, false, 1, true, 0, 1},  //
        {0, 1, 0, true, 1, true, 0, 3},   // team 0 patrols rows 2 and 3
        {1, 1, 0, true, 1, true, 1, 1},   // team 1 rows 0 and 1
        {0, 5, 0, true, 1, true, 1, 1},   // flipped first, then no shift for team 1
        {1, 4, 3, true, 1, true, 0, 2},   //
        {0, 3, 10, false, 1, true, 0, 3}, // the last step
        {0, 3, 11, false, 1, false, 0, 0}, {2, 0, 0, false, 1, false, 0, 0},
        {0, 8, 0, false, 1, false, 0, 0},  {1, 2, 0, false, 5, true, 0, 2}, // free-for-all reads team 0
        {1, 6, 0, false, 5, true, 1, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.team) << " " << int(c.route) << " " << int(c.step) << " "
                                        << c.patrol << " mode " << int(c.mode));
        Cloud::MapData::SetMode(c.mode);
        unsigned char team = c.team, route = c.route;
        ASSERT_EQ(ConvertRealAIPathIndex(team, route, c.step, c.patrol), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(team, c.outTeam);
        EXPECT_EQ(route, c.outRoute);
    }
    Cloud::MapData::SetMode(1);

    UseGraph();
    EXPECT_EQ(GetAIWayPoint(0, 5, 0, false)->m_strName, "R") << "team 1's route 1";
    EXPECT_EQ(GetAIWayPoint(0, 1, 0, true)->m_strName, "Q") << "patrol row 3";
    EXPECT_EQ(GetAIWayPoint(1, 1, 0, true)->m_strName, "P1") << "patrol row 1";
    EXPECT_EQ(GetAIWayPoint(0, 0, 2, false), nullptr) << "no such step";
    EXPECT_EQ(*GetAIMovePos(0, 0, 1, false), pf::Float3(60, 0, 0));
    EXPECT_EQ(*GetAIMovePos(0, 0, 2, false), pf::Float3()) << "the zero vector ends the route";
    EXPECT_EQ(*GetPatrolPosition(2, 0), pf::Float3(40, 0, 0));
    EXPECT_EQ(*GetPatrolPosition(0, 1), pf::Float3()) << "no such step";
    EXPECT_EQ(GetAIMovePos(0, 9, 0, false), nullptr);

    // Without a graph the map's fixed points answer; a map without any gives none.
    store->Init();
    routes.point[1][1][0] = {7, 0, 7};
    EXPECT_EQ(*GetAIMovePos(0, 5, 0, false), pf::Float3(7, 0, 7));
    EXPECT_EQ(GetPatrolPosition(0, 0), nullptr) << "map type 3 has no patrols";
    Cloud::MapData::SetMapType(6);
    EXPECT_EQ(GetAIMovePos(0, 0, 0, false), nullptr);
}

TEST_F(BotTest, TheNextRouteStepWalksHopByHopAndEndsInAPatrol)
{
    UseGraph();
    UserInfor& bot = Bot(2, 0, {20, 0, 0});
    bot.btAIAction = kActionAtRoute | kActionShooting;
    bot.btAIRoute[kRouteHeading] = 1; // arrived at P1, step 0 of route 0
    bot.btAIAvoidDir = 2;

    // Step 1 is P3: the walk goes over P2 first.
    EXPECT_FALSE(SetNextAIMovePoint(*scene, &bot));
    EXPECT_EQ(bot.btAIRoute[kRouteStep], 1);
    EXPECT_EQ(bot.btAIAction, kActionHopping | kActionShooting);
    EXPECT_EQ(bot.btAIRoute[kRouteLeaving], 1);
    EXPECT_EQ(bot.btAIRoute[kRouteHeading], 2);
    EXPECT_EQ(bot.btAIRoute[kRouteTarget], 3);
    EXPECT_EQ(bot.vMoveTarget, pf::Float3(40, 0, 0));
    EXPECT_EQ(bot.btAIAvoidDir, 0);
    EXPECT_TRUE(UtilChar::IsInState(bot, kMove));

    // At P3 the route has no step 2: a patrol starts on route 4 or 5 (picked by rand()), which team 0
    // reads as team 1's rows 0 and 1, P0 or P1; both lie over P2.
    bot.btAIRoute[kRouteHeading] = 3;
    SetWalkAction(bot, kActionAtRoute);
    std::srand(11);
    const unsigned char expected = static_cast<unsigned char>(4 + std::rand() % 2);
    std::srand(11);
    EXPECT_FALSE(SetNextAIMovePoint(*scene, &bot));
    EXPECT_EQ(bot.btAIRoute[kRouteStep], 0);
    EXPECT_EQ(bot.btAIRoute[kRoutePatrol], 1);
    EXPECT_EQ(bot.btAIRoute[kRouteNumber], expected);
    EXPECT_EQ(bot.btAIRoute[kRouteLeaving], 3);
    EXPECT_EQ(bot.btAIRoute[kRouteHeading], 2);
    EXPECT_EQ(bot.btAIRoute[kRouteTarget], expected - 4);
    EXPECT_EQ(bot.vMoveTarget, pf::Float3(40, 0, 0));

    // Past step 10 the patrol starts again on route 0 or 1 (team 0's rows 2 and 3, P2 or Q): from P1 the
    // one is next door, the other unlinked, so the bot walks straight there.
    bot.btAIRoute[kRouteNumber] = 4;
    bot.btAIRoute[kRouteStep] = 10;
    bot.btAIRoute[kRouteHeading] = 1;
    SetWalkAction(bot, kActionAtRoute);
    EXPECT_TRUE(SetNextAIMovePoint(*scene, &bot)) << "step 11 ends the patrol; it starts again";
    EXPECT_EQ(bot.btAIRoute[kRouteStep], 0);
    EXPECT_LT(bot.btAIRoute[kRouteNumber], 2) << "a patrol above 3 goes back to 0 or 1";
    EXPECT_FALSE(SetNextAIMovePoint(*scene, nullptr));
}

TEST_F(BotTest, WithoutAGraphAZeroPointPicksANewRouteAtRandom)
{
    for (unsigned char route = 0; route < 4; ++route)
        routes.point[0][route][0] = {10.0f + route, 0, 5};
    routes.point[0][1][1] = {50, 0, 50};
    UserInfor& bot = Bot(2, 0);
    bot.btAIRoute[kRouteNumber] = 1;
    bot.btAIRoute[kRouteStep] = 0;

    EXPECT_TRUE(SetNextAIMovePoint(*scene, &bot));
    EXPECT_EQ(bot.vMoveTarget, pf::Float3(50, 0, 50)) << "step 1 of route 1";

    std::srand(5);
    const unsigned char expected = static_cast<unsigned char>(std::rand() % 4);
    std::srand(5);
    EXPECT_TRUE(SetNextAIMovePoint(*scene, &bot));
    EXPECT_EQ(bot.btAIRoute[kRouteStep], 0);
    EXPECT_EQ(bot.btAIRoute[kRouteNumber], expected);
    EXPECT_EQ(bot.btAIRoute[kRoutePatrol], 0);
    EXPECT_EQ(bot.vMoveTarget, pf::Float3(10.0f + expected, 0, 5));

    // The bot tick walks an idle bot to its fixed point with bit 1, unless bit 4 forbids it.
    UserInfor& idle = Bot(3, 0);
    idle.btAIRoute[kRouteNumber] = 2;
    idle.btAIAction = kActionNoFixedPoint;
    UpdateAISystem::MoveUpdate(*scene, idle);
    EXPECT_FALSE(UtilChar::IsInState(idle, kMove));
    idle.btAIAction = kActionToNearest;
    UpdateAISystem::MoveUpdate(*scene, idle);
    EXPECT_EQ(idle.btAIAction, kActionAtRoute);
    EXPECT_EQ(idle.vMoveTarget, pf::Float3(12, 0, 5));
    EXPECT_TRUE(UtilChar::IsInState(idle, kMove));

    // Its arrival there moves it on to the next fixed point.
    routes.point[0][2][1] = {70, 0, 70};
    Place(idle, {12, 0, 5});
    scene->updateState(&idle, 0.0f);
    EXPECT_EQ(idle.btAIRoute[kRouteStep], 1);
    EXPECT_EQ(idle.vMoveTarget, pf::Float3(70, 0, 70));
    EXPECT_TRUE(UtilChar::IsInState(idle, kMove));
}

// The arenas without a way-point graph: the pool arena's routes end in its patrol loop, walked in
// alternate directions, a jump-pad arena route ends in a route of the other team's half, and a route of
// the capture or bomb map in one of the own half.
TEST_F(BotTest, ArenaRoutesEndInThePoolLoopOrInTheOtherHalf)
{
    // The capture arena's own routes, not the fixture's.
    UtilAI::ResetSlotRoutes();
    struct Case
    {
        const char* what;
        unsigned char slot, mode, team, route, step;
        bool patrolling;
        int pick;           // rand() modulo this picks the new route
        unsigned char base; // added to the pick
        bool patrolAfter;
        pf::Float3 targets[4]; // the new step 0 by pick
    };
    const pf::Float3 loopOneWay(14.4f, 0, 95.2f), loopOtherWay(-12, 0, 94.9f);
    const Case cases[] = {
        // The pillar arena: team 0's table goes with patrols 0 and 1, team 1's with 2 and 3, and the next
        // patrol is the other pair. The capture arena: a bot in its box starts a route of its own team.
        {"pillars, team 0 after route 0", 4, 1, 0, 0, 5, false, 2, 4, true, {{-18, 0, -33}, {-20, 0, 45}}},
        {"pillars, team 0 after its patrol", 4, 1, 0, 4, 7, true, 2, 0, true, {{-19, 0, -45}, {-20, 0, 45}}},
        {"pillars, team 1 after route 0", 4, 1, 1, 0, 9, false, 2, 4, true, {{-19, 0, -45}, {-20, 0, 45}}},
        {"pillars, team 1 after its patrol", 4, 1, 1, 4, 8, true, 2, 0, true, {{-18, 0, -33}, {-20, 0, 45}}},
        {"capture, team 0 in its box",
         3,
         3,
         0,
         0,
         9,
         false,
         4,
         0,
         false,
         {{-144.994f, 48.22f, -22.17f},
          {13.8492f, 0, -25.1863f},
          {-176.3788f, 48.21943f, 24.27919f},
          {-185.71f, 48.22f, 24.96f}}},
        {"capture, team 1 in its box",
         3,
         3,
         1,
         1,
         7,
         false,
         4,
         0,
         false,
         {{144.994f, 48.22f, 22.17f},
          {-13.8492f, 0, 25.1863f},
          {176.3788f, 48.21943f, -24.27919f},
          {185.71f, 48.22f, -24.96f}}},
        {"pool, team 0 after (-0.6, 0, 117.5)", 17, 0, 0, 0, 6, false, 2, 4, true, {loopOneWay, loopOneWay}},
        {"pool, team 1 after route 1", 17, 0, 1, 1, 8, false, 2, 4, true, {loopOtherWay, loopOtherWay}},
        {"pool, team 1 after its loop", 17, 0, 1, 5, 7, true, 2, 0, true, {loopOneWay, loopOneWay}},
        {"pool, team 0 after its loop", 17, 0, 0, 4, 7, true, 2, 0, true, {loopOtherWay, loopOtherWay}},
        {"pads, team 0 after route 2",
         19,
         1,
         0,
         2,
         8,
         false,
         4,
         4,
         false,
         {{-200.1f, 0, -69.2f}, {-241, 0, 64.9f}, {-241, 0, 64.9f}, {-200.1f, 0, -69.2f}}},
        // The capture and bomb maps start a route of the bot's own half.
        {"capture, team 0 after route 3",
         21,
         3,
         0,
         3,
         8,
         false,
         4,
         0,
         false,
         {{-185, 12.8f, 75}, {-100, 0, 82}, {-127.5f, 0, 36.5f}, {-105, 0, 59.9f}}},
        {"bomb map, team 0 after route 2",
         22,
         1,
         0,
         2,
         7,
         false,
         4,
         0,
         false,
         {{1.2f, 0, -74.9f}, {15.7f, 0, -80}, {2.8f, 0, -73.3f}, {-0.7f, 0, -72.4f}}},
        {"bomb map, team 1 after route 0",
         22,
         1,
         1,
         0,
         9,
         false,
         4,
         0,
         false,
         {{26.4f, 0, -462.7f}, {23.6f, 0, -462.5f}, {-14.7f, 0, -466.8f}, {-18.5f, 0, -454.8f}}},
    };
    store->Init();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cloud::MapData::SetMapType(c.slot);
        Cloud::MapData::SetMode(c.mode);
        UserInfor& bot = Bot(2, c.team);
        bot.btAIRoute[kRouteNumber] = c.route;
        bot.btAIRoute[kRouteStep] = c.step;
        bot.btAIRoute[kRoutePatrol] = c.patrolling ? 1 : 0;
        std::srand(7);
        const int pick = std::rand() % c.pick;
        std::srand(7);
        SetNextAIMovePoint(*scene, &bot);
        EXPECT_EQ(bot.btAIRoute[kRouteStep], 0);
        EXPECT_EQ(bot.btAIRoute[kRouteNumber], c.base + pick);
        EXPECT_EQ(bot.btAIRoute[kRoutePatrol], c.patrolAfter ? 1 : 0);
        EXPECT_EQ(bot.vMoveTarget, c.targets[pick]);
        EXPECT_TRUE(UtilChar::IsInState(bot, kMove));
    }

    // A full route of the jump-pad arena has no end: past step 10 the bot keeps its last target.
    Cloud::MapData::SetMapType(19);
    Cloud::MapData::SetMode(1);
    UserInfor& bot = Bot(3, 0);
    bot.btAIRoute[kRouteNumber] = 0;
    bot.btAIRoute[kRouteStep] = 9;
    SetNextAIMovePoint(*scene, &bot);
    EXPECT_EQ(bot.btAIRoute[kRouteStep], 10);
    EXPECT_EQ(bot.vMoveTarget, pf::Float3(-12.6f, 91.2f, -1.3f));
    SetNextAIMovePoint(*scene, &bot);
    EXPECT_EQ(bot.vMoveTarget, pf::Float3(-12.6f, 91.2f, -1.3f));
    EXPECT_EQ(bot.btAIRoute[kRouteNumber], 0);

    // So on the wind-zone map, whose routes all fill eleven steps: the bot stays at its last point.
    Cloud::MapData::SetMapType(23);
    UserInfor& high = Bot(4, 1);
    high.btAIRoute[kRouteNumber] = 3;
    high.btAIRoute[kRouteStep] = 9;
    SetNextAIMovePoint(*scene, &high);
    EXPECT_EQ(high.btAIRoute[kRouteStep], 10);
    EXPECT_EQ(high.vMoveTarget, pf::Float3(175.9f, 27.2f, 48.6f));
    SetNextAIMovePoint(*scene, &high);
    EXPECT_EQ(high.vMoveTarget, pf::Float3(175.9f, 27.2f, 48.6f));
    EXPECT_EQ(high.btAIRoute[kRouteNumber], 3);
}

// What a bot does at the end of a fixed route, slot by slot: the patrolling maps start a patrol of the
// other pair, some maps start any route of the bot's own half, and every other map alternates between
// the halves. Each slot gets the same fixture routes, so only its rule tells the new route.
TEST_F(BotTest, TheRouteEndRuleGoesBySlot)
{
    enum Rule
    {
        Patrol,   // (4 or 0) + rand() % 2, patrolling
        OwnHalf,  // rand() % 4
        Alternate // (4 or 0) + rand() % 4
    };
    const Rule rules[Cloud::MapData::kMapSlotCount] = {
        Patrol,    Alternate, Alternate, OwnHalf,   Patrol,    Patrol,    Alternate, Alternate,
        Alternate, Alternate, Alternate, Alternate, Alternate, Alternate, Alternate, Alternate,
        Alternate, Patrol,    Alternate, Alternate, OwnHalf,   OwnHalf,   OwnHalf,   Alternate,
        OwnHalf,   OwnHalf,   OwnHalf,   OwnHalf,   OwnHalf,   Alternate};
    // Step 0 of every route tells its team and route; step 1 is zero, the route's end.
    MapRoute::MoveTable moves;
    MapRoute::PatrolTable patrols;
    for (int team = 0; team < MapRoute::kTeams; ++team)
        for (int route = 0; route < MapRoute::kRoutes; ++route)
            moves.point[team][route][0] = {100.0f * (team + 1) + route, 0, 5};
    for (int row = 0; row < MapRoute::kRoutes; ++row)
        patrols.point[row][0] = {-10.0f - row, 0, 5};

    struct Start
    {
        unsigned char team, route;
        bool patrolling;
    };
    // From the own half, from the other half, and from a patrol.
    const Start starts[] = {{0, 1, false}, {1, 6, false}, {0, 4, true}};
    for (int slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
        for (const Start& start : starts)
        {
            const Rule rule = rules[slot];
            if (start.patrolling && rule != Patrol)
                continue;
            SCOPED_TRACE(testing::Message()
                         << "slot " << slot << ", team " << int(start.team) << " route " << int(start.route));
            UtilAI::ResetSlotRoutes();
            UtilAI::SetSlotRoutes(static_cast<unsigned char>(slot), &moves, &patrols);
            Cloud::MapData::SetMapType(static_cast<unsigned char>(slot));
            UserInfor& bot = Bot(2, start.team);
            bot.btAIRoute[kRouteNumber] = start.route;
            bot.btAIRoute[kRouteStep] = 0;
            bot.btAIRoute[kRoutePatrol] = start.patrolling ? 1 : 0;

            std::srand(7);
            const int roll = std::rand();
            std::srand(7);
            EXPECT_TRUE(SetNextAIMovePoint(*scene, &bot));

            const int other = start.route > 3 ? 0 : 4;
            const int route = rule == OwnHalf ? roll % 4 : other + roll % (rule == Patrol ? 2 : 4);
            EXPECT_EQ(bot.btAIRoute[kRouteStep], 0);
            EXPECT_EQ(bot.btAIRoute[kRouteNumber], route);
            EXPECT_EQ(bot.btAIRoute[kRoutePatrol], rule == Patrol ? 1 : 0);
            // Routes 4-7 are the other team's 0-3; a patrol row is shifted by 2 for team 0.
            const int team = route > 3 ? 1 - start.team : start.team;
            const pf::Float3 target = rule == Patrol ? patrols.point[team == 0 ? route % 4 + 2 : route % 4][0]
                                                     : moves.point[team][route % 4][0];
            EXPECT_EQ(bot.vMoveTarget, target);
        }
}

TEST_F(BotTest, OnTheWaterArenaABotInThePoolGetsReadyToJumpAndWalksOn)
{
    Cloud::MapData::SetMapType(26);
    struct Case
    {
        const char* name;
        float y;
        unsigned int state;
        bool ready;
    };
    const Case cases[] = {
        {"in the pool", -6.0f, 0, true},
        {"at the surface line", -5.0f, 0, false},
        {"on the ground", 0.0f, 0, false},
        {"already jumping", -6.0f, kJump, false},
    };
    unsigned int seq = 2;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UserInfor& bot = Bot(seq++, 0, {-96.7f, c.y, 185.5f});
        bot.uState = c.state;
        bot.btAIRoute[kRouteNumber] = 0;
        bot.btAIRoute[kRouteStep] = 1;
        bot.btAIAction = kActionToNearest;
        UpdateAISystem::MoveUpdate(*scene, bot);
        EXPECT_EQ(UtilChar::IsInState(bot, kJumpReady), c.ready);
        // It goes on to its route all the same: the map's own route 0, step 1.
        EXPECT_EQ(bot.vMoveTarget, *Map28::GetAIMovePoint(0, 0, 1));
    }
    Cloud::MapData::SetMapType(kMapNoGraph);
}

TEST_F(BotTest, AnIdleBotHeadsForTheNearestPointAndKeepsToItsCorridor)
{
    UseGraph();
    UserInfor& bot = Bot(2, 0, {44, 0, 1});
    bot.btAIRoute[kRouteLeaving] = 1;
    UpdateAISystem::MoveUpdate(*scene, bot);
    EXPECT_EQ(bot.btAIAction, kActionToNearest);
    EXPECT_EQ(bot.btAIRoute[kRouteLeaving], 255);
    EXPECT_EQ(bot.btAIRoute[kRouteHeading], 2);
    EXPECT_EQ(bot.vMoveTarget, pf::Float3(40, 0, 0));
    EXPECT_TRUE(UtilChar::IsInState(bot, kMove));

    // Walking to the nearest point, a nearer one takes its place.
    Place(bot, {57, 0, 0});
    UpdateAISystem::MoveUpdate(*scene, bot);
    EXPECT_EQ(bot.btAIRoute[kRouteHeading], 3);

    // Hopping from P1 to P2: inside the link's corridor nothing changes; outside it the nearest point
    // (P1 on the tie) takes over.
    SetWalkAction(bot, kActionHopping);
    bot.btAIRoute[kRouteLeaving] = 1;
    bot.btAIRoute[kRouteHeading] = 2;
    bot.vMoveTarget = {40, 0, 0};
    Place(bot, {30, 0, 4.9f});
    UpdateAISystem::MoveUpdate(*scene, bot);
    EXPECT_EQ(bot.btAIAction, kActionHopping);
    Place(bot, {30, 0, 8});
    UpdateAISystem::MoveUpdate(*scene, bot);
    EXPECT_EQ(bot.btAIAction, kActionToNearest);
    EXPECT_EQ(bot.btAIRoute[kRouteHeading], 1);
    EXPECT_EQ(bot.btAIRoute[kRouteLeaving], 1) << "no new walk: the leaving point stays";

    // Without a link between the pair the corridor is built for it; a leaving point of 255 skips it.
    SetWalkAction(bot, kActionAtRoute);
    bot.btAIRoute[kRouteLeaving] = 0;
    bot.btAIRoute[kRouteHeading] = 2;
    Place(bot, {30, 0, 4.9f});
    UpdateAISystem::MoveUpdate(*scene, bot);
    EXPECT_EQ(bot.btAIAction, kActionAtRoute);
    bot.btAIRoute[kRouteLeaving] = 255;
    Place(bot, {30, 0, 80});
    UpdateAISystem::MoveUpdate(*scene, bot);
    EXPECT_EQ(bot.btAIAction, kActionAtRoute);
}

TEST_F(BotTest, TheTargetRuleByGradeFacingScoreAndCountry)
{
    struct Case
    {
        const char* what;
        unsigned char grade;
        float squared;
        bool facing; // the bot looks at the target, else away
        unsigned char sarn, tormo, country, kind;
        bool engaged;
    };
    const Case cases[] = {
        {"grade 0 at its limit", 0, 1600, true, 0, 0, 0, 1, true},
        {"grade 0 past it", 0, 1601, true, 0, 0, 0, 1, false},
        {"close range ignores facing", 0, 600, false, 0, 0, 0, 1, true},
        {"beyond close range needs facing", 0, 700, false, 0, 0, 0, 1, false},
        {"facing at 700", 0, 700, true, 0, 0, 0, 1, true},
        {"grade 3", 3, 4900, true, 0, 0, 0, 1, true},
        {"grade 6 past", 6, 4901, true, 0, 0, 0, 1, false},
        {"grade 7", 7, 14400, true, 0, 0, 0, 1, true},
        {"grade 10 past", 10, 14401, true, 0, 0, 0, 1, false},
        {"grade 11", 11, 22500, true, 0, 0, 0, 1, true},
        {"grade 15", 15, 40000, true, 0, 0, 0, 1, true},
        {"grade 20 past", 20, 40001, true, 0, 0, 0, 1, false},
        {"sarn ahead: team 1 from nearer", 0, 1300, true, 5, 2, 0, 1, false},
        {"sarn ahead: 1200 still", 0, 1199, true, 5, 2, 0, 1, true},
        {"tormo ahead: team 1 from farther", 0, 2000, true, 2, 5, 0, 1, true},
        {"country 183", 0, 2000, true, 0, 0, 183, 1, true},
        {"country 183 past", 0, 2090, true, 0, 0, 183, 1, false},
        {"a bot target", 0, 30000, true, 0, 0, 0, 2, true},
        {"a bot target away", 0, 2000, false, 0, 0, 0, 2, false},
    };
    UserInfor& bot = Bot(2, 0);
    UserInfor& target = Player(3, 1, 0, {});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Cloud::GameData::SetSarnPoint(c.sarn);
        Cloud::GameData::SetTormoPoint(c.tormo);
        bot.btCountry = c.country;
        bot.btAIAction = 0;
        bot.uState = 0;
        target.btGrade = c.grade;
        target.btUserType = c.kind;
        Place(target, {std::sqrt(c.squared), 0, 0});
        Face(bot, c.facing ? pf::Float3(1, 0, 0) : pf::Float3(-1, 0, 0));
        UpdateAISystem::ShootStateUpdate(*scene, bot);
        EXPECT_EQ(Shooting(bot), c.engaged);
        if (!c.engaged)
            continue;
        EXPECT_TRUE(UtilChar::IsInState(bot, kShot));
        EXPECT_GT(bot.vShotDir.x, 0.9f);
        EXPECT_NEAR(bot.vShotDir.length(), 1.0f, 1e-4f);
    }
}

TEST_F(BotTest, NoTargetBehindAWallOnATeamMateOrInAnElectricDebuff)
{
    UserInfor& bot = Bot(2, 0);
    Face(bot, {1, 0, 0});
    UserInfor& mate = Player(3, 0, 0, {20, 0, 0});
    UpdateAISystem::ShootStateUpdate(*scene, bot);
    EXPECT_FALSE(Shooting(bot)) << "a team mate";
    mate.btTeam = 1;
    AddObject(pf::Box3({10, 0, -5}, {12, 10, 5}));
    UpdateAISystem::ShootStateUpdate(*scene, bot);
    EXPECT_FALSE(Shooting(bot)) << "the wall hides it";
    Place(mate, {20, 0, 30});
    Face(bot, pf::Float3(20, 0, 30).normalized());
    UpdateAISystem::ShootStateUpdate(*scene, bot);
    EXPECT_TRUE(Shooting(bot)) << "around the wall";

    // A bot holding no gun or out of its cadence (1.1 x the delay) does not start; a short delay never
    // holds it back.
    auto retry = [&](unsigned char slot, float delay, float lastShot)
    {
        bot.btAIAction = 0;
        bot.uState = 0;
        bot.btCurWeaponSlot = slot;
        rifle.m_fShootDelay = delay;
        bot.fLastShotTime[0] = lastShot;
        UpdateAISystem::ShootStateUpdate(*scene, bot);
        return Shooting(bot);
    };
    EXPECT_FALSE(retry(2, 0.5f, 0.0f));
    EXPECT_FALSE(retry(0, 0.5f, 99.5f));
    EXPECT_TRUE(retry(0, 0.5f, 99.4f));
    EXPECT_TRUE(retry(0, 0.15f, 99.99f));
    bot.btShotCount[0] = 30;
    EXPECT_FALSE(retry(0, 0.5f, 0.0f)) << "the magazine is empty";
}

TEST_F(BotTest, WithNoUserToShootAnEscortBotShootsTheOtherTeamsSnail)
{
    Cloud::MapData::SetMode(11);
    UserInfor& bot = Bot(2, 0);
    pf::ModelNode* snail = pf::ModelNode::create();
    m_layer->addChild(snail);
    Mode::Mgr::GetEscort()->SetSnailModel(1, snail);
    struct Case
    {
        const char* what;
        float x;
        bool facing, visible;
        unsigned char team;
        bool engaged;
    };
    // The aim point is 2 above the snail: at x = 50 the squared distance is 2504, past the 2438.9 within
    // which facing does not matter; at 60 it is past the 3600 reach.
    const Case cases[] = {
        {"facing it", 50, true, true, 1, true},    {"looking away", 50, false, true, 1, false},
        {"near enough", 45, false, true, 1, true}, {"out of reach", 60, true, true, 1, false},
        {"hidden", 45, true, false, 1, false},     {"its own team's", 45, true, true, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mode::Mgr::GetEscort()->SetSnailModel(c.team, snail);
        Mode::Mgr::GetEscort()->SetSnailModel(c.team == 1 ? 0 : 1, nullptr);
        snail->setPosition3D({c.x, 0, 0});
        snail->setVisible(c.visible);
        bot.btAIAction = 0;
        bot.uState = 0;
        Face(bot, c.facing ? pf::Float3(1, 0, 0) : pf::Float3(-1, 0, 0));
        UpdateAISystem::ShootStateUpdate(*scene, bot);
        EXPECT_EQ(Shooting(bot), c.engaged);
    }
    Mode::Mgr::GetEscort()->SetSnailModel(0, nullptr);
    Mode::Mgr::GetEscort()->SetSnailModel(1, nullptr);
}

TEST_F(BotTest, ABotNeverShootsTwoTicksInARowAndABlindOneOnlyWalks)
{
    UserInfor& bot = Bot(2, 0);
    Face(bot, {1, 0, 0});
    Player(3, 1, 0, {20, 0, 0});
    bot.fAISprayTime = 0.7f;
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_TRUE(Shooting(bot));
    EXPECT_TRUE(UtilChar::IsInState(bot, kShot));
    EXPECT_FLOAT_EQ(bot.fAISprayTime, 0.2f);
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_FALSE(Shooting(bot));
    EXPECT_FALSE(UtilChar::IsInState(bot, kShot)) << "the shot ended";
    EXPECT_EQ(bot.fAISprayTime, 0.0f) << "the spray waits no more";
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_TRUE(Shooting(bot));
    UpdateAISystem::Update(*scene, bot, 0.5f);

    // Blinded until 101.5: it walks to its fixed point but neither shoots nor sprays.
    bot.uState = 0;
    bot.btAIAction = 0;
    bot.fFlashStart = 99.5f;
    bot.fFlashLength = 2.0f;
    bot.fAISprayTime = 3.0f;
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_TRUE(UtilChar::IsInState(bot, kMove));
    EXPECT_FALSE(Shooting(bot));
    EXPECT_EQ(bot.fAISprayTime, 3.0f);
    Cloud::GameData::SetGameTime(101.6f);
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_TRUE(Shooting(bot));
    EXPECT_EQ(bot.fFlashStart, 0.0f);
    EXPECT_EQ(bot.fFlashLength, 0.0f);

    // Dead, ice-locked or in mode 7 the tick does nothing; a pulled bot ends its shot.
    scene->SetUpHookPull(bot, bot.vPosition + pf::Float3{0, 0, 10});
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_FALSE(Shooting(bot));
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_FALSE(Shooting(bot)) << "pulled: no new shot";
    bot.vPushVelocity = {}; // the pull has arrived
    Cloud::MapData::SetMode(7);
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_FALSE(Shooting(bot));
    Cloud::MapData::SetMode(1);
    bot.uState = 16;
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_FALSE(Shooting(bot));
}

// In a battle royale's waiting room nobody may attack until the drop: a bot that faces an enemy in
// reach holds its fire as the player must, and opens it once attacks are allowed.
TEST_F(BotTest, BeforeTheBattleRoyalDropABotHoldsItsFire)
{
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    Cloud::CharData::SetIsPossibleAttack(false);
    UserInfor& bot = Bot(2, 0);
    Face(bot, {1, 0, 0});
    Player(3, 1, 0, {20, 0, 0});
    for (int tick = 0; tick < 4; ++tick)
    {
        UpdateAISystem::Update(*scene, bot, 0.5f);
        EXPECT_FALSE(Shooting(bot)) << "tick " << tick;
        EXPECT_FALSE(UtilChar::IsInState(bot, kShot));
    }
    Cloud::CharData::SetIsPossibleAttack(true);
    UpdateAISystem::Update(*scene, bot, 0.5f);
    EXPECT_TRUE(Shooting(bot)) << "the drop has begun";
    Cloud::MapData::SetMode(1);
}

TEST_F(BotTest, SideStepsKeepTheirDirectionElseTakeTheFreeOneNearestTheDestination)
{
    UserInfor& bot = Bot(2, 0, {0, 0, 0});
    bot.vMoveTarget = {0, 0, 100};
    constexpr float speed = 1.0f;
    auto step = [&](pf::Float3& newPos, pf::Float3& velocity)
    {
        UserMoveSystem::CollisionData collision;
        collision.m_bBlocked = true;
        newPos = {0, 0.5f, 1};
        velocity = {0, 0.5f, 1};
        UserMoveSystem::MoveAI(collision, newPos, velocity, speed, *scene, bot, 1.0f / 30.0f);
        return collision.m_bBlocked;
    };
    pf::Float3 newPos, velocity;

    // Nothing around: +z lies nearest the destination.
    EXPECT_FALSE(step(newPos, velocity));
    EXPECT_EQ(bot.btAIAvoidDir, 3);
    EXPECT_EQ(newPos, pf::Float3(0, 0.5f, 1));
    EXPECT_EQ(velocity, pf::Float3(0, 0.5f, 1)) << "the height stays";

    // A wall ahead: of +x and -x (equally near) the earlier one; the floor under the feet does not block.
    AddObject(pf::Box3({-10, 0, 3.5f}, {10, 10, 5}));
    AddObject(pf::Box3({-50, -5, -50}, {50, 0.5f, 50}));
    EXPECT_FALSE(step(newPos, velocity));
    EXPECT_EQ(bot.btAIAvoidDir, 1);
    EXPECT_EQ(newPos, pf::Float3(1, 0.5f, 0));
    EXPECT_EQ(velocity, pf::Float3(1, 0.5f, 0));

    // A kept direction is tried first, even when another lies nearer.
    bot.btAIAvoidDir = 2;
    EXPECT_FALSE(step(newPos, velocity));
    EXPECT_EQ(bot.btAIAvoidDir, 2);
    EXPECT_EQ(newPos, pf::Float3(-1, 0.5f, 0));

    // Blocked on all four sides: the bot stays and keeps no direction.
    AddObject(pf::Box3({3.5f, 0, -10}, {5, 10, 10}));
    AddObject(pf::Box3({-5, 0, -10}, {-3.5f, 10, 10}));
    AddObject(pf::Box3({-10, 0, -5}, {10, 10, -3.5f}));
    EXPECT_TRUE(step(newPos, velocity));
    EXPECT_EQ(bot.btAIAvoidDir, 0);
    EXPECT_EQ(newPos, pf::Float3(0, 0.5f, 1));
}

TEST_F(BotTest, TheAimErrorShrinksWithDistance)
{
    struct Band
    {
        float squared, low, high;
    };
    const Band bands[] = {{3000, 0.0875f, 0.1375f},
                          {12000, 0.0625f, 0.1125f},
                          {22000, 0.0375f, 0.0875f},
                          {30000, 0.0175f, 0.0625f}};
    for (const Band& band : bands)
    {
        SCOPED_TRACE(band.squared);
        bool negative = false, positive = false;
        for (int i = 0; i < 40; ++i)
        {
            const pf::Float3 e = GetAIShotOffset(band.squared);
            for (float v : {e.x, e.y, e.z})
            {
                EXPECT_GE(std::fabs(v), band.low - 1e-6f);
                EXPECT_LE(std::fabs(v), band.high + 1e-6f);
                (v < 0 ? negative : positive) = true;
            }
        }
        EXPECT_TRUE(negative && positive);
    }
}

TEST_F(BotTest, AJumpStandOfTheRouteStepMovesTheBotOnBeforeTheLaunch)
{
    UseGraph();
    UserInfor& bot = Bot(2, 0, {20, 0, 0});
    bot.btAIAction = kActionAtRoute;
    bot.btAIRoute[kRouteHeading] = 1; // P1 carries the stand and is route 0's step 0
    UserMoveSystem::CollisionData collision;
    collision.m_vJumpTarget = {20, 50, 100};
    pf::Float3 newPos{20, 0, 0};
    UserMoveSystem::ProcessJumpingSpot(collision, newPos, *scene, bot);
    EXPECT_EQ(bot.btAIRoute[kRouteStep], 1);
    EXPECT_EQ(bot.btAIRoute[kRouteTarget], 3);

    // Anywhere else the route step stays.
    UserInfor& other = Bot(3, 0, {20, 0, 0});
    other.btAIRoute[kRouteStep] = 1;
    UserMoveSystem::ProcessJumpingSpot(collision, newPos, *scene, other);
    EXPECT_EQ(other.btAIRoute[kRouteStep], 1);
}

} // namespace
