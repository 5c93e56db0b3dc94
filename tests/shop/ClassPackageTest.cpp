// The class package window as the player reaches it: opened through the town registry (and from the
// hero shop and the reward notice), its grade list read back by badge and touch, rewards asked for
// by touching cells, the server's answers fed through the town dispatcher, and the hero shop's
// red-dot question asked through the town UI events.
#include "shop/ClassPackageFixture.h"

#include "UI/Events/UIRewardNotify.h"
#include "UI/Foundation/Event/UIEventTypes.h"
#include "UI/Shop/UIClassPackageErrorPopup.h"
#include "UtilFunction/UtilGUI.h"

#include "pf/Sound.h"

namespace
{
using namespace classpackage;
using testsupport::PacketWriter;

// The distance from one slot to the next, so bar widths can be written in slots: a bar from step 1
// to step n spans n - 1 pitches.
constexpr float kPitch = ClassPackageSlot::kWidth + ClassPackageSlot::kSpacing;

// One expected reward cell, found by package, step (both counted from 1) and tier. The badge and
// the touch state are stated separately because an untouchable cell can show NotYet, Received or
// None, while the Receivable cells in the tables take touches.
struct CellWant
{
    std::uint8_t package, step;
    rewardTier tier;
    Badge badge;
    bool touchable;
};

// Gives each badge a word, so a failed comparison prints text instead of a bare number. The switch
// has no default, which lets a compiler warn when an enumerator is added; "?" is reached only by a
// value outside the four.
const char* BadgeName(Badge b)
{
    switch (b)
    {
    case Badge::None:
        return "none";
    case Badge::NotYet:
        return "not yet";
    case Badge::Receivable:
        return "receivable";
    case Badge::Received:
        return "received";
    }
    return "?";
}

class ClassPackageTest : public ClassPackageFixture
{
protected:
    // The fill bar belongs to a package's first slot, so only step 1 is asked. A missing slot or
    // bar gives -1, which keeps it apart from a bar that exists with width 0.
    float FillWidth(std::uint8_t package)
    {
        ClassPackageSlot* first = Slot(package, 1);
        return first && first->GetFillBar() ? first->GetFillBar()->getContentSize().width : -1.0f;
    }
};

TEST_F(ClassPackageTest, SlotsShowTheGradeTheOwnershipAndTheReceivedRewards)
{
    // The received sets keep the upper tier in their high half: step n is bit n - 1 below and bit
    // 32 + n - 1 above. The one must be 64 bits wide before the shift, since shifting a 32-bit int
    // by 32 places is undefined.
    const std::uint64_t bit32 = std::uint64_t{1} << 32;
    const struct
    {
        const char* name;
        // Package 1 starts at grade 1 with 22 steps, package 2 at grade 23 with 14. Grade 23
        // therefore reaches all of package 1 and step 1 of package 2, and grade 36 reaches step 36
        // - 23 + 1 = 14, the last one.
        std::uint8_t grade;
        // Owning a package matters to its upper tier only. At grade 5 without package 1, step 5 is
        // Receivable below but NotYet above; with the package both are Receivable.
        bool owned1, owned2;
        // Rewards already taken, one set for each package. 0b11 means the lower rewards of steps 1
        // and 2; bit32 | (bit32 << 21) means the upper rewards of steps 1 and 22.
        std::uint64_t got1, got2;
        // The width is the reached steps less one, in pitches: grade 5 gives 4, and grade 23 gives
        // package 1 only 21 because its 22 steps cap it. The same grade gives package 2 a bar of
        // width 0, as just its first step is reached.
        float fill1, fill2; // -1: no fill bar
        // Some cells are expected without a badge whatever the grade: the lower ones of package
        // 1's steps 3 and 4 have none although grade 5 reaches them, and that of package 2's step
        // 3 has none although grade 23 does not.
        std::vector<CellWant> cells;
    } cases[] = {
        {"grade 0",
         0,
         false,
         false,
         0,
         0,
         -1,
         -1,
         {{1, 1, REWARD_TIER_LOWER, Badge::NotYet, false},
          {1, 1, REWARD_TIER_UPPER, Badge::NotYet, false},
          {2, 1, REWARD_TIER_LOWER, Badge::NotYet, false}}},
        {"grade 5 with package 1",
         5,
         true,
         false,
         0,
         0,
         4 * kPitch,
         -1,
         {{1, 5, REWARD_TIER_LOWER, Badge::Receivable, true},
          {1, 5, REWARD_TIER_UPPER, Badge::Receivable, true},
          {1, 6, REWARD_TIER_LOWER, Badge::NotYet, false},
          {1, 6, REWARD_TIER_UPPER, Badge::NotYet, false},
          {1, 3, REWARD_TIER_LOWER, Badge::None, false},
          {1, 4, REWARD_TIER_LOWER, Badge::None, false},
          {2, 1, REWARD_TIER_UPPER, Badge::NotYet, false}}},
        {"grade 5 without packages, two received",
         5,
         false,
         false,
         0b11,
         0,
         4 * kPitch,
         -1,
         {{1, 1, REWARD_TIER_LOWER, Badge::Received, false},
          {1, 2, REWARD_TIER_LOWER, Badge::Received, false},
          {1, 5, REWARD_TIER_LOWER, Badge::Receivable, true},
          {1, 1, REWARD_TIER_UPPER, Badge::NotYet, false},
          {1, 5, REWARD_TIER_UPPER, Badge::NotYet, false}}},
        {"grade at start grade 2 with package 2",
         23,
         false,
         true,
         0,
         0,
         21 * kPitch,
         0,
         {{1, 22, REWARD_TIER_LOWER, Badge::Receivable, true},
          {1, 22, REWARD_TIER_UPPER, Badge::NotYet, false},
          {2, 1, REWARD_TIER_LOWER, Badge::Receivable, true},
          {2, 1, REWARD_TIER_UPPER, Badge::Receivable, true},
          {2, 2, REWARD_TIER_LOWER, Badge::NotYet, false},
          {2, 3, REWARD_TIER_LOWER, Badge::None, false}}},
        {"top grade, both owned, upper rewards received",
         36,
         true,
         true,
         bit32 | (bit32 << 21),
         1,
         21 * kPitch,
         13 * kPitch,
         {{1, 1, REWARD_TIER_UPPER, Badge::Received, false},
          {1, 22, REWARD_TIER_UPPER, Badge::Received, false},
          {1, 21, REWARD_TIER_UPPER, Badge::Receivable, true},
          {1, 1, REWARD_TIER_LOWER, Badge::Receivable, true},
          {2, 1, REWARD_TIER_LOWER, Badge::Received, false},
          {2, 14, REWARD_TIER_LOWER, Badge::Receivable, true},
          {2, 14, REWARD_TIER_UPPER, Badge::Receivable, true}}},
    };
    // All cases share one window, so each sets the hero and the received sets before Open and
    // closes the window at its end.
    Start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Hero(kHero, c.grade, c.owned1, c.owned2);
        Received(c.got1, c.got2);
        Open();
        // Checks the ends of both packages: step 22 is the last of package 1 and step 14 the last
        // of package 2, and a step past the end gives null.
        EXPECT_EQ(window->FindSlot(1, 23), nullptr);
        EXPECT_NE(window->FindSlot(2, 14), nullptr);
        EXPECT_EQ(window->FindSlot(2, 15), nullptr);
        EXPECT_FLOAT_EQ(FillWidth(1), c.fill1);
        EXPECT_FLOAT_EQ(FillWidth(2), c.fill2);
        for (const CellWant& want : c.cells)
        {
            SCOPED_TRACE("package " + std::to_string(want.package) + " step " + std::to_string(want.step) +
                         (want.tier == REWARD_TIER_UPPER ? " upper" : " lower"));
            const auto cell = Cell(want.package, want.step, want.tier);
            // Compared as words, so that a failure names both badges.
            EXPECT_STREQ(BadgeName(cell.state), BadgeName(want.badge));
            EXPECT_EQ(Touchable(cell), want.touchable);
        }
        PressButton(window, "ExitButton");
        EXPECT_FALSE(window->IsDisplayed());
    }
}

