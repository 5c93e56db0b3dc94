#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

// What the host's screen pictures are drawn from: each node's world box, colour and content.
TEST(DrawRecordTest, ItemsCarryTheirWorldBoxAndContent)
{
    pf::test::Rig rig;
    auto* screen = pf::ScreenRoot::create();
    rig.Stage().runWithScene(screen);

    auto* panel = pf::SceneNode::create();
    panel->setPosition(100, 50);
    panel->setScale(2.0f);
    screen->addChild(panel);

    auto* image = pf::ImageNode::create("ui.png", pf::Rect2(10, 20, 30, 40));
    image->setName("image");
    image->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    image->setPosition(10, 10);
    image->setColor(pf::Rgb8(200, 100, 50));
    image->setOpacity(128);
    panel->addChild(image);

    auto* label = pf::Label::createWithSystemFont("HELLO", "Arial", 20);
    label->setName("label");
    label->setTextColor(pf::Rgba8(1, 2, 3, 255));
    label->setPosition(300, 300);
    screen->addChild(label);

    auto* fill = pf::ColorLayer::create(pf::Rgba8(0, 0, 0, 178), 960, 540);
    fill->setName("fill");
    screen->addChild(fill, -1);

    rig.Advance();
    const auto& frame = rig.Draw().LastFrame();

    const pf::DrawItem* i = frame.findByName("image");
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->kind, pf::DrawKind::Image);
    EXPECT_EQ(i->box, pf::Rect2(90, 30, 60, 80)); // centred on (120, 70), scaled twice
    EXPECT_EQ(i->texture, "ui.png");
    EXPECT_EQ(i->textureRect, pf::Rect2(10, 20, 30, 40));
    EXPECT_EQ(i->color, pf::Rgb8(200, 100, 50));
    EXPECT_EQ(i->opacity, 128);

    const pf::DrawItem* l = frame.findByName("label");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->kind, pf::DrawKind::Label);
    EXPECT_EQ(l->text, "HELLO");
    EXPECT_FLOAT_EQ(l->fontSize, 20.0f);
    EXPECT_EQ(l->color, pf::Rgb8(1, 2, 3));
    EXPECT_EQ(l->box, pf::Rect2(275, 287.5f, 50, 25)); // centred; 5 x 0.5 x 20 wide, 1.25 x 20 high

    const pf::DrawItem* f = frame.findByName("fill");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, pf::DrawKind::ColorFill);
    EXPECT_EQ(f->box, pf::Rect2(0, 0, 960, 540));
    EXPECT_EQ(f->opacity, 178);
    // What runs past a node is cut at the nearest ancestor with an area: the panel has none, so the
    // image's is the screen's.
    EXPECT_EQ(i->clip, pf::Rect2(0, 0, screen->getContentSize().width, screen->getContentSize().height));
    // Children below z 0 come before their parent.
    EXPECT_EQ(frame.items[0].node, fill);
    EXPECT_EQ(frame.items[1].node, screen);
}

// A label in a popup is cut at the popup's world box, however deep it sits.
TEST(DrawRecordTest, ALabelIsCutAtThePopupItSitsIn)
{
    pf::test::Rig rig;
    auto* screen = pf::ScreenRoot::create();
    rig.Stage().runWithScene(screen);
    auto* popup = pf::ColorLayer::create(pf::Rgba8(10, 10, 10, 255), 200, 100);
    popup->setPosition(300, 200);
    screen->addChild(popup);
    auto* holder = pf::SceneNode::create(); // no area of its own
    holder->setPosition(20, 20);
    popup->addChild(holder);
    auto* label = pf::Label::createWithSystemFont("a text much wider than the popup it sits in", "Arial", 20);
    label->setName("label");
    holder->addChild(label);
    rig.Advance();
    const pf::DrawItem* l = rig.Draw().LastFrame().findByName("label");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->clip, pf::Rect2(300, 200, 200, 100));
    EXPECT_GT(l->box.origin.x + l->box.size.width, 500.0f);
}

} // namespace
