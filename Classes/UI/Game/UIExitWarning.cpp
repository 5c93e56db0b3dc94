/*
 * Asks the player to confirm leaving the tutorial battle and, on OK, takes the game back to the
 * lobby. Initialize ties the two buttons to their handlers, and Refresh picks the question from
 * the cut-scene state, which onOKButton reads again when pressed. During the cut scene OK only
 * skips it and the battle goes on; otherwise the battle scene is popped and the tutorial flags are
 * cleared.
 */
#include "UI/Game/UIExitWarning.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ReferenceManager.h"
#include "System/InputManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/WidgetTouch.h"

#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

using WidgetTouch::OnTouchEnded;

void UIExitWarning::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_GAME;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIExitWarning::Initialize()
{
    // A second call would attach the button handlers again.
    if (m_bInitialized)
        return false;
    OnTouchEnded(Get<pf::Button>("OKButton"), [this] { onOKButton(); });
    OnTouchEnded(Get<pf::Button>("BackButton"), [this] { onCancelButton(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIExitWarning::Refresh()
{
    if (auto* label = Get<pf::Label>("DescLabel"))
        label->setString(
            ReferenceManager::Language.GetString(g_TutorialMgr.IsCutScene() ? kTextCutScene : kTextLeave));
}

void UIExitWarning::Hide()
{
    GameSoundMgr::s_inst.Play2D("button.ogg");
    IUIPopupBase::Hide();
}

void UIExitWarning::onCancelButton()
{
    Hide();
}

void UIExitWarning::onOKButton()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    if (g_TutorialMgr.IsCutScene())
    {
        g_TutorialMgr.SkipCutScene();
        Hide();
        return;
    }
    // Popping the battle must keep the mail box.
    LobbyScene::mailMapReleaseFree = false;
    Hide();
    pf::Stage::Get().popScene();
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("intro.mp3", true);
    LobbyScene* title = Common::PeekLobbyScene();
    // The shared UI moves out of the battle into the lobby, so the battle pointer must still be
    // set here; it is cleared at the end, and only when a lobby was found.
    if (GameScene* scene = Cloud::MapData::GetGameScene())
        CommonScene::moveCommonUIAll(scene, title);
    // The in-battle menu switches the cursor off when it hides.
    InputManager::SetCursorEnable(true);
    Cloud::GameData::SetIsTutorial(false);
    // Written at once, as the tutorial's own end writes it.
    pf::Prefs::Get().SetBool("NewTTR", false);
    pf::Prefs::Get().Flush();
    Common::GetMyClientData()->btTutorialPending = 0;
    if (title != nullptr)
        Cloud::MapData::SetGameScene(nullptr);
}
