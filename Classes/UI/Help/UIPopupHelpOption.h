// The help screen of the options popup: a darkening in team Tormo's colour, four extra backgrounds
// behind the first four numbered controls and thirteen explanations down the left edge.
#pragma once

#include "UI/Help/IUIPopupHelpScreenBase.h"

class UIPopupHelpOption : public IUIPopupHelpScreenBase
{
public:
    enum OptionKey : int
    {
        KEY_BACKGROUND = 4,
        KEY_EXTRA_BG_1 = 5,
        KEY_EXTRA_BG_3 = 6,
        KEY_EXTRA_BG_2 = 7,
        KEY_EXTRA_BG_4 = 8,
    };

    bool Initialize() override;
    void Refresh() override {}
    void FillDefaultPopupInfo() override;

    // The extra background of highlight index 0-3 (keys 5, 7, 6, 8); none for other indexes or
    // one that was not made.
    pf::SceneNode* GetAdditionalBGByLayoutKey(int index) const;

protected:
    void PostSetupHighlightNodes() override;

private:
    void InitAdditionalBackgrounds();
    // A point of a node's space in world space, through the explained window's image of key 0.
    pf::Float2 WorldOf(const pf::SceneNode* node) const;

    pf::SceneNode* m_pExtraBG[4] = {};
};
