// The season reward popup as town message 139 opens it: what each result books into the account
// and shows; the reward list of every grade; the league screens' animations on the rig's clock.
#include "town/LeagueTownFixture.h"

#include "Common/MyClientData.h"
#include "Ranking/LeagueGrade.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Ranking/League/LeagueMatchSeasonReward.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <array>
#include <string>
#include <vector>

namespace
{
using LeagueMatch::SeasonReward;

// Each test sends packets to the town, then reads the account in MyClientData and the popup found
// among the town's children.
class SeasonRewardTest : public LeagueTownFixture
{
public:
    // One reward as the packet carries it. Type 1 is diamonds, 2 gold, 3 star coins and 4 a medal,
    // for which amount holds the medal's id and not a quantity.
    struct Entry
    {
        std::uint8_t type, season;
        std::uint16_t amount;
    };

    // Town message 139 with a final point of 2000 (grade 9) and the entries.
    void Send(std::uint8_t rank, const std::vector<Entry>& entries)
    {
        testsupport::PacketWriter w;
        // The field order and widths are the message's format. The entry count must match the
        // entries written after it; as one byte it allows up to 255.
        w.U8(139).U16(kPoint).U8(rank).U16(1500).U8(static_cast<std::uint8_t>(entries.size()));
        for (const Entry& e : entries)
            w.U8(e.type).U8(e.season).U16(e.amount);
        Receive(w.Bytes());
    }
    std::vector<SeasonReward*> Popups() const
    {
        // Searches the town's direct children by type, hidden ones included, so a second popup
        // left behind by an earlier message is found too.
        std::vector<SeasonReward*> found;
        for (pf::SceneNode* child : town->getChildren())
            if (auto* w = dynamic_cast<SeasonReward*>(child))
                found.push_back(w);
        return found;
    }
    // Collects the label texts below the node, depth first: a label's own text comes before those
    // of its children, and the starting node's text is left out.
    static std::vector<std::string> Texts(pf::SceneNode* node)
    {
        std::vector<std::string> texts;
        for (pf::SceneNode* child : node->getChildren())
        {
            if (auto* label = dynamic_cast<pf::Label*>(child))
                texts.push_back(label->getString());
            for (const std::string& t : Texts(child))
                texts.push_back(t);
        }
        return texts;
    }
    static constexpr std::uint16_t kPoint = 2000;
};

// The last entry of each currency is the label's; medals land in the half of the ended season
// (the one before the current, 12 before 1); an owned medal pays diamonds and greys its icon.
TEST_F(SeasonRewardTest, EachResultBooksAndShowsItsRewards)
{
    const pf::Rgb8 grey(88, 88, 88), white = pf::Rgb8::WHITE;
    struct Case
    {
        const char* name;
        std::uint8_t currentSeason, rank;
        std::vector<Entry> entries;
        // Two sets of 64 bits, index 0 for seasons 1-6 and index 1 for 7-12, with the medal's id
        // as its bit: id 35 from season 12 sets bit 35 of the second.
        std::array<std::uint64_t, 2> ownedBefore;
        // Booked amounts are sums and can exceed the label. The owned medal 16 adds 50 to the 80
        // diamonds sent, so 130 are booked while the label says 80; gold entries of 300 and 500
        // book 800 and show 500.
        int dia, gold, coin;
        std::array<std::uint64_t, 2> owned;
        pf::Rgb8 gradeTint, rankTint;
        const char *diaLabel, *goldLabel, *coinLabel;
        bool ranked; // the rank medal shows and the icons keep the layout's places
        // One warning is expected for each refused medal id. Id 64 would fall outside a 64-bit
        // set, where the shift itself is undefined in C++.
        int warnings;
    } cases[] = {
        {"season 1 books season 12 into the set of 7-12",
         1,
         5,
         {{1, 12, 60}, {2, 12, 600}, {3, 12, 1300}, {4, 12, 35}, {4, 12, 40}},
         {0, 0},
         60,
         600,
         1300,
         {0, (1ull << 35) | (1ull << 40)},
         white,
         white,
         "60",
         "600",
         "1300",
         true,
         0},
        {"season 7 books season 6 into the set of 1-6",
         7,
         50,
         {{4, 6, 35}},
         {0, 0},
         0,
         0,
         0,
         {1ull << 35, 0},
         white,
         white,
         "0",
         "0",
         "0",
         true,
         0},
        {"an owned grade medal of grades 11-15 pays 50",
         4,
         20,
         {{1, 3, 80}, {4, 3, 16}},
         {1ull << 16, 0},
         130,
         0,
         0,
         {1ull << 16, 0},
         grey,
         white,
         "80",
         "0",
         "0",
         true,
         0},
        {"two gold entries: both booked, the second shown",
         2,
         3,
         {{2, 1, 300}, {2, 1, 500}},
         {0, 0},
         0,
         800,
         0,
         {0, 0},
         white,
         white,
         "0",
         "500",
         "0",
         true,
         0},
        {"rank 0 books its rank medal but hides the icon",
         2,
         0,
         {{4, 1, 6}},
         {0, 0},
         0,
         0,
         0,
         {1ull << 6, 0},
         white,
         white,
         "0",
         "0",
         "0",
         false,
         0},
        {"no entries", 5, 0, {}, {0, 0}, 0, 0, 0, {0, 0}, white, white, "0", "0", "0", false, 0},
        {"an unknown type is skipped",
         5,
         9,
         {{9, 1, 100}},
         {0, 0},
         0,
         0,
         0,
         {0, 0},
         white,
         white,
         "0",
         "0",
         "0",
         true,
         0},
        {"ids 42 and 64 name no medal: logged, the rest books",
         3,
         9,
         {{4, 2, 42}, {4, 2, 64}, {1, 2, 10}},
         {0, 0},
         10,
         0,
         0,
         {0, 0},
         white,
         white,
         "10",
         "0",
         "0",
         true,
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MyClientData& me = *Common::GetMyClientData();
        me.btStarValue = c.currentSeason;
        // The account outlives each case, so it is cleared every time; with base and spent
        // diamonds at 0, the balance iDia must equal iDiaEarn.
        me.iDia = me.iDiaBase = me.iDiaEarn = me.iDiaSpend = 0;
        me.iGoldEarn = me.iGoldSpend = 0;
        me.iLeaguePointEarn = 0;
        me.ulStarLeagueMedal[0] = c.ownedBefore[0];
        me.ulStarLeagueMedal[1] = c.ownedBefore[1];
        // Leaves only this case's warnings to be counted.
        rig.Log().Clear();
        Send(c.rank, c.entries);

        EXPECT_EQ(me.iDiaEarn, c.dia);
        EXPECT_EQ(me.iDia, c.dia);
        EXPECT_EQ(me.iGoldEarn, c.gold);
        EXPECT_EQ(me.iLeaguePointEarn, c.coin);
        EXPECT_EQ(me.ulStarLeagueMedal[0], c.owned[0]);
        EXPECT_EQ(me.ulStarLeagueMedal[1], c.owned[1]);
        EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, SeasonReward::kLogTag).size(),
                  static_cast<std::size_t>(c.warnings));

        const auto popups = Popups();
        // The reward button merely hid the popup of the case before, so a count of one shows that
        // the town reuses it.
        ASSERT_EQ(popups.size(), 1u);
        SeasonReward& w = *popups[0];
        EXPECT_TRUE(w.IsDisplayed());
        EXPECT_EQ(w.Get<pf::NineSliceImage>("GradeMedalIcon")->getColor(), c.gradeTint);
        EXPECT_EQ(w.Get<pf::NineSliceImage>("RankMedalIcon")->getColor(), c.rankTint);
        EXPECT_EQ(w.Get<pf::Label>("DiaLabel")->getString(), c.diaLabel);
        EXPECT_EQ(w.Get<pf::Label>("GoldLabel")->getString(), c.goldLabel);
        EXPECT_EQ(w.Get<pf::Label>("StarCoinLabel")->getString(), c.coinLabel);
        EXPECT_EQ(w.Get<pf::SceneNode>("RankMedalIcon")->isVisible(), c.ranked);
        // Without a rank medal the five remaining icons spread evenly over the background; a width
        // of 500 would put them at 50, 150, 250, 350 and 450.
        const float width = w.Get<pf::SceneNode>("BackGround")->getContentSize().width;
        const std::pair<const char*, float> spread[] = {{"GoldIcon", 0.1f},
                                                        {"DiaIcon", 0.3f},
                                                        {"StarCoinIcon", 0.5f},
                                                        {"GradeIcon", 0.7f},
                                                        {"GradeMedalIcon", 0.9f}};
        // The layout's own places (LeagueSeasonReward.json).
        const float laidOut[] = {90.0f, 200.0f, 310.0f, 300.0f, 420.0f};
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_FLOAT_EQ(w.Get<pf::SceneNode>(spread[i].first)->getPositionX(),
                            c.ranked ? laidOut[i] : width * spread[i].second)
                << spread[i].first;
        // The grade emblem is the final point's.
        EXPECT_EQ(w.Get<pf::NineSliceImage>("GradeIcon")->getTextureRect(),
                  UtilGUI::GetStarLeagueGradeRect(
                      static_cast<unsigned char>(LeagueMatch::Grade::GetGrade(kPoint))));
        rig.Click(w.Get<pf::Button>("RewardButton"));
        EXPECT_FALSE(w.IsDisplayed());
    }
}

