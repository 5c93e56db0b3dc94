// The rewards the town grants outside the shops, as the game server sends them through the title's
// receiver: watched ads, medals, the daily bonus and the beginner guide, with the reward flash, the
// roulette, the battle-royale load and button that the town offers beside them.
#include "town/TownRewardFixture.h"

#include "support/PacketWriter.h"

#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Guide/GuideSystem.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Events/RandEventPopupUI.h"
#include "UI/Lobby/LobbyADRewardUI.h"

#include "pf/Host.h"
#include "pf/Widgets.h"
#include "support/GuideState.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;

// Each test sets the account, feeds a hand-built message to the town through Receive and checks
// the wallet, the ad manager and the call log. The first byte of a message is its code, given in
// the section headings; for codes 77, 92 and 237 the second byte picks the step. Tests that loop
// over cases reset what the previous case left, because town, account and log live for the whole
// test.
class TownRewardMsgTest : public TownRewardFixture
{
public:
    LobbyADRewardUI* AdPanel() const
    {
        // Null both when there is no such child and when the child is of another type.
        return dynamic_cast<LobbyADRewardUI*>(town->getChildByTag(LobbyADRewardUI::kRegistTag));
    }
    // The caption of the newest entry the reward notice was given.
    std::string LastRewardCaption()
    {
        // The entries pile up over a test's cases, so only the last one belongs to the latest
        // message.
        const auto& entries = UI<UIRewardNotify>(Tag::UIRewardNotify)->GetCustomRewardData();
        return entries.empty() ? std::string() : entries.back().strCaption;
    }
    static PacketWriter AdResult(std::uint8_t kind, std::int64_t time, std::uint8_t count)
    {
        PacketWriter w;
        // Eleven bytes in all: code, kind, eight for the time, and the count last. The sweep
        // further down relies on that length.
        w.U8(16).U8(kind).I64(time).U8(count);
        return w;
    }
};

// ---- Rewarded ads (16) ----

