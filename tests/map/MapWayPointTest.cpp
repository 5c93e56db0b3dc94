// Way-point scripts read from files into graphs: links, next hops, routes and patrols, jump stands, the
// nearest point and the path search; the store's keys, loaded flags and slot 15's clearing.
#include "System/MapWayPoint.h"
#include "Map/UtilMap.h"
#include "System/MapWayPointMgr.h"

#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{

using namespace KV_WAY_POINT;

// Each test gets a fresh fixture object, but the store and the slots' file names live outside it,
// so both are put back around each test. Most tests write a JSON script for a slot, load it
// through the store and check the graph that comes back.
class MapWayPointTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = MapWayPointMgr::GetOrCreate();
        store->Init();
    }
    void TearDown() override
    {
        // A null name takes the slot's file away again. The test of the built-in texts depends on
        // this, since a name left over from an earlier test would make slot 11 or 13 read that
        // file instead.
        for (unsigned char slot = 0; slot < Cloud::MapData::kMapSlotCount; ++slot)
            UtilMap::SetMapWayPointScriptFileName(slot, nullptr);
        store->Init();
    }

    // Writes the script as the slot's file; the slot then reads it instead of its built-in text.
    void WriteScript(unsigned char slot, const std::string& text)
    {
        const std::string name = "waypoints/slot" + std::to_string(slot) + ".json";
        // A failed ASSERT leaves only this helper, not the test that called it, so the caller
        // carries on with the slot's name unset.
        ASSERT_TRUE(m_rig.WriteFixture(name, text));
        UtilMap::SetMapWayPointScriptFileName(slot, name.c_str());
    }

    // One graph for mode 1 of slot 3, read from a file, selected.
    MapWayPoint* Graph(const std::string& element)
    {
        // The element is pasted in as it stands after MODE_IDX, so it must be a run of JSON
        // members without outer braces or a leading comma.
        WriteScript(3, R"({"MAP_WAY_POINT_ARRAY":[{"MODE_IDX":1,)" + element + "}]}");
        // A slot already marked as loaded is not read again, so a test that calls this twice has
        // to call Init in between, or it gets the first graph back.
        return store->OnPreMapLoad(3, 1);
    }

    // Counts the read requests made under exactly this name, which shows whether a load went to
    // the file or was served from memory.
    static std::size_t Reads(const std::string& name)
    {
        const auto& requests = pf::Files::Get().ReadRequests();
        return static_cast<std::size_t>(std::count(requests.begin(), requests.end(), name));
    }

    pf::test::Rig m_rig;
    MapWayPointMgr* store = nullptr;
};

// Four corners: two routes of equal cost from 0 to 3, over 1 and over 2.
const char* const kSquare = R"("WAY_POINT_ARRAY":[
    {"NAME":"A","POS":{"X":0,"Y":0,"Z":0},"LINK_ARRAY":["B","C"]},
    {"NAME":"B","POS":{"X":10,"Y":0,"Z":0},"LINK_ARRAY":["A","D"]},
    {"NAME":"C","POS":{"X":0,"Y":0,"Z":10},"LINK_ARRAY":["A","D"]},
    {"NAME":"D","POS":{"X":10,"Y":0,"Z":10},"LINK_ARRAY":["C","B"]},
    {"NAME":"E","POS":{"X":90,"Y":0,"Z":90}}])";

