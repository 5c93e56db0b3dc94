// The battle-royale interest grid: the local player's cell report (opcode 89) by coarse steps, and the
// appearance records of messages 96 and 97 that put users in and out of sight with their state.
#include "MotionFixture.h"

#include "Map/VillageGridMgr.h"
#include "Network/CommonMgr.h"
#include "UtilFunction/UtilManager.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"

#include <cstring>
#include <functional>

namespace
{

using battletest::MotionFixture;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr unsigned int kMe = 1;
constexpr unsigned int kOther = 2;
// Single bits of uState, which can be combined: kJump | kJumpPad is 2 + 4096 = 4098.
constexpr unsigned int kMove = 1, kJump = 2, kDead = 16, kJumpReady = 32, kDropIn = 2048, kJumpPad = 4096;

// Writes x, y, z as three floats, 12 bytes, and returns the writer so that further fields can be
// chained.
PacketWriter& V(PacketWriter& w, const pf::Float3& v)
{
    return w.F32(v.x).F32(v.y).F32(v.z);
}

void ExpectVec(const pf::Float3& got, const pf::Float3& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

std::uint16_t U16At(const Bytes& body, std::size_t at)
{
    // The low byte comes first: 0x2C, 0x01 reads as 44 + 256 = 300. A body that is too short makes
    // at() throw instead of being read past its end.
    return static_cast<std::uint16_t>(body.at(at) | (body.at(at + 1) << 8));
}

// A kind-1 record: the fields of the motion bits given, with recognisable values.
PacketWriter& InSight(PacketWriter& w, unsigned int seq, unsigned int state, short hp, const pf::Float3& at)
{
    // The fixed part is 38 bytes: user, state and health (4 + 4 + 2), then position, facing and
    // time stamp (12 + 12 + 4). The optional parts follow with no length of their own, so writer
    // and reader must agree on the state bits or the next record is read from the wrong place.
    w.U32(seq).U32(state).I16(hp);
    V(w, at);
    V(w, {1, 0, 0});
    w.F32(7.5f);
    if (state & kMove)
        w.F32(0.25f).F32(-0.5f);
    if (state & kJump)
    {
        // The pad block is nested in the jump part and comes before the air time. A pad bit
        // without the jump bit adds no bytes.
        if (state & kJumpPad)
        {
            V(w, {9, 9, 9});
            V(w, {0, 0, 1});
            w.F32(12.0f);
        }
        w.F32(0.4f).U8(1);
    }
    return w;
}

// Gives each test the grid, the local player and one enemy who starts out of sight, with the
// stores filled as in a running battle.
class VillageGridMgrTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        grid = VillageGridMgr::GetInstance();
        Cloud::MapData::SetVillageGridManager(grid);
        Cloud::MapData::SetGameScene(scene);
        // The scene is looked up when an error comes in, not kept from here, so a test that
        // empties the store leaves no old pointer behind. Short reads then show up in
        // scene->errors.
        CommonMgr::SetErrorTargets([]() -> PacketReceiver* { return Cloud::MapData::GetGameScene(); },
                                   nullptr);
        me = &Me(kMe);
        other = &Armed(kOther);
        other->btTeam = 1;
        // Starts out of sight, so a later true can only come from a record.
        other->bVisible = false;
    }
    void TearDown() override
    {
        // The targets and the grid store are emptied before the base fixture takes down what they
        // refer to.
        CommonMgr::SetErrorTargets(nullptr, nullptr);
        Cloud::MapData::SetVillageGridManager(nullptr);
        MotionFixture::TearDown();
    }

    // A running grid of cells of 10 and coarse steps of 10, the local player in cell (3, 3).
    void Ground()
    {
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetSelectedNetTag(2);
        Arm();
    }
    // Kept apart from Ground so that a test can restore a running grid without opening the message
    // capture a second time.
    void Arm()
    {
        Cloud::GameData::SetGameState(1);
        grid->m_bActive = 1;
        grid->m_bEnable = 1;
        grid->m_nCellSize = 10;
        grid->m_nStepSize = 10;
        grid->m_nMaxCellX = 100;
        grid->m_nMaxCellZ = 100;
        // The last step and the player's cell agree: a position of 35 with sizes of 10 gives 3 for
        // both.
        grid->m_nLastStepX = 3;
        grid->m_nLastStepZ = 3;
        me->usGridCell[0] = 3;
        me->usGridCell[1] = 3;
    }

