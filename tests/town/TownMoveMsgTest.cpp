// The town's movement and toy messages as the game server relays them: other users' walks, stick
// moves, jumps, jump stands and warps eased onto the models, their toy rides, the camera that watches
// one of them, and the local player's toy purchase.
#include "town/TownMsgFixture.h"

#include "Cloud/CameraData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownToyObject.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Model3D.h"

#include <cmath>
#include <cstring>
#include <string>

namespace
{

using testsupport::PacketWriter;

// The remote user whose messages most tests relay. It differs from the fixture's kMe (1001), so a
// message carrying it can never be taken for one about the local player.
constexpr unsigned int kOther = 2002;
// The toy numbers double as the action byte of message 141: Toy(true, kOther, 2) concerns the
// balloon. Action 0 is left for the purchase answer.
constexpr TAG_TOY kCameraToy = static_cast<TAG_TOY>(1);
constexpr TAG_TOY kBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kPogo = static_cast<TAG_TOY>(3);
// Masks for uState. The tests pass the same values as plain literals to OnMotion and OffMotion, so
// OffMotion(other, 2) clears kJumpBit and OffMotion(other, 32) clears kJumpReadyBit. Change them
// together.
constexpr unsigned int kMoveBit = 1, kJumpBit = 2, kJumpReadyBit = 32, kJumpStandBit = 4096;

class TownMoveMsgTest : public TownMsgFixture
{
public:
    // The stored place (1, 0, 1) and the model's place (2, 0, 2) differ on purpose: the correction
    // a message leaves then shows which of the two it was measured from. Moving one onto the other
    // would make those checks pass for either choice.
    void SetUp() override
    {
        TownMsgFixture::SetUp();
        me = AddLocalPlayer(kMe);
        other = AddTownUser(kOther, false);
        other->vPosition = pf::Float3{1, 0, 1};
        other->pCharModel->setPosition3D(pf::Float3{2, 0, 2});
    }

    // 40, 46, 72: a walk to a target; 103, 104: a stick move with a facing.
    static PacketWriter Walk(std::uint8_t opcode, std::uint32_t seq, const pf::Float3& at,
                             const pf::Float2& stick = {}, const pf::Float3& facing = {0, 0, 1})
    {
        PacketWriter w;
        w.U8(opcode).U32(seq);
        // The airborne pair carries its air time and launch byte between the user and the
        // position, so the position starts at byte 10 instead of byte 5. The cut positions in the
        // sweep depend on this layout.
        if (opcode == 46 || opcode == 104)
            w.F32(0.25f).U8(1);
        F3(w, at);
        if (opcode == 103 || opcode == 104)
        {
            // A stick move has no target; stick and facing take its place. That makes 103 37 bytes
            // long (1 + 4 + 12 + 8 + 12), against 29 for 40 and 72.
            w.F32(stick.x).F32(stick.y);
            F3(w, facing);
        }
        else
            F3(w, pf::Float3{70, 0, 80});
        return w;
    }
    // Opcode, user, position and facing: 1 + 4 + 12 + 12 = 29 bytes, the length the sweep expects
    // before the crouch may begin.
    static PacketWriter Jump(std::uint32_t seq, const pf::Float3& at, const pf::Float3& facing = {0, 0, 1})
    {
        PacketWriter w;
        w.U8(45).U32(seq);
        F3(w, at);
        F3(w, facing);
        return w;
    }
    // After position and facing come the target, the launch velocity, the air time and the launch
    // value. The fields end at bytes 17, 29, 41, 53, 57 and 61, and the sweep relies on those
    // offsets.
    static PacketWriter JumpStand(std::uint32_t seq, const pf::Float3& at,
                                  const pf::Float3& facing = {0, 0, 1})
    {
        PacketWriter w;
        w.U8(52).U32(seq);
        F3(w, at);
        F3(w, facing);
        F3(w, pf::Float3{0, 60, -150});
        F3(w, pf::Float3{0, 9, -4});
        w.F32(0.125f).F32(7.0f);
        return w;
    }
    // The 7 bytes shared by the toy messages; note that the on flag comes before the user. The
    // caller appends what the action needs: four integers for a balloon switched on, two vectors
    // for the camera toy, one integer for a purchase, nothing for the pogo stick.
    static PacketWriter Toy(bool on, std::uint32_t seq, std::uint8_t action)
    {
        PacketWriter w;
        w.U8(141).U8(on ? 1 : 0).U32(seq).U8(action);
        return w;
    }
    // The direction the model was turned to (its +z column).
    static pf::Float3 Facing(const UserInfor& user)
    {
        return user.pCharModel->getNodeToWorldTransform().back();
    }
    // Compares with a tolerance because the directions are read back out of a rotated transform,
    // where exact equality would be too strict.
    static void ExpectNear(const pf::Float3& a, const pf::Float3& b)
    {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }
    // A spray model in the right hand, as the communication message leaves it.
    pf::SceneNode* HoldSpray(UserInfor& user)
    {
        // The result is null when the model has no such bone, so a test must assert on it before
        // using the spray.
        pf::SceneNode* hand = user.pCharModel->getAttachNode("ch02_Bip001 R Hand");
        if (hand == nullptr)
            return nullptr;
        pf::SceneNode* spray = pf::ModelNode::create();
        spray->setName("Spray");
        hand->addChild(spray);
        return spray;
    }

