/*
 * Carries out shared changes to the one account record: loading preferences, filling the offline
 * account, keeping the balances and granting or equipping items. The functions work directly on
 * the record behind GetMyClientData and keep no state of their own. Gold and diamond totals are
 * derived, so a change goes to an earned or spent tally first and the total is worked out again.
 * Grants by key, or by number and type, are resolved to a reference row and end in the same
 * overload, which sets ownership bits or counters; EquipItem selects what the hero uses or adds
 * throwables.
 */
#include "Common/MyClient.h"

#include "Cloud/GameData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Prefs.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <cstdio>
#include <cstring>

namespace Common
{
namespace MyClient
{
namespace
{
constexpr std::int64_t kNewAccountSeconds = 604800; // 7 days
constexpr int kMaxInventoryThrowCount = 999;

int Sum(std::int64_t a, std::int64_t b, std::int64_t c = 0)
{
    return MyClient::SaturatedSum(a, b, c);
}

} // namespace

void LoadConfig()
{
    MyClientData* data = GetMyClientData();
    pf::Prefs& prefs = pf::Prefs::Get();

    data->bMusicOff = prefs.GetBool("SB", false);
    data->bEffectOff = prefs.GetBool("SS", false);
    data->fCameraSpeed = prefs.GetFloat("CS", 0.49f);
    for (int i = 0; i < 128; ++i)
    {
        // The keys run from CZS0 to CZS127; the longest takes 7 bytes with its terminator.
        char key[16];
        std::snprintf(key, sizeof(key), "%s%d", "CZS", i);
        data->fCameraZoomSpeed[i] = prefs.GetFloat(key, 0.49f);
    }
    data->bAutoFire = prefs.GetBool("AF", true);

    // Defaults go in first, because the stored layout replaces a position only for a control the
    // player moved.
    ResetAllButtonPosition(false);
    loadAllButtonPosition();

    data->btCountry = static_cast<unsigned char>(prefs.GetInt("Ctr", 0));
    data->bAutoReload = prefs.GetBool("AR", true);
    data->bMusicOff = prefs.GetBool("SB", false);
    data->bEffectOff = prefs.GetBool("SS", false);
    data->bGuildInvite = prefs.GetBool("GI", true);
    data->iChatFilter = prefs.GetInt("CHFT", 0);
    data->bAimAssist = prefs.GetBool("AAS", true);
    // The tutorial consumes both helps.
    if (Cloud::GameData::GetIsTutorial())
    {
        // Stored before the two reads below, which then pick up false instead of their default
        // true.
        prefs.SetBool("PG", false);
        prefs.SetBool("PBR", false);
    }
    data->bPlayGuide = prefs.GetBool("PG", true);
    data->bPlayGuideBR = prefs.GetBool("PBR", true);
    data->btRedDotGuide = static_cast<unsigned char>(prefs.GetInt("BRD", 0));
}

void initOfflineData()
{
    MyClientData* data = GetMyClientData();
    data->uUserSeq = 1;
    data->btCurrentChar = 1;
    data->btPlatform[1] = 2;
    data->bAllCharOpen = false;
    data->btCharCount = 28;
    // Record 28 stays as it is.
    for (int hero = 1; hero <= 27; ++hero)
    {
        GameRecord& record = data->stRecord[hero - 1];
        // AddItemToInventory accepts a hero only when this number matches, so setting it opens the
        // record for grants.
        record.btChar = static_cast<unsigned char>(hero);
        record.bBuy = 1;
        record.btCharByte = 0;
        record.uExp = 0;
        record.ulMedal[0] = 0;
        record.ulMedal[1] = 0;
        record.uStatistic[0] = 0;
        record.uStatistic[1] = 0;
        record.uStatistic[2] = 0;
        record.btWeapon1 = 1;
        record.btWeapon2 = 2;
        record.ulWeapon1[0] = ~std::uint64_t{0};
        record.ulWeapon1[1] = ~std::uint64_t{0};
        record.ulWeapon2 = ~std::uint64_t{0};
        record.btThrow = 1;
        for (unsigned short& count : record.usThrowCount)
            count = 65535;
        for (unsigned char& costume : record.btCostume)
            costume = 0;
        for (int group = 0; group < 2; ++group)
            for (std::uint64_t& word : record.ulCostume[group])
                word = 0;
    }
}

void ResetEncodeName()
{
    MyClientData* data = GetMyClientData();
    // The size of the literal counts its terminator, so seven bytes are copied and the name ends
    // properly.
    std::memcpy(data->szNickname, "tester", sizeof("tester"));
}

void ResetEncodeID() {}

void ResetWeaponData()
{
    for (GameRecord& record : GetMyClientData()->stRecord)
    {
        record.btWeapon1 = 1;
        record.btWeapon2 = 2;
        record.btThrow = 1;
    }
}

void AddMoney(unsigned char type, int amount)
{
    MyClientData* data = GetMyClientData();
    switch (type)
    {
    case 0:
        data->iGoldEarn = Sum(data->iGoldEarn, amount);
        // The total comes from the tallies: 500 earned and 120 spent give 380.
        data->iGold = Sum(data->iGoldEarn, 0, data->iGoldSpend);
        break;
    case 1:
        data->iDiaEarn = Sum(data->iDiaEarn, amount);
        data->iDia = Sum(data->iDiaBase, data->iDiaEarn, data->iDiaSpend);
        break;
    case 3:
        // This balance has no tallies, so SpendMoney subtracts from the same field.
        data->iThirdMoney = Sum(data->iThirdMoney, amount);
        break;
    case 4:
        data->iLeaguePointEarn = Sum(data->iLeaguePointEarn, amount);
        break;
    default:
        break;
    }
}

void SpendMoney(unsigned char type, int amount)
{
    MyClientData* data = GetMyClientData();
    switch (type)
    {
    case 0:
        data->iGoldSpend = Sum(data->iGoldSpend, amount);
        data->iGold = Sum(data->iGoldEarn, 0, data->iGoldSpend);
        break;
    case 1:
        data->iDiaSpend = Sum(data->iDiaSpend, amount);
        data->iDia = Sum(data->iDiaBase, data->iDiaEarn, data->iDiaSpend);
        break;
    case 3:
        data->iThirdMoney = Sum(data->iThirdMoney, 0, amount);
        break;
    case 4:
        data->iLeaguePointSpend = Sum(data->iLeaguePointSpend, amount);
        break;
    default:
        break;
    }
}

int SaturatedSum(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // The sum is formed in 64 bits, so int operands cannot overflow before the clamp; 2147483647 +
    // 1 stays 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(a + b - c, INT32_MIN, INT32_MAX));
}

void UpdateMoney()
{
    // Works the totals out again from parts that were written directly. Guild money has no case in
    // AddMoney or SpendMoney, so its total is refreshed here.
    MyClientData* data = GetMyClientData();
    data->iDia = Sum(data->iDiaBase, data->iDiaEarn, data->iDiaSpend);
    data->iGuildMoney = Sum(data->iGuildMoneyBase, data->iGuildMoneyEarn, data->iGuildMoneySpend);
    data->iGold = Sum(data->iGoldEarn, 0, data->iGoldSpend);
}

bool IsNewAccount()
{
    // The last second still counts: created at 1000000, the account is new up to and including
    // 1604800.
    return GetMyClientData()->llCreateTime + kNewAccountSeconds >= EventMgr::getInstance()->GetServerTime();
}

bool AddItemToInventory(unsigned char hero, const StItemData* item, int count)
{
    if (!item || hero < 1 || hero > 27)
        return false;
    GameRecord& record = GetMyClientData()->stRecord[hero - 1];
    // An empty record holds 0 here, so a hero whose record was not filled gets nothing.
    if (record.btChar != hero)
        return false;
    const int number = item->m_nItemNumber;
    if (number < 1)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, "MyClient", "[!!ERR!!]item key %d has number %d",
                                 item->m_nKey, number);
        return false;
    }
    // Numbers start at 1, so a multiple of 64 still belongs to the group below: 64 gives group 0,
    // 65 and 128 give 1, 129 gives 2.
    const int group = number / 64 - (number % 64 == 0 ? 1 : 0);

