/*
 * Checks, byte for byte, the messages that the SystemOfflinePacket functions build for play
 * without a server: field entry, user list, object list and end of match. Each test first sets the
 * global state the builders read, such as the account's record, the map, the mode and the random
 * seed, then calls a builder and takes what was delivered from the rig. Expected bodies are
 * written field by field with PacketWriter, so a changed width or order shows as a mismatch.
 * Taking messages empties the rig, so a later check sees only what was sent since. The last tests
 * cover the shared buffer itself, with no receiver and with an answer sent during a delivery.
 */
#include "Cloud/MapData.h"
#include "Common/MyClientData.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"
#include "common/ItemTableFixture.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"

#include <pf/Device.h>

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace
{

using testsupport::F3;
using testsupport::OfflineServerRig;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
namespace Offline = SystemOfflinePacket;

// The bytes are copied out because a field may lie at an odd offset. Nothing checks the bounds, so
// the caller must have tested the body's size first.
std::int16_t I16At(const Bytes& b, std::size_t at)
{
    std::int16_t v = 0;
    std::memcpy(&v, b.data() + at, 2);
    return v;
}

// The field-entered message up to its mode data.
PacketWriter FieldHead(std::uint8_t hero, std::uint8_t map, std::uint8_t mode)
{
    // These fields come to 24 bytes: 18 on the first line and 6 on the second. Tests rely on that
    // length, and on the flag at offset 11, the U8(1).
    PacketWriter w;
    w.U8(8).I32(0).I32(0).U8(0).U8(0).U8(1).U8(0).U8(0).I32(0);
    w.U8(hero).U8(0).U8(map).U8(0).U8(mode).U8(0);
    return w;
}

class OfflineSessionTest : public ::testing::Test
{
protected:
    OfflineServerRig rig;

    // Heroes count from 1 and records from 0, so hero 4 is written to stRecord[3]. Passing 0 would
    // index before the array.
    void SelectHero(std::uint8_t hero, std::uint8_t w1, std::uint8_t w2, std::uint8_t throwable)
    {
        MyClientData* account = Common::GetMyClientData();
        account->btCurrentChar = hero;
        GameRecord& r = account->stRecord[hero - 1];
        r.btChar = hero;
        r.btWeapon1 = w1;
        r.btWeapon2 = w2;
        r.btThrow = throwable;
    }
};

TEST_F(OfflineSessionTest, FieldEnteredCarriesEachModesDataOnTagTwo)
{
    struct Case
    {
        std::uint8_t mode;
        Bytes modeData;
    };
    const Case cases[] = {
        {1, {}},
        {0, {}},
        {3, PacketWriter().I32(-1).I32(-1).I32(-1).I32(-1).I32(-1).I32(-1).I32(-1).I32(-1).Bytes()},
        {9, {0, 0}},
        {11, PacketWriter().I16(2500).I16(2500).U8(1).I32(0).I32(0).I32(0).Bytes()},
        // A battle royale: nothing waited yet, no interest grid.
        {6, PacketWriter().U32(0).U8(0).Bytes()},
        {10, PacketWriter().U32(0).U8(0).Bytes()},
    };
    Common::GetMyClientData()->btCurrentChar = 6;
    Cloud::MapData::SetMapType(13);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        Cloud::MapData::SetMode(c.mode);
        Offline::SendMoveFieldOK();
        const auto got = rig.Take();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].tag, 2);
        // The mode data sits between the 24-byte head and one closing zero byte. Mode 3, with
        // eight I32 values, thus gives 24 + 32 + 1 = 57 bytes, and mode 11 gives 24 + 17 + 1 = 42.
        Bytes expected = FieldHead(6, 13, c.mode).Raw(c.modeData).U8(0).Bytes();
        expected[11] = c.mode == 6 || c.mode == 10 ? 0 : 1; // a battle royale waits in its room
        EXPECT_EQ(got[0].bytes, expected);
    }
    // Mode 1 has no mode data: the body is 25 bytes, with no frame header.
    Cloud::MapData::SetMode(1);
    Offline::SendMoveFieldOK();
    EXPECT_EQ(rig.TakeBodies().at(0).size(), 25u);
}

