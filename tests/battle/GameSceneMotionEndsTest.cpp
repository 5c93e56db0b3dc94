// The ends and starts of motions that reach beyond the clip: the heroes' skill ends, the ice break, the
// charge release, the reload's crosshair and sound, the bomb mode's pump, hero 23's tank, the casting
// motion and the barrier of a dead user.
#include "MotionFixture.h"

#include "Cloud/CameraData.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/VivellyObject.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "UI/Game/InGameCrosshairUI.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using battletest::MotionFixture;

// Bits of UserInfor::uState that can be combined: kMove | kSkill is 257, and ending the skill
// leaves 1. OnMotion and OffMotion take one of them, or 0 for plain standing.
constexpr unsigned int kMove = 1, kShot = 8, kDead = 16, kReload = 64, kSkill = 256, kCasting = 1024,
                       kFrozen = 8192, kCharge = 16384;

// Tests start or end a motion through OnMotion and OffMotion and then read the results from the
// clip on the model, the visibility of nodes, the audio log and the shared Cloud data.
class GameSceneMotionEndsTest : public MotionFixture
{
protected:
    // A floor under the users, so that the settling step at a skill's end finds them standing.
    void SetUp() override
    {
        MotionFixture::SetUp();
        Cloud::MapData::SetMapType(0);
        auto* floor = new MapObject();
        floor->m_nIndex = 1;
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        std::vector<float> vertices;
        std::vector<std::uint16_t> indices;
        Sprite3DMergeExtend::createBoxGeometry(vertices, indices, 0.0f, -5.0f, 0.0f, 200.0f, 5.0f, 200.0f);
        model->addMesh(pf::MeshPart::createFromArrays(
            "box", vertices, indices,
            {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        // The layer takes the model into the scene graph; the map object below only points to it.
        m_layer->addChild(model);
        floor->m_pSpr3d = model;
        // The same floor object is entered in both the general list and the collision list.
        Cloud::MapData::GetMapObjects(0)->AddTail(floor);
        Cloud::MapData::GetMapCollisionObjects(0)->AddTail(floor);
        Cloud::GameData::SetIsOptimizeTest(false);
    }

    // Whether the file was played since the log held mark events.
    bool Played(const std::string& file, std::size_t mark = 0)
    {
        // A caller takes the log's size before an action and passes it as mark, so sounds of
        // earlier cases do not count. A mark at the end of the log gives false.
        const auto& log = m_rig.Audio().Log();
        for (std::size_t i = mark; i < log.size(); ++i)
            if (log[i].file == file)
                return true;
        return false;
    }

    // The parent holds the node, so callers keep a plain pointer. It starts visible so that a
    // later hide can be seen.
    static pf::SceneNode* Shown(pf::SceneNode* parent)
    {
        pf::SceneNode* node = pf::SceneNode::create();
        parent->addChild(node);
        node->setVisible(true);
        return node;
    }
};

TEST_F(GameSceneMotionEndsTest, EachHeroEndsItsSkill)
{
    const struct
    {
        // Heroes with neither flag set must leave all three nodes visible, so the table also
        // catches a hide that goes too far.
        unsigned char hero;
        bool propHidden;
        bool partsHidden;
        const char* sound;
    } cases[] = {
        {1, false, false, nullptr},
        {3, false, false, nullptr},
        {7, true, false, nullptr},
        {9, true, false, nullptr},
        {10, false, true, nullptr},
        {11, false, true, nullptr},
        {18, false, true, nullptr},
        {20, true, false, nullptr},
        {24, true, false, nullptr},
        {25, true, false, nullptr},
        {26, true, false, nullptr},
        {23, false, false, "skill_cancel.ogg"},
        {27, false, false, "skill_effect_bebe_02.ogg"},
    };
    // Raised before each use, so every case gets a user of its own, from 11 up, and nothing
    // carries over.
    unsigned int seq = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.hero));
        UserInfor& user = Armed(++seq);
        user.btChar = c.hero;
        // Hero numbers start at 1 and the arrays at 0, with two parts per hero: hero 10 uses model
        // 9 and parts 18 and 19.
        pf::SceneNode* prop = user.pHeroModel[c.hero - 1] = Shown(user.pCharModel);
        pf::SceneNode* first = user.pHeroPartModel[(c.hero - 1) * 2] = Shown(user.pCharModel);
        pf::SceneNode* second = user.pHeroPartModel[(c.hero - 1) * 2 + 1] = Shown(user.pCharModel);
        user.uSkillEntityId = 5;
        // Both times start above zero so that their reset at the skill's end shows.
        user.fSkillTime = 2.0f;
        user.fPrevSkillTime = 1.9f;
        user.uState = kSkill;
        const std::size_t mark = m_rig.Audio().Log().size();

        scene->OffMotion(&user, kSkill);

        EXPECT_EQ(user.uState, 0u);
        EXPECT_EQ(user.fSkillTime, 0.0f);
        EXPECT_EQ(user.fPrevSkillTime, 0.0f);
        EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_idle01.c3b") << "back to standing";
        EXPECT_EQ(prop->isVisible(), !c.propHidden);
        EXPECT_EQ(first->isVisible(), !c.partsHidden);
        EXPECT_EQ(second->isVisible(), !c.partsHidden);
        if (c.sound)
        {
            EXPECT_TRUE(Played(c.sound, mark));
        }
        // Only hero 23 drops the link to its skill entity; for the others the id set above stays.
        EXPECT_EQ(user.uSkillEntityId, c.hero == 23 ? 0u : 5u);
    }
}

