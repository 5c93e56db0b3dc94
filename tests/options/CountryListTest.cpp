// The country list on its sample layout, under a title with a running town: who may open it and how
// it shows, what its select button stores and sends for each caller, the clan windows' OK and cancel
// with their one-shot callbacks, and its 182 rows.
#include "clan/ClanFixture.h"

#include "Common/MyClientData.h"
#include "UI/Clan/UIClanInfo.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Prefs.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include "support/SentMessages.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Caller = UIPopupSelectCountry::CallerType;

// Both overrides just leave a line in the shared record that Calls() returns; the base versions do
// not run. The tests compare the names and their order.
class CountryHUD : public SpyHUD
{
public:
    void RefreshUserCountry() override { Rec("HUD.RefreshUserCountry"); }
    void OpenOptionSettingUI() override { Rec("HUD.OpenOptionSettingUI"); }
};

class FlagSpy : public UIClanInfo
{
public:
    // Writes the rectangle as whole numbers. FlagCall builds its expected line in the same format,
    // so the two must be changed together.
    void SetCountryRect(const pf::Rect2& r) override
    {
        Rec("ClanInfo.SetCountryRect(" + Str(int(r.origin.x)) + "," + Str(int(r.origin.y)) + "," +
            Str(int(r.size.width)) + "," + Str(int(r.size.height)) + ")");
    }
};

std::string FlagCall(std::uint8_t country)
{
    // Taken from the flag helper, so a row of the test table names a country and not a place in
    // the atlas.
    const pf::Rect2 r = UtilGUI::GetFlagRect(country);
    return "ClanInfo.SetCountryRect(" + Str(int(r.origin.x)) + "," + Str(int(r.origin.y)) + "," +
           Str(int(r.size.width)) + "," + Str(int(r.size.height)) + ")";
}

void Tap(pf::Widget* widget)
{
    ASSERT_NE(widget, nullptr);
    // The events go straight to the widget, with no hit test, so the tests can also tap a button
    // of a closed list.
    widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
    widget->sendTouchEvent(pf::Widget::TouchEventType::Ended);
}

class CountryListTest : public ClanFixture
{
public:
    // Goes into the player's record and comes back as the second byte of the login message.
    static constexpr std::uint8_t kHero = 3;

    CountryListTest()
    {
        // Fatal assertions need a function that returns void, so a constructor has to make do with
        // EXPECT.
        EXPECT_TRUE(sent.Open());
        Put<CountryHUD>(Tag::UILobbyHUD);
        Put<FlagSpy>(Tag::UIClanInfo);
        Build();
        list = title->GetCountryPopup();
        EXPECT_NE(list, nullptr);
        Common::GetMyClientData()->btCurrentChar = kHero;
        // Whatever building the screens sent or recorded is dropped, so a test starts from
        // nothing.
        sent.Take();
        Calls().clear();
    }
    ~CountryListTest() override
    {
        // This body runs before the base fixture's destructor, so the screens are still there when
        // the list is hidden and moved.
        if (list != nullptr)
        {
            list->Hide();
            // Back to the title, which owns it.
            if (list->getParent() != title)
                list->ReAttachTo(*title);
        }
    }

