#include "Mode/SprayMode.h"

namespace Mode
{

// The museum has no frames yet.
void Spray::Reset() {}

void Spray::Release() {}

void Spray::Load(pf::LayerNode*, float) {}

void Spray::Initialize(GameScene*) {}

void Spray::ProcessSpray(GameScene&) {}

void Spray::OpenFrames(int, int, int) {}

void Spray::OpenRemainFrames() {}

void Spray::OpenCenterFrames() {}

void Spray::SyncFineArtState(unsigned char, bool, unsigned char, unsigned short, unsigned char, const char*)
{
}

} // namespace Mode
