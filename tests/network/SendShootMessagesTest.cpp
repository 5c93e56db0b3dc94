/*
 * Checks the bytes sent for shooting, hits and area damage, and which hits are redirected or
 * dropped first. Hits on users are compared with whole records built by Hit, whose defaults fit
 * the fixture's victim. A hit on a user riding a tank turns into a message about the tank, so
 * those tests rely on the global entity manager, which MakeTankRider fills and TearDown empties.
 * The map mode is global too and decides whether the immunity bit counts. The last test applies
 * the same rules offline, where the offline server answers.
 */
#include "SendFixture.h"

#include "Battle/GameScene.h"
#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/VivellyObject.h"

#include "support/OfflineServerRig.h"

#include "pf/Model3D.h"

#include <gtest/gtest.h>

namespace
{

constexpr std::uint32_t kMe = 501;
constexpr std::uint32_t kVictim = 777;
// Above 2147483647, so it fits only an unsigned 32-bit field.
constexpr std::uint32_t kBot = 4000000001u;
constexpr std::uint32_t kTank = 90;

// The 56-byte hit record after opcodes 26 and 39, field by field.
struct Hit
{
    std::uint8_t type = 0;
    std::uint8_t damageType = 19; // the victim below: hero 12 using its skill
    std::int16_t damage = 0;
    std::uint32_t bot = 0;
    // Filled only for electric hits, with the two numbers given to the call.
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t entity = 0;
    // In these tests only hit types 1 and 2 send the caller's value; the other records keep 0.
    float value = 0.0f;
    // The same place as hp in the fixture. An electric hit has no place and sets these to 0.
    float hx = 4, hy = 5, hz = 6;
    float ax = 0, ay = 0, az = 0;

    // Writes 4 + 1 + 1 + 2 bytes, five 4-byte numbers, the value and two 12-byte places, 56 in
    // all, after the opcode: 26 for the player's calls, 39 for those of bots. The victim is always
    // kVictim, so any other user hit in a test must be given that number first.
    Msg Of(std::uint8_t opcode) const
    {
        Msg m(opcode);
        m.U32(0)
            .U8(type)
            .U8(damageType)
            .I16(damage)
            .U32(kVictim)
            .U32(bot)
            .U32(a)
            .U32(b)
            .U32(entity)
            .F32(value);
        m.F3(hx, hy, hz).F3(ax, ay, az);
        return m;
    }
};

class SendShootMessagesTest : public SendFixture
{
protected:
    void SetUp() override
    {
        SendFixture::SetUp();
        me.uUserSeq = kMe;
        me.btTeam = 0;
        me.btChar = 3;
        me.btCurWeaponSlot = 1;
        // Only slot 1 is filled here and only slot 0 for the bot, so 17 and 3 in the messages show
        // that the count of the current slot was read.
        me.btShotCount[1] = 17;
        me.btReloadAmount = 30;
        me.fWeaponCharge = 0.8f;
        model = pf::ModelNode::create();
        model->setPosition3D({1.0f, 2.0f, 3.0f});
        me.pCharModel = model.get();

        victim.uUserSeq = kVictim;
        victim.btChar = 12;
        victim.bHeroSkill = true;

        bot.uUserSeq = kBot;
        bot.btTeam = 1;
        bot.btCurWeaponSlot = 0;
        bot.btShotCount[0] = 3;
    }
    void TearDown() override
    {
        me.pCharModel = nullptr;
        // Has to happen while battle still exists, because the tank was given a plain pointer to
        // it and the fixture's members are destroyed only after TearDown.
        g_EntityObjectManager.Release();
        SendFixture::TearDown();
    }

    // Hero 23 riding its tank, registered as entity kTank.
    void MakeTankRider(UserInfor& user)
    {
        user.btChar = 23;
        // The redirect to the tank needs this bit, an entity number at index 5 and a VivellyObject
        // registered under that number. OnlyARiddenTankTakesTheRidersHits takes them away one at a
        // time.
        user.uState = 0x100;
        user.uPlacedObjectId[5] = kTank;
        VivellyObject* tank = VivellyObject::Create();
        // Hits on an object go out only for an object of a battle.
        tank->SetGameScene(battle.get());
        // A failed ASSERT leaves only this helper; the calling test carries on without a tank.
        ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(kTank, tank));
    }

