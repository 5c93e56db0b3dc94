// The ranking window's frame, home page and info pages as the town's registry builds them: the
// key registry, the places on screens of two widths, showing and hiding with the help overlay,
// the home groups paged by their arrows, the placeholders, and what a shown window draws.
#include "ranking/RankingFixture.h"

#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Model3D.h"

#include "pf/Draw.h"

#include <vector>

namespace
{

// Checks the ranking window as built, before list data arrives. A test either takes the fixture's
// ready window through Ranking(), or first changes the stage size or the player's client data and
// then calls NewWindow(), because the places and texts under test are set while a window is being
// built. Widgets are reached by their registered key, while cards, info pages and hero buttons
// come from getters that take an index. The two helpers turn the home panel's children and card
// groups into flat lists that the paging test can compare.
class RankingLayoutTest : public RankingFixture
{
public:
    // The two arrows of the home panel: previous, then next.
    std::vector<pf::Button*> Arrows(UILobbyRanking& w)
    {
        // Looks through the panel's direct children in child order, so the order in which the
        // panel received its arrows decides which one comes first. A button nested deeper, such as
        // one inside the info box, would not be collected.
        std::vector<pf::Button*> arrows;
        for (pf::SceneNode* child : w.Get<pf::SceneNode>(R::HomePanel)->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
                arrows.push_back(button);
        return arrows;
    }
    // Which cards are up, in card order.
    std::vector<bool> CardsShown(UILobbyRanking& w)
    {
        // Flattens the groups one after another: with groups of three and one, entries 0 to 2
        // belong to group 0 and entry 3 to group 1.
        std::vector<bool> shown;
        for (const auto& group : w.GetHomeGroups())
            for (pf::SceneNode* card : group)
                shown.push_back(card->isVisible());
        return shown;
    }
};

// The lookups and the count work as a pair. The loop shows that the wanted keys exist, and the
// count shows that nothing else does.
TEST_F(RankingLayoutTest, EveryKeyIsRegisteredOnceButFifteenAndSixteen)
{
    UILobbyRanking& w = *Ranking();
    EXPECT_TRUE(w.HasInitialized());
    EXPECT_EQ(w.GetJsonFileName(), "");
    // Keys 0 to 110 make 111 values; leaving out 15 and 16 gives the 109 expected below. Keys 15
    // and 16 are not looked up here: if either were registered, or a key above 110 were added, the
    // count would no longer match.
    for (int key = 0; key <= 110; ++key)
    {
        if (key == 15 || key == 16)
            continue;
        EXPECT_NE(w.Get<pf::SceneNode>(static_cast<R::Key>(key)), nullptr) << "key " << key;
    }
    EXPECT_EQ(w.GetKeyCount(), 109u) << "nothing but 0-14 and 17-110";
    EXPECT_TRUE(Asserts().empty());

    // A second build changes nothing.
    const std::size_t children = w.getChildrenCount();
    // Initialize() reports false when the window is already built. Key count and child count are
    // both compared, since a repeated build could add nodes without registering new keys, or the
    // reverse.
    EXPECT_FALSE(w.Initialize());
    EXPECT_EQ(w.GetKeyCount(), 109u);
    EXPECT_EQ(w.getChildrenCount(), children);

    // Widget kinds the window reads back.
    EXPECT_NE(w.Get<pf::ColorLayer>(R::BackLayer), nullptr);
    EXPECT_NE(w.Get<pf::ListView>(R::RankList), nullptr);
    EXPECT_NE(w.Get<pf::NineSliceImage>(R::ListFrame), nullptr);
    EXPECT_NE(w.Get<pf::ColorLayer>(R::LeaguePointBar), nullptr);
    // The list sizes are tied to the indexes used elsewhere: 28 hero buttons, four battle-royale
    // kinds and three bomb kinds. An added or removed button has to be matched here.
    EXPECT_EQ(w.Get<pf::ListView>(R::HeroList)->getItems().size(), 28u);
    EXPECT_EQ(w.Get<pf::ListView>(R::BRSortList)->getItems().size(), 4u);
    EXPECT_EQ(w.Get<pf::ListView>(R::BombSortList)->getItems().size(), 3u);
    // Item i of the list and GetHeroButton(i) must be the same node, so a hero's index can serve
    // both as list position and as button index. Valid indexes run from 0 to 27, and 28, the first
    // one past the end, gives null.
    for (int i = 0; i < R::kHeroButtonCount; ++i)
        EXPECT_EQ(w.Get<pf::ListView>(R::HeroList)->getItems()[i], w.GetHeroButton(i));
    EXPECT_EQ(w.GetHeroButton(28), nullptr) << "hero 28 has no button";

    // The window's help overlay waits hidden in the town, pointing at the window.
    ASSERT_NE(Help(), nullptr);
    // Existing but hidden is the state that the show and hide test relies on: opening the overlay
    // is a separate step, and building the window must not do it.
    EXPECT_FALSE(Help()->isVisible());
    EXPECT_EQ(Help()->getLocalZOrder(), 610);
    EXPECT_EQ(Help()->GetRanking(), &w);
}

// One help overlay per town, made by the first window; without a town a window is built without one.
TEST_F(RankingLayoutTest, TheHelpOverlayIsMadeOncePerTown)
{
    // Counts by tag among the town's direct children, so a second overlay would be noticed even if
    // Help() went on returning the first one.
    auto overlays = [this]
    {
        int count = 0;
        for (const pf::SceneNode* child : town->getChildren())
            count += child->getTag() == RankingHelpPopupUI::kRegistTag ? 1 : 0;
        return count;
    };
    // The pointer is kept before other windows are built, so that later checks can tell the same
    // overlay from a replacement.
    RankingHelpPopupUI* help = Help();
    ASSERT_EQ(overlays(), 1);
    {
        // The inner block limits the second window's life. Its checks run while both windows
        // exist, which is when the newer one could have taken over the overlay's link to its
        // window.
        pf::Ref<UILobbyRanking> second = NewWindow();
        ASSERT_NE(second.get(), nullptr);
        EXPECT_EQ(overlays(), 1);
        EXPECT_EQ(Help(), help);
        EXPECT_EQ(help->GetRanking(), Ranking()) << "the town's own window keeps it";
    }
    // The town is taken away just for the build and put back before the next ASSERT. A failing
    // ASSERT leaves the test function at once, and the town would then still be missing for
    // whatever runs afterwards.
    Cloud::MapData::SetTownScene(nullptr);
    pf::Ref<UILobbyRanking> alone = NewWindow();
    Cloud::MapData::SetTownScene(town);
    ASSERT_NE(alone.get(), nullptr);
    EXPECT_TRUE(alone->HasInitialized());
    // Building without a town must neither add an overlay to the old town nor redirect the
    // existing one: count and link stay as they were before.
    EXPECT_EQ(overlays(), 1);
    EXPECT_EQ(help->GetRanking(), Ranking());
}

TEST_F(RankingLayoutTest, TheTopBarTabsAndTheirLabels)
{
    UILobbyRanking& w = *Ranking();
    // One row for each button of the bar. A text of 0 marks a button without a checked label, and
    // its label key merely repeats the button's key to fill the field.
    struct Tab
    {
        R::Key key;
        int slot;
        bool enabled;
        R::Key label;
        int text;
    };
    const Tab tabs[] = {
        {R::HelpButton, 0, true, R::HelpButton, 0},
        {R::HomeTab, 1, true, R::HomeTab, 0},
        {R::StarLeagueTab, 2, false, R::StarLeagueTabLabel, 274},
        {R::BattleRoyalTab, 3, false, R::BattleRoyalTabLabel, 104},
        {R::CharacterTab, 4, false, R::CharacterTabLabel, 217},
        {R::BombTab, 5, true, R::BombTabLabel, 413},
    };
    for (const Tab& tab : tabs)
    {
        SCOPED_TRACE(tab.slot);
        auto* button = w.Get<pf::Button>(tab.key);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getParent(), w.Get<pf::SceneNode>(R::TopBar));
        // Slots are 100 apart and the buttons 85 wide, which leaves 15 between neighbours. Slot 0
        // stands at 57.5, slot 3 at 357.5 and slot 5 at 557.5.
        EXPECT_FLOAT_EQ(button->getPosition().x, 57.5f + 100.0f * tab.slot);
        EXPECT_FLOAT_EQ(button->getPosition().y, 50.0f);
        EXPECT_EQ(button->getContentSize(), pf::Extent2(85.0f, 85.0f));
        // The star-league, battle-royale and character tabs are built disabled, while help, home
        // and bomb can be used straight away.
        EXPECT_EQ(button->isEnabled(), tab.enabled);
        EXPECT_NE(button->getChildByName("ButtonSprite"), nullptr);
        // Has to come before the label lookup: for the help button and the home tab the label key
        // names the button itself, not a label.
        if (tab.text == 0)
            continue;
        const pf::Label* label = w.Get<pf::Label>(tab.label);
        EXPECT_EQ(label->getParent(), button);
        EXPECT_EQ(label->getString(), ReferenceManager::Language.GetString(tab.text));
        // Comparing with the language table is not enough on its own, because both sides would
        // agree on the text "Empty String" as well. This line makes sure that real text was found.
        EXPECT_NE(label->getString(), "Empty String");
        EXPECT_EQ(label->getTextColor(), pf::Rgba8(pf::Rgb8::TORMO));
        EXPECT_EQ(label->getOverflow(), pf::Label::Overflow::Shrink);
        // 42.5 is half of the button's 85, so the label stands on the middle line. Shrink makes a
        // long translation smaller instead of letting it run past its box.
        EXPECT_EQ(label->getPosition(), pf::Float2(42.5f, 20.0f));
    }
    // The icons sized after placing.
    EXPECT_EQ(w.Get<pf::Button>(R::BattleRoyalTab)->getChildByName("ButtonSprite")->getContentSize(),
              pf::Extent2(70.0f * 0.6f, 77.0f * 0.6f));
    // The battle-royale icon above comes to 42 by 46.2 after its factor of 0.6, whereas this one
    // is a plain square. The star-league icon below stands 10 above the button's middle, 42.5 + 10
    // = 52.5, clear of the label at height 20.
    EXPECT_EQ(w.Get<pf::Button>(R::CharacterTab)->getChildByName("ButtonSprite")->getContentSize(),
              pf::Extent2(35.0f, 35.0f));
    EXPECT_EQ(w.Get<pf::Button>(R::StarLeagueTab)->getChildByName("ButtonSprite")->getPosition(),
              pf::Float2(42.5f, 52.5f));
}

// The right-hand widgets follow the right edge; the top bar's buttons keep their place from the left.
TEST_F(RankingLayoutTest, AWiderScreenMovesOnlyTheRightHandWidgets)
{
    // Both frames are 1080 high on a design height of 540, a scale of 2, so the visible widths are
    // 960 and 1200 while the height stays 540. A difference between the two rounds therefore comes
    // from the width alone.
    for (const float frameWidth : {1920.0f, 2400.0f})
    {
        SCOPED_TRACE(frameWidth);
        // Frame size and resolution policy must be set before NewWindow(), since the window takes
        // its measures from the visible size while it is built. A window made earlier would keep
        // its old places.
        pf::Stage::Get().setFrameSize(pf::Extent2(frameWidth, 1080.0f));
        pf::Stage::Get().setDesignResolutionSize(pf::Extent2(960.0f, 540.0f),
                                                 pf::ResolutionPolicy::FixedHeight);
        const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
        const float W = visible.width, H = visible.height;
        EXPECT_FLOAT_EQ(W, frameWidth / 2.0f);
        pf::Ref<UILobbyRanking> w = NewWindow();
        ASSERT_NE(w.get(), nullptr);

        EXPECT_EQ(w->getContentSize(), visible);
        EXPECT_EQ(w->Get<pf::SceneNode>(R::BackLayer)->getContentSize(), visible);
        EXPECT_EQ(w->Get<pf::SceneNode>(R::TopBar)->getContentSize(), pf::Extent2(W, 100.0f));
        // At a height of 540 the content area is 450 high. Together with the bar's 100 that is 10
        // more than the screen.
        EXPECT_EQ(w->Get<pf::SceneNode>(R::ContentArea)->getContentSize(), pf::Extent2(W, H - 90.0f));
        // Counted from the right edge: 902.5 on the narrow screen and 1142.5 on the wide one.
        // BombTab and HelpButton below are given as plain numbers, because they must come out the
        // same in both rounds.
        EXPECT_EQ(w->Get<pf::SceneNode>(R::BackButton)->getPosition(), pf::Float2(W - 57.5f, 50.0f));
        EXPECT_EQ(w->Get<pf::SceneNode>(R::LeaderboardButton)->getPosition(), pf::Float2(W - 27.5f, 50.0f));
        EXPECT_EQ(w->Get<pf::SceneNode>(R::BombTab)->getPosition(), pf::Float2(557.5f, 50.0f));
        EXPECT_EQ(w->Get<pf::SceneNode>(R::HelpButton)->getPosition(), pf::Float2(57.5f, 50.0f));
        EXPECT_EQ(w->Get<pf::SceneNode>(R::ListFrame)->getContentSize(), pf::Extent2(W - 150.0f, 60.0f));
        EXPECT_EQ(w->Get<pf::SceneNode>(R::ListFrame)->getPosition(), pf::Float2(15.0f, H - 108.0f));
        // On a screen of 960 by 540 the list measures 800 by 370, and the frame above it is 810
        // wide. The 10 units of difference in width hold on the wide screen too.
        EXPECT_EQ(w->Get<pf::SceneNode>(R::RankList)->getContentSize(), pf::Extent2(W - 160.0f, H - 170.0f));
        EXPECT_EQ(w->Get<pf::SceneNode>(R::RankList)->getPosition(), pf::Float2(20.0f, H - 175.0f));
        EXPECT_EQ(w->Get<pf::SceneNode>(R::RankList)->getLocalZOrder(), 10);

        // The side lists share their top; the two sort lists are 90 taller than the hero list.
        const auto* heroes = w->Get<pf::ListView>(R::HeroList);
        // At a height of 540 this gives 420, and the sort lists checked in the loop come to 510.
        // The hero list is the yardstick there, which is why the loop leaves it out of the height
        // comparison.
        EXPECT_EQ(heroes->getContentSize(), pf::Extent2(100.0f, H - 120.0f));
        for (const R::Key key : {R::HeroList, R::BRSortList, R::BombSortList})
        {
            const auto* list = w->Get<pf::ListView>(key);
            // With the anchor at (0, 1) the position is the list's top left corner. The 100 wide
            // hero list thus ends at W - 10: on the 960 screen it spans 850 to 950.
            EXPECT_EQ(list->getPosition(), pf::Float2(W - 110.0f, H - 115.0f)) << key;
            EXPECT_EQ(list->getAnchorPoint(), pf::Float2(0.0f, 1.0f)) << key;
            EXPECT_FLOAT_EQ(list->getItemsMargin(), 15.0f);
            EXPECT_EQ(list->getGravity(), pf::ListView::Gravity::CenterHorizontal);
            EXPECT_EQ(list->getScrollBarPositionFromCorner(), pf::Float2(7.0f, 7.0f));
            if (key != R::HeroList)
            {
                EXPECT_FLOAT_EQ(list->getContentSize().height, heroes->getContentSize().height + 90.0f);
            }
        }
        // The home panel fills the area below the bar.
        EXPECT_EQ(w->Get<pf::SceneNode>(R::HomePanel)->getContentSize(), pf::Extent2(W - 60.0f, H - 130.0f));
    }
}

// Two separate rules meet here. Any tried region other than 0 moves the label to the season block,
// while the text depends on the region having a name. Region 6 shows the difference: it changes
// the parent and still leaves the text empty.
TEST_F(RankingLayoutTest, TheRegionLabelStandsOnTheSeasonBlockOnlyWithARegion)
{
    struct Case
    {
        std::uint8_t region;
        R::Key parent;
        const char* text;
    };
    const Case cases[] = {{0, R::ListPage, ""}, {1, R::SeasonBlock, "Asia"}, {6, R::SeasonBlock, ""}};
    for (const Case& c : cases)
    {
        // The cast matters for the trace: a std::uint8_t would be printed as a character, not as a
        // number.
        SCOPED_TRACE(int(c.region));
        // Written before the window is built, because the label's parent is chosen during the
        // build.
        Common::GetMyClientData()->btStarRegion = c.region;
        pf::Ref<UILobbyRanking> w = NewWindow();
        const pf::Label* label = w->Get<pf::Label>(R::RegionLabel);
        EXPECT_EQ(label->getParent(), w->Get<pf::SceneNode>(c.parent));
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->getTextColor(), pf::Rgba8(pf::Rgb8::SARN));
        const pf::Extent2 frame = w->Get<pf::SceneNode>(R::ListFrame)->getContentSize();
        // The position is worked out from the list frame, whichever parent the label has. A frame
        // of 810 by 60 would give (355, 30).
        EXPECT_EQ(label->getPosition(), pf::Float2(frame.width / 2.0f - 50.0f, frame.height / 2.0f));
        // The home page's own region label.
        EXPECT_EQ(w->GetHomeRegionLabel()->getString(), c.text);
        EXPECT_EQ(w->GetHomeRegionLabel()->getTextColor(), pf::Rgba8(pf::Rgb8::TORMO));
    }
}

