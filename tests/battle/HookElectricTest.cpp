// The hook and the electric shot along the camera ray, and what the electric debuff does to heroes 12 and 13.
#include "HookElectricFixture.h"

#include "Cloud/CharData.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CKarogTurret.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "UtilFunction/UtilAnimation.h"

#include "pf/Sound.h"

#include <cstring>
#include <string>

namespace
{

using battletest::HookElectricFixture;
using Bytes = std::vector<std::uint8_t>;

// Fires the hook and the electric skill down the camera ray and checks what comes out: packets in
// a normal battle, entries in area->local in mode 12. A test places users or turrets in front of
// the camera, empties the outgoing queue with TakeSent, runs the skill and decodes the new packets
// with Hits or ObjectReports. The last test skips the ray and hands an electric debuff straight to
// ElectricDebuffToUserSkill. Users, buffs and entities sit in global registries, so a loop that
// reuses an id has to remove the old holder first.
constexpr unsigned char kHook = 9;
constexpr unsigned char kElectric = 17;
constexpr unsigned int kStateSkill = 256;

class HookElectricTest : public HookElectricFixture
{
protected:
    // Picks the entry point and nothing more; the caller sets me->btChar to the same hero
    // beforehand.
    void Use(unsigned char hero)
    {
        if (hero == kHook)
            area->UpdateHookSkill(me);
        else
            area->UpdateElectricSkill(me);
    }

    // The count runs on through the whole test, so callers take it before and after a shot and
    // compare.
    std::size_t PlayedEffects() { return m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect).size(); }

    // The electric report on an object: sender, kind 22, the object, then the two sequences.
    struct ObjectReport
    {
        // The fields are not in packet order: kind travels at byte 5, between sender and entity,
        // so the body can't be copied over the struct in one go.
        std::uint32_t sender, entity, a, b;
        unsigned char kind;
    };
    // Keeps the order of sending, which the turret test relies on to check id order. Packets with
    // another first byte are skipped, so a body list may hold other traffic.
    static std::vector<ObjectReport> ObjectReports(const std::vector<Bytes>& bodies)
    {
        std::vector<ObjectReport> out;
        for (const Bytes& body : bodies)
        {
            if (body.empty() || body[0] != 234)
                continue;
            // 1 byte of packet id, 4 of sender, 1 of kind and three 4-byte values make 18. A
            // shorter body is recorded as a failure and then skipped, because the copies below
            // would read past its end.
            EXPECT_EQ(body.size(), 18u);
            if (body.size() < 18)
                continue;
            ObjectReport r{};
            // The values start at offsets 1, 6, 10 and 14, which are not aligned for 32-bit reads,
            // hence memcpy.
            std::memcpy(&r.sender, body.data() + 1, 4);
            r.kind = body[5];
            std::memcpy(&r.entity, body.data() + 6, 4);
            std::memcpy(&r.a, body.data() + 10, 4);
            std::memcpy(&r.b, body.data() + 14, 4);
            out.push_back(r);
        }
        return out;
    }

    // The sending user is me whoever owns the turret; owner and state are what the debuff test
    // varies. The turret must be in the registry under its id, since the reports name it by that
    // id.
    CKarogTurret* Turret(std::uint32_t id, unsigned int owner, const pf::Float3& at, std::uint32_t state)
    {
        CKarogTurret* turret = CKarogTurret::Create(m_layer);
        turret->SetSprite3D(pf::ModelNode::create(kTargetModel));
        turret->GetSprite3D()->setPosition3D(at);
        turret->SetOwnerUserSeq(owner);
        turret->SetGameScene(area);
        turret->SetSendUser(me);
        turret->SetState(state);
        g_EntityObjectManager.InsertEntityObject(id, turret);
        return turret;
    }
};