    // The cells reported since the last call.
    std::vector<std::pair<int, int>> Reports(const pf::Float3& at)
    {
        // Moves the player, runs one update and takes the messages it sent, so each call sees its
        // own reports only. An empty result means that nothing was sent.
        me->vPosition = at;
        grid->OnUpdatedPosition(0.0f);
        std::vector<std::pair<int, int>> cells;
        // The cell's x and z are 16-bit values at bytes 5 and 7 of the body.
        for (const Bytes& body : sent.TakeOpcode(89))
            cells.push_back({U16At(body, 5), U16At(body, 7)});
        return cells;
    }

    bool Feed(const PacketWriter& w)
    {
        const Bytes& b = w.Bytes();
        // The opcode is passed by itself and also stays as the first byte of the data. The result
        // tells whether the grid consumed the message.
        return grid->onRecvPacket(2, reinterpret_cast<const char*>(b.data()), static_cast<int>(b.size()),
                                  b[0], 1);
    }

    using Cells = std::vector<std::pair<int, int>>;
    testsupport::SentMessages sent;
    VillageGridMgr* grid = nullptr;
    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
};

// Leaving for the intro releases the registered managers while a battle may still stand: the grid
// it reads through the shared store is forgotten there too.
TEST_F(VillageGridMgrTest, ReleasedWithTheManagersTheGridLeavesTheBattlesStore)
{
    UtilManager::RegisterAllManagers();
    // Registering must keep the instance the fixture already took, or the checks below would look
    // at another grid.
    ASSERT_EQ(Cloud::MapData::GetVillageGridManager(), grid);
    UtilManager::ReleaseAllManagers();
    EXPECT_EQ(VillageGridMgr::m_pSingleton, nullptr);
    EXPECT_EQ(Cloud::MapData::GetVillageGridManager(), nullptr);
    // The grid has been released, so the fixture's own copy of the pointer is dropped too.
    grid = nullptr;
}

TEST_F(VillageGridMgrTest, ReportsTheCellOnceTwoCoarseStepsAway)
{
    Ground();
    EXPECT_EQ(Reports({45, 0, 45}), Cells{}) << "(3, 3) to (4, 4): less than two steps on both axes";
    EXPECT_EQ(grid->m_nLastStepX, 3);
    // 55 / 10 = 5 is two steps from 3. One axis is enough, although z stays at 3.
    EXPECT_EQ(Reports({55, 0, 35}), (Cells{{5, 3}})) << "(5, 3) checks the cell";
    EXPECT_EQ(grid->m_nLastStepX, 5);
    EXPECT_EQ(grid->m_nLastStepZ, 3);
    EXPECT_EQ(me->usGridCell[0], 5);
    EXPECT_EQ(me->usGridCell[1], 3);

    // Far enough in steps but still in the same cell: nothing, and the last step stays.
    grid->m_nCellSize = 100;
    // With cells of 100, 75 and 35 both fall in cell 0, so the player's stored cell is set to
    // match. The step 75 / 10 = 7 is two away from 5, and the cell alone holds the report back.
    me->usGridCell[0] = 0;
    me->usGridCell[1] = 0;
    EXPECT_EQ(Reports({75, 0, 35}), Cells{});
    // The last step moves on only with a report, so the cell is checked again on the next update.
    EXPECT_EQ(grid->m_nLastStepX, 5);
}

TEST_F(VillageGridMgrTest, NegativeAndFarPositionsKeepInsideTheGrid)
{
    Ground();
    EXPECT_EQ(Reports({-20, 0, 55}), (Cells{{0, 5}})) << "x = -20 counts as 0";
    grid->m_nMaxCellX = 4;
    // 95 / 10 = 9 is cut to 4. The maximum is itself a cell that can be reported.
    EXPECT_EQ(Reports({95, 0, 55}), (Cells{{4, 5}})) << "a cell beyond the maximum is the maximum";
    grid->m_nStepSize = 0;
    grid->m_nCellSize = 0;
    // Set by hand so that step 0 is five steps away, whatever the report before left here.
    grid->m_nLastStepX = 5;
    EXPECT_EQ(Reports({500, 0, 500}), (Cells{{0, 0}})) << "sizes of 0 give step and cell 0";
}

