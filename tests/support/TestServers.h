// Version and game servers for end-to-end tests, on LoopbackServer: each greets every connection it
// accepts (version answer or key offer), decodes the client's frames and replies plain or encrypted.
#pragma once

#include "support/LoginResultWriter.h"
#include "support/LoopbackServer.h"
#include "support/PacketWriter.h"
#include "support/ServerCodec.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{

// Sends one version answer to every connection it accepts.
class TestVersionServer
{
public:
    explicit TestVersionServer(servercodec::Bytes answer) : m_answer(std::move(answer)) {}

    int Port() const { return m_server.Port(); }
    bool IsListening() const { return m_server.IsListening(); }
    // Accepts pending connections and greets each new one; the number greeted so far.
    std::size_t Pump();
    LoopbackServer& Loopback() { return m_server; }

private:
    LoopbackServer m_server;
    servercodec::Bytes m_answer;
    std::size_t m_greeted = 0;
};

// Offers a key to every connection it accepts and keeps the client's frames, decoded.
class TestGameServer
{
public:
    // The login key sent with each offer.
    // gameConnection: the client logs in with the game connection's layout (tag 2), whose public
    // value follows the account fields; on other connections it follows the user sequence.
    explicit TestGameServer(std::string loginKey = "login-key", bool gameConnection = true)
        : m_loginKey(std::move(loginKey)), m_gameConnection(gameConnection)
    {
    }

    int Port() const { return m_server.Port(); }
    bool IsListening() const { return m_server.IsListening(); }
    // Accepts and greets new connections, then reads and decodes what every client sent.
    void Pump();
    std::size_t ClientCount() const { return m_clients.size(); }

    // The key offer body the server greets with.
    servercodec::Bytes KeyOfferBody() const;
    // Message bodies received from the client, in order; frames that do not verify are dropped.
    const std::vector<servercodec::Bytes>& Bodies(std::size_t client = 0) const
    {
        return m_clients[client].bodies;
    }
    // Whether each of those bodies came encrypted.
    const std::vector<bool>& Encrypted(std::size_t client = 0) const { return m_clients[client].encrypted; }
    // Lets go of the bodies received so far (a long run keeps only what comes next).
    void ForgetBodies();
    // True once the client's public value arrived with its login and the cipher key is known.
    bool HasKey(std::size_t client = 0) const { return !m_clients[client].key.empty(); }
    // Sends a body; encrypted with the agreed key when asked (and known).
    bool Reply(const servercodec::Bytes& body, bool encrypted, std::size_t client = 0);
    const servercodec::KeyOffer& Offer() const { return m_offer; }
    // Offers this modulus (hexadecimal text) to later connections.
    void SetModulus(const std::string& modulus) { m_offer.modulus = modulus; }
    void SetGenerator(std::uint64_t generator) { m_offer.generator = generator; }
    // Offers this server value (hexadecimal text) instead of the one the secret gives.
    void SetServerValue(const std::string& value) { m_serverValue = value; }
    // Offers the login key with this length field instead of its own length.
    void SetLoginKeyLength(std::int32_t length) { m_keyLength = length; }
    LoopbackServer& Loopback() { return m_server; }

    // The login request's opcode, whose body carries the client's public value.
    static constexpr std::uint8_t kLoginOpcode = 1;
    // The public value text of a login body, or empty when the body does not hold one.
    static std::string PublicValueOf(const servercodec::Bytes& login, bool gameConnection);

private:
    struct Client
    {
        servercodec::Bytes pending;
        std::vector<servercodec::Bytes> bodies;
        std::vector<bool> encrypted;
        servercodec::Bytes key;
        // The client takes only rising sequence numbers, from 1.
        std::uint8_t seq = 1;
    };
    void Decode(Client& c);
    static std::uint8_t NextSeq(Client& c);

