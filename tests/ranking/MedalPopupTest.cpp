// The medal collection popup in a running town: the hero handed over by town event 28, picks by
// touch, and what closing stores and sends (message 45); the rows of battle and star-league medals.
#include "town/LeagueTownFixture.h"

#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Ranking/UIPopupLobbyMedal.h"
#include "UI/Shop/UILobbyHeroShop.h"

#include "pf/Sound.h"
#include "pf/Widgets.h"

#include <string>
#include <vector>

namespace
{
using TouchType = pf::Widget::TouchEventType;

// The cases follow one route: give a hero medals with Own, hand the hero over with Open, tap
// medals, close, then read what was stored, sent and refreshed. Widgets and ownership bits count
// medals from 0, while the pending, stored and sent values are that index plus one, with 0 for no
// medal. Sent messages and recorded calls pile up in the fixture, so a case clears or takes them
// before the step it wants to measure.
class SpyHeroShop : public UILobbyHeroShop
{
public:
    void Refresh() override
    {
        // Recorded before the real refresh runs, so the shop still behaves normally while the
        // calls are counted.
        Rec("HeroShop.Refresh");
        UILobbyHeroShop::Refresh();
    }
};

class MedalPopupTest : public LeagueTownFixture
{
public:
    void SetUp() override
    {
        // The spy has to be in place under the shop's tag before the base SetUp brings the town
        // up. The log is cleared last so that start-up calls don't count.
        Put<SpyHeroShop>(Tag::UILobbyHeroShop);
        LeagueTownFixture::SetUp();
        Calls().clear();
    }
    UIPopupLobbyMedal* Popup() { return UI<UIPopupLobbyMedal>(Tag::UIPopupLobbyMedal); }
    // Heroes are numbered from 1 and records from 0, so hero 0 would index before the array.
    static GameRecord& Hero(int hero) { return Common::GetMyClientData()->stRecord[hero - 1]; }
    // Bit n of medals means medal index n is owned, but shown is n + 1, or 0 for none. Own(3, 1ull
    // << 3, 4) therefore gives hero 3 medal index 3 and wears it.
    static void Own(int hero, std::uint64_t medals, std::uint8_t shown)
    {
        GameRecord& r = Hero(hero);
        r.btChar = static_cast<unsigned char>(hero);
        r.bBuy = 1;
        r.ulMedal[0] = medals;
        r.btMedal = shown;
    }
    // Town event 28 as the hero shop's medal button raises it, then the popup shown.
    void Open(std::uint8_t hero)
    {
        // The event comes before Show because it names the hero to display; shown without it, the
        // popup takes the selected hero.
        UIEvent::Notify(town, mediator, TownUIEvent::MedalHero, {pf::Variant(hero)});
        mediator->Show(Tag::UIPopupLobbyMedal, true);
    }
    void Tap(int medal)
    {
        // The index must be 0 to 57: GetMedalWidget returns null past the last medal, and the
        // result is used unchecked.
        pf::Button* button = Popup()->GetMedalWidget(medal)->GetButton();
        button->sendTouchEvent(TouchType::Began);
        button->sendTouchEvent(TouchType::Ended);
    }
    void Close() { rig.Click(Popup()->Get<pf::Button>("BackButton")); }
    std::vector<int> Marked()
    {
        // All marked indexes are gathered, not just the first, so a mark left on the previous
        // medal would fail the comparison.
        std::vector<int> marked;
        for (int i = 0; i < MedalWidget::kMedalCount; ++i)
            if (Popup()->GetMedalWidget(i)->GetSelectMark()->isVisible())
                marked.push_back(i);
        return marked;
    }
    std::vector<Bytes> Sent45()
    {
        // Taking the messages empties the record, so each call reports only what was sent since
        // the last one. Messages with another first byte are dropped along the way.
        std::vector<Bytes> found;
        for (const Bytes& body : sent.Take())
            if (!body.empty() && body[0] == 45)
                found.push_back(body);
        return found;
    }
    int Refreshes() const
    {
        // Counts since the last Calls().clear(); each comparison adds 0 or 1.
        int n = 0;
        for (const std::string& c : Calls())
            n += c == "HeroShop.Refresh";
        return n;
    }
};

TEST_F(MedalPopupTest, APickMovesTheMarkAndClosingStoresAndSendsIt)
{
    // Medals 3 and 5 are owned and the stored value 4 stands for index 3, so the mark starts on
    // widget 3.
    Own(3, (1ull << 3) | (1ull << 5), 4);
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    // Set to the worn medal so that its drop to 0 after closing can be seen.
    Cloud::GUIData::SetSelectedMedal(4);
    Open(3);
    ASSERT_TRUE(Popup()->IsDisplayed());
    EXPECT_EQ(Marked(), std::vector<int>{3});
    EXPECT_TRUE(Popup()->GetMedalWidget(3)->GetHaveMedal());
    EXPECT_FALSE(Popup()->GetMedalWidget(3)->GetCover()->isVisible());
    EXPECT_TRUE(Popup()->GetMedalWidget(4)->GetCover()->isVisible());

    Tap(5);
    EXPECT_EQ(Popup()->GetPendingMedal(), 6);
    EXPECT_EQ(Marked(), std::vector<int>{5});
    // Tapping the marked medal again gives it back, leaving 0 pending.
    Tap(5);
    EXPECT_EQ(Popup()->GetPendingMedal(), 0);
    EXPECT_TRUE(Marked().empty());
    // A medal the hero lacks changes nothing.
    Tap(7);
    EXPECT_EQ(Popup()->GetPendingMedal(), 0);
    EXPECT_TRUE(Marked().empty());
    EXPECT_EQ(Hero(3).btMedal, 4) << "nothing is stored before closing";
    EXPECT_TRUE(Sent45().empty());

    Calls().clear();
    Close();
    EXPECT_FALSE(Popup()->IsDisplayed());
    EXPECT_EQ(Hero(3).btMedal, 0);
    EXPECT_EQ(Cloud::GUIData::GetSelectedMedal(), 0);
    // The body is the message number, the hero and the new medal value; 0 takes the medal off.
    EXPECT_EQ(Sent45(), (std::vector<Bytes>{{45, 3, 0}}));
    EXPECT_EQ(Refreshes(), 1);
}

TEST_F(MedalPopupTest, ClosingWithoutAChangeSendsAndRefreshesNothing)
{
    Own(3, 1ull << 3, 4);
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    // Hidden before it ever showed a hero (as the town hides its windows): nothing to store.
    Calls().clear();
    mediator->Hide(Tag::UIPopupLobbyMedal);
    Popup()->Hide();
    EXPECT_TRUE(Sent45().empty());
    EXPECT_EQ(Refreshes(), 0);
    EXPECT_EQ(Hero(3).btMedal, 4);
    Open(3);
    Tap(3); // given back
    Tap(3); // and picked again
    // The pending value is back at the stored 4, so closing finds no difference however many taps
    // were made.
    EXPECT_EQ(Popup()->GetPendingMedal(), 4);
    Calls().clear();
    Close();
    EXPECT_TRUE(Sent45().empty());
    EXPECT_EQ(Refreshes(), 0);
    EXPECT_EQ(Hero(3).btMedal, 4);
}

// A pick made for the hero the shop showed belongs to that hero, not to the selected one.
TEST_F(MedalPopupTest, ThePickGoesToTheHeroShownNotTheSelectedOne)
{
    Own(3, 1ull << 1, 2);
    Own(5, 1ull << 2, 0);
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    Cloud::GUIData::SetSelectedMedal(2);
    Open(5);
    EXPECT_TRUE(Marked().empty());
    EXPECT_TRUE(Popup()->GetMedalWidget(2)->GetHaveMedal());
    EXPECT_FALSE(Popup()->GetMedalWidget(1)->GetHaveMedal());
    // Index 2 becomes value 3, which is stored for hero 5 and sent. The selected medal stays 2
    // because it belongs to hero 3.
    Tap(2);
    Close();
    EXPECT_EQ(Sent45(), (std::vector<Bytes>{{45, 5, 3}}));
    EXPECT_EQ(Hero(5).btMedal, 3);
    EXPECT_EQ(Hero(3).btMedal, 2);
    EXPECT_EQ(Cloud::GUIData::GetSelectedMedal(), 2);

    // A hero not owned has no medals: closing leaves the selected hero's medal as it is.
    Open(9);
    EXPECT_EQ(Popup()->GetPendingMedal(), 0);
    // Hero 3 owns medal 1 and hero 9 does not, so a popup still using the selected hero's medals
    // would react to this tap.
    Tap(1);
    Close();
    EXPECT_TRUE(Sent45().empty());
    EXPECT_EQ(Hero(3).btMedal, 2);
    EXPECT_EQ(Cloud::GUIData::GetSelectedMedal(), 2);

    // Without event 28 the selected hero is shown.
    mediator->Show(Tag::UIPopupLobbyMedal, true);
    // Hero 3's stored 2 marks index 1, which also shows that hero 9 from the last opening is
    // forgotten.
    EXPECT_EQ(Marked(), std::vector<int>{1});
    Close();
    EXPECT_TRUE(Sent45().empty());
}

TEST_F(MedalPopupTest, TenRowsHoldTheFiftyEightBattleMedals)
{
    UIPopupLobbyMedal& popup = *Popup();
    const auto& rows = popup.GetList()->getItems();
    ASSERT_EQ(rows.size(), 10u) << "no star-league medals owned";
    EXPECT_EQ(popup.GetStarLeagueRowCount(), 0);
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        std::vector<int> held;
        for (pf::SceneNode* child : rows[r]->getChildren())
            if (auto* medal = dynamic_cast<MedalWidget*>(child))
                held.push_back(medal->GetMedalIndex());
        std::vector<int> expected;
        // Six to a row: nine full rows hold 0 to 53 and the tenth holds 54 to 57, where the limit
        // of 58 cuts it short.
        for (int i = static_cast<int>(r) * 6; i < static_cast<int>(r) * 6 + 6 && i < 58; ++i)
            expected.push_back(i);
        EXPECT_EQ(held, expected) << "row " << r;
    }
    EXPECT_EQ(popup.GetMedalWidget(58), nullptr);
    // Columns 87 apart; names and gold from the medal's index.
    MedalWidget& m = *popup.GetMedalWidget(13);
    // 13 is column 1 of row 2 (13 = 2 * 6 + 1), hence one step of 87 plus the offset of 40.
    EXPECT_FLOAT_EQ(m.getPositionX(), 87.0f + 40.0f);
    EXPECT_EQ(MedalWidget::GetGoldBonus(13), 40u);
    EXPECT_STREQ(MedalWidget::GetConditionText(13), "80%");
    EXPECT_STREQ(MedalWidget::GetConditionText(0), "");
    EXPECT_STREQ(MedalWidget::GetConditionText(57), "25");
}

