// The wind-zone arena.
#pragma once

#include "pf/Math.h"

#include <vector>

namespace Map25
{

void Load();
void Reset();

// The boxes in which a fall is slowed, in their order; empty until the map sets them.
const std::vector<pf::Box3>& GetWindZoneVec();
void SetWindZoneVec(std::vector<pf::Box3> zones);

} // namespace Map25
