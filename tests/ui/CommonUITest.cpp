// Code-built windows: one instance per screen found by its tag, the popup style bits, in-place
// replacement of a plain window, the tag cache and the string filter.
#include "ScreenFixture.h"

#include "Social/KVStringFilterImpl.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/CommonUI.h"
#include "UI/Foundation/NotifyUI.h"

#include "pf/Ext.h"
#include "pf/Input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// A window whose style, tag and build result the test chooses.
class TestWindow : public CommonUI
{
public:
    // The same value as getRegistTag(), but readable before an instance exists.
    static constexpr int kRegistTag = 30;
    // These settings are static because the build runs inside openUI, before a test holds a
    // pointer to the window. The style is read on each request, so changing it also affects a
    // window that is already open.
    static inline std::uint8_t s_style = 0;
    static inline bool s_buildResult = true;
    static inline int s_built = 0;

    // Finds the window already on the scene or builds one, then opens it. Returns null when the
    // scene is null or the build fails; a file name selects the layout-file path, which skips
    // createUIByProgramer().
    static TestWindow* openUI(CommonScene* scene, int previousWindowTag, int zOrder,
                              const char* fileName = nullptr)
    {
        TestWindow* window = FindOrCreate<TestWindow>(scene, fileName);
        if (window)
            window->openUISelf(scene, previousWindowTag, zOrder);
        return window;
    }

    // Adds its child before reporting the result, so a failed build leaves a half-built window to
    // be discarded. Failed attempts are counted too.
    bool createUIByProgramer() override
    {
        ++s_built;
        auto* child = pf::SceneNode::create();
        addChild(child);
        return s_buildResult;
    }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return s_style; }
    int getRegistZOrder() override { return 500; }
    const char* getUIClassName() override { return "TestWindow"; }
    void onOpenUI(CommonScene*) override { events.push_back("open"); }
    void onCloseUI(CommonScene*) override { events.push_back("close"); }
    void onTouchesBegan(const std::vector<pf::Touch*>& touches) override { touchCount += touches.size(); }

    // Open and close notifications in the order in which they arrived.
    std::vector<std::string> events;
    std::size_t touchCount = 0;
};

// A second code-built window that stands on another tag.
class OtherWindow : public TestWindow
{
public:
    // Hides the base constant. getRegistTag() is overridden to match, so the static and the
    // virtual tag agree and both windows can stand on one screen.
    static constexpr int kRegistTag = 5;
    static OtherWindow* openUI(CommonScene* scene)
    {
        OtherWindow* window = FindOrCreate<OtherWindow>(scene, nullptr);
        if (window)
            window->openUISelf(scene, 0, 10);
        return window;
    }
    int getRegistTag() override { return kRegistTag; }
    // Fixed at 0, so a test can change s_style for the other window without touching this one.
    std::uint8_t getRegistPopupStyle() override { return 0; }
};

class CommonUITest : public ScreenFixture
{
protected:
    // The settings are static and outlive a test, so they are put back before the next one starts.
    CommonUITest()
    {
        TestWindow::s_style = 0;
        TestWindow::s_buildResult = true;
        TestWindow::s_built = 0;
    }

    // The emptiness check comes first because front() on an empty list is undefined.
    bool IsFrontPopup(pf::SceneNode* node) const
    {
        return !screen->GetPopupList().empty() && screen->GetPopupList().front().m_pPopup == node;
    }
};

