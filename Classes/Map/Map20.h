// A capture arena.
#pragma once

namespace Map20
{

void Load();
void Reset();

} // namespace Map20
