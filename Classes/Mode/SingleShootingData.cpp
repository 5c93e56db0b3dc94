/*
 * Supplies the shooting range's slot positions and turns two built-in tables into the game-data
 * map. The wave table is kept in a compact notation that is expanded into rows, copied for further
 * weapon types and written out as tab-separated text, which the parsers then read back. The game
 * table has to be parsed first, because it creates the map entries to which the wave parser
 * appends its rows. Weapon types and difficulties count from 0 in the code and from 1 in the wave
 * text, and GameInfoKey joins the two.
 */
#include "Mode/SingleShootingData.h"

#include <cstdlib>
#include <sstream>

namespace Define
{
namespace SingleMode
{
namespace Shooting
{

// The first index is the slot row that a wave flags, the second the place in it. Rows 0 to 2 are
// arcs of roughly 40, 65 and 100 units around the start and have yaw 0, because their targets are
// turned by SetLookAt; rows 3 to 6 are straight lines at a fixed z, with 90 or 270 degrees for the
// places at x = -107.2 and 107.2.
const stTargetSlot kTargetSlots[kSlotRowCount][kSlotColumnCount] = {
    {{-38.8f, 1276.8f, -6.0f, 0.0f},
     {-34.6f, 1276.8f, -18.9f, 0.0f},
     {-26.8f, 1276.8f, -29.7f, 0.0f},
     {-15.3f, 1276.8f, -37.2f, 0.0f},
     {0.0f, 1276.8f, -40.0f, 0.0f},
     {15.9f, 1276.8f, -37.2f, 0.0f},
     {27.6f, 1276.8f, -30.0f, 0.0f},
     {35.6f, 1276.8f, -18.9f, 0.0f},
     {39.6f, 1276.8f, -6.0f, 0.0f},
     {40.6f, 1276.8f, 8.5f, 0.0f}},
    {{-63.8f, 1278.4f, -9.2f, 0.0f},
     {-57.5f, 1278.4f, -29.0f, 0.0f},
     {-47.2f, 1278.4f, -45.0f, 0.0f},
     {-33.6f, 1278.4f, -58.0f, 0.0f},
     {-12.8f, 1278.4f, -65.0f, 0.0f},
     {12.8f, 1278.4f, -65.0f, 0.0f},
     {33.9f, 1278.4f, -57.2f, 0.0f},
     {49.4f, 1278.4f, -44.7f, 0.0f},
     {58.5f, 1278.4f, -28.8f, 0.0f},
     {64.6f, 1278.4f, -9.2f, 0.0f}},
    {{-99.1f, 1280.0f, -8.6f, 0.0f},
     {-91.3f, 1280.0f, -40.0f, 0.0f},
     {-77.3f, 1280.0f, -62.8f, 0.0f},
     {-54.0f, 1291.2f, -84.8f, 0.0f},
     {-25.6f, 1280.0f, -97.3f, 0.0f},
     {0.0f, 1280.0f, -101.0f, 0.0f},
     {25.6f, 1280.0f, -97.3f, 0.0f},
     {54.4f, 1280.0f, -84.8f, 0.0f},
     {77.5f, 1280.0f, -64.0f, 0.0f},
     {93.2f, 1280.0f, -40.3f, 0.0f}},
    {{-107.2f, 1306.4f, -120.0f, 90.0f},
     {-38.4f, 1285.2f, -120.0f, 0.0f},
     {-12.8f, 1285.2f, -120.0f, 0.0f},
     {12.8f, 1285.2f, -120.0f, 0.0f},
     {40.0f, 1294.4f, -120.0f, 0.0f},
     {62.5f, 1294.4f, -120.0f, 0.0f},
     {76.2f, 1285.2f, -120.0f, 0.0f},
     {89.6f, 1285.2f, -120.0f, 0.0f},
     {89.6f, 1315.8f, -120.0f, 0.0f},
     {107.2f, 1300.0f, -120.0f, 270.0f}},
    {{-107.2f, 1316.4f, -200.0f, 90.0f},
     {-76.8f, 1296.0f, -200.0f, 0.0f},
     {-51.2f, 1296.0f, -200.0f, 0.0f},
     {-25.6f, 1296.0f, -200.0f, 0.0f},
     {0.0f, 1296.0f, -200.0f, 0.0f},
     {25.6f, 1296.0f, -200.0f, 0.0f},
     {51.2f, 1296.0f, -200.0f, 0.0f},
     {76.8f, 1296.0f, -200.0f, 0.0f},
     {89.6f, 1316.0f, -200.0f, 0.0f},
     {107.2f, 1330.4f, -200.0f, 270.0f}},
    {{-107.2f, 1331.2f, -240.0f, 90.0f},
     {-89.6f, 1308.8f, -240.0f, 0.0f},
     {-64.0f, 1320.0f, -240.0f, 0.0f},
     {-38.4f, 1320.0f, -240.0f, 0.0f},
     {-12.8f, 1308.8f, -240.0f, 0.0f},
     {12.8f, 1308.8f, -240.0f, 0.0f},
     {38.4f, 1308.8f, -240.0f, 0.0f},
     {64.0f, 1308.8f, -240.0f, 0.0f},
     {89.6f, 1308.8f, -240.0f, 0.0f},
     {107.2f, 1334.4f, -240.0f, 270.0f}},
    {{-107.2f, 1347.1f, -280.0f, 90.0f},
     {-85.4f, 1321.6f, -280.0f, 0.0f},
     {-59.8f, 1321.6f, -280.0f, 0.0f},
     {-25.6f, 1321.6f, -280.0f, 0.0f},
     {0.0f, 1321.6f, -280.0f, 0.0f},
     {25.6f, 1321.6f, -280.0f, 0.0f},
     {51.2f, 1321.6f, -280.0f, 0.0f},
     {77.2f, 1321.6f, -280.0f, 0.0f},
     {107.2f, 1339.4f, -280.0f, 270.0f},
     {107.2f, 1354.7f, -280.0f, 270.0f}},
};

// The start lies in the middle of the area box in x and z, and its height is the box's upper face.
const pf::Float3 kStartPosition{0.0f, 1280.0f, 0.0f};
const pf::Box3 kAreaBox{pf::Float3{-15.0f, 1251.2f, -10.2f}, pf::Float3{15.0f, 1280.0f, 10.2f}};

namespace
{

// The wave rows of one weapon type and difficulty, written compactly: groups "up U, n+p[, n+p...]:
// patterns" separated by ';', one row per count pair and pattern, in that order ("and" may join
// the last pair, "each" may lead the patterns). A pattern lists the digits of its slot rows; a group
// without patterns takes the fallback.
struct WaveGroup
{
    int weaponType;
    int difficulty;
    const char* notation;
    // Must be set when a group in the notation has no colon, since ExpandGroup then builds a
    // string from it.
    const char* fallbackPattern;
};

// SetWave draws one row with equal chance, so a pattern written three times, as in "456 456 456",
// comes up three times as often. A pattern needs at least one digit for every ten targets and
// penalties together, because a slot row has ten places: 5+15 needs two digits, as in "01".
const WaveGroup kOwnWaves[] = {
    {0, 0, "up 20, 5+0: 23 12 13; up 20, 5+1: 23 12 13", nullptr},
    {0, 1, "up 15, 5+0, 6+0, 5+2 and 6+2: each 01 02 12 13 23 012 123", nullptr},
    {0, 2,
     "up 12, 5+2: 01 02 03 12 13 23; up 12, 6+2: 012 013 023 123; up 12, 7+2: 0123; "
     "up 12, 5+3: 01 02 03 12 13 23; up 12, 6+3: 012 013 023 123; up 12, 7+3: 0123",
     nullptr},
    {0, 3, "up 10, 5+3, 6+3, 5+4, 6+4, 5+5 and 6+5: each 234 134 124 1234", nullptr},
    {0, 4,
     "up 7, 4+6: 23 34 24; up 7, 4+8: 234; up 2, 1+11: 1234; up 3, 2+10: 1234; up 10, 8+9: 234; "
     "up 7, 5+6: 23; up 7, 5+7: 34; up 7, 5+8: 24; up 7, 5+9: 234; up 2, 1+5: 1234; up 3, 2+5: 1234; "
     "up 7, 4+7: 23 34 24; up 7, 4+9: 234; up 2, 1+0: 234; up 3, 2+0: 234",
     nullptr},
    {2, 0, "up 12, 3+0: 34 35 45; up 16, 4+0: 34 35 45; up 20, 5+0: 34 35 45", nullptr},
    {2, 1,
     "up 21, 7+0: 34; up 21, 7+1: 35 36 45 46 56; up 21, 7+2: 34 35 36 45 46 56; "
     "up 18, 6+4: 35 36 45 46 56; up 23, 8+0: 34 35 36 45 46 56",
     nullptr},
    {2, 2,
     "up 17, 7+4: 34 36 46; up 17, 7+5: 35 45 56 346 356 456; up 19, 8+4: 346; up 19, 8+5: 356; "
     "up 19, 8+6: 456; up 15, 6+4: 34 36 46; up 15, 6+5: 35 45 56",
     nullptr},
    {2, 3,
     "up 15, 7+7: 34 35 36 45 46 56 346 356 456; up 13, 6+6: 34 35 36 45 46 56 346 356 456; "
     "up 4, 2+12: 3456; up 6, 3+11: 3456; up 8, 4+10: 3456",
     nullptr},
    {2, 4,
     "up 9, 5+10: 45 56 46 456; up 11, 6+9: 45 56 46 456; up 3, 2+8: 456 456 456; "
     "up 5, 3+9: 456 456 456; up 2, 1+19: 456; up 18, 10+10: 456",
     nullptr},
    {3, 0,
     "up 20, 4+0: 0 1; up 25, 5+0: 0 1; up 30, 6+0: 0 1; up 20, 4+2: 0 1; up 25, 5+2: 0 1; up 30, 6+2: 0 1",
     nullptr},
    {3, 1,
     "up 14, 4+0: 0 1 01; up 18, 5+0: 0 1 01; up 21, 6+0: 0 1 01; up 19, 4+4: 0 1 01; "
     "up 24, 5+4: 0 1 01; up 29, 6+4: 0 1 01",
     nullptr},
    {3, 2,
     "up 16, 4+6: 0 1 01; up 20, 5+5: 0 1 01; up 24, 6+4: 0 1 01; up 28, 7+4: 01; up 32, 8+4: 01; "
     "up 36, 9+4: 01; up 16, 4+11: 01; up 20, 5+10: 01; up 24, 6+9: 01; up 28, 7+8: 01; "
     "up 32, 8+7: 01; up 36, 9+6: 01",
     nullptr},
    {3, 3,
     "up 16, 5+15; up 20, 6+14; up 23, 7+13; up 26, 8+12; up 16, 5+10; up 20, 6+9; up 23, 7+8; "
     "up 26, 8+7; up 6, 2+0; up 9, 3+0; up 12, 4+0; up 6, 2+10; up 9, 3+10; up 12, 4+10",
     "01"},
    {3, 4,
     "up 13, 5+15; up 15, 6+14; up 18, 7+13; up 20, 8+12; up 13, 5+10; up 15, 6+9; up 18, 7+8; "
     "up 20, 8+7; up 4, 2+10; up 6, 3+10; up 8, 4+10; up 4, 2+18; up 6, 3+17; up 8, 4+16",
     "01"},
};

// The weapon types made of another's rows: from difficulty on, every flagged slot row moved nearer by
// shift (row r becomes row r - shift); the difficulties below it copied as they stand.
struct WaveCopy
{
    int weaponType;
    int source;
    int fromDifficulty;
    int shift;
};

// A shift drops flags of rows below it, so the source must not use them: type 2 starts at row 3
// and can move by 3, and type 0 has no row 0 from difficulty 3 on and can move by 1. The last
// entry starts at 5, which no difficulty reaches, so it is a plain copy.
const WaveCopy kCopiedWaves[] = {{1, 0, 3, 1}, {4, 2, 0, 3}, {5, 3, 5, 0}};

struct WaveRow
{
    unsigned upTime;
    bool rows[kSlotRowCount];
    int targets;
    int penalties;
};

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty text gives no parts. Two separators in a row give an empty part, but one at the very
// end adds nothing.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(Trim(part));
    return parts;
}

// Takes the groups in turn, then the count pairs, then the patterns: "up 20, 5+0: 23 12 13"
// becomes three rows with up time 20, five targets and no penalties.
std::vector<WaveRow> ExpandGroup(const WaveGroup& group)
{
    std::vector<WaveRow> rows;
    for (const std::string& entry : Split(group.notation, ';'))
    {
        // Without a colon the position is npos, and substr then returns the whole entry as the
        // head.
        const std::size_t colon = entry.find(':');
        std::string head = entry.substr(0, colon);
        std::string patterns = colon == std::string::npos ? group.fallbackPattern : entry.substr(colon + 1);
        patterns = Trim(patterns);
        if (patterns.compare(0, 5, "each ") == 0)
            patterns = patterns.substr(5);
        // "up U, a+b, c+d and e+f"
        const std::size_t and_ = head.find(" and ");
        // Both the search text and the length replaced are five characters, so "5+2 and 6+2"
        // becomes "5+2, 6+2". One "and" per group is handled.
        if (and_ != std::string::npos)
            head.replace(and_, 5, ", ");
        std::vector<std::string> fields = Split(head, ',');
        // Skips the three characters of "up ", so the first field has to begin with exactly that.
        const unsigned upTime = static_cast<unsigned>(std::strtoul(fields[0].c_str() + 3, nullptr, 10));
        for (std::size_t i = 1; i < fields.size(); ++i)
        {
            const std::size_t plus = fields[i].find('+');
            const int targets = std::atoi(fields[i].substr(0, plus).c_str());
            const int penalties = std::atoi(fields[i].substr(plus + 1).c_str());
            for (const std::string& pattern : Split(patterns, ' '))
            {
                if (pattern.empty())
                    continue;
                WaveRow row{upTime, {}, targets, penalties};
                // Each digit is used directly as an index, so patterns may hold 0 to 6 and nothing
                // else.
                for (char digit : pattern)
                    row.rows[digit - '0'] = true;
                rows.push_back(row);
            }
        }
    }
    return rows;
}

// The first row of type 0 at difficulty 0, pattern 23, reads 1 1 20, then the flags 0 0 1 1 0 0 0,
// then 5 0. ParsingWaveTableData reads the fields in this same order, so the two must change
// together.
void AppendRow(std::string& text, int weaponType, int difficulty, const WaveRow& row)
{
    text += "\t\t\t";
    text += std::to_string(weaponType + 1) + '\t' + std::to_string(difficulty + 1) + '\t' +
            std::to_string(row.upTime) + '\t';
    for (bool flag : row.rows)
        text += flag ? "1\t" : "0\t";
    text += std::to_string(row.targets) + '\t' + std::to_string(row.penalties) + "\t\n";
}

std::string BuildWaveText()
{
    std::map<std::pair<int, int>, std::vector<WaveRow>> groups;
    // The own groups come first because the copies below read them from the same map.
    for (const WaveGroup& group : kOwnWaves)
        groups[{group.weaponType, group.difficulty}] = ExpandGroup(group);
    for (const WaveCopy& copy : kCopiedWaves)
        for (int d = 0; d < DIFFICULTY_COUNT; ++d)
        {
            // A copy of the source rows, so shifting them leaves the source type's rows as they
            // are.
            std::vector<WaveRow> rows = groups[{copy.source, d}];
            if (d >= copy.fromDifficulty)
                for (WaveRow& row : rows)
                {
                    WaveRow moved = row;
                    // With shift 1 the pattern 234 becomes 123: row 1 takes the flag of row 2 and
                    // so on, and the rows at the far end, which have no source, become false.
                    for (int r = 0; r < kSlotRowCount; ++r)
                        moved.rows[r] = r + copy.shift < kSlotRowCount && row.rows[r + copy.shift];
                    row = moved;
                }
            groups[{copy.weaponType, d}] = rows;
        }
    std::string text;
    for (const auto& group : groups)
        for (const WaveRow& row : group.second)
            AppendRow(text, group.first.first, group.first.second, row);
    text += "\t\t\t";
    return text;
}

// One line per weapon type, in type order: five time limits, one per difficulty, then the target's
// hit points and the spare value.
std::string BuildGameText()
{
    static const unsigned kTargetHP[WEAPON_TYPE_COUNT] = {130, 185, 119, 317, 180, 105};
    std::string text;
    for (unsigned hp : kTargetHP)
        text += "\t\t\t120\t120\t120\t120\t120\t" + std::to_string(hp) + "\t1\t\n";
    text += "\t\t\t";
    return text;
}

} // namespace

const std::string& GameTableText()
{
    static const std::string kText = BuildGameText();
    return kText;
}

const std::string& WaveTableText()
{
    static const std::string kText = BuildWaveText();
    return kText;
}

} // namespace Shooting
} // namespace SingleMode
} // namespace Define

