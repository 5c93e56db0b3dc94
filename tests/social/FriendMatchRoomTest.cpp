// Friend-match rooms along their roads: the room messages 194 and 195 through the title's receiver
// into the manager and the battle's room window, the master's choices and slot buttons as the bytes
// they send, the start condition and the mode and map pages.
#include "social/FriendMatchFixture.h"

#include "App/FrameworkScene.h"
#include "Cloud/GameData.h"
#include "Cloud/NetData.h"
#include "Mode/CTarget.h"
#include "Mode/KillDevilMode.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/PageIconWidget.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Town/UIPopupPhoneSearch.h"

#include "pf/Actions.h"
#include "pf/Visual2D.h"

#include <array>
#include <memory>

namespace
{

using namespace fmatchtest;

// The tests drive the room from two ends: bytes go in through Receive or the manager, and what the
// window sends comes out through Sent, which also removes it from the record. A call to Sent(216)
// with its result unused therefore clears older messages, so that the next check sees just what
// follows it.
class FriendMatchRoomTest : public FriendMatchFixture
{
protected:
    // The clan-match flag and the target table are shared by the whole process and outlive the
    // fixture. Each target pointer is set to null after its delete, so the next test finds no
    // dangling entry; deleting an entry that is still null does nothing, so tests without targets
    // pass through here too.
    void TearDown() override
    {
        Cloud::GameData::SetIsPlayingGuildMatch(false);
        for (CTarget*& target : Mode::m_pkTarget)
        {
            delete target;
            target = nullptr;
        }
        FriendMatchFixture::TearDown();
    }

