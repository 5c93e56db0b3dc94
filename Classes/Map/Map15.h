// The fill-bottle pool arena.
#pragma once

namespace Map15
{

void Load();
void Reset();

} // namespace Map15
