// The local player's full-screen skill pictures: placed by the visible size, played once, gone at
// their end.
#include "SkillFixture.h"

#include "App/GameSoundMgr.h"

#include "pf/Actions.h"

#include <algorithm>

namespace battletest
{
namespace
{

// Plays the local player's full-screen skill effects on a live scene and checks where each picture
// appears, which texture rectangle it starts with and when it leaves. SetUp widens the stage, so
// the visible middle differs from the design middle. Each test starts an effect, collects its
// pictures from the scene's children and moves the rig's clock to moments on either side of an
// expected end. SkillPictureTest runs one body over a table of PictureCase rows, while the
// overlapping use and the kill flash have timelines of their own.
class SkillAnimationTest : public SkillFixture
{
protected:
    void SetUp() override
    {
        SkillFixture::SetUp();
        // A wider screen than the design: 1152 x 540 visible.
        pf::Stage::Get().setFrameSize(pf::Extent2(1280.0f, 600.0f));
        pf::Stage::Get().setDesignResolutionSize(pf::Extent2(960.0f, 540.0f),
                                                 pf::ResolutionPolicy::FixedHeight);
        // Read after both stage calls because it depends on them: fixed height gives 1280 * 540 /
        // 600 = 1152 wide, so the middle is (576, 270).
        visible = pf::Stage::Get().getVisibleSize();
    }

    // Looks through the scene's direct children and keeps images whose texture path contains
    // "effect". The captain mark is also a direct child, but its texture is "ui_a8.pvr.ccz", so it
    // isn't counted. The pointers are borrowed and must not be used once a picture has ended.
    std::vector<pf::ImageNode*> Pictures() const
    {
        std::vector<pf::ImageNode*> found;
        for (pf::SceneNode* child : scene->getChildren())
            if (auto* image = dynamic_cast<pf::ImageNode*>(child))
                if (image->getTexture() != nullptr &&
                    image->getTexture()->getPath().find("effect") != std::string::npos)
                    found.push_back(image);
        return found;
    }

