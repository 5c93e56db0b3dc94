// Offline, every in-match builder hands its values to one counterpart of the offline server. Each row
// runs the builder with the offline flag on a fresh match and compares what the offline server
// answered with the answers of the named counterpart called directly on an identical match. The
// values of a row all differ, so that a swapped argument or a neighbouring counterpart shows.
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Hero/CEntityObject.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/STSwinyInfo.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/SystemPacketSend.h"
#include "support/OfflineServerRig.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{

namespace Offline = SystemOfflinePacket;
using Send = SystemPacketSend;
using Bodies = std::vector<std::vector<std::uint8_t>>;

// The other users are numbered directly after the local player, so the three sequences are
// distinct and a row that names the wrong user gives different values.
constexpr std::uint32_t kBot = Offline::kLocalPlayerUserSeq + 1;
constexpr std::uint32_t kVictim = Offline::kLocalPlayerUserSeq + 2;

// One match as the offline server sees it: the local player (hero 3), a bot (hero 5) and a victim
// (hero 6) on the other team, and placed objects of every kind the rows name, owned by the player.
struct Match
{
    // Declared before the model, so it is destroyed after it. The three pointers below refer to
    // users obtained from this server and are not owned here.
    testsupport::OfflineServerRig server;
    UserInfor* me = nullptr;
    UserInfor* bot = nullptr;
    UserInfor* victim = nullptr;

    Match()
    {
        me = &server.AddMe(0, 3);
        bot = &server.AddUser(kBot, 1, 5, 2);
        victim = &server.AddUser(kVictim, 1, 6);
        // The three users get different hit points, 60, 70 and 80, so an answer worked out from
        // the wrong user's health does not match by chance.
        me->sHP = 60;
        model = pf::ModelNode::create();
        // A position unlike the vectors a and b of the fixture. The HitUser and SkillAir rows
        // expect the builder to take the player's place from this model, since it is not among the
        // builder's arguments.
        model->setPosition3D(pf::Float3{9.0f, 1.0f, -3.0f});
        // The user only holds a plain pointer; the reference in this struct keeps the node alive.
        me->pCharModel = model.get();
        MyClientData& account = *Common::GetMyClientData();
        // The account record is shared by the whole process, so it is cleared before the known
        // values go in.
        account = MyClientData();
        account.btCurrentChar = 3;
        // Heroes are numbered from 1 and their records from 0, so hero 3 sits at index 2. All 28
        // get the same loadout of 1, 2 and 1, which makes a change by a row visible whichever hero
        // it selects.
        for (int hero = 1; hero <= 28; ++hero)
        {
            account.stRecord[hero - 1].btChar = static_cast<unsigned char>(hero);
            account.stRecord[hero - 1].btWeapon1 = 1;
            account.stRecord[hero - 1].btWeapon2 = 2;
            account.stRecord[hero - 1].btThrow = 1;
        }
        victim->sHP = 70;
        bot->sHP = 80;
        // The ids are fixed because the rows name them as literals: 11 for the turret, 13 for the
        // trap, 16 for the totem, 18 for the drone and 19 for the tank. A row that uses another id
        // needs its object added here.
        for (const auto& [id, kind] :
             std::vector<std::pair<std::uint32_t, EEntityObjectType>>{{11, ENTITY_OBJECT_KAROG_TURRET},
                                                                      {13, ENTITY_OBJECT_PUPU_TRAP},
                                                                      {16, ENTITY_OBJECT_MAGO_TOTEM},
                                                                      {18, ENTITY_OBJECT_PLUG_DRONE},
                                                                      {19, ENTITY_OBJECT_VIVELLY_TANK},
                                                                      {21, ENTITY_OBJECT_COOK}})
        {
            CEntityObject* object = CEntityObject::Create();
            object->SetType(kind);
            // The hit points follow from the id, 211 for the turret and 213 for the trap, so no
            // two objects share a value and a mixed-up id can show in the answer.
            object->SetHP(static_cast<short>(200 + id));
            object->SetOwnerUserSeq(me->uUserSeq);
            // The manager is global, so the objects outlive this struct unless the destructor
            // releases them.
            g_EntityObjectManager.InsertEntityObject(id, object);
        }
        // Set when the match is complete. With this flag on, the builders hand their values to the
        // offline server.
        Cloud::NetData::SetIsOffline(true);
    }
    ~Match()
    {
        // The model reference is released right after this body, so the user's plain pointer to it
        // is cleared first.
        me->pCharModel = nullptr;
        // The next match inserts objects under the same ids and has to find the global manager
        // empty. The account record below is put back for the same reason.
        g_EntityObjectManager.Release();
        *Common::GetMyClientData() = MyClientData();
    }
    pf::Ref<pf::ModelNode> model;
};

