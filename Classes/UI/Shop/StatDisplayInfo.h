// One stat of a stat panel: icon, empty gauge, filled part and value text, with where the fill
// rests after layout and how big it is when full. The help overlays frame the icon.
#pragma once

#include "pf/Math.h"

namespace pf
{
class ImageNode;
class Label;
class NineSliceImage;
class SceneNode;
} // namespace pf

struct StatDisplayInfo
{
    pf::NineSliceImage* pBar = nullptr;
    pf::ImageNode* pIcon = nullptr;
    pf::NineSliceImage* pFill = nullptr;
    pf::Label* pValueLabel = nullptr;
    pf::Float2 vFillRestPos;
    pf::Extent2 sizeFillFull; // width scaled, height not
};

namespace StatLayout
{
// The shared pictures of the stat panels.
extern const char* const kGaugeFile;
extern const pf::Rect2 kGaugeBackRect;
extern const pf::Rect2 kGaugeFillRect;
extern const pf::Rect2 kGaugeCapInsets;

// Builds stat i of a panel of size (W, H) in the cube layout (column i mod 3, row i div 3) or, with
// vertical set, as row i of a list of rowCount; the nodes are added to parent.
StatDisplayInfo MakeStat(pf::SceneNode* parent, int index, const pf::Extent2& size, const char* iconFile,
                         const pf::Rect2& iconRect, float firstIconHeight, bool vertical, int rowCount);
// The gauge of a stat shows the left fraction (0-1) of the fill picture.
void ShowFraction(const StatDisplayInfo& info, float fraction);
// Non-finite values count as 0.
float Finite(float value);
} // namespace StatLayout
