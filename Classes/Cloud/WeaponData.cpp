/*
 * Keeps process-wide weapon values in file-local variables behind plain getters and setters, so
 * callers share one copy. The two test functions at the end put the start values back and list the
 * same variables by name.
 */
#include "Cloud/WeaponData.h"

#include "Cloud/StoreValues.h"
#include "Reference/ItemData.h"

#include <algorithm>

namespace Cloud
{
namespace WeaponData
{
namespace
{
pf::Float2 m_ptCenter;
float m_fNearDist = 0.0f;
StWeaponData m_defaultItemData{};
float m_fMaxGunStat[kWeaponStatCategoryCount] = {};
} // namespace

const pf::Float2& GetCenter()
{
    return m_ptCenter;
}
void SetCenter(const pf::Float2& center)
{
    m_ptCenter = center;
}
float GetNearDistance()
{
    return m_fNearDist;
}
void SetNearDistance(float distance)
{
    m_fNearDist = distance;
}
StWeaponData* GetDefaultWeaponData()
{
    // Hands out the address of the one shared record, so a write through it is seen by later
    // callers until ResetForTest.
    return &m_defaultItemData;
}
float GetMaxStat(unsigned char category)
{
    // The category is the array index itself and must be below kWeaponStatCategoryCount.
    return m_fMaxGunStat[category];
}
void SetMaxStat(unsigned char category, float value)
{
    m_fMaxGunStat[category] = value;
}

// The start values a new process has.
void ResetForTest()
{
    m_ptCenter = pf::Float2{};
    m_fNearDist = 0.0f;
    m_defaultItemData = StWeaponData{};
    std::fill(std::begin(m_fMaxGunStat), std::end(m_fMaxGunStat), 0.0f);
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    values.Add("m_ptCenter", m_ptCenter);
    values.Add("m_fNearDist", m_fNearDist);
    values.AddBytes("m_defaultItemData", &m_defaultItemData, sizeof m_defaultItemData);
    values.Add("m_fMaxGunStat", m_fMaxGunStat);
}

} // namespace WeaponData
} // namespace Cloud
