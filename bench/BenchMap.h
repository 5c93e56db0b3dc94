// A battle map slot of 2,000 boxes on a floor, with its collision list and built collision grid, for
// the benchmarks of what searches the map. The slot's lists point at the boxes while the map lives.
#pragma once

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"

#include "pf/Math.h"

#include <memory>
#include <random>
#include <vector>

namespace benchsupport
{

class BenchMap
{
public:
    static constexpr int kBoxes = 2000;
    // The boxes stand on the floor inside x and z 0..kExtent.
    static constexpr float kExtent = 2000.0f;

    explicit BenchMap(unsigned char slot = 0, unsigned int seed = 77) : m_slot(slot)
    {
        Cloud::MapData::SetMapType(slot);
        AddBox(pf::Box3({-100, -10, -100}, {kExtent + 100, 0, kExtent + 100}));
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> at(0.0f, kExtent), size(2.0f, 30.0f), height(5.0f, 20.0f);
        for (int i = 1; i < kBoxes; ++i)
        {
            const float x = at(random), z = at(random), w = size(random), d = size(random);
            AddBox(pf::Box3({x, 0, z}, {x + w, height(random), z + d}));
        }
    }
    BenchMap(const BenchMap&) = delete;
    BenchMap& operator=(const BenchMap&) = delete;
    ~BenchMap()
    {
        Cloud::MapData::GetMapObjects(m_slot)->RemoveAll();
        Cloud::MapData::GetMapCollisionObjects(m_slot)->RemoveAll();
        Cloud::MapData::GetGridMap(m_slot)->clear();
    }

    // A further collision box; call Build again to see it in the grid.
    MapObject* AddBox(const pf::Box3& box)
    {
        auto object = std::make_unique<MapObject>();
        object->m_nIndex = static_cast<int>(m_objects.size()) + 1;
        pf::Ref<Sprite3DMergeExtend> model(Sprite3DMergeExtend::create());
        std::vector<float> v;
        std::vector<std::uint16_t> idx;
        const pf::Float3 c = box.center(), h = box.extent() * 0.5f;
        Sprite3DMergeExtend::createBoxGeometry(v, idx, c.x, c.y, c.z, h.x, h.y, h.z);
        model->addMesh(pf::MeshPart::createFromArrays(
            "box", v, idx,
            {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        object->m_pSpr3d = model.get();
        m_models.push_back(model);
        MapObject* raw = object.get();
        Cloud::MapData::GetMapObjects(m_slot)->AddTail(raw);
        Cloud::MapData::GetMapCollisionObjects(m_slot)->AddTail(raw);
        m_objects.push_back(std::move(object));
        return raw;
    }

    void Build()
    {
        GridMap* grid = Cloud::MapData::GetGridMap(m_slot);
        grid->clear();
        grid->initGrid(m_slot, Cloud::MapData::GetMapObjects(m_slot),
                       Cloud::MapData::GetMapCollisionObjects(m_slot));
    }

    unsigned char Slot() const { return m_slot; }
    std::size_t Count() const { return m_objects.size(); }

private:
    unsigned char m_slot;
    std::vector<std::unique_ptr<MapObject>> m_objects;
    std::vector<pf::Ref<Sprite3DMergeExtend>> m_models;
};

} // namespace benchsupport
