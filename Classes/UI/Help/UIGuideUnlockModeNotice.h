// The beginner guide's notice that a game mode has been unlocked, the last popup of the match-end
// trail: the mode, its map (or all maps), a beam of light and a sound. It starts 3 s late when it is
// the trail's first popup, may be closed 1.5 s after its sound and hides itself 2 s later.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>

namespace GuideSystem
{

class UIGuideUnlockModeNotice : public IUIPopupBase
{
public:
    static constexpr float kFirstInTrailDelay = 3.0f;
    static constexpr float kClosableAfter = 1.5f;
    static constexpr float kShownAfterClosable = 2.0f;
    static constexpr std::uint8_t kAll = 255;

    bool Initialize() override;
    void Refresh() override {}
    // Picks the unlocked mode and map, applies the guide's end rule and runs the unlock action.
    void Show(bool refresh) override;
    // Ignored until the notice may close.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/GuideUnlockModeNotice.json"; }
    void FillDefaultPopupInfo() override;

    void SetUICapInsets();
    void ResetUI();
    void RunUnlockAction();
    void SetUnlockModeName(std::uint8_t mode);
    void SetMapSprite(std::uint8_t map);
    void ClickCloseButton();

    // Set by the trail before showing: no level-up popup ran before it.
    void SetFirstPopup(bool first) { m_bFirstInTrail = first; }
    bool IsFirstPopup() const { return m_bFirstInTrail; }
    bool CanClose() const { return m_bClosable; }

private:
    bool m_bFirstInTrail = false;
    bool m_bClosable = false;
};

} // namespace GuideSystem
