// The town's motion state machine: the bits and clips each motion leaves, the jump from crouch to
// landing, the toy rides, death and its respawn delays, and the balloon's key-frame show.
#include "TownMoveFixture.h"

#include "Map/VillageGridMgr.h"
#include "System/InteractionSystem.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilCharSprite.h"

#include "pf/Sound.h"

#include <functional>

namespace
{
// The value doubles as the toy's child index: the fixture's Toy() looks under kTagToyBase plus
// this number, so the balloon is found with 2 and the pogo stick with 3.
constexpr TAG_TOY kBalloon = static_cast<TAG_TOY>(2);
constexpr TAG_TOY kPogo = static_cast<TAG_TOY>(3);

// Counts over the recorder's whole log, which is not emptied here. Callers therefore take a count
// before the step and compare the difference, so sounds from earlier steps do not matter.
int SoundsPlayed(const std::string& file)
{
    int n = 0;
    for (const auto& event : pf::AudioRecorder::Get().Log())
        if (event.file == file)
            ++n;
    return n;
}
} // namespace

class TownMotionTest : public TownMoveFixture
{
};

// One row per transition: the user's bits and toys before, the call, the bits and the running clip
// after ("same" = the clip action before is still the running one).
TEST_F(TownMotionTest, TransitionTable)
{
    using Call = std::function<void(TownScene&, UserInfor&)>;
    // Motion and keep are captured by value because the returned call is stored in the table and
    // runs later, in the loop, when this lambda's parameters are gone. The user is passed in at
    // that time, since each row gets its own.
    auto on = [](int motion, bool keep) -> Call
    { return [=](TownScene& t, UserInfor& u) { t.OnMotion(&u, motion, keep); }; };
    auto off = [](int motion) -> Call
    { return [=](TownScene& t, UserInfor& u) { t.OffMotion(&u, motion); }; };
    auto offToy = [](int motion) -> Call
    { return [=](TownScene& t, UserInfor& u) { t.OffMotionToy(&u, motion); }; };
    // Cannot collide with a real clip name, as ClipFile() results begin with "town_clip_".
    const std::string same = "same";
    const struct
    {
        const char* label;
        bool local;
        // A bit mask, so states combine: 1 walking, 2 airborne, 8 shot, 16 dead, 32 crouching,
        // 2048 interrupted, 4096 jump stand, 8192 ice. The row "landing while walking walks"
        // starts at 2 | 1 = 3, loses the 2 and ends at 1, and that remaining bit selects the walk
        // clip.
        unsigned int before;
        int toy; // 0 none
        Call call;
        unsigned int after;
        std::string clip;
    } cases[] = {
        {"idle starts walking", true, 0, 0, on(1, false), 1, ClipFile(1, 0)},
        {"walking again keeps its clip", true, 1, 0, on(1, false), 1, same},
        {"walking with keep restarts", true, 1, 0, on(1, true), 1, ClipFile(1, 0)},
        {"stop enters idle", true, 1, 0, off(1), 0, ClipFile(0, 0)},
        {"stop while standing does nothing", true, 0, 0, off(1), 0, same},
        {"dead stays dead", false, 16, 0, on(1, false), 16, same},
        {"balloon rider with keep: nothing", false, 0, 2, on(1, true), 0, same},
        {"balloon rider without keep: the bit only", false, 0, 2, on(1, false), 1, same},
        {"local interrupt blocks every motion", true, 2048, 0, on(1, false), 2048, same},
        {"another player's interrupt ends first", false, 2048, 0, on(1, false), 1, ClipFile(1, 0)},
        {"walking other player interrupted ends idle", false, 1, 0, on(2048, false), 0, ClipFile(0, 0)},
        {"walking local player interrupted keeps the bit", true, 1, 0, on(2048, false), 2048, same},
        {"crouch", true, 0, 0, on(32, false), 32, ClipFile(13, 5)},
        {"take-off leaves the crouch", true, 32, 0, on(2, false), 2, ClipFile(12, 5)},
        {"landing while walking walks", true, 2 | 1, 0, off(2), 1, ClipFile(1, 0)},
        {"landing from a jump stand", false, 2 | 4096, 0, off(2), 0, ClipFile(0, 0)},
        {"landing while not airborne", true, 0, 0, off(2), 0, same},
        {"marker restarts the walk", true, 1, 0, off(0x8000), 1, ClipFile(1, 0)},
        {"marker enters nothing itself", true, 0, 0, on(0x8000, false), 0, same},
        {"shot bit only", false, 0, 0, on(8, false), 8, same},
        {"ice bit only", false, 0, 0, on(8192, false), 8192, same},
        {"ice bit cleared", false, 8192 | 1, 0, off(8192), 1, same},
        {"pogo idle", true, 0, 3, on(0, false), 0, ClipFile(27, 1)},
        {"pogo walk", true, 0, 3, on(1, false), 1, ClipFile(27, 4)},
        {"pogo crouch", true, 0, 3, on(32, false), 32, ClipFile(27, 2)},
        {"pogo take-off", true, 32, 3, on(2, false), 2, ClipFile(27, 3)},
        {"pogo landing walks on the pogo", true, 2 | 1, 3, offToy(2), 1, ClipFile(27, 4)},
        {"pogo landing stands on the pogo", true, 2, 3, offToy(2), 0, ClipFile(27, 1)},
        {"pogo walk not while airborne", true, 2, 3, on(1, false), 3, same},
    };
    unsigned int seq = 3000;
    for (const auto& c : cases)
    {
        // A fresh user with its own sequence, from 3001 on, keeps a row from inheriting bits, toys
        // or actions from the row before it.
        UserInfor* user = AddTownUser(++seq, c.local);
        // Written straight into the field instead of through OnMotion, so that preparing a row
        // runs no transition of its own.
        user->uState = c.before;
        if (c.toy != 0)
            UtilChar::SetToyState(*user, static_cast<TAG_TOY>(c.toy));
        // Deliberately not zero, so that a call that clears the velocity can be told from one that
        // leaves it alone.
        user->vLaunchVelocity = pf::Float3{1.0f, 2.0f, 3.0f};
        // An airborne start needs more than the bit: the jump flag is set and child 1 of the model
        // is hidden, which is what a take-off leaves behind. A landing then has something to undo.
        user->bJumpStart = (c.before & 2) != 0;
        if (c.before & 2)
            user->pCharModel->getChildByTag(1)->setVisible(false);
        // Something runs beforehand, so that "same" can tell a restart.
        UtilCharSprite::UpdateAnimation(user->pCharModel, Cloud::CharData::GetCharacterAnimation(1, 0),
                                        UtilCharSprite::RepeatForever, 2000, true);
        // Restarts are judged by the action object and not by the file name. In "walking with keep
        // restarts" the clip is 1_0 before and after, so only a different action shows that it
        // started again.
        pf::Action* running = user->pCharModel->getActionByTag(2000);
        c.call(*town, *user);
        EXPECT_EQ(user->uState, c.after) << c.label;
        if (c.clip == same)
        {
            EXPECT_EQ(user->pCharModel->getActionByTag(2000), running) << c.label;
        }
        else
        {
            EXPECT_NE(user->pCharModel->getActionByTag(2000), running) << c.label;
            EXPECT_EQ(MotionClip(*user), c.clip) << c.label;
        }
        // Rows that lose the airborne bit must also show child 1 again and drop the jump flag.
        // "pogo walk not while airborne" goes from 2 to 3, keeps the bit, and is not checked here.
        if ((c.before & 2) && !(c.after & 2))
        {
            EXPECT_TRUE(user->pCharModel->getChildByTag(1)->isVisible()) << c.label;
            EXPECT_FALSE(user->bJumpStart) << c.label;
        }
        // The opposite direction, crouch to airborne: 32 becomes 2, the jump flag goes up and
        // child 1 disappears, on foot as on the pogo.
        if ((c.before & 32) && (c.after & 2))
        {
            EXPECT_TRUE(user->bJumpStart) << c.label;
            EXPECT_FALSE(user->pCharModel->getChildByTag(1)->isVisible()) << c.label;
        }
        // Ending a jump that never began changes neither bits nor clip, yet it still zeroes the
        // launch velocity.
        if (std::string(c.label) == "landing while not airborne")
        {
            EXPECT_TRUE(user->vLaunchVelocity.isZero()) << c.label;
        }
        // AddTownUser() forgets the previous local player only when it adds a local one. Without
        // this, a following row for another player would run with this row's user still registered
        // as the local player.
        if (c.local)
            UserInfoManager::MyClient = nullptr;
    }
}

