/*
 * Runs the window base class through the fixture's TestWindow, whose refresh counter and settable
 * layout name make its effects visible. One table-driven test plays sequences of show, hide and
 * toggle steps and checks the flags after each one. The other tests fill the name and key
 * registries by hand or by loading layouts, then look nodes up again. Failed lookups are judged
 * both by the null they return and by the assertion lines left in the rig's log.
 */
#include "LayoutFixture.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/ParamNames.h"

#include <string>
#include <vector>

namespace
{

using testsupport::LayoutBuilder;

class IUserInterfaceTest : public LayoutFixture
{
};

// ---- Life cycle ----

struct LifeStep
{
    const char* step; // "init", "show", "show+", "hide", "toggle"
    bool displayed;
    bool visible;
    // Running total since the window was made, not the count for this step, so a step without a
    // refresh repeats the number before it.
    int refreshes;
};

struct LifeCase
{
    const char* name;
    std::vector<LifeStep> steps;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LifeCase& c, std::ostream* os)
{
    *os << c.name;
}

class LifeCycleTest : public LayoutFixture, public ::testing::WithParamInterface<LifeCase>
{
};

TEST_P(LifeCycleTest, FlagsVisibilityAndRefreshes)
{
    // Starts hidden, so a true in the visible column can only come from one of the steps.
    window->setVisible(false);
    for (const LifeStep& s : GetParam().steps)
    {
        // A std::string makes the comparisons below compare text; two const char pointers would
        // compare addresses. A step that matches no branch does nothing, and only the expectations
        // run.
        const std::string step = s.step;
        if (step == "init")
            window->Initialize();
        else if (step == "show")
            window->Show(false);
        else if (step == "show+")
            window->Show(true);
        else if (step == "hide")
            window->Hide();
        else if (step == "toggle")
            window->Toggle();
        else if (step == "visible")
            window->setVisible(true);
        EXPECT_EQ(window->IsDisplayed(), s.displayed) << step;
        EXPECT_EQ(window->isVisible(), s.visible) << step;
        EXPECT_EQ(window->refreshes, s.refreshes) << step;
    }
}

// Before init, "show+" and "toggle" still refresh although both flags stay false. After init a
// toggle refreshes only when it shows: in ShowHideAndToggle the total goes 0, 0, 1, 1, then 2 for
// the toggle that shows and still 2 for the one that hides.
const LifeCase kLifeCases[] = {
    {"ShowBeforeInitialiseStaysHiddenYetRefreshes",
     {{"show", false, false, 0},
      {"show+", false, false, 1},
      {"toggle", false, false, 2},
      {"toggle", false, false, 3}}},
    {"ShowHideAndToggle",
     {{"init", false, false, 0},
      {"show", true, true, 0},
      {"show+", true, true, 1},
      {"hide", false, false, 1},
      {"toggle", true, true, 2},
      {"toggle", false, false, 2}}},
    {"HideWhenNotDisplayedLeavesVisibilityAlone",
     {{"init", false, false, 0}, {"visible", false, true, 0}, {"hide", false, true, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Steps, LifeCycleTest, ::testing::ValuesIn(kLifeCases), testsupport::CaseName());

TEST_F(IUserInterfaceTest, BackKeyHides)
{
    window->Initialize();
    window->Show(false);
    window->onBackKeyRelease(nullptr);
    EXPECT_FALSE(window->IsDisplayed());
    EXPECT_EQ(window->GetJsonFileName(), "");
}

// ---- Registries ----

TEST_F(IUserInterfaceTest, RegisterKeepsTheFirstNodeOfANameOrKey)
{
    auto* first = pf::SceneNode::create();
    auto* second = pf::SceneNode::create();
    window->Register("a", first);
    window->Register("a", second);
    EXPECT_EQ(window->Get<pf::SceneNode>("a"), first);
    window->Register(4, first);
    window->Register(4, second);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((window->Get<pf::SceneNode, int>(4)), first);
}

// A scoped enum does not convert to int by itself, so these keys show that the registry calls
// accept enum keys too.
enum class Key
{
    One = 1,
    Three = 3,
};

TEST_F(IUserInterfaceTest, EraseRangeIncludesBothEnds)
{
    const struct
    {
        // Both ends are erased: 2 to 5 leaves 1 and 6. A reversed range erases nothing, and a
        // range may reach past the registered keys.
        int first, last;
        std::vector<int> kept;
    } cases[] = {{3, 3, {1, 2, 4, 5, 6}}, {2, 5, {1, 6}}, {5, 2, {1, 2, 3, 4, 5, 6}}, {0, 9, {}}};
    for (const auto& c : cases)
    {
        for (int k = 1; k <= 6; ++k)
            window->Register(k, window.get());
        window->EraseRange(c.first, c.last);
        std::vector<int> kept;
        for (int k = 1; k <= 6; ++k)
            if (window->Get<pf::SceneNode>(k))
                kept.push_back(k);
        EXPECT_EQ(kept, c.kept) << c.first << ".." << c.last;
        window->EraseRange(0, 9);
    }
    window->Register(Key::Three, window.get());
    window->EraseRange(Key::Three, Key::Three);
    // Key One is not registered at this point; erasing it must be harmless.
    window->Erase(Key::One);
    EXPECT_EQ(window->GetKeyCount(), 0u);
}

TEST_F(IUserInterfaceTest, LookupsThatFailLogTheirLineAndGiveNull)
{
    auto* label = pf::Label::create();
    window->Register("label", label);
    window->Register("null", nullptr);
    window->Register(7, label);
    window->Register(8, nullptr);

    EXPECT_EQ(window->Get<pf::Label>("label"), label);
    EXPECT_EQ(window->Get<pf::Button>("nothing"), nullptr);
    EXPECT_EQ(window->Get<pf::Button>("null"), nullptr);
    EXPECT_EQ(window->Get<pf::Button>("label"), nullptr) << "a node of another kind";
    EXPECT_EQ((window->Get<pf::Label, int>(9)), nullptr);
    EXPECT_EQ((window->Get<pf::Label, int>(8)), nullptr);
    EXPECT_EQ((window->Get<pf::ImageNode, int>(7)), nullptr);
    const std::string inl = IUserInterface::kTemplateSource;
    // One line for each failed lookup, in call order; the successful first lookup adds none. An
    // absent entry, an entry holding null and a node of another kind each have their own line. The
    // line numbers are part of the compared text, so a change to what Get logs has to be matched
    // here.
    EXPECT_EQ(Asserts(), (std::vector<std::string>{
                             "file:" + inl + " function:Get line:76, nothing",
                             inl + " function:Get line:80",
                             "file:" + inl + " function:Get line:84, \"label\" is of another widget kind",
                             inl + " function:Get line:66",
                             inl + " function:Get line:67",
                             "file:" + inl + " function:Get line:84, key 7 is of another widget kind",
                         }));
}

TEST_F(IUserInterfaceTest, SecondLayoutReplacesTheWholeNameRegistry)
{
    Load(LayoutBuilder().Add("Node", "one"), "One");
    window->Register("byCode", window.get());
    EXPECT_TRUE(window->IsRegistered("one"));
    // The hierarchy entry puts "two" under the window, which getChildByName needs. "one" had no
    // such entry and was registered all the same.
    Load(LayoutBuilder().Add("Node", "two").Hierarchy("this", {"two"}), "Two");
    EXPECT_FALSE(window->IsRegistered("one"));
    EXPECT_FALSE(window->IsRegistered("byCode"));
    EXPECT_TRUE(window->IsRegistered("two"));
    EXPECT_EQ(window->getChildByName("two"), Node("two"));
}

} // namespace
