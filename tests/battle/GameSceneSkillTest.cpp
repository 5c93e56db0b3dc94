// The skill button: when the skill may be used, the use of each hero, the cool time with its red, green
// and blue overlay, the charges of hero 26 with their dots, the armed checks against the crosshair and
// the consumable slot.
#include "SkillFixture.h"

#include "Cloud/InputData.h"
#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Hero/BebeIceObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/SkillAimed.h"
#include "Hero/VivellyObject.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/CItemRef.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <functional>

namespace
{

using battletest::SkillFixture;
using Bytes = std::vector<std::uint8_t>;
using TouchEventType = pf::Widget::TouchEventType;

// Bits of the player's uState. The same values are what the scene records in motionsOn and
// motionsOff when it starts or ends a motion, so one constant serves both kinds of check.
constexpr int kSkill = 256;
constexpr int kThrow = 128;
// Side of the square overlay texture. A rect of kFull by kFull shows the whole overlay and a rect
// of zero size shows none of it.
constexpr float kFull = GameScene::kSkillOverlayFrame;

// Holds what the tests share on top of the fixture: an overlay comparison, a known starting state
// in which hero 1 may use its skill, and a way to put a buff on the player.
class GameSceneSkillTest : public SkillFixture
{
protected:
    // The rect is compared with a small tolerance because heights come from float division, while
    // the colour must match exactly. A caller that has no interest in the colour passes
    // overlay->getColor(), which makes that check pass by itself. The line argument names the
    // calling line in a failure message.
    void ExpectOverlay(const pf::Rect2& rect, const pf::Rgb8& colour, int line)
    {
        SCOPED_TRACE(line);
        EXPECT_TRUE(overlay->isVisible());
        EXPECT_NEAR(overlay->getTextureRect().origin.x, rect.origin.x, 1e-3f);
        EXPECT_NEAR(overlay->getTextureRect().origin.y, rect.origin.y, 1e-3f);
        EXPECT_NEAR(overlay->getTextureRect().size.width, rect.size.width, 1e-3f);
        EXPECT_NEAR(overlay->getTextureRect().size.height, rect.size.height, 1e-3f);
        EXPECT_EQ(overlay->getColor(), colour);
    }

    // Texture y grows downwards, so a strip at the bottom starts at kFull - h. For h = kFull / 8
    // the origin is 7/8 of the frame, and for h = kFull the result is the whole frame.
    static pf::Rect2 Bottom(float h) { return pf::Rect2(0.0f, kFull - h, kFull, h); }

    // Hero 1 with its skill ready and nothing in the way.
    void Baseline()
    {
        // The table cases run one after another on the same player and scene, so this has to undo
        // what the previous case changed. The tutorial switches are not put back: they matter once
        // the tutorial is on, and each tutorial case sets the reload switch itself.
        Cloud::MapData::SetMode(0);
        Mode::Mgr::GetBomb()->ResetData();
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(false);
        Cloud::CharData::SetIsPossibleAttack(true);
        Cloud::CameraData::SetCamera(camera.get());
        UserInfoManager::MyClient = me;
        me->pCharModel = model;
        me->uState = 0;
        me->setBuffId.clear();
        Cloud::GameData::SetIsTutorial(false);
        Cloud::CharData::SetStartSkill(false);
        Skill::ResetSkillData();
        Ready(1);
    }
    // The playing flag sits in a mode object reached through a static manager, so it would carry
    // over into the next test if a range case left it set.
    void TearDown() override
    {
        Mode::Mgr::GetSingleTraining()->SetPlayingGame(false);
        SkillFixture::TearDown();
    }

