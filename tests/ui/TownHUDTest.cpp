// The town HUD and the town popups as the town builds them from their sample layouts.
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Lobby/UIPopupBRMenu.h"
#include "UI/Lobby/UIPopupHistory.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Lobby/UIPopupResetKDA.h"
#include "UI/Lobby/UIPopupTownUserInfo.h"

#include "App/FrameworkScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Events/PassMgr.h"
#include "Guide/GuideSystem.h"
#include "Network/ServerListMgr.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Reference/UrlBank.h"
#include "System/InteractionSystem.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "Town/TownToyObject.h"
#include "UI/Events/DailyGiftEventPopupUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UI/Town/UIPopupOptionSetting.h"
#include "UI/Town/UIPopupPhoneSearch.h"
#include "UI/Town/UITownBanner.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include "support/GuideState.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"
#include "support/ServerCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Tag = UITag::Town;

// Gives a test a whole town: SetUp resets the account, creates the town scene and runs it for a
// frame, and TearDown clears shared state that would outlive the test. Test bodies reach the
// windows through mediator and hud, send touches to named buttons and compare what the windows,
// the account or the recorders show.
class TownHUDTest : public ::testing::Test
{
protected:
    // The account, the selected hero and the language table are set before the scene is created,
    // so that windows built with the town find them in place. The mediator is read only after the
    // first frame. A fatal failure here makes gtest skip the test body, but TearDown still runs.
    void SetUp() override
    {
        *Common::GetMyClientData() = MyClientData();
        Cloud::GUIData::SetSelectedCharacterIndex(selectedHero);
        // The sample English table, so that compared texts differ by id.
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        host = TownScene::createScene();
        ASSERT_NE(host, nullptr);
        pf::Stage::Get().runWithScene(host);
        rig.Advance();
        mediator = TownScene::mediator;
        ASSERT_NE(mediator, nullptr);
        hud = mediator->GetValidUI<UILobbyHUD>(Tag::UILobbyHUD);
    }
    // These are statics and singletons that outlive the fixture, so a value left by one test would
    // be seen by the next. The guide's end date and the event list are not among them; the tests
    // that change those put them back themselves.
    void TearDown() override
    {
        ServerListMgr::ResetServerList();
        Cloud::GameData::SetIsTest(false);
        // A title made by a test reads "NewTTR" and would leave the tutorial on.
        Cloud::GameData::SetIsTutorial(false);
        testsupport::SetGuidePackageAvailable(false);
        Cloud::NetData::SetDailyBonusState(0);
        Cloud::MapData::SetTownScene(nullptr);
        // Several tests point MyClient at a UserInfor on their own stack. That object is already
        // gone when TearDown runs, so the pointer is cleared here and must not be followed before
        // that.
        UserInfoManager::MyClient = nullptr;
        PassMgr::Release();
        ReferenceManager::Pass.Release();
        ReferenceManager::Language.Release();
        isSeasonSetting = false;
    }
    // Collects the error lines logged under the assert tag. An empty result means that no such
    // line has been logged in this test's log so far.
    std::vector<std::string> Asserts() { return rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag); }
    template <class T> T* UI(Tag tag) { return mediator->GetValidUI<T>(tag); }

    // Read by SetUp, so another hero has to be chosen in the constructor of a derived fixture;
    // setting it in a test body would come after the town is built. Tests also use it as the hero
    // number expected in sent messages.
    unsigned char selectedHero = 3;
    pf::test::Rig rig;
    FrameworkScene* host = nullptr;
    UIMediatorTown* mediator = nullptr;
    UILobbyHUD* hud = nullptr;
};

// A selected hero 0, as a login answer may carry it.
class TownWithoutHeroTest : public TownHUDTest
{
protected:
    TownWithoutHeroTest() { selectedHero = 0; }
};

// The town with its game-server connection on a loopback server, to read what the windows send.
class TownSendTest : public TownHUDTest
{
protected:
    using Bytes = servercodec::Bytes;
    // The connection is opened once the town stands. The tests compare the whole list of bodies,
    // so their expectations hold just what their own touches and calls send.
    void SetUp() override
    {
        TownHUDTest::SetUp();
        ASSERT_TRUE(sent.Open());
    }
    // Every message body the server received since the last call.
    std::vector<Bytes> Sent() { return sent.Take(); }

    testsupport::SentMessages sent;
};
} // namespace

// Checks that showing the HUD logs no assert line, that the profile comes up with it, and that the
// chat input and the event-mode button exist under their tags. The popups at the end must be
// initialized although nothing has opened them.
TEST_F(TownHUDTest, TheTownBuildsItsWindowsWithoutALookupLine)
{
    mediator->ShowHUD();
    rig.AdvanceFrames(3);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(Asserts().empty()) << Asserts().front();
    EXPECT_TRUE(hud->HasInitialized());
    ASSERT_NE(hud->GetUserProfile(), nullptr);
    EXPECT_TRUE(hud->GetUserProfile()->IsDisplayed());
    EXPECT_NE(hud->getChildByTag(UILobbyHUD::kTagChatInput), nullptr);
    EXPECT_NE(hud->getChildByTag(UILobbyHUD::kTagEventModeButton), nullptr);
    EXPECT_FALSE(hud->getChildByTag(UILobbyHUD::kTagEventModeButton)->isVisible());
    // The event-mode button stands with its bottom-middle 10 above the play button's top-middle.
    const pf::SceneNode* event = hud->getChildByTag(UILobbyHUD::kTagEventModeButton);
    const pf::SceneNode* play = hud->Get<pf::SceneNode>("PlayButton");
    const pf::Extent2 playSize = play->getContentSize();
    // Works out both centres from position and anchor, so the check holds for any anchor in the
    // layout. With the event button 60 wide, an anchor x of 0 at position 100 gives 100 - (0 -
    // 0.5) * 60 = 130, its middle.
    EXPECT_FLOAT_EQ(event->getPosition().x - (event->getAnchorPoint().x - 0.5f) * 60.0f,
                    play->getPosition().x + (0.5f - play->getAnchorPoint().x) * playSize.width);
    EXPECT_FLOAT_EQ(event->getPosition().y - event->getAnchorPoint().y * 60.0f,
                    play->getPosition().y + (1.0f - play->getAnchorPoint().y) * playSize.height + 10.0f);
    // The button can be found by tag and by name, and both ways must lead to the same node, since
    // other tests touch it by name.
    EXPECT_EQ(hud->Get<pf::SceneNode>("EventModeButton"), event);
    for (Tag tag : {Tag::UIPopupMenu, Tag::UIPopupInputName, Tag::UIPopupResetKDA, Tag::UIPopupBRMenu,
                    Tag::UIPopupHistory, Tag::UIPopupTownUserInfo})
        EXPECT_TRUE(mediator->GetValidUI<IUserInterface>(tag)->HasInitialized()) << static_cast<int>(tag);
}

// The guard is a static call, so it has to find a waiting window without being handed one. Either
// window is enough. The last touch, with both hidden, proves that the menu button does work and
// that the refusals above came from the guard.
TEST_F(TownHUDTest, MatchmakingGuardWhileAWaitingWindowShows)
{
    EXPECT_FALSE(UILobbyHUD::MatchmakingGuard());
    for (Tag waiting : {Tag::UILeagueMatchWaiting, Tag::UIBombModeWaiting})
    {
        mediator->EnsureUI(waiting);
        mediator->Show(waiting, true);
        EXPECT_TRUE(UILobbyHUD::MatchmakingGuard()) << static_cast<int>(waiting);
        // The menu button only shakes the waiting window: the menu stays closed.
        hud->Get<pf::Button>("MenuButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_FALSE(mediator->IsDisplayed(Tag::UIPopupMenu));
        mediator->Hide(waiting);
    }
    hud->Get<pf::Button>("MenuButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UIPopupMenu));
}

// The rows pin down an order of choice. A loopback address gives "#Local" whatever the kind or
// mode. Test mode or a developer address then gives "#Invalid" for kind 3 and an empty text for
// kind 2. Anything else shows the region's name and the server id.
TEST_F(TownHUDTest, ServerLabel)
{
    const auto region = [](int r) { return std::string(ReferenceManager::Language.GetString(r)); };
    constexpr std::uint32_t kPlain = 0x0A000001;     // 10.0.0.1
    constexpr std::uint32_t kDeveloper = 0x0A000063; // 10.0.0.99
    constexpr std::uint32_t kLocal = 0x7F000001;
    const struct
    {
        std::uint8_t kind;
        std::uint32_t address;
        std::uint8_t region;
        bool test;
        std::string expected;
    } cases[] = {
        {2, kPlain, 2, false, region(50002) + " #7"},
        {2, kPlain, 9, false, region(50009) + " #7"},
        {2, kPlain, 16, false, region(50016) + " #7"},
        {2, kPlain, 17, false, region(50017) + " #7"},
        {2, kPlain, 18, false, region(50017) + " #7"},
        {2, kPlain, 19, false, region(50017) + " #7"},
        {2, kPlain, 20, false, region(50018) + " #7"},
        {2, kPlain, 21, false, region(50019) + " #7"},
        {2, kPlain, 99, false, region(50020) + " #7"},
        {2, kPlain, 0, false, region(50001) + " #7"},
        {2, kPlain, 1, false, region(50001) + " #7"},
        {2, kPlain, 22, false, region(50001) + " #7"},
        // Outside test mode the region text replaces "#Invalid".
        {3, kPlain, 2, false, region(50002) + " #7"},
        {3, kPlain, 5, true, "#Invalid"},
        {2, kPlain, 5, true, ""},
        {2, kLocal, 5, false, "#Local"},
        {3, kLocal, 5, true, "#Local"},
        {2, kDeveloper, 5, false, ""},
        {3, kDeveloper, 5, false, "#Invalid"},
    };
    for (const auto& c : cases)
    {
        // The list is emptied for each row so that the one server added below has index 0, the
        // index selected afterwards. Without the reset, the first row's server would stay
        // selected.
        ServerListMgr::ResetServerList();
        ServerInfo info;
        info.btKind = c.kind;
        info.btId = 7;
        info.dwAddress = c.address;
        info.btRegion = c.region;
        ServerListMgr::AddServer(info);
        Cloud::NetData::SetSelectServerIndex(0);
        Cloud::GameData::SetIsTest(c.test);
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.address) + " region " +
                     std::to_string(c.region) + (c.test ? " test" : ""));
        // The developer address is passed once as the second argument and once as the first. Both
        // calls must give the same text, so neither position has a meaning of its own.
        EXPECT_EQ(UILobbyHUD::ServerLabelText("", "10.0.0.99"), c.expected);
        EXPECT_EQ(UILobbyHUD::ServerLabelText("10.0.0.99", ""), c.expected);
    }
    // With no developer servers set the same address is an ordinary one.
    EXPECT_EQ(UILobbyHUD::ServerLabelText("", ""), region(50005) + " #7");
}

