// Owner of the item table, the weapon table and their eleven side tables (ReferenceManager::Item).
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/ItemData.h"
#include "Reference/ItemSideData.h"
#include "Reference/WeaponEffectData.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Holds the tables by value and gives out const pointers into them, so the object must outlive its
// users. Most lookups scan the records one by one and cost time in proportion to the table; code
// that already has a key can use the tables' own lookup through the accessors at the end. Null
// pointers, zero values or empty strings report a miss, except where a method says otherwise. The
// class does no locking, so filling or releasing it while another thread reads must be prevented
// by the caller.
class CItemRef
{
public:
    using ItemTable = CSV_DATA<std::int32_t, StItemData>;
    using TownToyTable = CSV_DATA<std::int32_t, stItemTownToy>;
    using AIItemTable = CSV_DATA<std::int32_t, StAIItemData>;
    using LeagueCostumeTable = CSV_DATA<std::int32_t, StLeagueCostumeData>;
    using WeaponTable = CSV_DATA<std::int32_t, StWeaponData>;
    using GrenadeTable = CSV_DATA<std::int32_t, StGrenadeData>;
    using ItemEtcTable = CSV_DATA<std::int32_t, Table_Item_Etc>;
    using NickNameTable = CSV_DATA<std::int32_t, StNickNameData>;
    using ItemOptionTable = CSV_DATA<std::int32_t, StItemOptionData>;
    using GrenadeExtraTable = CSV_DATA<std::int32_t, StGrenadeExtraData>;
    using ClassPackageTable = CSV_DATA<std::int32_t, StClassPackageRewardItemData>;
    using BlendingTable = CSV_DATA<std::int32_t, StBlendingInfo>;
    using WeaponEffectTable = CSV_DATA<std::int32_t, StWeaponEffect>;
    using ItemPredicate = std::function<bool(const StItemData&)>;
    using LeagueCostumePredicate = std::function<bool(const StLeagueCostumeData&)>;
    using ClassPackageRewards = std::map<std::uint8_t, std::vector<const StItemData*>>;

    CItemRef() = default;
    // Not copyable, so pointers taken from one object always refer to the one set of tables it
    // holds.
    CItemRef(const CItemRef&) = delete;
    CItemRef& operator=(const CItemRef&) = delete;
    ~CItemRef() { Release(); }

    // Loads the thirteen files in order; stops with false at the first that fails.
    bool Initialize();
    // Can be called at any time to empty the object, and the destructor calls it too; pointers
    // obtained earlier are invalid afterwards.
    void Release();

    // Items: scans in file order below GetDataCount, first match wins.
    const StItemData* GetItemByNumType(std::int32_t itemNumber, std::uint8_t itemType) const;
    // Use this one when the attribute matters, since the shorter form returns whichever attribute
    // comes first in the file.
    const StItemData* GetItemByNumTypeAttr(std::int32_t itemNumber, std::uint8_t itemType,
                                           std::uint8_t attribute) const;
    // The list forms with an out parameter append; the caller clears the list if it wants only the
    // new results.
    void GetItemsByType(std::vector<const StItemData*>& out, std::uint8_t itemType) const;
    // Returns a fresh list, at the price of an allocation per call.
    std::vector<const StItemData*> GetItemsByType(std::uint8_t itemType) const;
    void GetItemsByTypeAttr(std::vector<const StItemData*>& out, std::uint8_t itemType,
                            std::uint8_t attribute) const;
    void GetNormalItemsByItemType(std::vector<const StItemData*>& out, std::uint8_t itemType) const;
    void GetGuildItemsByItemType(std::vector<const StItemData*>& out, std::uint8_t itemType) const;
    // Splits one type and attribute by currency. Passing the same vector twice gives one list in
    // file order.
    void GetItemsByCashType(std::vector<const StItemData*>& plain, std::vector<const StItemData*>& cash,
                            std::uint8_t itemType, std::uint8_t attribute) const;
    // In ascending key order.
    void GetItems(std::vector<const StItemData*>& out, const ItemPredicate& predicate) const;
    // The counts are taken anew by a full scan at every call, so a loop should keep the result
    // instead of asking again.
    int GetItemCntByType(std::uint8_t itemType) const;
    int GetItemCntByTypeAttr(std::uint8_t itemType, std::uint8_t attribute) const;
    int GetNormalItemCntByItemType(std::uint8_t itemType) const;
    int GetGuildItemCntByItemType(std::uint8_t itemType) const;
    bool IsGuildItem(std::int32_t itemNumber, std::uint8_t itemType) const;
    // The category tests look at the item type alone and return false for null.
    bool IsWeaponItem(const StItemData* item) const;
    bool IsCostumeItem(const StItemData* item) const;
    static bool IsMerchantToyItem(const StItemData* item);

