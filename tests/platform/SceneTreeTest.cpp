/*
 * Checks child order, moving a node between parents, lookups, coordinate conversion and opacity in
 * the scene tree. Tests that need a running scene build a screen, hand it to the stage and advance
 * a frame, since a scene starts only then; the others work on loose nodes and read results
 * straight after the setters. Order and coordinates are table-driven, with fresh nodes for each
 * row.
 */
#include "pf/Actions.h"
#include "pf/Draw.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using pf::test::Rig;

// Reads the tags in the order getChildren gives, back to front. No frame runs between a z change
// and this read, so the order has to be current at once.
std::vector<int> Tags(const pf::SceneNode* parent)
{
    std::vector<int> out;
    for (const auto* c : parent->getChildren())
        out.push_back(c->getTag());
    return out;
}

// Child order decides what is in front (popup stack, back key): by local z, ties by insertion, the
// later child in front; a z change keeps the child's insertion rank among equals.
TEST(SceneTreeTest, ChildOrderByZThenInsertion)
{
    struct Add
    {
        int tag;
        int z;
    };
    struct Case
    {
        const char* name;
        std::vector<Add> adds;
        std::vector<std::pair<int, int>> rezs; // (tag, new z) after the adds
        std::vector<int> order;
    };
    // In the tie case the order starts as 2, 1, 3; raising 2 to z 1 makes all three equal, so
    // insertion rank gives 1, 2, 3. Placing the moved child last among equals would give 1, 3, 2.
    const Case cases[] = {
        {"ties keep insertion order", {{1, 0}, {2, 0}, {3, 0}}, {}, {1, 2, 3}},
        {"lower z first", {{1, 5}, {2, -1}, {3, 0}}, {}, {2, 3, 1}},
        {"a later child of equal z goes in front", {{1, 10}, {2, 20}, {3, 10}}, {}, {1, 3, 2}},
        {"raising to a tie puts it by insertion, not in front",
         {{1, 1}, {2, 0}, {3, 1}},
         {{2, 1}},
         {1, 2, 3}},
        {"lowering moves it behind", {{1, 0}, {2, 0}, {3, 0}}, {{3, -1}}, {3, 1, 2}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig;
        auto* parent = pf::SceneNode::create();
        for (const auto& a : c.adds)
            parent->addChild(pf::SceneNode::create(), a.z, a.tag);
        for (const auto& [tag, z] : c.rezs)
            parent->getChildByTag(tag)->setLocalZOrder(z);
        EXPECT_EQ(Tags(parent), c.order);
    }
}

// The move covers 10 units in 1 s: half a second runs under the first parent and half under the
// second. Reaching x = 10 shows that the action survived the change.
TEST(SceneTreeTest, MovingANodeToAnotherParentKeepsItAndItsActions)
{
    Rig rig;
    auto* screen = pf::ScreenRoot::create();
    auto* from = pf::SceneNode::create();
    auto* to = pf::SceneNode::create();
    screen->addChild(from);
    screen->addChild(to);
    rig.Stage().runWithScene(screen);
    rig.Advance(0.0f);

    auto* window = pf::SceneNode::create();
    from->addChild(window, 7, 42);
    window->runAction(pf::MoveBy::create(1.0f, pf::Float2{10, 0}));
    rig.Advance(0.5f);

    // Hold, remove without clean-up, add elsewhere at the same z-order.
    pf::Ref<pf::SceneNode> hold(window);
    // Passing false keeps the action; clean-up would stop it and leave x short of 10. The Ref
    // above keeps the node alive while it has no parent.
    window->removeFromParentAndCleanup(false);
    EXPECT_FALSE(window->isRunning());
    to->addChild(window, window->getLocalZOrder(), window->getTag());
    hold.reset();
    rig.Advance(0.5f);
    EXPECT_EQ(to->getChildByTag(42), window);
    EXPECT_EQ(from->getChildByTag(42), nullptr);
    EXPECT_FLOAT_EQ(window->getPositionX(), 10.0f);
    EXPECT_EQ(window->getLocalZOrder(), 7);
}

TEST(SceneTreeTest, TagAndNameLookupsAreDirectOnlyAndFindWalksDown)
{
    Rig rig;
    auto* screen = pf::ScreenRoot::create();
    auto* layer = pf::LayerNode::create();
    auto* grand = pf::SceneNode::create();
    screen->addChild(layer, 0, 0);
    layer->addChild(grand, 0, "TIME");
    grand->setTag(5);
    rig.Stage().runWithScene(screen);
    rig.Advance();
    EXPECT_EQ(screen->getChildByTag(5), nullptr);
    EXPECT_EQ(screen->getChildByName("TIME"), nullptr);
    EXPECT_EQ(layer->getChildByName("TIME"), grand);
    // A null start searches from the running screen, and each number is the tag to match one level
    // further down: 0 is the layer, 5 its child. The next search fails at tag 6.
    EXPECT_EQ(rig.Find(nullptr, {0, 5}), grand);
    EXPECT_EQ(rig.Find(screen, {0, 6}), nullptr);
    EXPECT_EQ(rig.FindByName(nullptr, "TIME"), grand);
    EXPECT_TRUE(rig.IsShown(grand));
    // Being shown depends on the ancestors too, so hiding the layer hides its child, while
    // isVisible still reports the child's own flag.
    layer->setVisible(false);
    EXPECT_FALSE(rig.IsShown(grand));
    EXPECT_TRUE(grand->isVisible());
    layer->setVisible(true);
    grand->setDrawFiltered(true);
    EXPECT_FALSE(rig.IsShown(grand));
    rig.Advance();
    EXPECT_FALSE(rig.Draw().LastFrame().drew(grand));
    EXPECT_TRUE(rig.Draw().LastFrame().drew(layer));
}

TEST(SceneTreeTest, NodeToWorldAndBack)
{
    struct Case
    {
        const char* name;
        pf::Float2 parentPos;
        float parentScale;
        float parentRotation; // clockwise degrees
        pf::Float2 childPos;
        pf::Float2 childAnchor;
        pf::Float2 local; // a point in the child's space
        pf::Float2 world;
    };
    // By hand: 100 + 10 + 1 = 111 and 50 + 20 + 2 = 72; the middle anchor shifts the origin by
    // half the size, 100 - 20 = 80 and 100 - 10 = 90; the scale applies to child position plus
    // local point, 10 + 2 * (5 + 1) = 22; with y up, a clockwise quarter turn takes (10, 0) to (0,
    // -10).
    const Case cases[] = {
        {"translation only", {100, 50}, 1, 0, {10, 20}, {0, 0}, {1, 2}, {111, 72}},
        {"anchor in the middle of a 40 x 20 child", {0, 0}, 1, 0, {100, 100}, {0.5f, 0.5f}, {0, 0}, {80, 90}},
        {"parent scale", {10, 0}, 2, 0, {5, 5}, {0, 0}, {1, 1}, {22, 12}},
        {"parent turned 90 clockwise", {0, 0}, 1, 90, {10, 0}, {0, 0}, {0, 0}, {0, -10}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Rig rig;
        auto* parent = pf::SceneNode::create();
        auto* child = pf::SceneNode::create();
        parent->addChild(child);
        parent->setPosition(c.parentPos);
        parent->setScale(c.parentScale);
        parent->setRotation(c.parentRotation);
        child->setContentSize({40, 20});
        child->setAnchorPoint(c.childAnchor);
        child->setPosition(c.childPos);
        const pf::Float2 w = child->convertToWorldSpace(c.local);
        EXPECT_NEAR(w.x, c.world.x, 1e-4f);
        EXPECT_NEAR(w.y, c.world.y, 1e-4f);
        const pf::Float2 back = child->convertToNodeSpace(w);
        EXPECT_NEAR(back.x, c.local.x, 1e-4f);
        EXPECT_NEAR(back.y, c.local.y, 1e-4f);
    }
}

TEST(SceneTreeTest, ThreeDimensionalAxesFollowEulerRotation)
{
    Rig rig;
    auto* n = pf::SceneNode::create();
    n->setPosition3D({1, 2, 3});
    n->setRotation3D({0, 90, 0}); // a quarter turn about y: forward (-z) becomes -x
    const pf::Matrix4 m = n->getNodeToWorldTransform();
    const pf::Float3 f = m.forward();
    EXPECT_NEAR(f.x, -1.0f, 1e-5f);
    EXPECT_NEAR(f.z, 0.0f, 1e-5f);
    const pf::Float3 up = m.up();
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
    // The point 2 units ahead lands 2 along -x from the node's position: 1 - 2 = -1, with y and z
    // unchanged.
    const pf::Float3 p = n->convertToWorldSpace3D({0, 0, -2});
    EXPECT_NEAR(p.x, -1.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    EXPECT_NEAR(p.z, 3.0f, 1e-5f);
}

TEST(SceneTreeTest, DisplayedOpacityCascadesOnlyWhenAsked)
{
    Rig rig;
    auto* parent = pf::SceneNode::create();
    auto* child = pf::SceneNode::create();
    parent->addChild(child);
    parent->setOpacity(128);
    child->setOpacity(200);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // Integer maths: 25600 / 255 is cut to 100. Before the parent opts in, the child shows its own
    // 200.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
}

} // namespace
