// Hero 5's step onto the object under the crosshair and hero 16's jump straight up.
#include "MapBoxes.h"
#include "SkillFixture.h"

#include "UtilFunction/GameTypes.h"

#include "support/PacketWriter.h"

#include "pf/Model3D.h"

namespace battletest
{
namespace
{
using Bytes = std::vector<std::uint8_t>;

// Opcode of the step's message. GhostMessage writes it as byte 0, before the user's sequence
// number.
constexpr unsigned char kGhostStep = 72;
constexpr unsigned char kAirJump = 52;

// Shared fixture for both skills. The tests set the motion times or state on me, call the scene's
// update once, and then read the result from me, the model's nodes and offline, where the sent
// messages end up.
class GhostAirTest : public SkillFixture
{
protected:
    // The base SetUp runs first because it provides me and model, which the lines below change.
    void SetUp() override
    {
        SkillFixture::SetUp();
        Cloud::NetData::SetIsOffline(true);
        Cloud::MapData::SetMapType(0);
        Cloud::MapData::SetMode(GAME_MODE_TEAM_DEATHMATCH);
        Cloud::CameraData::SetCameraDistanceZ(0.0f);
        me->btChar = 5;
        me->btUserType = 1;
        // The helmet is a child of the model and also sits in pBodyModel[0], so the tests can
        // check that a body part's opacity follows the model's through a fade.
        helmet = pf::ModelNode::create();
        model->addChild(helmet);
        me->pBodyModel[0] = helmet;
    }

    void TearDown() override
    {
        // The offline flag is static and outlives the fixture, so it is put back for the tests
        // that follow.
        Cloud::NetData::SetIsOffline(false);
        SkillFixture::TearDown();
    }

    MapObject* AddObject(const pf::Box3& box) { return AddMapBox(m_layer, box); }

    // The camera is placed before lookAt, so that the view runs from the first point to the
    // second, with +y as up.
    void Aim(const pf::Float3& from, const pf::Float3& at)
    {
        camera->setPosition3D(from);
        camera->lookAt(at, pf::Float3{0.0f, 1.0f, 0.0f});
    }

    // The step in which the motion time passes 0.86 s.
    void MoveStep()
    {
        // The two times lie on either side of 0.86, so exactly this one update carries out the
        // step.
        me->fPrevMotionTime = 0.85f;
        me->fMotionTime = 0.87f;
        scene->UpdateGhostSkill(me);
    }

    // The direction the camera looks from (0, 40, -40) at (0, 10, 0), and the point 3 back from it.
    static pf::Float3 Forward() { return pf::Float3{0.0f, -30.0f, 40.0f}.normalized(); }
    // The unit direction is (0, -0.6, 0.8), so three units back from (0, 10, 0) gives (0, 11.8,
    // -2.4).
    static pf::Float3 OneBack() { return pf::Float3{0.0f, 10.0f, 0.0f} - Forward() * 3.0f; }

    // The ray comes down at a slant and meets the box's top face, y = 10, at (0, 10, 0). Tests
    // that add obstacles do so after this call.
    void AimAtTheTop()
    {
        AddObject(pf::Box3({-10, 0, -10}, {10, 10, 10}));
        Aim({0, 40, -40}, {0, 10, 0});
    }

    // The landing point is written twice, after the opcode and the 32-bit sequence number.
    Bytes GhostMessage(const pf::Float3& at) const
    {
        return testsupport::PacketWriter()
            .U8(kGhostStep)
            .U32(kMySeq)
            .F32(at.x)
            .F32(at.y)
            .F32(at.z)
            .F32(at.x)
            .F32(at.y)
            .F32(at.z)
            .Bytes();
    }

