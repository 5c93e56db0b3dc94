#include "ReferenceFixture.h"

#include "BuildSettings.h"
#include "Reference/DatLayoutRegistry.h"
#include "Reference/DatTextCompiler.h"
#include "pf/Runtime.h"

#include <fstream>
#include <set>
#include <sstream>

using reftest::ReferenceTest;

namespace
{

class DatTextCompilerTest : public ReferenceTest
{
protected:
    void Compile(const std::string& file, const std::string& source)
    {
        const auto r = DatTextCompiler::Compile(source, DatLayoutRegistry::FindByFile(file));
        ASSERT_TRUE(r.ok) << r.error;
        WriteBytes(file, r.bytes);
    }
};

TEST_F(DatTextCompilerTest, SourceRoundTripsThroughTheLoader)
{
    Compile("buff.dat", "# buffs\n"
                        "columns m_nBuffId m_fArg1 m_fDuration\n"
                        "6 1.25 8   # arg2 left out: zero\n"
                        "-7 0x10 2.5e-1\n");
    ASSERT_TRUE(ReferenceManager::Buff.Initialize());
    EXPECT_FLOAT_EQ(ReferenceManager::Buff.GetfBuffDuration(6), 8);
    EXPECT_FLOAT_EQ(ReferenceManager::Buff.GetfArg1(6), 1.25f);
    EXPECT_EQ(ReferenceManager::Buff.GetfArg2(6), 0.0f);
    EXPECT_FLOAT_EQ(ReferenceManager::Buff.GetfArg1(static_cast<std::uint32_t>(-7)), 16);
    EXPECT_EQ(+ReferenceManager::Buff.Buffs().GetHeader().m_nRecordSize, 16u);
    EXPECT_EQ(+ReferenceManager::Buff.Buffs().GetHeader().m_nDataSize, 32u);

    // Sub-records, 3-D points, rows of texts, escapes and continued lines.
    Compile("ClassPackage.dat", "layout StClassPackageRewardItemData\n"
                                "1 10 5 1 \\\n   101 1  0 0  151 3\n");
    Compile("weapon_effect.dat", "columns m_nItemKey m_vMuzzlePoint m_szSoundName m_nBaseItemKey\n"
                                 "101 0.5 -1 2 \"say \\\"hi\\\"\\x21\" 7\n");
    Compile("blending_info.dat", "columns m_nItemKey m_aszTargetMeshes\n"
                                 "5 a \"\" \"c d\"\n");
    LoadItems();
    const CItemRef& item = ReferenceManager::Item;
    const StClassPackageRewardItemData* p = item.ClassPackages().GetData(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(+p->m_byPackageNumber, 10);
    EXPECT_EQ(+p->m_aSlots[2].m_nItemKey, 151);
    EXPECT_EQ(+p->m_aSlots[2].m_byCount, 3);
    EXPECT_EQ(+p->m_aSlots[3].m_nItemKey, 0);
    const StWeaponEffect* e = item.WeaponEffects().GetData(101);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(+e->m_vMuzzlePoint.y, -1);
    EXPECT_EQ(+e->m_nBaseItemKey, 7);
    EXPECT_STREQ(e->m_szSoundName, "say \"hi\"!");
    EXPECT_EQ(CItemRef::GetBlendingTargetMeshes(item.GetBlendingInfo(5)),
              (std::vector<std::string>{"a", "c d"}));
}

TEST(DatTextCompilerErrors, BadSourcesNameTheLineAndWhy)
{
    struct Case
    {
        const char* file;
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"buff.dat", "6 1 2 3 4\n", "line 1: too many values"},
        {"buff.dat", "\n\n6 x\n", "line 3: m_fDuration: 'x' is not a number"},
        {"buff.dat", "2147483648\n", "line 1: m_nBuffId: '2147483648' is not a signed 32-bit"},
        {"DailyBonusItem.dat", "1 256 0\n", "line 1: m_byRewardKind: '256' is not an unsigned 8-bit"},
        {"DailyBonusItem.dat", "1 -1 0\n", "is not an unsigned 8-bit"},
        {"buff.dat", "columns m_nBuffId m_fNothing\n", "line 1: no field m_fNothing"},
        {"buff.dat", "columns m_nBuffId m_nBuffId\n", "named twice"},
        {"buff.dat", "layout StItemData\n", "does not belong to this file"},
        {"no_such_table.dat", "1 2 3\n", "no layout"},
        {"no_such_table.dat", "layout StNoSuch\n", "unknown layout StNoSuch"},
        {"character.dat",
         "1 \""
         "0123456789012345678901234567890123456789012345678901234567890123"
         "\"\n",
         "does not fit 64 bytes"},
        {"character.dat", "1 \"open\n", "unterminated text"},
        {"character.dat", "1 \"bad \\q\"\n", "unknown escape"},
        {"buff.dat", "6\nlayout StBuffData\n", "layout must come once, before the records"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.source);
        const auto r = DatTextCompiler::Compile(c.source, DatLayoutRegistry::FindByFile(c.file));
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        EXPECT_TRUE(r.bytes.empty());
    }
}

std::string ReadText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The sample set: every source compiles to the .dat the build made, and the tables agree with each other.
class SampleTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        pf::Files::Get().AddSearchRoot(std::string(BuildSettings::kBuildResourcesDir) + "/tables");
    }
    void TearDown() override
    {
        ReferenceManager::Release();
        ReferenceManager::Character.Release();
        pf::Runtime::ResetForTest();
    }
};

