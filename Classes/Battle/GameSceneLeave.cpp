// The battle message box, the leave confirmation and every way out of a battle, the exit button, the
// back and Enter keys, and the small team, help and friend-match handlers.
#include "Battle/GameScene.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/GuideSystem.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "System/InputManager.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/UIExitWarning.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Help/FriendModeHelpPopupUI.h"
#include "UtilFunction/UtilLanguage.h"
#include "UtilFunction/UtilModeCommon.h"

#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{

constexpr const char* kAtlas = "ui_a8.pvr.ccz";
constexpr const char* kClickSound = "button.ogg";
constexpr const char* kTitleMusic = "intro.mp3";
constexpr const char* kClanLeaveTextFile = "fonts/guildfightexit.xml";
constexpr int kTextHurtLeave = 47;

// Regions of the kAtlas sheet, in x, y, width, height order. The leave icon serves both the
// message box and the alert popups below.
const pf::Rect2 kLeaveIcon(740.0f, 345.0f, 54.0f, 55.0f);
const pf::Rect2 kFrameRect(32.0f, 140.0f, 32.0f, 32.0f);
const pf::Rect2 kOKIcon(424.0f, 208.0f, 30.0f, 30.0f);
const pf::Rect2 kCancelIcon(454.0f, 208.0f, 28.0f, 30.0f);
const pf::Extent2 kFrameSize(400.0f, 240.0f);
const pf::Extent2 kButtonSize(112.0f, 44.0f);
constexpr std::uint8_t kBackdropOpacity = 170;

// Message modes the battle acts on.
constexpr int kModeLeave = 1;
constexpr int kModeLeaveHurt = 8;
constexpr int kModeLeaveClan = 16;
constexpr int kModeFriendRoomBroken = 30;
constexpr int kModeLeagueEarlyOut = 31;

constexpr int kTagBattleRoyalResult = 106;
// The cached numbers are looked up inside the battle royal result UI, while the kTag numbers
// around them name direct children of the scene.
constexpr int kCachedResultPanel = 1;
constexpr int kCachedResultPlayer = 6;
constexpr int kCachedResultPartner = 24;
constexpr int kTagRangeStartCountdown = 132;
constexpr int kZGameOut = 5200;
constexpr int kZFriendModeHelp = 710;

constexpr int kBattleRoyalServerTag = 5;
constexpr int kLeagueServerTag = 8;
constexpr unsigned char kStageFriendMatch = 1;
constexpr unsigned char kModeBomb = 15;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr unsigned char kStateRunning = 1;

// The gate for leaving: the box's OK button and the popup's confirm handler both go no further
// unless the stored message mode passes here. Modes 30 and 31 fail it and are acted on by the
// single Confirm button instead.
bool IsLeaveMode(int mode)
{
    return mode == kModeLeave || mode == kModeLeaveHurt || mode == kModeLeaveClan;
}

// States 3, 4, 5 and 6 count as ended; 2 and 7 do not. In these states the exit button and the
// Back key bring up the message box rather than the in-game menu.
bool IsEndState(unsigned char state)
{
    return state >= 3 && state <= 6;
}

void Click()
{
    GameSoundMgr::s_inst.Play2D(kClickSound, 1.0f, false, 1.0f, 0.0f);
}

void PlayTitleMusic()
{
    GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM(kTitleMusic, true);
}

// Closes the connection registered under this tag. Without a socket manager there is nothing to
// close and the call does nothing.
void Drop(int tag)
{
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(tag);
}

// Does nothing outside the tutorial, so the leave paths can call it without checking first, and a
// second call is harmless.
void EndTutorial()
{
    if (!Cloud::GameData::GetIsTutorial())
        return;
    Cloud::GameData::SetIsTutorial(false);
    // Written at once: a process ended before it goes to the background must not replay it.
    pf::Prefs::Get().SetBool("NewTTR", false);
    pf::Prefs::Get().Flush();
    Common::GetMyClientData()->btTutorialPending = 0;
}

// Hurt: HP or barrier below its maximum while the match runs.
bool Hurt(const UserInfor& me)
{
    // Full HP with a barrier of 40 out of 50 still counts as hurt. In any state but running the
    // answer is false, whatever the values are.
    return Cloud::GameData::GetGameState() == kStateRunning &&
           (me.sHP < me.iMaxHP || me.sBarrier < me.iMaxBarrier);
}