    pf::ModelNode* helmet = nullptr;
};

// The previous motion time decides, not the current one: going from 0.59 to 0.62 crosses 0.6 and
// changes nothing, while a step that begins at 0.6 hides the model and clears the start flag.
TEST_F(GhostAirTest, FadesOutOnceThePreviousMotionTimeReachesTheFadeMoment)
{
    me->bGhostSkillStart = true;
    me->fPrevMotionTime = 0.59f;
    me->fMotionTime = 0.62f;
    scene->UpdateGhostSkill(me);
    EXPECT_TRUE(model->isVisible());
    EXPECT_TRUE(me->bGhostSkillStart);

    me->fPrevMotionTime = 0.6f;
    me->fMotionTime = 0.63f;
    scene->UpdateGhostSkill(me);
    EXPECT_FALSE(model->isVisible());
    EXPECT_EQ(model->getOpacity(), 0);
    EXPECT_EQ(helmet->getOpacity(), 0);
    EXPECT_FALSE(me->bGhostSkillStart);
}

TEST_F(GhostAirTest, LandsOnTheTopFaceAtItsHeightAfterABackOff)
{
    AimAtTheTop();
    // Over the hit point, clear of the first point back.
    AddObject(pf::Box3({2, 12, 1}, {4, 14, 3}));
    // This is the state the fade-out leaves behind, so the later checks prove that the step itself
    // brings the model back.
    model->setVisible(false);
    model->setOpacity(0);
    helmet->setOpacity(0);
    MoveStep();

    // x and z come from the point back on the ray, but the height is that of the face: (0, 10,
    // -2.4) rather than y = 11.8.
    const pf::Float3 expected{OneBack().x, 10.0f, OneBack().z};
    EXPECT_NEAR(me->vPosition.x, expected.x, 1e-4f);
    EXPECT_FLOAT_EQ(me->vPosition.y, 10.0f);
    EXPECT_NEAR(me->vPosition.z, expected.z, 1e-4f);
    EXPECT_EQ(model->getPosition3D(), me->vPosition);
    EXPECT_TRUE(model->isVisible());
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(offline[0], GhostMessage(me->vPosition));

    // A fade-in over a second: half-way after half of it.
    m_rig.AdvanceTime(0.5f);
    // Half of 255 is about 127; the wide bounds leave room for how the elapsed time is cut into
    // frames.
    EXPECT_GT(model->getOpacity(), 100);
    EXPECT_LT(model->getOpacity(), 160);
    EXPECT_EQ(helmet->getOpacity(), model->getOpacity());
}

// One aim that must not lead to a step: the map's boxes, then the camera's place and the point it
// looks at. The name becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct RefusedCase
{
    const char* name;
    std::vector<pf::Box3> objects;
    pf::Float3 from, at;
};

class GhostRefusedTest : public GhostAirTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(GhostRefusedTest, StaysAndFadesBackQuickly)
{
    for (const pf::Box3& box : GetParam().objects)
        AddObject(box);
    Aim(GetParam().from, GetParam().at);
    // A start away from the origin makes an unwanted move visible in the position checks.
    me->vPosition = pf::Float3{1, 2, 3};
    model->setPosition3D(me->vPosition);
    model->setOpacity(0);
    helmet->setOpacity(0);
    model->setVisible(false);
    MoveStep();

