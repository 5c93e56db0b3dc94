// The event messages as the game server sends them through the title's receiver, with the daily
// gift popup and the gift roulette they drive on the town.
#include "town/TownRewardFixture.h"

#include "Cloud/GUIData.h"
#include "Events/EventMgr.h"
#include "Reference/ReferenceManager.h"
#include "UI/Events/DailyGiftEventPopupUI.h"
#include "UI/Events/RandEventPopupUI.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilString.h"

#include "pf/Device.h"

#include <cstdlib>

namespace
{

using testsupport::PacketWriter;

// Messages enter through Receive as raw bytes, and the tests then look at the account, the event
// manager, the log and the popups on the town. The account and the manager are shared state, so
// tests that check grants empty the wallet first, and the manager's events are cleared both before
// and after every test.
class EventMsgTest : public TownRewardFixture
{
public:
    void SetUp() override
    {
        TownRewardFixture::SetUp();
        // The event table is loaded once the town is up and before any message, since gifts are
        // looked up in it by day.
        ASSERT_TRUE(ReferenceManager::Event.Initialize());
        EventMgr::getInstance()->ClearEvents();
    }
    void TearDown() override
    {
        EventMgr::getInstance()->ClearEvents();
        // An answered activation leaves nothing pending for the next test.
        Receive(PacketWriter().U8(193).U8(0).U16(
            static_cast<std::uint16_t>(EventMgr::getInstance()->GetPendingEvent())));
        // Released only after the last message has been received, and before the town itself is
        // torn down.
        ReferenceManager::Event.Release();
        TownRewardFixture::TearDown();
    }

