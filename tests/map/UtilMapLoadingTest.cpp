// The loading pictures by mode, with the two slots that have their own, and the captions that need
// a language text.
#include "Map/UtilMap.h"
#include "Reference/ReferenceManager.h"

#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

namespace
{
// The length test runs first because sizes are unsigned: with a shorter s, the subtraction would
// wrap round to a huge offset and compare would throw. An empty tail matches every string.
bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

// The slot changes the picture only together with a mode: slot 13 gives the container picture in
// mode 1 but the escort one in mode 2, and slot 17 has its own in mode 0.
TEST(UtilMapLoadingTest, PicturesByModeAndSlot)
{
    pf::test::Rig rig;
    const struct
    {
        unsigned char mode;
        unsigned char slot;
        const char* file; // none: no picture
    } cases[] = {
        {0, 0, "loading_mode_assult_a0.pvr.ccz"},
        {0, 17, "loading_mode_new_assult.a0.pvr.ccz"},
        {1, 2, "loading_mode_death_a0.pvr.ccz"},
        {1, 13, "loading_mode_container_a0.pvr.ccz"},
        {2, 13, "loading_mode_escort_a0.pvr.ccz"},
        {6, 0, "loading_mode_battle_a0.pvr.ccz"},
        {10, 0, "loading_mode_battle_a0.pvr.ccz"},
        {11, 0, "loading_mode_escort_night_a0.pvr.ccz"},
        {13, 18, "loading_mode_village_a0.pvr.ccz"},
        {16, 0, "loading_mode_museumassult_a0.pvr.ccz"},
        {8, 0, nullptr},
        {14, 0, nullptr},
        {17, 0, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        pf::ImageNode* picture = UtilMap::CreateLoadingImage(c.mode, c.slot);
        // Rows without a file must leave the loop here, since the ASSERT below would end the whole
        // test on their null picture.
        if (c.file == nullptr)
        {
            EXPECT_EQ(nullptr, picture);
            continue;
        }
        ASSERT_NE(nullptr, picture);
        // The texture is checked before the next line reads its path through the pointer.
        ASSERT_NE(nullptr, picture->getTexture());
        EXPECT_TRUE(EndsWith(picture->getTexture()->getPath(), c.file)) << picture->getTexture()->getPath();
    }
}

TEST(UtilMapLoadingTest, NoCaptionWithoutAModeTextOrALanguageText)
{
    pf::test::Rig rig;
    // Modes 8 and 12 are asked before the language table is released below, so these nulls do not
    // depend on that release.
    EXPECT_EQ(nullptr, UtilMap::CreateModeTextLabel(8, 50, {0, 0}));
    EXPECT_EQ(nullptr, UtilMap::CreateModeTextLabel(12, 50, {0, 0}));
    // Without a language table mode 0's text 237 is missing.
    ReferenceManager::Language.Release();
    EXPECT_EQ(nullptr, UtilMap::CreateModeTextLabel(0, 50, {0, 0}));
}