    // The player's set holds only the id, while the kind is stored with the buff in g_BuffManager,
    // so both entries are needed. Clearing setBuffId is enough to end the effect on the player.
    CBuff* GiveBuff(std::uint32_t id, EBuffType kind)
    {
        CBuff* buff = g_BuffManager.CreateBuff(id, kind);
        me->setBuffId.insert(id);
        return buff;
    }
};

// Each refusal case first proves that the baseline allows the skill and then breaks one thing, so
// a false result can only come from that change. The second table holds the near misses that must
// stay allowed.
TEST_F(GameSceneSkillTest, CheckCanUseSkillTakesItsNineConditions)
{
    const struct
    {
        const char* name;
        std::function<void()> breakIt;
    } cases[] = {
        {"bomb carrier on a site",
         [this]
         {
             // The bomb rule needs the mode, the ownership and the site flag together. The allowed
             // cases below show that the same carrier off the site may still use the skill.
             Cloud::MapData::SetMode(15);
             Mode::Bomb* bomb = Mode::Mgr::GetBomb();
             bomb->m_uBombOwner = kMySeq;
             bomb->m_bPlanterOnSite = true;
         }},
        {"attack not possible", [] { Cloud::CharData::SetIsPossibleAttack(false); }},
        {"no model", [this] { me->pCharModel = nullptr; }},
        {"no camera", [] { Cloud::CameraData::SetCamera(nullptr); }},
        {"no local player", [] { UserInfoManager::MyClient = nullptr; }},
        {"tutorial without the reload switch",
         []
         {
             Cloud::GameData::SetIsTutorial(true);
             g_TutorialMgr.m_bEnableReload = false;
         }},
        // The skill switch admits nothing by itself: the reload switch opens the skill.
        {"tutorial with only the skill switch",
         []
         {
             Cloud::GameData::SetIsTutorial(true);
             g_TutorialMgr.m_bEnableSkill = true;
             g_TutorialMgr.m_bEnableReload = false;
         }},
        {"range game playing",
         []
         {
             // Both lines are needed for the refusal. The mode alone, without a game being played,
             // is among the allowed cases.
             Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
             Mode::Mgr::GetSingleTraining()->SetPlayingGame(true);
         }},
        {"cooling", [] { Cloud::CharData::SetEnableSkill(false); }},
        {"many-times hero without a charge",
         [this]
         {
             // Baseline has reset the skill data, so hero 26 stands at zero charges here. The
             // allowed case with the same cooling state adds one charge, which shows that for this
             // hero the count decides and not the enable flag.
             me->btChar = 26;
             Cloud::CharData::SetEnableSkill(false);
         }},
        {"electric debuff", [this] { GiveBuff(4, BUFF_TYPE_ELECTRIC_DEBUFF); }},
        {"hero 28", [this] { me->btChar = 28; }},
        {"shooting", [this] { me->uState |= 8; }},
        {"charging a weapon", [this] { me->uState |= 16384; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Baseline();
        // Checked again before every case, so a leftover from the previous one shows up here and
        // is not mistaken for the effect of breakIt.
        EXPECT_TRUE(scene->CheckCanUseSkill());
        c.breakIt();
        EXPECT_FALSE(scene->CheckCanUseSkill());
    }

    const struct
    {
        const char* name;
        std::function<void()> allow;
    } allowed[] = {
        {"tutorial with the reload switch",
         []
         {
             Cloud::GameData::SetIsTutorial(true);
             g_TutorialMgr.m_bEnableReload = true;
         }},
        {"range between games", [] { Cloud::MapData::SetMode(Mode::SingleTraining::kMode); }},
        {"stim buff", [this] { GiveBuff(5, BUFF_TYPE_STIM_PACK); }},
        {"bomb carrier off the site",
         [this]
         {
             Cloud::MapData::SetMode(15);
             Mode::Mgr::GetBomb()->m_uBombOwner = kMySeq;
         }},
        {"bomb hero that always may",
         [this]
         {
             Cloud::MapData::SetMode(15);
             Mode::Mgr::GetBomb()->m_uBombOwner = kMySeq;
             Mode::Mgr::GetBomb()->m_bPlanterOnSite = true;
             // Mode, owner and site flag are the same as in the refused bomb case, so the hero
             // number alone makes the difference.
             me->btChar = 14;
         }},
        {"many-times hero with a charge while cooling",
         [this]
         {
             me->btChar = 26;
             Cloud::CharData::SetEnableSkill(false);
             // Raises the count from 0 to 1, which is enough although the cool time still runs.
             Skill::IncreaseSkillCount(26);
         }},
    };
    for (const auto& c : allowed)
    {
        SCOPED_TRACE(c.name);
        Baseline();
        c.allow();
        EXPECT_TRUE(scene->CheckCanUseSkill());
    }
}

TEST_F(GameSceneSkillTest, HeroSixPressingPastHalfASecondEndsItsShield)
{
    // CheckCanUseSkill has a side effect for this hero. It answers false both times, but once the
    // skill motion has run for more than half a second the call also ends that motion. At exactly
    // 0.5 nothing is ended; at 0.6 the motion goes off and the skill bit leaves uState.
    me->btChar = 6;
    me->uState = kSkill;
    Cloud::CharData::SetEnableSkill(false);
    me->fMotionTime = 0.5f;
    EXPECT_FALSE(scene->CheckCanUseSkill());
    EXPECT_TRUE(scene->motionsOff.empty());

    me->fMotionTime = 0.6f;
    EXPECT_FALSE(scene->CheckCanUseSkill());
    EXPECT_EQ(scene->motionsOff, std::vector<int>{kSkill});
    EXPECT_EQ(me->uState, 0u);
}

// For these heroes the button does not start the skill. It sets the start flag, zeroes the elapsed
// time and turns crosshair and overlay blue; the start itself is left to the CheckAndThenOn
// functions tested further down.
TEST_F(GameSceneSkillTest, ArmedHeroesArmOnceAndWaitForATarget)
{
    for (unsigned char hero : {2, 9, 17})
    {
        SCOPED_TRACE(int(hero));
        Baseline();
        // Baseline does not touch the scene's own records, so the counter is cleared by hand for
        // each hero.
        scene->skillStarts = 0;
        Ready(hero);
        Release();
        EXPECT_TRUE(Cloud::CharData::GetStartSkill());
        EXPECT_EQ(Cloud::CharData::GetSkillElapsedTime(), 0.0f);
        // Code 2 goes with the armed state; the other tests here see 1 for a target out of hook
        // range and 0 after the armed skill has lapsed.
        EXPECT_EQ(crosshair->GetColorCode(), 2);
        ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::BLUE, __LINE__);
        EXPECT_TRUE(Played("skill_active.ogg"));
        EXPECT_EQ(scene->skillStarts, 0);
        EXPECT_TRUE(scene->motionsOn.empty());

        // A second press changes nothing.
        Cloud::CharData::SetSkillElapsedTime(1.5f);
        overlay->setColor(pf::Rgb8::WHITE);
        Release();
        EXPECT_TRUE(Cloud::CharData::GetStartSkill());
        EXPECT_EQ(Cloud::CharData::GetSkillElapsedTime(), 1.5f);
        EXPECT_EQ(overlay->getColor(), pf::Rgb8::WHITE);
        EXPECT_EQ(scene->skillStarts, 0);
    }
}

TEST_F(GameSceneSkillTest, DirectUseStartsTheSkillOfflineAndWaitsOnline)
{
    // Hero 1 needs no target, so a single press goes straight to the skill motion. The test runs
    // the same press twice, offline and online, to show which side starts the cool time.
    Ready(1);
    camera->setPosition3D(pf::Float3(0.0f, 10.0f, 20.0f));
    Cloud::NetData::SetIsOffline(true);
    Cloud::GameData::SetGameTime(30.0f);
    Release();
    EXPECT_EQ(scene->skillStarts, 1);
    EXPECT_EQ(scene->motionsOn, std::vector<int>{kSkill});
    // vSkillTarget receives the camera's forward direction here and not a point in the world.
    EXPECT_EQ(me->vSkillTarget, camera->getNodeToWorldTransform().forward());
    // Offline the cool time starts again at once.
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 30.0f);
    EXPECT_TRUE(Cloud::CharData::GetIsEnableChargeSkill());
    EXPECT_FALSE(Cloud::CharData::GetEnableSkill());
    // Right after the restart the overlay has zero size but stays visible. The colour is passed
    // from the overlay itself because it is of no interest at this moment.
    ExpectOverlay(pf::Rect2(0, 0, 0, 0), overlay->getColor(), __LINE__);
    ASSERT_EQ(offline.size(), 1u);
    // Offline the message goes to the local list and not to the connection: opcode 102, the
    // player's sequence number and the byte 1.
    EXPECT_EQ(offline[0], testsupport::PacketWriter().U8(102).U32(kMySeq).U8(1).Bytes());

    // Online the overlay and the cool time wait for the server's skill-on answer.
    me->uState = 0;
    Cloud::NetData::SetIsOffline(false);
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Ready(1);
    // A full green overlay is set up beforehand so that any early restart, which would shrink it
    // to nothing, can be seen.
    overlay->setTextureRect(pf::Rect2(0, 0, kFull, kFull));
    overlay->setColor(pf::Rgb8::GREEN);
    Cloud::GameData::SetGameTime(40.0f);
    Release();
    EXPECT_EQ(scene->skillStarts, 2);
    EXPECT_EQ(sent.TakeOpcode(58).size(), 1u);
    // The time is still 30 from the offline use, although the press came at 40.
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 30.0f);
    EXPECT_FALSE(Cloud::CharData::GetIsEnableChargeSkill());
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::GREEN, __LINE__);
    // By now far more than hero 1's cool time has passed since both 30 and 40, yet the tick
    // changes nothing because charging has not been switched on.
    Tick(50.0f);
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::GREEN, __LINE__);
    EXPECT_FALSE(Cloud::CharData::GetEnableSkill());

    Cloud::GameData::SetGameTime(50.2f);
    // Calling this directly takes the place of the server's answer. The cool time counts from
    // 50.2, the moment of the answer, and not from the press at 40.
    scene->ResetCoolTime(true);
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 50.2f);
    EXPECT_TRUE(Cloud::CharData::GetIsEnableChargeSkill());
    ExpectOverlay(pf::Rect2(0, 0, 0, 0), overlay->getColor(), __LINE__);
}

