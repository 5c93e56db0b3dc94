// Parts shared by the battle's help overlays: the darkening with holes through which the live HUD
// shows, and faint pictures of the right-hand battle controls.
#pragma once

#include "pf/Math.h"

#include <string>

namespace pf
{
class ImageNode;
class MaskNode;
class SceneNode;
} // namespace pf

namespace HelpOverlayParts
{

// The pictures of the action buttons, each none when its image cannot be loaded.
struct ActionPictures
{
    pf::ImageNode* pSkill = nullptr;
    pf::ImageNode* pShoot = nullptr;
    pf::ImageNode* pJump = nullptr;
    pf::ImageNode* pZoom = nullptr;
    pf::ImageNode* pItem = nullptr;
    pf::ImageNode* pItemIcon = nullptr; // the item picture at the centre of pItem
};

// A clipping node with an empty stencil (alpha threshold 0) holding the screen-sized darkening in
// team Tormo's dark colour, added to the overlay first. Not yet inverted: holes go in first.
pf::MaskNode* AddDarkening(pf::SceneNode* overlay);
// A rounded hole of the darkening, centred at a point of the overlay.
void AddHole(pf::MaskNode* darkening, const pf::Float2& centre, const pf::Extent2& size);
// A whole-file picture at a position (centre anchor) with an opacity, added to the parent.
pf::ImageNode* AddPicture(pf::SceneNode* parent, const std::string& file, const pf::Float2& position,
                          std::uint8_t opacity);
// Skill, shoot, jump, zoom and item buttons at their HUD places from the visible corner, faint.
ActionPictures AddActionPictures(pf::SceneNode* overlay);

} // namespace HelpOverlayParts
