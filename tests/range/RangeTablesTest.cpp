// The range's built-in tables: the two texts as the program carries them and the game-data map they
// parse into.
#include "Mode/SingleShootingData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Define::SingleMode::Shooting;

// Splits the text at newlines and each line at tabs, keeping empty fields that stand before a tab.
// A line holding nothing but the three closing tabs therefore comes back as a row of three empty
// strings, and a text ending in such a line gives one row more than it has waves.
std::vector<std::vector<std::string>> Rows(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
    {
        std::vector<std::string> fields;
        std::istringstream cells(line);
        std::string field;
        while (std::getline(cells, field, '\t'))
            fields.push_back(field);
        rows.push_back(fields);
    }
    return rows;
}

TEST(RangeTablesTest, TheTextsHaveTheirLengthsRowsAndFraming)
{
    const std::string& game = GameTableText();
    const std::string& wave = WaveTableText();
    EXPECT_EQ(game.size(), 183u);
    EXPECT_EQ(wave.size(), 15181u);
    for (const std::string* text : {&game, &wave})
    {
        // Must hold before the checks below: on a shorter text size() - 3 would wrap round to a
        // huge offset and substr would throw instead of failing cleanly.
        ASSERT_GE(text->size(), 3u);
        EXPECT_EQ(text->substr(text->size() - 3), "\t\t\t") << "closed by three tabs, no newline";
        // Pins the closing run to exactly three tabs; the check above would also accept four or
        // more.
        EXPECT_NE(text->substr(text->size() - 4, 1), "\t");
    }
    EXPECT_EQ(std::count(game.begin(), game.end(), '\n'), 6);
    EXPECT_EQ(std::count(wave.begin(), wave.end(), '\n'), 524);

    // Every wave row: three empty fields, twelve numbers, an empty field; within its slots.
    int perWeapon[6] = {};
    // 524 newlines cut the text into 525 pieces, the last being the closing tabs. That piece has
    // to go before the loop, since it has no fourth field for stoi to read.
    std::vector<std::vector<std::string>> rows = Rows(wave);
    rows.pop_back(); // the closing tabs
    ASSERT_EQ(rows.size(), 524u);
    int lastKey = 0;
    for (const auto& row : rows)
    {
        // getline drops the empty field after the trailing tab.
        ASSERT_EQ(row.size(), 15u);
        EXPECT_TRUE(row[0].empty() && row[1].empty() && row[2].empty());
        // Weapon type and difficulty are written here from 1 up, while the parsed entries count
        // them from 0.
        const int t = std::stoi(row[3]);
        const int d = std::stoi(row[4]);
        const int up = std::stoi(row[5]);
        int flagged = 0;
        for (int r = 0; r < 7; ++r)
        {
            const int flag = std::stoi(row[6 + r]);
            EXPECT_TRUE(flag == 0 || flag == 1);
            flagged += flag;
        }
        const int targets = std::stoi(row[13]);
        const int penalties = std::stoi(row[14]);
        // Stops the test rather than noting a failure, because t - 1 indexes perWeapon below and a
        // value outside 1 to 6 would write past the array.
        ASSERT_TRUE(t >= 1 && t <= 6);
        EXPECT_TRUE(d >= 1 && d <= 5);
        EXPECT_TRUE(up >= 2 && up <= 36);
        EXPECT_TRUE(targets >= 1 && targets <= 10);
        EXPECT_TRUE(penalties >= 0 && penalties <= 19);
        // A slot row has ten slots, so the flagged rows offer ten places each. A wave of 2 targets
        // and 18 penalties on two flagged rows uses all 20 and still passes.
        EXPECT_GE(flagged * 10, targets + penalties) << "every row can place all its targets";
        // Difficulty stays below 10, so t * 10 + d sorts by weapon type first and difficulty
        // second: 1-5 gives 15 and 2-1 gives 21. Equal keys pass, as the waves of one group follow
        // one another.
        EXPECT_GE(t * 10 + d, lastKey) << "grouped 1-1, 1-2, ..., 6-5";
        lastKey = t * 10 + d;
        ++perWeapon[t - 1];
    }
    // The six counts add up to the 524 rows, and each is the sum of its five difficulties: weapon
    // type 1 as written has 6 + 28 + 22 + 24 + 19 = 99 waves.
    EXPECT_EQ(std::vector<int>(perWeapon, perWeapon + 6), (std::vector<int>{99, 99, 87, 76, 87, 76}));
}

