/*
 * Writes pass records to a temporary directory and checks how PassRef picks the current season, by
 * server number or by time, and the separate hero season that goes with it. A season is found
 * through its basic record, and the hero season is taken from the record two places further on, so
 * record order matters as much as content. Load must succeed before a season can be set, and
 * GetCurrentSeasonData then combines the chosen season with the loaded table. The global
 * isSeasonSetting tells whether a season is set, and the fixture resets it around each test.
 */
#include "Reference/PassRef.h"
#include "TempDatDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{

// The kind is 1 for basic, 2 for VIP and 3 for hero. Without date arguments a pass starts on 1
// March 2026 and runs 30 days, the date that kMarch1 stands for.
StPassData Pass(int id, int season, int kind, int year = 2026, int month = 3, int day = 1, int days = 30)
{
    StPassData p{};
    p.m_nID = id;
    p.m_nSeason = season;
    p.m_nPassKind = kind;
    p.m_wStartYear = static_cast<std::uint16_t>(year);
    p.m_byStartMonth = static_cast<std::uint8_t>(month);
    p.m_byStartDay = static_cast<std::uint8_t>(day);
    p.m_nDays = days;
    return p;
}

// 2026-03-01 00:00 in UTC+9.
constexpr std::int64_t kMarch1 = 1772290800;
constexpr std::int64_t kDay = 86400;

class PassRefTest : public ::testing::Test
{
protected:
    // The flag is a global and not a member of PassRef, so a fresh m_pass does not clear it;
    // without the resets one test's season would leak into the next.
    void SetUp() override { isSeasonSetting = false; }
    void TearDown() override { isSeasonSetting = false; }

    // Initialize runs only if the file was written, so a true result means that both steps worked.
    bool Load(const std::vector<StPassData>& records)
    {
        return m_dir.WriteRecords(PassRef::kFileName, records) && m_pass.Initialize();
    }

    reftest::TempDatDir m_dir;
    PassRef m_pass;
};

TEST_F(PassRefTest, RecordFieldsSitAtTheirFileOffsets)
{
    // 280 bytes are a 40-byte head and 20 reward steps of 12 bytes. Within a step the type is at
    // 0, the value at 4 and the count at 8.
    reftest::ByteRecord rec(280);
    rec.I32(0, 41).I32(4, 9).U16(8, 2026).U8(10, 12).U8(11, 25).I32(12, 56).I32(28, 300).I32(32, 3).I32(36,
                                                                                                        2);
    rec.U8(40, 21).I32(44, 500).U16(48, 7);                                            // step 0
    // The last step starts at 40 + 12 * 19 = 268. Checking it along with step 0 confirms the step
    // size, since an error of one byte per step would be 19 bytes off here.
    rec.U8(40 + 12 * 19, 102).I32(44 + 12 * 19, 0x01020304).U16(48 + 12 * 19, 0xBEEF); // step 19
    ASSERT_TRUE(m_dir.WriteBytes(PassRef::kFileName, {rec}));
    ASSERT_TRUE(m_pass.Initialize());

    const StPassData* p = m_pass.GetPassTable().GetData(41);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(+p->m_nSeason, 9);
    EXPECT_EQ(+p->m_wStartYear, 2026);
    EXPECT_EQ(+p->m_byStartMonth, 12);
    EXPECT_EQ(+p->m_byStartDay, 25);
    EXPECT_EQ(+p->m_nDays, 56);
    EXPECT_EQ(+p->m_nTierPrice, 300);
    EXPECT_EQ(+p->m_nPassKind, 3);
    EXPECT_EQ(+p->m_nRewardCount, 2);
    EXPECT_EQ(+p->m_astReward[0].m_byRewardType, 21);
    EXPECT_EQ(+p->m_astReward[0].m_nRewardValue, 500);
    EXPECT_EQ(+p->m_astReward[0].m_wCount, 7);
    EXPECT_EQ(+p->m_astReward[19].m_byRewardType, 102);
    EXPECT_EQ(+p->m_astReward[19].m_nRewardValue, 0x01020304);
    EXPECT_EQ(+p->m_astReward[19].m_wCount, 0xBEEF);
}

TEST_F(PassRefTest, NoSeasonDataBeforeASeasonIsSet)
{
    ASSERT_TRUE(Load({Pass(1, 1, 1), Pass(2, 1, 2), Pass(3, 1, 3)}));
    EXPECT_TRUE(m_pass.IsLoad());
    for (ePassType type : {PASS_TYPE_BASIC, PASS_TYPE_VIP, PASS_TYPE_HERO})
        EXPECT_EQ(m_pass.GetCurrentSeasonData(type), nullptr);
    // CheckEndTime gives 1 when no season is set, 0 while one runs and 2 once it is over.
    EXPECT_EQ(m_pass.CheckEndTime(kMarch1 + kDay), 1);
}

