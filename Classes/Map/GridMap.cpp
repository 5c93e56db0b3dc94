/*
 * Divides a map's ground plane into square cells that list the collision objects touching them, so
 * that a query looks at a few cells instead of the whole map. Columns run along world x and rows
 * along world z; height plays no part in choosing a cell. The first initGrid measures the objects,
 * builds the cells and remembers each collision object's range, while later calls only refill the
 * lists until clear() asks for a new build. RayIterator walks the cells under a ray, and a null
 * cell means outside the grid throughout.
 */
#include "Map/GridMap.h"

#include "Common/CPList.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "pf/Device.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace
{

// Every present entry of a list of map objects, in list order.
template <class Fn> void ForEachObject(CPList* list, Fn fn)
{
    __Position pos = list->GetHeadPosition();
    while (pos)
        if (auto* object = static_cast<MapObject*>(list->GetNext(pos)))
            fn(object);
}

float& Axis(pf::Float2& v, int axis)
{
    return axis == 0 ? v.x : v.y;
}

// Cell indices of grid coordinates. A coordinate from a point far off any map, infinite or NaN lands
// this far outside every grid: never a cell, and steps and differences from it stay inside int.
constexpr float kOutside = 536870912.0f; // 2^29

// Converting a float beyond int's range is undefined, hence the clamp; NaN would pass through the
// clamp, so it is tested first.
int ToIndex(float v)
{
    if (std::isnan(v))
        return -static_cast<int>(kOutside);
    return static_cast<int>(std::clamp(v, -kOutside, kOutside));
}

// Differs from Truncate below zero: -0.5 becomes -1 here but 0 there.
int Floor(float v)
{
    return ToIndex(std::floor(v));
}

// Truncated toward zero, as the cells count from the grid's corner.
int Truncate(float v)
{
    return ToIndex(std::trunc(v));
}

} // namespace

// ---- Cells ----

void GridMap::Cell::initCell(const pf::Box3& box, int row, int column)
{
    m_Box = box;
    m_nRow = row;
    m_nCol = column;
}

// Half a cell is added to the low corner on all three axes, so y is not the middle of the cell's
// height: with cells of 10, a low corner of (20, 0, 30) gives (25, 5, 35).
pf::Float3 GridMap::Cell::getPositionCenter() const
{
    const float half = (m_pGrid ? m_pGrid->m_fCellSize : kDefaultCellSize) * 0.5f;
    return m_Box.min + pf::Float3{half, half, half};
}

// ---- The ray walk ----

GridMap::Cell* GridMap::RayIterator::begin(const pf::Ray3* ray, GridMap* grid)
{
    // A ray that starts outside the grid gives no cell at all; the walk does not look for the
    // place where it would enter.
    m_pCell = nullptr;
    m_pGrid = grid;
    if (!ray || !grid)
        return nullptr;
    const float c = grid->m_fCellSize;
    const float f[2] = {(ray->origin.x - grid->m_GridBox.min.x) / c,
                        (ray->origin.z - grid->m_GridBox.min.z) / c};
    // Index 0 is the column and index 1 the row, whereas getCell takes the row first.
    m_nIdx[0] = Floor(f[0]);
    m_nIdx[1] = Floor(f[1]);
    m_pCell = grid->getCell(m_nIdx[1], m_nIdx[0]);
    if (!m_pCell)
        return nullptr;

    m_vDir = pf::Float2{ray->direction.x, ray->direction.z}.normalized();
    const float d[2] = {m_vDir.x, m_vDir.y};
    m_fPos = pf::Float2{f[0], f[1]};
    m_nPending = 0;
    m_fSlope = 0.0f;
    if (d[0] == 0.0f && d[1] == 0.0f)
    {
        // Straight up or down: the origin's cell is all the ray crosses.
        m_nUnitStep = 0;
        return m_pCell;
    }

    // Back up to where the ray entered the origin's cell, measured from the corner behind it.
    float k[2];
    float t = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 2; ++a)
    {
        k[a] = std::trunc(static_cast<float>(m_nIdx[a]) * c) + (d[a] < 0.0f ? c : 0.0f);
        if (d[a] != 0.0f)
            t = std::min(t, std::fabs(f[a] * c - k[a]) / d[a]);
    }
    float p[2] = {f[0] - t * d[0] / c, f[1] - t * d[1] / c};

    // Unit steps go along the smaller component; a ray along an axis steps along that axis.
    int u;
    // The axis cases come first so that the slope below is not divided by zero; a direction with
    // both parts zero has already returned.
    if (d[1] == 0.0f)
        u = 0;
    else if (d[0] == 0.0f)
        u = 1;
    else
        u = std::fabs(d[0]) < std::fabs(d[1]) ? 0 : 1;
    const int v = 1 - u;
    m_byUnitAxis = static_cast<unsigned char>(u);
    m_byOtherAxis = static_cast<unsigned char>(v);
    // Cells crossed on the other axis for each cell on the unit axis: direction (1, 2) steps along
    // x with slope 2, and a ray along an axis has slope 0.
    const float slope = std::fabs(d[v] / d[u]);
    m_nUnitStep = d[u] >= 0.0f ? 1 : -1;
    m_nOtherStep = d[v] >= 0.0f ? 1 : -1;

    // The first stretch covers only what is left of the origin's cell. With cells of 10, origin
    // (5, 5) from the grid's corner and direction (1, 2), the ray enters at (0.25, 0) in cells, so
    // z gains 2 * 0.75 = 1.5 and one row step is pending before the column changes.
    const float a = std::fabs(k[u] / c - p[u]);
    p[v] += static_cast<float>(m_nOtherStep) * slope * (1.0f - a);
    p[u] += static_cast<float>(m_nUnitStep);
    // Rounded down, so that a ray leaving through a low edge leaves instead of running along it.
    m_nPending = std::abs(Floor(p[v]) - m_nIdx[v]);
    m_fSlope = slope * static_cast<float>(m_nOtherStep);
    m_fPos = pf::Float2{p[0], p[1]};
    return m_pCell;
}

