/*
 * Draws a still picture of the battle HUD with numbered markers on it and writes the matching
 * explanations beside it. createUIByProgramer runs the three builders in turn and then adds the
 * two text blocks; the markers numbered 1 to 14 are spread over the builders and tie up with the
 * keys of the two maps. The copied panel and its buttons take no touches and hold fixed sample
 * values, so nothing here follows the live weapon state. Opening and closing only switch the
 * visibility of the battle's own weapon panel, which is looked up afresh each time.
 */
#include "UI/Help/BattleRoyalHelpPopupUI.h"

#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "UI/Help/HelpOverlayParts.h"

#include "pf/Extras.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>

namespace
{

constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kAmmoFont = "fonts/ArchivoBlack-Regular.ttf";
const pf::Rect2 kBarRect(32.0f, 140.0f, 32.0f, 32.0f);
const pf::Rect2 kBulletRect(697.0f, 37.0f, 42.0f, 22.0f);
const pf::Rect2 kSlotInUseRect(542.0f, 70.0f, 63.0f, 65.0f);
const pf::Rect2 kSwitchArrowRect(343.0f, 62.0f, 45.0f, 41.0f);
const pf::Rect2 kItemRect(80.0f, 0.0f, 80.0f, 80.0f);
const pf::Extent2 kSlotSize(146.0f, 90.0f);
const pf::Extent2 kItemSlotSize(80.0f, 90.0f);
constexpr float kSlotGap = 8.0f;
constexpr float kCornerInset = 8.0f;
constexpr std::uint8_t kFaint = 100;
const pf::Float2 kBackButtonAt(20.0f, 60.0f);
const pf::Float2 kPictureMarker(10.0f, 75.0f);

// A slot of the weapon panel's picture: a button that takes no touches.
pf::Button* SlotButton(pf::SceneNode* panel, const pf::Extent2& size, const pf::Float2& position)
{
    pf::Button* slot =
        pf::Button::create("button_b_a8.pvr.ccz", "button_bg_b_a8.pvr.ccz", "button_b_a8.pvr.ccz");
    if (slot == nullptr)
        return nullptr;
    slot->setScale9Enabled(true);
    slot->setContentSize(size);
    // The anchor is the top right corner, so a slot grows left and down from the position given.
    slot->setAnchorPoint(pf::Float2(1.0f, 1.0f));
    slot->setPosition(position);
    slot->setTouchEnabled(false);
    slot->setClippingEnabled(true);
    panel->addChild(slot);
    return slot;
}

pf::NineSliceImage* Bar(pf::SceneNode* slot, const pf::Extent2& size, const pf::Float2& position)
{
    pf::NineSliceImage* bar = pf::NineSliceImage::create(kAtlas, kBarRect);
    if (bar == nullptr)
        return nullptr;
    bar->setContentSize(size);
    bar->setPosition(position);
    slot->addChild(bar);
    return bar;
}

pf::ImageNode* Image(pf::SceneNode* parent, const std::string& file, const pf::Rect2& rect,
                     const pf::Float2& position)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    if (image == nullptr)
        return nullptr;
    image->setPosition(position);
    parent->addChild(image);
    return image;
}

pf::Label* Count(pf::SceneNode* parent, const std::string& text, const pf::Float2& position)
{
    pf::Label* label = pf::Label::createWithTTF(text, kAmmoFont, 16.0f);
    if (label == nullptr)
        return nullptr;
    label->setTextColor(pf::Rgba8(pf::Rgb8::TORMO, 255));
    label->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    label->setPosition(position);
    parent->addChild(label);
    return label;
}

void Faint(pf::SceneNode* node)
{
    // Takes null, so parts that could not be created can be passed on unchecked.
    if (node != nullptr)
        node->setOpacity(kFaint);
}

