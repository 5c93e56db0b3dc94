/*
 * Turns item rows, hero records and clan records into yes/no answers, prices and icon sprites, and
 * keeps no state of its own. Rows come from ReferenceManager::Item, sale states from EventMgr and
 * the player's balance from Common::GetMyClientData. Ownership and clan unlocks share one scheme:
 * the item's type and number pick a word and the number picks a bit in it, so code that sets a bit
 * and code that tests it must agree on both. Prices flow from the sale checks into ShopPrice and
 * from there into CheckNeedCharge.
 */
#include "UtilFunction/UtilItem.h"

#include "Clan/GuildRecord.h"
#include "Common/ItemInfo.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace UtilItem
{
namespace
{

constexpr const char* kLogTag = "UtilItem";
constexpr unsigned char kAttributeClan = 1;
constexpr unsigned char kAttributeLeagueReward = 3;
constexpr unsigned char kSaleKindEventDiscount = 3;
constexpr unsigned char kCurrencyLeaguePoint = 4;
constexpr unsigned char kInfoTypeNoSprite = 15;
constexpr unsigned char kInfoTypeSmallIcon = 11;
constexpr int kKnifeItemNumber = 8;
constexpr unsigned char kItemTypeGrenade = 5;
constexpr unsigned int kEventAvailable = PlayerEventState::kAvailable;

// These three types lie outside the costume slots; CostumeSlot answers -1 for them.
bool IsWeaponType(unsigned char type)
{
    return type == 0 || type == 1 || type == 5;
}

// Word of the clan unlock set that holds the item's bit, or -1 when the set has none for it.
int UnlockWord(const StItemData& item)
{
    // Types 0, 1 and 5 have one word each. A costume slot has two: words 2-6 hold numbers 1-64 and
    // words 7-11 hold 65-128. Type 7 with number 70 has slot 4, so it lands in word 11, where
    // Generate64BitCode gives it bit 5.
    switch (item.m_byItemType)
    {
    case 0:
        return 0;
    case 1:
        return 1;
    case 5:
        return 12;
    default:
        break;
    }
    const int slot = CostumeSlot(item.m_byItemType);
    // Numbers below 1 must leave here, or the next test would place them in a slot's first word.
    if (slot < 0 || item.m_nItemNumber < 1)
        return -1;
    if (item.m_nItemNumber <= 64)
        return 2 + slot;
    if (item.m_nItemNumber <= 128)
        return 7 + slot;
    return -1;
}

// The array reference makes the compiler reject any size but 13, and UnlockWord's highest answer,
// 12, is the last index. With clan number 0 nothing counts as unlocked, whatever the bits hold.
bool CheckUnlocked(const StItemData* item, unsigned int guildNo, const std::uint64_t (&unlock)[13])
{
    if (item == nullptr || guildNo == 0 || item->m_byItemType > 7)
        return false;
    const int word = UnlockWord(*item);
    if (word < 0)
        return false;
    return (unlock[word] & Generate64BitCode(item->m_nItemNumber)) != 0;
}

bool IsEventAvailable(int event)
{
    return EventMgr::getInstance()
        ->GetPlayerEventState(static_cast<eEVENT_NAME>(event))
        .IsState(kEventAvailable);
}

std::string TextOf(const char* text, std::size_t size)
{
    // A field filled to its last byte has no terminator; strnlen stops at size and keeps the read
    // inside the field.
    return std::string(text, strnlen(text, size));
}

// The records are packed, so the rectangle is copied out rather than read in place.
pf::Rect2 RectOf(const void* packed)
{
    std::int32_t rect[4];
    std::memcpy(rect, packed, sizeof rect);
    return pf::Rect2(static_cast<float>(rect[0]), static_cast<float>(rect[1]), static_cast<float>(rect[2]),
                     static_cast<float>(rect[3]));
}

void WarnInvalidInfo()
{
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "[!!WAR!!]Invalid item information type!!!!!");
}

// Star-league medal bit of (row 1-12, grade 0-6) within its word: rows 1-6 use the first word.
unsigned int MedalBit(unsigned char row, unsigned char grade)
{
    // Seven grades per row: row 2, grade 3 is bit 10 and row 6, grade 6 is bit 41. Row 7 starts at
    // bit 0 again, in the second word. Row must be at least 1, because the unsigned row - 1 would
    // wrap.
    return 7u * ((row - 1u) % 6u) + grade;
}

bool HasMedal(const MyClientData& data, unsigned char row, unsigned char grade)
{
    const std::uint64_t word = data.ulStarLeagueMedal[row <= 6 ? 0 : 1];
    return ((word >> MedalBit(row, grade)) & 1u) != 0;
}

} // namespace

