// The mode manager: the single objects of the game modes, reached by their getters.
#pragma once

#include "Mode/AssaultMode.h"
#include "Mode/EscortMode.h"
#include "Mode/KillDevilMode.h"

namespace Mode
{

class Mgr
{
public:
    static Assault* GetAssault();
    static Escort* GetEscort();
    static KillDevil* GetKillDevil();
};

} // namespace Mode
