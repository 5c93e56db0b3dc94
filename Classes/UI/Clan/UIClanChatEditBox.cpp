/*
 * Takes one line of clan chat: OK cuts the box's text to what the message can carry, hands it to
 * the town's windows as an event with the player's number, and closes the popup.
 */
#include "UI/Clan/UIClanChatEditBox.h"

#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Lobby/UIPopupInputName.h"
#include "UtilFunction/UtilString.h"

#include "pf/Visual2D.h"

#include <cstring>

void UIClanChatEditBox::Show(bool refresh)
{
    IUIPopupBase::Show(refresh);
    if (auto* box = GetIfAny<pf::TextInput>("EditBox"))
    {
        box->setText("");
        box->openKeyboard();
    }
}

// Counts UTF-16 units, not bytes, so a line that passes can still be cut on OK: 100 ASCII letters
// are allowed here, but 60 are sent.
bool UIClanChatEditBox::CheckStringLength(const std::string& text)
{
    const int units = UIPopupInputName::Utf16Length(text);
    return units >= 1 && units <= kMaxUnits;
}

void UIClanChatEditBox::OnClickOKButton()
{
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    auto* box = GetIfAny<pf::TextInput>("EditBox");
    // An empty box leaves the popup open.
    if (!box || box->getText().empty())
        return;
    // The message field holds 60 bytes: the cut keeps whole characters.
    char line[kChatBytes + 1] = {};
    const std::string cut = Korvanta::Util::String::CutUtf8(box->getText(), kChatBytes);
    // The array is zeroed and one byte longer than the cut, so the text stays terminated even at
    // the full 60 bytes.
    std::memcpy(line, cut.data(), cut.size());
    if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
        UIEvent::Notify(town, TownScene::mediator, ClanUIEvent::ClanChatLine,
                        {pf::Variant(static_cast<std::uint32_t>(Common::GetMyClientData()->uUserSeq)),
                         pf::Variant(std::string(line)), pf::Variant(true)});
    Hide();
}