// Calls OnSkill directly, without the button's own checks, so the refusals come from this method
// alone.
TEST_F(GameSceneSkillTest, OnSkillIsRefusedWhileBusy)
{
    Ready(1);
    Cloud::NetData::SetIsOffline(true);
    // Each bit is tried by itself. Among them are 8 for shooting, 64 for reloading, 128 and 256
    // for the throw and skill motions, 1024 for casting an item and 8192 for being locked in ice.
    for (unsigned int state : {8u, 16u, 32u, 64u, 128u, 256u, 512u, 1024u, 8192u})
    {
        me->uState = state;
        EXPECT_FALSE(scene->OnSkill()) << state;
    }
    // State 2 stops hero 20 but not hero 1. The accepted call comes last, so the single recorded
    // motion also proves that none of the refused calls started one.
    me->uState = 2;
    me->btChar = 20;
    EXPECT_FALSE(scene->OnSkill());
    me->btChar = 1;
    EXPECT_TRUE(scene->OnSkill());
    EXPECT_EQ(scene->motionsOn, std::vector<int>{kSkill});
}

// The first press throws an object and leaves the skill armed, and the second one starts the skill
// motion. The start flag tells the two presses apart, so it must stay set until the second press
// is accepted.
TEST_F(GameSceneSkillTest, HeroNineteenThrowsThenTeleportsOnTheSecondPress)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Ready(19);
    camera->setPosition3D(pf::Float3(0.0f, 10.0f, 20.0f));
    // An uneven position and a quarter turn make the start point and the angle in the message easy
    // to tell from default values.
    me->pCharModel->setPosition3D(pf::Float3(5.0f, 0.0f, 5.0f));
    me->pCharModel->setRotation3D(pf::Float3(0.0f, 90.0f, 0.0f));
    Release();
    EXPECT_TRUE(Cloud::CharData::GetStartSkill());
    EXPECT_TRUE(me->bSkillThrow);
    EXPECT_EQ(scene->motionsOn, std::vector<int>{kThrow});
    EXPECT_EQ(scene->skillStarts, 0);
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::BLUE, __LINE__);

    // The creation request, then the throw.
    const std::vector<Bytes> messages = sent.Take();
    ASSERT_EQ(messages.size(), 2u);
    const std::vector<Bytes> creates = {messages[0]};
    ASSERT_EQ(creates[0][0], 232);
    ASSERT_GE(creates[0].size(), 28u);
    float record[7];
    // The last 28 bytes are seven floats: the throw vector, the start position and an angle in
    // degrees. Reading from the end keeps the test independent of the length of the fields before
    // them.
    std::memcpy(record, creates[0].data() + creates[0].size() - 28, sizeof record);
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    EXPECT_FLOAT_EQ(record[0], forward.x * kSwinyThrow * 2.0f);
    // The lift of 16.6 is added after the scaling, so it stays the same whatever way the camera
    // looks.
    EXPECT_FLOAT_EQ(record[1], forward.y * kSwinyThrow * 2.0f + 16.6f);
    EXPECT_FLOAT_EQ(record[2], forward.z * kSwinyThrow * 2.0f);
    // No hand bone on this model: the throw starts at the model.
    EXPECT_EQ(pf::Float3(record[3], record[4], record[5]), pf::Float3(5.0f, 0.0f, 5.0f));
    const pf::Float3 back = me->pCharModel->getNodeToWorldTransform().back();
    // The angle comes from the model's back vector by atan2(x, z), turned into degrees with
    // 57.29578, which is 180 / pi. With the model turned by 90 degrees that vector lies along the
    // x axis, so the result has a size of 90.
    EXPECT_NEAR(record[6], std::atan2(back.x, back.z) * 57.29578f, 1e-3f);
    EXPECT_NEAR(std::fabs(record[6]), 90.0f, 1e-3f);
    EXPECT_EQ(messages[1], testsupport::PacketWriter().U8(29).U8(1).Bytes());

    // Reloading stops the second press; after it the carrot's teleport starts.
    me->uState = 64;
    Release();
    EXPECT_EQ(scene->skillStarts, 0);
    me->uState = 0;
    Release();
    EXPECT_EQ(scene->skillStarts, 1);
    EXPECT_EQ(scene->motionsOn, (std::vector<int>{kThrow, kSkill}));
    EXPECT_FALSE(Cloud::CharData::GetStartSkill());
}

