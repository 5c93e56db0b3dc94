// The scene-graph helpers: weapon-type colours and rectangles, projection, back layers and
// backgrounds, delayed calls, billboards and the game-service nickname.
#include "ScreenFixture.h"

#include "Reference/ReferenceManager.h"
#include "UtilFunction/UtilGfx.h"

#include "pf/Actions.h"
#include "pf/Host.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <cstring>

namespace
{
namespace Gfx = Korvanta::Util::Gfx;

// Pins the exact results of the scene-graph helpers: looks chosen by weapon type, clip space
// mapped to the window, layers, panels and buttons attached to a holder node, delayed calls, and
// billboards that carry their prepared action in the user data. Tests on ScreenFixture share its
// rig and screen; the others build a rig themselves where they need a stage. Time moves on through
// AdvanceTime, so a delay or an animation ends exactly when a test lets it. The weapon tests start
// from zeroed records that have just a key and a type filled in.
StWeaponData Weapon(std::int32_t key, std::uint8_t type)
{
    StWeaponData w;
    // Clears the whole record, so that every field not set below reads as zero. The cast to void*
    // tells GCC that a bytewise clear of a class type is meant.
    std::memset(static_cast<void*>(&w), 0, sizeof(w));
    w.m_nKey = key;
    w.m_byWeaponType = type;
    return w;
}

struct WeaponTypeCase
{
    std::uint8_t type;
    pf::Rgb8 colour;
    pf::Rect2 rect;
};

class WeaponTypeTest : public ::testing::TestWithParam<WeaponTypeCase>
{
};

// Types 0 to 6 step along one row of cells, x = 190 + 90 * type, so type 6 lands on 730. Beyond
// that the two lookups part ways: 8 shares the colour of 5 but takes the first cell, while 7, 9
// and 200 give white and the first cell.
const WeaponTypeCase kWeaponTypes[] = {
    {0, {110, 227, 66}, {190, 300, 90, 80}},    {1, {66, 113, 227}, {280, 300, 90, 80}},
    {2, {250, 89, 123}, {370, 300, 90, 80}},    {3, {31, 203, 218}, {460, 300, 90, 80}},
    {4, {243, 162, 82}, {550, 300, 90, 80}},    {5, {208, 192, 33}, {640, 300, 90, 80}},
    {6, {178, 87, 236}, {730, 300, 90, 80}},    {7, {255, 255, 255}, {190, 300, 90, 80}},
    {8, {208, 192, 33}, {190, 300, 90, 80}},    {9, {255, 255, 255}, {190, 300, 90, 80}},
    {200, {255, 255, 255}, {190, 300, 90, 80}},
};

TEST_P(WeaponTypeTest, ColourAndIconRectangleByType)
{
    const WeaponTypeCase& c = GetParam();
    const StWeaponData w = Weapon(1, c.type);
    EXPECT_EQ(Gfx::GetWeaponTypeColor(&w), c.colour);
    EXPECT_EQ(Gfx::GetWeaponTypeRect(&w), c.rect);
    // The enum overload gets the same raw byte, 200 included, so it has to fall back just as the
    // record overload does.
    EXPECT_EQ(Gfx::GetWeaponTypeRect(static_cast<eWeaponDataType>(c.type)), c.rect);
}

// The suffix becomes part of the test name, which has to be unique, so a second row with the same
// type would clash.
INSTANTIATE_TEST_SUITE_P(Types, WeaponTypeTest, ::testing::ValuesIn(kWeaponTypes),
                         [](const ::testing::TestParamInfo<WeaponTypeCase>& info)
                         { return "Type" + std::to_string(info.param.type); });

TEST(WeaponTypeByKey, LooksUpTheWeaponTableAndFallsBack)
{
    // Room for two records: the size of one, the count, then the total in bytes.
    StWeaponData* table =
        ReferenceManager::Item.AllocItemWeapon(sizeof(StWeaponData), 2, 2 * sizeof(StWeaponData));
    ASSERT_NE(table, nullptr);
    ReferenceManager::Item.InsertItem(0, Weapon(1001, 3));
    ReferenceManager::Item.InsertItem(1, Weapon(1002, 6));
    // Runs after both inserts and before the first lookup by key.
    ReferenceManager::Item.Weapons().SetMap();
    EXPECT_EQ(Gfx::GetWeaponTypeColor(1001), pf::Rgb8(31, 203, 218));
    EXPECT_EQ(Gfx::GetWeaponTypeRect(1002), pf::Rect2(730, 300, 90, 80));
    // An unknown key gives the same white and first cell as an unknown type, so callers get a
    // drawable result without checking the key first.
    EXPECT_EQ(Gfx::GetWeaponTypeColor(999), pf::Rgb8::WHITE);
    EXPECT_EQ(Gfx::GetWeaponTypeRect(999), pf::Rect2(190, 300, 90, 80));
    EXPECT_EQ(Gfx::GetWeaponTypeColor(static_cast<const StWeaponData*>(nullptr)), pf::Rgb8::WHITE);
    // The table lives in the global ReferenceManager and would outlast this test, so the two
    // sample weapons are released here.
    ReferenceManager::Item.Release();
}

TEST(Projection, ClipSpaceToWindow)
{
    pf::test::Rig rig;
    const pf::Extent2 window = pf::Stage::Get().getWinSize();
    pf::Float4 centre{0, 0, 0.5f, 1};
    EXPECT_EQ(Gfx::ConvertProjectionToScreen(centre), (pf::Float2{window.width / 2, window.height / 2}));
    // The argument is also rewritten in place and now holds window coordinates. Passing it in
    // again would convert it twice, hence a fresh point for each call.
    EXPECT_EQ(centre.x, window.width / 2);
    pf::Float4 corner{-1, -1, 0, 1};
    // Clip -1..1 maps to 0..size with the origin at the bottom left: (-1, -1) gives (0, 0) and (1,
    // 1) gives the full width and height.
    EXPECT_EQ(Gfx::ConvertProjectionToScreen(corner), (pf::Float2{0, 0}));
    pf::Float4 top{1, 1, 0, 1};
    EXPECT_EQ(Gfx::ConvertProjectionToScreen(top), (pf::Float2{window.width, window.height}));

    // A point straight ahead of the camera lands on the window centre; x and y are divided by w.
    const pf::Matrix4 view = pf::Matrix4::LookAt({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    const pf::Matrix4 proj = pf::Matrix4::Perspective(60.0f, window.width / window.height, 0.1f, 100.0f);
    const pf::Float2 p = Gfx::Convert3DTo2D({0, 0, 0}, view, proj);
    EXPECT_NEAR(p.x, window.width / 2, 1e-3f);
    EXPECT_NEAR(p.y, window.height / 2, 1e-3f);
    const pf::Float4 clip = Gfx::CalcProjectionPos({1, 2, 0}, view, proj);
    const pf::Float4 raw = proj.transform(view.transform(pf::Float4(1, 2, 0, 1)));
    EXPECT_FLOAT_EQ(clip.x, raw.x / raw.w);
    EXPECT_FLOAT_EQ(clip.y, raw.y / raw.w);
    // Only x and y are divided; z and w come back as the projection left them, so a caller can
    // still read the undivided w.
    EXPECT_FLOAT_EQ(clip.z, raw.z);
    EXPECT_FLOAT_EQ(clip.w, raw.w);

    // Any type with these two getters will do as a camera, because the helper is a template; the
    // result must equal that of passing the two matrices.
    struct Camera
    {
        pf::Matrix4 v, p;
        const pf::Matrix4& getViewMatrix() const { return v; }
        const pf::Matrix4& getProjectionMatrix() const { return p; }
    } camera{view, proj};
    EXPECT_EQ(Gfx::Convert3DTo2D(pf::Float3{1, 2, 0}, &camera), Gfx::Convert3DTo2D({1, 2, 0}, view, proj));
}

TEST_F(ScreenFixture, BackLayerCoversTheScreenWhereverItsParentStands)
{
    auto* holder = pf::SceneNode::create();
    // Off the origin on purpose: the layer is placed in the holder's space, so the helper has to
    // take the holder's own position back out to centre it on the screen.
    holder->setPosition(100, 50);
    screen->addChild(holder);
    const pf::Extent2 v = pf::Stage::Get().getVisibleSize();
    pf::Button* back = Gfx::AttachPopupBackLayer(holder, 7, true);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getParent(), holder);
    EXPECT_EQ(back->getLocalZOrder(), 7);
    EXPECT_EQ(back->getNormalFile(), "button_b_a8.pvr.ccz");
    EXPECT_EQ(back->getContentSize(), v);
    EXPECT_EQ(back->getOpacity(), 170);
    EXPECT_FLOAT_EQ(back->getScale(), 1.1f);
    // The layer's anchor point in world space must be the middle of the visible area, whatever the
    // holder's position.
    EXPECT_EQ(back->convertToWorldSpaceAR({0, 0}), (pf::Float2{v.width / 2, v.height / 2}));
    // With false the layer is still created and attached, but its normal face has no picture.
    EXPECT_EQ(Gfx::AttachPopupBackLayer(holder, 0, false)->getFaceTexture(pf::Button::Face::Normal), nullptr);
}

TEST_F(ScreenFixture, PopupBackgroundAndDimLayer)
{
    auto* holder = pf::SceneNode::create();
    holder->setContentSize(pf::Extent2(400, 300));
    pf::NineSliceImage* bg = Gfx::AttachPopupBg(holder, 320, 200);
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getFile(), "ui6_a8.pvr.ccz");
    EXPECT_EQ(bg->getTextureRect(), pf::Rect2(0, 350, 110, 205));
    EXPECT_EQ(bg->getCapInsets(), pf::Rect2(30, 45, 145, 77));
    EXPECT_EQ(bg->getContentSize(), pf::Extent2(320, 200));
    // The panel is centred in its holder: 400 / 2 and 300 / 2.
    EXPECT_EQ(bg->getPosition(), (pf::Float2{200, 150}));

    pf::ColorLayer* dim = Gfx::AttachPopupLayerColor(holder, pf::Extent2(50, 60));
    EXPECT_EQ(dim->getParent(), holder);
    // Alpha 178 of 255 is about 70% black.
    EXPECT_EQ(dim->getColorRgba(), pf::Rgba8(0, 0, 0, 178));
    EXPECT_EQ(dim->getContentSize(), pf::Extent2(50, 60));
    EXPECT_EQ(dim->getPosition(), (pf::Float2{0, 0}));

    Gfx::ScaleContentsSize(holder, 0.5f);
    EXPECT_EQ(holder->getContentSize(), pf::Extent2(200, 150));
}

TEST_F(ScreenFixture, DelayedCallRunsOnceAfterItsTimeAndNotAfterRemoval)
{
    auto* node = pf::SceneNode::create();
    screen->addChild(node);
    int calls = 0;
    Gfx::DoWithDelay(node, 1.0f, [&] { ++calls; });
    // Three steps of 0.25 s stop at 0.75 s, short of the 1 s delay; the next advance passes it.
    rig.AdvanceTime(0.75f, 0.25f);
    EXPECT_EQ(calls, 0);
    rig.AdvanceTime(1.0f, 0.25f);
    EXPECT_EQ(calls, 1);

    auto* gone = pf::SceneNode::create();
    screen->addChild(gone);
    Gfx::DoWithDelay(gone, 0.5f, [&] { ++calls; });
    // The pending call goes with the node. The pointer is not used after this, since removal may
    // free the node.
    gone->removeFromParent();
    // This also takes the first node to 2.75 s, so a call that repeated every second would show up
    // here as well.
    rig.AdvanceTime(1.0f, 0.25f);
    EXPECT_EQ(calls, 1);
}

TEST(TagSearch, DirectChildOfTheKindFirstThenDepthFirst)
{
    pf::test::Rig rig;
    pf::Ref<pf::SceneNode> root(pf::SceneNode::create());
    auto* plain = pf::SceneNode::create();
    // Has the right tag but the wrong class: the search must not return it, yet must still look
    // below it to reach the image two levels down.
    root->addChild(plain, 0, 46);
    auto* deep = pf::NineSliceImage::create();
    auto* mid = pf::SceneNode::create();
    mid->addChild(deep, 0, 46);
    plain->addChild(mid);
    auto* later = pf::NineSliceImage::create();
    root->addChild(later, 1, 47);
    EXPECT_EQ(Gfx::GetChildByTagRecursively<pf::NineSliceImage>(root.get(), 46), deep);
    // A direct child of the kind wins over a deeper one that comes first.
    pf::Ref<pf::SceneNode> other(pf::SceneNode::create());
    auto* wrapper = pf::SceneNode::create();
    auto* first = pf::NineSliceImage::create();
    wrapper->addChild(first, 0, 46);
    other->addChild(wrapper, 0, 5);
    auto* direct = pf::NineSliceImage::create();
    other->addChild(direct, 1, 46);
    EXPECT_EQ(Gfx::GetChildByTagRecursively<pf::NineSliceImage>(other.get(), 46), direct);
    EXPECT_EQ(Gfx::GetChildByTagRecursively<pf::NineSliceImage>(root.get(), 99), nullptr);
    EXPECT_EQ(Gfx::GetChildByTagRecursively<pf::NineSliceImage>(nullptr, 46), nullptr);
}

class BillboardTest : public ScreenFixture
{
protected:
    // Three neighbouring 40 x 20 cells of one sheet, so the current frame can be told from x
    // alone.
    const std::vector<pf::Rect2> frames{{100, 200, 40, 20}, {140, 200, 40, 20}, {180, 200, 40, 20}};
};

struct BulletCase
{
    std::uint8_t cartridge;
    pf::Float2 end;
};

// ScreenFixture already brings in ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would add a second Test base.
class BulletBillboardTest : public BillboardTest, public ::testing::WithParamInterface<BulletCase>
{
};

TEST_P(BulletBillboardTest, JumpsByItsCartridgeThenHides)
{
    pf::Billboard* board =
        Gfx::GenerateBulletBillboard(GetParam().cartridge, "bullet.png", frames, {110, 205}, 0.1f);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->isVisible());
    EXPECT_FLOAT_EQ(board->getScale(), 0.03f);
    EXPECT_EQ(board->getCameraMask(), 2);
    // The pivot (110, 205) is given in sheet pixels. Inside the first frame that is (110 - 100) /
    // 40 = 0.25 across and (205 - 200) / 20 = 0.25 down, and y is flipped to 0.75 because anchors
    // count from the bottom.
    EXPECT_EQ(board->getAnchorPoint(), (pf::Float2{0.25f, 0.75f}));
    EXPECT_EQ(board->getTextureRect(), frames[0]);
    // The board is handed over hidden with its action not yet running. The owner adds it, shows
    // it, runs the action and finally releases the reference held through the user data.
    auto* jump = static_cast<pf::Action*>(board->getUserData());
    ASSERT_NE(jump, nullptr);
    screen->addChild(board);
    board->setVisible(true);
    board->runAction(jump);
    // Still visible after 1 s and hidden by 2 s, which brackets the end of the whole sequence.
    rig.AdvanceTime(1.0f, 0.25f);
    EXPECT_TRUE(board->isVisible());
    rig.AdvanceTime(1.0f, 0.25f);
    EXPECT_FALSE(board->isVisible());
    EXPECT_NEAR(board->getPositionX(), GetParam().end.x, 1e-4f);
    EXPECT_NEAR(board->getPositionY(), GetParam().end.y, 1e-4f);
    jump->release();
}

