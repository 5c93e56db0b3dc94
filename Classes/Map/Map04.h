// A capture arena.
#pragma once

namespace Map04
{

void Load();
void Reset();

} // namespace Map04
