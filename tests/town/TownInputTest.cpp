// The town's touches: which half a touch belongs to, the stick and its movement messages, view
// turning, the toys' limits, the jump button and the camera attachment, all from rig touches.
#include "TownMoveFixture.h"

#include "System/InputSystem.h"
#include "System/TownCamera.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Draw.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kDegree = 0.017453292f;
constexpr std::uint8_t kMove = 68;
constexpr std::uint8_t kMoveDuringJump = 69;
constexpr std::uint8_t kJump = 22;
constexpr std::uint8_t kToyMessage = 247;

using Opcodes = std::vector<std::uint8_t>;

// A stick point 100 points from start, turned by degrees from "finger moved left".
pf::Float2 Around(const pf::Float2& start, float degrees)
{
    const float a = degrees * kDegree;
    return pf::Float2{start.x - 100.0f * std::cos(a), start.y + 100.0f * std::sin(a)};
}
} // namespace

class TownInputTest : public TownMoveFixture
{
};

// The half a touch starts on decides its road; the middle belongs to the left half.
TEST_F(TownInputTest, ScreenHalvesFollowTheStickSide)
{
    AddLocalPlayer();
    const float half = Visible().x * 0.5f;
    const struct
    {
        bool stickLeft;
        float x;
        bool claimsStick;
    } cases[] = {
        {true, half, true},   {true, half + 1.0f, false}, {true, 10.0f, true},
        {false, half, false}, {false, half + 1.0f, true}, {false, Visible().x - 10.0f, true},
    };
    for (const auto& c : cases)
    {
        Common::myClientData.bMoveKeyDirectionLeft = c.stickLeft;
        rig.TouchBegin(3, pf::Float2{c.x, 100.0f});
        EXPECT_EQ(Cloud::InputData::GetIsTouchedMove(), c.claimsStick) << c.stickLeft << " " << c.x;
        EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), c.claimsStick ? 3 : -1)
            << c.stickLeft << " " << c.x;
        rig.TouchEnd(3, pf::Float2{c.x, 100.0f});
        EXPECT_FALSE(Cloud::InputData::GetIsTouchedMove());
        EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), -1);
    }
}

// The first move sends; a turn of the direction by 0.14 does not, by 0.16 it does; the message
// carries the direction (x positive when the finger went left, y when it went up).
TEST_F(TownInputTest, StickSendsOnTheFirstMoveAndOnClearTurns)
{
    UserInfor* me = AddLocalPlayer();
    const pf::Float2 start = StickPoint();
    rig.TouchBegin(1, start);
    EXPECT_EQ(base->getPosition(), start);
    EXPECT_TRUE(SentOpcodes().empty());

    rig.TouchMove(1, Around(start, 0.0f));
    std::vector<Bytes> moves = sent.Take();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0][0], kMove);
    EXPECT_FLOAT_EQ(F32At(moves[0], 17), 1.0f);
    EXPECT_NEAR(F32At(moves[0], 21), 0.0f, 1e-6f);
    EXPECT_TRUE(UtilChar::IsInState(*me, 1));
    EXPECT_EQ(MotionClip(*me), ClipFile(1, 0));
    EXPECT_NEAR(knob->getPosition().x, start.x - 60.0f, 1e-3f) << "knob half the base's width along x";

    // Chord 2 sin(a / 2): 0.14 at 8.03 degrees, 0.16 at 9.17.
    rig.TouchMove(1, Around(start, 8.0f));
    EXPECT_TRUE(SentOpcodes().empty()) << "a turn of 0.14";
    rig.TouchMove(1, Around(start, 9.2f));
    moves = sent.Take();
    ASSERT_EQ(moves.size(), 1u) << "a turn of 0.16 from the sent direction";
    EXPECT_NEAR(F32At(moves[0], 21), std::sin(9.2f * kDegree), 1e-4f) << "finger went up: y positive";

    rig.TouchEnd(1, Around(start, 9.2f));
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove}) << "the release sends the stop";
    EXPECT_FALSE(UtilChar::IsInState(*me, 1));
    EXPECT_EQ(MotionClip(*me), ClipFile(0, 0));
    EXPECT_EQ(me->fMoveInput[0], 0.0f);
    EXPECT_EQ(Cloud::CharData::GetMoveInformationSendTime(), 0.0f);
}

