#include "Mode/ModeMgr.h"

namespace Mode
{

namespace
{
Assault s_assault;
Escort s_escort;
KillDevil s_killDevil;
} // namespace

Assault* Mgr::GetAssault()
{
    return &s_assault;
}

Escort* Mgr::GetEscort()
{
    return &s_escort;
}

KillDevil* Mgr::GetKillDevil()
{
    return &s_killDevil;
}

} // namespace Mode