// Every region value of the label's name table and its neighbours, with the sample table's names.
TEST_F(TownHUDTest, ServerLabelNamesEveryRegion)
{
    // Values without a name of their own fall back to "Global", as do 0 and 1. 98 and 100 stand on
    // both sides of the lone value 99, and 255 is the largest value the byte can hold.
    const struct
    {
        std::uint8_t region;
        const char* name;
    } rows[] = {
        {0, "Global"},
        {1, "Global"},
        {2, "Korea"},
        {3, "Japan"},
        {4, "Asia"},
        {5, "North America"},
        {6, "South America"},
        {7, "Europe"},
        {8, "Oceania"},
        {9, "Middle East"},
        {10, "Africa"},
        {11, "China"},
        {12, "Taiwan"},
        {13, "Southeast Asia"},
        {14, "India"},
        {15, "Russia"},
        {16, "Turkey"},
        {17, "Americas"},
        {18, "Americas"},
        {19, "Americas"},
        {20, "Arabia"},
        {21, "Test region"},
        {22, "Global"},
        {98, "Global"},
        {99, "Developer server"},
        {100, "Global"},
        {255, "Global"},
    };
    Cloud::GameData::SetIsTest(false);
    for (const auto& row : rows)
    {
        SCOPED_TRACE("region " + std::to_string(row.region));
        ServerListMgr::ResetServerList();
        ServerInfo info;
        info.btKind = 2;
        info.btId = 4;
        info.dwAddress = 0x0A000001;
        info.btRegion = row.region;
        ServerListMgr::AddServer(info);
        Cloud::NetData::SetSelectServerIndex(0);
        EXPECT_EQ(UILobbyHUD::ServerLabelText("", ""), std::string(row.name) + " #4");
    }
}

// A non-zero btCustomTown[0] selects uCustomTownNo, and zero selects btHeroState[0]. Both numbers
// are set in each row, so taking the wrong one shows. 3000000000 is above the signed 32-bit range
// and would print as -1294967296 if it were treated as signed.
TEST_F(TownHUDTest, TownNumberLabelShowsTheEnteredTown)
{
    const struct
    {
        const char* name;
        std::uint8_t custom;
        std::uint32_t customNumber;
        std::uint8_t town;
        std::string expected;
    } cases[] = {
        {"a channel town", 0, 777, 4, "4"},
        {"a custom town", 1, 777, 4, "777"},
        {"a custom town of a large number", 1, 3000000000u, 4, "3000000000"},
    };
    ServerListMgr::ResetServerList();
    ServerInfo server;
    // The server's channel differs from the expected numbers, so a label that showed the channel
    // would fail.
    server.btChannel = 9;
    ServerListMgr::AddServer(server);
    Cloud::NetData::SetSelectServerIndex(0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& me = *Common::GetMyClientData();
        me.btCustomTown[0] = c.custom;
        me.uCustomTownNo = c.customNumber;
        me.btHeroState[0] = c.town;
        // A new HUD is built for each row because the label is read straight after creation, with
        // no refresh in between.
        pf::Ref<UILobbyHUD> fresh(UIFactory::CreateUI<UILobbyHUD>());
        ASSERT_NE(fresh.get(), nullptr);
        EXPECT_EQ(fresh->Get<pf::Label>("CustomTownNumber")->getString(), c.expected);
    }
}