    // A popup that is still a child of the scene but no longer open counts as none, so a closed
    // alert from an earlier step is not mistaken for a new one.
    AlertPopupUI* Alert() const
    {
        auto* alert = dynamic_cast<AlertPopupUI*>(scene->getChildByTag(AlertPopupUI::kRegistTag));
        return alert != nullptr && alert->isOpenedFlag() ? alert : nullptr;
    }
    // The number search the battle keeps as scene child 8, hidden.
    UIPopupPhoneSearch* AddSearch()
    {
        auto* search = UIFactory::CreateUI<UIPopupPhoneSearch>();
        scene->addChild(search, 1000, 8);
        return search;
    }
    // A name the room does not know gives false, just as a hidden node does.
    bool Visible(const char* name) const
    {
        pf::SceneNode* node = room->Get<pf::SceneNode>(name);
        return node != nullptr && node->isVisible();
    }
    // The room as the master (or another player) sees it after the scene shows it.
    void Become(bool master)
    {
        // The other master is number 701, for whom no user record is added. The room works out the
        // local player's role again on Refresh, so changing the index alone would leave the old
        // buttons in sight.
        Cloud::MapData::SetVillageMasterUserIndex(master ? kMe : kMe + 1);
        room->Refresh();
    }
};

// ---- The manager's choice and the server's answers ----

TEST_F(FriendMatchRoomTest, AChoiceIsSentByItsTableIndexAndAnUnknownPairChangesNothing)
{
    FMatchMgr* manager = FMatchMgr::getInstance();
    // Map 4 with mode 4 stands at index 10 of the choice table, so the message is opcode 216,
    // sub-code 0 and that index; the map and mode themselves do not travel.
    manager->ChangeMapInfo(4, 4);
    EXPECT_EQ(Sent(216), (std::vector<Bytes>{{216, 0, 10}}));
    EXPECT_EQ(manager->GetMap(), 4);
    EXPECT_EQ(manager->GetMode(), 4);

    // Map 4 and mode 2 are each offered, but not together. The pair has no index to send, and the
    // manager must keep the earlier pair rather than store half of the new one.
    manager->ChangeMapInfo(4, 2);
    EXPECT_TRUE(Sent(216).empty());
    EXPECT_EQ(manager->GetMap(), 4);
    EXPECT_EQ(manager->GetMode(), 4);
}

TEST_F(FriendMatchRoomTest, ServerChoicesMoveTheShownRoomToTheirMapAndMode)
{
    struct Case
    {
        std::uint8_t index, map, mode;
    };
    // The order makes each step change both map and mode, so a value left over from the case
    // before would show. Index 23 is the last one the table holds; the next test uses 24 as the
    // first one past it.
    for (const Case c : {Case{17, 22, 15}, Case{0, 29, 1}, Case{10, 4, 4}, Case{23, 28, 2}})
    {
        Receive(Room({1, c.index}));
        EXPECT_EQ(FMatchMgr::getInstance()->GetMap(), c.map) << int(c.index);
        EXPECT_EQ(FMatchMgr::getInstance()->GetMode(), c.mode) << int(c.index);
        EXPECT_EQ(room->GetCurrentMode(), c.mode) << int(c.index);
        EXPECT_EQ(room->GetCurrentMap(), c.map) << int(c.index);
    }
    // Nothing is sent back for what the server chose.
    EXPECT_TRUE(Sent(216).empty());
}

TEST_F(FriendMatchRoomTest, AChoicePastTheTableKeepsMapAndModeButAJoinStillLandsAndLeavesTheOverlay)
{
    // Choice 17 puts the room on map 22 and mode 15, known values that the bad choices below must
    // leave alone.
    Receive(Room({1, 17}));
    title->ShowLoadingPopup();
    ASSERT_NE(title->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);

    // A join carries the choice index and then the lock bits, low byte first: 0x00, 0x03 gives
    // 0x0300, slots 8 and 9. The unknown index 24 is passed over but reading goes on, because
    // stopping there would lose the locks and leave the loading popup up.
    Receive(Room({0, 24, 0x00, 0x03}));
    EXPECT_EQ(FMatchMgr::getInstance()->GetMap(), 22);
    EXPECT_EQ(FMatchMgr::getInstance()->GetMode(), 15);
    EXPECT_EQ(FMatchMgr::getInstance()->GetLockBits(), 0x0300);
    EXPECT_EQ(title->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);

    // The same index as a plain choice, sub-code 1, which has no lock bytes after it.
    Receive(Room({1, 24}));
    EXPECT_EQ(FMatchMgr::getInstance()->GetMap(), 22);
    EXPECT_EQ(FMatchMgr::getInstance()->GetMode(), 15);
    EXPECT_EQ(room->GetCurrentMode(), 15);
}

TEST_F(FriendMatchRoomTest, NewLockBitsShowFreeLockedSlotsAsLocked)
{
    // The fixture makes kMe the room's master, which is why slot 0 is expected as SLOT_MASTER and
    // not as SLOT_PLAYER.
    Join(kMe, 0);
    Join(801, 9, 1, "Bob");
    // 0x0300 has bits 8 and 9 set, one bit for each slot number. Slot 8 is free and slot 9 holds
    // Bob, so the same message tests both outcomes.
    Receive(Locks(0x0300));
    EXPECT_EQ(Slot(8)->GetStatus(), PlayerSlotUI::SLOT_LOCK);
    EXPECT_EQ(Slot(8)->GetNameLabel()->getString(), "Locked");
    // Slot 9 is taken: the player shows, not the lock.
    EXPECT_EQ(Slot(9)->GetStatus(), PlayerSlotUI::SLOT_PLAYER);
    EXPECT_EQ(Slot(0)->GetStatus(), PlayerSlotUI::SLOT_MASTER);
    EXPECT_EQ(Slot(7)->GetStatus(), PlayerSlotUI::SLOT_EMPTY);

    // The bits replace the old set instead of adding to it, so a zero mask opens slot 8 again.
    Receive(Locks(0));
    EXPECT_EQ(Slot(8)->GetStatus(), PlayerSlotUI::SLOT_EMPTY);
}

TEST_F(FriendMatchRoomTest, FailuresShowTheirPictureAndOnlySomeReopenTheSearch)
{
    struct Case
    {
        std::uint8_t sub;
        float pictureX;
        bool reopens;
    };
    UIPopupPhoneSearch* search = AddSearch();
    // The picture is told by the left edge of its texture rectangle, 50 or 490. Each picture
    // appears once with and once without the search coming back, so neither result can be derived
    // from the other.
    for (const Case c :
         {Case{243, 50, false}, Case{251, 50, true}, Case{242, 490, false}, Case{255, 490, true}})
    {
        // The search is hidden again for each case; otherwise the reopening after 251 would still
        // be in sight when 242 is checked.
        search->Hide();
        Receive(Room({c.sub}));
        AlertPopupUI* alert = Alert();
        ASSERT_NE(alert, nullptr) << int(c.sub);
        ASSERT_NE(alert->GetAnimationImage(), nullptr);
        EXPECT_EQ(alert->GetAnimationImage()->getTextureRect().origin.x, c.pictureX) << int(c.sub);
        Tap(alert->GetAlertOKButton());
        EXPECT_EQ(search->IsDisplayed(), c.reopens) << int(c.sub);
        if (c.reopens)
        {
            EXPECT_EQ(search->GetMode(), UIPopupPhoneSearch::MODE_FRIEND_ROOM);
        }
    }
}

TEST_F(FriendMatchRoomTest, ABrokenRoomSetsItsMessageModeAndItsOkLeavesTheRoom)
{
    Receive(Room({250}));
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 30);
    AlertPopupUI* alert = Alert();
    ASSERT_NE(alert, nullptr);
    // The message alone confirms nothing to the scene. The tap sends Began and Ended, and the
    // single entry afterwards, of type Ended, shows that just the completed touch counts.
    EXPECT_TRUE(scene->noticeConfirms.empty());
    Tap(alert->GetAlertOKButton());
    ASSERT_EQ(scene->noticeConfirms.size(), 1u);
    EXPECT_EQ(scene->noticeConfirms[0].second, pf::Widget::TouchEventType::Ended);
}