TEST_F(MapWayPointTest, LinksCarryCostsAndCorridorsAndSkipUnknownNames)
{
    // A's table is indexed by destination: 255 for itself, 1 for B, 1 for C (so C is reached over
    // B), and 256, which does not fit a byte index.
    MapWayPoint* graph = Graph(R"("WAY_POINT_ARRAY":[
        {"NAME":"A","POS":{"X":0,"Y":0,"Z":0},"LINK_ARRAY":["A","B","NOWHERE"],"COOKED_DEST_ARRAY":[255,1,1,256]},
        {"NAME":"B","POS":{"X":30,"Y":4,"Z":40},"LINK_ARRAY":["A"],"COOKED_DEST_ARRAY":[0]},
        {"NAME":"C","POS":{"X":-3.5,"Z":2}}])");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->m_byMapType, 3);
    EXPECT_EQ(graph->m_byMode, 1);
    ASSERT_EQ(graph->m_vecWayPoint.size(), 3u);
    const WayPoint& a = graph->m_vecWayPoint[0];
    EXPECT_EQ(a.m_strName, "A");
    ASSERT_EQ(a.m_vecLinkInfor.size(), 2u) << "the unknown name is skipped";
    EXPECT_EQ(a.m_vecLinkInfor[0].m_byIndex, 0) << "a self link";
    EXPECT_EQ(a.m_vecLinkInfor[0].m_fCost, 0.0f);
    EXPECT_EQ(a.m_vecLinkInfor[1].m_byIndex, 1);
    // The cost is the full 3D length, height included: sqrt(900 + 16 + 1600), about 50.16, where
    // the flat length is 50.
    EXPECT_FLOAT_EQ(a.m_vecLinkInfor[1].m_fCost, std::sqrt(30.0f * 30 + 4 * 4 + 40 * 40));
    // The link points into the graph's own vector, so adding or removing points after the links
    // are made would leave such pointers dangling.
    EXPECT_EQ(a.m_vecLinkInfor[1].m_pWayPoint, &graph->m_vecWayPoint[1]);
    EXPECT_EQ(graph->m_vecWayPoint[2].m_vPosition, pf::Float3(-3.5f, 0, 2)) << "a missing component is 0";

    // The corridor: 5.01 across, |dy| / 2 + 2 up, half the flat length + 5.01 along.
    const pf::OBox3& corridor = a.m_vecLinkInfor[1].m_obbCorridor;
    // The box is centred on the middle of the link, (15, 2, 20). Its flat direction is (0.6, 0.8),
    // so (0.8, -0.6) points sideways; 5.0 that way is inside and 5.1 outside, on either side of
    // the 5.01 limit.
    EXPECT_TRUE(corridor.containsPoint({15, 2, 20}));
    EXPECT_TRUE(corridor.containsPoint({15 + 0.8f * 5.0f, 2, 20 - 0.6f * 5.0f}));
    EXPECT_FALSE(corridor.containsPoint({15 + 0.8f * 5.1f, 2, 20 - 0.6f * 5.1f}));
    // Behind A, along the link: the half length is 25 + 5.01 = 30.01, so 5.0 past A (30.0 from the
    // centre) is inside and 5.1 past it (30.1) is not.
    EXPECT_TRUE(corridor.containsPoint({-0.6f * 5.0f, 0, -0.8f * 5.0f}));
    EXPECT_FALSE(corridor.containsPoint({-0.6f * 5.1f, 0, -0.8f * 5.1f}));
    // The half height is 4 / 2 + 2 = 4 around y = 2, which puts the top at 6.
    EXPECT_TRUE(corridor.containsPoint({15, 5.9f, 20}));
    EXPECT_FALSE(corridor.containsPoint({15, 6.1f, 20}));

    // Next hops: a value beyond the points is none; no entry or no link to the hop gives nothing.
    EXPECT_EQ(a.GetNextIndexByDest(1), 1);
    // The entry 256 must become none; cut down to a byte it would read as 0 and send the walker to
    // A.
    EXPECT_EQ(a.GetNextIndexByDest(3), kNoWayPoint);
    // The table has four entries, so destination 4 lies past its end.
    EXPECT_EQ(a.GetNextIndexByDest(4), kNoWayPoint);
    EXPECT_EQ(a.GetNextWayPointByDest(2), &graph->m_vecWayPoint[1]);
    EXPECT_EQ(a.GetNextWayPointByDest(0), nullptr);
    EXPECT_EQ(graph->m_vecWayPoint[1].GetLinkInforByDest(0)->m_byIndex, 0);
    EXPECT_EQ(graph->m_vecWayPoint[1].GetNextWayPointByDest(1), nullptr) << "an empty entry";
    EXPECT_EQ(graph->m_vecWayPoint[2].GetNextWayPointByDest(0), nullptr) << "an empty table";
    EXPECT_TRUE(IsInValidWayPointIndex(255));
    EXPECT_FALSE(IsInValidWayPointIndex(254));
}

