/*
 * Answers lookups over thirteen tables read from .dat files, among them items, weapons, town toys,
 * class packages and weapon effects. Initialize fills the tables, the getters then hand out
 * pointers to their records, and Release empties them, so a pointer must not be kept past Release
 * or a refill. Items are found by number and type, and the key of the found item leads on to side
 * tables such as the weapon effects. Weapon records are instead paired with items by position.
 * Sounds and muzzle points may come from another weapon, reached through a chain of base item
 * keys.
 */
#include "Reference/CItemRef.h"

#include "pf/Device.h"

#include <cstring>

namespace
{

// Value of m_byAttribute that the Normal item getters filter by; items with other attributes stay
// out of their results.
constexpr std::uint8_t kAttrNormal = 0;
// Value of m_byAttribute that the Guild getters and IsGuildItem look for.
constexpr std::uint8_t kAttrClan = 1;

// Turns a fixed-width text field into a string. A name that fills the whole field has no
// terminator, so strnlen stops at the field size; a 4-byte field holding "abcd" gives four
// characters and no read beyond it.
std::string TextOf(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

// Shared body of the GetDataAll getters. It stores the addresses of the table's own records, not
// copies, and returns the table's header by value.
template <class Table, class Vec> StBinaryFileHeader CopyAll(const Table& table, Vec& out)
{
    // Clearing first makes a repeated call replace the list, unlike the item list getters below,
    // which append.
    out.clear();
    table.ForEachIndexed([&out](const typename Table::Record& rec) { out.push_back(&rec); });
    return table.GetHeader();
}

} // namespace

bool CItemRef::Initialize()
{
    // The && chain fixes the load order and skips the rest after a failure. Tables loaded before
    // the failing one keep their records, since nothing here clears them; a caller that wants an
    // empty object after false calls Release.
    return m_Items.LoadCSV("item.dat") && m_TownToys.LoadCSV("item_town_toy.dat") &&
           m_AIItems.LoadCSV("ai_item.dat") && m_LeagueCostumes.LoadCSV("league_costume.dat") &&
           m_Weapons.LoadCSV("weapon.dat") && m_Grenades.LoadCSV("grenade.dat") &&
           m_ItemEtcs.LoadCSV("item_etc.dat") && m_NickNames.LoadCSV("nickname.dat") &&
           m_ItemOptions.LoadCSV("option_info.dat") && m_GrenadeExtras.LoadCSV("grenade_extra.dat") &&
           m_ClassPackages.LoadCSV("ClassPackage.dat") && m_Blendings.LoadCSV("blending_info.dat") &&
           m_WeaponEffects.LoadCSV("weapon_effect.dat");
}

// Empties all thirteen tables, which invalidates the record pointers handed out before. A table
// added to the class needs a line here and one in Initialize.
void CItemRef::Release()
{
    m_Items.Clear();
    m_TownToys.Clear();
    m_Weapons.Clear();
    m_Grenades.Clear();
    m_ItemEtcs.Clear();
    m_NickNames.Clear();
    m_AIItems.Clear();
    m_LeagueCostumes.Clear();
    m_ItemOptions.Clear();
    m_GrenadeExtras.Clear();
    m_ClassPackages.Clear();
    m_Blendings.Clear();
    m_WeaponEffects.Clear();
}

// ---- items

const StItemData* CItemRef::GetItemByNumType(std::int32_t itemNumber, std::uint8_t itemType) const
{
    // The number alone does not settle an item, because different types may use the same number;
    // both must match. Null when no record does.
    return m_Items.FindFirst([&](const StItemData& r)
                             { return r.m_nItemNumber == itemNumber && r.m_byItemType == itemType; });
}

const StItemData* CItemRef::GetItemByNumTypeAttr(std::int32_t itemNumber, std::uint8_t itemType,
                                                 std::uint8_t attribute) const
{
    // Needed where one number and type occur with several attributes: GetItemByNumType would stop
    // at the first of them, whatever its attribute.
    return m_Items.FindFirst(
        [&](const StItemData& r) {
            return r.m_nItemNumber == itemNumber && r.m_byItemType == itemType &&
                   r.m_byAttribute == attribute;
        });
}

// Appends to the caller's list without clearing it, so results for several types can be gathered
// by calling it repeatedly.
void CItemRef::GetItemsByType(std::vector<const StItemData*>& out, std::uint8_t itemType) const
{
    m_Items.ForEachIndexed(
        [&](const StItemData& r)
        {
            if (r.m_byItemType == itemType)
                out.push_back(&r);
        });
}

std::vector<const StItemData*> CItemRef::GetItemsByType(std::uint8_t itemType) const
{
    std::vector<const StItemData*> out;
    GetItemsByType(out, itemType);
    return out;
}

void CItemRef::GetItemsByTypeAttr(std::vector<const StItemData*>& out, std::uint8_t itemType,
                                  std::uint8_t attribute) const
{
    // Both tests must hold. The Normal and Guild variants below are this scan with a fixed
    // attribute.
    m_Items.ForEachIndexed(
        [&](const StItemData& r)
        {
            if (r.m_byItemType == itemType && r.m_byAttribute == attribute)
                out.push_back(&r);
        });
}

void CItemRef::GetNormalItemsByItemType(std::vector<const StItemData*>& out, std::uint8_t itemType) const
{
    GetItemsByTypeAttr(out, itemType, kAttrNormal);
}

void CItemRef::GetGuildItemsByItemType(std::vector<const StItemData*>& out, std::uint8_t itemType) const
{
    GetItemsByTypeAttr(out, itemType, kAttrClan);
}

void CItemRef::GetItemsByCashType(std::vector<const StItemData*>& plain, std::vector<const StItemData*>& cash,
                                  std::uint8_t itemType, std::uint8_t attribute) const
{
    m_Items.ForEachIndexed(
        [&](const StItemData& r)
        {
            // Other types and attributes go into neither list. Among the rest, currency 0 goes to
            // plain and any other value to cash: currencies 0, 2, 1 give one plain and two cash
            // entries.
            if (r.m_byItemType != itemType || r.m_byAttribute != attribute)
                return;
            (r.m_byCurrency == 0 ? plain : cash).push_back(&r);
        });
}

void CItemRef::GetItems(std::vector<const StItemData*>& out, const ItemPredicate& predicate) const
{
    // Walks the key map instead of the record positions, which is where the ascending key order
    // comes from.
    for (const auto& entry : m_Items.GetMap())
        if (predicate && predicate(*entry.second))
            out.push_back(entry.second);
}

int CItemRef::GetItemCntByType(std::uint8_t itemType) const
{
    int n = 0;
    m_Items.ForEachIndexed([&](const StItemData& r) { n += r.m_byItemType == itemType ? 1 : 0; });
    return n;
}

int CItemRef::GetItemCntByTypeAttr(std::uint8_t itemType, std::uint8_t attribute) const
{
    int n = 0;
    // The conditional operator binds more loosely than &&, so this adds 1 only when type and
    // attribute both match.
    m_Items.ForEachIndexed([&](const StItemData& r)
                           { n += r.m_byItemType == itemType && r.m_byAttribute == attribute ? 1 : 0; });
    return n;
}

int CItemRef::GetNormalItemCntByItemType(std::uint8_t itemType) const
{
    return GetItemCntByTypeAttr(itemType, kAttrNormal);
}

int CItemRef::GetGuildItemCntByItemType(std::uint8_t itemType) const
{
    return GetItemCntByTypeAttr(itemType, kAttrClan);
}

bool CItemRef::IsGuildItem(std::int32_t itemNumber, std::uint8_t itemType) const
{
    // Tells whether a clan version of this number and type exists in the table, not whether some
    // particular item record is one.
    return GetItemByNumTypeAttr(itemNumber, itemType, kAttrClan) != nullptr;
}

bool CItemRef::IsWeaponItem(const StItemData* item) const
{
    if (item == nullptr)
        return false;
    const std::uint8_t t = item->m_byItemType;
    // Together with IsCostumeItem this splits types 0 to 7 without overlap: 0, 1 and 5 here, 2, 3,
    // 4, 6 and 7 there. A type of 8 or more is neither.
    return t == 0 || t == 1 || t == 5;
}

bool CItemRef::IsCostumeItem(const StItemData* item) const
{
    if (item == nullptr)
        return false;
    const std::uint8_t t = item->m_byItemType;
    return t == 2 || t == 3 || t == 4 || t == 6 || t == 7;
}

bool CItemRef::IsMerchantToyItem(const StItemData* item)
{
    return item != nullptr && item->m_byItemType == 51;
}

// ---- weapons

int CItemRef::FindItemPosition(std::int32_t itemNumber, std::uint8_t itemType) const
{
    const int n = m_Items.GetDataCount();
    for (int i = 0; i < n; ++i)
    {
        const StItemData* r = m_Items.GetDataByIndex(i);
        if (r != nullptr && r->m_nItemNumber == itemNumber && r->m_byItemType == itemType)
            return i;
    }
    return -1;
}

const StWeaponData* CItemRef::GetWeaponByNumType(std::int32_t itemNumber, std::uint8_t itemType) const
{
    // Weapon record i belongs to item record i; the scan covers positions both tables have.
    const int n = m_Weapons.GetDataCount();
    // The bound is the weapon count, not the item count. With 3 weapon records, an item at
    // position 2 yields weapon record 2, while one at position 4 is never reached and the result
    // is null.
    for (int i = 0; i < n; ++i)
    {
        const StItemData* r = m_Items.GetDataByIndex(i);
        // The item table may be shorter than the weapon table; without an item there is nothing
        // left to pair, so the search ends.
        if (r == nullptr)
            return nullptr;
        // The comparison uses the item record's number and type, and the position alone picks the
        // weapon. Reordering either table on its own would therefore return the wrong weapon.
        if (r->m_nItemNumber == itemNumber && r->m_byItemType == itemType)
            return m_Weapons.GetDataByIndex(i);
    }
    return nullptr;
}

// ---- town toys, bots, league costumes, options, etc items

const stItemTownToy* CItemRef::GetTownToyItem(std::uint32_t toyNumber) const
{
    // Larger numbers are refused before the scan, so 300 gives null and is not cut down to 44.
    if (toyNumber > 255)
        return nullptr;
    return m_TownToys.FindFirst([&](const stItemTownToy& r) { return r.m_byToyNumber == toyNumber; });
}

const stItemTownToy* CItemRef::GetTownToyItemByKey(std::int32_t key) const
{
    return m_TownToys.FindFirst([&](const stItemTownToy& r) { return r.m_nKey == key; });
}

StBinaryFileHeader CItemRef::GetDataAll_ItemToy(std::vector<const stItemTownToy*>& out) const
{
    return CopyAll(m_TownToys, out);
}

std::int32_t CItemRef::GetAIEquipItemNumByItemType(std::uint8_t itemType) const
{
    const int n = m_AIItems.GetDataCount();
    if (n == 0)
        return 0;
    // Candidates are collected first, so that each matching AI entry gets the same share in the
    // draw. An item listed twice among the AI items is therefore twice as likely.
    std::vector<const StItemData*> candidates;
    candidates.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        const StAIItemData* ai = m_AIItems.GetDataByIndex(i);
        if (ai == nullptr)
            continue;
        // AI entries hold an item key, which is resolved through the item table's key lookup. An
        // entry whose item is missing drops out below.
        const StItemData* item = m_Items.GetData(ai->m_nItemKey);
        if (item != nullptr && item->m_byItemType == itemType)
            candidates.push_back(item);
    }
    // Must come before the draw: with no candidates the upper bound below would be -1.
    if (candidates.empty())
        return 0;
    // The bounds are the first and last index, so three candidates give a pick from 0 to 2.
    const auto pick = pf::Random::Get().UniformInt(0, static_cast<std::int64_t>(candidates.size()) - 1);
    return candidates[static_cast<std::size_t>(pick)]->m_nItemNumber;
}

