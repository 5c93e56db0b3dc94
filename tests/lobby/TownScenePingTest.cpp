// What the town does for the ping check: it drives the periodic ping while no battle is on, and its
// latency answer (opcode 12) feeds the average.
#include "Town/TownScene.h"

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Network/SystemPingCheck.h"

#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{
class TownScenePingTest : public ::testing::Test
{
protected:
    // The ping check keeps its state in statics, so it is cleared before the town is created and
    // again in TearDown; otherwise a ping left open by one case would show in the next.
    void SetUp() override
    {
        SystemPingCheck::ResetForTest();
        host = TownScene::createScene();
        ASSERT_NE(nullptr, host);
        town = dynamic_cast<TownScene*>(host->GetLayer());
    }
    void TearDown() override
    {
        SystemPingCheck::ResetForTest();
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetTownScene(nullptr);
    }

    pf::test::Rig rig;
    FrameworkScene* host = nullptr;
    TownScene* town = nullptr;
};
} // namespace

TEST_F(TownScenePingTest, TheTownRecordsItselfAndPingsOnlyWithoutABattle)
{
    EXPECT_EQ(town, Cloud::MapData::GetTownScene());
    SystemPingCheck::Start();
    auto* battle = pf::Create<GameScene>();
    Cloud::MapData::SetGameScene(battle);
    // This update must send nothing while a battle is registered. The same call after the battle
    // is cleared does send, which shows that the battle alone held it back.
    town->update(0.1f);
    EXPECT_FALSE(SystemPingCheck::g_isSend);
    Cloud::MapData::SetGameScene(nullptr);
    town->update(0.1f);
    EXPECT_TRUE(SystemPingCheck::g_isSend);
}

TEST_F(TownScenePingTest, TheLatencyAnswerFeedsTheAverage)
{
    SystemPingCheck::Start();
    town->update(0.1f);
    // The update above sent the ping, so moving the clock by 0.120 s makes the answer 120 ms late.
    // As the first sample after the reset, it is the average itself.
    pf::Clock::Get().Advance(0.120);
    const char answer[] = {12};
    town->PacketReceiveProcess(2, answer, 1, 12, 1);
    EXPECT_EQ(120u, SystemPingCheck::GetPing());
    EXPECT_FALSE(SystemPingCheck::g_isSend);
}
