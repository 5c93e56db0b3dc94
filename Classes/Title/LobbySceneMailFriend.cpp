// The mail box and friend messages: mails into the mail store, wallet and boosters; the three
// friend lists kept sorted in the account record; what changed told to the town windows.
#include "Title/LobbyScene.h"
#include "Title/LobbySceneTown.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/MailBoxSystem.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Social/FriendProcess.h"
#include "System/InteractionSystem.h"
#include "Town/TownScene.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Social/InvitePopupUI.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilLanguage.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace
{
// Both opcodes share one body shape: a first byte picks one of the kMail or kFriend values below,
// and the fields after it depend on that choice.
constexpr std::uint8_t kOpMail = 227;
constexpr std::uint8_t kOpFriend = 228;

constexpr std::uint8_t kMailList = 1;
constexpr std::uint8_t kMailSent = 2;
constexpr std::uint8_t kMailNotice = 3;
constexpr std::uint8_t kMailReward = 5;
constexpr std::uint8_t kMailClock = 6;
constexpr std::uint8_t kMailNew = 7;
constexpr std::uint8_t kMailWallet = 10;
constexpr std::uint8_t kMailTab = 11;
constexpr std::uint8_t kMailRelease = 12;

constexpr std::uint8_t kFriendAll = 1;
constexpr std::uint8_t kFriendRequest = 2;
constexpr std::uint8_t kFriendAnswer = 3;
constexpr std::uint8_t kFriendRemoved = 4;
constexpr std::uint8_t kFriendPlayWith = 5;
constexpr std::uint8_t kFriendRequestList = 6;
constexpr std::uint8_t kFriendSlots = 8;
constexpr std::uint8_t kFriendError = 9;
constexpr std::uint8_t kFriendEvent = 10;

// Reward kinds and types of the wallet and booster entries.
constexpr std::uint8_t kKindCurrency = 1;
constexpr std::uint8_t kKindBooster = 2;
// A type has meaning only together with its kind: 2 is diamonds in a currency entry but
// usExpBooster in a booster entry, while 1 is gold in both.
constexpr std::uint8_t kTypeGold = 1;
constexpr std::uint8_t kTypeDiamonds = 2;
constexpr std::uint8_t kTypeExpBooster = 2;

// The direction byte of a friend request. RecvFriend turns away a value above kReceived wherever
// it picks a list by direction itself.
constexpr std::uint8_t kSent = 0;
constexpr std::uint8_t kReceived = 1;
constexpr std::uint8_t kAnswerAccepted = 1;
constexpr std::uint8_t kAnswerDeclined = 2;
constexpr int kExpansionDiamonds = 5;
// The error byte of kFriendError is added to this base to find its text, so error 7 shows text
// 20007.
constexpr int kFriendErrorBase = 20000;
constexpr int kErrorIconType = 3;

constexpr int kTextRequestSent = 524;
constexpr int kTextFriendListFull = 519;
constexpr int kTextRequestRefused = 525;
constexpr int kTextSlotsExpanded = 527;

// The smallest friend record on the wire: an offline friend.
constexpr int kFriendMinBytes = 4 + 1;
// One request on the wire is a four-byte user sequence and a sixteen-byte date. RecordsFit takes
// this size to test a count against the bytes left, so it has to follow what ReadRequests reads.
constexpr int kRequestBytes = 4 + 16;

using LobbyTown::NotifyTown;
using LobbyTown::ShowTownAlert;
using LobbyTown::Town;

const char* Text(int id)
{
    return ReferenceManager::Language.GetString(id);
}

void SortRequests(std::vector<RequestFriendInfo>& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const RequestFriendInfo& a, const RequestFriendInfo& b)
                     { return a.uUserSeq < b.uUserSeq; });
}

