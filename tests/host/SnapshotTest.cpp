/*
 * Checks how a drawn frame becomes a picture, from the command-line options that ask for one to
 * the pixels of the written PNG. The tests build a small node tree or fill in a draw-log frame by
 * hand; a tree must first go through a draw pass, because Snapshot works from the logged frame and
 * not from the nodes. The option and projection tests run in any build, while those that write a
 * file need SARNTORMO_HOST_PICTURES and mostly read the file back through cairo. Positions are in
 * a design space of 960 by 540 with y up, whereas the image stores its top row first, so the pixel
 * readers flip y.
 */
#include "Snapshot.h"
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Model3D.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/World3D.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#if SARNTORMO_HOST_PICTURES
#include <cairo.h>
#endif

#include <algorithm>
#include <string>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;
using headless::Snapshot;

// Options are accepted both as two words and joined by "=", and a refused value must be named in
// the error so that the user can see which word was wrong.
TEST(SnapshotOptionsTest, PlatformAndSnapshotArguments)
{
    HostOptions o;
    ASSERT_TRUE(HostOptions::Parse({}, o).ok);
    EXPECT_EQ(o.platform, pf::DevicePlatform::Android);
    ASSERT_TRUE(HostOptions::Parse({"--platform", "ios"}, o).ok);
    EXPECT_EQ(o.platform, pf::DevicePlatform::IOS);
    const auto bad = HostOptions::Parse({"--platform=amiga"}, o);
    EXPECT_FALSE(bad.ok);
    EXPECT_NE(bad.error.find("amiga"), std::string::npos);

    // One request in each form: frame 0 is a valid frame, and the space in the second file name
    // must survive, as an argument is not split again.
    const auto two = HostOptions::Parse({"--snapshot", "10:a.png", "--snapshot=0:dir/b c.png"}, o);
    // A host built without pictures refuses the option itself, so the parsed requests below can be
    // checked only where pictures are available.
    if (!Snapshot::Available())
    {
        EXPECT_FALSE(two.ok);
        EXPECT_NE(two.error.find("unavailable"), std::string::npos) << two.error;
        return;
    }
    ASSERT_TRUE(two.ok) << two.error;
    ASSERT_EQ(o.snapshots.size(), 2u);
    EXPECT_EQ(o.snapshots[0].frame, 10);
    EXPECT_EQ(o.snapshots[0].file, "a.png");
    EXPECT_EQ(o.snapshots[1].frame, 0);
    EXPECT_EQ(o.snapshots[1].file, "dir/b c.png");
    // In turn: no colon, a frame that is no number, a negative frame, no file, and no frame.
    for (const char* value : {"a.png", "x:a.png", "-1:a.png", "5:", ":a.png"})
        EXPECT_FALSE(HostOptions::Parse({"--snapshot", value}, o).ok) << value;
}

// A world camera on (0, 0, 30) looking at the origin, a body there and its name plate above it, drawn
// by the frame's pass.
struct WorldScene
{
    // With current set to false the camera stands in the tree but is not made the current one,
    // which leaves the draw pass to find it there.
    explicit WorldScene(bool current = true)
    {
        root = pf::ScreenRoot::create();
        camera = pf::ViewCamera::createPerspective(60.0f, 960.0f / 540.0f, 0.1f, 200.0f);
        camera->setCameraFlag(pf::ViewCamera::kWorldFlag);
        camera->setPosition3D({0, 0, 30});
        camera->lookAt({0, 0, 0});
        root->addChild(camera);
        if (current)
            camera->makeCurrent();
        body = pf::ModelNode::create("ch02_01.c3b");
        root->addChild(body);
        auto* plate = pf::Billboard::create();
        plate->setPosition3D({0, 9, 0});
        body->addChild(plate);
        auto* name = pf::Label::createWithSystemFont("Nia", "Arial", 15);
        plate->addChild(name);
        // A model behind the camera is not seen.
        behind = pf::ModelNode::create("ch02_01.c3b");
        behind->setPosition3D({0, 0, 60});
        root->addChild(behind);
        // The mask is handed down the tree, so it is set after the last child is added; a node
        // added later needs the call again before it is drawn by the world camera.
        root->setCameraMask(pf::ViewCamera::kWorldFlag, true);
        pf::DrawPass::Get().run(root.get(), 1);
    }
    const pf::DrawLog::Frame& Frame() const { return pf::DrawPass::Get().log().LastFrame(); }

