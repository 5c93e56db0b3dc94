// The numbered help overlay of the ranking window (town child 51): marks the five mode tabs and the
// home page's info box, lists what they show and lifts them above the shared dim layer while open.
// Built hidden by the window's initialisation; the window's help button opens it and then tells it
// the page it was opened from.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <array>
#include <cstdint>

class UILobbyRanking;

namespace pf
{
class Button;
class SceneNode;
} // namespace pf

class RankingHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 51;
    static constexpr int kRegistZOrder = 610;
    static constexpr std::size_t kTabCount = 5;

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "RankingHelpPopupUI"; }

    // Built in code, handed to the release pool; none when it cannot be built.
    static RankingHelpPopupUI* create()
    {
        return static_cast<RankingHelpPopupUI*>(Construct([] { return new RankingHelpPopupUI(); }, nullptr));
    }
    // Builds the overlay on the window's widgets, dropping what an earlier window left; none
    // forgets the window (it is going away).
    void InitWith(UILobbyRanking* ranking);
    UILobbyRanking* GetRanking() const { return m_pRanking; }
    // After each opening, with the window's ranking mode: on the home page (0) the info box is
    // lifted as well.
    void setParent(int rankingMode);

    // A hidden marker on the target; nothing without a target.
    void AddHelpNumber(pf::SceneNode* target, int number, const pf::Float2& position);
    // The text or the visibility of one legend line, by its ordinal from 1 among the overlay's
    // children tagged as right-to-left lines; nothing when there are fewer.
    void changeHelpLabel(int ordinal, int textId);
    void setVisibleHelpLabel(int ordinal, bool visible);

    void backButtonCallback() override;
    void onOpenHelpPopupUI(CommonScene* scene) override;
    void onCloseHelpPopupUI(CommonScene* /*scene*/) override {}

    pf::SceneNode* GetInfoBox() const { return m_pInfoBox; }

private:
    // The legend line of the ordinal, or none.
    pf::SceneNode* FindHelpLabel(int ordinal) const;
    void Clear();

    UILobbyRanking* m_pRanking = nullptr;
    // Owned by the window.
    std::array<pf::Button*, kTabCount> m_pTabs{};
    pf::SceneNode* m_pInfoBox = nullptr;
};
