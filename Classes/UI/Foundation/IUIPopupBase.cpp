#include "UI/Foundation/IUIPopupBase.h"

#include "CommonScene.h"

#include "pf/Device.h"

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

void IUIPopupBase::Show(bool /*refresh*/)
{
    if (!m_bDisplayed)
    {
        m_bDisplayed = true;
        setVisible(true);
    }
    CommonScene* screen = GetAttachedScene();
    if (screen == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Error, pf::kAssertTag, "IUIPopupBase::Show: no screen");
        return;
    }
    screen->openPopup(this, m_bCloseByOutsideTouch, m_bDimBackground);
}

void IUIPopupBase::Hide()
{
    if (m_bDisplayed)
    {
        m_bDisplayed = false;
        setVisible(false);
    }
    CommonScene* screen = GetAttachedScene();
    if (screen == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Error, pf::kAssertTag, "IUIPopupBase::Hide: no screen");
        return;
    }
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