// In the bomb mode the player must also be alive in a combat round.
bool HurtInBomb(const UserInfor& me)
{
    // A missing bomb mode or missing own member data gives false, so CallMenu then falls back to
    // the plain leave question.
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    if (bomb == nullptr)
        return false;
    const Mode::ClientData* member = bomb->GetMyClientData();
    return member != nullptr && member->m_bShowDeath && bomb->m_btStep == Mode::Bomb::kStepCombat && Hurt(me);
}

// Builds one button of the message box without attaching it; the caller adds it to the frame.
// Returns null if the button cannot be made, while a missing icon merely leaves it blank.
pf::Button* BoxButton(float x, const pf::Rect2& iconRect,
                      const std::function<void(pf::SceneNode*, pf::Widget::TouchEventType)>& handler)
{
    pf::Button* button =
        pf::Button::create("button_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz", "button_bg_w_a8.pvr.ccz");
    if (button == nullptr)
        return nullptr;
    button->setScale9Enabled(true);
    button->setContentSize(kButtonSize);
    // The height is the same for each button: 44 * 0.5 + 20 = 42 above the frame's bottom.
    button->setPosition(pf::Float2(x, kButtonSize.height * 0.5f + 20.0f));
    button->addTouchEventListener(handler);
    if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, iconRect))
    {
        icon->setPosition(pf::Float2(kButtonSize.width * 0.5f, kButtonSize.height * 0.5f));
        button->addChild(icon);
    }
    return button;
}

} // namespace

// ---- Message box ----

bool GameScene::IsMessageBoxShown() const
{
    // The box is kept after its first use and merely hidden, so finding the node is not enough; it
    // must also be visible.
    const pf::SceneNode* box = getChildByTag(kTagMessageBox);
    return box != nullptr && box->isVisible();
}

