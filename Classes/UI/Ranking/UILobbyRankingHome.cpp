// The ranking window's home page: the cards of the four rankings in pages of three, the hero on
// its pedestal and the info box with its four tabbed record pages.
#include "UI/Ranking/UILobbyRanking.h"

#include "Common/MyClientData.h"
#include "Ranking/LeagueMatchUtil.h"
#include "UI/Ranking/UILobbyRankingParts.h"

#include "pf/Extras.h"
#include "pf/Model3D.h"

using namespace rankingui;

namespace
{
// With four cards this gives two groups, cards 0 to 2 and card 3 alone. The arrows are placed from
// cards[0] and cards[2], so the first group has to be a full one.
constexpr int kCardsPerGroup = 3;
constexpr float kCardStep = 110.0f;
constexpr float kCardHeight = 270.0f;
const pf::Rect2 kCardFrame(0, 90, 100, 270);
const pf::Rect2 kCardMark(137, 74, 29, 29);
const pf::Rect2 kNormalGrade(0, 310, 55, 70);
const pf::Rect2 kHighlight(125, 290, 45, 55);
const pf::Rect2 kArrow(615, 570, 45, 45);
const pf::Rect2 kPedestal(200, 0, 170, 70);

struct CardIcon
{
    const char* atlas;
    pf::Rect2 rect;
    float scale;
    pf::Extent2 size; // zero: the rectangle's size
};
// Indexed by card number, so the row order has to match the card order in createRankHome.
const CardIcon kCardIcons[UILobbyRanking::kHomeCardCount] = {
    {kUi4, {0, 0, 90, 90}, 1.2f, {35, 35}},
    {kUi2, {0, 61, 70, 77}, 1.0f, {35, 35}},
    {kUi, {150, 0, 40, 40}, 1.0f, {35, 35}},
    {kUi4, {0, 920, 80, 104}, 0.4f, {0, 0}},
};
// Indexed by page number, which is also the tab's tag; the order has to follow the page constants
// used by createHomeCharInfo.
const CardIcon kTabIcons[UILobbyRanking::kInfoPageCount] = {
    {kUi4, {0, 0, 90, 90}, 0.5f, {0, 0}},
    {kUi2, {0, 61, 70, 77}, 0.6f, {0, 0}},
    {kUi4, {150, 90, 40, 40}, 0.7f, {0, 0}},
    {kUi4, {0, 920, 80, 104}, 0.4f, {0, 0}},
};

// Size and scale add up: the first card icon is set to 35 by 35 and then scaled by 1.2, so it
// covers about 42. Only the width is tested, so a size with zero width is ignored whatever its
// height. The caller sets anchor and position.
pf::ImageNode* Icon(const CardIcon& icon)
{
    pf::ImageNode* image = Image(icon.atlas, icon.rect);
    image->setScale(icon.scale);
    if (icon.size.width != 0.0f)
        image->setContentSize(icon.size);
    return image;
}

// Both arrows share one picture, turned by 180 degrees for the back direction. The arrow sits at
// 17.5, the middle of the 35 wide button, and the scale of 0.4 shrinks the two together to about
// 14. Placing the button and giving it a listener is left to the caller.
pf::Button* GroupArrow(bool back)
{
    pf::Button* button = pf::Button::create(kRowFrame);
    button->setContentSize(pf::Extent2(35.0f, 35.0f));
    button->setScale(0.4f);
    pf::ImageNode* arrow = Image(kUi, kArrow);
    if (back)
        arrow->setRotation(180.0f);
    arrow->setPosition(pf::Float2(17.5f, 17.5f));
    arrow->setContentSize(pf::Extent2(35.0f * 0.9f, 35.0f * 0.9f));
    button->addChild(arrow);
    return button;
}

// Same size as the tab it is added to, with 30, 30 as the tab's middle, so the selected and normal
// versions cover each other exactly.
pf::NineSliceImage* TabBackground(const char* file)
{
    pf::NineSliceImage* image = NineSlice(file);
    image->setScale9Enabled(true);
    image->setContentSize(pf::Extent2(60.0f, 60.0f));
    image->setPosition(pf::Float2(30.0f, 30.0f));
    return image;
}
} // namespace