TEST_F(RankingLayoutTest, TheSeasonBadgeShowsThePlayersSeason)
{
    // The values go into the shared client data first, and then a fresh window is built to pick
    // them up; the fixture's own window was built before these values were written.
    MyClientData& me = *Common::GetMyClientData();
    me.usLeagueSeason = 2026;
    me.btStarValue = 7;
    pf::Ref<UILobbyRanking> w = NewWindow();
    EXPECT_EQ(Text(*w, R::SeasonCaption), "SEASON");
    // The month shown in the badge comes from btStarValue, and the year from usLeagueSeason. The
    // remaining time is the same text that the league info page starts with.
    EXPECT_EQ(Text(*w, R::SeasonMonthLabel), "7");
    EXPECT_EQ(Text(*w, R::SeasonYearLabel), "2026");
    EXPECT_EQ(Text(*w, R::SeasonRemainTimeLabel), "27D 23:59");
    EXPECT_EQ(Text(*w, R::LeagueSeasonLabel), "2026 SEASON.");
    EXPECT_EQ(w->Get<pf::Label>(R::SeasonRemainTimeLabel)->getTextColor(), pf::Rgba8(pf::Rgb8::LIGHT_GREEN));
    const pf::SceneNode* badge = w->Get<pf::SceneNode>(R::SeasonBadge);
    EXPECT_EQ(badge->getParent(), w->Get<pf::SceneNode>(R::SeasonBlock));
    EXPECT_EQ(w->Get<pf::SceneNode>(R::SeasonCaption)->getParent(), badge);
    EXPECT_EQ(w->Get<pf::SceneNode>(R::SeasonCaption)->getPosition(), pf::Float2(45.0f, 50.0f));
}

