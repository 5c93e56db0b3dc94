/*
 * Builds bullet marks, skill start billboards, cartridges, a fuse spark and screen overlays, and
 * compares them with hand-worked values or with the effect manager's templates. The functions
 * under test reach their camera, layer and billboard pools through shared stores rather than
 * arguments. So the fixture fills the layer store and starts the managers before each test, a test
 * that needs a camera stores its own, and teardown empties the pools and stores again. Billboards
 * are recognised by their texture rectangle, and timed effects are followed by stepping the rig's
 * clock.
 */
#include "UtilFunction/UtilEffect.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfor.h"
#include "Effects/EffectMgr.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

void ExpectNear(const pf::Float4& a, const pf::Float4& b, const char* what)
{
    // Each component has its own check, so a failure names the axis. The tolerance is absolute,
    // which suits unit axes and the small 0.2 offset.
    EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
    EXPECT_NEAR(a.w, b.w, 1e-5f) << what;
}

class UtilEffectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_screen = pf::ScreenRoot::create();
        m_rig.Stage().runWithScene(m_screen);
        m_layer = pf::LayerNode::create();
        m_screen->addChild(m_layer);
        // PlayEffect takes no parent argument. The pool test expects its billboards under this
        // layer, so the layer has to be in the store before an effect is played.
        Cloud::MapData::SetLayer(m_layer);
        m_rig.Advance();
        Manager::Initialize();
    }
    void TearDown() override
    {
        // 28 heroes by 2 teams. The pools are reached through a static store, so nodes left in
        // them would still be counted by the size checks of a later test.
        for (int h = 0; h < 28; ++h)
            for (int t = 0; t < 2; ++t)
                Cloud::GUIData::GetSkillBillBoards(h, t)->clear();
        // Both stores hold plain pointers to nodes of this test's scene. They are cleared so that
        // the next test does not meet them.
        Cloud::MapData::SetLayer(nullptr);
        Cloud::CameraData::SetCamera(nullptr);
        Manager::Finalize();
    }

    // The template key whose first picture the node shows.
    static bool ShowsTemplate(const pf::ImageNode* node, EffectHelper::Key key)
    {
        // A null node gives false instead of a crash. Only the rectangle of the first picture is
        // compared, so a looping flip-book must be checked before time moves it on.
        return node && node->getTextureRect() == Manager::Effect()->GetTemplate(key)->pRects[0];
    }

    pf::test::Rig m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    pf::LayerNode* m_layer = nullptr;
};

TEST_F(UtilEffectTest, BulletMarkMatrixAgainstHandWorkedValues)
{
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(60, 1, 0.1f, 100);
    m_screen->addChild(camera);
    Cloud::CameraData::SetCamera(camera);
    struct Case
    {
        float tilt; // the camera's turn about x, degrees
        pf::Float3 normal;
        // The axes are directions, so their w is 0. The translation is the normal times 0.2 with w
        // = 1: the normal (0, 1, 0) gives (0, 0.2, 0, 1), which lifts the mark off the surface.
        pf::Float4 right, up, back, move;
    } cases[] = {
        // A wall facing +z seen level: the mark's axes are the world's.
        {0, {0, 0, 1}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0.2f, 1}},
        // A wall facing +x: right = up x n = (0, 0, -1).
        {0, {1, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0.2f, 0, 0, 1}},
        // The floor seen from a camera looking down 45 degrees: up = (0, a, -a), right = (1, 0, 0).
        {-45, {0, 1, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0.2f, 0, 1}},
        // A wall facing -z from that camera: right = (0, a, -a) x (0, 0, -1) = (-a, 0, 0), normalised.
        {-45, {0, 0, -1}, {-1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, -1, 0}, {0, 0, -0.2f, 1}},
        // The floor from a level camera has no side axis: the camera's right serves.
        {0, {0, 1, 0}, {1, 0, 0, 0}, {0, 0, -1, 0}, {0, 1, 0, 0}, {0, 0.2f, 0, 1}},
    };
    for (const Case& c : cases)
    {
        // One camera serves all rows, so each row sets its own tilt before asking for the matrix.
        // In the expected values the up axis is normal x right: for the floor, (0, 1, 0) x (1, 0,
        // 0) = (0, 0, -1).
        camera->setRotation3D(pf::Float3{c.tilt, 0, 0});
        const pf::Matrix4 m = UtilEffect::GenerateBulletMarkMatrix(c.normal);
        ExpectNear(m.column(0), c.right, "right");
        ExpectNear(m.column(1), c.up, "up");
        ExpectNear(m.column(2), c.back, "normal");
        ExpectNear(m.column(3), c.move, "translation");
        // The row comes first here. Read as column 3, row 0, the second case would give its
        // translation of 0.2 and not 0.
        EXPECT_FLOAT_EQ(m.at(3, 0), 0.0f);
    }
}