// Shows the battle's message box, building it on first use and refilling it afterwards. With ok
// true it offers OK and Cancel, otherwise the single Confirm. A null text hides the label and
// leaves the icon to speak for itself. The last two parameters are ignored.
void GameScene::SetMessageOn(const char* text, int mode, bool ok, bool, bool)
{
    // The mode is how the question reaches its answer: the button handlers read it back to decide
    // what to do. It is stored before anything can return early, so it changes even when the box
    // cannot be built.
    Cloud::NetData::SetMessageMode(mode);
    pf::SceneNode* box = getChildByTag(kTagMessageBox);
    if (box != nullptr)
    {
        if (box->isVisible())
            box->setVisible(false);
        box->setVisible(true);
    }
    else
    {
        const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
        const pf::Float2 origin = pf::Stage::Get().getVisibleOrigin();
        pf::Button* backdrop = pf::Button::create("button_b_a8.pvr.ccz");
        pf::NineSliceImage* frame = pf::NineSliceImage::create(kAtlas, kFrameRect);
        // Both parts are checked before either is attached, so a failure leaves no half-built box
        // under the tag and the next call tries again.
        if (backdrop == nullptr || frame == nullptr)
            return;
        backdrop->setScale9Enabled(true);
        backdrop->setContentSize(visible);
        backdrop->setPosition(pf::Float2(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f));
        backdrop->setOpacity(kBackdropOpacity);
        addChild(backdrop, kZMessageBox, kTagMessageBox);
        box = backdrop;

        frame->setContentSize(kFrameSize);
        frame->setPosition(pf::Float2(visible.width * 0.5f + origin.x, visible.height * 0.5f + origin.y));
        // The nesting is backdrop, frame, button. The button handlers climb two parents from the
        // sender to hide the whole box, so another layer in between would make them hide the wrong
        // node.
        backdrop->addChild(frame, 0, kTagMessageFrame);

        if (pf::Label* label = pf::Label::createWithSystemFont("", "Arial", 20.0f))
        {
            label->setAnchorPoint(pf::Float2(0.0f, 1.0f));
            label->setPosition(pf::Float2(25.0f, kFrameSize.height - 25.0f));
            label->setTextColor(pf::Rgba8(47, 22, 22, 255));
            // The text starts 25 from the left and is 360 wide, so it ends at 385 inside the 400
            // wide frame. Longer text shrinks to fit.
            label->setDimensions(360.0f, 76.0f);
            label->setLineSpacing(3.0f);
            label->setAdditionalKerning(2.0f);
            label->setAlignment(pf::TextHAlignment::Left, pf::TextVAlignment::Top);
            label->setOverflow(pf::Label::Overflow::Shrink);
            frame->addChild(label, 0, kTagMessageText);
        }
        if (pf::ImageNode* icon = pf::ImageNode::create(kAtlas, kLeaveIcon))
        {
            icon->setPosition(pf::Float2(kFrameSize.width * 0.5f, kFrameSize.height * 0.6f));
            frame->addChild(icon, 0, kTagMessageIcon);
        }
        // With a 400 wide frame and 112 wide buttons, middle is 200 and side is 56 + 10 = 66. OK
        // sits at 134 and Cancel at 266, which leaves a gap of 20 between them.
        const float middle = kFrameSize.width * 0.5f;
        const float side = kButtonSize.width * 0.5f + 10.0f;
        using std::placeholders::_1;
        using std::placeholders::_2;
        if (pf::Button* b =
                BoxButton(middle - side, kOKIcon, std::bind(&GameScene::menuNoticeOKCallback, this, _1, _2)))
            frame->addChild(b, 0, kTagMessageOK);
        if (pf::Button* b = BoxButton(middle + side, kCancelIcon,
                                      std::bind(&GameScene::menuNoticeCancelCallback, this, _1, _2)))
            frame->addChild(b, 0, kTagMessageCancel);
        // Confirm shares the middle with the inner edges of the other two, so it must not be
        // visible together with them; the end of this function sees to that.
        if (pf::Button* b =
                BoxButton(middle, kOKIcon, std::bind(&GameScene::menuNoticeConfirmCallback, this, _1, _2)))
            frame->addChild(b, 0, kTagMessageConfirm);
    }

    // From here on a new box and a reused one are treated alike, so nothing of the previous
    // message remains.
    pf::SceneNode* frame = box->getChildByTag(kTagMessageFrame);
    if (frame == nullptr)
        return;
    if (auto* label = dynamic_cast<pf::Label*>(frame->getChildByTag(kTagMessageText)))
    {
        // Null and empty differ: null hides the label, while an empty string keeps it visible but
        // blank.
        label->setString(text != nullptr ? text : "");
        label->setVisible(text != nullptr);
    }
    if (auto* icon = dynamic_cast<pf::ImageNode*>(frame->getChildByTag(kTagMessageIcon)))
        icon->setTextureRect(kLeaveIcon);
    for (const int tag : {kTagMessageOK, kTagMessageCancel})
        if (pf::SceneNode* button = frame->getChildByTag(tag))
            button->setVisible(ok);
    if (pf::SceneNode* confirm = frame->getChildByTag(kTagMessageConfirm))
        confirm->setVisible(!ok);
}

namespace
{
// The shared start of the box's buttons: the click and the box hidden (when pressed, not called).
void BoxButtonStart(pf::SceneNode* sender)
{
    Click();
    // Climbs from the button past the frame to the backdrop. Each parent is checked, so a null or
    // detached sender hides nothing.
    if (sender != nullptr && sender->getParent() != nullptr && sender->getParent()->getParent() != nullptr)
        sender->getParent()->getParent()->setVisible(false);
}
} // namespace

// Pops the battle and hands the shared UI over to the lobby scene. This scene is still used after
// popScene, so the pop must not destroy it at once. EndTutorial is not called here; callers that
// need it do so themselves.
void GameScene::ReturnToTitle(bool titleMusic)
{
    // The lobby is fetched before the pop, and the registered game scene is cleared only if a
    // lobby was found. Handlers that test GetGameScene for null then ignore late input from this
    // battle.
    LobbyScene* title = Common::PeekLobbyScene();
    if (title != nullptr)
        Cloud::MapData::SetGameScene(nullptr);
    pf::Stage::Get().popScene();
    if (titleMusic)
        PlayTitleMusic();
    CommonScene::moveCommonUIAll(this, title);
    InputManager::SetCursorEnable(true);
}

// Does nothing outside the training range. The lobby's QuitGame is preferred, and this scene's own
// is used when there is no lobby.
void GameScene::QuitFromRange()
{
    if (!Mode::SingleTraining::IsIn(this))
        return;
    if (LobbyScene* title = Common::PeekLobbyScene())
        title->QuitGame();
    else
        QuitGame();
}