// Track and band lengths come from the step counts, not from the hero: at grade 10 package 2 is
// not reached, yet its track has its full length.
TEST_F(ClassPackageTest, TheFirstSlotOfEachPackageCarriesTrackAndTheGradeOneBand)
{
    Start();
    Hero(kHero, 10, false, false);
    Open();
    ClassPackageSlot* first1 = Slot(1, 1);
    ClassPackageSlot* first2 = Slot(2, 1);
    ASSERT_TRUE(first1 && first2);
    ASSERT_NE(first1->GetTrackBar(), nullptr);
    // From the first slot to the last of 22 steps there are 21 gaps; the 14 steps of package 2
    // give 13 in the same way.
    EXPECT_FLOAT_EQ(first1->GetTrackBar()->getContentSize().width, 21 * kPitch);
    ASSERT_NE(first1->GetBand(), nullptr);
    // The band is longer than the track: 22 whole pitches and half a slot, which takes it past the
    // last slot of package 1. Only package 1's first slot has one.
    EXPECT_FLOAT_EQ(first1->GetBand()->getContentSize().width, 22 * kPitch + ClassPackageSlot::kWidth * 0.5f);
    ASSERT_NE(first2->GetTrackBar(), nullptr);
    EXPECT_FLOAT_EQ(first2->GetTrackBar()->getContentSize().width, 13 * kPitch);
    EXPECT_EQ(first2->GetBand(), nullptr);
    EXPECT_EQ(Slot(1, 2)->GetTrackBar(), nullptr);
    // 22 + divider + 14 items; the divider has no package.
    auto* list = window->Get<pf::ListView>("ItemList");
    // Stops the test if the count is off, because the next line reads a fixed index: slots 0 to 21
    // are package 1, so 22 is the divider.
    ASSERT_EQ(list->getItemCount(), 37u);
    EXPECT_EQ(dynamic_cast<ClassPackageSlot*>(list->getItem(22))->GetPackage(), 0);
}

