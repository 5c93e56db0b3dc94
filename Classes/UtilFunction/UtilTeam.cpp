/*
 * Compares users by custom team or by match team, depending on the custom-team setting in
 * GameData.
 */
#include "UtilFunction/UtilTeam.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "UtilFunction/GameTypes.h"

namespace UtilTeam
{

bool IsSameCustomTeam(unsigned int userSeq)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (!Cloud::GameData::GetIsUseCustomTeam() || me == nullptr)
        return false;
    if (userSeq == me->uUserSeq)
        return false;
    const unsigned int mate = Cloud::GameData::GetCustomTeamIndex();
    // An index of 0 means no mate, so a userSeq of 0 cannot match by accident.
    if (mate == 0)
        return false;
    return userSeq == mate;
}

bool IsSameTeam(const UserInfor* a, const UserInfor* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    if (a == b)
        return true;
    // Custom teams take precedence even in free-for-all, where otherwise only a user and itself
    // count as one team.
    if (Cloud::GameData::GetIsUseCustomTeam())
        return a->cCustomTeam == b->cCustomTeam;
    if (Cloud::MapData::GetMode() == GAME_MODE_FREE_FOR_ALL)
        return false;
    return a->btTeam == b->btTeam;
}

} // namespace UtilTeam
