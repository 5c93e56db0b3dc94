/*
 * Builds a battle-royale map from the rows of a slot's tile-map table. Each row's tile type
 * selects a list of meshes, which become map objects, jump pads or respawn points, sorted by the
 * row's zone. Load places the rows first and has the zones measured last, because measuring needs
 * their objects. The zone bookkeeping itself is passed on to BattleRoyalZones.
 */
#include "Map/Map08.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/BattleRoyalZones.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/TileMap0.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/MapLoadSystem.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"

#include <cctype>
#include <cmath>
#include <string>

namespace Map08
{
namespace
{

constexpr unsigned short kWorldCameraMask = 2;

const pf::Rect2 kPadFrames[4] = {
    {0, 540, 100, 100}, {100, 540, 100, 100}, {200, 540, 100, 100}, {300, 540, 100, 100}};

void AddToLayer(pf::SceneNode* node)
{
    if (pf::LayerNode* layer = Cloud::MapData::GetLayer())
        layer->addChild(node);
}

// The row's link chosen by the number after "jumping": 1 the first, any other the second.
void LinkOf(const Table_Tile_Map& row, const std::string& name, unsigned char& zone, pf::Float3& offset)
{
    // The 7 below is the length of "jumping". A name with "jumping1_b" takes the first link;
    // "jumping12" takes the second, because another digit follows the 1, and so does a name
    // without "jumping".
    const std::size_t at = name.find("jumping");
    const bool first = at != std::string::npos && name.compare(at + 7, 1, "1") == 0 &&
                       (at + 8 >= name.size() || !std::isdigit(static_cast<unsigned char>(name[at + 8])));
    if (first)
    {
        zone = row.m_byJumpZone1;
        offset = pf::Float3(row.m_fJump1X, row.m_fJump1Y, row.m_fJump1Z);
    }
    else
    {
        zone = row.m_byJumpZone2;
        offset = pf::Float3(row.m_fJump2X, row.m_fJump2Y, row.m_fJump2Z);
    }
}

// Puts the animated sprite on a pad's top face and, if the pad's link leads to a zone with a row
// in the table, gives it the jump there. The model must already be in its final place, since its
// world box is measured.
void SetUpPad(MapObject* object, const Table_Tile_Map& row, const std::string& name, const pf::Float3& origin,
              const MapDataRef::TileList& rows)
{
    if (object->m_pSpr3d == nullptr)
        return;
    const pf::Box3& box = object->m_pSpr3d->getWorldBox();
    pf::Float3 pad = box.center();
    pad.y = box.max.y;

    // The sprite faces across the larger of the pad's offsets from its tile.
    pf::Float3 d = pad - origin;
    // Keeps only the larger horizontal offset, z on a tie. The cross product with the up axis then
    // gives a direction at right angles to it: an offset along +x gives +z, one along +z gives -x.
    d.y = 0;
    if (d.x * d.x > d.z * d.z)
        d.z = 0;
    else
        d.x = 0;
    const pf::Float3 direction = d.cross(pf::Float3(0, 1, 0)).normalized();
    object->m_pEffect = UtilMap::CreateAniSprite3D("effect1_a4.pvr.ccz", kPadFrames, 0.13f, pad, direction,
                                                   pf::Float3(0, 1, 0), pf::Float2(0, 0.8f));

    unsigned char zone = 0;
    pf::Float3 offset;
    LinkOf(row, name, zone, offset);
    // Zone 0 means no link: the pad keeps its sprite but gets no jump.
    if (zone == 0)
        return;
    // The first row of the wanted zone is the target; later rows of that zone are ignored.
    for (const Table_Tile_Map* target : rows)
        if (target != nullptr && target->m_byZone == zone)
        {
            // Only the tile position is scaled; the link's offset is added afterwards as it
            // stands.
            const pf::Float3 t = pf::Float3(target->m_fPosX, target->m_fPosY, target->m_fPosZ) *
                                     Cloud::MapData::GetMapScale() +
                                 offset;
            const float distance = (t - pad).length();
            UtilMap::SetJumpingObjectProperties(object, pad, t, JumpTimeForDistance(distance),
                                                JumpSpeedForDistance(distance));
            return;
        }
}

void PlaceRow(unsigned char slot, const Table_Tile_Map& row, const MapDataRef::TileList& rows, int& index)
{
    const unsigned char type = row.m_byTileType;
    const int count = TILE_MAP0::GetTileMeshCount(type);
    const char* const* names = TILE_MAP0::GetTileMeshFileName(type);
    const pf::Float3* offsets = TILE_MAP0::GetTileMeshPos(type);
    const bool* colSkip = TILE_MAP0::GetTileMeshColSkip(type);
    const bool* skipOp = TILE_MAP0::GetTileMeshSkipOp(type);
    const bool* base = TILE_MAP0::GetTileMeshBase(type);
    const bool* camCol = TILE_MAP0::GetTileMeshCamCol(type);
    const bool* spawn = TILE_MAP0::GetTileSpawnBox(type);
    const bool* jumping = TILE_MAP0::GetTileMeshJumping(type);
    // A tile type lacking any one of these tables places nothing.
    if (!names || !offsets || !colSkip || !skipOp || !base || !camCol || !spawn || !jumping)
        return;
    const pf::Float3 origin =
        pf::Float3(row.m_fPosX, row.m_fPosY, row.m_fPosZ) * Cloud::MapData::GetMapScale();
    const unsigned char zone = row.m_byZone;
    CPList* objects = Cloud::MapData::GetMapObjects(slot);
    for (int i = 0; i < count; ++i)
    {
        const std::string name = names[i];
        if (spawn[i])
        {
            // Only measured: the box is no map object.
            if (Sprite3DMergeExtend* box = UtilMap::createMergedSprite3D(slot, name, zone, &origin))
            {
                // Has to come before the world box is read, or the respawn point would miss the
                // tile's position.
                UtilMap::TransformMapObject(box, 0, offsets[i], origin);
                AddBattleRoyalRespawnList(zone, box->getWorldBox().center());
            }
            // Leaves index alone, so respawn boxes leave no gaps in the object numbers.
            continue;
        }
        // Made even when its model fails to load; such an object still takes a number and joins
        // the list and the zone's area.
        auto* object = new MapObject();
        object->m_nIndex = index;
        object->m_pSpr3d = UtilMap::createMergedSprite3D(slot, name, zone, &origin);
        if (object->m_pSpr3d != nullptr)
        {
            UtilMap::TransformMapObject(object->m_pSpr3d, 0, offsets[i], origin);
            UtilMap::SetGraphicsMaskMapObject(object->m_pSpr3d, kWorldCameraMask);
        }
        const bool pad = UtilMap::IsJumpingObject(name);
        UtilMap::SetPropertyMapObject(object, slot, skipOp[i], colSkip[i], base[i], camCol[i], pad);
        if (pad)
            SetUpPad(object, row, name, origin, rows);
        if (object->m_pSpr3d != nullptr)
            AddToLayer(object->m_pSpr3d);
        if (objects != nullptr)
            objects->AddTail(object);
        AddBattleRoyalAreaList(zone, object);
        ++index;
    }
}

} // namespace

// Gives a negative value, 0.1 lower for each full 200 units. At distance 500, floor(2.5) is 2 and
// the result is -0.4 - 0.2 = -0.6.
float JumpTimeForDistance(float distance)
{
    return -0.4f - 0.1f * std::floor(distance * 0.005f);
}

// The negative jump time enlarges the divisor, so it cannot reach zero. At distance 500 it is
// (0.86 + 1.2) * 58.64, about 120.8, and the speed about 4.14.
float JumpSpeedForDistance(float distance)
{
    return distance / ((0.86f - 2.0f * JumpTimeForDistance(distance)) * 58.64f);
}

void Load(unsigned char slot)
{
    MapLoadSystem::InitSkyBox(slot, "07");
    MapLoadSystem::InitDirectionalLight(slot, pf::Float3(611.90454f, -327.83206f, -385.82938f),
                                        pf::Color3B::WHITE, 1);
    MapDataRef::TileList rows;
    ReferenceManager::Map.GetTileMapInfo(slot, rows);
    // Passed by reference through the rows, so numbering starts at 1 and runs on across tiles.
    int index = 1;
    for (const Table_Tile_Map* row : rows)
        if (row != nullptr)
            PlaceRow(slot, *row, rows, index);
    InitBattleRoyalArea();
}

void AddBattleRoyalRespawnList(unsigned char zone, const pf::Float3& position)
{
    BattleRoyalZones::AddRespawn(zone, position);
}

void AddBattleRoyalAreaList(unsigned char zone, MapObject* object)
{
    BattleRoyalZones::AddObject(zone, object);
}

void InitBattleRoyalArea()
{
    BattleRoyalZones::InitAreas();
}

pf::SceneNode* CreateAniSprite3D(const char* file, const pf::Rect2 frames[4], const pf::Float2& pivot,
                                 bool loop)
{
    return BattleRoyalZones::CreateAniSprite3D(file, frames, pivot, loop);
}

} // namespace Map08