TEST_F(FriendMatchRoomTest, TheStartClosesTheRoomCountsDownAndSchedulesPlay)
{
    // After the opcode and the 3 come the map and the mode of the coming battle, here 22 and 15.
    // They are stored as the next map and mode.
    Receive(Bytes{FMatchMgr::kOpMatchStart, 3, 22, 15});
    EXPECT_EQ(Cloud::GameData::GetGameState(), 3);
    EXPECT_EQ(Cloud::MapData::GetNextMapType(), 22);
    EXPECT_EQ(Cloud::MapData::GetNextMode(), 15);
    EXPECT_FALSE(room->IsDisplayed());
    auto* countdown = dynamic_cast<pf::Label*>(scene->getChildByTag(UI::CountdownFMatchStart::kTag));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "5");
    EXPECT_GT(pf::ActionRunner::Get().numberOfRunningActions(scene), 0u);
}

TEST_F(FriendMatchRoomTest, AClanMatchCountsDownWithoutTheStartSequence)
{
    // The flag has to be set before the message arrives, since the receiver decides then whether
    // to run the start sequence. The countdown label appears either way; what is missing for a
    // clan match is the running action on the scene.
    Cloud::GameData::SetIsPlayingGuildMatch(true);
    Receive(Bytes{FMatchMgr::kOpMatchStart, 3, 4, 1});
    EXPECT_NE(scene->getChildByTag(UI::CountdownFMatchStart::kTag), nullptr);
    EXPECT_EQ(pf::ActionRunner::Get().numberOfRunningActions(scene), 0u);
}

TEST_F(FriendMatchRoomTest, KillTheDevilPairsCutShortStoreWhatCameAndStartNoCountdown)
{
    // A start in mode 4 carries seven pairs of target type and spawn point, so seven targets must
    // exist to receive them.
    for (int i = 0; i < 7; ++i)
        Mode::m_pkTarget[i] = new CTarget(static_cast<unsigned char>(i));
    const unsigned char untouched = Mode::m_pkTarget[3]->GetType();
    // Map 5, mode 4, then three of the seven pairs: (1, 11), (2, 12) and (3, 13). Target 0 ends
    // with type 1 and spawn point 11, target 2 with type 3 and spawn point 13, and target 3 keeps
    // its type. An incomplete start must leave the room open, with no countdown.
    Receive(Bytes{FMatchMgr::kOpMatchStart, 3, 5, 4, 1, 11, 2, 12, 3, 13});
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(Mode::m_pkTarget[i]->GetType(), i + 1);
        EXPECT_EQ(Mode::m_pkTarget[i]->GetNextSpawnPoint(), 11 + i);
    }
    EXPECT_EQ(Mode::m_pkTarget[3]->GetType(), untouched);
    EXPECT_EQ(scene->getChildByTag(UI::CountdownFMatchStart::kTag), nullptr);
    EXPECT_TRUE(room->IsDisplayed());
}

