#include "Effects/EffectMgr.h"

#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

using EffectHelper::Key;

class EffectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rig = std::make_unique<pf::test::Rig>();
        m_screen = pf::ScreenRoot::create();
        m_rig->Stage().runWithScene(m_screen);
        m_rig->Advance();
        m_effects = std::make_unique<EffectManager>();
    }
    void TearDown() override
    {
        m_effects.reset();
        m_rig.reset();
    }

    template <class T = pf::ImageNode> T* Make(Key key)
    {
        T* node = m_effects->CreateEffect<T>(key);
        if (node)
            m_screen->addChild(node);
        return node;
    }

    std::vector<std::string> AssertLines() const
    {
        return m_rig->Log().Lines(pf::LogPriority::Error, pf::kAssertTag);
    }

    std::unique_ptr<pf::test::Rig> m_rig;
    pf::ScreenRoot* m_screen = nullptr;
    std::unique_ptr<EffectManager> m_effects;
};

TEST_F(EffectManagerTest, EveryTemplateIsRegisteredWithItsFrames)
{
    EXPECT_EQ(m_effects->GetTemplateCount(), 65u);
    struct Case
    {
        Key key;
        std::uint32_t frames;
        unsigned index;
        pf::Rect2 rect;
    };
    const Case cases[] = {
        {EffectHelper::JUMP, 4, 3, {700, 0, 100, 100}},
        {EffectHelper::SKILL_START_3, 5, 4, {0, 400, 400, 200}},    // two per row
        {EffectHelper::SKILL_START_17, 5, 2, {500, 150, 260, 150}}, // rows start at x 500
        {EffectHelper::SKILL_START_17, 5, 4, {0, 0, 0, 0}},         // the empty last frame
        {EffectHelper::WEAPON_HERO_19, 4, 3, {800, 600, 220, 200}}, // one column
        {EffectHelper::GRENADE, 6, 1, {0, 200, 200, 200}},          // then five in the row below
        {EffectHelper::GRENADE, 6, 5, {800, 200, 200, 200}},
        {EffectHelper::GRENADE_SKIN6, 5, 1, {600, 0, 300, 300}}, // two, then three per row
        {EffectHelper::GRENADE_SKIN6, 5, 4, {600, 300, 300, 300}},
        {EffectHelper::GRENADE_SKIN9, 15, 14, {500, 750, 250, 250}},
        {EffectHelper::SKILL_START_12, 1, 0, {0, 0, 200, 200}},
        {EffectHelper::SMOKE_SCREEN, 0, 0, {0, 0, 960, 540}},
    };
    for (const Case& c : cases)
    {
        const EffectInfo* info = m_effects->GetTemplate(c.key);
        ASSERT_NE(info, nullptr) << int(c.key);
        EXPECT_EQ(info->uFrameCount, c.frames) << int(c.key);
        EXPECT_EQ(info->pRects[c.index], c.rect) << int(c.key) << " frame " << c.index;
    }
    EXPECT_FLOAT_EQ(m_effects->GetTemplate(EffectHelper::SKILL_START_16)->fScale, 0.09f);
    EXPECT_FLOAT_EQ(m_effects->GetTemplate(EffectHelper::GRENADE_KIND2)->fHoldTime, 0.08f);
}

