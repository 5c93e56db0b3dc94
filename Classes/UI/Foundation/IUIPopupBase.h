// The base of the layout-file popups as the screen base sees it: shown on a screen's popup stack
// with its two flags, hidden off it, and moved to the next screen with the shared windows.
#pragma once

#include "pf/Widgets.h"

class CommonScene;

class IUIPopupBase : public pf::Widget
{
public:
    IUIPopupBase();

    // Shows the window and pushes it on the attached screen's popup stack.
    virtual void Show(bool refresh);
    // Hides the window and takes its own entry off the attached screen's popup stack.
    virtual void Hide();
    // Moves the window to screen at its own local z-order and adopts that screen's kind.
    virtual void ReAttachTo(CommonScene& screen);
    // The derived popup sets the scene kind and the two flags.
    virtual void FillDefaultPopupInfo() = 0;

    // The screen whose popup stack takes the window: the screen it is a child of.
    CommonScene* GetAttachedScene();
    bool IsDisplayed() const { return m_bDisplayed; }
    int GetSceneKind() const { return m_iSceneKind; }

protected:
    int m_iSceneKind = 0;
    bool m_bCloseByOutsideTouch = false;
    bool m_bDimBackground = false;

private:
    void FillPopupInfoOnce();
    void SetDisplayed(bool displayed);
    CommonScene* AttachedSceneOrLog(const char* operation);

    bool m_bPopupInfoFilled = false;
    bool m_bDisplayed = false;
};
