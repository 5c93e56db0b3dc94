// The movement, motion and skill messages of other users through the battle dispatcher: glides and
// placements, shot and reload ends, skill starts and ends with hero 23's tank, communication motions,
// and every message cut short.
#include "MotionFixture.h"

#include "Cloud/NetData.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/VivellyObject.h"
#include "Map/VillageGridMgr.h"
#include "Social/Communication.h"
#include "System/ObserverCamera.h"
#include "System/UserMoveSystem.h"

#include "support/PacketWriter.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/World3D.h"

#include <algorithm>
#include <functional>
#include <string>

namespace
{

using battletest::MotionFixture;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// Sequence numbers of the two users that SetUp makes. Some tests add a bot as number 3 or name an
// absent user 99.
constexpr unsigned int kMe = 1;
constexpr unsigned int kOther = 2;
// Bits of uState. Several can be set at once, for example jump and walk, so the tests mask a
// single bit rather than compare the whole value.
constexpr unsigned int kMove = 1, kJump = 2, kShot = 8, kDead = 16, kJumpReady = 32, kReload = 64,
                       kSkill = 256, kCasting = 1024, kJumpPad = 4096, kCharge = 16384;
// One simulation step of a thirtieth of a second.
constexpr float kStep = 1.0f / 30.0f;

// Appends a vector as three floats, 12 bytes, and returns the writer so that calls can be nested:
// V(V(w, a), b) writes a before b.
PacketWriter& V(PacketWriter& w, const pf::Float3& v)
{
    return w.F32(v.x).F32(v.y).F32(v.z);
}

// Compares each axis within 0.0001, enough for the rounding of a normalised direction yet fine
// enough to tell two nearby facings apart.
void ExpectVec(const pf::Float3& got, const pf::Float3& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

// Sets up a local player and one armed user of the other kind, feeds messages about that user and
// reads its state, model and glide back. Handling is immediate; whatever needs time moves on only
// when a test advances the rig's clock or runs a step.
class MsgMoveTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // The offline flag is global, so its old value is kept and put back in TearDown.
        m_offline = Cloud::NetData::GetIsOffline();
        Cloud::NetData::SetIsOffline(false);
        // Skill starts store this time; SkillOnOffForAnotherUser expects the 5 again.
        Cloud::GameData::SetGameTime(5.0f);
        me = &Me(kMe);
        other = &Armed(kOther);
        // Hero 4 in team 1 selects the billboard pool that the teleport test reads, at index 4 - 1
        // = 3.
        other->btChar = 4;
        other->btTeam = 1;
        // Visible users glide to a new place; the out-of-sight test clears this flag to get the
        // other path.
        other->bVisible = true;
    }

    void TearDown() override
    {
        // The charge glows of the charging users.
        if (CEffectMgr::m_pThis)
            CEffectMgr::m_pThis->Release();
        // Global state is restored before the base takes the scene down.
        Cloud::NetData::SetIsOffline(m_offline);
        MotionFixture::TearDown();
    }

    // Passes a shorter length over the same full buffer, which is how the sweep cuts a message.
    // The opcode comes from bytes[0], so an empty message cannot be fed.
    void Feed(const Bytes& bytes, std::size_t length)
    {
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()), static_cast<int>(length),
                                    bytes[0], 1);
    }
    void Feed(const PacketWriter& w) { Feed(w.Bytes(), w.Size()); }

    // Opcode and user number, 5 bytes in all. The body therefore starts at offset 5, on which the
    // cut positions in the sweep are counted.
    static PacketWriter Message(std::uint8_t opcode, std::uint32_t user)
    {
        PacketWriter w;
        w.U8(opcode).U32(user);
        return w;
    }

    bool Moving(const UserInfor& user) const { return (user.uState & kMove) != 0; }
    // Counts the spray sounds played since the rig started, so a test can tell none from one.
    std::size_t SpraySounds()
    {
        const auto& effects = m_rig.Audio().Effects();
        return static_cast<std::size_t>(std::count_if(effects.begin(), effects.end(),
                                                      [](const auto& e) { return e.file == "spray.ogg"; }));
    }

    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
    bool m_offline = false;
};

