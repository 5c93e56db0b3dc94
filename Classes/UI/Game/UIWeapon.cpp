/*
 * Draws the two weapon slots of the battle screen with their ammo counts, the reload button, the
 * battle-royale weapon inventory and a slot for consumables. CreateUI builds the list layer that
 * holds them all, so the inventory cells and the consumable slot, made on first use, need it to
 * have run. Weapon changes enter through UpdateWeapon, which redraws the slot through UpdateBullet
 * and DrawCounts, while shots take the shorter ShootBullet path. Touches are forwarded to the
 * GameScene. An open inventory stands in for its slot's button, and the visibility of the two
 * decides what CloseInven and IsOpenInven do.
 */
#include "UI/Game/UIWeapon.h"

#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilWeapon.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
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
// A reserve of 255 is a marker and not a number of rounds: DrawCounts replaces the reserve digits
// with the unlimited mark.
constexpr unsigned char kUnlimitedReserve = 255;
// A reserve of exactly 250 is drawn as the word MAX; other values below 255 are drawn as digits.
constexpr unsigned char kMaxReserve = 250;
constexpr float kCountFontSize = 16.0f;
// Above or below slot 0, this far beyond its edge.
constexpr float kReloadGap = 6.0f;
// The button image of a selected slot stays slightly translucent at 180 while its children go to
// 255. An unselected slot has both at 100.
constexpr std::uint8_t kSelectedOpacity = 180;
constexpr std::uint8_t kUnselectedOpacity = 100;

// Guards every array indexed by slot. The consumable slot uses tab number 2, which this rejects,
// so code that handles tabs has to deal with 2 first.
bool ValidSlot(int slot)
{
    return slot == 0 || slot == 1;
}

