// An arena.
#pragma once

namespace Map10
{

void Load();

} // namespace Map10
