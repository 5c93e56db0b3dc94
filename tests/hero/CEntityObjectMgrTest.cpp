/*
 * Exercises the registry that maps numeric ids to entities: bare registries first, then a fixture
 * with a scene and captured messages, and last the town scene's own update. Objects enter by
 * insertion or through the factory, are reached by ray, distance, blast, skill and melee queries,
 * and leave at once or after a destroy action. Results are read as exact message bytes or, in the
 * shooting range, as damage recorded by the scene. The current registry, the local player and the
 * map mode are static state shared between the tests, so their order against Release and the user
 * list matters.
 */
#include "Hero/CEntityObjectMgr.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/VivellyObject.h"

#include <gtest/gtest.h>

namespace
{

// The new id comes from walking up from the lowest used id to the first gap, not from the highest
// id plus one. An empty registry starts at 1.
TEST(CEntityObjectMgrTest, NewIdsFollowTheRunOfUsedIdsFromTheLowest)
{
    struct Case
    {
        std::vector<std::uint32_t> used;
        std::uint32_t next;
    };
    // With 1, 2 and 5 used the walk stops at 3; with 2 and 3 used it gives 4, although 1 is free.
    // After 0xFFFFFFFF the count would wrap to 0, and the expected id is 1 instead.
    const Case cases[] = {{{}, 1}, {{1, 2, 5}, 3}, {{4}, 5}, {{2, 3}, 4}, {{0xFFFFFFFFu}, 1}};
    for (const Case& c : cases)
    {
        CEntityObjectMgr registry;
        for (std::uint32_t id : c.used)
            ASSERT_TRUE(registry.InsertEntityObject(id, CEntityObject::Create()));
        EXPECT_EQ(registry.CalculateNewEntityId(), c.next);
    }
    // The program's registry is back in place once the local ones are gone.
    CEntityObjectMgr::m_pThis = &g_EntityObjectManager;
}

TEST(CEntityObjectMgrTest, RegistrationAndDestruction)
{
    CEntityObjectMgr registry;
    CEntityObject* turret = CEntityObject::Create();
    ASSERT_TRUE(registry.InsertEntityObject(7, turret));
    // Insertion writes the id into the object, so the object and the registry agree on it from
    // here on.
    EXPECT_EQ(turret->GetEntityId(), 7u);
    EXPECT_EQ(registry.FindEntityObject(7), turret);

    // A taken id leaves the registry as it was; the refused object stays the caller's.
    CEntityObject* other = CEntityObject::Create();
    EXPECT_FALSE(registry.InsertEntityObject(7, other));
    EXPECT_EQ(registry.FindEntityObject(7), turret);
    // Destroying by pointer works on registered objects. This one was refused, so the call reports
    // false and leaves it alive, which is why the delete that follows is its one release.
    EXPECT_FALSE(registry.DestroyEntityObject(other));
    delete other;
    // Null is refused even though id 8 is free, so a lookup that returns null means the id is
    // unknown.
    EXPECT_FALSE(registry.InsertEntityObject(8, nullptr));
    EXPECT_FALSE(registry.DestroyEntityObject(nullptr));

    EXPECT_TRUE(registry.DestroyEntityObject(7));
    EXPECT_EQ(registry.FindEntityObject(7), nullptr);
    EXPECT_EQ(registry.Size(), 0u);
    CEntityObjectMgr::m_pThis = &g_EntityObjectManager;
}

// An owner is kept as a sequence number and resolved against the given user manager at each call.
// A number without a record yields null instead of a pointer to a user who has gone.
TEST(CEntityObjectMgrTest, TheOwnerIsFoundInTheRegistry)
{
    UserInfoManager users;
    users.AllocUser(20)->uUserSeq = 20;
    VivellyObject* tank = VivellyObject::Create();
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->GetType(), ENTITY_OBJECT_VIVELLY_TANK);
    EXPECT_EQ(tank->GetOwnerUserInfo(&users), nullptr) << "no owner";
    tank->SetOwnerUserSeq(20);
    EXPECT_EQ(tank->GetOwnerUserInfo(&users), users.GetUserByUserSeq(20));
    EXPECT_EQ(tank->GetOwnerUserInfo(nullptr), nullptr);
    tank->SetOwnerUserSeq(21); // has left
    EXPECT_EQ(tank->GetOwnerUserInfo(&users), nullptr);
    // The tank was never registered, so nothing else releases it.
    delete tank;
    users.ClearUsers([](UserInfor&) {});
}

} // namespace

