// A town built by its own initialisation on the stage, over a small fixture map standing in slot 18:
// a floor, two walls (one stops the camera), a ramp and a jump stand. The town's HUD is a spy, so the
// HUD events the frame raises are read back in order.
#pragma once

#include "battle/MapBoxes.h"
#include "support/BattleStatics.h"
#include "ui/TownFixture.h"
#include "ui/TownSpies.h"

#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/UtilMap.h"
#include "System/MapLoadSystem.h"
#include "System/UpdateCounterSystem.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/World3D.h"

#include <algorithm>
#include <string>
#include <vector>

namespace towntest
{

constexpr unsigned char kTownSlot = 18;

// The fixture town's objects, by name.
struct FixtureTown
{
    MapObject* floor = nullptr;
    MapObject* wall = nullptr;    // stops the camera
    MapObject* farWall = nullptr; // behind the wall along +x
    MapObject* ramp = nullptr;
    MapObject* jumpStand = nullptr;
};

inline FixtureTown& Fixture()
{
    static FixtureTown town;
    return town;
}

// Builds the fixture in the slot as its map would, then the slot's grid.
inline void BuildFixtureTown(unsigned char slot)
{
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    FixtureTown& t = Fixture();
    t.floor = battletest::AddMapBox(layer, pf::Box3{{-200, -2, -200}, {200, 0, 200}}, slot);
    t.wall = battletest::AddMapBox(layer, pf::Box3{{40, 0, -20}, {50, 40, 20}}, slot, true, true);
    t.farWall = battletest::AddMapBox(layer, pf::Box3{{140, 0, -20}, {150, 40, 20}}, slot, true, true);
    t.ramp = battletest::AddMapBox(layer, pf::Box3{{-80, 0, 60}, {-40, 20, 100}}, slot);
    t.jumpStand = battletest::AddMapBox(layer, pf::Box3{{-10, 0, -90}, {10, 2, -70}}, slot);
    t.jumpStand->m_vJumpTarget = pf::Float3{0, 60, -150};
}

class TownLifeFixture : public TownFixture
{
public:
    void SetUp() override
    {
        testsupport::BattleStatics::Reset();
        Manager::Initialize();
        Fixture() = FixtureTown{};
        Cloud::MapData::SetMode(1);
        // Offline the first player added is the local one, and no movement message leaves.
        Cloud::NetData::SetIsOffline(true);
        MapLoadSystem::SetSlotBuilder(kTownSlot, [](unsigned char slot) { BuildFixtureTown(slot); });
        // The idle clip every new body runs.
        Cloud::CharData::AddCharacterAnimation(0, 0, "ch02_01_idle07.c3b");
        PutHUD();
        Build();
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.1f, 400.0f);
        town->addChild(camera);
        Cloud::CameraData::SetCamera(camera);
    }

    void TearDown() override
    {
        LeaveTown();
        MapLoadSystem::ResetSlotBuilders();
        UtilMap::RemoveAllMapDatas();
        Manager::Finalize();
        testsupport::BattleStatics::Reset();
        Cloud::GameData::SetIsOptimizeTest(true);
        Cloud::NetData::SetIsOffline(false);
    }

    // The town goes as it does on the return to the title: its hosting scene is replaced.
    void LeaveTown()
    {
        if (!town)
            return;
        pf::Stage::Get().replaceScene(pf::ScreenRoot::create());
        rig.Advance();
        town = nullptr;
    }

    // A user of the town as the dispatcher adds it, placed at p.
    UserInfor* Join(unsigned int seq, unsigned char hero, unsigned char team, const pf::Float3& p = {})
    {
        UserInfor* user = town->AddUser(hero, 0, 1, 0, seq, 0, team, true);
        if (user && user->pCharModel)
        {
            user->vPosition = p;
            user->pCharModel->setPosition3D(p);
        }
        return user;
    }

    // The HUD the town is built with.
    virtual void PutHUD() { Put<SpyHUD>(Tag::UILobbyHUD); }

    int Count(const std::string& call) const
    {
        return static_cast<int>(std::count(Calls().begin(), Calls().end(), call));
    }

    pf::ViewCamera* camera = nullptr;
};

} // namespace towntest