// Ownership has to be read anew at each opening. The second hero lacks package 2, so a button left
// disabled or a "SOLD OUT" left over from the first hero would show here.
TEST_F(ClassPackageTest, AnOwnedPackageHeadIsSoldOutUntilAHeroWithoutItOpens)
{
    Start();
    Hero(kHero, 3, false, true);
    Open();
    // Reads the text from the button's child with tag 0. A missing label gives "(none)", so it
    // cannot pass for a label that is there but empty.
    const auto label = [this](const char* button)
    {
        auto* l = dynamic_cast<pf::Label*>(window->Get<pf::Button>(button)->getChildByTag(0));
        return l ? l->getString() : std::string("(none)");
    };
    EXPECT_TRUE(window->Get<pf::Button>("Expert1BuyButton")->isTouchEnabled());
    EXPECT_EQ(label("Expert1BuyButton"), "");
    EXPECT_FALSE(window->Get<pf::Button>("Expert2BuyButton")->isTouchEnabled());
    EXPECT_EQ(label("Expert2BuyButton"), "SOLD OUT");
    EXPECT_TRUE(window->IsOwned(2));
    PressButton(window, "ExitButton");
    // A closed window no longer reports the package as owned, even though the hero's record has
    // not changed.
    EXPECT_FALSE(window->IsOwned(2));

    Hero(5, 3, false, false);
    Open();
    EXPECT_TRUE(window->Get<pf::Button>("Expert2BuyButton")->isTouchEnabled());
    EXPECT_EQ(label("Expert2BuyButton"), "");
}

