#include "UtilFunction/UtilAnimation.h"

#include <array>
#include <unordered_set>

namespace UtilAnimation
{
namespace Equip
{

namespace
{
// One set per equipment slot: main weapon, pistol, head, body, back, helmet, hair.
std::array<std::unordered_set<unsigned char>, 7> s_skillItems;

// The slot of an item type; types above 4 sit one lower, since the throwable has no slot.
int SlotOf(unsigned char itemType)
{
    if (itemType <= 4)
        return itemType;
    if (itemType == 6 || itemType == 7)
        return itemType - 1;
    return -1;
}
} // namespace

bool IsSkillAnimation(unsigned char item, unsigned char itemType)
{
    const int slot = SlotOf(itemType);
    return slot >= 0 && s_skillItems[static_cast<std::size_t>(slot)].count(item) != 0;
}

void AddSkillAnimationItem(unsigned char item, unsigned char itemType)
{
    const int slot = SlotOf(itemType);
    if (slot >= 0)
        s_skillItems[static_cast<std::size_t>(slot)].insert(item);
}

void ClearSkillAnimationItems()
{
    for (auto& items : s_skillItems)
        items.clear();
}

} // namespace Equip
} // namespace UtilAnimation
