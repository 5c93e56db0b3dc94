// The setting room window: built once, its three steps, the countdowns, the waiting-combat columns,
// the back key and closing.
#include "SettingRoomFixture.h"

#include "UI/Ranking/League/SettingRoomData.h"

#include "pf/Input.h"

namespace roomtest
{
namespace
{

// The tests drive the window through its three steps with the same messages the server sends:
// OpenRoom for the hero pick, NextStep for the weapon pick and OtherTeam for waiting combat. Time
// moves only through rig.AdvanceTime, so countdowns and fades can be checked at exact seconds.
// What is visible is read from the room layer's children by tag, or from the nodes the window
// hands out. SetUp builds the town, which becomes the parent of the window.
class SettingRoomUITest : public SettingRoomFixture
{
protected:
    void SetUp() override { BuildTown(); }

    // A null node counts as not shown. EXPECT_FALSE therefore also passes for a child that does
    // not exist, and only EXPECT_TRUE proves that it was built.
    static bool Shown(const pf::SceneNode* node) { return node != nullptr && node->isVisible(); }
    pf::SceneNode* Child(room::UI* window, int tag) { return window->GetRoomLayer()->getChildByTag(tag); }

    // Sub-code 2 with a byte of 1 starts the weapon pick.
    void NextStep()
    {
        PacketWriter w;
        w.U8(2).U8(1);
        Feed(w);
    }
};

TEST_F(SettingRoomUITest, TheRoomIsBuiltOnceAndReused)
{
    room::UI* first = OpenRoom();
    ASSERT_NE(first, nullptr);
    // The child count is taken before the second opening: building the layout again on the same
    // window would raise it, even though the pointer stays equal.
    const std::size_t children = first->GetRoomLayer()->getChildren().size();
    room::UI* second = OpenRoom();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRoomLayer()->getChildren().size(), children);
    int windows = 0;
    // Counting by tag in the town catches a second window that was added next to the first.
    for (const pf::SceneNode* child : town->getChildren())
        windows += child->getTag() == room::UI::kRegistTag ? 1 : 0;
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(first->getRegistPopupStyle(), 0);
}

TEST_F(SettingRoomUITest, EachStepShowsItsLayout)
{
    // The weapon step sends a message, so the league connection has to be open before it.
    OpenLeague();
    room::UI* window = OpenRoom();
    ASSERT_NE(window, nullptr);

    // Hero pick.
    EXPECT_TRUE(Shown(Child(window, room::UI::kTagRemainTime)));
    EXPECT_TRUE(Shown(Child(window, room::UI::kTagChatting)));
    EXPECT_TRUE(Shown(Child(window, room::UI::kTagMemberBar)));
    EXPECT_TRUE(Shown(Child(window, room::UI::kTagCharacterList)));
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagWeaponPanel)));
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagWaitingCombat)));
    EXPECT_FALSE(Shown(window->GetComboMatchSprite()));
    EXPECT_TRUE(Shown(window->GetCharacterGuideMark()));
    EXPECT_FALSE(Shown(window->GetWeaponGuideMark()));
    EXPECT_FALSE(Shown(window->GetWeaponSelectDatas()[1].pWeapon[0]->getParent()));
    EXPECT_EQ(window->GetCharSelectDatas()[2].pName->getString(), "P2");
    // A clan name is shown in brackets, but member 1 has no clan and gets an empty label, not
    // "[]".
    EXPECT_EQ(window->GetCharSelectDatas()[2].pClanName->getString(), "[Clan2]");
    EXPECT_EQ(window->GetCharSelectDatas()[1].pClanName->getString(), "");

    // Weapon pick: the local player's weapons go out at once (15 bytes).
    room::g_teamInfos[0].btWeapon0[0] = 4;
    room::g_teamInfos[0].btWeapon1[0] = 2;
    room::g_teamInfos[0].btWeapon5[0] = 1;
    // Takes out whatever was sent so far, so that the list read after NextStep holds the weapon
    // step's message alone.
    Sent();
    NextStep();
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagCharacterList)));
    EXPECT_TRUE(Shown(Child(window, room::UI::kTagWeaponPanel)));
    EXPECT_TRUE(Shown(window->GetWeaponSelectDatas()[1].pWeapon[0]->getParent()));
    EXPECT_FALSE(Shown(window->GetCharacterGuideMark()));
    EXPECT_TRUE(Shown(window->GetWeaponGuideMark()));
    EXPECT_FALSE(Shown(window->GetCharSelectDatas()[1].pName));
    for (const pf::Button* button : window->GetCharacterButtons())
        EXPECT_FALSE(button->isEnabled());
    // The label switches from the hero time to the weapon time, 10, without waiting for a tick.
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "10");
    const std::vector<Bytes> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The last three bytes, 4, 2 and 1, are btWeapon0, btWeapon1 and btWeapon5 of member 0 as set
    // above. The multi-byte numbers are little-endian: 0xE8, 0x03, 0, 0 is 1000.
    EXPECT_EQ(sent[0], (Bytes{111, 1, 1, 0x04, 0x03, 0x02, 0x01, 0, 0xE8, 0x03, 0, 0, 4, 2, 1}));

    // Waiting combat.
    Feed(OtherTeam(1, FiveMembers(0, "Foe")));
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagRemainTime)));
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagChatting)));
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagWeaponPanel)));
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagMemberBar)));
    EXPECT_FALSE(Shown(window->GetWeaponGuideMark()));
    EXPECT_FALSE(Shown(window->GetComboMatchSprite()));
    // The columns do not appear with the message. They are still hidden here and are up 1.6
    // seconds later, when the versus sprite has gone.
    EXPECT_FALSE(Shown(Child(window, room::UI::kTagWaitingCombat)));
    rig.AdvanceTime(1.6f);
    EXPECT_TRUE(Shown(Child(window, room::UI::kTagWaitingCombat)));
    EXPECT_FALSE(Shown(window->GetVersusSprite()));
    EXPECT_EQ(Played("matching_noti.ogg"), 1);
}

