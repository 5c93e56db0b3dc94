/*
 * Checks the effect manager from its built-in templates down to the nodes it makes. A template is
 * an EffectInfo: rectangles in an atlas with timing, scale and pivot. CreateEffect turns it into a
 * hidden node, PlayEffect shows and animates that node, and removal takes it out of the manager's
 * live table. Each test gets its own rig, running scene and manager, and moves time by advancing
 * the rig. Refused input is observed through the assert lines in the rig's log.
 */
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
#include <string>

namespace
{

using EffectHelper::Key;

class EffectManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rig comes first because the stage that runs the scene below belongs to it, and the
        // manager comes last so that it is created with a scene already running.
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

    // Creates an effect through the manager and puts it on the screen, which gives it a parent for
    // the removal tests to find gone. A null from the manager is passed through, so that a caller
    // can assert on it.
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
    // Plain pointer to the scene root handed to the stage; it goes with the rig made in SetUp and
    // is not to be used once a test has replaced that rig.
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
        // Position in pRects of the frame to compare. Index 0 is valid even for a template with 0
        // frames, because a still picture keeps its one rectangle there.
        unsigned index;
        pf::Rect2 rect;
    };
    // The expected corner follows from the index and the row length. For GRENADE_SKIN9 with four
    // frames of 250 per row, index 14 is row 3, column 2, giving x = 2 x 250 = 500 and y = 3 x 250
    // = 750. For GRENADE the second row starts at index 1, so index 5 is column 4 and x = 4 x 200
    // = 800.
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

