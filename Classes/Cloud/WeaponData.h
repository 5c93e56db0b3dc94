// Crosshair centre, nearest-hit distance, the default weapon record and the largest weapon statistics.
#pragma once

#include "pf/Math.h"

struct StWeaponData;

namespace Cloud
{
class StoreValues;

namespace WeaponData
{

constexpr int kWeaponStatCategoryCount = 5;

const pf::Float2& GetCenter();
void SetCenter(const pf::Float2& center);
float GetNearDistance();
void SetNearDistance(float distance);
// All zero: the record of a user whose current slot holds no weapon.
StWeaponData* GetDefaultWeaponData();
// WeaponStatCategory 0-4.
float GetMaxStat(unsigned char category);
void SetMaxStat(unsigned char category, float value);

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace WeaponData
} // namespace Cloud
