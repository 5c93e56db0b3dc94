/*
 * Exercises creating, replacing and releasing two sets of global managers. Manager holds a user
 * and an effect manager that Initialize builds and Finalize deletes, while UtilManager fills the
 * shared list in Cloud::GameData with five more and empties it again. Both sets are process-wide
 * state, so each test starts from nothing and the fixture's teardown releases whatever a test left
 * behind.
 */
#include "Common/Manager.h"

#include "Clan/GuildMgr.h"
#include "Cloud/GameData.h"
#include "Common/UserInfoManager.h"
#include "Effects/EffectMgr.h"
#include "Events/EventMgr.h"
#include "Map/VillageGridMgr.h"
#include "Social/FMatchMgr.h"
#include "UI/Foundation/NameSpriteGenerator.h"
#include "UtilFunction/UtilManager.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

class ManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_rig = std::make_unique<pf::test::Rig>(); }
    void TearDown() override
    {
        // Both sets are released while the rig still exists; it is destroyed last, so no manager
        // outlives the runtime it was created in.
        Manager::Finalize();
        UtilManager::ReleaseAllManagers();
        m_rig.reset();
    }

    std::unique_ptr<pf::test::Rig> m_rig;
};

TEST_F(ManagerTest, InitializeReplacesBothAndFinalizeEmpties)
{
    EXPECT_EQ(Manager::User(), nullptr);
    EXPECT_EQ(Manager::Effect(), nullptr);
    Manager::Initialize();
    ASSERT_NE(Manager::User(), nullptr);
    ASSERT_NE(Manager::Effect(), nullptr);
    EXPECT_EQ(Manager::Effect()->GetTemplateCount(), 65u);
    // User 7 marks the first user manager, so the IsEmpty check after the second Initialize proves
    // a new object took its place.
    Manager::User()->AllocUser(7);
    Manager::Initialize(); // the earlier ones are deleted (the sanitizer sees a leak otherwise)
    EXPECT_TRUE(Manager::User()->IsEmpty());
    Manager::Finalize();
    EXPECT_EQ(Manager::User(), nullptr);
    EXPECT_EQ(Manager::Effect(), nullptr);
    // Both pointers are already null here, and TearDown calls Finalize once more, so it has to
    // accept repeated calls.
    Manager::Finalize();
}

TEST_F(ManagerTest, ManagersAreRegisteredInOfferOrder)
{
    UtilManager::RegisterAllManagers();
    const auto& list = Cloud::GameData::GetCommonManagers();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0], GuildMgr::getInstance());
    EXPECT_EQ(list[1], EventMgr::getInstance());
    EXPECT_EQ(list[2], FMatchMgr::getInstance());
    EXPECT_EQ(list[3], VillageGridMgr::m_pSingleton);
    EXPECT_EQ(list[4], NameSpriteGenerator::getInstance());
    for (CommonMgr* manager : list)
        EXPECT_FALSE(manager->onRecvPacket(2, "\x01", 1, 1, 1));
}

TEST_F(ManagerTest, ReleaseDeletesEveryManagerAndTheNextRegistrationMakesFreshOnes)
{
    UtilManager::ReleaseAllManagers(); // an empty list: nothing happens
    EXPECT_TRUE(Cloud::GameData::GetCommonManagers().empty());

    UtilManager::RegisterAllManagers();
    UtilManager::InitializeAllManagers();
    // Guild 77, offset 100 and cell size 30 are marks on the old managers; any that survives into
    // the next registration fails the checks below.
    GuildMgr::getInstance()->SetCurrentGuild(GuildMgr::getInstance()->findOrAddGuildRecord(77));
    EventMgr::getInstance()->SetServerTimeOffset(100);
    VillageGridMgr::m_pSingleton->m_nCellSize = 30;
    UtilManager::ReleaseAllManagers();
    EXPECT_TRUE(Cloud::GameData::GetCommonManagers().empty());
    EXPECT_EQ(VillageGridMgr::m_pSingleton, nullptr);

    UtilManager::RegisterAllManagers();
    EXPECT_EQ(GuildMgr::getInstance()->GetMyGuildNo(), 0u);
    EXPECT_EQ(GuildMgr::getInstance()->findGuildRecord(77), nullptr);
    EXPECT_EQ(EventMgr::getInstance()->GetServerTimeOffset(), 0);
    EXPECT_EQ(VillageGridMgr::m_pSingleton->m_nCellSize, 0);
}

TEST_F(ManagerTest, AManagerAddedTwiceIsDeletedOnce)
{
    UtilManager::RegisterAllManagers();
    UtilManager::AddManager(GuildMgr::getInstance());
    UtilManager::ReleaseAllManagers(); // a double delete would stop the sanitizer here
    EXPECT_TRUE(Cloud::GameData::GetCommonManagers().empty());
}

} // namespace
