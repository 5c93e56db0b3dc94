/*
 * Runs the offline combat functions against a small rig and compares the messages they send byte
 * by byte. A test adds users, sets their HP, barrier or state, calls into SystemOfflinePacket and
 * takes the message bodies from the rig. The calls work out new values but leave the users' own HP
 * and barrier alone, so several hits in a row start from the same numbers unless the test changes
 * them. Game mode and account data are shared state outside the rig, so a test sets the ones it
 * depends on before the call.
 */
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Hero/CBuffManager.h"
#include "Network/SystemOfflinePacket.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"
#include "support/TestBuffs.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using testsupport::F3;
using testsupport::OfflineServerRig;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
namespace Offline = SystemOfflinePacket;

// Bit in uState of a fallen user. Together with HP -1 it silences further hits, while at HP 0 the
// healing gun can still revive.
constexpr unsigned int kDead = 0x10;
// Bit in uState that turns hits from teammates into thawing when the mode is 9.
constexpr unsigned int kFrozen = 0x2000;
// Bit in uState that marks hero 1's running skill; hero 12 uses bHeroSkill for the same purpose.
constexpr unsigned int kSkill = 0x100;

// GoogleTest builds a new fixture for each test, so users and messages held by the rig do not
// carry over from one test to the next.
class OfflineCombatTest : public ::testing::Test
{
protected:
    OfflineServerRig rig;
};

// One hit through HitUser and what its answers say. Hero 5 (HP 105, barrier 50) is the victim; hero 17's
// skill damage is 34, hero 12's second argument 0.5 and hero 1's first 1.5.
struct HitCase
{
    const char* what;
    // Set through MapData before the hit; 9 is the freeze mode and 0 an ordinary one.
    unsigned char mode;
    unsigned char hitType;
    // A negative value heals, but only with the healing gun, hit type 12. Other hit types raise it
    // to at least 1.
    short damage;
    // HP before the hit, which the message repeats right after the new HP.
    short hp;
    short barrier;
    unsigned int state;
    bool teammate;
    // Expected answers: the respawn sent before the hit (0 none), then the hit's fields.
    unsigned char respawnKind;
    // When false, no message at all may appear, and the three fields after it are not looked at.
    bool sent;
    bool dead;
    // Can be -1, the mark for a victim that was already at HP 0 when hit.
    short newHP;
    short newBarrier;
};

// The barrier pays first and HP pays the rest: with damage 80 and barrier 50, 30 is left over and
// 105 becomes 75. Rows are filled by position, so a field added to HitCase in the middle shifts
// the later values of each row.
const HitCase kHits[] = {
    {"barrier takes the whole hit", 0, 3, 30, 105, 50, 0, false, 0, true, false, 105, 20},
    {"barrier takes what it can", 0, 3, 80, 105, 50, 0, false, 0, true, false, 75, 0},
    {"a kill", 0, 3, 200, 105, 50, 0, false, 0, true, true, 0, 0},
    {"a hit at HP 0 is no second kill", 0, 3, 10, 0, 50, 0, false, 0, true, false, -1, 0},
    {"already reported dead", 0, 3, 10, -1, 0, kDead, false, 0, false, false, 0, 0},
    {"a hit of 0 still does 1", 0, 3, 0, 105, 50, 0, false, 0, true, false, 105, 49},
    {"electric ignores barrier and damage", 0, 22, 999, 105, 50, 0, false, 0, true, false, 71, 0},
    {"the barrier-piercing hit type 27", 0, 27, 30, 105, 50, 0, false, 0, true, false, 75, 0},
    {"a heal is capped at the maximum", 0, 12, -60, 60, 50, 0, false, 0, true, false, 105, 50},
    {"freeze mode: a teammate's hit thaws", 9, 3, 30, 60, 50, kFrozen, true, 0, true, false, 90, 50},
    {"freeze mode: an enemy's hit hurts", 9, 3, 30, 60, 0, kFrozen, false, 0, true, false, 30, 0},
    {"freeze mode: the healing gun heals to full", 9, 12, -5, 60, 50, kFrozen, true, 6, true, false, 105, 50},
    {"the healing gun revives a fallen user", 0, 12, -20, 0, 0, kDead, false, 2, true, false, 20, 0},
};

