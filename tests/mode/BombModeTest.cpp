// The bomb rounds' member rows: display slots wait for my row; rows outside 0 and 1 hold nothing.
#include "Mode/BombMode.h"

#include <gtest/gtest.h>

namespace
{

TEST(BombModeStore, SlotsWaitForMyRow)
{
    Mode::Bomb bomb;
    bomb.ResetData();
    Mode::ClientData member;
    member.m_uUserSeq = 5;
    member.m_btSlot = 7;
    bomb.AddMemberData(0, member);
    bomb.AddMemberData(2, member);
    bomb.SortMemberIndex(0);
    EXPECT_EQ(bomb.FindMemberData(0, 5)->m_btSlot, 7) << "my row is not known yet";
    EXPECT_EQ(bomb.FindMemberData(2, 5), nullptr);
    EXPECT_EQ(bomb.GetMyClientData(), nullptr);
}

} // namespace
