/*
 * Checks two sets of process-wide values: the battle and match state behind Cloud::GameData and
 * the per-session totals in GameSessionData. Because both are global, a value written by one test
 * is still there for the next. The reset functions clear only part of the state, so the tests pin
 * down which fields are cleared and which survive, and put the surviving ones back by hand.
 */
#include "Cloud/GameData.h"
#include "Common/GameSessionData.h"

#include "pf/Runtime.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{

class CloudGameDataTest : public ::testing::Test
{
protected:
    void SetUp() override { pf::Runtime::ResetForTest(); }
    void TearDown() override
    {
        // Resets the battle fields only. A test that writes a field Init keeps has to restore it
        // itself.
        Cloud::GameData::Init();
        pf::Runtime::ResetForTest();
    }
};

// Values the process starts with that differ from zero; read before anything else of this file writes them.
TEST_F(CloudGameDataTest, StartValuesThatAreNotZero)
{
    using namespace Cloud::GameData;
    // In gtest's default order this test is the first of its suite, so it reads the initial values
    // and not what a TearDown has left.
    EXPECT_TRUE(GetIsSingle());
    EXPECT_EQ(GetBattleRoyalFireAreaCheckIndex(), 255);
    EXPECT_EQ(GetCharDrawLimit(), 15);
    EXPECT_EQ(GetPumpMotionSoundIndex(), -1);
    EXPECT_TRUE(GetIsOptimizeTest());
    EXPECT_EQ(GetBattleRoyalMaxUserCount(), 100);
    EXPECT_EQ(GetChargingWeaponSoundIndex(), -1);
    EXPECT_EQ(GetGameState(), 0);
    EXPECT_TRUE(GetCommonManagers().empty());
}

TEST_F(CloudGameDataTest, InitResetsTheBattleFieldsAndKeepsTheMatchFlow)
{
    using namespace Cloud::GameData;
    // Made-up addresses with no object behind them. They may be stored and compared but not
    // followed, so Init has to drop such pointers without touching what they point to.
    auto* layer = reinterpret_cast<pf::ColorLayer*>(0x10);
    auto* items = reinterpret_cast<ItemManager*>(0x20);
    SetIsReleaseGame(true);
    SetAITime(3.5f);
    SetBattleRoyalFireArea(layer);
    SetBattleRoyalFadeInOutLayer(layer);
    SetMVPUserIndex(0, 11);
    SetMVPUserIndex(1, 12);
    SetAcquiredEventItemCount(4);
    SetSarnPointInAction(5);
    SetTormoPointInAction(6);
    SetBattleRoyalStartUserCount(90);
    // The reset value of this index is -1, not 0, because 0 would be read as an index.
    SetPumpMotionSoundIndex(7);
    SetPumpMotionStartTime(8.0f);
    SetIsPlayingGuildMatch(true);
    SetIsPlayingBattleRoyal(true);
    SetIsPlayingLeagueMatch(true);
    SetItemManager(items);
    SetIsForGeneralPurposeInBattleRoyal(true);
    // Kept by Init: the callers that start a match set these themselves.
    SetSarnPoint(3);
    SetTormoPoint(4);
    SetGameState(2);
    SetGameTime(12.0f);
    SetAcquiredEventGoldCount(9);
    SetIsTest(true);
    SetPartyMasterUserSequence(77);

    // Only the joint result of the two calls is checked, not which of them clears a given field.
    Init();
    InitEx();

    EXPECT_FALSE(GetIsReleaseGame());
    EXPECT_EQ(GetAITime(), 0.0f);
    EXPECT_EQ(GetBattleRoyalFireArea(), nullptr);
    EXPECT_EQ(GetBattleRoyalFadeInOutLayer(), nullptr);
    EXPECT_EQ(GetMVPUserIndex(0), 0u);
    EXPECT_EQ(GetMVPUserIndex(1), 0u);
    EXPECT_EQ(GetAcquiredEventItemCount(), 0);
    EXPECT_EQ(GetSarnPointInAction(), 0);
    EXPECT_EQ(GetTormoPointInAction(), 0);
    EXPECT_EQ(GetBattleRoyalStartUserCount(), 0u);
    EXPECT_EQ(GetPumpMotionSoundIndex(), -1);
    EXPECT_EQ(GetPumpMotionStartTime(), 0.0f);
    EXPECT_FALSE(GetIsPlayingGuildMatch());
    EXPECT_FALSE(GetIsPlayingBattleRoyal());
    EXPECT_FALSE(GetIsPlayingLeagueMatch());
    EXPECT_EQ(GetItemManager(), nullptr);
    EXPECT_FALSE(GetIsForGeneralPurposeInBattleRoyal());

    EXPECT_EQ(GetSarnPoint(), 3);
    EXPECT_EQ(GetTormoPoint(), 4);
    EXPECT_EQ(GetGameState(), 2);
    EXPECT_EQ(GetGameTime(), 12.0f);
    EXPECT_EQ(GetAcquiredEventGoldCount(), 9);
    EXPECT_TRUE(GetIsTest());
    EXPECT_EQ(GetPartyMasterUserSequence(), 77u);

    // Neither the calls above nor TearDown clears these seven, so they would leak into later
    // tests.
    SetSarnPoint(0);
    SetTormoPoint(0);
    SetGameState(0);
    SetGameTime(0.0f);
    SetAcquiredEventGoldCount(0);
    SetIsTest(false);
    SetPartyMasterUserSequence(0);
}

