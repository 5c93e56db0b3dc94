/*
 * Sorts out the parts of the two team bottles by name as objects are placed: glass layers are made
 * see-through, fills go to the escort mode. DoExtraProcess stores each fill's row through
 * SetTeamBottleIndex, and Reset later uses both rows to find the fills in the slot's object list.
 */
#include "Map/EscortBottles.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/ArenaMapFiles.h"
#include "Map/MapLooks.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"

#include "pf/Device.h"

namespace EscortBottles
{

void DoExtraProcess(const Bottles& bottles, const std::string& name, MapObject* object, int index)
{
    // Names are compared with the glass entries until one matches, so none of the four may be
    // null.
    for (const char* glass : bottles.glass)
        if (name == glass)
        {
            if (bottles.glassLook == Glass::NearestDepth)
                ArenaMapFiles::SetSeeThrough(object, 150);
            else
                MapLooks::SetSeeThroughGlass(object, 150);
            return;
        }
    for (unsigned short team = 0; team < 2; ++team)
    {
        if (name != bottles.fill[team])
            continue;
        if (team == 1 && object->m_pSpr3d != nullptr)
            object->m_pSpr3d->setColor(pf::Color3B::TORMO);
        Mode::Mgr::GetEscort()->SetSarnSprite(team, object->m_pSpr3d);
        SetTeamBottleIndex(bottles, team, index);
        return;
    }
}

void Reset(const Bottles& bottles)
{
    CPList* objects = Cloud::MapData::GetMapObjects(bottles.slot);
    if (objects == nullptr)
        return;
    for (unsigned short team = 0; team < 2; ++team)
        if (auto* bottle = static_cast<MapObject*>(objects->GetAt(bottles.teamBottleIndex[team])))
            Mode::Mgr::GetEscort()->SetSarnSprite(team, bottle->m_pSpr3d);
}

// The Bottles value is const, yet the row is written: teamBottleIndex points to the map's own
// array, which needs room for two.
void SetTeamBottleIndex(const Bottles& bottles, unsigned short team, int index)
{
    if (team < 2)
        bottles.teamBottleIndex[team] = index;
    else
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, bottles.tag,
                                 "SetTeamBottleIndex: team %u is not 0 or 1",
                                 static_cast<unsigned int>(team));
}

} // namespace EscortBottles