// The 65 templates as written: atlas, first rectangle, frame count, frame time, scale (0 stored as 1),
// loop, hold time and pivot (the first rectangle's centre where none is given).
TEST_F(EffectManagerTest, EveryTemplateAsWritten)
{
    const struct
    {
        int key;
        const char* atlas;
        pf::Rect2 first;
        std::uint32_t frames;
        float secondsPerFrame, scale;
        bool loop;
        float hold;
        // Given in atlas pixels, not relative to the rectangle. In the first row the pivot (449,
        // 98) lies 49 right of and 98 below the corner (400, 0); where the centre is the default,
        // a rectangle at (240, 400) of 90 x 90 gives (285, 445).
        pf::Float2 pivot;
    } rows[] = {
        {0, "effect1_a4.pvr.ccz", {400, 0, 100, 100}, 4, 0.05f, 0.1f, false, 0.0f, {449.0f, 98.0f}},
        {1, "effect1_a4.pvr.ccz", {0, 400, 100, 139}, 5, 0.1f, 0.1f, false, 0.0f, {54.0f, 538.0f}},
        {2, "effect1_a4.pvr.ccz", {500, 400, 100, 139}, 5, 0.1f, 0.1f, false, 0.0f, {554.0f, 538.0f}},
        {3, "effect2_a4.pvr.ccz", {0, 0, 200, 140}, 5, 0.07f, 0.15f, false, 0.0f, {100.0f, 135.0f}},
        {4, "effect2_a4.pvr.ccz", {0, 140, 200, 140}, 5, 0.07f, 0.15f, false, 0.0f, {100.0f, 275.0f}},
        {5, "ui_a8.pvr.ccz", {240, 400, 90, 90}, 0, 0.0f, 1.0f, false, 0.0f, {285.0f, 445.0f}},
        {6, "effect1_a4.pvr.ccz", {400, 650, 100, 105}, 2, 0.5f, 0.075f, true, 0.0f, {450.0f, 755.0f}},
        {7, "effect4_a8.pvr.ccz", {500, 780, 130, 220}, 3, 0.05f, 0.08f, false, 0.0f, {565.0f, 890.0f}},
        {8, "effect1_a4.pvr.ccz", {0, 730, 50, 50}, 6, 0.03f, 0.03f, true, 0.0f, {25.0f, 755.0f}},
        {9, "effect1_a4.pvr.ccz", {0, 780, 50, 50}, 6, 0.03f, 0.03f, true, 0.0f, {25.0f, 805.0f}},
        {10, "effect15s_a8.pvr.ccz", {650, 950, 50, 50}, 0, 0.0f, 0.03f, false, 0.0f, {675.0f, 975.0f}},
        {11, "effect1_a4.pvr.ccz", {0, 900, 50, 50}, 6, 0.03f, 0.03f, true, 0.0f, {25.0f, 925.0f}},
        {12, "effect13_a8.pvr.ccz", {0, 850, 50, 50}, 6, 0.03f, 0.03f, true, 0.0f, {25.0f, 875.0f}},
        {13, "effect13_a8.pvr.ccz", {0, 900, 50, 50}, 6, 0.03f, 0.03f, true, 0.0f, {25.0f, 925.0f}},
        {14, "effect20_a8.pvr.ccz", {700, 830, 50, 50}, 6, 0.03f, 0.03f, true, 0.0f, {725.0f, 855.0f}},
        {15, "effect1_a4.pvr.ccz", {0, 700, 25, 25}, 0, 0.0f, 1.0f, false, 0.0f, {12.5f, 712.5f}},
        {16, "effect3_a4.pvr.ccz", {0, 480, 25, 25}, 0, 0.0f, 1.0f, false, 0.0f, {12.5f, 492.5f}},
        {17, "effect1_a4.pvr.ccz", {0, 950, 25, 25}, 0, 0.0f, 1.0f, false, 0.0f, {12.5f, 962.5f}},
        {18, "effect13_a8.pvr.ccz", {740, 670, 50, 50}, 0, 0.0f, 1.0f, false, 0.0f, {765.0f, 695.0f}},
        {19, "effect13_a8.pvr.ccz", {760, 780, 50, 50}, 0, 0.0f, 1.0f, false, 0.0f, {785.0f, 805.0f}},
        {20, "effect20_a8.pvr.ccz", {500, 830, 50, 50}, 0, 0.0f, 1.0f, false, 0.0f, {525.0f, 855.0f}},
        {21, "effect18_a8.pvr.ccz", {0, 0, 960, 540}, 0, 0.0f, 1.0f, false, 0.0f, {480.0f, 270.0f}},
        {22, "effect2_a8.pvr.ccz", {0, 0, 250, 170}, 4, 0.03f, 0.06f, true, 0.0f, {125.0f, 163.0f}},
        {23, "effect2_a8.pvr.ccz", {760, 360, 120, 120}, 2, 0.03f, 0.3f, true, 0.0f, {820.0f, 420.0f}},
        {24, "effect3_a8.pvr.ccz", {0, 0, 400, 200}, 5, 0.08f, 0.12f, false, 0.0f, {200.0f, 199.0f}},
        {25, "effect2_a8.pvr.ccz", {0, 700, 200, 240}, 4, 0.04f, 0.12f, false, 0.0f, {100.0f, 930.0f}},
        {26, "effect4_a8.pvr.ccz", {0, 280, 250, 80}, 4, 0.08f, 0.13f, false, 0.0f, {125.0f, 360.0f}},
        {27, "effect5_a4.pvr.ccz", {0, 450, 200, 210}, 5, 0.05f, 0.1f, false, 0.0f, {100.0f, 659.0f}},
        {28, "effect6_a4.pvr.ccz", {0, 0, 260, 190}, 4, 0.05f, 0.12f, false, 0.0f, {100.0f, 100.0f}},
        {29, "effect2_a8.pvr.ccz", {0, 170, 125, 190}, 4, 0.05f, 0.16f, false, 0.0f, {62.0f, 350.0f}},
        {30, "effect2_a8.pvr.ccz", {500, 170, 125, 190}, 4, 0.05f, 0.16f, false, 0.0f, {562.0f, 350.0f}},
        {31, "effect6_a4.pvr.ccz", {0, 500, 180, 120}, 3, 0.05f, 0.06f, false, 0.0f, {90.0f, 580.0f}},
        {32, "effect6_a4.pvr.ccz", {0, 860, 300, 140}, 3, 0.05f, 0.09f, false, 0.0f, {154.0f, 995.0f}},
        {33, "effect5_a4.pvr.ccz", {0, 660, 250, 220}, 4, 0.05f, 0.3f, false, 0.0f, {125.0f, 770.0f}},
        {34, "effect7_a4.pvr.ccz", {0, 0, 200, 200}, 1, 0.08f, 0.06f, false, 0.0f, {100.0f, 190.0f}},
        {35, "effect7_a4.pvr.ccz", {200, 0, 200, 200}, 4, 0.08f, 0.17f, true, 0.0f, {300.0f, 190.0f}},
        {36, "effect7_a4.pvr.ccz", {0, 200, 200, 200}, 4, 0.05f, 0.12f, false, 0.0f, {100.0f, 390.0f}},
        {37, "effect8_a4.pvr.ccz", {0, 500, 200, 200}, 4, 0.06f, 0.12f, false, 0.0f, {95.0f, 700.0f}},
        {38, "effect7_a4.pvr.ccz", {0, 620, 200, 300}, 5, 0.06f, 0.09f, true, 0.0f, {100.0f, 919.0f}},
        {39, "effect4_a8.pvr.ccz", {500, 0, 260, 150}, 5, 0.1f, 0.15f, false, 0.0f, {630.0f, 150.0f}},
        {40, "effect10_a4.pvr.ccz", {0, 0, 400, 330}, 4, 0.05f, 0.09f, false, 0.0f, {200.0f, 250.0f}},
        {41, "effect10_a4.pvr.ccz", {800, 0, 220, 200}, 4, 0.05f, 0.2f, false, 0.0f, {920.0f, 140.0f}},
        {42, "effect11_a8.pvr.ccz", {0, 0, 500, 280}, 6, 0.05f, 0.12f, false, 0.0f, {250.0f, 275.0f}},
        {43, "effect14_a8.pvr.ccz", {0, 300, 500, 280}, 4, 0.05f, 0.1f, false, 0.0f, {250.0f, 440.0f}},
        {44, "effect20_a8.pvr.ccz", {0, 0, 500, 280}, 4, 0.05f, 0.1f, false, 0.0f, {250.0f, 190.0f}},
        {45, "effect20_a8.pvr.ccz", {0, 580, 250, 250}, 4, 0.05f, 0.1f, false, 0.0f, {125.0f, 705.0f}},
        {46, "effect22_a8.pvr.ccz", {0, 0, 500, 280}, 4, 0.05f, 0.1f, false, 0.0f, {250.0f, 140.0f}},
        {47, "effect18_a8.pvr.ccz", {0, 540, 200, 200}, 10, 0.05f, 0.1f, true, 0.0f, {100.0f, 640.0f}},
        {48, "effect25_a8.pvr.ccz", {0, 0, 300, 300}, 9, 0.07f, 0.1f, true, 0.0f, {150.0f, 150.0f}},
        {49, "effect3_a4.pvr.ccz", {0, 120, 120, 120}, 4, 0.05f, 0.1f, false, 0.0f, {60.0f, 180.0f}},
        {50, "effect3_a4.pvr.ccz", {0, 0, 120, 120}, 4, 0.05f, 0.1f, false, 0.0f, {60.0f, 60.0f}},
        {51, "effect4_a8.pvr.ccz", {0, 0, 200, 140}, 4, 0.03f, 0.14f, false, 0.0f, {100.0f, 70.0f}},
        {52, "effect3_a4.pvr.ccz", {0, 240, 120, 120}, 4, 0.05f, 0.1f, false, 0.0f, {60.0f, 300.0f}},
        {53, "effect2_a8.pvr.ccz", {0, 360, 240, 200}, 3, 0.05f, 0.1f, false, 0.0f, {120.0f, 460.0f}},
        {54, "effect6_a4.pvr.ccz", {0, 250, 250, 250}, 4, 0.05f, 0.1f, false, 0.0f, {125.0f, 375.0f}},
        {55, "effect9_a4.pvr.ccz", {0, 850, 120, 120}, 4, 0.05f, 0.18f, false, 0.0f, {60.0f, 910.0f}},
        {56, "effect2_a8.pvr.ccz", {510, 560, 170, 140}, 3, 0.03f, 0.1f, false, 0.0f, {607.0f, 639.0f}},
        {57, "effect2_a8.pvr.ccz", {750, 480, 80, 80}, 0, 0.0f, 1.0f, false, 0.0f, {790.0f, 520.0f}},
        {58, "effect1_a4.pvr.ccz", {800, 0, 200, 200}, 6, 0.05f, 0.2f, false, 0.0f, {900.0f, 150.0f}},
        {59, "effect16_a8.pvr.ccz", {300, 0, 300, 300}, 5, 0.05f, 0.2f, false, 2.0f, {450.0f, 210.0f}},
        {60, "effect17_a8.pvr.ccz", {300, 0, 300, 300}, 5, 0.05f, 0.2f, false, 2.0f, {450.0f, 210.0f}},
        {61, "effect19_a8.pvr.ccz", {0, 0, 250, 250}, 15, 0.05f, 0.2f, false, 2.0f, {125.0f, 245.0f}},
        {62, "effect5_a4.pvr.ccz", {0, 0, 240, 220}, 4, 0.05f, 0.2f, false, 0.0f, {120.0f, 180.0f}},
        {63, "effect18_a8.pvr.ccz", {0, 540, 200, 200}, 10, 0.05f, 0.05f, false, 0.08f, {100.0f, 640.0f}},
        {64, "effect5_a4.pvr.ccz", {750, 940, 40, 40}, 2, 0.01f, 0.2f, true, 0.0f, {770.0f, 962.0f}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE("key " + std::to_string(row.key));
        const EffectInfo* info = m_effects->GetTemplate(static_cast<Key>(row.key));
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->szAtlas, row.atlas);
        EXPECT_EQ(info->pRects[0], row.first);
        EXPECT_EQ(info->uFrameCount, row.frames);
        // A still picture has no frame time to hold to; the 0.0 in its row is a filler that is not
        // compared.
        if (row.frames > 0)
        {
            EXPECT_FLOAT_EQ(info->fSecondsPerFrame, row.secondsPerFrame);
        }
        EXPECT_FLOAT_EQ(info->fScale, row.scale);
        EXPECT_EQ(info->bLoop, row.loop);
        // None of the 65 templates removes itself, which is why the self-removal test further down
        // has to build its own EffectInfo.
        EXPECT_FALSE(info->bRemoveWhenFinished);
        EXPECT_FLOAT_EQ(info->fHoldTime, row.hold);
        EXPECT_FLOAT_EQ(info->vPivot.x, row.pivot.x);
        EXPECT_FLOAT_EQ(info->vPivot.y, row.pivot.y);
    }
}

