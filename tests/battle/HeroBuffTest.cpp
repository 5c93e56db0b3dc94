/*
 * Tests the timed buffs: the move and attack rates they give, the pictures they show on models and
 * on the map, and how they end. A buff is made in one of three ways: directly through Make, from a
 * server message fed in through Buff, or by the shooting range's CastingBuffer. Tick then moves
 * time on in steps of 1/30 s, and Sent shows what the client reported to the server. The hero and
 * buff tables are filled in SetUp because buffs take their times and rates from them, some as
 * early as creation.
 */
#include "EntityFixture.h"

#include "Cloud/GUIData.h"
#include "Effects/CEffectMgr.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Hero/Cooker_MaxBarrierBuff.h"
#include "Hero/Cooker_MoveSpeedBuff.h"
#include "Hero/MushSlowDebuff.h"
#include "Mode/SingleTrainingMode.h"
#include "Reference/CharacterData.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIWeapon.h"

#include "support/PacketWriter.h"

#include "pf/Visual2D.h"

#include <cstring>
#include <vector>

namespace
{

using battletest::EntityFixture;
using testsupport::PacketWriter;

constexpr unsigned int kMe = 1;
constexpr unsigned int kOther = 2;
constexpr unsigned int kThird = 3;
// Thirty steps make one second, so Tick(15) is half a second; the step counts in the tests are
// chosen on that basis.
constexpr float kStep = 1.0f / 30.0f;

class HeroBuffTest : public EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // Hero h sits at index h - 1. That makes heroes[13] hero 14, heroes[19] hero 20 and
        // heroes[21] hero 22; 14 and 22 are the numbers the tests put in btChar.
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            std::memset(&heroes[h - 1], 0, sizeof(StCharacterData));
            heroes[h - 1].m_nHeroNumber = h;
        }
        StCharacterData& wheel = heroes[13];
        wheel.m_fArg1 = 1.25f; // starting rate
        wheel.m_fArg2 = 5.0f;  // holding time
        StCharacterData& stim = heroes[21];
        stim.m_nSkillDamage = 15;
        stim.m_fArg1 = 6.0f; // holding time
        stim.m_fArg2 = 0.6f; // kind 6
        stim.m_fArg3 = 0.8f; // other kinds
        stim.m_fArg4 = 1.3f; // move rate
        stim.m_fArg5 = 0.5f; // kind 2
        StCharacterData& totem = heroes[19];
        totem.m_fArg3 = 3.0f; // duration
        totem.m_fArg4 = 0.7f; // rate
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
        // Room for three rows must exist before the inserts below fill them by index.
        ASSERT_NE(ReferenceManager::Buff.AllocBuffData(sizeof(StBuffData), 3, 3 * sizeof(StBuffData)),
                  nullptr);
        // A row holds the buff's kind, its time in seconds and two arguments. Kind 8, for example,
        // lasts 4 s, with 0.6 as its rate and 0.9 as the value its ramp starts from.
        ReferenceManager::Buff.InsertBuffData(0, StBuffData{6, 8.0f, 1.25f, 0.0f});
        ReferenceManager::Buff.InsertBuffData(1, StBuffData{7, 8.0f, 40.0f, 0.0f});
        ReferenceManager::Buff.InsertBuffData(2, StBuffData{8, 4.0f, 0.6f, 0.9f});
        CEffectMgr::m_pThis->Initialize();
        me = &Modelled(kMe, 0);
        other = &Modelled(kOther, 1);
        third = &Modelled(kThird, 1);
        UserInfoManager::MyClient = me;
        Cloud::GameData::SetGameState(1);
    }
    void TearDown() override
    {
        // Buffs go before the effect manager, because a stim pack takes its pad out of that
        // manager when it is destroyed.
        buffs.Release();
        CEffectMgr::m_pThis->Release();
        // The weapon UI is a local object of one test, so the shared pointer to it must not be
        // carried into the next.
        Cloud::GUIData::SetWeaponUI(nullptr);
        UserInfoManager::MyClient = nullptr;
        ReferenceManager::Character.Release();
        ReferenceManager::Buff.Release();
        // Game time is global and the cook test moves it, so it is set back for the tests that
        // follow.
        Cloud::GameData::SetGameTime(0.0f);
        EntityFixture::TearDown();
    }

    // The model is a child of the map layer, so after SetUp the layer holds three children, a
    // number one test counts on. Health of 100 makes the user one of the living for a team-wide
    // cast.
    UserInfor& Modelled(unsigned int seq, unsigned char team)
    {
        UserInfor& user = AddUser(seq, team);
        user.pCharModel = pf::ModelNode::create();
        layer->addChild(user.pCharModel);
        user.sHP = 100;
        return user;
    }
    // A buff of the wrong class is reported and comes back as null, so callers assert before using
    // it. Make sets the owner and the scene but neither runs the setup nor enters the id in a
    // user's setBuffId; tests that need these do them on their own.
    template <class T> T* Make(std::uint32_t id, EBuffType type, unsigned int owner)
    {
        auto* buff = dynamic_cast<T*>(buffs.CreateBuff(id, type));
        EXPECT_NE(buff, nullptr);
        if (buff != nullptr)
        {
            buff->SetOwnerUserSeq(owner);
            buff->SetGameScene(scene);
        }
        return buff;
    }
    void Tick(int steps)
    {
        for (int i = 0; i < steps; ++i)
            buffs.OnUpdate(kStep);
    }
    // Byte 0 is the message number and is passed separately, so reading starts at cursor 1. In the
    // bodies used here the next byte selects the action: 1 creates a buff, 2 removes it and 3
    // takes a single user out of it.
    int Buff(const std::vector<std::uint8_t>& body)
    {
        int cursor = 1;
        scene->ProcessBuffInfo(2, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()),
                               body[0], cursor);
        return cursor;
    }

    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
    UserInfor* third = nullptr;
};

