// The range's built-in tables: the two texts as the program carries them and the game-data map they
// parse into.
#include "Mode/SingleShootingData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using namespace Define::SingleMode::Shooting;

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
        ASSERT_GE(text->size(), 3u);
        EXPECT_EQ(text->substr(text->size() - 3), "\t\t\t") << "closed by three tabs, no newline";
        EXPECT_NE(text->substr(text->size() - 4, 1), "\t");
    }
    EXPECT_EQ(std::count(game.begin(), game.end(), '\n'), 6);
    EXPECT_EQ(std::count(wave.begin(), wave.end(), '\n'), 524);

    // Every wave row: three empty fields, twelve numbers, an empty field; within its slots.
    int perWeapon[6] = {};
    std::vector<std::vector<std::string>> rows = Rows(wave);
    rows.pop_back(); // the closing tabs
    ASSERT_EQ(rows.size(), 524u);
    int lastKey = 0;
    for (const auto& row : rows)
    {
        // getline drops the empty field after the trailing tab.
        ASSERT_EQ(row.size(), 15u);
        EXPECT_TRUE(row[0].empty() && row[1].empty() && row[2].empty());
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
        ASSERT_TRUE(t >= 1 && t <= 6);
        EXPECT_TRUE(d >= 1 && d <= 5);
        EXPECT_TRUE(up >= 2 && up <= 36);
        EXPECT_TRUE(targets >= 1 && targets <= 10);
        EXPECT_TRUE(penalties >= 0 && penalties <= 19);
        EXPECT_GE(flagged * 10, targets + penalties) << "every row can place all its targets";
        EXPECT_GE(t * 10 + d, lastKey) << "grouped 1-1, 1-2, ..., 6-5";
        lastKey = t * 10 + d;
        ++perWeapon[t - 1];
    }
    EXPECT_EQ(std::vector<int>(perWeapon, perWeapon + 6), (std::vector<int>{99, 99, 87, 76, 87, 76}));
}

TEST(RangeTablesTest, CopiedWeaponTypesMoveTheirSlotRowsNearer)
{
    std::vector<std::vector<std::string>> rows = Rows(WaveTableText());
    rows.pop_back();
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
        ASSERT_EQ(copied.size(), source.size());
        for (std::size_t i = 0; i < copied.size(); ++i)
        {
            std::vector<std::string> moved = source[i];
            for (int r = 0; r < 7; ++r)
                moved[1 + r] = r + c.shift < 7 ? source[i][1 + r + c.shift] : "0";
            EXPECT_EQ(copied[i], moved) << c.copy << "-" << c.difficulty << " row " << i;
        }
    }
    // The notation's order: count pairs first, then patterns (weapon type 0, difficulty 1).
    const auto first = group(0, 1);
    ASSERT_EQ(first.size(), 28u);
    EXPECT_EQ(first[0], (std::vector<std::string>{"15", "1", "1", "0", "0", "0", "0", "0", "5", "0"}));
    EXPECT_EQ(first[6], (std::vector<std::string>{"15", "0", "1", "1", "1", "0", "0", "0", "5", "0"}));
    EXPECT_EQ(first[7], (std::vector<std::string>{"15", "1", "1", "0", "0", "0", "0", "0", "6", "0"}));
}

TEST(RangeTablesTest, ParsingFillsThirtyEntriesAndTwiceGivesTheSameMap)
{
    ASSERT_TRUE(Mode::ParsingSingleShootingGameData());
    const auto& map = Mode::m_mapSingleShootingGameData;
    EXPECT_EQ(map.size(), 30u);
    struct Case
    {
        int key;
        std::size_t waves;
    };
    for (const Case& c : {Case{1, 6}, Case{405, 16}, Case{505, 14}, Case{102, 28}, Case{303, 18}})
    {
        ASSERT_EQ(map.count(c.key), 1u) << c.key;
        EXPECT_EQ(map.at(c.key).vecWave.size(), c.waves) << c.key;
    }
    EXPECT_EQ(map.count(601), 0u);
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

    const auto before = map.at(405).vecWave.size();
    ASSERT_TRUE(Mode::ParsingSingleShootingGameData());
    EXPECT_EQ(map.size(), 30u);
    EXPECT_EQ(map.at(405).vecWave.size(), before) << "emptied first, not doubled";
}

TEST(RangeTablesTest, SlotsStartAndAreaBox)
{
    EXPECT_EQ(kStartPosition, (pf::Float3{0.0f, 1280.0f, 0.0f}));
    EXPECT_EQ(kAreaBox.min, (pf::Float3{-15.0f, 1251.2f, -10.2f}));
    EXPECT_EQ(kAreaBox.max, (pf::Float3{15.0f, 1280.0f, 10.2f}));
    // The near arcs round the start at about 40, 65 and 100 units; the far rows straight lines.
    const float arcs[3] = {40.0f, 65.0f, 100.0f};
    for (int r = 0; r < 3; ++r)
        for (const stTargetSlot& slot : kTargetSlots[r])
            EXPECT_NEAR(std::hypot(slot.x, slot.z), arcs[r], 6.0f) << r;
    const float lines[4] = {-120.0f, -200.0f, -240.0f, -280.0f};
    for (int r = 3; r < 7; ++r)
    {
        for (const stTargetSlot& slot : kTargetSlots[r])
            EXPECT_FLOAT_EQ(slot.z, lines[r - 3]);
        EXPECT_FLOAT_EQ(kTargetSlots[r][0].yaw, 90.0f) << "the left wall";
        EXPECT_FLOAT_EQ(kTargetSlots[r][9].yaw, 270.0f) << "the right wall";
    }
    EXPECT_FLOAT_EQ(kTargetSlots[6][8].yaw, 270.0f);
    EXPECT_FLOAT_EQ(kTargetSlots[2][3].y, 1291.2f);
}

} // namespace
