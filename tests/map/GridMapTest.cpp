/*
 * Checks a grid that sorts map objects by x and z into square cells of 100 units, and the walk of
 * a ray through those cells. The fixture makes objects with box models of known size, puts them on
 * two lists and hands these to initGrid, so the expected cells can be worked out by hand. The
 * first build measures the models and stores cell ranges; later initGrid calls refill the cells
 * from those ranges until clear() is called. The ray tests reuse the fixture with a 20 x 20 grid
 * and compare the walk with a simpler traversal in double precision.
 */
#include "Map/GridMap.h"
#include "Common/CPList.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace
{

using Cells = std::vector<std::pair<int, int>>; // (column, row)

// The lists refer to the objects by raw pointer, while m_objects owns them. A test that empties
// m_objects therefore has to empty both lists and clear the grid before it builds again.
class GridMapTest : public ::testing::Test
{
protected:
    // A map object whose model spans box, listed among the slot's objects and, when it collides,
    // on the collision list.
    MapObject* Add(const pf::Box3& box, bool collides = true)
    {
        auto object = std::make_unique<MapObject>();
        // The size is read before the push, so indices start at 1 and follow the order of
        // creation. The flag checks rely on this: four objects take 1 to 4, and 0 and 5 fall
        // outside.
        object->m_nIndex = static_cast<int>(m_objects.size()) + 1;
        // An empty box is how a test asks for an object without a model. Such an object still gets
        // an index and goes on the lists.
        if (!box.isEmpty())
        {
            pf::Ref<Sprite3DMergeExtend> model(Sprite3DMergeExtend::create());
            std::vector<float> v;
            std::vector<std::uint16_t> i;
            // The geometry call takes a centre and half sizes, not corners. A box from 150 to 250
            // on x becomes centre 200 and half size 50.
            const pf::Float3 c = box.center(), h = box.extent() * 0.5f;
            Sprite3DMergeExtend::createBoxGeometry(v, i, c.x, c.y, c.z, h.x, h.y, h.z);
            model->addMesh(pf::MeshPart::createFromArrays("box", v, i, kLayout));
            object->m_pSpr3d = model.get();
            // The local reference ends with this block, so m_models takes one of its own to keep
            // the model for the rest of the test.
            m_models.push_back(model);
        }
        // Taken before the move below, which leaves the unique_ptr null. The object itself stays
        // where it is when m_objects grows, so the pointer remains good on the lists.
        MapObject* raw = object.get();
        m_all.AddTail(raw);
        if (collides)
            m_collision.AddTail(raw);
        m_objects.push_back(std::move(object));
        return raw;
    }

    // Objects spanning x and z 0..250 (the grid's own example).
    void BuildExample()
    {
        Add(pf::Box3({0, 0, 0}, {100, 10, 100}));
        Add(pf::Box3({150, 0, 150}, {250, 20, 250}));
        m_grid.initGrid(3, &m_all, &m_collision);
    }

    // Lists the objects of a cell in order.
    std::vector<MapObject*> In(int row, int col) const
    {
        const GridMap::Cell* cell = m_grid.getCell(row, col);
        // A cell that does not exist and a cell without objects both give an empty list; tests
        // that care about the difference call getCell themselves.
        return cell ? std::vector<MapObject*>(cell->m_listObjects.begin(), cell->m_listObjects.end())
                    : std::vector<MapObject*>{};
    }

    // Every cell holding the object.
    Cells CellsOf(const MapObject* object) const
    {
        // The result runs row by row, so (2, 1) comes before (1, 2). The scan does not stop at a
        // match: an object listed twice in one cell appears twice here and fails the comparison.
        Cells out;
        for (int row = 0; row < m_grid.getRowCount(); ++row)
            for (int col = 0; col < m_grid.getColCount(); ++col)
                for (MapObject* o : m_grid.getCell(row, col)->m_listObjects)
                    if (o == object)
                        out.emplace_back(col, row);
        return out;
    }

    static const std::vector<pf::VertexAttrib> kLayout;
    // Declared before the grid, lists and models, so it is constructed ahead of them and destroyed
    // after them.
    pf::test::Rig m_rig;
    GridMap m_grid;
    CPList m_all;
    CPList m_collision;
    std::vector<std::unique_ptr<MapObject>> m_objects;
    std::vector<pf::Ref<Sprite3DMergeExtend>> m_models;
};

const std::vector<pf::VertexAttrib> GridMapTest::kLayout{pf::VertexAttrib::Position, pf::VertexAttrib::Normal,
                                                         pf::VertexAttrib::TexCoord};

// Bounds of 0..250 grown by 100 on each side give -100..350. That is 450 units, or 4 whole cells
// plus one, hence 5 cells ending at 400 rather than 350. Only x and z grow; the height stays
// 0..20.
TEST_F(GridMapTest, TheExampleGridCoversTheObjectsGrownByACell)
{
    BuildExample();
    EXPECT_FALSE(m_grid.isNeedFirstInit());
    EXPECT_EQ(m_grid.getMapIndex(), 3);
    EXPECT_EQ(m_grid.getRowCount(), 5);
    EXPECT_EQ(m_grid.getColCount(), 5);
    EXPECT_EQ(m_grid.getObjectsBox(), pf::Box3({0, 0, 0}, {250, 20, 250}));
    EXPECT_EQ(m_grid.getGridBox(), pf::Box3({-100, 0, -100}, {350, 20, 350}));
    const GridMap::Cell* first = m_grid.getCell(0, 0);
    const GridMap::Cell* last = m_grid.getCell(4, 4);
    ASSERT_TRUE(first && last);
    EXPECT_EQ(first->m_Box, pf::Box3({-100, 0, -100}, {0, 20, 0}));
    EXPECT_EQ(last->m_Box, pf::Box3({300, 0, 300}, {400, 20, 400})) << "cells reach past the grid box";
    EXPECT_EQ(last->getPositionLB(), (pf::Float3{300, 0, 300}));
    // The expected height is 50, not the 10 that would halve the cell box: the centre lies half a
    // cell from getPositionLB() on y as on x and z.
    EXPECT_EQ(last->getPositionCenter(), (pf::Float3{350, 50, 350}));
    EXPECT_EQ(last->m_pGrid, &m_grid);
    EXPECT_EQ(m_grid.getCell(5, 0), nullptr);
    EXPECT_EQ(m_grid.getCell(0, -1), nullptr);

    struct Case
    {
        pf::Float3 point;
        int col, row; // -1: no cell
    } points[] = {
        {{-100, 99, -100}, 0, 0},   // the minimum edges, whatever the height
        {{350, 0, 350}, 4, 4},      // the maximum edges
        {{0, 0, 99.9f}, 1, 1},      // a cell's own edge belongs to the next cell
        {{-100.01f, 0, 0}, -1, -1}, // just outside
        {{0, 0, 350.01f}, -1, -1},  // between the box edge and the cells' edge
        {{375, 0, 0}, -1, -1},
    };
    for (const auto& c : points)
    {
        // The lookup is bounded by the grid box, not by the cells. x = 375 lies within the last
        // column's 300..400 but past the box edge at 350, so it has no cell.
        const GridMap::Cell* cell = m_grid.getCellByPos(c.point);
        if (c.col < 0)
            EXPECT_EQ(cell, nullptr) << c.point.x << " " << c.point.z;
        else
        {
            // An ASSERT, because the lines below dereference the cell.
            ASSERT_NE(cell, nullptr) << c.point.x << " " << c.point.z;
            EXPECT_EQ(cell->m_nCol, c.col);
            EXPECT_EQ(cell->m_nRow, c.row);
        }
    }
}

TEST_F(GridMapTest, BoxRangesAreClampedAndMissesAreFalse)
{
    BuildExample();
    struct Case
    {
        const char* what;
        pf::Box3 box;
        bool hit;
        GridMap::sRangeResult range; // rows, then columns
    } cases[] = {
        {"inside", {{0, 0, 0}, {150, 1, 50}}, true, {1, 1, 1, 2}},
        {"sticks out on the low side", {{-900, 0, 120}, {-50, 1, 130}}, true, {2, 2, 0, 0}},
        {"sticks out on the high side", {{120, 0, 300}, {130, 1, 9000}}, true, {4, 4, 2, 2}},
        {"covers everything", {{-1e4f, 0, -1e4f}, {1e4f, 1, 1e4f}}, true, {0, 4, 0, 4}},
        {"wholly past the high side", {{0, 0, 500}, {50, 1, 600}}, false, {}},
        {"wholly before the low side", {{-500, 0, 0}, {-250, 1, 10}}, false, {}},
        {"empty", {}, false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GridMap::sRangeResult got;
        ASSERT_EQ(m_grid.calcCellIdxRangeByAABB(c.box, got), c.hit);
        // After a miss the range is not looked at, so the tests promise nothing about its
        // contents.
        if (!c.hit)
            continue;
        EXPECT_EQ(got.iFirstRow, c.range.iFirstRow);
        EXPECT_EQ(got.iLastRow, c.range.iLastRow);
        EXPECT_EQ(got.iFirstCol, c.range.iFirstCol);
        EXPECT_EQ(got.iLastCol, c.range.iLastCol);
    }
}

// Points and boxes from anywhere (a broken message, a model flung off the map) never become cell
// indices out of range: they miss, or clamp as any box past the edge does.
TEST_F(GridMapTest, PointsAndBoxesThatAreNoNumberOrFarOffMissOrClamp)
{
    BuildExample();
    const float nan = std::nanf("");
    const float inf = HUGE_VALF;
    // Converting a float to int is undefined in C++ when it is NaN or out of range, and every
    // comparison with NaN except != is false. The grid has to turn such points away before it
    // computes an index.
    for (const pf::Float3& point :
         {pf::Float3{nan, 0, 50}, pf::Float3{50, 0, nan}, pf::Float3{inf, 0, 50}, pf::Float3{-inf, 0, -inf},
          pf::Float3{1e30f, 0, 1e30f}, pf::Float3{50, 0, -1e30f}})
        EXPECT_EQ(m_grid.getCellByPos(point), nullptr) << point.x << " " << point.z;
    // An ordinary point still finds its cell, so the misses above do not come from a grid that was
    // never built.
    ASSERT_NE(m_grid.getCellByPos({50, 0, 50}), nullptr);

    struct Case
    {
        const char* what;
        pf::Box3 box;
        bool hit;
    } cases[] = {
        {"no number at all", {{nan, nan, nan}, {nan, nan, nan}}, false},
        {"no number on x", {{nan, 0, 0}, {nan, 1, 50}}, false},
        {"far on every side", {{-1e30f, 0, -1e30f}, {1e30f, 1, 1e30f}}, true},
        {"infinite", {{-inf, 0, -inf}, {inf, 1, inf}}, true},
        {"wholly far past the high side", {{1e30f, 0, 1e30f}, {2e30f, 1, 2e30f}}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GridMap::sRangeResult got;
        ASSERT_EQ(m_grid.calcCellIdxRangeByAABB(c.box, got), c.hit);
        if (!c.hit)
            continue;
        EXPECT_EQ(got.iFirstRow, 0);
        EXPECT_EQ(got.iLastRow, m_grid.getRowCount() - 1);
        EXPECT_EQ(got.iFirstCol, 0);
        EXPECT_EQ(got.iLastCol, m_grid.getColCount() - 1);
    }
}

TEST_F(GridMapTest, CollisionObjectsStandInEveryCellTheirBoxTouches)
{
    // On x, 0..150 is 100..250 from the grid origin, which gives columns 1 and 2. On z, 0..40
    // stays in row 1. The post at x 120..130 falls in column 2 and so shares that cell.
    MapObject* wall = Add(pf::Box3({0, 0, 0}, {150, 10, 40}));
    MapObject* scenery = Add(pf::Box3({0, 0, 0}, {50, 10, 50}), false);
    MapObject* noModel = Add(pf::Box3());
    MapObject* post = Add(pf::Box3({120, 0, 20}, {130, 10, 30}));
    m_grid.initGrid(0, &m_all, &m_collision);

    // Columns 1-2 (0..200 from -100), row 1.
    EXPECT_EQ(CellsOf(wall), (Cells{{1, 1}, {2, 1}}));
    EXPECT_EQ(In(1, 2), (std::vector<MapObject*>{wall, post})) << "registration order";
    EXPECT_TRUE(CellsOf(scenery).empty()) << "not on the collision list";
    EXPECT_TRUE(CellsOf(noModel).empty());
    // The depth of 50 comes from the scenery, as the wall ends at 40. Bounds are measured over all
    // the slot's objects, though only those on the collision list enter cells.
    EXPECT_EQ(m_grid.getObjectsBox(), pf::Box3({0, 0, 0}, {150, 10, 50}))
        << "the model-less object adds no bounds";

    // Every object has a flag byte, the one without a model too.
    for (MapObject* o : {wall, scenery, noModel, post})
        m_grid.setCheckedFlag(o, true);
    EXPECT_TRUE(m_grid.getCheckedFlag(noModel));
    m_grid.clearCheckedFlags();
    EXPECT_FALSE(m_grid.getCheckedFlag(post));

    MapObject stray;
    // Indices just below and just past the valid 1..4, and far from them. Setting such a flag must
    // be ignored and reading it must give false.
    for (int index : {0, -3, 5, 1000})
    {
        stray.m_nIndex = index;
        m_grid.setCheckedFlag(&stray, true);
        EXPECT_FALSE(m_grid.getCheckedFlag(&stray)) << "index " << index << " is outside the flags";
    }
    EXPECT_FALSE(m_grid.getCheckedFlag(nullptr));
    // The flags were cleared before the stray writes, so a true here would mean that one of them
    // landed on a real object's byte.
    for (MapObject* o : {wall, scenery, noModel, post})
        EXPECT_FALSE(m_grid.getCheckedFlag(o)) << "nothing written for the stray indices";
}

TEST_F(GridMapTest, ExcludedObjectsComeBackOnlyFromStoredRanges)
{
    BuildExample();
    MapObject* a = m_objects[0].get();
    MapObject* b = m_objects[1].get();
    const Cells aCells = CellsOf(a);
    // The object ends exactly at 100, the edge between the second and third cells. That edge
    // counts as touching the next cell, so a 100-unit box takes four cells instead of one.
    ASSERT_EQ(aCells, (Cells{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));

    m_grid.excludeMapObject(a);
    EXPECT_TRUE(CellsOf(a).empty());
    EXPECT_FALSE(CellsOf(b).empty());
    // Null and an object that was never registered are both accepted; the checks that follow
    // expect the grid to work as before.
    m_grid.excludeMapObject(nullptr);
    MapObject bare;
    m_grid.excludeMapObject(&bare);

    // A late object joins the collision list after the first build; a rebuild does not register it.
    MapObject* late = Add(pf::Box3({0, 0, 0}, {10, 10, 10}));
    m_grid.initGrid(3, &m_all, &m_collision);
    EXPECT_EQ(CellsOf(a), aCells) << "back from its stored range";
    EXPECT_TRUE(CellsOf(late).empty());
    EXPECT_EQ(m_grid.getRowCount(), 5) << "the grid is not built again";

    // Moved models keep their stored range: boxes are not measured again.
    a->m_pSpr3d->setPosition3D({200, 0, 0});
    m_grid.initGrid(3, &m_all, &m_collision);
    EXPECT_EQ(CellsOf(a), aCells);

    // Off the collision list: gone at the next rebuild.
    __Position pos = m_collision.Find(a);
    m_collision.RemoveAt(pos);
    m_grid.initGrid(3, &m_all, &m_collision);
    EXPECT_TRUE(CellsOf(a).empty());
    EXPECT_EQ(In(2, 2), (std::vector<MapObject*>{b}));
}

TEST_F(GridMapTest, InvalidObjectsAndFreedObjectsLeaveTheCells)
{
    MapObject* a = Add(pf::Box3({0, 0, 0}, {50, 10, 50}));
    MapObject* b = Add(pf::Box3({10, 0, 10}, {40, 10, 40}));
    MapObject* c = Add(pf::Box3({20, 0, 20}, {30, 10, 30}));
    m_grid.initGrid(0, &m_all, &m_collision);
    ASSERT_EQ(In(1, 1), (std::vector<MapObject*>{a, b, c}));

    // All three boxes fit in one cell, so disabling the second takes an entry from the middle of
    // the list and shows that the others keep their order.
    b->m_bEnable = false;
    m_grid.clearInVailds();
    EXPECT_EQ(In(1, 1), (std::vector<MapObject*>{a, c}));

    // Freeing a slot's objects empties the cells but keeps what the next build needs.
    m_grid.clearCellObjects();
    for (int row = 0; row < m_grid.getRowCount(); ++row)
        for (int col = 0; col < m_grid.getColCount(); ++col)
            EXPECT_TRUE(In(row, col).empty());
    EXPECT_FALSE(m_grid.isNeedFirstInit());
    EXPECT_EQ(m_grid.getObjectRanges().size(), 3u);
    ASSERT_NE(m_grid.getCellByPos({25, 0, 25}), nullptr);
    EXPECT_TRUE(m_grid.getCellByPos({25, 0, 25})->m_listObjects.empty())
        << "a point test finds nothing freed";

    m_grid.initGrid(0, &m_all, &m_collision);
    // The second object is back although m_bEnable is still false: initGrid registers by range and
    // collision list, and clearInVailds is the call that drops disabled objects.
    EXPECT_EQ(In(1, 1), (std::vector<MapObject*>{a, b, c})) << "the next load registers by range again";
}

TEST_F(GridMapTest, WithoutListsOrModelsThereIsNoGrid)
{
    m_grid.initGrid(0, nullptr, &m_collision);
    EXPECT_TRUE(m_grid.isNeedFirstInit()) << "missing lists do nothing";

    Add(pf::Box3());
    Add(pf::Box3());
    // Neither object has a model, so there are no bounds and the grid gets no cells. The lookups
    // below must then report a miss rather than index an empty array.
    m_grid.initGrid(0, &m_all, &m_collision);
    EXPECT_EQ(m_grid.getRowCount(), 0);
    EXPECT_EQ(m_grid.getColCount(), 0);
    EXPECT_EQ(m_grid.getCell(0, 0), nullptr);
    EXPECT_EQ(m_grid.getCellByPos({0, 0, 0}), nullptr);
    GridMap::sRangeResult range;
    EXPECT_FALSE(m_grid.calcCellIdxRangeByAABB(pf::Box3({-1, -1, -1}, {1, 1, 1}), range));
    const pf::Ray3 ray({0, 0, 0}, {1, 0, 0});
    GridMap::RayIterator it;
    EXPECT_EQ(it.begin(&ray, &m_grid), nullptr);

    // Bounds no map has (a broken model) build no cells either.
    m_grid.clear();
    Add(pf::Box3({-1e20f, 0, -1e20f}, {1e20f, 1, 1e20f}));
    m_grid.initGrid(2, &m_all, &m_collision);
    EXPECT_EQ(m_grid.getRowCount(), 0);
    EXPECT_EQ(m_grid.getCellByPos({0, 0, 0}), nullptr);
    // The count covers the whole test, so the earlier attempts without lists or models add no
    // error lines to the one expected here.
    EXPECT_EQ(m_rig.Log().Lines(pf::LogPriority::Error, "GridMap").size(), 1u);

    // clear() makes the next initGrid a first build.
    m_grid.clear();
    EXPECT_TRUE(m_grid.isNeedFirstInit());
    m_models.clear();
    m_objects.clear();
    m_all.RemoveAll();
    m_collision.RemoveAll();
    Add(pf::Box3({0, 0, 0}, {10, 10, 10}));
    m_grid.initGrid(1, &m_all, &m_collision);
    // 10 units grown by 100 on each side make 210, which is 2 whole cells plus one.
    EXPECT_EQ(m_grid.getRowCount(), 3);
}

// ---- The ray walk ----

class GridRayWalkTest : public GridMapTest
{
protected:
    // Objects over 0..1700: a grid of 20 x 20 cells from -100.
    void SetUp() override
    {
        // Grown bounds of -100..1800 are 1900 units: 19 whole cells plus one. Plain() has the
        // resulting origin, cell size and count of 20 written in, so a change to this box must be
        // made there too.
        Add(pf::Box3({0, 0, 0}, {1700, 10, 1700}));
        m_grid.initGrid(0, &m_all, &m_collision);
        ASSERT_EQ(m_grid.getColCount(), 20);
        ASSERT_EQ(m_grid.getRowCount(), 20);
    }

    // World point of a position in cell units from the grid origin.
    static pf::Float3 At(float col, float row) { return {-100 + col * 100, 5, -100 + row * 100}; }

    // A straight walk through 20 x 20 cells visits at most 39, so the default limit only stops a
    // walk that fails to end. Smaller limits compare just the first steps.
    Cells Walk(const pf::Float3& origin, const pf::Float3& dir, std::size_t limit = 100)
    {
        const pf::Ray3 ray(origin, dir);
        GridMap::RayIterator it;
        Cells out;
        for (GridMap::Cell* cell = it.begin(&ray, &m_grid); cell && out.size() < limit;
             cell = it.moveToNext())
            out.emplace_back(cell->m_nCol, cell->m_nRow);
        return out;
    }

    // The cells a ray's ground projection crosses, stepping to whichever cell edge comes first.
    // nearCorner is set when the ray passes a cell corner so closely that either neighbour may come
    // first in single precision.
    Cells Plain(const pf::Float3& origin, const pf::Float3& dir, bool* nearCorner = nullptr) const
    {
        const double c = 100.0, ox = -100.0, oz = -100.0;
        double dx = dir.x, dz = dir.z;
        const double len = std::sqrt(dx * dx + dz * dz);
        // floor is needed because a bare cast rounds toward zero and would put -0.5 in column 0
        // instead of -1. The origin must be finite here.
        int col = static_cast<int>(std::floor((origin.x - ox) / c));
        int row = static_cast<int>(std::floor((origin.z - oz) / c));
        Cells out;
        auto inside = [&] { return col >= 0 && col < 20 && row >= 0 && row < 20; };
        if (!inside())
            return out;
        out.emplace_back(col, row);
        if (len == 0.0)
            return out;
        dx /= len;
        dz /= len;
        const double inf = 1e300;
        // Distance along the ground ray to the next x edge. Going down, both the difference and dx
        // are negative, so the result is still positive. An axis without movement gets a distance
        // that is never reached.
        double nextX = dx > 0   ? ((col + 1) * c + ox - origin.x) / dx
                       : dx < 0 ? (col * c + ox - origin.x) / dx
                                : inf;
        double nextZ = dz > 0   ? ((row + 1) * c + oz - origin.z) / dz
                       : dz < 0 ? (row * c + oz - origin.z) / dz
                                : inf;
        const double stepX = dx != 0 ? c / std::fabs(dx) : inf, stepZ = dz != 0 ? c / std::fabs(dz) : inf;
        for (;;)
        {
            if (nearCorner && std::fabs(nextX - nextZ) < 1e-2)
                *nearCorner = true;
            // The nearer edge decides the step. From the middle of a cell along (0.6, 0.8), the x
            // edge is 83.3 away and the z edge 62.5, so the row moves first and its next edge is
            // at 187.5. An exact tie moves the row.
            if (nextX < nextZ)
            {
                col += dx > 0 ? 1 : -1;
                nextX += stepX;
            }
            else
            {
                row += dz > 0 ? 1 : -1;
                nextZ += stepZ;
            }
            if (!inside())
                return out;
            out.emplace_back(col, row);
        }
    }
};

TEST_F(GridRayWalkTest, FromTheMiddleOfACellBothWays)
{
    const pf::Float3 middle = At(5.5f, 5.5f);
    EXPECT_EQ(Walk(middle, {0.6f, 0, 0.8f}, 6), (Cells{{5, 5}, {5, 6}, {6, 6}, {6, 7}, {7, 7}, {7, 8}}));
    EXPECT_EQ(Walk(middle, {-0.6f, 0, -0.8f}, 6), (Cells{{5, 5}, {5, 4}, {4, 4}, {4, 3}, {3, 3}, {3, 2}}));
    // The height of the direction plays no part.
    EXPECT_EQ(Walk(middle, {0.6f, -5, 0.8f}, 6), Walk(middle, {0.6f, 0, 0.8f}, 6));
}

TEST_F(GridRayWalkTest, EndsAsSoonAsItLeavesTheGrid)
{
    const Cells walk = Walk(At(18.5f, 1.5f), {1, 0, 0.1f});
    // Column 19 is reached after 50 units and the grid ends after 150, while z has risen by only
    // 15 of the 50 units it needs for the next row.
    EXPECT_EQ(walk, (Cells{{18, 1}, {19, 1}}));
    EXPECT_TRUE(Walk(At(-0.5f, 3), {1, 0, 0}).empty()) << "an origin outside the grid";
    GridMap::RayIterator it;
    const pf::Ray3 ray(At(3, 3), {1, 0, 0});
    EXPECT_EQ(it.begin(nullptr, &m_grid), nullptr);
    EXPECT_EQ(it.begin(&ray, nullptr), nullptr);
    // Neither begin found a cell, so there is no walk to continue.
    EXPECT_EQ(it.moveToNext(), nullptr);
}

TEST_F(GridRayWalkTest, AxisParallelRaysRunToTheEdgeAndUpRightRaysStay)
{
    struct Case
    {
        const char* what;
        pf::Float3 dir;
        Cells want;
    } cases[] = {
        {"+x", {1, 0, 0}, {{16, 3}, {17, 3}, {18, 3}, {19, 3}}},
        {"-x",
         {-2, 0, 0},
         {{16, 3},
          {15, 3},
          {14, 3},
          {13, 3},
          {12, 3},
          {11, 3},
          {10, 3},
          {9, 3},
          {8, 3},
          {7, 3},
          {6, 3},
          {5, 3},
          {4, 3},
          {3, 3},
          {2, 3},
          {1, 3},
          {0, 3}}},
        {"+z", {0, 0, 1}, {}},
        {"-z", {0, 3, -1}, {{16, 3}, {16, 2}, {16, 1}, {16, 0}}},
        {"straight up", {0, 1, 0}, {{16, 3}}},
        {"no direction", {0, 0, 0}, {{16, 3}}},
    };
    // Fills in the "+z" case, rows 3 to 19, by its position in the table; keep that case third.
    for (int r = 3; r < 20; ++r)
        cases[2].want.emplace_back(16, r);
    for (const auto& c : cases)
        EXPECT_EQ(Walk(At(16.3f, 3.8f), c.dir), c.want) << c.what;
}

TEST_F(GridRayWalkTest, MatchesAPlainTraversalInEveryOctant)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int octant = 0; octant < 8; ++octant)
        for (int i = 0; i < 200; ++i)
        {
            // Within the octant: signs from the octant, which axis is larger from its third bit.
            const float big = 0.05f + unit(random), small = unit(random) * big;
            float dx = (octant & 4) ? small : big, dz = (octant & 4) ? big : small;
            if (octant & 1)
                dx = -dx;
            if (octant & 2)
                dz = -dz;
            // Origins cover all 20 columns and rows, including the strip from 1800 to 1900 beyond
            // the grid box. A walk must start there although getCellByPos goes by the box.
            const pf::Float3 origin = At(unit(random) * 20, unit(random) * 20);
            const pf::Float3 dir{dx, unit(random) - 0.5f, dz};
            bool nearCorner = false;
            const Cells plain = Plain(origin, dir, &nearCorner);
            // Close to a corner either order of cells is acceptable, so there is no single path to
            // compare with.
            if (nearCorner)
                continue;
            ASSERT_EQ(Walk(origin, dir), plain) << "octant " << octant << " from " << origin.x << ", "
                                                << origin.z << " along " << dx << ", " << dz;
        }
}

// Rays from anywhere: an origin that is no number or far off starts no walk; a direction that is no
// number stops after the origin's cell; a ray a hair off an axis runs along it to the edge.
TEST_F(GridRayWalkTest, AnyFloatGivesAWalkInsideTheGrid)
{
    const float nan = std::nanf("");
    for (const pf::Float3& origin :
         {pf::Float3{nan, 5, 300}, pf::Float3{300, 5, nan}, pf::Float3{HUGE_VALF, 5, 300},
          pf::Float3{-1e30f, 5, 300}, pf::Float3{300, 5, 1e30f}, pf::Float3{3e9f, 5, -3e9f}})
        EXPECT_TRUE(Walk(origin, {1, 0, 0.5f}).empty()) << origin.x << " " << origin.z;

    const Cells lost = Walk(At(5.5f, 5.5f), {nan, 0, 1});
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.front(), (std::pair<int, int>{5, 5}));
    // The check is looser than an exact path: it fixes the first cell and allows no more than 20
    // in all.
    EXPECT_LE(lost.size(), 20u);

    for (const pf::Float3& dir :
         {pf::Float3{1e-20f, 0, 1}, pf::Float3{-1e-20f, 0, -1}, pf::Float3{1, 0, 1e-30f}})
    {
        // The tiny part never reaches an edge: 50 units at 1e-20 per unit take 5e21. The first ray
        // thus stays in column 5 from row 5 to row 19.
        const Cells walk = Walk(At(5.5f, 5.5f), dir);
        EXPECT_EQ(walk, Plain(At(5.5f, 5.5f), dir)) << dir.x << " " << dir.z;
    }
}

} // namespace
