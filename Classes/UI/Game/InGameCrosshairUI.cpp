#include "UI/Game/InGameCrosshairUI.h"

InGameCrosshairUI* InGameCrosshairUI::openUI(CommonScene* scene)
{
    InGameCrosshairUI* crosshair = FindOrCreate<InGameCrosshairUI>(scene, nullptr);
    if (crosshair != nullptr)
        crosshair->openUISelf(scene, 0, kRegistZOrder);
    return crosshair;
}
