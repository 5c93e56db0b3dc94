#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"

BattleRoyalGameEndUI* BattleRoyalGameEndUI::openUI(CommonScene* scene)
{
    BattleRoyalGameEndUI* ui = FindOrCreate<BattleRoyalGameEndUI>(scene, nullptr);
    if (ui == nullptr)
        return nullptr;
    ui->setVisible(true);
    ui->openUISelf(scene, 0, kRegistZOrder);
    return ui;
}
