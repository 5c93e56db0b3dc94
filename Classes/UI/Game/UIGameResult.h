// The win / lose / draw banner that opens a match end: it blocks every input while it plays, then
// hands over to the end screen of the connection the match was played on.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Math.h"

#include <cstdint>
#include <string>

namespace pf
{
class ImageNode;
class SceneNode;
} // namespace pf

class UIGameResult : public IUserInterface
{
public:
    static constexpr const char* kSound = "end_game.ogg";
    // The banner's timing: it shows after 1 s, shrinks from 3 times its size over 0.15 s and stays 1.5 s.
    static constexpr float kShowDelay = 1.0f;
    static constexpr float kStartScale = 3.0f;
    static constexpr float kShrinkSeconds = 0.15f;
    static constexpr float kStaySeconds = 1.5f;
    static constexpr int kActionTag = 1;

    static const pf::Rect2 kSarnTeamRect;
    static const pf::Rect2 kTormoTeamRect;
    static const pf::Rect2 kWinRect;
    static const pf::Rect2 kSoloWinnerRect;
    static const pf::Rect2 kSoloOtherRect;

    bool Initialize() override;
    // Every picture hidden.
    void Refresh() override;
    // Sound, input off, shown, the end screen fixed by the connection, the animation.
    void Show(bool refresh) override;
    // Input back on.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/GameResult.json"; }
    // Leaving the scene while input is off (the battle popped mid-animation) gives input back.
    void onExit() override;

    void StartAnimation();
    void ShowByState() const;
    void TeamGameWin(bool sarnWon) const;
    void SoloGameWin() const;
    void Draw() const;
    // The HUD back, the banner hidden, the end screen shown; without a battle only the banner goes.
    void FinishAnimation();

    // 2 normal, 3 clan, 4 league (battle window tags).
    std::int32_t GetEndScreenTag() const { return m_iEndScreenTag; }

private:
    pf::ImageNode* m_pBackground = nullptr;
    pf::ImageNode* m_pTeam = nullptr;
    pf::ImageNode* m_pResult = nullptr;
    pf::ImageNode* m_pDraw = nullptr;
    pf::ImageNode* m_pSoloResult = nullptr;
    std::int32_t m_iEndScreenTag = 2;
    // Input switched off by this banner and not yet given back.
    bool m_bInputHeld = false;
};