    // After the opcode and the day come the hours, minutes and seconds to the next gift: 1, 2 and
    // 3, or 3723 s.
    static PacketWriter DailyGift(int day) { return PacketWriter().U8(120).U8(day).U8(1).U8(2).U8(3); }
    // Null when the town has no such child, so callers check the pointer before using it.
    DailyGiftEventPopupUI* Popup() const
    {
        return dynamic_cast<DailyGiftEventPopupUI*>(town->getChildByTag(DailyGiftEventPopupUI::kRegistTag));
    }
    RandEventPopupUI* Roulette() const
    {
        return dynamic_cast<RandEventPopupUI*>(town->getChildByTag(RandEventPopupUI::kRegistTag));
    }
    // Zeroes what the gifts add to. Record 2 belongs to hero 3, as heroes count from 1 and records
    // from 0.
    static void ResetWallet()
    {
        MyClientData& me = Account();
        me.iGold = me.iGoldEarn = me.iGoldSpend = 0;
        me.iDia = me.iDiaBase = me.iDiaEarn = me.iDiaSpend = 0;
        me.iThirdMoney = 0;
        for (auto& b : me.usGoldBooster)
            b = 0;
        for (auto& b : me.usExpBooster)
            b = 0;
        for (auto& c : me.stRecord[2].usThrowCount)
            c = 0;
        me.bDailyGift = false;
        me.btDailyGiftCount = 0;
        me.llNextDailyGift = 0;
    }
    // Counts every matching warning held in the log, so a test that needs an exact number clears
    // the log just before the step it measures.
    int Warnings(const char* tag)
    {
        return static_cast<int>(rig.Log().Lines(pf::LogPriority::Warn, tag).size());
    }
};

TEST_F(EventMsgTest, DailyGiftOfEveryTypeReachesTheAccount)
{
    // Each check reads the fields its gift should change, and some also a neighbour that must stay
    // at zero. A count item goes to two places: day 4 adds 3 to the hero's second counter and 3 to
    // iThirdMoney. Plain event items on day 2 touch iThirdMoney alone.
    const struct
    {
        int day;
        const char* name;
        std::function<void(const MyClientData&)> check;
    } cases[] = {
        {1, "gold", [](const MyClientData& me) { EXPECT_EQ(me.iGold, 500); }},
        {5, "diamonds", [](const MyClientData& me) { EXPECT_EQ(me.iDiaEarn, 20); }},
        {3, "gold booster",
         [](const MyClientData& me)
         {
             EXPECT_EQ(me.usGoldBooster[1], 1);
             EXPECT_EQ(me.usExpBooster[1], 0);
         }},
        {6, "EXP booster", [](const MyClientData& me) { EXPECT_EQ(me.usExpBooster[1], 2); }},
        {4, "count item 2",
         [](const MyClientData& me)
         {
             EXPECT_EQ(me.stRecord[2].usThrowCount[1], 3);
             EXPECT_EQ(me.iThirdMoney, 3);
         }},
        {8, "count item 3",
         [](const MyClientData& me)
         {
             EXPECT_EQ(me.stRecord[2].usThrowCount[2], 2);
             EXPECT_EQ(me.iThirdMoney, 2);
         }},
        {9, "count item 4",
         [](const MyClientData& me)
         {
             EXPECT_EQ(me.stRecord[2].usThrowCount[3], 1);
             EXPECT_EQ(me.iThirdMoney, 1);
         }},
        {2, "event items",
         [](const MyClientData& me)
         {
             EXPECT_EQ(me.iThirdMoney, 10);
             EXPECT_EQ(me.stRecord[2].usThrowCount[0] + me.stRecord[2].usThrowCount[1], 0);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Grants add to the account, so without this a row would see the gifts of the rows before
        // it.
        ResetWallet();
        Account().btCurrentChar = 3;
        // Shown first so the test can see that the message takes it down.
        town->ShowLoadingPopup();
        const std::int64_t now = pf::Clock::Get().WallSeconds();
        Receive(DailyGift(c.day));
        EXPECT_FALSE(Loading());
        EXPECT_TRUE(Account().bDailyGift);
        EXPECT_EQ(Account().btDailyGiftCount, c.day);
        // The message carries a duration, while the account keeps the moment it ends on the device
        // clock.
        EXPECT_EQ(Account().llNextDailyGift, now + 3600 + 2 * 60 + 3);
        c.check(Account());
    }
}

// Day 11 has no gift in the table. The day is still recorded as taken, because the flag and count
// are set before the lookup fails.
TEST_F(EventMsgTest, DailyGiftDayWithoutRecordIsLoggedAndGrantsNothing)
{
    ResetWallet();
    Receive(DailyGift(11));
    EXPECT_TRUE(Account().bDailyGift) << "marked before reading";
    EXPECT_EQ(Account().btDailyGiftCount, 11);
    EXPECT_EQ(Warnings("EventMgr"), 1);
    EXPECT_EQ(Account().iGold + Account().iDiaEarn + Account().iThirdMoney, 0);
}

TEST_F(EventMsgTest, ShortDailyGiftStopsReadingButMarksToday)
{
    const std::vector<std::uint8_t> whole = DailyGift(1).Bytes();
    // The whole message is 5 bytes, so the cuts run from 4, which lacks only the seconds, down to
    // 1, the opcode alone. The day is known from 2 bytes on. An incomplete time is discarded as a
    // whole: even with hours and minutes present, no next gift time is stored and nothing is
    // granted.
    for (std::size_t cut = whole.size() - 1; cut >= 1; --cut)
    {
        SCOPED_TRACE("first " + std::to_string(cut) + " bytes");
        ResetWallet();
        Receive(whole, cut);
        EXPECT_TRUE(Account().bDailyGift);
        EXPECT_EQ(Account().btDailyGiftCount, cut >= 2 ? 1 : 0);
        EXPECT_EQ(Account().llNextDailyGift, 0);
        EXPECT_EQ(Account().iGold, 0);
    }
}

TEST_F(EventMsgTest, GiftOfTheSelectedHeroNeedsAValidHero)
{
    // Neither 0 nor 29 is accepted as a hero. Day 8 gives 2 of count item 3, so the part that
    // needs no hero arrives and the hero's part is skipped with one warning.
    for (unsigned char hero : {0, 29})
    {
        SCOPED_TRACE(static_cast<int>(hero));
        ResetWallet();
        Account().btCurrentChar = hero;
        rig.Log().Clear();
        Receive(DailyGift(8));
        EXPECT_EQ(Account().iThirdMoney, 2) << "the event items still come";
        // Looks through all records, not just one, so a count written to the wrong hero would be
        // found.
        for (const GameRecord& record : Account().stRecord)
            EXPECT_EQ(record.usThrowCount[2], 0);
        EXPECT_EQ(Warnings("EventMgr"), 1);
    }
}

TEST_F(EventMsgTest, OpenedDailyGiftShowsOnThePopup)
{
    ResetWallet();
    DailyGiftEventPopupUI* popup = DailyGiftEventPopupUI::Open(town, nullptr);
    ASSERT_NE(popup, nullptr);
    // Three days are opened and today's gift is still to come, which makes day 4 the next one.
    popup->SetDailyProgress(3, false);
    // Effect counts add up over the whole test, so the sound is checked as a difference.
    const int before = EffectsPlayed("cash_charge.ogg");
    Receive(DailyGift(4));
    EXPECT_TRUE(popup->IsDayOpened(4));
    EXPECT_TRUE(popup->IsTimeShown());
    EXPECT_EQ(popup->GetTimeText(), "01:02:03");
    EXPECT_EQ(EffectsPlayed("cash_charge.ogg"), before + 1);
    Receive(DailyGift(10));
    EXPECT_TRUE(popup->IsDayOpened(10));
    EXPECT_EQ(popup->GetSecondsToNextGift(), 3600 + 2 * 60 + 3) << "the last day restarts no countdown";
}

TEST_F(EventMsgTest, RefusedDailyGiftClosesThePopupWithAnAlert)
{
    DailyGiftEventPopupUI* popup = DailyGiftEventPopupUI::Open(town, nullptr);
    ASSERT_NE(popup, nullptr);
    town->ShowLoadingPopup();
    // The opcode alone is the refusal; it carries no reason.
    Receive(PacketWriter().U8(115));
    EXPECT_FALSE(Loading());
    EXPECT_FALSE(popup->isOpened());
    EXPECT_EQ(AlertText(), ReferenceManager::Language.GetString(61));
}

TEST_F(EventMsgTest, ActivationIsSentOnceUntilItsAnswer)
{
    EventMgr* events = EventMgr::getInstance();
    EventInfor box;
    box.iEvent = 5;
    box.llStartTime = events->GetServerTime() - 10;
    box.llEndTime = events->GetServerTime() + 1000;
    // The event needs a player entry to be available, so one with no uses is added below.
    box.bPlayerRecord = true;
    events->AddEventList(box, true);
    events->AddPlayerEventList(PlayerEventInfor{5, 0, 0});
    // Discards what was sent so far, leaving only the activation requests to be counted.
    sent.Take();
    EXPECT_TRUE(events->EventActive(static_cast<eEVENT_NAME>(5), true));
    // Refused because the first request has no answer yet. The single message counted below shows
    // that nothing went out for it.
    EXPECT_FALSE(events->EventActive(static_cast<eEVENT_NAME>(5), true));
    EXPECT_EQ(sent.TakeOpcode(214).size(), 1u);

    // After the opcode come the result (1 for success), event id 5, hero 4, the last use time and
    // the use count. The answer ends the wait, selects the hero and overwrites the player's entry.
    Receive(PacketWriter().U8(193).U8(1).U16(5).U8(4).I64(123456).U32(7));
    EXPECT_FALSE(events->IsActivationPending());
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 4);
    const PlayerEventInfor* mine = events->GetPlayerEventInfo(static_cast<eEVENT_NAME>(5));
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->uUseCount, 7u);
    EXPECT_EQ(mine->llLastUseTime, 123456);
    EXPECT_EQ(Roulette(), nullptr) << "left to the scene";
    // The record now limits nothing: a second activation goes out.
    EXPECT_TRUE(events->EventActive(static_cast<eEVENT_NAME>(5), true));
    EXPECT_EQ(sent.TakeOpcode(214).size(), 1u);
}

TEST_F(EventMsgTest, RandomBoxAnswerSpinsTheRouletteAndGrants)
{
    ResetWallet();
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    // For event 0 the answer carries one more value, the gift, here 2.
    Receive(PacketWriter().U8(193).U8(1).U16(0).U8(3).I64(1).U32(1).I32(2));
    RandEventPopupUI* roulette = Roulette();
    ASSERT_NE(roulette, nullptr);
    EXPECT_TRUE(roulette->isOpened());
    EXPECT_TRUE(roulette->IsSpinning());
    // The 20 diamonds are in the account while the list is still spinning, so the grant does not
    // wait for the animation.
    EXPECT_EQ(Account().iDiaEarn, 20);
}

// A random box whose gift the roulette does not hold (gift 7 has no share): nothing spins, the
// popup, which has no button, goes, and the gift granted shows on the town.
TEST_F(EventMsgTest, RandomBoxAnswerWithoutARouletteEntryClosesAndShowsTheGift)
{
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    rig.Log().Clear();
    Receive(PacketWriter().U8(193).U8(1).U16(0).U8(3).I64(1).U32(1).I32(7));
    RandEventPopupUI* roulette = Roulette();
    // The closed popup is still a child of the town, so it is found here and its state can be
    // read.
    ASSERT_NE(roulette, nullptr);
    EXPECT_EQ(Warnings("RandEventPopupUI"), 2) << "the repeated id, then the gift without an entry";
    EXPECT_FALSE(roulette->IsSpinning());
    EXPECT_FALSE(roulette->isOpened());
    auto* icon = town->getChildByTag(TownScene::kTagRewardIcon);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
}

TEST_F(EventMsgTest, RouletteEntriesRowsAndTargets)
{
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    rig.Log().Clear();
    town->OpenEventPopup(1);
    RandEventPopupUI* roulette = Roulette();
    ASSERT_NE(roulette, nullptr);
    EXPECT_EQ(Warnings("RandEventPopupUI"), 1) << "the repeated id";
    ASSERT_EQ(roulette->GetEntries().size(), 6u);
    // The 6 entries appear twice in the list, giving 12 rows.
    EXPECT_EQ(roulette->GetList()->getItems().size(), 12u);
    EXPECT_FLOAT_EQ(roulette->GetCycleHeight(), 565.0f);
    // Rows are 95 apart. Gift 1 is the first entry and wraps round to five rows from home, 475,
    // while gift 3 stops one row from home, 95.
    EXPECT_FLOAT_EQ(roulette->GetTargetY(), roulette->GetHome().y + 5 * 95.0f) << "entry 0 aims at c - 1";
    town->OpenEventPopup(3);
    EXPECT_FLOAT_EQ(roulette->GetTargetY(), roulette->GetHome().y + 95.0f);
    rig.Log().Clear();
    town->OpenEventPopup(7);
    // The only warning is the one for gift 7. Opening the popup again does not report the repeated
    // id a second time.
    EXPECT_EQ(Warnings("RandEventPopupUI"), 1) << "no roulette entry";
}

TEST_F(EventMsgTest, EverySpinStopsOnItsGiftAndShowsTheReward)
{
    Cloud::GUIData::SetSelectedCharacterIndex(3);
    // A fixed seed makes the sequence from rand() the same on every run.
    std::srand(7);
    for (int gift : {1, 2, 3, 4, 5, 6})
    {
        SCOPED_TRACE(gift);
        const int ticksBefore = EffectsPlayed("random_box.ogg");
        town->OpenEventPopup(gift);
        RandEventPopupUI* roulette = Roulette();
        ASSERT_NE(roulette, nullptr);
        float travel = 0.0f;
        int ticks = 0;
        // The speed is the distance moved per tick, so it is summed before each step. The cap of
        // 5000 ticks ends the loop if a spin never stops, and the assertion after it then fails.
        while (roulette->IsSpinning() && ticks < 5000)
        {
            travel += roulette->GetSpeed();
            rig.AdvanceTime(RandEventPopupUI::kTickSeconds);
            ++ticks;
        }
        ASSERT_FALSE(roulette->IsSpinning());
        const float y = roulette->GetList()->getInnerContainerPosition().y;
        EXPECT_NEAR(y, roulette->GetTargetY(), 2.0f);
        // One tick sound is expected per row passed: a travel of 950 would give about 10. The
        // tolerance of 2 allows for the start and end falling between rows.
        EXPECT_NEAR(EffectsPlayed("random_box.ogg") - ticksBefore, static_cast<int>(travel / 95.0f), 2);
        EXPECT_TRUE(roulette->isOpened());
        ASSERT_NE(roulette->GetHeroPreview(), nullptr);
        EXPECT_NE(roulette->GetHeroPreview()->getActionByTag(15000), nullptr) << "the hero cheers";
        // This count is never reset, and the gifts run 1 to 6 in order, so after each spin it
        // equals the gift's number.
        EXPECT_EQ(EffectsPlayed("rondom_end.ogg"), gift);
        // 1.9 s and then 0.2 s more stand on either side of the two seconds the popup stays.
        rig.AdvanceTime(1.9f);
        EXPECT_TRUE(roulette->isOpened()) << "two seconds on the gift";
        rig.AdvanceTime(0.2f);
        EXPECT_FALSE(roulette->isOpened());
        auto* icon = town->getChildByTag(TownScene::kTagRewardIcon);
        ASSERT_NE(icon, nullptr);
        EXPECT_TRUE(icon->isVisible());
    }
}

TEST_F(EventMsgTest, DailyProgressAndTouches)
{
    // Stays -1 for as long as the callback has not run.
    int touched = -1;
    DailyGiftEventPopupUI* popup =
        DailyGiftEventPopupUI::Open(town, [&](DailyGiftEventPopupUI*, int index) { touched = index; });
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 220);
    // With three days opened and today's gift not taken, day 4 is neither opened nor locked, and
    // days 5 to 10 are locked.
    popup->SetDailyProgress(3, false);
    for (int day = 1; day <= 10; ++day)
    {
        SCOPED_TRACE(day);
        EXPECT_EQ(popup->IsDayOpened(day), day <= 3);
        EXPECT_EQ(popup->IsDayLocked(day), day >= 5);
    }
    // Icons count from 0, so icon 5 is day 6. A locked icon takes the click without calling back.
    rig.Click(popup->GetGiftIcon(5)->GetButton());
    EXPECT_EQ(touched, -1) << "a locked gift";
    rig.Click(popup->GetGiftIcon(3)->GetButton());
    EXPECT_EQ(touched, 3) << "day 4";