TEST_F(SeasonRewardTest, AMedalEntryDrawsTheMedalOfItsSeasonAndKind)
{
    // Current season 4 means the reward belongs to season 3. The expected pictures are looked up
    // by that season with the grade of 2000 points or with rank 12, without the medal ids.
    Common::GetMyClientData()->btStarValue = 4;
    Send(12, {{4, 3, 16}, {4, 3, 19}});
    SeasonReward& w = *Popups().at(0);
    const auto grade = static_cast<unsigned char>(LeagueMatch::Grade::GetGrade(kPoint));
    EXPECT_EQ(w.Get<pf::NineSliceImage>("GradeMedalIcon")->getTextureRect(),
              UtilGUI::GetStarLeagueGradeMedalRect(3, grade));
    EXPECT_EQ(w.Get<pf::NineSliceImage>("RankMedalIcon")->getTextureRect(),
              UtilGUI::GetStarLeagueRankMedalRect(3, 12));
}

// Every message used to leave one more hidden popup in the town.
TEST_F(SeasonRewardTest, LaterResultsRefillTheOnePopup)
{
    Send(5, {{1, 1, 10}});
    // Counted after the first message, so the one popup is included and later growth would mean a
    // node too many.
    const std::size_t children = town->getChildren().size();
    SeasonReward* first = Popups().at(0);
    for (int i = 0; i < 10; ++i)
    {
        // Even turns close the popup first, odd turns find it still open from the turn before;
        // both must end with it displayed.
        if (i % 2 == 0)
            rig.Click(first->Get<pf::Button>("RewardButton"));
        // Turns 1, 4 and 7 are rankless and the others have rank 7, so the last turn is ranked.
        // Its amount, 20 + 9 = 29, is what the label keeps, not a running total.
        Send(i % 3 == 1 ? 0 : 7, {{1, 1, static_cast<std::uint16_t>(20 + i)}});
        EXPECT_TRUE(first->IsDisplayed());
    }
    EXPECT_EQ(town->getChildren().size(), children);
    EXPECT_EQ(Popups(), std::vector<SeasonReward*>{first});
    EXPECT_EQ(first->Get<pf::Label>("DiaLabel")->getString(), "29");
    // A ranked result after a rankless one shows the rank medal and the layout's places again.
    EXPECT_TRUE(first->Get<pf::SceneNode>("RankMedalIcon")->isVisible());
    EXPECT_FLOAT_EQ(first->Get<pf::SceneNode>("GoldIcon")->getPositionX(), 90.0f);
}