    pf::ListView* View() const { return list->Get<pf::ListView>("CountryListView"); }
    pf::Button* RowButton(int index) const
    {
        auto* button = dynamic_cast<pf::Button*>(View()->getItem(index)->getChildByTag(11));
        EXPECT_NE(button, nullptr);
        return button;
    }
    pf::Widget* OkButton() const
    {
        // OK is the first child and cancel the second, found by their order; a new child in front
        // would shift both.
        return dynamic_cast<pf::Widget*>(list->Get<AlignNode>("AlignNode")->getChildren().at(0));
    }
    pf::Widget* CancelButton() const
    {
        return dynamic_cast<pf::Widget*>(list->Get<AlignNode>("AlignNode")->getChildren().at(1));
    }
    // The rows whose check mark shows.
    std::vector<int> Marked() const
    {
        std::vector<int> rows;
        for (int i = 0; i < UIPopupSelectCountry::kCountryCount; ++i)
        {
            // Walks from the row over its button (11) and background (12) to the check mark (10).
            // A missing link ends the walk with null, which counts as unmarked. Rows count from 0
            // and countries from 1, so country 120 is row 119.
            pf::SceneNode* node = View()->getItem(i);
            for (int tag : {11, 12, 10})
                node = node != nullptr ? node->getChildByTag(tag) : nullptr;
            if (node != nullptr && node->isVisible())
                rows.push_back(i);
        }
        return rows;
    }
    // True when the row lies wholly inside the list's view.
    bool RowInView(int index) const
    {
        const pf::SceneNode* row = View()->getItem(index);
        // The row's position is its centre, so half a row height leads to its bottom edge, and the
        // inner container's offset adds the scroll. The 0.01 allows for rounding.
        const float bottom = row->getPositionY() - UIPopupSelectCountry::kRowHeight * 0.5f +
                             View()->getInnerContainerPosition().y;
        return bottom >= -0.01f &&
               bottom + UIPopupSelectCountry::kRowHeight <= View()->getContentSize().height + 0.01f;
    }
    // Null when the list is not among that screen's popups, which is how the tests see that it was
    // refused or closed.
    const CommonScene::PopupEntry* Entry(const CommonScene& screen) const
    {
        for (const auto& entry : screen.GetPopupList())
            if (entry.m_pPopup == list)
                return &entry;
        return nullptr;
    }
    // The effects played since the mark.
    std::vector<std::string> SoundsSince(std::size_t mark) const
    {
        std::vector<std::string> files;
        const auto& effects = pf::AudioRecorder::Get().Effects();
        for (std::size_t i = mark; i < effects.size(); ++i)
            files.push_back(effects[i].file);
        return files;
    }
    // The recorder keeps growing during a test, so a test takes the count first and then looks at
    // what was added.
    static std::size_t SoundMark() { return pf::AudioRecorder::Get().Effects().size(); }
    void ExpectClosed() const
    {
        // Closing also resets the caller and the z-order, so the next opening starts without
        // leftovers.
        EXPECT_FALSE(list->IsDisplayed());
        EXPECT_EQ(list->GetCallerType(), Caller::None);
        EXPECT_EQ(list->getLocalZOrder(), UIPopupSelectCountry::kDefaultZOrder);
    }

    testsupport::SentMessages sent;
    UIPopupSelectCountry* list = nullptr;
};

// ---- Opening ----

enum class Form
{
    // The caller's type decides what happens to the choice, and the single select button shows.
    ForCaller,
    // The opener gives a country and two callbacks; the list then shows OK and cancel and reports
    // ClanCreate as its caller.
    Preselected,
};
enum class Message
{
    None,
    Title,
    Town,
    // The title's box was shown and hidden again, then the town shows one.
    TownUnderHiddenTitleBox,
};