    switch (item->m_byItemType)
    {
    case 0:
        record.ulWeapon1[group == 0 ? 0 : 1] |= UtilItem::GetItemBit(number);
        return true;
    case 1:
        record.ulWeapon2 |= UtilItem::GetItemBit(number);
        return true;
    case 5:
    {
        const StGrenadeData* grenade = ReferenceManager::Item.Grenades().GetData(number);
        if (!grenade)
            return true;
        if (number > 9)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, "MyClient",
                                     "[!!WAR!!]throwable %d has no counter", number);
            return true;
        }
        // Here count means packs: 2 packs of 3 on top of 5 give 11, and 998 plus 6 stops at 999. A
        // negative count cannot take the counter below 0.
        const long long added = static_cast<long long>(count) * grenade->m_byPerItemCount;
        const long long total = record.usThrowCount[number - 1] + added;
        record.usThrowCount[number - 1] =
            static_cast<unsigned short>(std::clamp<long long>(total, 0, kMaxInventoryThrowCount));
        return true;
    }
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
        // Four groups hold numbers 1 to 256; 257 falls in group 4, outside ulCostume, and is
        // refused.
        if (group > 3)
            return false;
        record.ulCostume[group][UtilItem::CostumeSlot(item->m_byItemType)] |= UtilItem::GetItemBit(number);
        return true;
    case 100:
    case 101:
    case 102:
        Communication::GetInstance()->AddUserCommunicationItem(hero, item->m_byItemType,
                                                               static_cast<unsigned char>(number & 0xFF));
        return true;
    // A type with no place in the record is no failure: true comes back and nothing changes.
    default:
        return true;
    }
}

