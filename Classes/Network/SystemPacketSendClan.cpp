// Clan and clan-match messages.
#include "Network/SystemPacketSend.h"

#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Common/MyClientData.h"
#include "Network/SendGuards.h"
#include "Network/SystemPacketSendWriter.h"
#include "Reference/ReferenceManager.h"

namespace
{
// ReportClanMark writes this value twice in one message, so changing it alters both places.
constexpr unsigned char kReportClanMarkKind = 2;
// Slot kinds of the item table for the three items a clan can lend.
constexpr std::uint8_t kMainWeaponSlot = 0;
constexpr std::uint8_t kSubWeaponSlot = 1;
// The slot kinds are not consecutive: 5 follows 0 and 1, so they can't be replaced by a loop
// counter.
constexpr std::uint8_t kThrowSlot = 5;
// What a hero carries once the clan's items are taken back.
constexpr unsigned char kDefaultMainWeapon = 1;
// The fallback differs by slot, 2 here but 1 for the main weapon and the throw, so the three
// constants are not interchangeable.
constexpr unsigned char kDefaultSubWeapon = 2;
constexpr unsigned char kDefaultThrow = 1;

// Common body of both ClanCreate overloads, which keeps the field order the same for each. The
// introduction may be a null pointer, since the overload without one passes nullptr on to Text.
bool SendClanCreate(const std::string& name, const char* introduction, unsigned char mark,
                    unsigned char country)
{
    return SendWriter(189)
        .Text(name, SendWriter::kNameWidth)
        .Text(introduction, SendWriter::kIntroductionWidth)
        .U8(mark)
        .U8(country)
        .Send();
}

// Gives the clan's items of a hero record back; true when one was a clan item.
bool TakeBackClanItems(GameRecord& record)
{
    const CItemRef& items = ReferenceManager::Item;
    bool changed = false;
    // Each slot is tested on its own, not as an else branch, because one record may hold several
    // clan items. With a clan main weapon and a clan throw, both become 1, the sub weapon stays,
    // and the result is true.
    if (items.IsGuildItem(record.btWeapon1, kMainWeaponSlot))
    {
        record.btWeapon1 = kDefaultMainWeapon;
        changed = true;
    }
    if (items.IsGuildItem(record.btWeapon2, kSubWeaponSlot))
    {
        record.btWeapon2 = kDefaultSubWeapon;
        changed = true;
    }
    if (items.IsGuildItem(record.btThrow, kThrowSlot))
    {
        record.btThrow = kDefaultThrow;
        changed = true;
    }
    return changed;
}
} // namespace

bool SystemPacketSend::ReportClanMark(unsigned int reporter, unsigned int clan)
{
    // The kind is written after the reporter and again after the clan. Both bytes belong to the
    // layout.
    return SendWriter(3).U32(reporter).U8(kReportClanMarkKind).U32(clan).U8(kReportClanMarkKind).Send();
}

bool SystemPacketSend::ClanRequestJoinList()
{
    return SendWriter(124).Send();
}

bool SystemPacketSend::ClanCreate(const std::string& name, unsigned char mark, unsigned char country)
{
    return SendClanCreate(name, nullptr, mark, country);
}

bool SystemPacketSend::ClanCreate(const std::string& name, const std::string& introduction,
                                  unsigned char mark, unsigned char country)
{
    return SendClanCreate(name, introduction.c_str(), mark, country);
}

bool SystemPacketSend::ClanKickMember(unsigned int user)
{
    // Kick, leave and breakup share 190 and differ by the second number, 1, 2 or 3. Only the kick
    // names a user.
    return SendWriter(190, 1).U32(user).Send();
}

bool SystemPacketSend::ClanLeave()
{
    return SendWriter(190, 2).Send();
}

bool SystemPacketSend::ClanBreakup()
{
    return SendWriter(190, 3).Send();
}

bool SystemPacketSend::ClanInviteUser(unsigned int user)
{
    return SendWriter(191).U32(user).Send();
}

