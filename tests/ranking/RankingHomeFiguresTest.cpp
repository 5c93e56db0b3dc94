// The figures of the ranking window's home page as the player's record and the answered top lists
// make them once the window opens: the four cards, the four info pages, the season times in their
// colours, the hero rows of the normal page and the bars.
#include "ranking/RankingListsFixture.h"

#include "Cloud/GUIData.h"
#include "Events/EventMgr.h"
#include "Ranking/LeagueGrade.h"
#include "UI/Ranking/UILobbyRankingParts.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"

#include <string>
#include <vector>

namespace
{

using R = UILobbyRanking;

// Each case writes the player's shared record or feeds in an answered list, then opens the window
// from the menu, which works the figures out anew. The results are read back as label texts, icon
// rectangles and bar widths. Loops that reopen the window touch its back button first, because a
// change to the record is only picked up by an opening or by a ranking event. SetUp gives a
// baseline of one hero and no bomb places, and TearDown puts the shared server clock back.
constexpr std::int64_t kMay1Open = 1777597200;    // 2026-05-01 10:00 UTC+9
constexpr std::int64_t kMay10Open = 1778376600;   // 2026-05-10 10:30 UTC+9, a match window
constexpr std::int64_t kMay10Closed = 1778383800; // 2026-05-10 12:30 UTC+9, between windows

class RankingHomeFiguresTest : public RankingListsFixture
{
public:
    void SetUp() override
    {
        RankingListsFixture::SetUp();
        MyClientData& me = *Common::GetMyClientData();
        me.usLeagueSeason = 2026;
        me.btStarValue = 5;
        me.btStarSeasonState = 2;
        // Slot 1 + k holds the place for bomb kind k, and 10001 is the figure shown for no place.
        for (int k = 0; k < 3; ++k)
            me.iBombRecord[1 + k] = 10001;
        // One owned hero with 100 experience, so the normal page starts with a single row.
        Own(1, 100);
    }
    void TearDown() override
    {
        // The clock offset lives in the EventMgr singleton and would carry over into later tests.
        EventMgr::getInstance()->SetServerTimeOffset(0);
        RankingListsFixture::TearDown();
    }
    static void Own(int hero, unsigned int exp)
    {
        // Heroes count from 1 and records from 0. Clearing btChar is enough to drop a hero from
        // the page again, as the normal page case does.
        GameRecord& r = Common::GetMyClientData()->stRecord[hero - 1];
        r.btChar = static_cast<unsigned char>(hero);
        r.bBuy = 1;
        r.uExp = exp;
    }
    std::string Card(int i)
    {
        // Card 0 is the star league, 1 battle royale and 3 the bomb mode; at() throws on a bad
        // index instead of reading past the end.
        return Ranking()->GetHomeCardRankLabels().at(static_cast<std::size_t>(i))->getString();
    }
    std::string T(R::Key key) { return Text(*Ranking(), key); }
    // A bar shows its value through its layer's width, from 0 up to 219 when full.
    float Width(R::Key key) { return Ranking()->Get<pf::ColorLayer>(key)->getContentSize().width; }
};

// The battle-royale card: the best place of the four kinds, counted 1-50 only.
TEST_F(RankingHomeFiguresTest, TheBattleRoyalCardShowsTheBestKindAndPlace)
{
    struct Case
    {
        const char* name;
        // A kind without an entry gets an empty list. In the first case place 3 in kind 2 beats
        // place 7 in kind 0, so the card shows 3 with the icon of kind 2.
        std::vector<std::pair<std::uint8_t, int>> places; // kind, place of the player
        const char* text;
        int kind; // 4: none
    };
    const Case cases[] = {
        {"places 3 and 7", {{2, 3}, {0, 7}}, "3", 2},
        {"none", {}, "10001", 4},
        {"place 51", {{1, 51}}, "10001", 4},
        {"place 50", {{3, 50}}, "50", 3},
    };
    OpenFromMenu();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All four kinds are answered in every case, so an empty list wipes the place left by the
        // case before.
        for (std::uint8_t kind = 0; kind < 4; ++kind)
        {
            Entries rows;
            for (const auto& [k, place] : c.places)
                if (k == kind)
                    for (int p = 1; p <= place; ++p)
                        rows.push_back({p == place ? kMe : 5000u + static_cast<std::uint32_t>(p), 10});
            // The list holds place rows with the player last: place 3 gives 5001, 5002, then the
            // player. Scores are all 10, so the position in the list decides the place.
            Receive(BattleRoyalList(kind, rows));
        }
        EXPECT_EQ(Card(1), c.text);
        EXPECT_EQ(Ranking()->getHighestBRRankKinds(), c.kind);
        pf::ImageNode* image = Ranking()->GetHomeCardRankImage(1);
        EXPECT_EQ(image->isVisible(), c.kind != 4);
        // The highlight and the rank icon exclude each other: the highlight shows only when no
        // kind has a place.
        EXPECT_EQ(Ranking()->GetHomeCardHighlight(0)->isVisible(), c.kind == 4);
        if (c.kind != 4)
        {
            EXPECT_EQ(image->getTextureRect(), rankingui::kBRSortIcons[c.kind]);
        }
    }
}