// The rate loses 0.1 at each whole second and stops at 1. From 1.25 it goes to 1.15, then 1.05,
// and the next step would be 0.95 but is held at 1.0.
TEST_F(HeroBuffTest, WheelSpeedUpFallsEachWholeSecondToOne)
{
    auto* wheel = Make<CWheellegSpeedUpBuff>(1, BUFF_TYPE_WHEELLEG_SPEED_UP, kMe);
    ASSERT_NE(wheel, nullptr);
    EXPECT_FLOAT_EQ(wheel->GetMoveSpeedRate(), 1.25f) << "set at creation";
    me->btChar = 14;
    for (unsigned int seq : {kMe, kOther})
        wheel->AddTargetUserSeq(seq);
    wheel->Setup();
    EXPECT_FLOAT_EQ(wheel->GetTotalTime(), 5.0f);
    EXPECT_FLOAT_EQ(wheel->GetRemainTime(), 5.0f);
    // Mid-second checkpoints (in steps of 1/30 s) and the rate during each.
    const std::pair<int, float> checkpoints[] = {
        {15, 1.25f}, {45, 1.15f}, {75, 1.05f}, {105, 1.0f}, {135, 1.0f}};
    int done = 0;
    for (const auto& [steps, rate] : checkpoints)
    {
        // The checkpoints count steps from the start, so only the difference is run. They lie at
        // 0.5, 1.5, 2.5, 3.5 and 4.5 s, away from the whole seconds where rounding could decide
        // the rate.
        Tick(steps - done);
        done = steps;
        EXPECT_NEAR(wheel->GetMoveSpeedRate(), rate, 1e-5f) << steps;
    }
    // The owner gets a trail 2 units along the model's forward direction. Other targets get a mark
    // 10 units above their model, placed on the map layer and not under the model, so its position
    // has to follow by update.
    pf::Billboard* trail = wheel->GetOwnerEffect();
    ASSERT_NE(trail, nullptr);
    EXPECT_TRUE(trail->isVisible());
    EXPECT_EQ(trail->getAnchorPoint(), (pf::Float2{0.48f, 0.0f}));
    const pf::Float3 ahead = me->pCharModel->getNodeToWorldTransform().forward() * 2.0f;
    EXPECT_EQ(trail->getPosition3D(), me->pCharModel->getPosition3D() + ahead);
    pf::Billboard* mark = wheel->GetUserEffect(kOther);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), layer);
    EXPECT_EQ(mark->getPosition3D(), other->pCharModel->getPosition3D() + pf::Float3(0, 10, 0));
    EXPECT_TRUE(mark->isVisible());

    me->uState = 2; // jumping
    Tick(1);
    EXPECT_FALSE(trail->isVisible());
    other->pCharModel->setVisible(false);
    Tick(1);
    EXPECT_FALSE(mark->isVisible()) << "shown exactly while the model is";

    // 137 steps have run so far; with these 60 it makes 197, or about 6.6 s, well past the 5 s. An
    // expired buff outside the shooting range stays in existence, which is why the test destroys
    // it itself.
    Tick(60); // past the holding time
    EXPECT_TRUE(wheel->IsExpired());
    EXPECT_FALSE(trail->isVisible());
    EXPECT_FLOAT_EQ(buffs.CalcBuffedMoveSpeed(*me), 1.0f);
    buffs.DestroyBuff(wheel);
    // The three children left are the users' models.
    EXPECT_EQ(layer->getChildren().size(), 3u) << "the billboards left the map layer";
}

