// Code-built windows on the screen base: the back key, the front close, outside touches and the
// move to the next screen.
#include "ScreenFixture.h"

#include "UI/Foundation/CommonUI.h"

#include "pf/Visual2D.h"
#include "support/ParamNames.h"

#include <string>
#include <tuple>
#include <vector>

namespace
{

// A window of the tag, style and z-order the test gives, opened on the screen.
class StyledWindow : public CommonUI
{
public:
    // The tag and style are stored before createUIByProgramer, addChild and openUISelf run, so the
    // getRegist overrides below already answer with the values of the test. The same z goes to
    // addChild and to openUISelf, and openUISelf comes last, once the window has its size, place
    // and parent.
    static StyledWindow* Open(CommonScene* scene, int tag, std::uint8_t style, int z)
    {
        auto* window = pf::Create<StyledWindow>();
        window->m_tag = tag;
        window->m_style = style;
        window->setTag(tag);
        window->createUIByProgramer();
        scene->addChild(window, z, tag);
        window->openUISelf(scene, 0, z);
        return window;
    }

    bool createUIByProgramer() override
    {
        // The touch test depends on this size and place: its touch at (150, 150) has to land on
        // the window and the one at (700, 400) has to miss it.
        setContentSize(pf::Extent2(200, 100));
        setPosition(100, 100);
        return true;
    }
    int getRegistTag() override { return m_tag; }
    std::uint8_t getRegistPopupStyle() override { return m_style; }
    int getRegistZOrder() override { return getLocalZOrder(); }
    const char* getUIClassName() override { return "StyledWindow"; }
    // Each close adds one entry, so the length of the list tells how often the window was closed
    // and the entries tell on which screen.
    void onCloseUI(CommonScene* scene) override { closedOn.push_back(scene); }

