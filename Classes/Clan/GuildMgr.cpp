/*
 * Keeps the client's clan data in one shared object: clan records with their members, the join
 * list, match teams, ranking lists and invitations. Records are raw pointers owned by m_mapGuild
 * and m_vecJoinList, and both free them through FreeRecord. The invitation handlers change this
 * data and the player's own clan entry, then inform the town windows through events, alerts and
 * hides. getInstance builds the object and loads the mark data on first use, and release saves
 * that data and empties most of the rest.
 */
#include "Clan/GuildMgr.h"

#include "App/CommonFunc.h"
#include "App/CommonScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Events/EventMgr.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Stage.h"

#include <cstdio>
#include <cstring>

namespace
{
using Tag = UITag::Town;
constexpr std::int64_t kRefreshSeconds = 30;
constexpr std::size_t kJoinBuckets = 10;
constexpr int kLangInviteJoined = 21;
constexpr int kLangJoinedClan = 22;
constexpr int kLangInviteFull = 340;
// Results understood by onGuildInviteReqResult; other codes do nothing there.
constexpr std::uint8_t kInviteJoined = 0;
constexpr std::uint8_t kInviteFull = 10;

// Does nothing unless both the town scene and its mediator exist, so handlers may call it at times
// when no town is there.
void ClanEvent(ClanUIEvent event, pf::VariantList&& values = {})
{
    if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
        UIEvent::Notify<ClanUIEvent>(town, TownScene::mediator, event, std::move(values));
}

void Alert(pf::SceneNode* titleIcon, pf::SceneNode* mainIcon, const std::string& text)
{
    if (Cloud::MapData::GetTownScene() && TownScene::mediator)
        TownScene::mediator->ShowAlertPopup(stAlert(titleIcon, mainIcon, nullptr, text, 1, {}, "OK"));
}

void HideTownWindow(Tag tag)
{
    if (Cloud::MapData::GetTownScene() && TownScene::mediator && TownScene::mediator->IsDisplayed(tag))
        TownScene::mediator->Hide(tag);
}

} // namespace

GuildMgr* GuildMgr::s_inst = nullptr;

bool isHaveSpaceFrontEnd(const std::string& text)
{
    // The empty test has to come first, since front and back of an empty string are undefined. "ab
    // " gives true, "a b" and an empty text give false; tabs do not count.
    return !text.empty() && (text.front() == ' ' || text.back() == ' ');
}

GuildMgr::GuildMgr() : m_hashJoin(kJoinBuckets)
{
    for (int& rank : m_iMyRank)
        rank = 0;
}

void GuildMgr::SetIsGuildMatch(bool playing)
{
    Cloud::GameData::SetIsPlayingGuildMatch(playing);
}

bool GuildMgr::IsPlayingGuildMatch()
{
    return Cloud::GameData::GetIsPlayingGuildMatch();
}

GuildMgr* GuildMgr::getInstance()
{
    if (!s_inst)
    {
        // The pointer is set before the marks are loaded, so loading code that asks for the
        // instance gets this one instead of starting a second.
        s_inst = new GuildMgr();
        s_inst->loadGuildMarkData();
    }
    return s_inst;
}

// Empties the object without deleting it. With s_inst cleared, the next getInstance builds a new
// object and loads the marks again.
void GuildMgr::release()
{
    releaseAllGuildRecords();
    removeAllGuildMatchTeam();
    saveGuildMarkData();
    // Cleared just when it points here, so ending some other object leaves the shared one
    // reachable.
    if (s_inst == this)
        s_inst = nullptr;
    releaseGuildMarkImages();
    for (auto& list : m_vecTopClan)
        list.clear();
}

GuildMgr::~GuildMgr()
{
    release();
    m_listInvitation.clear();
    m_listJoinedNickName.clear();
    m_listSaveMark.clear();
    // The join-list records are owned apart from m_mapGuild and release does not touch them, so
    // they are freed here.
    releaseClanJoinRecords();
}

void GuildMgr::FreeRecord(GuildRecord* record)
{
    if (record == nullptr)
        return;
    // A window's current record must not outlive it.
    if (m_pCurrentGuild == record)
        m_pCurrentGuild = nullptr;
    delete record;
}

