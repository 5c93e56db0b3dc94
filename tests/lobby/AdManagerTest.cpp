// The rewarded-ad manager on the rig's wall clock, with the host's ad class defined by each test and
// the messages it sends read back by a loopback server.
#include "Ads/AdManager.h"

#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClientData.h"
#include "UtilFunction/GameTypes.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Scene.h"
#include "pf/Sound.h"
#include "pf/test/Rig.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;
using Korvanta::AdManager;

// Server times in these tests are whole seconds, and a day changes at a multiple of 86400. Day
// 20000 gives kMidnight = 1728000000 and kNoon = 1728043200, so a test standing at noon has 43200
// s of the same day on either side and can step back thousands of seconds without crossing a day's
// start.
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kMidnight = 20000 * kDay; // a server day's start
constexpr std::int64_t kNoon = kMidnight + kDay / 2;
constexpr const char* kAdClass = "KorvantaRewardedAd";

// Builds one expected message from its bytes. Body({16}) is a single byte of value 16, whereas
// Bytes(16) would be sixteen zero bytes.
Bytes Body(std::initializer_list<std::uint8_t> bytes)
{
    return Bytes(bytes);
}

// Each test drives the shared manager from three sides: the client data's ad slots give the last
// view and the count, the host's ad class says whether an ad is loaded, and direct calls stand in
// for the server's verdicts and the platform's ad events. The results are read from callbacks,
// from the manager's getters, from the rig's audio and from the messages caught by the loopback
// server.
class AdManagerTest : public ::testing::Test
{
protected:
    // The manager, the client data, the map mode and the button flag outlive a test, so each is
    // put back to a known state here. The device clock must be set before SetServerTime, because
    // the offset is taken from the device time at that call: here kNoon - 1000.
    void SetUp() override
    {
        *Common::GetMyClientData() = MyClientData();
        ads().ResetForTest();
        Cloud::PurchaseData::SetIsAdsButtonClick(false);
        Cloud::MapData::SetMode(0);
        // The device clock runs apart from the server's: the offset carries the difference.
        pf::Clock::Get().SetWallSeconds(1000);
        ads().SetServerTime(kNoon);
    }
    // Runs while the rig and the message catcher still exist, since the fixture's members are
    // destroyed after TearDown. Callbacks left in the manager capture locals of the finished test,
    // so the manager is reset before another test can reach them.
    void TearDown() override
    {
        ads().ResetForTest();
        Cloud::MapData::SetMode(0);
        *Common::GetMyClientData() = MyClientData();
    }

    static AdManager& ads() { return *Cloud::PurchaseData::GetAdManager(); }
    // Returns the live slot by reference, so a test can write a view time or a count straight into
    // the client data the manager reads.
    static AdSlot& slot(eAdSlot s) { return Common::GetMyClientData()->stAd[s]; }
    // Moves the server's clock to the time (the device clock moves with it).
    void ServerNow(std::int64_t seconds) { pf::Clock::Get().SetWallSeconds(1000 + (seconds - kNoon)); }

    // The host's ad class: ready or not, and whether it has "Show".
    void DefineAdClass(bool ready, bool withShow = true)
    {
        m_ready = ready;
        rig.Host().Define(kAdClass, "IsReady", "()Z", [this] { return m_ready; });
        rig.Host().Define(kAdClass, "Load", "()V", [] {});
        if (withShow)
            rig.Host().Define(kAdClass, "Show", "()V", [this] { ++m_shows; });
    }
    // A fatal assertion in a helper leaves the helper alone: if the connection does not open, the
    // failure is recorded and the calling test goes on.
    void OpenConnection() { ASSERT_TRUE(sent.Open()); }

    pf::test::Rig rig;
    // Declared after the rig, so it is destroyed before it.
    testsupport::SentMessages sent;
    bool m_ready = false;
    int m_shows = 0;
};

// ---- Limits ----

