// The help overlay of the town's play-with-friends window (town scene child 57): numbers the friend
// panel, the team button, the team panel and the start button, lifts them above the shared dim
// layer and keeps both lists from taking touches while open.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <cstdint>

class UIPopupLobbyFriend;

namespace pf
{
class ListView;
class NineSliceImage;
} // namespace pf

class LobbyFriendsHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 57;
    static constexpr int kRegistZOrder = 710;

    static LobbyFriendsHelpPopupUI* create()
    {
        return static_cast<LobbyFriendsHelpPopupUI*>(
            Construct([] { return new LobbyFriendsHelpPopupUI(); }, nullptr));
    }

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "LobbyFriendsHelpPopupUI"; }

    // Builds the overlay on the window's widgets: markers 1-4 (hidden), back button, two blocks.
    void InitWith(UIPopupLobbyFriend* window);
    // A hidden marker on the target; nothing for a null target.
    void AddHelpNumber(pf::SceneNode* target, int number, const pf::Float2& position);

    void onOpenHelpPopupUI(CommonScene* scene) override;
    // The lists take touches again as they did before the opening.
    void onCloseHelpPopupUI(CommonScene* scene) override;
    // Closes the overlay when it is open on its scene; no sound.
    void backButtonCallback() override;

private:
    pf::NineSliceImage* m_pFriendBackground = nullptr;
    pf::Button* m_pTeamButton = nullptr;
    pf::NineSliceImage* m_pTeamBackground = nullptr;
    pf::Button* m_pStartButton = nullptr;
    pf::ListView* m_pFriendList = nullptr;
    pf::ListView* m_pTeamList = nullptr;
    bool m_bFriendListTouch = true;
    bool m_bTeamListTouch = true;
};
