// What the ranking window's pages and rows share: fonts, colours, anchors, and makers of pictures
// and labels that fall back to an empty node when an asset cannot be loaded.
#pragma once

#include "UtilFunction/UtilGUI.h"

#include "pf/Math.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <string>

namespace rankingui
{

constexpr const char* kArchivo = "fonts/ArchivoBlack-Regular.ttf";
constexpr const char* kImpact = "fonts/impact.ttf";
constexpr const char* kSystemFont = "Arial";
constexpr const char* kButtonNormal = "button_w_a8.pvr.ccz";
constexpr const char* kButtonPressed = "button_bg_w_a8.pvr.ccz";
constexpr const char* kButtonDark = "button_bg_b_a8.pvr.ccz";
constexpr const char* kRowFrame = "button_robby_w.pvr.ccz";
constexpr const char* kHeroModel = "ch02_01.c3b";
constexpr const char* kUi = "ui_a8.pvr.ccz";
constexpr const char* kUi2 = "ui2_a8.pvr.ccz";
constexpr const char* kUi3 = "ui3_a8.pvr.ccz";
constexpr const char* kUi4 = "ui4_a8.pvr.ccz";
constexpr const char* kUi5 = "ui5_a8.pvr.ccz";
constexpr const char* kBasic1 = "basic1_a4.pvr.ccz";
constexpr const char* kBasic5 = "basic5_a8.pvr.ccz";
constexpr const char* kClanMarks = "clan1_a0.pvr.ccz";
// The kind pictures of the side lists, the bomb header and the home cards.
inline const pf::Rect2 kBombSortIcons[3] = {{820, 0, 60, 70}, {700, 0, 60, 70}, {760, 0, 60, 70}};
inline const pf::Rect2 kBRSortIcons[4] = {
    {850, 350, 60, 80}, {910, 260, 60, 80}, {785, 260, 60, 80}, {785, 350, 60, 80}};

// A place that stands for no place.
constexpr const char* kNoRank = "10001";

const pf::Rgba8 kSarn(pf::Rgb8::SARN);
const pf::Rgba8 kTormo(pf::Rgb8::TORMO);
const pf::Rgba8 kBackLayer(pf::Rgb8::BACK_LAYER);
const pf::Rgba8 kGold(pf::Rgb8::GOLD);
const pf::Rgba8 kLightGreen(pf::Rgb8::LIGHT_GREEN);
const pf::Rgba8 kGreen(pf::Rgb8::GREEN);
const pf::Rgba8 kWhite(pf::Rgb8::WHITE);

const pf::Float2 kBottomLeft(0.0f, 0.0f);
const pf::Float2 kBottomRight(1.0f, 0.0f);
const pf::Float2 kTopLeft(0.0f, 1.0f);
const pf::Float2 kTopRight(1.0f, 1.0f);
const pf::Float2 kMiddle(0.5f, 0.5f);
const pf::Float2 kMiddleLeft(0.0f, 0.5f);
const pf::Float2 kMiddleRight(1.0f, 0.5f);
const pf::Float2 kMiddleTop(0.5f, 1.0f);
const pf::Float2 kMiddleBottom(0.5f, 0.0f);

// Puts node's nodeAnchor on base's baseAnchor plus offset; inside: node is base's child, else its
// sibling.
inline void Place(pf::SceneNode* node, const pf::SceneNode* base, const pf::Float2& baseAnchor,
                  const pf::Float2& offset, const pf::Float2& nodeAnchor, bool inside = false)
{
    node->setPosition(UtilGUI::CalcRelativeMovePos(node, base, baseAnchor, offset, nodeAnchor, inside));
}

inline pf::ImageNode* Image(const std::string& file, const pf::Rect2& rect)
{
    pf::ImageNode* image = pf::ImageNode::create(file, rect);
    return image ? image : pf::ImageNode::create();
}

inline pf::ImageNode* Image(pf::ImageNode* made)
{
    return made ? made : pf::ImageNode::create();
}

inline pf::NineSliceImage* NineSlice(const std::string& file, const pf::Rect2& rect)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file, rect);
    return image ? image : pf::NineSliceImage::create();
}

inline pf::NineSliceImage* NineSlice(const std::string& file)
{
    pf::NineSliceImage* image = pf::NineSliceImage::create(file);
    return image ? image : pf::NineSliceImage::create();
}

// A TTF label; the system font of that name when the file cannot be loaded.
inline pf::Label* Ttf(const std::string& text, const char* font, float size,
                      const pf::Extent2& box = pf::Extent2::ZERO,
                      pf::TextHAlignment h = pf::TextHAlignment::Left,
                      pf::TextVAlignment v = pf::TextVAlignment::Top)
{
    pf::Label* label = pf::Label::createWithTTF(text, font, size, box, h, v);
    return label ? label : pf::Label::createWithSystemFont(text, font, size, box, h, v);
}

inline pf::Label* System(const std::string& text, float size, const pf::Extent2& box = pf::Extent2::ZERO,
                         pf::TextHAlignment h = pf::TextHAlignment::Left,
                         pf::TextVAlignment v = pf::TextVAlignment::Top, const char* font = kSystemFont)
{
    return pf::Label::createWithSystemFont(text, font, size, box, h, v);
}

inline pf::Label* Colored(pf::Label* label, const pf::Rgba8& color, const pf::Float2& anchor = kMiddle)
{
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    return label;
}

inline std::string Format(const char* format, int value)
{
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

} // namespace rankingui
