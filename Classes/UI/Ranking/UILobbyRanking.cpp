// The ranking window's frame: the back layer, the top bar with its mode tabs, the list page with its
// frame, headers, the ranking list and the side lists, and showing and hiding the window.
#include "UI/Ranking/UILobbyRanking.h"

#include "App/CommonFunc.h"
#include "Cloud/CharData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Ranking/LeagueMatchUtil.h"
#include "Ranking/RankingRecords.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/RankingHelpPopupUI.h"
#include "UI/Ranking/UILobbyRankingParts.h"
#include "UtilFunction/UtilGfx.h"

#include "BuildSettings.h"

#include "pf/Host.h"
#include "pf/Sound.h"
#include "pf/Stage.h"

using namespace rankingui;

namespace
{
using TouchType = pf::Widget::TouchEventType;

// The top bar's square buttons.
constexpr float kBarButton = 85.0f;
constexpr float kSideButton = 80.0f;
// Child tags of the two marks under m_pPlatformMark; setRankButtonIcon shows one and hides the
// other.
constexpr int kPlatformMarkAll = 0;
constexpr int kPlatformMarkSwitch = 4;
// The store keeps hero lists 0-28.
constexpr int kLastRankingList = 28;
// Shown in place of the star-league rows while the player has no league region.
constexpr int kNoRegionText = 335;
// The UI the ranking help returns to.
constexpr int kHelpPreviousTag = 27;
constexpr const char* kLeaderboard = "Victory";

// The tabs and the help button of the top bar, by slot.
struct BarButton
{
    UILobbyRanking::Key key;
    const char* atlas;
    pf::Rect2 icon;
    pf::Float2 iconOffset;
    pf::Extent2 iconSize; // zero: the icon's own size
    float iconScale;      // applied to the icon's content size afterwards
    // Rows without text repeat their button key here; with text 0 no label is made, so nothing is
    // registered twice.
    UILobbyRanking::Key labelKey;
    int text; // 0: no label
    // The starting state only: SelectTab later enables the tabs except the current one, and leaves
    // the help button alone.
    bool enabled;
};

// The order of the rows is the order on the bar, because BuildTopBar derives the x position from
// the row index.
const BarButton kBarButtons[] = {
    {UILobbyRanking::HelpButton,
     kUi,
     {800, 0, 35, 50},
     {0, 0},
     {0, 0},
     1.0f,
     UILobbyRanking::HelpButton,
     0,
     true},
    {UILobbyRanking::HomeTab,
     kUi4,
     {100, 0, 50, 45},
     {0, 0},
     {50, 45},
     1.0f,
     UILobbyRanking::HomeTab,
     0,
     true},
    {UILobbyRanking::StarLeagueTab,
     kUi4,
     {0, 0, 90, 90},
     {0, 10},
     {50, 50},
     1.0f,
     UILobbyRanking::StarLeagueTabLabel,
     274,
     false},
    {UILobbyRanking::BattleRoyalTab,
     kUi2,
     {0, 61, 70, 77},
     {0, 10},
     {0, 0},
     0.6f,
     UILobbyRanking::BattleRoyalTabLabel,
     104,
     false},
    {UILobbyRanking::CharacterTab,
     kUi4,
     {150, 90, 40, 40},
     {0, 10},
     {50, 50},
     0.7f,
     UILobbyRanking::CharacterTabLabel,
     217,
     false},
    {UILobbyRanking::BombTab,
     kUi4,
     {0, 920, 80, 104},
     {0, 10},
     {40, 50},
     1.0f,
     UILobbyRanking::BombTabLabel,
     413,
     true},
};

pf::Button* BarButtonFrame(float size)
{
    pf::Button* button = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(size, size));
    return button;
}

// A side list: vertical, bouncing, its items centred, anchored at its top-left corner.
pf::ListView* SideList(float height)
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setAnchorPoint(kTopLeft);
    list->setContentSize(pf::Extent2(100.0f, height));
    // The three side lists share this spot at the right edge, so only one may be visible at a
    // time; ResetTab sees to that when it switches pages.
    list->setPosition(pf::Float2(visible.width - 110.0f, visible.height - 115.0f));
    list->setGravity(pf::ListView::Gravity::CenterHorizontal);
    list->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    list->setItemsMargin(15.0f);
    return list;
}

// A square button of a side list, its icon at its centre; the list lays it out.
pf::Button* SideButton(const char* disabledImage, pf::ImageNode* icon)
{
    // The disabled image doubles as the selected look, because SelectSideButton disables the
    // chosen button.
    pf::Button* button = pf::Button::create(kButtonNormal, kButtonPressed, disabledImage);
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(kSideButton, kSideButton));
    icon->setPosition(pf::Float2(kSideButton * 0.5f, kSideButton * 0.5f));
    button->addChild(icon);
    button->setPosition(pf::Float2(kSideButton * 0.5f, kSideButton * 0.5f));
    return button;
}
} // namespace

UILobbyRanking::UILobbyRanking() = default;

// Clears the overlay's pointer to this window only if it still points here, so an overlay bound to
// another window keeps its own. Once cleared, AttachRankingHelp can bind the overlay to the next
// window.
UILobbyRanking::~UILobbyRanking()
{
    // The help overlay lives in the town scene and may outlast the window.
    if (TownScene* town = Cloud::MapData::GetTownScene())
        if (auto* help =
                dynamic_cast<RankingHelpPopupUI*>(town->getChildByTag(RankingHelpPopupUI::kRegistTag)))
            if (help->GetRanking() == this)
                help->InitWith(nullptr);
}

