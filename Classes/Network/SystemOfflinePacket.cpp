#include "Network/SystemOfflinePacket.h"

#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Map/UtilMap.h"
#include "Network/SystemOfflinePacketWriter.h"
#include "Reference/ReferenceManager.h"
#include "System/CharStatusCalculator.h"
#include "UtilFunction/GameTypes.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilModeCommon.h"
#include "UtilFunction/UtilString.h"

#include <pf/Device.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <utility>

namespace SystemOfflinePacket
{

std::vector<char> g_offlineBuffer;
ReceiveFunction g_receiveFn;

namespace
{

constexpr const char* kLogTag = "SystemOfflinePacket";

void Append(const void* data, std::size_t n)
{
    const char* bytes = static_cast<const char*>(data);
    g_offlineBuffer.insert(g_offlineBuffer.end(), bytes, bytes + n);
}

template <class T> void AppendLe(T v, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i)
        g_offlineBuffer.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
}
} // namespace

void SetReceiveFunction(ReceiveFunction fn)
{
    g_receiveFn = std::move(fn);
}

bool SendOfflinePacket(int32_t tag)
{
    std::vector<char> message;
    message.swap(g_offlineBuffer);
    // Delivered buffers keep their room for the next messages, so a match's answers allocate nothing once
    // under way; an answer built during a delivery takes a buffer of its own.
    static std::vector<std::vector<char>> spare;
    if (!spare.empty())
    {
        g_offlineBuffer.swap(spare.back());
        spare.pop_back();
    }
    bool delivered = false;
    if (!g_receiveFn)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "no receive function bound; message dropped");
    }
    else
    {
        // Delivered whatever the receiver makes of it.
        g_receiveFn(tag, message.data(), static_cast<int>(message.size()));
        delivered = true;
    }
    message.clear();
    spare.push_back(std::move(message));
    return delivered;
}

namespace Out
{

void U8(std::uint8_t v)
{
    g_offlineBuffer.push_back(static_cast<char>(v));
}
void Bool(bool v)
{
    U8(v ? 1 : 0);
}
void I16(std::int16_t v)
{
    AppendLe(static_cast<std::uint16_t>(v), 2);
}
void U16(std::uint16_t v)
{
    AppendLe(v, 2);
}
void I32(std::int32_t v)
{
    AppendLe(static_cast<std::uint32_t>(v), 4);
}
void U32(std::uint32_t v)
{
    AppendLe(v, 4);
}
void F32(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
}
void F3(const pf::Float3& v)
{
    F32(v.x);
    F32(v.y);
    F32(v.z);
}
void Text(const char* text, std::size_t width)
{
    if (width == 0)
        return;
    const std::size_t n = text == nullptr ? 0 : strnlen(text, width - 1);
    if (n > 0)
        Append(text, n);
    g_offlineBuffer.insert(g_offlineBuffer.end(), width - n, '\0');
}

bool Send()
{
    return SendOfflinePacket(kTag);
}

bool Refuse(const char* function, const char* why)
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: %s; no answer", function, why);
    return false;
}

UserInfoManager* Users(const char* function)
{
    UserInfoManager* users = Manager::User();
    if (users == nullptr)
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: no player registry; no users seen",
                                 function);
    return users;
}

} // namespace Out

namespace
{

using namespace Out;

constexpr unsigned char kUserKindPlayer = 1;
constexpr unsigned char kUserKindBot = 2;
constexpr int kBotCount = 9;
constexpr unsigned char kShootingRangeMode = 12;
constexpr unsigned char kStatueMap = 29;
constexpr unsigned int kPlayerExp = 38474997u;
constexpr std::size_t kNameWidth = 37;
constexpr std::size_t kNameBytes = kNameWidth - 1;

// The account's record of its selected hero, or null (with a log line) when the hero is outside 1-28.
GameRecord* SelectedRecord(const char* function)
{
    MyClientData* account = Common::GetMyClientData();
    const unsigned char hero = account->btCurrentChar;
    if (hero < 1 || hero > 28)
    {
        Refuse(function, "selected hero outside 1-28");
        return nullptr;
    }
    return &account->stRecord[hero - 1];
}

void SetNickname(UserInfor& user, const std::string& name)
{
    const std::string cut = Korvanta::Util::String::CutUtf8(name, kNameBytes);
    std::memset(user.szNickname, 0, sizeof user.szNickname);
    std::memcpy(user.szNickname, cut.data(), cut.size());
}

void WriteObjectEntry(std::uint32_t id, unsigned char kind, short hp, const pf::Float3& position,
                      unsigned char index)
{
    U32(id);
    U32(0); // no owner
    U8(kind);
    I16(hp);
    F3(position);
    F3(pf::Float3());
    U8(index);
}

} // namespace

