// The score panel and the points behind it, the flying score labels, medals, the mini ranking, the
// friend-match switch, closing the in-battle popups, and the small handlers.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/GameSessionData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Map/LayoutConstants.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/TCPSocketManager.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIPopupIngameOptionSetting.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Actions.h"
#include "pf/Host.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdint>
#include <cstdio>
#include <list>
#include <string>
#include <vector>

namespace
{

// Points at which a team wins, by game mode 0-16; modes above 16 take 20.
constexpr unsigned char kEndGamePoint[] = {10, 20, 4, 4, 15, 15, 0, 0, 10, 0, 0, 5, 0, 0, 0, 10, 20};
// Only modes beyond the table use this: mode 16 reads its own last entry, mode 17 falls through to
// here.
constexpr unsigned char kEndGamePointAbove = 20;

// These values are compared with Cloud::MapData::GetMode() and are also indexes into
// kEndGamePoint, so the escort mode 2 ends at 4 points and the capture mode 3 at 4 as well.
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

// The socket tag that LeagueMatchEarlyOut hands to disconnect.
constexpr int kLeagueServerTag = 8;
constexpr unsigned char kModeBottle = 0;
constexpr unsigned char kModeBottleNight = 8;
constexpr unsigned char kStagePrivate = 1;

constexpr const char* kScoreFont = "fonts/ArchivoBlack-Regular.ttf";
constexpr int kZScoreLabel = 200;

// HP-layer nodes the friend match hides: fill, barrier fill, number, normal, low-HP and frozen marks.
constexpr int kTagHPBarrier = 87;
// This mark and the next are switched off by ResetFMatchInfoUI in every mode, not just in the
// friend match.
constexpr int kTagHPLowMark = 57;
constexpr int kTagHPFrozenMark = 58;

// The medals: name (also the platform achievement id), the label printed on the medal, the gold.
struct MedalInfo
{
    const char* name;
    const char* label;
    int gold;
};
// The position in the table is the medal id, so entries must not be reordered: id 1 is "Double 2
// Kill" with label "2" and 10 gold. GetMedal also uses the id as a bit number in a 64-bit mask,
// which limits ids to 0-63.
constexpr MedalInfo kMedals[GameScene::kMedalCount] = {
    {"Complete Victory", "", 90},
    {"Double 2 Kill", "2", 10},
    {"Triple 3 Kill", "3", 20},
    {"Fantastic 5 Kill", "5", 80},
    {"1 Revenge", "", 5},
    {"3 Revenge", "3", 20},
    {"5 Revenge", "5", 40},
    {"10 Revenge", "10", 90},
    {"Never Die 5", "5", 15},
    {"Never Die 10", "10", 40},
    {"Never Die 20", "20", 90},
    {"No one lives forever", "", 30},
    {"One Man Show 50%", "50%", 20},
    {"One Man Show 80%", "80%", 40},
    {"One Man Show 100%", "100%", 100},
    {"MVP 3", "3", 20},
    {"MVP 5", "5", 40},
    {"MVP 10", "10", 100},
    {"Nightingale 10", "10", 40},
    {"Nightingale 20", "20", 100},
    {"Guardian 10", "10", 20},
    {"Guardian 20", "20", 40},
    {"Roadkill 10", "10", 25},
    {"Roadkill 20", "20", 60},
    {"Eagle eye 10", "10", 25},
    {"Eagle eye 20", "20", 60},
    {"GunMan 10", "10", 25},
    {"GunMan 20", "20", 60},
    {"Defense 20", "20", 10},
    {"Defense 40", "40", 40},
    {"Hand of God", "", 40},
    {"Master of Grenade 10", "10", 40},
    {"Master of Grenade 20", "20", 90},
    {"Boom 5", "5", 30},
    {"Boom 10", "10", 70},
    {"Basket count", "", 40},
    {"Cleaner", "", 60},
    {"Mission Impossible", "", 150},
    {"10 Head Collector", "10", 25},
    {"20 Head Collector", "20", 60},
    {"Short Time", "", 60},
    {"True Victory", "", 100},
    {"Welcome to the hell", "", 100},
    {"Captain Hook 8", "8", 30},
    {"Captain Hook 16", "16", 70},
    {"Master of Launcher 8", "8", 35},
    {"Master of Launcher 16", "16", 80},
    {"Eliminator 10", "10", 30},
    {"Master of Jump 10", "10", 30},
    {"Iron Sphere 20", "20", 30},
    {"Iron Sphere 40", "40", 60},
    {"Cannon Master 5", "5", 40},
    {"Cannon Master 10", "10", 80},
    {"Speed Killer 20", "20", 80},
    {"Trap Master 15", "15", 80},
    {"Air Shot Killer 15", "15", 80},
    {"Electric Master 20", "20", 80},
    {"Sword Master 25", "25", 80},
};

// Closes a code-built window of the scene when it is open.
void CloseIfOpen(GameScene& scene, int tag)
{
    // The cast gives null both for a missing child and for one that is not a CommonUI, so either
    // case is skipped.
    auto* ui = dynamic_cast<CommonUI*>(scene.getChildByTag(tag));
    if (ui != nullptr && ui->isOpened())
        ui->closeUISelf(&scene);
}

// The panel itself must not be null; only the child may be missing.
void SetVisibleIfThere(pf::SceneNode* panel, int tag, bool visible)
{
    if (pf::SceneNode* node = panel->getChildByTag(tag))
        node->setVisible(visible);
}

} // namespace