TEST_F(OfflineSessionTest, FieldEnteredInTargetModeHasSevenDistinctTargetPoints)
{
    // A fixed seed makes the drawn points the same on each run.
    pf::Random::Get().SeedShared(11);
    Cloud::MapData::SetMode(4);
    Offline::SendMoveFieldOK();
    const Bytes body = rig.TakeBodies().at(0);
    // Seven targets of four bytes each lie between the head and the closing byte: 24 + 28 + 1 =
    // 53. The last target starts at 24 + 4 * 6 = 48, and the closing byte is at 52.
    ASSERT_EQ(body.size(), 25u + 7 * 4);
    std::set<int> points;
    for (int t = 0; t < 7; ++t)
    {
        const std::size_t at = 24 + 4 * t;
        EXPECT_EQ(body[at], t == 0 ? 0 : 1) << "target kind";
        EXPECT_LT(body[at + 1], 30);
        points.insert(body[at + 1]);
        EXPECT_EQ(I16At(body, at + 2), 200);
    }
    EXPECT_EQ(points.size(), 7u);
    EXPECT_EQ(body.back(), 0);
}

// The local player's entry, written out field by field.
Bytes PlayerEntry(std::uint8_t hero, std::uint8_t w1, std::uint8_t w2, std::uint8_t throwable)
{
    // The fields add up to 232 bytes, a size other tests use to step over this entry. Three U32
    // counts follow the value 38474997, at offsets 113 to 124 of the entry; the battle royale test
    // cuts out exactly those. A field added here shifts them and must be matched there.
    PacketWriter w;
    w.U32(4000000000u).U8(1).U8(0).U8(0).U8(0).U8(hero).U8(0);
    w.U32(0).U8(0).FixedText("", 37).U8(0).U8(0).U8(0);
    w.FixedText("Player", 37);
    w.U8(0).U32(0).U32(0).U32(0).U32(0);
    w.U32(38474997u).U32(0).U32(0).U32(0);
    w.U8(0);
    // The first of these follows the hero: hero 4 gives 104.
    w.I16(static_cast<std::int16_t>(100 + hero)).I16(50);
    w.U8(0).U8(w1).U8(0).U8(255).U8(w2).U8(0).U8(255);
    w.U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0).U8(0);
    w.U8(throwable);
    for (int i = 0; i < 9; ++i)
        w.U16(20);
    F3(w, -235.9f, 0, 36.7f); // map 0, team 0, slot 0
    F3(w, 0.98f, 0, 0.145f);
    w.F32(0);
    for (int i = 0; i < 6; ++i)
        w.F32(0);
    w.U8(0).U32(0).F32(0).F32(0).U8(0);
    return w.Bytes();
}

TEST_F(OfflineSessionTest, TheShootingRangeListHoldsOnlyThePlayer)
{
    SelectHero(4, 11, 22, 3);
    Cloud::MapData::SetMapType(0);
    // The list takes its number of users from the next mode, not the current one: 12 gives the
    // player alone, while 0 gives ten users in the tests below.
    Cloud::MapData::SetNextMode(12);
    Offline::SendLastFieldUserList();
    const Bytes body = rig.TakeBodies().at(0);
    const Bytes entry = PlayerEntry(4, 11, 22, 3);
    EXPECT_EQ(entry.size(), 232u);
    EXPECT_EQ(body, PacketWriter().U8(7).U8(1).Raw(entry).Bytes());
    // Building the list also stores the sequence number in the account, the same value that opens
    // the player's entry.
    EXPECT_EQ(Common::GetMyClientData()->uUserSeq, 4000000000u);
}