// Team record 0 stands on the left whichever team the local player is in.
TEST_F(SettingRoomUITest, WaitingCombatColumnsFollowTheTeamRecords)
{
    for (std::uint8_t myTeam : {0, 1})
    {
        SCOPED_TRACE(static_cast<int>(myTeam));
        // The names follow the record, not the side: with myTeam 1 the local five are "Tormo" in
        // record 1, and the others go to record 1 - 1 = 0 as "Sarn". Both rounds therefore expect
        // the same columns.
        Feed(Opening(30, 10, 1, 0, 0, myTeam, FiveMembers(kMe, myTeam == 0 ? "Sarn" : "Tormo")));
        Feed(
            OtherTeam(static_cast<std::uint8_t>(1 - myTeam), FiveMembers(0, myTeam == 0 ? "Tormo" : "Sarn")));
        room::UI* window = room::UI::Find();
        ASSERT_NE(window, nullptr);
        const auto& columns = window->GetWaitingCombatDatas();
        ASSERT_EQ(columns.size(), 2u);
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_EQ(columns[0][i].pName->getString(), "Sarn" + std::to_string(i));
            EXPECT_EQ(columns[1][i].pName->getString(), "Tormo" + std::to_string(i));
        }
        EXPECT_EQ(columns[0][3].pClanName->getString(), "[Clan3]");
        EXPECT_EQ(columns[1][0].pName->getTextColor(), pf::Rgba8(pf::Color3B::SARN));
        EXPECT_EQ(columns[0][0].pName->getTextColor(), pf::Rgba8(pf::Color3B::TORMO));
        // After the banner and the bounce the panels rest in their columns.
        rig.AdvanceTime(3.0f);
        // Column 0 must have the smaller x and row 0 the larger y, which puts record 0 on the left
        // and member 0 on top. Before the animation ends the positions are not final.
        EXPECT_LT(columns[0][0].pPanel->getPosition().x, columns[1][0].pPanel->getPosition().x);
        EXPECT_GT(columns[0][0].pPanel->getPosition().y, columns[0][1].pPanel->getPosition().y);
    }
}

TEST_F(SettingRoomUITest, TheComboBadgeFadesInOnlyForAComboMatch)
{
    for (std::uint8_t combo : {0, 1})
    {
        SCOPED_TRACE(static_cast<int>(combo));
        // Set before the opening, so the flag is in place for the whole course of the room.
        Common::myClientData.btComboMatch = combo;
        room::UI* window = OpenRoom();
        ASSERT_NE(window, nullptr);
        Feed(OtherTeam(1, FiveMembers(0, "Foe")));
        EXPECT_EQ(Shown(window->GetComboMatchSprite()), combo != 0);
        if (combo != 0)
        {
            // The badge is already visible but fully transparent, so the visible flag alone does
            // not show the fade. After 1.1 seconds it is opaque.
            EXPECT_EQ(window->GetComboMatchSprite()->getOpacity(), 0);
            rig.AdvanceTime(1.1f);
            EXPECT_EQ(window->GetComboMatchSprite()->getOpacity(), 255);
        }
    }
}

