/*
 * Supplies empty bodies for both calls, so neither touches any state.
 */
#include "System/MapObjects.h"

namespace MapObjects
{

void Clear() {}

void Update(GameScene&) {}

} // namespace MapObjects