TEST_F(GameSceneSkillTest, HeroTwentyFourCooksOnlyOnFlatGround)
{
    Ready(24);
    camera->setPosition3D(pf::Float3(0.0f, 10.0f, 20.0f));
    // The ray has to start behind the camera position by this distance: its origin is (0, 10, 20)
    // minus forward times 6, while its direction remains the plain forward vector.
    Cloud::CameraData::SetCameraDistanceZ(6.0f);
    scene->mapHit = true;
    // A unit normal leaning about 37 degrees from upright, since acos(0.8) is roughly 36.9. That
    // is too steep, while the straight normal (0, 1, 0) further down is accepted.
    scene->mapNormal = pf::Float3(0.0f, 0.8f, 0.6f);
    Release();
    EXPECT_EQ(scene->skillStarts, 0);
    ASSERT_EQ(scene->mapRays.size(), 1u);
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    EXPECT_EQ(scene->mapRays[0].origin, pf::Float3(0.0f, 10.0f, 20.0f) - forward * 6.0f);
    EXPECT_EQ(scene->mapRays[0].direction, forward);

    scene->mapHit = false;
    Release();
    EXPECT_EQ(scene->skillStarts, 0);

    scene->mapHit = true;
    scene->mapNormal = pf::Float3(0.0f, 1.0f, 0.0f);
    Release();
    EXPECT_EQ(scene->skillStarts, 1);
    EXPECT_EQ(scene->motionsOn, std::vector<int>{kSkill});
}

// This hero holds its skill for as long as the finger is down, so the touch phases matter here,
// whereas the other heroes react to the touch-up alone.
TEST_F(GameSceneSkillTest, HeroTwentySevenStartsOnTouchDownAndLetsGoOnTouchUp)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Ready(27);
    me->pCharModel->setPosition3D(pf::Float3(1.0f, 0.0f, 2.0f));
    BebeIceObject* ice = BebeIceObject::Create();
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(40, ice));
    // The player refers to the ice object by its id, 40, which must match the key used in
    // InsertEntityObject for the release to reach it.
    me->uIceObjectId = 40;

    // Touch-up without the skill running does nothing.
    Release();
    EXPECT_TRUE(sent.Take().empty());

    Touch(TouchEventType::Began);
    const pf::Float3 back = me->pCharModel->getNodeToWorldTransform().back();
    EXPECT_EQ(me->vSkillTarget, back);
    // vSkillTarget takes the direction, while vSkillAimDir takes a point: the model's position
    // moved 25 units along its back vector.
    EXPECT_EQ(me->vSkillAimDir, pf::Float3(1.0f, 0.0f, 2.0f) + back * 25.0f);
    EXPECT_EQ(scene->motionsOn, std::vector<int>{kSkill});
    EXPECT_EQ(scene->routines, std::vector<std::string>{"bebe effect"});
    const std::vector<Bytes> on = sent.TakeOpcode(58);
    ASSERT_EQ(on.size(), 1u);
    // The byte after the opcode is the on flag: 1 when the skill starts and 0 when it is let go.
    EXPECT_EQ(on[0][1], 1);

    Touch(TouchEventType::Moved);
    // Neither a moved nor a cancelled touch ends the skill; only the touch-up that follows does.
    Touch(TouchEventType::Canceled);
    EXPECT_EQ(scene->motionsOff.size(), 0u);

    Release();
    const std::vector<Bytes> off = sent.TakeOpcode(58);
    ASSERT_EQ(off.size(), 1u);
    EXPECT_EQ(off[0][1], 0);
    EXPECT_EQ(scene->motionsOff, std::vector<int>{kSkill});
    // Letting go also reaches the ice object itself, which changes to state 2.
    EXPECT_EQ(ice->GetState(), 2);
}

