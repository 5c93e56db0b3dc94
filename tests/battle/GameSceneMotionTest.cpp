// Motion bits and the clips they play: the bit table over the user's states, clip choice by kind and
// weapon, the shot loop, a shot's end by weapon kind, landing, and the drop-in flight.
#include "MotionFixture.h"

#include <string>

namespace
{

using battletest::MotionFixture;

class GameSceneMotionTest : public MotionFixture
{
};

// Each constant is a single bit with the value passed to OnMotion and OffMotion, so a state is
// their sum: kMove | kShot is 1 + 8 = 9. The tests compare uState as a whole, which also catches a
// bit that should have been cleared.
constexpr unsigned int kMove = 1, kJump = 2, kShot = 8, kDead = 16, kJumpReady = 32, kReload = 64,
                       kThrow = 128, kEquip = 512, kDropIn = 2048, kJumpPad = 4096, kFrozen = 8192;

TEST_F(GameSceneMotionTest, BitsAndClipsOverTheUsersStates)
{
    // Each row puts a user into one state, starts one motion and gives the full state word
    // expected afterwards. For example, a user at kJumpReady (32) that jumps must end at 2 and not
    // at 34, because the jump replaces the ready bit instead of joining it.
    const struct
    {
        const char* label;
        bool mine;
        unsigned int before;
        int motion;
        unsigned int after;
        const char* clip; // "" = nothing new plays
    } cases[] = {
        {"idle shoots", false, 0, kShot, kShot, "ch02_01_shot01.c3b"},
        {"moving shoots", false, kMove, kShot, kMove | kShot, "ch02_01_run_shot01_2.c3b"},
        {"idle starts to move", false, 0, kMove, kMove, "ch02_01_run01.c3b"},
        {"idle reloads", false, 0, kReload, kReload, "ch02_01_reload01.c3b"},
        {"moving throws", false, kMove, kThrow, kMove | kThrow, "ch02_01_run_grenade.c3b"},
        {"idle swaps", false, 0, kEquip, kEquip, "ch02_01_swap1.c3b"},
        {"idle gets ready to jump", false, 0, kJumpReady, kJumpReady, "ch02_01_jump01_1.c3b"},
        {"ready jumps", false, kJumpReady, kJump, kJump, "ch02_01_jump01_2.c3b"},
        {"dead ignores a shot", false, kDead, kShot, kDead, ""},
        {"dead ignores moving", false, kDead, kMove, kDead, ""},
        {"frozen ignores a shot", false, kFrozen, kShot, kFrozen, ""},
        {"frozen takes death", false, kFrozen, kDead, kDead, "ch02_01_die.c3b"},
        {"own flight ignores a shot", true, kDropIn, kShot, kDropIn, ""},
        {"another's flight ends first", false, kDropIn, kShot, kShot, "ch02_01_shot01.c3b"},
        {"jump pad bit only", false, 0, kJumpPad, kJumpPad, ""},
    };
    unsigned int seq = 10;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // A fresh user per row, numbered from 11, keeps a clip started by one row from being taken
        // for the result of the next.
        UserInfor& user = c.mine ? Me(++seq) : Armed(++seq);
        // The state is written directly and starts no clip, so an empty clip name below really
        // means that OnMotion started nothing.
        user.uState = c.before;
        scene->OnMotion(&user, c.motion);
        EXPECT_EQ(user.uState, c.after);
        EXPECT_EQ(ClipFile(user.pCharModel), c.clip);
        EXPECT_EQ(ClipFile(Companion(user)), c.clip) << "the companion plays a copy";
        // Leaves no local user behind for the next row. The two flight rows start from the same
        // bits and differ only in whose flight it is: the own flight refuses the shot, another
        // user's flight gives way to it.
        UserInfoManager::MyClient = nullptr;
    }
}

