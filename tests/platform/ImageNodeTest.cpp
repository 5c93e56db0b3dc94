/*
 * Checks how images get their texture and size, and what happens when a file can't be loaded. The
 * texture book supplies sizes for files, the frame book named cuts of them, and the asset policy
 * decides whether an unknown file gets a default size or fails. The rig is created first in each
 * test, and files are registered or marked missing before the nodes that use them, since a node
 * looks its image up when it is created. Later tests read the drawn frames to see which texture
 * was shown.
 */
#include "pf/Actions.h"
#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Draw.h"
#include "pf/Scene.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"
#include "support/ParamNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{

using pf::AssetPolicy;
using pf::Extent2;
using pf::ImageNode;

// One row of the load table: how the file is known, and the size the nodes must end up with.
// Registration and the missing mark are separate, so a file can have both.
struct ImageCase
{
    const char* name;
    AssetPolicy policy;
    std::string file;
    std::optional<Extent2> registered; // size in the texture book
    bool markedMissing;
    std::optional<Extent2> size; // none: no node
};

void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImageNodeLoadTest : public ::testing::TestWithParam<ImageCase>
{
};

// Puts one file through four node types, which must agree: either all of them exist or none does.
TEST_P(ImageNodeLoadTest, ImageThatCannotBeLoadedGivesNoNode)
{
    const ImageCase& c = GetParam();
    pf::test::RigOptions options;
    options.policy = c.policy;
    pf::test::Rig rig(options);
    // Has to come before the create calls below, which already need the size.
    if (c.registered)
        pf::TextureBook::Get().Register(c.file, *c.registered);
    if (c.markedMissing)
        pf::AssetRules::Get().MarkMissing(c.file);

    ImageNode* image = ImageNode::create(c.file);
    pf::NineSliceImage* nine = pf::NineSliceImage::create(c.file);
    pf::Billboard* board = pf::Billboard::create(c.file);
    // Has a size of its own, so only its existence is checked and not its size.
    pf::TextInput* input = pf::TextInput::create({100, 30}, c.file);
    if (!c.size)
    {
        EXPECT_EQ(image, nullptr);
        EXPECT_EQ(nine, nullptr);
        EXPECT_EQ(board, nullptr);
        EXPECT_EQ(input, nullptr);
        // The store refuses the file as well, so the failure lies in loading and not in the node
        // types.
        EXPECT_EQ(pf::TextureStore::Get().addImage(c.file), nullptr);
        EXPECT_FALSE(rig.Log().Lines(pf::LogPriority::Error, pf::TextureStore::kLogTag).empty());
        return;
    }
    ASSERT_NE(image, nullptr);
    ASSERT_NE(nine, nullptr);
    ASSERT_NE(board, nullptr);
    EXPECT_NE(input, nullptr);
    EXPECT_EQ(image->getContentSize(), *c.size);
    EXPECT_EQ(nine->getContentSize(), *c.size);
    EXPECT_EQ(board->getContentSize(), *c.size);
}

// Under the lenient policy an unknown png counts as 256 x 256 and a .pvr.ccz archive as 1024 x
// 1024; under the strict one unknown files fail. A missing mark beats registration under both, and
// an empty name fails even when lenient.
INSTANTIATE_TEST_SUITE_P(
    Policies, ImageNodeLoadTest,
    ::testing::ValuesIn(std::vector<ImageCase>{
        {"lenient unknown png", AssetPolicy::Lenient, "a.png", std::nullopt, false, Extent2{256, 256}},
        {"lenient unknown archive", AssetPolicy::Lenient, "ui_a8.pvr.ccz", std::nullopt, false,
         Extent2{1024, 1024}},
        {"lenient registered", AssetPolicy::Lenient, "b.png", Extent2{64, 32}, false, Extent2{64, 32}},
        {"lenient marked missing", AssetPolicy::Lenient, "c.png", std::nullopt, true, std::nullopt},
        {"lenient registered but marked missing", AssetPolicy::Lenient, "d.png", Extent2{8, 8}, true,
         std::nullopt},
        {"strict unknown", AssetPolicy::Strict, "a.png", std::nullopt, false, std::nullopt},
        {"strict registered", AssetPolicy::Strict, "b.png", Extent2{64, 32}, false, Extent2{64, 32}},
        {"strict marked missing", AssetPolicy::Strict, "d.png", Extent2{8, 8}, true, std::nullopt},
        {"empty name", AssetPolicy::Lenient, "", std::nullopt, false, std::nullopt},
    }),
    testsupport::CaseName());