float GetItemSpriteScale(const ITEM::ItemInfo& info)
{
    return info.btType == kInfoTypeSmallIcon ? 0.7f : 1.0f;
}

pf::Rect2 GetItemSpriteRect(const StItemData& item)
{
    return RectOf(&item.m_anIconRect);
}

pf::Rect2 GetItemSpriteRect(const ITEM::ItemInfo& info)
{
    // Types 8-10 and those above 14 have no table here. They end in the same warning and zero
    // rectangle as a key the table does not hold.
    if (info.btType <= 7)
    {
        if (const StItemData* item = ReferenceManager::Item.Items().GetData(info.iIndex))
            return GetItemSpriteRect(*item);
    }
    else if (info.btType >= 11 && info.btType <= 14)
    {
        if (const Table_Item_Etc* etc = ReferenceManager::Item.ItemEtcs().GetData(info.iIndex))
            return RectOf(&etc->m_anIconRect);
    }
    WarnInvalidInfo();
    return pf::Rect2::ZERO;
}

// Must choose its table by the same type ranges as GetItemSpriteRect, or a sprite would combine
// one row's texture with another row's rectangle.
std::string GetItemFileName(const ITEM::ItemInfo& info)
{
    if (info.btType <= 7)
    {
        if (const StItemData* item = ReferenceManager::Item.Items().GetData(info.iIndex))
            return TextOf(item->m_szIconTexture, sizeof item->m_szIconTexture);
    }
    else if (info.btType >= 11 && info.btType <= 14)
    {
        if (const Table_Item_Etc* etc = ReferenceManager::Item.ItemEtcs().GetData(info.iIndex))
            return TextOf(etc->m_szIconTexture, sizeof etc->m_szIconTexture);
    }
    WarnInvalidInfo();
    return std::string();
}

pf::ImageNode* GenerateItemSprite(pf::SceneNode* parent, const ITEM::ItemInfo& info)
{
    // Leaves quietly; further down this type would log a warning from both lookups and then an
    // error.
    if (info.btType == kInfoTypeNoSprite)
        return nullptr;
    const std::string file = GetItemFileName(info);
    const pf::Rect2 rect = GetItemSpriteRect(info);
    pf::ImageNode* sprite = file.empty() ? nullptr : pf::ImageNode::create(file, rect);
    if (sprite == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag,
                                 "[!!ERR!!]Generate item sprite failed : %s, %f, %f, %f, %f", file.c_str(),
                                 static_cast<double>(rect.origin.x), static_cast<double>(rect.origin.y),
                                 static_cast<double>(rect.size.width), static_cast<double>(rect.size.height));
        return nullptr;
    }
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    sprite->setPosition(pf::Float2{visible.width * 0.5f, visible.height * 0.5f + 30.0f});
    sprite->setAnchorPoint(pf::Float2{0.5f, 0.5f});
    sprite->setScale(GetItemSpriteScale(info));
    // Without a parent the sprite is still returned, and placing it in a scene is left to the
    // caller.
    if (parent != nullptr)
        parent->addChild(sprite);
    return sprite;
}

// The result indexes the costume arrays of GameRecord and offsets the clan words, so renumbering a
// slot would make existing bits count for another type.
int CostumeSlot(unsigned char type)
{
    switch (type)
    {
    case 2:
        return 0;
    case 3:
        return 1;
    case 4:
        return 2;
    case 6:
        return 3;
    case 7:
        return 4;
    default:
        return -1;
    }
}

std::uint64_t Generate64BitCode(int n)
{
    if (n <= 0)
        return 0;
    // The 1 is 64 bits wide before the shift, since shifting an int by 32 or more is undefined.
    // Numbers 1 and 65 both give bit 0; choosing the word is what tells them apart.
    return std::uint64_t{1} << ((n - 1) % 64);
}

std::uint64_t GetItemBit(int n)
{
    return Generate64BitCode(n);
}

void ResetUnlockedGuildItems(MyGuildInfor& guild)
{
    // ulUnlock is an array member, so sizeof spans all 13 words.
    std::memset(guild.ulUnlock, 0, sizeof guild.ulUnlock);
}

void SetUnlockedItem(const StItemData* item, GuildRecord& guild)
{
    if (item == nullptr || guild.uGuildNo == 0)
        return;
    const int word = UnlockWord(*item);
    if (word < 0)
        return;
    // Marking an item twice changes nothing, and the other bits of the word stay as they were.
    guild.ulUnlock[word] |= Generate64BitCode(item->m_nItemNumber);
}