TEST_F(GameSceneSkillTest, HeroTwentyThreeRidesItsTankAndFiresItWithFurtherPresses)
{
    Ready(23);
    Release();
    EXPECT_TRUE(Cloud::CharData::GetStartSkill());
    EXPECT_EQ(scene->motionsOn, std::vector<int>{kSkill});
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::BLUE, __LINE__);
    EXPECT_EQ(crosshair->GetColorCode(), 2);

    // No tank yet: the press does nothing.
    Release();
    VivellyObject* tank = VivellyObject::Create();
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(41, tank));
    // Entry 5 of the player's placed objects is the link to the tank. The earlier press found no
    // tank there and so had nothing to fire.
    me->uPlacedObjectId[5] = 41;
    tank->SetOwnerUserSeq(me->uUserSeq);
    tank->SetVisibleMesh(true);
    Release();
    EXPECT_EQ(tank->GetLastShootTime(), Cloud::GameData::GetGameTime()) << "the first shot at once";
    // Neither getting into the tank nor firing it goes through the counted skill start.
    EXPECT_EQ(scene->skillStarts, 0);
}

TEST_F(GameSceneSkillTest, TutorialSkillMarksItsUseAndCoolsAtOnce)
{
    Ready(1);
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::GameData::SetIsTutorial(true);
    // Without the reload switch CheckCanUseSkill refuses the skill during the tutorial, and the
    // press would do nothing.
    g_TutorialMgr.m_bEnableReload = true;
    Cloud::GameData::SetGameTime(3.0f);
    Release();
    EXPECT_TRUE(g_TutorialMgr.m_bUsedSkill);
    // The time is set by the press itself. No call to ResetCoolTime is needed, unlike the normal
    // online use, where the cool time waits for the server's answer.
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 3.0f);
    EXPECT_TRUE(Cloud::CharData::GetIsEnableChargeSkill());
}

// Hero 1 cools for four seconds from 10.0. The strip height is the elapsed share: 0.5 of 4 gives
// 1/8 and 2 of 4 gives 1/2. At exactly 4 s the strip is full but still red and the skill stays
// off; it takes a later tick, at 4.5 s, to pass the limit.
TEST_F(GameSceneSkillTest, CoolTimeFillsRedFromTheBottomThenTurnsGreen)
{
    me->btChar = 1;
    Cloud::GameData::SetGameTime(10.0f);
    scene->ResetCoolTime(true);
    ExpectOverlay(pf::Rect2(0, 0, 0, 0), overlay->getColor(), __LINE__);
    const struct
    {
        float time;
        float height;
    } ticks[] = {{10.5f, kFull / 8}, {12.0f, kFull / 2}, {14.0f, kFull}};
    for (const auto& t : ticks)
    {
        Tick(t.time);
        ExpectOverlay(Bottom(t.height), pf::Rgb8::RED, __LINE__);
        EXPECT_FALSE(Cloud::CharData::GetEnableSkill());
    }
    EXPECT_FALSE(Played("cooltime.ogg"));
    Tick(14.5f);
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::GREEN, __LINE__);
    EXPECT_TRUE(Cloud::CharData::GetEnableSkill());
    EXPECT_TRUE(Played("cooltime.ogg"));

    // Ice-locked, charging stopped or hero 28: the tick leaves the cool time alone.
    for (const auto& stop :
         std::vector<std::function<void()>>{[this] { me->uState = 8192; },
                                            [] { Cloud::CharData::SetIsEnableChargeSkill(false); },
                                            [this] { me->btChar = 28; }})
    {
        // Puts back what the previous stop changed, so that only the one about to be applied can
        // hold up the cool time.
        me->uState = 0;
        me->btChar = 1;
        Cloud::CharData::SetIsEnableChargeSkill(true);
        Cloud::GameData::SetGameTime(20.0f);
        scene->ResetCoolTime(true);
        stop();
        // Ten seconds have gone by, well over the four that are needed, so a disabled skill here
        // means that the tick did not count.
        Tick(30.0f);
        EXPECT_FALSE(Cloud::CharData::GetEnableSkill());
    }
}

// One cool time gives one charge and then starts over, up to three. Six seconds bring nothing and
// six and a half bring a charge, so charges come at 106.5 and 113 when the count starts at 100.
TEST_F(GameSceneSkillTest, HeroTwentySixCountsItsChargesOneCoolTimeAtATime)
{
    me->btChar = 26;
    // The dots must exist before the ticks, because the colour checks look them up in the holder
    // by their tags 0 to 2.
    scene->CreateSkillCountUI(26);
    // After a respawn: no charge, the cool time from now.
    Cloud::GameData::SetGameTime(100.0f);
    // The count is already zero, and the call leaves it there and does not go below.
    scene->ResetCoolTime(true);
    EXPECT_EQ(Skill::GetCurSkillCount(), 0);
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 100.0f);
    Tick(106.0f);
    EXPECT_EQ(Skill::GetCurSkillCount(), 0);
    Tick(106.5f);
    EXPECT_EQ(Skill::GetCurSkillCount(), 1);
    // The enable flag stays off until all three charges are there. Use in the meantime is allowed
    // through the count, as the CheckCanUseSkill cases show.
    EXPECT_FALSE(Cloud::CharData::GetEnableSkill());
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 106.5f);
    EXPECT_EQ(holder->getChildByTag(0)->getColor(), pf::Rgb8::GREEN);
    EXPECT_EQ(holder->getChildByTag(1)->getColor(), pf::Rgb8::WHITE);
    Tick(113.0f);
    EXPECT_EQ(Skill::GetCurSkillCount(), 2);

    // At 2 of 3 a use keeps the running cool time.
    Cloud::GameData::SetGameTime(115.0f);
    // The use takes the count from 2 to 1 but leaves the start at 113, so the two seconds already
    // waited are kept and the next charge still comes at 119.5.
    scene->ResetCoolTime(true);
    EXPECT_EQ(Skill::GetCurSkillCount(), 1);
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 113.0f);
    EXPECT_EQ(holder->getChildByTag(1)->getColor(), pf::Rgb8::WHITE);

    Tick(119.5f);
    Tick(126.0f);
    EXPECT_EQ(Skill::GetCurSkillCount(), 3);
    EXPECT_TRUE(Cloud::CharData::GetEnableSkill());
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::GREEN, __LINE__);
    // A full hero collects nothing more, however long it waits.
    Tick(140.0f);
    EXPECT_EQ(Skill::GetCurSkillCount(), 3);

    // At 3 of 3 it starts the cool time again.
    Cloud::GameData::SetGameTime(141.0f);
    // With all charges present no cool time was running, so the use has to start one at 141.
    // Keeping the old start would hand the charge back at the next tick.
    scene->ResetCoolTime(true);
    EXPECT_EQ(Skill::GetCurSkillCount(), 2);
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 141.0f);

    // A respawn takes every charge.
    Skill::ResetSkillData();
    // ResetSkillData clears the count, and building the dots again draws them from that count,
    // hence three white ones.
    scene->CreateSkillCountUI(26);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(holder->getChildByTag(k)->getColor(), pf::Rgb8::WHITE) << k;
}

