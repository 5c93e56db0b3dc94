// The score panel and the points behind it, closing the in-battle popups, and the small handlers.
#include "Battle/GameScene.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/TCPSocketManager.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Town/UIPopupCommunicationBox.h"

#include "pf/Visual2D.h"

#include <cstdio>
#include <vector>

namespace
{

// Points at which a team wins, by game mode 0-16; modes above 16 take 20.
constexpr unsigned char kEndGamePoint[] = {10, 20, 4, 4, 15, 15, 0, 0, 10, 0, 0, 5, 0, 0, 0, 10, 20};
constexpr unsigned char kEndGamePointAbove = 20;

constexpr unsigned char kModeTeamDeathmatch = 1;
constexpr unsigned char kModeEscort = 2;
constexpr unsigned char kModeCapture = 3;
constexpr unsigned char kModeKillDevil = 4;
constexpr unsigned char kModeFreeForAll = 5;
constexpr unsigned char kModeBattleRoyalSolo = 6;
constexpr unsigned char kModeFriendMatch = 7;
constexpr unsigned char kModeFreeze = 9;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr unsigned char kModeEscortNight = 11;
constexpr unsigned char kModeSpray = 16;

constexpr int kLeagueServerTag = 8;

// Closes a code-built window of the scene when it is open.
void CloseIfOpen(GameScene& scene, int tag)
{
    auto* ui = dynamic_cast<CommonUI*>(scene.getChildByTag(tag));
    if (ui != nullptr && ui->isOpened())
        ui->closeUISelf(&scene);
}

void SetVisibleIfThere(pf::SceneNode* panel, int tag, bool visible)
{
    if (pf::SceneNode* node = panel->getChildByTag(tag))
        node->setVisible(visible);
}

} // namespace

unsigned char GameScene::GetEndGamePoint() const
{
    const unsigned char mode = Cloud::MapData::GetMode();
    return mode < sizeof kEndGamePoint ? kEndGamePoint[mode] : kEndGamePointAbove;
}

void GameScene::ResetScoreUI()
{
    pf::SceneNode* panel = getChildByTag(kTagScorePanel);
    if (panel == nullptr)
        return;

    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeFreeForAll || mode == kModeBattleRoyalSolo || mode == kModeBattleRoyalDuo ||
        mode == kModeFriendMatch || Mode::SingleTraining::IsIn(this))
    {
        panel->setVisible(false);
        return;
    }
    panel->setVisible(true);

    std::string target = "100";
    float fontSize = 16.0f;
    if (mode != kModeFreeze && mode != kModeEscortNight)
    {
        char text[8];
        std::snprintf(text, sizeof text, "%d", GetEndGamePoint());
        target = text;
        fontSize = 24.0f;
    }

    const bool spray = mode == kModeSpray;
    const pf::Extent2 mini = Cloud::GUIData::GetMiniMapSpriteSize();
    for (int i = 0; i < 2; ++i)
    {
        // Without its background a team's column has nothing to be placed from.
        auto* background = dynamic_cast<pf::ImageNode*>(panel->getChildByTag(i));
        if (background != nullptr)
        {
            if (spray)
            {
                background->setTexture("ui3_a8.pvr.ccz");
                background->setTextureRect(LayoutConstants::BattleHud::kScoreBackgroundSpray[i]);
            }
            else
            {
                background->setTexture("ui_a8.pvr.ccz");
                background->setTextureRect(LayoutConstants::BattleHud::kScoreBackground[i]);
            }
            const pf::Extent2 size = background->getContentSize();
            const float w = size.width;
            const float h = size.height;
            if (spray)
            {
                background->setPosition(
                    pf::Float2(w / 2 - mini.width / 2 + i * (w + 12.0f), mini.height / 2 - h - 25.0f));
                background->setScale(1.35f);
            }
            else
            {
                background->setPosition(
                    pf::Float2(w / 2 - mini.width / 2 + i * (w + 8.0f), mini.height / 2 - h));
                background->setScale(1.0f);
            }

            const pf::Float2 at = background->getPosition();
            if (pf::SceneNode* icon = panel->getChildByTag(4 + i))
                icon->setPosition(pf::Float2(at.x, at.y + (spray ? 72.0f : 34.0f)));
            if (pf::SceneNode* score = panel->getChildByTag(6 + i))
                score->setPosition(pf::Float2(at.x, at.y + (spray ? 88.0f : 50.0f)));
            if (pf::SceneNode* goal = panel->getChildByTag(8 + i))
                goal->setPosition(pf::Float2(at.x, at.y + (spray ? 58.0f : 20.0f)));
        }

        SetVisibleIfThere(panel, 2 + i, false);
        if (auto* goal = dynamic_cast<pf::Label*>(panel->getChildByTag(8 + i)))
        {
            goal->setFontSize(fontSize);
            goal->setString(target);
        }
        if (auto* score = dynamic_cast<pf::Label*>(panel->getChildByTag(6 + i)))
            score->setFontSize(fontSize);

        SetVisibleIfThere(panel, 10 + i, false);
        SetVisibleIfThere(panel, 12 + i, mode == kModeEscort || mode == kModeEscortNight);
        SetVisibleIfThere(panel, 14 + i, false);
        SetVisibleIfThere(panel, 16 + i, mode == kModeKillDevil);
        SetVisibleIfThere(panel, 18 + i, mode == kModeCapture);
        SetVisibleIfThere(panel, 20 + i, mode == kModeTeamDeathmatch);
        SetVisibleIfThere(panel, 22 + i, mode == kModeFreeze);
    }

    UpdateScoreUI();
}

