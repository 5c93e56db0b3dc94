// The channel list on the sample layouts: rows by region with their numbers, closed records left out
// while the selection still names the right server, placeholder rows, the load percentage.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/ServerListMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketReceive.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Lobby/UIPopupChannelList.h"

#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Prefs.h"
#include "pf/Sound.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Each test fills the static server list with Add, opens the popup through title->SelectChannel(),
// then works on its rows and buttons. Records have to be added before the list opens, because its
// rows are built from them at that point. The scene, the title and the popup are raw pointers into
// the running stage, valid until TearDown resets the rig.
class ChannelListTest : public ::testing::Test
{
protected:
    // The rig comes first, since everything after it runs on its stage and devices, and the
    // language texts are loaded before the scene that shows them. A failed assertion here skips
    // the test body, but TearDown still runs.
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
        // With the tutorial flag set, opening the list would leave for the tutorial battle.
        Cloud::GameData::SetIsTutorial(false);
    }
    // The socket manager is released while the rig still stands. After that the static state is
    // cleared, as it would otherwise reach the next test: the server list, the language table, the
    // receive function and the network data.
    void TearDown() override
    {
        SystemPacketReceive::ReleaseSocketManager();
        rig.reset();
        ServerListMgr::ResetServerList();
        ReferenceManager::Language.Release();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
    }
    // Appends a record, whose index is its place in the order of calls. In these tests kind 0 is
    // closed and gets no row, 2 is a placeholder and 3 is open.
    static void Add(std::uint8_t kind, std::uint8_t region, std::uint16_t load = 0, std::uint16_t port = 0)
    {
        ServerInfo s;
        s.btKind = kind;
        s.btRegion = region;
        s.wLoad = load;
        s.wPort = port;
        ServerListMgr::AddServer(s);
    }
    // Pressed and released, past whatever covers the button.
    static void Press(pf::Button* button)
    {
        button->sendTouchEvent(pf::Widget::TouchEventType::Began);
        button->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    pf::ListView* View() const { return list->Get<pf::ListView>("ChannelListView"); }
    UIChannelListItem* Row(int i) const { return dynamic_cast<UIChannelListItem*>(View()->getItem(i)); }
    // The load text is the first label among the bar's children. A bar without a label gives an
    // empty string, which fails a comparison instead of crashing.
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

// Numbers count up within a region and start again at 1 for the next. Three records of region 4
// become #1 to #3, and the one of region 99 becomes #1.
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
    // The number is also written back to the server's record, so code that has just the server
    // index can name the channel.
    EXPECT_EQ(ServerListMgr::GetServerInfo(2).btChannel, 3);
    EXPECT_EQ(ServerListMgr::GetServerInfo(3).btChannel, 1);
}

// Regions map to consecutive texts from 50001 on, with exceptions: 17 and 19 share 50017, 20 and
// 21 follow with 50018 and 50019, and 99 has 50020. Regions 0, 22 and 255 fall back to 50001.
TEST_F(ChannelListTest, RegionNames)
{
    const std::vector<std::pair<int, int>> table = {{0, 50001},  {1, 50001},  {2, 50002},  {16, 50016},
                                                    {17, 50017}, {19, 50017}, {20, 50018}, {21, 50019},
                                                    {22, 50001}, {99, 50020}, {255, 50001}};
    for (const auto& [region, text] : table)
        EXPECT_EQ(UIPopupChannelList::RegionTextId(static_cast<std::uint8_t>(region)), text) << region;
}

// Row numbers and server indexes differ as soon as a record is left out. Here row 0 is server 1
// and row 1 is server 2, so using the row as an index would connect to port 1001 instead of 1002.
TEST_F(ChannelListTest, AClosedRecordIsLeftOutAndTheSecondRowConnectsToTheSecondListedServer)
{
    Add(0, 4, 0, 1000);  // server 0: closed, not listed
    Add(3, 4, 10, 1001); // server 1: row 0
    Add(3, 4, 20, 1002); // server 2: row 1
    // Set before the list opens, because the opening turns the selected server into the initial
    // row.
    Cloud::NetData::SetSelectServerIndex(2);
    title->SelectChannel();
    ASSERT_EQ(View()->getItemCount(), 2u);
    // The initial row is the selected server's.
    EXPECT_EQ(View()->getCurSelectedIndex(), 1);

    // Changing the row also stores the server index and moves the check icon, so both are checked
    // after each change.
    View()->setCurSelectedIndex(0);
    EXPECT_EQ(Cloud::NetData::GetSelectServerIndex(), 1);
    EXPECT_TRUE(Row(0)->GetCheckIcon()->isVisible());
    View()->setCurSelectedIndex(1);
    EXPECT_EQ(Cloud::NetData::GetSelectServerIndex(), 2);
    EXPECT_FALSE(Row(0)->GetCheckIcon()->isVisible());
    EXPECT_TRUE(Row(1)->GetCheckIcon()->isVisible());
    EXPECT_EQ(ServerListMgr::GetServerInfo(Cloud::NetData::GetSelectServerIndex()).wPort, 1002);
}