    // Declared first, so the runtime is fresh before the constructor makes any node and is
    // destroyed after root has let go of the tree.
    testsupport::FreshRuntime runtime;
    pf::Ref<pf::ScreenRoot> root;
    // These three are plain pointers into the tree that root holds; they are good for as long as
    // root is and their nodes stay attached.
    pf::ViewCamera* camera = nullptr;
    pf::ModelNode* body = nullptr;
    pf::ModelNode* behind = nullptr;
};

// The body at the origin must land in the middle of the screen, and a model behind the camera must
// be logged but refuse to project.
TEST(SnapshotWorldTest, ModelsProjectThroughTheWorldCamera)
{
    WorldScene world;
    const pf::DrawLog::Frame& frame = world.Frame();
    ASSERT_TRUE(frame.hasWorldCamera);
    EXPECT_EQ(frame.worldCameraFlag, pf::ViewCamera::kWorldFlag);
    ASSERT_GE(frame.models.size(), 2u);
    const pf::ModelDrawItem* body = nullptr;
    const pf::ModelDrawItem* behind = nullptr;
    // Both models come from the same file, so they are told apart by node and not by name.
    for (const pf::ModelDrawItem& m : frame.models)
    {
        if (m.node == world.body)
            body = &m;
        else if (m.node == world.behind)
            behind = &m;
    }
    ASSERT_NE(body, nullptr);
    ASSERT_NE(behind, nullptr);
    EXPECT_EQ(body->file, "ch02_01.c3b");
    pf::Rect2 box;
    ASSERT_TRUE(Snapshot::ProjectBox(frame.worldViewProjection, body->worldBox, box));
    // Centred across and up, as the camera looks straight at it.
    EXPECT_NEAR(box.origin.x + box.size.width * 0.5f, 480.0f, 1.0f);
    // The camera aims at the origin, which falls on half the height, 540 / 2 = 270; the body's box
    // has to reach both below and above that line.
    EXPECT_LT(box.origin.y, 270.0f);
    EXPECT_GT(box.origin.y + box.size.height, 270.0f);
    // The camera is at z 30 and looks towards z 0, so the model at z 60 is at its back. The frame
    // still lists it, and the false result is what keeps it out of a picture.
    EXPECT_FALSE(Snapshot::ProjectBox(frame.worldViewProjection, behind->worldBox, box));
    // The name plate's label sits where its billboard is, above the body.
    const pf::DrawItem* name = nullptr;
    for (const pf::DrawItem& item : frame.items)
        if (item.kind == pf::DrawKind::Label && item.text == "Nia")
            name = &item;
    ASSERT_NE(name, nullptr);
    pf::Float2 at;
    // The plate is at x 0, straight above the body, so its label projects to the middle column,
    // 960 / 2 = 480.
    ASSERT_TRUE(Snapshot::ProjectPoint(frame.worldViewProjection, name->origin, at));
    EXPECT_NEAR(at.x, 480.0f, 1.0f);
    EXPECT_GT(at.y, box.origin.y);
}

TEST(SnapshotWorldTest, WithoutACurrentCameraTheWorldCameraInTheTreeIsUsed)
{
    WorldScene again(false);
    // Without this the test could pass on a camera left current from elsewhere, and would say
    // nothing about the search in the tree.
    ASSERT_EQ(pf::ViewCamera::getCurrent(), nullptr);
    ASSERT_TRUE(again.Frame().hasWorldCamera);
    // Compared exactly and not within a tolerance: the frame must carry this camera's own matrix.
    EXPECT_TRUE(again.Frame().worldViewProjection == again.camera->getViewProjectionMatrix());
    pf::Rect2 box;
    EXPECT_TRUE(Snapshot::ProjectBox(again.Frame().worldViewProjection, again.body->getWorldBox(), box));
}

#if SARNTORMO_HOST_PICTURES

