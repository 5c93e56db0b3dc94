// The collision grid of one map slot: a uniform grid over the ground plane (x and z) whose cells list
// the slot's collision objects whose boxes touch them, so that searches test only nearby objects.
// One per slot lives for the whole run in the map group of the store.
#pragma once

#include "pf/Math.h"

#include <list>
#include <map>
#include <vector>

class CPList;
class MapObject;
namespace pf
{
class ModelNode;
}

class GridMap
{
public:
    static constexpr float kDefaultCellSize = 100.0f;
    // More cells than any map needs (a square of 1,024 cells a side).
    static constexpr int kMaxCells = 1 << 20;

    // The cell range of a box: first and last row, first and last column, all inclusive.
    struct sRangeResult
    {
        int iFirstRow = 0;
        int iLastRow = 0;
        int iFirstCol = 0;
        int iLastCol = 0;
    };

    class Cell
    {
    public:
        void initCell(const pf::Box3& box, int row, int column);
        // The minimum corner.
        pf::Float3 getPositionLB() const { return m_Box.min; }
        // The minimum corner plus half a cell edge on each of x, y and z.
        pf::Float3 getPositionCenter() const;

        // Collision objects whose boxes overlap the cell, in registration order.
        std::list<MapObject*> m_listObjects;
        pf::Box3 m_Box;
        int m_nRow = 0;
        int m_nCol = 0;
        GridMap* m_pGrid = nullptr;
    };

    // The cells a ray's projection on the ground crosses, in order, from the cell of its origin. Kept
    // on the caller's stack.
    class RayIterator
    {
    public:
        // The origin's cell, or none (no ray, no grid, origin outside the grid).
        Cell* begin(const pf::Ray3* ray, GridMap* grid);
        // The next cell, or none once the walk has left the grid.
        Cell* moveToNext();

        Cell* m_pCell = nullptr;
        pf::Float2 m_vDir;
        pf::Float2 m_fPos;              // walk position in cell units
        unsigned char m_byUnitAxis = 0; // 0 x, 1 z: stepped one cell at a time
        unsigned char m_byOtherAxis = 1;
        int m_nUnitStep = 1; // 0: a ray without a ground direction, which stays in its cell
        int m_nOtherStep = 1;
        int m_nIdx[2] = {0, 0}; // column, row
        int m_nPending = 0;     // cells still to visit along the other axis
        float m_fSlope = 0.0f;  // other-axis cells per unit step, signed
        GridMap* m_pGrid = nullptr;
    };

    GridMap();
    ~GridMap();
    GridMap(const GridMap&) = delete;
    GridMap& operator=(const GridMap&) = delete;

    // objects: every map object of the slot; collisionObjects: its collision list. The first call
    // builds the grid, later ones register the collision objects again from their stored ranges.
    void initGrid(unsigned char slot, CPList* objects, CPList* collisionObjects);
    void firstInit(unsigned char slot, CPList* objects, CPList* collisionObjects);
    void secondInit(unsigned char slot, CPList* objects, CPList* collisionObjects);

    Cell* getCell(int row, int column) const;
    bool isValidGridIndex(int row, int column) const;
    // Judged on x and z; the edges of the grid box belong to the grid.
    Cell* getCellByPos(const pf::Float3& point) const;
    // The clamped range of the cells a world box covers; false when the box is empty or misses the grid.
    bool calcCellIdxRangeByAABB(const pf::Box3& box, int& firstColumn, int& lastColumn, int& firstRow,
                                int& lastRow) const;
    bool calcCellIdxRangeByAABB(const pf::Box3& box, sRangeResult& range) const;

    bool getCheckedFlag(const MapObject* object) const;
    void setCheckedFlag(const MapObject* object, bool value);
    void clearCheckedFlags();

    // Takes every entry of the object out of the cells its model's current box covers.
    void excludeMapObject(MapObject* object);
    // Takes out of every cell the objects whose active flag is clear.
    void clearInVailds();
    // Empties every cell's list (the slot's objects are being freed); ranges and the built state
    // stay, so the next build registers the new objects from their ranges.
    void clearCellObjects();

    // Models that block movement beside the cells (a fixed ice block), tested by their world boxes
    // whether the cells are built or not. A model may be listed more than once.
    void addExtraObstacle(pf::ModelNode* model);
    // Takes out every entry of the model.
    void removeExtraObstacle(const pf::ModelNode* model);
    const std::vector<pf::ModelNode*>& getExtraObstacles() const { return m_vecExtraObstacles; }

    // Takes effect at the next first build.
    void setGridCellSize(float size);
    void clear();
    void clearCellArray();

    bool isNeedFirstInit() const { return m_bNeedFirstInit; }
    int getMapIndex() const { return m_nMapIndex; }
    int getRowCount() const { return m_nRowCount; }
    int getColCount() const { return m_nColCount; }
    float getCellSize() const { return m_fCellSize; }
    const pf::Box3& getGridBox() const { return m_GridBox; }
    const pf::Box3& getObjectsBox() const { return m_ObjectsBox; }
    const std::map<int, sRangeResult>& getObjectRanges() const { return m_mapObjectRange; }

private:
    void addToRange(MapObject* object, const sRangeResult& range);

    float m_fDefaultCellSize = kDefaultCellSize;
    bool m_bNeedFirstInit = true;
    int m_nMapIndex = -1;
    Cell** m_ppCells = nullptr;
    int m_nRowCount = 0;
    int m_nColCount = 0;
    pf::Box3 m_GridBox;
    pf::Box3 m_ObjectsBox;
    float m_fCellSize = kDefaultCellSize;
    float m_fInvCellSize = 1.0f / kDefaultCellSize;
    std::vector<unsigned char> m_vecCheckedFlags;
    std::vector<pf::ModelNode*> m_vecExtraObstacles;
    std::map<int, sRangeResult> m_mapObjectRange;
};