// The keyboard drives the same stick: exactly 0.15 away from the sent direction is not a turn.
TEST_F(TownInputTest, StickTurnOfExactlyTheThresholdSendsNothing)
{
    AddLocalPlayer();
    EXPECT_FALSE(town->OnMoveInputBegan(StickPoint()));
    town->OnMoveInputMoved(pf::Float2{0.5f, 0.0f});
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove});
    town->OnMoveInputMoved(pf::Float2{0.35f, 0.0f});
    EXPECT_TRUE(SentOpcodes().empty());
    town->OnMoveInputMoved(pf::Float2{0.34f, 0.0f});
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove});
}

// Only the touch that claimed the stick moves it; another finger on that half turns nothing either.
TEST_F(TownInputTest, SecondFingerOnTheStickSideDoesNothing)
{
    UserInfor* me = AddLocalPlayer();
    const pf::Float2 start = StickPoint();
    rig.TouchBegin(1, start);
    rig.TouchMove(1, Around(start, 0.0f));
    sent.Take();
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    const pf::Float2 other{start.x - 50.0f, start.y - 50.0f};
    rig.TouchBegin(2, other);
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), 1);
    rig.TouchMove(2, pf::Float2{other.x + 40.0f, other.y + 80.0f});
    EXPECT_FLOAT_EQ(me->fMoveInput[0], 1.0f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), yaw);
    rig.TouchEnd(2, pf::Float2{other.x + 40.0f, other.y + 80.0f});
    EXPECT_TRUE(Cloud::InputData::GetIsTouchedMove()) << "the second finger's end frees nothing";
    EXPECT_TRUE(SentOpcodes().empty());
}

// A drag of (10, 0) turns by -10 k speed; the pitch stays within [-0.8, 1.05]; the drag sends a
// movement message only once the move-send interval has passed on the town clock.
TEST_F(TownInputTest, ViewDragTurnsWithinThePitchLimits)
{
    UserInfor* me = AddLocalPlayer();
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    const float pitch = Cloud::CameraData::GetCameraAngleY();
    Cloud::CharData::SetMoveInformationSendTime(Cloud::GameData::GetTownTime());
    const pf::Float2 at = ViewPoint();
    rig.TouchBegin(4, at);
    rig.TouchMove(4, pf::Float2{at.x + 10.0f, at.y});
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), yaw - 10.0f * kDegree * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), pitch);
    EXPECT_TRUE(SentOpcodes().empty()) << "inside the interval";
    // The character faces where the camera looks.
    const pf::Float3 facing = me->pCharModel->getNodeToWorldTransform().back().normalized();
    const pf::Float3 look = camera->getNodeToWorldTransform().forward();
    EXPECT_NEAR(facing.x * look.z - facing.z * look.x, 0.0f, 1e-3f);

    Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + 0.5f);
    rig.TouchMove(4, pf::Float2{at.x + 10.0f, at.y + 2000.0f});
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), Cloud::CameraData::GetMaxCameraY());
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove});
    rig.TouchMove(4, pf::Float2{at.x + 10.0f, at.y - 3000.0f});
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), -0.8f);
    EXPECT_TRUE(SentOpcodes().empty()) << "the message restarted the interval";
    rig.TouchEnd(4, pf::Float2{at.x + 10.0f, at.y - 3000.0f});
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove});
    EXPECT_EQ(Cloud::CharData::GetMoveInformationSendTime(), 0.0f);
}

TEST_F(TownInputTest, ReleasedStickRestsOnItsSide)
{
    AddLocalPlayer();
    for (bool left : {true, false})
    {
        Common::myClientData.bMoveKeyDirectionLeft = left;
        const pf::Float2 start{left ? 100.0f : Visible().x - 100.0f, 300.0f};
        rig.TouchBegin(1, start);
        rig.TouchMove(1, pf::Float2{start.x + 30.0f, start.y});
        rig.TouchEnd(1, pf::Float2{start.x + 30.0f, start.y});
        const pf::Float2 home{left ? 150.0f : Visible().x - 150.0f, 150.0f};
        EXPECT_EQ(base->getPosition(), home) << left;
        EXPECT_EQ(knob->getPosition(), home) << left;
    }
}

