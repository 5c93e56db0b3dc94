/*
 * Small helpers that map code calls while setting up objects and looking them up again. The pad
 * step matches an object against a map's tables and fills in its launch data and effect, while the
 * other functions adjust opacity or check an index before it is used. They keep no state of their
 * own; results go into the object passed in or back to the caller.
 */
#include "Map/ArenaMapFiles.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/MapLooks.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "pf/Device.h"

namespace ArenaMapFiles
{

const pf::Rect2* const kPadFrames = MapLooks::kJumpPadFrames;

int DoJumpPadStep(const JumpPads& pads, MapObject* object, int row, const std::string& name)
{
    // The row is checked before it indexes isJumpingSpot; a row equal to rowCount is already
    // outside. A null flag table skips only the flag test, not the range test.
    if (object == nullptr || row < 0 || row >= pads.rowCount ||
        (pads.isJumpingSpot != nullptr && !pads.isJumpingSpot[row]))
        return -1;
    for (int pad = 0; pad < pads.padCount; ++pad)
    {
        // The first equal name wins, so a repeated name would never reach its later pad.
        if (name != pads.names[pad])
            continue;
        const pf::Float3& point = pads.points[pad][0];
        UtilMap::SetJumpingObjectProperties(object, point, pads.points[pad][1], pads.params[pad][0],
                                            pads.params[pad][1]);
        object->m_pEffect =
            UtilMap::CreateAniSprite3D("effect1_a4.pvr.ccz", pads.frames, pads.scale, point, pads.dirs[pad],
                                       pf::Float3(0, 1, 0), pf::Float2(0, 0.8f));
        return pad;
    }
    return -1;
}

void SetSeeThrough(MapObject* object, std::uint8_t opacity)
{
    if (object == nullptr)
        return;
    // Set even when the object has no model.
    object->m_bSkipOpacity = true;
    if (object->m_pSpr3d == nullptr)
        return;
    object->m_pSpr3d->setOpacity(opacity);
    object->m_pSpr3d->setDepthSortNearest(true);
}

MapObject* RememberedObject(unsigned char slot, int row, int rowCount)
{
    // The cast folds two tests into one: row -1 becomes the largest unsigned value and fails
    // against any rowCount from 0 up.
    if (static_cast<unsigned int>(row) >= static_cast<unsigned int>(rowCount))
        return nullptr;
    return static_cast<MapObject*>(Cloud::MapData::GetMapObjects(slot)->GetAt(row));
}

const pf::Float3 kNoCan;

bool IsCan(int team, int can, const char* logTag)
{
    // With four cans per team, can 3 passes and can 4 is logged and refused.
    if (team >= 0 && team < 2 && can >= 0 && can < kCansPerTeam)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, logTag,
                             "GetSarnCanPos: team %d, can %d is no can; the origin", team, can);
    return false;
}

bool IsBottleTeam(unsigned int team, const char* logTag)
{
    if (team < 2)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, logTag, "GetSarnBottleSize: team %u has no box", team);
    return false;
}

} // namespace ArenaMapFiles
