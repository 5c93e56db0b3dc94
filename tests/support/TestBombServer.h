// A bomb match on the login road's game server, for end-to-end tests: after the road's town entry it
// starts the match when asked (the match start with its bomb block, then the user list), answers the
// client's picks and bomb claims as the game server does (a team chat line goes to the sender's mates
// only, and no mate is connected here), and sends the steps, rounds and results the test asks for,
// each as an encrypted bomb message.
#pragma once

#include "support/PacketWriter.h"
#include "support/TestServers.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

class TestBombServer
{
public:
    struct Member
    {
        std::uint32_t seq = 0;
        std::string name;
        std::string clan;
        std::uint8_t hero = 0;
        // Primary, secondary and grenade item numbers.
        std::array<std::uint8_t, 3> weapons{};
    };
    // The bomb-site arena and the bomb mode, in the bomb stage.
    static constexpr std::uint8_t kMap = 22, kMode = 15, kStage = 5;
    static constexpr std::uint8_t kOpMatchStart = 8, kOpUserList = 7, kOpMatchEnd = 70;
    static constexpr std::uint8_t kOpBombServer = 230, kOpBombClient = 246;
    static constexpr std::uint32_t kMe = TestLoginRoad::kUserSeq;

    // The local player's team (row 0, attacking first) with two mates, and three players in row 1.
    TestBombServer();

    bool IsListening() const { return m_road.IsListening(); }
    int VersionPort() const { return m_road.VersionPort(); }
    // The road, then the bomb messages the client sent since the last pump, answered in order.
    void Pump();
    bool SentTownEntry() const { return m_road.SentTownEntry(); }
    // The match start (step 0 of round 1) and the user list of all six players.
    bool StartMatch();

    // One bomb message: sub-code and fields.
    bool Send(const PacketWriter& sub);
    bool Step(std::uint8_t step, std::uint8_t seconds);
    // The other team's members with their heroes and weapons, as the face-off needs them.
    bool OtherTeam();
    bool Pick(std::uint32_t seq, std::uint8_t hero);
    bool Chat(std::uint32_t seq, const std::string& text);
    bool Planted(std::uint8_t site, std::uint8_t seconds);
    bool RoundWon(std::uint8_t row, std::uint8_t reason);
    // The next round: the teams change sides.
    bool Round(std::uint8_t round);
    // State 3 (Sarn won) or 4 (Tormo won); the next match is again a bomb match.
    bool MatchEnd(std::uint8_t state);

    // The client's bomb messages (opcode 246) in order, whole, since the last take.
    std::vector<servercodec::Bytes> TakeBombMessages();

private:
    bool Reply(const PacketWriter& body);
    void Answer(const servercodec::Bytes& body);
    Member* Find(std::uint32_t seq);
    void WriteMember(PacketWriter& w, const Member& m) const;
    void WriteUser(PacketWriter& w, const Member& m, std::uint8_t team, std::uint8_t order) const;

    TestLoginRoad m_road;
    std::array<std::vector<Member>, 2> m_rows;
    std::uint32_t m_owner = 0;
    std::vector<servercodec::Bytes> m_bomb;
    std::size_t m_read = 0;
};

} // namespace testsupport
