// The first escort arena.
#pragma once

namespace Map03
{

void Load();
void Reset();

} // namespace Map03
