// A blocked bot's side step: the last successful direction again, else the free one of the four that
// lies nearest its destination.
#include "System/UserMoveSystem.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"

#include <cmath>

namespace UserMoveSystem
{
namespace
{

// Floors at the feet do not block.
constexpr float kFloorTolerance = 0.001f;

// Touching boxes count as intersecting, so the floor under the feet would block every side step
// without the height test. With the feet at 10, an object whose top is at 10.0005 is ignored,
// while one whose top is at 10.2 blocks.
bool Blocks(const MapObject* object, const pf::Box3& body)
{
    if (object == nullptr || !object->m_bEnable || object->m_pSpr3d == nullptr)
        return false;
    const pf::Box3& box = object->m_pSpr3d->getWorldBox();
    return std::fabs(box.max.y - body.min.y) > kFloorTolerance && box.intersects(body);
}

bool IsFree(const pf::Float3& at)
{
    const pf::Box3 body(at + pf::Float3{-kBodyHalfWidth, 0.0f, -kBodyHalfWidth},
                        at + pf::Float3{kBodyHalfWidth, kBodyHeight, kBodyHalfWidth});
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (Cloud::GameData::GetIsOptimizeTest())
    {
        const GridMap* grid = Cloud::MapData::GetGridMap(slot);
        GridMap::sRangeResult range;
        // A body for which the grid yields no cell range counts as free, as does a slot without a
        // grid.
        if (grid == nullptr || !grid->calcCellIdxRangeByAABB(body, range))
            return true;
        for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
            for (int col = range.iFirstCol; col <= range.iLastCol; ++col)
                if (const GridMap::Cell* cell = grid->getCell(row, col))
                    for (const MapObject* object : cell->m_listObjects)
                        if (Blocks(object, body))
                            return false;
        return true;
    }
    // Without a built grid every collision object of the slot is met, as in the collision pass.
    CPList* objects = Cloud::MapData::GetMapCollisionObjects(slot);
    if (objects == nullptr)
        return true;
    // GetNext moves the position on as it hands out the object, so the loop header has no
    // increment.
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
        if (Blocks(static_cast<const MapObject*>(objects->GetNext(at)), body))
            return false;
    return true;
}

pf::Float3 SideStep(const pf::Float3& p, float y, float speed, unsigned char direction)
{
    // Only one axis moves, by the full speed, and the height is the caller's. Directions 1 to 4
    // are +x, -x, +z and -z.
    switch (direction)
    {
    case 1:
        return {p.x + speed, y, p.z};
    case 2:
        return {p.x - speed, y, p.z};
    case 3:
        return {p.x, y, p.z + speed};
    default:
        return {p.x, y, p.z - speed};
    }
}

} // namespace

void MoveAI(CollisionData& collision, pf::Float3& newPos, pf::Float3& velocity, float speed, GameScene&,
            UserInfor& user, float)
{
    // The side step starts from the stored position, not from newPos, so it replaces the blocked
    // horizontal movement instead of adding to it.
    const pf::Float3 p = user.vPosition;
    pf::Float3 chosen;
    bool found = false;
    // A remembered direction that is still free wins without looking at the destination, which
    // keeps a bot from switching sides while it rounds an obstacle.
    if (user.btAIAvoidDir >= 1 && user.btAIAvoidDir <= 4)
    {
        chosen = SideStep(p, newPos.y, speed, user.btAIAvoidDir);
        found = IsFree(chosen);
    }
    if (!found)
    {
        user.btAIAvoidDir = 0;
        float best = 0.0f;
        for (unsigned char direction = 1; direction <= 4; ++direction)
        {
            const pf::Float3 c = SideStep(p, newPos.y, speed, direction);
            if (!IsFree(c))
                continue;
            // The height is equal for all four, so only x and z decide. From (0, 0) with speed 1
            // and a target at x 5, z 3, +x scores 16 + 9 = 25 and +z scores 25 + 4 = 29, so +x is
            // taken. On a tie the lower number stays.
            const float d = c.distanceSquared(user.vMoveTarget);
            if (!found || d < best)
            {
                found = true;
                best = d;
                chosen = c;
                user.btAIAvoidDir = direction;
            }
        }
        // With no free side, newPos, velocity and m_bBlocked stay as they came in, and the cleared
        // direction makes the next call search afresh.
        if (!found)
            return;
    }
    collision.m_bBlocked = false;
    // velocity.y is kept; x and z must match the new position.
    velocity.x = chosen.x - p.x;
    velocity.z = chosen.z - p.z;
    newPos = chosen;
}

} // namespace UserMoveSystem
