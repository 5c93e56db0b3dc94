// The area hit skills of heroes 1, 3, 7, 11 and 18: the target filter, the hits each use reports, the
// escort snail, the mode's targets, entity objects, bots, and the shooting range's damage at once.
#include "AreaSkillFixture.h"

#include "Mode/RangeTarget.h"

#include "pf/Sound.h"

#include <functional>
#include <map>
#include <string>

namespace
{

using battletest::AreaSkillFixture;
using Routine = void (GameScene::*)(UserInfor*);

// Bits of uState. StartUse() adds kSkill to whatever bits are already set, while the filter test
// assigns whole states.
constexpr unsigned int kDead = 16, kSkill = 256, kIceLock = 8192;
constexpr std::uint8_t kOpSnailHit = 184, kOpEntityDamage = 234;

// Calls the skill routines directly with the motion clock set by hand, so no frame update stands
// between a test and the routine. The expected damage mostly comes from CalculateSkillDamage,
// which makes those tests check the type and distance passed in, not the formula.
class AreaSkillTest : public AreaSkillFixture
{
protected:
    // A fresh use of the skill: the motion clock at 0 and what the motion start empties.
    void StartUse(UserInfor& user, unsigned char hero)
    {
        user.btChar = hero;
        user.uState |= kSkill;
        user.fMotionTime = user.fPrevMotionTime = 0.0f;
        // These values, the marker and the hit list are what a use remembers about its hits. Left
        // as they were, they would stop a later use from striking the same targets.
        for (unsigned int& seq : user.uSkillValue)
            seq = 0;
        user.btSkillMarker = 0;
        user.vecSkillHitList.clear();
    }

    // Fixed steps of the motion clock up to that time, the routine after each.
    void RunUntil(UserInfor& user, Routine routine, float until)
    {
        // The run goes on from the present clock, so calls with growing times form one use. It
        // stops at the first step at or past the time: from 0, until 0.29 takes 9 steps and ends
        // near 0.30.
        while (user.fMotionTime < until)
        {
            // The routine is given the span between the previous and the present time, so the old
            // value has to be saved before the clock moves.
            user.fPrevMotionTime = user.fMotionTime;
            user.fMotionTime += kStep;
            (area->*routine)(&user);
        }
    }

    // One step across the moment.
    void StepAcross(UserInfor& user, Routine routine, float moment)
    {
        // The clock jumps straight to the moment, with 0.01 s on either side, so nothing that
        // belongs earlier in the motion is run.
        user.fPrevMotionTime = moment - 0.01f;
        user.fMotionTime = moment + 0.01f;
        (area->*routine)(&user);
    }

    // The log covers the whole test, so callers compare it with a count taken beforehand.
    std::size_t AudioEvents() { return m_rig.Audio().Log().size(); }

    RangeTarget* Place(std::uint32_t id, const pf::Float3& at)
    {
        RangeTarget* object = RangeTarget::Create(m_layer);
        pf::ModelNode* model = pf::ModelNode::create("area_skill_object.c3b");
        model->setPosition3D(at);
        object->SetSprite3D(model);
        object->SetHP(100);
        object->SetGameScene(area);
        // The id must be unused in the manager. The fixture's Release() in TearDown clears the
        // object again.
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(id, object));
        return object;
    }

    pf::ModelNode* Snail(const pf::Float3& at)
    {
        pf::ModelNode* snail = pf::ModelNode::create("area_skill_snail.c3b");
        m_layer->addChild(snail);
        snail->setPosition3D(at);
        // Slot 1 is the snail of the other side for the local player, who is on team 0.
        Mode::Mgr::GetEscort()->SetSnailModel(1, snail);
        return snail;
    }
};

