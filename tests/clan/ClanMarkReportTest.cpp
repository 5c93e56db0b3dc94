// The clan mark report popup: the history of clans met with a custom mark, its trimming around the
// open popup, and a report as the player makes it, down to the message sent and the stored setting.
#include "ClanFixture.h"

#include "Common/MyClientData.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Game/ReportPopupUI.h"
#include "support/SentMessages.h"

#include "pf/Input.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// The popup keeps its history and delete lock in static members, which outlive a test, so both are
// reset before and after each one. The base fixture supplies the town, the message rig and the
// player data.
class ClanMarkReportTest : public ClanFixture
{
public:
    ClanMarkReportTest()
    {
        ReportPopupUI::s_listHistory.clear();
        ReportPopupUI::s_bDeleteLock = false;
        // The stored settings are keyed by clan number. Clearing 0 to 59 covers the clans used
        // below, so a clan reported in an earlier test is not skipped here.
        for (unsigned int clan = 0; clan < 60; ++clan)
            pf::Prefs::Get().Remove(GuildMgr::GetReportedGuildIDforCache(clan));
        // EXPECT is used since ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(sent.Open());
    }
    ~ClanMarkReportTest() override
    {
        ReportPopupUI::s_listHistory.clear();
        ReportPopupUI::s_bDeleteLock = false;
    }

    // Clan numbers from front to back, so the most recently met clan comes first.
    static std::vector<std::uint32_t> Listed()
    {
        std::vector<std::uint32_t> ids;
        for (const ReportPopupUI::History& entry : ReportPopupUI::s_listHistory)
            ids.push_back(entry.uClanNo);
        return ids;
    }
    static void Meet(std::uint32_t clan, std::uint8_t version = 20)
    {
        ReportPopupUI::AddClanHistory(clan, version, ("Clan" + std::to_string(clan)).c_str());
    }
    ReportPopupUI* Open() { return ReportPopupUI::openUI(town); }
    static void Press(pf::SceneNode* button)
    {
        dynamic_cast<pf::Button*>(button)->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    }
    // Gives null both when the alert is absent and when it is closed, so one call answers whether
    // a question is on screen.
    AlertPopupUI* Confirm()
    {
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        return alert && alert->isOpened() ? alert : nullptr;
    }
    static pf::Rgb8 Background(pf::SceneNode* item)
    {
        return dynamic_cast<pf::Panel*>(item)->getBackGroundColor();
    }

    testsupport::SentMessages sent;
};

TEST_F(ClanMarkReportTest, OnlyOtherClansWithACustomMarkAreRemembered)
{
    Common::GetMyClientData()->stGuild.uGuildNo = 7;
    Meet(30);
    Meet(31);
    // After 30 and 31 the order is 31, 30. Meeting 30 again moves it to the front and takes over
    // the new mark version 25.
    Meet(30, 25);
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{30, 31})) << "met again: one entry, at the front";
    EXPECT_EQ(ReportPopupUI::s_listHistory.front().btMarkVersion, 25);

    // Clan 40 is reported before it is met. It is refused together with 0, 1 and the player's own
    // clan 7.
    Clans().ReportBadClanMark(40);
    for (std::uint32_t clan : {0u, 1u, 7u, 40u})
        Meet(clan);
    // Mark version 20, the default of Meet, is listed while 19 and 0 are not.
    Meet(41, 19);
    Meet(42, 0);
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{30, 31}));

    ReportPopupUI::AddClanHistory(43, 200, std::string(50, 'x').c_str());
    EXPECT_EQ(ReportPopupUI::s_listHistory.front().strName.size(), 36u);
}

TEST_F(ClanMarkReportTest, TheHistoryKeepsTwentyButNotWhileItIsShown)
{
    // Clans 10 to 30 are 21 meetings, one more than fits, so 10 drops off the back.
    for (std::uint32_t clan = 10; clan < 31; ++clan)
        Meet(clan);
    ASSERT_EQ(ReportPopupUI::s_listHistory.size(), 20u);
    EXPECT_EQ(ReportPopupUI::s_listHistory.back().uClanNo, 11u) << "the oldest went";

    ReportPopupUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetListView()->getItemCount(), 20u);
    // With the popup open nothing is trimmed: 20 entries grow to 23, while the rows stay those
    // built at opening.
    for (std::uint32_t clan = 31; clan < 34; ++clan)
        Meet(clan);
    EXPECT_EQ(ReportPopupUI::s_listHistory.size(), 23u);
    EXPECT_EQ(popup->GetListView()->getItemCount(), 20u);
    // Closing does the delayed trimming. Of 23 entries the oldest three, 11 to 13, go, leaving 33
    // at the front and 14 at the back.
    Press(popup->GetCloseButton());
    EXPECT_FALSE(popup->isOpenedFlag());
    ASSERT_EQ(ReportPopupUI::s_listHistory.size(), 20u);
    EXPECT_EQ(ReportPopupUI::s_listHistory.front().uClanNo, 33u);
    EXPECT_EQ(ReportPopupUI::s_listHistory.back().uClanNo, 14u);

    // Open again: the newest first, the first row chosen.
    popup = Open();
    EXPECT_EQ(popup->GetListView()->getItem(0)->getTag(), 33);
    EXPECT_EQ(popup->GetListView()->getCurSelectedIndex(), 0);
}

