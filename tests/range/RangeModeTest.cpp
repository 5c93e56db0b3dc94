// The range's rounds on a battle entered from the town: the range loaded, a round set up from a record,
// its countdown, its waves against the clock, its end and the ways back to the idle range.
#include "RangeFixture.h"

#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Game/SingleModeEndPopupUI.h"
#include "UI/Game/SingleModeRankPopupUI.h"
#include "UI/Game/SingleModeScoreUI.h"
#include "UI/Game/SingleModeSettingPopupUI.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <set>
#include <utility>

namespace
{

using rangetest::RangeFixture;
using namespace Define::SingleMode::Shooting;

constexpr int kCountdownTag = UI::CountdownSingleTrainingMode::kTag;

// The lookups search the scene by tag on every call and give null for a popup that is absent, so a
// test can check that one was made, hidden or removed. A round moves from Start (playing, game
// state 0) to the end of the countdown (state 1) to the finished round (not playing, state still
// 1). IsPlayingGame and the game state must therefore be read together: neither alone tells the
// steps apart.
class RangeModeTest : public RangeFixture
{
protected:
    SingleModeSettingPopupUI* Setup() const
    {
        return dynamic_cast<SingleModeSettingPopupUI*>(
            scene->getChildByTag(SingleModeSettingPopupUI::kRegistTag));
    }
    SingleModeScoreUI* Score() const
    {
        return dynamic_cast<SingleModeScoreUI*>(scene->getChildByTag(SingleModeScoreUI::kRegistTag));
    }
    SingleModeEndPopupUI* Result() const
    {
        return dynamic_cast<SingleModeEndPopupUI*>(scene->getChildByTag(SingleModeEndPopupUI::kRegistTag));
    }
    SingleModeRankPopupUI* Records() const
    {
        return dynamic_cast<SingleModeRankPopupUI*>(scene->getChildByTag(SingleModeRankPopupUI::kRegistTag));
    }

    // The setup popup's last step: the record kept and the round started.
    void StartRound(const stSettingConfig& config)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on with no round started.
        ASSERT_NE(Setup(), nullptr);
        // The record has to be in the popup before the round runs, because TryAgain takes no
        // config and repeats the kept one: weapon 11 comes back that way in the round test.
        Setup()->m_stConfig = config;
        Setup()->closeUISelf(scene);
        range->Start(*scene, config);
    }

    // Destroys a target as a shot does: its hit points to 0.
    void Shoot(RangeTarget* target)
    {
        scene->Damage_Object(target, 0, 1, {}, UserInfoManager::MyClient, 10.0f);
    }

    // Gives a copy of the pointers to the targets that score. Take it before shooting, since a
    // cleared wave is replaced and Targets() then answers with the next one.
    std::vector<RangeTarget*> Normal()
    {
        std::vector<RangeTarget*> out;
        for (RangeTarget* t : Targets())
            if (!t->IsPenalty())
                out.push_back(t);
        return out;
    }
};

TEST_F(RangeModeTest, EnteringTheRangeLoadsItsPlayerTablesAndSetup)
{
    UserInfor* me = UserInfoManager::MyClient;
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->uUserSeq, kSeq);
    EXPECT_EQ(me->btChar, kHero);
    EXPECT_EQ(me->btUserType, 1);
    EXPECT_STREQ(me->szNickname, "Ranger");
    EXPECT_EQ(me->btWeapon1, 4);
    EXPECT_EQ(me->btWeapon2, 2);
    EXPECT_EQ(me->btThrow, 1);
    EXPECT_EQ(me->usThrowCount[0], 9);
    // GameInfoKey is built from a weapon type and a difficulty, so 6 types by 5 difficulties make
    // 30 entries.
    EXPECT_EQ(Mode::m_mapSingleShootingGameData.size(), 30u);
    EXPECT_FALSE(range->IsPlayingGame(scene));
    ASSERT_NE(Setup(), nullptr);
    EXPECT_TRUE(Setup()->isOpenedFlag()) << "the setup popup opens on entering";
    EXPECT_EQ(Setup()->getLocalZOrder(), 800);
    // (The hero change of the range is its own button, 119.)
    for (int tag : {62, 68, 118, 120, 119})
        EXPECT_TRUE(Shown(tag)) << tag;
    for (int tag : {30, 53, 86, 29, 55, 98})
        EXPECT_FALSE(Shown(tag)) << tag;

    // The setup button toggles it; a round refuses it.
    range->OpenSettingUI(*scene, 0);
    EXPECT_FALSE(Setup()->isOpenedFlag());
    range->OpenSettingUI(*scene, 0);
    EXPECT_TRUE(Setup()->isOpenedFlag());
    StartRound(Config(0, 7, 0));
    range->OpenSettingUI(*scene, 0);
    EXPECT_FALSE(Setup()->isOpenedFlag());
}