TEST_F(PassRefTest, ServerSeasonTakesTheHeroSeasonTwoRecordsOn)
{
    // The basic record of season 7 is at position 0, and two places on is id 12 with season 6. The
    // hero season therefore becomes 6, not 7, and the hero lookup returns id 12.
    ASSERT_TRUE(Load({Pass(10, 7, 1), Pass(11, 7, 2), Pass(12, 6, 3)}));
    EXPECT_TRUE(m_pass.SetServerSeason(7));
    EXPECT_TRUE(isSeasonSetting);
    EXPECT_EQ(m_pass.GetCurrentSeason(), 7);
    ASSERT_NE(m_pass.GetCurrentSeasonData(PASS_TYPE_BASIC), nullptr);
    EXPECT_EQ(+m_pass.GetCurrentSeasonData(PASS_TYPE_BASIC)->m_nID, 10);
    ASSERT_NE(m_pass.GetCurrentSeasonData(PASS_TYPE_VIP), nullptr);
    EXPECT_EQ(+m_pass.GetCurrentSeasonData(PASS_TYPE_VIP)->m_nID, 11);
    ASSERT_NE(m_pass.GetCurrentSeasonData(PASS_TYPE_HERO), nullptr);
    EXPECT_EQ(+m_pass.GetCurrentSeasonData(PASS_TYPE_HERO)->m_nID, 12);
}

// A failed SetServerSeason leaves both the season and the flag as they were. Season 4 has a
// record, but not a basic one, so it counts as unknown.
TEST_F(PassRefTest, ServerSeasonWithoutBasicRecordKeepsTheCurrentSeason)
{
    ASSERT_TRUE(Load({Pass(1, 3, 1), Pass(2, 3, 2), Pass(3, 3, 3), Pass(4, 4, 2)}));
    ASSERT_TRUE(m_pass.SetServerSeason(3));
    EXPECT_FALSE(m_pass.SetServerSeason(4)); // a VIP record alone
    EXPECT_FALSE(m_pass.SetServerSeason(99));
    EXPECT_EQ(m_pass.GetCurrentSeason(), 3);
    EXPECT_TRUE(isSeasonSetting);
}

TEST_F(PassRefTest, HeroSeasonStaysWhenNoRecordLiesTwoPlacesOn)
{
    // Season 2's basic record is second to last, season 3's is last.
    ASSERT_TRUE(Load({Pass(1, 1, 1), Pass(2, 1, 2), Pass(3, 5, 3), Pass(4, 2, 1), Pass(5, 3, 1)}));
    // This call sets the hero season to 5 through id 3, giving the later calls a value to keep.
    ASSERT_TRUE(m_pass.SetServerSeason(1));
    ASSERT_NE(m_pass.GetCurrentSeasonData(PASS_TYPE_HERO), nullptr);
    EXPECT_EQ(+m_pass.GetCurrentSeasonData(PASS_TYPE_HERO)->m_nID, 3);

    // The basic records of seasons 2 and 3 are at positions 3 and 4 of five, so two places on
    // would be 5 and 6, past the end. The call still succeeds and moves the current season; the
    // hero season stays 5.
    for (std::uint32_t season : {2u, 3u})
    {
        EXPECT_TRUE(m_pass.SetServerSeason(season));
        EXPECT_EQ(m_pass.GetCurrentSeason(), static_cast<int>(season));
        ASSERT_NE(m_pass.GetCurrentSeasonData(PASS_TYPE_HERO), nullptr) << season;
        ASSERT_NE(m_pass.GetCurrentSeasonData(PASS_TYPE_HERO), nullptr);
        EXPECT_EQ(+m_pass.GetCurrentSeasonData(PASS_TYPE_HERO)->m_nSeason, 5) << season;
    }
}