// Stick input: a zero stick ends the walk but the model still glides to the new place; any other
// stick walks. The logical place moves at once, the model closes in over the steps.
TEST_F(MsgMoveTest, MoveInputGlidesAndTheStickDecidesTheWalk)
{
    // A zero stick, a stick on x alone and one on y alone: either axis is enough for a walk, and a
    // negative value counts too.
    struct Case
    {
        float x, y;
        bool walks;
    } cases[] = {{0.0f, 0.0f, false}, {0.5f, 0.0f, true}, {0.0f, -1.0f, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x + 10 * c.y);
        // The cases share one user, so model and logical place go back to the origin each time.
        other->pCharModel->setPosition3D(pf::Float3{});
        other->vPosition = pf::Float3{};
        // Each case starts out walking. The zero stick thus has a walk to end, and the others show
        // that theirs goes on.
        scene->OnMotion(other, kMove);
        // Body of message 103: the new place, the stick's x and y, then the direction to face.
        PacketWriter w = Message(103, kOther);
        V(w, {10, 0, 0}).F32(c.x).F32(c.y);
        V(w, {1, 0, 0});
        Feed(w);
        EXPECT_EQ(Moving(*other), c.walks);
        EXPECT_FLOAT_EQ(other->fMoveInput[0], c.x);
        EXPECT_FLOAT_EQ(other->fMoveInput[1], c.y);
        ExpectVec(other->vPosition, {10, 0, 0}, "logical place");
        EXPECT_TRUE(other->bPosCorrection);
        ExpectVec(other->pCharModel->getPosition3D(), {}, "the model has not jumped");
        // The last vector of the world transform is compared with the sent direction, so it serves
        // as the model's facing throughout these tests.
        ExpectVec(other->pCharModel->getNodeToWorldTransform().back(), {1, 0, 0}, "faces the direction");
        if (!c.walks)
        {
            // A single step must carry the model part of the way: past 0 but short of the 10 it is
            // heading for. The walk has ended here, so the movement comes from the glide.
            UserMoveSystem::UpdatePosition(*scene, *other, kStep);
            const float x = other->pCharModel->getPosition3D().x;
            EXPECT_GT(x, 0.0f) << "glides";
            EXPECT_LT(x, 10.0f);
        }
    }
    EXPECT_TRUE(scene->errors.empty());
}

// A watched user's facing goes to the spectator camera in follow view instead of the model.
TEST_F(MsgMoveTest, MoveInputOfTheWatchedUserTurnsTheSpectatorView)
{
    // Both conditions are needed for the other path: this user is the one being watched, and the
    // view follows.
    Cloud::CameraData::SetCameraUserInformation(other);
    ObserverCamera::SetObserverViewState(ObserverCamera::kViewFollow);
    PacketWriter w = Message(103, kOther);
    V(w, {0, 0, 0}).F32(1).F32(0);
    // Length 3 on purpose: the camera must receive it as length 1, while the model keeps its
    // starting facing (0, 0, 1).
    V(w, {0, 0, -3});
    Feed(w);
    ExpectVec(ObserverCamera::GetTargetRotNew(), {0, 0, -1}, "normalised");
    ExpectVec(other->pCharModel->getNodeToWorldTransform().back(), {0, 0, 1}, "model left alone");
}

// UserMove always (re)starts the walk: a standing bot starts its run clip, a walking one turns to the
// new target; a jump in progress ends.
TEST_F(MsgMoveTest, UserMoveRestartsTheWalkTowardTheTarget)
{
    // A user that is not a player; for such a bot the message itself starts the run clip.
    UserInfor& bot = Armed(3);
    bot.bIsPlayer = false;
    // Message 40 carries the current place and then the target.
    PacketWriter first = Message(40, 3);
    V(first, {0, 0, 0});
    V(first, {0, 0, 20});
    Feed(first);
    EXPECT_TRUE(Moving(bot));
    EXPECT_FALSE(ClipFile(bot.pCharModel).empty()) << "the run clip plays";
    ExpectVec(bot.vMoveTarget, {0, 0, 20}, "target");

    // Puts the bot in the air, so that the second message has a jump to end.
    scene->OnMotion(&bot, kJump);
    ASSERT_TRUE(bot.uState & kJump);
    PacketWriter second = Message(40, 3);
    V(second, {0, 0, 1});
    // The expected facing is the line from the model to the target. The model still stands at the
    // origin, which gives (-1, 0, 0). From the new logical place (0, 0, 1) it would be about
    // (-0.9988, 0, -0.0499), well outside the tolerance.
    V(second, {-20, 0, 0});
    Feed(second);
    EXPECT_TRUE(Moving(bot));
    EXPECT_FALSE(bot.uState & kJump) << "a ground move ends the jump";
    ExpectVec(bot.pCharModel->getNodeToWorldTransform().back(), {-1, 0, 0}, "turned to the new target");
    ExpectVec(bot.vPosition, {0, 0, 1}, "glides");
    EXPECT_TRUE(bot.bPosCorrection);
}

// The airborne forms start the jump before their fields, so the jump clock read afterwards stays.
TEST_F(MsgMoveTest, JumpMoveStartsTheJumpFirst)
{
    // Message 46 is the airborne form of 40 and ends with a target; 104 is that of 103 and ends
    // with stick and direction. Both open with the air time and the launch flag.
    for (std::uint8_t opcode : {46, 104})
    {
        SCOPED_TRACE(int(opcode));
        // Both opcodes use the same user, so the jump of the first must not count for the second.
        other->uState = 0;
        other->fAirTime = 0.0f;
        PacketWriter w = Message(opcode, kOther);
        w.F32(0.25f).U8(1);
        V(w, {3, 1, 3});
        if (opcode == 104)
        {
            w.F32(0).F32(1);
            V(w, {0, 0, 1});
        }
        else
            V(w, {9, 0, 9});
        Feed(w);
        EXPECT_TRUE(other->uState & kJump);
        // The value sent must survive. A jump started after reading it would set the clock back.
        EXPECT_FLOAT_EQ(other->fAirTime, 0.25f);
        EXPECT_TRUE(other->bLaunch);
        EXPECT_TRUE(Moving(*other));
        ExpectVec(other->vPosition, {3, 1, 3}, "place");
    }
}