#include "battle/EntityFixture.h"

#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Mode/RangeTarget.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "Reference/WeaponEffectData.h"
#include "System/RayTestInfo.h"
#include "Town/CCharDummy.h"
#include "support/PacketWriter.h"

#include "pf/World3D.h"

#include <cstring>
#include <limits>

namespace
{

using battletest::EntityFixture;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// A bare object that can be attacked; its kind only tells it apart from the turrets.
class Plain : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_BAVA_SKILL;
    static Plain* Create(pf::LayerNode* layer) { return CreateKind<Plain>(layer); }
};

// The first byte of a message tells its kind; the fixture's Sent picks the captured messages by
// it.
constexpr std::uint8_t kOpEntityHurt = 234;
constexpr std::uint8_t kOpEntityDestroy = 235;

// The entity damage message as the server reads it.
Bytes Hurt(std::uint32_t attacker, std::uint8_t kind, std::uint32_t entity, std::int16_t damage,
           const pf::Float3& at)
{
    // The fields follow one another without padding: 1 + 4 + 1 + 4 + 2 + 12 = 24 bytes. A changed
    // width or order here makes each comparison of damage messages fail.
    return PacketWriter()
        .U8(kOpEntityHurt)
        .U32(attacker)
        .U8(kind)
        .U32(entity)
        .I16(damage)
        .F32(at.x)
        .F32(at.y)
        .F32(at.z)
        .Bytes();
}

// Puts two users on opposite teams, user 1 on team 0 as the local player and user 2 on team 1, so
// that an object owned by one is hostile to the other.
class RegistryTest : public EntityFixture
{
protected:
    void SetUp() override
    {
        EntityFixture::SetUp();
        // The camera keeps its initial view down -z. The ray test relies on this when it expects
        // objects along +x to be out of view at first.
        camera = pf::ViewCamera::createPerspective(60.0f, 1.5f, 0.1f, 1000.0f);
        me = &AddUser(1, 0);
        enemy = &AddUser(2, 1);
        UserInfoManager::MyClient = me;
    }
    pf::Ref<pf::ViewCamera> camera;
    // Both pointers refer to records held by the user list, so they must not be used once
    // ClearUsers has run.
    UserInfor* me = nullptr;
    UserInfor* enemy = nullptr;
};

TEST_F(RegistryTest, TheFactoryMakesEachKindAndRefusesATakenId)
{
    // The loop runs one step past both ends of the valid kinds: 0 and 16 must be refused, 1 to 15
    // must be made. The ids are 100 + kind, so the turret, kind 1, is 101.
    for (std::uint32_t kind = 0; kind <= 16; ++kind)
    {
        SCOPED_TRACE(kind);
        CEntityObject* object =
            registry.CreateEntityObject(100 + kind, static_cast<EEntityObjectType>(kind), layer);
        if (kind == 0 || kind == 16)
        {
            EXPECT_EQ(object, nullptr);
            continue;
        }
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetType(), static_cast<EEntityObjectType>(kind));
        EXPECT_EQ(object->GetParentLayer(), layer);
        // These six kinds finish with a destroy action of their own. DestroyAllEntityObject goes
        // by the same distinction and leaves such objects registered for the time being.
        EXPECT_EQ(object->CheckDestroyAction(),
                  kind == 1 || kind == 3 || kind == 8 || kind == 9 || kind == 14 || kind == 15);
    }
    // A second object under a registered id is not left alive outside the registry.
    const std::size_t before = registry.Size();
    // The request names a different kind than the one already stored under 101, so an overwritten
    // entry would show in the type as well as in the count.
    EXPECT_EQ(registry.CreateEntityObject(101, ENTITY_OBJECT_MAGO_TOTEM, layer), nullptr);
    EXPECT_EQ(registry.Size(), before);
    EXPECT_EQ(registry.FindEntityObject(101)->GetType(), ENTITY_OBJECT_KAROG_TURRET);
}

