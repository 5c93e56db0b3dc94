/*
 * Makes zeroed character rows and swaps them in for the loaded table; a test edits the blank rows
 * in between.
 */
#include "support/HeroRows.h"

#include "Reference/ReferenceManager.h"

#include <cstdint>
#include <cstring>

namespace testsupport
{

namespace
{
constexpr int kHeroes = 28;
} // namespace

std::vector<StCharacterData> BlankHeroRows()
{
    std::vector<StCharacterData> heroes(kHeroes);
    for (int h = 1; h <= kHeroes; ++h)
    {
        // Hero numbers start at 1 and rows at 0, so hero 28 is in row 27.
        StCharacterData& r = heroes[static_cast<std::size_t>(h - 1)];
        // Clearing must come before the two fields are set.
        std::memset(static_cast<void*>(&r), 0, sizeof r);
        r.m_nHeroNumber = h;
        r.m_nMaxHP = 100;
    }
    return heroes;
}

void StoreHeroRows(const std::vector<StCharacterData>& rows)
{
    ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(rows.data()),
                                                     rows.size() * sizeof(StCharacterData), rows.size());
}

} // namespace testsupport
