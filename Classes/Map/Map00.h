// The tutorial arena.
#pragma once

namespace Map00
{

void Load();

} // namespace Map00