// A placeholder shows a fixed text and an empty bar in place of its load. For the open row, 45
// gives "45%" and a bar of 303 * 0.45 = 136.35 wide.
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

    // Index 0 is the placeholder. Choosing it must leave the list open and create no socket
    // manager.
    Cloud::NetData::SetSelectServerIndex(0);
    list->OnClickedSelectButton(nullptr);
    EXPECT_TRUE(list->IsDisplayed());
    EXPECT_EQ(Cloud::NetData::GetTCPSocketManager(), nullptr);
}

// Initialize: the version and the notice of the version answer, the dimmed button icons.
TEST_F(ChannelListTest, InitializeShowsTheVersionAndTheNotice)
{
    // The notice must be set before the popup is created, as Initialize reads it then. The popup
    // from SetUp is too old for this, hence a fresh one.
    Cloud::NetData::SetNoticeString("Maintenance on Friday");
    UIPopupChannelList* fresh = UIFactory::CreateUI<UIPopupChannelList>();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Get<pf::Label>("VersionLabel")->getString(), "Ver 1.52.2");
    EXPECT_EQ(fresh->Get<pf::Label>("NoticeLabel")->getString(), "Maintenance on Friday");
    for (const char* button : {"ExitButton", "TrainingButton"})
    {
        pf::SceneNode* icon = fresh->Get<pf::Button>(button)->getChildByTag(0);
        ASSERT_NE(icon, nullptr) << button;
        // 191 of 255 is about three quarters of full opacity.
        EXPECT_EQ(icon->getOpacity(), 191) << button;
    }
}

// Only a Japanese device language (9) draws the start label at 0.7 of its layout scale.
TEST_F(ChannelListTest, TheStartLabelShrinksForJapaneseOnly)
{
    // 8 and 10 are the neighbours of 9, so a comparison by range instead of equality would fail
    // here.
    const struct
    {
        int language;
        float scale;
    } rows[] = {{8, 1.0f}, {9, 0.7f}, {10, 1.0f}, {0, 1.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.language);
        // The language is read while the popup is built, so it is set first and a new popup is
        // made for each row.
        pf::DeviceInfo::Get().SetLanguage(row.language);
        UIPopupChannelList* fresh = UIFactory::CreateUI<UIPopupChannelList>();
        ASSERT_NE(fresh, nullptr);
        pf::SceneNode* label = fresh->Get<pf::SceneNode>("GameStartLabel");
        EXPECT_FLOAT_EQ(label->getScaleX(), row.scale);
        EXPECT_FLOAT_EQ(label->getScaleY(), row.scale);
    }
    // The device info is shared, so the language goes back to 0 for the tests that follow.
    pf::DeviceInfo::Get().SetLanguage(0);
}

TEST_F(ChannelListTest, TheExitButtonEndsTheApplication)
{
    // The flag is static and may be left over from elsewhere. Clearing it first ties the true
    // below to the button, and clearing it at the end keeps it from later tests.
    LobbyScene::mailMapReleaseFree = false;
    Press(list->Get<pf::Button>("ExitButton"));
    EXPECT_TRUE(LobbyScene::mailMapReleaseFree);
    EXPECT_TRUE(pf::Stage::Get().isEndRequested());
    LobbyScene::mailMapReleaseFree = false;
}

TEST_F(ChannelListTest, TheBackKeyEndsTheApplication)
{
    // Shows that no end was requested yet, so the request found afterwards comes from the back
    // key.
    ASSERT_FALSE(pf::Stage::Get().isEndRequested());
    list->onBackKeyRelease(title);
    EXPECT_TRUE(pf::Stage::Get().isEndRequested());
}

