// The clan join list, join requests and invitation messages.
#include "Clan/GuildMgr.h"

#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/UIPopupClanJoinWaitList.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/Event/UIEventAlert.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Device.h"

#include <cstdint>
#include <string>

namespace
{
using Tag = UITag::Town;
constexpr const char* kLogTag = "GuildMgr";
// Packed size of one join entry, to be kept equal to what RecvJoinList reads: 4 (id) + 1 + 37 + 1
// + 1 + 257 + 37 + 1 + 1 = 340. A field added there without changing this makes the fit check pass
// messages that are too short.
constexpr std::uint64_t kJoinEntryBytes = 340;
// Packed size of one row of RecvJoinWaitList: 4 + 1 + 4 + 1 + 37 + three times 4 = 59, which
// leaves 16 bytes for stRequestTime.
constexpr std::uint64_t kJoinRequestBytes = 75;
constexpr int kNameBytes = 37;
constexpr int kIntroductionBytes = 257;

// The static mediator counts only while a town scene exists. Callers treat null as "not in town"
// and skip their window work.
UIMediatorTown* TownMediator()
{
    return Cloud::MapData::GetTownScene() ? TownScene::mediator : nullptr;
}

// Without a town the event is dropped, not queued, so state that must survive has to be stored by
// the caller itself.
void Raise(ClanUIEvent event, pf::VariantList&& values)
{
    if (UIMediatorTown* mediator = TownMediator())
        UIEvent::Notify(Cloud::MapData::GetTownScene(), mediator, event, std::move(values));
}

// Alerts show only over the town.
void Alert(bool warning, bool badge, const std::string& text)
{
    if (UIMediatorTown* mediator = TownMediator())
        UIEventAlert::Show(mediator, warning ? UtilGUI::GetWarningSprite() : nullptr,
                           badge ? UtilGUI::GetBadgeSprite() : nullptr, text);
}

// An unknown id gives an empty string, because building a std::string from a null pointer is
// undefined and callers join the result to names.
std::string Text(int id)
{
    const char* text = ReferenceManager::Language.GetString(id);
    return text ? text : "";
}

// A fixed text block: its last byte ends it whatever the sender put there.
template <int N> std::string Terminated(char (&block)[N])
{
    block[N - 1] = '\0';
    return block;
}
} // namespace

// Returns true on success, the reverse of GetDataFromPacket, which returns true when the field is
// short. That is why the read chains below mix plain calls with negated ones. The size must be at
// least 1 and no larger than the buffer.
bool GuildMgr::ReadText(char* out, int size, const char* data, int& position, int length)
{
    if (GetDataFromPacket(out, size, data, position, length))
        return false;
    out[size - 1] = '\0';
    return true;
}