// Needs HomePage and ContentArea registered and the client data present beforehand, since they are
// used without a check. Nodes built early serve as references for later ones: the panel size
// places the cards, and the cards place the arrows.
void UILobbyRanking::createRankHome()
{
    const MyClientData& me = *Common::GetMyClientData();
    pf::SceneNode* home = Get<pf::SceneNode>(HomePage);
    const pf::Extent2 area = Get<pf::SceneNode>(ContentArea)->getContentSize();

    pf::NineSliceImage* panel = NineSlice(kUi, {0, 70, 114, 35});
    panel->setContentSize(pf::Extent2(area.width - 60.0f, area.height - 40.0f));
    panel->setPosition(pf::Float2(area.width * 0.5f, area.height * 0.5f));
    Register(HomePanel, panel);
    home->addChild(panel);
    const float PW = panel->getContentSize().width;
    const float PH = panel->getContentSize().height;

    // Emptied first so that a repeated build starts again at group 0 and label i keeps belonging
    // to card i.
    m_vecHomeGroups.clear();
    m_vecHomeCardRankLabels.clear();
    pf::SceneNode* cards[kHomeCardCount] = {};
    for (int i = 0; i < kHomeCardCount; ++i)
    {
        // Opens a new group at i = 0 and i = 3. The push_back at the end of the loop body relies
        // on it, because it takes the last group.
        if (i % kCardsPerGroup == 0)
            m_vecHomeGroups.emplace_back();
        pf::ImageNode* card = Image(kUi4, kCardFrame);
        card->setAnchorPoint(kBottomLeft);
        // The column restarts in each group, so card 3 gets x = 30 just like card 0. Cards of
        // different groups therefore overlap, and only one group may be visible at a time.
        // Subtracting the card height from PH puts the card's upper edge level with the top of the
        // panel.
        card->setPosition(
            pf::Float2(30.0f + kCardStep * static_cast<float>(i % kCardsPerGroup), PH - kCardHeight));
        panel->addChild(card);
        cards[i] = card;

        pf::ImageNode* icon = Icon(kCardIcons[i]);
        icon->setAnchorPoint(kMiddle);
        icon->setPosition(pf::Float2(50.0f, 215.0f));
        card->addChild(icon);
        if (i == 2)
            m_pNormalCardIcon = icon;

        pf::ImageNode* mark = Image(kUi, kCardMark);
        mark->setAnchorPoint(kMiddle);
        mark->setPosition(pf::Float2(50.0f, 60.0f));
        card->addChild(mark);

        pf::Label* rank = Colored(System(kNoRank, 15.0f, pf::Extent2(125.0f, 20.0f),
                                         pf::TextHAlignment::Center, pf::TextVAlignment::Center, kArchivo),
                                  kTormo);
        rank->setPosition(pf::Float2(50.0f, 30.0f));
        card->addChild(rank);
        m_vecHomeCardRankLabels.push_back(rank);

        // Card 0 takes its picture from the player's current league grade. Card 1 has a fixed
        // picture, and cards 2 and 3 both start with the normal grade.
        pf::ImageNode* rankImage =
            i == 0 ? Image(kBasic1, UtilGUI::GetStarLeagueGradeRect(me.btLeagueGrade))
                   : Image(i == 1 ? kUi2 : kBasic1, i == 1 ? pf::Rect2(850, 350, 60, 80) : kNormalGrade);
        rankImage->setAnchorPoint(kMiddle);
        rankImage->setPosition(pf::Float2(50.0f, 135.0f));
        rankImage->setScale(0.8f);
        card->addChild(rankImage);
        m_pHomeCardRankImage[i] = rankImage;

        // Just two cards have a highlight, stored densely: card 1 in slot 0, card 3 in slot 1. It
        // shares the rank image's position and is added after it, so it lies on top once shown.
        if (i == 1 || i == 3)
        {
            pf::NineSliceImage* highlight = NineSlice(kUi, kHighlight);
            highlight->setScale(0.8f);
            highlight->setAnchorPoint(kMiddle);
            highlight->setPosition(pf::Float2(50.0f, 135.0f));
            highlight->setVisible(false);
            card->addChild(highlight);
            m_pHomeCardHighlight[i == 1 ? 0 : 1] = highlight;
        }
        // Every card starts hidden; the ShowHomeGroup call after the loop reveals the first group.
        card->setVisible(false);
        m_vecHomeGroups.back().push_back(card);
    }
    // Has to be set before ShowHomeGroup, which reads the index to find its cards.
    m_nHomeGroupIndex = 0;
    ShowHomeGroup(true);

    pf::Button* previous = GroupArrow(true);
    // The arrows are children of the panel and not of a card, so they stay visible when a card
    // group is hidden. Their handlers capture this, so the buttons must not outlive the window.
    Place(previous, cards[0], kTopLeft, {30, 0}, kTopRight);
    previous->addClickEventListener([this](pf::SceneNode*) { ShowPrevHomeGroup(); });
    panel->addChild(previous);
    pf::Button* next = GroupArrow(false);
    Place(next, cards[2], kTopRight, {-30, 0}, kTopLeft);
    next->addClickEventListener([this](pf::SceneNode*) { ShowNextHomeGroup(); });
    panel->addChild(next);

    pf::ImageNode* pedestal = Image(kUi, kPedestal);
    pedestal->setAnchorPoint(kMiddle);
    pedestal->setPosition(pf::Float2(PW * 0.46f, PH - 270.0f));
    panel->addChild(pedestal);

    // The hero is drawn into its own square, cleared every frame.
    if (pf::OffscreenCanvas* view = pf::OffscreenCanvas::create(100, 100, pf::PixelFormat::RGBA8888,
                                                                pf::DepthStencilFormat::Depth24Stencil8))
    {
        view->setKeepMatrix(true);
        view->setAutoDraw(true);
        view->setClearFlags(pf::OffscreenCanvas::kClearColor | pf::OffscreenCanvas::kClearDepth);
        // Transparent, so the panel and pedestal show through around the hero.
        view->setClearColor(pf::RgbaF(0.0f, 0.0f, 0.0f, 0.0f));
        view->setClearDepth(1.0f);
        view->setAnchorPoint(kMiddle);
        view->setPosition(pf::Float2(PW * 0.46f, PH - 250.0f));
        m_pHeroModel = pf::ModelNode::create(kHeroModel);
        // If the model can't be created from its file, an empty node takes its place, so the
        // setters below still have something to work on. If the canvas itself fails, the page is
        // built without a hero.
        if (m_pHeroModel == nullptr)
            m_pHeroModel = pf::ModelNode::create();
        m_pHeroModel->setPosition3D(pf::Float3{0.0f, 0.0f, 0.0f});
        m_pHeroModel->setRotation3D(pf::Float3{0.0f, 0.0f, 0.0f});
        m_pHeroModel->setScale(8.0f);
        m_pHeroModel->setLightMask(8);
        view->addChild(m_pHeroModel);
        view->setCameraMask(1, true);
        panel->addChild(view);
    }

    pf::NineSliceImage* box = NineSlice(kRowFrame);
    box->setScale9Enabled(true);
    box->setContentSize(pf::Extent2(340.0f, 320.0f));
    box->setAnchorPoint(kBottomLeft);
    // The box is 340 wide and starts 360 before the right edge, which leaves a margin of 20 there,
    // the same as at the bottom.
    box->setPosition(pf::Float2(PW - 360.0f, 20.0f));
    box->setTag(kInfoBoxTag);
    panel->addChild(box);

    m_pHomeRegionLabel =
        Colored(System(LeagueMatchUtil::RegionToLanguage(me.btStarRegion), 18.0f), kTormo, kBottomLeft);
    m_pHomeRegionLabel->setPosition(pf::Float2(5.0f, 5.0f));
    panel->addChild(m_pHomeRegionLabel);

    for (int j = 0; j < kInfoPageCount; ++j)
    {
        pf::SceneNode* page = pf::SceneNode::create();
        // 320 is the box's height, so content of a page goes downwards with negative y values.
        page->setPosition(pf::Float2(0.0f, 320.0f));
        box->addChild(page);
        // Stored before createHomeCharInfo runs, because the page builders fetch their page by
        // index and build nothing when they get null.
        m_pInfoPage[j] = page;
        createHomeCharInfo(j);

        pf::Button* tab = pf::Button::create(kButtonNormal, kButtonPressed, kButtonPressed);
        tab->setContentSize(pf::Extent2(60.0f, 60.0f));
        tab->setClippingEnabled(true);
        tab->setAnchorPoint(kBottomLeft);
        // The tabs run down the left edge in steps of 70, from y = 240 for the first to y = 30 for
        // the fourth. At x = -30 a 60 wide tab lies half outside the box.
        tab->setPosition(pf::Float2(-30.0f, 310.0f - 70.0f * static_cast<float>(j + 1)));
        tab->setOpacity(0);
        // The tag carries the page index to the click handler, so one handler body serves every
        // tab.
        tab->setTag(j);
        box->addChild(tab);

        // Exactly one of the two backgrounds is visible at a time, and the icon is added last so
        // that it stays above both.
        m_pInfoTabSelected[j] = TabBackground(kButtonPressed);
        tab->addChild(m_pInfoTabSelected[j]);
        m_pInfoTabNormal[j] = TabBackground(kButtonNormal);
        tab->addChild(m_pInfoTabNormal[j]);
        m_pInfoTabIcon[j] = Icon(kTabIcons[j]);
        m_pInfoTabIcon[j]->setPosition(pf::Float2(30.0f, 30.0f));
        tab->addChild(m_pInfoTabIcon[j]);

        const bool first = j == 0;
        page->setVisible(first);
        m_pInfoTabSelected[j]->setVisible(first);
        m_pInfoTabNormal[j]->setVisible(!first);
        tab->addClickEventListener([this](pf::SceneNode* sender) { SelectCharInfo(sender->getTag()); });
    }
}