TEST_F(MapWayPointTest, RoutesAndPatrolsByTeamWithUnknownAndExtraEntries)
{
    const std::string route = R"("AI_ROUTE":{"USE_PATROL":%s,
        "SARN_TEAM":{"ROUTE_ARRAY":[["A","NOWHERE","B"],[],[],[],["A"]],
                     "PATROL_ARRAY":[["B"],["A","B","A","B","A","B","A","B","A","B","A","B"],["A"]]},
        "TORMO_TEAM":{"ROUTE_ARRAY":[["B","A"]],"PATROL_ARRAY":[[],["B"]]}})";
    // The same script runs with patrols on and off: the routes must come out alike both times, and
    // only the patrol rows may differ.
    for (const char* usePatrol : {"true", "false"})
    {
        SCOPED_TRACE(usePatrol);
        std::string element = std::string(R"("WAY_POINT_ARRAY":[{"NAME":"A"},{"NAME":"B"}],)") + route;
        element.replace(element.find("%s"), 2, usePatrol);
        // Slot 3 is already loaded on the second pass; without Init the store would hand back the
        // graph read with patrols on.
        store->Init();
        MapWayPoint* graph = Graph(element);
        ASSERT_NE(graph, nullptr);
        const bool patrols = std::string(usePatrol) == "true";
        EXPECT_EQ(graph->m_bUsePatrol, patrols ? 1 : 0);
        EXPECT_EQ(graph->m_byRoute[0][0][0], 0);
        // An unknown name keeps its place as none, so B stays at step 2 instead of moving up.
        EXPECT_EQ(graph->m_byRoute[0][0][1], kNoWayPoint);
        EXPECT_EQ(graph->m_byRoute[0][0][2], 1);
        EXPECT_EQ(graph->m_byRoute[0][0][3], kNoWayPoint);
        EXPECT_EQ(graph->m_byRoute[0][1][0], kNoWayPoint);
        EXPECT_EQ(graph->m_byRoute[1][0][0], 1);
        EXPECT_EQ(graph->m_byRoute[1][0][1], 0);
        // Team 0 fills patrol rows 0 and 1 (a third patrol and a twelfth step are ignored), team 1 rows 2
        // and 3; without patrols in use none is read.
        const unsigned char none = kNoWayPoint;
        EXPECT_EQ(graph->m_byPatrol[0][0], patrols ? 1 : none);
        // Step 10 is the eleventh and last one kept. The names alternate from A, so even steps are
        // A (index 0); the twelfth, a B, is dropped.
        EXPECT_EQ(graph->m_byPatrol[1][10], patrols ? 0 : none);
        // Team 1's first patrol is empty. Were team 0's third patrol, A, to spill over into this
        // row, it would show 0 here.
        EXPECT_EQ(graph->m_byPatrol[2][0], none);
        EXPECT_EQ(graph->m_byPatrol[3][0], patrols ? 1 : none);
    }
}

TEST_F(MapWayPointTest, JumpStandsAttachToNamedPointsAndALaterRecordReplaces)
{
    MapWayPoint* graph = Graph(R"("WAY_POINT_ARRAY":[{"NAME":"A"},{"NAME":"B"}],
        "WAY_POINT_JUMP_INFOR_ARRAY":[
          {"WAY_POINT_NAME":"B","MODEL_FILE_NAME":"pad_old.c3b","JUMPING_TIME":-0.5},
          {"WAY_POINT_NAME":"NOWHERE","MODEL_FILE_NAME":"pad_lost.c3b"},
          {"WAY_POINT_NAME":"B","MODEL_FILE_NAME":"pad_new.c3b","JUMPING":{"X":143.8,"Y":95,"Z":0.2},
           "JUMPING_TIME":-0.25,"JUMPING_SPEED":1.4,"JUMPING_SPRITE":{"DIRECTION":{"X":-1}}}]
    )");
    ASSERT_NE(graph, nullptr);
    const WayPoint* b = &graph->m_vecWayPoint[1];
    // The record naming no way point is ignored; the repeated point is listed again.
    ASSERT_EQ(graph->m_vecJumpWayPoint.size(), 2u);
    EXPECT_EQ(graph->m_vecJumpWayPoint[0], b);
    // One entry is listed for each record that names a known point, not for each point, so code
    // walking this list can meet the same point twice.
    EXPECT_EQ(graph->m_vecJumpWayPoint[1], b);
    ASSERT_NE(b->m_pJumpInfor, nullptr);
    EXPECT_EQ(b->m_pJumpInfor->m_strModelFileName, "pad_new.c3b");
    EXPECT_EQ(b->m_pJumpInfor->m_vJumping, pf::Float3(143.8f, 95, 0.2f));
    EXPECT_EQ(b->m_pJumpInfor->m_fJumpingTime, -0.25f);
    EXPECT_EQ(b->m_pJumpInfor->m_fJumpingSpeed, 1.4f);
    EXPECT_EQ(b->m_pJumpInfor->m_vDirection, pf::Float3(-1, 0, 0));
    EXPECT_EQ(graph->m_vecWayPoint[0].m_pJumpInfor, nullptr);

    EXPECT_EQ(graph->FindWayPointByJumpingModeName("pad_new.c3b"), b);
    // The search sees only the record a point holds now, so the replaced model name no longer
    // leads to B.
    EXPECT_EQ(graph->FindWayPointByJumpingModeName("pad_old.c3b"), nullptr) << "replaced";
    EXPECT_EQ(graph->FindWayPointByJumpingModeName("pad_lost.c3b"), nullptr);
    EXPECT_EQ(graph->FindWayPointByJumpingModeName(nullptr), nullptr);
}

