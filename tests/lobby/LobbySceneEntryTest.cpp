// The server's screen switches: the enter-town family starts the loading screen with the stores
// filled; a message cut short starts nothing; the server's end notice.
#include "Title/LobbyScene.h"
#include "support/TestBuffs.h"

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/CPList.h"
#include "Common/DropItemInfo.h"
#include "Common/MyClientData.h"
#include "Hero/CBuffManager.h"
#include "Hero/CEntityObjectMgr.h"
#include "LeagueRoomWindow.h"
#include "Map/UtilMap.h"
#include "Map/VillageGridMgr.h"
#include "Mode/BombMode.h"
#include "Mode/IceBangMode.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "TitleFixture.h"
#include "Town/TownScene.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Stage.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{

using testsupport::PacketWriter;

// Holds what the town spy was told, as text with the connection tag, so a test can compare a whole
// list; an empty list means the town heard nothing.
std::vector<std::string> g_seen;

class SpyTown : public TownScene
{
public:
    void OnDisconnect(int tag) override { g_seen.push_back("town " + std::to_string(tag)); }
};

// Starts from a title that is off the tutorial road, so that a screen switch goes through the
// loading screen. Most tests here take a registered loading screen as the sign that a message was
// accepted.
class SceneEntryTest : public lobbytest::TitleFixture
{
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        // A fresh title is on the tutorial road, which would start a battle without loading.
        Cloud::GameData::SetIsTutorial(false);
    }
    // The scenes, the dropped items and the battle royale flag are static data, so they are
    // cleared here before the base fixture takes down the title they belong to.
    void TearDown() override
    {
        g_seen.clear();
        Cloud::GameData::SetIsPlayingBattleRoyal(false);
        Cloud::MapData::SetTownScene(nullptr);
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::MapData::SetLoadingScene(nullptr);
        Cloud::MapData::ClearDropItemInformations();
        TitleFixture::TearDown();
    }
    // A cut of 0 sends the whole message; another value sends it shortened. Loops over cuts
    // therefore start at 1.
    void Send(const PacketWriter& w, std::size_t cut = 0) { Receive(w.Bytes(), cut); }
    // The fields shared by the enter-town family: the opcode, a 32-bit number, the hero, then
    // stage type 1, map type 2 and mode 3. The three differ so that a swap shows, and the caller
    // adds the tail of its own opcode.
    static PacketWriter Head(std::uint8_t opcode, std::uint8_t hero)
    {
        PacketWriter w;
        w.U8(opcode).U32(5000).U8(hero).U8(1).U8(2).U8(3);
        return w;
    }
};

TEST_F(SceneEntryTest, EnterTownFillsTheStoresAndStartsTheLoadingScreen)
{
    // Marks the town as custom so that the 0 expected afterwards proves that opcode 13 clears the
    // mark.
    Common::GetMyClientData()->btCustomTown[0] = 1;
    PacketWriter w = Head(13, 4);
    w.U8(9);
    Send(w);
    const MyClientData& me = *Common::GetMyClientData();
    EXPECT_EQ(me.btCurrentChar, 4);
    EXPECT_EQ(me.btHeroState[0], 9);
    EXPECT_EQ(me.btCustomTown[0], 0);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 4);
    EXPECT_EQ(Cloud::MapData::GetStageType(), 1);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 2);
    EXPECT_EQ(Cloud::MapData::GetMode(), 3);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

TEST_F(SceneEntryTest, EnterCustomTownMarksItAndKeepsTheGuiHero)
{
    // The GUI's hero is 2 and the message carries 6. Opcode 14 must leave the GUI at 2, whereas
    // opcode 13 in the test above copies the hero to it.
    Cloud::GUIData::SetSelectedCharacterIndex(2);
    PacketWriter w = Head(14, 6);
    w.U32(777);
    Send(w);
    const MyClientData& me = *Common::GetMyClientData();
    EXPECT_EQ(me.uCustomTownNo, 777u);
    EXPECT_EQ(me.btCustomTown[0], 1);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 2);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

