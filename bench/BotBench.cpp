// One 60 fps battle frame of an 8-against-8 match of bots this client controls, on the 2,000-box map
// with a 10 x 10 way-point graph along cleared walkways: the fixed steps with movement, side steps, the bot
// ticks with their route keeping and target search, the bots' shots and ray tests, the crosshair pass and,
// each fixed step, the local player's aim-assist candidates. Counters: the frame's time as a share of the
// 16.7 ms frame, heap allocations per frame once the match has run for a while, and how often aim assist
// found a target. The offline variant plays the match as an offline battle does: the title screen lies
// beneath, every shot, hit and respawn the bots send is answered by the offline server, and each answer
// goes the real receive path (the title's receiver, its managers, the battle dispatcher and the
// message's reader) within the frame that sent it.
#include "BenchMap.h"
#include "CountingAllocator.h"

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/MapWayPointMgr.h"
#include "System/SystemShotLine.h"
#include "Title/LobbyScene.h"
#include "UtilFunction/UtilCollision.h"
#include "UtilFunction/UtilModeCommon.h"
#include "support/BattleStatics.h"

#include "pf/Core.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

namespace
{

using namespace UtilCollision;

constexpr int kSide = 10;
constexpr float kSpacing = 200.0f;
constexpr float kOffset = 100.0f;
constexpr int kBotsPerTeam = 8;
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kFrameBudgetNs = 16.7e6;
constexpr const char* kBody = "bot_bench_body.c3b";
constexpr unsigned char kMode = 1;
// The stage type on which the fixed step runs aim assist.
constexpr unsigned char kStageAimAssist = 6;

int Index(int column, int row)
{
    return row * kSide + column;
}

std::string Name(int index)
{
    return "WP_" + std::to_string(index);
}

std::string NameList(const std::vector<int>& indices)
{
    std::string out = "[";
    for (std::size_t i = 0; i < indices.size(); ++i)
        out += (i ? ",\"" : "\"") + Name(indices[i]) + "\"";
    return out + "]";
}

// A grid of way points linked to their four neighbours, with next-hop tables cooked by breadth-first
// search; team 0 walks rows, team 1 columns, so the teams cross.
std::string GridScript()
{
    const int n = kSide * kSide;
    std::vector<std::vector<int>> links(n);
    for (int row = 0; row < kSide; ++row)
        for (int column = 0; column < kSide; ++column)
        {
            std::vector<int>& l = links[Index(column, row)];
            if (column > 0)
                l.push_back(Index(column - 1, row));
            if (column + 1 < kSide)
                l.push_back(Index(column + 1, row));
            if (row > 0)
                l.push_back(Index(column, row - 1));
            if (row + 1 < kSide)
                l.push_back(Index(column, row + 1));
        }
    std::vector<std::vector<int>> next(n, std::vector<int>(n, 255));
    for (int dest = 0; dest < n; ++dest)
    {
        std::vector<int> distance(n, -1);
        std::deque<int> open{dest};
        distance[dest] = 0;
        while (!open.empty())
        {
            const int at = open.front();
            open.pop_front();
            for (int other : links[at])
                if (distance[other] < 0)
                {
                    distance[other] = distance[at] + 1;
                    open.push_back(other);
                }
        }
        for (int at = 0; at < n; ++at)
            if (at != dest)
                for (int other : links[at])
                    if (distance[other] == distance[at] - 1)
                    {
                        next[at][dest] = other;
                        break;
                    }
    }
    std::string points;
    for (int i = 0; i < n; ++i)
    {
        const float x = kOffset + kSpacing * static_cast<float>(i % kSide);
        const float z = kOffset + kSpacing * static_cast<float>(i / kSide);
        std::string cooked;
        for (int d = 0; d < n; ++d)
            cooked += (d ? "," : "") + std::to_string(next[i][d]);
        std::vector<int> linked(links[i]);
        points += std::string(i ? "," : "") + "{\"NAME\":\"" + Name(i) +
                  "\",\"POS\":{\"X\":" + std::to_string(x) + ",\"Y\":0,\"Z\":" + std::to_string(z) +
                  "},\"LINK_ARRAY\":" + NameList(linked) + ",\"COOKED_DEST_ARRAY\":[" + cooked + "]}";
    }
    std::string sarn, tormo;
    for (int r = 0; r < 4; ++r)
    {
        std::vector<int> row, column;
        for (int k = 0; k < kSide; ++k)
        {
            row.push_back(Index(k, 2 * r + 1));
            column.push_back(Index(2 * r + 1, kSide - 1 - k));
        }
        sarn += (r ? "," : "") + NameList(row);
        tormo += (r ? "," : "") + NameList(column);
    }
    const std::string ring = NameList({Index(4, 4), Index(5, 4), Index(5, 5), Index(4, 5)});
    const std::string wide = NameList({Index(3, 3), Index(6, 3), Index(6, 6), Index(3, 6)});
    return "{\"MAP_WAY_POINT_ARRAY\":[{\"MODE_IDX\":" + std::to_string(kMode) + ",\"WAY_POINT_ARRAY\":[" +
           points + "],\"AI_ROUTE\":{\"USE_PATROL\":true,\"SARN_TEAM\":{\"ROUTE_ARRAY\":[" + sarn +
           "],\"PATROL_ARRAY\":[" + ring + "," + wide + "]},\"TORMO_TEAM\":{\"ROUTE_ARRAY\":[" + tormo +
           "],\"PATROL_ARRAY\":[" + wide + "," + ring + "]}}}]}";
}

// The map's walkways: boxes standing within reach of a grid line are switched off (the floor stays), so
// the routes run clear and the boxes between them stand as cover.
void ClearWalkways(unsigned char slot)
{
    constexpr float kHalfWidth = 3.5f;
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(slot);
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        auto* object = static_cast<MapObject*>(objects->GetNext(at));
        const pf::Box3& box = object->m_pSpr3d->getWorldBox();
        if (box.max.y <= 0.0f)
            continue;
        for (int k = 0; k < kSide; ++k)
        {
            const float line = kOffset + kSpacing * static_cast<float>(k);
            if ((box.min.x < line + kHalfWidth && box.max.x > line - kHalfWidth) ||
                (box.min.z < line + kHalfWidth && box.max.z > line - kHalfWidth))
                object->m_bEnable = false;
        }
    }
}