// The limit applies to the held pieces plus the reward, at 20 pieces for each count. 939 + 3 x 20
// = 999 is still allowed and asks the server; 940 + 60 = 1000 opens the popup and sends nothing.
TEST_F(ClassPackageTest, GrenadeRewardsBeyond999HeldOpenTheErrorPopupInsteadOfAsking)
{
    const struct
    {
        const char* name;
        std::uint8_t step;
        // Pieces held of grenade 1, the first entry of the throw counts. In the third case it
        // stands at 999, but the reward is grenade 12, so the number must not stop the request.
        unsigned short held;
        bool sends;
        // The body expected on the wire: after the package comes the 64-bit mask with the one bit
        // of the asked step, then item type, number and count, and last the reward number. Step 5
        // has mask 1 << 4 and reward number 9.
        std::vector<std::uint8_t> body;
    } cases[] = {
        // Step 1: grenade 1, count 3, so 60 pieces.
        {"939 held", 1, 939, true,
         PacketWriter().U8(92).U8(1).U8(kHero).U8(1).U64(1).U8(5).U8(1).U8(3).U8(1).Bytes()},
        {"940 held", 1, 940, false, {}},
        // Step 5: grenade 12 has no counter and counts as none held; 2 x 20 pieces.
        {"no counter", 5, 999, true,
         PacketWriter().U8(92).U8(1).U8(kHero).U8(1).U64(1u << 4).U8(5).U8(12).U8(2).U8(9).Bytes()},
    };
    Start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Hero(kHero, 5, false, false);
        // Set before the window opens and the cell is pressed, so the check meets exactly this
        // amount.
        Record().usThrowCount[0] = c.held;
        Open();
        auto* popup = UI<UIClassPackageErrorPopup>(Tag::UIClassPackageErrorPopup);
        Press(Cell(1, c.step, REWARD_TIER_LOWER).button);
        // Taken right after the press; the test feeds in no answer, so what follows is the state
        // of a request still waiting.
        const auto bodies = sent.TakeOpcode(92);
        EXPECT_EQ(popup->IsDisplayed(), !c.sends);
        EXPECT_EQ(Loading(), c.sends);
        if (c.sends)
        {
            // Must stop the test on a wrong count, as the next line reads the first body.
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0], c.body);
            // A sent request locks its cell, so a second touch cannot ask for the same reward
            // twice.
            EXPECT_FALSE(Touchable(Cell(1, c.step, REWARD_TIER_LOWER)));
        }
        else
        {
            EXPECT_TRUE(bodies.empty());
            EXPECT_EQ(popup->Get<pf::Label>("MainText")->getString(), "999");
            EXPECT_TRUE(popup->Get<pf::Label>("MainText")->isVisible());
            // A refused request leaves the cell open to touch, so the player can try again after
            // using up some grenades.
            EXPECT_TRUE(Touchable(Cell(1, c.step, REWARD_TIER_LOWER)));
            PressButton(popup, "OkButton");
            EXPECT_FALSE(popup->IsDisplayed());
        }
        // No answer arrives here to close the loading popup, so the test closes it before the next
        // case checks it again.
        town->CloseLoadingPopup();
        PressButton(window, "ExitButton");
    }
}

