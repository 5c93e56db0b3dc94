// The battle's top right corner as the default control layout fills it: the exit buttons stand in
// the gap between the weapon panel and the kill feed, and each takes its tap with the feed full.
#include "BattleHudFixture.h"

#include "Common/MyClient.h"
#include "Reference/ItemData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/UIPopupIngameMenu.h"
#include "UI/Game/UIWeapon.h"
#include "support/ParamNames.h"

#include "pf/Draw.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

// Builds the battle HUD for a given screen size and checks that the two exit buttons and the
// friend help button are clear of the weapon panel and the kill feed, and that they react to a
// tap. Build has to run first: it lays out the controls, fills both weapon slots and the feed, and
// advances the rig. The screen test then compares rectangles from ScreenBox and the items of the
// last drawn frame. The tap test switches the match mode and watches a counting menu and the node
// with tag 126.
constexpr unsigned char kModeTeamDeathMatch = 1;
constexpr unsigned char kModeFriendMatch = 7;

// Stands in for the in-game menu and counts the requests to show it, whatever their argument. It
// passes false on to the base, so the menu stays hidden and can't cover the buttons under test.
class SpyMenu : public UIPopupIngameMenu
{
public:
    void Show(bool) override
    {
        ++shows;
        m_bInitialized = true;
        IUserInterface::Show(false);
    }
    int shows = 0;
};