// Cartridge 1 travels a quarter as far as 0 and 6, -1.75 against -7. Cartridge 7 does not move at
// all but must still hide at the end.
INSTANTIATE_TEST_SUITE_P(Cartridges, BulletBillboardTest,
                         ::testing::Values(BulletCase{1, {0, -1.75f}}, BulletCase{0, {0, -7}},
                                           BulletCase{6, {0, -7}}, BulletCase{7, {0, 0}}),
                         [](const ::testing::TestParamInfo<BulletCase>& info)
                         { return "Cartridge" + std::to_string(info.param.cartridge); });

TEST_F(BillboardTest, OneShotAnimationHidesAfterItsLastFrame)
{
    pf::Billboard* board = Gfx::GenerateAnimationBillboard("hit.png", frames, {120, 210}, 0.1f, 2.0f, false);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->isVisible());
    EXPECT_FLOAT_EQ(board->getScale(), 2.0f);
    EXPECT_EQ(board->getRunningActionCount(), 0u); // kept for the owner, not started
    auto* play = static_cast<pf::Action*>(board->getUserData());
    ASSERT_NE(play, nullptr);
    screen->addChild(board);
    board->setVisible(true);
    board->runAction(play);
    // Three frames of 0.1 s each: at 0.2 s the third one shows, and at 0.3 s the board hides
    // itself.
    rig.AdvanceTime(0.2f, 0.1f);
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->getTextureRect(), frames[2]);
    rig.AdvanceTime(0.1f, 0.1f);
    EXPECT_FALSE(board->isVisible());
    play->release();

    pf::Billboard* looped = Gfx::GenerateAnimationBillboard("hit.png", frames, {120, 210}, 0.1f, 1.0f, true);
    auto* forever = static_cast<pf::Action*>(looped->getUserData());
    EXPECT_FALSE(forever->isDone());
    forever->release();
    // Without frames there is no first rectangle to show, so no board is made and callers must
    // expect null.
    EXPECT_EQ(Gfx::GenerateAnimationBillboard("hit.png", {}, {0, 0}, 0.1f, 1.0f, true), nullptr);
}