TEST_F(TownRewardMsgTest, TownAdRewardCreditsItsKindAndOpensThePanelForTheEventKinds)
{
    struct Case
    {
        std::uint8_t kind;
        int diamonds, gold;
        bool panel;
    };
    // The message carries no amount, so diamonds and gold follow from the kind alone. At most one
    // of the two is non-zero in a row, which lets the checks below use their sum as the reward
    // amount.
    const Case cases[] = {{0, 1, 0, false}, {5, 0, 50, false}, {6, 0, 20, true},
                          {7, 3, 0, true},  {11, 7, 0, true},  {12, 0, 0, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Account() = MyClientData{};
        // The starting balances agree with their parts: diamonds are base plus earned minus spent,
        // gold is earned minus spent. Kind 5 thus ends at 50 - 5 = 45 gold, and kind 12 stays at
        // -5.
        Account().iDiaBase = 100;
        Account().iDia = 100;
        Account().iGoldSpend = 5;
        Account().iGold = -5;
        // A panel left by the previous kind would otherwise pass for one opened by this message.
        if (AdPanel())
            AdPanel()->removeFromParent();
        town->ShowLoadingPopup();
        Calls().clear();

        Receive(AdResult(c.kind, 123456789, 4));

        EXPECT_EQ(Account().stAd[AD_SLOT_LOBBY].llNextTime, 123456789);
        EXPECT_EQ(Account().stAd[AD_SLOT_LOBBY].btCount, 4);
        EXPECT_EQ(Account().iDiaEarn, c.diamonds);
        EXPECT_EQ(Account().iDia, 100 + c.diamonds);
        EXPECT_EQ(Account().iGoldEarn, c.gold);
        EXPECT_EQ(Account().iGold, c.gold - 5);
        // Kind 1 stands for diamonds; gold and an empty reward both read 0.
        EXPECT_EQ(Ads().GetRewardKind(), c.diamonds > 0 ? 1 : 0);
        EXPECT_EQ(Ads().GetRewardAmount(), static_cast<std::uint32_t>(c.diamonds + c.gold));
        EXPECT_FALSE(Loading());
        // A panel that exists but is closed counts as not shown.
        EXPECT_EQ(AdPanel() != nullptr && AdPanel()->isOpened(), c.panel);
        // Kind 12 too: the reward notice shows what was recorded and the shops refresh their wallets.
        EXPECT_EQ(CallCount("Reward.Show"), 1);
        EXPECT_EQ(LastRewardCaption(), std::to_string(c.diamonds + c.gold));
        EXPECT_EQ(CallCount("HeroShop.RefreshUserWallet"), 1);
    }
}

TEST_F(TownRewardMsgTest, TownAdRewardWithoutItsCountKeepsTheTimeAndGrantsNothing)
{
    town->ShowLoadingPopup();
    Receive(AdResult(5, 777, 2), 1);
    // The time comes before the count in the message, so it is already stored when reading the
    // count fails. The gold depends on the whole message and is not paid.
    EXPECT_EQ(Account().stAd[AD_SLOT_LOBBY].llNextTime, 777);
    EXPECT_EQ(Account().stAd[AD_SLOT_LOBBY].btCount, 0);
    EXPECT_EQ(Account().iGoldEarn, 0);
    // A cut ad reward leaves the loading popup up, unlike a cut guide answer, which closes it.
    EXPECT_TRUE(Loading());
    EXPECT_EQ(CallCount("Reward.Show"), 0);
    ASSERT_EQ(town->errors.size(), 1u);
    // The error is reported under the code of the message that could not be read.
    EXPECT_EQ(town->errors[0].second, 16);
}

TEST_F(TownRewardMsgTest, AdsAcceptedPassesTheVerdictOnToTheWaitingRequest)
{
    // The 3 shows that any non-zero byte means yes, not just 1.
    for (const std::uint8_t accepted : {std::uint8_t{0}, std::uint8_t{3}})
    {
        Ads().ResetForTest();
        // The verdict starts as the opposite of what is expected, so a callback that ran without
        // passing the right value on would fail the check.
        bool called = false, verdict = !accepted;
        // The callback writes to locals of this pass by reference, so it has to run before the
        // pass ends; the checks right after Receive expect that it has.
        Ads().RequestAds_BattleRoyal(
            [&](bool ok)
            {
                called = true;
                verdict = ok;
            });
        Receive(PacketWriter().U8(17).U8(accepted));
        EXPECT_TRUE(called);
        EXPECT_EQ(verdict, accepted != 0);
    }
}

// ---- Medals (19) ----

TEST_F(TownRewardMsgTest, MedalsCreditTheirGoldMarkTheCurrentHeroAndUnlockTheAchievement)
{
    // Hero numbers start at 1 and records at 0, so hero 3's medals are in stRecord[2].
    Account().btCurrentChar = 3;
    Account().iGoldSpend = 15;
    rig.Kit().SetSignedIn(true);

    Receive(PacketWriter().U8(19).U8(0));
    EXPECT_EQ(Account().iGoldEarn, 90);
    // Medal 0 pays 90, and 90 - 15 spent leaves 75.
    EXPECT_EQ(Account().iGold, 75);
    EXPECT_EQ(Account().stRecord[2].ulMedal[0], 1u);
    EXPECT_EQ(EffectsPlayed("medal.ogg"), 1);

    // The same medal again pays again; the last one pays its own gold.
    Receive(PacketWriter().U8(19).U8(0));
    Receive(PacketWriter().U8(19).U8(57));
    EXPECT_EQ(Account().iGoldEarn, 90 + 90 + 80);
    // One bit per medal id, so the repeated medal 0 leaves its bit as it was. The shift needs a
    // 64-bit operand because bit 57 lies outside an int.
    EXPECT_EQ(Account().stRecord[2].ulMedal[0], 1u | (std::uint64_t{1} << 57));
    const std::vector<std::string> unlocked = {"Complete Victory", "Sword Master 25"};
    EXPECT_EQ(rig.Kit().UnlockedAchievements(), unlocked);
    // Three requests but two names: the repeated medal asks again, while the list of unlocked
    // achievements holds it once.
    EXPECT_EQ(rig.Kit().CallCount("UnlockAchievement"), 3);

    // Signed out: the gold still comes, no achievement is asked for.
    rig.Kit().SetSignedIn(false);
    Receive(PacketWriter().U8(19).U8(30));
    // 260 so far plus 40 for medal 30.
    EXPECT_EQ(Account().iGoldEarn, 300);
    EXPECT_EQ(rig.Kit().CallCount("UnlockAchievement"), 3);
}

TEST_F(TownRewardMsgTest, MedalsPastTheTableOrInAFriendMatchAreIgnored)
{
    Account().btCurrentChar = 1;
    // 58 is the first id past the last medal, 57. Both bad ids are sent before the stage type
    // changes, so it is the id that gets them refused and not the friend match.
    Receive(PacketWriter().U8(19).U8(58));
    Receive(PacketWriter().U8(19).U8(255));
    Cloud::MapData::SetStageType(1);
    // Medal 0 would pay 90 outside a friend match, so the zero below comes from the stage type.
    Receive(PacketWriter().U8(19).U8(0));
    EXPECT_EQ(Account().iGoldEarn, 0);
    EXPECT_EQ(Account().stRecord[0].ulMedal[0], 0u);
    EXPECT_EQ(EffectsPlayed("medal.ogg"), 0);
}

TEST_F(TownRewardMsgTest, AMedalForACurrentHeroOutsideTheHeroesMarksNoRecordButPays)
{
    // 0 and 29 lie just outside the hero numbers at either end. With records indexed by hero
    // number minus one, 0 would give index -1.
    for (const unsigned char hero : {0, 29, 255})
    {
        SCOPED_TRACE("current hero " + std::to_string(hero));
        Account() = MyClientData{};
        Account().btCurrentChar = hero;
        rig.Log().Clear();
        Receive(PacketWriter().U8(19).U8(4));
        EXPECT_EQ(Account().iGoldEarn, 5);
        // Looks through all the records, so a medal booked to some other hero is caught too.
        for (const GameRecord& record : Account().stRecord)
            EXPECT_EQ(record.ulMedal[0], 0u);
        EXPECT_FALSE(rig.Log().Lines(pf::LogPriority::Warn, "TownScene").empty());
    }
}

// ---- Video-ad steps (77) ----

TEST_F(TownRewardMsgTest, VideoAdRewardShowsTheNoticeAfterAPauseAndRestartsTheTownMusic)
{
    Receive(PacketWriter().U8(77).U8(1).U8(1).I32(9));
    // The ad manager knows the reward at once; only the notice waits. That is why the call count
    // is checked both before and after time moves on.
    EXPECT_EQ(Ads().GetRewardKind(), 1);
    EXPECT_EQ(Ads().GetRewardAmount(), 9u);
    EXPECT_EQ(CallCount("Reward.Show"), 0);
    rig.AdvanceTime(0.25f);
    EXPECT_EQ(CallCount("Reward.Show"), 1);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "BGM_Park01.ogg");
    EXPECT_TRUE(rig.Audio().MusicLoops());
}