TEST_F(RankingLayoutTest, ShowOpensOnTheHomePageAndHideBringsTheHudBack)
{
    UILobbyRanking& w = *Ranking();
    // The state is spoiled on purpose before Show(): another mode is set and the back layer shrunk
    // to 10 by 10. Without that, the checks for the home mode and the full-size layer could pass
    // even if Show() did nothing about them.
    mediator->Hide(Tag::UILobbyHUD);
    w.setRankInfoType(R::RANKING_CHARACTER);
    w.Get<pf::SceneNode>(R::BackLayer)->setContentSize(pf::Extent2(10.0f, 10.0f));
    w.Show(false);
    EXPECT_TRUE(w.IsDisplayed());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.getRankingMode(), R::RANKING_HOME);
    EXPECT_EQ(w.Get<pf::SceneNode>(R::BackLayer)->getContentSize(), pf::Stage::Get().getVisibleSize());

    struct Case
    {
        const char* name;
        bool open;
    };
    // Hide() must end in the same state from both starting points, so one set of checks serves the
    // closed and the open overlay.
    for (const Case c : {Case{"help closed", false}, Case{"help open", true}})
    {
        SCOPED_TRACE(c.name);
        // Needed in each round, since the previous round, or the checks above it, may have left
        // the window in a different state. The HUD is then hidden again because the last Hide()
        // brought it back, and its return could not be seen otherwise.
        w.Show(false);
        mediator->Hide(Tag::UILobbyHUD);
        if (c.open)
        {
            Help()->openUISelf(town, 27, 610);
            // Confirms that the overlay really opened. If it had not, the checks after Hide()
            // would pass without showing that Hide() closes it.
            ASSERT_TRUE(Help()->isOpenedFlag());
        }
        w.Hide();
        EXPECT_FALSE(w.IsDisplayed());
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
        EXPECT_FALSE(Help()->isOpenedFlag());
        EXPECT_FALSE(Help()->isVisible());
        EXPECT_EQ(w.getRankingMode(), R::RANKING_HOME) << "hiding keeps the mode";
    }
}

