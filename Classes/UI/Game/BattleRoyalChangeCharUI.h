// The battle-royale helmet change window (scene child 103, z-order 510): a strip along the bottom of
// the battle screen with one button per carried helmet, showing the hero the helmet turns the player
// into. A pick asks the battle to put the helmet on; touch stays off until the change arrives.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <vector>

class GameScene;
namespace ITEM
{
struct ItemInfo;
}

class BattleRoyalChangeCharUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 103;
    static constexpr int kRegistZOrder = 510;
    static constexpr std::uint8_t kRegistStyle = 0;
    static constexpr std::uint8_t kEtcTypeHelmet = 11;
    static constexpr int kTagStrip = 0;
    static constexpr int kTagList = 1;

    // Makes the scene's window hidden on the first call; then refreshes it and shows it when it was
    // hidden and a helmet is carried, or hides it when it was shown. None without a scene.
    static BattleRoyalChangeCharUI* openUI(CommonScene* scene, bool flag);

    BattleRoyalChangeCharUI();
    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "BattleRoyalChangeCharUI"; }
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    // The local player's carried helmets.
    void refreshHelmetItem();
    // One new entry for each carried helmet that has none yet; built entries stay.
    void resetHelmetItemList();
    // Disables the current hero's button and enables the others.
    void resetHelmetSlot();
    void SelectHelmetCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    pf::ListView* GetList() const;
    // The button of list entry i, or none.
    pf::Button* GetEntryButton(int index) const;
    static unsigned short ButtonSequence(const pf::SceneNode* button);
    std::uint8_t GetBuiltCount() const { return m_btBuiltCount; }
    int GetCurrentSlot() const { return m_iCurrentSlot; }

private:
    GameScene* m_pGameScene = nullptr;
    std::uint8_t m_btBuiltCount = 0;
    std::vector<ITEM::ItemInfo*> m_vecHelmets;
    int m_iCurrentSlot = -1;
};
