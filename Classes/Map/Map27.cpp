#include "Map/Map27.h"

#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfor.h"
#include "Map/BattleRoyalZones.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/TileMap1.h"
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"
#include "System/MapLoadSystem.h"

#include "pf/Scene.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Map27
{
namespace
{

constexpr unsigned short kWorldCameraMask = 2;
// The launch data every armed pad keeps; where a launch lands is chosen when it is touched.
constexpr float kPadJumpTime = 0.1f;
constexpr float kPadJumpSpeed = 0.1f;

// The waiting room's two arms (long in x, long in z); they cross in the square x 1845-1995, z -53-53.
const pf::Box3 waitingRoomBoxes[2] = {
    pf::Box3(pf::Float3(1720.0f, 100.0f, -53.0f), pf::Float3(2120.0f, 1000.0f, 53.0f)),
    pf::Box3(pf::Float3(1845.0f, 100.0f, -120.0f), pf::Float3(1995.0f, 1000.0f, 120.0f)),
};
// Where a player found outside the room altogether is put back: the middle of the cross.
const pf::Float3 kWaitingRoomReset(1918.0f, 213.3f, -1.5f);
constexpr float kWaitingRoomMargin = 2.0f;

// Lower bounds first, then upper; the height is the floor's business.
void ClampInto(const pf::Box3& box, pf::Float3& p)
{
    if (p.x < box.min.x + kWaitingRoomMargin)
        p.x = box.min.x + kWaitingRoomMargin;
    if (p.z < box.min.z + kWaitingRoomMargin)
        p.z = box.min.z + kWaitingRoomMargin;
    if (p.x > box.max.x - kWaitingRoomMargin)
        p.x = box.max.x - kWaitingRoomMargin;
    if (p.z > box.max.z - kWaitingRoomMargin)
        p.z = box.max.z - kWaitingRoomMargin;
}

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

void CantEscapeWaitingRoom(pf::Float3& position)
{
    // The square where the arms cross, grown by 2.5 on each side: its corner pockets lie in neither arm.
    const pf::Box3 crossing(pf::Float3(1842.5f, 100.0f, -55.5f), pf::Float3(1997.5f, 1000.0f, 55.5f));
    const bool inArm1 = waitingRoomBoxes[0].containsPoint(position);
    const bool inArm2 = waitingRoomBoxes[1].containsPoint(position);
    if (inArm1 && inArm2)
        return;
    if (inArm1 || inArm2)
    {
        for (const pf::Box3& arm : waitingRoomBoxes)
            if (arm.containsPoint(position))
                ClampInto(arm, position);
        return;
    }
    if (crossing.containsPoint(position))
        ClampInto(crossing, position);
    else
        position = kWaitingRoomReset;
}

void JumpingRandom(const pf::Float3& from, UserInfor& user)
{
    const auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    // Zone numbers are bytes: the open zones always fit, and a launch allocates nothing.
    std::array<const Cloud::MapData::BattleRoyalArea*, 256> open{};
    std::size_t count = 0;
    for (const auto& entry : *areas)
        if (entry.second.m_byZone != 0 && entry.second.m_byState == 0)
            open[count++] = &entry.second;
    if (count == 0)
        return;
    const pf::Float3 target = open[static_cast<std::size_t>(std::rand()) % count]->m_vCenter;
    const float dist = from.distance(target);
    // Single precision step by step, the band's fall in one fused multiply-add: every client flies alike.
    const float band = std::floor(dist * 0.005f);
    const float rise = std::fma(-band, 0.1f, -0.4f);
    const float arc = 0.86f - 2.0f * rise;
    const float flight = dist / (arc * 58.64f);
    user.vMoveTarget = target;
    user.vLaunchVelocity = pf::Float3(target.x - from.x, 0.0f, target.z - from.z).normalized();
    user.fAirTime = rise;
    user.fLaunchValue = 2.0f * flight;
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

} // namespace Map27