// OK on the two-button box. The end-of-game panels and the box are hidden whatever the mode, then
// a leave mode picks the first matching way out: battle royal, guild match, league, offline match,
// and last the plain return to the title.
void GameScene::menuNoticeOKCallback(pf::SceneNode* sender, TouchEventType type)
{
    if (type != TouchEventType::Ended)
        return;
    Click();
    if (mediator != nullptr)
    {
        mediator->Hide(UITag::Game::UIGameEndNormal);
        mediator->Hide(UITag::Game::UIGameEndClan);
    }
    if (sender != nullptr && sender->getParent() != nullptr && sender->getParent()->getParent() != nullptr)
        sender->getParent()->getParent()->setVisible(false);
    if (!IsLeaveMode(Cloud::NetData::GetMessageMode()))
        return;

    LobbyScene::mailMapReleaseFree = false;
    if (Cloud::GameData::GetIsPlayingBattleRoyal())
    {
        // Only the connection is dropped here; unlike the same case in menuExitOKCallback, the
        // scene is not popped by this handler.
        Drop(kBattleRoyalServerTag);
        Cloud::GameData::SetCustomTeamIndex(0);
        return;
    }
    if (Cloud::GameData::GetIsPlayingGuildMatch())
    {
        // After a guild match OK does not leave: it sends a ready request and the scene stays up.
        SystemPacketSend::ClanMatchReqReady();
        return;
    }
    if (Cloud::NetData::IsLeagueServer())
    {
        Drop(kLeagueServerTag);
        pf::Stage::Get().popScene();
        CommonScene::moveCommonUIAll(this, Common::PeekLobbyScene());
        return;
    }
    // A true result means the mode has dealt with the exit itself, so the return to the title
    // below must not run as well.
    if (Mode::Mgr::ExitGameOnOfflineNormalMatch())
        return;
    ReturnToTitle(true);
    QuitFromRange();
    EndTutorial();
}

// Closes the box without leaving. In battle royal it also shows the player part of the result
// again, provided the result panel itself is visible.
void GameScene::menuNoticeCancelCallback(pf::SceneNode* sender, TouchEventType type)
{
    if (type != TouchEventType::Ended)
        return;
    BoxButtonStart(sender);
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    auto* result = dynamic_cast<CommonUI*>(getChildByTag(kTagBattleRoyalResult));
    if (result == nullptr)
        return;
    pf::SceneNode* panel = result->getChildByCachedTag(kCachedResultPanel);
    if (panel == nullptr || !panel->isVisible())
        return;
    if (pf::SceneNode* player = result->getChildByCachedTag(kCachedResultPlayer))
        player->setVisible(true);
    // The partner part is restored only in the duo mode, 10.
    if (Cloud::MapData::GetMode() == kModeBattleRoyalDuo)
        if (pf::SceneNode* partner = result->getChildByCachedTag(kCachedResultPartner))
            partner->setVisible(true);
}

// The single Confirm button, for notices rather than questions. The stored mode selects the
// action, and a mode without a case, such as the clan leave, just closes the box.
void GameScene::menuNoticeConfirmCallback(pf::SceneNode* sender, TouchEventType type)
{
    if (type != TouchEventType::Ended)
        return;
    BoxButtonStart(sender);
    switch (Cloud::NetData::GetMessageMode())
    {
    case kModeLeave:
    case kModeLeaveHurt:
        if (Cloud::GameData::GetIsPlayingBattleRoyal())
        {
            // The range and music steps below are skipped in battle royal; dropping the connection
            // is all this handler does.
            Drop(kBattleRoyalServerTag);
            return;
        }
        // The server-ended notice that follows leads back to the title.
        PlayTitleMusic();
        InputManager::SetCursorEnable(true);
        QuitFromRange();
        return;
    case kModeFriendRoomBroken:
        ReturnToTitle(true);
        return;
    case kModeLeagueEarlyOut:
        // This is the one notice that returns to the title without starting the title music.
        ReturnToTitle(false);
        return;
    default:
        return;
    }
}

// ---- Leave confirmation and leaving ----