TEST_F(RangeModeTest, ARoundGoesFromIdleThroughCountdownAndRunningToFinished)
{
    UserInfor* me = UserInfoManager::MyClient;
    const std::size_t beats = Played("count_biff.ogg");
    // Idle -> countdown.
    StartRound(Config(2, 11, 1));
    EXPECT_TRUE(range->IsPlayingGame(scene));
    EXPECT_TRUE(range->IsPlayingGame(nullptr)) << "the scene is not asked";
    EXPECT_EQ(Cloud::GameData::GetGameState(), 0);
    EXPECT_EQ(me->btWeapon1, 11) << "the chosen weapon in the primary slot";
    EXPECT_EQ(me->btWeapon2, 0);
    EXPECT_EQ(me->btThrow, 0);
    EXPECT_EQ(me->btCurWeaponSlot, 0);
    EXPECT_EQ(me->vPosition, kStartPosition);
    EXPECT_GE(Played("count_biff.ogg"), beats + 2) << "the label's beat and the mode's own";
    ASSERT_NE(scene->getChildByTag(kCountdownTag), nullptr);
    for (int tag : {62, 68, 118, 120, 119})
        EXPECT_FALSE(Shown(tag)) << tag;
    const std::vector<RangeTarget*> first = Targets();
    ASSERT_FALSE(first.empty()) << "the first wave is made during the countdown";
    for (RangeTarget* target : first)
    {
        EXPECT_EQ(target->GetState(), RangeTarget::STATE_WAITING);
        // The delay equals the 5 s countdown, so the wave made at the start stands up as the round
        // begins.
        EXPECT_FLOAT_EQ(target->GetUpDelay(), 5.0f);
        EXPECT_EQ(target->GetHP(), 119) << "weapon type 2's target hit points";
    }
    EXPECT_EQ(g_EntityObjectManager.GetGameScene(), scene);
    // Update does nothing while counting down.
    range->Update(0.0f, *scene);
    EXPECT_EQ(Score(), nullptr);

    // Countdown -> running, 5 s on.
    rig.AdvanceTime(5.0f);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
    ASSERT_NE(Score(), nullptr);
    EXPECT_TRUE(Score()->isOpenedFlag());
    EXPECT_EQ(Score()->GetDifficulty(), DIFFICULTY_1);
    EXPECT_EQ(scene->getChildByTag(kCountdownTag), nullptr) << "the label goes once the round runs";
    rig.AdvanceTime(1.0f);
    EXPECT_NEAR(Score()->GetRemainTime(), 119.0f, 0.1f);
    for (RangeTarget* target : Targets())
        EXPECT_EQ(target->GetState(), RangeTarget::STATE_STANDING);

    // Running -> finished: the first frame at 120 s.
    Cloud::GameData::SetGameTime(119.99f);
    const std::size_t ends = Played("single mode_wave.ogg");
    scene->update(0.0f);
    EXPECT_TRUE(range->IsPlayingGame(scene));
    const float shown = Score()->GetRemainTime();
    // The end is reached at exactly 120 s, not only past it. Update is called directly here so
    // that no time passes between setting the clock and testing the end.
    Cloud::GameData::SetGameTime(120.0f);
    range->Update(0.0f, *scene);
    EXPECT_FALSE(range->IsPlayingGame(scene));
    EXPECT_EQ(Played("single mode_wave.ogg"), ends + 1);
    EXPECT_FLOAT_EQ(Score()->GetRemainTime(), 0.0f) << "shown once more in the last frame";
    EXPECT_NE(shown, 0.0f);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1) << "left at 1";
    ASSERT_NE(Result(), nullptr);
    EXPECT_TRUE(Result()->isOpenedFlag());
    EXPECT_EQ(Result()->getLocalZOrder(), 5000);
    ASSERT_NE(Records(), nullptr) << "made to read the records";
    EXPECT_FALSE(Records()->isOpenedFlag());
    // No target was shot, so this round scored 0; it still takes first place for weapon type 2 and
    // difficulty 1 because the record was empty.
    EXPECT_EQ(Records()->GetRankInfo().at(2)[1].iWeaponNum[0], 11) << "the round's record entered";
    for (RangeTarget* target : Targets())
        EXPECT_FLOAT_EQ(target->GetUpTime(), 0.0f) << "the standing ones fall at their next update";
    // One frame is needed: the end only sets the up time to 0, and each target falls in its own
    // update.
    rig.Advance();
    for (RangeTarget* target : Targets())
        EXPECT_EQ(target->GetState(), RangeTarget::STATE_DOWN);

    // Finished: Start does nothing until the game state is 0 again.
    range->Start(*scene, Config(0, 1, 0));
    // The finished round left the state at 1, and that blocks Start. TryAgain and BackToLobby both
    // put it back to 0.
    EXPECT_FALSE(range->IsPlayingGame(scene));
    // Try again: back to the countdown with the kept record, the player's own equipment first.
    range->TryAgain(*scene);
    EXPECT_TRUE(range->IsPlayingGame(scene));
    EXPECT_EQ(Cloud::GameData::GetGameState(), 0);
    EXPECT_EQ(me->btWeapon1, 11);
    ASSERT_NE(scene->getChildByTag(kCountdownTag), nullptr);

    // Back to the idle range.
    range->BackToLobby(*scene);
    EXPECT_FALSE(range->IsPlayingGame(scene));
    EXPECT_EQ(Cloud::GameData::GetGameState(), 0);
    EXPECT_FALSE(Score()->isOpenedFlag());
    EXPECT_EQ(me->btWeapon1, 4) << "his own equipment";
    EXPECT_EQ(me->btWeapon2, 2);
    EXPECT_EQ(me->btThrow, 1);
    for (int tag : {62, 68, 118, 120, 119})
        EXPECT_TRUE(Shown(tag)) << tag;
}