TEST_F(HeroBuffTest, CancellingOneOfThreeUsersHidesOnlyTheirMark)
{
    me->btChar = 14;
    auto* wheel = Make<CWheellegSpeedUpBuff>(4, BUFF_TYPE_WHEELLEG_SPEED_UP, kMe);
    ASSERT_NE(wheel, nullptr);
    for (UserInfor* user : {me, other, third})
    {
        // Both sides of the link are needed: the user's set of buff ids, which the speed
        // calculation goes by, and the buff's own target list.
        user->setBuffId.insert(4);
        wheel->AddTargetUserSeq(user->uUserSeq);
    }
    wheel->Setup();
    Tick(1);
    ASSERT_NE(wheel->GetUserEffect(kOther), nullptr);
    // Action 3 carries the buff id and the user to drop. The buff lives on for the other two, and
    // the dropped user's mark is hidden, not deleted.
    Buff(PacketWriter().U8(94).U8(3).U32(4).U32(kOther).Bytes());
    ASSERT_EQ(buffs.FindBuff(4), wheel);
    EXPECT_EQ(wheel->GetTargetUserSeqs(), (std::vector<std::uint32_t>{kMe, kThird}));
    EXPECT_FALSE(wheel->GetUserEffect(kOther)->isVisible());
    EXPECT_TRUE(wheel->GetUserEffect(kThird)->isVisible());
    EXPECT_GT(buffs.CalcBuffedMoveSpeed(*third), 1.0f);
    EXPECT_FLOAT_EQ(buffs.CalcBuffedMoveSpeed(*other), 1.0f);
}

TEST_F(HeroBuffTest, StimPackRatesByWeaponKind)
{
    auto* stim = Make<ChooChooStimPackBuff>(2, BUFF_TYPE_STIM_PACK, kMe);
    ASSERT_NE(stim, nullptr);
    EXPECT_FLOAT_EQ(stim->GetMoveSpeedRate(), 1.3f);
    EXPECT_FLOAT_EQ(stim->GetHpCost(), 15.0f);
    // Kind 2 and kind 6 have a rate of their own and kinds 0 and 7 share the general 0.8. Kinds 8
    // and 9 stay at 1, so the stim pack does not affect them.
    const std::pair<int, float> kinds[] = {{2, 0.5f}, {6, 0.6f}, {0, 0.8f}, {7, 0.8f}, {8, 1.0f}, {9, 1.0f}};
    for (const auto& [kind, rate] : kinds)
        EXPECT_FLOAT_EQ(stim->GetAttackSpeedRate(static_cast<eWeaponDataType>(kind)), rate) << kind;
    StWeaponData weapon{};
    // The user holds a pointer to this local weapon, so changing its kind in the loop is enough to
    // change what the calculation sees.
    me->pWeaponData[0] = &weapon;
    me->setBuffId.insert(2);
    for (const auto& [kind, rate] : kinds)
    {
        weapon.m_byWeaponType = static_cast<std::uint8_t>(kind);
        EXPECT_FLOAT_EQ(buffs.CalcBuffedAttackSpeed(*me), rate) << kind;
    }
}