// A result of 0, as in mode 6, means the table holds no winning score, and ResetFillBottle tests
// for it before dividing.
unsigned char GameScene::GetEndGamePoint() const
{
    const unsigned char mode = Cloud::MapData::GetMode();
    return mode < sizeof kEndGamePoint ? kEndGamePoint[mode] : kEndGamePointAbove;
}

// Sets up the score panel for the current mode. The panel's children come in pairs, tag base plus
// team index 0 or 1: backgrounds from 0, icons from 4, scores from 6, goals from 8, and the
// mode-dependent marks from 10 upwards. The free-for-all, battle-royale, friend-match and
// single-training cases hide the panel and skip the rest.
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
    // Must come before UpdateScoreUI at the end, which returns at once for a hidden panel.
    panel->setVisible(true);

    // Freeze and escort-night scores are percentages, so their goal is 100, in the smaller font;
    // the others print GetEndGamePoint().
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
            // Read after the new rectangle has been set, since the positions below are worked out
            // from this size.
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
                // Places the columns side by side from the minimap's left edge, with their tops
                // level with its top edge if the anchors are central. With w 80 and a minimap 160
                // wide, team 0 gets x = 40 - 80 = -40 and team 1 gets -40 + 88 = 48, a gap of 8.
                background->setPosition(
                    pf::Float2(w / 2 - mini.width / 2 + i * (w + 8.0f), mini.height / 2 - h));
                background->setScale(1.0f);
            }

            // Icon, score and goal hang off the background's position, so they must be placed
            // after it; the larger offsets go with the spray mode's scaled background.
            const pf::Float2 at = background->getPosition();
            if (pf::SceneNode* icon = panel->getChildByTag(4 + i))
                icon->setPosition(pf::Float2(at.x, at.y + (spray ? 72.0f : 34.0f)));
            if (pf::SceneNode* score = panel->getChildByTag(6 + i))
                score->setPosition(pf::Float2(at.x, at.y + (spray ? 88.0f : 50.0f)));
            if (pf::SceneNode* goal = panel->getChildByTag(8 + i))
                goal->setPosition(pf::Float2(at.x, at.y + (spray ? 58.0f : 20.0f)));
        }

        SetVisibleIfThere(panel, 2 + i, false);
        // The labels get their text and font even when the background is missing, as this part
        // stands outside that test.
        if (auto* goal = dynamic_cast<pf::Label*>(panel->getChildByTag(8 + i)))
        {
            goal->setFontSize(fontSize);
            goal->setString(target);
        }
        if (auto* score = dynamic_cast<pf::Label*>(panel->getChildByTag(6 + i)))
            score->setFontSize(fontSize);

        SetVisibleIfThere(panel, 10 + i, false);
        // From here each pair of marks is shown for its own mode only, so switching modes also
        // clears the marks of the mode before.
        SetVisibleIfThere(panel, 12 + i, mode == kModeEscort || mode == kModeEscortNight);
        SetVisibleIfThere(panel, 14 + i, false);
        SetVisibleIfThere(panel, 16 + i, mode == kModeKillDevil);
        SetVisibleIfThere(panel, 18 + i, mode == kModeCapture);
        SetVisibleIfThere(panel, 20 + i, mode == kModeTeamDeathmatch);
        SetVisibleIfThere(panel, 22 + i, mode == kModeFreeze);
    }

    UpdateScoreUI();
}

// Turns the two totals into fill levels between empty and the winning score, Sarn first and Tormo
// second. In escort mode, where 4 points win, 1 point gives 0.25. The cast to float comes before
// the division; with integers the same score would give 0.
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
    // Capture has its own handler; both escort modes share one, which is told the mode.
    if (mode == kModeCapture)
        Mode::Mgr::GetCaptureSarn()->UpdateSarnInBottle(fill);
    else
        Mode::Mgr::GetEscort()->UpdateSarnInBottle(mode, fill);
}