// Flags the friends with unread mail, then orders them: by user sequence, then the system entry
// first, unread mail first, online first. Both sorts are stable, so ties stay in sequence order.
void SortFriends()
{
    // Has to run before the second sort, because the rank below reads bUnreadMail.
    MailBoxSystem::UpdateMailList();
    std::vector<FriendInfo>& friends = Common::GetMyClientData()->vecFriends;
    std::stable_sort(friends.begin(), friends.end(),
                     [](const FriendInfo& a, const FriendInfo& b) { return a.uUserSeq < b.uUserSeq; });
    // False orders before true, so each wanted quality is negated. An offline friend with unread
    // mail ranks (true, false, true) and comes ahead of an online friend without any, (true, true,
    // false), since the mail is compared before the online state.
    const auto rank = [](const FriendInfo& f)
    { return std::make_tuple(f.uUserSeq != MailInfo::kSystemSender, !f.bUnreadMail, !f.bOnline); };
    std::stable_sort(friends.begin(), friends.end(),
                     [&rank](const FriendInfo& a, const FriendInfo& b) { return rank(a) < rank(b); });
}

template <class Record> void RemoveUser(std::vector<Record>& list, std::uint32_t userSeq)
{
    // Drops every record of the user and does nothing when there is none. The others keep their
    // order, so a sorted list needs no new sort afterwards.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [userSeq](const Record& r) { return r.uUserSeq == userSeq; }),
               list.end());
}

// Town HUD event 20 while mail is unread, else 21.
void RaiseMailMark()
{
    NotifyTown(MailBoxSystem::GetUnreadMailCount() != 0 ? TownHUDEvent::MailMarkOn
                                                        : TownHUDEvent::MailMarkOff);
}

void RefreshInteractionWith(std::uint32_t userSeq)
{
    if (InteractionSystem::IsOnInteractionWith(userSeq))
        NotifyTown(TownInteractionEvent::RefreshTargetFriendState);
}
} // namespace

// True means that the opcode belongs here, not that the body was good: both handlers return
// nothing and simply stop at a short or malformed field.
bool LobbyScene::HandleMailFriendPacket(int, const char* data, int length, std::uint8_t opcode, int position)
{
    if (opcode == kOpMail)
        RecvMail(data, length, position);
    else if (opcode == kOpFriend)
        RecvFriend(data, length, position);
    else
        return false;
    return true;
}

// ---- Mail ----

bool LobbyScene::ReadListedMail(bool withState, const char* data, int length, int& position, MailInfo& mail)
{
    // GetDataFromPacket answers true on failure, so rd turns the answer round and chains of reads
    // stop at the first missing field. Each read moves position on, which makes the order of the
    // calls the wire layout.
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    std::int32_t textLength = 0;
    // The length is signed on the wire. A negative one must be refused here, before it reaches the
    // copy size and the index of the terminator below.
    if (!rd(mail.mailNo) || !rd(mail.senderSeq) || !rd(mail.receiverSeq) || !rd(textLength) || textLength < 0)
        return false;
    // The store keeps the first 512 bytes; the rest is passed over.
    const int kept = std::min(textLength, MailInfo::kTextBytes);
    if (GetDataFromPacket(mail.mailText, kept, data, position, length))
        return false;
    // With a full text kept is kTextBytes, so mailText needs one byte more than that for the
    // terminator.
    mail.mailText[kept] = '\0';
    const int rest = textLength - kept;
    // A text of 600 bytes leaves 88 to pass over. Testing them against the bytes left keeps
    // position inside the body when the stated length is too large.
    if (length - position < rest)
        return false;
    position += rest;
    if (!rd(mail.sendDate) || !rd(mail.rewardKind) || !rd(mail.rewardSubKind) || !rd(mail.rewardValue) ||
        !rd(mail.hasReward))
        return false;
    // Without the state bytes, rewardTaken and isRead keep the values a new MailInfo starts with.
    return !withState || (rd(mail.rewardTaken) && rd(mail.isRead));
}

