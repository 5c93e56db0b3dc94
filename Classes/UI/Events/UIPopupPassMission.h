// The pass missions popup (town tag 56): the missions of periods 1 and 2 as rows with their type,
// progress bar and reward badge.
#pragma once

#include "Events/MissionMgr.h"
#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <string>
#include <vector>

// One row of the list.
class PassMissionItem : public pf::Panel
{
public:
    static PassMissionItem* create();
    // False for a mission of a period other than 1 and 2: no row is made.
    bool Init(pf::ListView* list, const Mission& mission);
    void Refresh(const Mission& mission);

    pf::ImageNode* GetTypeIcon() const { return m_pTypeIcon; }
    pf::ImageNode* GetBarFront() const { return m_pBarFront; }
    pf::ImageNode* GetBadge() const { return m_pBadge; }
    pf::ImageNode* GetCheck() const { return m_pCheck; }
    pf::Label* GetCountLabel() const { return m_pCountLabel; }
    pf::Label* GetTypeLabel() const { return m_pTypeLabel; }
    pf::Label* GetRewardLabel() const { return m_pRewardLabel; }
    bool IsShownComplete() const { return m_bShownComplete; }

private:
    void SetBar(const Mission& mission);

    pf::ImageNode* m_pTypeIcon = nullptr;
    pf::ImageNode* m_pBarFront = nullptr;
    pf::ImageNode* m_pBadge = nullptr;
    pf::ImageNode* m_pCheck = nullptr;
    pf::Label* m_pCountLabel = nullptr;
    pf::Label* m_pTypeLabel = nullptr;
    pf::Label* m_pRewardLabel = nullptr;
    bool m_bShownComplete = false;
};

class UIPopupPassMission : public IUIPopupBase
{
public:
    bool TakesBackKey() const override { return true; }
    static constexpr int kPeriod1Text = 389;
    static constexpr int kPeriod2Text = 390;
    static constexpr int kDoubleRewardEvent = 26;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIPassMission.json"; }
    void FillDefaultPopupInfo() override;

    void CreateMissionList();
    void SetUICapInsets();
    const std::vector<PassMissionItem*>& GetRows() const { return m_vecRows; }

private:
    std::vector<PassMissionItem*> m_vecRows;
};
