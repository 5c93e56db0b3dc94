// The game-side greeting: key agreement and login request; and the account resets.
#include "Title/LobbyScene.h"

#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPingCheck.h"
#include "Network/TCPSocketManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/UIEventTypes.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGfx.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
constexpr const char* kLogTag = "LobbyScene";
constexpr const char* kCookieSignature = "(Ljava/lang/String;)Ljava/lang/String;";
// Connections of the league region probes; one per region.
constexpr int kFirstRegionProbeTag = 11;
// The largest number a length byte can hold, so the buffer in ReadShortText has room for whatever
// length the message names.
constexpr std::uint8_t kKeyTextMax = 255;
constexpr std::size_t kNicknameMax = 36;
constexpr std::size_t kPlatformIdMax = 50;

// Copies at most max bytes of the text and terminates it.
template <std::size_t N> void CopyCut(char (&out)[N], const std::string& text, std::size_t max)
{
    // The smallest of three limits wins, and N - 1 keeps one byte for the terminator even if max
    // is larger than the array. The rest of the array is zeroed, so nothing of a longer earlier
    // text remains.
    const std::size_t n = std::min({text.size(), max, N - 1});
    std::memcpy(out, text.data(), n);
    std::memset(out + n, 0, N - n);
}

// A length byte and that many bytes of text; true when it did not fit.
bool ReadShortText(PacketReceiver& reader, std::string& out, const char* data, int& position, int length)
{
    std::uint8_t n = 0;
    if (reader.GetDataFromPacket(n, data, position, length))
        return true;
    char buffer[kKeyTextMax] = {};
    if (n != 0 && reader.GetDataFromPacket(buffer, n, data, position, length))
        return true;
    out.assign(buffer, n);
    return false;
}
} // namespace

// Takes the server's key offer, agrees the key for this connection, obtains a cookie for the login
// key and sends the platform login. Any part that is cut or refused ends the greeting before the
// login request.
void LobbyScene::RecvKeyAgreement(int tag, const char* data, int length, int position)
{
    if (tag >= kFirstRegionProbeTag)
    {
        // A region probe of the league window: it answers the greeting itself.
        if (Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr)
            TownScene::mediator->Notify(LeagueMatchEvent::RegionPingConnected,
                                        pf::Variant(static_cast<std::int32_t>(tag)));
        return;
    }
    SystemPingCheck::Start();

    std::uint64_t generator = 0;
    std::string modulus, serverPublic;
    if (GetDataFromPacket(generator, data, position, length) ||
        ReadShortText(*this, modulus, data, position, length) ||
        ReadShortText(*this, serverPublic, data, position, length))
        return;
    TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
    std::string clientPublic;
    // The call also fills clientPublic, which has to travel with the login request at the end.
    if (sockets == nullptr || !sockets->setCodeKey(tag, clientPublic, generator, modulus, serverPublic))
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "key offer refused; connection closed");
        if (sockets != nullptr)
            sockets->disconnect(tag);
        return;
    }

    std::int32_t keyLength = 0;
    // A negative length is turned away here, before the conversion to std::size_t would make a
    // huge number of it.
    if (GetDataFromPacket(keyLength, data, position, length) || keyLength < 0)
        return;
    // A length beyond the message is not taken as a size to make room for.
    if (keyLength > length - position)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "key offer: login key cut short");
        return;
    }
    std::string loginKey(static_cast<std::size_t>(keyLength), '\0');
    if (keyLength > 0 && GetDataFromPacket(loginKey.data(), keyLength, data, position, length))
        return;
    MyClientData& account = *Common::GetMyClientData();
    account.strLoginKey = loginKey;

    const std::string cookie =
        pf::HostBridge::Get().CallStaticString(kHostActivityClass, "getCookie", kCookieSignature, loginKey);

    const std::string guestId = pf::Prefs::Get().GetString("GstI", "");
    pf::GameServiceKit& service = pf::GameServiceKit::Get();
    const std::string playerId = service.IsSignedIn() ? service.PlayerId() : std::string();
    // The platform login goes ahead only with a signed-in player and no stored guest id. In the
    // other cases a popup leads back to the intro.
    if (!guestId.empty() || playerId.empty())
    {
        ShowDisconnectPopup(nullptr, DISCONNECT_POPUP_NORMAL, [this] { BackToIntro(nullptr); });
        return;
    }
    // The nickname is taken from the game service on the game connection only; a greeting on
    // another connection leaves the stored one alone.
    if (tag == kNetGame)
        CopyCut(account.szNickname, Korvanta::Util::Gfx::GetSafeGameServicePlayerNickname(), kNicknameMax);
    CopyCut(account.szPlatformID, playerId, kPlatformIdMax);
    SendLoginByPlatform(tag, cookie, clientPublic, false);
}

// Takes over the platform id, nickname and platform byte sent by the server, then drops the guest
// id and goes back to the intro. Fields are stored one at a time, so a cut message keeps the
// earlier ones but does not leave the screen.
void LobbyScene::RecvAccountReissue(const char* data, int length, int position)
{
    MyClientData& account = *Common::GetMyClientData();
    char platformId[sizeof account.szPlatformID] = {};
    char nickname[sizeof account.szNickname] = {};
    if (GetDataFromPacket(platformId, static_cast<int>(sizeof platformId), data, position, length))
        return;
    // The text fills the whole array on the wire, so the last byte is forced to zero in case the
    // sender used it.
    platformId[sizeof platformId - 1] = '\0';
    std::memcpy(account.szPlatformID, platformId, sizeof platformId);
    if (GetDataFromPacket(nickname, static_cast<int>(sizeof nickname), data, position, length))
        return;
    nickname[sizeof nickname - 1] = '\0';
    std::memcpy(account.szNickname, nickname, sizeof nickname);
    if (GetDataFromPacket(account.btPlatform[0], data, position, length))
        return;
    ForgetGuestAndLeave();
}

// Overwrites the guest id that RecvKeyAgreement checks before a platform login. The flush comes
// before the screen change, so the stored value is already written when the intro starts.
void LobbyScene::ForgetGuestAndLeave()
{
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.SetString("GstI", "");
    prefs.Flush();
    BackToIntro(nullptr);
}
