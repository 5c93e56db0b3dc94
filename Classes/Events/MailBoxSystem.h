// The client's store of mail: every mail delivered since the last release, grouped by the other
// party of the conversation, with the unread count and the red dots it raises in the town.
#pragma once

#include "Events/MailInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace MAILBOX
{
// The server's switch for the mail service.
enum OpenValue : std::uint8_t
{
    CLOSED = 0,
    OPEN = 1,
};
} // namespace MAILBOX

class MailBoxSystem
{
public:
    using MailList = std::vector<MailInfo*>;

    static void SetOpenValue(MAILBOX::OpenValue value) { s_openValue = value; }
    static bool GetOpenValue() { return s_openValue != 0; }
    static std::int32_t GetUnreadMailCount() { return s_iUnreadMailCount; }
    static bool GetNewMailFromGM() { return s_bNewMailFromGM; }
    // The highest mail number stored since the last release, so the next list asks only for newer mail.
    static std::uint32_t GetLastMailNo() { return s_uiLastMailNo; }

    // A town exists; a new town restarts the tick count before the full count.
    static void SetTownExist(bool exist);
    static bool IsTownExist() { return s_bTownExist; }
    // One town tick each second: the third after entering the town counts all unread mail once.
    static void SetReadyToCount(std::uint8_t ticks);

    // The live list of one conversation (callers may reorder it), null when there is none.
    static MailList* GetMailsOfSelectedFriend(std::uint32_t key);
    // Sorts the conversation by mail number; the mail and its index there, (null, 0xFFFFFFFF) when absent.
    static std::pair<MailInfo*, std::uint32_t> GetPieceOfMail(std::uint32_t key, std::uint32_t mailNo);

    // Stores a copy of one received mail, counts it and tells the town.
    static void AddMailInfo(MailInfo mail);
    // A mail from that sender was just shown as read.
    static void ReadMailInfo(std::uint32_t senderSeq);
    // Adds (up) or takes out the unread mails the key's own sender sent.
    static void CountUnreadMail(std::uint32_t key, bool up);
    static void CountUnreadMailAll();
    // Marks the friends who have unread mail.
    static void UpdateMailList();
    // Frees every mail and resets the counters; the service switch and the town state stay.
    static void Release();

private:
    static void RaiseMailRedDot();

    static std::map<std::uint32_t, MailList> s_mapMailInfo;
    static std::vector<std::unique_ptr<MailInfo>> s_vecOwned;
    static std::uint32_t s_uiLastMailNo;
    static std::int32_t s_iUnreadMailCount;
    static bool s_bNewMailFromGM;
    static std::uint8_t s_openValue;
    static bool s_bTownExist;
    static std::int8_t s_cReadyToCount;
};
