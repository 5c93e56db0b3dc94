/*
 * Builds a row from an icon, a two-layer bar and a number, then updates it in place. Initialize
 * creates the parts and registers the ones that change under their keys; setStatusType and setStat
 * look them up by key, so they have an effect on the parts only after it. The back bar is not
 * registered because nothing alters it later.
 */
#include "UI/Shop/UIHeroShopStatusInfo.h"

#include "BuildSettings.h"
#include "UI/Game/KDAListView.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kIconAtlas = "ui13_a8.pvr.ccz";
constexpr const char* kBarAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kValueFont = BuildSettings::kDefaultTtf;
constexpr float kBarScale = 0.6f;
const pf::Rect2 kBarFrame(0.0f, 400.0f, 290.0f, 35.0f);
const pf::Rect2 kBarInsets(15.0f, 0.0f, 275.0f, 35.0f);
} // namespace

// Frames sit side by side, 64 wide, in enum order: JumpHeight, 3, starts at x 192. A type past
// MoveSpeed falls back to the Health frame.
pf::Rect2 UIHeroShopStatusInfo::GetStatusIconRect(StatusType type)
{
    const float column = static_cast<float>(type <= MoveSpeed ? type : Health);
    return pf::Rect2(column * 64.0f, 0.0f, 64.0f, 64.0f);
}

bool UIHeroShopStatusInfo::Initialize()
{
    // Keeps a second call from adding every part again.
    if (m_bInitialized)
        return false;
    setContentSize(pf::Extent2(240.0f, 35.0f));
    setAnchorPoint(pf::Float2(0.5f, 1.0f));
    const float middle = 35.0f * 0.5f;

    pf::ImageNode* icon = pf::ImageNode::create(kIconAtlas, GetStatusIconRect(Health));
    icon->setScale(0.4f);
    icon->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    icon->setPosition(pf::Float2(0.0f, middle));
    addChild(icon);
    Register(Icon, icon);
    // The scaled width, 64 x 0.4 = 25.6, so the bar starts at 35.6.
    const float iconRight = icon->getContentSize().width * icon->getScaleX();

    pf::NineSliceImage* back = pf::NineSliceImage::create(kBarAtlas, kBarFrame, kBarInsets);
    back->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    back->setScale(kBarScale);
    back->setPosition(pf::Float2(iconRight + 10.0f, middle));
    addChild(back);

    // Same frame and place as the back bar, and added after it so that it is drawn on top.
    pf::NineSliceImage* front = pf::NineSliceImage::create(kBarAtlas, kBarFrame, kBarInsets);
    front->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    front->setScale(kBarScale);
    front->setPosition(back->getPosition());
    addChild(front);
    Register(BarFront, front);

    const float barWidth = back->getContentSize().width * kBarScale;
    if (pf::Label* label = pf::Label::createWithTTF("999", kValueFont, 16.0f))
    {
        label->setAnchorPoint(pf::Float2(0.5f, 0.5f));
        label->enableOutline(pf::Rgba8(KDAListView::kTormoColour), 1);
        label->setPosition(pf::Float2(back->getPosition().x + barWidth * 0.5f, middle + 1.0f));
        addChild(label);
        Register(ValueLabel, label);
    }
    m_bInitialized = true;
    return true;
}

void UIHeroShopStatusInfo::setStatusType(StatusType type)
{
    if (!m_bInitialized)
        return;
    if (auto* icon = Get<pf::ImageNode>(Icon))
    {
        pf::Rect2 rect = GetStatusIconRect(type);
        // Trims the frame to 62 x 62, starting 2 lower in the atlas; MoveSpeed becomes x 320, y 2.
        rect.size.width -= 2.0f;
        rect.size.height -= 2.0f;
        rect.origin.y += 2.0f;
        icon->setTextureRect(rect);
    }
}

void UIHeroShopStatusInfo::setStat(float value, float maximum)
{
    setVisible(value > 0.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    if (auto* label = Get<pf::Label>(ValueLabel))
        label->setString(text);
    // A maximum of 0 or less gives an empty bar instead of a division by zero.
    const float fraction = maximum > 0.0f ? std::clamp(value / maximum, 0.0f, 1.0f) : 0.0f;
    if (auto* front = Get<pf::NineSliceImage>(BarFront))
    {
        // Starts from the full frame each time, so repeated calls do not shrink the bar further. A
        // value of 30 out of 120 cuts 290 to 72.5, or 43.5 after scaling.
        pf::Rect2 rect = kBarFrame;
        rect.size.width *= fraction;
        front->setTexture(kBarAtlas, rect);
        front->setContentSize(rect.size);
        front->setScale(kBarScale);
    }
}

pf::Float2 UIHeroShopStatusInfo::GetHelpPopupNumberPos() const
{
    const auto* icon = Get<pf::ImageNode>(Icon);
    if (!icon)
        return getPosition();
    const pf::Extent2 size = icon->getContentSize();
    return pf::Float2(getPosition().x + icon->getPosition().x - size.width * 0.5f * icon->getScaleX() - 5.0f,
                      getPosition().y + icon->getPosition().y + size.height * 0.5f * icon->getScaleY() -
                          5.0f);
}
