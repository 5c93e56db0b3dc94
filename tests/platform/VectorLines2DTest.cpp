/*
 * Checks that line segments and filled rectangles are stored exactly as they were drawn, in
 * drawing order, until clear() drops both lists.
 */
#include "pf/Extras.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

TEST(VectorLines2DTest, SegmentsAndFilledRectanglesAreKeptUntilCleared)
{
    pf::test::Rig rig;
    pf::VectorLines2D* lines = pf::VectorLines2D::create();
    EXPECT_EQ(lines->getLineWidth(), 2.0f);
    const pf::RgbaF red{1, 0, 0, 1};
    lines->drawSegment({0, 0}, {10, 0}, 2.0f, red);
    lines->drawSolidRect({5, 5}, {1, 1}, red);
    lines->drawSolidRect({0, 0}, {2, 2}, pf::RgbaF{0, 0, 0, 1});
    ASSERT_EQ(lines->getSegments().size(), 1u);
    EXPECT_EQ(lines->getSegments()[0].to, pf::Float2(10, 0));
    EXPECT_EQ(lines->getSegments()[0].radius, 2.0f);
    ASSERT_EQ(lines->getSolidRects().size(), 2u);
    // The first corner passed is the larger one, so an origin of (5, 5) shows that the corners are
    // not sorted.
    EXPECT_EQ(lines->getSolidRects()[0].origin, pf::Float2(5, 5)) << "corners as given";
    EXPECT_EQ(lines->getSolidRects()[1].colour, (pf::RgbaF{0, 0, 0, 1})) << "in drawing order";
    lines->clear();
    EXPECT_TRUE(lines->getSegments().empty());
    EXPECT_TRUE(lines->getSolidRects().empty());
}

} // namespace