// Works in two passes over the same bytes: the first moves only a scan position to check both
// groups, the second moves the real position and builds the records. A message that fails the
// first pass leaves the old list as it was.
void GuildMgr::RecvJoinList(int, const char* data, int length, int position)
{
    // Both groups must be whole before the earlier list goes.
    int scan = position;
    std::uint32_t counts[2] = {};
    for (std::uint32_t& count : counts)
    {
        if (GetDataFromPacket(count, data, scan, length))
            return;
        // The entry size is 64-bit, so a huge count cannot wrap in the product: 20,000,000 entries
        // give 6,800,000,000 bytes. This check has to come before the cast to int below, which
        // could not hold such a value.
        if (!RecordsFit(count, kJoinEntryBytes, scan, length))
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "clan message 171: %u join entries do not fit", count);
            OnError(PacketReceiver::kErrBlock, 171);
            return;
        }
        // Skips the group's entries to reach the next count. With 2 entries in the first group,
        // 680 bytes are passed and the second count is read right after them.
        scan += static_cast<int>(count * kJoinEntryBytes);
    }
    // Frees the records of the previous list, so a pointer taken from it earlier is invalid from
    // here on.
    releaseClanJoinRecords();
    for (int group = 0; group < 2; ++group)
    {
        std::uint32_t count = 0;
        if (GetDataFromPacket(count, data, position, length))
            return;
        for (std::uint32_t i = 0; i < count; ++i)
        {
            std::uint32_t clanNo = 0;
            if (GetDataFromPacket(clanNo, data, position, length))
                return;
            auto* record = new GuildRecord(clanNo);
            // Group 0 holds the clans of the same country. They go into the country map as well as
            // the common containers, and all of these share one record.
            if (group == 0)
                addClanSameCountryJoinRecord(record);
            addClanJoinRecord(record);
            // The join list is the owner, so the record is handed over before its fields are read:
            // a return halfway then leaks nothing. An id sent twice is also freed later, although
            // the two lookups keep only its first record.
            addClanJoinListRecord(record);
            // The order of the operands is the order of the fields in the message, and evaluation
            // stops at the first short one. Reordering them would shift every later field.
            if (GetDataFromPacket(record->btLevel, data, position, length) ||
                !ReadText(record->szName, kNameBytes, data, position, length) ||
                GetDataFromPacket(record->btCountry, data, position, length) ||
                GetDataFromPacket(record->btMarkVersion, data, position, length) ||
                !ReadText(record->szIntroduce, kIntroductionBytes, data, position, length) ||
                !ReadText(record->szMasterName, kNameBytes, data, position, length) ||
                GetDataFromPacket(record->btExtra, data, position, length) ||
                GetDataFromPacket(record->btMemberCount, data, position, length))
                return;
        }
    }
    // The records are kept outside the town too; only the window update depends on it.
    if (UIMediatorTown* mediator = TownMediator())
    {
        mediator->GetValidUI<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal)->CreateJoinListItems();
        Cloud::MapData::GetTownScene()->CloseLoadingPopup();
    }
}

void GuildMgr::RecvJoinRequestCount(int, const char* data, int length, int position)
{
    std::uint8_t count = 0;
    // The server's number replaces the local one, which RecvJoinRequestResult raises by one for a
    // request that succeeded. A short message keeps the old number.
    if (!GetDataFromPacket(count, data, position, length))
        m_byJoinRequestCount = count;
}

// Answers a request sent to the clan in m_uJoinRequestGuildNo. The message carries only a result
// code, so that member must still hold the requested clan when the answer arrives. Codes without a
// case are ignored silently.
void GuildMgr::RecvJoinRequestResult(int, const char* data, int length, int position)
{
    std::uint8_t result = 0;
    if (GetDataFromPacket(result, data, position, length))
        return;
    switch (result)
    {
    case 0:
        if (UIMediatorTown* mediator = TownMediator())
        {
            // Raised before the window is told to update its count.
            ++m_byJoinRequestCount;
            mediator->GetValidUI<UIClanJoin_Renewal>(Tag::UIClanJoin_Renewal)->UpdateClanJoinReqCount();
            // The list may have been replaced since the request, so the clan can be missing. The
            // flag is set on the shared record and is therefore seen through the join list too.
            if (GuildRecord* requested = findClanJoinRecord(m_uJoinRequestGuildNo))
                requested->bJoinRequested = true;
        }
        Alert(false, false, Text(30));
        break;
    case 2:
        Alert(true, false, Text(29));
        break;
    case 3:
        Alert(true, false, Text(26));
        break;
    case 4:
        Alert(true, false, Text(28));
        break;
    case 5:
        Alert(true, false, Text(339));
        break;
    default:
        break;
    }
}