// ---- Clan records ----

GuildRecord* GuildMgr::findGuildRecord(unsigned int guildNo)
{
    const auto it = m_mapGuild.find(guildNo);
    return it == m_mapGuild.end() ? nullptr : it->second;
}

// Takes ownership of the record. When another record already has the clan number, the new one is
// freed and the older one returned, so callers must go on with the returned pointer. Adding the
// same pointer twice frees nothing.
GuildRecord* GuildMgr::addGuildRecord(GuildRecord* record)
{
    if (record == nullptr)
        return nullptr;
    const auto inserted = m_mapGuild.emplace(record->uGuildNo, record);
    if (!inserted.second && inserted.first->second != record)
        FreeRecord(record);
    return inserted.first->second;
}

GuildRecord* GuildMgr::findOrAddGuildRecord(unsigned int guildNo)
{
    if (GuildRecord* record = findGuildRecord(guildNo))
        return record;
    return addGuildRecord(new GuildRecord(guildNo));
}

void GuildMgr::removeGuildRecord(unsigned int guildNo)
{
    const auto it = m_mapGuild.find(guildNo);
    if (it == m_mapGuild.end())
        return;
    GuildRecord* record = it->second;
    // Taken off the map before it is freed, so the map holds no dead pointer in between.
    m_mapGuild.erase(it);
    FreeRecord(record);
}

void GuildMgr::releaseAllGuildRecords()
{
    for (auto& entry : m_mapGuild)
        FreeRecord(entry.second);
    m_mapGuild.clear();
}

void GuildMgr::releaseAllGuildMemberRecords(GuildRecord* record)
{
    if (record)
        record->ReleaseMembers();
}

void GuildMgr::setGuildMoney(GuildRecord* record, std::uint32_t money)
{
    if (record)
        record->uMoney = money;
}

// ---- Members ----

GuildMemberRecord* GuildMgr::findGuildMemberRecord(const GuildRecord* guild, std::uint32_t userSeq)
{
    if (!guild)
        return nullptr;
    const auto it = guild->mapMember.find(userSeq);
    return it == guild->mapMember.end() ? nullptr : it->second;
}

// Takes ownership when both pointers are given. A member already stored under the same user wins
// and the new one is deleted, so the caller should not use its pointer afterwards.
void GuildMgr::addGuildMemberRecord(GuildRecord* record, GuildMemberRecord* member)
{
    if (!record || !member)
        return;
    const auto inserted = record->mapMember.emplace(member->uUserSeq, member);
    if (!inserted.second && inserted.first->second != member)
        delete member;
}

void GuildMgr::removeGuildMember(GuildRecord* record, std::uint32_t userSeq)
{
    if (!record)
        return;
    const auto it = record->mapMember.find(userSeq);
    if (it == record->mapMember.end())
        return;
    delete it->second;
    record->mapMember.erase(it);
}

// ---- Join list ----

void GuildMgr::addClanJoinRecord(GuildRecord* record)
{
    // Stored for lookup by clan number without taking ownership; the same holds for the
    // same-country map.
    if (record)
        m_hashJoin.emplace(record->uGuildNo, record);
}

void GuildMgr::addClanSameCountryJoinRecord(GuildRecord* record)
{
    if (record)
        m_mapSameCountryJoin.emplace(record->uGuildNo, record);
}

GuildRecord* GuildMgr::findClanJoinRecord(unsigned int guildNo)
{
    const auto it = m_hashJoin.find(guildNo);
    return it == m_hashJoin.end() ? nullptr : it->second;
}

void GuildMgr::addClanJoinListRecord(GuildRecord* record)
{
    // This list owns what it stores, as releaseClanJoinRecords frees each entry. A record must be
    // added once and must not sit in m_mapGuild too, or it would be freed twice.
    if (record)
        m_vecJoinList.emplace_back(record->uGuildNo, record);
}

void GuildMgr::releaseClanJoinRecords()
{
    // The two lookup maps are emptied before the records go, since they point to records that the
    // list is about to free.
    m_mapSameCountryJoin.clear();
    m_hashJoin.clear();
    for (auto& entry : m_vecJoinList)
        FreeRecord(entry.second);
    m_vecJoinList.clear();
}