void JoinMatch()
{
    SendMoveFieldOK();
    SendLastFieldUserList();
    EntityAllObjectsSend(Cloud::MapData::GetMode());
}

void SendMoveFieldOK()
{
    const unsigned char mode = Cloud::MapData::GetMode();
    U8(8);
    I32(0);
    I32(0);
    U8(0);
    U8(0);
    // The game state: a battle royale starts in its waiting room, every other match under way.
    U8(UtilModeCommon::IsBattleRoyal() ? 0 : 1);
    U8(0);
    U8(0);
    I32(0);
    U8(Common::GetMyClientData()->btCurrentChar);
    U8(0);
    U8(Cloud::MapData::GetMapType());
    U8(0);
    U8(mode);
    U8(0);
    switch (mode)
    {
    case 3: // no can carried
        for (int can = 0; can < 8; ++can)
            I32(-1);
        break;
    case 4:
    {
        std::set<unsigned char> points;
        for (unsigned char target = 0; target < 7; ++target)
            SendTargetInformationOnKillDevilMode(target == 0 ? 0 : 1, points);
        break;
    }
    case GAME_MODE_BATTLE_ROYAL_SOLO:
    case GAME_MODE_BATTLE_ROYAL_DUO:
        U32(0);      // nothing waited yet
        Bool(false); // no interest grid offline
        break;
    case 9:
        U8(0);
        U8(0);
        break;
    case 11:
        I16(2500);
        I16(2500);
        U8(1);
        I32(0);
        I32(0);
        I32(0);
        break;
    default:
        break;
    }
    U8(0);
    Send();
}

void SendLastFieldUserList()
{
    const GameRecord* record = SelectedRecord("SendLastFieldUserList");
    if (record == nullptr)
        return;
    const int count = Cloud::MapData::GetNextMode() == kShootingRangeMode ? 1 : 1 + kBotCount;
    U8(7);
    U8(static_cast<std::uint8_t>(count));

    UserInfor user;
    user.uUserSeq = kLocalPlayerUserSeq;
    user.uExp = kPlayerExp;
    user.btUserType = kUserKindPlayer;
    user.btChar = record->btChar;
    user.btWeapon1 = record->btWeapon1;
    user.btWeapon2 = record->btWeapon2;
    user.btThrow = record->btThrow;
    SetNickname(user, "Player");
    for (unsigned short& counter : user.usThrowCount)
        counter = 20;
    SendUserInformation(user);

    Common::GetMyClientData()->uUserSeq = kLocalPlayerUserSeq;

    // The bots start from the player's record: they inherit its throwable and counters.
    user.btUserType = kUserKindBot;
    user.uControlUserSeq = kLocalPlayerUserSeq;
    user.btWeapon2 = 1;
    std::vector<const wchar_t*> used;
    for (int bot = 1; bot < count; ++bot)
    {
        ++user.uUserSeq;
        user.btTeam = user.btTeam == 0 ? 1 : 0;
        user.btChar = UtilChar::GetRandomType();
        user.btCountry = UtilChar::GetRandomCountry();
        const wchar_t* name = nullptr;
        bool taken = true;
        while (taken)
        {
            name = UtilChar::GetRandomNickname();
            taken = false;
            for (const wchar_t* other : used)
                taken = taken || std::wcscmp(other, name) == 0;
        }
        used.push_back(name);
        // Bot names are fixed wide texts; the wire takes UTF-8.
        SetNickname(user, Korvanta::Util::String::WideToUtf8(name));
        ++user.btOrder;
        user.btGrade = static_cast<unsigned char>(UtilMath::RandomValue(3) + 1);
        user.btWeapon1 = static_cast<unsigned char>(ReferenceManager::Item.GetAIEquipItemNumByItemType(0));
        for (int part = 0; part < 3; ++part)
            user.btCostume[part] = static_cast<unsigned char>(
                ReferenceManager::Item.GetAIEquipItemNumByItemType(static_cast<std::uint8_t>(2 + part)));
        SendUserInformation(user);
    }
    Send();
}