void GameScene::CallMenu()
{
    // Works out the text, mode and icon of the leave question before opening it. The first match
    // wins: guild match, friend match, hurt player, plain leave. A hurt player in a friend match
    // therefore gets the plain question.
    if (Cloud::MapData::GetGameScene() == nullptr)
        return;
    // Stays empty for a plain leave, and also for a hurt player in battle royal outside mode 15.
    std::string text;
    int mode = kModeLeave;
    // Whether the popup shows the leave icon, hides its icon, or keeps its own.
    enum class Icon
    {
        Leave,
        None,
        Popup,
    } icon = Icon::Leave;
    const UserInfor* me = UserInfoManager::MyClient;
    if (Cloud::GameData::GetIsPlayingGuildMatch())
    {
        text = UtilLanguage::GetStringFromFile(kClanLeaveTextFile);
        mode = kModeLeaveClan;
        icon = Icon::Popup;
    }
    else if (Cloud::MapData::GetStageType() == kStageFriendMatch)
    {
    }
    else if (me != nullptr && (Cloud::MapData::GetMode() == kModeBomb ? HurtInBomb(*me) : Hurt(*me)))
    {
        if (Cloud::MapData::GetMode() == kModeBomb || !UtilModeCommon::IsBattleRoyal())
            text = ReferenceManager::Language.GetString(kTextHurtLeave);
        mode = kModeLeaveHurt;
        icon = Icon::None;
    }
    // Must be stored, because menuExitOKCallback refuses to act unless it finds a leave mode.
    // Declining has no handler, so the mode then simply stays set.
    Cloud::NetData::SetMessageMode(mode);
    AlertPopupUI* popup = AlertPopupUI::OpenComfirmPopup(
        this, text, [this](pf::RefCounted*) { menuExitOKCallback(nullptr); }, nullptr);
    if (popup == nullptr)
        return;
    if (icon == Icon::Leave)
        popup->SetIconRect(kLeaveIcon);
    else if (icon == Icon::None)
        popup->SetIconVisible(false);
}

void GameScene::HideIngameMenu()
{
    if (m_pPopupIngameMenu != nullptr && m_pPopupIngameMenu->IsDisplayed())
        m_pPopupIngameMenu->Hide();
}

// Carries out a confirmed leave. The offline match and an active training round end early with the
// scene kept; the other routes pop the scene and then reach the range and guild steps at the
// bottom.
void GameScene::menuExitOKCallback(pf::SceneNode*)
{
    if (Cloud::MapData::GetGameScene() == nullptr || !IsLeaveMode(Cloud::NetData::GetMessageMode()))
        return;
    LobbyScene::mailMapReleaseFree = false;
    // Fetched before any pop because the league and title routes, and the range's Exit at the end,
    // still need it afterwards.
    LobbyScene* title = Common::PeekLobbyScene();
    if (Cloud::GameData::GetIsPlayingBattleRoyal())
    {
        Drop(kBattleRoyalServerTag);
        Cloud::GameData::SetCustomTeamIndex(0);
        ReturnToTitle(true);
    }
    else if (Cloud::NetData::IsLeagueServer())
    {
        if (mediator != nullptr)
            mediator->Hide(UITag::Game::UIGameEndLeague);
        Drop(kLeagueServerTag);
        pf::Stage::Get().popScene();
        CommonScene::moveCommonUIAll(this, title);
    }
    else
    {
        // When the mode handles the exit, the battle scene stays, so the in-game menu has to be
        // hidden here.
        if (Mode::Mgr::ExitGameOnOfflineNormalMatch())
        {
            HideIngameMenu();
            return;
        }
        // Leaving a round in the range goes back to the range's own lobby, whether it is still
        // counting down or already running. With neither, the player leaves the range altogether
        // through PopToTitle.
        if (Mode::SingleTraining::IsIn(this))
        {
            Mode::SingleTraining* range = Mode::Mgr::GetSingleTraining();
            if (pf::SceneNode* countdown = getChildByTag(kTagRangeStartCountdown))
            {
                // The countdown is taken out first so that it does not linger over the range's
                // lobby.
                removeChild(countdown, true);
                range->BackToLobby(*this);
                HideIngameMenu();
                return;
            }
            if (Cloud::GameData::GetGameState() == kStateRunning)
            {
                range->BackToLobby(*this);
                HideIngameMenu();
                return;
            }
        }
        // The music is left to the scene beneath.
        PopToTitle(title);
    }
    // Reached after the scene has been popped, so Exit gets both the departing scene and a lobby
    // that may be null.
    if (Mode::SingleTraining::IsIn(this))
        Mode::Mgr::GetSingleTraining()->Exit(*this, title);
    if (Cloud::GameData::GetIsPlayingGuildMatch())
        Drop(Cloud::NetData::GetSelectedNetTag());
}

