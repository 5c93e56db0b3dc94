// The ranking window's help overlay, opened from its help button: the five tabs and the home page's
// info box lifted above the dim layer and put back, the markers and the legend, the list pages, the
// right-to-left legend and a home panel without its info box.
#include "ranking/RankingListsFixture.h"

#include "Reference/ReferenceManager.h"

#include "pf/Device.h"
#include "pf/Sound.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using R = UILobbyRanking;
constexpr R::Key kTabs[] = {R::HomeTab, R::StarLeagueTab, R::BattleRoyalTab, R::CharacterTab, R::BombTab};

class RankingHelpPopupUITest : public RankingListsFixture
{
public:
    void TearDown() override
    {
        pf::DeviceInfo::Get().SetLanguage(m_language);
        RankingListsFixture::TearDown();
    }
    pf::Button* TabButton(R::Key key) { return Ranking()->Get<pf::Button>(key); }
    // The info box the overlay found, once checked against the home panel's.
    pf::SceneNode* Box() { return Help()->GetInfoBox(); }
    pf::SceneNode* PanelBox()
    {
        return Ranking()->Get<pf::SceneNode>(R::HomePanel)->getChildByTag(R::kInfoBoxTag);
    }
    void PressHelp() { Touch(Ranking()->Get<pf::Button>(R::HelpButton)); }
    // The overlay's one button of its own.
    pf::Button* BackButton()
    {
        for (pf::SceneNode* child : Help()->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
            {
                bool tab = false;
                for (R::Key key : kTabs)
                    tab = tab || button == TabButton(key);
                if (!tab)
                    return button;
            }
        return nullptr;
    }
    // The legend's lines, in child order.
    std::vector<pf::SceneNode*> Lines()
    {
        std::vector<pf::SceneNode*> lines;
        for (pf::SceneNode* child : Help()->getChildren())
            if (child->getTag() >= HelpPopupBaseUI::kTagLabelEntry &&
                child->getTag() < HelpPopupBaseUI::kTagLabelEntry + 6)
                lines.push_back(child);
        return lines;
    }
    static std::string Text(pf::SceneNode* line)
    {
        return static_cast<pf::Label*>(line->getChildByTag(HelpPopupBaseUI::kTagLabelText))->getString();
    }
    // Where each widget stands on screen, under which parent, and whether it reacts.
    struct Place
    {
        pf::SceneNode* parent;
        pf::Float2 world;
        bool touch;
        bool enabled;
        bool operator==(const Place& o) const
        {
            return parent == o.parent && world == o.world && touch == o.touch && enabled == o.enabled;
        }
    };
    std::vector<Place> Places()
    {
        std::vector<Place> out;
        for (R::Key key : kTabs)
        {
            pf::Button* tab = TabButton(key);
            out.push_back({tab->getParent(), tab->convertToWorldSpace(pf::Float2::ZERO),
                           tab->isTouchEnabled(), tab->isEnabled()});
        }
        out.push_back({Box()->getParent(), Box()->convertToWorldSpace(pf::Float2::ZERO), false, true});
        return out;
    }

private:
    int m_language = pf::DeviceInfo::Get().Language();
};

} // namespace

