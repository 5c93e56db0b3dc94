/*
 * Takes a clan introduction from the player, shows its length against the limit and hands the
 * accepted text to the stored OK action. Confirming cuts the input to 512 bytes, filters it,
 * strips it and cuts it to 256, then hides the popup before calling the action. When the filter
 * answers with its alert marker, a toast appears instead and the popup stays open.
 */
#include "UI/Clan/UIClanIntroEditBox.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Social/CMobileStringFilter.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UtilFunction/UtilString.h"

#include "pf/Visual2D.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int kToastZOrder = 20200;
constexpr float kToastSeconds = 2.5f;
const pf::Rgba8 kRed{255, 0, 0, 255};
} // namespace

void UIClanIntroEditBox::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    if (auto* box = GetIfAny<pf::TextInput>("EditBox"))
        box->openKeyboard();
}

bool UIClanIntroEditBox::CheckStringLength(const std::string& text)
{
    // The limit counts UTF-16 units, not bytes: 80 characters that need surrogate pairs already
    // make 160.
    const int units = UIPopupInputName::Utf16Length(text);
    const bool valid = units >= 1 && units <= kMaxUnits;
    if (auto* label = GetIfAny<pf::Label>("LengthLabel"))
    {
        char count[32];
        std::snprintf(count, sizeof count, "%d / %d", units, kMaxUnits);
        label->setString(count);
        label->setTextColor(valid ? pf::Rgba8::WHITE : kRed);
    }
    return valid;
}

void UIClanIntroEditBox::OnClickOKButton()
{
    auto* box = GetIfAny<pf::TextInput>("EditBox");
    if (!box || box->getText().empty())
        return;
    namespace S = Korvanta::Util::String;
    std::string filtered;
    CMobileStringFilter::GetInstance()->ExecuteFilter(S::CutUtf8(box->getText(), kInputBytes), filtered,
                                                      CMobileStringFilter::FILTER_CHAT);
    if (filtered == CMobileStringFilter::kAlertMarker)
    {
        AlertPopupUI::Toast_param toast;
        toast.image = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(190.0f, 0.0f, 40.0f, 70.0f));
        toast.duration = kToastSeconds;
        if (CommonScene* scene = Common::GetCurrentScene())
            if (AlertPopupUI* popup = AlertPopupUI::openUI(scene, toast, 0, kToastZOrder))
                popup->SetHighlight(0);
        return;
    }
    // The introduction field holds 256 bytes: a longer text keeps its first whole characters.
    const std::string kept = S::CutUtf8(UIPopupInputName::StripText(filtered), kIntroBytes);
    // The extra byte stays zero, so even a full 256-byte text is terminated.
    char text[kIntroBytes + 1] = {};
    std::memcpy(text, kept.data(), kept.size());
    Hide();
    // The action receives a pointer to a local buffer and must copy the text if it needs it later.
    if (m_funcOK)
        m_funcOK(text);
}
