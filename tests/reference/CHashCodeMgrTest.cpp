/*
 * Checks the digests made over the data files, over single files, over memory blocks and over the
 * loaded weapon and character tables. The expected value is mostly found by joining the same bytes
 * in one buffer and hashing that with the buffer overload, so the tests pin down which bytes go in
 * and in what order. The file tests write into a temporary directory registered as a search root,
 * while the table tests fill the global ReferenceManager tables and must release them afterwards.
 */
#include "Reference/CHashCodeMgr.h"
#include "Reference/ReferenceManager.h"
#include "pf/Assets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{

class CHashCodeMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        pf::Files::Get().AddSearchRoot(m_dir.Path());
    }
    // ASSERT_TRUE can only be used in a function returning void, which is why the check sits here
    // and not in WriteAllDataFiles. A failure leaves only this helper, and the caller goes on.
    void Write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(m_dir.Write(name, bytes)); }
    // Every data-table file with distinct content; one larger than a hashing piece.
    std::string WriteAllDataFiles()
    {
        std::string all;
        for (int i = 0; i < CHashCodeMgr::kDataFileCount; ++i)
        {
            // The name and index make each file's content different, so a skipped or swapped file
            // changes the digest.
            std::string bytes = std::string(CHashCodeMgr::kDataFiles[i]) + ":" + std::to_string(i);
            if (i == 17)
                bytes += std::string(10000, static_cast<char>(0xA5));
            Write(CHashCodeMgr::kDataFiles[i], bytes);
            all += bytes;
        }
        return all;
    }
    testsupport::TempDir m_dir{"hashcode"};
    testsupport::FreshRuntime m_runtime;
};

TEST_F(CHashCodeMgrTest, GlobalInstanceIsReachable)
{
    EXPECT_EQ(CHashCodeMgr::m_pThis, &g_HashCodeMgr);
    {
        // Creating and destroying a second manager must not move the global pointer or leave it
        // dangling.
        CHashCodeMgr other;
        EXPECT_EQ(CHashCodeMgr::m_pThis, &g_HashCodeMgr);
    }
    EXPECT_EQ(CHashCodeMgr::m_pThis, &g_HashCodeMgr);
}

TEST_F(CHashCodeMgrTest, AllFilesDigestIsTheDigestOfTheConcatenation)
{
    // The returned string is the contents of the files joined in table order, without separators.
    // Hashing it in one go must equal hashing file by file.
    const std::string all = WriteAllDataFiles();
    CHashCodeMgr mgr;
    ASSERT_TRUE(mgr.GenerateHashCode());
    std::string expected;
    mgr.GenerateHashCode(all.data(), static_cast<unsigned int>(all.size()), expected);
    EXPECT_EQ(mgr.GetHashCode(), expected);
    EXPECT_EQ(mgr.GetHashCode().size(), 64u);
}

TEST_F(CHashCodeMgrTest, AllFilesDigestTakesTheFortyOneShippedFilesInTheirOrder)
{
    // The names are written out instead of read from kDataFiles, so adding, dropping or moving an
    // entry in that table makes this test fail. The order matters because the digest runs over the
    // joined contents.
    const char* const files[] = {"ai_item.dat",
                                 "blending_info.dat",
                                 "buff.dat",
                                 "character.dat",
                                 "ChattingFilters.dat",
                                 "ClassPackage.dat",
                                 "DailyBonus.dat",
                                 "DailyBonusItem.dat",
                                 "DailyEventGift.dat",
                                 "Dia.dat",
                                 "ExpBooster.dat",
                                 "Gift.dat",
                                 "Gold.dat",
                                 "GoldBooster.dat",
                                 "grenade.dat",
                                 "grenade_extra.dat",
                                 "item.dat",
                                 "itemdrop_table.dat",
                                 "itemfield_map.dat",
                                 "itemfield_tile.dat",
                                 "item_etc.dat",
                                 "item_town_toy.dat",
                                 "league_costume.dat",
                                 "mission.dat",
                                 "nickname.dat",
                                 "option_info.dat",
                                 "package_product.dat",
                                 "pass.dat",
                                 "Shop_Cash.dat",
                                 "Shop_Dia.dat",
                                 "Shop_Package.dat",
                                 "tile_map1.dat",
                                 "tile_map2.dat",
                                 "tile_map3.dat",
                                 "tile_map4.dat",
                                 "tile_map5.dat",
                                 "tile_map6.dat",
                                 "UnlockMode.dat",
                                 "UnlockModeReward.dat",
                                 "weapon.dat",
                                 "weapon_effect.dat"};
    ASSERT_EQ(sizeof files / sizeof files[0], 41u);
    std::string all;
    for (const char* name : files)
    {
        // Each file holds its own name in angle brackets, so the digest depends on the order of
        // the names.
        const std::string bytes = std::string("<") + name + ">";
        Write(name, bytes);
        all += bytes;
    }
    CHashCodeMgr mgr;
    ASSERT_TRUE(mgr.GenerateHashCode());
    std::string expected;
    mgr.GenerateHashCode(all.data(), static_cast<unsigned int>(all.size()), expected);
    EXPECT_EQ(mgr.GetHashCode(), expected);
}

