// The friend list a screen shows, as the server numbers it (0-4).
#pragma once

enum FriendUIType : unsigned char
{
    FRIEND_UI_FMATCH_INVITE = 2, // friends to invite into a friend-match room
    FRIEND_UI_MAILBOX = 3,       // the mail box's lists
};
