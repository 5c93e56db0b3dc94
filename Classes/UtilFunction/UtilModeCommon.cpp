/*
 * Answers questions about the running match from the mode, stage and state kept in Cloud, and
 * takes down a battle-royale map. End scores and time limits come from two tables indexed by mode,
 * after special cases for map type and private stages have been tried. The time-over test builds
 * on the time limit, and the waiting clock accumulates in GameData. The release works on the
 * current map type's slot and must read node pointers out of the map objects before those are
 * deleted.
 */
#include "UtilFunction/UtilModeCommon.h"

#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/DevConfig.h"
#include "Common/UserInfoManager.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "UtilFunction/GameTypes.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <vector>

namespace UtilModeCommon
{
namespace
{

constexpr const char* kLogTag = "UtilModeCommon";
constexpr unsigned char kMapTypeVillage = 13;
constexpr unsigned char kStageTypePrivate = 1;
// 99 minutes of 60 seconds.
constexpr float kFriendMatch99MinSeconds = 5940.0f;

// Indexed by mode, like the time table below, so a new mode needs an entry at the same position in
// both. Mode 15, for example, ends at 10 points or after 150000 ms, which is 150 seconds.
constexpr unsigned char kGameEndPoints[GAME_MODE_COUNT] = {10, 20, 4, 4, 15, 15, 0,  0, 10,
                                                           0,  0,  5, 0, 0,  0,  10, 20};
constexpr unsigned int kGameEndTimesMs[GAME_MODE_COUNT] = {360000, 360000, 360000, 360000, 360000, 360000,
                                                           0,      360000, 360000, 360000, 0,      360000,
                                                           0,      0,      0,      150000, 300000};

// Guards the table lookups: a mode past the end is logged and the caller falls back to 0 instead
// of reading outside the array.
bool IsKnownMode(unsigned char mode)
{
    if (mode < GAME_MODE_COUNT)
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "mode %d has no limits", mode);
    return false;
}

float Seconds(unsigned int ms)
{
    return static_cast<float>(ms) * 0.001f;
}

} // namespace

bool IsFreeForAll()
{
    return Cloud::MapData::GetMode() == GAME_MODE_FREE_FOR_ALL;
}

bool IsBattleRoyalSolo()
{
    return Cloud::MapData::GetMode() == GAME_MODE_BATTLE_ROYAL_SOLO;
}

bool IsBattleRoyalDuo()
{
    return Cloud::MapData::GetMode() == GAME_MODE_BATTLE_ROYAL_DUO;
}

bool IsBattleRoyal()
{
    return IsBattleRoyalSolo() || IsBattleRoyalDuo();
}

// Within battle royale the attack flag alone separates this from the in-game state, so exactly one
// of the two holds for a given flag value.
bool IsBattleRoyalWaitingRoom()
{
    return IsBattleRoyal() && !Cloud::CharData::GetIsPossibleAttack();
}

bool IsBattleRoyalInGame()
{
    return IsBattleRoyal() && Cloud::CharData::GetIsPossibleAttack();
}

unsigned char GetGameEndPoint(unsigned char mapType, unsigned char mode)
{
    // Decided before the mode is checked, so an unknown mode on this map type is neither looked up
    // nor logged.
    if (mapType == kMapTypeVillage)
        return 20;
    return IsKnownMode(mode) ? kGameEndPoints[mode] : 0;
}

float GetGameEndTime(unsigned char mapType, unsigned char mode)
{
    // Comes first so that, with the setting on, a private stage gets this limit whatever its map
    // type or mode.
    if (DevConfig::BOOL(DevConfig::kKeyFriendMatchTime99Min, DevConfig::kDefaultFriendMatchTime99Min) &&
        Cloud::MapData::GetStageType() == kStageTypePrivate)
        return kFriendMatch99MinSeconds;
    // Unlike the end score, the map type matters here for team deathmatch only; other modes on it
    // use their table entry.
    if (mode == GAME_MODE_TEAM_DEATHMATCH && mapType == kMapTypeVillage)
        return Seconds(360000);
    return IsKnownMode(mode) ? Seconds(kGameEndTimesMs[mode]) : 0.0f;
}

