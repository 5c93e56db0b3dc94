// One event of the event schedule, and the player's own use of it.
#pragma once

#include <cstdint>

// Event numbers of the schedule (the item records name theirs by number too).
enum eEVENT_NAME : int
{
    EVENT_CLAN_MARK_FREE = 8,
    EVENT_CLAN_MARK_SALE = 9,
    // While open when the bomb arena is built, the arena takes the Halloween sky.
    EVENT_HALLOWEEN_SKY = 21,
    EVENT_GENERAL_SALE = 23,
    EVENT_GUILD_SALE = 27,
    EVENT_COMMUNICATION_OFF = 200,
};

struct EventInfor
{
    int iEvent = 0;
    // Open from the start time up to and including the end time, in server seconds.
    std::int64_t llStartTime = 0;
    std::int64_t llEndTime = 0;
    // The event counts each player's uses: it has a use limit and a cooldown between uses.
    bool bPlayerRecord = false;
    unsigned int uUseLimit = 0;
    std::int64_t llCoolTime = 0; // seconds
    // A daily window, in seconds of the day, both ends inclusive; start >= end wraps past midnight.
    unsigned int uDailyStart = 0;
    unsigned int uDailyEnd = 0;
    bool bDailyWindow = false;
    // Values 1 and 2 of the event (value 1 a percentage or multiplier), and the bonus rate.
    int iParam[2] = {};
    float fParam = 0.0f;
};

// The player's uses of one event.
struct PlayerEventInfor
{
    int iEvent = 0;
    unsigned int uUseCount = 0;
    std::int64_t llLastUseTime = 0; // server seconds
};
