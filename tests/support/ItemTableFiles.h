// Writes the item owner's thirteen .dat files into a fixture folder, so that ReferenceManager::Item
// loads them: the given items, weapons and effects, every other table empty.
#pragma once

#include "Reference/ReferenceManager.h"

#include <string>
#include <vector>

namespace testsupport
{

// dir ends with a separator; false when a file cannot be written.
bool WriteItemTableFiles(const std::string& dir, const std::vector<StItemData>& items,
                         const std::vector<StWeaponData>& weapons,
                         const std::vector<StWeaponEffect>& effects = {});

} // namespace testsupport