TEST_F(OfflineSessionTest, TenUsersSplitFiveAndFiveWithDistinctBotNames)
{
    constexpr std::size_t kBotEntry = 184;
    SelectHero(4, 11, 22, 3);
    Cloud::MapData::SetMapType(0);
    Cloud::MapData::SetNextMode(0);
    pf::Random::Get().SeedShared(2024);
    Offline::SendLastFieldUserList();
    const Bytes body = rig.TakeBodies().at(0);
    // A bot's entry is shorter than the player's, so the two sizes are kept apart: 2 + 232 + 9 *
    // 184 = 1890 bytes.
    ASSERT_EQ(body.size(), 2 + 232 + 9 * kBotEntry);
    EXPECT_EQ(body[1], 10);

    int teamCount[2] = {1, 0}; // the player is on team 0
    std::set<std::string> names;
    for (int bot = 1; bot <= 9; ++bot)
    {
        SCOPED_TRACE(bot);
        // Bot 1 starts right after the player's entry at 234, and bot 9 at 234 + 8 * 184 = 1706.
        const std::size_t at = 2 + 232 + (bot - 1) * kBotEntry;
        const Bytes entry(body.begin() + at, body.begin() + at + kBotEntry);
        const std::uint8_t team = entry[5];
        const std::uint8_t hero = entry[8];
        const std::uint8_t country = entry[9];
        // Read as a C string, so it ends at the first zero inside its 37-byte field; that leaves
        // at most 36 characters for the name.
        const std::string name(reinterpret_cast<const char*>(&entry[10]));
        // The sum walks the layout written out below: 10 bytes before the name, 37 of name, 8 for
        // a sequence number and four bytes, 1 for the bot's number and 16 for four U32 values,
        // which is offset 72.
        const std::uint8_t grade = entry[10 + 37 + 8 + 1 + 4 + 12];
        // Odd bots go to team 1 and even ones to team 0. Bots 1, 3, 5, 7 and 9 make five against
        // the player with bots 2, 4, 6 and 8.
        EXPECT_EQ(team, bot % 2 == 1 ? 1 : 0);
        ASSERT_LE(team, 1);
        ++teamCount[team];
        EXPECT_GE(hero, 1);
        EXPECT_LE(hero, 28);
        EXPECT_FALSE(name.empty());
        EXPECT_LE(name.size(), 36u);
        EXPECT_TRUE(names.insert(name).second) << "nickname repeated: " << name;
        EXPECT_GE(grade, 1);
        EXPECT_LE(grade, 3);

        // The rest of the entry is fixed by the layout.
        const float step = static_cast<float>(bot);
        // Hero, country, name and grade are drawn at random, so the values just read are put back
        // into the expected entry. Everything else is then compared as a whole, including fields
        // that depend on the drawn hero.
        PacketWriter w;
        w.U32(4000000000u + bot).U8(2).U8(team).U8(0).U8(0).U8(hero).U8(country);
        w.FixedText(name, 37);
        w.U32(4000000000u).U8(0).U8(0).U8(0).U8(0);
        w.U8(static_cast<std::uint8_t>(bot)).U32(0).U32(0).U32(0).U32(0);
        w.U8(grade).U8(0);
        w.I16(static_cast<std::int16_t>(100 + hero)).I16(50);
        // No item tables are loaded: the AI equipment numbers are 0; the secondary weapon is 1.
        w.U8(0).U8(0).U8(0).U8(255).U8(1).U8(0).U8(255);
        for (int i = 0; i < 10; ++i)
            w.U8(0);
        w.U8(3);
        for (int i = 0; i < 9; ++i)
            w.U16(20);
        // The offset grows with the bot's number, not with its place in the team. Bot 2 stands at
        // x = -235.9 - 1.4 = -237.3 and bot 1 at x = 303.2 + 3.5 = 306.7. The floats are compared
        // as bytes, so the sums must round just as the builder's do.
        if (team == 0)
        {
            F3(w, -235.9f + -0.7f * step, 0, 36.7f + -3.5f * step);
            F3(w, 0.98f, 0, 0.145f);
        }
        else
        {
            F3(w, 303.2f + 3.5f * step, 0, 262.9f + -0.7f * step);
            F3(w, -0.92f, 0, -0.39f);
        }
        w.F32(0).F32(0);
        for (int i = 0; i < 6; ++i)
            w.F32(0);
        w.U8(0).U32(0).F32(0).F32(0).U8(0);
        EXPECT_EQ(entry, w.Bytes());
    }
    EXPECT_EQ(teamCount[0], 5);
    EXPECT_EQ(teamCount[1], 5);
}