    popup->closeUISelf(town);
    popup = DailyGiftEventPopupUI::Open(town, nullptr);
    popup->SetDailyProgress(3, true);
    // Today's gift is already taken, so day 4 has to wait and is locked, unlike above.
    EXPECT_TRUE(popup->IsDayLocked(4));

    DailyGiftEventPopupUI* fresh = DailyGiftEventPopupUI::Open(town, nullptr);
    EXPECT_EQ(fresh, popup) << "reused while open";
    // With all ten days taken none is locked, even though today's gift is marked as taken.
    popup->SetDailyProgress(10, true);
    for (int day = 1; day <= 10; ++day)
    {
        EXPECT_TRUE(popup->IsDayOpened(day)) << day;
        EXPECT_FALSE(popup->IsDayLocked(day)) << day;
    }
    // Day 4 gave hero count items, day 3 a gold booster of an hour.
    GiftIconWidget* counter = popup->GetGiftIcon(3);
    EXPECT_EQ(counter->GetGiftPicture()->getTextureRect(), pf::Rect2(760, 240, 80, 60));
    EXPECT_FLOAT_EQ(counter->GetGiftPicture()->getScale(), 0.62f);
    // A count item shows its amount, the 3 that day 4 grants, while the booster below shows its
    // duration as a time.
    EXPECT_EQ(counter->GetAmountLabel()->getString(), "x3");
    GiftIconWidget* booster = popup->GetGiftIcon(2);
    EXPECT_EQ(booster->GetGiftPicture()->getTextureRect(), pf::Rect2(260, 810, 130, 130));
    EXPECT_FLOAT_EQ(booster->GetGiftPicture()->getScale(), 0.31f);
    EXPECT_EQ(booster->GetAmountLabel()->getString(),
              Korvanta::Util::String::SimpleTimeStringFromSeconds(3600));
}

TEST_F(EventMsgTest, CountdownTicksDownThenHides)
{
    DailyGiftEventPopupUI* popup = DailyGiftEventPopupUI::Open(town, nullptr);
    ASSERT_NE(popup, nullptr);
    popup->ShowTimeLabelToNextGift(1);
    EXPECT_EQ(popup->GetTimeText(), "00:00:01");
    rig.AdvanceTime(1.0f);
    // Reaching zero does not hide the label at once: 00:00:00 stays for a full second and the next
    // tick hides it.
    EXPECT_EQ(popup->GetTimeText(), "00:00:00");
    EXPECT_TRUE(popup->IsTimeShown());
    rig.AdvanceTime(1.0f);
    EXPECT_FALSE(popup->IsTimeShown());
}

} // namespace
