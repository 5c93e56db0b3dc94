/*
 * Drives a text input the way a player and the game's own code do, and checks both the stored text
 * and the callbacks a delegate gets. Typed text passes the string filter, then the length limit,
 * and only then reaches the delegate as a change. Text set in code takes the same path to storage
 * but raises no callback. Opening and closing the keyboard frame the events with "began" and
 * "ended", whether it was opened by a tap or by a touch event sent directly.
 */
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

using pf::TextInput;

// Turns each callback into a string, so one vector comparison checks the order, the number and the
// text of the events together.
class RecordingDelegate : public pf::TextInputDelegate
{
public:
    std::vector<std::string> events;
    void editBoxEditingDidBegin(TextInput*) override { events.push_back("began"); }
    void editBoxTextChanged(TextInput*, const std::string& text) override
    {
        events.push_back("changed:" + text);
    }
    // This callback has no text argument, so the event records what the input holds at that
    // moment.
    void editBoxReturn(TextInput* input) override { events.push_back("return:" + input->getText()); }
    void editBoxEditingDidEnd(TextInput*) override { events.push_back("ended"); }
};

// Replaces each "x" by "xxx": a filter that lengthens the text.
class TripleX : public pf::IStringFilter
{
public:
    void DoStringFilter(const std::string& in, std::string& out) override
    {
        // The result is built by appending, so anything left in the caller's string has to go
        // first.
        out.clear();
        for (char c : in)
            out += c == 'x' ? std::string("xxx") : std::string(1, c);
        // True only if the filter altered the text: "axb" becomes "axxxb" and gives true, while
        // "hello" and the empty string give false.
        m_last = out != in;
    }
    bool GetLastFilterdResult() override { return m_last; }

private:
    bool m_last = false;
};

struct TypingCase
{
    const char* name;
    // Counted in code points; 0 means no limit.
    int maxLength;
    bool filtered;
    std::string typed;
    std::string stored;
};

// gtest finds this by argument-dependent lookup and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const TypingCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextInputTypingTest : public ::testing::TestWithParam<TypingCase>
{
protected:
    pf::test::Rig rig;
};

TEST_P(TextInputTypingTest, TypedTextIsStoredThroughMaxLengthAndFilter)
{
    const TypingCase& c = GetParam();
    TripleX filter;
    RecordingDelegate delegate;
    TextInput* input = TextInput::create({200, 40}, "ui_a8.pvr.ccz");
    ASSERT_NE(input, nullptr);
    input->setDelegate(&delegate);
    input->setMaxLength(c.maxLength);
    if (c.filtered)
        input->setStringFilter(&filter);

    rig.Type(input, c.typed);
    EXPECT_EQ(input->getText(), c.stored);
    rig.Return(input);
    // The whole text arrives as one change, and an empty one still reports "changed:". The return
    // comes before the keyboard closes.
    EXPECT_EQ(delegate.events,
              (std::vector<std::string>{"began", "changed:" + c.stored, "return:" + c.stored, "ended"}));
    EXPECT_FALSE(input->isKeyboardOpen());
}

// In the code point row the accented letter is two bytes but one code point, so a limit of 3 keeps
// four bytes. In the "xx" row the filter makes six letters and the limit then cuts them to five.
INSTANTIATE_TEST_SUITE_P(Typing, TextInputTypingTest,
                         ::testing::ValuesIn(std::vector<TypingCase>{
                             {"no limit", 0, false, "hello", "hello"},
                             {"cut to the limit", 3, false, "hello", "hel"},
                             {"limit counts code points", 3, false, "h\xC3\xA9llo", "h\xC3\xA9l"},
                             {"exactly the limit", 5, false, "hello", "hello"},
                             {"filtered", 0, true, "axb", "axxxb"},
                             {"the filter cannot push past the limit", 5, true, "xx", "xxxxx"},
                             {"empty text", 4, true, "", ""},
                         }),
                         testsupport::CaseName());

TEST(TextInputTest, TouchReleaseOpensTheKeyboardOnce)
{
    pf::test::Rig rig;
    auto* scene = pf::ScreenRoot::create();
    rig.Stage().runWithScene(scene);
    rig.Advance();
    RecordingDelegate delegate;
    TextInput* input = TextInput::create({200, 40}, "ui_a8.pvr.ccz");
    ASSERT_NE(input, nullptr);
    input->setPosition(300, 200);
    input->setDelegate(&delegate);
    scene->addChild(input);

    rig.Tap(input); // through the router
    EXPECT_TRUE(input->isKeyboardOpen());
    // The keyboard is already open, so neither this tap nor the typing after it may add a second
    // "began".
    rig.Tap(input);
    rig.Type(input, "hi");
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"began", "changed:hi"}));

    input->closeKeyboard();
    input->sendTouchEvent(pf::Widget::TouchEventType::Ended); // what the game does to open it
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"began", "changed:hi", "ended", "began"}));

    // A disabled input takes no touch, so the keyboard stays shut.
    input->closeKeyboard();
    input->setEnabled(false);
    rig.Tap(input);
    EXPECT_FALSE(input->isKeyboardOpen());
}

TEST(TextInputTest, TextSetInCodeKeepsTheRulesButTellsNobody)
{
    pf::test::Rig rig;
    RecordingDelegate delegate;
    TripleX filter;
    TextInput* input = TextInput::create({200, 40}, "ui_a8.pvr.ccz");
    ASSERT_NE(input, nullptr);
    input->setDelegate(&delegate);
    input->setMaxLength(4);
    input->setStringFilter(&filter);
    // The filter runs before the cut: "x12345" becomes "xxx12345", then "xxx1". Cutting first
    // would give "x123" and then "xxx123", which is over the limit of 4.
    input->setText("x12345");
    EXPECT_EQ(input->getText(), "xxx1");
    EXPECT_TRUE(delegate.events.empty());
    // Typing without an open keyboard does nothing.
    input->keyboardTyped("zz");
    EXPECT_EQ(input->getText(), "xxx1");
}

} // namespace
