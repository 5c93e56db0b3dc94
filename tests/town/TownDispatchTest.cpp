// The town dispatcher along its road: opcodes it does not know, and the lost connections that the
// title passes on to the town.
#include "town/TownDispatchFixture.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"

#include "pf/Sound.h"

#include <algorithm>

using towntest::TownDispatchFixture;

namespace
{

constexpr unsigned int kOther = 2002;

// The opcodes of the town's table.
constexpr std::uint8_t kTownOpcodes[] = {
    3,   4,   5,   7,   12,  15,  16,  17,  19,  21,  22,  23,  24,  26,  27,  28,  39,  40,
    41,  45,  46,  47,  49,  52,  56,  57,  64,  72,  74,  75,  76,  77,  79,  80,  84,  86,
    87,  88,  91,  92,  103, 104, 105, 112, 113, 114, 122, 130, 131, 132, 133, 134, 135, 137,
    138, 139, 140, 141, 144, 145, 146, 199, 212, 222, 224, 225, 226, 235, 237, 245, 246, 248};

class TownDispatchTest : public TownDispatchFixture
{
public:
    void SetUp() override
    {
        TownDispatchFixture::SetUp();
        me = AddLocalPlayer();
        other = AddTownUser(kOther, false);
        Calls().clear();
    }
    pf::ScreenRoot* TownHost() const
    {
        return town ? dynamic_cast<pf::ScreenRoot*>(town->getParent()) : nullptr;
    }

    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
};

// Every opcode outside the table reaches the town's receiver and reads nothing: a body that any
// user handler would act on (the other user's sequence, then bytes that fit every layout) is left
// alone, no error is reported and nothing is shown.
TEST_F(TownDispatchTest, OpcodesOutsideTheTableDoNothing)
{
    std::vector<std::uint8_t> unknown;
    for (int op = 0; op <= 255; ++op)
        if (std::find(std::begin(kTownOpcodes), std::end(kTownOpcodes), op) == std::end(kTownOpcodes))
            unknown.push_back(static_cast<std::uint8_t>(op));
    for (std::uint8_t must : {0, 1, 2, 6, 249, 250, 251, 252, 253, 254, 255})
        ASSERT_NE(std::find(unknown.begin(), unknown.end(), must), unknown.end());

    other->vPosition = pf::Float3{1.0f, 2.0f, 3.0f};
    other->sHP = 7;
    const std::size_t users = Manager::User()->Size();
    for (std::uint8_t op : unknown)
    {
        SCOPED_TRACE("opcode " + std::to_string(op));
        testsupport::PacketWriter w;
        w.U8(op).U32(kOther);
        for (int i = 0; i < 15; ++i)
            w.U32(0x01010101u);
        const auto& body = w.Bytes();
        EXPECT_TRUE(town->PacketReceiveProcess(2, reinterpret_cast<const char*>(body.data()),
                                               static_cast<int>(body.size()), op, 1));
        EXPECT_TRUE(town->errors.empty());
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(other->vPosition, (pf::Float3{1.0f, 2.0f, 3.0f}));
        EXPECT_EQ(other->sHP, 7);
        EXPECT_EQ(other->uState, 0u);
        EXPECT_EQ(Manager::User()->Size(), users);
        EXPECT_EQ(town->getChildByTag(TownScene::kTagMessageBox), nullptr);
    }
}

// The connection manager's loss goes to the title, which passes it on: only the game server's and
// tag 3's losses take the player from the town to the title; a probe's or the league's keep it.
struct LossCase
{
    const char* name;
    int tag;
    bool viaReaderError; // code 131 from the town's reader, with the tag selected
    bool leaves;
};

class TownLostConnectionTest : public TownDispatchTest, public ::testing::WithParamInterface<LossCase>
{
};

TEST_P(TownLostConnectionTest, LeavesOnlyForTheTitlesPopups)
{
    const LossCase& c = GetParam();
    pf::ScreenRoot* host = TownHost();
    ASSERT_NE(host, nullptr);
    GameSoundMgr::s_inst.PlayBGM("BGM_Park01.ogg", true);
    // A shared window of the town: the log label.
    pf::SceneNode* shared = pf::SceneNode::create();
    town->addChild(shared, 0, CommonScene::kTagLogLabel);
    ASSERT_EQ(title->getChildByTag(CommonScene::kTagLogLabel), nullptr);

    if (c.viaReaderError)
    {
        Cloud::NetData::SetSelectedNetTag(c.tag);
        town->OnError(131, 0);
        Cloud::NetData::SetSelectedNetTag(2);
    }
    else
        title->OnDisconnect(c.tag);
    rig.Advance();

    if (!c.leaves)
    {
        EXPECT_EQ(Cloud::MapData::GetTownScene(), town);
        EXPECT_EQ(pf::Stage::Get().getRunningScene(), host);
        EXPECT_EQ(town->getChildByTag(CommonScene::kTagLogLabel), shared);
        EXPECT_EQ(rig.Audio().CurrentMusic(), "BGM_Park01.ogg");
        return;
    }
    EXPECT_EQ(Cloud::MapData::GetTownScene(), nullptr);
    EXPECT_EQ(pf::Stage::Get().getRunningScene(), titleHost.get());
    EXPECT_EQ(title->getChildByTag(CommonScene::kTagLogLabel), shared);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "intro.mp3");
    EXPECT_TRUE(rig.Audio().MusicLoops());
    // The popped town went with its host.
    town = nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    Tags, TownLostConnectionTest,
    ::testing::Values(LossCase{"GameServer", 2, false, true}, LossCase{"TagThree", 3, false, true},
                      LossCase{"ReaderLostConnection", 2, true, true},
                      LossCase{"RegionProbe", 11, false, false}, LossCase{"LeagueServer", 8, false, false},
                      LossCase{"ProbeThroughTheReader", 12, true, false}),
    [](const ::testing::TestParamInfo<LossCase>& info) { return std::string(info.param.name); });

} // namespace