TEST_F(CHashCodeMgrTest, MissingOrEmptyFileKeepsTheStoredDigest)
{
    WriteAllDataFiles();
    // One missing file in the middle of the list fails the whole run, and a manager that has not
    // yet succeeded keeps its empty digest.
    std::remove(m_dir.File("Dia.dat").c_str());
    CHashCodeMgr mgr;
    EXPECT_FALSE(mgr.GenerateHashCode());
    EXPECT_EQ(mgr.GetHashCode(), "");

    Write("Dia.dat", "dia");
    ASSERT_TRUE(mgr.GenerateHashCode());
    const std::string before = mgr.GetHashCode();
    // This is the last file in the list, so the failure comes after the others were read. The
    // stored digest may therefore be replaced only once the whole run has succeeded.
    Write("weapon_effect.dat", "");
    EXPECT_FALSE(mgr.GenerateHashCode());
    EXPECT_EQ(mgr.GetHashCode(), before);
}

TEST_F(CHashCodeMgrTest, FileDigestsAndComparisons)
{
    Write("abc.bin", "abc");
    Write("empty.bin", "");
    CHashCodeMgr mgr;
    const std::string abc = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";
    // A marker value shows whether the output is written: it is replaced on success and left alone
    // when the file is empty or missing.
    std::string out = "unchanged";
    ASSERT_TRUE(mgr.GenerateHashCode("abc.bin", out));
    EXPECT_EQ(out, abc);
    out = "unchanged";
    EXPECT_FALSE(mgr.GenerateHashCode("empty.bin", out));
    EXPECT_FALSE(mgr.GenerateHashCode("missing.bin", out));
    EXPECT_EQ(out, "unchanged");

    EXPECT_TRUE(mgr.CompareHashCode("abc.bin", abc.c_str()));
    // The comparison is case sensitive, and digests are in lower case, so the same digits in upper
    // case do not match.
    std::string upper = abc;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    EXPECT_FALSE(mgr.CompareHashCode("abc.bin", upper.c_str()));
    EXPECT_FALSE(mgr.CompareHashCode("missing.bin", abc.c_str()));
}

TEST_F(CHashCodeMgrTest, GameDataDigest)
{
    CHashCodeMgr mgr;
    EXPECT_FALSE(mgr.CompareGameDataHashCode("")); // nothing computed yet matches nothing
    ASSERT_TRUE(mgr.GenerateGameDataHashCode("abc", 3));
    EXPECT_TRUE(
        mgr.CompareGameDataHashCode("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    // The first 8 digits of the right digest are not enough; the full text has to match. A null
    // pointer is answered with false.
    EXPECT_FALSE(mgr.CompareGameDataHashCode("ba7816bf"));
    EXPECT_FALSE(mgr.CompareGameDataHashCode(nullptr));
}

} // namespace

namespace
{

// The tables are global and would carry over into later tests, so they are released after each
// one.
class WeaponCharacterDigestTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        ReferenceManager::Item.Release();
        ReferenceManager::Character.Release();
    }
};

std::string Bytes(const void* p, size_t n)
{
    // The length is passed explicitly, so zero bytes inside a record do not cut the copy short.
    return std::string(static_cast<const char*>(p), n);
}

TEST_F(WeaponCharacterDigestTest, DigestOfBothRecordBlocksInOrder)
{
    CHashCodeMgr mgr;
    std::string empty;
    ASSERT_TRUE(mgr.GenerateWeaponCharacterHashCode(empty));
    EXPECT_EQ(empty, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"); // no tables yet

    StWeaponData* weapons =
        ReferenceManager::Item.AllocItemWeapon(sizeof(StWeaponData), 2, 2 * sizeof(StWeaponData));
    ASSERT_NE(weapons, nullptr);
    // Filling the raw memory gives every byte a known value, padding included, since the digest
    // covers whole records and not single fields.
    std::memset(static_cast<void*>(weapons), 0x11, 2 * sizeof(StWeaponData));
    // Makes the two records differ, so hashing one of them twice would not give the expected
    // digest.
    weapons[1].m_nKey = 7;
    // The hero header claims less than its records hold: only that many bytes count.
    const size_t heroBytes = sizeof(StCharacterData) + 10;
    StCharacterData* heroes = ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 2, heroBytes);
    ASSERT_NE(heroes, nullptr);
    // Both hero records are filled, though only the first and 10 bytes of the second are to be
    // hashed.
    std::memset(static_cast<void*>(heroes), 0x22, 2 * sizeof(StCharacterData));

    // Weapons come first and heroes second, with nothing between them.
    const std::string buffer = Bytes(weapons, 2 * sizeof(StWeaponData)) + Bytes(heroes, heroBytes);
    std::string expected;
    mgr.GenerateHashCode(buffer.data(), static_cast<unsigned int>(buffer.size()), expected);
    std::string got;
    ASSERT_TRUE(mgr.GenerateWeaponCharacterHashCode(got));
    EXPECT_EQ(got, expected);

    // A data size beyond the records is held to the records.
    StCharacterData* one = ReferenceManager::Character.AllocChar(sizeof(StCharacterData), 1, 1u << 30);
    ASSERT_NE(one, nullptr);
    std::memset(static_cast<void*>(one), 0x33, sizeof(StCharacterData));
    const std::string cappedBuffer =
        Bytes(weapons, 2 * sizeof(StWeaponData)) + Bytes(one, sizeof(StCharacterData));
    mgr.GenerateHashCode(cappedBuffer.data(), static_cast<unsigned int>(cappedBuffer.size()), expected);
    ASSERT_TRUE(mgr.GenerateWeaponCharacterHashCode(got));
    EXPECT_EQ(got, expected);
}

} // namespace