// The turrets are inserted with id 5 before id 3, so the expected 3 shows that a tie is settled by
// the id and not by the order of insertion.
TEST_F(RegistryTest, RayQueriesTakeOnlyStrictlyNearerHitsAndTheLowerIdOnATie)
{
    // Two enemy turrets in one place and another enemy object beyond them, all on the ray along +x.
    Place<CKarogTurret>(5, {10, 0, 0}, 2);
    Place<CKarogTurret>(3, {10, 0, 0}, 2);
    Place<Plain>(7, {20, 0, 0}, 2);
    const pf::Ray3 ray({0, 0, 0}, {1, 0, 0});

    float best = std::numeric_limits<float>::max();
    unsigned char kind = 0;
    // The best distance goes in as the limit and comes out as the distance of the hit. The flag
    // set to true switches the frustum test off, which matters because the camera does not look
    // along this ray.
    CEntityObject* hit =
        registry.GetNearestEnemyEntityObject(me, camera.get(), ray, best, kind, true, ENTITY_OBJECT_ANY);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetEntityId(), 3u);
    // The ray meets the front of the box half a unit before the placed point: 10 - 0.5 = 9.5.
    EXPECT_FLOAT_EQ(best, 9.5f);
    EXPECT_EQ(kind, CEntityObject::kRayHitKind);

    // A hit exactly at the caller's best distance is not nearer.
    float same = 9.5f;
    EXPECT_EQ(
        registry.GetNearestEnemyEntityObject(me, camera.get(), ray, same, kind, true, ENTITY_OBJECT_ANY),
        nullptr);
    EXPECT_FLOAT_EQ(same, 9.5f);

    // Only that kind: the one behind the turrets.
    float totemBest = std::numeric_limits<float>::max();
    // The limit has to start at the maximum again. With the 9.5 left by the first query the object
    // at x 20 could not win.
    hit = registry.GetNearestEnemyEntityObject(me, camera.get(), ray, totemBest, kind, true, Plain::kType);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetEntityId(), 7u);

    // The same objects are the enemy's allies.
    float allyBest = std::numeric_limits<float>::max();
    hit = registry.GetNearestAllyEntityObject(enemy, camera.get(), ray, allyBest, kind, true);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetEntityId(), 3u);
    EXPECT_EQ(registry.GetNearestAllyEntityObject(enemy, nullptr, ray, allyBest, kind, true), nullptr);

    // With the frustum test on, objects outside the camera's view are passed over: it looks down -z.
    float viewBest = std::numeric_limits<float>::max();
    EXPECT_EQ(
        registry.GetNearestEnemyEntityObject(me, camera.get(), ray, viewBest, kind, false, ENTITY_OBJECT_ANY),
        nullptr);
    // Turned toward +x, the same query succeeds. It can reuse viewBest because the failed query
    // found no hit and so left no nearer limit.
    camera->lookAt({1, 0, 0});
    EXPECT_NE(
        registry.GetNearestEnemyEntityObject(me, camera.get(), ray, viewBest, kind, false, ENTITY_OBJECT_ANY),
        nullptr);

    // A hidden model is no target.
    registry.FindEntityObject(3)->GetSprite3D()->setVisible(false);
    registry.FindEntityObject(5)->GetSprite3D()->setVisible(false);
    float hiddenBest = std::numeric_limits<float>::max();
    // With both turrets hidden the query goes on to the visible object behind them instead of
    // stopping at the first box on the ray.
    hit = registry.GetNearestEnemyEntityObject(me, camera.get(), ray, hiddenBest, kind, true,
                                               ENTITY_OBJECT_ANY);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetEntityId(), 7u);
}

// Owner 99 has no record, so no team can be found for the turret, and the team comparison is false
// for both sides.
TEST_F(RegistryTest, AnOrphanIsEveryonesEnemy)
{
    CEntityObject* orphan = Place<CKarogTurret>(4, {10, 0, 0}, 99);
    EXPECT_EQ(orphan->GetOwnerUserInfo(), nullptr);
    EXPECT_FALSE(orphan->IsSameTeam(me));
    EXPECT_FALSE(orphan->IsSameTeam(enemy));
    for (UserInfor* user : {me, enemy})
    {
        std::vector<CEntityObject*> near;
        CEntityObject* centre = Place<Plain>(50 + user->uUserSeq, {12, 0, 0}, user->uUserSeq);
        // The reach is itself a squared value: 5.0 stands for about 2.24 units. Passing a plain
        // distance would shrink or widen the circle.
        registry.GetEnemyEntityObjectsInDistance(user, centre, 5.0f, true, near);
        ASSERT_EQ(near.size(), 1u);
        EXPECT_EQ(near[0], orphan) << "distance 2: squared 4 is inside 5";
        near.clear();
        registry.GetEnemyEntityObjectsInDistance(user, centre, 4.0f, true, near);
        EXPECT_TRUE(near.empty()) << "a squared distance equal to the reach is outside";
        // The centre must go before the next user's turn. Left in place, user 1's centre would
        // stand at distance 0 from user 2's and be counted as a second enemy.
        registry.DestroyEntityObject(centre);
    }
}