bool SystemPacketSend::ClanInviteAccept(unsigned int clan)
{
    return SendWriter(192, 0).U32(clan).Send();
}

bool SystemPacketSend::ClanInviteReject(unsigned int clan)
{
    // A refusal is 6, not 1; the matching acceptance in ClanInviteAccept is 0.
    return SendWriter(192, 6).U32(clan).Send();
}

// The image is only read here. Despite the rvalue reference nothing is moved out of it, so the
// caller's vector keeps its contents.
bool SystemPacketSend::ClanChangeMark(unsigned int clan, std::vector<char>&& image)
{
    SendWriter out(193);
    // The byte count goes before the image so the reader knows where the data ends.
    out.U32(clan).U32(static_cast<std::uint32_t>(image.size()));
    // An empty image still sends a message, with a size of 0 and no bytes after it. Raw is skipped
    // because data() of an empty vector may be null.
    if (!image.empty())
        out.Raw(image.data(), image.size());
    return out.Send();
}

bool SystemPacketSend::ClanRequestMark(unsigned int clan)
{
    return SendWriter(194).U32(clan).Send();
}

bool SystemPacketSend::ClanRequestInformation(unsigned int clan)
{
    return SendWriter(195).U32(clan).Send();
}

bool SystemPacketSend::ClanRequestTotalMemberInformation(unsigned int clan)
{
    return SendWriter(196).U32(clan).Send();
}

bool SystemPacketSend::ClanChangeIntroduceMessage(unsigned int clan, char const* text)
{
    return SendWriter(197).U32(clan).Text(text, SendWriter::kIntroductionWidth).Send();
}

bool SystemPacketSend::ClanChangeCountry(unsigned int clan, unsigned char country)
{
    return SendWriter(198).U32(clan).U8(country).Send();
}

// Takes the clan and the chosen country from GuildMgr and passes them to ClanChangeCountry, so the
// selection must be stored there before this call.
bool SystemPacketSend::ChangeClanCountry()
{
    const GuildMgr* clans = GuildMgr::getInstance();
    return ClanChangeCountry(clans->GetMyGuildNo(), clans->GetSelectedCountry());
}

bool SystemPacketSend::ClanChangeMemberGrade(unsigned int user, unsigned char grade)
{
    return SendWriter(199).U32(user).U8(grade).Send();
}

bool SystemPacketSend::ClanRequestRanking(unsigned char sort)
{
    return SendWriter(200).U8(sort).Send();
}

bool SystemPacketSend::ClanMatchRequestTeamMemberInformation(unsigned char hero)
{
    return SendWriter(201).U8(hero).Send();
}

bool SystemPacketSend::ClanMatchCreateTeam()
{
    // The team and match actions share 202, and the second number picks the action. The numbers
    // used have gaps: 0 to 5, then 12, 13 and 15.
    return SendWriter(202, 0).Send();
}

bool SystemPacketSend::ClanMatchJoinTeam(unsigned char team, unsigned char slot)
{
    return SendWriter(202, 1).U8(team).U8(slot).Send();
}

bool SystemPacketSend::ClanMatchLeaveTeam()
{
    return SendWriter(202, 2).Send();
}

bool SystemPacketSend::ClanMatchMoveTeam(unsigned char team, unsigned char slot)
{
    return SendWriter(202, 3).U8(team).U8(slot).Send();
}

bool SystemPacketSend::ClanMatchStartRequest()
{
    return SendWriter(202, 4).Send();
}

bool SystemPacketSend::ClanMatchCancelMatching()
{
    return SendWriter(202, 5).Send();
}

bool SystemPacketSend::ClanMatchAcceptToNoReward(bool accept, unsigned char value)
{
    return SendWriter(202, 12).Bool(accept).U8(value).Send();
}

bool SystemPacketSend::ClanWarChatting(char const* text)
{
    // The sender's number comes from SendGuards, not from the caller, and goes ahead of the text.
    return SendWriter(202, 13).U32(SendGuards::OwnUserSeq()).Text(text, SendWriter::kChatWidth).Send();
}

