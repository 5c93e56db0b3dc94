// The title's message box by mode and button, and the maintenance countdown on a fixed clock.
#include "Title/LobbyScene.h"

#include "App/FrameworkScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/TCPSocket.h"
#include "Network/TCPSocketManager.h"
#include "UI/Lobby/ServerMaintenancePopupUI.h"
#include "UI/Lobby/UIPopupChannelList.h"

#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include "support/SentMessages.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

namespace
{

// The rig must exist before the title is created, and the host scene must run on the stage before
// a test acts. Both host and title are borrowed pointers: the fixture frees neither, and the title
// is the host's child under tag 0.
class MessageBoxFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig = std::make_unique<pf::test::Rig>();
        host = LobbyScene::createScene(false);
        ASSERT_NE(host, nullptr);
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        pf::Stage::Get().runWithScene(host);
        Cloud::GameData::SetIsTutorial(false);
    }
    // The rig goes first, while the receive function and the net data are still as the test left
    // them. Both of those are static, so without the two resets one test's binding and selected
    // connection would reach the next test.
    void TearDown() override
    {
        rig.reset();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
    }
    pf::SceneNode* Box() const { return title->getChildByTag(LobbyScene::kTagMessageBox); }
    // Goes through Box() without a null check, so a test must call SetMessageOn before it asks for
    // a child.
    pf::SceneNode* Child(int tag) const { return Box()->getChildByTag(tag); }

    std::unique_ptr<pf::test::Rig> rig;
    FrameworkScene* host = nullptr;
    LobbyScene* title = nullptr;
};

// One row of the button table: the mode to show, the button to press, and the three effects
// expected after the press. A row with all three flags false states that the press closes the box
// and does nothing else.
struct ButtonCase
{
    const char* name;
    int mode;
    int button; // child tag
    bool quits;
    bool chargeTab;
    bool channelList;
};

// GoogleTest finds this overload by argument type and prints the row's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os)
{
    *os << c.name;
}

class MessageButtonTest : public MessageBoxFixture, public ::testing::WithParamInterface<ButtonCase>
{
};

TEST_P(MessageButtonTest, EveryButtonClosesTheBoxThenActsByMode)
{
    const ButtonCase& c = GetParam();
    // The last argument picks the button set: true shows OK and Cancel, false shows Confirm alone.
    // The row's button decides it, so Mode4Ok passes true and Mode6Confirm passes false.
    title->SetMessageOn("text", c.mode, c.button != LobbyScene::kTagMessageConfirm);
    ASSERT_TRUE(title->IsMessageOn());
    // Starts from 0 so that a 1 read after the press can come only from the press itself.
    Cloud::GUIData::SetSelectedChargeTabIndex(0);

    auto* button = Child(c.button);
    // Only the end of a touch counts.
    title->menuNoticeConfirmCallback(button, pf::Widget::TouchEventType::Began);
    // Both callbacks receive the row's own button, even where it belongs to another callback,
    // because the touch phase alone has to turn them away. The box must still be up afterwards, or
    // the final press below would prove nothing.
    title->menuNoticeOKCallback(button, pf::Widget::TouchEventType::Moved);
    EXPECT_TRUE(title->IsMessageOn());

    const auto ended = pf::Widget::TouchEventType::Ended;
    if (c.button == LobbyScene::kTagMessageOk)
        title->menuNoticeOKCallback(button, ended);
    else if (c.button == LobbyScene::kTagMessageCancel)
        title->menuNoticeCancelCallback(button, ended);
    else
        title->menuNoticeConfirmCallback(button, ended);

    EXPECT_FALSE(title->IsMessageOn());
    // The three effects are compared in every row, so an unwanted one fails as surely as a missing
    // one. Mode 1 shows why: its Confirm requests the end of the program, while its OK must leave
    // that request unset.
    EXPECT_EQ(pf::Stage::Get().isEndRequested(), c.quits);
    EXPECT_EQ(Cloud::GUIData::GetSelectedChargeTabIndex(), c.chargeTab ? 1 : 0);
    // The popup object has to exist in every row, also where the list stays hidden; IsDisplayed is
    // what tells the two apart.
    ASSERT_NE(title->GetChannelListPopup(), nullptr);
    EXPECT_EQ(title->GetChannelListPopup()->IsDisplayed(), c.channelList);
}