// Builds the node tree once; a second call returns false and changes nothing. The order matters
// because the builders fetch their parents by key: BuildTopBar needs TopBar, BuildListFrame needs
// ListPage, TopBar and ContentArea, and BuildSideLists needs ListPage, so those nodes are
// registered first.
bool UILobbyRanking::Initialize()
{
    if (m_bInitialized)
        return false;
    ClearLoadedFlags();

    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    const pf::Float2 origin = stage.getVisibleOrigin();
    setContentSize(visible);
    setPosition(origin);

    pf::ColorLayer* back = pf::ColorLayer::create(kBackLayer, visible.width, visible.height);
    back->setPosition(origin);
    Register(BackLayer, back);
    addChild(back);

    pf::SceneNode* bar = pf::SceneNode::create();
    bar->setContentSize(pf::Extent2(visible.width, 100.0f));
    bar->setAnchorPoint(kTopLeft);
    bar->setPosition(pf::Float2(0.0f, visible.height));
    Register(TopBar, bar);
    back->addChild(bar);

    pf::SceneNode* content = pf::SceneNode::create();
    content->setContentSize(pf::Extent2(visible.width, visible.height - 90.0f));
    content->setAnchorPoint(kTopLeft);
    content->setPosition(pf::Float2(0.0f, visible.height - 100.0f));
    Register(ContentArea, content);
    back->addChild(content);

    BuildTopBar();

    // Both pages cover the same full area; SetListPageWidgets shows one and hides the other.
    for (const Key key : {HomePage, ListPage})
    {
        pf::SceneNode* page = pf::SceneNode::create();
        page->setContentSize(visible);
        page->setPosition(origin);
        page->setOpacity(0);
        Register(key, page);
        back->addChild(page);
    }

    createRankHome();
    BuildListFrame();
    BuildSideLists();
    SetStarLeagueSeasonString();
    AttachRankingHelp();

    m_bInitialized = true;
    return true;
}

// Marks the rankings as not yet asked for, so that the next request goes out instead of redrawing
// from the store. It also gives the two hero vectors their size, which ReqNormalLeagueRankToGs
// relies on: it checks the hero against kHeroButtonCount, not against the vector.
void UILobbyRanking::ClearLoadedFlags()
{
    for (const eRankingPlatform platform : {RANKING_PLATFORM_ALL, RANKING_PLATFORM_SWITCH})
    {
        for (int kind = 0; kind < kBRSortCount; ++kind)
            IsLoadedBRRankForPlatform(platform, kind) = false;
        for (int kind = 0; kind < kBombSortCount; ++kind)
            IsLoadedBombRankForPlatform(platform, kind) = false;
    }
    m_bLeagueLoaded = false;
    m_vecCharLoaded.assign(kHeroButtonCount, false);
    m_vecPlatformCharLoaded.assign(kHeroButtonCount, false);
}

// Puts the back button at the right end, the slots of kBarButtons from the left, and the
// leaderboard button last. The table holds only looks and texts; the handlers are attached by key
// after the loop, so a new slot needs its own listener there.
void UILobbyRanking::BuildTopBar()
{
    pf::SceneNode* bar = Get<pf::SceneNode>(TopBar);
    const float width = bar->getContentSize().width;

    pf::Button* back = BarButtonFrame(kBarButton);
    back->setPosition(pf::Float2(width - kBarButton * 0.5f - 15.0f, 50.0f));
    back->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                { onBackButton(sender, type); });
    Register(BackButton, back);
    bar->addChild(back);
    pf::ImageNode* backIcon = Image(kUi, {750, 305, 35, 40});
    backIcon->setPosition(pf::Float2(kBarButton * 0.5f, kBarButton * 0.5f));
    Register(BackIcon, backIcon);
    back->addChild(backIcon);

    for (std::size_t slot = 0; slot < std::size(kBarButtons); ++slot)
    {
        const BarButton& b = kBarButtons[slot];
        // Slot 0 is at 57.5 and each further slot adds 100, less half the bar width. With buttons
        // 85 wide this leaves 15 between neighbours: slot 1 is at 157.5, slot 5 at 557.5.
        const float x = 57.5f + 100.0f * static_cast<float>(slot) - width * 0.5f;
        pf::Button* button = Korvanta::Util::Gfx::AttachButton(
            bar, b.atlas, b.icon, x, 0.0f, kBarButton, kBarButton, {}, false, b.iconOffset.x, b.iconOffset.y,
            b.iconSize.width, b.iconSize.height);
        if (button == nullptr)
            continue;
        Register(b.key, button);
        // Scales the icon after AttachButton has sized it. The character tab's icon is asked for
        // at 50 by 50 and the factor 0.7 brings it to 35 by 35.
        if (auto* icon = button->getChildByName("ButtonSprite"); icon && b.iconScale != 1.0f)
            Korvanta::Util::Gfx::ScaleContentsSize(icon, b.iconScale);
        button->setEnabled(b.enabled);
        if (b.text != 0)
        {
            pf::Label* label = Colored(Ttf(ReferenceManager::Language.GetString(b.text),
                                           BuildSettings::kDefaultTtf, 14.0f, pf::Extent2(75.0f, 30.0f),
                                           pf::TextHAlignment::Center, pf::TextVAlignment::Center),
                                       kTormo);
            // Language texts differ in length, so a long one is shrunk to fit the 75 by 30 box
            // instead of running over the button. The icon offset of 10 in the table leaves the
            // lower part of the button to this label.
            label->setOverflow(pf::Label::Overflow::Shrink);
            label->setPosition(pf::Float2(kBarButton * 0.5f, 20.0f));
            Register(b.labelKey, label);
            button->addChild(label);
        }
    }
    // The help button answers with its own handler; the tabs keep the button sound and get a click.
    Get<pf::Button>(HelpButton)
        ->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                { onSelectHelpButton(sender, type); });
    Get<pf::Button>(HomeTab)->addClickEventListener([this](pf::SceneNode*) { onSelectRankingHome(); });
    Get<pf::Button>(StarLeagueTab)
        ->addClickEventListener([this](pf::SceneNode*) { onSelectStarLeagueRanking(); });
    Get<pf::Button>(BattleRoyalTab)
        ->addClickEventListener([this](pf::SceneNode*) { onSelectBattleRoyaleRanking(); });
    Get<pf::Button>(CharacterTab)
        ->addClickEventListener([this](pf::SceneNode*) { onSelectCharacterRanking(); });
    Get<pf::Button>(BombTab)->addClickEventListener([this](pf::SceneNode*) { onSelectBombModeRanking(); });

    // Right of the back button, overlapping it; shown on some pages only.
    pf::Button* board = BarButtonFrame(kBarButton);
    // The centre is 27.5 inside the bar's right edge, so the button reaches 15 past it. The back
    // button ends 15 before that edge, which makes the two overlap by 55.
    board->setPosition(pf::Float2(width + 15.0f - kBarButton * 0.5f, 50.0f));
    board->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                 { onLDCallback(sender, type); });
    Register(LeaderboardButton, board);
    bar->addChild(board);
    pf::ImageNode* boardIcon = Image(kUi, {440, 755, 65, 55});
    boardIcon->setScale(0.7f);
    boardIcon->setPosition(pf::Float2(kBarButton * 0.5f, kBarButton * 0.5f));
    Register(LeaderboardIcon, boardIcon);
    board->addChild(boardIcon);
}

