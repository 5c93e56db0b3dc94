// The range's records popup as the player uses it: opened by the range's records button, the weapon
// types in their list, the records page with its pictures and scores, the clearing of a row or of a
// whole type after a confirmation, and the records a finished round leaves there.
#include "RangeFixture.h"

#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Game/SingleModeEndPopupUI.h"
#include "UI/Game/SingleModeRankPopupUI.h"
#include "common/ItemTableFixture.h"

#include "pf/Prefs.h"
#include "pf/Widgets.h"

namespace
{

using rangetest::RangeFixture;
using namespace Define::SingleMode::Shooting;
using Popup = SingleModeRankPopupUI;

// Item records: key (also the icon's x), item number, item type.
struct ItemRow
{
    int key;
    int number;
    std::uint8_t type;
};
// Number 12 occurs with item type 0 and item type 1, and number 6 with type 1 only, so a picture
// is right only if both number and type are matched.
constexpr ItemRow kItems[] = {{64, 1, 0}, {128, 12, 0}, {192, 6, 1}, {256, 12, 1}};

// Each test starts in the idle range with the setup popup closed and works mostly through the real
// buttons, then compares what the page shows with the records in memory and the stored text. The
// lookups go by tag from the scene down and check nothing on the way, so TypeButton, Row and Shows
// need a records popup in the scene.
class RangeRecordsPopupTest : public RangeFixture
{
protected:
    void SetUp() override
    {
        // The item table is filled before the base SetUp enters the range, so pictures built from
        // then on can find their items.
        std::vector<StItemData> items;
        for (const ItemRow& row : kItems)
            items.push_back(itemtables::MakeIconItem(row.key, row.number, row.type));
        itemtables::FillItems(items);
        RangeFixture::SetUp();
        if (auto* setup = dynamic_cast<SingleModeSettingPopupUI*>(
                scene->getChildByTag(SingleModeSettingPopupUI::kRegistTag)))
            setup->closeUISelf(scene);
    }
    void TearDown() override
    {
        // The scene goes first and the item table after it, the reverse of SetUp.
        RangeFixture::TearDown();
        ReferenceManager::Item.Release();
    }

    Popup* Records() const { return dynamic_cast<Popup*>(scene->getChildByTag(Popup::kRegistTag)); }
    AlertPopupUI* Confirmation() const
    {
        return dynamic_cast<AlertPopupUI*>(scene->getChildByTag(AlertPopupUI::kRegistTag));
    }

    // The range HUD's records button, tapped as the player does.
    void TapRecordsButton()
    {
        pf::SceneNode* picture = scene->getChildByTag(GameScene::kTagRangeRecordsButton);
        ASSERT_NE(picture, nullptr);
        pf::Button* touch = nullptr;
        // The picture is not the button itself; its touch area is a child, found by type.
        for (pf::SceneNode* child : picture->getChildren())
            if (auto* button = dynamic_cast<pf::Button*>(child))
                touch = button;
        ASSERT_NE(touch, nullptr);
        rig.Tap(touch);
    }
    // Items of the list stand in weapon type order, so the index is the type.
    pf::Button* TypeButton(int type) const
    {
        return dynamic_cast<pf::Button*>(Records()->GetWeaponTypeList()->getItem(type));
    }
    pf::Button* Row(int difficulty) const
    {
        return dynamic_cast<pf::Button*>(Records()->GetRankPage()->getChildByTag(difficulty));
    }
    // Rows are tagged by difficulty, 0 to 4, and places within a row by 0 to 2. Each place holds
    // its picture and its score as children with fixed tags.
    pf::ImageNode* PlacePicture(int difficulty, int place) const
    {
        return dynamic_cast<pf::ImageNode*>(
            Row(difficulty)->getChildByTag(place)->getChildByTag(Popup::kTagPlacePicture));
    }
    pf::Label* PlaceScore(int difficulty, int place) const
    {
        return dynamic_cast<pf::Label*>(
            Row(difficulty)->getChildByTag(place)->getChildByTag(Popup::kTagPlaceScore));
    }
    // What a place shows: its picture's icon x (-1 hidden) and its score ("" hidden).
    std::pair<int, std::string> Shows(int difficulty, int place) const
    {
        // The icon's x is the item's key in kItems, so the number read back tells which item was
        // found: 128 is number 12 of item type 0. A place can show a score without a picture.
        pf::ImageNode* picture = PlacePicture(difficulty, place);
        pf::Label* score = PlaceScore(difficulty, place);
        return {picture->isVisible() ? static_cast<int>(picture->getTextureRect().origin.x) : -1,
                score->isVisible() ? score->getString() : std::string()};
    }
    std::string Stored() { return rig.Prefs().GetString(Popup::kStoreKey, ""); }
};

using Place = std::pair<int, std::string>;
const Place kEmpty(-1, "");

TEST_F(RangeRecordsPopupTest, TheRecordsButtonBuildsThePopupOnceAndOpensItOnTypeZero)
{
    EXPECT_EQ(Records(), nullptr);
    TapRecordsButton();
    Popup* popup = Records();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpenedFlag());
    EXPECT_EQ(popup->getLocalZOrder(), 810);
    EXPECT_EQ(popup->GetWeaponType(), 0);
    ASSERT_EQ(popup->GetWeaponTypeList()->getItemCount(), 6u);
    EXPECT_FALSE(TypeButton(0)->isEnabled()) << "the shown type is marked";
    EXPECT_EQ(TypeButton(0)->getShownFace(), pf::Button::Face::Disabled);
    EXPECT_EQ(TypeButton(0)->getDisabledFile(), "button_bg_b_a8.pvr.ccz");
    for (int t = 1; t < 6; ++t)
        EXPECT_TRUE(TypeButton(t)->isEnabled()) << t;
    for (int d = 0; d < 5; ++d)
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(Shows(d, p), kEmpty) << "first use: every place empty";

