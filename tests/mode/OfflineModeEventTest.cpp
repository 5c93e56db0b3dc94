/*
 * Checks the messages the offline server makes up for events inside a mode: touching and filling
 * the bottle, carrying cans, snails being hit or healed, and targets going down and coming up. The
 * tests put the mode's state into the globals of Mode and Cloud::GameData, call a function of
 * SystemOfflinePacket and compare the bodies that the rig collected byte by byte. The calls work
 * out the new values and report them in the message. They are not written back here, so a test
 * that needs another starting value sets it itself.
 */
#include "Cloud/GameData.h"
#include "Mode/CTarget.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"

#include <pf/Device.h>

#include <gtest/gtest.h>

namespace
{

using testsupport::F3;
using testsupport::OfflineServerRig;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
namespace Offline = SystemOfflinePacket;

class OfflineModeEventTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The mode's global pointers lead into this fixture's targets array, so they are cleared
        // before the array is destroyed.
        for (CTarget*& target : Mode::m_pkTarget)
            target = nullptr;
    }

    // The mode's seven targets on the points, with full HP and their types.
    void Targets(const unsigned char (&points)[7], const unsigned char (&types)[7])
    {
        for (unsigned char t = 0; t < 7; ++t)
        {
            targets[t].SetSpawnPoint(points[t]);
            targets[t].SetHP(CTarget::kFullHP);
            targets[t].SetType(types[t]);
            Mode::m_pkTarget[t] = &targets[t];
        }
    }

    OfflineServerRig rig;
    CTarget targets[7] = {CTarget(0), CTarget(1), CTarget(2), CTarget(3), CTarget(4), CTarget(5), CTarget(6)};
};

TEST_F(OfflineModeEventTest, BottleTouchReportsTeamOneFirst)
{
    UserInfor& sarn = rig.AddUser(10, 0, 3);
    rig.AddUser(11, 0, 3).bPumping = true;
    rig.AddUser(12, 1, 3);
    // Team 1's state comes from the mode, the user's own team from its users' pumping.
    Mode::_bTormoInBottle = true;
    Mode::_bSarnInBottle = false;
    // User 10 is not pumping, but user 11 of the same team is, so team 0 counts as in the bottle.
    // Team 1 has user 12, who is not pumping, and still gives 1 because its answer is read from
    // _bTormoInBottle. Any other team gives 0.
    EXPECT_EQ(Offline::IsInBottleCheckTeamUsers(0, sarn), 1);
    EXPECT_EQ(Offline::IsInBottleCheckTeamUsers(1, sarn), 1);
    EXPECT_EQ(Offline::IsInBottleCheckTeamUsers(2, sarn), 0);
    Offline::IsTouchedBottleOnAssaultMode(sarn);
    Mode::_bTormoInBottle = false;
    sarn.bPumping = true;
    Offline::ItTouchedBottleOnAssaultModeFromAiUser(sarn);
    // After the 50 come the state of team 1, the state of the user's team, the user and the user's
    // own pumping. In the first message the last value is 0 although the team's is 1.
    const std::vector<Bytes> expected = {
        PacketWriter().U8(50).U8(1).U8(1).U32(10).U8(0).Bytes(),
        PacketWriter().U8(50).U8(0).U8(1).U32(10).U8(1).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);

    // Nobody of the user's team pumping.
    rig.Users().GetUserByUserSeq(11)->bPumping = false;
    sarn.bPumping = false;
    EXPECT_EQ(Offline::IsInBottleCheckTeamUsers(0, sarn), 0);
}

TEST_F(OfflineModeEventTest, BottleFillAndPoints)
{
    struct Case
    {
        unsigned char team;
        int fill;
        int expectedFill;
        unsigned char sarn;
        unsigned char tormo;
    };
    // One call moves the fill by 600, up for team 0 and down for team 1, and 6000 on either side
    // is full. So 5700 + 600 = 6300 gives a point and starts again at 0, while 5399 + 600 = 5999
    // gives none. For team 1, -5500 - 600 = -6100 is full as well.
    const Case cases[] = {
        {0, 5700, 0, 4, 2},    // full: a point for the first team
        {0, 5300, 5900, 3, 2}, //
        {0, 5399, 5999, 3, 2}, // 5999 is not full yet
        {1, -5500, 0, 3, 3},   // full for the second team
        {1, -100, -700, 3, 2}, //
        {1, 300, -300, 3, 2},  // pumping against the other team's filling
        {2, 1200, 1200, 3, 2}, // any other team changes nothing
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.team) << " " << c.fill);
        UserInfor& user = rig.AddUser(10, c.team, 3);
        Mode::_iFill = c.fill;
        Cloud::GameData::SetSarnPoint(3);
        Cloud::GameData::SetTormoPoint(2);
        Offline::IncompleteFillBottleOnAssaultMode(user);
        EXPECT_EQ(rig.TakeBodies(),
                  std::vector<Bytes>{
                      PacketWriter().U8(51).U8(0).I32(c.expectedFill).U8(c.sarn).U8(c.tormo).Bytes()});
        // The next row adds user 10 again, possibly in another team, so the old one has to go
        // first.
        rig.Users().ClearUsers([](UserInfor&) {});
    }
}

