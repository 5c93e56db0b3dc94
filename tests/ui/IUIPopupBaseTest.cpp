/*
 * Checks the life of a popup window: finding the screen for its scene kind, going onto that
 * screen's popup stack, closing and moving to another screen. The fixture runs a town screen and
 * registers it globally, and popups find their screen through such registered pointers. Show puts
 * an entry on the screen's stack, and Hide or a touch outside takes it off again. A popup has to
 * be initialised before Show has any effect, which the factory takes care of.
 */
#include "UI/Foundation/IUIPopupBase.h"
#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/MapData.h"
#include "Title/LobbyScene.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIFactory.h"

#include "pf/Device.h"
#include "pf/Input.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Stands in for a real town's touch handling: a touch that the screen judges to be outside the
// popup is turned into the close call. Touches must be switched on for the handler to run.
class TestTown : public TownScene
{
public:
    TestTown() { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<pf::Touch*>& touches) override
    {
        if (checkTouchPopupOutSide(touches))
            onTouchPopupOutSide();
    }
};

class TestPopup : public IUIPopupBase
{
public:
    // The factory makes windows with their default constructor: the kind comes from here.
    static inline int s_nextKind = SCENE_TOWN;

    // A default argument is evaluated at each call, so setting s_nextKind just before the factory
    // runs decides the kind of the new window.
    explicit TestPopup(int kind = s_nextKind, bool outside = true) : kind(kind), outside(outside)
    {
        setContentSize(pf::Extent2(100, 100));
    }
    bool Initialize() override
    {
        // The derived class records the result itself, because the base Initialize does not set
        // the flag. A popup made without the factory therefore counts as uninitialised.
        m_bInitialized = IUIPopupBase::Initialize();
        return m_bInitialized;
    }
    void Refresh() override { ++refreshes; }
    // Called the first time the popup's settings are needed; the counter lets a test prove that it
    // runs once.
    void FillDefaultPopupInfo() override
    {
        ++fills;
        m_iSceneKind = kind;
        m_bCloseByOutsideTouch = outside;
        m_bDimBackground = true;
    }

    int kind;
    bool outside;
    int refreshes = 0;
    int fills = 0;
};

// A running town screen registered as the town, a title screen and a battle screen beside it.
class IUIPopupBaseTest : public ::testing::Test
{
protected:
    IUIPopupBaseTest()
    {
        // The rig is a member and so already exists when this body runs; the screens need it.
        town = pf::Create<TestTown>();
        pf::Stage::Get().runWithScene(FrameworkScene::createScene(town, SCENE_TYPE_TOWN));
        Cloud::MapData::SetTownScene(town);
        rig.Advance();
    }
    ~IUIPopupBaseTest() override
    {
        // Clears all three registered screens, including the battle and title ones that single
        // tests set, so no later test finds a pointer to a destroyed screen.
        Cloud::MapData::SetTownScene(nullptr);
        Cloud::MapData::SetGameScene(nullptr);
        Common::SetLobbyScene(nullptr);
    }

    // A popup as the factory makes it: initialised and hidden.
    TestPopup* Popup(int kind = SCENE_TOWN)
    {
        // The static keeps its value between calls, so it is written each time, also for the
        // default kind.
        TestPopup::s_nextKind = kind;
        return UIFactory::CreateUI<TestPopup>();
    }
    std::vector<std::string> Asserts() { return rig.Log().Lines(pf::LogPriority::Error, pf::kAssertTag); }

    pf::test::Rig rig;
    TestTown* town = nullptr;
};

// Both town kinds lead to the same town screen, while the loading kind and 0 have no screen and
// give null.
TEST_F(IUIPopupBaseTest, AttachedScreenByKind)
{
    pf::Ref<LobbyScene> title(pf::Create<LobbyScene>());
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    Common::SetLobbyScene(title.get());
    Cloud::MapData::SetGameScene(battle.get());
    const struct
    {
        int kind;
        CommonScene* screen;
    } cases[] = {{SCENE_LOBBY, title.get()}, {SCENE_TOWN, town},       {SCENE_CUSTOM_TOWN, town},
                 {SCENE_GAME, battle.get()}, {SCENE_LOADING, nullptr}, {0, nullptr}};
    for (const auto& c : cases)
    {
        // Made directly and not through the factory, so Initialize has not run; looking up the
        // screen must work even then.
        pf::Ref<TestPopup> popup(pf::Create<TestPopup>(c.kind));
        EXPECT_FALSE(popup->IsPopupInfoFilled());
        EXPECT_EQ(popup->GetAttachedScene(), c.screen) << c.kind;
        EXPECT_TRUE(popup->IsPopupInfoFilled()) << "filled on first use";
        popup->GetAttachedScene();
        EXPECT_EQ(popup->fills, 1);
        EXPECT_FALSE(popup->HasInitialized()) << "only the derived Initialize sets the flag";
    }
}

