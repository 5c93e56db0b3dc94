// An escort arena.
#pragma once

namespace Map30
{

void Load();
void Reset();

} // namespace Map30
