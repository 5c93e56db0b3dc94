// The friend notices: whether a new friend or a new friend request waits to be seen.
#pragma once

namespace FriendProcess
{

// Kind 1 new friend, 2 new request; other kinds are ignored (and read false).
void SetNewFriendNotice(int kind, bool flag);
bool GetNewFriendNotice(int kind);
// Stores both flags under "NewFriendExist" and "NewRequestExist" and flushes the store.
void SaveNewFriendNotice();
// Reads both flags back (default false).
void LoadNewFriendNotice();

} // namespace FriendProcess
