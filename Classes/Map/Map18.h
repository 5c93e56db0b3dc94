// An arena.
#pragma once

namespace Map18
{

void Load();

} // namespace Map18
