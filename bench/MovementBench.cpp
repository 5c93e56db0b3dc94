// One fixed movement step of sixteen users on the 2,000-box map: walkers, jumpers in the air and
// users sliding along a wall. The grid step is timed alone (with its heap allocations per step) and
// beside the same step with the grid switched off, where every user walks the whole collision list;
// the counter is the grid step's time over the list step's.
#include "BenchMap.h"
#include "CountingAllocator.h"
#include "SideBySide.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "System/UserMoveSystem.h"
#include "support/BattleStatics.h"

#include "pf/Model3D.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr int kUsers = 16;
constexpr float kWallX = 1000.0f;

// Where each user starts every step, so every timed step does the same work.
struct Start
{
    pf::Float3 position;
    unsigned int state;
    bool rising;
    float clock;
    float input[2];
};

class Movers
{
public:
    Movers()
    {
        Manager::Initialize();
        ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 1, sizeof(StCharacterData));
        StCharacterData hero{};
        hero.m_nHeroNumber = 1;
        hero.m_fMoveSpeed = 30.0f;
        hero.m_fJumpSpeed = 6.0f;
        ReferenceManager::Character.InsertChar(0, hero);
        std::memset(&m_weapon, 0, sizeof m_weapon);
        m_weapon.m_fMoveSpeedRate = 1.0f;

        // A long wall for the sliders, then the grid over everything.
        m_map.AddBox(pf::Box3({kWallX, 0, 0}, {kWallX + 10, 40, benchsupport::BenchMap::kExtent}));
        m_map.Build();

        for (int i = 0; i < kUsers; ++i)
        {
            const float along = 100.0f + 110.0f * static_cast<float>(i);
            if (i < 6)
                m_starts.push_back({{along, 0, along}, 1, false, 0.0f, {0.6f, 0.8f}});
            else if (i < 11)
                m_starts.push_back({{along, 30, 2000.0f - along}, 1 | 2, true, 0.1f, {0.0f, 1.0f}});
            else
                m_starts.push_back({{kWallX - 3.5f, 0, along}, 1, false, 0.0f, {0.7f, 0.7f}});
        }
        UserInfoManager* users = Manager::User();
        for (int i = 0; i < kUsers; ++i)
        {
            UserInfor* user = users->AllocUser(static_cast<unsigned int>(i + 1));
            user->uUserSeq = static_cast<unsigned int>(i + 1);
            user->btChar = 1;
            user->btUserType = 1;
            user->bIsPlayer = true;
            user->pWeaponData[0] = &m_weapon;
            pf::Ref<pf::ModelNode> model(pf::ModelNode::create());
            user->pCharModel = model.get();
            m_models.push_back(model);
            m_users.push_back(user);
        }
        UserInfoManager::MyClient = m_users[0];
        m_scene = pf::Create<GameScene>();
    }
    ~Movers()
    {
        UserInfoManager::MyClient = nullptr;
        Cloud::GameData::SetIsOptimizeTest(false);
        ReferenceManager::Character.Release();
        m_scene = nullptr;
        Manager::Finalize();
    }

    void Step(bool grid)
    {
        Cloud::GameData::SetIsOptimizeTest(grid);
        for (int i = 0; i < kUsers; ++i)
        {
            UserInfor& user = *m_users[i];
            const Start& s = m_starts[i];
            user.vPosition = s.position;
            user.uState = s.state;
            user.bLaunch = s.rising;
            user.fAirTime = s.clock;
            user.fMoveInput[0] = s.input[0];
            user.fMoveInput[1] = s.input[1];
            UserMoveSystem::UpdatePosition(*m_scene, user, kStep);
        }
        benchmark::DoNotOptimize(m_users[0]->vPosition);
    }

private:
    pf::test::Rig m_rig;
    testsupport::BattleStatics m_statics;
    benchsupport::BenchMap m_map;
    StWeaponData m_weapon{};
    std::vector<Start> m_starts;
    std::vector<UserInfor*> m_users;
    std::vector<pf::Ref<pf::ModelNode>> m_models;
    pf::Ref<GameScene> m_scene;
};

void BM_MovementStep(benchmark::State& state)
{
    Movers movers;
    movers.Step(true);
    const std::int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        movers.Step(true);
    const std::int64_t allocations = benchsupport::Allocations() - before;
    state.counters["allocs_per_step"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_MovementStep);

void BM_MovementStepBesideListWalk(benchmark::State& state)
{
    Movers movers;
    benchsupport::SideBySide(
        state, "grid_over_list", [&] { movers.Step(true); }, [&] { movers.Step(false); });
}
BENCHMARK(BM_MovementStepBesideListWalk);

} // namespace