TEST_F(RangeModeTest, ASeededWaveDrawsItsRowAndShufflesItsSlots)
{
    const stSettingConfig config = Config(0, 3, 1);
    const stGameInfo& info = Mode::m_mapSingleShootingGameData.at(GameInfoKey(0, 1));
    // The same draws by hand: the row, then the front of the candidate list.
    pf::Random::Get().SeedShared(99);
    // Start must use the shared generator in this order: one draw for the wave row, then one per
    // target. UniformInt includes its upper bound, hence the size minus 1. A draw added or moved
    // in Start changes all that follow and breaks this test.
    const auto pick = pf::Random::Get().UniformInt(0, static_cast<std::int64_t>(info.vecWave.size()) - 1);
    const stWaveInfo& wave = info.vecWave[static_cast<std::size_t>(pick)];
    std::vector<std::pair<int, int>> slots;
    // Candidates are listed row by row, ten columns for each row the wave allows; two allowed rows
    // give 20. The list order matters because the draws are indexes into it.
    for (int r = 0; r < 7; ++r)
        if (wave.bRow[r])
            for (int c = 0; c < 10; ++c)
                slots.emplace_back(r, c);
    const int total = wave.iTargetCount + wave.iPenaltyCount;
    // A partial shuffle: step j swaps a random slot from j to the end into place j, so the first
    // entries are all different and only as many draws are made as there are targets. With 20
    // slots and 3 targets the ranges are 0..19, 1..19 and 2..19. The wave must not ask for more
    // targets than there are slots.
    for (int j = 0; j < total; ++j)
        std::swap(slots[j],
                  slots[pf::Random::Get().UniformInt(j, static_cast<std::int64_t>(slots.size()) - 1)]);

    // The same seed again rewinds the generator, so Start meets the numbers just used by hand.
    pf::Random::Get().SeedShared(99);
    Setup()->m_stConfig = config;
    range->Start(*scene, config);
    const std::vector<RangeTarget*> targets = Targets();
    ASSERT_EQ(static_cast<int>(targets.size()), total);
    for (int n = 0; n < total; ++n)
    {
        RangeTarget* target = targets[n];
        // Targets are made in slot order: ids count up from 10000000, normal targets first and
        // penalty targets after them. With 4 normal and 2 penalty targets, n = 4 and 5 are the
        // penalties.
        EXPECT_EQ(target->GetEntityId(), 10000000u + n);
        EXPECT_EQ(target->IsPenalty(), n >= wave.iTargetCount);
        EXPECT_FLOAT_EQ(target->GetUpTime(), static_cast<float>(wave.uUpTime));
        EXPECT_EQ(target->GetOwnerUserSeq(), kSeq);
        const stTargetSlot& slot = kTargetSlots[slots[n].first][slots[n].second];
        pf::ModelNode* model = target->GetSprite3D();
        EXPECT_EQ(model->getPosition3D(), (pf::Float3{slot.x, slot.y, slot.z})) << n;
        EXPECT_FLOAT_EQ(model->getRotation3D().x, -90.0f) << "lying flat";
        EXPECT_FLOAT_EQ(model->getRotation3D().z, slot.yaw);
        if (slots[n].first <= 2)
        {
            // Facing the start: yaw from +z towards the start, negative on the right.
            const float dx = kStartPosition.x - slot.x;
            const float dz = kStartPosition.z - slot.z;
            const float length = std::sqrt(dx * dx + dz * dz);
            // acos gives 0 to 180 degrees and loses the side, so the sign comes from dx. For dx =
            // -3 and dz = 4 the length is 5, acos(0.8) is about 36.87 degrees and the yaw is
            // -36.87.
            const float yaw = std::acos(dz / length) * 57.29578f * (dx < 0.0f ? -1.0f : 1.0f);
            EXPECT_NEAR(model->getRotation3D().y, yaw, 1e-3f) << n;
        }
        else
        {
            EXPECT_FLOAT_EQ(model->getRotation3D().y, 0.0f) << n;
        }
    }
}

