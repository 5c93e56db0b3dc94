// The battle message box and leaving the battle.
#include "Battle/GameScene.h"

#include "Cloud/NetData.h"

void GameScene::menuFriendModeHelpCallback(pf::SceneNode*, TouchEventType) {}
void GameScene::menuExitCallback(pf::SceneNode*, TouchEventType) {}
void GameScene::menuTeamSarnCallback(pf::SceneNode*, TouchEventType) {}
void GameScene::menuTeamTormoCallback(pf::SceneNode*, TouchEventType) {}
void GameScene::menuNoticeConfirmCallback(pf::SceneNode*, TouchEventType) {}

// The box's texts and buttons come with the message box itself; here it is shown with its mode.
void GameScene::SetMessageOn(const char*, int mode, bool, bool, bool)
{
    Cloud::NetData::SetMessageMode(mode);
    if (pf::SceneNode* box = getChildByTag(kTagMessageBox))
        box->setVisible(true);
}

void GameScene::menuExitOKCallback(pf::SceneNode*) {}
