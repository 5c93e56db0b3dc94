/*
 * Builds the darkened help screen that is laid over the equipment shop. Build first adds a mask
 * node holding a dark layer and a tap area, then walks the price icons and stat rows. For each one
 * it puts a frame in the mask's stencil and a caption on the overlay itself. Inverting the mask at
 * the end turns those frames into clear holes. Reset comes before a new build, because it empties
 * the overlay of what an earlier build left.
 */
#include "UI/Help/ShopHelpParts.h"

#include "BuildSettings.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/HelpPopupBaseUI.h"
#include "UI/Help/TownHelpParts.h"
#include "UI/Shop/StatDisplayInfo.h"
#include "UI/Shop/UIEquipShop.h"
#include "UtilFunction/UtilGUI.h"

#include "App/GameSoundMgr.h"

#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <utility>

namespace ShopHelpParts
{

namespace
{

// The captions belong to the overlay rather than the mask, one step above the darkening, so the
// mask cannot clip them and the dark layer does not cover them.
constexpr int kDarkeningZOrder = 10;
constexpr int kCaptionZOrder = 11;
// 204 of 255 is 80 percent black, so the shop stays faintly visible around the holes.
constexpr std::uint8_t kDarkOpacity = 204;
constexpr float kCaptionFontSize = 20.0f;
constexpr float kStatCaptionGap = 3.0f;
const pf::Rect2 kHoleRect(80.0f, 160.0f, 80.0f, 80.0f);
const pf::Rect2 kHoleInsets(30.0f, 30.0f, 20.0f, 20.0f);
constexpr eEVENT_NAME kEventCurrencyEvent = static_cast<eEVENT_NAME>(16);

// One price icon to explain: the shop widget's name, the language text for its caption and how
// that text is aligned. An eventOnly entry is skipped unless the currency event is available.
struct PriceIcon
{
    const char* name;
    int textId;
    pf::TextHAlignment alignment;
    bool eventOnly;
};
constexpr PriceIcon kPriceIcons[] = {
    {"EquipDiaIcon", 30125, pf::TextHAlignment::Left, false},
    {"EquipGoldIcon", 30123, pf::TextHAlignment::Left, false},
    {"StarIcon", 30168, pf::TextHAlignment::Center, false},
    {"EventIcon", 30124, pf::TextHAlignment::Left, true},
};

// A hole framing a node: its size, anchor and scale, at its place on screen.
pf::NineSliceImage* AddHole(pf::MaskNode* darkening, const pf::SceneNode* node, const pf::Float2& anchor,
                            float scale)
{
    pf::NineSliceImage* hole = pf::NineSliceImage::create("ui6_a8.pvr.ccz", kHoleRect, kHoleInsets);
    if (hole == nullptr)
        return nullptr;
    hole->setContentSize(node->getContentSize());
    hole->setAnchorPoint(anchor);
    hole->setScale(scale);
    const pf::SceneNode* parent = node->getParent();
    // A node's position is relative to its parent, so the parent converts it to screen
    // coordinates. The stencil and the overlay must therefore sit at the screen's origin for the
    // hole to land on the icon.
    hole->setPosition(parent != nullptr ? parent->convertToWorldSpace(node->getPosition())
                                        : node->getPosition());
    darkening->getStencil()->addChild(hole);
    return hole;
}

pf::Label* AddCaption(HelpPopupBaseUI* overlay, const std::string& text, pf::TextHAlignment alignment)
{
    pf::Label* caption = pf::Label::createWithTTF(text, BuildSettings::kDefaultTtf, kCaptionFontSize,
                                                  pf::Extent2::ZERO, alignment, pf::TextVAlignment::Top);
    if (caption != nullptr)
        overlay->addChild(caption, kCaptionZOrder);
    return caption;
}

void AddDarkening(HelpPopupBaseUI* overlay, pf::MaskNode*& darkening, std::function<void()> close)
{
    // The stencil starts as an empty node. AddHole fills it later, so this has to run before any
    // icon or row is framed.
    darkening = pf::MaskNode::create(pf::SceneNode::create());
    darkening->setAlphaThreshold(0.0f);
    overlay->addChild(darkening, kDarkeningZOrder);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    pf::ColorLayer* dark = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, 255), visible.width, visible.height);
    dark->setOpacity(kDarkOpacity);
    darkening->addChild(dark, 0);
    // A tap anywhere closes the overlay.
    pf::Button* area = pf::Button::create();
    area->setScale9Enabled(true);
    area->setContentSize(visible);
    // Half of each side centres the area: a visible size of 1000 x 600 puts it at (500, 300),
    // covering the whole screen.
    area->setPosition(pf::Float2(visible.width / 2.0f, visible.height / 2.0f));
    area->addTouchEventListener(
        [close = std::move(close)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            // Only the release closes the overlay; the press and any movement before it are
            // ignored.
            if (type == pf::Widget::TouchEventType::Ended)
                close();
        });
    dark->addChild(area);
}