void UILobbyRanking::BuildListFrame()
{
    const MyClientData& me = *Common::GetMyClientData();
    pf::SceneNode* page = Get<pf::SceneNode>(ListPage);
    const pf::SceneNode* content = Get<pf::SceneNode>(ContentArea);
    // The 150 taken off keeps the frame clear of the side lists. On a stage 1280 wide the frame
    // runs from 15 to 1145, while the side lists start at 1170.
    const pf::Extent2 size(Get<pf::SceneNode>(TopBar)->getContentSize().width - 150.0f, 60.0f);

    pf::NineSliceImage* frame = NineSlice(kUi, {0, 140, 32, 32});
    frame->setAnchorPoint(kTopLeft);
    frame->setContentSize(size);
    frame->setPosition(content->getPosition() + pf::Float2(15.0f, -8.0f));
    Register(ListFrame, frame);
    page->addChild(frame);

    // Scales an image, places it against the frame, registers it and adds it to the frame. It
    // hands the image back so that another one can be placed relative to it, as the character
    // header is below.
    auto onFrame = [&](Key key, pf::ImageNode* image, float scale, const pf::Float2& frameAnchor,
                       const pf::Float2& offset, const pf::Float2& anchor)
    {
        image->setScale(scale);
        Place(image, frame, frameAnchor, offset, anchor, true);
        Register(key, image);
        frame->addChild(image);
        return image;
    };
    onFrame(ListFrameIcon, Image(kUi, {137, 74, 29, 29}), 1.0f, kBottomLeft, {25, 7}, kBottomLeft);
    onFrame(LeagueHeader, Image(kUi, {480, 995, 90, 29}), 1.0f, kMiddleRight, {-170, 0}, kMiddleRight);

    pf::SceneNode* block = pf::SceneNode::create();
    block->setPosition(pf::Float2::ZERO);
    Register(SeasonBlock, block);
    frame->addChild(block);

    pf::ImageNode* badge = Image(kUi4, {200, 70, 90, 110});
    badge->setScale(0.6f);
    badge->setAnchorPoint(kMiddle);
    badge->setPosition(pf::Float2(size.width - 50.0f, size.height * 0.5f));
    Register(SeasonBadge, badge);
    block->addChild(badge);

    pf::Label* region = System("", 18.0f);
    Register(RegionLabel, region);
    page->addChild(region);
    // Has to wait until the frame, the season block and the region label are registered, since it
    // fetches all three by key. It may also move the label just added to the page into the season
    // block.
    SetLeagueRegionLabels();

    // The column headers of the different rankings lie at the same right-hand offset of -170 and
    // would cover each other; ShowHeaders picks the ones that fit the current page.
    onFrame(BRAverageHeader, Image(kUi2, {700, 340, 80, 25}), 0.8f, kBottomRight, {-170, 7}, kBottomRight);
    onFrame(BRCountHeader, Image(kUi2, {0, 61, 70, 77}), 0.5f, kBottomRight, {-170, 20}, kBottomRight);
    pf::ImageNode* score = onFrame(CharacterScoreHeader, Image(kUi, {0, 220, 35, 20}), 1.0f, kBottomRight,
                                   {-170, 27}, kBottomRight);
    pf::ImageNode* hero = Image(kUi, {480, 995, 90, 29});
    hero->setScale(0.7f);
    // Placed under the score image rather than against the frame, so the two character headers
    // stay together if the score header moves. Both are children of the frame and so share its
    // coordinates.
    Place(hero, score, kMiddleBottom, {0, -2}, kMiddleTop);
    Register(CharacterHeader, hero);
    frame->addChild(hero);
    onFrame(BombSortHeader, Image(kUi5, {820, 0, 60, 70}), 0.7f, kBottomRight, {-170, 15}, kBottomRight);

    // The badge's own labels, in its own space.
    const float badgeWidth = badge->getContentSize().width;
    // Positions and font sizes are given before the badge's 0.6 scale, which the labels inherit as
    // its children: the month label's y of 25 ends up 15 above the badge's lower edge.
    auto badgeLabel = [&](Key key, const std::string& text, float fontSize, const pf::Rgba8& color,
                          const pf::Float2& anchor, const pf::Float2& at, int outline)
    {
        pf::Label* label = Colored(Ttf(text, kArchivo, fontSize), color, anchor);
        if (outline > 0)
            label->enableOutline(kTormo, outline);
        label->setPosition(at);
        Register(key, label);
        badge->addChild(label);
        return label;
    };
    badgeLabel(SeasonCaption, "SEASON", 20.0f, kWhite, kMiddle, {badgeWidth * 0.5f, 50.0f}, 2);
    badgeLabel(SeasonMonthLabel, Format("%d", me.btStarValue), 20.0f, kWhite, kMiddle,
               {badgeWidth * 0.5f, 25.0f}, 2);
    // Anchored at its right edge, so a longer remaining time grows to the left and its end stays
    // put.
    badgeLabel(SeasonRemainTimeLabel, "27D 23:59", 25.0f, kLightGreen, kMiddleRight, {0.0f, 135.0f}, 0)
        ->setHorizontalAlignment(pf::TextHAlignment::Right);
    badgeLabel(SeasonYearLabel, Format("%d", me.usLeagueSeason), 25.0f, kWhite, kMiddle, {-40.0f, 90.0f}, 0);

    const pf::Extent2 area = content->getContentSize();
    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Vertical);
    list->setBounceEnabled(true);
    list->setAnchorPoint(kTopLeft);
    list->setItemsMargin(20.0f);
    // Leaves room for the frame above and the side lists at the right: on a stage 1280 wide the
    // rows run from 20 to 1140.
    list->setContentSize(pf::Extent2(area.width - 160.0f, area.height - 80.0f));
    list->setPosition(content->getPosition() + pf::Float2(20.0f, -75.0f));
    Register(RankList, list);
    page->addChild(list, 10);
}