// Rebuilds the rows of weapon types 1, 4 and 5 from those of 0, 2 and 3 for some difficulties. Up
// time and counts must be equal, while the slot flags move to lower row numbers by the shift given
// in the case.
TEST(RangeTablesTest, CopiedWeaponTypesMoveTheirSlotRowsNearer)
{
    std::vector<std::vector<std::string>> rows = Rows(WaveTableText());
    rows.pop_back();
    // Takes weapon type and difficulty from 0 and adds 1 to match the text. Dropping the first
    // five fields removes the key, so groups of different types compare directly: index 0 is the
    // up time, 1 to 7 the row flags, 8 the targets and 9 the penalties.
    auto group = [&](int t, int d)
    {
        std::vector<std::vector<std::string>> out;
        for (const auto& row : rows)
            if (std::stoi(row[3]) == t + 1 && std::stoi(row[4]) == d + 1)
                out.emplace_back(row.begin() + 5, row.end());
        return out;
    };
    struct Case
    {
        int copy, source, difficulty, shift;
    };
    for (const Case& c : {Case{1, 0, 0, 0}, Case{1, 0, 2, 0}, Case{1, 0, 3, 1}, Case{1, 0, 4, 1},
                          Case{4, 2, 0, 3}, Case{4, 2, 4, 3}, Case{5, 3, 3, 0}})
    {
        const auto copied = group(c.copy, c.difficulty);
        const auto source = group(c.source, c.difficulty);
        // The loop indexes source by the length of copied, so unequal groups must end the test
        // here.
        ASSERT_EQ(copied.size(), source.size());
        for (std::size_t i = 0; i < copied.size(); ++i)
        {
            // Starting from the whole source row keeps the up time and both counts; the flags
            // alone are rewritten. With a shift of 3, row 1 takes the flag of row 4, and rows 4 to
            // 6, which would read past row 6, become "0".
            std::vector<std::string> moved = source[i];
            for (int r = 0; r < 7; ++r)
                moved[1 + r] = r + c.shift < 7 ? source[i][1 + r + c.shift] : "0";
            EXPECT_EQ(copied[i], moved) << c.copy << "-" << c.difficulty << " row " << i;
        }
    }
    // The notation's order: count pairs first, then patterns (weapon type 0, difficulty 1).
    const auto first = group(0, 1);
    // Rows 0 and 6 share the counts 5 and 0 but differ in their slot rows, and row 7 returns to
    // the first pattern with 6 targets. A change in the nesting of counts and patterns would show
    // here.
    ASSERT_EQ(first.size(), 28u);
    EXPECT_EQ(first[0], (std::vector<std::string>{"15", "1", "1", "0", "0", "0", "0", "0", "5", "0"}));
    EXPECT_EQ(first[6], (std::vector<std::string>{"15", "0", "1", "1", "1", "0", "0", "0", "5", "0"}));
    EXPECT_EQ(first[7], (std::vector<std::string>{"15", "1", "1", "0", "0", "0", "0", "0", "6", "0"}));
}

