/*
 * Stores the connection choice, session flags, login facts and timers that other code shares,
 * nearly all as plain values behind a getter and a setter. Two results are derived on demand: the
 * server kind, from the selected tag, and the daily-bonus key, from the login count and a row
 * count supplied by a callback. The socket manager and the pad listener are borrowed pointers that
 * are never deleted here. The time bytes and the world record are handed out by address and
 * changed in place, so no setter sees those changes.
 */
#include "Cloud/NetData.h"

#include "Cloud/StoreValues.h"

#include <cstring>

namespace Cloud
{
namespace NetData
{

namespace
{
// The start value 2 makes IsDefaultServer true until another tag is chosen.
std::int32_t _iSelectedNetTag = 2;
bool m_bOfflineMode = false;
bool m_bExitOfflineMode = false;
bool m_bSkipUpdate = false;
bool m_bConnect = false;
bool m_bEndServer = false;
TCPSocketManager* m_pSocket = nullptr;
std::int32_t m_iMessageMode = 0;
std::int32_t m_iLobbyMessageMode = 0;
std::int32_t m_iTownMessageMode = 0;
std::int32_t m_iSelectServer = 0;
std::uint8_t m_btPrevRegion = 0;
std::int32_t m_iAccessCount = 0;
double _dbLoginTime = 0.0;
std::string m_strNotice;
std::uint8_t _btCrossPlatformMatch = 0;
// Has no setter: callers write through the pointer from GetTimeInformation.
std::int8_t m_timeinfo[8] = {};
std::uint8_t m_uJoinToday = 0;
std::uint32_t m_uLoginCount = 0;
std::uint8_t m_isGetDailyBonus = 0;
float m_ResetTime = 0.0f;
float m_OneSecUpdateTime = 0.0f;
float townMailBoxUpdateTime = 0.0f;
WorldInfor m_WorldList;
GameServiceConeectionStatus m_ConnectionStatus = 0;
pf::PadListener* m_pDisConnectListener = nullptr;

// ResetForTest leaves this callback installed, and ListValuesForTest does not list it.
std::uint32_t (*s_pfnDailyBonusRows)() = nullptr;
} // namespace

std::int32_t GetSelectedNetTag()
{
    return _iSelectedNetTag;
}
void SetSelectedNetTag(std::int32_t tag)
{
    _iSelectedNetTag = tag;
}
// This test and the three after it compare the same tag, so at most one of them is true; a tag
// such as 3 makes all four false.
bool IsDefaultServer()
{
    return _iSelectedNetTag == 2;
}
bool IsGuildServer()
{
    return _iSelectedNetTag == 4;
}
bool IsBattleRoyalServer()
{
    return _iSelectedNetTag == 5;
}
bool IsLeagueServer()
{
    return _iSelectedNetTag == 8;
}

bool GetIsOffline()
{
    return m_bOfflineMode;
}
void SetIsOffline(bool value)
{
    m_bOfflineMode = value;
}
bool GetIsExitOffline()
{
    return m_bExitOfflineMode;
}
void SetIsExitOffline(bool value)
{
    m_bExitOfflineMode = value;
}
bool GetIsSkipUpdate()
{
    return m_bSkipUpdate;
}
void SetIsSkipUpdate(bool value)
{
    m_bSkipUpdate = value;
}
bool GetIsConnect()
{
    return m_bConnect;
}
void SetIsConnect(bool value)
{
    m_bConnect = value;
}
bool GetIsEndServer()
{
    return m_bEndServer;
}
void SetIsEndServer(bool value)
{
    m_bEndServer = value;
}

TCPSocketManager* GetTCPSocketManager()
{
    return m_pSocket;
}
// Only the pointer changes. The earlier manager is neither closed nor deleted, so the caller must
// deal with it first.
void SetTCPSocketManager(TCPSocketManager* manager)
{
    m_pSocket = manager;
}

// The general, lobby and town modes are separate values; setting one leaves the other two as they
// are.
std::int32_t GetMessageMode()
{
    return m_iMessageMode;
}
void SetMessageMode(std::int32_t mode)
{
    m_iMessageMode = mode;
}
std::int32_t GetLobbyMessageMode()
{
    return m_iLobbyMessageMode;
}
void SetLobbyMessageMode(std::int32_t mode)
{
    m_iLobbyMessageMode = mode;
}
std::int32_t GetTownMessageMode()
{
    return m_iTownMessageMode;
}
void SetTownMessageMode(std::int32_t mode)
{
    m_iTownMessageMode = mode;
}

std::int32_t GetSelectServerIndex()
{
    return m_iSelectServer;
}
void SetSelectServerIndex(std::int32_t index)
{
    m_iSelectServer = index;
}
std::uint8_t GetPreviousRegion()
{
    return m_btPrevRegion;
}
void SetPreviousRegion(std::uint8_t region)
{
    m_btPrevRegion = region;
}
std::int32_t GetAccessCount()
{
    return m_iAccessCount;
}
void SetAccessCount(std::int32_t count)
{
    m_iAccessCount = count;
}
double GetDBLoginTime()
{
    return _dbLoginTime;
}
void SetDBLoginTime(double time)
{
    _dbLoginTime = time;
}

// The reference is to the stored string itself, so its text changes with the next SetNoticeString
// or ResetForTest; copy it to keep it.
const std::string& GetNoticeString()
{
    return m_strNotice;
}
void SetNoticeString(std::string notice)
{
    // The parameter is already the function's own copy, so moving it avoids a second one.
    m_strNotice = std::move(notice);
}
std::uint8_t GetCrossPlatformMatchFlag()
{
    return _btCrossPlatformMatch;
}
void SetCrossPlatformMatchFlag(std::uint8_t flag)
{
    _btCrossPlatformMatch = flag;
}
// The pointer carries no length: callers must stay within indexes 0 to 7.
std::int8_t* GetTimeInformation()
{
    return m_timeinfo;
}

std::uint8_t GetJoinToday()
{
    return m_uJoinToday;
}
void SetJoinToday(std::uint8_t value)
{
    m_uJoinToday = value;
}
std::uint32_t GetLoginCount()
{
    return m_uLoginCount;
}
void SetLoginCount(std::uint32_t count)
{
    m_uLoginCount = count;
}

std::uint32_t GetDailyBonusDataKey()
{
    // The callback is asked on every call, so the key follows a table whose row count changes.
    // Before one is installed the count is 0.
    const std::uint32_t rows = s_pfnDailyBonusRows ? s_pfnDailyBonusRows() : 0;
    // Also keeps the modulo below from dividing by zero.
    if (rows == 0)
        return 0;
    const std::uint32_t key = m_uLoginCount % rows;
    // With 28 rows, login 1 gives key 1, login 28 has remainder 0 and gives 28, and login 29
    // starts again at 1. A login count of 0 also gives the last row, 28.
    return key == 0 ? rows : key;
}

// Passing null removes the source, after which the key is 0. The function must stay callable while
// it is installed, as only its address is kept.
void SetDailyBonusRowCountSource(std::uint32_t (*source)())
{
    s_pfnDailyBonusRows = source;
}
std::uint8_t GetDailyBonusState()
{
    return m_isGetDailyBonus;
}
void SetDailyBonusState(std::uint8_t state)
{
    m_isGetDailyBonus = state;
}

float GetLobbyResetTime()
{
    return m_ResetTime;
}
void SetLobbyResetTime(float time)
{
    m_ResetTime = time;
}
float GetLobbyOneSecondsUpdateTime()
{
    return m_OneSecUpdateTime;
}
void SetLobbyOneSecondsUpdateTime(float time)
{
    m_OneSecUpdateTime = time;
}
float GetTownMailBoxUpdateTime()
{
    return townMailBoxUpdateTime;
}
void SetTownMailBoxUpdateTime(float time)
{
    townMailBoxUpdateTime = time;
}

// Never null, and the same record each time; ResetForTest empties it in place, so a pointer held
// by a caller stays valid.
WorldInfor* GetWorldInformation()
{
    return &m_WorldList;
}

GameServiceConeectionStatus GetGameServiceConnectionStatus()
{
    return m_ConnectionStatus;
}
void SetGameServiceConnectionStatus(GameServiceConeectionStatus status)
{
    m_ConnectionStatus = status;
}
pf::PadListener* GetDisconnectListenerController()
{
    return m_pDisConnectListener;
}
void SetDisconnectListenerController(pf::PadListener* listener)
{
    m_pDisConnectListener = listener;
}

void ResetForTest()
{
    // Must match the initialiser at the top, which is 2 and not 0.
    _iSelectedNetTag = 2;
    m_bOfflineMode = false;
    m_bExitOfflineMode = false;
    m_bSkipUpdate = false;
    m_bConnect = false;
    m_bEndServer = false;
    m_pSocket = nullptr;
    m_iMessageMode = 0;
    m_iLobbyMessageMode = 0;
    m_iTownMessageMode = 0;
    m_iSelectServer = 0;
    m_btPrevRegion = 0;
    m_iAccessCount = 0;
    _dbLoginTime = 0.0;
    m_strNotice.clear();
    _btCrossPlatformMatch = 0;
    // The size is right because m_timeinfo is an array; for a pointer, sizeof would give the
    // pointer's own size.
    std::memset(m_timeinfo, 0, sizeof m_timeinfo);
    m_uJoinToday = 0;
    m_uLoginCount = 0;
    m_isGetDailyBonus = 0;
    m_ResetTime = 0.0f;
    m_OneSecUpdateTime = 0.0f;
    townMailBoxUpdateTime = 0.0f;
    m_WorldList.Clear();
    m_ConnectionStatus = 0;
    m_pDisConnectListener = nullptr;
}

// Each value ResetForTest restores: the two are edited together.
void ListValuesForTest(StoreValues& values)
{
    values.Add("_iSelectedNetTag", _iSelectedNetTag);
    values.Add("m_bOfflineMode", m_bOfflineMode);
    values.Add("m_bExitOfflineMode", m_bExitOfflineMode);
    values.Add("m_bSkipUpdate", m_bSkipUpdate);
    values.Add("m_bConnect", m_bConnect);
    values.Add("m_bEndServer", m_bEndServer);
    values.Add("m_pSocket", m_pSocket);
    values.Add("m_iMessageMode", m_iMessageMode);
    values.Add("m_iLobbyMessageMode", m_iLobbyMessageMode);
    values.Add("m_iTownMessageMode", m_iTownMessageMode);
    values.Add("m_iSelectServer", m_iSelectServer);
    values.Add("m_btPrevRegion", m_btPrevRegion);
    values.Add("m_iAccessCount", m_iAccessCount);
    values.Add("_dbLoginTime", _dbLoginTime);
    values.Add("m_strNotice", m_strNotice);
    values.Add("_btCrossPlatformMatch", _btCrossPlatformMatch);
    // Gives eight values, m_timeinfo[0] to m_timeinfo[7], written as numbers and not as
    // characters.
    values.Add("m_timeinfo", m_timeinfo);
    values.Add("m_uJoinToday", m_uJoinToday);
    values.Add("m_uLoginCount", m_uLoginCount);
    values.Add("m_isGetDailyBonus", m_isGetDailyBonus);
    values.Add("m_ResetTime", m_ResetTime);
    values.Add("m_OneSecUpdateTime", m_OneSecUpdateTime);
    values.Add("townMailBoxUpdateTime", townMailBoxUpdateTime);
    // The record's members are added one by one, because StoreValues would treat an unknown class
    // as a container. A new member needs its own line here.
    values.Add("m_WorldList.btWorldState", m_WorldList.btWorldState);
    values.Add("m_WorldList.lstEntries", m_WorldList.lstEntries);
    values.Add("m_WorldList.btSlotCount", m_WorldList.btSlotCount);
    values.Add("m_WorldList.btRecordCount", m_WorldList.btRecordCount);
    values.Add("m_ConnectionStatus", m_ConnectionStatus);
    values.Add("m_pDisConnectListener", m_pDisConnectListener);
}

} // namespace NetData
} // namespace Cloud