bool LobbyScene::ReadSingleMail(bool withValue1, const char* data, int length, int& position, MailInfo& mail)
{
    // Unlike a listed mail, a single mail has no text length: its text fills a fixed field of
    // kTextBytes, however short the words are. The reward value is there only when the caller asks
    // for it, while the taken and read marks are part of both forms.
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    if (!rd(mail.mailNo) || !rd(mail.senderSeq) || !rd(mail.receiverSeq) ||
        GetDataFromPacket(mail.mailText, MailInfo::kTextBytes, data, position, length))
        return false;
    mail.mailText[MailInfo::kTextBytes] = '\0';
    if (!rd(mail.sendDate) || !rd(mail.rewardKind) || !rd(mail.rewardSubKind) ||
        (withValue1 && !rd(mail.rewardValue)))
        return false;
    return rd(mail.hasReward) && rd(mail.rewardTaken) && rd(mail.isRead);
}

void LobbyScene::RecvMail(const char* data, int length, int position)
{
    // Mail store, wallet and boosters are updated whether or not the town is open; calls on the
    // town mediator are made only behind a Town() check. A failed read ends the handler, and what
    // was stored before it stays.
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    MyClientData& me = *Common::GetMyClientData();
    // The earned and spent totals of a currency, and the balance too when asked.
    const auto readTotals = [&](std::uint8_t type, bool balance)
    {
        std::uint32_t earned = 0, spent = 0;
        // Both totals are read before either is stored, so a message cut between them leaves the
        // currency as it was.
        if (!rd(earned) || !rd(spent))
            return false;
        if (type == kTypeGold)
        {
            me.iGoldEarn = static_cast<int>(earned);
            me.iGoldSpend = static_cast<int>(spent);
            // The balance is worked out anew from the totals, not added to: 500 earned and 200
            // spent give 300, however often the same message arrives.
            if (balance)
                me.iGold = me.iGoldEarn - me.iGoldSpend;
        }
        else if (type == kTypeDiamonds)
        {
            me.iDiaEarn = static_cast<int>(earned);
            me.iDiaSpend = static_cast<int>(spent);
            // Diamonds also count the base amount: a base of 50 with 30 earned and 10 spent gives
            // 70.
            if (balance)
                me.iDia = me.iDiaBase + me.iDiaEarn - me.iDiaSpend;
        }
        // An unknown type also counts as read. Its eight bytes are used up, so the entry after it
        // in a wallet message still starts at the right place.
        return true;
    };
    // The days, hours and minutes left of a booster.
    const auto readBooster = [&](std::uint8_t type)
    {
        std::uint16_t time[3] = {};
        // All three parts are read into a local array first, so a cut message cannot leave a
        // booster half updated.
        if (!rd(time[0]) || !rd(time[1]) || !rd(time[2]))
            return false;
        unsigned short* booster = type == kTypeGold         ? me.usGoldBooster
                                  : type == kTypeExpBooster ? me.usExpBooster
                                                            : nullptr;
        // A type with no booster of its own has its six bytes read and dropped, which keeps the
        // following fields in place.
        if (booster)
            std::copy(time, time + 3, booster);
        return true;
    };
    std::uint8_t sub = 0;
    if (!rd(sub))
        return;
    switch (sub)
    {
    case kMailList:
    {
        std::uint8_t form = 0;
        // Form 1 adds the taken and read marks to every mail of the list, form 0 leaves them out.
        // Any other form is refused, as the length of its records would not be known.
        if (!rd(form) || form > 1)
            return;
        // The list has no count: mails follow each other to the end of the body. When one is
        // broken, those before it are already in the store and stay there.
        while (position < length)
        {
            MailInfo mail;
            if (!ReadListedMail(form == 1, data, length, position, mail))
                return;
            MailBoxSystem::AddMailInfo(mail);
        }
        break;
    }
    // Both messages carry the server time and one mail. A sent mail has a form byte ahead of them,
    // and with form 0 the gold totals as well.
    case kMailSent:
    case kMailNew:
    {
        std::uint8_t form = 0;
        if (sub == kMailSent)
        {
            if (!rd(form))
                return;
            // The fare: the balance follows with the next wallet update.
            if (form == 0 && !readTotals(kTypeGold, false))
                return;
        }
        std::int64_t serverTime = 0;
        MailInfo mail;
        // Only a new mail has the reward value on the wire. Asking for it in a sent mail would
        // shift every field behind it.
        if (!rd(serverTime) || !ReadSingleMail(sub == kMailNew, data, length, position, mail))
            return;
        MailBoxSystem::AddMailInfo(mail);
        if (Town())
            TownScene::mediator->MailBoxSetServerTime(serverTime);
        break;
    }
    case kMailNotice:
    {
        std::uint8_t flag = 0;
        if (rd(flag) && flag == 1)
            NotifyTown(MailBoxEvent::MailNotEnoughGold);
        break;
    }
    case kMailReward:
    {
        bool failed = false;
        MailInfo reply;
        if (!rd(failed) || !rd(reply.rewardKind) || !rd(reply.rewardSubKind))
            return;
        // The reward's new totals or booster time lie between the reward type and the sender, and
        // only when the claim succeeded. On a failure the sender follows at once, so failed has to
        // be tested before either read.
        if (!failed && reply.rewardKind == kKindCurrency && !readTotals(reply.rewardSubKind, false))
            return;
        if (!failed && reply.rewardKind == kKindBooster && !readBooster(reply.rewardSubKind))
            return;
        if (!rd(reply.senderSeq) || !rd(reply.mailNo) || !rd(reply.rewardTaken))
            return;
        // A refusal needs just the mail number, while a success hands over the whole reply, with
        // the reward kind and type and the taken mark.
        if (failed && Town())
            TownScene::mediator->MailBoxRewardRefused(reply.mailNo);
        else if (Town())
            TownScene::mediator->MailBoxReceiveItem(reply);
        break;
    }
    case kMailClock:
    {
        std::int64_t serverTime = 0;
        if (rd(serverTime) && Town())
            TownScene::mediator->MailBoxSetServerTime(serverTime);
        break;
    }
    case kMailWallet:
    {
        std::uint32_t count = 0;
        if (!rd(count))
            return;
        // The count is not tested beforehand: one that is too large ends at the first failed read,
        // with the earlier entries already applied.
        for (std::uint32_t i = 0; i < count; ++i)
        {
            std::uint8_t kind = 0, type = 0;
            std::uint32_t value = 0;
            if (!rd(kind) || !rd(type) || !rd(value))
                return;
            // A currency entry takes 14 bytes: kind, type, a four-byte value and two totals. The
            // value itself is not used, but it must be read to reach the totals.
            if (kind == kKindCurrency && !readTotals(type, true))
                return;
            // A booster entry has a second four-byte value ahead of its three times, 16 bytes in
            // all. Leaving out this extra read would take the value for days and hours.
            if (kind == kKindBooster && (!rd(value) || !readBooster(type)))
                return;
        }
        break;
    }
    case kMailTab:
    {
        std::uint8_t tab = 0;
        if (rd(tab))
            MailBoxSystem::SetOpenValue(static_cast<MAILBOX::OpenValue>(tab));
        break;
    }
    case kMailRelease:
        MailBoxSystem::Release();
        break;
    default:
        break;
    }
}