    // Another type, closed and opened again: type 0 again, on the same popup.
    rig.Tap(TypeButton(3));
    EXPECT_EQ(popup->GetWeaponType(), 3);
    EXPECT_TRUE(TypeButton(0)->isEnabled());
    EXPECT_FALSE(TypeButton(3)->isEnabled());
    rig.Click(popup->GetCloseButton());
    EXPECT_FALSE(popup->isOpenedFlag());
    EXPECT_TRUE(popup->getParent() == scene) << "only hidden";
    TapRecordsButton();
    EXPECT_EQ(Records(), popup);
    EXPECT_TRUE(popup->isOpenedFlag());
    EXPECT_EQ(popup->GetWeaponType(), 0);
    EXPECT_FALSE(TypeButton(0)->isEnabled());
    EXPECT_TRUE(TypeButton(3)->isEnabled());
}

TEST_F(RangeRecordsPopupTest, ThePageShowsEachTypesPlacesWithTheirItemsPictures)
{
    // Type 0 (item type 0): 12 has a picture; 6 has none of item type 0; 99 none at all.
    rig.Prefs().SetString(Popup::kStoreKey, "");
    TapRecordsButton();
    Popup* popup = Records();
    popup->InsertRank(RangeFixture::Config(0, 12, 0), 30);
    popup->InsertRank(RangeFixture::Config(0, 6, 0), 20);
    popup->InsertRank(RangeFixture::Config(0, 99, 4), 7);
    popup->InsertRank(RangeFixture::Config(5, 6, 2), 11);
    popup->InsertRank(RangeFixture::Config(5, 12, 2), 4);
    // The page reads the records when a type is chosen, and the shown type's button is disabled,
    // so type 0 is redrawn by going to another type and back.
    rig.Tap(TypeButton(1));
    rig.Tap(TypeButton(0));
    struct Case
    {
        int type;
        int difficulty;
        Place places[3];
    };
    // In type 0, number 6 keeps its score but shows no picture (-1), as it exists only as item
    // type 1. The same number in type 5 shows 192, so weapon type 0 looks up item type 0 and
    // weapon type 5 item type 1.
    const Case cases[] = {
        {0, 0, {{128, "30"}, {-1, "20"}, kEmpty}}, {0, 4, {{-1, "7"}, kEmpty, kEmpty}},
        {0, 2, {kEmpty, kEmpty, kEmpty}},          {5, 2, {{192, "11"}, {256, "4"}, kEmpty}},
        {5, 0, {kEmpty, kEmpty, kEmpty}},
    };
    for (const Case& c : cases)
    {
        if (popup->GetWeaponType() != c.type)
            rig.Tap(TypeButton(c.type));
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(Shows(c.difficulty, p), c.places[p]) << c.type << "/" << c.difficulty << "/" << p;
    }
    // A marked type takes no touch: its page is not read again.
    popup->GetRankInfo()[5][0].iWeaponNum[0] = 6;
    popup->GetRankInfo()[5][0].iScore[0] = 3;
    // Type 5 is still shown from the last case, so this tap reaches a disabled button and the
    // record written straight into memory stays unseen.
    rig.Tap(TypeButton(5));
    EXPECT_EQ(Shows(0, 0), kEmpty);
    rig.Tap(TypeButton(4));
    rig.Tap(TypeButton(5));
    EXPECT_EQ(Shows(0, 0), Place(192, "3"));
}