TEST_F(TownRewardMsgTest, VideoAdRewardInABattleRoyalKeepsTheMusic)
{
    // Other music is started first, so a restart of the town music would show as a changed track.
    rig.Audio().PlayMusic("br_theme.ogg", true);
    Cloud::MapData::SetMode(6);
    Receive(PacketWriter().U8(77).U8(1).U8(0).I32(3));
    rig.AdvanceTime(0.25f);
    EXPECT_EQ(CallCount("Reward.Show"), 1);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "br_theme.ogg");
}

TEST_F(TownRewardMsgTest, VideoAdShopRewardCreditsItsCurrencyAndShowsItsTab)
{
    struct Case
    {
        std::uint8_t kind;
        int diamonds, gold;
        eAdSlot slot;
        int tab;
    };
    // Kind 7 is neither shop currency: its amount of 6 is credited nowhere. AD_SLOT_COUNT equals
    // no real slot, so the loop below then expects both shop times to stay 0.
    const Case cases[] = {
        {4, 6, 0, AD_SLOT_SHOP_1, 1}, {5, 0, 6, AD_SLOT_SHOP_2, 2}, {7, 0, 0, AD_SLOT_COUNT, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        Account() = MyClientData{};
        town->ShowLoadingPopup();
        Calls().clear();
        // After the kind come the amount, the next time and the count, 16 bytes with the code and
        // step.
        Receive(PacketWriter().U8(77).U8(3).U8(c.kind).I32(6).I64(4242).U8(3));
        EXPECT_EQ(Account().iDiaEarn, c.diamonds);
        EXPECT_EQ(Account().iDia, c.diamonds);
        EXPECT_EQ(Account().iGoldEarn, c.gold);
        EXPECT_EQ(Account().iGold, c.gold);
        for (int slot = AD_SLOT_SHOP_1; slot <= AD_SLOT_SHOP_2; ++slot)
            EXPECT_EQ(Account().stAd[slot].llNextTime, slot == c.slot ? 4242 : 0);
        EXPECT_FALSE(Loading());
        // For kind 7 this must be 0, although the ad manager still held 6 from the case before:
        // the new reward replaces the old one.
        EXPECT_EQ(Ads().GetRewardAmount(), static_cast<std::uint32_t>(c.diamonds + c.gold));
        EXPECT_EQ(CallCount("Reward.Show"), 1);
        // The tab is part of the logged text, so this checks which tab was shown as well as that
        // it was shown once.
        EXPECT_EQ(CallCount("Cash.ShowSelectedTabList(" + std::to_string(c.tab) + ")"), 1);
        EXPECT_EQ(CallCount("Cash.RefreshMoney"), 1);
    }
}

TEST_F(TownRewardMsgTest, VideoAdPermissionConfirmationAndEndCloseTheLoadingPopup)
{
    struct Case
    {
        std::string name;
        std::vector<std::uint8_t> body;
        bool loadingAfter;
    };
    // A step the town doesn't know leaves the popup open, yet it is not a read error: the error
    // list must be empty after all four.
    const Case cases[] = {
        {"refused", {77, 2, 0, 1}, false},
        {"confirmed", {77, 4}, false},
        {"ended", {77, 5}, false},
        {"unknown step", {77, 6}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        town->ShowLoadingPopup();
        Receive(c.body);
        EXPECT_EQ(Loading(), c.loadingAfter);
        // Needed after the unknown step, which leaves its popup up.
        town->CloseLoadingPopup();
    }
    EXPECT_TRUE(town->errors.empty());
}

// ---- Daily bonus (92) ----

TEST_F(TownRewardMsgTest, DailyBonusTakesTheFieldsThatAreThereAndDefaultsTheRest)
{
    // Only the parts are set, not the balances. The 11 and 50 checked below therefore show that
    // the balances are worked out anew even when the message brings no totals.
    Account().iDiaBase = 10;
    Account().iDiaEarn = 1;
    Account().iGoldEarn = 50;

    // Ending after its sub byte: the wallet stays, the state becomes 0, and no read error is reported.
    Cloud::NetData::SetDailyBonusState(2);
    town->ShowLoadingPopup();
    Receive(PacketWriter().U8(92).U8(1));
    EXPECT_EQ(Account().iDia, 11);
    EXPECT_EQ(Account().iGold, 50);
    EXPECT_EQ(Cloud::NetData::GetDailyBonusState(), 0);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(town->errors.empty());

    // Two totals only.
    Receive(PacketWriter().U8(92).U8(1).U32(30).U32(4));
    EXPECT_EQ(Account().iDiaEarn, 30);
    EXPECT_EQ(Account().iDiaSpend, 4);
    // 10 base + 30 earned - 4 spent. The totals replace the old ones rather than adding to them,
    // and the gold total missing from the message keeps its value.
    EXPECT_EQ(Account().iDia, 36);
    EXPECT_EQ(Account().iGoldEarn, 50);

    // Whole.
    Receive(PacketWriter().U8(92).U8(1).U32(40).U32(5).U32(700).U32(200).U8(2).F32(1.5f));
    EXPECT_EQ(Account().iDia, 45);
    // 700 earned - 200 spent.
    EXPECT_EQ(Account().iGold, 500);
    EXPECT_EQ(Cloud::NetData::GetDailyBonusState(), 2);
    EXPECT_TRUE(town->errors.empty());
}

TEST_F(TownRewardMsgTest, DailyBonusDoublesTheRewardOnlyWhenGrantedFirstToday)
{
    // Today's row pays 40 of its one item.
    ReferenceManager::DailyBonus.AllocDailyBonus(sizeof(StDailyBonusData), 1, sizeof(StDailyBonusData));
    // The 10 links this row to the item row below, and the login count of 1 selects key 1.
    ReferenceManager::DailyBonus.InsertItem(0, StDailyBonusData{1, 10, 0});
    ReferenceManager::DailyBonus.AllocDailyBonusItem(sizeof(StDailyBonusItemData), 1,
                                                     sizeof(StDailyBonusItemData));
    ReferenceManager::DailyBonus.InsertItem(0, StDailyBonusItemData{10, 1, 40});
    Cloud::NetData::SetLoginCount(1);
    // Checked before the loop, since the captions mean nothing if another row is today's.
    ASSERT_EQ(Cloud::NetData::GetDailyBonusDataKey(), 1u);
    struct Case
    {
        std::uint8_t before, state;
        std::string caption;
    };
    // Only a change from 0 to 2 doubles: 40 x 1.0 x 2 = 80. Getting 2 again, getting 1, or
    // reaching 2 from 1 pays the plain 40.
    const Case cases[] = {{0, 2, "80"}, {2, 2, "40"}, {0, 1, "40"}, {1, 2, "40"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state) + " after " + std::to_string(c.before));
        // Set anew for each case, because the message before has overwritten the state.
        Cloud::NetData::SetDailyBonusState(c.before);
        Calls().clear();
        Receive(PacketWriter().U8(92).U8(1).U32(0).U32(0).U32(0).U32(0).U8(c.state).F32(1.0f));
        EXPECT_EQ(LastRewardCaption(), c.caption);
        EXPECT_EQ(CallCount("Reward.Show"), 1);
    }
}

// A multiplier that is not a number, is infinite or negative pays the plain amount, with a warning;
// one past the caption's range stops at its end.
TEST_F(TownRewardMsgTest, DailyBonusMultiplierOutsideItsRangeIsKeptInIt)
{
    ReferenceManager::DailyBonus.AllocDailyBonus(sizeof(StDailyBonusData), 1, sizeof(StDailyBonusData));
    ReferenceManager::DailyBonus.InsertItem(0, StDailyBonusData{1, 10, 0});
    ReferenceManager::DailyBonus.AllocDailyBonusItem(sizeof(StDailyBonusItemData), 1,
                                                     sizeof(StDailyBonusItemData));
    ReferenceManager::DailyBonus.InsertItem(0, StDailyBonusItemData{10, 1, 40});
    Cloud::NetData::SetLoginCount(1);
    struct Case
    {
        const char* name;
        float multiplier;
        std::uint8_t before; // 0: granted first today, doubled
        std::string caption;
        bool warned;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The limit is the largest unsigned 32-bit value, and it must hold after doubling too: in the
    // 2^31 row the amount alone still fits, but twice that is one past the limit. Replacing a bad
    // multiplier by the plain amount doesn't cancel the doubling, so NaN gives 40 or 80. Zero is a
    // valid multiplier and pays 0 without a warning; 2.5 gives 40 x 2.5 x 2 = 200.
    const Case cases[] = {
        {"NaN", std::numeric_limits<float>::quiet_NaN(), 2, "40", true},
        {"NaN doubled", std::numeric_limits<float>::quiet_NaN(), 0, "80", true},
        {"+inf", inf, 2, "40", true},
        {"-inf", -inf, 2, "40", true},
        {"-1", -1.0f, 2, "40", true},
        {"1e30", 1e30f, 2, "4294967295", false},
        {"1e30 doubled", 1e30f, 0, "4294967295", false},
        {"2^31 doubled", 2147483648.0f / 40.0f, 0, "4294967295", false},
        {"0", 0.0f, 0, "0", false},
        {"2.5", 2.5f, 0, "200", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::NetData::SetDailyBonusState(c.before);
        Calls().clear();
        rig.Log().Clear();
        Receive(PacketWriter().U8(92).U8(1).U32(0).U32(0).U32(0).U32(0).U8(2).F32(c.multiplier));
        EXPECT_EQ(LastRewardCaption(), c.caption);
        EXPECT_EQ(CallCount("Reward.Show"), 1);
        // Exactly one warning for a bad multiplier, doubled or not. Stopping at the limit is not
        // warned about.
        EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "TownUIEvent").size(), c.warned ? 1u : 0u);
    }
}

TEST_F(TownRewardMsgTest, DailyBonusNoticeShowsOnlyWithoutItsFlag)
{
    // A missing flag acts like 0, so the two-byte and the three-byte zero message both show the
    // notice.
    for (const auto& body : {std::vector<std::uint8_t>{92, 2}, std::vector<std::uint8_t>{92, 2, 0},
                             std::vector<std::uint8_t>{92, 2, 1}})
    {
        SCOPED_TRACE(std::to_string(body.size()) + " bytes, flag " +
                     std::to_string(body.size() > 2 ? body[2] : 0));
        // The notice from the case before would make the check below pass by itself.
        if (pf::SceneNode* notice = town->getChildByTag(23))
            notice->removeFromParent();
        town->ShowLoadingPopup();
        Receive(body);
        EXPECT_FALSE(Loading());
        // The size is tested first, as the two-byte body has no third byte to read.
        const bool expected = body.size() == 2 || body[2] == 0;
        EXPECT_EQ(town->getChildByTag(23) != nullptr, expected);
    }
}

// ---- Guide (237) ----

TEST_F(TownRewardMsgTest, GuideRewardStoresTheWalletTheRewardAndItsBits)
{
    // The row of three games gives hero 5.
    testsupport::SetUnlockRows({StUnlockModeData{1, 3, 0, 0, 1}},
                               {StUnlockModeRewardData{3, 5, {}, 0, 0, {}}});
    // The base of 2 plus the 8 earned in the message gives the 10 expected below.
    Account().iDiaBase = 2;
    town->ShowLoadingPopup();
    Receive(PacketWriter().U8(237).U8(1).I32(3).I32(400).I32(8).U16(0x0007));
    EXPECT_EQ(Account().iGold, 400);
    EXPECT_EQ(Account().iDia, 10);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(Account().stRecord[4].btChar, 5) << "the reward of key 3 was booked";
    EXPECT_EQ(Account().stRecord[4].bBuy, 1);
    // The bits arrive as a 16-bit field at the end of the message and go to the guide, not to the
    // account.
    EXPECT_EQ(GuideSystem::GetGuideInfo().usRewardBits, 7);
    // The unlock rows outlast the test and the fixture's TearDown doesn't clear them, so each test
    // that sets them has to.
    testsupport::ClearUnlockRows();
}

TEST_F(TownRewardMsgTest, GuideNoticeByKind)
{
    struct Case
    {
        std::uint8_t kind;
        bool notice;
    };
    // Kind 4 is the silent one: it shows no notice, but the overlay still has to close.
    for (const Case& c : {Case{0, true}, Case{2, true}, Case{3, true}, Case{4, false}})
    {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        if (pf::SceneNode* notice = town->getChildByTag(23))
            notice->removeFromParent();
        town->ShowLoadingPopup();
        Receive(PacketWriter().U8(237).U8(2).U8(c.kind));
        EXPECT_FALSE(Loading());
        EXPECT_EQ(town->getChildByTag(23) != nullptr, c.notice);
    }
}

// The claim's loading overlay has no time-out: an answer cut before its reward is read books nothing
// and still closes it, or the town stays blocked.
TEST_F(TownRewardMsgTest, ACutGuideAnswerBooksNothingAndClosesTheOverlay)
{
    testsupport::SetUnlockRows({StUnlockModeData{1, 3, 0, 0, 1}},
                               {StUnlockModeRewardData{3, 5, {}, 0, 0, {}}});
    const std::vector<std::uint8_t> whole =
        PacketWriter().U8(237).U8(1).I32(3).I32(400).I32(8).U16(7).Bytes();
    // One byte is the code alone, two add the sub-code, and eight end in the middle of the gold
    // total, which takes up bytes 7 to 10. None of them holds a complete wallet value.
    for (const std::size_t cut : {1u, 2u, 8u})
    {
        SCOPED_TRACE("first " + std::to_string(cut) + " bytes");
        Account() = MyClientData{};
        // The reward bits live in the guide, so resetting the account doesn't clear them.
        GuideSystem::SetRewardState(0);
        town->ShowLoadingPopup();
        ASSERT_TRUE(Loading());
        Calls().clear();
        Receive(whole, cut);
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Account().iGoldEarn, 0);
        EXPECT_EQ(Account().iDiaEarn, 0);
        EXPECT_EQ(Account().stRecord[4].btChar, 0) << "no reward booked";
        EXPECT_EQ(GuideSystem::GetGuideInfo().usRewardBits, 0);
        EXPECT_EQ(CallCount("Reward.Show"), 0);
    }
    testsupport::ClearUnlockRows();
}