void CItemRef::GetLeagueCostumeItems(std::vector<const StLeagueCostumeData*>& out,
                                     const LeagueCostumePredicate& predicate) const
{
    // Works like GetItems: key order, appending, and nothing selected by an empty predicate.
    for (const auto& entry : m_LeagueCostumes.GetMap())
        if (predicate && predicate(*entry.second))
            out.push_back(entry.second);
}

StBinaryFileHeader CItemRef::GetDataAll_ItemOption(std::vector<const StItemOptionData*>& out) const
{
    return CopyAll(m_ItemOptions, out);
}

StBinaryFileHeader CItemRef::GetDataAll_ItemEtc(std::vector<const Table_Item_Etc*>& out) const
{
    return CopyAll(m_ItemEtcs, out);
}

int CItemRef::GetItemEtcCntByItemType(std::uint8_t etcType) const
{
    int n = 0;
    m_ItemEtcs.ForEachIndexed([&](const Table_Item_Etc& r) { n += r.m_byEtcType == etcType ? 1 : 0; });
    return n;
}

// ---- class packages

const StClassPackageRewardItemData* CItemRef::FindClassPackage(std::uint8_t packageNumber) const
{
    // Common lookup of the three package getters below. If a package number occurs twice, the
    // first record answers.
    return m_ClassPackages.FindFirst([&](const StClassPackageRewardItemData& r)
                                     { return r.m_byPackageNumber == packageNumber; });
}

