/*
 * Builds one shop stat row from a picture, a value box and a bar, then redraws it from a number
 * and a fraction. Create makes the widget and runs Init, which lays the nodes out in multiples of
 * the picture's size and records the bar's full size. SetStat later shrinks the bar from that
 * record, so it relies on Init having succeeded.
 */
#include "UI/Shop/StatBoxWidget.h"

#include "UI/Shop/StatDisplayInfo.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr const char* kBoxFile = "ui_a8.pvr.ccz";
const pf::Rect2 kBoxRect(600, 900, 60, 40);
const pf::Rect2 kBarRect(600, 940, 60, 12);
constexpr const char* kValueFont = "fonts/ArchivoBlack-Regular.ttf";
} // namespace

StatBoxWidget* StatBoxWidget::Create(const std::string& file, const pf::Rect2& rect)
{
    pf::Ref<StatBoxWidget> widget(pf::Create<StatBoxWidget>());
    return widget->Init(file, rect) ? widget.get() : nullptr;
}

bool StatBoxWidget::Init(const std::string& file, const pf::Rect2& rect)
{
    setAnchorPoint(pf::Float2(0.5f, 0.5f));
    pf::ImageNode* picture = pf::ImageNode::create(file, rect);
    pf::NineSliceImage* box = pf::NineSliceImage::create(kBoxFile, kBoxRect);
    m_pValueLabel = pf::Label::createWithTTF("999", kValueFont, 20.0f);
    m_pBar = pf::NineSliceImage::create(kBoxFile, kBarRect);
    // Tested before the first addChild, so a failed Init leaves no half-built widget and Create
    // returns null.
    if (!picture || !box || !m_pValueLabel || !m_pBar)
        return false;
    const float width = picture->getContentSize().width;
    const float height = picture->getContentSize().height;

    picture->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    picture->setPosition(pf::Float2(-2.0f * width, 0.0f));
    picture->setScale(m_fScale);
    addChild(picture, 100);

    box->setContentSize(pf::Extent2(3.0f * width, 0.9f * height));
    box->setPosition(pf::Float2(-width, -2.0f));
    box->setScale(m_fScale);
    addChild(box, 95);

    const pf::Extent2 boxSize = box->getContentSize();
    m_pValueLabel->setTextColor(
        pf::Rgba8(pf::Color3B::TORMO.r, pf::Color3B::TORMO.g, pf::Color3B::TORMO.b, 255));
    m_pValueLabel->setPosition(pf::Float2(1.8f * width, 0.7f * boxSize.height));
    box->addChild(m_pValueLabel);

    m_sizeBarFull = pf::Extent2(3.0f * width, 0.25f * height);
    // The left-middle anchor keeps the bar's left end in place while SetStat changes its width.
    m_pBar->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    m_pBar->setContentSize(m_sizeBarFull);
    m_pBar->setScale(m_fScale);
    m_pBar->setPosition(pf::Float2(0.6f * width, 0.3f * boxSize.height));
    box->addChild(m_pBar);
    return true;
}

void StatBoxWidget::SetStat(float value, float ratio)
{
    // NaN and infinity become 0 here and therefore hide the widget.
    const float v = StatLayout::Finite(value);
    if (v <= 0.0f)
    {
        setVisible(false);
        return;
    }
    setVisible(true);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", double(v));
    m_pValueLabel->setString(text);
    // A ratio of 0.25 makes the bar a quarter of m_sizeBarFull wide; a NaN ratio gives an empty
    // bar.
    const float shown = std::clamp(StatLayout::Finite(ratio), 0.0f, 1.0f);
    m_pBar->setContentSize(pf::Extent2(m_sizeBarFull.width * shown, m_sizeBarFull.height));
}
