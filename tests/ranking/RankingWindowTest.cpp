// The ranking window at work over the loopback game connection: what it asks for on the first and
// later openings, the ranking events it reacts to, its tabs and side lists, the rows built from the
// store, the refused answers, the top-bar buttons and hero indexes past the buttons and lists.
#include "ranking/RankingListsFixture.h"

#include "Cloud/GUIData.h"
#include "Common/CPList.h"
#include "Ranking/LeagueMatchUtil.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventTypes.h"

#include "pf/Host.h"

#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;
using R = UILobbyRanking;

// Each test touches the window's buttons, feeds it packets through Receive and checks what was
// sent and shown. sent.Take() empties the record as it returns it, so an expectation covers only
// the messages since the previous Take.
class RankingWindowTest : public RankingListsFixture
{
public:
    // Every list the first opening asks for, answered with the player somewhere in each.
    void AnswerEverything()
    {
        // The player is second in the battle-royale and bomb lists, third in the league and first
        // in hero 0's list, which gives the home cards their texts 3, 2, 1 and 2.
        for (std::uint8_t kind = 0; kind < 4; ++kind)
            Receive(BattleRoyalList(kind, {{5, 30}, {kMe, 20}}));
        for (std::uint8_t kind = 0; kind < 3; ++kind)
            Receive(BombList(kind, {{5, 30}, {kMe, 20}}));
        Receive(LeagueList({{5, 3000}, {6, 2000}, {kMe, 1000}}));
        Receive(HeroList(0, {{kMe, 900}, {5, 800}}));
    }
};

// The first opening asks for every list in order; a later opening asks for nothing.
TEST_F(RankingWindowTest, TheFirstOpeningAsksForEveryListOnceAndTheAnswersFillTheHomeCards)
{
    // The selected character goes out as the second byte of request 90. The hero whose list is
    // asked for comes from answer 114 instead, so the last request below is {70, 0, 0} in spite of
    // the 3.
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    mediator->Show(Tag::UIPopupMenu, true);
    Touch(UI<UIPopupMenu>(Tag::UIPopupMenu)->Get<pf::Button>("RankingButton"));
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{90, 3}}));
    EXPECT_TRUE(LoadingShown());
    EXPECT_FALSE(Ranking()->IsDisplayed());

    Receive({114, 0});
    UILobbyRanking& w = *Ranking();
    ASSERT_TRUE(w.IsDisplayed());
    EXPECT_EQ(w.getRankingMode(), R::RANKING_HOME);
    EXPECT_TRUE(Shown(R::HomePage));
    EXPECT_FALSE(Shown(R::ListPage));
    // The comparison includes the order: 204 for battle-royale kinds 0-3, 207 for bomb kinds 0-2,
    // 87 for the star league and 70 for the hero list.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{204, 0, 0},
                                               {204, 0, 1},
                                               {204, 0, 2},
                                               {204, 0, 3},
                                               {207, 0, 0},
                                               {207, 0, 1},
                                               {207, 0, 2},
                                               {87},
                                               {70, 0, 0}}));

    AnswerEverything();
    EXPECT_TRUE(sent.Take().empty()) << "answers ask for nothing more";
    EXPECT_FALSE(LoadingShown());
    const auto& cards = w.GetHomeCardRankLabels();
    ASSERT_EQ(cards.size(), 4u);
    EXPECT_EQ(cards[0]->getString(), "3") << "star league";
    EXPECT_EQ(cards[1]->getString(), "2") << "battle royale";
    EXPECT_EQ(cards[2]->getString(), "1") << "all heroes";
    EXPECT_EQ(cards[3]->getString(), "2") << "bomb";
    EXPECT_EQ(w.GetMyLeagueRank(), 3);
    EXPECT_EQ(w.GetMyTotalRank(), 1);

    // Back, then the menu again: only 90 goes out, and the answer opens the window from the store.
    Touch(w.Get<pf::Button>(R::BackButton));
    EXPECT_FALSE(w.IsDisplayed());
    OpenFromMenu();
    EXPECT_TRUE(w.IsDisplayed());
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{90, 3}}));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(cards[1]->getString(), "2");
    EXPECT_TRUE(Asserts().empty());
}