TEST_F(RangeModeTest, ClearedWavesScoreAndTheNextRisesThreeSecondsOn)
{
    StartRound(Config(3, 5, 0));
    rig.AdvanceTime(5.5f);
    ASSERT_EQ(Cloud::GameData::GetGameState(), 1);
    std::vector<RangeTarget*> normal = Normal();
    ASSERT_FALSE(normal.empty());
    const bool penalties = Targets().size() > normal.size();
    // This sound is played when the next wave is made, so its count shows the frame in which that
    // happens.
    const std::size_t downs = Played("target_down.ogg");
    for (RangeTarget* target : normal)
        Shoot(target);
    EXPECT_EQ(Score()->m_iTotalScore, static_cast<int>(normal.size()));
    // The penalty targets fall at once without score; the next wave waits for the last to leave.
    if (penalties)
    {
        rig.Advance();
        for (RangeTarget* target : Targets())
        {
            EXPECT_TRUE(target->IsPenalty());
            EXPECT_EQ(target->GetState(), RangeTarget::STATE_DOWN) << "the penalty targets go down at once";
        }
        EXPECT_EQ(Played("target_down.ogg"), downs) << "no next wave while one is registered";
    }
    // The limit of 30 frames turns a wave that never comes into a failed assertion instead of an
    // endless loop.
    int frames = 0;
    while (Played("target_down.ogg") == downs && frames < 30)
    {
        rig.Advance();
        ++frames;
    }
    ASSERT_EQ(Played("target_down.ogg"), downs + 1);
    EXPECT_EQ(Score()->m_iTotalScore, static_cast<int>(normal.size()))
        << "the fallen penalties change nothing";
    const std::vector<RangeTarget*> next = Targets();
    ASSERT_FALSE(next.empty());
    for (RangeTarget* target : next)
    {
        EXPECT_EQ(target->GetState(), RangeTarget::STATE_WAITING);
        EXPECT_GE(target->GetEntityId(), 10000000u) << "the ids again";
    }
    // 2.9 s is short of the 3 s delay and 2.9 + 0.2 = 3.1 s is past it, so the two checks enclose
    // the moment of rising.
    rig.AdvanceTime(2.9f);
    EXPECT_EQ(next.front()->GetState(), RangeTarget::STATE_WAITING);
    rig.AdvanceTime(0.2f);
    EXPECT_EQ(next.front()->GetState(), RangeTarget::STATE_STANDING) << "3 s after the clearing frame";

    // A penalty target destroyed scores -1; the score never goes below 0.
    const int before = Score()->m_iTotalScore;
    // Only one penalty is shot, because before holds the score ahead of a single hit: with 4
    // points, 3 are expected. A wave drawn without penalties checks nothing here.
    for (RangeTarget* target : Targets())
        if (target->IsPenalty())
        {
            Shoot(target);
            EXPECT_EQ(Score()->m_iTotalScore, std::max(0, before - 1));
            break;
        }
}

