// A small button that flips a shop view between the normal shop and the league's star-coin shop
// and shows the icon of the shop it stands on. Its owner reads the state from it.
#pragma once

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <vector>

class LeagueMatchShopToggleButton : public pf::Button
{
public:
    enum ShopState
    {
        kNormalShop = 0,
        kStarShop = 1,
    };

    // None when the button cannot be built.
    static LeagueMatchShopToggleButton* create();

    bool Init();
    bool isSelectedStarShop() const { return m_iShopState == kStarShop; }
    // Back to the normal shop.
    void InitShopState();
    // Flips to the other shop.
    void UpdateShopState();
    // Shows the icon tagged with the current state only.
    void UpdateShopIconState();

    int GetShopState() const { return m_iShopState; }
    const std::vector<pf::ImageNode*>& GetStateIcons() const { return m_stateIcons; }

private:
    int m_iShopState = kNormalShop;
    // Children of the button, tagged with the state each stands for.
    std::vector<pf::ImageNode*> m_stateIcons;
};