TEST_F(CloudGameDataTest, IndexedFieldsKeepTheirSlotsApart)
{
    using namespace Cloud::GameData;
    // Gives 1 to 4 for team 0 and 101 to 104 for team 1. All eight differ and none is 0, and all
    // are written before the first read, so two slots sharing storage would show up as a wrong
    // number.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
            SetSarnCanHasUserIndex(team, can, 100u * team + can + 1);
    EXPECT_EQ(GetSarnCanHasUserIndex(0, 0), 1u);
    EXPECT_EQ(GetSarnCanHasUserIndex(0, 3), 4u);
    EXPECT_EQ(GetSarnCanHasUserIndex(1, 0), 101u);
    EXPECT_EQ(GetSarnCanHasUserIndex(1, 3), 104u);
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
            SetSarnCanHasUserIndex(team, can, 0);
}

TEST_F(CloudGameDataTest, ChargingSoundHandleAllOnesReadsAsNone)
{
    // The setter takes an unsigned handle while the getter answers with -1, the same value the
    // field starts with, so callers need only one test for "no sound".
    Cloud::GameData::SetChargingWeaponSoundIndex(0xFFFFFFFFu);
    EXPECT_EQ(Cloud::GameData::GetChargingWeaponSoundIndex(), -1);
}

TEST(GameSessionDataTest, ClearSessionKeepsTheClanMatchExperience)
{
    // Each field gets its own non-zero value, so the checks below cannot pass on a field that was
    // zero anyway.
    GameSessionData::AddAcquiredMedal(1);
    GameSessionData::AddAcquiredGold(50);
    GameSessionData::prevTotalRank = 3;
    GameSessionData::prevCharRank = 4;
    GameSessionData::prevNormalGrade = 5;
    GameSessionData::clanGold = 6;
    GameSessionData::prevLeagueGrade = 7;
    GameSessionData::prevTotalLeaguePoint = 8;
    GameSessionData::gainLeaguePoint = -9;
    GameSessionData::loseClanExp = 10;
    GameSessionData::winClanExp = 11;
    GameSessionData::clanRankingPoint = 12;

    GameSessionData::ClearSession();

    EXPECT_TRUE(GameSessionData::acquiredMedal.empty());
    EXPECT_EQ(GameSessionData::gold, 0);
    EXPECT_EQ(GameSessionData::prevTotalRank, 0);
    EXPECT_EQ(GameSessionData::prevCharRank, 0);
    EXPECT_EQ(GameSessionData::prevNormalGrade, 0);
    EXPECT_EQ(GameSessionData::clanGold, 0);
    EXPECT_EQ(GameSessionData::prevLeagueGrade, 0);
    EXPECT_EQ(GameSessionData::prevTotalLeaguePoint, 0);
    EXPECT_EQ(GameSessionData::gainLeaguePoint, 0);
    EXPECT_EQ(GameSessionData::loseClanExp, 10);
    EXPECT_EQ(GameSessionData::winClanExp, 11);
    EXPECT_EQ(GameSessionData::clanRankingPoint, 12);

    // ClearSession leaves these three as they are, so they are zeroed here for the tests that
    // follow.
    GameSessionData::loseClanExp = 0;
    GameSessionData::winClanExp = 0;
    GameSessionData::clanRankingPoint = 0;
}

TEST(GameSessionDataTest, MedalsKeepDuplicatesAndGoldIsNotClamped)
{
    // Gold and medals accumulate, so the exact results below need an empty start.
    GameSessionData::ClearSession();
    GameSessionData::AddAcquiredMedal(3);
    GameSessionData::AddAcquiredMedal(3);
    EXPECT_EQ(GameSessionData::acquiredMedal, (std::vector<unsigned char>{3, 3}));
    // 0 plus -10 stays -10: a loss is kept as a negative total and not raised to zero.
    GameSessionData::AddAcquiredGold(-10);
    EXPECT_EQ(GameSessionData::gold, -10);
    GameSessionData::ClearSession();
}

} // namespace
