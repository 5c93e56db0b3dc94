#include "UI/Help/HelpOverlayParts.h"

#include "pf/Extras.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace HelpOverlayParts
{

namespace
{
constexpr const char* kAtlas = "ui_a8.pvr.ccz";
const pf::Rect2 kHoleRect(32.0f, 140.0f, 32.0f, 32.0f);
const pf::Rect2 kSkillIconRect(120.0f, 920.0f, 40.0f, 50.0f);
const pf::Rect2 kItemIconRect(0.0f, 0.0f, 80.0f, 80.0f);
constexpr std::uint8_t kDarkOpacity = 204;
constexpr std::uint8_t kFaint = 100;
constexpr std::uint8_t kSkillIconOpacity = 200;

// A picture cut from an atlas at the centre of its parent picture.
void AddCentredIcon(pf::ImageNode* parent, const std::string& file, const pf::Rect2& rect,
                    std::uint8_t opacity, pf::ImageNode** out = nullptr)
{
    if (parent == nullptr)
        return;
    pf::ImageNode* icon = pf::ImageNode::create(file, rect);
    if (icon == nullptr)
        return;
    const pf::Extent2 size = parent->getContentSize();
    icon->setPosition(pf::Float2(size.width / 2.0f, size.height / 2.0f));
    icon->setOpacity(opacity);
    parent->addChild(icon);
    if (out != nullptr)
        *out = icon;
}
} // namespace

pf::MaskNode* AddDarkening(pf::SceneNode* overlay)
{
    pf::MaskNode* mask = pf::MaskNode::create(pf::SceneNode::create());
    mask->setAlphaThreshold(0.0f);
    overlay->addChild(mask);
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    pf::ColorLayer* dark = pf::ColorLayer::create(pf::Rgba8(pf::Rgb8::TORMO, 255));
    dark->setContentSize(visible);
    dark->setPosition(stage.getVisibleOrigin());
    dark->setOpacity(kDarkOpacity);
    mask->addChild(dark);
    return mask;
}

void AddHole(pf::MaskNode* darkening, const pf::Float2& centre, const pf::Extent2& size)
{
    pf::NineSliceImage* hole = pf::NineSliceImage::create(kAtlas, kHoleRect);
    if (darkening == nullptr || hole == nullptr)
        return;
    hole->setPosition(centre);
    hole->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    hole->setContentSize(size);
    darkening->getStencil()->addChild(hole);
}

pf::ImageNode* AddPicture(pf::SceneNode* parent, const std::string& file, const pf::Float2& position,
                          std::uint8_t opacity)
{
    pf::ImageNode* picture = pf::ImageNode::create(file);
    if (picture == nullptr)
        return nullptr;
    picture->setPosition(position);
    picture->setOpacity(opacity);
    if (parent != nullptr)
        parent->addChild(picture);
    return picture;
}

ActionPictures AddActionPictures(pf::SceneNode* overlay)
{
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 w = stage.getVisibleSize();
    const pf::Float2 o = stage.getVisibleOrigin();
    ActionPictures out;
    out.pSkill = AddPicture(overlay, "button_skill_a8.pvr.ccz",
                            pf::Float2(o.x + w.width - 60.0f, o.y + 130.0f), kFaint);
    AddCentredIcon(out.pSkill, kAtlas, kSkillIconRect, kSkillIconOpacity);
    out.pShoot = AddPicture(overlay, "button_short_a8.pvr.ccz",
                            pf::Float2(o.x + w.width - 180.0f, o.y + 180.0f), kFaint);
    out.pJump = AddPicture(overlay, "button_jump_a8.pvr.ccz", pf::Float2(o.x + w.width - 150.0f, o.y + 70.0f),
                           kFaint);
    out.pZoom = AddPicture(overlay, "button_sniper_a8.pvr.ccz",
                           pf::Float2(o.x + w.width - 60.0f, o.y + 230.0f), kFaint);
    out.pItem = AddPicture(overlay, "button_skill_a8.pvr.ccz",
                           pf::Float2(o.x + w.width - 260.0f, o.y + 90.0f), kFaint);
    AddCentredIcon(out.pItem, "basic7_a4.pvr.ccz", kItemIconRect, kFaint, &out.pItemIcon);
    return out;
}

} // namespace HelpOverlayParts
