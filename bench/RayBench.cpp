// The crosshair's hit pass (candidates, map, users) and an 8-pellet shot's user tests for sixteen users
// on the 2,000-box map, each timed beside a bare loop of the same ray-box tests (every user's head and
// body box moved to the world and hit by the same rays). Counters: the pass's time over the bare
// loop's, and heap allocations per pass.
#include "BenchMap.h"
#include "CountingAllocator.h"
#include "SideBySide.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "System/RayTestInfo.h"
#include "UtilFunction/UtilCollision.h"
#include "support/BattleStatics.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstring>
#include <vector>

namespace
{

using namespace UtilCollision;

constexpr int kUsers = 16;
constexpr int kPellets = 8;
constexpr const char* kBody = "ray_bench_body.c3b";

// The battle setup that the benchmarks share. It sets global state (Manager, GameData, CameraData,
// MyClient, the ray list) that the destructor takes down, so two instances must not overlap. Each
// benchmark builds its own before its timed loop.
class Shooters
{
public:
    Shooters()
    {
        Manager::Initialize();
        m_map.Build();
        Cloud::GameData::SetIsOptimizeTest(true);
        Cloud::GameData::SetGameTime(100.0f);
        pf::ModelEntry entry;
        entry.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 5.0f, 1.0f});
        // The bones have to be in the entry before ModelNode::create(kBody) runs, because the head
        // and spine attach nodes are used directly further down.
        for (const std::string* bone : {&kBoneHead, &kBoneSpine, &kBoneLeftForearm})
            entry.bones.push_back({*bone, "", pf::Matrix4()});
        pf::ModelBook::Get().Register(kBody, entry);
        std::memset(&m_weapon, 0, sizeof m_weapon);

        // The players stand in a fan in front of the camera, the aim passing the middle ones.
        UserInfoManager* users = Manager::User();
        for (int i = 0; i < kUsers; ++i)
        {
            UserInfor* user = users->AllocUser(static_cast<unsigned int>(i + 1));
            user->uUserSeq = static_cast<unsigned int>(i + 1);
            user->btChar = 1;
            // Even indices share team 0 with the shooter and odd ones are team 1, which gives
            // seven mates and eight enemies. The order counts within a team: users 2 and 3 both
            // get 1.
            user->btTeam = i == 0 ? 0 : static_cast<unsigned char>(i % 2);
            user->btOrder = static_cast<unsigned char>(i / 2);
            user->pWeaponData[0] = &m_weapon;
            pf::Ref<pf::ModelNode> model(pf::ModelNode::create(kBody));
            // User 0 stands 5 units ahead of the camera. The rest run from (1036, 989.5) to (1120,
            // 1010.5) in x and z, and index 8 lands on z 1000, straight along the aim.
            const float x = i == 0 ? 1000.0f : 1030.0f + 6.0f * static_cast<float>(i);
            const float z = i == 0 ? 1000.0f : 1000.0f + 1.5f * static_cast<float>(i - 8);
            model->setPosition3D({x, 20.0f, z});
            // The tagged children mark where the hit boxes hang; GetCurrentOBBInChar is given the
            // same bone names and tags in Bare.
            model->getAttachNode(kBoneHead)->addChild(pf::SceneNode::create(), 0, kTagHeadBox);
            model->getAttachNode(kBoneSpine)->addChild(pf::SceneNode::create(), 0, kTagSpineBox);
            user->pCharModel = model.get();
            // The plain and the _BONE entry get equal boxes, so the crosshair and the shot face
            // the same geometry whichever one they read.
            user->obbHitBox[HIT_BOX_SPINE] = user->obbHitBox[HIT_BOX_SPINE_BONE] =
                pf::OBox3(pf::Box3({-0.5f, 0.5f, -0.5f}, {0.5f, 3.5f, 0.5f}));
            user->obbHitBox[HIT_BOX_HEAD] = user->obbHitBox[HIT_BOX_HEAD_BONE] =
                pf::OBox3(pf::Box3({-0.4f, 3.5f, -0.4f}, {0.4f, 4.5f, 0.4f}));
            // The user is given model.get(), so this reference keeps the model alive for the life
            // of the fixture.
            m_models.push_back(model);
            m_users.push_back(user);
        }
        UserInfoManager::MyClient = m_users[0];
        m_camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 1000);
        m_camera->setPosition3D({995.0f, 23.0f, 1000.0f});
        m_camera->lookAt({1100.0f, 22.0f, 1000.0f});
        Cloud::CameraData::SetCamera(m_camera.get());
        m_scene = pf::Create<GameScene>();
        m_aim = pf::Ray3({995.0f, 23.0f, 1000.0f}, {1.0f, -0.01f, 0.0f});
        for (int p = 0; p < kPellets; ++p)
        {
            // Runs from -0.016 to 0.012 and is added to both y and z, so the pellets spread along
            // a diagonal. Pellet 4 has zero jitter and follows the aim.
            const float jitter = 0.004f * static_cast<float>(p - kPellets / 2);
            m_pellets.push_back(
                pf::Ray3(m_aim.origin, pf::Float3{1.0f, -0.01f + jitter, jitter}.normalized()));
        }
        // Clearing a vector keeps its capacity, so passes that stay within 64 entries never grow
        // the list while being measured.
        g_vecRayTestInfos.reserve(64);
    }
    ~Shooters()
    {
        // Members are destroyed only after this body. The global pointers are therefore cleared
        // while their targets still exist, and the scene is dropped by hand so that it goes before
        // Manager::Finalize.
        g_vecRayTestInfos.clear();
        Cloud::CameraData::SetCamera(nullptr);
        UserInfoManager::MyClient = nullptr;
        Cloud::GameData::SetIsOptimizeTest(false);
        m_scene = nullptr;
        Manager::Finalize();
    }

    // What the battle step does for the crosshair once a frame.
    void Crosshair()
    {
        // Without this, candidates from the previous pass would still be in the list.
        g_vecRayTestInfos.clear();
        m_scene->CollectRayInfos(m_aim, *m_users[0]);
        unsigned char kind = 0;
        float distance = FLT_MAX;
        m_scene->ProcessRayInfos(kind, distance, *m_users[0], m_camera.get());
        benchmark::DoNotOptimize(kind);
        benchmark::DoNotOptimize(distance);
    }

    // The user tests of one 8-pellet shot.
    void Shot()
    {
        // Built once per shot and shared by all eight pellets, so its cost is spread over them.
        const GameScene::ShotView view = GameScene::BeginShotView(m_camera.get());
        UserInfor& me = *m_users[0];
        g_vecRayTestInfos.clear();
        // One hand-made candidate at unlimited distance replaces the collecting step, leaving map
        // work out of the shot. The reference taken next points into the list, so the list must
        // not reallocate while the pellets run.
        g_vecRayTestInfos.push_back({m_aim, FLT_MAX, 0, nullptr});
        const sRayTestInfo& candidate = g_vecRayTestInfos.front();
        for (const pf::Ray3& pellet : m_pellets)
        {
            // Starts afresh for each pellet but carries over from user to user, so a pellet's
            // later tests see the best hit so far.
            float best = FLT_MAX;
            unsigned char kind = 0;
            UserInfor* target = nullptr;
            Manager::User()->ForEach(
                [&](UserInfor& user)
                { m_scene->ShotRayTestUser(me, user, candidate, pellet, view, best, kind, target); });
            benchmark::DoNotOptimize(target);
        }
    }

    // The same rays against every user's two boxes, nothing else.
    void Bare(const std::vector<pf::Ray3>& rays, bool crosshairBoxes)
    {
        // Picks the pair of boxes matching the pass it is compared with.
        const HitBox head = crosshairBoxes ? HIT_BOX_HEAD_BONE : HIT_BOX_HEAD;
        const HitBox spine = crosshairBoxes ? HIT_BOX_SPINE_BONE : HIT_BOX_SPINE;
        for (const pf::Ray3& ray : rays)
        {
            float best = FLT_MAX;
            // Includes the shooter, so a ray costs 32 box tests and a full shot 256.
            for (UserInfor* user : m_users)
            {
                pf::OBox3 box;
                GetCurrentOBBInChar(box, user->pCharModel, user->obbHitBox[head], kBoneHead, kTagHeadBox);
                ray.HitOBox(box, best);
                GetCurrentOBBInChar(box, user->pCharModel, user->obbHitBox[spine], kBoneSpine, kTagSpineBox);
                ray.HitOBox(box, best);
            }
            benchmark::DoNotOptimize(best);
        }
    }

    const std::vector<pf::Ray3>& Pellets() const { return m_pellets; }
    // Returns a new vector, so callers fetch it once before timing; Pellets returns a reference
    // and can be called inside the timed work.
    std::vector<pf::Ray3> Aim() const { return {m_aim}; }

