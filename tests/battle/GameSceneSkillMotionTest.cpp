// The skill motion: its start (clip, timers, voice, each hero's start action), its moments and ends
// per hero over fixed steps, the dispatch to the heroes' routines, and the small skill services.
#include "MotionFixture.h"

#include "App/GameSoundMgr.h"
#include "Effects/EffectMgr.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/CookObject.h"
#include "Hero/CookerSkillObject.h"
#include "Hero/PlugObject.h"
#include "Hero/SkillAir.h"
#include "Hero/SkillIron.h"
#include "Map/LayoutConstants.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Mode/ModeMgr.h"
#include "Mode/SprayMode.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "System/UpdateUserSystem.h"
#include "UI/Game/UIBuff.h"

#include "support/SentMessages.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <list>
#include <string>
#include <unordered_set>
#include <vector>

namespace
{

using battletest::MotionFixture;
using battletest::SpyScene;

// Each state is a single bit of uState, so states combine with | and are tested with &.
constexpr unsigned int kMove = 1, kJump = 2, kDead = 16, kSkill = 256, kFrozen = 8192;
// Times in these tests are counted in thirtieths of a second. A moment fires on the first step
// that reaches it, so 0.5 s falls on step 15 and the table's 1.2 s on step 36.
constexpr float kStep = 1.0f / 30.0f;
// Every hero's table arguments, so that holding and invoke times are this.
constexpr float kArg = 1.2f;

// Records what the skill motion calls of the heroes' own areas.
class SkillSpy : public SpyScene
{
public:
    // This and the following routine overrides replace the heroes' own skill code with a record,
    // so a test sees that the dispatch arrived without running what lies behind it.
    void UpdateAssaultSkill(UserInfor* u) override { Routine(u); }
    void UpdateBomberSkill(UserInfor* u) override { Routine(u); }
    void UpdateGhostSkill(UserInfor* u) override { Routine(u); }
    void UpdateLauncherSkill(UserInfor* u) override { Routine(u); }
    void UpdateDesperadoSkill(UserInfor* u) override { Routine(u); }
    void UpdateMyocatSkill(UserInfor* u) override { Routine(u); }
    void UpdateCarogSkill(UserInfor* u) override { Routine(u); }
    void UpdateWheellegSkill(UserInfor* u) override { Routine(u); }
    void UpdateCreamySkill(UserInfor* u) override { Routine(u); }
    void UpdateAirSkill(UserInfor* u) override { Routine(u); }
    void UpdateBlade(UserInfor* u) override { Routine(u); }
    void UpdateSwinySkill(UserInfor* u) override { Routine(u); }
    void UpdateMagoSkill(UserInfor* u) override { Routine(u); }
    void UpdatePlugSkill(UserInfor* u) override { Routine(u); }
    void UpdateChooChooSkill(UserInfor* u) override { Routine(u); }
    void UpdateCookerSkill(UserInfor* u) override { Routine(u); }
    void UpdateBavaSkill(UserInfor* u) override { Routine(u); }
    void UpdateMushSkill(UserInfor* u) override { Routine(u); }
    // Reads the skill bit at the moment of the call, which tells an effect fired before the
    // motion's end from one fired after it.
    void ShowDesperadoSkillEffect(UserInfor* u) override { cartridges.push_back((u->uState & kSkill) != 0); }
    // The numbers stored for the screen pictures are hero numbers, in the order of the calls.
    void PlayBladeSkillEffect() override { pictures.push_back(18); }
    void PlayMagoSkillEffect() override { pictures.push_back(20); }
    void PlayVivellySkillEffect() override { pictures.push_back(23); }
    void PlayCookerSkillEffect() override { pictures.push_back(24); }
    void CallZoom(bool zoom) override { zooms.push_back(zoom); }

    // Stores the user's hero number, so a test can compare the list with the heroes it expects and
    // see a missing or doubled call.
    void Routine(UserInfor* u) { routines.push_back(u->btChar); }
    std::vector<unsigned char> routines;
    // Whether the user was still in the skill motion at each cartridge effect.
    std::vector<bool> cartridges;
    std::vector<int> pictures;
    std::vector<bool> zooms;
};

// Puts a recording scene, a map layer, a floor and a table of 28 heroes in place. The helpers then
// create users with their clips, move them in fixed steps and count the sounds played since a
// chosen point.
class GameSceneSkillMotionTest : public MotionFixture
{
protected:
    void SetUp() override
    {
        MotionFixture::SetUp();
        // The spy replaces the fixture's scene, with a map layer of its own.
        scene->removeFromParent();
        // The root node holds the spy after the release, so neither spy nor scene owns it.
        spy = new SkillSpy();
        m_root->addChild(spy, 0, 0);
        spy->release();
        // Inherited helpers work on scene, so it has to point at the spy before anything else is
        // built.
        scene = spy;
        m_layer = pf::LayerNode::create();
        spy->addChild(m_layer, GameScene::kZMapLayer);
        // The same layer hangs under the spy and is registered as the map's layer, so code that
        // asks the map data finds the objects placed by these tests.
        Cloud::MapData::SetLayer(m_layer);
        GameSoundMgr::s_inst.PreloadSkillSounds();
        Cloud::MapData::SetMapType(0);
        Cloud::GameData::SetIsOptimizeTest(false);
        // A floor, so that the settling step at a skill's end finds the users standing.
        Collision(0.0f, -5.0f, 0.0f, 200.0f, 5.0f, 200.0f, false);

        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& row = heroes[static_cast<std::size_t>(h - 1)];
            // The rows are handed over as raw bytes, so the columns not set below must be zero and
            // not random memory.
            std::memset(&row, 0, sizeof row);
            row.m_nHeroNumber = h;
            row.m_fMoveSpeed = 10.0f;
            row.m_fArg1 = row.m_fArg2 = row.m_fArg3 = row.m_fArg4 = row.m_fArg5 = kArg;
        }
        // Takes the bytes, their total size and the number of rows; the size must be the row size
        // times the count.
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
        Length("ch02_01_skill04_2.c3b", 0.7f);
    }

    void TearDown() override
    {
        // The object manager and the hero table are global and outlive a test. They are emptied
        // before the base class takes the scene down, and the tutorial flag is put back for the
        // next test.
        g_EntityObjectManager.Release();
        ReferenceManager::Character.Release();
        Cloud::GameData::SetIsTutorial(false);
        MotionFixture::TearDown();
    }