// Opens the list through both forms on both screens. On the title a message of the title or of the
// town refuses it; on the town just the town's own does. A refused list must look closed. An
// accepted one is checked for its buttons, mark and popup entry, then closed by the outside touch
// or the back key.
TEST_F(CountryListTest, OpeningIsRefusedUnderAMessageAndShowsTheCallersButtons)
{
    struct Case
    {
        Form form;
        Caller caller;
        // The screen the list is attached to, whose popup list receives the entry.
        int kind;
        Message message;
        bool shown;
    };
    const Case cases[] = {
        {Form::ForCaller, Caller::Login, SCENE_LOBBY, Message::None, true},
        {Form::ForCaller, Caller::ClanInfo, SCENE_LOBBY, Message::None, true},
        {Form::ForCaller, Caller::OptionSetting, SCENE_TOWN, Message::None, true},
        {Form::Preselected, Caller::ClanCreate, SCENE_LOBBY, Message::None, true},
        {Form::Preselected, Caller::ClanCreate, SCENE_TOWN, Message::None, true},
        {Form::ForCaller, Caller::Login, SCENE_LOBBY, Message::Title, false},
        {Form::Preselected, Caller::ClanCreate, SCENE_LOBBY, Message::Title, false},
        {Form::ForCaller, Caller::ClanInfo, SCENE_LOBBY, Message::Town, false},
        {Form::ForCaller, Caller::ClanInfo, SCENE_LOBBY, Message::TownUnderHiddenTitleBox, false},
        {Form::ForCaller, Caller::OptionSetting, SCENE_TOWN, Message::Town, false},
        {Form::Preselected, Caller::ClanCreate, SCENE_TOWN, Message::Town, false},
        // On the town only the town's messages count.
        {Form::ForCaller, Caller::OptionSetting, SCENE_TOWN, Message::Title, true},
    };
    MyClientData& me = *Common::GetMyClientData();
    me.btCountry = 120;
    int at = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(at++);
        if (c.kind == SCENE_TOWN)
            list->ReAttachTo(*town);
        else if (list->getParent() != title)
            list->ReAttachTo(*title);
        ASSERT_EQ(list->GetSceneKind(), c.kind);
        CommonScene& screen = c.kind == SCENE_TOWN ? static_cast<CommonScene&>(*town) : *title;

        town->realMessageBox = true;
        if (c.message == Message::Title || c.message == Message::TownUnderHiddenTitleBox)
            title->SetMessageOn("busy", 1, false);
        // Hidden but still attached: finding this box must not end the search before the town's is
        // looked at.
        if (c.message == Message::TownUnderHiddenTitleBox)
            title->getChildByTag(LobbyScene::kTagMessageBox)->setVisible(false);
        if (c.message == Message::Town || c.message == Message::TownUnderHiddenTitleBox)
            town->SetMessageOn("busy", 17, true, false, false);

        if (c.form == Form::ForCaller)
            list->ShowSelectCountryPopup(c.caller, 10500);
        else
            list->ShowSelectCountryPopup(
                120, [](std::uint8_t) {}, [] {}, 10500);
        EXPECT_EQ(list->IsDisplayed(), c.shown);
        if (c.shown)
        {
            EXPECT_EQ(list->GetCallerType(), c.caller);
            EXPECT_EQ(list->getLocalZOrder(), 10500);
            const bool handsBack = c.caller == Caller::ClanCreate;
            EXPECT_EQ(list->Get<pf::SceneNode>("AlignNode")->isVisible(), handsBack);
            EXPECT_EQ(list->Get<pf::SceneNode>("SelectButton")->isVisible(), !handsBack);
            const CommonScene::PopupEntry* entry = Entry(screen);
            ASSERT_NE(entry, nullptr);
            // A touch outside closes it for the clan information window alone; for the other
            // callers the popup entry forbids that.
            EXPECT_EQ(entry->m_bCloseByOutsideTouch, c.caller == Caller::ClanInfo);
            EXPECT_TRUE(entry->m_bDimBackground);
            if (c.caller == Caller::ClanInfo)
                EXPECT_TRUE(Marked().empty()) << "no clan shown";
            else
            {
                EXPECT_EQ(Marked(), std::vector<int>{119});
                // The scroll to the marked row is animated; without finishing it the row could
                // still be out of view.
                rig.FinishAutoScroll(View());
                EXPECT_TRUE(RowInView(119));
            }
            // Closed by the outside touch (the clan information window's) or the back key.
            if (c.caller == Caller::ClanInfo)
                screen.onTouchPopupOutSide();
            else
                list->onBackKeyRelease(&screen);
        }
        else
            EXPECT_EQ(list->GetCallerType(), Caller::None);
        ExpectClosed();
        EXPECT_EQ(Entry(screen), nullptr);

        // The boxes stay attached as children and would refuse the next case if left visible.
        if (pf::SceneNode* box = title->getChildByTag(LobbyScene::kTagMessageBox))
            box->setVisible(false);
        if (pf::SceneNode* box = town->getChildByTag(TownScene::kTagMessageBox))
            box->setVisible(false);
        town->realMessageBox = false;
    }
}

// ---- The select button ----

struct SelectCase
{
    const char* name;
    Caller caller;
    // The player's country, or the shown clan's (-1: no clan shown).
    int start;
    // The clan manager's last choice.
    std::uint8_t manager;
    // 0: no row touched.
    std::uint8_t chosen;
    // Without a town a changed country is still sent, but the HUD and the clan window get no call.
    bool withTown;
    std::vector<Bytes> sends;
    int stored; // "Ctr" afterwards; -1 when not written
    std::vector<std::string> calls;
};

