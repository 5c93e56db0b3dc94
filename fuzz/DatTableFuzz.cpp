// Every table file from outside: byte 0 picks the file, the rest replaces it in front of the sample
// content; then every owner loads and every lookup runs over the keys the tables hold and a few the
// callers may ask of a table that lacks them. Nothing may read outside a record, whatever the file.
// The same bytes, as text, go to the table source compiler with the file's layout and with none.
// Seeds: the sample content's table files (fuzz/seeds/MakeContentSeeds.cpp).
#include "Reference/DatLayoutRegistry.h"
#include "Reference/DatTextCompiler.h"
#include "Reference/ReferenceManager.h"

#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{

// Byte 0 counts towards this, so a table file can be at most 65,535 bytes long.
constexpr std::size_t kMaxInput = 64 * 1024;

// Built once, in the registry's order; that order decides which file a given byte 0 picks, so
// changing it gives saved inputs another meaning.
const std::vector<std::string>& TableFiles()
{
    static const std::vector<std::string> files = []
    {
        std::vector<std::string> out;
        // Layouts without a file name are left out, since there is nothing on disk to replace for
        // them.
        for (const DatLayoutInfo& layout : DatLayoutRegistry::All())
            if (layout.file != nullptr)
                out.emplace_back(layout.file);
        return out;
    }();
    return files;
}

// One rig for the whole process, built on the first call and shared by all inputs.
pf::test::Rig& TheRig()
{
    static pf::test::Rig rig;
    return rig;
}

// Keys worth asking whatever the file: none, the first, small ones and the ends of the range.
const std::int32_t kProbeKeys[] = {0, 1, 2, 5, 28, 255, -1, INT32_MIN, INT32_MAX};

// Calls fn with the loaded keys first and then with the probe keys, so a probe key that the table
// holds is asked twice. fn must not add or remove records, because the first loop is walking the
// table's own map.
template <class Table, class Fn> void ForEachKey(const Table& table, Fn fn)
{
    for (const auto& entry : table.GetMap())
        fn(entry.first);
    for (std::int32_t key : kProbeKeys)
        fn(key);
}

