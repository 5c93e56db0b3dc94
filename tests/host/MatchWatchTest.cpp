// The match lines of the host in bomb rounds: each step, round and score as the bomb messages change
// them.
#include "MatchWatch.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/ModeReceivers.h"
#include "support/BattleStatics.h"
#include "support/PacketWriter.h"

#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

// Sets up the global state that the bomb messages and the watch work on: the scene, the mode and
// the bomb mode's data. TearDown must undo all of it, or the next test starts with this one's
// values.
class MatchWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        Mode::Mgr::GetBomb()->ResetData();
        scene = pf::Ref<GameScene>(pf::Create<GameScene>());
        Cloud::MapData::SetGameScene(scene.get());
        Cloud::MapData::SetMode(15);
        scene->CreateBombModeUI();
        ASSERT_NE(scene->GetUIBombMode(), nullptr);
    }
    void TearDown() override
    {
        Mode::Mgr::GetBomb()->Release();
        Mode::Mgr::GetBomb()->ResetData();
        testsupport::BattleStatics::Reset();
        // MapData was given a plain pointer, so it is cleared before the fixture drops its
        // reference to the scene.
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetMode(0);
        scene.reset();
        Manager::Finalize();
    }

    // Puts the message number 230 in front of the body and passes the same number as an argument;
    // the length counts that extra byte.
    void Send(const PacketWriter& body)
    {
        std::vector<std::uint8_t> message{230};
        message.insert(message.end(), body.Bytes().begin(), body.Bytes().end());
        BOMB::g_bombModeReceiver.onRecvPacket(2, reinterpret_cast<const char*>(message.data()),
                                              static_cast<int>(message.size()), 230, 1);
    }

    // Starts from an empty list, so the result holds just what this look added; what was seen
    // earlier is remembered in watch.
    std::vector<std::string> Look(long long frame)
    {
        std::vector<std::string> lines;
        watch.Look(frame, lines);
        return lines;
    }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    pf::Ref<GameScene> scene;
    headless::MatchWatch watch;
};

TEST_F(MatchWatchTest, BombRoundsPrintEachStepRoundAndScore)
{
    std::vector<std::string> first = Look(1);
    ASSERT_FALSE(first.empty());
    // Only the last line is pinned, as the first look may print others before it.
    EXPECT_EQ(first.back(), "frame 1: bomb: round 1, step 0, 0 : 0");
    EXPECT_TRUE(Look(2).empty()) << "nothing changed";
    Send(PacketWriter().U8(1).U8(5).U8(90));
    EXPECT_EQ(Look(3), (std::vector<std::string>{"frame 3: bomb: round 1, step 5, 0 : 0"}));
    // Both messages arrive before the next look, so the new score and the new round come out as
    // one line.
    Send(PacketWriter().U8(8).U8(0).U8(1));
    Send(PacketWriter().U8(18).U8(2));
    EXPECT_EQ(Look(4), (std::vector<std::string>{"frame 4: bomb: round 2, step 5, 1 : 0"}));
    // Once the mode is no longer 15, the watch must print no more bomb lines.
    Cloud::MapData::SetMode(1);
    for (const std::string& line : Look(5))
        EXPECT_EQ(line.find("bomb:"), std::string::npos) << line;
}

} // namespace