TEST_F(EffectManagerTest, NodesAreAnchoredAtThePivotAndScaled)
{
    struct Case
    {
        Key key;
        float ax, ay, scale;
    };
    const Case cases[] = {
        {EffectHelper::RESPAWN_TEAM0, 0.54f, 1.0f - 138.0f / 139.0f, 0.1f},
        {EffectHelper::JUMP, 0.49f, 0.02f, 0.1f},
        {EffectHelper::BULLET_CASE_1, 0.5f, 0.5f, 0.03f}, // pivot in pixels at the centre
        {EffectHelper::UNUSED_5, 0.5f, 0.5f, 1.0f},       // pivot (0, 0) and scale 0
        {EffectHelper::BULLET_MARK_3, 0.5f, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
    {
        pf::ImageNode* node = Make(c.key);
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->getAnchorPoint().x, c.ax, 1e-5f) << int(c.key);
        EXPECT_NEAR(node->getAnchorPoint().y, c.ay, 1e-5f) << int(c.key);
        EXPECT_FLOAT_EQ(node->getScale(), c.scale) << int(c.key);
        EXPECT_FALSE(node->isVisible());
        EXPECT_EQ(node->getCameraMask(), 2);
        EXPECT_EQ(node->getTextureRect(), m_effects->GetTemplate(c.key)->pRects[0]);
    }
}

TEST_F(EffectManagerTest, TheFirstTemplateOfAKeyStays)
{
    static const pf::Rect2 rect[] = {{1, 2, 3, 4}};
    EffectInfo other;
    other.szAtlas = "other.pvr.ccz";
    other.pRects = rect;
    m_effects->MakeTemplate(EffectHelper::JUMP, other);
    EXPECT_STREQ(m_effects->GetTemplate(EffectHelper::JUMP)->szAtlas, "effect1_a4.pvr.ccz");
    EXPECT_TRUE(AssertLines().empty());
}

TEST_F(EffectManagerTest, TemplatesWithoutAtlasOrRectanglesAreRefused)
{
    EffectManager fresh;
    fresh.Finalize(); // no templates left
    static const pf::Rect2 rect[] = {{0, 0, 10, 10}};
    EffectInfo noAtlas;
    noAtlas.pRects = rect;
    EffectInfo noRects;
    noRects.szAtlas = "effect1_a4.pvr.ccz";
    fresh.MakeTemplate(EffectHelper::JUMP, noAtlas);
    fresh.MakeTemplate(EffectHelper::KNIVES, noRects);
    EXPECT_EQ(fresh.GetTemplateCount(), 0u);
    EXPECT_EQ(fresh.CreateEffect<pf::ImageNode>(EffectHelper::JUMP), nullptr);
    EXPECT_EQ(fresh.CreateEffect<pf::ImageNode>(noRects), nullptr);
    const auto lines = AssertLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "jni/../../../Classes/EffectMgr function:MakeTemplate line:36");
    EXPECT_EQ(lines[2], "jni/../../../Classes/EffectMgr function:CreateEffect line:85");
    EXPECT_EQ(fresh.GetLiveEffectCount(), 0u);
}

TEST_F(EffectManagerTest, IdsCountFromOneAndStartAgainAfterKillAll)
{
    pf::Billboard* a = Make<pf::Billboard>(EffectHelper::HURT);
    pf::ImageNode* b = Make(EffectHelper::MUSHROOM_RANGE);
    pf::NineSliceImage* c = Make<pf::NineSliceImage>(EffectHelper::SMOKE_SCREEN);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->getTag(), 1);
    EXPECT_EQ(b->getTag(), 2);
    EXPECT_EQ(c->getTag(), 3);
    EXPECT_EQ(a->getMode(), pf::Billboard::Mode::ViewPlaneOriented);
    EXPECT_EQ(m_effects->GetEffectID(b), 2u);
    EXPECT_EQ(m_effects->GetEffectID(m_screen), 0u);

    EXPECT_TRUE(m_effects->KillAllEffects());
    EXPECT_EQ(m_effects->GetLiveEffectCount(), 0u);
    EXPECT_EQ(m_screen->getChildrenCount(), 0u);
    pf::ImageNode* again = Make(EffectHelper::HURT);
    EXPECT_EQ(again->getTag(), 1);
    EXPECT_EQ(m_effects->GetEffectID(again), 1u);
}

TEST_F(EffectManagerTest, RemovalDetachesAndClearsThePointer)
{
    pf::ImageNode* node = Make(EffectHelper::JUMP);
    pf::Ref<pf::ImageNode> watch(node);
    EffectManager::PlayEffect(node, pf::Float3(1, 2, 3));
    m_effects->RemoveEffect(node);
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(watch->getParent(), nullptr);
    EXPECT_EQ(watch->getUserData(), nullptr);
    EXPECT_EQ(watch->getRunningActionCount(), 0u);
    EXPECT_EQ(m_effects->GetLiveEffectCount(), 0u);

    // A node that is not live: the pointer is still cleared, and the id forms do nothing.
    pf::ImageNode* stranger = pf::ImageNode::create();
    m_effects->RemoveEffect(stranger);
    EXPECT_EQ(stranger, nullptr);
    m_effects->RemoveEffect(42u);
    m_effects->PlayEffect(42u, pf::Float3());
    m_effects->StopEffect(42u);

    pf::ImageNode* byId = Make(EffectHelper::HURT);
    const std::uint32_t id = m_effects->GetEffectID(byId);
    m_effects->RemoveEffect(id);
    EXPECT_EQ(m_effects->GetLiveEffectCount(), 0u);
    EXPECT_TRUE(AssertLines().empty());
}