TEST_F(CountryListTest, TheSelectButtonAppliesTheChoiceForItsCaller)
{
    // Login sends this each time, ahead of a changed country. A pair such as {12, 30} carries the
    // chosen country in its last byte, and so does the longer clan message.
    const Bytes entry = {243, kHero, 0, 0, 0, 0, 0};
    const std::vector<std::string> hud = {"HUD.RefreshUserCountry", "HUD.OpenOptionSettingUI"};
    // A choice counts as a change when it differs from the current country: 12 to 12 sends
    // nothing, 12 to 30 sends and stores 30. The options case makes both HUD calls either way as
    // long as there is a town. A clan's country is not written to the store.
    const SelectCase cases[] = {
        {"options, unchanged", Caller::OptionSetting, 12, 0, 0, true, {}, -1, hud},
        {"options, same row", Caller::OptionSetting, 12, 0, 12, true, {}, -1, hud},
        {"options, changed", Caller::OptionSetting, 12, 0, 30, true, {{12, 30}}, 30, hud},
        {"options, no town", Caller::OptionSetting, 12, 0, 30, false, {{12, 30}}, 30, {}},
        {"login, none", Caller::Login, 0, 0, 0, true, {entry}, -1, {}},
        {"login, chosen", Caller::Login, 0, 0, 5, true, {entry, {12, 5}}, 5, {}},
        {"login, same", Caller::Login, 5, 0, 5, false, {entry}, -1, {}},
        {"clan, unchanged", Caller::ClanInfo, 4, 0, 0, true, {}, -1, {}},
        {"clan, changed", Caller::ClanInfo, 4, 4, 9, true, {{198, kOwnClan, 0, 0, 0, 9}}, -1, {FlagCall(9)}},
        {"clan, no town", Caller::ClanInfo, 4, 0, 9, false, {{198, kOwnClan, 0, 0, 0, 9}}, -1, {}},
        // Another member changed the record to 7 since this client chose 5: 5 is a change.
        {"clan, record moved on",
         Caller::ClanInfo,
         7,
         5,
         5,
         true,
         {{198, kOwnClan, 0, 0, 0, 5}},
         -1,
         {FlagCall(5)}},
        {"clan, none shown", Caller::ClanInfo, -1, 0, 9, true, {}, -1, {}},
    };
    MyClientData& me = *Common::GetMyClientData();
    GuildRecord* own = Clans().findOrAddGuildRecord(kOwnClan);
    pf::Prefs& prefs = pf::Prefs::Get();
    for (const SelectCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const bool clan = c.caller == Caller::ClanInfo;
        if (clan)
        {
            Clans().SetCurrentGuild(c.start >= 0 ? own : nullptr);
            own->btCountry = static_cast<std::uint8_t>(c.start < 0 ? 0 : c.start);
            Clans().SetSelectedCountry(c.manager);
            // A value no clan case chooses, so the last check would notice a clan choice written
            // to the player.
            me.btCountry = 50;
        }
        else
            me.btCountry = static_cast<std::uint8_t>(c.start);
        // Removed for each case, so Has tells whether this case wrote the key and not an earlier
        // one.
        prefs.Remove("Ctr");
        const int flushes = prefs.FlushCount();
        Cloud::MapData::SetTownScene(c.withTown ? town : nullptr);

        list->ShowSelectCountryPopup(c.caller, 10100);
        ASSERT_TRUE(list->IsDisplayed());
        EXPECT_EQ(list->GetCountry(), clan ? (c.start < 0 ? 0 : c.start) : c.start)
            << "the current one marked";
        // Selected before the calls, messages and sounds are cleared, so what is checked below
        // comes from the select button alone.
        if (c.chosen != 0)
            View()->setCurSelectedIndex(c.chosen - 1);
        Calls().clear();
        sent.Take();
        const std::size_t sounds = SoundMark();
        Tap(list->Get<pf::Widget>("SelectButton"));
        Cloud::MapData::SetTownScene(town);

        EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"check01.ogg"});
        ExpectClosed();
        EXPECT_EQ(sent.Take(), c.sends);
        EXPECT_EQ(Calls(), c.calls);
        if (c.stored >= 0)
        {
            EXPECT_EQ(prefs.GetInt("Ctr", -1), c.stored);
            EXPECT_EQ(prefs.FlushCount(), flushes + 1);
        }
        else
        {
            EXPECT_FALSE(prefs.Has("Ctr"));
            EXPECT_EQ(prefs.FlushCount(), flushes);
        }
        if (clan)
        {
            // With no row touched the clan's current country stands in as the choice. In "clan,
            // changed" the start is 4 and the choice 9: after the tap both the manager and the
            // record read 9, with no answer awaited.
            const std::uint8_t choice = c.chosen != 0 ? c.chosen : static_cast<std::uint8_t>(own->btCountry);
            EXPECT_EQ(Clans().GetSelectedCountry(), choice) << "kept as this client's choice";
            if (c.start >= 0)
            {
                EXPECT_EQ(own->btCountry, choice);
            }
            EXPECT_EQ(me.btCountry, 50) << "the player's own country stays";
        }
        else
            EXPECT_EQ(me.btCountry, c.chosen != 0 ? c.chosen : c.start);
    }
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "UIPopupSelectCountry").size(), 1u);
}

