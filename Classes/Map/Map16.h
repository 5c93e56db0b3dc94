// A capture arena.
#pragma once

namespace Map16
{

void Load();
void Reset();

} // namespace Map16