// Runs the item lookups and drops their results: what counts is that each call returns, not what
// it answers. It expects ReferenceManager to have been initialized for the current input.
void AskItems()
{
    const CItemRef& item = ReferenceManager::Item;
    // Output lists shared by the calls below; b is needed only where a lookup fills two lists at
    // once.
    std::vector<const StItemData*> a, b;
    // The counter is an int because a std::uint8_t would wrap from 255 to 0 and the loop would not
    // end.
    for (int type = 0; type < 256; type += 1)
    {
        const auto t = static_cast<std::uint8_t>(type);
        item.GetItemsByType(a, t);
        item.GetItemsByTypeAttr(a, t, 1);
        item.GetNormalItemsByItemType(a, t);
        item.GetGuildItemsByItemType(a, t);
        item.GetItemsByCashType(a, b, t, 0);
        (void)item.GetItemCntByType(t);
        (void)item.GetItemCntByTypeAttr(t, 0);
        (void)item.GetNormalItemCntByItemType(t);
        (void)item.GetGuildItemCntByItemType(t);
        (void)item.GetAIEquipItemNumByItemType(t);
        (void)item.GetItemEtcCntByItemType(t);
        (void)item.GetStartGradeClassPackage(t);
        (void)item.GetMaxCountClassPackage(t);
        // Slots below zero, at the start and far up, asked for each type whether or not it has a
        // class package.
        for (int slot : {-1, 0, 1, 7, 100})
            (void)item.GetRewardCountClassPackageItem(t, slot);
        // A new map for each type, so sounds found for one type are not there when the next is
        // asked.
        std::map<std::int32_t, std::string> sounds;
        if (type < 8)
            item.GetWeaponSounds(sounds, t, ".mp3", "sound");
    }
    ForEachKey(item.Items(),
               [&](std::int32_t key)
               {
                   // Null for a probe key that the table lacks; the null is passed on to
                   // IsWeaponItem, IsCostumeItem and IsMerchantToyItem below as a case of its own.
                   const StItemData* rec = item.Items().GetData(key);
                   // With a record, its own number and type are asked, which should lead back to
                   // it. Without one, the key stands in for both: 28 asks number 28 of type 28,
                   // and -1 asks number -1 of type 255, the low 8 bits.
                   const std::int32_t number = rec ? rec->m_nItemNumber : key;
                   const std::uint8_t type = rec ? rec->m_byItemType : static_cast<std::uint8_t>(key);
                   (void)item.GetItemByNumType(number, type);
                   (void)item.GetItemByNumTypeAttr(number, type, rec ? rec->m_byAttribute : 0);
                   (void)item.IsGuildItem(number, type);
                   (void)item.IsWeaponItem(rec);
                   (void)item.IsCostumeItem(rec);
                   (void)CItemRef::IsMerchantToyItem(rec);
                   // Looked up once and handed on as it comes, so the overloads taking a weapon
                   // also meet the answer for a number and type that name none.
                   const StWeaponData* weapon = item.GetWeaponByNumType(number, type);
                   (void)item.GetWeaponCartridgeType(number, type);
                   (void)item.GetWeaponCartridgeType(weapon);
                   (void)item.GetWeaponShotPoint(number, type);
                   (void)item.GetWeaponShotPoint(weapon);
               });
    // The plain lookups and the recursive searches start from the same keys, so a search can begin
    // at any record of the effect table and at keys it does not hold.
    ForEachKey(item.WeaponEffects(),
               [&](std::int32_t key)
               {
                   (void)item.GetWeaponEffectByItemKey(key);
                   (void)item.GetWeaponCartridgeType(key);
                   (void)item.GetWeaponShotPoint(key);
                   (void)item.RecursiveFindBaseWeaponShotPoint(key);
                   (void)item.RecursiveFindBaseWeaponSound(key);
               });
    // The answer of GetBlendingInfo goes straight into GetBlendingTargetMeshes, for missing keys
    // too.
    ForEachKey(item.Blendings(),
               [&](std::int32_t key) { (void)CItemRef::GetBlendingTargetMeshes(item.GetBlendingInfo(key)); });
    ForEachKey(item.GrenadeExtras(), [&](std::int32_t key) { (void)item.GetGrenadeExtra(key); });
    // The same key is asked unsigned and signed; -1 becomes 4294967295 in the first call.
    ForEachKey(item.TownToys(),
               [&](std::int32_t key)
               {
                   (void)item.GetTownToyItem(static_cast<std::uint32_t>(key));
                   (void)item.GetTownToyItemByKey(key);
               });
    std::vector<const stItemTownToy*> toys;
    (void)item.GetDataAll_ItemToy(toys);
    std::vector<const StItemOptionData*> options;
    (void)item.GetDataAll_ItemOption(options);
    std::vector<const Table_Item_Etc*> etcs;
    (void)item.GetDataAll_ItemEtc(etcs);
    std::vector<const StLeagueCostumeData*> costumes;
    // The filter accepts whatever it is shown, so no record is held back from the list.
    item.GetLeagueCostumeItems(costumes, [](const StLeagueCostumeData&) { return true; });
    item.GetItems(a, [](const StItemData&) { return true; });
    CItemRef::ClassPackageRewards rewards;
    item.GetItemsByClassPackageReward(rewards, 8);
}