// Writes the region name on the home page, if that label exists, and on the list page, where it
// also picks the label's parent. With a region the label belongs to the season block and is shown
// and hidden with it; with region 0 it hangs on the list page. It can be called repeatedly: the
// label moves only when its parent has to change.
void UILobbyRanking::SetLeagueRegionLabels()
{
    const unsigned char regionNo = Common::GetMyClientData()->btStarRegion;
    const std::string name = LeagueMatchUtil::RegionToLanguage(regionNo);
    if (m_pHomeRegionLabel != nullptr)
        m_pHomeRegionLabel->setString(name);

    auto* region = Get<pf::Label>(RegionLabel);
    // Without a region the label stands on the list page, where the list's notice goes.
    pf::SceneNode* parent = Get<pf::SceneNode>(regionNo != 0 ? SeasonBlock : ListPage);
    if (region->getParent() != parent)
    {
        // Holds a reference across the move, because the old parent gives up its own before the
        // new parent takes one.
        pf::Ref<pf::Label> keep(region);
        region->removeFromParentAndCleanup(false);
        parent->addChild(region);
    }
    const pf::Extent2 frame = Get<pf::SceneNode>(ListFrame)->getContentSize();
    region->setString(name);
    Colored(region, kSarn);
    // Frame coordinates work here because the season block sits at the frame's origin. For region
    // 0 ResetRanking sets another position when it shows the notice.
    region->setPosition(pf::Float2(frame.width * 0.5f - 50.0f, frame.height * 0.5f));
}

// Fills the three side lists. Buttons are pushed in index order, so button k of a table is also
// item k of its list; ResetTab uses one index for both and depends on this.
void UILobbyRanking::BuildSideLists()
{
    pf::SceneNode* page = Get<pf::SceneNode>(ListPage);
    const float height = pf::Stage::Get().getVisibleSize().height;

    pf::ListView* heroes = SideList(height - 120.0f);
    Register(HeroList, heroes);
    page->addChild(heroes);

    pf::ListView* bombs = SideList(height - 30.0f);
    Register(BombSortList, bombs);
    page->addChild(bombs);
    for (int k = 0; k < kBombSortCount; ++k)
    {
        pf::ImageNode* icon = Image(kUi5, kBombSortIcons[k]);
        Korvanta::Util::Gfx::ScaleContentsSize(icon, 0.8f);
        pf::Button* button = SideButton(kButtonPressed, icon);
        // Captured by value in the listener, so each button keeps its own kind after the loop has
        // moved on.
        const auto kind = static_cast<TopBombSort>(k);
        button->addTouchEventListener([this, kind](pf::SceneNode* sender, TouchType type)
                                      { onSelectBombSort(sender, type, kind); });
        m_pBombSortButton[k] = button;
        bombs->pushBackCustomItem(button);
    }

    for (int i = 0; i < kHeroButtonCount; ++i)
    {
        pf::ImageNode* icon = nullptr;
        // Index 0 stands for the total ranking and gets its own icon and caption; from 1 on the
        // index selects the character icon.
        if (i == 0)
        {
            icon = Image(kUi, {790, 500, 80, 80});
            pf::Label* total = Colored(Ttf("Total", kArchivo, 14.0f), kWhite, pf::Float2(0.5f, 0.0f));
            total->enableOutline(kTormo, 2);
            total->setPosition(pf::Float2(icon->getContentSize().width * 0.5f, 1.0f));
            icon->addChild(total);
        }
        else
        {
            icon = Image(kBasic5, UtilGUI::GetNormalCharIconRect(static_cast<unsigned char>(i)));
            icon->setScale(0.8f);
        }
        pf::Button* button = SideButton(kButtonDark, icon);
        button->addTouchEventListener([this, i](pf::SceneNode* sender, TouchType type)
                                      { onSelectChar(sender, type, i); });
        m_pHeroButton[i] = button;
        heroes->pushBackCustomItem(button);
    }

    pf::ListView* sorts = SideList(height - 30.0f);
    Register(BRSortList, sorts);
    page->addChild(sorts);
    for (int k = 0; k < kBRSortCount; ++k)
    {
        pf::ImageNode* icon = Image(kUi2, kBRSortIcons[k]);
        Korvanta::Util::Gfx::ScaleContentsSize(icon, 0.8f);
        pf::Button* button = SideButton(kButtonPressed, icon);
        const auto kind = static_cast<TopBRSort>(k);
        button->addTouchEventListener([this, kind](pf::SceneNode* sender, TouchType type)
                                      { onSelectBRSort(sender, type, kind); });
        m_pBRSortButton[k] = button;
        sorts->pushBackCustomItem(button);
    }
}

void UILobbyRanking::AttachRankingHelp()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    // One overlay per town: a window built again in the same town shares the one there.
    auto* help = dynamic_cast<RankingHelpPopupUI*>(town->getChildByTag(RankingHelpPopupUI::kRegistTag));
    if (help == nullptr)
    {
        help = RankingHelpPopupUI::create();
        if (help == nullptr)
            return;
        help->setVisible(false);
        town->addChild(help, help->getRegistZOrder());
    }
    // Takes only a free overlay. One bound to another window stays with it until that window's
    // destructor passes null.
    if (help->GetRanking() == nullptr)
        help->InitWith(this);
}

void UILobbyRanking::Show(bool refresh)
{
    setRankButtonIcon(RANKING_PLATFORM_ALL);
    // Opens on the home page whatever page was shown last, and does so before the base class shows
    // the window.
    setRankInfoType(RANKING_HOME);
    if (auto* back = Get<pf::SceneNode>(BackLayer))
        back->setContentSize(pf::Stage::Get().getVisibleSize());
    IUserInterface::Show(refresh);
}

// Brings the town HUD back and reports a profile change before the window goes. Without a town
// scene or its mediator only the base class's hiding is done.
void UILobbyRanking::Hide()
{
    if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
    {
        TownScene::mediator->ShowHUD();
        TownScene::mediator->Notify(TownHUDEvent::ProfileChanged, pf::Variant());
        // The help is a child of the town scene, not of this window, so hiding the window would
        // leave it on screen.
        if (auto* help = dynamic_cast<CommonUI*>(town->getChildByTag(RankingHelpPopupUI::kRegistTag)))
            if (help->isVisible() && help->isOpenedFlag())
                help->closeUISelf(town);
    }
    IUserInterface::Hide();
}

