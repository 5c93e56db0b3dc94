/*
 * Lets the local player turn into another hero by picking a carried helmet from a strip of
 * buttons. Opening gathers the helmets, adds list entries for new ones and then updates which
 * buttons can be pressed; this order matters, since each step reads what the one before left. A
 * button carries its item's sequence number rather than a pointer, so a pick looks the item up
 * again and notices when it is gone. The pick is passed to the battle scene, which the window
 * keeps from its creation, and the window then closes.
 */
#include "UI/Game/BattleRoyalChangeCharUI.h"

#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemSideData.h"
#include "Reference/ReferenceManager.h"
#include "System/InputManager.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Core.h"
#include "pf/Device.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdint>
#include <functional>

namespace
{
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateCasting = 1024;
// 73.5 a side: 90 at the icon's scale of 0.75 is 67.5, plus 6 for a border. The list is 77.5 high,
// so an entry fits with 4 to spare.
constexpr float kEntrySide = 90.0f * 0.75f + 6.0f;

const Table_Item_Etc* EtcRow(const ITEM::ItemInfo& item)
{
    return ReferenceManager::Item.ItemEtcs().GetData(item.iIndex);
}

// The hero a helmet turns the player into is the row's level byte.
unsigned char HelmetHero(const Table_Item_Etc& row)
{
    return row.m_byLevel;
}
} // namespace

BattleRoyalChangeCharUI::BattleRoyalChangeCharUI()
{
    m_vecHelmets.reserve(28);
}

BattleRoyalChangeCharUI* BattleRoyalChangeCharUI::openUI(CommonScene* scene, bool)
{
    if (scene == nullptr)
        return nullptr;
    // The window is looked up by its scene-child tag, so a second call reaches the same window and
    // toggles it.
    pf::SceneNode* existing = scene->getChildByTag(kRegistTag);
    auto* ui = dynamic_cast<BattleRoyalChangeCharUI*>(existing);
    if (ui == nullptr)
    {
        // Another kind of node holds the tag. Adding the window beside it would leave two children
        // with one tag, and the lookup above could return the wrong one.
        if (existing != nullptr)
            return nullptr;
        ui = static_cast<BattleRoyalChangeCharUI*>(
            Construct([] { return new BattleRoyalChangeCharUI(); }, nullptr));
        if (ui == nullptr)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Error, "BattleRoyalChangeCharUI",
                                     "the window cannot be built");
            return nullptr;
        }
        // Null when the scene is not a battle. The helmet list then stays empty and picks are
        // ignored, because both check this pointer first.
        ui->m_pGameScene = dynamic_cast<GameScene*>(scene);
        ui->setTouchEnabled(true);
        ui->setVisible(false);
        scene->addChild(ui, kRegistZOrder, kRegistTag);
    }
    // Entries are brought up to date just before showing; a call that is about to hide the window
    // skips this work.
    if (!ui->isVisible())
    {
        ui->refreshHelmetItem();
        ui->resetHelmetItemList();
        ui->resetHelmetSlot();
    }
    // Visibility has not changed since the check above, so one call either shows or hides. A
    // hidden window without entries stays hidden but is still returned.
    if (ui->isVisible())
    {
        ui->setVisible(false);
        InputManager::SetCursorEnable(false);
    }
    else if (pf::ListView* list = ui->GetList(); list != nullptr && list->getItemCount() > 0)
    {
        ui->setVisible(true);
        ui->openUISelf(scene, kRegistTag, ui->getLocalZOrder());
    }
    return ui;
}

bool BattleRoyalChangeCharUI::createUIByProgramer()
{
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    // The strip spans the visible width at the bottom edge, half transparent. It is cached under
    // its tag like the list, which GetList later finds by tag instead of through a member.
    pf::NineSliceImage* strip =
        pf::NineSliceImage::create("ui_a8.pvr.ccz", pf::Rect2(0.0f, 70.0f, 114.0f, 35.0f));
    strip->setContentSize(pf::Extent2(visible.width, 97.5f));
    strip->setOpacity(128);
    strip->setAnchorPoint(pf::Float2(0.0f, 0.0f));
    strip->setPosition(pf::Float2(0.0f, 0.0f));
    addChild(strip);
    cacheTag(kTagStrip, strip);

    pf::ListView* list = pf::ListView::create();
    list->setDirection(pf::ListView::Direction::Horizontal);
    list->setBounceEnabled(true);
    list->setClippingEnabled(false);
    // 20 less than the strip both ways; with the position at (10, 10) this leaves a margin of 10
    // on all four sides.
    list->setContentSize(
        pf::Extent2(strip->getContentSize().width - 20.0f, strip->getContentSize().height - 20.0f));
    list->setScrollBarPositionFromCorner(pf::Float2(7.0f, 7.0f));
    list->setItemsMargin(7.5f);
    list->setPosition(pf::Float2(10.0f, 10.0f));
    strip->addChild(list);
    cacheTag(kTagList, list);
    return true;
}

void BattleRoyalChangeCharUI::onOpenUI(CommonScene*)
{
    InputManager::SetCursorEnable(true);
}

void BattleRoyalChangeCharUI::onCloseUI(CommonScene*)
{
    InputManager::SetCursorEnable(false);
}

pf::ListView* BattleRoyalChangeCharUI::GetList() const
{
    return dynamic_cast<pf::ListView*>(getChildByCachedTag(kTagList));
}

pf::Button* BattleRoyalChangeCharUI::GetEntryButton(int index) const
{
    // An entry is a plain widget wrapped around its button, so the button is the entry's first
    // child. The empty check must come before front(), which is undefined on an empty container.
    pf::ListView* list = GetList();
    pf::SceneNode* entry = list != nullptr ? list->getItem(index) : nullptr;
    if (entry == nullptr || entry->getChildren().empty())
        return nullptr;
    return dynamic_cast<pf::Button*>(entry->getChildren().front());
}

