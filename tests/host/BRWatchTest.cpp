// The host's battle-royale lines: the alive counter, the game-out panel and the filled result screen,
// each printed once as the battle's messages change them.
#include "MatchWatch.h"

#include "App/CommonFunc.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Title/LobbyScene.h"
#include "support/BattleStatics.h"
#include "support/PacketWriter.h"

#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

// Feeds hand-written battle messages to a mode 6 scene with two users and checks the lines the
// match watch gives after each. Feed passes the bytes straight to the scene's packet handler, and
// Saw polls the watch for the next frame. The messages build on one another, so their order in the
// test matters.
class BRWatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        title = pf::Ref<LobbyScene>(pf::Create<LobbyScene>());
        Common::SetLobbyScene(title.get());
        Cloud::GameData::SetBattleRoyalMaxUserCount(40);
        scene = pf::Ref<GameScene>(pf::Create<GameScene>());
        Cloud::MapData::SetGameScene(scene.get());
        Cloud::MapData::SetMode(6);
        Cloud::GameData::SetIsPlayingBattleRoyal(true);
        Cloud::GameData::SetBattleRoyalStartUserCount(40);
        for (unsigned int seq : {7u, 9u})
            Manager::User()->AllocUser(seq)->uUserSeq = seq;
        // User 7 is the local player and user 9 the other one; the messages below name them by
        // these numbers.
        UserInfoManager::MyClient = scene->FindUser(7);
        scene->UIInit();
    }
    void TearDown() override
    {
        UserInfoManager::MyClient = nullptr;
        Cloud::GameData::SetIsPlayingBattleRoyal(false);
        Cloud::GameData::SetBattleRoyalStartUserCount(0);
        testsupport::BattleStatics::Reset();
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetMode(0);
        scene.reset();
        Common::SetLobbyScene(nullptr);
        title.reset();
        Manager::Finalize();
    }

    // The first byte written is also handed over as a separate argument; at(0) throws if the
    // writer is empty.
    void Feed(const PacketWriter& w)
    {
        const auto& bytes = w.Bytes();
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size()), bytes.at(0), 1);
    }

    // Each call moves to a new frame, even when the line is expected to be absent, and the whole
    // line must match: the first call looks for "frame 1: alive: 2". Other lines of that frame are
    // discarded.
    bool Saw(const std::string& line)
    {
        std::vector<std::string> lines;
        watch.Look(++frame, lines);
        return std::find(lines.begin(), lines.end(), "frame " + std::to_string(frame) + ": " + line) !=
               lines.end();
    }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    pf::Ref<LobbyScene> title;
    pf::Ref<GameScene> scene;
    headless::MatchWatch watch;
    long long frame = 0;
};

TEST_F(BRWatchTest, TheCounterTheGameOutAndTheResultArePrintedOnce)
{
    ASSERT_NE(scene->GetUIBRHUD(), nullptr);
    Feed(PacketWriter().U8(6).U32(999));
    EXPECT_TRUE(Saw("alive: 2"));
    EXPECT_FALSE(Saw("alive: 2")) << "once";
    UserInfor* other = scene->FindUser(9);
    // The state is set by hand before the message is fed, and the expected count then falls from 2
    // to 1.
    other->uState = 16;
    Feed(PacketWriter().U8(11).U32(9).U8(2));
    EXPECT_TRUE(Saw("alive: 1"));
    UserInfoManager::MyClient->uState = 16;
    Feed(PacketWriter().U8(11).U32(7).U8(7));
    EXPECT_TRUE(Saw("out: rank 7 / 40"));
    Feed(PacketWriter().U8(9).U8(7).U32(1).I32(10).U8(1).I32(5).I32(0).U32(1000).U8(0).U8(0).I32(0));
    EXPECT_TRUE(Saw("battle royale result: rank 7 / 40"));
}

} // namespace