// ---- Friends ----

bool LobbyScene::ReadFriends(std::uint32_t count, bool withPlayWith, const char* data, int length,
                             int& position)
{
    // Entries are added to the end of the account's friend list. Clearing it first and sorting it
    // afterwards is left to the caller, also when false comes back, because the friends read until
    // then remain in the list.
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    std::vector<FriendInfo>& friends = Common::GetMyClientData()->vecFriends;
    for (std::uint32_t i = 0; i < count; ++i)
    {
        FriendInfo entry;
        if (!rd(entry.uUserSeq) || !rd(entry.bOnline))
            return false;
        // An offline friend ends after five bytes, the sequence and the online flag, and keeps the
        // defaults of FriendInfo for the rest. This is the size kFriendMinBytes stands for.
        if (entry.bOnline)
        {
            bool extra = false;
            if (GetDataFromPacket(entry.szNickname, sizeof(entry.szNickname), data, position, length))
                return false;
            // The name fills its whole field on the wire and may come without an end, so the last
            // byte is given up for the terminator.
            entry.szNickname[sizeof(entry.szNickname) - 1] = '\0';
            if (!rd(entry.btCountry) || !rd(extra))
                return false;
            // The guild number and mark version are sent only when the flag before them is set, so
            // a friend without them is five fields shorter at most by these two.
            if (extra && (!rd(entry.uGuildNo) || !rd(entry.btMarkVersion)))
                return false;
            if (withPlayWith && !rd(entry.bPlayWith))
                return false;
        }
        friends.push_back(entry);
    }
    return true;
}

