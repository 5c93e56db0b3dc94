#include "Mode/SingleTrainingMode.h"

#include "Cloud/MapData.h"

namespace Mode
{

bool SingleTraining::IsIn(const GameScene* scene)
{
    return scene != nullptr && Cloud::MapData::GetMode() == kMode;
}

// The range's waves and clock are not built yet.
void SingleTraining::Update(float, GameScene&) {}

void SingleTraining::ResetUI(GameScene*, GameScene*) {}

// The setup popup is built with the rest of the range.
void SingleTraining::OpenSettingUI(GameScene*, int) {}

} // namespace Mode
