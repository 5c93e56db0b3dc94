// The free-for-all arena.
#pragma once

namespace Map07
{

void Load();

} // namespace Map07