struct LimitCase
{
    const char* name;
    // The slot the row fills; the others keep the values of a fresh MyClientData.
    eAdSlot slot;
    std::int64_t last; // last view time
    // Views watched for the lobby and battle royale slots, but views left for the shop slots. So 0
    // blocks a shop ad while it leaves the other two open.
    unsigned char count;
    std::int64_t now;
    // The one check the row is about, so that a row can test spacing, count or day change apart
    // from the others.
    std::function<bool(const AdManager&)> limit;
    bool expected;
};

// Rows come in pairs on both sides of a limit. The lobby needs 600 s between views and stops at 20
// a day, battle royale needs 360 s and stops at 30, shop kind 4 needs 600 s, and shop kind 5 needs
// just a stored time that is not in the future. A new day lifts the lobby count but not the
// spacing: a view at kMidnight - 10 allows the next at kMidnight + 590, which is 600 s later, and
// still refuses at kMidnight + 580, which is 590 s later.
TEST_F(AdManagerTest, LimitsFollowTheServerClockAndTheCounts)
{
    // IsAvailable joins spacing, count and day change for the lobby, while battle royale and the
    // shop have a separate check for each.
    auto available = [](const AdManager& a) { return a.IsAvailable(); };
    auto brTime = [](const AdManager& a) { return a.IsAvailableTimeBattleRoyal(); };
    auto brCount = [](const AdManager& a) { return a.IsAvailableCountBattleRoyal(); };
    auto brDay = [](const AdManager& a) { return a.IsAvailableInitCycleBattleRoyal(); };
    // The shop checks take the kind as an argument, so these build a check bound to one kind. Kind
    // 4 reads AD_SLOT_SHOP_1 and kind 5 reads AD_SLOT_SHOP_2; other kinds are refused whatever the
    // slots hold.
    auto shopTime = [](std::uint8_t kind)
    { return [kind](const AdManager& a) { return a.IsAvailableShopADTime(kind); }; };
    auto shopCount = [](std::uint8_t kind)
    { return [kind](const AdManager& a) { return a.IsAvailableShopADCount(kind); }; };
    const LimitCase cases[] = {
        {"lobby 599 s after the last", AD_SLOT_LOBBY, kNoon - 599, 0, kNoon, available, false},
        {"lobby 600 s after the last", AD_SLOT_LOBBY, kNoon - 600, 0, kNoon, available, true},
        {"lobby 19 watched today", AD_SLOT_LOBBY, kNoon - 1000, 19, kNoon, available, true},
        {"lobby 20 watched today", AD_SLOT_LOBBY, kNoon - 1000, 20, kNoon, available, false},
        {"lobby 20 watched, then the day changed", AD_SLOT_LOBBY, kMidnight - 10, 20, kMidnight + 590,
         available, true},
        {"lobby 20 watched, the day changed within the spacing", AD_SLOT_LOBBY, kMidnight - 10, 20,
         kMidnight + 580, available, false},
        {"battle royale 359 s after the last", AD_SLOT_BATTLE_ROYAL, kNoon - 359, 0, kNoon, brTime, false},
        {"battle royale 360 s after the last", AD_SLOT_BATTLE_ROYAL, kNoon - 360, 0, kNoon, brTime, true},
        {"battle royale 29 watched", AD_SLOT_BATTLE_ROYAL, kNoon - 1000, 29, kNoon, brCount, true},
        {"battle royale 30 watched", AD_SLOT_BATTLE_ROYAL, kNoon - 1000, 30, kNoon, brCount, false},
        {"battle royale, same day", AD_SLOT_BATTLE_ROYAL, kMidnight, 30, kNoon, brDay, false},
        {"battle royale, a day later", AD_SLOT_BATTLE_ROYAL, kMidnight - 1, 30, kNoon, brDay, true},
        {"shop 4 599 s after a view", AD_SLOT_SHOP_1, kNoon - 599, 3, kNoon, shopTime(4), false},
        {"shop 4 600 s after a view", AD_SLOT_SHOP_1, kNoon - 600, 3, kNoon, shopTime(4), true},
        {"shop 5 at once after a view", AD_SLOT_SHOP_2, kNoon, 3, kNoon, shopTime(5), true},
        {"shop 5 before its time", AD_SLOT_SHOP_2, kNoon + 1, 3, kNoon, shopTime(5), false},
        {"shop 5 with no views left", AD_SLOT_SHOP_2, kNoon - 1000, 0, kNoon, shopCount(5), false},
        {"shop 4 with one view left", AD_SLOT_SHOP_1, kNoon - 1000, 1, kNoon, shopCount(4), true},
        {"shop limits of another kind", AD_SLOT_SHOP_1, kNoon - 1000, 3, kNoon, shopTime(3), false},
        {"shop views of another kind", AD_SLOT_SHOP_1, kNoon - 1000, 3, kNoon, shopCount(1), false},
    };
    // An ad is ready for the whole table, so a false from IsAvailable comes from the limits and
    // not from the host.
    DefineAdClass(true);
    for (const LimitCase& c : cases)
    {
        *Common::GetMyClientData() = MyClientData();
        slot(c.slot) = AdSlot{c.last, c.count};
        ServerNow(c.now);
        EXPECT_EQ(c.limit(ads()), c.expected) << c.name;
    }
}

