// The local player's respawn screen after a death or a freeze, and the duo's spectator hand-over to a
// living mate.
#include "Battle/GameScene.h"

#include "Cloud/GameData.h"
#include "Cloud/InputData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "System/ObserverCamera.h"
#include "UI/Game/CountdownDead.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/InGameSelectUI.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilTeam.h"

#include "pf/Model3D.h"

namespace
{

// Runs what the local player sees after dying or freezing. In the battle-royale modes it opens the
// result window and may turn the camera to the killer; a duo whose result data has not come yet
// also gets a five-second timer that moves the view to a living mate. In the other modes it ends
// shooting, updates the hero select window, asks for the killer panel and starts the countdown.
// The damage type in btKillCause[0] and the frozen state decide whether the camera follows a
// killer.
constexpr unsigned int kDead = 16;
constexpr unsigned int kFrozen = 8192;
constexpr unsigned char kModeBattleRoyalSolo = 6;
constexpr unsigned char kModeBattleRoyalDuo = 10;
constexpr unsigned char kHeroDesperado = 10;
// The fatal hit's damage types after which no killer is shown: a fall and the zone's kinds.
constexpr unsigned char kDamageFall = 7;
constexpr unsigned char kDamageZone = 100;
constexpr unsigned char kDamageZoneBurn = 101;
constexpr unsigned char kDamageNoKillerA = 102;
constexpr unsigned char kDamageNoKillerB = 103;
constexpr float kDuoHandOverSeconds = 5.0f;

void SetShown(pf::SceneNode* node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

pf::SceneNode* ModelChild(const UserInfor& user, int tag)
{
    return user.pCharModel ? user.pCharModel->getChildByTag(tag) : nullptr;
}

bool NoKillerShown(unsigned char damageType)
{
    return damageType == kDamageFall || damageType == kDamageZone || damageType == kDamageZoneBurn;
}

} // namespace

void GameScene::OpenRespawnEquipUI()
{
    UserInfor* me = UserInfoManager::MyClient;
    if (!me || Cloud::GameData::GetIsTutorial())
        return;
    // Zoom is dropped before the modes part ways, so both the battle-royale and the respawn path
    // start from an unzoomed view.
    if (Cloud::InputData::GetIsZoom())
        CallZoom(false);
    Cloud::InputData::SetIsReloadZoom(false);

    const unsigned char mode = Cloud::MapData::GetMode();
    const unsigned char damageType = me->btKillCause[0];
    UserInfor* killer = me->uKiller ? FindUser(me->uKiller) : nullptr;
    if (mode == kModeBattleRoyalSolo || mode == kModeBattleRoyalDuo)
    {
        BattleRoyalGameEndUI* result = BattleRoyalGameEndUI::openUI(this);
        if (killer && !NoKillerShown(damageType))
        {
            AttachCamera(killer, true, true);
            if (mode == kModeBattleRoyalSolo)
                ShowKillMeUserInfo(killer);
        }
        // The key given here is the one HandOverToLivingMate unschedules when it has run.
        if (mode == kModeBattleRoyalDuo && result && !result->m_bReceivedData)
            scheduleOnce([this](float) { HandOverToLivingMate(); }, kDuoHandOverSeconds,
                         kKeyBattleRoyalGameEnd);
        return;
    }

    if (me->btChar == kHeroDesperado)
        SetShown(ModelChild(*me, kTagModelMuzzleLight), false);
    CallShootEnd();

    const bool frozen = UtilChar::IsInState(*me, kFrozen);
    bool hidePanel = frozen;
    // Clearing killer also passes null to ShowKillMeUserInfo below. A frozen player keeps the
    // killer but gets no camera move.
    if (damageType == kDamageNoKillerB || damageType == kDamageNoKillerA || damageType == kDamageFall)
        killer = nullptr;
    else if (!frozen && killer)
        AttachCamera(killer, true, true);

    Cloud::InputData::SetIsEnableTouch(true);

    // A hidden window is opened again instead of being created twice; one that is visible without
    // its opened flag is left as it is.
    auto* select = dynamic_cast<InGameSelectUI*>(getChildByTag(kTagSelectUI));
    if (select && select->isVisible() && select->isOpenedFlag())
        select->closeUISelf(this);
    else if (select && !select->isVisible())
        select->openUISelf(this, 0, InGameSelectUI::kRegistZOrder);
    else if (!select)
        InGameSelectUI::openUI(this, 0, InGameSelectUI::kRegistZOrder, nullptr);

    pf::SceneNode* panel = ShowKillMeUserInfo(killer);
    // After a freeze the panel is still requested, then hidden together with its child 0.
    if (hidePanel && panel)
    {
        panel->setVisible(false);
        SetShown(panel->getChildByTag(0), false);
    }
    UI::CountdownDead::Create(*this);
}

void GameScene::HandOverToLivingMate()
{
    UserInfor* me = UserInfoManager::MyClient;
    UserInfor* mate = nullptr;
    if (UserInfoManager* users = Manager::User())
        users->ForEachIf(
            [&](UserInfor& user)
            {
                // The callback answers false once it has found a living team mate other than the
                // local player, and true otherwise.
                if (&user != me && !UtilChar::IsInState(user, kDead) && UtilTeam::IsSameTeam(&user, me))
                {
                    mate = &user;
                    return false;
                }
                return true;
            });
    // The dead state is tested again because seconds have passed since the timer was set; a player
    // who is no longer dead keeps the present camera.
    if (mate && me && UtilChar::IsInState(*me, kDead))
    {
        auto* result = dynamic_cast<BattleRoyalGameEndUI*>(getChildByTag(BattleRoyalGameEndUI::kRegistTag));
        if (result && !result->m_bReceivedData && result->isOpened())
            result->closeUISelf(this);
        ObserverCamera::AttachObserverCam_BR(*this, mate);
    }
    unschedule(kKeyBattleRoyalGameEnd);
}