// Both tiers of one step are asked for in a row, then a single answer settles them. Reward numbers
// run through the tiers in turn: step n has 2n - 1 below and 2n above, so step 2 sends 3 and 4,
// while the masks are bits 1 and 33.
TEST_F(ClassPackageTest, ACellAsksWithItsMaskAndRewardNumberAndWaitsForTheAnswer)
{
    Start();
    Hero(kHero, 5, true, false);
    Open();
    // Step 2: the pistol below, rifle 2 above.
    Press(Cell(1, 2, REWARD_TIER_LOWER).button);
    Press(Cell(1, 2, REWARD_TIER_UPPER).button);
    const auto bodies = sent.TakeOpcode(92);
    // The second request goes out although the first is still unanswered; waiting locks the
    // pressed cell, not the other tier.
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0],
              PacketWriter().U8(92).U8(1).U8(kHero).U8(1).U64(1u << 1).U8(1).U8(1).U8(0).U8(3).Bytes());
    EXPECT_EQ(bodies[1], PacketWriter()
                             .U8(92)
                             .U8(1)
                             .U8(kHero)
                             .U8(1)
                             .U64(std::uint64_t{1} << 33)
                             .U8(0)
                             .U8(2)
                             .U8(0)
                             .U8(4)
                             .Bytes());
    EXPECT_TRUE(Loading());
    // Neither takes touches until the answer.
    EXPECT_FALSE(Touchable(Cell(1, 2, REWARD_TIER_LOWER)));
    // The badges are not checked at this point, only the touch state: being received is learned
    // from the answer's set.
    EXPECT_FALSE(Touchable(Cell(1, 2, REWARD_TIER_UPPER)));

    // The answer marks both as received and shows the pistol.
    Receive(
        PacketWriter().U8(146).U8(2).U8(kHero).U64(0b10 | (std::uint64_t{1} << 33)).U64(0).U8(1).U8(1).U8(0));
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Has("Reward.Custom(basic21_a4.pvr.ccz,)"));
    EXPECT_TRUE(Has("Reward.Show"));
    EXPECT_EQ(Cell(1, 2, REWARD_TIER_LOWER).state, Badge::Received);
    EXPECT_EQ(Cell(1, 2, REWARD_TIER_UPPER).state, Badge::Received);
    EXPECT_FALSE(Touchable(Cell(1, 2, REWARD_TIER_LOWER)));
    // Step 3 is not in the answered set and grade 5 with the package reaches it, so its upper cell
    // must still take touches after the refresh.
    EXPECT_TRUE(Touchable(Cell(1, 3, REWARD_TIER_UPPER)));
}

// Each answer must close the loading popup, show the right notice, or none, and bring the window
// up to date. The byte after opcode 146 picks the layout: 2 carries an item, 4 money and 3 a
// costume key, and only 2 and 4 carry the received sets.
TEST_F(ClassPackageTest, AnswersShowTheirNoticeAndRefreshTheWindow)
{
    const struct
    {
        const char* name;
        // Grenade counts are shown as pieces, 20 for each: 3 becomes "60" and 2 becomes "40". An
        // unknown item number still gives a notice, with an empty picture name.
        PacketWriter message;
        std::vector<std::string> calls; // in order
        // Money of a kind other than 0 and 1 gives no notice, yet its received sets must still
        // reach the cells, so that case also expects step 1 as Received.
        bool notice;
    } cases[] = {
        {"grenades",
         PacketWriter().U8(146).U8(2).U8(kHero).U64(1).U64(0).U8(5).U8(1).U8(3),
         {"Reward.Custom(basic22_a4.pvr.ccz,60)", "Reward.SetType(0)", "Reward.SetTitle(0)"},
         true},
        {"unknown grenade",
         PacketWriter().U8(146).U8(2).U8(kHero).U64(1).U64(0).U8(5).U8(77).U8(2),
         {"Reward.Custom(,40)"},
         true},
        {"unknown pistol",
         PacketWriter().U8(146).U8(2).U8(kHero).U64(1).U64(0).U8(1).U8(99).U8(0),
         {"Reward.Custom(,)"},
         true},
        {"gold",
         PacketWriter().U8(146).U8(4).U8(kHero).U64(1).U64(0).U8(0).I32(500),
         {"Reward.SetType(0)", "Reward.SetRewardImageNormal(6,500)"},
         true},
        {"diamonds",
         PacketWriter().U8(146).U8(4).U8(kHero).U64(1).U64(0).U8(1).I32(25),
         {"Reward.SetRewardImageNormal(1,25)"},
         true},
        {"other money", PacketWriter().U8(146).U8(4).U8(kHero).U64(1).U64(0).U8(2).I32(25), {}, false},
        {"costume",
         PacketWriter().U8(146).U8(3).U8(kHero).I32(kCostumeKeys[0]),
         {"Reward.SetType(1)", "Reward.SetRewardImageEquip(3,1)"},
         true},
    };
    Start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Hero(kHero, 4, false, false);
        // Nothing is received before the message, so a Received badge afterwards can only come
        // from the answer.
        Received(0, 0);
        Rifles(7);
        Open();
        // Put up by hand, since no request was made here; without it the check that the answer
        // closes it would prove nothing.
        town->ShowLoadingPopup();
        Receive(c.message);
        EXPECT_FALSE(Loading());
        // Each search starts where the last call was found, which checks the order while letting
        // other calls stand in between. A call that is not found leaves the start as it was, so
        // the remaining ones are still looked for.
        std::size_t at = 0;
        for (const std::string& call : c.calls)
        {
            const auto found =
                std::find(Calls().begin() + static_cast<std::ptrdiff_t>(at), Calls().end(), call);
            EXPECT_NE(found, Calls().end()) << call;
            if (found != Calls().end())
                at = static_cast<std::size_t>(found - Calls().begin());
        }
        EXPECT_EQ(Has("Reward.Show"), c.notice);
        // The second byte is the layout. A costume answer has no received sets, so it is checked
        // by the costume's circle instead of by a cell.
        if (c.message.Bytes()[1] != 3)
        {
            EXPECT_EQ(Cell(1, 1, REWARD_TIER_LOWER).state, Badge::Received);
        }
        else
        {
            // The costume was added to the hero: its circle shows the check.
            auto* circle = window->Get<pf::SceneNode>("reward1");
            EXPECT_TRUE(circle->getChildByTag(UIClassPackage::kCircleCheckTag)->isVisible());
        }
        // Hides the notice so that the next case begins without it.
        UI<UIRewardNotify>(Tag::UIRewardNotify)->Hide();
        PressButton(window, "ExitButton");
    }
}