// Each tab: its own button selected, the widgets of its page, and the list it shows.
TEST_F(RankingWindowTest, EachTabShowsItsWidgetsAndItsList)
{
    // Without a region the star-league tab shows a text and no rows, so one is set for the three
    // rows expected below.
    Common::GetMyClientData()->btStarRegion = 1;
    OpenFromMenu();
    AnswerEverything();
    sent.Take();

    struct Case
    {
        R::Key tab;
        int mode;
        bool heroes, rows, brSorts, region, season, board, home;
        int bombSorts; // -1 unchanged
        std::size_t rowCount;
    };
    // The order of the cases matters. Home follows Bomb and expects the bomb sort list still shown
    // and two rows still in the list: going home hides the list page and leaves its contents as
    // the last tab set them.
    const Case cases[] = {
        {R::StarLeagueTab, 1, false, true, false, true, true, false, false, 0, 3},
        {R::BattleRoyalTab, 2, false, true, true, false, false, false, false, 0, 2},
        {R::CharacterTab, 3, true, true, false, false, false, true, false, 0, 2},
        {R::BombTab, 4, false, true, false, false, false, false, false, 1, 2},
        {R::HomeTab, 0, false, false, false, false, true, false, true, 1, 2},
    };
    // Indexed by mode, so the order must follow the mode numbers 0 to 4; with mode 2 selected,
    // tabs[2] is the one button disabled.
    const R::Key tabs[] = {R::HomeTab, R::StarLeagueTab, R::BattleRoyalTab, R::CharacterTab, R::BombTab};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        Tab(c.tab);
        UILobbyRanking& w = *Ranking();
        EXPECT_EQ(w.getRankingMode(), c.mode);
        for (int m = 0; m < 5; ++m)
            EXPECT_EQ(w.Get<pf::Button>(tabs[m])->isEnabled(), m != c.mode) << m;
        EXPECT_EQ(Shown(R::HeroList), c.heroes);
        EXPECT_EQ(Shown(R::RankList), c.rows);
        EXPECT_EQ(Shown(R::BRSortList), c.brSorts);
        EXPECT_EQ(Shown(R::BombSortList), c.bombSorts == 1);
        EXPECT_EQ(Shown(R::RegionLabel), c.region);
        EXPECT_EQ(Shown(R::SeasonBlock), c.season);
        EXPECT_EQ(Shown(R::LeaderboardButton), c.board);
        EXPECT_EQ(Shown(R::HomePage), c.home);
        EXPECT_EQ(Shown(R::ListPage), !c.home);
        EXPECT_EQ(w.Get<pf::ListView>(R::RankList)->getItemCount(), c.rowCount);
        EXPECT_FALSE(LoadingShown());
    }
    EXPECT_TRUE(sent.Take().empty()) << "every list came from the store";
}

