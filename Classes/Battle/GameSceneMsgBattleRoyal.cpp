// The battle royale's own messages: landing, areas, signals, game out and the result.
#include "Battle/GameScene.h"

#include "Ads/AdManager.h"
#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/CPList.h"
#include "Common/ItemUtil.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/MissionMgr.h"
#include "Map/MapObject.h"
#include "Map/UtilMap.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalGameOut.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Game/UIBattleRoyalUserCount.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{
constexpr unsigned int kStateMove = 1;
constexpr unsigned int kStateDead = 16;
// Stored in sHP for a user who is out of the match. It differs from a plain 0, which lets the
// handlers below tell a player already taken out from one who has just died.
constexpr short kHpOut = -1;
constexpr unsigned char kModeSolo = 6;
constexpr unsigned char kModeDuo = 10;
constexpr std::size_t kNicknameChars = 127;
constexpr unsigned char kChatSystem = 2;

// Missions counted by the result.
constexpr std::uint32_t kMissionKills = 1;
constexpr std::uint32_t kMissionGames = 3;
constexpr std::uint32_t kMissionSolo = 5;
constexpr std::uint32_t kMissionDuo = 6;

// Every caller goes through here, so a missing HUD and a HUD without a map both come back as null
// and need a single test.
UIBattleRoyalMiniMap* MiniMap(const UIBRHUD* hud)
{
    return hud != nullptr ? hud->GetMiniMap() : nullptr;
}

// Call it after sHP has been changed, as both callers do. A missing HUD or counter is skipped.
void RecountAlive(const UIBRHUD* hud)
{
    if (UIBattleRoyalUserCount* counter = hud != nullptr ? hud->GetUserCount() : nullptr)
        counter->resetBattleRoyalAliveUserCount();
}
} // namespace

// Reads the whole message before touching any state, so a short packet changes nothing. Then it
// stores the event counts, counts the missions, opens the result screen, pays out gold and
// experience, and stops the local player.
void GameScene::RecvBattleRoyalGameResult(int, const char* data, int length, unsigned char, int& cursor)
{
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    std::uint8_t rank = 0, hero = 0;
    std::uint32_t kills = 0, survivalMs = 0;
    std::int32_t gold = 0, exp = 0, eventItems = 0, eventGold = 0;
    bool first = false, second = false;
    // GetDataFromPacket returns true when a read fails, so the chain stops at the first short
    // field. The calls follow the order of the fields in the message, with the hero between gold
    // and exp; reordering them would shift each later value.
    if (GetDataFromPacket(rank, data, cursor, length) || GetDataFromPacket(kills, data, cursor, length) ||
        GetDataFromPacket(gold, data, cursor, length) || GetDataFromPacket(hero, data, cursor, length) ||
        GetDataFromPacket(exp, data, cursor, length) || GetDataFromPacket(eventItems, data, cursor, length) ||
        GetDataFromPacket(survivalMs, data, cursor, length) ||
        GetDataFromPacket(first, data, cursor, length) || GetDataFromPacket(second, data, cursor, length) ||
        GetDataFromPacket(eventGold, data, cursor, length))
        return;
    // Stored ahead of the rank checks, so a message with rank 0 still updates both counts although
    // it opens no screen.
    Cloud::GameData::SetAcquiredEventItemCount(eventItems);
    Cloud::GameData::SetAcquiredEventGoldCount(eventGold);
    if (rank == 0)
        return;
    // The upper bound holds only while a lobby scene exists. With a maximum of 20 users, rank 21
    // is then dropped; without a lobby scene it is accepted.
    if (Common::PeekLobbyScene() != nullptr && rank > Cloud::GameData::GetBattleRoyalMaxUserCount())
        return;

    CloseIngamePopup();
    if (!Cloud::NetData::GetIsOffline())
    {
        // The mission manager itself counts nothing while the communication switch is open.
        MissionMgr* missions = MissionMgr::GetInstance();
        missions->OccurEvent(kMissionKills, static_cast<std::uint16_t>(kills));
        missions->OccurEvent(kMissionGames, 1);
        // Modes other than these two count only the kills and the game.
        const unsigned char mode = Cloud::MapData::GetMode();
        if (mode == kModeSolo)
            missions->OccurEvent(kMissionSolo, 1);
        else if (mode == kModeDuo)
            missions->OccurEvent(kMissionDuo, 1);
    }

    // Survival time arrives in milliseconds and is shown in seconds: 90500 becomes 90.5. If the
    // screen can't be opened, the payout below still goes ahead.
    if (BattleRoyalGameEndUI* screen = BattleRoyalGameEndUI::openUI(this))
        screen->onSettingReceivedData(rank, kills, gold, exp, static_cast<float>(survivalMs) * 0.001f, first,
                                      second);

    AcquireEventItem();
    AcquireEventGold();
    // Cleared only after AcquireEventGold has run. Clearing earlier would leave that call with a
    // count of 0 instead of the one set from this message.
    Cloud::GameData::SetAcquiredEventGoldCount(0);
    Common::MyClient::AddMoney(0, gold);
    MyClientData& account = *Common::GetMyClientData();
    // Heroes are numbered from 1 and the table from 0, so hero 3 adds to stRecord[2]. Hero 0 or a
    // number past the table gets no experience, while the gold above is paid regardless.
    if (hero >= 1 && hero <= std::size(account.stRecord))
        account.stRecord[hero - 1].uExp += static_cast<unsigned int>(exp);

    PutStickHome();
    // Zeroing the input and ending the move motion keeps the player from walking on behind the
    // result screen.
    if (UserInfor* me = UserInfoManager::MyClient)
    {
        me->fMoveInput[0] = 0.0f;
        me->fMoveInput[1] = 0.0f;
        if ((me->uState & kStateMove) != 0)
            OffMotion(me, static_cast<int>(kStateMove));
    }
}