TEST_F(GameSceneMotionEndsTest, HeroOnesEffectStopsAndHeroSixLeavesItsPropAfterTheEndClip)
{
    UserInfor& one = Armed(1);
    pf::SceneNode* effect = one.pSkillEffectNode[2] = Shown(m_layer);
    one.uState = kSkill;
    scene->OffMotion(&one, kSkill);
    EXPECT_FALSE(effect->isVisible());

    // The end clip lasts 0.3 s, so the 0.5 s advance further down runs past its end.
    Length("ch06_skill_end.c3b", 0.3f);
    UserInfor& six = Armed(2);
    six.btChar = 6;
    pf::SceneNode* prop = six.pHeroModel[5] = Shown(six.pCharModel);
    six.pAnimation[2] = pf::Clip3D::create("ch06_skill_end.c3b");
    ASSERT_NE(six.pAnimation[2], nullptr);
    // The user's slot is a plain pointer, so the test holds its own reference; it is released and
    // the slot emptied at the end.
    six.pAnimation[2]->retain();
    // The moving bit outlives the skill, which is why the user ends up running and not standing.
    six.uState = kMove | kSkill;
    scene->OffMotion(&six, kSkill);
    EXPECT_EQ(ClipFile(six.pCharModel), "ch06_skill_end.c3b") << "the end clip first";
    // Unlike the heroes in the table above, hero six keeps its prop while the end clip plays; it
    // is hidden when the clip is over.
    EXPECT_TRUE(prop->isVisible());
    m_rig.AdvanceTime(0.5f);
    EXPECT_FALSE(prop->isVisible());
    EXPECT_EQ(ClipFile(six.pCharModel), "ch02_01_run01.c3b") << "then back to running";
    six.pAnimation[2]->release();
    six.pAnimation[2] = nullptr;
}

TEST_F(GameSceneMotionEndsTest, TheLocalTankDriversSkillEndResetsTheButtonAndTheCrosshair)
{
    UserInfor& me = Me(1);
    me.btChar = 23;
    InGameCrosshairUI* crosshair = InGameCrosshairUI::openUI(scene);
    ASSERT_NE(crosshair, nullptr);
    // Grey first, so that colour code 0 at the end can only come from the skill's end.
    crosshair->SetCrosshairColor(InGameCrosshairUI::CROSSHAIR_COLOR_GREY);
    // The scene looks up the button and its icon by tag, so both nodes are built under the tags it
    // expects.
    pf::SceneNode* button = pf::SceneNode::create();
    scene->addChild(button, 0, GameScene::kTagSkillButton);
    pf::ImageNode* icon = pf::ImageNode::create();
    button->addChild(icon, 0, 1);
    // A height of 52 stands for a partly filled icon, so the drop to 0 is visible.
    icon->setTextureRect(pf::Rect2(0, 40, 92, 52));
    Cloud::CharData::SetStartSkill(true);
    Cloud::GameData::SetGameTime(12.0f);
    me.uState = kSkill;

    scene->OffMotion(&me, kSkill);

    // Green again, and the cool time starting at once leaves none of it filled.
    EXPECT_EQ(icon->getTextureRect().size.height, 0.0f);
    EXPECT_EQ(icon->getColor(), pf::Rgb8::GREEN);
    EXPECT_FALSE(Cloud::CharData::GetStartSkill());
    // The cool time is counted from the current game time, 12, so no part of it has passed yet and
    // the icon's fill is empty.
    EXPECT_FLOAT_EQ(Cloud::CharData::GetSkillTime(), 12.0f);
    EXPECT_EQ(crosshair->GetColorCode(), 0);
}