// On the balloon the stick moves nothing; on the camera toy the stick cannot start (its touch is
// still claimed) and every view drag past the interval sends the camera-mode message.
TEST_F(TownInputTest, ToysLimitTheStickAndTheViewMessages)
{
    UserInfor* me = AddLocalPlayer();
    UtilChar::SetToyState(*me, static_cast<TAG_TOY>(2));
    const pf::Float2 start = StickPoint();
    rig.TouchBegin(1, start);
    rig.TouchMove(1, Around(start, 0.0f));
    EXPECT_TRUE(SentOpcodes().empty());
    EXPECT_EQ(me->fMoveInput[0], 0.0f);
    EXPECT_FALSE(UtilChar::IsInState(*me, 1));
    rig.TouchEnd(1, Around(start, 0.0f));
    UtilChar::ResetToyState(*me, static_cast<TAG_TOY>(2));

    UtilChar::SetToyState(*me, static_cast<TAG_TOY>(1));
    base->setPosition(pf::Float2{1.0f, 1.0f});
    EXPECT_TRUE(town->OnMoveInputBegan(start));
    rig.TouchBegin(1, start);
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), 1) << "a refused start still claims the touch";
    EXPECT_EQ(base->getPosition(), (pf::Float2{1.0f, 1.0f}));
    rig.TouchEnd(1, start);

    EXPECT_TRUE(town->OnRotationInputBegan());
    Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + 0.5f);
    const pf::Float2 at = ViewPoint();
    rig.TouchBegin(4, at);
    for (int i = 1; i <= 3; ++i)
        rig.TouchMove(4, pf::Float2{at.x + 5.0f * i, at.y});
    const std::vector<Bytes> toy = sent.Take();
    ASSERT_EQ(toy.size(), 3u) << "the camera-mode message keeps the send time";
    for (const Bytes& body : toy)
    {
        EXPECT_EQ(body[0], kToyMessage);
        EXPECT_EQ(body[1], 1);
    }
    rig.TouchEnd(4, pf::Float2{at.x + 15.0f, at.y});
    EXPECT_TRUE(SentOpcodes().empty()) << "the end of a drag on the camera toy sends nothing";
}

// A dead player's drag is ignored; lifting the finger still sends unless the player also ends.
TEST_F(TownInputTest, DeadPlayersDragIsIgnoredButItsEndSends)
{
    UserInfor* me = AddLocalPlayer();
    const struct
    {
        unsigned int state;
        bool endSends;
    } cases[] = {{16, true}, {16 | 2048, false}, {2048, true}};
    const pf::Float2 at = ViewPoint();
    for (const auto& c : cases)
    {
        me->uState = c.state;
        Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + 1.0f);
        const float yaw = Cloud::CameraData::GetCameraAngleX();
        rig.TouchBegin(4, at);
        rig.TouchMove(4, pf::Float2{at.x + 30.0f, at.y});
        EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), yaw) << c.state;
        EXPECT_TRUE(SentOpcodes().empty()) << c.state;
        rig.TouchEnd(4, pf::Float2{at.x + 30.0f, at.y});
        EXPECT_EQ(SentOpcodes(), c.endSends ? Opcodes{kMove} : Opcodes{}) << c.state;
    }
}

// The stick's touch frees the stick when it ends, whatever went missing meanwhile, so the next
// touch can take it.
TEST_F(TownInputTest, StickTouchEndAlwaysFreesTheStick)
{
    const struct
    {
        const char* gone;
        bool cancelled;
    } cases[] = {{"local user", false}, {"model", false}, {"camera", false}, {"camera", true}};
    UserInfor* me = AddLocalPlayer();
    pf::ModelNode* model = me->pCharModel;
    const pf::Float2 start = StickPoint();
    for (const auto& c : cases)
    {
        rig.TouchBegin(1, start);
        rig.TouchMove(1, Around(start, 0.0f));
        ASSERT_EQ(Cloud::InputData::GetJoystickTouchID(), 1) << c.gone;
        if (std::string(c.gone) == "local user")
            UserInfoManager::MyClient = nullptr;
        else if (std::string(c.gone) == "model")
            me->pCharModel = nullptr;
        else
            Cloud::CameraData::SetCamera(nullptr);
        if (c.cancelled)
            rig.TouchCancel(1, Around(start, 0.0f));
        else
            rig.TouchEnd(1, Around(start, 0.0f));
        EXPECT_FALSE(Cloud::InputData::GetIsTouchedMove()) << c.gone;
        EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), -1) << c.gone;

        // Everything back: a new touch claims the stick.
        UserInfoManager::MyClient = me;
        me->pCharModel = model;
        Cloud::CameraData::SetCamera(camera);
        rig.TouchBegin(2, start);
        EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), 2) << c.gone;
        rig.TouchEnd(2, start);
        EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), -1) << c.gone;
    }
}