// Teleport: effects at both ends, the model placed at once, a push stopped. Appear: the effect where
// the model stood, then the model placed and fading in.
TEST_F(MsgMoveTest, TeleportAndAppearPlaceWithoutGlide)
{
    // The pool is chosen by hero and team, with heroes counted from 1 and the pools from 0. The
    // handler adds its effects here, in order.
    auto* pool = Cloud::GUIData::GetSkillBillBoards(other->btChar - 1, other->btTeam);
    other->pCharModel->setPosition3D(pf::Float3{1, 0, 1});
    // A push under way, with its effect showing, gives the teleport something to stop.
    other->vPushVelocity = pf::Float3{1, 0, 0};
    pf::SceneNode* push = pf::SceneNode::create();
    other->pCharModel->addChild(push);
    other->pSkillEffectNode[UserInfor::kPullEffectNode] = push;
    push->setVisible(true);

    // Arrival first, then the second point. The effects come in the same order, while the user
    // itself goes to the first.
    PacketWriter teleport = Message(119, kOther);
    V(teleport, {20, 0, 5});
    V(teleport, {30, 0, 5});
    Feed(teleport);
    ASSERT_EQ(pool->size(), 2u);
    ExpectVec((*pool)[0]->getPosition3D(), {20, 0, 5}, "effect at the arrival");
    ExpectVec((*pool)[1]->getPosition3D(), {30, 0, 5}, "effect at the second point");
    ExpectVec(other->pCharModel->getPosition3D(), {20, 0, 5}, "placed");
    ExpectVec(other->vMoveTarget, {20, 0, 5}, "target takes the place");
    EXPECT_FALSE(other->bPosCorrection);
    // The flag and the remaining distance are both cleared; a distance left over could still pull
    // the model away from its place.
    ExpectVec(other->vPosCorrection, {}, "no glide");
    ExpectVec(other->vPushVelocity, {}, "push stopped");
    EXPECT_FALSE(push->isVisible());
    EXPECT_FALSE(Moving(*other));

    // Emptied so that the single effect of the next message can be counted on its own.
    pool->clear();
    PacketWriter appear = Message(72, kOther);
    V(appear, {-4, 0, 2});
    V(appear, {7, 7, 7});
    Feed(appear);
    ASSERT_EQ(pool->size(), 1u);
    // (20, 0, 5) is where the teleport left the model, so the effect is made before the model
    // moves to (-4, 0, 2).
    ExpectVec(pool->front()->getPosition3D(), {20, 0, 5}, "effect where the model stood");
    ExpectVec(other->pCharModel->getPosition3D(), {-4, 0, 2}, "placed");
    ExpectVec(other->vMoveTarget, {-4, 0, 2}, "the second point is overwritten");
    EXPECT_FALSE(other->bPosCorrection);
    // Placed fully transparent, then faded in by an action on the clock; 1.1 s is just past its
    // end.
    EXPECT_EQ(other->pCharModel->getOpacity(), 0);
    m_rig.AdvanceTime(1.1f);
    EXPECT_EQ(other->pCharModel->getOpacity(), 255) << "faded in over 1 s";
    EXPECT_TRUE(scene->errors.empty());
}