std::uint8_t CItemRef::GetStartGradeClassPackage(std::uint8_t packageNumber) const
{
    const auto* r = FindClassPackage(packageNumber);
    // An unknown package gives 0, which a caller cannot tell from a stored grade of 0.
    return r == nullptr ? 0 : r->m_byStartGrade;
}

std::uint8_t CItemRef::GetMaxCountClassPackage(std::uint8_t packageNumber) const
{
    const auto* r = FindClassPackage(packageNumber);
    return r == nullptr ? 0 : r->m_byMaxCount;
}

// Falls back to 1, not to 0 as the two getters above do, for an unknown package or a slot outside
// the array. A stored count of 0 is returned as it is.
std::uint8_t CItemRef::GetRewardCountClassPackageItem(std::uint8_t packageNumber, int slot) const
{
    const auto* r = FindClassPackage(packageNumber);
    if (r == nullptr)
        return 1;
    // The check keeps the index inside m_aSlots. It comes after the package lookup, so a bad slot
    // of an unknown package is not logged.
    if (slot < 0 || slot >= kClassPackageRewardSlots)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Reference",
                                 "[Reference]class package slot %d out of range", slot);
        return 1;
    }
    return r->m_aSlots[slot].m_byCount;
}

void CItemRef::GetItemsByClassPackageReward(ClassPackageRewards& out, int slotCount) const
{
    // Limits the loop to the slots a record has. Zero or a negative count needs no check, as the
    // loop then does not run and no entry is made.
    if (slotCount > kClassPackageRewardSlots)
        slotCount = kClassPackageRewardSlots;
    m_ClassPackages.ForEachIndexed(
        [&](const StClassPackageRewardItemData& pkg)
        {
            for (int i = 0; i < slotCount; ++i)
            {
                const StClassPackageRewardSlot& slot = pkg.m_aSlots[i];
                // An empty slot still takes a place so that entries line up with slot numbers.
                if (slot.m_nItemKey == 0 || slot.m_byCount == 0)
                {
                    // The first item record stands in as the filler. For slots holding item 10,
                    // nothing and item 12, the list becomes item 10, the first record, item 12.
                    // Indexing the map creates the package's entry on first use.
                    out[pkg.m_byPackageNumber].push_back(m_Items.GetDataByIndex(0));
                    continue;
                }
                // An unknown item takes no place, and opens no entry of its own.
                const std::int32_t key = slot.m_nItemKey;
                if (const StItemData* item =
                        m_Items.FindFirst([key](const StItemData& r) { return r.m_nKey == key; }))
                    out[pkg.m_byPackageNumber].push_back(item);
            }
        });
}