void AddPriceIcons(HelpPopupBaseUI* overlay, pf::MaskNode* darkening, UIEquipShop* shop)
{
    const bool eventOn = EventMgr::getInstance()
                             ->GetPlayerEventState(kEventCurrencyEvent)
                             .IsState(PlayerEventState::kAvailable);
    for (const PriceIcon& price : kPriceIcons)
    {
        if (price.eventOnly && !eventOn)
            continue;
        pf::ImageNode* icon = shop->Get<pf::ImageNode>(price.name);
        if (icon == nullptr)
            continue;
        // The hole hangs in the stencil and no longer inherits the scale of the icon's parent, so
        // that scale is multiplied in. An icon at 0.5 in a parent at 0.8 gets a hole at 0.4. Only
        // the direct parent counts.
        const float parentScale = icon->getParent() != nullptr ? icon->getParent()->getScale() : 1.0f;
        pf::NineSliceImage* hole =
            AddHole(darkening, icon, pf::Float2(0.5f, 0.5f), icon->getScale() * parentScale);
        pf::Label* caption =
            AddCaption(overlay, ReferenceManager::Language.GetString(price.textId), price.alignment);
        if (hole == nullptr || caption == nullptr)
            continue;
        caption->setAnchorPoint(pf::Float2(0.5f, 1.0f));
        // Bottom middle of the hole is paired with top middle of the caption, without an offset,
        // so the text hangs centred right under the icon.
        caption->setPosition(UtilGUI::CalcRelativeMovePos(caption, hole, pf::Float2(0.5f, 0.0f),
                                                          pf::Float2::ZERO, pf::Float2(0.5f, 1.0f), false));
    }
}

void AddStatRows(HelpPopupBaseUI* overlay, pf::MaskNode* darkening, const StatRows& stats)
{
    // A default StatRows has a count of 0 and empty functions, so a missing panel adds no rows
    // while the price icons still appear.
    for (int i = 0; i < stats.count; ++i)
    {
        const StatDisplayInfo* info = stats.info ? stats.info(i) : nullptr;
        // The row's second node, its icon, is framed.
        if (info == nullptr || info->pIcon == nullptr)
            continue;
        const pf::SceneNode* icon = info->pIcon;
        // The hole takes the icon's own anchor and scale, where the price icons use a centred
        // anchor and include the parent's scale.
        pf::NineSliceImage* hole = AddHole(darkening, icon, icon->getAnchorPoint(), icon->getScale());
        pf::Label* caption =
            AddCaption(overlay, stats.help ? stats.help(i) : std::string(), pf::TextHAlignment::Left);
        if (hole == nullptr || caption == nullptr)
            continue;
        caption->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        // The caption's left middle is paired with the hole's right middle, 3 units further right,
        // so each text reads as a continuation of its row.
        caption->setPosition(UtilGUI::CalcRelativeMovePos(caption, hole, pf::Float2(1.0f, 0.5f),
                                                          pf::Float2(kStatCaptionGap, 0.0f),
                                                          pf::Float2(0.0f, 0.5f), false));
    }
}

} // namespace

pf::SceneNode* Reset(HelpPopupBaseUI* overlay, UIEquipShop* shop, int panelTag)
{
    // Closing comes before the children are removed, so the overlay is still complete while it
    // closes. The removal happens even without a shop, which leaves the overlay empty.
    if (overlay->isOpenedFlag() && overlay->getScene() != nullptr)
        overlay->closeUISelf(overlay->getScene());
    overlay->removeAllChildren();
    if (shop == nullptr)
        return nullptr;
    pf::SceneNode* layout = shop->Get<pf::SceneNode>("StatLayout");
    return layout != nullptr ? layout->getChildByTag(panelTag) : nullptr;
}

pf::MaskNode* Build(HelpPopupBaseUI* overlay, UIEquipShop* shop, const StatRows& stats,
                    std::function<void()> close)
{
    if (overlay == nullptr || shop == nullptr)
        return nullptr;
    pf::MaskNode* darkening = nullptr;
    // The darkening must exist first, since both following steps hang their holes in its stencil.
    AddDarkening(overlay, darkening, std::move(close));
    AddPriceIcons(overlay, darkening, shop);
    AddStatRows(overlay, darkening, stats);
    darkening->setInverted(true);
    return darkening;
}

void PlayOpenSound()
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
}

void Close(HelpPopupBaseUI* overlay, int tag)
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    // The sound above plays whether or not the overlay is open; the open check and the check for a
    // missing scene are made in CloseIfOpen.
    TownHelpParts::CloseIfOpen(overlay->getScene(), tag);
}

} // namespace ShopHelpParts