bool IsTimeOver()
{
    // Reaching the limit exactly already counts as over.
    return GetGameEndTime(Cloud::MapData::GetMapType(), Cloud::MapData::GetMode()) <=
           Cloud::GameData::GetGameTime();
}

void UpdateBattleRoyalWaitingTime(float dt, const UserInfoManager* users)
{
    // The clock runs in game state 0 only; the attack flag is not consulted.
    if (!IsBattleRoyal() || Cloud::GameData::GetGameState() != 0)
        return;
    const std::size_t needed = IsBattleRoyalDuo() ? 4 : 2;
    // Too few players pause the clock without resetting it, so the time already waited is kept
    // when others join.
    if (users == nullptr || users->Size() < needed)
        return;
    Cloud::GameData::SetBattleRoyalWaitedTime(Cloud::GameData::GetBattleRoyalWaitedTime() + dt);
}

bool IsInEndGameStates()
{
    const unsigned char state = Cloud::GameData::GetGameState();
    return state >= 3 && state <= 6;
}

bool IsInFriendMatchStartState()
{
    return Cloud::GameData::GetGameState() == 2;
}

void ReleaseBattleRoyalMapDatas()
{
    if (!IsBattleRoyal())
        return;
    const unsigned char slot = Cloud::MapData::GetMapType();
    // The map type serves as the slot index below, so one outside the slots is logged and nothing
    // is released.
    if (slot >= Cloud::MapData::kMapSlotCount)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "map type %d has no slot", slot);
        return;
    }
    // The slot is built again at the next load: its objects go now with their models, effects,
    // batches and the areas' fires, and the grid cells that held them. A node can be listed twice
    // (a pad's effect is also a placed node), so each is held until all are off the layer.
    std::vector<pf::SceneNode*> nodes;
    const auto collect = [&nodes](pf::SceneNode* node)
    {
        // Skipping null and already listed nodes gives each node exactly one retain, matched by
        // the one release further down.
        if (node != nullptr && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
        {
            node->retain();
            nodes.push_back(node);
        }
    };
    if (CPList* list = Cloud::MapData::GetMapObjects(slot))
        for (__Position at = list->GetHeadPosition(); at != nullptr;)
            if (auto* object = static_cast<MapObject*>(list->GetNext(at)))
            {
                collect(object->m_pSpr3d);
                collect(object->m_pEffect);
            }
    if (CPList* list = Cloud::MapData::GetMapPlacedObjects(slot))
        for (__Position at = list->GetHeadPosition(); at != nullptr;)
            collect(static_cast<pf::SceneNode*>(list->GetNext(at)));
    if (auto* merged = Cloud::MapData::GetMerge3DPtrMap(slot))
        for (const auto& entry : *merged)
            collect(entry.second);
    if (auto* areas = Cloud::MapData::GetBattleRoyalAreas())
        for (const auto& entry : *areas)
        {
            collect(entry.second.m_pMarker);
            collect(entry.second.m_pBillBoard);
        }
    for (pf::SceneNode* node : nodes)
    {
        // Detaching may drop the parent's reference; the one taken in collect keeps the node valid
        // until the release that follows.
        node->removeFromParent();
        node->release();
    }
    // The objects can go only now, since their model and effect pointers were read while
    // collecting.
    if (CPList* list = Cloud::MapData::GetMapObjects(slot))
        while (!list->IsEmpty())
            delete static_cast<MapObject*>(list->RemoveHead());
    if (GridMap* grid = Cloud::MapData::GetGridMap(slot))
        grid->clearCellObjects();
    if (CPList* list = Cloud::MapData::GetMapCollisionObjects(slot))
        list->RemoveAll();
    if (CPList* list = Cloud::MapData::GetMapPlacedObjects(slot))
        list->RemoveAll();
    if (CPList* list = Cloud::MapData::GetMapBaseObjects(slot))
        list->RemoveAll();
    if (auto* merged = Cloud::MapData::GetMerge3DPtrMap(slot))
        merged->clear();
    if (auto* areas = Cloud::MapData::GetBattleRoyalAreas())
        areas->clear();
    if (auto* positions = Cloud::MapData::GetBattleRoyalRespawnPositions())
        positions->clear();
}

} // namespace UtilModeCommon
