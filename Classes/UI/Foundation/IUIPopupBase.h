// The base of layout-file windows that open as modal popups on a screen's popup stack: the screen
// is chosen by the popup's scene kind; showing pushes the popup when it becomes displayed, hiding
// takes its own entry off again; the popup moves with the shared windows to the next screen.
#pragma once

#include "UI/Foundation/IUserInterface.h"

class CommonScene;

class IUIPopupBase : public IUserInterface
{
public:
    // Fills the popup information and answers true; it does not set the initialised flag: a
    // derived Initialize builds its widgets, then stores this result into the flag.
    bool Initialize() override;
    void Show(bool refresh) override;
    void Hide() override;
    // Moves the window to screen at its own local z-order and adopts that screen's kind.
    virtual void ReAttachTo(CommonScene& screen);
    // The derived popup sets the scene kind and the two flags.
    virtual void FillDefaultPopupInfo() = 0;

    // 4 the title screen, 5 and 6 the town, 7 the battle; none for any other kind or a screen that
    // does not exist.
    CommonScene* GetAttachedScene();
    int GetSceneKind() const { return m_iSceneKind; }
    bool IsPopupInfoFilled() const { return m_bPopupInfoFilled; }

protected:
    int m_iSceneKind = 0;
    bool m_bCloseByOutsideTouch = false;
    bool m_bDimBackground = false;

private:
    bool m_bPopupInfoFilled = false;
};