// Both flags start out false, so the button must have set them. It needs no server: the list is
// empty here.
TEST_F(ChannelListTest, TheTrainingButtonStartsTheOfflineBattle)
{
    Cloud::NetData::SetIsOffline(false);
    Cloud::GameData::SetIsSingle(false);
    Press(list->Get<pf::Button>("TrainingButton"));
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_TRUE(Cloud::GameData::GetIsSingle());
    EXPECT_NE(Cloud::MapData::GetGameScene(), nullptr);
    // The log holds the other sounds played so far as well, so the loop looks for one matching
    // entry rather than at the last one.
    bool confirmed = false;
    for (const auto& e : rig->Audio().Log())
        confirmed |= e.op == pf::AudioRecorder::Op::PlayEffect && e.file == "check01.ogg";
    EXPECT_TRUE(confirmed);
}

// The select button on an open server: the single-player and custom-town flags cleared, the loading
// overlay shown, the list hidden. While the reconnect overlay stands it does nothing.
TEST_F(ChannelListTest, TheSelectButtonLeavesForTheGameServerUnlessTheReconnectOverlayStands)
{
    Add(3, 4, 10);
    Cloud::NetData::SetSelectServerIndex(0);
    // Offline the connection itself is skipped; everything around it is the same.
    Cloud::NetData::SetIsOffline(true);
    for (const bool reconnecting : {true, false})
    {
        SCOPED_TRACE(reconnecting ? "reconnect overlay" : "no overlay");
        title->SelectChannel();
        ASSERT_TRUE(list->IsDisplayed());
        if (reconnecting)
            title->ShowLoadingPopup();
        else
            title->CloseLoadingPopup();
        // Set anew in each round. The values survive under the reconnect overlay and are cleared
        // without it, which is why the checks compare with reconnecting.
        Cloud::GameData::SetIsSingle(true);
        Common::GetMyClientData()->btCustomTown[0] = 1;
        Press(list->Get<pf::Button>("SelectButton"));
        EXPECT_EQ(Cloud::GameData::GetIsSingle(), reconnecting);
        EXPECT_EQ(Common::GetMyClientData()->btCustomTown[0], reconnecting ? 1 : 0);
        EXPECT_EQ(list->IsDisplayed(), reconnecting);
        pf::SceneNode* overlay = title->getChildByTag(CommonScene::kTagLoadingPopup);
        ASSERT_NE(overlay, nullptr);
        // True in both rounds for different reasons: in the first the test opened the overlay, in
        // the second the button did.
        EXPECT_TRUE(overlay->isVisible());
    }
}

// Online, the select button on an open server ends a first-run tutorial for good: "NewTTR" is false
// on disk at once, as a process ended right after it finds it.
TEST_F(ChannelListTest, TheSelectButtonStoresTheTutorialsEndAtOnce)
{
    Add(3, 4, 10);
    Cloud::NetData::SetSelectServerIndex(0);
    Cloud::NetData::SetIsOffline(false);
    SystemPacketReceive::CreateSocketManager();
    title->SelectChannel();
    ASSERT_TRUE(list->IsDisplayed());
    // Set after the list opened: the list's opening would start the tutorial battle.
    rig->Prefs().SetBool("NewTTR", true);
    // Puts true on disk first, so a false read back after the press can come only from a write
    // made by the button.
    rig->Prefs().Flush();
    Cloud::GameData::SetIsTutorial(true);
    Press(list->Get<pf::Button>("SelectButton"));
    EXPECT_FALSE(list->IsDisplayed());
    EXPECT_FALSE(Cloud::GameData::GetIsTutorial());
    // Drops the values in memory, so the checks below see what was really stored. The default of
    // true makes a missing key fail as well.
    rig->Prefs().ReloadFromDisk();
    EXPECT_FALSE(rig->Prefs().GetBool("NewTTR", true)) << "stored at once, as a process ended now finds it";
    // The region of the chosen server is stored along with it.
    EXPECT_EQ(rig->Prefs().GetInt("Reg", 0), 4);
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
    // Runs a frame, so the log's last frame contains the list that was just opened.
    rig->Advance();
    const pf::DrawLog::Frame& frame = pf::DrawPass::Get().log().LastFrame();
    EXPECT_TRUE(frame.drew(Row(0)));
    EXPECT_TRUE(frame.drew(Row(0)->GetNameLabel()));
    EXPECT_TRUE(frame.drew(Row(0)->GetBarFront()));
    // Looks the label up by its name in the layout, which also lets the drawn text be compared and
    // not just the presence of the node.
    const pf::DrawItem* name = frame.findByName("ServerNameLabel");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, ReferenceManager::Language.GetString(50004) + std::string(" #1"));
}

} // namespace
