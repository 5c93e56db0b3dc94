// The freeze mode: its point rules, the bottle notices, the last-survivor warning with its heartbeat and
// the trail pools.
#include "ModeSceneFixture.h"

#include "App/CommonFunc.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"
#include "UI/Game/IceCoolTimeStateUI.h"
#include "UI/Game/IceTeamStateUI.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <algorithm>

namespace
{

using modetest::ModeSceneFixture;

// Each state is a single bit of uState, and either of them takes a user out of the alive count.
constexpr unsigned int kFrozen = 8192;
constexpr unsigned int kDead = 16;

// Users are put straight into the manager and the mode is told of each event by hand. The mode's
// flags, counts, pools and warning are shared by all calls, so the order of the steps in a test
// matters.
class IceBangModeTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        // AddUser takes its users from the manager, which therefore has to be ready before a test
        // body runs.
        Manager::Initialize();
        Cloud::MapData::SetMode(9);
    }

    void TearDown() override
    {
        Common::GetMyClientData()->bEffectOff = false;
        // MyClient points at a user of the manager, so it is cleared before the manager is
        // finalized.
        UserInfoManager::MyClient = nullptr;
        Manager::Finalize();
        ModeSceneFixture::TearDown();
    }

    Mode::IceBang& Ice() { return *Mode::Mgr::GetIceBang(); }

    // Returns the manager's own user, not a copy, so a later change of uState through the
    // reference is seen by the next count.
    UserInfor& AddUser(unsigned int seq, unsigned char team, unsigned int state = 0)
    {
        UserInfor& user = *Manager::User()->AllocUser(seq);
        user.uUserSeq = seq;
        user.btTeam = team;
        user.uState = state;
        return user;
    }

    // Plays and stops of the heartbeat so far.
    int HeartbeatPlays()
    {
        int plays = 0;
        // Counts starts by file name, whether or not the sound still plays; a second start of a
        // running heartbeat would show up.
        for (const auto& effect : rig.Audio().Effects())
            plays += effect.file == "heart_sound.ogg" ? 1 : 0;
        return plays;
    }
    // Counts the stops of any effect, so tests compare it before and after a step.
    std::size_t Stops() { return rig.Audio().Events(pf::AudioRecorder::Op::StopEffect).size(); }
    int Plays(const std::string& file)
    {
        return static_cast<int>(std::count_if(rig.Audio().Effects().begin(), rig.Audio().Effects().end(),
                                              [&file](const auto& effect) { return effect.file == file; }));
    }
};

// Goes through 72 combinations and works out the expected result of each by the rules alone.
// Points of 0, 254 and 255 reach both ends of the range.
TEST_F(IceBangModeTest, UpdatePointByKindTeamFlagAndPoints)
{
    for (unsigned char kind : {1, 2, 3, 4})
        for (unsigned char team : {0, 1, 2})
            for (bool flag : {false, true})
                for (int points : {0, 254, 255})
                {
                    SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " team " << int(team)
                                                    << " flag " << flag << " points " << points);
                    // Sets the frozen-out flags of both teams anew, which also clears what the
                    // combination before left behind. Team 2 has no flag.
                    Ice().SetLobbyStatus(flag && team == 0, flag && team == 1);
                    Cloud::GameData::SetSarnPoint(static_cast<unsigned char>(points));
                    Cloud::GameData::SetTormoPoint(static_cast<unsigned char>(points));
                    const int killSounds = Plays("freeze_all_kill.ogg");

                    // Unchanged points and success are the default, which is all that kind 2 does.
                    int sarn = points, tormo = points;
                    bool ok = true;
                    // Kind 1 costs the other team a point, stopping at 0: team 0 takes it from
                    // Tormo, while teams 1 and 2 take it from Sarn.
                    if (kind == 1)
                        (team == 0 ? tormo : sarn) = std::max(points - 1, 0);
                    else if (kind == 3)
                    {
                        // Kind 3 gives the other team four points, but only for teams 0 and 1 and
                        // only while the flag is unset. From 254 the sum of 258 is held at 255.
                        ok = team < 2 && !flag;
                        if (ok)
                            (team == 0 ? tormo : sarn) = std::min(points + 4, 255);
                    }
                    else if (kind == 4)
                        ok = false;

                    EXPECT_EQ(Ice().UpdatePoint(scene, kind, team), ok);
                    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), sarn);
                    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), tormo);
                    // The flag must be set in both cases: it was set before, or this call has just
                    // set it.
                    if (kind == 3 && team < 2)
                    {
                        EXPECT_TRUE(Ice().IsAllDead(team)) << "the flag is set by the first report";
                    }
                    // The sound goes with the points: a repeated report or one for team 2 stays
                    // silent.
                    EXPECT_EQ(Plays("freeze_all_kill.ogg") - killSounds, kind == 3 && ok ? 1 : 0);
                }
}

