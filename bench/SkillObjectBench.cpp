// The skill objects' entity update of one fixed step on the 2,000-box map: eight frog turrets of the local
// player (hero 13) among sixteen users, half of them enemies walking circles past the turrets, so that
// each step some turrets search (a sight ray per enemy in range) and others shoot (the map ray, every
// user's box and the reports). The messages go nowhere (no connection). Counters: the step's time as a
// share of its 50 us budget, heap allocations per step, and how many turrets were shooting.
// Eight drones hover over eight of the walking users (hero 21, seen from this client: each step they
// follow their owner, test the map above them on the grid, turn, and half of them play their shots).
#include "BenchMap.h"
#include "CountingAllocator.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CKarogTurret.h"
#include "Hero/PlugObject.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "System/SystemShotLine.h"
#include "support/BattleStatics.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace
{

constexpr float kStep = 1.0f / 30.0f;
constexpr double kBudgetNs = 50e3;
constexpr int kTurrets = 8;
constexpr int kDrones = 8;
constexpr int kUsers = 16;
constexpr const char* kBody = "skill_object_bench_body.c3b";
constexpr float kOrbit = 35.0f;

class TurretField
{
public:
    TurretField()
    {
        Manager::Initialize();
        m_map.Build();
        Cloud::GameData::SetIsOptimizeTest(true);
        Cloud::GameData::SetGameState(1);
        Cloud::GameData::SetGameTime(m_time);
        Cloud::MapData::SetMode(1);
        ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 2, sizeof(StCharacterData));
        StCharacterData carog{};
        carog.m_nHeroNumber = CKarogTurret::kHero;
        carog.m_nMaxHP = 140;
        carog.m_nSkillDamage = 12;
        carog.m_fArg1 = 400.0f; // the turret's health
        carog.m_fArg2 = 60.0f;  // detection range
        carog.m_fArg3 = 50.0f;  // attack range
        carog.m_fArg4 = 0.5f;   // shot delay
        ReferenceManager::Character.InsertChar(0, carog);
        StCharacterData plug{};
        plug.m_nHeroNumber = PlugObject::kHero;
        plug.m_nMaxHP = 140;
        plug.m_nSkillDamage = 10;
        plug.m_fArg1 = 350.0f; // the drone's health
        plug.m_fArg2 = 35.0f;  // detection range
        plug.m_fArg3 = 30.0f;  // attack range
        ReferenceManager::Character.InsertChar(1, plug);

        pf::ModelEntry body;
        body.box = pf::Box3({-3.0f, 0.0f, -3.0f}, {3.0f, 7.5f, 3.0f});
        pf::ModelBook::Get().Register(kBody, body);
        // The sample turret's box: its rays leave from 2.5 above the floor.
        pf::ModelEntry frog;
        frog.box = pf::Box3({-4.0f, 0.0f, -4.0f}, {4.0f, 10.0f, 4.0f});
        pf::ModelBook::Get().Register(CKarogTurret::kModelFile, frog);
        pf::ModelEntry drone;
        drone.box = pf::Box3({-10.0f, -4.0f, -10.0f}, {10.0f, 4.0f, 10.0f});
        pf::ModelBook::Get().Register(PlugObject::kModelFile, drone);

        m_scene = pf::Create<GameScene>();
        m_layer = pf::LayerNode::create();
        m_scene->addChild(m_layer.get());
        Cloud::MapData::SetLayer(m_layer.get());
        g_EntityObjectManager.Release();
        g_EntityObjectManager.SetGameScene(m_scene.get());
        SystemShotLine::CreateShotLineDrawNode(m_scene.get());

        // The local player stands in a far corner, out of earshot (the headless audio keeps every sound
        // played); its mates stand near the turrets, where the search passes over them.
        UserInfoManager* users = Manager::User();
        m_me = Add(*users, 1, 0, {1950.0f, 0.0f, 1950.0f});
        m_me->btChar = CKarogTurret::kHero;
        UserInfoManager::MyClient = m_me;
        GameSoundMgr::s_inst.SetListenerPos(m_me);
        for (int i = 0; i < kTurrets; ++i)
            m_centres.push_back({200.0f + 200.0f * static_cast<float>(i), 0.0f, 1000.0f});
        for (int i = 1; i < kUsers; ++i)
        {
            const unsigned char team = i % 2 == 0 ? 0 : 1;
            const pf::Float3 at = m_centres[static_cast<std::size_t>(i / 2) % m_centres.size()];
            UserInfor* user = Add(*users, static_cast<unsigned int>(i + 1), team, at + pf::Float3{10, 0, 0});
            if (team == 1)
                m_enemies.push_back(user);
        }
        for (int i = 0; i < kTurrets; ++i)
        {
            CKarogTurret* turret = CKarogTurret::Create(m_layer.get());
            turret->SetSendUser(m_me);
            turret->SetGameScene(m_scene.get());
            turret->SetOwnerUserSeq(m_me->uUserSeq);
            turret->SetHP(turret->GetMaxHP());
            turret->CreateHPUI();
            turret->SetMaterialOnTeam();
            turret->GetSprite3D()->setPosition3D(m_centres[static_cast<std::size_t>(i)]);
            turret->SetState(CKarogTurret::kStateSearching);
            g_EntityObjectManager.InsertEntityObject(static_cast<std::uint32_t>(i + 1), turret);
            m_turrets.push_back(turret);
        }
        for (int i = 0; i < kDrones; ++i)
        {
            UserInfor* owner = m_enemies[static_cast<std::size_t>(i) % m_enemies.size()];
            owner->btChar = PlugObject::kHero;
            PlugObject* drone = PlugObject::Create(m_layer.get());
            drone->SetSendUser(m_me);
            drone->SetGameScene(m_scene.get());
            drone->SetOwnerUserSeq(owner->uUserSeq);
            drone->SetTeam(owner->btTeam);
            drone->CreateHPUI();
            drone->SetMaterialOnTeam();
            drone->GetSprite3D()->setPosition3D(owner->vPosition + pf::Float3{0.0f, 12.0f, 0.0f});
            drone->SetState(i % 2 == 0 ? PlugObject::kStateShooting : PlugObject::kStateHovering);
            g_EntityObjectManager.InsertEntityObject(static_cast<std::uint32_t>(kTurrets + i + 1), drone);
        }
    }
    ~TurretField()
    {
        g_EntityObjectManager.Release();
        g_EntityObjectManager.SetGameScene(nullptr);
        SystemShotLine::Clear();
        Cloud::MapData::SetLayer(nullptr);
        UserInfoManager::MyClient = nullptr;
        ReferenceManager::Character.Release();
        m_scene = nullptr;
        Manager::Finalize();
    }

    // The world between two entity steps: the enemies walk their circles (some pass out of range or
    // behind boxes), the clock moves, the tracers age.
    void Between()
    {
        m_time += kStep;
        Cloud::GameData::SetGameTime(m_time);
        for (std::size_t i = 0; i < m_enemies.size(); ++i)
        {
            const float angle = 0.7f * m_time + static_cast<float>(i);
            const float radius = kOrbit + 20.0f * std::sin(0.3f * m_time + static_cast<float>(i));
            const pf::Float3 at = m_centres[i % m_centres.size()] +
                                  pf::Float3{radius * std::cos(angle), 0.0f, radius * std::sin(angle)};
            m_enemies[i]->pCharModel->setPosition3D(at);
            m_enemies[i]->vPosition = at;
        }
        SystemShotLine::Update(kStep, *m_scene);
    }

    void Step() { g_EntityObjectManager.OnUpdate(kStep); }

    int Shooting() const
    {
        int n = 0;
        for (const CKarogTurret* turret : m_turrets)
            n += turret->GetState() == CKarogTurret::kStateShooting ? 1 : 0;
        return n;
    }

private:
    UserInfor* Add(UserInfoManager& users, unsigned int seq, unsigned char team, const pf::Float3& at)
    {
        UserInfor* user = users.AllocUser(seq);
        user->uUserSeq = seq;
        user->btChar = 1;
        user->btTeam = team;
        user->btUserType = 1;
        user->sHP = 100;
        user->fSpawnTime = 0.0f;
        pf::Ref<pf::ModelNode> model(pf::ModelNode::create(kBody));
        model->setPosition3D(at);
        user->pCharModel = model.get();
        user->vPosition = at;
        m_models.push_back(model);
        return user;
    }

    pf::test::Rig m_rig;
    testsupport::BattleStatics m_statics;
    benchsupport::BenchMap m_map;
    float m_time = 100.0f;
    UserInfor* m_me = nullptr;
    std::vector<pf::Float3> m_centres;
    std::vector<UserInfor*> m_enemies;
    std::vector<CKarogTurret*> m_turrets;
    std::vector<pf::Ref<pf::ModelNode>> m_models;
    pf::Ref<GameScene> m_scene;
    pf::Ref<pf::LayerNode> m_layer;
};

void BM_TurretEntityStep(benchmark::State& state)
{
    TurretField field;
    // A minute of play first: targets taken and lost, every pool at its peak.
    for (int i = 0; i < 1800; ++i)
    {
        field.Between();
        field.Step();
    }
    using Clock = std::chrono::steady_clock;
    double ns = 0;
    std::int64_t allocations = 0;
    int shooting = 0;
    for (auto _ : state)
    {
        field.Between();
        const std::int64_t before = benchsupport::Allocations();
        const auto t0 = Clock::now();
        field.Step();
        ns += std::chrono::duration<double, std::nano>(Clock::now() - t0).count();
        allocations += benchsupport::Allocations() - before;
        shooting += field.Shooting();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["share_of_50us"] = benchmark::Counter(ns / steps / kBudgetNs);
    state.counters["allocs_per_step"] = benchmark::Counter(static_cast<double>(allocations) / steps);
    state.counters["turrets_shooting"] = benchmark::Counter(static_cast<double>(shooting) / steps);
}
BENCHMARK(BM_TurretEntityStep);

} // namespace
