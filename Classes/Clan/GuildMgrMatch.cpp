// The clan-match messages: the clan-war teams, the match notices, the clan-match connection and the
// way back to the town.
#include "Clan/GuildMgr.h"

#include "App/CommonFunc.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketReceive.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Clan/UIClanMatchWait.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventAlert.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"

#include <cstdint>
#include <string>

namespace
{
using Tag = UITag::Town;
constexpr const char* kLogTag = "GuildMgr";
// Connections are told apart by tag: the clan-match server uses 4 and the game server 2.
// CloseClanMatchConnection closes the first and selects the second again.
constexpr int kClanMatchTag = 4;
constexpr int kGameServerTag = 2;
constexpr float kKeepAliveSeconds = 30.0f;
constexpr int kKeepAliveOpcode = 79;
// Size of a nickname field and its buffer. TeamListFits counts these 37 bytes too, so a change
// here alters the expected message layout.
constexpr int kNameBytes = 37;
constexpr int kChatBytes = 61;
constexpr int kSlots = 5;
constexpr int kLangClanClosed = 5;
constexpr int kClanClosedMode = 17;

// The mediator is a static of TownScene, so it is handed out only while a town scene exists.
// Callers treat null as no town screen to update.
UIMediatorTown* TownMediator()
{
    return Cloud::MapData::GetTownScene() ? TownScene::mediator : nullptr;
}

// Sends an event to the town screens, and drops it silently when there is no town or mediator.
// Handlers can therefore raise events without testing for the town first.
void Raise(ClanUIEvent event, pf::VariantList&& values = {})
{
    if (UIMediatorTown* mediator = TownMediator())
        UIEvent::Notify(Cloud::MapData::GetTownScene(), mediator, event, std::move(values));
}

void WarningAlert(int textId)
{
    if (UIMediatorTown* mediator = TownMediator())
        UIEventAlert::Show(mediator, UtilGUI::GetWarningSprite(), nullptr, textId);
}

// Used wherever a match ends or fails to start. The game server is selected again even when there
// is no socket manager to disconnect from.
void CloseClanMatchConnection()
{
    if (Cloud::NetData::GetTCPSocketManager())
        Cloud::NetData::GetTCPSocketManager()->disconnect(kClanMatchTag);
    Cloud::NetData::SetSelectedNetTag(kGameServerTag);
}

void ClanClosedMessage(TownScene* town)
{
    town->SetMessageOn(ReferenceManager::Language.GetString(kLangClanClosed), kClanClosedMode, false, false,
                       true);
}

// The waiting window goes and the clan main window stops waiting; the message box tells of a match
// without reward.
void EndWaiting(bool withMessage)
{
    TownScene* town = Cloud::MapData::GetTownScene();
    UIMediatorTown* mediator = TownMediator();
    // A mediator is returned only together with a town scene, so this one test covers town as
    // well.
    if (!mediator)
        return;
    mediator->Hide(Tag::UIClanMatchWait);
    Raise(ClanUIEvent::ClanMatchRequestPending, {pf::Variant(false)});
    town->CloseLoadingPopup();
    if (withMessage)
        ClanClosedMessage(town);
}

MyGuildInfor& Mine()
{
    return Common::GetMyClientData()->stGuild;
}

// Team 0 means the local player is in no team, so it must not match a message that carries index
// 0.
bool IsMyTeam(std::uint8_t team)
{
    return team != 0 && Mine().btMatchTeam == team;
}

// The slot comes from the message and is used as an index into uMember, which has the slots 0 to
// 4. Every handler here that takes a slot from a notice must pass it through this test first.
bool SlotInRange(std::uint8_t slot, std::uint8_t sub)
{
    if (slot < kSlots)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "clan-match notice %u: slot %u dropped", sub,
                             slot);
    return false;
}
} // namespace

// Returns the clan's record for the user, adding one with just the user number when there is none.
// The caller fills in country and nickname.
GuildMemberRecord* GuildMgr::FindOrAddMember(GuildRecord* record, std::uint32_t userSeq)
{
    if (GuildMemberRecord* member = findGuildMemberRecord(record, userSeq))
        return member;
    auto* member = new GuildMemberRecord();
    member->uUserSeq = userSeq;
    addGuildMemberRecord(record, member);
    // Looked up again after the add, so the caller gets the entry the clan record really holds.
    return findGuildMemberRecord(record, userSeq);
}

