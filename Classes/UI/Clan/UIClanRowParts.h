// What the four clan list rows share: the frame, the label kinds and the placing.
#pragma once

#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace clanrow
{

constexpr const char* kRowAtlas = "ui6_a8.pvr.ccz";
constexpr const char* kIconAtlas = "ui13_a8.pvr.ccz";
constexpr const char* kFlagAtlas = "basic1_a4.pvr.ccz";
constexpr const char* kMarkAtlas = "clan1_a0.pvr.ccz";
constexpr const char* kDefaultTtf = "fonts/NotoSans-Black.ttf";

// Anchors are fractions of a node's size, x from the left and y from the bottom, so (1, 0) is the
// bottom right corner.
const pf::Float2 kMiddle(0.5f, 0.5f);
const pf::Float2 kMiddleLeft(0.0f, 0.5f);
const pf::Float2 kMiddleRight(1.0f, 0.5f);
const pf::Float2 kBottomRight(1.0f, 0.0f);

// Members of a clan by its level; levels past the table read as the top level.
inline int MemberMax(unsigned int level)
{
    static const int kMax[13] = {15, 20, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
    // Levels start at 0: level 0 allows 15 members, level 12 allows 100, and level 20 is cut to
    // 12. The parameter is unsigned, so the index cannot be negative.
    return kMax[level > 12 ? 12 : level];
}

inline void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
                  const pf::Float2& offset, const pf::Float2& nodeAnchor, bool inside)
{
    // The position is worked out once, from the nodes as they are at the call; the row setters do
    // not place again after changing a text. The rows pass inside as true when base is the node's
    // parent and false when it is a sibling, such as the coin of a member row.
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, inside));
}

inline pf::ImageNode* Image(const char* file, const pf::Rect2& rect, float scale)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    // An empty image stands in when the atlas picture can't be had, because the row code uses the
    // result without a null check.
    if (image == nullptr)
        image = pf::ImageNode::create();
    image->setAnchorPoint(kMiddle);
    image->setScale(scale);
    return image;
}

inline pf::Label* Ttf(const std::string& text, float size, const pf::Rgba8& color,
                      const char* font = kDefaultTtf)
{
    pf::Label* label = pf::Label::createWithTTF(text, font, size);
    // Falls back to a system font when the font file can't be used, so that the row still gets a
    // label to place and fill.
    if (label == nullptr)
        label = pf::Label::createWithSystemFont(text, pf::Label::kDefaultSystemFont, size);
    label->setAnchorPoint(kMiddle);
    label->setHorizontalAlignment(pf::TextHAlignment::Center);
    label->setVerticalAlignment(pf::TextVAlignment::Center);
    label->setTextColor(color);
    label->enableOutline(pf::Rgba8::BLACK, 1);
    // The scale applies to the given size: 20 is shown as 16.
    label->setScale(0.8f);
    return label;
}

inline pf::Label* Sharp(const std::string& text, float size, const pf::Extent2& box, pf::TextHAlignment h,
                        const pf::Rgba8& color = pf::Rgba8::WHITE)
{
    pf::Label* label =
        UtilGUI::CreateHighQualitySystemFont(text, size, true, box, h, pf::TextVAlignment::Center);
    label->setTextColor(color);
    // The outline is scaled with the label, so 4 appears as 2.
    label->enableOutline(pf::Rgba8::BLACK, 4);
    label->setScale(0.5f);
    return label;
}

// The frame every row has; returns the background the widgets go on.
inline pf::NineSliceImage* BuildFrame(pf::Panel* row, float listWidth, pf::ImageNode*& select,
                                      const pf::Rgb8& tint)
{
    // The row is 20 narrower than its list: a list 620 wide gets rows of 600 by 60. Button and
    // background take the same size.
    const pf::Extent2 size(listWidth - 20.0f, 60.0f);
    row->setContentSize(size);
    row->setBackGroundColorType(pf::Panel::BackgroundColorType::Solid);
    // The panel itself stays invisible; the tint goes on the background, which hangs under the
    // button, which hangs under the row.
    row->setBackGroundColorOpacity(0);
    row->setAnchorPoint(kMiddle);

    pf::Button* button = UtilGUI::GenerateDownScaleButton();
    button->setZoomScale(-0.05f);
    button->setContentSize(size);
    button->setAnchorPoint(kMiddle);
    row->addChild(button);
    Place(button, row, kMiddle, {}, kMiddle, true);

    // The 80 by 80 picture splits into a 30 pixel border and a 20 pixel centre (30 + 20 + 30), so
    // the corners keep their shape when stretched.
    const pf::Rect2 insets(30, 30, 20, 20);
    pf::NineSliceImage* background =
        pf::NineSliceImage::create(kRowAtlas, pf::Rect2(620, 350, 80, 80), insets);
    if (background == nullptr)
        background = pf::NineSliceImage::create();
    // Set again for the fallback image, which is created without insets.
    background->setCapInsets(insets);
    background->setAnchorPoint(kMiddle);
    background->setContentSize(size);
    background->setColor(tint);
    button->addChild(background);
    Place(background, button, kMiddle, {}, kMiddle, true);

    select = Image(kRowAtlas, pf::Rect2(470, 935, 80, 84), 0.5f);
    // Order 10 keeps the mark above the widgets that the rows add to the background later with the
    // default order.
    background->addChild(select, 10);
    Place(select, background, kMiddleLeft, {10.0f, 0.0f}, kMiddle, true);
    select->setVisible(false);
    return background;
}

// Seconds since an event as the rows show it; false when there is nothing to show.
inline bool ElapsedText(long seconds, std::string& text)
{
    if (seconds == 0)
        return false;
    char buf[32];
    // Only the largest unit is shown, rounded down: 200000 seconds give "2 Day", 5400 give "1
    // Hour" and 59 give "0 Min".
    const long days = seconds / 86400;
    const long hours = (seconds % 86400) / 3600;
    if (days != 0)
        std::snprintf(buf, sizeof buf, "%ld Day", days);
    else if (hours != 0)
        std::snprintf(buf, sizeof buf, "%ld Hour", hours);
    else
        std::snprintf(buf, sizeof buf, "%ld Min", seconds / 60);
    text = buf;
    return true;
}

inline void SetElapsed(pf::Label* label, long seconds)
{
    std::string text;
    if (!ElapsedText(seconds, text))
    {
        label->setVisible(false);
        return;
    }
    label->setString(text);
    // Needed because an earlier call with 0 may have hidden the label.
    label->setVisible(true);
}

// Declared apart from its definition to carry the attribute, which lets the compiler check the
// arguments against the format string.
inline std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
inline std::string Format(const char* fmt, ...)
{
    char buf[128];
    va_list args;
    va_start(args, fmt);
    // Output is cut at 127 characters and always terminated, so longer text is shortened and does
    // not overrun the buffer.
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    return buf;
}

} // namespace clanrow