// Works in two steps: a dead user is marked as out and the survivors are recounted, then the
// overlay with the rank opens if the user is the local player.
void GameScene::RecvBattleRoyalGameOut(int, const char* data, int length, unsigned char, int& cursor)
{
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    std::uint32_t seq = 0;
    std::uint8_t rank = 0;
    if (GetDataFromPacket(seq, data, cursor, length) || GetDataFromPacket(rank, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (rank == 0 || user == nullptr)
        return;
    // A user without the dead bit is left alone. The test against kHpOut makes a repeated message,
    // or one that follows RecvBattleRoyalUserRemove, skip the recount.
    if ((user->uState & kStateDead) != 0 && user->sHP != kHpOut)
    {
        user->sHP = kHpOut;
        RecountAlive(m_pUIBRHUD);
    }
    if (user != UserInfoManager::MyClient)
        return;
    UIBattleRoyalGameOut* overlay = UIBattleRoyalGameOut::openUI(this);
    if (overlay == nullptr)
        return;
    // The rank is shown against the number of users at the start, not against those still alive.
    overlay->SetRank(rank, static_cast<int>(Cloud::GameData::GetBattleRoyalStartUserCount()));
}

void GameScene::RecvBattleRoyalAdReward(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t reward = 0;
    std::int64_t time = 0;
    std::uint8_t count = 0;
    if (GetDataFromPacket(reward, data, cursor, length) || GetDataFromPacket(time, data, cursor, length) ||
        GetDataFromPacket(count, data, cursor, length))
        return;
    // The slot takes its new time and count before the reward is shown and the ad manager is told.
    AdSlot& slot = Common::GetMyClientData()->stAd[AD_SLOT_BATTLE_ROYAL];
    slot.llNextTime = time;
    slot.btCount = count;
    // Past the int range the reward reads as the largest int, never as a negative one.
    ShowRewardAD_BattleRoyal(static_cast<int>(std::min<std::uint32_t>(reward, INT32_MAX)));
    if (Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager())
        ads->OnRewarded();
}

void GameScene::RecvBattleRoyalAdAccept(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint8_t accepted = 0;
    if (GetDataFromPacket(accepted, data, cursor, length))
        return;
    if (Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager())
        ads->OnAccecptedToShowAds_BattleRoyal(accepted != 0);
}

// Puts a user down at the landing point, then updates the mini map: the local player's own landing
// starts it, anyone else's adds an entry to the area, marked as team mate or not.
void GameScene::RecvBattleRoyalLanding(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    std::uint8_t area = 0;
    pf::Float3 point;
    if (GetDataFromPacket(area, data, cursor, length) || GetDataFromPacket(point.x, data, cursor, length) ||
        GetDataFromPacket(point.y, data, cursor, length) ||
        GetDataFromPacket(point.z, data, cursor, length) || !UtilMap::AcceptPacketPosition(point, opcode))
        return;
    // Runs before the map is looked up, so the landing takes place even without a HUD.
    BeginMoveBettleRoyalRespawnPos(point, user);
    UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD);
    if (map == nullptr)
        return;
    UserInfor* me = UserInfoManager::MyClient;
    if (user == me)
        map->StartGame();
    else
        map->addMapUserInfo(area, UtilTeam::IsSameTeam(user, me));
}

// Reads nothing from the message. It answers with the local player's landing area: the one picked
// on the map, else a random one from the map, else a random tile when there is no map.
void GameScene::RecvBattleRoyalSelectArea(int, const char*, int, unsigned char, int&)
{
    if (UserInfoManager::MyClient == nullptr)
        return;
    int area = 0;
    if (UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD))
    {
        // 0 means no area has been picked yet.
        area = map->GetSelectAreaButton();
        if (area == 0)
            area = map->GetRandomArea();
    }
    else
    {
        // Tile 0 is the waiting area: with fewer than two tiles there is no area to land in.
        const int tiles = ReferenceManager::Map.GetTileMapCount(Cloud::MapData::GetMapType());
        if (tiles < 2)
            return;
        // Skips tile 0. With 10 tiles, rand() % 9 gives 0 to 8, so the area is 1 to 9.
        area = 1 + std::rand() % (tiles - 1);
    }
    const auto zone = static_cast<unsigned char>(area);
    // Area and position are derived from the same zone, so the two sent values agree.
    SystemPacketSend::MoveFieldBattleRoyal(zone, GetBattleRoyalRespawnPos(zone));
}