TEST_F(MedalPopupTest, StarLeagueMedalsOwnedWhenBuiltFollowTheBattleMedals)
{
    MyClientData& me = *Common::GetMyClientData();
    struct Case
    {
        const char* name;
        std::uint64_t firstHalf, secondHalf;
        std::vector<unsigned> sheets;
        std::vector<int> perRow;
    } cases[] = {
        {"id 0 in both halves", 1, 1, {0, 42}, {2}},
        {"seven medals start a second row", 0x7F, 0, {0, 1, 2, 3, 4, 5, 6}, {6, 1}},
        {"season 2's rank-1 medal and season 12's", 1ull << 13, 1ull << 41, {13, 83}, {2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        me.ulStarLeagueMedal[0] = c.firstHalf;
        me.ulStarLeagueMedal[1] = c.secondHalf;
        // Star-league rows are made when the popup is built, so every case needs a fresh popup
        // after the record is written.
        pf::Ref<UIPopupLobbyMedal> popup(UIFactory::CreateUI<UIPopupLobbyMedal>());
        ASSERT_NE(popup.get(), nullptr);
        const auto& rows = popup->GetList()->getItems();
        ASSERT_EQ(popup->GetStarLeagueRowCount(), static_cast<int>(c.perRow.size()));
        std::vector<unsigned> sheets;
        std::vector<LeagueMatchMedalWidget*> widgets;
        for (std::size_t r = 0; r < c.perRow.size(); ++r)
        {
            int n = 0;
            for (pf::SceneNode* child : rows[10 + r]->getChildren())
                if (auto* medal = dynamic_cast<LeagueMatchMedalWidget*>(child))
                {
                    // The position restarts with each row, while the child index checked below
                    // runs on across rows: the seventh medal is first in its row but has index 6.
                    EXPECT_FLOAT_EQ(medal->getPositionX(), 87.0f * n + 43.0f);
                    sheets.push_back(medal->GetMedalIndex());
                    widgets.push_back(medal);
                    ++n;
                }
            EXPECT_EQ(n, c.perRow[r]);
        }
        EXPECT_EQ(sheets, c.sheets);
        for (std::size_t i = 0; i < widgets.size(); ++i)
            EXPECT_EQ(widgets[i]->GetChildIdx(), i);
        // Wrapped in std::string to compare the text; two plain char pointers would compare
        // addresses.
        if (std::string(c.name) == "id 0 in both halves")
        {
            EXPECT_EQ(widgets[0]->GetName(), "Season 1 Grade Medal I");
            EXPECT_EQ(widgets[1]->GetName(), "Season 7 Grade Medal I");
        }
    }
    // The town's own popup was built before: it keeps its rows.
    EXPECT_EQ(Popup()->GetStarLeagueRowCount(), 0);
}

TEST_F(MedalPopupTest, TheAchievementButtonActsOnTouchEnd)
{
    mediator->Show(Tag::UIPopupLobbyMedal, true);
    auto* button = Popup()->Get<pf::Button>("AchieveButton");
    auto played = [this]
    {
        int n = 0;
        for (const auto& e : rig.Audio().Effects())
            n += e.file == std::string("check01.ogg");
        return n;
    };
    // Counted relative to this point, so a sound played earlier cannot disturb the result.
    const int before = played();
    button->sendTouchEvent(TouchType::Began);
    EXPECT_EQ(played(), before);
    button->sendTouchEvent(TouchType::Ended);
    EXPECT_EQ(played(), before + 1);
}
} // namespace