bool SystemPacketSend::ClanMatchReqReady()
{
    return SendWriter(202, 15).Send();
}

bool SystemPacketSend::ClanMatchReJoin()
{
    return SendWriter(203).Send();
}

bool SystemPacketSend::ClanMatchEndGame(unsigned int user, unsigned char hero, unsigned int clan)
{
    return SendWriter(205).U32(user).U8(hero).U32(clan).Send();
}

bool SystemPacketSend::ClanRequestInformationEndMatch(unsigned int clan)
{
    return SendWriter(206).U32(clan).Send();
}

bool SystemPacketSend::ClanUnlockItem(unsigned int clan, unsigned char item, unsigned char kind)
{
    return SendWriter(210).U32(clan).U8(item).U8(kind).Send();
}

bool SystemPacketSend::ClanUpgrade(unsigned int clan)
{
    return SendWriter(212).U32(clan).Send();
}

bool SystemPacketSend::ClanGoldDomination(unsigned int clan, int amount)
{
    return SendWriter(213).U32(clan).I32(amount).Send();
}

bool SystemPacketSend::ClanChangeName(unsigned int clan, const std::string& name)
{
    return SendWriter(215).U32(clan).Text(name, SendWriter::kNameWidth).Send();
}

bool SystemPacketSend::ClanRequestJoinWaitingUserList(unsigned int clan)
{
    return SendWriter(217).U32(clan).Send();
}

bool SystemPacketSend::ClanAcceptWaitingUserToJoin(unsigned int clan, unsigned int user)
{
    // Accepting and rejecting send the same 218 message; only the last byte differs, 1 here and 0
    // in ClanRejectWaitingUserToJoin.
    return SendWriter(218).U32(clan).U32(user).U8(1).Send();
}

bool SystemPacketSend::ClanRejectWaitingUserToJoin(unsigned int clan, unsigned int user)
{
    return SendWriter(218).U32(clan).U32(user).U8(0).Send();
}

// Takes no arguments: the clan comes from GuildMgr and the character index from GUIData as they
// stand at the moment of the call, so both must be set first.
bool SystemPacketSend::ClanRequestJoin()
{
    return SendWriter(219)
        .U32(GuildMgr::getInstance()->GetJoinRequestGuildNo())
        .U8(Cloud::GUIData::GetSelectedCharacterIndex())
        .Send();
}

bool SystemPacketSend::ClanSetStateToDotNotJoin(bool closed)
{
    return SendWriter(220).Bool(closed).Send();
}

bool SystemPacketSend::ClanRequestUnlockItemList(unsigned int clan)
{
    return SendWriter(230).U32(clan).Send();
}

// For an account without a clan, resets clan items in the hero records and reports the changed
// records in one message. False comes back without sending both when the account has a clan and
// when no record needed a change.
bool SystemPacketSend::ClanItemLocks()
{
    // Held by reference, so the resets below change the account data itself and not a copy.
    MyClientData& account = *Common::GetMyClientData();
    if (account.stGuild.uGuildNo != 0)
        return false;
    std::vector<std::uint8_t> entries;
    for (GameRecord& record : account.stRecord)
    {
        // The order matters: TakeBackClanItems edits the record, and the test for hero 0 ahead of
        // it keeps unused records untouched. Records without a clan item are skipped too.
        if (record.btChar == 0 || !TakeBackClanItems(record))
            continue;
        // Four bytes per changed record, read after the reset and including slots that did not
        // change. Hero 5 with a clan main weapon, sub weapon 4 and throw 3 adds 5, 1, 4, 3.
        entries.insert(entries.end(), {record.btChar, record.btWeapon1, record.btWeapon2, record.btThrow});
    }
    if (entries.empty())
        return false;
    // The count is in records, not bytes: two changed heroes make 8 bytes, and 8 / 4 sends 2.
    // Adding a field to the entry means changing the divisor as well. The records are already
    // reset by now, whatever Send returns.
    return SendWriter(231)
        .U32(static_cast<std::uint32_t>(entries.size() / 4))
        .Raw(entries.data(), entries.size())
        .Send();
}
