// The collision pass of the movement step: the character box against the map slot's collision objects,
// then against the grid's extra obstacles.
#include "System/UserMoveSystem.h"

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCollision.h"

#include "pf/Model3D.h"

#include <algorithm>
#include <limits>

using UtilCollision::operator+;
using UtilCollision::operator-;

namespace UserMoveSystem
{

// The height search starts this high above the ground.
constexpr float kHeightRayStart = 1000.0f;

namespace
{

constexpr float kStandTolerance = 0.01f;
constexpr float kStepLimit = 0.7f;
constexpr float kEdgeInset = 0.2f;
constexpr float kLandTolerance = 0.1f;
constexpr float kLeapCeilingTime = 0.6f;
constexpr float kCeilingHang = -0.12f;

// The box reaches 0.005 below the feet, so a floor a hair beneath them still meets it and Walking
// can recognise it as standing ground.
pf::Box3 ProbeBox(const pf::Float3& p)
{
    return pf::Box3(p + pf::Float3{-kBodyHalfWidth, -kProbeDepth, -kBodyHalfWidth},
                    p + pf::Float3{kBodyHalfWidth, kBodyHeight, kBodyHalfWidth});
}

pf::Box3 BodyBox(const pf::Float3& p)
{
    return pf::Box3(p + pf::Float3{-kBodyHalfWidth, 0.0f, -kBodyHalfWidth},
                    p + pf::Float3{kBodyHalfWidth, kBodyHeight, kBodyHalfWidth});
}

// Used for the old position only. It is 0.1 wider on each side than the body, so ceilings,
// landings and footholds are judged with a little margin.
pf::Box3 WideBox(const pf::Float3& p)
{
    return pf::Box3(p + pf::Float3{-kWideHalfWidth, 0.0f, -kWideHalfWidth},
                    p + pf::Float3{kWideHalfWidth, kBodyHeight, kWideHalfWidth});
}

// Touching counts, as for the boxes' own test.
bool OverlapX(const pf::Box3& a, const pf::Box3& b)
{
    return a.min.x <= b.max.x && a.max.x >= b.min.x;
}

bool OverlapZ(const pf::Box3& a, const pf::Box3& b)
{
    return a.min.z <= b.max.z && a.max.z >= b.min.z;
}

bool OverlapXZ(const pf::Box3& a, const pf::Box3& b)
{
    return OverlapX(a, b) && OverlapZ(a, b);
}

bool IsZero(const pf::Float3& v)
{
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

// One pass over the objects near the step.
struct Pass
{
    // Both references write straight through: the flags and boxes land in the caller's record, and
    // timers and launch values in the user, while the position is only returned.
    CollisionData& c;
    UserInfor& user;
    pf::Float3 oldPos;
    pf::Float3 newPos;
    bool jumping;
    bool airborne;
    bool rising;
    bool pulled;

    // Each change of newPos has to be followed by this or an equal rebuild, because the objects
    // met later are tested against these boxes.
    void RebuildNew(const pf::Box3& box)
    {
        c.m_boxNew = box;
        c.m_boxSweep = c.m_boxOld + c.m_boxNew;
    }

    void Airborne(const pf::Box3& b)
    {
        // rising was copied from bLaunch when the pass began. Clearing bLaunch at a ceiling
        // therefore does not send the remaining objects of this pass into the falling branch.
        if (rising)
        {
            // A ceiling must lie wholly above the old head. With the feet at 0 the head is at 7.5,
            // so an object whose underside is at 8 is a ceiling and one at 7 pushes sideways.
            // newPos is not lowered here; the lowest underside goes to m_fCeilingY.
            if (b.min.y >= c.m_boxOldWide.max.y && OverlapXZ(b, c.m_boxOldWide))
            {
                c.m_bCeiling = true;
                c.m_fCeilingY = std::min(c.m_fCeilingY, b.min.y);
                user.bLaunch = false;
                if (jumping)
                {
                    if (UtilChar::IsInState(user, kStateLeap))
                        user.fLeapTime = kLeapCeilingTime;
                    else
                        user.fAirTime = kCeilingHang;
                }
            }
            else if (b.max.y > c.m_boxOldWide.min.y)
            {
                TakeOutUnderFoot(c, newPos, oldPos, b);
            }
        }
        else if (b.max.y - kLandTolerance <= c.m_boxOldWide.min.y)
        {
            // Landing needs a real foothold: a box overlapped by less than the inset only pushes.
            if (OverlapXZ(c.m_boxOldWide - kEdgeInset, b))
            {
                c.m_bLanded = true;
                // Of several floors met in one step the highest is kept.
                c.m_fGroundY = std::max(c.m_fGroundY, b.max.y);
            }
            else
            {
                TakeOutUnderFoot(c, newPos, oldPos, b);
            }
        }
        else
        {
            TakeOutUnderFoot(c, newPos, oldPos, b);
        }
        c.m_bBlocked = true;
        // Contact of whatever kind in the air, landing and ceiling included, ends the horizontal
        // launch.
        if (user.fLaunchValue > 0.0f)
        {
            user.vLaunchVelocity = pf::Float3{};
            user.fLaunchValue = 0.0f;
        }
    }

    // How far the body at p reaches into [lo, hi] along one axis.
    static float Depth(float p, float lo, float hi)
    {
        // Positive is overlap and negative is a gap. A body at 0 spans -3 to 3, so against an
        // object from 2 to 10 the depth is 3 - 2 = 1.
        return std::min(p + kBodyHalfWidth, hi) - std::max(p - kBodyHalfWidth, lo);
    }

    // Neither axis alone frees a player that already overlaps the object (a corner entered once, a
    // spawn inside): it may move out or along, never deeper, so it does not walk through the object.
    void NoDeeper(const pf::Box3& b)
    {
        bool changed = false;
        // Each axis is compared on its own. With an object from 2 to 10 and an old x of 0, the
        // depth is 1: moving to 0.5 makes it 1.5 and is undone, moving to -0.5 makes it 0.5 and is
        // allowed.
        if (Depth(newPos.x, b.min.x, b.max.x) > Depth(oldPos.x, b.min.x, b.max.x))
        {
            newPos.x = oldPos.x;
            changed = true;
        }
        if (Depth(newPos.z, b.min.z, b.max.z) > Depth(oldPos.z, b.min.z, b.max.z))
        {
            newPos.z = oldPos.z;
            changed = true;
        }
        if (changed)
            RebuildNew(BodyBox(newPos));
    }

    void Walking(const pf::Box3& b)
    {
        // Ground at the feet returns before m_bBlocked is set, or each step on a floor would count
        // as a collision. With the feet at 10 the probe's bottom is at 9.995, which is 0.005 from
        // a floor at 10 and within the tolerance.
        if (std::abs(c.m_boxNew.min.y - b.max.y) <= kStandTolerance)
        {
            if (OverlapXZ(c.m_boxOldWide, b - kEdgeInset))
                c.m_bStanding = true;
            return;
        }
        const float d = b.max.y - c.m_boxNew.min.y;
        // A low ledge is only recorded for the caller and still blocks here. The height is
        // measured from the box bottom, and the last ledge met overwrites earlier ones.
        if (d > 0.0f && d < kStepLimit)
        {
            c.m_fStepHeight = d;
            c.m_fStepTop = b.max.y;
        }
        c.m_bBlocked = true;
        // A bot gets no slide: newPos stays inside the object and m_bBlocked reports it, which is
        // the state MoveAI resolves.
        if (!user.bIsPlayer)
            return;

        // Slide: undo only the axis that runs into the object.
        bool undoX = false;
        // If the body is free with the old x and the new z, the x movement caused the hit. Walking
        // diagonally into a wall across x undoes x and keeps z, so the player glides along it.
        if (!c.m_bRevertX && !BodyBox({oldPos.x, newPos.y, newPos.z}).intersects(b))
        {
            c.m_bRevertX = true;
            undoX = true;
        }
        if (!c.m_bRevertZ)
        {
            if (!BodyBox({newPos.x, newPos.y, oldPos.z}).intersects(b))
            {
                c.m_bRevertZ = true;
                if (undoX && !c.m_bCornerTried)
                {
                    // Either axis alone would do at a corner: keep the step this once.
                    c.m_bRevertX = false;
                    c.m_bRevertZ = false;
                    c.m_bCornerTried = true;
                    return;
                }
            }
            else if (!undoX)
            {
                NoDeeper(b);
                return;
            }
        }
        else if (!undoX)
        {
            NoDeeper(b);
            return;
        }
        // The revert flags last for the whole pass. In an inner corner the first wall undoes x and
        // the second undoes z, which leaves the player at the old x and z.
        if (c.m_bRevertX)
            newPos.x = oldPos.x;
        if (c.m_bRevertZ)
            newPos.z = oldPos.z;
        RebuildNew(BodyBox(newPos));
    }

    // Steps 4-9 for one box; true when a bot skips the rest of the cell.
    bool Test(const pf::Box3& b, const MapObject* object)
    {
        // The sweep covers the old and new boxes together, so a fast step cannot skip a thin
        // object. Under a push velocity only the end box counts, so objects along the way do not
        // stop the pull.
        const pf::Box3& against = pulled ? c.m_boxNew : c.m_boxSweep;
        if (against.intersects(b))
        {
            // A non-zero target marks a jump pad. Its data is only stored here, with the speed
            // doubled (20 becomes 40), for ProcessJumpingSpot to launch with.
            if (object != nullptr && !IsZero(object->m_vJumpTarget))
            {
                c.m_vJumpTarget = object->m_vJumpTarget;
                c.m_vJumpDir = object->m_vJumpDir;
                c.m_fJumpTime = object->m_fJumpTime;
                c.m_fJumpSpeed = object->m_fJumpSpeed * 2.0f;
                const float top = object->m_pEffect != nullptr ? object->m_pEffect->getPosition3D().y : 0.0f;
                // A user more than 1 below the pad's effect is lifted to it before the pad is
                // handled as an ordinary object, so the height tests below see the raised box.
                if (newPos.y < top - 1.0f)
                {
                    newPos.y = top;
                    RebuildNew(ProbeBox(newPos));
                }
            }
            if (airborne)
                Airborne(b);
            else
                Walking(b);
        }
        // m_bBlocked covers the whole pass, so the lines below can also run for an object that was
        // not touched itself, once an earlier one blocked.
        if (!c.m_bBlocked)
            return false;
        if (c.m_bStanding && !user.bIsPlayer)
            return true;
        if (c.m_bStanding || c.m_bLanded)
        {
            c.m_bCancelPull = false;
            // Touching ground ends a leap completely: the state bit, the timer and the direction
            // are cleared together.
            if (user.fLeapTime > 0.0f)
            {
                user.uState &= ~kStateLeap;
                user.fLeapTime = 0.0f;
                user.vLeapDir = pf::Float3{};
            }
        }
        return false;
    }
};

const pf::Box3* ObjectBox(const MapObject* object)
{
    if (object == nullptr || !object->m_bEnable || object->m_pSpr3d == nullptr)
        return nullptr;
    return &object->m_pSpr3d->getWorldBox();
}

void WalkCells(Pass& pass, GridMap& grid, const GridMap::sRangeResult& range)
{
    // An object can be listed in several cells. The flags let it be tested once per pass, so those
    // of the previous pass must be cleared first.
    grid.clearCheckedFlags();
    for (int row = range.iFirstRow; row <= range.iLastRow; ++row)
        for (int col = range.iFirstCol; col <= range.iLastCol; ++col)
        {
            GridMap::Cell* cell = grid.getCell(row, col);
            if (cell == nullptr)
                continue;
            for (MapObject* object : cell->m_listObjects)
            {
                const pf::Box3* box = ObjectBox(object);
                if (box == nullptr || grid.getCheckedFlag(object))
                    continue;
                // This leaves only the current cell; the remaining cells are still walked.
                if (pass.Test(*box, object))
                    break;
                grid.setCheckedFlag(object, true);
            }
        }
}

// Without a built grid every collision object of the slot is met, as one long cell.
void WalkList(Pass& pass, CPList* objects)
{
    if (objects == nullptr)
        return;
    for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
    {
        const auto* object = static_cast<const MapObject*>(objects->GetNext(at));
        const pf::Box3* box = ObjectBox(object);
        if (box != nullptr && pass.Test(*box, object))
            return;
    }
}

void WalkExtraObstacles(Pass& pass, const GridMap* grid)
{
    if (grid == nullptr)
        return;
    const std::vector<pf::ModelNode*>& models = grid->getExtraObstacles();
    for (auto it = models.begin(); it != models.end(); ++it)
    {
        // A model listed twice is met once.
        if (*it == nullptr || std::find(models.begin(), it, *it) != it)
            continue;
        // These models have no map object, so they can block or carry a user but never act as a
        // jump pad.
        if (pass.Test((*it)->getWorldBox(), nullptr))
            return;
    }
}

} // namespace

pf::Float3 CalculateMovePosition(CollisionData& collision, bool jumping, const pf::Float3& velocity,
                                 GameScene&, UserInfor& user)
{
    return CollideWithMap(collision, jumping, velocity, user, Cloud::MapData::GetMapType());
}

pf::Float3 CollideWithMap(CollisionData& collision, bool jumping, const pf::Float3& velocity, UserInfor& user,
                          unsigned char slot)
{
    const pf::Float3 oldPos = user.vPosition;
    // The values fill Pass in the order its members are declared, so the two must be changed
    // together. A leap counts as airborne even when jumping is false.
    Pass pass{collision,    user,
              oldPos,       oldPos + velocity,
              jumping,      jumping || UtilChar::IsInState(user, kStateLeap),
              user.bLaunch, !IsZero(user.vPushVelocity)};
    collision.m_boxOld = ProbeBox(oldPos);
    collision.m_boxOldWide = WideBox(oldPos);
    // m_boxOld has to be set before this, since the sweep is built from it.
    pass.RebuildNew(ProbeBox(pass.newPos));

    GridMap* grid = Cloud::MapData::GetGridMap(slot);
    if (Cloud::GameData::GetIsOptimizeTest())
    {
        GridMap::sRangeResult range;
        // With no cell range the full step is returned at once, and the extra obstacles are not
        // tested either.
        if (grid == nullptr || !grid->calcCellIdxRangeByAABB(collision.m_boxSweep, range))
            return pass.newPos;
        WalkCells(pass, *grid, range);
    }
    else
    {
        WalkList(pass, Cloud::MapData::GetMapCollisionObjects(slot));
    }
    // The obstacles run in the same pass, so they meet the position and the flags the map objects
    // left behind.
    WalkExtraObstacles(pass, grid);
    return pass.newPos;
}

void TakeOutUnderFoot(CollisionData& collision, pf::Float3& newPos, const pf::Float3& oldPos,
                      const pf::Box3& objectBox)
{
    pf::Float3 offset;
    // Without an offset from the helper, newPos and both boxes stay untouched.
    if (!UtilCollision::CheckMoveOffsetByObject(collision.m_boxNew, objectBox, oldPos, offset))
        return;
    newPos = newPos + offset;
    collision.m_boxNew = ProbeBox(newPos);
    collision.m_boxSweep = collision.m_boxOld + collision.m_boxNew;
}

} // namespace UserMoveSystem

bool GameScene::SearchMapHeight(const pf::Float2& xz, pf::Float3* out)
{
    if (out == nullptr)
        return false;
    const pf::Ray3 ray(pf::Float3{xz.x, UserMoveSystem::kHeightRayStart, xz.y},
                       pf::Float3{0.0f, -1.0f, 0.0f});
    // The distance and the point are shared by all the tests, so the result is settled across
    // every candidate and not per object.
    float distance = std::numeric_limits<float>::max();
    pf::Float3 point;
    bool found = false;
    auto test = [&](const MapObject* object)
    {
        if (object != nullptr && object->m_pSpr3d != nullptr &&
            ray.HitBox(object->m_pSpr3d->getWorldBox(), distance, nullptr, &point))
            found = true;
    };
    const unsigned char slot = Cloud::MapData::GetMapType();
    if (Cloud::GameData::GetIsOptimizeTest())
    {
        const GridMap* grid = Cloud::MapData::GetGridMap(slot);
        // The ray is vertical and never leaves its x and z, so the one cell at its origin holds
        // all the candidates.
        const GridMap::Cell* cell = grid != nullptr ? grid->getCellByPos(ray.origin) : nullptr;
        if (cell == nullptr)
            return false;
        for (const MapObject* object : cell->m_listObjects)
            test(object);
    }
    else if (CPList* objects = Cloud::MapData::GetMapCollisionObjects(slot))
    {
        // No grid is built: every collision object is a candidate.
        for (CPList::__Position at = objects->GetHeadPosition(); at != nullptr;)
            test(static_cast<const MapObject*>(objects->GetNext(at)));
    }
    // out is written only on a hit; on false the caller's value is unchanged.
    if (found)
        *out = point;
    return found;
}