TEST_F(MapWayPointTest, NearestSkipsPointsAboveAndKeepsTheLowerIndexOnATie)
{
    MapWayPoint* graph = Graph(R"("WAY_POINT_ARRAY":[
        {"NAME":"ABOVE","POS":{"X":0,"Y":10.2,"Z":0}},
        {"NAME":"EAST","POS":{"X":5,"Y":10,"Z":0}},
        {"NAME":"WEST","POS":{"X":-5,"Y":10,"Z":0}},
        {"NAME":"LOW","POS":{"X":0,"Y":10.05,"Z":-6}}])");
    ASSERT_NE(graph, nullptr);
    // ABOVE is the closest by distance, but its height rules it out. EAST and WEST are both 5
    // away, and the earlier one is kept.
    EXPECT_EQ(graph->GetNearestWayPoint({0, 10, 0})->m_byIndex, 1)
        << "0.2 above is skipped; east wins the tie";
    // LOW is about 4 away and EAST about 5.4, so LOW wins if its height is accepted. The allowance
    // therefore lies between 0.05 and 0.2.
    EXPECT_EQ(graph->GetNearestWayPoint({0, 10, -2})->m_byIndex, 3) << "0.05 above still counts";
    EXPECT_EQ(graph->GetNearestWayPoint({0, 0, 0}), nullptr) << "every point is above";
}

TEST_F(MapWayPointTest, PathSearchFollowsItsOrderAndRunsFromTheDestinationBack)
{
    MapWayPoint* graph = Graph(kSquare);
    ASSERT_NE(graph, nullptr);
    // Filled beforehand to show that a successful search replaces the old contents instead of
    // adding to them.
    WayPointPath path{9, 9};
    ASSERT_TRUE(graph->FindWayPointPath(3, 3, &path));
    EXPECT_EQ(path, WayPointPath({3}));

    // Equal costs over B (index 1) and C (index 2): the smaller index is taken out first and wins.
    ASSERT_TRUE(graph->FindWayPointPath(0, 3, &path));
    // The path starts with the destination and ends with the start, so a walker has to read it
    // from the back.
    EXPECT_EQ(path, WayPointPath({3, 1, 0}));
    // From D, C comes first in its links but both reach A at once: B, the smaller index, still wins.
    ASSERT_TRUE(graph->FindWayPointPath(3, 0, &path));
    // B and C both cost 10 from D. B is taken out first and gives A a cost of 20; C then offers 20
    // as well, and an equal cost must not replace the earlier step.
    EXPECT_EQ(path, WayPointPath({0, 1, 3}));

    WayPointPath untouched{7};
    EXPECT_FALSE(graph->FindWayPointPath(0, 4, &untouched)) << "E has no links";
    // A failed search leaves the caller's path as it was, so the return value has to be checked
    // before the path is used.
    EXPECT_EQ(untouched, WayPointPath({7}));
    EXPECT_FALSE(graph->FindWayPointPath(0, 255, &path));
    EXPECT_FALSE(graph->FindWayPointPath(255, 0, &path));
    EXPECT_FALSE(graph->FindWayPointPath(0, 3, nullptr));
    EXPECT_FALSE(graph->FindWayPointPath(0, 200, &path)) << "beyond the points";

    // The distances and previous indices are held in the graph, not in each search. Reset puts
    // them back to the largest float and to none.
    graph->ResetFindInfor();
    EXPECT_EQ(graph->m_vecDistance[0], 3.4028235e38f);
    EXPECT_EQ(graph->m_vecPrevIndex[3], kNoWayPoint);
}

