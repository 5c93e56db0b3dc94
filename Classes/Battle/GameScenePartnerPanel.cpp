// The duo partner of a custom team: choosing it and its small panel under the HP bar.
#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
constexpr unsigned char kChatSystem = 2;
} // namespace

// The battle royale's partner panel comes with its drop-in.
void GameScene::SetCustomTeamMember(UserInfor*)
{
}

void GameScene::UpdateCustomTeamHPUI(UserInfor* user, bool)
{
    const UserInfor* me = UserInfoManager::MyClient;
    if (user == nullptr || me == nullptr || user == me || !Cloud::GameData::GetIsUseCustomTeam() ||
        Cloud::GameData::GetCustomTeamIndex() != user->uUserSeq)
        return;
    if (user->sHP >= 1)
        return;
    const std::string name(user->szNickname, strnlen(user->szNickname, sizeof user->szNickname));
    // Falls and area blasts take the partner out for good: nobody can help then.
    const bool down = user->sHP == 0 && user->btKillCause[0] != 7 && user->btKillCause[0] != 101;
    char line[64];
    if (down)
        std::snprintf(line, sizeof line, "[%s] needs your help.", name.c_str());
    else if (user->sHP < 0)
        std::snprintf(line, sizeof line, "[%s] has gone.", name.c_str());
    else
        return;
    InputChat(line, nullptr, kChatSystem);
}
