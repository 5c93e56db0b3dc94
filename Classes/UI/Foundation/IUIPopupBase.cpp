#include "UI/Foundation/IUIPopupBase.h"

#include "CommonScene.h"

#include "pf/Device.h"

#include <string>

IUIPopupBase::IUIPopupBase()
{
    setVisible(false);
}

void IUIPopupBase::FillPopupInfoOnce()
{
    if (m_bPopupInfoFilled)
        return;
    FillDefaultPopupInfo();
    m_bPopupInfoFilled = true;
}

CommonScene* IUIPopupBase::GetAttachedScene()
{
    FillPopupInfoOnce();
    return dynamic_cast<CommonScene*>(getParent());
}

void IUIPopupBase::SetDisplayed(bool displayed)
{
    if (m_bDisplayed == displayed)
        return;
    m_bDisplayed = displayed;
    setVisible(displayed);
}

CommonScene* IUIPopupBase::AttachedSceneOrLog(const char* operation)
{
    CommonScene* screen = GetAttachedScene();
    if (screen == nullptr)
        pf::SysLog::Get().Write(pf::LogPriority::Error, pf::kAssertTag,
                                std::string("IUIPopupBase::") + operation + ": no screen");
    return screen;
}

void IUIPopupBase::Show(bool /*refresh*/)
{
    SetDisplayed(true);
    if (CommonScene* screen = AttachedSceneOrLog("Show"))
        screen->openPopup(this, m_bCloseByOutsideTouch, m_bDimBackground);
}

void IUIPopupBase::Hide()
{
    SetDisplayed(false);
    if (CommonScene* screen = AttachedSceneOrLog("Hide"))
        screen->closePopup(this);
}

void IUIPopupBase::ReAttachTo(CommonScene& screen)
{
    pf::Ref<pf::SceneNode> hold(this);
    const int z = getLocalZOrder();
    if (getParent() != nullptr)
        removeFromParentAndCleanup(false);
    screen.addChild(this, z, getTag());
    m_iSceneKind = screen.GetSceneType();
}