// The counterparts that answer nothing change the account record instead: those rows compare the
// selected hero and that hero's loadout afterwards.
std::vector<std::uint8_t> Loadout()
{
    // Reads the shared account, so it has to run while the match is still alive; the destructor
    // resets the record.
    const MyClientData& account = *Common::GetMyClientData();
    // Adding 27 modulo 28 is the same as subtracting 1, but it cannot go below zero: hero 3 gives
    // 30 % 28 = 2, hero 28 gives 27, and an unset hero 0 also lands on 27 and stays inside the
    // array.
    const GameRecord& r = account.stRecord[(account.btCurrentChar + 27) % 28];
    return {account.btCurrentChar, r.btWeapon1, r.btWeapon2, r.btThrow};
}

// One builder paired with the counterpart it must reach. Both functions get the match as an
// argument, because it is created anew for each run and its users and model cannot be captured
// beforehand.
struct Row
{
    const char* name;
    std::function<void(Match&)> builder;
    std::function<void(Match&)> counterpart;
    // False for a counterpart that posts no answer; the row is then judged by the loadout. Rows
    // that leave it out are expected to produce at least one answer.
    bool answers = true;
};

// Runs one side of a row on its own match and returns what can be compared. Two calls for the same
// row differ only in which function runs, so any difference in the result comes from the builder.
Bodies Answers(const Row& row, bool viaBuilder)
{
    // A new match for each run, since a hit or a placed object changes the state the next run
    // would start from. It is destroyed on return, so two matches never share the global managers.
    Match match;
    // The same seed for both sides, set after the match is built, so that random draws in the
    // calls below come out alike.
    pf::Random::Get().SeedShared(17);
    if (viaBuilder)
        row.builder(match);
    else
        row.counterpart(match);
    // Taken while the match and its server still exist.
    Bodies out = match.server.TakeBodies();
    // The loadout is added as one more body, so rows with and without answers are compared in the
    // same way. On an untouched match it is 3, 1, 2, 1.
    if (!row.answers)
        out.push_back(Loadout());
    return out;
}

// Compares the two sides of each row, but first makes sure the counterpart has an effect at all.
// Without that step a builder that does nothing would pass whenever its counterpart does nothing
// either.
void ExpectHandedOver(const std::vector<Row>& rows)
{
    for (const Row& row : rows)
    {
        // Many rows share the same check lines, so the name tells which one failed.
        SCOPED_TRACE(row.name);
        // The direct call sets the expected result; the builder is measured against it further
        // down.
        const Bodies expected = Answers(row, false);
        if (row.answers)
        {
            EXPECT_FALSE(expected.empty()) << "the counterpart answers this match";
        }
        else
        {
            // A row whose two functions are empty gives the loadout of an untouched match. The
            // counterpart's result has to differ from it, or the comparison below would prove
            // nothing.
            const Row nothing{row.name, [](Match&) {}, [](Match&) {}, false};
            EXPECT_NE(expected, Answers(nothing, false)) << "the counterpart changes the loadout";
        }
        // Compares the number of answers, their order and each byte, so an additional or missing
        // answer fails as well.
        EXPECT_EQ(Answers(row, true), expected);
    }
}

class OfflineHandOverTest : public ::testing::Test
{
protected:
    // Lives for a whole test and is not rebuilt between rows, so whatever a row changes has to be
    // undone by its match.
    pf::test::Rig rig;
    // The six components of a and b all differ, so swapping the vectors or two axes changes the
    // answer. They are also exact in binary, so they pass through float without rounding.
    const pf::Float3 a{1.5f, -2.0f, 3.25f};
    const pf::Float3 b{-4.0f, 5.5f, 0.75f};
};

