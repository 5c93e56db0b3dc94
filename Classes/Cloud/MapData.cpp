/*
 * Holds process-wide map and screen state in file-local variables reached through free functions.
 * Content that differs by map sits in arrays of 30 slots, and their accessors pass through IsValid
 * before touching an array. Container getters hand out the live object, so callers edit it in
 * place, while pointer setters only store the address and neither retain nor release. Init forgets
 * part of this state for a battle, ForgetNodes drops pointers to the nodes of a departing screen,
 * and ResetForTest builds on Init.
 */
#include "Cloud/MapData.h"

#include "Cloud/StoreValues.h"
#include "Common/CPList.h"
#include "Common/DropItemInfo.h"
#include "Map/GridMap.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>

namespace Cloud
{
namespace MapData
{

BattleRoyalArea::~BattleRoyalArea()
{
    // Passing null runs only the release half of SetBillBoard, so erasing an area from its map
    // also gives back its references.
    SetBillBoard(nullptr);
}

void BattleRoyalArea::SetBillBoard(pf::Billboard* billboard)
{
    // Without this check, setting the same billboard again would stop and drop its running
    // animation.
    if (billboard == m_pBillBoard)
        return;
    // The new reference is taken before the old billboard is let go, so nothing freed below can
    // take the new one with it.
    if (billboard != nullptr)
        billboard->retain();
    if (m_pBillBoard != nullptr)
    {
        // The effect manager keeps a billboard's animation retained in its user data.
        if (auto* action = static_cast<pf::Action*>(m_pBillBoard->getUserData()))
        {
            // The order matters: the action is stopped while its pointer is still valid, then the
            // user data is cleared so that nobody finds it there, and the reference is given up
            // last.
            m_pBillBoard->stopAction(action);
            m_pBillBoard->setUserData(nullptr);
            action->release();
        }
        // This gives back the area's own reference only; as a child of the map layer the billboard
        // can live on, which is why its user data had to be cleared.
        m_pBillBoard->release();
    }
    m_pBillBoard = billboard;
}

namespace
{
unsigned char m_btMap = 0;
unsigned char m_btNextMap = 0;
unsigned char m_btMode = 0;
unsigned char m_btNextMode = 0;
unsigned char m_btStage = 0;
TownScene* m_pTown = nullptr;
GameScene* m_pGame = nullptr;
LoadingScene* m_pLoading = nullptr;
pf::LayerNode* _layer = nullptr;
// Holds directional lights in spite of the name, one per slot.
pf::DirectionalLight* _PointLight[kMapSlotCount] = {};
pf::AmbientLight* _AmbientLight = nullptr;
pf::CubeTexture* _textureCube[kMapSlotCount] = {};
pf::SkyBox* _skyBox[kMapSlotCount] = {};
// Neither Init nor ResetForTest touches the grids, merged sprites and object lists from here to
// _MapSprite.
GridMap _MapGrid[kMapSlotCount];
std::map<int, Sprite3DMerged*> _MergedSpr3dMap[kMapSlotCount];
CPList _MapList[kMapSlotCount];
CPList _MapColList[kMapSlotCount];
CPList _MapBaseList[kMapSlotCount];
CPList _MapSprite[kMapSlotCount];
// An area can be neither copied nor moved, so entries must be built in place, for example with
// operator[].
std::map<unsigned char, BattleRoyalArea> m_mapAreaObjList;
std::map<unsigned char, std::vector<pf::Float3>> m_mapRespawnPos_BR;
// Starts at 0, which is also a valid slot number; only Init sets the -1 that stands for no slot.
int _iLoadedMap = 0;
bool _bNeedLoadMode[kGameModeCount] = {};
VillageGridMgr* m_pVillageGridMgr = nullptr;
// Each entry must be a DropItemInfo made with new, because ClearDropItemInformations deletes it as
// one.
CPList m_lstDropItemInfo;
unsigned int m_uVillageMasterUserSeq = 0;
pf::VectorLines3D* _drawnode3d = nullptr;

// Slot numbers can come from outside (a server's next map): past the 30 slots they are refused.
bool IsValid(unsigned char slot, const char* accessor)
{
    // The type is unsigned, so one comparison covers the range: 29 passes, 30 and 255 are refused.
    if (slot < kMapSlotCount)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Error, "MapData", "%s: map slot %d is not one of the 30",
                             accessor, slot);
    return false;
}
} // namespace

// Pointers are only overwritten here and nothing is released, so their owners must still hold them
// or be done with them. Lights, grids, object lists and the map and mode bytes keep their values.
void Init()
{
    // A battle over a live town (a clan match keeps it) leaves the town's sky and cube to the town,
    // which releases them with its slot.
    constexpr int kTownSlot = 18;
    for (int slot = 0; slot < kMapSlotCount; ++slot)
    {
        // With a town set, 29 slots are cleared and slot 18 is kept; without one, all 30 are
        // cleared.
        if (m_pTown != nullptr && slot == kTownSlot)
            continue;
        _textureCube[slot] = nullptr;
        _skyBox[slot] = nullptr;
    }
    _layer = nullptr;
    _iLoadedMap = -1;
    m_pVillageGridMgr = nullptr;
    for (bool& need : _bNeedLoadMode)
        need = true;
}

void ForgetNodes(const NodeSet& nodes)
{
    // The lights and skies belong to the map slots, which release them; the scenes clear their own.
    ForgetIfIn(nodes, _layer);
    ForgetIfIn(nodes, _drawnode3d);
    // Only the marker is dropped and the area entries stay. The billboard pointer can remain
    // because the area holds its own reference to it.
    for (auto& entry : m_mapAreaObjList)
        ForgetIfIn(nodes, entry.second.m_pMarker);
}

unsigned char GetMapType()
{
    return m_btMap;
}
void SetMapType(unsigned char map)
{
    m_btMap = map;
}
unsigned char GetNextMapType()
{
    return m_btNextMap;
}
// The byte is stored unchecked; a number past the slots is refused only when it reaches a per-slot
// accessor.
void SetNextMapType(unsigned char map)
{
    m_btNextMap = map;
}
unsigned char GetMode()
{
    return m_btMode;
}
void SetMode(unsigned char mode)
{
    m_btMode = mode;
}
unsigned char GetNextMode()
{
    return m_btNextMode;
}
void SetNextMode(unsigned char mode)
{
    m_btNextMode = mode;
}
unsigned char GetStageType()
{
    return m_btStage;
}
void SetStageType(unsigned char stage)
{
    m_btStage = stage;
}
TownScene* GetTownScene()
{
    return m_pTown;
}
// Init reads this pointer to decide about slot 18, so it has to be up to date before Init runs.
void SetTownScene(TownScene* town)
{
    m_pTown = town;
}
GameScene* GetGameScene()
{
    return m_pGame;
}
void SetGameScene(GameScene* game)
{
    m_pGame = game;
}
LoadingScene* GetLoadingScene()
{
    return m_pLoading;
}
void SetLoadingScene(LoadingScene* loading)
{
    m_pLoading = loading;
}
pf::LayerNode* GetLayer()
{
    return _layer;
}
void SetLayer(pf::LayerNode* layer)
{
    _layer = layer;
}
// Null can mean a refused slot or a slot without a light, so callers must test for it.
pf::DirectionalLight* GetDirectionalLight(unsigned char slot)
{
    if (!IsValid(slot, "GetDirectionalLight"))
        return nullptr;
    return _PointLight[slot];
}
// The previous light is overwritten, not released.
void SetDirectionalLight(unsigned char slot, pf::DirectionalLight* light)
{
    if (IsValid(slot, "SetDirectionalLight"))
        _PointLight[slot] = light;
}
pf::AmbientLight* GetAmbientLight()
{
    return _AmbientLight;
}
void SetAmbientLight(pf::AmbientLight* light)
{
    _AmbientLight = light;
}
pf::CubeTexture* GetTextureCube(unsigned char slot)
{
    if (!IsValid(slot, "GetTextureCube"))
        return nullptr;
    return _textureCube[slot];
}
void SetTextureCube(unsigned char slot, pf::CubeTexture* cube)
{
    if (IsValid(slot, "SetTextureCube"))
        _textureCube[slot] = cube;
}
pf::SkyBox* GetSkyBox(unsigned char slot)
{
    if (!IsValid(slot, "GetSkyBox"))
        return nullptr;
    return _skyBox[slot];
}
void SetSkyBox(unsigned char slot, pf::SkyBox* box)
{
    if (IsValid(slot, "SetSkyBox"))
        _skyBox[slot] = box;
}
// For a valid slot this is the address of an array element, so it is not null and stays the same
// for the whole process.
GridMap* GetGridMap(unsigned char slot)
{
    if (!IsValid(slot, "GetGridMap"))
        return nullptr;
    return &_MapGrid[slot];
}
std::map<int, Sprite3DMerged*>* GetMerge3DPtrMap(unsigned char slot)
{
    if (!IsValid(slot, "GetMerge3DPtrMap"))
        return nullptr;
    return &_MergedSpr3dMap[slot];
}
CPList* GetMapObjects(unsigned char slot)
{
    if (!IsValid(slot, "GetMapObjects"))
        return nullptr;
    return &_MapList[slot];
}
CPList* GetMapCollisionObjects(unsigned char slot)
{
    if (!IsValid(slot, "GetMapCollisionObjects"))
        return nullptr;
    return &_MapColList[slot];
}
CPList* GetMapBaseObjects(unsigned char slot)
{
    if (!IsValid(slot, "GetMapBaseObjects"))
        return nullptr;
    return &_MapBaseList[slot];
}
CPList* GetMapPlacedObjects(unsigned char slot)
{
    if (!IsValid(slot, "GetMapPlacedObjects"))
        return nullptr;
    return &_MapSprite[slot];
}
std::map<unsigned char, BattleRoyalArea>* GetBattleRoyalAreas()
{
    return &m_mapAreaObjList;
}
std::map<unsigned char, std::vector<pf::Float3>>* GetBattleRoyalRespawnPositions()
{
    return &m_mapRespawnPos_BR;
}
int GetLoadMapIndex()
{
    return _iLoadedMap;
}
void SetLoadMapIndex(int slot)
{
    _iLoadedMap = slot;
}
bool GetIsNeedLoadMode(unsigned char mode)
{
    // The range test comes first and keeps the array read in bounds: mode 16 reads the last flag,
    // mode 17 gives false.
    return mode < kGameModeCount && _bNeedLoadMode[mode];
}
void SetIsNeedLoadMode(unsigned char mode, bool need)
{
    if (mode < kGameModeCount)
        _bNeedLoadMode[mode] = need;
}
VillageGridMgr* GetVillageGridManager()
{
    return m_pVillageGridMgr;
}
void SetVillageGridManager(VillageGridMgr* manager)
{
    m_pVillageGridMgr = manager;
}
CPList* GetDropItemInformations()
{
    return &m_lstDropItemInfo;
}
void ClearDropItemInformations()
{
    // Each record leaves the list before it is deleted, so the list never holds a freed pointer.
    // The cast gives delete the record's type.
    while (!m_lstDropItemInfo.IsEmpty())
        delete static_cast<DropItemInfo*>(m_lstDropItemInfo.RemoveHead());
}
unsigned int GetVillageMasterUserIndex()
{
    return m_uVillageMasterUserSeq;
}
void SetVillageMasterUserIndex(unsigned int seq)
{
    m_uVillageMasterUserSeq = seq;
}
pf::VectorLines3D* GetDebugDrawNode()
{
    return _drawnode3d;
}
void SetDebugDrawNode(pf::VectorLines3D* node)
{
    _drawnode3d = node;
}

float GetMapScale()
{
    return 0.32f;
}
float GetMapTileModelSize()
{
    return 1000.0f;
}
float GetMapTileSize()
{
    // Equals the model size times the map scale, 1000 * 0.32 = 320, so the three values must
    // change together.
    return 320.0f;
}
int GetMapVisibleCountSprite()
{
    return 7;
}
int GetMapRowCountSprite()
{
    return 5;
}

// The start values a new process has; what the store owns (map content and lights) keeps to its
// own release.
void ResetForTest()
{
    m_btMap = 0;
    m_btNextMap = 0;
    m_btMode = 0;
    m_btNextMode = 0;
    m_btStage = 0;
    // Must be cleared before Init runs, or Init would keep the sky and cube of slot 18.
    m_pTown = nullptr;
    m_pGame = nullptr;
    m_pLoading = nullptr;
    Init();
    // Init has just set -1 and raised every mode flag, so the start values 0 and false can only be
    // written after it.
    _iLoadedMap = 0;
    std::fill(std::begin(_bNeedLoadMode), std::end(_bNeedLoadMode), false);
    m_uVillageMasterUserSeq = 0;
    _drawnode3d = nullptr;
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    values.Add("m_btMap", m_btMap);
    values.Add("m_btNextMap", m_btNextMap);
    values.Add("m_btMode", m_btMode);
    values.Add("m_btNextMode", m_btNextMode);
    values.Add("m_btStage", m_btStage);
    values.Add("m_pTown", m_pTown);
    values.Add("m_pGame", m_pGame);
    values.Add("m_pLoading", m_pLoading);
    values.Add("_layer", _layer);
    // Arrays are listed entry by entry, here as _textureCube[0] to _textureCube[29].
    values.Add("_textureCube", _textureCube);
    values.Add("_skyBox", _skyBox);
    values.Add("_iLoadedMap", _iLoadedMap);
    values.Add("_bNeedLoadMode", _bNeedLoadMode);
    values.Add("m_pVillageGridMgr", m_pVillageGridMgr);
    values.Add("m_uVillageMasterUserSeq", m_uVillageMasterUserSeq);
    values.Add("_drawnode3d", _drawnode3d);
}

} // namespace MapData
} // namespace Cloud