void SendUserInformation(const UserInfor& user)
{
    const bool player = user.btUserType == kUserKindPlayer;
    const bool bot = user.btUserType == kUserKindBot;
    U32(user.uUserSeq);
    U8(user.btUserType);
    U8(user.btTeam);
    U8(static_cast<std::uint8_t>(user.cCustomTeam));
    U8(user.btCurWeaponSlot);
    U8(user.btChar);
    U8(user.btCountry);
    if (player)
    {
        U32(user.uGuildNo);
        U8(user.btGuildMarkVersion);
        Text(user.szGuildName, kNameWidth);
        U8(user.btGuildByte[0]);
        U8(user.btGuildByte[1]);
        U8(0); // title
    }
    Text(user.szNickname, kNameWidth);
    if (bot)
    {
        U32(user.uControlUserSeq);
        U8(user.btAIAction);
        U8(user.btAIRoute[0]);
        U8(user.btAIRoute[2]);
        U8(user.btAIRoute[1]);
    }
    U8(user.btOrder);
    U32(0);
    U32(user.uKill2);
    U32(user.uDeath2);
    U32(user.uAssist2);
    // A battle royale's reader takes a player's career as one ratio and every entry's interest cell.
    const bool battleRoyal = UtilModeCommon::IsBattleRoyal();
    if (player)
    {
        U32(user.uExp);
        if (battleRoyal)
            F32(0); // career ratio
        else
        {
            U32(user.uKill);
            U32(user.uDeath);
            U32(user.uAssist);
        }
    }
    else
        U8(user.btGrade);
    U8(user.btGrade2);
    I16(CharStatusCalculator::GetMaxHP(user.btChar, 17));
    I16(CharStatusCalculator::GetMaxBarrier(user.btChar));
    U8(0); // equipment
    for (unsigned char weapon : {user.btWeapon1, user.btWeapon2})
    {
        U8(weapon);
        U8(0);
        U8(255);
    }
    for (unsigned char costume : user.btCostume)
        U8(costume);
    for (int i = 0; i < 5; ++i)
        U8(0);
    U8(user.btThrow);
    for (unsigned short counter : user.usThrowCount)
        U16(counter);
    pf::Float3 position;
    pf::Float3 rotation;
    UtilMap::GetRespawnPosAndRot(position, rotation, user.btTeam, user.btOrder);
    F3(position);
    F3(rotation);
    if (bot)
        F3(pf::Float3()); // move target
    else
    {
        F32(0); // stick input
        F32(0);
    }
    F3(pf::Float3()); // jump direction
    F32(0);           // jump time
    F32(0);           // jump speed
    Bool(false);      // still rising
    U32(0);           // no motion: neither the death block nor the skill point follows
    F32(0);           // skill start
    F32(0);           // sender's game time
    Bool(false);      // pumping
    if (battleRoyal)
    {
        U16(0); // interest cell: the grid is off offline
        U16(0);
    }
}

void EntityAllObjectsSend(unsigned char mode)
{
    if (mode == 1 && Cloud::MapData::GetMapType() == kStatueMap)
        SendColosseumStatueObject();
    else if (mode == 9)
        SendSarnObjectInformationOnIceBang();
}

void SendColosseumStatueObject()
{
    constexpr int kStatues = 25;
    U8(244);
    I32(kStatues);
    for (int i = 0; i < kStatues; ++i)
    {
        WriteObjectEntry(static_cast<std::uint32_t>(i + 1), 15, 3000, pf::Float3(),
                         static_cast<unsigned char>(i));
        U8(0); // standing: a statue entry ends in its destroyed flag
    }
    Send();
}

void SendSarnObjectInformationOnIceBang()
{
    U8(244);
    I32(2);
    WriteObjectEntry(1, 5, 25000, pf::Float3(-120.64f, 0, 0), 0);
    WriteObjectEntry(2, 5, 25000, pf::Float3(120.64f, 0, 0), 1);
    Send();
}

bool EndGame(unsigned char result, unsigned char nextMap, unsigned char nextMode)
{
    const GameRecord* record = SelectedRecord("EndGame");
    if (record == nullptr)
        return false;
    U8(70);
    U8(result);
    I32(0);
    U8(nextMap);
    U8(nextMode);
    U32(record->uTotalRank);
    U32(record->uCharRank);
    if (nextMode == 4)
    {
        std::set<unsigned char> points;
        for (int target = 0; target < 7; ++target)
        {
            U8(1);
            U8(RandomGenerateTargetSpawnPoint(points));
        }
    }
    return Send();
}

unsigned char RandomGenerateTargetSpawnPoint(std::set<unsigned char>& points)
{
    constexpr unsigned int kPoints = 30;
    std::size_t inRange = 0;
    for (unsigned char p : points)
        inRange += p < kPoints ? 1 : 0;
    // A full set would make the draw below loop for ever.
    if (inRange >= kPoints)
    {
        Refuse("RandomGenerateTargetSpawnPoint", "every target point is taken");
        return 255;
    }
    unsigned char point = 0;
    do
        point = static_cast<unsigned char>(UtilMath::RandomValue(kPoints));
    while (points.count(point) != 0);
    points.insert(point);
    return point;
}

} // namespace SystemOfflinePacket
