#include "UI/Game/UIWeapon.h"

#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Common/ItemInfo.h"
#include "Common/MyClientData.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Actions.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdio>
#include <string>

namespace
{
constexpr const char* kFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kSlotImage = "button_b_a8.pvr.ccz";
constexpr const char* kSlotPressedImage = "button_bg_b_a8.pvr.ccz";
constexpr const char* kSlotIcon[2] = {"basic3_a4.pvr.ccz", "basic21_a4.pvr.ccz"};
constexpr const char* kReloadImage = "button_reload_a8.pvr.ccz";
constexpr const char* kReloadCoolImage = "button_skill_a8.pvr.ccz";
constexpr unsigned char kUnlimitedReserve = 255;
constexpr unsigned char kMaxReserve = 250;
constexpr float kCountFontSize = 16.0f;
// Above or below slot 0, this far beyond its edge.
constexpr float kReloadGap = 6.0f;
constexpr std::uint8_t kSelectedOpacity = 180;
constexpr std::uint8_t kUnselectedOpacity = 100;

bool ValidSlot(int slot)
{
    return slot == 0 || slot == 1;
}

std::string Number(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// (magazine - used) mod 256, as the used count is a byte; -1 when more were used than it holds.
int LoadedCount(const StWeaponData& weapon, unsigned char used)
{
    const int loaded = ((weapon.m_nMagazine - static_cast<int>(used)) % 256 + 256) % 256;
    return loaded > weapon.m_nMagazine ? -1 : loaded;
}

pf::Label* MakeCountLabel(const std::string& text)
{
    pf::Label* label = pf::Label::createWithTTF(text, kFont, kCountFontSize);
    if (label)
        label->setTextColor(pf::Rgba8::WHITE);
    return label;
}

pf::SceneNode* Child(pf::SceneNode* button, int tag)
{
    return button ? button->getChildByTag(tag) : nullptr;
}

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

bool IsShown(const pf::SceneNode* node)
{
    return node && node->isVisible();
}

void SetOpacity(pf::SceneNode* node, std::uint8_t opacity)
{
    if (node)
        node->setOpacity(opacity);
}
} // namespace

UIWeapon::UIWeapon(pf::LayerNode* layer, GameScene* scene) : m_pScene(scene), m_pGameScene(scene)
{
    if (scene)
        CreateUI(layer, scene);
}

UIWeapon::~UIWeapon()
{
    for (pf::Button*& button : m_pSlotButton)
    {
        if (pf::SceneNode* bullet = Child(button, kTagBullet))
        {
            bullet->stopAllActions();
            bullet->setUserObject(nullptr);
        }
        button = nullptr;
    }
}

void UIWeapon::CreateUI(pf::LayerNode* layer, GameScene* scene)
{
    if (!layer || !scene || m_pListLayer)
        return;
    m_pScene = scene;
    m_pGameScene = scene;
    const MyClientData& account = *Common::GetMyClientData();
    const stKeyUserSetting& place = account.stGameItemList;
    const float scale = place.fScale != 0.0f ? place.fScale : 1.0f;
    const pf::Extent2 listSize = Cloud::GUIData::GetGameItemListSize();
    const pf::Float2 gap = Cloud::GUIData::GetGameItemListGapPos();
    const pf::Extent2 cell = Cloud::GUIData::GetGameListWeaponCellSize();

    m_pListLayer = pf::LayerNode::create();
    m_pListLayer->setIgnoreAnchor(false);
    m_pListLayer->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    m_pListLayer->setPosition(place.fX + listSize.width * 0.5f * scale,
                              place.fY + listSize.height * 0.5f * scale);
    m_pListLayer->setScale(scale);
    m_pListLayer->setName("UIWeapon");
    layer->addChild(m_pListLayer, kZListLayer, kTagListLayer);

    for (int i = 0; i < 2; ++i)
    {
        pf::Button* button = pf::Button::create(kSlotImage, kSlotPressedImage, kSlotImage);
        button->setScale9Enabled(true);
        button->setContentSize(cell);
        button->setAnchorPoint(pf::Float2{1.0f, 1.0f});
        button->setPosition(-(cell.width + gap.x) * static_cast<float>(i), 0.0f);
        m_pListLayer->addChild(button, 2 - i);
        m_pSlotButton[i] = button;

        pf::SceneNode* anchor = pf::SceneNode::create();
        anchor->setContentSize(pf::Extent2{126.0f, 28.0f});
        anchor->setPosition(73.0f, 22.0f);
        button->addChild(anchor, 0, kTagCountAnchor);

        if (pf::ImageNode* icon = pf::ImageNode::create(kSlotIcon[i]))
        {
            icon->setPosition(73.0f, 58.0f);
            button->addChild(icon, 3, kTagIcon);
        }

        const pf::Float2 bulletAt{43.0f, 22.0f};
        if (pf::ImageNode* bullet = pf::ImageNode::create(kAtlas, pf::Rect2(697, 37, 42, 22)))
        {
            bullet->setPosition(bulletAt);
            button->addChild(bullet, 1, kTagBullet);
        }
        m_vBulletStart[i] = bulletAt;

        if (pf::ImageNode* empty = pf::ImageNode::create(kAtlas, pf::Rect2(542, 70, 63, 65)))
        {
            empty->setPosition(bulletAt);
            empty->setScale(0.6f);
            button->addChild(empty, 2, kTagEmptyMark);
        }

        const pf::Float2 slashAt{103.0f, 22.0f};
        if (pf::Label* slash = MakeCountLabel(" / "))
        {
            slash->setAnchorPoint(pf::Float2{0.5f, 0.5f});
            slash->setPosition(slashAt);
            button->addChild(slash, 0, kTagSlash);
            const float half = slash->getContentSize().width * 0.5f;
            if (pf::Label* loaded = MakeCountLabel("30"))
            {
                loaded->setAnchorPoint(pf::Float2{1.0f, 0.5f});
                loaded->setPosition(slashAt.x - half - 2.0f, slashAt.y);
                button->addChild(loaded, 0, kTagLoaded);
            }
            if (pf::Label* reserve = MakeCountLabel("30"))
            {
                reserve->setAnchorPoint(pf::Float2{0.0f, 0.5f});
                reserve->setPosition(slashAt.x + half + 2.0f, slashAt.y);
                button->addChild(reserve, 0, kTagReserve);
            }
        }

        if (pf::ImageNode* unlimited = pf::ImageNode::create(kAtlas, pf::Rect2(0, 245, 35, 20)))
        {
            unlimited->setPosition(slashAt);
            button->addChild(unlimited, 0, kTagUnlimited);
        }

        const float countY = cell.height - 5.0f;
        if (pf::Label* count = pf::Label::createWithSystemFont("+0", pf::Label::kDefaultSystemFont, 20.0f))
        {
            count->enableBold();
            count->setTextColor(pf::Rgba8(pf::Rgb8::SARN));
            count->setOpacity(150);
            count->setAnchorPoint(pf::Float2{0.0f, 1.0f});
            count->setPosition(5.0f, countY);
            count->setVisible(false);
            button->addChild(count, 0, kTagWeaponCount);
        }
        if (pf::ImageNode* belt = pf::ImageNode::create("ui2_a8.pvr.ccz", pf::Rect2(380, 0, 70, 60)))
        {
            belt->setScale(0.5f);
            belt->setOpacity(150);
            belt->setAnchorPoint(pf::Float2{1.0f, 1.0f});
            belt->setPosition(cell.width - 5.0f, countY);
            belt->setVisible(false);
            button->addChild(belt, 0, kTagBeltMark);
        }

        const unsigned char slot = static_cast<unsigned char>(i);
        button->addTouchEventListener([scene, slot](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                      { scene->touchGunEvent(sender, type, slot); });
    }

    m_pReloadButton = pf::Button::create(kReloadImage);
    m_pReloadButton->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    const pf::Button* first = m_pSlotButton[0];
    const float halfReload = m_pReloadButton->getContentSize().height * 0.5f;
    const float x = first->getPositionX() - first->getContentSize().width * 0.5f;
    const float y = account.bGameItemListDirection
                        ? first->getPositionY() - first->getContentSize().height - kReloadGap - halfReload
                        : first->getPositionY() + kReloadGap + halfReload;
    m_pReloadButton->setPosition(x, y);
    m_pListLayer->addChild(m_pReloadButton, 0, kTagReloadButton);
    m_pReloadCool = pf::NineSliceImage::create(kReloadCoolImage);
    if (m_pReloadCool)
    {
        m_pReloadCool->setAnchorPoint(pf::Float2{0.0f, 0.0f});
        m_pReloadCool->setPosition(0.0f, 0.0f);
        m_pReloadCool->setContentSize(pf::Extent2{64.0f, 64.0f});
        m_pReloadCool->setColor(pf::Rgb8{0, 255, 0});
        m_pReloadCool->setOpacity(100);
        m_pReloadButton->addChild(m_pReloadCool, 0, kTagReloadCool);
    }
    SetReloadCoolSpr();
    m_pReloadButton->addTouchEventListener([scene](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                           { scene->touchReloadEvent(sender, type); });
}

void UIWeapon::UpdateWeapon(int slot, const StWeaponData* weapon, unsigned char used, unsigned char reserve)
{
    if (!ValidSlot(slot))
        return;
    CloseInven(slot);
    pf::Button* button = m_pSlotButton[slot];
    if (!button)
        return;
    m_slots[slot].pWeapon = weapon;
    if (!weapon)
    {
        button->setVisible(false);
        return;
    }
    bool shown = true;
    if (slot == 1 && Cloud::GameData::GetIsTutorial())
        shown = g_TutorialMgr.IsPermitted(TutorialMgr::TOUCH_CHANGE_WEAPON);
    button->setVisible(shown);

    const StItemData* row = ReferenceManager::Item.Items().GetData(weapon->m_nKey);
    auto* icon = dynamic_cast<pf::ImageNode*>(Child(button, kTagIcon));
    if (row && icon && icon->setTexture(std::string(row->m_szIconTexture)))
        icon->setTextureRect(
            pf::Rect2(static_cast<float>(row->m_anIconRect[0]), static_cast<float>(row->m_anIconRect[1]),
                      static_cast<float>(row->m_anIconRect[2]), static_cast<float>(row->m_anIconRect[3])));
    ResetBulletSpriteAnimation(slot, *weapon, 1.0f);
    UpdateBullet(slot, weapon, used, reserve, false);
}

void UIWeapon::ChangeWeaponType(int slot, const StWeaponData* weapon)
{
    if (!ValidSlot(slot) || !weapon)
        return;
    for (int i = 0; i < 2; ++i)
    {
        pf::Button* button = m_pSlotButton[i];
        if (!button)
            continue;
        const bool selected = i == slot;
        button->setOpacity(selected ? kSelectedOpacity : kUnselectedOpacity);
        for (int tag = kTagCountAnchor; tag <= kTagUnlimited; ++tag)
            SetOpacity(Child(button, tag), selected ? 255 : kUnselectedOpacity);
    }
    UpdateReloadButton(slot, weapon);
    m_iSelectedSlot = slot;
}

void UIWeapon::UpdateBullet(int slot, const StWeaponData* weapon, unsigned char used, unsigned char reserve,
                            bool reloading)
{
    if (!ValidSlot(slot) || !weapon || !m_pSlotButton[slot])
        return;
    int loaded = LoadedCount(*weapon, used);
    if (loaded < 0)
        return;
    const bool noReloading = UtilWeapon::IsNoReloadingWeapon(*weapon);
    if (reloading && !noReloading)
        loaded = 0;
    pf::Button* button = m_pSlotButton[slot];
    pf::SceneNode* slash = Child(button, kTagSlash);
    auto* loadedLabel = dynamic_cast<pf::Label*>(Child(button, kTagLoaded));
    auto* reserveLabel = dynamic_cast<pf::Label*>(Child(button, kTagReserve));
    pf::SceneNode* unlimited = Child(button, kTagUnlimited);
    const pf::Float2 slashAt = slash ? slash->getPosition() : pf::Float2{};

    if (noReloading)
    {
        if (unlimited)
        {
            unlimited->setPosition(slashAt);
            unlimited->setScale(0.9f);
        }
        SetShown(unlimited, true);
        SetShown(slash, false);
        SetShown(loadedLabel, false);
        SetShown(reserveLabel, false);
    }
    else if (reserve == kUnlimitedReserve)
    {
        if (unlimited)
        {
            unlimited->setPosition(slashAt.x + 13.0f, slashAt.y - 1.0f);
            unlimited->setScale(0.6f);
        }
        SetShown(unlimited, true);
        SetShown(slash, true);
        SetShown(loadedLabel, true);
        SetShown(reserveLabel, false);
        if (loadedLabel)
            loadedLabel->setString(Number(loaded));
    }
    else
    {
        SetShown(unlimited, false);
        SetShown(slash, true);
        SetShown(loadedLabel, true);
        SetShown(reserveLabel, true);
        if (reserveLabel)
        {
            float size = 14.0f;
            float lift = -2.0f;
            if (reserve == kMaxReserve)
            {
                size = 12.0f;
                lift = -3.0f;
            }
            else if (reserve <= 99)
            {
                size = 16.0f;
                lift = 0.0f;
            }
            if (reserveLabel->getFontSize() != size)
            {
                reserveLabel->setFontSize(size);
                reserveLabel->setPositionY(slashAt.y + lift);
            }
            reserveLabel->setString(reserve == kMaxReserve ? std::string("MAX") : Number(reserve));
        }
        if (loadedLabel)
            loadedLabel->setString(Number(loaded));
    }
    // A weapon without a magazine shows only its unlimited mark.
    SetShown(Child(button, kTagEmptyMark), loaded == 0 && !noReloading);
    m_slots[slot] = Slot{weapon, loaded, reserve};
    if (slot == m_iSelectedSlot)
        UpdateReloadButton(slot, weapon);
}

void UIWeapon::ShootBullet(int slot, const StWeaponData* weapon, unsigned char used)
{
    if (!ValidSlot(slot) || !weapon || !m_pSlotButton[slot])
        return;
    const int loaded = LoadedCount(*weapon, used);
    if (loaded < 0)
        return;
    pf::Button* button = m_pSlotButton[slot];
    auto* loadedLabel = dynamic_cast<pf::Label*>(Child(button, kTagLoaded));
    if (IsShown(loadedLabel))
        loadedLabel->setString(Number(loaded));
    if (loaded == 0 && !UtilWeapon::IsNoReloadingWeapon(*weapon))
        SetShown(Child(button, kTagEmptyMark), true);
    m_slots[slot].pWeapon = weapon;
    m_slots[slot].iMagazine = loaded;
}

void UIWeapon::RunBulletAction(int slot)
{
    if (!ValidSlot(slot))
        return;
    pf::SceneNode* bullet = Child(m_pSlotButton[slot], kTagBullet);
    if (!bullet)
        return;
    bullet->stopAllActions();
    bullet->setPosition(m_vBulletStart[slot]);
    if (auto* slide = dynamic_cast<pf::Action*>(bullet->getUserObject()))
        bullet->runAction(slide);
}

void UIWeapon::ResetBulletSpriteAnimation(int slot, const StWeaponData& weapon, float speed)
{
    if (!ValidSlot(slot))
        return;
    m_fBulletRate[slot] = speed;
    pf::SceneNode* bullet = Child(m_pSlotButton[slot], kTagBullet);
    if (!bullet)
        return;
    bullet->setUserObject(nullptr);
    // The re-zoom byte doubles as the bullet-animation flag: 0 keeps the image still.
    if (weapon.m_byReZoomAfterReload == 0)
        return;
    const float d = weapon.m_fShootDelay * 0.5f * speed;
    const pf::Float2 start = m_vBulletStart[slot];
    bullet->setUserObject(pf::Sequence::create(
        {pf::MoveBy::create(d, pf::Float2{100.0f, 0.0f}),
         pf::MoveTo::create(0.0f, pf::Float2{start.x - 50.0f, start.y}), pf::MoveTo::create(d, start)}));
}

void UIWeapon::UpdateReloadButton(int slot, const StWeaponData* weapon)
{
    if (!ValidSlot(slot) || !weapon || !m_pSlotButton[slot] || !m_pReloadButton)
        return;
    const pf::Button* button = m_pSlotButton[slot];
    m_pReloadButton->setPositionX(button->getPositionX() - button->getContentSize().width * 0.5f);
    const auto* reserve = dynamic_cast<const pf::Label*>(Child(m_pSlotButton[slot], kTagReserve));
    bool shown = !UtilWeapon::IsNoReloadingWeapon(*weapon) && reserve && reserve->getString() != "0";
    if (shown && Cloud::GameData::GetIsTutorial())
        shown = g_TutorialMgr.IsPermitted(TutorialMgr::TOUCH_RELOAD);
    m_pReloadButton->setVisible(shown);
    m_bReloadShown = shown;
}

void UIWeapon::SetReloadCoolSpr()
{
    if (m_pReloadCool)
        m_pReloadCool->setVisible(!Common::GetMyClientData()->bAutoReload);
}

void UIWeapon::OpenInven(int slot, unsigned char equipped, const std::vector<const ITEM::ItemInfo*>& items,
                         const std::vector<const StItemData*>& rows)
{
    if (slot < 0 || slot >= 2)
        return;
    for (Inventory& inventory : m_inventory)
        inventory.bOpen = false;
    Inventory& inventory = m_inventory[slot];
    inventory.bOpen = true;
    inventory.btEquipped = equipped;
    inventory.vecItems = items;
    inventory.vecRows = rows;
}

void UIWeapon::CloseInven(int slot)
{
    if (slot < 0 || slot >= 2)
        return;
    m_inventory[slot] = Inventory{};
}

void UIWeapon::InitUseTypeItemSlot()
{
    m_usEquipUseTypeItemSeq = 0;
}

void UIWeapon::ChangeNextUseTypeItem(const std::vector<const ITEM::ItemInfo*>& items,
                                     const std::vector<const Table_Item_Etc*>& rows)
{
    std::size_t next = 0;
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i] != nullptr && items[i]->usSeq == m_usEquipUseTypeItemSeq)
        {
            next = i + 1 < items.size() ? i + 1 : 0;
            break;
        }
    if (next >= items.size() || next >= rows.size() || items[next] == nullptr || rows[next] == nullptr)
    {
        InitUseTypeItemSlot();
        return;
    }
    m_usEquipUseTypeItemSeq = items[next]->usSeq;
}