TEST_F(SeasonRewardTest, TheListShowsEveryGradeAndTheTopRanks)
{
    auto* list = LeagueMatch::SeasonRewardList::FindOrCreate(town);
    ASSERT_NE(list, nullptr);
    list->openUISelf(town, 0, list->getRegistZOrder());
    ASSERT_TRUE(list->isOpenedFlag());
    const auto& rows = list->GetList()->getItems();
    // Asserted because the indexed reads below need these rows. Of the rows checked, 0, 11 and 20
    // carry two texts, 21 and 23 just one, as the list passes from grades to top ranks.
    ASSERT_EQ(rows.size(), 24u);
    for (int i = 0; i < 24; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(i)]->getTag(), i);
    EXPECT_EQ(Texts(rows[0]), (std::vector<std::string>{"20", "300"}));
    EXPECT_EQ(Texts(rows[11]), (std::vector<std::string>{"80", "800"}));
    EXPECT_EQ(Texts(rows[20]), (std::vector<std::string>{"100", "1000"}));
    EXPECT_EQ(Texts(rows[21]), std::vector<std::string>{"100"});
    EXPECT_EQ(Texts(rows[23]), std::vector<std::string>{"1"});
    // A tap beside the frame closes it.
    rig.TouchBegin(0, pf::Float2(20.0f, 20.0f));
    rig.TouchEnd(0, pf::Float2(20.0f, 20.0f));
    EXPECT_FALSE(list->isOpenedFlag());
}