    // A box of the centre and half extents.
    MapObject* Collision(float cx, float cy, float cz, float hx, float hy, float hz, bool exempt)
    {
        // The y values are a centre and a half height: the floor made in SetUp, with -5 and 5, has
        // its top at 0. The last argument marks an object that is left out when the map turns
        // transparent.
        auto* object = new MapObject();
        // One more than the number of objects so far, so indices start at 1 and do not repeat.
        object->m_nIndex = static_cast<int>(Cloud::MapData::GetMapObjects(0)->GetCount() + 1);
        object->m_bSkipOpacity = exempt;
        Sprite3DMergeExtend* model = Sprite3DMergeExtend::create();
        std::vector<float> vertices;
        std::vector<std::uint16_t> indices;
        Sprite3DMergeExtend::createBoxGeometry(vertices, indices, cx, cy, cz, hx, hy, hz);
        model->addMesh(pf::MeshPart::createFromArrays(
            "box", vertices, indices,
            {pf::VertexAttrib::Position, pf::VertexAttrib::Normal, pf::VertexAttrib::TexCoord}));
        m_layer->addChild(model);
        object->m_pSpr3d = model;
        // The object goes into the list of all map objects and into the collision list, with its
        // model under the map layer. Leaving out one of them would hide it from part of the code
        // under test.
        Cloud::MapData::GetMapObjects(0)->AddTail(object);
        Cloud::MapData::GetMapCollisionObjects(0)->AddTail(object);
        return object;
    }

    // A user of the hero with its skill clip, not the local player (who is seq 1).
    UserInfor& Hero(unsigned char hero, unsigned int seq = 2)
    {
        // The local player is created first if there is none, since a skill does not start without
        // one.
        if (!UserInfoManager::MyClient)
            Me(1);
        // Seq 1 always means the local player, so asking for it again gives the same user with
        // another hero, and its earlier state stays. Any other seq asks for an armed user.
        UserInfor& user = seq == 1 ? *UserInfoManager::MyClient : Armed(seq);
        user.btChar = hero;
        char file[32];
        // Two digits are used in the clip name, so hero 7 takes ch02_01_skill07.c3b.
        std::snprintf(file, sizeof file, "ch02_01_skill%02d.c3b", hero);
        // Slot 0 is the clip used when standing; hero 4 has a second one for moving in slot 1.
        user.pAnimation[0] = Clip(file);
        return user;
    }

    pf::Clip3D* Clip(const char* file)
    {
        pf::Clip3D* clip = pf::Clip3D::create(file);
        // The fixture keeps a reference to the clip, so it lasts as long as the test's users do.
        m_clips.emplace_back(clip);
        return clip;
    }

    // One fixed step of the user as the per-user update runs it: the timers, then the skill step.
    void Step(UserInfor& user, float dt = kStep)
    {
        // The timers must move before the skill step, which compares them with the hero's moments.
        // The skill time moves only while the skill bit is set, but ProcessSkill runs on each step
        // regardless.
        UpdateUserSystem::UpdateFrameTime(user, dt);
        if (user.uState & kSkill)
            UpdateUserSystem::UpdateSkillTime(user, dt);
        UpdateUserSystem::ProcessSkill(*scene, user);
    }

    // The step on which the skill motion ended (0: at its start), or -1 within the limit.
    int EndStep(UserInfor& user, int limit = 100)
    {
        // Tells a motion that was already over when the start returned from one that ended on the
        // first step, which gives 1.
        if (!(user.uState & kSkill))
            return 0;
        // The default limit of 100 steps covers about 3.3 s, well past the longest ending in the
        // table, which is step 61.
        for (int n = 1; n <= limit; ++n)
        {
            Step(user);
            if (!(user.uState & kSkill))
                return n;
        }
        return -1;
    }

    int Count(const std::string& file, std::size_t mark = 0)
    {
        // Starts at the mark, so sounds played earlier by the set-up or by other users are not
        // counted. Only entries that start an effect with exactly this file name match.
        const auto& log = m_rig.Audio().Log();
        int count = 0;
        for (std::size_t i = mark; i < log.size(); ++i)
            if (log[i].op == pf::AudioRecorder::Op::PlayEffect && log[i].file == file)
                ++count;
        return count;
    }
    // The present length of the sound log; pass it to Count to look only at what comes later.
    std::size_t Mark() { return m_rig.Audio().Log().size(); }

    // The same object as scene, kept under its own type to reach the recorded lists.
    SkillSpy* spy = nullptr;
    std::vector<pf::Ref<pf::Clip3D>> m_clips;
};

TEST_F(GameSceneSkillMotionTest, EachHeroEndsItsMotionOnItsStep)
{
    // With 1/30 s steps; the holding and invoke times of the table are 1.2 s.
    struct Case
    {
        unsigned char hero;
        // Step n stands for n/30 s: hero 1 ends at 36, which is 1.2 s, and hero 3 at 24, which is
        // 0.8 s. A 0 ends within the start itself, a 1 on the first step, and -1 is still running
        // at the limit.
        int endStep;
    };
    const Case cases[] = {
        {1, 36},  {2, 33},  {3, 24},  {4, 0},   {5, 49},  {6, 36},  {7, 36},  {8, 33},  {9, 16},
        {10, 49}, {11, 44}, {12, 14}, {13, 46}, {14, 1},  {15, 16}, {16, 1},  {17, 16}, {18, 22},
        {19, 1},  {20, 36}, {21, 30}, {22, 1},  {23, -1}, {24, 33}, {25, 33}, {26, 33}, {27, 61},
    };
    // Seqs from 10 up give each hero a new user that is not the local player, so nothing carries
    // over between rows.
    unsigned int seq = 10;
    for (const Case& c : cases)
    {
        UserInfor& user = Hero(c.hero, seq++);
        scene->OnMotion(&user, kSkill);
        EXPECT_EQ(EndStep(user), c.endStep) << "hero " << int(c.hero);
    }
}