TEST_F(HeroBuffTest, StimPackArrivingForTheLocalPlayer)
{
    UIWeapon weapons(scene, scene);
    Cloud::GUIData::SetWeaponUI(&weapons);
    StWeaponData rifle{};
    rifle.m_byWeaponType = 2;
    StWeaponData pistol{};
    pistol.m_byWeaponType = 3;
    me->pWeaponData[0] = &rifle;
    me->pWeaponData[1] = &pistol;
    me->btChar = 22;
    pf::SceneNode* pull = pf::SceneNode::create();
    // The node starts hidden, so finding it visible below proves that the hook pull really began
    // before the stim pack has to break it.
    pull->setVisible(false);
    me->pCharModel->addChild(pull);
    me->pSkillEffectNode[UserInfor::kPullEffectNode] = pull;
    scene->SetUpHookPull(*me, me->vPosition + pf::Float3{10, 0, 0}); // hooked
    ASSERT_TRUE(pull->isVisible());
    Cloud::MapData::SetMode(0);

    auto* stim = Make<ChooChooStimPackBuff>(9, BUFF_TYPE_STIM_PACK, kMe);
    ASSERT_NE(stim, nullptr);
    // This one call sets the time, adds the id to the owner, ends the pull, sets the bullet
    // animation for both weapon slots and sends a single message 186 for the health price. Slot 0
    // has kind 2 and gets 0.5; slot 1 has kind 3 and gets the general 0.8.
    stim->OnCreatedFromServer();
    EXPECT_FLOAT_EQ(stim->GetTotalTime(), 6.0f);
    EXPECT_EQ(me->setBuffId.count(9), 1u);
    EXPECT_FALSE(pull->isVisible()) << "the stim pack breaks the pull";
    EXPECT_TRUE(me->vPushVelocity.isZero()) << "no pull left for the movement to carry out";
    EXPECT_FLOAT_EQ(weapons.GetBulletAnimationRate(0), 0.5f);
    EXPECT_FLOAT_EQ(weapons.GetBulletAnimationRate(1), 0.8f);
    const auto price = Sent(186);
    ASSERT_EQ(price.size(), 1u);
    pf::SceneNode* pad = CEffectMgr::m_pThis->GetEffect(static_cast<std::uint32_t>(stim->GetPadEffectId()));
    ASSERT_NE(pad, nullptr);
    EXPECT_EQ(pad->getParent(), me->pCharModel);
    EXPECT_TRUE(pad->isVisible());
    me->uState = 16;
    Tick(1);
    EXPECT_FALSE(pad->isVisible()) << "no pad under a dead owner";
    me->uState = 0;
    Tick(1);
    EXPECT_TRUE(pad->isVisible());

    // The id is saved first because the message below destroys the buff, after which stim must not
    // be used.
    const std::uint32_t padId = static_cast<std::uint32_t>(stim->GetPadEffectId());
    Buff(PacketWriter().U8(94).U8(2).U32(9).Bytes());
    EXPECT_EQ(buffs.FindBuff(9), nullptr);
    EXPECT_FALSE(CEffectMgr::m_pThis->HasRegistered(padId));
    EXPECT_FLOAT_EQ(weapons.GetBulletAnimationRate(0), 1.0f) << "back to normal";
    EXPECT_EQ(me->setBuffId.count(9), 0u);

    // Another user's stim pack costs this client nothing.
    auto* theirs = Make<ChooChooStimPackBuff>(10, BUFF_TYPE_STIM_PACK, kOther);
    ASSERT_NE(theirs, nullptr);
    theirs->OnCreatedFromServer();
    // Sent hands its messages over and forgets them; otherwise the local player's earlier 186
    // would still be found here.
    EXPECT_TRUE(Sent(186).empty());
    EXPECT_EQ(other->setBuffId.count(10), 1u);
    // A second create message for it keeps one pad.
    const std::uint32_t firstPad = static_cast<std::uint32_t>(theirs->GetPadEffectId());
    theirs->OnCreatedFromServer();
    EXPECT_FALSE(CEffectMgr::m_pThis->HasRegistered(firstPad));
    // The model had no other children, so a count of 1 means that the second pad replaced the
    // first one instead of joining it.
    EXPECT_EQ(other->pCharModel->getChildren().size(), 1u);
}

