// A scripted battle: the host's touches reach the battle through the event router, the stick half
// walks the local player and sends its move messages, the other half turns the camera.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/UtilMap.h"
#include "support/SentMessages.h"
#include "support/TempDir.h"

#include "pf/Model3D.h"
#include "pf/Net.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

constexpr unsigned int kPlayerSeq = 1;
constexpr std::uint8_t kMoveOpcode = 68;

GameScene* RunningBattle()
{
    auto* host = dynamic_cast<FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return host != nullptr ? dynamic_cast<GameScene*>(host->GetLayer()) : nullptr;
}

class BattleInputRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        m_options.writableDir = m_dir.File("w");
        // Not the shooting range, which sends no moves.
        ASSERT_TRUE(m_dir.Write("dev.ini", "[Default]\nOfflineStartMap = 12\nOfflineStartMapMode = 0\n"));
        m_options.devConfigFile = m_dir.File("dev.ini");
    }
    void TearDown() override
    {
        UserInfoManager::MyClient = nullptr;
        // The title's shut-down deletes the connection manager it finds; this one is the test's.
        if (Cloud::NetData::GetTCPSocketManager() != nullptr)
            Cloud::NetData::SetTCPSocketManager(nullptr);
        m_app.reset();
        // The settings file goes with the folder: the next run must not look for it.
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    // What the user list will give the battle: the local player with a model, followed by the camera;
    // and a game-server connection that keeps what the player sends.
    void JoinAsLocalPlayer(GameScene& battle)
    {
        UserInfor* me = Manager::User()->AllocUser(kPlayerSeq);
        me->uUserSeq = kPlayerSeq;
        me->bIsPlayer = true;
        me->btChar = 1;
        me->pCharModel = pf::ModelNode::create();
        Cloud::MapData::GetLayer()->addChild(me->pCharModel);
        UserInfoManager::MyClient = me;
        UtilMap::Camera::ResetNormalCamera(Cloud::MapData::GetMapType());
        battle.AttachCamera(me, true, false);
        // The run starts offline, where the phone has no network; this battle goes online.
        pf::SockApi::Get() = pf::SockApi::Real();
        ASSERT_TRUE(m_sent.Open(2));
        Cloud::NetData::SetIsOffline(false);
        Cloud::NetData::SetSelectedNetTag(2);
    }

    // Runs the script with the host; after each frame of the battle, look sees the frame's number.
    HeadlessHost::Summary Run(const std::string& script, const std::function<void(long long)>& look)
    {
        EXPECT_TRUE(m_dir.Write("input.txt", script));
        m_options.inputFile = m_dir.File("input.txt");
        m_options.frames = 480;
        HeadlessHost host;
        std::string error;
        EXPECT_TRUE(host.Setup(m_options, error)) << error;
        host.SetWallClockPacing(false);
        host.SetFrameHook(
            [&](long long frame)
            {
                GameScene* battle = RunningBattle();
                if (battle == nullptr)
                    return true;
                if (UserInfoManager::MyClient == nullptr)
                    JoinAsLocalPlayer(*battle);
                look(frame);
                return true;
            });
        return host.Run();
    }

    testsupport::TempDir m_dir{"pfinput"};
    testsupport::FreshRuntime m_runtime;
    HostOptions m_options;
    std::unique_ptr<GameApplication> m_app = std::make_unique<GameApplication>();
    testsupport::SentMessages m_sent;
};

TEST_F(BattleInputRunTest, StickTouchesWalkTheLocalPlayerAndSendItsMoves)
{
    struct Seen
    {
        float stickX = 0, stickY = 0;
        std::size_t moves = 0;
    };
    Seen walking, turned, released;
    auto see = [&](Seen& s)
    {
        s.stickX = UserInfoManager::MyClient->fMoveInput[0];
        s.stickY = UserInfoManager::MyClient->fMoveInput[1];
        s.moves = m_sent.TakeOpcode(kMoveOpcode).size();
    };
    // The battle runs from about 4 s; the stick half is the left one.
    const auto s = Run("6     touch-begin 0 100 100\n"
                       "6.1   touch-move  0 60 100\n"
                       "6.2   touch-move  0 60 104\n"
                       "6.3   touch-move  0 60 140\n"
                       "6.5   touch-end   0 60 140\n",
                       [&](long long frame)
                       {
                           if (frame == 359)
                               m_sent.Take();
                           if (frame == 367) // after the first move
                               see(walking);
                           if (frame == 385) // after the turn of the stick
                               see(turned);
                           if (frame == 400) // after the release
                               see(released);
                       });
    EXPECT_EQ(s.inputDelivered, s.inputTotal);
    ASSERT_NE(UserInfoManager::MyClient, nullptr) << "no battle ran";
    // The finger went left of where it touched: the stick points left, and the first move is sent.
    EXPECT_FLOAT_EQ(walking.stickX, 1.0f);
    EXPECT_FLOAT_EQ(walking.stickY, 0.0f);
    EXPECT_EQ(walking.moves, 1u);
    // A small turn then a large one: only the large one is sent.
    EXPECT_GT(turned.stickY, 0.5f);
    EXPECT_EQ(turned.moves, 1u);
    EXPECT_FLOAT_EQ(released.stickX, 0.0f);
    EXPECT_FLOAT_EQ(released.stickY, 0.0f);
    EXPECT_EQ(released.moves, 1u);
}

TEST_F(BattleInputRunTest, DragsTurnTheCameraAndSendTheNewFacing)
{
    // The right-handed layout: the left half drags the view (the sample HUD's buttons cover the
    // right half, and touches starting on them are theirs).
    m_options.prefs.push_back({"BTMKDL", "false"});
    float yawBefore = 0.0f, yawAfter = 0.0f;
    std::size_t moves = 0;
    const auto s = Run("7     touch-begin 1 100 300\n"
                       "7.1   touch-move  1 150 300\n"
                       "7.3   touch-move  1 170 320\n"
                       "7.4   touch-end   1 170 320\n",
                       [&](long long frame)
                       {
                           if (frame == 415)
                           {
                               m_sent.Take();
                               yawBefore = Cloud::CameraData::GetCameraAngleX();
                           }
                           if (frame == 450)
                           {
                               yawAfter = Cloud::CameraData::GetCameraAngleX();
                               moves = m_sent.TakeOpcode(kMoveOpcode).size();
                           }
                       });
    EXPECT_EQ(s.inputDelivered, s.inputTotal);
    ASSERT_NE(UserInfoManager::MyClient, nullptr) << "no battle ran";
    // Dragging right turns the view right; drag steps 0.2 s apart and the end each send.
    EXPECT_LT(yawAfter, yawBefore);
    EXPECT_EQ(moves, 3u);
}

} // namespace
