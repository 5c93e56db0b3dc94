#include "UI/Game/InGameSelectUI.h"

#include "App/CommonScene.h"

InGameSelectUI* InGameSelectUI::openUI(CommonScene* scene, int zOrder, int previousTag,
                                       const char* layoutFile)
{
    if (scene == nullptr)
        return nullptr;
    auto* ui = dynamic_cast<InGameSelectUI*>(scene->getChildByTag(kRegistTag));
    if (ui == nullptr)
    {
        if (scene->getChildByTag(kRegistTag) != nullptr)
            return nullptr;
        ui = static_cast<InGameSelectUI*>(Construct([] { return new InGameSelectUI(); }, layoutFile));
        if (ui == nullptr)
            return nullptr;
        scene->addChild(ui);
    }
    ui->openUISelf(scene, previousTag, zOrder);
    return ui;
}