TEST_F(GameSceneSkillTest, HeroTwentyTwoIsLockedWhileItCannotPayOrIsStimmed)
{
    me->btChar = 22;
    scene->ResetCoolTime(true);
    // The health must be greater than the price, not equal to it: paying the full amount would
    // leave the hero at 0. One point more is enough, as the lines below show.
    me->sHP = kStimPrice;
    Tick(4.5f);
    // The cool time is over, but the overlay stays full and red because the lock is applied on top
    // of it.
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::RED, __LINE__);
    EXPECT_FALSE(Cloud::CharData::GetEnableSkill());

    me->sHP = kStimPrice + 1;
    GiveBuff(9, BUFF_TYPE_STIM_PACK);
    Tick(5.0f);
    EXPECT_FALSE(Cloud::CharData::GetEnableSkill());

    me->setBuffId.clear();
    // Once the buff is gone the next tick frees the skill without a new cool time.
    Tick(5.5f);
    EXPECT_TRUE(Cloud::CharData::GetEnableSkill());
    ExpectOverlay(pf::Rect2(0, 0, kFull, kFull), pf::Rgb8::GREEN, __LINE__);
}

// An armed skill may wait for five seconds, and the blue strip shows what is left. Tick 1 leaves
// 4.5 of 5, or 9/10 of the frame; tick 10 leaves a strip of zero height but the skill is still
// armed. Only the tick after that passes the limit.
TEST_F(GameSceneSkillTest, AnArmedSkillLapsesOnTheEleventhTick)
{
    Ready(9);
    Release();
    for (int tick = 1; tick <= 10; ++tick)
    {
        Tick(0.5f * tick);
        ASSERT_TRUE(Cloud::CharData::GetStartSkill()) << tick;
        ExpectOverlay(Bottom((5.0f - 0.5f * tick) * kFull / 5.0f), pf::Rgb8::BLUE, __LINE__);
    }
    // Sets the out-of-range mark and the red crosshair as the hook check would, so the test can
    // see that lapsing clears both.
    captain->setVisible(true);
    crosshair->SetCrosshairColor(InGameCrosshairUI::CROSSHAIR_COLOR_RED);
    Tick(5.5f);
    EXPECT_FALSE(Cloud::CharData::GetStartSkill());
    EXPECT_FALSE(Cloud::CharData::GetEnableSkill());
    // Letting the skill lapse costs a cool time as if it had been used, counted from the tick that
    // ended it.
    EXPECT_EQ(Cloud::CharData::GetSkillTime(), 5.5f);
    EXPECT_FALSE(captain->isVisible());
    EXPECT_EQ(crosshair->GetColorCode(), 0);
}

TEST_F(GameSceneSkillTest, AnOfflineTankLapsesAfterItsHoldingTime)
{
    Cloud::NetData::SetIsOffline(true);
    Ready(23);
    VivellyObject* tank = VivellyObject::Create();
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(41, tank));
    me->uPlacedObjectId[5] = 41;
    Release();
    // Six ticks reach the 3 s it holds; the seventh passes them.
    for (int tick = 1; tick <= 6; ++tick)
        Tick(0.5f * tick);
    EXPECT_TRUE(Cloud::CharData::GetStartSkill());
    EXPECT_TRUE(scene->motionsOff.empty());
    Tick(3.5f);
    EXPECT_FALSE(Cloud::CharData::GetStartSkill());
    EXPECT_EQ(scene->motionsOff, std::vector<int>{kSkill});
    // Keeps just the last offline message, since the earlier ones belong to getting in. The list
    // must not be empty here, because end() - 1 would then be invalid.
    offline.erase(offline.begin(), offline.end() - 1);
    EXPECT_EQ(offline, std::vector<Bytes>{testsupport::PacketWriter().U8(243).U32(kMySeq).U32(41).Bytes()});
}