// Country and nickname of a slot's member: the local player's own, else from the message.
bool GuildMgr::ReadSlotMember(GuildMemberRecord* member, std::uint8_t team, std::uint8_t slot,
                              const char* data, int length, int& position)
{
    MyClientData& me = *Common::GetMyClientData();
    // For the local player nothing is read from the message and the position stays put. The
    // player's own data is used, and the player's team and slot are updated here, which the
    // callers rely on.
    if (member->uUserSeq == me.uUserSeq)
    {
        member->btCountry = me.btCountry;
        // strnlen stops at 36 characters, so a nickname that fills its array without a terminator
        // is not read past its end.
        member->strNickname = std::string(me.szNickname, strnlen(me.szNickname, kNameBytes - 1));
        Mine().btMatchTeam = team;
        Mine().btMatchSlot = slot;
        return true;
    }
    char nickname[kNameBytes] = {};
    if (GetDataFromPacket(member->btCountry, data, position, length) ||
        !ReadText(nickname, kNameBytes, data, position, length))
        return false;
    member->strNickname = nickname;
    return true;
}

// The leader left slot 0: the first member of slots 1-4 leads, or the team goes. False when the
// handling ends here.
bool GuildMgr::HandOverLeader(GuildRecord* own, std::uint8_t teamIndex, bool slotAsU32, bool* removed)
{
    // The team is used without a null test: the caller must have found it, and must have cleared
    // slot 0, before calling.
    GuildMatchTeam* team = findGuildMatchTeamByIdx(teamIndex);
    int k = 1;
    while (k < kSlots && team->uMember[k] == 0)
        ++k;
    // No member is left in slots 1 to 4, so the team is removed. The result is then slotAsU32:
    // false after a leave and true after a move, and that lets a move go on to its closing event.
    if (k == kSlots)
    {
        Raise(ClanUIEvent::ClanMatchTeamRemoved, {pf::Variant(teamIndex)});
        removeGuildMatchTeamByIdx(teamIndex);
        *removed = true;
        return slotAsU32;
    }
    const std::uint32_t leader = team->uMember[k];
    // With slots 0, 0, 71, 0, 88 the search stops at k = 2 and the team becomes 71, 0, 0, 0, 88
    // with 71 as leader. The others keep their slots.
    team->uMember[0] = leader;
    team->uLeader = leader;
    team->uMember[k] = 0;
    // The team has already changed by now; without a member record just the events are left out.
    if (!findGuildMemberRecord(own, leader))
        return false;
    if (leader == Common::GetMyClientData()->uUserSeq)
        Mine().btMatchSlot = 0;
    // The event carries the old slot as 32 bits after a move and as 8 bits after a leave, as the
    // caller chooses.
    const pf::Variant slotValue =
        slotAsU32 ? pf::Variant(static_cast<std::uint32_t>(k)) : pf::Variant(static_cast<std::uint8_t>(k));
    Raise(ClanUIEvent::ClanMatchTeamMove, {pf::Variant(teamIndex), slotValue, pf::Variant(teamIndex),
                                           pf::Variant(static_cast<std::int32_t>(0)), pf::Variant(leader)});
    return true;
}

// Every slot of every team is there: 4 bytes, or 42 for a member. False (after the reader's report)
// at the first field that is cut.
bool GuildMgr::TeamListFits(const char* data, int length, int scan)
{
    std::uint16_t figure = 0;
    std::uint8_t count = 0;
    if (GetDataFromPacket(figure, data, scan, length) || GetDataFromPacket(figure, data, scan, length) ||
        GetDataFromPacket(count, data, scan, length))
        return false;
    for (int t = 0; t < count; ++t)
    {
        std::uint8_t index = 0;
        std::uint32_t seq = 0;
        bool matching = false;
        if (GetDataFromPacket(index, data, scan, length) || GetDataFromPacket(seq, data, scan, length) ||
            GetDataFromPacket(matching, data, scan, length))
            return false;
        for (int s = 0; s < kSlots; ++s)
        {
            char member[1 + kNameBytes];
            // A slot number of 0 is an empty slot with nothing after it. A team with two members
            // thus takes 2 * 42 + 3 * 4 = 96 bytes for its slots.
            if (GetDataFromPacket(seq, data, scan, length) ||
                (seq != 0 && GetDataFromPacket(member, static_cast<int>(sizeof member), data, scan, length)))
                return false;
        }
    }
    return true;
}

