#include "Hero/CEntityObjectMgr.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/VivellyObject.h"

#include <gtest/gtest.h>

namespace
{

TEST(CEntityObjectMgrTest, NewIdsFollowTheRunOfUsedIdsFromTheLowest)
{
    struct Case
    {
        std::vector<std::uint32_t> used;
        std::uint32_t next;
    };
    const Case cases[] = {{{}, 1}, {{1, 2, 5}, 3}, {{4}, 5}, {{2, 3}, 4}, {{0xFFFFFFFFu}, 1}};
    for (const Case& c : cases)
    {
        CEntityObjectMgr registry;
        for (std::uint32_t id : c.used)
            ASSERT_TRUE(registry.InsertEntityObject(id, CEntityObject::Create()));
        EXPECT_EQ(registry.CalculateNewEntityId(), c.next);
    }
    // The program's registry is back in place once the local ones are gone.
    CEntityObjectMgr::m_pThis = &g_EntityObjectManager;
}

TEST(CEntityObjectMgrTest, RegistrationAndDestruction)
{
    CEntityObjectMgr registry;
    CEntityObject* turret = CEntityObject::Create();
    ASSERT_TRUE(registry.InsertEntityObject(7, turret));
    EXPECT_EQ(turret->GetEntityId(), 7u);
    EXPECT_EQ(registry.FindEntityObject(7), turret);

    // A taken id leaves the registry as it was; the refused object stays the caller's.
    CEntityObject* other = CEntityObject::Create();
    EXPECT_FALSE(registry.InsertEntityObject(7, other));
    EXPECT_EQ(registry.FindEntityObject(7), turret);
    EXPECT_FALSE(registry.DestroyEntityObject(other));
    delete other;
    EXPECT_FALSE(registry.InsertEntityObject(8, nullptr));
    EXPECT_FALSE(registry.DestroyEntityObject(nullptr));

    EXPECT_TRUE(registry.DestroyEntityObject(7));
    EXPECT_EQ(registry.FindEntityObject(7), nullptr);
    EXPECT_EQ(registry.Size(), 0u);
    CEntityObjectMgr::m_pThis = &g_EntityObjectManager;
}

TEST(CEntityObjectMgrTest, TheOwnerIsFoundInTheRegistry)
{
    UserInfoManager users;
    users.AllocUser(20)->uUserSeq = 20;
    VivellyObject* tank = VivellyObject::Create();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->GetType(), ENTITY_OBJECT_VIVELLY_TANK);
    EXPECT_EQ(tank->GetOwnerUserInfo(&users), nullptr) << "no owner";
    tank->SetOwnerUserSeq(20);
    EXPECT_EQ(tank->GetOwnerUserInfo(&users), users.GetUserByUserSeq(20));
    EXPECT_EQ(tank->GetOwnerUserInfo(nullptr), nullptr);
    tank->SetOwnerUserSeq(21); // has left
    EXPECT_EQ(tank->GetOwnerUserInfo(&users), nullptr);
    delete tank;
    users.ClearUsers([](UserInfor&) {});
}

} // namespace