// Unlike ReturnToTitle, this starts no music, clears the return-to-town flag and ends the tutorial
// itself.
void GameScene::PopToTitle(CommonScene* title)
{
    if (title != nullptr)
        Cloud::MapData::SetGameScene(nullptr);
    pf::Stage::Get().popScene();
    CommonScene::moveCommonUIAll(this, title);
    InputManager::SetCursorEnable(true);
    GuideSystem::SetReturnToTown(false);
    EndTutorial();
}

void GameScene::LeaveForServerTown(CommonScene* title)
{
    // Raised before the pop, so whatever runs during the leave can already see it.
    m_bTownGiven = true;
    PopToTitle(title);
}

void GameScene::ShowIngameMenu()
{
    if (m_pPopupIngameMenu != nullptr)
        m_pPopupIngameMenu->Show(true);
}

// The exit button. It asks in this order: the battle royal exit window, the tutorial warning, the
// training range, the end-of-match box and finally the in-game menu. Each answer but the last
// returns, so one press opens one thing.
void GameScene::menuExitCallback(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended || Cloud::MapData::GetGameScene() == nullptr)
        return;
    Click();
    if (UtilModeCommon::IsBattleRoyal())
        if (pf::SceneNode* gameOut = getChildByTag(kTagBattleRoyalGameOut))
        {
            // A window of the common UI kind opens through its own method; a plain node is raised
            // to the same order, 5200, and made visible.
            if (auto* window = dynamic_cast<CommonUI*>(gameOut))
                window->openUISelf(this, 0, kZGameOut);
            else
            {
                gameOut->setLocalZOrder(kZGameOut);
                gameOut->setVisible(true);
            }
            // Returns only if the exit window exists. A battle royal scene without one carries on
            // with the checks below.
            return;
        }
    // In the tutorial the leave warning asks instead, made anew each time.
    if (Cloud::GameData::GetIsTutorial())
    {
        if (auto* warning = UIFactory::CreateUI<UIExitWarning>())
        {
            addChild(warning, UIExitWarning::kZOrder, UIExitWarning::kTag);
            warning->Show(true);
        }
        return;
    }
    if (Mode::SingleTraining::IsIn(this))
    {
        Mode::SingleTraining* range = Mode::Mgr::GetSingleTraining();
        // Between rounds the menu opens. During a round the question appears only in the running
        // state; in any other state, the press does nothing beyond the click.
        if (!range->IsPlayingGame(this))
            ShowIngameMenu();
        else if (Cloud::GameData::GetGameState() == kStateRunning)
            AskToEndRangeRound();
        return;
    }
    if (IsEndState(Cloud::GameData::GetGameState()))
    {
        // Null text with ok true gives the icon with OK and Cancel. Mode 1 is a leave mode, so OK
        // goes on to leave.
        SetMessageOn(nullptr, kModeLeave, true, true, false);
        return;
    }
    ShowIngameMenu();
}

// The range stands still while it asks; either answer lets it go on.
void GameScene::AskToEndRangeRound()
{
    // Paused before the popup opens. Each way out of this function's question must resume the
    // tree, or the range would stay frozen.
    pauseTree();
    AlertPopupUI* popup = AlertPopupUI::OpenComfirmPopup(
        this, "",
        [this](pf::RefCounted*)
        {
            // Resumed before going back, so the range's lobby does not start out paused.
            resumeTree();
            Mode::Mgr::GetSingleTraining()->BackToLobby(*this);
        },
        [this](pf::RefCounted*) { resumeTree(); });
    if (popup == nullptr)
    {
        // Without a popup no answer can come, so the pause is undone at once.
        resumeTree();
        return;
    }
    // A popup kept from before was paused with the scene.
    popup->resumeTree();
}

// ---- Keys ----

