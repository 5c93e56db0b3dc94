// A short offline match driven with no socket: the answers go to a small reader that applies what a battle
// would (the user list, HP changes), and the test plays through it.
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Hero/CBuffManager.h"
#include "Network/SystemOfflinePacket.h"
#include "support/OfflineServerRig.h"

#include <pf/Device.h>

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using testsupport::OfflineServerRig;
using Bytes = std::vector<std::uint8_t>;
namespace Offline = SystemOfflinePacket;

// Fields are packed without padding, for instance a 32-bit number at offset 3, so the bytes are
// copied instead of read through a cast pointer. There is no bounds check; the caller must know
// that the field lies inside the message.
template <class T> T At(const char* data, std::size_t at)
{
    T v{};
    std::memcpy(&v, data + at, sizeof v);
    return v;
}

// Closes the loop between sender and battle: each answer is recorded, then Read writes its effect
// into the user list, and the next call starts from those new values.
class OfflineMatchTest : public ::testing::Test
{
protected:
    OfflineServerRig rig;
    std::vector<int> tags;
    std::vector<Bytes> answers;

    void SetUp() override
    {
        Offline::SetReceiveFunction(
            [this](int tag, char* data, int length)
            {
                tags.push_back(tag);
                // Copied before Read runs, so the record keeps the message whatever reading it
                // leads to.
                answers.emplace_back(data, data + length);
                Read(data, static_cast<std::size_t>(length));
                return true;
            });
    }

    // The part of the battle's readers this match needs.
    void Read(const char* data, std::size_t length)
    {
        const auto opcode = static_cast<std::uint8_t>(data[0]);
        if (opcode == 7)
        {
            // Entries start after the opcode and the count. A player's entry takes 232 bytes and a
            // bot's 184, so a player listed first puts the next entry at 234. A wrong size would
            // misread all entries behind it.
            std::size_t at = 2;
            for (int i = 0; i < static_cast<std::uint8_t>(data[1]) && at < length; ++i)
            {
                const auto seq = At<std::uint32_t>(data, at);
                UserInfor& u = *rig.Users().AllocUser(seq);
                u.uUserSeq = seq;
                u.btUserType = static_cast<unsigned char>(data[at + 4]);
                u.btTeam = static_cast<unsigned char>(data[at + 5]);
                u.btChar = static_cast<unsigned char>(data[at + 8]);
                const bool player = u.btUserType == 1;
                const std::size_t hpAt = at + (player ? 126 : 74);
                u.sHP = At<std::int16_t>(data, hpAt);
                u.sBarrier = At<std::int16_t>(data, hpAt + 2);
                if (seq == Offline::kLocalPlayerUserSeq)
                    UserInfoManager::MyClient = &u;
                at += player ? 232 : 184;
            }
        }
        else if (opcode == 44 && static_cast<std::uint8_t>(data[1]) != 14)
        {
            UserInfor* victim = rig.Users().GetUserByUserSeq(At<std::uint32_t>(data, 3));
            if (victim == nullptr)
                return;
            // The new HP is at 16, the old HP at 18 and the new barrier at 20.
            victim->sHP = At<std::int16_t>(data, 16);
            victim->sBarrier = At<std::int16_t>(data, 20);
            // HP -1 comes with the death flag at 0, so it is checked separately to keep a fallen
            // user marked as dead.
            if (data[15] != 0 || victim->sHP == -1)
                victim->uState |= 0x10;
        }
        else if (opcode == 49)
        {
            if (UserInfor* user = rig.Users().GetUserByUserSeq(At<std::uint32_t>(data, 2)))
            {
                user->uState &= ~0x10u;
                // The respawn message has no HP, so the maximum is worked out from the hero: 100
                // plus its number, or 105 for hero 5.
                user->sHP = static_cast<short>(100 + user->btChar);
                user->sBarrier = 50;
            }
        }
    }

    std::vector<int> Opcodes() const
    {
        std::vector<int> out;
        for (const Bytes& a : answers)
            out.push_back(a.at(0));
        return out;
    }
};