// The manager is called directly, because its return value tells whether the message was consumed.
// A cut message still counts as consumed, so true is expected for each length from one byte up to
// one short of the whole.
TEST_F(FriendMatchRoomTest, EveryShorterPrefixIsConsumedKeepingWhatWasRead)
{
    FMatchMgr* manager = FMatchMgr::getInstance();
    const std::vector<Bytes> messages = {
        Room({0, 17, 0x05, 0x00}), Room({1, 9}), Locks(0x0201),
        Bytes{FMatchMgr::kOpMatchStart, 3, 5, 4, 1, 11, 2, 12, 3, 13, 4, 14, 5, 15, 6, 16, 7, 17}};
    for (const Bytes& m : messages)
        for (std::size_t cut = 1; cut < m.size(); ++cut)
        {
            // The values are read again before each cut, since the join cut at three bytes moves
            // the map and later cuts must be compared with the moved state.
            const std::uint8_t map = manager->GetMap(), mode = manager->GetMode();
            const std::uint16_t locks = manager->GetLockBits();
            EXPECT_TRUE(manager->onRecvPacket(2, reinterpret_cast<const char*>(m.data()),
                                              static_cast<int>(cut), m[0], 1))
                << int(m[0]) << " cut " << cut;
            // Three bytes of the join are opcode, sub-code and index 17, enough for map 22. At
            // four bytes one half of the lock bits is there, and a lone half must not be stored,
            // so that length falls to the branch below.
            if (m[0] == FMatchMgr::kOpRoomInfo && m[1] == 0 && cut == 3)
            {
                // The choice was read: map and mode moved, the locks did not.
                EXPECT_EQ(manager->GetMap(), 22);
                EXPECT_EQ(manager->GetLockBits(), locks);
            }
            else if (m[0] == FMatchMgr::kOpRoomInfo)
            {
                EXPECT_EQ(manager->GetMap(), map);
                EXPECT_EQ(manager->GetMode(), mode);
                EXPECT_EQ(manager->GetLockBits(), locks);
            }
        }
    // Nothing counted down from a cut start.
    EXPECT_EQ(scene->getChildByTag(UI::CountdownFMatchStart::kTag), nullptr);
    EXPECT_TRUE(room->IsDisplayed());
    // Other opcodes pass on untouched.
    const Bytes other{193, 1};
    EXPECT_FALSE(manager->onRecvPacket(2, reinterpret_cast<const char*>(other.data()), 2, 193, 1));
}

// ---- The room window ----

TEST_F(FriendMatchRoomTest, ModesWalkToTheNextOfferedModeAndWrap)
{
    struct Case
    {
        int from, mode, step, expected;
    };
    // The caller passes the mode already moved by one, and the step gives the direction to search
    // on when that mode is not offered. From 5 the call is (6, 1), which passes 6, 7 and 8 and
    // lands on 9; 17 runs off the end and wraps to 0, and -1 wraps to 16.
    for (const Case c :
         {Case{16, 17, 1, 0}, Case{0, -1, -1, 16}, Case{5, 6, 1, 9}, Case{9, 8, -1, 5}, Case{11, 12, 1, 15}})
    {
        ASSERT_TRUE(room->ChangeMode(c.from, 0));
        EXPECT_TRUE(room->ChangeMode(c.mode, c.step)) << c.from << " " << c.step;
        EXPECT_EQ(room->GetCurrentMode(), c.expected) << c.from << " " << c.step;
    }
    // Mode 6 is offered by no choice: with no step the window stays.
    EXPECT_FALSE(room->ChangeMode(6, 0));
    EXPECT_EQ(room->GetCurrentMode(), 15);
}

