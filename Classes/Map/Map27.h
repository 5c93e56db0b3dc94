// The second tile-built battle-royale map (slots 6, 7 and 8).
#pragma once

namespace Map27
{

void Load(unsigned char slot);

} // namespace Map27