// Checks how a pivot becomes an anchor point: the offset from the rectangle's corner is divided by
// its size, and y is flipped because atlas rows count downwards while anchors count upwards. A
// pivot of (449, 98) in the 100 x 100 rectangle at (400, 0) gives x = 49 / 100 = 0.49 and y = 1 -
// 98 / 100 = 0.02.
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

// A second MakeTemplate for a taken key changes nothing and logs no assert, so replacing a
// template would need the table emptied first.
TEST_F(EffectManagerTest, TheFirstTemplateOfAKeyStays)
{
    // EffectInfo keeps a bare pointer to its rectangles, so the array is static and stays valid
    // however long the manager holds on to it.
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
    // A separate manager is used because a new one starts with its built-in templates and Finalize
    // is needed to empty it; otherwise JUMP would already be taken and the count below could not
    // be 0.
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
    // Four refused calls leave three lines, so one of them answers without an assert. The size is
    // asserted before the elements are read.
    ASSERT_EQ(lines.size(), 3u);
    // The whole text is compared, source path and line number included, so a change to either in
    // the logged message breaks this check.
    EXPECT_EQ(lines[0], "jni/../../../Classes/EffectMgr function:MakeTemplate line:36");
    EXPECT_EQ(lines[2], "jni/../../../Classes/EffectMgr function:CreateEffect line:85");
    EXPECT_EQ(fresh.GetLiveEffectCount(), 0u);
}

