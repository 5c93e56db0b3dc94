// The numbered help overlay of the ranking window: a code-built window of the town, found by its
// scene-child tag; it keeps the ranking window whose widgets it points at.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class UILobbyRanking;

class RankingHelpPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 51;
    static constexpr int kRegistZOrder = 610;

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
    void InitWith(UILobbyRanking* ranking) { m_pRanking = ranking; }
    UILobbyRanking* GetRanking() const { return m_pRanking; }
    // Which page of the window (its ranking mode) the help explains.
    void setParent(int /*mode*/) {}

private:
    UILobbyRanking* m_pRanking = nullptr;
};