    int m_tag = 0;
    std::uint8_t m_style = 0;
    std::vector<CommonScene*> closedOn;
};

// One child of the screen, added in order: a window (with its style), a plain node, or the
// screen's text-input panel.
struct Child
{
    enum Kind
    {
        Window,
        Plain,
        Input,
    } kind;
    int z;
    // A case that stops after z gets style 3, the one the first case calls a popup window. Cases
    // give 0 or 8 where the style itself is under test.
    std::uint8_t style = 3;
    bool hidden = false;
};

struct BackWindowCase
{
    const char* name;
    std::vector<Child> children;
    bool handled;
    // The index counts plain nodes too: in the case where the window added later wins, the plain
    // node is child 0 and the expected window is child 1.
    int closedWindow; // index into children, -1 none
    bool inputClosed;
};

// GoogleTest finds this overload by the argument's type and prints the case name where it would
// otherwise dump the raw bytes of the struct.
void PrintTo(const BackWindowCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackKeyWindowsTest : public ScreenFixture, public ::testing::WithParamInterface<BackWindowCase>
{
};

// In each row the children are added from left to right, which is what settles equal z values. In
// the row with windows at 600 and 700, the upper one has style 8 and is passed over, so the key
// closes child 0.
const BackWindowCase kBackWindowCases[] = {
    {"open popup window takes the key", {{Child::Window, 500}}, true, 0, false},
    {"plain window takes the key", {{Child::Window, 500, 0}}, true, 0, false},
    {"a window the back key ignores", {{Child::Window, 500, 8}}, false, -1, false},
    {"an open window something else hid", {{Child::Window, 500, 3, true}}, false, -1, false},
    {"visible plain node above the window", {{Child::Window, 500}, {Child::Plain, 600}}, false, -1, false},
    {"tie: window added later wins", {{Child::Plain, 600}, {Child::Window, 600}}, true, 1, false},
    {"tie: plain node added later wins", {{Child::Window, 600}, {Child::Plain, 600}}, false, -1, false},
    {"the higher of two windows", {{Child::Window, 700}, {Child::Window, 600}}, true, 0, false},
    {"an ignoring window over another lets it through",
     {{Child::Window, 600}, {Child::Window, 700, 8}},
     true,
     0,
     false},
    {"text-input panel above a window is cancelled",
     {{Child::Window, 600}, {Child::Input, 20000}},
     true,
     -1,
     true},
};

TEST_P(BackKeyWindowsTest, FrontMostCandidateGetsTheKey)
{
    const BackWindowCase& c = GetParam();
    std::vector<StyledWindow*> windows;
    int tag = 30;
    for (const Child& child : c.children)
    {
        // It stays null for plain nodes and the input panel, yet is still pushed below, so that
        // windows[i] and c.children[i] always speak of the same child.
        StyledWindow* window = nullptr;
        if (child.kind == Child::Window)
        {
            window = StyledWindow::Open(screen, tag++, child.style, child.z);
            // Hiding comes after Open and goes around the window's own close, which leaves a
            // window that was opened and is merely invisible.
            if (child.hidden)
                window->setVisible(false);
        }
        else if (child.kind == Child::Plain)
            screen->addChild(pf::SceneNode::create(), child.z, tag++);
        else
            screen->openInputPopup(nullptr, nullptr, 10, nullptr, "", pf::TextInput::InputMode::Any);
        windows.push_back(window);
    }
    rig.KeyRelease(pf::KeyId::Back);
    // This stops the test unless the key was reported exactly once, since the next line reads
    // element 0.
    ASSERT_EQ(screen->backResults.size(), 1u);
    EXPECT_EQ(screen->backResults[0], c.handled);
    for (std::size_t i = 0; i < windows.size(); ++i)
    {
        if (windows[i] == nullptr)
            continue;
        const bool closed = static_cast<int>(i) == c.closedWindow;
        // Windows that were not expected to close are checked as well, so a key that closed two
        // windows at once would fail here.
        EXPECT_EQ(windows[i]->closedOn.size(), closed ? 1u : 0u) << "child " << i;
        if (closed)
        {
            EXPECT_FALSE(windows[i]->isVisible());
            EXPECT_FALSE(windows[i]->isOpenedFlag());
        }
    }
    // Without the panel on the screen there is nothing to compare. With it, being hidden counts as
    // cancelled.
    if (pf::SceneNode* panel = screen->getChildByTag(CommonScene::kTagInputPopup))
    {
        EXPECT_EQ(!panel->isVisible(), c.inputClosed);
    }
}

INSTANTIATE_TEST_SUITE_P(Children, BackKeyWindowsTest, ::testing::ValuesIn(kBackWindowCases),
                         testsupport::CaseName());

TEST_F(ScreenFixture, FrontCloseAndOutsideTouchCloseAWindowThroughItsOwnClose)
{
    StyledWindow* lower = StyledWindow::Open(screen, 30, CommonUI::kStylePopup | CommonUI::kStyleDim, 100);
    StyledWindow* upper = StyledWindow::Open(
        screen, 31, CommonUI::kStylePopup | CommonUI::kStyleDim | CommonUI::kStyleOutsideClose, 200);
    ASSERT_EQ(screen->GetPopupList().size(), 2u);
    EXPECT_EQ(screen->GetPopupList().front().m_pPopup, upper);

    rig.TouchBegin(1, {150, 150}); // inside the upper window: nothing closes
    rig.TouchEnd(1, {150, 150});
    EXPECT_EQ(screen->GetPopupList().size(), 2u);
    rig.TouchBegin(1, {700, 400});
    rig.TouchEnd(1, {700, 400});
    // Exactly one entry, and for this screen: the touch outside went through the window's own
    // close once.
    EXPECT_EQ(upper->closedOn, (std::vector<CommonScene*>{screen}));
    EXPECT_FALSE(upper->isOpenedFlag());
    ASSERT_EQ(screen->GetPopupList().size(), 1u);

    rig.TouchBegin(1, {700, 400}); // the lower one does not close on outside touches
    rig.TouchEnd(1, {700, 400});
    EXPECT_EQ(screen->GetPopupList().size(), 1u);

    screen->closePopupFront();
    EXPECT_EQ(lower->closedOn, (std::vector<CommonScene*>{screen}));
    EXPECT_FALSE(screen->isPopupOpened());
    EXPECT_FALSE(screen->getChildByTag(CommonScene::kTagDimLayer)->isVisible());
}

TEST_F(ScreenFixture, FrontCloseOfAWindowThatIsNotMarkedOpenStillFreesTheScreen)
{
    StyledWindow* window = StyledWindow::Open(screen, 30, CommonUI::kStylePopup, 100);
    // This leaves the window closed before it is pushed again, so the front close meets a stack
    // entry whose window does not count itself as open.
    window->closeUISelf(screen);
    screen->openPopup(window, true, false); // pushed by hand, not opened through the window
    screen->closePopupFront();
    EXPECT_FALSE(screen->isPopupOpened());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(ScreenFixture, SharedWindowIsClosedMovedAndOwnedByTheNextScreen)
{
    auto* next = pf::Create<TestScreen>();
    // The next screen is not run on the stage here, so the test holds a reference of its own. The
    // release of next's parent at the end pairs with it and must stay the last use of next.
    FrameworkScene::createScene(next, SCENE_TYPE_GAME)->retain();
    StyledWindow* shared = StyledWindow::Open(screen, 9, CommonUI::kStylePopup | CommonUI::kStyleDim, 20200);
    // The counterpart to the shared window: it must keep its parent and receive no close call
    // during the move.
    StyledWindow* own = StyledWindow::Open(screen, 30, 0, 50);

    CommonScene::moveCommonUIAll(screen, next);

    EXPECT_EQ(next->getChildByTag(9), shared);
    EXPECT_EQ(shared->getLocalZOrder(), 20200);
    EXPECT_EQ(shared->closedOn, (std::vector<CommonScene*>{screen}));
    EXPECT_EQ(shared->getScene(), next);
    EXPECT_FALSE(shared->isVisible());
    EXPECT_FALSE(screen->isPopupOpened());
    EXPECT_EQ(screen->getChildByTag(30), own);
    EXPECT_TRUE(own->closedOn.empty());

    // Opened again on the new screen, it stands on that screen's stack.
    shared->openUISelf(next, 0, 20200);
    EXPECT_EQ(next->GetPopupList().front().m_pPopup, shared);
    next->getParent()->release();
}

} // namespace