TEST_F(CommonUITest, PlainWindowStandsInForThePreviousPlainNode)
{
    // A bare node, not a CommonUI, on tag 5: this is the kind of predecessor that gets hidden and
    // shown again.
    pf::SceneNode* previous = pf::SceneNode::create();
    screen->addChild(previous, 0, 5);

    TestWindow* window = TestWindow::openUI(screen, 5, 500);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getParent(), screen);
    EXPECT_EQ(window->getLocalZOrder(), 500);
    EXPECT_TRUE(window->isOpened());
    EXPECT_TRUE(window->isOpenedFlag());
    EXPECT_FALSE(previous->isVisible());
    // Style 0 makes a plain window, which never enters the popup list.
    EXPECT_FALSE(screen->isPopupOpened());
    EXPECT_EQ(window->getPreviousWindowTag(), 5);

    window->closeUISelf(screen);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(previous->isVisible());
    // The link to the previous node lasts for one opening only.
    EXPECT_EQ(window->getPreviousWindowTag(), -1);
    EXPECT_FALSE(window->isOpenedFlag());
    EXPECT_EQ(window->events, (std::vector<std::string>{"open", "close"}));

    // A second close of a closed window changes nothing, not even the plain node's visibility.
    previous->setVisible(false);
    window->closeUISelf(screen);
    EXPECT_FALSE(previous->isVisible());
}

TEST_F(CommonUITest, PreviousCodeBuiltWindowKeepsItsVisibility)
{
    OtherWindow* other = OtherWindow::openUI(screen);
    ASSERT_NE(other, nullptr);
    // The predecessor is now itself a code-built window, and such a window is left alone on open
    // and on close.
    TestWindow* window = TestWindow::openUI(screen, OtherWindow::kRegistTag, 500);
    EXPECT_TRUE(other->isVisible());
    window->closeUISelf(screen);
    EXPECT_TRUE(other->isVisible());
    // The second round starts with the other window hidden, so a close that blindly showed its
    // predecessor would be caught. openUI reuses the first instance, which keeps the window
    // pointer good.
    other->setVisible(false);
    TestWindow::openUI(screen, OtherWindow::kRegistTag, 500);
    window->closeUISelf(screen);
    EXPECT_FALSE(other->isVisible());
}

TEST_F(CommonUITest, PopupOverTheDimLayerIsReusedByItsTag)
{
    // Style 3 is 1 | 2: a popup with the dim layer behind it. Bit 4 is missing, so a touch outside
    // does not close it.
    TestWindow::s_style = 3;
    TestWindow* window = TestWindow::openUI(screen, 0, 500);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(IsFrontPopup(window));
    EXPECT_TRUE(screen->GetPopupList().front().m_bDimBackground);
    EXPECT_FALSE(screen->GetPopupList().front().m_bCloseByOutsideTouch);
    pf::SceneNode* dim = screen->getChildByTag(CommonScene::kTagDimLayer);
    ASSERT_NE(dim, nullptr);
    EXPECT_TRUE(dim->isVisible());
    EXPECT_EQ(dim->getLocalZOrder(), 500);
    EXPECT_TRUE(window->isVisible());

    window->closeUISelf(screen);
    EXPECT_FALSE(screen->isPopupOpened());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(dim->isVisible());

    rig.Advance(); // a kept window outlives the frame's release pool
    EXPECT_EQ(TestWindow::openUI(screen, 0, 600), window);
    // Still one build: the second open found the hidden window by its tag.
    EXPECT_EQ(TestWindow::s_built, 1);
    // The order is applied on each open, so a reused window moves from 500 to 600.
    EXPECT_EQ(window->getLocalZOrder(), 600);
    EXPECT_TRUE(IsFrontPopup(window));
    EXPECT_EQ(screen->GetPopupList().size(), 1u);

    // Opening it again while open keeps one stack entry.
    TestWindow::openUI(screen, 0, 600);
    EXPECT_EQ(screen->GetPopupList().size(), 1u);
}

TEST_F(CommonUITest, PopupWithoutDimAndWithOutsideClose)
{
    // Bit 1 makes it a popup and bit 4 lets an outside touch close it; without bit 2 there is no
    // dimming.
    TestWindow::s_style = 1 | 4;
    TestWindow* window = TestWindow::openUI(screen, 0, 500);
    ASSERT_TRUE(IsFrontPopup(window));
    EXPECT_FALSE(screen->GetPopupList().front().m_bDimBackground);
    EXPECT_TRUE(screen->GetPopupList().front().m_bCloseByOutsideTouch);
}

