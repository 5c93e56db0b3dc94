// The class package window (town tag 31): the two class packages of the selected hero as one
// horizontal list of grade steps, each with a reward for every player who reached the grade
// (lower cell) and one for owners of the package (upper cell); below it the line of six bonus
// costumes that fills with the rifles owned for the hero. Rewards go out as requests; the server's
// answers reach the window through the town UI events and redraw it.
#pragma once

#include "Reference/CItemRef.h"
#include "UI/Foundation/IUserInterface.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

struct StItemData;

namespace pf
{
class ImageNode;
class NineSliceImage;
} // namespace pf

enum rewardTier : std::uint8_t
{
    REWARD_TIER_LOWER = 0, // for every player who reached the grade
    REWARD_TIER_UPPER = 1, // for owners of the package
};

// One item of the grade list: a package step with its two cells, or the divider between packages.
class ClassPackageSlot : public pf::Panel
{
public:
    static constexpr float kWidth = 130.0f;
    // The list keeps its items this far apart; the bars reach from slot centre to slot centre.
    static constexpr float kSpacing = 10.0f;

    enum class Badge : std::uint8_t
    {
        None,       // an empty cell
        NotYet,     // grade not reached, or the package is not owned
        Receivable, // its button takes touches
        Received,
    };
    struct Cell
    {
        rewardTier tier = REWARD_TIER_LOWER;
        pf::Button* button = nullptr;
        pf::ImageNode* item = nullptr;
        pf::ImageNode* badge = nullptr; // none for an empty cell
        const StItemData* data = nullptr;
        Badge state = Badge::None;
    };

    static ClassPackageSlot* create();

    // The panel, as high as the list; a divider gets its picture only. Appends to the list.
    void Init(pf::ListView* list, bool divider);
    // The package step: grade emblem, the reached frame, package and step.
    void PostInit(pf::ImageNode* background, std::uint8_t package, std::uint8_t grade,
                  std::uint8_t stepIndex);
    // A cell with its picture, name, count and badge; item none or key 1 leaves it empty.
    void PostInit(Cell& cell, const StItemData* item, std::uint8_t count, std::uint8_t grade, bool enable);
    // The received marks of this step from the package's received set.
    void MarkReceived(std::uint64_t received);
    void OnClickRecvRewardItem(rewardTier tier, const StItemData* item, std::uint8_t count);

    std::uint8_t GetPackage() const { return m_byPackage; }
    std::uint8_t GetStep() const { return m_byStep; }
    std::uint8_t GetGrade() const { return m_byGrade; }
    Cell& GetCell(rewardTier tier) { return tier == REWARD_TIER_UPPER ? m_Upper : m_Lower; }
    pf::ImageNode* GetBackground() const { return m_pBackground; }
    pf::ImageNode* GetGradeEmblem() const { return m_pGradeEmblem; }
    bool IsReached() const { return m_bReached; }
    // The first slot of a package carries the bars; none elsewhere.
    pf::NineSliceImage* GetTrackBar() const { return m_pTrackBar; }
    pf::NineSliceImage* GetFillBar() const { return m_pFillBar; }
    pf::NineSliceImage* GetBand() const { return m_pBand; }

private:
    friend class UIClassPackage;
    void MakeCell(Cell& cell, rewardTier tier);
    void MakeBars(std::uint8_t grade, std::uint8_t startGrade, std::uint8_t steps, std::uint8_t heroGrade);
    void SetBadge(Cell& cell, Badge state);

    pf::ImageNode* m_pBackground = nullptr;
    pf::ImageNode* m_pGradeEmblem = nullptr;
    pf::NineSliceImage* m_pTrackBar = nullptr;
    pf::NineSliceImage* m_pFillBar = nullptr;
    pf::NineSliceImage* m_pBand = nullptr;
    Cell m_Lower;
    Cell m_Upper;
    std::uint8_t m_byPackage = 0; // 1 or 2; 0 for the divider
    std::uint8_t m_byStep = 0;    // from 1; 0 for the divider
    std::uint8_t m_byGrade = 0;
    bool m_bReached = false;
};

