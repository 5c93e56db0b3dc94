/*
 * Checks the weapon effect, grenade and blending lookups of CItemRef on small tables written by
 * the fixture. An effect record can name a base item, and muzzle points and sounds are inherited
 * along these links, which the test data arranges as chains, a cycle and a record that is its own
 * base. SetUp writes the tables before LoadItems reads them, and the tests then query the shared
 * ReferenceManager::Item. The last test replaces the effect table and loads again.
 */
#include "ReferenceFixture.h"

using reftest::MakeItem;
using reftest::MakeWeapon;
using reftest::ReferenceTest;
using reftest::SetText;

namespace
{

StWeaponEffect Effect(std::int32_t key, std::uint8_t cartridge, std::int32_t base, DatVec3 muzzle,
                      const char* sound)
{
    // Value initialization zeroes the fields that are not set below, so no stray bytes reach the
    // file.
    StWeaponEffect e{};
    e.m_nItemKey = key;
    e.m_byCartridgeType = cartridge;
    e.m_nBaseItemKey = base;
    e.m_vMuzzlePoint = muzzle;
    SetText(e.m_szSoundName, sound);
    return e;
}

bool Same(const DatVec3& a, const DatVec3& b)
{
    // Exact comparison is fine here because points are stored and read back without arithmetic.
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

class WeaponEffectTest : public ReferenceTest
{
protected:
    void SetUp() override
    {
        ReferenceTest::SetUp();
        // Items tie a weapon's number and type to its effect key: number 2 of type 0 is item 102,
        // and number 1 is item 101 for type 0 but 105 for type 1.
        Write<StItemData>("item.dat", {MakeItem(101, 1, 0), MakeItem(102, 2, 0), MakeItem(103, 3, 0),
                                       MakeItem(104, 4, 0), MakeItem(105, 1, 1), MakeItem(106, 5, 0),
                                       MakeItem(107, 6, 0), MakeItem(108, 7, 0)});
        Write<StWeaponData>("weapon.dat",
                            {MakeWeapon(1, 1, 0, 20), MakeWeapon(2, 2, 0, 20), MakeWeapon(3, 3, 0, 20)});
        // The records form the chain 103 -> 102 -> 101. The second record for 101 stands last, so
        // a lookup that takes the first match and one that takes the last give different results.
        Write<StWeaponEffect>("weapon_effect.dat",
                              {
                                  Effect(101, 1, 0, {0, 1, 2}, "rifle"),
                                  Effect(102, 6, 101, {5, 5, 5}, ""),     // own point, but a base: base wins
                                  Effect(103, 0, 102, {0, 0, 0}, ""),     // two links to a sound
                                  Effect(104, 0, 0, {0, 0, 0}, ""),       // nothing at all
                                  Effect(105, 1, 0, {1, 1, 1}, "pistol"), // secondary
                                  Effect(106, 0, 107, {0, 0, 0}, ""),     // cycle 106 -> 107 -> 106
                                  Effect(107, 0, 106, {0, 0, 0}, ""),
                                  Effect(108, 0, 108, {0, 0, 0}, ""), // its own base
                                  Effect(101, 3, 0, {9, 9, 9}, "late duplicate"),
                              });
        StGrenadeData g{};
        g.m_nGrenadeNumber = 2;
        g.m_fEffectArea = 625;
        Write<StGrenadeData>("grenade.dat", {g});
        // Two records share the number 3, with different values, to show which one a lookup
        // returns.
        Write<StGrenadeExtraData>("grenade_extra.dat",
                                  {StGrenadeExtraData{3, 0, 0.5f, 6, 1}, StGrenadeExtraData{3, 0, 9, 9, 9}});
        StBlendingInfo b{};
        b.m_nItemKey = 101;
        // Slots 1 and 3 are filled and the others left empty, so reading must not stop at the
        // first gap.
        SetText(b.m_aszTargetMeshes[1], "glass");
        SetText(b.m_aszTargetMeshes[3], "ring");
        StBlendingInfo none{};
        none.m_nItemKey = 102;
        Write<StBlendingInfo>("blending_info.dat", {b, none});
        LoadItems();
    }
    const CItemRef& Ref() { return ReferenceManager::Item; }
};

TEST_F(WeaponEffectTest, LookupsScanInFileOrder)
{
    // Scans find the first record of a key, not the key map's last.
    ASSERT_NE(Ref().GetWeaponEffectByItemKey(101), nullptr);
    // The scan returns the first record for 101, with cartridge type 1, while GetData returns the
    // last, with type 3. Swapping one lookup for the other changes the result when keys repeat.
    EXPECT_EQ(+Ref().GetWeaponEffectByItemKey(101)->m_byCartridgeType, 1);
    ASSERT_NE(Ref().WeaponEffects().GetData(101), nullptr);
    EXPECT_EQ(+Ref().WeaponEffects().GetData(101)->m_byCartridgeType, 3);
    EXPECT_EQ(Ref().GetWeaponCartridgeType(102), 6);
    EXPECT_EQ(Ref().GetWeaponCartridgeType(2, 0), 6);
    // A number and type without an item gives 0, as do a null weapon and an unknown key.
    EXPECT_EQ(Ref().GetWeaponCartridgeType(9, 0), 0);
    EXPECT_EQ(Ref().GetWeaponCartridgeType(Ref().GetWeaponByNumType(2, 0)), 6);
    EXPECT_EQ(Ref().GetWeaponCartridgeType(static_cast<const StWeaponData*>(nullptr)), 0);
    EXPECT_EQ(Ref().GetWeaponCartridgeType(999), 0);
    ASSERT_NE(Ref().GetGrenadeExtra(3), nullptr);
    EXPECT_FLOAT_EQ(+Ref().GetGrenadeExtra(3)->m_fGrowTime, 0.5f);
    EXPECT_EQ(Ref().GetGrenadeExtra(1), nullptr);
    ASSERT_NE(Ref().Grenades().GetData(2), nullptr);
    EXPECT_FLOAT_EQ(+Ref().Grenades().GetData(2)->m_fEffectArea, 625.0f);
}

TEST_F(WeaponEffectTest, ShotPointsInheritThroughBaseWeapons)
{
    struct Case
    {
        std::int32_t key;
        DatVec3 shot, recursive;
    };
    // The two lookups differ in where they start. GetWeaponShotPoint goes to the base when there
    // is one, so 102 gives the point of 101. The recursive walk tries the record itself first, so
    // 102 gives its own {5, 5, 5}. For 103 both reach 102 and stop there. A zero point counts as
    // none.
    const Case cases[] = {
        {101, {0, 1, 2}, {0, 1, 2}},
        {102, {0, 1, 2}, {5, 5, 5}}, // the base's point, the recursive walk its own
        {103, {5, 5, 5}, {5, 5, 5}}, // the walk stops at the first point on the way
        {104, {0, 0, 0}, {0, 0, 0}},
        {999, {0, 0, 0}, {0, 0, 0}},
        {106, {0, 0, 0}, {0, 0, 0}}, // a cycle ends with none
        {108, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(Same(Ref().GetWeaponShotPoint(c.key), c.shot));
        EXPECT_TRUE(Same(Ref().RecursiveFindBaseWeaponShotPoint(c.key), c.recursive));
    }
    // Number 3 of type 0 is item 103, so this must match the lookup by key.
    EXPECT_TRUE(Same(Ref().GetWeaponShotPoint(3, 0), {5, 5, 5}));
    EXPECT_TRUE(Same(Ref().GetWeaponShotPoint(Ref().GetWeaponByNumType(2, 0)), {0, 1, 2}));
    EXPECT_TRUE(Ref().GetWeaponShotPoint(static_cast<const StWeaponData*>(nullptr)).IsZero());
    EXPECT_TRUE(Ref().GetWeaponShotPoint(8, 0).IsZero());
}

TEST_F(WeaponEffectTest, SoundsInheritAndCyclesEndWithNone)
{
    // The walk goes through 102 to 101, two links, and takes the sound there.
    EXPECT_EQ(Ref().RecursiveFindBaseWeaponSound(103), "rifle");
    EXPECT_EQ(Ref().RecursiveFindBaseWeaponSound(102), "rifle");
    EXPECT_EQ(Ref().RecursiveFindBaseWeaponSound(104), "");
    // 106 and 107 name each other as base, so the walk must notice that it is going in circles, or
    // this call would not return.
    EXPECT_EQ(Ref().RecursiveFindBaseWeaponSound(106), "");
    EXPECT_EQ(Ref().RecursiveFindBaseWeaponSound(108), "");

    std::map<std::int32_t, std::string> sounds = {{3, "kept"}};
    Ref().GetWeaponSounds(sounds, 0, ".ogg", "");
    // The map is filled by weapon number. Number 3 would resolve to the rifle sound through item
    // 103, but an entry already there is not overwritten. Numbers whose walk finds no sound, such
    // as 4, get no entry.
    EXPECT_EQ(sounds, (std::map<std::int32_t, std::string>{{1, "rifle.ogg"}, {2, "rifle.ogg"}, {3, "kept"}}));
    std::map<std::int32_t, std::string> secondary;
    Ref().GetWeaponSounds(secondary, 1, ".ogg", "sound/gun");
    // The folder goes in front with a slash and the extension behind. Type 1 selects item 105, so
    // the rifle of type 0 does not appear.
    EXPECT_EQ(secondary, (std::map<std::int32_t, std::string>{{1, "sound/gun/pistol.ogg"}}));
}

TEST_F(WeaponEffectTest, BlendingTargets)
{
    const StBlendingInfo* b = Ref().GetBlendingInfo(101);
    ASSERT_NE(b, nullptr);
    // Empty slots are left out and the names keep their slot order.
    EXPECT_EQ(CItemRef::GetBlendingTargetMeshes(b), (std::vector<std::string>{"glass", "ring"}));
    EXPECT_TRUE(CItemRef::GetBlendingTargetMeshes(Ref().GetBlendingInfo(102)).empty());
    EXPECT_EQ(Ref().GetBlendingInfo(103), nullptr);
    EXPECT_TRUE(CItemRef::GetBlendingTargetMeshes(nullptr).empty());
}

TEST_F(WeaponEffectTest, ALongChainWithinTheTableStillResolves)
{
    // Every record inherits from the next; only the last has a point and a sound.
    std::vector<StWeaponEffect> chain;
    // Keys run from 1000 to 1039, each with the next as its base, and 1039 has base 0. Resolving
    // 1000 follows 39 links, so a limit meant to stop cycles must not be shorter than the table
    // allows.
    const int n = 40;
    for (int i = 0; i < n; ++i)
        chain.push_back(Effect(1000 + i, 0, i + 1 < n ? 1001 + i : 0, {0, 0, 0}, ""));
    chain.back().m_vMuzzlePoint = {1, 2, 3};
    SetText(chain.back().m_szSoundName, "end");
    Write<StWeaponEffect>("weapon_effect.dat", chain);
    // The file written in SetUp has been replaced, and the new records are seen only after this
    // second load.
    LoadItems();
    EXPECT_TRUE(Same(Ref().GetWeaponShotPoint(1000), {1, 2, 3}));
    EXPECT_EQ(Ref().RecursiveFindBaseWeaponSound(1000), "end");
}

} // namespace