// Gives each pixel test its own folder for files and a fresh runtime, and reads colours back from
// a loaded PNG.
class SnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.Ok()); }

    // The pixel at design point (x, y), y up.
    static std::uint32_t Pixel(cairo_surface_t* s, int x, int y)
    {
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        // Rows are stored from the top down: y 0 is row 539 and y 539 is row 0.
        const int row = Snapshot::kHeight - 1 - y;
        // A pixel is a 32-bit word; the mask drops its top byte, so the result compares directly
        // with a colour written as 0xRRGGBB.
        return *reinterpret_cast<const std::uint32_t*>(data + row * stride + x * 4) & 0xFFFFFFu;
    }

    testsupport::TempDir m_dir{"pfsnap"};
    testsupport::FreshRuntime m_runtime;
};

TEST_F(SnapshotTest, AColourLayerIsFilledWhereTheTreePutsIt)
{
    HostOptions options;
    options.writableDir = m_dir.File("w");
    options.frames = 3;
    // With three frames to run, the picture of frame 1 is taken and that of frame 7 is not, so the
    // run must return one file and one error.
    options.snapshots = {{1, m_dir.File("one.png")}, {7, m_dir.File("late.png")}};
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(options, error)) << error;
    pf::Stage::Get().runFrame(0.0f); // the empty screen starts running

    auto* box = pf::ColorLayer::create(pf::Rgba8(255, 0, 0, 255), 200, 100);
    box->setPosition(300, 100);
    pf::Stage::Get().getRunningScene()->addChild(box);
    // Text and a captioned picture elsewhere on the screen.
    auto* label = pf::Label::createWithSystemFont("SarnTormo", "Arial", 24);
    label->setPosition(700, 400);
    pf::Stage::Get().getRunningScene()->addChild(label);
    auto* image = pf::ImageNode::create("ui.png", pf::Rect2(0, 0, 80, 40));
    image->setPosition(100, 450);
    pf::Stage::Get().getRunningScene()->addChild(image);

    const auto s = host.Run();
    ASSERT_EQ(s.pictures.size(), 1u);
    ASSERT_EQ(s.pictureErrors.size(), 1u);
    EXPECT_NE(s.pictureErrors[0].find("frame 7 was not reached"), std::string::npos);

    cairo_surface_t* png = cairo_image_surface_create_from_png(s.pictures[0].c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 960);
    EXPECT_EQ(cairo_image_surface_get_height(png), 540);
    // Cairo asks for a flush before a surface's pixels are read directly through its data pointer.
    cairo_surface_flush(png);
    // The layer covers x 300 to 500 and y 100 to 200. The probes sit a pixel or two inside two
    // opposite corners, then just past the left edge and just above the top one, so a small shift
    // or a flipped y would show.
    EXPECT_EQ(Pixel(png, 301, 101), 0xFF0000u);
    EXPECT_EQ(Pixel(png, 498, 198), 0xFF0000u);
    EXPECT_NE(Pixel(png, 298, 150), 0xFF0000u);
    EXPECT_NE(Pixel(png, 400, 202), 0xFF0000u);
    cairo_surface_destroy(png);
}

