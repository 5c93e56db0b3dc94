/*
 * Exercises UIFactory::CreateUI with a window that records the state it finds while it is being
 * set up. Each test picks a layout file and an Initialize result through the window's static
 * fields, asks the factory for a window, then checks the order of the steps, the pointer returned
 * and what is still alive. The live count and the release pool show ownership: a new window
 * survives the frame only if something attaches it first.
 */
#include "LayoutFixture.h"

#include "UI/Foundation/UIFactory.h"

#include "pf/Assets.h"
#include "pf/Stage.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

using testsupport::LayoutBuilder;

// Records what it saw of its own making; the live count shows when it is gone.
class MadeWindow : public IUserInterface
{
public:
    // Static because the factory makes the window itself: a test has no instance to configure
    // before CreateUI runs, and a failed one is gone before it could be asked.
    static inline std::string s_file;
    static inline bool s_result = true;
    static inline int s_live = 0;

    MadeWindow() { ++s_live; }
    ~MadeWindow() override { --s_live; }

    bool Initialize() override
    {
        // Sampled here, not after CreateUI returns, since only the state at this moment proves
        // that the panel and the layout came first.
        panelReady = isInitialised();
        sawButton = IsRegistered("button");
        setVisible(true); // the factory hides it again
        m_bInitialized = s_result;
        return s_result;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return s_file; }

    bool panelReady = false;
    bool sawButton = false;
};

class UIFactoryTest : public ::testing::Test
{
protected:
    // The statics outlive each test, so they are reset before any window is made. One frame then
    // runs with the screen in place.
    UIFactoryTest()
    {
        MadeWindow::s_file.clear();
        MadeWindow::s_result = true;
        MadeWindow::s_live = 0;
        screen = pf::ScreenRoot::create();
        rig.Stage().runWithScene(screen);
        rig.Advance();
    }

    pf::test::Rig rig;
    pf::ScreenRoot* screen = nullptr;
};

TEST_F(UIFactoryTest, WindowIsInitialisedAfterItsLayoutAndStartsHidden)
{
    ASSERT_TRUE(LayoutBuilder()
                    .Add("Button", "button", {{"DefaultVisible", "true"}})
                    .Hierarchy("this", {"button"})
                    .WriteTo(rig.FixtureDir(), "Made"));
    MadeWindow::s_file = LayoutBuilder::FileName("Made");
    MadeWindow* window = UIFactory::CreateUI<MadeWindow>();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->panelReady) << "the panel's own init runs first";
    EXPECT_TRUE(window->sawButton) << "the layout is read before Initialize";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(window->IsDisplayed());
    const auto& reads = pf::Files::Get().ReadRequests();
    // Counted before the second window is requested, so the single read belongs to the first one.
    EXPECT_EQ(std::count(reads.begin(), reads.end(), MadeWindow::s_file), 1);

    // Autoreleased: it lives on only when attached before the frame ends.
    MadeWindow* other = UIFactory::CreateUI<MadeWindow>();
    ASSERT_NE(other, window) << "the factory caches nothing";
    screen->addChild(window);
    rig.Advance();
    // Two windows were made. The screen holds the first, while the frame's end destroyed the
    // other, whose pointer must not be used from here on.
    EXPECT_EQ(MadeWindow::s_live, 1);
    EXPECT_EQ(window->getParent(), screen);
}

TEST_F(UIFactoryTest, EmptyLayoutNameReadsNoFile)
{
    // The constructor cleared s_file, so the window names no layout. Comparing counts ignores
    // reads made earlier.
    const std::size_t before = pf::Files::Get().ReadRequests().size();
    ASSERT_NE(UIFactory::CreateUI<MadeWindow>(), nullptr);
    EXPECT_EQ(pf::Files::Get().ReadRequests().size(), before);
}

TEST_F(UIFactoryTest, FailedInitialiseLeavesNothingBehind)
{
    MadeWindow::s_result = false;
    const std::size_t pooled = pf::ReleasePool::Get().size();
    EXPECT_EQ(UIFactory::CreateUI<MadeWindow>(), nullptr);
    // Checked before any Advance, so the destruction cannot be the work of the pool.
    EXPECT_EQ(MadeWindow::s_live, 0) << "destroyed at once";
    EXPECT_EQ(pf::ReleasePool::Get().size(), pooled);

    // With a layout: its nodes were pooled as they were made and go with the frame.
    ASSERT_TRUE(LayoutBuilder()
                    .Add("Node", "a")
                    .Add("Node", "b")
                    .Hierarchy("this", {"a"})
                    .WriteTo(rig.FixtureDir(), "Failing"));
    MadeWindow::s_file = LayoutBuilder::FileName("Failing");
    EXPECT_EQ(UIFactory::CreateUI<MadeWindow>(), nullptr);
    EXPECT_EQ(MadeWindow::s_live, 0);
    // Node b is in no hierarchy and a was meant for the failed window. Neither may outlive this
    // frame or reach the screen.
    rig.Advance();
    EXPECT_EQ(pf::ReleasePool::Get().size(), 0u);
    EXPECT_EQ(screen->getChildrenCount(), 0u);
}

} // namespace