// Acts on the group at the current index, so callers hide the old group before changing the index
// and show the new one afterwards. An index out of range, as when there are no groups, does
// nothing.
void UILobbyRanking::ShowHomeGroup(bool visible)
{
    if (m_nHomeGroupIndex < 0 || m_nHomeGroupIndex >= static_cast<int>(m_vecHomeGroups.size()))
        return;
    for (pf::SceneNode* card : m_vecHomeGroups[m_nHomeGroupIndex])
        card->setVisible(visible);
}

// Wraps from the first group to the last: with two groups, index 0 becomes 1. The empty check
// keeps the wrap from producing -1.
void UILobbyRanking::ShowPrevHomeGroup()
{
    if (m_vecHomeGroups.empty())
        return;
    ShowHomeGroup(false);
    m_nHomeGroupIndex =
        m_nHomeGroupIndex <= 0 ? static_cast<int>(m_vecHomeGroups.size()) - 1 : m_nHomeGroupIndex - 1;
    ShowHomeGroup(true);
}

// Wraps from the last group to the first: with two groups, index 1 becomes 0. With a single group,
// it is hidden and shown again.
void UILobbyRanking::ShowNextHomeGroup()
{
    if (m_vecHomeGroups.empty())
        return;
    ShowHomeGroup(false);
    m_nHomeGroupIndex =
        m_nHomeGroupIndex >= static_cast<int>(m_vecHomeGroups.size()) - 1 ? 0 : m_nHomeGroupIndex + 1;
    ShowHomeGroup(true);
}