TEST_F(RangeModeTest, ATargetHitTwiceInOneStepScoresOnce)
{
    StartRound(Config(0, 5, 0));
    rig.AdvanceTime(5.5f);
    std::vector<RangeTarget*> normal = Normal();
    ASSERT_GE(normal.size(), 2u);
    // Two grenades in one step: both take the target below 1.
    Shoot(normal[0]);
    scene->Damage_Object(normal[0], -40, 1, {}, UserInfoManager::MyClient, 10.0f);
    EXPECT_EQ(Score()->m_iTotalScore, 1);
    // Calling DeadTarget directly leaves Damage_Object out, so DeadTarget itself has to see that a
    // target was already counted.
    Mode::SingleTraining::DeadTarget(*scene, *normal[1]);
    Mode::SingleTraining::DeadTarget(*scene, *normal[1]);
    EXPECT_EQ(Score()->m_iTotalScore, 2);
}

TEST_F(RangeModeTest, TheExitOkDuringTheCountdownStartsNothing)
{
    StartRound(Config(0, 5, 0));
    rig.AdvanceTime(2.0f);
    ASSERT_NE(scene->getChildByTag(kCountdownTag), nullptr);
    // The battle menu's exit asks in the leave mode; its OK:
    Cloud::NetData::SetMessageMode(1);
    scene->menuExitOKCallback(nullptr);
    EXPECT_EQ(scene->getChildByTag(kCountdownTag), nullptr);
    EXPECT_FALSE(range->IsPlayingGame(scene));
    // 2 + 6 = 8 s is well past the 5 s at which the round would have started, so a start left
    // pending would show.
    rig.AdvanceTime(6.0f);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 0) << "the round-start step went with the label";
    EXPECT_EQ(Score(), nullptr);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), scene) << "still in the range";
    for (RangeTarget* target : Targets())
        EXPECT_NE(target->GetState(), RangeTarget::STATE_STANDING);
}

TEST_F(RangeModeTest, TheRoundStartsWhenTheLabelsLastStepFallsInTheSameFrame)
{
    StartRound(Config(0, 5, 0));
    // Whole-second frames: the label's fifth step and the five-second call come due together.
    for (int i = 0; i < 5; ++i)
        rig.Advance(1.0f);
    // A frame of no length gives one more update without moving the clock past 5 s. If the label's
    // removal took the round start with it, as the exit in the countdown does, the state would
    // stay 0.
    rig.Advance(0.0f);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
    EXPECT_EQ(scene->getChildByTag(kCountdownTag), nullptr);
    ASSERT_NE(Score(), nullptr);
    EXPECT_TRUE(Score()->isOpenedFlag());
}

