/*
 * Runs three separate windows that share only their text source and panel helpers. The update
 * popup comes from a layout file and wires its button in Initialize, while the other two build
 * their nodes in createUIByProgramer. The guest notice closes from either of its buttons. The
 * end-of-game notice gets its wording from SetDrop and, once opened, leads back to the intro by a
 * timed action, without input from the player.
 */
#include "UI/Lobby/LobbyPopups.h"
#include "UI/Lobby/LobbyWidgets.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "BuildSettings.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

namespace
{
constexpr const char* kAtlas = LobbyWidgets::kAtlas;
constexpr int kGuestLoginText = 14;
constexpr int kDroppedText = 11;
constexpr int kServerEndedText = 53;

} // namespace

// ---- UpdatePopupUI ----

bool UpdatePopupUI::Initialize()
{
    if (m_bInitialized)
        return false;
    // The lookup is guarded, so a layout without this button still initializes, but then nothing
    // opens the store page.
    if (auto* ok = IsRegistered("OKButton") ? Get<pf::Button>("OKButton") : nullptr)
        ok->addTouchEventListener([this](pf::SceneNode* sender, pf::Widget::TouchEventType type)
                                  { UpdateCallback(sender, type); });
    // Keeps the base class's result, so a failed start can be tried again. After a success,
    // further calls return false at the top and do not add the listener again.
    m_bInitialized = IUIPopupBase::Initialize();
    return m_bInitialized;
}

void UpdatePopupUI::FillDefaultPopupInfo()
{
    m_iSceneKind = SCENE_LOBBY;
    m_bCloseByOutsideTouch = false;
    m_bDimBackground = true;
}

// Acts on the release alone; otherwise one tap would open the store page for its other touch
// phases too.
void UpdatePopupUI::UpdateCallback(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    GameSoundMgr::s_inst.Play2D("check01.ogg");
    pf::Web::Get().OpenUrl(BuildSettings::kStoreUrl);
}

// ---- GuestLoginPopupUI ----

bool GuestLoginPopupUI::createUIByProgramer()
{
    const pf::Extent2 size{470.0f, 300.0f};
    pf::NineSliceImage* panel = LobbyWidgets::CentredPanel(size);
    addChild(panel);

    // The text box is 372 wide and starts at 50, which leaves 48 free on the right. Longer
    // translations shrink to fit instead of running over the panel.
    pf::Label* text =
        pf::Label::createWithSystemFont(ReferenceManager::Language.GetString(kGuestLoginText), "Arial", 18.0f,
                                        pf::Extent2(size.width - 98.0f, size.height - 8.0f),
                                        pf::TextHAlignment::Left, pf::TextVAlignment::Center);
    text->setLineSpacing(3.0f);
    text->setAdditionalKerning(2.0f);
    text->setAnchorPoint(pf::Float2{0.0f, 0.5f});
    text->setOverflow(pf::Label::Overflow::Shrink);
    text->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    text->setPosition(50.0f, size.height / 2.0f);
    panel->addChild(text);

    // Turns a member function into a touch listener. The handler is captured by value because the
    // listener is still called after this function has returned.
    const auto onTouch = [this](auto handler)
    {
        return [this, handler](pf::SceneNode* sender, pf::Widget::TouchEventType type)
        { (this->*handler)(sender, type); };
    };
    m_pGuestLoginButton = LobbyWidgets::PictureButton(pf::Extent2(75.0f, 70.0f), 0.5f);
    m_pGuestLoginButton->setAnchorPoint(pf::Float2{1.0f, 0.5f});
    m_pGuestLoginButton->setPosition(size.width / 2.0f, 60.0f);
    m_pGuestLoginButton->setVisible(true);
    m_pGuestLoginButton->addTouchEventListener(onTouch(&GuestLoginPopupUI::GuestLoginCallBack));
    panel->addChild(m_pGuestLoginButton);

    const pf::Extent2 closeSize{58.0f, 58.0f};
    m_pCloseButton = LobbyWidgets::PictureButton(closeSize, 1.0f);
    // Half the button's size plus a margin of 20 from the upper right corner, which gives (421,
    // 251) on this panel.
    m_pCloseButton->setPosition(size.width - 20.0f - closeSize.width / 2.0f,
                                size.height - 20.0f - closeSize.height / 2.0f);
    m_pCloseButton->addTouchEventListener(onTouch(&GuestLoginPopupUI::CloseCallBack));
    panel->addChild(m_pCloseButton);
    return true;
}