TEST_F(VillageGridMgrTest, ReportsOnlyOnTheGroundOfARunningBattle)
{
    struct Row
    {
        const char* what;
        std::function<void(VillageGridMgr&)> setup;
    };
    const Row rows[] = {
        {"not landed", [](VillageGridMgr& g) { g.m_bActive = 0; }},
        {"grid off", [](VillageGridMgr& g) { g.m_bEnable = 0; }},
        {"not playing", [](VillageGridMgr&) { Cloud::GameData::SetGameState(2); }},
        {"no battle", [](VillageGridMgr&) { Cloud::MapData::SetGameScene(nullptr); }},
        {"no local player", [](VillageGridMgr&) { UserInfoManager::MyClient = nullptr; }},
    };
    Ground();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        row.setup(*grid);
        // Step 9 is six away from 3, so this position would be reported if the row had not taken
        // one condition away.
        EXPECT_EQ(Reports({95, 0, 95}), Cells{});
        // Undoes the row. Without this and the two lines after it, later rows would stay silent
        // because of an earlier row's condition.
        Arm();
        Cloud::MapData::SetGameScene(scene);
        UserInfoManager::MyClient = me;
    }
}

TEST_F(VillageGridMgrTest, ADeadPlayerReportsTheWatchedUsersCell)
{
    Ground();
    Cloud::MapData::SetMode(6);
    me->uState = kDead;
    other->vPosition = {85, 0, 15};
    Cloud::CameraData::SetCameraUserInformation(other);
    // The watched user at (85, 15) gives cell (8, 1). The player's own place is still step (3, 3)
    // and would report nothing.
    EXPECT_EQ(Reports({35, 0, 35}), (Cells{{8, 1}}));
    Cloud::MapData::SetMode(1);
    // The report above moved the last step, so it is put back to make the next distance
    // independent of it.
    grid->m_nLastStepX = 3;
    grid->m_nLastStepZ = 3;
    EXPECT_EQ(Reports({75, 0, 75}), (Cells{{7, 7}})) << "outside battle royale its own place";
}

TEST_F(VillageGridMgrTest, LeavingSightKeepsTheDead)
{
    other->bVisible = true;
    // Message 96 is the opcode, a kind and one record. Kind 0 carries the user number alone and
    // takes that user out of sight.
    EXPECT_TRUE(Feed(PacketWriter().U8(96).U8(0).U32(kOther)));
    EXPECT_FALSE(other->bVisible);
    other->uState = kDead;
    EXPECT_TRUE(Feed(PacketWriter().U8(96).U8(0).U32(kOther)));
    EXPECT_TRUE(other->bVisible) << "a dead user stays in sight";
    other->uState = 0;
    other->bVisible = false;
    EXPECT_TRUE(Feed(PacketWriter().U8(96).U8(5).U32(kOther)));
    EXPECT_TRUE(other->bVisible) << "another kind only marks it in sight";
}

