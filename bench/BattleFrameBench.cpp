// One battle frame with sixteen users: the once-per-frame work, the fixed steps with the per-user
// step and the bot tick, the crosshair ray and what follows the steps. A steady frame should cost
// no allocation and little time. Beside it, a frame of a running shooting-range round with a full
// wave of twenty standing targets, against the sample match's frame measured in the same run.
#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Mode/ModeMgr.h"
#include "Mode/RangeTarget.h"
#include "Mode/SingleTrainingMode.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"

#include "CountingAllocator.h"

#include "pf/Stage.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

namespace
{

constexpr float kFrame = 1.0f / 60.0f;

// The sample match: sixteen bots' records on a battle without its screen.
class SampleMatch
{
public:
    SampleMatch()
    {
        Manager::Initialize();
        UserInfoManager* users = Manager::User();
        for (unsigned int seq = 1; seq <= 16; ++seq)
        {
            UserInfor* user = users->AllocUser(seq);
            user->uUserSeq = seq;
            user->btChar = static_cast<unsigned char>(seq);
            user->uControlUserSeq = 1;
        }
        UserInfoManager::MyClient = users->GetUserByUserSeq(1);
        camera =
            pf::Ref<pf::ViewCamera>(pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 1000.0f));
        Cloud::CameraData::SetCamera(camera.get());
        Cloud::GameData::SetGameState(1);
        Cloud::MapData::SetMode(1);
        battle = pf::Ref<GameScene>(pf::Create<GameScene>());
    }
    ~SampleMatch()
    {
        battle.reset();
        Cloud::CameraData::SetCamera(nullptr);
        UserInfoManager::MyClient = nullptr;
        Manager::Finalize();
    }
    SampleMatch(const SampleMatch&) = delete;
    SampleMatch& operator=(const SampleMatch&) = delete;

    void Frame() { battle->update(kFrame); }

private:
    pf::Ref<pf::ViewCamera> camera;
    pf::Ref<GameScene> battle;
};

void BM_BattleFrame(benchmark::State& state)
{
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    SampleMatch match;
    for (auto _ : state)
        match.Frame();
}
BENCHMARK(BM_BattleFrame);

// A range round running on a battle entered from the town, twenty targets standing for the whole run.
void BM_RangeRoundFrame(benchmark::State& state)
{
    pf::test::Rig rig;
    testsupport::BattleStatics statics;

    // The sample match first, timed over the same number of frames the range gets below at most.
    double sampleNs = 0.0;
    int sampleFrames = 0;
    {
        SampleMatch match;
        for (int i = 0; i < 120; ++i)
            match.Frame();
        const auto t0 = std::chrono::steady_clock::now();
        for (; sampleFrames < 3000; ++sampleFrames)
            match.Frame();
        sampleNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    }
    statics.Reset();

    testsupport::OfflineServerRig server;
    UIMediatorGame::ResetTable();
    Manager::Initialize();
    MyClientData* account = Common::GetMyClientData();
    account->btCurrentChar = 3;
    account->uUserSeq = 77;
    Cloud::NetData::SetIsOffline(true);
    Cloud::MapData::SetMapType(12);
    Cloud::MapData::SetMode(12);
    Cloud::MapData::SetNextMapType(12);
    Cloud::MapData::SetNextMode(12);
    pf::Ref<FrameworkScene> host(GameScene::createScene());
    auto* scene = host ? dynamic_cast<GameScene*>(host->getChildByTag(0)) : nullptr;
    if (scene == nullptr)
    {
        state.SkipWithError("no range battle");
        return;
    }
    Cloud::MapData::SetGameScene(scene);
    rig.Stage().runWithScene(host.get());
    rig.Advance();

    Define::SingleMode::Shooting::stSettingConfig config;
    config.eWeaponType = Define::SingleMode::Shooting::WEAPON_TYPE_2;
    config.eDifficulty = Define::SingleMode::Shooting::DIFFICULTY_4;
    Mode::SingleTraining* range = Mode::Mgr::GetSingleTraining();
    range->Start(*scene, config);
    // The clock must not end the round within the run.
    if (Mode::m_pCurSingleShootingGameInfo != nullptr)
        Mode::m_pCurSingleShootingGameInfo->fTimeLimit = 1.0e9f;
    // A full wave: twenty targets over slot rows 4-6, standing far longer than the run.
    std::vector<std::uint32_t> first;
    for (const auto& entry : g_EntityObjectManager.GetEntityObjects())
        first.push_back(entry.first);
    for (std::uint32_t id : first)
        g_EntityObjectManager.DestroyEntityObject(id);
    for (int n = 0; n < 20; ++n)
        Mode::GenerateTargetObject(*scene,
                                   Mode::SingleTraining::kTargetIdBase + static_cast<std::uint32_t>(n), 5,
                                   1.0e6f, {4 + n / 10, n % 10}, n >= 10);
    rig.AdvanceTime(6.0f);

    std::int64_t allocations = 0;
    std::int64_t frames = 0;
    double rangeNs = 0.0;
    for (auto _ : state)
    {
        const std::int64_t before = benchsupport::Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        scene->update(kFrame);
        rangeNs += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
        allocations += benchsupport::Allocations() - before;
        ++frames;
    }
    std::int64_t standing = 0;
    for (const auto& entry : g_EntityObjectManager.GetEntityObjects())
        if (auto* target = dynamic_cast<RangeTarget*>(entry.second))
            standing += target->GetState() == RangeTarget::STATE_STANDING ? 1 : 0;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(frames > 0 ? static_cast<double>(allocations) / frames : 0);
    state.counters["targets_standing"] = benchmark::Counter(static_cast<double>(standing));
    state.counters["range_over_sample_match"] =
        benchmark::Counter(frames > 0 && sampleNs > 0 ? (rangeNs / frames) / (sampleNs / sampleFrames) : 0);
    state.counters["round_running"] = benchmark::Counter(range->IsPlayingGame(scene) ? 1 : 0);

    rig.Stage().emptyStack();
    host.reset();
    rig.Advance();
    Manager::Finalize();
}
BENCHMARK(BM_RangeRoundFrame);

} // namespace
