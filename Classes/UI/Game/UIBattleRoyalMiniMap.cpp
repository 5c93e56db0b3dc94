#include "UI/Game/UIBattleRoyalMiniMap.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"

#include "pf/Core.h"

#include <algorithm>
#include <cstdlib>

namespace
{
constexpr unsigned char kWaitingZone = 0;
const pf::Rgb8 kAnnouncedTint{172, 88, 250};
const pf::Rgb8 kWarnedTint{255, 0, 0};
const pf::Rgb8 kClosedTint{80, 80, 80};
} // namespace

UIBattleRoyalMiniMap* UIBattleRoyalMiniMap::create()
{
    return pf::Create<UIBattleRoyalMiniMap>();
}

void UIBattleRoyalMiniMap::SetTeamMemberInfo(const pf::Float3& position, const pf::Float3& facing)
{
    m_vTeamMemberPos = position;
    m_vTeamMemberDir = facing;
    m_bTeamMemberShown = true;
}

void UIBattleRoyalMiniMap::SetMap(unsigned char mapType)
{
    MapDataRef::TileList tiles;
    ReferenceManager::Map.GetTileMapInfo(mapType, tiles);
    m_vecAreas.clear();
    for (const Table_Tile_Map* tile : tiles)
        if (tile != nullptr && tile->m_byZone != kWaitingZone &&
            std::find(m_vecAreas.begin(), m_vecAreas.end(), tile->m_byZone) == m_vecAreas.end())
            m_vecAreas.push_back(tile->m_byZone);
    m_bMapBuilt = true;
    for (const auto& [area, sameSide] : m_vecQueuedUsers)
        addMapUserInfo(area, sameSide);
    m_vecQueuedUsers.clear();
}

int UIBattleRoyalMiniMap::GetRandomArea() const
{
    if (m_vecAreas.empty())
        return 0;
    return m_vecAreas[static_cast<std::size_t>(std::rand()) % m_vecAreas.size()];
}

void UIBattleRoyalMiniMap::addMapUserInfo(int area, bool sameSide)
{
    if (!m_bMapBuilt)
    {
        m_vecQueuedUsers.emplace_back(area, sameSide);
        return;
    }
    ++m_mapAreaUsers[area];
}

int UIBattleRoyalMiniMap::GetAreaUserCount(int area) const
{
    const auto found = m_mapAreaUsers.find(area);
    return found != m_mapAreaUsers.end() ? found->second : 0;
}

void UIBattleRoyalMiniMap::SetTeamSelectArea(int area, const pf::Float2& point)
{
    m_iTeamSelectArea = area;
    m_vTeamSelectPoint = area != 0 ? point : pf::Float2();
}

void UIBattleRoyalMiniMap::DrawPingMark(const UserInfor* user, const pf::Float3& point)
{
    if (user == nullptr)
        return;
    m_mapPingMarks[user->uUserSeq] = point;
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("battle_duo_signal.ogg");
}

void UIBattleRoyalMiniMap::RemovePingMark(const UserInfor* user)
{
    if (user != nullptr)
        m_mapPingMarks.erase(user->uUserSeq);
}

void UIBattleRoyalMiniMap::SetAreaSpriteColor()
{
    const auto* areas = Cloud::MapData::GetBattleRoyalAreas();
    if (areas == nullptr)
        return;
    for (int number : m_vecAreas)
    {
        const auto found = areas->find(static_cast<unsigned char>(number));
        if (found == areas->end())
            continue;
        const unsigned char state = found->second.m_byState;
        if (state >= 1 && state <= 4)
            m_mapAreaTint[number] = kAnnouncedTint;
        else if (state == 5 || state == 6)
            m_mapAreaTint[number] = kWarnedTint;
        else if (state == 7 || state == 8)
            m_mapAreaTint[number] = kClosedTint;
    }
}