TEST_F(GameSceneMotionEndsTest, TheIceBreaksWithItsBillboardAndSound)
{
    UserInfor& me = Me(1);
    me.pCharModel->setPosition3D({2, 1, 3});
    pf::SceneNode* ice = me.pIceModel = Shown(m_layer);
    pf::Billboard* board = me.pBillboard[UserInfor::kBreakBoard] = pf::Billboard::create();
    m_layer->addChild(board);
    board->setVisible(false);
    pf::Action* burst = pf::Delay::create(0.5f);
    // User data is a plain pointer that keeps nothing alive, so the test retains the action itself
    // until its release at the end.
    burst->retain();
    board->setUserData(burst);
    me.uState = kFrozen;

    scene->OffMotion(&me, kFrozen);

    EXPECT_EQ(me.uState, 0u);
    EXPECT_FALSE(ice->isVisible());
    EXPECT_TRUE(board->isVisible());
    // The billboard is placed 4.5 above the model: 1 + 4.5 = 5.5.
    EXPECT_FLOAT_EQ(board->getPosition3D().y, 5.5f);
    EXPECT_TRUE(board->getRunningActionCount() > 0);
    EXPECT_TRUE(Played("iceblock_impact.ogg"));
    EXPECT_EQ(ClipFile(me.pCharModel), "ch02_01_idle01.c3b");

    // Without its action the billboard stays as it is.
    UserInfor& other = Armed(2);
    pf::Billboard* bare = other.pBillboard[UserInfor::kBreakBoard] = pf::Billboard::create();
    m_layer->addChild(bare);
    bare->setVisible(false);
    other.uState = kFrozen;
    scene->OffMotion(&other, kFrozen);
    EXPECT_FALSE(bare->isVisible());

    // Stops the action and clears the pointer to it before the test gives up its reference.
    board->stopAllActions();
    board->setUserData(nullptr);
    burst->release();
}

TEST_F(GameSceneMotionEndsTest, TheChargeReleaseRemovesItsGlow)
{
    UserInfor& me = Me(1);
    // The id is built from the effect kind and the user's number, so the test can work out the
    // same id that the charge motion uses for this user.
    const std::uint64_t glow = CEffectMgr::MakeEffectID(CEffectMgr::kKindWeaponCharge, 0, me.uUserSeq);
    scene->OnMotion(&me, kCharge);
    EXPECT_EQ(ClipFile(me.pCharModel), "ch02_01_shot01_charge.c3b");
    // The check answers whether the id is still free.
    EXPECT_FALSE(CEffectMgr::m_pThis->CheckDuplicateEffectID(glow));
    scene->OffMotion(&me, kCharge);
    EXPECT_EQ(me.uState, 0u);
    EXPECT_TRUE(CEffectMgr::m_pThis->CheckDuplicateEffectID(glow));
    EXPECT_EQ(ClipFile(me.pCharModel), "ch02_01_idle01.c3b");
}

