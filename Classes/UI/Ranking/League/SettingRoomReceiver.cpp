/*
 * Decodes the league room's messages into the shared room state and moves the room window on to
 * match. onRecvPacket reads a sub-code and passes its own running position by reference to one
 * decoder, which stores fields in g_teamInfos and the g_ values and then calls the window. The
 * opening message must come first: it sets g_team, and picks, weapons and chat are dropped while
 * no room window is open. GetDataFromPacket returns true when a field could not be read, so a true
 * result is the failure branch throughout.
 */
#include "UI/Ranking/League/SettingRoomReceiver.h"

#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/TCPSocketManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Foundation/UITag.h"
#include "UI/Ranking/League/SettingRoomData.h"
#include "UI/Ranking/League/SettingRoomUI.h"

#include "pf/Device.h"

#include <cstring>

namespace LeagueMatch
{
namespace SettingRoom
{

namespace
{
constexpr const char* kLogTag = "LeagueSettingRoom";
// Hero numbers start at 1 while stRecord starts at 0, so this is also the bound of the lookup:
// hero 27 reads stRecord[26].
constexpr int kLastHero = 27;

// The format must hold exactly one int conversion, since value is the only argument passed on.
void Log(const char* format, int value)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, format, value);
}
} // namespace

Receiver& Receiver::Get()
{
    // Built on the first call, so Get() also works from another file's static initialisation, when
    // the global reference below may not be bound yet.
    static Receiver s_receiver;
    return s_receiver;
}

Receiver& g_leagueMatchSettingRoomReceiver = Receiver::Get();

// The position is a copy, so what the decoders consume is not reported back to the caller. The
// decoders' own results are dropped too: a cut message gives the same return value as a whole one.
bool Receiver::onRecvPacket(int tag, const char* data, int length, std::uint8_t /*opcode*/, int position)
{
    if (tag != kLeagueTag)
    {
        // Only the league server leads the room; a probe or game connection must not.
        Log("room message from connection %d dropped", tag);
        return true;
    }
    std::uint8_t subCode = 0;
    if (GetDataFromPacket(subCode, data, position, length))
        return true;
    switch (subCode)
    {
    case kSameTeamInformation:
        DecodeSameTeamInformation(data, length, position);
        return true;
    case kStep:
        DecodeStep(data, length, position);
        return true;
    case kNextStep:
        DecodeNextStep(data, length, position);
        return true;
    case kAnotherTeamInformation:
        DecodeAnotherTeamInformation(data, length, position);
        return true;
    case kBreakup:
        DecodeBreakup(data, length, position);
        return false;
    case kChatting:
        DecodeChatting(data, length, position);
        return true;
    default:
        return false;
    }
}

void Receiver::OnError(std::uint64_t code, int opcode)
{
    if (TownScene* town = Cloud::MapData::GetTownScene())
        town->OnError(code, opcode);
}

// Returns true on success, the reverse of GetDataFromPacket. A name that fills the whole field
// loses its last byte to the terminator.
bool Receiver::ReadName(char* out, const char* data, int length, int& position)
{
    if (GetDataFromPacket(out, static_cast<int>(kNameBytes), data, position, length))
        return false;
    out[kNameBytes - 1] = '\0';
    return true;
}

bool Receiver::DecodeSameTeamInformation(const char* data, int length, int& position)
{
    // Done before anything is read, so the waiting window goes away even if the message turns out
    // to be cut.
    TownScene* town = Cloud::MapData::GetTownScene();
    if (town != nullptr && TownScene::mediator != nullptr)
        TownScene::mediator->Hide(UITag::Town::UILeagueMatchWaiting);

    // Each field is stored as it comes: a cut message keeps what arrived before the cut.
    const auto decode = [&]() -> bool
    {
        if (GetDataFromPacket(g_selectCharTime, data, position, length) ||
            GetDataFromPacket(g_selectWeaponTime, data, position, length) ||
            GetDataFromPacket(g_index, data, position, length) ||
            GetDataFromPacket(g_map, data, position, length) ||
            GetDataFromPacket(g_mode, data, position, length))
            return false;
        std::uint8_t team = 0;
        if (GetDataFromPacket(team, data, position, length))
            return false;
        if (team >= kTeamCount)
        {
            // Outside the two team records: ends like a short field, the room still opens.
            Log("room opening with team %d: members not read", team);
            return false;
        }
        // Set only after the range check, because it indexes g_teamInfos here and in later
        // messages. A refused team number leaves the former g_team in place.
        g_team = team;
        TeamInfo& mine = g_teamInfos[g_team];
        for (int i = 0; i < kMemberCount; ++i)
            if (GetDataFromPacket(mine.uUserSeq[i], data, position, length) ||
                !ReadName(mine.szName[i], data, length, position) ||
                !ReadName(mine.szClanName[i], data, length, position) ||
                GetDataFromPacket(mine.btGrade[i], data, position, length))
                return false;
        return true;
    };
    const bool whole = decode();
    if (UI* room = UI::GetOrOpen())
        room->ChangeLayoutSelectCharacterStep();
    return whole;
}

