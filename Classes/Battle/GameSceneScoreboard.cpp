// The scoreboard's opening, closing and its button.
#include "Battle/GameScene.h"

#include "App/GameSoundMgr.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "UI/Game/KDAListView.h"
#include "UtilFunction/UtilModeCommon.h"

#include <algorithm>
#include <vector>

namespace
{
// One room-user request per second of game time.
constexpr float kRequestInterval = 1.0f;
} // namespace

// Opens the board first, then gathers the rows and hands them over in one SetRankList call.
// MenuUsersCallback comes here when no new room-user request is due.
void GameScene::OpenGameUserInfo()
{
    GameSoundMgr::s_inst.Play2D("button.ogg", 1.0f, false, 1.0f);
    KDAListView* board = KDAListView::FindOrMake(this);
    if (board == nullptr)
        return;
    board->openUISelf(this, 0, KDAListView::kRegistZOrder);

    const bool freeForAll = UtilModeCommon::IsFreeForAll();
    std::vector<UserInfor*> users;
    if (const UserInfoManager* registry = Manager::User())
        registry->ForEach(
            [&users, freeForAll](UserInfor& user)
            {
                // In free-for-all a user whose team number is above 1 gets no row; in the other
                // modes everyone in the registry is listed.
                if (!freeForAll || user.btTeam <= 1)
                    users.push_back(&user);
            });
    // Equal kills and deaths keep the registry's order, so the rows come out the same every time.
    if (freeForAll)
        std::stable_sort(users.begin(), users.end(),
                         [](const UserInfor* a, const UserInfor* b)
                         {
                             // More kills rank higher and fewer deaths break a tie, so 5 kills
                             // with 2 deaths stands above 5 with 4, and both above 3 with 0.
                             if (a->uKill2 != b->uKill2)
                                 return a->uKill2 > b->uKill2;
                             return a->uDeath2 < b->uDeath2;
                         });
    board->SetRankList(users);
}

void GameScene::CloseGameUserInfo()
{
    auto* board = dynamic_cast<CommonUI*>(getChildByTag(kTagScoreboard));
    if (board != nullptr && board->isOpened())
        board->closeUISelf(this);
}

void GameScene::MenuUsersCallback(pf::SceneNode*, TouchEventType type)
{
    if (Cloud::GameData::GetIsTutorial() || type != TouchEventType::Ended)
        return;
    auto* board = dynamic_cast<CommonUI*>(getChildByTag(kTagScoreboard));
    if (board != nullptr && board->isOpened())
    {
        CloseGameUserInfo();
        return;
    }
    const float now = Cloud::GameData::GetGameTime();
    // A press that sends the request stops there without opening the board. With the last request
    // at 12.0, a press at 12.5 opens it at once from the users already known, while one at 13.1
    // sends again. Offline play goes straight to opening.
    if (!Cloud::NetData::GetIsOffline() &&
        now > Cloud::GameData::GetSendContribPacketTime() + kRequestInterval)
    {
        SystemPacketSend::AssistRequestInGameRoomUsers();
        Cloud::GameData::SetSendContribPacketTime(now);
        return;
    }
    OpenGameUserInfo();
}