// Opens a page through the handler of its tab, so requests, widget visibility and tab state take
// the same path as a tap. A value outside the five cases changes m_eMode and nothing else.
void UILobbyRanking::setRankInfoType(eRankingMode mode)
{
    m_eMode = mode;
    switch (mode)
    {
    case RANKING_HOME:
        onSelectRankingHome();
        break;
    case RANKING_STAR_LEAGUE:
        onSelectStarLeagueRanking();
        break;
    case RANKING_BATTLE_ROYAL:
        onSelectBattleRoyaleRanking();
        break;
    case RANKING_CHARACTER:
        onSelectCharacterRanking();
        break;
    case RANKING_BOMB:
        onSelectBombModeRanking();
        break;
    }
}

// Puts the selection back to the home page and hero 0, then asks ahead for the battle royal and
// bomb kinds, the star league and the total list, so that the tabs can draw from the store later.
void UILobbyRanking::Refresh()
{
    SetLeagueRegionLabels();
    WriteSeasonTexts();
    // Must come before the requests at the end: if their data is already loaded they redraw at
    // once for m_eMode. In home mode that redraw empties the row list and closes the loading popup
    // without building rows.
    m_eMode = RANKING_HOME;
    m_iSubSelection = 0;
    // A kind is marked when asked for, so a second opening asks for nothing.
    for (int kind = 0; kind < kBRSortCount; ++kind)
    {
        // A reference to the stored flag, so the assignment below marks the kind itself and not a
        // copy.
        bool& loaded = IsLoadedBRRankForPlatform(RANKING_PLATFORM_ALL, kind);
        if (!loaded)
            SystemPacketSend::RankingRequestToBattleRoyal(RANKING_PLATFORM_ALL,
                                                          static_cast<unsigned char>(kind));
        loaded = true;
    }
    for (int kind = 0; kind < kBombSortCount; ++kind)
    {
        bool& loaded = IsLoadedBombRankForPlatform(RANKING_PLATFORM_ALL, kind);
        if (!loaded)
            SystemPacketSend::RankingRequestToBomb(RANKING_PLATFORM_ALL, static_cast<unsigned char>(kind));
        loaded = true;
    }
    // The flag is passed by reference and set inside the call.
    ReqStarLeagueRankToGs(m_bLeagueLoaded);
    ReqNormalLeagueRankToGs(m_iSubSelection);
}

void UILobbyRanking::ShowLoading()
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->ShowLoadingPopup();
}

void UILobbyRanking::CloseLoading()
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->CloseLoadingPopup();
}

// Raises the loading popup, then redraws if the ranking was asked for before, or sends the
// request. The redraw closes the popup at its end; after a request it stays up until a later
// ResetRanking. The flag means asked for, not arrived: a second call before the answer draws
// whatever the store holds at that moment.
bool UILobbyRanking::ReqStarLeagueRankToGs(bool& loaded)
{
    ShowLoading();
    if (loaded)
    {
        ResetTab();
        ResetRanking();
    }
    else
    {
        SystemPacketSend::RankingStarLeagueRequest();
    }
    loaded = true;
    return true;
}

// The counterpart for one hero's list, with one flag per hero in m_vecCharLoaded; hero 0 is the
// total ranking. With a loaded list it redraws for m_iSubSelection, not for the argument, so
// callers set that field to the same hero first.
void UILobbyRanking::ReqNormalLeagueRankToGs(int hero)
{
    // Checked before the popup is raised, since nothing would follow for such an index that closes
    // it again.
    if (hero < 0 || hero >= kHeroButtonCount)
        return;
    ShowLoading();
    const auto bit = static_cast<std::size_t>(hero);
    if (m_vecCharLoaded[bit])
    {
        ResetTab();
        ResetRanking();
        return;
    }
    m_vecCharLoaded[bit] = true;
    SystemPacketSend::RankingRequest(0, static_cast<unsigned char>(hero));
}

// Redraws the current page after a selection; a mode past RANKING_BOMB is ignored. The value
// becomes the hero index and the battle royal kind goes back to 0, so the battle royal tab opens
// on its first kind. m_eBombSort is not touched, which is what lets the bomb page keep its kind.
void UILobbyRanking::SelectMode(std::uint8_t mode, std::uint8_t value)
{
    if (mode > RANKING_BOMB)
        return;
    m_iSubSelection = value;
    m_eBRSort = static_cast<TopBRSort>(0);
    // The page shown decides, not the mode asked for.
    if (m_eMode == RANKING_HOME)
    {
        // The home page has no rows, so its cards are filled here. The two calls after this block
        // then only empty the row list and close the loading popup.
        SelectCharInfo(0);
        setHighestBRRankImage(static_cast<TopBRSort>(getHighestBRRankKinds()));
        SetCharRankingHome();
        SetStarLeagueInfoPage();
        setHighestBombRankImage(getHighestBombRankKinds());
    }
    ResetTab();
    ResetRanking();
}

// Makes kind the current battle royal ranking and marks it as loaded for both platforms, so a
// later tap on its side button draws from the store. The redraw follows m_eMode: on another page
// the kind is only remembered. A kind out of range changes nothing.
void UILobbyRanking::SelectMode(TopBRSort kind)
{
    if (kind < 0 || kind >= kBRSortCount)
        return;
    m_iSubSelection = 0;
    m_eBRSort = kind;
    IsLoadedBRRankForPlatform(RANKING_PLATFORM_ALL, kind) = true;
    IsLoadedBRRankForPlatform(RANKING_PLATFORM_SWITCH, kind) = true;
    ResetTab();
    ResetRanking();
}

// Does the same for the bomb rankings. The kind stays in m_eBombSort until another is chosen, also
// while other tabs are open.
void UILobbyRanking::SelectMode(TopBombSort kind)
{
    if (kind >= kBombSortCount)
        return;
    m_iSubSelection = 0;
    m_eBombSort = kind;
    IsLoadedBombRankForPlatform(RANKING_PLATFORM_ALL, kind) = true;
    IsLoadedBombRankForPlatform(RANKING_PLATFORM_SWITCH, kind) = true;
    ResetTab();
    ResetRanking();
}

// ---- Tabs ----

void UILobbyRanking::SelectTab(eRankingMode mode)
{
    m_eMode = mode;
    // Has to follow the order of eRankingMode, because the loop compares the index with the mode.
    // The current tab is disabled, so it cannot be tapped again until another page is open.
    const Key tabs[] = {HomeTab, StarLeagueTab, BattleRoyalTab, CharacterTab, BombTab};
    for (int m = 0; m <= RANKING_BOMB; ++m)
        if (auto* tab = Get<pf::Button>(tabs[m]))
            tab->setEnabled(m != mode);
}