TEST_F(SceneEntryTest, ReturnTownLeavesTheCustomMarkAndCutShortStartsNothing)
{
    Common::GetMyClientData()->btCustomTown[0] = 1;
    PacketWriter w = Head(65, 4);
    w.U8(9).U32(31);
    // The shortened message has to be refused as a whole. It goes first because the full one
    // registers a loading screen, after which its absence could not be checked.
    Send(w, w.Size() - 1);
    EXPECT_EQ(Cloud::MapData::GetLoadingScene(), nullptr);
    Send(w);
    // The mark was 1 before the message and must still be 1, unlike after opcode 13, which sets it
    // to 0.
    EXPECT_EQ(Common::GetMyClientData()->btCustomTown[0], 1);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

// Every screen switch starts the battle managers afresh; the returns ask for the ended clan match.
TEST_F(SceneEntryTest, EveryScreenSwitchEmptiesTheBattleManagersAndReturnsAskForTheEndedMatch)
{
    // One screen switch: its opcode, the bytes that follow the shared head, and whether the client
    // must answer by asking for the ended match.
    struct Row
    {
        std::uint8_t opcode;
        std::vector<std::uint8_t> tail; // after fields 1-6
        bool asksEndedMatch;
    };
    // The 32-bit numbers in the tails are written out low byte first: 1, 0, 0, 0 is the custom
    // town number 1, and 31, 0, 0, 0 after the state byte 9 is the number that the two returns
    // send back.
    const std::vector<Row> rows = {{13, {9}, false},
                                   {14, {1, 0, 0, 0}, false},
                                   {65, {9, 31, 0, 0, 0}, true},
                                   {66, {9, 31, 0, 0, 0}, true}};
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    CBuffManager buffs;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.opcode));
        // Cleared in every pass, or the loading screen of the row before would satisfy the check
        // below. The buff and the enabled grid are planted anew for the same reason, so that each
        // row has something to empty.
        Cloud::MapData::SetLoadingScene(nullptr);
        ASSERT_TRUE(testsupport::InsertBuff(buffs, 1, BUFF_TYPE_NONE));
        VillageGridMgr::GetInstance()->m_bEnable = 1;
        PacketWriter w = Head(row.opcode, 4);
        w.Raw(row.tail);
        Send(w);
        EXPECT_EQ(buffs.Size(), 0u);
        EXPECT_EQ(VillageGridMgr::GetInstance()->m_bEnable, 0);
        EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
        const auto asked = sent.TakeOpcode(206);
        // Asking once is part of the rule: a return must send one request, and the two entering
        // opcodes none. The request is opcode 206 with the same four bytes of 31 that ended the
        // tail.
        ASSERT_EQ(asked.size(), row.asksEndedMatch ? 1u : 0u);
        if (row.asksEndedMatch)
        {
            EXPECT_EQ(asked[0], (std::vector<std::uint8_t>{206, 31, 0, 0, 0}));
        }
    }
}

// Fields 1-15 of the match start, up to and including the custom-teams flag.
PacketWriter StartHead(std::uint8_t hero, std::uint8_t mode)
{
    // The head takes 24 bytes. In order: opcode 8, the game time, the village master, the two
    // teams' points, the game state, the two bottle flags, the fill point, then the hero, stage
    // and map fields, the mode and the teams flag. The caller must add the mode's own block, if it
    // has one, and then the count of dropped items with the items.
    PacketWriter w;
    w.U8(8).U32(7000).U32(4242).U8(3).U8(5).U8(2).U8(1).U8(0).I32(-9).U8(hero).U8(1).U8(12).U8(1).U8(mode).U8(
        1);
    return w;
}

TEST_F(SceneEntryTest, StartGameStoresTheHeadAndStartsTheLoadingScreen)
{
    MyClientData& me = *Common::GetMyClientData();
    me.uUserSeq = 10;
    // Three party slots that all begin with flag 1: the local player (number 10), another player
    // (11) and an empty slot (number 0). Only the middle one may lose its flag, so a blanket reset
    // would fail on either side of it.
    me.stParty[0] = {10, 1, {}, 0, 0, 0};
    me.stParty[1] = {11, 1, {}, 0, 0, 0};
    me.stParty[2] = {0, 1, {}, 0, 0, 0};
    Cloud::GUIData::SetSelectedCharacterIndex(2);
    PacketWriter w = StartHead(28, 1);
    // Mode 1 has no block of its own, so the count of dropped items follows the head directly;
    // here it is 0.
    w.U8(0);
    Send(w);
    EXPECT_EQ(Cloud::GameData::GetLobbyGameTime(), 7000u);
    EXPECT_EQ(Cloud::MapData::GetVillageMasterUserIndex(), 4242u);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 3);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 5);
    EXPECT_EQ(Cloud::GameData::GetGameState(), 2);
    // The flags were sent as 1 and then 0, so a reader that took them in the wrong order would
    // fail on both checks.
    EXPECT_TRUE(Cloud::GameData::GetIsCharacterTormoBottleTouched());
    EXPECT_FALSE(Cloud::GameData::GetIsCharacterSarnBottleTouched());
    EXPECT_EQ(Cloud::GameData::GetBottleFillPoint(), -9);
    EXPECT_EQ(me.btCurrentChar, 28);
    EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 2) << "hero 28 is not the GUI's";
    EXPECT_EQ(Cloud::MapData::GetStageType(), 1);
    EXPECT_EQ(Cloud::MapData::GetMapType(), 12);
    EXPECT_EQ(Cloud::MapData::GetMode(), 1);
    EXPECT_TRUE(Cloud::GameData::GetIsUseCustomTeam());
    EXPECT_EQ(me.stParty[0].btFlag, 1) << "the local player stays joined";
    EXPECT_EQ(me.stParty[1].btFlag, 0);
    EXPECT_EQ(me.stParty[2].btFlag, 1) << "an empty slot is left alone";
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