TEST_F(MapWayPointTest, MoreThan255PointsKeepTheFirst255AndLogTheRest)
{
    std::string points;
    // Each point links to the next one and names it as the next hop for destinations 0 and 1.
    // Index 255 means none, so only 0 to 254 can name a point, which is why 255 points are kept.
    for (int i = 0; i < 300; ++i)
    {
        const std::string name = "WP_" + std::to_string(i);
        const std::string next = "WP_" + std::to_string(i + 1);
        points += (i ? "," : "") + std::string(R"({"NAME":")") + name + R"(","POS":{"X":)" +
                  std::to_string(i) + R"(},"LINK_ARRAY":[")" + next + R"("],"COOKED_DEST_ARRAY":[)" +
                  std::to_string(i + 1) + "," + std::to_string(i + 1) + "]}";
    }
    MapWayPoint* graph = Graph(R"("WAY_POINT_ARRAY":[)" + points +
                               R"(],"AI_ROUTE":{"SARN_TEAM":{"ROUTE_ARRAY":[["WP_254","WP_255"]]}})");
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->m_vecWayPoint.size(), 255u);
    EXPECT_EQ(graph->m_vecWayPoint[254].m_strName, "WP_254");
    EXPECT_EQ(graph->m_vecDistance.size(), 255u);
    // Names and indices beyond the kept points are none, never another point.
    EXPECT_TRUE(graph->m_vecWayPoint[254].m_vecLinkInfor.empty());
    EXPECT_EQ(graph->m_vecWayPoint[253].m_vecLinkInfor.size(), 1u);
    EXPECT_EQ(graph->m_vecWayPoint[254].GetNextIndexByDest(0), kNoWayPoint);
    EXPECT_EQ(graph->m_vecWayPoint[0].GetNextIndexByDest(1), 1);
    EXPECT_EQ(graph->m_byRoute[0][0][0], 254);
    EXPECT_EQ(graph->m_byRoute[0][0][1], kNoWayPoint);
    const auto lines = m_rig.Log().Lines(pf::LogPriority::Warn, "MapWayPoint");
    // The dropped links and the lost route name add no warnings of their own; the single line
    // covers the whole graph, with 300 - 255 = 45 points left out.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("300 way points, the last 45"), std::string::npos) << lines[0];
}

TEST_F(MapWayPointTest, TheStoreKeysGraphsBySlotAndModeAndKeepsTheFirst)
{
    // Four cases in one file: a mode, the same mode again, an element without a mode, which counts
    // as mode 0, and a mode that is not a number.
    WriteScript(3, R"({"MAP_WAY_POINT_ARRAY":[
        {"MODE_IDX":2,"WAY_POINT_ARRAY":[{"NAME":"first"}]},
        {"MODE_IDX":2,"WAY_POINT_ARRAY":[{"NAME":"second"}]},
        {"WAY_POINT_ARRAY":[{"NAME":"no mode"}]},
        {"MODE_IDX":"x"}]})");
    EXPECT_EQ(store->OnPreMapLoad(3, 2)->m_vecWayPoint[0].m_strName, "first");
    // The slot sits in the high byte and the mode in the low one: 3 * 256 + 2 = 770.
    EXPECT_EQ(store->GetSelectedKey(), 3 << 8 | 2);
    EXPECT_EQ(store->GetMapWayPoint(3, 0)->m_vecWayPoint[0].m_strName, "no mode");
    EXPECT_EQ(store->GetGraphCount(), 2u) << "a bad mode is skipped";
    EXPECT_EQ(store->OnPreMapLoad(3, 5), nullptr) << "no graph for that mode";
    // Finishing a load selects a graph as well, here after the load for mode 5 found none.
    store->OnFinishedMapLoad(3, 0);
    EXPECT_EQ(store->GetCurrentMapWayPoint(), store->GetMapWayPoint(3, 0));
}