// bombSorts: -1 leaves the bomb side list as it is.
void UILobbyRanking::SetListPageWidgets(bool heroes, bool rows, bool brSorts, int bombSorts, bool region,
                                        bool season, bool board, bool home)
{
    Get<pf::SceneNode>(HeroList)->setVisible(heroes);
    Get<pf::SceneNode>(RankList)->setVisible(rows);
    Get<pf::SceneNode>(BRSortList)->setVisible(brSorts);
    if (bombSorts >= 0)
        Get<pf::SceneNode>(BombSortList)->setVisible(bombSorts != 0);
    Get<pf::SceneNode>(RegionLabel)->setVisible(region);
    Get<pf::SceneNode>(SeasonBlock)->setVisible(season);
    Get<pf::SceneNode>(LeaderboardButton)->setVisible(board);
    // The season block and the region label can be set visible and still not show, since the list
    // page that holds them is hidden on the home page.
    Get<pf::SceneNode>(HomePage)->setVisible(home);
    Get<pf::SceneNode>(ListPage)->setVisible(!home);
}

// Switches visibility only: no request is sent and no row is rebuilt. SelectMode with a mode and a
// value refills the cards while this page is current.
void UILobbyRanking::onSelectRankingHome()
{
    SelectTab(RANKING_HOME);
    SetListPageWidgets(false, false, false, -1, false, true, false, true);
}

void UILobbyRanking::onSelectStarLeagueRanking()
{
    SelectTab(RANKING_STAR_LEAGUE);
    SetListPageWidgets(false, true, false, 0, true, true, false, false);
    // SelectTab must have run by now: with a loaded ranking this call builds the rows at once, and
    // it builds them for m_eMode.
    ReqStarLeagueRankToGs(m_bLeagueLoaded);
    if (auto* remain = Get<pf::Label>(SeasonRemainTimeLabel))
        SetStarLeagueRemainTime(*remain);
}

void UILobbyRanking::onSelectBattleRoyaleRanking()
{
    SelectTab(RANKING_BATTLE_ROYAL);
    SetListPageWidgets(false, true, true, -1, false, false, false, false);
    // Checking kind 0 is enough, because SelectMode puts m_eBRSort back to 0. The other branch
    // leaves the flag alone; SelectMode with a battle royal kind sets it.
    if (IsLoadedBRRankForPlatform(RANKING_PLATFORM_ALL, 0))
        SelectMode(RANKING_BATTLE_ROYAL, 0);
    else
        SystemPacketSend::RankingRequestToBattleRoyal(RANKING_PLATFORM_ALL, 0);
}

void UILobbyRanking::onSelectCharacterRanking()
{
    SelectTab(RANKING_CHARACTER);
    SetListPageWidgets(true, true, false, -1, false, false, true, false);
    // Set before the call, since with a loaded list ResetTab and ResetRanking read it straight
    // away to mark the hero's button and choose the records.
    m_iSubSelection = 0;
    ReqNormalLeagueRankToGs(0);
}

void UILobbyRanking::onSelectBombModeRanking()
{
    SelectTab(RANKING_BOMB);
    SetListPageWidgets(false, true, false, 1, false, false, false, false);
    // Keeps the bomb kind: the page reopens on the kind last shown.
    if (IsLoadedBombRankForPlatform(RANKING_PLATFORM_ALL, 0))
        SelectMode(RANKING_BOMB, 0);
    else
        SystemPacketSend::RankingRequestToBomb(RANKING_PLATFORM_ALL, 0);
}

// ---- Side lists ----

void UILobbyRanking::onSelectBRSort(pf::SceneNode*, TouchType type, TopBRSort kind)
{
    // Reacts when the touch ends inside the button, and only while the battle royal page is
    // current.
    if (type != TouchType::Ended || m_eMode != RANKING_BATTLE_ROYAL)
        return;
    // Raised before either branch: the redraw closes it again in ResetRanking, the request leaves
    // it up while the answer is awaited.
    ShowLoading();
    if (IsLoadedBRRankForPlatform(RANKING_PLATFORM_ALL, kind))
    {
        m_eBRSort = kind;
        ResetTab();
        ResetRanking();
    }
    else
    {
        // m_eBRSort keeps the old kind here, so the marked button and the rows still match until
        // SelectMode is called with the new kind.
        SystemPacketSend::RankingRequestToBattleRoyal(RANKING_PLATFORM_ALL, static_cast<unsigned char>(kind));
    }
}

// Works like onSelectBRSort: a loaded kind is taken over and drawn at once, another is only
// requested and m_eBombSort stays as it is.
void UILobbyRanking::onSelectBombSort(pf::SceneNode*, TouchType type, TopBombSort kind)
{
    if (type != TouchType::Ended || m_eMode != RANKING_BOMB)
        return;
    ShowLoading();
    if (IsLoadedBombRankForPlatform(RANKING_PLATFORM_ALL, kind))
    {
        m_eBombSort = kind;
        ResetTab();
        ResetRanking();
    }
    else
    {
        SystemPacketSend::RankingRequestToBomb(RANKING_PLATFORM_ALL, static_cast<unsigned char>(kind));
    }
}

void UILobbyRanking::onSelectChar(pf::SceneNode*, TouchType type, int hero)
{
    if (type != TouchType::Ended || m_eMode != RANKING_CHARACTER)
        return;
    // Unlike the sort handlers, this one moves the selection before the data is there, because the
    // redraw in the next call reads the hero from this field.
    m_iSubSelection = hero;
    ReqNormalLeagueRankToGs(hero);
}

namespace
{
// The button at selected shows as selected; an index outside the table selects none.
template <std::size_t N> void SelectSideButton(pf::Button* const (&buttons)[N], int selected)
{
    for (int i = 0; i < static_cast<int>(N); ++i)
    {
        pf::Button* button = buttons[i];
        if (button == nullptr)
            continue;
        // Disabling does two things: the button shows its disabled image as the selected look, and
        // a repeated tap on it has no effect.
        button->setEnabled(i != selected);
        if (i != selected)
            button->setSelected(false);
    }
}
} // namespace

