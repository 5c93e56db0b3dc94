// The range's local records as stored: the three best scores of each weapon type and difficulty in
// "SINGLEGR", entered at the end of a round, read back by the next popup, cleared per difficulty or
// per weapon type, and what a damaged stored text loads as.
#include "Mode/SingleShootingData.h"
#include "UI/Game/SingleModeRankPopupUI.h"

#include "App/CommonScene.h"

#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using namespace Define::SingleMode::Shooting;
using Popup = SingleModeRankPopupUI;

// The smallest scene that can hold the popup: the store is tested without entering the range.
class PlainScreen : public CommonScene
{
public:
    eSceneType GetSceneType() const override { return SCENE_TOWN; }
};

// Takes plain ints so that tests can pass types and difficulties outside the tables, such as 6 or
// -1.
stSettingConfig Config(int type, int weapon, int difficulty)
{
    stSettingConfig config;
    config.eWeaponType = static_cast<eWeapon_Type>(type);
    config.iWeaponNo = weapon;
    config.eDifficulty = static_cast<eDifficulty_Type>(difficulty);
    return config;
}

// Places count from 1 here, while the record arrays count from 0. Type 2, difficulty 1, place 1 is
// (5 * 2 + 1) * 3 + 0 = 33, and the last, type 5, difficulty 4, place 3, is 89.
int Index(int type, int difficulty, int place)
{
    return (5 * type + difficulty) * 3 + place - 1;
}