// ---- grenades, weapon effects, blending

const StGrenadeExtraData* CItemRef::GetGrenadeExtra(std::int32_t grenadeNumber) const
{
    return m_GrenadeExtras.FindFirst([&](const StGrenadeExtraData& r)
                                     { return r.m_nGrenadeNumber == grenadeNumber; });
}

const StWeaponEffect* CItemRef::GetWeaponEffectByItemKey(std::int32_t itemKey) const
{
    // Every cartridge, muzzle point and sound lookup below goes through this scan; the first
    // record with the key counts.
    return m_WeaponEffects.FindFirst([&](const StWeaponEffect& r) { return r.m_nItemKey == itemKey; });
}

std::uint8_t CItemRef::GetWeaponCartridgeType(std::int32_t itemKey) const
{
    const StWeaponEffect* e = GetWeaponEffectByItemKey(itemKey);
    // Reads the weapon's own record and does not follow m_nBaseItemKey, unlike the muzzle point
    // and sound lookups.
    return e == nullptr ? 0 : e->m_byCartridgeType;
}

std::uint8_t CItemRef::GetWeaponCartridgeType(std::int32_t itemNumber, std::uint8_t itemType) const
{
    const StItemData* item = GetItemByNumType(itemNumber, itemType);
    // Weapon effects are filed by item key, so number and type are first translated into a key
    // through the item table.
    return item == nullptr ? 0 : GetWeaponCartridgeType(item->m_nKey);
}