// An answer of a kind the town does not know still closes the claim's overlay, with a warning, and
// books nothing; the same bytes under sub-code 1 are a reward.
TEST_F(TownRewardMsgTest, AGuideAnswerOfAnotherSubCodeBooksNothingAndClosesTheOverlay)
{
    testsupport::SetUnlockRows({StUnlockModeData{1, 3, 0, 0, 1}},
                               {StUnlockModeRewardData{3, 5, {}, 0, 0, {}}});
    // 1 is the reward and 2 the notice; these values lie on either side of them, with the largest
    // byte as well.
    for (const std::uint8_t sub : {0, 3, 255})
    {
        SCOPED_TRACE("sub-code " + std::to_string(sub));
        Account() = MyClientData{};
        GuideSystem::SetRewardState(0);
        if (pf::SceneNode* notice = town->getChildByTag(23))
            notice->removeFromParent();
        town->ShowLoadingPopup();
        ASSERT_TRUE(Loading());
        Calls().clear();
        rig.Log().Clear();
        Receive(PacketWriter().U8(237).U8(sub).I32(3).I32(400).I32(8).U16(7));
        EXPECT_FALSE(Loading());
        // The log is cleared for each sub-code, so this is one warning per message.
        EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "TownScene").size(), 1u);
        EXPECT_EQ(Account().iGoldEarn, 0);
        EXPECT_EQ(Account().iDiaEarn, 0);
        EXPECT_EQ(Account().stRecord[4].btChar, 0) << "no reward booked";
        EXPECT_EQ(GuideSystem::GetGuideInfo().usRewardBits, 0);
        EXPECT_EQ(CallCount("Reward.Show"), 0);
        // An unknown sub-code must not be taken for sub-code 2, which would put up this notice.
        EXPECT_EQ(town->getChildByTag(23), nullptr) << "no refusal notice";
    }
    testsupport::ClearUnlockRows();
}

