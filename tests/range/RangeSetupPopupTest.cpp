// The range's setup popup as the player uses it: the steps and their back buttons, the weapon list of a
// weapon type, the round it starts, the map pager and the offline match of each map picture.
#include "RangeFixture.h"

#include "Map/LayoutConstants.h"
#include "Mode/IceBangMode.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Game/SingleModeScoreUI.h"
#include "UI/Game/SingleModeSettingPopupUI.h"
#include "common/ItemTableFixture.h"
#include "support/SentMessages.h"

#include "pf/Assets.h"
#include "pf/Draw.h"
#include "pf/Widgets.h"

namespace
{

using rangetest::RangeFixture;
using namespace Define::SingleMode::Shooting;
using Popup = SingleModeSettingPopupUI;
using Touch = pf::Widget::TouchEventType;

// A child with this tag is the tests' sign that a round was started.
constexpr int kCountdownTag = UI::CountdownSingleTrainingMode::kTag;

// A screen that is no battle.
class PlainScreen : public CommonScene
{
public:
    eSceneType GetSceneType() const override { return SCENE_TOWN; }
};

// Item records in table order: key, item number, item type and weapon category (-1: no weapon record).
struct ItemRow
{
    int key;
    int number;
    std::uint8_t type;
    int category;
};
// A weapon is listed under its category when its item type is 0, and under weapon type 5 when both
// its item type is 1 and its category 5. Rows 204 and 210 have no weapon record, 205 has category
// 5 but item type 0, and 207 has item type 1 but category 8, so none of these four may turn up in
// a list.
constexpr ItemRow kItems[] = {
    {201, 11, 0, 0}, {202, 12, 0, 1}, {203, 13, 0, 0}, {204, 14, 0, -1}, {205, 15, 0, 5},
    {206, 6, 1, 5},  {207, 7, 1, 8},  {208, 8, 1, 5},  {209, 16, 0, 4},  {210, 9, 1, -1},
};

class RangeSetupPopupTest : public RangeFixture
{
protected:
    // The item and weapon tables are filled before the base builds the scene and enters the range,
    // so the popup finds them from the start.
    void SetUp() override
    {
        std::vector<StItemData> items;
        std::vector<StWeaponData> weapons;
        for (const ItemRow& row : kItems)
        {
            items.push_back(itemtables::MakeIconItem(row.key, row.number, row.type));
            // Leaves the item in the item table without a weapon record, a case the weapon list
            // has to pass over.
            if (row.category < 0)
                continue;
            StWeaponData weapon{};
            weapon.m_nKey = row.key;
            weapon.m_nItemNumber = row.number;
            weapon.m_byItemType = row.type;
            weapon.m_byWeaponType = static_cast<std::uint8_t>(row.category);
            weapons.push_back(weapon);
        }
        itemtables::FillItems(items);
        itemtables::Fill(weapons, &CItemRef::AllocItemWeapon);
        RangeFixture::SetUp();
    }
    void TearDown() override
    {
        // The reverse order of SetUp: the scene goes first, then the table it could still read.
        RangeFixture::TearDown();
        ReferenceManager::Item.Release();
    }

    // Looked up again on each call; null when the scene has no setup popup.
    Popup* Setup() const { return dynamic_cast<Popup*>(scene->getChildByTag(Popup::kRegistTag)); }