TEST_F(GameSceneSkillTest, ChargeDotsStandAtMinusThirtyZeroAndThirtyDegrees)
{
    // A one-charge hero shows no dot and clears the old ones.
    holder->addChild(pf::SceneNode::create());
    scene->CreateSkillCountUI(1);
    EXPECT_EQ(holder->getChildrenCount(), 0u);

    // Two charges, so that the colours can show which dots are filled: tags 0 and 1 turn green and
    // tag 2 stays white.
    Skill::IncreaseSkillCount(26);
    Skill::IncreaseSkillCount(26);
    scene->CreateSkillCountUI(26);
    ASSERT_EQ(holder->getChildrenCount(), 3u);
    // Half the button's width as shown on screen, enlarged by 1.3, which puts the dots just
    // outside its edge.
    const float radius = kButtonWidth * kButtonScale * 0.5f * 1.3f;
    const float angles[] = {-30.0f, 0.0f, 30.0f};
    for (int k = 0; k < 3; ++k)
    {
        SCOPED_TRACE(k);
        auto* dot = dynamic_cast<pf::ImageNode*>(holder->getChildByTag(k));
        ASSERT_NE(dot, nullptr);
        const float rad = angles[k] * 3.14159265f / 180.0f;
        EXPECT_FLOAT_EQ(dot->getRotation(), angles[k]);
        // The angle is measured from straight up, so sine gives x and cosine gives y. At 0 degrees
        // the dot stands at (50, 50 + radius); at -30 it stands half a radius to the left and
        // 0.866 of a radius up.
        EXPECT_NEAR(dot->getPosition().x, 50.0f + std::sin(rad) * radius, 1e-3f);
        EXPECT_NEAR(dot->getPosition().y, 50.0f + std::cos(rad) * radius, 1e-3f);
        EXPECT_EQ(dot->getContentSize(), pf::Extent2(25.0f, 25.0f));
        EXPECT_EQ(dot->getOpacity(), 125);
        EXPECT_EQ(dot->getColor(), k < 2 ? pf::Rgb8::GREEN : pf::Rgb8::WHITE);
    }
}

TEST_F(GameSceneSkillTest, ArmedChecksActOnTheCrosshairsTarget)
{
    // Hook: a user or object within range hooks; beyond it the crosshair turns red with the mark.
    Ready(9);
    Cloud::NetData::SetIsOffline(true);
    Release();
    // True does not mean that the hook was fired: a target out of range also returns true, but
    // only sets the red crosshair and the mark. With no target the next call returns false and
    // hides the mark again.
    EXPECT_TRUE(Skill::Hook::CheckAndThenOn(2, kHookRange + 1.0f, *scene));
    EXPECT_EQ(crosshair->GetColorCode(), 1);
    EXPECT_TRUE(captain->isVisible());
    EXPECT_FALSE(Skill::Hook::CheckAndThenOn(0, FLT_MAX, *scene));
    EXPECT_FALSE(captain->isVisible());
    EXPECT_TRUE(Skill::Hook::CheckAndThenOn(7, kHookRange - 1.0f, *scene));
    EXPECT_EQ(scene->routines, std::vector<std::string>{"hook"});
    EXPECT_FALSE(Cloud::CharData::GetStartSkill());
    // Not armed any more: nothing.
    me->uState = 0;
    EXPECT_FALSE(Skill::Hook::CheckAndThenOn(2, 1.0f, *scene));

    // Electric: any finite distance, users and objects only.
    scene->routines.clear();
    me->uState = 0;
    Ready(17);
    Release();
    // FLT_MAX stands for no hit at all, so the target is refused although its kind would be
    // accepted.
    EXPECT_FALSE(Skill::Electric::CheckAndThenOn(2, FLT_MAX, *scene));
    EXPECT_FALSE(Skill::Electric::CheckAndThenOn(4, 10.0f, *scene));
    // The electric skill is armed, but the hook check still refuses because the hero is a
    // different one.
    EXPECT_FALSE(Skill::Hook::CheckAndThenOn(2, 1.0f, *scene));
    EXPECT_TRUE(Skill::Electric::CheckAndThenOn(8, 9000.0f, *scene));
    EXPECT_EQ(scene->routines, std::vector<std::string>{"electric"});

    // Medic with auto-fire: a shot in progress ends without a target and goes on at a user.
    scene->routines.clear();
    me->uState = 0;
    Ready(2);
    Release();
    // The player is already shooting. Without auto-fire the check declines; with it, no target
    // gives "shoot end", a user gives "shoot start", and kind 7 returns false and runs nothing.
    me->uState = 8;
    EXPECT_FALSE(Skill::Medic::CheckAndThenOn(2, 5.0f, *scene, false));
    EXPECT_TRUE(Skill::Medic::CheckAndThenOn(0, 5.0f, *scene, true));
    EXPECT_TRUE(Skill::Medic::CheckAndThenOn(3, 5.0f, *scene, true));
    EXPECT_FALSE(Skill::Medic::CheckAndThenOn(7, 5.0f, *scene, true));
    EXPECT_EQ(scene->routines, (std::vector<std::string>{"shoot end", "shoot start"}));
}

TEST_F(GameSceneSkillTest, MedicAutoFireStartsOrReleasesByWeapon)
{
    // The last argument turns auto-fire on, and from then on the current weapon decides whether a
    // target starts a shot, releases a charge or does nothing. Each accepted call adds one
    // routine, so the list at the end shows the order and that refusals added none.
    Ready(2);
    Release();
    StWeaponData rifle;
    std::memset(static_cast<void*>(&rifle), 0, sizeof rifle);
    rifle.m_byWeaponType = 1;
    // The player now points to a local variable, so the pointer has to be cleared before this test
    // returns.
    me->pWeaponData[0] = &rifle;
    me->btCurWeaponSlot = 0;
    crosshair->SetCrosshairVisible(true);

    EXPECT_FALSE(Skill::Medic::CheckAndThenOn(2, FLT_MAX, *scene, true));
    EXPECT_FALSE(Skill::Medic::CheckAndThenOn(7, 5.0f, *scene, true));
    EXPECT_TRUE(Skill::Medic::CheckAndThenOn(5, 5.0f, *scene, true));
    // A charged weapon releases only while charging.
    rifle.m_byChargeWeapon = 1;
    EXPECT_FALSE(Skill::Medic::CheckAndThenOn(4, 5.0f, *scene, true));
    me->uState = 16384;
    EXPECT_TRUE(Skill::Medic::CheckAndThenOn(4, 5.0f, *scene, true));
    // A zoom-only weapon waits for the zoom; a hidden crosshair stops all but melee weapons.
    me->uState = 0;
    rifle.m_byChargeWeapon = 0;
    rifle.m_byWeaponType = 2;
    EXPECT_FALSE(Skill::Medic::CheckAndThenOn(2, 5.0f, *scene, true));
    rifle.m_byWeaponType = 1;
    crosshair->SetCrosshairVisible(false);
    EXPECT_FALSE(Skill::Medic::CheckAndThenOn(2, 5.0f, *scene, true));
    // Only the weapon type differs from the refused call just before; the crosshair is still
    // hidden.
    rifle.m_byWeaponType = 6;
    EXPECT_TRUE(Skill::Medic::CheckAndThenOn(2, 5.0f, *scene, true));
    EXPECT_EQ(scene->routines, (std::vector<std::string>{"shoot start", "charge end", "shoot start"}));
    me->pWeaponData[0] = nullptr;
}

