// The jump-pad arena.
#pragma once

namespace Map02
{

void Load();

} // namespace Map02