TEST_F(GameSceneSkillMotionTest, HeroTensMotionEndsAt49StepsAndItsCartridgesNeedTheSameStep)
{
    UserInfor& me = Hero(10, 1);
    pf::SceneNode* light = pf::SceneNode::create();
    me.pCharModel->addChild(light, 0, GameScene::kTagModelMuzzleLight);
    scene->OnMotion(&me, kSkill);
    // Taken after the start, so the voice counted below must come from the steps.
    const std::size_t mark = Mark();
    // 48 steps reach 1.6 s, which is past the voice but one step short of the end.
    for (int n = 0; n < 48; ++n)
        Step(me);
    EXPECT_EQ(Count("skill10.ogg", mark), 1) << "the voice at 0.5 s";
    EXPECT_TRUE(me.uState & kSkill);
    // Switched on just before the last step, so that finding it off afterwards shows the end
    // itself did it.
    light->setVisible(true);
    Step(me);
    EXPECT_FALSE(me.uState & kSkill) << "ends at 49/30 s";
    EXPECT_FALSE(light->isVisible()) << "the main weapon's shot flag is cleared";
    EXPECT_TRUE(spy->cartridges.empty()) << "1/30 s steps never reach 1.66 s";

    // A long step from 1.6 s crosses 1.66 and 1.695: both fire, in order, before the end.
    UserInfor& other = Hero(10, 3);
    scene->OnMotion(&other, kSkill);
    for (int n = 0; n < 48; ++n)
        Step(other);
    const std::size_t before = Mark();
    // From 1.6 to 1.7 s, this single step crosses both cartridge moments and the end at once. The
    // two true values show that the skill bit was still set, so the effects ran before the motion
    // was closed.
    Step(other, 0.1f);
    EXPECT_EQ(spy->cartridges, (std::vector<bool>{true, true}));
    EXPECT_EQ(Count("skill_effect10.ogg", before), 2);
    EXPECT_FALSE(other.uState & kSkill);
}

TEST_F(GameSceneSkillMotionTest, AJumpedMomentFiresOnce)
{
    // Hero 13's start sounds at 0.5, 0.62, 1.3 and 1.42 s, with one 0.1 s step over 0.5 s.
    UserInfor& frog = Hero(13);
    scene->OnMotion(&frog, kSkill);
    const std::size_t mark = Mark();
    // 14 steps make about 0.467 s, just short of the first sound.
    for (int n = 0; n < 14; ++n)
        Step(frog);
    EXPECT_EQ(Count("skill_effect13_equip.ogg", mark), 0);
    // Goes to about 0.567 s, over 0.5 but not yet over 0.62, so exactly one sound is due.
    Step(frog, 0.1f);
    EXPECT_EQ(Count("skill_effect13_equip.ogg", mark), 1);
    // This step ends at about 0.6 s, still before the second sound, so a higher count would mean
    // that the first one was repeated.
    Step(frog);
    EXPECT_EQ(Count("skill_effect13_equip.ogg", mark), 1) << "not again on the next step";
    // The motion ends by itself after the last sound, which leaves the full total of four to
    // check.
    while (frog.uState & kSkill)
        Step(frog);
    EXPECT_EQ(Count("skill_effect13_equip.ogg", mark), 4);

    // Hero 7's landing at its invoke time (1.2 s), jumped by a long step: once, with the end.
    UserInfor& launcher = Hero(7, 3);
    // A target other than zero is needed, because hero 7 has no landing when its aim is zero.
    launcher.vSkillAimDir = pf::Float3{1.0f, 0.0f, 1.0f};
    scene->OnMotion(&launcher, kSkill);
    const std::size_t landing = Mark();
    // 34 steps reach about 1.133 s; the long step after them goes to about 1.233 s and so crosses
    // 1.2 s, where landing and end fall together.
    for (int n = 0; n < 34; ++n)
        Step(launcher);
    Step(launcher, 0.1f);
    EXPECT_EQ(Count("grenade_expolsion.ogg", landing), 1);
    EXPECT_FALSE(launcher.uState & kSkill);
}

TEST_F(GameSceneSkillMotionTest, MovementMomentsRunOnTheSkillTime)
{
    // Hero 3 runs forward from 0.1 s and stops at 0.34 s; hero 11 runs from 0.1 s, stops at 1.1 s.
    UserInfor& bomber = Hero(3);
    scene->OnMotion(&bomber, kSkill);
    // Three steps make 0.1 s, which is the moment the run begins.
    for (int n = 0; n < 3; ++n)
        Step(bomber);
    EXPECT_EQ(bomber.fMoveInput[1], 1.0f);
    EXPECT_TRUE(bomber.uState & kMove);
    bomber.fMotionTime = 0.0f; // moving restarts the motion time, not the skill time
    for (int n = 0; n < 7; ++n)
        Step(bomber);
    // The skill time goes from 10/30 to about 0.433 s and passes 0.34. The restarted motion time
    // reaches only 7/30 + 0.1, about 0.333 s, so a stop that ran on it would not have fired yet.
    Step(bomber, 0.1f);
    EXPECT_EQ(bomber.fMoveInput[1], 0.0f);
    EXPECT_FALSE(bomber.uState & kMove);

    // Set before the start and kept through the steps, so the whole run of this user happens under
    // the tutorial.
    Cloud::GameData::SetIsTutorial(true);
    UserInfor& pupil = Hero(3, 3);
    scene->OnMotion(&pupil, kSkill);
    for (int n = 0; n < 3; ++n)
        Step(pupil);
    EXPECT_EQ(pupil.fMoveInput[1], 0.0f) << "the tutorial keeps it standing";
    // Hero 11 below needs the normal rules again.
    Cloud::GameData::SetIsTutorial(false);

    UserInfor& cat = Hero(11, 4);
    scene->OnMotion(&cat, kSkill);
    // 32 steps reach about 1.067 s, still running; step 33 is exactly 1.1 s and must stop it.
    for (int n = 0; n < 32; ++n)
        Step(cat);
    EXPECT_EQ(cat.fMoveInput[1], 1.0f);
    Step(cat);
    EXPECT_EQ(cat.fMoveInput[1], 0.0f);
    EXPECT_FALSE(cat.uState & kMove);
}