TEST_F(EffectManagerTest, OncePlayedEffectsHideAfterTheirLastFrameAndHold)
{
    struct Case
    {
        Key key;
        float visibleAt; // seconds after playing
        float hiddenAt;
    };
    const Case cases[] = {
        {EffectHelper::JUMP, 0.15f, 0.25f},           // 4 x 0.05 s
        {EffectHelper::GRENADE_SKIN6, 2.2f, 2.3f},    // 5 x 0.05 s, then 2 s held
        {EffectHelper::GRENADE_SKIN9, 2.7f, 2.8f},    // 15 x 0.05 s, then 2 s
        {EffectHelper::GRENADE_KIND2, 0.55f, 0.65f},  // 10 x 0.05 s, then 0.08 s
        {EffectHelper::SKILL_START_17, 0.45f, 0.55f}, // five frames, the last one empty
    };
    for (const Case& c : cases)
    {
        pf::ImageNode* node = Make(c.key);
        ASSERT_NE(node, nullptr);
        m_effects->PlayEffect(m_effects->GetEffectID(node), pf::Float3());
        EXPECT_TRUE(node->isVisible());
        m_rig->AdvanceTime(c.visibleAt);
        EXPECT_TRUE(node->isVisible()) << int(c.key);
        m_rig->AdvanceTime(c.hiddenAt - c.visibleAt);
        EXPECT_FALSE(node->isVisible()) << int(c.key);
        // The last frame stays on the node.
        const EffectInfo* info = m_effects->GetTemplate(c.key);
        EXPECT_EQ(node->getTextureRect(), info->pRects[info->uFrameCount - 1]) << int(c.key);
    }
}

TEST_F(EffectManagerTest, LoopedEffectsWithoutHoldNeverHide)
{
    pf::ImageNode* node = Make(EffectHelper::FUSE_SPARK);
    EffectManager::PlayEffect(node, pf::Float3());
    m_rig->AdvanceTime(5.0f);
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(node->getRunningActionCount(), 1u);
}

TEST_F(EffectManagerTest, PlayRestartsTheAnimationAndMovesOnlyForAPosition)
{
    pf::ImageNode* node = Make(EffectHelper::RESPAWN_TEAM1);
    const EffectInfo* info = m_effects->GetTemplate(EffectHelper::RESPAWN_TEAM1);
    EffectManager::PlayEffect(node, pf::Float3(4, 5, 6));
    m_rig->AdvanceTime(0.35f);
    EXPECT_EQ(node->getTextureRect(), info->pRects[3]);

    EffectManager::PlayEffect(node, pf::Float3());
    EXPECT_EQ(node->getPosition3D(), pf::Float3(4, 5, 6));
    m_rig->Advance();
    EXPECT_EQ(node->getTextureRect(), info->pRects[0]);

    EffectManager::StopEffect(node);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getRunningActionCount(), 0u);
}

TEST_F(EffectManagerTest, AnEffectThatRemovesItselfLeavesTheTableAtItsEnd)
{
    static const pf::Rect2 rects[] = {{0, 0, 10, 10}, {10, 0, 10, 10}};
    EffectInfo info;
    info.szAtlas = "effect1_a4.pvr.ccz";
    info.pRects = rects;
    info.uFrameCount = 2;
    info.fSecondsPerFrame = 0.1f;
    info.fScale = 1.0f;
    info.bRemoveWhenFinished = true;
    pf::ImageNode* node = m_effects->CreateEffect<pf::ImageNode>(info);
    m_screen->addChild(node);
    pf::Ref<pf::ImageNode> watch(node);
    EffectManager::PlayEffect(node, pf::Float3());
    m_rig->AdvanceTime(0.3f);
    EXPECT_EQ(m_effects->GetLiveEffectCount(), 0u);
    EXPECT_EQ(watch->getParent(), nullptr);
}

TEST_F(EffectManagerTest, AMissingAtlasGivesANodeWithoutPicture)
{
    m_effects.reset();
    m_rig.reset();
    m_rig = std::make_unique<pf::test::Rig>();
    pf::AssetRules::Get().MarkMissing("effect3_a4.pvr.ccz");
    EffectManager effects;
    pf::ImageNode* node = effects.CreateEffect<pf::ImageNode>(EffectHelper::HURT);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTexture(), nullptr);
    EXPECT_EQ(node->getContentSize(), pf::Extent2(120, 120));
    effects.KillAllEffects();
}

} // namespace
