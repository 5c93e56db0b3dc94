// The nearest map hit along a ray: walking the collision grid cell by cell (each object tested once,
// stopping in the cell of the nearest hit) against testing every object of the collision list. The
// counter is the grid walk's time over the whole-list walk's.
#include "Common/CPList.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "SideBySide.h"
#include "pf/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace
{

// Builds a random field of boxes and a set of level rays, and finds the nearest hit of a ray in
// two ways that must agree. Both walks start from a huge distance that HitBox lowers on each
// nearer hit, so 1e30 comes back when nothing is hit. The grid walk also marks the objects it has
// tested, so it changes the grid's flags and clears them at the start of each ray. The benchmark
// first compares both answers for all rays and then times them side by side.
struct Map
{
    explicit Map(int side)
    {
        // A fixed seed repeats the same random sequence on each run.
        std::mt19937 random(77);
        // The field grows with the object count, so the density stays at one object per 100 by 100
        // square: side 10 puts 100 objects on 1000 by 1000.
        std::uniform_real_distribution<float> at(0.0f, side * 100.0f), size(2.0f, 30.0f);
        const std::vector<pf::VertexAttrib> layout{pf::VertexAttrib::Position, pf::VertexAttrib::Normal,
                                                   pf::VertexAttrib::TexCoord};
        for (int i = 0; i < side * side; ++i)
        {
            auto object = std::make_unique<MapObject>();
            object->m_nIndex = i + 1;
            pf::Ref<Sprite3DMergeExtend> model(Sprite3DMergeExtend::create());
            std::vector<float> v;
            std::vector<std::uint16_t> idx;
            Sprite3DMergeExtend::createBoxGeometry(v, idx, at(random), 5, at(random), size(random), 5,
                                                   size(random));
            model->addMesh(pf::MeshPart::createFromArrays("box", v, idx, layout));
            object->m_pSpr3d = model.get();
            models.push_back(model);
            all.AddTail(object.get());
            collision.AddTail(object.get());
            // The lists keep bare pointers. Moving the unique_ptr does not move the object, so
            // they stay good as long as this vector holds it.
            objects.push_back(std::move(object));
        }
        // The grid is built from the two lists, so they must be full by now.
        grid.initGrid(0, &all, &collision);
        for (int i = 0; i < 256; ++i)
            rays.emplace_back(pf::Float3{at(random), 5, at(random)},
                              pf::Float3{size(random) - 16, 0, size(random) - 16}.normalized());
    }

    float ByGrid(const pf::Ray3& ray)
    {
        float best = 1e30f;
        GridMap::Cell* hitCell = nullptr;
        GridMap::RayIterator it;
        GridMap::Cell* cell = it.begin(&ray, &grid);
        grid.clearCheckedFlags();
        while (cell)
        {
            for (MapObject* o : cell->m_listObjects)
            {
                // An object may be listed in several cells, and the flag skips it after its first
                // test.
                if (!o || grid.getCheckedFlag(o))
                    continue;
                grid.setCheckedFlag(o, true);
                pf::Float3 point;
                // The hit point may lie in a later cell than the one being walked, so its cell is
                // remembered, not assumed to be the current one.
                if (ray.HitBox(o->m_pSpr3d->getWorldBox(), best, nullptr, &point))
                    hitCell = grid.getCellByPos(point);
            }
            // Stopping at the first hit would be wrong. If a box listed in cell A is hit only in
            // cell B, another object in B may be nearer, so the walk goes on until it has tested
            // B.
            if (hitCell == cell)
                break;
            cell = it.moveToNext();
        }
        return best;
    }

    float ByList(const pf::Ray3& ray)
    {
        float best = 1e30f;
        __Position pos = collision.GetHeadPosition();
        while (pos)
        {
            // GetNext returns the current entry and moves pos on, which ends the loop after the
            // tail.
            auto* o = static_cast<MapObject*>(collision.GetNext(pos));
            ray.HitBox(o->m_pSpr3d->getWorldBox(), best);
        }
        return best;
    }

    std::vector<std::unique_ptr<MapObject>> objects;
    std::vector<pf::Ref<Sprite3DMergeExtend>> models;
    CPList all, collision;
    GridMap grid;
    std::vector<pf::Ray3> rays;
};

void BM_NearestMapHit(benchmark::State& state)
{
    pf::Runtime::ResetForTest();
    {
        Map map(static_cast<int>(state.range(0)));
        std::size_t next = 0;
        // The distances are compared exactly, so even a rounding difference stops the timing.
        for (const pf::Ray3& ray : map.rays)
            if (map.ByGrid(ray) != map.ByList(ray))
            {
                state.SkipWithError("the two walks disagree");
                break;
            }
        // Only the list walk advances next, so a grid walk followed by a list walk uses the same
        // ray. After ray 255 the index wraps to 0.
        benchsupport::SideBySide(
            state, "grid/list",
            [&] { benchmark::DoNotOptimize(map.ByGrid(map.rays[next % map.rays.size()])); },
            [&] { benchmark::DoNotOptimize(map.ByList(map.rays[next++ % map.rays.size()])); });
        state.SetLabel(std::to_string(map.objects.size()) + " objects");
    }
    // The map's scope has closed, so its models are released before the runtime is reset.
    pf::Runtime::ResetForTest();
}
// The argument is the side of the field: 100 and 900 objects.
BENCHMARK(BM_NearestMapHit)->Arg(10)->Arg(30);

} // namespace
