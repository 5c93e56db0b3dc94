// A capture arena.
#pragma once

namespace Map29
{

void Load();
void Reset();

} // namespace Map29
