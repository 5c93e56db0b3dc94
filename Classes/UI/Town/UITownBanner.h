// The banner carousel of the town HUD: one banner per hero package and the season pass, a step to
// the next every 4 s, paused while a banner is touched; a tap opens what the banner advertises.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

namespace pf
{
class MaskNode;
}

class UITownBanner : public IUserInterface
{
public:
    static constexpr int kTimerActionTag = 10;
    static constexpr float kStepSeconds = 4.0f;
    static constexpr float kScrollSeconds = 0.5f;
    // Banner tags: 0-3 the hero packages of the cash shop, 4 the season pass.
    static constexpr int kSeasonPassBanner = 4;

    bool Initialize() override;
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/TownBanner.json"; }

    // The list's item at the current index, or none.
    pf::SceneNode* GetCurrentBanner() const;
    void StartCurrentBannerAnimation();
    void PauseAnimation();
    void ResumeAnimation();
    void OnListViewEvent(pf::SceneNode* sender, pf::ListView::EventType type);
    void OnScrollViewEvent(pf::SceneNode* sender, pf::ListView::ScrollEventType type);
    void MoveToCurrentBannerLink();

    int GetCurrentIndex() const { return m_iCurrentIndex; }
    int GetBannerCount() const { return m_iBannerCount; }
    bool IsPaused() const { return m_bPaused; }
    pf::ListView* GetListView() const { return m_pListView; }
    pf::MaskNode* GetMaskNode() const { return m_pMask; }

private:
    void Advance();

    std::int32_t m_iCurrentIndex = 0;
    pf::ListView* m_pListView = nullptr;
    bool m_bPaused = false;
    std::int32_t m_iBannerCount = 0;
    pf::MaskNode* m_pMask = nullptr;
};
