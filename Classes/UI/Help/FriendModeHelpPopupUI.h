// The help of the friend-match room (battle scene child 126). It lifts the room's real controls
// above the shared dim layer, draws pictures of a player slot's add-bot and lock buttons, numbers
// nine controls and lists their texts; while it is open the room's detail popup shows too, so that
// its toggle can be explained. Only a battle with a scene can build it.
#pragma once

#include "UI/Foundation/HelpPopupBaseUI.h"

#include <cstdint>

class UIFriendModeRoom;

namespace pf
{
class NineSliceImage;
}

class FriendModeHelpPopupUI : public HelpPopupBaseUI
{
public:
    static constexpr int kRegistTag = 126;
    static constexpr int kRegistZOrder = 710;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "FriendModeHelpPopupUI"; }

    // Click sound, then closes the overlay when it is open on its scene.
    void backButtonCallback() override;
    void onOpenHelpPopupUI(CommonScene* scene) override;
    void onCloseHelpPopupUI(CommonScene* scene) override;

    pf::Button* GetBackButton() const { return m_pBackButton; }
    pf::NineSliceImage* GetBotFrame() const { return m_pBotFrame; }
    pf::NineSliceImage* GetLockFrame() const { return m_pLockFrame; }

    // Built in code, handed to the release pool; none without a battle scene.
    static FriendModeHelpPopupUI* create()
    {
        return static_cast<FriendModeHelpPopupUI*>(
            Construct([] { return new FriendModeHelpPopupUI(); }, nullptr));
    }

private:
    pf::NineSliceImage* AddButtonPicture(const pf::Float2& position, const pf::Rect2& icon, float iconScale);

    UIFriendModeRoom* m_pRoom = nullptr;
    pf::NineSliceImage* m_pTitleBar = nullptr;
    pf::Button* m_pDetailButton = nullptr;
    pf::Button* m_pSearchButton = nullptr;
    pf::NineSliceImage* m_pModeBar = nullptr;
    pf::SceneNode* m_pMapLayer = nullptr;
    pf::Button* m_pStartButton = nullptr;
    pf::Button* m_pInviteButton = nullptr;
    pf::NineSliceImage* m_pBotFrame = nullptr;
    pf::NineSliceImage* m_pLockFrame = nullptr;
    pf::Button* m_pBackButton = nullptr;
};
