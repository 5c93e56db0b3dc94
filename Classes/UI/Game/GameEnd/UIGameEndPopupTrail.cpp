/*
 * Runs a chain of popups one at a time after a match. Refresh builds the popups if there are none
 * and calls Start, which resets the chain and calls MoveToNextPopup. That method advances
 * m_iCurrentIndex until NeedShow accepts a type, shows that popup and returns; the popup's
 * callback later calls it again. The index is thus both the position in the chain and the popup
 * type, and a value past the last type means the chain has ended.
 */
#include "UI/Game/GameEnd/UIGameEndPopupTrail.h"

#include "App/CommonFunc.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/GameSessionData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Guide/GuideSystem.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/GameEnd/UIGameEndLevelUpPopup.h"
#include "UI/Help/UIGuideUnlockModeNotice.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Extras.h"
#include "pf/Stage.h"

namespace
{

constexpr unsigned char kStageNormal = 0;
constexpr unsigned char kStageFriend = 1;
constexpr int kRenderTargetZOrder = 10;
constexpr float kRenderTargetOffsetX = 115.0f;
constexpr float kRenderTargetOffsetY = -120.0f;

const GameRecord* CurrentHeroRecord()
{
    const MyClientData& account = *Common::GetMyClientData();
    // Heroes are 1-28; any other value indexes no record.
    if (account.btCurrentChar < 1 || account.btCurrentChar > 28)
        return nullptr;
    return &account.stRecord[account.btCurrentChar - 1];
}

bool OnGameServerOutsideFriendMatch()
{
    return Cloud::NetData::IsDefaultServer() && Cloud::MapData::GetStageType() != kStageFriend;
}

} // namespace

bool UIGameEndPopupTrail::s_bFirstPopup = false;

UIGameEndPopupTrail::~UIGameEndPopupTrail()
{
    // cleanup sets the pointer to null after its own Release, so this one runs only when cleanup
    // has not already done it.
    if (m_pPreview != nullptr)
        m_pPreview->Release();
}

bool UIGameEndPopupTrail::Initialize()
{
    // A repeated call builds nothing and answers false, although the object is ready.
    if (m_bInitialized)
        return false;
    m_pRenderTarget = UtilGUI::CreateRenderTexture();
    if (m_pRenderTarget)
    {
        const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
        // The target sits right of and below the centre: in a visible area of 1280 by 720 it lands
        // at (755, 240).
        m_pRenderTarget->setPosition(pf::Float2(visible.width * 0.5f + kRenderTargetOffsetX,
                                                visible.height * 0.5f + kRenderTargetOffsetY));
        m_pRenderTarget->setTag(kRenderTargetTag);
        m_pRenderTarget->setLocalZOrder(kRenderTargetZOrder);
        m_pPreview = PreviewCharacter::create(1);
        if (m_pPreview != nullptr)
        {
            m_pPreview->setScale(kPreviewScale);
            m_pRenderTarget->addChild(m_pPreview, 0, kPreviewTag);
        }
    }
    // Set even if no render target could be made; the chain then runs without a preview, as Start
    // and MoveToNextPopup check both pointers.
    m_bInitialized = true;
    return true;
}

void UIGameEndPopupTrail::Refresh()
{
    // InitAllPopups leaves the list empty when there is no battle scene, so the next refresh tries
    // again.
    if (m_vecPopups.empty())
        InitAllPopups();
    Start();
}

void UIGameEndPopupTrail::Show(bool refresh)
{
    IUserInterface::Show(refresh);
    // Index 6 means that MoveToNextPopup ran past the guide type, 5. Its own Hide came while the
    // base Show was still at work, so hiding is repeated after it.
    if (refresh && m_iCurrentIndex > GAMEEND_POPUP_GUIDE_UNLOCK_MODE)
        Hide();
}

void UIGameEndPopupTrail::InitAllPopups()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    // The first five types share one popup class and differ only in the type given to PostInit;
    // the guide notice has a class of its own.
    for (int type = GAMEEND_POPUP_TOTAL_RANK; type <= GAMEEND_POPUP_LEAGUE_GRADE_DOWN; ++type)
    {
        UIGameEndLevelUpPopup* popup = UIFactory::CreateUI<UIGameEndLevelUpPopup>();
        if (popup == nullptr)
            continue;
        popup->setTag(pf::SceneNode::kInvalidTag);
        popup->setLocalZOrder(kPopupZOrder);
        // This callback is what carries the chain on. It captures this object by pointer, so the
        // trail must still exist when a popup calls it.
        popup->PostInit(static_cast<GameEndPopupType>(type), [this] { MoveToNextPopup(); });
        if (battle != nullptr)
            battle->addChild(popup, kPopupZOrder, pf::SceneNode::kInvalidTag);
        // The list holds plain pointers and keeps nothing alive; the popups live as children of
        // the battle scene.
        m_vecPopups.push_back(popup);
    }
    auto* notice = UIFactory::CreateUI<GuideSystem::UIGuideUnlockModeNotice>();
    if (notice != nullptr)
    {
        if (battle != nullptr)
            battle->addChild(notice, kPopupZOrder, pf::SceneNode::kInvalidTag);
        m_vecPopups.push_back(notice);
    }
    // Without a scene to hold them the popups would go with the frame; the chain then shows nothing.
    if (battle == nullptr)
        m_vecPopups.clear();
}

void UIGameEndPopupTrail::Start()
{
    s_bFirstPopup = true;
    // MoveToNextPopup increments before it tests, so -1 makes type 0 the first one checked. The
    // running flag must be set before that call, or it would return at once.
    m_iCurrentIndex = -1;
    m_bRunning = true;
    if (m_pPreview != nullptr)
    {
        m_pPreview->MakeMannequinWith(UserInfoManager::MyClient, true);
        m_pPreview->setLightMask(1, true);
    }
    MoveToNextPopup();
}

