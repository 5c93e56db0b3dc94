// Sixteen users firing every frame: muzzle flashes, hits (some last hits), cartridge cases, bullet
// holes and about 200 live tracers, then the effects' actions stepped. Once the pools have grown to
// what is on screen at once, a frame should allocate nothing and cost a small part of a 60 fps frame.
#include "CountingAllocator.h"

#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"
#include "System/SystemShotLine.h"
#include "support/BattleStatics.h"

#include "pf/Actions.h"
#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kUsers = 16;
// With a line living 0.1 s (six frames), this many a frame keeps about 200 queued.
constexpr int kLinesPerFrame = 34;

class Shooters
{
public:
    Shooters()
    {
        Manager::Initialize();
        Manager::Effect()->Initialize();
        m_layer = pf::Ref<pf::LayerNode>(pf::LayerNode::create());
        Cloud::MapData::SetLayer(m_layer.get());
        Cloud::MapData::SetMode(1);
        // The effects' actions run only on a running screen.
        m_root = pf::Ref<pf::ScreenRoot>(pf::ScreenRoot::create());
        m_rig.Stage().runWithScene(m_root.get());
        m_rig.Advance();
        m_scene = pf::Ref<GameScene>(pf::Create<GameScene>());
        m_root->addChild(m_scene.get());
        m_scene->addChild(m_layer.get(), GameScene::kZMapLayer);
        SystemShotLine::CreateShotLineDrawNode(m_scene.get());
        m_scene->InitEffectPools();
        UserInfoManager* users = Manager::User();
        for (unsigned int seq = 1; seq <= kUsers; ++seq)
        {
            UserInfor* user = users->AllocUser(seq);
            user->uUserSeq = seq;
            user->btTeam = static_cast<unsigned char>(seq % 2);
            user->vPosition = pf::Float3{static_cast<float>(seq) * 10.0f, 0.0f, 0.0f};
            user->pCharModel = pf::ModelNode::create();
            m_layer->addChild(user->pCharModel);
            m_scene->LoadBillShotSprite(*user);
            m_scene->LoadBillShotSpriteIceMode(*user);
            m_users.push_back(user);
        }
    }
    ~Shooters()
    {
        SystemShotLine::Clear();
        Cloud::MapData::SetLayer(nullptr);
        Manager::Finalize();
    }

    void Frame()
    {
        ++m_frame;
        int lines = 0;
        for (UserInfor* user : m_users)
        {
            const pf::Float3 at = user->vPosition;
            const pf::Float3 hit = at + pf::Float3{0.0f, 0.0f, 30.0f};
            const float turn = static_cast<float>((m_frame + user->uUserSeq) % 7) * 0.4f;
            m_scene->PlayBillShotSprite(user, pf::Float3{0.0f, 0.0f, 1.0f}, pf::Float3{turn, 0.0f, 1.0f},
                                        pf::Float3{0.0f, 1.0f, 0.0f});
            m_scene->PlayHurtSprite(hit, (m_frame % 5 == 0) ? 5 : 1, user->btTeam, m_frame % 30 == 0);
            m_scene->PlayBulletSprite(static_cast<unsigned char>(user->uUserSeq % 7), at,
                                      pf::Float3{0.5f, -1.0f, 0.0f}, false);
            // One hole a frame among all users: a hole stays 15 s.
            if ((m_frame + user->uUserSeq) % kUsers == 0)
                m_scene->PlayBulletMarkSprite(hit, pf::Float3{0.0f, 0.0f, -1.0f},
                                              static_cast<unsigned char>(user->uUserSeq % 7));
            for (int i = 0; i < 2 && lines < kLinesPerFrame; ++i, ++lines)
                SystemShotLine::Add(at, hit, pf::RgbaF(1.0f, 1.0f, 0.0f, 1.0f));
        }
        for (; lines < kLinesPerFrame; ++lines)
            SystemShotLine::Add(pf::Float3{}, pf::Float3{0.0f, 0.0f, 5.0f},
                                pf::RgbaF(1.0f, 1.0f, 1.0f, 1.0f));
        SystemShotLine::Update(kFrame, *m_scene);
    }
    void Step() { pf::ActionRunner::Get().update(kFrame); }

private:
    pf::test::Rig m_rig;
    testsupport::BattleStatics m_statics;
    pf::Ref<pf::ScreenRoot> m_root;
    pf::Ref<pf::LayerNode> m_layer;
    pf::Ref<GameScene> m_scene;
    std::vector<UserInfor*> m_users;
    unsigned int m_frame = 0;
};

void Report(benchmark::State& state, std::int64_t allocations)
{
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["share_of_60fps_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Long enough for every pool to reach its size: the holes' 15 s, the cases' 2 s.
constexpr int kWarmUpFrames = 1000;

// The effect and line work of one frame (the plays and the tracer update); the stepping of the
// effects' actions runs between the timed parts.
void BM_EffectFrame(benchmark::State& state)
{
    Shooters shooters;
    for (int i = 0; i < kWarmUpFrames; ++i)
    {
        shooters.Frame();
        shooters.Step();
    }
    std::int64_t allocations = 0;
    for (auto _ : state)
    {
        const std::int64_t before = benchsupport::Allocations();
        shooters.Frame();
        allocations += benchsupport::Allocations() - before;
        state.PauseTiming();
        const std::int64_t stepBefore = benchsupport::Allocations();
        shooters.Step();
        allocations += benchsupport::Allocations() - stepBefore;
        state.ResumeTiming();
    }
    Report(state, allocations);
}
BENCHMARK(BM_EffectFrame)->Iterations(600);

} // namespace