// A match called from the town closes the league room and the town's overlay, and empties the
// battle managers before the new battle.
TEST_F(SceneEntryTest, StartGameFromTheTownClosesTheLeagueRoomAndTheOverlay)
{
    // Held by a reference because the map data stores a plain pointer to it. The league room opens
    // on this town, not on the title.
    pf::Ref<SpyTown> town(pf::Create<SpyTown>());
    lobbytest::LeagueRoomWindow* room = lobbytest::LeagueRoomWindow::openUI(town.get());
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(room->isOpenedFlag());
    town->ShowLoadingPopup();
    ASSERT_NE(town->GetLoadingPopup(), nullptr);
    Cloud::MapData::SetTownScene(town.get());
    CBuffManager buffs;
    // Planted so that the empty buff manager checked below shows a real clearing.
    ASSERT_TRUE(testsupport::InsertBuff(buffs, 1, BUFF_TYPE_NONE));
    PacketWriter w = StartHead(4, 1);
    w.U8(0);
    Send(w);
    // Closed as a window, with its close hook, not only hidden.
    EXPECT_FALSE(room->isVisible());
    EXPECT_FALSE(room->isOpenedFlag());
    // Exactly one close: a second path that closed the room again would run its hook twice.
    EXPECT_EQ(room->closes, 1);
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    EXPECT_EQ(buffs.Size(), 0u);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
    // The town's reference ends with this test, before TearDown runs, so the map data must let go
    // of the pointer here.
    Cloud::MapData::SetTownScene(nullptr);
}

// Without a town, a setting room open on the title layer is closed as a window too.
TEST_F(SceneEntryTest, StartGameClosesASettingRoomOnTheTitle)
{
    // The room's parent is the title layer and no town is registered, so a search limited to the
    // town would leave the room open.
    lobbytest::LeagueRoomWindow* room = lobbytest::LeagueRoomWindow::openUI(title);
    ASSERT_NE(room, nullptr);
    PacketWriter w = StartHead(4, 1);
    w.U8(0);
    Send(w);
    EXPECT_FALSE(room->isVisible());
    EXPECT_FALSE(room->isOpenedFlag());
    EXPECT_EQ(room->closes, 1);
}

TEST_F(SceneEntryTest, StartGameModeBlocksLandInTheStores)
{
    // One mode: block writes the fields that follow the head, and check reads them back from the
    // stores. The two must be kept in step whenever a mode's layout changes.
    struct Row
    {
        std::uint8_t mode;
        std::function<void(PacketWriter&)> block;
        std::function<void()> check;
    };
    const std::vector<Row> rows = {
        {2, [](PacketWriter& w) { w.I16(-3).I16(40).U8(1).U32(900); },
         []
         {
             EXPECT_EQ(Cloud::GameData::GetSnailHP(0), -3);
             EXPECT_EQ(Cloud::GameData::GetSnailHP(1), 40);
             EXPECT_TRUE(Cloud::GameData::GetIsVisibleSnail());
             EXPECT_EQ(Cloud::GameData::GetLobbySnailGameTime(), 900u);
         }},
        {11, [](PacketWriter& w) { w.I16(1).I16(2).U8(0).U32(5).I32(-70).I32(80); },
         []
         {
             EXPECT_EQ(Cloud::GameData::GetSnailHP(1), 2);
             EXPECT_EQ(Cloud::GameData::GetSnailSarnPoint(), -70);
             EXPECT_EQ(Cloud::GameData::GetSnailTormoPoint(), 80);
         }},
        {3,
         [](PacketWriter& w)
         {
             // Four pairs, the two teams interleaved: 100 and 200, then 101 and 201, up to 103 and
             // 203. A reader that expected four of one team and then four of the other would mix
             // them up.
             for (std::uint32_t k = 0; k < 4; ++k)
                 w.U32(100 + k).U32(200 + k);
         },
         []
         {
             for (unsigned char k = 0; k < 4; ++k)
             {
                 EXPECT_EQ(Cloud::GameData::GetSarnCanHasUserIndex(0, k), 100u + k);
                 EXPECT_EQ(Cloud::GameData::GetSarnCanHasUserIndex(1, k), 200u + k);
             }
         }},
        {4,
         [](PacketWriter& w)
         {
             // Seven targets of a type, a point and a signed health. Each field follows its own
             // formula, t + 1, t * 2 and -t, so the checks can sample: target 6 has type 7, target
             // 3 has point 6, target 5 has health -5.
             for (int t = 0; t < 7; ++t)
                 w.U8(static_cast<std::uint8_t>(t + 1))
                     .U8(static_cast<std::uint8_t>(t * 2))
                     .I16(static_cast<std::int16_t>(-t));
         },
         []
         {
             EXPECT_EQ(Cloud::GameData::GetTargetType(6), 7);
             EXPECT_EQ(Cloud::GameData::GetTargetCurrentPoint(3), 6);
             EXPECT_EQ(Cloud::GameData::GetTargetHP(5), -5);
         }},
        {6, [](PacketWriter& w) { w.U32(2500).U8(1).U16(8).U16(64).U16(30).U16(31); },
         []
         {
             // The wait is sent in milliseconds and stored in seconds: 2500 becomes 2.5. Mode 10
             // below sends its wait the same way, but without the four grid sizes that follow
             // here.
             EXPECT_FLOAT_EQ(Cloud::GameData::GetBattleRoyalWaitedTime(), 2.5f);
             const VillageGridMgr& grid = *VillageGridMgr::GetInstance();
             EXPECT_EQ(grid.m_nCellSize, 8);
             EXPECT_EQ(grid.m_nStepSize, 64);
             EXPECT_EQ(grid.m_nMaxCellX, 30);
             EXPECT_EQ(grid.m_nMaxCellZ, 31);
         }},
        {10, [](PacketWriter& w) { w.U32(1000).U8(0); },
         [] { EXPECT_FLOAT_EQ(Cloud::GameData::GetBattleRoyalWaitedTime(), 1.0f); }},
        {9, [](PacketWriter& w) { w.U8(1).U8(0); }, [] {}},
        // One member for each team; the rows themselves are checked below.
        {15,
         [](PacketWriter& w)
         {
             // The 26 zero bytes are the state of the rounds, and the byte after them is the local
             // player's row.
             w.Raw(std::vector<std::uint8_t>(26, 0)).U8(1);
             // Each team is a win count, a 32-bit member count and its members. The member number
             // plus 81 zero bytes makes one record of 85 bytes.
             for (std::uint32_t team = 0; team < 2; ++team)
                 w.U8(1).U32(1).U32(300 + team).Raw(std::vector<std::uint8_t>(81, 0));
             w.U8(1);
         },
         []
         {
             const Mode::Bomb& bomb = *Mode::Mgr::GetBomb();
             EXPECT_EQ(bomb.GetRow(0)->m_vecMembers.size(), 1u);
             EXPECT_EQ(bomb.GetRow(1)->m_vecMembers.at(0).m_uUserSeq, 301u);
             EXPECT_EQ(bomb.m_btMyTeam, 1);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.mode));
        // Without this and the clearing of the items, the loading screen and the item of the row
        // before would hide a failure in this one.
        Cloud::MapData::SetLoadingScene(nullptr);
        Cloud::MapData::ClearDropItemInformations();
        PacketWriter w = StartHead(4, row.mode);
        row.block(w);
        // One dropped item with holder 6, thus without a position. It is read correctly only if
        // the block before it was consumed to its exact length, so this line checks the size of
        // every mode's block.
        w.U8(1).U16(33).U8(1).I32(2).U8(3).U8(4).U8(5).I32(6);
        Send(w);
        row.check();
        EXPECT_EQ(Cloud::MapData::GetDropItemInformations()->GetCount(), 1u) << "the items follow the block";
        EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
    }
}