TEST_F(VillageGridMgrTest, InSightAppliesTheState)
{
    // The user already moves and has a correction under way, so the record has to restart the
    // motion and drop the old glide.
    other->uState = kMove;
    other->vPosCorrection = {1, 1, 1};
    other->bPosCorrection = true;
    PacketWriter w;
    w.U8(96).U8(1);
    InSight(w, kOther, kMove, 55, {20, 1, 30});
    EXPECT_TRUE(Feed(w));
    EXPECT_TRUE(other->bVisible);
    EXPECT_EQ(other->uState & kMove, kMove) << "the move motion started again";
    EXPECT_EQ(other->sHP, 55);
    ExpectVec(other->vPosition, {20, 1, 30}, "position");
    ExpectVec(other->vPosCorrection, {}, "no glide left");
    EXPECT_FALSE(other->bPosCorrection);
    ExpectVec(other->pCharModel->getPosition3D(), {20, 1, 30}, "model");
    // The facing sent is compared with the back axis of the model's world transform.
    ExpectVec(other->pCharModel->getNodeToWorldTransform().back(), {1, 0, 0}, "facing");
    EXPECT_FLOAT_EQ(other->fServerTimeStamp, 7.5f);
    EXPECT_FLOAT_EQ(other->fMoveInput[0], 0.25f);
    EXPECT_FLOAT_EQ(other->fMoveInput[1], -0.5f);
    EXPECT_FALSE(ClipFile(other->pCharModel).empty()) << "a motion clip runs";

    // A jump-pad jump brings its target, direction and speed; a push keeps the logical place.
    other->vPushVelocity = {0, 0, 3};
    // The position from the first record, (20, 1, 30). While a push is active the second record's
    // (40, 5, 40) may reach the model only.
    const pf::Float3 before = other->vPosition;
    PacketWriter pad;
    pad.U8(96).U8(1);
    InSight(pad, kOther, kJump | kJumpPad, 55, {40, 5, 40});
    EXPECT_TRUE(Feed(pad));
    // The record carries no move bit, so the earlier move must be gone and the jump alone remains
    // of the two.
    EXPECT_EQ(other->uState & (kJump | kMove), kJump);
    ExpectVec(other->vMoveTarget, {9, 9, 9}, "pad target");
    ExpectVec(other->vLaunchVelocity, {0, 0, 1}, "pad direction");
    EXPECT_FLOAT_EQ(other->fLaunchValue, 12.0f);
    EXPECT_FLOAT_EQ(other->fAirTime, 0.4f);
    EXPECT_TRUE(other->bLaunch);
    ExpectVec(other->vPosition, before, "pushed: the place stays");
    ExpectVec(other->pCharModel->getPosition3D(), {40, 5, 40}, "the model moves anyway");
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(VillageGridMgrTest, DropInFlightClearsTheMotions)
{
    other->uState = kMove | kJumpReady;
    PacketWriter w;
    // Message 97 has a kind and a 16-bit count, then that many records of the one kind.
    w.U8(97).U8(1).U16(2);
    InSight(w, kOther, kDropIn | kMove, 80, {5, 50, 5});
    // The local player's record must be skipped without being applied, but its bytes still have to
    // be read.
    InSight(w, kMe, kMove, 1, {0, 0, 0});
    EXPECT_TRUE(Feed(w));
    EXPECT_EQ(other->uState, 0u) << "2048 clears every bit and starts nothing";
    EXPECT_EQ(other->sHP, 80);
    EXPECT_FLOAT_EQ(other->fMoveInput[0], 0.25f) << "its stick input was still read";
    EXPECT_NE(me->sHP, 1) << "the local player's own record is not applied";
    EXPECT_TRUE(scene->errors.empty()) << "the second record lined up";
}

TEST_F(VillageGridMgrTest, ListsReadTheirCountOfRecords)
{
    // Count 0 reads nothing after it.
    EXPECT_TRUE(Feed(PacketWriter().U8(97).U8(0).U16(0).U32(kOther)));
    EXPECT_FALSE(other->bVisible);

    // An unknown user's record is read through, so the one after it is applied as sent.
    PacketWriter w;
    w.U8(97).U8(1).U16(2);
    // The longest form of a record, 38 + 8 + 33 = 79 bytes. Reading one field too few would shift
    // the record after it.
    InSight(w, 99, kJump | kJumpPad | kMove, 10, {1, 1, 1});
    InSight(w, kOther, 0, 70, {3, 0, 4});
    EXPECT_TRUE(Feed(w));
    EXPECT_TRUE(other->bVisible);
    EXPECT_EQ(other->sHP, 70);
    ExpectVec(other->vPosition, {3, 0, 4}, "second record");
    EXPECT_TRUE(scene->errors.empty());

    EXPECT_FALSE(Feed(PacketWriter().U8(98).U8(0).U16(1))) << "98 goes on to the title layer";
}

TEST_F(VillageGridMgrTest, ARecordCutShortEndsTheList)
{
    PacketWriter w;
    // The count promises 65535 records, but only one whole user number and half of another follow.
    // The loop has to stop at the first short read and not raise an error for each record
    // promised.
    w.U8(97).U8(0).U16(65535).U32(kOther).U16(0);
    other->bVisible = true;
    EXPECT_TRUE(Feed(w));
    EXPECT_FALSE(other->bVisible) << "the whole first record applied";
    EXPECT_EQ(scene->errors.size(), 1u) << "one short read ends the message";

    // A kind-1 record cut inside applies none of its fields.
    scene->errors.clear();
    PacketWriter cut;
    // Cut after the first float of the position. The health of 33 has already arrived by then, yet
    // it must not be applied: a record is read whole before it changes the user.
    cut.U8(96).U8(1).U32(kOther).U32(kMove).I16(33).F32(1.0f);
    other->sHP = 100;
    EXPECT_TRUE(Feed(cut));
    EXPECT_EQ(other->sHP, 100);
    EXPECT_EQ(scene->errors.size(), 1u);

    // Kind and count missing: consumed all the same.
    EXPECT_TRUE(Feed(PacketWriter().U8(96)));
    EXPECT_TRUE(Feed(PacketWriter().U8(97).U8(1).U8(0)));
}

TEST_F(VillageGridMgrTest, WithoutABattleRecordsDoNothing)
{
    Cloud::MapData::SetGameScene(nullptr);
    other->bVisible = true;
    // The message counts as consumed, but the user stays in sight, which kind 0 would have changed
    // in a battle.
    EXPECT_TRUE(Feed(PacketWriter().U8(96).U8(0).U32(kOther)));
    EXPECT_TRUE(Feed(PacketWriter().U8(97).U8(0).U16(1).U32(kOther)));
    EXPECT_TRUE(other->bVisible);
}

} // namespace
