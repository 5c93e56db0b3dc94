/*
 * Checks the global input state: a table with one entry per key mapping id, holding its binding,
 * its down and frame flags and its value, and beside it loose touch, zoom and button fields.
 * SetKeyMapping ties a code to an id, the key setters write that id's entry, and
 * UpdateKeyReleasedAndValues closes the frame. The resets each reach a different part: Init and
 * InitEx the loose fields, ResetKeyDownFlagsAndValues the flags and values, ResetKeyMappings the
 * bindings.
 */
#include "Cloud/InputData.h"

#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

using namespace Cloud::InputData;

class CloudInputDataTest : public ::testing::Test
{
protected:
    void SetUp() override { pf::Runtime::ResetForTest(); }
    void TearDown() override
    {
        // Needed besides Init and InitEx, which keep the key table; otherwise a binding such as
        // Enter to Jump would reach the next test.
        ResetKeyMappings();
        Init();
        InitEx();
        pf::Runtime::ResetForTest();
    }
};

TEST_F(CloudInputDataTest, InitAndInitExLeaveTheKeyTableAlone)
{
    // A made-up address, only stored and compared, never followed.
    auto* button = reinterpret_cast<pf::Button*>(0x40);
    SetIsZoom(true);
    SetIsReloadZoom(true);
    SetIsTouchedMove(true);
    SetJoystickTouchID(3);
    SetIsEnableTouch(false);
    SetChattingButton(button);
    SetShootButton(button);
    SetChatTypeButton(button);
    SetIsActiveTriggerButton(true);
    SetIsTempCanJump(false);
    SetIsTempCanReload(true);
    SetKeyMapping(pf::KeyId::Enter, Jump);
    SetKeyDown(Jump);

    Init();
    InitEx();

    EXPECT_FALSE(GetIsZoom());
    EXPECT_FALSE(GetIsReloadZoom());
    EXPECT_FALSE(GetIsTouchedMove());
    EXPECT_EQ(GetJoystickTouchID(), -1);
    EXPECT_TRUE(GetIsEnableTouch());
    EXPECT_EQ(GetChattingButton(), nullptr);
    EXPECT_EQ(GetShootButton(), nullptr);
    EXPECT_EQ(GetChatTypeButton(), button); // not a battle reset
    EXPECT_FALSE(GetIsActiveTriggerButton());
    EXPECT_TRUE(GetIsTempCanJump());
    EXPECT_FALSE(GetIsTempCanReload());
    EXPECT_EQ(GetKeyMapping(pf::KeyId::Enter), Jump);
    EXPECT_TRUE(IsDown(Jump));
    // Init and InitEx keep this pointer, so the made-up address has to be taken out by hand.
    SetChatTypeButton(nullptr);
}

TEST_F(CloudInputDataTest, KeyboardAndMouseBindingsAreLookedUpApart)
{
    // The argument type picks the table side: a pf::KeyId means a keyboard key, a plain integer a
    // mouse button. The same number 87 is therefore bound as a key and still free as a button,
    // where the lookup answers 0 for no binding.
    SetKeyMapping(static_cast<pf::KeyId>(87), MoveForward);
    EXPECT_EQ(GetKeyMapping(static_cast<pf::KeyId>(87)), MoveForward);
    EXPECT_EQ(GetKeyMapping(87), 0);
    SetKeyMapping(1, Shoot);
    EXPECT_EQ(GetKeyMapping(1), Shoot);
    EXPECT_EQ(GetKeyMapping(static_cast<pf::KeyId>(1)), 0);
    // Two entries on one code: the lower id wins.
    SetKeyMapping(static_cast<pf::KeyId>(87), ChangeSubWeapon);
    EXPECT_EQ(GetKeyMapping(static_cast<pf::KeyId>(87)), MoveForward);
    // The entry that loses the lookup keeps its binding. MoveForward is id 2 and ChangeSubWeapon
    // id 17, so code 87 finds 2 while both remain bound to the keyboard.
    EXPECT_EQ(GetMappingData(ChangeSubWeapon)->btSource, Keyboard);
    ResetKeyMappings();
    EXPECT_EQ(GetKeyMapping(static_cast<pf::KeyId>(87)), 0);
    EXPECT_EQ(GetMappingData(MoveForward)->btSource, Unbound);
}

