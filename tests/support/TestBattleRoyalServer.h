// A solo battle-royale match for end-to-end tests: the login road's game server answers the join
// request with the battle-royale server's address, a second loopback listener; that server takes the
// client's login on its own connection, answers it, starts the match on the tile-built map with its
// users and sends the drop selection, the drops, the users going out and the result when asked.
#pragma once

#include "support/PacketWriter.h"
#include "support/TestServers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

class TestBattleRoyalServer
{
public:
    struct Player
    {
        std::uint32_t seq = 0;
        std::string name;
    };
    // The first tile-built map (the default), solo mode, the solo battle-royale stage.
    static constexpr std::uint8_t kMap = 9, kMode = 6, kStage = 4;
    static constexpr std::uint8_t kOpJoin = 64, kOpJoinResult = 245, kOpServerLogin = 246;
    static constexpr std::uint8_t kOpMoveField = 50;
    static constexpr std::uint16_t kMaxUsers = 40;
    static constexpr std::uint32_t kMe = TestLoginRoad::kUserSeq;

    // The local player and three rivals, on the map slot (9, or 6-8 for the second tile-built map).
    explicit TestBattleRoyalServer(std::uint8_t map = kMap);

    std::uint8_t Map() const { return m_map; }

    bool IsListening() const { return m_road.IsListening() && m_royal.IsListening(); }
    int VersionPort() const { return m_road.VersionPort(); }
    int Port() const { return m_royal.Port(); }
    // The road; the join answered with the address; the login on the battle-royale connection answered.
    void Pump();
    bool SentTownEntry() const { return m_road.SentTownEntry(); }
    // The join request the client sent, whole; empty before it came.
    const servercodec::Bytes& JoinRequest() const { return m_join; }
    bool SentLoginResult() const { return m_loggedIn; }
    const std::vector<Player>& Players() const { return m_players; }

    // The match start in the waiting state, then the user list.
    bool StartMatch();
    // The start of play: the countdown before the drop selection.
    bool BeginPlay();
    // The call for the drop areas; each client answers with its area and point.
    bool CallForDropAreas();
    // One user landing in an area at a point.
    bool Land(std::uint32_t seq, std::uint8_t area, float x, float y, float z);
    // A user leaving the match.
    bool Leave(std::uint32_t seq);
    // A user put out at that rank.
    bool GameOut(std::uint32_t seq, std::uint8_t rank);
    // The local player's result: rank, kills, gold, exp and survival time.
    bool Result(std::uint8_t rank, std::uint32_t kills, std::int32_t gold, std::int32_t exp,
                std::uint32_t survivalMs);

    // The client's messages on the battle-royale connection, since its login, in order.
    std::vector<servercodec::Bytes> RoyalBodies() const;

private:
    bool Send(const PacketWriter& body);
    // The road's player, already in town today: no daily bonus window over the game-mode window.
    static LoginSnapshot ReturningPlayer();

    TestLoginRoad m_road{"road-key", ReturningPlayer()};
    TestGameServer m_royal{"royal-key", false};
    std::uint8_t m_map;
    std::vector<Player> m_players;
    std::size_t m_scanned = 0;
    servercodec::Bytes m_join;
    bool m_loggedIn = false;
};

} // namespace testsupport