// The jump button jumps on its touch's end: the crouch starts and the jump message carries the
// model's back vector; blocked states, a disabled jump and a missing model send nothing.
TEST_F(TownInputTest, JumpButtonCrouchesAndSends)
{
    UserInfor* me = AddLocalPlayer();
    me->pCharModel->setRotation3D(pf::Float3{0.0f, 90.0f, 0.0f});
    town->touchJumpEvent(nullptr, pf::Widget::TouchEventType::Began);
    EXPECT_TRUE(SentOpcodes().empty());
    town->touchJumpEvent(nullptr, pf::Widget::TouchEventType::Ended);
    EXPECT_TRUE(UtilChar::IsInState(*me, 32));
    EXPECT_EQ(MotionClip(*me), ClipFile(13, 5));
    const std::vector<Bytes> jump = sent.Take();
    ASSERT_EQ(jump.size(), 1u);
    EXPECT_EQ(jump[0][0], kJump);
    const pf::Float3 back = me->pCharModel->getNodeToWorldTransform().back().normalized();
    EXPECT_NEAR(F32At(jump[0], 17), back.x, 1e-5f);
    EXPECT_NEAR(F32At(jump[0], 25), back.z, 1e-5f);

    const struct
    {
        unsigned int state;
        bool enabled;
    } refused[] = {{2, true}, {32, true}, {8192, true}, {2048, true}, {0, false}};
    for (const auto& c : refused)
    {
        me->uState = c.state;
        Cloud::CharData::SetEnableJump(c.enabled);
        town->CallJump();
        EXPECT_TRUE(SentOpcodes().empty()) << c.state << " " << c.enabled;
        EXPECT_EQ(me->uState, c.state);
    }
    Cloud::CharData::SetEnableJump(true);
    me->uState = 0;

    // On the balloon the jump is the balloon's lift, at once airborne.
    UtilChar::SetToyState(*me, static_cast<TAG_TOY>(2));
    town->CallJump();
    EXPECT_TRUE(UtilChar::IsInState(*me, 2));
    EXPECT_TRUE(me->bLaunch);
    EXPECT_EQ(SentOpcodes(), Opcodes{kJump});
    // Airborne now: the stick's stop goes out in the airborne form.
    town->SendMove();
    EXPECT_EQ(SentOpcodes(), Opcodes{kMoveDuringJump});
}

// The camera sits behind the model (or before it), looks at its head height and starts 15 degrees
// from level; following another player hides the zoom controls and turns with that player.
TEST_F(TownInputTest, AttachCameraPutsTheCameraBehindTheUser)
{
    UserInfor* me = AddLocalPlayer();
    me->pCharModel->setPosition3D(pf::Float3{10.0f, 0.0f, 20.0f});
    me->vPosition = pf::Float3{10.0f, 0.0f, 20.0f};
    town->AttachCamera(me, true, false);
    const float z = Cloud::CameraData::GetCameraDistanceZ();
    const float y = Cloud::CameraData::GetCameraDistanceY();
    const pf::Float3 expected = pf::Float3{10.0f, y, 20.0f + z}; // back vector +z, distance negative
    EXPECT_NEAR(camera->getPosition3D().distance(expected), 0.0f, 1e-4f);
    EXPECT_NEAR(Cloud::CameraData::GetCameraRay().origin.distance(expected), 0.0f, 1e-4f);
    EXPECT_NEAR(Cloud::CameraData::GetCameraRay().direction.z, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleY(), -0.2617994f);
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), 0.0f, 1e-5f);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), me);
    // Placed from the angles again, the camera stays where the attachment put it.
    TownCamera::SetCameraPos(*town, true);
    EXPECT_GT(camera->getNodeToWorldTransform().forward().z, 0.9f);

    UserInfor* other = AddTownUser(2002, false);
    std::strncpy(other->szNickname, "Ann", sizeof(other->szNickname) - 1);
    town->RefreshNickName(other);
    other->pCharModel->setRotation3D(pf::Float3{0.0f, 90.0f, 0.0f});
    auto* zoom = pf::ImageNode::create();
    town->addChild(zoom);
    Cloud::GUIData::SetZoomSprite(zoom);
    town->AttachCamera(other, true, true);
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_TRUE(Cloud::CameraData::GetIsCameraFrontAttached());
    Cloud::CameraData::SetIsCameraFrontAttached(false);
    town->MyRotation(pf::Float2{50.0f, 0.0f});
    // Following another player, the drag is ignored and the yaw is the one behind its back vector.
    const pf::Float3 v = other->pCharModel->getNodeToWorldTransform().back().normalized();
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), std::atan2(v.x, v.z), 1e-5f);
    Cloud::GUIData::SetZoomSprite(nullptr);
}