// The aim-assist step as the fixed step calls it for the local player, counted: a step that turned the
// view had a target.
class AimAssistScene : public GameScene
{
public:
    void UpdateAimAssist(float step) override
    {
        const float yaw = Cloud::CameraData::GetCameraAngleX();
        const float pitch = Cloud::CameraData::GetCameraAngleY();
        GameScene::UpdateAimAssist(step);
        ++steps;
        targets +=
            yaw != Cloud::CameraData::GetCameraAngleX() || pitch != Cloud::CameraData::GetCameraAngleY();
    }

    int steps = 0;
    int targets = 0;
};

class BotMatch
{
public:
    explicit BotMatch(bool offline)
    {
        Manager::Initialize();
        if (offline)
        {
            // The title first, as the application starts it: what it resets the match then sets.
            m_title = LobbyScene::createScene(true);
            // The title's own binding, counted on the way.
            SystemOfflinePacket::SetReceiveFunction(
                [this](int tag, char* body, int length)
                {
                    ++m_answers;
                    return m_title->OnReceive(tag, body, length);
                });
        }
        m_map.Build();
        ClearWalkways(m_map.Slot());
        Cloud::GameData::SetIsOptimizeTest(true);
        Cloud::GameData::SetGameState(1);
        Cloud::GameData::SetGameTime(100.0f);
        Cloud::MapData::SetMode(kMode);
        Cloud::MapData::SetStageType(kStageAimAssist);
        ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 1, sizeof(StCharacterData));
        StCharacterData hero{};
        hero.m_nHeroNumber = 1;
        hero.m_fMoveSpeed = 30.0f;
        hero.m_fJumpSpeed = 6.0f;
        ReferenceManager::Character.InsertChar(0, hero);
        std::memset(&m_weapon, 0, sizeof m_weapon);
        m_weapon.m_fMoveSpeedRate = 1.0f;
        m_weapon.m_fShootDelay = 0.15f;
        m_weapon.m_nMagazine = 30;