// Replaces the whole team list from the message while the clan main window is shown. The checks
// come first, so a cut list or an unknown clan leaves the old teams in place.
bool GuildMgr::RecvMatchTeamList(int, const char* data, int length, int position)
{
    UIMediatorTown* mediator = TownMediator();
    if (!mediator || !mediator->IsDisplayed(Tag::UIClanMain_Renewal))
        return true;
    // Raised before the first field is read, so the window hears of the answer even when the
    // message is cut or only asks to close.
    Raise(ClanUIEvent::ClanMatchTeamReady);
    bool close = false;
    if (GetDataFromPacket(close, data, position, length))
        return true;
    if (close)
    {
        mediator->Hide(Tag::UIPopupClanMatch);
        return true;
    }
    GuildRecord* own = findGuildRecord(Mine().uGuildNo);
    if (!own)
        return true;
    // The whole list is there before the shown teams go.
    if (!TeamListFits(data, length, position))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "clan message 216: the team list is cut");
        return true;
    }
    removeAllGuildMatchTeam();
    std::uint16_t queueFigure = 0;
    std::uint16_t waiting = 0;
    std::uint8_t count = 0;
    // Results are ignored from here on because TeamListFits has walked the same fields. A field
    // added or removed here must be changed there too.
    GetDataFromPacket(queueFigure, data, position, length);
    GetDataFromPacket(waiting, data, position, length);
    GetDataFromPacket(count, data, position, length);
    Raise(ClanUIEvent::ClanMatchQueueNotice, {pf::Variant(static_cast<std::int32_t>(queueFigure))});
    Raise(ClanUIEvent::ClanWaitingCount, {pf::Variant(static_cast<std::int32_t>(waiting))});
    const std::uint32_t me = Common::GetMyClientData()->uUserSeq;
    for (int t = 0; t < count; ++t)
    {
        m_listMatchTeam.emplace_back();
        GuildMatchTeam& team = m_listMatchTeam.back();
        bool matching = false;
        GetDataFromPacket(team.btTeam, data, position, length);
        GetDataFromPacket(team.uLeader, data, position, length);
        GetDataFromPacket(matching, data, position, length);
        for (int s = 0; s < kSlots; ++s)
        {
            std::uint32_t seq = 0;
            GetDataFromPacket(seq, data, position, length);
            team.uMember[s] = seq;
            if (seq == 0)
                continue;
            // The list is also how the client learns its own team and slot. Unlike in
            // ReadSlotMember, the country and nickname follow for the local player too and have to
            // be read, or the next slot would start at the wrong byte.
            if (seq == me)
            {
                Mine().btMatchTeam = team.btTeam;
                Mine().btMatchSlot = static_cast<std::uint8_t>(s);
                Raise(ClanUIEvent::UpdateClanMatchStartButton);
            }
            GuildMemberRecord* member = FindOrAddMember(own, seq);
            char nickname[kNameBytes] = {};
            GetDataFromPacket(member->btCountry, data, position, length);
            ReadText(nickname, kNameBytes, data, position, length);
            member->strNickname = nickname;
        }
        mediator->SetClanMatchAddTeamState(&team, team.btTeam, matching);
    }
    // Slot 0 is the leader's. The event is raised once more now that all teams are in the list and
    // on screen.
    if (Mine().btMatchTeam != 0 && Mine().btMatchSlot == 0)
        Raise(ClanUIEvent::UpdateClanMatchStartButton);
    return true;
}