TEST_F(CommonUITest, BackKeyRespectsStyleBitEightAndVisibility)
{
    TestWindow::s_style = 8;
    TestWindow* window = TestWindow::openUI(screen, 0, 500);
    EXPECT_TRUE(window->isBackkeyDisable());
    // The answer follows the current style, with no need to open the window again.
    TestWindow::s_style = 0;
    EXPECT_FALSE(window->isBackkeyDisable());

    // The default back-key reaction closes the window; a hidden window does not count as opened.
    window->setVisible(false);
    EXPECT_FALSE(window->isOpened());
    // isOpened() also asks for visibility, while the flag changes only on open and close.
    EXPECT_TRUE(window->isOpenedFlag());
    window->setVisible(true);
    window->onBackKeyRelease(screen);
    EXPECT_FALSE(window->isOpenedFlag());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(CommonUITest, BackKeySkipsStyleEightAndHiddenWindows)
{
    OtherWindow* below = OtherWindow::openUI(screen); // style 0, z 10
    TestWindow::s_style = 8;
    TestWindow* top = TestWindow::openUI(screen, 0, 600);

    // The window at 600 comes first but its style refuses the key, so the one at 10 closes
    // instead.
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_FALSE(below->isOpenedFlag());
    EXPECT_TRUE(top->isOpenedFlag());
    // Only the refusing window is left, so nobody takes this press.
    rig.KeyRelease(pf::KeyId::Back);
    EXPECT_TRUE(top->isVisible());

    // An open window hidden by something else is passed over too.
    TestWindow::s_style = 0;
    // Reopens the lower window and then hides it, which leaves its open flag set: open, but not
    // visible.
    OtherWindow::openUI(screen);
    below->setVisible(false);
    rig.KeyRelease(pf::KeyId::Back); // the top one now takes it
    EXPECT_FALSE(top->isOpenedFlag());
    EXPECT_TRUE(below->isOpenedFlag());
    // Taken by the lower window, by none, and by the top one after its style bit was cleared.
    EXPECT_EQ(screen->backResults, (std::vector<bool>{true, false, true}));
}

TEST_F(CommonUITest, OwnTouchListenerOnlyWhileOpen)
{
    // Bit 0x20 gives the window a touch listener of its own.
    TestWindow::s_style = 0x20;
    TestWindow* window = TestWindow::openUI(screen, 0, 500);
    rig.TouchBegin(0, pf::Float2(100, 100));
    rig.TouchEnd(0, pf::Float2(100, 100));
    EXPECT_EQ(window->touchCount, 1u);
    window->closeUISelf(screen);
    // Shown by hand without being opened: visibility alone must not bring the listener back.
    window->setVisible(true);
    rig.TouchBegin(0, pf::Float2(100, 100));
    rig.TouchEnd(0, pf::Float2(100, 100));
    EXPECT_EQ(window->touchCount, 1u);
}

TEST_F(CommonUITest, FailedBuildLeavesTheScreenUntouched)
{
    TestWindow::s_buildResult = false;
    const std::size_t before = screen->getChildrenCount();
    EXPECT_EQ(TestWindow::openUI(screen, 0, 500), nullptr);
    // The child count is unchanged, so the half-built window was not left on the screen.
    EXPECT_EQ(screen->getChildrenCount(), before);
    EXPECT_EQ(TestWindow::openUI(nullptr, 0, 500), nullptr);

    // The layout-file path builds nothing and succeeds.
    TestWindow* window = TestWindow::openUI(screen, 0, 500, "any_file");
    ASSERT_NE(window, nullptr);
    // The build result is still set to fail here, so success with no children proves that the
    // code-built path was not taken.
    EXPECT_EQ(window->getChildrenCount(), 0u);
    EXPECT_TRUE(window->createUIFromFile("other"));
}

TEST_F(CommonUITest, NoSceneMakesOpenAndCloseNoOps)
{
    TestWindow* window = TestWindow::openUI(screen, 0, 500);
    window->closeUISelf(screen);
    // The window was closed just before, so an open that wrongly went ahead would show in its
    // visibility.
    window->openUISelf(nullptr, 0, 100);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->getScene(), nullptr);
    window->closeUISelf(nullptr);
    EXPECT_FALSE(window->isOpenedFlag());
}