// Does for the remaining tables what AskItems does for items. Some owners are taken by non-const
// reference because they are sorted or given a season here, and those calls come before the
// lookups that follow them.
void AskOthers()
{
    const CItemDropRef& drop = ReferenceManager::ItemDrop;
    CItemDropRef::MapList maps;
    CItemDropRef::TileList tiles;
    // Both lists are filled before the loops below, which search them and then visit each entry.
    drop.GetAllItemFieldData_For_Map(maps);
    drop.GetAllItemFieldData_For_Tile(tiles);
    // 32 slots by 18 modes make 576 questions to the same list.
    for (int slot = 0; slot < 32; ++slot)
        for (int mode = 0; mode < 18; ++mode)
            (void)drop.GetItemFieldInfo_Map(maps, static_cast<std::uint8_t>(slot),
                                            static_cast<std::uint8_t>(mode));
    for (int selector : {-1, 0, 1, 2, 3, 100})
        (void)drop.GetItemFieldInfo_Tile(tiles, selector);
    for (const auto* point : maps)
        (void)CItemDropRef::OffersItem(*point);
    for (const auto* point : tiles)
        (void)CItemDropRef::OffersItem(*point);

    MapDataRef& map = ReferenceManager::Map;
    MapDataRef::TileList tileMap;
    // Starts one below the first index and ends on kTableCount itself, so both sides of the range
    // 0 to kTableCount - 1 are asked.
    for (int index = -1; index <= MapDataRef::kTableCount; ++index)
        map.GetTileMapData(index, tileMap);
    for (int slot = 0; slot < 256; slot += 1)
    {
        const auto s = static_cast<std::uint8_t>(slot);
        (void)map.GetTileMapCount(s);
        // The list is reused from slot to slot, so GetTileMapInfo also meets one that earlier
        // calls have filled.
        map.GetTileMapInfo(s, tileMap);
        for (std::int32_t id : kProbeKeys)
            (void)map.GetTableTileMap(s, id);
        for (int zone : {0, 1, 2, 9, 255})
            (void)map.GetTableTileMapByZone(s, static_cast<std::uint8_t>(zone));
    }

    for (std::int32_t id : kProbeKeys)
        (void)ReferenceManager::Language.GetString(id);

    const CChattingFilterRef& filter = ReferenceManager::ChattingFilter;
    ForEachKey(filter.GetFilterTable(), [&](std::int32_t key) { (void)filter.GetFilterData(key); });

    CShopTableRef& shop = ReferenceManager::ShopTable;
    // The three sorts run before the lookups by position, which are then asked of tables already
    // sorted.
    shop.SortShopCashOriginalData();
    shop.SortShopDiaOriginalData();
    shop.SortShopPackageOriginalData();
    for (int index : {-1, 0, 1, 2, 5, 50, 1000})
    {
        (void)shop.GetShopCashData(index);
        (void)shop.GetShopPackageData(index);
        (void)shop.GetShopDiaOriginaData(index);
        (void)shop.GetBoosterRewardType(index);
        // Ends one past CHARGE_INDEX_PACKAGE, so a tab value after the last one used here is asked
        // as well. The category loop below does the same after SHOP_CATEGORY_UTIL.
        for (int tab = 0; tab <= CHARGE_INDEX_PACKAGE + 1; ++tab)
        {
            (void)shop.GetShopDiaData(static_cast<ChargeIndex>(tab), index);
            (void)shop.GetProductPurchaseReward(static_cast<ChargeIndex>(tab), index);
            (void)shop.GetRewardType(static_cast<ChargeIndex>(tab), index);
        }
    }
    for (int category = 0; category <= SHOP_CATEGORY_UTIL + 1; ++category)
    {
        const auto c = static_cast<ShopCategory>(category);
        (void)shop.GetSortShopDiaDataSize(c);
        for (int index : {-1, 0, 1, 50})
            (void)shop.GetShopDiaData(c, index);
        (void)CShopTableRef::IsRewardType(shop.GetShopDiaDataMostPopularProduct(c), SHOP_PRODUCT_EXP_BOOST);
        (void)CShopTableRef::IsRewardType(shop.GetShopDiaDataBestProduct(c), SHOP_PRODUCT_GOLD_BOOST);
    }
    (void)shop.GetShopCashDataMostPopularProduct();
    (void)shop.GetShopCashDataBestProduct();
    ForEachKey(shop.GetShopCashTable(),
               [&](std::int32_t key)
               {
                   (void)shop.GetShopCashOriginaData(key);
                   (void)shop.GetShopCashSortOrderValue(key);
               });
    // GetShopPackageType receives whatever the lookup returned, including the answer for a key
    // that is not in the table.
    ForEachKey(shop.GetShopPackageTable(),
               [&](std::int32_t key)
               {
                   (void)CShopTableRef::GetShopPackageType(shop.GetShopPackageOriginalData(key));
                   (void)shop.GetShopPackageDataFromIDNum(key);
                   (void)shop.GetShopPackageSortOrderValue(key);
               });
    ForEachKey(shop.GetShopHeroPackageTable(),
               [&](std::int32_t key) { (void)shop.GetShopHeroPackageOriginalData(key); });

    PassRef& pass = ReferenceManager::Pass;
    // Each time sets the seasons first and then asks for the current one by type, so the answers
    // are taken under several clocks: zero, negative, ordinary and very large.
    for (std::int64_t time : {std::int64_t{0}, std::int64_t{1767225600}, std::int64_t{-1}, INT64_MAX / 2})
    {
        (void)pass.SettingCurrentSeason(time);
        (void)pass.SettingHeroSeason(time);
        (void)pass.CheckEndTime(time);
        for (int type = PASS_TYPE_BASIC; type <= PASS_TYPE_HERO + 1; ++type)
            (void)pass.GetCurrentSeasonData(static_cast<ePassType>(type));
    }
    // SetServerSeason gets each key as an unsigned season number, so negative probe keys arrive as
    // very large ones.
    ForEachKey(pass.GetPassTable(),
               [&](std::int32_t key)
               {
                   (void)pass.SetServerSeason(static_cast<std::uint32_t>(key));
                   // The season functions take a record by reference, so they are called only when
                   // the key has one.
                   if (const StPassData* rec = pass.GetPassTable().GetData(key))
                   {
                       (void)PassRef::GetSeasonStartTime(*rec);
                       (void)PassRef::GetSeasonEndTime(*rec);
                       (void)PassRef::IsInSeason(*rec, 1767225600);
                   }
               });

    // MakeGameCountRewardKey runs before the reward keys are asked for the 256 possible counts.
    UnlockModeRef& unlock = ReferenceManager::UnlockMode;
    (void)unlock.MakeGameCountRewardKey();
    for (int count = 0; count < 256; ++count)
        (void)unlock.GetRewardKey(static_cast<std::uint8_t>(count));
    ForEachKey(unlock.GetUnlockModeTable(), [&](std::int32_t key) { (void)unlock.GetUnlockModeData(key); });
    ForEachKey(unlock.GetUnlockModeRewardTable(),
               [&](std::int32_t key) { (void)unlock.GetUnlockModeRewardData(key); });

    const BuffRef& buff = ReferenceManager::Buff;
    ForEachKey(buff.Buffs(),
               [&](std::int32_t key)
               {
                   // The buff lookups take unsigned ids, so INT32_MIN is asked as 2147483648.
                   const auto id = static_cast<std::uint32_t>(key);
                   (void)buff.GetfBuffDuration(id);
                   (void)buff.GetfArg1(id);
                   (void)buff.GetfArg2(id);
               });

    const DailyBonusRef& bonus = ReferenceManager::DailyBonus;
    ForEachKey(bonus.Days(), [&](std::int32_t key) { (void)bonus.Days().GetData(key); });
    ForEachKey(bonus.BonusItems(), [&](std::int32_t key) { (void)bonus.BonusItems().GetData(key); });

    const CCharacterRef& hero = ReferenceManager::Character;
    // Covers the full range of a one-byte hero number, whatever heroes the loaded table holds.
    for (int h = 0; h < 256; ++h)
    {
        const auto n = static_cast<std::uint8_t>(h);
        (void)hero.GetCharName(n);
        (void)hero.GetPrice(n);
        (void)hero.IsOnSale(n);
        (void)hero.GetMaxHP(n);
        (void)hero.GetMaxBarrier(n);
        (void)hero.GetBarrierRecovery(n);
        (void)hero.GetBarrierTime1(n);
        (void)hero.GetBarrierTime2(n);
        (void)hero.GetMoveSpeed(n);
        (void)hero.GetJumpSpeed(n);
        (void)hero.GetThrow(n);
        (void)hero.GetSkillDamage(n);
        (void)hero.GetSkillCoolTime(n);
        (void)hero.GetArg1(n);
        (void)hero.GetArg5(n);
    }

    const EventRef& event = ReferenceManager::Event;
    (void)event.GetRandomBoxCount();
    ForEachKey(event.GetGiftTable(), [&](std::int32_t key) { (void)event.GetGiftData(key); });
    ForEachKey(event.GetDailyGiftTable(), [&](std::int32_t key) { (void)event.GetDailyEventGiftData(key); });

    const MissionRef& mission = ReferenceManager::Mission;
    ForEachKey(mission.GetMissionData(),
               [&](std::int32_t key) { (void)mission.GetMissionData().GetData(key); });
}

} // namespace