TEST_F(IceBangModeTest, AFrozenOutTeamScoresOnceUntilARespawnOfKindEight)
{
    // The flag makes the report count once: the first gives Tormo 4 points and the second none.
    // Only after the respawn of kind 8 does another bring the total to 8.
    UserInfor& sarn = AddUser(1, 0, kFrozen);
    EXPECT_TRUE(Ice().UpdatePoint(scene, 3, 0));
    EXPECT_FALSE(Ice().UpdatePoint(scene, 3, 0));
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 4);
    Ice().UserRespawn(scene, sarn, 7);
    EXPECT_FALSE(Ice().UpdatePoint(scene, 3, 0)) << "a respawn of another kind keeps the flag";
    Ice().UserRespawn(scene, sarn, 8);
    EXPECT_FALSE(Ice().IsAllDead(0));
    EXPECT_TRUE(Ice().UpdatePoint(scene, 3, 0));
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 8);
}

TEST_F(IceBangModeTest, AliveCountsLastOneAndTheLeavingUsersTeam)
{
    // Team 0 has one user standing, one frozen and one dead, which makes 1. Team 1 has two
    // standing. The user of team 2 stands too, but that team is not counted.
    UserInfor& a = AddUser(1, 0);
    UserInfor& b = AddUser(2, 0, kFrozen);
    AddUser(3, 0, kDead);
    UserInfor& c = AddUser(4, 1);
    AddUser(5, 1);
    AddUser(6, 2);
    Ice().CalcAliveCount();
    EXPECT_EQ(Mode::GetAliveCount(0), 1);
    EXPECT_EQ(Mode::GetAliveCount(1), 2);
    EXPECT_EQ(Mode::GetAliveCount(2), 0);
    EXPECT_TRUE(Mode::IceBang::IsImLastOne(a));
    EXPECT_FALSE(Mode::IceBang::IsImLastOne(b)) << "frozen";
    EXPECT_FALSE(Mode::IceBang::IsImLastOne(c)) << "a mate still stands";

    // Returns how many would stand without that user and leaves the count alone. The first call
    // gives 1 - 1 = 0, yet the next still starts from 1; a frozen user was not counted, so it
    // stays 1. For team 1 it is 2 - 1 = 1.
    EXPECT_EQ(Mode::IceBang::UserRemove(a), 0) << "without the last one the team is frozen out";
    EXPECT_EQ(Mode::IceBang::UserRemove(b), 1) << "a frozen user leaving changes nothing";
    EXPECT_EQ(Mode::IceBang::UserRemove(c), 1);
}

TEST_F(IceBangModeTest, BottleNoticesShowOncePerThresholdAndTeam)
{
    // The steps build on each other, so their order matters. Each threshold has its own mark: 20
    // uses up the 25% notice, but 45 and 70 still bring theirs although the level went up. For
    // team 1, 0.5 is too low for any notice, 1 and 50 still belong to their ranges, and 30 falls
    // under the 50% notice already shown.
    const struct
    {
        unsigned char team;
        float percent;
        const char* notice; // null: none
    } steps[] = {
        {0, 80.0f, nullptr},
        {0, 20.0f, "The Sarn ice bottle is down to 25%!"},
        {0, 45.0f, "The Sarn ice bottle is down to 50%!"},
        {0, 70.0f, "The Sarn ice bottle is down to 75%!"},
        {0, 20.0f, nullptr},
        {0, 75.0f, nullptr},
        {1, 0.5f, nullptr},
        {1, 1.0f, "The Tormo ice bottle is down to 25%!"},
        {1, 50.0f, "The Tormo ice bottle is down to 50%!"},
        {1, 30.0f, nullptr},
    };
    std::vector<std::string> expected;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << int(step.team) << " at " << step.percent);
        Ice().NotifyPointForIceBang(step.team, step.percent);
        if (step.notice != nullptr)
            expected.push_back(step.notice);
        EXPECT_EQ(NoticeTexts(), expected);
    }
}

TEST_F(IceBangModeTest, WithoutABattleTheNoticeIsDroppedButCounted)
{
    Cloud::MapData::SetGameScene(nullptr);
    // With no scene there is nowhere to show the notice, but the 25% mark is set. That is why the
    // same call with the scene back shows nothing.
    Mode::RemainBottleNotify(0, 20.0f);
    Cloud::MapData::SetGameScene(scene);
    Mode::RemainBottleNotify(0, 20.0f);
    EXPECT_TRUE(NoticeTexts().empty());
}

