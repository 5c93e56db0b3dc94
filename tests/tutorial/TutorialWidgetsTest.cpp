// The tutorial's widgets and markers: names, first looks, the kill counter, the team points, and a
// second tutorial whose pictures cannot all be made.
#include "tutorial/TutorialFixture.h"

#include "Cloud/GameData.h"

#include "pf/Assets.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

namespace
{

using testsupport::TutorialFixture;

// Starts a tutorial with no steps and checks the widgets and markers as they were built, reached
// by name through Node or through the pointers in g_TutorialMgr. A missing picture or the old team
// points are arranged before the start, because the building happens during it. Some nodes hang in
// the scene, while others have no parent and are kept by a reference of the tutorial's own. The
// last test follows both kinds into a second tutorial.
class TutorialWidgetsTest : public TutorialFixture
{
protected:
    void StartEmpty() { Start(MainList("")); }
};

TEST_F(TutorialWidgetsTest, EveryNamedWidgetStartsAsItShould)
{
    StartEmpty();
    const struct
    {
        const char* name;
        bool shown;
        int z; // -1: not checked
    } cases[] = {
        {"white_layercolor", true, 100000},
        {"intro_01", true, 410},
        {"intro_05", true, 406},
        {"intro_06", true, 411},
        {"intro_11", true, 401},
        {"black_bg_layercolor", true, 400},
        {"intro_label", false, 301},
        {"wait_button", false, 302},
        {"skip_button", false, 500},
        {"move_sprite", false, -1},
        {"rotate_sprite", false, -1},
        {"killpoint_root", false, -1},
        {"killpoint_label", true, -1},
        {"dialog_back", false, -1},
        {"dialog_billboard", false, -1},
        {"sarnbottle_rect_sprite3d", false, -1},
        {"sarnbottle_arrow1_sprite3d", false, -1},
        {"sarnbottle_arrow2_sprite3d", false, -1},
        {"finger_sprite", false, -1},
        {"reload_black_layer", false, 300},
        {"jump_black_layer", false, 300},
        {"sarn_win_ui", false, -1},
        {"sarn_win_text_sprite", true, -1},
    };
    for (const auto& c : cases)
    {
        pf::SceneNode* node = Node(c.name);
        // Stops here on a missing name, as the next line would use the null node.
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->isVisible(), c.shown) << c.name;
        if (c.z >= 0)
        {
            EXPECT_EQ(node->getLocalZOrder(), c.z) << c.name;
        }
    }
    // The white layer lies over the first picture, picture 6 over every other.
    EXPECT_GT(Node("white_layercolor")->getLocalZOrder(), Node("intro_06")->getLocalZOrder());
    EXPECT_GT(Node("intro_01")->getLocalZOrder(), Node("intro_02")->getLocalZOrder());
    EXPECT_EQ(Node("intro_01")->getParent(), scene.get());
    // A child of the background, so its order of 301 counts among that layer's children and not
    // against the pictures at 401 to 411.
    EXPECT_EQ(Node("intro_label")->getParent(), Node("black_bg_layercolor"));
    EXPECT_EQ(Node("dialog_billboard")->getParent(), nullptr) << "kept out of the scene";
    EXPECT_EQ(Node("sarn_win_text_sprite")->getParent(), Node("sarn_win_ui"));
    EXPECT_EQ(Node("wait_button")->getPosition(), pf::Float2(800, 50));
    EXPECT_EQ(Node("skip_button")->getPosition(), pf::Float2(910, 40));
    EXPECT_EQ(Node("skip_button")->getOpacity(), 0) << "only its picture shows";
}

TEST_F(TutorialWidgetsTest, TheMarkersStartHiddenAndTheTargetMarksStayOutside)
{
    StartEmpty();
    pf::SceneNode* markers[] = {
        g_TutorialMgr.m_pPosRing,          g_TutorialMgr.m_pPosArrow,       g_TutorialMgr.m_pPointer,
        g_TutorialMgr.m_pFinger,           g_TutorialMgr.m_pSarnBottleRect, g_TutorialMgr.m_pSarnBottleArrow1,
        g_TutorialMgr.m_pSarnBottleArrow2, g_TutorialMgr.m_pTargetMark1,    g_TutorialMgr.m_pTargetMark2};
    for (pf::SceneNode* marker : markers)
    {
        ASSERT_NE(marker, nullptr);
        EXPECT_FALSE(marker->isVisible());
    }
    EXPECT_EQ(g_TutorialMgr.m_pSarnBottleRect, Node("sarnbottle_rect_sprite3d"));
    EXPECT_EQ(g_TutorialMgr.m_pFinger, Node("finger_sprite"));
    EXPECT_EQ(g_TutorialMgr.m_pPointer->getParent(), scene.get());
    EXPECT_EQ(g_TutorialMgr.m_pTargetMark1->getParent(), nullptr);
    EXPECT_EQ(g_TutorialMgr.m_pTargetMark2->getParent(), nullptr);
    // With no parent yet, this is an offset from whatever node later takes the mark.
    EXPECT_EQ(g_TutorialMgr.m_pTargetMark1->getPosition3D(), pf::Float3(0, 28, 0));
    EXPECT_EQ(g_TutorialMgr.m_pSarnBottleRect->getPosition3D(), pf::Float3(-25, 1, 315));
    EXPECT_EQ(g_TutorialMgr.m_pSarnBottleRect->getCameraMask(), 2);
    // The two-frame markers turn over their frames every half second.
    auto* pointer = dynamic_cast<pf::ImageNode*>(g_TutorialMgr.m_pPointer);
    ASSERT_NE(pointer, nullptr);
    const pf::Rect2 first = pointer->getTextureRect();
    // 0.6 s passes one change of frame and stays short of the second at 1.0 s, which would bring
    // the first picture back.
    rig.AdvanceTime(0.6f);
    EXPECT_NE(pointer->getTextureRect(), first);
}

