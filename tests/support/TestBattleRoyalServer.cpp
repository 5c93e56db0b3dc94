/*
 * Plays the server side of a battle-royale match over two loopback connections. Pump moves both
 * along: it answers the join request on the road's game server with the address of the second
 * listener, then answers the login there once that connection has its key. The match calls send
 * their messages on the second connection and return false while no client is on it. They keep no
 * match state, so the test chooses their order.
 */
#include "support/TestBattleRoyalServer.h"

#include "support/LoopbackServer.h"

namespace testsupport
{

TestBattleRoyalServer::TestBattleRoyalServer(std::uint8_t map)
    : m_map(map), m_players{{kMe, "Roadie"}, {5201, "Kestrel"}, {5202, "Morrow"}, {5203, "Quill"}}
{
}

// Static, because the header calls it to initialise m_road while the object is still being built.
LoginSnapshot TestBattleRoyalServer::ReturningPlayer()
{
    LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = TestLoginRoad::kSelectedHero;
    account.joinToday = 1;
    return account;
}

bool TestBattleRoyalServer::Send(const PacketWriter& body)
{
    return m_royal.ClientCount() > 0 && m_royal.Reply(body.Bytes(), true);
}

void TestBattleRoyalServer::Pump()
{
    m_road.Pump();
    // One join is answered: once m_join is filled the scan stops, and until then m_scanned keeps
    // earlier bodies from being read again.
    if (m_road.SentTownEntry() && m_join.empty())
    {
        const auto& bodies = m_road.Game().Bodies();
        for (; m_scanned < bodies.size(); ++m_scanned)
            if (!bodies[m_scanned].empty() && bodies[m_scanned][0] == kOpJoin)
            {
                m_join = bodies[m_scanned];
                // Accepted: the room's size and where its server listens.
                PacketWriter w;
                // Ten bytes in all: opcode, result 0, 40 users as 28 00 in hex, then a 4-byte
                // address and a 2-byte port.
                w.U8(kOpJoinResult).U8(0).U16(kMaxUsers);
                w.U32(static_cast<std::uint32_t>(LoopbackServer::kAddress))
                    .U16(static_cast<std::uint16_t>(Port()));
                m_road.Game().Reply(w.Bytes(), true);
                break;
            }
    }
    m_royal.Pump();
    // Set from the result of Send, so a login answer that could not be sent is tried again on the
    // next Pump.
    if (!m_loggedIn && m_royal.ClientCount() > 0 && m_royal.HasKey())
        m_loggedIn = Send(PacketWriter().U8(kOpServerLogin).U8(1));
}

bool TestBattleRoyalServer::StartMatch()
{
    // Waiting, no time waited before the entry, no village grid; nothing lies on the map.
    PacketWriter start = TestLoginRoad::MatchStartHead(0, kStage, m_map, kMode);
    start.U32(0).U8(0);
    start.U8(0);
    if (!Send(start))
        return false;
    PacketWriter users;
    users.U8(7).U8(static_cast<std::uint8_t>(m_players.size()));
    std::uint8_t order = 0;
    for (const Player& p : m_players)
    {
        // Solo: the local player alone on his side, the rivals on the other.
        const bool me = p.seq == kMe;
        // The order runs over the whole list: 0 for the local player, who stands first, and 1 to 3
        // for the rivals, who all get hero 2.
        TestLoginRoad::WriteMatchUser(users, p.seq, me ? TestLoginRoad::kSelectedHero : 2, me ? 0 : 1,
                                      order++, p.name, "", true);
    }
    return Send(users);
}

bool TestBattleRoyalServer::BeginPlay()
{
    return Send(PacketWriter().U8(89));
}

bool TestBattleRoyalServer::CallForDropAreas()
{
    return Send(PacketWriter().U8(61));
}

bool TestBattleRoyalServer::Land(std::uint32_t seq, std::uint8_t area, float x, float y, float z)
{
    return Send(PacketWriter().U8(60).U32(seq).U8(area).F32(x).F32(y).F32(z));
}

bool TestBattleRoyalServer::Leave(std::uint32_t seq)
{
    // The user stays in m_players, so Players() and a later StartMatch still list them.
    return Send(PacketWriter().U8(6).U32(seq));
}

bool TestBattleRoyalServer::GameOut(std::uint32_t seq, std::uint8_t rank)
{
    return Send(PacketWriter().U8(11).U32(seq).U8(rank));
}

bool TestBattleRoyalServer::Result(std::uint8_t rank, std::uint32_t kills, std::int32_t gold,
                                   std::int32_t exp, std::uint32_t survivalMs)
{
    // Rank, kills, gold, the hero, exp, no event items, the time, neither flag, no event gold.
    PacketWriter w;
    w.U8(9).U8(rank).U32(kills).I32(gold).U8(TestLoginRoad::kSelectedHero).I32(exp).I32(0).U32(survivalMs);
    w.U8(0).U8(0).I32(0);
    return Send(w);
}

std::vector<servercodec::Bytes> TestBattleRoyalServer::RoyalBodies() const
{
    if (m_royal.ClientCount() == 0)
        return {};
    // Nothing is consumed: a second call returns the same bodies again, with any newer ones after
    // them.
    const auto& bodies = m_royal.Bodies();
    // The first body is the login.
    return bodies.size() <= 1 ? std::vector<servercodec::Bytes>{}
                              : std::vector<servercodec::Bytes>(bodies.begin() + 1, bodies.end());
}

} // namespace testsupport
