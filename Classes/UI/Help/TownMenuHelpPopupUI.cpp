/*
 * Explains the town menu's buttons on two pages that share one block of screen space. InitWith
 * gathers the buttons, adds hidden markers and records the legend entries it created; ShowPage
 * then switches entries and markers together. Opening lifts the buttons, shows the first page and
 * turns the HUD's touch off. Closing hides the menu and turns the touch on again, so the two hooks
 * have to stay a pair.
 */
#include "UI/Help/TownMenuHelpPopupUI.h"

#include "Cloud/MapData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Help/TownHUDHelpPopupUI.h"
#include "UI/Help/TownHelpParts.h"
#include "UI/Lobby/UIPopupMenu.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <set>

namespace
{

// In the order of ButtonIndex, since InitWith fills the button array by the same index.
constexpr const char* kButtonNames[] = {"HelpButton",    "NoticeButton",    "CustomTownButton",
                                        "MailBoxButton", "RankingButton",   "ClanButton",
                                        "OptionButton",  "DailyBonusButton"};
enum ButtonIndex
{
    kHelp,
    kNotice,
    kCustomTown,
    kMailBox,
    kRanking,
    kClan,
    kOption,
    kDailyBonus,
};
// Lifted on opening before the pages are set; the daily bonus button follows after.
constexpr ButtonIndex kLiftedFirst[] = {kCustomTown, kRanking, kClan, kOption, kHelp, kNotice, kMailBox};
// The block is laid out low and then raised by this share of the screen's height.
constexpr float kBlockRaise = 0.58f;

// Does nothing without a mediator, so opening and closing still work when the town has none.
void NotifyHUD(TownHUDEvent event)
{
    if (TownScene::mediator != nullptr)
        UIEvent::Notify(Cloud::MapData::GetTownScene(), TownScene::mediator, event, {});
}

} // namespace

void TownMenuHelpPopupUI::InitWith(UIPopupMenu* menu)
{
    m_pOwner = menu;
    if (menu == nullptr)
        return;
    const pf::Extent2 visible = VisibleSize();
    m_nPage = 0;
    TownHelpParts::PlaceChainBackButton(AddBackButton(this));

    for (std::size_t i = 0; i < kButtonCount; ++i)
        m_pButtons[i] = menu->Get<pf::Button>(kButtonNames[i]);

    struct Marker
    {
        int number;
        ButtonIndex target;
        ButtonIndex heightOf;
    };
    // Seven markers for eight buttons: the help button is lifted but gets no number. The custom
    // town button takes its marker height from the option button.
    const Marker markers[] = {
        {1, kNotice, kNotice},         {2, kRanking, kRanking}, {3, kClan, kClan},
        {4, kMailBox, kMailBox},       {5, kOption, kOption},   {6, kCustomTown, kOption},
        {7, kDailyBonus, kDailyBonus},
    };
    for (const Marker& m : markers)
    {
        pf::Button* target = m_pButtons[m.target];
        pf::Button* reference = m_pButtons[m.heightOf];
        if (target == nullptr)
            continue;
        const float h = reference != nullptr ? reference->getContentSize().height : 0.0f;
        if (pf::ImageNode* marker = AddNumberSprite(target, m.number, pf::Float2(8.0f, h / 2.0f + 27.0f)))
            marker->setVisible(false);
    }

    m_mapLabel = {{1, 30085}, {2, 30001}, {3, 30003}, {4, 30130}, {5, 30010}, {6, 30128}, {7, 30167}};
    // The children are remembered before the labels are added, so that the new entry containers
    // can be told from the back button without relying on tags.
    const std::set<pf::SceneNode*> before(getChildren().begin(), getChildren().end());
    pf::Float2 start(150.0f, visible.height / 4.0f + 60.0f);
    // Entries 4-7 start again at the top of the block, over entries 1-3: one page shows at a time.
    AddLanguageLabel(m_mapLabel, this, start, 10.0f, 20.0f, pf::Extent2::ZERO, 4, 0.0f);
    m_vecEntry.clear();
    for (pf::SceneNode* child : getChildren())
        if (before.count(child) == 0)
            m_vecEntry.push_back(child);
    // Each container gets the same position, since the lines inside already carry their own
    // places. At a height of 640 the block rises by 371.2.
    for (pf::SceneNode* entry : m_vecEntry)
        entry->setPosition(pf::Float2(0.0f, kBlockRaise * visible.height));

    m_pBtnPrev = TownHelpParts::AddArrowButton(this, pf::Float2(60.0f, visible.height / 2.0f - 20.0f), true,
                                               [this] { onPrevPage(); });
    m_pBtnNext =
        TownHelpParts::AddArrowButton(this, pf::Float2(visible.width - 60.0f, visible.height / 2.0f - 20.0f),
                                      false, [this] { onNextPage(); });
}