TEST(RangeTablesTest, ParsingFillsThirtyEntriesAndTwiceGivesTheSameMap)
{
    ASSERT_TRUE(Mode::ParsingSingleShootingGameData());
    // Held by reference, so the second parse further down is seen through the same name.
    const auto& map = Mode::m_mapSingleShootingGameData;
    EXPECT_EQ(map.size(), 30u);
    struct Case
    {
        int key;
        std::size_t waves;
    };
    // A key is weapon type times 100 plus difficulty plus 1, both counted from 0: 405 is weapon
    // type 4 at difficulty 4, the fifth and hardest to confuse with its neighbour 505.
    for (const Case& c : {Case{1, 6}, Case{405, 16}, Case{505, 14}, Case{102, 28}, Case{303, 18}})
    {
        ASSERT_EQ(map.count(c.key), 1u) << c.key;
        EXPECT_EQ(map.at(c.key).vecWave.size(), c.waves) << c.key;
    }
    // Six weapon types with five difficulties make the 30 entries; 601 would be the first key of a
    // seventh type.
    EXPECT_EQ(map.count(601), 0u);
    // Reads key 303 through the key function, so that its arithmetic is checked against the
    // entry's own fields.
    const stGameInfo& info = map.at(GameInfoKey(3, 2));
    EXPECT_EQ(info.eWeaponType, 3);
    EXPECT_EQ(info.eDifficulty, 2);
    EXPECT_EQ(info.uTargetHP, 317u);
    EXPECT_FLOAT_EQ(info.fTimeLimit, 120.0f);
    EXPECT_EQ(info.uSpare, 1u);
    const stWaveInfo& wave = map.at(1).vecWave.back();
    EXPECT_EQ(wave.uUpTime, 20u);
    EXPECT_EQ(wave.iTargetCount, 5);
    EXPECT_EQ(wave.iPenaltyCount, 1);
    EXPECT_EQ(std::vector<bool>(wave.bRow, wave.bRow + 7),
              (std::vector<bool>{false, true, false, true, false, false, false}));

    // Copied before the second parse, which refills the same vector. Waves appended without
    // emptying would make it 32 instead of 16.
    const auto before = map.at(405).vecWave.size();
    ASSERT_TRUE(Mode::ParsingSingleShootingGameData());
    EXPECT_EQ(map.size(), 30u);
    EXPECT_EQ(map.at(405).vecWave.size(), before) << "emptied first, not doubled";
}

