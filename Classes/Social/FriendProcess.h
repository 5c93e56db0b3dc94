// The friend notices: whether a new friend or a new friend request waits to be seen; and what the
// local player's friend and request lists say about another user.
#pragma once

#include "UI/Social/PlayWithUserLayout.h"

#include <cstdint>

class CommonScene;

namespace pf
{
class Label;
class ListView;
} // namespace pf

namespace FriendProcess
{

// Kind 1 new friend, 2 new request; other kinds are ignored (and read false).
void SetNewFriendNotice(int kind, bool flag);
bool GetNewFriendNotice(int kind);
// Stores both flags under "NewFriendExist" and "NewRequestExist" and flushes the store.
void SaveNewFriendNotice();
// Reads both flags back (default false).
void LoadNewFriendNotice();

// Which request list to search: 0 sent, 1 received, 2 (and any other value) either.
using RequestType = int;
constexpr RequestType kRequestSent = 0;
constexpr RequestType kRequestReceived = 1;
constexpr RequestType kRequestEither = 2;

// The user is in the local player's friend list.
bool IsMyFriend(std::uint32_t userSeq);
// A request with the user is in the sent list, the received list, or either (sent first).
bool IsRequestedAlready(std::uint32_t userSeq, RequestType type);

// ---- Friend and request lists ----
using Mode = PlayWithUserLayout::Mode;

void SetNewFriendExist(bool flag);
bool GetNewFriendExist();
void SetNewRequestExist(bool flag);
bool GetNewRequestExist();

// The first row of the list that shows the user; other items are passed over.
PlayWithUserLayout* GetLayoutFromList(pf::ListView* list, std::uint32_t userSeq);
// A row tagged with the row counter, which then counts it; null (counter kept) when it cannot be built.
PlayWithUserLayout* CreateFriendLayout(std::uint32_t& rowCounter, float width, std::uint32_t userSeq,
                                       const char* name, bool online, Mode mode, bool flag1, bool flag2,
                                       std::uint8_t country, std::uint32_t clanId, std::uint8_t markVersion);
// One row per friend, in list order.
void CreateFriendListItems(pf::ListView* list, float width, std::uint32_t& rowCounter,
                           std::uint32_t& itemCounter, Mode mode);
// The received requests, then the sent ones.
void CreateRequestListItems(pf::ListView* list, float width, std::uint32_t& rowCounter,
                            std::uint32_t& itemCounter);
// Rebuilds a friend list: the mail box's (mode 0) leads with a spacer and the system-mail row and
// keeps its selection; the friends window's drops it and scrolls to the top.
void UpdateUserList(pf::ListView* list, PlayWithUserLayout** selected, pf::Label* countLabel, Mode mode,
                    bool flag);
void UpdateRequestFriendList(pf::ListView* list, pf::Label* countLabel);
// Accepts his request, asks him, or tells the player that the friend list is full.
void AddUser(CommonScene* scene, pf::ListView* list, std::uint32_t userSeq);
// Ends a friendship or takes back a sent request; the lists change when the server answers.
void RemoveUser(pf::ListView* list, std::uint32_t userSeq, pf::Label* countLabel);
// Requests last seven days: expired ones are reported and dropped, received-request rows show the
// days left. now: seconds since 1970.
void RequestTimer(pf::ListView* list, std::int64_t now);

} // namespace FriendProcess