TEST_F(HeroBuffTest, SlowDebuffsMarkTheTargetAndTheMushroomRamps)
{
    auto* totem = Make<CTotemSlowDebuff>(3, BUFF_TYPE_TOTEM_SLOW_DEBUFF, kOther);
    ASSERT_NE(totem, nullptr);
    EXPECT_FLOAT_EQ(totem->GetRemainTime(), 3.0f);
    EXPECT_FLOAT_EQ(totem->GetMoveSpeedRate(), 0.7f);
    // Setup receives the model of the slowed user, here the local player, although the buff
    // belongs to kOther. The mark is attached at once but stays hidden until the first tick.
    totem->Setup(me->pCharModel);
    ASSERT_NE(totem->GetMark(), nullptr);
    EXPECT_EQ(totem->GetMark()->getParent(), me->pCharModel);
    EXPECT_EQ(totem->GetMark()->getPosition3D(), pf::Float3(0, 30, 0));
    EXPECT_FALSE(totem->GetMark()->isVisible());
    Tick(1);
    EXPECT_TRUE(totem->GetMark()->isVisible());

    // Two buffs of the same kind differ only in SetRamp. The flat one is at 0.6 from the start,
    // while the ramp falls from 0.9 to 0.6 within a second: after 15 steps it is at 0.9 - 0.3 *
    // 0.5 = 0.75.
    auto* ramp = Make<MushSlowDebuff>(8, BUFF_TYPE_MUSH_SLOW_DEBUFF, kOther);
    auto* flat = Make<MushSlowDebuff>(9, BUFF_TYPE_MUSH_SLOW_DEBUFF, kOther);
    ASSERT_NE(ramp, nullptr);
    ASSERT_NE(flat, nullptr);
    EXPECT_FLOAT_EQ(ramp->GetRemainTime(), 4.0f);
    ramp->SetRamp(true);
    EXPECT_FLOAT_EQ(ramp->GetMoveSpeedRate(), 0.9f) << "the ramp starts at the second argument";
    Tick(15);
    EXPECT_NEAR(ramp->GetMoveSpeedRate(), 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(flat->GetMoveSpeedRate(), 0.6f);
    Tick(16);
    EXPECT_FLOAT_EQ(ramp->GetMoveSpeedRate(), 0.6f) << "reached after one second";
    Tick(30);
    EXPECT_FLOAT_EQ(ramp->GetMoveSpeedRate(), 0.6f);

    // The totem has now had 1 + 15 + 16 + 30 + 40 = 102 steps, or 3.4 s.
    Tick(40); // the totem's 3 s are over
    EXPECT_TRUE(totem->IsExpired());
    EXPECT_FALSE(totem->GetMark()->isVisible());
    // The extra reference keeps the mark alive after the buff is gone, so that its parent can
    // still be read.
    pf::Ref<pf::Billboard> mark(totem->GetMark());
    buffs.DestroyBuff(totem);
    EXPECT_EQ(mark->getParent(), nullptr);
}

TEST_F(HeroBuffTest, CookBuffsFollowTheirEaterAndAskForRemovalWhenItDies)
{
    // The last number names the eater, here the local player, while kOther is the owner. The time
    // of 8 s and the rate of 1.25 come from the table row of kind 6.
    Buff(PacketWriter().U8(94).U8(1).U32(6).U32(kOther).U32(0).U32(6).U32(kMe).Bytes());
    auto* speed = dynamic_cast<Cooker_MoveSpeedBuff*>(buffs.FindBuff(6));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetTargetId(), kMe);
    EXPECT_FLOAT_EQ(speed->GetMoveSpeedRate(), 1.25f);
    EXPECT_FLOAT_EQ(speed->GetRemainTime(), 8.0f);
    ASSERT_NE(speed->GetBurst(), nullptr);
    ASSERT_NE(speed->GetOrbit(), nullptr);
    EXPECT_EQ(speed->GetBurst()->getParent(), me->pCharModel);
    EXPECT_EQ(speed->GetOrbit()->getParent(), me->pCharModel);
    EXPECT_TRUE(speed->GetBurst()->isVisible()) << "started at once";

    // The orbit's place depends on game time and not on the number of ticks. It circles with
    // radius 7 at height 7, and a quarter turn in pi/10 s means 5 radians per second.
    Cloud::GameData::SetGameTime(0.0f);
    Tick(1);
    EXPECT_EQ(speed->GetOrbit()->getPosition3D(), pf::Float3(-7, 7, 0));
    Cloud::GameData::SetGameTime(3.14159265f / 10.0f); // a quarter turn
    Tick(1);
    const pf::Float3 quarter = speed->GetOrbit()->getPosition3D();
    EXPECT_NEAR(quarter.x, 0.0f, 1e-4f);
    EXPECT_NEAR(quarter.z, 7.0f, 1e-4f);

    EXPECT_TRUE(Sent(88).empty());
    me->uState = 16;
    Tick(1);
    // The request names the user and the buff id. The client only asks: the buff stays until the
    // removal message arrives.
    EXPECT_EQ(Sent(88), std::vector<testsupport::SentMessages::Bytes>{
                            PacketWriter().U8(88).U8(2).U32(kMe).U32(6).Bytes()});
    EXPECT_NE(buffs.FindBuff(6), nullptr) << "the server removes it";

    // Another user's death is that user's client's to report.
    me->uState = 0;
    // The local player is alive again and this buff's eater is kOther, so a message 88 after the
    // tick could only come from reporting someone else's death.
    Buff(PacketWriter().U8(94).U8(1).U32(7).U32(kOther).U32(0).U32(7).U32(kOther).Bytes());
    other->uState = 16;
    Tick(1);
    EXPECT_TRUE(Sent(88).empty());

    // As the removal destroys the buff, the picture is held here to check afterwards that it has
    // left the model.
    pf::Ref<pf::Billboard> burst(speed->GetBurst());
    Buff(PacketWriter().U8(94).U8(2).U32(6).Bytes());
    EXPECT_EQ(buffs.FindBuff(6), nullptr);
    EXPECT_EQ(burst->getParent(), nullptr) << "the pictures left the eater";
}

