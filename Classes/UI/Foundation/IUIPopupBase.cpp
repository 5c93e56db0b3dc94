#include "UI/Foundation/IUIPopupBase.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"

bool IUIPopupBase::Initialize()
{
    FillDefaultPopupInfo();
    m_bPopupInfoFilled = true;
    return true;
}

CommonScene* IUIPopupBase::GetAttachedScene()
{
    if (!m_bPopupInfoFilled)
        IUIPopupBase::Initialize();
    switch (m_iSceneKind)
    {
    case SCENE_LOBBY:
        return Common::GetLobbyScene();
    case SCENE_TOWN:
    case SCENE_CUSTOM_TOWN:
        return Cloud::MapData::GetTownScene();
    case SCENE_GAME:
        return Common::GetCurrentGameScene();
    default:
        return nullptr;
    }
}

// Every window of the registries has the node tag -1, so the stack is kept by the window itself:
// one entry while it is displayed, pushed when it becomes displayed and taken off when it is hidden.
void IUIPopupBase::Show(bool refresh)
{
    const bool wasDisplayed = IsDisplayed();
    IUserInterface::Show(refresh);
    if (wasDisplayed || !IsDisplayed())
        return;
    CommonScene* screen = GetAttachedScene();
    if (!screen)
    {
        AssertLog::Line(kSource, "Show", 180);
        return;
    }
    screen->openPopup(this, m_bCloseByOutsideTouch, m_bDimBackground);
}

void IUIPopupBase::Hide()
{
    const bool wasDisplayed = IsDisplayed();
    IUserInterface::Hide();
    if (!wasDisplayed)
        return;
    CommonScene* screen = GetAttachedScene();
    if (!screen)
    {
        AssertLog::Line(kSource, "Hide", 192);
        return;
    }
    screen->closePopup(static_cast<pf::SceneNode*>(this));
}

void IUIPopupBase::ReAttachTo(CommonScene& screen)
{
    // Held across the move: its parent may hold the only reference.
    pf::Ref<pf::SceneNode> hold(this);
    const int z = getLocalZOrder();
    if (getParent())
        removeFromParentAndCleanup(false);
    screen.addChild(this, z, getTag());
    m_iSceneKind = screen.GetSceneType();
}
