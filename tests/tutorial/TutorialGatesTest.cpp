// The battle's input handlers in the tutorial: which of the script's switches admit each one, and
// the event flags they leave for the wait steps.
#include "Battle/GameScene.h"
#include "Cloud/CameraData.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Guide/TutorialMgr.h"
#include "Reference/ItemData.h"
#include "support/BattleStatics.h"

#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Records what the handlers start once they are through their gates.
class GateScene : public GameScene
{
public:
    // Does nothing but OR the motion into uState, so a test can read back which motions a handler
    // asked for; the bits pile up until something zeroes uState.
    void OnMotion(UserInfor* user, int motion, bool, float) override
    {
        user->uState |= static_cast<unsigned>(motion);
    }
    // The count replaces the shot itself, and a count above zero is the proof that
    // touchShootEvent() got past its gate.
    void CallShootStart() override { ++shots; }
    void ChangeWeapon(UserInfor*) override {}
    void CloseGameUserInfo() override {}
    int shots = 0;
};

// The values index both kHandlerNames and the admitted vectors, so a new handler goes before
// kHandlerCount and needs an entry in the same position in each of them.
enum Handler
{
    kShot,
    kReload,
    kJump,
    kThrow,
    kChangeWeapon,
    kSkill,
    kStick,
    kDrag,
    kHandlerCount
};
const char* const kHandlerNames[] = {"shot",          "reload", "jump",  "throw",
                                     "weapon change", "skill",  "stick", "drag"};

class TutorialGatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Manager::Initialize();
        root = pf::ScreenRoot::create();
        rig.Stage().runWithScene(root);
        rig.Advance();
        scene = new GateScene();
        root->addChild(scene);
        // The scene starts with the reference from new and addChild() takes another; giving up the
        // first leaves root as the owner and scene as a plain pointer.
        scene->release();
        camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 0.5f, 1000.0f);
        model = pf::ModelNode::create();
        scene->addChild(model.get());
        me = Manager::User()->AllocUser(1);
        UserInfoManager::MyClient = me;
        Cloud::GameData::SetIsTutorial(true);
    }
    void TearDown() override
    {
        // The cast's nodes go while the registry holding them stands.
        scene->ClearUsers();
        Cloud::MapData::SetLayer(nullptr);
        g_TutorialMgr.Clear();
        Cloud::GameData::SetIsTutorial(false);
        UserInfoManager::MyClient = nullptr;
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
    }

    // A local player who could do everything, and a tutorial that has switched nothing on.
    void Baseline()
    {
        // The manager is global, so the switches and event flags of the preceding row have to go
        // first; a leftover m_bJumped would read as an admitted jump.
        g_TutorialMgr.Clear();
        // With each of these permissions granted, a refusal in TryAll() comes from the tutorial's
        // switches and not from the battle's own rules.
        Cloud::CharData::SetIsPossibleAttack(true);
        Cloud::CharData::SetEnableJump(true);
        Cloud::CharData::SetEnableSkill(true);
        Cloud::CharData::SetIsEnableGrenade(true);
        Cloud::CameraData::SetCamera(camera.get());
        me->pCharModel = model.get();
        me->uState = 0;
        me->btChar = 2;
        me->btCurWeaponSlot = 0;
        me->btWeapon1 = 1;
        me->btSpareAmmo[0] = 30;
        me->btShotCount[0] = 30;
        me->pWeaponData[1] = &pistol;
        me->btThrow = 1;
        me->usThrowCount[0] = 3;
        scene->shots = 0;
    }

    // Whether each handler went through, by what it leaves behind.
    std::vector<bool> TryAll()
    {
        std::vector<bool> admitted(kHandlerCount);
        // Handlers leave motion bits in uState and CallChangeGun(1) leaves slot 1 selected;
        // without the reset one handler could block or alter the next. The manager's event flags
        // are not reset here, which works because each handler is judged by a flag of its own.
        const auto fresh = [this]
        {
            me->uState = 0;
            me->btCurWeaponSlot = 0;
        };
        fresh();
        scene->touchShootEvent(nullptr, GameScene::TouchEventType::Began);
        admitted[kShot] = scene->shots > 0;
        fresh();
        scene->CallReload();
        admitted[kReload] = g_TutorialMgr.m_bReloaded;
        fresh();
        scene->CallJump();
        admitted[kJump] = g_TutorialMgr.m_bJumped;
        fresh();
        scene->CallThrow();
        admitted[kThrow] = g_TutorialMgr.m_bThrew;
        fresh();
        scene->CallChangeGun(1);
        admitted[kChangeWeapon] = g_TutorialMgr.m_bChangedWeapon && me->btCurWeaponSlot == 1;
        fresh();
        // A query with no event flag, so its return value is the result.
        admitted[kSkill] = scene->CheckCanUseSkill();
        scene->OnMoveInputBegan(pf::Float2(100, 100));
        admitted[kStick] = g_TutorialMgr.m_bMoveHeld;
        scene->OnRotationInputBegan();
        admitted[kDrag] = g_TutorialMgr.m_bRotateHeld;
        return admitted;
    }

    // Declared first and therefore destroyed last, so the references below let go of their nodes
    // while the rig still exists.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    pf::ScreenRoot* root = nullptr;
    GateScene* scene = nullptr;
    pf::Ref<pf::ViewCamera> camera;
    pf::Ref<pf::ModelNode> model;
    // Serves only as a non-null touch target; it is not added to the scene.
    pf::Ref<pf::SceneNode> waited{pf::SceneNode::create()};
    UserInfor* me = nullptr;
    StWeaponData pistol{};
};

