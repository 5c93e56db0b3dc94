// The host's line for the town HUD's banner: reported as the town starts and at each step of the
// carousel, every 4 s.
#include "MatchWatch.h"

#include "ui/TownFixture.h"

#include "Reference/ReferenceManager.h"
#include "UI/Lobby/UILobbyHUD.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class TownBannerWatchTest : public TownFixture
{
protected:
    // The shop rows must be in the table before Build(), because the town takes its banners from
    // what stands there when it is built.
    void SetUp() override
    {
        constexpr auto kSize = static_cast<std::uint64_t>(sizeof(StShopHeroPackageData));
        // The header carries one row's size, the row count of 4 and the total size, so it has to
        // agree with the loop below.
        ReferenceManager::ShopTable.AllocShopHeroPackageData(StBinaryFileHeader{kSize, 4, kSize * 4});
        for (int i = 0; i < 4; ++i)
        {
            StShopHeroPackageData row{};
            row.m_nID = i + 1;
            ReferenceManager::ShopTable.InsertShopHeroPackageData(i, row);
        }
        Build();
    }
    // ShopTable is static and outlives the fixture, so the rows are released for the tests that
    // follow.
    void TearDown() override { ReferenceManager::ShopTable.Release(); }
    // One Look can also report other town lines, so these are filtered out and the tests compare
    // banner lines alone.
    std::vector<std::string> BannerLines(long long frame)
    {
        std::vector<std::string> lines;
        watch.Look(frame, lines);
        std::vector<std::string> banners;
        for (const std::string& line : lines)
            if (line.find("town banner") != std::string::npos)
                banners.push_back(line);
        return banners;
    }

    headless::MatchWatch watch;
};

TEST_F(TownBannerWatchTest, TheBannerAsItSteps)
{
    EXPECT_EQ(BannerLines(1), std::vector<std::string>{"frame 1: town banner: 0"});
    EXPECT_TRUE(BannerLines(2).empty()) << "reported once";
    // 3.9 s stays short of the 4 s step; 0.2 s more makes 4.1 s and one step, and a further 4.0 s
    // passes the second at 8 s.
    rig.AdvanceTime(3.9f, 0.05f);
    EXPECT_TRUE(BannerLines(3).empty());
    rig.AdvanceTime(0.2f, 0.05f);
    EXPECT_EQ(BannerLines(4), std::vector<std::string>{"frame 4: town banner: 1"});
    rig.AdvanceTime(4.0f, 0.05f);
    EXPECT_EQ(BannerLines(5), std::vector<std::string>{"frame 5: town banner: 2"});
}

} // namespace