// Plays each row as one hit from user 10 on user 20 and rebuilds the whole expected message, so a
// change in field order or width fails as well as a wrong number.
TEST_F(OfflineCombatTest, DamageRules)
{
    for (const HitCase& c : kHits)
    {
        SCOPED_TRACE(c.what);
        Cloud::MapData::SetMode(c.mode);
        UserInfor& attacker = rig.AddUser(10, 0, 2);
        // The attacker is on team 0, so team 0 or 1 here decides whether the freeze mode treats
        // the hit as a thaw or as harm.
        UserInfor& victim = rig.AddUser(20, c.teammate ? 0 : 1, 5);
        victim.sHP = c.hp;
        victim.sBarrier = c.barrier;
        victim.uState = c.state;
        const pf::Float3 point(1, 2, 3);
        Offline::HitUser(attacker, c.hitType, victim, point, c.damage, 0.5f, pf::Float3());
        auto got = rig.TakeBodies();
        if (!c.sent)
        {
            EXPECT_TRUE(got.empty());
        }
        else
        {
            // A revival or a full thaw sends a respawn message ahead of the hit, which is why the
            // hit is compared through got.back(). The assertion has to come first, because got[0]
            // and got.back() need a filled vector.
            ASSERT_EQ(got.size(), c.respawnKind != 0 ? 2u : 1u);
            if (c.respawnKind != 0)
            {
                EXPECT_EQ(got[0][0], 49);
                EXPECT_EQ(got[0][1], c.respawnKind);
            }
            PacketWriter w;
            w.U8(44).U8(c.hitType).U8(0).U32(20).U32(10).I32(0);
            w.U8(c.dead ? 1 : 0).I16(c.newHP).I16(c.hp).I16(c.newBarrier);
            F3(w, 1, 2, 3);
            EXPECT_EQ(got.back(), w.Bytes());
        }
        // Both users come back under the same numbers 10 and 20 in the next row, so the list is
        // emptied to keep this row's HP and state out of it.
        rig.Users().ClearUsers([](UserInfor&) {});
    }
}

// Tests the factor rules without any users. The damage type picks the factor, the hit type decides
// whether it applies, and the lower limit of 1 comes last: damage 1 with type 19 gives 0.5,
// truncated to 0, then raised to 1.
TEST_F(OfflineCombatTest, DamageByHitTypeAndDamageType)
{
    struct Case
    {
        unsigned char hitType;
        unsigned char damageType;
        short damage;
        short expected;
    };
    const Case cases[] = {
        {3, 19, 30, 15},                  // hero 12's skill halves
        {3, 11, 30, 45},                  // hero 1's skill adds half
        {3, 19, 1, 1},                    // 0.5 truncates to 0, then at least 1
        {3, 0, -5, 1},                    // no heal through an ordinary hit
        {12, 0, -5, -5},                  // the healing gun keeps its sign
        {28, 19, 30, 30},                 // type 28 takes no factor
        {20, 14, 30, 0},                  // turret against damage type 14
        {25, 14, 30, 0},                  // drone against damage type 14
        {20, 0, 30, 30},  {22, 0, 5, 34}, // electric: hero 17's skill damage
    };
    for (const Case& c : cases)
    {
        // The casts to int make the trace print numbers; a stream would write an unsigned char as
        // a character.
        SCOPED_TRACE(testing::Message() << int(c.hitType) << "/" << int(c.damageType) << "/" << c.damage);
        EXPECT_EQ(Offline::CalculateDamage(c.hitType, c.damageType, c.damage), c.expected);
    }
    // Hit types 22 and 27 count the barrier as 0, so their full damage lands on HP. Other types,
    // such as 1, get the 40 back unchanged.
    EXPECT_EQ(Offline::CalculateBarrier(22, 40), 0);
    EXPECT_EQ(Offline::CalculateBarrier(27, 40), 0);
    EXPECT_EQ(Offline::CalculateBarrier(1, 40), 40);
}