// A refused touch must be silent as well as without effect, so each row checks the sound and the
// outcome against the same goesOn flag. The hero rows differ only in bAllCharOpen and the chat
// rows only in the room's visibility.
TEST_F(TownHUDTest, HandlersThatStopBeforeTheirSound)
{
    // The equipment shop opens once its cells are built, one tab a frame.
    rig.AdvanceFrames(UIEquipShop::kTabCount + 1);
    auto* town = Cloud::MapData::GetTownScene();
    auto* input = dynamic_cast<pf::TextInput*>(hud->getChildByTag(UILobbyHUD::kTagChatInput));
    ASSERT_NE(input, nullptr);
    auto* room = pf::SceneNode::create();
    // The chat handler looks at the town's child 62. A plain node is enough here, since the rows
    // change nothing but its visibility.
    town->addChild(room, 0, 62);
    const struct
    {
        const char* name;
        std::function<void()> setup;
        const char* button;
        bool goesOn;
        std::function<bool()> opened;
    } cases[] = {
        {"equipment, unusable hero", [] { Common::GetMyClientData()->bAllCharOpen = false; },
         "HUDEquipButton", false, [this] { return mediator->IsDisplayed(Tag::UIEquipShop); }},
        {"equipment, usable hero", [] { Common::GetMyClientData()->bAllCharOpen = true; }, "HUDEquipButton",
         true, [this] { return mediator->IsDisplayed(Tag::UIEquipShop); }},
        {"chat, league setting room shown", [room] { room->setVisible(true); }, "ChattingButton", false,
         [input] { return input->isEnabled(); }},
        {"chat, league setting room hidden", [room] { room->setVisible(false); }, "ChattingButton", true,
         [input] { return input->isEnabled(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both outcomes are put back before the row's setup, so that a shop or an input opened by
        // an earlier row cannot pass for the result of this one.
        mediator->Hide(Tag::UIEquipShop);
        input->setEnabled(false);
        c.setup();
        // Counted before the touch begins, so that a sound on either phase, Began or Ended, is
        // noticed.
        const std::size_t sounds = pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size();
        hud->Get<pf::Button>(c.button)->sendTouchEvent(pf::Widget::TouchEventType::Began);
        hud->Get<pf::Button>(c.button)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_EQ(pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size() > sounds,
                  c.goesOn);
        EXPECT_EQ(c.opened(), c.goesOn);
    }
}

// Walks the toy list through open, folded, folded by OffToyList() and opened without the camera
// toy. The arrow button stands 10 above the list's height when open and at 10 when folded, and its
// icon turns between 90 and 270 degrees.
TEST_F(TownHUDTest, TheToyListShowsTheCameraSlidersWhileOpen)
{
    UserInfor me;
    UserInfoManager::MyClient = &me;
    pf::Ref<pf::ModelNode> model(pf::ModelNode::create());
    me.pCharModel = model.get();
    // The camera toy is put under the character model, and its bit is set in the user's toy state.
    // The later part of the test clears the bits alone, and that is enough to keep the sliders
    // away.
    auto* camera = pf::Create<TownToyObject>(TAG_TOY_CAMERA);
    model->addChild(camera, 0, 2004);
    UtilChar::SetToyState(me, TAG_TOY_CAMERA);
    mediator->CreateToyIcon(camera);
    auto* list = hud->Get<pf::ListView>("ToyListView");
    auto* updown = hud->Get<pf::Button>("UpDownButton");
    auto* icon = hud->Get<pf::SceneNode>("UpDownIcon");
    EXPECT_EQ(list->getContentSize().width, 190.0f);
    EXPECT_EQ(icon->getRotation(), 270.0f);
    const float openY = list->getContentSize().height + 10.0f;
    const auto slidersShown = [this]
    {
        return hud->getChildByTag(UILobbyHUD::kTagPositionSlider)->isVisible() &&
               hud->getChildByTag(UILobbyHUD::kTagZoomSlider)->isVisible();
    };
    // Not the negation of slidersShown: both sliders must be hidden. If just one of them were
    // visible, both helpers would return false and the expectation would fail either way.
    const auto slidersHidden = [this]
    {
        return !hud->getChildByTag(UILobbyHUD::kTagPositionSlider)->isVisible() &&
               !hud->getChildByTag(UILobbyHUD::kTagZoomSlider)->isVisible();
    };
    ASSERT_TRUE(slidersHidden());
    updown->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(UILobbyHUD::IsToyListOpen());
    EXPECT_EQ(updown->getPosition().y, openY);
    EXPECT_EQ(icon->getRotation(), 90.0f);
    EXPECT_TRUE(slidersShown());
    updown->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(UILobbyHUD::IsToyListOpen());
    EXPECT_EQ(updown->getPosition().y, 10.0f);
    EXPECT_EQ(icon->getRotation(), 270.0f);
    EXPECT_TRUE(slidersHidden());
    // Folding from the menu's help leaves the sliders as they are; the list folds.
    updown->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    hud->OffToyList();
    EXPECT_FALSE(UILobbyHUD::IsToyListOpen());
    EXPECT_EQ(updown->getPosition().y, 10.0f);
    EXPECT_EQ(icon->getRotation(), 270.0f);
    // Without the camera toy held the list opens and no slider shows.
    me.btToyBits = 0;
    // OffToyList() left the sliders showing. They are hidden by hand, so that the check after the
    // next opening tells whether that opening showed them.
    hud->getChildByTag(UILobbyHUD::kTagPositionSlider)->setVisible(false);
    hud->getChildByTag(UILobbyHUD::kTagZoomSlider)->setVisible(false);
    updown->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(UILobbyHUD::IsToyListOpen());
    EXPECT_TRUE(slidersHidden());
}

// The mark starts an animation that moves the menu button, and clearing it must put the button
// back exactly where it was. Setting the mark twice checks that a second request neither takes a
// new home position nor leaves an animation running.
TEST_F(TownHUDTest, MailMarkPutsTheMenuButtonBackHomeMidMove)
{
    auto* menu = hud->Get<pf::SceneNode>("MenuButton");
    const pf::Float2 home = hud->GetMenuHomePosition();
    hud->MailRedDotVisible(true);
    hud->MailRedDotVisible(true);
    EXPECT_TRUE(hud->Get<pf::SceneNode>("NewIcon")->isVisible());
    rig.AdvanceFrames(10);
    EXPECT_NE(menu->getPosition().x, home.x) << "the attention animation moves the button";
    hud->MailRedDotVisible(false);
    EXPECT_EQ(menu->getPosition().x, home.x);
    EXPECT_EQ(menu->getPosition().y, home.y);
    EXPECT_FALSE(hud->Get<pf::SceneNode>("NewIcon")->isVisible());
}

// The mark depends on the current season and on the user's pass progress, so both are set before
// Refresh() is called. As with the mail mark, the button moves while the mark shows and returns to
// its exact home afterwards.
TEST_F(TownHUDTest, PassMarkShowsWhileAnUnlockedRewardIsUnclaimed)
{
    // 2026-12-26 12:00 in UTC+9, inside the sample table's season.
    ASSERT_TRUE(ReferenceManager::Pass.Initialize());
    ASSERT_TRUE(ReferenceManager::Pass.SettingCurrentSeason(1798210800 + 12 * 3600));
    auto* button = hud->Get<pf::SceneNode>("PassButton");
    auto* mark = hud->Get<pf::SceneNode>("PassNewIcon");
    const pf::Float2 home = hud->GetPassHomePosition();
    PassMgr* pass = PassMgr::GetInstance();
    UserPassInfo info;
    info.btClearCount = 4;
    pass->SetUserPassInfo(info);
    hud->Refresh();
    EXPECT_TRUE(mark->isVisible());
    rig.AdvanceFrames(10);
    EXPECT_NE(button->getPosition().x, home.x) << "the attention animation moves the button";
    // The reward state is set for the basic, VIP and hero types alike. Only then is nothing left
    // to claim for this progress, and the next Refresh() takes the mark away.
    for (std::uint8_t type : {PASS_TYPE_BASIC, PASS_TYPE_VIP, PASS_TYPE_HERO})
        pass->SetRewardState(type, 1);
    hud->Refresh();
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(button->getPosition().x, home.x);
    EXPECT_EQ(button->getPosition().y, home.y);
}

// The three points fit value / 100 - 0.5, which puts the middle of the slider at zero. By the same
// rule 80 gives 0.3, the value the camera slider test relies on.
TEST_F(TownHUDTest, SliderValues)
{
    EXPECT_FLOAT_EQ(UILobbyHUD::SliderValue(0), -0.5f);
    EXPECT_FLOAT_EQ(UILobbyHUD::SliderValue(50), 0.0f);
    EXPECT_FLOAT_EQ(UILobbyHUD::SliderValue(100), 0.5f);
}

// The booster text takes days, hours and minutes: minutes are padded to two digits, hours are not,
// and the day part is left out when zero. All zeros give an empty text. The package text takes
// seconds and drops the rest below a minute, so 59 reads "00D 00:00".
TEST_F(TownHUDTest, BoosterAndPackageTimes)
{
    EXPECT_EQ(UILobbyUserProfile::BoosterText(0, 5, 7), "5:07");
    EXPECT_EQ(UILobbyUserProfile::BoosterText(2, 0, 0), "2D 0:00");
    EXPECT_EQ(UILobbyUserProfile::BoosterText(0, 0, 0), "");
    EXPECT_EQ(UILobbyUserProfile::PackageTimeText(86400 + 3600 + 60 + 1), "01D 01:01");
    EXPECT_EQ(UILobbyUserProfile::PackageTimeText(59), "00D 00:00");

    auto* profile = hud->GetUserProfile();
    // Entries 1 and 2 are the hours and minutes, giving "5:07". A running booster replaces its
    // purchase button with the label, while the gold booster, which has no time left, keeps its
    // button and hides its label.
    Common::GetMyClientData()->usExpBooster[1] = 5;
    Common::GetMyClientData()->usExpBooster[2] = 7;
    profile->RefreshBoostTime();
    EXPECT_EQ(profile->Get<pf::Label>("ExpBoosterLabel")->getString(), "5:07");
    EXPECT_FALSE(profile->Get<pf::SceneNode>("ExpBoosterPurchaseButton")->isVisible());
    EXPECT_TRUE(profile->Get<pf::SceneNode>("GoldBoosterPurchaseButton")->isVisible());
    EXPECT_FALSE(profile->Get<pf::SceneNode>("GoldBoosterLabel")->isVisible());
}

// Length counts UTF-16 units, neither bytes nor characters: four emoji of two units each and one
// letter make 9, which still fits, while five emoji make 10. An empty name is refused too. The
// literals are split before "a" because the letter would otherwise be read as part of the hex
// escape.
TEST_F(TownHUDTest, NameLengthInUtf16Units)
{
    auto* popup = UI<UIPopupInputName>(Tag::UIPopupInputName);
    const struct
    {
        std::string text;
        bool valid;
        std::string counter;
    } cases[] = {
        {"", false, "0/9"},
        {"abcdefghi", true, "9/9"},
        {"abcdefghij", false, "10/9"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
         "a",
         true, "9/9"},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false, "10/9"},
        {"\xC3\xB1"
         "and\xC3\xBA",
         true, "5/9"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(popup->CheckStringLength(c.text), c.valid) << c.text;
        // The call that checks the length also writes the counter, even when it refuses the text,
        // so the label can read "10/9".
        EXPECT_EQ(popup->Get<pf::Label>("NameLengthLabel")->getString(), c.counter) << c.text;
    }
    // The literal is a backslash and a quote, twice. Both characters are removed wherever they
    // stand, so nothing is left.
    EXPECT_EQ(UIPopupInputName::StripText("\\'\\'"), "");
}

// The current name "old" is passed in but not put into the box. For a clan name the price is
// hidden and the check icon shows instead. Stripping happens when the edit returns or ends, and
// the OK button follows the stripped length.
TEST_F(TownHUDTest, NamePopupOpensEmptyAndRefusesStripOnlyText)
{
    std::string accepted;
    mediator->ShowInputNamePopup(
        UIPopupInputName::INPUT_CLAN_NAME, "old", 9, [&](const std::string& text) { accepted = text; },
        nullptr, 20000);
    auto* popup = UI<UIPopupInputName>(Tag::UIPopupInputName);
    auto* box = popup->Get<pf::TextInput>("EditBox");
    EXPECT_EQ(box->getText(), "");
    EXPECT_EQ(popup->Get<pf::Label>("NameLengthLabel")->getString(), "0/9");
    EXPECT_FALSE(popup->Get<pf::SceneNode>("PriceLabel")->isVisible());
    EXPECT_TRUE(popup->Get<pf::SceneNode>("CheckIcon")->isVisible());
    // A backslash and two quotes: all of it is stripped, so the text counts as empty and the OK
    // button cannot be touched.
    box->setText("\\''");
    popup->editBoxReturn(box);
    EXPECT_FALSE(popup->Get<pf::Button>("BuyButton")->isTouchEnabled());
    box->setText("a\\b'c");
    popup->editBoxReturn(box);
    EXPECT_EQ(box->getText(), "abc");
    EXPECT_TRUE(popup->Get<pf::Button>("BuyButton")->isTouchEnabled());
    EXPECT_EQ(popup->Get<pf::Label>("NameLengthLabel")->getString(), "3/9");
    // Ending the edit strips the text just as the return key does, so leaving the box in another
    // way gives the same result.
    box->setText("x'y\\");
    popup->editBoxEditingDidEnd(box);
    EXPECT_EQ(box->getText(), "xy");
    // OK does not strip: typed text reaches the callback as typed.
    box->setText("ab'c");
    popup->Get<pf::Button>("BuyButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(accepted, "ab'c");
    EXPECT_FALSE(popup->IsDisplayed());
}

// The ratio is kills plus assists over deaths: (10 + 2) / 4 = 3. With no deaths the divisor is
// taken as 1, so 3 kills and 1 assist give 4 instead of a division by zero.
TEST_F(TownHUDTest, KillDeathRatios)
{
    EXPECT_FLOAT_EQ(UIPopupResetKDA::Ratio(10, 4, 2), 3.0f);
    EXPECT_FLOAT_EQ(UIPopupResetKDA::Ratio(3, 0, 1), 4.0f);
    auto* popup = UI<UIPopupResetKDA>(Tag::UIPopupResetKDA);
    // Records are indexed from zero by hero number less one, so the selected hero 3 has entry 2.
    GameRecord& record = Common::GetMyClientData()->stRecord[2];
    record.uStatistic[0] = 10;
    record.uStatistic[1] = 4;
    record.uStatistic[2] = 2;
    popup->Refresh();
    EXPECT_EQ(popup->GetCharacterNumber(), 3);
    EXPECT_EQ(popup->Get<pf::Label>("CurrentKDALabel")->getString(), "3.00");
    popup->Hide();
    // Hiding the popup forgets its hero, so Refresh() has to run again before the next use.
    EXPECT_EQ(popup->GetCharacterNumber(), 0);
}

// With hero 0 the index of hero less one would fall before the first record. Refresh() therefore
// has to leave the label as it was built, and the OK handler has to return early without hiding
// the popup.
TEST_F(TownWithoutHeroTest, TheResetPopupStandsForHeroZero)
{
    auto* popup = UI<UIPopupResetKDA>(Tag::UIPopupResetKDA);
    EXPECT_TRUE(popup->HasInitialized());
    const std::string before = popup->Get<pf::Label>("CurrentKDALabel")->getString();
    popup->Refresh();
    EXPECT_EQ(popup->Get<pf::Label>("CurrentKDALabel")->getString(), before);
    EXPECT_EQ(popup->GetCharacterNumber(), 0);
    // A hero outside 1-28 stops before any record is read; the popup is not hidden.
    popup->Show(false);
    popup->ClickOK();
    EXPECT_TRUE(popup->IsDisplayed());
}

// The picture comes from one of two sheets: hero 25 uses a cell of the first and hero 26 the first
// cell of the second. The sheet is changed only when the hero's group changes, while the story
// text follows the hero on Refresh().
TEST_F(TownHUDTest, HistorySheets)
{
    auto* popup = UI<UIPopupHistory>(Tag::UIPopupHistory);
    auto* icon = popup->Get<pf::ImageNode>("HeroIcon");
    // An icon without a texture gives an empty path, so a missing sheet fails the comparison
    // instead of stopping the test.
    const auto sheet = [icon] { return icon->getTexture() ? icon->getTexture()->getPath() : std::string(); };
    const auto story = [popup] { return popup->Get<pf::Label>("HistoryLabel")->getString(); };
    popup->SetCharNo(25);
    popup->Refresh();
    EXPECT_EQ(sheet(), "basic37_a4.pvr.ccz");
    EXPECT_EQ(icon->getTextureRect().origin.x, 800.0f);
    EXPECT_EQ(icon->getTextureRect().origin.y, 800.0f);
    popup->SetCharNo(26);
    popup->Refresh();
    EXPECT_EQ(sheet(), "basic47_a4.pvr.ccz");
    EXPECT_EQ(icon->getTextureRect().origin.x, 0.0f);
    EXPECT_EQ(icon->getTextureRect().origin.y, 0.0f);
    EXPECT_EQ(story(), ReferenceManager::Language.GetString(1100026));
    // 26 and 27 share a group: the sheet is not taken again.
    icon->setTexture("basic37_a4.pvr.ccz");
    popup->SetCharNo(27);
    EXPECT_EQ(sheet(), "basic37_a4.pvr.ccz");
    popup->SetCharNo(1);
    popup->Refresh();
    EXPECT_EQ(sheet(), "basic37_a4.pvr.ccz");
    // Hero 1's text is also what the loop below expects for 28 and 0, because numbers out of range
    // must leave the last valid hero on show.
    EXPECT_EQ(story(), ReferenceManager::Language.GetString(1100001));
    // Heroes outside 1-27 change nothing.
    for (std::uint8_t hero : {28, 0})
    {
        popup->SetCharNo(hero);
        popup->Refresh();
        EXPECT_EQ(story(), ReferenceManager::Language.GetString(1100001)) << int(hero);
        EXPECT_EQ(icon->getTextureRect().origin.x, 0.0f) << int(hero);
    }
}

// Sending the join sets the popup's request flag, hides it and stores stage type 4. Opening the
// popup again clears the flag, which is what allows another join.
TEST_F(TownHUDTest, OneDuoJoinPerOpening)
{
    auto* popup = UI<UIPopupBRMenu>(Tag::UIPopupBRMenu);
    popup->Show(true);
    auto* entrance = popup->Get<pf::Button>("EntranceButton");
    entrance->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(popup->IsRequestSent());
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_EQ(Cloud::MapData::GetStageType(), 4);
    popup->Show(true);
    EXPECT_FALSE(popup->IsRequestSent());
}

// After the OK button the question gives way to the completion panel. At sixty frames a second the
// popup is still up after two seconds and gone after four, so the limit lies between the two
// checks. The next opening must start with the question again.
TEST_F(TownHUDTest, IgnoreShowsTheCompletionForThreeSeconds)
{
    auto* popup = UI<UIPopupTownUserInfo>(Tag::UIPopupTownUserInfo);
    popup->SetUserSeq(42);
    popup->Show(true);
    popup->Get<pf::Button>("OkayButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    rig.Advance();
    EXPECT_TRUE(popup->Get<pf::SceneNode>("CompleteBackGround")->isVisible());
    EXPECT_FALSE(popup->Get<pf::SceneNode>("BackGround")->isVisible());
    rig.AdvanceFrames(60 * 2);
    EXPECT_TRUE(popup->IsDisplayed());
    rig.AdvanceFrames(60 * 2);
    EXPECT_FALSE(popup->IsDisplayed());
    popup->Show(true);
    EXPECT_TRUE(popup->Get<pf::SceneNode>("BackGround")->isVisible());
}

// The decorator adds the button to the panel it is given. Exactly one child is asserted first, so
// the front child is known to be that button.
TEST_F(TownHUDTest, SignOutButtonOnAPlainPanel)
{
    auto* panel = pf::Panel::create();
    panel->setContentSize({400.0f, 300.0f});
    OptionDecorator::AddLogoutButton(panel);
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    auto* button = dynamic_cast<pf::Button*>(panel->getChildren().front());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize().width, 75.0f);
    EXPECT_EQ(button->getContentSize().height, 70.0f);
    EXPECT_EQ(button->getPosition().x, 10.0f);
    EXPECT_EQ(button->getPosition().y, 210.0f);
}

// Each timer is seen through something it refreshes. The packages layout is hidden by hand and
// comes back with the one-second tick, and the menu's red dot, which bonus state 2 turns off,
// changes only with the ten-second tick.
TEST_F(TownHUDTest, TheTownTicksTheHUDEverySecondAndTheBoostersEveryTenSeconds)
{
    testsupport::SetGuidePackageAvailable(true);
    auto* packages = hud->GetUserProfile()->Get<pf::SceneNode>("LimitedPackagesLayout");
    packages->setVisible(false);
    auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
    Cloud::NetData::SetDailyBonusState(2);
    // The two HUD timers are shared with the title screen and run from where they stand.
    Cloud::NetData::SetLobbyOneSecondsUpdateTime(0.0f);
    Cloud::NetData::SetLobbyResetTime(0.0f);
    // The elapsed time is half a second here, about 1.17 seconds after the next 40 frames and
    // about 11.17 after the last ten. That puts one check before the first tick, one between the
    // ticks and one after both.
    rig.AdvanceFrames(30, 1.0f / 60.0f);
    EXPECT_FALSE(packages->isVisible()) << "half a second is no tick yet";
    rig.AdvanceFrames(40, 1.0f / 60.0f);
    EXPECT_TRUE(packages->isVisible());
    EXPECT_TRUE(menu->Get<pf::SceneNode>("RedDotSprite")->isVisible()) << "no booster tick yet";
    rig.AdvanceFrames(10, 1.0f);
    EXPECT_FALSE(menu->Get<pf::SceneNode>("RedDotSprite")->isVisible());
}

// The return key alone does not send. The user data of the input carries the request mark; without
// it the text stays, and with it the text is cleared and the mark is removed, so a later return
// does not send again.
TEST_F(TownHUDTest, ChatReturnClearsTextAndMarkOnlyWhenSendingWasAsked)
{
    auto* input = dynamic_cast<pf::TextInput*>(hud->getChildByTag(UILobbyHUD::kTagChatInput));
    ASSERT_NE(input, nullptr);
    auto* town = Cloud::MapData::GetTownScene();
    // The chat input as the HUD builds it: the town hears its return key.
    EXPECT_EQ(input->getDelegate(), static_cast<pf::TextInputDelegate*>(town));
    EXPECT_EQ(input->getMaxLength(), 20);
    EXPECT_EQ(input->getReturnType(), pf::TextInput::ReturnKind::Send);
    EXPECT_EQ(input->getInputMode(), pf::TextInput::InputMode::SingleLine);
    EXPECT_EQ(input->getContentSize().width, 700.0f);
    EXPECT_EQ(input->getFontSize(), 36.0f);
    EXPECT_EQ(input->getOpacity(), 0);
    EXPECT_FALSE(input->isEnabled()) << "until the chat button opens it";
    input->setText("hello");
    town->editBoxReturn(input);
    EXPECT_EQ(input->getText(), "hello");
    input->setUserData(TownScene::kSendRequestedMark);
    town->editBoxReturn(input);
    EXPECT_EQ(input->getText(), "");
    EXPECT_EQ(input->getUserData(), nullptr);
}

// The link opens after a delay of 0.1 seconds. The checks stand at 0.09 and 0.11 seconds, on
// either side of the limit, where the rounding of the summed frame times does not matter. Exactly
// one page may have been opened by then.
TEST_F(TownHUDTest, FAQLinkOpensATenthOfASecondLater)
{
    UrlBank::m_Inst.Init();
    auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
    menu->Show(true);
    const std::size_t before = pf::Web::Get().OpenedUrls().size();
    menu->Get<pf::Button>("FAQButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().size(), before);
    EXPECT_TRUE(menu->IsDisplayed()) << "the menu stays open";
    rig.AdvanceFrames(9, 0.01f);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().size(), before);
    rig.AdvanceFrames(2, 0.01f);
    ASSERT_EQ(pf::Web::Get().OpenedUrls().size(), before + 1);
    EXPECT_EQ(pf::Web::Get().OpenedUrls().back(), UrlBank::m_Inst.GetFAQ(pf::DeviceInfo::Get().Language()));
}

TEST_F(TownHUDTest, SigningOutStopsListeningFirst)
{
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    kit.SetSignedIn(true);
    // Cleared after the sign-in state is set, so that the count of 1 holds just what
    // SignOutPlatform() calls.
    kit.ClearCalls();
    LobbyScene::SignOutPlatform();
    EXPECT_EQ(kit.Listener(), nullptr);
    EXPECT_EQ(kit.CallCount("SignOut"), 1);
    EXPECT_FALSE(kit.IsSignedIn());
}

// Calls the return handler with the request mark set, as a real send would leave it. The body is
// 2, then the kind 0, then the text with its length.
TEST_F(TownSendTest, ChatKindZeroCarriesTheTypedText)
{
    auto* input = dynamic_cast<pf::TextInput*>(hud->getChildByTag(UILobbyHUD::kTagChatInput));
    ASSERT_NE(input, nullptr);
    input->setText("hello");
    input->setUserData(TownScene::kSendRequestedMark);
    Cloud::MapData::GetTownScene()->editBoxReturn(input);
    testsupport::PacketWriter expected;
    expected.U8(2).U8(0).LenText("hello", 1);
    EXPECT_EQ(Sent(), std::vector<Bytes>{expected.Bytes()});
}

// The entrance button is touched twice, but the request flag lets only one message out. Its body
// holds the hero, the number 4, a count of 1 and then the user's own number as the single member.
TEST_F(TownSendTest, TheDuoJoinIsAPartyOfOne)
{
    Common::GetMyClientData()->uUserSeq = 0x01020304;
    auto* popup = UI<UIPopupBRMenu>(Tag::UIPopupBRMenu);
    popup->Show(true);
    auto* entrance = popup->Get<pf::Button>("EntranceButton");
    entrance->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    entrance->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    testsupport::PacketWriter expected;
    expected.U8(65).U8(selectedHero).U8(4).I32(1).U32(0x01020304);
    EXPECT_EQ(Sent(), std::vector<Bytes>{expected.Bytes()});
}

// The range's button: the town's own battle-royale join with the button as its sender, once per
// opening; the first touch hides the menu.
TEST_F(TownSendTest, TheRangeButtonJoinsThroughTheTownOncePerOpening)
{
    auto* popup = UI<UIPopupBRMenu>(Tag::UIPopupBRMenu);
    popup->Show(true);
    auto* range = popup->Get<pf::Button>("SingleModeButton");
    auto effects = [] { return pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect); };
    const std::size_t before = effects().size();
    // The earlier phases of a touch and a cancelled one are sent first, and neither a message nor
    // a sound may follow from them.
    for (auto type : {pf::Widget::TouchEventType::Began, pf::Widget::TouchEventType::Moved,
                      pf::Widget::TouchEventType::Canceled})
        range->sendTouchEvent(type);
    EXPECT_TRUE(Sent().empty()) << "only the end of a touch acts";
    EXPECT_EQ(effects().size(), before);
    range->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    range->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    testsupport::PacketWriter expected;
    expected.U8(64).U8(selectedHero).U8(4);
    EXPECT_EQ(Sent(), std::vector<Bytes>{expected.Bytes()});
    EXPECT_EQ(Cloud::MapData::GetStageType(), 4);
    EXPECT_FALSE(popup->IsDisplayed());
    std::vector<std::string> played;
    for (const auto& e : effects())
        played.push_back(e.file);
    // Drops what was played before the touches and keeps the new sounds in order. The second touch
    // adds none, because the request has already been sent.
    played.erase(played.begin(), played.begin() + static_cast<std::ptrdiff_t>(before));
    // The inner parentheses are needed: without them the macro would take the comma in the braces
    // as the start of another argument.
    EXPECT_EQ(played, (std::vector<std::string>{"check01.ogg", "button.ogg"}));
    // The next opening allows it again.
    popup->Show(true);
    range->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(Sent().size(), 1u);
}

// With no town to join through, the touch must leave the popup open and its request flag unset, so
// that the player can still try again.
TEST_F(TownSendTest, TheRangeButtonDoesNothingWithoutATown)
{
    auto* popup = UI<UIPopupBRMenu>(Tag::UIPopupBRMenu);
    popup->Show(true);
    TownScene* town = Cloud::MapData::GetTownScene();
    Cloud::MapData::SetTownScene(nullptr);
    popup->Get<pf::Button>("SingleModeButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    // Put back before the expectations, so the rest of the test and the teardown see the town
    // again.
    Cloud::MapData::SetTownScene(town);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(popup->IsDisplayed());
    EXPECT_FALSE(popup->IsRequestSent());
}

// The OK button sends only for a usable hero below 28 with something in the record, enough
// diamonds and no message box on the title. Each refused row breaks one of these conditions. A
// balance equal to the price is enough, and one less is not.
TEST_F(TownSendTest, ResetOKStopsOrSendsTheHero)
{
    ASSERT_TRUE(ReferenceManager::ShopTable.Initialize());
    const StShopDiaData* product = ReferenceManager::ShopTable.GetShopDiaData(CHARGE_INDEX_UTIL, 1);
    ASSERT_NE(product, nullptr);
    const struct
    {
        const char* name;
        unsigned char hero;
        bool usable;
        std::uint32_t kills;
        int dia;
        bool sends;
    } cases[] = {
        {"hero 28", 28, true, 5, product->m_nPrice, false},
        {"unusable", 3, false, 5, product->m_nPrice, false},
        {"all zero", 3, true, 0, product->m_nPrice, false},
        {"sends", 3, true, 5, product->m_nPrice, true},
        {"short balance", 3, true, 5, product->m_nPrice - 1, false},
        // The short balance left its message box open.
        {"message box", 3, true, 5, product->m_nPrice, false},
    };
    // The title beneath the town, whose message box the popup respects.
    pf::Ref<FrameworkScene> lobby(LobbyScene::createScene(false));
    ASSERT_NE(lobby.get(), nullptr);
    auto* title = dynamic_cast<LobbyScene*>(lobby->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    auto* popup = UI<UIPopupResetKDA>(Tag::UIPopupResetKDA);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& me = *Common::GetMyClientData();
        // A fresh account for each row, so that no kills or diamonds carry over from the row
        // before.
        me = MyClientData();
        me.bAllCharOpen = c.usable;
        me.iDia = c.dia;
        me.stRecord[c.hero - 1].uStatistic[0] = c.kills;
        // Hiding sets the popup's hero back to 0. Refresh() then takes the newly selected hero, so
        // the selection has to be made between the two calls.
        popup->Hide();
        Cloud::GUIData::SetSelectedCharacterIndex(c.hero);
        popup->Refresh();
        popup->Show(false);
        popup->Get<pf::Button>("OKButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        std::vector<Bytes> expected;
        if (c.sends)
            expected.push_back({98, c.hero});
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(popup->IsDisplayed(), !c.sends);
        // The box is opened by the short balance and is still there in the row after it, whose
        // balance would suffice. That is why the row's name is part of the condition.
        EXPECT_EQ(title->IsMessageOn(), c.dia < product->m_nPrice || std::string(c.name) == "message box");
    }
}

TEST_F(TownHUDTest, CameraSlidersMoveTheLocalCamera)
{
    UserInfor me;
    UserInfoManager::MyClient = &me;
    pf::Ref<TownToyObject> camera(pf::Create<TownToyObject>(TAG_TOY_CAMERA));
    mediator->CreateToyIcon(camera.get());
    // Already in town today: no daily bonus window over the HUD.
    Cloud::NetData::SetJoinToday(1);
    mediator->ShowHUD();
    rig.Advance();
    for (int tag : {UILobbyHUD::kTagPositionSlider, UILobbyHUD::kTagZoomSlider})
    {
        auto* slider = dynamic_cast<pf::ValueSlider*>(hud->getChildByTag(tag));
        ASSERT_NE(slider, nullptr) << tag;
        // The sliders start hidden, as the HUD shows them only with the open toy list, so each one
        // is made visible for its own move and hidden again before the next.
        slider->setVisible(true);
        rig.SetSlider(slider, 80);
        slider->setVisible(false);
    }
    // Both sliders are set to 80, and each must write the mapped value, 0.3, to its own field of
    // the local user.
    EXPECT_FLOAT_EQ(me.fCameraToyHeight, UILobbyHUD::SliderValue(80));
    EXPECT_FLOAT_EQ(me.fCameraToyZoom, UILobbyHUD::SliderValue(80));
}

// The shared getters hand out nodes that belong to the town. Once the town is replaced those nodes
// are gone, so the getters must return null instead of a dangling pointer. The first two
// assertions make sure that there was something to clear.
TEST_F(TownHUDTest, TheGoneTownLeavesNoSharedChatOrJoystickNode)
{
    ASSERT_NE(Cloud::InputData::GetChattingButton(), nullptr);
    ASSERT_NE(Cloud::GUIData::GetDirectionSprite(), nullptr);
    pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
    rig.AdvanceFrames(2);
    ASSERT_EQ(Cloud::MapData::GetTownScene(), nullptr);
    EXPECT_EQ(Cloud::InputData::GetChattingButton(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetMainChattingLayer(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetChattingXSprite(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetDirectionBackgroundSprite(), nullptr);
    EXPECT_EQ(Cloud::GUIData::GetDirectionSprite(), nullptr);
}

// Touches the HUD's daily button with three states of the account. Day 3 is open in each of them.
// A countdown appears only when today's gift has been taken and the table still holds another day.
TEST_F(TownHUDTest, TheDailyGiftPopupGetsTheAccountsProgress)
{
    ASSERT_TRUE(ReferenceManager::Event.Initialize());
    const int days = ReferenceManager::Event.GetDailyGiftTable().GetDataCount();
    ASSERT_GT(days, 3);
    const struct
    {
        const char* name;
        std::uint8_t count;
        bool taken;
        bool countdown;
    } cases[] = {
        {"today's gift waiting", 3, false, false},
        {"taken, the last one", static_cast<std::uint8_t>(days), true, false},
        {"taken, more to come", 3, true, true},
    };
    auto* town = Cloud::MapData::GetTownScene();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& me = *Common::GetMyClientData();
        me.btDailyGiftCount = c.count;
        me.bDailyGift = c.taken;
        // Set to 3723 seconds from the clock's current time, which reads "01:02:03". No frame is
        // advanced before the text is read, so the seconds are exact.
        me.llNextDailyGift = pf::Clock::Get().WallSeconds() + 3600 + 2 * 60 + 3;
        hud->Get<pf::Button>("DailyEventButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        auto* popup =
            dynamic_cast<DailyGiftEventPopupUI*>(town->getChildByTag(DailyGiftEventPopupUI::kRegistTag));
        ASSERT_NE(popup, nullptr);
        EXPECT_TRUE(popup->IsDayOpened(3));
        // Day 4 is locked only when day 3 has been taken today. In the first row it is not locked
        // because today's gift is still waiting, and in the second the count covers the whole
        // table, which has more than 3 days.
        EXPECT_EQ(popup->IsDayLocked(4), c.taken && c.count == 3);
        EXPECT_EQ(popup->IsTimeShown(), c.countdown);
        EXPECT_EQ(town->getChildByTag(DailyGiftEventPopupUI::kRegistTag), popup) << "one popup, reopened";
        if (c.countdown)
        {
            EXPECT_EQ(popup->GetTimeText(), "01:02:03");
        }
    }
    ReferenceManager::Event.Release();
}

// With hero 28 selected, Refresh() must return before it touches the labels or the stored
// nickname. With hero 3 it first fills the empty nickname in the account and then shows that same
// text, along with the user number grouped by dashes.
TEST_F(TownHUDTest, ProfileRefreshSkipsHero28AndFillsAnEmptyNickname)
{
    auto* profile = hud->GetUserProfile();
    auto* name = profile->Get<pf::Label>("NickNameLabel");
    auto* phone = profile->Get<pf::Label>("PhoneNumber");
    MyClientData& me = *Common::GetMyClientData();
    me.uUserSeq = 1234567;
    // Both labels get a marker text, so that a refresh which writes anything at all can be
    // noticed.
    name->setString("before");
    phone->setString("before");
    Cloud::GUIData::SetSelectedCharacterIndex(28);
    profile->Refresh();
    EXPECT_EQ(name->getString(), "before");
    EXPECT_EQ(phone->getString(), "before");
    EXPECT_EQ(me.szNickname[0], '\0');

    Cloud::GUIData::SetSelectedCharacterIndex(3);
    profile->Refresh();
    const std::string stored(me.szNickname);
    EXPECT_FALSE(stored.empty()) << "the record holds the default nickname";
    EXPECT_EQ(name->getString(), stored);
    EXPECT_EQ(phone->getString(), "1-234-567");
}

// The list items carry the package key as their tag, which lets the test follow single packages.
// An item leaves the list when its package has been bought or its time has run out, and the others
// keep their order.
TEST_F(TownHUDTest, PackagesCountDownAndLeaveWhenBoughtOrExpired)
{
    ASSERT_TRUE(ReferenceManager::ShopTable.Initialize());
    for (int key : {7, 8, 9})
        ASSERT_NE(ReferenceManager::ShopTable.GetShopPackageOriginalData(key), nullptr) << key;
    testsupport::SetGuidePackageAvailable(true);
    const std::int64_t saved = GuideSystem::GetGuideInfo().llEndDate;
    auto* profile = hud->GetUserProfile();
    auto* list = profile->Get<pf::ListView>("LimitedPackageListView");
    const auto keys = [list]
    {
        std::vector<int> tags;
        for (const auto& item : list->getItems())
            tags.push_back(item->getTag());
        return tags;
    };
    // Finds the item by key and reads its time label. "gone" is returned when no item has that
    // key, which no expected time text can match.
    const auto timeOf = [list](int key) -> std::string
    {
        for (const auto& item : list->getItems())
            if (item->getTag() == key)
                return dynamic_cast<pf::Label*>(item->getChildByTag(UILobbyUserProfile::kTimeLabelTag))
                    ->getString();
        return "gone";
    };
    ASSERT_EQ(keys(), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(timeOf(7), "06D 24:00");

    // The sample offers 24, 48 and 72 hours after the guide's end.
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    // Package 7 ends 24 hours after the guide. This end date leaves it one day, one hour, one
    // minute and one second, shown as "01D 01:01". Package 9 ends 48 hours later still and so
    // shows "03D 01:01".
    GuideSystem::SetGuideEndDate(now - 24 * 3600 + 86400 + 3600 + 60 + 1);
    // Purchases are indexed by package key less one, so this marks package 8.
    Common::GetMyClientData()->btPackageBuy[8 - 1] = 1;
    profile->UpdateLimitedPackageRemainTime();
    EXPECT_EQ(keys(), (std::vector<int>{7, 9})) << "a bought package leaves before its time";
    EXPECT_EQ(timeOf(7), "01D 01:01");
    EXPECT_EQ(timeOf(9), "03D 01:01");

    GuideSystem::SetGuideEndDate(now - 72 * 3600); // package 9 has 0 s left, package 7 less
    profile->UpdateLimitedPackageRemainTime();
    EXPECT_TRUE(keys().empty());
    // The teardown does not restore the end date, so the saved one is put back here.
    GuideSystem::SetGuideEndDate(saved);
    ReferenceManager::ShopTable.Release();
}

// The HUD label looks at events 10, 11 and 12, and the menu label at 3 and 4. Each takes the first
// event of its own order that is open, not the longest or the one added first: 11 wins over the
// longer 12, and 10 wins although 12 was added before it.
TEST_F(TownHUDTest, BoosterLabelsTakeTheFirstReadyEvent)
{
    EventMgr* events = EventMgr::getInstance();
    const std::int64_t now = events->GetServerTime();
    const auto open = [events, now](int event, std::int64_t left)
    {
        EventInfor info;
        info.iEvent = event;
        // Started a minute ago, so the event is already running when the labels are refreshed.
        info.llStartTime = now - 60;
        info.llEndTime = now + left;
        events->AddEventList(info, true);
    };
    auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
    const struct
    {
        const char* name;
        std::vector<std::pair<int, std::int64_t>> open;
        std::string hudTime; // empty: hidden
        std::string menuTime;
    } cases[] = {
        {"none", {}, "", ""},
        {"11 and 12", {{11, 2 * 3600 + 5 * 60}, {12, 3 * 3600}}, "2:05", ""},
        {"3 and 4", {{3, 3600}, {4, 3 * 3600}}, "", "1:00"},
        {"10 after 12", {{12, 3 * 3600}, {10, 24 * 3600 + 60}}, "1D 0:01", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Events of the row before would still be open and could win over those of this row.
        events->ClearEvents();
        for (const auto& [event, left] : c.open)
            open(event, left);
        hud->RefreshExpBoosterEvent();
        menu->RefreshExpBoosterEvent();
        auto* hudLabel = hud->Get<pf::Label>("PlayExpBoosterTimeLabel");
        EXPECT_EQ(hudLabel->isVisible(), !c.hudTime.empty());
        EXPECT_EQ(hud->Get<pf::SceneNode>("PlayExpBoosterIcon")->isVisible(), !c.hudTime.empty());
        if (!c.hudTime.empty())
        {
            EXPECT_EQ(hudLabel->getString(), c.hudTime);
        }
        auto* menuLabel = menu->Get<pf::Label>("ClanBoosterTimeLabel");
        EXPECT_EQ(menuLabel->isVisible(), !c.menuTime.empty());
        EXPECT_EQ(menu->Get<pf::SceneNode>("ClanBoosterIcon")->isVisible(), !c.menuTime.empty());
        if (!c.menuTime.empty())
        {
            EXPECT_EQ(menuLabel->getString(), c.menuTime);
        }
    }
    events->ClearEvents();
}

TEST_F(TownHUDTest, MenuMarksAndOptionsWindow)
{
    auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
    auto* mail = menu->Get<pf::SceneNode>("MailBoxButtonNewIcon");
    menu->MailRedDotVisible(true);
    EXPECT_TRUE(mail->isVisible());
    // The icon is hidden behind the menu's back. A repeated call with the same value must not show
    // it again, which proves that the menu compares with the last value it was given and not with
    // the icon.
    mail->setVisible(false);
    menu->MailRedDotVisible(true);
    EXPECT_FALSE(mail->isVisible()) << "the same mark again changes nothing";
    menu->MailRedDotVisible(false);
    menu->MailRedDotVisible(true);
    EXPECT_TRUE(mail->isVisible());

    // Only state 2 turns the red dot off. The other values, including 255 at the top of the byte,
    // leave it on.
    for (const auto& [state, shown] : {std::pair{0, true}, {1, true}, {2, false}, {3, true}, {255, true}})
    {
        Cloud::NetData::SetDailyBonusState(static_cast<std::uint8_t>(state));
        menu->Refresh();
        EXPECT_EQ(menu->Get<pf::SceneNode>("RedDotSprite")->isVisible(), shown) << state;
    }

    auto* town = Cloud::MapData::GetTownScene();
    menu->InitOptionUI();
    auto* options = menu->GetOptionUI();
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(town->getChildByTag(UIPopupMenu::kTagOptionUI), options);
    EXPECT_EQ(options->getLocalZOrder(), UIPopupMenu::kZOptionUI);
    // The second call must keep the first window. The loop below counts the town's children with
    // that tag, so a duplicate would be found even if the getter still returned the old one.
    menu->InitOptionUI();
    EXPECT_EQ(menu->GetOptionUI(), options);
    int withTag = 0;
    for (pf::SceneNode* child : town->getChildren())
        withTag += child->getTag() == UIPopupMenu::kTagOptionUI;
    EXPECT_EQ(withTag, 1);
    // An option window that exists but is hidden does not count as an open child popup; only
    // showing it does.
    EXPECT_FALSE(menu->CheckOpenChildPopup());
    options->Show(false);
    EXPECT_TRUE(menu->CheckOpenChildPopup());
}

// The custom town button hides the menu and sets the search window to mode 3 with a callback. The
// test calls that callback directly, and the number must be in the account at once, without
// waiting for a reply.
TEST_F(TownHUDTest, CustomTownNumberIsStoredBeforeTheAnswer)
{
    auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
    menu->Show(true);
    menu->Get<pf::Button>("CustomTownButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(menu->IsDisplayed());
    auto* search = UI<UIPopupPhoneSearch>(Tag::UIPopupPhoneSearch);
    EXPECT_EQ(static_cast<int>(search->GetMode()), 3);
    ASSERT_TRUE(search->GetSearchCallback());
    LobbyScene::mailMapReleaseFree = true;
    search->GetSearchCallback()(nullptr, 777);
    EXPECT_EQ(Common::GetMyClientData()->uCustomTownNo, 777u);
    EXPECT_FALSE(LobbyScene::mailMapReleaseFree);
}

// Sets the two ways out of the town against each other: the sign-out button depends on the sign-in
// state, and the exit button on the title's message box. A pending scene change on the stage is
// the sign that a button went on.
TEST_F(TownHUDTest, TitleButtonsRespectTheTitleMessageBoxAndTheSignIn)
{
    pf::Ref<FrameworkScene> lobby(LobbyScene::createScene(false));
    ASSERT_NE(lobby.get(), nullptr);
    auto* title = dynamic_cast<LobbyScene*>(lobby->getChildByTag(0));
    ASSERT_NE(title, nullptr);
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    auto* panel = pf::Panel::create();
    panel->setContentSize({400.0f, 300.0f});
    OptionDecorator::AddLogoutButton(panel);
    auto* logout = dynamic_cast<pf::Button*>(panel->getChildren().front());
    ASSERT_NE(logout, nullptr);

    // Signed out: the sign-out button only sounds.
    kit.SetSignedIn(false);
    kit.ClearCalls();
    logout->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(kit.CallCount("SignOut"), 0);
    EXPECT_FALSE(pf::Stage::Get().hasPendingChange());

    // The exit button waits while the title's message box shows.
    title->SetMessageOn("", 4, true, true, false);
    ASSERT_TRUE(title->IsMessageOn());
    // The blocked exit button must not even sound, so the count has to stay the same and not
    // merely avoid a scene change.
    const std::size_t sounds = pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size();
    hud->Get<pf::Button>("ExitButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size(), sounds);
    EXPECT_FALSE(pf::Stage::Get().hasPendingChange());

    // Signed in: out of the service, then back to the intro.
    kit.SetSignedIn(true);
    logout->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(kit.CallCount("SignOut"), 1);
    EXPECT_EQ(kit.Listener(), nullptr);
    EXPECT_TRUE(pf::Stage::Get().hasPendingChange()) << "the loading screen back to the intro";
}

// Two users are allocated so that one number is known and another, 43, is not. Showing the popup
// writes the name of a known user and leaves the label alone for an unknown one. OK then adds the
// shown user to the local user's ignore list.
TEST_F(TownHUDTest, TownUserInfoNamesKnownUsersAndIgnoresWithoutDuplicateCheck)
{
    Manager::Initialize();
    UserInfor* other = Manager::User()->AllocUser(42);
    std::snprintf(other->szNickname, sizeof other->szNickname, "%s", "Rook");
    UserInfor* me = Manager::User()->AllocUser(1);
    UserInfoManager::MyClient = me;
    auto* popup = UI<UIPopupTownUserInfo>(Tag::UIPopupTownUserInfo);
    auto* nick = popup->Get<pf::Label>("UserNickLabel");
    auto* okay = popup->Get<pf::Button>("OkayButton");
    auto* complete = popup->Get<pf::SceneNode>("CompleteBackGround");

    // User 0: only the sound.
    popup->SetUserSeq(0);
    popup->Show(true);
    const std::size_t sounds = pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size();
    okay->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    rig.Advance();
    // Number 0 still gives one sound, but neither the completion panel nor an entry in the ignore
    // list.
    EXPECT_EQ(pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size(), sounds + 1);
    EXPECT_FALSE(complete->isVisible());
    EXPECT_TRUE(me->vecIgnoreUsers.empty());

    nick->setString("before");
    popup->SetUserSeq(43);
    popup->Show(true);
    EXPECT_EQ(nick->getString(), "before") << "an unknown user leaves the label";
    popup->SetUserSeq(42);
    popup->Show(true);
    EXPECT_EQ(nick->getString(), "Rook");
    okay->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    okay->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    // Two touches leave two entries, because the number is appended without looking for an earlier
    // one. Code that reads this list has to expect duplicates.
    EXPECT_EQ(me->vecIgnoreUsers, (std::vector<unsigned int>{42, 42}));
    // The local user was allocated by the manager, so the shared pointer is cleared before the
    // manager is shut down.
    UserInfoManager::MyClient = nullptr;
    Manager::Finalize();
}

// The table is emptied before a new popup is built, because the price is taken at creation. A
// missing product gives a price of 0, and an account without diamonds can then still send the
// reset.
TEST_F(TownSendTest, WithoutTheResetProductThePriceIsZeroAndNoBalanceIsAsked)
{
    ReferenceManager::ShopTable.Release();
    pf::Ref<UIPopupResetKDA> popup(UIFactory::CreateUI<UIPopupResetKDA>());
    ASSERT_NE(popup.get(), nullptr);
    EXPECT_EQ(popup->Get<pf::Label>("PriceLabel")->getString(), "0");
    MyClientData& me = *Common::GetMyClientData();
    me.bAllCharOpen = true;
    me.iDia = 0;
    // One non-zero value is enough to make the record worth resetting. Here it is the deaths,
    // while the kills stay at zero.
    me.stRecord[selectedHero - 1].uStatistic[1] = 2;
    popup->Refresh();
    popup->Show(false);
    popup->Get<pf::Button>("OKButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    const std::vector<Bytes> expected{{98, selectedHero}};
    EXPECT_EQ(Sent(), expected);
    EXPECT_FALSE(popup->IsDisplayed());
}

// Turning the camera mode on must hide the named controls, the joystick, the profile, the banner
// and the random box, and must end a running interaction. Turning it off brings back all but the
// random box, which was visible before.
TEST_F(TownHUDTest, SelfModeHidesTheHUDAndEndsTheInteraction)
{
    const char* const names[] = {"ExitButton",     "JumpButton", "ChattingButton", "PlayButton",
                                 "PassButton",     "HeroButton", "MenuButton",     "ShopButton",
                                 "HUDEquipButton", "PingLabel",  "ServerName",     "CustomTownNumber"};
    auto* profile = hud->GetUserProfile();
    auto* banner = hud->GetBanner();
    ASSERT_NE(banner, nullptr);
    banner->Show(true);
    auto* box = hud->Get<pf::SceneNode>("RandomBoxButton");
    box->setVisible(true);
    // The self mode comes with the camera toy: the closing menu leaves the profile hidden.
    UserInfor me;
    me.btToyBits = 1u << TAG_TOY_CAMERA;
    UserInfoManager::MyClient = &me;
    UserInfor five;
    five.uUserSeq = 5;
    InteractionSystem::InteractWith(five);
    hud->SetCameraMode(true);
    for (const char* name : names)
        EXPECT_FALSE(hud->Get<pf::SceneNode>(name)->isVisible()) << name;
    EXPECT_FALSE(Cloud::GUIData::GetDirectionBackgroundSprite()->isVisible());
    EXPECT_FALSE(Cloud::GUIData::GetDirectionSprite()->isVisible());
    EXPECT_FALSE(profile->IsDisplayed());
    EXPECT_FALSE(banner->IsDisplayed());
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(InteractionSystem::IsOnInteraction());

    // Cleared before the mode is switched off: with the camera toy still held, the profile would
    // stay hidden.
    me.btToyBits = 0;
    hud->SetCameraMode(false);
    for (const char* name : names)
        EXPECT_TRUE(hud->Get<pf::SceneNode>(name)->isVisible()) << name;
    EXPECT_TRUE(Cloud::GUIData::GetDirectionSprite()->isVisible());
    EXPECT_TRUE(profile->IsDisplayed());
    EXPECT_TRUE(banner->IsDisplayed());
    EXPECT_FALSE(box->isVisible()) << "the random box shows only for its event";

    // The profile does not come back while an interaction is under way.
    hud->HideProfile();
    // An interaction started here must keep ShowProfile() from having an effect. The same call
    // works again once the interaction is finished.
    InteractionSystem::InteractWith(five);
    hud->ShowProfile();
    EXPECT_FALSE(profile->IsDisplayed());
    InteractionSystem::FinishInteraction();
    hud->ShowProfile();
    EXPECT_TRUE(profile->IsDisplayed());
    UserInfoManager::MyClient = nullptr;
}

// Checks four things the HUD sets directly: the picture on the jump button, the ping text with its
// colour, the chat-off setting, and how that setting combines with a refresh.
TEST_F(TownHUDTest, JumpIconCellsPingAndChatOff)
{
    auto* icon = hud->Get<pf::ImageNode>("JumpIcon");
    ASSERT_NE(icon->getTexture(), nullptr);
    EXPECT_EQ(icon->getTexture()->getPath(), "ui4_a8.pvr.ccz") << "the sheet of the jump cells";
    const struct
    {
        const char* name;
        std::function<void()> call;
        float x;
    } cells[] = {
        {"balloon", [this] { hud->SetBalloonMode(true); }, 0.0f},
        {"balloon off", [this] { hud->SetBalloonMode(false); }, 160.0f},
        {"stick", [this] { hud->SetJumpingStickIcon(true); }, 80.0f},
        {"stick off", [this] { hud->SetJumpingStickIcon(false); }, 160.0f},
        {"balloon icon off", [this] { hud->OffBalloonIcon(); }, 160.0f},
    };
    for (const auto& c : cells)
    {
        SCOPED_TRACE(c.name);
        // A rectangle that matches no cell is set first, so each call has to write the whole cell
        // itself. Otherwise rows expecting 160 could pass on what an earlier row left.
        icon->setTextureRect(pf::Rect2(999, 999, 1, 1));
        c.call();
        EXPECT_EQ(icon->getTextureRect().origin.x, c.x);
        EXPECT_EQ(icon->getTextureRect().origin.y, 780.0f);
        EXPECT_EQ(icon->getTextureRect().size.width, 80.0f);
        // The cell is 80 wide in the sheet but the icon must stay 40 by 40, so its size has to
        // hold after the texture rectangle changes.
        EXPECT_EQ(icon->getContentSize().width, 40.0f);
        EXPECT_EQ(icon->getContentSize().height, 40.0f);
    }

    // The values sit at the limits: 99 is still green, 100 is already orange and 300 is already
    // red.
    for (const auto& [ms, colour] :
         {std::pair{99u, pf::Rgb8::GREEN}, {100u, pf::Rgb8::ORANGE}, {300u, pf::Rgb8::RED}})
    {
        hud->RefreshPingLabel(ms);
        auto* ping = hud->Get<pf::Label>("PingLabel");
        EXPECT_EQ(ping->getString(), "Ping = " + std::to_string(ms) + " ms");
        EXPECT_EQ(ping->getTextColor().r, colour.r) << ms;
        EXPECT_EQ(ping->getTextColor().g, colour.g) << ms;
    }

    auto* chat = hud->Get<pf::Button>("ChattingButton");
    auto* off = hud->Get<pf::SceneNode>("ChatOffIcon");
    Common::GetMyClientData()->iChatFilter = 1;
    hud->UpdateSettingUI();
    EXPECT_FALSE(chat->isTouchEnabled());
    EXPECT_TRUE(off->isVisible());
    // Every refresh enables touch again, but the chat-off setting wins for the chat button.
    hud->OffTouchEnabledAllUI();
    EXPECT_FALSE(hud->Get<pf::Button>("PlayButton")->isTouchEnabled());
    hud->Refresh();
    EXPECT_TRUE(hud->Get<pf::Button>("PlayButton")->isTouchEnabled());
    EXPECT_FALSE(chat->isTouchEnabled());
    Common::GetMyClientData()->iChatFilter = 0;
    hud->UpdateSettingUI();
    EXPECT_TRUE(chat->isTouchEnabled());
    EXPECT_FALSE(off->isVisible());
}

// The account stores a position and a scale for the chat line and for the town's chat view.
// RefreshUserSettingUI() has to apply both, move the chat button and input along with the chat
// line, and put the joystick on the chosen side.
TEST_F(TownHUDTest, StoredPlacementMovesChatJoystickAndTheTownChatView)
{
    auto* town = Cloud::MapData::GetTownScene();
    auto* view = pf::SceneNode::create();
    view->setContentSize({300.0f, 200.0f});
    // The town's chat view is looked up as its child 1013, so a plain node with a known size is
    // enough to check the placement.
    town->addChild(view, 0, 1013);
    MyClientData& me = *Common::GetMyClientData();
    me.stChatInfoChange = {200.0f, 100.0f, 1.5f};
    me.stChatViewChange = {400.0f, 300.0f, 1.0f};
    me.bMoveKeyDirectionLeft = false;
    hud->RefreshUserSettingUI();

    auto* layer = Cloud::GUIData::GetMainChattingLayer();
    EXPECT_EQ(layer->getPosition().x, 200.0f);
    EXPECT_EQ(layer->getPosition().y, 100.0f);
    EXPECT_EQ(layer->getScale(), 1.5f);
    auto* button = hud->Get<pf::Button>("ChattingButton");
    const float width = button->getContentSize().width;
    // The button's centre lies half its width less 8 to the left of the stored x, so its right
    // edge reaches 208. The input then starts at that edge.
    EXPECT_EQ(button->getPosition().x, 200.0f - (width / 2.0f - 8.0f));
    EXPECT_EQ(button->getPosition().y, 100.0f);
    auto* input = hud->getChildByTag(UILobbyHUD::kTagChatInput);
    EXPECT_EQ(input->getPosition().x, button->getPosition().x + width / 2.0f);
    EXPECT_EQ(input->getPosition().y, 100.0f);
    // The view is 300 by 200. Half its width is taken from the stored x, giving 250, and half its
    // height is added to the stored y before 15 is taken off, giving 385.
    EXPECT_EQ(view->getPosition().x, 400.0f - 150.0f);
    EXPECT_EQ(view->getPosition().y, 300.0f + 100.0f - 15.0f);

    const pf::Float2 key = Cloud::GUIData::GetMoveKeyPos();
    const float visible = pf::Stage::Get().getVisibleSize().width;
    // With the setting off, the joystick is mirrored: it stands as far from the right edge of the
    // visible area as it otherwise stands from the left.
    EXPECT_EQ(Cloud::GUIData::GetDirectionBackgroundSprite()->getPosition().x, visible - key.x);
    me.bMoveKeyDirectionLeft = true;
    hud->RefreshUserSettingUI();
    EXPECT_EQ(Cloud::GUIData::GetDirectionBackgroundSprite()->getPosition().x, key.x);
    EXPECT_EQ(Cloud::GUIData::GetDirectionSprite()->getPosition().x, key.x);
    EXPECT_EQ(Cloud::GUIData::GetDirectionSprite()->getPosition().y, key.y);
}

// The box is made with the town and starts hidden; the button only shows and hides it. The second
// half builds another HUD while the switch-off event is open and checks that its button has no
// effect on the box.
TEST_F(TownHUDTest, TheCommunicationButtonTogglesTheBoxTheTownBuilt)
{
    auto* town = Cloud::MapData::GetTownScene();
    auto* comm = hud->Get<pf::Button>("CommunicationButton");
    auto* box =
        dynamic_cast<UIPopupCommunicationBox*>(town->getChildByTag(UIPopupCommunicationBox::kTownTag));
    ASSERT_NE(box, nullptr) << "built with the town";
    EXPECT_EQ(box->getLocalZOrder(), 301);
    EXPECT_EQ(box->getContentSize(), pf::Extent2(222.0f, 300.0f));
    EXPECT_EQ(box->getAnchorPoint(), pf::Float2(0.0f, 1.0f));
    // Its middle-left point 60 below the town's.
    EXPECT_EQ(box->getPosition().x, 0.0f);
    // The anchor is the top-left corner and the box is 300 high, so 150 below its position is the
    // middle of its left side.
    EXPECT_EQ(box->getPosition().y - 150.0f, town->getContentSize().height / 2.0f - 60.0f);
    EXPECT_FALSE(box->IsDisplayed());
    comm->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(box->IsDisplayed());
    EXPECT_TRUE(box->isVisible());
    comm->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(box->IsDisplayed());
    EXPECT_FALSE(box->isVisible());
    // Leaves the box open, so that the last check can tell whether the new HUD's button closed it.
    comm->sendTouchEvent(pf::Widget::TouchEventType::Ended);

    // With event 200 open the HUD hides both buttons and gives the communication button no handler.
    EventInfor off;
    off.iEvent = EVENT_COMMUNICATION_OFF;
    off.llStartTime = EventMgr::getInstance()->GetServerTime() - 60;
    off.llEndTime = off.llStartTime + 3600;
    EventMgr::getInstance()->AddEventList(off, true);
    pf::Ref<UILobbyHUD> fresh(UIFactory::CreateUI<UILobbyHUD>());
    ASSERT_NE(fresh.get(), nullptr);
    EXPECT_FALSE(fresh->Get<pf::SceneNode>("CommunicationButton")->isVisible());
    EXPECT_FALSE(fresh->Get<pf::SceneNode>("PassButton")->isVisible());
    // The event is gone before the touch, so a handler that checked it on touch would now run. The
    // box staying open shows that no handler was given to the button when the HUD was built.
    EventMgr::getInstance()->ClearEvents();
    fresh->Get<pf::Button>("CommunicationButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(box->isVisible());
}

// Runs nine menu buttons, first with a message showing and then without. A button that runs hides
// the menu; some hide the HUD too, and some must wait while a message shows. Rows without an
// opened check compare only the menu and the HUD.
TEST_F(TownHUDTest, MenuButtonsAndTheMessageCheck)
{
    auto* town = Cloud::MapData::GetTownScene();
    auto* menu = UI<UIPopupMenu>(Tag::UIPopupMenu);
    auto* banner = pf::SceneNode::create(); // the party banner counts as a message while visible
    town->addChild(banner, 0, 1001);
    const auto helpOpen = [town]
    {
        auto* help = dynamic_cast<TownHUDHelpPopupUI*>(town->getChildByTag(TownHUDHelpPopupUI::kRegistTag));
        return help && help->isOpenedFlag();
    };
    // Builds a check for one window. The tag is captured by value because the returned function
    // outlives this call.
    const auto shown = [this](Tag tag) { return [this, tag] { return mediator->IsDisplayed(tag); }; };
    const struct
    {
        const char* button;
        bool blockedByMessage;
        bool hidesHUD;
        std::function<bool()> opened;
    } cases[] = {
        {"ClanButton", true, true, shown(Tag::UIClanJoin_Renewal)},
        {"RankingButton", true, true, nullptr},
        {"MailBoxButton", true, true, shown(Tag::UIMailBox)},
        {"NoticeButton", true, false, shown(Tag::UIPopupEventNotice)},
        {"HelpButton", true, false, helpOpen},
        {"DailyBonusButton", true, false, shown(Tag::UIPopupDailyBonus)},
        {"OptionButton", false, false, nullptr},
        {"CustomTownButton", false, false, nullptr},
        {"ExitButton", false, false, nullptr},
    };
    for (bool message : {true, false})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(std::string(c.button) + (message ? " with a message" : ""));
            banner->setVisible(message);
            // Stops actions that could change the banner's visibility after it has been set above.
            banner->stopAllActions();
            for (Tag tag :
                 {Tag::UIClanJoin_Renewal, Tag::UIMailBox, Tag::UIPopupEventNotice, Tag::UIPopupDailyBonus})
                mediator->Hide(tag);
            if (auto* help = dynamic_cast<CommonUI*>(town->getChildByTag(TownHUDHelpPopupUI::kRegistTag)))
                if (help->isOpenedFlag())
                    help->closeUISelf(town);
            hud->Show(false);
            menu->Show(false);
            // For example, NoticeButton with a message does not run, so the menu and the HUD both
            // stay. ClanButton without a message runs, hides both and opens its window.
            const bool runs = !(message && c.blockedByMessage);
            menu->Get<pf::Button>(c.button)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
            EXPECT_EQ(menu->IsDisplayed(), !runs);
            EXPECT_EQ(hud->IsDisplayed(), !(runs && c.hidesHUD));
            if (c.opened)
            {
                EXPECT_EQ(c.opened(), runs);
            }
        }
}

// The popup is one window used for several kinds, so each opening must set the caption, price,
// icons and edit position again. The first nickname change is free and has no diamond, a later one
// shows both, and a clan name shows neither.
TEST_F(TownHUDTest, NamePopupByKindAndNicknamePrice)
{
    auto* popup = UI<UIPopupInputName>(Tag::UIPopupInputName);
    auto* node = popup->Get<pf::SceneNode>("EditNode");
    auto* effect = popup->Get<pf::SceneNode>("BackEffect");
    // Both places are saved before the first opening, since the popup moves the edit node: for a
    // clan name it goes where the effect stands, and for a nickname it goes back home.
    const pf::Float2 nodeHome = node->getPosition();
    const pf::Float2 effectHome = effect->getPosition();
    ASSERT_FALSE(nodeHome.x == effectHome.x && nodeHome.y == effectHome.y)
        << "the sample layout tells them apart";
    auto* price = popup->Get<pf::Label>("PriceLabel");
    auto* dia = popup->Get<pf::SceneNode>("DiaIcon");
    auto* buy = popup->Get<pf::SceneNode>("BuyButton");
    const struct
    {
        const char* name;
        UIPopupInputName::InputNameType kind;
        std::uint8_t changes; // the account's nickname-change byte
        const char* caption;
        int desc;
        const char* price; // null: hidden
        bool dia;
    } cases[] = {
        {"first nickname change", UIPopupInputName::INPUT_NICKNAME, 0, "CHANGE NAME", 128, "1 FREE!!", false},
        {"paid nickname change", UIPopupInputName::INPUT_NICKNAME, 1, "CHANGE NAME", 128, "19", true},
        {"clan name", UIPopupInputName::INPUT_CLAN_NAME, 1, "CLAN NAME", 133, nullptr, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Common::GetMyClientData()->btFreeNicknameChange = c.changes;
        mediator->ShowInputNamePopup(c.kind, "", 9, nullptr, nullptr, 20000);
        EXPECT_EQ(popup->Get<pf::Label>("ChangeLabel")->getString(), c.caption);
        EXPECT_EQ(popup->Get<pf::Label>("DescLabel")->getString(),
                  ReferenceManager::Language.GetString(c.desc));
        const bool clan = c.kind == UIPopupInputName::INPUT_CLAN_NAME;
        EXPECT_EQ(effect->isVisible(), !clan);
        EXPECT_EQ(popup->Get<pf::SceneNode>("CheckIcon")->isVisible(), clan);
        const pf::Float2 at = clan ? effectHome : nodeHome;
        EXPECT_EQ(node->getPosition().x, at.x);
        EXPECT_EQ(node->getPosition().y, at.y);
        EXPECT_EQ(price->isVisible(), c.price != nullptr);
        EXPECT_EQ(dia->isVisible(), c.dia);
        if (c.price)
        {
            EXPECT_EQ(price->getString(), c.price);
        }
        const pf::Extent2 size = price->getContentSize();
        const pf::Float2 anchor = price->getAnchorPoint();
        // A free change has no diamond to stand beside, so the price is centred on the button. The
        // centre is worked out from the anchor and does not depend on the one set in the layout.
        if (c.price && !c.dia)
        {
            // Centred on the button, 5 right and 3 up, in the button's space.
            const pf::Float2 centre{price->getPosition().x + (0.5f - anchor.x) * size.width,
                                    price->getPosition().y + (0.5f - anchor.y) * size.height};
            EXPECT_FLOAT_EQ(centre.x, buy->getContentSize().width / 2.0f + 5.0f);
            EXPECT_FLOAT_EQ(centre.y, buy->getContentSize().height / 2.0f + 3.0f);
        }
        if (c.dia)
        {
            // Its middle-left 10 right of and 3 above the diamond's middle-right.
            const pf::Float2 left{price->getPosition().x - anchor.x * size.width,
                                  price->getPosition().y + (0.5f - anchor.y) * size.height};
            const pf::Extent2 d = dia->getContentSize();
            // The content size is unscaled, so the diamond's width has to be multiplied by its
            // scale to find the right edge as it is drawn.
            const float diaRight =
                dia->getPosition().x + (1.0f - dia->getAnchorPoint().x) * d.width * dia->getScaleX();
            const float diaMiddle =
                dia->getPosition().y + (0.5f - dia->getAnchorPoint().y) * d.height * dia->getScaleY();
            EXPECT_FLOAT_EQ(left.x, diaRight + 10.0f);
            EXPECT_FLOAT_EQ(left.y, diaMiddle + 3.0f);
        }
        popup->Hide();
    }
}

// In the tutorial the touch only sounds: no message is sent, and both the popup and the mode
// window stay open. In the town it sends the request and closes the two windows.
TEST_F(TownSendTest, TheDuoTeamButtonAsksForTheFriendListOutsideTheTutorial)
{
    auto* popup = UI<UIPopupBRMenu>(Tag::UIPopupBRMenu);
    auto* modes = UI<IUserInterface>(Tag::UIPopupSelectGameMode);
    for (bool tutorial : {true, false})
    {
        SCOPED_TRACE(tutorial ? "tutorial" : "town");
        Cloud::GameData::SetIsTutorial(tutorial);
        popup->Show(true);
        modes->Show(false);
        const std::size_t sounds = pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size();
        popup->Get<pf::Button>("InviteButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        EXPECT_EQ(pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size(), sounds + 1)
            << "the sound comes first";
        std::vector<Bytes> expected;
        if (!tutorial)
            expected.push_back({241, 3, 1});
        EXPECT_EQ(Sent(), expected);
        EXPECT_EQ(popup->IsDisplayed(), tutorial);
        EXPECT_EQ(modes->IsDisplayed(), tutorial);
    }
}

// The body is 60, the hero, stage 6 and the setting as 0 or 1. The setting is read at each touch,
// and the same button sends both times, so there is no limit of one join here as there is in the
// battle-royale menu.
TEST_F(TownSendTest, TheEventModeButtonJoinsStageSixWithTheAimAssistSetting)
{
    for (bool aim : {false, true})
    {
        Common::GetMyClientData()->bAimAssist = aim;
        hud->Get<pf::Button>("EventModeButton")->sendTouchEvent(pf::Widget::TouchEventType::Ended);
        const std::vector<Bytes> expected{{60, selectedHero, 6, static_cast<std::uint8_t>(aim)}};
        EXPECT_EQ(Sent(), expected) << aim;
    }
}