TEST_F(SampleTablesTest, EverySourceMatchesItsBuiltTable)
{
    for (const auto& l : DatLayoutRegistry::All())
    {
        if (l.file == nullptr)
            continue;
        SCOPED_TRACE(l.file);
        std::string base = l.file;
        base = base.substr(0, base.size() - 4);
        const std::string source =
            ReadText(std::string(BuildSettings::kSourceResourcesDir) + "/tables/" + base + ".tbl");
        ASSERT_FALSE(source.empty());
        const auto r = DatTextCompiler::Compile(source, &l);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_GT(r.records, 0u);
        auto built = pf::Files::Get().ReadAll(l.file);
        ASSERT_TRUE(built.has_value());
        EXPECT_EQ(*built, r.bytes);
    }
}

TEST_F(SampleTablesTest, SampleTablesLoadAndAgree)
{
    EXPECT_TRUE(ReferenceManager::Initialize());
    const CItemRef& item = ReferenceManager::Item;
    ASSERT_TRUE(ReferenceManager::Item.Initialize()); // every file of the item owner is in the set
    ASSERT_TRUE(ReferenceManager::Buff.IsLoad());
    ASSERT_EQ(ReferenceManager::DailyBonus.Days().GetDataCount(), 14);

    // Every item type, every weapon kind.
    for (std::uint8_t t : {0, 1, 2, 3, 4, 5, 6, 7, 51})
        EXPECT_GT(item.GetItemCntByType(t), 0) << int(t);
    std::set<int> kinds;
    for (const auto& e : item.Weapons().GetMap())
        kinds.insert(e.second->m_byItemType == 5 ? -1 : e.second->m_byWeaponType);
    for (int k = 0; k <= 8; ++k)
        EXPECT_EQ(kinds.count(k), 1u) << k;

    // Weapon record i belongs to item record i.
    for (int i = 0; i < item.Weapons().GetDataCount(); ++i)
    {
        const StWeaponData* w = item.Weapons().GetDataByIndex(i);
        const StItemData* it = item.Items().GetDataByIndex(i);
        ASSERT_NE(w, nullptr);
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(+w->m_nItemNumber, +it->m_nItemNumber) << i;
        EXPECT_EQ(+w->m_byItemType, +it->m_byItemType) << i;
        EXPECT_EQ(item.GetWeaponByNumType(it->m_nItemNumber, it->m_byItemType), w);
    }
    // Throwables have grenade records; keys named by side tables exist.
    for (const StItemData* g : item.GetItemsByType(5))
        EXPECT_NE(item.Grenades().GetData(g->m_nItemNumber), nullptr);
    for (const auto& e : item.AIItems().GetMap())
        EXPECT_NE(item.Items().GetData(e.first), nullptr) << e.first;
    for (const auto& e : item.WeaponEffects().GetMap())
    {
        EXPECT_NE(item.Items().GetData(e.first), nullptr) << e.first;
        if (e.second->m_nBaseItemKey > 0)
        {
            EXPECT_NE(item.WeaponEffects().GetData(e.second->m_nBaseItemKey), nullptr);
        }
    }
    for (const auto& e : item.ClassPackages().GetMap())
        for (const auto& slot : e.second->m_aSlots)
        {
            if (slot.m_nItemKey != 0)
            {
                EXPECT_NE(item.Items().GetData(slot.m_nItemKey), nullptr) << +slot.m_nItemKey;
            }
        }
    for (const auto& e : ReferenceManager::DailyBonus.Days().GetMap())
        for (std::int32_t k :
             {std::int32_t{e.second->m_nFirstReward}, std::int32_t{e.second->m_nSecondReward}})
        {
            if (k != 0)
            {
                EXPECT_NE(ReferenceManager::DailyBonus.BonusItems().GetData(k), nullptr) << k;
            }
        }
    std::map<std::int32_t, std::string> sounds;
    item.GetWeaponSounds(sounds, 0, ".ogg", "");
    EXPECT_EQ(sounds[2], "shot_splash_rifle.ogg"); // inherited from the rifle
    EXPECT_EQ(ReferenceManager::Character.GetCharName(22), "Cook");
    for (std::uint32_t id = 6; id <= 11; ++id)
        EXPECT_GT(ReferenceManager::Buff.GetfArg1(id), 0.0f) << id;
}

} // namespace