TEST_F(OfflineSessionTest, ABattleRoyalListCarriesTheRatioAndTheInterestCells)
{
    constexpr std::size_t kPlayerEntry = 232, kBotEntry = 184, kCareerAt = 2 + 113;
    SelectHero(4, 11, 22, 3);
    Cloud::MapData::SetMapType(0);
    Cloud::MapData::SetNextMode(0);
    auto listIn = [this](std::uint8_t mode)
    {
        // The current mode chooses the form of the entries, while the next mode set above keeps
        // ten users. Seeding anew on each call gives the same bots in each mode, so the lists can
        // differ only in form.
        Cloud::MapData::SetMode(mode);
        pf::Random::Get().SeedShared(77);
        Offline::SendLastFieldUserList();
        return rig.TakeBodies().at(0);
    };
    const Bytes other = listIn(1);
    ASSERT_EQ(other.size(), 2 + kPlayerEntry + 9 * kBotEntry);
    EXPECT_EQ(Bytes(other.begin() + 2, other.begin() + 2 + kPlayerEntry), PlayerEntry(4, 11, 22, 3))
        << "the other modes keep their form";

    // The player's three career counts become the ratio 0, and every entry ends in the cell (0, 0).
    PacketWriter w;
    // The 12 bytes of counts shrink to one 4-byte float, and the copy resumes just behind them
    // with the remaining 107 bytes. With the cell added, the player's entry is 232 - 12 + 4 + 4 =
    // 228 bytes and each bot's is 188.
    w.Raw(other.data(), kCareerAt).F32(0);
    w.Raw(other.data() + kCareerAt + 12, 2 + kPlayerEntry - kCareerAt - 12).U16(0).U16(0);
    for (int bot = 0; bot < 9; ++bot)
        w.Raw(other.data() + 2 + kPlayerEntry + bot * kBotEntry, kBotEntry).U16(0).U16(0);
    for (std::uint8_t mode : {6, 10})
    {
        SCOPED_TRACE(int(mode));
        EXPECT_EQ(listIn(mode), w.Bytes());
    }
}

TEST_F(OfflineSessionTest, TheSameSeedGivesTheSameList)
{
    SelectHero(2, 1, 2, 1);
    pf::Random::Get().SeedShared(5);
    Offline::SendLastFieldUserList();
    // Without this second seeding the next list would go on from where the first one left the
    // generator.
    pf::Random::Get().SeedShared(5);
    Offline::SendLastFieldUserList();
    const auto bodies = rig.TakeBodies();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], bodies[1]);
}

TEST_F(OfflineSessionTest, ObjectListsByModeAndMap)
{
    // Writes the 36 bytes that both kinds of object share and returns the writer, so that the
    // statues can add their extra byte. Ids count from 1 while the index counts from 0.
    auto entry = [](PacketWriter& w, std::uint32_t id, std::uint8_t kind, std::int16_t hp, float x,
                    std::uint8_t index) -> PacketWriter&
    {
        w.U32(id).U32(0).U8(kind).I16(hp);
        F3(w, x, 0, 0);
        F3(w, 0, 0, 0);
        return w.U8(index);
    };
    Offline::EntityAllObjectsSend(9);
    PacketWriter ice;
    ice.U8(244).I32(2);
    entry(ice, 1, 5, 25000, -120.64f, 0);
    entry(ice, 2, 5, 25000, 120.64f, 1);
    EXPECT_EQ(rig.TakeBodies(), std::vector<Bytes>{ice.Bytes()});

    Cloud::MapData::SetMapType(29);
    Offline::EntityAllObjectsSend(1);
    PacketWriter statues;
    statues.U8(244).I32(25);
    // Each statue entry ends in its destroyed flag, none destroyed.
    for (int i = 0; i < 25; ++i)
        entry(statues, static_cast<std::uint32_t>(i + 1), 15, 3000, 0, static_cast<std::uint8_t>(i)).U8(0);
    EXPECT_EQ(rig.TakeBodies(), std::vector<Bytes>{statues.Bytes()});

    // Mode 1 elsewhere, and the other modes, have no list.
    Cloud::MapData::SetMapType(13);
    // The earlier lists were taken out of the rig, so an empty rig at the end shows that none of
    // these three calls sent anything.
    Offline::EntityAllObjectsSend(1);
    Offline::EntityAllObjectsSend(0);
    Offline::EntityAllObjectsSend(4);
    EXPECT_TRUE(rig.Messages().empty());
}