// The battle's real weapon panel, if there is one.
pf::SceneNode* RealWeaponPanel()
{
    // The picture carries the same tag but is a child of this overlay, not of the battle scene, so
    // this lookup does not return it.
    GameScene* battle = Cloud::MapData::GetGameScene();
    return battle != nullptr ? battle->getChildByTag(BattleRoyalHelpPopupUI::kTagWeaponPanel) : nullptr;
}

} // namespace

// Pictures that cannot be created are left out one by one; the overlay still counts as built.
bool BattleRoyalHelpPopupUI::createUIByProgramer()
{
    BuildDarkening();
    if (pf::Button* back = AddBackButton(this))
        back->setPosition(kBackButtonAt);
    BuildWeaponPanel();
    BuildActionButtons();

    const pf::Extent2 visible = VisibleSize();
    // Keys are the numbers on the markers, so a marker renumbered in a builder needs its key
    // changed here too. Numbers 1 to 4 and 9 are placed by BuildDarkening, 5 to 8 and 10 by
    // BuildWeaponPanel, 11 to 14 by BuildActionButtons.
    m_mapBlockA = {{1, 30055}, {2, 30056}, {3, 30057}, {4, 30058}, {5, 30059},
                   {6, 30060}, {7, 30024}, {8, 30025}, {9, 30061}, {10, 30026}};
    m_mapBlockB = {{11, 30029}, {12, 30028}, {13, 30027}, {14, 30052}};
    pf::Float2 startA(170.0f, visible.height - 160.0f);
    AddLanguageLabel(m_mapBlockA, this, startA, 12.0f, 20.0f, pf::Extent2::ZERO, 0, 0.0f);
    pf::Float2 startB(visible.width / 2.0f - 10.0f, visible.height - 150.0f);
    AddLanguageLabel(m_mapBlockB, this, startB, 12.0f, 20.0f, pf::Extent2::ZERO, 0, 0.0f);
    return true;
}

void BattleRoyalHelpPopupUI::BuildDarkening()
{
    const pf::Extent2 visible = VisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    pf::MaskNode* darkening = HelpOverlayParts::AddDarkening(this);
    // Positions are the centres of the holes: 140 by 185 around (70, h - 92.5) reaches from the
    // left edge to x 140 and from the top edge down to h - 185.
    HelpOverlayParts::AddHole(darkening, pf::Float2(70.0f, h - 92.5f), pf::Extent2(140.0f, 185.0f));
    HelpOverlayParts::AddHole(darkening, pf::Float2(w / 2.0f - 67.0f, h - 50.0f),
                              pf::Extent2(297.0f, 100.0f));
    HelpOverlayParts::AddHole(darkening, pf::Float2(w - 195.0f, h - 50.0f), pf::Extent2(390.0f, 100.0f));
    // This hole is measured from the middle of the screen, not from an edge. Its left top corner
    // is at (w/2 + 285, h/2 + 106.5), and marker 9 below sits just inside it.
    HelpOverlayParts::AddHole(darkening, pf::Float2(w / 2.0f + 340.0f, h / 2.0f + 80.0f),
                              pf::Extent2(110.0f, 53.0f));
    // Inverting darkens everything except the holes; without it only the holes would be dark.
    darkening->setInverted(true);
    // Markers 1 to 3 share the first hole and 4 stands in the second. The top right hole gets its
    // numbers from BuildWeaponPanel.
    AddNumberSprite(this, 1, pf::Float2(15.0f, h - 15.0f));
    AddNumberSprite(this, 2, pf::Float2(15.0f, h - 135.0f));
    AddNumberSprite(this, 3, pf::Float2(85.0f, h - 135.0f));
    AddNumberSprite(this, 4, pf::Float2(w / 2.0f - 200.0f, h - 15.0f));
    AddNumberSprite(this, 9, pf::Float2(w / 2.0f + 288.0f, h / 2.0f + 103.0f));
}

