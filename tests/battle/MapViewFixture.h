// A battle scene with a camera, a local player standing on a map slot and map objects of that slot,
// for the camera placement, the transparency pass and the map searches.
#pragma once

#include "BattleHudFixture.h"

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
        auto* object = new MapObject();
        object->m_nIndex = static_cast<int>(Cloud::MapData::GetMapObjects(slot)->GetCount()) + 1;
        object->m_bCamCollision = stopsCamera;
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        std::vector<float> v;
        std::vector<std::uint16_t> i;
        const pf::Float3 c = box.center(), h = box.extent() * 0.5f;
        Sprite3DMergeExtend::createBoxGeometry(v, i, c.x, c.y, c.z, h.x, h.y, h.z);
        model->addMesh(pf::MeshPart::createFromArrays(
            "box", v, i, {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        m_layer->addChild(model);
        object->m_pSpr3d = model;
        Cloud::MapData::GetMapObjects(slot)->AddTail(object);
        if (collides)
            Cloud::MapData::GetMapCollisionObjects(slot)->AddTail(object);
        return object;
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
