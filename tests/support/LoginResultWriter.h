// A login result as the game server sends it: the result code and, for a success, the whole account
// snapshot from chosen values. FieldEnds() lists the offset after every field, to cut the message
// at each boundary.
#pragma once

#include "support/PacketWriter.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testsupport
{

struct LoginSnapshot
{
    struct Event
    {
        std::uint16_t id = 0;
        std::int64_t start = 0, end = 0;
        std::uint32_t cooldown = 0, windowStart = 0, windowEnd = 0;
        bool windowUsed = false;
        std::uint32_t useLimit = 0;
        std::int32_t param1 = 0, param2 = 0;
        float param3 = 0.0f;
        bool perPlayer = false;
    };
    struct PlayerEvent
    {
        std::uint16_t id = 0;
        std::uint32_t uses = 0;
        std::int64_t last = 0;
    };
    struct Hero
    {
        std::uint8_t hero = 1, owned = 1;
        std::uint32_t exp = 0;
        std::uint8_t medal = 0;
        std::uint64_t medalBits = 0, valueE = 0;
        std::uint32_t kills = 0, deaths = 0, assists = 0;
        std::array<std::uint8_t, 5> costume{};
        std::uint8_t weapon1 = 1, weapon2 = 1;
        std::array<std::uint64_t, 3> weapons{};
        std::array<std::array<std::uint64_t, 4>, 5> costumes{};
        std::uint8_t grenade = 1;
        std::array<std::uint16_t, 9> valuesG{};
        std::array<std::vector<std::pair<std::uint8_t, std::uint8_t>>, 5> options;
        std::array<std::uint64_t, 3> communication{};
        std::array<std::uint64_t, 2> packageRewards{};
    };

    std::int8_t code = 1;
    std::uint32_t userSeq = 1001;
    std::string nickname = "Tester";
    std::uint8_t freeNickChanges = 1;
    bool identity = false;
    std::uint8_t clientPlatform = 1;
    std::string platformId = "headless";
    std::uint16_t accountValue = 0;
    std::uint8_t country = 82;
    bool allHeroes = false;
    std::int64_t created = 0;
    std::uint8_t guideStage = 0, guideGames = 0;
    std::uint16_t guideRewardBits = 0;
    std::int64_t guideEnd = 0;
    std::uint8_t guideEndGames = 0;
    std::array<std::uint16_t, 3> expBooster{}, goldBooster{};
    std::int64_t lobbyAdTime = 0;
    std::uint8_t lobbyAdCount = 0;
    std::int64_t royalAdTime = 0;
    std::uint8_t royalAdCount = 0;
    std::vector<Event> events;
    std::vector<PlayerEvent> playerEvents;
    std::int32_t eventCurrency = 0;
    std::uint8_t giftsTaken = 0;
    bool giftToday = false;
    std::array<std::uint8_t, 3> nextGift{};
    std::uint8_t kept36 = 0;
    std::array<std::uint32_t, 2> bestHero{};
    std::uint8_t starState = 0;
    std::uint16_t starSeason = 0;
    std::uint8_t starValue = 0, starRegion = 0;
    std::uint16_t starValue43 = 0;
    std::uint8_t starReward = 0, leagueButton = 0;
    std::uint16_t leagueRating = 0;
    std::uint32_t starsEarned = 0, starsSpent = 0;
    std::array<std::uint64_t, 2> starMedals{};
    std::array<std::uint32_t, 3> starRecords{};
    std::array<std::uint8_t, 2> leagueValues{};
    std::array<std::uint32_t, 3> kept56{};
    std::array<std::uint8_t, 2> penalty{};
    std::int64_t penaltyEnd = 0;
    std::array<std::uint32_t, 10> royalRecords{};
    std::array<std::uint32_t, 8> bombRecords{};
    std::uint8_t joinToday = 0;
    std::uint32_t loginCount = 0;
    std::uint8_t dailyBonus = 0;
    std::int64_t shopAd1Time = 0;
    std::uint8_t shopAd1Count = 0;
    std::int64_t shopAd2Time = 0;
    std::uint8_t shopAd2Count = 0;
    std::int64_t serverTime = 0;
    std::uint8_t selectedHero = 1;
    // Diamonds base, earned; gold earned; diamonds spent; gold spent; third base, earned, spent; clan.
    std::array<std::int32_t, 9> wallet{};
    std::uint8_t friendCapacity = 50;
    std::vector<Hero> heroes;
    std::uint32_t clanId = 0;
    std::uint8_t clanGrade = 0;
    std::array<std::uint64_t, 2> clanValues{};
    std::array<std::array<std::uint64_t, 2>, 5> clanPairs{};
    std::uint64_t clanValue = 0;
    std::uint8_t clanFlag = 0;
    std::uint32_t clanValue115 = 0;
    std::uint8_t clanRejoin = 0;
    std::array<std::uint64_t, 2> classPackages{};
    // The trailing byte sent only to the default server (the game connection).
    bool defaultServer = true;
};

class LoginResultWriter
{
public:
    // Opcode, code and, for codes 1 and 103, the snapshot.
    static LoginResultWriter Write(const LoginSnapshot& s);

    const std::vector<std::uint8_t>& Bytes() const { return m_out.Bytes(); }
    const std::vector<std::size_t>& FieldEnds() const { return m_ends; }

private:
    void Mark() { m_ends.push_back(m_out.Size()); }
    void HeroBlock(const LoginSnapshot::Hero& h);

    PacketWriter m_out;
    std::vector<std::size_t> m_ends;
};

// The snapshot delivered to a title scene over the game connection, as a login lands: the account
// is stored where the game reads it. The title scene goes again afterwards, and with it the common
// managers it registered (the events' server time among them): the title that stood before stays
// current.
void ReceiveLogin(const LoginSnapshot& s);

} // namespace testsupport