    pf::Button* ButtonOf(Popup::eStep step, int tag) const
    {
        // The controls of a step carry their index as tag, counted from 0 in each step, so the
        // step is needed to find the right one.
        return dynamic_cast<pf::Button*>(Setup()->GetStepLayer(step)->getChildByTag(tag));
    }
    // The frame's back button: the one of 45 x 40 on its top-right corner.
    pf::Button* BackOf(Popup::eStep step) const
    {
        // Recognised by size alone. The height of 40 sets it apart from the paging buttons, which
        // are 45 wide as well.
        for (pf::SceneNode* child : Setup()->GetStepLayer(step)->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child); button != nullptr &&
                                                                 button->getContentSize().width == 45.0f &&
                                                                 button->getContentSize().height == 40.0f)
                return button;
        return nullptr;
    }
    // The paging buttons: the 45 x 45 buttons of the map frame, the previous one first.
    pf::Button* Pager(bool next) const
    {
        // Relies on the order of the children for telling previous from next, and gives null
        // unless exactly two buttons match.
        std::vector<pf::Button*> found;
        for (pf::SceneNode* child : Setup()->GetStepLayer(Popup::STEP_MAP)->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child); button != nullptr &&
                                                                 button->getContentSize().width == 45.0f &&
                                                                 button->getContentSize().height == 45.0f)
                found.push_back(button);
        return found.size() == 2 ? found[next ? 1 : 0] : nullptr;
    }
    pf::Button* WeaponButton(int index) const
    {
        // Null past the end of the list, which is what ends the loop in ListedWeapons.
        return dynamic_cast<pf::Button*>(Setup()->GetSelectWeaponList()->getItem(index));
    }

    static void Tap(pf::Widget* widget)
    {
        // The events go straight to the widget, so neither its place on the screen nor its
        // visibility matters. A null widget fails the test but returns only from this helper.
        ASSERT_NE(widget, nullptr);
        widget->sendTouchEvent(Touch::Began);
        widget->sendTouchEvent(Touch::Ended);
    }

    // The item numbers the list offers, in list order, read by choosing each and going back.
    std::vector<int> ListedWeapons()
    {
        // The buttons do not tell their item numbers, so each is tapped and the number read from
        // the record. Choosing moves on to the difficulty step, and the back button returns to the
        // list for the next one.
        std::vector<int> numbers;
        const int kept = Setup()->m_stConfig.iWeaponNo;
        for (int i = 0; WeaponButton(i) != nullptr; ++i)
        {
            Tap(WeaponButton(i));
            numbers.push_back(Setup()->m_stConfig.iWeaponNo);
            Tap(BackOf(Popup::STEP_DIFFICULTY));
        }
        // Every tap above overwrote the chosen weapon, so the earlier one is put back and the
        // caller's record stays as it was.
        Setup()->m_stConfig.iWeaponNo = kept;
        return numbers;
    }

    // Opens the popup again and walks to the weapon step of the type.
    void ToWeapons(int type)
    {
        // Only taps its way through, so the caller must have the popup open at the mode step. Tag
        // 0 there is the range, and the type is the tag on the next step.
        Tap(ButtonOf(Popup::STEP_MODE, 0));
        Tap(ButtonOf(Popup::STEP_WEAPON_TYPE, type));
    }

    bool CountdownRuns() const { return scene->getChildByTag(kCountdownTag) != nullptr; }

    std::vector<bool> FramesShown() const
    {
        // The index is the step: mode, weapon type, weapon, map, difficulty. Comparing the whole
        // list also catches two frames shown at once.
        std::vector<bool> shown;
        for (int s = 0; s <= 4; ++s)
            shown.push_back(Setup()->GetStepLayer(static_cast<Popup::eStep>(s))->isVisible());
        return shown;
    }
};

TEST_F(RangeSetupPopupTest, EnteringTheRangeOpensTheModeStepOverADimLayer)
{
    // The fixture has already entered the range, so the popup must be there without any tap.
    ASSERT_NE(Setup(), nullptr);
    EXPECT_TRUE(Setup()->isOpenedFlag());
    EXPECT_EQ(Setup()->GetStep(), Popup::STEP_MODE);
    EXPECT_EQ(FramesShown(), (std::vector<bool>{true, false, false, false, false}));
    // As first child it is drawn before the frames, and so dims the scene but not the popup's own
    // controls.
    auto* dim = dynamic_cast<pf::ColorLayer*>(Setup()->getChildren().front());
    ASSERT_NE(dim, nullptr) << "the dim layer is the first child";
    EXPECT_EQ(dim->getColorRgba().a, 100);
    EXPECT_EQ(Setup()->getLocalZOrder(), 800);
}

// The mode step as the player sees it: each of its two buttons shows its own picture, once, and a tap
// where that picture is drawn takes the road it shows (the range's weapon types, the match's maps).
TEST_F(RangeSetupPopupTest, EachModePictureShowsOnTheButtonOfItsRoad)
{
    // Pairs each picture with the step its button must lead to, so swapped pictures fail even
    // though both buttons work.
    const struct
    {
        const char* name;
        pf::Rect2 picture;
        Popup::eStep to;
    } cases[] = {
        {"range", LayoutConstants::SingleMode::kRangePicture, Popup::STEP_WEAPON_TYPE},
        {"match", LayoutConstants::SingleMode::kMatchPicture, Popup::STEP_MAP},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row before has moved on to another step. Opening again returns to the mode step, and
        // the advance draws the frame that is examined below.
        Setup()->closeUISelf(scene);
        Setup()->openUISelf(scene, 0, 800);
        rig.Advance();
        const pf::DrawLog::Frame& frame = rig.Draw().LastFrame();
        const pf::SceneNode* modeFrame = Setup()->GetStepLayer(Popup::STEP_MODE);
        // The frame's own entry in the draw log gives its box on the screen, which limits the
        // search for the picture.
        const auto drawnFrame =
            std::find_if(frame.items.begin(), frame.items.end(),
                         [&](const pf::DrawItem& item) { return item.node == modeFrame; });
        ASSERT_NE(drawnFrame, frame.items.end()) << "the mode step is drawn";
        const pf::Rect2 within = drawnFrame->box;
        std::vector<pf::Rect2> shown;
        // The atlas and the texture rectangle identify the picture, and its origin must lie inside
        // the frame, so the same picture drawn elsewhere is not counted.
        for (const pf::DrawItem& item : frame.items)
            if (item.texture == "ui3_a8.pvr.ccz" && item.textureRect == c.picture &&
                within.containsPoint(item.box.origin))
                shown.push_back(item.box);
        ASSERT_EQ(shown.size(), 1u) << "one picture of the mode in its step";
        const pf::Float2 centre(shown[0].origin.x + shown[0].size.width / 2.0f,
                                shown[0].origin.y + shown[0].size.height / 2.0f);
        // A touch on the screen at the middle of the picture, unlike Tap, also proves that the
        // button really lies beneath it.
        rig.TouchBegin(0, centre);
        rig.TouchEnd(0, centre);
        EXPECT_EQ(Setup()->GetStep(), c.to);
    }
}