// Team 0 scores for Sarn and any other value for Tormo. The total is stored before the two
// refreshes because both read it back from GameData. The sum is cut to one byte, so it stays exact
// up to 255.
void GameScene::GetPoint(unsigned char team, unsigned char points)
{
    if (team == 0)
        Cloud::GameData::SetSarnPoint(static_cast<unsigned char>(Cloud::GameData::GetSarnPoint() + points));
    else
        Cloud::GameData::SetTormoPoint(static_cast<unsigned char>(Cloud::GameData::GetTormoPoint() + points));
    UpdateScoreUI();
    ResetFillBottle();
}

// Replaces the totals instead of adding to them. The amounts held back for flying labels are left
// alone, so a total of 7 with 2 still in flight shows 5 until that label lands.
void GameScene::GetPointReSync(unsigned char sarnPoints, unsigned char tormoPoints)
{
    Cloud::GameData::SetSarnPoint(sarnPoints);
    Cloud::GameData::SetTormoPoint(tormoPoints);
    UpdateScoreUI();
    ResetFillBottle();
}

// Shuts whatever windows are open over the battle. The message box, alert, option and menu popups
// are handled on any server; the help windows and the others depend on the kind of server
// connected. Each one is tested for being open first, so calling this with nothing open changes
// nothing in the shared part.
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
    // Only the end of a touch counts, so one press toggles the box once rather than on press and
    // again on release.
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
    // Passes a made-up Ended event so the confirm handler takes this as a finished press; the
    // league socket is disconnected after that.
    menuNoticeConfirmCallback(nullptr, TouchEventType::Ended);
    if (TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager())
        sockets->disconnect(kLeagueServerTag);
}

void GameScene::FMatchBreakRoom(pf::RefCounted*)
{
    menuNoticeConfirmCallback(nullptr, TouchEventType::Ended);
}

// Turns a point into a fraction of the rectangle, with y flipped. For a rectangle at (0, 0) of 200
// by 100, the point (50, 25) becomes (0.25, 0.75). Points outside give values below 0 or above 1,
// and neither side of the rectangle may be zero.
pf::Float2 GameScene::CenterToAnchorPoint(const pf::Float2& point, const pf::Rect2& rect)
{
    return pf::Float2((point.x - rect.origin.x) / rect.size.width,
                      1.0f - (point.y - rect.origin.y) / rect.size.height);
}

// ---- Team scores and the flying labels ----

namespace
{

// A percentage of the escort-night and freeze scores: one decimal below 100, whole from there.
std::string PercentText(float shown)
{
    char text[16];
    if (shown < 100.0f)
        std::snprintf(text, sizeof text, "%.1f", shown);
    else
        std::snprintf(text, sizeof text, "%d", static_cast<int>(shown));
    return text;
}

// Shows the total less what flying labels still carry, so the number changes when the label lands:
// 7 points with 2 in flight read "5". A negative amount in flight raises the number instead: 3
// points with -2 in flight still read "5". Results below zero are shown as "0".
std::string PointsText(unsigned char points, short inAction)
{
    const int shown = static_cast<int>(points) - inAction;
    char text[16];
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned int>(shown > 0 ? shown : 0));
    return text;
}

void SetShown(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

// A null node or one that is not a label is ignored, so callers can pass the result of
// getChildByTag directly.
void SetText(pf::SceneNode* node, const std::string& text)
{
    if (auto* label = dynamic_cast<pf::Label*>(node))
        label->setString(text);
}

// Tracks points whose label is still flying. PlayScoreActionLabel adds the value and the landing
// step in CreateScoreActionLabel takes it off again; the two must balance or the panel stays off
// by the difference. Teams other than 0 and 1 are ignored here.
void AddPointsInAction(unsigned char team, int value)
{
    if (team == 0)
        Cloud::GameData::SetSarnPointInAction(
            static_cast<short>(Cloud::GameData::GetSarnPointInAction() + value));
    else if (team == 1)
        Cloud::GameData::SetTormoPointInAction(
            static_cast<short>(Cloud::GameData::GetTormoPointInAction() + value));
}

// Reads back the number PlayScoreActionLabel packed into the user-data pointer. It is no address
// and must not be followed; the signed intptr_t keeps negative values intact.
short StoredValue(const pf::SceneNode& label)
{
    return static_cast<short>(reinterpret_cast<std::intptr_t>(label.getUserData()));
}

} // namespace