void BattleRoyalHelpPopupUI::BuildWeaponPanel()
{
    const pf::Extent2 visible = VisibleSize();
    const pf::Float2 origin = VisibleOrigin();
    pf::LayerNode* panel = pf::LayerNode::create();
    panel->setName("UIWeapon");
    panel->setTag(kTagWeaponPanel);
    panel->setIgnoreAnchor(false);
    panel->setAnchorPoint(pf::Float2::ZERO);
    // The panel's origin lies 8 inside the top right corner of the visible area, so its children
    // use x and y of zero or less. A visible area of 1280 by 720 from (0, 0) puts it at (1272,
    // 712).
    panel->setPosition(
        pf::Float2(origin.x + visible.width - kCornerInset, origin.y + visible.height - kCornerInset));
    addChild(panel, 0, kTagWeaponPanel);

    // Slot 0 stands as the slot not in use.
    struct SlotPicture
    {
        const char* file;
        pf::Rect2 rect;
        // Sample text in the form loaded/reserve, never updated.
        const char* count;
        int marker;
    };
    // Slot 0 is the rightmost, so 8 before 7 here makes the numbers rise from left to right on
    // screen.
    const SlotPicture slots[] = {
        {"basic3_a4.pvr.ccz", pf::Rect2(0.0f, 0.0f, 140.0f, 60.0f), "0/30", 8},
        {"basic21_a4.pvr.ccz", pf::Rect2(200.0f, 0.0f, 100.0f, 60.0f), "24/0", 7},
    };
    pf::Button* slot1 = nullptr;
    for (int i = 0; i < 2; ++i)
    {
        // Slots run from right to left: slot 0 has its right edge at x 0, slot 1 at -(146 + 8) =
        // -154.
        pf::Button* slot = SlotButton(panel, kSlotSize, pf::Float2(-(kSlotSize.width + kSlotGap) * i, 0.0f));
        if (slot == nullptr)
            continue;
        const pf::Float2 barAt(73.0f, 22.0f);
        pf::NineSliceImage* bar = Bar(slot, pf::Extent2(126.0f, 28.0f), barAt);
        pf::ImageNode* weapon = Image(slot, slots[i].file, slots[i].rect, pf::Float2(73.0f, 58.0f));
        const pf::Float2 bulletAt(barAt.x - 30.0f, barAt.y);
        pf::ImageNode* bullet = Image(slot, kAtlas, kBulletRect, bulletAt);
        // Only slot 0 gets the mark, at the bullet's own position; at 0.6 its 63 by 65 picture
        // comes to about 38 by 39.
        if (i == 0)
            if (pf::ImageNode* mark = Image(slot, kAtlas, kSlotInUseRect, bulletAt))
                mark->setScale(0.6f);
        pf::Label* count = Count(slot, slots[i].count, pf::Float2(barAt.x + 30.0f, barAt.y));
        // The casts give the braced list a single element type, which the loop needs because the
        // parts are pointers to different classes.
        if (i == 0)
            for (pf::SceneNode* part :
                 {static_cast<pf::SceneNode*>(slot), static_cast<pf::SceneNode*>(bar),
                  static_cast<pf::SceneNode*>(weapon), static_cast<pf::SceneNode*>(bullet),
                  static_cast<pf::SceneNode*>(count)})
                Faint(part);
        // Added after the fading and not in its list. For a slot 90 high this is (13, 77), the
        // same corner spot as marker 5 on the item slot.
        AddNumberSprite(slot, slots[i].marker, pf::Float2(13.0f, slot->getContentSize().height - 13.0f));
        if (i == 1)
            slot1 = slot;
    }
    // The reload button and the item slot are placed from slot 1, so without it both are left out
    // and slot 0 stands alone.
    if (slot1 == nullptr)
        return;
    const pf::Float2 slot1At = slot1->getPosition();
    const pf::Extent2 slot1Size = slot1->getContentSize();

    if (pf::Button* reload = pf::Button::create("button_reload_a8.pvr.ccz"))
    {
        // Hangs from its top middle, 6 below the centre of slot 1's bottom edge: x is -154 - 73 =
        // -227 and y is -(90 + 6) = -96.
        reload->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        reload->setPosition(
            pf::Float2(slot1At.x - slot1Size.width / 2.0f, slot1At.y - (slot1Size.height + 6.0f)));
        reload->setTouchEnabled(false);
        panel->addChild(reload);
        AddNumberSprite(reload, 10, pf::Float2(10.0f, reload->getContentSize().height - 10.0f));
    }

    // Its right edge touches slot 1's left edge with no gap, at -154 - 146 = -300.
    pf::Button* item = SlotButton(panel, kItemSlotSize, pf::Float2(slot1At.x - slot1Size.width, slot1At.y));
    if (item == nullptr)
        return;
    Faint(item);
    Bar(item, pf::Extent2(60.0f, 28.0f), pf::Float2(40.0f, 22.0f));
    if (pf::ImageNode* picture = Image(item, "basic7_a4.pvr.ccz", kItemRect, pf::Float2(40.0f, 58.0f)))
        picture->setScale(0.7f);
    Count(item, "1", pf::Float2(40.0f, 22.0f));
    AddNumberSprite(item, 5, pf::Float2(13.0f, 77.0f));

    pf::Button* itemSwitch = pf::Button::create("button_skill_a8.pvr.ccz");
    if (itemSwitch == nullptr)
        return;
    itemSwitch->setScale(0.5f);
    itemSwitch->setAnchorPoint(pf::Float2(0.5f, 1.0f));
    itemSwitch->setPosition(pf::Float2(40.0f, 0.0f));
    itemSwitch->setTouchEnabled(false);
    item->addChild(itemSwitch);
    // The content size does not include the button's scale of 0.5, so half of it is the button's
    // centre for a child. The arrow inherits that scale and ends at 0.5 * 1.1 = 0.55.
    const pf::Extent2 switchSize = itemSwitch->getContentSize();
    if (pf::ImageNode* arrow = Image(itemSwitch, kAtlas, kSwitchArrowRect,
                                     pf::Float2(switchSize.width / 2.0f, switchSize.height / 2.0f)))
    {
        arrow->setRotation(90.0f);
        arrow->setScale(1.1f);
    }
    // The number belongs to the item slot, not to the switch button, so the button's half scale
    // does not shrink it. It lands at (40, 0) - (20, 10) = (20, -10).
    AddNumberSprite(item, 6, itemSwitch->getPosition() - pf::Float2(20.0f, 10.0f));
}