// Crouch, then the per-user step takes off once the crouch lasted 0.1 s: the dust shows, the jump
// sound plays (the pogo's own on the pogo); a landing walks on.
TEST_F(TownMotionTest, JumpFromCrouchToLanding)
{
    for (int toy : {0, 3})
    {
        UserInfor* me = AddTownUser(toy == 0 ? 1001 : 1002, true);
        // Hidden first, so that only the take-off can make it visible.
        pf::SceneNode* dust = me->pSkillEffectNode[UserInfor::kJumpEffectNode];
        ASSERT_NE(dust, nullptr);
        dust->setVisible(false);
        // Moved away from the origin, where players join, so that the dust's position proves it
        // was taken from the model.
        me->pCharModel->setPosition3D(pf::Float3{3.0f, 1.0f, 4.0f});
        if (toy != 0)
            UtilChar::SetToyState(*me, kPogo);
        // Only enters the crouch; the bit for being airborne comes later from updateState().
        town->CallJump();
        ASSERT_TRUE(UtilChar::IsInState(*me, 32)) << toy;
        // The limit is strict and is compared with the time as set here: 0.1 stays crouched, 0.11
        // takes off. The 1/30 s passed to the step must not count towards it beforehand, since 0.1
        // + 0.033 would already be past the limit.
        me->fMotionTime = 0.1f;
        town->updateState(me, 1.0f / 30.0f);
        EXPECT_TRUE(UtilChar::IsInState(*me, 32)) << "not after exactly 0.1 s";
        me->fMotionTime = 0.11f;
        const int jumps = SoundsPlayed("jump.ogg");
        const int bounces = SoundsPlayed("skykong.ogg");
        town->updateState(me, 1.0f / 30.0f);
        EXPECT_EQ(me->uState, 2u) << toy;
        EXPECT_TRUE(me->bLaunch);
        EXPECT_TRUE(dust->isVisible());
        EXPECT_EQ(dust->getPosition3D(), (pf::Float3{3.0f, 1.0f, 4.0f}));
        EXPECT_EQ(SoundsPlayed("jump.ogg") - jumps, toy == 0 ? 1 : 0);
        EXPECT_EQ(SoundsPlayed("skykong.ogg") - bounces, toy == 0 ? 0 : 1);
        EXPECT_EQ(MotionClip(*me), toy == 0 ? ClipFile(12, 5) : ClipFile(27, 3));

        // Walking is added in mid-air, giving 3. The landing removes 2 and must find the 1 to
        // choose walking over idle. On the pogo the landing goes through OffMotionToy, which stays
        // with the toy's clips.
        me->uState |= 1;
        if (toy == 0)
            town->OffMotion(me, 2);
        else
            town->OffMotionToy(me, 2);
        EXPECT_EQ(me->uState, 1u);
        EXPECT_EQ(MotionClip(*me), toy == 0 ? ClipFile(1, 0) : ClipFile(27, 4));
        UserInfoManager::MyClient = nullptr;
    }
}

