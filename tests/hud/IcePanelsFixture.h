// A battle scene on a running screen, without its initialisation, with users in the program's registry:
// for the freeze mode's panels. Every battle static is put back afterwards.
#pragma once

#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "support/BattleStatics.h"

#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace hudtest
{

class IcePanelsFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        scene = new GameScene();
        root->addChild(scene, 0, 0);
        scene->release();
        layer = pf::LayerNode::create();
        scene->addChild(layer, GameScene::kZMapLayer);
        Cloud::MapData::SetLayer(layer);
        Cloud::MapData::SetGameScene(scene);
        Cloud::MapData::SetMode(9);
    }

    void TearDown() override
    {
        UserInfoManager::MyClient = nullptr;
        Cloud::CameraData::SetCamera(nullptr);
        testsupport::BattleStatics::Reset();
        Cloud::MapData::SetLayer(nullptr);
        Manager::Finalize();
    }

    // A user of the team in the slot, with a model on the map layer.
    UserInfor& AddUser(unsigned int seq, unsigned char team, unsigned char slot = 0)
    {
        UserInfor& user = *Manager::User()->AllocUser(seq);
        user.uUserSeq = seq;
        user.btTeam = team;
        user.btOrder = slot;
        user.pCharModel = pf::ModelNode::create();
        layer->addChild(user.pCharModel);
        return user;
    }

    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    pf::ScreenRoot* root = nullptr;
    pf::LayerNode* layer = nullptr;
    GameScene* scene = nullptr;
};

} // namespace hudtest