// The shot end writes the slot's count; a weapon of shoot delay below 0.2 s ends the looping shot now,
// 0.2 s and slower keep the clip's own end, melee and charge weapons end after their clip.
TEST_F(MsgMoveTest, ShootEndByWeapon)
{
    // Expected after the end message: whether the shot bit is still set, and whether the cancel
    // has been put off to the end of the clip.
    struct Case
    {
        const char* name;
        float delay;
        unsigned char type;
        unsigned char charge;
        bool shotGoesOn;
        bool reserved;
    } cases[] = {
        {"fast", 0.1f, 0, 0, false, false},
        {"delay 0.2", 0.2f, 0, 0, true, false},
        {"melee", 0.05f, 6, 0, true, true},
        {"charge", 0.05f, 0, 1, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The user's weapon is the fixture's shared rifle, so changing it here changes what the
        // handler sees.
        rifle.m_fShootDelay = c.delay;
        rifle.m_byWeaponType = c.type;
        rifle.m_byChargeWeapon = c.charge;
        other->bReservedShotCancel = false;
        // Message 42 starts the shot and carries the direction to turn to; without a shot under
        // way the end message would have nothing to end.
        PacketWriter start = Message(42, kOther);
        V(start, {0, 0, -1});
        Feed(start);
        ASSERT_TRUE(other->uState & kShot);
        ExpectVec(other->pCharModel->getNodeToWorldTransform().back(), {0, 0, -1}, "turned to shoot");
        PacketWriter end = Message(43, kOther);
        end.U8(7);
        Feed(end);
        EXPECT_EQ(other->btShotCount[0], 7);
        EXPECT_EQ((other->uState & kShot) != 0, c.shotGoesOn);
        EXPECT_EQ(other->bReservedShotCancel, c.reserved);
        // Three of the four cases leave the shot going, so it is ended by hand before the next
        // one.
        scene->OffMotion(other, kShot);
    }
    EXPECT_TRUE(scene->errors.empty());
}

// Without a weapon in hand (slot 2 or more) there is no count to write: both slots keep theirs.
TEST_F(MsgMoveTest, ShootEndWithoutWeaponSlotWritesNoCount)
{
    // Four different values, so a write to a wrong slot or a neighbouring field can be told from
    // the others.
    other->btShotCount[0] = 3;
    other->btShotCount[1] = 4;
    other->btSpareAmmo[0] = 50;
    other->btSpareAmmo[1] = 60;
    // The first slot past the end, the next one and a large value: the index must be checked as a
    // range, not against one special number.
    for (unsigned char slot : {2, 3, 200})
    {
        other->btCurWeaponSlot = slot;
        PacketWriter end = Message(43, kOther);
        end.U8(9);
        Feed(end);
        EXPECT_EQ(other->btShotCount[0], 3);
        EXPECT_EQ(other->btShotCount[1], 4);
        EXPECT_EQ(other->btSpareAmmo[0], 50) << "the record beside the counts is left alone";
        EXPECT_EQ(other->btSpareAmmo[1], 60);
    }
    EXPECT_TRUE(scene->errors.empty());
}

// Reload: no start while dead; the end loads slots 0 and 1 and ends the motion; slot 2 changes nothing.
TEST_F(MsgMoveTest, ReloadStartAndEnd)
{
    // 20 shots fired and 100 rounds in reserve, the starting point for the sums below.
    other->btShotCount[0] = 20;
    other->btSpareAmmo[0] = 100;
    other->uState = kDead;
    Feed(Message(54, kOther));
    EXPECT_FALSE(other->uState & kReload) << "dead";
    other->uState = 0;
    Feed(Message(54, kOther));
    ASSERT_TRUE(other->uState & kReload);

    // Body of message 55: the slot, then the number of rounds loaded. A slot past 1 must leave the
    // counts and the reload motion as they are.
    PacketWriter slot2 = Message(55, kOther);
    slot2.U8(2).U8(5);
    Feed(slot2);
    EXPECT_TRUE(other->uState & kReload) << "slot 2 changes nothing";
    EXPECT_EQ(other->btShotCount[0], 20);
    EXPECT_EQ(other->btSpareAmmo[0], 100);

    PacketWriter slot0 = Message(55, kOther);
    slot0.U8(0).U8(5);
    Feed(slot0);
    EXPECT_FALSE(other->uState & kReload);
    // Loading 5 rounds takes 5 off both: the count holds shots fired, 20 - 5 = 15, and the reserve
    // pays for them, 100 - 5 = 95.
    EXPECT_EQ(other->btShotCount[0], 15);
    EXPECT_EQ(other->btSpareAmmo[0], 95);
    EXPECT_TRUE(scene->errors.empty());
}

// Jump-pad launch: glide, the target, the pad's direction, time and speed, the jump billboard played,
// both jump bits on.
TEST_F(MsgMoveTest, JumpPadLaunch)
{
    // Starts hidden, so its being visible afterwards shows that the launch played it.
    pf::SceneNode* board = pf::SceneNode::create();
    m_layer->addChild(board);
    board->setVisible(false);
    other->pSkillEffectNode[UserInfor::kJumpEffectNode] = board;
    // Four vectors (place, a direction, target, pad direction), then air time and launch value: 61
    // bytes with the head.
    PacketWriter w = Message(52, kOther);
    V(w, {2, 0, 2});
    V(w, {1, 0, 0});
    V(w, {40, 0, 2});
    // Already of length 1, since 0.36 + 0.64 = 1, so the comparison below holds as sent.
    V(w, {0.6f, 0.8f, 0});
    w.F32(0.5f).F32(3.0f);
    Feed(w);
    EXPECT_TRUE(other->uState & kJump);
    EXPECT_TRUE(other->uState & kJumpPad);
    EXPECT_TRUE(other->bLaunch);
    ExpectVec(other->vPosition, {2, 0, 2}, "glides");
    EXPECT_TRUE(other->bPosCorrection);
    ExpectVec(other->vMoveTarget, {40, 0, 2}, "target");
    ExpectVec(other->vLaunchVelocity, {0.6f, 0.8f, 0}, "pad direction");
    EXPECT_FLOAT_EQ(other->fAirTime, 0.5f);
    EXPECT_FLOAT_EQ(other->fLaunchValue, 3.0f);
    EXPECT_TRUE(board->isVisible());
    ExpectVec(board->getPosition3D(), {2, 0, 2}, "billboard at the launch");
    EXPECT_TRUE(scene->errors.empty());
}

// The small cases: jump ready, set position, weapon change, charge, casting and the equipment skill.
TEST_F(MsgMoveTest, SmallMotionMessages)
{
    // Jump ready glides like a move, which leaves a correction open for the next message to
    // cancel.
    PacketWriter ready = Message(45, kOther);
    V(ready, {5, 0, 5});
    V(ready, {0, 0, -2});
    Feed(ready);
    EXPECT_TRUE(other->uState & kJumpReady);
    EXPECT_TRUE(other->bPosCorrection);
    ExpectVec(other->vPosition, {5, 0, 5}, "jump ready glides");

    // Message 59 sets the logical place and drops the glide. No step has run since the start, so
    // the model is still at the origin and shows that this message does not touch it.
    PacketWriter set = Message(59, kOther);
    V(set, {-1, 2, -3});
    Feed(set);
    ExpectVec(other->vPosition, {-1, 2, -3}, "set position");
    EXPECT_FALSE(other->bPosCorrection);
    ExpectVec(other->vPosCorrection, {}, "glide stopped");
    ExpectVec(other->pCharModel->getPosition3D(), {}, "the model itself is not moved");

    PacketWriter weapon = Message(69, kOther);
    weapon.U8(1);
    Feed(weapon);
    EXPECT_EQ(other->btCurWeaponSlot, 1);

    // Cleared so that the charge bit is judged without the jump-ready motion from above.
    other->uState = 0;
    PacketWriter charge = Message(127, kOther);
    V(charge, {1, 0, 0});
    Feed(charge);
    EXPECT_TRUE(other->uState & kCharge);
    PacketWriter chargeEnd = Message(128, kOther);
    chargeEnd.F32(0.75f);
    Feed(chargeEnd);
    EXPECT_FALSE(other->uState & kCharge);
    EXPECT_FLOAT_EQ(other->fWeaponCharge, 0.75f);
    // User 99 does not exist. The message is dropped without a report, which the check at the end
    // of this test confirms.
    PacketWriter absent = Message(128, 99);
    absent.F32(1.0f);
    Feed(absent);

    // The same bytes are fed twice; only the game state changes in between, so it alone decides
    // whether the casting starts.
    PacketWriter casting = Message(101, kOther);
    casting.F32(2.0f);
    Feed(casting);
    EXPECT_FALSE(other->uState & kCasting) << "only in game state 1";
    Cloud::GameData::SetGameState(1);
    Feed(casting);
    EXPECT_TRUE(other->uState & kCasting);

    // Phases 0 and 1 and the unknown 7 all have to be read in full without a report.
    for (std::uint32_t phase : {0u, 1u, 7u})
    {
        PacketWriter equip = Message(129, kOther);
        equip.U32(phase);
        Feed(equip);
    }
    EXPECT_TRUE(scene->errors.empty());
}

// The local player's skill-on: the cool time restarts online for heroes other than 23 and 27, and only
// hero 23 reads on (its tank).
TEST_F(MsgMoveTest, SkillOnForTheLocalPlayer)
{
    // The second row differs from the first in the offline flag alone, the third and fourth in the
    // hero alone, so each condition is shown by itself.
    struct Case
    {
        unsigned char hero;
        bool offline;
        bool restarts;
    } cases[] = {{1, false, true}, {1, true, false}, {27, false, false}, {23, false, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.hero) * 10 + c.offline);
        me->btChar = c.hero;
        Cloud::NetData::SetIsOffline(c.offline);
        // The scene notes each restart in a list, which is emptied for each case.
        scene->coolTimeResets.clear();
        PacketWriter w = Message(102, kMe);
        w.U8(1);
        // Entity number and a 16-bit value, sent for hero 23. For the others the message ends
        // after the flag, and reading on would be reported as a short read.
        if (c.hero == 23)
            w.U32(77).I16(500);
        Feed(w);
        EXPECT_EQ(scene->coolTimeResets.size(), c.restarts ? 1u : 0u);
        EXPECT_FALSE(me->uState & kSkill) << "the local skill started on use";
    }
    EXPECT_TRUE(scene->errors.empty()) << "hero 27 reads nothing after the flag";

    // Hero 23 was the last case, so its tank is still there. It is found by the number from the
    // message, and the cast checks that it is of the tank's type.
    auto* tank = dynamic_cast<VivellyObject*>(g_EntityObjectManager.FindEntityObject(77));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->GetOwnerUserSeq(), kMe);
    // State 0 and a hidden mesh right after the message; the tank sets itself up on the clock,
    // seen at 0.4 s below.
    EXPECT_EQ(tank->GetState(), 0u);
    EXPECT_FALSE(tank->IsMeshVisible()) << "set up after its delay";
    EXPECT_EQ(tank->GetGameScene(), scene);
    EXPECT_EQ(me->uSkillEntityId, 77u);
    EXPECT_EQ(me->uPlacedObjectId[5], 77u) << "the skill button's shots find it";

    // Cut anywhere, the local player's tank record makes no tank.
    PacketWriter next = Message(102, kMe);
    next.U8(1).U32(78).I16(500);
    // The whole message has 12 bytes, so the cuts run from 1 to 11 and cover the head, the flag,
    // the number and the last value. Number 78 is new, so finding it would mean a tank made too
    // early.
    for (std::size_t cut = 1; cut < next.Size(); ++cut)
    {
        SCOPED_TRACE(cut);
        scene->errors.clear();
        Feed(next.Bytes(), cut);
        EXPECT_EQ(scene->errors.size(), 1u);
        EXPECT_EQ(g_EntityObjectManager.FindEntityObject(78), nullptr);
    }
    // Drops the report of the last cut before the whole message is fed again.
    scene->errors.clear();

    m_rig.AdvanceTime(0.4f);
    EXPECT_EQ(tank->GetState(), 1u);
    EXPECT_TRUE(tank->IsMeshVisible());
    PacketWriter again = Message(102, kMe);
    again.U8(1).U32(77).I16(500);
    Feed(again);
    // Still one tank, and in state 1: a tank made anew or set up again would be back in state 0.
    EXPECT_EQ(g_EntityObjectManager.Size(), 1u);
    EXPECT_EQ(tank->GetState(), 1u) << "an existing tank is left alone";
}

