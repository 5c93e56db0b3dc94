// An escort arena.
#pragma once

namespace Map12
{

void Load();
void Reset();

} // namespace Map12