    LoopbackServer m_server;
    servercodec::KeyOffer m_offer;
    std::string m_loginKey;
    std::string m_serverValue;
    std::optional<std::int32_t> m_keyLength;
    bool m_gameConnection;
    std::vector<Client> m_clients;
};

// The whole login road on one version and one game server: the version answer lists the game
// server; the game server offers a key, answers the login with an encrypted success and the
// account snapshot, and every enter-town request with an enter-town message and the town's users.
// A join request for a normal match is answered with the match start and the match's users; the
// match ends when the test says so. The client logs in on the game connection; what it sent stays
// in Game().
class TestLoginRoad
{
public:
    // The snapshot's code, user sequence and selected hero are its own; the rest is defaults.
    explicit TestLoginRoad(std::string loginKey = "road-key");
    // The account the login answers with; its user sequence and selected hero become the road's.
    TestLoginRoad(std::string loginKey, LoginSnapshot account);

    static constexpr std::uint8_t kEnterTownRequest = 243;
    static constexpr std::uint8_t kSelectedHero = 3;
    static constexpr std::uint32_t kUserSeq = 4711;
    // The town entry's stage type, map type and mode.
    static constexpr std::uint8_t kStage = 1, kMap = 2, kMode = 0;

    bool IsListening() const { return m_version.IsListening() && m_game.IsListening(); }
    int VersionPort() const { return m_version.Port(); }
    // Accepts, greets, reads and answers whatever is due; true once the town entry was sent.
    bool Pump();
    bool SentSuccess() const { return m_sentSuccess; }
    bool SentTownEntry() const { return m_sentTown; }
    // The index of the first body from the game client with that opcode, or -1.
    int FindBody(std::uint8_t opcode) const;
    // Lets go of the client's bodies already answered.
    void ForgetBodies();

    TestVersionServer& Version() { return m_version; }
    TestGameServer& Game() { return m_game; }
    static servercodec::Bytes VersionAnswer(int gamePort);
    static servercodec::Bytes TownEntry();
    // The users of the town, sent right after the entry (opcode 7): the local player, then one on
    // the balloon, one on the pogo stick and one dead.
    static constexpr std::uint32_t kBalloonRider = 5001, kPogoRider = 5002, kDeadUser = 5003;
    static servercodec::Bytes TownUsers();

    static constexpr std::uint8_t kJoinMatchRequest = 60;
    // The normal match: stage type 0 on map slot 1 in mode 1, the local player against one rival.
    static constexpr std::uint8_t kMatchMap = 1, kMatchMode = 1;
    static constexpr std::uint32_t kRival = 5101;
    static servercodec::Bytes MatchStart();
    // The match start's head (opcode 8): game time, room master, points, the game state, bottles,
    // the selected hero, stage type, map type and mode, no custom team; the mode's block follows.
    static PacketWriter MatchStartHead(std::uint8_t state, std::uint8_t stage, std::uint8_t map,
                                       std::uint8_t mode);
    static servercodec::Bytes MatchUsers();
    // The match's end in that game state (3 Sarn won, 4 Tormo won).
    bool EndMatch(std::uint8_t state);
    // Enter-town requests and normal-match join requests answered so far.
    int TownEntries() const { return m_townEntries; }
    int MatchesStarted() const { return m_matches; }
    // One user of a match's user list (opcode 7): a player standing at its team's side, with no
    // motion, death or skill state. A battle royale's list carries a kill ratio for the totals and
    // the user's grid cell at the end.
    static void WriteMatchUser(PacketWriter& w, std::uint32_t seq, std::uint8_t hero, std::uint8_t team,
                               std::uint8_t order, const std::string& name, const std::string& clan,
                               bool battleRoyal = false);

private:
    TestGameServer m_game;
    TestVersionServer m_version;
    LoginSnapshot m_account;
    bool m_sentSuccess = false;
    bool m_sentTown = false;
    // The client's bodies looked at for requests so far.
    std::size_t m_scanned = 0;
    int m_townEntries = 0;
    int m_matches = 0;
};

} // namespace testsupport