TEST(GameServiceNickname, CutToTheLimitAndEmptyWhenSignedOut)
{
    pf::test::Rig rig;
    pf::GameServiceKit& kit = rig.Kit();
    kit.SetPlayerField("name", "AVeryLongPlayerName");
    // The name is already set, yet nothing comes back until the player is signed in.
    EXPECT_EQ(Gfx::GetSafeGameServicePlayerNickname(), "");
    kit.SetSignedIn(true);
    // The 19 characters are cut to the first 9.
    EXPECT_EQ(Gfx::GetSafeGameServicePlayerNickname(), "AVeryLong");
}

} // namespace

namespace
{

class AttachButtonTest : public ScreenFixture
{
protected:
    // Uses screen in the constructor, so the base fixture must have it ready in its own
    // constructor; creating it in SetUp would be too late.
    AttachButtonTest()
    {
        holder = pf::SceneNode::create();
        holder->setContentSize(pf::Extent2(400, 200));
        holder->setPosition(100, 100);
        screen->addChild(holder);
    }
    pf::SceneNode* holder = nullptr;
    int calls = 0;
};

TEST_F(AttachButtonTest, PlainButtonWithoutIcon)
{
    pf::Button* button = Gfx::AttachButton(
        holder, nullptr, pf::Rect2(), 10, -20, 120, 40, [this] { ++calls; }, false);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), holder);
    EXPECT_EQ(button->getNormalFile(), "button_w_a8.pvr.ccz");
    EXPECT_EQ(button->getPressedFile(), "button_bg_w_a8.pvr.ccz");
    EXPECT_EQ(button->getDisabledFile(), "button_bg_w_a8.pvr.ccz");
    EXPECT_TRUE(button->isScale9Enabled());
    EXPECT_FALSE(button->isPressedActionEnabled());
    EXPECT_EQ(button->getContentSize(), pf::Extent2(120, 40));
    // The offsets count from the holder's centre: 400 / 2 + 10 = 210 and 200 / 2 - 20 = 80.
    EXPECT_EQ(button->getPosition(), (pf::Float2{210, 80}));
    EXPECT_EQ(rig.FindByName(button, "ButtonSprite"), nullptr);
    rig.Click(button);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"button.ogg"}));
    // A touch released outside is no tap.
    const pf::Float2 centre = button->convertToWorldSpaceAR({0, 0});
    rig.TouchBegin(1, centre);
    // The release is 300 to the right of the centre, far beyond the button's half width of 60.
    rig.TouchEnd(1, {centre.x + 300, centre.y});
    EXPECT_EQ(calls, 1);
}