// The ray runs level at y 3, inside the body box (0.5 to 3.5) of both users, so a hook does the
// plain 20 and no head damage comes in.
TEST_F(HookElectricTest, TheRayPassesUsersTheFilterTurnsAway)
{
    enum class Blocker
    {
        None,
        Mate,
        Protected,
        Dead,
        StimPack,
        Shocked,
    };
    struct Case
    {
        const char* name;
        unsigned char hero;
        Blocker blocker;
        unsigned int hit; // 20 the user in front, 21 the one behind it
    };
    // The two filters differ: a stim pack turns away the hook but not the electric shot, and an
    // earlier shock turns away the electric shot but not the hook. Team mates and fresh spawns are
    // passed by both.
    const Case cases[] = {
        {"hook, nothing in front", kHook, Blocker::None, 20},
        {"hook, team mate", kHook, Blocker::Mate, 21},
        {"hook, spawn protection", kHook, Blocker::Protected, 21},
        {"hook, health below 0", kHook, Blocker::Dead, 21},
        {"hook, stim pack", kHook, Blocker::StimPack, 21},
        {"hook, already shocked", kHook, Blocker::Shocked, 20},
        {"electric, team mate", kElectric, Blocker::Mate, 21},
        {"electric, spawn protection", kElectric, Blocker::Protected, 21},
        {"electric, stim pack", kElectric, Blocker::StimPack, 20},
        {"electric, already shocked", kElectric, Blocker::Shocked, 21},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both buff cases register under id 1, so the registry is emptied before the next case.
        g_BuffManager.Release();
        me->btChar = c.hero;
        UserInfor& front = Target(20, {0.0f, 0.0f, -10.0f}, 1);
        Target(21, {0.0f, 0.0f, -20.0f}, 1);
        switch (c.blocker)
        {
        case Blocker::None:
            break;
        case Blocker::Mate:
            front.btTeam = me->btTeam;
            break;
        case Blocker::Protected:
            // Target sets the spawn 60 seconds back; 4 seconds is still within the protection.
            front.fSpawnTime = kNow - 4.0f;
            break;
        case Blocker::Dead:
            front.sHP = -1;
            break;
        case Blocker::StimPack:
            GiveBuff<ChooChooStimPackBuff>(front, 1);
            break;
        case Blocker::Shocked:
            GiveBuff<CElectricDeBuff>(front, 1);
            break;
        }
        // Drops whatever the setup has sent, so that the hits below come from this shot alone.
        TakeSent();
        Use(c.hero);
        const auto hits = Hits(26);
        // One hit exactly: the ray goes on past a rejected user, yet stops at the first one it
        // accepts.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].victim, c.hit);
        EXPECT_EQ(hits[0].type, c.hero == kHook ? 16 : 22);
        if (c.hero == kHook)
        {
            EXPECT_EQ(hits[0].damage, kHookDamage);
        }
        // Both users go, models included, because the next case adds 20 and 21 again on the same
        // ray.
        RemoveUser(20);
        RemoveUser(21);
    }
}

TEST_F(HookElectricTest, AWallInFrontOrAnEmptyRaySendsNothing)
{
    me->btChar = kHook;
    Target(20, {0.0f, 0.0f, -20.0f}, 1);
    // The wall's near face is at z -10, 20 units from the camera, while the user stands 30 units
    // away. It spans y 0 to 8, so the ray at y 3 can't clear it.
    AddObject(pf::Box3({-3.0f, 0.0f, -12.0f}, {3.0f, 8.0f, -10.0f}));
    TakeSent();
    area->UpdateHookSkill(me);
    EXPECT_TRUE(TakeSent().empty());

    RemoveUser(20);
    area->UpdateHookSkill(me);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(HookElectricTest, AHookOnTheHeadOfHeroOneInItsSkillCountsAsBody)
{
    me->btChar = kHook;
    // At y 4 the ray passes above the body box, which ends at 3.5, and through the head box, 3.5
    // to 4.5.
    camera->setPosition3D({0.0f, 4.0f, 10.0f});
    camera->lookAt({0.0f, 4.0f, 0.0f});
    // The expected head damage comes from the battle's own formula for hit type 16. It has to
    // differ from 20, or the three cases below could not tell head from body.
    const short headDamage = area->CalculateSkillDamage(me, 16, true, 0.0f);
    ASSERT_NE(headDamage, kHookDamage);
    struct Case
    {
        unsigned char hero;
        bool inSkill;
        short damage;
    };
    // Hero 2 and the idle hero 1 are the controls: both take head damage, so neither the hero nor
    // the state alone explains the drop to 20.
    const Case cases[] = {{2, false, headDamage}, {1, false, headDamage}, {1, true, kHookDamage}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hero " << int(c.hero) << (c.inSkill ? " in its skill" : ""));
        UserInfor& target = Target(20, {0.0f, 0.0f, -10.0f}, 1, c.hero);
        target.uState = c.inSkill ? kStateSkill : 0;
        TakeSent();
        area->UpdateHookSkill(me);
        const auto hits = Hits(26);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, c.damage);
        RemoveUser(20);
    }
}