// The id is one counter shared by the three node classes tried here and is also stored as the
// node's tag. KillAllEffects sets the counter back, so an id saved before that call can name a
// different effect afterwards.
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
    // 0 stands for a node that is not an effect, which is unambiguous because ids begin at 1.
    EXPECT_EQ(m_effects->GetEffectID(m_screen), 0u);

    EXPECT_TRUE(m_effects->KillAllEffects());
    EXPECT_EQ(m_effects->GetLiveEffectCount(), 0u);
    EXPECT_EQ(m_screen->getChildrenCount(), 0u);
    pf::ImageNode* again = Make(EffectHelper::HURT);
    EXPECT_EQ(again->getTag(), 1);
    EXPECT_EQ(m_effects->GetEffectID(again), 1u);
}

// RemoveEffect takes the node pointer by reference and sets it to null, whether or not the node is
// in the live table.
TEST_F(EffectManagerTest, RemovalDetachesAndClearsThePointer)
{
    pf::ImageNode* node = Make(EffectHelper::JUMP);
    // Holds a reference of its own, so the node can still be examined after the manager and the
    // scene have let it go.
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
    // The id form has no pointer to clear, so byId may dangle from here on and is not used again.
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
        // The index needs at least one frame, so still pictures do not belong in this list. For
        // SKILL_START_17 the last rectangle is the empty one, so the node shows nothing in its
        // final frame although it still counts as visible.
        EXPECT_EQ(node->getTextureRect(), info->pRects[info->uFrameCount - 1]) << int(c.key);
    }
}