void TownMenuHelpPopupUI::backButtonCallback()
{
    TownHelpParts::PlayButtonSound();
    TownHelpParts::CloseIfOpen(getScene(), kRegistTag);
}

// Page 0 shows indices 0 to 2, which are numbers 1 to 3; any other page shows 3 to 6, numbers 4 to
// 7. An overlay without InitWith has an empty label map, so the loop does nothing.
void TownMenuHelpPopupUI::ShowPage(int page)
{
    const int entries = static_cast<int>(m_mapLabel.size());
    for (int i = 0; i < entries; ++i)
    {
        const bool shown = page == 0 ? i < kFirstPageEntries : i >= kFirstPageEntries;
        // There may be fewer containers than labels, so the index is checked before use.
        if (static_cast<std::size_t>(i) < m_vecEntry.size())
            m_vecEntry[static_cast<std::size_t>(i)]->setVisible(shown);
        SetVisibleNumSprite(i, shown);
    }
    m_nPage = page;
    // An overlay made on demand has no arrows.
    if (m_pBtnNext != nullptr)
        m_pBtnNext->setVisible(page == 0);
}

void TownMenuHelpPopupUI::onOpenHelpPopupUI(CommonScene* /*scene*/)
{
    // An overlay reopened after it was closed on the second page starts on the first again,
    // because the page is set here and not kept.
    for (ButtonIndex i : kLiftedFirst)
        ChangeParent(m_pButtons[i], true);
    ShowPage(0);
    ChangeParent(m_pButtons[kDailyBonus], true);
    NotifyHUD(TownHUDEvent::DisableHUDTouch);
}

void TownMenuHelpPopupUI::onCloseHelpPopupUI(CommonScene* /*scene*/)
{
    // The menu starts the animation the lifting stopped again.
    if (m_pOwner != nullptr)
        m_pOwner->RestartAnimations();
    if (TownScene::mediator != nullptr)
        TownScene::mediator->Hide(UITag::Town::UIPopupMenu);
    NotifyHUD(TownHUDEvent::EnableHUDTouch);
}

void TownMenuHelpPopupUI::onNextPage()
{
    // The next arrow only leads from the first page to the second, so a call on the second page is
    // ignored without a sound.
    if (Cloud::MapData::GetTownScene() == nullptr || m_nPage != 0)
        return;
    TownHelpParts::PlayButtonSound();
    ShowPage(1);
}

void TownMenuHelpPopupUI::onPrevPage()
{
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town == nullptr)
        return;
    TownHelpParts::PlayButtonSound();
    // From the second page the overlay stays open and only its contents change.
    if (m_nPage != 0)
    {
        ShowPage(0);
        return;
    }
    // The first page has nothing before it in this overlay, so it closes before the HUD help is
    // fetched and opened.
    TownHelpParts::CloseIfOpen(town, kRegistTag);
    auto* hudHelp = dynamic_cast<TownHUDHelpPopupUI*>(town->getChildByTag(TownHUDHelpPopupUI::kRegistTag));
    if (hudHelp == nullptr)
    {
        // Made only when the town has no HUD help yet. InitWith is not run on it, so it opens
        // without markers or legend.
        hudHelp = TownHUDHelpPopupUI::create();
        if (hudHelp == nullptr)
            return;
        town->addChild(hudHelp, hudHelp->getRegistZOrder());
    }
    hudHelp->openUISelf(town, 0, TownHUDHelpPopupUI::kRegistZOrder);
}
