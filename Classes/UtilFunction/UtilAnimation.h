// The animation registry of characters and equipment skins. Its skill index: which items have a
// skill animation for their item type.
#pragma once

namespace UtilAnimation
{
namespace Equip
{

// True when the item has a skill animation for the item type (0, 1, 2, 3, 4, 6, 7; type 5, the
// throwable, has none).
bool IsSkillAnimation(unsigned char item, unsigned char itemType);
// Enters the item into the skill index of its type; types without a skill slot are ignored.
void AddSkillAnimationItem(unsigned char item, unsigned char itemType);
void ClearSkillAnimationItems();

} // namespace Equip
} // namespace UtilAnimation