void GameScene::ResetFillBottle()
{
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode != kModeEscort && mode != kModeEscortNight && mode != kModeCapture)
        return;
    const unsigned char end = GetEndGamePoint();
    if (end == 0)
        return;
    const std::vector<float> fill{static_cast<float>(Cloud::GameData::GetSarnPoint()) / end,
                                  static_cast<float>(Cloud::GameData::GetTormoPoint()) / end};
    if (mode == kModeCapture)
        Mode::Mgr::GetCaptureSarn()->UpdateSarnInBottle(fill);
    else
        Mode::Mgr::GetEscort()->UpdateSarnInBottle(mode, fill);
}

void GameScene::GetPoint(unsigned char team, unsigned char points)
{
    if (team == 0)
        Cloud::GameData::SetSarnPoint(static_cast<unsigned char>(Cloud::GameData::GetSarnPoint() + points));
    else
        Cloud::GameData::SetTormoPoint(static_cast<unsigned char>(Cloud::GameData::GetTormoPoint() + points));
    UpdateScoreUI();
    ResetFillBottle();
}

void GameScene::GetPointReSync(unsigned char sarnPoints, unsigned char tormoPoints)
{
    Cloud::GameData::SetSarnPoint(sarnPoints);
    Cloud::GameData::SetTormoPoint(tormoPoints);
    UpdateScoreUI();
    ResetFillBottle();
}

void GameScene::CloseIngamePopup()
{
    if (pf::SceneNode* box = getChildByTag(kTagMessageBox); box != nullptr && box->isVisible())
        box->setVisible(false);
    CloseIfOpen(*this, kTagAlertPopup);
    if (m_pPopupIngameOption != nullptr && m_pPopupIngameOption->IsDisplayed())
        m_pPopupIngameOption->Hide();
    if (m_pPopupIngameMenu != nullptr && m_pPopupIngameMenu->IsDisplayed())
        m_pPopupIngameMenu->Hide();

    if (Cloud::NetData::IsDefaultServer() || Cloud::NetData::IsLeagueServer())
    {
        CloseIfOpen(*this, kTagIngameHelp);
        CloseGameUserInfo();
    }
    else if (Cloud::NetData::IsBattleRoyalServer())
    {
        CloseIfOpen(*this, kTagBattleRoyalHelp);
        CloseIfOpen(*this, kTagBattleRoyalGameOut);
    }
}

void GameScene::CommunicationButtonCallback(pf::SceneNode*, TouchEventType type)
{
    if (Cloud::GameData::GetIsTutorial() || type != TouchEventType::Ended)
        return;
    auto* box = dynamic_cast<UIPopupCommunicationBox*>(getChildByTag(kTagCommunicationBox));
    if (box == nullptr)
        return;
    if (box->IsDisplayed())
        box->Hide();
    else
        box->Show(true);
}

void GameScene::LeagueMatchEarlyOut(pf::RefCounted*)
{
    menuNoticeConfirmCallback(nullptr, TouchEventType::Ended);
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kLeagueServerTag);
}

void GameScene::FMatchBreakRoom(pf::RefCounted*)
{
    menuNoticeConfirmCallback(nullptr, TouchEventType::Ended);
}

pf::Float2 GameScene::CenterToAnchorPoint(const pf::Float2& point, const pf::Rect2& rect)
{
    return pf::Float2((point.x - rect.origin.x) / rect.size.width,
                      1.0f - (point.y - rect.origin.y) / rect.size.height);
}