// The offline server's match start reads whole on the title in every mode it plays, battle royale too.
TEST_F(SceneEntryTest, TheOfflineMatchStartReadsToItsEnd)
{
    // Collects copies of the offline answers instead of letting them reach the title, so the test
    // can send them itself after changing the stores.
    std::vector<std::vector<std::uint8_t>> answers;
    SystemOfflinePacket::SetReceiveFunction(
        [&answers](int, char* data, int length)
        {
            answers.emplace_back(data, data + length);
            return true;
        });
    Common::GetMyClientData()->btCurrentChar = 4;
    for (std::uint8_t mode : {1, 6, 10})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        answers.clear();
        Cloud::MapData::SetLoadingScene(nullptr);
        // A value that the message has to overwrite: both battle royale modes, 6 and 10, must
        // bring it to 0.
        Cloud::GameData::SetBattleRoyalWaitedTime(9.0f);
        Cloud::MapData::SetMapType(6);
        Cloud::MapData::SetMode(mode);
        SystemOfflinePacket::SendMoveFieldOK();
        ASSERT_EQ(answers.size(), 1u);
        // The offline answer is built from the mode that was set above. Setting it to 0 before the
        // answer is sent shows that the mode checked afterwards came out of the message.
        Cloud::MapData::SetMode(0);
        Send(PacketWriter().Raw(answers[0]));
        EXPECT_EQ(Cloud::MapData::GetMode(), mode);
        EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr) << "read to the end";
        if (mode != 1)
        {
            EXPECT_EQ(Cloud::GameData::GetBattleRoyalWaitedTime(), 0.0f);
        }
    }
    // The function captures the local answers by reference, so it has to be unbound before they go
    // out of scope.
    SystemOfflinePacket::SetReceiveFunction(nullptr);
}

