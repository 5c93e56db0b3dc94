/*
 * Fills the friend and request lists on screen from the player's client data and sends the packets
 * that ask the server to change that data. The list builders clear a ListView and refill it,
 * tagging rows with their position so that a selection can be restored. AddUser and RemoveUser
 * only send or warn, whereas RequestTimer also erases expired requests from the client data. The
 * two notice flags are shared by the functions at the top and reach the preferences only through
 * the save call.
 */
#include "Social/FriendProcess.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilTime.h"

#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace FriendProcess
{
namespace
{
// Slot 0 is the new-friend flag and slot 1 the new-request flag; functions that take a kind number
// them 1 and 2.
bool s_bNotice[2] = {};

template <class T> bool Lists(const std::vector<T>& list, std::uint32_t userSeq)
{
    return std::any_of(list.begin(), list.end(), [userSeq](const T& r) { return r.uUserSeq == userSeq; });
}
constexpr int kFriendListFullText = 519;
// In seconds, 604800 for seven days, to fit the time arithmetic in AgeRequests.
constexpr std::int64_t kRequestLifetime = 7 * 24 * 60 * 60;
constexpr std::int64_t kDay = 24 * 60 * 60;
constexpr unsigned char kSentList = 0;
constexpr unsigned char kReceivedList = 1;

// The list's rows start below a thin transparent strip.
void AddSpacer(pf::ListView* list, float width)
{
    pf::Panel* spacer = pf::Panel::create();
    spacer->setContentSize(pf::Extent2(width, 5.0f));
    spacer->setOpacity(0);
    // The strip is a list item like the others and takes position 0, so the rows after it have to
    // be numbered from 1.
    list->pushBackCustomItem(spacer);
}

float RowWidth(const pf::ListView* list)
{
    return list->getContentSize().width - 20.0f;
}

// Compares addresses without reading through row, so it can be asked about a pointer whose row may
// already be gone.
bool InList(const pf::ListView* list, const PlayWithUserLayout* row)
{
    const auto& items = list->getItems();
    return std::find(items.begin(), items.end(), row) != items.end();
}

// One pass over a request list; a record is visited once even when one before it expires.
void AgeRequests(std::vector<RequestFriendInfo>& requests, unsigned char kind, pf::ListView* list,
                 std::int64_t now)
{
    const std::uint32_t own = Common::GetMyClientData()->uUserSeq;
    std::size_t i = 0;
    while (i < requests.size())
    {
        const std::uint32_t userSeq = requests[i].uUserSeq;
        // Seconds left until the request is seven days old. Exactly 0 still counts as alive; the
        // record expires from -1 on.
        const std::int64_t remaining =
            UtilTime::SystemTimeToTimeT(requests[i].stDate) + kRequestLifetime - now;
        if (remaining >= 0)
        {
            PlayWithUserLayout* row = GetLayoutFromList(list, userSeq);
            // Only received requests show the days left. The division drops a part day and the
            // added 1 counts it: 302400 seconds, three and a half days, gives 3 + 1 and reads
            // 4Day.
            if (row && row->GetMode() == PlayWithUserLayout::MODE_RECEIVED_REQUEST)
                row->SetRemainTime((boost::format("%01dDay") % (remaining / kDay + 1)).str().c_str());
            ++i;
            continue;
        }
        SystemPacketSend::FriendRequestTimeOut(kind, own, userSeq);
        // The first record of that user goes; whichever it was, the next unvisited one is now at i.
        auto it = std::find_if(requests.begin(), requests.end(),
                               [userSeq](const RequestFriendInfo& r) { return r.uUserSeq == userSeq; });
        requests.erase(it);
        // Sent once for each expired record, and only while the town and its mediator exist;
        // elsewhere the record is erased without a notification.
        if (TownScene* town = Cloud::MapData::GetTownScene(); town && TownScene::mediator)
            UIEvent::Notify(town, TownScene::mediator, MailBoxEvent::FriendListChanged, {false});
    }
}

} // namespace

void SetNewFriendExist(bool flag)
{
    s_bNotice[0] = flag;
}

bool GetNewFriendExist()
{
    return s_bNotice[0];
}

void SetNewRequestExist(bool flag)
{
    s_bNotice[1] = flag;
}

bool GetNewRequestExist()
{
    return s_bNotice[1];
}

// Another kind is ignored here and reads as false in GetNewFriendNotice, which keeps the index
// inside the array.
void SetNewFriendNotice(int kind, bool flag)
{
    if (kind == 1 || kind == 2)
        s_bNotice[kind - 1] = flag;
}

bool GetNewFriendNotice(int kind)
{
    return (kind == 1 || kind == 2) && s_bNotice[kind - 1];
}

// The setters change memory only, so a flag outlasts the program only if this is called after the
// change.
void SaveNewFriendNotice()
{
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.SetBool("NewFriendExist", s_bNotice[0]);
    prefs.SetBool("NewRequestExist", s_bNotice[1]);
    prefs.Flush();
}

// Replaces the flags in memory; a key that was never saved reads as false.
void LoadNewFriendNotice()
{
    pf::Prefs& prefs = pf::Prefs::Get();
    s_bNotice[0] = prefs.GetBool("NewFriendExist", false);
    s_bNotice[1] = prefs.GetBool("NewRequestExist", false);
}

bool IsMyFriend(std::uint32_t userSeq)
{
    const MyClientData* me = Common::GetMyClientData();
    return me != nullptr && Lists(me->vecFriends, userSeq);
}

// A type other than sent or received searches both lists, so a request in either direction counts.
// Without client data the answer is false.
bool IsRequestedAlready(std::uint32_t userSeq, RequestType type)
{
    const MyClientData* me = Common::GetMyClientData();
    if (me == nullptr)
        return false;
    if (type == kRequestSent)
        return Lists(me->vecSentRequests, userSeq);
    if (type == kRequestReceived)
        return Lists(me->vecReceivedRequests, userSeq);
    return Lists(me->vecSentRequests, userSeq) || Lists(me->vecReceivedRequests, userSeq);
}

// Items that are not user rows, such as the spacer, fail the cast and are passed over. A null list
// gives null, so callers need not test it first.
PlayWithUserLayout* GetLayoutFromList(pf::ListView* list, std::uint32_t userSeq)
{
    if (list == nullptr)
        return nullptr;
    for (pf::SceneNode* item : list->getItems())
    {
        auto* row = dynamic_cast<PlayWithUserLayout*>(item);
        if (row && row->GetUserseq() == userSeq)
            return row;
    }
    return nullptr;
}

// The counter moves only for a row that was really created, so a failure leaves no gap in the
// tags. If it starts at the number of items already in the list, each tag equals the row's
// position, which UpdateUserList relies on.
PlayWithUserLayout* CreateFriendLayout(std::uint32_t& rowCounter, float width, std::uint32_t userSeq,
                                       const char* name, bool online, Mode mode, bool flag1, bool flag2,
                                       std::uint8_t country, std::uint32_t clanId, std::uint8_t markVersion)
{
    PlayWithUserLayout* row = PlayWithUserLayout::createFriend(width, userSeq, name, online, mode, flag1,
                                                               flag2, country, clanId, markVersion);
    if (row == nullptr)
        return nullptr;
    row->setTag(static_cast<int>(rowCounter));
    ++rowCounter;
    return row;
}

void CreateFriendListItems(pf::ListView* list, float width, std::uint32_t& rowCounter,
                           std::uint32_t& itemCounter, Mode mode)
{
    for (const FriendInfo& f : Common::GetMyClientData()->vecFriends)
    {
        // The length is bounded by the array size, so a nickname that fills the array without a
        // terminator is still read correctly.
        const std::string name(f.szNickname, strnlen(f.szNickname, sizeof(f.szNickname)));
        PlayWithUserLayout* row =
            CreateFriendLayout(rowCounter, width, f.uUserSeq, name.c_str(), f.bOnline, mode, f.bUnreadMail,
                               f.bPlayWith, f.btCountry, f.uGuildNo, f.btMarkVersion);
        if (row == nullptr)
            continue;
        list->pushBackCustomItem(row);
        ++itemCounter;
    }
}

void CreateRequestListItems(pf::ListView* list, float width, std::uint32_t& rowCounter,
                            std::uint32_t& itemCounter)
{
    const MyClientData* me = Common::GetMyClientData();
    const struct
    {
        const std::vector<RequestFriendInfo>& requests;
        Mode mode;
    } kinds[] = {{me->vecReceivedRequests, PlayWithUserLayout::MODE_RECEIVED_REQUEST},
                 {me->vecSentRequests, PlayWithUserLayout::MODE_SENT_REQUEST}};
    // Received requests come first, then sent ones; the row counter runs on across both, so their
    // tags do not collide.
    for (const auto& kind : kinds)
        for (const RequestFriendInfo& request : kind.requests)
        {
            PlayWithUserLayout* row = CreateFriendLayout(rowCounter, width, request.uUserSeq, "", false,
                                                         kind.mode, false, false, 0, 0, 0);
            if (row == nullptr)
                continue;
            list->pushBackCustomItem(row);
            ++itemCounter;
        }
}

void UpdateUserList(pf::ListView* list, PlayWithUserLayout** selected, pf::Label* countLabel, Mode mode,
                    bool flag)
{
    if (list == nullptr)
        return;
    bool keep = false;
    std::uint32_t keptUser = 0;
    // InList has to confirm that the pointer is still a row of this list before the user number is
    // read through it. Number and pointer are dealt with before removeAllItems, because the
    // rebuilt list holds new row objects.
    if (selected && *selected && InList(list, *selected) && mode != PlayWithUserLayout::MODE_PLAY_FRIEND)
    {
        keep = true;
        keptUser = (*selected)->GetUserseq();
        *selected = nullptr;
    }
    list->removeAllItems();
    const float width = RowWidth(list);
    std::uint32_t rows = 0;
    if (mode == PlayWithUserLayout::MODE_MAILBOX_FRIEND)
    {
        AddSpacer(list, width);
        ++rows;
        // This row sits at position 1 behind the spacer and is not counted as a friend. Its flag
        // goes where friend rows pass their unread-mail state.
        if (PlayWithUserLayout* system = CreateFriendLayout(rows, width, PlayWithUserLayout::kSystemMailUser,
                                                            "SARNTORMO", true, mode, flag, false, 0, 0, 0))
            list->pushBackCustomItem(system);
    }
    std::uint32_t friends = 0;
    CreateFriendListItems(list, width, rows, friends, mode);
    // Three friends with a limit of 50 read 3/50. The cast makes the limit print as a number even
    // if the field is a character-sized type.
    if (countLabel)
        countLabel->setString(
            (boost::format("%u/%u") % friends % static_cast<unsigned>(Common::GetMyClientData()->btFriendMax))
                .str());
    if (!keep)
    {
        list->jumpToTop();
        return;
    }
    for (pf::SceneNode* item : list->getItems())
    {
        auto* row = dynamic_cast<PlayWithUserLayout*>(item);
        if (row && row->GetUserseq() == keptUser)
        {
            // The tag is the row's position and so serves as the index. If the kept user is no
            // longer listed, the loop ends without selecting a row.
            list->setCurSelectedIndex(row->getTag());
            list->forceDoLayout();
            return;
        }
    }
}

void UpdateRequestFriendList(pf::ListView* list, pf::Label* countLabel)
{
    if (list == nullptr)
        return;
    list->removeAllItems();
    const float width = RowWidth(list);
    AddSpacer(list, width);
    // The spacer already holds position 0.
    std::uint32_t rows = 1;
    std::uint32_t requests = 0;
    CreateRequestListItems(list, width, rows, requests);
    if (countLabel)
        countLabel->setString((boost::format("%u") % requests).str());
    list->jumpToTop();
}

// The player's own number, zero and a user who already has a row in the list are ignored.
void AddUser(CommonScene*, pf::ListView* list, std::uint32_t userSeq)
{
    const MyClientData* me = Common::GetMyClientData();
    if (userSeq == me->uUserSeq || userSeq == 0 || GetLayoutFromList(list, userSeq) != nullptr)
        return;
    // Answering a received request goes out even when the friend list is full; a new request needs
    // a free place. With a limit of 50, 49 friends still allow one and 50 do not.
    if (IsRequestedAlready(userSeq, kRequestReceived) || me->vecFriends.size() < me->btFriendMax)
    {
        SystemPacketSend::FriendAdd(userSeq);
        return;
    }
    if (Cloud::MapData::GetTownScene() == nullptr || TownScene::mediator == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    TownScene::mediator->ShowAlertPopup(stAlert(
        UtilGUI::GetWarningSprite(), nullptr, ReferenceManager::Language.GetString(kFriendListFullText), 1,
        []
        {
            // Tested again because the town's mediator may be gone by the time OK is pressed.
            if (TownScene::mediator)
                TownScene::mediator->CloseOpenedPopup();
        },
        "OK"));
}

// Sends nothing unless the user has a row in this list. Friendship is tested first, so a friend is
// deleted even if a sent request is also on record. The row and the client data are left as they
// are.
void RemoveUser(pf::ListView* list, std::uint32_t userSeq, pf::Label*)
{
    PlayWithUserLayout* row = GetLayoutFromList(list, userSeq);
    if (row == nullptr)
        return;
    if (IsMyFriend(row->GetUserseq()))
        SystemPacketSend::FriendDelete(userSeq);
    else if (IsRequestedAlready(row->GetUserseq(), kRequestSent))
        SystemPacketSend::RequestCancelAddFriend(userSeq);
}

// Both lists are aged against the same moment, in seconds. A null list is accepted: requests still
// expire, only the day labels are not updated.
void RequestTimer(pf::ListView* list, std::int64_t now)
{
    MyClientData* me = Common::GetMyClientData();
    AgeRequests(me->vecReceivedRequests, kReceivedList, list, now);
    AgeRequests(me->vecSentRequests, kSentList, list, now);
}

} // namespace FriendProcess