// A list in the picture as the player sees it: its rows, scrolled to run past both its edges, paint
// only within its view, over a title above and a button below; let out, they paint over both.
TEST_F(SnapshotTest, AListsRowsPaintOnlyWithinItsView)
{
    HostOptions options;
    options.writableDir = m_dir.File("w");
    options.frames = 2;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(options, error)) << error;
    pf::Stage::Get().runFrame(0.0f);
    pf::SceneNode* screen = pf::Stage::Get().getRunningScene();
    for (float y : {310.0f, 130.0f})
    {
        // The two blue blocks cover y 310 to 370 and 130 to 190, touching the list's view of 190
        // to 310 on both sides, so a row painted even slightly outside the view lands on blue.
        auto* around = pf::ColorLayer::create(pf::Rgba8(0, 0, 255, 255), 200, 60);
        around->setPosition(300, y);
        screen->addChild(around);
    }
    auto* list = pf::ListView::create();
    list->setContentSize(pf::Extent2(200, 120));
    list->setPosition(300, 190);
    // The higher order paints the list after the blue blocks; otherwise they would hide escaping
    // rows and the clipping would seem to work when it did not.
    screen->addChild(list, 1);
    for (int i = 0; i < 6; ++i)
    {
        // Plain fills and pictures take turns, because both kinds of drawing have to respect the
        // view.
        if (i % 2 == 0)
            list->pushBackCustomItem(pf::ColorLayer::create(pf::Rgba8(255, 0, 0, 255), 200, 50));
        else
        {
            auto* picture = pf::ImageNode::create("flag.png", pf::Rect2(0, 0, 200, 50));
            picture->setColor(pf::Rgb8(255, 0, 0));
            picture->setAnchorPoint(pf::Float2(0, 0));
            list->pushBackCustomItem(picture);
        }
    }
    // 300 high in a 120 view: 90 above it and 90 below.
    list->setInnerContainerPosition(pf::Float2(0, -90));

    for (bool clipping : {true, false})
    {
        SCOPED_TRACE(clipping ? "clipping" : "rows let out");
        // A list clips unless told otherwise.
        if (!clipping)
            list->setClippingEnabled(false);
        // Another frame is drawn for each setting, as the log still holds the rows as they were
        // recorded before the change.
        pf::Stage::Get().runFrame(0.0f);
        const std::string file = m_dir.File(clipping ? "list.png" : "loose.png");
        ASSERT_TRUE(Snapshot::Write(pf::DrawPass::Get().log().LastFrame(), file, error)) << error;
        cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
        ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
        cairo_surface_flush(png);
        // Inside the view: a filled row (rows at 240-290 and 180-230 of the inner strip's 300).
        EXPECT_EQ(Pixel(png, 320, 280), 0xFF0000u);
        // The title above and the button below keep their colour unless the rows are let out.
        for (int y : {315, 360, 365, 135, 180, 185})
        {
            SCOPED_TRACE(y);
            // The strip reaches from 190 - 90 = 100 up to 400, with the first row at the top. So
            // 360 and 365 meet the fill at 350-400, 315 the picture at 300-350, 180 and 185 the
            // fill at 150-200, and 135 the picture at 100-150.
            const std::uint32_t pixel = Pixel(png, 320, y);
            if (clipping)
            {
                // The blocks are pure blue, so any red at all in the pixel comes from a row.
                EXPECT_EQ(pixel & 0xFF0000u, 0u) << std::hex << pixel;
            }
            else if (y == 360 || y == 135 || y == 315)
            {
                // Some red is enough here, since 315 and 135 fall on picture rows, which need not
                // be painted in one flat colour.
                EXPECT_NE(pixel & 0xFF0000u, 0u) << std::hex << pixel;
            }
        }
        cairo_surface_destroy(png);
    }
}