std::string Number(int value)
{
    // Sixteen bytes hold any 32-bit int: the longest, -2147483648, takes 11 characters and the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

// (magazine - used) mod 256, as the used count is a byte; -1 when more were used than it holds.
int LoadedCount(const StWeaponData& weapon, unsigned char used)
{
    // With a magazine of 30, 12 used gives 18. With 31 used the difference of -1 wraps to 255,
    // which is above 30, so the next line turns it into -1 and the callers leave the display as it
    // was.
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

// Passes a null button through as a null child, so callers can chain it with a cast and need to
// test the final result only.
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

// The counts of a slot or an inventory cell: the unlimited mark, the slash and the two numbers.
void DrawCounts(pf::SceneNode* button, const StWeaponData& weapon, int loaded, unsigned char reserve)
{
    // A weapon without reloading takes precedence over the reserve value, so its reserve is not
    // even looked at when choosing among the three layouts.
    const bool noReloading = UtilWeapon::IsNoReloadingWeapon(weapon);
    pf::SceneNode* slash = Child(button, UIWeapon::kTagSlash);
    // A missing child stays null through dynamic_cast, and the code below tests each label before
    // writing to it.
    auto* loadedLabel = dynamic_cast<pf::Label*>(Child(button, UIWeapon::kTagLoaded));
    auto* reserveLabel = dynamic_cast<pf::Label*>(Child(button, UIWeapon::kTagReserve));
    pf::SceneNode* unlimited = Child(button, UIWeapon::kTagUnlimited);
    // The slash is the reference point for the other marks. Its position is read even while it is
    // hidden, so a layout can be switched back and forth without drifting.
    const pf::Float2 slashAt = slash ? slash->getPosition() : pf::Float2{};

    if (noReloading)
    {
        if (unlimited)
        {
            // With no numbers to show, the mark takes the slash's place in the middle at nearly
            // full size.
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
            // Here the mark stands in for the reserve number, so it moves right of the slash and
            // shrinks. With the slash at (103, 22) it lands at (116, 21).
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
            // Wider text gets a smaller font and sits lower: 14 points for three digits, 12 for
            // MAX and 16 for up to two digits. A reserve of 120 is drawn at 14 points, 2 units
            // below the slash, and 90 at 16 points level with it.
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
            // The height changes together with the font size, so comparing the size is enough.
            // This relies on new labels starting at 16 points and level with the slash, as
            // CreateUI and CreateInvenUI place them; a different starting height would stay until
            // the size first changes.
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
    SetShown(Child(button, UIWeapon::kTagEmptyMark), loaded == 0 && !noReloading);
}

} // namespace

UIWeapon::UIWeapon(pf::LayerNode* layer, GameScene* scene) : m_pScene(scene), m_pGameScene(scene)
{
    // Without a scene nothing is built, and the public methods then fall out at their null checks
    // until CreateUI is called with one.
    if (scene)
        CreateUI(layer, scene);
}

UIWeapon::~UIWeapon()
{
    // The cells outlive this object in the scene graph.
    for (auto& cells : m_pInvenCell)
        if (cells[0])
            cells[0]->setFocusChangedCallback(nullptr);
    // Stops a running slide and drops the stored one before the button pointer is cleared, because
    // the bullet image is reached through that pointer.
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
    // An existing list layer means the interface is already built, so a second call changes
    // nothing and cannot add a duplicate set of buttons.
    if (!layer || !scene || m_pListLayer)
        return;
    m_pScene = scene;
    m_pGameScene = scene;
    const MyClientData& account = *Common::GetMyClientData();
    const stKeyUserSetting& place = account.stGameItemList;
    // A stored scale of 0 counts as not set and becomes 1; otherwise the whole list would shrink
    // to nothing.
    const float scale = place.fScale != 0.0f ? place.fScale : 1.0f;
    const pf::Extent2 listSize = Cloud::GUIData::GetGameItemListSize();
    const pf::Float2 gap = Cloud::GUIData::GetGameItemListGapPos();
    const pf::Extent2 cell = Cloud::GUIData::GetGameListWeaponCellSize();

    m_pListLayer = pf::LayerNode::create();
    m_pListLayer->setIgnoreAnchor(false);
    m_pListLayer->setAnchorPoint(pf::Float2{0.0f, 0.0f});
    // The layer's origin goes to the middle of the scaled list area. With a list width of 200, a
    // scale of 0.5 and fX at 10, the origin is at x = 60.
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
        // The anchor is the top right corner, so slot 0 reaches left and down from the layer's
        // origin and slot 1 starts one cell and one gap further left. A cell width of 140 and a
        // gap of 10 put slot 1 at x = -150.
        button->setPosition(-(cell.width + gap.x) * static_cast<float>(i), 0.0f);
        // Slot 0 gets draw order 2 and slot 1 gets 1, so slot 0 lies on top where they overlap.
        m_pListLayer->addChild(button, 2 - i);
        m_pSlotButton[i] = button;

        pf::SceneNode* anchor = pf::SceneNode::create();
        anchor->setContentSize(pf::Extent2{126.0f, 28.0f});
        anchor->setPosition(73.0f, 22.0f);
        button->addChild(anchor, 0, kTagCountAnchor);

        // This picture is a placeholder: UpdateWeapon swaps in the texture and rectangle of the
        // weapon's item row.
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
        // The rest position is kept because the slide moves the image; RunBulletAction returns to
        // it before each run and the slide ends on it.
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
            // Half the slash's width plus 2 units separates it from each number. The loaded count
            // is anchored at its right edge and the reserve at its left edge, so extra digits grow
            // away from the slash.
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
            // Stays hidden until showLabelWeaponCount; setLabelWeaponCount may change the text
            // before that.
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

        // The listener copies the slot number and the scene pointer and does not capture this
        // object, so it keeps working on the buttons after this object is gone, but the scene must
        // outlive them.
        const unsigned char slot = static_cast<unsigned char>(i);
        button->addTouchEventListener([scene, slot](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                      { scene->touchGunEvent(sender, type, slot); });
    }

    m_pReloadButton = pf::Button::create(kReloadImage);
    m_pReloadButton->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    const pf::Button* first = m_pSlotButton[0];
    const float halfReload = m_pReloadButton->getContentSize().height * 0.5f;
    const float x = first->getPositionX() - first->getContentSize().width * 0.5f;
    // With the direction flag set the reload button goes below slot 0, otherwise above it. For a
    // slot at y = 0 with a height of 80 and a reload image 64 high, the centre is at -80 - 6 - 32
    // = -118 or at 6 + 32 = 38.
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
    // Needs the green overlay to exist, so it comes after the overlay is made; it sets the first
    // visibility from the account's auto-reload option.
    SetReloadCoolSpr();
    m_pReloadButton->addTouchEventListener([scene](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                           { scene->touchReloadEvent(sender, type); });
}

// Puts a weapon in a slot, or hides the slot when the weapon is null. Any inventory cells of that
// slot are cleared first, so the button does not come back underneath an open list.
void UIWeapon::UpdateWeapon(int slot, const StWeaponData* weapon, unsigned char used, unsigned char reserve)
{
    if (!ValidSlot(slot))
        return;
    ClearInvenCells(slot);
    pf::Button* button = m_pSlotButton[slot];
    if (!button)
        return;
    // The pointer is kept and not a copy of the data, so the weapon row has to stay alive for as
    // long as the slot refers to it.
    m_slots[slot].pWeapon = weapon;
    if (!weapon)
    {
        button->setVisible(false);
        return;
    }
    bool shown = true;
    // During the tutorial the second slot appears only once changing weapons has been enabled; the
    // first slot is not held back.
    if (slot == 1 && Cloud::GameData::GetIsTutorial())
        shown = g_TutorialMgr.m_bEnableChangeWeapon;
    button->setVisible(shown);

    const StItemData* row = ReferenceManager::Item.Items().GetData(weapon->m_nKey);
    auto* icon = dynamic_cast<pf::ImageNode*>(Child(button, kTagIcon));
    // The rectangle belongs to the new texture, so it is applied only when that texture was set;
    // otherwise the old picture keeps its own rectangle.
    if (row && icon && icon->setTexture(std::string(row->m_szIconTexture)))
        icon->setTextureRect(
            pf::Rect2(static_cast<float>(row->m_anIconRect[0]), static_cast<float>(row->m_anIconRect[1]),
                      static_cast<float>(row->m_anIconRect[2]), static_cast<float>(row->m_anIconRect[3])));
    // A new weapon has its own shot delay, so the slide is rebuilt at the normal rate. A rate
    // given for the previous weapon does not carry over.
    ResetBulletSpriteAnimation(slot, *weapon, 1.0f);
    UpdateBullet(slot, weapon, used, reserve, false);
}

// Marks one slot as selected by opacity and gives it the reload button. It does not redraw the
// counts, so UpdateWeapon or UpdateBullet has to have filled them in.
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
        // Walks the tags from the count frame to the unlimited mark as one unbroken run. A new
        // child that should dim with its slot needs a tag inside that run.
        for (int tag = kTagCountAnchor; tag <= kTagUnlimited; ++tag)
            SetOpacity(Child(button, tag), selected ? 255 : kUnselectedOpacity);
    }
    UpdateReloadButton(slot, weapon);
    m_iSelectedSlot = slot;
}

// Redraws both numbers and records them for the slot. A used count above the magazine leaves the
// drawing and the record untouched.
void UIWeapon::UpdateBullet(int slot, const StWeaponData* weapon, unsigned char used, unsigned char reserve,
                            bool reloading)
{
    if (!ValidSlot(slot) || !weapon || !m_pSlotButton[slot])
        return;
    int loaded = LoadedCount(*weapon, used);
    if (loaded < 0)
        return;
    // While reloading, the slot counts as empty: it shows 0 and the empty mark, and 0 is also what
    // gets recorded. The next call without the flag brings the real count back.
    if (reloading && !UtilWeapon::IsNoReloadingWeapon(*weapon))
        loaded = 0;
    DrawCounts(m_pSlotButton[slot], *weapon, loaded, reserve);
    m_slots[slot] = Slot{weapon, loaded, reserve};
    // The reload button reads the text of the reserve label, so this must follow DrawCounts. The
    // other slot is skipped because the button stands at the selected slot.
    if (slot == m_iSelectedSlot)
        UpdateReloadButton(slot, weapon);
}

// The light path for a shot: it changes the loaded number and can turn the empty mark on, but
// leaves the reserve and the reload button alone. Hiding the mark again is left to DrawCounts.
void UIWeapon::ShootBullet(int slot, const StWeaponData* weapon, unsigned char used)
{
    if (!ValidSlot(slot) || !weapon || !m_pSlotButton[slot])
        return;
    const int loaded = LoadedCount(*weapon, used);
    if (loaded < 0)
        return;
    pf::Button* button = m_pSlotButton[slot];
    auto* loadedLabel = dynamic_cast<pf::Label*>(Child(button, kTagLoaded));
    // The label is hidden for weapons that never reload, and then its text need not be kept up to
    // date.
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
    // Fast fire can start a shot before the last slide has ended. Stopping it and going back to
    // the start keeps the relative first move from adding up across shots.
    bullet->stopAllActions();
    bullet->setPosition(m_vBulletStart[slot]);
    // There is no stored slide when the weapon's flag is 0, and the image then just rests at its
    // start.
    if (auto* slide = dynamic_cast<pf::Action*>(bullet->getUserObject()))
        bullet->runAction(slide);
}

void UIWeapon::ResetBulletSpriteAnimation(int slot, const StWeaponData& weapon, float speed)
{
    if (!ValidSlot(slot))
        return;
    // Recorded even when the bullet image is missing or the weapon has no slide.
    m_fBulletRate[slot] = speed;
    pf::SceneNode* bullet = Child(m_pSlotButton[slot], kTagBullet);
    if (!bullet)
        return;
    // The previous weapon's slide is dropped before the flag is tested, so a weapon without an
    // animation does not inherit it.
    bullet->setUserObject(nullptr);
    // The re-zoom byte doubles as the bullet-animation flag: 0 keeps the image still.
    if (weapon.m_byReZoomAfterReload == 0)
        return;
    // The two moving parts take half the shot delay each, so the slide lasts one shot interval.
    // The speed multiplies the time, so larger values are slower: a delay of 0.2 lasts 0.2 at
    // speed 1 and 0.4 at speed 2.
    const float d = weapon.m_fShootDelay * 0.5f * speed;
    const pf::Float2 start = m_vBulletStart[slot];
    // From x = 43 the image slides out to 143, jumps in no time to -7 and slides back in to 43,
    // which looks like one round leaving and the next arriving.
    bullet->setUserObject(pf::Sequence::create(
        {pf::MoveBy::create(d, pf::Float2{100.0f, 0.0f}),
         pf::MoveTo::create(0.0f, pf::Float2{start.x - 50.0f, start.y}), pf::MoveTo::create(d, start)}));
}

void UIWeapon::UpdateReloadButton(int slot, const StWeaponData* weapon)
{
    if (!ValidSlot(slot) || !weapon || !m_pSlotButton[slot] || !m_pReloadButton)
        return;
    const pf::Button* button = m_pSlotButton[slot];
    // Only x follows the slot, centred on it; the height chosen in CreateUI stays.
    m_pReloadButton->setPositionX(button->getPositionX() - button->getContentSize().width * 0.5f);
    const auto* reserve = dynamic_cast<const pf::Label*>(Child(m_pSlotButton[slot], kTagReserve));
    // The reserve is judged by the label's text and not by the recorded number, so the format
    // DrawCounts writes matters here: a plain 0 hides the button, while MAX or another number
    // allows it.
    bool shown = !UtilWeapon::IsNoReloadingWeapon(*weapon) && reserve && reserve->getString() != "0";
    if (shown && Cloud::GameData::GetIsTutorial())
        shown = g_TutorialMgr.m_bEnableReload;
    m_pReloadButton->setVisible(shown);
    // Remembers the wanted state apart from the actual visibility, because OpenInven hides the
    // button for a while and CloseInven has to know whether to bring it back.
    m_bReloadShown = shown;
}

void UIWeapon::SetReloadCoolSpr()
{
    // The overlay shows while auto reload is off, so this has to be called again after that option
    // changes.
    if (m_pReloadCool)
        m_pReloadCool->setVisible(!Common::GetMyClientData()->bAutoReload);
}

// ---- Battle-royale inventory ----

pf::Button* UIWeapon::GetInvenCell(int slot, int row) const
{
    // The slot is tested first because the row limit is itself looked up by slot.
    if (!ValidSlot(slot) || row < 0 || row >= kInvenRows[slot])
        return nullptr;
    return m_pInvenCell[slot][row];
}

// Makes a cell on first request and returns the same one afterwards, so callers can ask for it
// freely. A new cell starts hidden and without an item; OpenInven fills it in.
pf::Button* UIWeapon::CreateInvenUI(int slot, int row)
{
    if (!ValidSlot(slot) || row < 0 || row >= kInvenRows[slot] || !m_pListLayer || !m_pGameScene)
        return nullptr;
    if (m_pInvenCell[slot][row])
        return m_pInvenCell[slot][row];
    const pf::Extent2 cellSize = Cloud::GUIData::GetGameListWeaponCellSize();
    const pf::Float2 gap = Cloud::GUIData::GetGameItemListGapPos();
    const bool down = Common::GetMyClientData()->bGameItemListDirection;

    pf::Button* cell = pf::Button::create(kSlotImage, kSlotPressedImage, kSlotImage);
    cell->setScale9Enabled(true);
    cell->setContentSize(cellSize);
    cell->setAnchorPoint(pf::Float2{1.0f, 1.0f});
    // Row 0 gets the slot button's own position, which is why OpenInven hides that button. Later
    // rows go down or up by the direction flag, with row 2 two row gaps away.
    const float y = kInvenRowGap * static_cast<float>(row);
    cell->setPosition(-(cellSize.width + gap.x) * static_cast<float>(slot), down ? -y : y);
    cell->setOpacity(kSelectedOpacity);
    cell->setVisible(false);
    m_pListLayer->addChild(cell, 2 - slot);

    if (pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlas, pf::Rect2(32, 140, 32, 32)))
    {
        frame->setContentSize(pf::Extent2{126.0f, 28.0f});
        frame->setPosition(73.0f, 22.0f);
        cell->addChild(frame, 0, kTagCountAnchor);
    }
    // The cell uses the same tags and count layout as a slot button, so DrawCounts and the tag
    // loops work on both.
    if (pf::ImageNode* icon = pf::ImageNode::create(kSlotIcon[slot], pf::Rect2(0, 0, 110, 60)))
    {
        icon->setPosition(73.0f, 58.0f);
        cell->addChild(icon, 3, kTagIcon);
    }
    const pf::Float2 bulletAt{43.0f, 22.0f};
    if (pf::ImageNode* bullet = pf::ImageNode::create(kAtlas, pf::Rect2(697, 37, 42, 22)))
    {
        bullet->setPosition(bulletAt);
        cell->addChild(bullet, 1, kTagBullet);
    }
    if (pf::ImageNode* empty = pf::ImageNode::create(kAtlas, pf::Rect2(542, 70, 63, 65)))
    {
        empty->setPosition(bulletAt);
        empty->setScale(0.6f);
        cell->addChild(empty, 2, kTagEmptyMark);
    }
    const pf::Float2 slashAt{103.0f, 22.0f};
    if (pf::Label* slash = MakeCountLabel("/"))
    {
        slash->setTextColor(pf::Rgba8(pf::Rgb8::SARN));
        slash->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        slash->setPosition(slashAt);
        cell->addChild(slash, 0, kTagSlash);
        const float half = slash->getContentSize().width * 0.5f;
        if (pf::Label* loaded = MakeCountLabel("30"))
        {
            loaded->setTextColor(pf::Rgba8(pf::Rgb8::SARN));
            loaded->setAnchorPoint(pf::Float2{1.0f, 0.5f});
            loaded->setPosition(slashAt.x - half - 2.0f, slashAt.y);
            cell->addChild(loaded, 0, kTagLoaded);
        }
        if (pf::Label* reserve = MakeCountLabel("30"))
        {
            reserve->setTextColor(pf::Rgba8(pf::Rgb8::SARN));
            reserve->setAnchorPoint(pf::Float2{0.0f, 0.5f});
            reserve->setPosition(slashAt.x + half + 2.0f, slashAt.y);
            cell->addChild(reserve, 0, kTagReserve);
        }
    }
    if (pf::ImageNode* unlimited = pf::ImageNode::create(kAtlas, pf::Rect2(0, 245, 35, 20)))
    {
        unlimited->setPosition(slashAt);
        cell->addChild(unlimited, 0, kTagUnlimited);
    }

    GameScene* scene = m_pGameScene;
    const unsigned char column = static_cast<unsigned char>(slot);
    cell->addTouchEventListener([scene, column](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                { scene->touchInvenGunEvent(sender, type, column); });
    // Only the top cell reports focus changes. This callback captures this object, unlike the
    // touch listener above, so the destructor has to remove it.
    if (row == 0)
        cell->setFocusChangedCallback([this, slot](pf::Widget* lost, pf::Widget* got)
                                      { onInvenFocusChanged(lost, got, slot); });
    m_pInvenCell[slot][row] = cell;
    return cell;
}

// Leaves the cell's background and hides what is on it, giving an empty place in the list.
// OpenInven shows the children again when the cell is reused for a weapon.
void UIWeapon::setInvenWeaponEmpty(pf::Button* cell, int slot)
{
    if (!cell || !ValidSlot(slot))
        return;
    for (pf::SceneNode* child : cell->getChildren())
        child->setVisible(false);
}

void UIWeapon::ClearInvenCells(int slot)
{
    if (!ValidSlot(slot))
        return;
    for (int row = 0; row < kInvenRows[slot]; ++row)
        if (pf::Button* cell = m_pInvenCell[slot][row])
        {
            // The user data holds an item sequence number, so it is cleared along with the cell to
            // keep a hidden cell from naming an old item.
            cell->setUserData(nullptr);
            cell->setVisible(false);
        }
}

// There is no separate open flag: the inventory counts as open while its top cell is visible.
bool UIWeapon::IsOpenInven(int slot) const
{
    return IsShown(GetInvenCell(slot, 0));
}

// Lists the carried weapons of a slot with the equipped one on top. Items and rows are parallel
// lists matched by index, and an entry lacking an item, an item row or a weapon row is passed
// over.
void UIWeapon::OpenInven(int slot, unsigned char equipped, const std::vector<const ITEM::ItemInfo*>& items,
                         const std::vector<const StItemData*>& rows)
{
    if (!ValidSlot(slot))
        return;
    const int capacity = kInvenRows[slot];
    const int n = std::min(capacity, static_cast<int>(items.size()));
    // Hiding the other slot's cells would leave that slot without its button.
    if (IsOpenInven(1 - slot))
        CloseInven(1 - slot);
    for (auto& cells : m_pInvenCell)
        for (int row = 0; row < 4; ++row)
            SetShown(cells[row], false);

    // Row 0 is reserved for the equipped weapon, so the others count from 1. With 5 equipped and
    // items numbered 7, 5 and 9, 7 takes row 1, 5 takes row 0 and 9 takes row 2. The fixed size of
    // 4 must cover the largest row count of either slot.
    bool filled[4] = {};
    int nextRow = 1;
    for (int i = 0; i < n; ++i)
    {
        const ITEM::ItemInfo* item = items[static_cast<std::size_t>(i)];
        const StItemData* itemRow =
            static_cast<std::size_t>(i) < rows.size() ? rows[static_cast<std::size_t>(i)] : nullptr;
        const StWeaponData* weapon =
            itemRow ? ReferenceManager::Item.Weapons().GetData(itemRow->m_nKey) : nullptr;
        if (!item || !weapon)
            continue;
        // Only the first weapon with the equipped number takes row 0.
        int row = 0;
        if (itemRow->m_nItemNumber != equipped || filled[0])
            row = nextRow++;
        // Skips and does not stop, because a later item may still be the equipped one and belong
        // in row 0.
        if (row >= capacity)
            continue;
        pf::Button* cell = CreateInvenUI(slot, row);
        if (!cell)
            continue;
        filled[row] = true;
        // A reused cell may have been drawn empty with its children hidden; DrawCounts afterwards
        // hides the ones this weapon does not need.
        for (int tag = kTagCountAnchor; tag <= kTagUnlimited; ++tag)
            SetShown(Child(cell, tag), true);
        // The sequence number itself is stored in the pointer-sized field. It is not an address
        // and must never be dereferenced.
        cell->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(item->usSeq)));
        auto* icon = dynamic_cast<pf::ImageNode*>(Child(cell, kTagIcon));
        if (icon && icon->setTexture(std::string(itemRow->m_szIconTexture)))
            icon->setTextureRect(pf::Rect2(
                static_cast<float>(itemRow->m_anIconRect[0]), static_cast<float>(itemRow->m_anIconRect[1]),
                static_cast<float>(itemRow->m_anIconRect[2]), static_cast<float>(itemRow->m_anIconRect[3])));
        const int loaded = item->btCount1;
        if (loaded > weapon->m_nMagazine)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, "UIWeapon",
                                     "item %u holds %d of a magazine of %d; inventory left as drawn",
                                     static_cast<unsigned>(item->usSeq), loaded, weapon->m_nMagazine);
            return;
        }
        DrawCounts(cell, *weapon, loaded, item->btCount2);
        cell->setVisible(true);
    }

    const int lastRow = capacity - 1;
    // The rows past the carried weapons become empty places. With 4 rows and two weapons, one of
    // them equipped, rows 0 and 1 are filled, row 2 is shown empty and row 3 appears only with the
    // belt.
    for (int row = n; row < capacity; ++row)
    {
        if (filled[row])
            continue;
        pf::Button* cell = CreateInvenUI(slot, row);
        if (!cell)
            continue;
        cell->setUserData(nullptr);
        setInvenWeaponEmpty(cell, slot);
        cell->setVisible(row != lastRow || m_bBeltItem);
    }

    // Hides the button directly and leaves m_bReloadShown as it is, so CloseInven can restore it.
    SetShown(m_pReloadButton, false);
    SetShown(m_pSlotButton[slot], false);
    // Focus goes to the top cell because its callback is what closes the list when focus moves
    // elsewhere.
    if (pf::Button* first = m_pInvenCell[slot][0])
        first->requestFocus();
    m_iBattleRoyalWeaponTab = slot;
}