TEST_F(GameSceneMotionTest, ClipChoiceByWeaponAndMissingClips)
{
    // The rifle is changed after Armed has returned, so the clip choice has to read the weapon's
    // data when the motion starts.
    UserInfor& user = Armed(20);
    // Kind 3 animation type: the second reload and swap files.
    rifle.m_byAnimationType = 3;
    scene->OnMotion(&user, kReload);
    EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_reload02.c3b");

    // No weapon in hand: the clips of type 0.
    UserInfor& bare = Armed(21);
    // The rifle still has animation type 3 from the step above, so run07 shows that an empty hand
    // falls back to type 0 and does not keep using the rifle.
    bare.btCurWeaponSlot = 2;
    scene->OnMotion(&bare, kMove);
    EXPECT_EQ(ClipFile(bare.pCharModel), "ch02_01_run07.c3b");
    scene->OnMotion(&bare, kShot);
    EXPECT_EQ(ClipFile(bare.pCharModel), "") << "no shot clip without a weapon: nothing plays";
    EXPECT_EQ(bare.uState, kMove | kShot) << "the bits change all the same";

    // A swap whose clip is missing ends at once.
    UserInfor& swapper = Armed(22);
    // No swap clip exists for type 9. The motion time is 0 below, so the swap bit cannot be
    // cleared by elapsed time; it goes because there is no clip to wait for.
    rifle.m_byAnimationType = 9;
    swapper.uState = kEquip;
    swapper.fMotionTime = 0.0f;
    scene->OnMotionNone(&swapper);
    EXPECT_EQ(swapper.uState, 0u);
    // The running throw's clip ignores the weapon; once its length is reached the throw ends.
    swapper.uState = kMove | kThrow;
    // Type 9 is still set, yet a clip length is found for the running throw. One second reaches
    // that length, and ending the throw clears its bit alone: 1 + 128 becomes 1.
    swapper.fMotionTime = 1.0f;
    scene->OnMotionMove(&swapper, true);
    EXPECT_EQ(swapper.uState, kMove);

    // The rifle has type 9 here, so the 0 comes from the first argument, which is one of those in
    // the list below that ignore the weapon.
    EXPECT_EQ(UtilAnimation::GetAnimTypeByWeapon(17, &rifle), 0);
    EXPECT_EQ(UtilAnimation::GetAnimTypeByWeapon(10, nullptr), 0);
    // A type other than 0 is needed here, or the loop below could not tell an ignored weapon from
    // one that was used.
    rifle.m_byAnimationType = 4;
    EXPECT_EQ(UtilAnimation::GetAnimTypeByWeapon(10, &rifle), 4);
    for (unsigned char ignores : {2, 3, 4, 5, 6, 7, 14, 17, 18, 21})
        EXPECT_EQ(UtilAnimation::GetAnimTypeByWeapon(ignores, &rifle), 0) << int(ignores);
    Animate3DExtends* knife = UtilAnimation::CreateCharacterAnimate(10, &rifle);
    ASSERT_NE(knife, nullptr);
    EXPECT_EQ(knife->getClip()->getFile(), "ch02_01_knife01.c3b");
    // The same first argument that gave knife01 for type 4 gives idle07 without a weapon, the clip
    // of type 0.
    const StWeaponData* none = nullptr;
    Animate3DExtends* idle = UtilAnimation::CreateCharacterAnimate(10, none);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->getClip()->getFile(), "ch02_01_idle07.c3b");
}