// Modes 1 and 28 appear with both Confirm and OK, and mode 4 with both OK and Cancel, since the
// effect depends on the pair and not on the mode alone. The names become test names, so they must
// be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, MessageButtonTest,
    ::testing::Values(
        ButtonCase{"Mode1ConfirmQuits", 1, LobbyScene::kTagMessageConfirm, true, false, false},
        ButtonCase{"Mode28ConfirmQuits", 28, LobbyScene::kTagMessageConfirm, true, false, false},
        ButtonCase{"Mode17ConfirmOnlyCloses", 17, LobbyScene::kTagMessageConfirm, false, false, false},
        ButtonCase{"Mode6ConfirmShowsChannels", 6, LobbyScene::kTagMessageConfirm, false, false, true},
        ButtonCase{"Mode4OkSelectsChargeTab", 4, LobbyScene::kTagMessageOk, false, true, false},
        ButtonCase{"Mode1OkOnlyCloses", 1, LobbyScene::kTagMessageOk, false, false, false},
        ButtonCase{"Mode28OkOnlyCloses", 28, LobbyScene::kTagMessageOk, false, false, false},
        ButtonCase{"Mode4CancelOnlyCloses", 4, LobbyScene::kTagMessageCancel, false, false, false}),
    [](const ::testing::TestParamInfo<ButtonCase>& info) { return std::string(info.param.name); });

// Mode 6's confirm closes the selected connection and no other.
TEST_F(MessageBoxFixture, Mode6ConfirmDisconnectsTheSelectedConnection)
{
    // The socket under test has tag 4 in both passes. With 4 selected it must close; with 2
    // selected it must stay open, which shows that the handler follows the selection and does not
    // close a fixed tag.
    for (const int selected : {4, 2})
    {
        SCOPED_TRACE(selected);
        // Lives inside the loop body, so each pass opens tag 4 anew and the second pass does not
        // inherit the socket closed by the first.
        testsupport::SentMessages clan;
        ASSERT_TRUE(clan.Open(4));
        TCPSocket* socket = Cloud::NetData::GetTCPSocketManager()->FindSocket(4);
        ASSERT_NE(socket, nullptr);
        Cloud::NetData::SetSelectedNetTag(selected);
        title->SetMessageOn("text", 6, false);
        title->menuNoticeConfirmCallback(Child(LobbyScene::kTagMessageConfirm),
                                         pf::Widget::TouchEventType::Ended);
        EXPECT_EQ(socket->IsOpen(), selected != 4);
    }
    Cloud::NetData::SetSelectedNetTag(2);
}

TEST_F(MessageBoxFixture, ASecondMessageReusesTheBoxWithItsModesPictures)
{
    EXPECT_FALSE(title->IsMessageOn());
    title->SetMessageOn("", 4, true);
    // Kept to compare with the box after the second message: the same address means the node was
    // reused, not replaced under the same tag.
    pf::SceneNode* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), LobbyScene::kZMessageBox);
    EXPECT_EQ(Cloud::NetData::GetLobbyMessageMode(), 4);
    EXPECT_TRUE(Child(LobbyScene::kTagMessageItem)->isVisible());
    EXPECT_TRUE(Child(LobbyScene::kTagMessageIcon)->isVisible());
    EXPECT_TRUE(Child(LobbyScene::kTagMessageOk)->isVisible());
    EXPECT_TRUE(Child(LobbyScene::kTagMessageCancel)->isVisible());
    EXPECT_FALSE(Child(LobbyScene::kTagMessageConfirm)->isVisible());

    title->SetMessageOn("second", 28, false);
    EXPECT_EQ(Box(), box);
    EXPECT_EQ(dynamic_cast<pf::Label*>(Child(LobbyScene::kTagMessageLabel))->getString(), "second");
    // Mode 4 had shown both pictures. As the box is reused, mode 28 has to switch them off, or
    // they would stand beside the new text.
    EXPECT_FALSE(Child(LobbyScene::kTagMessageIcon)->isVisible());
    EXPECT_FALSE(Child(LobbyScene::kTagMessageItem)->isVisible());
    EXPECT_FALSE(Child(LobbyScene::kTagMessageOk)->isVisible());
    EXPECT_TRUE(Child(LobbyScene::kTagMessageConfirm)->isVisible());
}

// ---- Countdown ----

