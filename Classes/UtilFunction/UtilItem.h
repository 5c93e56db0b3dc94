// Item icons, item bit sets, clan unlocks, ownership, sale events, price checks and league medals.
#pragma once

#include "pf/Math.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ITEM
{
struct ItemInfo;
}
namespace pf
{
class ImageNode;
class SceneNode;
} // namespace pf
struct GameRecord;
struct GuildRecord;
struct MyClientData;
struct MyGuildInfor;
struct StItemData;
struct StLeagueCostumeData;
struct stItemTownToy;

namespace UtilItem
{

// Icons.
float GetItemSpriteScale(const ITEM::ItemInfo& info);
pf::Rect2 GetItemSpriteRect(const StItemData& item);
// Types 0-7 from the item table, 11-14 from the etc-item table, by the info's item number as key.
pf::Rect2 GetItemSpriteRect(const ITEM::ItemInfo& info);
std::string GetItemFileName(const ITEM::ItemInfo& info);
// The icon added to parent at the middle of the screen, or none.
pf::ImageNode* GenerateItemSprite(pf::SceneNode* parent, const ITEM::ItemInfo& info);

// Item bit sets: number n (from 1) is bit (n - 1) mod 64 of word (n - 1) / 64 of its category.
std::uint64_t Generate64BitCode(int n);
std::uint64_t GetItemBit(int n);
// Costume slot 0-4 of an item type (head 2, body 3, back 4, helmet 6, hair 7), or -1 for any other type.
int CostumeSlot(unsigned char type);

// Clan unlocks.
void ResetUnlockedGuildItems(MyGuildInfor& guild);
void SetUnlockedItem(const StItemData* item, GuildRecord& guild);
bool CheckAlreadyUnlockedItem(const StItemData* item, const MyGuildInfor& guild);
bool CheckAlreadyUnlockedItem(const StItemData* item, const GuildRecord& guild);

// Ownership and equipment of one hero's record.
bool CheckHaveItem(const StItemData* item, const GameRecord& record);
bool CheckEquipItem(const StItemData* item, const GameRecord& record);
// The hero's count of grenade number 1-9; other numbers have no counter and count 0.
unsigned short GetGrenadeCount(const GameRecord& record, int number);
bool CanBeShowLeagueMatchSeasonRewardCostume(const StItemData& item, unsigned char season);

// Sales and prices.
bool CheckDiscountEventNormalItem(const StItemData* item);
bool CheckDiscountNormalItem(const StItemData* item);
bool CheckDiscountClanItem(const StItemData* item);
// A sale percent as the prices apply it: 0-100, so a sale never makes a price negative.
int ClampSalePercent(int percent);
// The general sale's percent (event 23), clamped; 0 without a schedule record.
int GeneralSalePercent();
// (100 - percent) x base, one hundredth of it in single precision, truncated; percent clamped.
int DiscountedPrice(std::int64_t base, int percent);
// What the shop charges for units of the item, and so what every shop label shows: the general
// sale, else the item's own sale, else the full price; grenades (skins as well) take the general
// sale only, since the purchase and its reply never apply their own sale. 0 for no item.
int ShopPrice(const StItemData* item, unsigned int units = 1);
// The player cannot pay for the item (amount counts for grenades only).
bool CheckNeedCharge(const StItemData* item, unsigned int amount);

// Star-league medals of league reward costumes.
bool HaveStarLeagueMedalLimit(const StLeagueCostumeData& costume);
bool HaveStarLeagueMadal(const StItemData& item, MyClientData& data);

bool NeedKnifeAnimation(const StItemData* item);

// Town toys: the toy kind's bit of the toy bits.
bool HaveToy(const stItemTownToy* toy, unsigned char bits);
bool HaveToy(int key, unsigned char bits);

// Adds each (item number, item type) to the hero's inventory, in order.
void GetItem(unsigned char hero, const std::vector<std::pair<int, unsigned char>>& items);

} // namespace UtilItem