TEST(ImageNodeTest, RectanglesFrameCutsAndRawTextures)
{
    pf::test::RigOptions options;
    // Strict, so that a name nobody registered really fails; the lenient policy would invent a
    // texture for "loose.png".
    options.policy = AssetPolicy::Strict;
    pf::test::Rig rig(options);
    pf::TextureBook::Get().Register("atlas.png", Extent2{512, 512});
    pf::FrameBook::Get().Register("icon_star", "atlas.png", pf::Rect2(10, 20, 30, 40));

    ImageNode* part = ImageNode::create("atlas.png", pf::Rect2(0, 0, 16, 24));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->getContentSize(), (Extent2{16, 24}));

    ImageNode* star = ImageNode::createWithFrameCutName("icon_star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getContentSize(), (Extent2{30, 40}));
    // A cut doesn't get a texture of its own but shares the atlas stored under its file name.
    EXPECT_EQ(star->getTexture(), pf::TextureStore::Get().getTextureForKey("atlas.png"));

    // An unknown cut name falls back to a whole-texture file of that name.
    EXPECT_EQ(ImageNode::createWithFrameCutName("loose.png"), nullptr);
    // The same call failed a moment ago and now succeeds, so a failed load isn't remembered
    // against the name.
    pf::TextureBook::Get().Register("loose.png", Extent2{12, 14});
    ImageNode* loose = ImageNode::createWithFrameCutName("loose.png");
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->getContentSize(), (Extent2{12, 14}));

    // Changing the texture to a file that cannot load keeps the old one.
    EXPECT_FALSE(star->setTexture("nothing.png"));
    EXPECT_EQ(star->getContentSize(), (Extent2{30, 40}));

    // Raw RGBA: exactly w * h * 4 bytes or more, else none.
    const std::vector<std::uint8_t> pixels(32 * 32 * 4, 0x7F);
    // 32 * 32 * 4 = 4096 bytes are needed: 4095 are refused, and so is a width of 0 even though
    // there is plenty of data.
    EXPECT_EQ(pf::Texture::createWithData(pixels.data(), pixels.size() - 1, 32, 32), nullptr);
    EXPECT_EQ(pf::Texture::createWithData(pixels.data(), pixels.size(), 0, 32), nullptr);
    pf::Texture* raw = pf::Texture::createWithData(pixels.data(), pixels.size(), 32, 32);
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->getPixels().size(), 4096u);
    ImageNode* mark = ImageNode::createWithTexture(raw);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getContentSize(), (Extent2{32, 32}));

    // A nine-slice image takes the whole texture for a zero rectangle only: a bar cut to no width stays
    // empty.
    pf::NineSliceImage* bar = pf::NineSliceImage::create("atlas.png", pf::Rect2(10, 20, 30, 40));
    ASSERT_NE(bar, nullptr);
    // Only the width is 0 here, so the rectangle is taken as it is and the size becomes 0 x 40.
    // The all-zero rectangle further down gives the full 512 x 512 instead.
    ASSERT_TRUE(bar->setTexture("atlas.png", pf::Rect2(10, 20, 0, 40)));
    EXPECT_EQ(bar->getTextureRect(), pf::Rect2(10, 20, 0, 40));
    EXPECT_EQ(bar->getContentSize(), (Extent2{0, 40}));
    ASSERT_TRUE(bar->setTexture("atlas.png", pf::Rect2()));
    EXPECT_EQ(bar->getContentSize(), (Extent2{512, 512}));
}