// Handles the notices that share this message, told apart by sub. True means the message is
// finished with; false passes it on to the later receivers.
bool GuildMgr::RecvMatchNotice(int, const char* data, int length, int position)
{
    std::uint8_t sub = 0;
    std::uint8_t rawCode = 0;
    if (GetDataFromPacket(sub, data, position, length))
        return true;
    TownScene* town = Cloud::MapData::GetTownScene();
    if (sub == 13 && !town)
        return true;
    if (GetDataFromPacket(rawCode, data, position, length))
        return true;
    int code = rawCode;
    // The code tells both who asked and how it went: 100 becomes 0, a success of the player's own
    // request, 200 becomes 0 for a notice, and 203 becomes 3, a failure. A value below 100 turns
    // negative and counts as a failure.
    if (code < 200)
    {
        // The answer to the local player's own request.
        code -= 100;
        Raise(ClanUIEvent::ClanMatchRequestPending, {pf::Variant(false)});
    }
    else
        code -= 200;
    const bool ok = code == 0;
    const std::uint32_t me = Common::GetMyClientData()->uUserSeq;
    UIMediatorTown* mediator = TownMediator();
    GuildRecord* own = findGuildRecord(Mine().uGuildNo);

    switch (sub)
    {
    // A new team with its leader in slot 0. A former team other than 0 means the leader came from
    // that team, whose slot is then emptied.
    case 0:
    {
        if (!ok)
            return true;
        std::uint8_t index = 0, formerTeam = 0, formerSlot = 0;
        std::uint32_t leader = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(leader, data, position, length) ||
            GetDataFromPacket(formerTeam, data, position, length) ||
            GetDataFromPacket(formerSlot, data, position, length))
            return true;
        // The former slot is meaningful only with a former team, so it is not checked otherwise.
        if (formerTeam != 0 && !SlotInRange(formerSlot, sub))
            return true;
        // A team announced again replaces the one of its index.
        removeGuildMatchTeamByIdx(index);
        m_listMatchTeam.emplace_back();
        GuildMatchTeam* team = &m_listMatchTeam.back();
        team->btTeam = index;
        team->uLeader = leader;
        // The team is in the list by now, so it is known even when there is no town screen or clan
        // record to update.
        if (!mediator || !own)
            return true;
        GuildMemberRecord* member = FindOrAddMember(own, leader);
        // The test against the new team covers a former team of the same index: that one was just
        // removed, and the search would find the new team instead.
        if (formerTeam != 0)
            if (GuildMatchTeam* former = findGuildMatchTeamByIdx(formerTeam); former && former != team)
            {
                former->uMember[formerSlot] = 0;
                Raise(ClanUIEvent::ClanMatchTeamOut,
                      {pf::Variant(formerTeam), pf::Variant(formerSlot), pf::Variant(leader)});
            }
        team->uMember[0] = leader;
        // For the local player this call also sets the own team to index and the own slot to 0.
        if (!ReadSlotMember(member, index, 0, data, length, position))
            return true;
        mediator->SetClanMatchAddTeamState(team, 0, false);
        Raise(ClanUIEvent::UpdateClanMatchStartButton);
        return true;
    }
    // A member joins a team. The slot is filled before country and nickname are read, and the
    // screen is told only once those have been read too.
    case 1:
    {
        if (!ok)
            return true;
        std::uint8_t index = 0, slot = 0;
        std::uint32_t userSeq = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(slot, data, position, length) ||
            GetDataFromPacket(userSeq, data, position, length))
            return true;
        if (!SlotInRange(slot, sub))
            return true;
        GuildMatchTeam* team = findGuildMatchTeamByIdx(index);
        if (!team || !mediator || !own)
            return true;
        GuildMemberRecord* member = FindOrAddMember(own, userSeq);
        team->uMember[slot] = userSeq;
        if (!ReadSlotMember(member, index, slot, data, length, position))
            return true;
        Raise(ClanUIEvent::ClanMatchTeamIn, {pf::Variant(index), pf::Variant(slot), pf::Variant(userSeq)});
        if (IsMyTeam(index))
            Raise(ClanUIEvent::UpdateClanMatchStartButton);
        return true;
    }
    // A member leaves a team. The user is taken from the slot, not from the message, so a slot
    // whose user has no member record ends the handling.
    case 2:
    {
        if (!ok)
            return true;
        std::uint8_t index = 0, slot = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(slot, data, position, length))
            return true;
        if (!SlotInRange(slot, sub))
            return true;
        GuildMatchTeam* team = findGuildMatchTeamByIdx(index);
        if (!team || !mediator || !own || !findGuildMemberRecord(own, team->uMember[slot]))
            return true;
        // This has to come before the slot is cleared, since the slot is what tells whether the
        // local player is the one leaving.
        if (team->uMember[slot] == me)
            mediator->GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal)->ResultLeaveTeamMyClient();
        team->uMember[slot] = 0;
        Raise(ClanUIEvent::ClanMatchTeamOut,
              {pf::Variant(index), pf::Variant(slot), pf::Variant(static_cast<std::uint32_t>(0))});
        if (slot == 0)
        {
            bool removed = false;
            // If the team was removed there is no start button left to update for it.
            if (!HandOverLeader(own, index, false, &removed) || removed)
                return true;
        }
        if (IsMyTeam(index))
            Raise(ClanUIEvent::UpdateClanMatchStartButton);
        return true;
    }
    // A member moves between slots, within a team or across teams. A refusal just refreshes the
    // start button.
    case 3:
    {
        if (!ok)
        {
            Raise(ClanUIEvent::UpdateClanMatchStartButton);
            return true;
        }
        std::uint8_t fromIndex = 0, fromSlot = 0, toIndex = 0, toSlot = 0;
        if (GetDataFromPacket(fromIndex, data, position, length) ||
            GetDataFromPacket(fromSlot, data, position, length) ||
            GetDataFromPacket(toIndex, data, position, length) ||
            GetDataFromPacket(toSlot, data, position, length))
            return true;
        if (!SlotInRange(fromSlot, sub) || !SlotInRange(toSlot, sub))
            return true;
        GuildMatchTeam* from = findGuildMatchTeamByIdx(fromIndex);
        GuildMatchTeam* to = findGuildMatchTeamByIdx(toIndex);
        if (!from || !to || !mediator || !own)
            return true;
        // Taken before either slot is written, because the source slot is cleared below and the
        // user is still needed for the event.
        const std::uint32_t userSeq = from->uMember[fromSlot];
        if (!findGuildMemberRecord(own, userSeq))
            return true;
        if (userSeq == me)
        {
            Mine().btMatchTeam = toIndex;
            Mine().btMatchSlot = toSlot;
            Raise(ClanUIEvent::UpdateClanMatchStartButton);
        }
        to->uMember[toSlot] = userSeq;
        from->uMember[fromSlot] = 0;
        Raise(ClanUIEvent::ClanMatchTeamMove,
              {pf::Variant(fromIndex), pf::Variant(fromSlot), pf::Variant(toIndex), pf::Variant(toSlot),
               pf::Variant(userSeq)});
        if (fromSlot == 0)
        {
            bool removed = false;
            // The removed flag is not looked at: with slotAsU32 true a removed team also returns
            // true, so the start button is still refreshed below.
            if (!HandOverLeader(own, fromIndex, true, &removed))
                return true;
        }
        Raise(ClanUIEvent::UpdateClanMatchStartButton);
        return true;
    }
    case 4:
    {
        std::uint8_t index = 0;
        // In the notices the waiting count comes before the queue figure, whereas the team list
        // message has them the other way round.
        std::uint16_t waiting = 0, queue = 0;
        if (GetDataFromPacket(index, data, position, length) || !ok || !town ||
            GetDataFromPacket(waiting, data, position, length) ||
            GetDataFromPacket(queue, data, position, length))
            return true;
        Raise(ClanUIEvent::ClanWaitingCount, {pf::Variant(static_cast<std::int32_t>(waiting))});
        Raise(ClanUIEvent::ClanMatchQueueNotice, {pf::Variant(static_cast<std::int32_t>(queue))});
        if (IsMyTeam(index))
        {
            mediator->Show(Tag::UIClanMatchWait, true);
            // If this answers the player's own request, the pending state was cleared above. It is
            // set again because the team now waits for an opponent.
            Raise(ClanUIEvent::ClanMatchRequestPending, {pf::Variant(true)});
            onCancleGuildMatch();
        }
        Raise(ClanUIEvent::ClanMatchTeamState, {pf::Variant(index), pf::Variant(true)});
        return true;
    }
    // A team stops waiting for a match. The counts and the team's state are updated for any team,
    // and the rest applies to the local player's own.
    case 5:
    case 6:
    {
        // A refused cancel goes on to the later receivers.
        if (!ok)
            return false;
        std::uint8_t index = 0;
        std::uint16_t waiting = 0, queue = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(waiting, data, position, length) ||
            GetDataFromPacket(queue, data, position, length) || !town)
            return true;
        Raise(ClanUIEvent::ClanWaitingCount, {pf::Variant(static_cast<std::int32_t>(waiting))});
        Raise(ClanUIEvent::ClanMatchQueueNotice, {pf::Variant(static_cast<std::int32_t>(queue))});
        Raise(ClanUIEvent::ClanMatchTeamState, {pf::Variant(index), pf::Variant(false)});
        bool byEnemy = false, message = false;
        // The second flag is read only for the player's own team, so a message about another team
        // may end after the first.
        if (GetDataFromPacket(byEnemy, data, position, length) || !IsMyTeam(index) ||
            GetDataFromPacket(message, data, position, length))
            return true;
        CloseClanMatchConnection();
        onCancleGuildMatch();
        if (!Common::GetCurrentScene())
            return true;
        // A cancel from the own side warns the whole team, while one by the enemy is told to the
        // leader in slot 0 alone.
        if (!byEnemy)
            WarningAlert(266);
        else if (Mine().btMatchSlot == 0)
            Raise(ClanUIEvent::ClanMatchCancelledByEnemy);
        EndWaiting(message);
        return true;
    }
    // The match is over for the named team. The result code is not looked at, and the two 16-bit
    // fields are read only to check that they are there.
    case 8:
    case 9:
    {
        std::uint8_t index = 0;
        std::uint16_t ignored = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(ignored, data, position, length) ||
            GetDataFromPacket(ignored, data, position, length))
            return true;
        if (!IsMyTeam(index))
            return true;
        // The running battle is ended first, while the connection and the guild-match state still
        // stand. Both are cleared afterwards even when no battle is running.
        if (GameScene* game = Cloud::MapData::GetGameScene();
            game && Cloud::GameData::GetIsPlayingGuildMatch())
            game->GameEnd();
        CloseClanMatchConnection();
        SetIsGuildMatch(false);
        return true;
    }
    // Progress of the search. The counts are updated even on a failure code, but the waiting
    // window changes only on success and for the own team.
    case 10:
    {
        std::uint8_t index = 0, step = 0;
        std::uint16_t waiting = 0, queue = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(step, data, position, length) || !town ||
            GetDataFromPacket(waiting, data, position, length) ||
            GetDataFromPacket(queue, data, position, length))
            return true;
        Raise(ClanUIEvent::ClanWaitingCount, {pf::Variant(static_cast<std::int32_t>(waiting))});
        Raise(ClanUIEvent::ClanMatchQueueNotice, {pf::Variant(static_cast<std::int32_t>(queue))});
        if (ok && IsMyTeam(index))
        {
            auto* wait = mediator->GetValidUI<UIClanMatchWait>(Tag::UIClanMatchWait);
            // The window is shown first if it was hidden, so that the step is set on a visible
            // window.
            if (!wait->IsDisplayed())
                mediator->Show(Tag::UIClanMatchWait, true);
            wait->ChangeMatchStep(step);
        }
        return true;
    }
    // Ends the waiting of all teams at once. If the player's own team is named, its connection and
    // waiting window are closed before the teams are gone through.
    case 11:
    {
        if (!ok)
            return true;
        std::uint8_t index = 0;
        std::uint16_t waiting = 0, queue = 0;
        if (GetDataFromPacket(index, data, position, length) ||
            GetDataFromPacket(waiting, data, position, length) ||
            GetDataFromPacket(queue, data, position, length) || !town)
            return true;
        Raise(ClanUIEvent::ClanWaitingCount, {pf::Variant(static_cast<std::int32_t>(waiting))});
        Raise(ClanUIEvent::ClanMatchQueueNotice, {pf::Variant(static_cast<std::int32_t>(queue))});
        if (IsMyTeam(index))
        {
            bool message = false;
            if (GetDataFromPacket(message, data, position, length))
                return true;
            CloseClanMatchConnection();
            onCancleGuildMatch();
            EndWaiting(message);
        }
        // Every team in the list is taken out of the waiting state, not just the one named in the
        // message, and each gets its own question about a match without reward.
        for (const GuildMatchTeam& team : m_listMatchTeam)
        {
            Raise(ClanUIEvent::ClanMatchTeamState, {pf::Variant(team.btTeam), pf::Variant(false)});
            Raise(ClanUIEvent::AskClanMatchWithoutReward, {pf::Variant(team.btTeam)});
        }
        return true;
    }
    // A chat line. It needs the town, which was tested before the code was read.
    case 13:
    {
        std::uint32_t userSeq = 0;
        char text[kChatBytes] = {};
        if (GetDataFromPacket(userSeq, data, position, length) ||
            !ReadText(text, kChatBytes, data, position, length))
            return true;
        Raise(ClanUIEvent::ClanChatLine, {pf::Variant(userSeq), pf::Variant(std::string(text))});
        return true;
    }
    case 14:
        // Only the leader of a team gets this warning: the player must have a team and sit in slot
        // 0.
        if (town && Mine().btMatchTeam != 0 && Mine().btMatchSlot == 0)
            WarningAlert(90054);
        return true;
    default:
        return true;
    }
}

