// One pass of the battle-royale draw filter over a full field of users in view, as the frame loop runs it
// after its steps. A steady pass should cost no allocation.
#include "CountingAllocator.h"

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "support/BattleStatics.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{

// Fills the user list with 100 users spread ahead of one camera, points the shared camera, map and
// client state at them, and then times UpdateDrawFilter on a scene. One pass runs before the
// allocation count is read, so what the first pass alone allocates stays out of allocs_per_pass.
// The shared pointers are cleared at the end, before the managers are finalized.
constexpr const char* kBody = "draw_filter_bench_body.c3b";
constexpr unsigned int kUsers = 100;

void BM_DrawFilter(benchmark::State& state)
{
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    Manager::Initialize();
    pf::ModelEntry entry;
    entry.box = pf::Box3({-1.0f, 0.0f, -1.0f}, {1.0f, 2.0f, 1.0f});
    pf::ModelBook::Get().Register(kBody, entry);
    UserInfoManager* users = Manager::User();
    std::vector<pf::Ref<pf::ModelNode>> models;
    for (unsigned int seq = 1; seq <= kUsers; ++seq)
    {
        UserInfor* user = users->AllocUser(seq);
        user->uUserSeq = seq;
        // Every fourth user is hidden, which leaves 75 of the 100 visible.
        user->bVisible = seq % 4 != 0;
        // A fan ahead of the camera, at many distances.
        const float row = static_cast<float>(seq / 10);
        // Seq 37 gives row 3 and column 2.5, so it stands at x 15, z 41. Over all users x runs
        // from -27 to 27 and z from 5 to 125.
        const float column = static_cast<float>(seq % 10) - 4.5f;
        user->vPosition = {column * 6.0f, 0.0f, 5.0f + row * 12.0f};
        pf::Ref<pf::ModelNode> model(pf::ModelNode::create(kBody));
        model->setPosition3D(user->vPosition);
        user->pCharModel = model.get();
        // The vector keeps a reference to each model for the whole run, beside the bare pointer
        // given to the user.
        models.push_back(model);
    }
    UserInfoManager::MyClient = users->GetUserByUserSeq(1);
    Cloud::CameraData::SetCameraUserInformation(UserInfoManager::MyClient);
    pf::Ref<pf::ViewCamera> camera(pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.5f, 500.0f));
    camera->setPosition3D({0.0f, 5.0f, -10.0f});
    camera->lookAt({0.0f, 0.0f, 60.0f});
    Cloud::CameraData::SetCamera(camera.get());
    Cloud::MapData::SetMode(6);
    Cloud::GameData::SetCharDrawLimit(15);
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    battle->UpdateDrawFilter();
    const std::int64_t before = benchsupport::Allocations();
    for (auto _ : state)
        battle->UpdateDrawFilter();
    state.counters["allocs_per_pass"] = benchmark::Counter(
        static_cast<double>(benchsupport::Allocations() - before) / static_cast<double>(state.iterations()));
    // The camera is released when this function returns, so the static pointer to it is dropped
    // first.
    Cloud::CameraData::SetCamera(nullptr);
    Cloud::CameraData::SetCameraUserInformation(nullptr);
    UserInfoManager::MyClient = nullptr;
    Manager::Finalize();
}
BENCHMARK(BM_DrawFilter);

} // namespace