// There are two groups, of three cards and one, so a click on either arrow lands on the other
// group. The clicks run next, next, previous, previous, which crosses the end and the beginning
// once each way: 0, 1, 0, 1, 0.
TEST_F(RankingLayoutTest, TheArrowsPageTheCardGroupsRoundAbout)
{
    UILobbyRanking& w = *Ranking();
    w.Show(false);
    ASSERT_EQ(w.GetHomeGroups().size(), 2u);
    EXPECT_EQ(w.GetHomeGroups()[0].size(), 3u);
    EXPECT_EQ(w.GetHomeGroups()[1].size(), 1u);
    const std::vector<pf::Button*> arrows = Arrows(w);
    ASSERT_EQ(arrows.size(), 2u);
    pf::Button* previous = arrows[0];
    pf::Button* next = arrows[1];

    // Written in the order of CardsShown(): three cards of group 0, then the single card of group
    // 1. Comparing whole lists also catches a card of the old group that stayed up.
    const std::vector<bool> group0{true, true, true, false};
    const std::vector<bool> group1{false, false, false, true};
    EXPECT_EQ(CardsShown(w), group0);
    EXPECT_EQ(w.GetHomeGroupIndex(), 0);
    rig.Click(next);
    EXPECT_EQ(CardsShown(w), group1) << "group 1 holds only the bomb card";
    rig.Click(next);
    EXPECT_EQ(CardsShown(w), group0) << "past the last group comes the first";
    rig.Click(previous);
    EXPECT_EQ(CardsShown(w), group1) << "before the first group comes the last";
    rig.Click(previous);
    EXPECT_EQ(CardsShown(w), group0);
}