std::uint8_t CItemRef::GetWeaponCartridgeType(const StWeaponData* weapon) const
{
    return weapon == nullptr ? 0 : GetWeaponCartridgeType(weapon->m_nItemNumber, weapon->m_byItemType);
}

// Follows the base keys in a loop, despite the name. If key 30 has a zero point and base 20, and
// 20 has a zero point and base 10, the point of 10 is returned at the third lookup.
DatVec3 CItemRef::RecursiveFindBaseWeaponShotPoint(std::int32_t itemKey) const
{
    // A chain can visit each record once; more lookups than records means a cycle.
    const int limit = m_WeaponEffects.GetDataCount();
    for (int step = 0; step < limit; ++step)
    {
        const StWeaponEffect* e = GetWeaponEffectByItemKey(itemKey);
        if (e == nullptr)
            break;
        // A zero vector means that the record has no point of its own, so the search moves on to
        // its base.
        if (!e->m_vMuzzlePoint.IsZero())
            return e->m_vMuzzlePoint;
        // Zero or a negative base key marks the end of the chain.
        if (e->m_nBaseItemKey <= 0)
            break;
        itemKey = e->m_nBaseItemKey;
    }
    return DatVec3{0.0f, 0.0f, 0.0f};
}

DatVec3 CItemRef::GetWeaponShotPoint(std::int32_t itemKey) const
{
    const StWeaponEffect* e = GetWeaponEffectByItemKey(itemKey);
    if (e == nullptr)
        return DatVec3{0.0f, 0.0f, 0.0f};
    // A base key takes precedence: the record's own point is not looked at, even when it is not
    // zero. Only a weapon without a base uses its own.
    if (e->m_nBaseItemKey > 0)
        return RecursiveFindBaseWeaponShotPoint(e->m_nBaseItemKey);
    return e->m_vMuzzlePoint;
}

DatVec3 CItemRef::GetWeaponShotPoint(std::int32_t itemNumber, std::uint8_t itemType) const
{
    const StItemData* item = GetItemByNumType(itemNumber, itemType);
    return item == nullptr ? DatVec3{0.0f, 0.0f, 0.0f} : GetWeaponShotPoint(item->m_nKey);
}

DatVec3 CItemRef::GetWeaponShotPoint(const StWeaponData* weapon) const
{
    return weapon == nullptr ? DatVec3{0.0f, 0.0f, 0.0f}
                             : GetWeaponShotPoint(weapon->m_nItemNumber, weapon->m_byItemType);
}

std::string CItemRef::RecursiveFindBaseWeaponSound(std::int32_t itemKey) const
{
    // Same bound as for the muzzle point: with 3 records, two that name each other as base end the
    // loop after three lookups.
    const int limit = m_WeaponEffects.GetDataCount();
    for (int step = 0; step < limit; ++step)
    {
        const StWeaponEffect* e = GetWeaponEffectByItemKey(itemKey);
        if (e == nullptr)
            break;
        std::string name = TextOf(e->m_szSoundName, sizeof e->m_szSoundName);
        // Stops at the first name found. At the end of the chain the name may still be empty, and
        // it is returned that way to say there is none.
        if (!name.empty() || e->m_nBaseItemKey <= 0)
            return name;
        itemKey = e->m_nBaseItemKey;
    }
    return std::string();
}

