// A battle scene with a camera, a local player standing on a map slot and map objects of that slot,
// for the camera placement, the transparency pass and the map searches.
#pragma once

#include "BattleHudFixture.h"
#include "MapBoxes.h"

#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <vector>

namespace battletest
{

class MapViewFixture : public BattleHudFixture
{
protected:
    static constexpr unsigned char kSlot = 0;

    void SetUp() override
    {
        BattleHudFixture::SetUp();
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.5f, 1000.0f);
        Cloud::CameraData::SetCamera(camera.get());
        Cloud::MapData::SetMapType(kSlot);
        me = &AddUser(7);
        UserInfoManager::MyClient = me;
        GiveModel(*me, pf::Float3{0.0f, 0.0f, 0.0f});
    }

    void TearDown() override
    {
        Cloud::CameraData::SetCamera(nullptr);
        UserInfoManager::MyClient = nullptr;
        BattleHudFixture::TearDown();
    }

    void GiveModel(UserInfor& user, const pf::Float3& at)
    {
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        m_layer->addChild(model);
        model->setPosition3D(at);
        user.pCharModel = model;
        user.vPosition = at;
    }

    // A map object of the slot whose model spans box; the slot's list owns the record.
    MapObject* AddObject(const pf::Box3& box, bool collides = true, bool stopsCamera = false,
                         unsigned char slot = kSlot)
    {
        return AddMapBox(m_layer, box, slot, collides, stopsCamera);
    }

    void BuildGrid(unsigned char slot = kSlot)
    {
        Cloud::MapData::GetGridMap(slot)->initGrid(slot, Cloud::MapData::GetMapObjects(slot),
                                                   Cloud::MapData::GetMapCollisionObjects(slot));
    }

    pf::Ref<pf::ViewCamera> camera;
    UserInfor* me = nullptr;
};

} // namespace battletest