class CountdownTest : public MessageBoxFixture
{
protected:
    // Prepares an opening time and starts the countdown. The popup must be registered, bytes 4 to
    // 6 filled and the clock set before ShowRemainedServerOpenTime, which works out the time left
    // from them. A failed assertion here leaves just this helper, not the calling test.
    void Open(int day, int hour, int minute, std::int64_t now)
    {
        popup = ServerInspectPopupUI::openUI(title, 0, 20);
        ASSERT_NE(popup, nullptr);
        Cloud::GUIData::SetServerInspectorPopupUI(popup);
        // The array is shared with the title: the tests write day, hour and minute into 4, 5 and
        // 6, and read the time left back from 3 (hours), 2 (minutes) and 1 (seconds).
        std::int8_t* t = Cloud::NetData::GetTimeInformation();
        t[4] = static_cast<std::int8_t>(day);
        t[5] = static_cast<std::int8_t>(hour);
        t[6] = static_cast<std::int8_t>(minute);
        pf::Clock::Get().SetWallSeconds(now);
        title->ShowRemainedServerOpenTime();
    }
    std::string Shown() const
    {
        auto* label = dynamic_cast<pf::Label*>(popup->getChildByTag(0));
        return label ? label->getString() : std::string();
    }
    ServerInspectPopupUI* popup = nullptr;
};

// 2026-01-15 05:00:10 UTC.
constexpr std::int64_t kJan15At050010 = 1767225600 + 14 * 86400 + 5 * 3600 + 10;
// 2026-01-30 20:00:00 UTC.
constexpr std::int64_t kJan30At2000 = 1767225600 + 29 * 86400 + 20 * 3600;

// Hour 15 less nine gives 06:30:00, and the clock stands at 05:00:10, so 01:29:50 is left on the
// same day. One tick then shows 49 seconds although the clock has not moved: the loop counts the
// stored fields down.
TEST_F(CountdownTest, OpeningTodayCountsDownFromTheServerHourLessNine)
{
    Open(15, 15, 30, kJan15At050010);
    const std::int8_t* t = Cloud::NetData::GetTimeInformation();
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[3], 1);
    EXPECT_EQ(t[2], 29);
    EXPECT_EQ(t[1], 50);
    title->ServerOpenTimeLoop(1.0f);
    EXPECT_EQ(Shown(), "01 : 29 : 49");
}

// Hour 9 less nine is 00:00, five hours before the clock's 05:00:10. The first tick already ends
// the countdown, with no negative time shown.
TEST_F(CountdownTest, AnOpeningThatHasPassedShowsZerosAndStops)
{
    Open(15, 9, 0, kJan15At050010);
    title->ServerOpenTimeLoop(1.0f);
    EXPECT_EQ(Shown(), "00 : 00 : 00");
    EXPECT_TRUE(title->IsServerOpenTimeOver());
}

TEST_F(CountdownTest, AnOpeningOnTheFirstSeenAtMonthEndRunsAcrossMidnight)
{
    Open(1, 10, 0, kJan30At2000);
    const std::int8_t* t = Cloud::NetData::GetTimeInformation();
    EXPECT_EQ(t[0], 1);
    // Hour 10 less nine is 1, which is below the clock's hour of 20, so a day's 24 hours are
    // added: 24 + 10 - 9 - 20 = 5.
    EXPECT_EQ(t[3], 24 + 10 - 9 - 20);
    EXPECT_FALSE(title->IsServerOpenTimeOver());
}

TEST_F(CountdownTest, ZeroShowsOneMoreTickThenStopsOnZeros)
{
    Open(15, 14, 1, kJan15At050010); // 00:00:50 left
    // Writing into the shared array moves the running countdown to 00:00:01, which saves ticking
    // through the other 49 seconds. The first tick reaches zero and shows it, and the second finds
    // zero and ends the countdown.
    std::int8_t* t = Cloud::NetData::GetTimeInformation();
    t[3] = 0;
    t[2] = 0;
    t[1] = 1;
    title->ServerOpenTimeLoop(1.0f);
    EXPECT_EQ(Shown(), "00 : 00 : 00");
    EXPECT_FALSE(title->IsServerOpenTimeOver());
    title->ServerOpenTimeLoop(1.0f);
    EXPECT_TRUE(title->IsServerOpenTimeOver());
    EXPECT_EQ(Shown(), "00 : 00 : 00");
}

TEST_F(CountdownTest, TheLoopRunsOnceASecondOnTheTitle)
{
    Open(15, 15, 30, kJan15At050010);
    // Three ticks fit into 3.05 seconds, so 50 becomes 47. The extra 0.05 keeps the third tick
    // from being lost to rounding when the time is summed in small steps.
    rig->AdvanceTime(3.05f);
    EXPECT_EQ(Shown(), "01 : 29 : 47");
}

} // namespace