// The bomb card: the lowest stored place, the first kind on a tie, kind 0 and 10001 for none.
TEST_F(RankingHomeFiguresTest, TheBombCardShowsTheBestKind)
{
    OpenFromMenu();
    Receive(BombList(1, {{5, 9}, {kMe, 8}}));
    Receive(BombList(2, {{6, 9}, {kMe, 8}}));
    // The player is second in both lists, and on the tie the lower kind number wins.
    EXPECT_EQ(Common::GetMyClientData()->btBestBombKind, 1);
    EXPECT_EQ(Card(3), "2");
    EXPECT_EQ(T(R::BombRankLabel), "2");
    EXPECT_EQ(Ranking()->GetHomeCardRankImage(3)->getTextureRect(), pf::Rect2(700, 0, 60, 70));
    EXPECT_FALSE(Ranking()->GetHomeCardHighlight(1)->isVisible());

    // An answer without the player clears the stored place, so the card falls back instead of
    // keeping the old 2.
    Receive(BombList(1, {}));
    Receive(BombList(2, {}));
    EXPECT_EQ(Common::GetMyClientData()->btBestBombKind, 0);
    EXPECT_EQ(Card(3), "10001");
}

// The star-league page from the player's league record.
TEST_F(RankingHomeFiguresTest, TheStarLeaguePageShowsRecordPointsAndBar)
{
    struct Case
    {
        unsigned short points;
        int games, wins, losses;
        const char* draws;
        const char* ratio;
        float bar;
    };
    // Draws are games less wins and losses (10 - 4 - 3 = 3), and the ratio is wins over all games
    // (4 / 10 = 0.4). No games gives 0.0 with no division. The bar shows the progress within the
    // grade: half of 219 is 109.5, and 6700 points fill it.
    const Case cases[] = {
        {1250, 10, 4, 3, "3", "0.4", 109.5f},
        {6700, 0, 0, 0, "0", "0.0", 219.0f},
        {0, 3, 3, 0, "0", "1.0", 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.points);
        MyClientData& me = *Common::GetMyClientData();
        me.usLeagueRating = c.points;
        me.iLeagueRecord[0] = c.games;
        me.iLeagueRecord[1] = c.wins;
        me.iLeagueRecord[2] = c.losses;
        OpenFromMenu();
        EXPECT_EQ(T(R::LeaguePointLabel), "SP " + std::to_string(c.points));
        EXPECT_EQ(T(R::LeagueGamesLabel), std::to_string(c.games));
        EXPECT_EQ(T(R::LeagueWinLabel), std::to_string(c.wins));
        EXPECT_EQ(T(R::LeagueLossLabel), std::to_string(c.losses));
        EXPECT_EQ(T(R::LeagueDrawLabel), c.draws);
        EXPECT_EQ(T(R::LeagueRatioLabel), c.ratio);
        EXPECT_EQ(T(R::LeagueMonthLabel), "5");
        EXPECT_EQ(T(R::LeagueRankLabel), "10001");
        EXPECT_FLOAT_EQ(Width(R::LeaguePointBar), c.bar);
        // The page icon and the card must both show the grade that these points give.
        const pf::Rect2 grade = UtilGUI::GetStarLeagueGradeRect(LeagueMatch::Grade::GetGrade(c.points));
        EXPECT_EQ(Ranking()->Get<pf::ImageNode>(R::LeagueGradeIcon)->getTextureRect(), grade);
        EXPECT_EQ(Ranking()->GetHomeCardRankImage(0)->getTextureRect(), grade);
        Touch(Ranking()->Get<pf::Button>(R::BackButton));
    }
    // An empty grade range leaves the bar empty instead of dividing by zero.
    pf::ColorLayer* bar = Ranking()->Get<pf::ColorLayer>(R::LeaguePointBar);
    R::SetLayerColorSize(bar, 300.0f, 300.0f, 300.0f);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 0.0f);
    // One above the same empty range gives the full width.
    R::SetLayerColorSize(bar, 300.0f, 300.0f, 301.0f);
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 219.0f);
}

