// The gift roulette. A code-built window of the town, found by its scene-child tag.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class PreviewCharacter;
struct StGiftData;

class RandEventPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 33;
    static constexpr float kRowStep = 95.0f;
    static constexpr float kTickSeconds = 0.03f;

    // One gift of the roulette.
    struct EventReward
    {
        std::string texture;
        pf::Rect2 rect;
        std::uint32_t amount = 0;
        bool time = false;
        float scale = 1.0f;
    };

    RandEventPopupUI();

    // The scene's roulette, made and added on first use; none when it cannot be built.
    static RandEventPopupUI* FindOrCreate(CommonScene* scene)
    {
        return CommonUI::FindOrCreate<RandEventPopupUI>(scene, nullptr);
    }

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return 220; }
    const char* getUIClassName() override { return "RandEventPopupUI"; }
    bool isBackkeyDisable() override { return true; }
    void onOpenUI(CommonScene* scene) override;

    // Spins the roulette to the gift; a gift that is no roulette entry is logged and nothing spins.
    virtual void StartSpin(int giftId);
    void Spin();
    void Result();

    // The gift of the last spin asked for, -1 before any.
    int GetSpinGift() const { return m_iSpinGift; }
    const std::vector<EventReward>& GetEntries() const { return m_vecRewards; }
    int GetEntryIndex(int giftId) const;
    float GetCycleHeight() const { return m_fCycle; }
    const pf::Float2& GetHome() const { return m_home; }
    float GetTargetY() const { return m_fTargetY; }
    float GetSpeed() const { return m_fSpeed; }
    bool IsSpinning() const { return m_bSpinning; }
    int GetResultIndex() const { return m_iResult; }
    pf::ListView* GetList() const { return m_pList; }
    PreviewCharacter* GetHeroPreview() const { return m_pHero; }

private:
    pf::Widget* createItem(const EventReward& reward);
    std::string AmountText(const EventReward& reward) const;
    static EventReward RewardOf(const StGiftData& gift);
    void CloseSelf();
    void ShowOnTown(const EventReward& reward) const;

    std::vector<EventReward> m_vecRewards;
    std::map<int, int> m_mapGiftToEntry;
    pf::ListView* m_pList = nullptr;
    PreviewCharacter* m_pHero = nullptr;
    pf::Float2 m_home;
    float m_fCycle = 0.0f;
    float m_fTargetY = 0.0f;
    float m_fTravel = 0.0f;
    float m_fSpeed = 0.0f;
    int m_iResult = -1;
    int m_iSpinGift = -1;
    bool m_bSpinning = false;
};