TEST_F(TutorialWidgetsTest, RotateAndAttackAreOnePicture)
{
    StartEmpty();
    // Two missing nodes would compare equal below, so one is checked first.
    ASSERT_NE(Node("rotate_sprite"), nullptr);
    EXPECT_EQ(Node("attack_sprite"), Node("rotate_sprite"));
}

TEST_F(TutorialWidgetsTest, TheCounterReadsTheGoalAndTheTeamsStartAtNine)
{
    // Two different values, neither of them 9, so the nines below come from the start.
    Cloud::GameData::SetSarnPoint(0);
    Cloud::GameData::SetTormoPoint(2);
    StartEmpty();
    auto* label = dynamic_cast<pf::Label*>(Node("killpoint_label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "0 / 6");
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 9);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 9);
}

TEST_F(TutorialWidgetsTest, TheOverlaysLeaveTheirButtonsLit)
{
    StartEmpty();
    const pf::Extent2 visible = pf::Stage::Get().getVisibleSize();
    const float w = visible.width;
    const float h = visible.height;
    // Whether some shade of the overlay covers the point.
    auto covers = [](pf::SceneNode* overlay, const pf::Float2& p)
    {
        // Takes a shade's position as its lower left corner. The left and bottom edges count as
        // covered and the right and top ones do not, so shades that touch do not overlap.
        for (pf::SceneNode* shade : overlay->getChildren())
        {
            const pf::Float2 at = shade->getPosition();
            const pf::Extent2 size = shade->getContentSize();
            if (p.x >= at.x && p.x < at.x + size.width && p.y >= at.y && p.y < at.y + size.height)
                return true;
        }
        return false;
    };
    pf::SceneNode* reload = Node("reload_black_layer");
    pf::SceneNode* jump = Node("jump_black_layer");
    // The points are measured from the right edge, so they follow the visible width. Going up or
    // to the left from the lit spot meets a shade.
    EXPECT_FALSE(covers(reload, pf::Float2(w - 90, 80))) << "the reload corner";
    EXPECT_TRUE(covers(reload, pf::Float2(w - 90, h - 10)));
    EXPECT_TRUE(covers(reload, pf::Float2(100, 80)));
    // The gap is closed again 40 from the right edge and at a height of 300.
    EXPECT_FALSE(covers(jump, pf::Float2(w - 150, 100))) << "the jump gap";
    EXPECT_TRUE(covers(jump, pf::Float2(w - 40, 100)));
    EXPECT_TRUE(covers(jump, pf::Float2(w - 150, 300)));
}

TEST_F(TutorialWidgetsTest, AMissingPictureLeavesOnlyItsWidgetOut)
{
    pf::AssetRules::Get().MarkMissing("basic16_a4.pvr.ccz");
    // A picture already loaded could still be served from the store, so the store is emptied as
    // well.
    pf::TextureStore::Get().removeAllTextures();
    StartEmpty();
    // These four names all depend on the one picture file marked missing.
    for (const char* name : {"move_sprite", "rotate_sprite", "attack_sprite", "dialog_back"})
        EXPECT_EQ(Node(name), nullptr) << name;
    for (const char* name : {"white_layercolor", "killpoint_label", "finger_sprite", "sarn_win_ui"})
        EXPECT_NE(Node(name), nullptr) << name;
}

// A second tutorial in one run: a marker whose picture cannot be made this time points at nothing
// rather than into the battle that is gone, and the markers kept outside the scene go once.
TEST_F(TutorialWidgetsTest, ASecondTutorialKeepsNothingOfTheFirst)
{
    StartEmpty();
    // The test's own references keep both nodes alive past the tutorial's release, so their counts
    // can still be read. The counts are taken after these references were added.
    pf::Ref<pf::SceneNode> firstMark(g_TutorialMgr.m_pTargetMark1);
    pf::Ref<pf::SceneNode> firstBillboard(Node("dialog_billboard"));
    const std::uint32_t markRefs = firstMark->referenceCount();
    const std::uint32_t billboardRefs = firstBillboard->referenceCount();
    ASSERT_NE(g_TutorialMgr.m_pFinger, nullptr);
    // m_pFinger still holds its old value after this. The second start has to set it to null
    // itself when the new finger cannot be made.
    scene->removeAllChildren();

    pf::AssetRules::Get().MarkMissing("ui_a8.pvr.ccz");
    pf::TextureStore::Get().removeAllTextures();
    pf::Ref<GameScene> second(pf::Create<GameScene>());
    root->addChild(second.get());
    WriteScript(MainList(""));
    g_TutorialMgr.Initialize(second.get());
    EXPECT_EQ(g_TutorialMgr.m_pFinger, nullptr);
    EXPECT_EQ(Node("finger_sprite"), nullptr);
    // Exactly one reference was the tutorial's, and the second start gave it back.
    EXPECT_EQ(firstMark->referenceCount(), markRefs - 1);
    EXPECT_EQ(firstBillboard->referenceCount(), billboardRefs - 1);
    // The first mark is still alive here, so its address cannot have been reused and a different
    // pointer cannot be the old node.
    EXPECT_NE(g_TutorialMgr.m_pTargetMark1, firstMark.get());

    // A clear run again releases nothing more.
    g_TutorialMgr.Clear();
    // The second call must find nothing left to release; the count would otherwise drop once more.
    g_TutorialMgr.Clear();
    EXPECT_EQ(firstMark->referenceCount(), markRefs - 1);
    second->removeFromParent();
}

} // namespace
