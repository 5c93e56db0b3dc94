#include "System/SystemShotLine.h"

namespace SystemShotLine
{

void CreateShotLineDrawNode(GameScene*) {}

void Update(float, GameScene&) {}

void Clear() {}

} // namespace SystemShotLine
