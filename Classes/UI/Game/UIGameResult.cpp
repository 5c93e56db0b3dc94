/*
 * Plays the result banner of a finished match as one timed action sequence and then opens the end
 * screen. Show switches input off, fixes the end screen's tag and starts the sequence, whose first
 * callback picks the pictures from the game state and whose last one hides the banner and calls
 * the mediator. Input must come back on each way out, so Hide and onExit both restore it, and
 * m_bInputHeld tells onExit whether there is anything left to restore.
 */
#include "UI/Game/UIGameResult.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/AssertLog.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Input.h"
#include "pf/Visual2D.h"

#include <list>

namespace
{

constexpr const char* kSource = "jni/../../../Classes/UI/Game/UIGameResult";

constexpr unsigned char kStateSarnWon = 3;
constexpr unsigned char kStateTormoWon = 4;
constexpr unsigned char kStateSolo = 5;
constexpr unsigned char kStateDraw = 6;

void SetVisible(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

} // namespace

// Cuts from the result textures. The three team-match pieces lie side by side in one row: 0 to
// 210, 210 to 380 and 380 to 530. The solo pieces share the row at 910, split at 300.
const pf::Rect2 UIGameResult::kSarnTeamRect(210.0f, 0.0f, 170.0f, 80.0f);
const pf::Rect2 UIGameResult::kTormoTeamRect(0.0f, 0.0f, 210.0f, 80.0f);
const pf::Rect2 UIGameResult::kWinRect(380.0f, 0.0f, 150.0f, 80.0f);
const pf::Rect2 UIGameResult::kSoloWinnerRect(0.0f, 910.0f, 300.0f, 70.0f);
const pf::Rect2 UIGameResult::kSoloOtherRect(300.0f, 910.0f, 260.0f, 70.0f);

bool UIGameResult::Initialize()
{
    if (m_bInitialized)
        return false;
    m_pBackground = Get<pf::ImageNode>("Background");
    m_pTeam = Get<pf::ImageNode>("Team");
    m_pResult = Get<pf::ImageNode>("Result");
    m_pDraw = Get<pf::ImageNode>("Draw");
    m_pSoloResult = Get<pf::ImageNode>("SoloResult");
    m_bInitialized = true;
    return true;
}

void UIGameResult::Refresh()
{
    SetVisible(m_pBackground, false);
    SetVisible(m_pTeam, false);
    SetVisible(m_pResult, false);
    SetVisible(m_pDraw, false);
    SetVisible(m_pSoloResult, false);
}

void UIGameResult::Show(bool refresh)
{
    GameSoundMgr::s_inst.Play2D(kSound, 1.0f, false, 1.0f, 0.0f);
    pf::EventRouter::Get().setEnabled(false);
    // Set together with switching input off, so that onExit can tell this banner's hold from input
    // that is off for another reason.
    m_bInputHeld = true;
    IUserInterface::Show(refresh);
    // Fixed now: a clan match's end moves the selected connection back to the game server at once.
    if (Cloud::NetData::IsGuildServer())
        m_iEndScreenTag = static_cast<std::int32_t>(UITag::Game::UIGameEndClan);
    else if (Cloud::NetData::IsLeagueServer())
        m_iEndScreenTag = static_cast<std::int32_t>(UITag::Game::UIGameEndLeague);
    else
        m_iEndScreenTag = static_cast<std::int32_t>(UITag::Game::UIGameEndNormal);
    StartAnimation();
}

void UIGameResult::Hide()
{
    pf::EventRouter::Get().setEnabled(true);
    m_bInputHeld = false;
    IUserInterface::Hide();
}

void UIGameResult::onExit()
{
    // The sequence dies with the scene; the input it held must not stay off for the next screen.
    if (m_bInputHeld)
    {
        // After a normal Hide the flag is already clear and the input state is left alone here.
        pf::EventRouter::Get().setEnabled(true);
        m_bInputHeld = false;
    }
    IUserInterface::onExit();
}

void UIGameResult::StartAnimation()
{
    if (GameScene* battle = Cloud::MapData::GetGameScene())
        battle->HideGameHUD();
    // Without its background in the window (a broken layout) the banner still times out, on itself:
    // the input it holds must come back.
    pf::SceneNode* runner = m_pBackground != nullptr && isAncestorOf(m_pBackground)
                                ? static_cast<pf::SceneNode*>(m_pBackground)
                                : this;
    // Showing the banner again while it plays replaces the running sequence; two of them would
    // each call FinishAnimation and open the end screen twice.
    runner->stopActionByTag(kActionTag);
    // Time line: nothing for 1 s, the pictures at three times their size, full size at 1.15 s, the
    // end at 2.65 s. The game state is read only at the 1 s mark, unlike the end screen tag, which
    // Show has already fixed.
    pf::Sequence* sequence = pf::Sequence::create({
        pf::Delay::create(kShowDelay),
        pf::Call::create([this] { ShowByState(); }),
        pf::ScaleTo::create(0.0f, kStartScale),
        pf::ScaleTo::create(kShrinkSeconds, 1.0f),
        pf::Delay::create(kStaySeconds),
        pf::Call::create([this] { FinishAnimation(); }),
    });
    sequence->setTag(kActionTag);
    runner->runAction(sequence);
}

void UIGameResult::ShowByState() const
{
    SetVisible(m_pBackground, true);
    // Another state shows the bare background, and the sequence still runs on to FinishAnimation,
    // so input returns.
    switch (Cloud::GameData::GetGameState())
    {
    case kStateSarnWon:
        TeamGameWin(true);
        break;
    case kStateTormoWon:
        TeamGameWin(false);
        break;
    case kStateSolo:
        SoloGameWin();
        break;
    case kStateDraw:
        Draw();
        break;
    default:
        break;
    }
}

void UIGameResult::TeamGameWin(bool sarnWon) const
{
    if (m_pTeam == nullptr || m_pResult == nullptr)
        return;
    m_pTeam->setVisible(true);
    m_pTeam->setTextureRect(sarnWon ? kSarnTeamRect : kTormoTeamRect);
    m_pResult->setVisible(true);
    m_pResult->setTextureRect(kWinRect);
    const pf::Float2 offset(sarnWon ? 10.0f : 5.0f, 0.0f);
    // Placed after both pictures have their cuts, because the two team cuts differ in width (170
    // and 210) and the win text has to follow the right edge of the one shown. The gap is 10 or 5.
    m_pResult->setPosition(UtilGUI::CalcRelativeMovePos(m_pResult, m_pTeam, pf::Float2(1.0f, 0.5f), offset,
                                                        pf::Float2(0.0f, 0.5f), true));
}

void UIGameResult::SoloGameWin() const
{
    if (m_pSoloResult == nullptr)
        return;
    m_pSoloResult->setVisible(true);
    const UserInfor* me = UserInfoManager::MyClient;
    // The player has won when their sequence number equals the first MVP entry; without local user
    // data the other picture is shown.
    const bool winner = me != nullptr && me->uUserSeq == Cloud::GameData::GetMVPUserIndex(0);
    m_pSoloResult->setTextureRect(winner ? kSoloWinnerRect : kSoloOtherRect);
}

void UIGameResult::Draw() const
{
    SetVisible(m_pDraw, true);
}

void UIGameResult::FinishAnimation()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr)
    {
        // No end screen can open without the battle; the banner goes and gives input back.
        AssertLog::Line(kSource, "FinishAnimation", 137);
        Hide();
        return;
    }
    // The list itself, and entries in it, may be null; nodes that are already visible are left
    // alone.
    if (std::list<pf::SceneNode*>* nodes = Cloud::GUIData::GetHideUIToGameEnd())
        for (pf::SceneNode* node : *nodes)
            if (node != nullptr && !node->isVisible())
                node->setVisible(true);
    // Hidden before the end screen opens, so input is on again by the time that screen is shown.
    Hide();
    if (GameScene::mediator != nullptr)
        GameScene::mediator->Show(static_cast<UITag::Game>(m_iEndScreenTag), true);
}
