// Owner of the cash-shop tables and of the ordered lists that the shop's tabs show.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/ShopData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Tab of the cash shop.
enum ChargeIndex : std::uint8_t
{
    CHARGE_INDEX_HERO_PACKAGE = 0, // "package_product.dat" by id 1-4
    CHARGE_INDEX_DIA = 1,          // sorted diamond packs
    CHARGE_INDEX_GOLD = 2,         // shop category 0
    CHARGE_INDEX_BOOST = 3,        // shop category 1
    CHARGE_INDEX_CLAN_GOLD = 4,    // shop category 2
    CHARGE_INDEX_UTIL = 5,         // shop category 3: nickname change, kill-death reset
    CHARGE_INDEX_PACKAGE = 6,      // sorted packages
};

// Shop category of a diamond-price product.
enum ShopCategory : std::uint8_t
{
    SHOP_CATEGORY_GOLD = 0,
    SHOP_CATEGORY_BOOST = 1,
    SHOP_CATEGORY_CLAN_GOLD = 2,
    SHOP_CATEGORY_UTIL = 3,
};

// Reward type of a diamond-price product; the client interprets only the two boosts.
enum ShopProductType : std::uint8_t
{
    SHOP_PRODUCT_EXP_BOOST = 2,
    SHOP_PRODUCT_GOLD_BOOST = 3,
};

class CShopTableRef
{
public:
    using HeroPackageTable = CSV_DATA<int, StShopHeroPackageData>;
    using CashTable = CSV_DATA<int, StShopCashData>;
    using DiaTable = CSV_DATA<int, StShopDiaData>;
    using PackageTable = CSV_DATA<int, StShopPackageData>;

    static constexpr const char* kHeroPackageFileName = "package_product.dat";
    static constexpr const char* kCashFileName = "Shop_Cash.dat";
    static constexpr const char* kDiaFileName = "Shop_Dia.dat";
    static constexpr const char* kPackageFileName = "Shop_Package.dat";

    CShopTableRef() = default;
    ~CShopTableRef() { Release(); }

    // The four files in the order above, each followed by its derived list; stops at the first that fails.
    bool Initialize();
    void Release();

    int GetShopCashOriginalDataSize() const { return m_csvCash.GetDataCount(); }
    int GetShopDiaOriginalDataSize() const { return m_csvDia.GetDataCount(); }
    int GetShopPackageOriginalDataSize() const { return m_csvPackage.GetDataCount(); }
    int GetShopHeroPackageOriginalDataSize() const { return m_csvHeroPackage.GetDataCount(); }

    int GetSortShopCashDataSize() const { return static_cast<int>(m_vecSortCash.size()); }
    int GetSortShopPackageDataSize() const { return static_cast<int>(m_vecSortPackage.size()); }
    int GetSortShopDiaDataSize(ShopCategory category) const;

    const StShopCashData* GetShopCashData(int index) const;
    const StShopPackageData* GetShopPackageData(int index) const;
    const StShopDiaData* GetShopDiaData(ShopCategory category, int index) const;
    // Tabs 2-5 are shop categories 0-3; none for any other tab.
    const StShopDiaData* GetShopDiaData(ChargeIndex tab, int index) const;

    const StShopCashData* GetShopCashOriginaData(int id) const { return m_csvCash.GetData(id); }
    const StShopPackageData* GetShopPackageOriginalData(int id) const { return m_csvPackage.GetData(id); }
    const StShopHeroPackageData* GetShopHeroPackageOriginalData(int id) const
    {
        return m_csvHeroPackage.GetData(id);
    }
    // By position in the file, 0-based.
    const StShopDiaData* GetShopDiaOriginaData(int position) const
    {
        return m_csvDia.GetDataByIndex(position);
    }

    const StShopPackageData* GetShopPackageDataFromIDNum(int id) const;
    // Position in the sorted list; 0 when absent, as for the first entry.
    int GetShopCashSortOrderValue(int id) const;
    int GetShopPackageSortOrderValue(int id) const;

    const StShopCashData* GetShopCashDataMostPopularProduct() const;
    const StShopCashData* GetShopCashDataBestProduct() const;
    const StShopDiaData* GetShopDiaDataMostPopularProduct(ShopCategory category) const;
    const StShopDiaData* GetShopDiaDataBestProduct(ShopCategory category) const;

    // Tab 1: diamonds plus bonus diamonds; tabs 2-5: reward plus bonus; 0 otherwise.
    int GetProductPurchaseReward(ChargeIndex tab, int index) const;
    static bool IsRewardType(const StShopDiaData* product, ShopProductType type);
    std::uint8_t GetRewardType(ChargeIndex tab, int index) const;
    // "Exp +100%" or "Gold +100%" for boost product number index; empty otherwise.
    std::string GetBoosterRewardType(int index) const;
    // 1 for a "startpackage", 0 for anything else.
    static int GetShopPackageType(const StShopPackageData* package);

    StShopCashData* AllocShopCashData(const StBinaryFileHeader& header);
    StShopDiaData* AllocShopDiaData(const StBinaryFileHeader& header);
    StShopPackageData* AllocShopPackageData(const StBinaryFileHeader& header);
    StShopHeroPackageData* AllocShopHeroPackageData(const StBinaryFileHeader& header);
    void InsertShopCashData(int slot, const StShopCashData& rec) { m_csvCash.Insert(slot, rec); }
    void InsertShopDiaData(int slot, const StShopDiaData& rec) { m_csvDia.Insert(slot, rec); }
    void InsertShopPackageData(int slot, const StShopPackageData& rec) { m_csvPackage.Insert(slot, rec); }
    void InsertShopHeroPackageData(int slot, const StShopHeroPackageData& rec)
    {
        m_csvHeroPackage.Insert(slot, rec);
    }

    void SortShopCashOriginalData();
    void SortShopDiaOriginalData();
    void SortShopPackageOriginalData();

    const CashTable& GetShopCashTable() const { return m_csvCash; }
    const DiaTable& GetShopDiaTable() const { return m_csvDia; }
    const PackageTable& GetShopPackageTable() const { return m_csvPackage; }
    const HeroPackageTable& GetShopHeroPackageTable() const { return m_csvHeroPackage; }

private:
    const std::vector<const StShopDiaData*>* CategoryList(ShopCategory category) const;

    HeroPackageTable m_csvHeroPackage;
    CashTable m_csvCash;
    DiaTable m_csvDia;
    PackageTable m_csvPackage;

    std::vector<const StShopCashData*> m_vecSortCash;
    std::vector<const StShopPackageData*> m_vecSortPackage;
    std::map<ShopCategory, std::vector<const StShopDiaData*>> m_mapSortDia;
};
