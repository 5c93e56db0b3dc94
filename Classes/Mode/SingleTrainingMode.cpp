#include "Mode/SingleTrainingMode.h"

#include "Cloud/MapData.h"

namespace Mode
{

bool SingleTraining::IsIn(const GameScene* scene)
{
    return scene != nullptr && Cloud::MapData::GetMode() == kMode;
}

// The setup popup is built with the rest of the range.
void SingleTraining::OpenSettingUI(GameScene*, int) {}

} // namespace Mode
