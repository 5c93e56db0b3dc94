// The battle dispatcher: which connections may speak to the match, opcodes it does not know, where a
// short message stops, and a lost connection that ends the battle.
#include "BattleHudFixture.h"

#include "App/FrameworkScene.h"
#include "Hero/CBuffManager.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "support/PacketWriter.h"

#include "pf/Sound.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using battletest::BattleHudFixture;
using testsupport::PacketWriter;

constexpr std::uint64_t kErrUInt32 = 16;
constexpr std::uint64_t kErrDisconnected = 131;

class DispatcherTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        scene->InitControlUI();
        Cloud::GameData::SetGameState(1);
        // The map buffs of kinds 9 (move speed) and 10 (maximum health).
        ReferenceManager::Buff.Release();
        ASSERT_NE(ReferenceManager::Buff.AllocBuffData(16, 2, 32), nullptr);
        ReferenceManager::Buff.InsertBuffData(0, StBuffData{9, 0, 1.2f, 0});
        ReferenceManager::Buff.InsertBuffData(1, StBuffData{10, 0, 0.95f, 0});
    }

    void TearDown() override
    {
        ReferenceManager::Buff.Release();
        BattleHudFixture::TearDown();
    }

    // The first length bytes of the message (all of it when negative) on the connection tag.
    void Dispatch(const PacketWriter& message, int tag = LobbyScene::kNetGame, int length = -1)
    {
        const auto& bytes = message.Bytes();
        scene->PacketReceiveProcess(tag, reinterpret_cast<const char*>(bytes.data()),
                                    length < 0 ? static_cast<int>(bytes.size()) : length, bytes[0], 1);
    }

    // The icons of the map buffs in force.
    std::size_t MapBuffIcons() const
    {
        pf::SceneNode* inner = scene->GetHPLayerChildByTag(GameScene::kTagHPInner);
        auto* strip =
            inner ? dynamic_cast<pf::ListView*>(inner->getChildByTag(GameScene::kTagMapBuffStrip)) : nullptr;
        return strip ? strip->getItemCount() : 0;
    }

    // AllMapBuffInfo naming kinds 9 and 10: 1 + 1 + 2 x 4 bytes.
    static PacketWriter TwoMapBuffs() { return PacketWriter().U8(147).U8(2).U32(9).U32(10); }
};

TEST_F(DispatcherTest, AMessageEndingAfterItsLastFieldIsAppliedWhole)
{
    Dispatch(TwoMapBuffs());
    EXPECT_EQ(MapBuffIcons(), 2u);
    EXPECT_TRUE(scene->errors.empty());
}

TEST_F(DispatcherTest, OneByteShortStopsAtThatFieldAndReportsOnce)
{
    const PacketWriter message = TwoMapBuffs();
    Dispatch(message, LobbyScene::kNetGame, static_cast<int>(message.Size()) - 1);
    // The first buff was whole and stays; the second kind does not fit.
    EXPECT_EQ(MapBuffIcons(), 1u);
    ASSERT_EQ(scene->errors.size(), 1u);
    EXPECT_EQ(scene->errors[0], std::make_pair(kErrUInt32, 147));
}

TEST_F(DispatcherTest, OpcodesOutsideTheTableChangeNothing)
{
    for (std::uint8_t opcode : {25, 150})
    {
        // A body that would be a whole map-buff message under opcode 147.
        Dispatch(PacketWriter().U8(opcode).U8(2).U32(9).U32(10));
        // Nothing is read either: an empty body reports no short read.
        Dispatch(PacketWriter().U8(opcode));
        EXPECT_EQ(MapBuffIcons(), 0u) << int(opcode);
        EXPECT_TRUE(scene->errors.empty()) << int(opcode);
    }
}