TEST_F(RangeModeTest, TheEndNeedsTheSetupPopupAndTheScoreDisplay)
{
    struct Case
    {
        const char* name;
        bool setup;
        bool score;
        bool records;
        bool result;
    };
    const Case cases[] = {{"all there", true, true, true, true},
                          {"no records popup yet: made", true, true, false, true},
                          {"no setup popup", false, true, true, false},
                          {"no score display", true, false, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case but the first finds the state at 1 from the round before, and Start would do
        // nothing; going back to the idle range resets it to 0.
        range->BackToLobby(*scene);
        for (int tag : {122, 123, 124, 125})
            if (pf::SceneNode* window = scene->getChildByTag(tag))
                window->removeFromParent();
        SingleModeSettingPopupUI::create(scene);
        StartRound(Config(0, 5, 0));
        rig.AdvanceTime(5.5f);
        // The popup is taken away only once the round runs, so that its absence is met by the end
        // of the round and not by the start.
        if (!c.setup)
            Setup()->removeFromParent();
        if (!c.score)
            Score()->removeFromParent();
        if (c.records)
            SingleModeRankPopupUI::create(scene);
        Cloud::GameData::SetGameTime(130.0f);
        range->Update(0.0f, *scene);
        EXPECT_FALSE(range->IsPlayingGame(scene));
        EXPECT_EQ(Result() != nullptr, c.result);
        EXPECT_EQ(Records() != nullptr, c.records || c.result);
        if (Result() != nullptr)
        {
            EXPECT_FALSE(Records()->isOpenedFlag());
        }
    }
}

TEST_F(RangeModeTest, ARecordWithoutATableEntryRunsNoRound)
{
    StartRound(Config(7, 5, 0));
    EXPECT_FALSE(range->IsPlayingGame(scene));
    EXPECT_TRUE(Targets().empty());
    rig.AdvanceTime(5.5f);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1) << "the countdown and the start still run";
    ASSERT_NE(Score(), nullptr);
    EXPECT_TRUE(Score()->isOpenedFlag());
    Cloud::GameData::SetGameTime(500.0f);
    range->Update(0.0f, *scene);
    EXPECT_EQ(Result(), nullptr) << "no end by time";
    EXPECT_FLOAT_EQ(Score()->GetRemainTime(), 0.0f) << "no time shown";
}

TEST_F(RangeModeTest, AHeroChangeInARoundKeepsItGoing)
{
    StartRound(Config(0, 5, 0));
    rig.AdvanceTime(5.5f);
    // The selection is set before the change because the change reads it. The numbers differ from
    // both the round's weapons (5, 0, 0) and the player's own (4, 2, 1), so each check shows which
    // source was used.
    Cloud::CharData::SetNextGunIndex(0, 2);
    Cloud::CharData::SetNextGunIndex(1, 1);
    Cloud::CharData::SetNextGrenadeIndex(3);
    range->CharacterChange(*scene, 5);
    UserInfor* me = UserInfoManager::MyClient;
    EXPECT_EQ(me->btChar, 5);
    EXPECT_EQ(me->btWeapon1, 2) << "the selection window's weapons, not the round's";
    EXPECT_EQ(me->btWeapon2, 1);
    EXPECT_EQ(me->btThrow, 3);
    EXPECT_TRUE(range->IsPlayingGame(scene));
    EXPECT_EQ(Cloud::GameData::GetGameState(), 1);
}

TEST_F(RangeModeTest, ExitLeavesTheModeAndResetUIOutsideTheRangeOnlySetsTheFlag)
{
    Cloud::GameData::SetIsOneUpdate(false);
    Cloud::MapData::SetMode(1);
    Mode::SingleTraining::ResetUI(scene, scene);
    EXPECT_TRUE(Cloud::GameData::GetIsOneUpdate());
    EXPECT_TRUE(Shown(62));
    // Hidden by hand after the first call, so that a ResetUI which showed the buttons in mode 1
    // would be noticed.
    scene->getChildByTag(62)->setVisible(false);
    Mode::SingleTraining::ResetUI(scene, scene);
    EXPECT_FALSE(Shown(62)) << "outside the range nothing is shown";
    // In mode 1 Exit must change nothing; in mode 12, the range's, it sets the mode to 0 and marks
    // the offline exit.
    range->Exit(*scene, nullptr);
    EXPECT_EQ(Cloud::MapData::GetMode(), 1);
    EXPECT_FALSE(Cloud::NetData::GetIsExitOffline());

    Cloud::MapData::SetMode(12);
    range->Exit(*scene, nullptr);
    EXPECT_EQ(Cloud::MapData::GetMode(), 0);
    EXPECT_TRUE(Cloud::NetData::GetIsExitOffline());
}

} // namespace
