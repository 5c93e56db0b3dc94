// The host's match lines while the town runs: its users, reported each time they change.
#include "MatchWatch.h"

#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "HeadlessHost.h"
#include "Map/Map14.h"
#include "Town/TownScene.h"
#include "support/BattleStatics.h"

#include "App/GameSoundMgr.h"

#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class TownWatchTest : public ::testing::Test
{
protected:
    // The managers come up first, then the town is created and registered with MapData, where the
    // tests also take it away and put it back.
    void SetUp() override
    {
        Manager::Initialize();
        town = pf::Ref<TownScene>(pf::Create<TownScene>());
        Cloud::MapData::SetTownScene(town.get());
    }
    // MapData is cleared while the town still exists, so it never points at a freed scene; the
    // managers go down last.
    void TearDown() override
    {
        Cloud::MapData::SetTownScene(nullptr);
        town.reset();
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
    }
    std::vector<std::string> Look(long long frame)
    {
        std::vector<std::string> lines;
        watch.Look(frame, lines);
        return lines;
    }
    // Enters a user straight into the manager, with just the three values that the users line
    // prints.
    void Add(unsigned int seq, unsigned char hero, unsigned char team)
    {
        UserInfor* user = Manager::User()->AllocUser(seq);
        user->uUserSeq = seq;
        user->btChar = hero;
        user->btTeam = team;
    }

    pf::test::Rig rig;
    // Keeps the scene alive while a test sets MapData's town to null, so the same town can be
    // registered again.
    pf::Ref<TownScene> town;
    // Remembers what it has reported between calls, so the Look calls of one test depend on their
    // order.
    headless::MatchWatch watch;
};

TEST_F(TownWatchTest, TheTownsUsersAsTheyChange)
{
    // An empty town still gets a line, so the first look is never silent here.
    EXPECT_EQ(Look(1), std::vector<std::string>{"frame 1: town users: none"});
    Add(1001, 1, 0);
    Add(1002, 5, 1);
    EXPECT_EQ(Look(2), std::vector<std::string>{
                           "frame 2: town users: 2: 1001 (hero 1, team 0), 1002 (hero 5, team 1)"});
    EXPECT_TRUE(Look(3).empty()) << "nothing changed";
    // Removing 1001 leaves 1002 alone, and the next line gives the whole new list, not just the
    // difference.
    Manager::User()->RemoveUserByUserSeq(1001, [](UserInfor&) {});
    EXPECT_EQ(Look(4), std::vector<std::string>{"frame 4: town users: 1: 1002 (hero 5, team 1)"});
    // Without a town nothing is reported; a town again reports at once.
    Cloud::MapData::SetTownScene(nullptr);
    EXPECT_TRUE(Look(5).empty());
    Cloud::MapData::SetTownScene(town.get());
    EXPECT_EQ(Look(6), std::vector<std::string>{"frame 6: town users: 1: 1002 (hero 5, team 1)"});
}

// Each music track as it starts while the town stands, the town's own fade included; tracks started
// without a town are never reported.
TEST_F(TownWatchTest, EachTownMusicTrackAsItStarts)
{
    // Uses up the first "town users: none" line, so the later looks hold nothing but music.
    Look(1);
    GameSoundMgr::s_inst.PlayBGM("BGM_Park01.ogg", true);
    EXPECT_EQ(Look(2), std::vector<std::string>{"frame 2: music BGM_Park01.ogg, looped"});
    EXPECT_TRUE(Look(3).empty());
    MyClientData* data = Common::GetMyClientData();
    // With these two slots set, the UpdateBGM step below starts BGM_Camping01.ogg by itself. The
    // intro is then played directly before the next look, so both tracks must be reported, in the
    // order they started, and not just the latest.
    data->iTownMusic[0] = 3;
    data->iTownMusic[1] = 1;
    GameSoundMgr::s_inst.SetVolumeBGM(0.5f);
    Map14::UpdateBGM(1.0f);
    GameSoundMgr::s_inst.PlayBGM("intro.mp3", false);
    EXPECT_EQ(Look(4), (std::vector<std::string>{"frame 4: music BGM_Camping01.ogg, looped",
                                                 "frame 4: music intro.mp3, once"}));
    // The client data is reached through a global accessor, so the slots are set back to 0 by hand
    // before the test goes on.
    data->iTownMusic[0] = 0;
    data->iTownMusic[1] = 0;
    Cloud::MapData::SetTownScene(nullptr);
    GameSoundMgr::s_inst.PlayBGM("BGM_Hotel01.ogg", true);
    EXPECT_TRUE(Look(5).empty());
    Cloud::MapData::SetTownScene(town.get());
    // The users line comes again although nobody joined or left, because the town is back. The
    // hotel track is absent: a track started without a town is dropped, not held over until one
    // returns.
    const std::vector<std::string> back = Look(6);
    EXPECT_EQ(back, std::vector<std::string>{"frame 6: town users: none"});
}

// Both lines are searched for as one string with its line breaks, so the town must come directly
// after the battle, while the rest of the summary may change freely.
TEST(TownSummaryTest, TheTownsLineFollowsTheBattles)
{
    headless::HeadlessHost::Summary s;
    s.battle = "map slot 3, mode 2, 74 map objects";
    s.town = "map slot 18, 1226 map objects";
    const std::string text = headless::HeadlessHost::Describe(s);
    EXPECT_NE(text.find("battle: map slot 3, mode 2, 74 map objects\ntown: map slot 18, 1226 map objects\n"),
              std::string::npos)
        << text;
}

} // namespace
