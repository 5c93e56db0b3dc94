// The town interaction's target test.
#include "System/InteractionSystem.h"

#include <gtest/gtest.h>

namespace
{

TEST(InteractionSystemTest, IsOnInteractionWithTheTargetOnly)
{
    InteractionSystem::SetInteractionTarget(0);
    EXPECT_FALSE(InteractionSystem::IsOnInteractionWith(0)) << "no interaction, not even with user 0";
    InteractionSystem::SetInteractionTarget(77);
    EXPECT_TRUE(InteractionSystem::IsOnInteractionWith(77));
    EXPECT_FALSE(InteractionSystem::IsOnInteractionWith(78));
    InteractionSystem::SetInteractionTarget(0);
}

} // namespace
