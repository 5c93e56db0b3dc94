// The town's frame and its map ray query. A battle-royale town frame of 60 walking users is timed
// beside the battle frame of 60 users (town over battle, wanted at most 1); the grid walk of the ray
// query beside the collision-list form on a 2,000-box map (grid over list, wanted at most 0.1); and the
// heap allocations of a steady town frame (wanted 0).
#include "Battle/GameScene.h"
#include "BenchMap.h"
#include "CountingAllocator.h"
#include "SideBySide.h"

#include "App/FrameworkScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/UpdateCounterSystem.h"
#include "Town/TownScene.h"
#include "support/BattleStatics.h"

#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace
{

constexpr unsigned char kTownSlot = 18;
constexpr int kUsers = 60;
constexpr float kFrame = 1.0f / 60.0f;

// A running town on the stage over the bench map in its slot, with 60 users walking in circles.
struct BenchTown
{
    BenchTown()
    {
        Manager::Initialize();
        // As the host defines it: the HUD asks every second whether an ad is ready.
        pf::HostBridge::Get().Define("KorvantaRewardedAd", "IsReady", "()Z", [] { return false; });
        Cloud::MapData::SetMode(6);
        FrameworkScene* host = TownScene::createScene();
        pf::Stage::Get().runWithScene(host);
        rig.Advance();
        town = Cloud::MapData::GetTownScene();
        map.Build();
        Cloud::MapData::SetLoadMapIndex(kTownSlot);
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 400.0f);
        town->addChild(camera);
        Cloud::CameraData::SetCamera(camera);
        for (int i = 0; i < kUsers; ++i)
        {
            const auto seq = static_cast<unsigned int>(1000 + i);
            UserInfor* user = town->AddUser(static_cast<unsigned char>(1 + i % 28), 0, 1, 0, seq, 0,
                                            static_cast<unsigned char>(i % 2), false);
            const float a = static_cast<float>(i) * 0.37f;
            user->vPosition =
                pf::Float3{1000.0f + 200.0f * std::cos(a), 1.0f, 1000.0f + 200.0f * std::sin(a)};
            user->pCharModel->setPosition3D(user->vPosition);
            user->uState = 1;
            user->fMoveInput[1] = 1.0f;
            user->fMoveInput[0] = 0.3f;
        }
        Cloud::CameraData::SetCameraUserInformation(UserInfoManager::MyClient);
        UpdateCounterSystem::Reset();
    }
    ~BenchTown()
    {
        // The bench map owns its boxes: the town's teardown must not free them with its slot.
        Cloud::MapData::GetMapObjects(kTownSlot)->RemoveAll();
        Cloud::MapData::GetMapCollisionObjects(kTownSlot)->RemoveAll();
        Cloud::MapData::GetGridMap(kTownSlot)->clear();
        pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
        rig.Advance();
        Manager::Finalize();
    }
    void Frame() { town->update(kFrame); }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    benchsupport::BenchMap map{kTownSlot};
    TownScene* town = nullptr;
    pf::ViewCamera* camera = nullptr;
};

// The battle frame of the battle benchmark, with 60 users.
struct BenchBattle
{
    BenchBattle()
    {
        UserInfoManager* users = Manager::User();
        for (unsigned int seq = 1; seq <= kUsers; ++seq)
        {
            UserInfor* user = users->AllocUser(seq + 5000);
            user->uUserSeq = seq + 5000;
            user->btChar = static_cast<unsigned char>(1 + seq % 28);
            user->uControlUserSeq = 1;
        }
        battleCamera =
            pf::Ref<pf::ViewCamera>(pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 1000.0f));
        battle = pf::Ref<GameScene>(pf::Create<GameScene>());
    }
    void Frame()
    {
        // The battle reads the shared stores as a battle sets them; the town's are put back after.
        pf::ViewCamera* townCamera = Cloud::CameraData::GetCamera();
        Cloud::CameraData::SetCamera(battleCamera.get());
        Cloud::GameData::SetGameState(1);
        Cloud::MapData::SetMode(1);
        battle->update(kFrame);
        Cloud::GameData::SetGameState(0);
        Cloud::MapData::SetMode(6);
        Cloud::CameraData::SetCamera(townCamera);
    }

    pf::Ref<pf::ViewCamera> battleCamera;
    pf::Ref<GameScene> battle;
};

void BM_TownFrameBesideBattleFrame(benchmark::State& state)
{
    BenchTown town;
    BenchBattle battle;
    for (int i = 0; i < 30; ++i)
        town.Frame();
    benchsupport::SideBySide(
        state, "town_over_battle", [&] { town.Frame(); }, [&] { battle.Frame(); });
}
BENCHMARK(BM_TownFrameBesideBattleFrame);

void BM_TownSteadyFrameAllocations(benchmark::State& state)
{
    BenchTown town;
    for (int i = 0; i < 60; ++i)
        town.Frame();
    const std::int64_t before = benchsupport::Allocations();
    std::int64_t frames = 0;
    for (auto _ : state)
    {
        town.Frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(frames)
                   : 0;
}
BENCHMARK(BM_TownSteadyFrameAllocations);

void BM_TownRayGridBesideList(benchmark::State& state)
{
    BenchTown town;
    // Rays across the map at head height, seen by no camera test (any visibility).
    const pf::Ray3 rays[4] = {pf::Ray3({0, 8, 1000}, pf::Float3{1, 0, 0.05f}.normalized()),
                              pf::Ray3({1000, 8, 0}, pf::Float3{0.1f, 0, 1}.normalized()),
                              pf::Ray3({1000, 8, 1000}, pf::Float3{-1, 0, -1}.normalized()),
                              pf::Ray3({1500, 8, 300}, pf::Float3{-0.2f, 0, 1}.normalized())};
    float sink = 0.0f;
    auto query = [&](bool grid)
    {
        Cloud::GameData::SetIsOptimizeTest(grid);
        for (const pf::Ray3& ray : rays)
        {
            float distance = 3000.0f;
            town.town->SearchNearMapObject(ray, &distance, nullptr, true);
            sink += distance;
        }
    };
    benchsupport::SideBySide(
        state, "grid_over_list", [&] { query(true); }, [&] { query(false); });
    Cloud::GameData::SetIsOptimizeTest(true);
    benchmark::DoNotOptimize(sink);
}
BENCHMARK(BM_TownRayGridBesideList);

} // namespace