TEST_F(TownRewardMsgTest, ShortRewardMessagesKeepWhatCameBeforeTheirCut)
{
    // Each case has a name, the whole message, a reset and a check that is told how many bytes
    // arrived. The lambdas capture nothing, which works because Account is static. Most amounts
    // need the full length: 11 bytes for the ad, 2 for the medal, 16 for the shop ad, even though
    // the shop ad's amount is complete after 7.
    const std::vector<towntest::SweepCase> cases = {
        {"ad reward", AdResult(6, 99, 1).Bytes(),
         [](towntest::TownDispatchFixture&) { Account() = MyClientData{}; },
         [](towntest::TownDispatchFixture&, std::size_t cut)
         { EXPECT_EQ(Account().iGoldEarn, cut == 11 ? 20 : 0); }},
        {"medal", PacketWriter().U8(19).U8(1).Bytes(),
         [](towntest::TownDispatchFixture&) { Account() = MyClientData{}; },
         [](towntest::TownDispatchFixture&, std::size_t cut)
         { EXPECT_EQ(Account().iGoldEarn, cut == 2 ? 10 : 0); }},
        {"guide reward", PacketWriter().U8(237).U8(1).I32(5).I32(100).I32(7).U16(3).Bytes(),
         [](towntest::TownDispatchFixture&) { Account() = MyClientData{}; },
         [](towntest::TownDispatchFixture&, std::size_t cut)
         {
             // The totals are kept as they come; the balances only once the whole message is there.
             EXPECT_EQ(Account().iGoldEarn, cut >= 10 ? 100 : 0);
             // The gold total is complete at 10 bytes, but the balance waits for the reward bits
             // at the end, at 16. A cut in between leaves the two apart.
             EXPECT_EQ(Account().iGold, cut == 16 ? 100 : 0);
         }},
        {"shop ad", PacketWriter().U8(77).U8(3).U8(4).I32(6).I64(1).U8(2).Bytes(),
         [](towntest::TownDispatchFixture&) { Account() = MyClientData{}; },
         [](towntest::TownDispatchFixture&, std::size_t cut)
         { EXPECT_EQ(Account().iDia, cut == 16 ? 6 : 0); }},
    };
    for (const auto& c : cases)
        RunSweep(c);
}