void GameScene::onKeyReleased(pf::KeyId key)
{
    // Enter submits the chat line and does nothing else. Back deals with one layer per press, from
    // the scoreboard through the message box to the menus, and opens the in-game menu when nothing
    // is left to close.
    if (key == pf::KeyId::Enter)
    {
        if (auto* input = dynamic_cast<pf::TextInput*>(getChildByTag(kTagChatInput)))
        {
            // Set before editBoxReturn so the flag is in place while the line is being handled.
            input->setReturnFlag(true);
            editBoxReturn(input);
        }
        return;
    }
    if (key != pf::KeyId::Back)
        return;
    if (processBackKeyRelease())
        return;
    if (auto* board = dynamic_cast<CommonUI*>(getChildByTag(kTagScoreboard)))
        if (board->isOpened())
        {
            CloseGameUserInfo();
            return;
        }
    if (IsMessageBoxShown())
    {
        // No button handler runs when Back closes the box, so the player part of a battle royal
        // result is made visible again here.
        getChildByTag(kTagMessageBox)->setVisible(false);
        if (auto* result = dynamic_cast<CommonUI*>(getChildByTag(kTagBattleRoyalResult)))
            if (pf::SceneNode* player = result->getChildByCachedTag(kCachedResultPlayer))
                player->setVisible(true);
        return;
    }
    // In the tutorial Back uses the message box, while the exit button uses UIExitWarning. The box
    // check above comes first, so a second press closes the box instead of asking again.
    if (Cloud::GameData::GetIsTutorial() || IsEndState(Cloud::GameData::GetGameState()))
    {
        SetMessageOn(nullptr, kModeLeave, true, true, false);
        return;
    }
    // A chat input that exists but is hidden stops Back here; a scene with no chat input goes on
    // to the menus.
    if (const pf::SceneNode* chat = getChildByTag(kTagChatInput))
        if (!chat->isVisible())
            return;
    // The options popup is closed before the menu, so with both displayed it takes two presses to
    // close them.
    if (m_pPopupIngameOption != nullptr && m_pPopupIngameOption->IsDisplayed())
        m_pPopupIngameOption->Hide();
    else if (m_pPopupIngameMenu != nullptr && m_pPopupIngameMenu->IsDisplayed())
        m_pPopupIngameMenu->Hide();
    else
        ShowIngameMenu();
}

// ---- Friend match, help and teams ----

void GameScene::menuFMatchResetCallback(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended || Cloud::MapData::GetGameScene() == nullptr)
        return;
    // Only asks; menuFMatchAskResetCallback does the work once the player accepts. Declining has
    // no handler.
    AlertPopupUI* popup = AlertPopupUI::OpenComfirmPopup(
        this, "", [this](pf::RefCounted*) { menuFMatchAskResetCallback(nullptr); }, nullptr);
    if (popup != nullptr)
        popup->SetIconRect(kLeaveIcon);
}

void GameScene::menuFriendModeHelpCallback(pf::SceneNode*, TouchEventType type)
{
    if (type != TouchEventType::Ended || Cloud::MapData::GetGameScene() == nullptr)
        return;
    Click();
    // A help popup already attached to the scene is reopened, so repeated presses do not stack
    // copies.
    auto* help = dynamic_cast<FriendModeHelpPopupUI*>(getChildByTag(FriendModeHelpPopupUI::kRegistTag));
    if (help == nullptr)
        help = FriendModeHelpPopupUI::create();
    if (help == nullptr)
        return;
    help->openUISelf(this, 0, kZFriendModeHelp);
}

// Closes the side panel in either case but contacts the server only when the side really changes.
// The own team byte is not altered here.
void GameScene::ChooseTeam(unsigned char team)
{
    UserInfor* me = UserInfoManager::MyClient;
    if (me == nullptr)
        return;
    Click();
    if (pf::SceneNode* panel = getChildByTag(kTagSideSelect))
        panel->setVisible(false);
    // Any team byte but 0 counts as Tormo.
    if ((me->btTeam != 0) != (team != 0))
        SystemPacketSend::ChangeTeam();
}

void GameScene::menuTeamSarnCallback(pf::SceneNode*, TouchEventType type)
{
    if (type == TouchEventType::Ended)
        ChooseTeam(0);
}

void GameScene::menuTeamTormoCallback(pf::SceneNode*, TouchEventType type)
{
    if (type == TouchEventType::Ended)
        ChooseTeam(1);
}
