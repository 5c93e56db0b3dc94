// The town interaction's target test and the friend request it waits on.
#include "System/InteractionSystem.h"

#include <gtest/gtest.h>

namespace
{

TEST(InteractionSystemTest, TheTargetAndTheFriendAnswer)
{
    InteractionSystem::SetInteractionTarget(0);
    EXPECT_FALSE(InteractionSystem::IsOnInteractionWith(0)) << "no interaction, not even with user 0";
    InteractionSystem::SetInteractionTarget(77);
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(77));
    EXPECT_FALSE(InteractionSystem::IsOnInteractionWith(78));
    InteractionSystem::SetInteractionTarget(0);

    for (bool success : {true, false})
    {
        InteractionSystem::StartProcessAddingFriend();
        EXPECT_TRUE(InteractionSystem::IsWaitingFriendAnswer());
        InteractionSystem::FinishProcessAddingFriend(success);
        EXPECT_FALSE(InteractionSystem::IsWaitingFriendAnswer()) << success;
    }
}

} // namespace