void UIWeapon::CloseInven(int slot)
{
    // A visible slot button means this inventory is not open, so there is nothing to close and
    // focus is not taken.
    if (!ValidSlot(slot) || IsShown(m_pSlotButton[slot]))
        return;
    ClearInvenCells(slot);
    if (pf::Button* button = m_pSlotButton[slot])
    {
        // Shown before it asks for focus: should the focus change call back into
        // onInvenFocusChanged, the nested CloseInven finds the button visible and returns at once.
        button->setVisible(true);
        button->requestFocus();
    }
    if (m_bReloadShown)
        SetShown(m_pReloadButton, true);
}

void UIWeapon::onInvenFocusChanged(pf::Widget* lost, pf::Widget* got, int slot)
{
    if (!lost || !got || !ValidSlot(slot))
        return;
    if (!got->isFocused())
        got->requestFocus();
    // Focus moving to another cell of the same column keeps the list open, so the player can pick
    // a weapon; any other widget closes it.
    for (int row = 0; row < kInvenRows[slot]; ++row)
        if (m_pInvenCell[slot][row] == got)
            return;
    CloseInven(slot);
}

// Counts outside 0 to the slot's number of rows are ignored and the old count stays. The number
// matters beyond the label, as KeyDownBattleRoyalDpadDownBtn uses it to limit its cycle.
void UIWeapon::setLabelWeaponCount(int slot, int count)
{
    if (!ValidSlot(slot) || count < 0 || count > kInvenRows[slot])
        return;
    m_iWeaponCount[slot] = count;
    if (auto* label = dynamic_cast<pf::Label*>(Child(m_pSlotButton[slot], kTagWeaponCount)))
    {
        char text[16];
        std::snprintf(text, sizeof text, "+%d", count);
        label->setString(text);
    }
}

