// The shooting range's score display, a code-built window under its registered tag (123): the
// difficulty's name, the round's score (never below 0) with its hit and penalty effects, and the
// remaining time in minutes, seconds and hundredths.
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Math.h"

#include <cstdint>

namespace pf
{
class ImageNode;
class Label;
class SceneNode;
} // namespace pf

class SingleModeScoreUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 123;
    static constexpr int kRegistZOrder = 200;
    static constexpr int kPenaltyLabelCount = 5;
    static constexpr int kTimeDigitCount = 6;

    static SingleModeScoreUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeScoreUI>(scene, nullptr);
    }

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeScoreUI"; }
    void onOpenUI(CommonScene*) override {}
    void onCloseUI(CommonScene*) override {}

    void InitScore();
    // A score change: +n with the hit sound, -n with the shake, the penalty sound and a rising
    // label; the score stops at 0.
    void UpdateScore(int delta);
    void BeginRecord(Define::SingleMode::Shooting::eDifficulty_Type difficulty);
    void SetRemainTime(float seconds);

    // ---- read back by the range's own checks ----
    float GetRemainTime() const { return m_fRemainTime; }
    Define::SingleMode::Shooting::eDifficulty_Type GetDifficulty() const { return m_eDifficulty; }
    pf::Label* GetDifficultyLabel() const { return m_pLabelDifficulty; }
    pf::ImageNode* GetScoreBoard() const { return m_pSprScoreBoard; }
    pf::Label* GetScoreLabel() const { return m_pLabelScore; }
    pf::SceneNode* GetScoreEffectNode() const { return m_pNodeScoreEffect; }
    pf::Label* GetTimeLabel(int digit) const { return m_pLabelTime[digit]; }
    // Where the score panel stands when no shake runs.
    const pf::Float2& GetScoreBoardHome() const { return m_vScoreBoardHome; }

private:
    pf::Label* m_pLabelDifficulty = nullptr;
    pf::ImageNode* m_pSprScoreBoard = nullptr;
    pf::Label* m_pLabelScore = nullptr;
    pf::SceneNode* m_pNodeScoreEffect = nullptr;
    pf::Label* m_pLabelTime[kTimeDigitCount] = {};

public:
    // Read by the range mode at a round's end.
    std::int32_t m_iTotalScore = 0;

private:
    // Every shake starts from here, so one cut short by the next leaves the panel in place.
    pf::Float2 m_vScoreBoardHome;
    float m_fRemainTime = 0.0f;
    Define::SingleMode::Shooting::eDifficulty_Type m_eDifficulty = Define::SingleMode::Shooting::DIFFICULTY_0;
};