    UserInfor me;
    UserInfor victim;
    UserInfor bot;
    pf::Ref<pf::ModelNode> model;
    pf::Ref<GameScene> battle{pf::Create<GameScene>()};
    const pf::Float3 hp{4.0f, 5.0f, 6.0f};
};

// The player's messages mostly leave out the sender, while each bot message starts with the bot's
// number. The reload request and barrier recharge name the player explicitly; the reload request
// then adds the current slot, 1, and the reload amount, 30.
TEST_F(SendShootMessagesTest, WeaponLayouts)
{
    const pf::Float3 target{7, 8, 9};
    ExpectSent({
        {"shoot start", [&] { return SystemPacketSend::ShootStart(target, me); }, Msg(24).U8(17).F3(7, 8, 9)},
        {"shoot end", [&] { return SystemPacketSend::ShootEnd(me); }, Msg(25).U8(17)},
        {"weapon change", [&] { return SystemPacketSend::ChangeWeapon(me); }, Msg(31).U8(1)},
        {"bot shoot start", [&] { return SystemPacketSend::ShootStartFromAiUser(bot, target); },
         Msg(37).U32(kBot).U8(3).F3(7, 8, 9)},
        {"bot shoot end", [&] { return SystemPacketSend::ShootEndFromAiUser(bot); }, Msg(38).U32(kBot).U8(3)},
        {"reload", [] { return SystemPacketSend::Reload(); }, Msg(53)},
        {"bot reload", [&] { return SystemPacketSend::ReloadFromAiUser(bot); }, Msg(54).U32(kBot)},
        {"reload request", [&] { return SystemPacketSend::ReloadRequest(me); },
         Msg(55).U32(kMe).U8(1).U8(30)},
        {"barrier recharge", [&] { return SystemPacketSend::BarrierRecharge(me); }, Msg(100).U32(kMe)},
        {"charge start", [&] { return SystemPacketSend::WeaponChargeStart(target, me); },
         Msg(105).F3(7, 8, 9)},
        {"charge end", [&] { return SystemPacketSend::WeaponChargeEnd(me); }, Msg(106).F32(0.8f)},
    });
    // No weapon in hand: no bullets to count.
    me.btCurWeaponSlot = 2;
    ExpectSent({{"empty hands", [&] { return SystemPacketSend::ShootEnd(me); }, Msg(25).U8(0)}});
}

