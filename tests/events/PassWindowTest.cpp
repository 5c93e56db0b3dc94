// The season pass window as the player reaches it: the pass record arrives from the server, the
// window opens from the town, its board shows the steps the clears unlock, its buttons buy clears and
// claim rewards, and a later season of another length reshapes the board.
#include "PassFixture.h"

#include "pf/Sound.h"

#include "Network/SystemPacketSend.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace passtest;

namespace
{

// Does no bounds check, so callers assert the packet's size first. memcpy is used because the
// offset, such as 2 or 6, need not be aligned for a 32-bit read.
std::uint32_t U32At(const PassFixture::Bytes& b, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class PassWindowTest : public PassFixture
{
};

TEST_F(PassWindowTest, TenClearsUnlockTwoStepsAndHalfTheNextSlider)
{
    // Four clears make a step and the division drops the rest: 10 / 4 = 2, so steps 0 and 1 are
    // reached. With 2.5 kept, step 2 would wrongly count as well.
    Record(kLongSeason, 10);
    Open();
    ASSERT_EQ(pass->GetBasicList()->getItemCount(), 20u);
    EXPECT_EQ(pass->Get<pf::Label>("SeasonNumLabel")->getString(), "SEASON 21");
    EXPECT_EQ(pass->Get<pf::Label>("BottleLabel")->getString(), "10");
    // Steps 0 and 1 reached, 2 still ahead.
    EXPECT_EQ(pass->GetStepBadge(1)->getTextureRect(), pf::Rect2(520, 810, 130, 130));
    EXPECT_EQ(pass->GetStepBadge(2)->getTextureRect(), pf::Rect2(910, 0, 105, 130));
    // Slider i fills between 4 * (i + 1) and 4 * (i + 2) clears. With 10 clears slider 0 (4 to 8)
    // is full at 305, slider 1 (8 to 12) has 2 of 4 and shows 152.5, and slider 2 starts at 12 and
    // stays hidden.
    EXPECT_TRUE(pass->GetSliderFront(0)->isVisible());
    EXPECT_FLOAT_EQ(pass->GetSliderFront(0)->getContentSize().width, 305.0f);
    ASSERT_TRUE(pass->GetSliderFront(1)->isVisible());
    EXPECT_FLOAT_EQ(pass->GetSliderFront(1)->getContentSize().width, 152.5f) << "2 of 4 clears";
    EXPECT_FALSE(pass->GetSliderFront(2)->isVisible());
    // Claimable marks on the unlocked steps of both rows, locked beyond.
    const pf::Rect2 claimable(365, 940, 105, 84), locked(305, 940, 60, 84);
    // A button's tag is the track times 20 plus the step, so 0 and 20 are step 0 of the basic and
    // VIP rows, and 40 would begin the hero row.
    for (int tag : {0, 1, 20, 21})
        EXPECT_EQ(pass->GetRewardMark(tag)->getTextureRect(), claimable) << tag;
    for (int tag : {2, 22})
        EXPECT_EQ(pass->GetRewardMark(tag)->getTextureRect(), locked) << tag;
    // Gold and diamonds can only be claimed, items can always be tried on.
    EXPECT_FALSE(pass->GetRewardButton(6)->isTouchEnabled());
    EXPECT_TRUE(pass->GetRewardButton(2)->isTouchEnabled());
}

TEST_F(PassWindowTest, EightClearsHideTheSliderAfterColumnOneAndFillColumnZero)
{
    // 8 clears sit on the border between two sliders: the first is complete, the second has 8 - 8
    // = 0 and is hidden, not drawn with no width.
    Record(kLongSeason, 8);
    Open();
    EXPECT_TRUE(pass->GetSliderFront(0)->isVisible());
    EXPECT_FLOAT_EQ(pass->GetSliderFront(0)->getContentSize().width, 305.0f);
    EXPECT_FALSE(pass->GetSliderFront(1)->isVisible());
}

TEST_F(PassWindowTest, GoldShowsItsAmountAndACountOfOneShowsNoLabel)
{
    Record(kLongSeason, 0);
    Open();
    pf::Label* gold = nullptr;
    pf::Label* emoticon = nullptr;
    // Only direct children are searched. If the button holds no label the pointer stays null,
    // which the checks below treat as a failure for gold and as a valid result for the emoticon.
    for (pf::SceneNode* child : pass->GetRewardButton(0)->getChildren())
        if (auto* label = dynamic_cast<pf::Label*>(child))
            gold = label;
    for (pf::SceneNode* child : pass->GetRewardButton(3)->getChildren())
        if (auto* label = dynamic_cast<pf::Label*>(child))
            emoticon = label;
    ASSERT_NE(gold, nullptr);
    EXPECT_EQ(gold->getString(), "500");
    EXPECT_EQ(pass->GetRewardIconSprite(0)->getTextureRect(), pf::Rect2(260, 680, 130, 130));
    // A missing, a hidden and an empty label look the same to the player, so the test accepts each
    // of them and does not tie the window to one way of leaving the count out.
    EXPECT_TRUE(emoticon == nullptr || !emoticon->isVisible() || emoticon->getString().empty());
    EXPECT_TRUE(pass->GetRewardIconSprite(3)->isVisible());
}

TEST_F(PassWindowTest, ClaimingSendsTrackStepSeasonAndHero)
{
    // 24 / 4 = 6 steps are reached, which covers VIP step 3 and hero step 5, so both touches lead
    // to an offer.
    Record(kLongSeason, 24);
    Open();
    sent.Take();
    struct Case
    {
        int tag;
        std::uint32_t season;
        std::uint8_t track, hero, step;
    } const cases[] = {
        {23, kLongSeason, 1, kHero, 3},   // VIP step 3: the basic season, the current hero
        {45, kPassHero, 2, kPassHero, 5}, // hero step 5: the hero number twice
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tag);
        const int before = Alert()->count;
        Touch(pass->GetRewardButton(c.tag));
        ASSERT_EQ(Alert()->count, before + 1);
        EXPECT_EQ(Alert()->last.strButtonLabel, "GET");
        ASSERT_TRUE(Alert()->last.funcCallback);
        // The touch only opens the alert; the claim goes out when its button runs this callback.
        Alert()->last.funcCallback();
        const auto claims = Sent(114, 2);
        ASSERT_EQ(claims.size(), 1u);
        const auto& b = claims[0];
        // Two opcode bytes, the user and the season in four bytes each, then track, hero and step
        // in one byte each make 13. The size is asserted before the fixed offsets are read.
        ASSERT_EQ(b.size(), 13u);
        EXPECT_EQ(U32At(b, 2), kUser);
        EXPECT_EQ(U32At(b, 6), c.season);
        EXPECT_EQ(b[10], c.track);
        EXPECT_EQ(b[11], c.hero);
        EXPECT_EQ(b[12], c.step);
    }
}

// A step is reached only below a quarter of the clears: the step equal to it plays only the check
// sound and offers no claim, the one before it offers the claim.
TEST_F(PassWindowTest, TheStepAtAQuarterOfTheClearsIsNotYetReached)
{
    // 16 / 4 = 4 reaches VIP step 3 (tag 23) but not step 4 (tag 24); 24 / 4 = 6 reaches hero step
    // 5 (tag 45), while 20 / 4 = 5 does not. Each pair stands on both sides of the border.
    const struct
    {
        std::uint8_t clears;
        int tag;
        bool claim;
    } cases[] = {{16, 23, true}, {16, 24, false}, {24, 45, true}, {20, 45, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.clears) + " clears, button " + std::to_string(c.tag));
        Record(kLongSeason, c.clears);
        Open();
        sent.Take();
        const int before = Alert()->count;
        // The recorder keeps its events, and opening the window may add some, so the sounds are
        // counted before and after the touch and only the difference is judged.
        const auto played = [this](const char* file)
        {
            int n = 0;
            for (const auto& e : rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
                n += std::string(e.file) == file;
            return n;
        };
        const int checks = played("check01.ogg"), popups = played("popup01.ogg");
        Touch(pass->GetRewardButton(c.tag));
        EXPECT_EQ(Alert()->count, before + (c.claim ? 1 : 0));
        EXPECT_EQ(played("check01.ogg"), checks + (c.claim ? 0 : 1));
        EXPECT_EQ(played("popup01.ogg"), popups + (c.claim ? 1 : 0));
        EXPECT_TRUE(Sent(114, 2).empty()) << "nothing is claimed before the alert's button";
        // The window is closed so that the next case opens it anew with its own number of clears.
        mediator->Hide(Tag::UISarTorPass);
    }
}

// The server's grant of an equipment reward, from a pass claim (196/2) or a mission (197/1): the
// item lands in the wardrobe of the hero the claim was made for, whatever its number.
TEST_F(PassWindowTest, AnEquipmentRewardLandsOnTheHeroItWasClaimedFor)
{
    // A number above 63 makes the grant use a later 64-bit group: 200 / 64 = 3. Code that looked
    // at the first group only would miss it.
    constexpr std::uint32_t kNumber = 200;
    struct Case
    {
        const char* name;
        std::uint8_t opcode;
        std::uint8_t passType;
        unsigned char hero, other;
    } const cases[] = {
        {"basic: the current hero", 196, PASS_TYPE_BASIC, kHero, kPassHero},
        {"VIP: the current hero", 196, PASS_TYPE_VIP, kHero, kPassHero},
        {"hero track: the pass's hero", 196, PASS_TYPE_HERO, kPassHero, kHero},
        {"mission, basic", 197, PASS_TYPE_BASIC, kHero, kPassHero},
        {"mission, hero track", 197, PASS_TYPE_HERO, kPassHero, kHero},
    };
    Record(kLongSeason, 24);
    Open();
    const int group = static_cast<int>(kNumber) / 64;
    // The 3 is the same item kind that both packets carry below, so the test looks in the slot the
    // grant should write.
    const int slot = UtilItem::CostumeSlot(3);
    // Heroes count from 1 and their records from 0, hence hero - 1. Group, slot and bit together
    // name one item in one hero's wardrobe.
    const auto owns = [&](unsigned char hero)
    {
        return (Common::GetMyClientData()->stRecord[hero - 1].ulCostume[group][slot] &
                UtilItem::GetItemBit(kNumber)) != 0;
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both wardrobes are cleared before each case; otherwise a bit granted by an earlier case
        // would satisfy owns or break the check on the other hero.
        for (unsigned char hero : {kHero, kPassHero})
            Common::GetMyClientData()->stRecord[hero - 1].ulCostume[group][slot] = 0;
        testsupport::PacketWriter w;
        // The two packets differ in the width of the item kind: four bytes in 196/2, one byte in
        // 197/1. Pass type, item number and count follow in the same form.
        if (c.opcode == 196)
            w.U8(196).U8(2).I32(3);
        else
            w.U8(197).U8(1).U8(3);
        w.U8(c.passType).U32(kNumber).U32(1);
        Receive(w.Bytes());
        EXPECT_TRUE(owns(c.hero));
        // The second hero is checked too, so a grant written to both wardrobes fails.
        EXPECT_FALSE(owns(c.other));
    }
}

TEST_F(PassWindowTest, ALockedCostumeDressesThePreviewWithoutAClaim)
{
    // 4 / 4 = 1, so only step 0 is reached and the costume at step 2 is still locked.
    Record(kLongSeason, 4);
    Open();
    const int before = Alert()->count;
    Touch(pass->GetRewardButton(2)); // a body costume at step 2, not unlocked
    EXPECT_EQ(Alert()->count, before);
    // The empty text shows that a locked item passes without any complaint: the touch dresses the
    // model and neither alert appears.
    EXPECT_EQ(CommonAlertText(), "");
    ASSERT_NE(pass->GetPreviewModel(), nullptr);
    EXPECT_TRUE(pass->GetPreviewModel()->IsEquipped(PreviewCharacter::ConvertToPart(3)));
    EXPECT_TRUE(Sent(114, 2).empty());
}

TEST_F(PassWindowTest, AnOwnedRewardIsNotOfferedAgain)
{
    // The selected hero owns body costume 1.
    GameRecord& mine = Common::GetMyClientData()->stRecord[kHero - 1];
    mine.ulCostume[0][1] = 1;
    // 12 / 4 = 3 puts step 2 within reach, so ownership is the only thing left that can stop the
    // claim.
    Record(kLongSeason, 12);
    Open();
    const int before = Alert()->count;
    Touch(pass->GetRewardButton(2));
    EXPECT_EQ(Alert()->count, before);
    EXPECT_EQ(CommonAlertText(), ReferenceManager::Language.GetString(UISarTorPass::kOwnedText));
}

TEST_F(PassWindowTest, AHeroTrackRewardAsksThePassHerosWardrobe)
{
    // The selected hero owns face item 1, the pass hero does not: the claim stays open.
    Common::GetMyClientData()->stRecord[kHero - 1].ulCostume[0][0] = 1;
    Record(kLongSeason, 24);
    Open();
    // Track 2, step 5 is the same reward as button 45 (2 * 20 + 5). The call looks in the pass
    // hero's wardrobe, so the selected hero's item does not count.
    EXPECT_FALSE(IsHaveItem(2, 5));
    const int before = Alert()->count;
    Touch(pass->GetRewardButton(45));
    ASSERT_EQ(Alert()->count, before + 1);
    EXPECT_EQ(CommonAlertText(), "");
    // Owned by the pass hero instead: now it is the owned alert.
    Common::GetMyClientData()->stRecord[kPassHero - 1].ulCostume[0][0] = 1;
    EXPECT_TRUE(IsHaveItem(2, 5));
}

TEST_F(PassWindowTest, ALongerSeasonAddsColumnsWhoseRewardsCanBeClaimed)
{
    // The short season comes first so that the board is built with 16 columns and has to grow by
    // four when the long season opens.
    Record(kShortSeason, 0);
    Open();
    ASSERT_EQ(pass->GetBasicList()->getItemCount(), 16u);
    pass->Hide();
    // The server names the 20-step season with 76 clears.
    Record(kLongSeason, 76);
    Open();
    ASSERT_EQ(pass->GetBasicList()->getItemCount(), 20u);
    // The size of the list alone would not show whether the added columns can be seen, so each of
    // them is checked.
    for (int i = 16; i < 20; ++i)
        EXPECT_TRUE(pass->GetBasicList()->getItem(i)->isVisible()) << i;
    sent.Take();
    // 76 / 4 = 19, so step 18 is the last one reached, and it lies in a column that did not exist
    // at the first opening. Its tag is 20 + 18.
    Touch(pass->GetRewardButton(38)); // VIP step 18
    ASSERT_TRUE(Alert()->last.funcCallback);
    Alert()->last.funcCallback();
    const auto claims = Sent(114, 2);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0][10], 1);
    EXPECT_EQ(claims[0][12], 18);
}

