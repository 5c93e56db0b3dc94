// The bomb rounds' member rows: display slots wait for my row; rows outside 0 and 1 hold nothing.
#include "Mode/BombMode.h"

#include "Cloud/MapData.h"
#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"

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

// The carrier on a site and the defuser on the planted site may not use their skill, unless their hero's
// skill leaves the bomb alone; outside the bomb mode everybody may.
TEST(BombModeStore, SkillIsHeldBackFromWhoeverHoldsTheBomb)
{
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->ResetData();
    bomb->m_uBombOwner = 5;
    bomb->m_bPlanterOnSite = true;
    bomb->m_uDefuser = 6;
    bomb->m_bDefuserOnSite = true;
    const struct
    {
        unsigned char mode;
        unsigned int seq;
        unsigned char team;
        unsigned char hero;
        bool may;
    } cases[] = {
        {15, 5, 0, 1, false}, {15, 5, 0, 13, true}, {15, 6, 1, 2, false}, {15, 6, 1, 22, true},
        {15, 6, 0, 1, true},  {15, 5, 1, 1, true},  {15, 9, 2, 1, false}, {15, 9, 2, 8, true},
        {0, 5, 0, 1, true},   {0, 9, 2, 1, true},
    };
    for (const auto& c : cases)
    {
        Cloud::MapData::SetMode(c.mode);
        UserInfor user;
        user.uUserSeq = c.seq;
        user.btTeam = c.team;
        user.btChar = c.hero;
        EXPECT_EQ(Mode::Bomb::CheckAvailableSkill(user), c.may)
            << int(c.mode) << " " << c.seq << " " << int(c.team) << " " << int(c.hero);
    }
    bomb->m_bDefuserOnSite = false;
    Cloud::MapData::SetMode(15);
    UserInfor defuser;
    defuser.uUserSeq = 6;
    defuser.btTeam = 1;
    defuser.btChar = 1;
    EXPECT_TRUE(Mode::Bomb::CheckAvailableSkill(defuser));
    Cloud::MapData::SetMode(0);
    bomb->ResetData();
}

} // namespace