    pf::Extent2 visible;
};

struct PictureCase
{
    const char* name;
    // A plain function pointer, which is why the lambdas in the table carry a leading plus: it
    // turns a lambda without captures into one.
    void (*play)(GameScene&);
    const char* texture;
    pf::Rect2 first;
    pf::Float2 anchor;
    // Distance from the middle of the visible screen, not from a corner.
    pf::Float2 offset;
    float scale;
    // Length of the whole play. The test looks 0.04 s before and 0.04 s after it, so a row must be
    // exact to within that margin.
    float seconds;
};

class SkillPictureTest : public SkillAnimationTest, public ::testing::WithParamInterface<PictureCase>
{
};

TEST_P(SkillPictureTest, PlaysOnceOverTheMiddleOfTheVisibleScreen)
{
    const PictureCase& c = GetParam();
    // At a width of 960 a picture placed by the design size would land on the same spot, and the
    // position checks below would prove nothing.
    ASSERT_NE(visible.width, 960.0f);
    c.play(*scene);
    const std::vector<pf::ImageNode*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    pf::ImageNode* picture = pictures[0];
    EXPECT_NE(picture->getTexture()->getPath().find(c.texture), std::string::npos);
    EXPECT_EQ(picture->getTextureRect(), c.first);
    EXPECT_FLOAT_EQ(picture->getPosition().x, visible.width / 2 + c.offset.x);
    EXPECT_FLOAT_EQ(picture->getPosition().y, visible.height / 2 + c.offset.y);
    EXPECT_FLOAT_EQ(picture->getScale(), c.scale);
    EXPECT_NEAR(picture->getAnchorPoint().x, c.anchor.x, 1e-5f);
    EXPECT_NEAR(picture->getAnchorPoint().y, c.anchor.y, 1e-5f);

    // For Blade's 0.25 s this looks at 0.21 s, where the picture must still be there, and then at
    // 0.29 s, where it must be gone.
    m_rig.AdvanceTime(c.seconds - 0.04f);
    EXPECT_EQ(Pictures().size(), 1u) << "still playing";
    m_rig.AdvanceTime(0.08f);
    EXPECT_TRUE(Pictures().empty());
}

// The calls name GameScene explicitly to bypass virtual dispatch: SkillScene overrides
// PlayBebeSkillEffect with a recorder that would show no picture. Mago's anchor is 1 - 275 / 280,
// about 0.018, and its offset puts it at y = 270 - 250 = 20.
INSTANTIATE_TEST_SUITE_P(
    Pictures, SkillPictureTest,
    ::testing::Values(
        PictureCase{"Blade", +[](GameScene& s) { s.GameScene::PlayBladeSkillEffect(); }, "effect9_a4",
                    pf::Rect2(0, 0, 500, 280), pf::Float2(0.5f, 0.5f), pf::Float2(0, 0), 2.0f, 0.25f},
        PictureCase{"Mago", +[](GameScene& s) { s.GameScene::PlayMagoSkillEffect(); }, "effect11_a8",
                    pf::Rect2(0, 0, 500, 280), pf::Float2(0.5f, 1.0f - 275.0f / 280.0f), pf::Float2(0, -250),
                    2.5f, 0.3f},
        PictureCase{"Plug", +[](GameScene& s) { s.GameScene::PlayPlugSkillEffect(); }, "effect14_a8",
                    pf::Rect2(0, 300, 500, 280), pf::Float2(0.5f, 0.5f), pf::Float2(0, 0), 2.0f, 0.2f},
        PictureCase{"Vivelly", +[](GameScene& s) { s.GameScene::PlayVivellySkillEffect(); }, "effect20_a8",
                    pf::Rect2(0, 0, 500, 280), pf::Float2(0.5f, 0.5f), pf::Float2(0, 0), 2.0f, 0.2f},
        PictureCase{"Cooker", +[](GameScene& s) { s.GameScene::PlayCookerSkillEffect(); }, "effect22_a8",
                    pf::Rect2(0, 0, 500, 280), pf::Float2(0.5f, 0.5f), pf::Float2(0, 0), 2.0f, 0.2f},
        PictureCase{"Bebe", +[](GameScene& s) { s.GameScene::PlayBebeSkillEffect(); }, "effect26_a8",
                    pf::Rect2(0, 0, 500, 280), pf::Float2(0.5f, 0.5f), pf::Float2(0, 0), 2.0f, 0.42f}),
    [](const ::testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

// Blade plays 0.25 s. The first use ends at 0.25 s and the second, begun at 0.1 s, at 0.35 s, so
// the looks at 0.1, 0.3 and 0.4 s find two, one and no pictures.
TEST_F(SkillAnimationTest, TwoUsesShowTwoPicturesThatEachEndOnTheirOwn)
{
    scene->PlayBladeSkillEffect();
    m_rig.AdvanceTime(0.1f);
    scene->PlayBladeSkillEffect();
    EXPECT_EQ(Pictures().size(), 2u);
    m_rig.AdvanceTime(0.2f);
    EXPECT_EQ(Pictures().size(), 1u);
    m_rig.AdvanceTime(0.1f);
    EXPECT_TRUE(Pictures().empty());
}

TEST_F(SkillAnimationTest, TheKillFlashSoundsAfterItsFramesAndFadesOutByOnePointTwoEightSeconds)
{
    GameSoundMgr::s_inst.PreloadSkillSounds();
    // Searches the whole log again on each call, so the same check serves before and after the
    // sound is due.
    auto sounded = [this]
    {
        const auto& log = m_rig.Audio().Log();
        return std::any_of(log.begin(), log.end(),
                           [](const pf::AudioRecorder::Event& e)
                           { return e.file == "skill_effect18_a.ogg"; });
    };
    scene->GameScene::PlayBladeKillSkillEffect();
    const std::vector<pf::ImageNode*> pictures = Pictures();
    ASSERT_EQ(pictures.size(), 1u);
    pf::ImageNode* flash = pictures[0];
    EXPECT_EQ(flash->getTextureRect(), pf::Rect2(0, 810, 200, 200));
    EXPECT_FLOAT_EQ(flash->getPosition().x, visible.width / 2 - 80);
    EXPECT_FLOAT_EQ(flash->getScale(), 1.0f);
    EXPECT_NEAR(flash->getAnchorPoint().y, 0.5f, 1e-5f);

    // The clock stands at 0.34 s here, then at 0.44 s for the sound, 1.04 s for the fade and 1.34
    // s for the end, just past the 1.28 s of the name.
    m_rig.AdvanceTime(0.34f);
    EXPECT_EQ(flash->getTextureRect(), pf::Rect2(600, 810, 200, 200)) << "the last frame stays";
    EXPECT_FALSE(sounded());
    m_rig.AdvanceTime(0.1f);
    EXPECT_TRUE(sounded());
    m_rig.AdvanceTime(0.6f);
    EXPECT_EQ(Pictures().size(), 1u);
    EXPECT_LT(flash->getOpacity(), 255);
    // The flash pointer is not read after this step, since its node is expected to have left the
    // scene.
    m_rig.AdvanceTime(0.3f);
    EXPECT_TRUE(Pictures().empty());
}

} // namespace
} // namespace battletest