TEST_F(HeroBuffTest, ACookBuffWhoseEaterLeftDestroysItselfInTheTick)
{
    // The buff with the missing eater is made between two others, so its removal happens in the
    // middle of the manager's walk over its buffs.
    auto* early = Make<CTotemSlowDebuff>(1, BUFF_TYPE_TOTEM_SLOW_DEBUFF, kOther);
    auto* barrier = Make<Cooker_MaxBarrierBuff>(2, BUFF_TYPE_COOKER_MAX_BARRIER, kOther);
    auto* late = Make<CTotemSlowDebuff>(3, BUFF_TYPE_TOTEM_SLOW_DEBUFF, kOther);
    ASSERT_TRUE(early != nullptr && barrier != nullptr && late != nullptr);
    EXPECT_FLOAT_EQ(barrier->GetMoveSpeedRate(), 1.0f);
    barrier->SetTarget(0, kThird);
    barrier->Setup();
    ASSERT_NE(barrier->GetOrbit(), nullptr);
    Tick(1);
    ASSERT_EQ(buffs.FindBuff(2), barrier);
    Manager::User()->RemoveUserByUserSeq(kThird, [](UserInfor&) {});
    Tick(1);
    EXPECT_EQ(buffs.FindBuff(2), nullptr);
    EXPECT_FLOAT_EQ(early->GetRemainTime(), 3.0f - 2 * kStep);
    // Two steps of 1/30 s leave about 2.933 s. A walk cut short by the removal, or one that
    // skipped the next buff, would leave this one a step behind.
    EXPECT_FLOAT_EQ(late->GetRemainTime(), 3.0f - 2 * kStep) << "the walk went on past it";
}

