/*
 * Looks up a fixed text by medal number.
 */
#include "Ranking/MedalLevelText.h"

namespace
{
// The order is the medal number; a missing entry would leave a null pointer at the end.
constexpr const char* kTexts[MedalLevelText::kCount] = {
    "",  "2",  "3",  "5",  "",   "3",  "5",  "10", "5",  "10", "20", "",   "50%", "80%", "100%",
    "3", "5",  "10", "10", "20", "10", "20", "10", "20", "10", "20", "10", "20",  "20",  "40",
    "",  "10", "20", "5",  "10", "",   "",   "",   "10", "20", "",   "",   "",    "8",   "16",
    "8", "16", "10", "10", "20", "40", "5",  "10", "20", "15", "15", "20", "25"};
} // namespace

const char* MedalLevelText::Get(unsigned medal)
{
    // Zero is refused before the subtraction, which would wrap around.
    return medal >= 1 && medal <= kCount ? kTexts[medal - 1] : "";
}
