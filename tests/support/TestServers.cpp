/*
 * Plays both servers' side of the login from inside the test: nothing moves until a test pumps. A
 * pump greets new connections, gathers the client's bytes and cuts them into frames; the login
 * frame yields the cipher key, and the bodies decoded from then on use it. The road on top sends
 * the login success once that key is known, then walks the decoded bodies and answers town and
 * match requests with fixed messages. Those messages are written field by field in the client's
 * reading order, so a field added or dropped shifts all that follow.
 */
#include "support/TestServers.h"

#include "support/LoginResultWriter.h"
#include "support/PacketWriter.h"

#include <iterator>

namespace testsupport
{

std::size_t TestVersionServer::Pump()
{
    m_server.Accept();
    // m_greeted is both the count and the index of the next client to greet, so a connection gets
    // its answer once. It is the only frame sent there, hence the constant sequence number 1.
    while (m_greeted < m_server.ClientCount())
        m_server.Send(servercodec::MakeFrame(m_answer, 1), m_greeted++);
    for (std::size_t i = 0; i < m_server.ClientCount(); ++i)
        m_server.Pump(i);
    return m_greeted;
}

// Builds opcode 90, the generator as eight bytes with the lowest first, the modulus and public
// value each behind a one-byte length, then the login key behind a four-byte length.
servercodec::Bytes TestGameServer::KeyOfferBody() const
{
    servercodec::Bytes b{90};
    for (int i = 0; i < 8; ++i)
        b.push_back(static_cast<std::uint8_t>(m_offer.generator >> (8 * i)));
    const auto text = [&b](const std::string& s)
    {
        b.push_back(static_cast<std::uint8_t>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
    };
    text(m_offer.modulus);
    text(m_serverValue.empty() ? m_offer.Public() : m_serverValue);
    // Only the length field takes the override; the key's bytes still follow whole. An override of
    // -1 goes out as four 255 bytes.
    const auto n =
        static_cast<std::uint32_t>(m_keyLength.value_or(static_cast<std::int32_t>(m_loginKey.size())));
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    b.insert(b.end(), m_loginKey.begin(), m_loginKey.end());
    return b;
}

std::string TestGameServer::PublicValueOf(const servercodec::Bytes& login, bool gameConnection)
{
    // opcode, then either platform bytes, cookie, id, nickname and country or the user sequence.
    std::size_t at = 1;
    if (gameConnection)
    {
        at += 2;
        if (at + 4 > login.size())
            return {};
        // The cookie's length, lowest byte first. With a 10-byte cookie the public value's length
        // byte sits at 3 + 4 + 10 + 89 = 106.
        const std::size_t cookie = login[at] | (login[at + 1] << 8) | (login[at + 2] << 16) |
                                   (static_cast<std::size_t>(login[at + 3]) << 24);
        at += 4 + cookie + 51 + 37 + 1;
    }
    else
    {
        at += 4;
    }
    // The value must end exactly where the body does; a short body or trailing bytes give an empty
    // result, which leaves the key unset.
    if (at >= login.size() || at + 1 + login[at] != login.size())
        return {};
    return std::string(login.begin() + static_cast<std::ptrdiff_t>(at + 1), login.end());
}

void TestGameServer::Pump()
{
    m_server.Accept();
    // One Client per connection, at the same index as in the loopback server, so an index serves
    // for both.
    while (m_clients.size() < m_server.ClientCount())
    {
        m_clients.emplace_back();
        Client& c = m_clients.back();
        m_server.Send(servercodec::MakeFrame(KeyOfferBody(), NextSeq(c)), m_clients.size() - 1);
    }
    for (std::size_t i = 0; i < m_clients.size(); ++i)
    {
        m_server.Pump(i);
        Client& c = m_clients[i];
        const auto& got = m_server.Received(i);
        // A read may end in the middle of a frame, so bytes collect in pending across pumps; the
        // server's own buffer is then cleared so none is decoded twice.
        c.pending.insert(c.pending.end(), got.begin(), got.end());
        m_server.ClearReceived(i);
        Decode(c);
    }
}

// Hands out the current number and steps to the next; 255 is followed by 1, so 0 is never sent.
// Greeting and replies share the one count.
std::uint8_t TestGameServer::NextSeq(Client& c)
{
    const std::uint8_t seq = c.seq;
    c.seq = static_cast<std::uint8_t>(seq == 255 ? 1 : seq + 1);
    return seq;
}

void TestGameServer::Decode(Client& c)
{
    // Frames are cut one at a time, so that the key found in a login decrypts the frames after it.
    while (c.pending.size() >= 8)
    {
        // An 18-bit length and a 5-bit padding share the third byte. Bytes 44, 1, 12 give 44 + 256
        // = 300 and 12 >> 2 = 3, so 303 bytes are cut.
        const int length = c.pending[0] | (c.pending[1] << 8) | ((c.pending[2] & 3) << 16);
        const int pad = (c.pending[2] >> 2) & 0x1F;
        const auto size = static_cast<std::size_t>(length + pad);
        if (length < 9 || c.pending.size() < size)
            return;
        const servercodec::Bytes frame(c.pending.begin(),
                                       c.pending.begin() + static_cast<std::ptrdiff_t>(size));
        // Removed before decoding, so a frame that fails to decode is dropped and the loop goes on
        // with the next.
        c.pending.erase(c.pending.begin(), c.pending.begin() + static_cast<std::ptrdiff_t>(size));
        const auto decoded = servercodec::DecodeStream(frame, c.key.empty() ? nullptr : c.key.data());
        if (!decoded || decoded->empty())
            continue;
        const servercodec::Bytes& body = decoded->front().body;
        c.bodies.push_back(body);
        c.encrypted.push_back(decoded->front().encrypted);
        // The key is taken from the first login that holds a public value; later logins do not
        // replace it.
        if (c.key.empty() && !body.empty() && body[0] == kLoginOpcode)
        {
            const std::string pub = PublicValueOf(body, m_gameConnection);
            if (!pub.empty())
                c.key = m_offer.KeyFrom(pub);
        }
    }
}

bool TestGameServer::Reply(const servercodec::Bytes& body, bool encrypted, std::size_t client)
{
    Client& c = m_clients[client];
    // Refused before NextSeq runs, so a failed call leaves no gap in the sequence numbers. The
    // client index is not checked and must be below ClientCount().
    if (encrypted && c.key.empty())
        return false;
    return m_server.Send(servercodec::MakeFrame(body, NextSeq(c), encrypted ? c.key.data() : nullptr),
                         client);
}

// m_game is declared before m_version, so its port is already known when the version answer is
// built; swapping the members would break this.
TestLoginRoad::TestLoginRoad(std::string loginKey)
    : m_game(std::move(loginKey)), m_version(VersionAnswer(m_game.Port()))
{
    m_account.userSeq = kUserSeq;
    m_account.selectedHero = kSelectedHero;
}

TestLoginRoad::TestLoginRoad(std::string loginKey, LoginSnapshot account)
    : m_game(std::move(loginKey)), m_version(VersionAnswer(m_game.Port())), m_account(std::move(account))
{
}

servercodec::Bytes TestLoginRoad::VersionAnswer(int gamePort)
{
    // A running service (state 238, the client's build), a notice, one open slot on loopback for
    // phones (platform group 1).
    PacketWriter w;
    w.U8(1).U16(238).U16(0).U16(238).U16(0).U16(0).U16(0);
    w.LenText("Welcome");
    w.U8(0).U8(1).U8(1).U8(1).U8(3);
    w.U16(12)
        .U16(10)
        .U32(static_cast<std::uint32_t>(LoopbackServer::kAddress))
        .U16(static_cast<std::uint16_t>(gamePort));
    w.U8(1).U8(1);
    w.U8(0).U8(0);
    return w.Bytes();
}

servercodec::Bytes TestLoginRoad::TownEntry()
{
    PacketWriter w;
    w.U8(13).U32(90000).U8(kSelectedHero).U8(kStage).U8(kMap).U8(kMode).U8(7);
    return w.Bytes();
}

servercodec::Bytes TestLoginRoad::TownUsers()
{
    struct Listed
    {
        std::uint32_t seq;
        std::uint8_t hero;
        const char* nickname;
        float x, z;
        std::uint32_t state;
        std::uint8_t toys;
    };
    const Listed users[] = {
        {kUserSeq, kSelectedHero, "Roadie", 0.0f, 0.0f, 0, 0},
        {kBalloonRider, 2, "Floater", 30.0f, 10.0f, 0, 4},
        {kPogoRider, 5, "Hopper", -20.0f, 15.0f, 0, 8},
        {kDeadUser, 7, "Sleeper", 10.0f, -25.0f, 16, 0},
    };
    PacketWriter w;
    // The count comes from the table, so a new row needs no change here.
    w.U8(7).U8(static_cast<std::uint8_t>(std::size(users)));
    std::uint8_t order = 0;
    for (const Listed& u : users)
    {
        // order % 2 puts the four users on teams 0, 1, 0, 1; order itself rises only when it is
        // written after the nickname.
        w.U32(u.seq).U8(1).U8(order % 2).U8(0).U8(0).U8(u.hero).U8(82);
        w.U32(0).U8(0).FixedText("", 37).U8(0).U8(0).U8(0);
        w.FixedText(u.nickname, 37).U8(order++);
        // booster, current kills/deaths/assists, experience, totals
        for (int i = 0; i < 8; ++i)
            w.U32(0);
        w.U8(0).I16(100).I16(0).U8(0);
        for (int i = 0; i < 6; ++i)
            w.U8(0);
        for (int i = 0; i < 10; ++i)
            w.U8(0);
        w.U8(0);
        for (int i = 0; i < 9; ++i)
            w.U16(0);
        w.F32(u.x).F32(0.0f).F32(u.z);
        w.F32(0.0f).F32(0.0f).F32(1.0f);
        w.F32(0.0f).F32(0.0f);
        w.F32(0.0f).F32(0.0f).F32(0.0f);
        w.F32(0.0f).F32(0.0f).U8(0).U32(u.state).F32(0.0f).F32(0.0f).U8(0).U8(u.toys);
        // Only a user with bit 4 set carries these four extra bytes, so records differ in length.
        if (u.toys & 4)
            w.U32(0x00FF8040u);
    }
    return w.Bytes();
}

void TestGameServer::ForgetBodies()
{
    // Both lists are cleared together to keep their indexes paired; key, sequence number and
    // undecoded bytes stay, so the connection carries on.
    for (Client& c : m_clients)
    {
        c.bodies.clear();
        c.encrypted.clear();
    }
}

void TestLoginRoad::ForgetBodies()
{
    m_game.ForgetBodies();
    // m_scanned indexes the list just emptied; left as it was, Pump would skip as many new bodies
    // as it had already seen.
    m_scanned = 0;
}

int TestLoginRoad::FindBody(std::uint8_t opcode) const
{
    // Bodies() indexes the first client unchecked, so this guard is needed before anyone has
    // connected.
    if (m_game.ClientCount() == 0)
        return -1;
    const auto& bodies = m_game.Bodies();
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (!bodies[i].empty() && bodies[i][0] == opcode)
            return static_cast<int>(i);
    return -1;
}

void TestLoginRoad::WriteMatchUser(PacketWriter& w, std::uint32_t seq, std::uint8_t hero, std::uint8_t team,
                                   std::uint8_t order, const std::string& name, const std::string& clan,
                                   bool battleRoyal)
{
    constexpr std::size_t kTextBytes = 37;
    w.U32(seq).U8(1).U8(team).U8(0).U8(0).U8(hero == 0 ? 1 : hero).U8(82);
    w.U32(0).U8(0).FixedText(clan, kTextBytes).U8(0).U8(0).U8(0);
    w.FixedText(name, kTextBytes);
    w.U8(order).U32(0).U32(0).U32(0).U32(0);
    w.U32(0);
    // A battle royale record has 4 bytes here instead of 12 and 4 more at its end, making it 4
    // bytes shorter overall.
    if (battleRoyal)
        w.F32(0.0f);
    else
        w.U32(0).U32(0).U32(0);
    w.U8(0).I16(100).I16(0).U8(0);
    for (int s = 0; s < 2; ++s)
        w.U8(1).U8(0).U8(255);
    for (int i = 0; i < 10; ++i)
        w.U8(0);
    w.U8(1);
    for (int i = 0; i < 9; ++i)
        w.U16(0);
    // Teams face each other across x = 0, one unit apart by order: order 2 stands at -12 in team 0
    // and at 12 in the other.
    const float x = team == 0 ? -10.0f - static_cast<float>(order) : 10.0f + static_cast<float>(order);
    w.F32(x).F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(1.0f);
    w.F32(0.0f).F32(0.0f);
    w.F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f).F32(0.0f);
    w.U8(0).U32(0).F32(0.0f).F32(0.0f).U8(0);
    if (battleRoyal)
        w.U16(0).U16(0);
}

servercodec::Bytes TestLoginRoad::MatchStart()
{
    // Game time, room master, no points, the match running, no bottle touched or filled; then the
    // hero, the stage, map and mode; mode 1 has no block of its own, and nothing lies on the map.
    PacketWriter w = MatchStartHead(1, 0, kMatchMap, kMatchMode);
    w.U8(0);
    return w.Bytes();
}

// Returns the writer rather than bytes, so the caller can append the mode's block.
PacketWriter TestLoginRoad::MatchStartHead(std::uint8_t state, std::uint8_t stage, std::uint8_t map,
                                           std::uint8_t mode)
{
    PacketWriter w;
    w.U8(8).U32(0).U32(0).U8(0).U8(0).U8(state).U8(0).U8(0).I32(0);
    w.U8(kSelectedHero).U8(stage).U8(map).U8(0).U8(mode).U8(0);
    return w;
}

servercodec::Bytes TestLoginRoad::MatchUsers()
{
    PacketWriter w;
    // The count of 2 must match the number of WriteMatchUser calls below.
    w.U8(7).U8(2);
    WriteMatchUser(w, kUserSeq, kSelectedHero, 0, 0, "Roadie", "");
    WriteMatchUser(w, kRival, 5, 1, 0, "Rival", "");
    return w.Bytes();
}

// Needs a connected client; false when no key is agreed yet. The road's counters stay, and a later
// join request starts another match.
bool TestLoginRoad::EndMatch(std::uint8_t state)
{
    PacketWriter w;
    w.U8(70).U8(state).I32(0).U8(kMatchMap).U8(kMatchMode).U32(0).U32(0);
    return m_game.Reply(w.Bytes(), true);
}

bool TestLoginRoad::Pump()
{
    m_version.Pump();
    m_game.Pump();
    // HasKey() reads client 0, so the count is tested first. A failed send leaves the flag false
    // and is tried again at the next pump.
    if (!m_sentSuccess && m_game.ClientCount() > 0 && m_game.HasKey())
    {
        m_sentSuccess = m_game.Reply(LoginResultWriter::Write(m_account).Bytes(), true);
    }
    if (!m_sentSuccess)
        return m_sentTown;
    const auto& bodies = m_game.Bodies();
    // m_scanned outlives the call, so a request is handled once while its body stays available to
    // the test. It moves on even when a reply fails.
    for (; m_scanned < bodies.size(); ++m_scanned)
    {
        const servercodec::Bytes& body = bodies[m_scanned];
        if (body.empty())
            continue;
        // The users go out only after the entry was sent, and the entry counts only when both
        // were.
        if (body[0] == kEnterTownRequest && m_game.Reply(TownEntry(), true) &&
            m_game.Reply(TownUsers(), true))
        {
            m_sentTown = true;
            ++m_townEntries;
        }
        // Stage type 0: a normal match; the other stages have answers of their own.
        else if (body[0] == kJoinMatchRequest && body.size() >= 3 && body[2] == 0 &&
                 m_game.Reply(MatchStart(), true) && m_game.Reply(MatchUsers(), true))
            ++m_matches;
    }
    return m_sentTown;
}

} // namespace testsupport
