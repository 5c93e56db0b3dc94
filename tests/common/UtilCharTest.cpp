/*
 * Checks the hero helpers: number tables, bot identities, nickname rules, starting records,
 * ownership of heroes and weapons, and the state of players in a match. Many of them take no data
 * argument and read the global account data or UserInfoManager::MyClient, so a test fills those
 * globals, calls the helper and compares. The fixture resets them around each test. Account
 * records sit at the hero number minus one, whereas the number stored in a record starts at 1.
 */
#include "UtilFunction/UtilChar.h"

#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "ItemTableFixture.h"
#include "UtilFunction/UtilCrossPlatform.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"
#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <set>

using itemtables::MakeItem;

namespace
{

class UtilCharTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pf::Runtime::ResetForTest();
        Common::myClientData = MyClientData();
    }
    void TearDown() override
    {
        // Tests point MyClient at a local variable, which is gone by now, so the pointer must not
        // survive into the next test.
        UserInfoManager::MyClient = nullptr;
        Common::myClientData = MyClientData();
        Cloud::NetData::ResetForTest();
        pf::Runtime::ResetForTest();
    }
    MyClientData& Data() { return *Common::GetMyClientData(); }
    // Makes a hero owned, which takes both the matching number and the bought flag. The hero must
    // be at least 1, because 0 would index before the array.
    GameRecord& Own(Char hero, unsigned int exp = 0)
    {
        GameRecord& r = Data().stRecord[hero - 1];
        r.btChar = hero;
        r.bBuy = 1;
        r.uExp = exp;
        return r;
    }
};

TEST_F(UtilCharTest, DamageTypeTables)
{
    // Indexed by hero number, with 0 for a hero without a damage type and for numbers out of
    // range.
    const unsigned char damage[27] = {0, 11, 12, 13, 0,  0, 0, 15, 0,  16, 17, 18, 19, 20,
                                      0, 21, 0,  22, 23, 0, 0, 25, 26, 27, 28, 29, 0};
    for (unsigned char hero = 0; hero < 27; ++hero)
        EXPECT_EQ(UtilChar::GetDamageType(hero), damage[hero]) << int(hero);
    EXPECT_EQ(UtilChar::GetDamageType(255), 0);

    // Indexed by type - 12. It is not a plain inverse of the table above: type 14 leads to hero 6,
    // whose own entry there is 0, and type 24 leads to hero 1, who deals 11.
    const unsigned char heroes[19] = {2, 3, 6, 7, 9, 10, 11, 12, 13, 15, 17, 18, 1, 21, 22, 23, 24, 25, 26};
    for (unsigned char type = 12; type <= 30; ++type)
        EXPECT_EQ(UtilChar::GetCharTypeByDamageType(type), heroes[type - 12]) << int(type);
    // Types outside 12 to 30 fall back to hero 1. For type 11 that is also the hero who deals it.
    for (unsigned char type : {0, 11, 31, 255})
        EXPECT_EQ(UtilChar::GetCharTypeByDamageType(type), 1) << int(type);
}

TEST_F(UtilCharTest, BotIdentitiesComeFromTheSharedGenerator)
{
    const std::set<unsigned char> countries = {5,   7,   21,  32,  75,  83, 138, 151,
                                               152, 170, 174, 163, 179, 47, 183};
    // A fixed seed makes the 600 draws repeatable, so the demand that all 28 heroes turn up cannot
    // fail by chance from run to run.
    pf::Random::Get().SeedShared(7);
    std::set<Char> heroes;
    for (int i = 0; i < 600; ++i)
    {
        EXPECT_EQ(countries.count(UtilChar::GetRandomCountry()), 1u);
        const Char hero = UtilChar::GetRandomType();
        EXPECT_GE(hero, 1);
        EXPECT_LE(hero, 28);
        heroes.insert(hero);
        const wchar_t* name = UtilChar::GetRandomNickname();
        ASSERT_NE(name, nullptr);
        EXPECT_GT(std::wcslen(name), 0u);
        EXPECT_LE(std::wcslen(name), 36u);
    }
    EXPECT_EQ(heroes.size(), 28u);
    // The same seed gives the same names.
    pf::Random::Get().SeedShared(99);
    const wchar_t* first = UtilChar::GetRandomNickname();
    pf::Random::Get().SeedShared(99);
    // This compares pointers, not text: both draws must land on the same stored name.
    EXPECT_EQ(UtilChar::GetRandomNickname(), first);
}

