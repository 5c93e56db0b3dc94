// The bomb-site arena.
#pragma once

namespace Map21
{

void Load();

} // namespace Map21