// SetServerTime stores a difference and not a moment, so server time runs on with the device
// clock: 30 s on the rig give kNoon + 30.
TEST_F(AdManagerTest, TheServerClockKeepsItsOffsetFromTheDevice)
{
    EXPECT_EQ(ads().GetServerTime(), kNoon);
    rig.AdvanceTime(30.0f, 1.0f);
    EXPECT_EQ(ads().GetServerTime(), kNoon + 30);
}

// The last view is 5000 s back and the count is 0, so the limits are open and the host's answer
// alone decides. A host without the method counts as not ready.
TEST_F(AdManagerTest, NoLoadedAdMeansNoLobbyAd)
{
    slot(AD_SLOT_LOBBY) = AdSlot{kNoon - 5000, 0};
    EXPECT_FALSE(ads().IsAvailableAds()); // the host has no "IsReady"
    EXPECT_FALSE(ads().IsAvailable());
    DefineAdClass(false);
    EXPECT_FALSE(ads().IsAvailable());
    // Changing the flag is enough, because the host method reads it at each call.
    m_ready = true;
    EXPECT_TRUE(ads().IsAvailable());
}

// The count is of ads already watched, so the section is on when the next ad is the 3rd, 6th,
// 10th, 14th, 17th or 20th.
TEST_F(AdManagerTest, EventSectionIsTheAdBeforeAnEventReward)
{
    for (int count = 0; count <= 20; ++count)
    {
        slot(AD_SLOT_LOBBY) = AdSlot{kNoon - 1000, static_cast<unsigned char>(count)};
        // For example, a count of 2 means the coming ad is the 3rd. The loop runs on to 20, where
        // no ad of the day is left and the answer is false.
        const bool expected =
            count == 2 || count == 5 || count == 9 || count == 13 || count == 16 || count == 19;
        EXPECT_EQ(ads().IsEventSection(), expected) << count;
    }
    slot(AD_SLOT_LOBBY) = AdSlot{kMidnight - 1, 2}; // yesterday's count does not count
    EXPECT_FALSE(ads().IsEventSection());
}

