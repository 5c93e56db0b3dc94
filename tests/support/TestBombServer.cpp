/*
 * Acts as the game server of a bomb match on the login road's connection. Pump reads each client
 * body once, keeps the bomb ones for TakeBombMessages and lets Answer confirm picks and bomb
 * claims; the other calls send what a test asks for. The rows hold both teams with their picks,
 * which Answer and Pick update and from which the member and user lists are written. Bomb
 * submessages go through Send, which puts kOpBombServer in front, while messages with an opcode of
 * their own go through Reply.
 */
#include "support/TestBombServer.h"

namespace testsupport
{

namespace
{

constexpr std::size_t kTextBytes = 37;
constexpr std::size_t kChatBytes = 61;

// Every hero open; the selected hero and hero 5 own primaries 1-2, secondaries 1-2 and grenade 2.
LoginSnapshot BombAccount()
{
    LoginSnapshot account;
    account.userSeq = TestLoginRoad::kUserSeq;
    account.selectedHero = TestLoginRoad::kSelectedHero;
    account.allHeroes = true;
    for (std::uint8_t hero : {TestLoginRoad::kSelectedHero, std::uint8_t{5}})
    {
        LoginSnapshot::Hero record;
        record.hero = hero;
        record.weapon1 = 1;
        record.weapon2 = 1;
        record.grenade = 1;
        record.weapons = {0x3, 0, 0x3};
        record.valuesG[1] = 3;
        account.heroes.push_back(record);
    }
    return account;
}

} // namespace

TestBombServer::TestBombServer() : m_road("bomb-key", BombAccount())
{
    // Answer looks up kMe and writes to the entry it finds, so the local player has to stay in one
    // of the rows.
    m_rows[0] = {{kMe, "Tester", "", 0, {}}, {4712, "Lumo", "Drips", 0, {}}, {4713, "Pim", "", 0, {}}};
    m_rows[1] = {{5001, "Vask", "Dry", 0, {}}, {5002, "Oru", "", 0, {}}, {5003, "Tekla", "", 0, {}}};
}

bool TestBombServer::Reply(const PacketWriter& body)
{
    return m_road.Game().Reply(body.Bytes(), true);
}

bool TestBombServer::Send(const PacketWriter& sub)
{
    return Reply(PacketWriter().U8(kOpBombServer).Raw(sub.Bytes()));
}

TestBombServer::Member* TestBombServer::Find(std::uint32_t seq)
{
    for (auto& row : m_rows)
        for (Member& m : row)
            if (m.seq == seq)
                return &m;
    return nullptr;
}

void TestBombServer::Pump()
{
    m_road.Pump();
    if (m_road.Game().ClientCount() == 0)
        return;
    const auto& bodies = m_road.Game().Bodies();
    // The size test lets Answer read the submessage number in body[1]. m_read moves past other
    // bodies too, so none is looked at twice.
    for (; m_read < bodies.size(); ++m_read)
        if (bodies[m_read].size() >= 2 && bodies[m_read][0] == kOpBombClient)
        {
            m_bomb.push_back(bodies[m_read]);
            Answer(bodies[m_read]);
        }
}

// The game server's side of the picks: it confirms each pick of a player of its own team.
void TestBombServer::Answer(const servercodec::Bytes& body)
{
    Member* me = Find(kMe);
    switch (body[1])
    {
    case 2: // hero pick: team, hero
        // The team in byte 2 is not read; a message too short for its fields gets no confirmation.
        if (body.size() >= 4)
        {
            me->hero = body[3];
            Send(PacketWriter().U8(3).U32(kMe).U8(me->hero));
        }
        break;
    case 3: // weapon pick: team, hero, item type, item number
        if (body.size() >= 9)
        {
            // The type is a little-endian 32-bit number. With 03 00 05 05 00 00 00 02 after the
            // opcode, the type is 5, the slot 2, and weapons[2] becomes 2. A type other than 0, 1
            // or 5 changes no pick but is still answered with the current three.
            const std::int32_t type = body[4] | (body[5] << 8) | (body[6] << 16) | (body[7] << 24);
            const int slot = type == 0 ? 0 : type == 1 ? 1 : type == 5 ? 2 : -1;
            if (slot >= 0)
                me->weapons[static_cast<std::size_t>(slot)] = body[8];
            Send(PacketWriter().U8(5).U32(kMe).U8(me->weapons[0]).U8(me->weapons[1]).U8(me->weapons[2]));
        }
        break;
    case 7: // bomb claim: team; granted unless a mate holds the bomb
        // Owner 0 means that nobody holds the bomb. The reply names the holder, so a claim made
        // while someone has it reports that player.
        if (m_owner == 0)
            m_owner = kMe;
        Send(PacketWriter().U8(13).U32(m_owner));
        break;
    default:
        break;
    }
}

std::vector<servercodec::Bytes> TestBombServer::TakeBombMessages()
{
    std::vector<servercodec::Bytes> out;
    // The swap leaves m_bomb empty, so the next call gives only newer messages.
    out.swap(m_bomb);
    return out;
}

// Writes one 85-byte record. The match start and OtherTeam both use it, so a change of layout
// alters both messages.
void TestBombServer::WriteMember(PacketWriter& w, const Member& m) const
{
    // Presence 0 (a player), names, one spare byte, the picks and the alive flag.
    w.U32(m.seq).U8(0).FixedText(m.name, kTextBytes).FixedText(m.clan, kTextBytes).U8(0);
    w.U8(m.hero).U8(m.weapons[0]).U8(m.weapons[1]).U8(m.weapons[2]).U8(1);
}

void TestBombServer::WriteUser(PacketWriter& w, const Member& m, std::uint8_t team, std::uint8_t order) const
{
    TestLoginRoad::WriteMatchUser(w, m.seq, m.hero, team, order, m.name, m.clan);
}

bool TestBombServer::StartMatch()
{
    PacketWriter start = TestLoginRoad::MatchStartHead(0, kStage, kMap, kMode);
    // Step 0 of round 1, nothing planted, no owner; the local player in row 0, which attacks.
    start.U8(0).U8(1).U8(0).U8(0).U8(0).U8(0).U8(0).I32(0).I32(0).U32(0).U32(0).U8(0).U8(0).U8(0).U8(0);
    // Each row is a zero byte, a 32-bit count and its members: three players take 5 + 3 * 85 = 260
    // bytes.
    for (const auto& row : m_rows)
    {
        start.U8(0).U32(static_cast<std::uint32_t>(row.size()));
        for (const Member& m : row)
            WriteMember(start, m);
    }
    start.U8(0); // the local side
    start.U8(0); // no dropped items
    if (!Reply(start))
        return false;

    PacketWriter users;
    users.U8(kOpUserList).U8(static_cast<std::uint8_t>(m_rows[0].size() + m_rows[1].size()));
    // The order restarts at 0 in each team, so the first player of either row has order 0.
    for (std::uint8_t team = 0; team < 2; ++team)
        for (std::size_t i = 0; i < m_rows[team].size(); ++i)
            WriteUser(users, m_rows[team][i], team, static_cast<std::uint8_t>(i));
    return Reply(users);
}

bool TestBombServer::Step(std::uint8_t step, std::uint8_t seconds)
{
    return Send(PacketWriter().U8(1).U8(step).U8(seconds));
}

bool TestBombServer::OtherTeam()
{
    PacketWriter w;
    w.U8(7).U8(1).U32(static_cast<std::uint32_t>(m_rows[1].size()));
    for (const Member& m : m_rows[1])
        WriteMember(w, m);
    return Send(w);
}

bool TestBombServer::Pick(std::uint32_t seq, std::uint8_t hero)
{
    // Stored before it is sent, so that a later OtherTeam shows the same hero; an unknown seq
    // changes no row but is still sent.
    if (Member* m = Find(seq))
        m->hero = hero;
    return Send(PacketWriter().U8(3).U32(seq).U8(hero));
}

bool TestBombServer::Chat(std::uint32_t seq, const std::string& text)
{
    return Send(PacketWriter().U8(22).U32(seq).FixedText(text, kChatBytes));
}

bool TestBombServer::Planted(std::uint8_t site, std::uint8_t seconds)
{
    return Send(PacketWriter().U8(16).U8(1).U8(site).U8(seconds));
}

bool TestBombServer::RoundWon(std::uint8_t row, std::uint8_t reason)
{
    return Send(PacketWriter().U8(8).U8(row).U8(reason));
}

bool TestBombServer::Round(std::uint8_t round)
{
    // Frees the bomb, so that the first claim of the new round is granted; heroes and weapons
    // carry over from the last one.
    m_owner = 0;
    return Send(PacketWriter().U8(18).U8(round));
}

bool TestBombServer::MatchEnd(std::uint8_t state)
{
    PacketWriter w;
    w.U8(kOpMatchEnd).U8(state).I32(0).U8(kMap).U8(kMode).U32(0).U32(0);
    return Reply(w);
}

} // namespace testsupport