void GuildMgr::RecvInvitation(int, const char* data, int length, int position)
{
    sGuildInvateInfo invitation;
    if (GetDataFromPacket(invitation.uGuildNo, data, position, length) ||
        GetDataFromPacket(invitation.btMarkVersion, data, position, length) ||
        !ReadText(invitation.szName, kNameBytes, data, position, length) ||
        !ReadText(invitation.szMasterName, kNameBytes, data, position, length) ||
        GetDataFromPacket(invitation.btMemberCount, data, position, length) ||
        GetDataFromPacket(invitation.btLevel, data, position, length))
        return;
    // With invitations switched off in the client data, the refusal goes out at once and nothing
    // is stored or shown.
    if (!Common::GetMyClientData()->bGuildInvite)
    {
        SystemPacketSend::ClanInviteReject(invitation.uGuildNo);
        return;
    }
    // Only the first waiting invitation raises the event; one that arrives while others wait is
    // just queued. The test must stay before the push_back, after which the list is never empty.
    if (m_listInvitation.empty())
        Raise(ClanUIEvent::ClanInvitation,
              {pf::Variant(invitation.uGuildNo), pf::Variant(invitation.btMarkVersion),
               pf::Variant(std::string(invitation.szName)), pf::Variant(std::string(invitation.szMasterName)),
               pf::Variant(invitation.btMemberCount), pf::Variant(invitation.btLevel)});
    m_listInvitation.push_back(invitation);
}

// One message carries two kinds of answer, told apart by the hundreds of the code. From 200 up it
// is the result of the player's own answer to an invitation (209 becomes 9); from 100 to 199 it is
// the result of an invitation the player sent (103 becomes 3). Lower codes are ignored.
void GuildMgr::RecvInviteResult(int, const char* data, int length, int position)
{
    std::uint8_t code = 0;
    if (GetDataFromPacket(code, data, position, length))
        return;
    if (code >= 200)
    {
        std::uint32_t value = 0;
        char text[kNameBytes] = {};
        if (GetDataFromPacket(value, data, position, length) ||
            !ReadText(text, kNameBytes, data, position, length))
            return;
        // Only the low 16 bits of the value are passed on, so 65537 arrives as 1.
        onGuildInviteJoinResult(static_cast<std::uint8_t>(code - 200),
                                static_cast<std::uint16_t>(value & 0xFFFF), text);
        return;
    }
    if (code < 100)
        return;
    char nickname[kNameBytes] = {};
    // Only code 100 is read with a nickname; for 101 to 199 the buffer stays empty and goes to the
    // default-name helper like that.
    if (code == 100 && !ReadText(nickname, kNameBytes, data, position, length))
        return;
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(nickname);
    onGuildInviteReqResult(static_cast<std::uint8_t>(code - 100), Terminated(nickname));
}

// Fills the open waiting-list popup and stores nothing in the manager. A count of zero returns
// early and leaves the rows shown as they are.
void GuildMgr::RecvJoinWaitList(int, const char* data, int length, int position)
{
    std::uint8_t count = 0;
    if (GetDataFromPacket(count, data, position, length) || count == 0)
        return;
    UIMediatorTown* mediator = TownMediator();
    // Rows have nowhere to go unless the popup is displayed, so the message is then dropped whole.
    if (!mediator || !mediator->IsDisplayed(Tag::UIPopupClanJoinWaitList))
        return;
    // The rows shown stay until the whole list is there.
    if (!RecordsFit(count, kJoinRequestBytes, position, length))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "clan message 232: %u join requests do not fit",
                                 static_cast<unsigned>(count));
        OnError(PacketReceiver::kErrBlock, 232);
        return;
    }
    // Must come after the fit check and before the first new row, or the new rows would join the
    // old ones.
    Raise(ClanUIEvent::ClearJoinRequests, {});
    for (std::uint8_t i = 0; i < count; ++i)
    {
        UIPopupClanJoinWaitList::GuildJoinWaitRecord record;
        char nickname[kNameBytes] = {};
        if (GetDataFromPacket(record.uUserSeq, data, position, length) ||
            GetDataFromPacket(record.btCountry, data, position, length) ||
            GetDataFromPacket(record.uExp, data, position, length) ||
            GetDataFromPacket(record.btUnused, data, position, length) ||
            !ReadText(nickname, kNameBytes, data, position, length) ||
            GetDataFromPacket(record.uKill, data, position, length) ||
            GetDataFromPacket(record.uDeath, data, position, length) ||
            GetDataFromPacket(record.uAssist, data, position, length) ||
            GetDataFromPacket(record.stRequestTime, data, position, length))
            return;
        UtilChar::CheckEmptyAndThenInsertDefaultNickname(nickname);
        // Copied only after the helper has had its chance to write into the buffer.
        record.strNickname = Terminated(nickname);
        mediator->SetClanJoinWaitRecord(std::move(record));
    }
}