TEST_F(SceneEntryTest, StartGameKeepsEveryDroppedItemAndItsPositionOnlyOnTheGround)
{
    PacketWriter w = StartHead(4, 1);
    w.U8(2);
    const std::size_t first = w.Size();
    // Holder 77 is not 0, so the item is carried and the record ends here: 2 + 1 + 4 + 3 + 4 = 14
    // bytes.
    w.U16(501).U8(2).I32(-3).U8(4).U8(5).U8(6).I32(77);
    EXPECT_EQ(w.Size() - first, 14u) << "held";
    const std::size_t second = w.Size();
    // Holder 0 means that the item lies on the ground, and three floats of position follow, which
    // makes 14 + 12 = 26 bytes. The record size depends on the holder, so a reader that missed
    // this would lose its place for the items after it.
    w.U16(502).U8(1).I32(1).U8(1).U8(1).U8(1).I32(0).F32(1.5f).F32(-2.0f).F32(3.25f);
    EXPECT_EQ(w.Size() - second, 26u) << "on the ground";
    Send(w);
    CPList& drops = *Cloud::MapData::GetDropItemInformations();
    // The items are kept in the order they were sent, which the two lookups by index rely on.
    ASSERT_EQ(drops.GetCount(), 2u);
    const auto* held = static_cast<const DropItemInfo*>(drops.GetAt(0));
    const auto* lying = static_cast<const DropItemInfo*>(drops.GetAt(1));
    EXPECT_EQ(held->usItemId, 501);
    EXPECT_EQ(held->btValue, 2);
    EXPECT_EQ(held->iValue, -3);
    EXPECT_EQ(held->btValues[2], 6);
    EXPECT_EQ(held->iHolder, 77);
    EXPECT_EQ(lying->usItemId, 502);
    EXPECT_FLOAT_EQ(lying->fX, 1.5f);
    EXPECT_FLOAT_EQ(lying->fY, -2.0f);
    EXPECT_FLOAT_EQ(lying->fZ, 3.25f);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

TEST_F(SceneEntryTest, StartGameCutShortStartsNothing)
{
    PacketWriter w = StartHead(4, 2);
    // The block of mode 2, then one item on the ground, so the cuts fall into the head, the block,
    // the item's fixed part and its position alike.
    w.I16(1).I16(2).U8(1).U32(3).U8(1).U16(9).U8(0).I32(0).U8(0).U8(0).U8(0).I32(0).F32(0).F32(0).F32(1);
    // With 60 bytes in all, the cuts run from 1 to 59. Each must leave the title without a loading
    // screen, even one that removes no more than a part of the last float.
    for (std::size_t cut = 1; cut < w.Size(); ++cut)
    {
        SCOPED_TRACE(cut);
        // An attempt that stops late may already have stored an item, so each attempt starts with
        // an empty list.
        Cloud::MapData::ClearDropItemInformations();
        Send(w, cut);
        EXPECT_EQ(Cloud::MapData::GetLoadingScene(), nullptr);
    }
    Send(w);
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

// One bomb member in its wire form (long form, 85 bytes).
void BombMember(PacketWriter& w, std::uint32_t seq, std::uint8_t kind, const std::string& nickname,
                std::uint8_t hero, bool alive)
{
    // Both names fill a fixed 37 bytes whatever their length, so the record keeps its size: 4 + 1
    // + 37 + 37 + 1 + 5 = 85. The modulo gives a small value that differs between members.
    w.U32(seq).U8(kind).FixedText(nickname, 37).FixedText("Clan" + std::to_string(seq), 37).U8(seq % 7);
    // The equipment bytes are derived from the hero, so hero 5 brings 6, 7 and 8 and a shift by
    // one field shows.
    w.U8(hero).U8(hero + 1).U8(hero + 2).U8(hero + 3).U8(alive ? 1 : 0);
}

// The bomb rounds' block: the state, my row 1, the other row with a player and a bot, my row with a bot,
// me, another player and that player again with a new hero; then my team.
PacketWriter BombStart()
{
    PacketWriter w = StartHead(4, 15);
    // Seven single bytes, two signed numbers, two user numbers and three more bytes make up the 26
    // bytes of state. The final 1 is the local player's row.
    w.U8(3).U8(2).U8(9).U8(1).U8(4).U8(1).U8(1).I32(-5).I32(70).U32(501).U32(602).U8(1).U8(0).U8(33).U8(1);
    // Row 0 comes first, with two wins and two members. The win count is one byte, the member
    // count four.
    w.U8(2).U32(2);
    BombMember(w, 601, 0, std::string(37, 'N'), 5, true);
    BombMember(w, 602, 2, "Bot602", 6, false);
    // Row 1 has one win and announces four records although it holds three people, because member
    // 704 is sent twice. The bot leads and the local player is second, so the order of arrival
    // differs from the display order.
    w.U8(1).U32(4);
    BombMember(w, 703, 2, "Bot703", 7, true);
    BombMember(w, 10, 0, "Me", 8, true);
    BombMember(w, 704, 0, "Other", 9, true);
    BombMember(w, 704, 0, "Other", 11, false);
    w.U8(1);
    w.U8(0); // no dropped items
    return w;
}

TEST_F(SceneEntryTest, StartGameFillsTheBombRoundsStore)
{
    Common::GetMyClientData()->uUserSeq = 10;
    Mode::Bomb& bomb = *Mode::Mgr::GetBomb();
    // This value and the member added below are leftovers from an earlier match; the start message
    // must clear both before it fills the store.
    bomb.m_fSpeedBonusTime = -1.0f;
    bomb.AddMemberData(0, Mode::ClientData{});
    Send(BombStart());

    EXPECT_EQ(bomb.m_btStep, 3);
    EXPECT_EQ(bomb.m_btRound, 2);
    EXPECT_EQ(bomb.m_btSpare, 9);
    EXPECT_EQ(bomb.m_btLastRoundWinner, 1);
    EXPECT_EQ(bomb.m_btRoundEndReason, 4);
    EXPECT_TRUE(bomb.m_bPlanted);
    EXPECT_EQ(bomb.m_btPlantedSite, 1);
    // The two site values differ in sign, so the check also catches a reader that takes them as
    // unsigned or swaps them.
    EXPECT_EQ(bomb.m_iSiteProgress[0], -5);
    EXPECT_EQ(bomb.m_iSiteProgress[1], 70);
    EXPECT_EQ(bomb.m_uBombOwner, 501u);
    EXPECT_EQ(bomb.m_uDefuser, 602u);
    EXPECT_TRUE(bomb.m_bPlanterOnSite);
    EXPECT_FALSE(bomb.m_bDefuserOnSite);
    EXPECT_EQ(bomb.m_btRemainSeconds, 33);
    EXPECT_EQ(bomb.m_btMyRow, 1);
    EXPECT_EQ(bomb.m_btMyTeam, 1);
    EXPECT_EQ(bomb.m_uMySeq, 10u);
    EXPECT_FLOAT_EQ(bomb.m_fSpeedBonusTime, 4.0f) << "the reset comes first";
    EXPECT_EQ(bomb.GetRow(0)->m_btWinCount, 2);
    EXPECT_EQ(bomb.GetRow(1)->m_btWinCount, 1);

    ASSERT_EQ(bomb.GetRow(0)->m_vecMembers.size(), 2u) << "the member from before the reset is gone";
    ASSERT_EQ(bomb.GetRow(1)->m_vecMembers.size(), 3u) << "a repeated member overwrites its record";
    // The first member's name fills all 37 bytes and so arrives with no terminator. The store has
    // to end the text itself, or it would run on into the clan name that follows.
    const Mode::ClientData* first = bomb.FindMemberData(0, 601);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::string(first->m_szNickname), std::string(37, 'N')) << "37 characters, not run on";
    EXPECT_STREQ(first->m_szClanName, "Clan601");
    EXPECT_EQ(first->m_btExtra, 601 % 7);
    EXPECT_EQ(first->m_btHero, 5);
    EXPECT_EQ(first->m_btPrimary, 6);
    EXPECT_EQ(first->m_btSecondary, 7);
    EXPECT_EQ(first->m_btGrenade, 8);
    EXPECT_TRUE(first->m_bShowDeath);
    EXPECT_FALSE(bomb.FindMemberData(0, 602)->m_bShowDeath);
    // The second record of 704 carries hero 11 in place of 9. Later data wins, and the member
    // count stays at three.
    EXPECT_EQ(bomb.FindMemberData(1, 704)->m_btHero, 11);
    // Found by the local user number 10, which has to be set before the message is read.
    ASSERT_NE(bomb.GetMyClientData(), nullptr);
    EXPECT_STREQ(bomb.GetMyClientData()->m_szNickname, "Me");

    // Display slots: me first in my row, players next, bots last; the other row from 0.
    const std::vector<std::pair<std::uint8_t, std::uint32_t>> slots[2] = {{{0, 601}, {1, 602}},
                                                                          {{0, 10}, {1, 704}, {2, 703}}};
    // Row 1 arrived as 703, 10, 704. The local player moves to slot 0, player 704 takes slot 1 and
    // bot 703 goes last to slot 2, so slots can be given out only after the whole row is known.
    for (std::uint8_t row = 0; row < 2; ++row)
        for (const auto& [slot, seq] : slots[row])
        {
            SCOPED_TRACE(seq);
            EXPECT_EQ(bomb.FindMemberData(row, seq)->m_btSlot, slot);
            EXPECT_EQ(bomb.FindMemberData(row, seq)->m_btRow, row);
        }
    EXPECT_NE(Cloud::MapData::GetLoadingScene(), nullptr);
}

TEST_F(SceneEntryTest, StartGameBombBlockCutShortOrOverCountedStartsNothing)
{
    Common::GetMyClientData()->uUserSeq = 10;
    const PacketWriter w = BombStart();
    for (std::size_t cut = 1; cut < w.Size(); ++cut)
    {
        SCOPED_TRACE(cut);
        Send(w, cut);
        // A fatal check, so the first cut that wrongly starts a match ends the test, instead of
        // letting the leftover loading screen fail every later cut.
        ASSERT_EQ(Cloud::MapData::GetLoadingScene(), nullptr);
    }
    // A member count beyond the bytes that follow.
    PacketWriter over = StartHead(4, 15);
    // After the state, the row and the win count comes a member count of 4294967295, while a
    // single record follows. The count has to be checked against the bytes left before it is used
    // to make room or to loop.
    over.Raw(std::vector<std::uint8_t>(26, 0)).U8(1).U8(0).U32(0xFFFFFFFFu);
    BombMember(over, 1, 0, "A", 1, true);
    over.U8(0).U32(0).U8(0).U8(0);
    Send(over);
    EXPECT_EQ(Cloud::MapData::GetLoadingScene(), nullptr);
    // A refused block leaves no half-filled row behind: the one complete record after the false
    // count must not be stored either.
    EXPECT_TRUE(Mode::Mgr::GetBomb()->GetRow(0)->m_vecMembers.empty());
}

// Offline the battle stands before the match start is read: its attack permission follows the game
// state read, so a battle royale's waiting room allows no attack.
TEST_F(SceneEntryTest, AnOfflineMatchStartSetsTheStandingBattlesAttackPermission)
{
    // Offline, the first match start makes the battle at once, and the answers sent in the loop
    // then meet a battle that already stands.
    Cloud::NetData::SetIsOffline(true);
    PacketWriter w = StartHead(4, 1);
    w.U8(0);
    Send(w);
    ASSERT_NE(Cloud::MapData::GetGameScene(), nullptr);
    std::vector<std::vector<std::uint8_t>> answers;
    SystemOfflinePacket::SetReceiveFunction(
        [&answers](int, char* data, int length)
        {
            answers.emplace_back(data, data + length);
            return true;
        });
    Common::GetMyClientData()->btCurrentChar = 4;
    // Mode 1 sits between the two battle royale modes, so the permission has to change in both
    // directions.
    for (std::uint8_t mode : {6, 1, 10})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        answers.clear();
        Cloud::MapData::SetMode(mode);
        // Set to the opposite of what is expected: true before modes 6 and 10, false before mode
        // 1. A start that left the permission alone would fail in each pass.
        Cloud::CharData::SetIsPossibleAttack(mode != 1);
        SystemOfflinePacket::SendMoveFieldOK();
        ASSERT_EQ(answers.size(), 1u);
        Send(PacketWriter().Raw(answers[0]));
        // The offline server reports state 1 in mode 1 and state 0 in the battle royale modes, and
        // the permission has to follow that state.
        EXPECT_EQ(Cloud::GameData::GetGameState(), mode == 1 ? 1 : 0);
        EXPECT_EQ(Cloud::CharData::GetIsPossibleAttack(), mode == 1);
    }
    SystemOfflinePacket::SetReceiveFunction(nullptr);
    Cloud::CharData::SetIsPossibleAttack(true);
    // The map data is removed while the battle is still registered, and the battle is unregistered
    // after that.
    UtilMap::RemoveAllMapDatas();
    Cloud::MapData::SetGameScene(nullptr);
    Cloud::NetData::SetIsOffline(false);
}

