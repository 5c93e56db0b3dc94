#include "ReferenceFixture.h"

using reftest::MakeItem;
using reftest::MakeWeapon;
using reftest::ReferenceTest;

namespace
{

class ReferenceManagerTest : public ReferenceTest
{
protected:
    void WriteAllItemFiles()
    {
        Write<StItemData>("item.dat", {MakeItem(101, 1, 0)});
        Write<stItemTownToy>("item_town_toy.dat", {stItemTownToy{1, 0, 7001, 40}});
        Write<StAIItemData>("ai_item.dat", {StAIItemData{101}});
        Write<StLeagueCostumeData>("league_costume.dat", {StLeagueCostumeData{}});
        Write<StWeaponData>("weapon.dat", {MakeWeapon(1, 1, 0, 20)});
        Write<StGrenadeData>("grenade.dat", {StGrenadeData{}});
        Write<Table_Item_Etc>("item_etc.dat", {Table_Item_Etc{}});
        Write<StNickNameData>("nickname.dat", {StNickNameData{}});
        Write<StItemOptionData>("option_info.dat", {StItemOptionData{}});
        Write<StGrenadeExtraData>("grenade_extra.dat", {StGrenadeExtraData{}});
        Write<StClassPackageRewardItemData>("ClassPackage.dat", {StClassPackageRewardItemData{}});
        Write<StBlendingInfo>("blending_info.dat", {StBlendingInfo{}});
        Write<StWeaponEffect>("weapon_effect.dat", {StWeaponEffect{}});
    }
};

TEST_F(ReferenceManagerTest, AnOwnerStopsAtItsFirstFailureAndTheManagerGoesOn)
{
    WriteAllItemFiles();
    std::remove(m_dir.File("weapon.dat").c_str());
    Write<StBuffData>("buff.dat", {StBuffData{6, 8, 1.25f, 0}});
    Write<StDailyBonusData>("DailyBonus.dat", {StDailyBonusData{1, 1, 0}}); // its item file is missing
    StCharacterData hero{};
    hero.m_nHeroNumber = 3;
    hero.m_nMaxHP = 200;
    Write<StCharacterData>("character.dat", {hero});

    Write<StGiftData>("Gift.dat", {}); // the gift owner loads last and gives the result
    Write<StDailyEventGiftData>("DailyEventGift.dat", {});
    EXPECT_TRUE(ReferenceManager::Initialize()); // the last owner's result

    const CItemRef& item = ReferenceManager::Item;
    EXPECT_EQ(item.Items().GetDataCount(), 1);
    EXPECT_EQ(item.TownToys().GetDataCount(), 1);
    EXPECT_EQ(item.AIItems().GetDataCount(), 1);
    EXPECT_EQ(item.LeagueCostumes().GetDataCount(), 1);
    EXPECT_EQ(item.Weapons().GetDataCount(), 0);
    EXPECT_EQ(item.Grenades().GetDataCount(), 0); // after the failure: not loaded although present
    EXPECT_EQ(item.ItemEtcs().GetDataCount(), 0);
    EXPECT_EQ(item.WeaponEffects().GetDataCount(), 0);
    EXPECT_TRUE(ReferenceManager::Buff.IsLoad());
    EXPECT_EQ(ReferenceManager::DailyBonus.BonusItems().GetDataCount(), 0);
    EXPECT_EQ(ReferenceManager::DailyBonus.Days().GetDataCount(), 0); // second file not tried
    EXPECT_EQ(ReferenceManager::Character.GetMaxHP(3), 200);
}

TEST_F(ReferenceManagerTest, AFullSetLoadsAndReleaseLeavesOnlyTheHeroes)
{
    WriteAllItemFiles();
    StCharacterData hero{};
    hero.m_nHeroNumber = 1;
    hero.m_nPrice = 3000;
    Write<StCharacterData>("character.dat", {hero});
    Write<StGiftData>("Gift.dat", {}); // the gift owner loads last and gives the result
    Write<StDailyEventGiftData>("DailyEventGift.dat", {});
    EXPECT_TRUE(ReferenceManager::Initialize());
    EXPECT_TRUE(ReferenceManager::Item.Initialize()); // every file of the item owner is there
    EXPECT_EQ(ReferenceManager::Item.WeaponEffects().GetDataCount(), 1);
    EXPECT_EQ(ReferenceManager::Character.GetPrice(1), 3000);

    ReferenceManager::Release();
    EXPECT_EQ(ReferenceManager::Item.Items().GetDataCount(), 0);
    EXPECT_EQ(ReferenceManager::Item.WeaponEffects().GetDataCount(), 0);
    EXPECT_EQ(ReferenceManager::Item.GetItemByNumType(1, 0), nullptr);
    EXPECT_EQ(ReferenceManager::Character.GetPrice(1), 3000);
}

TEST_F(ReferenceManagerTest, NothingToLoadGivesNoneEverywhere)
{
    EXPECT_FALSE(ReferenceManager::Initialize());
    EXPECT_EQ(ReferenceManager::Item.GetItemByNumType(1, 0), nullptr);
    EXPECT_EQ(ReferenceManager::Item.GetWeaponByNumType(1, 0), nullptr);
    EXPECT_EQ(ReferenceManager::Item.GetItemCntByType(0), 0);
    EXPECT_TRUE(ReferenceManager::Item.GetWeaponShotPoint(101).IsZero());
    EXPECT_EQ(ReferenceManager::Item.RecursiveFindBaseWeaponSound(101), "");
    EXPECT_FALSE(ReferenceManager::Buff.IsLoad());
    EXPECT_EQ(ReferenceManager::Buff.GetfBuffDuration(6), 0.0f);
    EXPECT_EQ(ReferenceManager::Character.GetCharName(1), "");
    EXPECT_EQ(ReferenceManager::DailyBonus.Days().GetDataCount(), 0);
}

} // namespace