// Each row changes one or two facts about the users and lists the expected answer twice, once with
// the local player attacking and once with a bot on the same team.
TEST_F(AreaSkillTest, CanAtkWithoutVisibleTakesItsRulesInOrder)
{
    UserInfor& enemy = Body(20, {3.0f, 0.0f, 0.0f}, 1);
    UserInfor& bot = Body(30, {0.0f, 0.0f, 5.0f}, 0);
    bot.btUserType = 2;
    bot.uControlUserSeq = kMySeq;
    struct Case
    {
        const char* name;
        std::function<void()> set;
        bool self;
        // The expected answer when the local player attacks.
        bool mine;
        // The expected answer when the bot attacks. It is not read in rows where the target is the
        // local player.
        bool bots;
    };
    const Case cases[] = {
        {"an enemy", [] {}, false, true, true},
        {"a mate", [&] { enemy.btTeam = 0; }, false, false, false},
        {"itself", [] {}, true, false, false},
        {"itself ice-locked with a revive time",
         [&]
         {
             // Being ice-locked with a revive time is what turns the user into a valid target for
             // itself.
             me->uState = kIceLock;
             me->fRespawnTime = kNow + 3.0f;
         },
         true, true, false},
        {"a dead enemy outside battle royale", [&] { enemy.uState = kDead; }, false, true, true},
        {"a dead enemy in battle royale",
         [&]
         {
             // Being dead rules a target out in this mode, while the row above shows a dead enemy
             // still passing in mode 0.
             Cloud::MapData::SetMode(6);
             enemy.uState = kDead;
         },
         false, false, false},
        {"hidden from the local player", [&] { enemy.bVisibleToMe = false; }, false, false, true},
        {"lying as a corpse", [&] { enemy.bDeadBodyShown = true; }, false, false, true},
        {"a frozen mate with a revive time",
         [&]
         {
             // Ice lock turns the team rule round: a frozen mate with a revive time can be struck,
             // and a frozen enemy cannot.
             enemy.btTeam = 0;
             enemy.uState = kIceLock;
             enemy.fRespawnTime = kNow + 3.0f;
         },
         false, true, true},
        {"a frozen mate without a revive time",
         [&]
         {
             enemy.btTeam = 0;
             enemy.uState = kIceLock;
         },
         false, false, false},
        {"a frozen enemy",
         [&]
         {
             enemy.uState = kIceLock;
             enemy.fRespawnTime = kNow + 3.0f;
         },
         false, false, false},
        {"spawned 5 s ago", [&] { enemy.fSpawnTime = kNow - 5.0f; }, false, false, false},
        {"spawned 5.1 s ago", [&] { enemy.fSpawnTime = kNow - 5.1f; }, false, true, true},
    };
    // The two spawn rows fix the edge of the protection: exactly 5 s is still protected, 5.1 s is
    // not.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(0);
        // The rows change shared users, so the fields they touch are put back before each one. The
        // local player is included because one row freezes him.
        for (UserInfor* u : {me, &enemy})
        {
            u->uState = 0;
            u->fRespawnTime = 0.0f;
            u->bVisibleToMe = true;
            u->bDeadBodyShown = false;
        }
        enemy.btTeam = 1;
        enemy.fSpawnTime = kNow - 60.0f;
        c.set();
        UserInfor* target = c.self ? me : &enemy;
        EXPECT_EQ(area->CanAtkWithoutVisible(me, target), c.mine);
        if (!c.self)
        {
            // The bot answers differently only in the two rows about what the local player can
            // see, hidden and corpse.
            EXPECT_EQ(area->CanAtkWithoutVisible(&bot, target), c.bots) << "a bot of this client";
        }
    }
    EXPECT_FALSE(area->CanAtkWithoutVisible(nullptr, &enemy));
    EXPECT_FALSE(area->CanAtkWithoutVisible(me, nullptr));
}

TEST_F(AreaSkillTest, OneEnemyInRangeForTheWholeSkill)
{
    const struct
    {
        unsigned char hero;
        Routine routine;
        unsigned char type;
        std::size_t hits;
        // Hero 1 passes the squared distance, 3 x 3 = 9, while heroes 11 and 18 pass 0 for the
        // same enemy.
        float distance; // passed to the damage
    } cases[] = {
        {1, &GameScene::UpdateAssaultSkill, 11, 4, 9.0f},
        {11, &GameScene::UpdateMyocatSkill, 18, 1, 0.0f},
        {18, &GameScene::UpdateBlade, 23, 1, 0.0f},
    };
    Body(20, {3.0f, 0.0f, 0.0f}, 1);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.hero));
        // Cleared for each row so that the check at the end sees only what this hero added.
        Cloud::CharData::SetBladeHitCount(0);
        StartUse(*me, c.hero);
        RunUntil(*me, c.routine, 2.0f);
        const auto hits = Hits();
        ASSERT_EQ(hits.size(), c.hits);
        const short damage = area->CalculateSkillDamage(me, c.type, false, c.distance);
        EXPECT_GT(damage, 0);
        for (const auto& hit : hits)
        {
            EXPECT_EQ(hit.type, c.type);
            EXPECT_EQ(hit.victim, 20u);
            EXPECT_EQ(hit.damage, damage);
            // Halfway to the centre, 5 up, from the target.
            EXPECT_FLOAT_EQ(hit.point.x, -1.5f);
            EXPECT_FLOAT_EQ(hit.point.y, 5.0f);
            EXPECT_FLOAT_EQ(hit.point.z, 0.0f);
        }
        EXPECT_EQ(Cloud::CharData::GetBladeHitCount(), c.hero == 18 ? 1 : 0);
    }
}