TEST_F(SeasonRewardTest, TheAnimationsRunOnTheClock)
{
    const pf::Float2 info = LeagueMatch::g_infoBackgroundMoveDistance;
    const pf::Float2 flag = LeagueMatch::g_rewardFlagMoveDistance;
    LeagueMatch::g_infoBackgroundMoveDistance = pf::Float2(100.0f, 0.0f);
    LeagueMatch::g_rewardFlagMoveDistance = pf::Float2(0.0f, 40.0f);
    auto* node = pf::SceneNode::create();
    town->addChild(node);

    LeagueMatch::RunInfoRightAnimation(node);
    // The move lasts 0.75 seconds: 0.375 is its middle, and the 0.4 after it ends just past the
    // finish, at the full 100.
    rig.AdvanceTime(0.375f, 0.0125f);
    EXPECT_NEAR(node->getPositionX(), 50.0f, 0.5f) << "back in-out is half way at half time";
    rig.AdvanceTime(0.4f, 0.0125f);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    LeagueMatch::RunInfoLeftAnimation(node);
    rig.AdvanceTime(0.8f, 0.0125f);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-3f);

    LeagueMatch::RunRewardFlagUpAnimation(node);
    // One of two seconds has passed: half the time squared is 0.25, and 0.25 of 40 is 10.
    rig.AdvanceTime(1.0f, 0.0125f);
    EXPECT_NEAR(node->getPositionY(), 10.0f, 0.5f) << "eased in with rate 2";
    rig.AdvanceTime(1.05f, 0.0125f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 40.0f);
    LeagueMatch::RunRewardFlagDownAnimation(node);
    // The square root of half the time is 0.7071, which times 40 gives the 28.28 already travelled
    // down.
    rig.AdvanceTime(1.0f, 0.0125f);
    EXPECT_NEAR(node->getPositionY(), 40.0f - 28.28f, 0.5f) << "eased out with rate 2";
    rig.AdvanceTime(1.05f, 0.0125f);
    EXPECT_NEAR(node->getPositionY(), 0.0f, 1e-3f);

    // Hides the node at once and shows it when the second is over: still hidden at 0.9, visible at
    // 1.1.
    LeagueMatch::RunVisibleTimerAction(node, 1.0f);
    EXPECT_FALSE(node->isVisible());
    rig.AdvanceTime(0.9f, 0.0125f);
    EXPECT_FALSE(node->isVisible());
    rig.AdvanceTime(0.2f, 0.0125f);
    EXPECT_TRUE(node->isVisible());

    // The checks above are EXPECTs, which carry on after a failure, so the two global distances
    // are restored even then; otherwise later tests in the same process would run with the changed
    // values.
    node->removeFromParent();
    LeagueMatch::g_infoBackgroundMoveDistance = info;
    LeagueMatch::g_rewardFlagMoveDistance = flag;
}
} // namespace