// Another user's skill-on starts the skill motion from its fields; hero 7 also sends its aim, hero 23
// its aim and its tank. Off ends the motion for every hero but 23.
TEST_F(MsgMoveTest, SkillOnOffForAnotherUser)
{
    // aim and tank say which extra fields the hero's message carries, and so what is written below
    // as well as what is expected.
    struct Case
    {
        unsigned char hero;
        bool aim;
        bool tank;
    } cases[] = {{1, false, false}, {7, true, false}, {23, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.hero));
        other->btChar = c.hero;
        other->uState = 0;
        // Reset because hero 7's aim would otherwise still be there for a later case.
        other->vSkillAimDir = pf::Float3{};
        // Flag, place and skill point for every hero; then the aim for heroes 7 and 23, and last
        // the tank's number and 16-bit value for 23.
        PacketWriter w = Message(102, kOther);
        w.U8(1);
        V(w, {6, 0, 6});
        V(w, {0, 0, -1});
        if (c.aim)
            V(w, {9, 1, 9});
        if (c.tank)
            w.U32(31).I16(800);
        Feed(w);
        EXPECT_TRUE(other->uState & kSkill) << "the skill start ran";
        ExpectVec(other->vSkillTarget, {0, 0, -1}, "skill point");
        ExpectVec(other->vSkillAimDir, c.aim ? pf::Float3{9, 1, 9} : pf::Float3{}, "aim");
        ExpectVec(other->vPosition, {6, 0, 6}, "glides");
        EXPECT_TRUE(other->bPosCorrection);
        // The game time set in SetUp.
        EXPECT_FLOAT_EQ(other->fSkillHoldStart, 5.0f);
        ExpectVec(other->pCharModel->getNodeToWorldTransform().back(), {0, 0, -1}, "faces the skill point");
        EXPECT_EQ(g_EntityObjectManager.FindEntityObject(31) != nullptr, c.tank);

        // The off form ends after the flag 0; no place or skill point follows.
        PacketWriter off = Message(102, kOther);
        off.U8(0);
        Feed(off);
        EXPECT_EQ((other->uState & kSkill) != 0, c.tank) << "hero 23's tank ends by its own messages";
    }
    auto* tank = dynamic_cast<VivellyObject*>(g_EntityObjectManager.FindEntityObject(31));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->GetTeam(), 1) << "the owner's team";
    // The owner keeps the tank's number, the same field as for the local player.
    EXPECT_EQ(other->uSkillEntityId, 31u);
    EXPECT_TRUE(scene->errors.empty());
}

