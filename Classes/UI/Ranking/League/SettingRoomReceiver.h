// The reader of the league setting room's messages (opcode 136 with a sub-code), which fills the
// room state and leads the room window through its steps.
#pragma once

#include "Network/PacketReceiver.h"

namespace LeagueMatch
{
namespace SettingRoom
{

class Receiver : public PacketReceiver
{
public:
    // The connection the room's messages come on.
    static constexpr int kLeagueTag = 8;

    enum SubCode : std::uint8_t
    {
        kSameTeamInformation = 0,
        kStep = 1,
        kNextStep = 2,
        kAnotherTeamInformation = 3,
        kBreakup = 4,
        kChatting = 5,
    };

    static Receiver& Get();

    // Reads the sub-code at position and runs its decoder. The room's messages are taken only from
    // the league connection: from any other tag they are dropped with a log line.
    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;
    // To the town's error handling; nothing without a town.
    void OnError(std::uint64_t code, int opcode) override;

    // Each reads from position and advances it over what it read; false when the message ended.
    bool DecodeSameTeamInformation(const char* data, int length, int& position);
    bool DecodeStep(const char* data, int length, int& position);
    bool DecodeSelectCharacter(const char* data, int length, int& position);
    bool DecodeSelectWeapon(const char* data, int length, int& position);
    bool DecodeNextStep(const char* data, int length, int& position);
    bool DecodeAnotherTeamInformation(const char* data, int length, int& position);
    bool DecodeBreakup(const char* data, int length, int& position);
    bool DecodeChatting(const char* data, int length, int& position);

private:
    // A fixed name field: the bytes as they came, always terminated.
    bool ReadName(char* out, const char* data, int length, int& position);
};

// The one receiver the title layer hands every room message to.
extern Receiver& g_leagueMatchSettingRoomReceiver;

} // namespace SettingRoom
} // namespace LeagueMatch