// The lobby text gives the number of the coming ad, while the shop texts give the views left out
// of 5. Wait times are "mm:ss", the time to the day's end is "hh:mm:ss", and a wait that is over
// gives an empty text.
TEST_F(AdManagerTest, Texts)
{
    std::string text = "keep";
    // The view was yesterday, so its 20 counts as 0 and the coming ad is number 1.
    slot(AD_SLOT_LOBBY) = AdSlot{kMidnight - 1, 20};
    ads().GetADsRemainCounString(text, 0);
    EXPECT_EQ(text, "1/20"); // a new day
    // 539 of the 600 s have passed, which leaves 61 s, written "01:01". The count of 5 makes the
    // coming ad number 6.
    slot(AD_SLOT_LOBBY) = AdSlot{kNoon - 539, 5};
    ads().GetADsRemainCounString(text, 0);
    EXPECT_EQ(text, "6/20");
    ads().GetADsNextRemainTimeString(text, 0);
    EXPECT_EQ(text, "01:01");
    slot(AD_SLOT_LOBBY).llNextTime = kNoon - 600;
    ads().GetADsNextRemainTimeString(text, 0);
    EXPECT_EQ(text, "");

    // Both shop slots wait 100 s, by different rules. Kind 4 adds its spacing to the stored time,
    // kNoon - 500 + 600, and kind 5 takes the stored time as it is, kNoon + 100.
    slot(AD_SLOT_SHOP_1) = AdSlot{kNoon - 500, 3};
    slot(AD_SLOT_SHOP_2) = AdSlot{kNoon + 100, 2};
    ads().GetADsRemainCounString(text, 4);
    EXPECT_EQ(text, "3/5");
    ads().GetADsRemainCounString(text, 5);
    EXPECT_EQ(text, "2/5");
    ads().GetADsNextRemainTimeString(text, 4);
    EXPECT_EQ(text, "01:40");
    ads().GetADsNextRemainTimeString(text, 5);
    EXPECT_EQ(text, "01:40");

    // A kind without such a text leaves the caller's string untouched instead of clearing it.
    text = "keep";
    ads().GetADsRemainCounString(text, 2);
    ads().GetADsNextRemainTimeString(text, 1);
    EXPECT_EQ(text, "keep");

    // 100 s before the next day's start, which is one minute and 40 seconds. Kind 2 has no daily
    // cycle and answers 0.
    ServerNow(kMidnight + kDay - 100);
    EXPECT_EQ(ads().GetADsInitCycleRemainTimeString(0), "00:01:40");
    EXPECT_EQ(ads().GetADsInitCycleRemainTime(0), 100);
    EXPECT_EQ(ads().GetADsInitCycleRemainTime(2), 0);
    // Exactly at a day's start the whole day remains, so the text is "24:00:00" and not
    // "00:00:00".
    ServerNow(kMidnight);
    EXPECT_EQ(ads().GetADsInitCycleRemainTimeString(0), "24:00:00");
}

// Adding 600 s to the latest time or subtracting the earliest from now would overflow a signed
// 64-bit value. The checks must still give the natural answer: a view in the far future blocks and
// is not a new day, and one in the far past allows and is a new day.
TEST_F(AdManagerTest, TimesAtTheEndsOfTheRangeNeitherWrapNorOverflow)
{
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    DefineAdClass(true);
    struct Case
    {
        const char* name;
        std::int64_t last;
        bool allowed; // the spacing has passed
        bool newDay;
        // The expected wait text. Null means the exact value is left open and just its length of
        // five characters is checked, so a huge wait must still fit "mm:ss".
        const char* wait;
    };
    const Case cases[] = {
        {"a last view at the end of time", kLatest, false, false, nullptr},
        {"a last view at the start of time", kEarliest, true, true, ""},
    };
    for (const Case& c : cases)
    {
        for (eAdSlot s : {AD_SLOT_LOBBY, AD_SLOT_BATTLE_ROYAL, AD_SLOT_SHOP_1, AD_SLOT_SHOP_2})
            slot(s) = AdSlot{c.last, 3};
        EXPECT_EQ(ads().IsAvailableTime(), c.allowed) << c.name;
        EXPECT_EQ(ads().IsAvailableTimeBattleRoyal(), c.allowed) << c.name;
        EXPECT_EQ(ads().IsAvailableShopADTime(4), c.allowed) << c.name;
        EXPECT_EQ(ads().IsAvailableShopADTime(5), c.allowed) << c.name;
        EXPECT_EQ(ads().IsAvailableInitCycle(), c.newDay) << c.name;
        EXPECT_EQ(ads().IsAvailableInitCycleBattleRoyal(), c.newDay) << c.name;
        for (std::uint8_t kind : {0, 4, 5})
        {
            std::string text = "keep";
            ads().GetADsNextRemainTimeString(text, kind);
            if (c.wait != nullptr)
                EXPECT_EQ(text, c.wait) << c.name << " kind " << int(kind);
            else
                EXPECT_EQ(text.size(), 5u) << c.name << " kind " << int(kind); // "mm:ss"
        }
    }

    // A server clock at either end keeps the low 32 bits of its offset from the device's 1000 s.
    ads().SetServerTime(kLatest);
    // The offset kLatest - 1000 has the low 32 bits 0xFFFFFC17, which is -1001 as a signed number.
    // With the device at 1000 s that gives -1.
    EXPECT_EQ(ads().GetServerTime(), -1);
    ads().SetServerTime(kEarliest);
    // The low 32 bits of kEarliest - 1000 are those of -1000, so the sum is 0. That is a day's
    // start, hence the full 24 hours in the next check.
    EXPECT_EQ(ads().GetServerTime(), 0);
    EXPECT_EQ(ads().GetADsInitCycleRemainTimeString(0), "24:00:00");
}