// A list in a row of another list: a row of the inner one that the outer list scrolled away paints
// nothing over the title above, though it lies within the inner list's own view.
TEST_F(SnapshotTest, AListInAListPaintsOnlyWithinBothViews)
{
    HostOptions options;
    options.writableDir = m_dir.File("w");
    options.frames = 2;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(options, error)) << error;
    pf::Stage::Get().runFrame(0.0f);
    pf::SceneNode* screen = pf::Stage::Get().getRunningScene();
    auto* title = pf::ColorLayer::create(pf::Rgba8(0, 0, 255, 255), 200, 60);
    title->setPosition(300, 310);
    screen->addChild(title);
    auto* outer = pf::ListView::create();
    outer->setContentSize(pf::Extent2(200, 120));
    outer->setPosition(300, 190);
    screen->addChild(outer, 1);
    auto* inner = pf::ListView::create();
    inner->setContentSize(pf::Extent2(200, 120));
    for (int i = 0; i < 3; ++i)
        inner->pushBackCustomItem(pf::ColorLayer::create(pf::Rgba8(255, 0, 0, 255), 200, 50));
    outer->pushBackCustomItem(inner);
    // These make the outer strip 3 x 120 = 360 high in a view of 120, which gives it room to
    // scroll. At -180 it reaches from 10 to 370, with the inner list as its top 120.
    for (int i = 0; i < 2; ++i)
        outer->pushBackCustomItem(pf::ColorLayer::create(pf::Rgba8(0, 255, 0, 255), 200, 120));
    // The inner list at 250-370, its top 60 above the outer view (190-310); its rows at 320-370,
    // 270-320 and 220-270.
    outer->setInnerContainerPosition(pf::Float2(0, -180));

    pf::Stage::Get().runFrame(0.0f);
    const std::string file = m_dir.File("nested.png");
    ASSERT_TRUE(Snapshot::Write(pf::DrawPass::Get().log().LastFrame(), file, error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    EXPECT_EQ(Pixel(png, 320, 290), 0xFF0000u) << "the part of a row inside both views";
    // All three heights are inside the inner view of 250-370 but above the outer view's top at
    // 310. The first belongs to the row at 270-320, which the edge cuts through, the others to the
    // row at 320-370, wholly outside.
    for (int y : {315, 340, 365})
        EXPECT_EQ(Pixel(png, 320, y), 0x0000FFu) << "the title at " << y;
    cairo_surface_destroy(png);
}

// A darkening with holes (a colour layer under an inverted clipping node) is filled around them
// only, so that what lies beneath shows through.
TEST_F(SnapshotTest, HolesCutIntoAFillShowWhatLiesBeneath)
{
    // The frame is filled in by hand, with no host or tree, so the result depends on Snapshot
    // alone.
    pf::DrawLog::Frame frame;
    pf::DrawItem fill;
    fill.kind = pf::DrawKind::ColorFill;
    fill.color = pf::Rgb8(255, 0, 0);
    fill.box = pf::Rect2(0, 0, 960, 540);
    fill.holes = {pf::Rect2(100, 100, 200, 100), pf::Rect2(600, 300, 50, 50)};
    frame.items.push_back(fill);

    std::string error;
    const std::string file = m_dir.File("holes.png");
    ASSERT_TRUE(Snapshot::Write(frame, file, error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    EXPECT_EQ(Pixel(png, 50, 50), 0xFF0000u);
    // This point lies between the two holes, inside the rectangle that would enclose both, so it
    // would lose its colour if the holes were cut as one area.
    EXPECT_EQ(Pixel(png, 450, 250), 0xFF0000u);
    for (const auto& inside : {pf::Float2(101, 101), pf::Float2(298, 198), pf::Float2(625, 325)})
        EXPECT_NE(Pixel(png, int(inside.x), int(inside.y)), 0xFF0000u) << inside.x << " " << inside.y;
    cairo_surface_destroy(png);
}

// Bright pixels (text drawn in white) in a rectangle of design space, y up.
int BrightPixels(cairo_surface_t* s, int x0, int y0, int x1, int y1)
{
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int n = 0;
    // The rectangle is cut to the surface, so a caller may pass one that runs past the edges; x1
    // and y1 themselves are not counted.
    for (int y = std::max(y0, 0); y < std::min(y1, Snapshot::kHeight); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, Snapshot::kWidth); ++x)
        {
            const unsigned char* p = data + (Snapshot::kHeight - 1 - y) * stride + x * 4;
            // The three bytes share one threshold, so their order does not matter, and a strong
            // single colour such as pure red is not counted.
            n += (p[0] > 160 && p[1] > 160 && p[2] > 160) ? 1 : 0;
        }
    return n;
}

TEST_F(SnapshotTest, CaptionsShowOnScreenAndLabelsStopAtTheirPopup)
{
    pf::DrawLog::Frame frame;
    // The title picture: 960 x 960 on the 540-high screen, its top 210 above the screen's.
    pf::DrawItem picture;
    picture.kind = pf::DrawKind::Image;
    picture.texture = "loading_title_a0.pvr.ccz";
    picture.textureRect = pf::Rect2(0, 0, 960, 960);
    picture.box = pf::Rect2(0, -210, 960, 960);
    // Black keeps the picture itself dark, so the bright pixels counted over it come from its
    // caption.
    picture.color = pf::Rgb8(0, 0, 0);
    frame.items.push_back(picture);
    // A long label in a 100-wide popup.
    pf::DrawItem label;
    label.kind = pf::DrawKind::Label;
    label.text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    label.fontSize = 20.0f;
    label.box = pf::Rect2(100, 100, 60, 20);
    // The popup covers x 90 to 190. The label's own box ends at 160 and its text is far longer
    // than either, so the clip and not the box has to stop it.
    label.clip = pf::Rect2(90, 90, 100, 40);
    frame.items.push_back(label);

    std::string error;
    const std::string file = m_dir.File("captions.png");
    ASSERT_TRUE(Snapshot::Write(frame, file, error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    // The caption at the top-left of what is visible of the picture.
    EXPECT_GT(BrightPixels(png, 0, 525, 300, 540), 0);
    // The label's text inside its popup, nothing of it past the popup's right edge.
    EXPECT_GT(BrightPixels(png, 100, 100, 190, 120), 0);
    // Counting starts one pixel past the popup's right edge at 190, at heights the clip allows, so
    // any bright pixel is text that ran on sideways.
    EXPECT_EQ(BrightPixels(png, 191, 95, 960, 125), 0);
    cairo_surface_destroy(png);
}

TEST_F(SnapshotTest, TheWorldShowsItsModelsAndNamePlates)
{
    WorldScene world;
    std::string error;
    const std::string file = m_dir.File("world.png");
    ASSERT_TRUE(Snapshot::Write(world.Frame(), file, error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    pf::Rect2 box;
    const pf::DrawLog::Frame& frame = world.Frame();
    for (const pf::ModelDrawItem& m : frame.models)
    {
        if (m.node == world.body)
        {
            ASSERT_TRUE(Snapshot::ProjectBox(frame.worldViewProjection, m.worldBox, box));
        }
    }
    const int cx = static_cast<int>(box.origin.x + box.size.width * 0.5f);
    const int cy = static_cast<int>(box.origin.y + box.size.height * 0.5f);
    // The corner stands for the background. Only a difference is asked for, so the colour chosen
    // for a model's box may change without breaking the test.
    EXPECT_NE(Pixel(png, cx, cy), Pixel(png, 5, 5)) << "the box is filled over the background";
    cairo_surface_destroy(png);
}

TEST_F(SnapshotTest, APictureStandingInTheWorldIsMarkedWhereTheCameraSeesIt)
{
    WorldScene world;
    // A model node made without a file serves as a plain holder, which puts the picture at x 8 in
    // the world and shrinks its 100 units to 13.
    pf::ModelNode* holder = pf::ModelNode::create();
    holder->setPosition3D({8, 0, 0});
    holder->setScale(0.13f);
    pf::ImageNode* picture = pf::ImageNode::create("effect1_a4.pvr.ccz", pf::Rect2(0, 540, 100, 100));
    ASSERT_NE(picture, nullptr);
    holder->addChild(picture);
    world.root->addChild(holder);
    // The holder joined the tree after the scene's constructor had set the mask and drawn its
    // frame, so both steps are repeated; otherwise the log would not contain the picture.
    world.root->setCameraMask(pf::ViewCamera::kWorldFlag, true);
    pf::DrawPass::Get().run(world.root.get(), 2);

    const pf::DrawItem* item = nullptr;
    for (const pf::DrawItem& i : world.Frame().items)
        if (i.node == picture)
            item = &i;
    ASSERT_NE(item, nullptr);
    pf::Float2 at;
    ASSERT_TRUE(Snapshot::ProjectPoint(world.Frame().worldViewProjection, item->origin, at));
    EXPECT_GT(at.x, 600.0f) << "right of the body in the middle";

    std::string error;
    const std::string file = m_dir.File("world-picture.png");
    ASSERT_TRUE(Snapshot::Write(world.Frame(), file, error)) << error;
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    cairo_surface_flush(png);
    const std::uint32_t background = Pixel(png, 5, 5);
    bool marked = false;
    const int y = static_cast<int>(at.y);
    // Looks at five columns, 2 to 6 pixels left of the projected point, and accepts one that
    // differs from the background, which leaves room for rounding and for the marker's exact
    // shape.
    for (int x = static_cast<int>(at.x) - 6; x <= static_cast<int>(at.x) - 2; ++x)
        marked = marked || Pixel(png, x, y) != background;
    EXPECT_TRUE(marked) << "the marker's side left of the centre";
    cairo_surface_destroy(png);
}

// The folder does not exist, so the write has to fail with a false result and an error that names
// the file. The frame is empty, which leaves the path as the thing that is wrong.
TEST_F(SnapshotTest, AnUnwritablePictureIsReported)
{
    pf::DrawLog::Frame frame;
    std::string error;
    EXPECT_FALSE(Snapshot::Write(frame, m_dir.File("no/such/dir/x.png"), error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

#endif

} // namespace