// Every message starts with a clan id and a sub code, and the sub code decides which fields
// follow. The clan id is used only by 220, where the player has joined that clan.
void GuildMgr::RecvJoinManageResult(int, const char* data, int length, int position)
{
    std::uint32_t clanNo = 0;
    std::uint8_t sub = 0;
    if (GetDataFromPacket(clanNo, data, position, length) || GetDataFromPacket(sub, data, position, length))
        return;
    const auto removeRow = [](std::uint32_t userSeq)
    { Raise(ClanUIEvent::RemoveJoinRequest, {pf::Variant(userSeq)}); };
    switch (sub)
    {
    // These four share one layout and all remove the applicant's row; 111 and 121 also show text
    // 23, and 113 shows text 340. In contrast, 112 reads no user and removes no row.
    case 110:
    case 113:
    case 111:
    case 121:
    {
        std::uint32_t userSeq = 0;
        if (GetDataFromPacket(userSeq, data, position, length))
            return;
        if (sub == 111 || sub == 121)
            Alert(true, false, Text(23));
        removeRow(userSeq);
        if (sub == 113)
            Alert(true, false, Text(340));
        break;
    }
    case 112:
        Alert(true, false, Text(351));
        break;
    case 120:
    {
        // The count is raised on the record of the player's own clan taken from the client data,
        // not on the clan id in the message. Nothing is counted when that record is not stored.
        const unsigned int own = Common::GetMyClientData()->stGuild.uGuildNo;
        if (GuildRecord* record = findGuildRecord(own))
            ++record->btMemberCount;
        std::uint32_t userSeq = 0;
        char nickname[kNameBytes] = {};
        if (GetDataFromPacket(userSeq, data, position, length) ||
            !ReadText(nickname, kNameBytes, data, position, length))
            return;
        UtilChar::CheckEmptyAndThenInsertDefaultNickname(nickname);
        const std::string name = Terminated(nickname);
        // Only the first name of a waiting series is announced here, with one request for the
        // member list. Later names are just appended for the town's message box, so the test has
        // to run before the push_back.
        if (m_listJoinedNickName.empty())
        {
            Alert(false, true, name + "\n" + Text(21));
            SystemPacketSend::ClanRequestTotalMemberInformation(own);
        }
        m_listJoinedNickName.push_back(name);
        removeRow(userSeq);
        break;
    }
    case 210:
    {
        char nickname[kNameBytes] = {};
        if (!ReadText(nickname, kNameBytes, data, position, length))
            return;
        Alert(true, false, Terminated(nickname) + "\n" + Text(352));
        break;
    }
    case 220:
    {
        char name[kNameBytes] = {};
        if (!ReadText(name, kNameBytes, data, position, length))
            return;
        const std::string text = Terminated(name) + "\n" + Text(22);
        if (UIMediatorTown* mediator = TownMediator();
            mediator && mediator->IsDisplayed(Tag::UIClanJoin_Renewal))
            mediator->Hide(Tag::UIClanJoin_Renewal);
        Alert(false, true, text);
        // Only the clan id and mark version are filled in; the names, level and member count that
        // onJoinToGuild receives are empty or zero.
        sGuildInvateInfo joined;
        if (GetDataFromPacket(joined.btMarkVersion, data, position, length))
            return;
        joined.uGuildNo = clanNo;
        onJoinToGuild(&joined);
        // Ends with the same result 9 that code 209 gives in RecvInviteResult, after onJoinToGuild
        // has run.
        onGuildInviteJoinResult(9, 0, "");
        break;
    }
    default:
        break;
    }
}