TEST_F(OfflineSessionTest, EndOfMatchWithRanksAndTheNextTargets)
{
    SelectHero(9, 1, 2, 1);
    // Index 8 is the record of hero 9, the one selected above; its ranks go into the message.
    GameRecord& r = Common::GetMyClientData()->stRecord[8];
    r.uTotalRank = 1234;
    r.uCharRank = 56;
    Offline::EndGame(3, 13, 1);
    EXPECT_EQ(rig.TakeBodies().at(0),
              PacketWriter().U8(70).U8(3).I32(0).U8(13).U8(1).U32(1234).U32(56).Bytes());

    Offline::EndGame(4, 5, 4);
    const Bytes body = rig.TakeBodies().at(0);
    // The fixed part is 16 bytes, as in the message above, and seven targets of two bytes follow.
    // Here the first target has kind 1 like the others, unlike in the field-entered message, where
    // it has kind 0.
    ASSERT_EQ(body.size(), 16u + 14);
    std::set<int> points;
    for (int t = 0; t < 7; ++t)
    {
        EXPECT_EQ(body[16 + 2 * t], 1);
        EXPECT_LT(body[17 + 2 * t], 30);
        points.insert(body[17 + 2 * t]);
    }
    EXPECT_EQ(points.size(), 7u);
}

TEST_F(OfflineSessionTest, JoinMatchAnswersFieldUsersAndObjectsInOrder)
{
    SelectHero(3, 1, 2, 1);
    Cloud::MapData::SetMapType(11);
    // Mode 9 has an object list. A mode without one, such as 0 or 4, would leave nothing to stand
    // third in the order.
    Cloud::MapData::SetMode(9);
    Offline::JoinMatch();
    const auto got = rig.TakeBodies();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0][0], 8);
    EXPECT_EQ(got[1][0], 7);
    EXPECT_EQ(got[2][0], 244);
}

TEST_F(OfflineSessionTest, ASelectedHeroOutsideTheTableAnswersNothing)
{
    // Heroes run from 1 to 28, so 29 is the first number past the table. The check has to come
    // before anything is written: the buffer stays empty and the account's sequence number stays
    // 0.
    Common::GetMyClientData()->btCurrentChar = 29;
    Offline::SendLastFieldUserList();
    Offline::EndGame(3, 0, 0);
    EXPECT_TRUE(rig.Messages().empty());
    EXPECT_TRUE(Offline::g_offlineBuffer.empty());
    EXPECT_EQ(Common::GetMyClientData()->uUserSeq, 0u);
}

TEST_F(OfflineSessionTest, WithoutAReceiverNothingIsDeliveredAndTheBufferStaysEmpty)
{
    Offline::SetReceiveFunction(nullptr);
    // Cleared so that the count at the end holds only this test's two drops, one direct send and
    // one knock-back.
    pf::SysLog::Get().Clear();
    // The buffer is a global that outlives the call, so a dropped message must be cleared from it
    // just like a delivered one.
    Offline::g_offlineBuffer.assign({1, 2, 3});
    EXPECT_FALSE(Offline::SendOfflinePacket(2));
    EXPECT_TRUE(Offline::g_offlineBuffer.empty());
    Offline::SendKnockback(7, pf::Float3(1, 2, 3));
    EXPECT_TRUE(Offline::g_offlineBuffer.empty());
    // One line for each message dropped.
    EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, "SystemOfflinePacket").size(), 2u);
}

TEST_F(OfflineSessionTest, ARandomTargetPointIsNewToTheSet)
{
    std::set<unsigned char> points;
    for (int i = 0; i < 30; ++i)
    {
        // The call adds the point it returns to the set. Thirty distinct values below 30 use up
        // each point from 0 to 29, which sets up the full case after the loop.
        const unsigned char p = Offline::RandomGenerateTargetSpawnPoint(points);
        EXPECT_LT(p, 30);
        EXPECT_EQ(points.size(), static_cast<std::size_t>(i + 1));
    }
    // Every point taken: no endless draw.
    EXPECT_EQ(Offline::RandomGenerateTargetSpawnPoint(points), 255);
    EXPECT_EQ(points.size(), 30u);
}