TEST_F(RangeRecordsPopupTest, ARowIsClearedAfterItsConfirmation)
{
    TapRecordsButton();
    Popup* popup = Records();
    popup->InsertRank(RangeFixture::Config(0, 12, 1), 9);
    popup->InsertRank(RangeFixture::Config(0, 12, 2), 8);
    // Redraws the page of the shown type without leaving it.
    popup->ResetRankPage();
    ASSERT_EQ(Shows(1, 0), Place(128, "9"));

    rig.Tap(Row(1));
    AlertPopupUI* confirm = Confirmation();
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->isOpenedFlag());
    EXPECT_EQ(confirm->getLocalZOrder(), 20200);
    EXPECT_EQ(confirm->GetKind(), AlertPopupUI::KIND_CONFIRM);
    EXPECT_TRUE(popup->isOpenedFlag()) << "the records stay open behind it";
    rig.Click(confirm->GetCancelButton());
    EXPECT_FALSE(confirm->isOpenedFlag());
    EXPECT_EQ(Shows(1, 0), Place(128, "9")) << "cancel changes nothing";

    // Taken after the cancelled attempt, so the difference below comes from the OK alone.
    const std::string before = Stored();
    rig.Tap(Row(1));
    rig.Click(Confirmation()->GetOKButton());
    EXPECT_FALSE(Confirmation()->isOpenedFlag());
    EXPECT_EQ(Shows(1, 0), kEmpty) << "gone at once";
    EXPECT_EQ(Shows(2, 0), Place(128, "8"));
    EXPECT_NE(Stored(), before) << "saved";
    EXPECT_EQ(popup->GetRankInfo()[0][1].iWeaponNum[0], 0);

    // An empty row asks too.
    rig.Tap(Row(3));
    EXPECT_TRUE(Confirmation()->isOpenedFlag());
}

TEST_F(RangeRecordsPopupTest, TheClearButtonEmptiesTheShownTypeOnlyAfterOK)
{
    TapRecordsButton();
    Popup* popup = Records();
    for (int d = 0; d < 5; ++d)
    {
        // The score equals the difficulty, so each row can be told apart; 0 is accepted as well
        // because the place is empty.
        popup->InsertRank(RangeFixture::Config(5, 6, d), d);
        popup->InsertRank(RangeFixture::Config(4, 12, d), d);
    }
    rig.Tap(TypeButton(5));
    ASSERT_EQ(Shows(4, 0), Place(192, "4"));
    rig.Click(popup->GetClearButton());
    rig.Click(Confirmation()->GetCancelButton());
    EXPECT_EQ(Shows(4, 0), Place(192, "4"));

    rig.Click(popup->GetClearButton());
    ASSERT_TRUE(Confirmation()->isOpenedFlag());
    rig.Click(Confirmation()->GetOKButton());
    for (int d = 0; d < 5; ++d)
    {
        EXPECT_EQ(Shows(d, 0), kEmpty) << d;
        // Types 4 and 5 were both filled, so clearing too much would show here.
        EXPECT_EQ(popup->GetRankInfo()[4][static_cast<std::size_t>(d)].iScore[0], d) << "type 4 kept";
    }
}

TEST_F(RangeRecordsPopupTest, BeforeATypeIsChosenTheClearButtonDoesNothing)
{
    // Built directly and not through the button, so no weapon type has been chosen yet.
    Popup* popup = Popup::create(scene);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetWeaponType(), Popup::kNoWeaponType);
    EXPECT_EQ(Shows(0, 0), Place(64, "999")) << "item 1 of type 0 stands in until the first refresh";
    popup->ClickResetWeaponAllDifficulty();
    EXPECT_EQ(Confirmation(), nullptr);
}

TEST_F(RangeRecordsPopupTest, ARoundsRecordIsShownWithoutReadingTheStoreAgain)
{
    PlayRound(RangeFixture::Config(0, 12, 2), 2);
    Popup* popup = Records();
    ASSERT_NE(popup, nullptr) << "the round's end built it";
    EXPECT_FALSE(popup->isOpenedFlag()) << "opened and closed at once";
    // Splits the stored text at each l, a letter that is no hex digit and so cannot occur inside a
    // number. exchange hands over the token and empties it for the next; text after the last l is
    // dropped, so a last place without its closing l would make the count below 89.
    const std::vector<std::string> tokens = [&]
    {
        std::vector<std::string> out;
        std::string token;
        for (char ch : Stored())
            if (ch == 'l')
                out.push_back(std::exchange(token, std::string()));
            else
                token += ch;
        return out;
    }();
    ASSERT_EQ(tokens.size(), 90u);
    // Index 6 is (5 * 0 + 2) * 3 + 0: weapon type 0, difficulty 2, first place. The upper part c
    // is weapon 12 and the last eight hex digits are the score.
    EXPECT_EQ(tokens[6], "c00000002") << "weapon 12, score 2";

    // Back to the range through the result popup's menu, then the records button.
    auto* result =
        dynamic_cast<SingleModeEndPopupUI*>(scene->getChildByTag(SingleModeEndPopupUI::kRegistTag));
    ASSERT_NE(result, nullptr);
    rig.AdvanceTime(2.6f);
    rig.Tap(result->GetNextButton());
    ASSERT_TRUE(result->GetMenuLayer()->isVisible());
    rig.Tap(result->GetMenuLayer()->getChildByTag(SingleModeEndPopupUI::kTagBackToLobby));
    EXPECT_FALSE(result->isOpenedFlag());
    // With the store emptied, a popup that read it again would show nothing, so the 2 below must
    // come from the records in memory.
    rig.Prefs().SetString(Popup::kStoreKey, "");
    TapRecordsButton();
    EXPECT_EQ(Records(), popup);
    ASSERT_TRUE(popup->isOpenedFlag());
    EXPECT_EQ(Shows(2, 0), Place(128, "2"));
}

} // namespace
