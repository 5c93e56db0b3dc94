#include "System/UpdateAISystem.h"

namespace UpdateAISystem
{

// Bots do not think yet: they stand where they are.
void Update(GameScene&, UserInfor&, float) {}

} // namespace UpdateAISystem