GridMap::Cell* GridMap::RayIterator::moveToNext()
{
    if (!m_pCell || !m_pGrid)
        return m_pCell = nullptr;
    // begin leaves a step of 0 for a vertical ray, so its walk ends after one cell.
    if (m_nUnitStep == 0)
        return m_pCell = nullptr;
    const int u = m_byUnitAxis, v = m_byOtherAxis;
    // Each call moves one cell along one axis, and pending steps on the other axis go first.
    // Continuing the example in begin, the position is (1.25, 1.5): after the pending row step,
    // the next call enters column 1, moves to (2.25, 3.5) and leaves 3 - 1 = 2 row steps pending.
    if (m_nPending > 0)
    {
        m_nIdx[v] += m_nOtherStep;
        --m_nPending;
    }
    else
    {
        const int before = Floor(Axis(m_fPos, v));
        Axis(m_fPos, u) += static_cast<float>(m_nUnitStep);
        Axis(m_fPos, v) += m_fSlope;
        m_nPending = std::abs(Floor(Axis(m_fPos, v)) - before);
        m_nIdx[u] += m_nUnitStep;
    }
    m_pCell = m_pGrid->getCell(m_nIdx[1], m_nIdx[0]);
    return m_pCell;
}

// ---- The grid ----

GridMap::GridMap()
{
    m_vecCheckedFlags.reserve(128);
}

GridMap::~GridMap()
{
    clearCellArray();
}

void GridMap::initGrid(unsigned char slot, CPList* objects, CPList* collisionObjects)
{
    if (!objects || !collisionObjects)
        return;
    // Null lists return before this point, so they do not use up the first build.
    if (m_bNeedFirstInit)
    {
        firstInit(slot, objects, collisionObjects);
        m_bNeedFirstInit = false;
    }
    else
        secondInit(slot, objects, collisionObjects);
}