private:
    // Declared first so that it is built before, and destroyed after, everything that may rely on
    // it.
    pf::test::Rig m_rig;
    testsupport::BattleStatics m_statics;
    benchsupport::BenchMap m_map;
    StWeaponData m_weapon{};
    std::vector<UserInfor*> m_users;
    std::vector<pf::Ref<pf::ModelNode>> m_models;
    std::vector<pf::Ray3> m_pellets;
    pf::Ray3 m_aim;
    pf::Ref<pf::ViewCamera> m_camera;
    pf::Ref<GameScene> m_scene;
};

template <class Pass> void CountAllocations(benchmark::State& state, Pass&& pass)
{
    // A warm-up pass outside the count, so that buffers growing on first use are not charged to
    // the steady state.
    pass();
    const std::int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        pass();
    // An average over the timed passes: 500 allocations in 1,000 passes give 0.5.
    state.counters["allocs_per_pass"] = benchmark::Counter(
        static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations()));
}

void BM_CrosshairPass(benchmark::State& state)
{
    Shooters shooters;
    CountAllocations(state, [&] { shooters.Crosshair(); });
}
BENCHMARK(BM_CrosshairPass);

void BM_CrosshairPassBesideBareLoop(benchmark::State& state)
{
    Shooters shooters;
    const std::vector<pf::Ray3> aim = shooters.Aim();
    // The benchmark's own time covers both callables; the counter is the figure to read.
    benchsupport::SideBySide(
        state, "pass_over_bare", [&] { shooters.Crosshair(); }, [&] { shooters.Bare(aim, true); });
}
BENCHMARK(BM_CrosshairPassBesideBareLoop);

void BM_PelletShot(benchmark::State& state)
{
    Shooters shooters;
    CountAllocations(state, [&] { shooters.Shot(); });
}
BENCHMARK(BM_PelletShot);

void BM_PelletShotBesideBareLoop(benchmark::State& state)
{
    Shooters shooters;
    // False selects the plain boxes, and the bare loop gets the same eight rays as the shot.
    benchsupport::SideBySide(
        state, "shot_over_bare", [&] { shooters.Shot(); }, [&] { shooters.Bare(shooters.Pellets(), false); });
}
BENCHMARK(BM_PelletShotBesideBareLoop);

} // namespace