TEST_F(FriendMatchRoomTest, EachModeOffersItsMapsInTableOrder)
{
    // The arrows are shown to the master alone, so without this their visibility would say nothing
    // about the number of maps.
    Become(true);
    struct Case
    {
        int mode;
        std::vector<int> maps;
    };
    // Mode 4 lists map 5 before map 4: the order is that of the choice table, not of the map
    // numbers, and the first entry becomes the current map. Mode 9 has the single map 11, so it
    // gets no arrows and a page count of 0.
    for (const Case& c :
         {Case{4, {5, 4}}, Case{1, {29, 13, 4, 1, 19, 23, 26}}, Case{9, {11}}, Case{5, {5, 1}}})
    {
        ASSERT_TRUE(room->ChangeMode(c.mode, 0));
        EXPECT_EQ(room->GetMapList(), c.maps) << c.mode;
        EXPECT_EQ(room->GetCurrentMap(), c.maps.front()) << c.mode;
        const bool arrows = c.maps.size() > 1;
        EXPECT_EQ(Visible("NextMap"), arrows) << c.mode;
        EXPECT_EQ(Visible("PrevMap"), arrows) << c.mode;
        EXPECT_EQ(room->GetPageIcon()->GetUsePageCount(), arrows ? c.maps.size() : 0u) << c.mode;
    }
    // Mode 5 plays without teams.
    EXPECT_FALSE(Visible("SarnIcon"));
    ASSERT_TRUE(room->ChangeMode(1, 0));
    EXPECT_TRUE(Visible("TormoIcon"));
}

TEST_F(FriendMatchRoomTest, TheMastersArrowsSendTheNewChoice)
{
    Become(true);
    ASSERT_TRUE(room->ChangeMode(1, 0));
    Sent(216);
    // The map arrow wraps from the first map to the last.
    Tap(room->Get<pf::Button>("PrevMap"));
    EXPECT_EQ(room->GetCurrentMap(), 26);
    EXPECT_EQ(Sent(216), (std::vector<Bytes>{{216, 0, 21}}));
    // A mode arrow sends only the map change it leads to.
    Tap(room->Get<pf::Button>("NextMode"));
    EXPECT_EQ(room->GetCurrentMode(), 2);
    EXPECT_EQ(room->GetCurrentMap(), 2);
    EXPECT_EQ(Sent(216), (std::vector<Bytes>{{216, 0, 6}}));
    // An unchanged map sends nothing.
    room->ChangeMap(2, 0);
    EXPECT_TRUE(Sent(216).empty());
}

// The map shown in the room's picture: the one child of "MapLayer" in sight.
int ShownMap(UIFriendModeRoom* room)
{
    int shown = -1;
    for (pf::SceneNode* child : room->Get<pf::SceneNode>("MapLayer")->getChildren())
        if (child->isVisible())
        {
            EXPECT_EQ(shown, -1) << "one picture at a time";
            shown = child->getTag();
        }
    return shown;
}

TEST_F(FriendMatchRoomTest, TheNextMapArrowOnTheLastMapWrapsToTheFirstShowsAndSendsIt)
{
    Become(true);
    // The server's choice puts the room on mode 1's last map, 26 (choice 21).
    Receive(Room({1, 21}));
    ASSERT_EQ(room->GetCurrentMap(), 26);
    ASSERT_EQ(room->GetMapList(), (std::vector<int>{29, 13, 4, 1, 19, 23, 26}));
    EXPECT_EQ(ShownMap(room), 26);
    Sent(216);
    Tap(room->Get<pf::Button>("NextMap"));
    EXPECT_EQ(room->GetCurrentMap(), 29);
    EXPECT_EQ(room->GetCurrentMode(), 1);
    EXPECT_EQ(ShownMap(room), 29);
    // The dots must follow the wrap as well as the picture: page 0 stands for map 29, the first of
    // the list.
    pf::ImageNode* firstDot = room->GetPageIcon()->GetIconSprite(0, PageIconWidget::ICON_ACTIVE);
    ASSERT_NE(firstDot, nullptr);
    EXPECT_TRUE(firstDot->isVisible()) << "the first page is the active one";
    EXPECT_EQ(Sent(216), (std::vector<Bytes>{{216, 0, 0}}));
    EXPECT_EQ(FMatchMgr::getInstance()->GetMap(), 29);
    // On round: the next arrow goes on to the second map.
    Tap(room->Get<pf::Button>("NextMap"));
    EXPECT_EQ(room->GetCurrentMap(), 13);
    EXPECT_EQ(Sent(216), (std::vector<Bytes>{{216, 0, 3}}));
}

