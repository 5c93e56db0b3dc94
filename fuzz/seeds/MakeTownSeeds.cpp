// Writes the seed inputs of TownReceiveFuzz (see its header for the input's form) into <out>: a
// well-formed body of each opcode of the town's dispatcher and of the managers before it, the
// road's own town messages with taps on the HUD's buttons, and hand cases: counts past their lists,
// heroes 0, 29 and 255, not-a-number and infinite floats, cut bodies and names without their
// terminator. Usage: MakeTownSeeds <out>
#include "support/PacketWriter.h"
#include "support/TestServers.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace
{

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using testsupport::PacketWriter;
using testsupport::TestLoginRoad;

// The bodies below use the user ids of TestLoginRoad, so they speak of the same users as the
// road's own messages. Ids such as 6001 and 7001 stand for users introduced by a seed itself.
constexpr std::uint32_t kMe = TestLoginRoad::kUserSeq;
constexpr std::uint32_t kRider = TestLoginRoad::kBalloonRider;
constexpr std::uint32_t kHopper = TestLoginRoad::kPogoRider;
constexpr std::uint32_t kSleeper = TestLoginRoad::kDeadUser;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Control bytes of a record: connection c % 4, (c / 4) % 8 frames after it, 0x80 a tap byte after
// the body.
enum Connection : std::uint8_t
{
    kGame = 0,
    kClan = 1,
    // The connection fills the two low bits of the control byte. The value 3 would fit as well but
    // is not used here.
    kLeague = 2,
};
// Bits 0 and 1 hold the connection, bits 2 to 4 the frames, bit 7 the tap. Control(kLeague, 1) is
// 2 | 4 = 6, and Control(kGame, 2, true) is 0x88. Seven frames are the most that fit: 8 would wrap
// to 0.
constexpr std::uint8_t Control(Connection c, int frames, bool tap = false)
{
    return static_cast<std::uint8_t>(c | (frames % 8) << 2 | (tap ? 0x80 : 0));
}

// Set by Write and never cleared. The remaining seeds are still written, and main returns 1 at the
// end.
bool g_failed = false;

// One input; byte 0 odd: the town is rebuilt only when it is due.
class Seed
{
public:
    Seed() { m_bytes.push_back(1); }
    // Appends one record: opcode, 16-bit length with the low byte first, control byte, body. The
    // opcode is the message's first byte and is not counted in the length, so a ping of 9 bytes
    // with the default control starts 12, 8, 0, 4. Returning the seed lets calls be chained, and
    // records are kept in call order.
    Seed& Message(const Bytes& message, std::uint8_t control = Control(kGame, 1))
    {
        // An empty message has no opcode to take, and its size minus one would wrap to a huge
        // length.
        if (message.empty())
            return *this;
        const std::size_t body = message.size() - 1;
        m_bytes.push_back(message[0]);
        // Two bytes are all the length has, so a body must stay below 65536 bytes.
        m_bytes.push_back(static_cast<std::uint8_t>(body));
        m_bytes.push_back(static_cast<std::uint8_t>(body >> 8));
        m_bytes.push_back(control);
        m_bytes.insert(m_bytes.end(), message.begin() + 1, message.end());
        return *this;
    }
    Seed& Message(const PacketWriter& w, std::uint8_t control = Control(kGame, 1))
    {
        return Message(w.Bytes(), control);
    }
    // A message, then a tap on that button of the HUD.
    Seed& Tap(const Bytes& message, std::uint8_t button)
    {
        // The tap bit announces one more byte after the body, so the button has to be appended
        // right after this call. The message must not be empty: Message would then write no
        // record, and the button would stand alone.
        Message(message, Control(kGame, 2, true));
        m_bytes.push_back(button);
        return *this;
    }
    const Bytes& Data() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// The folder must already exist, since only main creates it. A name used twice replaces the
// earlier seed, so names have to differ.
void Write(const fs::path& dir, const std::string& name, const Seed& seed)
{
    std::ofstream out(dir / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(seed.Data().data()),
              static_cast<std::streamsize>(seed.Data().size()));
    if (!out)
    {
        std::fprintf(stderr, "MakeTownSeeds: cannot write %s\n", (dir / name).c_str());
        g_failed = true;
    }
}

void F3(PacketWriter& w, float x, float y, float z)
{
    w.F32(x).F32(y).F32(z);
}

// ---- Users (4, 5, 7, 22) ----

struct Listed
{
    // Cases fill these fields by position and leave the rest to the defaults, so a new field
    // belongs at the end. Listed{} alone is a complete user.
    std::uint32_t seq = kRider;
    std::uint8_t hero = 2;
    std::string nickname = "walker";
    float x = 5.0f, z = 5.0f;
    std::uint32_t state = 0;
    // Bits. WriteListed looks only at the one of value 4, which adds a 32-bit word to the record:
    // 14 (8 + 4 + 2) has it, 8 does not.
    std::uint8_t toys = 0;
};

// Writes one user of a list in wire order. With 37 bytes for each fixed text a record takes 233
// bytes, or 237 with the extra word, and nothing in it states its length. A field added or dropped
// here therefore moves all that follows, including the next users.
void WriteListed(PacketWriter& w, const Listed& u, std::uint8_t order)
{
    // The byte after the constant 1 alternates between 0 and 1 along the list, so a list of two
    // users holds both values.
    w.U32(u.seq).U8(1).U8(order % 2).U8(0).U8(0).U8(u.hero).U8(82);
    w.U32(0).U8(0).FixedText("", 37).U8(0).U8(0).U8(0);
    w.FixedText(u.nickname, 37).U8(order);
    for (int i = 0; i < 8; ++i)
        w.U32(0);
    w.U8(0).I16(100).I16(0).U8(0);
    w.U8(1).U8(30).U8(90).U8(2).U8(12).U8(24);
    for (int i = 0; i < 10; ++i)
        w.U8(0);
    w.U8(0);
    for (int i = 0; i < 9; ++i)
        w.U16(0);
    F3(w, u.x, 0.0f, u.z);
    F3(w, 0.0f, 0.0f, 1.0f);
    w.F32(0.0f).F32(0.0f);
    F3(w, 0.0f, 0.0f, 0.0f);
    w.F32(0.0f).F32(0.0f).U8(0).U32(u.state).F32(0.0f).F32(0.0f).U8(0).U8(u.toys);
    // The word has to be present exactly when the bit is set, since toys is the only sign of it in
    // the record.
    if ((u.toys & 4) != 0)
        w.U32(0x00FF8040u);
}

// A count below zero means the real number of users. Any other count is written as given, whatever
// the list holds: a count of 200 with one user announces 199 records that do not follow.
PacketWriter List(std::uint8_t opcode, const std::vector<Listed>& users, int count = -1)
{
    PacketWriter w;
    w.U8(opcode).U8(static_cast<std::uint8_t>(count >= 0 ? count : static_cast<int>(users.size())));
    std::uint8_t order = 0;
    for (const Listed& u : users)
        WriteListed(w, u, order++);
    return w;
}

// Begins like a record of WriteListed but then goes its own way, with the state near the end, so a
// change to one layout does not carry over to the other.
PacketWriter Enter(std::uint32_t seq, std::uint8_t hero, std::uint32_t state, const std::string& nickname)
{
    PacketWriter w;
    w.U8(5).U32(seq).U8(1).U8(1).U8(0).U8(0).U8(hero).U8(9);
    w.U32(0).U8(0).FixedText("", 37).U8(0).U8(0).U8(0).U8(4).FixedText(nickname, 37).U8(3);
    w.U32(0).U32(8).U32(2).U32(1).U8(1).U32(50).U32(3).U32(1).U32(2);
    w.U8(0).I16(100).I16(0);
    // Seventeen zero bytes, written as the sum of four groups of fields that stand next to each
    // other.
    for (int i = 0; i < 6 + 5 + 5 + 1; ++i)
        w.U8(0);
    for (int i = 0; i < 9; ++i)
        w.U16(0);
    F3(w, 30.0f, 5.0f, 40.0f);
    F3(w, 1.0f, 0.0f, 0.0f);
    w.U32(state);
    // State 16 or 8192 adds nine bytes: a float, a byte and a user id. With state 0 the message
    // ends at the state itself, so "newcomer" is shorter than "fallen" and "frozen".
    if ((state & (16 | 8192)) != 0)
        w.F32(3.0f).U8(1).U32(kRider);
    return w;
}

// A figure of a player away in a match.
PacketWriter Figure(std::uint32_t seq, std::uint8_t hero)
{
    PacketWriter w;
    // The hero is written unchecked, so the hand cases can pass 0, 29 or 255 through the same
    // builder.
    w.U8(22).U32(seq).FixedText("away", 37).U8(hero).U8(1);
    F3(w, 5.0f, 0.0f, 6.0f);
    F3(w, 0.0f, 90.0f, 0.0f);
    for (int i = 0; i < 10; ++i)
        w.U8(0);
    w.U32(8).U8(4).U32(5005);
    return w;
}

// ---- Movement and toys ----

PacketWriter Walk(std::uint8_t opcode, std::uint32_t seq, float x, float y, float z)
{
    PacketWriter w;
    // Opcodes 40, 46, 72, 103 and 104 share this layout, so a change here changes the seeds of all
    // five.
    w.U8(opcode).U32(seq).F32(0.0f).U8(0);
    F3(w, x, y, z);
    w.F32(0.5f).F32(0.5f);
    F3(w, 0.0f, 0.0f, 1.0f);
    // The last point lies 5 further along x and z: a walk to (1, 0, 2) ends with (6, 0, 7). An
    // infinite or not-a-number coordinate stays so after the addition and reaches both points.
    F3(w, x + 5.0f, y, z + 5.0f);
    return w;
}

// The launch value is written twice, as the middle of the last vector and as the closing float, so
// an odd value given by a hand case lands in both places.
PacketWriter JumpStand(std::uint32_t seq, float launch)
{
    PacketWriter w;
    w.U8(52).U32(seq);
    F3(w, 0.0f, 0.0f, 0.0f);
    F3(w, 0.0f, 0.0f, 1.0f);
    F3(w, 0.0f, 60.0f, -150.0f);
    F3(w, 0.0f, launch, 0.0f);
    w.F32(0.5f).F32(launch);
    return w;
}

PacketWriter Toy(std::uint8_t on, std::uint32_t seq, std::uint8_t action, std::uint8_t kind)
{
    PacketWriter w;
    w.U8(141).U8(on).U32(seq).U8(action).U8(kind);
    // The kind decides the tail: kind 3 has a byte and a vector, 13 bytes, and the other kinds
    // have four 32-bit numbers, 16 bytes. The first eight bytes are common to both.
    if (kind == 3)
    {
        w.U8(1);
        F3(w, 0.0f, 0.0f, 1.0f);
    }
    else
        w.I32(10).I32(20).I32(30).I32(200);
    return w;
}

// ---- Rankings ----

PacketWriter HeroRanking(std::uint8_t count, int records)
{
    // The announced count and the number of records are separate: (2, 2) gives a well-formed list,
    // while (255, 1) announces 255 records and holds one.
    PacketWriter w;
    w.U8(105).U8(1).U8(3).U8(count);
    for (int i = 0; i < records; ++i)
    {
        w.U8(3).U32(1000).U8(1).U32(10).U32(5).U32(2);
        for (int c = 0; c < 5; ++c)
            w.U8(0);
        // Each record gets a user id of its own, kRider + i, whereas ScoreRanking repeats kRider
        // in all its records.
        w.U8(1).U32(kRider + static_cast<std::uint32_t>(i)).FixedText("ranked", 37).U8(82);
    }
    return w;
}

// The bomb (145) and battle-royale (224) lists: sort, platform, count, records.
PacketWriter ScoreRanking(std::uint8_t opcode, std::uint8_t count, int records)
{
    PacketWriter w;
    w.U8(opcode).U8(0).U8(1).U8(count);
    for (int i = 0; i < records; ++i)
    {
        w.U32(kRider);
        // Only opcode 224 has a byte between the user id and the hero, so its records are one byte
        // longer than those of 145.
        if (opcode == 224)
            w.U8(1);
        w.U8(3).FixedText("scorer", 37).U8(82).U16(3);
        for (int c = 0; c < 5; ++c)
            w.U8(0);
        w.U8(1).U32(700);
    }
    return w;
}

// Writes the opcode and then one byte for each value, however many there are. Values outside 0 to
// 255 lose their upper bits. The writer comes back by value, so wider fields can be chained after
// it.
PacketWriter Bytes8(std::uint8_t opcode, std::initializer_list<int> values)
{
    PacketWriter w;
    w.U8(opcode);
    for (int v : values)
        w.U8(static_cast<std::uint8_t>(v));
    return w;
}

// ---- Every opcode of the town's dispatcher, with a body of its layout ----

std::vector<std::pair<std::string, PacketWriter>> TownBodies()
{
    std::vector<std::pair<std::string, PacketWriter>> out;
    // The writer is copied into the list, so w can be used again. It must first be set to a fresh
    // PacketWriter, or the next body would be appended to the previous one.
    const auto add = [&out](const std::string& name, const PacketWriter& w) { out.emplace_back(name, w); };
    PacketWriter w;

    // Each name becomes a file name in main, so two bodies of one opcode need different names, as
    // the two for opcode 5 have.
    add("03-nickname-result", Bytes8(3, {1, 1}).FixedText("renamed", 37));
    add("04-user-list", List(4, {Listed{}, Listed{kHopper, 5, "hopper", -20.0f, 15.0f, 0, 8}}));
    add("05-user-enter", Enter(6001, 4, 0, "newcomer"));
    add("05-user-enter-dead", Enter(6001, 4, 16, "fallen"));
    add("07-enter-user-list", List(7, {Listed{kMe, 3, "Roadie", 0.0f, 0.0f, 0, 0}, Listed{}}));
    add("12-ping", PacketWriter().U8(12).U32(222).U32(111));
    add("15-show-notify", Bytes8(15, {}));
    add("16-ad-result", PacketWriter().U8(16).U8(5).I64(123456789).U8(4));
    add("17-ads-accept", Bytes8(17, {1}));
    add("19-medal", Bytes8(19, {0}));
    {
        const std::string said = "meet me at the fountain";
        w = PacketWriter();
        // The length byte is taken from the text, so the user id after the text stays in its place
        // when the text is edited. It can count up to 255 bytes.
        w.U8(21).U8(0).FixedText("Hopper", 37).U8(static_cast<std::uint8_t>(said.size()));
        w.Raw(said.data(), said.size()).U32(kHopper);
        add("21-chat", w);
    }
    add("22-add-figure", Figure(7001, 3));
    add("23-remove-figure", PacketWriter().U8(23).U32(7001));
    add("24-item-result", Bytes8(24, {1, 3, 0, 11, 0}));
    add("26-buy-failed", Bytes8(26, {0, 1, 11}));
    add("27-nickname-changed", PacketWriter().U8(27).U32(kRider).U8(1).FixedText("renamed", 37));
    add("28-buy-hero", PacketWriter().U8(28).U8(1).U8(5).U32(1));
    add("39-user-dead", PacketWriter().U8(39).U8(7).U32(kMe).U8(1));
    add("40-move-to", Walk(40, kHopper, 1.0f, 0.0f, 2.0f));
    add("41-respawn-in-fall", PacketWriter().U8(41).U32(kHopper).F32(1.0f).F32(0.0f).F32(2.0f).U32(0));
    w = PacketWriter();
    w.U8(45).U32(kHopper);
    F3(w, 0.0f, 0.0f, 0.0f);
    F3(w, 0.0f, 0.0f, 1.0f);
    add("45-jump", w);
    add("46-move-to-jumping", Walk(46, kHopper, 1.0f, 3.0f, 2.0f));
    add("47-user-leave", PacketWriter().U8(47).U32(kSleeper));
    add("49-respawn", PacketWriter().U8(49).U32(kSleeper).U8(7).U8(1).U8(7));
    add("52-jump-stand", JumpStand(kHopper, 4.0f));
    add("56-respawn-costume", PacketWriter().U8(56).U32(kSleeper).U8(7).U8(0));
    add("57-change-slot", Bytes8(57, {2, 5, 0, 0}));
    add("64-score-list", PacketWriter().U8(64).U8(2).U32(kRider).U32(3).U32(30).U32(kHopper).U32(4).U32(40));
    add("72-warp", Walk(72, kMe, 10.0f, 0.0f, 10.0f));
    add("74-buy-gold", PacketWriter().U8(74).U8(0).I32(30).I32(500));
    add("75-communication", PacketWriter().U8(75).U32(kHopper).U8(1).U8(2).U8(3).U64(0x0706050403020100ull));
    add("76-room-invite", PacketWriter().U8(76).U32(kHopper).FixedText("Hopper", 37));
    add("77-video-ad", PacketWriter().U8(77).U8(1).U8(0).I32(3));
    add("79-party-invite", PacketWriter().U8(79).I32(0).U32(kHopper).FixedText("Hopper", 37));
    add("80-party-join", PacketWriter().U8(80).U32(kHopper).FixedText("Hopper", 37));
    add("84-buy-booster", PacketWriter().U8(84).U8(1).I32(70).U16(1).U16(0).U16(0));
    add("86-wait", Bytes8(86, {}));
    add("87-friend-notice", Bytes8(87, {4}));
    add("88-wait-time", PacketWriter().U8(88).U32(1500));
    add("91-close-loading", PacketWriter().U8(91).I32(1).I32(2));
    add("92-daily-bonus", PacketWriter().U8(92).U8(1).U32(40).U32(5).U32(700).U32(200).U8(2).F32(1.5f));
    add("92-daily-bonus-notice", Bytes8(92, {2, 0}));
    add("103-move", Walk(103, kHopper, -18.0f, 0.0f, 14.0f));
    add("104-move-jumping", Walk(104, kHopper, -18.0f, 4.0f, 14.0f));
    add("105-ranking", HeroRanking(2, 2));
    add("112-user-position", PacketWriter().U8(112).U32(kRider).F32(1).F32(2).F32(3));
    add("113-user-check", PacketWriter().U8(113).U32(kRider));
    add("114-ranking-notify", Bytes8(114, {1}));
    add("122-reset-kda", Bytes8(122, {1, 3}));
    w = PacketWriter();
    w.U8(130).U8(2);
    // The count byte written above has to match this list of two regions. The hand case for
    // regions announces 40 and holds one.
    for (std::uint8_t region : {2, 5})
        w.U8(region).U32(0x7F000001u).U16(17001);
    add("130-league-regions", w);
    add("131-league-season", PacketWriter().U8(131).U8(3).U16(700).U8(9).U8(1));
    add("132-league-waiting", Bytes8(132, {}));
    add("133-league-waiting-failed", Bytes8(133, {1}));
    add("134-league-server", PacketWriter().U8(134).U32(0x0A000001u).U16(17005));
    add("135-league-login", Bytes8(135, {0, 1}));
    add("137-league-penalty", PacketWriter().U8(137).U8(2).U8(1).I64(1767225600));
    add("138-league-reward-state", Bytes8(138, {1}));
    add("139-league-season-reward",
        PacketWriter().U8(139).U16(1800).U8(0).U16(1200).U8(2).U8(1).U8(6).U16(50).U8(2).U8(6).U16(20));
    w = PacketWriter();
    w.U8(140).U8(2);
    // Each of the 128 bytes after the count holds its own offset, 0 to 127.
    for (int i = 0; i < 2 * 64; ++i)
        w.U8(static_cast<std::uint8_t>(i));
    add("140-league-ranking", w);
    add("141-toy-balloon", Toy(1, kRider, 2, 2));
    add("141-toy-pogo", Toy(1, kHopper, 1, 3));
    add("144-league-waiting-count", Bytes8(144, {7}));
    add("145-bomb-ranking", ScoreRanking(145, 2, 2));
    add("146-class-package", PacketWriter().U8(146).U8(2).U8(3).U64(0x11).U64(0x22).U8(0).U8(11).U8(1));
    {
        const std::string link = "https://example.invalid/event";
        w = PacketWriter();
        // The 16-bit length comes from the link itself, so a longer or shorter text keeps the body
        // well-formed.
        w.U8(199).U8(1).U8(1).U8(2).U8(0).U16(static_cast<std::uint16_t>(link.size()));
        w.Raw(link.data(), link.size());
        add("199-event-links", w);
    }
    add("212-buy-clan-gold", PacketWriter().U8(212).U8(0).I32(20).I32(500));
    add("222-interaction-notify", Bytes8(222, {2}));
    add("224-battle-royal-ranking", ScoreRanking(224, 2, 2));
    add("225-client-state", Bytes8(225, {1}));
    add("226-force-logout", Bytes8(226, {0}));
    w = PacketWriter();
    w.U8(235);
    for (int i = 0; i < 4; ++i)
        w.U64(0x0101010101010101ull << i);
    add("235-clan-unlock", w);
    add("237-guide", PacketWriter().U8(237).U8(1).I32(3).I32(400).I32(8).U16(0x0007));
    add("245-battle-royal-join", PacketWriter().U8(245).U8(0).U16(40).U32(0x0A000002u).U16(17010).U8(3));
    add("246-battle-royal-login", Bytes8(246, {0}));
    add("248-toast", Bytes8(248, {}));
    return out;
}

// ---- The managers before the town, and the title's own opcodes ----

struct Family
{
    const char* name;
    // Goes into the control byte of each record. The same opcode may stand in several families: 1,
    // 2, 8, 136 and 230 are listed for the league connection as well as for the title's on the
    // game connection.
    Connection connection;
    std::vector<std::uint8_t> opcodes;
};

std::vector<Family> ManagerFamilies()
{
    return {
        // The clan server's records, marks, joins and clan matches.
        {"clan", kClan, {0,   2,   3,   4,   5,   10,  110, 111, 112, 113, 120, 121, 171, 172,
                         173, 181, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 213, 214,
                         215, 216, 217, 218, 219, 220, 221, 223, 231, 232, 233, 234, 236}},
        // Events, daily gifts and activations.
        {"events", kGame, {115, 120, 193}},
        // The league server's own.
        {"league", kLeague, {1, 2, 8, 136, 230}},
        // The title's own: login road, account, mail and friends, the league room, the bomb mode.
        {"title", kGame, {1,   2,   8,   13,  14,  58,  65,  66,  67,  81,  90,  93,  116, 117,
                          118, 136, 142, 196, 197, 200, 227, 228, 230, 231, 247, 249, 250, 251}},
    };
}

// A body for a family's reader: a sub-code, the road's users and small counts, then room for more.
Bytes FamilyBody(std::uint8_t opcode, std::uint8_t sub)
{
    // One layout serves all families, so it need not match any reader's own. It comes to 112 bytes
    // with the opcode: sub-code, two user ids with a 1 between them, a fixed text, and sixteen
    // words running 0, 1, 2, 0 and so on.
    PacketWriter w;
    w.U8(opcode).U8(sub).U32(kRider).U8(1).U32(kHopper).FixedText("Lanterns", 37);
    for (int i = 0; i < 16; ++i)
        w.U32(static_cast<std::uint32_t>(i % 3));
    return w.Bytes();
}

// A name of 37 bytes without its terminator.
std::string Unterminated()
{
    return std::string(37, 'N');
}

// Uses the builders above where one fits, so that a case differs from an ordinary body in little
// more than its count, hero, float or name. The folder must exist before the call.
void WriteHandCases(const fs::path& dir)
{
    Write(dir, "list-count-past-its-users", Seed().Message(List(7, {Listed{}}, 200)));
    // Announces 255 pairs of user and score but holds a single one.
    Write(dir, "score-count-past-its-list", Seed().Message(PacketWriter().U8(64).U8(255).U32(kRider).U32(3)));
    Write(dir, "ranking-count-past-its-list", Seed().Message(HeroRanking(255, 1)));
    Write(dir, "bomb-ranking-count-past-its-list", Seed().Message(ScoreRanking(145, 200, 1)));
    Write(dir, "br-ranking-count-past-its-list", Seed().Message(ScoreRanking(224, 200, 1)));
    Write(dir, "regions-count-past-its-list",
          Seed().Message(PacketWriter().U8(130).U8(40).U8(2).U32(1).U16(2)));
    // Seven seeds for each of the three values, 21 in all. The value also goes into the file name,
    // as a number.
    for (std::uint8_t hero : {0, 29, 255})
    {
        const std::string h = "hero-" + std::to_string(hero);
        Write(
            dir, h + "-listed",
            Seed().Message(List(7, {Listed{kMe, hero, "Roadie", 0.0f, 0.0f, 0, 14}, Listed{kRider, hero}})));
        // State 8192 takes the longer form of Enter, so the hero is followed by the nine extra
        // bytes as well.
        Write(dir, h + "-entering", Seed().Message(Enter(6002, hero, 8192, "frozen")));
        Write(dir, h + "-figure", Seed().Message(Figure(7002, hero)));
        Write(dir, h + "-costume", Seed().Message(PacketWriter().U8(56).U32(kMe).U8(hero).U8(1)));
        Write(dir, h + "-bought", Seed().Message(PacketWriter().U8(28).U8(1).U8(hero).U32(1)));
        Write(dir, h + "-reset-kda", Seed().Message(Bytes8(122, {1, hero})));
        Write(
            dir, h + "-entry",
            Seed()
                .Message(PacketWriter().U8(13).U32(90000).U8(hero).U8(1).U8(2).U8(0).U8(7), Control(kGame, 7))
                .Message(TestLoginRoad::TownUsers()));
    }
    // Three values that are not finite and two that are. The label becomes part of the file name,
    // so the labels must differ: five values with six seeds each give 30 files.
    const std::pair<const char*, float> odd[] = {
        {"nan", kNaN}, {"inf", kInf}, {"-inf", -kInf}, {"-1", -1.0f}, {"1e30", 1e30f}};
    for (const auto& [name, value] : odd)
    {
        const std::string f = std::string("float-") + name;
        Write(dir, f + "-daily-bonus",
              Seed().Message(PacketWriter().U8(92).U8(1).U32(0).U32(0).U32(0).U32(0).U8(2).F32(value)));
        // Seven frames follow instead of one, so the town goes on running with the odd position
        // after the message has been read.
        Write(dir, f + "-move", Seed().Message(Walk(103, kHopper, value, value, value), Control(kGame, 7)));
        // Here only x and z are odd, while the height stays 0. The move above has the value in all
        // three coordinates.
        Write(dir, f + "-warp", Seed().Message(Walk(72, kMe, value, 0.0f, value), Control(kGame, 7)));
        Write(dir, f + "-position",
              Seed().Message(PacketWriter().U8(112).U32(kRider).F32(value).F32(value).F32(value)));
        Write(dir, f + "-jump-stand", Seed().Message(JumpStand(kHopper, value), Control(kGame, 7)));
        // Toys 4 adds the extra word after the odd position, so this record has its longer form.
        Write(dir, f + "-listed",
              Seed().Message(List(4, {Listed{kRider, 2, "odd", value, value, 0, 4}}), Control(kGame, 7)));
    }
    // The 37 letters fill the fixed field completely and leave no room for a zero, so a reader
    // that looks for the end of the name runs into the next field.
    const std::string n = Unterminated();
    PacketWriter chat;
    // The text after the name is well-formed, with length 4 for "hey!", so the name is the only
    // odd part.
    chat.U8(21).U8(0).FixedText(n, 37).U8(4).Raw("hey!", 4).U32(kHopper);
    Write(dir, "name-unterminated-chat", Seed().Message(chat));
    Write(dir, "name-unterminated-renamed",
          Seed().Message(PacketWriter().U8(27).U32(kRider).U8(1).FixedText(n, 37)));
    Write(dir, "name-unterminated-invite",
          Seed().Message(PacketWriter().U8(79).I32(0).U32(kHopper).FixedText(n, 37)));
    Write(dir, "name-unterminated-room-invite",
          Seed().Message(PacketWriter().U8(76).U32(kHopper).FixedText(n, 37)));
    Write(dir, "name-unterminated-party-join",
          Seed().Message(PacketWriter().U8(80).U32(kHopper).FixedText(n, 37)));
    Write(dir, "name-unterminated-own-result", Seed().Message(Bytes8(3, {1, 0}).FixedText(n, 37)));
    // A well-formed user comes first and the unterminated name stands in the second record, with
    // the rest of that record still after it.
    Write(dir, "name-unterminated-listed",
          Seed().Message(List(7, {Listed{kMe, 3, "Roadie"}, Listed{kRider, 2, n}})));
    // This body also stops after the hero byte, while Figure goes on with a position and further
    // fields.
    Write(dir, "name-unterminated-figure",
          Seed().Message(PacketWriter().U8(22).U32(7003).FixedText(n, 37).U8(3)));
}

} // namespace

// Returns 2 for a wrong number of arguments, 1 when the folder cannot be made or a seed cannot be
// written, else 0.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: MakeTownSeeds <out>\n");
        return 2;
    }
    const fs::path dir = argv[1];
    std::error_code error;
    fs::create_directories(dir, error);
    // Write does not create folders, so without this one no seed could be written and the run
    // stops here.
    if (error)
    {
        std::fprintf(stderr, "MakeTownSeeds: cannot make %s\n", dir.c_str());
        return 1;
    }

    // Each town message whole, and cut in half.
    for (const auto& [name, body] : TownBodies())
    {
        Write(dir, name, Seed().Message(body, Control(kGame, 2)));
        const Bytes& whole = body.Bytes();
        // Half is counted with the opcode: the 7 bytes of "39-user-dead" keep 3, the opcode and
        // two bytes of body. Messages of one or two bytes get no cut seed. Half of one byte would
        // be nothing at all, which Message drops.
        if (whole.size() > 2)
            Write(dir, name + "-cut",
                  Seed().Message(Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2))));
    }
    for (const Family& family : ManagerFamilies())
        for (std::uint8_t opcode : family.opcodes)
        {
            Seed seed;
            // The four sub-codes go into one input, so each later one meets whatever state the
            // earlier ones left behind.
            for (std::uint8_t sub = 0; sub < 4; ++sub)
                seed.Message(FamilyBody(opcode, sub), Control(family.connection, 1));
            // The family name in front keeps apart opcodes that stand in more than one family,
            // such as clan-2, league-2 and title-2.
            Write(dir, std::string(family.name) + "-" + std::to_string(opcode), seed);
        }

    // The road's own town: its users again, then a tap on each of the HUD's buttons; its entry again.
    Seed taps;
    // The users come first, so the taps fall on a town that has been given its list.
    taps.Message(TestLoginRoad::TownUsers());
    for (std::uint8_t button = 0; button < 32; ++button)
        taps.Tap(Toy(0, kRider, 2, 2).Bytes(), button);
    Write(dir, "road-users-then-taps", taps);
    Write(dir, "road-entry-again",
          Seed().Message(TestLoginRoad::TownEntry(), Control(kGame, 7)).Message(TestLoginRoad::TownUsers()));

    WriteHandCases(dir);
    return g_failed ? 1 : 0;
}