// Kind 22 goes out through SendGetHurtDeBuff alone and the other kind tried here through
// SendGetHurt. Each refuses the other's kind, because the two messages share one opcode but differ
// in layout.
TEST_F(RegistryTest, HurtMessagesKeepElectricHitsApart)
{
    CEntityObject* turret = Place<CKarogTurret>(4, {0, 0, 0}, 2);
    turret->SetSendUser(me);
    EXPECT_FALSE(turret->SendGetHurt(me, 22, 10, {1, 2, 3}, 0.0f));
    EXPECT_FALSE(turret->SendGetHurt(nullptr, 6, 10, {1, 2, 3}, 0.0f));
    EXPECT_TRUE(turret->SendGetHurt(me, 6, 10, {1, 2, 3}, 0.0f));
    // Reading the messages also takes them away, so each later check sees what was sent since the
    // previous one.
    EXPECT_EQ(Sent(kOpEntityHurt), std::vector<Bytes>{Hurt(1, 6, 4, 10, {1, 2, 3})});

    EXPECT_FALSE(turret->SendGetHurtDeBuff(6, 2, 2));
    EXPECT_TRUE(Sent(kOpEntityHurt).empty());
    EXPECT_TRUE(turret->SendGetHurtDeBuff(22, 2, 2));
    // The electric form has two 32-bit values after the entity id where the ordinary form has
    // damage and a point. User 1 in it is the send user set above, since the call names no
    // attacker.
    EXPECT_EQ(
        Sent(kOpEntityHurt),
        std::vector<Bytes>{PacketWriter().U8(kOpEntityHurt).U32(1).U8(22).U32(4).U32(2).U32(2).Bytes()});

    // Outside a battle nothing is reported.
    turret->SetGameScene(nullptr);
    EXPECT_FALSE(turret->SendGetHurt(*me, 6, 10, {1, 2, 3}, 0.0f));
    EXPECT_TRUE(Sent(kOpEntityHurt).empty());
}

// Damage falls with the squared distance over the effect area: at 5 units 1 - 25 / 100 = 0.75, and
// 80 * 0.75 = 60. At 10 units nothing is left, and no message is sent.
TEST_F(RegistryTest, GrenadeDamageFallsFromFullAtTheCentreToNothingAtTheReach)
{
    StItemData item{};
    item.m_nKey = 1;
    item.m_nItemNumber = 3;
    item.m_byItemType = 5;
    StWeaponData weapon{};
    weapon.m_nKey = 1;
    weapon.m_nItemNumber = 3;
    weapon.m_byItemType = 5;
    weapon.m_nDamage = 80;
    StGrenadeData grenade{};
    grenade.m_nGrenadeNumber = 3;
    // The area is in squared units, so 100 means a reach of 10.
    grenade.m_fEffectArea = 100.0f;
    ReferenceManager::Item.AllocItem(sizeof item, 1, sizeof item);
    ReferenceManager::Item.InsertItem(0, item);
    ReferenceManager::Item.AllocItemWeapon(sizeof weapon, 1, sizeof weapon);
    ReferenceManager::Item.InsertItem(0, weapon);
    ReferenceManager::Item.AllocItemGrenade(sizeof grenade, 1, sizeof grenade);
    ReferenceManager::Item.InsertItem(0, grenade);
    // The thrown grenade is found by this number. It leads to the grenade row, and the item and
    // weapon rows agree with each other on number 3 and type 5.
    me->btThrow = 3;

    Place<Plain>(1, {0, 0, 0}, 2);
    Place<Plain>(2, {5, 0, 0}, 2);  // d2 25: three quarters
    Place<Plain>(3, {10, 0, 0}, 2); // at the reach
    Place<Plain>(4, {1, 0, 0}, 1);  // the thrower's own
    registry.ProcessGetHurtByGrenade(me, {0, 0, 0});
    EXPECT_EQ(Sent(kOpEntityHurt),
              (std::vector<Bytes>{Hurt(1, 6, 1, 80, {0, 0, 0}), Hurt(1, 6, 2, 60, {0, 0, 0})}));

    // In the shooting range the damage is applied here.
    Cloud::MapData::SetMode(12);
    registry.FindEntityObject(1)->SetHP(100);
    registry.ProcessGetHurtByGrenade(me, {0, 0, 0});
    EXPECT_TRUE(Sent(kOpEntityHurt).empty());
    ASSERT_EQ(scene->localDamage.size(), 2u);
    EXPECT_EQ(scene->localDamage[0].id, 1u);
    // The scene receives the health that remains, not the damage: 100 - 80 = 20.
    EXPECT_EQ(scene->localDamage[0].hp, 20);
    EXPECT_EQ(scene->localDamage[0].kind, 6);

    // Without a grenade record nothing happens.
    me->btThrow = 4;
    registry.ProcessGetHurtByGrenade(me, {0, 0, 0});
    EXPECT_EQ(scene->localDamage.size(), 2u);
    // The reference tables are static, so these rows would otherwise stay visible to later tests.
    ReferenceManager::Item.Release();
}