// Covers builders that act for the local player and those that act for a bot. Respawn and Fall
// take no argument, so the row also checks that the builder finds the local user by itself.
TEST_F(OfflineHandOverTest, MatchEntryRespawnAndMovement)
{
    // The two reserve rows end in false, because their counterparts change the account record and
    // post no answer. JoinMatch takes four values online, but none of them reaches its offline
    // counterpart.
    ExpectHandedOver({
        {"Respawn", [](Match&) { Send::Respawn(); }, [](Match& m) { Offline::Respawn(*m.me); }},
        {"ReserveChangeCharacter", [](Match&) { Send::ReserveChangeCharacter(7); },
         [](Match&) { Offline::RespawnChangeCharacter(7); }, false},
        {"ReserveChangeEquip", [](Match&) { Send::ReserveChangeEquip(4, 1, 9); },
         [](Match&) { Offline::RespawnChangeEquip(4, 1, 9); }, false},
        {"JoinMatch", [](Match&) { Send::JoinMatch(3, 1, 77, true); }, [](Match&) { Offline::JoinMatch(); }},
        {"RespawnFromAiUser", [](Match& m) { Send::RespawnFromAiUser(*m.bot); },
         [](Match& m) { Offline::RespawnFromAiUser(*m.bot); }},
        {"TimeOverIceOnIceBangMode", [](Match& m) { Send::TimeOverIceOnIceBangMode(*m.victim); },
         [](Match& m) { Offline::TimeOverIceOnIceBangMode(*m.victim); }},
        {"Fall", [](Match&) { Send::Fall(); }, [](Match& m) { Offline::Fall(*m.me); }},
        {"FallFromAiUser", [](Match& m) { Send::FallFromAiUser(*m.bot); },
         [](Match& m) { Offline::FallFromAiUser(*m.bot); }},
        {"SendKnockBack", [this](Match&) { Send::SendKnockBack(kVictim, a); },
         [this](Match&) { Offline::SendKnockback(kVictim, a); }},
    });
}

