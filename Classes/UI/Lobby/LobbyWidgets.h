// The code-built pieces the title's panels share: a nine-slice panel of the common atlas and the
// white button with a picture on it.
#pragma once

#include "pf/Math.h"

namespace pf
{
class Button;
class NineSliceImage;
} // namespace pf

namespace LobbyWidgets
{
constexpr const char* kAtlas = "ui_a8.pvr.ccz";

// A nine-slice of the atlas at that size (an empty one when the atlas cannot be loaded).
pf::NineSliceImage* Panel(const pf::Extent2& size);
// The same, with its middle on the middle of the visible area.
pf::NineSliceImage* CentredPanel(const pf::Extent2& size);
// The white nine-slice button at that size with an atlas picture, scaled, on its middle.
pf::Button* PictureButton(const pf::Extent2& size, float pictureScale = 1.0f);
} // namespace LobbyWidgets