// The remaining season time by season state and the rig's clock, in its colour.
TEST_F(RankingHomeFiguresTest, TheRemainingTimeFollowsTheSeasonStateAndClock)
{
    struct Case
    {
        unsigned char state;
        std::int64_t now;
        const char* text;
        pf::Rgba8 color;
    };
    // State 2 counts down to the opening on May 1, state 1 to May 28 04:00 and state 3 to the next
    // window at 14:00, all in UTC+9. From 12:30 to 14:00 leaves 01:30, and with less than a day
    // left the day part is dropped.
    const Case cases[] = {
        {2, kMay1Open - (3 * 86400 + 4 * 3600 + 5 * 60), "3D 04:05", pf::Rgba8(255, 0, 0, 255)},
        {1, kMay10Open, "17D 17:30", pf::Rgba8(0, 176, 80, 255)},
        {3, kMay10Closed, "01:30", pf::Rgba8(255, 127, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Common::GetMyClientData()->btStarSeasonState = c.state;
        // State and clock are set before the window opens, since the text is made on opening.
        EventMgr::getInstance()->SetServerTime(c.now);
        OpenFromMenu();
        for (const R::Key key : {R::LeagueRemainTimeLabel})
        {
            const pf::Label* label = Ranking()->Get<pf::Label>(key);
            EXPECT_EQ(label->getString(), c.text);
            EXPECT_EQ(label->getTextColor(), c.color);
            EXPECT_TRUE(label->isVisible());
        }
        Tab(R::StarLeagueTab);
        EXPECT_EQ(T(R::SeasonRemainTimeLabel), c.text);
        Touch(Ranking()->Get<pf::Button>(R::BackButton));
    }
    Common::GetMyClientData()->btStarSeasonState = 0;
    pf::Label* label = Ranking()->Get<pf::Label>(R::LeagueRemainTimeLabel);
    // A marker text: in state 0 the label is hidden and its text left alone, which an empty string
    // would not prove.
    label->setString("kept");
    OpenFromMenu();
    EXPECT_EQ(label->getString(), "kept");
    EXPECT_FALSE(label->isVisible());
}

// The season texts, written again by ranking event 0.
TEST_F(RankingHomeFiguresTest, TheSeasonTextsFollowTheRecord)
{
    MyClientData& me = *Common::GetMyClientData();
    me.usLeagueSeason = 2027;
    me.btStarValue = 11;
    // The window is not opened here, so the new texts can only come from the event.
    mediator->Notify(RankingUIEvent::SeasonString, pf::Variant());
    EXPECT_EQ(T(R::LeagueSeasonLabel), "2027 SEASON.");
    EXPECT_EQ(T(R::SeasonYearLabel), "2027");
    EXPECT_EQ(T(R::SeasonMonthLabel), "11");
}

// The battle-royale and bomb pages from their records.
TEST_F(RankingHomeFiguresTest, TheBattleRoyalAndBombPagesShowTheirRecords)
{
    MyClientData& me = *Common::GetMyClientData();
    // Three games: 9 / 3 = 3.0, 12 / 3 = 4.0 and 6 / 3 = 2.0. The time is 200 / 3 = 66.7 seconds,
    // rounded to 1m 7s. The duo figures have no games and show a plain 0.
    const int solo[5] = {3, 6, 9, 12, 200};
    for (int i = 0; i < 5; ++i)
        me.iBattleRoyalRecord[i] = solo[i];
    // The places sit in slots 1 to 3, so the 4 in slot 2 makes kind 1 the best. Four wins and six
    // losses make up the ten games, a ratio of 0.4.
    const int bomb[11] = {10, 10001, 4, 10001, 1, 2, 3, 4, 5, 4, 6};
    for (int i = 0; i < 11; ++i)
        me.iBombRecord[i] = bomb[i];
    OpenFromMenu();
    const std::pair<R::Key, const char*> texts[] = {
        {R::BRSoloGamesLabel, "3"},    {R::BRSoloRow1Label, "9"},   {R::BRSoloRow2Label, "12"},
        {R::BRSoloRow3Label, "3.0"},   {R::BRSoloRow4Label, "4.0"}, {R::BRSoloRow5Label, "2.0"},
        {R::BRSoloRow6Label, "1m 7s"}, {R::BRDuoGamesLabel, "0"},   {R::BRDuoRow3Label, "0"},
        {R::BRDuoRow6Label, "0"},      {R::BombGamesLabel, "10"},   {R::BombRankLabel, "4"},
        {R::BombWinLabel, "4"},        {R::BombLossLabel, "6"},     {R::BombRatioLabel, "0.4"},
        {R::BombStat1Label, "3"},      {R::BombStat2Label, "7"},    {R::BombStat3Label, "5"},
    };
    for (const auto& [key, text] : texts)
        EXPECT_EQ(T(key), text) << key;
    EXPECT_EQ(me.btBestBombKind, 1);
}

// The normal page: one row per owned hero up to three, best experience first, never removed.
TEST_F(RankingHomeFiguresTest, TheNormalPageListsTheBestHeroes)
{
    MyClientData& me = *Common::GetMyClientData();
    // The three statistics are kills, deaths and assists. The ratio is kills plus assists over
    // deaths, and with no deaths the sum itself: 3 + 2 = 5.00.
    me.stRecord[0].uStatistic[0] = 3;
    me.stRecord[0].uStatistic[1] = 0;
    me.stRecord[0].uStatistic[2] = 2;
    me.iBestCharValue[0] = 30;
    me.iBestCharValue[1] = 12;
    OpenFromMenu();
    // Held by reference, so the later checks see the rows that the events add.
    const auto& rows = Ranking()->GetNormalHeroRows();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].pExp->getString(), "100");
    EXPECT_EQ(rows[0].pKda->getString(), "5.00") << "no deaths: kills and assists";
    EXPECT_FLOAT_EQ(rows[0].fY, 138.0f);
    EXPECT_EQ(T(R::NormalGamesLabel), "42");
    EXPECT_EQ(T(R::ExpLabel), "EXP 100");

    // Five heroes; 7 and 9 tie and keep hero order; 38474997 fills the bar.
    Own(4, 500);
    // Hero 7 takes the first row, and heroes 4 and 9 with 500 each take the other two. Hero 1 with
    // 100 and hero 12 with 50 are left out.
    Own(7, 38474997);
    Own(9, 500);
    Own(12, 50);
    me.stRecord[6].uStatistic[0] = 1;
    me.stRecord[6].uStatistic[1] = 4;
    me.stRecord[6].uStatistic[2] = 0;
    me.stRecord[6].btMedal = 3;
    mediator->Notify(RankingUIEvent::UpdateChar, pf::Variant());
    ASSERT_EQ(rows.size(), 3u);
    // Rows stand 53 apart going down: 138, 85, 32.
    EXPECT_FLOAT_EQ(rows[1].fY, 85.0f);
    EXPECT_FLOAT_EQ(rows[2].fY, 32.0f);
    const char* exps[] = {"38474997", "500", "500"};
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(rows[k].pExp->getString(), exps[k]) << k;
    EXPECT_EQ(rows[0].pKda->getString(), "0.25");
    // The stored medal is the index plus one, so 3 draws medal 2; a hero wearing none gets an
    // empty rectangle.
    EXPECT_EQ(rows[0].pMedal->getTextureRect(), UtilGUI::GetMedalRect(2));
    EXPECT_EQ(rows[1].pMedal->getTextureRect(), pf::Rect2(0, 0, 0, 0));
    EXPECT_EQ(rows[0].pGrade->getTextureRect(), UtilGUI::GetNormalGradeRect(UtilGrade::GetGrade(38474997u)));
    EXPECT_EQ(T(R::ExpLabel), "EXP 38474997");
    EXPECT_FLOAT_EQ(Width(R::ExpBar), 219.0f);
    // All owned heroes are counted, not only the three with a row.
    EXPECT_EQ(R::getBuyCharCount(me), 5);
    // The result is a hero number, here 7, and not a grade.
    EXPECT_EQ(R::GetHighestCharGrade(), 7);
    // The update also writes the worked-out grade into the hero's record.
    EXPECT_EQ(me.stRecord[6].btNormalGrade, UtilGrade::GetGrade(38474997u));

    // Fewer heroes later: the rows stay.
    me.stRecord[3].btChar = 0;
    me.stRecord[8].btChar = 0;
    me.stRecord[11].btChar = 0;
    mediator->Notify(RankingUIEvent::UpdateChar, pf::Variant());
    EXPECT_EQ(rows.size(), 3u);
}