// A node's content rectangle on the screen.
pf::Rect2 ScreenBox(const pf::SceneNode* node)
{
    // Two opposite corners are converted and then sorted, so a mirrored node still gets a positive
    // size: corners (200, 50) and (100, 90) give origin (100, 50) and size 100 x 40. For a rotated
    // node this would not be the full bounding box.
    const pf::Extent2 size = node->getContentSize();
    const pf::Float2 a = node->convertToWorldSpace(pf::Float2(0.0f, 0.0f));
    const pf::Float2 b = node->convertToWorldSpace(pf::Float2(size.width, size.height));
    return pf::Rect2(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The comparisons are strict, so boxes that share an edge don't overlap: 0 to 10 against 10 to 20
// fails on 10 < 10. A box of no width strictly inside another still counts.
bool Overlap(const pf::Rect2& a, const pf::Rect2& b)
{
    return a.origin.x < b.origin.x + b.size.width && b.origin.x < a.origin.x + a.size.width &&
           a.origin.y < b.origin.y + b.size.height && b.origin.y < a.origin.y + a.size.height;
}

// Boxes that lie apart give a size of 0 instead of a negative one: 0 to 10 and 20 to 30 yield left
// 20 and width 0.
pf::Rect2 Intersection(const pf::Rect2& a, const pf::Rect2& b)
{
    const float left = std::max(a.origin.x, b.origin.x);
    const float bottom = std::max(a.origin.y, b.origin.y);
    const float right = std::min(a.origin.x + a.size.width, b.origin.x + b.size.width);
    const float top = std::min(a.origin.y + a.size.height, b.origin.y + b.size.height);
    return pf::Rect2(left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom));
}

std::string Text(const pf::Rect2& r)
{
    return "(" + std::to_string(r.origin.x) + ", " + std::to_string(r.origin.y) + ", " +
           std::to_string(r.size.width) + " x " + std::to_string(r.size.height) + ")";
}

class HudCornerTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        // Without the item table the setup stops here and the test body does not run; TearDown
        // still does, so it has to cope with weapons being null.
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        Cloud::MapData::SetMode(kModeTeamDeathMatch);
        Cloud::MapData::SetStageType(0);
        Cloud::MapData::SetGameScene(scene);
        std::memset(static_cast<void*>(&rifle), 0, sizeof rifle);
        rifle.m_nKey = 301;
        rifle.m_nMagazine = 30;
        rifle.m_fShootDelay = 0.4f;
    }

    void TearDown() override
    {
        // The weapon panel was built on the scene and goes before it. The users go next, since
        // releasing them needs the scene, and the base fixture is torn down last.
        weapons.reset();
        scene->ClearReservedGameStatusAll();
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        Cloud::MapData::SetGameScene(nullptr);
        // Mode and scene are static and would otherwise carry over into the next test.
        Cloud::MapData::SetMode(0);
        ReferenceManager::Item.Release();
        BattleHudFixture::TearDown();
    }

    // The HUD as the battle builds it on this screen, with the default control layout, both weapon
    // slots filled and as many kills as the feed shows and one more.
    void Build(const pf::Extent2& frame)
    {
        pf::Stage& stage = pf::Stage::Get();
        // Frame and design size come before the controls are built, because the layout is made for
        // the screen in force at that moment.
        stage.setFrameSize(frame);
        const pf::Extent2 design(960.0f, 540.0f);
        stage.setDesignResolutionSize(design, pf::Stage::PolicyFor(frame, design));
        Common::MyClient::ResetAllButtonPosition(false);
        menu = pf::Create<SpyMenu>();
        scene->addChild(menu, 5200);
        // The spy is in place before InitControlUI and before any tap, so the exit buttons reach
        // it and not a real menu.
        scene->m_pPopupIngameMenu = menu;
        scene->InitControlUI();
        weapons = std::make_unique<UIWeapon>(scene, scene);
        weapons->InitUseTypeItemSlot();
        for (int slot = 0; slot < 2; ++slot)
            weapons->UpdateWeapon(slot, &rifle, 5, 30);
        UserInfor& killer = AddUser(2);
        // Long names make wide rows, the hardest case for the buttons beside the feed.
        std::strcpy(killer.szNickname, "a killer with a long name");
        killer.btTeam = killer.btStartTeam = 1;
        // Eight kills for a feed that holds seven: the tests find 7 items, so the feed is full and
        // has already dropped one.
        for (unsigned int i = 0; i < 8; ++i)
        {
            UserInfor& victim = AddUser(10 + i);
            std::strcpy(victim.szNickname, ("a victim with a long name " + std::to_string(i)).c_str());
            scene->GameStatusMessage(&killer, &victim, 1);
        }
        m_rig.Advance();
    }

    // Null when the node is missing or of another type; the tests assert on it before they use it.
    pf::ListView* Feed() const
    {
        return dynamic_cast<pf::ListView*>(scene->getChildByTag(GameScene::kTagKillFeedList));
    }

    pf::Widget* Button(int tag) const { return dynamic_cast<pf::Widget*>(scene->getChildByTag(tag)); }

    // The weapon panel's boxes: both slots, the item slot, and the reload button under either slot.
    std::vector<pf::Rect2> WeaponPanel()
    {
        std::vector<pf::Rect2> boxes;
        for (int slot = 0; slot < 2; ++slot)
            boxes.push_back(ScreenBox(weapons->GetSlotButton(slot)));
        if (weapons->GetUseTypeItemSlot() != nullptr)
            boxes.push_back(ScreenBox(weapons->GetUseTypeItemSlot()));
        // Both slots share one reload button that moves with the selected slot, so its box is read
        // after each switch. Going 1, then 0 leaves the first slot selected.
        for (int slot : {1, 0})
        {
            weapons->ChangeWeaponType(slot, &rifle);
            boxes.push_back(ScreenBox(weapons->GetReloadButton()));
        }
        return boxes;
    }

    // The panel gets this record by address. Declared before weapons, it is destroyed after it.
    StWeaponData rifle;
    std::unique_ptr<UIWeapon> weapons;
    SpyMenu* menu = nullptr;
};

struct Screen
{
    const char* name;
    pf::Extent2 frame;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of Screen; failures
// then show the name and not raw bytes.
void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.name;
}

class HudCornerScreenTest : public HudCornerTest, public ::testing::WithParamInterface<Screen>
{
};

