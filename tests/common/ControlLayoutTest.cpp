/*
 * Checks where the on-screen controls stand: their defaults, how stored values override them, and
 * what a reset or a single save writes back. Load() puts the defaults into the client data and
 * then lays the values from pf::Prefs over them. The tests write preferences first, call Load()
 * and compare the entries, or call a reset or save and read the preferences again. Client data,
 * preferences and stage size are shared, so the fixture sets them up anew for each test. Tables of
 * member pointers and key names let one test body cover all twelve controls.
 */
#include "Common/MyClient.h"
#include "Common/MyClientData.h"

#include "pf/Assets.h"
#include "pf/Prefs.h"
#include "pf/Stage.h"
#include "support/ParamNames.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{

// The visible size of the design space, as start-up leaves it for that screen.
void SetVisibleSize(float width, float height)
{
    // Frame and design size are the same, so one design unit is one frame unit and the visible
    // size is exactly what was passed.
    pf::Stage::Get().setFrameSize({width, height});
    pf::Stage::Get().setDesignResolutionSize({width, height}, pf::ResolutionPolicy::ExactFit);
}

class ControlLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without its own
        // folder.
        ASSERT_TRUE(m_dir.Ok());
        pf::Files::Get().SetWritableDir(m_dir.Path());
        SetVisibleSize(960.0f, 540.0f);
        *Common::GetMyClientData() = MyClientData{};
    }
    void TearDown() override { *Common::GetMyClientData() = MyClientData{}; }

    // The order matters: the loader leaves an entry alone when its stored value does not count, so
    // the defaults must already be there. The false keeps the reset from writing to the store that
    // is about to be read.
    static void Load()
    {
        Common::MyClient::ResetAllButtonPosition(false);
        Common::MyClient::loadAllButtonPosition();
    }
    static MyClientData& Data() { return *Common::GetMyClientData(); }

    // Members are destroyed in reverse order, so the runtime goes first and the folder it may
    // still use goes last.
    testsupport::TempDir m_dir{"layout"};
    testsupport::FreshRuntime m_runtime;
};

struct DefaultCase
{
    const char* name;
    // A pointer to member, so that a single test body can read whichever control the row names.
    stKeyUserSetting MyClientData::*entry;
    float x;
    float y;
};

class ControlLayoutDefaultTest : public ControlLayoutTest, public ::testing::WithParamInterface<DefaultCase>
{
};

