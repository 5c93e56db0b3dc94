/*
 * Holds one instance of each game mode and routes a match through them, with the result, notice
 * and name helpers beside it. Init hands the modes the state found in the match data; Load then
 * builds what a mode needs, if its flag asks for it, and starts it once. Load reaches the modes
 * through the replaceable s_loadCalls, while Init and the offline end check use the instances
 * directly. Offline, the current mode reports its state, and a finished one leads to the marking
 * of the most valuable users and an end message naming the next map and mode.
 */
#include "Mode/ModeMgr.h"

#include "App/GameSoundMgr.h"
#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"
#include "System/MapObjects.h"
#include "UI/Foundation/NotifyUI.h"
#include "UtilFunction/UtilModeCommon.h"

#include <pf/Device.h>

namespace Mode
{

// These live as long as the program, so the pointers the getters return are never null and must
// not be deleted.
Assault assaultInst;
Death deathInst;
Escort escortInst;
CaptureSarn captureSarnInst;
IceBang iceBangInst;
KillDevil killDevilInst;
SingleTraining singleTrainingInst;
Bomb bombInst;
Spray sprayInst;

Mgr Mgr::s_inst;

namespace
{

// Bounds the name table and Load: a mode at or above it gets the shared name and starts nothing.
constexpr unsigned char kModeCount = 17;
constexpr unsigned char kRangeMapType = 12;
constexpr unsigned char kRangeMode = 12;
constexpr int kTagEndCountdown = 132;
// Name texts by mode; every other value has the shared one.
constexpr int kModeNameText[kModeCount] = {247, 248, 250, 239, 240, 241, 249, 249, 249,
                                           242, 249, 249, 249, 249, 249, 413, 416};
constexpr int kSharedModeNameText = 249;

Mgr::LoadCalls s_realLoadCalls;
// Never null, because SetLoadCalls turns null into the real calls; Load dereferences it unchecked.
Mgr::LoadCalls* s_loadCalls = &s_realLoadCalls;

// All three fields are unsigned char, so a brace list in the wrong order still compiles; keep
// state, map, mode.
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
            // Only teams 0 and 1 take part; any other value is skipped before it is used to pick a
            // team's entry.
            if (user.btTeam > 1)
                return;
            if (user.btTeam != me->btTeam)
            {
                // Index 0 counts as not chosen yet; a nonzero one is kept, so later users of that
                // team change nothing.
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

// The match goes on only while time is left and both teams are below the end point; reaching it
// exactly is enough. With an end point of 50, 50 to 48 is a Sarn win; when time runs out at 30 to
// 30 it is a draw.
unsigned char PointsOrTimeGameState(unsigned char mode)
{
    const unsigned char sarn = Cloud::GameData::GetSarnPoint();
    const unsigned char tormo = Cloud::GameData::GetTormoPoint();
    const unsigned char end = UtilModeCommon::GetGameEndPoint(Cloud::MapData::GetMapType(), mode);
    if (!UtilModeCommon::IsTimeOver() && sarn < end && tormo < end)
        return kGameStateGoesOn;
    return ResultOf(sarn, tormo);
}

void ShowNotice(GameScene* scene, float seconds, const std::string& text)
{
    if (scene == nullptr)
        return;
    pf::SceneNode* child = scene->getChildByTag(NotifyUI::kRegistTag);
    // The cast also gives null for a missing child, so the child itself is tested too: missing
    // means create a stack, a different type means give up.
    auto* stack = dynamic_cast<NotifyUI*>(child);
    if (child != nullptr && stack == nullptr)
    {
        // A second stack under the same tag would never be found again.
        pf::SysLog::Get().Write(pf::LogPriority::Warn, "Mode",
                                "scene child 23 is not a notice stack: " + text);
        return;
    }
    if (stack == nullptr)
    {
        stack = NotifyUI::create();
        if (stack == nullptr)
            return;
        scene->addChild(stack);
    }
    stack->openUISelf(scene, 0, NotifyUI::kRegistZOrder);
    stack->beginNotify(seconds, text, pf::Rgba8::WHITE);
}

// Every team other than 0 reads as Tormo, so callers must rule out other values themselves.
const char* TeamWord(unsigned char team)
{
    return team == 0 ? "Sarn" : "Tormo";
}

// The LoadCalls methods only forward to the mode instances. A new mode with objects or a start
// step needs a method here and a case in Load.
void Mgr::LoadCalls::IceStateUIsClose(GameScene* scene)
{
    IceBang::IceStateUIsClose(scene);
}
void Mgr::LoadCalls::EscortLoad(pf::LayerNode* layer, float scale)
{
    escortInst.Load(layer, scale);
}
void Mgr::LoadCalls::CaptureSarnLoad(pf::LayerNode* layer, float scale)
{
    captureSarnInst.Load(layer, scale);
}
void Mgr::LoadCalls::KillDevilLoad(pf::LayerNode* layer, float scale)
{
    killDevilInst.Load(layer, scale);
}
void Mgr::LoadCalls::IceBangLoad(pf::LayerNode* layer, float scale, GameScene* scene)
{
    iceBangInst.Load(layer, scale, scene);
}
void Mgr::LoadCalls::SprayLoad(pf::LayerNode* layer, float scale)
{
    sprayInst.Load(layer, scale);
}
void Mgr::LoadCalls::AssaultInitialize(GameScene* scene, unsigned char mode)
{
    // Dereferences the scene, so it must not be null; Load checks that before making any call.
    assaultInst.Initialize(*scene, mode);
}
void Mgr::LoadCalls::DeathInitialize(GameScene* scene)
{
    deathInst.Initialize(*scene);
}
void Mgr::LoadCalls::EscortInitialize(GameScene* scene)
{
    escortInst.Initialize(scene);
}
void Mgr::LoadCalls::CaptureSarnInitialize(GameScene* scene)
{
    captureSarnInst.Initialize(scene);
}
void Mgr::LoadCalls::KillDevilInitialize(GameScene* scene)
{
    killDevilInst.Initialize(scene);
}
void Mgr::LoadCalls::IceBangInitialize(GameScene* scene)
{
    iceBangInst.Initialize(scene);
}
void Mgr::LoadCalls::BombInitialize()
{
    bombInst.Initialize();
}
void Mgr::LoadCalls::SprayInitialize(GameScene* scene)
{
    sprayInst.Initialize(scene);
}

// Only the pointer is stored: the object stays the caller's and must outlive its use here. Null
// restores the real calls.
void Mgr::SetLoadCalls(LoadCalls* calls)
{
    s_loadCalls = calls != nullptr ? calls : &s_realLoadCalls;
}

Assault* Mgr::GetAssault()
{
    return &assaultInst;
}

Death* Mgr::GetDeath()
{
    return &deathInst;
}

Escort* Mgr::GetEscort()
{
    return &escortInst;
}

CaptureSarn* Mgr::GetCaptureSarn()
{
    return &captureSarnInst;
}

IceBang* Mgr::GetIceBang()
{
    return &iceBangInst;
}

KillDevil* Mgr::GetKillDevil()
{
    return &killDevilInst;
}

Bomb* Mgr::GetBomb()
{
    return &bombInst;
}

Spray* Mgr::GetSpray()
{
    return &sprayInst;
}

SingleTraining* Mgr::GetSingleTraining()
{
    return &singleTrainingInst;
}

// The map type must already be in the match data. Escort receives the seconds since the round
// started: a game time of 100 s and a start at 40000 ms give 60.
void Mgr::Init()
{
    assaultInst.SetLobbyStatus();
    captureSarnInst.SetLobbyStatus();
    // The lobby snail time is the milliseconds count at which the round started.
    escortInst.SetLobbyStatus(Cloud::GameData::GetGameTime() -
                              static_cast<float>(Cloud::GameData::GetLobbySnailGameTime()) * 0.001f);
    killDevilInst.SetLobbyStatus(Cloud::MapData::GetMapType());
}

void Mgr::Load(unsigned char mode, float scale, GameScene* scene)
{
    if (scene == nullptr)
        return;
    LoadCalls& calls = *s_loadCalls;
    // Comes before the mode check, so it happens even for a mode that is then turned away.
    calls.IceStateUIsClose(scene);
    // A mode byte from the start message past the table has no objects, no rules and no flag.
    if (mode >= kModeCount)
        return;

    // Set by the cases below that load and start in one go, so the second switch does not
    // initialize the mode again.
    bool started = false;
    if (Cloud::MapData::GetIsNeedLoadMode(mode))
    {
        pf::LayerNode* layer = Cloud::MapData::GetLayer();
        switch (mode)
        {
        // Escort is only loaded here; started stays false and the second switch initializes it.
        case 2:
        case 11:
            calls.EscortLoad(layer, scale);
            break;
        case 3:
            calls.CaptureSarnLoad(layer, scale);
            calls.CaptureSarnInitialize(scene);
            started = true;
            break;
        case 4:
            calls.KillDevilLoad(layer, scale);
            calls.KillDevilInitialize(scene);
            started = true;
            break;
        case 9:
            calls.IceBangLoad(layer, scale, scene);
            calls.IceBangInitialize(scene);
            started = true;
            break;
        case 16:
            calls.SprayLoad(layer, scale);
            calls.SprayInitialize(scene);
            started = true;
            break;
        default:
            break;
        }
    }

    // Reached by modes without objects, by Escort, and by any mode whose objects were loaded
    // earlier and now only needs a new start.
    if (!started)
    {
        switch (mode)
        {
        case 0:
        case 8:
            calls.AssaultInitialize(scene, mode);
            break;
        case 1:
            calls.DeathInitialize(scene);
            break;
        case 2:
        case 11:
            calls.EscortInitialize(scene);
            break;
        case 3:
            calls.CaptureSarnInitialize(scene);
            break;
        case 4:
            calls.KillDevilInitialize(scene);
            break;
        case 9:
            calls.IceBangInitialize(scene);
            break;
        case 15:
            calls.BombInitialize();
            break;
        case 16:
            calls.SprayInitialize(scene);
            break;
        default:
            break;
        }
    }
    // With the flag cleared, the next Load of this mode skips building and only starts it, until
    // the flag is set again.
    Cloud::MapData::SetIsNeedLoadMode(mode, false);
}

// Returns true only when the end message went out. After a false the game state is not touched
// here, so a later call can try again while it is still 1.
bool Mgr::GameEndProcessOnOffline()
{
    if (!Cloud::NetData::GetIsOffline() || Cloud::GameData::GetGameState() != 1)
        return false;
    NextMatch next{};
    // The offline rotation by mode is 0, 1, 1, 3, 4, 9, 11 and back to 0; each case names the map
    // and mode that follow.
    switch (Cloud::MapData::GetMode())
    {
    case 0:
        next = {assaultInst.ProcessGameStateOnOffline(), 13, 1};
        break;
    case 1:
    {
        // Mode 1 is played twice. It comes from mode 0 on map 13, which leads to map 1 in mode 1
        // again; on map 1 it leads to map 3 in mode 3.
        const bool second = Cloud::MapData::GetMapType() == 1;
        next = {deathInst.ProcessGameStateOnOffline(), static_cast<unsigned char>(second ? 3 : 1),
                static_cast<unsigned char>(second ? 3 : 1)};
        break;
    }
    case 3:
        next = {captureSarnInst.ProcessGameStateOnOffline(), 5, 4};
        break;
    case 4:
        next = {killDevilInst.ProcessGameStateOnOffline(), 11, 9};
        break;
    case 9:
        next = {iceBangInst.ProcessGameStateOnOffline(), 14, 11};
        break;
    case 11:
        next = {escortInst.ProcessGameStateOnOffline(), 0, 0};
        break;
    // Modes outside the rotation are never ended from here.
    default:
        return false;
    }
    if (next.state == kGameStateGoesOn)
        return false;
    MarkMostValuableUsers();
    // Ended only when the end went out: its answer is what moves the game state on.
    return SystemOfflinePacket::EndGame(next.state, next.map, next.mode);
}

// False means nothing was changed: not offline, no scene, or already in the range.
bool Mgr::ExitGameOnOfflineNormalMatch()
{
    if (!Cloud::NetData::GetIsOffline())
        return false;
    GameScene* scene = Cloud::MapData::GetGameScene();
    // Without a battle there is nothing to turn into the range.
    if (scene == nullptr || SingleTraining::IsIn(scene))
        return false;
    GameSoundMgr::s_inst.StopAll();
    scene->removeChildByTag(kTagEndCountdown);
    scene->CloseGameUserInfo();
    // Stored before ResetGame and JoinMatch, neither of which is passed a map or mode.
    Cloud::MapData::SetNextMapType(kRangeMapType);
    Cloud::MapData::SetNextMode(kRangeMode);
    scene->ResetGame();
    SingleTraining::ResetUI(scene, scene);
    SystemOfflinePacket::JoinMatch();
    // Any state but 1 also keeps GameEndProcessOnOffline from ending the match just left.
    Cloud::GameData::SetGameState(0);
    MapObjects::Clear();
    return true;
}

// The bound is tested before the table is read: mode 16 gives text 416, mode 17 and up the shared
// 249.
std::string Mgr::GetGameModeString(unsigned char mode)
{
    const int text = mode < kModeCount ? kModeNameText[mode] : kSharedModeNameText;
    return ReferenceManager::Language.GetString(text);
}

} // namespace Mode