// Each expected record starts from the defaults in Hit and changes only what sets that kind of hit
// apart. The calls differ in whose damage type they use, whether they keep the damage and the
// value, and whether they fill in the attacker's place.
TEST_F(SendShootMessagesTest, HitRecordsOnUsers)
{
    auto hit = [](std::uint8_t type, std::int16_t damage)
    {
        Hit h;
        h.type = type;
        h.damage = damage;
        return h;
    };
    Hit shot = hit(1, 30);
    shot.value = 0.5f;
    // The position of the attacker's model. The trap, turret, drone and tank records leave it at 0
    // although the same attacker has a model.
    shot.ax = 1, shot.ay = 2, shot.az = 3;
    // The call passes damage 30, but for hit type 14 a player's record carries 0. The bot's call
    // with the same type keeps its 25.
    Hit noDamage = hit(14, 0);
    noDamage.ax = 1, noDamage.ay = 2, noDamage.az = 3;
    Hit other = hit(5, 30);
    other.ax = 1, other.ay = 2, other.az = 3;
    Hit trap = hit(21, 40);
    Hit turret = hit(20, 50);
    // The turret and drone calls pass 8 and the record takes it over. The tank call also passes 8,
    // yet its record keeps the 19 that follows from the victim.
    turret.damageType = 8;
    turret.entity = 33;
    Hit drone = turret;
    drone.type = 25;
    Hit tank = hit(27, 50);
    tank.entity = 33;
    // Carries no damage and no places, only the two numbers.
    Hit electric = hit(22, 0);
    electric.a = 0xA;
    electric.b = 0xB;
    electric.hx = electric.hy = electric.hz = 0;
    Hit botShot = hit(2, 25);
    botShot.bot = kBot;
    botShot.value = 1.5f;
    Hit botOther = hit(14, 25);
    botOther.bot = kBot;
    // Copied once electric is complete. The second number, 0xB, is sent twice, as the bot and
    // again in its usual field, and the opcode changes to 39.
    Hit botElectric = electric;
    botElectric.bot = 0xB;

    ExpectSent({
        {"shot keeps its value and the attacker's place",
         [&] { return SystemPacketSend::HitUser(me, 1, victim, hp, 30, 0.5f); }, shot.Of(26)},
        {"hit type 14 carries no damage",
         [&] { return SystemPacketSend::HitUser(me, 14, victim, hp, 30, 0.5f); }, noDamage.Of(26)},
        {"other hit types carry no value",
         [&] { return SystemPacketSend::HitUser(me, 5, victim, hp, 30, 0.5f); }, other.Of(26)},
        {"trap", [&] { return SystemPacketSend::HitUserFromPuPuTrap(me, victim, hp, 40); }, trap.Of(26)},
        {"turret takes the caller's damage type",
         [&] { return SystemPacketSend::HitUserFromKarogTurret(me, 8, victim, hp, 50, 33); }, turret.Of(26)},
        {"drone", [&] { return SystemPacketSend::HitUserFromDrone(me, 8, victim, hp, 50, 33); },
         drone.Of(26)},
        {"tank keeps the victim's damage type",
         [&] { return SystemPacketSend::HitUserFromTank(me, 8, victim, hp, 50, 33); }, tank.Of(26)},
        {"electric", [&] { return SystemPacketSend::BuffHitElectric(victim, 0xA, 0xB); }, electric.Of(26)},
        {"bot shot", [&] { return SystemPacketSend::HitUserFromAiUser(bot, 2, victim, hp, 25, 1.5f); },
         botShot.Of(39)},
        {"bot hit type 14 keeps its damage",
         [&] { return SystemPacketSend::HitUserFromAiUser(bot, 14, victim, hp, 25, 1.5f); }, botOther.Of(39)},
        {"electric from a bot", [&] { return SystemPacketSend::BuffHitElectricAIUser(victim, 0xA, 0xB); },
         botElectric.Of(39)},
    });
    EXPECT_EQ(shot.Of(26).Size(), 57u);

    // An attacker without a model is placed at the origin.
    me.pCharModel = nullptr;
    // Only the attacker's place changes; the hit is still sent, with its damage and value.
    shot.ax = shot.ay = shot.az = 0;
    ExpectSent(
        {{"no model", [&] { return SystemPacketSend::HitUser(me, 1, victim, hp, 30, 0.5f); }, shot.Of(26)}});
}

