#include "System/Spread.h"

namespace Spread
{

void Clear() {}

void Update(float, GameScene&) {}

} // namespace Spread