// The landing of the local player's jump-stand flight tells the server where it came down, only
// with the grid manager on and a game running.
TEST_F(TownMotionTest, JumpStandLandingSendsThePositionWhenTheGridIsOn)
{
    UserInfor* me = AddLocalPlayer();
    VillageGridMgr* grid = VillageGridMgr::GetInstance();
    Cloud::MapData::SetVillageGridManager(grid);
    // The first row meets all three conditions: grid on, game running, jump-stand bit set. Each of
    // the others drops exactly one of them and must send nothing.
    const struct
    {
        std::uint8_t gridOn;
        unsigned char gameState;
        unsigned int state;
        bool sends;
    } cases[] = {{1, 1, 2 | 4096, true}, {0, 1, 2 | 4096, false}, {1, 0, 2 | 4096, false}, {1, 1, 2, false}};
    for (const auto& c : cases)
    {
        grid->m_bEnable = c.gridOn;
        Cloud::GameData::SetGameState(c.gameState);
        me->uState = c.state;
        town->OffMotion(me, 2);
        EXPECT_EQ(me->uState, 0u);
        // Compares the whole list, so a second message would fail as well. The opcode is the first
        // byte of a message body.
        EXPECT_EQ(SentOpcodes(), c.sends ? std::vector<std::uint8_t>{68} : std::vector<std::uint8_t>{})
            << int(c.gridOn) << int(c.gameState) << c.state;
    }
    // The grid manager is a shared instance and MapData keeps the pointer, so both are put back
    // for the tests that follow.
    grid->m_bEnable = 0;
    Cloud::MapData::SetVillageGridManager(nullptr);
}

