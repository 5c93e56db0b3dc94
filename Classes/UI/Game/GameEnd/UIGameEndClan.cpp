/*
 * Fills the result window of a clan match and handles the way out of it. Initialize stores the
 * group nodes once in m_vecGroups, and GetGroup reads them by enum value. A refresh starts with
 * all groups hidden; RefreshResult and RefreshReward then show what applies and write names, marks
 * and amounts. The figures come from GameSessionData and Cloud::GameData, so both must be filled
 * before the refresh. When Hide ends a clan match, scene change, music and server message come
 * before the base class hides the window.
 */
#include "UI/Game/GameEnd/UIGameEndClan.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/AssertLog.h"
#include "Common/GameSessionData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/EventMgr.h"
#include "Events/PlayerEventState.h"
#include "Network/SystemPacketSend.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/AlignNode.h"
#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstdio>
#include <string>

namespace
{

constexpr unsigned char kEventItemEvent = 16;
constexpr unsigned char kClanGoldEvent = 25;
constexpr unsigned int kEventActive = 8;
constexpr int kLineRefreshResult = 156;

void SetVisible(pf::SceneNode* node, bool visible)
{
    if (node != nullptr)
        node->setVisible(visible);
}

// The format must take exactly one int. The longest int has 11 characters, so a one-character
// prefix and the terminator bring it to 13 of the 24 bytes.
void SetNumber(pf::Label* label, const char* format, int value)
{
    if (label == nullptr)
        return;
    char text[24] = {};
    std::snprintf(text, sizeof text, format, value);
    label->setString(text);
}

bool EventActive(unsigned char event)
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(event))
        .IsState(kEventActive);
}

// Null stands for a missing user manager and for seq 0 alike, so callers have a single failure
// value to test.
UserInfor* FindUser(unsigned int seq)
{
    UserInfoManager* users = Manager::User();
    return users != nullptr && seq != 0 ? users->GetUserByUserSeq(seq) : nullptr;
}

void SetClanName(pf::Label* label, const UserInfor& user)
{
    if (label == nullptr)
        return;
    label->setString(user.szGuildName);
    label->setStringFilter(CommonUI::GetStringFilterImpl());
}

void SetClanMark(pf::ImageNode* mark, const UserInfor& user, float size)
{
    if (mark == nullptr)
        return;
    GuildMgr::getInstance()->setGuildMarkSprite(user.uGuildNo, user.btGuildMarkVersion, mark);
    // Set after the sprite, so the node ends as the requested square whatever the sprite call did
    // to its size.
    mark->setContentSize(pf::Extent2(size, size));
}

} // namespace

bool UIGameEndClan::Initialize()
{
    const bool done = UIGameEndBase::Initialize();
    // Groups are looked up only after the base class has succeeded; otherwise m_vecGroups is left
    // as it was.
    if (done)
        InitGroupNodes();
    return done;
}

void UIGameEndClan::InitGroupNodes()
{
    m_vecGroups.clear();
    // The names must stay in the order of enum Group, because the position in the vector is the
    // enum value: the fifth name is read as GROUP_WIN_CLAN, 4. A lookup that yields null is pushed
    // as well, so the entries after it keep their index.
    for (const char* name : {Key::rankReward, Key::clanExpReward, Key::clanGoldReward, Key::eventItemReward,
                             Key::winClanGroup, Key::loseClanGroup})
        m_vecGroups.push_back(Get<pf::SceneNode>(name));
    // The alignment has its own order, event items first, independent of the enum. The two clan
    // groups are not added, so repositioning the rewards does not involve them.
    PushBackRewardAlignment(GetGroup(GROUP_EVENT_ITEM));
    PushBackRewardAlignment(GetGroup(GROUP_RANK));
    PushBackRewardAlignment(GetGroup(GROUP_CLAN_EXP));
    PushBackRewardAlignment(GetGroup(GROUP_CLAN_GOLD));
}

// Returns null for a value outside the vector, which covers calls made before InitGroupNodes. The
// cast turns a negative value into a huge index, so one comparison catches both ends.
pf::SceneNode* UIGameEndClan::GetGroup(Group group) const
{
    const auto index = static_cast<std::size_t>(group);
    return index < m_vecGroups.size() ? m_vecGroups[index] : nullptr;
}

void UIGameEndClan::InvisibleAllGroupUI() const
{
    for (pf::SceneNode* group : m_vecGroups)
        SetVisible(group, false);
}

void UIGameEndClan::Refresh()
{
    // RefreshReward only turns reward groups on, so without this a group from an earlier display
    // would stay visible when its amount is now zero.
    InvisibleAllGroupUI();
    UIGameEndBase::Refresh();
}