TEST_F(GameSceneSkillMotionTest, TheDispatchReachesOnlyTheUsersThisClientDrives)
{
    // Heroes 2, 4, 6, 8, 9, 12, 17, 23, 27 and 28 are left out, and the dispatch must call nothing
    // for them.
    const unsigned char withRoutine[] = {1, 3, 5, 7, 10, 11, 13, 14, 15, 16, 18, 19, 20, 21, 22, 24, 25, 26};
    UserInfor& me = Me(1);
    // Names this client as user 1, which is the seq the bot below gives as its controller.
    Common::GetMyClientData()->uUserSeq = 1;
    for (unsigned char hero = 1; hero <= 28; ++hero)
    {
        me.btChar = hero;
        // Emptied for each hero, so the comparison sees the calls of that hero alone.
        spy->routines.clear();
        scene->UpdateMyCharSkill(&me);
        const bool has =
            std::find(std::begin(withRoutine), std::end(withRoutine), hero) != std::end(withRoutine);
        EXPECT_EQ(spy->routines, has ? std::vector<unsigned char>{hero} : std::vector<unsigned char>{})
            << "hero " << int(hero);
    }
    UserInfor& bot = Armed(2);
    bot.btChar = 1;
    bot.btUserType = 2;
    // The user type together with this seq makes the bot one that this client drives. The stranger
    // gets neither, so it must not reach a routine.
    bot.uControlUserSeq = 1;
    UserInfor& stranger = Armed(3);
    stranger.btChar = 1;
    spy->routines.clear();
    scene->UpdateMyCharSkill(&bot);
    scene->UpdateMyCharSkill(&stranger);
    // Two calls but one entry: the bot's call arrives and the stranger's does not.
    EXPECT_EQ(spy->routines, std::vector<unsigned char>{1});
}

TEST_F(GameSceneSkillMotionTest, TheStartPlaysTheClipOnTheModelAndItsCompanion)
{
    struct Case
    {
        unsigned char hero;
        bool loops;
        bool voice;
    };
    const Case cases[] = {{1, true, true},    {5, true, true},   {8, true, true},    {27, true, true},
                          {2, false, true},   {7, false, false}, {10, false, false}, {14, false, false},
                          {25, false, false}, {20, false, true}};
    unsigned int seq = 10;
    for (const Case& c : cases)
    {
        UserInfor& user = Hero(c.hero, seq++);
        // Values other than zero, so the check below proves that the start resets both timers.
        user.fMotionTime = user.fSkillTime = 3.0f;
        // The start has to store this time as the beginning of the skill's holding time.
        Cloud::GameData::SetGameTime(7.0f);
        const std::size_t mark = Mark();
        scene->OnMotion(&user, kSkill);
        char file[32];
        std::snprintf(file, sizeof file, "ch02_01_skill%02d.c3b", c.hero);
        EXPECT_EQ(ClipFile(user.pCharModel), file) << int(c.hero);
        // The companion must be given the same clip as the model, or the two would drift apart.
        EXPECT_EQ(ClipFile(Companion(user)), file) << int(c.hero);
        EXPECT_EQ(Loops(user.pCharModel), c.loops) << int(c.hero);
        // Hero 10 alone of those listed plays its clip faster, at 1.3 times the speed.
        EXPECT_FLOAT_EQ(ClipAction(user.pCharModel)->getSpeed(), c.hero == 10 ? 1.3f : 1.0f) << int(c.hero);
        EXPECT_EQ(user.fMotionTime + user.fSkillTime, 0.0f);
        EXPECT_EQ(user.fSkillHoldStart, 7.0f);
        char voice[32];
        // The voice name has no leading zero, unlike the clip name: hero 7 gives skill7.ogg.
        std::snprintf(voice, sizeof voice, "skill%d.ogg", c.hero);
        // Hero 25's voice is its start action's, farther.
        EXPECT_EQ(Count(voice, mark), c.voice || c.hero == 25 ? 1 : 0) << int(c.hero);
    }

    // Hero 4 moving takes its moving clip, repeated; hero 24's clip ends in the local player's picture.
    UserInfor& recon = Hero(4);
    // The moving bit has to be set before the start, because that is when the clip is chosen.
    recon.uState = kMove;
    recon.pAnimation[1] = Clip("ch02_01_skill04_2.c3b");
    scene->OnMotion(&recon, kSkill);
    EXPECT_EQ(ClipFile(recon.pCharModel), "ch02_01_skill04_2.c3b");
    EXPECT_TRUE(Loops(recon.pCharModel)) << "the clip stays after the motion ends at once";

    UserInfor& cook = Hero(24, 1);
    scene->OnMotion(&cook, kSkill);
    EXPECT_EQ(ClipFile(Companion(cook)), "ch02_01_skill24.c3b");
    // Runs the clip to its end, since the picture comes from the end of the clip and not from the
    // start of the motion.
    m_rig.AdvanceTime(1.1f);
    EXPECT_EQ(spy->pictures, std::vector<int>{24}) << "once, though the companion plays the clip too";
}

TEST_F(GameSceneSkillMotionTest, NoMotionForTheDeadTheFrozenTheModelLessAndHero28)
{
    UserInfor& dead = Hero(1, 2);
    UserInfor& frozen = Hero(1, 3);
    UserInfor& bare = Hero(1, 4);
    UserInfor& none = Hero(28, 5);
    dead.uState = kDead | kSkill;
    frozen.uState = kFrozen | kSkill;
    bare.pCharModel->removeFromParent();
    // The pointer is cleared as well, because the check for a missing model looks at it and not at
    // the node's parent.
    bare.pCharModel = nullptr;
    for (UserInfor* user : {&dead, &frozen, &bare, &none})
    {
        // A start would set this to zero, so a value still at 2 shows that the user was turned
        // away before anything changed.
        user->fSkillTime = 2.0f;
        user->uState |= kSkill;
        // Called directly with the skill bit already set, so only the checks inside this method
        // can refuse the user.
        scene->OnMotionSkill(user);
        EXPECT_EQ(user->fSkillTime, 2.0f) << user->uUserSeq;
        if (user->pCharModel)
        {
            EXPECT_EQ(Running(user->pCharModel), nullptr) << user->uUserSeq;
        }
    }
    // Without a local player nobody starts.
    UserInfor& user = Hero(1, 6);
    // All else about this user allows a start; the missing local player is the one thing that
    // stops it.
    UserInfoManager::MyClient = nullptr;
    scene->OnMotionSkill(&user);
    EXPECT_EQ(Running(user.pCharModel), nullptr);
}