// libFuzzer calls this once before the first input, so the cost of building the rig does not fall
// on an input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)TheRig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One byte is enough: it picks a file and leaves it empty.
    if (size < 1 || size > kMaxInput)
        return 0;
    const std::vector<std::string>& files = TableFiles();
    // The remainder keeps the index inside the list: with 40 files, byte 45 picks number 5. The
    // list must not be empty.
    const std::string& file = files[data[0] % files.size()];
    pf::test::Rig& rig = TheRig();
    // If the file cannot be written, the input is dropped before any table is loaded.
    if (!rig.WriteFixture(file, std::string(reinterpret_cast<const char*>(data + 1), size - 1)))
        return 0;
    // Drops the tables of the last load, so the lookups below see only what this input's file and
    // the sample content give. The result of Initialize is ignored on purpose: the lookups must
    // also hold when a table was refused.
    ReferenceManager::Release();
    (void)ReferenceManager::Initialize();
    AskItems();
    AskOthers();
    // Released before the file is removed, so no table of this input stays loaded for the next.
    ReferenceManager::Release();
    // Built with an explicit length, so zero bytes inside the input do not cut the text short.
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    (void)DatTextCompiler::Compile(text, DatLayoutRegistry::FindByFile(file));
    (void)DatTextCompiler::Compile(text, nullptr);
    // The sample file again for the next input, which may pick another.
    std::remove((rig.FixtureDir() + file).c_str());
    // Emptied after each input, or the log would keep growing through a long run.
    pf::SysLog::Get().Clear();
    return 0;
}
