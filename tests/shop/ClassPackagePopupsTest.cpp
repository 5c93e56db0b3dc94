// The bonus costume line of the class package window, the mannequin it opens, the package error
// popup, and the limited package offer with its countdown on the rig's clock.
#include "shop/ClassPackageFixture.h"

#include "BuildSettings.h"
#include "Events/EventMgr.h"
#include "Guide/GuideSystem.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UI/Preview/PreviewEquipItem.h"
#include "UI/Shop/UIClassPackageErrorPopup.h"
#include "UI/Shop/UILimitedPackage.h"
#include "UI/Shop/UIMannequin.h"
#include "support/GuideState.h"

#include <cmath>

namespace
{
using namespace classpackage;
using testsupport::PacketWriter;

// Six segments share the width, so a full segment measures 100 and a partial one is that fraction
// of 100.
constexpr float kSegment = 100.0f; // the sample line is 600 wide

// Costume indices here run from 0 to 5 in the order of kCostumeKeys, and the helpers judge a
// costume by the widgets on screen, not by the record behind them.
class BonusCostumeTest : public ClassPackageFixture
{
protected:
    // The widget names count from 1, so index 0 finds "reward1".
    pf::SceneNode* Circle(int i) { return window->Get<pf::SceneNode>("reward" + std::to_string(i + 1)); }
    pf::Button* CircleButton(int i)
    {
        // The circle itself must exist, since it is dereferenced unchecked; a child that is
        // missing or is no button gives null.
        return dynamic_cast<pf::Button*>(Circle(i)->getChildByTag(UIClassPackage::kCircleButtonTag));
    }
    // "receivable", "owned" (check) or "locked", from what the circle shows.
    std::string State(int i)
    {
        // All four signs have to agree. A lock shown together with a check, or a new mark on a
        // button that takes no touch, falls through to "mixed", which matches no expected state
        // and so fails the test.
        pf::SceneNode* circle = Circle(i);
        const bool lock = circle->getChildByTag(UIClassPackage::kCircleLockTag)->isVisible();
        const bool check = circle->getChildByTag(UIClassPackage::kCircleCheckTag)->isVisible();
        const bool mark = circle->getChildByTag(UIClassPackage::kCircleNewTag)->isVisible();
        const bool touch = CircleButton(i)->isTouchEnabled();
        if (lock && !check && !mark && !touch)
            return "locked";
        if (check && !lock && !mark && !touch)
            return "owned";
        if (mark && touch && !lock && !check)
            return "receivable";
        return "mixed";
    }
    // Segments are children of the line tagged 0 to 5. A missing one reads as -1, which cannot
    // pass for the width 0 of an empty segment.
    float SegmentWidth(int i)
    {
        pf::SceneNode* segment = window->Get<pf::SceneNode>("BonusCostumeLine")->getChildByTag(i);
        return segment ? segment->getContentSize().width : -1.0f;
    }
    static void OwnCostume(int index)
    {
        const StItemData* item = ReferenceManager::Item.Items().GetData(kCostumeKeys[index]);
        ASSERT_NE(item, nullptr);
        // The fixture gives costumes 0-2 item number 40 and costumes 3-5 number 41, with types 2,
        // 3, 4 in each set. Index 4 is therefore number 41 of type 3: word 0, bit 40, in the
        // column CostumeSlot picks for that type.
        const int slot = UtilItem::CostumeSlot(item->m_byItemType);
        Record().ulCostume[(item->m_nItemNumber - 1) / 64][slot] |= std::uint64_t{1}
                                                                    << ((item->m_nItemNumber - 1) % 64);
    }
};

// The line depends on the rifle count alone, while a costume needs both its threshold and its
// package. With 27 rifles and no package all six segments are full, yet only the first costume can
// be received.
TEST_F(BonusCostumeTest, TheLineFillsWithTheRiflesAndOpensCostumesByThresholdAndPackage)
{
    const struct
    {
        const char* name;
        int rifles;
        bool owned1, owned2;
        // Indices into kCostumeKeys. Owning a costume does not override its threshold: index 3 is
        // owned in the last case, but 20 rifles leave it locked.
        std::vector<int> ownedCostumes;
        const char* label;
        std::vector<std::string> states;
        // Expected widths from left to right. Six rifles fill 6/7 of the first segment, about
        // 85.7, so the first costume opens at the seventh; in the last case the fourth segment
        // stands at 3/4, which is 75.
        std::vector<float> widths;
    } cases[] = {
        {"6 rifles",
         6,
         true,
         true,
         {},
         "6/27",
         {"locked", "locked", "locked", "locked", "locked", "locked"},
         {6 * kSegment / 7, 0, 0, 0, 0, 0}},
        {"12 rifles with package 1",
         12,
         true,
         false,
         {},
         "12/27",
         {"receivable", "receivable", "locked", "locked", "locked", "locked"},
         {kSegment, kSegment, 0, 0, 0, 0}},
        {"27 rifles without packages",
         27,
         false,
         false,
         {},
         "27/27",
         {"receivable", "locked", "locked", "locked", "locked", "locked"},
         {kSegment, kSegment, kSegment, kSegment, kSegment, kSegment}},
        {"an owned unlocked costume",
         27,
         true,
         true,
         {0, 4},
         "27/27",
         {"owned", "receivable", "receivable", "receivable", "owned", "receivable"},
         {kSegment, kSegment, kSegment, kSegment, kSegment, kSegment}},
        {"an owned costume below its threshold",
         20,
         true,
         true,
         {3},
         "20/27",
         {"receivable", "receivable", "receivable", "locked", "locked", "locked"},
         {kSegment, kSegment, kSegment, 3 * kSegment / 4, 0, 0}},
    };
    Start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Hero(kHero, 3, c.owned1, c.owned2);
        // The cases share one record and OwnCostume only adds bits, so costumes of the case before
        // would linger without this. Word 0 is enough because item numbers 40 and 41 use bits 39
        // and 40.
        Record().ulCostume[0][0] = Record().ulCostume[0][1] = Record().ulCostume[0][2] = 0;
        for (int i : c.ownedCostumes)
            OwnCostume(i);
        // Rifles clears the weapon words before setting its bits, so a case may own fewer rifles
        // than the one before it, as the last does with 20 after 27.
        Rifles(c.rifles);
        Open();
        EXPECT_EQ(window->GetRifleCount(), static_cast<unsigned>(c.rifles));
        EXPECT_EQ(window->Get<pf::Label>("RifleCountLabel")->getString(), c.label);
        for (int i = 0; i < 6; ++i)
        {
            EXPECT_EQ(State(i), c.states[i]) << "costume " << i + 1;
            EXPECT_NEAR(SegmentWidth(i), c.widths[i], 0.01f) << "segment " << i + 1;
        }
        // The window is closed so that the next case's Open shows it again with the new record.
        PressButton(window, "ExitButton");
    }
}