    EXPECT_EQ(me->vPosition, (pf::Float3{1, 2, 3}));
    EXPECT_EQ(model->getPosition3D(), me->vPosition);
    EXPECT_TRUE(model->isVisible());
    EXPECT_TRUE(offline.empty());
    // A refusal reaches full opacity within 0.35 s, whereas a successful step is still about
    // half-way after 0.5 s.
    m_rig.AdvanceTime(0.35f);
    EXPECT_EQ(model->getOpacity(), 255);
    EXPECT_EQ(helmet->getOpacity(), 255);
}

// The floor (-10, 0, -10)-(10, 10, 10) seen from (0, 40, -40) is hit at (0, 10, 0); each point back
// lies 3 further up the ray.
INSTANTIATE_TEST_SUITE_P(
    Refusals, GhostRefusedTest,
    ::testing::Values(
        RefusedCase{"NothingUnderTheCrosshair", {}, {0, 40, -40}, {0, 10, 0}},
        RefusedCase{"TheSideOfAWall", {pf::Box3({-10, 0, 0}, {10, 30, 10})}, {0, 10, -40}, {0, 10, 0}},
        // One object over the hit point, another over the first point back.
        RefusedCase{"TwoBlockingObjects",
                    {pf::Box3({-10, 0, -10}, {10, 10, 10}), pf::Box3({2, 12, 1}, {4, 14, 3}),
                     pf::Box3({-4, 12, -5}, {-2, 14, -4})},
                    {0, 40, -40},
                    {0, 10, 0}},
        // A long wall beside the ray blocks the body at every point back along it.
        RefusedCase{"AWallAlongTheWayBack",
                    {pf::Box3({-10, 0, -10}, {10, 10, 10}), pf::Box3({1, 0, -200}, {40, 300, 10})},
                    {0, 40, -40},
                    {0, 10, 0}}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// The aim is the one that lands in the plain case, so what is checked here are the side effects of
// success: the pull and the pumping both end.
TEST_F(GhostAirTest, ASuccessfulStepBreaksAPullAndEndsPumpingInTheBottleMode)
{
    AimAtTheTop();
    Cloud::MapData::SetMode(0);
    pf::SceneNode* pull = pf::SceneNode::create();
    pull->setVisible(false);
    m_layer->addChild(pull);
    me->pSkillEffectNode[UserInfor::kPullEffectNode] = pull;
    scene->SetUpHookPull(*me, me->vPosition + pf::Float3{10, 0, 0}); // hooked
    // Without this check, the later one for a hidden node would also pass if the pull had never
    // started.
    ASSERT_TRUE(pull->isVisible());
    pf::SceneNode* mark = pf::SceneNode::create();
    // The mark is attached under its tag, as no field of me is given a pointer to it.
    model->addChild(mark, 0, GameScene::kTagModelPumpMark);
    me->bPumping = true;
    me->uState = 1;
    MoveStep();

    EXPECT_EQ(me->vPushVelocity, (pf::Float3{})) << "no pull left for the movement to carry out";
    EXPECT_FALSE(pull->isVisible());
    EXPECT_FALSE(me->bPumping);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(scene->motionsOn, std::vector<int>{1});
}

TEST_F(GhostAirTest, ABotDoesNotStep)
{
    AimAtTheTop();
    // Type 1 steps with this same aim, so the user type alone makes the difference.
    me->btUserType = 2;
    me->vPosition = pf::Float3{1, 2, 3};
    MoveStep();
    EXPECT_EQ(me->vPosition, (pf::Float3{1, 2, 3}));
    EXPECT_TRUE(offline.empty());
}

// The parameter pairs a game mode with the air time the jump must start from.
class AirJumpTest : public GhostAirTest, public ::testing::WithParamInterface<std::pair<unsigned char, float>>
{
};

TEST_P(AirJumpTest, LaunchesStraightUpWithTheModesClock)
{
    Cloud::MapData::SetMode(GetParam().first);
    me->btChar = 16;
    me->vPosition = pf::Float3{4, 5, 6};
    // The target is set to a non-zero value so that the check further down proves the launch
    // clears it.
    me->vMoveTarget = pf::Float3{9, 9, 9};
    pf::SceneNode* jump = pf::SceneNode::create();
    jump->setVisible(false);
    m_layer->addChild(jump);
    me->pSkillEffectNode[UserInfor::kJumpEffectNode] = jump;
    me->uState = 256;
    scene->UpdateAirSkill(me);

    EXPECT_TRUE(me->bLaunch);
    // The launch velocity is a plain unit vector upwards; the move target set above adds no
    // sideways part.
    EXPECT_EQ(me->vLaunchVelocity, (pf::Float3{0, 1, 0}));
    EXPECT_FLOAT_EQ(me->fAirTime, GetParam().second);
    EXPECT_EQ(me->vMoveTarget, (pf::Float3{}));
    EXPECT_FLOAT_EQ(me->fLaunchValue, 0.1f);
    EXPECT_EQ(jump->getPosition3D(), me->vPosition);
    EXPECT_TRUE(jump->isVisible());
    EXPECT_EQ(scene->motionsOn, std::vector<int>{2});
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(offline[0].at(0), kAirJump);
    // A single byte is compared here, so the check relies on kMySeq being below 256.
    EXPECT_EQ(offline[0].at(1), kMySeq);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AirJumpTest,
    ::testing::Values(std::make_pair<unsigned char, float>(GAME_MODE_TEAM_DEATHMATCH, -0.45f),
                      std::make_pair<unsigned char, float>(GAME_MODE_BATTLE_ROYAL_SOLO, -0.28f)),
    [](const ::testing::TestParamInfo<std::pair<unsigned char, float>>& info)
    { return "Mode" + std::to_string(info.param.first); });

} // namespace
} // namespace battletest