// Writes both score labels from the totals in GameData. Escort night and freeze print percentages
// from the snail points, the other modes print points less those in flight. A missing or hidden
// panel ends the call early, which also skips the freeze notifications below.
void GameScene::UpdateScoreUI()
{
    pf::SceneNode* panel = getChildByTag(kTagScorePanel);
    if (panel == nullptr || !panel->isVisible())
        return;
    pf::SceneNode* first = panel->getChildByTag(6);
    pf::SceneNode* second = panel->getChildByTag(7);
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeEscortNight)
    {
        // The stored value counts down from 10000: 10000 gives 0 percent and 5000 gives 50. The
        // added 0.049 makes the one-decimal rounding go upwards, so 9999, which is 0.01 percent,
        // prints as "0.1" rather than "0.0".
        auto shown = [](int v) { return (1.0f - static_cast<float>(v) / 10000.0f) * 100.0f + 0.049f; };
        // The columns are crossed on purpose of the formula: the first is worked out from Tormo's
        // value and the second from Sarn's. The freeze branch below does not cross them.
        SetText(first, PercentText(shown(Cloud::GameData::GetSnailTormoPoint())));
        SetText(second, PercentText(shown(Cloud::GameData::GetSnailSarnPoint())));
        return;
    }
    if (mode == kModeFreeze)
    {
        // Here the value counts up to 25000, so 12500 gives 50.049 and prints "50.0".
        auto shown = [](int v) { return static_cast<float>(v) / 25000.0f * 100.0f + 0.049f; };
        const float sarn = shown(Cloud::GameData::GetSnailSarnPoint());
        const float tormo = shown(Cloud::GameData::GetSnailTormoPoint());
        SetText(first, PercentText(sarn));
        // The mode handler gets the same figure as the label, including the added 0.049.
        Mode::Mgr::GetIceBang()->NotifyPointForIceBang(0, sarn);
        SetText(second, PercentText(tormo));
        Mode::Mgr::GetIceBang()->NotifyPointForIceBang(1, tormo);
        return;
    }
    SetText(first, PointsText(Cloud::GameData::GetSarnPoint(), Cloud::GameData::GetSarnPointInAction()));
    SetText(second, PointsText(Cloud::GameData::GetTormoPoint(), Cloud::GameData::GetTormoPointInAction()));
}

// Builds a hidden-value label that can be played many times. For each team it prepares a complete
// flight from near the screen centre to that team's score and stores it on a child node whose tag
// is the team number; PlayScoreActionLabel later picks one of them. Nothing is started here.
// Returns null when neither font gives a label.
pf::Label* GameScene::CreateScoreActionLabel(bool pooled)
{
    const pf::Stage& stage = pf::Stage::Get();
    const pf::Extent2 visible = stage.getVisibleSize();
    const pf::Float2 origin = stage.getVisibleOrigin();
    const pf::Float2 c(origin.x + visible.width * 0.5f, origin.y + visible.height * 0.5f);
    const float w = visible.width;
    const float h = visible.height;

    pf::Label* label = pf::Label::createWithTTF("1", kScoreFont, 65.0f);
    if (label == nullptr)
        label = pf::Label::createWithSystemFont("1", pf::Label::kDefaultSystemFont, 65.0f);
    if (label == nullptr)
        return nullptr;
    if (pooled)
        Cloud::GUIData::GetScoreActionLabels()->push_back(label);
    label->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    label->setPosition(c);
    addChild(label, kZScoreLabel);

    // The flight starts a tenth of the screen width left of the centre.
    const pf::Float2 start(c.x - w / 10.0f, c.y);
    pf::SceneNode* panel = getChildByTag(kTagScorePanel);
    // Without a score panel the loop does not run, and the label is returned with no flights
    // attached.
    for (unsigned char team = 0; team < 2 && panel != nullptr; ++team)
    {
        pf::SceneNode* target = panel->getChildByTag(6 + team);
        if (target == nullptr)
            continue;
        // The target is fixed when the label is built, so a pooled label keeps flying to this spot
        // even if the panel is laid out again.
        const pf::Float2 end = panel->getPosition() + target->getPosition();
        // The first control point lifts the path by a sixth of the screen height; the second lies
        // at the target's height, a third of the way back to the start. With start.x 600 and end.x
        // 300 it sits at x 400.
        auto* curve = pf::BezierTo::create(0.75f, pf::Float2(start.x, start.y + h / 6.0f),
                                           pf::Float2(end.x + (start.x - end.x) / 3.0f, end.y), end);
        // Apart from the instant steps the flight lasts 0.1 + 0.75 + 0.35 = 1.2 seconds. The
        // parallel timing sequence adds up to the same 1.2 seconds, so a change to one duration
        // must be made in both.
        std::vector<pf::TimedAction*> flight = {
            pf::MoveTo::create(0.0f, start),
            pf::ScaleTo::create(0.0f, 0.32f),
            pf::Show::create(),
            pf::Eased::create(pf::ScaleTo::create(0.1f, 0.64f), pf::Ease::In, 3.5f),
            pf::Eased::create(curve, pf::Ease::In, 3.5f),
            pf::ScaleTo::create(0.35f, 0.0f)};
        // The value is read from the label on landing, not captured, because it is not known yet
        // when the flight is built and differs between plays. The team is captured by value since
        // the loop goes on. The held-back amount is reduced before the refresh, so the panel then
        // shows the full total.
        auto landing = pf::Call::create(
            [this, label, team]
            {
                AddPointsInAction(team, -StoredValue(*label));
                UpdateScoreUI();
            });
        pf::TimedAction* timing = nullptr;
        // Team 0 hides the label after landing, in this sequence; team 1 hides it at the end of
        // the flight. Either way it must end hidden, as that is how PlayScoreActionLabel knows a
        // label is free. Team 1 also shrinks from 0.64 to 0.32 on its way.
        if (team == 0)
            timing = pf::Sequence::create({pf::Delay::create(0.1f), pf::Delay::create(0.75f),
                                           pf::Delay::create(0.35f), landing, pf::Hide::create()});
        else
        {
            flight.push_back(pf::Hide::create());
            timing = pf::Sequence::create({pf::Delay::create(0.1f), pf::ScaleTo::create(0.75f, 0.32f),
                                           pf::Delay::create(0.35f), landing});
        }
        pf::Action* action = pf::Parallel::create({pf::Sequence::create(flight), timing});
        // The holder only carries the action and draws nothing itself; its tag is the lookup key
        // for the team.
        pf::SceneNode* holder = pf::SceneNode::create();
        holder->setUserObject(action);
        label->addChild(holder, 0, team);
    }
    return label;
}