TEST_F(GameSceneMotionTest, TheShotLoopsOnlyForFastNonChargeWeapons)
{
    // The rows separate three rules. A delay of 0.1 s loops and 0.2 s does not; type 6 loops even
    // at 0.5 s; and a charge weapon does not loop even at 0.05 s, so the charge flag outranks the
    // speed.
    const struct
    {
        const char* label;
        float delay;
        unsigned char type;
        unsigned char charge;
        bool loops;
    } cases[] = {
        {"machine gun 0.1 s", 0.1f, 0, 0, true},
        {"rifle 0.2 s", 0.2f, 0, 0, false},
        {"melee is slow yet loops", 0.5f, 6, 0, true},
        {"charge weapon never", 0.05f, 0, 1, false},
    };
    unsigned int seq = 30;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        rifle.m_fShootDelay = c.delay;
        rifle.m_byWeaponType = c.type;
        rifle.m_byChargeWeapon = c.charge;
        UserInfor& user = Armed(++seq);
        // The game time and the stale motion time differ from each other and from 0, so the checks
        // tell the two clocks apart: the shot's start is stamped with the game time 7.5, while the
        // motion time starts again from 0.
        Cloud::GameData::SetGameTime(7.5f);
        user.fMotionTime = 3.0f;
        scene->OnMotion(&user, kShot);
        EXPECT_EQ(Loops(user.pCharModel), c.loops);
        EXPECT_FLOAT_EQ(user.fShotMotionTime, 7.5f);
        EXPECT_FLOAT_EQ(user.fMotionTime, 0.0f);
    }
}

TEST_F(GameSceneMotionTest, AStandingShotEndsByWeaponKind)
{
    const struct
    {
        unsigned char kind;
        const char* clipAfter;
    } cases[] = {
        {0, ""},                   // the clip stops and leaves the pose
        {1, ""},                   // the same
        {6, "ch02_01_idle01.c3b"}, // melee goes back to idle
        {3, "ch02_01_shot01.c3b"}, // others let the shot play out
    };
    unsigned int seq = 40;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        rifle.m_byWeaponType = c.kind;
        UserInfor& user = Armed(++seq);
        scene->OnMotion(&user, kShot);
        // No frame passes between the two calls, so a changed clip is the work of OffMotion and
        // not of the shot running out.
        scene->OffMotion(&user, kShot);
        EXPECT_EQ(user.uState, 0u);
        EXPECT_EQ(ClipFile(user.pCharModel), c.clipAfter);
    }
    // Moving, the run-after-shot clip loops.
    UserInfor& runner = Armed(49);
    // The table's last row left kind 3 in the shared rifle; kind 0 would stop the clip for a
    // standing user, which makes the running case below a real contrast.
    rifle.m_byWeaponType = 0;
    runner.uState = kMove;
    scene->OnMotion(&runner, kShot);
    scene->OffMotion(&runner, kShot);
    EXPECT_EQ(ClipFile(runner.pCharModel), "ch02_01_run_shot01_1.c3b");
    EXPECT_TRUE(Loops(runner.pCharModel));
}

TEST_F(GameSceneMotionTest, MovingAndLanding)
{
    UserInfor& user = Armed(50);
    scene->OnMotion(&user, kMove, true);
    // The action's address serves as its identity: the same pointer means the run was left alone,
    // another one means it was started again.
    pf::Action* first = Running(user.pCharModel);
    user.fMotionTime = 0.7f;
    scene->OnMotion(&user, kMove, false);
    EXPECT_EQ(Running(user.pCharModel), first) << "without restart the run goes on";
    EXPECT_FLOAT_EQ(user.fMotionTime, 0.7f);
    scene->OnMotion(&user, kMove, true);
    EXPECT_NE(Running(user.pCharModel), first);
    EXPECT_FLOAT_EQ(user.fMotionTime, 0.0f);

    // Landing clears the jump values even when the jump bit is not set.
    user.bJumpStart = true;
    user.vLaunchVelocity = {1, 2, 3};
    user.fLaunchValue = 4.0f;
    scene->OffMotion(&user, kJump);
    EXPECT_FALSE(user.bJumpStart);
    EXPECT_FLOAT_EQ(user.vLaunchVelocity.y, 0.0f);
    EXPECT_FLOAT_EQ(user.fLaunchValue, 0.0f);
    EXPECT_EQ(user.uState, kMove);

    // A landing after a jump pad clears both bits and shows the shadow.
    pf::SceneNode* shadow = pf::SceneNode::create();
    user.pCharModel->addChild(shadow, 0, GameScene::kTagModelShadow);
    // Overwriting the state also drops kMove, so the landing below ends in the idle clip and not
    // in a run.
    user.uState = kJumpReady;
    scene->OnMotion(&user, kJump);
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_TRUE(user.bJumpStart);
    // Both bits are now set, 2 + 4096, and ending the jump alone must bring the state to 0.
    user.uState |= kJumpPad;
    scene->OffMotion(&user, kJump);
    EXPECT_EQ(user.uState, 0u);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_idle01.c3b");

    // Stopping while throwing shows idle from the start; running on continues the running throw.
    user.uState = kMove | kThrow;
    user.fMotionTime = 0.4f;
    scene->OffMotion(&user, kMove);
    EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_idle01.c3b");
    EXPECT_FLOAT_EQ(user.fMotionTime, 0.0f);
    // The time already spent in the throw. Although the call below asks for a restart, the running
    // throw has to begin at 0.4 s, or the throw would play its start a second time.
    user.fMotionTime = 0.4f;
    scene->OnMotion(&user, kMove, true);
    Animate3DExtends* rest = ClipAction(user.pCharModel);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->getClip()->getFile(), "ch02_01_run_grenade.c3b");
    EXPECT_FLOAT_EQ(rest->getFromTime(), 0.4f);
}