// A member sends no choice of map or mode, whatever he presses and whatever the server chooses,
// also when he was the master before the room passed to another.
TEST_F(FriendMatchRoomTest, AMemberNeverSendsAMapChoice)
{
    for (bool wasMaster : {false, true})
    {
        SCOPED_TRACE(wasMaster);
        Become(true);
        Receive(Room({1, 3}));
        // As master, this moves on from map 13 and sends a choice. That message belongs to the
        // time before the handover and is dropped by the Sent call further down.
        if (wasMaster)
            Tap(room->Get<pf::Button>("NextMap"));
        Become(false);
        Receive(Room({1, 21}));
        Sent(216);
        ASSERT_EQ(room->GetCurrentMap(), 26);
        for (const char* arrow : {"NextMap", "PrevMap", "NextMode", "PrevMode"})
        {
            SCOPED_TRACE(arrow);
            // Tap does not ask whether a widget is visible, so the arrows hidden from a member are
            // pressed all the same. The refusal has to come from their handlers.
            Tap(room->Get<pf::Button>(arrow));
            EXPECT_EQ(room->GetCurrentMap(), 26);
            EXPECT_EQ(room->GetCurrentMode(), 1);
            EXPECT_EQ(ShownMap(room), 26);
        }
        // The server's next choices are only shown.
        Receive(Room({1, 10}));
        Receive(Room({1, 4}));
        EXPECT_EQ(room->GetCurrentMap(), 4);
        EXPECT_EQ(room->GetCurrentMode(), 1);
        EXPECT_TRUE(Sent(216).empty());
    }
}

TEST_F(FriendMatchRoomTest, ANonMasterSeesNoModeArrowsStartOrMapArrowsAndSendsNothing)
{
    Become(false);
    // Mode 1 has seven maps, so the map arrows are missing here because of the player's role and
    // not for want of maps.
    ASSERT_TRUE(room->ChangeMode(1, 0));
    for (const char* name : {"NextMode", "PrevMode", "StartButton", "NextMap", "PrevMap"})
        EXPECT_FALSE(Visible(name)) << name;
    Tap(room->Get<pf::Button>("NextMode"));
    Tap(room->Get<pf::Button>("NextMap"));
    EXPECT_EQ(room->GetCurrentMode(), 1);
    EXPECT_TRUE(Sent(216).empty());
}

TEST_F(FriendMatchRoomTest, TheStartButtonNeedsBothTeamsOrTwoPlayersWithoutTeams)
{
    Become(true);
    pf::Button* start = room->Get<pf::Button>("StartButton");
    // Slots 0, 2 and 4 belong to one team and slot 7 to the other. Join changes just the user
    // records, so UpdateUser must run before the window and its start button take them in.
    Join(kMe, 0);
    Join(801, 2);
    Join(802, 4);
    room->UpdateUser();
    ASSERT_TRUE(room->ChangeMode(1, 0));
    EXPECT_FALSE(start->isEnabled()) << "three users of one team";
    Tap(start);
    EXPECT_TRUE(Sent(216).empty());

    // Changing the mode with step 0 sends no choice even for the master, so the start message
    // {216, 5} is the only one expected after the tap.
    ASSERT_TRUE(room->ChangeMode(5, 0));
    EXPECT_TRUE(start->isEnabled()) << "free-for-all";
    Tap(start);
    EXPECT_EQ(Sent(216), (std::vector<Bytes>{{216, 5}}));

    ASSERT_TRUE(room->ChangeMode(1, 0));
    Join(900, 7, 2);
    room->UpdateUser();
    EXPECT_TRUE(start->isEnabled()) << "a bot fills the other team";
}

TEST_F(FriendMatchRoomTest, ARecordPastTheTenSlotsFillsNoSlotAndJoinsNoTeam)
{
    Become(true);
    ASSERT_TRUE(room->ChangeMode(1, 0));
    Join(kMe, 0);
    // The room has slots 0 to 9, so 12 and 13 must be dropped before they are used as a slot
    // number or counted for a team. Counting them could enable the start for a master who is
    // alone.
    Join(801, 12);
    Join(802, 13);
    EXPECT_TRUE(room->UpdateUser());
    // Slot 0 is left out because the master sits there.
    for (int i = 1; i < UIFriendModeRoom::kSlotCount; ++i)
        EXPECT_EQ(Slot(i)->GetStatus(), PlayerSlotUI::SLOT_EMPTY) << i;
    EXPECT_FALSE(room->Get<pf::Button>("StartButton")->isEnabled());
}