TEST_F(GameSceneSkillMotionTest, TheGhostFlagAndTheZoomAreTheLocalPlayers)
{
    Common::GetMyClientData()->uUserSeq = 1;
    UserInfor& me = Hero(5, 1);
    UserInfor& other = Hero(5, 2);
    // Both users begin with entries, so that the clearing of the local player's list can be told
    // from the other's being left alone.
    me.vecSkillHitList = {4, 5};
    other.vecSkillHitList = {4};
    me.uSkillValue[0] = other.uSkillValue[0] = 9;
    me.btSkillMarker = 2;
    // The zoom is on, so the local player's start must switch it off. The other user's start must
    // not add a second call.
    Cloud::InputData::SetIsZoom(true);
    Cloud::InputData::SetIsReloadZoom(true);
    scene->OnMotion(&me, kSkill);
    scene->OnMotion(&other, kSkill);
    EXPECT_TRUE(me.bGhostSkillStart);
    EXPECT_FALSE(other.bGhostSkillStart);
    EXPECT_EQ(spy->zooms, std::vector<bool>{false});
    EXPECT_FALSE(Cloud::InputData::GetIsReloadZoom());
    EXPECT_TRUE(me.vecSkillHitList.empty());
    EXPECT_EQ(other.vecSkillHitList.size(), 1u);
    // The sum is zero only if each part is: the skill value is reset for both users and the marker
    // for the local player.
    EXPECT_EQ(me.uSkillValue[0] + other.uSkillValue[0] + me.btSkillMarker, 0u);

    // Hero 16 keeps its zoom.
    spy->zooms.clear();
    // This is the same user as me above, now with another hero, while the zoom flag is still set.
    UserInfor& air = Hero(16, 1);
    scene->OnMotion(&air, kSkill);
    EXPECT_TRUE(spy->zooms.empty());
    Cloud::InputData::SetIsZoom(false);
}

TEST_F(GameSceneSkillMotionTest, HeroFoursReconSeesThroughTheMapAndShowsTheCloaked)
{
    MapObject* wall = Collision(10.0f, 5.0f, 10.0f, 1.0f, 5.0f, 1.0f, false);
    // Same size as the wall and differs only in the exempt flag, which makes it the control for
    // the opacity check.
    MapObject* glass = Collision(20.0f, 5.0f, 20.0f, 1.0f, 5.0f, 1.0f, true);
    UserInfor& me = Hero(4, 1);
    pf::SceneNode* telescope = pf::SceneNode::create();
    me.pCharModel->addChild(telescope);
    telescope->setVisible(false);
    me.pHeroModel[3] = telescope;
    UserInfor& cloaked = Hero(8, 2);
    cloaked.btTeam = 1;
    // At game time 10 this cloak has run for 0.5 s of its 1.2 s and still holds. The other one
    // began at 5, which is 5 s ago, so the recon has nothing to reveal there.
    cloaked.fSkillHoldStart = 9.5f;
    cloaked.pCharModel->setVisible(false);
    UserInfor& worn = Hero(8, 3);
    worn.btTeam = 1;
    worn.fSkillHoldStart = 5.0f; // its cloak is over
    worn.pCharModel->setVisible(false);
    Cloud::GameData::SetGameTime(10.0f);

    // An enemy's recon changes nothing on this client.
    UserInfor& enemy = Hero(4, 4);
    // The recon of the other team runs first, while nothing has been changed yet, so any effect it
    // had on the map would show.
    enemy.btTeam = 1;
    scene->OnMotion(&enemy, kSkill);
    EXPECT_EQ(wall->m_pSpr3d->getOpacity(), 255);
    EXPECT_FALSE(cloaked.pCharModel->isVisible());
    // The skill still counts as active for the enemy itself; only its effects on this client's
    // view are left out.
    EXPECT_TRUE(enemy.bHeroSkill);

    scene->OnMotion(&me, kSkill);
    EXPECT_EQ(wall->m_pSpr3d->getOpacity(), 100);
    EXPECT_TRUE(wall->m_pSpr3d->isTransparentDraw());
    EXPECT_EQ(glass->m_pSpr3d->getOpacity(), 255) << "objects exempt from transparency stay";
    EXPECT_TRUE(Mode::Mgr::GetSpray()->IsCurtainTransparent());
    EXPECT_TRUE(telescope->isVisible());
    EXPECT_TRUE(cloaked.pCharModel->isVisible()) << "the recon reveals a running cloak";
    EXPECT_FALSE(worn.pCharModel->isVisible());
    EXPECT_TRUE(me.bHeroSkill);
    EXPECT_FALSE(me.uState & kSkill) << "the motion ends at its start";
    // The spray mode is shared between tests, so the curtain has to be made solid again.
    Mode::Mgr::GetSpray()->TransparentProcessCurtain(false);
}

TEST_F(GameSceneSkillMotionTest, HeroEightsCloakFadesItAndHidesItFromTheOtherSide)
{
    UserInfor& me = Hero(8, 1);
    UserInfor& enemy = Hero(8, 2);
    enemy.btTeam = 1;
    for (UserInfor* user : {&me, &enemy})
    {
        pf::SceneNode* helmet = pf::SceneNode::create();
        user->pCharModel->addChild(helmet);
        // The helmet is a part with its own opacity, so the fade has to reach it separately from
        // the model.
        user->pBodyModel[0] = helmet;
        scene->OnMotion(user, kSkill);
        EXPECT_EQ(EndStep(*user), 33);
        // The fade is checked after the end at step 33, so it has to outlast the motion.
        EXPECT_EQ(user->pCharModel->getOpacity(), 100);
        EXPECT_EQ(helmet->getOpacity(), 100);
    }
    // The player sees its own faded model, while a cloaked enemy is taken out of sight altogether.
    EXPECT_TRUE(me.pCharModel->isVisible());
    EXPECT_FALSE(enemy.pCharModel->isVisible());
}

TEST_F(GameSceneSkillMotionTest, HeroSevenAimsWhereTheCameraRayMeetsTheMap)
{
    // The wall reaches from z -40 to -30 and from y -10 to 50. The camera looks along -z at height
    // 10, so its ray meets the near face at (0, 10, -30).
    Collision(0.0f, 20.0f, -35.0f, 50.0f, 30.0f, 5.0f, false);
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 1000.0f);
    m_layer->addChild(camera);
    camera->setPosition3D(pf::Float3{0.0f, 10.0f, 0.0f});
    camera->lookAt(pf::Float3{0.0f, 10.0f, -100.0f}, pf::Float3{0.0f, 1.0f, 0.0f});
    Cloud::CameraData::SetCamera(camera);
    Cloud::CameraData::SetCameraDistanceZ(5.0f);
    UserInfor& me = Hero(7, 1);
    scene->OnMotion(&me, kSkill);
    EXPECT_NEAR(me.vSkillAimDir.z, -30.0f, 1e-3f);
    EXPECT_NEAR(me.vSkillAimDir.y, 10.0f, 1e-3f);

    // Looking at nothing gives no target, and no landing.
    camera->lookAt(pf::Float3{0.0f, 10.0f, 100.0f}, pf::Float3{0.0f, 1.0f, 0.0f});
    // The first motion is ended so that the second start is a fresh one and works out the aim
    // again.
    scene->OffMotion(&me, kSkill);
    scene->OnMotion(&me, kSkill);
    EXPECT_EQ(me.vSkillAimDir.x + me.vSkillAimDir.y + me.vSkillAimDir.z, 0.0f);
    const std::size_t mark = Mark();
    while (me.uState & kSkill)
        Step(me);
    EXPECT_EQ(Count("grenade_expolsion.ogg", mark), 0);
    // The camera data is global and the camera belongs to this test's layer, so the pointer must
    // not stay behind.
    Cloud::CameraData::SetCamera(nullptr);
}