// The victim's own running skill decides the damage type in byte 2 of the message, and that type
// then scales the damage. With 30 damage hero 12 takes 15 and hero 1 takes 45, both out of the
// barrier.
TEST_F(OfflineCombatTest, SkillStatesTurnIntoDamageTypes)
{
    UserInfor& attacker = rig.AddUser(10, 0, 2);
    UserInfor& iron = rig.AddUser(20, 1, 12);
    iron.bHeroSkill = true;
    Offline::HitUser(attacker, 3, iron, pf::Float3(), 30, 0, pf::Float3());
    UserInfor& assault = rig.AddUser(30, 1, 1);
    assault.uState = kSkill;
    Offline::HitUser(attacker, 3, assault, pf::Float3(), 30, 0, pf::Float3());
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0][2], 19);
    // The new barrier starts at byte 20, after the 15-byte head, the death flag and two 16-bit HP
    // values. Both expected values fit in the low byte.
    EXPECT_EQ(got[0][20], 35); // barrier 50 - 15 (low byte of the int16)
    EXPECT_EQ(got[1][2], 11);
    EXPECT_EQ(got[1][20], 5); // barrier 50 - 45
}

// Checks what follows the common head for each hit type. The same victim is hit four times, yet
// the barrier reads 40 each time it is sent, since HitUser reports the loss of 10 without storing
// it.
TEST_F(OfflineCombatTest, HitMessageTails)
{
    UserInfor& attacker = rig.AddUser(10, 0, 2);
    UserInfor& victim = rig.AddUser(20, 1, 5);
    // Hit type 1 carries the hit value, 16 the push, 14 no HP fields.
    Offline::HitUser(attacker, 1, victim, pf::Float3(1, 0, 0), 10, 7.5f, pf::Float3(9, 9, 9));
    Offline::HitUser(attacker, 16, victim, pf::Float3(1, 0, 0), 10, 7.5f, pf::Float3(4, 5, 6));
    Offline::HitUser(attacker, 14, victim, pf::Float3(1, 0, 0), 10, 7.5f, pf::Float3(4, 5, 6));
    // The bot variant takes no push argument, so type 16 still has its three push floats but they
    // are zero.
    Offline::HitUserFromAiUser(attacker, 16, victim, pf::Float3(1, 0, 0), 10, 7.5f);
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 4u);
    auto head = [](unsigned char type)
    {
        PacketWriter w;
        w.U8(44).U8(type).U8(0).U32(20).U32(10).I32(0);
        return w;
    };
    PacketWriter one = head(1);
    one.U8(0).I16(105).I16(105).I16(40);
    F3(one, 1, 0, 0).F32(7.5f);
    EXPECT_EQ(got[0], one.Bytes());
    PacketWriter push = head(16);
    push.U8(0).I16(105).I16(105).I16(40);
    F3(F3(push, 1, 0, 0), 4, 5, 6);
    EXPECT_EQ(got[1], push.Bytes());
    // Type 14 goes straight from the head to the hit point, so a reader must check the type before
    // it looks for HP.
    PacketWriter bare = head(14);
    F3(bare, 1, 0, 0);
    EXPECT_EQ(got[2], bare.Bytes());
    PacketWriter bot = head(16);
    bot.U8(0).I16(105).I16(105).I16(40);
    F3(F3(bot, 1, 0, 0), 0, 0, 0);
    EXPECT_EQ(got[3], bot.Bytes());
}