// ---- The clan windows' form ----

TEST_F(CountryListTest, APreselectedCountryIsMarkedSilentlyAndOkHandsItBackOnce)
{
    std::vector<int> chosen;
    int cancels = 0;
    // Never touched: OK keeps the list open.
    list->ShowSelectCountryPopup(
        0, [&](std::uint8_t c) { chosen.push_back(c); }, [&] { ++cancels; }, 900);
    EXPECT_TRUE(Marked().empty());
    std::size_t sounds = SoundMark();
    Tap(OkButton());
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"check01.ogg"});
    EXPECT_TRUE(list->IsDisplayed());
    EXPECT_TRUE(chosen.empty());
    list->Hide();

    // Preselected 5: row 4 through the list's own selection, without a sound.
    sounds = SoundMark();
    list->ShowSelectCountryPopup(
        5, [&](std::uint8_t c) { chosen.push_back(c); }, [&] { ++cancels; }, 900);
    EXPECT_TRUE(SoundsSince(sounds).empty());
    EXPECT_EQ(View()->getCurSelectedIndex(), 4);
    EXPECT_EQ(Marked(), std::vector<int>{4});
    // A touched row is marked alone, also silently.
    View()->setCurSelectedIndex(20);
    EXPECT_EQ(Marked(), std::vector<int>{20});
    EXPECT_TRUE(SoundsSince(sounds).empty());
    // Row 20 was touched last, so OK hands over country 21 and not the preselected 5.
    Tap(OkButton());
    ExpectClosed();
    EXPECT_EQ(chosen, std::vector<int>{21});
    EXPECT_EQ(cancels, 0);
    // The list is closed by now, but the tap is sent to the button all the same; the callback must
    // already be gone.
    Tap(OkButton());
    EXPECT_EQ(chosen.size(), 1u) << "the callback ran once";

    // Preselected 0 keeps the list's earlier row: no mark shows, yet OK hands that row over.
    list->ShowSelectCountryPopup(
        0, [&](std::uint8_t c) { chosen.push_back(c); }, [&] { ++cancels; }, 900);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(View()->getCurSelectedIndex(), 20);
    Tap(OkButton());
    EXPECT_EQ(chosen, (std::vector<int>{21, 21}));

    // Cancel runs its callback once.
    list->ShowSelectCountryPopup(
        3, [&](std::uint8_t c) { chosen.push_back(c); }, [&] { ++cancels; }, 900);
    sounds = SoundMark();
    Tap(CancelButton());
    EXPECT_EQ(SoundsSince(sounds), std::vector<std::string>{"cancel01.ogg"});
    ExpectClosed();
    Tap(CancelButton());
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(sent.Take().empty()) << "this form sends nothing itself";
}