// Only a change between last one standing and not last may start or stop the sound; repeating the
// call in the same state does nothing.
TEST_F(IceBangModeTest, TheWarningStartsOneHeartbeatAndStopsItOnce)
{
    UserInfor& me = AddUser(1, 0);
    UserInfoManager::MyClient = &me;
    Ice().Load(layer, 1.0f, scene);
    ASSERT_TRUE(Mode::m_pWarningRoot);
    EXPECT_EQ(Mode::m_pWarningRoot->getParent(), scene);
    EXPECT_EQ(Mode::m_pWarningRoot->getLocalZOrder(), 50);
    // The only user of the team is standing, so he counts as the last one.
    Ice().CalcAliveCount();

    Ice().WarningEffectProcess(me);
    Ice().WarningEffectProcess(me);
    rig.Advance();
    EXPECT_EQ(HeartbeatPlays(), 1);
    EXPECT_TRUE(rig.IsShown(Mode::m_sprWarning.get()));
    // The id is that of the running heartbeat and is what a later stop needs; -1 means that none
    // is running.
    const auto* beat = rig.Audio().FindEffect(static_cast<std::uint32_t>(Mode::m_iSoundWarningID));
    ASSERT_NE(beat, nullptr);
    EXPECT_TRUE(beat->loop);

    // A second standing team mate ends the condition once the count is taken again.
    AddUser(2, 0);
    Ice().CalcAliveCount();
    const std::size_t stopsBefore = Stops();
    Ice().WarningEffectProcess(me);
    Ice().WarningEffectProcess(me);
    EXPECT_EQ(Stops() - stopsBefore, 1u);
    EXPECT_EQ(Mode::m_iSoundWarningID, -1);
    EXPECT_FALSE(Mode::m_pWarningRoot->isVisible());

    // Outside mode 9 the warning stays off.
    Manager::User()->RemoveUserByUserSeq(2, [](UserInfor&) {});
    // The player is alone again, so only the mode can keep the warning off. The play count stays
    // at 1 from the first part.
    Ice().CalcAliveCount();
    Cloud::MapData::SetMode(1);
    Ice().WarningEffectProcess(me);
    EXPECT_EQ(HeartbeatPlays(), 1);
    EXPECT_FALSE(Mode::m_pWarningRoot->isVisible());
}

TEST_F(IceBangModeTest, AMutedHeartbeatIsTriedAgainOnceUnmuted)
{
    UserInfor& me = AddUser(1, 0);
    UserInfoManager::MyClient = &me;
    Ice().Load(layer, 1.0f, scene);
    Ice().CalcAliveCount();
    // Muting affects the sound alone: the picture still appears. Because the id stays at -1, the
    // next call tries to play again, so unmuting during the warning brings the heartbeat in.
    Common::GetMyClientData()->bEffectOff = true;
    Ice().WarningEffectProcess(me);
    EXPECT_EQ(HeartbeatPlays(), 0);
    EXPECT_EQ(Mode::m_iSoundWarningID, -1) << "a muted play counts as not playing";
    EXPECT_TRUE(Mode::m_pWarningRoot->isVisible());

    Common::GetMyClientData()->bEffectOff = false;
    Ice().WarningEffectProcess(me);
    EXPECT_EQ(HeartbeatPlays(), 1);
    // The end of the game has to stop the looping sound and forget its id.
    Ice().GameEnd(9);
    EXPECT_EQ(Mode::m_iSoundWarningID, -1);
}

TEST_F(IceBangModeTest, TheSixteenthTrailInFlightGrowsThePool)
{
    Ice().Load(layer, 1.0f, scene);
    ASSERT_EQ(Mode::m_bulletBillboards[0].size(), 15u);
    ASSERT_EQ(Mode::m_bulletBillboards[1].size(), 15u);
    // Taken after Load, when the billboards of the pool already hang on the layer, so any increase
    // is a newly made one.
    const std::size_t children = layer->getChildrenCount();
    // No time passes between the calls, so all fifteen billboards are in flight at once.
    for (int i = 0; i < 15; ++i)
        Mode::IceBang::PlayBulletBillboard(layer, pf::Float3(0, 0, 0), pf::Float3(10, 0, 0), 0);
    EXPECT_EQ(Mode::m_bulletBillboards[0].size(), 15u) << "the pool's own billboards";
    EXPECT_EQ(layer->getChildrenCount(), children);

    // With none free a new billboard is made, added to the layer and kept at the end of the pool.
    Mode::IceBang::PlayBulletBillboard(layer, pf::Float3(1, 2, 3), pf::Float3(10, 0, 0), 0);
    EXPECT_EQ(Mode::m_bulletBillboards[0].size(), 16u);
    EXPECT_EQ(layer->getChildrenCount(), children + 1);
    pf::Billboard* newest = Mode::m_bulletBillboards[0].back().get();
    EXPECT_TRUE(newest->isVisible());
    EXPECT_EQ(newest->getParent(), layer);
    EXPECT_EQ(Mode::m_bulletBillboards[1].size(), 15u) << "the ice pool is another";

    // Once the flights are over the oldest is taken again: the pool keeps its sixteen.
    rig.AdvanceTime(2.5f);
    // After 2.5 seconds the flights are over, so this one needs no new billboard and both counts
    // stay as they were.
    Mode::IceBang::PlayBulletBillboard(layer, pf::Float3(), pf::Float3(10, 0, 0), 0);
    EXPECT_EQ(Mode::m_bulletBillboards[0].size(), 16u);
    EXPECT_EQ(layer->getChildrenCount(), children + 1);
}