// Opens the connection to the clan-match server under tag 4. The game server stays selected until
// RecvMatchConnect gets a good answer.
bool GuildMgr::RecvMatchServer(int, const char* data, int length, int position)
{
    std::uint32_t address = 0;
    std::uint16_t port = 0;
    if (GetDataFromPacket(address, data, position, length) || GetDataFromPacket(port, data, position, length))
        return true;
    TCPSocketManager* net = Cloud::NetData::GetTCPSocketManager();
    if (!net)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "clan-match server: no connection manager");
        return true;
    }
    // In test mode the developer host stands in for the address the server sent.
    const std::string devHost =
        Cloud::GameData::GetIsTest() ? SystemPacketReceive::TestModeHost() : std::string();
    // The host is empty outside test mode, or when test mode has none set, and the address from
    // the message is used in both cases.
    if (!devHost.empty())
        net->createSocket(devHost, port, kClanMatchTag, kKeepAliveSeconds, kKeepAliveOpcode);
    else
        net->createSocket(static_cast<std::uint64_t>(address), port, kClanMatchTag, kKeepAliveSeconds,
                          kKeepAliveOpcode);
    return true;
}

// Just the result 1 switches over to the clan-match connection. Any other value drops it and goes
// back to the game server, so a failed login leaves tag 2 selected.
bool GuildMgr::RecvMatchConnect(int, const char* data, int length, int position)
{
    std::int8_t result = 0;
    if (GetDataFromPacket(reinterpret_cast<std::uint8_t&>(result), data, position, length))
        return true;
    if (result == 1)
        Cloud::NetData::SetSelectedNetTag(kClanMatchTag);
    else
        CloseClanMatchConnection();
    return true;
}

