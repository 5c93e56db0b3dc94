// The first tile-built battle-royale map (slots 9 and 10).
#pragma once

namespace Map08
{

void Load(unsigned char slot);

} // namespace Map08