namespace Mode
{

using Define::SingleMode::Shooting::GameInfoKey;
using Define::SingleMode::Shooting::stGameInfo;
using Define::SingleMode::Shooting::stWaveInfo;

// Pointers to its entries are held while a round runs. Adding entries leaves them valid, but
// clearing the map does not.
std::map<std::int32_t, stGameInfo> m_mapSingleShootingGameData;

namespace
{
// Standard extraction: a value that cannot be read stays 0 (and so do the ones after it).
template <class T> T Read(std::istringstream& in)
{
    T value{};
    // A number too large for the type makes the extraction store the type's limit, so the value is
    // put back to 0 here.
    if (!(in >> value))
        value = T{};
    return value;
}
} // namespace

bool ParsingSingleShootingGameData()
{
    m_mapSingleShootingGameData.clear();
    ParsingGameTableData();
    ParsingWaveTableData();
    return true;
}

void ParsingGameTableData()
{
    std::istringstream table(Define::SingleMode::Shooting::GameTableText());
    // The line number is the weapon type. The six lines times five difficulties make 30 entries,
    // and the closing line of tabs is not read.
    for (int j = 0; j < Define::SingleMode::Shooting::WEAPON_TYPE_COUNT; ++j)
    {
        std::string line;
        std::getline(table, line);
        std::istringstream in(line);
        float limits[Define::SingleMode::Shooting::DIFFICULTY_COUNT];
        for (float& limit : limits)
            limit = Read<float>(in);
        // Read once per line, so the five difficulties of a weapon type share the hit points and
        // differ in their time limits.
        const unsigned hp = Read<unsigned>(in);
        const unsigned spare = Read<unsigned>(in);
        for (int i = 0; i < Define::SingleMode::Shooting::DIFFICULTY_COUNT; ++i)
        {
            stGameInfo& info = m_mapSingleShootingGameData[GameInfoKey(j, i)];
            info.eWeaponType = j;
            info.eDifficulty = i;
            info.fTimeLimit = limits[i];
            info.uTargetHP = hp;
            info.uSpare = spare;
        }
    }
}

// Rows are appended, so running this again without clearing the map first would double every wave.
void ParsingWaveTableData()
{
    std::istringstream table(Define::SingleMode::Shooting::WaveTableText());
    std::string line;
    while (std::getline(table, line))
    {
        std::istringstream in(line);
        const int t = Read<int>(in);
        const int d = Read<int>(in);
        // The text counts from 1, so type 3 and difficulty 4 give 2 x 100 + 4 = 204, the same as
        // GameInfoKey(2, 3). The closing line of tabs reads as 0 and 0, gives -100, finds no entry
        // and is passed over.
        auto entry = m_mapSingleShootingGameData.find((t - 1) * 100 + d);
        if (entry == m_mapSingleShootingGameData.end())
            continue;
        stWaveInfo wave;
        wave.uUpTime = Read<unsigned>(in);
        for (bool& row : wave.bRow)
            row = Read<int>(in) != 0;
        wave.iTargetCount = Read<int>(in);
        wave.iPenaltyCount = Read<int>(in);
        entry->second.vecWave.push_back(wave);
    }
}

} // namespace Mode
