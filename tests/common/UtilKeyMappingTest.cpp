/*
 * Checks how UtilKeyMapping decides what may be remapped, names keys and mouse buttons, and
 * answers queries about the key table in Cloud::InputData. Tests that need a mapping write it with
 * SetKeyMapping and then ask UtilKeyMapping about it, so both sides work on one shared table. The
 * fixture clears that table after each of its tests. The last test stands apart from the fixture
 * and covers InputManager: its flags, their index bounds and the instance pointer tied to the
 * object's lifetime.
 */
#include "UtilFunction/UtilKeyMapping.h"

#include "Cloud/InputData.h"
#include "System/InputManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

using namespace Cloud::InputData;

class UtilKeyMappingTest : public ::testing::Test
{
protected:
    // The mappings live outside the fixture object, so Jump left on Space by one test would still
    // be there for the next.
    void TearDown() override { ResetKeyMappings(); }
};

TEST_F(UtilKeyMappingTest, WhichKeyboardKeysMayBeRemapped)
{
    const struct
    {
        pf::KeyId code;
        bool valid;
    } cases[] = {
        {pf::KeyId::F1, false},    {pf::KeyId::A, true},       {pf::KeyId::Escape, false},
        {pf::KeyId::Back, false},  {pf::KeyId::Digit3, false}, {pf::KeyId::Digit4, false},
        {pf::KeyId::C, false},     {pf::KeyId::E, false},      {pf::KeyId::M, false},
        {pf::KeyId::Digit5, true}, {pf::KeyId::F2, true},      {pf::KeyId::Space, true},
        {pf::KeyId::Enter, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilKeyMapping::IsValidChangeKeyboardMapping(c.code), c.valid)
            << UtilKeyMapping::GetString(c.code);
}

TEST_F(UtilKeyMappingTest, FixedLogicalKeysAndTheWheelStay)
{
    // The loop includes 0 and KeyMappingCount on purpose: both lie outside the table and must be
    // refused. Key 14 is inside the table but fixed, so it is refused as well, while key 13 is
    // accepted.
    for (int key = 0; key <= KeyMappingCount; ++key)
    {
        const bool fixed = key == 14 || key == 15 || key == 18 || key == 19 || key == 22 || key == 23;
        const bool inTable = key > 0 && key < KeyMappingCount;
        EXPECT_EQ(UtilKeyMapping::IsValidChangeKeyMapping(key), inTable && !fixed) << key;
    }
    EXPECT_FALSE(UtilKeyMapping::IsValidChangeMouseMapping(4));
    EXPECT_TRUE(UtilKeyMapping::IsValidChangeMouseMapping(0));
    EXPECT_TRUE(UtilKeyMapping::IsValidChangeMouseMapping(1));
}

TEST_F(UtilKeyMappingTest, KeyNamesFollowTheCodes)
{
    // Back is expected to read "Escape". As the loop below wants a different name for each code,
    // no other code value can read the same.
    const struct
    {
        pf::KeyId code;
        const char* name;
    } cases[] = {
        {pf::KeyId::None, "None"},
        {pf::KeyId::Pause, "Pause"},
        {pf::KeyId::ScrollLock, "Scroll Lock"},
        {pf::KeyId::PrintScreen, "Print Screen"},
        {pf::KeyId::Back, "Escape"},
        {pf::KeyId::F1, "F1"},
        {pf::KeyId::F12, "F12"},
        {pf::KeyId::Space, "Space"},
        {pf::KeyId::Digit3, "3"},
        {pf::KeyId::Quote, "\""},
        {pf::KeyId::A, "A"},
        {pf::KeyId::Z, "Z"},
        {pf::KeyId::DpadCenter, "DPAD_CENTER"},
        {pf::KeyId::Enter, "ENTER"},
        {pf::KeyId::Play, "PLAY"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(UtilKeyMapping::GetString(c.code), c.name) << static_cast<int>(c.code);
    // These pin the enum's numbers. An enumerator inserted or dropped before one of them moves its
    // value and fails here, before names drift away from their codes.
    EXPECT_EQ(static_cast<int>(pf::KeyId::Back), 6);
    EXPECT_EQ(static_cast<int>(pf::KeyId::Enter), 164);
    EXPECT_EQ(static_cast<int>(pf::KeyId::Play), pf::kKeyIdCount - 1);
    // The first code past the end and a negative one give null. Confirm gives null too, so it must
    // lie outside 0 to kKeyIdCount - 1, where the loop below demands a name for each code.
    EXPECT_EQ(UtilKeyMapping::GetString(static_cast<pf::KeyId>(pf::kKeyIdCount)), nullptr);
    EXPECT_EQ(UtilKeyMapping::GetString(static_cast<pf::KeyId>(-1)), nullptr);
    EXPECT_EQ(UtilKeyMapping::GetString(pf::KeyId::Confirm), nullptr);

    // Every code has a name of its own, so a shifted table shows.
    std::set<std::string> names;
    for (int code = 0; code < pf::kKeyIdCount; ++code)
    {
        const char* name = UtilKeyMapping::GetString(static_cast<pf::KeyId>(code));
        // This has to stop the test, not just record a failure, because the next line builds a
        // std::string from the pointer and that is undefined for null.
        ASSERT_NE(name, nullptr) << code;
        EXPECT_TRUE(names.insert(name).second) << "duplicate " << name;
    }
    EXPECT_STREQ(UtilKeyMapping::GetFixedKeyString(pf::KeyId::M), "M");
}

TEST_F(UtilKeyMappingTest, MouseButtonNames)
{
    // A plain int selects the mouse overload, a pf::KeyId the keyboard one. From index 3 on the
    // name shows the index plus one, so 3 is "Mouse 4" and 7 is "Mouse 8", the last one named.
    EXPECT_STREQ(UtilKeyMapping::GetString(0), "Mouse Left Click");
    EXPECT_STREQ(UtilKeyMapping::GetString(1), "Mouse Right Click");
    EXPECT_STREQ(UtilKeyMapping::GetString(2), "Mouse Middle Click");
    EXPECT_STREQ(UtilKeyMapping::GetString(3), "Mouse 4");
    EXPECT_STREQ(UtilKeyMapping::GetString(7), "Mouse 8");
    EXPECT_EQ(UtilKeyMapping::GetString(8), nullptr);
    EXPECT_EQ(UtilKeyMapping::GetString(-1), nullptr);
}

TEST_F(UtilKeyMappingTest, MappingQueriesReadTheKeyTableByDevice)
{
    // The first call maps a keyboard key, the second mouse button 0. The queries below pick the
    // device by the same overloads.
    SetKeyMapping(pf::KeyId::Space, Jump);
    SetKeyMapping(0, Shoot);
    EXPECT_EQ(UtilKeyMapping::FindKeyMappingID(pf::KeyId::Space), Jump);
    // The answer is the logical key that holds the mapping, not a yes or no. 0 can stand for
    // unmapped because logical keys start at 1.
    EXPECT_EQ(UtilKeyMapping::IsAlreadyMapped(pf::KeyId::Space), Jump);
    EXPECT_EQ(UtilKeyMapping::FindKeyMappingID(0), Shoot);
    EXPECT_EQ(UtilKeyMapping::IsAlreadyMapped(1), 0);
    EXPECT_EQ(UtilKeyMapping::IsAlreadyMapped(pf::KeyId::A), 0);
    EXPECT_STREQ(UtilKeyMapping::GetMappingKeyString(Jump), "Space");
    EXPECT_STREQ(UtilKeyMapping::GetMappingKeyString(Shoot), "Mouse Left Click");
    // Reload has no key in this test and KeyMappingCount is past the table; callers get null for
    // both and must check before using the text.
    EXPECT_EQ(UtilKeyMapping::GetMappingKeyString(Reload), nullptr);
    EXPECT_EQ(UtilKeyMapping::GetMappingKeyString(KeyMappingCount), nullptr);
    EXPECT_EQ(UtilKeyMapping::GetMappingKeyDesc(Jump), nullptr);
    EXPECT_EQ(UtilKeyMapping::GetFixedKeyDesc(pf::KeyId::F1), nullptr);
}

TEST_F(UtilKeyMappingTest, TheStoreAnswersTrueAndChangesNothing)
{
    SetKeyMapping(pf::KeyId::Space, Jump);
    // Success is reported although the table stays as it was, so a caller cannot take true as
    // proof that a key moved. The second call takes the mouse overload with button 2.
    EXPECT_TRUE(UtilKeyMapping::Change(Jump, pf::KeyId::A));
    EXPECT_TRUE(UtilKeyMapping::Change(Jump, 2));
    EXPECT_TRUE(UtilKeyMapping::SettingDefault());
    EXPECT_TRUE(UtilKeyMapping::SetFixedKeyMapping());
    EXPECT_TRUE(UtilKeyMapping::Load());
    EXPECT_TRUE(UtilKeyMapping::Save());
    EXPECT_EQ(GetKeyMapping(pf::KeyId::Space), Jump);
    EXPECT_EQ(GetKeyMapping(pf::KeyId::A), 0);
    // The source still being Keyboard shows that the mouse variant of Change left Jump alone as
    // well.
    EXPECT_EQ(GetMappingData(Jump)->btSource, Keyboard);
}

TEST(InputManagerTest, FlagsAndTheInstance)
{
    EXPECT_EQ(InputManager::m_pThis, nullptr);
    {
        // The inner scope ends the manager's life before the last check: the constructor publishes
        // the instance pointer and the destructor sets it back to null.
        InputManager manager;
        EXPECT_EQ(InputManager::m_pThis, &manager);
        EXPECT_TRUE(manager.GetCursorEnable());
        manager.SetPressedMoveKey(true, 2);
        EXPECT_TRUE(manager.GetPressedMoveKey(2));
        EXPECT_FALSE(manager.GetPressedMoveKey(1));
        manager.SetPressedMoveKey(true, 4); // past the four flags
        manager.SetPressedMoveKey(true, -1);
        // Reading past the flags gives false even after the write to index 4 above, so
        // out-of-range writes are dropped and out-of-range reads answer false.
        EXPECT_FALSE(manager.GetPressedMoveKey(4));
        manager.SetAllPressedMoveKey(true);
        for (int i = 0; i < InputManager::kMoveKeyCount; ++i)
            EXPECT_EQ(manager.GetPressedMoveKeyArray()[i], 1) << i;
        manager.SetAllPressedMoveKey(false);
        EXPECT_FALSE(manager.GetPressedMoveKey(2));
        manager.SetPressedMouseBtn(true, 1);
        EXPECT_TRUE(manager.GetPressedMouseBtn(1));
        EXPECT_FALSE(manager.GetPressedMouseBtn(0));
        EXPECT_FALSE(manager.GetPressedMouseBtn(2));
        InputManager::SetCursorEnable(false);
        EXPECT_TRUE(manager.GetCursorEnable());
    }
    EXPECT_EQ(InputManager::m_pThis, nullptr);
}

} // namespace
