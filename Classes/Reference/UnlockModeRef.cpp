/*
 * Loads the reward and step tables and derives from the steps a map that answers GetRewardKey. The
 * map holds copies of the keys, so steps inserted later show up in it only after
 * MakeGameCountRewardKey runs again. A failed load returns before that rebuild and leaves the
 * earlier map in place.
 */
#include "Reference/UnlockModeRef.h"

bool UnlockModeRef::Initialize()
{
    if (!m_csvReward.LoadCSV(kRewardFileName))
        return false;
    if (!m_csvStep.LoadCSV(kStepFileName))
        return false;
    return MakeGameCountRewardKey();
}

void UnlockModeRef::Release()
{
    m_csvReward.Clear();
    m_csvStep.Clear();
}

std::uint32_t UnlockModeRef::GetRewardKey(std::uint8_t gameCount) const
{
    auto it = m_mapGameCountRewardKey.find(gameCount);
    return it == m_mapGameCountRewardKey.end() ? 0 : it->second;
}

bool UnlockModeRef::MakeGameCountRewardKey()
{
    // Built from the loaded steps alone: the keys of a table loaded before them go.
    m_mapGameCountRewardKey.clear();
    const int steps = m_csvStep.GetDataCount();
    for (int k = 1; k <= steps; ++k)
    {
        const StUnlockModeData* step = m_csvStep.GetData(k);
        if (step == nullptr)
            return false;
        // emplace keeps an existing entry: if steps 2 and 3 both have count 5, the key of step 2
        // stays.
        m_mapGameCountRewardKey.emplace(step->m_byGameCount, static_cast<std::uint32_t>(step->m_nRewardKey));
    }
    return true;
}