TEST_F(BonusCostumeTest, AReceivableCostumeAsksOnceAndTheAnswerChecksIt)
{
    Start();
    // Package 1 and 12 rifles are just enough for the second costume, the one pressed below.
    Hero(kHero, 3, true, false);
    Rifles(12);
    Open();
    ASSERT_EQ(State(1), "receivable");
    Press(CircleButton(1));
    // Open has already emptied the captured messages, so whatever is found here came from the
    // press.
    const auto bodies = sent.TakeOpcode(92);
    ASSERT_EQ(bodies.size(), 1u);
    // The request is the opcode, a sub-code, the hero and the costume's item key as a 32-bit
    // number, here 5168.
    EXPECT_EQ(bodies[0], PacketWriter().U8(92).U8(2).U8(kHero).I32(kCostumeKeys[1]).Bytes());
    EXPECT_TRUE(Loading());
    // The button is dead until the answer comes, so a second tap cannot send the request twice.
    EXPECT_FALSE(CircleButton(1)->isTouchEnabled());

    Receive(PacketWriter().U8(146).U8(3).U8(kHero).I32(kCostumeKeys[1]));
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Has("Reward.SetRewardImageEquip(3,1)"));
    EXPECT_EQ(State(1), "owned");
    // The answer names one item key, so the first costume must keep its own state.
    EXPECT_EQ(State(0), "receivable");
}