// Brings the side lists in line with m_eMode: the list of the current page is shown with its
// selection marked, the other two are hidden. The home and star-league pages have no side list, so
// they leave things as SetListPageWidgets set them.
void UILobbyRanking::ResetTab()
{
    auto* heroes = Get<pf::ListView>(HeroList);
    auto* brSorts = Get<pf::ListView>(BRSortList);
    auto* bombSorts = Get<pf::ListView>(BombSortList);
    switch (m_eMode)
    {
    case RANKING_CHARACTER:
        // Hero i is item i, since BuildSideLists pushes the buttons in that order.
        heroes->setCurSelectedIndex(m_iSubSelection);
        heroes->setVisible(true);
        brSorts->setVisible(false);
        bombSorts->setVisible(false);
        SelectSideButton(m_pHeroButton, m_iSubSelection);
        break;
    case RANKING_BATTLE_ROYAL:
        brSorts->setCurSelectedIndex(m_eBRSort);
        brSorts->setVisible(true);
        heroes->setVisible(false);
        bombSorts->setVisible(false);
        SelectSideButton(m_pBRSortButton, m_eBRSort);
        break;
    case RANKING_BOMB:
        bombSorts->setCurSelectedIndex(m_eBombSort);
        bombSorts->setVisible(true);
        heroes->setVisible(false);
        brSorts->setVisible(false);
        SelectSideButton(m_pBombSortButton, m_eBombSort);
        break;
    default:
        break;
    }
}

// Sets all six header images in one go, so none is left over from the page before. ResetRanking
// passes true for one ranking at a time; the character ranking has two images, the others one.
void UILobbyRanking::ShowHeaders(bool character, bool brAverage, bool brCount, bool league, bool bomb)
{
    Get<pf::SceneNode>(CharacterScoreHeader)->setVisible(character);
    Get<pf::SceneNode>(CharacterHeader)->setVisible(character);
    Get<pf::SceneNode>(BRAverageHeader)->setVisible(brAverage);
    Get<pf::SceneNode>(BRCountHeader)->setVisible(brCount);
    Get<pf::SceneNode>(LeagueHeader)->setVisible(league);
    Get<pf::SceneNode>(BombSortHeader)->setVisible(bomb);
}

// Empties the row list and builds it again from the store for the current mode. It sends no
// request, so rows appear only for data already received. In home mode the list stays empty.
void UILobbyRanking::ResetRanking()
{
    auto* list = Get<pf::ListView>(RankList);
    list->removeAllItems();
    // Skips a row that could not be made. Its place number is used up all the same, so the records
    // after it keep their rank.
    auto append = [list](pf::Panel* row)
    {
        if (row != nullptr)
            list->pushBackCustomItem(row);
    };
    switch (m_eMode)
    {
    case RANKING_CHARACTER:
    {
        ShowHeaders(true, false, false, false, false);
        // Only the store's lists 0-28 exist; another index builds no rows.
        const bool known = m_iSubSelection >= 0 && m_iSubSelection <= kLastRankingList;
        CPList* records =
            known
                ? Cloud::CharData::GetRankingTopUserInformations(static_cast<unsigned char>(m_iSubSelection))
                : nullptr;
        if (records == nullptr)
            break;
        int place = 0;
        // GetNext returns the record at the position and moves the position on, so the loop header
        // has no step; a null position ends it.
        for (__Position at = records->GetHeadPosition(); at != nullptr;)
            append(CreateRank(static_cast<TopInfor*>(records->GetNext(at)), ++place));
        break;
    }
    case RANKING_BATTLE_ROYAL:
    {
        // Kinds 1 and 3 get the average header, the others the count header.
        const bool hundredths = m_eBRSort == 1 || m_eBRSort == 3;
        ShowHeaders(false, hundredths, !hundredths, false, false);
        CPList* records =
            Cloud::CharData::GetBattleRoyalRankingTopUserInformations(static_cast<unsigned char>(m_eBRSort));
        if (records == nullptr)
            break;
        int place = 0;
        for (__Position at = records->GetHeadPosition(); at != nullptr;)
        {
            auto* record = static_cast<TopBRInfor*>(records->GetNext(at));
            // Tested before the place is counted, so the ranks have no gaps: scores 50, 0 and 30
            // give places 1 and 2.
            if (record == nullptr || record->uScore == 0)
                continue;
            append(CreateRank(record, ++place));
        }
        break;
    }
    case RANKING_BOMB:
    {
        ShowHeaders(false, false, false, false, true);
        // The header shows the same icon as the side button of the current kind; the range check
        // guards the index into the icon table.
        if (m_eBombSort < kBombSortCount)
            if (auto* header = Get<pf::ImageNode>(BombSortHeader))
                header->setTextureRect(kBombSortIcons[m_eBombSort]);
        const auto* records = Cloud::CharData::GetBombRankingTopUserInformations(m_eBombSort);
        if (records == nullptr)
            break;
        int place = 0;
        for (TopBombInfo* record : *records)
        {
            // As in battle royal, a record without a score takes no place.
            if (record == nullptr || record->uScore == 0)
                continue;
            append(CreateRank(record, ++place));
        }
        break;
    }
    case RANKING_STAR_LEAGUE:
    {
        ShowHeaders(false, false, false, true, false);
        // Comes first so that text, colour and position are the normal ones again after an earlier
        // notice; without a region the block below then overwrites them.
        SetLeagueRegionLabels();
        const MyClientData& me = *Common::GetMyClientData();
        if (me.btStarRegion == 0)
        {
            auto* region = Get<pf::Label>(RegionLabel);
            const pf::SceneNode* content = Get<pf::SceneNode>(ContentArea);
            const pf::Extent2 size = list->getContentSize();
            region->setString(ReferenceManager::Language.GetString(kNoRegionText));
            region->setTextColor(kTormo);
            region->setAnchorPoint(kMiddle);
            // Centred over the row area and 45 above its middle: with a list 400 high the middle
            // lies 75 + 200 = 275 below the content's top, the label 230 below it.
            region->setPosition(content->getPosition() +
                                pf::Float2(size.width * 0.5f + 20.0f, -size.height * 0.5f - 30.0f));
            break;
        }
        int place = 0;
        int mine = -1;
        for (const LeagueMatch::Ranking::Data* record :
             *Cloud::CharData::GetLeagueMatchRankingTopUserInformations())
        {
            if (record == nullptr)
                continue;
            // Taken before the place is counted up, so mine is a zero-based item index while the
            // row shows a rank from 1. For the third record place is still 2: item 2, rank 3. The
            // first match wins.
            if (mine < 0 && record->uUserSeq == me.uUserSeq)
                mine = place;
            append(CreateRank(*record, ++place));
        }
        // Lays the new rows out now, so that the jump below works with their final positions.
        list->forceDoLayout();
        // A player who is not in the ranking starts at the first row.
        const int selected = mine < 0 ? 0 : mine;
        list->setCurSelectedIndex(selected);
        // With an empty list even index 0 is out of range, so there is no jump.
        if (selected < static_cast<int>(list->getItemCount()))
            list->jumpToItem(selected, kMiddle, kMiddle);
        break;
    }
    default:
        break;
    }
    // The breaks above leave only the switch, so the popup is closed here even when there are no
    // records, no region or no rows to build.
    CloseLoading();
}