TEST_F(GameSceneSkillMotionTest, StartActionsOfTheDashAndTheScreenPictures)
{
    UserInfor& me = Hero(18, 1);
    // The start copies this direction into the dash direction, which is checked below.
    me.vSkillTarget = pf::Float3{0.0f, 0.0f, -1.0f};
    for (int i = 0; i < 2; ++i)
    {
        me.pHeroPartModel[34 + i] = pf::SceneNode::create();
        me.pCharModel->addChild(me.pHeroPartModel[34 + i]);
        // Slots 34 and 35 start hidden, so that the start has to be what shows them.
        me.pHeroPartModel[34 + i]->setVisible(false);
    }
    scene->OnMotion(&me, kSkill);
    EXPECT_EQ(me.vDashDir.z, -1.0f);
    EXPECT_TRUE(me.pHeroPartModel[34]->isVisible() && me.pHeroPartModel[35]->isVisible());
    EXPECT_TRUE(me.uState & kMove);
    // Another user of hero 18 dashes too but must add no screen picture, which is why 18 appears
    // once in the list below.
    UserInfor& other = Hero(18, 2);
    scene->OnMotion(&other, kSkill);
    for (unsigned char hero : {20, 23})
    {
        UserInfor& user = Hero(hero, 1);
        scene->OnMotion(&user, kSkill);
    }
    EXPECT_EQ(spy->pictures, (std::vector<int>{18, 20, 23}));

    // Hero 12's lasting flag comes at the start and again after its end at 0.45 s.
    UserInfor& iron = Hero(12, 3);
    Cloud::GameData::SetGameTime(4.0f);
    scene->OnMotion(&iron, kSkill);
    EXPECT_TRUE(iron.bHeroSkill);
    // Cleared by hand after the start, so finding it true again can only come from the end of the
    // motion.
    iron.bHeroSkill = false;
    EndStep(iron);
    EXPECT_TRUE(iron.bHeroSkill);
}

TEST_F(GameSceneSkillMotionTest, HeroEighteensDashEndsEarlyAfterAHit)
{
    UserInfor& blade = Hero(18, 2);
    scene->OnMotion(&blade, kSkill);
    // With hits counted, the dash must end on step 10, the first step past 0.32 s, and not on step
    // 22 as it does without them.
    Cloud::CharData::SetBladeHitCount(2);
    // A push other than zero, so the check can see that the end clears it together with the hit
    // count and the dash direction.
    blade.vPushVelocity = pf::Float3{1.0f, 0.0f, 0.0f};
    EXPECT_EQ(EndStep(blade), 10) << "the 0.32 s moment on the skill time";
    EXPECT_EQ(Cloud::CharData::GetBladeHitCount(), 0);
    EXPECT_EQ(blade.vPushVelocity.x, 0.0f);
    EXPECT_EQ(blade.vDashDir.x + blade.vDashDir.y + blade.vDashDir.z, 0.0f);
}

// Adds what the sending tests need: a selected server, a record of the sent messages and the scene
// for the object manager.
class SkillMotionMessagesTest : public GameSceneSkillMotionTest
{
protected:
    void SetUp() override
    {
        GameSceneSkillMotionTest::SetUp();
        // The number must be the same as the one given to Open below, or the messages would go to
        // a connection that is not recorded.
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open(2));
        g_EntityObjectManager.SetGameScene(scene);
    }
    template <class T> T* Place(std::uint32_t id, std::uint32_t owner)
    {
        T* object = T::Create(m_layer);
        // The owner decides whether the local player's start may ask for this object's removal.
        object->SetOwnerUserSeq(owner);
        object->SetGameScene(scene);
        object->SetSendUser(UserInfoManager::MyClient);
        // A failed insert is reported here, because a missing object would look the same as one
        // that was left alone.
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(id, object));
        return object;
    }
    static std::uint32_t U32At(const testsupport::SentMessages::Bytes& body, std::size_t at)
    {
        std::uint32_t v = 0;
        // Copied byte by byte because the numbers in a message body do not have to lie on a
        // four-byte boundary.
        std::memcpy(&v, body.data() + at, sizeof v);
        return v;
    }
    testsupport::SentMessages sent;
};

TEST_F(SkillMotionMessagesTest, TheLocalPlayersOwnObjectsGoAndTheIceBlockIsAskedFor)
{
    UserInfor& me = Hero(21, 1);
    Place<PlugObject>(40, 1);
    // The placed object's id must sit in this slot, since hero 21's start looks there for what it
    // has to remove.
    me.uPlacedObjectId[4] = 40;
    scene->OnMotion(&me, kSkill);
    std::vector<testsupport::SentMessages::Bytes> removals = sent.TakeOpcode(235);
    ASSERT_EQ(removals.size(), 1u);
    // The object id is the last four bytes of a removal message.
    EXPECT_EQ(U32At(removals[0], removals[0].size() - 4), 40u);

    UserInfor& cook = Hero(24, 1);
    Place<CookerSkillObject>(50, 1);
    Place<CookObject>(51, 1);
    Place<CookObject>(52, 9);
    cook.uPlacedObjectId[6] = 50;
    // Food 51 belongs to the player and 52 to user 9. The skill object comes first, then the
    // player's own food, and only ids asked to be removed leave the set.
    cook.setCookObjectId = {51, 52};
    scene->OnMotion(&cook, kSkill);
    removals = sent.TakeOpcode(235);
    ASSERT_EQ(removals.size(), 2u);
    EXPECT_EQ(U32At(removals[0], removals[0].size() - 4), 50u);
    EXPECT_EQ(U32At(removals[1], removals[1].size() - 4), 51u);
    EXPECT_EQ(cook.setCookObjectId, (std::unordered_set<int>{52})) << "another's food stays";

    UserInfor& bebe = Hero(27, 1);
    bebe.vSkillAimDir = pf::Float3{1.0f, 2.0f, 3.0f};
    const std::size_t mark = Mark();
    scene->OnMotion(&bebe, kSkill);
    EXPECT_EQ(Count("skill_effect_bebe_01.ogg", mark), 1);
    std::vector<testsupport::SentMessages::Bytes> creates = sent.TakeOpcode(232);
    ASSERT_EQ(creates.size(), 1u);
    ASSERT_EQ(creates[0].size(), 30u);
    // The body holds the asking user's seq at byte 1, the object type at byte 5 and the height of
    // the position at byte 10.
    EXPECT_EQ(U32At(creates[0], 1), 1u);
    EXPECT_EQ(creates[0][5], 14) << "an ice block";
    float y = 0.0f;
    std::memcpy(&y, creates[0].data() + 10, sizeof y);
    EXPECT_EQ(y, 2.0f) << "at the skill's target point";

    // Another user's start asks for nothing.
    UserInfor& other = Hero(27, 2);
    scene->OnMotion(&other, kSkill);
    EXPECT_TRUE(sent.TakeOpcode(232).empty());
}

