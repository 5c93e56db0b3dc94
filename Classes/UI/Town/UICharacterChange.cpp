/*
 * Fills a list with one button per hero and turns a tap into the client's new selected hero.
 * Initialize takes the layout's own button as hero 1 and as the template; the other buttons are
 * cloned from it on first need and cached by hero number, so it has to run before the list is
 * filled. Each button carries its hero number as user data, which the touch handler and the slot
 * update read back. A rebuild lists the cached buttons again, while a pick only switches which one
 * is disabled.
 */
#include "UI/Town/UICharacterChange.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

namespace
{
constexpr const char* kIconAtlas = "basic5_a8.pvr.ccz";
constexpr float kIconScale = 0.75f;
const pf::Float2 kMiddle(0.5f, 0.5f);

// Hero number of a button: the low byte of its user data.
std::uint8_t HeroOf(const pf::SceneNode* node)
{
    // The pointer is never followed: AsUserData stored the number itself in it, and 1 to 28 fits
    // in the low byte.
    return static_cast<std::uint8_t>(reinterpret_cast<std::uintptr_t>(node->getUserData()) & 0xFF);
}

void* AsUserData(int hero)
{
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(hero));
}

// A new button that looks and behaves like source.
pf::Button* CloneButton(const pf::Button& source)
{
    // Only look and touch settings are copied. User data, icon and listener are left for the
    // caller to set.
    pf::Button* button = pf::Button::create();
    button->loadTextures(source.getNormalFile(), source.getPressedFile(), source.getDisabledFile());
    button->setScale9Enabled(source.isScale9Enabled());
    button->setCapInsets(source.getCapInsets());
    button->setContentSize(source.getContentSize());
    button->setAnchorPoint(source.getAnchorPoint());
    button->setScaleX(source.getScaleX());
    button->setScaleY(source.getScaleY());
    button->setPressedActionEnabled(source.isPressedActionEnabled());
    button->setZoomScale(source.getZoomScale());
    button->setSwallowTouches(source.isSwallowTouches());
    return button;
}
} // namespace

UICharacterChange::UICharacterChange() = default;

UICharacterChange::~UICharacterChange() = default;

void UICharacterChange::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = true;
    m_bDimBackground = true;
}

bool UICharacterChange::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pListBG = Get<pf::SceneNode>("ListBG");
    m_pCharList = Get<pf::ListView>("CharList");
    if (m_pCharList)
        m_pCharList->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    if (auto* first = Get<pf::Button>("CharButton"))
    {
        first->loadTextures("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_b_a8.pvr.ccz");
        first->setUserData(AsUserData(1));
        // The reference is taken before the button leaves its parent, so it still has an owner
        // once the layout lets go of it.
        m_aHeroButtons[1] = pf::Ref<pf::Button>(first);
        // Shown only as an item of the list: left in the layout, an unlisted hero 1 could be picked.
        first->removeFromParentAndCleanup(false);
    }
    // Takes the base's result, so a failed base call leaves the flag down and Initialize may run
    // again.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UICharacterChange::Refresh()
{
    ResetCharChangeListView();
}

void UICharacterChange::Show(bool refresh)
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    IUIPopupBase::Show(refresh);
}

pf::Button* UICharacterChange::GetHeroButton(int hero) const
{
    // The array has 29 entries, so a hero number is its own index and entry 0 stays empty.
    return hero >= 1 && hero <= kHeroCount ? m_aHeroButtons[hero].get() : nullptr;
}