// A local player walks where the stick points, turns with the view and jumps, frame by frame in
// the fixture town, and the camera stays behind it.
TEST_F(TownInputTest, LocalPlayerWalksTurnsAndJumpsWithTheCameraBehind)
{
    UserInfor* me = AddLocalPlayer();
    auto cameraBehind = [&]
    {
        const pf::Float3 look = camera->getNodeToWorldTransform().forward();
        const pf::Float3 toUser = me->vPosition - camera->getPosition3D();
        const pf::Float3 flatLook = pf::Float3{look.x, 0.0f, look.z}.normalized();
        const pf::Float3 flatTo = pf::Float3{toUser.x, 0.0f, toUser.z}.normalized();
        return flatLook.dot(flatTo) > 0.99f;
    };
    const pf::Float2 start = StickPoint();
    rig.TouchBegin(1, start);
    rig.TouchMove(1, pf::Float2{start.x, start.y + 60.0f}); // straight up: forward
    EXPECT_EQ(SentOpcodes(), std::vector<std::uint8_t>{68});
    rig.AdvanceFrames(30);
    EXPECT_GT(me->vPosition.z, 1.0f) << "walked along its facing";
    EXPECT_NEAR(me->vPosition.x, 0.0f, 1e-3f);
    EXPECT_NEAR(me->vPosition.y, 0.0f, 1e-3f) << "on the floor";
    EXPECT_TRUE(cameraBehind());

    // A quarter turn: 180 points at half a degree each.
    const pf::Float2 at = ViewPoint();
    rig.TouchBegin(4, at);
    rig.TouchMove(4, pf::Float2{at.x - 180.0f, at.y});
    rig.TouchEnd(4, pf::Float2{at.x - 180.0f, at.y});
    const pf::Float3 turned = me->vPosition;
    rig.AdvanceFrames(30);
    const pf::Float3 step = me->vPosition - turned;
    EXPECT_GT(std::fabs(step.x), 1.0f) << "walks the new way";
    EXPECT_LT(std::fabs(step.z), 0.1f * std::fabs(step.x));
    EXPECT_TRUE(cameraBehind());

    sent.Take();
    town->touchJumpEvent(nullptr, pf::Widget::TouchEventType::Ended);
    EXPECT_EQ(SentOpcodes(), std::vector<std::uint8_t>{22});
    float top = me->vPosition.y;
    bool airborne = false;
    for (int i = 0; i < 120 && !(airborne && !UtilChar::IsInState(*me, 2)); ++i)
    {
        rig.Advance();
        airborne = airborne || UtilChar::IsInState(*me, 2);
        top = std::max(top, me->vPosition.y);
    }
    EXPECT_TRUE(airborne);
    EXPECT_GT(top, 1.0f) << "left the ground";
    EXPECT_FALSE(UtilChar::IsInState(*me, 2 | 32)) << "landed";
    EXPECT_NEAR(me->vPosition.y, 0.0f, 1e-3f);
    EXPECT_TRUE(UtilChar::IsInState(*me, 1)) << "still walking";
    EXPECT_EQ(MotionClip(*me), ClipFile(1, 0));
    EXPECT_TRUE(cameraBehind());
    rig.TouchEnd(1, pf::Float2{start.x, start.y + 60.0f});
    EXPECT_FALSE(UtilChar::IsInState(*me, 1));
}