TEST_F(GameSceneSkillMotionTest, SecondDamageTypeByHeroAndSkill)
{
    struct Case
    {
        unsigned char hero;
        unsigned int state;
        bool lasting;
        // Hero 12 gives 19 through its lasting flag and nothing from the skill bit alone. Hero 1
        // gives 11 and needs the skill bit, while heroes 5 and 4 give 0 even with it set.
        unsigned char type;
    };
    const Case cases[] = {{12, 0, true, 19}, {12, kSkill, false, 0}, {1, kSkill, false, 11},
                          {1, 0, false, 0},  {5, kSkill, false, 0},  {4, kSkill, true, 0}};
    UserInfor& user = Armed(2);
    for (const Case& c : cases)
    {
        user.btChar = c.hero;
        user.uState = c.state;
        user.bHeroSkill = c.lasting;
        EXPECT_EQ(scene->GetSecondDamageType(&user), c.type) << int(c.hero);
    }
    EXPECT_EQ(scene->GetSecondDamageType(nullptr), 0);
}

TEST_F(GameSceneSkillMotionTest, TheKnivesEffectReusesOneNodeOnTheLocalModel)
{
    // The effect manager is shared between tests, so the templates are loaded only when no earlier
    // test has done so.
    if (Manager::Effect()->GetTemplateCount() == 0)
        EffectHelper::CacheAllTemplates(*Manager::Effect());
    UserInfor& me = Me(1);
    scene->PlayKnivesEffect(&me);
    // The second call must find the node made by the first one, or the count below would be 2.
    scene->PlayKnivesEffect(&me);
    int effects = 0;
    pf::SceneNode* knives = nullptr;
    for (pf::SceneNode* child : me.pCharModel->getChildren())
        if (dynamic_cast<pf::Billboard*>(child))
        {
            ++effects;
            knives = child;
        }
    ASSERT_EQ(effects, 1);
    EXPECT_TRUE(knives->isVisible());
    EXPECT_EQ(knives->getPosition3D().x, -7.0f);
    EXPECT_EQ(knives->getPosition3D().y, 16.0f);
}

TEST_F(GameSceneSkillMotionTest, IronActivationFollowsItsEffect)
{
    UserInfor& me = Me(1);
    me.btChar = 12;
    // The user has no effect node yet, so the whole switch does nothing, the flag included.
    Skill::Iron::SetActivation(me, true);
    EXPECT_FALSE(me.bHeroSkill) << "nothing without the skill effect";
    pf::Billboard* effect = pf::Billboard::create();
    m_layer->addChild(effect);
    effect->setVisible(false);
    me.pSkillEffectNode[UserInfor::kSkillEffectNode] = effect;
    // Jumping is allowed to begin with, so the switch has to take it away and give it back when
    // turned off.
    Cloud::CharData::SetEnableJump(true);
    Skill::Iron::SetActivation(me, true);
    EXPECT_TRUE(me.bHeroSkill);
    EXPECT_TRUE(effect->isVisible());
    EXPECT_FALSE(Cloud::CharData::GetEnableJump());
    Skill::Iron::SetActivation(me, false);
    EXPECT_FALSE(me.bHeroSkill);
    EXPECT_FALSE(effect->isVisible());
    EXPECT_TRUE(Cloud::CharData::GetEnableJump());

    // Another user's switch leaves the local player's jumping alone.
    UserInfor& other = Armed(2);
    // The other user gets an effect as well, because without one its switch would do nothing and
    // prove nothing.
    other.pSkillEffectNode[UserInfor::kSkillEffectNode] = pf::Billboard::create();
    m_layer->addChild(other.pSkillEffectNode[UserInfor::kSkillEffectNode]);
    Skill::Iron::SetActivation(other, true);
    EXPECT_TRUE(other.bHeroSkill);
    EXPECT_TRUE(Cloud::CharData::GetEnableJump());
}

TEST_F(GameSceneSkillMotionTest, AirJumpEffectFollowsTheRiseAndStopsInTheFall)
{
    EXPECT_FLOAT_EQ(Skill::Air::GetEffectScale(), 0.09f);
    UserInfor& air = Armed(2);
    air.btChar = 16;
    air.uState = kJump;
    air.pCharModel->setPosition3D(pf::Float3{3.0f, 10.0f, 4.0f});
    pf::Billboard* effect = pf::Billboard::create();
    m_layer->addChild(effect);
    air.pSkillEffectNode[UserInfor::kSkillEffectNode] = effect;
    struct Case
    {
        bool rising;
        float clock;
        float flight;
        bool shown;
    };
    const Case cases[] = {{true, 0.2f, 0.0f, true},
                          {false, -0.1f, 0.0f, true},
                          {false, 0.1f, 2.0f, true},
                          {false, 0.1f, 0.0f, false},
                          {false, 0.0f, 0.0f, false}};
    for (const Case& c : cases)
    {
        effect->setVisible(true);
        // Back at the origin for each row, so the height checked below must have been set by this
        // very call.
        effect->setPosition3D(pf::Float3{});
        air.bLaunch = c.rising;
        air.fAirTime = c.clock;
        air.fLaunchValue = c.flight;
        Skill::Air::UpdateEffectWhileSkillJumping(air);
        EXPECT_EQ(effect->isVisible(), c.shown) << c.rising << " " << c.clock << " " << c.flight;
        if (c.shown)
        {
            EXPECT_FLOAT_EQ(effect->getPosition3D().y, 10.0f - LayoutConstants::SkillEffect::kAirDropHeight);
        }
    }
    // Not jumping, or another hero: left where it is.
    for (unsigned char hero : {16, 12})
    {
        air.btChar = hero;
        // Hero 16 is not jumping and hero 12 is another hero. The other values match the row that
        // hides the effect, so only these two conditions keep it visible.
        air.uState = hero == 16 ? 0 : kJump;
        air.bLaunch = false;
        air.fAirTime = 0.3f;
        effect->setVisible(true);
        Skill::Air::UpdateEffectWhileSkillJumping(air);
        EXPECT_TRUE(effect->isVisible()) << int(hero);
    }
}