TEST_F(RegistryTest, AreaSkillsHitEachObjectAsOftenAsTheirHeroAllows)
{
    struct Case
    {
        unsigned char kind;
        // Messages for two objects over three calls, between which hero 1's motion passes 0.4 s (after the
        // first call) and nothing (after the second).
        std::size_t messages;
        short damage;
    };
    // Two objects are in reach, so one round gives two messages. Kind 11 forgets its hits as the
    // motion passes 0.4 s and makes two rounds, 4 messages; kinds 18, 23 and 29 make one; kinds 13
    // and 15 hit on each of the three calls, 6 messages. Kind 15 is expected to do 20 where the
    // others do 10.
    const Case cases[] = {{11, 4, 10}, {18, 2, 10}, {23, 2, 10}, {29, 2, 10}, {13, 6, 10}, {15, 6, 20}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.kind));
        registry.Release();
        registry.SetGameScene(scene);
        Place<Plain>(1, {3, 0, 0}, 2);
        Place<Plain>(2, {0, 0, 4}, 2);
        Place<Plain>(3, {0, 0, 6}, 2); // beyond the range
        scene->skillKind = c.kind;
        scene->skillRange = 16.0f; // exactly object 2's squared distance
        // The list of objects already hit belongs to the attacker's record and outlives the
        // registry's Release. Without clearing it, ids 1 and 2 would count as hit from the case
        // before.
        me->vecSkillHitList.clear();
        me->fPrevMotionTime = 0.0f;
        me->fMotionTime = 0.1f;
        registry.ProcessGetHurtBySkillAttack(me, {0, 0, 0});
        // The step from 0.35 to 0.4 ends exactly on the mark, and reaching it is enough to empty
        // the list.
        me->fPrevMotionTime = 0.35f;
        me->fMotionTime = 0.4f;
        registry.ProcessGetHurtBySkillAttack(me, {0, 0, 0});
        me->fPrevMotionTime = 0.4f;
        me->fMotionTime = 0.5f;
        registry.ProcessGetHurtBySkillAttack(me, {0, 0, 0});
        const auto sentNow = Sent(kOpEntityHurt);
        EXPECT_EQ(sentNow.size(), c.messages);
        ASSERT_FALSE(sentNow.empty());
        // Heroes 1, 11 and 18 hit halfway to the object, 5 higher; the others 5 over the object.
        const bool halfway = c.kind == 11 || c.kind == 18 || c.kind == 23;
        // The point is relative to the object. Halfway from the hero at 0 to the object at x 3 is
        // 1.5, and 1.5 - 3 = -1.5; straight above the object the offset is 0.
        EXPECT_EQ(sentNow[0],
                  Hurt(1, c.kind, 1, c.damage, halfway ? pf::Float3{-1.5f, 5, 0} : pf::Float3{0, 5, 0}));
    }
    // A hero without an area skill hits nothing.
    scene->skillKind = 0;
    registry.ProcessGetHurtBySkillAttack(me, {0, 0, 0});
    EXPECT_TRUE(Sent(kOpEntityHurt).empty());
}