void GridMap::firstInit(unsigned char slot, CPList* objects, CPList* collisionObjects)
{
    if (!objects || !collisionObjects)
        return;
    m_vecCheckedFlags.clear();
    m_nMapIndex = slot;

    m_GridBox.reset();
    ForEachObject(objects,
                  [this](MapObject* object)
                  {
                      if (object->m_pSpr3d)
                          m_GridBox.merge(object->m_pSpr3d->getWorldBox());
                      // An object without a model gets a flag too, because flags are found by
                      // m_nIndex - 1 and a gap would leave the list short.
                      m_vecCheckedFlags.push_back(0);
                  });
    // Keeps the objects' own bounds, before the margin of one cell is added on each side.
    m_ObjectsBox = m_GridBox;

    clearCellArray();
    const float c = m_fCellSize;
    // Objects without any model leave no bounds: no cells, and every query misses.
    if (m_GridBox.isEmpty())
        return;
    m_GridBox.min.x -= c;
    m_GridBox.min.z -= c;
    m_GridBox.max.x += c;
    m_GridBox.max.z += c;
    // The extra cell makes up for the fraction dropped later. With cells of 10 and objects 95
    // deep, the box is 115 deep and (10 + 115) / 10 gives 12 rows, enough for 120; at exactly 120
    // there are 13, so a point on the far edge still has a row.
    const float rows = (c + (m_GridBox.max.z - m_GridBox.min.z)) / c;
    const float cols = (m_GridBox.max.x - m_GridBox.min.x + c) / c;
    // Bounds from a broken model (not finite, or far beyond any map) would ask for more cells than
    // memory holds: such a slot gets no cells, and every query misses.
    if (!std::isfinite(rows) || !std::isfinite(cols) || rows * cols > static_cast<float>(kMaxCells))
    {
        pf::SysLog::Get().Write(pf::LogPriority::Error, "GridMap",
                                "slot " + std::to_string(slot) + ": objects spread too far for a grid");
        return;
    }
    m_nRowCount = static_cast<int>(rows);
    m_nColCount = static_cast<int>(cols);

    m_ppCells = new Cell*[static_cast<std::size_t>(m_nRowCount)];
    float z = m_GridBox.min.z;
    for (int row = 0; row < m_nRowCount; ++row, z += c)
    {
        m_ppCells[row] = new Cell[static_cast<std::size_t>(m_nColCount)];
        float x = m_GridBox.min.x;
        for (int col = 0; col < m_nColCount; ++col, x += c)
        {
            Cell& cell = m_ppCells[row][col];
            // Each cell spans the full height of the grid box.
            cell.initCell(pf::Box3({x, m_GridBox.min.y, z}, {x + c, m_GridBox.max.y, z + c}), row, col);
            cell.m_pGrid = this;
        }
    }

    ForEachObject(collisionObjects,
                  [this](MapObject* object)
                  {
                      if (!object->m_pSpr3d)
                          return;
                      sRangeResult range;
                      if (!calcCellIdxRangeByAABB(object->m_pSpr3d->getWorldBox(), range))
                          return;
                      addToRange(object, range);
                      // secondInit files objects by this range, so one without a model or outside
                      // the grid is passed over there as well.
                      m_mapObjectRange[object->m_nIndex] = range;
                  });
}

void GridMap::secondInit(unsigned char /*slot*/, CPList* /*objects*/, CPList* collisionObjects)
{
    if (!collisionObjects)
        return;
    // Emptied first, or every object would be listed twice. The remembered ranges are reused
    // without measuring, so an object that has moved since the first build returns to its old
    // cells, and one without a range is skipped.
    clearCellObjects();
    ForEachObject(collisionObjects,
                  [this](MapObject* object)
                  {
                      auto it = m_mapObjectRange.find(object->m_nIndex);
                      if (it != m_mapObjectRange.end())
                          addToRange(object, it->second);
                  });
}

void GridMap::addToRange(MapObject* object, const sRangeResult& range)
{
    // An object is listed in each cell its range covers, so a walk over several cells can meet it
    // more than once.
    for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
        for (int col = range.iFirstCol; col <= range.iLastCol; ++col)
            if (Cell* cell = getCell(row, col))
                cell->m_listObjects.push_back(object);
}

GridMap::Cell* GridMap::getCell(int row, int column) const
{
    return isValidGridIndex(row, column) ? &m_ppCells[row][column] : nullptr;
}

bool GridMap::isValidGridIndex(int row, int column) const
{
    return m_ppCells && row >= 0 && row < m_nRowCount && column >= 0 && column < m_nColCount;
}

GridMap::Cell* GridMap::getCellByPos(const pf::Float3& point) const
{
    // Written so that a NaN coordinate fails the test.
    if (!m_ppCells || !(point.z >= m_GridBox.min.z && point.x >= m_GridBox.min.x &&
                        point.z <= m_GridBox.max.z && point.x <= m_GridBox.max.x))
        return nullptr;
    // The point has passed the bounds test, so neither quotient is negative and dropping the
    // fraction gives the cell: 37 from the edge with cells of 10 is index 3.
    const int row = Truncate((point.z - m_GridBox.min.z) / m_fCellSize);
    const int col = Truncate((point.x - m_GridBox.min.x) / m_fCellSize);
    return getCell(row, col);
}

bool GridMap::calcCellIdxRangeByAABB(const pf::Box3& box, int& firstColumn, int& lastColumn, int& firstRow,
                                     int& lastRow) const
{
    if (box.isEmpty() || !m_ppCells)
        return false;
    const float ox = m_GridBox.min.x, oz = m_GridBox.min.z;
    const float c = m_fCellSize;
    // The indices are written before the test below, so after a false result the caller must not
    // use them. A box is rejected when both ends lie beyond the same side; otherwise it is cut to
    // the grid: with cells of 10, a box from -25 to 15 gives columns -2 to 1, cut to 0 to 1.
    firstColumn = Truncate((box.min.x - ox) / c);
    lastColumn = Truncate((box.max.x - ox) / c);
    firstRow = Truncate((box.min.z - oz) / c);
    lastRow = Truncate((box.max.z - oz) / c);
    if ((firstColumn < 0 && lastColumn < 0) || (firstColumn >= m_nColCount && lastColumn >= m_nColCount) ||
        (firstRow < 0 && lastRow < 0) || (firstRow >= m_nRowCount && lastRow >= m_nRowCount))
        return false;
    firstColumn = std::max(firstColumn, 0);
    firstRow = std::max(firstRow, 0);
    lastColumn = std::min(lastColumn, m_nColCount - 1);
    lastRow = std::min(lastRow, m_nRowCount - 1);
    return true;
}