TEST_F(GameSceneSkillMotionTest, TheBombRoundResetStartsTheRoundAfresh)
{
    pf::SceneNode* hidden = pf::SceneNode::create();
    scene->addChild(hidden);
    hidden->setVisible(false);
    // Nodes in this list are hidden at a game's end, and the reset has to show them again.
    Cloud::GUIData::SetHideUIToGameEnd({hidden});
    pf::SceneNode* score = pf::SceneNode::create();
    scene->addChild(score, 0, GameScene::kTagScorePanel);
    pf::Button* shoot = pf::Button::create("button.png");
    scene->addChild(shoot);
    shoot->setVisible(false);
    Cloud::InputData::SetShootButton(shoot);
    Common::GetMyClientData()->bAutoFire = false;
    // The buff panel lives on the stack of this test, so the global pointer to it must be cleared
    // before the test returns.
    UIBuff buffs(scene);
    buffs.AddBuff(2);
    Cloud::GUIData::SetBuffUI(&buffs);
    // Each of the four clocks starts above zero, so that the reset of each one can be seen.
    Cloud::GameData::SetGameTime(30.0f);
    Cloud::GameData::SetAITime(30.5f);
    Cloud::CharData::SetSkillTime(20.0f);
    Cloud::GameData::SetSendContribPacketTime(12.0f);

    scene->BombModeResetRound();
    EXPECT_TRUE(hidden->isVisible());
    EXPECT_TRUE(shoot->isVisible());
    EXPECT_FALSE(score->isVisible());
    EXPECT_TRUE(buffs.GetShownBuffs().empty());
    EXPECT_EQ(Cloud::GameData::GetGameTime(), 0.0f);
    EXPECT_EQ(Cloud::GameData::GetAITime(), 0.0f);
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 0.0f);
    EXPECT_EQ(Cloud::GameData::GetSendContribPacketTime(), 0.0f);
    EXPECT_EQ(spy->bottleResets, std::vector<bool>{true});

    // With auto-fire the shoot button stays hidden.
    shoot->setVisible(false);
    Common::GetMyClientData()->bAutoFire = true;
    scene->BombModeResetRound();
    EXPECT_FALSE(shoot->isVisible());
    Common::GetMyClientData()->bAutoFire = false;
    Cloud::GUIData::SetBuffUI(nullptr);
    // The list and the shoot button are global too and point to nodes of this scene, so both are
    // emptied here.
    Cloud::GUIData::SetHideUIToGameEnd({});
    Cloud::InputData::SetShootButton(nullptr);
}

TEST_F(GameSceneSkillMotionTest, StartEffectsStandWhereTheMomentsPutThem)
{
    if (Manager::Effect()->GetTemplateCount() == 0)
        EffectHelper::CacheAllTemplates(*Manager::Effect());
    // Hero 6 at 0.3 s: two beside the model, 11 to each side and 5.3 ahead of where it faces.
    UserInfor& shield = Hero(6);
    scene->OnMotion(&shield, kSkill);
    // Nine steps of 1/30 s reach exactly the 0.3 s moment.
    for (int n = 0; n < 9; ++n)
        Step(shield);
    // The first index is the hero number less one: 5 for hero 6, 9 for hero 10 and 6 for hero 7.
    std::deque<pf::Billboard*>* pool = Cloud::GUIData::GetSkillBillBoards(5, 0);
    ASSERT_EQ(pool->size(), 2u);
    const pf::Float3 facing = shield.pCharModel->getNodeToWorldTransform().back();
    // Facing crossed with up gives the side: facing (0, 0, 1) gives (-1, 0, 0), so the first
    // effect would stand at (-11, 0, 5.3) and the second at (11, 0, 5.3).
    const pf::Float3 side = facing.cross(pf::Float3{0.0f, 1.0f, 0.0f}).normalized();
    const pf::Float3 first = (*pool)[0]->getPosition3D();
    const pf::Float3 second = (*pool)[1]->getPosition3D();
    EXPECT_NEAR((first - (side * 11.0f + facing * 5.3f)).length(), 0.0f, 1e-4f);
    EXPECT_NEAR((second - (side * -11.0f + facing * 5.3f)).length(), 0.0f, 1e-4f);

    // Hero 10's four volley moments show seven each, within the spread in front of the model.
    UserInfor& desperado = Hero(10, 3);
    scene->OnMotion(&desperado, kSkill);
    EndStep(desperado);
    pool = Cloud::GUIData::GetSkillBillBoards(9, 0);
    // Four moments of seven effects each make 28. Nothing is taken back into use during the
    // motion, or the pool would be smaller.
    ASSERT_EQ(pool->size(), 28u);
    for (pf::Billboard* board : *pool)
    {
        const pf::Float3 at = board->getPosition3D();
        // Width and height vary from effect to effect, so only their bounds are checked; the depth
        // is fixed at 3.
        EXPECT_LE(std::abs(at.x), 15.0f);
        EXPECT_GE(at.y, 0.0f);
        EXPECT_LE(at.y, 15.0f);
        EXPECT_FLOAT_EQ(at.z, 3.0f);
    }

    // Hero 7's landing shows at its target point.
    UserInfor& launcher = Hero(7, 4);
    // Set before the start, and not zero, since the landing needs a target to show at.
    launcher.vSkillAimDir = pf::Float3{4.0f, 0.0f, -6.0f};
    scene->OnMotion(&launcher, kSkill);
    EndStep(launcher);
    pool = Cloud::GUIData::GetSkillBillBoards(6, 0);
    ASSERT_EQ(pool->size(), 1u);
    EXPECT_EQ(pool->front()->getPosition3D(), launcher.vSkillAimDir);
}

} // namespace