TEST_F(EffectManagerTest, LoopedEffectsWithoutHoldNeverHide)
{
    pf::ImageNode* node = Make(EffectHelper::FUSE_SPARK);
    EffectManager::PlayEffect(node, pf::Float3());
    m_rig->AdvanceTime(5.0f);
    EXPECT_TRUE(node->isVisible());
    // One action is still running after 5 s, so the animation repeats instead of ending.
    EXPECT_EQ(node->getRunningActionCount(), 1u);
}

// A position of (0, 0, 0) means that the node stays where it is, so PlayEffect cannot be used to
// move an effect to the origin.
TEST_F(EffectManagerTest, PlayRestartsTheAnimationAndMovesOnlyForAPosition)
{
    pf::ImageNode* node = Make(EffectHelper::RESPAWN_TEAM1);
    const EffectInfo* info = m_effects->GetTemplate(EffectHelper::RESPAWN_TEAM1);
    EffectManager::PlayEffect(node, pf::Float3(4, 5, 6));
    // At 0.1 s a frame, 0.35 s falls into the fourth frame, index 3, well past the first one that
    // a restart has to bring back.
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

// Uses the form of CreateEffect that takes an EffectInfo directly, without a key or a template in
// the table. RemoveEffect is not called: the end of the animation alone must detach the node and
// drop its live entry.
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
    // Tears down what SetUp made, in the same order as TearDown, and goes on with a new rig.
    // m_screen still points to the old scene, so the node below is made directly instead of with
    // Make.
    m_effects.reset();
    m_rig.reset();
    m_rig = std::make_unique<pf::test::Rig>();
    // Marked before the manager exists, so the atlas is already missing when the manager first
    // asks for it.
    pf::AssetRules::Get().MarkMissing("effect3_a4.pvr.ccz");
    EffectManager effects;
    pf::ImageNode* node = effects.CreateEffect<pf::ImageNode>(EffectHelper::HURT);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getTexture(), nullptr);
    EXPECT_EQ(node->getContentSize(), pf::Extent2(120, 120));
    effects.KillAllEffects();
}

} // namespace