// The offline server's match start makes the battle at once; the entity objects are told of it.
TEST_F(SceneEntryTest, OfflineStartGameGivesTheEntityObjectsTheirBattle)
{
    Cloud::NetData::SetIsOffline(true);
    // The single object manager, reached through its static pointer; the test must see the
    // instance that the match start itself informs.
    CEntityObjectMgr& objects = *CEntityObjectMgr::m_pThis;
    PacketWriter w = StartHead(4, 1);
    w.U8(0);
    Send(w);
    ASSERT_NE(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(objects.GetGameScene(), Cloud::MapData::GetGameScene());
    // A screen switch resets the managers, and that reset must not leave a pointer to a battle
    // that is about to go.
    objects.Initialize();
    EXPECT_EQ(objects.GetGameScene(), nullptr) << "a new screen forgets it";

    UtilMap::RemoveAllMapDatas(); // the battle before lets go of its map as it would on leaving
    Cloud::MapData::SetGameScene(nullptr);
    Cloud::NetData::SetIsOffline(false);
    Cloud::GameData::SetIsTutorial(true);
    // The same message again, now online but on the tutorial road, which makes the battle by
    // another path. The object manager was cleared above, so the pointer checked below was set by
    // this path.
    Send(w);
    ASSERT_NE(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(objects.GetGameScene(), Cloud::MapData::GetGameScene())
        << "the battle's own start hands itself over";
}

// The tutorial road starts the battle at once, so the freeze flags are handed on there.
TEST_F(SceneEntryTest, StartGameHandsTheFreezeFlagsOnlyOfModeNine)
{
    // One start: the mode, the bytes of its block, and the freeze state expected for the two
    // teams.
    struct Row
    {
        std::uint8_t mode;
        std::vector<std::uint8_t> block;
        bool sarn, tormo;
    };
    const std::vector<Row> rows = {{9, {1, 0}, true, false}, {9, {0, 1}, false, true}, {1, {}, false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(static_cast<int>(row.mode));
        Mode::IceBang& iceBang = *Mode::Mgr::GetIceBang();
        // Set to the opposite of the expected flags. For mode 1 this means that both teams start
        // as frozen, and the start must clear them although its message carries no flags.
        iceBang.SetLobbyStatus(!row.sarn, !row.tormo);
        // The battle before lets go of its map as it would on leaving.
        UtilMap::RemoveAllMapDatas();
        Cloud::MapData::SetGameScene(nullptr);
        Cloud::GameData::SetIsTutorial(true);
        PacketWriter w = StartHead(4, row.mode);
        // The block, if there is one, and then no dropped items. With the empty block of mode 1
        // the 0 follows the head directly.
        w.Raw(row.block).U8(0);
        Send(w);
        ASSERT_NE(Cloud::MapData::GetGameScene(), nullptr);
        EXPECT_EQ(iceBang.IsAllDead(0), row.sarn);
        EXPECT_EQ(iceBang.IsAllDead(1), row.tormo);
    }
}

TEST_F(SceneEntryTest, DisconnectReasonFiveGoesToTheTownElseTheTitle)
{
    // One notice: the reason byte, whether a town is registered, what the town must hear, and
    // whether the title must show its own panel.
    struct Row
    {
        std::uint8_t reason;
        bool withTown;
        std::vector<std::string> townSaw;
        bool titlePanel;
    };
    const std::vector<Row> rows = {// The title's panel stays once shown, so its row comes last.
                                   {5, true, {"town 3"}, false},
                                   {4, true, {}, false},
                                   {0, false, {}, false},
                                   {5, false, {}, true}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.reason) + (row.withTown ? " town" : " title"));
        g_seen.clear();
        pf::Ref<SpyTown> town(pf::Create<SpyTown>());
        // The town exists in every row but is registered only where the row says so. In the others
        // its silence shows that the notice goes by the registered town.
        Cloud::MapData::SetTownScene(row.withTown ? town.get() : nullptr);
        PacketWriter w;
        w.U8(93).U8(row.reason);
        Send(w);
        // Reason 5 reaches a registered town as a disconnect of tag 3. Reasons 4 and 0 must reach
        // neither the town nor the title's panel.
        EXPECT_EQ(g_seen, row.townSaw);
        EXPECT_EQ(title->getChildByTag(CommonScene::kTagDisconnectPopup) != nullptr, row.titlePanel);
        Cloud::MapData::SetTownScene(nullptr);
    }
}

// Puts a battle on top of the running title, so that a pop has a scene to return to. The selected
// connection is 5, which lets a test see whether an exit changed it.
class BattleRoyalExitTest : public SceneEntryTest
{
protected:
    void SetUp() override
    {
        SceneEntryTest::SetUp();
        pf::Stage::Get().runWithScene(host);
        PushBattle();
        Cloud::NetData::SetSelectedNetTag(5);
    }
    // The stage owns the pushed battle: once popped it is gone.
    void PushBattle()
    {
        battle = pf::Create<GameScene>();
        pf::Stage::Get().pushScene(FrameworkScene::createScene(battle, SCENE_TYPE_GAME));
        // Lets the stage carry out the push before the battle is registered. From then on the
        // battle pointer is borrowed: after a pop it may be compared but no longer used.
        rig->Advance();
        Cloud::MapData::SetGameScene(battle);
    }
    GameScene* battle = nullptr;
};

TEST_F(BattleRoyalExitTest, OutsideABattleRoyalBothExitsDoNothing)
{
    // Both messages are complete, so the missing battle royale flag is the one thing that stops
    // them. The battle and the connection must stay as they were.
    for (std::uint8_t opcode : {231, 247})
    {
        SCOPED_TRACE(static_cast<int>(opcode));
        PacketWriter w;
        w.U8(opcode).U8(0);
        Send(w);
        EXPECT_EQ(Cloud::MapData::GetGameScene(), battle);
        EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 5);
    }
}

