/*
 * Checks the helpers in Common that format a number, keep the guide bits and class package values,
 * hand out the screens and cut sprites from atlases. The helpers work on shared state: the client
 * data behind GetMyClientData() and the stage, store and log that the tests reach through m_rig.
 * The fixture therefore builds a new rig for each test and puts the client data back afterwards,
 * so that no test depends on the order of the others.
 */
#include "App/CommonFunc.h"

#include "UtilFunction/UtilGUI.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace
{

class CommonFuncTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rig = std::make_unique<pf::test::Rig>();
        // A copy by value: the tests write straight into the shared object, and TearDown needs the
        // old contents to restore it.
        m_saved = *Common::GetMyClientData();
    }
    void TearDown() override
    {
        *Common::GetMyClientData() = m_saved;
        m_rig.reset();
    }

    std::unique_ptr<pf::test::Rig> m_rig;
    MyClientData m_saved;
};

TEST_F(CommonFuncTest, SetPhoneGroupsDigitsByThree)
{
    const struct
    {
        unsigned value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1-000"},
        {1234, "1-234"},
        {123456, "123-456"},
        {1234567, "1-234-567"},
        {4294967295u, "4-294-967-295"},
    };
    for (const auto& c : cases)
    {
        // The longest text, "4-294-967-295", takes 13 characters and a terminator, so two bytes of
        // the 16 remain. The fill with 'x' proves that SetPhone itself zeroes the rest: for "0",
        // bytes 1 to 15 must be 0.
        char out[16];
        std::memset(out, 'x', sizeof out);
        Common::SetPhone(out, c.value);
        EXPECT_STREQ(out, c.text);
        for (std::size_t i = std::strlen(c.text); i < sizeof out; ++i)
            EXPECT_EQ(out[i], 0) << c.value << " byte " << i;
    }
}

TEST_F(CommonFuncTest, RedDotGuideBitsAndWhatIsStored)
{
    using namespace Common::RedDotGuide;
    // A reference, so each later check sees what the calls have changed.
    auto& bits = Common::GetMyClientData()->btRedDotGuide;
    auto stored = [this] { return m_rig->Prefs().GetInt(kKey, -1); };

    bits = 0;
    EXPECT_TRUE(IsNoState());
    OnAllState();
    // 14 is 2 + 4 + 8: bits 1 to 3 are set and bit 0, the FINISHED state, stays clear.
    EXPECT_EQ(bits, 14);
    EXPECT_EQ(stored(), 14);
    EXPECT_TRUE(IsInState(HERO_BUTTON));
    EXPECT_FALSE(IsInState(FINISHED));

    OffState(PLAY_BUTTON);
    EXPECT_EQ(bits, 12);
    EXPECT_EQ(stored(), 12);

    // Set directly, so the store still holds 12 until OffState writes 1.
    bits = 1u << HERO_BUTTON;
    OffState(HERO_BUTTON); // nothing left: state 0 forced
    EXPECT_EQ(bits, 1);
    EXPECT_EQ(stored(), 1);
    EXPECT_FALSE(IsNoState());
    EXPECT_TRUE(IsInState(FINISHED));

    // With the key gone, a later -1 can only mean that nothing was written.
    m_rig->Prefs().Remove(kKey);
    AddState(EQUIP_BUTTON);
    EXPECT_EQ(bits, 9);
    EXPECT_EQ(stored(), -1); // AddState does not store
    // ForceState replaces the bits instead of adding to them: 9 becomes 2.
    ForceState(PLAY_BUTTON);
    EXPECT_EQ(bits, 2);
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(m_rig->Prefs().FlushCount(), 0);
}

TEST_F(CommonFuncTest, ClassPackageValues)
{
    using namespace Common::ClassPackage;
    SetGetCPackage(0, 0x11);
    SetGetCPackage(1, 0x22);
    SetGetCPackage(2, 0x33); // no third package
    EXPECT_EQ(GetGetCPackage(0), 0x11u);
    EXPECT_EQ(GetGetCPackage(1), 0x22u);
    EXPECT_EQ(GetGetCPackage(2), 0u);

    SetGetCPackageRewardForEachChar(0, 0, 5);
    SetGetCPackageRewardForEachChar(1, 0, 6);
    // Written through 9 and read back through 1, on the last hero index, 27.
    SetGetCPackageRewardForEachChar(9, 27, 7);
    SetGetCPackageRewardForEachChar(1, 28, 8); // no hero 29
    EXPECT_EQ(GetGetCPackageRewardForEachChar(0, 0), 5u);
    EXPECT_EQ(GetGetCPackageRewardForEachChar(5, 0), 6u); // any byte but 0 is package 1
    EXPECT_EQ(GetGetCPackageRewardForEachChar(1, 27), 7u);
    EXPECT_EQ(GetGetCPackageRewardForEachChar(1, 28), 0u);
}

TEST_F(CommonFuncTest, MissingScreensAnswerNullWithAnAssertionLine)
{
    Common::SetLobbyScene(nullptr);
    EXPECT_EQ(Common::GetLobbyScene(), nullptr);
    EXPECT_EQ(Common::GetCurrentGameScene(), nullptr);
    // The two getters log in the order they were called, one line each; SetLobbyScene(nullptr)
    // adds none.
    const auto lines = m_rig->Log().Lines(pf::LogPriority::Error, pf::kAssertTag);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "jni/../../../Classes/CommonFunc function:GetLobbyScene line:35");
    EXPECT_EQ(lines[1], "jni/../../../Classes/CommonFunc function:GetCurrentGameScene line:41");
}

TEST_F(CommonFuncTest, SpriteMakersCutTheirAtlases)
{
    // Flag and grade numbers go to the rectangle lookup unchanged, while medal 3 must match
    // rectangle 2.
    const struct
    {
        pf::ImageNode* sprite;
        const char* atlas;
        pf::Rect2 rect;
    } cases[] = {
        {Common::GetFlagSprite(21), "basic1_a4.pvr.ccz", UtilGUI::GetFlagRect(21)},
        {Common::GetGradeSprite(19), "basic1_a4.pvr.ccz", UtilGUI::GetNormalGradeRect(19)},
        {Common::GetMedalSprite(3), "basic6_a4.pvr.ccz", UtilGUI::GetMedalRect(2)},
    };
    for (const auto& c : cases)
    {
        ASSERT_NE(c.sprite, nullptr);
        EXPECT_EQ(c.sprite->getTexture()->getPath(), c.atlas);
        EXPECT_EQ(c.sprite->getTextureRect(), c.rect);
        EXPECT_EQ(c.sprite->getParent(), nullptr);
    }
}

TEST_F(CommonFuncTest, NoCurrentScreenWhileAnotherKindOfSceneRuns)
{
    EXPECT_EQ(Common::GetCurrentScene(), nullptr);
    m_rig->Stage().runWithScene(pf::ScreenRoot::create());
    m_rig->Advance();
    EXPECT_EQ(Common::GetCurrentScene(), nullptr);
}

} // namespace