TEST_F(BonusCostumeTest, ACostumeMissingFromTheItemTableStaysLockedAndTheMannequinGoesWithoutIt)
{
    // The tables have to be written before Start, which makes the default ones only when no class
    // packages are loaded.
    Tables(23, 22, 14, {kCostumeKeys[1]});
    Start();
    Hero(kHero, 3, true, true);
    Rifles(27);
    Open();
    EXPECT_EQ(State(1), "locked");
    // Without an item there is nothing to draw, so the button stays in the circle but has no
    // children.
    EXPECT_EQ(CircleButton(1)->getChildren().size(), 0u);
    EXPECT_EQ(State(2), "receivable");
    Press(CircleButton(1));
    EXPECT_TRUE(sent.TakeOpcode(92).empty());

    PressButton(window, "BonusCostumeButton");
    auto* mannequin = UI<UIMannequin>(Tag::UIMannequin);
    ASSERT_TRUE(mannequin->IsDisplayed());
    ASSERT_NE(mannequin->GetLeftPreview(), nullptr);
    // The left figure wears costumes 0-2 and the right one 3-5, each set being head, body and
    // back. Leaving out index 1 bares only the left body; the right body, index 4, is still there.
    EXPECT_TRUE(mannequin->GetLeftPreview()->IsEquipped(PreviewCharacter::PART_HEAD));
    EXPECT_FALSE(mannequin->GetLeftPreview()->IsEquipped(PreviewCharacter::PART_BODY));
    EXPECT_TRUE(mannequin->GetLeftPreview()->IsEquipped(PreviewCharacter::PART_BACK));
    EXPECT_TRUE(mannequin->GetRightPreview()->IsEquipped(PreviewCharacter::PART_BODY));
}

TEST_F(BonusCostumeTest, TheMannequinTurnsWithTheDragSwitchesColourAndRebuildsForTheNewHero)
{
    Start();
    Hero(kHero, 3, false, false);
    Open();
    PressButton(window, "BonusCostumeButton");
    auto* mannequin = UI<UIMannequin>(Tag::UIMannequin);
    ASSERT_TRUE(mannequin->IsDisplayed());
    PreviewCharacter* left = mannequin->GetLeftPreview();
    PreviewCharacter* right = mannequin->GetRightPreview();
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetCharacter(), kHero);
    for (auto part : {PreviewCharacter::PART_HEAD, PreviewCharacter::PART_BODY, PreviewCharacter::PART_BACK})
    {
        EXPECT_TRUE(left->IsEquipped(part));
        EXPECT_TRUE(right->IsEquipped(part));
    }
    // The two heads are different items, which shows that the figures do not wear the same set.
    EXPECT_NE(left->GetEquipped(PreviewCharacter::PART_HEAD)->getTag(),
              right->GetEquipped(PreviewCharacter::PART_HEAD)->getTag());

    pf::Button* pad = mannequin->GetRotationPad();
    ASSERT_NE(pad, nullptr);
    // Drags are given in world coordinates, so the middle of the pad is converted from its local
    // space.
    const pf::Float2 centre = pad->convertToWorldSpace(
        pf::Float2(pad->getContentSize().width * 0.5f, pad->getContentSize().height * 0.5f));
    // One unit of horizontal drag turns both figures by one degree, so 40 to the right gives 40
    // and the way back returns to 0.
    rig.Drag(1, centre, centre + pf::Float2(40, 0));
    EXPECT_NEAR(left->getRotation3D().y, 40.0f, 0.01f);
    EXPECT_NEAR(right->getRotation3D().y, 40.0f, 0.01f);
    rig.Drag(1, centre + pf::Float2(40, 0), centre);
    EXPECT_NEAR(left->getRotation3D().y, 0.0f, 0.01f);
    EXPECT_NEAR(right->getRotation3D().y, 0.0f, 0.01f);

    const GAME_TEAM first = left->GetColor();
    PressButton(mannequin, "ChangeButton");
    EXPECT_NE(left->GetColor(), first);
    EXPECT_EQ(right->GetColor(), left->GetColor());
    // There are two colours to switch between, so a second press brings back the first.
    PressButton(mannequin, "ChangeButton");
    EXPECT_EQ(left->GetColor(), first);
    EXPECT_EQ(right->GetColor(), first);

    PressButton(mannequin, "ExitButton");
    EXPECT_FALSE(mannequin->IsDisplayed());
    // Closing drops both figures; the pointers taken above must not be used from here on.
    EXPECT_EQ(mannequin->GetLeftPreview(), nullptr);
    EXPECT_EQ(mannequin->GetRightPreview(), nullptr);
    // The class package window stays open while the hero changes, so the mannequin must take the
    // hero anew at each opening.
    Hero(7, 3, false, false);
    PressButton(window, "BonusCostumeButton");
    ASSERT_NE(mannequin->GetLeftPreview(), nullptr);
    EXPECT_EQ(mannequin->GetLeftPreview()->GetCharacter(), 7);
    EXPECT_EQ(mannequin->GetRightPreview()->GetCharacter(), 7);
}

