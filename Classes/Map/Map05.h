// An arena.
#pragma once

namespace Map05
{

void Load();

} // namespace Map05
