// A battle scene on a running screen, without its initialisation, with the sample language texts: for
// the mode manager's loading, notices and leaving. Every battle static is put back afterwards.
#pragma once

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "support/BattleStatics.h"
#include "support/OfflineServerRig.h"

#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modetest
{

// Stands in for the battle scene where the mode manager calls back into it. The two overrides
// write the call down instead of doing the work, so a test can check what was asked without
// loading a mode.
class SpyScene : public GameScene
{
public:
    using GameScene::m_pUIBombMode;
    void GameModeLoad(unsigned char mode) override { loadedModes.push_back(mode); }
    void CloseGameUserInfo() override { ++scoreboardCloses; }

    std::vector<unsigned char> loadedModes;
    int scoreboardCloses = 0;
};

class ModeSceneFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        // Runs one frame so that the root is on screen before the scene is added to it.
        rig.Advance();
        scene = new SpyScene();
        root->addChild(scene, 0, 0);
        // The root took its own reference in addChild, so ours is given up. The scene pointer
        // stays valid as long as the root keeps the child.
        scene->release();
        layer = pf::LayerNode::create();
        scene->addChild(layer, 10);
        Cloud::MapData::SetLayer(layer);
        Cloud::MapData::SetGameScene(scene);
    }

    void TearDown() override
    {
        testsupport::BattleStatics::Reset();
        // The layer goes away with the node tree, so the static map data must not keep pointing to
        // it.
        Cloud::MapData::SetLayer(nullptr);
        Cloud::GameData::SetSarnPoint(0);
        Cloud::GameData::SetTormoPoint(0);
        ReferenceManager::Language.Release();
    }

    // Null both when no node has the tag and when the node found is of another type.
    NotifyUI* Notices() const { return dynamic_cast<NotifyUI*>(scene->getChildByTag(NotifyUI::kRegistTag)); }

    // The texts of the notices on screen, oldest first.
    std::vector<std::string> NoticeTexts() const
    {
        // Each notice is a box in the message layer with its label as a direct child. Without a
        // notice window the result is empty, the same as for a window without notices.
        std::vector<std::string> texts;
        if (NotifyUI* notices = Notices())
            for (pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
                for (pf::SceneNode* child : box->getChildren())
                    if (auto* label = dynamic_cast<pf::Label*>(child))
                        texts.push_back(label->getString());
        return texts;
    }

    // Declared first and therefore destroyed last, after the statics and the server. The three
    // plain pointers further down own nothing.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::OfflineServerRig server;
    pf::ScreenRoot* root = nullptr;
    pf::LayerNode* layer = nullptr;
    SpyScene* scene = nullptr;
};

} // namespace modetest