TEST_F(CommonUITest, TagCacheFindsGrandchildren)
{
    TestWindow* window = TestWindow::openUI(screen, 0, 500);
    pf::SceneNode* child = pf::SceneNode::create();
    pf::SceneNode* grandchild = pf::SceneNode::create();
    window->addChild(child, 0, 3);
    child->addChild(grandchild);
    // Nothing carries tag 7 yet, and the grandchild is not a direct child.
    EXPECT_EQ(window->getChildByTag(7), nullptr);

    // Caching does two things: it writes the tag into the node and records the node with the
    // window, at whatever depth it sits.
    window->cacheTag(7, grandchild);
    EXPECT_EQ(grandchild->getTag(), 7);
    EXPECT_EQ(window->getChildByTag(7), grandchild);
    EXPECT_EQ(window->getChildByCachedTag(7), grandchild);
    // Uncached tags still find direct children.
    EXPECT_EQ(window->getChildByTag(3), child);
    // The cached lookup does not fall back to the children; only getChildByTag() tries both.
    EXPECT_EQ(window->getChildByCachedTag(3), nullptr);

    pf::SceneNode* other = pf::SceneNode::create();
    window->addChild(other);
    // Caching a tag again replaces the entry, so the latest node wins.
    window->cacheTag(7, other);
    EXPECT_EQ(window->getChildByTag(7), other);
}

TEST(CommonUIStringFilterTest, OneFilterThatLetsTextThrough)
{
    pf::IStringFilter* filter = CommonUI::GetStringFilterImpl();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(CommonUI::GetStringFilterImpl(), filter);
    std::string out = "old";
    // The output is overwritten with the unchanged input, and the result flag stays false because
    // nothing was filtered.
    filter->DoStringFilter("some bad word", out);
    EXPECT_EQ(out, "some bad word");
    EXPECT_FALSE(filter->GetLastFilterdResult());

    // The title screen's teardown destroys and forgets it; the next request makes a new one.
    KVStringFilterImpl::Release();
    EXPECT_EQ(KVStringFilterImpl::GetInstance(), nullptr);
    // GetInstance() only reports, while this call creates the filter on demand; hence the null
    // check has to come before it.
    EXPECT_NE(CommonUI::GetStringFilterImpl(), nullptr);
    EXPECT_NE(KVStringFilterImpl::GetInstance(), nullptr);
}

TEST(CommonUIRegistrationTest, TagsAreUniqueAndTheBuiltWindowsMatchTheirRows)
{
    const auto& table = GetCommonUIRegistrations();
    // Strictly rising tags prove uniqueness by comparing neighbours alone; an equal pair would
    // fail as well as a misplaced row.
    for (std::size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(table[i - 1].tag, table[i].tag) << table[i].className;

    // This test has no fixture, so it sets up the rig itself before creating any window.
    pf::test::Rig rig;
    // The casts give both windows the common base type that the braced list needs.
    for (CommonUI* window :
         {static_cast<CommonUI*>(pf::Create<AlertPopupUI>()), static_cast<CommonUI*>(pf::Create<NotifyUI>())})
    {
        // The class name joins a window to its row, so the name, tag, style and order in the class
        // must change together with the table.
        const CommonUIRegistration* row = FindCommonUIRegistration(window->getUIClassName());
        ASSERT_NE(row, nullptr) << window->getUIClassName();
        EXPECT_EQ(window->getRegistTag(), row->tag);
        EXPECT_EQ(window->getRegistPopupStyle(), row->style);
        EXPECT_EQ(window->getRegistZOrder(), row->zOrder);
    }
    EXPECT_EQ(FindCommonUIRegistration("ServerInspectPopupUI")->tag, 10);
    // An unknown name gives null, so callers have to check before they use the row.
    EXPECT_EQ(FindCommonUIRegistration("NoSuchWindow"), nullptr);
}

} // namespace