// On a ridden tank the record of opcode 26 is replaced by message 234, which names the attacker,
// hit type, entity, damage and place but not the rider. The trap keeps its type 21, while turret,
// drone and tank calls put their damage type where the hit type goes.
TEST_F(SendShootMessagesTest, HitsOnATankRiderGoToTheTank)
{
    MakeTankRider(victim);
    const Msg onTank = Msg(234).U32(kMe).U8(12).U32(kTank).I16(30).F3(4, 5, 6);
    ExpectSent({
        {"hit type 12", [&] { return SystemPacketSend::HitUser(me, 12, victim, hp, 30, 0.5f); }, onTank},
        {"trap", [&] { return SystemPacketSend::HitUserFromPuPuTrap(me, victim, hp, 30); },
         Msg(234).U32(kMe).U8(21).U32(kTank).I16(30).F3(4, 5, 6)},
        // The damage type becomes the tank's hit type; 2 carries the hit value, sent as 0.
        {"turret", [&] { return SystemPacketSend::HitUserFromKarogTurret(me, 2, victim, hp, 30, 33); },
         Msg(234).U32(kMe).U8(2).U32(kTank).I16(30).F3(4, 5, 6).F32(0)},
        {"drone", [&] { return SystemPacketSend::HitUserFromDrone(me, 8, victim, hp, 30, 33); },
         Msg(234).U32(kMe).U8(8).U32(kTank).I16(30).F3(4, 5, 6)},
        {"tank", [&] { return SystemPacketSend::HitUserFromTank(me, 8, victim, hp, 30, 33); },
         Msg(234).U32(kMe).U8(8).U32(kTank).I16(30).F3(4, 5, 6)},
    });

    // The local player's other hit types are lost on the tank.
    EXPECT_FALSE(SystemPacketSend::HitUser(me, 5, victim, hp, 30, 0.5f));
    // Type 5 reaches an ordinary user, but on a rider the call returns false and does not fall
    // back to hitting the user.
    EXPECT_TRUE(Sent().empty());
    // An electric hit is not passed on to an entity.
    EXPECT_FALSE(SystemPacketSend::HitUserFromKarogTurret(me, 22, victim, hp, 30, 33));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SendShootMessagesTest, OnlyARiddenTankTakesTheRidersHits)
{
    // These three users are hero 23 without bHeroSkill, so the damage type is 0 instead of the
    // victim's 19. Hit type 5 is used because a rider's tank would lose it: a message going out
    // proves that the hit stayed on the user.
    Hit plain;
    plain.type = 5;
    plain.damage = 30;
    plain.damageType = 0;
    plain.ax = 1, plain.ay = 2, plain.az = 3;
    auto asHit = [&](UserInfor& v, std::uint32_t seq)
    {
        // Hit::Of writes kVictim as the user who was hit, so each of the three takes that number
        // before the call.
        v.uUserSeq = seq;
        return SystemPacketSend::HitUser(me, 5, v, hp, 30, 0.5f);
    };

    UserInfor notRiding;
    MakeTankRider(notRiding);
    // The tank stays registered and its number stays in place; only the state bit is gone.
    notRiding.uState = 0; // skill not in use
    UserInfor noTankId;
    noTankId.btChar = 23;
    noTankId.uState = 0x100;
    UserInfor notATank;
    notATank.btChar = 23;
    notATank.uState = 0x100;
    notATank.uPlacedObjectId[5] = 91;
    // An entity exists under this number, but it is a plain CEntityObject, so finding something is
    // not enough for the redirect.
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(91, CEntityObject::Create()));

    ExpectSent({
        {"skill not in use", [&] { return asHit(notRiding, kVictim); }, plain.Of(26)},
        {"no owned entity", [&] { return asHit(noTankId, kVictim); }, plain.Of(26)},
        {"the entity is no tank", [&] { return asHit(notATank, kVictim); }, plain.Of(26)},
    });
}

// Immunity takes both mode 15 and state bit 0x10 on the victim. The test first blocks a type 1
// hit, then lets type 12 pass, and afterwards removes one of the two conditions at a time to see
// type 1 go out again.
TEST_F(SendShootMessagesTest, BombModeImmunityLetsOnlyHitType12Through)
{
    Cloud::MapData::SetMode(15);
    victim.uState = 0x10;
    EXPECT_FALSE(SystemPacketSend::HitUser(me, 1, victim, hp, 30, 0.5f));
    EXPECT_TRUE(Sent().empty());

    Hit through;
    // Type 12 sends no value, so the 0.5 passed to the call does not show up in the record.
    through.type = 12;
    through.damage = 30;
    through.ax = 1, through.ay = 2, through.az = 3;
    ExpectSent({{"hit type 12", [&] { return SystemPacketSend::HitUser(me, 12, victim, hp, 30, 0.5f); },
                 through.Of(26)}});

    // Other modes, or a user without the bit, take every hit.
    Hit shot = through;
    shot.type = 1;
    shot.value = 0.5f;
    // The victim still has bit 0x10 here, so the mode alone makes the difference.
    Cloud::MapData::SetMode(1);
    ExpectSent(
        {{"mode 1", [&] { return SystemPacketSend::HitUser(me, 1, victim, hp, 30, 0.5f); }, shot.Of(26)}});
    Cloud::MapData::SetMode(15);
    victim.uState = 0;
    ExpectSent({{"not immune", [&] { return SystemPacketSend::HitUser(me, 1, victim, hp, 30, 0.5f); },
                 shot.Of(26)}});
}