// The damage numbers rise from 23 to 38 across the rows, so a value never repeats in this test.
// The scale factor is 0.5, 0.25 or 0.75 where a row has one.
TEST_F(OfflineHandOverTest, ShootingAndHits)
{
    // The two sides do not always take the same arguments. For HitUser the counterpart also needs
    // the player's position, which the builder must read from the model, here 9, 1, -3. The trap,
    // turret, drone and tank builders take the attacking user, but hand over only the rest. Some
    // builders share a counterpart: both electric buffs end in BuffHitElectric, and both
    // HitAiUserFromKillDevilTarget and HitUserFromKillDevilTarget end in the latter. Object ids
    // such as 11 and 18 must match the kind created in Match.
    ExpectHandedOver({
        {"ShootStart", [this](Match& m) { Send::ShootStart(a, *m.me); },
         [this](Match& m) { Offline::ShootStart(a, *m.me); }},
        {"ShootEnd", [](Match& m) { Send::ShootEnd(*m.me); }, [](Match& m) { Offline::ShootEnd(*m.me); }},
        {"ShootStartFromAiUser", [this](Match& m) { Send::ShootStartFromAiUser(*m.bot, a); },
         [this](Match& m) { Offline::ShootStartFromAiUser(*m.bot, a); }},
        {"ShootEndFromAiUser", [](Match& m) { Send::ShootEndFromAiUser(*m.bot); },
         [](Match& m) { Offline::ShootEndFromAiUser(*m.bot); }},
        {"BarrierRecharge", [](Match& m) { Send::BarrierRecharge(*m.me); },
         [](Match& m) { Offline::BarrierRecharge(*m.me); }},
        {"WeaponChargeStart", [this](Match& m) { Send::WeaponChargeStart(a, *m.me); },
         [this](Match& m) { Offline::WeaponChargeStart(a, *m.me); }},
        {"WeaponChargeEnd", [](Match& m) { Send::WeaponChargeEnd(*m.me); },
         [](Match& m) { Offline::WeaponChargeEnd(*m.me); }},
        {"HitUser", [this](Match& m) { Send::HitUser(*m.me, 1, *m.victim, a, 23, 0.5f); },
         [this](Match& m) { Offline::HitUser(*m.me, 1, *m.victim, a, 23, 0.5f, m.model->getPosition3D()); }},
        {"HitUserFromPuPuTrap", [this](Match& m) { Send::HitUserFromPuPuTrap(*m.me, *m.victim, a, 24); },
         [this](Match& m) { Offline::HitUserFromPuPuTrap(*m.victim, a, 24); }},
        {"HitUserFromKarogTurret",
         [this](Match& m) { Send::HitUserFromKarogTurret(*m.me, 2, *m.victim, a, 25, 11); },
         [this](Match& m) { Offline::HitUserFromKarogTurret(2, *m.victim, a, 25, 11); }},
        {"HitUserFromDrone", [this](Match& m) { Send::HitUserFromDrone(*m.me, 2, *m.victim, a, 26, 18); },
         [this](Match& m) { Offline::HitUserFromPlugDrone(2, *m.victim, a, 26, 18); }},
        {"HitUserFromTank", [this](Match& m) { Send::HitUserFromTank(*m.me, 2, *m.victim, a, 27, 19); },
         [this](Match& m) { Offline::HitUserFromVivellyTank(2, *m.victim, a, 27, 19); }},
        {"BuffHitElectric", [](Match& m) { Send::BuffHitElectric(*m.victim, 31, 32); },
         [](Match& m) { Offline::BuffHitElectric(*m.victim, 31, 32); }},
        {"HitUserFromAiUser", [this](Match& m) { Send::HitUserFromAiUser(*m.bot, 1, *m.me, b, 28, 0.25f); },
         [this](Match& m) { Offline::HitUserFromAiUser(*m.bot, 1, *m.me, b, 28, 0.25f); }},
        {"BuffHitElectricAIUser", [](Match& m) { Send::BuffHitElectricAIUser(*m.me, 33, 34); },
         [](Match& m) { Offline::BuffHitElectric(*m.me, 33, 34); }},
        {"HitAiUserFromKillDevilTarget",
         [](Match& m) { Send::HitAiUserFromKillDevilTarget(*m.bot, 3, 4, 29); },
         [](Match& m) { Offline::HitUserFromKillDevilTarget(*m.bot, 3, 4, 29); }},
        {"HitUserFromKillDevilTarget",
         [](Match& m) { Send::HitUserFromKillDevilTarget(*m.victim, 3, 5, 30); },
         [](Match& m) { Offline::HitUserFromKillDevilTarget(*m.victim, 3, 5, 30); }},
        {"TakeDamageFromChooChooBuff", [this](Match& m) { Send::TakeDamageFromChooChooBuff(*m.me, 35, b); },
         [this](Match& m) { Offline::TakeDamageFromChooChooBuff(*m.me, 35, b); }},
        {"EntityDamage", [this](Match& m) { Send::EntityDamage(*m.victim, 2, 13, 36, a, 0.75f); },
         [this](Match& m) { Offline::EntityDamage(*m.victim, 2, 13, 36, a, 0.75f); }},
        {"EntityDamageFromElectric", [](Match& m) { Send::EntityDamageFromElectric(*m.victim, 11, 37, 38); },
         [](Match& m) { Offline::EntityDamageFromElectric(*m.victim, 11, 37, 38); }},
    });
}