TEST_F(OfflineModeEventTest, CansAndSnailRounds)
{
    UserInfor& user = rig.AddUser(10, 1, 3);
    user.bPumping = true;
    Offline::IsHasSarnCanOnCaptureTheSarnMode(user, 2);
    Offline::IsHasSarnCanOnCaptureTheSarnModeFromAiUser(user, 3);
    Offline::SnailReStartOnEscortMode();
    Cloud::GameData::SetSnailSarnPoint(1200);
    Cloud::GameData::SetSnailTormoPoint(-4);
    // The expected message carries the two point totals from the game data. Neither 99 nor 98
    // appears in it.
    Offline::SnailArriveOnEscortMode(99, 98);
    Offline::TimeOverIceOnIceBangMode(user);
    const std::vector<Bytes> expected = {
        PacketWriter().U8(50).U8(0).U8(0).U32(10).U8(1).U8(1).U8(2).Bytes(),
        PacketWriter().U8(50).U8(0).U8(0).U32(10).U8(1).U8(1).U8(3).Bytes(),
        Bytes{106},
        PacketWriter().U8(107).U8(0).U8(0).I32(1200).I32(-4).Bytes(),
        PacketWriter().U8(192).U8(2).U32(10).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

// Builds the common part of a snail message. The destroyed byte follows from the HP, and the
// writer is returned unfinished so that type 1 can add its extra float.
PacketWriter Snail(unsigned char type, std::int32_t snailId, std::uint32_t user, short hp)
{
    PacketWriter w;
    w.U8(252).U8(type).I32(snailId).U32(user).U8(hp == 0 ? 1 : 0).I16(hp);
    return F3(w, 1, 2, 3);
}

TEST_F(OfflineModeEventTest, SnailHitsHealsAndTraps)
{
    rig.AddMe(0, 15);
    UserInfor& sarn = rig.AddUser(10, 0, 3);
    UserInfor& tormo = rig.AddUser(11, 1, 3);
    const pf::Float3 p(1, 2, 3);
    // The calls report new HP but leave these values alone, so each one counts from the same
    // start. After the hit that reports 60 and the one that reports 0, healing snail 1 by 300
    // still gives 100 + 300 = 400.
    Mode::m_sSnailHP[0] = 2000;
    Mode::m_sSnailHP[1] = 100;
    Offline::HitSnail(sarn, 1, p, 40, 6.5f);         // team 0 attacks snail 1 (id -1)
    Offline::HitSnailFromAiUser(sarn, 3, p, 400, 0); // below 0: 0 and destroyed
    Offline::HitSnail(tormo, 3, p, 100, 0);          // team 1 attacks snail 0 (id -2)
    Offline::HealSnail(tormo, 12, p, -300);          // heals its own snail 1
    Offline::HealSnail(sarn, 12, p, -700);           // 2700 is held to 2500
    // Above the 2500 that limits healing, to show that the trap does not cut the value down: 2600
    // - 50 = 2550.
    Mode::m_sSnailHP[1] = 2600;
    Offline::HitSnailFromPuPuTrap(0, p, 50);   // the trap has no cap on top
    Offline::HitSnailFromPuPuTrap(1, p, 5000); // but stops at 0
    const std::vector<Bytes> expected = {
        Snail(1, -1, 10, 60).F32(6.5f).Bytes(), Snail(3, -1, 10, 0).Bytes(),
        Snail(3, -2, 11, 1900).Bytes(),         Snail(12, -1, 11, 400).Bytes(),
        Snail(12, -2, 10, 2500).Bytes(),        Snail(21, -1, 4000000000u, 2550).Bytes(),
        Snail(21, -2, 4000000000u, 0).Bytes(),
    };
    EXPECT_EQ(rig.TakeBodies(), expected);
}

TEST_F(OfflineModeEventTest, TargetHits)
{
    UserInfor& user = rig.AddUser(10, 0, 3);
    // The points held are the multiples of 4 up to 24. A free point is therefore one above 24 or
    // one not divisible by 4, which is what the check on the next point relies on.
    Targets({0, 4, 8, 12, 16, 20, 24}, {0, 1, 2, 1, 1, 1, 1});
    const pf::Float3 p(1, 2, 3);
    // The next point is drawn at random, and the fixed seed makes every run draw the same ones.
    pf::Random::Get().SeedShared(3);
    Offline::HitKillDevilTarget(user, 1, 4, p, 50, 2.5f);
    // A target has 200 HP when full, so this hit brings it to exactly 0. The next two go beyond
    // that, by 50 and by 100, and must report 0 as well, not a negative value.
    Offline::HitKillDevilTarget(user, 3, 0, p, 200, 0);
    Offline::HitKillDevilTargetFromAiUser(user, 3, 1, p, 250, 0);
    Offline::HitKillDevilTarget(user, 3, 2, p, 300, 0);
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 4u);
    auto head = [&](unsigned char type, bool dead, unsigned char index, unsigned char next, short hp)
    {
        PacketWriter w;
        w.U8(252).U8(type).I32(-3).U32(10).U8(dead ? 1 : 0).U8(index).U8(next).I16(hp);
        return F3(w, 1, 2, 3);
    };
    // Standing: next point 255 and no point value.
    EXPECT_EQ(got[0], head(1, false, 4, 255, 150).F32(2.5f).Bytes());
    // Down: a point no target holds, then 3 for kind 0, 1 for kind 1 and nothing for other kinds.
    const std::vector<std::pair<int, Bytes>> downs = {
        {0, PacketWriter().I32(3).Bytes()}, {1, PacketWriter().I32(1).Bytes()}, {2, {}}};
    for (std::size_t i = 0; i < downs.size(); ++i)
    {
        SCOPED_TRACE(i);
        const Bytes& m = got[i + 1];
        // The next point is at offset 12, after 1 + 1 + 4 + 4 + 1 + 1 bytes, so the length has to
        // be checked before it is read.
        ASSERT_GE(m.size(), 13u);
        const unsigned char next = m[12];
        EXPECT_LT(next, 30);
        EXPECT_TRUE(next > 24 || next % 4 != 0) << "a point some target holds";
        const auto index = static_cast<unsigned char>(downs[i].first);
        // The point taken from the message is put into the expected head, since its exact value is
        // not fixed. Everything else in the message is compared in full, including the points at
        // the end.
        EXPECT_EQ(m, head(3, true, index, next, 0).Raw(downs[i].second).Bytes());
    }
}

TEST_F(OfflineModeEventTest, TargetRaiseAndEnd)
{
    Targets({0, 1, 2, 3, 4, 5, 6}, {0, 1, 1, 1, 1, 1, 1});
    Offline::KillDevilTargetActiveOnKillDevilMode(6);
    Offline::KillDevilTargetActiveEndOnKillDevilMode(2);
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (Bytes{254, 6, 1}));
    ASSERT_EQ(got[1].size(), 4u);
    EXPECT_EQ(got[1][0], 255);
    EXPECT_EQ(got[1][1], 103);
    EXPECT_EQ(got[1][2], 2);
    // The seven targets hold points 0 to 6, so a free one lies between 7 and 29.
    EXPECT_GE(got[1][3], 7);
    EXPECT_LT(got[1][3], 30);
}

TEST_F(OfflineModeEventTest, ATargetIndexOutsideTheSevenAnswersNothing)
{
    UserInfor& user = rig.AddUser(10, 0, 3);
    // The log may hold lines from earlier, and the count at the end must cover just these four
    // calls.
    pf::SysLog::Get().Clear();
    Offline::HitKillDevilTarget(user, 3, 7, pf::Float3(), 10, 0);
    Offline::HitKillDevilTargetFromAiUser(user, 3, 255, pf::Float3(), 10, 0);
    Offline::KillDevilTargetActiveOnKillDevilMode(7);
    Offline::KillDevilTargetActiveEndOnKillDevilMode(200);
    EXPECT_TRUE(rig.Messages().empty());
    // The index is checked before anything is written. A half-written message left in the shared
    // buffer would end up in front of the next one.
    EXPECT_TRUE(Offline::g_offlineBuffer.empty());
    // One warning for each of the four refused calls.
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "SystemOfflinePacket").size(), 4u);
}

} // namespace
