// The town's stick on the login road: the sample scripts' walks reach the stick past the HUD, the
// player walks on the town's floors without falling, and the walk west into the camping ground brings
// the camping track after the park's fade.
#include "OnlineTownFixture.h"

#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace
{

using headless::HeadlessHost;

// Below this the town reports the player fallen out of it.
constexpr float kTownFallHeight = -50.0f;

class OnlineTownWalkTest : public testsupport::OnlineTownFixture
{
protected:
    OnlineTownWalkTest() : OnlineTownFixture("pftownwalk", "walk-key", testsupport::TownTodayAccount(true)) {}

    struct Walk
    {
        HeadlessHost::Summary summary;
        bool inTown = false;
        float lowest = std::numeric_limits<float>::max();
        float farthest = 0.0f;
        pf::Float3 last;
        int zone = -1;
    };

    Walk Play(const char* script, int frames)
    {
        Walk walk;
        HeadlessHost host;
        std::string error;
        EXPECT_TRUE(host.Setup(Options(script, frames), error)) << error;
        host.SetWallClockPacing(false);
        host.SetEcho(false);
        host.SetFrameHook(
            [&](long long)
            {
                m_road.Pump();
                const UserInfor* me = UserInfoManager::MyClient;
                if (TownRuns() && me != nullptr && me->pCharModel != nullptr)
                {
                    walk.inTown = true;
                    walk.last = me->vPosition;
                    walk.lowest = std::min(walk.lowest, me->vPosition.y);
                    walk.farthest =
                        std::max(walk.farthest, pf::Float3(me->vPosition.x, 0.0f, me->vPosition.z).length());
                    walk.zone = Common::GetMyClientData()->iTownMusic[0];
                }
                return true;
            });
        walk.summary = host.Run();
        return walk;
    }
};

bool Printed(const HeadlessHost::Summary& s, const std::string& text)
{
    return std::any_of(s.match.begin(), s.match.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(OnlineTownWalkTest, TheWalkWestReachesTheCampingGroundAndItsTrack)
{
    const Walk walk = Play("online-town-walk.txt", 2400);
    ASSERT_TRUE(walk.inTown) << HeadlessHost::Describe(walk.summary);
    EXPECT_GT(walk.lowest, kTownFallHeight);
    // Camping lies from x -240 to -80 round the middle line.
    EXPECT_LT(walk.last.x, -80.0f);
    EXPECT_GT(walk.last.x, -240.0f);
    EXPECT_NEAR(walk.last.z, 0.0f, 1.0f);
    EXPECT_EQ(walk.zone, 3);
    EXPECT_TRUE(Printed(walk.summary, ": music BGM_Park01.ogg, looped"))
        << HeadlessHost::Describe(walk.summary);
    EXPECT_TRUE(Printed(walk.summary, ": music BGM_Camping01.ogg, looped"))
        << HeadlessHost::Describe(walk.summary);
}

// The walk, turn and jump of the town's own script: the stick at its fixed place is not under the
// HUD's toy list, and the player comes down on the park's floor.
TEST_F(OnlineTownWalkTest, TheTownScriptsWalkWalksAndStaysOnTheFloor)
{
    const Walk walk = Play("online-town.txt", 1800);
    ASSERT_TRUE(walk.inTown) << HeadlessHost::Describe(walk.summary);
    EXPECT_GT(walk.farthest, 30.0f);
    EXPECT_GT(walk.lowest, kTownFallHeight);
    EXPECT_NEAR(walk.last.y, 0.0f, 0.01f);
    EXPECT_EQ(walk.zone, 0);
}

} // namespace