// Snails and targets are addressed by negative numbers: -1 is the snail of team 1, -2 that of team
// 0, and -3 a target, whose own number follows in the next byte. Attackers of team 0 therefore hit
// -1 and heal -2, and for team 1 the hit goes to -2.
TEST_F(SendShootMessagesTest, ModeTargetAndAreaDamageLayouts)
{
    // Attack type 1 ends with the value and type 3 does not, which makes the record 1 + 4 + 1 + 2
    // + 12 = 20 bytes, or 24 with the value.
    const pf::Float3 pos{1, 0, -1};
    Msg hitSnail = Msg(184).U8(1).I32(-1).U8(0).I16(20).F3(1, 0, -1).F32(1.0f);
    Msg hitSnailNoValue = Msg(184).U8(3).I32(-1).U8(0).I16(20).F3(1, 0, -1);
    // The record after the opcode: 24 bytes with the hit value, 20 without.
    EXPECT_EQ(hitSnail.Size() - 1, 24u);
    EXPECT_EQ(hitSnailNoValue.Size() - 1, 20u);
    // A second player, on team 1, because me is on team 0 and the snail that is hit depends on the
    // attacker's team.
    UserInfor tormo;
    tormo.uUserSeq = 9;
    tormo.btTeam = 1;

    // Several rows expect numbers that the call does not pass: a target's blast is placed at (0,
    // 5, 0), the drop area does 15 damage as type 100, and the explosion area 9999 as type 101.
    // Message 182 names the bot twice, in front and again as the one who was hit; message 186, for
    // players, has no such leading number. HealSnail drops the value even for attack type 1, where
    // HitSnail sends it.
    ExpectSent({
        {"heal the own snail, no value", [&] { return SystemPacketSend::HealSnail(me, 1, pos, 20, 1.0f); },
         Msg(184).U8(1).I32(-2).U8(0).I16(20).F3(1, 0, -1)},
        {"hit the other team's snail", [&] { return SystemPacketSend::HitSnail(me, 1, pos, 20, 1.0f); },
         hitSnail},
        {"attack type 3 carries no value", [&] { return SystemPacketSend::HitSnail(me, 3, pos, 20, 1.0f); },
         hitSnailNoValue},
        {"the other team's snail from team 1",
         [&] { return SystemPacketSend::HitSnail(tormo, 3, pos, 20, 1.0f); },
         Msg(184).U8(3).I32(-2).U8(0).I16(20).F3(1, 0, -1)},
        {"trap on a snail, team 0", [&] { return SystemPacketSend::HitSnailFromPuPuTrap(0, pos, 10); },
         Msg(184).U8(21).I32(-1).U8(0).I16(10).F3(1, 0, -1)},
        {"trap on a snail, team 1", [&] { return SystemPacketSend::HitSnailFromPuPuTrap(1, pos, 10); },
         Msg(184).U8(21).I32(-2).U8(0).I16(10).F3(1, 0, -1)},
        {"target", [&] { return SystemPacketSend::HitKillDevilTarget(me, 2, 4, pos, 30, 2.0f); },
         Msg(184).U8(2).I32(-3).U8(4).I16(30).F3(1, 0, -1).F32(2.0f)},
        {"bot on a snail", [&] { return SystemPacketSend::HitSnailFromAiUser(bot, 1, pos, 20, 1.0f); },
         Msg(185).U32(kBot).U8(1).I32(-2).U8(0).I16(20).F3(1, 0, -1).F32(1.0f)},
        {"bot on a target",
         [&] { return SystemPacketSend::HitKillDevilTargetFromAiUser(bot, 3, 4, pos, 30, 2.0f); },
         Msg(185).U32(kBot).U8(3).I32(-3).U8(4).I16(30).F3(1, 0, -1)},
        {"target blast on a bot",
         [&] { return SystemPacketSend::HitAiUserFromKillDevilTarget(bot, 3, 2, 60); },
         Msg(182).U32(kBot).U8(3).I32(-3).U8(2).U32(kBot).I16(60).F3(0, 5, 0)},
        {"explosion area on a bot",
         [&] { return SystemPacketSend::AIUserDamageFromExplosionAreaOnBattleRoyalMode(bot, 4, pos); },
         Msg(182).U32(kBot).U8(101).U8(4).U32(kBot).I16(9999).F3(1, 0, -1)},
        {"drop area on a bot",
         [&] { return SystemPacketSend::AIUserDamageFromDropAreaOnBattleRoyalMode(bot, 4, pos); },
         Msg(182).U32(kBot).U8(100).U8(4).U32(kBot).I16(15).F3(1, 0, -1)},
        {"target blast on a player",
         [&] { return SystemPacketSend::HitUserFromKillDevilTarget(victim, 3, 2, 60); },
         Msg(186).U8(3).I32(-3).U8(2).U32(kVictim).I16(60).F3(0, 5, 0)},
        {"stim pack", [&] { return SystemPacketSend::TakeDamageFromChooChooBuff(me, 70, pos); },
         Msg(186).U8(26).U32(kMe).I32(0).U32(kMe).U16(70).F3(1, 0, -1)},
        {"drop area", [&] { return SystemPacketSend::UserDamageFromDropAreaOnBattleRoyalMode(me, 4, pos); },
         Msg(186).U8(100).U8(4).U32(kMe).I16(15).F3(1, 0, -1)},
        {"explosion area",
         [&] { return SystemPacketSend::UserDamageFromExplosionAreaOnBattleRoyalMode(me, 4, pos); },
         Msg(186).U8(101).U8(4).U32(kMe).I16(9999).F3(1, 0, -1)},
        {"entity, attack type 2 ends with the value",
         [&] { return SystemPacketSend::EntityDamage(me, 2, 44, 15, pos, 0.25f); },
         Msg(234).U32(kMe).U8(2).U32(44).I16(15).F3(1, 0, -1).F32(0.25f)},
        {"entity, attack type 0 does not",
         [&] { return SystemPacketSend::EntityDamage(me, 0, 44, 15, pos, 0.25f); },
         Msg(234).U32(kMe).U8(0).U32(44).I16(15).F3(1, 0, -1)},
        {"entity, electric", [&] { return SystemPacketSend::EntityDamageFromElectric(me, 1, 2, 3); },
         Msg(234).U32(kMe).U8(22).U32(1).U32(2).U32(3)},
    });
}

