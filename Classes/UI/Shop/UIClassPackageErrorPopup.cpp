/*
 * Shows a modal message for a numeric code. SetErrorMessageCode stores the code and its values
 * first, a later Refresh turns them into the text or hides it, and both buttons close the popup
 * through Hide.
 */
#include "UI/Shop/UIClassPackageErrorPopup.h"

#include "App/GameSoundMgr.h"
#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

void UIClassPackageErrorPopup::FillDefaultPopupInfo()
{
    m_iSceneKind = 5;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIClassPackageErrorPopup::Initialize()
{
    // A repeated call stops here, so the two buttons do not collect a second click listener that
    // would run Hide twice.
    if (m_bInitialized)
        return false;
    for (const char* name : {"OkButton", "ExitButton"})
        if (auto* button = Get<pf::Button>(name))
            button->addClickEventListener([this](pf::SceneNode*) { Hide(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIClassPackageErrorPopup::SetErrorMessageCode(std::uint32_t code, pf::VariantList&& values)
{
    m_uMessageCode = code;
    if (!values.empty())
        m_vecValues = std::move(values);
}

void UIClassPackageErrorPopup::Refresh()
{
    if (auto* text = Get<pf::Label>("MainText"))
    {
        if (m_uMessageCode == kCodeTooManyItems)
        {
            text->setString(UtilLanguage::Format(
                ReferenceManager::Language.GetString(static_cast<int>(m_uMessageCode)), kItemLimit));
            text->setVisible(true);
        }
        else
        {
            text->setVisible(false);
        }
    }
    // Cleared whichever branch ran, so GetValues is empty after a refresh until a non-empty list
    // is set again; m_uMessageCode stays.
    m_vecValues.clear();
}

void UIClassPackageErrorPopup::Show(bool refresh)
{
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    IUIPopupBase::Show(refresh);
}

void UIClassPackageErrorPopup::Hide()
{
    GameSoundMgr::s_inst.Play2D("cancel01.ogg");
    IUIPopupBase::Hide();
}