// From the home page: five tabs, then the box; closing puts all six back, the tabs react again and
// the selected tab stays disabled.
TEST_F(RankingHelpPopupUITest, FromTheHomePageSixWidgetsAreLiftedAndPutBack)
{
    OpenFromMenu();
    ASSERT_EQ(Ranking()->getRankingMode(), R::RANKING_HOME);
    RankingHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_NE(Box(), nullptr);
    ASSERT_EQ(Box(), PanelBox());
    ASSERT_EQ(help->GetNumSprites().size(), 12u) << "six markers on the widgets, six in the legend";
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_FALSE(help->GetNumSprites()[i]->isVisible()) << i;
    for (std::size_t i = 0; i < 5; ++i)
    {
        const pf::ImageNode* marker = help->GetNumSprites()[i].get();
        EXPECT_EQ(marker->getParent(), TabButton(kTabs[i]));
        EXPECT_EQ(marker->getPosition(),
                  pf::Float2(8.0f, TabButton(kTabs[i])->getContentSize().height / 2.0f + 27.0f));
        EXPECT_EQ(static_cast<pf::Label*>(marker->getChildByTag(0))->getString(), std::to_string(i + 1));
    }
    EXPECT_EQ(help->GetNumSprites()[5]->getParent(), Box());
    EXPECT_EQ(help->GetNumSprites()[5]->getPosition(),
              pf::Float2(-25.0f, Box()->getContentSize().height / 2.0f + 160.0f));

    const std::vector<Place> before = Places();
    EXPECT_FALSE(before[0].enabled) << "the home tab is the selected one";
    PressHelp();
    ASSERT_TRUE(help->isOpenedFlag());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(help->getLocalZOrder(), 610);
    ASSERT_EQ(help->GetMovedNodes().size(), 6u);
    for (std::size_t i = 0; i < 5; ++i)
    {
        EXPECT_EQ(help->GetMovedNodes()[i].pNode.get(), TabButton(kTabs[i])) << "lifting order " << i;
        EXPECT_FALSE(TabButton(kTabs[i])->isTouchEnabled()) << i;
    }
    EXPECT_EQ(help->GetMovedNodes()[5].pNode.get(), Box());
    const std::vector<Place> lifted = Places();
    for (std::size_t i = 0; i < lifted.size(); ++i)
    {
        EXPECT_EQ(lifted[i].parent, help) << i;
        EXPECT_EQ(lifted[i].world, before[i].world) << "same place on screen " << i;
    }
    for (const auto& marker : help->GetNumSprites())
        EXPECT_TRUE(marker->isVisible());
    // Left to right the legend's lines are tagged by index: line 5 keeps its own text.
    const std::vector<pf::SceneNode*> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    for (pf::SceneNode* line : lines)
        EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(Text(lines[4]), ReferenceManager::Language.GetString(30158));
    EXPECT_EQ(Text(lines[5]), ReferenceManager::Language.GetString(30110));

    pf::Button* back = BackButton();
    ASSERT_NE(back, nullptr);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    EXPECT_EQ(back->getPosition(), pf::Float2(visible.width - 100.0f, visible.height - 50.0f));
    const std::size_t clicks = pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size();
    Touch(back);
    EXPECT_FALSE(help->isOpenedFlag());
    EXPECT_EQ(pf::AudioRecorder::Get().Events(pf::AudioRecorder::Op::PlayEffect).size(), clicks + 1);
    EXPECT_TRUE(Places() == before);
    EXPECT_TRUE(help->GetMovedNodes().empty());
    // A second round lifts and restores the same.
    PressHelp();
    EXPECT_EQ(help->GetMovedNodes().size(), 6u);
    Touch(back);
    EXPECT_TRUE(Places() == before);
    EXPECT_TRUE(Asserts().empty());
}

// From a list page only the tabs lift; the box stays hidden with its page, marker 6 on it. Hiding
// the window closes the overlay.
TEST_F(RankingHelpPopupUITest, FromAListPageOnlyTheTabsLift)
{
    OpenFromMenu();
    Tab(R::BattleRoyalTab);
    ASSERT_EQ(Ranking()->getRankingMode(), R::RANKING_BATTLE_ROYAL);
    pf::SceneNode* panel = Ranking()->Get<pf::SceneNode>(R::HomePanel);
    PressHelp();
    RankingHelpPopupUI* help = Help();
    ASSERT_TRUE(help->isOpenedFlag());
    ASSERT_EQ(help->GetMovedNodes().size(), 5u);
    EXPECT_EQ(Box()->getParent(), panel);
    EXPECT_FALSE(Shown(R::HomePage));
    EXPECT_EQ(Box(), PanelBox());
    EXPECT_EQ(help->GetNumSprites()[5]->getParent(), Box());
    EXPECT_FALSE(TabButton(R::BattleRoyalTab)->isTouchEnabled());

    Ranking()->Hide();
    EXPECT_FALSE(help->isOpenedFlag());
    for (R::Key key : kTabs)
    {
        EXPECT_NE(TabButton(key)->getParent(), help);
        EXPECT_TRUE(TabButton(key)->isTouchEnabled());
    }
    EXPECT_FALSE(TabButton(R::BattleRoyalTab)->isEnabled()) << "still the selected tab";
    EXPECT_TRUE(TabButton(R::HomeTab)->isEnabled());
}