// Sends the player back to a town after a match. The first field is only read past; the other two
// are passed on in the enter request.
bool GuildMgr::RecvMatchReturn(int, const char* data, int length, int position)
{
    std::uint32_t ignored = 0;
    std::uint8_t townValue = 0;
    std::uint32_t figure = 0;
    if (GetDataFromPacket(ignored, data, position, length) ||
        GetDataFromPacket(townValue, data, position, length) ||
        GetDataFromPacket(figure, data, position, length))
        return true;
    const MyClientData& me = *Common::GetMyClientData();
    // A non-empty custom town text means the player was in a custom town, which is entered by its
    // number as well.
    if (me.btCustomTown[0] != 0)
        SystemPacketSend::EnterCustomTown(townValue, me.uCustomTownNo, false, figure);
    else
        SystemPacketSend::EnterTown(townValue, false, figure);
    return true;
}

// The connection is closed only while the match popup is shown, but the clan windows are asked to
// close in either case.
bool GuildMgr::RecvMatchCancel(int, const char*, int, int, std::uint8_t opcode)
{
    if (UIMediatorTown* mediator = TownMediator(); mediator && mediator->IsDisplayed(Tag::UIPopupClanMatch))
    {
        CloseClanMatchConnection();
        onCancleGuildMatch();
    }
    Raise(ClanUIEvent::CloseClanWindows);
    // 231 reaches the later receivers as well.
    return opcode != 231;
}
