// Users that only the server moves, seen along the road a server's messages take (the title's
// receiver, the managers, the battle's dispatcher) in the offline match of slot 13: the match's list
// is sent again with a user that another client plays, and the move messages alone carry it in front
// of the local player and of a bot this client drives, which must hit it.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "App/GameApplication.h"
#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "Cloud/CameraData.h"
#include "Cloud/MapData.h"
#include "Cloud/WeaponData.h"
#include "Common/DevConfig.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Title/LobbyScene.h"
#include "support/PacketWriter.h"
#include "support/TempDir.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Runtime.h"
#include "pf/Stage.h"
#include "pf/World3D.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// The offline list: opcode, count, the player's record, then the bots' records.
constexpr std::size_t kFirstRecord = 2;
constexpr std::size_t kPlayerRecord = 232;
constexpr std::size_t kBotRecord = 184;
constexpr std::size_t kTeamAt = 5;
constexpr std::size_t kControllerAt = 47; // a bot's record: after the nickname
constexpr std::uint32_t kOtherClient = 4000000100u;
constexpr std::uint32_t kFirstRemote = 4000000200u;

bool BattleRunning()
{
    GameScene* battle = Cloud::MapData::GetGameScene();
    const auto* running = dynamic_cast<const FrameworkScene*>(pf::Stage::Get().getRunningScene());
    return battle != nullptr && running != nullptr && running->GetLayer() == battle;
}

PacketWriter& V(PacketWriter& w, const pf::Float3& v)
{
    return w.F32(v.x).F32(v.y).F32(v.z);
}

template <class T> void Put(Bytes& bytes, std::size_t at, T value)
{
    std::memcpy(bytes.data() + at, &value, sizeof value);
}

template <class T> T Get(const char* data, std::size_t at)
{
    T v{};
    std::memcpy(&v, data + at, sizeof v);
    return v;
}

pf::Float3 Flat(const pf::Float3& v)
{
    return pf::Float3{v.x, 0.0f, v.z}.normalized();
}

class RemoteUserHitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        *Common::GetMyClientData() = MyClientData();
        const std::string res = BuildSettings::kBuildResourcesDir;
        HostOptions options;
        const auto parsed =
            HostOptions::Parse({"--dev-config", res + "/play/slot13.ini", "--offline-join", "--seed", "5",
                                "--frames", "30000", "--writable-dir", m_dir.File("settings")},
                               options);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        m_app = std::make_unique<GameApplication>();
        m_host = std::make_unique<HeadlessHost>();
        m_host->SetEcho(false);
        std::string error;
        ASSERT_TRUE(m_host->Setup(options, error)) << error;
        FrameworkScene::SetReceiveObserver(
            [this](int, const char* data, int length)
            {
                const auto opcode = length > 0 ? static_cast<std::uint8_t>(data[0]) : 0;
                if (opcode == 7 && m_list.empty())
                    m_list.assign(data, data + length);
                // A hit: type, damage type, victim, attacker.
                if (opcode == 44 && length >= 11)
                    m_hits.push_back({Get<std::uint32_t>(data, 3), Get<std::uint32_t>(data, 7)});
            });
        m_host->SetFrameHook([](long long)
                             { return !(BattleRunning() && UserInfoManager::MyClient != nullptr); });
        m_host->Run();
        ASSERT_TRUE(BattleRunning());
        ASSERT_GT(m_list.size(), kFirstRecord + kPlayerRecord + 2 * kBotRecord);
        // Nobody may be hit in the match's first five seconds.
        for (int frame = 0; frame < 60 * 6; ++frame)
            Frame();
    }

    void TearDown() override
    {
        FrameworkScene::SetReceiveObserver(nullptr);
        Common::GetMyClientData()->bAutoFire = false;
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

    static void Frame()
    {
        pf::Clock::Get().Advance(kDt);
        pf::Stage::Get().runFrame(kDt);
    }

    // The list again with three users: the player, a new user of the other team that this client does
    // not drive (another client's player, or a bot another client drives), and the first bot of the
    // player's team, which this client drives.
    UserInfor* SendListWithRemote(bool remotePlayer)
    {
        ++m_remote;
        const std::size_t bot1 = kFirstRecord + kPlayerRecord;
        const std::size_t bot2 = bot1 + kBotRecord;
        Bytes list{7, 3};
        list.insert(list.end(), m_list.begin() + kFirstRecord, m_list.begin() + bot1);
        const std::size_t remoteAt = list.size();
        if (remotePlayer)
            list.insert(list.end(), m_list.begin() + kFirstRecord, m_list.begin() + bot1);
        else
            list.insert(list.end(), m_list.begin() + bot1, m_list.begin() + bot2);
        Put(list, remoteAt, m_remote);
        list[remoteAt + kTeamAt] = 1;
        if (!remotePlayer)
            Put(list, remoteAt + kControllerAt, kOtherClient);
        const std::size_t mateAt = list.size();
        list.insert(list.end(), m_list.begin() + bot2, m_list.begin() + bot2 + kBotRecord);
        list[mateAt + kTeamAt] = 0;
        Send(list);
        EXPECT_EQ(Manager::User()->Size(), 3u);
        return Manager::User()->GetUserByUserSeq(m_remote);
    }

    // The server's move of the remote user to a point, standing there.
    void Move(std::uint8_t opcode, const pf::Float3& at, const pf::Float3& facing) const
    {
        PacketWriter w;
        w.U8(opcode).U32(m_remote);
        V(w, at);
        if (opcode == 103)
            V(w.F32(0.0f).F32(0.0f), facing);
        else
            V(w, at);
        Send(w.Bytes());
    }

    std::size_t HitsBy(std::uint32_t attacker) const
    {
        std::size_t n = 0;
        for (const auto& [victim, by] : m_hits)
            n += victim == m_remote && by == attacker ? 1 : 0;
        return n;
    }

    testsupport::TempDir m_dir{"pfremotehit"};
    std::unique_ptr<GameApplication> m_app;
    std::unique_ptr<HeadlessHost> m_host;
    Bytes m_list;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_hits;
    std::uint32_t m_remote = kFirstRemote;
};