// A hit by a placed object names user 4000000000, the one made by AddMe, as the attacker. Turret,
// drone and tank add their object number at the end; the trap has none.
TEST_F(OfflineCombatTest, ObjectHitsAreInTheLocalPlayersName)
{
    rig.AddMe(0, 13);
    UserInfor& victim = rig.AddUser(20, 1, 5);
    Offline::HitUserFromKarogTurret(0, victim, pf::Float3(1, 1, 1), 30, 77);
    Offline::HitUserFromPlugDrone(14, victim, pf::Float3(1, 1, 1), 30, 78);
    Offline::HitUserFromVivellyTank(0, victim, pf::Float3(1, 1, 1), 30, 79);
    // 200 damage uses up the barrier of 50, and the remaining 150 is more than the 105 HP, so HP
    // stops at 0 and the death flag is set.
    Offline::HitUserFromPuPuTrap(victim, pf::Float3(1, 1, 1), 200);
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 4u);
    auto msg = [](unsigned char type, unsigned char damageType, bool dead, short hp, short barrier)
    {
        PacketWriter w;
        w.U8(44).U8(type).U8(damageType).U32(20).U32(4000000000u).I32(0);
        w.U8(dead ? 1 : 0).I16(hp).I16(105).I16(barrier);
        F3(w, 1, 1, 1);
        return w;
    };
    EXPECT_EQ(got[0], msg(20, 0, false, 105, 20).U32(77).Bytes());
    EXPECT_EQ(got[1], msg(25, 14, false, 105, 50).U32(78).Bytes()); // immune
    EXPECT_EQ(got[2], msg(27, 0, false, 75, 0).U32(79).Bytes());    // the tank ignores the barrier
    EXPECT_EQ(got[3], msg(21, 0, true, 0, 0).Bytes());
}

// The debuff message 94 has to go out before the hit message 44. This hit carries no point, only
// the value 555 after the barrier, and HP drops by hero 17's skill damage, 105 - 34 = 71.
TEST_F(OfflineCombatTest, ElectricHitCreatesItsDebuffFirst)
{
    CBuffManager buffs;
    UserInfor& victim = rig.AddUser(20, 1, 5);
    Offline::BuffHitElectric(victim, 555, 17);
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], PacketWriter().U8(94).U8(1).I32(1).U32(17).I32(0).I32(3).U8(0).U32(20).Bytes());
    EXPECT_EQ(got[1], PacketWriter()
                          .U8(44)
                          .U8(22)
                          .U8(0)
                          .U32(20)
                          .U32(17)
                          .I32(0)
                          .U8(0)
                          .I16(71)
                          .I16(105)
                          .I16(0)
                          .U32(555)
                          .Bytes());
}

// Message 253 has a victim but no attacker field. The barrier still pays first here: 50 - 30
// leaves 20 and HP stays 105.
TEST_F(OfflineCombatTest, DamageWithoutAnAttacker)
{
    UserInfor& user = rig.AddUser(20, 1, 5);
    Offline::TakeDamageFromChooChooBuff(user, 30, pf::Float3(1, 2, 3));
    // With the barrier set to 0, the whole 500 falls on HP.
    user.sBarrier = 0;
    Offline::HitUserFromKillDevilTarget(user, 3, 6, 500);
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], F3(PacketWriter().U8(253).U32(20).U8(26).I16(105).I16(20), 1, 2, 3).Bytes());
    // A target's fatal hit is followed by the death mark, both pushing up by 5.
    EXPECT_EQ(got[1], F3(PacketWriter().U8(253).U32(20).U8(3).I16(0).I16(0), 0, 5, 0).Bytes());
    EXPECT_EQ(got[2], F3(PacketWriter().U8(253).U32(20).U8(3).I16(-1).I16(0), 0, 5, 0).Bytes());
}