// What event 26 does to the hero shop's package button: "true" puts the red dot on, "false" takes it
// off, "none" leaves it as it was.
class ClassPackageRedDotTest : public ClassPackageTest
{
protected:
    // Sends the event twice, once with the dot on and once with it off, and notes whether a dot is
    // there afterwards. One run could not tell "left alone" from "set to what it already was".
    std::string Answer(std::uint8_t hero)
    {
        pf::SceneNode* face = UI<UILobbyHeroShop>(Tag::UILobbyHeroShop)->Get<pf::SceneNode>("PackageButton");
        // The dot goes on the button's first child, not on the button node itself.
        face = face ? face->getChildren().front() : nullptr;
        if (!face)
            return "(no button)";
        std::string seen;
        for (bool before : {true, false})
        {
            if (before)
                UtilGUI::AttachRedDotIfNotCreated(face, 0.5f);
            else
                UtilGUI::DetachRedDot(face);
            mediator->Notify(TownUIEvent::ClassPackageCheckGrade, pf::Variant(hero));
            seen += face->getChildByTag(UtilGUI::kRedDotTag) ? "1" : "0";
        }
        // Read as the result after "on", then after "off": "10" kept both states, "11" put the dot
        // on twice, "00" took it off twice. "01" would mean the event flipped the dot, which no
        // case expects.
        return seen == "10" ? "none" : seen == "11" ? "true" : seen == "00" ? "false" : "odd";
    }
};

