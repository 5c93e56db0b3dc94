/*
 * Sets up the help overlay on widgets borrowed from the friend window and swaps their state as it
 * opens and closes. InitWith must run first: it looks the widgets up once by name and keeps plain
 * pointers, which the open and close handlers then use, so the friend window has to outlive that
 * use. A widget the window lacks stays null and is passed over when markers are set and touches
 * are switched.
 */
#include "UI/Help/LobbyFriendsHelpPopupUI.h"

#include "App/CommonScene.h"
#include "UI/Social/UIPopupLobbyFriend.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{

// The panel backgrounds by their help name, else as the friend window's layout spells them.
pf::NineSliceImage* Background(const UIPopupLobbyFriend& window, const char* name, const char* layoutName)
{
    if (auto* image = window.GetIfAny<pf::NineSliceImage>(name))
        return image;
    return window.GetIfAny<pf::NineSliceImage>(layoutName);
}

// Half the target's height plus 27, so a target 60 high gets its marker at y 57. Null is accepted
// because InitWith works out the place before AddHelpNumber tests the target.
pf::Float2 MarkerPlace(const pf::SceneNode* target)
{
    return pf::Float2(8.0f, target != nullptr ? target->getContentSize().height / 2.0f + 27.0f : 0.0f);
}

} // namespace

void LobbyFriendsHelpPopupUI::InitWith(UIPopupLobbyFriend* window)
{
    if (window == nullptr)
        return;
    m_pFriendBackground = Background(*window, "FriendBackGround", "FriendBackground");
    m_pTeamBackground = Background(*window, "TeamBackGround", "TeamBackground");
    m_pStartButton = window->GetIfAny<pf::Button>("StartButton");
    m_pFriendList = window->GetIfAny<pf::ListView>("FriendListView");
    m_pTeamList = window->GetIfAny<pf::ListView>("TeamListView");
    m_pTeamButton = window->GetIfAny<pf::Button>("TeamButton");

    AddHelpNumber(m_pFriendBackground, 1, MarkerPlace(m_pFriendBackground));
    AddHelpNumber(m_pTeamButton, 2, MarkerPlace(m_pTeamButton));
    AddHelpNumber(m_pTeamBackground, 3, MarkerPlace(m_pTeamBackground));
    AddHelpNumber(m_pStartButton, 4, MarkerPlace(m_pStartButton));
    AddBackButton(this);
    // Each block wraps at 200: the first runs from x 50 to 250, which leaves 30 free before the
    // second starts at 280.
    const pf::Extent2 wrap(200.0f, 0.0f);
    pf::Float2 blockA(50.0f, 80.0f);
    AddLanguageLabel({{1, 30038}, {2, 30039}}, this, blockA, 20.0f, 20.0f, wrap, 0, 0.0f);
    pf::Float2 blockB(280.0f, 80.0f);
    AddLanguageLabel({{3, 30040}, {4, 30041}}, this, blockB, 20.0f, 20.0f, wrap, 0, 0.0f);
}

void LobbyFriendsHelpPopupUI::AddHelpNumber(pf::SceneNode* target, int number, const pf::Float2& position)
{
    if (target == nullptr)
        return;
    // The marker sits on a widget of the friend window itself, so left visible it would show there
    // while the help is closed.
    if (pf::ImageNode* marker = AddNumberSprite(target, number, position))
        marker->setVisible(false);
}

void LobbyFriendsHelpPopupUI::onOpenHelpPopupUI(CommonScene*)
{
    ChangeParent(static_cast<pf::SceneNode*>(m_pFriendBackground), true);
    ChangeParent(static_cast<pf::SceneNode*>(m_pTeamBackground), true);
    ChangeParent(m_pStartButton, true);
    ChangeParent(m_pTeamButton, true);
    if (m_pFriendList != nullptr)
    {
        // The old state has to be read before touch goes off, or closing would restore the off
        // state. For the same reason each opening needs a closing before the next one.
        m_bFriendListTouch = m_pFriendList->isTouchEnabled();
        m_pFriendList->setTouchEnabled(false);
    }
    if (m_pTeamList != nullptr)
    {
        m_bTeamListTouch = m_pTeamList->isTouchEnabled();
        m_pTeamList->setTouchEnabled(false);
    }
}

void LobbyFriendsHelpPopupUI::onCloseHelpPopupUI(CommonScene*)
{
    if (m_pFriendList != nullptr)
        m_pFriendList->setTouchEnabled(m_bFriendListTouch);
    if (m_pTeamList != nullptr)
        m_pTeamList->setTouchEnabled(m_bTeamListTouch);
}

void LobbyFriendsHelpPopupUI::backButtonCallback()
{
    CommonScene* scene = getScene();
    // Comparing with this keeps an overlay from acting when another node holds the tag in the
    // scene.
    if (scene != nullptr && scene->getChildByTag(kRegistTag) == this && isOpenedFlag())
        closeUISelf(scene);
}
