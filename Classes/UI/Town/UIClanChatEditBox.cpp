/*
 * Takes one line of text from the player and sends it to the town mediator as a clan chat event.
 * Show empties the box and opens the keyboard, editBoxReturn decides whether the OK button accepts
 * touches, and the OK handler cuts the text to the message size, sends it and closes the popup.
 * The length check counts UTF-16 units while the cut counts bytes, so the two limits are
 * independent.
 */
#include "UI/Town/UIClanChatEditBox.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilString.h"

#include "pf/Visual2D.h"

#include <cstring>

void UIClanChatEditBox::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = true;
    m_bDimBackground = true;
}

void UIClanChatEditBox::SetCapInsets()
{
    const pf::Rect2 insets(30.0f, 30.0f, 20.0f, 20.0f);
    if (auto* background = GetIfAny<pf::NineSliceImage>("EditBoxBackground"))
        UtilGUI::SetCapInsetCustom(background, insets, 2.0f, 0.5f);
    if (auto* sprite = GetIfAny<pf::NineSliceImage>("OKButtonSprite"))
    {
        UtilGUI::SetCapInsetCustom(sprite, insets, 2.0f, 0.5f);
        UtilGUI::ReScaleChildRecursivly(sprite, 2.0f);
    }
}

bool UIClanChatEditBox::Initialize()
{
    // A repeated call stops here, before a second click listener is added to the OK button.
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

void UIClanChatEditBox::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    // Done after the base has shown the popup, so text left from the last opening is gone before
    // typing starts.
    if (auto* box = GetIfAny<pf::TextInput>("EditBox"))
    {
        box->setText("");
        box->openKeyboard();
    }
}

void UIClanChatEditBox::editBoxEditingDidBegin(pf::TextInput* input)
{
    if (input)
        input->setEnabled(true);
}

bool UIClanChatEditBox::CheckStringLength(const std::string& text)
{
    // Units are not bytes: a Korean syllable is 3 bytes in UTF-8 but 1 unit, and most emoji are 4
    // bytes and 2 units. Empty text gives 0 and is refused.
    const int units = UIPopupInputName::Utf16Length(text);
    return units >= 1 && units <= kMaxUnits;
}

void UIClanChatEditBox::editBoxReturn(pf::TextInput* input)
{
    if (!input)
        return;
    const std::string text = input->getText();
    const bool accepted = CheckStringLength(text);
    if (accepted)
        input->setText(text);
    // A refused text stays in the box for editing; only the button stops taking touches until a
    // later return passes the check.
    if (auto* ok = GetIfAny<pf::Button>("OKButton"))
        ok->setTouchEnabled(accepted);
}

void UIClanChatEditBox::OnClickOKButton()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    auto* box = GetIfAny<pf::TextInput>("EditBox");
    if (!box || box->getText().empty())
        return;
    // The message field holds 60 bytes: the cut keeps whole characters.
    char line[kChatBytes + 1] = {};
    // For example, 25 three-byte characters are 75 bytes, and the cut leaves 20 of them, 60 bytes.
    // The buffer is zero-filled and one byte longer, so the copied text stays terminated.
    const std::string cut = Korvanta::Util::String::CutUtf8(box->getText(), kChatBytes);
    std::memcpy(line, cut.data(), cut.size());
    if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
        UIEvent::Notify(town, TownScene::mediator, ClanUIEvent::ClanChatLine,
                        {pf::Variant(static_cast<std::uint32_t>(Common::GetMyClientData()->uUserSeq)),
                         pf::Variant(std::string(line)), pf::Variant(true)});
    // Closes the popup even when there was no town or mediator to send to; empty text returned
    // earlier and leaves it open.
    Hide();
}