TEST_F(AreaSkillTest, ASixthEnemyIsHitOnEveryStepWhileFiveHoldTheList)
{
    // Users 21 to 26 stand 1 to 6 units away, so the farthest has a squared distance of 36 against
    // a range of 144. User 27 is at 1600.
    for (unsigned int seq = 21; seq <= 26; ++seq)
        Body(seq, {static_cast<float>(seq - 20), 0.0f, 0.0f}, 1);
    Body(27, {40.0f, 0.0f, 0.0f}, 1); // out of reach
    StartUse(*me, 11);
    // The clock stays at 0 here, so the hit list alone decides who is struck again. It holds the
    // first five. The sixth finds no room, is never remembered, and is hit on each of the ten
    // calls.
    for (int step = 0; step < 10; ++step)
        area->UpdateMyocatSkill(me);
    std::map<std::uint32_t, int> count;
    for (const auto& hit : Hits())
        ++count[hit.victim];
    EXPECT_EQ(count, (std::map<std::uint32_t, int>{{21, 1}, {22, 1}, {23, 1}, {24, 1}, {25, 1}, {26, 10}}));
}

TEST_F(AreaSkillTest, LauncherVoiceAndLaunchWithoutAPointThenTheBlastAtThePoint)
{
    Body(20, {0.0f, 0.0f, -10.0f}, 1);
    pf::SceneNode* launch = pf::SceneNode::create();
    // Starts hidden so that the test can see the launch moment show it.
    launch->setVisible(false);
    m_layer->addChild(launch);
    me->pSkillEffectNode[UserInfor::kSkillEffectNode] = launch;

    StartUse(*me, 7);
    // A zero vector means that no point was chosen. The voice and the launch effect still run, but
    // the blast does not.
    me->vSkillAimDir = pf::Float3{};
    const std::size_t before = AudioEvents();
    RunUntil(*me, &GameScene::UpdateLauncherSkill, 0.29f);
    EXPECT_EQ(AudioEvents(), before);
    RunUntil(*me, &GameScene::UpdateLauncherSkill, 0.34f);
    EXPECT_EQ(AudioEvents(), before + 1) << "the voice";
    RunUntil(*me, &GameScene::UpdateLauncherSkill, 1.29f);
    EXPECT_FALSE(launch->isVisible());
    RunUntil(*me, &GameScene::UpdateLauncherSkill, 1.34f);
    EXPECT_TRUE(launch->isVisible());
    RunUntil(*me, &GameScene::UpdateLauncherSkill, 2.5f);
    EXPECT_TRUE(Hits().empty()) << "no point, no blast";

    StartUse(*me, 7);
    // The enemy stands at z -10, so the blast is 2 units away and the squared distance passed to
    // the damage is 4.
    me->vSkillAimDir = pf::Float3{0.0f, 0.0f, -12.0f};
    RunUntil(*me, &GameScene::UpdateLauncherSkill, kLauncherInvoke - 0.05f);
    EXPECT_TRUE(Hits().empty());
    RunUntil(*me, &GameScene::UpdateLauncherSkill, 2.5f);
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].type, 15);
    EXPECT_EQ(hits[0].damage, area->CalculateSkillDamage(me, 15, false, 4.0f));
    EXPECT_LT(hits[0].damage, kLauncherDamage) << "falls off with the distance";
    EXPECT_FLOAT_EQ(hits[0].point.y, 5.0f);
    EXPECT_FLOAT_EQ(hits[0].point.x, 0.0f);
}

TEST_F(AreaSkillTest, BomberBlastFollowsTheMotionTimeNotTheSkillTime)
{
    Body(20, {5.0f, 0.0f, 0.0f}, 1);
    Body(21, {0.0f, 0.0f, 25.0f}, 1); // d2 625: out of reach
    StartUse(*me, 3);
    // Already past the blast if the routine went by this clock, yet nothing may be hit before the
    // motion clock gets there.
    me->fSkillTime = 5.0f;
    RunUntil(*me, &GameScene::UpdateBomberSkill, 0.3f);
    EXPECT_TRUE(Hits().empty());
    RunUntil(*me, &GameScene::UpdateBomberSkill, 0.8f);
    auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].type, 13);
    EXPECT_EQ(hits[0].victim, 20u);
    // 40 x (400 - 25) / 400.
    EXPECT_EQ(hits[0].damage, 37);
    EXPECT_FLOAT_EQ(hits[0].point.x, 0.0f);
    EXPECT_FLOAT_EQ(hits[0].point.y, 5.0f);

    // A motion that restarts the clock brings the blast again.
    me->fMotionTime = me->fPrevMotionTime = 0.0f;
    // The hit list and the marker are left as they were, so the restarted clock alone brings the
    // second hit.
    RunUntil(*me, &GameScene::UpdateBomberSkill, 0.8f);
    EXPECT_EQ(Hits().size(), 1u);
}

