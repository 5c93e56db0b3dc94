/*
 * Checks the picture helpers by what they leave on an image node: its texture, texture rectangle
 * or content size. Every test creates a rig before it touches the engine, and the inputs that
 * cannot be used must leave the node as it was.
 */
#include "UtilFunction/UtilImage.h"

#include "pf/Assets.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{

TEST(UtilImageTest, TitlePictureFollowsTheEventSetting)
{
    pf::test::Rig rig;
    EXPECT_EQ(UtilImage::GetTitleImageName(), "loading_title_a0.pvr.ccz");
    // The setting is read on each call, so the name changes at once without a reload.
    rig.Prefs().SetBool("MEA", true);
    EXPECT_EQ(UtilImage::GetTitleImageName(), "loading_title_event_a0.pvr.ccz");
    pf::ImageNode* title = UtilImage::CreateTitleImage();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getTexture()->getPath(), "loading_title_event_a0.pvr.ccz");
}

TEST(UtilImageTest, RescaleSpansTheVisibleWidth)
{
    pf::test::Rig rig;
    pf::TextureBook::Get().Register("wide.png", pf::Extent2(480, 100));
    pf::ImageNode* image = pf::ImageNode::create("wide.png");
    UtilImage::RescaleImageFromAspectRatio(image);
    // Width 480 grows to the visible 960, a factor of 2, and the height follows from 100 to 200.
    EXPECT_EQ(image->getContentSize(), pf::Extent2(960, 200));
    UtilImage::RescaleImageFromAspectRatio(nullptr);
    // A node without a picture has width 0, from which no factor can be derived, so it stays as it
    // is.
    pf::ImageNode* empty = pf::ImageNode::create();
    UtilImage::RescaleImageFromAspectRatio(empty);
    EXPECT_EQ(empty->getContentSize(), pf::Extent2(0, 0));
}

TEST(UtilImageTest, SkillIconCells)
{
    pf::test::Rig rig;
    pf::ImageNode* icon = pf::ImageNode::create("other.png");
    ASSERT_TRUE(UtilImage::Skill::SettingSkillIcon(icon, 1));
    EXPECT_EQ(icon->getTexture()->getPath(), "basic7_a4.pvr.ccz");
    EXPECT_EQ(icon->getTextureRect(), pf::Rect2(0, 0, 80, 80));
    ASSERT_TRUE(UtilImage::Skill::SettingSkillIcon(icon, 8));
    // y is 81 for an 80-high cell, which leaves one texel between the rows.
    EXPECT_EQ(icon->getTextureRect(), pf::Rect2(80, 81, 80, 80));
    EXPECT_FALSE(UtilImage::Skill::SettingSkillIcon(nullptr, 1));
}

TEST(UtilImageTest, MissingSkillAtlasLeavesTheIcon)
{
    pf::test::Rig rig;
    pf::AssetRules::Get().MarkMissing("basic7_a4.pvr.ccz");
    pf::ImageNode* icon = pf::ImageNode::create("other.png", pf::Rect2(1, 2, 3, 4));
    EXPECT_FALSE(UtilImage::Skill::SettingSkillIcon(icon, 3));
    EXPECT_EQ(icon->getTexture()->getPath(), "other.png");
    EXPECT_EQ(icon->getTextureRect(), pf::Rect2(1, 2, 3, 4));
}

} // namespace