    // Filled in by SetUp from the fixture's Add calls. The tests only borrow these pointers and do
    // not delete them.
    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
};

// A stick of (0, 0) means stop and a push in either axis means walk. In both cases the new place
// is stored at once while the difference is kept as a correction for the model to ease through.
TEST_F(TownMoveMsgTest, StickMovesWalkOrStopAndEaseFromTheStoredPlace)
{
    struct Case
    {
        std::uint8_t opcode;
        pf::Float2 stick;
        bool walks;
    };
    const Case cases[] = {{103, {0, 0}, false},
                          {103, {0.5f, 0}, true},
                          {103, {0, -1}, true},
                          {104, {0, 0}, false},
                          {104, {0.3f, 0.3f}, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << int(c.opcode) << " " << c.stick.x << "," << c.stick.y);
        // The walk is switched on before each message so that a zero stick has something to stop.
        // The stored place is put back too, since the message before has overwritten it and the
        // expected correction would no longer hold.
        town->OnMotion(other, 1, false, 0.0f);
        other->vPosition = pf::Float3{1, 0, 1};
        Receive(Walk(c.opcode, kOther, pf::Float3{10, 0, 20}, c.stick, pf::Float3{3, 0, 0}));
        EXPECT_EQ((other->uState & kMoveBit) != 0, c.walks);
        EXPECT_EQ(other->vPosition, (pf::Float3{10, 0, 20}));
        // Old stored place minus new one: (1, 0, 1) - (10, 0, 20) = (-9, 0, -19). Measured from
        // the model at (2, 0, 2) it would be (-8, 0, -18).
        EXPECT_EQ(other->vPosCorrection, (pf::Float3{-9, 0, -19})) << "from the stored place";
        EXPECT_TRUE(other->bPosCorrection);
        EXPECT_FLOAT_EQ(other->fMoveInput[0], c.stick.x);
        EXPECT_FLOAT_EQ(other->fMoveInput[1], c.stick.y);
        // The facing is sent as (3, 0, 0) and read back with length 1, so the sender's vector need
        // not be normalised.
        ExpectNear(Facing(*other), pf::Float3{1, 0, 0});
        // Message 104 also enters the jump; without this the next case would start in the air.
        town->OffMotion(other, 2);
    }
}

// The opcode alone decides between air and ground: 46 and 104 set the jump bit, while 40, 72 and
// 103 clear it. The second loop therefore starts each case with the jump on, and the first with it
// off.
TEST_F(TownMoveMsgTest, AirborneMessagesEnterTheJumpAndGroundedOnesLeaveIt)
{
    for (std::uint8_t opcode : {46, 104})
    {
        SCOPED_TRACE(int(opcode));
        town->OffMotion(other, 2);
        ASSERT_EQ(other->uState & kJumpBit, 0u);
        Receive(Walk(opcode, kOther, pf::Float3{5, 3, 5}, pf::Float2{0, 1}));
        EXPECT_NE(other->uState & kJumpBit, 0u);
        // The values Walk writes for airborne messages: 0.25 as the air time and a launch byte of
        // 1.
        EXPECT_FLOAT_EQ(other->fAirTime, 0.25f);
        EXPECT_TRUE(other->bLaunch);
        EXPECT_NE(other->uState & kMoveBit, 0u);
    }
    for (std::uint8_t opcode : {40, 72, 103})
    {
        SCOPED_TRACE(int(opcode));
        town->OnMotion(other, 2, false, 0.0f);
        Receive(Walk(opcode, kOther, pf::Float3{5, 0, 5}, pf::Float2{0, 1}));
        EXPECT_EQ(other->uState & kJumpBit, 0u);
    }
    // Cut inside the position: the jump has been entered and its time stored.
    town->OffMotion(other, 2);
    const PacketWriter w = Walk(46, kOther, pf::Float3{9, 9, 9});
    // Drops the 12 bytes of the target and the last 6 of the position. Of 34 bytes 16 remain, so
    // reading fails in the middle of the position's second float.
    Receive(w, 12 + 6);
    EXPECT_NE(other->uState & kJumpBit, 0u);
    EXPECT_FLOAT_EQ(other->fAirTime, 0.25f);
    // Still the place left by the last grounded message, since a position that is only partly read
    // must not be stored.
    EXPECT_EQ(other->vPosition, (pf::Float3{5, 0, 5}));
}

TEST_F(TownMoveMsgTest, WalksToATargetAndWarpsWithAFadeIn)
{
    Receive(Walk(40, kOther, pf::Float3{10, 0, 10}));
    EXPECT_NE(other->uState & kMoveBit, 0u);
    EXPECT_EQ(other->vMoveTarget, (pf::Float3{70, 0, 80}));
    EXPECT_TRUE(other->bPosCorrection);

    // Taken while the user is walking, so the comparison further down shows that a warp neither
    // stops nor restarts that walk.
    const std::uint32_t motion = other->uState;
    Receive(Walk(72, kOther, pf::Float3{-40, 0, 30}));
    EXPECT_EQ(other->pCharModel->getPosition3D(), (pf::Float3{-40, 0, 30})) << "placed at once";
    EXPECT_EQ(other->vPosition, (pf::Float3{-40, 0, 30}));
    // With the model already at the new place there is nothing to ease, and a correction left over
    // from the walk would pull it away again.
    EXPECT_EQ(other->vPosCorrection, pf::Float3{});
    EXPECT_FALSE(other->bPosCorrection);
    EXPECT_EQ(other->uState, motion) << "the motion is not changed";
    EXPECT_EQ(other->pCharModel->getOpacity(), 0);
    // Half a second into the fade the opacity must lie strictly between its ends; 1.1 s in total
    // is enough for it to finish.
    rig.AdvanceTime(0.5f);
    EXPECT_GT(other->pCharModel->getOpacity(), 0);
    EXPECT_LT(other->pCharModel->getOpacity(), 255);
    rig.AdvanceTime(0.6f);
    EXPECT_EQ(other->pCharModel->getOpacity(), 255);
}

TEST_F(TownMoveMsgTest, JumpStartsTheCrouchOrTheBalloonJump)
{
    // The facing has length 2 and must come out as a unit vector, just as for the stick moves.
    Receive(Jump(kOther, pf::Float3{6, 0, 6}, pf::Float3{0, 0, -2}));
    EXPECT_NE(other->uState & kJumpReadyBit, 0u);
    EXPECT_EQ(other->uState & kJumpBit, 0u);
    // (2, 0, 2) - (6, 0, 6) = (-4, 0, -4). The stored place (1, 0, 1) would give -5, so a jump
    // eases from a different start than a stick move does.
    EXPECT_EQ(other->vPosCorrection, (pf::Float3{-4, 0, -4})) << "from where the model is drawn";
    ExpectNear(Facing(*other), pf::Float3{0, 0, -1});

    // A second user is needed because the first is now crouching, and the balloon case has to
    // begin without the crouch bit to prove that it is skipped.
    UserInfor* rider = AddTownUser(3003, false);
    town->OnMotionBalloon(rider, pf::Rgb8{1, 2, 3}, 200);
    ASSERT_TRUE(UtilChar::IsToyState(*rider, kBalloon));
    Receive(Jump(3003, pf::Float3{0, 0, 0}));
    EXPECT_EQ(rider->uState & kJumpReadyBit, 0u);
    EXPECT_NE(rider->uState & kJumpBit, 0u) << "the balloon jump takes off at once";
    EXPECT_TRUE(rider->bLaunch);
}

TEST_F(TownMoveMsgTest, JumpStandLaunchesWithTheDust)
{
    Receive(JumpStand(kOther, pf::Float3{0, 2, -80}));
    EXPECT_EQ(other->vPosition, (pf::Float3{0, 2, -80}));
    // Measured from the model, as for message 45: (2, 0, 2) - (0, 2, -80) = (2, -2, 82).
    EXPECT_EQ(other->vPosCorrection, (pf::Float3{2, -2, 82}));
    EXPECT_EQ(other->vMoveTarget, (pf::Float3{0, 60, -150}));
    EXPECT_EQ(other->vLaunchVelocity, (pf::Float3{0, 9, -4}));
    EXPECT_TRUE(other->bLaunch);
    // Both bits are expected together: a jump stand is an ordinary jump with a further mark, and
    // it does not wait for a crouch first.
    EXPECT_NE(other->uState & kJumpBit, 0u);
    EXPECT_NE(other->uState & kJumpStandBit, 0u);
    EXPECT_FLOAT_EQ(other->fAirTime, 0.125f);
    EXPECT_FLOAT_EQ(other->fLaunchValue, 7.0f);
    pf::SceneNode* dust = other->pSkillEffectNode[UserInfor::kJumpEffectNode];
    // The dust node has to exist before it can be looked at, so this stops the test instead of
    // following a null pointer.
    ASSERT_NE(dust, nullptr);
    EXPECT_TRUE(dust->isVisible());
    // The dust appears at the place named in the message, not where the model is still drawn while
    // it eases over.
    EXPECT_EQ(dust->getPosition3D(), (pf::Float3{0, 2, -80}));
}

TEST_F(TownMoveMsgTest, UnknownUsersAndModellessUsersAreIgnored)
{
    const std::uint32_t state = other->uState;
    // No user with the number 9999 was added. The other user serves as the witness: neither its
    // state nor its stored place may change when a walk or a toy message names someone unknown.
    Receive(Walk(40, 9999, pf::Float3{1, 1, 1}));
    Receive(Toy(true, 9999, 3));
    EXPECT_EQ(other->uState, state);
    EXPECT_EQ(other->vPosition, (pf::Float3{1, 0, 1}));
}

TEST_F(TownMoveMsgTest, BalloonOnForAPogoRiderTakesThePogoStickOff)
{
    // Brings the user onto the pogo stick without a message: leave the toy mode, mark the toy as
    // ridden, then start its idle motion. The assertion below confirms that the three steps
    // together give the pogo state.
    town->SetOffToyMode(other, kPogo);
    TownToyObject::SetUserInfoVal(kPogo, *other, true);
    town->OnMotionPogoIdle(other);
    pf::SceneNode* spray = HoldSpray(*other);
    ASSERT_NE(spray, nullptr);
    ASSERT_TRUE(UtilChar::IsToyState(*other, kPogo));

    PacketWriter w = Toy(true, kOther, 2);
    // Red, green, blue and opacity as 32-bit integers. Two colours are larger than a byte on
    // purpose: 0x1FF must become 0xFF and 0x280 must become 0x80.
    w.I32(0x1FF).I32(0x280).I32(0x33).I32(180);
    Receive(w);
    EXPECT_FALSE(UtilChar::IsToyState(*other, kPogo));
    EXPECT_TRUE(UtilChar::IsToyState(*other, kBalloon));
    // The qualified name is required: a bare Toy in this class is the message builder, not the
    // lookup of a user's toy.
    TownToyObject* balloon = TownMoveFixture::Toy(*other, kBalloon);
    EXPECT_EQ(balloon->GetMesh()->getColor(), (pf::Rgb8{0xFF, 0x80, 0x33})) << "the low byte of each";
    EXPECT_EQ(balloon->GetMesh()->getOpacity(), 180);
    EXPECT_FALSE(TownMoveFixture::Toy(*other, kPogo)->GetMesh()->isVisible());
    EXPECT_FALSE(spray->isVisible());

    // The pogo stick on again: the balloon goes first.
    spray->setVisible(true);
    Receive(Toy(true, kOther, 3));
    EXPECT_FALSE(UtilChar::IsToyState(*other, kBalloon));
    EXPECT_TRUE(UtilChar::IsToyState(*other, kPogo));
    EXPECT_EQ(MotionClip(*other), ClipFile(27, 1));
    EXPECT_FALSE(spray->isVisible());

    Receive(Toy(false, kOther, 3));
    EXPECT_FALSE(UtilChar::IsToyState(*other, kPogo));
    // The balloon already went when the pogo stick came on, so this switches off a toy that is not
    // ridden; the state must simply stay off.
    Receive(Toy(false, kOther, 2));
    EXPECT_FALSE(UtilChar::IsToyState(*other, kBalloon));
}

TEST_F(TownMoveMsgTest, CameraReAlignsOnlyForStickMovesAndTheCameraToy)
{
    struct Case
    {
        const char* what;
        PacketWriter message;
        bool realigns;
    };
    // The two vectors are the side and then the forward direction. They are appended whether the
    // toy goes on or off, unlike the balloon's colours, which come only with on.
    PacketWriter cameraOn = Toy(true, kOther, 1);
    F3(cameraOn, pf::Float3{1, 0, 0});
    F3(cameraOn, pf::Float3{-1, 0, 0});
    PacketWriter cameraOff = Toy(false, kOther, 1);
    F3(cameraOff, pf::Float3{1, 0, 0});
    F3(cameraOff, pf::Float3{-1, 0, 0});
    const Case cases[] = {
        {"40", Walk(40, kOther, pf::Float3{3, 0, 3}), false},
        {"46", Walk(46, kOther, pf::Float3{3, 0, 3}), false},
        {"72", Walk(72, kOther, pf::Float3{3, 0, 3}), false},
        {"45", Jump(kOther, pf::Float3{3, 0, 3}, pf::Float3{1, 0, 0}), false},
        {"52", JumpStand(kOther, pf::Float3{3, 0, 3}, pf::Float3{1, 0, 0}), false},
        {"103", Walk(103, kOther, pf::Float3{3, 0, 3}, pf::Float2{0, 1}, pf::Float3{1, 0, 0}), true},
        {"104", Walk(104, kOther, pf::Float3{3, 0, 3}, pf::Float2{0, 1}, pf::Float3{1, 0, 0}), true},
        {"141 camera on", cameraOn, true},
        {"141 camera off", cameraOff, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Messages 46, 104 and 52 leave the user in the air, and the next case should not inherit
        // that.
        town->OffMotion(other, 2);
        Cloud::CameraData::SetCameraUserInformation(other);
        // A marker value set just before the message. Any difference afterwards counts as a
        // re-alignment, so the test does not depend on the angle the camera ends up with.
        Cloud::CameraData::SetCameraAngleX(1.234f);
        Receive(c.message);
        EXPECT_EQ(Cloud::CameraData::GetCameraAngleX() != 1.234f, c.realigns);
    }
    // The camera toy's data lands in the record; switched off, the model turns to the facing.
    EXPECT_EQ(other->vToySide, (pf::Float3{1, 0, 0}));
    ExpectNear(Facing(*other), pf::Float3{-1, 0, 0});
    // The table ended with the camera toy switched off, so it has to be switched on again before
    // its state can be checked.
    Receive(cameraOn);
    EXPECT_TRUE(UtilChar::IsToyState(*other, kCameraToy));
    EXPECT_EQ(other->vToyForward, (pf::Float3{-1, 0, 0}));

    // Watching the local player itself: nothing re-aligns.
    town->AttachCamera(me, true, false);
    // Set after the camera has moved to the local player, so that attaching it cannot disturb the
    // marker.
    Cloud::CameraData::SetCameraAngleX(1.234f);
    // The same kind of message re-aligned the camera in the table above; now it concerns a user
    // who is not being watched.
    Receive(Walk(103, kOther, pf::Float3{3, 0, 3}, pf::Float2{0, 1}, pf::Float3{0, 0, 1}));
    EXPECT_FLOAT_EQ(Cloud::CameraData::GetCameraAngleX(), 1.234f);
}

// Each movement and toy message whole, then every shorter prefix: one read error, and what was read
// before the short field stays applied.
TEST_F(TownMoveMsgTest, TruncationSweep)
{
    // Brings the user back to standing, without a toy, at the first place, so that a check sees
    // the effect of its own cut and not what a longer message left. The cast is valid because
    // these cases run only from a TownMoveMsgTest.
    auto reset = [](TownDispatchFixture& f)
    {
        auto& t = static_cast<TownMoveMsgTest&>(f);
        t.town->OffMotion(t.other, 2);
        t.town->OffMotion(t.other, 1);
        t.town->OffMotion(t.other, 32);
        if (UtilChar::IsToyState(*t.other, kBalloon))
            t.town->OffMotionBalloon(t.other);
        if (UtilChar::IsToyState(*t.other, kPogo))
        {
            // Taking the pogo stick off needs both steps, clearing the mark on the user and ending
            // the motion, whereas the balloon has a single call.
            TownToyObject::SetUserInfoVal(kPogo, *t.other, false);
            t.town->SetOffMotionPogo(t.other);
        }
        t.other->vPosition = pf::Float3{1, 0, 1};
        t.other->fAirTime = 0.0f;
    };
    auto other = [](TownDispatchFixture& f) { return static_cast<TownMoveMsgTest&>(f).other; };
    // The position is applied once the whole message is read.
    auto placedWhenWhole = [other](std::size_t size)
    {
        // The size is captured by copy because the returned check outlives this call; a reference
        // to the parameter would dangle.
        return [other, size](TownDispatchFixture& f, std::size_t cut) {
            EXPECT_EQ(other(f)->vPosition == (pf::Float3{3, 0, 3}), cut == size);
        };
    };
    const PacketWriter walks[] = {
        Walk(40, kOther, pf::Float3{3, 0, 3}),
        Walk(72, kOther, pf::Float3{3, 0, 3}),
        Walk(103, kOther, pf::Float3{3, 0, 3}, pf::Float2{0, 1}),
    };
    // 7 bytes of header and four integers make 23, and the balloon may not appear before the last
    // of them is read: a cut at 19 still has no opacity.
    PacketWriter balloon = Toy(true, kOther, 2);
    balloon.I32(1).I32(2).I32(3).I32(200);
    PacketWriter camera = Toy(false, kOther, 1);
    F3(camera, pf::Float3{1, 0, 0});
    F3(camera, pf::Float3{0, 0, 1});
    const PacketWriter airborne46 = Walk(46, kOther, pf::Float3{3, 0, 3});
    const PacketWriter airborne104 = Walk(104, kOther, pf::Float3{3, 0, 3}, pf::Float2{0, 1});
    auto airborne = [other](std::size_t size)
    {
        return [other, size](TownDispatchFixture& f, std::size_t cut)
        {
            // The jump is entered as soon as the user is known, before its time is read.
            EXPECT_EQ((other(f)->uState & kJumpBit) != 0, cut >= 5);
            // Byte 9 ends the air time: 1 + 4 + 4. A cut on the launch byte that follows still
            // keeps the time but not yet a position.
            EXPECT_EQ(other(f)->fAirTime == 0.25f, cut >= 9);
            EXPECT_EQ(other(f)->vPosition == (pf::Float3{3, 0, 3}), cut == size);
        };
    };
    const towntest::SweepCase cases[] = {
        {"40", walks[0].Bytes(), reset, placedWhenWhole(walks[0].Size())},
        {"72", walks[1].Bytes(), reset, placedWhenWhole(walks[1].Size())},
        {"103", walks[2].Bytes(), reset, placedWhenWhole(walks[2].Size())},
        {"46", airborne46.Bytes(), reset, airborne(airborne46.Size())},
        {"104", airborne104.Bytes(), reset, airborne(airborne104.Size())},
        {"45", Jump(kOther, pf::Float3{3, 0, 3}).Bytes(), reset,
         [other](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ((other(f)->uState & kJumpReadyBit) != 0, cut == 29); }},
        {"52", JumpStand(kOther, pf::Float3{3, 0, 3}).Bytes(), reset,
         [other](TownDispatchFixture& f, std::size_t cut)
         {
             // Unlike the walks, a jump stand stores its position as soon as it is read, at byte
             // 17 (1 + 4 + 12), even if the facing after it is missing.
             EXPECT_EQ(other(f)->vPosition == (pf::Float3{3, 0, 3}), cut >= 17);
             // Facing, target and velocity add 36 bytes to those 17. The jump begins at 53, before
             // the air time and launch value have been read.
             EXPECT_EQ((other(f)->uState & kJumpStandBit) != 0, cut >= 53);
             EXPECT_EQ(other(f)->fLaunchValue == 7.0f, cut == 61);
         }},
        {"141 camera", camera.Bytes(), reset, nullptr},
        {"141 balloon", balloon.Bytes(), reset,
         [other](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(UtilChar::IsToyState(*other(f), kBalloon), cut == 23); }},
        {"141 pogo", Toy(true, kOther, 3).Bytes(), reset,
         [other](TownDispatchFixture& f, std::size_t cut)
         { EXPECT_EQ(UtilChar::IsToyState(*other(f), kPogo), cut == 7); }},
    };
    for (const auto& c : cases)
        RunSweep(c);
}

// Adds an item table to the movement fixture, since the answer to a purchase needs the toy's
// price.
class TownToyBoughtTest : public TownMoveMsgTest
{
public:
    void SetUp() override
    {
        TownMoveMsgTest::SetUp();
        ReferenceManager::Item.AllocItemToy(sizeof(stItemTownToy), 1, sizeof(stItemTownToy));
        // One record, for kind 3 with a price of 40. The amount spent that the tests expect comes
        // from here, so change the two together.
        ReferenceManager::Item.InsertItem(0, stItemTownToy{601, 3, 0, 40});
    }
    void TearDown() override
    {
        ReferenceManager::Item.Release();
        TownMoveMsgTest::TearDown();
    }
    // Action 0 with the toy's kind behind it, 7 + 4 = 11 bytes. The kind is a separate field: the
    // action byte does not name the toy here as it does for rides.
    static PacketWriter Bought(bool on, std::uint32_t seq, std::int32_t kind)
    {
        PacketWriter w = Toy(on, seq, 0);
        w.I32(kind);
        return w;
    }
    // Follows the pogo stick to its button and on to the lock icon without null checks, so the
    // button must exist; the test asserts that before its loop.
    bool LockShown() const
    {
        return TownMoveFixture::Toy(*me, kPogo)
            ->GetButton()
            ->getChildByTag(TownToyObject::kLockIconTag)
            ->isVisible();
    }
};

TEST_F(TownToyBoughtTest, PogoStickBoughtForTheCurrentHero)
{
    struct Case
    {
        const char* what;
        bool on;
        std::uint32_t seq;
        std::int32_t kind;
        unsigned char hero;
        bool bought;
        bool messageBox;
    };
    // Heroes 0 and 29 lie just outside the range that can receive the toy. Entry 0 of the hero
    // states holds the town number, so a purchase booked for hero 0 would corrupt it.
    const Case cases[] = {
        {"bought", true, kMe, 3, 5, true, false},
        {"refused", false, kMe, 3, 5, false, true},
        {"another kind", true, kMe, 2, 5, false, false},
        {"another user", true, kOther, 3, 5, false, false},
        {"current hero 0", true, kMe, 3, 0, false, false},
        {"current hero 29", true, kMe, 3, 29, false, false},
    };
    ASSERT_NE(TownMoveFixture::Toy(*me, kPogo)->GetButton(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MyClientData& account = *Common::GetMyClientData();
        std::memset(account.btHeroState, 0, sizeof account.btHeroState);
        account.btHeroState[0] = 17; // the town number
        account.btCurrentChar = c.hero;
        account.iDiaSpend = 0;
        // Passing false puts the lock on the button, so in each case an open lock can only come
        // from the message.
        TownMoveFixture::Toy(*me, kPogo)->LockIcon(3, false);
        Calls().clear();
        // Copied after the town number is set, so the loop below also notices a change to entry 0.
        const MyClientData before = account;
        mediator->ShowTownToyBuyPopup(kPogo);
        ASSERT_TRUE(mediator->IsDisplayed(Tag::UIPopupToyBuy));
        Receive(Bought(c.on, c.seq, c.kind));
        // An answer for the local player closes the popup even when it is a refusal or names
        // another kind. One for another user must leave it open, which is why the next line hides
        // it by hand.
        EXPECT_EQ(mediator->IsDisplayed(Tag::UIPopupToyBuy), c.seq != kMe) << "the purchase popup goes";
        mediator->Hide(Tag::UIPopupToyBuy);
        EXPECT_EQ(account.iDiaSpend, c.bought ? 40 : 0);
        EXPECT_EQ(LockShown(), !c.bought);
        // Entries 0 to 28 are compared one by one: hero 5 gains the value 8, which is 1 << 3 for
        // toy number 3, and the rest keep what they had.
        for (int hero = 0; hero < 29; ++hero)
            EXPECT_EQ(account.btHeroState[hero], before.btHeroState[hero] | (c.bought && hero == 5 ? 8 : 0))
                << hero;
        // Only the refusal brings up a message box; the answers that are ignored stay silent.
        EXPECT_EQ(Count("Town.SetMessageOn(,4,1,1,0)"), c.messageBox ? 1 : 0);
    }
}

TEST_F(TownToyBoughtTest, TruncationSweep)
{
    const towntest::SweepCase bought{"141 bought", Bought(true, kMe, 3).Bytes(),
                                     [](TownDispatchFixture&)
                                     {
                                         // The account outlives a single message, so hero, toy
                                         // bits and spending are put back here; otherwise a
                                         // completed purchase would show through in a shorter cut.
                                         MyClientData& account = *Common::GetMyClientData();
                                         account.btCurrentChar = 5;
                                         account.btHeroState[5] = 0;
                                         account.iDiaSpend = 0;
                                     },
                                     [](TownDispatchFixture&, std::size_t cut)
                                     {
                                         const MyClientData& account = *Common::GetMyClientData();
                                         // The kind is the last field, so nothing may be granted
                                         // or charged before all 11 bytes are there.
                                         EXPECT_EQ(account.btHeroState[5], cut == 11 ? 8 : 0);
                                         EXPECT_EQ(account.iDiaSpend, cut == 11 ? 40 : 0);
                                     }};
    RunSweep(bought);
}

} // namespace
