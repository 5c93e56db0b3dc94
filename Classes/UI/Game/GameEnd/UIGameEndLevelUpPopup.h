// One rank or grade popup of the match-end chain: a strip of slots (rank numbers or grade icons) that
// scrolls from the old value to the new one, beside the chain's hero preview. It may be closed after
// 4 s (first popup) or 2 s, and closes itself 2 s after that.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"
#include "UI/Game/GameEnd/UIGameEndPopupTrail.h"

#include "pf/Core.h"

#include <functional>
#include <string>
#include <vector>

namespace pf
{
class ImageNode;
class ListView;
class Panel;
class SceneNode;
} // namespace pf

class UIGameEndLevelUpPopup : public IUIPopupBase
{
public:
    static constexpr int kRankSlotCount = 30;
    static constexpr int kNormalGradeSlotCount = 37;
    static constexpr int kLeagueGradeSlotCount = 21;
    static constexpr float kSlotHeight = 70.0f;
    static constexpr int kSlotLabelTag = 0;
    static constexpr unsigned int kUnrankedTotal = 10001;
    static constexpr unsigned int kUnrankedHero = 51;
    static constexpr const char* kGradeAtlas = "basic1_a4.pvr.ccz";
    static constexpr const char* kHeroIconAtlas = "basic5_a8.pvr.ccz";
    static constexpr const char* kSlotFont = "fonts/ArchivoBlack-Regular.ttf";
    static constexpr const char* kSource = "jni/../../../Classes/UI/Game/GameEnd/UIGameEndLevelUpPopup";

    using CloseCallback = std::function<void()>;

    bool Initialize() override;
    // Rank numbers rewritten for rank popups, then the preview's loop and the scroll.
    void Refresh() override;
    // Ignored until it may close or while not displayed; else closes, and the chain moves on 0.2 s later.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/GameEndLvUpPopup.json"; }
    void FillDefaultPopupInfo() override;

    void PostInit(GameEndPopupType type, CloseCallback onClose);
    bool IsRankType() const { return m_eType < GAMEEND_POPUP_NORMAL_GRADE; }
    bool IsGradeType() const
    {
        return m_eType == GAMEEND_POPUP_NORMAL_GRADE || m_eType == GAMEEND_POPUP_LEAGUE_GRADE_UP ||
               m_eType == GAMEEND_POPUP_LEAGUE_GRADE_DOWN;
    }
    // The item the strip scrolls to: the slot below the first for ranks, the new grade for grades
    // (the strip's last slot when the grade lies past it).
    int GetScrollingDestIndex() const;

    GameEndPopupType GetType() const { return m_eType; }
    int GetSlotCount() const { return m_iSlotCount; }
    bool CanClose() const { return m_bCanClose; }
    const std::vector<pf::Ref<pf::Panel>>& GetSlots() const { return m_vecSlots; }
    pf::ListView* GetSlotList() const { return m_pSlotList; }

    // The current ranks as the popups count them: 0 (not ranked) is the unranked value.
    static unsigned int CurrentTotalRank();
    static unsigned int CurrentHeroRank();

private:
    void CreateSlots();
    pf::Panel* CreateSlotBG();
    void InitRankSlotNumber();
    void InitPreviewCharAnimation();
    void RunAnimation();
    // A grade index clamped to the strip.
    int ClampToStrip(int index) const;

    std::vector<pf::Ref<pf::Panel>> m_vecSlots;
    CloseCallback m_funcClose;
    GameEndPopupType m_eType = GAMEEND_POPUP_TOTAL_RANK;
    int m_iSlotCount = 0;
    bool m_bCanClose = false;
    pf::ImageNode* m_pBackground = nullptr;
    pf::SceneNode* m_pCharIcon = nullptr;
    pf::ListView* m_pSlotList = nullptr;
};