// Shared by both buttons, so the guest-login button does no more than the close button: it plays a
// sound and closes the window.
void GuestLoginPopupUI::CloseAfterButton(pf::Widget::TouchEventType type)
{
    if (type != pf::Widget::TouchEventType::Ended)
        return;
    const MyClientData* me = Common::GetMyClientData();
    // The sound is left out only if client data exists and has effects turned off; without client
    // data it plays.
    if (me == nullptr || !me->bEffectOff)
        pf::AudioRecorder::Get().PlayEffect("button.ogg", false, 1.0f, 0.0f, 1.0f);
    closeUISelf(getScene());
}

void GuestLoginPopupUI::GuestLoginCallBack(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    CloseAfterButton(type);
}

void GuestLoginPopupUI::CloseCallBack(pf::SceneNode*, pf::Widget::TouchEventType type)
{
    CloseAfterButton(type);
}

// ---- LobbyEndGameUI ----

bool LobbyEndGameUI::createUIByProgramer()
{
    m_pPanel = LobbyWidgets::CentredPanel(pf::Extent2(330.0f, 250.0f));
    m_pPanel->setTag(kTagPanel);
    addChild(m_pPanel);

    const pf::Extent2 panelSize = m_pPanel->getContentSize();
    const pf::Float2 centre{panelSize.width / 2.0f, panelSize.height / 2.0f};
    pf::ImageNode* picture = pf::ImageNode::create(kAtlas);
    // An empty node stands in when the picture cannot be loaded, so the calls below have something
    // to work on.
    if (picture == nullptr)
        picture = pf::ImageNode::create();
    picture->setPosition(centre.x, centre.y);
    m_pPanel->addChild(picture);
    pf::ImageNode* second = pf::ImageNode::create(kAtlas);
    if (second == nullptr)
        second = pf::ImageNode::create();
    second->setScale(0.6f);
    second->setPosition(centre.x - 24.0f, centre.y - 7.0f);
    m_pPanel->addChild(second);

    // Blank until SetDrop chooses the message, which therefore has to be called after the window
    // is built; before that the call is ignored.
    m_pText = pf::Label::createWithSystemFont("", "Arial", 16.0f);
    m_pText->setPosition(centre.x, centre.y - 70.0f);
    m_pText->setTextColor(pf::Rgba8(pf::Color3B::TORMO));
    m_pText->enableOutline(pf::Rgba8(pf::Color3B::SARN), 1);
    // Twelve blinks in 3 s, one each quarter second. The action starts when the window is built,
    // not when it opens.
    m_pText->runAction(pf::Sequence::create({pf::Blink::create(3.0f, 12), pf::Delay::create(1.0f)}));
    m_pPanel->addChild(m_pText);
    return true;
}

void LobbyEndGameUI::onOpenUI(CommonScene* /*scene*/)
{
    if (m_pPanel == nullptr)
        return;
    // The scene is looked up when the delay ends, not when the window opens, so nothing happens if
    // the lobby scene is gone by then.
    auto* back = pf::Call::create(
        []
        {
            if (LobbyScene* title = Common::GetLobbyScene())
                title->BackToIntro(nullptr);
        });
    // The delay runs as an action on the panel, so the return to the intro depends on the panel
    // still being there after 5 s.
    m_pPanel->runAction(pf::Sequence::create({pf::Delay::create(kSecondsToIntro), back}));
    m_pPanel->setVisible(true);
}

void LobbyEndGameUI::SetDrop(bool drop)
{
    if (m_pText != nullptr)
        m_pText->setString(ReferenceManager::Language.GetString(drop ? kDroppedText : kServerEndedText));
}
