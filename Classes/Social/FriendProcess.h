// The friend notices: whether a new friend or a new friend request waits to be seen.
#pragma once

namespace FriendProcess
{

// Kind 1 new friend, 2 new request; other kinds are ignored (and read false).
void SetNewFriendNotice(int kind, bool flag);
bool GetNewFriendNotice(int kind);

} // namespace FriendProcess
