/*
 * Stores received mail by conversation and keeps the unread total and the town's mail mark in step
 * with it. AddMailInfo copies a mail into the owning vector, files a pointer to it under the other
 * party's number and raises the total, ReadMailInfo lowers the total, and CountUnreadMailAll
 * rebuilds it from the stored mail a few ticks after a town is entered. All state is static and
 * outlives a town; notices to the town go through TownMediator and are dropped while there is
 * none.
 */
#include "Events/MailBoxSystem.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

std::map<std::uint32_t, MailBoxSystem::MailList> MailBoxSystem::s_mapMailInfo;
// Owns the records that the lists in s_mapMailInfo point to. Every mail has its own allocation, so
// growth of this vector does not move it.
std::vector<std::unique_ptr<MailInfo>> MailBoxSystem::s_vecOwned;
std::uint32_t MailBoxSystem::s_uiLastMailNo = 0;
std::int32_t MailBoxSystem::s_iUnreadMailCount = 0;
bool MailBoxSystem::s_bNewMailFromGM = false;
std::uint8_t MailBoxSystem::s_openValue = MAILBOX::CLOSED;
bool MailBoxSystem::s_bTownExist = false;
std::int8_t MailBoxSystem::s_cReadyToCount = 0;

namespace
{
// The town's registry while the store may talk to the town, else null.
UIMediatorTown* TownMediator()
{
    if (!MailBoxSystem::IsTownExist() || !Cloud::MapData::GetTownScene())
        return nullptr;
    return TownScene::mediator;
}

template <class E> void NotifyTown(E event, pf::VariantList&& values = {})
{
    if (UIMediatorTown* mediator = TownMediator())
        UIEvent::Notify(Cloud::MapData::GetTownScene(), mediator, event, std::move(values));
}

void PlayArrival()
{
    if (TownMediator())
        GameSoundMgr::s_inst.Play2D("post_arr.ogg");
}

FriendInfo* FindFriend(std::uint32_t userSeq)
{
    for (FriendInfo& friendInfo : Common::GetMyClientData()->vecFriends)
        if (friendInfo.uUserSeq == userSeq)
            return &friendInfo;
    return nullptr;
}

// The stored text: at most the first kTextBytes bytes up to the first zero, always terminated.
void CopyText(char* out, const char* text)
{
    // The output needs kTextBytes + 1 bytes: a text of 512 bytes or more puts the zero at index
    // 512. The input may lack a terminator within that range.
    const std::size_t length = strnlen(text, MailInfo::kTextBytes);
    std::memcpy(out, text, length);
    out[length] = '\0';
}

// A system mail's text is the decimal id of a language text, read as strtol reads it.
int SystemTextId(const char* text)
{
    char digits[MailInfo::kTextBytes + 1];
    CopyText(digits, text);
    // Text that does not start with a number gives id 0, and "120abc" gives 120.
    const long id = std::strtol(digits, nullptr, 10);
    // Out of range: an id no table holds, which shows the fallback text.
    return id < INT_MIN || id > INT_MAX ? -1 : static_cast<int>(id);
}
} // namespace

void MailBoxSystem::SetTownExist(bool exist)
{
    s_bTownExist = exist;
    if (exist)
        s_cReadyToCount = 0;
}

void MailBoxSystem::SetReadyToCount(std::uint8_t ticks)
{
    // Stops the counter once the full count has run. With ticks of 1 it goes 1, 2, 3, counts at 3,
    // and later calls return here until a new town resets it.
    if (s_cReadyToCount > 2)
        return;
    s_cReadyToCount = static_cast<std::int8_t>(s_cReadyToCount + ticks);
    if (s_cReadyToCount > 2)
        CountUnreadMailAll();
}

MailBoxSystem::MailList* MailBoxSystem::GetMailsOfSelectedFriend(std::uint32_t key)
{
    const auto it = s_mapMailInfo.find(key);
    return it == s_mapMailInfo.end() ? nullptr : &it->second;
}

std::pair<MailInfo*, std::uint32_t> MailBoxSystem::GetPieceOfMail(std::uint32_t key, std::uint32_t mailNo)
{
    MailList* mails = GetMailsOfSelectedFriend(key);
    if (!mails)
        return {nullptr, 0xFFFFFFFFu};
    // Reorders the stored list itself, so the returned index fits that list until it is sorted
    // differently or cleared. The mail pointer stays good until Release.
    std::sort(mails->begin(), mails->end(),
              [](const MailInfo* a, const MailInfo* b) { return a->mailNo < b->mailNo; });
    for (std::size_t i = 0; i < mails->size(); ++i)
        if ((*mails)[i]->mailNo == mailNo)
            return {(*mails)[i], static_cast<std::uint32_t>(i)};
    return {nullptr, 0xFFFFFFFFu};
}