// Every entry by value: the game table's row of its weapon type, and its waves held by their count,
// their sums of up times, targets and penalties and how many waves may use each slot row, so that a
// single changed number anywhere in either table shows.
TEST(RangeTablesTest, EveryEntryHoldsItsTableValues)
{
    ASSERT_TRUE(Mode::ParsingSingleShootingGameData());
    const auto& map = Mode::m_mapSingleShootingGameData;
    // Indexed by weapon type, that is key / 100. The five difficulties of one type share its hit
    // points.
    const unsigned targetHP[WEAPON_TYPE_COUNT] = {130, 185, 119, 317, 180, 105};
    struct Waves
    {
        int key;
        std::size_t rows;
        unsigned upTimes;
        int targets, penalties;
        // How many waves have the flag of each slot row set. A wave counts once for each row it
        // may use, so the numbers can add up to more than the waves: key 1 has 6 waves but 4 + 4 +
        // 4 = 12.
        int perSlotRow[7];
    };
    const Waves waves[] = {
        {1, 6, 120, 30, 3, {0, 4, 4, 4, 0, 0, 0}},
        {2, 28, 420, 154, 28, {12, 20, 20, 12, 0, 0, 0}},
        {3, 22, 264, 122, 55, {14, 14, 14, 14, 0, 0, 0}},
        {4, 24, 240, 132, 96, {0, 18, 18, 18, 24, 0, 0}},
        {5, 19, 109, 69, 126, {0, 4, 16, 16, 16, 0, 0}},
        {101, 6, 120, 30, 3, {0, 4, 4, 4, 0, 0, 0}},
        {102, 28, 420, 154, 28, {12, 20, 20, 12, 0, 0, 0}},
        {103, 22, 264, 122, 55, {14, 14, 14, 14, 0, 0, 0}},
        {104, 24, 240, 132, 96, {18, 18, 18, 24, 0, 0, 0}},
        {105, 19, 109, 69, 126, {4, 16, 16, 16, 0, 0, 0}},
        {201, 9, 144, 36, 0, {0, 0, 0, 6, 6, 6, 0}},
        {202, 23, 480, 162, 37, {0, 0, 0, 11, 11, 12, 12}},
        {203, 18, 300, 123, 84, {0, 0, 0, 10, 10, 10, 12}},
        {204, 21, 270, 126, 150, {0, 0, 0, 13, 13, 13, 15}},
        {205, 16, 124, 70, 156, {0, 0, 0, 0, 14, 14, 14}},
        {301, 12, 300, 60, 12, {6, 6, 0, 0, 0, 0, 0}},
        {302, 18, 375, 90, 36, {12, 12, 0, 0, 0, 0, 0}},
        {303, 18, 432, 108, 108, {15, 15, 0, 0, 0, 0, 0}},
        {304, 14, 224, 70, 118, {14, 14, 0, 0, 0, 0, 0}},
        {305, 14, 168, 70, 169, {14, 14, 0, 0, 0, 0, 0}},
        {401, 9, 144, 36, 0, {6, 6, 6, 0, 0, 0, 0}},
        {402, 23, 480, 162, 37, {11, 11, 12, 12, 0, 0, 0}},
        {403, 18, 300, 123, 84, {10, 10, 10, 12, 0, 0, 0}},
        {404, 21, 270, 126, 150, {13, 13, 13, 15, 0, 0, 0}},
        {405, 16, 124, 70, 156, {0, 14, 14, 14, 0, 0, 0}},
        {501, 12, 300, 60, 12, {6, 6, 0, 0, 0, 0, 0}},
        {502, 18, 375, 90, 36, {12, 12, 0, 0, 0, 0, 0}},
        {503, 18, 432, 108, 108, {15, 15, 0, 0, 0, 0, 0}},
        {504, 14, 224, 70, 118, {14, 14, 0, 0, 0, 0, 0}},
        {505, 14, 168, 70, 169, {14, 14, 0, 0, 0, 0, 0}},
    };
    // The equal size, together with finding each listed key below, leaves no room for an entry
    // that the list lacks.
    ASSERT_EQ(map.size(), std::size(waves));
    for (const Waves& w : waves)
    {
        // at() throws on a key that is not there, so a missing entry must stop the test first,
        // with its key in the message.
        ASSERT_EQ(map.count(w.key), 1u) << w.key;
        const stGameInfo& info = map.at(w.key);
        EXPECT_EQ(info.eWeaponType, w.key / 100) << w.key;
        // Undoes the key: 305 % 100 is 5, less 1 gives difficulty 4.
        EXPECT_EQ(info.eDifficulty, w.key % 100 - 1) << w.key;
        EXPECT_FLOAT_EQ(info.fTimeLimit, 120.0f) << w.key;
        EXPECT_EQ(info.uTargetHP, targetHP[w.key / 100]) << w.key;
        EXPECT_EQ(info.uSpare, 1u) << w.key;

        unsigned upTimes = 0;
        int targets = 0, penalties = 0;
        // Sums start from zero inside the loop, so that one entry's waves don't run into the next
        // entry's totals.
        int perSlotRow[7] = {};
        for (const stWaveInfo& wave : info.vecWave)
        {
            upTimes += wave.uUpTime;
            targets += wave.iTargetCount;
            penalties += wave.iPenaltyCount;
            for (int r = 0; r < 7; ++r)
                perSlotRow[r] += wave.bRow[r] ? 1 : 0;
        }
        EXPECT_EQ(info.vecWave.size(), w.rows) << w.key;
        EXPECT_EQ(upTimes, w.upTimes) << w.key;
        EXPECT_EQ(targets, w.targets) << w.key;
        EXPECT_EQ(penalties, w.penalties) << w.key;
        EXPECT_EQ(std::vector<int>(perSlotRow, perSlotRow + 7),
                  std::vector<int>(w.perSlotRow, w.perSlotRow + 7))
            << w.key;
    }
}

