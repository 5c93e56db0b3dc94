// The developer property editor: its placement, its rows and how their values read, and its buttons.
#include "UI/Foundation/PropertiesUI.h"

#include "Common/MyClientData.h"
#include "ScreenFixture.h"

#include "pf/Visual2D.h"

#include <gtest/gtest.h>

namespace
{
// Opens the editor on the fixture's running screen. The client data is reset before the window is
// built and again afterwards, because one test turns the sound effects off in it.
class PropertiesUITest : public ScreenFixture
{
protected:
    PropertiesUITest()
    {
        *Common::GetMyClientData() = MyClientData();
        window = pf::Create<PropertiesUI>();
        window->setTag(PropertiesUI::kRegistTag);
        // The controls are created before the window is opened. EXPECT is used because gtest's
        // fatal assertions cannot be used in a constructor.
        EXPECT_TRUE(window->createUIByProgramer());
        window->openUISelf(screen, -1, window->getRegistZOrder());
        rig.Advance();
    }
    ~PropertiesUITest() override { *Common::GetMyClientData() = MyClientData(); }

    PropertiesUI* window = nullptr;
};
} // namespace

TEST_F(PropertiesUITest, OpensCentredOnThePopupStack)
{
    EXPECT_EQ(screen, window->getParent());
    EXPECT_EQ(730, window->getLocalZOrder());
    EXPECT_TRUE(window->isOpened());
    // One entry on the popup stack, which dims the screen behind it and ignores touches outside
    // the window.
    ASSERT_EQ(1u, screen->GetPopupList().size());
    EXPECT_FALSE(screen->GetPopupList().front().m_bCloseByOutsideTouch);
    EXPECT_TRUE(screen->GetPopupList().front().m_bDimBackground);
    // Anchored at its top middle, half its height above the centre of the 960 x 540 view.
    const pf::Rect2 box = window->getBoundingBox();
    EXPECT_FLOAT_EQ(480.0f, box.midX());
    EXPECT_FLOAT_EQ(270.0f, box.midY());
    EXPECT_FLOAT_EQ(500.0f, box.size.width);
    const pf::Extent2 list = window->GetPropertyList()->getContentSize();
    EXPECT_FLOAT_EQ(432.0f, list.width);
    EXPECT_FLOAT_EQ(330.0f, list.height);
}

TEST_F(PropertiesUITest, RowsAndTheirValues)
{
    window->AddProperties("speed", "2.5");
    window->AddProperties("count", "12abc");
    window->AddProperties("name", "sarn");
    ASSERT_EQ(3u, window->GetPropertyList()->getItemCount());
    pf::SceneNode* row = window->GetPropertyList()->getItem(1);
    EXPECT_EQ("count", row->getName());
    EXPECT_FLOAT_EQ(PropertiesUI::kRowHeight, row->getContentSize().height);
    // The row carries its text input as its user object; this is how a test gets at the field for
    // typing.
    auto* input = dynamic_cast<pf::TextInput*>(row->getUserObject());
    ASSERT_NE(nullptr, input);
    EXPECT_EQ(32, input->getMaxLength());

    const struct
    {
        const char* name;
        std::string text;
        float asFloat;
        int asInt;
    } cases[] = {
        {"speed", "2.5", 2.5f, 2},
        {"count", "12abc", 12.0f, 12},
        {"name", "sarn", 0.0f, 0},
        {"absent", "", 0.0f, 0},
    };
    // Numbers are read from the leading part of the text: "12abc" gives 12, "sarn" gives 0, and
    // "2.5" read as an integer drops the fraction and gives 2. An unknown name reads as empty text
    // and zero.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.text, window->GetValueString(c.name));
        EXPECT_FLOAT_EQ(c.asFloat, window->GetValueFloat(c.name));
        EXPECT_EQ(c.asInt, window->GetValueInt(c.name));
    }

    // A typed value is what the window reads.
    rig.Type(input, "40");
    // The typed text replaces the old one: had it been appended, "12abc40" would still read as 12.
    EXPECT_EQ(40, window->GetValueInt("count"));

    window->ClearProperties();
    EXPECT_EQ(0u, window->GetPropertyList()->getItemCount());
    EXPECT_EQ("", window->GetValueString("speed"));
}

TEST_F(PropertiesUITest, OkRunsTheFunctionThenCloses)
{
    window->AddProperties("hp", "100");
    // -1 is not a value of the row, so it would show that the function did not run.
    int seen = -1;
    // The function gets the window while its rows are still there, so it can read the values
    // before the close.
    window->SetOnOk([&](PropertiesUI* w) { seen = w->GetValueInt("hp"); });
    rig.Click(window->GetOkButton());
    EXPECT_EQ(100, seen);
    EXPECT_FALSE(window->isOpenedFlag());
    EXPECT_TRUE(screen->GetPopupList().empty());
    EXPECT_EQ(std::vector<std::string>{"button.ogg"}, EffectFiles());
}

TEST_F(PropertiesUITest, ExitClosesWithoutTheFunctionAndClearDropsIt)
{
    int runs = 0;
    window->SetOnOk([&](PropertiesUI*) { ++runs; });
    // Clearing drops the OK function along with the rows. The button still closes the window,
    // silently, since effects are off.
    window->ClearProperties();
    Common::GetMyClientData()->bEffectOff = true;
    rig.Click(window->GetOkButton());
    EXPECT_EQ(0, runs);
    EXPECT_TRUE(EffectFiles().empty());
    EXPECT_FALSE(window->isOpenedFlag());

    // The function is set again because the clear removed it, and the same window is opened a
    // second time. The count staying at 0 is then due to the exit button.
    window->SetOnOk([&](PropertiesUI*) { ++runs; });
    window->openUISelf(screen, -1, window->getRegistZOrder());
    rig.Advance();
    rig.Click(window->GetExitButton());
    EXPECT_EQ(0, runs);
    EXPECT_FALSE(window->isOpenedFlag());
}