unsigned short BattleRoyalChangeCharUI::ButtonSequence(const pf::SceneNode* button)
{
    // Reads back the number that resetHelmetItemList stored in the user data pointer. It is not an
    // address and must not be dereferenced; a missing button gives 0.
    return button == nullptr
               ? 0
               : static_cast<unsigned short>(reinterpret_cast<std::uintptr_t>(button->getUserData()));
}

void BattleRoyalChangeCharUI::refreshHelmetItem()
{
    if (m_pGameScene == nullptr)
        return;
    // Cleared before the player is checked, so that without a local player no item pointers from
    // an earlier opening remain.
    m_vecHelmets.clear();
    if (const UserInfor* me = UserInfoManager::MyClient)
        m_vecHelmets = ItemUtil::FindEtcTypeByItemInfos(*me, kEtcTypeHelmet);
}

void BattleRoyalChangeCharUI::resetHelmetItemList()
{
    using namespace std::placeholders;
    pf::ListView* list = GetList();
    const UserInfor* me = UserInfoManager::MyClient;
    if (list == nullptr)
        return;
    for (const ITEM::ItemInfo* helmet : m_vecHelmets)
    {
        // A helmet picked up after a used or dropped one still gets its entry.
        bool built = false;
        // Compares sequence numbers, not positions, because the carried helmets can shift while
        // built entries keep their place. With entries for 4 and 7 and helmets 7 and 9 carried, 7
        // is found and just 9 is built.
        for (int i = 0; i < m_btBuiltCount && !built; ++i)
            built = ButtonSequence(GetEntryButton(i)) == helmet->usSeq;
        if (built)
            continue;
        const Table_Item_Etc* row = EtcRow(*helmet);
        // An item without a table row has no hero to show. It is not counted as built, so the next
        // opening tries it again.
        if (row == nullptr)
            continue;
        const unsigned char hero = HelmetHero(*row);
        pf::Widget* entry = pf::Widget::create();
        entry->setContentSize(pf::Extent2(kEntrySide, kEntrySide));
        entry->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        pf::Button* button =
            pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_b_a8.pvr.ccz");
        button->setScale9Enabled(true);
        button->setContentSize(pf::Extent2(kEntrySide, kEntrySide));
        button->setPosition(pf::Float2(kEntrySide / 2.0f, kEntrySide / 2.0f));
        button->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(helmet->usSeq)));
        button->addTouchEventListener(
            std::bind(&BattleRoyalChangeCharUI::SelectHelmetCallback, this, _1, _2));
        if (me != nullptr && me->btChar == hero)
            button->setEnabled(false);
        pf::ImageNode* icon =
            pf::ImageNode::create("basic5_a8.pvr.ccz", UtilGUI::GetNormalCharIconRect(hero));
        icon->setScale(0.75f);
        icon->setPosition(pf::Float2(kEntrySide / 2.0f, kEntrySide / 2.0f));
        button->addChild(icon);
        entry->addChild(button);
        // The count doubles as the index of the next entry: with two built, the third goes in at
        // index 2. Raising it by one per insertion keeps the scan above covering the whole list.
        list->insertCustomItem(entry, m_btBuiltCount);
        ++m_btBuiltCount;
    }
}

void BattleRoyalChangeCharUI::resetHelmetSlot()
{
    pf::ListView* list = GetList();
    const UserInfor* me = UserInfoManager::MyClient;
    if (list == nullptr || me == nullptr || list->getItemCount() < 1)
        return;
    for (int i = 0; i < static_cast<int>(list->getItemCount()); ++i)
    {
        pf::Button* button = GetEntryButton(i);
        const ITEM::ItemInfo* item = ItemUtil::FindItemBySeq(*me, ButtonSequence(button));
        const Table_Item_Etc* row = item != nullptr ? EtcRow(*item) : nullptr;
        // The item behind this entry is no longer carried or has no row, so the button keeps its
        // last state. A press on it ends at the same lookup in SelectHelmetCallback.
        if (row == nullptr)
            continue;
        const bool current = HelmetHero(*row) == me->btChar;
        button->setEnabled(!current);
        if (current)
            m_iCurrentSlot = i;
    }
}

void BattleRoyalChangeCharUI::SelectHelmetCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type)
{
    UserInfor* me = UserInfoManager::MyClient;
    // Touch is checked here as well because a pick turns it off on the window, while the event
    // arrives from the button.
    if (type != pf::Widget::TouchEventType::Ended || sender == nullptr || !isTouchEnabled() ||
        m_pGameScene == nullptr || me == nullptr)
        return;
    // A dead player cannot change hero, so the window closes instead of waiting for another pick.
    if (UtilChar::IsInState(*me, kStateDead))
    {
        if (isOpened())
            closeUISelf(m_pGameScene);
        return;
    }
    // While casting the press is dropped but the window stays open, so the player can press again
    // afterwards.
    if (UtilChar::IsInState(*me, kStateCasting))
        return;
    const unsigned short seq = ButtonSequence(sender);
    const ITEM::ItemInfo* item = ItemUtil::FindItemBySeq(*me, seq);
    const Table_Item_Etc* row = item != nullptr ? EtcRow(*item) : nullptr;
    if (row == nullptr || HelmetHero(*row) == me->btChar)
        return;
    m_pGameScene->ItemEquipInGame(seq, false);
    // Blocks a second request while the first is under way: further presses return at the touch
    // check above until touch is enabled again.
    setTouchEnabled(false);
    if (isOpened())
        closeUISelf(m_pGameScene);
}
