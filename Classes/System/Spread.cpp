#include "System/Spread.h"

namespace Spread
{

void Clear() {}

void Update(float, GameScene&) {}

void ApplyToShotRay(pf::Float3&) {}

} // namespace Spread
