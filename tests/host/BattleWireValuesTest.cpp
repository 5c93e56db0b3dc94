// Values from the wire that a running battle must not take as they come, sent along the road a
// server's messages take (the title's receiver, the managers, the battle's dispatcher) into the
// sample offline match, joined as the host joins it: points off every map in a move message and in
// the user list, a weapon number past the zoom table, a start-game message naming an empty map slot
// mid-battle, and ad rewards whose sum passes the range of the gold total.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/NotifyUI.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"

#include "pf/Device.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr float kDt = 1.0f / 60.0f;
// The local player's record leads the offline user list (opcode, count, then the records); in a
// player's record the weapon of slot 0 and the position stand here.
constexpr std::size_t kFirstRecord = 2;
constexpr std::size_t kWeapon1At = kFirstRecord + 131;
constexpr std::size_t kPositionAt = kFirstRecord + 166;
// The map slot of the start-game message.
constexpr std::size_t kStartGameMapAt = 20;

const float kNaN = std::nanf("");
const float kInf = HUGE_VALF;

bool BattleRunning()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    const auto* running = dynamic_cast<const FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return battle != nullptr && running != nullptr && running->GetLayer() == battle;
}

bool Finite(const pf::Float3& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

void Put(Bytes& bytes, std::size_t at, float value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

PacketWriter& V(PacketWriter& w, const pf::Float3& v)
{
    return w.F32(v.x).F32(v.y).F32(v.z);
}

class BattleWireValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        *Common::GetMyClientData() = MyClientData();
        const std::string res = BuildSettings::kBuildResourcesDir;
        HostOptions options;
        const auto parsed =
            HostOptions::Parse({"--dev-config", res + "/play/dev.ini", "--offline-join", "--seed", "5",
                                "--frames", "3000", "--writable-dir", m_dir.File("settings")},
                               options);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        m_app = std::make_unique<GameApplication>();
        m_host = std::make_unique<HeadlessHost>();
        m_host->SetEcho(false);
        std::string error;
        ASSERT_TRUE(m_host->Setup(options, error)) << error;
        // The join's own messages, kept to be sent again with a field changed.
        FrameworkScene::SetReceiveObserver(
            [this](int, const char* data, int length)
            {
                if (length > 0 && static_cast<std::uint8_t>(data[0]) == 7 && m_list.empty())
                    m_list.assign(data, data + length);
                if (length > 0 && static_cast<std::uint8_t>(data[0]) == 8 && m_start.empty())
                    m_start.assign(data, data + length);
            });
        m_host->SetFrameHook([](long long)
                             { return !(BattleRunning() && UserInfoManager::MyClient != nullptr); });
        m_host->Run();
        ASSERT_TRUE(BattleRunning());
        ASSERT_NE(UserInfoManager::MyClient, nullptr);
        ASSERT_GT(m_list.size(), kPositionAt + 12);
        std::uint32_t first = 0;
        std::memcpy(&first, m_list.data() + kFirstRecord, sizeof first);
        ASSERT_EQ(first, SystemOfflinePacket::kLocalPlayerUserSeq);
    }

    void TearDown() override
    {
        FrameworkScene::SetReceiveObserver(nullptr);
        m_app.reset();
        m_host.reset();
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    static void Send(const Bytes& body)
    {
        LobbyScene* title = Common::PeekLobbyScene();
        ASSERT_NE(title, nullptr);
        title->OnReceive(LobbyScene::kNetGame, reinterpret_cast<const char*>(body.data()),
                         static_cast<int>(body.size()));
    }
    static void Send(const PacketWriter& w) { Send(w.Bytes()); }

    static void Frames(int n)
    {
        for (int i = 0; i < n && BattleRunning(); ++i)
        {
            pf::Clock::Get().Advance(kDt);
            pf::Stage::Get().runFrame(kDt);
        }
    }

    static std::size_t Refusals() { return pf::SysLog::Get().Lines(pf::LogPriority::Warn, "UtilMap").size(); }

    static UserInfor* Bot()
    {
        return Manager::User()->GetUserByUserSeq(SystemOfflinePacket::kFirstBotUserSeq);
    }

    testsupport::TempDir m_dir{"pfwire"};
    std::unique_ptr<GameApplication> m_app;
    std::unique_ptr<HeadlessHost> m_host;
    Bytes m_list;
    Bytes m_start;
};

// The developer settings start the battle in its mode, which shows the mode's start notice; the
// join resets onto the same match and shows it again. A player sees it once.
TEST_F(BattleWireValuesTest, TheJoinedMatchShowsItsStartNoticeOnce)
{
    Frames(120);
    GameScene* battle = Cloud::MapData::GetGameScene();
    ASSERT_NE(battle, nullptr);
    auto* notices = dynamic_cast<NotifyUI*>(battle->getChildByTag(NotifyUI::kRegistTag));
    ASSERT_NE(notices, nullptr);
    std::vector<std::string> shown;
    for (pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
        for (pf::SceneNode* child : box->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child))
                shown.push_back(label->getString());
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(std::count(shown.begin(), shown.end(), shown.front()), 1) << shown.front();
}

// A move whose point is no number or lies off every map leaves the user where it stood, with one
// line; the battle plays on, and the next sound move is taken.
TEST_F(BattleWireValuesTest, AMoveToAPointOffTheMapIsRefused)
{
    const pf::Float3 bad[] = {{kNaN, 0, 0}, {0, kInf, 0}, {1e30f, 0, 1e30f}, {0, 0, -2e5f}};
    for (std::uint8_t opcode : {40, 103, 119})
        for (const pf::Float3& point : bad)
            for (bool inTarget : {false, true})
            {
                SCOPED_TRACE("opcode " + std::to_string(opcode) +
                             (inTarget ? ", second point " : ", position ") + std::to_string(point.x) + " " +
                             std::to_string(point.y) + " " + std::to_string(point.z));
                UserInfor* bot = Bot();
                ASSERT_NE(bot, nullptr);
                const pf::Float3 before = bot->vPosition;
                const pf::Float3 good = before + pf::Float3{1, 0, 1};
                PacketWriter w;
                w.U8(opcode).U32(bot->uUserSeq);
                V(w, inTarget ? good : point);
                if (opcode == 103)
                    V(w.F32(0.5f).F32(0.0f), inTarget ? point : pf::Float3{0, 0, 1});
                else
                    V(w, inTarget ? point : good);
                const std::size_t lines = Refusals();
                Send(w);
                EXPECT_EQ(Refusals(), lines + 1);
                EXPECT_EQ(bot->vPosition, before);
                Frames(3);
                ASSERT_TRUE(BattleRunning());
                EXPECT_TRUE(Finite(bot->vPosition));
                EXPECT_TRUE(Finite(bot->vMoveTarget));
            }
    UserInfor* bot = Bot();
    const pf::Float3 good = bot->vPosition + pf::Float3{1, 0, 1};
    PacketWriter w;
    w.U8(59).U32(bot->uUserSeq);
    Send(V(w, good));
    EXPECT_EQ(bot->vPosition, good);
}

// The user list stops at a record whose position is off every map, as it stops at a record cut
// short: the users read before it stay, no point of the list is taken, and the full list read
// again brings every user back.
TEST_F(BattleWireValuesTest, AUserListWithAPointOffTheMapStopsAtThatRecord)
{
    const std::size_t users = Manager::User()->Size();
    ASSERT_GT(users, 1u);
    for (float x : {kNaN, 1e30f, -kInf})
    {
        SCOPED_TRACE(x);
        Bytes list = m_list;
        list[0] = 4;
        Put(list, kPositionAt, x);
        const std::size_t lines = Refusals();
        Send(list);
        EXPECT_EQ(Refusals(), lines + 1);
        EXPECT_EQ(Manager::User()->Size(), 1u);
        Manager::User()->ForEach([](const UserInfor& user) { EXPECT_TRUE(Finite(user.vPosition)); });
        Frames(3);
        ASSERT_TRUE(BattleRunning());

        Bytes whole = m_list;
        whole[0] = 4;
        Send(whole);
        EXPECT_EQ(Manager::User()->Size(), users);
    }
}

// The join list's weapon number picks the zoom slider's speed; numbers with no entry in the zoom
// table (0 and 129-255) leave the slider as it was.
TEST_F(BattleWireValuesTest, AJoinListWeaponPastTheZoomTableLeavesTheSlider)
{
    pf::ValueSlider* slider = Cloud::GUIData::GetZoomSlider();
    ASSERT_NE(slider, nullptr);
    MyClientData& account = *Common::GetMyClientData();
    account.fCameraZoomSpeed[2] = 0.73f;
    account.fCameraZoomSpeed[127] = 0.21f;
    const struct
    {
        std::uint8_t weapon;
        int percent;
    } cases[] = {{0, 37}, {129, 37}, {255, 37}, {3, 73}, {128, 21}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.weapon));
        slider->setPercent(37);
        Bytes list = m_list;
        list[kWeapon1At] = c.weapon;
        Send(list);
        ASSERT_NE(UserInfoManager::MyClient, nullptr);
        EXPECT_EQ(UserInfoManager::MyClient->btWeapon1, c.weapon);
        EXPECT_EQ(slider->getPercent(), c.percent);
        Frames(2);
        ASSERT_TRUE(BattleRunning());
    }
}