// ---- The town's own reward popups ----

TEST_F(TownRewardMsgTest, ASecondRewardFlashReplacesTheFirstAndRestartsItsTimers)
{
    town->ShowReward("ui6_a8.pvr.ccz", pf::Rect2(0, 0, 40, 40), "x1", 1.5f);
    // These pointers are used to the end of the test: a finished flash hides its nodes and leaves
    // them in the town.
    auto* icon = dynamic_cast<pf::ImageNode*>(town->getChildByTag(TownScene::kTagRewardIcon));
    auto* caption = dynamic_cast<pf::Label*>(town->getChildByTag(TownScene::kTagRewardCaption));
    ASSERT_NE(icon, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "x1");
    rig.AdvanceTime(2.0f);
    EXPECT_TRUE(icon->isVisible());

    town->ShowReward("ui9_a8.pvr.ccz", pf::Rect2(40, 0, 50, 50), "x3", 1.5f);
    // The same node is given the new picture, so a second flash doesn't stack another icon on the
    // first.
    EXPECT_EQ(town->getChildByTag(TownScene::kTagRewardIcon), icon);
    EXPECT_EQ(icon->getTextureRect().origin.x, 40.0f);
    EXPECT_EQ(caption->getString(), "x3");
    // Past the first flash's end, both are still up.
    rig.AdvanceTime(2.5f);
    // 4.5 s after the first flash but 2.5 s after the second. If the first one's timers were still
    // running, they would have hidden the nodes by now.
    EXPECT_TRUE(icon->isVisible());
    EXPECT_TRUE(caption->isVisible());
    EXPECT_FLOAT_EQ(icon->getScale(), 1.5f);
    rig.AdvanceTime(1.0f);
    // 3.5 s after the second flash, so a flash ends somewhere between 2.5 and 3.5 s.
    EXPECT_FALSE(icon->isVisible());
    EXPECT_FALSE(caption->isVisible());
    EXPECT_EQ(EffectsPlayed("cash_charge.ogg"), 2);
}