TEST_F(HookElectricTest, TheRangePullsAtOnceButNotFromTheHookersOwnSpot)
{
    Cloud::MapData::SetMode(12);
    me->btChar = kHook;
    GameSoundMgr::s_inst.SetListenerPos(me);
    struct Case
    {
        const char* name;
        pf::Float3 standsAt;
        bool pulled;
    };
    const Case cases[] = {{"in front", {0.0f, 0.0f, -10.0f}, true}, {"on the hooker's spot", {}, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Local hits pile up here, and each case expects a single entry.
        area->local.clear();
        UserInfor& target = Target(20, {0.0f, 0.0f, -10.0f}, 1);
        // The model stays at z -10, so the ray hits in both cases; the pull works from vPosition.
        // From (0, 0, -10) to the hooker at the origin the way is (0, 0, 10), which gives the unit
        // direction (0, 0, 1). From the origin itself the length is 0 and there is no direction to
        // pull in.
        target.vPosition = c.standsAt;
        pf::SceneNode* effect = pf::SceneNode::create();
        effect->setVisible(false);
        target.pCharModel->addChild(effect);
        target.pSkillEffectNode[UserInfor::kPullEffectNode] = effect;
        const std::size_t sounds = PlayedEffects();

        area->UpdateHookSkill(me);
        EXPECT_TRUE(TakeSent().empty()) << "nothing is sent in the range";
        ASSERT_EQ(area->local.size(), 1u);
        EXPECT_EQ(area->local[0].user, &target);
        EXPECT_EQ(area->local[0].type, 16);
        EXPECT_EQ(area->local[0].hp, 100 - kHookDamage);
        // Target and peak are written even without a pull; velocity, effect and sound depend on
        // it.
        EXPECT_EQ(target.vPushTarget, (pf::Float3{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(target.vPushPeak, (pf::Float3{0.0f, 3.75f, 0.0f}));
        EXPECT_EQ(target.vPushVelocity, c.pulled ? pf::Float3(0.0f, 0.0f, 1.0f) : pf::Float3());
        EXPECT_EQ(effect->isVisible(), c.pulled);
        EXPECT_EQ(PlayedEffects() > sounds, c.pulled);
        // The effect is a child of the model that RemoveUser takes away, so the slot must not go
        // on pointing at it.
        target.pSkillEffectNode[UserInfor::kPullEffectNode] = nullptr;
        RemoveUser(20);
    }
}

TEST_F(HookElectricTest, TheElectricShotAlwaysEndsTheTargeting)
{
    UtilAnimation::Equip::RegistAnimation();
    me->btChar = kElectric;
    me->btCostume[3] = 18; // a helmet with a skill animation: the end of targeting is sent
    // The end of targeting has to be the first packet, ahead of any report of a hit.
    auto firstIsEnd = [](const std::vector<Bytes>& bodies) {
        return !bodies.empty() && bodies[0] == Bytes{117, 1};
    };

    TakeSent();
    area->UpdateElectricSkill(me);
    auto bodies = TakeSent();
    EXPECT_TRUE(firstIsEnd(bodies));
    EXPECT_EQ(bodies.size(), 1u) << "nothing on the ray";

    // The owner stands 5 units to the side, off the ray, so the turret is the one thing to hit.
    UserInfor& enemy = Target(30, {5.0f, 0.0f, 0.0f}, 1);
    CKarogTurret* turret = Turret(3, enemy.uUserSeq, {0.0f, 0.0f, -10.0f}, 1);
    area->UpdateElectricSkill(me);
    bodies = TakeSent();
    EXPECT_TRUE(firstIsEnd(bodies));
    const auto reports = ObjectReports(bodies);
    ASSERT_EQ(reports.size(), 1u) << "an enemy object is shocked";
    EXPECT_EQ(reports[0].entity, 3u);
    EXPECT_EQ(reports[0].kind, 22);
    // A direct shot carries the shooter in both sequences; a report caused by the debuff carries
    // two different users, as the next test shows.
    EXPECT_EQ(reports[0].a, kMySeq);
    EXPECT_EQ(reports[0].b, kMySeq);

    turret->SetElectrified(true);
    area->UpdateElectricSkill(me);
    bodies = TakeSent();
    EXPECT_TRUE(firstIsEnd(bodies));
    EXPECT_EQ(bodies.size(), 1u) << "an object already held sends nothing";
}

TEST_F(HookElectricTest, TheDebuffEndsHeroTwelvesSkillAndReportsHeroThirteensReadyTurrets)
{
    // Hero 12: the lasting skill ends and the player may jump again.
    me->btChar = 12;
    pf::SceneNode* effect = pf::SceneNode::create();
    me->pCharModel->addChild(effect);
    me->pSkillEffectNode[UserInfor::kSkillEffectNode] = effect;
    // The skill is marked as running and jumping is switched off first, so that both checks below
    // see a real change.
    me->bHeroSkill = true;
    Cloud::CharData::SetEnableJump(false);
    CElectricDeBuff* buff = GiveBuff<CElectricDeBuff>(*me, 1);
    buff->SetOwnerUserSeq(50);
    area->ElectricDebuffToUserSkill(me, buff);
    EXPECT_FALSE(me->bHeroSkill);
    EXPECT_TRUE(Cloud::CharData::GetEnableJump());
    me->pSkillEffectNode[UserInfor::kSkillEffectNode] = nullptr;

    // Hero 13: only its own turrets in state 1, in id order, with caster and debuffed user.
    UserInfor& carog = Target(40, {20.0f, 0.0f, 0.0f}, 0, 13);
    // The ids go in as 9, 4, 2, 6 and come out as 2, 9, so the order is not that of insertion.
    // Turret 4 drops out by its state and 6 by its owner.
    Turret(9, carog.uUserSeq, {20.0f, 0.0f, 5.0f}, 1);
    Turret(4, carog.uUserSeq, {20.0f, 0.0f, 8.0f}, 2);
    Turret(2, carog.uUserSeq, {20.0f, 0.0f, 11.0f}, 1);
    Turret(6, kMySeq, {20.0f, 0.0f, 14.0f}, 1);
    CElectricDeBuff* onCarog = GiveBuff<CElectricDeBuff>(carog, 2);
    onCarog->SetOwnerUserSeq(50);
    TakeSent();
    area->ElectricDebuffToUserSkill(&carog, onCarog);
    const auto reports = ObjectReports(TakeSent());
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].entity, 2u);
    EXPECT_EQ(reports[1].entity, 9u);
    for (const auto& r : reports)
    {
        EXPECT_EQ(r.a, 50u);
        EXPECT_EQ(r.b, 40u);
    }

    // The one-argument form finds the debuff on the user.
    area->ElectricDebuffToUserSkill(&carog);
    // The same two again: reporting a turret does not mark it as held here, so a second call
    // repeats the reports.
    EXPECT_EQ(ObjectReports(TakeSent()).size(), 2u);

    // Any other hero: nothing.
    carog.btChar = 2;
    // Turrets and debuff are still in place, so the silence comes from the hero number alone.
    area->ElectricDebuffToUserSkill(&carog, onCarog);
    EXPECT_TRUE(TakeSent().empty());
}

} // namespace