TEST_F(RankingLayoutTest, TheHomeCardsBeforeAnyRankingData)
{
    // The first card's picture is chosen by this grade during the build, so it has to be stored
    // before NewWindow().
    Common::GetMyClientData()->btLeagueGrade = 7;
    pf::Ref<UILobbyRanking> w = NewWindow();
    ASSERT_EQ(w->GetHomeCardRankLabels().size(), 4u);
    for (const pf::Label* label : w->GetHomeCardRankLabels())
    {
        EXPECT_EQ(label->getString(), "10001");
        EXPECT_EQ(label->getPosition(), pf::Float2(50.0f, 30.0f));
    }
    // Image 0 follows the player's league grade, while images 1 and 2 have fixed parts of the
    // texture, independent of the grade set above.
    EXPECT_EQ(w->GetHomeCardRankImage(0)->getTextureRect(), UtilGUI::GetStarLeagueGradeRect(7));
    EXPECT_EQ(w->GetHomeCardRankImage(1)->getTextureRect(), pf::Rect2(850, 350, 60, 80));
    EXPECT_EQ(w->GetHomeCardRankImage(2)->getTextureRect(), pf::Rect2(0, 310, 55, 70));
    EXPECT_FALSE(w->GetHomeCardHighlight(0)->isVisible());
    EXPECT_FALSE(w->GetHomeCardHighlight(1)->isVisible());
    // Highlight numbers are not card numbers: highlight 0 belongs to the second card of group 0,
    // and highlight 1 to the bomb card in group 1.
    EXPECT_EQ(w->GetHomeCardHighlight(0)->getParent(), w->GetHomeGroups()[0][1]);
    EXPECT_EQ(w->GetHomeCardHighlight(1)->getParent(), w->GetHomeGroups()[1][0]);
    EXPECT_EQ(w->GetNormalCardIcon()->getParent(), w->GetHomeGroups()[0][2]);
    // The cards stand side by side against the panel's top.
    const float PH = w->Get<pf::SceneNode>(R::HomePanel)->getContentSize().height;
    // Division picks the group and the remainder the place in it. Card 2 is group 0, place 2, at x
    // 30 + 220 = 250; card 3 is group 1, place 0, back at x 30. It may share card 0's place
    // because the two groups are not up together.
    for (int i = 0; i < 4; ++i)
    {
        const pf::SceneNode* card = w->GetHomeGroups()[i / 3][i % 3];
        EXPECT_EQ(card->getPosition(), pf::Float2(30.0f + 110.0f * (i % 3), PH - 270.0f)) << i;
    }
    // The hero model in its own square.
    ASSERT_NE(w->GetHeroModel(), nullptr);
    EXPECT_FLOAT_EQ(w->GetHeroModel()->getScaleX(), 8.0f);
    EXPECT_EQ(w->GetHeroModel()->getCameraMask(), 1);
}