// ---- Clan-match teams ----

GuildMatchTeam* GuildMgr::findGuildMatchTeamByIdx(std::uint8_t index)
{
    // The index is compared with btTeam and is not a place in the list. The pointer returned leads
    // into the list and ends with the removal of that team.
    for (GuildMatchTeam& team : m_listMatchTeam)
        if (team.btTeam == index)
            return &team;
    return nullptr;
}

void GuildMgr::removeGuildMatchTeamByIdx(std::uint8_t index)
{
    for (auto it = m_listMatchTeam.begin(); it != m_listMatchTeam.end(); ++it)
        if (it->btTeam == index)
        {
            m_listMatchTeam.erase(it);
            // The iterator is dead after the erase, so the loop has to end here.
            return;
        }
}

void GuildMgr::removeAllGuildMatchTeam()
{
    m_listMatchTeam.clear();
}

// Acts just during the battle of a clan match. While the window for the end of the match is open,
// a call hides that window and stops; a further call leaves the battle.
void GuildMgr::onCancleGuildMatch()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    if (battle == nullptr || !Cloud::GameData::GetIsPlayingGuildMatch())
        return;
    if (GameScene::mediator && GameScene::mediator->IsDisplayed(UITag::Game::UIGameEndClan))
    {
        GameScene::mediator->Hide(UITag::Game::UIGameEndClan);
        return;
    }
    TownScene* town = Cloud::MapData::GetTownScene();
    // Done before popScene, while the battle scene is still in place to hand its common windows
    // over.
    CommonScene::moveCommonUIAll(battle, town);
    if (town != nullptr)
        Cloud::MapData::SetGameScene(nullptr);
    pf::Stage::Get().popScene();
}

// ---- Ranking lists ----

void GuildMgr::resetTopClanLoadedList()
{
    // Resets the marks alone; the lists keep their entries.
    for (bool& loaded : m_bTopClanLoaded)
        loaded = false;
}

const std::vector<TopClanInfor>& GuildMgr::GetTopClanList(std::uint8_t sort) const
{
    // The method returns a reference, so a sort out of range needs an empty list that outlives the
    // call.
    static const std::vector<TopClanInfor> kNone;
    return sort < TOP_CLAN_SORT_COUNT ? m_vecTopClan[sort] : kNone;
}

// ---- Small operations ----

bool GuildMgr::NeedRefreshClanRecord()
{
    const std::int64_t now = EventMgr::getInstance()->GetServerTime();
    // A true answer starts a new wait, so ask only when a refresh will follow. After one at second
    // 1000, second 1029 gives false and 1030 gives true. A stored 0 stands for no refresh yet.
    if (m_llLastRefresh != 0 && now - m_llLastRefresh < kRefreshSeconds)
        return false;
    m_llLastRefresh = now;
    return true;
}

bool GuildMgr::isMyGuildInfoUIOpened() const
{
    const unsigned int own = Common::GetMyClientData()->stGuild.uGuildNo;
    // An own clan number of 0 gives false at once, so a current record numbered 0 cannot pass for
    // the player's clan.
    return own != 0 && m_pCurrentGuild != nullptr && Cloud::MapData::GetTownScene() != nullptr &&
           TownScene::mediator != nullptr && TownScene::mediator->IsDisplayed(Tag::UIClanMain_Renewal) &&
           m_pCurrentGuild->uGuildNo == own;
}

void GuildMgr::SetPhone(char* out, std::uint32_t number)
{
    Common::SetPhone(out, number);
}

// ---- Invitations and joins ----

void GuildMgr::onJoinToGuild(const sGuildInvateInfo* invitation)
{
    if (invitation == nullptr)
        return;
    // The player's data is filled before the event goes out, so a window that reads it in response
    // finds the new clan.
    MyGuildInfor& own = Common::GetMyClientData()->stGuild;
    own.uGuildNo = invitation->uGuildNo;
    own.btMarkVersion = invitation->btMarkVersion;
    own.btGrade = 0;
    own.uFigure[0] = 0;
    own.uFigure[1] = 0;
    ClanEvent(ClanUIEvent::ClanJoinNotice);
}

