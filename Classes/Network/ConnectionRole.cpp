/*
 * Turns a connection tag into fixed wording for logs; Label puts back the number that Name drops.
 */
#include "Network/ConnectionRole.h"

namespace ConnectionRole
{

namespace
{
constexpr int kGame = 2;
constexpr int kClanMatch = 4;
constexpr int kBattleRoyale = 5;
constexpr int kVersion = 7;
constexpr int kLeague = 8;
constexpr int kFirstRegionProbe = 11;
} // namespace

const char* Name(int tag)
{
    switch (tag)
    {
    case kGame:
        return "game connection";
    case kClanMatch:
        return "clan-match connection";
    case kBattleRoyale:
        return "battle-royale connection";
    case kVersion:
        return "version connection";
    case kLeague:
        return "league connection";
    default:
        // Tags from 11 up share one name, so 11 and 14 differ only in Label; 3 gives plain
        // "connection".
        return tag >= kFirstRegionProbe ? "region probe connection" : "connection";
    }
}

std::string Label(int tag)
{
    return std::string(Name(tag)) + " (tag " + std::to_string(tag) + ")";
}

} // namespace ConnectionRole