bool AddItemToInventory(unsigned char hero, int key, int count)
{
    // A key without a row arrives as null, which the first overload refuses.
    return AddItemToInventory(hero, ReferenceManager::Item.Items().GetData(key), count);
}

bool AddItemToInventory(unsigned char hero, int number, unsigned char type, int count)
{
    return AddItemToInventory(hero, ReferenceManager::Item.GetItemByNumType(number, type), count);
}

void EquipItem(unsigned char hero, int key, int count)
{
    const StItemData* item = ReferenceManager::Item.Items().GetData(key);
    if (!item)
        return;
    // Hero 28 is accepted here, though AddItemToInventory stops at 27.
    if (hero < 1 || hero > 28)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, "MyClient", "[!!ERR!!]equip for hero %d", hero);
        return;
    }
    GameRecord& record = GetMyClientData()->stRecord[hero - 1];
    const int number = item->m_nItemNumber;
    // The equipped fields are single bytes, so only the low 8 bits of the number are kept.
    const auto byteNumber = static_cast<unsigned char>(number);
    switch (item->m_byItemType)
    {
    case 0:
        record.btWeapon1 = byteNumber;
        break;
    case 1:
        record.btWeapon2 = byteNumber;
        break;
    case 5:
    {
        // For a throwable, equipping means adding count to its counter, one for one and up to
        // 65535; zero or less changes nothing.
        if (count <= 0)
            break;
        if (number < 1 || number > 9)
        {
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, "MyClient",
                                     "[!!WAR!!]throwable %d has no counter", number);
            break;
        }
        // Saturates instead of wrapping round the 16-bit counter.
        const long long total = static_cast<long long>(record.usThrowCount[number - 1]) + count;
        record.usThrowCount[number - 1] = static_cast<unsigned short>(
            std::min<long long>(total, std::numeric_limits<unsigned short>::max()));
        break;
    }
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
        record.btCostume[UtilItem::CostumeSlot(item->m_byItemType)] = byteNumber;
        break;
    default:
        break;
    }
}

} // namespace MyClient
} // namespace Common
