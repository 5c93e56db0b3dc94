// The channel list on the sample layouts: rows by region with their numbers, closed records left out
// while the selection still names the right server, placeholder rows, the load percentage.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"
#include "UI/Lobby/UIPopupChannelList.h"

#include "pf/Draw.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

class ChannelListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = std::make_unique<pf::test::Rig>();
        ASSERT_TRUE(ReferenceManager::Language.Initialize());
        ServerListMgr::ResetServerList();
        host = LobbyScene::createScene(false);
        ASSERT_NE(host, nullptr);
        pf::Stage::Get().runWithScene(host);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        list = title->GetChannelListPopup();
        ASSERT_NE(list, nullptr);
        Cloud::GameData::SetIsTutorial(false);
    }
    void TearDown() override
    {
        rig.reset();
        ServerListMgr::ResetServerList();
        ReferenceManager::Language.Release();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
    }
    static void Add(std::uint8_t kind, std::uint8_t region, std::uint16_t load = 0, std::uint16_t port = 0)
    {
        ServerInfo s;
        s.btKind = kind;
        s.btRegion = region;
        s.wLoad = load;
        s.wPort = port;
        ServerListMgr::AddServer(s);
    }
    pf::ListView* View() const { return list->Get<pf::ListView>("ChannelListView"); }
    UIChannelListItem* Row(int i) const { return dynamic_cast<UIChannelListItem*>(View()->getItem(i)); }
    static std::string LoadText(UIChannelListItem* row)
    {
        for (pf::SceneNode* child : row->GetBarLayout()->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child))
                return label->getString();
        return {};
    }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;
    UIPopupChannelList* list = nullptr;
};

TEST_F(ChannelListTest, RegionsAreNumberedInListOrder)
{
    Add(3, 4);
    Add(3, 4);
    Add(3, 4);
    Add(3, 99);
    title->SelectChannel();
    ASSERT_TRUE(list->IsDisplayed());
    ASSERT_NE(View(), nullptr);
    ASSERT_EQ(View()->getItemCount(), 4u);
    const std::string asia = ReferenceManager::Language.GetString(50004);
    const std::string dev = ReferenceManager::Language.GetString(50020);
    const std::vector<std::string> names = {asia + " #1", asia + " #2", asia + " #3", dev + " #1"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Row(i)->GetNameLabel()->getString(), names[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ServerListMgr::GetServerInfo(2).btChannel, 3);
    EXPECT_EQ(ServerListMgr::GetServerInfo(3).btChannel, 1);
}

TEST_F(ChannelListTest, RegionNames)
{
    const std::vector<std::pair<int, int>> table = {{0, 50001},  {1, 50001},  {2, 50002},  {16, 50016},
                                                    {17, 50017}, {19, 50017}, {20, 50018}, {21, 50019},
                                                    {22, 50001}, {99, 50020}, {255, 50001}};
    for (const auto& [region, text] : table)
        EXPECT_EQ(UIPopupChannelList::RegionTextId(static_cast<std::uint8_t>(region)), text) << region;
}

TEST_F(ChannelListTest, AClosedRecordIsLeftOutAndTheSecondRowConnectsToTheSecondListedServer)
{
    Add(0, 4, 0, 1000);  // server 0: closed, not listed
    Add(3, 4, 10, 1001); // server 1: row 0
    Add(3, 4, 20, 1002); // server 2: row 1
    Cloud::NetData::SetSelectServerIndex(2);
    title->SelectChannel();
    ASSERT_EQ(View()->getItemCount(), 2u);
    // The initial row is the selected server's.
    EXPECT_EQ(View()->getCurSelectedIndex(), 1);

    View()->setCurSelectedIndex(0);
    EXPECT_EQ(Cloud::NetData::GetSelectServerIndex(), 1);
    EXPECT_TRUE(Row(0)->GetCheckIcon()->isVisible());
    View()->setCurSelectedIndex(1);
    EXPECT_EQ(Cloud::NetData::GetSelectServerIndex(), 2);
    EXPECT_FALSE(Row(0)->GetCheckIcon()->isVisible());
    EXPECT_TRUE(Row(1)->GetCheckIcon()->isVisible());
    EXPECT_EQ(ServerListMgr::GetServerInfo(Cloud::NetData::GetSelectServerIndex()).wPort, 1002);
}

TEST_F(ChannelListTest, APlaceholderRowWaitsAndCannotBeSelectedToConnect)
{
    Add(2, 4);
    Add(3, 4, 45);
    title->SelectChannel();
    ASSERT_EQ(View()->getItemCount(), 2u);
    EXPECT_EQ(LoadText(Row(0)), ReferenceManager::Language.GetString(53));
    EXPECT_EQ(LoadText(Row(1)), "45%");
    EXPECT_FLOAT_EQ(Row(0)->GetBarFront()->getContentSize().width, 0.0f);
    EXPECT_FLOAT_EQ(Row(1)->GetBarFront()->getContentSize().width, 303.0f * 0.45f);

    Cloud::NetData::SetSelectServerIndex(0);
    list->OnClickedSelectButton(nullptr);
    EXPECT_TRUE(list->IsDisplayed());
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), nullptr);
}

} // namespace

namespace
{

// The list of a one-server answer draws its row: the row's name and load bar reach the frame.
TEST_F(ChannelListTest, TheRowsOfTheListAreDrawn)
{
    Add(3, 4, 40);
    title->SelectChannel();
    ASSERT_EQ(View()->getItemCount(), 1u);
    rig->Advance();
    const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
    EXPECT_TRUE(frame.drew(Row(0)));
    EXPECT_TRUE(frame.drew(Row(0)->GetNameLabel()));
    EXPECT_TRUE(frame.drew(Row(0)->GetBarFront()));
    const pf::DrawItem* name = frame.findByName("ServerNameLabel");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, ReferenceManager::Language.GetString(50004) + std::string(" #1"));
}

} // namespace