// With bot equipment in the tables every bot carries the one AI item of each kind: the slot-0 weapon
// and the costume bytes of item types 2, 3 and 4. Items outside the AI list, and AI items of other
// types, are never picked.
TEST_F(OfflineSessionTest, BotsWearTheAIItemsOfTheirKinds)
{
    using itemtables::MakeItem;
    itemtables::FillItems({MakeItem(100, 9, 0), MakeItem(101, 21, 2), MakeItem(102, 31, 3),
                           MakeItem(103, 41, 4), MakeItem(104, 61, 6), MakeItem(105, 11, 1),
                           MakeItem(106, 77, 0)});
    // Lists keys 100 to 105 as AI items. Key 106 is left out, so its number 77 must not turn up
    // although it is a slot-0 weapon like key 100.
    std::vector<StAIItemData> ai(6);
    for (int i = 0; i < 6; ++i)
        ai[static_cast<std::size_t>(i)].m_nItemKey = 100 + i;
    itemtables::Fill(ai, &CItemRef::AllocItemAIItems);
    SelectHero(4, 11, 22, 3);
    Cloud::MapData::SetMapType(0);
    Cloud::MapData::SetNextMode(0);
    Offline::SendLastFieldUserList();
    const Bytes body = rig.TakeBodies().at(0);
    constexpr std::size_t kBotEntry = 184;
    ASSERT_EQ(body.size(), 2 + 232 + 9 * kBotEntry);
    for (int bot = 1; bot <= 9; ++bot)
    {
        SCOPED_TRACE(bot);
        const std::size_t at = 2 + 232 + (bot - 1) * kBotEntry;
        // Equipment starts at offset 78 of a bot's entry. The slot-0 weapon 9 lands in the second
        // byte and 21, 31 and 41 in the eighth to tenth; the secondary weapon stays 1 as without
        // tables.
        const Bytes equipment(body.begin() + at + 78, body.begin() + at + 90);
        EXPECT_EQ(equipment, (Bytes{0, 9, 0, 255, 1, 0, 255, 21, 31, 41, 0, 0}));
    }
    // The item tables are global, and the ten-user test expects equipment numbers of 0, which
    // holds only while no items are loaded.
    ReferenceManager::Item.Release();
}

// A reader may answer while its own message is being delivered: each message arrives whole, the one
// being read untouched by the one built meanwhile, and the buffers are used again round after round.
TEST_F(OfflineSessionTest, AnAnswerBuiltDuringADeliveryLeavesTheMessageBeingReadWhole)
{
    std::vector<Bytes> got;
    Offline::SetReceiveFunction(
        [&got](int, char* body, int length)
        {
            const Bytes before(body, body + length);
            // Only the three-byte message is answered. The answer has five bytes, so the nested
            // delivery does not answer again and the recursion ends there.
            if (before.size() == 3)
            {
                Offline::g_offlineBuffer.assign({9, 8, 7, 6, 5});
                Offline::SendOfflinePacket(2);
            }
            // Compared after the nested send, when a delivery that read straight from the shared
            // buffer would already show the answer's bytes.
            EXPECT_EQ(Bytes(body, body + length), before);
            // Recorded after the answer has gone out, so the inner message comes first in the list
            // and the outer one second.
            got.push_back(before);
            return true;
        });
    for (int round = 0; round < 3; ++round)
    {
        got.clear();
        Offline::g_offlineBuffer.assign({1, 2, 3});
        EXPECT_TRUE(Offline::SendOfflinePacket(2));
        EXPECT_TRUE(Offline::g_offlineBuffer.empty());
        EXPECT_EQ(got, (std::vector<Bytes>{{9, 8, 7, 6, 5}, {1, 2, 3}})) << round;
    }
    // The receiver holds a reference to got, which is gone once this test returns.
    Offline::SetReceiveFunction(nullptr);
}

} // namespace