// The manager holds one callback, and each call of UpdateADsInitCycle both looks at the clock and
// offers a new one. On the day of the last view the offered callback is kept; on a later day the
// held one runs with true and is dropped.
TEST_F(AdManagerTest, DayChangeWatchRunsItsCallbackOnceAfterMidnight)
{
    slot(AD_SLOT_LOBBY) = AdSlot{kNoon - 1000, 20};
    int runs = 0;
    ads().UpdateADsInitCycle([&runs](bool) { ++runs; });
    ads().UpdateADsInitCycle([&runs](bool on) { runs += on ? 10 : 0; }); // replaces the first
    EXPECT_EQ(runs, 0);
    ServerNow(kMidnight + kDay + 5);
    bool later = false;
    ads().UpdateADsInitCycle([&later](bool) { later = true; });
    // Exactly 10 shows that the second callback ran once with true and that the replaced one,
    // which would have added 1, did not run.
    EXPECT_EQ(runs, 10);
    ads().UpdateADsInitCycle([&later](bool) { later = true; });
    EXPECT_EQ(runs, 10);
    EXPECT_FALSE(later); // a callback given on the new day is not kept
    EXPECT_FALSE(ads().HasInitCycleCallback());
}

// ---- Requests, verdicts, showing ----

TEST_F(AdManagerTest, ASecondRequestNeverRunsItsCallback)
{
    OpenConnection();
    DefineAdClass(true);
    slot(AD_SLOT_LOBBY) = AdSlot{kNoon - 5000, 3};
    std::vector<std::string> answers;
    ads().RequestAds([&answers](bool ok) { answers.push_back(ok ? "first yes" : "first no"); });
    EXPECT_FALSE(ads().IsAvailable()); // a request waits
    ads().RequestAds([&answers](bool) { answers.push_back("second"); });
    ads().RequestAds_BattleRoyal([&answers](bool) { answers.push_back("battle royale"); });
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Body({16})});

    // The first verdict uses up the callback, so the repeated one and the battle royale one find
    // nothing to run.
    ads().OnAccecptedToShowAds(true);
    ads().OnAccecptedToShowAds(true);
    ads().OnAccecptedToShowAds_BattleRoyal(false);
    EXPECT_EQ(answers, std::vector<std::string>{"first yes"});

    // With the verdict given, the place is free again and a battle royale request goes out with
    // its own message.
    ads().RequestAds_BattleRoyal([&answers](bool ok) { answers.push_back(ok ? "br yes" : "br no"); });
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Body({236})});
    ads().OnAccecptedToShowAds_BattleRoyal(false);
    EXPECT_EQ(answers.back(), "br no");
}