void UIWeapon::showLabelWeaponCount()
{
    for (pf::Button* button : m_pSlotButton)
        SetShown(Child(button, kTagWeaponCount), true);
}

void UIWeapon::setBeltItem()
{
    for (pf::Button* button : m_pSlotButton)
        SetShown(Child(button, kTagBeltMark), true);
    // Read by OpenInven to decide on the last row, so a list that is already open gains that row
    // only when it is opened again.
    m_bBeltItem = true;
}

// Dims by the battle-royale tab, where 0 and 1 are the weapon slots and 2 is the consumable slot,
// and not by m_iSelectedSlot, which ChangeWeaponType uses.
void UIWeapon::UpdateBattleRoyalWeaponTabImg()
{
    for (int i = 0; i < 2; ++i)
    {
        pf::Button* button = m_pSlotButton[i];
        if (!button)
            continue;
        const bool selected = i == m_iBattleRoyalWeaponTab;
        button->setOpacity(selected ? kSelectedOpacity : kUnselectedOpacity);
        for (int tag = kTagCountAnchor; tag <= kTagUnlimited; ++tag)
            SetOpacity(Child(button, tag), selected ? 255 : kUnselectedOpacity);
    }
    if (m_pUseTypeItemSlot)
    {
        const bool selected = m_iBattleRoyalWeaponTab == 2;
        m_pUseTypeItemSlot->setOpacity(selected ? kSelectedOpacity : kUnselectedOpacity);
        for (pf::SceneNode* child : m_pUseTypeItemSlot->getChildren())
            child->setOpacity(selected ? 255 : kUnselectedOpacity);
    }
}

