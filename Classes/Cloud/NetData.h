// Shared network state: connection choice and flags, login facts and the title screen's timers.
#pragma once

#include "Cloud/WorldInfor.h"

#include <cstdint>
#include <string>

class TCPSocketManager;
namespace pf
{
class PadListener;
}

using GameServiceConeectionStatus = int;

namespace Cloud
{
class StoreValues;

namespace NetData
{

std::int32_t GetSelectedNetTag();
void SetSelectedNetTag(std::int32_t tag);
bool IsDefaultServer();
bool IsGuildServer();
bool IsBattleRoyalServer();
bool IsLeagueServer();

bool GetIsOffline();
void SetIsOffline(bool value);
bool GetIsExitOffline();
void SetIsExitOffline(bool value);
bool GetIsSkipUpdate();
void SetIsSkipUpdate(bool value);
bool GetIsConnect();
void SetIsConnect(bool value);
bool GetIsEndServer();
void SetIsEndServer(bool value);

TCPSocketManager* GetTCPSocketManager();
void SetTCPSocketManager(TCPSocketManager* manager);

std::int32_t GetMessageMode();
void SetMessageMode(std::int32_t mode);
std::int32_t GetLobbyMessageMode();
void SetLobbyMessageMode(std::int32_t mode);
std::int32_t GetTownMessageMode();
void SetTownMessageMode(std::int32_t mode);

std::int32_t GetSelectServerIndex();
void SetSelectServerIndex(std::int32_t index);
std::uint8_t GetPreviousRegion();
void SetPreviousRegion(std::uint8_t region);
std::int32_t GetAccessCount();
void SetAccessCount(std::int32_t count);
double GetDBLoginTime();
void SetDBLoginTime(double time);

const std::string& GetNoticeString();
void SetNoticeString(std::string notice);
std::uint8_t GetCrossPlatformMatchFlag();
void SetCrossPlatformMatchFlag(std::uint8_t flag);
// Eight signed bytes; their layout belongs to the title screen.
std::int8_t* GetTimeInformation();

std::uint8_t GetJoinToday();
void SetJoinToday(std::uint8_t value);
std::uint32_t GetLoginCount();
void SetLoginCount(std::uint32_t count);
// Login count modulo the daily-bonus rows, with a remainder of 0 giving the row count (keys 1..rows).
std::uint32_t GetDailyBonusDataKey();
// The daily-bonus table installs its row count source; 0 rows give key 0.
void SetDailyBonusRowCountSource(std::uint32_t (*source)());
std::uint8_t GetDailyBonusState();
void SetDailyBonusState(std::uint8_t state);

float GetLobbyResetTime();
void SetLobbyResetTime(float time);
float GetLobbyOneSecondsUpdateTime();
void SetLobbyOneSecondsUpdateTime(float time);
float GetTownMailBoxUpdateTime();
void SetTownMailBoxUpdateTime(float time);

WorldInfor* GetWorldInformation();

GameServiceConeectionStatus GetGameServiceConnectionStatus();
void SetGameServiceConnectionStatus(GameServiceConeectionStatus status);
pf::PadListener* GetDisconnectListenerController();
void SetDisconnectListenerController(pf::PadListener* listener);

// Every field back to its value at library load (the world record emptied). For tests.
void ResetForTest();
// Every value ResetForTest restores, by name. For tests.
void ListValuesForTest(StoreValues& values);

} // namespace NetData
} // namespace Cloud