TEST_F(UtilEffectTest, SkillStartTemplatesByHeroAndTeam)
{
    struct Case
    {
        unsigned char hero, team;
        // Team 1 can have its own key, as hero 5 shows with 29 and 30, and team 2 gets the key of
        // team 0. Heroes 0 and 29 lie outside the range 1 to 28. The other rows with -1 are heroes
        // inside it that have no start effect.
        int key; // -1: none
    } cases[] = {
        {1, 0, 22},  {4, 1, 25},  {5, 0, 29},  {5, 1, 30},  {5, 2, 29},  {7, 0, 58},
        {12, 0, 34}, {16, 1, 38}, {24, 0, 46}, {26, 0, 47}, {27, 1, 47}, {14, 0, -1},
        {18, 0, -1}, {22, 0, -1}, {25, 0, -1}, {28, 0, -1}, {0, 0, -1},  {29, 0, -1},
    };
    for (const Case& c : cases)
    {
        // The node is not added to a scene here, so this reference is what holds it while the row
        // is checked.
        pf::Ref<pf::Billboard> node(UtilEffect::Skill::CreateBeginEffect(c.hero, c.team));
        if (c.key < 0)
        {
            EXPECT_FALSE(node) << int(c.hero);
            continue;
        }
        ASSERT_TRUE(node) << int(c.hero);
        EXPECT_TRUE(ShowsTemplate(node.get(), static_cast<EffectHelper::Key>(c.key))) << int(c.hero);
        if (c.hero == 7)
        {
            EXPECT_FLOAT_EQ(node->getScale(), 0.4f);
        }
    }
}

TEST_F(UtilEffectTest, SkillStartPoolsGrowWhileBusyAndThenGoRoundRobin)
{
    // Pools are indexed by hero number less one, so hero 4 uses index 3.
    auto* pool = Cloud::GUIData::GetSkillBillBoards(3, 0);
    // No time passes between the three plays. Each finds the earlier billboards still showing and
    // has to add one, which gives a pool of three.
    for (int i = 0; i < 3; ++i)
        UtilEffect::Skill::PlayEffect(4, 0, pf::Float3{1, 0, float(i)});
    ASSERT_EQ(pool->size(), 3u) << "none has finished";
    for (pf::Billboard* node : *pool)
    {
        EXPECT_TRUE(node->isVisible());
        EXPECT_EQ(node->getParent(), m_layer);
    }
    // Taken before the next play, because reuse changes the order inside the pool.
    pf::Billboard* oldest = pool->front();
    pf::Billboard* second = (*pool)[1];
    m_rig.AdvanceTime(0.3f); // 4 frames of 0.04 s, then hidden
    EXPECT_FALSE(oldest->isVisible());

    UtilEffect::Skill::PlayEffect(4, 0, pf::Float3{5, 0, 5});
    ASSERT_EQ(pool->size(), 3u);
    // The reused billboard moves from the front to the back: a, b, c becomes b, c, a. The front is
    // therefore the one played longest ago, and the size stays at three.
    EXPECT_EQ(pool->back(), oldest);
    EXPECT_EQ(pool->front(), second);
    EXPECT_TRUE(oldest->isVisible());
    EXPECT_EQ(oldest->getPosition3D(), (pf::Float3{5, 0, 5}));

    // Hero 14 has no template. The pool must stay empty and not receive a null entry, since the
    // loops over a pool use its nodes unchecked.
    UtilEffect::Skill::PlayEffect(14, 0, pf::Float3{});
    EXPECT_TRUE(Cloud::GUIData::GetSkillBillBoards(13, 0)->empty());
    EXPECT_EQ(Cloud::GUIData::GetSkillBillBoards(3, 1)->size(), 0u) << "pools are per team";
}