// Steps to the next item of the current tab: the next consumable on tab 2, otherwise the next
// carried weapon of that slot. It asks the scene to make the change and draws nothing itself.
void UIWeapon::KeyDownBattleRoyalDpadDownBtn()
{
    if (!m_pGameScene)
        return;
    const int tab = m_iBattleRoyalWeaponTab;
    if (tab == 2)
    {
        // Reuses the touch handler by passing a finished touch; there is no widget behind a key
        // press, so the sender is null.
        m_pGameScene->touchChangeNextUseTypeItemEvent(nullptr, pf::Widget::TouchEventType::Ended);
        return;
    }
    // With one weapon or none there is nothing to step to.
    if (!ValidSlot(tab) || m_iWeaponCount[tab] <= 1)
        return;
    const UserInfor* me = UserInfoManager::MyClient;
    if (!me)
        return;
    const unsigned char slot = static_cast<unsigned char>(tab);
    const unsigned char equipped = slot == 0 ? me->btWeapon1 : me->btWeapon2;
    const std::vector<ITEM::ItemInfo*> carried = ItemUtil::FindWeaponTypeByItemInfos(*me, slot);
    for (std::size_t i = 0; i < carried.size(); ++i)
    {
        const ITEM::ItemInfo* item = carried[i];
        const StItemData* row = item ? ReferenceManager::Item.Items().GetData(item->iIndex) : nullptr;
        if (!row || row->m_nItemNumber != equipped)
            continue;
        // Wraps to the first weapon at the shorter of the shown count and the carried list. With
        // three weapons and the last equipped, index 2 leads to 3 and so back to 0.
        std::size_t next = i + 1;
        if (next >= static_cast<std::size_t>(m_iWeaponCount[tab]) || next >= carried.size())
            next = 0;
        if (carried[next])
            m_pGameScene->CallInvenGunEvent(carried[next]->usSeq, slot);
        // Ends at the first item matching the equipped number, so one key press asks for at most
        // one change.
        return;
    }
}