TEST_F(RankingLayoutTest, TheInfoBoxOpensOnItsFirstTab)
{
    UILobbyRanking& w = *Ranking();
    const pf::SceneNode* box = w.Get<pf::SceneNode>(R::HomePanel)->getChildByTag(R::kInfoBoxTag);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), pf::Extent2(340.0f, 320.0f));
    // Exactly the first page starts visible. Its tab shows the selected picture and hides the
    // normal one, and for the other tabs it is the other way round, so the two pictures of a tab
    // are never both up.
    for (int j = 0; j < R::kInfoPageCount; ++j)
    {
        SCOPED_TRACE(j);
        const bool first = j == 0;
        EXPECT_EQ(w.GetInfoPage(j)->getParent(), box);
        // The y of 320 is the box's full height, so the pages hang from its top edge.
        EXPECT_EQ(w.GetInfoPage(j)->getPosition(), pf::Float2(0.0f, 320.0f));
        EXPECT_EQ(w.GetInfoPage(j)->isVisible(), first);
        EXPECT_EQ(w.GetInfoTabSelected(j)->isVisible(), first);
        EXPECT_EQ(w.GetInfoTabNormal(j)->isVisible(), !first);
        // The tab is reached through its icon's parent. Its tag equals the page index, so a tab
        // can be matched to its page without a registered key.
        const pf::SceneNode* tab = w.GetInfoTabIcon(j)->getParent();
        EXPECT_EQ(tab->getTag(), j);
        EXPECT_EQ(tab->getParent(), box);
        // Tabs run downwards in steps of 70 from y 240: page 1 has 170 and page 2 has 100. The x
        // of -30 puts the position outside the box's left edge.
        EXPECT_EQ(tab->getPosition(), pf::Float2(-30.0f, 310.0f - 70.0f * (j + 1)));
    }
}