void UIGameEndPopupTrail::MoveToNextPopup()
{
    // A popup closing after the chain was hidden (the end screen went) starts nothing new.
    if (!m_bRunning)
        return;
    // If only the normal grade changed, the first call passes 0 and 1 and stops at 2. When that
    // popup closes, 3, 4 and 5 are refused and 6 hides the chain.
    for (;;)
    {
        ++m_iCurrentIndex;
        if (m_iCurrentIndex > GAMEEND_POPUP_GUIDE_UNLOCK_MODE)
        {
            Hide();
            return;
        }
        if (NeedShow())
            break;
    }
    // Not null here, because NeedShow refuses a type without a popup; the lines below rely on
    // that.
    IUserInterface* popup = FindPopup(m_iCurrentIndex);
    if (m_iCurrentIndex == GAMEEND_POPUP_GUIDE_UNLOCK_MODE)
    {
        GuideSystem::SetReturnToTown(true);
        if (auto* notice = dynamic_cast<GuideSystem::UIGuideUnlockModeNotice*>(popup))
        {
            notice->SetFirstPopup(s_bFirstPopup);
            notice->Show(true);
        }
        return;
    }
    if (m_pRenderTarget)
    {
        // A node has one parent at a time, so the target leaves the previous popup before it joins
        // this one. The extra reference holds it during the move.
        pf::Ref<pf::OffscreenCanvas> hold(m_pRenderTarget);
        if (m_pRenderTarget->getParent() != nullptr)
            m_pRenderTarget->removeFromParentAndCleanup(false);
        popup->addChild(m_pRenderTarget.get(), kRenderTargetZOrder, kRenderTargetTag);
    }
    popup->Show(true);
}

// Searches by type, not by position: if the hero rank popup could not be made, the normal grade
// popup of type 2 stands at position 1 in the list.
IUserInterface* UIGameEndPopupTrail::FindPopup(int index) const
{
    // Popups are appended in type order; a type whose popup could not be made is missing.
    for (IUserInterface* popup : m_vecPopups)
    {
        if (index == GAMEEND_POPUP_GUIDE_UNLOCK_MODE)
        {
            if (dynamic_cast<GuideSystem::UIGuideUnlockModeNotice*>(popup) != nullptr)
                return popup;
        }
        else if (auto* levelUp = dynamic_cast<UIGameEndLevelUpPopup*>(popup);
                 levelUp != nullptr && levelUp->GetType() == index)
            return popup;
    }
    return nullptr;
}

bool UIGameEndPopupTrail::NeedShow() const
{
    if (FindPopup(m_iCurrentIndex) == nullptr)
        return false;
    const MyClientData& account = *Common::GetMyClientData();
    const GameRecord* record = CurrentHeroRecord();
    switch (m_iCurrentIndex)
    {
    case GAMEEND_POPUP_TOTAL_RANK:
        // A smaller number is the better rank: 120 before and 95 now shows the popup, equal ranks
        // do not.
        return OnGameServerOutsideFriendMatch() && record != nullptr &&
               static_cast<unsigned int>(GameSessionData::prevTotalRank) >
                   UIGameEndLevelUpPopup::CurrentTotalRank();
    case GAMEEND_POPUP_CHAR_RANK:
        return OnGameServerOutsideFriendMatch() && record != nullptr &&
               static_cast<unsigned int>(GameSessionData::prevCharRank) >
                   UIGameEndLevelUpPopup::CurrentHeroRank();
    case GAMEEND_POPUP_NORMAL_GRADE:
        return OnGameServerOutsideFriendMatch() && record != nullptr &&
               static_cast<int>(record->btNormalGrade) != GameSessionData::prevNormalGrade;
    case GAMEEND_POPUP_LEAGUE_GRADE_UP:
        // The two league cases exclude each other: going from grade 3 to 4 shows only this one, 4
        // to 3 only the next, and an unchanged grade neither.
        return Cloud::NetData::IsLeagueServer() && account.btLeagueGrade > GameSessionData::prevLeagueGrade;
    case GAMEEND_POPUP_LEAGUE_GRADE_DOWN:
        return Cloud::NetData::IsLeagueServer() && account.btLeagueGrade < GameSessionData::prevLeagueGrade;
    case GAMEEND_POPUP_GUIDE_UNLOCK_MODE:
        return Cloud::NetData::IsDefaultServer() && Cloud::MapData::GetStageType() == kStageNormal &&
               GuideSystem::IsInGuideProcess() && GuideSystem::CheckUnlockMode();
    default:
        return false;
    }
}

void UIGameEndPopupTrail::Hide()
{
    // Cleared first, so a popup that closes during or after the rest of this method finds the
    // chain stopped.
    m_bRunning = false;
    if (GuideSystem::IsNeedGuide())
        if (IUserInterface* notice = FindPopup(GAMEEND_POPUP_GUIDE_UNLOCK_MODE))
            notice->Hide();
    IUserInterface::Hide();
}

void UIGameEndPopupTrail::cleanup()
{
    if (m_pRenderTarget)
    {
        // The preview is a child of the target, so it is released and its pointer cleared before
        // the target drops its children. It exists only if the target does, which is why the outer
        // check covers it.
        if (m_pPreview != nullptr)
        {
            m_pPreview->Release();
            m_pPreview = nullptr;
        }
        m_pRenderTarget->removeAllChildren();
        m_pRenderTarget = nullptr;
    }
    IUserInterface::cleanup();
}
