// The shared layout constants: the icon table's shape and the entries other code leans on.
#include "Map/LayoutConstants.h"

#include <gtest/gtest.h>

namespace
{

TEST(LayoutConstantsTest, IconTableRowsEndInZeroRectangles)
{
    // Number of filled entries at the start of each row; the last two rows have none. Adding an
    // icon means raising its row's count here.
    const std::size_t given[LayoutConstants::kIconTableRows] = {27, 12, 29, 30, 30, 0, 0};
    for (std::size_t row = 0; row < LayoutConstants::kIconTableRows; ++row)
    {
        SCOPED_TRACE(row);
        for (std::size_t column = 0; column < LayoutConstants::kIconTableColumns; ++column)
        {
            const pf::Rect2& rect = LayoutConstants::kIconTable[row][column];
            // Filled entries come first without gaps, so one count per row separates them from the
            // padding. Row 0 is filled in columns 0 to 26 and zero from 27 on.
            if (column < given[row])
            {
                // A width above zero tells a filled entry from padding, which would pass the two
                // limits below as well.
                EXPECT_GT(rect.size.width, 0.0f) << column;
                EXPECT_LE(rect.origin.x + rect.size.width, 1024.0f) << column;
                EXPECT_LE(rect.origin.y + rect.size.height, 1024.0f) << column;
            }
            else
                EXPECT_EQ(rect, pf::Rect2()) << column;
        }
    }
    EXPECT_EQ(LayoutConstants::kIconTable[0][0], pf::Rect2(0, 0, 110, 60));
    EXPECT_EQ(LayoutConstants::kIconTable[0][2], pf::Rect2(320, 0, 140, 60));
    EXPECT_EQ(LayoutConstants::kIconTable[3][1], pf::Rect2(80, 220, 80, 80));
    EXPECT_EQ(LayoutConstants::kIconTable[4][1], pf::Rect2(80, 0, 80, 110));
}

TEST(LayoutConstantsTest, PivotsAndGroundPoints)
{
    // Only the strip's first two pictures have a pivot, the second at the origin.
    EXPECT_EQ(LayoutConstants::kFourFrameStripPivots[0], pf::Float2(130, 917));
    EXPECT_EQ(LayoutConstants::kFourFrameStripPivots[1], pf::Float2(0, 0));
    // The points lie on the plane y = 0, and the x and z limits are inclusive.
    for (const pf::Float3& p : LayoutConstants::kGroundPoints)
    {
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_TRUE(p.x >= -86 && p.x <= 94) << p.x;
        EXPECT_TRUE(p.z >= -69 && p.z <= 65) << p.z;
    }
    EXPECT_EQ(LayoutConstants::kZero, pf::Float3());
    EXPECT_STREQ(LayoutConstants::kDefaultSection, "Default");
}

} // namespace