TEST_F(TownMotionTest, RespawnDelaysByMode)
{
    // Indexed by mode, in seconds: mode 1 waits 5, mode 2 waits 7, mode 6 does not wait. The loop
    // bound must match the number of entries.
    const float delays[] = {7, 5, 7, 7, 5, 5, 0, 5, 5, 7, 0, 7, 0, 0, 0, 0, 7, 0};
    for (int mode = 0; mode < 18; ++mode)
    {
        Cloud::MapData::SetMode(static_cast<unsigned char>(mode));
        EXPECT_FLOAT_EQ(TownScene::GetReSpawnTime(), delays[mode]) << mode;
    }
    // A mode beyond the table falls back to no delay.
    Cloud::MapData::SetMode(200);
    EXPECT_FLOAT_EQ(TownScene::GetReSpawnTime(), 0.0f);
}

// Death clears every motion and ride, and a second death restarts the clip and the respawn time.
TEST_F(TownMotionTest, DeathResetsEverythingAndRestartsOnASecondDeath)
{
    UserInfor* me = AddLocalPlayer();
    // Mode 1 has a delay of 5 s, so dying at game time 20 gives a respawn at 25, and dying again
    // at 30 gives 35.
    Cloud::MapData::SetMode(1);
    Cloud::GameData::SetGameTime(20.0f);
    town->OnMotionBalloon(me, pf::Rgb8{1, 2, 3}, 200);
    // Added after the balloon ride starts, because starting the ride clears the walking bit.
    me->uState |= 1 | 2 | 8;
    me->fSkillTime = 3.0f;
    const int deaths = SoundsPlayed("die.ogg");
    town->OnMotion(me, 16, false);
    EXPECT_EQ(me->uState, 16u);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon));
    EXPECT_FALSE(Toy(*me, 2)->GetMesh()->isVisible());
    EXPECT_FLOAT_EQ(me->fRespawnTime, 25.0f);
    EXPECT_EQ(me->fSkillTime, 0.0f);
    EXPECT_EQ(MotionClip(*me), ClipFile(14, 5));
    EXPECT_EQ(SoundsPlayed("die.ogg") - deaths, 1);

    pf::Action* first = me->pCharModel->getActionByTag(2000);
    Cloud::GameData::SetGameTime(30.0f);
    // Being dead blocks walking, as the transition table shows, but not another death: the same
    // motion gets a new action and a new respawn time.
    town->OnMotion(me, 16, false);
    EXPECT_NE(me->pCharModel->getActionByTag(2000), first);
    EXPECT_FLOAT_EQ(me->fRespawnTime, 35.0f);
    town->ClearUserState(me, 0);
    EXPECT_EQ(me->uState, 0u);
    EXPECT_EQ(MotionClip(*me), ClipFile(0, 0));
}

// The balloon shows when its ride's clip reaches key frame 1 and names a user in the registry; an
// event without that key, or for a user who left, shows nothing.
TEST_F(TownMotionTest, BalloonShowsAtItsKeyFrame)
{
    UserInfor* me = AddLocalPlayer();
    // Connects the clip player to the town: advancing the rig plays the clip, the clip raises the
    // key-frame event, and this listener hands it to the handler that shows the mesh.
    pf::EventRouter::Get().addCustomListener(pf::ClipPlayer::kKeyFrameEvent, [this](pf::CustomEvent& event)
                                             { town->AnimNotifyShowBalloonMesh(event); });
    pf::ModelNode* balloon = Toy(*me, 2)->GetMesh();
    me->uState = 1;
    town->OnMotionBalloon(me, pf::Rgb8{10, 20, 30}, 180);
    EXPECT_TRUE(UtilChar::IsToyState(*me, kBalloon));
    EXPECT_EQ(me->uState, 0u) << "the ride leaves the walk";
    EXPECT_EQ(MotionClip(*me), ClipFile(27, 0));
    EXPECT_EQ(balloon->getColor(), (pf::Rgb8{10, 20, 30}));
    EXPECT_EQ(balloon->getOpacity(), 180);
    EXPECT_FALSE(balloon->isVisible());
    // The first step ends at 1/60 s, before the key; the second brings the total to 0.05 s, past
    // it.
    rig.Advance(1.0f / 60.0f);
    EXPECT_FALSE(balloon->isVisible()) << "before frame 1";
    rig.Advance(1.0f / 30.0f);
    EXPECT_TRUE(balloon->isVisible());

    // The second row carries the sequence of the real player, 1001, so it can only be refused for
    // its key name. The third has the right key but a sequence nobody joined with.
    const struct
    {
        const char* label;
        pf::VariantMap info;
    } ignored[] = {
        {"no user info", {}},
        {"another key", {{"user", pf::Variant(std::uint32_t{1001})}}},
        {"a user not in the registry", {{"userSeq", pf::Variant(std::uint32_t{4242})}}},
    };
    for (const auto& c : ignored)
    {
        // The ride above left the balloon visible, so it is hidden before each event.
        balloon->setVisible(false);
        pf::CustomEvent event;
        event.name = pf::ClipPlayer::kKeyFrameEvent;
        event.userInfo = c.info;
        pf::EventRouter::Get().dispatchCustomEvent(event);
        EXPECT_FALSE(balloon->isVisible()) << c.label;
    }

    // The balloon jump lifts without a clip change; the end of the ride pops the balloon and stands.
    town->OnMotion(me, 2, false);
    EXPECT_TRUE(UtilChar::IsInState(*me, 2));
    EXPECT_TRUE(me->bLaunch);
    EXPECT_EQ(MotionClip(*me), ClipFile(27, 0));
    town->OffMotionBalloon(me);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kBalloon));
    EXPECT_FALSE(balloon->isVisible());
    EXPECT_EQ(MotionClip(*me), ClipFile(0, 0));
}