// Rows for the objectives of the game modes, where small target or object numbers stand next to
// the damage. These differ from each other inside a row, so two swapped integers change the
// answer.
TEST_F(OfflineHandOverTest, ModeObjectives)
{
    // HealSnail is the odd one: its builder takes a factor of 0.5 that the counterpart does not
    // receive, while HitSnail passes the same argument on. The rows for a bot use b and 0.25 in
    // place of a and 0.5, so that they do not resemble the player's rows.
    ExpectHandedOver({
        {"HealSnail", [this](Match& m) { Send::HealSnail(*m.me, 2, a, 41, 0.5f); },
         [this](Match& m) { Offline::HealSnail(*m.me, 2, a, 41); }},
        {"HitSnail", [this](Match& m) { Send::HitSnail(*m.me, 2, a, 42, 0.5f); },
         [this](Match& m) { Offline::HitSnail(*m.me, 2, a, 42, 0.5f); }},
        {"HitSnailFromPuPuTrap", [this](Match&) { Send::HitSnailFromPuPuTrap(1, b, 43); },
         [this](Match&) { Offline::HitSnailFromPuPuTrap(1, b, 43); }},
        {"HitKillDevilTarget", [this](Match& m) { Send::HitKillDevilTarget(*m.me, 2, 3, a, 44, 0.5f); },
         [this](Match& m) { Offline::HitKillDevilTarget(*m.me, 2, 3, a, 44, 0.5f); }},
        {"HitSnailFromAiUser", [this](Match& m) { Send::HitSnailFromAiUser(*m.bot, 2, b, 45, 0.25f); },
         [this](Match& m) { Offline::HitSnailFromAiUser(*m.bot, 2, b, 45, 0.25f); }},
        {"HitKillDevilTargetFromAiUser",
         [this](Match& m) { Send::HitKillDevilTargetFromAiUser(*m.bot, 2, 4, b, 46, 0.25f); },
         [this](Match& m) { Offline::HitKillDevilTargetFromAiUser(*m.bot, 2, 4, b, 46, 0.25f); }},
        {"IsHasSarnCanOnCaptureTheSarnMode",
         [](Match& m) { Send::IsHasSarnCanOnCaptureTheSarnMode(*m.me, 2); },
         [](Match& m) { Offline::IsHasSarnCanOnCaptureTheSarnMode(*m.me, 2); }},
        {"IsHasSarnCanOnCaptureTheSarnModeFromAiUser",
         [](Match& m) { Send::IsHasSarnCanOnCaptureTheSarnModeFromAiUser(*m.bot, 3); },
         [](Match& m) { Offline::IsHasSarnCanOnCaptureTheSarnModeFromAiUser(*m.bot, 3); }},
        {"KillDevilTargetActiveOnKillDevilMode",
         [](Match&) { Send::KillDevilTargetActiveOnKillDevilMode(5); },
         [](Match&) { Offline::KillDevilTargetActiveOnKillDevilMode(5); }},
        {"KillDevilTargetActiveEndOnKillDevilMode",
         [](Match&) { Send::KillDevilTargetActiveEndOnKillDevilMode(6); },
         [](Match&) { Offline::KillDevilTargetActiveEndOnKillDevilMode(6); }},
    });
}