bool LobbyScene::ReadRequests(std::uint32_t count, std::vector<RequestFriendInfo>& list, const char* data,
                              int length, int& position)
{
    // As with the friends, entries read before a failure stay in the list, and the caller sorts
    // them.
    for (std::uint32_t i = 0; i < count; ++i)
    {
        RequestFriendInfo entry;
        if (GetDataFromPacket(entry.uUserSeq, data, position, length) ||
            GetDataFromPacket(entry.stDate, data, position, length))
            return false;
        list.push_back(entry);
    }
    return true;
}

void LobbyScene::RecvFriend(const char* data, int length, int position)
{
    // The account's lists are changed first and the windows told afterwards, so a window that
    // reads the lists on its event finds the new state.
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    MyClientData& me = *Common::GetMyClientData();
    std::uint8_t sub = 0;
    if (!rd(sub))
        return;
    switch (sub)
    {
    case kFriendAll:
    {
        std::uint32_t count = 0;
        // A count the body cannot hold keeps the lists as they are.
        if (!rd(count) || !RecordsFit(count, kFriendMinBytes, position, length))
            return;
        // All three lists are emptied together, so a body that breaks off later leaves the
        // remaining ones empty rather than mixed with old entries.
        me.vecFriends.clear();
        me.vecSentRequests.clear();
        me.vecReceivedRequests.clear();
        const bool friendsRead = ReadFriends(count, false, data, length, position);
        // Sorts before looking at the result, so that even a partly read list is left in order.
        SortFriends();
        if (!friendsRead)
            return;
        // The wire order is sent requests, then received ones, each with its own count. A failure
        // in the first leaves the second empty.
        for (std::vector<RequestFriendInfo>* list : {&me.vecSentRequests, &me.vecReceivedRequests})
        {
            if (!rd(count) || !RecordsFit(count, kRequestBytes, position, length))
                return;
            const bool read = ReadRequests(count, *list, data, length, position);
            SortRequests(*list);
            if (!read)
                return;
        }
        break;
    }
    case kFriendRequest:
    {
        RequestFriendInfo entry;
        std::uint8_t direction = 0;
        // The whole message is read and its direction checked before a list, a sound or a window
        // is touched.
        if (!rd(entry.uUserSeq) || !rd(direction) || !rd(entry.stDate) || direction > kReceived)
            return;
        if (direction == kSent)
        {
            GameSoundMgr::s_inst.Play2D("popup01.ogg");
            ShowTownAlert(Text(kTextRequestSent), false);
            me.vecSentRequests.push_back(entry);
            SortRequests(me.vecSentRequests);
            if (Town())
                InteractionSystem::FinishProcessAddingFriend(true);
        }
        else
        {
            me.vecReceivedRequests.push_back(entry);
            SortRequests(me.vecReceivedRequests);
            GameSoundMgr::s_inst.Play2D("post_arr.ogg");
            // The notice number 2 stands for a received request, 1 for a new friend. With no town
            // open, the notice goes to FriendProcess instead of the town windows.
            if (Town())
                NotifyTown(MailBoxEvent::NewFriendNotice, {pf::Variant(std::uint8_t{2}), pf::Variant(true)});
            else
                FriendProcess::SetNewFriendNotice(2, true);
        }
        NotifyTown(MailBoxEvent::FriendListChanged, {pf::Variant(false)});
        NotifyTown(MailBoxEvent::FriendTabRedDot, {pf::Variant(std::uint8_t{2}), pf::Variant(true)});
        break;
    }
    case kFriendAnswer:
    {
        std::uint32_t userSeq = 0;
        std::uint8_t direction = 0, result = 0;
        if (rd(userSeq) && rd(direction) && rd(result))
            RecvFriendAnswer(userSeq, direction, result);
        break;
    }
    case kFriendRemoved:
    {
        std::uint32_t userSeq = 0;
        if (!rd(userSeq))
            return;
        // The removal and the sort also happen without a town; only the unread marks and windows
        // further down need one.
        RemoveUser(me.vecFriends, userSeq);
        SortFriends();
        if (!Town())
            return;
        // RaiseMailMark reads the unread count, so the mail of the removed friend is dealt with
        // before it.
        MailBoxSystem::CountUnreadMail(userSeq, false);
        RaiseMailMark();
        NotifyTown(MailBoxEvent::FriendListChanged, {pf::Variant(false)});
        RefreshInteractionWith(userSeq);
        break;
    }
    case kFriendPlayWith:
    {
        std::uint32_t count = 0;
        if (!rd(count) || !RecordsFit(count, kFriendMinBytes, position, length))
            return;
        // This message replaces the friend list too, now with the play-with flag for those online.
        // The request lists are not part of it and stay.
        me.vecFriends.clear();
        const bool read = ReadFriends(count, true, data, length, position);
        SortFriends();
        std::uint8_t kind = 0;
        // The kind follows the last friend, so it can be found only after all records were read.
        if (!read || !rd(kind))
            return;
        const auto showFriends = [](PlayWithGameType type)
        {
            if (Town())
                TownScene::mediator->ShowFriendPopup(std::move(type));
        };
        // The kind tells who asked for the list: 0, 1 and 4 open the town's friend popup, 2 opens
        // the invite popup over a running game, and 3 just refreshes the friend window.
        switch (kind)
        {
        case 0:
        case 4:
            showFriends(static_cast<PlayWithGameType>(kind));
            NotifyTown(TownInteractionEvent::InviteReservedPartyUser);
            break;
        case 1:
            showFriends(static_cast<PlayWithGameType>(kind));
            break;
        case 2:
            if (GameScene* game = Cloud::MapData::GetGameScene())
                InvitePopupUI::openUI(game, 0, InvitePopupUI::kRegistZOrder, nullptr);
            break;
        case 3:
            NotifyTown(MailBoxEvent::FriendListChanged, {pf::Variant(true)});
            break;
        default:
            break;
        }
        break;
    }
    case kFriendRequestList:
    {
        std::uint8_t direction = 0;
        std::uint32_t count = 0;
        if (!rd(direction) || direction > kReceived || !rd(count) ||
            !RecordsFit(count, kRequestBytes, position, length))
            return;
        std::vector<RequestFriendInfo>& list =
            direction == kSent ? me.vecSentRequests : me.vecReceivedRequests;
        // Only the list of the given direction is replaced. It is emptied after the count was
        // checked, so a count that cannot fit leaves it alone.
        list.clear();
        const bool read = ReadRequests(count, list, data, length, position);
        SortRequests(list);
        bool notice = false;
        // The sender decides with this last byte whether the friend window is refreshed; without
        // it the list changes silently.
        if (read && rd(notice) && notice)
            NotifyTown(MailBoxEvent::FriendListChanged, {pf::Variant(false)});
        break;
    }
    case kFriendSlots:
    {
        // Read before paying: a message without the new capacity takes no diamonds.
        std::uint8_t capacity = 0;
        if (!rd(capacity))
            return;
        Common::MyClient::SpendMoney(1, kExpansionDiamonds);
        me.btFriendMax = capacity;
        // The payment and new capacity count without a town as well; just the loading popup and
        // the alert depend on it.
        if (TownScene* town = Town())
        {
            town->CloseLoadingPopup();
            GameSoundMgr::s_inst.Play2D("popup01.ogg");
            ShowTownAlert(UtilLanguage::Format(Text(kTextSlotsExpanded), unsigned{capacity}), false,
                          [] { NotifyTown(TownUIEvent::FriendSlotsBought); });
        }
        break;
    }
    case kFriendError:
    {
        std::uint8_t error = 0;
        if (!rd(error))
            return;
        if (TownScene* town = Town())
        {
            town->CloseLoadingPopup();
            AlertPopupUI::OpenAlertPopup(town, UtilLanguage::GetErrorCodeString(kFriendErrorBase + error),
                                         nullptr, kErrorIconType);
        }
        break;
    }
    case kFriendEvent:
    {
        std::uint8_t value = 0;
        if (rd(value) && value != 0 && Town())
            TownScene::mediator->Notify(TownUIEvent::ServerRequestResult, pf::Variant(value));
        break;
    }
    default:
        break;
    }
}