// Plays a flying score for a team and returns its label, or null for a value of 0 or when no label
// can be made. It changes only the amount in flight; the totals are set by GetPoint or
// GetPointReSync.
pf::SceneNode* GameScene::PlayScoreActionLabel(short value, unsigned char team)
{
    if (value == 0)
        return nullptr;
    std::list<pf::Label*>& labels = *Cloud::GUIData::GetScoreActionLabels();
    pf::Label* label = labels.empty() ? nullptr : labels.front();
    // The front of the pool is the label used longest ago. If even that one is still visible, a
    // new one is created, which joins the pool at the back.
    if (label == nullptr || label->isVisible())
        label = CreateScoreActionLabel(true);
    else
        labels.splice(labels.end(), labels, labels.begin());
    if (label == nullptr)
        return nullptr;

    pf::SceneNode* holder = label->getChildByTag(team);
    // A team without a prepared flight gives null here. Nothing is then held back, which matters
    // because no landing would release it.
    auto* action = holder != nullptr ? dynamic_cast<pf::Action*>(holder->getUserObject()) : nullptr;
    if (action != nullptr)
    {
        // Stored before the action runs, because the landing step reads it. Holding the points
        // back at the same time lets a total of 7 that includes this 2 read "5" in flight and "7"
        // after landing.
        label->setUserData(reinterpret_cast<void*>(static_cast<std::intptr_t>(value)));
        AddPointsInAction(team, value);
        char text[16];
        // Gains and losses swap the text and outline colours. A value of 2 gives "+ 2" and -3
        // gives "- 3", the sign being printed apart from the number.
        if (value >= 1)
        {
            std::snprintf(text, sizeof text, "+ %d", value);
            label->setTextColor(GetTeamColor(1));
            label->enableOutline(GetTeamColor(0), 5);
        }
        else
        {
            std::snprintf(text, sizeof text, "- %d", -static_cast<int>(value));
            label->setTextColor(GetTeamColor(0));
            label->enableOutline(GetTeamColor(1), 5);
        }
        label->setString(text);
        // The label may have been played before, so its old actions are ended before the stored
        // one runs again.
        label->stopAllActions();
        label->runAction(action);
    }
    label->setVisible(true);
    return label;
}

// ---- Medals ----

const char* GameScene::GetMedalLabel(unsigned char id)
{
    return id < kMedalCount ? kMedals[id].label : "";
}

