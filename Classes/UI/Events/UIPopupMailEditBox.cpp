/*
 * Lets the player type a short text and sends it to the person whose number was set through
 * SetSelectedSeq. Initialize styles the layout and makes the popup the delegate of its own input,
 * so each finished edit comes back through editBoxReturn, which switches the OK button on or off.
 * ClickSend then cuts, filters and sends the text and closes the popup. Hide wipes both the text
 * and the number, so the number has to be set again before the next message.
 */
#include "UI/Events/UIPopupMailEditBox.h"

#include "App/CommonScene.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/CMobileStringFilter.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UtilFunction/UtilString.h"

#include "pf/Visual2D.h"

#include <cstdio>

namespace
{
constexpr int kTextFare = 511;
const pf::Rgba8 kWhite{255, 255, 255, 255};
const pf::Rgba8 kRed{255, 0, 0, 255};
const pf::Rgb8 kBoxColor{92, 111, 143};
const pf::Rect2 kBoxRect(540, 350, 80, 80);
const pf::Rect2 kCapInsets(30, 30, 20, 20);
const pf::Extent2 kBoxSize(480, 70);

// Runs the action only when a touch ends on the button; the other touch phases are ignored. A
// button missing from the layout is skipped.
void OnClick(pf::Button* button, std::function<void()> action)
{
    if (!button)
        return;
    button->addTouchEventListener(
        [action = std::move(action)](pf::SceneNode*, pf::Widget::TouchEventType type)
        {
            if (type == pf::Widget::TouchEventType::Ended)
                action();
        });
}

// Draws the face at twice the size of its parent and half the scale, so it covers the parent
// exactly while its corners appear at half size. A parent of 200 x 60 gives a face of 400 x 120 at
// 0.5.
void DoubleFace(pf::NineSliceImage* face)
{
    if (!face)
        return;
    face->setCapInsets(kCapInsets);
    if (pf::SceneNode* parent = face->getParent())
    {
        const pf::Extent2 size = parent->getContentSize();
        face->setContentSize({size.width * 2.0f, size.height * 2.0f});
    }
    face->setScale(0.5f);
}
} // namespace

void UIPopupMailEditBox::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_TOWN;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

bool UIPopupMailEditBox::Initialize()
{
    // A second call would add another backdrop and more listeners, so it is refused with false.
    if (m_bInitialized)
        return false;
    if (auto* input = GetIfAny<pf::TextInput>("EditBox"))
    {
        if (pf::NineSliceImage* back = pf::NineSliceImage::create("ui6_a8.pvr.ccz", kBoxRect))
        {
            back->setCapInsets(kCapInsets);
            back->setContentSize(kBoxSize);
            back->setColor(kBoxColor);
            // The negative order puts the backdrop behind the text of the input.
            input->addChild(back, -1);
        }
        input->setContentSize(kBoxSize);
        input->setFontSize(22.0f);
        if (pf::SceneNode* parent = input->getParent())
        {
            const pf::Extent2 size = parent->getContentSize();
            // Anchored at its top left corner, 17 from the left and 15 below the top edge of the
            // parent.
            input->setAnchorPoint({0.0f, 1.0f});
            input->setPosition({17.0f, size.height - 15.0f});
        }
        input->setDelegate(this);
    }
    DoubleFace(GetIfAny<pf::NineSliceImage>("OKButtonSprite"));
    DoubleFace(GetIfAny<pf::NineSliceImage>("CancelButtonSprite"));
    if (auto* fare = GetIfAny<pf::Label>("FareLabel"))
    {
        char text[256];
        std::snprintf(text, sizeof text, "%s :", ReferenceManager::Language.GetString(kTextFare));
        fare->setString(text);
    }
    OnClick(GetIfAny<pf::Button>("OKButton"), [this] { ClickSend(); });
    OnClick(GetIfAny<pf::Button>("CancelButton"), [this] { Hide(); });
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UIPopupMailEditBox::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    if (auto* input = GetIfAny<pf::TextInput>("EditBox"))
        input->openKeyboard();
}

void UIPopupMailEditBox::Hide()
{
    if (auto* input = GetIfAny<pf::TextInput>("EditBox"))
        input->setText("");
    // 0 stands for no recipient, and ClickSend refuses to send with it.
    m_uSelectedSeq = 0;
    IUIPopupBase::Hide();
}

void UIPopupMailEditBox::editBoxEditingDidBegin(pf::TextInput* input)
{
    if (input)
        input->setEnabled(true);
}

// Checks the finished text and allows OK only for 1 to 160 units. CheckStringLength runs for an
// empty text too, so the counter is updated to 0 and turns red.
void UIPopupMailEditBox::editBoxReturn(pf::TextInput* input)
{
    if (!input)
        return;
    const std::string text = input->getText();
    const bool ok = CheckStringLength(text);
    const bool accepted = !text.empty() && ok;
    if (accepted)
        input->setText(text);
    if (auto* send = GetIfAny<pf::Button>("OKButton"))
        send->setTouchEnabled(accepted);
}

bool UIPopupMailEditBox::CheckStringLength(const std::string& text) const
{
    const int n = UIPopupInputName::Utf16Length(text);
    const bool valid = n >= 1 && n <= kLengthLimit;
    if (auto* label = GetIfAny<pf::Label>("LengthLabel"))
    {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%d / %d", n, kLengthLimit);
        label->setString(buffer);
        label->setTextColor(valid ? kWhite : kRed);
    }
    return valid;
}

void UIPopupMailEditBox::ClickSend()
{
    auto* input = GetIfAny<pf::TextInput>("EditBox");
    if (!input || !GetIfAny<pf::NineSliceImage>("EditBoxBase"))
    {
        Hide();
        return;
    }
    // Checked again here because the button is only switched in editBoxReturn, which has not run
    // before the first edit.
    if (m_uSelectedSeq == 0 || input->getText().empty())
        return;
    // A cut inside a character would send a broken text.
    const std::string text = Korvanta::Util::String::CutUtf8(input->getText(), kSendBytes);
    std::string filtered;
    CMobileStringFilter::GetInstance()->ExecuteFilter(text, filtered, CMobileStringFilter::FILTER_CHAT);
    SystemPacketSend::MAILBOX::RequestSendMessage(filtered.c_str(), m_uSelectedSeq);
    // Must follow the request, since Hide resets m_uSelectedSeq.
    Hide();
}