class PackagePopupTest : public ClassPackageFixture
{
};

TEST_F(PackagePopupTest, TheErrorPopupShowsTheLimitForCode12AndNoTextOtherwise)
{
    Start();
    auto* popup = UI<UIClassPackageErrorPopup>(Tag::UIClassPackageErrorPopup);
    auto* text = popup->Get<pf::Label>("MainText");
    mediator->ShowErrorCheckPopup(12, {});
    ASSERT_TRUE(popup->IsDisplayed());
    EXPECT_TRUE(text->isVisible());
    EXPECT_EQ(text->getString(), "999");
    PressButton(popup, "ExitButton");
    EXPECT_FALSE(popup->IsDisplayed());

    // These codes follow code 12 on the same popup, so the label made visible above has to be
    // hidden again.
    for (std::uint32_t code : {0u, 11u, 13u, 5000u})
    {
        SCOPED_TRACE(code);
        pf::VariantList values;
        values.emplace_back(5);
        mediator->ShowErrorCheckPopup(code, std::move(values));
        ASSERT_TRUE(popup->IsDisplayed());
        EXPECT_FALSE(text->isVisible());
        // The values served that one opening.
        EXPECT_TRUE(popup->GetValues().empty());
        PressButton(popup, "OkButton");
        EXPECT_FALSE(popup->IsDisplayed());
    }
    // An empty list keeps the values stored before.
    pf::VariantList values;
    values.emplace_back(1);
    // The values are set without opening the popup, so nothing uses them up; the second call
    // changes the code to 12 and leaves the one stored value.
    popup->SetErrorMessageCode(3, std::move(values));
    popup->SetErrorMessageCode(12, {});
    EXPECT_EQ(popup->GetValues().size(), 1u);
    EXPECT_EQ(popup->GetMessageCode(), 12u);
}

class LimitedPackageTest : public ClassPackageFixture
{
protected:
    LimitedPackageTest()
    {
        // The shop table is loaded here because Start may call Tables, which rebuilds the search
        // roots from the list the base constructor saved, and this folder is not on it.
        pf::Files::Get().AddSearchRoot(std::string(BuildSettings::kBuildResourcesDir) + "/tables");
        EXPECT_TRUE(ReferenceManager::ShopTable.Initialize());
    }
    ~LimitedPackageTest() override
    {
        // The base destructor releases only the item and character tables; the shop table and the
        // guide state would otherwise reach later tests.
        ReferenceManager::ShopTable.Release();
        testsupport::ResetGuide();
    }
    UILimitedPackage* OpenOffer(std::uint8_t package)
    {
        UI<UILobbyHUD>(Tag::UILobbyHUD)->GetUserProfile()->ClickLimitedPackageButton(package);
        auto* offer = UI<UILimitedPackage>(Tag::UILimitedPackage);
        EXPECT_TRUE(offer->IsDisplayed());
        return offer;
    }
    std::string Text(UILimitedPackage* offer, const char* name)
    {
        return offer->Get<pf::Label>(name)->getString();
    }
};

