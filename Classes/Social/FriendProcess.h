// The friend notices: whether a new friend or a new friend request waits to be seen; and what the
// local player's friend and request lists say about another user.
#pragma once

#include <cstdint>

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

} // namespace FriendProcess