TEST_F(PassWindowTest, AShorterSeasonHidesTheColumnsPastItsCountAndTheyDoNothing)
{
    // With 80 clears 80 / 4 = 20 steps would be reached, so the silence of the last columns comes
    // from the season's length and not from a lock.
    Record(kLongSeason, 80);
    Open();
    pass->Hide();
    Record(kShortSeason, 80);
    Open();
    // The board does not shrink: the four spare columns stay in the list and are only hidden, so
    // their buttons can still receive a touch from the test.
    ASSERT_EQ(pass->GetBasicList()->getItemCount(), 20u);
    for (int i = 16; i < 20; ++i)
        EXPECT_FALSE(pass->GetBasicList()->getItem(i)->isVisible()) << i;
    EXPECT_FALSE(pass->GetSliderFront(15)->isVisible()) << "the last step of the season has no slider";
    sent.Take();
    const int before = Alert()->count;
    // Tags 18 and 38 are step 18 on the basic and VIP rows, past the last step, 15, of the short
    // season.
    Touch(pass->GetRewardButton(18));
    Touch(pass->GetRewardButton(38));
    EXPECT_EQ(Alert()->count, before);
    EXPECT_TRUE(Sent(114, 2).empty());
}

TEST_F(PassWindowTest, TheTimeLabelCountsDaysAndHoursDownToZero)
{
    Record(kLongSeason, 0);
    const std::int64_t end = PassMgr::GetInstance()->GetSeasonEndTime();
    struct Case
    {
        // The minutes are cut, not rounded: 5 h 59 min shows 5H and 59 minutes show 0H. A season
        // that ended 100 s ago stays at zero and shows no negative time.
        std::int64_t left;
        const char* text;
    } const cases[] = {{2 * 86400 + 5 * 3600 + 59 * 60, "2D 5H"}, {59 * 60, "0D 0H"}, {-100, "0D 0H"}};
    // Opened once for all cases; the label has to follow the clock on the next frame without a new
    // opening.
    Open();
    for (const Case& c : cases)
    {
        EventMgr::getInstance()->SetServerTime(end - c.left);
        rig.Advance();
        EXPECT_EQ(pass->Get<pf::Label>("TimeLabel")->getString(), c.text) << c.left;
    }
}

