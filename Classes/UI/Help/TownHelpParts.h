// Parts shared by the town's help overlays: the button sound, closing an overlay by its tag, the
// back button's place in the HUD and menu chain, and the arrow buttons that walk the chain.
#pragma once

#include "pf/Math.h"

#include <functional>

class CommonScene;

namespace pf
{
class Button;
class SceneNode;
} // namespace pf

namespace TownHelpParts
{

// "button.ogg", unless the player switched sound effects off.
void PlayButtonSound();
// Closes the scene's window of the tag when it is open; nothing without a scene.
void CloseIfOpen(CommonScene* scene, int tag);
// The back button of the HUD and menu overlays: smaller, at the top left.
void PlaceChainBackButton(pf::Button* back);
// A 40 x 40 arrow button added to the overlay; pointing back turns the arrow around. None when
// the button cannot be made.
pf::Button* AddArrowButton(pf::SceneNode* overlay, const pf::Float2& position, bool pointsBack,
                           std::function<void()> onClick);

} // namespace TownHelpParts