TEST_F(RegistryTest, HeroOnesSkillHitsOnceInEachOfItsThreeWindows)
{
    Place<Plain>(1, {3, 0, 0}, 2);
    scene->skillKind = 11;
    scene->skillRange = 16.0f;
    struct Step
    {
        float from, to;
        std::size_t hits;
    };
    // The list empties as the motion passes 0.4, 0.8 and 1.2 s; between the marks the object is hit once.
    const Step steps[] = {{0.0f, 0.1f, 1},   {0.2f, 0.3f, 0},  {0.35f, 0.4f, 1}, {0.5f, 0.6f, 0},
                          {0.79f, 0.81f, 1}, {1.19f, 1.2f, 1}, {1.3f, 1.4f, 0}};
    // Seven steps give four hits: the first contact and one after each mark. Each mark counts when
    // it lies after the previous motion time and at or before the current one, so 0.79 to 0.81
    // passes 0.8 and 1.19 to 1.2 just reaches the last.
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.to);
        me->fPrevMotionTime = step.from;
        me->fMotionTime = step.to;
        registry.ProcessGetHurtBySkillAttack(me, {0, 0, 0});
        EXPECT_EQ(Sent(kOpEntityHurt).size(), step.hits);
    }
}

// A skill object whose life is over.
class Spent : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_MAGO_TOTEM;
    static Spent* Create(pf::LayerNode* layer) { return CreateKind<Spent>(layer); }
    // This answer alone makes the object removable; the range's update asks for it, while in other
    // modes the object stays until the server's word.
    bool IsLive() override { return false; }
};

TEST_F(RegistryTest, TheRangeRemovesSpentSkillObjectsAfterThePass)
{
    Place<Spent>(1, {0, 0, 0});
    Place<RangeTarget>(2, {0, 0, 0});
    registry.OnUpdate(0.1f);
    EXPECT_EQ(registry.Size(), 2u) << "outside the range the server removes them";
    Cloud::MapData::SetMode(12);
    registry.OnUpdate(0.1f);
    EXPECT_EQ(registry.FindEntityObject(1), nullptr);
    EXPECT_NE(registry.FindEntityObject(2), nullptr) << "a live target stays";
}

// The sweep is a sphere around the point one reach ahead: (0, 0, 0) + 2 * (1, 0, 0). The object at
// x 5 is exactly 3 from it and counts; the one at 5.5 is 3.5 away and does not.
TEST_F(RegistryTest, TheMeleeSweepReachesExactlyItsRadiusAndNeedsAWeaponInHand)
{
    StWeaponData knife{};
    knife.m_fMeleeReach = 2.0f;
    knife.m_fMeleeRadius = 3.0f;
    me->pWeaponData[0] = &knife;
    me->btCurWeaponSlot = 0;
    Place<Plain>(1, {5, 0, 0}, 2); // 3 from the sweep centre at (2, 0, 0)
    Place<Plain>(2, {5.5f, 0, 0}, 2);
    std::vector<sRayTestInfo> hits;
    registry.Test({0, 0, 0}, {1, 0, 0}, me, hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].pTarget, registry.FindEntityObject(1));
    // The reported distance is measured from the sweep centre, so it is 3 and not the 5 units from
    // the player.
    EXPECT_FLOAT_EQ(hits[0].fDistance, 3.0f);
    EXPECT_EQ(hits[0].btKind, 7);
    EXPECT_EQ(hits[0].ray.direction, (pf::Float3{1, 0, 0}));

    hits.clear();
    // The knife stays in slot 0; the current slot decides whether there is a sweep.
    me->btCurWeaponSlot = 2; // a grenade in hand
    registry.Test({0, 0, 0}, {1, 0, 0}, me, hits);
    EXPECT_TRUE(hits.empty());
    // The knife lives on this test's stack while the user's record goes on after it, so the
    // pointer has to be taken back.
    me->pWeaponData[0] = nullptr;
}

TEST_F(RegistryTest, ABotFiresAtTheNearestObjectItSees)
{
    UserInfor& bot = AddUser(3, 1);
    bot.pCharModel = pf::ModelNode::create();
    layer->addChild(bot.pCharModel);
    Place<Plain>(1, {0, 4, 30}, 1); // the bot's own
    Place<Plain>(2, {0, 4, 30}, 0);
    Place<Plain>(3, {0, 4, 50}, 0); // beyond the bound
    float bound = CEntityObjectMgr::kIceBlockSquaredReach;
    registry.AICanShotEntityObject(&bot, bound, ENTITY_OBJECT_ANY);
    // The bound is squared and in-out: it enters as the reach and leaves as the distance to the
    // chosen object. 30 * 30 = 900, so the object's height of 4 adds nothing.
    EXPECT_FLOAT_EQ(bound, 900.0f);
    EXPECT_EQ(bot.btAIAction & 2, 2);
    EXPECT_EQ(bot.vShotDir, (pf::Float3{0, 0, 1}));
    EXPECT_EQ(scene->motionsOn, (std::vector<std::pair<unsigned int, int>>{{3, 8}}));
    EXPECT_EQ(Sent(37).size(), 1u);

    // Only ice blocks wanted: none.
    bound = CEntityObjectMgr::kIceBlockSquaredReach;
    registry.AICanShotEntityObject(&bot, bound, ENTITY_OBJECT_ICEBANG_SARN);
    // An unchanged bound is how the caller can tell that no target was found.
    EXPECT_FLOAT_EQ(bound, CEntityObjectMgr::kIceBlockSquaredReach);
    bot.pCharModel->removeFromParent();
    bot.pCharModel = nullptr;
}