bool CheckAlreadyUnlockedItem(const StItemData* item, const MyGuildInfor& guild)
{
    return CheckUnlocked(item, guild.uGuildNo, guild.ulUnlock);
}

bool CheckAlreadyUnlockedItem(const StItemData* item, const GuildRecord& guild)
{
    return CheckUnlocked(item, guild.uGuildNo, guild.ulUnlock);
}

bool CheckHaveItem(const StItemData* item, const GameRecord& record)
{
    if (item == nullptr)
        return false;
    const int n = item->m_nItemNumber;
    const std::uint64_t bit = GetItemBit(n);
    // A zero bit means a number below 1. Leaving here also keeps number - 1 from becoming a
    // negative index below.
    if (bit == 0)
        return false;
    switch (item->m_byItemType)
    {
    case 0:
        return (record.ulWeapon1[n <= 64 ? 0 : 1] & bit) != 0;
    case 1:
        return (record.ulWeapon2 & bit) != 0;
    case 5:
        // Grenade 1 counts as owned without a look at its counter; 2-9 need a count above 0.
        if (n == 1)
            return true;
        return n <= 9 && record.usThrowCount[n - 1] != 0;
    default:
        break;
    }
    const int slot = CostumeSlot(item->m_byItemType);
    if (slot < 0)
        return false;
    // Four groups of 64 cover costume numbers 1-256: number 130 is group 2, bit 1.
    const int group = (n - 1) / 64;
    if (group > 3)
        return false;
    return (record.ulCostume[group][slot] & bit) != 0;
}

// Compares numbers, not bits, because the record holds one equipped number per place.
bool CheckEquipItem(const StItemData* item, const GameRecord& record)
{
    if (item == nullptr || item->m_byItemType > 7)
        return false;
    const int n = item->m_nItemNumber;
    switch (item->m_byItemType)
    {
    case 0:
        return n == record.btWeapon1;
    case 1:
        return n == record.btWeapon2;
    case 5:
        return n == record.btThrow;
    default:
        break;
    }
    const int slot = CostumeSlot(item->m_byItemType);
    return slot >= 0 && n == record.btCostume[slot];
}

unsigned short GetGrenadeCount(const GameRecord& record, int number)
{
    if (number < 1 || number > 9)
        return 0;
    return record.usThrowCount[number - 1];
}

bool CanBeShowLeagueMatchSeasonRewardCostume(const StItemData& item, unsigned char season)
{
    if (IsWeaponType(item.m_byItemType))
        return true;
    if (item.m_byAttribute != kAttributeLeagueReward)
        return false;
    // A costume marked as a league reward but absent from the league table stays hidden.
    const StLeagueCostumeData* costume = ReferenceManager::Item.LeagueCostumes().GetData(item.m_nKey);
    return costume != nullptr && costume->m_bySeason == season;
}

bool CheckDiscountEventNormalItem(const StItemData* item)
{
    if (item == nullptr || item->m_byAttribute == kAttributeClan)
        return false;
    if (!IsEventAvailable(EVENT_GENERAL_SALE))
        return false;
    // The general sale covers weapons and grenades in currencies 0 and 1, which CheckNeedCharge
    // pays from iGold and iDia; costumes depend on their own sale.
    return IsWeaponType(item->m_byItemType) && (item->m_byCurrency == 0 || item->m_byCurrency == 1);
}

bool CheckDiscountNormalItem(const StItemData* item)
{
    if (item == nullptr || item->m_bySaleKind != kSaleKindEventDiscount)
        return false;
    return IsEventAvailable(item->m_byEvent);
}

bool CheckDiscountClanItem(const StItemData* item)
{
    if (item == nullptr)
        return false;
    return IsEventAvailable(EVENT_GUILD_SALE) && item->m_byAttribute == kAttributeClan;
}

int ClampSalePercent(int percent)
{
    return std::clamp(percent, 0, 100);
}

int GeneralSalePercent()
{
    const EventInfor* sale = EventMgr::getInstance()->GetEventInfor(EVENT_GENERAL_SALE);
    return sale != nullptr ? ClampSalePercent(sale->iParam[0]) : 0;
}

