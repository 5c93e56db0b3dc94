// The screens, the map slots (0-29) and the current map and mode.
#pragma once

#include "Cloud/ScreenNodes.h"

#include "pf/Math.h"

#include <cstdint>
#include <list>
#include <map>
#include <vector>

namespace pf
{
class Billboard;
class SceneNode;
class LayerNode;
class DirectionalLight;
class AmbientLight;
class CubeTexture;
class SkyBox;
class VectorLines3D;
} // namespace pf
class CPList;
class GridMap;
class MapObject;
class Sprite3DMerged;
class TownScene;
class GameScene;
class LoadingScene;
class VillageGridMgr;

namespace Cloud
{
class StoreValues;

namespace MapData
{

constexpr int kMapSlotCount = 30;
constexpr int kGameModeCount = 17;

// A drop zone of a tile-built battle-royale map: its objects, measured box and landing marker.
struct BattleRoyalArea
{
    BattleRoyalArea() = default;
    BattleRoyalArea(const BattleRoyalArea&) = delete;
    BattleRoyalArea& operator=(const BattleRoyalArea&) = delete;
    // Lets go of the billboard and the animation stored with it.
    ~BattleRoyalArea();
    // Keeps the billboard (retained) for the area's life.
    void SetBillBoard(pf::Billboard* billboard);

    // The zone id; 255 until the first object is added.
    unsigned char m_byZone = 255;
    // The zone's objects in load order (owned by the slot's object list).
    std::vector<MapObject*> m_vecMapObject;
    // The landing marker and the ground billboard, both children of the map layer; the area keeps a
    // reference to the billboard.
    pf::SceneNode* m_pMarker = nullptr;
    pf::Box3 m_aabbArea;
    // Extent of the box; the centre's y holds 0.8 / the width.
    pf::Float3 m_vSize;
    pf::Float3 m_vCenter;
    pf::Billboard* m_pBillBoard = nullptr;
    // The battle-royale game code's part: the drop-area state (5 and 6 burn) and the game time the
    // area was marked (the burn start, 0 while not burning). The marker above is the fire: it grows
    // from scale 0 while the area burns, its children 0-3 turning while the local player stands
    // inside; m_aabbDropArea is the burning box.
    pf::Box3 m_aabbDropArea;
    unsigned char m_byState = 0;
    float m_fStateTime = 0.0f;
    // 0.8 / the full fire size (0 without width), the rim sound and its next restart.
    float m_fSizeRatio = 0.0f;
    std::uint32_t m_uSoundId = 0;
    bool m_bSoundPlaying = false;
    float m_fNextSoundTime = 0.0f;
};

// Every per-slot accessor refuses a slot number of 30 and more with one log line (none, or nothing
// stored).

// Battle reset: sky boxes and cube textures of every slot, the layer, the loaded slot (-1), the
// interest grid, and every mode marked as needing its load.
void Init();
// Forgets the stored nodes of the set (see Cloud::ForgetNodesOf).
void ForgetNodes(const NodeSet& nodes);

unsigned char GetMapType();
void SetMapType(unsigned char map);
unsigned char GetNextMapType();
void SetNextMapType(unsigned char map);
unsigned char GetMode();
void SetMode(unsigned char mode);
unsigned char GetNextMode();
void SetNextMode(unsigned char mode);
unsigned char GetStageType();
void SetStageType(unsigned char stage);
TownScene* GetTownScene();
void SetTownScene(TownScene* town);
GameScene* GetGameScene();
void SetGameScene(GameScene* game);
LoadingScene* GetLoadingScene();
void SetLoadingScene(LoadingScene* loading);
pf::LayerNode* GetLayer();
void SetLayer(pf::LayerNode* layer);
pf::DirectionalLight* GetDirectionalLight(unsigned char slot);
void SetDirectionalLight(unsigned char slot, pf::DirectionalLight* light);
pf::AmbientLight* GetAmbientLight();
void SetAmbientLight(pf::AmbientLight* light);
pf::CubeTexture* GetTextureCube(unsigned char slot);
void SetTextureCube(unsigned char slot, pf::CubeTexture* cube);
pf::SkyBox* GetSkyBox(unsigned char slot);
void SetSkyBox(unsigned char slot, pf::SkyBox* box);
GridMap* GetGridMap(unsigned char slot);
std::map<int, Sprite3DMerged*>* GetMerge3DPtrMap(unsigned char slot);
CPList* GetMapObjects(unsigned char slot);
CPList* GetMapCollisionObjects(unsigned char slot);
CPList* GetMapBaseObjects(unsigned char slot);
CPList* GetMapPlacedObjects(unsigned char slot);
std::map<unsigned char, BattleRoyalArea>* GetBattleRoyalAreas();
std::map<unsigned char, std::vector<pf::Float3>>* GetBattleRoyalRespawnPositions();
int GetLoadMapIndex();
void SetLoadMapIndex(int slot);
// Whether the mode's objects must still be built. Modes past the 17 have no flag: false, and nothing
// stored.
bool GetIsNeedLoadMode(unsigned char mode);
void SetIsNeedLoadMode(unsigned char mode, bool need);
VillageGridMgr* GetVillageGridManager();
void SetVillageGridManager(VillageGridMgr* manager);
// Field items announced with the start of a match: DropItemInfo records owned by the list.
CPList* GetDropItemInformations();
// Frees every record of the list and empties it.
void ClearDropItemInformations();
unsigned int GetVillageMasterUserIndex();
void SetVillageMasterUserIndex(unsigned int seq);
pf::VectorLines3D* GetDebugDrawNode();
void SetDebugDrawNode(pf::VectorLines3D* node);

float GetMapScale();
float GetMapTileModelSize();
float GetMapTileSize();
int GetMapVisibleCountSprite();
int GetMapRowCountSprite();

// Every value back to its start value, as a new process has it. For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace MapData
} // namespace Cloud
