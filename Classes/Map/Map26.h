// The spray-mode museum.
#pragma once

namespace Map26
{

void Load();
void Reset();

} // namespace Map26