// Player and bot variants must produce the same bytes. The end of firing reports the shot count of
// the weapon slot in hand, here 9 from slot 1.
TEST_F(OfflineCombatTest, FiringChargingFallingAndPushing)
{
    UserInfor& user = rig.AddUser(20, 1, 5);
    user.btCurWeaponSlot = 1;
    user.btShotCount[1] = 9;
    user.fWeaponCharge = 0.75f;
    Offline::ShootStart(pf::Float3(1, 2, 3), user);
    Offline::ShootStartFromAiUser(user, pf::Float3(4, 5, 6));
    Offline::ShootEnd(user);
    Offline::ShootEndFromAiUser(user);
    Offline::WeaponChargeStart(pf::Float3(7, 8, 9), user);
    Offline::WeaponChargeEnd(user);
    Offline::Fall(user);
    Offline::FallFromAiUser(user);
    Offline::SendKnockback(33, pf::Float3(0, 1, 0));
    const std::vector<Bytes> expected = {
        F3(PacketWriter().U8(42).U32(20), 1, 2, 3).Bytes(),
        F3(PacketWriter().U8(42).U32(20), 4, 5, 6).Bytes(),
        PacketWriter().U8(43).U32(20).U8(9).Bytes(),
        PacketWriter().U8(43).U32(20).U8(9).Bytes(),
        F3(PacketWriter().U8(127).U32(20), 7, 8, 9).Bytes(),
        PacketWriter().U8(128).U32(20).F32(0.75f).Bytes(),
        PacketWriter().U8(39).U8(7).U32(20).U8(1).Bytes(),
        PacketWriter().U8(39).U8(7).U32(20).U8(1).Bytes(),
        F3(PacketWriter().U8(189).U32(33), 0, 1, 0).Bytes(),
    };
    // Comparing whole vectors also checks that each call sent exactly one message, in call order.
    EXPECT_EQ(rig.TakeBodies(), expected);

    // A grenade in hand (slot 2) has no magazine to report.
    user.btCurWeaponSlot = 2;
    Offline::ShootEnd(user);
    EXPECT_TRUE(rig.Messages().empty());
}

