// One battle frame with sixteen users: the once-per-frame work, the fixed steps with the per-user
// step and the bot tick, the crosshair ray and what follows the steps. A steady frame should cost
// no allocation and little time.
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "support/BattleStatics.h"

#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <benchmark/benchmark.h>

namespace
{

void BM_BattleFrame(benchmark::State& state)
{
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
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
    pf::Ref<pf::ViewCamera> camera(pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 1000.0f));
    Cloud::CameraData::SetCamera(camera.get());
    Cloud::GameData::SetGameState(1);
    Cloud::MapData::SetMode(1);
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    for (auto _ : state)
        battle->update(1.0f / 60.0f);
    Cloud::CameraData::SetCamera(nullptr);
    UserInfoManager::MyClient = nullptr;
    Manager::Finalize();
}
BENCHMARK(BM_BattleFrame);

} // namespace