TEST_F(FriendMatchRoomTest, SlotButtonsSendByStatusAndOnlyForTheMaster)
{
    enum Action
    {
        kSlotArea,
        kActionButton,
        kBotButton
    };
    struct Case
    {
        int status;
        Action action;
        bool master;
        Bytes sent; // empty: nothing
    };
    // Slot 3 holds what the case needs: empty, a player, a bot or a lock. Adding a bot names the
    // bot kind (2) before the slot.
    const Case cases[] = {
        {PlayerSlotUI::SLOT_EMPTY, kSlotArea, false, {216, 4, 3}},
        {PlayerSlotUI::SLOT_EMPTY, kSlotArea, true, {216, 4, 3}},
        {PlayerSlotUI::SLOT_PLAYER, kSlotArea, true, {}},
        {PlayerSlotUI::SLOT_EMPTY, kActionButton, true, {216, 3, 3}},
        {PlayerSlotUI::SLOT_EMPTY, kActionButton, false, {}},
        {PlayerSlotUI::SLOT_BOT, kActionButton, true, {216, 2, 3}},
        {PlayerSlotUI::SLOT_LOCK, kActionButton, true, {216, 2, 3}},
        {PlayerSlotUI::SLOT_LOCK, kActionButton, false, {}},
        {PlayerSlotUI::SLOT_EMPTY, kBotButton, true, {216, 1, 2, 3}},
        {PlayerSlotUI::SLOT_LOCK, kBotButton, true, {216, 1, 2, 3}},
        {PlayerSlotUI::SLOT_BOT, kBotButton, true, {216, 2, 3}},
        {PlayerSlotUI::SLOT_BOT, kBotButton, false, {}},
        {PlayerSlotUI::SLOT_PLAYER, kBotButton, true, {}},
    };
    for (const Case& c : cases)
    {
        // The cases share one room, so the users of the case before must go first, or slot 3 would
        // still hold its old player or bot.
        Manager::User()->ClearUsers([](UserInfor&) {});
        Join(kMe, 0);
        if (c.status == PlayerSlotUI::SLOT_PLAYER)
            Join(801, 3);
        else if (c.status == PlayerSlotUI::SLOT_BOT)
            Join(901, 3, 2);
        // For a locked slot 3 the mask is 1 << 3, or 8; for the rest it is 0, which also removes a
        // lock left by an earlier case.
        Receive(Locks(c.status == PlayerSlotUI::SLOT_LOCK ? 1u << 3 : 0u));
        Become(c.master);
        PlayerSlotUI* slot = Slot(3);
        ASSERT_EQ(slot->GetStatus(), c.status);
        Sent(216);
        pf::Widget* widget = c.action == kSlotArea       ? static_cast<pf::Widget*>(slot->GetNameArea())
                             : c.action == kActionButton ? slot->GetActionButton()
                                                         : slot->GetBotButton();
        // A touch that does not complete does nothing.
        widget->sendTouchEvent(pf::Widget::TouchEventType::Began);
        widget->sendTouchEvent(pf::Widget::TouchEventType::Canceled);
        EXPECT_TRUE(Sent(216).empty());
        Tap(widget);
        const std::vector<Bytes> expected =
            c.sent.empty() ? std::vector<Bytes>{} : std::vector<Bytes>{c.sent};
        EXPECT_EQ(Sent(216), expected)
            << "status " << c.status << " action " << c.action << " master " << c.master;
        EXPECT_EQ(room->GetKickTarget(), UIFriendModeRoom::kNoKickTarget);
    }
}