// The view was 100 s ago, short of 600 s, so the request ends before anything is stored or sent. A
// verdict that arrives anyway has no callback to run.
TEST_F(AdManagerTest, ALobbyRequestOutsideItsLimitsIsNotSent)
{
    OpenConnection();
    DefineAdClass(true);
    slot(AD_SLOT_LOBBY) = AdSlot{kNoon - 100, 3};
    bool called = false;
    ads().RequestAds([&called](bool) { called = true; });
    ads().OnAccecptedToShowAds(true);
    EXPECT_FALSE(called);
    EXPECT_TRUE(sent.Take().empty());

    // Kinds 4 and 5 each send {6, 2, kind}, and kind 3 sends nothing.
    ads().RequestShopAD(4);
    ads().RequestShopAD(5);
    ads().RequestShopAD(3);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Body({6, 2, 4}), Body({6, 2, 5})}));
}

// Follows the whole path from request to showing. The screen registers its cancel callback and
// calls ShowAds from inside the verdict callback, so the manager must bear being called again
// while it is delivering a verdict.
TEST_F(AdManagerTest, ATrueVerdictShowsTheAd)
{
    OpenConnection();
    DefineAdClass(true);
    slot(AD_SLOT_LOBBY) = AdSlot{kNoon - 5000, 3};
    GameSoundMgr::s_inst.PlayBGM("BGM_Town.ogg", true);
    pf::Ref<pf::SceneNode> node(pf::SceneNode::create());
    bool shown = false;
    ads().RequestAds(
        [&](bool ok)
        {
            ads().RequestAds_Cancel([](bool) {});
            shown = ok && ads().ShowAds(7, node.get(), AdManager::AD_KIND_LOBBY);
        });
    ads().OnAccecptedToShowAds(true);
    EXPECT_TRUE(shown);
    EXPECT_EQ(m_shows, 1);
    EXPECT_FALSE(rig.Audio().MusicPlaying());
    EXPECT_TRUE(ads().IsPlayingAd());
    EXPECT_EQ(ads().GetAdKind(), AdManager::AD_KIND_LOBBY);
    EXPECT_EQ(ads().GetRewardValue(), 7u);
    EXPECT_EQ(ads().GetNode(), node.get());
    // The request comes first, then {14, 1} as the ad starts; the same message with 0 goes out
    // when an ad completes or is cancelled.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Body({16}), Body({14, 1})}));

    // The host's end event clears the playing state.
    Java_org_sarntormo_client_KorvantaRewardedAd_EndAd(nullptr, nullptr);
    EXPECT_FALSE(ads().IsPlayingAd());
}

// ShowAds needs both a ready ad and a Show method. If either is missing it returns false and
// leaves kind, playing state and connection as they were.
TEST_F(AdManagerTest, WithoutAShowableAdShowAdsChangesNothing)
{
    OpenConnection();
    struct Case
    {
        const char* name;
        bool ready;
        bool withShow;
    };
    for (const Case c : {Case{"not ready", false, true}, Case{"no Show method", true, false}})
    {
        // The first round defined Show, and DefineAdClass does not take it away, so it is removed
        // here for the round that must run without it.
        rig.Host().Undefine(kAdClass, "Show", "()V");
        DefineAdClass(c.ready, c.withShow);
        m_shows = 0;
        ads().RequestAds_Cancel([](bool) {});
        EXPECT_FALSE(ads().ShowAds(3, nullptr, AdManager::AD_KIND_SHOP_GOLD)) << c.name;
        EXPECT_EQ(m_shows, 0) << c.name;
        EXPECT_FALSE(ads().IsPlayingAd()) << c.name;
        EXPECT_EQ(ads().GetAdKind(), AdManager::AD_KIND_NONE) << c.name;
        // The screen's cancel callback went with the ad that never showed.
        EXPECT_FALSE(ads().HasCancelCallback()) << c.name;
        EXPECT_TRUE(sent.Take().empty()) << c.name;
    }
}