// Nothing is written to the preferences first, so every number seen here is a default for 960 by
// 540.
TEST_P(ControlLayoutDefaultTest, EmptyStoreOnTheDesignScreen)
{
    Load();
    const DefaultCase c = GetParam();
    const stKeyUserSetting& entry = Data().*c.entry;
    EXPECT_FLOAT_EQ(entry.fX, c.x) << c.name;
    EXPECT_FLOAT_EQ(entry.fY, c.y) << c.name;
    EXPECT_FLOAT_EQ(entry.fScale, 1.0f) << c.name;
    EXPECT_TRUE(Data().bGameItemListDirection);
    EXPECT_TRUE(Data().bMoveKeyDirectionLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ControlLayoutDefaultTest,
    ::testing::Values(DefaultCase{"throw", &MyClientData::stThrow, 900.0f, 130.0f},
                      DefaultCase{"shoot", &MyClientData::stShoot, 780.0f, 180.0f},
                      DefaultCase{"jump", &MyClientData::stJump, 810.0f, 70.0f},
                      DefaultCase{"zoom", &MyClientData::stZoom, 900.0f, 230.0f},
                      DefaultCase{"skill", &MyClientData::stSkill, 700.0f, 90.0f},
                      DefaultCase{"hp", &MyClientData::stHPGage, 445.0f, 488.0f},
                      DefaultCase{"ranking", &MyClientData::stSingleRanking, 139.0f, 480.0f},
                      DefaultCase{"map", &MyClientData::stScoreMap, 73.0f, 478.0f},
                      DefaultCase{"chat info", &MyClientData::stChatInfoChange, 72.0f, 390.0f},
                      DefaultCase{"chat view", &MyClientData::stChatViewChange, 187.0f, 299.5f},
                      DefaultCase{"item list", &MyClientData::stGameItemList, 760.0f, 486.0f},
                      DefaultCase{"kill log", &MyClientData::stNormalKillLog, 780.0f, 353.0f}),
    testsupport::CaseName());

// The preference keys of one control: a flag that says the player has moved it, then the keys of
// its x, y and scale.
struct KeyCase
{
    stKeyUserSetting MyClientData::*entry;
    const char* customised;
    const char* x;
    const char* y;
    const char* scale;
};

// The strings must match the stored keys letter for letter, including the lower-case u in
// "Keyuser_SINGLE_RANKING_Setting". A corrected spelling would name another key, and the saved
// position would no longer be found.
const KeyCase kLayoutKeys[] = {
    {&MyClientData::stThrow, "KeyUser_THROW_Setting", "BTTHX", "BTTHY", "BTTHS"},
    {&MyClientData::stShoot, "KeyUser_SHOOT_Setting", "BTSHX", "BTSHY", "BTSHS"},
    {&MyClientData::stJump, "KeyUser_JUMP_Setting", "BTJPX", "BTJPY", "BTJPS"},
    {&MyClientData::stZoom, "KeyUser_ZOOM_Setting", "BTZMX", "BTZMY", "BTZMS"},
    {&MyClientData::stSkill, "KeyUser_SKILL_Setting", "BTSKX", "BTSKY", "BTSKS"},
    {&MyClientData::stHPGage, "KeyUser_HPGAGE_Setting", "BTHPGX", "BTHPGY", "BTHPGS"},
    {&MyClientData::stSingleRanking, "Keyuser_SINGLE_RANKING_Setting", "BTSRX", "BTSRY", "BTSRS"},
    {&MyClientData::stScoreMap, "KeyUser_SCORE_MAP_Setting", "BTSMX", "BTSMY", "BTSMS"},
    {&MyClientData::stChatInfoChange, "KeyUser_CHAT_INFO_CHANGE_Setting", "BTCICX", "BTCICY", "BTCICS"},
    {&MyClientData::stChatViewChange, "KeyUser_CHAT_VIEW_CHAGNE_Setting", "BTCVCX", "BTCVCY", "BTCVCS"},
    {&MyClientData::stGameItemList, "KeyUser_GAME_ITEM_LIST_Setting", "BTGILX", "BTGILY", "BTGILS"},
    {&MyClientData::stNormalKillLog, "KeyUser_NORMAL_KILL_LOG_Setting", "BTNKLX", "BTNKLY", "BTNKLS"},
};

TEST_F(ControlLayoutTest, EveryControlLoadsItsOwnStoredKeys)
{
    pf::Prefs& prefs = pf::Prefs::Get();
    for (std::size_t i = 0; i < std::size(kLayoutKeys); ++i)
    {
        const KeyCase& k = kLayoutKeys[i];
        // Without this flag the loader ignores x and y and only the scale would come through.
        prefs.SetBool(k.customised, true);
        // Each row gets its own numbers, so a control that reads a neighbour's key fails. Row 0
        // stores 100, 200 and 0.5; row 11 stores 111, 211 and 1.875.
        prefs.SetFloat(k.x, 100.0f + i);
        prefs.SetFloat(k.y, 200.0f + i);
        prefs.SetFloat(k.scale, 0.5f + 0.125f * i);
    }
    Load();
    for (std::size_t i = 0; i < std::size(kLayoutKeys); ++i)
    {
        const KeyCase& k = kLayoutKeys[i];
        SCOPED_TRACE(k.customised);
        const stKeyUserSetting& entry = Data().*k.entry;
        EXPECT_FLOAT_EQ(entry.fX, 100.0f + i);
        EXPECT_FLOAT_EQ(entry.fY, 200.0f + i);
        EXPECT_FLOAT_EQ(entry.fScale, 0.5f + 0.125f * i);
    }
}

TEST_F(ControlLayoutTest, ResetWithSaveStoresEveryControlUnderItsKeys)
{
    pf::Prefs& prefs = pf::Prefs::Get();
    for (const KeyCase& k : kLayoutKeys)
    {
        // Seeded with values a reset must replace, so the checks below cannot pass on a store that
        // was left as it was.
        prefs.SetBool(k.customised, true);
        prefs.SetFloat(k.scale, 3.0f);
    }
    Common::MyClient::ResetAllButtonPosition(true);
    // Reading the file again shows that the reset reached the disk and not just the values in
    // memory.
    prefs.ReloadFromDisk();
    for (const KeyCase& k : kLayoutKeys)
    {
        SCOPED_TRACE(k.customised);
        const stKeyUserSetting& entry = Data().*k.entry;
        // The fallbacks, true here and -1 below, differ from the expected values, so a key that is
        // absent fails too.
        EXPECT_FALSE(prefs.GetBool(k.customised, true));
        EXPECT_FLOAT_EQ(prefs.GetFloat(k.x, -1.0f), entry.fX);
        EXPECT_FLOAT_EQ(prefs.GetFloat(k.y, -1.0f), entry.fY);
        EXPECT_FLOAT_EQ(prefs.GetFloat(k.scale, -1.0f), 1.0f);
    }
}

TEST_F(ControlLayoutTest, DefaultsFollowTheVisibleSize)
{
    // The defaults keep their distance from the edges or the middle. Shoot stays 180 from the
    // right: 960 - 180 = 780 and 1200 - 180 = 1020. The HP gauge stays 35 left of the centre, 480
    // - 35 = 445 and 600 - 35 = 565, and 52 below the top, 540 - 52 = 488 and 600 - 52 = 548.
    SetVisibleSize(1200.0f, 600.0f);
    Load();
    EXPECT_FLOAT_EQ(Data().stShoot.fX, 1020.0f);
    EXPECT_FLOAT_EQ(Data().stHPGage.fX, 565.0f);
    EXPECT_FLOAT_EQ(Data().stHPGage.fY, 548.0f);
    EXPECT_FLOAT_EQ(Data().stSingleRanking.fY, 540.0f);
}

struct ScaleCase
{
    // What the preferences hold before Load(), against the scale the entry must have after it.
    float stored;
    float loaded;
};

class ControlLayoutScaleTest : public ControlLayoutTest, public ::testing::WithParamInterface<ScaleCase>
{
};

// The float epsilon is about 1.19e-7 and the size of the number is what counts: 1.0e-8 and -1.0e-7
// both load as 1, while -0.5 is kept with its sign. A scale of nearly zero would otherwise leave a
// control too small to see.
TEST_P(ControlLayoutScaleTest, ScalesBelowTheFloatEpsilonLoadAsOne)
{
    // The customised flag is not set on purpose: a scale is taken with or without it.
    pf::Prefs::Get().SetFloat("BTJPS", GetParam().stored);
    Load();
    EXPECT_FLOAT_EQ(Data().stJump.fScale, GetParam().loaded);
}

INSTANTIATE_TEST_SUITE_P(Scales, ControlLayoutScaleTest,
                         ::testing::Values(ScaleCase{0.0f, 1.0f}, ScaleCase{1.0e-8f, 1.0f},
                                           ScaleCase{-1.0e-7f, 1.0f}, ScaleCase{0.5f, 0.5f},
                                           ScaleCase{1.5f, 1.5f}, ScaleCase{-0.5f, -0.5f}),
                         [](const ::testing::TestParamInfo<ScaleCase>& info)
                         {
                             // gtest needs unique names made of letters, digits and underscores.
                             // The minus sign is therefore spelled as a word, which keeps 0.5 and
                             // -0.5 apart.
                             const float s = info.param.stored;
                             return (s < 0 ? "StoredMinus" : "Stored") +
                                    testsupport::TestName(::testing::PrintToString(s < 0 ? -s : s));
                         });

TEST_F(ControlLayoutTest, StoredPositionsCountOnlyForCustomisedControls)
{
    pf::Prefs& prefs = pf::Prefs::Get();
    // Not customised: position ignored, scale taken.
    prefs.SetFloat("BTSHX", 10.0f);
    prefs.SetFloat("BTSHY", 20.0f);
    prefs.SetFloat("BTSHS", 0.5f);
    // Customised with x 0: default x kept, positive y taken.
    prefs.SetBool("KeyUser_ZOOM_Setting", true);
    // Only a position above zero counts, and x and y are judged separately, so one axis can be
    // stored while the other keeps its default.
    prefs.SetFloat("BTZMX", 0.0f);
    prefs.SetFloat("BTZMY", 44.0f);
    // Customised with a negative y: default y kept.
    prefs.SetBool("Keyuser_SINGLE_RANKING_Setting", true);
    prefs.SetFloat("BTSRX", 300.0f);
    prefs.SetFloat("BTSRY", -5.0f);
    // The misspelt keys are the stored ones.
    prefs.SetBool("KeyUser_CHAT_VIEW_CHAGNE_Setting", true);
    prefs.SetFloat("BTCVCX", 222.0f);
    prefs.SetFloat("BTCVCY", 333.0f);
    // The two direction values load although their own KeyUser_ flags are not set; only positions
    // depend on such a flag.
    prefs.SetBool("BTGILD", false);
    prefs.SetBool("BTMKDL", false);
    Load();
    EXPECT_FLOAT_EQ(Data().stShoot.fX, 780.0f);
    EXPECT_FLOAT_EQ(Data().stShoot.fY, 180.0f);
    EXPECT_FLOAT_EQ(Data().stShoot.fScale, 0.5f);
    EXPECT_FLOAT_EQ(Data().stZoom.fX, 900.0f);
    EXPECT_FLOAT_EQ(Data().stZoom.fY, 44.0f);
    EXPECT_FLOAT_EQ(Data().stSingleRanking.fX, 300.0f);
    EXPECT_FLOAT_EQ(Data().stSingleRanking.fY, 480.0f);
    EXPECT_FLOAT_EQ(Data().stChatViewChange.fX, 222.0f);
    EXPECT_FLOAT_EQ(Data().stChatViewChange.fY, 333.0f);
    EXPECT_FALSE(Data().bGameItemListDirection);
    EXPECT_FALSE(Data().bMoveKeyDirectionLeft);
}

TEST_F(ControlLayoutTest, ResetWithSaveStoresTheDefaultsAndClearsEveryCustomisedFlag)
{
    // The flags of the twelve controls, followed by those of the two direction settings.
    const char* customised[] = {"KeyUser_THROW_Setting",
                                "KeyUser_SHOOT_Setting",
                                "KeyUser_JUMP_Setting",
                                "KeyUser_ZOOM_Setting",
                                "KeyUser_SKILL_Setting",
                                "KeyUser_HPGAGE_Setting",
                                "Keyuser_SINGLE_RANKING_Setting",
                                "KeyUser_SCORE_MAP_Setting",
                                "KeyUser_CHAT_INFO_CHANGE_Setting",
                                "KeyUser_CHAT_VIEW_CHAGNE_Setting",
                                "KeyUser_GAME_ITEM_LIST_Setting",
                                "KeyUser_NORMAL_KILL_LOG_Setting",
                                "KeyUser_GAME_ITEM_LIST_DIRECTION_Setting",
                                "KeyUser_MOVE_KEY_DIRECTION_LEFT_Setting"};
    pf::Prefs& prefs = pf::Prefs::Get();
    for (const char* key : customised)
        prefs.SetBool(key, true);
    // One position and one scale that differ from the defaults, 700 and 1, so the reset has
    // something to overwrite.
    prefs.SetFloat("BTSKX", 5.0f);
    prefs.SetFloat("BTSKS", 2.0f);

    Common::MyClient::ResetAllButtonPosition(true);
    // The whole reset is written with a single flush, not one for each control.
    EXPECT_EQ(prefs.FlushCount(), 1);
    prefs.ReloadFromDisk();
    for (const char* key : customised)
    {
        // Cleared means stored as false: the key must still exist after the reload.
        EXPECT_TRUE(prefs.Has(key)) << key;
        EXPECT_FALSE(prefs.GetBool(key, true)) << key;
    }
    EXPECT_FLOAT_EQ(prefs.GetFloat("BTSKX"), 700.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("BTSKY"), 90.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("BTSKS"), 1.0f);
    EXPECT_FLOAT_EQ(prefs.GetFloat("BTCVCY"), 299.5f);
    EXPECT_TRUE(prefs.GetBool("BTGILD", false));
    EXPECT_TRUE(prefs.GetBool("BTMKDL", false));
}

TEST_F(ControlLayoutTest, ResetWithoutSaveLeavesTheStoreAlone)
{
    Common::MyClient::ResetAllButtonPosition(false);
    // The defaults go into the client data only; neither a key nor a flush may result.
    EXPECT_EQ(pf::Prefs::Get().FlushCount(), 0);
    EXPECT_FALSE(pf::Prefs::Get().Has("BTSKX"));
}

// A placed control is what the next start loads; numbers without a control write nothing.
TEST_F(ControlLayoutTest, SavedPositionsComeBackAtTheNextStart)
{
    // Fills the entries with defaults, which the last check needs for the control that is never
    // saved.
    Load();
    pf::Prefs& prefs = pf::Prefs::Get();
    EXPECT_TRUE(Common::MyClient::SaveButtonPosition(14, 500.0f, 200.0f, 1.5f));
    // Refused numbers lie below the range, above it and in a gap just before 14, so a valid number
    // cannot be found by checking the two ends alone.
    for (int number : {-1, 11, 12, 13, 15})
        EXPECT_FALSE(Common::MyClient::SaveButtonPosition(number, 1.0f, 1.0f, 1.0f)) << number;
    EXPECT_EQ(Common::MyClient::FindButtonPosition(13), nullptr);
    EXPECT_EQ(Common::MyClient::FindButtonPosition(14), &Data().stNormalKillLog);
    EXPECT_EQ(prefs.FlushCount(), 0) << "the editor flushes";
    // SaveButtonPosition only changes the values in memory, so without this flush the reload would
    // drop them.
    ASSERT_TRUE(prefs.Flush());
    prefs.ReloadFromDisk();

    // Wipes the entries, so that the numbers below can only have come from the store.
    Data() = MyClientData{};
    Load();
    // Exact comparison works here because 500, 200 and 1.5 have exact float values.
    EXPECT_EQ(Data().stNormalKillLog.fX, 500.0f);
    EXPECT_EQ(Data().stNormalKillLog.fY, 200.0f);
    EXPECT_EQ(Data().stNormalKillLog.fScale, 1.5f);
    // Saving also sets the customised flag; without it the next load would ignore the position
    // just saved.
    EXPECT_TRUE(prefs.GetBool("KeyUser_NORMAL_KILL_LOG_Setting", false));
    EXPECT_EQ(Data().stGameItemList.fX, 760.0f) << "its neighbour keeps the default";
}

} // namespace