TEST_F(PassWindowTest, BuyingClearsAsksForWhatIsLeftUpToEighty)
{
    struct Case
    {
        std::uint8_t clears;
        int dia;
        bool confirm;   // the confirmation opens
        std::uint8_t n; // clears its OK buys
        // The number bought is the smaller of 4 and what is left to 80: 77 leaves 3 and 76 leaves
        // 4. At 80 nothing opens at all, and at 78 the price is missing by one diamond, so the
        // shop alert takes the place of the confirmation.
        bool notEnough; // the not-enough alert with its shop link
    } const cases[] = {
        {77, kTierPrice, true, 3, false},
        {76, kTierPrice, true, 4, false},
        {80, kTierPrice, false, 0, false},
        {78, kTierPrice - 1, false, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.clears));
        // The pass data is dropped first so that the count of the case before cannot carry over
        // into this one.
        PassMgr::GetInstance()->ResetSeasonData();
        Record(kLongSeason, c.clears);
        Wallet(c.dia, 0);
        Open();
        // The dialog outlives a single case, so its flag is lowered by hand; otherwise the third
        // case would see the opening of the second.
        BuyCheck()->opened = false;
        const int alerts = Alert()->count;
        sent.Take();
        Touch(pass->Get<pf::Button>("BottlePlusButton"));
        EXPECT_EQ(BuyCheck()->opened, c.confirm);
        if (c.confirm)
        {
            EXPECT_EQ(BuyCheck()->shownKind, eBuyCheckType::Bottle);
            ASSERT_TRUE(BuyCheck()->callback);
            // Running the callback stands for pressing OK. Only then may the 114/4 request go out:
            // two opcode bytes, the user in four and the number of clears in one, 7 in all.
            BuyCheck()->callback(nullptr);
            const auto buys = Sent(114, 4);
            ASSERT_EQ(buys.size(), 1u);
            ASSERT_EQ(buys[0].size(), 7u);
            EXPECT_EQ(U32At(buys[0], 2), kUser);
            EXPECT_EQ(buys[0][6], c.n);
            mediator->Hide(Tag::UIBuyCheck);
        }
        EXPECT_EQ(Alert()->count, alerts + (c.notEnough ? 1 : 0));
        if (c.notEnough)
        {
            EXPECT_EQ(Alert()->last.strText,
                      ReferenceManager::Language.GetString(UISarTorPass::kNotEnoughDiamondsText));
            EXPECT_EQ(Alert()->last.strButtonLabel, "BUY");
            mediator->Hide(Tag::UIAlert);
        }
        if (!c.confirm)
        {
            EXPECT_TRUE(Sent(114, 4).empty());
        }
        pass->Hide();
    }
}