pf::Button* UICharacterChange::MakeHeroButton(int hero)
{
    // The index is not checked here: hero must be 1 to 28. Hero 1 always leaves by this return or
    // the next one, so it is never given an icon by the code below.
    if (m_aHeroButtons[hero])
        return m_aHeroButtons[hero].get();
    pf::Button* first = m_aHeroButtons[1].get();
    if (!first)
        return nullptr;
    pf::Button* button = CloneButton(*first);
    button->setUserData(AsUserData(hero));
    m_aHeroButtons[hero] = pf::Ref<pf::Button>(button);
    if (pf::ImageNode* icon = pf::ImageNode::create(
            kIconAtlas, UtilGUI::GetNormalCharIconRect(static_cast<std::uint8_t>(hero))))
    {
        icon->setScale(kIconScale);
        icon->setAnchorPoint(kMiddle);
        const pf::Extent2 size = button->getContentSize();
        // Half the button's size centres the icon: on a 120 by 100 button it sits at (60, 50).
        icon->setPosition(pf::Float2(size.width * 0.5f, size.height * 0.5f));
        button->addChild(icon);
    }
    return button;
}

void UICharacterChange::ResetCharChangeListView()
{
    if (!m_pCharList)
        return;
    // The buttons outlive this call because m_aHeroButtons still holds them.
    m_pCharList->removeAllItems();
    const std::uint8_t selected = Cloud::GUIData::GetSelectedCharacterIndex();
    // Counts listed heroes only. If 1, 4 and 9 are listed they get positions 0, 1 and 2, so a
    // position cannot stand in for a hero number.
    int position = 0;
    for (int hero = 1; hero <= kHeroCount; ++hero)
    {
        // The last number, 28, is never listed, whatever the filter says.
        if (hero == kHeroCount)
            continue;
        if (m_bShowUsableOnly && !UtilChar::IsUsableCharacter(static_cast<Char>(hero)))
            continue;
        pf::Button* button = MakeHeroButton(hero);
        if (!button)
            continue;
        m_pCharList->insertCustomItem(button, position);
        // A cached button may still be disabled from the time its hero was the selected one.
        button->setEnabled(true);
        button->addTouchEventListener([this](pf::SceneNode* sender, TouchType type)
                                      { OnTouchedButton(sender, type); });
        if (hero == selected)
        {
            // Not reached when the filter drops the selected hero; the position then keeps its
            // earlier value.
            m_iSelectedPos = position;
            button->setEnabled(false);
        }
        ++position;
    }
    // A position from an earlier, longer list is not one of this list's items.
    const int count = static_cast<int>(m_pCharList->getItemCount());
    // With 5 items a kept position of 12 falls back to item 0, while 3 is used as it is. An empty
    // list is not scrolled.
    if (count > 0)
        m_pCharList->jumpToItem(m_iSelectedPos < count ? m_iSelectedPos : 0, kMiddle, kMiddle);
}

void UICharacterChange::ResetCharListViewSlot()
{
    if (!m_pCharList)
        return;
    const std::uint8_t selected = Cloud::GUIData::GetSelectedCharacterIndex();
    const std::vector<pf::SceneNode*> items = m_pCharList->getItems();
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
    {
        auto* button = dynamic_cast<pf::Button*>(items[i]);
        if (!button)
            continue;
        // Compares the hero number on the button, as the item index differs from it once heroes
        // are filtered out.
        const bool current = HeroOf(button) == selected;
        button->setEnabled(!current);
        if (current)
            m_pCharList->scrollToItem(i, kMiddle, kMiddle, 0.0f);
    }
}

void UICharacterChange::OnTouchedButton(pf::SceneNode* sender, TouchType type)
{
    if (type != TouchType::Ended || !sender)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    const std::uint8_t hero = HeroOf(sender);
    if (TownScene* town = Cloud::MapData::GetTownScene())
        UIEvent::Notify(town, TownScene::mediator, TownUIEvent::HeroChanged, {pf::Variant(hero)});
    // The selection has to be stored before ResetCharListViewSlot, which reads it back to choose
    // the button to disable. The callback comes last, so the opener sees the new hero and a popup
    // already told to hide. Without a town only the event is skipped.
    Cloud::GUIData::SetSelectedCharacterIndex(hero);
    Common::GetMyClientData()->btCurrentChar = hero;
    ResetCharListViewSlot();
    Hide();
    if (m_funcCallback)
        m_funcCallback(hero);
}
