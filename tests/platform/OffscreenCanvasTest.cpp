/*
 * Checks an offscreen canvas that records what would be drawn instead of showing pixels. Nodes are
 * noted only between begin and end, each such pair leaves one pass, and the result is read through
 * a single sprite. A capture is described by an origin, a scale and a size derived from two
 * rectangles.
 */
#include "pf/Extras.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

TEST(OffscreenCanvasTest, PassesRecordClearingAndTheNodesDrawn)
{
    pf::test::Rig rig;
    EXPECT_EQ(pf::OffscreenCanvas::create(0, 10), nullptr);
    auto* canvas = pf::OffscreenCanvas::create(32, 16);
    auto* node = pf::SceneNode::create();
    canvas->drawNode(node); // outside a pass: nothing
    canvas->beginWithClear(pf::RgbaF{0, 0, 0, 0}, 0.5f);
    // A nested begin neither opens a second pass nor loses the clear values, so two passes remain
    // in the end.
    canvas->begin(); // already drawing: the same pass
    canvas->drawNode(node);
    canvas->end();
    canvas->begin();
    canvas->end();
    ASSERT_EQ(canvas->getPasses().size(), 2u);
    EXPECT_TRUE(canvas->getPasses()[0].cleared);
    EXPECT_FLOAT_EQ(canvas->getPasses()[0].clearDepth, 0.5f);
    EXPECT_EQ(canvas->getPasses()[0].drawn, (std::vector<const pf::SceneNode*>{node}));
    EXPECT_FALSE(canvas->getPasses()[1].cleared);

    pf::ImageNode* sprite = canvas->getSprite();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite, canvas->getSprite());
    EXPECT_TRUE(sprite->isFlippedY());
    EXPECT_EQ(sprite->getContentSize(), pf::Extent2(32, 16));
}

} // namespace

namespace
{

TEST(OffscreenCanvasTest, TheCapturedRegionFillsTheTexelsAtTheViewportsScale)
{
    pf::test::Rig rig;
    auto* canvas = pf::OffscreenCanvas::create(256, 256);
    EXPECT_FALSE(canvas->hasCapture());
    // The scale is a ratio to the full rectangle, so a width of 0 yields no capture.
    canvas->setVirtualViewport({10, 20}, pf::Rect2(0, 0, 0, 640), pf::Rect2(0, 0, 100, 100));
    EXPECT_FALSE(canvas->hasCapture()) << "a full rectangle without width";
    canvas->setVirtualViewport({10, 20}, pf::Rect2(0, 0, 1000, 500), pf::Rect2(0, 0, 2000, 1000));
    ASSERT_TRUE(canvas->hasCapture());
    EXPECT_EQ(canvas->getCapture().origin, pf::Float2(10, 20));
    // 2000 / 1000 = 2 texels per point, so 256 texels cover 256 / 2 = 128 points.
    EXPECT_FLOAT_EQ(canvas->getCapture().scale, 2.0f);
    EXPECT_EQ(canvas->getCapture().size, pf::Extent2(128, 128)) << "128 points onto 256 texels";
}

} // namespace
