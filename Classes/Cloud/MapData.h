// The screens, the map slots (0-29) and the current map and mode.
#pragma once

#include "pf/Math.h"

#include <list>
#include <map>
#include <vector>

namespace pf
{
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
namespace MapData
{

constexpr int kMapSlotCount = 30;
constexpr int kGameModeCount = 17;

// A drop area of a battle-royale map and its objects.
struct BattleRoyalArea
{
    unsigned char btArea = 0;
    std::list<MapObject*> lstObjects;
};

// Every per-slot accessor refuses a slot number of 30 and more with one log line (none, or nothing
// stored).

// Battle reset: sky boxes and cube textures of every slot, the layer, the loaded slot (-1), the
// interest grid, and every mode marked as needing its load.
void Init();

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

} // namespace MapData
} // namespace Cloud