TEST_F(CloudInputDataTest, EndOfFrameClearsTheFrameFlagsAndShiftsTheValue)
{
    SetKeyDown(Shoot);
    EXPECT_TRUE(IsCurrentFrameDown(Shoot));
    // Closing the frame ends the "pressed in this frame" flag but not the held state, which lasts
    // until SetKeyRelease.
    UpdateKeyReleasedAndValues();
    EXPECT_TRUE(IsDown(Shoot));
    EXPECT_FALSE(IsCurrentFrameDown(Shoot));
    SetKeyRelease(Shoot);
    EXPECT_FALSE(IsDown(Shoot));
    EXPECT_TRUE(IsCurrentFrameRelease(Shoot));
    UpdateKeyReleasedAndValues();
    EXPECT_FALSE(IsCurrentFrameRelease(Shoot));

    // The value moves to the previous slot and the current one drops to 0, so an input that is
    // still active must write its value again each frame.
    SetKeyValue(Aim, 1.5f);
    UpdateKeyReleasedAndValues();
    EXPECT_FLOAT_EQ(GetPreviousValue(Aim), 1.5f);
    EXPECT_FLOAT_EQ(GetKeyValue(Aim), 0.0f);
}

TEST_F(CloudInputDataTest, ResetOfFlagsAndValuesKeepsTheBindings)
{
    SetKeyMapping(static_cast<pf::KeyId>(32), Jump);
    SetKeyDown(Jump);
    SetKeyValue(Jump, 2.0f);
    // Moves 2.0 into the previous value; with 3.0 written next, both value fields are non-zero
    // when the reset runs.
    UpdateKeyReleasedAndValues();
    SetKeyValue(Jump, 3.0f);
    ResetKeyDownFlagsAndValues();
    const KeyMappingData* entry = GetMappingData(Jump);
    EXPECT_FALSE(entry->bDown);
    EXPECT_FALSE(entry->bCurrentFrameDown);
    EXPECT_FALSE(entry->bCurrentFrameRelease);
    EXPECT_EQ(entry->fValue, 0.0f);
    EXPECT_EQ(entry->fPreviousValue, 0.0f);
    EXPECT_EQ(GetKeyMapping(static_cast<pf::KeyId>(32)), Jump);
}

TEST_F(CloudInputDataTest, TheFifteenNamedIdsInOrder)
{
    std::vector<std::pair<int, std::string>> named;
    ForEachSettingKeyMappingId([&named](KeyMapping id, const char* name) { named.emplace_back(id, name); });
    // An ASSERT, since the indexed reads below need the elements to exist.
    ASSERT_EQ(named.size(), 15u);
    EXPECT_EQ(named.front(), std::make_pair(2, std::string("MoveForward")));
    EXPECT_EQ(named[4], std::make_pair(8, std::string("Shoot")));
    EXPECT_EQ(named[12], std::make_pair(20, std::string("ToggleChat")));
    EXPECT_EQ(named.back(), std::make_pair(25, std::string("DetailButton")));
    // Position and id are not the same: the ids skip numbers such as 6, 7, 14 and 15, so index 4
    // holds id 8. Comparing the whole list also fixes the order of the visits.
    const std::vector<std::pair<int, std::string>> all = {{2, "MoveForward"},
                                                          {3, "MoveLeft"},
                                                          {4, "MoveRight"},
                                                          {5, "MoveBackward"},
                                                          {8, "Shoot"},
                                                          {9, "Aim"},
                                                          {10, "Jump"},
                                                          {11, "Skill"},
                                                          {12, "Reload"},
                                                          {13, "Throw"},
                                                          {16, "ChangeMainWeapon"},
                                                          {17, "ChangeSubWeapon"},
                                                          {20, "ToggleChat"},
                                                          {21, "ToggleScoreBoard"},
                                                          {25, "DetailButton"}};
    EXPECT_EQ(named, all);
}

} // namespace