void BattleRoyalHelpPopupUI::BuildActionButtons()
{
    // Each of the four pictures may be missing, and its number is then left out. The numbers are
    // children of the pictures and move with them.
    const HelpOverlayParts::ActionPictures actions = HelpOverlayParts::AddActionPictures(this);
    if (actions.pSkill != nullptr)
        AddNumberSprite(actions.pSkill, 11, kPictureMarker);
    if (actions.pJump != nullptr)
        AddNumberSprite(actions.pJump, 12, kPictureMarker);
    if (actions.pItemIcon != nullptr)
        AddNumberSprite(actions.pItemIcon, 13, kPictureMarker);
    if (actions.pZoom != nullptr)
        AddNumberSprite(actions.pZoom, 14, kPictureMarker);
}

void BattleRoyalHelpPopupUI::backButtonCallback()
{
    // A press while the overlay is not open does nothing.
    if (isOpenedFlag())
        closeUISelf(getScene());
}

void BattleRoyalHelpPopupUI::onOpenHelpPopupUI(CommonScene* /*scene*/)
{
    // The copy is drawn in the same corner, so the real panel would show through or beside it.
    // Without a battle there is no panel and nothing happens.
    if (pf::SceneNode* panel = RealWeaponPanel())
        panel->setVisible(false);
}

void BattleRoyalHelpPopupUI::onCloseHelpPopupUI(CommonScene* /*scene*/)
{
    // Counterpart of the opening hook: the real panel stays hidden until this runs.
    if (pf::SceneNode* panel = RealWeaponPanel())
        panel->setVisible(true);
}
