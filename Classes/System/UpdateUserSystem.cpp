#include "System/UpdateUserSystem.h"

namespace UpdateUserSystem
{

// Motions and movement are not simulated yet: a step leaves the user as it is.
void Update(GameScene&, UserInfor&, float) {}

} // namespace UpdateUserSystem