TEST_F(MapWayPointTest, ASlotLoadsOnceAndSlot15ClearsEveryTime)
{
    WriteScript(11, R"({"MAP_WAY_POINT_ARRAY":[{"MODE_IDX":9,"WAY_POINT_ARRAY":[{"NAME":"eleven"}]}]})");
    WriteScript(15, R"({"MAP_WAY_POINT_ARRAY":[{"MODE_IDX":1,"WAY_POINT_ARRAY":[{"NAME":"fifteen"}]}]})");
    ASSERT_NE(store->OnPreMapLoad(11, 9), nullptr);
    ASSERT_NE(store->OnPreMapLoad(11, 9), nullptr);
    EXPECT_EQ(Reads("waypoints/slot11.json"), 1u);
    EXPECT_TRUE(store->IsLoaded(11));

    // Loading slot 15 empties the whole store first, the loaded flags of other slots included.
    // Graph pointers fetched earlier must be fetched again after it.
    ASSERT_NE(store->OnPreMapLoad(15, 1), nullptr);
    EXPECT_FALSE(store->IsLoaded(11));
    EXPECT_EQ(store->GetMapWayPoint(11, 9), nullptr);
    // Slot 15 clears its own flag too, so unlike slot 11 it reads its file on each load.
    ASSERT_NE(store->OnPreMapLoad(15, 1), nullptr);
    EXPECT_EQ(Reads("waypoints/slot15.json"), 2u);
    ASSERT_NE(store->OnPreMapLoad(11, 9), nullptr);
    EXPECT_EQ(Reads("waypoints/slot11.json"), 2u) << "read again after the clearing";

    // A slot without a file or a built-in text loads nothing and stays not loaded.
    EXPECT_EQ(store->OnPreMapLoad(4, 1), nullptr);
    // With no text to read the flag stays off, unlike a text that is read but yields no graph,
    // which does mark the slot.
    EXPECT_FALSE(store->IsLoaded(4));
    store->Clear();
    EXPECT_EQ(store->GetCurrentMapWayPoint(), nullptr);
    EXPECT_EQ(store->GetGraphCount(), 0u);
}

TEST_F(MapWayPointTest, TheBuiltInScriptsGiveTheirGraphs)
{
    // No files named: slots 11 and 13 read their built-in texts (13 joined from two pieces).
    MapWayPoint* eleven = store->OnPreMapLoad(11, 9);
    ASSERT_NE(eleven, nullptr);
    EXPECT_EQ(eleven->m_vecWayPoint.size(), 50u);
    EXPECT_EQ(eleven->m_bUsePatrol, 1);
    ASSERT_EQ(eleven->m_vecJumpWayPoint.size(), 2u);
    EXPECT_EQ(eleven->FindWayPointByJumpingModeName("map09_jumping1_b.c3b")->m_strName, "WP_38");
    MapWayPoint* thirteen = store->OnPreMapLoad(13, 1);
    ASSERT_NE(thirteen, nullptr);
    EXPECT_EQ(thirteen->m_vecWayPoint.size(), 53u);
    EXPECT_TRUE(thirteen->m_vecJumpWayPoint.empty());
}

TEST_F(MapWayPointTest, ABrokenOrEmptyDocumentGivesNoGraphButMarksTheSlot)
{
    // In order: JSON cut short, an object without the expected key, an array at the top level, and
    // the right key holding an object instead of an array.
    const char* const documents[] = {"{\"MAP_WAY_POINT_ARRAY\":[", "{\"OTHER\":[]}", "[]",
                                     "{\"MAP_WAY_POINT_ARRAY\":{}}"};
    for (const char* text : documents)
    {
        SCOPED_TRACE(text);
        // Each document marks slot 3 as loaded, so without Init the next one would not be read and
        // its checks would pass untested.
        store->Init();
        WriteScript(3, text);
        EXPECT_EQ(store->OnPreMapLoad(3, 0), nullptr);
        EXPECT_TRUE(store->IsLoaded(3));
        EXPECT_EQ(store->GetGraphCount(), 0u);
    }
    // A named file that cannot be read falls back to the built-in text (none for slot 3).
    store->Init();
    UtilMap::SetMapWayPointScriptFileName(11, "waypoints/missing.json");
    // Mode 9 is in slot 11's built-in text, so getting a graph here shows that the fallback was
    // taken.
    EXPECT_NE(store->OnPreMapLoad(11, 9), nullptr);
}

} // namespace