// Telling rows of each weapon type, each found in its entry as often as the table writes it.
TEST(RangeTablesTest, TellingWaveRowsStandInTheirEntries)
{
    ASSERT_TRUE(Mode::ParsingSingleShootingGameData());
    const auto& map = Mode::m_mapSingleShootingGameData;
    struct Row
    {
        int key;
        unsigned upTime;
        // The slot rows a wave may use, written as digits from 0 to 6; rows not named must be
        // closed to it.
        const char* slotRows;
        int targets, penalties;
        // How many identical waves the entry holds. Most rows stand once, but 205 has its wave of
        // up time 3 with 2 targets and 8 penalties three times.
        int times;
    };
    const Row rows[] = {
        {1, 20, "23", 5, 0, 1},      {1, 20, "13", 5, 1, 1},     {2, 15, "123", 6, 2, 1},
        {3, 12, "0123", 7, 3, 1},    {5, 2, "1234", 1, 11, 1},   {5, 2, "234", 1, 0, 1},
        {104, 10, "123", 6, 5, 1},   {105, 7, "12", 4, 6, 1},    {105, 10, "123", 8, 9, 1},
        {201, 12, "34", 3, 0, 1},    {201, 16, "35", 4, 0, 1},   {201, 20, "45", 5, 0, 1},
        {202, 18, "56", 6, 4, 1},    {204, 4, "3456", 2, 12, 1}, {205, 3, "456", 2, 8, 3},
        {205, 18, "456", 10, 10, 1}, {301, 30, "1", 6, 2, 1},    {303, 36, "01", 9, 6, 1},
        {304, 6, "01", 2, 0, 1},     {305, 8, "01", 4, 16, 1},   {401, 16, "01", 4, 0, 1},
        {402, 23, "23", 8, 0, 1},    {405, 2, "123", 1, 19, 1},  {502, 29, "01", 6, 4, 1},
        {505, 4, "01", 2, 18, 1},
    };
    for (const Row& r : rows)
    {
        ASSERT_EQ(map.count(r.key), 1u) << r.key;
        // Turns the digits into flags: "0123" sets the first four and leaves the other three
        // false. A digit above 6 would write past the array.
        bool flags[7] = {};
        for (const char* digit = r.slotRows; *digit != '\0'; ++digit)
            flags[*digit - '0'] = true;
        const auto& waves = map.at(r.key).vecWave;
        // A wave counts when up time, both counts and the seven flags agree, so one with an extra
        // open row isn't taken for the same wave.
        const auto found = std::count_if(waves.begin(), waves.end(),
                                         [&](const stWaveInfo& w)
                                         {
                                             return w.uUpTime == r.upTime && w.iTargetCount == r.targets &&
                                                    w.iPenaltyCount == r.penalties &&
                                                    std::equal(flags, flags + 7, w.bRow);
                                         });
        EXPECT_EQ(found, r.times) << r.key << ": up " << r.upTime << ", " << r.targets << "+" << r.penalties
                                  << ": " << r.slotRows;
    }
}

TEST(RangeTablesTest, SlotsStartAndAreaBox)
{
    // The start lies at the middle of the box in x and z and on its upper face in y, since both
    // heights are 1280.
    EXPECT_EQ(kStartPosition, (pf::Float3{0.0f, 1280.0f, 0.0f}));
    EXPECT_EQ(kAreaBox.min, (pf::Float3{-15.0f, 1251.2f, -10.2f}));
    EXPECT_EQ(kAreaBox.max, (pf::Float3{15.0f, 1280.0f, 10.2f}));
    // The near arcs round the start at about 40, 65 and 100 units; the far rows straight lines.
    const float arcs[3] = {40.0f, 65.0f, 100.0f};
    // Rows 0 to 2 are measured by their distance from the start in the ground plane, height left
    // out. The tolerance of 6 lets single slots stand off the arc but keeps the three arcs apart.
    for (int r = 0; r < 3; ++r)
        for (const stTargetSlot& slot : kTargetSlots[r])
            EXPECT_NEAR(std::hypot(slot.x, slot.z), arcs[r], 6.0f) << r;
    const float lines[4] = {-120.0f, -200.0f, -240.0f, -280.0f};
    // Rows 3 to 6 share one z per row, so lines is read at r - 3. The first and last slots face
    // each other across the range with yaws of 90 and 270.
    for (int r = 3; r < 7; ++r)
    {
        for (const stTargetSlot& slot : kTargetSlots[r])
            EXPECT_FLOAT_EQ(slot.z, lines[r - 3]);
        EXPECT_FLOAT_EQ(kTargetSlots[r][0].yaw, 90.0f) << "the left wall";
        EXPECT_FLOAT_EQ(kTargetSlots[r][9].yaw, 270.0f) << "the right wall";
    }
    // In the farthest row the last but one slot also has the right wall's yaw, unlike a pattern of
    // one wall slot at each end would suggest.
    EXPECT_FLOAT_EQ(kTargetSlots[6][8].yaw, 270.0f);
    EXPECT_FLOAT_EQ(kTargetSlots[2][3].y, 1291.2f);
}

} // namespace