// The second byte chooses the layout of the rest: 0 carries the whole team's heroes, 1 carries one
// member's weapons. Another value reads no further and changes nothing.
bool Receiver::DecodeStep(const char* data, int length, int& position)
{
    std::uint8_t step = 0;
    if (GetDataFromPacket(step, data, position, length))
        return false;
    if (step == 0)
        return DecodeSelectCharacter(data, length, position);
    if (step == 1)
        return DecodeSelectWeapon(data, length, position);
    return false;
}

bool Receiver::DecodeSelectCharacter(const char* data, int length, int& position)
{
    // A pick message does not open the room by itself; it counts only while the window is already
    // up.
    if (UI::FindOpened() == nullptr)
        return false;
    TeamInfo& mine = MyTeam();
    for (int i = 0; i < kMemberCount; ++i)
    {
        // Read only to step over it: picks are stored in order of arrival, so the server's member
        // order must match the order of the opening message.
        std::uint32_t sequence = 0;
        if (GetDataFromPacket(sequence, data, position, length) ||
            GetDataFromPacket(mine.btChar[i], data, position, length))
            return false;
    }
    // Slot 0 is the local player, whose weapons come from the client's own record of that hero
    // instead of the message. Hero 5, for instance, takes them from stRecord[4]; a number outside
    // 1 to 27 leaves the weapons as they were.
    const std::uint8_t hero = mine.btChar[0];
    if (hero >= 1 && hero <= kLastHero)
    {
        const GameRecord& record = Common::GetMyClientData()->stRecord[hero - 1];
        mine.btWeapon0[0] = record.btWeapon1;
        mine.btWeapon1[0] = record.btWeapon2;
        mine.btWeapon5[0] = record.btThrow;
    }
    if (UI* room = UI::GetOrOpen())
        room->UpdateSelectCharacters();
    return true;
}

bool Receiver::DecodeSelectWeapon(const char* data, int length, int& position)
{
    UI* room = UI::FindOpened();
    if (room == nullptr)
        return false;
    std::uint32_t sequence = 0;
    // Collected here first and stored only once all three have arrived, so a cut message cannot
    // leave a member with a mix of old and new weapons.
    std::uint8_t weapons[3] = {};
    if (GetDataFromPacket(sequence, data, position, length))
        return false;
    for (std::uint8_t& weapon : weapons)
        if (GetDataFromPacket(weapon, data, position, length))
            return false;
    // The local player's own choices are already stored; a stranger changes nothing.
    const int member = FindMateBySequence(sequence);
    if (member < 0)
        return true;
    TeamInfo& mine = MyTeam();
    mine.btWeapon0[member] = weapons[0];
    mine.btWeapon1[member] = weapons[1];
    mine.btWeapon5[member] = weapons[2];
    room->UpdateSelectWeapon(member);
    return true;
}

bool Receiver::DecodeNextStep(const char* data, int length, int& position)
{
    std::uint8_t step = 0;
    if (GetDataFromPacket(step, data, position, length))
        return false;
    // Other step numbers are accepted without any effect; only 1 moves the room to the weapon
    // step.
    if (step != 1)
        return true;
    if (UI* room = UI::GetOrOpen())
        room->ChangeLayoutWeaponChangeStep();
    return true;
}

bool Receiver::DecodeAnotherTeamInformation(const char* data, int length, int& position)
{
    const auto decode = [&]() -> bool
    {
        std::uint8_t team = 0;
        if (GetDataFromPacket(team, data, position, length))
            return false;
        if (team >= kTeamCount)
        {
            Log("other team %d: block not read", team);
            return false;
        }
        // Unlike the opening message, this block carries no user sequences, so uUserSeq of this
        // record keeps its old values.
        TeamInfo& other = g_teamInfos[team];
        for (int i = 0; i < kMemberCount; ++i)
            if (!ReadName(other.szName[i], data, length, position) ||
                !ReadName(other.szClanName[i], data, length, position) ||
                GetDataFromPacket(other.btGrade[i], data, position, length))
                return false;
        return true;
    };
    const bool whole = decode();
    // Runs even when the block was cut or refused, so the room still reaches its last step, with
    // whatever names the record holds.
    if (UI* room = UI::GetOrOpen())
        room->ChangeLayoutWaitingCombatStep();
    return whole;
}

bool Receiver::DecodeBreakup(const char* data, int length, int& position)
{
    std::uint8_t unused = 0;
    // The byte's value is not used; reading it only tells whether the message was complete. The
    // disconnect below happens either way.
    const bool whole = !GetDataFromPacket(unused, data, position, length);
    // The title layer's disconnect handling of the league connection closes the room.
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kLeagueTag);
    return whole;
}

bool Receiver::DecodeChatting(const char* data, int length, int& position)
{
    if (UI::FindOpened() == nullptr)
        return false;
    std::uint32_t sequence = 0;
    // Read into a local buffer so that a cut message leaves the text in g_chatBuffer untouched.
    char text[kChatBytes];
    if (GetDataFromPacket(sequence, data, position, length) ||
        GetDataFromPacket(text, static_cast<int>(kChatBytes), data, position, length))
        return false;
    // A text without its terminator keeps its first 60 bytes.
    text[kChatTextBytes] = '\0';
    std::memcpy(g_chatBuffer, text, kChatBytes);
    if (UI* room = UI::GetOrOpen())
        room->UpdateChatting(sequence, g_chatBuffer, false);
    return true;
}

} // namespace SettingRoom
} // namespace LeagueMatch
