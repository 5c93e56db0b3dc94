// The alerts the routing builds itself: the given icons, no background, item count 0, no
// callback, "OK" in "fonts/NotoSans-Black.ttf", the standard label position.
#pragma once

#include <string>

namespace pf
{
class SceneNode;
}

class UIMediatorTown;

namespace UIEventAlert
{

void Show(UIMediatorTown* mediator, pf::SceneNode* titleIcon, pf::SceneNode* mainIcon,
          const std::string& text);
// The same with a language text.
void Show(UIMediatorTown* mediator, pf::SceneNode* titleIcon, pf::SceneNode* mainIcon, int textId);

} // namespace UIEventAlert