TEST_F(UtilEffectTest, ShowEffectPlacesTheStartByHero)
{
    UserInfor user;
    user.btTeam = 1;
    user.pCharModel = pf::ModelNode::create();
    user.pCharModel->setPosition3D(pf::Float3{2, 3, 4});
    m_layer->addChild(user.pCharModel);

    user.btChar = 4;
    // No node of its own is set on the user yet, so hero 4 plays from the pool of its team. The
    // second call finds the first billboard busy and adds another.
    UtilEffect::Skill::ShowEffect(user, pf::Float3{});
    UtilEffect::Skill::ShowEffect(user, pf::Float3{7, 0, 7});
    auto* pool = Cloud::GUIData::GetSkillBillBoards(3, 1);
    ASSERT_EQ(pool->size(), 2u);
    EXPECT_EQ((*pool)[0]->getPosition3D(), (pf::Float3{2, 3, 4})) << "zero means the model's place";
    EXPECT_EQ((*pool)[1]->getPosition3D(), (pf::Float3{7, 0, 7}));

    // Heroes with their own node play it: 1 at the model, 2 where it is, 16 below the model.
    pf::Billboard* own = Manager::Effect()->CreateEffect<pf::Billboard>(EffectHelper::SKILL_START_1);
    m_layer->addChild(own);
    // These heroes play the node in slot 2 and ignore the position passed in: none of the expected
    // places is (5, 5, 5).
    user.pSkillEffectNode[2] = own;
    struct Case
    {
        unsigned char hero;
        pf::Float3 at;
    } cases[] = {{1, {2, 3, 4}}, {2, {9, 9, 9}}, {16, {2, 2, 4}}, {11, {2, 3, 4}}};
    for (const Case& c : cases)
    {
        // Put back for each row, so that a hero that moves the node can be told from hero 2, which
        // leaves it at (9, 9, 9). Hero 16 ends 1 below the model: (2, 3, 4) becomes (2, 2, 4).
        own->setPosition3D(pf::Float3{9, 9, 9});
        own->setVisible(false);
        user.btChar = c.hero;
        UtilEffect::Skill::ShowEffect(user, pf::Float3{5, 5, 5});
        EXPECT_TRUE(own->isVisible()) << int(c.hero);
        EXPECT_EQ(own->getPosition3D(), c.at) << int(c.hero);
    }
    user.btChar = 14;
    // The node is still in slot 2, yet hero 14 has no start effect, so neither that node nor the
    // pool may be used.
    own->setVisible(false);
    UtilEffect::Skill::ShowEffect(user, pf::Float3{});
    EXPECT_FALSE(own->isVisible());
    EXPECT_TRUE(Cloud::GUIData::GetSkillBillBoards(13, 1)->empty());
}

TEST_F(UtilEffectTest, BulletCasesReplayTheirJump)
{
    EXPECT_EQ(UtilEffect::CreateCartridgeEffect(7), nullptr);
    // Types 0 to 6 have a cartridge, and 7 is the first that gives null.
    for (unsigned char type = 0; type < 7; ++type)
        EXPECT_NE(UtilEffect::CreateCartridgeEffect(type), nullptr) << int(type);

    pf::Billboard* spinning = UtilEffect::CreateCartridgeEffect(0); // key 8 loops its flip-book
    m_layer->addChild(spinning);
    EXPECT_TRUE(ShowsTemplate(spinning, EffectHelper::BULLET_CASE_0));
    m_rig.Advance();
    EXPECT_EQ(spinning->getRunningActionCount(), 1u) << "the flip-book runs at once";
    EffectManager::PlayEffect(spinning, pf::Float3{0, 10, 0});
    // The jump runs beside the flip-book and does not replace it, so the count goes from 1 to 2.
    EXPECT_EQ(spinning->getRunningActionCount(), 2u);
    m_rig.AdvanceTime(1.0f);
    EXPECT_TRUE(spinning->isVisible());
    // 1.0 s and 1.1 s make 2.1 s, just past the 2 s jump.
    m_rig.AdvanceTime(1.1f);
    EXPECT_FALSE(spinning->isVisible()) << "a case hides after its 2 s jump";
    EffectManager::PlayEffect(spinning, pf::Float3{});
    EXPECT_TRUE(spinning->isVisible()) << "and jumps again on the next play";

    pf::Billboard* still = UtilEffect::CreateCartridgeEffect(1); // key 10, a still picture
    EXPECT_TRUE(ShowsTemplate(still, EffectHelper::BULLET_CASE_1));
    EXPECT_NE(still->getUserData(), nullptr);
}

