#include "Map/Map27.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Map/BattleRoyalZones.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/TileMap1.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/MapLoadSystem.h"

#include "pf/Scene.h"

#include <string>

namespace Map27
{
namespace
{

constexpr unsigned short kWorldCameraMask = 2;
// The launch data every armed pad keeps; where a launch lands is chosen when it is touched.
constexpr float kPadJumpTime = 0.1f;
constexpr float kPadJumpSpeed = 0.1f;

void PlaceRow(unsigned char slot, const Table_Tile_Map& row, int& index)
{
    const unsigned char type = row.m_byTileType;
    const char* const* names = TILE_MAP1::GetTileMeshFileName(type);
    const pf::Float3* offsets = TILE_MAP1::GetTileMeshPos(type);
    const bool* colSkip = TILE_MAP1::GetTileMeshColSkip(type);
    const bool* skipOp = TILE_MAP1::GetTileMeshSkipOp(type);
    const bool* base = TILE_MAP1::GetTileMeshBase(type);
    const bool* camCol = TILE_MAP1::GetTileMeshCamCol(type);
    const bool* spawnBox = TILE_MAP1::GetTileSpawnBox(type);
    const std::vector<pf::Float3>* spawns = TILE_MAP1::GetTileSpawnPos(type);
    const bool* jumping = TILE_MAP1::GetTileMeshJumping(type);
    const int count = TILE_MAP1::GetTileMeshCount(type);
    if (!names || !offsets || !colSkip || !skipOp || !jumping || !base || !camCol)
        return;
    const pf::Float3 origin =
        pf::Float3(row.m_fPosX, row.m_fPosY, row.m_fPosZ) * Cloud::MapData::GetMapScale();
    const unsigned char zone = row.m_byZone;
    CPList* objects = Cloud::MapData::GetMapObjects(slot);
    pf::LayerNode* layer = Cloud::MapData::GetLayer();
    for (int i = 0; i < count; ++i)
    {
        const std::string name = names[i];
        if (spawnBox != nullptr && spawnBox[i])
        {
            // A second instance, only measured: it joins no layer or list and goes with the frame's pool.
            if (Sprite3DMergeExtend* box = UtilMap::createMergedSprite3D(slot, name, zone, &origin))
            {
                UtilMap::TransformMapObject(box, 0, offsets[i], origin);
                AddBattleRoyalRespawnList(zone, box->getWorldBox().center());
            }
        }
        auto* object = new MapObject();
        object->m_nIndex = index++;
        object->m_pSpr3d = UtilMap::createMergedSprite3D(slot, name, zone, &origin);
        const bool pad = UtilMap::IsJumpingObject(name);
        if (object->m_pSpr3d != nullptr)
        {
            UtilMap::TransformMapObject(object->m_pSpr3d, 0, offsets[i], origin);
            UtilMap::SetGraphicsMaskMapObject(object->m_pSpr3d, kWorldCameraMask);
        }
        UtilMap::SetPropertyMapObject(object, slot, skipOp[i], colSkip[i], base[i], camCol[i], pad);
        // Zone 0 is the waiting room: its pads stay unarmed until the drop.
        if (pad && zone != 0 && object->m_pSpr3d != nullptr)
        {
            const pf::Box3& box = object->m_pSpr3d->getWorldBox();
            pf::Float3 top = box.center();
            top.y = box.max.y;
            UtilMap::SetJumpingObjectProperties(object, top, origin, kPadJumpTime, kPadJumpSpeed);
        }
        if (object->m_pSpr3d != nullptr && layer != nullptr)
            layer->addChild(object->m_pSpr3d);
        if (objects != nullptr)
            objects->AddTail(object);
        AddBattleRoyalAreaList(zone, object);
    }
    if (spawns != nullptr)
        for (const pf::Float3& p : *spawns)
            AddBattleRoyalRespawnList(zone, origin + p);
}

} // namespace

void Load(unsigned char slot)
{
    MapLoadSystem::InitSkyBox(slot, "27");
    MapLoadSystem::InitDirectionalLight(slot, pf::Float3(611.90454f, -327.83206f, -385.82938f),
                                        pf::Color3B::WHITE, 1);
    MapDataRef::TileList rows;
    ReferenceManager::Map.GetTileMapInfo(slot, rows);
    int index = 1;
    for (const Table_Tile_Map* row : rows)
        if (row != nullptr)
            PlaceRow(slot, *row, index);
    InitBattleRoyalArea();
}

void CantEscapeWaitingRoom(pf::Float3&) {}

void JumpingRandom(const pf::Float3&, UserInfor&) {}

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

} // namespace Map27
