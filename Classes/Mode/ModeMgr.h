// The mode manager: the single objects of the game modes, reached by their getters; loading and
// starting a mode, the offline end of a match, leaving an offline match, the modes' names and notices.
#pragma once

#include "Mode/AssaultMode.h"
#include "Mode/BombMode.h"
#include "Mode/CaptureSarnMode.h"
#include "Mode/DeathMode.h"
#include "Mode/EscortMode.h"
#include "Mode/IceBangMode.h"
#include "Mode/KillDevilMode.h"
#include "Mode/SingleTrainingMode.h"
#include "Mode/SprayMode.h"

#include <string>

class GameScene;
namespace pf
{
class LayerNode;
} // namespace pf

namespace Mode
{

// Game states of the offline end checks.
constexpr unsigned char kGameStateGoesOn = 1;
constexpr unsigned char kGameStateSarnWins = 3;
constexpr unsigned char kGameStateTormoWins = 4;
constexpr unsigned char kGameStateDraw = 6;

// 3 when the first value is greater, 4 when the second is, 6 when they are equal.
unsigned char ResultOf(int sarn, int tormo);
// The end check shared by the point modes: the match ends at time over or when a team's points reach the
// end points of (map type, mode).
unsigned char PointsOrTimeGameState(unsigned char mode);

// Notices of the modes: a start notice stays 10 s, an event notice 3 s.
constexpr float kStartNoticeSeconds = 10.0f;
constexpr float kEventNoticeSeconds = 3.0f;
// The notice stack of the battle scene (child 23, made when missing) opened at z-order 210, with the
// text in white. Nothing without a scene; dropped when the stack cannot be made.
void ShowNotice(GameScene* scene, float seconds, const std::string& text);
// The word of a team in notices: "Sarn" for 0, "Tormo" for any other value.
const char* TeamWord(unsigned char team);

extern Assault assaultInst;
extern Death deathInst;
extern Escort escortInst;
extern CaptureSarn captureSarnInst;
extern IceBang iceBangInst;
extern KillDevil killDevilInst;
extern SingleTraining singleTrainingInst;
extern Bomb bombInst;
extern Spray sprayInst;

class Mgr
{
public:
    // What Load calls of the modes, one operation per call; a test puts its own in place to see them.
    class LoadCalls
    {
    public:
        virtual ~LoadCalls() = default;
        virtual void IceStateUIsClose(GameScene* scene);
        virtual void EscortLoad(pf::LayerNode* layer, float scale);
        virtual void CaptureSarnLoad(pf::LayerNode* layer, float scale);
        virtual void KillDevilLoad(pf::LayerNode* layer, float scale);
        virtual void IceBangLoad(pf::LayerNode* layer, float scale, GameScene* scene);
        virtual void SprayLoad(pf::LayerNode* layer, float scale);
        virtual void AssaultInitialize(GameScene* scene, unsigned char mode);
        virtual void DeathInitialize(GameScene* scene);
        virtual void EscortInitialize(GameScene* scene);
        virtual void CaptureSarnInitialize(GameScene* scene);
        virtual void KillDevilInitialize(GameScene* scene);
        virtual void IceBangInitialize(GameScene* scene);
        virtual void BombInitialize();
        virtual void SprayInitialize(GameScene* scene);
    };

    static Mgr s_inst;

    static Assault* GetAssault();
    static Death* GetDeath();
    static Escort* GetEscort();
    static CaptureSarn* GetCaptureSarn();
    static IceBang* GetIceBang();
    static KillDevil* GetKillDevil();
    static Bomb* GetBomb();
    static Spray* GetSpray();
    static SingleTraining* GetSingleTraining();

    // The state of a match in progress, left by the start message, into the bottle, can, escort and
    // target modes.
    static void Init();
    // With a scene: the freeze panels closed, the mode's objects built on the map layer when the map data
    // still asks for them, the mode started, and its need-load flag cleared. Modes past 16 only close the
    // panels.
    static void Load(unsigned char mode, float scale, GameScene* scene);

    // Offline, while the game state is 1: when the current mode's check ends the match, marks each team's
    // most valuable user and sends the end of the match with the next map and mode of the offline cycle.
    // True when it ended the match.
    static bool GameEndProcessOnOffline();

    // Offline, outside the shooting range: turns the battle into the range (map 12, mode 12) and joins it.
    // False when the caller must leave the normal way.
    static bool ExitGameOnOfflineNormalMatch();

    // The mode's name in the current language (text 249 for modes without one of their own).
    static std::string GetGameModeString(unsigned char mode);

    // Null puts the real calls back.
    static void SetLoadCalls(LoadCalls* calls);
};

} // namespace Mode