// The turret has a destroy action and keeps its entry until that has run, whereas the totem has
// none and goes at once. Callers cannot rely on an empty registry after this call.
TEST_F(RegistryTest, DestroyingAllLeavesTheActionKindsToTheirActions)
{
    Place<CKarogTurret>(1, {0, 0, 0});
    Place<CMagoTotem>(2, {0, 0, 0});
    registry.DestroyAllEntityObject();
    EXPECT_NE(registry.FindEntityObject(1), nullptr) << "the turret waits for its destroy action";
    EXPECT_EQ(registry.FindEntityObject(2), nullptr);
    EXPECT_EQ(registry.Size(), 1u);
}

TEST_F(RegistryTest, RangeWavesClearOnlyWithoutTargets)
{
    EXPECT_TRUE(registry.CheckRangeTargetWaveClear()) << "empty";
    auto* a = Place<RangeTarget>(1, {0, 0, 0});
    auto* b = Place<RangeTarget>(2, {0, 0, 0});
    // The last argument marks a penalty target: the first one is a penalty target, the second a
    // normal one.
    a->SetTargetInfo(5.0f, 10.0f, 100, true);
    b->SetTargetInfo(5.0f, 10.0f, 100, false);
    EXPECT_FALSE(registry.CheckRangeTargetWaveClear());
    EXPECT_EQ(a->GetState(), RangeTarget::STATE_WAITING);
    EXPECT_EQ(b->GetState(), RangeTarget::STATE_WAITING) << "a normal target stands: none goes down";
    b->ProcessDead();
    // The check also acts: finding no normal target standing, it sends the penalty targets down.
    // It still answers false, because the wave is clear once the targets have left the registry.
    EXPECT_FALSE(registry.CheckRangeTargetWaveClear());
    EXPECT_EQ(a->GetState(), RangeTarget::STATE_DOWN) << "only penalty targets left: they go down";
    EXPECT_FALSE(registry.CheckRangeTargetWaveClear()) << "still registered";
    registry.DestroyEntityObject(1);
    registry.DestroyEntityObject(2);
    // Objects of other kinds do not hold a wave up, so the totem leaves the answer true.
    Place<CMagoTotem>(3, {0, 0, 0});
    EXPECT_TRUE(registry.CheckRangeTargetWaveClear()) << "no target left";
}

// Updates that destroy objects: itself, or another further on.
std::vector<std::uint32_t> g_updated;
// Changes the registry in the middle of its own update pass, the case in which an iterator kept
// across the call would be left pointing at a removed entry.
class Destroyer : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_RANGE_TARGET;
    static Destroyer* Create(pf::LayerNode* layer) { return CreateKind<Destroyer>(layer); }
    void OnUpdate(float) override
    {
        // The id is noted before anything is destroyed, because an object that is its own victim
        // must not touch its members afterwards.
        g_updated.push_back(GetEntityId());
        if (victim != 0)
            CEntityObjectMgr::m_pThis->DestroyEntityObject(victim);
    }
    // Zero stands for no victim.
    std::uint32_t victim = 0;
};

// Object 1 removes itself and the pass goes on to 2; 2 removes 3 before its turn, so 3 is skipped
// and 4 still runs. Objects 2 and 4 remain.
TEST_F(RegistryTest, ThePassSkipsWhatAnEarlierUpdateRemoved)
{
    g_updated.clear();
    Place<Destroyer>(1, {0, 0, 0})->victim = 1; // itself
    Place<Destroyer>(2, {0, 0, 0})->victim = 3;
    Place<Destroyer>(3, {0, 0, 0});
    Place<Destroyer>(4, {0, 0, 0});
    registry.OnUpdate(0.1f);
    EXPECT_EQ(g_updated, (std::vector<std::uint32_t>{1, 2, 4}));
    EXPECT_EQ(registry.Size(), 2u);
}

