#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/STSwinyInfo.h"
#include "Hero/VivellyObject.h"
#include "Network/SystemOfflinePacket.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"
#include "support/TestBuffs.h"

#include <pf/Model3D.h>

#include <gtest/gtest.h>

namespace
{

using testsupport::F3;
using testsupport::OfflineServerRig;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
namespace Offline = SystemOfflinePacket;

// State bits, not whole values: a user may carry others beside them, as the one with kFrozen | 1
// does below.
constexpr unsigned int kDead = 0x10;
constexpr unsigned int kFrozen = 0x2000;

class OfflineSkillTest : public ::testing::Test
{
protected:
    OfflineServerRig rig;
    CBuffManager buffs;
    CEntityObjectMgr& objects = g_EntityObjectManager;

    void SetUp() override
    {
        // Buff ids 1, 2 and 5 are in use: the next is 3.
        for (std::uint32_t id : {1u, 2u, 5u})
            ASSERT_TRUE(testsupport::InsertBuff(buffs, id, BUFF_TYPE_STIM_PACK));
    }
    // The object registry is global and outlives the fixture, so it is emptied here to keep ids
    // from leaking into the next test.
    void TearDown() override { objects.Release(); }

    // The tank is made as its own class and the other kinds as the plain base object with the type
    // set on it. The registry keeps the object under the given id; a test does not delete it.
    CEntityObject* Place(std::uint32_t id, EEntityObjectType kind, short hp, short maxHP, std::uint32_t owner)
    {
        CEntityObject* object =
            kind == ENTITY_OBJECT_VIVELLY_TANK ? VivellyObject::Create() : CEntityObject::Create();
        object->SetType(kind);
        object->SetHP(hp);
        object->SetMaxHP(maxHP);
        object->SetOwnerUserSeq(owner);
        EXPECT_TRUE(objects.InsertEntityObject(id, object));
        return object;
    }
};

// Builds the part that the buff messages share; callers append what their kind adds. The 3 is the
// next free buff id, the lowest gap after 1, 2 and 5. It stays 3 from call to call because
// creating a message does not register a buff.
PacketWriter BuffHead(std::uint32_t first, std::int32_t kind)
{
    PacketWriter w;
    w.U8(94).U8(1).I32(3).U32(first).I32(0).I32(kind);
    return w;
}

TEST_F(OfflineSkillTest, BuffsCreatedWithTheNextFreeId)
{
    UserInfor& user = rig.AddUser(20, 0, 22);
    Offline::CreateChooChooBuff(user);
    Offline::CreateMaxBarrierBuff(21);
    Offline::CreateMoveSpeedBuff(22);
    Offline::CreateReduceDamageBuff(23);
    Offline::CreateElectricBuff(24, 9, 25);
    Offline::DeBuffSkillMagoTotem(26, 70000);
    const std::vector<Bytes> expected = {
        BuffHead(20, 2).Bytes(), BuffHead(21, 7).U32(21).Bytes(),       BuffHead(22, 6).U32(22).Bytes(),
        BuffHead(23, 5).Bytes(), BuffHead(24, 3).U8(9).U32(25).Bytes(), BuffHead(26, 4).U32(70000).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

// The expected tail is a count of 3 followed by users 10, 11 and 15, so the caster is among those
// sped up. User 14 is frozen with another bit set as well, which a comparison with the whole state
// would miss.
TEST_F(OfflineSkillTest, WheelLegSpeedsUpTheLivingOfItsTeam)
{
    UserInfor& caster = rig.AddUser(10, 1, 14);
    rig.AddUser(11, 1, 3);
    rig.AddUser(12, 0, 3); // other team
    rig.AddUser(13, 1, 3).uState = kDead;
    rig.AddUser(14, 1, 3).uState = kFrozen | 1;
    rig.AddUser(15, 1, 3);
    Offline::BuffOnWheelleg(caster);
    EXPECT_EQ(rig.TakeBodies(), std::vector<Bytes>{BuffHead(10, 1).I32(3).U32(10).U32(11).U32(15).Bytes()});

    // A team with nobody left standing gets nothing.
    caster.uState = kDead;
    rig.Users().GetUserByUserSeq(11)->uState = kFrozen;
    rig.Users().GetUserByUserSeq(15)->uState = kDead;
    Offline::BuffOnWheelleg(caster);
    EXPECT_TRUE(rig.Messages().empty());
}

// Messages follow the order of the target list, and the unknown user 99 is passed over without
// ending it. The report for user 11 carries 80, the hit points before the heal, followed by the
// amount of 40.
TEST_F(OfflineSkillTest, TotemHealsEachLivingTarget)
{
    rig.AddUser(10, 0, 20);
    rig.AddUser(11, 0, 5).sHP = 80; // below 105: the heal and the report
    rig.AddUser(12, 0, 5);          // full: the report only
    rig.AddUser(13, 0, 5).sHP = 0;  // fallen: skipped
    Offline::BuffSkillMagoTotem(10, {11, 99, 12, 13});
    // Hero 20's skill damage is 40.
    const std::vector<Bytes> expected = {
        PacketWriter().U8(126).U32(10).U32(11).I16(40).I16(40).Bytes(),
        PacketWriter().U8(126).U32(10).U32(11).I16(80).I16(40).Bytes(),
        PacketWriter().U8(126).U32(10).U32(12).I16(105).I16(40).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);

    Offline::BuffSkillMagoTotem(77, {11}); // no such owner
    EXPECT_TRUE(rig.Messages().empty());
}

// Turning the skill on adds a tail only for the tank's user: the object id from slot 5 and 800.
// Turning it off adds none.
TEST_F(OfflineSkillTest, SkillSwitchesAndMovementSkills)
{
    UserInfor& me = rig.AddMe(0, 16);
    me.vLaunchVelocity = pf::Float3(1, 2, 3);
    me.fAirTime = 0.25f;
    me.fLaunchValue = 4.5f;
    UserInfor& tank = rig.AddUser(20, 0, 23);
    tank.uPlacedObjectId[5] = 321;
    UserInfor& air = rig.AddUser(21, 0, 16);
    air.vPosition = pf::Float3(7, 8, 9);
    air.vMoveTarget = pf::Float3(10, 11, 12);

    Offline::SkillOn(air);
    Offline::SkillOn(tank);
    Offline::SkillOff(tank);
    Offline::SkillAir(air, pf::Float3(0, 0, 1));
    Offline::SkillGhost(pf::Float3(5, 6, 7));
    PacketWriter airMsg;
    airMsg.U8(52).U32(21);
    // F3 writes into the given writer and the innermost call runs first, so the order is position,
    // direction, move target, launch velocity. The first and third come from the user passed in
    // and the direction from the argument, but the launch velocity, air time and launch value come
    // from the local player.
    F3(F3(F3(F3(airMsg, 7, 8, 9), 0, 0, 1), 10, 11, 12), 1, 2, 3).F32(0.25f).F32(4.5f);
    PacketWriter ghost;
    ghost.U8(72).U32(4000000000u);
    F3(F3(ghost, 5, 6, 7), 5, 6, 7);
    const std::vector<Bytes> expected = {
        PacketWriter().U8(102).U32(21).U8(1).Bytes(),
        PacketWriter().U8(102).U32(20).U8(1).U32(321).I16(800).Bytes(),
        PacketWriter().U8(102).U32(20).U8(0).Bytes(),
        airMsg.Bytes(),
        ghost.Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

TEST_F(OfflineSkillTest, CarrotSkillStartsAtTheLocalPlayersModel)
{
    UserInfor& me = rig.AddMe(0, 19);
    Offline::SkillSwiny(me, pf::Float3(1, 1, 1));
    EXPECT_TRUE(rig.Messages().empty()) << "no model yet";

    pf::Ref<pf::ModelNode> model(pf::ModelNode::create());
    ASSERT_TRUE(model);
    model->setPosition3D(pf::Float3(3, 4, 5));
    me.pCharModel = model.get();
    Offline::SkillSwiny(me, pf::Float3(1, 1, 1));
    // The user holds only a plain pointer, and the model goes with the local Ref at the end of
    // this test, before the rig does. Clearing it leaves the user no dangling pointer.
    me.pCharModel = nullptr;
    PacketWriter w;
    w.U8(119).U32(4000000000u);
    F3(F3(w, 3, 4, 5), 1, 1, 1);
    EXPECT_EQ(rig.TakeBodies(), std::vector<Bytes>{w.Bytes()});
}

TEST_F(OfflineSkillTest, ObjectsCreatedWithTheirStartingHpAndTail)
{
    Place(1, ENTITY_OBJECT_KAROG_TURRET, 10, 10, 20);
    Place(2, ENTITY_OBJECT_KAROG_TURRET, 10, 10, 20); // the next id is 3
    UserInfor& owner = rig.AddUser(20, 0, 13);
    struct Case
    {
        unsigned char kind;
        short hp;
        Bytes tail;
    };
    // Each row gives the kind, its starting hit points and the bytes after the two vectors. Kinds
    // 4, 6 and 13 are not here; they are made by calls of their own further down. No call
    // registers an object, so the id is 3 in each round.
    const Case cases[] = {
        {1, 400, {1}},
        {2, 1, {}},
        {3, 300, {1}},
        {5, 25000, {}},
        {7, 0, {}},
        {8, 350, {1}},
        {9, 800, {0}},
        {10, 0, {0}},
        {11, 0, {0}},
        {12, 0, {}},
        {14, 600, {1, 0, 0, 0, 0}},
        {15, 3000, {}},
        {16, 0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(Offline::GetEntityCurrentHp(c.kind), c.hp);
        Offline::EntityCreate(owner, pf::Float3(1, 2, 3), pf::Float3(0, 0, 1), c.kind);
        PacketWriter w;
        w.U8(240).U32(20).U32(3).U32(20).U8(c.kind).I16(c.hp);
        F3(F3(w, 1, 2, 3), 0, 0, 1).Raw(c.tail);
        EXPECT_EQ(rig.TakeBodies(), std::vector<Bytes>{w.Bytes()});
    }

    STSwinyInfo carrot;
    carrot.fVelocity[0] = 1, carrot.fVelocity[1] = 2, carrot.fVelocity[2] = 3;
    carrot.fStartPos[0] = 4, carrot.fStartPos[1] = 5, carrot.fStartPos[2] = 6;
    carrot.fHeading = 90;
    Offline::EntityCreateSwinyCarrot(owner, pf::Float3(), pf::Float3(), carrot);
    Offline::EntityCreateMagoTotem(owner, pf::Float3(), pf::Float3(), 2);
    Offline::EntityCreateCookObject(owner, pf::Float3(), pf::Float3(), 5);
    Offline::EntityCreateMushMushroom(owner, pf::Float3(), pf::Float3(), true);
    auto head = [](unsigned char kind)
    {
        PacketWriter w;
        w.U8(240).U32(20).U32(3).U32(20).U8(kind).I16(0);
        F3(F3(w, 0, 0, 0), 0, 0, 0);
        return w;
    };
    // These calls end in a 1 followed by their own data. Kind 11 shows the difference: the plain
    // call above ends it in a single 0, the cook call in 1 and the value 5. The carrot writes
    // velocity, start position and heading, in that order.
    const std::vector<Bytes> expected = {
        head(4).U8(1).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6).F32(90).Bytes(),
        head(6).U8(1).U8(2).Bytes(),
        head(11).U8(1).U8(5).Bytes(),
        head(13).U8(1).U8(1).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

// The kind is checked against the registered object before anything is sent. Of the five calls two
// pass. The last asks for kind 3 on object 5, which is a totem of kind 6. The hit points sent are
// the current ones, 120 and not the maximum of 300.
TEST_F(OfflineSkillTest, ObjectStateOnlyForAnObjectOfThatKind)
{
    Place(4, ENTITY_OBJECT_PUPU_TRAP, 120, 300, 20);
    Place(5, ENTITY_OBJECT_MAGO_TOTEM, 90, 90, 20);
    Offline::EntitySetStatusFromPupuTrap(20, 4, pf::Float3(1, 0, 0), pf::Float3(0, 1, 0), 2);
    Offline::EntitySetStatusFromMagoTotem(20, 5, pf::Float3(), pf::Float3(), 1);
    Offline::EntitySetStatusFromKarogTurret(20, 4, pf::Float3(), pf::Float3(), 1); // a trap, not a turret
    Offline::EntitySetStatusFromPlugDrone(20, 9, pf::Float3(), pf::Float3(), 1);   // no such object
    Offline::SendEntityStatus(20, 5, pf::Float3(), pf::Float3(), 1, 3);
    PacketWriter trap;
    trap.U8(241).U32(20).U32(4).U32(20).U8(3).I16(120);
    F3(F3(trap, 1, 0, 0), 0, 1, 0).U8(2);
    PacketWriter totem;
    totem.U8(241).U32(20).U32(5).U32(20).U8(6).I16(90);
    F3(F3(totem, 0, 0, 0), 0, 0, 0).U8(1);
    const std::vector<Bytes> expected = {trap.Bytes(), totem.Bytes()};
    EXPECT_EQ(rig.TakeBodies(), expected);
}

TEST_F(OfflineSkillTest, ObjectDamageIsHeldBetweenZeroAndTheMaximum)
{
    UserInfor& attacker = rig.AddUser(30, 1, 3);
    Place(4, ENTITY_OBJECT_PUPU_TRAP, 120, 300, 20);
    Offline::EntityDamage(attacker, 1, 4, 50, pf::Float3(1, 2, 3), 8.0f);
    Offline::EntityDamage(attacker, 3, 4, 500, pf::Float3(1, 2, 3), 8.0f);
    Offline::EntityDamage(attacker, 12, 4, -500, pf::Float3(1, 2, 3), 8.0f);
    Offline::EntityDamage(attacker, 3, 99, 5, pf::Float3(), 0); // no such object
    // The damage goes out as it was given, even when the result is held: 120 - 50 gives 70, the
    // hit of 500 gives 0 and the -500 stops at the maximum of 300. Type 1 alone carries the
    // trailing float in these cases.
    auto msg = [](unsigned char type, short damage, short hp)
    {
        PacketWriter w;
        w.U8(242).U32(30).U8(type).U32(4).I16(damage).I16(hp);
        return F3(w, 1, 2, 3);
    };
    const std::vector<Bytes> expected = {
        msg(1, 50, 70).F32(8.0f).Bytes(),
        msg(3, 500, 0).Bytes(),
        msg(12, -500, 300).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

// The first hit leaves 60 of 100 and is reported as damage. The second wrecks the tank and sends
// no damage message; instead the skill of owner 20, not of attacker 30, is switched off, and then
// the object is removed.
TEST_F(OfflineSkillTest, AWreckedTankLeavesWithItsDriversSkill)
{
    UserInfor& attacker = rig.AddUser(30, 1, 3);
    rig.AddUser(20, 0, 23);
    Place(6, ENTITY_OBJECT_VIVELLY_TANK, 100, 800, 20);
    Offline::EntityDamage(attacker, 3, 6, 40, pf::Float3(), 0);
    Offline::EntityDamage(attacker, 3, 6, 100, pf::Float3(), 0);
    auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0][0], 242); // still standing
    EXPECT_EQ(got[1], PacketWriter().U8(102).U32(20).U8(0).Bytes());
    EXPECT_EQ(got[2], PacketWriter().U8(243).U32(20).U32(6).Bytes());
}

TEST_F(OfflineSkillTest, ElectricHitsDestroyOnlyTurretsAndTraps)
{
    UserInfor& owner = rig.AddUser(20, 0, 13);
    Place(1, ENTITY_OBJECT_KAROG_TURRET, 10, 10, 20);
    Place(2, ENTITY_OBJECT_PUPU_TRAP, 10, 10, 20);
    Place(3, ENTITY_OBJECT_MAGO_TOTEM, 10, 10, 20);
    Place(4, ENTITY_OBJECT_PLUG_DRONE, 10, 10, 20);
    Place(5, ENTITY_OBJECT_VIVELLY_TANK, 10, 10, 20);
    // Runs one past the last object, so id 6 also shows that an unknown id is ignored. The totem,
    // the drone and the tank exist but are left standing.
    for (std::uint32_t id = 1; id <= 6; ++id)
        Offline::EntityDamageFromElectric(owner, id, 7, 7);
    const std::vector<Bytes> expected = {
        PacketWriter().U8(243).U32(20).U32(1).Bytes(),
        PacketWriter().U8(243).U32(20).U32(2).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

} // namespace