// Finds the player's position in the star-league list, counted from 1. The field is cleared first,
// so 0 means not listed.
void UILobbyRanking::SetMyStarLeagueRank()
{
    m_btMyLeagueRank = 0;
    const unsigned int me = Common::GetMyClientData()->uUserSeq;
    int count = 0;
    for (const LeagueMatch::Ranking::Data* record :
         *Cloud::CharData::GetLeagueMatchRankingTopUserInformations())
    {
        ++count;
        if (record != nullptr && record->uUserSeq == me)
        {
            m_btMyLeagueRank = static_cast<std::uint8_t>(count);
            return;
        }
    }
}

// Finds the player's position in list 0, the total ranking. The result is 0 both when there is no
// list and when the player is not in it. Null records are not counted: a null, another player and
// then this player give 2.
void UILobbyRanking::SetMyNormalLeagueTotalRank()
{
    m_btMyTotalRank = 0;
    const unsigned int me = Common::GetMyClientData()->uUserSeq;
    CPList* records = Cloud::CharData::GetRankingTopUserInformations(0);
    if (records == nullptr)
        return;
    int count = 0;
    for (__Position at = records->GetHeadPosition(); at != nullptr;)
    {
        const auto* record = static_cast<const TopInfor*>(records->GetNext(at));
        if (record == nullptr)
            continue;
        ++count;
        if (record->uUserSeq == me)
        {
            m_btMyTotalRank = static_cast<std::uint8_t>(count);
            return;
        }
    }
}

// ---- Top bar ----

namespace
{
void PlayButtonSound()
{
    if (!Common::GetMyClientData()->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
}
} // namespace

void UILobbyRanking::onBackButton(pf::SceneNode*, TouchType type)
{
    if (type == TouchType::Ended)
        Hide();
}

// Opens the town's help overlay. Normally the one from AttachRankingHelp is found by its tag; if
// there is none, it is created here and bound to this window before it is added.
void UILobbyRanking::onSelectHelpButton(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    PlayButtonSound();
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    auto* help = dynamic_cast<RankingHelpPopupUI*>(town->getChildByTag(RankingHelpPopupUI::kRegistTag));
    if (help == nullptr)
    {
        help = RankingHelpPopupUI::create();
        if (help == nullptr)
            return;
        // The lookups in the destructor, in Hide and in AttachRankingHelp find the overlay by this
        // tag.
        help->setTag(RankingHelpPopupUI::kRegistTag);
        help->InitWith(this);
        town->addChild(help, help->getRegistZOrder());
    }
    help->openUISelf(town, kHelpPreviousTag, RankingHelpPopupUI::kRegistZOrder);
    if (!help->isOpenedFlag())
        if (auto* again = dynamic_cast<CommonUI*>(town->getChildByTag(RankingHelpPopupUI::kRegistTag)))
            again->openUISelf(town, 0, RankingHelpPopupUI::kRegistZOrder);
    // Takes the current ranking mode here, not a node, so it has to be passed again each time the
    // help is opened from another page.
    help->setParent(m_eMode);
}

// Does nothing while the lobby has a message on. Otherwise the sound plays in any case, but the
// leaderboard opens only if the player is signed in to the game service.
void UILobbyRanking::onLDCallback(pf::SceneNode*, TouchType type)
{
    if (type != TouchType::Ended)
        return;
    if (const LobbyScene* lobby = Common::PeekLobbyScene(); lobby && lobby->IsMessageOn())
        return;
    PlayButtonSound();
    pf::GameServiceKit& service = pf::GameServiceKit::Get();
    if (service.IsSignedIn())
        service.ShowLeaderboard(kLeaderboard);
}

// Shows the switch mark for both switch platforms and the other mark for the remaining values.
// Without the parent mark there is nothing to set.
void UILobbyRanking::setRankButtonIcon(eRankingPlatform platform)
{
    if (m_pPlatformMark == nullptr)
        return;
    const bool other = platform == RANKING_PLATFORM_SWITCH || platform == RANKING_PLATFORM_SWITCH_2;
    if (auto* mark = m_pPlatformMark->getChildByTag(kPlatformMarkSwitch))
        mark->setVisible(other);
    if (auto* mark = m_pPlatformMark->getChildByTag(kPlatformMarkAll))
        mark->setVisible(!other);
}

// Returns the flag itself, so callers can both read and set it. The all platform uses row 0 and
// the switch platform row 1. For another platform, such as RANKING_PLATFORM_SWITCH_2, or a kind
// out of range, it returns a spare flag that is reset on each such call: reading gives not loaded,
// and a value written to it does not reach the table.
bool& UILobbyRanking::IsLoadedBRRankForPlatform(eRankingPlatform platform, int kind)
{
    const int set = platform == RANKING_PLATFORM_ALL ? 0 : platform == RANKING_PLATFORM_SWITCH ? 1 : -1;
    if (set < 0 || kind < 0 || kind >= kBRSortCount)
        return m_bScratchLoaded = false;
    return m_bBRLoaded[set][kind];
}

// Same rules for the bomb kinds. The spare flag is shared with the battle royal version, so a
// reference to it must not be kept across calls.
bool& UILobbyRanking::IsLoadedBombRankForPlatform(eRankingPlatform platform, int kind)
{
    const int set = platform == RANKING_PLATFORM_ALL ? 0 : platform == RANKING_PLATFORM_SWITCH ? 1 : -1;
    if (set < 0 || kind < 0 || kind >= kBombSortCount)
        return m_bScratchLoaded = false;
    return m_bBombLoaded[set][kind];
}
