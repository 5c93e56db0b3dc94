// A running town whose ranking window is the registry's own, and ranking windows built beside it
// for the cases that need another screen or player.
#pragma once

#include "town/LeagueTownFixture.h"

#include "Common/MyClientData.h"
#include "UI/Help/RankingHelpPopupUI.h"
#include "UI/Ranking/UILobbyRanking.h"

#include "pf/Core.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>

class RankingFixture : public LeagueTownFixture
{
public:
    using R = UILobbyRanking;

    UILobbyRanking* Ranking() { return UI<UILobbyRanking>(Tag::UILobbyRanking); }
    RankingHelpPopupUI* Help()
    {
        return dynamic_cast<RankingHelpPopupUI*>(town->getChildByTag(RankingHelpPopupUI::kRegistTag));
    }
    // A window of its own, built now from the player's record and the screen as they are.
    template <class T = UILobbyRanking> pf::Ref<T> NewWindow()
    {
        T* made = UIFactory::CreateUI<T>();
        return pf::Ref<T>(made);
    }

    static std::string Text(const UILobbyRanking& w, UILobbyRanking::Key key)
    {
        const pf::Label* label = w.Get<pf::Label>(key);
        return label ? label->getString() : std::string("(none)");
    }
    // The point of a node at its anchor fractions, in its parent's space.
    static pf::Float2 At(const pf::SceneNode* node, const pf::Float2& anchor)
    {
        const pf::Extent2 size = node->getContentSize();
        const pf::Float2 a = node->getAnchorPoint();
        const float sx = node->getScaleX(), sy = node->getScaleY();
        return pf::Float2(node->getPosition().x + (anchor.x - a.x) * size.width * sx,
                          node->getPosition().y + (anchor.y - a.y) * size.height * sy);
    }
};