void UIGameEndClan::RefreshResult()
{
    UIGameEndBase::RefreshResult();
    const bool draw = m_iResultKind == RESULT_DRAW;
    // Set on both paths, so a draw hides the clan groups and any other result shows them again.
    SetVisible(GetGroup(GROUP_WIN_CLAN), !draw);
    SetVisible(GetGroup(GROUP_LOSE_CLAN), !draw);
    if (draw)
        return;
    // Index 0 is taken as the SARN side and index 1 as the TORMO side. Both users are needed,
    // since either can be the winner; if one is missing, the problem is logged and the labels and
    // marks keep their earlier content.
    const UserInfor* sarn = FindUser(Cloud::GameData::GetMVPUserIndex(0));
    const UserInfor* tormo = FindUser(Cloud::GameData::GetMVPUserIndex(1));
    if (sarn == nullptr || tormo == nullptr)
    {
        AssertLog::Line(kSource, "RefreshResult", kLineRefreshResult);
        return;
    }
    // Any result other than RESULT_SARN_WIN counts as a TORMO win here, which holds because draws
    // have already returned.
    const UserInfor& winner = m_iResultKind == RESULT_SARN_WIN ? *sarn : *tormo;
    const UserInfor& loser = m_iResultKind == RESULT_SARN_WIN ? *tormo : *sarn;
    SetClanName(Get<pf::Label>(Key::winClanLabel), winner);
    SetClanName(Get<pf::Label>(Key::loseClanLabel), loser);
    SetClanMark(Get<pf::ImageNode>(Key::winClanMark), winner, kWinMarkSize);
    SetClanMark(Get<pf::ImageNode>(Key::loseClanMark), loser, kLoseMarkSize);
}

void UIGameEndClan::RefreshReward()
{
    const UserInfor* me = GetMyClient();
    if (me == nullptr)
        return;
    const bool winner = me->btTeam == GetWinTeam();

    const int items = Cloud::GameData::GetAcquiredEventItemCount();
    if (EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(kEventItemEvent)) && items > 0)
    {
        SetVisible(GetGroup(GROUP_EVENT_ITEM), true);
        SetNumber(Get<pf::Label>(Key::eventItemLabel), "+%d", items);
    }

    // The stored points are a positive amount and the sign comes from the result: 15 shows as +15
    // for the winning team and as -15 otherwise.
    const int points = GameSessionData::clanRankingPoint;
    if (points > 0)
    {
        SetVisible(GetGroup(GROUP_RANK), true);
        SetNumber(Get<pf::Label>(Key::clanRankLabel), winner ? "+%d" : "-%d", points);
    }

    // A draw pays the loser's experience, even if GetWinTeam matches the player's team.
    const int exp =
        winner && m_iResultKind != RESULT_DRAW ? GameSessionData::winClanExp : GameSessionData::loseClanExp;
    if (exp > 0)
    {
        SetVisible(GetGroup(GROUP_CLAN_EXP), true);
        auto* label = Get<pf::Label>(Key::clanExpLabel);
        SetNumber(label, "+%d", exp);
        auto* booster = Get<pf::SceneNode>(Key::expBooster);
        const bool boosted = EventActive(2) || EventActive(3) || EventActive(4);
        SetVisible(booster, boosted);
        // Placed after the number is written, so the position is worked out against the label's
        // current text.
        if (boosted && booster != nullptr && label != nullptr)
            booster->setPosition(UtilGUI::CalcRelativeMovePos(booster, label, pf::Float2(1.0f, 1.0f),
                                                              pf::Float2(5.0f, 15.0f), pf::Float2(0.0f, 1.0f),
                                                              false));
    }

    if (GameSessionData::clanGold != 0)
    {
        SetVisible(GetGroup(GROUP_CLAN_GOLD), true);
        SetNumber(Get<pf::Label>(Key::clanGoldLabel), "+%d", GameSessionData::clanGold);
    }

    auto* goldEvent = Get<pf::Label>(Key::clanGoldEventLabel);
    // The event mark is switched explicitly both ways, because it is not one of the groups that
    // InvisibleAllGroupUI hides.
    const bool goldBonus = EventActive(kClanGoldEvent);
    SetVisible(goldEvent, goldBonus);
    if (goldBonus && goldEvent != nullptr)
    {
        const EventInfor* info =
            EventMgr::getInstance()->GetEventInfor(static_cast<eEVENT_NAME>(kClanGoldEvent));
        // The ninth field of the schedule record as the server sends it.
        SetNumber(goldEvent, "X%d", info != nullptr ? info->iParam[0] : 0);
        if (auto* coin = Get<pf::SceneNode>(Key::clanGold))
            goldEvent->setPosition(UtilGUI::CalcRelativeMovePos(goldEvent, coin, pf::Float2(1.0f, 1.0f),
                                                                pf::Float2(0.0f, 0.0f),
                                                                pf::Float2(0.0f, 0.5f), false));
    }

    // Must come last, once every reward group has its final visibility.
    if (m_pRewardAlignment != nullptr)
        m_pRewardAlignment->RepositionChildren();
}

void UIGameEndClan::Hide()
{
    // Only a displayed screen ends the clan match: the battle's loading screen, reset and notice
    // confirmation hide this window whether it shows or not.
    if (IsDisplayed() && Cloud::GameData::GetIsPlayingGuildMatch())
    {
        LobbyScene* title = Common::GetLobbyScene();
        if (title == nullptr)
            return;
        // The shared UI moves to the title screen and the stored scene pointer is cleared before
        // the pop, so neither still refers to the battle scene afterwards.
        if (GameScene* battle = Cloud::MapData::GetGameScene())
        {
            CommonScene::moveCommonUIAll(battle, title);
            Cloud::MapData::SetGameScene(nullptr);
            pf::Stage::Get().popScene();
        }
        GameSoundMgr::s_inst.StopAllEffectsAndPlayBGM("intro.mp3", true);
        const MyClientData* account = Common::GetMyClientData();
        SystemPacketSend::ClanMatchEndGame(account->uUserSeq, account->btCurrentChar,
                                           account->stGuild.uGuildNo);
    }
    UIGameEndBase::Hide();
}