// In the interest grid a user out of sight is placed, not glided.
TEST_F(MsgMoveTest, SkillOnOutOfSightStopsAtThePlace)
{
    // Sight matters only with an interest grid that is registered and enabled; both are undone at
    // the end because the grid is shared by the whole program.
    VillageGridMgr* grid = VillageGridMgr::GetInstance();
    Cloud::MapData::SetVillageGridManager(grid);
    grid->m_bEnable = 1;
    other->bVisible = false;
    other->btChar = 1;
    PacketWriter w = Message(102, kOther);
    w.U8(1);
    V(w, {6, 0, 6});
    V(w, {0, 0, 1});
    Feed(w);
    ExpectVec(other->vPosition, {6, 0, 6}, "place");
    // The place is taken over but no correction is left open, in contrast to the visible user in
    // the test above.
    EXPECT_FALSE(other->bPosCorrection);
    grid->m_bEnable = 0;
    Cloud::MapData::SetVillageGridManager(nullptr);
}

// Communication: an emoticon over the head fades out; a spray needs its 16 floats before anything.
TEST_F(MsgMoveTest, CommunicationMotion)
{
    // The balloon as the handler expects to find it: a child of the model under the emoticon tag,
    // holding the picture as tag 1 and the background as tag 2.
    pf::Billboard* balloon = pf::Billboard::create(pf::Billboard::Mode::ViewPointOriented);
    pf::ImageNode* picture = pf::ImageNode::create();
    pf::ImageNode* background = pf::ImageNode::create();
    balloon->addChild(picture, 0, 1);
    balloon->addChild(background, 0, 2);
    other->pCharModel->addChild(balloon, 0, GameScene::kTagModelEmoticon);

    // The first byte is the kind, 0 for an emoticon and 2 for a spray. The next two, 0 and 2 here,
    // pick the picture.
    PacketWriter emoticon = Message(75, kOther);
    emoticon.U8(0).U8(0).U8(2);
    Feed(emoticon);
    EXPECT_EQ(picture->getOpacity(), 255);
    EXPECT_EQ(picture->getTextureRect(), Communication::GetEmoticonSpriteInfo(0, 2).second);
    EXPECT_EQ(background->getOpacity(), 200);
    // Picture and background start from different opacities, 255 and 200, and both reach 0 by the
    // end of the fade.
    m_rig.AdvanceTime(3.1f);
    EXPECT_EQ(picture->getOpacity(), 0) << "faded out over 3 s";
    EXPECT_EQ(background->getOpacity(), 0);

    PacketWriter shortSpray = Message(75, kOther);
    shortSpray.U8(2).U8(1).U8(3);
    // One float short of the sixteen.
    for (int i = 0; i < 15; ++i)
        shortSpray.F32(0.0f);
    Feed(shortSpray);
    ASSERT_EQ(scene->errors.size(), 1u);
    EXPECT_EQ(scene->errors[0].first, PacketReceiver::kErrFloat);
    EXPECT_EQ(SpraySounds(), 0u) << "stopped before anything";

    PacketWriter spray = Message(75, kOther);
    spray.U8(2).U8(1).U8(3);
    for (int i = 0; i < 16; ++i)
        spray.F32(1.0f);
    Feed(spray);
    EXPECT_EQ(SpraySounds(), 1u);
    // The count is still the 1 from the short spray, so the whole one added no report.
    EXPECT_EQ(scene->errors.size(), 1u);

    // Kind 9 is unknown: it is passed over without a report.
    PacketWriter unknown = Message(75, kOther);
    unknown.U8(9).U8(0).U8(0);
    Feed(unknown);
    EXPECT_EQ(scene->errors.size(), 1u);
}