// The broadest group: skills, objects placed in the world and buffs. Several builders take values
// that only matter online, so the argument lists of the two sides must be compared with care when
// a row changes.
TEST_F(OfflineHandOverTest, SkillsPlacedObjectsAndBuffs)
{
    // Seven different numbers from 2 to 8, so a velocity component that ends up in the start
    // position, or the heading in either, shows in the answer.
    STSwinyInfo carrot;
    carrot.fVelocity[0] = 2.0f;
    carrot.fVelocity[1] = 3.0f;
    carrot.fVelocity[2] = 4.0f;
    carrot.fStartPos[0] = 5.0f;
    carrot.fStartPos[1] = 6.0f;
    carrot.fStartPos[2] = 7.0f;
    carrot.fHeading = 8.0f;
    // Values that stay behind offline are the 9 of EntityCreateMushMushroom, the 52 and 53 of the
    // speed and barrier buffs, the last flag of DeBuffSkillMushMushroom and the 7 of the cook
    // object's status. That status goes to the plug drone's counterpart, so its row names object
    // 18, the drone, and not the cook object 21. The mushroom debuff likewise ends in the totem's
    // counterpart. SkillAir must supply the last part of the model's world transform by itself,
    // and CreateDamagereductionBuff turns a user into its sequence number.
    ExpectHandedOver({
        {"SkillAir", [](Match& m) { Send::SkillAir(*m.me); },
         [](Match& m) { Offline::SkillAir(*m.me, m.model->getNodeToWorldTransform().back()); }},
        {"SkillOn", [](Match& m) { Send::SkillOn(*m.me); }, [](Match& m) { Offline::SkillOn(*m.me); }},
        {"SkillGhost", [this](Match&) { Send::SkillGhost(b); }, [this](Match&) { Offline::SkillGhost(b); }},
        {"SkillSwiny", [this](Match& m) { Send::SkillSwiny(*m.me, a); },
         [this](Match& m) { Offline::SkillSwiny(*m.me, a); }},
        {"EntityCreate", [this](Match& m) { Send::EntityCreate(*m.me, a, b, 3); },
         [this](Match& m) { Offline::EntityCreate(*m.me, a, b, 3); }},
        {"EntityCreateSwinyCarrot",
         [this, carrot](Match& m) { Send::EntityCreateSwinyCarrot(*m.me, a, b, carrot); },
         [this, carrot](Match& m) { Offline::EntityCreateSwinyCarrot(*m.me, a, b, carrot); }},
        {"EntityCreateMagoTotem", [this](Match& m) { Send::EntityCreateMagoTotem(*m.me, a, b, 7); },
         [this](Match& m) { Offline::EntityCreateMagoTotem(*m.me, a, b, 7); }},
        {"EntityCreateCookObject", [this](Match& m) { Send::EntityCreateCookObject(*m.me, a, b, 8); },
         [this](Match& m) { Offline::EntityCreateCookObject(*m.me, a, b, 8); }},
        {"EntityCreateMushMushroom",
         [this](Match& m) { Send::EntityCreateMushMushroom(*m.me, a, b, 9, true); },
         [this](Match& m) { Offline::EntityCreateMushMushroom(*m.me, a, b, true); }},
        {"EntitySetStatusFromKarogTurret",
         [this](Match& m) { Send::EntitySetStatusFromKarogTurret(m.me->uUserSeq, 11, a, b, 2); },
         [this](Match& m) { Offline::EntitySetStatusFromKarogTurret(m.me->uUserSeq, 11, a, b, 2); }},
        {"EntitySetStatusFromPupuTrap",
         [this](Match& m) { Send::EntitySetStatusFromPupuTrap(m.me->uUserSeq, 13, a, b, 3); },
         [this](Match& m) { Offline::EntitySetStatusFromPupuTrap(m.me->uUserSeq, 13, a, b, 3); }},
        {"EntitySetStatusFromMagoTotem",
         [this](Match& m) { Send::EntitySetStatusFromMagoTotem(m.me->uUserSeq, 16, a, b, 4); },
         [this](Match& m) { Offline::EntitySetStatusFromMagoTotem(m.me->uUserSeq, 16, a, b, 4); }},
        {"EntitySetStatusFromPlugDrone",
         [this](Match& m) { Send::EntitySetStatusFromPlugDrone(m.me->uUserSeq, 18, a, b, 5); },
         [this](Match& m) { Offline::EntitySetStatusFromPlugDrone(m.me->uUserSeq, 18, a, b, 5); }},
        {"EntitySetStatusFromCookObject",
         [this](Match& m) { Send::EntitySetStatusFromCookObject(m.me->uUserSeq, 18, a, b, 6, 7); },
         [this](Match& m) { Offline::EntitySetStatusFromPlugDrone(m.me->uUserSeq, 18, a, b, 6); }},
        {"EntityDestroy", [](Match& m) { Send::EntityDestroy(*m.me, 16); },
         [](Match& m) { Offline::EntityDestroy(*m.me, 16); }},
        {"BuffOnWheelleg", [](Match& m) { Send::BuffOnWheelleg(*m.me); },
         [](Match& m) { Offline::BuffOnWheelleg(*m.me); }},
        {"CreateChooChooBuff", [](Match& m) { Send::CreateChooChooBuff(*m.me); },
         [](Match& m) { Offline::CreateChooChooBuff(*m.me); }},
        {"DeBuffSkillMagoTotem", [](Match&) { Send::DeBuffSkillMagoTotem(kVictim, 51); },
         [](Match&) { Offline::DeBuffSkillMagoTotem(kVictim, 51); }},
        {"CreateDamagereductionBuff", [](Match& m) { Send::CreateDamagereductionBuff(*m.victim); },
         [](Match&) { Offline::CreateReduceDamageBuff(kVictim); }},
        {"CreateMoveSpeedBuff", [](Match&) { Send::CreateMoveSpeedBuff(kVictim, 52); },
         [](Match&) { Offline::CreateMoveSpeedBuff(kVictim); }},
        {"CreateMaxBarrierBuff", [](Match&) { Send::CreateMaxBarrierBuff(kVictim, 53); },
         [](Match&) { Offline::CreateMaxBarrierBuff(kVictim); }},
        {"DeBuffSkillMushMushroom", [](Match&) { Send::DeBuffSkillMushMushroom(kVictim, 54, true); },
         [](Match&) { Offline::DeBuffSkillMagoTotem(kVictim, 54); }},
        {"BuffSkillMagoTotem",
         [](Match& m) {
             // The victim comes before the bot although its number is higher, so the list is not
             // in ascending order and both entries differ from the caster.
             Send::BuffSkillMagoTotem(m.me->uUserSeq, std::list<unsigned int>{kVictim, kBot});
         },
         [](Match& m) {
             // The same users in the same order as on the builder's side, since the answers are
             // compared byte by byte.
             Offline::BuffSkillMagoTotem(m.me->uUserSeq, {kVictim, kBot});
         }},
    });
}

} // namespace