class UIClassPackage : public IUserInterface
{
public:
    static constexpr int kRewardSlots = 22;
    static constexpr int kBonusCostumes = 6;
    static constexpr int kRifleTotal = 27;
    static constexpr int kBonusCostumeKeys[kBonusCostumes] = {4138, 5168, 6143, 4139, 5169, 6144};
    static constexpr int kBonusThresholds[kBonusCostumes] = {7, 12, 17, 21, 25, 27};
    // 0: none, else the package the costume also needs.
    static constexpr int kBonusPackages[kBonusCostumes] = {0, 1, 1, 2, 2, 2};
    // Child tags inside a bonus circle.
    static constexpr int kCircleButtonTag = 100;
    static constexpr int kCircleLockTag = 1;
    static constexpr int kCircleCheckTag = 2;
    static constexpr int kCircleNewTag = 3;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIClassPackage.json"; }

    void SetSelectedCharInitPackageInfo();
    void SetPackageList();
    void RefreshSlot();
    void CountMyRifles();
    void CheckAndThenOpenBonusCostume(unsigned count);
    void ClickGetBonusCostume(pf::SceneNode* sender, int key);
    void SetEnableFalseBuyPackage(std::uint8_t package);
    void SwitchPackageHead();

    virtual void SucessGetReward(std::uint8_t type, std::uint8_t number, std::uint8_t factor);
    virtual void SucessGetBonusCostume(std::uint8_t hero, int key);
    virtual void SucessGetRewardAsMoney(std::uint8_t type, int amount);
    virtual void CheckAlreadyGetRewardInMyGrade(std::uint8_t hero);

    // The list's item of a package step (package 1 or 2, step from 1); none when absent.
    ClassPackageSlot* FindSlot(std::uint8_t package, std::uint8_t step) const;
    bool IsOwned(std::uint8_t package) const { return package == 1 ? m_bOwned1 : m_bOwned2; }
    bool IsReturnToHeroShop() const { return m_bReturnToHeroShop; }
    std::uint8_t GetStartGrade(std::uint8_t package) const
    {
        return package == 1 ? m_byStartGrade1 : m_byStartGrade2;
    }
    std::uint8_t GetStepCount(std::uint8_t package) const
    {
        return package == 1 ? m_byStepCount1 : m_byStepCount2;
    }
    unsigned GetRifleCount() const { return m_uRifleCount; }

    // The reward of a step (index from 0) in the list of a package number; none past its end.
    const StItemData* GetRewardItem(std::uint8_t packageNumber, int stepIndex) const;

private:
    void InitData();
    void InitBonusCostumeLine();
    void InitEtc();
    void ResetPackageHead();
    void OnButton(const std::string& name);
    void AddPackageSlots(std::uint8_t package, std::uint8_t number, std::uint8_t startGrade,
                         std::uint8_t steps, bool owned);
    void BuildPackageSlot(std::uint8_t package, std::uint8_t number, std::uint8_t grade,
                          std::uint8_t stepIndex, bool first, bool owned, std::uint8_t startGrade,
                          std::uint8_t steps);

    CItemRef::ClassPackageRewards m_mapRewards;
    std::uint8_t m_byStartGrade1 = 0;
    std::uint8_t m_byStepCount1 = 0;
    std::uint8_t m_byStartGrade2 = 0;
    std::uint8_t m_byStepCount2 = 0;
    bool m_bOwned1 = false;
    bool m_bOwned2 = false;
    std::vector<int> m_vecBonusCostumeKeys;
    bool m_bReturnToHeroShop = false;
    pf::Float2 m_HeadPosition1;
    pf::Float2 m_HeadPosition2;
    float m_fLineWidth = 0.0f;
    unsigned m_uRifleCount = 0;
};
