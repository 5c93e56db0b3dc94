// The shooting range's score display, a code-built window under its registered tag (123): the round's
// score, never below 0, and its remaining time.
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include <algorithm>
#include <cstdint>

class SingleModeScoreUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 123;
    static constexpr int kRegistZOrder = 200;

    static SingleModeScoreUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeScoreUI>(scene, nullptr);
    }

    // The labels are built with the display's own layout.
    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeScoreUI"; }

    void InitScore() { m_iTotalScore = 0; }
    void UpdateScore(int delta) { m_iTotalScore = std::max(0, m_iTotalScore + delta); }
    void SetRemainTime(float seconds) { m_fRemainTime = seconds; }
    void BeginRecord(Define::SingleMode::Shooting::eDifficulty_Type difficulty)
    {
        m_eDifficulty = difficulty;
    }

    float GetRemainTime() const { return m_fRemainTime; }
    Define::SingleMode::Shooting::eDifficulty_Type GetDifficulty() const { return m_eDifficulty; }

    int m_iTotalScore = 0;

private:
    float m_fRemainTime = 0.0f;
    Define::SingleMode::Shooting::eDifficulty_Type m_eDifficulty = Define::SingleMode::Shooting::DIFFICULTY_0;
};
