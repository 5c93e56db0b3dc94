// The mode manager: the single objects of the game modes, reached by their getters, and the offline end of
// a match.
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

class Mgr
{
public:
    static Assault* GetAssault();
    static Death* GetDeath();
    static Escort* GetEscort();
    static CaptureSarn* GetCaptureSarn();
    static IceBang* GetIceBang();
    static KillDevil* GetKillDevil();
    static Bomb* GetBomb();
    static Spray* GetSpray();
    static SingleTraining* GetSingleTraining();
    // The modes in their lobby state: bottle, capture, escort and target modes.
    static void Init();
    // Builds the mode's objects when the map data asks for them and starts the mode.
    static void Load(unsigned char mode, float scale, GameScene* scene);

    // Offline, while the game state is 1: when the current mode's check ends the match, marks each team's
    // most valuable user and sends the end of the match with the next map and mode of the offline cycle.
    // True when it ended the match.
    static bool GameEndProcessOnOffline();
};

} // namespace Mode
