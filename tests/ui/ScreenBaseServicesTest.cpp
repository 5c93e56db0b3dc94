// The screen base's per-frame booster countdown, chat filter test, platform bytes and debug log.
#include "ScreenFixture.h"

#include "Cloud/GameData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include "pf/Visual2D.h"

#include <array>
#include <cstring>

namespace
{

// Clears the shared state that the screen's services read: client data, booster seconds, local
// player and debug flag.
class ScreenServicesTest : public ScreenFixture
{
protected:
    ScreenServicesTest()
    {
        *Common::GetMyClientData() = MyClientData{};
        // The accumulator is static and shared by the screens, so seconds left from an earlier
        // test would bring the next minute forward.
        CommonScene::SetBoosterAccumulator(0.0f);
    }
    ~ScreenServicesTest() override
    {
        *Common::GetMyClientData() = MyClientData{};
        CommonScene::SetBoosterAccumulator(0.0f);
        // The chat test points this at a local variable that is gone once the test body ends, so
        // it is cleared before the base fixture goes away.
        UserInfoManager::MyClient = nullptr;
        Cloud::GameData::SetIsDebugFlag(false);
    }
};

struct BoosterCase
{
    std::array<unsigned short, 3> before; // days, hours, minutes
    std::array<unsigned short, 3> after;
};

// WithParamInterface adds the parameter alone; the fixture already derives from ::testing::Test,
// and TestWithParam would bring in a second copy of that base.
class BoosterCountdownTest : public ScreenServicesTest, public ::testing::WithParamInterface<BoosterCase>
{
};

// The time is counted down as a total and split up again. 25 hours are 1500 minutes; one less is
// 1499, which is 1 day (1440) and 59 minutes. 120 minutes become 119, or 1 hour 59. Zero stays
// zero instead of wrapping round the unsigned fields.
const BoosterCase kBoosterCases[] = {
    {{0, 0, 0}, {0, 0, 0}},    {{1, 0, 0}, {0, 23, 59}},   {{0, 1, 0}, {0, 0, 59}},
    {{0, 0, 1}, {0, 0, 0}},    {{2, 3, 4}, {2, 3, 3}},     {{0, 25, 0}, {1, 0, 59}}, // unnormalised in
    {{0, 0, 120}, {0, 1, 59}}, {{45, 0, 0}, {44, 23, 59}},
};

TEST_P(BoosterCountdownTest, OneMinuteLessWhenTheMinuteIsFull)
{
    const BoosterCase& c = GetParam();
    MyClientData* data = Common::GetMyClientData();
    // Both boosters start from the same time, to show that one full minute counts each of them
    // down.
    std::copy(c.before.begin(), c.before.end(), data->usExpBooster);
    std::copy(c.before.begin(), c.before.end(), data->usGoldBooster);
    screen->CommonSceneUpdate(30.0f);
    screen->CommonSceneUpdate(30.0f); // exactly 60 s is not yet past the minute
    EXPECT_EQ(std::vector<unsigned short>(data->usExpBooster, data->usExpBooster + 3),
              std::vector<unsigned short>(c.before.begin(), c.before.end()));
    // 60.5 s is the first total above 60, so this call takes the minute off.
    screen->CommonSceneUpdate(0.5f);
    EXPECT_EQ(std::vector<unsigned short>(data->usExpBooster, data->usExpBooster + 3),
              std::vector<unsigned short>(c.after.begin(), c.after.end()));
    EXPECT_EQ(std::vector<unsigned short>(data->usGoldBooster, data->usGoldBooster + 3),
              std::vector<unsigned short>(c.after.begin(), c.after.end()));
    EXPECT_EQ(CommonScene::GetBoosterAccumulator(), 0.0f); // the surplus is dropped
}

INSTANTIATE_TEST_SUITE_P(Times, BoosterCountdownTest, ::testing::ValuesIn(kBoosterCases),
                         [](const ::testing::TestParamInfo<BoosterCase>& info)
                         {
                             // gtest allows only letters, digits and underscores in these names,
                             // so 25 hours becomes "0d_25h_0m".
                             const auto& b = info.param.before;
                             return std::to_string(b[0]) + "d_" + std::to_string(b[1]) + "h_" +
                                    std::to_string(b[2]) + "m";
                         });

TEST_F(ScreenServicesTest, BoosterMinuteIsSharedAcrossScreens)
{
    MyClientData* data = Common::GetMyClientData();
    data->usGoldBooster[2] = 5;
    screen->CommonSceneUpdate(45.0f);
    auto* next = pf::Create<TestScreen>();
    pf::Ref<FrameworkScene> other(FrameworkScene::createScene(next, SCENE_TYPE_GAME));
    // 45 s on the first screen and 20 s here make 65, so the minute is taken and the count
    // restarts at 0. The following 59 s are not enough; had the surplus 5 s been kept, they would
    // reach 64 and take a second minute.
    next->CommonSceneUpdate(20.0f);
    EXPECT_EQ(data->usGoldBooster[2], 4);
    next->CommonSceneUpdate(59.0f);
    EXPECT_EQ(data->usGoldBooster[2], 4);
}

TEST_F(ScreenServicesTest, FrameUpdatesCountTheMinute)
{
    MyClientData* data = Common::GetMyClientData();
    data->usExpBooster[1] = 1;
    // The time arrives through the screen's update, in half-second frames. The minute passes once,
    // at 60.5 s, and one hour turns into 59 minutes.
    rig.AdvanceTime(61.0f, 0.5f);
    EXPECT_EQ(data->usExpBooster[1], 0);
    EXPECT_EQ(data->usExpBooster[2], 59);
}

TEST_F(ScreenServicesTest, ChatFilterLeavesOutOnlyOthersWhenAsked)
{
    UserInfor me;
    std::strcpy(me.szNickname, "Rook");
    MyClientData* data = Common::GetMyClientData();
    data->iChatFilter = 1;
    // The filter needs the local player's name to tell own lines from others', so without a record
    // nothing is left out.
    EXPECT_FALSE(screen->MustBeFilteredChat("Rook")); // no local player record yet
    UserInfoManager::MyClient = &me;
    EXPECT_TRUE(screen->MustBeFilteredChat("Ash"));
    EXPECT_FALSE(screen->MustBeFilteredChat("Rook"));
    // A line with no sender name is let through. Filter value 1 leaves out other players; 2 and 0
    // leave out nobody here.
    EXPECT_FALSE(screen->MustBeFilteredChat(nullptr));
    data->iChatFilter = 2;
    EXPECT_FALSE(screen->MustBeFilteredChat("Ash"));
    data->iChatFilter = 0;
    EXPECT_FALSE(screen->MustBeFilteredChat("Ash"));
}

TEST_F(ScreenServicesTest, PlatformBytesOfTheLogin)
{
    MyClientData* data = Common::GetMyClientData();
    // The flag changes the first byte alone, 3 against 1; the second is 2 either way.
    screen->SetMyClientDataForPlatform(true);
    EXPECT_EQ(data->btPlatform[0], 3);
    EXPECT_EQ(data->btPlatform[1], 2);
    screen->SetMyClientDataForPlatform(false);
    EXPECT_EQ(data->btPlatform[0], 1);
    EXPECT_EQ(data->btPlatform[1], 2);
}

TEST_F(ScreenServicesTest, DebugLogWritesOnlyWithFlagAndLabel)
{
    screen->DEBUGLOG("lost", false); // no label: nothing
    pf::Label* label = pf::Label::createWithSystemFont("", "Arial", 12);
    screen->addChild(label, 0, CommonScene::kTagLogLabel);
    screen->DEBUGLOG("one", false);
    EXPECT_EQ(label->getString(), "");
    Cloud::GameData::SetIsDebugFlag(true);
    screen->DEBUGLOG("one", false);
    // The second argument chooses between adding a line and replacing the text: true appends "two"
    // below "one", false then leaves "three" by itself.
    screen->DEBUGLOG("two", true);
    EXPECT_EQ(label->getString(), "one\ntwo");
    screen->DEBUGLOG("three", false);
    EXPECT_EQ(label->getString(), "three");
}

TEST_F(ScreenServicesTest, QuitGameEndsTheApplication)
{
    EXPECT_FALSE(rig.Stage().isEndRequested());
    screen->QuitGame();
    EXPECT_TRUE(rig.Stage().isEndRequested());
}

} // namespace