TEST_F(RankingLayoutTest, TheInfoPagesHoldTheirPlaceholders)
{
    UILobbyRanking& w = *Ranking();
    // The expected text is a std::string because some rows are filled at run time from the
    // language table.
    struct Case
    {
        R::Key key;
        std::string text;
    };
    const Case cases[] = {
        {R::LeagueMonthLabel, "1"},
        {R::LeagueRemainTimeLabel, "27D 23:59"},
        {R::LeagueRankLabel, "10001"},
        {R::LeagueGamesLabel, "1100"},
        {R::LeagueGamesCaption, "GAMES"},
        {R::LeaguePointLabel, "SP 10000"},
        {R::LeagueWinLabel, "99999"},
        {R::LeagueDrawLabel, "999999"},
        {R::LeagueLossLabel, "9999999"},
        {R::LeagueRatioLabel, "0.99"},
        {R::BRSoloGamesLabel, "1000"},
        {R::BRDuoGamesLabel, "500"},
        {R::BRSoloRow1Label, "500"},
        {R::BRDuoRow6Label, "500"},
        {R::NormalRankLabel, "10001"},
        {R::ExpLabel, "EXP 10000"},
        {R::BombRankLabel, "10001"},
        {R::BombRatioLabel, "0.99"},
        {R::BombStat1Caption, ReferenceManager::Language.GetString(432)},
        {R::BombStat2Caption, ReferenceManager::Language.GetString(433)},
        {R::BombStat3Caption, ReferenceManager::Language.GetString(440)},
        {R::BombStat3Label, "0"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Text(w, c.key), c.text) << c.key;
        // Some expected texts come from the same table as the labels, so a missing entry would
        // match itself. This second check rejects that case.
        EXPECT_NE(Text(w, c.key), "Empty String") << c.key;
    }
    // The point bar starts full, the experience bar empty.
    EXPECT_EQ(w.Get<pf::SceneNode>(R::LeaguePointBar)->getContentSize(), pf::Extent2(221.0f, 19.0f));
    // The experience bar has neither width nor height until data comes, whereas the point bar
    // already has its full 221 by 19.
    EXPECT_EQ(w.Get<pf::SceneNode>(R::ExpBar)->getContentSize(), pf::Extent2(0.0f, 0.0f));
    EXPECT_EQ(w.Get<pf::SceneNode>(R::LeaguePointBar)->getParent(),
              w.Get<pf::SceneNode>(R::LeaguePointBarFrame));

    // The six rows of each battle-royale column, from the top down, each value right of its icon.
    for (int r = 1; r <= 6; ++r)
        for (int column = 0; column < 2; ++column)
        {
            // The key is computed, so the order of the enum matters: solo and duo values
            // alternate, row by row. Row 1 gives keys 99 and 100, row 6 gives 109 and 110, the
            // last registered key. Inserting a key among them would break this mapping.
            const auto* value = w.Get<pf::SceneNode>(static_cast<R::Key>(97 + 2 * r + column));
            EXPECT_EQ(value->getParent(),
                      w.Get<pf::SceneNode>(column == 0 ? R::BRSoloColumn : R::BRDuoColumn));
            // Measured at the top right corner, so the check does not depend on the label's own
            // anchor. The x is 5 + 35 + 60 = 100, where 35 is an icon width of 50 scaled by 0.7;
            // the y falls from 237 in row 1 to 37 in row 6.
            const pf::Float2 corner = At(value, pf::Float2(1.0f, 1.0f));
            EXPECT_FLOAT_EQ(corner.x, 5.0f + 50.0f * 0.7f + 60.0f) << r;
            EXPECT_FLOAT_EQ(corner.y, 240.0f - 40.0f * (r - 1) - 3.0f) << r;
        }
    // Placed from their neighbours: the rank label right of the rank icon, the record box on the grade.
    const pf::SceneNode* grade = w.Get<pf::SceneNode>(R::LeagueGradeIcon);
    // These places are compared corner to corner, not as fixed numbers, because they depend on the
    // size of the neighbouring pictures. The chain runs from the grade to the rank icon, 65
    // further right, and from there to the label, 15 past the icon's right edge.
    const pf::SceneNode* rankIcon = w.Get<pf::SceneNode>(R::LeagueRankIcon);
    EXPECT_EQ(At(rankIcon, {0, 1}), At(grade, {0, 1}) + pf::Float2(65.0f, 0.0f));
    EXPECT_EQ(At(w.Get<pf::SceneNode>(R::LeagueRankLabel), {0, 1}),
              At(rankIcon, {1, 1}) + pf::Float2(15.0f, 0.0f));
    EXPECT_EQ(At(w.Get<pf::SceneNode>(R::LeagueRecordBox), {0, 1}), At(grade, {0, 1}));
}

