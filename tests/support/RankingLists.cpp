/*
 * Builds the bodies of four ranking messages for tests, each with an opcode and a one-byte row
 * count, then one fixed-width row per entry in the order given. Within a message, rows differ only
 * in the entry's sequence, the nickname made from it and its score; the other fields are the same
 * in each row.
 */
#include "support/RankingLists.h"

#include "support/PacketWriter.h"

#include <string>

namespace testsupport
{
namespace rankinglists
{
namespace
{
std::string Nick(std::uint32_t seq)
{
    return "p" + std::to_string(seq);
}

// Battle-royale and bomb rows end alike: country, hero, costumes and weapon, score.
void Tail(PacketWriter& w, const Entry& r)
{
    // The nickname is padded to 37 bytes, so the tail takes 50 bytes whatever the sequence.
    w.FixedText(Nick(r.seq), 37).U8(4).U16(1);
    for (int c = 0; c < 6; ++c)
        w.U8(0);
    w.U32(r.score);
}
} // namespace

Bytes HeroList(std::uint8_t hero, const Entries& rows)
{
    PacketWriter w;
    // The count is one byte, so a list holds at most 255 rows; 256 would be announced as 0.
    w.U8(105).U8(0).U8(hero).U8(static_cast<std::uint8_t>(rows.size()));
    for (const Entry& r : rows)
    {
        w.U8(hero).U32(r.score).U8(0).U32(1).U32(1).U32(1);
        for (int c = 0; c < 6; ++c)
            w.U8(0);
        w.U32(r.seq).FixedText(Nick(r.seq), 37).U8(3);
    }
    return w.Bytes();
}

Bytes BattleRoyalList(std::uint8_t kind, const Entries& rows)
{
    PacketWriter w;
    w.U8(224).U8(kind).U8(0).U8(static_cast<std::uint8_t>(rows.size()));
    for (const Entry& r : rows)
    {
        w.U32(r.seq).U8(0).U8(6);
        Tail(w, r);
    }
    return w.Bytes();
}

Bytes BombList(std::uint8_t kind, const Entries& rows)
{
    PacketWriter w;
    w.U8(145).U8(kind).U8(0).U8(static_cast<std::uint8_t>(rows.size()));
    for (const Entry& r : rows)
    {
        w.U32(r.seq).U8(6);
        Tail(w, r);
    }
    return w.Bytes();
}

Bytes LeagueList(const Entries& rows)
{
    PacketWriter w;
    w.U8(140).U8(static_cast<std::uint8_t>(rows.size()));
    for (const Entry& r : rows)
    {
        w.U32(r.seq);
        for (int i = 0; i < 12; ++i)
            w.U8(0);
        // The score goes out in 16 bits here and in 32 in the other lists: 70000 would arrive as
        // 4464.
        w.U32(0).U16(static_cast<std::uint16_t>(r.score)).U8(2).U8(4).U8(0).U8(0).U8(0).U8(0);
        w.FixedText(Nick(r.seq), 37).FixedText("", 37).U8(0);
        for (int i = 0; i < 5; ++i)
            w.U8(0);
    }
    return w.Bytes();
}

} // namespace rankinglists
} // namespace testsupport