    // The weapon record at the position of the first item with that number and type.
    const StWeaponData* GetWeaponByNumType(std::int32_t itemNumber, std::uint8_t itemType) const;

    // Town toys.
    const stItemTownToy* GetTownToyItem(std::uint32_t toyNumber) const;
    // Takes the record key, which is a different field from the toy number used above.
    const stItemTownToy* GetTownToyItemByKey(std::int32_t key) const;
    // The GetDataAll getters replace the list's contents and return the table's header.
    StBinaryFileHeader GetDataAll_ItemToy(std::vector<const stItemTownToy*>& out) const;

    // Bot equipment: the number of a random item of that type among the AI items, 0 when none.
    std::int32_t GetAIEquipItemNumByItemType(std::uint8_t itemType) const;

    // In ascending key order.
    void GetLeagueCostumeItems(std::vector<const StLeagueCostumeData*>& out,
                               const LeagueCostumePredicate& predicate) const;

    StBinaryFileHeader GetDataAll_ItemOption(std::vector<const StItemOptionData*>& out) const;
    StBinaryFileHeader GetDataAll_ItemEtc(std::vector<const Table_Item_Etc*>& out) const;
    // Filters by m_byEtcType of the etc table, not by the item type that the item getters use.
    int GetItemEtcCntByItemType(std::uint8_t etcType) const;

    // Class packages.
    std::uint8_t GetStartGradeClassPackage(std::uint8_t packageNumber) const;
    // 0 for an unknown package.
    std::uint8_t GetMaxCountClassPackage(std::uint8_t packageNumber) const;
    // Slots count from 0. Returns 1 when the package or the slot does not exist, so a result of 1
    // does not prove that there is a reward.
    std::uint8_t GetRewardCountClassPackageItem(std::uint8_t packageNumber, int slot) const;
    // Adds to the map without clearing it, so calling it twice with the same map doubles the
    // lists. slotCount is cut to kClassPackageRewardSlots.
    void GetItemsByClassPackageReward(ClassPackageRewards& out, int slotCount) const;

    // Grenades, weapon effects and blending.
    const StGrenadeExtraData* GetGrenadeExtra(std::int32_t grenadeNumber) const;
    // Takes the item key, not the item number. The overloads below that take a number or a weapon
    // record work out the key first.
    const StWeaponEffect* GetWeaponEffectByItemKey(std::int32_t itemKey) const;
    std::uint8_t GetWeaponCartridgeType(std::int32_t itemKey) const;
    std::uint8_t GetWeaponCartridgeType(std::int32_t itemNumber, std::uint8_t itemType) const;
    // The weapon record supplies only its number and type; the item table then gives the key. Null
    // gives 0.
    std::uint8_t GetWeaponCartridgeType(const StWeaponData* weapon) const;
    // The zero vector means that no point was found, in all three overloads.
    DatVec3 GetWeaponShotPoint(std::int32_t itemKey) const;
    DatVec3 GetWeaponShotPoint(std::int32_t itemNumber, std::uint8_t itemType) const;
    DatVec3 GetWeaponShotPoint(const StWeaponData* weapon) const;
    // Walk the base keys; a cycle or a chain longer than the table gives none.
    DatVec3 RecursiveFindBaseWeaponShotPoint(std::int32_t itemKey) const;
    // Begins with the given key itself, so a name on that record is returned before any base is
    // tried.
    std::string RecursiveFindBaseWeaponSound(std::int32_t itemKey) const;
    // Item number -> sound path (folder "/" name extension); the first path of a number stays.
    void GetWeaponSounds(std::map<std::int32_t, std::string>& out, std::uint8_t itemType,
                         const std::string& extension, const std::string& folder) const;
    // Null when the item has no blending record, which GetBlendingTargetMeshes accepts and answers
    // with an empty list.
    const StBlendingInfo* GetBlendingInfo(std::int32_t itemKey) const;
    static std::vector<std::string> GetBlendingTargetMeshes(const StBlendingInfo* info);