TEST_F(GameSceneMotionTest, TheSwapEndsWithItsClipAndALeftUserIsLeftAlone)
{
    UserInfor& user = Armed(60);
    scene->OnMotion(&user, kEquip);
    // Five frames make 0.5 s, just short of the swap's 0.6 s, so the bit must still be set. Three
    // more make 0.8 s.
    m_rig.AdvanceFrames(5, 0.1f);
    EXPECT_EQ(user.uState, kEquip);
    m_rig.AdvanceFrames(3, 0.1f); // past the 0.6 s swap
    EXPECT_EQ(user.uState, 0u);
    EXPECT_EQ(ClipFile(user.pCharModel), "ch02_01_idle01.c3b");

    scene->OnMotion(&user, kEquip);
    // Holds the model beyond the user's removal, so that its clip can still be asked for
    // afterwards.
    pf::Ref<pf::ModelNode> model(user.pCharModel);
    Manager::User()->RemoveUserByUserSeq(60, [](UserInfor&) {});
    m_rig.AdvanceFrames(8, 0.1f); // the swap's end finds nobody and does nothing
    EXPECT_EQ(ClipFile(model.get()), "");
}

TEST_F(GameSceneMotionTest, TheDropInFlightEndsTheOtherMotionsAndItsLandingStopsTheFlight)
{
    UserInfor& me = Me(70);
    UserInfor& mate = Armed(71);
    // The local user and the mate share team 0 and the foe is on team 1, which decides whose name
    // panel stays visible during the flight.
    me.btTeam = mate.btTeam = 0;
    UserInfor& foe = Armed(72);
    foe.btTeam = 1;
    for (UserInfor* user : {&mate, &foe})
    {
        user->pCharModel->addChild(pf::SceneNode::create(), 0, GameScene::kTagModelNamePanel);
        // Four motions at once, 1 + 8 + 64 + 32 = 105; the flight must replace them all and leave
        // 2048 alone.
        user->uState = kMove | kShot | kReload | kJumpReady;
        scene->OnMotion(user, kDropIn);
        EXPECT_EQ(user->uState, kDropIn);
    }
    EXPECT_TRUE(mate.pCharModel->getChildByTag(GameScene::kTagModelNamePanel)->isVisible());
    EXPECT_FALSE(foe.pCharModel->getChildByTag(GameScene::kTagModelNamePanel)->isVisible());

    // A repeating action has no end of its own, so its absence after OffMotion shows that the
    // landing stopped it.
    pf::Action* flight = pf::RepeatForever::create(pf::Delay::create(1.0f));
    flight->setTag(GameScene::kTagDropInFlight);
    mate.pCharModel->runAction(flight);
    scene->OffMotion(&mate, kDropIn);
    EXPECT_EQ(mate.pCharModel->getActionByTag(GameScene::kTagDropInFlight), nullptr);
    EXPECT_EQ(mate.uState, 0u);
}

} // namespace