TEST_F(AreaSkillTest, TheEnemySnailInTheEscortModes)
{
    Cloud::MapData::SetMode(2);
    Snail({0.0f, 0.0f, -30.0f}); // d2 900
    const struct
    {
        unsigned char hero;
        Routine routine;
        unsigned char type;
        // The snail's squared distance of 900 lies beyond 144 for hero 18 and 180 for hero 1. Hero
        // 11 reaches 36 x 144 = 5184 against the snail.
        bool reached;
    } cases[] = {
        {11, &GameScene::UpdateMyocatSkill, 18, true}, // 36 x 144 reaches it
        {18, &GameScene::UpdateBlade, 23, false},
        {1, &GameScene::UpdateAssaultSkill, 11, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.hero));
        // The marker is cleared here and set by the first strike that reaches the snail, so the
        // second call sends nothing.
        StartUse(*me, c.hero);
        (area->*c.routine)(me);
        (area->*c.routine)(me);
        const auto snail = sent.TakeOpcode(kOpSnailHit);
        ASSERT_EQ(snail.size(), c.reached ? 1u : 0u) << "once per use";
        EXPECT_EQ(me->btSkillMarker, c.reached ? 1 : 0);
        if (!c.reached)
            continue;
        EXPECT_EQ(snail[0][1], c.type);
        short damage = 0;
        std::memcpy(&damage, snail[0].data() + 7, 2);
        EXPECT_EQ(damage, area->CalculateSkillDamage(me, c.type, false, 0.0f));
        // Half the way from the snail at z -30 back to the centre at 0, which is 15, and 5 up.
        float offset[3];
        std::memcpy(offset, snail[0].data() + 9, sizeof offset);
        EXPECT_FLOAT_EQ(offset[0], 0.0f);
        EXPECT_FLOAT_EQ(offset[1], 5.0f);
        EXPECT_FLOAT_EQ(offset[2], 15.0f);
    }

    // Hero 7's blast at a point 10 from the snail: the skill damage doubled.
    StartUse(*me, 7);
    me->vSkillAimDir = pf::Float3{0.0f, 0.0f, -20.0f};
    StepAcross(*me, &GameScene::UpdateLauncherSkill, kLauncherInvoke);
    const auto snail = sent.TakeOpcode(kOpSnailHit);
    ASSERT_EQ(snail.size(), 1u);
    short damage = 0;
    std::memcpy(&damage, snail[0].data() + 7, 2);
    // The blast is 10 units from the snail, so the squared distance of 100 goes into the damage
    // before it is doubled.
    EXPECT_EQ(damage, 2 * area->CalculateSkillDamage(me, 15, false, 100.0f));
}

TEST_F(AreaSkillTest, NoEntityDamageWhileTheSnailIsHiddenOrAlreadyHit)
{
    Place(40, {2.0f, 0.0f, 0.0f});
    // Each call empties the queue, so every count covers only the strike made since the last one.
    auto entityHits = [this] { return CountOf(TakeSent(), kOpEntityDamage); };

    StartUse(*me, 11);
    area->UpdateMyocatSkill(me);
    EXPECT_EQ(entityHits(), 1u) << "outside the escort modes";

    Cloud::MapData::SetMode(11);
    StartUse(*me, 11);
    area->UpdateMyocatSkill(me);
    EXPECT_EQ(entityHits(), 0u) << "no snail";
    pf::ModelNode* snail = Snail({0.0f, 0.0f, -30.0f});
    snail->setVisible(false);
    area->UpdateMyocatSkill(me);
    EXPECT_EQ(entityHits(), 0u) << "a hidden snail";
    snail->setVisible(true);
    area->UpdateMyocatSkill(me);
    // Taken once and counted twice, because the snail hit and the entity damage have to be looked
    // for in the same strike.
    const auto struck = TakeSent();
    EXPECT_EQ(CountOf(struck, kOpSnailHit), 1u);
    EXPECT_EQ(CountOf(struck, kOpEntityDamage), 0u) << "the snail took the strike";
    area->UpdateMyocatSkill(me);
    EXPECT_EQ(entityHits(), 0u) << "the snail was hit this use";

    // Hero 1 does not reach the snail: the strike goes on to the objects, until it has hit the snail.
    StartUse(*me, 1);
    area->UpdateAssaultSkill(me);
    EXPECT_EQ(entityHits(), 1u);
    StartUse(*me, 1);
    // Set by hand, since hero 1 cannot reach the snail from here and would not set it himself.
    me->btSkillMarker = 1;
    area->UpdateAssaultSkill(me);
    EXPECT_EQ(entityHits(), 0u);
}

