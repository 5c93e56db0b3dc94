// The sample town script's chat line against loopback servers: typed into the HUD's chat box and sent
// with the enter key, it reaches the game server as typed and shows in the chat list and over the
// local player.
#include "OnlineTownFixture.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketReceive.h"
#include "Snapshot.h"
#include "Town/TownScene.h"
#include "pf/Draw.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"
#include "support/TestServers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::TestLoginRoad;

class OnlineTownChatTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineTownChatTest() : OnlineTownFixture("pftownchat", "host-key") {}
};

TEST_F(OnlineTownChatTest, TheScriptsLineIsSentAndShown)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options("online-town.txt", 1560), error)) << error;
    host.SetWallClockPacing(false);
    host.SetFrameHook(
        [this](long long)
        {
            m_road.Pump();
            return true;
        });
    const auto s = host.Run();
    TownScene* town = Cloud::MapData::GetTownScene();
    ASSERT_NE(town, nullptr) << HeadlessHost::Describe(s);

    const int at = m_road.FindBody(2);
    ASSERT_GE(at, 0) << "no chat line reached the server";
    const auto& body = m_road.Game().Bodies().at(static_cast<std::size_t>(at));
    const std::string text = "hello town";
    ASSERT_EQ(body.size(), 3 + text.size());
    EXPECT_EQ(body[1], 0) << "kind 0";
    EXPECT_EQ(body[2], text.size());
    EXPECT_EQ(std::string(body.begin() + 3, body.end()), text);

    auto* list = dynamic_cast<pf::ListView*>(town->getChildByTag(TownScene::kTagChatList));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItemCount(), 1u);
    std::string line;
    for (pf::SceneNode* child : list->getItem(0)->getChildren())
        if (auto* label = dynamic_cast<pf::Label*>(child))
            line = label->getString();
    EXPECT_NE(line.find(" : hello town"), std::string::npos) << line;

    const UserInfor* me = UserInfoManager::MyClient;
    ASSERT_NE(me, nullptr);
    ASSERT_NE(me->pCharModel, nullptr);
    pf::SceneNode* balloon = me->pCharModel->getChildByTag(TownScene::kTagSpeechBalloon);
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible()) << "a second after the line, within its four";
}

// What another player says reaches the town through the server: the line shows in the chat list and
// over the speaker for its four seconds, and a party invitation drops its panel in; the picture the
// player sees has both.
TEST_F(OnlineTownChatTest, ARelayedLineAndAnInvitationShowInThePlayersPicture)
{
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(Options(), error)) << error;
    host.SetWallClockPacing(false);

    const std::string said = "meet me at the fountain";
    testsupport::PacketWriter chat;
    chat.U8(21).U8(0).FixedText("Hopper", 37).U8(static_cast<std::uint8_t>(said.size()));
    chat.Raw(said.data(), said.size()).U32(TestLoginRoad::kPogoRider);
    testsupport::PacketWriter invite;
    invite.U8(79).I32(0).U32(TestLoginRoad::kPogoRider).FixedText("Hopper", 37);

    const std::string picture = m_dir.File("town-chat.png");
    bool sent = false;
    int after = 0;
    std::size_t drawnLine = 0, drawnBalloon = 0;
    bool panelDrawn = false;
    host.SetFrameHook(
        [&](long long)
        {
            m_road.Pump();
            TownScene* town = Cloud::MapData::GetTownScene();
            if (town == nullptr || TownScene::mediator == nullptr || UserInfoManager::MyClient == nullptr)
                return true;
            if (!sent)
            {
                sent = m_road.Game().Reply(chat.Bytes(), true) && m_road.Game().Reply(invite.Bytes(), true);
                return true;
            }
            // Two seconds on: the balloon is still up and the panel has dropped in.
            if (++after < 120)
                return true;
            const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
            for (const pf::DrawItem& item : frame.items)
            {
                drawnLine += item.text.find("Hopper : " + said) != std::string::npos;
                drawnBalloon += item.text == said;
            }
            panelDrawn = frame.drew(town->getChildByTag(TownScene::kTagPartyInvite));
            if (headless::Snapshot::Available())
            {
                EXPECT_TRUE(headless::Snapshot::Write(frame, picture, error)) << error;
            }
            return false;
        });
    const auto s = host.Run();
    ASSERT_TRUE(sent) << HeadlessHost::Describe(s);
    EXPECT_EQ(drawnLine, 1u) << "the chat list's line";
    EXPECT_EQ(drawnBalloon, 1u) << "the balloon over the speaker";
    EXPECT_TRUE(panelDrawn) << "the party invitation";
    if (headless::Snapshot::Available())
    {
        EXPECT_GT(std::filesystem::file_size(picture), 0u);
    }
}

} // namespace