struct Stand
{
    const char* name;
    bool remotePlayer;
    std::uint8_t opcode;
};

const Stand kStands[] = {{"another client's player, by its stick moves", true, 103},
                         {"another client's player, by point moves", true, 40},
                         {"a bot another client drives", false, 40}};
constexpr float kDistances[] = {10.0f, 40.0f, 60.0f};
constexpr int kSecondsFrames = 60 * 6;
constexpr int kGlideFrames = 90;

// The bot faces the remote user, which the server keeps moving to the spot ahead of it: a shot
// straight at its chest finds its body, and near by the bot's own aim, error and all, finds it too.
TEST_F(RemoteUserHitTest, AUserMovedOnlyByTheServerStandsInFrontOfABotThisClientDrivesAndIsHit)
{
    for (const Stand& c : kStands)
        for (float distance : kDistances)
        {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(distance));
            UserInfor* remote = SendListWithRemote(c.remotePlayer);
            UserInfor* bot = Manager::User()->GetUserByUserSeq(SystemOfflinePacket::kFirstBotUserSeq + 1);
            ASSERT_NE(bot, nullptr);
            ASSERT_NE(remote, nullptr);
            const auto standAhead = [&]
            {
                const pf::Float3 at = bot->pCharModel->getPosition3D();
                const pf::Float3 ahead = Flat(bot->pCharModel->getNodeToWorldTransform().back());
                Move(c.opcode, at + ahead * distance, ahead * -1.0f);
                Frame();
            };
            // Listed anew, not entering, it has no spawn protection: the bot's own fire could soon kill it,
            // so the straight shots follow as soon as its model has glided to the spot.
            for (int frame = 0; frame < kGlideFrames; ++frame)
                standAhead();
            for (int shot = 0; shot < 3; ++shot)
            {
                standAhead();
                const pf::Float3 eye = bot->pCharModel->getPosition3D() + pf::Float3{0.0f, 4.0f, 0.0f};
                const pf::Float3 chest = remote->pCharModel->getPosition3D() + pf::Float3{0.0f, 4.0f, 0.0f};
                ASSERT_NEAR((chest - eye).length(), distance, 4.0f) << "the model glides behind the moves";
                ASSERT_EQ(remote->uState & 16u, 0u) << "alive";
                bot->vShotDir = (chest - eye).normalized();
                const std::size_t before = HitsBy(bot->uUserSeq);
                Cloud::MapData::GetGameScene()->Shoot(bot);
                EXPECT_GT(HitsBy(bot->uUserSeq), before) << "a straight shot finds the body, shot " << shot;
            }
            // Its own aim errs by several units at 40 and more; near by it hits unaided.
            const std::size_t aimed = HitsBy(bot->uUserSeq);
            for (int frame = 0; frame < kSecondsFrames; ++frame)
                standAhead();
            if (distance <= 10.0f)
            {
                EXPECT_GT(HitsBy(bot->uUserSeq), aimed) << "the bot's own shots";
            }
        }
}

// The player stands still and drags the view onto the remote user's chest, which the server keeps
// moving to the spot ahead of it; the automatic fire hits it.
TEST_F(RemoteUserHitTest, AUserMovedOnlyByTheServerOnThePlayersCrosshairIsHit)
{
    Common::GetMyClientData()->bAutoFire = true;
    for (const Stand& c : kStands)
        for (float distance : kDistances)
        {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(distance));
            UserInfor* remote = SendListWithRemote(c.remotePlayer);
            UserInfor* me = UserInfoManager::MyClient;
            ASSERT_NE(me, nullptr);
            ASSERT_NE(remote, nullptr);
            const std::size_t before = HitsBy(me->uUserSeq);
            for (int frame = 0; frame < kSecondsFrames * 2; ++frame)
            {
                const pf::ViewCamera* camera = Cloud::CameraData::GetCamera();
                ASSERT_NE(camera, nullptr);
                const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
                const pf::Float3 ahead = Flat(forward);
                Move(c.opcode, me->pCharModel->getPosition3D() + ahead * distance, ahead * -1.0f);
                const pf::Float3 from =
                    camera->getPosition3D() - forward * Cloud::CameraData::GetCameraDistanceZ();
                const pf::Float3 chest = remote->pCharModel->getPosition3D() + pf::Float3{0.0f, 3.0f, 0.0f};
                const float run = std::max(pf::Float3{forward.x, 0.0f, forward.z}.length(), 1e-3f);
                const float across = pf::Float3{chest.x - from.x, 0.0f, chest.z - from.z}.length();
                const float height = from.y + forward.y / run * across;
                if (std::fabs(height - chest.y) > 0.5f)
                    Cloud::MapData::GetGameScene()->MyRotation(
                        pf::Float2{0.0f, height > chest.y ? -0.2f : 0.2f});
                Frame();
            }
            EXPECT_GT(HitsBy(me->uUserSeq), before);
        }
}

} // namespace
