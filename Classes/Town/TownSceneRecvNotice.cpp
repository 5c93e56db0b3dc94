// The town notice and title-return messages: the loading popup and waiting time, the notify popup,
// event links, a toast, and the way back to the title.
#include "Town/TownScene.h"

#include "App/CommonFunc.h"
#include "Reference/UrlBank.h"
#include "Title/LobbyScene.h"
#include "Town/TownPacketReader.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <string>

namespace
{
using Reader = TownPacketReader;

constexpr const char* kLogTag = "TownScene";
constexpr int kWaitTimeMessageMode = 7;
constexpr std::uint8_t kStateBackToTitle = 3;
// Event links are kept in buffers of this size, terminator included.
constexpr std::size_t kLinkBuffer = 512;
constexpr int kToastZOrder = 20200;
constexpr float kToastSeconds = 2.5f;

// The link as its text gives it (up to the first zero), no longer than the buffer allows and
// never ending inside a UTF-8 sequence.
std::string LinkText(const char* text, std::size_t n)
{
    const void* zero = std::memchr(text, '\0', n);
    std::size_t size = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : n;
    if (size > kLinkBuffer - 1)
    {
        size = kLinkBuffer - 1;
        // Back off continuation bytes: the sequence they belong to is left out whole.
        while (size > 0 && (static_cast<unsigned char>(text[size]) & 0xC0) == 0x80)
            --size;
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "event link of %u bytes cut to %u",
                                 static_cast<unsigned>(n), static_cast<unsigned>(size));
    }
    return std::string(text, size);
}

void BackToTitle()
{
    if (LobbyScene* title = Common::GetLobbyScene())
        title->BackToIntro(nullptr);
}
} // namespace

void TownScene::RecvShowNotify(const char*, int, int)
{
    if (mediator)
        mediator->ShowNotify(static_cast<UIPopupNotify::IconMode>(1));
}

void TownScene::RecvWait(const char*, int, int)
{
    // The server's request may come while a request of ours already shows it.
    if (!UtilGUI::IsVisibleReconnectUI(this))
        ShowLoadingPopup();
}

void TownScene::RecvWaitTime(const char* data, int length, int position)
{
    CloseLoadingPopup();
    std::uint32_t milliseconds = 0;
    if (GetDataFromPacket(milliseconds, data, position, length))
        return;
    const std::string seconds = std::to_string(static_cast<int>(milliseconds / 1000 + 1));
    SetMessageOn(seconds.c_str(), kWaitTimeMessageMode, false, false, true);
}

void TownScene::RecvCloseLoading(const char* data, int length, int position)
{
    CloseLoadingPopup();
    std::int32_t unused[2] = {};
    Reader in(*this, data, length, position);
    in.Array(unused);
}

void TownScene::RecvEventLinks(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t linkSet = 0;
    std::uint32_t count = 0;
    if (!in(linkSet) || !in(count))
        return;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        std::uint8_t category = 0, language = 0;
        std::uint32_t n = 0;
        if (!in(category) || !in(language) || !in(n))
            return;
        const std::uint64_t rest = length > position ? static_cast<std::uint64_t>(length - position) : 0;
        if (n > rest)
        {
            // Reported as the short text block it is; nothing is copied.
            char none = 0;
            GetDataFromPacket(&none, static_cast<int>(rest + 1), data, position, length);
            return;
        }
        const std::string link = LinkText(data + position, n);
        position += static_cast<int>(n);
        UrlBank::m_Inst.AddEventLinks(static_cast<UrlBank::eUrlCategory>(category), language, link);
    }
    if (mediator)
        mediator->Notify(TownUIEvent::OpenEventLink, pf::Variant(static_cast<std::int32_t>(linkSet)));
}

void TownScene::RecvClientState(const char* data, int length, int position)
{
    std::uint8_t state = 0;
    if (GetDataFromPacket(state, data, position, length))
        return;
    if (state == kStateBackToTitle)
        BackToTitle();
}

void TownScene::RecvForceLogout(const char* data, int length, int position)
{
    std::uint8_t unused = 0;
    if (GetDataFromPacket(unused, data, position, length))
        return;
    CloseLoadingPopup();
    BackToTitle();
}

void TownScene::RecvNotifyToast(const char*, int, int)
{
    if (pf::SceneNode* party = getChildByTag(kTagPartyBanner))
        party->setVisible(false);
    AlertPopupUI::Toast_param toast;
    if (pf::ImageNode* icon = pf::ImageNode::create("basic17_a4.pvr.ccz", pf::Rect2(640, 260, 360, 260)))
    {
        icon->setScale(2.0f);
        toast.image = icon;
    }
    toast.duration = kToastSeconds;
    if (AlertPopupUI* popup = AlertPopupUI::openUI(this, toast, 0, kToastZOrder))
    {
        popup->SetRelativeIconPosition(pf::Float2(-20.0f, -20.0f));
        popup->ShowIconBlink();
    }
}
