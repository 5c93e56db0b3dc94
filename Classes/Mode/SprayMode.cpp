#include "Mode/SprayMode.h"

namespace Mode
{

// The museum has no frames yet.
void Spray::Reset() {}

void Spray::Release() {}

void Spray::Load(pf::LayerNode*, float) {}

void Spray::Initialize(GameScene*) {}

void Spray::ProcessSpray(GameScene&) {}

} // namespace Mode