TEST_F(PassRefTest, SeasonIsAnOpenIntervalOfDays)
{
    ASSERT_TRUE(
        Load({Pass(1, 4, 1, 2026, 3, 1, 30), Pass(2, 4, 2, 2026, 3, 1, 30), Pass(3, 4, 3, 2026, 3, 1, 30)}));
    const std::int64_t end = kMarch1 + 30 * kDay;
    struct Case
    {
        std::int64_t time;
        bool inSeason;
    };
    // Both ends are excluded: the season is on from one second after its start to one second
    // before start + 30 days. The order matters too, because the step from end - 1 to end shows
    // that a failed call clears a season that was set.
    const Case cases[] = {{kMarch1 - 1, false}, {kMarch1, false}, {kMarch1 + 1, true},
                          {end - 1, true},      {end, false},     {end + 1, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(m_pass.SettingCurrentSeason(c.time), c.inSeason) << c.time - kMarch1;
        EXPECT_EQ(isSeasonSetting, c.inSeason) << c.time - kMarch1;
        EXPECT_EQ(m_pass.GetCurrentSeason(), c.inSeason ? 4 : 0) << c.time - kMarch1;
    }
}

TEST_F(PassRefTest, SettingCurrentSeasonPicksTheBasicRecordOfTheTime)
{
    ASSERT_TRUE(
        Load({Pass(1, 1, 1, 2026, 1, 1, 31), Pass(2, 1, 2, 2026, 1, 1, 31), Pass(3, 1, 3, 2026, 1, 1, 31),
              Pass(4, 2, 1, 2026, 2, 1, 28), Pass(5, 2, 2, 2026, 2, 1, 28), Pass(6, 8, 3, 2026, 2, 1, 28)}));
    // Ten days before 1 March is 19 February, inside season 2. Its basic record is id 4, so the
    // hero record two places on is id 6 with season 8.
    EXPECT_TRUE(m_pass.SettingCurrentSeason(kMarch1 - 10 * kDay));
    EXPECT_EQ(m_pass.GetCurrentSeason(), 2);
    ASSERT_NE(m_pass.GetCurrentSeasonData(PASS_TYPE_HERO), nullptr);
    EXPECT_EQ(+m_pass.GetCurrentSeasonData(PASS_TYPE_HERO)->m_nID, 6);
    EXPECT_EQ(m_pass.CheckEndTime(kMarch1 - 10 * kDay), 0);
    // The February season ends exactly at kMarch1. At that second CheckEndTime still reports it as
    // running, although SettingCurrentSeason would no longer select it; one second later it is
    // over.
    EXPECT_EQ(m_pass.CheckEndTime(kMarch1), 0);
    EXPECT_EQ(m_pass.CheckEndTime(kMarch1 + 1), 2);
}

TEST_F(PassRefTest, HeroSeasonByTimeStopsAtALaterSeason)
{
    // Ids 1-3 January, 4-6 May, 7-9 March: the walk by id meets May before March.
    ASSERT_TRUE(
        Load({Pass(1, 1, 1, 2026, 1, 1, 31), Pass(2, 1, 2, 2026, 1, 1, 31), Pass(3, 11, 3, 2026, 1, 1, 31),
              Pass(4, 3, 1, 2026, 5, 1, 31), Pass(5, 3, 2, 2026, 5, 1, 31), Pass(6, 13, 3, 2026, 5, 1, 31),
              Pass(7, 2, 1, 2026, 3, 1, 30), Pass(8, 2, 2, 2026, 3, 1, 30), Pass(9, 12, 3, 2026, 3, 1, 30)}));
    // Season 2's basic record is id 7, so the hero season starts out as that of id 9, which is 12.
    ASSERT_TRUE(m_pass.SetServerSeason(2));
    const StPassData* hero = m_pass.GetCurrentSeasonData(PASS_TYPE_HERO);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(+hero->m_nSeason, 12);

    // Fifty days before 1 March is 10 January. Only the hero season moves, to that of id 3, and
    // the current season stays 2.
    EXPECT_TRUE(m_pass.SettingHeroSeason(kMarch1 - 50 * kDay)); // inside January
    EXPECT_EQ(m_pass.GetCurrentSeason(), 2);
    hero = m_pass.GetCurrentSeasonData(PASS_TYPE_HERO);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(+hero->m_nID, 3);

    // Inside March: the May records (ids 4-6) start later and end the walk before the March ones.
    EXPECT_FALSE(m_pass.SettingHeroSeason(kMarch1 + kDay));
    hero = m_pass.GetCurrentSeasonData(PASS_TYPE_HERO);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(+hero->m_nID, 3);

    // 1 March plus 62 days is 2 May. The January records are over and are passed by, and the May
    // ones are reached before any later start ends the walk.
    EXPECT_TRUE(m_pass.SettingHeroSeason(kMarch1 + 62 * kDay)); // inside May
    hero = m_pass.GetCurrentSeasonData(PASS_TYPE_HERO);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(+hero->m_nID, 6);
}

TEST_F(PassRefTest, SeasonDatesAreReadInUtcPlusNineWhateverTheLocalZone)
{
    struct Case
    {
        int year, month, day;
        std::int64_t expected;
    };
    // Midnight in UTC+9 is 15:00 UTC of the day before, so each expected value is 32400 seconds
    // less than midnight UTC. For 1 January 1970 this gives -32400, a valid negative time and not
    // an error code.
    const Case cases[] = {
        {2026, 3, 1, 1772290800}, {2024, 2, 29, 1709132400},
        {1970, 1, 1, -32400},     {2026, 13, 1, 1798729200}, // rolls into January 2027
        {2026, 1, 0, 1767106800},                            // rolls back to 31 December 2025
    };
    const char* oldTz = std::getenv("TZ");
    // Copied into a string, because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    const std::string saved = oldTz ? oldTz : "";
    // POSIX zone strings count west of Greenwich as positive, so "JST-9" is UTC+9. A conversion
    // through local time would pass in that zone alone; the others, two of them with summer time,
    // would expose it.
    for (const char* zone : {"UTC0", "EST5EDT,M3.2.0,M11.1.0", "JST-9", "NZST-12NZDT,M9.5.0,M4.1.0/3"})
    {
        ::setenv("TZ", zone, 1);
        ::tzset();
        for (const Case& c : cases)
            EXPECT_EQ(PassRef::ServerDateToTime(c.year, c.month, c.day), c.expected)
                << zone << " " << c.year << "-" << c.month << "-" << c.day;
    }
    // An unset TZ and an empty one are different states, so the variable is removed if it was not
    // there before. The final tzset makes the C library take up the restored zone for later tests.
    if (oldTz)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();

    const StPassData p = Pass(1, 1, 1, 2026, 3, 1, 30);
    EXPECT_EQ(PassRef::GetSeasonStartTime(p), kMarch1);
    EXPECT_EQ(PassRef::GetSeasonEndTime(p), kMarch1 + 30 * kDay);
}

TEST_F(PassRefTest, RewardKinds)
{
    struct Case
    {
        int type;
        bool item, money;
    };
    // Item and money are not opposites: type 5 is neither. Items lie on both sides of the money
    // types 20 and 21, so a single threshold could not tell them apart.
    const Case cases[] = {{0, true, false},  {4, true, false},  {5, false, false},  {7, true, false},
                          {20, false, true}, {21, false, true}, {100, true, false}, {102, true, false}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(PassRef::IsRewardItem(static_cast<KVPassRewardType>(c.type)), c.item) << c.type;
        EXPECT_EQ(PassRef::IsRewardMoney(static_cast<KVPassRewardType>(c.type)), c.money) << c.type;
    }
}

TEST_F(PassRefTest, MissingOrShortFileLeavesNoSeason)
{
    EXPECT_FALSE(m_pass.Initialize());
    EXPECT_FALSE(m_pass.IsLoad());
    EXPECT_FALSE(m_pass.SetServerSeason(1));

    // The first two records are basic and VIP of season 1, yet season 1 cannot be set afterwards,
    // so nothing from a short file is used.
    ASSERT_TRUE(m_dir.WriteShort(PassRef::kFileName, std::vector<StPassData>{Pass(1, 1, 1), Pass(2, 1, 2)}));
    EXPECT_FALSE(m_pass.Initialize());
    EXPECT_FALSE(m_pass.IsLoad());
    EXPECT_FALSE(m_pass.SetServerSeason(1));
    EXPECT_EQ(m_pass.GetCurrentSeasonData(PASS_TYPE_BASIC), nullptr);
}

TEST_F(PassRefTest, ReleaseEmptiesTheTableButKeepsTheSeason)
{
    ASSERT_TRUE(Load({Pass(1, 5, 1), Pass(2, 5, 2), Pass(3, 5, 3)}));
    ASSERT_TRUE(m_pass.SetServerSeason(5));
    m_pass.Release();
    EXPECT_FALSE(m_pass.IsLoad());
    EXPECT_EQ(m_pass.GetPassTable().GetHeader().m_nRecordCount, 0u);
    // The season number outlives the table, but GetCurrentSeasonData looks its record up in the
    // table and so returns null after Release.
    EXPECT_EQ(m_pass.GetCurrentSeason(), 5);
    EXPECT_EQ(m_pass.GetCurrentSeasonData(PASS_TYPE_BASIC), nullptr);
}

} // namespace