// The glow turns round only when the model faces the camera: its facing is its forward (-z).
TEST_F(GameSceneMotionEndsTest, TheChargeGlowTurnsOnlyForAModelFacingTheCamera)
{
    UserInfor& me = Me(1);
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(60, 1.5f, 0.1f, 100);
    m_layer->addChild(camera);
    Cloud::CameraData::SetCamera(camera);
    const struct
    {
        const char* label;
        float cameraYaw;
        // Both look along -z at yaw 0, so a camera at 0 looks the same way as the model and sees
        // its back. At 180 they face each other, and the glow is turned by 180 as well.
        bool turned;
    } cases[] = {{"camera behind the model", 0.0f, false}, {"camera in front of the model", 180.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        camera->setRotation3D(pf::Float3{0.0f, c.cameraYaw, 0.0f});
        scene->OnMotion(&me, kCharge);
        ASSERT_FALSE(CEffectMgr::m_pThis->GetEffectData().empty());
        // The newest effect is the last in the list, so this is the glow that OnMotion has just
        // made.
        const pf::ModelNode* glow = CEffectMgr::m_pThis->GetEffectData().back()->container.get();
        ASSERT_NE(glow, nullptr);
        EXPECT_EQ(glow->getRotation3D(), c.turned ? pf::Float3(0, 180, 0) : pf::Float3());
        // Ends the charge so that its glow is removed and its id is free again for the next round.
        scene->OffMotion(&me, kCharge);
    }
    // The camera holder is static and would otherwise carry this camera into later tests.
    Cloud::CameraData::SetCamera(nullptr);
}

TEST_F(GameSceneMotionEndsTest, AReloadAnimatesTheCrosshairAtItsRateAndItsEndStopsIt)
{
    UserInfor& me = Me(1);
    rifle.m_fReloadSpeedRate = 1.5f;
    me.btShotCount[0] = 10;
    me.btSpareAmmo[0] = 40;
    InGameCrosshairUI* crosshair = InGameCrosshairUI::openUI(scene);
    ASSERT_NE(crosshair, nullptr);
    scene->OnMotion(&me, kReload);
    EXPECT_TRUE(crosshair->IsReloadAnimating());
    EXPECT_FLOAT_EQ(crosshair->GetReloadRate(), 1.5f);
    // The amount is noted when the reload starts and returns to 0 when it ends.
    EXPECT_EQ(me.btReloadAmount, 40);

    // Set by hand so that the end of the reload has something to clear.
    Cloud::InputData::SetIsReloadZoom(true);
    scene->OffMotion(&me, kReload);
    EXPECT_FALSE(crosshair->IsReloadAnimating());
    EXPECT_FALSE(Cloud::InputData::GetIsReloadZoom());
    EXPECT_EQ(me.btReloadAmount, 0);

    scene->OnMotion(&me, kShot);
    EXPECT_TRUE(crosshair->IsShooting());
}

TEST_F(GameSceneMotionEndsTest, AtABombSiteOnlyTheUserTheRulesLetPumpShowsThePump)
{
    Cloud::MapData::SetMode(15);
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    ASSERT_NE(bomb, nullptr);
    bomb->ResetData();
    bomb->m_btStep = Mode::Bomb::kStepCombat;
    // Both users are in team 0 and differ only in who owns the bomb, so ownership decides: user 1
    // pumps and user 2 just stands.
    bomb->m_uBombOwner = 1;
    bomb->m_bPlanterOnSite = true;
    for (unsigned int seq : {1u, 2u})
    {
        SCOPED_TRACE(seq);
        UserInfor& user = Armed(seq);
        user.btTeam = 0;
        pf::SceneNode* pump = user.pPropModel[1] = Shown(m_layer);
        pf::SceneNode* mark = Shown(user.pCharModel);
        // Shown adds the node without a tag, so it is taken out and added again under the tag by
        // which the scene finds it.
        user.pCharModel->removeChild(mark, false);
        user.pCharModel->addChild(mark, 0, GameScene::kTagModelPumpMark);
        mark->setVisible(false);
        // State 0 asks for plain standing; the bomb rules swap in the pump clip for the user who
        // may pump.
        scene->OnMotion(&user, 0);
        const bool pumps = seq == 1;
        EXPECT_EQ(ClipFile(user.pCharModel), pumps ? "ch02_01_pump01.c3b" : "ch02_01_idle01.c3b");
        EXPECT_EQ(pump->isVisible(), pumps);
        EXPECT_EQ(mark->isVisible(), pumps);
    }
    // After planting only team 1's defuser on the site.
    bomb->m_bPlanted = true;
    bomb->m_uDefuser = 2;
    bomb->m_bDefuserOnSite = true;
    UserInfor& carrier = *scene->FindUser(1);
    UserInfor& defuser = *scene->FindUser(2);
    // Both users were armed for team 0, so the defuser has to change sides before the rules accept
    // it.
    defuser.btTeam = 1;
    EXPECT_FALSE(bomb->CanPump(carrier));
    EXPECT_TRUE(bomb->CanPump(defuser));
    // Every other condition still holds, so the step alone turns the answer around.
    bomb->m_btStep = 4;
    EXPECT_FALSE(bomb->CanPump(defuser)) << "only in combat";
    // The bomb object and the map mode are shared between tests, so both are put back.
    bomb->ResetData();
    Cloud::MapData::SetMode(0);
}

TEST_F(GameSceneMotionEndsTest, HeroTwentyThreesTankTakesTheIdleAndRunDuringTheSkill)
{
    VivellyObject* tank = VivellyObject::Create();
    ASSERT_NE(tank, nullptr);
    // The user finds its tank through this id: 40 is both the key in the manager and the user's
    // uSkillEntityId.
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(40, tank));
    UserInfor& user = Armed(1);
    user.btChar = 23;
    user.uSkillEntityId = 40;
    user.uState = kSkill;
    tank->SetGameScene(scene);
    tank->SetOwnerUserSeq(user.uUserSeq);
    // Starts from the shot state, so the change to 1 for idle, and later to 2 for running, is
    // caused by OnMotion.
    tank->SetState(VIVELLY_TANK_SHOT);
    scene->OnMotion(&user, 0);
    EXPECT_EQ(tank->GetState(), 1u);
    // Gives an empty string when no clip player runs under the rider's tag or it has no clip, so a
    // missing animation fails the comparison instead of crashing.
    auto riderClip = [&user]
    {
        auto* clip =
            dynamic_cast<pf::ClipPlayer*>(user.pCharModel->getActionByTag(VivellyObject::kTagRiderClip));
        return clip != nullptr && clip->getClip() != nullptr ? clip->getClip()->getFile() : std::string();
    };
    EXPECT_EQ(riderClip(), VivellyObject::kClipCharIdle) << "the tank idle, not the weapon's";
    scene->OnMotion(&user, kMove, true);
    EXPECT_EQ(tank->GetState(), 2u);
    EXPECT_EQ(riderClip(), VivellyObject::kClipCharRun);
    // The tank was entered in the global manager, so it is removed through it and does not stay
    // for other tests.
    g_EntityObjectManager.DestroyEntityObject(tank);
}