// ---- Completion ----

TEST_F(AdManagerTest, ADoubledCompletionSendsOneRewardRequestAfterATenthOfASecond)
{
    OpenConnection();
    DefineAdClass(true);
    pf::SceneNode* node = pf::SceneNode::create();
    // The test holds its own reference, so the node stays valid through ShowAds and can be let go
    // right after.
    node->retain();
    ASSERT_TRUE(ads().ShowAds(7, node, AdManager::AD_KIND_LOBBY));
    // The showing screen goes at once: the reward request does not go with it.
    node->release();
    sent.Take();

    EXPECT_EQ(Java_org_sarntormo_client_KorvantaRewardedAd_RewardedAdComplete(nullptr, nullptr), 35);
    EXPECT_EQ(Java_org_sarntormo_client_KorvantaVideoAds_VideoAdsComplete(nullptr, nullptr), 35);
    EXPECT_EQ(ads().GetAdKind(), AdManager::AD_KIND_NONE);
    // Half of the 0.1 s delay has passed, so the two end messages are there and the reward request
    // is not.
    rig.Advance(0.05f);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Body({14, 0}), Body({14, 0})}));
    // Six more frames of 0.05 s go well past the delay, which leaves room for a second request to
    // show up if there were one.
    rig.AdvanceFrames(6, 0.05f);
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{testsupport::PacketWriter().U8(17).U32(7).Bytes()});
    EXPECT_TRUE(ads().IsFinishedAds());
    EXPECT_EQ(ads().GetNode(), nullptr);
    EXPECT_EQ(rig.Audio().CurrentMusic(), "BGM_Park01.ogg");
    EXPECT_TRUE(rig.Audio().MusicLoops());

    // Once the server's answer is applied, the next ad's completion counts again.
    ads().OnRewarded();
    EXPECT_FALSE(ads().IsFinishedAds());
}

// These four kinds send their request at once, right after {14, 0}, each with its own bytes.
// Battle royale takes the delayed way with the reward value, as the lobby does.
TEST_F(AdManagerTest, CompletionByKind)
{
    OpenConnection();
    DefineAdClass(true);
    struct Case
    {
        std::uint8_t kind;
        Bytes request;
    };
    const Case cases[] = {
        {AdManager::AD_KIND_NORMAL_MATCH, Body({6, 1})},
        {AdManager::AD_KIND_DAILY_BONUS, Body({118, 1, 2})},
        {AdManager::AD_KIND_SHOP_DIAMOND, Body({6, 3, 4})},
        {AdManager::AD_KIND_SHOP_GOLD, Body({6, 3, 5})},
    };
    for (const Case& c : cases)
    {
        // Clears the finished mark of the round before, so that this round's completion counts.
        ads().OnRewarded();
        ASSERT_TRUE(ads().ShowAds(0, nullptr, c.kind));
        sent.Take();
        ads().OnFinishAds();
        EXPECT_EQ(sent.Take(), (std::vector<Bytes>{Body({14, 0}), c.request})) << int(c.kind);
        EXPECT_TRUE(ads().IsFinishedAds());
        EXPECT_EQ(ads().GetAdKind(), AdManager::AD_KIND_NONE);
    }
    // Battle royale: the delayed request, without the park music.
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    // Silence beforehand makes the last check meaningful: music playing at the end could have been
    // started by the completion alone.
    GameSoundMgr::s_inst.StopBGM();
    ads().OnRewarded();
    ASSERT_TRUE(ads().ShowAds(100, nullptr, AdManager::AD_KIND_BATTLE_ROYAL));
    sent.Take();
    ads().OnFinishAds();
    rig.AdvanceTime(0.2f);
    EXPECT_EQ(sent.Take(),
              (std::vector<Bytes>{Body({14, 0}), testsupport::PacketWriter().U8(17).U32(100).Bytes()}));
    EXPECT_FALSE(rig.Audio().MusicPlaying());
}