// While a town popup shows, the stick cannot start (its touch is still claimed), the view neither
// starts nor ends a drag, and the stick sends nothing; a scene popup that closes on an outside
// touch is closed by that touch first.
TEST_F(TownInputTest, PopupsHoldTheInputBack)
{
    UserInfor* me = AddLocalPlayer();
    auto* gift = pf::SceneNode::create();
    town->addChild(gift, 0, UIMediatorTown::kDailyGiftPopupTag);
    ASSERT_TRUE(mediator->IsPopupOpened());
    base->setPosition(pf::Float2{1.0f, 1.0f});
    const pf::Float2 start = StickPoint();
    rig.TouchBegin(1, start);
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), 1);
    EXPECT_EQ(base->getPosition(), (pf::Float2{1.0f, 1.0f})) << "the stick did not start";
    rig.TouchMove(1, Around(start, 0.0f));
    EXPECT_FALSE(UtilChar::IsInState(*me, 1));
    EXPECT_TRUE(town->OnRotationInputBegan());
    Cloud::GameData::SetTownTime(Cloud::GameData::GetTownTime() + 1.0f);
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    town->OnRotationInputMoved(pf::Float2{20.0f, 0.0f});
    town->OnRotationInputEnded();
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), yaw);
    rig.TouchEnd(1, Around(start, 0.0f));
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), -1);
    EXPECT_TRUE(SentOpcodes().empty());
    gift->removeFromParent();

    auto* box = pf::LayerNode::create();
    box->setContentSize(pf::Extent2{50.0f, 50.0f});
    box->setPosition(pf::Float2{Visible().x - 60.0f, Visible().y - 60.0f});
    town->addChild(box, 100);
    town->openPopup(box, true, false);
    ASSERT_TRUE(town->isPopupOpened());
    rig.TouchBegin(2, start);
    EXPECT_FALSE(town->isPopupOpened()) << "closed by the touch outside it";
    rig.TouchEnd(2, start);
}

// Stopping everything (the game-mode window, the toys) puts the stick home and ends the walk with
// one message for each stop; hero 11 keeps walking through its skill; the dead stop nothing.
TEST_F(TownInputTest, StopAllMovingEndsTheWalk)
{
    UserInfor* me = AddLocalPlayer();
    const struct
    {
        unsigned char hero;
        unsigned int state;
        unsigned int after;
        std::size_t messages;
    } cases[] = {{1, 1, 0, 2}, {11, 1 | 256, 1 | 256, 1}, {5, 1 | 256, 256, 2}, {1, 16, 16, 0}, {1, 0, 0, 1}};
    for (const auto& c : cases)
    {
        me->btChar = c.hero;
        me->uState = c.state;
        me->fMoveInput[0] = 0.5f;
        base->setPosition(pf::Float2{1.0f, 1.0f});
        Cloud::CharData::SetMoveInformationSendTime(5.0f);
        town->StopAllMoving();
        EXPECT_EQ(me->uState, c.after) << int(c.hero) << " " << c.state;
        EXPECT_EQ(SentOpcodes().size(), c.messages) << int(c.hero) << " " << c.state;
        const bool dead = c.state & 16;
        const pf::Float2 stick = dead ? pf::Float2{1.0f, 1.0f} : pf::Float2{150.0f, 150.0f};
        EXPECT_EQ(base->getPosition(), stick);
        EXPECT_EQ(me->fMoveInput[0], (dead || c.hero == 11) ? 0.5f : 0.0f);
        EXPECT_EQ(Cloud::CharData::GetMoveInformationSendTime(), dead ? 5.0f : 0.0f);
    }
}