TEST_F(AreaSkillTest, KillTheDevilTargetsTakeTheStrikeAtItsCentre)
{
    Cloud::MapData::SetMode(4);
    StartUse(*me, 7);
    me->vSkillAimDir = pf::Float3{4.0f, 0.0f, -9.0f};
    StepAcross(*me, &GameScene::UpdateLauncherSkill, kLauncherInvoke);
    ASSERT_EQ(area->targetStrikes.size(), 1u);
    // No user stands near, so the mode's strike does not depend on hitting anyone.
    EXPECT_EQ(area->targetStrikes[0], me->vSkillAimDir);
}

TEST_F(AreaSkillTest, ABotOfThisClientReportsAsABot)
{
    UserInfor& bot = Body(30, {0.0f, 0.0f, 0.0f}, 0, 18);
    bot.btUserType = 2;
    bot.uControlUserSeq = kMySeq;
    UserInfor& enemy = Body(20, {3.0f, 0.0f, 0.0f}, 1);
    // The enemy is hidden from the local player, which would stop his own strike but not the
    // bot's. The hit goes out under opcode 39 with the bot's number in it.
    enemy.bVisibleToMe = false;
    StartUse(bot, 18);
    area->UpdateBlade(&bot);
    const auto hits = Hits(39);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].bot, 30u);
    EXPECT_EQ(hits[0].victim, 20u);
    EXPECT_EQ(hits[0].type, 23);
}

TEST_F(AreaSkillTest, TheShootingRangeDamagesAtOnceAndABladeKillReadiesTheSkill)
{
    Cloud::MapData::SetMode(12);
    UserInfor& target = Body(20, {3.0f, 0.0f, 0.0f}, 1);
    // Less than the 45 damage of the blade, so this hit is a kill.
    target.sHP = 30;
    StartUse(*me, 18);
    area->UpdateBlade(me);
    ASSERT_EQ(area->local.size(), 1u);
    EXPECT_EQ(area->local[0].user, &target);
    EXPECT_EQ(area->local[0].hp, 0) << "more than was left stops at 0 and is a kill";
    EXPECT_EQ(area->local[0].type, 23);
    EXPECT_EQ(area->local[0].attacker, me);
    EXPECT_EQ(area->skillReadies, 1);
    EXPECT_EQ(area->killFlashes, 1);
    EXPECT_EQ(Cloud::CharData::GetBladeHitCount(), 0) << "counted only for messages";

    // A target already down is no kill.
    area->local.clear();
    // Only a hit that takes the target from above 0 down to 0 counts as a kill. With none left the
    // recorded value is -1, and the two counters stay at 1.
    target.sHP = 0;
    StartUse(*me, 18);
    area->UpdateBlade(me);
    ASSERT_EQ(area->local.size(), 1u);
    EXPECT_EQ(area->local[0].hp, -1);
    EXPECT_EQ(area->skillReadies, 1);
    EXPECT_EQ(area->killFlashes, 1);

    // A hit that leaves the target standing readies nothing; hero 7 applies its damage the same way.
    area->local.clear();
    target.sHP = 100;
    StartUse(*me, 7);
    me->vSkillAimDir = pf::Float3{3.0f, 0.0f, 0.0f};
    StepAcross(*me, &GameScene::UpdateLauncherSkill, kLauncherInvoke);
    ASSERT_EQ(area->local.size(), 1u);
    EXPECT_EQ(area->local[0].type, 15);
    // The recorded value is what is left after the hit, 100 - 60 = 40. The blast is centred on the
    // target, so nothing is lost to distance.
    EXPECT_EQ(area->local[0].hp, 100 - kLauncherDamage);
    // With the centre on the target the halved offset is zero, and only the 5 up remains.
    EXPECT_EQ(area->local[0].point, (pf::Float3{0.0f, 5.0f, 0.0f}));
    EXPECT_EQ(area->skillReadies, 1);
    EXPECT_EQ(area->killFlashes, 1);
    EXPECT_TRUE(Hits().empty());
}

} // namespace