// Self heal adds 20: 70 becomes 90, while 90 would become 110 and stops at 102. The amount field
// stays -20 even when the cap cuts the heal.
TEST_F(OfflineCombatTest, HealsAndBarrierRecharge)
{
    UserInfor& medic = rig.AddUser(10, 0, 2); // max HP 102; self heal -20
    UserInfor& target = rig.AddUser(20, 0, 5);
    medic.sHP = 70;
    EXPECT_TRUE(Offline::ProcessMedicSelfHeal(medic));
    medic.sHP = 90; // raised to the maximum, not past it
    EXPECT_TRUE(Offline::ProcessMedicSelfHeal(medic));
    target.sHP = 100; // hero 20's skill damage is 40
    EXPECT_TRUE(Offline::ProcessMagoHeal(medic, target));
    // At full HP the call returns false and sends nothing, so expected has only one message 126.
    target.sHP = 105;
    EXPECT_FALSE(Offline::ProcessMagoHeal(medic, target));
    // One recharge adds 7 up to a limit of 50, so 46 ends at 50 and 20 becomes 27.
    medic.sBarrier = 46;
    Offline::BarrierRecharge(medic);
    medic.sBarrier = 20;
    Offline::BarrierRecharge(medic);
    const std::vector<Bytes> expected = {
        PacketWriter().U8(123).U32(10).U32(10).I16(90).I16(-20).Bytes(),
        PacketWriter().U8(123).U32(10).U32(10).I16(102).I16(-20).Bytes(),
        PacketWriter().U8(126).U32(10).U32(20).I16(60).I16(40).Bytes(),
        PacketWriter().U8(98).U32(10).I16(50).Bytes(),
        PacketWriter().U8(98).U32(10).I16(27).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

// Writes three counters in a row, so base 1 matches uKill2, uDeath2 and uAssist2 and base 11
// matches uKill, uDeath and uAssist.
PacketWriter& Counts(PacketWriter& w, std::uint32_t base)
{
    return w.U32(base).U32(base + 1).U32(base + 2);
}

// The length depends on who respawns. A bot gets the 9-byte head; the player adds 24 bytes of
// counters and 21 of weapons, 54 in all; a changed hero adds 28 more, which makes 82.
TEST_F(OfflineCombatTest, RespawnsOfThreeLengths)
{
    MyClientData* account = Common::GetMyClientData();
    UserInfor& me = rig.AddMe(0, 5);
    me.uKill2 = 1, me.uDeath2 = 2, me.uAssist2 = 3;
    me.uKill = 11, me.uDeath = 12, me.uAssist = 13;
    for (int hero : {5, 7})
    {
        // Records are indexed by hero number minus one. Weapon values differ per hero, so the
        // message shows which record it was built from.
        GameRecord& r = account->stRecord[hero - 1];
        r.btWeapon1 = static_cast<unsigned char>(hero + 10);
        r.btWeapon2 = static_cast<unsigned char>(hero + 20);
        r.btThrow = 4;
        r.uExp = 9000;
        r.btCharByte = 6;
        for (int i = 0; i < 9; ++i)
            r.usThrowCount[i] = static_cast<unsigned short>(i);
    }
    auto tail = [&](PacketWriter& w, int hero)
    {
        w.U8(static_cast<std::uint8_t>(hero + 10)).U8(static_cast<std::uint8_t>(hero + 20)).U8(4);
        for (int i = 0; i < 9; ++i)
            w.U16(static_cast<std::uint16_t>(i));
    };

    account->btCurrentChar = 5;
    Offline::Respawn(me);
    PacketWriter same;
    same.U8(49).U8(1).U32(4000000000u).U8(0).U8(0).U8(5);
    Counts(Counts(same, 1), 11);
    tail(same, 5);

    // This only changes the account's current hero. The next Respawn sees that it differs from the
    // user's btChar and sends the longer form with the change flag set to 1.
    Offline::RespawnChangeCharacter(7);
    Offline::Respawn(me);
    PacketWriter changed;
    changed.U8(49).U8(1).U32(4000000000u).U8(0).U8(1).U8(7).U32(9000).U8(6);
    for (int i = 0; i < 10; ++i)
        changed.U8(0);
    Counts(Counts(changed, 1), 11);
    // The hero being left is named here and followed by its counters, which are the uKill2 set
    // again.
    Counts(changed.U8(5), 1);
    tail(changed, 7);

    UserInfor& bot = rig.AddUser(4000000003u, 1, 9);
    Offline::RespawnFromAiUser(bot);
    const Bytes botRespawn = PacketWriter().U8(49).U8(1).U32(4000000003u).U8(0).U8(0).U8(9).Bytes();

    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].size(), 54u);
    EXPECT_EQ(got[0], same.Bytes());
    EXPECT_EQ(got[1].size(), 82u);
    EXPECT_EQ(got[1], changed.Bytes());
    EXPECT_EQ(got[2].size(), 9u);
    EXPECT_EQ(got[2], botRespawn);

    // Leaving hero 28 names it without counts, as the reader expects: the guns follow at once.
    me.btChar = 28;
    Offline::Respawn(me);
    PacketWriter fromHero28;
    fromHero28.U8(49).U8(1).U32(4000000000u).U8(0).U8(1).U8(7).U32(9000).U8(6);
    for (int i = 0; i < 10; ++i)
        fromHero28.U8(0);
    Counts(Counts(fromHero28, 1), 11);
    fromHero28.U8(28);
    tail(fromHero28, 7);
    EXPECT_EQ(rig.TakeBodies(), std::vector<Bytes>{fromHero28.Bytes()});

    // The freeze mode respawns with kind 7.
    Cloud::MapData::SetMode(9);
    Offline::RespawnFromAiUser(bot);
    EXPECT_EQ(rig.TakeBodies().at(0).at(1), 7);
}

