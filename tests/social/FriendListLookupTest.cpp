// What the friend and request lists say about another user.
#include "Common/MyClientData.h"
#include "Social/FriendProcess.h"

#include <gtest/gtest.h>

namespace
{

// Users 7, 8 and 9 each stand in exactly one list, so every answer below can come from one list
// only.
TEST(FriendListLookupTest, FriendsAndRequestsByList)
{
    MyClientData& me = *Common::GetMyClientData();
    // The reference is to the shared client data itself, so this assignment empties the lists for
    // the whole program, and the same line at the end leaves nothing for later tests.
    me = MyClientData{};
    FriendInfo f;
    f.uUserSeq = 7;
    me.vecFriends.push_back(f);
    RequestFriendInfo sentTo;
    sentTo.uUserSeq = 8;
    me.vecSentRequests.push_back(sentTo);
    RequestFriendInfo from;
    from.uUserSeq = 9;
    me.vecReceivedRequests.push_back(from);

    EXPECT_TRUE(FriendProcess::IsMyFriend(7));
    EXPECT_FALSE(FriendProcess::IsMyFriend(8)) << "a request is no friendship";
    EXPECT_FALSE(FriendProcess::IsMyFriend(0));
    // Each request is asked for in both directions. Type 5, passed as a bare number, still finds
    // user 9, and friend 7 counts as no request.
    const struct
    {
        std::uint32_t seq;
        FriendProcess::RequestType type;
        bool requested;
    } cases[] = {
        {8, FriendProcess::kRequestSent, true},
        {8, FriendProcess::kRequestReceived, false},
        {9, FriendProcess::kRequestSent, false},
        {9, FriendProcess::kRequestReceived, true},
        {8, FriendProcess::kRequestEither, true},
        {9, FriendProcess::kRequestEither, true},
        {9, 5, true},
        {7, FriendProcess::kRequestEither, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FriendProcess::IsRequestedAlready(c.seq, c.type), c.requested)
            << c.seq << " type " << c.type;
    me = MyClientData{};
}

} // namespace
