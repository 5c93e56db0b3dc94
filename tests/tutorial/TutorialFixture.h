// A clean tutorial manager with the platform rig, a script written as the test's own
// "tutorial.json", and a bare battle scene for the widgets to land on.
#pragma once

#include "Battle/GameScene.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Guide/TutorialMgr.h"
#include "Guide/TutorialSeq.h"
#include "support/BattleStatics.h"

#include "pf/Assets.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>

namespace testsupport
{

class TutorialFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        // The registry the tutorial's cast joins.
        Manager::Initialize();
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        root->addChild(scene.get());
        // The battle's cameras and the cast's models live on its map layer.
        mapLayer = pf::LayerNode::create();
        scene->addChild(mapLayer);
        Cloud::MapData::SetLayer(mapLayer);
    }
    void TearDown() override
    {
        // The cast's nodes go while the registry holding them stands.
        scene->ClearUsers();
        g_TutorialMgr.Clear();
        Cloud::GameData::SetIsTutorial(false);
        Cloud::MapData::SetLayer(nullptr);
        UserInfoManager::MyClient = nullptr;
        Manager::Finalize();
    }

    // The script the loader finds first (the sample content's stays behind it).
    void WriteScript(const std::string& text)
    {
        ASSERT_TRUE(rig.WriteFixture(TutorialMgr::kScriptFile, text));
    }
    // Only the test's own files: the sample script is out of reach.
    void OnlyFixtureFiles()
    {
        pf::Files::Get().ClearSearchRoots();
        pf::Files::Get().AddSearchRoot(rig.FixtureDir());
    }
    // The tutorial started on a bare battle scene with the script given.
    void Start(const std::string& script)
    {
        WriteScript(script);
        g_TutorialMgr.Initialize(scene.get());
    }
    // A script of one main list.
    static std::string MainList(const std::string& elements)
    {
        return "{\"tutorial_info\": [[" + elements + "]]}";
    }
    pf::SceneNode* Node(const char* name) const { return g_TutorialMgr.GetNodeFromNodeMap(name); }
    template <class Step> Step* Main(std::size_t index) const
    {
        const auto& seq = g_TutorialMgr.GetMainSeq();
        return index < seq.size() ? dynamic_cast<Step*>(seq[index].get()) : nullptr;
    }
    // One manager update per fixed step of 1/30 s, with the frame's actions run too.
    void Steps(int count, float dt = 1.0f / 30.0f)
    {
        for (int i = 0; i < count; ++i)
        {
            g_TutorialMgr.Update(dt);
            rig.Advance(dt);
        }
    }

    pf::test::Rig rig;
    BattleStatics statics;
    pf::Ref<GameScene> scene{pf::Create<GameScene>()};
    pf::ScreenRoot* root = nullptr;
    pf::LayerNode* mapLayer = nullptr;
};

} // namespace testsupport