TEST_F(GameSceneMotionEndsTest, CastingEndsAfterItsTimeAndTheDeadLoseTheirBarrier)
{
    UserInfor& me = Me(1);
    pf::SceneNode* gauge = Shown(me.pCharModel);
    me.pCharModel->removeChild(gauge, false);
    me.pCharModel->addChild(gauge, 0, GameScene::kTagModelCastingGauge);
    gauge->setVisible(true);
    scene->OnMotion(&me, kCasting, false, 0.5f);
    EXPECT_EQ(me.uState, kCasting);
    // Checked on both sides of the 0.5 s limit: at 0.4 s the cast still runs, and at 0.6 s it has
    // ended by itself.
    m_rig.AdvanceTime(0.4f);
    EXPECT_EQ(me.uState, kCasting);
    m_rig.AdvanceTime(0.2f);
    EXPECT_EQ(me.uState, 0u);

    // Moving stops casting and hides the bar.
    scene->OnMotion(&me, kCasting, false, 3.0f);
    scene->OnMotion(&me, kMove);
    // The state equals kMove exactly, so the casting bit is gone well before the 3 s are over.
    EXPECT_EQ(me.uState, kMove);
    EXPECT_FALSE(gauge->isVisible());

    me.sBarrier = 40;
    scene->OnMotion(&me, kDead);
    // Dying takes the whole barrier of 40, not just a part of it.
    EXPECT_EQ(me.sBarrier, 0);
}

} // namespace