    // Filling interface: Alloc empties the table and allocates; Insert copies into a slot and maps its key.
    StItemData* AllocItem(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    // Weapon slots must follow the item slots: the weapon for item slot 5 belongs in slot 5,
    // because GetWeaponByNumType pairs them by position.
    StWeaponData* AllocItemWeapon(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    stItemTownToy* AllocItemToy(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    StAIItemData* AllocItemAIItems(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    StLeagueCostumeData* AllocItemLeagueCostumes(std::uint64_t recordSize, std::uint64_t count,
                                                 std::uint64_t dataSize);
    StNickNameData* AllocItemNickName(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    StItemOptionData* AllocItemOption(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    Table_Item_Etc* AllocItemEtc(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    StGrenadeData* AllocItemGrenade(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    StWeaponEffect* AllocItemWeaponEffect(std::uint64_t recordSize, std::uint64_t count,
                                          std::uint64_t dataSize);
    StGrenadeExtraData* AllocItemGrenadeExtra(std::uint64_t recordSize, std::uint64_t count,
                                              std::uint64_t dataSize);
    // The record's type selects the table, so one name serves all of these. Call the matching
    // Alloc function first to make the slots, then insert.
    void InsertItem(int index, const StItemData& rec) { m_Items.Insert(index, rec); }
    void InsertItem(int index, const StWeaponData& rec) { m_Weapons.Insert(index, rec); }
    void InsertItem(int index, const stItemTownToy& rec) { m_TownToys.Insert(index, rec); }
    void InsertItem(int index, const StAIItemData& rec) { m_AIItems.Insert(index, rec); }
    void InsertItem(int index, const StLeagueCostumeData& rec) { m_LeagueCostumes.Insert(index, rec); }
    void InsertItem(int index, const StNickNameData& rec) { m_NickNames.Insert(index, rec); }
    void InsertItem(int index, const StItemOptionData& rec) { m_ItemOptions.Insert(index, rec); }
    void InsertItem(int index, const Table_Item_Etc& rec) { m_ItemEtcs.Insert(index, rec); }
    void InsertItem(int index, const StGrenadeData& rec) { m_Grenades.Insert(index, rec); }
    void InsertItem(int index, const StWeaponEffect& rec) { m_WeaponEffects.Insert(index, rec); }
    void InsertItem(int index, const StGrenadeExtraData& rec) { m_GrenadeExtras.Insert(index, rec); }

    // The tables themselves, for lookups by key.
    const ItemTable& Items() const { return m_Items; }
    const TownToyTable& TownToys() const { return m_TownToys; }
    const AIItemTable& AIItems() const { return m_AIItems; }
    const LeagueCostumeTable& LeagueCostumes() const { return m_LeagueCostumes; }
    const WeaponTable& Weapons() const { return m_Weapons; }
    // Whoever changes the weapons through this must keep their order in step with the items, or
    // GetWeaponByNumType returns another item's weapon.
    WeaponTable& Weapons() { return m_Weapons; } // the server's game data replaces it
    const GrenadeTable& Grenades() const { return m_Grenades; }
    const ItemEtcTable& ItemEtcs() const { return m_ItemEtcs; }
    const NickNameTable& NickNames() const { return m_NickNames; }
    const ItemOptionTable& ItemOptions() const { return m_ItemOptions; }
    const GrenadeExtraTable& GrenadeExtras() const { return m_GrenadeExtras; }
    const ClassPackageTable& ClassPackages() const { return m_ClassPackages; }
    const BlendingTable& Blendings() const { return m_Blendings; }
    const WeaponEffectTable& WeaponEffects() const { return m_WeaponEffects; }

private:
    // Null when absent; each caller picks its own fallback value.
    const StClassPackageRewardItemData* FindClassPackage(std::uint8_t packageNumber) const;
    int FindItemPosition(std::int32_t itemNumber, std::uint8_t itemType) const;

    // The base of the other lookups: its keys lead to the weapon effects, and its positions to the
    // weapon records.
    ItemTable m_Items;
    TownToyTable m_TownToys;
    AIItemTable m_AIItems;
    LeagueCostumeTable m_LeagueCostumes;
    WeaponTable m_Weapons;
    GrenadeTable m_Grenades;
    ItemEtcTable m_ItemEtcs;
    NickNameTable m_NickNames;
    ItemOptionTable m_ItemOptions;
    GrenadeExtraTable m_GrenadeExtras;
    ClassPackageTable m_ClassPackages;
    BlendingTable m_Blendings;
    // Records may refer to one another through m_nBaseItemKey, which is why the base walks limit
    // their steps to the record count.
    WeaponEffectTable m_WeaponEffects;
};