// Headers by kind, zero scores skipped with places kept without gaps.
TEST_F(RankingWindowTest, BattleRoyalKindsPickTheirHeaderAndSkipZeroScores)
{
    OpenFromMenu();
    Receive(BattleRoyalList(0, {{5, 0}, {6, 0}}));
    // Of players 5 to 9 the rows keep 5, 7 and 9, numbered 1, 2, 3 and not 1, 3, 5.
    Receive(BattleRoyalList(1, {{5, 9}, {6, 0}, {7, 8}, {8, 0}, {9, 7}}));
    Receive(BattleRoyalList(2, {{5, 4}}));
    Receive(BattleRoyalList(3, {{5, 3}, {6, 2}}));
    Tab(R::BattleRoyalTab);
    EXPECT_TRUE(Places().empty()) << "all-zero scores show an empty list";

    struct Case
    {
        int kind;
        bool average;
        std::vector<std::string> places;
        std::vector<std::string> nicks;
    };
    // Kinds 1 and 3 show the average header, 2 and 0 the count header. Kind 0 comes last, so its
    // touch is a change from kind 3 and its empty result shows that kind 3's two rows were
    // cleared.
    const Case cases[] = {
        {1, true, {"1", "2", "3"}, {"p5", "p7", "p9"}},
        {2, false, {"1"}, {"p5"}},
        {3, true, {"1", "2"}, {"p5", "p6"}},
        {0, false, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Touch(Ranking()->GetBRSortButton(c.kind));
        EXPECT_EQ(Ranking()->GetBRSort(), c.kind);
        EXPECT_EQ(Shown(R::BRAverageHeader), c.average);
        EXPECT_EQ(Shown(R::BRCountHeader), !c.average);
        for (const R::Key hidden :
             {R::CharacterScoreHeader, R::CharacterHeader, R::LeagueHeader, R::BombSortHeader})
            EXPECT_FALSE(Shown(hidden)) << hidden;
        EXPECT_EQ(Places(), c.places);
        EXPECT_EQ(Nicknames(), c.nicks);
        for (int k = 0; k < R::kBRSortCount; ++k)
            EXPECT_EQ(Ranking()->GetBRSortButton(k)->isEnabled(), k != c.kind) << k;
        EXPECT_FALSE(LoadingShown());
    }
    // One 90 and nine list requests make ten; a sort button that asked again would raise the
    // count.
    EXPECT_EQ(sent.Take().size(), 10u) << "only 90 and the first opening's requests";
}

// The battle-royale tab reopens on kind 0, the bomb tab on the kind last shown; a hero-list
// answer while kind 2 shows puts the battle-royale page back to kind 0.
TEST_F(RankingWindowTest, TabsReopenOnTheirKinds)
{
    OpenFromMenu();
    AnswerEverything();
    Receive(BombList(2, {{5, 9}, {6, 8}, {7, 0}}));
    sent.Take();

    Tab(R::BattleRoyalTab);
    Touch(Ranking()->GetBRSortButton(2));
    ASSERT_EQ(Ranking()->GetBRSort(), 2);
    Tab(R::HomeTab);
    Tab(R::BattleRoyalTab);
    EXPECT_EQ(Ranking()->GetBRSort(), 0);
    EXPECT_FALSE(Ranking()->GetBRSortButton(0)->isEnabled());

    Tab(R::BombTab);
    Touch(Ranking()->GetBombSortButton(2));
    ASSERT_EQ(Ranking()->GetBombSort(), 2);
    EXPECT_EQ(Places(), (std::vector<std::string>{"1", "2"}));
    // The bomb header is an image, so its kind is checked by the part of the texture it displays;
    // kind 2 uses the 60 by 70 piece starting at x 760.
    EXPECT_EQ(Ranking()->Get<pf::ImageNode>(R::BombSortHeader)->getTextureRect(), pf::Rect2(760, 0, 60, 70));
    Tab(R::HomeTab);
    Tab(R::BombTab);
    EXPECT_EQ(Ranking()->GetBombSort(), 2);
    EXPECT_EQ(Places(), (std::vector<std::string>{"1", "2"}));

    Tab(R::BattleRoyalTab);
    Touch(Ranking()->GetBRSortButton(2));
    // The answer's hero index 4 must not be taken for a battle-royale kind: the sort goes to 0 and
    // the page stays.
    Receive(HeroList(4, {{5, 10}}));
    EXPECT_EQ(Ranking()->GetBRSort(), 0);
    EXPECT_EQ(Ranking()->getRankingMode(), R::RANKING_BATTLE_ROYAL);
    EXPECT_TRUE(sent.Take().empty());
}

// The hero page: a hero's list asked for once, then built from the store; the selected button.
TEST_F(RankingWindowTest, HeroButtonsAskOnceAndSelectTheirList)
{
    OpenFromMenu();
    AnswerEverything();
    sent.Take();
    Tab(R::CharacterTab);
    EXPECT_EQ(Places(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(Ranking()->GetHeroButton(0)->isEnabled());

    Touch(Ranking()->GetHeroButton(5));
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{70, 5, 0}}));
    EXPECT_TRUE(LoadingShown());
    Receive(HeroList(5, {{7, 30}, {8, 20}, {9, 10}}));
    EXPECT_FALSE(LoadingShown());
    EXPECT_EQ(Nicknames(), (std::vector<std::string>{"p7", "p8", "p9"}));
    for (int i = 0; i < R::kHeroButtonCount; ++i)
        EXPECT_EQ(Ranking()->GetHeroButton(i)->isEnabled(), i != 5) << i;
    EXPECT_EQ(Ranking()->Get<pf::ListView>(R::HeroList)->getCurSelectedIndex(), 5);
    EXPECT_TRUE(Shown(R::CharacterHeader));
    EXPECT_TRUE(Shown(R::CharacterScoreHeader));

    // Hero 0 shows in between, so the second touch of 5 has to rebuild p7, p8, p9 from the store
    // and cannot just leave them standing.
    Touch(Ranking()->GetHeroButton(0));
    Touch(Ranking()->GetHeroButton(5));
    EXPECT_TRUE(sent.Take().empty()) << "both lists were asked for before";
    EXPECT_EQ(Nicknames(), (std::vector<std::string>{"p7", "p8", "p9"}));
    EXPECT_FALSE(LoadingShown());

    // SelectMode(0, v) on the hero page rebuilds hero v's list and leaves the home page alone.
    Ranking()->GetHomeCardRankLabels()[1]->setString("kept");
    Ranking()->SelectMode(0, 0);
    EXPECT_EQ(Places(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Nicknames().back(), "p5");
    EXPECT_EQ(Ranking()->GetHomeCardRankLabels()[1]->getString(), "kept");
}

// Hero indexes past the buttons or the lists reach neither: 28 has a list but no button, more has
// neither; ReqNormalLeagueRankToGs takes 0-27 only.
TEST_F(RankingWindowTest, HeroIndexesPastTheButtonsAndListsReachNothing)
{
    OpenFromMenu();
    AnswerEverything();
    Receive(HeroList(28, {{7, 30}}));
    Tab(R::CharacterTab);
    Touch(Ranking()->Get<pf::Button>(R::BackButton));
    sent.Take();

    // Hidden on the hero page: the answer's index becomes the selection of the hero page.
    Receive({114, 28});
    EXPECT_TRUE(Ranking()->IsDisplayed());
    Tab(R::CharacterTab);
    Ranking()->SelectMode(3, 28);
    EXPECT_EQ(Ranking()->GetSubSelection(), 28);
    EXPECT_EQ(Nicknames(), (std::vector<std::string>{"p7"})) << "the store's list 28";
    for (int i = 0; i < R::kHeroButtonCount; ++i)
        EXPECT_TRUE(Ranking()->GetHeroButton(i)->isEnabled()) << "no button for 28: " << i;

    Ranking()->SelectMode(3, 200);
    EXPECT_TRUE(Nicknames().empty());
    for (int i = 0; i < R::kHeroButtonCount; ++i)
        EXPECT_TRUE(Ranking()->GetHeroButton(i)->isEnabled()) << i;

    sent.Take();
    // After closing any popup left from the steps above, LoadingShown() tells only whether the
    // request for 28 opened one.
    town->CloseLoadingPopup();
    Ranking()->ReqNormalLeagueRankToGs(28);
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(Ranking()->IsCharLoaded(28));
    EXPECT_TRUE(Asserts().empty());
}

// A refused answer leaves the kind asked for: selecting it later shows the store's list, asking
// nothing.
TEST_F(RankingWindowTest, ARefusedKindShowsTheStoresListWithoutAsking)
{
    OpenFromMenu();
    sent.Take();
    Receive({224, 255});
    auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    // Kind 1 counts as loaded although no list for it arrived, so the later touch has no reason to
    // ask again.
    EXPECT_TRUE(Ranking()->IsLoadedBRRankForPlatform(R::RANKING_PLATFORM_ALL, 1));

    // Gives kind 0 one row, so the empty list after the touch has to come from switching to kind
    // 1.
    Receive(BattleRoyalList(0, {{5, 4}}));
    Tab(R::BattleRoyalTab);
    Touch(Ranking()->GetBRSortButton(1));
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_TRUE(Places().empty());
    EXPECT_FALSE(LoadingShown());
}

// A bomb answer on the home page refreshes the home cards; on the battle-royale page it changes
// nothing there.
TEST_F(RankingWindowTest, ABombAnswerRefreshesTheHomePageOnly)
{
    OpenFromMenu();
    AnswerEverything();
    const auto& cards = Ranking()->GetHomeCardRankLabels();
    // The player is now alone at the top of kind 1, which moves the bomb card from 2 to 1 at once.
    Receive(BombList(1, {{kMe, 9}}));
    EXPECT_EQ(cards[3]->getString(), "1");
    EXPECT_EQ(Ranking()->GetMyLeagueRank(), 3);

    Tab(R::BattleRoyalTab);
    const std::vector<std::string> before = Nicknames();
    // Both answers put the player second, so a refreshed bomb card would read 2; the 1 below shows
    // the home cards were left alone. The names would change as well if the open list were rebuilt
    // from bomb data, which starts with p6 and not p5.
    Receive(BombList(2, {{6, 9}, {kMe, 8}}));
    Receive(BombList(1, {{6, 9}, {kMe, 8}}));
    EXPECT_EQ(Nicknames(), before);
    EXPECT_EQ(cards[3]->getString(), "1") << "not refreshed";
    EXPECT_EQ(Ranking()->getRankingMode(), R::RANKING_BATTLE_ROYAL);
}

// The star league: the player's row selected and centred, or row 1; text 335 without a region.
TEST_F(RankingWindowTest, TheStarLeagueSelectsThePlayersRowOrTellsToChooseARegion)
{
    MyClientData& me = *Common::GetMyClientData();
    me.btStarRegion = 2;
    OpenFromMenu();
    // Thirty rows with falling scores, 4999 down to 4970; the player takes the place of seq 3 and
    // so sits at index 2.
    Entries rows;
    for (std::uint32_t seq = 1; seq <= 30; ++seq)
        rows.push_back({seq == 3 ? kMe : seq, 5000 - seq});
    Receive(LeagueList(rows));
    Tab(R::StarLeagueTab);
    auto* list = Ranking()->Get<pf::ListView>(R::RankList);
    ASSERT_EQ(list->getItemCount(), 30u);
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
    const pf::SceneNode* row = list->getItem(2);
    // Middle of the visible part in the inner container's coordinates: an offset of -600 with a
    // view 400 high gives 600 + 200 = 800.
    const float middle = -list->getInnerContainerPosition().y + list->getContentSize().height * 0.5f;
    // The row's centre depends on its anchor: 0.5 adds nothing to the position, 0 adds half the
    // row's height.
    EXPECT_NEAR(row->getPosition().y + row->getContentSize().height * (0.5f - row->getAnchorPoint().y),
                middle, 0.5f);
    EXPECT_TRUE(Shown(R::LeagueHeader));
    EXPECT_FALSE(Shown(R::BRCountHeader));

    // Takes the player out of the list. The answer arrives with the tab open and rebuilds it
    // without another touch; the selection falls back to the first row and the league rank to 0.
    rows[2].seq = 3;
    Receive(LeagueList(rows));
    EXPECT_EQ(list->getCurSelectedIndex(), 0);
    EXPECT_EQ(Ranking()->GetMyLeagueRank(), 0);

    me.btStarRegion = 0;
    Tab(R::StarLeagueTab);
    EXPECT_EQ(list->getItemCount(), 0u);
    EXPECT_EQ(Text(*Ranking(), R::RegionLabel), ReferenceManager::Language.GetString(335));
    // Guards the comparison above, which two empty strings would also pass.
    EXPECT_NE(ReferenceManager::Language.GetString(335), "");
    EXPECT_EQ(Ranking()->Get<pf::Label>(R::RegionLabel)->getTextColor(), pf::Rgba8(pf::Rgb8::TORMO));
    EXPECT_FALSE(LoadingShown());
}

// The town's season answer (131) gives the player a region and a month after the window was built:
// the next opening shows them on the badge, both region labels and the star-league list.
TEST_F(RankingWindowTest, TheSeasonAnswerRewritesTheRegionAndMonthShownNextTime)
{
    MyClientData& me = *Common::GetMyClientData();
    me.btStarValue = 3;
    me.usLeagueSeason = 2026;
    OpenFromMenu();
    // The league list is already stored, so the missing rows on the first visit come from the
    // missing region alone.
    Receive(LeagueList({{5, 3000}, {kMe, 1000}}));
    UILobbyRanking& w = *Ranking();
    Tab(R::StarLeagueTab);
    EXPECT_EQ(Text(w, R::RegionLabel), ReferenceManager::Language.GetString(335));
    EXPECT_EQ(w.Get<pf::ListView>(R::RankList)->getItemCount(), 0u);
    EXPECT_EQ(Text(w, R::SeasonMonthLabel), "3");
    Touch(w.Get<pf::Button>(R::BackButton));
    ASSERT_FALSE(w.IsDisplayed());

    // Region 2 picked in the town; its season state names month 4.
    Receive(testsupport::PacketWriter().U8(131).U8(2).U16(700).U8(4).U8(0).Bytes());
    ASSERT_EQ(me.btStarRegion, 2);
    const std::string name = LeagueMatchUtil::RegionToLanguage(2);
    ASSERT_NE(name, "");
    OpenFromMenu();
    EXPECT_EQ(Text(w, R::SeasonMonthLabel), "4");
    EXPECT_EQ(Text(w, R::SeasonYearLabel), "2026");
    EXPECT_EQ(w.GetHomeRegionLabel()->getString(), name);

    Tab(R::StarLeagueTab);
    // One label serves as both notice and region name, so its parent, colour and position are
    // checked too: a leftover from the notice would keep the colour TORMO.
    const pf::Label* region = w.Get<pf::Label>(R::RegionLabel);
    EXPECT_EQ(region->getString(), name);
    EXPECT_TRUE(region->isVisible());
    EXPECT_EQ(region->getParent(), w.Get<pf::SceneNode>(R::SeasonBlock));
    EXPECT_EQ(region->getTextColor(), pf::Rgba8(pf::Rgb8::SARN));
    const pf::Extent2 frame = w.Get<pf::SceneNode>(R::ListFrame)->getContentSize();
    // Fifty left of the frame's centre: a frame 600 wide puts the label at x 250.
    EXPECT_EQ(region->getPosition(), pf::Float2(frame.width / 2.0f - 50.0f, frame.height / 2.0f));
    EXPECT_EQ(Places(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(w.Get<pf::ListView>(R::RankList)->getCurSelectedIndex(), 1);
}

// What each ranking event calls on the window, shown or hidden.
class SpyRanking : public UILobbyRanking
{
public:
    std::vector<std::string> log;
    // Show passes on to the window, so the displayed state really changes; the other overrides
    // only record, so an event cannot switch the mode or refill lists through them.
    void Show(bool refresh) override
    {
        log.push_back("Show");
        UILobbyRanking::Show(refresh);
    }
    void SelectMode(std::uint8_t mode, std::uint8_t value) override
    {
        log.push_back("SelectMode(" + std::to_string(mode) + "," + std::to_string(value) + ")");
    }
    void SelectMode(TopBRSort kind) override { log.push_back("BR(" + std::to_string(kind) + ")"); }
    void SelectMode(TopBombSort kind) override { log.push_back("Bomb(" + std::to_string(kind) + ")"); }
    void SetCharRankingHome() override { log.push_back("SetCharRankingHome"); }
    void SetHomeInfo() override { log.push_back("SetHomeInfo"); }
    void SetMyStarLeagueRank() override { log.push_back("SetMyStarLeagueRank"); }
    void SetStarLeagueSeasonString() override { log.push_back("SetStarLeagueSeasonString"); }
    void updateChar() override { log.push_back("updateChar"); }
};

class RankingEventTest : public RankingListsFixture
{
public:
    void SetUp() override
    {
        // The spy must hold the window's tag before the base set-up runs, so that a lookup by tag
        // gets the spy.
        Put<SpyRanking>(Tag::UILobbyRanking);
        RankingListsFixture::SetUp();
    }
    SpyRanking& Spy() { return *UI<SpyRanking>(Tag::UILobbyRanking); }
};

TEST_F(RankingEventTest, EachEventCallsTheWindowByItsStateAndMode)
{
    struct Case
    {
        RankingUIEvent event;
        int value; // -1 none
        bool shown;
        int mode;
        bool messageOn;
        std::vector<std::string> calls;
    };
    using E = RankingUIEvent;
    // ShowRankingHome fills a hidden window before showing it; a window already shown gets Show
    // first and SetCharRankingHome as well. Battle-royale and bomb answers go to their sort
    // overload on their own page, to SelectMode(0,0) on the home page, and do nothing on the other
    // pages tried or when hidden. RankingPageData passes on the current mode even when hidden.
    const Case cases[] = {
        {E::SeasonString, -1, false, 0, false, {"SetStarLeagueSeasonString"}},
        {E::SeasonString, -1, true, 2, false, {"SetStarLeagueSeasonString"}},
        {E::ShowRankingHome, 5, false, 0, false, {"SelectMode(0,5)", "SetHomeInfo", "Show"}},
        {E::ShowRankingHome,
         5,
         true,
         3,
         false,
         {"Show", "SelectMode(0,5)", "SetCharRankingHome", "SetHomeInfo"}},
        {E::RankingPageData, 7, false, 3, false, {"SelectMode(3,7)"}},
        {E::RankingPageData, 7, true, 2, false, {"SelectMode(2,7)"}},
        {E::StarLeagueRankData, -1, false, 1, false, {}},
        {E::StarLeagueRankData, -1, true, 1, false, {"SetMyStarLeagueRank", "SelectMode(1,0)"}},
        {E::BattleRoyalRankData, 2, false, 2, false, {}},
        {E::BattleRoyalRankData, 2, true, 0, false, {"SelectMode(0,0)"}},
        {E::BattleRoyalRankData, 2, true, 2, false, {"BR(2)"}},
        {E::BattleRoyalRankData, 2, true, 4, false, {}},
        {E::BombRankData, 1, false, 4, false, {}},
        {E::BombRankData, 1, true, 0, false, {"SelectMode(0,0)"}},
        {E::BombRankData, 1, true, 4, false, {"Bomb(1)"}},
        {E::BombRankData, 1, true, 2, false, {}},
        {E::UpdateChar, -1, false, 0, false, {"updateChar"}},
        {E::UpdateChar, -1, true, 3, true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.event)) + " shown " + std::to_string(c.shown) +
                     " mode " + std::to_string(c.mode));
        SpyRanking& w = Spy();
        // The qualified call bypasses the spy's own Show; whatever the preparation still logs is
        // cleared before the event is sent.
        if (c.shown)
            w.UILobbyRanking::Show(true);
        else
            w.Hide();
        w.setRankInfoType(static_cast<R::eRankingMode>(c.mode));
        if (c.messageOn)
            town->addChild(pf::SceneNode::create(), 0, TownScene::kTagMessageBox);
        w.log.clear();
        pf::VariantList values;
        // With -1 the event goes out with an empty value list; otherwise the value travels as a
        // single std::uint8_t.
        if (c.value >= 0)
            values.push_back(pf::Variant(static_cast<std::uint8_t>(c.value)));
        UIEvent::Notify(town, mediator, c.event, std::move(values));
        EXPECT_EQ(w.log, c.calls);
        // One window and one town serve the whole table, so the message box and the loading popup
        // are removed before the next case.
        if (c.messageOn)
            town->removeChildByTag(TownScene::kTagMessageBox);
        town->CloseLoadingPopup();
    }
}

// Help opens the town's ranking overlay (made when missing); the leaderboard needs a signed-in
// service and no message box.
TEST_F(RankingWindowTest, HelpAndLeaderboardButtons)
{
    OpenFromMenu();
    UILobbyRanking& w = *Ranking();
    Touch(w.Get<pf::Button>(R::HelpButton));
    ASSERT_NE(Help(), nullptr);
    EXPECT_TRUE(Help()->isVisible());
    EXPECT_TRUE(Help()->isOpenedFlag());
    Help()->closeUISelf(town);

    // With the overlay removed, the button has to create it, and under the same tag, or Help()
    // would not find it.
    town->removeChildByTag(RankingHelpPopupUI::kRegistTag);
    ASSERT_EQ(Help(), nullptr);
    Touch(w.Get<pf::Button>(R::HelpButton));
    ASSERT_NE(Help(), nullptr) << "made again";
    EXPECT_TRUE(Help()->isOpenedFlag());
    EXPECT_EQ(Help()->getTag(), RankingHelpPopupUI::kRegistTag);

    // The service is one shared object, so its signed-in state and recorded calls are set here and
    // reset at the end; otherwise they would carry over into other tests.
    pf::GameServiceKit& service = pf::GameServiceKit::Get();
    service.SetSignedIn(false);
    service.ClearCalls();
    Tab(R::CharacterTab);
    Touch(w.Get<pf::Button>(R::LeaderboardButton));
    EXPECT_EQ(service.CallCount("ShowLeaderboard"), 0) << "signed out";
    service.SetSignedIn(true);
    // Signed in by now, so the message box is the one condition left to stop the call.
    town->addChild(pf::SceneNode::create(), 0, TownScene::kTagMessageBox);
    Touch(w.Get<pf::Button>(R::LeaderboardButton));
    EXPECT_EQ(service.CallCount("ShowLeaderboard"), 0) << "a message box is on";
    town->removeChildByTag(TownScene::kTagMessageBox);
    Touch(w.Get<pf::Button>(R::LeaderboardButton));
    ASSERT_EQ(service.CallCount("ShowLeaderboard"), 1);
    EXPECT_EQ(service.Calls().back().args.at(0), "Victory");
    service.SetSignedIn(false);
    service.ClearCalls();
}

} // namespace