// Guards the order inside OK: the list has to close and let go of its callbacks before it runs
// one. If it cleared up after the callback instead, it would close the list that the callback has
// just opened and drop the new callbacks.
TEST_F(CountryListTest, ACallbackThatOpensTheListAgainKeepsItsNewCallbacks)
{
    std::vector<std::string> seen;
    const auto reopen = [&](std::uint8_t c)
    {
        seen.push_back("first " + Str(c));
        list->ShowSelectCountryPopup(
            c, [&](std::uint8_t d) { seen.push_back("second " + Str(d)); },
            [&] { seen.push_back("second cancel"); }, 900);
    };
    list->ShowSelectCountryPopup(
        8, reopen, [&] { seen.push_back("first cancel"); }, 900);
    Tap(OkButton());
    EXPECT_TRUE(list->IsDisplayed()) << "opened again by the callback";
    EXPECT_EQ(list->GetCallerType(), Caller::ClanCreate);
    // Cancel must reach the second pair; "first cancel" here would mean that the old callbacks
    // were kept.
    Tap(CancelButton());
    EXPECT_EQ(seen, (std::vector<std::string>{"first 8", "second cancel"}));
    // The back key closes without running a callback; the next opening replaces them.
    list->ShowSelectCountryPopup(
        2, [&](std::uint8_t d) { seen.push_back("third " + Str(d)); },
        [&] { seen.push_back("third cancel"); }, 900);
    list->onBackKeyRelease(title);
    ExpectClosed();
    // Still the two entries from above: the back key runs neither the third choice nor its cancel.
    EXPECT_EQ(seen.size(), 2u);
    // An empty cancel callback is accepted at opening. OK must then report "fourth", although the
    // third pair was never run.
    list->ShowSelectCountryPopup(
        2, [&](std::uint8_t d) { seen.push_back("fourth " + Str(d)); }, {}, 900);
    Tap(OkButton());
    EXPECT_EQ(seen.back(), "fourth 2");
}

// ---- Rows ----

TEST_F(CountryListTest, The182RowsShowFlagAndNameAndOneCheckMark)
{
    ASSERT_EQ(View()->getItemCount(), 182u);
    ASSERT_EQ(list->GetKeyCount(), 182u);
    pf::SceneNode* background = RowButton(181)->getChildByTag(12);
    ASSERT_NE(background, nullptr);
    const pf::ImageNode* flag = nullptr;
    const pf::Label* name = nullptr;
    for (pf::SceneNode* child : background->getChildren())
    {
        if (auto* image = dynamic_cast<pf::ImageNode*>(child))
            flag = image;
        if (auto* label = dynamic_cast<pf::Label*>(child))
            name = label;
    }
    ASSERT_NE(flag, nullptr);
    // Cells are 51 wide and start 31 apart downwards, with 30 of that shown: column 1 begins at x
    // = 51 and row 9 at y = 9 * 31 = 279.
    EXPECT_EQ(flag->getTextureRect(), pf::Rect2(51, 279, 51, 30)) << "cell (1, 9) of the flag atlas";
    ASSERT_NE(name, nullptr);
    // The names are numbered from 60000 plus the country, so 182 is string 60182. The next check
    // rules out that both sides hold the same fallback text.
    EXPECT_EQ(name->getString(), ReferenceManager::Language.GetString(60182));
    EXPECT_NE(name->getString(), "Empty String");
    EXPECT_EQ(View()->getItem(181)->getContentSize(), pf::Extent2(380, 65));

    // A tap on a row selects it through the list; a second choice leaves one mark.
    Common::GetMyClientData()->btCountry = 0;
    list->ShowSelectCountryPopup(Caller::OptionSetting, 10100);
    EXPECT_TRUE(Marked().empty());
    const std::size_t sounds = SoundMark();
    View()->setCurSelectedIndex(3);
    View()->setCurSelectedIndex(10);
    EXPECT_EQ(Marked(), std::vector<int>{10});
    EXPECT_EQ(list->GetCountry(), 11);
    // A choice in this form sounds, unlike one in the preselected form, and each of the two
    // selections plays once.
    EXPECT_EQ(SoundsSince(sounds), (std::vector<std::string>{"check01.ogg", "check01.ogg"}));
}
} // namespace