TEST_F(RegistryTest, CorpsesInAZoneAreAskedToGoAndStayUntilTheServerAnswers)
{
    Place<CCharDummy>(1, {0, 0, 0})->SetSendUser(me);
    Place<CCharDummy>(2, {50, 0, 0})->SetSendUser(me);
    Place<CMagoTotem>(3, {0, 0, 0})->SetSendUser(me);
    // The box holds objects 1 and 3, and object 3 is not a corpse, so one request goes out. It
    // names sender 1 and entity 1, and nothing is removed locally.
    registry.DestroyCharCorpseInZone(pf::Box3({-1, -1, -1}, {1, 1, 1}));
    EXPECT_EQ(Sent(kOpEntityDestroy),
              std::vector<Bytes>{PacketWriter().U8(kOpEntityDestroy).U32(1).U32(1).Bytes()});
    EXPECT_EQ(registry.Size(), 3u);
}

TEST_F(RegistryTest, StateReportsGoOutForTheSenderWhileItIsThere)
{
    CKarogTurret* turret = Place<CKarogTurret>(4, {1, 2, 3}, 1);
    turret->SetState(2);
    turret->SetSendUser(me);
    turret->SetStateSendTime(3.0f);
    turret->SendChangeStateEntityObject();
    // Sending a report starts the waiting time anew.
    EXPECT_EQ(turret->GetStateSendTime(), 0.0f);
    const auto reports = Sent(233);
    ASSERT_EQ(reports.size(), 1u);
    // Sender, entity, then position and facing.
    EXPECT_EQ(Bytes(reports[0].begin(), reports[0].begin() + 21),
              PacketWriter().U8(233).U32(1).U32(4).F32(1).F32(2).F32(3).Bytes());

    // The sender's record freed by a user list: nothing goes out and nothing freed is read.
    Manager::User()->ClearUsers([](UserInfor&) {});
    UserInfoManager::MyClient = nullptr;
    // The sender is looked up anew in the user list, so after the list is cleared the answer is
    // null, and the calls that follow send nothing.
    EXPECT_EQ(turret->GetSendUser(), nullptr);
    turret->SendChangeStateEntityObject();
    EXPECT_FALSE(turret->SendDestroyEntityObject());
    EXPECT_FALSE(turret->SendGetHurtDeBuff(22, 2, 2));
    EXPECT_TRUE(sent.Take().empty());
}

} // namespace

#include "App/FrameworkScene.h"
#include "Cloud/MapData.h"
#include "System/UpdateCounterSystem.h"
#include "Town/TownScene.h"

namespace
{

int g_townSteps = 0;
// Counts updates in a variable outside the object, so the count survives the registry's Release.
class TownCounter : public CEntityObject
{
public:
    static constexpr EEntityObjectType kType = ENTITY_OBJECT_CHAR_DUMMY;
    void OnUpdate(float) override { ++g_townSteps; }
};

TEST(CEntityObjectMgrTownTest, TheTownRegistersItselfAndStepsTheObjects)
{
    pf::test::Rig rig;
    g_EntityObjectManager.Release();
    FrameworkScene* host = TownScene::createScene();
    ASSERT_NE(host, nullptr);
    auto* town = dynamic_cast<TownScene*>(host->GetLayer());
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(g_EntityObjectManager.GetTownScene(), town);
    g_townSteps = 0;
    // The counter needs no model or layer, since just its update is of interest.
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(1, CEntityObject::CreateKind<TownCounter>(nullptr)));
    // The objects step with the fixed user steps, once the local player exists.
    UpdateCounterSystem::Reset();
    town->update(0.1f);
    EXPECT_EQ(g_townSteps, 0);
    UserInfor me;
    UserInfoManager::MyClient = &me;
    town->update(0.1f);
    // One object and one count mean that the 0.1 s update ran a single fixed step.
    EXPECT_EQ(g_townSteps, 1);
    // A battle's own start releases the registry and takes it over: the town no longer steps it.
    g_EntityObjectManager.Release();
    // Release emptied the registry, so a counter is put back. Otherwise the unchanged count would
    // prove merely that there was nothing to step.
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(1, CEntityObject::CreateKind<TownCounter>(nullptr)));
    town->update(0.1f);
    EXPECT_EQ(g_townSteps, 1);
    g_EntityObjectManager.Release();
    // The player is a local variable of this test, so the static pointer must be cleared before it
    // goes out of scope.
    UserInfoManager::MyClient = nullptr;
    Cloud::MapData::SetTownScene(nullptr);
}

} // namespace