// Plays joining, shooting, a kill, a respawn and the end of the match, then checks the order of
// all opcodes sent.
TEST_F(OfflineMatchTest, FromJoiningToTheEnd)
{
    MyClientData* account = Common::GetMyClientData();
    account->btCurrentChar = 5;
    account->stRecord[4].btChar = 5;
    account->stRecord[4].btWeapon1 = 3;
    account->stRecord[4].btWeapon2 = 4;
    account->stRecord[4].btThrow = 1;
    Cloud::MapData::SetMapType(0);
    Cloud::MapData::SetMode(0);
    Cloud::MapData::SetNextMode(0);
    // A fixed seed makes the random choices repeat from run to run.
    pf::Random::Get().SeedShared(77);

    Offline::JoinMatch();
    ASSERT_EQ(rig.Users().Size(), 10u);
    ASSERT_NE(UserInfoManager::MyClient, nullptr);
    UserInfor& me = *UserInfoManager::MyClient;
    UserInfor& enemy = *rig.Users().GetUserByUserSeq(Offline::kFirstBotUserSeq);
    ASSERT_EQ(enemy.btTeam, 1);

    // Shots until the enemy falls; one more hit finds it already down, a further one finds nothing to tell.
    Offline::ShootStart(enemy.vPosition, me);
    int hits = 0;
    // HitUser does not lower the enemy's HP itself; Read does so from the answer. A bot with 105
    // HP and barrier 50 would go to 105, 75, 35 and 0, falling on the fourth hit. The limit of 20
    // ends the loop if HP never drops.
    while (!(enemy.uState & 0x10) && hits < 20)
    {
        Offline::HitUser(me, 3, enemy, pf::Float3(), 40, 0, pf::Float3());
        ++hits;
    }
    ASSERT_TRUE(enemy.uState & 0x10);
    EXPECT_EQ(enemy.sHP, 0);
    Offline::HitUser(me, 3, enemy, pf::Float3(), 40, 0, pf::Float3());
    EXPECT_EQ(enemy.sHP, -1);
    const std::size_t beforeIgnored = answers.size();
    Offline::HitUser(me, 3, enemy, pf::Float3(), 40, 0, pf::Float3());
    EXPECT_EQ(answers.size(), beforeIgnored);
    Offline::ShootEnd(me);

    Offline::RespawnFromAiUser(enemy);
    EXPECT_EQ(enemy.sHP, 100 + enemy.btChar);
    Offline::IncompleteFillBottleOnAssaultMode(me);
    Offline::EndGame(3, 13, 1);

    std::vector<int> expected = {8, 7, 42};
    // One more than hits, for the shot at HP 0 that is still answered with -1. The shot after it
    // sends nothing.
    expected.insert(expected.end(), hits + 1, 44);
    for (int op : {43, 49, 51, 70})
        expected.push_back(op);
    EXPECT_EQ(Opcodes(), expected);
    for (int tag : tags)
        EXPECT_EQ(tag, 2);
    EXPECT_EQ(answers[answers.size() - 3].size(), 9u); // the bot's respawn
    EXPECT_EQ(account->uUserSeq, Offline::kLocalPlayerUserSeq);
}

// The reader calls back into the sender while the debuff message is still being delivered. The
// inner message 42 must arrive complete, and the outer call must then still send its own hit.
TEST_F(OfflineMatchTest, AReaderMayTriggerTheNextAnswerInsideADelivery)
{
    CBuffManager buffs;
    UserInfor& victim = rig.AddUser(20, 1, 5);
    Offline::SetReceiveFunction(
        [this, &victim](int, char* data, int length)
        {
            // Stored before the nested call, so the list shows the order of delivery: 94, then 42,
            // then 44.
            answers.emplace_back(data, data + length);
            if (static_cast<std::uint8_t>(data[0]) == 94)
                Offline::ShootStart(pf::Float3(1, 1, 1), victim);
            return true;
        });
    Offline::BuffHitElectric(victim, 5, 6);
    EXPECT_EQ(Opcodes(), (std::vector<int>{94, 42, 44}));
    // 22 bytes up to the end of the barrier plus the 4-byte hit value, so nothing from the nested
    // message is left in it.
    EXPECT_EQ(answers[2].size(), 26u);
    EXPECT_TRUE(Offline::g_offlineBuffer.empty());
}

} // namespace