// A start-game message naming map slot 6 mid-battle leaves the battle on a slot whose grid holds
// no cell; its camera and movement steps go on.
TEST_F(BattleWireValuesTest, AStartGameNamingAnEmptySlotMidBattleKeepsTheBattleGoing)
{
    ASSERT_GT(m_start.size(), kStartGameMapAt);
    Bytes start = m_start;
    start[kStartGameMapAt] = 6;
    Send(start);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 6);
    Frames(30);
    EXPECT_TRUE(BattleRunning());
    EXPECT_TRUE(Finite(UserInfoManager::MyClient->vPosition));
}

// The battle-royale ad reward adds to the gold earned; the sum stops at the end of its range, and a
// reward past the int range counts as the largest int.
TEST_F(BattleWireValuesTest, AdRewardsStopAtTheEndOfTheGoldRange)
{
    const struct
    {
        std::uint32_t first, second;
    } cases[] = {{0x60000000u, 0x60000000u}, {0xFFFFFFFFu, 1u}, {0x80000000u, 0x80000000u}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        MyClientData& account = *Common::GetMyClientData();
        account.iGoldEarn = 1000;
        Send(PacketWriter().U8(18).U32(c.first).I64(0).U8(1));
        EXPECT_EQ(account.iGoldEarn, static_cast<int>(std::min<long long>(1000LL + c.first, INT_MAX)));
        Send(PacketWriter().U8(18).U32(c.second).I64(0).U8(2));
        EXPECT_EQ(account.iGoldEarn, INT_MAX);
    }
}

} // namespace
