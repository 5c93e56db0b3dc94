// The shooting range's built-in data: the setting record of a round, the game and wave tables (texts
// compiled into the program and parsed on every load), the target slots, the start position and the
// box that holds the player.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace Define
{
namespace SingleMode
{
namespace Shooting
{

// 0-4 primary weapon categories, 5 secondary weapons; the tables number them from 1.
enum eWeapon_Type : std::int32_t
{
    WEAPON_TYPE_0 = 0,
    WEAPON_TYPE_1 = 1,
    WEAPON_TYPE_2 = 2,
    WEAPON_TYPE_3 = 3,
    WEAPON_TYPE_4 = 4,
    WEAPON_TYPE_SECONDARY = 5,
    WEAPON_TYPE_COUNT = 6,
};

// From the easiest to the hardest; the wave table numbers them from 1.
enum eDifficulty_Type : std::int32_t
{
    DIFFICULTY_0 = 0,
    DIFFICULTY_1 = 1,
    DIFFICULTY_2 = 2,
    DIFFICULTY_3 = 3,
    DIFFICULTY_4 = 4,
    DIFFICULTY_COUNT = 5,
};

// The settings of a round in the order the setup popup asks them; the mode opens the popup the same
// way at every step.
enum eSettingStep : std::int32_t
{
    SETTING_STEP_WEAPON_TYPE = 0,
    SETTING_STEP_WEAPON = 1,
    SETTING_STEP_DIFFICULTY = 2,
};

// The record a round is set up from.
struct stSettingConfig
{
    eWeapon_Type eWeaponType = WEAPON_TYPE_0;
    std::int32_t iWeaponNo = 0;
    eDifficulty_Type eDifficulty = DIFFICULTY_0;
};

// The three best scores of one weapon type at one difficulty, place 1 the best; a place whose weapon
// item number is 0 is empty.
struct stRankInfo
{
    static constexpr int kPlaceCount = 3;
    std::int32_t iWeaponNum[kPlaceCount] = {};
    std::int32_t iScore[kPlaceCount] = {};
};

// One wave row: how long its targets stand, the slot rows it may use and its target counts.
struct stWaveInfo
{
    std::uint32_t uUpTime = 0;
    bool bRow[7] = {};
    std::int32_t iTargetCount = 0;
    std::int32_t iPenaltyCount = 0;
};

// One weapon type at one difficulty.
struct stGameInfo
{
    std::int32_t eWeaponType = 0;
    std::int32_t eDifficulty = 0;
    float fTimeLimit = 0.0f;
    std::uint32_t uTargetHP = 0;
    std::uint32_t uSpare = 0;
    std::vector<stWaveInfo> vecWave;
};

// A target place: position in the range map's coordinates and yaw in degrees.
struct stTargetSlot
{
    float x;
    float y;
    float z;
    float yaw;
};

constexpr int kSlotRowCount = 7;
constexpr int kSlotColumnCount = 10;
extern const stTargetSlot kTargetSlots[kSlotRowCount][kSlotColumnCount];

// Where a round puts the player; the targets of slot rows 0-2 look at it.
extern const pf::Float3 kStartPosition;
// The box that holds the player (movement keeps him 2 units inside it in x and z).
extern const pf::Box3 kAreaBox;

// The built-in texts: tab-separated rows, three empty fields first and one empty field last, closed
// by three tabs without a newline.
const std::string& GameTableText();
const std::string& WaveTableText();

// Key of the game-data map: weapon type x 100 + difficulty + 1.
constexpr std::int32_t GameInfoKey(std::int32_t weaponType, std::int32_t difficulty)
{
    return weaponType * 100 + difficulty + 1;
}

} // namespace Shooting
} // namespace SingleMode
} // namespace Define

namespace Mode
{

extern std::map<std::int32_t, Define::SingleMode::Shooting::stGameInfo> m_mapSingleShootingGameData;

// Empties the game-data map and fills it again from the two tables; always true.
bool ParsingSingleShootingGameData();
void ParsingGameTableData();
void ParsingWaveTableData();

} // namespace Mode