void MailBoxSystem::AddMailInfo(MailInfo mail)
{
    s_vecOwned.push_back(std::make_unique<MailInfo>());
    MailInfo* record = s_vecOwned.back().get();
    record->mailNo = mail.mailNo;
    // Mail may arrive out of order: number 7 after number 9 leaves 9.
    if (mail.mailNo > s_uiLastMailNo)
        s_uiLastMailNo = mail.mailNo;
    record->senderSeq = mail.senderSeq;
    record->receiverSeq = mail.receiverSeq;
    // The id becomes text once, on storing, so readers of the store can treat system mail like any
    // other.
    if (mail.senderSeq == MailInfo::kSystemSender)
        CopyText(record->mailText, ReferenceManager::Language.GetString(SystemTextId(mail.mailText)));
    else
        CopyText(record->mailText, mail.mailText);
    record->sendDate = mail.sendDate;
    record->rewardKind = mail.rewardKind;
    record->rewardSubKind = mail.rewardSubKind;
    record->rewardValue = mail.rewardValue;
    record->hasReward = mail.hasReward;
    record->rewardTaken = mail.rewardTaken;
    record->isRead = mail.isRead;

    std::uint32_t key = 0;
    // Received mail is filed under its sender and own mail under its receiver, which puts both
    // directions in one list. For player 10, mails 20 to 10 and 10 to 20 share key 20.
    if (record->receiverSeq == Common::GetMyClientData()->uUserSeq)
    {
        key = record->senderSeq;
        if (record->isRead == 0)
        {
            // Unread mail from someone who is neither a friend nor the system is stored but not
            // counted, the same choice CountUnreadMailAll makes.
            if (FriendInfo* sender = FindFriend(key))
            {
                sender->bUnreadMail = true;
                ++s_iUnreadMailCount;
                PlayArrival();
            }
            else if (key == MailInfo::kSystemSender)
            {
                s_bNewMailFromGM = true;
                ++s_iUnreadMailCount;
                PlayArrival();
            }
        }
        s_mapMailInfo[key].push_back(record);
    }
    else
    {
        // The local player's own mail came back.
        key = record->receiverSeq;
        s_mapMailInfo[key].push_back(record);
        if (!s_bTownExist)
            return;
        NotifyTown(MailBoxEvent::MailGoldSpent);
    }
    // Hands over the stored record, because the parameter is gone when this call ends.
    if (UIMediatorTown* mediator = TownMediator())
        mediator->RecvMailProcess(key, record);
    RaiseMailRedDot();
}

void MailBoxSystem::ReadMailInfo(std::uint32_t senderSeq)
{
    FriendInfo* sender = FindFriend(senderSeq);
    if (sender)
        sender->bUnreadMail = false;
    if (senderSeq == MailInfo::kSystemSender)
        s_bNewMailFromGM = false;
    if (senderSeq == MailInfo::kSystemSender || sender)
    {
        // Keeps the total from dropping below zero. RaiseMailRedDot tests for nonzero, so a total
        // of -1 would light the mark.
        if (s_iUnreadMailCount == 0)
        {
            NotifyTown(TownHUDEvent::MailMarkOff);
            return;
        }
        --s_iUnreadMailCount;
    }
    RaiseMailRedDot();
}

void MailBoxSystem::CountUnreadMail(std::uint32_t key, bool up)
{
    const MailList* mails = GetMailsOfSelectedFriend(key);
    if (!mails)
        return;
    // A conversation also holds the player's own mails; comparing the sender with the key leaves
    // them out.
    for (const MailInfo* mail : *mails)
        if (mail->senderSeq == key && mail->isRead == 0)
            s_iUnreadMailCount += up ? 1 : -1;
}

void MailBoxSystem::CountUnreadMailAll()
{
    // Starts from zero, so the result replaces the running total instead of adding to it.
    s_iUnreadMailCount = 0;
    CountUnreadMail(MailInfo::kSystemSender, true);
    // The system row of the friend list files under the key counted above: once is enough.
    for (const FriendInfo& friendInfo : Common::GetMyClientData()->vecFriends)
        if (friendInfo.uUserSeq != MailInfo::kSystemSender)
            CountUnreadMail(friendInfo.uUserSeq, true);
    RaiseMailRedDot();
}

void MailBoxSystem::UpdateMailList()
{
    const std::uint32_t own = Common::GetMyClientData()->uUserSeq;
    for (const auto& [key, mails] : s_mapMailInfo)
    {
        // One unread mail addressed to the player is enough to mark the conversation. Marks are
        // set here, not taken away.
        const auto unread = std::find_if(mails.begin(), mails.end(),
                                         [own](const MailInfo* mail)
                                         { return mail->receiverSeq == own && mail->isRead == 0; });
        if (unread == mails.end())
            continue;
        if (FriendInfo* sender = FindFriend((*unread)->senderSeq))
            sender->bUnreadMail = true;
        NotifyTown(MailBoxEvent::MailMarkVisible, {pf::Variant(key), pf::Variant(true)});
    }
}

void MailBoxSystem::Release()
{
    // The lists go before the mails they point to. Mail pointers that callers still hold are dead
    // after this.
    s_mapMailInfo.clear();
    s_vecOwned.clear();
    s_uiLastMailNo = 0;
    s_iUnreadMailCount = 0;
    s_bNewMailFromGM = false;
}

void MailBoxSystem::RaiseMailRedDot()
{
    NotifyTown(s_iUnreadMailCount != 0 ? TownHUDEvent::MailMarkOn : TownHUDEvent::MailMarkOff);
}