const char* GameScene::GetMedalName(unsigned char id)
{
    return id < kMedalCount ? kMedals[id].name : "";
}

int GameScene::GetMedalGold(unsigned char id)
{
    return id < kMedalCount ? kMedals[id].gold : 0;
}

// Awards one medal: it is noted for the session and the current character, shown over the HP
// gauge, then paid out in gold with a sound and a platform achievement. Unknown ids and private
// stages are turned away before anything is recorded. Each call pays again, even for a medal
// already held.
void GameScene::GetMedal(unsigned char id)
{
    if (id >= kMedalCount || Cloud::MapData::GetStageType() == kStagePrivate)
        return;
    const MedalInfo& medal = kMedals[id];
    MyClientData& account = *Common::GetMyClientData();
    GameSessionData::AddAcquiredMedal(id);
    // Characters are numbered from 1 and the records from 0, so character 28 uses entry 27; other
    // values are not recorded. The 64-bit one is needed because ids go beyond 31. Setting a bit
    // twice changes nothing: id 4 always adds 16 to the mask once.
    if (account.btCurrentChar >= 1 && account.btCurrentChar <= 28)
        account.stRecord[account.btCurrentChar - 1].ulMedal[0] |= std::uint64_t{1} << id;

    const pf::Rect2 rect = UtilGUI::GetMedalRect(id);
    pf::SceneNode* fill = GetHPLayerChildByTag(kTagHPGauge);
    // Without the gauge only the display is skipped; sound, gold and achievement still follow.
    if (fill != nullptr)
    {
        auto* image = dynamic_cast<pf::ImageNode*>(fill->getChildByTag(kTagMedalImage));
        pf::SceneNode* banner = fill->getChildByTag(kTagMedalBanner);
        // The image and banner are built for the first medal and kept. Later medals only swap the
        // picture's rectangle and the text.
        if (image != nullptr)
        {
            image->setTextureRect(rect);
            SetText(image->getChildByTag(0), medal.label);
        }
        else
        {
            banner = pf::SceneNode::create();
            banner->setContentSize(pf::Extent2(140.0f, 92.0f));
            banner->setAnchorPoint(pf::Float2(0.5f, 0.5f));
            if (pf::SceneNode* mark = GetHPLayerChildByTag(kTagHPPortrait))
                banner->setPosition(UtilGUI::CalcRelativeMovePos(banner, mark, pf::Float2(0.5f, 0.5f),
                                                                 pf::Float2(20.0f, 0.0f),
                                                                 pf::Float2(0.5f, 0.5f), false));
            if (pf::ImageNode* back =
                    pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(231.0f, 0.0f, 44.0f, 70.0f)))
            {
                back->setAnchorPoint(pf::Float2(0.0f, 0.5f));
                back->setPosition(pf::Float2(5.0f, banner->getContentSize().height / 2));
                banner->addChild(back);
            }
            // Added before the image takes its position from the banner. Both are children of the
            // gauge, not of each other, and the image's order 1 draws it above the banner's 0.
            fill->addChild(banner, 0, kTagMedalBanner);

            image = pf::ImageNode::create("basic6_a4.pvr.ccz", rect);
            if (image != nullptr)
            {
                image->setPosition(
                    pf::Float2(banner->getPosition().x + 25.0f, banner->getPosition().y + 1.0f));
                fill->addChild(image, 1, kTagMedalImage);
                pf::Label* text = pf::Label::createWithTTF(medal.label, kScoreFont, 24.0f);
                if (text != nullptr)
                {
                    text->setAnchorPoint(pf::Float2(0.0f, 1.0f));
                    text->setPosition(pf::Float2(3.0f, image->getContentSize().height + 3.0f));
                    text->setTextColor(GetTeamColor(1));
                    text->enableOutline(GetTeamColor(0), 2);
                    // Tag 0 is how the text is found again, both when the next medal changes it
                    // and when it is shown below.
                    image->addChild(text, 0, 0);
                }
            }
        }
        if (banner != nullptr)
        {
            // A medal earned while another is on show restarts the time; without stopping the old
            // sequence, its hide step would take the new medal away early.
            banner->stopAllActions();
            banner->setVisible(true);
            banner->runAction(pf::Sequence::create({pf::Delay::create(6.0f), pf::Hide::create()}));
        }
        if (image != nullptr)
        {
            image->stopAllActions();
            image->setVisible(true);
            image->setScale(3.0f);
            // One second of bouncing from triple to normal size plus five of waiting makes six,
            // the same as the delays of the banner and the text, so all three vanish together.
            image->runAction(
                pf::Sequence::create({pf::Eased::create(pf::ScaleTo::create(1.0f, 1.0f), pf::Ease::BounceOut),
                                      pf::Delay::create(5.0f), pf::Hide::create()}));
            if (pf::SceneNode* text = image->getChildByTag(0))
            {
                text->stopAllActions();
                text->setVisible(true);
                text->runAction(pf::Sequence::create({pf::Delay::create(6.0f), pf::Hide::create()}));
            }
        }
    }

    GameSoundMgr::s_inst.Play2D("medal.ogg", 1.0f, false);
    // The gold goes to the account and, in the next call, to the session's own total; both are fed
    // from the same table entry.
    Common::MyClient::AddMoney(0, medal.gold);
    GameSessionData::AddAcquiredGold(medal.gold);
    pf::GameServiceKit& kit = pf::GameServiceKit::Get();
    if (kit.IsSignedIn())
        kit.UnlockAchievement(medal.name);
}