// ---- The consumable item slot ----

void UIWeapon::CreateUseTypeItemSlot()
{
    if (m_pUseTypeItemSlot || !m_pListLayer || !m_pGameScene)
        return;
    const pf::Extent2 size = Cloud::GUIData::GetGameListSubWeaponCellSize();
    pf::Button* slot = pf::Button::create(kSlotImage, kSlotPressedImage, kSlotImage);
    slot->setScale9Enabled(true);
    slot->setContentSize(size);
    slot->setAnchorPoint(pf::Float2{1.0f, 1.0f});
    // Placed directly against the left edge of the second slot, without the gap used between the
    // weapon slots.
    if (const pf::Button* second = m_pSlotButton[1])
        slot->setPosition(second->getPositionX() - second->getContentSize().width, second->getPositionY());
    slot->setOpacity(kSelectedOpacity);
    slot->setVisible(false);
    m_pListLayer->addChild(slot);

    if (pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlas, pf::Rect2(32, 140, 32, 32)))
    {
        frame->setContentSize(pf::Extent2{60.0f, 28.0f});
        frame->setPosition(40.0f, 22.0f);
        slot->addChild(frame);
    }
    if (pf::ImageNode* icon = pf::ImageNode::create("basic7_a4.pvr.ccz", pf::Rect2(0, 0, 80, 80)))
    {
        icon->setScale(0.7f);
        icon->setPosition(40.0f, 58.0f);
        slot->addChild(icon, 0, kTagUseTypeItemIcon);
    }
    if (pf::Label* count = MakeCountLabel("0"))
    {
        count->setTextColor(pf::Rgba8(pf::Rgb8::TORMO));
        count->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        count->setPosition(40.0f, 22.0f);
        slot->addChild(count, 0, kTagUseTypeItemCount);
    }
    GameScene* scene = m_pGameScene;
    if (pf::Button* next = pf::Button::create(kReloadCoolImage))
    {
        next->setScale(0.5f);
        next->setAnchorPoint(pf::Float2{0.5f, 0.5f});
        // The button is drawn at half scale, so a quarter of its unscaled height is half of its
        // drawn height. At a height of 64 the centre is at -16 or 106, which puts its near edge at
        // 0 or 90.
        const float quarter = next->getContentSize().height * 0.25f;
        const bool down = Common::GetMyClientData()->bGameItemListDirection;
        next->setPosition(40.0f, down ? -quarter : 90.0f + quarter);
        if (pf::ImageNode* arrow = pf::ImageNode::create(kAtlas, pf::Rect2(343, 62, 45, 41)))
        {
            // Children are placed in the button's unscaled size, so the half scale must not be
            // applied here again.
            const pf::Extent2 buttonSize = next->getContentSize();
            arrow->setPosition(buttonSize.width * 0.5f, buttonSize.height * 0.5f);
            arrow->setRotation(90.0f);
            arrow->setScale(1.1f);
            next->addChild(arrow);
        }
        next->addTouchEventListener([scene](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                    { scene->touchChangeNextUseTypeItemEvent(sender, type); });
        slot->addChild(next, 0, kTagNextUseTypeItemButton);
    }
    slot->addTouchEventListener([scene](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                { scene->touchUseTypeItemSlotEvent(sender, type); });
    m_pUseTypeItemSlot = slot;
}

void UIWeapon::InitUseTypeItemSlot()
{
    CreateUseTypeItemSlot();
    if (!m_pUseTypeItemSlot)
        return;
    // A cleared field reads back as sequence number 0, which the methods below take as no item
    // shown.
    m_pUseTypeItemSlot->setUserData(nullptr);
    m_pUseTypeItemSlot->setVisible(false);
}

unsigned short UIWeapon::GetEquipUseTypeItemSeq() const
{
    if (!m_pUseTypeItemSlot)
        return 0;
    // Undoes the cast made in ShowUseTypeItem: the field carries the number itself.
    return static_cast<unsigned short>(reinterpret_cast<std::uintptr_t>(m_pUseTypeItemSlot->getUserData()));
}

// Draws the item and records its sequence number. The slot must exist already, as it is used here
// without a test, and both callers check it first. Showing the slot is also left to them.
void UIWeapon::ShowUseTypeItem(const ITEM::ItemInfo& item, const Table_Item_Etc& row)
{
    if (auto* icon = dynamic_cast<pf::ImageNode*>(Child(m_pUseTypeItemSlot, kTagUseTypeItemIcon)))
    {
        // The length is limited to the array's size, so a name that fills it with no terminator is
        // not read past its end.
        const std::string file(row.m_szIconTexture, strnlen(row.m_szIconTexture, sizeof row.m_szIconTexture));
        const pf::Texture* current = icon->getTexture();
        // Sets the texture only when the file differs. The rectangle below is set regardless,
        // since two items can share one texture.
        if (!current || current->getPath() != file)
            icon->setTexture(file);
        icon->setTextureRect(
            pf::Rect2(static_cast<float>(row.m_anIconRect[0]), static_cast<float>(row.m_anIconRect[1]),
                      static_cast<float>(row.m_anIconRect[2]), static_cast<float>(row.m_anIconRect[3])));
    }
    if (auto* count = dynamic_cast<pf::Label*>(Child(m_pUseTypeItemSlot, kTagUseTypeItemCount)))
        count->setString(Number(item.btCount1));
    m_pUseTypeItemSlot->setUserData(reinterpret_cast<void*>(static_cast<std::uintptr_t>(item.usSeq)));
}

void UIWeapon::ChangeNextUseTypeItem(const std::vector<const ITEM::ItemInfo*>& items,
                                     const std::vector<const Table_Item_Etc*>& rows)
{
    CreateUseTypeItemSlot();
    const unsigned short shown = GetEquipUseTypeItemSeq();
    // Starting at 0 makes the first item the choice when nothing is shown or the shown item is no
    // longer carried.
    std::size_t next = 0;
    for (std::size_t i = items.size(); i-- > 0;)
        if (items[i] && items[i]->usSeq == shown)
        {
            // With sequence numbers 4, 7 and 9, showing 4 leads to 7, and showing 9 wraps back to
            // 4.
            next = i + 1 < items.size() ? i + 1 : 0;
            break;
        }
    // An empty list ends here too, as 0 is not below its size; the slot is then cleared and
    // hidden.
    if (!m_pUseTypeItemSlot || next >= items.size() || next >= rows.size() || !items[next] || !rows[next])
    {
        InitUseTypeItemSlot();
        return;
    }
    ShowUseTypeItem(*items[next], *rows[next]);
    m_pUseTypeItemSlot->setVisible(true);
    // The arrow button is of use only when there is another item to step to.
    SetShown(Child(m_pUseTypeItemSlot, kTagNextUseTypeItemButton), items.size() > 1);
}

// Takes in one changed item without switching what the player sees: a hidden slot shows it, the
// item on display gets its new count, and a different item just reveals the next button. A zero
// sequence number or count is ignored.
void UIWeapon::UpdateUseTypeItemSlot(const ITEM::ItemInfo* item, const Table_Item_Etc* row)
{
    CreateUseTypeItemSlot();
    if (!m_pUseTypeItemSlot || !item || !row || item->usSeq == 0 || item->btCount1 == 0)
        return;
    pf::Button* slot = m_pUseTypeItemSlot;
    if (!slot->isVisible())
    {
        ShowUseTypeItem(*item, *row);
        SetShown(Child(slot, kTagNextUseTypeItemButton), false);
        slot->setVisible(true);
        return;
    }
    const unsigned short shown = GetEquipUseTypeItemSeq();
    // A visible slot that holds no item number is hidden, and the given item is not drawn in this
    // call.
    if (shown == 0)
        slot->setVisible(false);
    else if (shown == item->usSeq)
    {
        if (auto* count = dynamic_cast<pf::Label*>(Child(slot, kTagUseTypeItemCount)))
            count->setString(Number(item->btCount1));
    }
    else
        SetShown(Child(slot, kTagNextUseTypeItemButton), true);
}
