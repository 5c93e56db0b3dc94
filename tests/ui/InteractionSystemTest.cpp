// The town interaction's target test.
#include "System/InteractionSystem.h"

#include "Common/UserInfor.h"

#include <gtest/gtest.h>

namespace
{

// The target is held in static state that outlives a test, so the test clears it first and again
// before the last check. With nobody targeted, even sequence number 0 must not match.
TEST(InteractionSystemTest, IsOnInteractionWithTheTargetOnly)
{
    InteractionSystem::Clear();
    EXPECT_FALSE(InteractionSystem::IsOnInteractionWith(0)) << "no interaction, not even with user 0";
    UserInfor user;
    user.uUserSeq = 77;
    InteractionSystem::InteractWith(user);
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(77));
    EXPECT_FALSE(InteractionSystem::IsOnInteractionWith(78));
    InteractionSystem::Clear();
    EXPECT_FALSE(InteractionSystem::IsOnInteractionWith(77));
}

} // namespace
