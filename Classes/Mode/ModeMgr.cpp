#include "Mode/ModeMgr.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "UtilFunction/UtilModeCommon.h"

#include <pf/Device.h>

namespace Mode
{

namespace
{
Assault s_assault;
Death s_death;
Escort s_escort;
CaptureSarn s_captureSarn;
IceBang s_iceBang;
KillDevil s_killDevil;
Bomb s_bomb;
Spray s_spray;
SingleTraining s_singleTraining;

struct NextMatch
{
    unsigned char state;
    unsigned char map;
    unsigned char mode;
};

// The local player is the most valuable user of its team; the other team's is the first of its users met.
void MarkMostValuableUsers()
{
    const UserInfor* me = UserInfoManager::MyClient;
    const UserInfoManager* users = Manager::User();
    if (me == nullptr || users == nullptr)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, "Mode::Mgr",
                                "no local player or player registry; no most valuable users marked");
        return;
    }
    users->ForEach(
        [me](UserInfor& user)
        {
            if (user.btTeam > 1)
                return;
            if (user.btTeam != me->btTeam)
            {
                if (Cloud::GameData::GetMVPUserIndex(user.btTeam) == 0)
                    Cloud::GameData::SetMVPUserIndex(user.btTeam, user.uUserSeq);
            }
            else if (&user == me)
                Cloud::GameData::SetMVPUserIndex(user.btTeam, user.uUserSeq);
        });
}
} // namespace

unsigned char ResultOf(int sarn, int tormo)
{
    if (sarn > tormo)
        return kGameStateSarnWins;
    if (tormo > sarn)
        return kGameStateTormoWins;
    return kGameStateDraw;
}

unsigned char PointsOrTimeGameState(unsigned char mode)
{
    const unsigned char sarn = Cloud::GameData::GetSarnPoint();
    const unsigned char tormo = Cloud::GameData::GetTormoPoint();
    const unsigned char end = UtilModeCommon::GetGameEndPoint(Cloud::MapData::GetMapType(), mode);
    if (!UtilModeCommon::IsTimeOver() && sarn < end && tormo < end)
        return kGameStateGoesOn;
    return ResultOf(sarn, tormo);
}

Assault* Mgr::GetAssault()
{
    return &s_assault;
}

Death* Mgr::GetDeath()
{
    return &s_death;
}

Escort* Mgr::GetEscort()
{
    return &s_escort;
}

CaptureSarn* Mgr::GetCaptureSarn()
{
    return &s_captureSarn;
}

IceBang* Mgr::GetIceBang()
{
    return &s_iceBang;
}

KillDevil* Mgr::GetKillDevil()
{
    return &s_killDevil;
}

Bomb* Mgr::GetBomb()
{
    return &s_bomb;
}

bool Mgr::GameEndProcessOnOffline()
{
    if (!Cloud::NetData::GetIsOffline() || Cloud::GameData::GetGameState() != 1)
        return false;
    NextMatch next{};
    switch (Cloud::MapData::GetMode())
    {
    case 0:
        next = {s_assault.ProcessGameStateOnOffline(), 13, 1};
        break;
    case 1:
    {
        const bool second = Cloud::MapData::GetMapType() == 1;
        next = {s_death.ProcessGameStateOnOffline(), static_cast<unsigned char>(second ? 3 : 1),
                static_cast<unsigned char>(second ? 3 : 1)};
        break;
    }
    case 3:
        next = {s_captureSarn.ProcessGameStateOnOffline(), 5, 4};
        break;
    case 4:
        next = {s_killDevil.ProcessGameStateOnOffline(), 11, 9};
        break;
    case 9:
        next = {s_iceBang.ProcessGameStateOnOffline(), 14, 11};
        break;
    case 11:
        next = {s_escort.ProcessGameStateOnOffline(), 0, 0};
        break;
    default:
        return false;
    }
    if (next.state == kGameStateGoesOn)
        return false;
    MarkMostValuableUsers();
    SystemOfflinePacket::EndGame(next.state, next.map, next.mode);
    return true;
}

} // namespace Mode

namespace Mode
{

Spray* Mgr::GetSpray()
{
    return &s_spray;
}

SingleTraining* Mgr::GetSingleTraining()
{
    return &s_singleTraining;
}

void Mgr::Load(unsigned char, float, GameScene*) {}

void Mgr::Init()
{
    // The start message already set each mode's own values; only the snail clock follows the lobby.
    s_escort.SetSnailTime(static_cast<float>(Cloud::GameData::GetLobbySnailGameTime()) * 0.001f);
}

} // namespace Mode