void LobbyScene::RecvFriendAnswer(std::uint32_t userSeq, std::uint8_t direction, std::uint8_t result)
{
    MyClientData& me = *Common::GetMyClientData();
    const bool town = Town() != nullptr;
    // Returns with the request still in its list and no update asked for, since nothing was
    // settled by this answer.
    if (result == 3 || result == 4)
    {
        // One of the two friend lists is full.
        if (!town)
            return;
        GameSoundMgr::s_inst.Play2D("popup01.ogg");
        ShowTownAlert(Text(kTextFriendListFull), true,
                      []
                      {
                          // The town is looked up again because it may be gone by the time the
                          // alert runs this.
                          if (Town())
                              TownScene::mediator->CloseOpenedPopup();
                      });
        InteractionSystem::FinishProcessAddingFriend(false);
        return;
    }
    // In town the alert is the whole reaction. Elsewhere a 5 goes on below, where the request is
    // removed like any other answered one.
    if (result == 5 && town)
    {
        GameSoundMgr::s_inst.Play2D("popup01.ogg");
        ShowTownAlert(Text(kTextRequestRefused), true);
        return;
    }
    // Whatever the answer was, the request is settled and leaves the list of its direction. This
    // also keeps it out of the loops below, which send messages for the requests still open.
    if (direction == kSent)
        RemoveUser(me.vecSentRequests, userSeq);
    else if (direction == kReceived)
        RemoveUser(me.vecReceivedRequests, userSeq);
    if (result == kAnswerAccepted)
    {
        // Only the user sequence is known here; the other fields keep their defaults.
        FriendInfo added;
        added.uUserSeq = userSeq;
        me.vecFriends.push_back(added);
        // Once the list is full, no open request could be accepted any more. With room for 20, the
        // twentieth friend makes the client cancel all it sent and decline all it received. The
        // loops only send messages and leave both request lists unchanged.
        if (me.vecFriends.size() >= me.btFriendMax)
        {
            for (const RequestFriendInfo& request : me.vecSentRequests)
                SystemPacketSend::RequestCancelAddFriend(request.uUserSeq);
            for (const RequestFriendInfo& request : me.vecReceivedRequests)
                SystemPacketSend::FriendRequestResult(request.uUserSeq, kAnswerDeclined);
        }
        if (town)
        {
            // Comes before the mark for the same reason as in a removal, this time with the user
            // as a friend.
            MailBoxSystem::CountUnreadMail(userSeq, true);
            RaiseMailMark();
            RefreshInteractionWith(userSeq);
            NotifyTown(MailBoxEvent::NewFriendNotice, {pf::Variant(std::uint8_t{1}), pf::Variant(true)});
        }
        else
        {
            FriendProcess::SetNewFriendNotice(1, true);
        }
    }
    // Reached after acceptance and refusal alike, but not after the early returns above.
    SystemPacketSend::UpdateFriendInformation(FRIEND_UI_MAILBOX);
}
