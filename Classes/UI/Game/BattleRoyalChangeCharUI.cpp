#include "UI/Game/BattleRoyalChangeCharUI.h"

#include "App/CommonScene.h"

BattleRoyalChangeCharUI* BattleRoyalChangeCharUI::openUI(CommonScene* scene, int previousTag)
{
    if (scene == nullptr)
        return nullptr;
    pf::SceneNode* existing = scene->getChildByTag(kRegistTag);
    auto* ui = dynamic_cast<BattleRoyalChangeCharUI*>(existing);
    if (ui == nullptr)
    {
        if (existing != nullptr)
            return nullptr;
        ui = static_cast<BattleRoyalChangeCharUI*>(
            Construct([] { return new BattleRoyalChangeCharUI(); }, nullptr));
        if (ui == nullptr)
            return nullptr;
        scene->addChild(ui);
    }
    else if (ui->isOpened())
    {
        ui->closeUISelf(scene);
        return ui;
    }
    ui->openUISelf(scene, previousTag, kRegistZOrder);
    return ui;
}
