/*
 * Prepares a popup with one text box and an OK button for subclasses that supply the length check
 * and the OK action: Initialize connects both widgets to this object, and each return from the box
 * then decides whether the button takes touches.
 */
#include "UI/Clan/UIClanTextInputPopup.h"

#include "App/CommonScene.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Visual2D.h"

void UIClanTextInputPopup::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = true;
    m_bDimBackground = true;
}

void UIClanTextInputPopup::SetCapInsets()
{
    const pf::Rect2 insets(30.0f, 30.0f, 20.0f, 20.0f);
    if (auto* background = GetIfAny<pf::NineSliceImage>("EditBoxBackground"))
        UtilGUI::SetCapInsetCustom(background, insets, 2.0f, 0.5f);
    // The same factor 2.0 goes to the cap insets and to the button's children, so the two must be
    // changed together.
    if (auto* sprite = GetIfAny<pf::NineSliceImage>("OKButtonSprite"))
    {
        UtilGUI::SetCapInsetCustom(sprite, insets, 2.0f, 0.5f);
        UtilGUI::ReScaleChildRecursivly(sprite, 2.0f);
    }
}

bool UIClanTextInputPopup::Initialize()
{
    // A repeat call after success stops here, before a second click listener could be added to the
    // button.
    if (m_bInitialized)
        return false;
    SetCapInsets();
    if (auto* ok = GetIfAny<pf::Button>("OKButton"))
        ok->addClickEventListener([this](pf::SceneNode*) { OnClickOKButton(); });
    if (auto* box = GetIfAny<pf::TextInput>("EditBox"))
    {
        box->setDelegate(this);
        box->setFontColor(pf::Rgba8::BLACK);
    }
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIClanTextInputPopup::editBoxEditingDidBegin(pf::TextInput* input)
{
    if (input)
        input->setEnabled(true);
}

void UIClanTextInputPopup::editBoxReturn(pf::TextInput* input)
{
    if (!input)
        return;
    const std::string text = input->getText();
    const bool accepted = CheckStringLength(text);
    if (accepted)
        input->setText(text);
    // A rejected text stays in the box to be corrected, and OK ignores touches until a later
    // return passes the check.
    if (auto* ok = GetIfAny<pf::Button>("OKButton"))
        ok->setTouchEnabled(accepted);
}
