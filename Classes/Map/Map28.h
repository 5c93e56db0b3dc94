// The water arena.
#pragma once

#include "pf/Math.h"

namespace Map28
{

void Load();
void Reset();
// Strictly inside the box of a water object of the slot.
bool IsInWater(const pf::Float3& point);

} // namespace Map28