void GameScene::RecvBattleRoyalTeamSelectArea(int, const char* data, int length, unsigned char opcode,
                                              int& cursor)
{
    std::uint32_t seq = 0;
    std::uint8_t area = 0;
    float x = 0.0f, y = 0.0f;
    // The message carries a flat point. Its second value is a ground coordinate, so it is checked
    // as z with a height of 0.
    if (GetDataFromPacket(seq, data, cursor, length) || GetDataFromPacket(area, data, cursor, length) ||
        GetDataFromPacket(x, data, cursor, length) || GetDataFromPacket(y, data, cursor, length) ||
        !UtilMap::AcceptPacketPosition(pf::Float3(x, 0.0f, y), opcode))
        return;
    const UserInfor* user = FindUser(seq);
    if (user == nullptr || !UtilTeam::IsSameTeam(user, UserInfoManager::MyClient))
        return;
    if (UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD))
        map->SetTeamSelectArea(area, pf::Float2(x, y));
}

// Takes a user out whatever their state, unlike RecvBattleRoyalGameOut, which needs the dead bit.
// The model is hidden, not released.
void GameScene::RecvBattleRoyalUserRemove(int, const char* data, int length, unsigned char, int& cursor)
{
    if (!UtilModeCommon::IsBattleRoyal())
        return;
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    UserInfor* user = FindUser(seq);
    if (user == nullptr)
        return;
    user->sHP = kHpOut;
    if (user->pCharModel != nullptr)
        user->pCharModel->setVisible(false);
    HideUserCorpseMark(user);
    if (user == UserInfoManager::MyClient)
        ItemUtil::ClearUserItems(*user);
    // The custom team index is compared with the user's sequence number, so the sound and the HP
    // panel react only to that one user.
    if (Cloud::GameData::GetIsUseCustomTeam() && Cloud::GameData::GetCustomTeamIndex() == seq)
    {
        UpdateCustomTeamHPUI(user, false);
        GameSoundMgr::s_inst.Play2D("die.ogg", 0.2f);
    }
    // Comes after sHP was set above, so this user no longer counts as alive.
    RecountAlive(m_pUIBRHUD);
}

void GameScene::RecvPingMark(int, const char* data, int length, unsigned char opcode, int& cursor)
{
    std::uint32_t seq = 0;
    pf::Float3 point;
    if (GetDataFromPacket(seq, data, cursor, length) || GetDataFromPacket(point.x, data, cursor, length) ||
        GetDataFromPacket(point.y, data, cursor, length) ||
        GetDataFromPacket(point.z, data, cursor, length) || !UtilMap::AcceptPacketPosition(point, opcode))
        return;
    const UserInfor* user = FindUser(seq);
    UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD);
    // A map that is hidden or not yet started drops the whole signal, chat line included.
    if (user == nullptr || map == nullptr || !map->isVisible() || !map->IsStarted())
        return;
    // The nickname may fill its array without a terminator, so the length is bounded by the array
    // and by 127. The longest line is then 1 + 127 + 16 characters plus the terminator, 145 bytes,
    // which fits the 160 below.
    const std::string name(user->szNickname,
                           strnlen(user->szNickname, std::min(kNicknameChars, sizeof user->szNickname)));
    char line[160];
    std::snprintf(line, sizeof line, "[%s] send a signal.", name.c_str());
    InputChat(line, nullptr, kChatSystem);
    map->DrawPingMark(user, point);
}

void GameScene::RecvPingMarkRemove(int, const char* data, int length, unsigned char, int& cursor)
{
    std::uint32_t seq = 0;
    if (GetDataFromPacket(seq, data, cursor, length))
        return;
    const UserInfor* user = FindUser(seq);
    UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD);
    if (user != nullptr && map != nullptr && map->isVisible() && map->IsStarted())
        map->RemovePingMark(user);
}

// Releases each area as it is read, but hands the list to the map only once all of them have
// arrived. A count of 0 or less changes nothing.
void GameScene::RecvBattleRoyalClosedAreas(int, const char* data, int length, unsigned char, int& cursor)
{
    std::int32_t count = 0;
    if (GetDataFromPacket(count, data, cursor, length) || count <= 0)
        return;
    // Grows entry by entry instead of reserving the announced count, so an oversized count simply
    // ends at the first failed read.
    std::vector<int> closed;
    for (std::int32_t i = 0; i < count; ++i)
    {
        std::uint8_t area = 0;
        if (GetDataFromPacket(area, data, cursor, length))
            return;
        ReleaseDropDownArea(area);
        closed.push_back(area);
    }
    if (UIBattleRoyalMiniMap* map = MiniMap(m_pUIBRHUD))
        map->SetExceptArea(closed);
}

// Files a map object under its area. The area table must already exist, and the pointer is stored
// as given: adding an object twice lists it twice.
void GameScene::AddBattleRoyalAreaList(unsigned char area, MapObject* object)
{
    Cloud::MapData::BattleRoyalArea& entry = (*Cloud::MapData::GetBattleRoyalAreas())[area];
    entry.m_byZone = area;
    entry.m_vecMapObject.push_back(object);
}