// Right to left every line carries the same tag: on the home page line 5 stands for the box (text
// 30110), on a list page it is hidden.
TEST_F(RankingHelpPopupUITest, TheRightToLeftLegendTurnsLineFiveIntoTheBoxsLine)
{
    OpenFromMenu();
    pf::DeviceInfo::Get().SetLanguage(HelpPopupBaseUI::kRightToLeftLanguage);
    town->removeChildByTag(RankingHelpPopupUI::kRegistTag);
    PressHelp();
    RankingHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isOpenedFlag());
    const std::vector<pf::SceneNode*> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    for (pf::SceneNode* line : lines)
        EXPECT_EQ(line->getTag(), HelpPopupBaseUI::kTagLabelEntry);
    EXPECT_TRUE(lines[4]->isVisible());
    EXPECT_EQ(Text(lines[4]), ReferenceManager::Language.GetString(30110));
    help->backButtonCallback();
    EXPECT_FALSE(help->isOpenedFlag());

    Tab(R::CharacterTab);
    PressHelp();
    EXPECT_FALSE(lines[4]->isVisible());
    EXPECT_TRUE(lines[5]->isVisible());
    help->backButtonCallback();
}

// A home panel without its info box: the overlay is only its back button and lifts nothing.
TEST_F(RankingHelpPopupUITest, WithoutTheInfoBoxOnlyTheBackButton)
{
    OpenFromMenu();
    pf::Ref<pf::SceneNode> box(PanelBox());
    Ranking()->Get<pf::SceneNode>(R::HomePanel)->removeChild(box.get(), false);
    town->removeChildByTag(RankingHelpPopupUI::kRegistTag);
    PressHelp();
    RankingHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isOpenedFlag());
    EXPECT_EQ(help->getChildrenCount(), 1u);
    EXPECT_NE(BackButton(), nullptr);
    EXPECT_TRUE(help->GetNumSprites().empty());
    EXPECT_TRUE(help->GetMovedNodes().empty());
    EXPECT_EQ(TabButton(R::HomeTab)->getParent() != help, true);
    help->backButtonCallback();
    EXPECT_FALSE(help->isOpenedFlag());
}

// A window built after the one the overlay explained went away takes the overlay over, rebuilt on
// its own widgets with nothing of the old build left; when it goes the overlay empties.
TEST_F(RankingHelpPopupUITest, ANewWindowTakesTheOverlayOverAfresh)
{
    RankingHelpPopupUI* help = Help();
    ASSERT_NE(help, nullptr);
    const std::size_t children = help->getChildrenCount();
    help->InitWith(nullptr); // as the window's destructor does
    EXPECT_EQ(help->getChildrenCount(), 0u);
    EXPECT_TRUE(help->GetNumSprites().empty());
    {
        pf::Ref<UILobbyRanking> second = NewWindow();
        ASSERT_NE(second.get(), nullptr);
        EXPECT_EQ(help->GetRanking(), second.get());
        EXPECT_EQ(help->getChildrenCount(), children);
        ASSERT_EQ(help->GetNumSprites().size(), 12u);
        EXPECT_EQ(help->GetNumSprites()[0]->getParent(), second->Get<pf::Button>(R::HomeTab));
        for (R::Key key : kTabs)
            EXPECT_EQ(Ranking()->Get<pf::Button>(key)->getChildrenCount(),
                      second->Get<pf::Button>(key)->getChildrenCount() - 1)
                << "the first window's tabs carry no marker";
    }
    rig.Advance(); // the release pool lets the second window go
    EXPECT_EQ(help->GetRanking(), nullptr);
    EXPECT_EQ(help->getChildrenCount(), 0u);
    EXPECT_TRUE(help->GetNumSprites().empty());
}
