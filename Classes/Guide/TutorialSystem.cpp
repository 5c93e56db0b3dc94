#include "Guide/TutorialSystem.h"

namespace TutorialSystem
{

// The script has no auto-attack phase yet.
void AutoAttackRotate(GameScene&, float) {}

void PumpMotion(GameScene&, UserInfor&, const pf::Float3&) {}

} // namespace TutorialSystem