TEST_F(IceBangModeTest, InitializeOpensBothPanelsAndShowsTheRule)
{
    UserInfor& me = AddUser(1, 0);
    UserInfoManager::MyClient = &me;
    Ice().Initialize(scene);
    // The panels are found by their tags, 99 for the team states and 100 for the cool times.
    auto* team = dynamic_cast<IceTeamStateUI*>(scene->getChildByTag(99));
    auto* cool = dynamic_cast<IceCoolTimeStateUI*>(scene->getChildByTag(100));
    ASSERT_NE(team, nullptr);
    ASSERT_NE(cool, nullptr);
    EXPECT_EQ(team->getLocalZOrder(), 200);
    EXPECT_EQ(cool->getLocalZOrder(), 100);
    EXPECT_EQ(team->GetActiveCount(0), 1) << "rebuilt from the users";
    ASSERT_EQ(NoticeTexts().size(), 1u);
    // A result of 0 means that the text starts with these letters; the rest of the rule's wording
    // is left open.
    EXPECT_EQ(NoticeTexts()[0].rfind("Freeze:", 0), 0u);

    // Closing only clears the opened flag. The panels stay in the scene, so the second Initialize
    // finds and reopens them and the pointers remain usable.
    Mode::IceBang::IceStateUIsClose(scene);
    EXPECT_FALSE(team->isOpenedFlag());
    EXPECT_FALSE(cool->isOpenedFlag());
    Ice().Initialize(scene);
    EXPECT_EQ(scene->getChildByTag(99), team) << "reused";
    EXPECT_TRUE(team->isOpenedFlag());
}

TEST_F(IceBangModeTest, FreezingAMateSwitchesHisGaugeAndMarksHisIcon)
{
    UserInfor& me = AddUser(1, 0);
    UserInfor& mate = AddUser(2, 0);
    UserInfor& enemy = AddUser(3, 1);
    // The order number picks the user's slot among the cool-time icons, so 4 and 5 are the entries
    // read below.
    mate.btOrder = 4;
    enemy.btOrder = 5;
    UserInfoManager::MyClient = &me;
    Ice().Initialize(scene);
    auto* team = dynamic_cast<IceTeamStateUI*>(scene->getChildByTag(99));
    auto* cool = dynamic_cast<IceCoolTimeStateUI*>(scene->getChildByTag(100));
    ASSERT_NE(team, nullptr);
    ASSERT_NE(cool, nullptr);

    // The states are changed before UserIcing, which counts the standing users again from them: me
    // alone in team 0 and nobody in team 1.
    mate.uState = kFrozen;
    enemy.uState = kFrozen;
    Ice().UserIcing(scene, mate, true, true);
    Ice().UserIcing(scene, enemy, false, true);
    EXPECT_EQ(Mode::GetAliveCount(0), 1);
    EXPECT_EQ(Mode::GetAliveCount(1), 0);
    EXPECT_TRUE(cool->GetIcons()[4].pRoot->isVisible());
    EXPECT_FALSE(cool->GetIcons()[5].pRoot->isVisible()) << "gauges for the local player's team only";
    EXPECT_TRUE(
        team->FindStateIconByUser(&enemy)->getChildByTag(IceTeamStateUI::kTagFrozenMark)->isVisible());

    // The thaw follows the same order, state first and then the call, and takes back both the
    // gauge and the mark.
    mate.uState = 0;
    Ice().UserIcing(scene, mate, true, false);
    EXPECT_FALSE(cool->GetIcons()[4].pRoot->isVisible());
    EXPECT_FALSE(
        team->FindStateIconByUser(&mate)->getChildByTag(IceTeamStateUI::kTagFrozenMark)->isVisible());

    // Leaving removes the user's icon and lowers his team's active count, here from 1 to 0.
    Ice().UserExit(scene, enemy, 9);
    EXPECT_EQ(team->FindStateIconByUser(&enemy), nullptr);
    EXPECT_EQ(team->GetActiveCount(1), 0);
}

} // namespace