        KV_WAY_POINT::MapWayPointMgr* store = KV_WAY_POINT::MapWayPointMgr::GetOrCreate();
        store->Init();
        store->LoadMapWayPointScriptText(m_map.Slot(), GridScript());
        store->OnFinishedMapLoad(m_map.Slot(), kMode);

        pf::ModelEntry entry;
        entry.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        for (const std::string* bone : {&kBoneHead, &kBoneSpine, &kBoneLeftForearm})
            entry.bones.push_back({*bone, "", pf::Matrix4()});
        pf::ModelBook::Get().Register(kBody, entry);

        UserInfoManager* users = Manager::User();
        // The local player watches from a corner, out of earshot of the bots' steps and shots (the headless
        // audio keeps a record of every sound played); the bots start on their routes' first points.
        m_me = Add(*users, 1, 0, {50.0f, 0.0f, 50.0f}, true);
        UserInfoManager::MyClient = m_me;
        Common::GetMyClientData()->bAimAssist = true;
        for (int i = 0; i < 2 * kBotsPerTeam; ++i)
        {
            const unsigned char team = static_cast<unsigned char>(i % 2);
            const int route = (i / 2) % 4;
            const float along = kOffset + kSpacing * static_cast<float>(2 * route + 1);
            const pf::Float3 at = team == 0 ? pf::Float3{kOffset + 5.0f * static_cast<float>(i), 0.0f, along}
                                            : pf::Float3{along, 0.0f, 1900.0f - 5.0f * static_cast<float>(i)};
            UserInfor* bot = Add(*users, static_cast<unsigned int>(i + 2), team, at, false);
            bot->btAIRoute[1] = static_cast<unsigned char>(route);
            m_bots.push_back(bot);
        }
        // The far plane takes in the whole field, so the bots the player follows are aim-assist candidates.
        m_camera = pf::ViewCamera::createPerspective(60, 16.0f / 9.0f, 0.5f, 3000);
        m_camera->setPosition3D({50.0f, 10.0f, 40.0f});
        m_camera->lookAt({1000.0f, 5.0f, 1000.0f});
        Cloud::CameraData::SetCamera(m_camera.get());
        m_scene = pf::Create<AimAssistScene>();
        if (m_title)
        {
            // A player past the tutorial, which a fresh title would otherwise start.
            Cloud::GameData::SetIsTutorial(false);
            Cloud::NetData::SetIsOffline(true);
            Cloud::NetData::SetSelectedNetTag(LobbyScene::kNetGame);
            Cloud::MapData::SetGameScene(m_scene.get());
        }
        // The battle's start makes the tracers' line node; without it no tracer would ever retire.
        SystemShotLine::CreateShotLineDrawNode(m_scene.get());
    }
    ~BotMatch()
    {
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::NetData::SetIsOffline(false);
        SystemOfflinePacket::SetReceiveFunction(nullptr);
        m_title = nullptr;
        Cloud::CameraData::SetCamera(nullptr);
        UserInfoManager::MyClient = nullptr;
        KV_WAY_POINT::MapWayPointMgr::GetOrCreate()->Init();
        ReferenceManager::Character.Release();
        SystemShotLine::Clear();
        m_scene = nullptr;
        Manager::Finalize();
    }

    void Frame()
    {
        // The magazines stay full, so the bots fire as long as they live; a hit hurts only where the
        // offline server answers it.
        for (UserInfor* bot : m_bots)
            bot->btShotCount[0] = 0;
        // The local player follows one enemy a second, as a player would, so aim assist has candidates
        // near the crosshair to test against the walls.
        const UserInfor* enemy = m_bots[2 * ((m_frames++ / 60) % kBotsPerTeam) + 1];
        m_camera->lookAt(enemy->pCharModel->getPosition3D() + pf::Float3{0.0f, 2.0f, 0.0f});
        m_scene->update(kFrame);
        // The frame ends as the engine's does: what it made and nobody kept goes.
        pf::ReleasePool::Get().drain();
    }

    const AimAssistScene& Scene() const { return *m_scene; }
    std::int64_t Answers() const { return m_answers; }

    int Shooting() const
    {
        int n = 0;
        for (const UserInfor* bot : m_bots)
            n += (bot->btAIAction & 2) != 0;
        return n;
    }