TEST_F(RankingLayoutTest, AnotherInfoIndexAddsNothing)
{
    UILobbyRanking& w = *Ranking();
    // Both totals are taken before the calls. A stray call could register new keys or just add
    // nodes to an existing page, and each total covers one of these.
    const std::size_t keys = w.GetKeyCount();
    std::vector<std::size_t> children;
    for (int j = 0; j < R::kInfoPageCount; ++j)
        children.push_back(w.GetInfoPage(j)->getChildrenCount());
    // One index below the range and two above it. Each call must return without touching the pages
    // that were built.
    for (const int index : {-1, 4, 99})
        w.createHomeCharInfo(index);
    EXPECT_EQ(w.GetKeyCount(), keys);
    for (int j = 0; j < R::kInfoPageCount; ++j)
        EXPECT_EQ(w.GetInfoPage(j)->getChildrenCount(), children[j]);
}

// What a picture of the shown window holds: the top bar's buttons, the tabs and the first cards.
TEST_F(RankingLayoutTest, TheShownWindowDrawsItsBarTabsAndHomeCards)
{
    UILobbyRanking& w = *Ranking();
    w.Show(false);
    // Show() alone draws nothing that could be looked up; a frame has to pass first. The log's
    // last frame is read after that, so it holds the window in its shown state.
    rig.Advance();
    const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
    EXPECT_TRUE(frame.drew(w.Get<pf::SceneNode>(R::BackLayer)));
    // The three disabled tabs are in this list too: being disabled does not keep a button out of
    // the picture.
    for (const R::Key key : {R::BackButton, R::BackIcon, R::HelpButton, R::HomeTab, R::StarLeagueTab,
                             R::BattleRoyalTab, R::CharacterTab, R::BombTab, R::BombTabLabel})
        EXPECT_TRUE(frame.drew(w.Get<pf::SceneNode>(key))) << key;
    EXPECT_FALSE(frame.drew(w.Get<pf::SceneNode>(R::LeaderboardButton))) << "only the hero page has it";
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(frame.drew(w.GetHomeGroups()[0][i])) << i;
        EXPECT_TRUE(frame.drew(w.GetHomeCardRankLabels()[i])) << i;
    }
    EXPECT_FALSE(frame.drew(w.GetHomeGroups()[1][0])) << "the bomb card waits on the next page";
    // The open info page is judged by its first child, which shows that the page's content reached
    // the frame.
    EXPECT_TRUE(frame.drew(w.GetInfoPage(0)->getChildren().front()));
    EXPECT_FALSE(frame.drew(w.Get<pf::SceneNode>(R::BombWinLabel)));
}

} // namespace
