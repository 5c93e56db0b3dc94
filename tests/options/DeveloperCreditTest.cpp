// The credits window on its sample layout: built hidden, shown by a refresh that changes nothing,
// hidden by its exit button or the back key; a layout without the exit button fails the lookup.
#include "UI/Town/UIDeveloperCredit.h"

#include "UI/Foundation/UIFactory.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

// Each test gets its own rig with an empty root screen running. The window itself is made inside
// the test body, so a test can replace the layout file before the build reads it.
class DeveloperCreditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(screen);
        rig.Advance(0.0f);
    }
    // A null from the factory is passed on without being added to the screen, so each caller has
    // to assert on the result before using it.
    UIDeveloperCredit* Make()
    {
        UIDeveloperCredit* credits = UIFactory::CreateUI<UIDeveloperCredit>();
        if (credits != nullptr)
            screen->addChild(credits, 10010);
        return credits;
    }

    pf::test::Rig rig;
    pf::ScreenRoot* screen = nullptr;
};

TEST_F(DeveloperCreditTest, TheExitButtonAndTheBackKeyHideIt)
{
    UIDeveloperCredit* credits = Make();
    ASSERT_NE(credits, nullptr);
    EXPECT_FALSE(credits->isVisible()) << "built hidden";
    // CreateUI has already run the build, so a second call has to answer false.
    EXPECT_FALSE(credits->Initialize()) << "built once";

    credits->Show(true);
    EXPECT_TRUE(credits->IsDisplayed());
    EXPECT_TRUE(credits->isVisible());
    auto* exit = credits->Get<pf::Button>("ExitButton");
    ASSERT_NE(exit, nullptr);
    exit->sendTouchEvent(pf::Widget::TouchEventType::Began);
    exit->sendTouchEvent(pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(credits->IsDisplayed());
    EXPECT_FALSE(credits->isVisible());
    // Checked before back() is read below, which is undefined on an empty list.
    ASSERT_FALSE(rig.Audio().Effects().empty());
    EXPECT_EQ(rig.Audio().Effects().back().file, "button.ogg");

    // Shown again because the exit button has already hidden it; otherwise the back key check
    // would pass without the key doing anything.
    credits->Show(true);
    credits->onBackKeyRelease(nullptr);
    EXPECT_FALSE(credits->IsDisplayed());
    // With the sample layout no lookup may have logged an assert during the whole test, the
    // counterpart of the single line expected in the next one.
    EXPECT_TRUE(rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag).empty());
}

TEST_F(DeveloperCreditTest, ALayoutWithoutTheExitButtonFailsTheLookup)
{
    // Has to be written before Make(), since the layout is read while the window is built. It
    // holds one label and nothing named ExitButton.
    ASSERT_TRUE(rig.WriteFixture("ui_json/UIDeveloperCredit.json",
                                 R"({"Label": [{"Name": "Line", "Text": "only words"}],
                                     "Hierarchy": [{"Parent": "this", "Children": ["Line"]}]})"));
    UIDeveloperCredit* credits = Make();
    ASSERT_NE(credits, nullptr) << "the window is still built";
    const auto lines = rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag);
    // Stops here on any other count, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ExitButton"), std::string::npos) << lines[0];
}
} // namespace
