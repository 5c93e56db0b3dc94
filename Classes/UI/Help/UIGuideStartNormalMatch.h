// The beginner guide's pointer overlay (town window 48): it darkens the town, lifts one real button
// of another window above the darkening, keeps that window's other buttons off and points at the
// lifted button with a pulsing arrow. Each pointing moves the guide's step on.
#pragma once

#include "UI/Foundation/IUserInterface.h"

namespace pf
{
class Button;
class ColorLayer;
class ImageNode;
} // namespace pf

namespace GuideSystem
{

class UIGuideStartNormalMatch : public IUserInterface
{
public:
    ~UIGuideStartNormalMatch() override;

    bool Initialize() override;
    void Refresh() override {}
    void Show(bool refresh) override;
    void Hide() override;

    // Stage 1: the HUD's play button, then the game-mode window's play button.
    void StepStartNormalMatch();
    // Stage 2: the game-mode window's guide button, then the first reward button of the unlock list.
    void StepUnlockMode();
    // Puts back what was lifted and points at the button of the guide's stage and step.
    void SetUIByStep();
    // The pointing is over: the first reward button goes back to its card.
    void FinishGuide();

    pf::ImageNode* GetArrow() const { return m_pArrow; }
    // The darkening under the lifted button; none before the first pointing.
    pf::ColorLayer* GetDarkening() const;

private:
    pf::Button* m_pPlayButton = nullptr;
    pf::Button* m_pPlayRight = nullptr;
    pf::Button* m_pGuideButton = nullptr;
    pf::Button* m_pFirstRewardButton = nullptr;
    pf::ImageNode* m_pArrow = nullptr;
};

} // namespace GuideSystem