TEST_F(FriendMatchRoomTest, AKickIsSentOnlyWhileTheSlotStillHoldsAPlayer)
{
    Join(kMe, 0);
    Join(801, 5, 1, "Bob");
    Receive(Locks(0));
    Become(true);
    // The server here merely records the kick, so Bob is still in slot 5 for the second round, in
    // which he leaves while the question is open.
    for (bool stays : {true, false})
    {
        Tap(Slot(5)->GetActionButton());
        AlertPopupUI* confirm = Alert();
        ASSERT_NE(confirm, nullptr);
        EXPECT_EQ(confirm->GetMessageLabel()->getString(), "Bob");
        // The slot number is kept while the question is open and is checked again on OK. It is
        // cleared whether or not a kick was sent, so an old target cannot carry over to a later
        // answer.
        EXPECT_EQ(room->GetKickTarget(), 5);
        EXPECT_TRUE(Sent(216).empty()) << "nothing before the answer";
        if (!stays)
        {
            Manager::User()->RemoveUserByUserSeq(801, [](UserInfor&) {});
            room->UpdateUser();
        }
        Tap(confirm->GetOKButton());
        const std::vector<Bytes> expected = stays ? std::vector<Bytes>{{216, 6, 5}} : std::vector<Bytes>{};
        EXPECT_EQ(Sent(216), expected) << stays;
        EXPECT_EQ(room->GetKickTarget(), UIFriendModeRoom::kNoKickTarget);
    }
}

TEST_F(FriendMatchRoomTest, TheRoomShowsTheMastersNumberAndItsPlayers)
{
    // Seven digits show how the number is grouped from the right: 1234567 becomes 1-234-567. The
    // master is found by this user number and not by place, so slot 1 gets the crown here.
    Cloud::MapData::SetVillageMasterUserIndex(1234567);
    UserInfor& master = Join(1234567, 1, 1, "Boss");
    master.btMedal = 3;
    UserInfor& mine = Join(kMe, 4, 1, "Me");
    mine.uGuildNo = 77;
    std::strcpy(mine.szGuildName, "Wolves");
    // The record holds the default name "Ann", but its kind is 2, so the row shows "BOT" instead
    // of the stored name.
    Join(950, 6, 2);
    room->Refresh();
    EXPECT_EQ(room->Get<pf::Label>("PhoneLabel")->getString(), "1-234-567");
    EXPECT_FALSE(room->IsMaster());
    EXPECT_EQ(Slot(1)->GetStatus(), PlayerSlotUI::SLOT_MASTER);
    EXPECT_TRUE(Slot(1)->GetCrown()->isVisible());
    EXPECT_TRUE(Slot(1)->GetMedal()->isVisible());
    EXPECT_EQ(Slot(4)->GetStatus(), PlayerSlotUI::SLOT_PLAYER);
    EXPECT_EQ(Slot(4)->GetClanTagLabel()->getString(), "[Wolves]");
    EXPECT_EQ(Slot(4)->GetClanNameLabel()->getTextColor(), pf::Rgba8(255, 255, 0, 255));
    EXPECT_EQ(Slot(6)->GetNameLabel()->getString(), "BOT");
    // Seen by a non-master, no row offers a button.
    for (int i : {0, 1, 4, 6})
    {
        EXPECT_FALSE(Slot(i)->GetActionButton()->isVisible()) << i;
        EXPECT_FALSE(Slot(i)->GetBotButton()->isVisible()) << i;
    }
}

TEST_F(FriendMatchRoomTest, TheDetailToggleOpensAndClosesTheLayer)
{
    // Starts from a closed layer whatever the set-up left, as the same button both opens and
    // closes it. The icon's angle tells the state: 270 when open, 90 when closed.
    room->OnOffDetailPopup(false, false);
    Tap(room->Get<pf::Button>("DetailButton"));
    EXPECT_TRUE(room->GetIsDetailPopupOpen());
    EXPECT_EQ(room->Get<pf::SceneNode>("DetailIcon")->getRotation(), 270.0f);
    Tap(room->Get<pf::Button>("BackButton"));
    EXPECT_FALSE(room->GetIsDetailPopupOpen());
    EXPECT_EQ(room->Get<pf::SceneNode>("DetailIcon")->getRotation(), 90.0f);
    // Opened once more so that Hide has something to close; a layer left open would still be there
    // the next time the room is shown.
    Tap(room->Get<pf::Button>("DetailButton"));
    room->Hide();
    EXPECT_FALSE(room->GetIsDetailPopupOpen());
    EXPECT_FALSE(room->IsDisplayed());
}

TEST_F(FriendMatchRoomTest, InviteAsksForTheFriendListToInvite)
{
    Tap(room->Get<pf::Button>("InviteButton"));
    EXPECT_EQ(Sent(241), (std::vector<Bytes>{{241, 3, 2}}));
}

} // namespace