TEST_F(LimitedPackageTest, TheCountdownRunsOnTheTownTickFromTheGuideEnd)
{
    const struct
    {
        const char* name;
        // Seconds. 30 h 5 min 30 s is 108330: one day leaves 21930, six hours leave 330, which is
        // 5 min. The spare 30 s keep the minute from dropping during the 1.5 s advance. Time
        // already past shows as zeros.
        std::int64_t left; // at opening
        const char* shown;
    } cases[] = {
        {"30 h 5 min", 30 * 3600 + 5 * 60 + 30, "Ends in 1 days 6 h 5 min"},
        {"59 s", 59, "Ends in 0 days 0 h 0 min"},
        {"ended", -3600, "Ends in 0 days 0 h 0 min"},
    };
    Start();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Package 7 is on sale for 24 hours after the guide ends.
        const std::int64_t now = EventMgr::getInstance()->GetServerTime();
        GuideSystem::SetGuideInfo(3, 0, 0);
        // Adding the 24 hours of sale to this date gives now + left, the moment the countdown aims
        // at.
        GuideSystem::SetGuideEndDate(now + c.left - 24 * 3600);
        UILimitedPackage* offer = OpenOffer(7);
        // Emptied so that the text checked below can only have been written after the opening, as
        // the clock advances.
        offer->Get<pf::Label>("remainTimeLabel")->setString("");
        rig.AdvanceTime(1.5f);
        EXPECT_EQ(Text(offer, "remainTimeLabel"), c.shown);
        PressButton(offer, "CloseButton");
        EXPECT_FALSE(offer->IsDisplayed());
    }
}

TEST_F(LimitedPackageTest, EachPackageShowsItsAmountsNameAndLookAndPackage9MovesTheDiamonds)
{
    Start();
    UILimitedPackage* offer = OpenOffer(7);
    // The same label is read through all three openings, since the offer window is reused.
    auto* diamonds = offer->Get<pf::Label>("diaAmountLabel");
    const float home = diamonds->getPosition().x;
    EXPECT_EQ(Text(offer, "diaAmountLabel"), "x30");
    EXPECT_EQ(Text(offer, "goldAmountLabel"), "x2000");
    EXPECT_EQ(Text(offer, "itemNameLabel"), "LIMITED PACKAGE 1");
    EXPECT_FALSE(offer->Get<pf::SceneNode>("BackLightSprite")->isVisible());
    EXPECT_FLOAT_EQ(offer->Get<pf::SceneNode>("itemSprite")->getScale(), 0.7f);
    PressButton(offer, "CloseButton");

    offer = OpenOffer(9);
    // Package 9 shifts the diamonds 7 to the right of where package 7 had them.
    EXPECT_FLOAT_EQ(diamonds->getPosition().x, home + 7.0f);
    EXPECT_EQ(Text(offer, "diaAmountLabel"), "x50");
    EXPECT_EQ(Text(offer, "itemNameLabel"), "LIMITED PACKAGE 3");
    const pf::Rgb8 colour = offer->Get<pf::SceneNode>("itemNameLabel")->getColor();
    EXPECT_EQ(colour.r, 0);
    EXPECT_EQ(colour.g, 255);
    EXPECT_EQ(colour.b, 246);
    EXPECT_TRUE(offer->Get<pf::SceneNode>("BackLightSprite")->isVisible());
    EXPECT_FLOAT_EQ(offer->Get<pf::SceneNode>("BackLightSprite")->getScale(), 1.2f);
    PressButton(offer, "CloseButton");

    // Package 8 is opened after 9 on purpose: the label must be back at its first position, so the
    // shift neither stays nor adds up.
    offer = OpenOffer(8);
    EXPECT_FLOAT_EQ(diamonds->getPosition().x, home);
    EXPECT_EQ(Text(offer, "goldAmountLabel"), "x2500");
    EXPECT_EQ(Text(offer, "itemNameLabel"), "LIMITED PACKAGE 2");
}

} // namespace