TEST_F(BattleRoyalExitTest, LostDataServerPopsTheBattleAndTellsOnce)
{
    Cloud::GameData::SetIsPlayingBattleRoyal(true);
    PacketWriter w;
    w.U8(231);
    Send(w);
    // The pop takes a frame to show on the stage, so the running scene is checked after this step.
    rig->Advance();
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(pf::Stage::Get().getRunningScene(), host);
    // The selection moves from 5 to 2, as the connection that carried the battle is the one that
    // was lost.
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);
    EXPECT_EQ(Cloud::NetData::GetLobbyMessageMode(), 17);
    EXPECT_TRUE(title->IsMessageOn());

    // While mode 17 stands a second loss pops the battle again but does not show the notice again.
    pf::SceneNode* notice = title->getChildByTag(24);
    ASSERT_NE(notice, nullptr);
    // Hidden by hand while its mode stays 17. If the second loss showed the notice again it would
    // become visible, and the last check would fail.
    notice->setVisible(false);
    PushBattle();
    // The new battle's start took its kind from the connection, now the game server's.
    Cloud::GameData::SetIsPlayingBattleRoyal(true);
    Send(w);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_FALSE(notice->isVisible());
}

TEST_F(BattleRoyalExitTest, LeavingABattleRoyalPopsTheBattleAndIgnoresItsByte)
{
    Cloud::GameData::SetIsPlayingBattleRoyal(true);
    PacketWriter w;
    w.U8(247);
    // Sent first without the byte after the opcode, and nothing may happen. The same writer then
    // gets its byte and is sent again, this time to take effect; its value, 9, plays no part.
    Send(w);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), battle) << "the byte is required";
    w.U8(9);
    Send(w);
    rig->Advance();
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    EXPECT_EQ(pf::Stage::Get().getRunningScene(), host);
    // This is where leaving differs from losing the data server: the battle goes in both cases,
    // but here tag 5 remains selected.
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 5) << "the connection stays";
}

TEST_F(SceneEntryTest, ServerEndIsRecorded)
{
    PacketWriter w;
    // The opcode is the whole message, so the handler must not wait for more bytes.
    w.U8(58);
    Send(w);
    EXPECT_TRUE(Cloud::NetData::GetIsEndServer());
}

} // namespace