TEST_F(UtilCharTest, NicknameCutToNineUtf16Units)
{
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength("abcdefghijkl"), "abcdefghi");
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength("abcde"), "abcde");
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength(""), "");
    // Hangul: three bytes each in UTF-8, one unit each in UTF-16.
    const std::string hangul = "\xED\x95\x98\xEB\x8A\x98\xEB\xB3\x84\xEB\xB9\x9B\xEB\xB0\x94"
                               "\xEB\x9E\x8C\xED\x95\x98\xEB\x8A\x98\xEB\xB3\x84\xEB\xB9\x9B";
    // Ten syllables take 30 bytes. The cut keeps nine units, which are the first 27 bytes, so
    // counting bytes would leave just three syllables.
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength(hangul), hangul.substr(0, 27));
    // A character outside the basic plane takes two units and is kept only whole.
    const std::string emoji = "\xF0\x9F\x98\x80";
    // Seven letters plus two units make nine, so the emoji stays and the x goes. With eight
    // letters it would need a tenth unit, so the result stops at eight rather than keep half a
    // pair.
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength("abcdefg" + emoji + "x"), "abcdefg" + emoji);
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength("abcdefgh" + emoji), "abcdefgh");
    // Malformed bytes count as one replacement character each.
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength("ab\xFF"
                                                 "c"),
              "ab\xEF\xBF\xBD"
              "c");
    // The two bytes begin a three-byte sequence that never ends, and they give two replacement
    // characters, not one for the whole sequence.
    EXPECT_EQ(UtilChar::GetNicknameWithMaxLength("ab\xE1\x80"), "ab\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST_F(UtilCharTest, DefaultNicknameOnlyForAnEmptyBuffer)
{
    char name[37];
    // The filler shows which bytes the call writes. The default text takes 7 characters, and the
    // bytes from 7 to 35 must be zeroed.
    std::memset(name, 'x', sizeof name);
    name[0] = '\0';
    EXPECT_TRUE(UtilChar::CheckEmptyAndThenInsertDefaultNickname(name));
    EXPECT_STREQ(name, "no name");
    for (int i = 7; i < 36; ++i)
        EXPECT_EQ(name[i], '\0') << i;
    EXPECT_EQ(name[36], 'x'); // beyond the 36 bytes written
    std::strcpy(name, "Marlow");
    EXPECT_FALSE(UtilChar::CheckEmptyAndThenInsertDefaultNickname(name));
    EXPECT_STREQ(name, "Marlow");
}

TEST_F(UtilCharTest, InitMyCharacterInfoGivesTheStartingRecords)
{
    for (GameRecord& r : Data().stRecord)
    {
        // Fills the records with a known pattern first, so a zero found later was written by the
        // call and was not there from the start.
        std::memset(static_cast<void*>(&r), 0x5A, sizeof r);
    }
    UtilChar::InitMyCharacterInfo();
    for (const GameRecord& r : Data().stRecord)
    {
        EXPECT_EQ(r.btChar, 0);
        EXPECT_EQ(r.bBuy, 0);
        EXPECT_EQ(r.uExp, 0u);
        EXPECT_EQ(r.btWeapon1, 1);
        EXPECT_EQ(r.btWeapon2, 2);
        // The ownership masks match the equipped numbers: weapon 1 has the lowest bit and weapon 2
        // the next one, so the starting weapons are owned as well as worn.
        EXPECT_EQ(r.ulWeapon1[0], 1u);
        EXPECT_EQ(r.ulWeapon1[1], 0u);
        EXPECT_EQ(r.ulWeapon2, 2u);
        EXPECT_EQ(r.btThrow, 1);
        EXPECT_EQ(r.ulMedal[0] | r.ulMedal[1], 0u);
        EXPECT_EQ(r.uStatistic[0] | r.uStatistic[1], 0u);
        EXPECT_EQ(r.uStatistic[2], 0x5A5A5A5Au); // counters after the first two stay
        for (int s = 0; s < 5; ++s)
        {
            EXPECT_EQ(r.btCostume[s], 0);
            for (int g = 0; g < 4; ++g)
                EXPECT_EQ(r.ulCostume[g][s], 0u);
        }
        for (unsigned short c : r.usThrowCount)
            EXPECT_EQ(c, 0);
    }
}

TEST_F(UtilCharTest, InitGameTeamInfoPutsThePlayerFirst)
{
    Data().uUserSeq = 4242;
    std::strcpy(Data().szNickname, "Tessa_K");
    Data().btCountry = 83;
    Data().stGuild.uGuildNo = 77;
    Data().stGuild.btMarkVersion = 3;
    Data().stGuild.btGrade = 9; // the party byte is the mark version, not the grade
    // Stale sequences in all the slots prove that the call empties slots 1 to 4 as well as filling
    // slot 0.
    for (PartyMember& m : Data().stParty)
        m.uUserSeq = 9;
    UtilChar::InitGameTeamInfo();
    const PartyMember& me = Data().stParty[0];
    EXPECT_EQ(me.uUserSeq, 4242u);
    EXPECT_EQ(me.btFlag, 1);
    EXPECT_STREQ(me.szNickname, "Tessa_K");
    EXPECT_EQ(me.btCountry, 83);
    EXPECT_EQ(me.uGuildNo, 77u);
    EXPECT_EQ(me.btGuildByte, 3);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(Data().stParty[i].uUserSeq, 0u);
}

TEST_F(UtilCharTest, OwnershipOfHeroes)
{
    Own(3);
    // Hero 28 gets a filled and bought record, yet IsPurchasedCharacter does not accept it.
    GameRecord& last = Data().stRecord[27];
    last.btChar = 28;
    last.bBuy = 1;
    EXPECT_TRUE(UtilChar::IsPurchasedCharacter(3));
    EXPECT_FALSE(UtilChar::IsPurchasedCharacter(4));
    EXPECT_FALSE(UtilChar::IsPurchasedCharacter(28));
    // The bought flag alone is not enough: slot 5 belongs to hero 6, but its record names hero 7,
    // so hero 6 is not owned.
    Data().stRecord[5].bBuy = 1; // owned flag on a record of another hero number
    Data().stRecord[5].btChar = 7;
    EXPECT_FALSE(UtilChar::IsPurchasedCharacter(6));
    EXPECT_TRUE(UtilChar::IsCheckedAboveCharacterCount(0));
    EXPECT_TRUE(UtilChar::IsCheckedAboveCharacterCount(1));
    EXPECT_FALSE(UtilChar::IsCheckedAboveCharacterCount(2));

    // With this flag heroes are usable without a bought record, and that includes hero 28.
    Data().bAllCharOpen = true;
    for (Char hero = 1; hero <= 28; ++hero)
        EXPECT_TRUE(UtilChar::IsUsableCharacter(hero)) << int(hero);
    EXPECT_TRUE(UtilChar::IsCheckedAboveCharacterCount(27));
    EXPECT_FALSE(UtilChar::IsCheckedAboveCharacterCount(28));
}

TEST_F(UtilCharTest, ResetKdaAndHighestGradeHeroes)
{
    // With no suitable hero the two helpers fall back to different numbers, 27 and 1.
    EXPECT_EQ(UtilChar::IsValidResetKdaCharacter(), 27);
    EXPECT_EQ(UtilChar::GetHighestGradeCharacter(), 1);
    // A count in the second counter alone does not qualify hero 9, so the answer below is 12, who
    // has one in the third.
    Own(9, 500).uStatistic[1] = 4; // only the second counter
    Own(12, 900).uStatistic[2] = 1;
    Own(15, 900).uStatistic[0] = 1;
    // Hero 3 would win both questions but is passed over while not usable. Once all heroes are
    // open, both answers turn to 3.
    Data().stRecord[2].uStatistic[0] = 8; // hero 3, not usable
    Data().stRecord[2].uExp = 40000;
    EXPECT_EQ(UtilChar::IsValidResetKdaCharacter(), 12);
    EXPECT_EQ(UtilChar::GetHighestGradeCharacter(), 12); // ties keep the lower number
    Data().bAllCharOpen = true;
    EXPECT_EQ(UtilChar::IsValidResetKdaCharacter(), 3);
    EXPECT_EQ(UtilChar::GetHighestGradeCharacter(), 3);
}

TEST_F(UtilCharTest, AllCharactersNeedsTwentySevenFilledRecords)
{
    // The array has a 28th record, which stays empty here and is not required.
    for (Char hero = 1; hero <= 27; ++hero)
        Data().stRecord[hero - 1].btChar = hero;
    EXPECT_TRUE(UtilChar::IsAllCharacter(Data()));
    Data().stRecord[26].btChar = 0;
    EXPECT_FALSE(UtilChar::IsAllCharacter(Data()));
}

TEST_F(UtilCharTest, UsableAndEquippedWeapons)
{
    GameRecord& r = Own(4);
    r.ulWeapon1[0] = UtilItem::GetItemBit(5);
    // First weapons have two mask words, so number 70 goes into the second word. The other mask is
    // a single word.
    r.ulWeapon1[1] = UtilItem::GetItemBit(70);
    r.ulWeapon2 = UtilItem::GetItemBit(3);
    r.usThrowCount[3] = 2; // grenade 4
    r.btWeapon1 = 5;
    r.btWeapon2 = 3;
    r.btThrow = 4;
    const struct
    {
        std::int32_t number;
        std::uint8_t type;
        bool usable;
        bool equipped;
    } cases[] = {
        {5, 0, true, true}, {6, 0, false, false}, {70, 0, true, false}, {6, 0, false, false},
        {3, 1, true, true}, {67, 1, true, false}, {4, 1, false, false}, {1, 5, true, false},
        {4, 5, true, true}, {2, 5, false, false}, {5, 2, false, false}, {0, 0, false, false},
    };
    for (const auto& c : cases)
    {
        const StItemData item = MakeItem(1, c.number, c.type);
        EXPECT_EQ(UtilChar::IsUsableWeapon(4, item), c.usable) << c.number << " type " << int(c.type);
        EXPECT_EQ(UtilChar::IsEquipmentWeapon(4, item), c.equipped) << c.number << " type " << int(c.type);
    }
}

TEST_F(UtilCharTest, ClanWeaponsNeedTheClansUnlock)
{
    GameRecord& r = Own(2);
    r.ulWeapon1[0] = UtilItem::GetItemBit(9);
    StItemData clan = MakeItem(1, 9, 0);
    // The attribute makes this a clan weapon. The hero's own mask bit is then not enough: the
    // unlock bit of the guild is needed too. Without the attribute the clan check lets the weapon
    // pass.
    clan.m_byAttribute = 1;
    EXPECT_FALSE(UtilChar::IsUsableClanWeapon(clan));
    EXPECT_FALSE(UtilChar::IsUsableWeapon(2, clan));
    Data().stGuild.uGuildNo = 5;
    Data().stGuild.ulUnlock[0] = UtilItem::GetItemBit(9);
    EXPECT_TRUE(UtilChar::IsUsableClanWeapon(clan));
    EXPECT_TRUE(UtilChar::IsUsableWeapon(2, clan));
    EXPECT_TRUE(UtilChar::IsUsableClanWeapon(MakeItem(1, 9, 0)));
}

TEST_F(UtilCharTest, LocalPlayerAndBotController)
{
    UserInfor me;
    me.uUserSeq = 100;
    UserInfor bot;
    bot.uUserSeq = 4000000001u;
    bot.uControlUserSeq = 100;
    // Before a local player exists the sequence is 0 and nobody counts as mine, so the helpers
    // must cope with a null MyClient.
    EXPECT_EQ(UtilChar::GetSafeMyUserSequence(), 0u);
    EXPECT_FALSE(UtilChar::IsMy(me));
    EXPECT_FALSE(UtilChar::IsMyControlAI(bot));
    UserInfoManager::MyClient = &me;
    EXPECT_EQ(UtilChar::GetSafeMyUserSequence(), 100u);
    EXPECT_TRUE(UtilChar::IsMy(me));
    EXPECT_FALSE(UtilChar::IsMy(bot));
    // The bot is tied to the player by uControlUserSeq, not by its own sequence.
    EXPECT_TRUE(UtilChar::IsMyControlAI(bot));
}

TEST_F(UtilCharTest, StateAndBotActionBits)
{
    // IsState wants all the asked bits and IsInState at least one. 0x103 lacks bit 0x04 of 0x104,
    // so the first fails, but both hold 0x100.
    EXPECT_TRUE(UtilChar::IsState(0x103, 0x101));
    EXPECT_FALSE(UtilChar::IsState(0x103, 0x104));
    EXPECT_TRUE(UtilChar::IsInState(0x103, 0x104)); // they share bit 0x100
    EXPECT_FALSE(UtilChar::IsInState(0x103, 0x0C));
    EXPECT_TRUE(UtilChar::IsInState(0x103, 0x102));
    UserInfor user;
    user.uState = 0x20000 | 256;
    user.btAIAction = 0x05;
    EXPECT_TRUE(UtilChar::IsState(user, 0x20100));
    EXPECT_FALSE(UtilChar::IsState(user, 0x20101));
    EXPECT_TRUE(UtilChar::IsInState(user, 0x20001));
    EXPECT_TRUE(UtilChar::IsAIAction(user, 0x04));
    // 0x05 and 0x06 share just bit 0x04: too little for the strict test, enough for the loose one
    // below. 0x0A shares nothing with 0x05.
    EXPECT_FALSE(UtilChar::IsAIAction(user, 0x06));
    EXPECT_TRUE(UtilChar::IsInAIAction(user, 0x06));
    EXPECT_FALSE(UtilChar::IsInAIAction(user, 0x0A));
}

TEST_F(UtilCharTest, SkillsAndSecondaryDamage)
{
    UserInfor user;
    user.btChar = 1;
    EXPECT_EQ(UtilChar::GetSecondaryDamageType(user), 0);
    // State bit 256 means a skill is in use. The damage type is then the hero's table entry, 11
    // for hero 1, and 0 while no skill runs.
    user.uState = 256;
    EXPECT_EQ(UtilChar::GetSecondaryDamageType(user), 11);
    EXPECT_TRUE(UtilChar::IfSameCharacterTypeAndThenIsUsingSkill(1, user));
    EXPECT_FALSE(UtilChar::IfSameCharacterTypeAndThenIsUsingSkill(2, user));
    user.btChar = 12;
    EXPECT_EQ(UtilChar::GetSecondaryDamageType(user), 0);
    EXPECT_TRUE(UtilChar::IsUsingSkill(user, false));
    EXPECT_FALSE(UtilChar::IsUsingSkill(user, true)); // heroes 4 and 12 use their own flag
    // For hero 12 the state bit gave no secondary damage above. Setting this flag yields table
    // entry 19.
    user.bHeroSkill = true;
    EXPECT_EQ(UtilChar::GetSecondaryDamageType(user), 19);
    EXPECT_TRUE(UtilChar::IsUsingSkill(user, true));
    user.btChar = 5;
    user.uState = 0;
    EXPECT_FALSE(UtilChar::IsUsingSkill(user, true));
    EXPECT_FALSE(UtilChar::IsChargingSkill(user));
    // The state is 0 and bHeroSkill is still set from above. Hero 27 counts as charging under
    // these values, hero 5 did not.
    user.btChar = 27;
    EXPECT_TRUE(UtilChar::IsChargingSkill(user));
}

TEST_F(UtilCharTest, KillRatios)
{
    UserInfor user;
    user.uKill = 3;
    user.uAssist = 2;
    user.uKill2 = 1;
    user.uDeath2 = 4;
    user.uAssist2 = 1;
    UtilChar::UpdateKDA(user);
    // The ratio is kills plus assists over deaths, and zero deaths divide by one: (3 + 2) / 1 = 5.
    // The second set gives (1 + 1) / 4 = 0.5.
    EXPECT_FLOAT_EQ(user.fKillRatio, 5.0f);
    EXPECT_FLOAT_EQ(user.fKillRatio2, 0.5f);
    user.uDeath = 2;
    UtilChar::UpdateKDA(user);
    // Two deaths now turn the same five points into 2.5.
    EXPECT_FLOAT_EQ(user.fKillRatio, 2.5f);
}

TEST_F(UtilCharTest, ToyBits)
{
    UserInfor user;
    // With all eight bits set toy 5 still reads false while toy 4 reads true, so a number past the
    // range is refused whatever its bit says.
    user.btToyBits = 0xFF;
    EXPECT_FALSE(UtilChar::IsToyState(user, static_cast<TAG_TOY>(5)));
    EXPECT_TRUE(UtilChar::IsToyState(user, static_cast<TAG_TOY>(4)));
    user.btToyBits = 0;
    UtilChar::SetToyState(user, TAG_TOY_CAMERA);
    EXPECT_EQ(user.btToyBits, 0x02);
    EXPECT_TRUE(UtilChar::IsToyState(user, TAG_TOY_CAMERA));
    EXPECT_FALSE(UtilChar::IsToyState(user)); // the camera toy alone does not count
    UtilChar::SetToyState(user, static_cast<TAG_TOY>(3));
    EXPECT_TRUE(UtilChar::IsToyState(user));
    // Resetting toy 3 must clear its own bit and leave the camera bit, 0x02, alone.
    UtilChar::ResetToyState(user, static_cast<TAG_TOY>(3));
    EXPECT_EQ(user.btToyBits, 0x02);
}

TEST_F(UtilCharTest, CrossPlatformChannel)
{
    EXPECT_FALSE(UtilCrossPlatform::IsCrossPlatform());
    // The channel counts as cross-platform once the match flag is 2. The flag is global, and
    // TearDown resets it with the rest of NetData.
    Cloud::NetData::SetCrossPlatformMatchFlag(2);
    EXPECT_TRUE(UtilCrossPlatform::IsCrossPlatform());
}

} // namespace