void GuildMgr::onGuildInviteReqResult(std::uint8_t code, const std::string& nickname)
{
    const unsigned int own = Common::GetMyClientData()->stGuild.uGuildNo;
    if (code == kInviteJoined)
    {
        // The local count goes up at once if the record is loaded; the request below asks for the
        // members themselves.
        if (GuildRecord* record = findGuildRecord(own))
            ++record->btMemberCount;
        HideTownWindow(Tag::UIAlert);
        Alert(nullptr, UtilGUI::GetBadgeSprite(),
              nickname + "\n" + ReferenceManager::Language.GetString(kLangInviteJoined));
        SystemPacketSend::ClanRequestTotalMemberInformation(own);
        m_listJoinedNickName.push_back(nickname);
    }
    else if (code == kInviteFull)
    {
        if (Common::GetCurrentScene() != nullptr)
            Alert(UtilGUI::GetWarningSprite(), nullptr,
                  ReferenceManager::Language.GetString(kLangInviteFull));
    }
}

// Remembers the clan accepted by the player until onGuildInviteJoinResult reads and clears the
// choice.
void GuildMgr::SetAcceptedInvitation(std::uint32_t guildNo, std::uint8_t markVersion)
{
    m_bAccepted = true;
    m_uAcceptedGuildNo = guildNo;
    m_btAcceptedMarkVersion = markVersion;
}

// Code 0 completes the join, 8 and 9 drop all invitations, and other codes drop the oldest one and
// offer the next.
void GuildMgr::onGuildInviteJoinResult(std::uint8_t code, std::uint16_t /*value*/, const std::string& text)
{
    const bool town = Cloud::MapData::GetTownScene() != nullptr && TownScene::mediator != nullptr;
    if (town)
        ClanEvent(ClanUIEvent::ClanInviteAnswerReady, {false});
    // Copied out and cleared before the code is examined, so the choice cannot carry over to a
    // later answer on any of the return paths.
    const bool accepted = m_bAccepted;
    sGuildInvateInfo chosen;
    if (accepted)
    {
        chosen.uGuildNo = m_uAcceptedGuildNo;
        chosen.btMarkVersion = m_btAcceptedMarkVersion;
    }
    m_bAccepted = false;
    if (code == 8 || code == 9)
    {
        m_listInvitation.clear();
        HideTownWindow(Tag::UIPopupClanInvite);
        return;
    }
    if (code != 0)
    {
        // Without a town the invitations are left as they are.
        if (!town)
            return;
        if (!m_listInvitation.empty())
            m_listInvitation.pop_front();
        if (!m_listInvitation.empty())
        {
            // With three invitations waiting, the first has just been dropped and the event
            // carries the data of the second.
            const sGuildInvateInfo& next = m_listInvitation.front();
            ClanEvent(ClanUIEvent::ClanInvitation,
                      {next.uGuildNo, next.btMarkVersion, std::string(next.szName),
                       std::string(next.szMasterName), next.btMemberCount, next.btLevel});
        }
        else
            HideTownWindow(Tag::UIPopupClanInvite);
        return;
    }
    HideTownWindow(Tag::UIPopupClanInvite);
    // The clan the popup accepted, else the oldest invitation.
    if (accepted)
        onJoinToGuild(&chosen);
    else if (!m_listInvitation.empty())
    {
        // A copy keeps the data valid even if the event sent by onJoinToGuild leads to a change of
        // the list.
        const sGuildInvateInfo oldest = m_listInvitation.front();
        onJoinToGuild(&oldest);
    }
    // The given text stands on its own line above the notice; with an empty text the message
    // starts with the line break.
    std::string message = text.empty() ? std::string() : text;
    message += "\n";
    message += ReferenceManager::Language.GetString(kLangJoinedClan);
    Alert(nullptr, UtilGUI::GetBadgeSprite(), message);
    HideTownWindow(Tag::UIClanJoin_Renewal);
    // Cleared last, because the oldest invitation may have been needed above.
    m_listInvitation.clear();
}