// Only the selected connection and the game connection speak to the match; the version server (7) and a
// league latency probe (11) are dropped with a log line, unread.
TEST_F(DispatcherTest, OnlyTheSelectedAndTheGameConnectionReachTheMatch)
{
    const struct
    {
        int selected;
        int tag;
        bool applied;
    } cases[] = {
        {2, 2, true}, {5, 5, true}, {5, 2, true}, {2, 7, false}, {2, 11, false}, {5, 7, false}, {2, 5, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("selected " + std::to_string(c.selected) + ", tag " + std::to_string(c.tag));
        CBuffManager::m_pThis->Initialize();
        scene->ResetMapBuffIcon();
        Cloud::NetData::SetSelectedNetTag(c.selected);
        const std::size_t lines = m_rig.Log().Lines(pf::LogPriority::Warn, "GameScene").size();

        // One byte short: a message that is read at all reports it.
        const PacketWriter message = TwoMapBuffs();
        Dispatch(message, c.tag, static_cast<int>(message.Size()) - 1);

        const std::vector<std::string> warnings = m_rig.Log().Lines(pf::LogPriority::Warn, "GameScene");
        if (c.applied)
        {
            EXPECT_EQ(MapBuffIcons(), 1u);
            EXPECT_EQ(scene->errors.size(), 1u);
            EXPECT_EQ(warnings.size(), lines);
        }
        else
        {
            EXPECT_EQ(MapBuffIcons(), 0u);
            EXPECT_TRUE(scene->errors.empty());
            ASSERT_EQ(warnings.size(), lines + 1);
            EXPECT_NE(warnings.back().find("connection " + std::to_string(c.tag)), std::string::npos)
                << warnings.back();
        }
        scene->errors.clear();
    }
}

// A lost connection with the title beneath the battle.
class LostConnectionTest : public DispatcherTest
{
protected:
    void SetUp() override
    {
        DispatcherTest::SetUp();
        m_titleHost = LobbyScene::createScene(true);
        ASSERT_NE(m_titleHost.get(), nullptr);
        title = dynamic_cast<LobbyScene*>(m_titleHost->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        pf::Stage& stage = m_rig.Stage();
        stage.emptyStack();
        stage.runWithScene(m_titleHost.get());
        stage.pushScene(m_root);
        m_rig.Advance();
        ASSERT_EQ(stage.getRunningScene(), m_root);
        Cloud::MapData::SetGameScene(scene);
        Cloud::NetData::SetSelectedNetTag(LobbyScene::kNetGame);
        // A shared window open over the battle.
        shared = pf::SceneNode::create();
        scene->addChild(shared, 0, CommonScene::kLastSharedTag);
    }

    void TearDown() override
    {
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetMode(0);
        m_rig.Stage().emptyStack();
        m_rig.Advance();
        m_titleHost = nullptr;
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        DispatcherTest::TearDown();
    }

    void LoseConnection()
    {
        scene->OnError(kErrDisconnected, 0);
        // The battle is gone only once the stage has popped it.
        EXPECT_EQ(m_rig.Stage().getRunningScene(), m_root);
        m_rig.Advance();
        scene = nullptr;
    }

    pf::Ref<FrameworkScene> m_titleHost;
    LobbyScene* title = nullptr;
    pf::SceneNode* shared = nullptr;
};

TEST_F(LostConnectionTest, AnyOtherBattleFallsBackToTheTitle)
{
    Cloud::MapData::SetMode(1);
    LoseConnection();

    EXPECT_EQ(m_rig.Stage().getRunningScene(), m_titleHost.get());
    EXPECT_FALSE(m_rig.Stage().isEndRequested());
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(shared->getParent(), title);
    EXPECT_FALSE(m_rig.Audio().Events(pf::AudioRecorder::Op::StopAllEffects).empty());
    EXPECT_EQ(m_rig.Audio().CurrentMusic(), "intro.mp3");
    EXPECT_TRUE(m_rig.Audio().MusicLoops());
}

TEST_F(LostConnectionTest, TheShootingRangeEndsTheApplicationAfterThePop)
{
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    LoseConnection();

    EXPECT_TRUE(m_rig.Stage().isEndRequested());
    EXPECT_EQ(m_rig.Stage().getRunningScene(), m_titleHost.get());
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
}

// The loading screen halts and waits for the connection: the battle it builds must not pop it.
TEST_F(LostConnectionTest, ABattleStillBeingBuiltLeavesTheStageAlone)
{
    pf::Ref<GameScene> building(pf::Create<GameScene>());
    building->OnDisconnect(LobbyScene::kNetGame);
    m_rig.Advance();
    EXPECT_EQ(m_rig.Stage().getRunningScene(), m_root);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), scene);
    EXPECT_EQ(shared->getParent(), scene);
    EXPECT_TRUE(m_rig.Audio().Events(pf::AudioRecorder::Op::StopAllEffects).empty());
}

TEST_F(LostConnectionTest, OtherErrorCodesOnlyReport)
{
    scene->OnError(kErrUInt32, 147);
    m_rig.Advance();
    EXPECT_EQ(m_rig.Stage().getRunningScene(), m_root);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), scene);
    EXPECT_EQ(shared->getParent(), scene);
}

} // namespace