TEST_F(PassWindowTest, ASecondOpeningAsksForNoRecordAndTheSeasonCheckOnlyWhenOver)
{
    Open();
    auto first = Sent(114, 0);
    // Without a record the window has to ask the server. The later opening holds one, so the same
    // request must stay away.
    ASSERT_EQ(first.size(), 1u) << "no record held yet";
    pass->Hide();
    Record(kLongSeason, 0);
    sent.Take();
    Open();
    EXPECT_TRUE(Sent(114, 0).empty());
    pass->Hide();
    EXPECT_TRUE(Sent(114, 5).empty()) << "the season runs";
    // Ten seconds past the end is enough for the next opening to ask whether a new season has
    // begun.
    EventMgr::getInstance()->SetServerTime(PassMgr::GetInstance()->GetSeasonEndTime() + 10);
    Open();
    EXPECT_EQ(Sent(114, 5).size(), 1u);
}

TEST_F(PassWindowTest, CountersRollUpButGoldIsNotCountedDown)
{
    Record(kLongSeason, 0);
    Wallet(100, 1000);
    Open();
    auto* gold = pass->Get<pf::Label>("GoldLabel");
    auto* dia = pass->Get<pf::Label>("DiaLabel");
    EXPECT_EQ(gold->getString(), "1000");
    Wallet(40, 400);
    // Wallet changes the balance only; the window learns of it through these notices, so the new
    // values have to be in place before they are sent.
    mediator->Notify(PassUIEvent::PassGoldChanged, pf::Variant(false));
    mediator->Notify(PassUIEvent::PassDiamondsChanged, pf::Variant(false));
    rig.AdvanceTime(1.5f);
    // The two counters differ on purpose: gold falling from 1000 to 400 keeps its old figure,
    // while diamonds run down from 100 to 40.
    EXPECT_EQ(gold->getString(), "1000") << "a falling balance waits for the next refresh";
    EXPECT_EQ(dia->getString(), "40");
    Wallet(40, 2500);
    mediator->Notify(PassUIEvent::PassGoldChanged, pf::Variant(false));
    rig.AdvanceTime(0.5f);
    // Half a second in, the figure must lie strictly between both ends, which shows that it rolls
    // and does not jump. The next second brings it to the end.
    const int midway = std::stoi(gold->getString());
    EXPECT_GT(midway, 1000);
    EXPECT_LT(midway, 2500);
    rig.AdvanceTime(1.0f);
    EXPECT_EQ(gold->getString(), "2500");
    // A tier bought on the server: the bottles roll up to the new count.
    PassMgr::GetInstance()->IncreaseClearCount(4);
    mediator->Notify(PassUIEvent::PassProgressChanged, pf::Variant(false));
    rig.AdvanceTime(1.5f);
    EXPECT_EQ(pass->Get<pf::Label>("BottleLabel")->getString(), "4");
}

