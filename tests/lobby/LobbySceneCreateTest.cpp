/*
 * Creates the title scene and checks the global state that comes and goes with it: the random
 * seed, the stored settings, the five managers, the registered title and the offline receive
 * function. The rig must exist before a scene is created. A scene that nobody holds is released
 * when the rig advances a frame, and the tests use this to choose when a title dies. Two titles
 * can be alive at once for a moment, so the end of the old one must leave alone what the new one
 * has set up.
 */
#include "Title/LobbyScene.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Network/SystemOfflinePacket.h"
#include "UtilFunction/UtilManager.h"
#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{

class LobbySceneCreateTest : public ::testing::Test
{
protected:
    void SetUp() override { m_rig = std::make_unique<pf::test::Rig>(); }
    void TearDown() override
    {
        m_rig.reset();
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        Cloud::NetData::ResetForTest();
    }

    // Null when creation failed or when the child under tag 0 is of another type, so callers can
    // compare the result without checking the host first.
    static LobbyScene* Layer(FrameworkScene* host)
    {
        return host ? dynamic_cast<LobbyScene*>(host->getChildByTag(0)) : nullptr;
    }
    // An offline answer of one byte, through the bound receive function.
    static bool SendOffline()
    {
        SystemOfflinePacket::g_offlineBuffer.assign(1, 42);
        return SystemOfflinePacket::SendOfflinePacket(2);
    }

    std::unique_ptr<pf::test::Rig> m_rig;
};

TEST_F(LobbySceneCreateTest, CreatesTheHostingSceneOfTheTitle)
{
    const int seconds = static_cast<int>(m_rig->Options().wallSeconds);
    // Seeds with the rig's clock to learn the first number that seed gives. The later srand(1)
    // moves the generator away again, so the number can come back only if createScene seeds with
    // the same time.
    std::srand(static_cast<unsigned>(seconds));
    const int expected = std::rand();
    std::srand(1);

    FrameworkScene* host = LobbyScene::createScene(true);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(std::rand(), expected); // seeded with the current time
    EXPECT_TRUE(Cloud::NetData::GetIsOffline());
    EXPECT_EQ(host->getSceneKind(), 3);
    EXPECT_EQ(host->GetSceneType(), SCENE_TYPE_LOBBY);
    LobbyScene* title = Layer(host);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(host->GetLayer(), title);
    EXPECT_EQ(Common::GetLobbyScene(), title);
    EXPECT_EQ(Cloud::GameData::GetCommonManagers().size(), 5u);
    EXPECT_TRUE(SendOffline());
}

TEST_F(LobbySceneCreateTest, InitialisationReadsTheStoredSettings)
{
    pf::Prefs& prefs = m_rig->Prefs();
    prefs.SetInt("Reg", 7);
    prefs.SetInt("BRD", 14);
    prefs.SetInt("ACCESS_COUNT", 1);
    // Set to true beforehand so that the false read below shows that creation reset it. The
    // preferences must likewise be stored before the scene is made, as they are read during
    // creation.
    Cloud::NetData::SetIsConnect(true);
    ASSERT_NE(LobbyScene::createScene(false), nullptr);
    EXPECT_EQ(Cloud::NetData::GetPreviousRegion(), 7);
    // The count in memory is the value as it was read, 1, while the stored one has already moved
    // on to 2.
    EXPECT_EQ(Cloud::NetData::GetAccessCount(), 1);
    EXPECT_EQ(prefs.GetInt("ACCESS_COUNT", -1), 2);
    EXPECT_EQ(Common::GetMyClientData()->btRedDotGuide, 14);
    EXPECT_FALSE(Cloud::NetData::GetIsConnect());
    EXPECT_FALSE(Cloud::NetData::GetIsOffline());
    EXPECT_EQ(Cloud::GameData::GetBattleRoyalMaxUserCount(), 100);

    // The access count stops at 2.
    m_rig->Advance();
    ASSERT_NE(LobbyScene::createScene(false), nullptr);
    EXPECT_EQ(Cloud::NetData::GetAccessCount(), 2);
    EXPECT_EQ(prefs.GetInt("ACCESS_COUNT", -1), 2);
}

TEST_F(LobbySceneCreateTest, AGoneTitleTakesItsManagersAndTheOfflineBindingWithIt)
{
    ASSERT_NE(LobbyScene::createScene(true), nullptr);
    m_rig->Advance(); // nobody holds the scene: it goes with the frame's release pool
    EXPECT_TRUE(Cloud::GameData::GetCommonManagers().empty());
    EXPECT_EQ(Common::GetLobbyScene(), nullptr);
    EXPECT_FALSE(SendOffline()); // dropped with a warning, not delivered into a freed scene
    EXPECT_TRUE(m_rig->Log().Contains("no receive function bound"));
}

// Back to the intro: the new title is made before the stack lets go of the old one.
TEST_F(LobbySceneCreateTest, ANewTitleKeepsItsManagersAndBindingWhenTheOldOneGoes)
{
    pf::Ref<FrameworkScene> first(LobbyScene::createScene(true));
    UtilManager::ReleaseAllManagers(); // what the return to the intro does
    FrameworkScene* second = LobbyScene::createScene(true);
    pf::Ref<FrameworkScene> keep(second);
    ASSERT_EQ(Cloud::GameData::GetCommonManagers().size(), 5u);
    // The old title is destroyed after the new one has registered itself, so its cleanup must
    // first tell whether the managers, the binding and the registered title are still its own.
    first.reset();
    m_rig->Advance();
    EXPECT_EQ(Common::GetLobbyScene(), Layer(second));
    EXPECT_EQ(Cloud::GameData::GetCommonManagers().size(), 5u);
    EXPECT_TRUE(SendOffline());
}

} // namespace