// The hero shown and the best hero fall back to hero 1.
TEST_F(RankingHomeFiguresTest, HeroLookupsFallBackToHeroOne)
{
    Cloud::GUIData::SetSelectedCharacterIndex(9);
    EXPECT_EQ(R::FindBuyChar(9), 1);
    Own(6, 10);
    // Hero 9 is not owned, so the lookup settles on owned hero 6, while asking for 0 still gives
    // hero 1.
    EXPECT_EQ(R::FindBuyChar(9), 6);
    EXPECT_EQ(R::FindBuyChar(0), 1);
    EXPECT_EQ(R::GetHighestCharGrade(), 1) << "hero 1 has more experience";
    // An empty record takes hero 1 out of the comparison, so hero 6 wins with only 10 experience.
    Common::GetMyClientData()->stRecord[0] = GameRecord{};
    EXPECT_EQ(R::GetHighestCharGrade(), 6);
    Common::GetMyClientData()->stRecord[5] = GameRecord{};
    EXPECT_EQ(R::GetHighestCharGrade(), 1) << "no usable hero";

    // Owning nothing: the normal page shows hero 1's record.
    OpenFromMenu();
    // The page keeps one row even when no hero is owned, and gets there without raising an assert.
    EXPECT_EQ(Ranking()->GetNormalHeroRows().size(), 1u);
    EXPECT_TRUE(Asserts().empty());
}

} // namespace
