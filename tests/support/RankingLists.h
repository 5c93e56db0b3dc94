// The server's ranking messages written from (user, score) pairs: the hero list 105, the
// battle-royale list 224, the bomb list 145 and the star-league list 140. Nicknames are "p" and
// the user sequence.
#pragma once

#include <cstdint>
#include <vector>

namespace testsupport
{
namespace rankinglists
{

struct Entry
{
    std::uint32_t seq;
    std::uint32_t score; // experience of a hero list, league points of the star league
};
using Entries = std::vector<Entry>;
using Bytes = std::vector<std::uint8_t>;

Bytes HeroList(std::uint8_t hero, const Entries& rows);
Bytes BattleRoyalList(std::uint8_t kind, const Entries& rows);
Bytes BombList(std::uint8_t kind, const Entries& rows);
Bytes LeagueList(const Entries& rows);

} // namespace rankinglists
} // namespace testsupport
