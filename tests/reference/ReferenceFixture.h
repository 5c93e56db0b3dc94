// Shared fixture of the data-table tests: a temp folder of .dat files as the only search root.
#pragma once

#include "Reference/ReferenceManager.h"
#include "pf/Assets.h"
#include "support/DatWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace reftest
{

// Header as the table tool writes it: record size, record count, data size.
template <class Rec> testsupport::DatWriter DatOf(const std::vector<Rec>& records)
{
    testsupport::DatWriter w;
    // Two 16-byte records give 16, 2 and 32. An empty vector still produces a header, with the
    // record size followed by 0 and 0, which is a valid table without records.
    w.Header(sizeof(Rec), records.size(), records.size() * sizeof(Rec));
    for (const Rec& r : records)
        w.Add(r);
    return w;
}

template <std::size_t N> void SetText(char (&field)[N], const char* text)
{
    // Clearing first keeps old bytes out of the file, and copying at most N - 1 characters leaves
    // the final zero in place. A longer text is cut.
    std::memset(field, 0, N);
    std::strncpy(field, text, N - 1);
}

class ReferenceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.Ok());
        pf::Files::Get().AddSearchRoot(m_dir.Path());
    }
    void TearDown() override
    {
        // The owners are static and outlive the test. Release leaves the heroes loaded, so they
        // need their own call; without it the next test would still find them.
        ReferenceManager::Release();
        ReferenceManager::Character.Release();
    }

    template <class Rec> void Write(const std::string& name, const std::vector<Rec>& records)
    {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(DatOf(records).WriteTo(m_dir.File(name)));
    }
    void WriteBytes(const std::string& name, const std::vector<std::uint8_t>& bytes)
    {
        ASSERT_TRUE(m_dir.Write(name, bytes));
    }

    // Zero-record files for every file of the item owner not written yet, so that it loads them all.
    void FillMissingItemFiles()
    {
        FillMissing<StItemData>("item.dat");
        FillMissing<stItemTownToy>("item_town_toy.dat");
        FillMissing<StAIItemData>("ai_item.dat");
        FillMissing<StLeagueCostumeData>("league_costume.dat");
        FillMissing<StWeaponData>("weapon.dat");
        FillMissing<StGrenadeData>("grenade.dat");
        FillMissing<Table_Item_Etc>("item_etc.dat");
        FillMissing<StNickNameData>("nickname.dat");
        FillMissing<StItemOptionData>("option_info.dat");
        FillMissing<StGrenadeExtraData>("grenade_extra.dat");
        FillMissing<StClassPackageRewardItemData>("ClassPackage.dat");
        FillMissing<StBlendingInfo>("blending_info.dat");
        FillMissing<StWeaponEffect>("weapon_effect.dat");
    }
    // Loads the item owner after filling in its missing files.
    void LoadItems()
    {
        // Tests write their own tables before calling LoadItems. Initialize stops at the first
        // missing file, so the gaps must be filled before it runs.
        FillMissingItemFiles();
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
    }

    testsupport::TempDir m_dir{"reftest"};
    testsupport::FreshRuntime m_runtime;

private:
    template <class Rec> void FillMissing(const std::string& name)
    {
        // A file that is already there is kept, so the records a test wrote are never replaced by
        // an empty table.
        if (!std::filesystem::exists(m_dir.File(name)))
            Write<Rec>(name, {});
    }
};

inline StItemData MakeItem(std::int32_t key, std::int32_t number, std::uint8_t type, std::uint8_t attr = 0,
                           std::uint8_t currency = 0)
{
    StItemData r{};
    r.m_nKey = key;
    r.m_nItemNumber = number;
    r.m_byItemType = type;
    r.m_byAttribute = attr;
    r.m_byCurrency = currency;
    // The name follows from the key, so key 101 gives "item101". Fields not set here stay zero.
    SetText(r.m_szName, ("item" + std::to_string(key)).c_str());
    return r;
}

inline StWeaponData MakeWeapon(std::int32_t key, std::int32_t number, std::uint8_t type, std::int32_t damage)
{
    StWeaponData w{};
    w.m_nKey = key;
    w.m_nItemNumber = number;
    w.m_byItemType = type;
    w.m_nDamage = damage;
    return w;
}

} // namespace reftest