// ---- Mini ranking, friend-match switch, bottles, experience ----

void GameScene::UpdateSimpleRankingUI()
{
    const UserInfor* me = UserInfoManager::MyClient;
    pf::SceneNode* panel = getChildByTag(kTagSingleRanking);
    if (me == nullptr || panel == nullptr || !panel->isVisible())
        return;
    const SimpleRanking ranking = CollectSimpleRanking();
    const pf::Rgba8 own(pf::Rgb8::YELLOW, 255);
    const pf::Rgba8 other = GetTeamColor(0);
    char text[96];
    bool meInTop = false;
    for (int j = 1; j <= 3; ++j)
    {
        pf::SceneNode* row = panel->getChildByTag(j - 1);
        if (row == nullptr)
            continue;
        const UserInfor* user = ranking.arrTop[static_cast<std::size_t>(j - 1)];
        auto* name = dynamic_cast<pf::Label*>(row->getChildByTag(0));
        pf::SceneNode* mark = row->getChildByTag(1);
        auto* score = dynamic_cast<pf::Label*>(row->getChildByTag(2));
        // With fewer than three players ranked, the free place keeps its number, such as "3.", and
        // hides the mark and score left from an earlier update.
        if (user == nullptr)
        {
            std::snprintf(text, sizeof text, "%d.", j);
            if (name != nullptr)
            {
                name->setString(text);
                name->setTextColor(other);
            }
            SetShown(mark, false);
            SetShown(score, false);
            continue;
        }
        // Remembers across the rows whether the local player has been listed, which decides below
        // if the extra row is needed.
        meInTop = meInTop || user == me;
        const pf::Rgba8 colour = user == me ? own : other;
        std::snprintf(text, sizeof text, "%d. %s", j, user->szNickname);
        if (name != nullptr)
        {
            // Cut to 160 units so a long nickname does not run into the score. snprintf has
            // already limited the text to the 96-byte buffer.
            SetLabelStringWithEllipsis(name, text, 160.0f);
            name->setTextColor(colour);
        }
        SetShown(mark, true);
        if (score != nullptr)
        {
            std::snprintf(text, sizeof text, "%u", user->uKill);
            score->setString(text);
            score->setTextColor(colour);
            score->setVisible(true);
        }
    }

    pf::SceneNode* row = panel->getChildByTag(3);
    if (row == nullptr)
        return;
    // The extra row would repeat a player who is already in the top three.
    if (meInTop)
    {
        row->setVisible(false);
        return;
    }
    // A player without kills is shown at place 10 whatever the computed rank; from the first kill
    // on, iMyRank is used.
    std::snprintf(text, sizeof text, "%d. %s", me->uKill == 0 ? 10 : ranking.iMyRank, me->szNickname);
    if (auto* name = dynamic_cast<pf::Label*>(row->getChildByTag(0)))
        SetLabelStringWithEllipsis(name, text, 160.0f);
    std::snprintf(text, sizeof text, "%u", me->uKill);
    SetText(row->getChildByTag(2), text);
    row->setVisible(true);
}

void GameScene::ResetSimpleRankingUI()
{
    pf::SceneNode* ranking = getChildByTag(kTagSingleRanking);
    if (ranking == nullptr)
        return;
    if (Cloud::MapData::GetMode() != kModeFreeForAll)
    {
        ranking->setVisible(false);
        return;
    }
    // Shown first, because UpdateSimpleRankingUI ignores a hidden panel.
    ranking->setVisible(true);
    UpdateSimpleRankingUI();
}