private:
    UserInfor* Add(UserInfoManager& users, unsigned int seq, unsigned char team, const pf::Float3& at,
                   bool player)
    {
        UserInfor* user = users.AllocUser(seq);
        user->uUserSeq = seq;
        user->btChar = 1;
        user->btTeam = team;
        user->btUserType = player ? 1 : 2;
        user->bIsPlayer = player;
        user->bVisible = true;
        user->sHP = 100;
        user->uControlUserSeq = player ? 0 : 1;
        user->pWeaponData[0] = &m_weapon;
        user->btWeapon1 = 1;
        for (int r = 3; r < 6; ++r)
            user->btAIRoute[r] = 255;
        pf::Ref<pf::ModelNode> model(pf::ModelNode::create(kBody));
        model->setPosition3D(at);
        model->getAttachNode(kBoneHead)->addChild(pf::SceneNode::create(), 0, kTagHeadBox);
        model->getAttachNode(kBoneSpine)->addChild(pf::SceneNode::create(), 0, kTagSpineBox);
        user->pCharModel = model.get();
        user->vPosition = at;
        user->obbHitBox[HIT_BOX_SPINE] = user->obbHitBox[HIT_BOX_SPINE_BONE] =
            pf::OBox3(pf::Box3({-0.5f, 0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}));
        user->obbHitBox[HIT_BOX_HEAD] = user->obbHitBox[HIT_BOX_HEAD_BONE] =
            pf::OBox3(pf::Box3({-0.4f, 3.5f, -0.4f}, {0.4f, 4.5f, 0.4f}));
        m_models.push_back(model);
        return user;
    }

    pf::test::Rig m_rig;
    testsupport::BattleStatics m_statics;
    benchsupport::BenchMap m_map;
    StWeaponData m_weapon{};
    UserInfor* m_me = nullptr;
    int m_frames = 0;
    std::vector<UserInfor*> m_bots;
    std::vector<pf::Ref<pf::ModelNode>> m_models;
    pf::Ref<pf::ViewCamera> m_camera;
    pf::Ref<AimAssistScene> m_scene;
    pf::Ref<FrameworkScene> m_title;
    std::int64_t m_answers = 0;
};

void RunBotMatch(benchmark::State& state, bool offline)
{
    BotMatch match(offline);
    // Three minutes of play first: routes and patrols under way, fights started, every pool at its peak.
    for (int i = 0; i < 10800; ++i)
        match.Frame();
    using Clock = std::chrono::steady_clock;
    double ns = 0;
    int shooting = 0;
    const int steps = match.Scene().steps;
    const int targets = match.Scene().targets;
    const std::int64_t answers = match.Answers();
    const std::int64_t before = benchsupport::Allocations();
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        match.Frame();
        ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        shooting += match.Shooting();
    }
    // Offline, time over sends the match's end, and what follows is no longer play.
    if (offline && UtilModeCommon::IsTimeOver())
        state.SkipWithError("the match ran out of time while measured");
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(benchsupport::Allocations() - before) / frames);
    state.counters["share_of_16.7ms"] = benchmark::Counter(ns / frames / kFrameBudgetNs);
    state.counters["bots_shooting"] = benchmark::Counter(static_cast<double>(shooting) / frames);
    const int aimSteps = match.Scene().steps - steps;
    state.counters["aim_assist_steps_per_frame"] = benchmark::Counter(static_cast<double>(aimSteps) / frames);
    state.counters["aim_target_share"] = benchmark::Counter(
        aimSteps > 0 ? static_cast<double>(match.Scene().targets - targets) / aimSteps : 0.0);
    state.counters["offline_answers_per_frame"] =
        benchmark::Counter(static_cast<double>(match.Answers() - answers) / frames);
}

// The bots' messages go nowhere: no connection, no answers.
void BM_BotMatchFrame(benchmark::State& state)
{
    RunBotMatch(state, false);
}
BENCHMARK(BM_BotMatchFrame);

void BM_BotMatchFrameOffline(benchmark::State& state)
{
    RunBotMatch(state, true);
}
// Offline the match ends at 360 s of game time: the frames measured stay inside it.
BENCHMARK(BM_BotMatchFrameOffline)->Iterations(3000);

} // namespace
