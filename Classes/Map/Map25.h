// The wind-zone arena.
#pragma once

namespace Map25
{

void Load();
void Reset();

} // namespace Map25
