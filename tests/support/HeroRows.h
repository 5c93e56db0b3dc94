// The character table of the skill-object tests: one blank row per hero, each holding only its
// number and 100 health; a test fills in the rows it reads.
#pragma once

#include "Reference/CharacterData.h"

#include <vector>

namespace testsupport
{

std::vector<StCharacterData> BlankHeroRows();

// Replaces the loaded character table with the rows.
void StoreHeroRows(const std::vector<StCharacterData>& rows);

} // namespace testsupport