void CItemRef::GetWeaponSounds(std::map<std::int32_t, std::string>& out, std::uint8_t itemType,
                               const std::string& extension, const std::string& folder) const
{
    for (const StItemData* item : GetItemsByType(itemType))
    {
        const StWeaponEffect* e = GetWeaponEffectByItemKey(item->m_nKey);
        if (e == nullptr)
            continue;
        std::string name = TextOf(e->m_szSoundName, sizeof e->m_szSoundName);
        // The weapon's own name wins and the base is asked only when it is empty, the reverse of
        // GetWeaponShotPoint.
        if (name.empty() && e->m_nBaseItemKey > 0)
            name = RecursiveFindBaseWeaponSound(e->m_nBaseItemKey);
        // Skipped items leave no entry, so a later item with the same number can still supply the
        // sound.
        if (name.empty())
            continue;
        // Without a folder the slash is left out too, so the path does not begin with one. Folder
        // "snd", name "shot" and extension ".ogg" give "snd/shot.ogg".
        if (!folder.empty())
            name = folder + "/" + name;
        // emplace leaves an existing entry alone, including one the caller had in the map
        // beforehand. The braces pass a copy of the number rather than a reference to the record's
        // field.
        out.emplace(std::int32_t{item->m_nItemNumber}, name + extension);
    }
}

const StBlendingInfo* CItemRef::GetBlendingInfo(std::int32_t itemKey) const
{
    return m_Blendings.FindFirst([&](const StBlendingInfo& r) { return r.m_nItemKey == itemKey; });
}

std::vector<std::string> CItemRef::GetBlendingTargetMeshes(const StBlendingInfo* info)
{
    std::vector<std::string> meshes;
    if (info == nullptr)
        return meshes;
    // The loop variable has to be a reference: a by-value auto would decay to a pointer, and
    // sizeof below would give the pointer's size instead of the field's.
    for (const auto& mesh : info->m_aszTargetMeshes)
    {
        std::string name = TextOf(mesh, sizeof mesh);
        // Empty names are dropped and the rest close up, so "a", "", "b" gives two entries and an
        // index in the result is not a field position.
        if (!name.empty())
            meshes.push_back(std::move(name));
    }
    return meshes;
}

// ---- filling interface

StItemData* CItemRef::AllocItem(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize)
{
    // The three sizes share one type, so the compiler does not notice a swapped pair; the order is
    // record size, count, data size in all the Alloc functions.
    return m_Items.Alloc(recordSize, count, dataSize);
}
StWeaponData* CItemRef::AllocItemWeapon(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize)
{
    return m_Weapons.Alloc(recordSize, count, dataSize);
}
stItemTownToy* CItemRef::AllocItemToy(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize)
{
    return m_TownToys.Alloc(recordSize, count, dataSize);
}
StAIItemData* CItemRef::AllocItemAIItems(std::uint64_t recordSize, std::uint64_t count,
                                         std::uint64_t dataSize)
{
    return m_AIItems.Alloc(recordSize, count, dataSize);
}
StLeagueCostumeData* CItemRef::AllocItemLeagueCostumes(std::uint64_t recordSize, std::uint64_t count,
                                                       std::uint64_t dataSize)
{
    return m_LeagueCostumes.Alloc(recordSize, count, dataSize);
}
StNickNameData* CItemRef::AllocItemNickName(std::uint64_t recordSize, std::uint64_t count,
                                            std::uint64_t dataSize)
{
    return m_NickNames.Alloc(recordSize, count, dataSize);
}
StItemOptionData* CItemRef::AllocItemOption(std::uint64_t recordSize, std::uint64_t count,
                                            std::uint64_t dataSize)
{
    return m_ItemOptions.Alloc(recordSize, count, dataSize);
}
Table_Item_Etc* CItemRef::AllocItemEtc(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize)
{
    return m_ItemEtcs.Alloc(recordSize, count, dataSize);
}
StGrenadeData* CItemRef::AllocItemGrenade(std::uint64_t recordSize, std::uint64_t count,
                                          std::uint64_t dataSize)
{
    return m_Grenades.Alloc(recordSize, count, dataSize);
}

StGrenadeExtraData* CItemRef::AllocItemGrenadeExtra(std::uint64_t recordSize, std::uint64_t count,
                                                    std::uint64_t dataSize)
{
    return m_GrenadeExtras.Alloc(recordSize, count, dataSize);
}

StWeaponEffect* CItemRef::AllocItemWeaponEffect(std::uint64_t recordSize, std::uint64_t count,
                                                std::uint64_t dataSize)
{
    return m_WeaponEffects.Alloc(recordSize, count, dataSize);
}