TEST_F(PassWindowTest, ClosingAfterAColourChangeReservesTheLook)
{
    Record(kLongSeason, 0);
    Open();
    sent.Take();
    // The first close is the counter-check: with the look untouched, no 245 may go out.
    pass->Hide();
    EXPECT_TRUE(sent.TakeOpcode(245).empty()) << "nothing changed";
    Open();
    // The colour at opening is remembered because the test does not rely on which colour comes
    // next, only on its being another one.
    const std::uint8_t colour = pass->GetPreviewColor();
    Touch(pass->Get<pf::Button>("ColorChangeButton"));
    EXPECT_NE(pass->GetPreviewColor(), colour);
    Touch(pass->Get<pf::Button>("BackButton"));
    EXPECT_FALSE(pass->IsDisplayed());
    const auto reserved = sent.TakeOpcode(245);
    ASSERT_EQ(reserved.size(), 1u);
    // Byte 1 names the hero and byte 2 the colour, so the reserved look is the one the preview
    // showed at the moment of closing.
    EXPECT_EQ(reserved[0][1], kHero);
    EXPECT_EQ(reserved[0][2], pass->GetPreviewColor());
}

TEST_F(PassWindowTest, TheMissionButtonOpensTheMissionPopup)
{
    Record(kLongSeason, 0);
    Open();
    Touch(pass->Get<pf::Button>("MissionButton"));
    auto* popup = UI<UIPopupPassMission>(Tag::UIPopupPassMission);
    EXPECT_TRUE(popup->IsDisplayed());
}

} // namespace