// Each control from each step it shows on: the step after it, the record and whether a round starts
// or the popup closes. Only the end of a touch acts.
TEST_F(RangeSetupPopupTest, StepsFollowTheControlsAndOnlyTheEndOfATouchActs)
{
    enum Control
    {
        kRange,
        kMatch,
        kType3,
        kWeapon0,
        kDifficulty2,
        kBack,
    };
    // The step expected afterwards is given even where the popup closes, because closing leaves
    // the step as it was.
    struct Case
    {
        const char* name;
        Popup::eStep from;
        Control control;
        Touch type;
        Popup::eStep to;
        bool started;
        bool closed;
    };
    // The back buttons do not simply count down: from the map, step 3, the way leads to the mode,
    // and from the difficulty, step 4, to the weapon, step 2. On the mode step there is nothing
    // before it, so back closes the popup.
    const Case cases[] = {
        {"range button", Popup::STEP_MODE, kRange, Touch::Ended, Popup::STEP_WEAPON_TYPE, false, false},
        {"match button", Popup::STEP_MODE, kMatch, Touch::Ended, Popup::STEP_MAP, false, false},
        {"weapon type", Popup::STEP_WEAPON_TYPE, kType3, Touch::Ended, Popup::STEP_WEAPON, false, false},
        {"weapon type, began", Popup::STEP_WEAPON_TYPE, kType3, Touch::Began, Popup::STEP_WEAPON_TYPE, false,
         false},
        {"weapon type, moved", Popup::STEP_WEAPON_TYPE, kType3, Touch::Moved, Popup::STEP_WEAPON_TYPE, false,
         false},
        {"weapon type, cancelled", Popup::STEP_WEAPON_TYPE, kType3, Touch::Canceled, Popup::STEP_WEAPON_TYPE,
         false, false},
        {"weapon", Popup::STEP_WEAPON, kWeapon0, Touch::Ended, Popup::STEP_DIFFICULTY, false, false},
        {"weapon, began", Popup::STEP_WEAPON, kWeapon0, Touch::Began, Popup::STEP_WEAPON, false, false},
        {"difficulty", Popup::STEP_DIFFICULTY, kDifficulty2, Touch::Ended, Popup::STEP_DIFFICULTY, true,
         true},
        {"difficulty, cancelled", Popup::STEP_DIFFICULTY, kDifficulty2, Touch::Canceled,
         Popup::STEP_DIFFICULTY, false, false},
        {"back from 0", Popup::STEP_MODE, kBack, Touch::Ended, Popup::STEP_MODE, false, true},
        {"back from 1", Popup::STEP_WEAPON_TYPE, kBack, Touch::Ended, Popup::STEP_MODE, false, false},
        {"back from 2", Popup::STEP_WEAPON, kBack, Touch::Ended, Popup::STEP_WEAPON_TYPE, false, false},
        {"back from 3", Popup::STEP_MAP, kBack, Touch::Ended, Popup::STEP_MODE, false, false},
        {"back from 4", Popup::STEP_DIFFICULTY, kBack, Touch::Ended, Popup::STEP_WEAPON, false, false},
        {"back from 4, began", Popup::STEP_DIFFICULTY, kBack, Touch::Began, Popup::STEP_DIFFICULTY, false,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Ends the round that an earlier row may have started, so each row begins in the range
        // without a game.
        range->BackToLobby(*scene);
        Setup()->openUISelf(scene, 0, 800);
        // The list of weapon type 0 is there for the weapon step.
        Tap(ButtonOf(Popup::STEP_MODE, 0));
        // Filling the list this way also writes the record and changes the step, so both are set
        // afresh in the two statements that follow.
        Tap(ButtonOf(Popup::STEP_WEAPON_TYPE, 0));
        Setup()->m_stConfig = Config(0, 0, 0);
        Setup()->ShowSettingStepLayer(c.from);
        pf::Widget* widget = nullptr;
        switch (c.control)
        {
        case kRange:
            widget = ButtonOf(Popup::STEP_MODE, 0);
            break;
        case kMatch:
            widget = ButtonOf(Popup::STEP_MODE, 1);
            break;
        case kType3:
            widget = ButtonOf(Popup::STEP_WEAPON_TYPE, 3);
            break;
        case kWeapon0:
            widget = WeaponButton(0);
            break;
        case kDifficulty2:
            widget = ButtonOf(Popup::STEP_DIFFICULTY, 2);
            break;
        case kBack:
            // Each step has a back button of its own, so the one of the row's starting step is
            // taken.
            widget = BackOf(c.from);
            break;
        }
        ASSERT_NE(widget, nullptr);
        // A full tap for the rows that end a touch; the others get their single event without an
        // end.
        if (c.type == Touch::Ended)
            Tap(widget);
        else
            widget->sendTouchEvent(c.type);

        EXPECT_EQ(Setup()->GetStep(), c.to);
        if (!c.closed)
        {
            EXPECT_TRUE(Setup()->GetStepLayer(c.to)->isVisible());
        }
        EXPECT_EQ(Setup()->isOpenedFlag(), !c.closed);
        EXPECT_EQ(CountdownRuns(), c.started);
        EXPECT_EQ(range->IsPlayingGame(scene), c.started);
        // Each choice may write only its own field. The record started with zeros, so the other
        // two must still be 0. The first weapon of type 0 is number 11.
        const bool typeChosen = c.control == kType3 && c.type == Touch::Ended;
        const bool weaponChosen = c.control == kWeapon0 && c.type == Touch::Ended;
        const bool difficultyChosen = c.control == kDifficulty2 && c.type == Touch::Ended;
        EXPECT_EQ(Setup()->m_stConfig.eWeaponType, typeChosen ? WEAPON_TYPE_3 : WEAPON_TYPE_0);
        EXPECT_EQ(Setup()->m_stConfig.iWeaponNo, weaponChosen ? 11 : 0);
        EXPECT_EQ(Setup()->m_stConfig.eDifficulty, difficultyChosen ? DIFFICULTY_2 : DIFFICULTY_0);
        // The countdown is a child of the scene, so it is taken off by hand. Otherwise the next
        // row would see it and count a round as started.
        if (pf::SceneNode* countdown = scene->getChildByTag(kCountdownTag))
            countdown->removeFromParent();
    }
}

TEST_F(RangeSetupPopupTest, ANullSenderChangesNothingAndStepsWithoutAChoiceDoNothing)
{
    Setup()->ShowSettingStepLayer(Popup::STEP_WEAPON_TYPE);
    // The step is set before each call to the one where the choice belongs, so the missing sender
    // is the sole reason for nothing to happen.
    Setup()->CallbackSelectWeaponType(nullptr, Touch::Ended, WEAPON_TYPE_2);
    Setup()->ShowSettingStepLayer(Popup::STEP_WEAPON);
    Setup()->CallbackSelectWeapon(nullptr, Touch::Ended, 44);
    Setup()->ShowSettingStepLayer(Popup::STEP_DIFFICULTY);
    Setup()->CallbackSelectDifficulty(nullptr, Touch::Ended, DIFFICULTY_3);
    EXPECT_EQ(Setup()->GetStep(), Popup::STEP_DIFFICULTY);
    EXPECT_EQ(Setup()->m_stConfig.eWeaponType, WEAPON_TYPE_0);
    EXPECT_EQ(Setup()->m_stConfig.iWeaponNo, 0);
    EXPECT_EQ(Setup()->m_stConfig.eDifficulty, DIFFICULTY_0);
    EXPECT_TRUE(Setup()->isOpenedFlag());

    // The mode and map steps are left by their own buttons, not by moving on to a next step, and 9
    // is no step at all, so all three stay where they are.
    for (Popup::eStep step : {Popup::STEP_MODE, Popup::STEP_MAP, static_cast<Popup::eStep>(9)})
    {
        Setup()->ShowSettingStepLayer(step);
        Setup()->NextSettingStep();
        EXPECT_EQ(Setup()->GetStep(), step);
    }
    // The loop ended on step 9, which has no step before it: the popup neither moves nor closes.
    Setup()->PrevSettingStep();
    EXPECT_EQ(Setup()->GetStep(), 9);
    EXPECT_EQ(FramesShown(), (std::vector<bool>{false, false, false, false, false}))
        << "a step outside 0-4 shows no frame";
    EXPECT_TRUE(Setup()->isOpenedFlag());
}

TEST_F(RangeSetupPopupTest, TheBackKeyClosesFromEveryStepAndEachOpeningStartsAtTheMode)
{
    for (int step = 0; step <= 4; ++step)
    {
        SCOPED_TRACE(step);
        // The pass before closed the popup on a later step, so finding the mode step here shows
        // that opening resets it.
        Setup()->openUISelf(scene, 0, 800);
        EXPECT_EQ(Setup()->GetStep(), Popup::STEP_MODE);
        Setup()->ShowSettingStepLayer(static_cast<Popup::eStep>(step));
        EXPECT_FALSE(Setup()->isBackkeyDisable());
        // Unlike the back button of a frame, which goes one step back, the key closes the popup
        // from wherever it is.
        Setup()->onBackKeyRelease(scene);
        EXPECT_FALSE(Setup()->isOpenedFlag());
        EXPECT_FALSE(CountdownRuns());
    }
}

TEST_F(RangeSetupPopupTest, TheRangePathStartsTheRoundOfTheChoicesAndTryAgainStartsItAgain)
{
    ToWeapons(0);
    // The list of type 0 holds 11 and 13, so index 1 is weapon 13. The round must give that number
    // to the local player.
    Tap(WeaponButton(1));
    Tap(ButtonOf(Popup::STEP_DIFFICULTY, 1));
    EXPECT_FALSE(Setup()->isOpenedFlag());
    EXPECT_EQ(Setup()->m_stConfig.eWeaponType, WEAPON_TYPE_0);
    EXPECT_EQ(Setup()->m_stConfig.iWeaponNo, 13);
    EXPECT_EQ(Setup()->m_stConfig.eDifficulty, DIFFICULTY_1);
    ASSERT_TRUE(CountdownRuns());
    EXPECT_TRUE(range->IsPlayingGame(scene));
    EXPECT_EQ(UserInfoManager::MyClient->btWeapon1, 13) << "the round's weapon";
    // The round ends; try again plays the same setting without showing the popup.
    Cloud::GameData::SetGameTime(1000.0f);
    rig.AdvanceTime(5.5f);
    Cloud::GameData::SetGameTime(1000.0f);
    range->Update(0.0f, *scene);
    ASSERT_FALSE(range->IsPlayingGame(scene));
    // No choice is made here: the mode takes the record the popup kept, so the weapon is 13 again.
    range->TryAgain(*scene);
    EXPECT_FALSE(Setup()->isOpenedFlag());
    EXPECT_TRUE(range->IsPlayingGame(scene));
    EXPECT_TRUE(CountdownRuns());
    EXPECT_EQ(Setup()->m_stConfig.iWeaponNo, 13);
    EXPECT_EQ(UserInfoManager::MyClient->btWeapon1, 13);
}

TEST_F(RangeSetupPopupTest, OffABattleSceneFinishingOrTryAgainOnlyCloses)
{
    pf::Ref<PlainScreen> other(new PlainScreen());
    other->release();
    Popup* popup = Popup::create(other.get());
    ASSERT_NE(popup, nullptr);
    // The screen has a popup of its own, apart from the range's, so the checks on the battle scene
    // tell whether anything reached it.
    ASSERT_NE(popup, Setup());
    popup->openUISelf(other.get(), 0, 800);
    popup->m_stConfig = Config(0, 11, 0);
    popup->ShowSettingStepLayer(Popup::STEP_DIFFICULTY);
    // A difficulty is the last choice and would start a round on a battle scene. Here it closes
    // the popup and the range stays idle.
    Tap(dynamic_cast<pf::Button*>(popup->GetStepLayer(Popup::STEP_DIFFICULTY)->getChildByTag(0)));
    EXPECT_FALSE(popup->isOpenedFlag());
    EXPECT_FALSE(range->IsPlayingGame(scene));
    popup->openUISelf(other.get(), 0, 800);
    // Opened again first, so that the closed flag afterwards comes from this call.
    popup->TryAgain();
    EXPECT_FALSE(popup->isOpenedFlag());
    EXPECT_FALSE(range->IsPlayingGame(scene));
    EXPECT_FALSE(CountdownRuns());
}

TEST_F(RangeSetupPopupTest, TheWeaponListOffersTheTypesWeaponsInTableOrder)
{
    struct Case
    {
        int type;
        std::vector<int> numbers;
    };
    // Type 0 gives 11 before 13, the order of keys 201 and 203. Types 2 and 3 have no weapon, so
    // an empty list is valid and still leads to the weapon step.
    const Case cases[] = {{0, {11, 13}}, {1, {12}}, {2, {}}, {4, {16}}, {5, {6, 8}}, {3, {}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        Setup()->openUISelf(scene, 0, 800);
        ToWeapons(c.type);
        EXPECT_EQ(Setup()->GetStep(), Popup::STEP_WEAPON);
        // Reading the list goes to the difficulty step and back for each weapon, so it ends on the
        // weapon step, where the back button below is tapped.
        EXPECT_EQ(ListedWeapons(), c.numbers);
        EXPECT_EQ(Setup()->GetSelectWeaponTypeSprite()->getTextureRect(),
                  LayoutConstants::SingleMode::kWeaponTypes[c.type]);
        // Going back to the type step and forth again keeps nothing twice.
        Tap(BackOf(Popup::STEP_WEAPON));
        // Choosing the same type again has to rebuild the list. If the old buttons were kept, type
        // 0 would show four instead of two.
        Tap(ButtonOf(Popup::STEP_WEAPON_TYPE, c.type));
        EXPECT_EQ(Setup()->GetSelectWeaponList()->getItemCount(), c.numbers.size());
        Setup()->closeUISelf(scene);
    }
}

TEST_F(RangeSetupPopupTest, GoingBackKeepsTheListAndAnotherWeaponReplacesOnlyTheWeapon)
{
    ToWeapons(5);
    // Type 5 lists 6 and 8. The first is chosen, then the second after going back, so 8 must
    // replace 6 while the type stays.
    Tap(WeaponButton(0));
    Tap(BackOf(Popup::STEP_DIFFICULTY));
    EXPECT_EQ(Setup()->GetSelectWeaponList()->getItemCount(), 2u);
    Tap(WeaponButton(1));
    EXPECT_EQ(Setup()->m_stConfig.iWeaponNo, 8);
    EXPECT_EQ(Setup()->m_stConfig.eWeaponType, WEAPON_TYPE_SECONDARY);
    // Closing and opening keeps the record and the last list.
    Setup()->closeUISelf(scene);
    Setup()->openUISelf(scene, 0, 800);
    EXPECT_EQ(Setup()->GetStep(), Popup::STEP_MODE);
    EXPECT_EQ(Setup()->m_stConfig.iWeaponNo, 8);
    EXPECT_EQ(Setup()->GetSelectWeaponList()->getItemCount(), 2u);
    EXPECT_EQ(Setup()->GetSelectWeaponTypeSprite()->getTextureRect(),
              LayoutConstants::SingleMode::kWeaponTypes[5]);
    // A type outside 0-5 lists nothing and keeps the picture.
    Setup()->m_stConfig.eWeaponType = static_cast<eWeapon_Type>(6);
    Setup()->UpdateSelectWeaponList();
    EXPECT_EQ(Setup()->GetSelectWeaponList()->getItemCount(), 0u);
    EXPECT_EQ(Setup()->GetSelectWeaponTypeSprite()->getTextureRect(),
              LayoutConstants::SingleMode::kWeaponTypes[5]);
}

TEST_F(RangeSetupPopupTest, TheDifficultyButtonsNameTheirDifficulties)
{
    for (int d = 0; d < 5; ++d)
    {
        pf::Button* button = ButtonOf(Popup::STEP_DIFFICULTY, d);
        ASSERT_NE(button, nullptr);
        pf::Label* label = nullptr;
        // Keeps the last label among the button's children, and the assertion below makes sure
        // there was one.
        for (pf::SceneNode* child : button->getChildren())
            if (auto* l = dynamic_cast<pf::Label*>(child))
                label = l;
        ASSERT_NE(label, nullptr);
        // The ids skip 256: difficulty 3 is named by 257 on this popup and 4 by 258.
        const int ids[] = {253, 254, 255, 257, 258};
        EXPECT_EQ(label->getString(), ReferenceManager::Language.GetString(ids[d])) << d;
    }
}

TEST_F(RangeSetupPopupTest, ThePagerStopsAtBothEndsAndTheLastPictureStaysAfterReopening)
{
    Tap(ButtonOf(Popup::STEP_MODE, 1));
    pf::Button* pictures = Setup()->GetSelectMapButton();
    // Collects all visible pictures rather than the first, so a result of one entry also proves
    // that the others are hidden.
    auto shown = [&]
    {
        std::vector<int> tags;
        for (int i = 0; i < Popup::kMapCount; ++i)
            if (pictures->getChildByTag(i)->isVisible())
                tags.push_back(i);
        return tags;
    };
    EXPECT_EQ(shown(), std::vector<int>{0});
    Tap(Pager(false));
    EXPECT_EQ(Setup()->GetMapIndex(), 0) << "no wrap at the first";
    // A touch that only begins must leave the index alone, checked before the taps that page on.
    Pager(true)->sendTouchEvent(Touch::Began);
    EXPECT_EQ(Setup()->GetMapIndex(), 0) << "only the end of a touch pages";
    // Seven taps reach the last of the eight pictures, and the other two must have no effect. Two
    // steps back from 7 then give 5.
    for (int i = 0; i < 9; ++i)
        Tap(Pager(true));
    EXPECT_EQ(Setup()->GetMapIndex(), 7) << "no wrap at the last";
    EXPECT_EQ(shown(), std::vector<int>{7});
    Tap(Pager(false));
    Tap(Pager(false));
    EXPECT_EQ(shown(), std::vector<int>{5});
    Setup()->closeUISelf(scene);
    // Opening returns to the mode step, so the map step is entered again. The index has survived,
    // unlike the step.
    Setup()->openUISelf(scene, 0, 800);
    Tap(ButtonOf(Popup::STEP_MODE, 1));
    EXPECT_EQ(Setup()->GetMapIndex(), 5);
    EXPECT_EQ(shown(), std::vector<int>{5});
}

TEST_F(RangeSetupPopupTest, NoVisibleMapPictureKeepsThePopupOpen)
{
    Tap(ButtonOf(Popup::STEP_MODE, 1));
    // The match to start is taken from the picture that is visible. With the only visible one
    // hidden there is nothing to start, so the popup stays and the mode is still 12, that of the
    // range.
    Setup()->GetSelectMapButton()->getChildByTag(0)->setVisible(false);
    Tap(Setup()->GetSelectMapButton());
    EXPECT_TRUE(Setup()->isOpenedFlag());
    EXPECT_EQ(Cloud::MapData::GetMode(), 12);
    EXPECT_EQ(Setup()->GetStep(), Popup::STEP_MAP);
}

// Each picture starts its own match: map and mode made current by the reset, the join answered by the
// offline server, the range's own buttons hidden.
TEST_F(RangeSetupPopupTest, EachMapPictureStartsItsOfflineMatch)
{
    struct Case
    {
        int index;
        unsigned char map;
        unsigned char mode;
    };
    // The index of a picture is not its map slot: picture 1 stands for map 13 and picture 5 for
    // map 11. Several pictures share mode 1, so map and mode are both compared.
    const Case cases[] = {{0, 0, 0}, {1, 13, 1}, {2, 1, 1},   {3, 3, 3},
                          {4, 5, 4}, {5, 11, 9}, {6, 14, 11}, {7, 19, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Popup::kMapPictures[c.index].mapType, c.map);
        EXPECT_EQ(Popup::kMapPictures[c.index].mode, c.mode);
    }
    // Picture 2, the team match on map slot 1, as the player reaches it.
    Tap(ButtonOf(Popup::STEP_MODE, 1));
    // Two pages on from picture 0 is picture 2, whose row above gives map 1 and mode 1.
    Tap(Pager(true));
    Tap(Pager(true));
    // A copy from before the choice, to show that starting a match leaves the range's weapon as it
    // was.
    const stSettingConfig before = Setup()->m_stConfig;
    Tap(Setup()->GetSelectMapButton());
    EXPECT_FALSE(Setup()->isOpenedFlag());
    EXPECT_EQ(Cloud::MapData::GetMapType(), 1);
    EXPECT_EQ(Cloud::MapData::GetMode(), 1);
    EXPECT_FALSE(Mode::SingleTraining::IsIn(scene));
    for (int tag : {118, 119, 120})
        EXPECT_FALSE(Shown(tag)) << tag;
    // The offline server answered the join: the field-entered message of map slot 1, then the users.
    const auto answers = server.TakeBodies();
    // The sizes are asserted before the bytes are read, because the checks below reach as far as
    // byte 20.
    ASSERT_GE(answers.size(), 2u);
    ASSERT_GT(answers[0].size(), 20u);
    EXPECT_EQ(answers[0][0], 8);
    EXPECT_EQ(answers[0][20], 1);
    EXPECT_EQ(Setup()->m_stConfig.iWeaponNo, before.iWeaponNo);
}

TEST_F(RangeSetupPopupTest, TheFreezePictureChecksTheLastSurvivorWarning)
{
    // The join's user list is not handled yet when the check runs: the local player is alone on his
    // team, so the warning goes on.
    Mode::InitializeWarningEffect(scene);
    Mode::OffWarningEffect();
    ASSERT_TRUE(Mode::m_pWarningRoot);
    ASSERT_FALSE(Mode::m_pWarningRoot->isVisible());
    Tap(ButtonOf(Popup::STEP_MODE, 1));
    // Five pages lead to picture 5, with map 11 and mode 9.
    for (int i = 0; i < 5; ++i)
        Tap(Pager(true));
    Tap(Setup()->GetSelectMapButton());
    EXPECT_EQ(Cloud::MapData::GetMapType(), 11);
    EXPECT_EQ(Cloud::MapData::GetMode(), 9);
    ASSERT_TRUE(Mode::m_pWarningRoot);
    EXPECT_TRUE(Mode::m_pWarningRoot->isVisible());
    // The warning belongs to the mode's shared state and not to the scene alone, so it is switched
    // off again for whatever runs next.
    Mode::OffWarningEffect();
}

// The town's road is not offline: there the reset sends the restart to the server; offline nothing goes.
TEST_F(RangeSetupPopupTest, TheMapChoiceSendsTheRestartOnlyOutsideOfflinePlay)
{
    for (bool offline : {true, false})
    {
        SCOPED_TRACE(offline);
        // Made anew in each pass, so the messages of the offline pass cannot be counted in the
        // other.
        testsupport::SentMessages sent;
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetIsOffline(offline);
        // The pass before left the range for a match. Setting map and mode 12 as next and
        // resetting brings the scene back to the range.
        Cloud::MapData::SetNextMapType(12);
        Cloud::MapData::SetNextMode(12);
        scene->ResetGame();
        // Empties what this preparing reset has sent, so only the restart caused by the map choice
        // is counted.
        sent.Take();
        Setup()->openUISelf(scene, 0, 800);
        Tap(ButtonOf(Popup::STEP_MODE, 1));
        Tap(Setup()->GetSelectMapButton());
        // Opcode 32 is counted: none offline, exactly one otherwise. The mode becomes current in
        // both cases, as the check below shows.
        EXPECT_EQ(sent.TakeOpcode(32).size(), offline ? 0u : 1u);
        EXPECT_EQ(Cloud::MapData::GetMode(), Popup::kMapPictures[Setup()->GetMapIndex()].mode);
    }
    // The last pass turned offline play off, and the flag is shared, so it is turned on again.
    Cloud::NetData::SetIsOffline(true);
}

// Without the range's atlases (and the map pictures) the setup popup and the score display are still
// built with empty pictures, each logged, and a round is set up, played and scored through them.
class RangeWithoutPicturesTest : public RangeSetupPopupTest
{
protected:
    // The files are marked before the base runs, because the popup is built during its SetUp and
    // would otherwise have loaded them already.
    void SetUp() override
    {
        for (const char* file :
             {"ui_a8.pvr.ccz", "ui3_a8.pvr.ccz", "button_bg_b_a8.pvr.ccz", "map_4_a0.pvr.ccz"})
            pf::AssetRules::Get().MarkMissing(file);
        RangeSetupPopupTest::SetUp();
    }

    // Counts the warnings logged under one window's name, so the popup and the score display can
    // be checked apart from each other.
    std::size_t EmptyPictures(const char* window)
    {
        std::size_t count = 0;
        for (const std::string& line : rig.Log().Lines(pf::LogPriority::Warn, window))
            count += line.find("an empty one stands in") != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(RangeWithoutPicturesTest, TheSetupPopupAndTheScoreDisplayStandAndARoundScores)
{
    ASSERT_NE(Setup(), nullptr);
    EXPECT_TRUE(Setup()->isOpenedFlag());
    EXPECT_GT(EmptyPictures("SingleModeSettingPopupUI"), 0u);
    EXPECT_TRUE(rig.Log().Contains("picture \"map_4_a0.pvr.ccz\" cannot be made"));
    EXPECT_TRUE(rig.Log().Contains("picture \"ui3_a8.pvr.ccz\" (190, 300, 90, 80) cannot be made"))
        << "the weapon type 0 picture";

    // The same road a player takes, through controls whose pictures are empty, so their buttons
    // must still exist and react.
    Tap(ButtonOf(Popup::STEP_MODE, 0));
    Tap(ButtonOf(Popup::STEP_WEAPON_TYPE, 0));
    Tap(WeaponButton(0));
    Tap(ButtonOf(Popup::STEP_DIFFICULTY, 0));
    ASSERT_TRUE(range->IsPlayingGame(scene));
    // Long enough for the countdown to run out and for targets to stand up.
    rig.AdvanceTime(6.5f);

    auto* display = dynamic_cast<SingleModeScoreUI*>(scene->getChildByTag(SingleModeScoreUI::kRegistTag));
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->isOpenedFlag());
    EXPECT_EQ(EmptyPictures("SingleModeScoreUI"), 3u) << "the score panel, the icon and the timer panel";
    std::vector<RangeTarget*> standing;
    // A penalty target would lower the score and one that is not standing is no valid choice here,
    // so both are passed over.
    for (RangeTarget* target : Targets())
        if (!target->IsPenalty() && target->GetState() == RangeTarget::STATE_STANDING)
            standing.push_back(target);
    ASSERT_FALSE(standing.empty());
    // The hit goes through the scene's damage handling instead of calling the score directly,
    // which covers the whole way from a target to the display.
    scene->Damage_Object(standing.front(), 0, 1, {}, UserInfoManager::MyClient, 10.0f);
    EXPECT_EQ(display->m_iTotalScore, 1);
    // The first penalty takes the score from 1 to 0 and the second finds nothing left to take, but
    // both still shake the panel. The second that follows lets the shake run to its end.
    range->UpdateScroreUI(*scene, -1);
    range->UpdateScroreUI(*scene, -1);
    rig.AdvanceTime(1.0f);
    EXPECT_EQ(display->m_iTotalScore, 0) << "the penalty shakes the empty panel";
}

} // namespace
