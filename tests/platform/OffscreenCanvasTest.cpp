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