TEST_F(IUIPopupBaseTest, ShownOnTheStackOnceAndClosedThroughItsHide)
{
    auto* popup = Popup();
    town->addChild(popup, 300, 40);
    EXPECT_FALSE(popup->isVisible());
    popup->Show(true);
    EXPECT_TRUE(popup->IsDisplayed());
    ASSERT_EQ(town->GetPopupList().size(), 1u);
    EXPECT_TRUE(town->GetPopupList().front().m_bCloseByOutsideTouch);
    EXPECT_TRUE(town->getChildByTag(CommonScene::kTagDimLayer)->isVisible());
    popup->Show(true); // again: refreshed, still one entry
    EXPECT_EQ(town->GetPopupList().size(), 1u);
    // Each Show refreshes the contents, but an entry is added just the first time.
    EXPECT_EQ(popup->refreshes, 2);

    // A touch outside closes the front popup through its own Hide.
    rig.TouchBegin(1, {600, 400});
    // The popup is 100 by 100 near the origin, so a touch at (600, 400) lies well outside it.
    rig.TouchEnd(1, {600, 400});
    EXPECT_FALSE(popup->IsDisplayed());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(town->isPopupOpened());
}

TEST_F(IUIPopupBaseTest, HideTakesOnlyItsOwnEntryAndReleasesTheScreen)
{
    // Both have the registry windows' node tag -1.
    auto* older = Popup();
    auto* newer = Popup();
    town->addChild(older, 10);
    town->addChild(newer, 20);
    older->Show(false);
    newer->Show(false);
    ASSERT_EQ(town->GetPopupList().size(), 2u);
    // The two share a tag, so removal has to go by the popup pointer; going by tag could take the
    // newer window's entry.
    older->Hide();
    ASSERT_EQ(town->GetPopupList().size(), 1u);
    EXPECT_EQ(town->GetPopupList().front().m_pPopup, newer);
    EXPECT_TRUE(newer->isVisible());
    older->Hide(); // not displayed: nothing more
    EXPECT_EQ(town->GetPopupList().size(), 1u);
    newer->Hide();
    EXPECT_FALSE(town->isPopupOpened());

    // With the stack empty, the screen's own touches arrive again.
    int taps = 0;
    auto* button = pf::Button::create();
    button->setContentSize(pf::Extent2(50, 50));
    button->setPosition(480, 270);
    button->addClickEventListener([&](pf::SceneNode*) { ++taps; });
    town->addChild(button, 1);
    rig.Tap(button);
    EXPECT_EQ(taps, 1);
}

// An uninitialised popup ignores Show without logging anything. An initialised one with no
// registered screen still becomes visible and displayed, but joins no stack and logs errors.
TEST_F(IUIPopupBaseTest, UninitialisedOrScreenlessPopupsLeaveEveryStackAlone)
{
    auto* raw = pf::Create<TestPopup>();
    town->addChild(raw, 5);
    raw->Show(true);
    EXPECT_FALSE(raw->IsDisplayed());
    EXPECT_FALSE(town->isPopupOpened());
    EXPECT_TRUE(Asserts().empty());

    // No parent node holds this popup, so the reference keeps it alive. Its kind asks for the
    // battle screen, and none is registered in this test.
    pf::Ref<TestPopup> loose(Popup(SCENE_GAME));
    loose->Show(false);
    EXPECT_TRUE(loose->IsDisplayed());
    EXPECT_TRUE(loose->isVisible());
    loose->Hide();
    EXPECT_FALSE(loose->IsDisplayed());
    EXPECT_FALSE(town->isPopupOpened());
    const std::string source = IUserInterface::kSource;
    const std::vector<std::string> lines = Asserts();
    // Show and Hide log two lines each, and the one naming the function comes second, hence
    // indexes 1 and 3. The whole text is compared, so changing the source name or either number
    // means changing it here too.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[1], source + " function:Show line:180");
    EXPECT_EQ(lines[3], source + " function:Hide line:192");
}

TEST_F(IUIPopupBaseTest, ReAttachMovesTheWindowAndAdoptsTheScreensKind)
{
    auto* popup = Popup();
    town->addChild(popup, 40, 7);
    pf::Ref<GameScene> battle(pf::Create<GameScene>());
    Cloud::MapData::SetGameScene(battle.get());
    rig.Advance(); // only the town holds the popup now
    // The town now holds the last reference, so the move has to keep the popup alive between
    // leaving one parent and joining the other.
    popup->ReAttachTo(*battle);
    EXPECT_EQ(popup->getParent(), battle.get());
    EXPECT_EQ(popup->getLocalZOrder(), 40);
    EXPECT_EQ(battle->getChildByTag(7), popup);
    // The popup began with the town kind; taking over the new screen's kind is what sends the Show
    // below to the battle stack and leaves the town's empty.
    EXPECT_EQ(popup->GetSceneKind(), SCENE_GAME);
    popup->Show(false);
    EXPECT_EQ(battle->GetPopupList().size(), 1u);
    EXPECT_FALSE(town->isPopupOpened());
}

} // namespace
