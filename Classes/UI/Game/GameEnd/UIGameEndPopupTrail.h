// The chain of popups after a match on the game or the league server: a better total rank, a better
// hero rank, a changed normal grade, a higher or lower league grade, then the guide's mode-unlock
// notice, each only when it applies. One 3D preview in one render target travels from popup to popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Core.h"
#include "pf/Extras.h"

#include <cstdint>
#include <vector>

class PreviewCharacter;

enum GameEndPopupType : std::int32_t
{
    GAMEEND_POPUP_TOTAL_RANK = 0,
    GAMEEND_POPUP_CHAR_RANK = 1,
    GAMEEND_POPUP_NORMAL_GRADE = 2,
    GAMEEND_POPUP_LEAGUE_GRADE_UP = 3,
    GAMEEND_POPUP_LEAGUE_GRADE_DOWN = 4,
    GAMEEND_POPUP_GUIDE_UNLOCK_MODE = 5,
    GAMEEND_POPUP_COUNT = 6,
};

class UIGameEndPopupTrail : public IUserInterface
{
public:
    static constexpr int kPopupZOrder = 5010;
    static constexpr float kPreviewScale = 7.5f;
    // The render target and the preview inside it are both child tag 0 of their parents.
    static constexpr int kRenderTargetTag = 0;
    static constexpr int kPreviewTag = 0;

    ~UIGameEndPopupTrail() override;

    // Makes the render target and the preview once.
    bool Initialize() override;
    // Makes the popups on the first showing, then starts the chain.
    void Refresh() override;
    // A chain that found nothing to show during its refresh does not stay displayed.
    void Show(bool refresh) override;
    // The guide's notice goes too while the guide runs.
    void Hide() override;
    // Gives up the render target and what it holds.
    void cleanup() override;

    void InitAllPopups();
    // First-popup flag set, index back to -1, the preview dressed like the local player.
    void Start();
    // On to the next popup whose condition holds; past the last one the chain hides itself.
    void MoveToNextPopup();
    // Whether the popup of the current index applies to this match end.
    bool NeedShow() const;

    int GetCurrentIndex() const { return m_iCurrentIndex; }
    const std::vector<IUserInterface*>& GetPopups() const { return m_vecPopups; }
    pf::OffscreenCanvas* GetRenderTarget() const { return m_pRenderTarget.get(); }
    PreviewCharacter* GetPreview() const { return m_pPreview; }

    // Set when a chain starts, cleared by the first level-up popup that runs its animation; the notice
    // takes it as its own.
    static bool IsFirstPopup() { return s_bFirstPopup; }
    static void SetFirstPopup(bool first) { s_bFirstPopup = first; }

private:
    // The popup of a chain index, or none when it could not be made.
    IUserInterface* FindPopup(int index) const;

    pf::Ref<pf::OffscreenCanvas> m_pRenderTarget;
    PreviewCharacter* m_pPreview = nullptr;
    int m_iCurrentIndex = -1;
    std::vector<IUserInterface*> m_vecPopups;
    // From Start until the chain hides.
    bool m_bRunning = false;

    static bool s_bFirstPopup;
};