// Every message of the family whole, then every shorter prefix: one short-read report for the prefix,
// nothing for the whole, and what came before the cut stays applied.
TEST_F(MsgMoveTest, TruncationSweep)
{
    // Casting is accepted in this state, so message 101 runs its full path in the sweep.
    Cloud::GameData::SetGameState(1);
    struct Case
    {
        const char* name;
        // Writes the whole message; the sweep takes its length from the result, so the cuts follow
        // by themselves when a layout changes.
        std::function<void(PacketWriter&)> body;
        // Checked after each prefix of that many bytes.
        std::function<void(std::size_t, const UserInfor&)> kept;
        unsigned char hero = 4;
    };
    // For messages where the single report is all that is checked.
    const auto none = [](std::size_t, const UserInfor&) {};
    const std::vector<Case> cases = {
        {"40",
         [](PacketWriter& w) {
             V(V(w.U8(40).U32(kOther), {1, 2, 3}), {4, 5, 6});
         },
         none},
        {"46",
         [](PacketWriter& w) {
             V(V(w.U8(46).U32(kOther).F32(0.1f).U8(1), {1, 2, 3}), {4, 5, 6});
         },
         [](std::size_t cut, const UserInfor& u)
         {
             // Byte 5 completes the user number, and with it the jump begins. The air time fills
             // bytes 6 to 9, so it is there from a cut of 9 on and 0 before that.
             EXPECT_EQ((u.uState & kJump) != 0, cut >= 5) << "started before the fields";
             EXPECT_EQ(u.fAirTime, cut >= 9 ? 0.1f : 0.0f);
         }},
        {"72",
         [](PacketWriter& w) {
             V(V(w.U8(72).U32(kOther), {1, 2, 3}), {4, 5, 6});
         },
         none},
        {"103",
         [](PacketWriter& w) {
             // Head 5 plus place 12 is 17, and the stick's x needs 4 more: it is stored from a cut
             // of 21 on.
             V(V(w.U8(103).U32(kOther), {1, 2, 3}).F32(0.5f).F32(0.25f), {1, 0, 0});
         },
         [](std::size_t cut, const UserInfor& u)
         { EXPECT_EQ(u.fMoveInput[0], cut >= 21 ? 0.5f : 0.0f) << "stick x kept"; }},
        {"104",
         [](PacketWriter& w) {
             V(V(w.U8(104).U32(kOther).F32(0.1f).U8(0), {1, 2, 3}).F32(0.5f).F32(0.25f), {1, 0, 0});
         },
         [](std::size_t cut, const UserInfor& u)
         {
             EXPECT_EQ((u.uState & kJump) != 0, cut >= 5);
             // The air time and launch flag put 5 more bytes ahead of the place than in message
             // 103, so the stick's x is complete at 26 instead of 21.
             EXPECT_EQ(u.fMoveInput[0], cut >= 26 ? 0.5f : 0.0f);
         }},
        {"119",
         [](PacketWriter& w) {
             V(V(w.U8(119).U32(kOther), {1, 2, 3}), {4, 5, 6});
         },
         none},
        {"42",
         [](PacketWriter& w) {
             V(w.U8(42).U32(kOther), {1, 0, 0});
         },
         none},
        {"43", [](PacketWriter& w) { w.U8(43).U32(kOther).U8(4); }, none},
        {"45",
         [](PacketWriter& w) {
             V(V(w.U8(45).U32(kOther), {1, 2, 3}), {1, 0, 0});
         },
         none},
        {"52",
         [](PacketWriter& w)
         {
             V(V(V(V(w.U8(52).U32(kOther), {1, 2, 3}), {1, 0, 0}), {7, 0, 7}), {0, 1, 0});
             w.F32(0.5f).F32(2.0f);
         },
         [](std::size_t cut, const UserInfor& u)
         {
             // The place is complete at 5 + 12 = 17 and applied at once. The launch waits for all
             // four vectors, 5 + 48 = 53, but not for the two floats after them.
             ExpectVec(u.vPosition, cut >= 17 ? pf::Float3{1, 2, 3} : pf::Float3{}, "glided before the cut");
             EXPECT_EQ((u.uState & kJumpPad) != 0, cut >= 53) << "launched once the pad direction is in";
         }},
        {"54", [](PacketWriter& w) { w.U8(54).U32(kOther); }, none},
        {"55", [](PacketWriter& w) { w.U8(55).U32(kOther).U8(0).U8(3); }, none},
        {"59",
         [](PacketWriter& w) {
             V(w.U8(59).U32(kOther), {1, 2, 3});
         },
         none},
        {"69", [](PacketWriter& w) { w.U8(69).U32(kOther).U8(1); }, none},
        {"75 emoticon", [](PacketWriter& w) { w.U8(75).U32(kOther).U8(0).U8(0).U8(1); }, none},
        {"75 spray",
         [](PacketWriter& w)
         {
             w.U8(75).U32(kOther).U8(2).U8(0).U8(1);
             for (int i = 0; i < 16; ++i)
                 w.F32(0.5f);
         },
         none},
        {"101", [](PacketWriter& w) { w.U8(101).U32(kOther).F32(1.5f); }, none},
        {"102 hero 4",
         [](PacketWriter& w) {
             // The skill must not start from any prefix, even when the place has already arrived.
             V(V(w.U8(102).U32(kOther).U8(1), {1, 2, 3}), {0, 0, 1});
         },
         [](std::size_t, const UserInfor& u) { EXPECT_FALSE(u.uState & kSkill); }},
        {"102 hero 23",
         [](PacketWriter& w) {
             // 48 bytes in all, with the tank's number and value in the last 6. Neither the skill
             // nor the tank may come from a prefix, even one that lacks just the final byte.
             V(V(V(w.U8(102).U32(kOther).U8(1), {1, 2, 3}), {0, 0, 1}), {2, 0, 2}).U32(5).I16(9);
         },
         [](std::size_t, const UserInfor& u)
         {
             EXPECT_FALSE(u.uState & kSkill);
             EXPECT_EQ(g_EntityObjectManager.FindEntityObject(5), nullptr);
         },
         23},
        {"102 off", [](PacketWriter& w) { w.U8(102).U32(kOther).U8(0); }, none},
        {"127",
         [](PacketWriter& w) {
             V(w.U8(127).U32(kOther), {1, 0, 0});
         },
         none},
        {"128", [](PacketWriter& w) { w.U8(128).U32(kOther).F32(0.5f); }, none},
        {"129", [](PacketWriter& w) { w.U8(129).U32(kOther).U32(0); }, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PacketWriter w;
        c.body(w);
        const Bytes& bytes = w.Bytes();
        // Returns the user to a known state before each feed, so that what kept sees comes from
        // this prefix and not from the one before.
        const auto fresh = [&]
        {
            other->btChar = c.hero;
            other->uState = 0;
            other->fAirTime = 0.0f;
            other->fMoveInput[0] = other->fMoveInput[1] = 0.0f;
            other->vPosition = pf::Float3{};
            // Motions and fades started by an earlier prefix would otherwise keep running on the
            // model.
            other->pCharModel->stopAllActions();
            scene->errors.clear();
        };
        // Starts at 1 because the opcode is read from the first byte. The whole length is left out
        // here and fed after the loop, where no report is expected.
        for (std::size_t cut = 1; cut < bytes.size(); ++cut)
        {
            SCOPED_TRACE(cut);
            fresh();
            Feed(bytes, cut);
            // Asserted because the next line reads entry 0 of the reports.
            ASSERT_EQ(scene->errors.size(), 1u);
            EXPECT_EQ(scene->errors[0].second, bytes[0]);
            c.kept(cut, *other);
        }
        fresh();
        Feed(bytes, bytes.size());
        EXPECT_TRUE(scene->errors.empty()) << "whole";
    }
}

} // namespace