int DiscountedPrice(std::int64_t base, int percent)
{
    // For base 1000 and 30 percent the product is 70000, and a hundredth of it gives 700.
    const std::int64_t product = (100 - ClampSalePercent(percent)) * base;
    const float value = static_cast<float>(product) * 0.01f;
    // Converting a float outside int's range is undefined, so both ends are cut off first.
    if (!(value < 2147483647.0f))
        return std::numeric_limits<int>::max();
    if (!(value > -2147483648.0f))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

int ShopPrice(const StItemData* item, unsigned int units)
{
    if (item == nullptr)
        return 0;
    // Widened before multiplying: 1000 units at 3000000 come to 3000000000, above the int limit.
    const std::int64_t base = std::int64_t{item->m_nPrice} * units;
    // The order matters: an item in both sales gets the general percent alone, and the two are not
    // added.
    if (CheckDiscountEventNormalItem(item))
        return DiscountedPrice(base, GeneralSalePercent());
    if (item->m_byItemType != kItemTypeGrenade && CheckDiscountNormalItem(item))
        return DiscountedPrice(base, item->m_nDiscountPercent);
    return static_cast<int>(
        std::clamp<std::int64_t>(base, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool CheckNeedCharge(const StItemData* item, unsigned int amount)
{
    if (item == nullptr)
        return false;
    // For grenades, amount is compared with the balance as it stands, so it must be the total
    // cost, not a number of pieces. Other items are priced by ShopPrice for one unit.
    const std::int64_t cost =
        item->m_byItemType == kItemTypeGrenade ? std::int64_t{amount} : std::int64_t{ShopPrice(item)};
    const MyClientData* data = Common::GetMyClientData();
    switch (item->m_byCurrency)
    {
    case 0:
        return data->iGold < cost;
    case 1:
        return data->iDia < cost;
    case 3:
        return data->iThirdMoney < cost;
    case kCurrencyLeaguePoint:
        // Spendable points are those earned minus those spent, subtracted in 64 bits. As in the
        // other cases, a balance equal to the cost is enough.
        return std::int64_t{data->iLeaguePointEarn} - data->iLeaguePointSpend < cost;
    default:
        return false;
    }
}

bool HaveStarLeagueMedalLimit(const StLeagueCostumeData& costume)
{
    if (costume.m_byMedalRow != 0 || costume.m_byMedalGrade != 0)
        return true;
    for (std::uint8_t b : costume.m_abyFurtherLimits)
        if (b != 0)
            return true;
    return false;
}

bool HaveStarLeagueMadal(const StItemData& item, MyClientData& data)
{
    // Items paid in another currency carry no medal condition. One paid in league points but
    // without a league row is refused, as its condition cannot be read.
    if (item.m_byCurrency != kCurrencyLeaguePoint)
        return true;
    const StLeagueCostumeData* costume = ReferenceManager::Item.LeagueCostumes().GetData(item.m_nKey);
    if (costume == nullptr)
        return false;
    if (!HaveStarLeagueMedalLimit(*costume))
        return true;
    const unsigned char row = costume->m_byMedalRow;
    const unsigned char required = costume->m_byMedalGrade;
    // Has to come before HasMedal: MedalBit folds rows by six, so row 13 would read the bits of
    // row 7.
    if (row > 12)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, kLogTag, "[!!ERR!!]league costume %d: medal row %d",
                                 costume->m_nItemKey, row);
        return false;
    }
    if (row != 0)
    {
        // Only the upper (4-6) or the lower (0-3) grades are examined, highest first.
        const int top = required > 3 ? 6 : 3;
        const int bottom = required > 3 ? 4 : 0;
        // The first medal found is the highest in the range and settles the answer: with grade 5
        // required, a 6 passes and a lone 4 fails.
        for (int grade = top; grade >= bottom; --grade)
            if (HasMedal(data, row, static_cast<unsigned char>(grade)))
                return grade >= required;
        return false;
    }
    // With row 0 a medal from any of the 12 rows will do, provided its grade reaches the required
    // one.
    for (unsigned char r = 1; r <= 12; ++r)
        for (int grade = 6; grade >= required; --grade)
            if (HasMedal(data, r, static_cast<unsigned char>(grade)))
                return true;
    return false;
}

bool NeedKnifeAnimation(const StItemData* item)
{
    return item != nullptr && item->m_nItemNumber == kKnifeItemNumber;
}

bool HaveToy(const stItemTownToy* toy, unsigned char bits)
{
    // The toy bits fill one byte, so a number above 7 has no bit and counts as not owned.
    if (toy == nullptr || toy->m_byToyNumber > 7)
        return false;
    return ((bits >> toy->m_byToyNumber) & 1u) != 0;
}

bool HaveToy(int key, unsigned char bits)
{
    return HaveToy(ReferenceManager::Item.GetTownToyItemByKey(key), bits);
}

void GetItem(unsigned char hero, const std::vector<std::pair<int, unsigned char>>& items)
{
    for (const auto& item : items)
        Common::MyClient::AddItemToInventory(hero, item.first, item.second, 0);
}

} // namespace UtilItem