bool GridMap::calcCellIdxRangeByAABB(const pf::Box3& box, sRangeResult& range) const
{
    return calcCellIdxRangeByAABB(box, range.iFirstCol, range.iLastCol, range.iFirstRow, range.iLastRow);
}

bool GridMap::getCheckedFlag(const MapObject* object) const
{
    // m_nIndex counts from 1. A null object or an index without a flag reads as unchecked, and
    // setting it does nothing.
    if (!object || object->m_nIndex < 1 ||
        static_cast<std::size_t>(object->m_nIndex) > m_vecCheckedFlags.size())
        return false;
    return m_vecCheckedFlags[static_cast<std::size_t>(object->m_nIndex - 1)] != 0;
}

void GridMap::setCheckedFlag(const MapObject* object, bool value)
{
    if (!object || object->m_nIndex < 1 ||
        static_cast<std::size_t>(object->m_nIndex) > m_vecCheckedFlags.size())
        return;
    m_vecCheckedFlags[static_cast<std::size_t>(object->m_nIndex - 1)] = value ? 1 : 0;
}

void GridMap::clearCheckedFlags()
{
    std::fill(m_vecCheckedFlags.begin(), m_vecCheckedFlags.end(), 0);
}

// The range comes from where the model stands now, so it must not have moved since it was filed,
// or entries stay behind in its old cells. The remembered range is kept: an object still in the
// collision list comes back with the next secondInit, so a lasting removal has to take it off that
// list too.
void GridMap::excludeMapObject(MapObject* object)
{
    if (!object || !object->m_pSpr3d)
        return;
    sRangeResult range;
    if (!calcCellIdxRangeByAABB(object->m_pSpr3d->getWorldBox(), range))
        return;
    for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
        for (int col = range.iFirstCol; col <= range.iLastCol; ++col)
            getCell(row, col)->m_listObjects.remove(object);
}

void GridMap::clearInVailds()
{
    // Reads m_bEnable through the listed pointers, so it must run while the objects still exist.
    // Null entries are left in place.
    for (int row = 0; row < m_nRowCount; ++row)
        for (int col = 0; col < m_nColCount; ++col)
            m_ppCells[row][col].m_listObjects.remove_if([](const MapObject* o)
                                                        { return o && !o->m_bEnable; });
}

void GridMap::clearCellObjects()
{
    for (int row = 0; row < m_nRowCount; ++row)
        for (int col = 0; col < m_nColCount; ++col)
            m_ppCells[row][col].m_listObjects.clear();
    // The listed models go with the slot's layer.
    m_vecExtraObstacles.clear();
}

void GridMap::addExtraObstacle(pf::ModelNode* model)
{
    if (model != nullptr)
        m_vecExtraObstacles.push_back(model);
}

void GridMap::removeExtraObstacle(const pf::ModelNode* model)
{
    // Drops every entry of the model, even if it was added twice; the pointer is only compared,
    // not followed.
    m_vecExtraObstacles.erase(std::remove(m_vecExtraObstacles.begin(), m_vecExtraObstacles.end(), model),
                              m_vecExtraObstacles.end());
}

void GridMap::setGridCellSize(float size)
{
    // Written so that NaN is refused along with zero and negative sizes. Existing cells are not
    // rebuilt, yet lookups divide by the new size: on cells built at 10, a size of 20 sends a
    // point 50 from the edge to index 2 instead of 5. Set it after clear(), which restores the
    // default, and before the next initGrid.
    if (!(size > 0.0f))
        return;
    m_fCellSize = size;
    m_fInvCellSize = 1.0f / size;
}

void GridMap::clear()
{
    clearCellArray();
    m_vecCheckedFlags.clear();
    m_vecExtraObstacles.clear();
    m_bNeedFirstInit = true;
    m_fCellSize = m_fDefaultCellSize;
    m_fInvCellSize = 1.0f / m_fDefaultCellSize;
}

void GridMap::clearCellArray()
{
    if (m_ppCells)
    {
        // Frees the rows while the row count still matches the table. The cells only point to the
        // map objects, which live on, and the zero counts afterwards make getCell return null and
        // the cell loops do nothing.
        for (int row = 0; row < m_nRowCount; ++row)
            delete[] m_ppCells[row];
        delete[] m_ppCells;
        m_ppCells = nullptr;
    }
    m_nRowCount = 0;
    m_nColCount = 0;
}
