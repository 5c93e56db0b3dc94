// An escort arena.
#pragma once

namespace Map19
{

void Load();
void Reset();

} // namespace Map19