// Keys and controller axes drive the town's stick and view as touches do: a key walks and sends,
// its release stops and sends, the axes begin, turn and end a view drag.
TEST_F(TownInputTest, KeysWalkAndAxesTurnTheTownPlayer)
{
    using namespace Cloud::InputData;
    ResetKeyMappings();
    SetKeyMapping(pf::KeyId::W, MoveForward);
    SetKeyMapping(pf::KeyId::A, MoveLeft);
    UserInfor* me = AddLocalPlayer();

    InputSystem::Keyboard::Press(pf::KeyId::W);
    InputSystem::ProcessCharacterMove(town);
    std::vector<Bytes> moves = sent.Take();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0][0], kMove);
    EXPECT_FLOAT_EQ(F32At(moves[0], 21), 1.0f) << "forward";
    EXPECT_TRUE(UtilChar::IsInState(*me, 1));
    UpdateKeyReleasedAndValues();
    rig.AdvanceFrames(10);
    EXPECT_GT(me->vPosition.z, 0.1f) << "walked";

    InputSystem::Keyboard::Press(pf::KeyId::A);
    InputSystem::ProcessCharacterMove(town);
    EXPECT_NEAR(me->fMoveInput[0], std::sqrt(0.5f), 1e-6f);
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove}) << "a clear turn";
    UpdateKeyReleasedAndValues();
    InputSystem::Keyboard::Release(pf::KeyId::W);
    InputSystem::Keyboard::Release(pf::KeyId::A);
    InputSystem::ProcessCharacterMove(town);
    EXPECT_FALSE(UtilChar::IsInState(*me, 1));
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove}) << "the stop";
    UpdateKeyReleasedAndValues();

    const auto horizontal = static_cast<KeyMapping>(7);
    const float yaw = Cloud::CameraData::GetCameraAngleX();
    SetKeyValue(horizontal, 10.0f);
    InputSystem::ProcessCharacterRotation(town);
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), yaw) << "the turn begins";
    UpdateKeyReleasedAndValues();
    SetKeyValue(horizontal, 30.0f);
    InputSystem::ProcessCharacterRotation(town);
    EXPECT_NEAR(Cloud::CameraData::GetCameraAngleX(), yaw - 20.0f * 0.35f * kDegree * 0.5f, 1e-5f);
    UpdateKeyReleasedAndValues();
    sent.Take();
    InputSystem::ProcessCharacterRotation(town);
    EXPECT_EQ(SentOpcodes(), Opcodes{kMove}) << "the turn's end";

    ResetKeyMappings();
    ResetKeyDownFlagsAndValues();
}

// An account record that no stored setting has touched yet keeps the stick on the left, as the
// stored setting's own default does.
TEST_F(TownInputTest, FreshAccountKeepsTheStickOnTheLeft)
{
    Common::myClientData.bMoveKeyDirectionLeft = MyClientData{}.bMoveKeyDirectionLeft;
    AddLocalPlayer();
    rig.TouchBegin(1, StickPoint());
    EXPECT_EQ(Cloud::InputData::GetJoystickTouchID(), 1);
    rig.TouchEnd(1, StickPoint());
}

// Another user's name plate is drawn through the town camera, over the user's model and within the
// view; the local player's name stays hidden.
TEST_F(TownInputTest, TownUsersNamesAreDrawnOverTheirModels)
{
    UserInfor* me = AddLocalPlayer();
    UserInfor* other = AddTownUser(2002, false);
    std::strncpy(other->szNickname, "Ann", sizeof(other->szNickname) - 1);
    town->RefreshNickName(other);
    other->pCharModel->setPosition3D(pf::Float3{0.0f, 0.0f, 40.0f});
    camera->setCameraFlag(pf::ViewCamera::kWorldFlag); // as the town map's camera is made
    town->AttachCamera(me, true, false);
    rig.Advance();
    const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
    ASSERT_TRUE(frame.hasWorldCamera);
    const auto label = [&](const UserInfor& user) -> const pf::DrawItem*
    {
        const pf::SceneNode* plate = user.pCharModel->getChildByTag(TownScene::kTagNamePlate);
        const pf::SceneNode* name = plate ? plate->getChildByTag(TownScene::kTagNameLabel) : nullptr;
        for (const pf::DrawItem& item : frame.items)
            if (name != nullptr && item.node == name)
                return &item;
        return nullptr;
    };
    EXPECT_EQ(label(*me), nullptr) << "the local player's own name is hidden";
    const pf::DrawItem* name = label(*other);
    ASSERT_NE(name, nullptr) << "drawn";
    EXPECT_FALSE(name->text.empty());
    EXPECT_EQ(name->text, other->szNickname);
    EXPECT_NE(name->cameraMask & frame.worldCameraFlag, 0) << "seen by the town camera";
    const pf::Float4 clip = frame.worldViewProjection.transform(pf::Float4{name->origin, 1.0f});
    ASSERT_GT(clip.w, 0.0f) << "before the camera";
    EXPECT_LE(std::fabs(clip.x / clip.w), 1.0f);
    EXPECT_LE(std::fabs(clip.y / clip.w), 1.0f);
    EXPECT_GT(name->origin.y, other->pCharModel->getPosition3D().y + 5.0f) << "over the model";
}