TEST_F(AttachButtonTest, DownScaleButtonWithIcon)
{
    pf::Button* button = Gfx::AttachButton(
        holder, "ui_a8.pvr.ccz", pf::Rect2(10, 20, 30, 40), 0, 0, 100, 50, [this] { ++calls; }, true, 5, -5,
        0, 12);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isPressedActionEnabled());
    EXPECT_EQ(button->getFaceTexture(pf::Button::Face::Normal), nullptr);
    auto* icon = dynamic_cast<pf::ImageNode*>(rig.FindByName(button, "ButtonSprite"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getParent(), button);
    // The icon offset counts from the button's centre: 100 / 2 + 5 = 55 and 50 / 2 - 5 = 20.
    EXPECT_EQ(icon->getPosition(), (pf::Float2{55, 20}));
    // One icon dimension of 0 keeps the rectangle's size.
    EXPECT_EQ(icon->getContentSize(), pf::Extent2(30, 40));

    pf::Button* sized = Gfx::AttachButton(holder, "ui_a8.pvr.ccz", pf::Rect2(10, 20, 30, 40), 0, 0, 100, 50,
                                          nullptr, true, 0, 0, 60, 12);
    // With both dimensions given, 60 x 12 replaces the rectangle's 30 x 40.
    EXPECT_EQ(rig.FindByName(sized, "ButtonSprite")->getContentSize(), pf::Extent2(60, 12));
    rig.Click(sized); // no callback: only the sound
    EXPECT_EQ(EffectFiles(), (std::vector<std::string>{"button.ogg"}));
}

} // namespace