TEST_F(TownRewardMsgTest, TheRouletteIsBuiltOnceAndSpunToTheGift)
{
    // The sample gifts 1 and 3 are roulette entries.
    ASSERT_TRUE(ReferenceManager::Event.Initialize());
    town->OpenEventPopup(1);
    auto* roulette = dynamic_cast<RandEventPopupUI*>(town->getChildByTag(RandEventPopupUI::kRegistTag));
    ASSERT_NE(roulette, nullptr);
    EXPECT_TRUE(roulette->isOpened());
    EXPECT_EQ(roulette->GetSpinGift(), 1);
    roulette->closeUISelf(town);
    town->OpenEventPopup(3);
    // The closed popup stays a child of the town and is opened again, so its spin target has to be
    // set on each opening, not just when it is built.
    EXPECT_EQ(town->getChildByTag(RandEventPopupUI::kRegistTag), roulette);
    EXPECT_TRUE(roulette->isOpened());
    EXPECT_EQ(roulette->GetSpinGift(), 3);
    roulette->closeUISelf(town);
    // The fixture's TearDown doesn't release this table, so the test does it.
    ReferenceManager::Event.Release();
}

TEST_F(TownRewardMsgTest, BattleRoyalServerLoadIsKept)
{
    town->ResetBRSrvUseRate(87);
    // The rate goes in through the town and is read back from the game data, where it is kept.
    EXPECT_EQ(Cloud::GameData::GetBRSrvUseRate(), 87);
    EXPECT_TRUE(Asserts().empty());
}

