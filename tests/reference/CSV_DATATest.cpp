/*
 * Exercises CSV_DATA, which keeps a record array in file order beside a map from key to record,
 * using the 16-byte StBuffData as its sample type. Tables are filled from a file, from a byte
 * block through Replace, or slot by slot through Alloc and Insert. Failed loads must leave the
 * earlier contents alone, and record counts are checked against the bytes at hand without
 * overflowing. The last tests cover the size check itself and the registered record size of the
 * table files.
 */
#include "ReferenceFixture.h"

#include "DatLayoutChecks.h"
#include "Reference/DatFile.h"
#include "Reference/DatLayoutRegistry.h"
#include "pf/Device.h"

#include <limits>

using reftest::DatOf;
using reftest::ReferenceTest;

namespace
{

using BuffTable = CSV_DATA<std::int32_t, StBuffData>;

// Unset values default to zero, so most tests state just the key and the duration they compare.
StBuffData Buff(std::int32_t id, float duration, float a1 = 0, float a2 = 0)
{
    return StBuffData{id, duration, a1, a2};
}

class CsvDataTest : public ReferenceTest
{
};

TEST_F(CsvDataTest, LoadKeepsRecordsByteIdenticalInFileOrderAndHeaderAsRead)
{
    const std::vector<StBuffData> recs = {Buff(9, 1.5f, 2, 3), Buff(4, 0.25f), Buff(7, 8)};
    // The writer starts from three valid records; the next call overwrites the header so that its
    // size words no longer match them.
    auto w = DatOf(recs);
    w.Header(999, 3, 12345); // the header's size words are kept as read, never used to read
    ASSERT_TRUE(w.WriteTo(m_dir.File("b.dat")));
    BuffTable t;
    ASSERT_TRUE(t.LoadCSV("b.dat"));
    EXPECT_EQ(+t.GetHeader().m_nRecordSize, 999u);
    EXPECT_EQ(+t.GetHeader().m_nRecordCount, 3u);
    EXPECT_EQ(+t.GetHeader().m_nDataSize, 12345u);
    ASSERT_EQ(t.GetDataCount(), 3);
    // The whole block is compared at once, which would also expose a reordering or a changed byte
    // in fields that are not checked one by one.
    EXPECT_EQ(std::memcmp(t.GetRecords(), recs.data(), 3 * sizeof(StBuffData)), 0);
    ASSERT_NE(t.GetDataByIndex(0), nullptr);
    EXPECT_EQ(+t.GetDataByIndex(0)->m_nBuffId, 9);
    ASSERT_NE(t.GetDataByIndex(2), nullptr);
    EXPECT_EQ(+t.GetDataByIndex(2)->m_nBuffId, 7);
    EXPECT_EQ(t.GetDataByIndex(3), nullptr);
    EXPECT_EQ(t.GetDataByIndex(-1), nullptr);
    // Key 4 is in row 1. Comparing addresses shows that the map refers to the record inside the
    // array and holds no second copy.
    EXPECT_EQ(t.GetData(4), t.GetDataByIndex(1));
    EXPECT_EQ(t.GetData(5), nullptr);
    // The key map is ascending by key.
    std::vector<int> keys;
    for (const auto& e : t.GetMap())
        keys.push_back(e.first);
    EXPECT_EQ(keys, (std::vector<int>{4, 7, 9}));
}

TEST_F(CsvDataTest, ZeroRecordsLoadAsAnEmptyTable)
{
    Write<StBuffData>("empty.dat", {});
    BuffTable t;
    ASSERT_TRUE(t.LoadCSV("empty.dat"));
    EXPECT_EQ(t.GetDataCount(), 0);
    EXPECT_EQ(t.GetRecords(), nullptr);
    EXPECT_EQ(t.GetDataByIndex(0), nullptr);
    EXPECT_EQ(t.GetData(0), nullptr);
}

TEST_F(CsvDataTest, DuplicateKeysLastWinsAndIndexScansStopEarly)
{
    // Four rows but three keys: the count follows the key map, so it is 3 while the array still
    // holds four records.
    Write<StBuffData>("dup.dat", {Buff(1, 1), Buff(2, 2), Buff(1, 3), Buff(5, 4)});
    BuffTable t;
    ASSERT_TRUE(t.LoadCSV("dup.dat"));
    EXPECT_EQ(t.GetDataCount(), 3);
    ASSERT_NE(t.GetData(1), nullptr);
    EXPECT_FLOAT_EQ(+t.GetData(1)->m_fDuration, 3.0f);
    EXPECT_EQ(t.GetData(1), t.GetDataByIndex(2));
    EXPECT_NE(t.GetDataByIndex(3), nullptr); // still in the array
    // A scan covers only the first GetDataCount records: the last one (key 5) is out of its reach.
    EXPECT_EQ(t.FindFirst([](const StBuffData& b) { return b.m_nBuffId == 5; }), nullptr);
    // The scan meets row 0 first and reports duration 1, while GetData(1) above gives the later
    // row with duration 3. The two lookups disagree when a key is repeated.
    ASSERT_NE(t.FindFirst([](const StBuffData& b) { return b.m_nBuffId == 1; }), nullptr);
    EXPECT_FLOAT_EQ(+t.FindFirst([](const StBuffData& b) { return b.m_nBuffId == 1; })->m_fDuration, 1.0f);
}

struct BadFile
{
    const char* what;
    std::vector<std::uint8_t> bytes;
};

// Builds a header claiming count records of 16 bytes, followed by bodyBytes of filler. The claim
// and the real size are independent, and count * 16 may wrap, which the overflow case wants.
std::vector<std::uint8_t> HeaderOnly(std::uint64_t count, std::size_t bodyBytes)
{
    testsupport::DatWriter w;
    w.Header(16, count, count * 16);
    auto b = w.Bytes();
    b.resize(b.size() + bodyBytes, 0xAB);
    return b;
}

TEST_F(CsvDataTest, ShortOrOverflowingFilesLoadNothingAndLeaveTheTableAsItWas)
{
    // Two records need 32 body bytes, so 31 is one short. In the overflow case the count is 2^61 -
    // 1; times 16 it wraps to 2^64 - 16, and adding the 24-byte header wraps again to 8, which
    // would seem to fit an 88-byte file.
    const BadFile cases[] = {
        {"empty file", {}},
        {"23 bytes", std::vector<std::uint8_t>(23, 0)},
        {"one record short by a byte", HeaderOnly(2, 31)},
        {"count far beyond the file", HeaderOnly(1ull << 40, 16)},
        {"count that overflows count x size", HeaderOnly(std::numeric_limits<std::uint64_t>::max() / 8, 64)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteBytes("bad.dat", c.bytes);
        // A good table is loaded first so that the failed load has something it could damage; key
        // 3 must still be there afterwards.
        Write<StBuffData>("good.dat", {Buff(3, 1)});
        BuffTable t;
        ASSERT_TRUE(t.LoadCSV("good.dat"));
        EXPECT_FALSE(t.LoadCSV("bad.dat"));
        EXPECT_EQ(t.GetDataCount(), 1);
        EXPECT_NE(t.GetData(3), nullptr);
        // The same file on an unused table shows that even the header is not taken over: its
        // record count stays 0.
        BuffTable fresh;
        EXPECT_FALSE(fresh.LoadCSV("bad.dat"));
        EXPECT_EQ(fresh.GetDataCount(), 0);
        EXPECT_EQ(+fresh.GetHeader().m_nRecordCount, 0u);
    }
    BuffTable missing;
    EXPECT_FALSE(missing.LoadCSV("nothing-here.dat"));
    // The log has to name the file, so that a failed start can be traced to the table that is
    // absent.
    EXPECT_TRUE(pf::SysLog::Get().Contains("nothing-here.dat"));
}

TEST_F(CsvDataTest, BytesAfterTheRecordBlockAreIgnored)
{
    auto w = DatOf(std::vector<StBuffData>{Buff(1, 1), Buff(2, 2)});
    // Seven bytes are less than one record, and the header still says two, so position 2 stays out
    // of range.
    const std::uint8_t tail[7] = {1, 2, 3, 4, 5, 6, 7};
    auto bytes = w.Bytes();
    bytes.insert(bytes.end(), tail, tail + 7);
    WriteBytes("tail.dat", bytes);
    BuffTable t;
    ASSERT_TRUE(t.LoadCSV("tail.dat"));
    EXPECT_EQ(t.GetDataCount(), 2);
    EXPECT_EQ(t.GetRecordCount(), 2u);
    EXPECT_EQ(t.GetDataByIndex(2), nullptr);
}

TEST_F(CsvDataTest, ClearEmptiesEverything)
{
    Write<StBuffData>("b.dat", {Buff(1, 1), Buff(2, 2)});
    BuffTable t;
    ASSERT_TRUE(t.LoadCSV("b.dat"));
    t.Clear();
    EXPECT_EQ(t.GetDataCount(), 0);
    EXPECT_EQ(t.GetDataByIndex(0), nullptr);
    EXPECT_EQ(t.GetData(1), nullptr);
    // The header is reset together with the records, so a cleared table does not report the sizes
    // of its earlier contents.
    EXPECT_EQ(+t.GetHeader().m_nRecordSize, 0u);
    EXPECT_EQ(+t.GetHeader().m_nRecordCount, 0u);
    EXPECT_EQ(+t.GetHeader().m_nDataSize, 0u);
    // A released table loads again.
    EXPECT_TRUE(t.LoadCSV("b.dat"));
    EXPECT_EQ(t.GetDataCount(), 2);
}

TEST_F(CsvDataTest, FillingInterfaceAndSetMapKeepStaleEntries)
{
    BuffTable t;
    // The returned pointer is the table's own array. It gives the test a way to change a slot
    // behind the key map's back, and it must not be used after the next Alloc.
    StBuffData* arr = t.Alloc(16, 2, 32);
    ASSERT_NE(arr, nullptr);
    EXPECT_EQ(+t.GetHeader().m_nDataSize, 32u);
    t.Insert(0, Buff(10, 1));
    t.Insert(1, Buff(11, 2));
    t.Insert(2, Buff(12, 3));  // outside the array: nothing
    t.Insert(-1, Buff(13, 4)); // likewise
    EXPECT_EQ(t.GetDataCount(), 2);
    EXPECT_EQ(t.GetData(12), nullptr);
    ASSERT_NE(t.GetData(11), nullptr);
    EXPECT_FLOAT_EQ(+t.GetData(11)->m_fDuration, 2.0f);
    // Overwrite slot 0 by other means; SetMap adds the new key and keeps the old entry.
    arr[0] = Buff(20, 5);
    t.SetMap();
    EXPECT_EQ(t.GetDataCount(), 3);
    EXPECT_EQ(t.GetData(20), &arr[0]);
    // Key 10 still leads to slot 0 although the record there now has key 20. After a direct
    // overwrite, a found record's key may differ from the key asked for.
    EXPECT_EQ(t.GetData(10), &arr[0]);
    // Alloc on a filled table empties it first, so no entry points at freed records.
    ASSERT_NE(t.Alloc(16, 1, 16), nullptr);
    EXPECT_EQ(t.GetDataCount(), 0);
    EXPECT_EQ(t.Alloc(16, 0, 0), nullptr);
    EXPECT_EQ(+t.GetHeader().m_nRecordSize, 16u); // no records, but the header words as given
    EXPECT_EQ(t.GetDataByIndex(0), nullptr);
    // This null differs from the one above: zero records is a valid request that keeps its header,
    // while an impossible count leaves the header cleared as well.
    EXPECT_EQ(t.Alloc(16, std::numeric_limits<std::uint64_t>::max(), 0), nullptr);
    EXPECT_EQ(+t.GetHeader().m_nRecordCount, 0u); // nothing to hold them: the table stays empty
    t.Insert(0, Buff(1, 1));
    EXPECT_EQ(t.GetDataCount(), 0);
}

TEST_F(CsvDataTest, ReplaceChecksTheCountBeforeTouchingTheTable)
{
    Write<StBuffData>("b.dat", {Buff(1, 1)});
    BuffTable t;
    ASSERT_TRUE(t.LoadCSV("b.dat"));
    const std::vector<StBuffData> incoming = {Buff(5, 5), Buff(6, 6)};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(incoming.data());
    // 31 bytes cannot hold two 16-byte records. Key 1 surviving shows that the old contents are
    // dropped only after the check has passed.
    EXPECT_FALSE(t.Replace(bytes, 2 * sizeof(StBuffData) - 1, 2));
    EXPECT_NE(t.GetData(1), nullptr);
    EXPECT_FALSE(t.Replace(bytes, 32, std::numeric_limits<std::uint64_t>::max()));
    ASSERT_TRUE(t.Replace(bytes, 2 * sizeof(StBuffData), 2));
    EXPECT_EQ(t.GetData(1), nullptr);
    ASSERT_NE(t.GetData(6), nullptr);
    EXPECT_FLOAT_EQ(+t.GetData(6)->m_fDuration, 6.0f);
    // Replace receives no header, so these words come from the record type and the count: 16 and 2
    // * 16 = 32.
    EXPECT_EQ(+t.GetHeader().m_nRecordSize, 16u);
    EXPECT_EQ(+t.GetHeader().m_nDataSize, 32u);
}

TEST(DatFileTest, SizeCheckNeverOverflows)
{
    // The first argument is the whole file size with its 24-byte header, so zero records need
    // exactly 24 bytes and one record of 238 needs 262.
    EXPECT_TRUE(DatFile::HoldsRecords(24, 0, 238));
    EXPECT_TRUE(DatFile::HoldsRecords(24 + 238, 1, 238));
    EXPECT_FALSE(DatFile::HoldsRecords(24 + 237, 1, 238));
    EXPECT_FALSE(DatFile::HoldsRecords(23, 0, 4));
    EXPECT_FALSE(DatFile::HoldsRecords(1000, std::numeric_limits<std::uint64_t>::max(), 238));
    // The count is 2^56 + 1; times 256 it is 2^64 + 256 and wraps to 256. With the header that
    // makes 280, which would pass for a 1000-byte file if the product were taken directly.
    EXPECT_FALSE(DatFile::HoldsRecords(1000, 0x0100000000000001ull, 256)); // wraps to a tiny product
}

// Record sizes of every table file, as the file format fixes them.
TEST(DatLayoutTest, EveryTableFileHasItsRecordSize)
{
    // A changed size would shift every record after the first when reading an existing file, so
    // adding or widening a field has to fail here.
    reftest::ExpectRecordSizes({
        {"item.dat", 238},
        {"item_town_toy.dat", 13},
        {"ai_item.dat", 4},
        {"league_costume.dat", 14},
        {"weapon.dat", 120},
        {"grenade.dat", 108},
        {"item_etc.dat", 219},
        {"nickname.dat", 13},
        {"option_info.dat", 16},
        {"grenade_extra.dat", 17},
        {"ClassPackage.dat", 117},
        {"blending_info.dat", 263},
        {"weapon_effect.dat", 85},
        {"buff.dat", 16},
        {"DailyBonusItem.dat", 9},
        {"DailyBonus.dat", 12},
        {"character.dat", 165},
    });
    // The directory part of the path must not matter: the file name alone leads to the same entry
    // as the record type's name.
    EXPECT_EQ(DatLayoutRegistry::FindByFile("res/tables/buff.dat"),
              DatLayoutRegistry::FindByName("StBuffData"));
    EXPECT_EQ(DatLayoutRegistry::FindByFile("no_such_table.dat"), nullptr);
}

} // namespace