TEST_P(HudCornerScreenTest, TheExitButtonsStandApartFromTheWeaponPanelAndTheKillFeed)
{
    Build(GetParam().frame);
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    ASSERT_NE(Feed(), nullptr);
    ASSERT_EQ(Feed()->getItemCount(), 7u) << "the feed is full";
    const pf::Rect2 feed = ScreenBox(Feed());
    const std::vector<pf::Rect2> panel = WeaponPanel();
    // All three are measured in team death match, whether or not they show in that mode, because
    // hidden buttons have their place too.
    const int tags[] = {GameScene::kTagExitButton, GameScene::kTagExitButton2,
                        GameScene::kTagFriendHelpButton};
    for (int tag : tags)
    {
        SCOPED_TRACE("button " + std::to_string(tag));
        ASSERT_NE(Button(tag), nullptr);
        const pf::Rect2 button = ScreenBox(Button(tag));
        EXPECT_GE(button.origin.x, 0.0f);
        EXPECT_GE(button.origin.y, 0.0f);
        EXPECT_LE(button.origin.x + button.size.width, visible.width);
        EXPECT_LE(button.origin.y + button.size.height, visible.height);
        EXPECT_FALSE(Overlap(button, feed)) << Text(button) << " in the kill feed's " << Text(feed);
        for (const pf::Rect2& box : panel)
            EXPECT_FALSE(Overlap(button, box)) << Text(button) << " under the weapon panel's " << Text(box);
    }
    // No row of the feed, as far as it shows, runs under a button.
    std::size_t rowParts = 0;
    for (const pf::DrawItem& item : m_rig.Draw().LastFrame().items)
    {
        const pf::SceneNode* node = item.node;
        // Climbs from the drawn node towards the root. It ends at the feed for a part of a row and
        // at null for anything else on the screen.
        while (node != nullptr && node != Feed())
            node = node->getParent();
        if (node == nullptr || item.node == Feed())
            continue;
        ++rowParts;
        // A row may be cut off by the view of the list; what is cut away can't run under a button,
        // so the visible part alone is compared.
        const pf::Rect2 shown = item.cut ? Intersection(item.box, item.view) : item.box;
        for (int tag : tags)
            EXPECT_FALSE(Overlap(shown, ScreenBox(Button(tag))))
                << item.name << " " << Text(shown) << " under button " << tag;
    }
    // Keeps the loop from passing on nothing: seven rows must have drawn more than seven parts.
    EXPECT_GT(rowParts, 7u) << "the feed drew its rows";
}

// The design size 960 x 540 is 16:9. The other two screens are wider (about 2.22) and narrower
// (about 1.33), so the layout is tried on both sides of it.
INSTANTIATE_TEST_SUITE_P(Screens, HudCornerScreenTest,
                         ::testing::Values(Screen{"Phone16x9", {1920.0f, 1080.0f}},
                                           Screen{"Phone20x9", {2400.0f, 1080.0f}},
                                           Screen{"Tablet4x3", {2048.0f, 1536.0f}}),
                         testsupport::CaseName{});

// The exit button of a match, then in a friend match the room's exit and help buttons: each tap at
// the middle of the button as it shows reaches its handler, over the full feed.
TEST_F(HudCornerTest, EachExitButtonTakesItsTapWithTheKillFeedFull)
{
    Build(pf::Extent2(1920.0f, 1080.0f));
    ASSERT_EQ(Feed()->getItemCount(), 7u);
    struct Case
    {
        const char* name;
        unsigned char mode;
        int tag;
        bool opensMenu;
    } cases[] = {
        {"the exit button", kModeTeamDeathMatch, GameScene::kTagExitButton, true},
        {"the friend room's exit button", kModeFriendMatch, GameScene::kTagExitButton2, true},
        {"the friend room's help button", kModeFriendMatch, GameScene::kTagFriendHelpButton, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        // Has the scene arrange its buttons for the mode just set; without it the friend room's
        // buttons would not be up to date for the visibility check.
        scene->ResetFMatchInfoUI();
        pf::Widget* button = Button(c.tag);
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isVisible());
        const int shows = menu->shows;
        // Removes the help node of an earlier case, so a node found after the tap was made by this
        // tap.
        scene->removeChildByTag(126);
        m_rig.Tap(button);
        // The counter runs on over the cases, so the difference is what matters: 1 for an exit
        // button, 0 for the help button, which has to bring up node 126 instead.
        EXPECT_EQ(menu->shows - shows, c.opensMenu ? 1 : 0);
        const pf::SceneNode* help = scene->getChildByTag(126);
        EXPECT_EQ(help != nullptr && help->isVisible(), !c.opensMenu);
        menu->Hide();
    }
}

} // namespace
} // namespace battletest