TEST_F(HeroBuffTest, TheShootingRangeMakesBuffsItselfAndClearsThemWhenExpired)
{
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    UserInfor& fallen = Modelled(4, 0);
    // The fallen user is on the caster's team but has no health, so it must be missing from the
    // wheel's targets.
    fallen.sHP = 0;
    me->btChar = 14;
    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(1, *me, *me, *scene));
    ASSERT_EQ(me->setBuffId.size(), 1u);
    const std::uint32_t wheelId = *me->setBuffId.begin();
    CBuff* wheel = buffs.FindBuff(wheelId);
    ASSERT_NE(dynamic_cast<CWheellegSpeedUpBuff*>(wheel), nullptr);
    EXPECT_EQ(wheel->GetTargetUserSeqs(), std::vector<std::uint32_t>{kMe})
        << "the living of the caster's team";
    EXPECT_EQ(wheel->GetOwnerUserSeq(), kMe);
    EXPECT_FLOAT_EQ(wheel->GetRemainTime(), 5.0f);

    // Unlike the wheel, which goes to the caster's team, food goes to the user passed as target.
    // Its id must be higher than the wheel's, as the range numbers its buffs itself.
    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(6, *me, *other, *scene));
    ASSERT_EQ(other->setBuffId.size(), 1u);
    CBuff* food = buffs.FindBuff(*other->setBuffId.begin());
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->GetTargetId(), kOther);
    EXPECT_GT(food->GetBuffId(), wheelId) << "the range's own counter";
    // Kind 5 is not one that the range can cast, so the call reports false.
    EXPECT_FALSE(Mode::SingleTraining::CastingBuffer(5, *me, *me, *scene));

    me->btChar = 22;
    ASSERT_TRUE(Mode::SingleTraining::CastingBuffer(2, *me, *me, *scene));
    // The range takes the 15 from the 100 health itself and sends no message 186, unlike a stim
    // pack created by the server.
    EXPECT_EQ(me->sHP, 85) << "the price is paid at once";
    EXPECT_TRUE(Sent(186).empty());

    // 151 steps are just over 5 s, enough for the wheel to run out and be removed from its user as
    // well. The food lasts 8 s, so its pointer is still good below.
    Tick(151);
    EXPECT_EQ(buffs.FindBuff(wheelId), nullptr) << "expired, so cleared";
    EXPECT_EQ(me->setBuffId.count(wheelId), 0u);
    EXPECT_NE(buffs.FindBuff(food->GetBuffId()), nullptr);
}

TEST_F(HeroBuffTest, SendCreateBuffAsksForTheWheelAndTheStimPackOnly)
{
    // Team 1 is chosen so that the team byte at the end of the wheel's request differs from the
    // caster's default of 0. The stim pack's request has no such byte.
    me->btTeam = 1;
    EXPECT_TRUE(CBuffManager::SendCreateBuff(*me, 1));
    EXPECT_TRUE(CBuffManager::SendCreateBuff(*me, 2));
    EXPECT_FALSE(CBuffManager::SendCreateBuff(*me, 3));
    EXPECT_FALSE(CBuffManager::SendCreateBuff(*me, 6));
    const std::vector<testsupport::SentMessages::Bytes> expected = {
        PacketWriter().U8(88).U8(1).U32(kMe).U32(1).U8(1).Bytes(),
        PacketWriter().U8(88).U8(1).U32(kMe).U32(2).Bytes(),
    };
    // The comparison covers the whole list, so it also shows that the two refused kinds sent
    // nothing.
    EXPECT_EQ(Sent(88), expected);
}

} // namespace
