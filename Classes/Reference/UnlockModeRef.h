// Owner of the unlock steps and their rewards, with the map from a games-played count to its reward key.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/UnlockModeData.h"

#include <cstdint>
#include <map>

class UnlockModeRef
{
public:
    using RewardTable = CSV_DATA<int, StUnlockModeRewardData>;
    using StepTable = CSV_DATA<int, StUnlockModeData>;

    static constexpr const char* kRewardFileName = "UnlockModeReward.dat";
    static constexpr const char* kStepFileName = "UnlockMode.dat";

    UnlockModeRef() = default;
    ~UnlockModeRef()
    {
        Release();
        m_mapGameCountRewardKey.clear();
    }

    // The rewards, then the steps, then the game-count map; false when a file fails or a step is missing.
    bool Initialize();
    // Empties both tables; the game-count map stays.
    void Release();

    // The reward key of the step that unlocks at this games-played count; 0 when none.
    std::uint32_t GetRewardKey(std::uint8_t gameCount) const;
    // Maps each step 1..N (N = number of step ids) by its games-played count, the lower step winning a
    // shared count; false at the first missing step number, keeping the entries made so far.
    bool MakeGameCountRewardKey();

    StUnlockModeRewardData* AllocUnlockModeReward(std::uint64_t recordSize, std::uint64_t count,
                                                  std::uint64_t dataSize)
    {
        return m_csvReward.Alloc(recordSize, count, dataSize);
    }
    StUnlockModeData* AllocUnlockMode(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize)
    {
        return m_csvStep.Alloc(recordSize, count, dataSize);
    }
    void InsertItem(int slot, const StUnlockModeRewardData& rec) { m_csvReward.Insert(slot, rec); }
    void InsertItem(int slot, const StUnlockModeData& rec) { m_csvStep.Insert(slot, rec); }

    // Step by number (1..N), reward by the games-played count of its step.
    const StUnlockModeData* GetUnlockModeData(int step) const { return m_csvStep.GetData(step); }
    const StUnlockModeRewardData* GetUnlockModeRewardData(int id) const { return m_csvReward.GetData(id); }
    int GetUnlockModeCount() const { return m_csvStep.GetDataCount(); }
    const StepTable& GetUnlockModeTable() const { return m_csvStep; }
    const RewardTable& GetUnlockModeRewardTable() const { return m_csvReward; }

private:
    RewardTable m_csvReward;
    StepTable m_csvStep;
    std::map<std::uint8_t, std::uint32_t> m_mapGameCountRewardKey;
};
