// The first arena.
#pragma once

namespace Map01
{

void Load();
void Reset();

} // namespace Map01
