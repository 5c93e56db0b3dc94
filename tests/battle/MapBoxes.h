// Collision objects of a map slot built from boxes, for the skills that search the map.
#pragma once

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"

#include <cstdint>
#include <vector>

namespace battletest
{

// A map object of the slot whose model spans box, on the layer; the slot's lists own the record.
// It joins the slot's collision list unless collides is false.
inline MapObject* AddMapBox(pf::SceneNode* layer, const pf::Box3& box, unsigned char slot = 0,
                            bool collides = true, bool stopsCamera = false)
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
    layer->addChild(model);
    object->m_pSpr3d = model;
    Cloud::MapData::GetMapObjects(slot)->AddTail(object);
    if (collides)
        Cloud::MapData::GetMapCollisionObjects(slot)->AddTail(object);
    return object;
}

} // namespace battletest
