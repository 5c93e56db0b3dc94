/*
 * Assembles a notice frame and two round buttons in code, and passes their taps on to the lobby
 * scene, which does the quitting or the offline start. openUI finds or creates the window and then
 * opens it. While building, the exit button must be scaled and positioned first, because the
 * training button takes its place from the exit button's bounding box.
 */
#include "UI/Lobby/ServerMaintenancePopupUI.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Title/LobbyScene.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
constexpr const char* kButtonAtlas = "ui13_a8.pvr.ccz";

// An empty 120 x 120 button at half scale with the round background and an icon, both centred.
pf::Button* RoundButton(const pf::Rect2& iconRect, float iconScale)
{
    // Child positions use the unscaled 120 x 120 space, so (60, 60) is the middle although the
    // button measures 60 x 60 on screen.
    pf::Button* button = pf::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize(pf::Extent2(120, 120));
    button->setScale(0.5f);
    if (pf::NineSliceImage* bg = pf::NineSliceImage::create(kButtonAtlas, pf::Rect2(880, 0, 144, 145)))
    {
        bg->setPosition(60.0f, 60.0f);
        bg->setScale(0.8f);
        button->addChild(bg);
    }
    if (pf::ImageNode* icon = pf::ImageNode::create(kButtonAtlas, iconRect))
    {
        icon->setPosition(60.0f, 60.0f);
        icon->setScale(iconScale);
        button->addChild(icon);
    }
    return button;
}
} // namespace

ServerInspectPopupUI* ServerInspectPopupUI::openUI(CommonScene* scene, int previousWindowTag, int zOrder,
                                                   const char* fileName)
{
    ServerInspectPopupUI* window = FindOrCreate<ServerInspectPopupUI>(scene, fileName);
    // Opening runs for a found window as well as a new one; null goes back to the caller when
    // there is neither.
    if (window != nullptr)
        window->openUISelf(scene, previousWindowTag, zOrder);
    return window;
}

bool ServerInspectPopupUI::createUIByProgramer()
{
    const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
    const pf::Float2 o = pf::Stage::Get().getVisibleOrigin();
    setContentSize(v);

    if (pf::NineSliceImage* frame =
            pf::NineSliceImage::create("basic6_a4.pvr.ccz", pf::Rect2(0, 330, 505, 340)))
    {
        frame->setContentSize(pf::Extent2(505, 340));
        frame->setPosition(o.x + v.width / 2.0f, o.y + v.height / 2.0f);
        addChild(frame);
    }

    m_pExitButton = RoundButton(pf::Rect2(560, 80, 80, 80), 0.9f);
    // Anchored by its bottom-right corner: in a visible width of 1000 the button covers x 920 to
    // 980 and y 10 to 70.
    m_pExitButton->setAnchorPoint(pf::Float2{1.0f, 0.0f});
    m_pExitButton->setPosition(v.width - 20.0f, 10.0f);
    m_pExitButton->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                         { menuSelectChannelExitCallback(sender, type); });
    addChild(m_pExitButton);

    // Its middle-right point 3 points left of the exit button's middle-left point.
    m_pTrainingButton = RoundButton(pf::Rect2(480, 80, 80, 80), 1.1f);
    m_pTrainingButton->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    // The box already includes the half scale, while getContentSize does not, hence the getScaleX
    // factor below. With the exit button's left edge at 920, halfWidth is 120 * 0.5 / 2 = 30 and
    // the centre lands at 920 - 3 - 30 = 887, which puts the right edge at 917.
    const pf::Rect2 exit = m_pExitButton->getBoundingBox();
    const float halfWidth = m_pTrainingButton->getContentSize().width * m_pTrainingButton->getScaleX() / 2.0f;
    m_pTrainingButton->setPosition(exit.minX() - 3.0f - halfWidth, exit.midY());
    m_pTrainingButton->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                             { menuEnterTrainingModeCallback(sender, type); });
    addChild(m_pTrainingButton);
    return true;
}

void ServerInspectPopupUI::menuSelectChannelExitCallback(pf::SceneNode* /*sender*/,
                                                         pf::Widget::TouchEventType type)
{
    // The listener also receives the other phases of a touch, so acting on Ended alone makes one
    // tap quit once.
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    // The popup follows the player between screens; the title screen ends the application.
    if (LobbyScene* title = Common::GetLobbyScene())
        title->QuitGame();
}

void ServerInspectPopupUI::menuEnterTrainingModeCallback(pf::SceneNode* /*sender*/,
                                                         pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    // Plays before the lobby lookup, so the tap is heard even when there is no lobby scene to
    // start the game.
    GameSoundMgr::s_inst.Play2D("check01.ogg", 1.0f, false, 1.0f, 0.0f);
    if (LobbyScene* title = Common::GetLobbyScene())
        title->StartGame_Offline();
}
