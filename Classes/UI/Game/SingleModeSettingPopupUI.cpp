#include "UI/Game/SingleModeSettingPopupUI.h"

#include "Battle/GameScene.h"
#include "Mode/ModeMgr.h"

void SingleModeSettingPopupUI::TryAgain(CommonScene* scene)
{
    closeUISelf(scene);
    if (auto* battle = dynamic_cast<GameScene*>(scene))
        Mode::Mgr::GetSingleTraining()->Start(*battle, m_stConfig);
}
