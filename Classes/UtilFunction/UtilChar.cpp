/*
 * Answers questions about heroes, weapons, bots and player state from fixed tables, bit masks and
 * the local player's shared MyClientData. Hero numbers run from 1, so a hero's record sits at
 * index hero - 1, and the functions that look up a record for a hero passed in check the range
 * first. Resetting the local records clears ownership and puts back the starting loadout; the
 * purchase, usability and equipment checks then read those same records. The checks on a player
 * work on the UserInfor passed in, and a player is recognised as the local one by comparing
 * sequence numbers.
 */
#include "UtilFunction/UtilChar.h"

#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Reference/ItemData.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilMath.h"
#include "UtilFunction/UtilString.h"

#include <cstring>

namespace UtilChar
{
namespace
{

// A single bit (1 << 8) of uState, so IsState and IsInState give the same answer for it.
constexpr unsigned int kStateSkill = 256;
constexpr int kNicknameUnits = 9;
constexpr int kHeroCount = 28;
constexpr int kShopHeroCount = 27; // hero 28 is never bought

// Damage type of heroes 0-25.
constexpr unsigned char kDamageTypes[26] = {0,  11, 12, 13, 0,  0,  0, 15, 0,  16, 17, 18, 19,
                                            20, 0,  21, 0,  22, 23, 0, 0,  25, 26, 27, 28, 29};
// Hero of damage types 12-30.
constexpr unsigned char kHeroesByDamageType[19] = {2,  3,  6, 7,  9,  10, 11, 12, 13, 15,
                                                   17, 18, 1, 21, 22, 23, 24, 25, 26};

// Repeated entries weigh the draw: 32, 83 and 151 stand here twice, so with an even draw they come
// up twice as often as the others.
constexpr unsigned char kBotCountries[18] = {5,   7,   21,  32,  32,  75,  83,  83, 138,
                                             151, 151, 152, 170, 174, 163, 179, 47, 183};

constexpr wchar_t kBotNicknames[18][3][37] = {
    {L"Marlow", L"Tessa_K", L"Quinby"},
    {L"\u5C0F\u9F99", L"\u96EA\u82B1", L"\u98DE\u9E1F"},
    {L"\u3055\u304F\u3089", L"\u30CF\u30E4\u30C6", L"\u3086\u305A"},
    {L"\u0412\u043E\u043B\u043A", L"\u041C\u0430\u0448\u0430", L"\u0418\u0433\u043E\u0440\u044C"},
    {L"\uD558\uB298", L"\uBCC4\uBE5B", L"\uBC14\uB78C"},
    {L"\u0E14\u0E32\u0E27", L"\u0E1F\u0E49\u0E32", L"\u0E21\u0E30\u0E25\u0E34"},
    {L"\u0646\u062C\u0645", L"\u0642\u0645\u0631", L"\u0633\u0647\u0645"},
    {L"Pip_the_Bold", L"Rocco99", L"Juniper"},
    {L"LunaSplash", L"BaxterB", L"Oddly"},
    {L"\u5C71\u6CB3", L"\u6D77\u98CE", L"\u9752\u677E"},
    {L"\u307F\u306A\u3068", L"\u30B3\u30BF\u30ED\u30A6", L"\u3072\u304B\u308A"},
    {L"\u0421\u043E\u043A\u043E\u043B", L"\u041B\u0438\u0441\u0430", L"\u0411\u0443\u0440\u044F"},
    {L"\uD1A0\uB07C", L"\uAF43\uC78E", L"\uB3CC\uACE0\uB798"},
    {L"\u0E40\u0E21\u0E06", L"\u0E1E\u0E25\u0E2D\u0E22", L"\u0E2A\u0E32\u0E22\u0E23\u0E38\u0E49\u0E07"},
    {L"\u0635\u0642\u0631", L"\u0648\u0631\u062F", L"\u0628\u062D\u0631"},
    {L"Wren", L"Captain_Fizz", L"Nobu"},
    {L"SplashKing", L"Mira.V", L"Tobias"},
    {L"Zed_Runner", L"Puddle", L"Hazel"},
};

GameRecord& RecordOf(Char hero)
{
    // The caller must have ruled out hero 0, which would index before the array.
    return Common::GetMyClientData()->stRecord[hero - 1];
}

bool IsHero(Char hero)
{
    return hero >= 1 && hero <= kHeroCount;
}

// Next code point of UTF-8 text at i (moved past it); a malformed sequence gives U+FFFD for one byte.
char32_t DecodeUtf8(const std::string& text, std::size_t& i)
{
    // The high bits of the lead byte give the number of continuation bytes, and least is the
    // smallest code point that needs that length. Worked: C3 A9 has extra 1 and cp 3, and the
    // second byte makes it (3 << 6) | 0x29 = 0xE9.
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if (lead < 0x80)
    {
        ++i;
        return lead;
    }
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        cp = lead & 0x1F;
        least = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        cp = lead & 0x0F;
        least = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        cp = lead & 0x07;
        least = 0x10000;
    }
    else
    {
        // A continuation byte (10xxxxxx) or F8-FF cannot start a character. As on the other paths
        // i moves on by at least one byte, so a loop over the text comes to an end.
        ++i;
        return 0xFFFD;
    }
    // The last byte needed lies at i + extra, so this test must come before the loop that reads
    // it. A three-byte character cut off after two bytes comes out as two U+FFFD.
    if (i + static_cast<std::size_t>(extra) >= text.size())
    {
        ++i;
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k)
    {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0) != 0x80)
        {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Rejects overlong forms (C0 80 would give 0, below the least 0x80), values past the Unicode
    // range, and UTF-16 surrogates, which are not characters on their own.
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

float Ratio(unsigned int kills, unsigned int deaths, unsigned int assists)
{
    // The counts become floats before the addition, so the sum cannot wrap. Zero deaths count like
    // one: 6 kills and 3 assists give 9 with no death and 4.5 with two.
    const float ka = static_cast<float>(kills) + static_cast<float>(assists);
    return deaths == 0 ? ka : ka / static_cast<float>(deaths);
}

} // namespace

unsigned char GetDamageType(unsigned char hero)
{
    return hero < 26 ? kDamageTypes[hero] : 0;
}

unsigned char GetCharTypeByDamageType(unsigned char damageType)
{
    // Type 11, the entry of hero 1, lies below the table and is answered by the same fallback as
    // an unknown type: hero 1.
    if (damageType < 12 || damageType > 30)
        return 1;
    return kHeroesByDamageType[damageType - 12];
}

unsigned char GetRandomCountry()
{
    return kBotCountries[UtilMath::RandomValue(18)];
}

const wchar_t* GetRandomNickname()
{
    // One draw picks a group of three names, the next a name in it. The limits 18 and 3 must
    // follow the table's dimensions when it changes.
    const unsigned int group = UtilMath::RandomValue(18);
    const unsigned int name = UtilMath::RandomValue(3);
    return kBotNicknames[group][name];
}

Char GetRandomType()
{
    // The + 1 moves the draw from 0-27 to hero numbers 1-28, so a bot may be hero 28, which
    // IsPurchasedCharacter refuses.
    return static_cast<Char>(UtilMath::RandomValue(28) + 1);
}

std::string GetNicknameWithMaxLength(std::string text)
{
    // A character that does not fit whole (a surrogate pair at the ninth unit) is left out.
    std::string out;
    int units = 0;
    std::size_t i = 0;
    while (i < text.size())
    {
        // A code point from U+10000 up takes two units: after eight letters an emoji needs 8 + 2 =
        // 10, so the name ends with the letters. The loop stops there, so a later short character
        // is not pulled forward into the free unit.
        const char32_t cp = DecodeUtf8(text, i);
        const int need = cp >= 0x10000 ? 2 : 1;
        if (units + need > kNicknameUnits)
            break;
        units += need;
        Korvanta::Util::String::AppendUtf8(out, cp);
    }
    return out;
}

bool CheckEmptyAndThenInsertDefaultNickname(char* nickname)
{
    if (nickname == nullptr || nickname[0] != '\0')
        return false;
    // strncpy fills the rest of the 36 bytes with zeros, so the text is terminated; the buffer
    // must hold at least 36 bytes.
    std::strncpy(nickname, "no name", 36);
    return true;
}

void InitGameTeamInfo()
{
    MyClientData* data = Common::GetMyClientData();
    // The whole party is cleared before slot 0 is filled, so nobody from an earlier party stays
    // behind the local player.
    for (PartyMember& member : data->stParty)
        member = PartyMember();
    PartyMember& me = data->stParty[0];
    me.uUserSeq = data->uUserSeq;
    me.btFlag = 1;
    // Copies as many bytes as the destination holds, so the source must be at least that long. The
    // zero written next ends the text even when the copied bytes contain no terminator.
    std::memcpy(me.szNickname, data->szNickname, sizeof me.szNickname);
    me.szNickname[sizeof me.szNickname - 1] = '\0';
    me.btCountry = data->btCountry;
    me.uGuildNo = data->stGuild.uGuildNo;
    // The party's clan byte is the clan's mark version, as the friends' entries carry it.
    me.btGuildByte = data->stGuild.btMarkVersion;
}

void SetDefaultLoadout(GameRecord& record)
{
    record.btWeapon1 = 1;
    record.btWeapon2 = 2;
    record.ulWeapon1[0] = 1;
    record.ulWeapon1[1] = 0;
    record.ulWeapon2 = 2;
    record.btThrow = 1;
}

void InitMyCharacterInfo()
{
    for (GameRecord& record : Common::GetMyClientData()->stRecord)
    {
        // A btChar and bBuy of 0 are what IsPurchasedCharacter reads as not owned, so after the
        // reset no hero counts as bought.
        record.btChar = 0;
        record.bBuy = 0;
        record.btCharByte = 0;
        record.uExp = 0;
        record.uStatistic[0] = 0;
        record.uStatistic[1] = 0;
        record.ulMedal[0] = 0;
        record.ulMedal[1] = 0;
        SetDefaultLoadout(record);
        for (unsigned short& count : record.usThrowCount)
            count = 0;
        for (int slot = 0; slot < 5; ++slot)
        {
            record.btCostume[slot] = 0;
            for (auto& group : record.ulCostume)
                group[slot] = 0;
        }
    }
}

bool IsPurchasedCharacter(Char hero)
{
    if (hero < 1 || hero > kShopHeroCount)
        return false;
    const GameRecord& record = RecordOf(hero);
    // A cleared record holds hero number 0, so the match rejects it whatever bBuy says.
    return record.btChar == hero && record.bBuy != 0;
}

bool IsUsableCharacter(Char hero)
{
    return IsPurchasedCharacter(hero) || Common::GetMyClientData()->bAllCharOpen;
}

Char IsValidResetKdaCharacter()
{
    const MyClientData* data = Common::GetMyClientData();
    for (int k = 0; k < kShopHeroCount; ++k)
    {
        const GameRecord& record = data->stRecord[k];
        const bool usable = data->bAllCharOpen || record.bBuy != 0;
        if (usable && (record.uStatistic[0] != 0 || record.uStatistic[2] != 0))
            return static_cast<Char>(k + 1);
    }
    return kShopHeroCount;
}

bool IsCheckedAboveCharacterCount(unsigned char n)
{
    int count = 0;
    for (Char hero = 1; hero <= kShopHeroCount; ++hero)
        if (IsUsableCharacter(hero))
            ++count;
    // Reaching the number is enough, in spite of the name: five usable heroes pass n = 5, and n =
    // 0 passes with none.
    return count >= n;
}

bool IsUsableClanWeapon(const StItemData& item)
{
    // Only items with attribute 1 depend on the clan's unlocks; the others pass without a look at
    // the clan.
    if (item.m_byAttribute != 1)
        return true;
    return UtilItem::CheckAlreadyUnlockedItem(&item, Common::GetMyClientData()->stGuild);
}

bool IsUsableWeapon(Char hero, const StItemData& item)
{
    if (!IsUsableClanWeapon(item) || !IsHero(hero))
        return false;
    const GameRecord& record = RecordOf(hero);
    const int n = item.m_nItemNumber;
    switch (item.m_byItemType)
    {
    case 5:
        // Grenade 1 needs no stock. Grenades 2-9 need a count above zero at index n - 1, so
        // grenade 2 reads usThrowCount[1].
        if (n == 1)
            return true;
        return n >= 2 && n <= 9 && record.usThrowCount[n - 1] != 0;
    case 0:
        // Ownership of main weapons spans two words: item 64 is looked up in word 0, item 65 in
        // word 1 with the code for 65 - 64 = 1.
        if (n <= 64)
            return (record.ulWeapon1[0] & UtilItem::Generate64BitCode(n)) != 0;
        return (record.ulWeapon1[1] & UtilItem::Generate64BitCode(n - 64)) != 0;
    case 1:
        return (record.ulWeapon2 & UtilItem::Generate64BitCode(n <= 64 ? n : n - 64)) != 0;
    default:
        return false;
    }
}

bool IsEquipmentWeapon(Char hero, const StItemData& item)
{
    // Tells what is chosen, not what is owned: the ownership bits and the grenade stock are not
    // consulted.
    if (!IsHero(hero))
        return false;
    const GameRecord& record = RecordOf(hero);
    switch (item.m_byItemType)
    {
    case 0:
        return item.m_nItemNumber == record.btWeapon1;
    case 1:
        return item.m_nItemNumber == record.btWeapon2;
    case 5:
        return item.m_nItemNumber == record.btThrow;
    default:
        return false;
    }
}

unsigned int GetSafeMyUserSequence()
{
    const UserInfor* me = UserInfoManager::MyClient;
    return me == nullptr ? 0 : me->uUserSeq;
}

bool IsMy(const UserInfor& user)
{
    return user.uUserSeq == GetSafeMyUserSequence();
}

bool IsMyControlAI(const UserInfor& user)
{
    return user.uControlUserSeq == GetSafeMyUserSequence();
}

bool IsState(const UserInfor& user, unsigned int mask)
{
    return IsState(user.uState, mask);
}

bool IsInState(const UserInfor& user, unsigned int mask)
{
    return IsInState(user.uState, mask);
}

bool IsAIAction(const UserInfor& user, unsigned int mask)
{
    return IsAIAction(user.btAIAction, mask);
}

bool IsInAIAction(const UserInfor& user, unsigned int mask)
{
    return IsInAIAction(user.btAIAction, mask);
}

bool IfSameCharacterTypeAndThenIsUsingSkill(unsigned char hero, const UserInfor& user)
{
    return user.btChar == hero && IsState(user, kStateSkill);
}

unsigned char GetSecondaryDamageType(const UserInfor& user)
{
    if (user.btChar == 1 && IsState(user, kStateSkill))
        return 11;
    if (user.btChar == 12 && user.bHeroSkill)
        return 19;
    return 0;
}

void UpdateKDA(UserInfor& user)
{
    // The ratios are stored, not computed on reading, so this must run again after a counter
    // changes.
    user.fKillRatio = Ratio(user.uKill, user.uDeath, user.uAssist);
    user.fKillRatio2 = Ratio(user.uKill2, user.uDeath2, user.uAssist2);
}

bool IsToyState(const UserInfor& user, TAG_TOY toy)
{
    if (toy > 4)
        return false;
    return ((user.btToyBits >> toy) & 1u) != 0;
}

bool IsToyState(const UserInfor& user)
{
    return (user.btToyBits & ~(1u << TAG_TOY_CAMERA)) != 0;
}

void SetToyState(UserInfor& user, TAG_TOY toy)
{
    // The bits share one byte, so a toy past 7 has no place in it and is ignored.
    if (toy > 7)
        return;
    user.btToyBits = static_cast<unsigned char>(user.btToyBits | (1u << toy));
}

void ResetToyState(UserInfor& user, TAG_TOY toy)
{
    if (toy > 7)
        return;
    user.btToyBits = static_cast<unsigned char>(user.btToyBits & ~(1u << toy));
}

bool IsAllCharacter(const MyClientData& data)
{
    // Looks at btChar alone and not at bBuy; a single 0 among the records of heroes 1-27 is enough
    // for false.
    for (int k = 0; k < kShopHeroCount; ++k)
        if (data.stRecord[k].btChar == 0)
            return false;
    return true;
}

Char GetHighestGradeCharacter()
{
    const MyClientData* data = Common::GetMyClientData();
    Char best = 0;
    for (Char hero = 1; hero <= kShopHeroCount; ++hero)
    {
        if (!IsUsableCharacter(hero))
            continue;
        // The test for 0 must come first, as it keeps best - 1 from indexing before the array. The
        // strict comparison lets the lower hero number win a tie in experience.
        if (best == 0 || data->stRecord[hero - 1].uExp > data->stRecord[best - 1].uExp)
            best = hero;
    }
    return best == 0 ? 1 : best;
}

bool IsUsingSkill(const UserInfor& user, bool heroSkill)
{
    // Heroes 4 and 12 have a flag of their own, read when the caller asks for the hero skill;
    // otherwise the state bit decides for them as well.
    if (heroSkill && (user.btChar == 4 || user.btChar == 12))
        return user.bHeroSkill;
    return IsState(user, kStateSkill);
}

bool IsChargingSkill(const UserInfor& user)
{
    return user.btChar == 27;
}

} // namespace UtilChar
