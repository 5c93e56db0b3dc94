// The help screen of the hero shop's stat panels: numbers only the panels that show, 1, 2, ...
// in order, with their explanations stacked without gaps.
#pragma once

#include "UI/Help/IUIPopupHelpScreenBase.h"

class UIPopupHelpHeroShop : public IUIPopupHelpScreenBase
{
public:
    static constexpr int kZOrder = 1010;

    bool Initialize() override;
    // Renumbers the markers and the explanations by the panels visible now.
    void Refresh() override;
    void FillDefaultPopupInfo() override;

    void RefreshNumbers();
    void RefreshDescriptions();

protected:
    void PostSetupHighlightNodes() override;
};