// Getting off the pogo stick hides it and walks or stands on foot; the balloon takes over from it.
TEST_F(TownMotionTest, PogoOffAndToyModes)
{
    UserInfor* me = AddLocalPlayer();
    UtilChar::SetToyState(*me, kPogo);
    town->OnMotion(me, 1, false);
    EXPECT_EQ(MotionClip(*me), ClipFile(27, 4));
    EXPECT_TRUE(Toy(*me, 3)->GetMesh()->isVisible());
    // SetOffMotionPogo() is called with the toy state already cleared, and the walking bit is
    // still set, so the clip changes from the pogo's 27_4 to 1_0 on foot. SetOffToyMode(), used
    // below, clears the toy state itself.
    UtilChar::ResetToyState(*me, kPogo);
    town->SetOffMotionPogo(me);
    EXPECT_FALSE(Toy(*me, 3)->GetMesh()->isVisible());
    EXPECT_EQ(MotionClip(*me), ClipFile(1, 0));

    UtilChar::SetToyState(*me, kPogo);
    Toy(*me, 3)->SetVisibleMesh(true);
    town->SetOffToyMode(me, kPogo);
    EXPECT_FALSE(UtilChar::IsToyState(*me, kPogo));
    EXPECT_FALSE(Toy(*me, 3)->GetMesh()->isVisible());
    // With the toy node gone, SetOffToyMode() must leave the toy state as it was.
    me->pCharModel->removeChildByTag(TownScene::kTagToyBase + 3);
    UtilChar::SetToyState(*me, kPogo);
    town->SetOffToyMode(me, kPogo);
    EXPECT_TRUE(UtilChar::IsToyState(*me, kPogo)) << "without the toy nothing changes";
    // There is nothing to compare for a null user; the three calls only have to return.
    town->OffMotion(nullptr, 1);
    town->OnMotion(nullptr, 1, false);
    town->updateState(nullptr, 0.0f);
}

// While the player talks to someone through the interaction menu, every walker stops at its next
// step; without an interaction, or for the dead, the step leaves the walk alone.
TEST_F(TownMotionTest, OpenInteractionStopsWalkers)
{
    AddLocalPlayer();
    UserInfor* other = AddTownUser(2002, false);
    // Bit 4 is dropped together with the walk, and also when it stands alone: 5 and 4 both become
    // 0. The dead walker keeps its 17 even with the interaction open.
    const struct
    {
        bool interaction;
        unsigned int before;
        unsigned int after;
    } cases[] = {{true, 1 | 4, 0}, {true, 4, 0}, {false, 1 | 4, 1 | 4}, {true, 16 | 1, 16 | 1}};
    for (const auto& c : cases)
    {
        if (c.interaction)
            InteractionSystem::InteractWith(*other);
        // Set after the interaction opens, so the step starts from exactly the row's bits.
        other->uState = c.before;
        town->updateState(other, 1.0f / 30.0f);
        EXPECT_EQ(other->uState, c.after) << c.interaction << " " << c.before;
        // Runs for each row, including the one that opened nothing, so that no interaction carries
        // over into the next.
        InteractionSystem::FinishInteraction();
    }
}
