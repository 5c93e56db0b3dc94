// The beginner guide's notice that a game mode has been unlocked, the last step of the match-end
// popup chain. Its unlock animation starts at once, or after 3 s when it is the chain's first popup;
// it can be closed only once the animation has run.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

namespace pf
{
class ImageNode;
class Label;
class SceneNode;
} // namespace pf

namespace GuideSystem
{

class UIGuideUnlockModeNotice : public IUIPopupBase
{
public:
    static constexpr float kFirstPopupDelay = 3.0f;
    static constexpr float kUnlockSeconds = 0.5f;
    static constexpr int kActionTag = 1;

    bool Initialize() override;
    // The unlocked step's text, the lock shown again.
    void Refresh() override;
    // Picks the unlocked mode and runs the unlock animation.
    void Show(bool refresh) override;
    // Ignored until the animation has run.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/GuideUnlockModeNotice.json"; }
    void FillDefaultPopupInfo() override;

    void SetFirstPopup(bool first) { m_btFirstPopup = first ? 1 : 0; }
    bool IsFirstPopup() const { return m_btFirstPopup != 0; }
    bool CanClose() const { return m_bCanClose; }
    // The unlock step shown: the step whose games-played count is the guide's count; 0 when none.
    int GetUnlockedStep() const { return m_iUnlockedStep; }

private:
    void PlayUnlockAnimation();

    std::uint8_t m_btFirstPopup = 0;
    bool m_bCanClose = false;
    int m_iUnlockedStep = 0;
    pf::SceneNode* m_pLock = nullptr;
    pf::Label* m_pModeLabel = nullptr;
};

} // namespace GuideSystem