// The label shows the full time at once, ticks each second, and beeps over the last five.
TEST_F(SettingRoomUITest, TheHeroCountdownRunsFromThirty)
{
    room::UI* window = OpenRoom(30);
    ASSERT_NE(window, nullptr);
    pf::Label* label = window->GetRemainTimeLabel();
    EXPECT_EQ(label->getString(), "30");
    EXPECT_EQ(Played("count_biff.ogg"), 0);
    rig.AdvanceTime(1.0f);
    EXPECT_EQ(label->getString(), "29");
    rig.AdvanceTime(24.0f);
    EXPECT_EQ(label->getString(), "5");
    // The 25th second shows 5 and gives the first beep. Five more seconds show 4, 3, 2, 1 and 0
    // and bring the count to 6.
    EXPECT_EQ(Played("count_biff.ogg"), 1);
    rig.AdvanceTime(5.0f);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(Played("count_biff.ogg"), 6);
    // At 0 it stays and keeps beeping until the next step.
    rig.AdvanceTime(3.0f);
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(Played("count_biff.ogg"), 9);
    NextStep();
    EXPECT_EQ(label->getString(), "10");
}

TEST_F(SettingRoomUITest, AHeroTimeOfZeroShowsZeroAndBeepsEverySecond)
{
    room::UI* window = OpenRoom(0);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "0");
    // With a time of 0 the first beep comes with the opening itself, and two seconds add two more,
    // which makes 3.
    EXPECT_EQ(Played("count_biff.ogg"), 1);
    rig.AdvanceTime(2.0f);
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "0");
    EXPECT_EQ(Played("count_biff.ogg"), 3);
}

// A second opening restarts the hero step on the same window: new time, picks cleared.
TEST_F(SettingRoomUITest, ASecondOpeningRestartsTheHeroStep)
{
    room::UI* window = OpenRoom(30);
    ASSERT_NE(window, nullptr);
    Feed(HeroPicks({2, 3, 4, 5, 6}));
    // The opening fills only record 0, so a hero is put into record 1 by hand to show that the
    // picks of both teams are cleared.
    room::g_teamInfos[1].btChar[0] = 9;
    // The old countdown is at 26 by now; the label must jump to 18 rather than go on from there.
    rig.AdvanceTime(4.0f);
    Feed(Opening(18, 10, 2, 0, 0, 0, FiveMembers(kMe, "P")));
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "18");
    for (const room::TeamInfo& team : room::g_teamInfos)
        for (std::uint8_t hero : team.btChar)
            EXPECT_EQ(hero, 0);
}

TEST_F(SettingRoomUITest, TheBackKeyIsIgnoredAndClosingStopsCountdownAndKeyboard)
{
    room::UI* window = OpenRoom(30);
    ASSERT_NE(window, nullptr);
    window->onBackKeyRelease(town);
    EXPECT_TRUE(window->isOpened());

    // The keyboard is opened so that closing the window has something to close.
    window->OnClickChatting(nullptr);
    ASSERT_TRUE(window->GetChattingEditBox()->isKeyboardOpen());
    window->closeUISelf(town);
    EXPECT_FALSE(window->GetChattingEditBox()->isKeyboardOpen());
    rig.AdvanceTime(3.0f);
    // A countdown that was still running would show 27 after these three seconds.
    EXPECT_EQ(window->GetRemainTimeLabel()->getString(), "30");
}

TEST_F(SettingRoomUITest, MemberWeaponIconsFollowThePicks)
{
    // The window is opened directly, without an opening message, so no member has picked a hero
    // yet. An empty icon is recognised by its texture rectangle of width 0.
    room::UI* window = room::UI::GetOrOpen();
    ASSERT_NE(window, nullptr);
    // A new window shows no own weapons until member 0 has a hero.
    for (const pf::ImageNode* icon : window->GetWeaponSelectDatas()[0].pWeapon)
        EXPECT_EQ(icon->getTextureRect().size.width, 0.0f);
}

} // namespace
} // namespace roomtest
