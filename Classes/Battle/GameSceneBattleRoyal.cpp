// The battle royale's areas and drop-in: the waiting-area place, the respawn registry, the area states
// with their explosions, an area's release and the drop-in flight.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/CPList.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/GridMap.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/Sprite3DMerged.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Model3D.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace
{
// Area states and their notices.
constexpr unsigned char kAreaMarked = 5;
constexpr unsigned char kAreaFinalWarning = 6;
constexpr unsigned char kAreaExplode = 7;
constexpr unsigned char kAreaReleased = 8;
constexpr int kTextAreaMarked = 8;
constexpr int kTextAreaFinalWarning = 9;
constexpr int kTextAreaExplode = 10;
constexpr int kFinalWarningSeconds = 5;
constexpr float kAreaNoticeSeconds = 2.5f;

std::string Text(int id)
{
    const char* text = ReferenceManager::Language.GetString(id);
    return text != nullptr ? text : "";
}

UIBattleRoyalMiniMap* MiniMap(const UIBRHUD* hud)
{
    return hud != nullptr ? hud->GetMiniMap() : nullptr;
}

// Takes the list's disabled objects out of it (the records themselves stay).
void RemoveDisabled(CPList* list)
{
    if (list == nullptr)
        return;
    for (__Position pos = list->GetHeadPosition(); pos;)
    {
        __Position at = pos;
        const auto* object = static_cast<const MapObject*>(list->GetNext(pos));
        if (object != nullptr && !object->m_bEnable)
            list->RemoveAt(at);
    }
}
} // namespace

void GameScene::MoveBattleRoyalWaitingZone() {}

void GameScene::OnChangeDropAreaState(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t state = 0, count = 0;
    if (GetDataFromPacket(state, data, cursor, length) || GetDataFromPacket(count, data, cursor, length) ||
        count == 0)
        return;
    auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    std::vector<unsigned char> listed;
    for (int i = 0; i < count; ++i)
    {
        std::uint8_t zone = 0;
        if (GetDataFromPacket(zone, data, cursor, length))
            return;
        const auto found = areas->find(zone);
        if (found == areas->end())
            return;
        found->second.m_byState = state;
        listed.push_back(zone);
    }

    if (state == kAreaMarked)
    {
        const float now = Cloud::GameData::GetGameTime();
        for (unsigned char zone : listed)
        {
            Cloud::MapData::BattleRoyalArea& area = (*areas)[zone];
            if (area.m_pMarker != nullptr)
                area.m_pMarker->setVisible(true);
            area.m_fStateTime = now;
        }
        ShowNoticeStrip(Text(kTextAreaMarked), kAreaNoticeSeconds);
    }
    else if (state == kAreaFinalWarning)
    {
        ShowNoticeStrip(UtilLanguage::Format(Text(kTextAreaFinalWarning), kFinalWarningSeconds),
                        kAreaNoticeSeconds);
    }
    else if (state == kAreaExplode && UserInfoManager::MyClient != nullptr)
    {
        if (listed.front() != 0)
            ShowNoticeStrip(Text(kTextAreaExplode), kAreaNoticeSeconds);
        for (unsigned char zone : listed)
        {
            Cloud::MapData::BattleRoyalArea& area = (*areas)[zone];
            if (area.m_pMarker != nullptr)
                area.m_pMarker->setVisible(false);
            area.m_byState = kAreaReleased;
            ReleaseDropDownArea(zone);
        }
    }
    if (UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD))
        map->SetAreaSpriteColor();
}

void GameScene::ReleaseDropDownArea(unsigned char area)
{
    auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    const auto found = areas->find(area);
    if (found == areas->end())
        return;
    std::vector<MapObject*>& objects = found->second.m_vecMapObject;
    if (objects.empty())
        return;
    for (MapObject* object : objects)
        if (object != nullptr)
            object->m_bEnable = false;

    const unsigned char slot = Cloud::MapData::GetMapType();
    RemoveDisabled(Cloud::MapData::GetMapObjects(slot));
    RemoveDisabled(Cloud::MapData::GetMapCollisionObjects(slot));
    // The floor list holds the same records: none may outlive them there.
    RemoveDisabled(Cloud::MapData::GetMapBaseObjects(slot));
    if (GridMap* grid = Cloud::MapData::GetGridMap(slot))
        grid->clearInVailds();

    std::map<int, Sprite3DMerged*>* merged = Cloud::MapData::GetMerge3DPtrMap(slot);
    for (MapObject* object : objects)
    {
        if (object == nullptr)
            continue;
        if (Sprite3DMergeExtend* model = object->m_pSpr3d)
        {
            if (merged != nullptr && model->m_nMergeGroup >= 0)
            {
                const auto batch = merged->find(model->m_nMergeGroup);
                if (batch != merged->end())
                {
                    if (batch->second != nullptr)
                        batch->second->removeFromParent();
                    merged->erase(batch);
                }
            }
            model->removeFromParent();
        }
        delete object;
    }
    objects.clear();
}

void GameScene::BeginMoveBettleRoyalRespawnPos(const pf::Float3& target, UserInfor* user)
{
    if (user == nullptr || user->pCharModel == nullptr)
        return;
    // The flight itself is the drop-in's own; the user lands at once.
    user->vPosition = target;
    user->pCharModel->setPosition3D(target);
    user->fSpawnTime = Cloud::GameData::GetGameTime();
    if (user == UserInfoManager::MyClient)
        UpdatePossibleAttack();
}
