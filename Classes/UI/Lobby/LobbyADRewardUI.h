// The reward window of the lobby ads: today's count, the six event rewards of the day with their
// progress marks, and the time left until the server day ends. Built in code.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>

class LobbyADRewardUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 44;
    static constexpr int kRegistZOrder = 220;
    static constexpr int kSlotCount = 6;
    // Child tags: the slot grid on the background, slot i in the grid, its selection frame (i) and
    // its done mark (i + 6) in the slot.
    static constexpr int kTagSlotGrid = 0;
    static constexpr int kTagDoneMarkBase = 6;

    struct Slot
    {
        int adNumber; // the ad of the day that earns it
        int reward;   // "X %d"
        bool diamond; // else gold
    };
    static const Slot kSlots[kSlotCount];

    // The scene's one reward window, made on first use, opened.
    static LobbyADRewardUI* openUI(CommonScene* scene, int previousWindowTag = 0, int zOrder = kRegistZOrder);

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "LobbyADRewardUI"; }
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* /*scene*/) override {}

    void UpdateADsInitRemainTime();
    void ResetADsCount();
    void ResetADsRewardInfoBox();
    // The mark of the slot just earned grows and settles.
    void SetStartAnimationNowEventRewardMark();
    void OnCloseButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    pf::SceneNode* GetBackground() const { return m_pBackground; }
    pf::Label* GetRemainTimeLabel() const { return m_pRemainTime; }
    pf::Label* GetCountLabel() const { return m_pCount; }
    // The slot's node in the grid; none without one.
    pf::SceneNode* GetSlot(int index) const;

private:
    pf::SceneNode* m_pBackground = nullptr;
    pf::Label* m_pRemainTime = nullptr;
    pf::Label* m_pCount = nullptr;
};