TEST_F(ClanMarkReportTest, AnEmptyHistoryShowsItsTextAndReportsNothing)
{
    ReportPopupUI* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetListView()->getItemCount(), 0u);
    EXPECT_TRUE(popup->GetEmptyLabel()->isVisible());
    EXPECT_EQ(popup->GetEmptyLabel()->getString(), Text(160));
    Press(popup->GetReportButton());
    EXPECT_EQ(Confirm(), nullptr);
    EXPECT_TRUE(sent.TakeOpcode(3).empty());
}

TEST_F(ClanMarkReportTest, AConfirmedReportSendsItAndTheClanLeavesTheList)
{
    Common::GetMyClientData()->uUserSeq = kMe;
    Meet(30);
    Meet(31);
    Meet(32);
    ReportPopupUI* popup = Open();
    pf::ListView* list = popup->GetListView();
    ASSERT_EQ(list->getItemCount(), 3u);
    EXPECT_FALSE(popup->GetEmptyLabel()->isVisible());

    // Rows run newest first as 32, 31, 30, so index 1 is clan 31.
    rig.SelectRow(list, 1);
    EXPECT_EQ(Background(list->getItem(1)), pf::Rgb8(236, 228, 207)) << "the chosen row lights";
    EXPECT_EQ(Background(list->getItem(0)), pf::Rgb8(47, 22, 22));
    auto* name = dynamic_cast<pf::Label*>(list->getItem(1)->getChildByTag(0));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Clan31");
    EXPECT_EQ(name->getTextColor(), pf::Rgba8(47, 22, 22, 255));

    // Cancelled first: nothing happens.
    Press(popup->GetReportButton());
    ASSERT_NE(Confirm(), nullptr);
    EXPECT_EQ(Confirm()->GetMessageLabel()->getString(), Text(20001));
    Press(Confirm()->GetCancelButton());
    EXPECT_EQ(Listed().size(), 3u);

    Press(popup->GetReportButton());
    ASSERT_NE(Confirm(), nullptr);
    Press(Confirm()->GetOKButton());
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{32, 30}));
    EXPECT_EQ(list->getItemCount(), 2u) << "gone from the rows at once";
    const std::vector<Bytes> reports = sent.TakeOpcode(3);
    ASSERT_EQ(reports.size(), 1u);
    // Both numbers are four bytes, lowest byte first: kMe at bytes 1 to 4 and clan 31 at bytes 6
    // to 9.
    EXPECT_EQ(reports[0], (Bytes{3, kMe, 0, 0, 0, 2, 31, 0, 0, 0, 2})) << "reporter, then the clan";
    EXPECT_TRUE(GuildMgr::IsBadMarkClan(31));
    // The report has set the stored mark for 31, so AddClanHistory now refuses it and the list
    // stays at two.
    Meet(31);
    EXPECT_EQ(Listed().size(), 2u) << "a reported clan is not met again";
}

TEST_F(ClanMarkReportTest, ControllerKeysMoveTheSelectionAndAnswer)
{
    Meet(30);
    Meet(31);
    Meet(32);
    ReportPopupUI* popup = Open();
    pf::ListView* list = popup->GetListView();
    // 1010 and 1024 step up, 1011 and 1025 step down. The selection stops at both ends: 1010 at
    // row 0 and 1011 at row 2 leave it in place, yet the key still counts as handled.
    const struct
    {
        int key;
        int index;
    } steps[] = {{1010, 0}, {1011, 1}, {1025, 2}, {1011, 2}, {1024, 1}, {1010, 0}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.key);
        EXPECT_TRUE(popup->OnControllerKeyDown(nullptr, step.key, nullptr));
        EXPECT_EQ(list->getCurSelectedIndex(), step.index);
    }
    popup->OnControllerKeyDown(nullptr, 1011, nullptr);
    EXPECT_EQ(Background(list->getItem(1)), pf::Rgb8(47, 22, 22)) << "keys do not recolour";
    EXPECT_FALSE(popup->OnControllerKeyDown(nullptr, 1003, nullptr)) << "not one of its keys";

    // The selection stands on row 1, clan 31, so confirming by key must report that clan and leave
    // 32 and 30.
    EXPECT_TRUE(popup->OnControllerKeyDown(nullptr, static_cast<int>(pf::KeyId::Confirm), nullptr));
    ASSERT_NE(Confirm(), nullptr);
    Press(Confirm()->GetOKButton());
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{32, 30}));
    EXPECT_TRUE(popup->OnControllerKeyDown(nullptr, static_cast<int>(pf::KeyId::Cancel), nullptr));
    EXPECT_FALSE(popup->isOpenedFlag());
}

} // namespace