TEST_F(TownRewardMsgTest, TheBattleRoyalButtonAsksForASoloBattleRoyal)
{
    pf::Button* button = pf::Button::create();
    town->addChild(button);
    // Drops whatever was sent so far, so that later reads see only what the button causes.
    sent.Take();

    // Hidden, or not a button: nothing.
    button->setVisible(false);
    town->menuModeBattleRoyalCallback(button);
    // The town is a node but no button, so the callback has to check the type of its sender as
    // well as null and visibility.
    town->menuModeBattleRoyalCallback(town);
    town->menuModeBattleRoyalCallback(nullptr);
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(sent.Take().empty());

    // A message in the way (the party panel shown): nothing either.
    button->setVisible(true);
    pf::SceneNode* party = pf::SceneNode::create();
    // The banner only has to be present under its tag to block the button; removing it below lifts
    // the block.
    town->addChild(party, 0, TownScene::kTagPartyBanner);
    town->menuModeBattleRoyalCallback(button);
    EXPECT_FALSE(Loading());
    party->removeFromParent();

    // Set to another value first, so that the 4 below can only come from the callback.
    Cloud::MapData::SetStageType(0);
    town->menuModeBattleRoyalCallback(button);
    EXPECT_TRUE(Loading());
    EXPECT_EQ(Cloud::MapData::GetStageType(), 4);
    // One sound in the whole test, so the refused presses made none.
    EXPECT_EQ(EffectsPlayed("button.ogg"), 1);
    rig.Advance();
    const auto bodies = sent.Take();
    // The sent list wasn't emptied after the blocked press, so a single message also shows that
    // the press sent nothing. The sizes are asserted before the bytes are read.
    ASSERT_EQ(bodies.size(), 1u);
    ASSERT_EQ(bodies[0].size(), 3u);
    EXPECT_EQ(bodies[0][0], 64);
    // The last byte carries the same value as the stage type set by the press.
    EXPECT_EQ(bodies[0][2], 4);
}

} // namespace
