// The help overlay of the town menu (town child 50), pages two and three of the town's help chain:
// numbers seven menu buttons, lifts the menu's buttons above the shared dim layer while open and
// shows its explanations in two pages. Built hidden by the menu's initialisation, reached from the
// HUD help's arrow; its previous arrow on the first page leads back to the HUD help.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

class UIPopupMenu;

namespace pf
{
class Button;
class SceneNode;
} // namespace pf

class TownMenuHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 50;
    static constexpr int kRegistZOrder = 110;
    static constexpr std::size_t kButtonCount = 8;
    // Entries of the first page; the rest make the second.
    static constexpr int kFirstPageEntries = 3;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "TownMenuHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static TownMenuHelpPopupUI* create()
    {
        return static_cast<TownMenuHelpPopupUI*>(
            Construct([] { return new TownMenuHelpPopupUI(); }, nullptr));
    }
    // Builds the overlay on the menu's buttons; the markers wait hidden for the first opening.
    void InitWith(UIPopupMenu* menu);
    UIPopupMenu* GetOwner() const { return m_pOwner; }

    void backButtonCallback() override;
    // Lifts the menu's buttons, starts on the first page and switches the HUD's buttons off.
    void onOpenHelpPopupUI(CommonScene* scene) override;
    // Has the menu start the animation the lifting stopped again, hides the town menu and switches
    // the HUD's buttons on again.
    void onCloseHelpPopupUI(CommonScene* scene) override;

    void onNextPage();
    // On the second page back to the first; on the first back to the HUD help.
    void onPrevPage();

    int GetPage() const { return m_nPage; }
    pf::Button* GetPrevButton() const { return m_pBtnPrev; }
    pf::Button* GetNextButton() const { return m_pBtnNext; }
    // The block's entry containers in number order, whatever their tags.
    const std::vector<pf::SceneNode*>& GetEntries() const { return m_vecEntry; }

private:
    void ShowPage(int page);

    UIPopupMenu* m_pOwner = nullptr;
    std::map<int, int> m_mapLabel;
    int m_nPage = 0;
    pf::Button* m_pBtnPrev = nullptr;
    pf::Button* m_pBtnNext = nullptr;
    std::array<pf::Button*, kButtonCount> m_pButtons{};
    // Both label layouts page and raise the block through this list: right to left every
    // container carries the same tag.
    std::vector<pf::SceneNode*> m_vecEntry;
};