TEST(ImageNodeTest, TextureBookJsonSkipsFaultyEntries)
{
    pf::test::RigOptions options;
    options.policy = AssetPolicy::Strict;
    pf::test::Rig rig(options);
    pf::TextureBook& book = pf::TextureBook::Get();
    EXPECT_FALSE(book.LoadJson("{\"textures\": {", "broken.json"));
    // Returns false because some entries are faulty, yet keeps the good ones: ok.png and f1 can be
    // used afterwards.
    EXPECT_FALSE(book.LoadJson(R"({"textures": {"ok.png": {"size": [20, 10]}, "bad.png": {"size": [-1, 4]},
                                   "worse.png": 3},
                                   "frames": {"f1": {"texture": "ok.png", "rect": [1, 2, 3, 4]},
                                              "f2": {"rect": [0, 0, 1, 1]}}})",
                               "book.json"));
    // One error for the text that doesn't parse, then one each for bad.png with its negative size,
    // worse.png that is no object, and f2 that names no texture.
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Error, pf::TextureBook::kLogTag).size(), 4u);
    ASSERT_NE(book.Find("ok.png"), nullptr);
    EXPECT_EQ(book.Find("ok.png")->size, (Extent2{20, 10}));
    EXPECT_EQ(book.Find("bad.png"), nullptr);
    ImageNode* f1 = ImageNode::createWithFrameCutName("f1");
    ASSERT_NE(f1, nullptr);
    // The rectangle is x, y, width, height, so [1, 2, 3, 4] gives a 3 x 4 image.
    EXPECT_EQ(f1->getContentSize(), (Extent2{3, 4}));
    EXPECT_EQ(ImageNode::createWithFrameCutName("f2"), nullptr);
}

TEST(ImageNodeTest, ButtonWithMissingImageStillExistsWithoutThatFace)
{
    pf::test::Rig rig;
    pf::AssetRules::Get().MarkMissing("gone.png");
    pf::TextureBook::Get().Register("normal.png", Extent2{112, 44});
    // The files are for the normal, pressed and disabled faces, in that order. Only the pressed
    // one can't be loaded.
    pf::Button* button = pf::Button::create("normal.png", "gone.png", "normal.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), (Extent2{112, 44}));
    EXPECT_EQ(button->getFaceTexture(pf::Button::Face::Pressed), nullptr);
    EXPECT_TRUE(rig.Log().Contains("gone.png"));
    button->setEnabled(false);
    // The shown face follows the enabled state at once, without a frame in between.
    EXPECT_EQ(button->getShownFace(), pf::Button::Face::Disabled);
    // Nine-slice buttons keep the size they are given.
    button->setScale9Enabled(true);
    // Set before the texture is loaded again: the 112 x 44 file must not replace the 200 x 60
    // given here.
    button->setContentSize({200, 60});
    button->loadTextureNormal("normal.png");
    EXPECT_EQ(button->getContentSize(), (Extent2{200, 60}));
}

TEST(ImageNodeTest, FramesRecordTheTexturesDrawn)
{
    pf::test::Rig rig;
    auto* scene = pf::ScreenRoot::create();
    rig.Stage().runWithScene(scene);
    ImageNode* image = ImageNode::create("effect.png");
    image->setName("image");
    pf::Button* button = pf::Button::create("up.png", "down.png", "off.png");
    button->setName("button");
    scene->addChild(image);
    scene->addChild(button);
    // Frames are recorded as the rig advances, so nothing can be looked up before this step.
    rig.Advance();
    const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
    ASSERT_NE(frame.findByName("image"), nullptr);
    EXPECT_EQ(frame.findByName("image")->texture, "effect.png");
    EXPECT_EQ(frame.findByName("button")->texture, "up.png");
    button->setEnabled(false);
    rig.Advance();
    // Asks for the last frame again, since the button's change shows in the newly drawn one.
    EXPECT_EQ(rig.Draw().LastFrame().findByName("button")->texture, "off.png");
}

TEST(ImageNodeTest, FrameAnimationShowsEachCutAndKeepsTheLast)
{
    pf::test::Rig rig;
    auto* scene = pf::ScreenRoot::create();
    rig.Stage().runWithScene(scene);
    // Starts with no texture at all, so whatever is found on it at the end came from the
    // animation.
    ImageNode* image = ImageNode::create();
    scene->addChild(image);
    auto* animation = pf::FrameAnimation::create(0.1f);
    animation->addFrame("fx.png", pf::Rect2(0, 0, 10, 10));
    animation->addFrame("fx.png", pf::Rect2(10, 0, 20, 10));
    image->runAction(pf::FramePlayer::create(animation));
    // Two cuts of 0.1 s last 0.2 s, so 0.5 s in steps of 0.05 s runs well past the end. The second
    // cut must still be there, with the node's size following it to 20 x 10.
    rig.AdvanceTime(0.5f, 0.05f);
    ASSERT_NE(image->getTexture(), nullptr);
    EXPECT_EQ(image->getTexture()->getPath(), "fx.png");
    EXPECT_EQ(image->getTextureRect(), pf::Rect2(10, 0, 20, 10));
    EXPECT_EQ(image->getContentSize(), (Extent2{20, 10}));
}

} // namespace