// The text split at each "l"; a last token without its "l" is kept.
std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    // A closing l moves pos to the end of the text and stops the loop, so no empty token follows
    // it: "0l0l" and "0l0" both give two tokens.
    while (pos < text.size())
    {
        std::size_t end = text.find('l', pos);
        if (end == std::string::npos)
            end = text.size();
        tokens.push_back(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return tokens;
}

// A place as stored, without its closing "l".
std::string Plain(int weapon, int score)
{
    // EncodePlace puts the weapon in the upper 32 bits and the score in the lower 32, in hex:
    // weapon 12 and score 57 give c00000039, since 0x39 is 57. An empty place is a plain 0.
    std::string token = Popup::EncodePlace(weapon, score);
    token.pop_back();
    return token;
}

// Ninety tokens, each closed by "l", with the given ones in place of "0".
std::string Store(const std::vector<std::pair<int, std::string>>& set, int count = Popup::kPlaceCount)
{
    // Each index given must be below count. A count under 90 makes a text that runs short.
    std::vector<std::string> tokens(static_cast<std::size_t>(count), "0");
    for (const auto& [index, token] : set)
        tokens[static_cast<std::size_t>(index)] = token;
    std::string text;
    for (const std::string& token : tokens)
        text += token + "l";
    return text;
}

// Most tests write a text into the preferences or start without one, build a popup that reads it,
// and check the records in memory against the text saved. A second Build stands for the next
// battle: it takes its records from the stored text and not from the first popup, so it shows what
// was really saved.
class RangeRecordsStoreTest : public ::testing::Test
{
protected:
    // A popup built now, reading the store as it is.
    Popup* Build()
    {
        // The new screen starts with one reference and the Ref takes a second; release drops the
        // first, so the vector keeps the screen, and with it the popup, alive until the test ends.
        auto* screen = new PlainScreen();
        screens.push_back(pf::Ref<PlainScreen>(screen));
        screen->release();
        return Popup::create(screen);
    }
    // The default tells a value never written from one that is empty.
    std::string Stored() { return rig.Prefs().GetString(Popup::kStoreKey, "<none>"); }
    const stRankInfo& Record(Popup* popup, int type, int difficulty)
    {
        return popup->GetRankInfo().at(type).at(static_cast<std::size_t>(difficulty));
    }
    // Weapon and score of each place.
    static std::vector<std::pair<int, int>> Places(const stRankInfo& record)
    {
        std::vector<std::pair<int, int>> places;
        for (int p = 0; p < 3; ++p)
            places.emplace_back(record.iWeaponNum[p], record.iScore[p]);
        return places;
    }

    // Members are destroyed in reverse order, so the screens go before the rig they run on.
    pf::test::Rig rig;
    std::vector<pf::Ref<PlainScreen>> screens;
};

using PlaceList = std::vector<std::pair<int, int>>;

TEST_F(RangeRecordsStoreTest, FirstUseLoadsEmptyAndTheFirstRoundIsARecordAtItsIndex)
{
    Popup* popup = Build();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->LoadData()) << "no stored value";
    ASSERT_EQ(popup->GetRankInfo().size(), 6u);
    for (const auto& [type, records] : popup->GetRankInfo())
    {
        ASSERT_EQ(records.size(), 5u) << type;
        for (const stRankInfo& record : records)
            EXPECT_EQ(Places(record), (PlaceList{{0, 0}, {0, 0}, {0, 0}}));
    }
    EXPECT_EQ(Stored(), "<none>") << "loading writes nothing";
    // Without item 1 of type 0 the place pictures are empty, hidden until the page is shown.
    auto* picture = dynamic_cast<pf::ImageNode*>(
        popup->GetRankPage()->getChildByTag(0)->getChildByTag(0)->getChildByTag(Popup::kTagPlacePicture));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getTexture(), nullptr);
    EXPECT_FALSE(picture->isVisible());

    EXPECT_TRUE(popup->InsertRank(Config(2, 12, 1), 57));
    const std::vector<std::string> tokens = Tokens(Stored());
    ASSERT_EQ(tokens.size(), 90u);
    EXPECT_EQ(Stored().size(), 89u * 2 + 10u) << "every token closed by its l";
    for (int i = 0; i < 90; ++i)
        EXPECT_EQ(tokens[static_cast<std::size_t>(i)], i == Index(2, 1, 1) ? "c00000039" : "0") << i;
    EXPECT_EQ(Index(2, 1, 1), 33);

    // The next battle's popup reads it back.
    Popup* next = Build();
    EXPECT_EQ(Places(Record(next, 2, 1)), (PlaceList{{12, 57}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Places(Record(next, 2, 0)), (PlaceList{{0, 0}, {0, 0}, {0, 0}}));
}

TEST_F(RangeRecordsStoreTest, EveryPlaceRoundTripsThroughTheStore)
{
    Popup* popup = Build();
    int n = 1;
    for (auto& [type, records] : popup->GetRankInfo())
        for (stRankInfo& record : records)
            for (int p = 0; p < 3; ++p, ++n)
            {
                // n runs from 1 to 90 and so numbers every place. Each seventh place has a score
                // but no weapon, and place 45 has the largest signed 32-bit score, to show that
                // the two halves do not run into each other.
                record.iWeaponNum[p] = n % 7 == 0 ? 0 : n * 131;
                record.iScore[p] = n == 45 ? 0x7fffffff : n * 3;
            }
    ASSERT_TRUE(popup->SaveData());
    Popup* next = Build();
    for (int type = 0; type < 6; ++type)
        for (int d = 0; d < 5; ++d)
            EXPECT_EQ(Places(Record(next, type, d)), Places(Record(popup, type, d))) << type << "/" << d;
    // n = 45 is token 44: its weapon is 45 * 131 = 5895, or 0x1707, and the score fills the lower
    // eight digits.
    EXPECT_EQ(Tokens(Stored())[44], "17077fffffff") << "weapon 5895 in the high half";
}

TEST_F(RangeRecordsStoreTest, AScoreTakesItsPlaceInOrderAndTheLastDropsOut)
{
    struct Case
    {
        const char* name;
        int score;
        bool entered;
        PlaceList after;
    };
    // The record starts as 50, 40, 30 (0x32, 0x28, 0x1e) with weapons 1, 2, 3; the new score comes
    // with weapon 9. An equal score goes above the old one, so a second 40 pushes the 30 out.
    const Case cases[] = {
        {"between: above the equal one", 40, true, {{1, 50}, {9, 40}, {2, 40}}},
        {"equal to the last: enters", 30, true, {{1, 50}, {2, 40}, {9, 30}}},
        {"below the last", 29, false, {{1, 50}, {2, 40}, {3, 30}}},
        {"a new best", 51, true, {{9, 51}, {1, 50}, {2, 40}}},
        {"negative: entered as 0, below the last", -5, false, {{1, 50}, {2, 40}, {3, 30}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.Prefs().SetString(Popup::kStoreKey, Store({{Index(4, 2, 1), "100000032"},
                                                       {Index(4, 2, 2), "200000028"},
                                                       {Index(4, 2, 3), "30000001e"}}));
        Popup* popup = Build();
        const std::string before = Stored();
        EXPECT_EQ(popup->InsertRank(Config(4, 9, 2), c.score), c.entered);
        EXPECT_EQ(Places(Record(popup, 4, 2)), c.after);
        if (!c.entered)
            EXPECT_EQ(Stored(), before) << "nothing saved";
        else
            EXPECT_EQ(Places(Record(Build(), 4, 2)), c.after) << "saved at once";
    }
}

TEST_F(RangeRecordsStoreTest, OnAnEmptyRecordEvenZeroAndNegativeScoresAreRecords)
{
    Popup* popup = Build();
    EXPECT_TRUE(popup->InsertRank(Config(5, 6, 4), 0));
    // -8 is entered as 0 and ties with weapon 6, so weapon 7 goes above it.
    EXPECT_TRUE(popup->InsertRank(Config(5, 7, 4), -8));
    EXPECT_EQ(Places(Record(popup, 5, 4)), (PlaceList{{7, 0}, {6, 0}, {0, 0}}))
        << "the later of equals first";
}

TEST_F(RangeRecordsStoreTest, UnknownTypesAndDifficultiesEnterAndClearNothing)
{
    Popup* popup = Build();
    ASSERT_TRUE(popup->InsertRank(Config(1, 3, 1), 20));
    // The popup has its records already, so this marker text would be replaced by any save.
    rig.Prefs().SetString(Popup::kStoreKey, "kept");
    for (const stSettingConfig& config :
         {Config(6, 3, 1), Config(-1, 3, 1), Config(1, 3, 5), Config(1, 3, -1)})
        EXPECT_FALSE(popup->InsertRank(config, 99));
    popup->ResetData(static_cast<eWeapon_Type>(6));
    popup->ResetData(static_cast<eWeapon_Type>(6), DIFFICULTY_1);
    // The type is valid and the difficulty is one past the last, so both have to be checked before
    // anything is cleared.
    popup->ResetData(WEAPON_TYPE_1, static_cast<eDifficulty_Type>(5));
    popup->ResetData(static_cast<eWeapon_Type>(-3));
    EXPECT_EQ(Stored(), "kept");
    EXPECT_EQ(Places(Record(popup, 1, 1)), (PlaceList{{3, 20}, {0, 0}, {0, 0}}));
}

TEST_F(RangeRecordsStoreTest, ClearingATypeOrADifficultyEmptiesOnlyItAndSaves)
{
    Popup* popup = Build();
    for (int type : {0, 3})
        for (int d = 0; d < 5; ++d)
            popup->InsertRank(Config(type, 10 + d, d), 5 + d);
    popup->ResetData(WEAPON_TYPE_3, DIFFICULTY_2);
    EXPECT_EQ(Places(Record(popup, 3, 2)), (PlaceList{{0, 0}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Places(Record(popup, 3, 1)), (PlaceList{{11, 6}, {0, 0}, {0, 0}}));
    EXPECT_EQ(Places(Record(Build(), 3, 2)), (PlaceList{{0, 0}, {0, 0}, {0, 0}})) << "saved";

    popup->ResetData(WEAPON_TYPE_3);
    Popup* next = Build();
    for (int d = 0; d < 5; ++d)
    {
        EXPECT_EQ(Places(Record(next, 3, d)), (PlaceList{{0, 0}, {0, 0}, {0, 0}})) << d;
        EXPECT_EQ(Places(Record(next, 0, d)), (PlaceList{{10 + d, 5 + d}, {0, 0}, {0, 0}}))
            << "other type kept";
    }
}

TEST_F(RangeRecordsStoreTest, SaveWritesNothingUnlessEveryTypeHoldsFiveRecords)
{
    Popup* popup = Build();
    rig.Prefs().SetString(Popup::kStoreKey, "kept");
    popup->GetRankInfo()[3].pop_back();
    EXPECT_FALSE(popup->SaveData());
    // The return value tells whether the score took a place, not whether it was saved: the save is
    // refused while type 3 has four records.
    EXPECT_TRUE(popup->InsertRank(Config(1, 2, 0), 5)) << "entered in memory";
    EXPECT_EQ(Stored(), "kept");
    popup->GetRankInfo().erase(5);
    EXPECT_FALSE(popup->SaveData()) << "a missing type";
    popup->GetRankInfo().clear();
    EXPECT_FALSE(popup->SaveData());
    EXPECT_FALSE(popup->InsertRank(Config(1, 2, 0), 5)) << "no records: no record";
    EXPECT_EQ(Stored(), "kept");
}

TEST_F(RangeRecordsStoreTest, StoredTextsLoadAsTheirTokensRead)
{
    const int at = Index(2, 1, 1);
    const std::string full = Store({{at, "c00000039"}});
    struct Case
    {
        const char* name;
        std::string text;
        // True if ninety tokens were found, whatever they read as; a token that is no valid number
        // still counts.
        bool complete;
        std::pair<int, int> place; // the place at index 33
    };
    // The tokens are read as signed hex numbers up to the first character that does not fit, with
    // space, sign and 0x allowed in front. In cffffffff the lower half is -1 as a signed 32-bit
    // number, so the place loads as empty.
    const Case cases[] = {
        {"as written", full, true, {12, 57}},
        {"the last without its l", full.substr(0, full.size() - 1), true, {12, 57}},
        {"trailing text", full + "ffl junk", true, {12, 57}},
        {"uppercase and 0x", Store({{at, "0XC00000039"}}), true, {12, 57}},
        {"leading space and plus", Store({{at, " +c00000039"}}), true, {12, 57}},
        {"partly numeric", Store({{at, "c00000039zz"}}), true, {12, 57}},
        {"not a number", Store({{at, "zz"}}), true, {0, 0}},
        {"negative: empty", Store({{at, "-5"}}), true, {0, 0}},
        {"past 2^63: empty", Store({{at, "ffffffffffffffffff"}}), true, {0, 0}},
        {"negative score half: empty", Store({{at, "cffffffff"}}), true, {0, 0}},
        {"negative weapon half: empty", Store({{at, "-c00000039"}}), true, {0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rig.Prefs().SetString(Popup::kStoreKey, c.text);
        Popup* popup = Build();
        EXPECT_EQ(popup->LoadData(), c.complete);
        const stRankInfo& record = Record(popup, 2, 1);
        EXPECT_EQ(std::make_pair(record.iWeaponNum[0], record.iScore[0]), c.place);
        // Whatever was read, the next save writes the plain form.
        ASSERT_TRUE(popup->SaveData());
        EXPECT_EQ(Stored(), Store({{at, Plain(c.place.first, c.place.second)}}));
    }
}

TEST_F(RangeRecordsStoreTest, AShortTextKeepsThePlacesReadAndTheNextSaveKeepsThem)
{
    // Place i holds weapon i + 1 and score i, for indexes 0 to 88; the ninetieth is left out.
    std::vector<std::pair<int, std::string>> set;
    for (int i = 0; i < 89; ++i)
        set.emplace_back(i, Plain(i + 1, i));
    rig.Prefs().SetString(Popup::kStoreKey, Store(set, 89));
    Popup* popup = Build();
    EXPECT_FALSE(popup->LoadData()) << "ran short";
    EXPECT_EQ(Places(Record(popup, 0, 0)), (PlaceList{{1, 0}, {2, 1}, {3, 2}}));
    EXPECT_EQ(Places(Record(popup, 5, 4)), (PlaceList{{88, 87}, {89, 88}, {0, 0}})) << "the 90th is empty";
    ASSERT_TRUE(popup->InsertRank(Config(5, 77, 4), 1000));
    const std::vector<std::string> tokens = Tokens(Stored());
    ASSERT_EQ(tokens.size(), 90u);
    EXPECT_EQ(tokens[0], "100000000") << "the 89 places read are not lost";
    // Entering a score orders the whole record. Type 5, difficulty 4 was read as 87, 88 and empty,
    // and with 1000 added it becomes 1000, 88, 87: 0x4d is weapon 77 and 0x3e8 is 1000.
    EXPECT_EQ(tokens[87], "4d000003e8");
    EXPECT_EQ(tokens[88], "5900000058");
    EXPECT_EQ(tokens[89], "5800000057") << "the read place moved down past the higher score";

    rig.Prefs().SetString(Popup::kStoreKey, "");
    EXPECT_TRUE(Build()->LoadData()) << "an empty value is first use";
}

} // namespace