// Respawning removes the barrier buff and leaves the speed buff from the same hero. The removal
// sends no message of its own, so only the respawn is counted.
TEST_F(OfflineCombatTest, RespawnDropsTheCooksBarrierBuff)
{
    CBuffManager buffs;
    ASSERT_TRUE(testsupport::InsertBuff(buffs, 3, BUFF_TYPE_COOKER_MAX_BARRIER));
    ASSERT_TRUE(testsupport::InsertBuff(buffs, 4, BUFF_TYPE_COOKER_MOVE_SPEED));
    UserInfor& me = rig.AddMe(0, 5);
    me.setBuffId = {3, 4};
    Common::GetMyClientData()->btCurrentChar = 5;
    Offline::Respawn(me);
    EXPECT_EQ(buffs.FindBuff(3), nullptr);
    EXPECT_NE(buffs.FindBuff(4), nullptr);
    EXPECT_EQ(rig.TakeBodies().size(), 1u);
}

// Thawing needs the full 105 HP and sends kind 6. The medic's revival sends kind 2 and needs both
// a victim at HP 0 and a heal above 0.
TEST_F(OfflineCombatTest, RevivalRespawnsCarryAPlayersCountsAndWeapons)
{
    Cloud::MapData::SetMode(9);
    UserInfor& me = rig.AddMe(0, 5);
    me.uState = kFrozen;
    me.btWeapon1 = 3, me.btWeapon2 = 4, me.btThrow = 2;
    me.uKill = 7;
    EXPECT_FALSE(Offline::ProcessRespawnOnIceMode(me, 104)); // not yet full
    EXPECT_TRUE(Offline::ProcessRespawnOnIceMode(me, 105));
    UserInfor& bot = rig.AddUser(30, 0, 8);
    bot.sHP = 0;
    EXPECT_FALSE(Offline::ProcessMedicRevive(bot, 0));
    EXPECT_TRUE(Offline::ProcessMedicRevive(bot, 5));
    bot.sHP = 1;
    EXPECT_FALSE(Offline::ProcessMedicRevive(bot, 5));
    PacketWriter thaw;
    thaw.U8(49).U8(6).U32(4000000000u).U8(0).U8(0).U8(5);
    // The weapons 3, 4 and 2 are those set on the user above, and the 7 is uKill, first of the
    // second group of counters.
    thaw.U32(0).U32(0).U32(0).U32(7).U32(0).U32(0).U8(3).U8(4).U8(2);
    for (int i = 0; i < 9; ++i)
        thaw.U16(0);
    const std::vector<Bytes> expected = {thaw.Bytes(),
                                         PacketWriter().U8(49).U8(2).U32(30).U8(0).U8(0).U8(8).Bytes()};
    EXPECT_EQ(rig.TakeBodies(), expected);
}

// Choices made while waiting send nothing; they only edit the account, which Respawn reads later.
// Slot kinds 0 and 1 are the two guns and 5 is the thrown weapon, and choosing equipment also
// makes its hero the current one.
TEST_F(OfflineCombatTest, RespawnChoicesChangeTheAccountOnly)
{
    MyClientData* account = Common::GetMyClientData();
    Offline::RespawnChangeEquip(8, 0, 31);
    Offline::RespawnChangeEquip(8, 1, 32);
    Offline::RespawnChangeEquip(8, 5, 3);
    Offline::RespawnChangeEquip(8, 2, 99); // no such slot kind
    EXPECT_EQ(account->btCurrentChar, 8);
    EXPECT_EQ(account->stRecord[7].btWeapon1, 31);
    EXPECT_EQ(account->stRecord[7].btWeapon2, 32);
    EXPECT_EQ(account->stRecord[7].btThrow, 3);
    // Heroes outside the table change nothing.
    Offline::RespawnChangeCharacter(0);
    // Hero numbers start at 1 and index the records minus one, so 0 would point before the table
    // and must be refused like 29.
    Offline::RespawnChangeEquip(29, 0, 1);
    EXPECT_EQ(account->btCurrentChar, 8);
    EXPECT_TRUE(rig.Messages().empty());
}

} // namespace
