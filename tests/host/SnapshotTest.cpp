#include "Snapshot.h"
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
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

    const auto two = HostOptions::Parse({"--snapshot", "10:a.png", "--snapshot=0:dir/b c.png"}, o);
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
    for (const char* value : {"a.png", "x:a.png", "-1:a.png", "5:", ":a.png"})
        EXPECT_FALSE(HostOptions::Parse({"--snapshot", value}, o).ok) << value;
}

#if SARNTORMO_HOST_PICTURES

class SnapshotTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.Ok()); }

    // The pixel at design point (x, y), y up.
    static std::uint32_t Pixel(cairo_surface_t* s, int x, int y)
    {
        const unsigned char* data = cairo_image_surface_get_data(s);
        const int stride = cairo_image_surface_get_stride(s);
        const int row = Snapshot::kHeight - 1 - y;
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
    cairo_surface_flush(png);
    EXPECT_EQ(Pixel(png, 301, 101), 0xFF0000u);
    EXPECT_EQ(Pixel(png, 498, 198), 0xFF0000u);
    EXPECT_NE(Pixel(png, 298, 150), 0xFF0000u);
    EXPECT_NE(Pixel(png, 400, 202), 0xFF0000u);
    cairo_surface_destroy(png);
}

// Bright pixels (text drawn in white) in a rectangle of design space, y up.
int BrightPixels(cairo_surface_t* s, int x0, int y0, int x1, int y1)
{
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    int n = 0;
    for (int y = std::max(y0, 0); y < std::min(y1, Snapshot::kHeight); ++y)
        for (int x = std::max(x0, 0); x < std::min(x1, Snapshot::kWidth); ++x)
        {
            const unsigned char* p = data + (Snapshot::kHeight - 1 - y) * stride + x * 4;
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
    picture.color = pf::Rgb8(0, 0, 0);
    frame.items.push_back(picture);
    // A long label in a 100-wide popup.
    pf::DrawItem label;
    label.kind = pf::DrawKind::Label;
    label.text = "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW";
    label.fontSize = 20.0f;
    label.box = pf::Rect2(100, 100, 60, 20);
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
    EXPECT_EQ(BrightPixels(png, 191, 95, 960, 125), 0);
    cairo_surface_destroy(png);
}

TEST_F(SnapshotTest, AnUnwritablePictureIsReported)
{
    pf::DrawLog::Frame frame;
    std::string error;
    EXPECT_FALSE(Snapshot::Write(frame, m_dir.File("no/such/dir/x.png"), error));
    EXPECT_NE(error.find("x.png"), std::string::npos);
}

#endif

} // namespace
