#include "UI/Town/UIPopupNotify.h"

#include "App/CommonScene.h"

#include "pf/Actions.h"
#include "pf/Math.h"
#include "pf/Visual2D.h"

namespace
{
struct Picture
{
    const char* file;
    pf::Rect2 rect;
};

// Modes 1-3.
const Picture kPictures[] = {
    {"basic17_a4.pvr.ccz", pf::Rect2(640, 260, 360, 260)},
    {"basic17_a4.pvr.ccz", pf::Rect2(600, 520, 410, 280)},
    {"basic41_a4.pvr.ccz", pf::Rect2(0, 400, 220, 160)},
};
} // namespace

void UIPopupNotify::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupNotify::Initialize()
{
    if (m_bInitialized)
        return false;
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupNotify::Refresh()
{
    auto* icon = Get<pf::ImageNode>("Icon");
    if (!icon)
        return;
    if (m_eMode != m_ePrevMode)
    {
        if (m_eMode < 1 || m_eMode > 3)
            return; // kept open until the back key: no opener uses such a mode
        const Picture& picture = kPictures[m_eMode - 1];
        icon->setTexture(picture.file);
        icon->setTextureRect(picture.rect);
    }
    // Every showing blinks and closes; a second showing runs beside the first.
    icon->runAction(
        pf::Sequence::create({pf::Blink::create(kBlinkSeconds, kBlinkCount), pf::Delay::create(kHoldSeconds),
                              pf::Call::create([this] { Hide(); })}));
}