// The received sets are compared with all the grade and the ownership allow. Equal sets take the
// dot off, a missing reward puts it on, and a received reward beyond the allowed ones leaves the
// dot alone.
TEST_F(ClassPackageRedDotTest, TheAnswerComparesTheReceivedSetsWithWhatTheGradeAllows)
{
    const std::uint64_t upper = std::uint64_t{1} << 32;
    // Sets the n lowest bits, so lower(3) is 0b111, steps 1 to 3. Shifting a 64-bit value by 64 is
    // undefined, hence the separate branch for 64 and more.
    const auto lower = [](int n) { return n >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1; };
    const struct
    {
        const char* name;
        // The start grade and step count of package 2 vary by case, while package 1 keeps its 22
        // steps. With start grade 23, grade 23 allows one step of package 2, so a received set of
        // 0 there still leaves a reward waiting.
        std::uint8_t start2, steps2;
        std::uint8_t grade;
        bool owned1, owned2;
        std::uint64_t got1, got2;
        const char* answer;
    } cases[] = {
        {"grade 0, nothing", 23, 14, 0, false, false, 0, 0, "false"},
        {"grade 3, all three", 23, 14, 3, false, false, lower(3), 0, "false"},
        {"grade 3, two of three", 23, 14, 3, false, false, lower(2), 0, "true"},
        {"grade 3, one above the grade", 23, 14, 3, false, false, lower(4), 0, "none"},
        {"grade 3 owned, lower only", 23, 14, 3, true, false, lower(3), 0, "true"},
        {"grade 3 owned, both", 23, 14, 3, true, false, lower(3) | (lower(3) << 32), 0, "false"},
        {"grade 3 not owned, an upper one", 23, 14, 3, false, false, lower(3) | upper, 0, "none"},
        {"start grade 2, step 1 waits", 23, 14, 23, false, false, lower(22), 0, "true"},
        {"start grade 2, all", 23, 14, 23, false, false, lower(22), 1, "false"},
        // Package 2 from grade 10 at grade 36: 27 grades reached, but only its 22 steps count.
        {"start grade 10, grade 36, all steps", 10, 22, 36, true, true, lower(22) | (lower(22) << 32),
         lower(22) | (lower(22) << 32), "false"},
        {"start grade 10, grade 36, bits past the steps", 10, 22, 36, false, false, lower(22), lower(27),
         "none"},
        // Package 2 never reached: package 1's loop stops at its 22 steps, whatever the grade.
        {"start grade 40, grade 36", 40, 22, 36, true, false, lower(22) | (lower(22) << 32), 0, "false"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The step tables differ between cases, so the old ones are released and new ones loaded
        // before Start.
        ReferenceManager::Item.Release();
        Tables(c.start2, 22, c.steps2);
        Start();
        Hero(kHero, c.grade, c.owned1, c.owned2);
        Received(c.got1, c.got2);
        EXPECT_EQ(Answer(kHero), c.answer);
        // Hero numbers 0 and 28 get no answer, whatever kHero's record says, so the dot must stay
        // as it was in both runs.
        EXPECT_EQ(Answer(0), "none");
        EXPECT_EQ(Answer(28), "none");
    }
}

// The same window is opened from two places in turn. The second half comes after a visit from the
// shop, so it also shows that the way back is not remembered from the earlier opening.
TEST_F(ClassPackageTest, ClosingReturnsToTheHeroShopOnlyWhenItWasOpenedFromThere)
{
    Start();
    Hero(kHero, 5, false, false);
    Cloud::NetData::SetJoinToday(1);
    mediator->Show(Tag::UILobbyHeroShop, true);
    auto* shop = UI<UILobbyHeroShop>(Tag::UILobbyHeroShop);
    ASSERT_TRUE(shop->IsDisplayed());
    PressButton(shop, "PackageButton");
    ASSERT_TRUE(window->IsDisplayed());
    EXPECT_FALSE(shop->IsDisplayed());
    EXPECT_FALSE(mediator->IsDisplayed(Tag::UILobbyHUD));
    EXPECT_EQ(rig.Audio().CurrentMusic(), "BGM_Hotel01.ogg");
    PressButton(window, "ExitButton");
    EXPECT_TRUE(shop->IsDisplayed());
    // Leaving the window must also end its music, not only bring the shop back.
    EXPECT_NE(rig.Audio().CurrentMusic(), "BGM_Hotel01.ogg");
    PressButton(shop, "BackButton");
    // The shop has to be closed before the second half, or its final check that the shop stays
    // hidden would mean nothing.
    ASSERT_FALSE(shop->IsDisplayed());

    // The grade-change notice of an owned package opens it from the town.
    Hero(kHero, 5, true, false);
    // The changed-grade mark is what the HUD turns into a notice; the hero owns package 1 here, so
    // closing that notice leads on to the window.
    Record().bGradeChanged = true;
    Record().btNormalGrade = 5;
    mediator->ShowHUD();
    auto* notice = UI<UIRewardNotify>(Tag::UIRewardNotify);
    ASSERT_TRUE(notice->IsDisplayed());
    rig.AdvanceTime(3.0f);
    notice->Close();
    ASSERT_TRUE(window->IsDisplayed());
    PressButton(window, "ExitButton");
    EXPECT_FALSE(shop->IsDisplayed());
    EXPECT_TRUE(mediator->IsDisplayed(Tag::UILobbyHUD));
}

TEST_F(ClassPackageTest, ChangeButtonAndScrollingSwitchThePackageInFront)
{
    Start();
    Hero(kHero, 5, false, false);
    Open();
    auto* head1 = window->Get<pf::SceneNode>("Expert1Head");
    auto* head2 = window->Get<pf::SceneNode>("Expert2Head");
    auto* list = window->Get<pf::ListView>("ItemList");
    // The front place is remembered from the opened window, so the later checks compare positions
    // without relying on fixed coordinates.
    const pf::Float2 front = head1->getPosition();
    EXPECT_EQ(head1->getLocalZOrder(), 11);
    PressButton(window, "ChangeButton");
    // The button starts a scroll that runs over time, so it is brought to its end before the heads
    // are switched and compared.
    rig.FinishAutoScroll(list);
    window->SwitchPackageHead();
    // Order 11 is the head in front and 10 the one behind; both are checked, as two heads with
    // equal order would hide a switch that did only half its work.
    EXPECT_EQ(head2->getLocalZOrder(), 11);
    EXPECT_EQ(head1->getLocalZOrder(), 10);
    EXPECT_FLOAT_EQ(head2->getPosition().x, front.x);
    PressButton(window, "ChangeButton");
    rig.FinishAutoScroll(list);
    window->SwitchPackageHead();
    EXPECT_EQ(head1->getLocalZOrder(), 11);
    EXPECT_FLOAT_EQ(head1->getPosition().x, front.x);
    // Reopening puts package 1 in front again.
    PressButton(window, "ChangeButton");
    rig.FinishAutoScroll(list);
    window->SwitchPackageHead();
    PressButton(window, "ExitButton");
    Open();
    EXPECT_EQ(head1->getLocalZOrder(), 11);
    EXPECT_EQ(head2->getLocalZOrder(), 10);
}

// The tables ask for 40 and 30 steps, but a package shows 22 at most, so both are cut to that.
TEST_F(ClassPackageTest, TableStepCountsAboveTheRewardSlotsAreCut)
{
    ReferenceManager::Item.Release();
    Tables(23, 40, 30);
    Start();
    Hero(kHero, 36, true, true);
    // All 64 bits are set, including those for steps past 22, which have no slot and must do no
    // harm.
    Received(~std::uint64_t{0}, 0);
    Open();
    EXPECT_EQ(window->GetStepCount(1), 22);
    EXPECT_EQ(window->GetStepCount(2), 22);
    EXPECT_EQ(window->FindSlot(1, 23), nullptr);
    EXPECT_EQ(Cell(1, 22, REWARD_TIER_UPPER).state, Badge::Received);
    // Cutting the steps does not change what the grade reaches: 36 - 23 + 1 = 14, so step 14 can
    // be received, while steps 15 to 22 exist but must wait.
    EXPECT_EQ(Cell(2, 14, REWARD_TIER_LOWER).state, Badge::Receivable);
    EXPECT_EQ(Cell(2, 15, REWARD_TIER_LOWER).state, Badge::NotYet);
    EXPECT_NE(window->FindSlot(2, 22), nullptr);
    EXPECT_EQ(window->FindSlot(2, 23), nullptr);
}

} // namespace