// Switches the scene between the friend match and the other modes. Most controls appear in exactly
// one of the two, so each is set from the same flag and calling this again after a mode change
// undoes the earlier state.
void GameScene::ResetFMatchInfoUI()
{
    const bool friendMatch = Cloud::MapData::GetMode() == kModeFriendMatch;
    if (m_pUIFriendModeRoom != nullptr)
    {
        // A room window that is already up is refreshed in place; one that is not is shown.
        if (!friendMatch)
            m_pUIFriendModeRoom->Hide();
        else if (m_pUIFriendModeRoom->IsDisplayed())
            m_pUIFriendModeRoom->InitInfo();
        else
            m_pUIFriendModeRoom->Show(true);
    }
    SetShown(getChildByTag(kTagExitButton), !friendMatch);
    SetShown(getChildByTag(kTagExitButton2), friendMatch);
    SetShown(getChildByTag(kTagFriendHelpButton), friendMatch);
    for (int tag : {kTagHPPanel, kTagHPGauge, kTagHPBarrier, kTagHPLabel, kTagHPPortrait})
        SetShown(GetHPLayerChildByTag(tag), !friendMatch);
    // Off in both cases, so a mark left from an earlier state does not stay on screen.
    SetShown(GetHPLayerChildByTag(kTagHPLowMark), false);
    SetShown(GetHPLayerChildByTag(kTagHPFrozenMark), false);
    SetShown(getChildByTag(kTagTimeLabel), !friendMatch);
    if (pf::LayerNode* chat = Cloud::GUIData::GetMainChattingLayer())
    {
        SetShown(chat->getChildByTag(kTagUserListButton), !friendMatch);
        SetShown(chat->getChildByTag(kTagHeroChangeButton), friendMatch);
    }
}

// Team deathmatch leaves before anything is touched, even when respawnCans is true. Every other
// mode can respawn the cans, but only modes 0 and 8 refresh the bottle display.
void GameScene::ResetBottle(bool respawnCans)
{
    const unsigned char mode = Cloud::MapData::GetMode();
    if (mode == kModeTeamDeathmatch)
        return;
    if (respawnCans)
        Mode::Mgr::GetCaptureSarn()->RespawnSarnCan(mode);
    if (mode == kModeBottle || mode == kModeBottleNight)
        Mode::Mgr::GetAssault()->UpdateSarnBottlUI(this);
}

void GameScene::PopupKillDevilUI(unsigned char)
{
    pf::SceneNode* panel = getChildByTag(kTagScorePanel);
    (void)(panel != nullptr && panel->isVisible());
}

// Bonuses of the three events add up rather than multiply. With parameters 0.5 and 1.0 the rate is
// 1 + 0.5 + 1.0 = 2.5, so 100 becomes 250. Events that are not available add nothing, and the
// result loses its fraction, so 3 at a rate of 1.5 gives 4.
int GameScene::ApplyExpBonusIfExpEventOpened(int exp)
{
    float rate = 1.0f;
    if (const EventMgr* events = EventMgr::getInstance())
        for (int event : {10, 11, 12})
        {
            const auto name = static_cast<eEVENT_NAME>(event);
            if (!events->GetPlayerEventState(name).IsState(PlayerEventState::kAvailable))
                continue;
            if (const EventInfor* info = events->GetEventInfor(name))
                rate += info->fParam;
        }
    return static_cast<int>(static_cast<float>(exp) * rate);
}

// Fits a text into a width by cutting characters from its end and adding "...". The label itself
// does the measuring, so its font must be set beforehand and its string changes several times
// before the final one is set.
void GameScene::SetLabelStringWithEllipsis(pf::Label* label, const std::string& text, float maxWidth)
{
    if (label == nullptr)
        return;
    label->setString(text);
    // A width of zero or less means no limit. A text exactly as wide as the limit is still cut.
    if (maxWidth <= 0.0f || label->getContentSize().width < maxWidth)
        return;
    label->setString("...");
    const float ellipsis = label->getContentSize().width;
    // When not even the dots fit, the label is left empty.
    if (maxWidth < ellipsis)
    {
        label->setString("");
        return;
    }
    std::string cut = text;
    // At least one character goes before the first measurement, since the full text is known to be
    // too wide. With a limit of 160 and dots 12 wide, cutting goes on until the rest is narrower
    // than 148. Running out of characters also ends the loop, and then only "..." remains.
    do
    {
        // A whole character at a time: its continuation bytes (at most three), then its lead byte.
        for (int i = 0; i < 3 && !cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80; ++i)
            cut.pop_back();
        if (!cut.empty())
            cut.pop_back();
        label->setString(cut);
    } while (!(maxWidth - ellipsis > label->getContentSize().width) && !cut.empty());
    label->setString(cut + "...");
}