TEST_F(GameSceneSkillTest, TheConsumableSlotCastsOrUsesAtOnce)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Table_Item_Etc kit;
    std::memset(static_cast<void*>(&kit), 0, sizeof kit);
    kit.m_nKey = 901;
    kit.m_byEtcType = 14;
    kit.m_fUseTime = 2.0f;
    std::strcpy(kit.m_szIconTexture, "item_icon.pvr.ccz");
    kit.m_anIconRect[0] = 10;
    kit.m_anIconRect[1] = 20;
    kit.m_anIconRect[2] = 30;
    kit.m_anIconRect[3] = 40;
    // Room for two records, with the total size given in bytes. The table is static, so it is
    // released at the end of the test.
    ReferenceManager::Item.AllocItemEtc(sizeof(Table_Item_Etc), 2, 2 * sizeof(Table_Item_Etc));
    ReferenceManager::Item.InsertItem(0, kit);
    Table_Item_Etc snack = kit;
    snack.m_nKey = 902;
    snack.m_fUseTime = 0.0f;
    ReferenceManager::Item.InsertItem(1, snack);
    ITEM::ItemInfo item;
    // usSeq names the carried item and iIndex names its record in the table. The slot and the use
    // both work with the sequence number, so 5 leads to record 901 and 6 to record 902.
    item.usSeq = 5;
    item.iIndex = 901;
    ItemUtil::NewUserItem(*me, item);
    item.usSeq = 6;
    item.iIndex = 902;
    ItemUtil::NewUserItem(*me, item);
    pf::SceneNode* slot = pf::SceneNode::create();
    // The sequence number itself is stored in the pointer-sized user data. It is not an address
    // and must not be followed.
    slot->setUserData(reinterpret_cast<void*>(std::uintptr_t{5}));

    // Full health, a busy player, a touch that did not end, an item not carried: nothing.
    me->sHP = 150;
    scene->touchUseTypeItemSlotEvent(slot, TouchEventType::Ended);
    me->sHP = 100;
    me->uState = 2;
    scene->touchUseTypeItemSlotEvent(slot, TouchEventType::Ended);
    me->uState = 0;
    scene->touchUseTypeItemSlotEvent(slot, TouchEventType::Began);
    slot->setUserData(reinterpret_cast<void*>(std::uintptr_t{77}));
    scene->touchUseTypeItemSlotEvent(slot, TouchEventType::Ended);
    EXPECT_TRUE(scene->castingBars.empty());
    EXPECT_TRUE(scene->itemUses.empty());

    // Hero 2 casts a heal kit in half the time.
    me->btChar = 2;
    // Motion 1 is running, and the cast has to end it before motion 1024 begins, which the two
    // records below confirm.
    me->uState = 1;
    slot->setUserData(reinterpret_cast<void*>(std::uintptr_t{5}));
    scene->touchUseTypeItemSlotEvent(slot, TouchEventType::Ended);
    EXPECT_EQ(weapon->m_usEquipUseTypeItemSeq, 5) << "the cast waits on it";
    EXPECT_EQ(scene->motionsOff, std::vector<int>{1});
    EXPECT_EQ(scene->motionsOn, std::vector<int>{1024});
    // The table gives 2.0 seconds and hero 2 halves it for this item type. The shortened time must
    // reach both the motion and the casting bar.
    EXPECT_EQ(scene->castTimes, std::vector<float>{1.0f});
    ASSERT_EQ(scene->castingBars.size(), 1u);
    EXPECT_EQ(scene->castingBars[0].seconds, 1.0f);
    EXPECT_EQ(scene->castingBars[0].icon, "item_icon.pvr.ccz");
    EXPECT_EQ(scene->castingBars[0].rect, pf::Rect2(10, 20, 30, 40));
    EXPECT_EQ(scene->castingBars[0].type, 1);
    const std::vector<Bytes> begins = sent.Take();
    ASSERT_EQ(begins.size(), 1u);

    // No casting time: used at once.
    me->uState = 0;
    slot->setUserData(reinterpret_cast<void*>(std::uintptr_t{6}));
    scene->touchUseTypeItemSlotEvent(slot, TouchEventType::Ended);
    EXPECT_EQ(scene->itemUses, std::vector<unsigned short>{6});
    // Still the one bar from the kit: an item with a use time of zero opens none.
    EXPECT_EQ(scene->castingBars.size(), 1u);
    ItemUtil::ClearUserItems(*me);
    ReferenceManager::Item.Release();
}

} // namespace