// Offline the result of a hit shows in the offline server's answers: some for a hit that counts,
// none for one that immunity stops. Each stage takes the answers away, so the next one starts from
// an empty rig.
TEST_F(SendShootMessagesTest, OfflineHitsReachTheOfflineServerAfterTheTankAndImmunityRules)
{
    testsupport::OfflineServerRig rig;
    UserInfor& local = rig.AddMe(0, 3);
    UserInfor& target = rig.AddUser(kVictim, 1, 5);
    Cloud::NetData::SetIsOffline(true);

    ASSERT_TRUE(SystemPacketSend::HitUser(local, 1, target, hp, 30, 0.0f));
    EXPECT_FALSE(rig.TakeBodies().empty());

    Cloud::MapData::SetMode(15);
    target.uState = 0x10;
    // The same hit as above, now stopped by mode 15 and bit 0x10 before the offline server hears
    // of it.
    EXPECT_FALSE(SystemPacketSend::HitUser(local, 1, target, hp, 30, 0.0f));
    EXPECT_TRUE(rig.TakeBodies().empty());
    Cloud::MapData::SetMode(0);
    target.uState = 0;

    // The rider's hit goes to the tank offline too: the offline server answers for the entity.
    UserInfor& rider = rig.AddUser(kVictim + 1, 1, 23);
    MakeTankRider(rider);
    // MakeTankRider gives the tank neither hit points nor an owner, and the tests of outgoing
    // bytes do without them. Here the offline server deals with the entity itself, so both are set
    // before the hit.
    g_EntityObjectManager.FindEntityObject(kTank)->SetHP(500);
    g_EntityObjectManager.FindEntityObject(kTank)->SetOwnerUserSeq(rider.uUserSeq);
    // Type 12 is one of the types a tank accepts; type 5 would return false here, as it does
    // online.
    ASSERT_TRUE(SystemPacketSend::HitUser(local, 12, rider, hp, 30, 0.0f));
    auto answers = rig.TakeBodies();
    ASSERT_FALSE(answers.empty());

    // Covers all the hits above: none of them went out on the connection or left a partly written
    // message in the buffer.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(BufferEmpty());
}

} // namespace
