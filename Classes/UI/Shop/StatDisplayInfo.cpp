/*
 * Lays out one stat of a panel from an icon, a gauge and a value text, and later crops the gauge
 * to a fraction. MakeStat scales the icon first, gives the gauge the width left over in the cell
 * or row, and puts the text at the gauge's middle. ShowFraction then works on the StatDisplayInfo
 * that MakeStat returned.
 */
#include "UI/Shop/StatDisplayInfo.h"

#include "pf/Visual2D.h"

#include <algorithm>
#include <cmath>

namespace StatLayout
{

const char* const kGaugeFile = "ui6_a8.pvr.ccz";
const pf::Rect2 kGaugeBackRect(0.0f, 880.0f, 305.0f, 35.0f);
const pf::Rect2 kGaugeFillRect(0.0f, 920.0f, 305.0f, 35.0f);
const pf::Rect2 kGaugeCapInsets(15.0f, 0.0f, 275.0f, 35.0f);

namespace
{
constexpr const char* kValueFont = "fonts/NotoSans-Black.ttf";
constexpr float kValueFontSize = 10.0f;
} // namespace

float Finite(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

StatDisplayInfo MakeStat(pf::SceneNode* parent, int index, const pf::Extent2& size, const char* iconFile,
                         const pf::Rect2& iconRect, float firstIconHeight, bool vertical, int rowCount)
{
    StatDisplayInfo info;
    const float width = size.width;
    const float height = size.height;
    // The scale comes from the first icon's height, so icons of different heights keep their
    // proportions to each other; 1 stands in for a height of 0 or less to keep the division valid.
    const float unit = firstIconHeight > 0.0f ? firstIconHeight : 1.0f;

    info.pIcon = pf::ImageNode::create(iconFile, iconRect);
    info.pBar = pf::NineSliceImage::create(kGaugeFile, kGaugeBackRect, kGaugeCapInsets);
    info.pFill = pf::NineSliceImage::create(kGaugeFile, kGaugeFillRect, kGaugeCapInsets);
    info.pValueLabel = pf::Label::createWithTTF("TEST", kValueFont, kValueFontSize);
    // Nothing has been added to parent yet, so a failure returns an empty info and leaves the
    // panel unchanged.
    if (!info.pIcon || !info.pBar || !info.pFill || !info.pValueLabel)
        return StatDisplayInfo{};

    float iconScale = 1.0f;
    float barWidth = 0.0f;
    float gap = 2.0f;
    if (!vertical)
    {
        // Three columns, filled row by row from the top: in a 300 by 150 panel index 4 is column
        // 1, row 1, with its icon's top-left corner at (100, 100).
        const int column = index % 3;
        const int row = index / 3;
        iconScale = (height / 3.0f) / unit;
        info.pIcon->setAnchorPoint(pf::Float2(0.0f, 1.0f));
        info.pIcon->setPosition(pf::Float2(column * width / 3.0f, height - row * height / 3.0f));
        barWidth = width / 3.0f - info.pIcon->getContentSize().width * iconScale - 4.0f;
    }
    else
    {
        // With height 232 and 5 rows a row is 40 high, and icon 1 is centred at y 232 - 44 = 188.
        const float rowHeight = (height - 32.0f) / static_cast<float>(std::max(rowCount, 1));
        iconScale = rowHeight / unit;
        info.pIcon->setAnchorPoint(pf::Float2(0.0f, 0.5f));
        info.pIcon->setPosition(pf::Float2(0.0f, height - index * (rowHeight + 4.0f)));
        barWidth = width - info.pIcon->getContentSize().width * iconScale - 28.0f;
        gap = 7.0f;
    }
    info.pIcon->setScale(iconScale);
    parent->addChild(info.pIcon);

    // The icon's middle-right in the panel.
    const pf::Rect2 iconBox = info.pIcon->getBoundingBox();
    const pf::Float2 iconRight(iconBox.maxX(), iconBox.midY());
    const float pictureWidth = kGaugeBackRect.size.width;
    // One factor serves width and height: a bar width of 152.5 gives 0.5, which halves the gauge's
    // height too.
    const float barScale = barWidth / pictureWidth;

    info.pBar->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    info.pBar->setScale(barScale);
    info.pBar->setPosition(pf::Float2(iconRight.x + gap, iconRight.y - 2.0f));
    parent->addChild(info.pBar, 1);

    info.pFill->setAnchorPoint(pf::Float2(0.0f, 0.5f));
    info.pFill->setScale(barScale);
    info.pFill->setPosition(info.pBar->getPosition());
    parent->addChild(info.pFill, 2);

    info.pValueLabel->enableOutline(pf::Rgba8::BLACK, 1);
    info.pValueLabel->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    const pf::Rect2 barBox = info.pBar->getBoundingBox();
    info.pValueLabel->setPosition(barBox.center());
    parent->addChild(info.pValueLabel, 3);

    info.vFillRestPos = info.pFill->getPosition();
    info.sizeFillFull = pf::Extent2(info.pFill->getContentSize().width * info.pFill->getScaleX(),
                                    info.pFill->getContentSize().height);
    return info;
}

void ShowFraction(const StatDisplayInfo& info, float fraction)
{
    // The info of a failed MakeStat has no fill.
    if (!info.pFill)
        return;
    const float shown = std::clamp(Finite(fraction), 0.0f, 1.0f);
    pf::Rect2 rect = kGaugeFillRect;
    // A fraction of 0.5 takes the left 152.5 of the 305 wide picture.
    rect.size.width *= shown;
    info.pFill->setTexture(kGaugeFile, rect);
}

} // namespace StatLayout