TEST_F(UtilEffectTest, TheFuseSparkSitsInTheMiddleOfTheMesh)
{
    pf::ModelNode* dynamite = pf::ModelNode::create("gr_flash");
    const pf::MeshPart* marker = dynamite->getMeshByName("shot_point_01");
    ASSERT_NE(marker, nullptr);
    pf::Billboard* spark = UtilEffect::CreateDynamiteIgnitionEffect(marker);
    ASSERT_NE(spark, nullptr);
    // The spark takes the centre of the mesh's box as it is, with no transform of the model added.
    // A null mesh gives null instead of a spark at the origin.
    EXPECT_EQ(spark->getPosition3D(), marker->getBox().center());
    EXPECT_TRUE(ShowsTemplate(spark, EffectHelper::FUSE_SPARK));
    EXPECT_EQ(UtilEffect::CreateDynamiteIgnitionEffect(nullptr), nullptr);
}

TEST_F(UtilEffectTest, ScreenOverlays)
{
    const pf::Extent2 visible = m_rig.Stage().getVisibleSize();
    const pf::Float2 origin = m_rig.Stage().getVisibleOrigin();
    pf::ColorLayer* flash = UtilEffect::ScreenEffect::CreateFlashBangEffect();
    pf::ColorLayer* burn = UtilEffect::ScreenEffect::CreateBurningEffect();
    pf::ColorLayer* fade = UtilEffect::ScreenEffect::CreateFadeInOutEffect();
    pf::NineSliceImage* smoke = UtilEffect::ScreenEffect::CreateSmokeEffect();
    ASSERT_NE(smoke, nullptr);
    // The list type is spelled out because the overlays have different classes and are checked
    // through their common base.
    for (pf::SceneNode* node : std::initializer_list<pf::SceneNode*>{flash, burn, fade, smoke})
    {
        EXPECT_EQ(node->getContentSize(), visible);
        EXPECT_FALSE(node->isVisible());
    }
    EXPECT_EQ(flash->getColor(), pf::Rgb8::WHITE);
    EXPECT_EQ(flash->getOpacity(), 0);
    EXPECT_EQ(flash->getPosition(), origin);
    EXPECT_EQ(burn->getColor(), (pf::Rgb8{255, 0, 0}));
    // Burning has its strength of 64 from the start and is held back by visibility alone, while
    // flash and smoke start at opacity 0 as well.
    EXPECT_EQ(burn->getOpacity(), 64);
    EXPECT_EQ(fade->getColor(), pf::Rgb8::BLACK);
    // The fade starts one visible height up from zero and does not use the visible origin, unlike
    // flash and smoke.
    EXPECT_EQ(fade->getPosition(), pf::Float2(0, visible.height));
    EXPECT_EQ(fade->getLocalZOrder(), 50);
    EXPECT_EQ(smoke->getCameraMask(), 1);
    EXPECT_EQ(smoke->getAnchorPoint(), pf::Float2(0, 0));
    EXPECT_EQ(smoke->getOpacity(), 0);
    EXPECT_EQ(smoke->getPosition(), origin);
}

TEST_F(UtilEffectTest, WithoutTheEffectManagerNothingIsMade)
{
    // TearDown finalizes the managers once more, so Manager::Finalize must bear a second call.
    Manager::Finalize();
    EXPECT_EQ(UtilEffect::CreateCartridgeEffect(0), nullptr);
    EXPECT_EQ(UtilEffect::Skill::CreateBeginEffect(1, 0), nullptr);
    EXPECT_EQ(UtilEffect::ScreenEffect::CreateSmokeEffect(), nullptr);
    UtilEffect::Skill::PlayEffect(1, 0, pf::Float3{});
    EXPECT_TRUE(Cloud::GUIData::GetSkillBillBoards(0, 0)->empty());
}

} // namespace