// ---- Cancel ----

TEST_F(AdManagerTest, ACancelInABattleReachesTheResultScreen)
{
    OpenConnection();
    DefineAdClass(true);
    Cloud::MapData::SetMode(GAME_MODE_BATTLE_ROYAL_SOLO);
    std::vector<bool> cancels;
    ads().RequestAds_BattleRoyal([](bool) {});
    ads().OnAccecptedToShowAds_BattleRoyal(true);
    ads().RequestAds_Cancel([&cancels](bool on) { cancels.push_back(on); });
    ASSERT_TRUE(ads().ShowAds(100, nullptr, AdManager::AD_KIND_BATTLE_ROYAL));
    ads().RequestAds_BattleRoyal([](bool) {}); // waits for a verdict when the cancel comes
    sent.Take();

    Java_org_sarntormo_client_KorvantaRewardedAd_CancelADX(nullptr, nullptr);
    // The result screen resumes its countdown from its cancel callback.
    EXPECT_EQ(cancels, std::vector<bool>{true});
    EXPECT_FALSE(ads().HasAnswerCallback());
    EXPECT_FALSE(ads().HasCancelCallback());
    EXPECT_EQ(sent.Take(), std::vector<Bytes>{Body({14, 0})});
    EXPECT_FALSE(rig.Audio().MusicPlaying()); // no park music in battle royale

    // The callback went with the first cancel, so a repeated event from the host calls nobody.
    Java_org_sarntormo_client_KorvantaRewardedAd_CancelADX(nullptr, nullptr);
    EXPECT_EQ(cancels.size(), 1u);
}

// The callback must go when its ad completes. If it stayed, cancelling a later ad would call into
// a screen that may be gone.
TEST_F(AdManagerTest, ACancelCallbackBelongsToOneAd)
{
    OpenConnection();
    DefineAdClass(true);
    int cancels = 0;
    ads().RequestAds_Cancel([&cancels](bool) { ++cancels; });
    ASSERT_TRUE(ads().ShowAds(0, nullptr, AdManager::AD_KIND_NORMAL_MATCH));
    ads().OnFinishAds();
    // A later ad of a kind that registers no callback is cancelled: the earlier screen hears nothing.
    ads().OnRewarded();
    ASSERT_TRUE(ads().ShowAds(0, nullptr, AdManager::AD_KIND_SHOP_DIAMOND));
    ads().CancelADX();
    EXPECT_EQ(cancels, 0);

    // The same for the delayed lobby reward.
    ads().RequestAds_Cancel([&cancels](bool) { ++cancels; });
    ASSERT_TRUE(ads().ShowAds(0, nullptr, AdManager::AD_KIND_LOBBY));
    ads().OnFinishAds();
    // Lets the 0.1 s delay run out, so the reward request is done before the next ad starts.
    rig.AdvanceTime(0.2f);
    ads().OnRewarded();
    ASSERT_TRUE(ads().ShowAds(0, nullptr, AdManager::AD_KIND_SHOP_GOLD));
    ads().CancelADX();
    EXPECT_EQ(cancels, 0);
}

// OpenConnection is left out on purpose. Showing and cancelling must work without it: the callback
// is dropped, the park music returns, and a cancelled ad is not marked as finished.
TEST_F(AdManagerTest, ACancelWithoutAConnectionSendsNothing)
{
    DefineAdClass(true);
    ads().RequestAds_Cancel([](bool) {});
    ASSERT_TRUE(ads().ShowAds(0, nullptr, AdManager::AD_KIND_NORMAL_MATCH));
    ads().OnCanceledAds();
    EXPECT_FALSE(ads().HasCancelCallback());
    EXPECT_FALSE(ads().IsFinishedAds());
    EXPECT_EQ(rig.Audio().CurrentMusic(), "BGM_Park01.ogg");
}

} // namespace