struct GateCase
{
    const char* name;
    std::function<void(TutorialMgr&, pf::SceneNode* waited)> open;
    // shot, reload, jump, throw, weapon change, skill, stick, drag
    std::vector<bool> admitted;
};

// Runs the eight handlers under one row's switches at a time and compares the results position by
// position. In the "move" row, for example, m_bEnableMove alone lets through shot, reload and
// stick, while jump, throw, weapon change, skill and drag stay shut.
TEST_F(TutorialGatesTest, EachSwitchAdmitsWhatItShould)
{
    const GateCase cases[] = {
        {"nothing switched on", [](TutorialMgr&, pf::SceneNode*) {}, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"move", [](TutorialMgr& t, pf::SceneNode*) { t.m_bEnableMove = true; }, {1, 1, 0, 0, 0, 0, 1, 0}},
        {"move behind an awaited touch",
         [](TutorialMgr& t, pf::SceneNode* w)
         {
             t.m_bEnableMove = true;
             t.m_pWaitTouchTarget = w;
         },
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"attack",
         [](TutorialMgr& t, pf::SceneNode*) { t.m_bEnableAttack = true; },
         {1, 0, 0, 0, 0, 0, 0, 0}},
        {"attack behind an awaited touch",
         [](TutorialMgr& t, pf::SceneNode* w)
         {
             t.m_bEnableAttack = true;
             t.m_pWaitTouchTarget = w;
         },
         {0, 0, 0, 0, 0, 0, 0, 0}},
        {"reload",
         [](TutorialMgr& t, pf::SceneNode*) { t.m_bEnableReload = true; },
         {1, 1, 0, 1, 1, 1, 0, 0}},
        {"reload behind an awaited touch",
         [](TutorialMgr& t, pf::SceneNode* w)
         {
             // Unlike move and attack, m_bEnableReload is not held back by an awaited touch: the
             // row equals the one before it, with shot, reload, throw, weapon change and skill
             // admitted.
             t.m_bEnableReload = true;
             t.m_pWaitTouchTarget = w;
         },
         {1, 1, 0, 1, 1, 1, 0, 0}},
        {"jump", [](TutorialMgr& t, pf::SceneNode*) { t.m_bEnableJump = true; }, {0, 0, 1, 0, 0, 0, 0, 0}},
        {"rotate",
         [](TutorialMgr& t, pf::SceneNode*) { t.m_bEnableRotate = true; },
         {0, 0, 0, 0, 0, 0, 0, 1}},
        // Kept as they are: these switches gate nothing of their own.
        {"throw, skill and weapon change",
         [](TutorialMgr& t, pf::SceneNode*)
         {
             t.m_bEnableThrow = true;
             t.m_bEnableSkill = true;
             t.m_bEnableChangeWeapon = true;
         },
         {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const GateCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Has to come before open(), because its Clear() would wipe the switches the row turns on.
        Baseline();
        c.open(g_TutorialMgr, waited.get());
        const std::vector<bool> got = TryAll();
        for (int h = 0; h < kHandlerCount; ++h)
            EXPECT_EQ(got[h], c.admitted[h]) << kHandlerNames[h];
    }
}

TEST_F(TutorialGatesTest, OutsideTheTutorialNoSwitchIsAsked)
{
    Baseline();
    Cloud::GameData::SetIsTutorial(false);
    scene->touchShootEvent(nullptr, GameScene::TouchEventType::Began);
    EXPECT_EQ(scene->shots, 1);
    scene->CallJump();
    // 32 is the bit the jump's motion leaves in uState through GateScene::OnMotion().
    EXPECT_NE(me->uState & 32u, 0u);
    EXPECT_FALSE(g_TutorialMgr.m_bJumped) << "only the tutorial's jump is noted";
}

TEST_F(TutorialGatesTest, AJumpHidesThePointer)
{
    Baseline();
    pf::Ref<pf::SceneNode> pointer(pf::SceneNode::create());
    g_TutorialMgr.m_pPointer = pointer.get();
    g_TutorialMgr.m_bEnableJump = true;
    scene->CallJump();
    EXPECT_TRUE(g_TutorialMgr.m_bJumped);
    EXPECT_FALSE(pointer->isVisible());
    // The local reference frees the node when the test returns, so the manager's raw pointer is
    // dropped before that.
    g_TutorialMgr.m_pPointer = nullptr;
}

TEST_F(TutorialGatesTest, EveryTouchEndMovesTheScriptWhileItWaitsForAnyTouch)
{
    Baseline();
    ASSERT_TRUE(rig.WriteFixture(TutorialMgr::kScriptFile,
                                 R"({"tutorial_info": [[{"k": "wait"}, {"k": "wait"}, {"k": "wait"}]]})"));
    // The cast's models live on the battle's map layer.
    Cloud::MapData::SetLayer(scene);
    g_TutorialMgr.Initialize(scene);
    pf::Ref<pf::Touch> touch(new pf::Touch());
    touch->release();
    const std::vector<pf::Touch*> touches{touch.get()};
    g_TutorialMgr.Update(0.1f);
    // Set after Initialize(), which clears this flag.
    g_TutorialMgr.m_bSkipByTouch = true;
    scene->onTouchesEnded(touches);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
    // The update clears the one-move mark left by the first touch end. Without it the index would
    // stay at 1 whatever m_bSkipByTouch said, and the last check would prove nothing.
    g_TutorialMgr.Update(0.1f);
    g_TutorialMgr.m_bSkipByTouch = false;
    scene->onTouchesEnded(touches);
    EXPECT_EQ(g_TutorialMgr.m_nMainIndex, 1);
}

} // namespace
