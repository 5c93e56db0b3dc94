// The battle-royale help overlay (battle scene child 127): darkens the screen but for four holes
// over the HUD, draws its own picture of the weapon panel (the real one hides while it is open) and
// of the action buttons, and numbers fourteen parts with two blocks of explanations. Opens by
// itself once per player when the first landing ends, and from the in-battle menu.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <cstdint>
#include <map>

class BattleRoyalHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 127;
    static constexpr int kRegistZOrder = 610;
    static constexpr std::uint8_t kRegistStyle = 1;
    // The weapon panel: the real one is the battle scene's child of this tag; the picture has it too.
    static constexpr int kTagWeaponPanel = 49;

    // The scene's window, made and added on first use, opened; none when it cannot be built.
    static BattleRoyalHelpPopupUI* openUI(CommonScene* scene, int previousTag, int zOrder)
    {
        BattleRoyalHelpPopupUI* window = FindOrCreate<BattleRoyalHelpPopupUI>(scene, nullptr);
        if (window != nullptr)
            window->openUISelf(scene, previousTag, zOrder);
        return window;
    }

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "BattleRoyalHelpPopupUI"; }

    // Closes the overlay, without a sound.
    void backButtonCallback() override;
    // Hides the battle's real weapon panel while open, and shows it again.
    void onOpenHelpPopupUI(CommonScene* scene) override;
    void onCloseHelpPopupUI(CommonScene* scene) override;

    const std::map<int, int>& GetBlockA() const { return m_mapBlockA; }
    const std::map<int, int>& GetBlockB() const { return m_mapBlockB; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static BattleRoyalHelpPopupUI* create()
    {
        return static_cast<BattleRoyalHelpPopupUI*>(
            Construct([] { return new BattleRoyalHelpPopupUI(); }, nullptr));
    }

private:
    void BuildDarkening();
    void BuildWeaponPanel();
    void BuildActionButtons();

    std::map<int, int> m_mapBlockA;
    std::map<int, int> m_mapBlockB;
};
