// Account updates through the title's receiver, with spy town windows: item options, party, toy
// state, the server's tables, the season pass and the mission lists.
#include "TitleFixture.h"
#include "ui/TownSpies.h"

#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "Town/TownToyObject.h"
#include "UI/Events/UIPopupPassMission.h"
#include "UI/Shop/UIEquipShop.h"
#include "UI/Social/UIPopupCommunicationBox.h"
#include "UI/Town/UIAlert.h"
#include "support/LoopbackServer.h"
#include "support/PacketWriter.h"
#include "support/ServerCodec.h"

#include "pf/Model3D.h"
#include "pf/Stage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using testsupport::PacketWriter;
using Tag = UITag::Town;

// Overrides the shop's hook and does not call the base, so the shop's own reaction is replaced by
// one line of text. The tests compare that line as a whole, arguments included.
class SpyEquipShop : public UIEquipShop
{
public:
    void OnBuyOptionRecvedFromServer(std::uint8_t hero, std::uint8_t part, std::uint8_t item,
                                     std::uint8_t value) override
    {
        Rec("Equip.Option(" + Str(hero) + "," + Str(part) + "," + Str(item) + "," + Str(value) + ")");
    }
};

class SpyPassRewards : public SpyPass
{
public:
    void OnGetItemReceiveServer(std::uint8_t pass, std::uint8_t type, int item, int value) override
    {
        Rec("Pass.OnGetItem(" + Str(pass) + "," + Str(type) + "," + Str(item) + "," + Str(value) + ")");
    }
};

class SpyCommunicationBox : public UIPopupCommunicationBox
{
public:
    void RefreshItem() override { Rec("Box.RefreshItem"); }
};

// Adds the picture calls to the reward spy. Of the rectangle only x, y and width are written, so
// "Reward.Custom(basic33_a4.pvr.ccz,0,80,80)" means x 0, y 80, width 80; the height and the last
// argument are not checked.
class SpyRewardPictures : public SpyRewardNotify
{
public:
    void PushBackCustomRewardData(const std::string& texture, const pf::Rect2& rect,
                                  const std::string&) override
    {
        Rec("Reward.Custom(" + texture + "," + Str(int(rect.origin.x)) + "," + Str(int(rect.origin.y)) + "," +
            Str(int(rect.size.width)) + ")");
    }
    void SetMotionImage(int motion) override { Rec("Reward.SetMotionImage(" + Str(motion) + ")"); }
};

// Keeps only the text and the button label, so an alert reads "Alert(text,OK)" in the call list.
class SpyAlert : public UIAlert
{
public:
    void SetInfo(const stAlert& alert) override
    {
        Rec("Alert(" + alert.strText + "," + alert.strButtonLabel + ")");
    }
};

class SpyMissions : public UIPopupPassMission
{
public:
    void Refresh() override { Rec("Missions.Refresh"); }
};

// Feeds message bodies to the title's receiver and checks three results: the player's data, the
// calls the spy windows wrote down and, where a test connects one, what a loopback server
// received.
class AccountUpdateTest : public lobbytest::TitleFixture
{
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        Calls().clear();
        // The table of window makers is shared. Resetting it here and in TearDown keeps the spies
        // that EnterTown() puts into it from reaching other tests.
        UIMediatorTown::ResetTable();
        // The handlers look items, heroes, passes, missions and texts up in these tables, so a
        // table that fails to load ends the test here and not later with a misleading mismatch.
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        ASSERT_TRUE(ReferenceManager::Character.Initialize());
        ASSERT_TRUE(ReferenceManager::Pass.Initialize());
        ASSERT_TRUE(ReferenceManager::Mission.Initialize());
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(22));
    }
    void TearDown() override
    {
        if (server)
        {
            // The shared pointer is cleared before the manager is destroyed, so nothing can reach
            // a dead manager through NetData. The client side then closes before the server it
            // talks to.
            Cloud::NetData::SetTCPSocketManager(nullptr);
            manager.reset();
            server.reset();
        }
        Cloud::MapData::SetTownScene(nullptr);
        UIMediatorTown::ResetTable();
        // Some tests point this at a UserInfor on their own stack. A failed ASSERT can skip their
        // own clearing, so it is cleared here as well.
        UserInfoManager::MyClient = nullptr;
        Cloud::GameData::SetPartyMasterUserSequence(0);
        Cloud::GameData::SetPartyInviteUserSequence(0);
        // These managers keep their state between tests. Releasing them makes the next test begin
        // with fresh season, mission and communication data.
        PassMgr::Release();
        MissionMgr::Release();
        Communication::Release();
        ReferenceManager::Pass.Release();
        ReferenceManager::Mission.Release();
        ReferenceManager::Character.Release();
        ReferenceManager::Item.Release();
        isSeasonSetting = false;
        TitleFixture::TearDown();
    }

    // A town above the title, its windows of these tags made as spies.
    void EnterTown()
    {
        // The spies are entered in the table before the town is created, because the town's
        // windows are made from that table; a later entry would miss windows already built.
        TownFixture::Put<SpyEquipShop>(Tag::UIEquipShop);
        TownFixture::Put<SpyPassRewards>(Tag::UISarTorPass);
        TownFixture::Put<SpyRewardPictures>(Tag::UIRewardNotify);
        TownFixture::Put<SpyAlert>(Tag::UIAlert);
        TownFixture::Put<SpyFriend>(Tag::UIPopupLobbyFriend);
        TownFixture::Put<SpyMissions>(Tag::UIPopupPassMission);
        town = pf::Create<TestTown>();
        pf::Stage::Get().runWithScene(host); // the title stays beneath the town
        pf::Stage::Get().pushScene(FrameworkScene::createScene(town, SCENE_TYPE_TOWN));
        Cloud::MapData::SetTownScene(town);
        rig->Advance();
        ASSERT_NE(TownScene::mediator, nullptr);
        // Building the town may call the spies too. Clearing the list here leaves only what the
        // messages of the test itself cause.
        Calls().clear();
    }
    // cut is the number of bytes to deliver, not the number to drop, and 0 stands for the whole
    // body. Size() - 1 therefore loses just the last byte.
    void Send(const PacketWriter& w, std::size_t cut = 0) { Receive(w.Bytes(), cut); }
    // Looks for the whole text of a call anywhere in the list. Tests that care about order or
    // about extra calls compare Calls() itself.
    static bool Has(const std::string& call)
    {
        for (const std::string& c : Calls())
            if (c == call)
                return true;
        return false;
    }

    // The game connection (tag 2) on a loopback server, to read what the handlers send.
    void ConnectGameServer()
    {
        server = std::make_unique<testsupport::LoopbackServer>();
        ASSERT_TRUE(server->IsListening());
        manager = std::make_unique<TCPSocketManager>();
        bool connected = false;
        // Refers to a local variable, so the callback is removed again before the function ends.
        manager->m_fnConnect = [&connected](int, bool ok) { connected = ok; };
        Cloud::NetData::SetTCPSocketManager(manager.get());
        manager->createSocket(testsupport::LoopbackServer::kAddress, server->Port(), 2, 0.0f, 0);
        // Client and server share this thread, so each round moves both ends a step. The limit
        // turns a connection that never comes up into a failed ASSERT and not an endless loop.
        for (int i = 0; i < 5000 && !connected; ++i)
        {
            manager->update(1.0f / 30.0f);
            server->Accept();
        }
        manager->m_fnConnect = nullptr;
        ASSERT_TRUE(connected);
    }
    // The opcodes of the messages the server received since the last call.
    std::vector<int> SentOpcodes()
    {
        // Pumps repeatedly, because data just sent may need several reads before all of it has
        // arrived.
        for (int i = 0; i < 50; ++i)
            server->Pump(0);
        auto frames = servercodec::DecodeStream(server->Received(0));
        // Emptying the buffer limits the next call to newer messages. A test can also call this
        // function and ignore the result to discard what was sent during its preparation.
        server->ClearReceived(0);
        std::vector<int> opcodes;
        if (!frames)
            ADD_FAILURE() << "the client's stream does not decode";
        else
            for (auto& f : *frames)
                opcodes.push_back(f.body.empty() ? -1 : f.body[0]);
        return opcodes;
    }

    TestTown* town = nullptr;
    std::unique_ptr<testsupport::LoopbackServer> server;
    std::unique_ptr<TCPSocketManager> manager;
};

// ---- 67: item options ----

TEST_F(AccountUpdateTest, OneOptionChangeOnlyWhileTheEquipmentShopShows)
{
    // The part is the item type - 2 as the purchase sent it: 4 is the helmet (slot 3), 5 the hair
    // (slot 4), 3 the grenade (no slot).
    struct Row
    {
        const char* name;
        bool shopShown;
        std::uint8_t hero;
        std::uint8_t part;
        // The costume slot expected to change, or -1 when the part has none. mapped says whether
        // the option is stored for the hero at all, and equipped whether the item being worn takes
        // it over too.
        int slot;
        bool mapped;
        bool equipped;
    };
    // Each row departs from the accepted second row in one respect. With the shop closed not even
    // the option map changes, and hero 29 lies just past the last hero, 28.
    const Row rows[] = {
        {"shop closed", false, 5, 4, 3, false, false},
        {"selected hero's worn item", true, 5, 4, 3, true, true},
        {"another hero's change", true, 6, 4, 3, true, false},
        {"hero 29", true, 29, 4, 3, false, false},
        {"part 5", true, 5, 5, 4, true, true},
        {"part 3", true, 5, 3, -1, false, false},
        {"part 6", true, 5, 6, -1, false, false},
    };
    EnterTown();
    // The shop opens once its cells are built, one tab a frame.
    rig->AdvanceFrames(UIEquipShop::kTabCount + 1);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MyClientData& me = *Common::GetMyClientData();
        me = MyClientData{};
        me.btCurrentChar = 5;
        // Records are indexed by hero number minus one, so these are heroes 5 and 6. Both wear
        // item 41 in both slots, which leaves the selection of hero 5 as the only reason for their
        // different results.
        for (int hero : {4, 5})
        {
            me.stRecord[hero].btCostume[3] = 41;
            me.stRecord[hero].btCostume[4] = 41;
        }
        UserInfor mine;
        // For the other heroes there is no player record, so the handler also has to get through
        // the message without one.
        UserInfoManager::MyClient = row.hero == 5 ? &mine : nullptr; // the record may be missing
        if (row.shopShown)
            TownScene::mediator->Show(Tag::UIEquipShop, true);
        else
            TownScene::mediator->Hide(Tag::UIEquipShop);
        Calls().clear();
        PacketWriter w;
        // The body after the opcode is: kind 1 for a single change, hero, part, item 41, option
        // value 3.
        w.U8(67).U8(1).U8(row.hero).U8(row.part).U8(41).U8(3);
        Send(w);
        // The checks index the arrays with hero - 1, so they are made only for heroes 1 to 28. For
        // hero 29 just the missing shop call is checked.
        if (row.hero >= 1 && row.hero <= 28)
        {
            for (int slot = 0; slot < 5; ++slot)
            {
                const bool here = slot == row.slot;
                // All five slots are examined, so an option stored in a wrong slot fails as well
                // as one that is missing.
                EXPECT_EQ(me.mapCostumeOption[row.hero - 1][slot].count(41) == 1, here && row.mapped) << slot;
                EXPECT_EQ(me.stRecord[row.hero - 1].btCostumeOption[slot], here && row.equipped ? 3 : 0)
                    << slot;
                EXPECT_EQ(mine.btCostumeVariant[slot], here && row.equipped ? 3 : 0) << slot;
            }
        }
        EXPECT_EQ(Has("Equip.Option(" + Str(row.hero) + "," + Str(row.part) + ",41,3)"), row.mapped);
        // mine ends with this round of the loop, so the shared pointer must not outlive it.
        UserInfoManager::MyClient = nullptr;
    }
}

TEST_F(AccountUpdateTest, BulkOptionsFillTheMapsAndStayInStep)
{
    MyClientData& me = *Common::GetMyClientData();
    me.btCurrentChar = 2;
    // Hero 2 is selected and wears item 7 in part 0. The option sent for item 7 must therefore
    // reach both the map and the worn item, while those for items 8 and 9 reach the map only.
    me.stRecord[1].btCostume[0] = 7;
    PacketWriter w;
    // Kind 2 holds one block per hero: the hero number, then for each of the five parts a count
    // followed by that many pairs of item and option. A count of 0 is still sent, so a reader that
    // skips one loses its place in everything after it.
    w.U8(67).U8(2);
    // hero 2: one pair for part 0 (its worn item), two for part 3
    w.U8(2).U8(1).U8(7).U8(4).U8(0).U8(0).U8(2).U8(8).U8(1).U8(9).U8(2).U8(0);
    // hero 0 is not a hero: its pairs are read past
    w.U8(0).U8(1).U8(7).U8(9).U8(0).U8(0).U8(0).U8(0);
    // hero 3 with all five counts 0
    w.U8(3).U8(0).U8(0).U8(0).U8(0).U8(0);
    // hero 4, cut inside its second pair
    w.U8(4).U8(2).U8(5).U8(6).U8(10);
    Send(w);
    // The index is the hero number minus one, so hero 2 is found at 1. These values also show that
    // hero 2's five lists were read in step, since part 3 comes after two empty parts.
    EXPECT_EQ(me.mapCostumeOption[1][0].at(7), 4);
    EXPECT_EQ(me.mapCostumeOption[1][3].at(8), 1);
    EXPECT_EQ(me.mapCostumeOption[1][3].at(9), 2);
    EXPECT_EQ(me.stRecord[1].btCostumeOption[0], 4);
    EXPECT_EQ(me.stRecord[1].btCostumeOption[3], 0) << "part 3 wears another item";
    // Hero 3 follows the rejected hero 0. Had the pairs of hero 0 not been read past, their bytes
    // would have been taken for later blocks.
    for (int part = 0; part < 5; ++part)
        EXPECT_TRUE(me.mapCostumeOption[2][part].empty());
    EXPECT_EQ(me.mapCostumeOption[3][0].at(5), 6) << "a cut pair list keeps the pairs before it";
    EXPECT_EQ(me.mapCostumeOption[3][0].count(10), 0u);
}

// The selected hero's worn hair (item 1 of item type 7, part index 4) changes its look on the
// player's model; another hero's change of the same item does not.
TEST_F(AccountUpdateTest, BulkOptionsRefreshTheSelectedHerosModel)
{
    MyClientData& me = *Common::GetMyClientData();
    me.btCurrentChar = 2;
    me.stRecord[1].btCostume[4] = 1;
    // Hero 3 wears the same item as the selected hero 2, so only the hero number in the message
    // can keep the model unchanged the first time.
    me.stRecord[2].btCostume[4] = 1;
    pf::Ref<pf::ModelNode> model(pf::ModelNode::create("cs_hair_spiky"));
    ASSERT_NE(model.get(), nullptr);
    UserInfor mine;
    mine.pCharModel = model.get();
    UserInfoManager::MyClient = &mine;
    // Reads the texture from the mesh on each call, so it can be compared before and after every
    // message.
    const auto texture = [&] { return model->getMeshByName("option")->getTextureFile(); };
    const std::string before = texture();

    PacketWriter other;
    // Four zero counts skip parts 0 to 3; then part 4 has one pair, item 1 with option 3. The
    // second message differs from this one only in its hero number.
    other.U8(67).U8(2).U8(3).U8(0).U8(0).U8(0).U8(0).U8(1).U8(1).U8(3);
    Send(other);
    EXPECT_EQ(texture(), before);

    PacketWriter mineBody;
    mineBody.U8(67).U8(2).U8(2).U8(0).U8(0).U8(0).U8(0).U8(1).U8(1).U8(3);
    Send(mineBody);
    // Option 3 shows up in the name of the texture as well as in the worn item's option, so the
    // data and the model changed together.
    EXPECT_EQ(texture(), "cap_red_3.png");
    EXPECT_EQ(me.stRecord[1].btCostumeOption[4], 3);
    UserInfoManager::MyClient = nullptr;
}

// The town's loading overlay, shown while the player waits on a purchase, closes on its answer.
TEST_F(AccountUpdateTest, AnswersThatCloseTheTownsLoadingOverlay)
{
    struct Row
    {
        const char* name;
        std::function<void(PacketWriter&)> body;
        // Whether the message is an answer that ends the wait. The option change closes the
        // overlay even when the shop is shut or the body breaks off after the hero, so a bad
        // answer cannot leave the player stuck behind it.
        bool closes;
    };
    const std::vector<Row> rows = {
        {"one option change, shop closed", [](PacketWriter& w) { w.U8(67).U8(1).U8(5).U8(4).U8(41).U8(3); },
         true},
        {"one option change cut short", [](PacketWriter& w) { w.U8(67).U8(1).U8(5); }, true},
        {"bulk options", [](PacketWriter& w) { w.U8(67).U8(2).U8(3).U8(0).U8(0).U8(0).U8(0).U8(0); }, false},
        {"refused pass purchase", [](PacketWriter& w) { w.U8(196).U8(3).U8(7); }, true},
        {"pass level purchase", [](PacketWriter& w) { w.U8(196).U8(4).U8(0).U32(1); }, false},
    };
    EnterTown();
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        town->ShowLoadingPopup();
        ASSERT_NE(town->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);
        PacketWriter w;
        row.body(w);
        Send(w);
        EXPECT_EQ(town->getChildByTag(CommonScene::kTagLoadingPopup) == nullptr, row.closes);
        // Removes the overlay in the rows that are expected to leave it up, so that each row
        // starts with one of its own.
        town->CloseLoadingPopup();
    }
}

// ---- 81, 249-251: party ----

TEST_F(AccountUpdateTest, PartyMessages)
{
    struct Row
    {
        const char* name;
        std::function<void(PacketWriter&)> body;
        std::function<void(const MyClientData&)> check;
        // The one call expected to be among those recorded, or null when the message must not
        // touch any window.
        const char* call;
    };
    // All rows start with master 900, invite 901 and user 33 in slot 2. User 901 leaving changes
    // nothing, because message 81 is compared with the master only. User 34 is in no slot, so slot
    // 2 keeps its member.
    const std::vector<Row> rows = {
        {"master left", [](PacketWriter& w) { w.U8(81).U32(900); },
         [](const MyClientData&)
         {
             EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), 0u);
             EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u);
         },
         nullptr},
        {"another user left", [](PacketWriter& w) { w.U8(81).U32(901); },
         [](const MyClientData&) { EXPECT_EQ(Cloud::GameData::GetPartyMasterUserSequence(), 900u); },
         nullptr},
        {"reset", [](PacketWriter& w) { w.U8(250); },
         [](const MyClientData&) { EXPECT_EQ(Cloud::GameData::GetPartyInviteUserSequence(), 0u); }, nullptr},
        {"join", [](PacketWriter& w) { w.U8(251).U32(33); },
         [](const MyClientData& me) { EXPECT_EQ(me.stParty[2].btFlag, 1); }, "Friend.UpdateTeamList"},
        {"leave", [](PacketWriter& w) { w.U8(249).U32(33); },
         [](const MyClientData& me)
         {
             EXPECT_EQ(me.stParty[2].uUserSeq, 0u);
             EXPECT_EQ(me.stParty[2].szNickname[0], '\0');
         },
         "Friend.CheckTeamDestroy"},
        {"no such member", [](PacketWriter& w) { w.U8(249).U32(34); },
         [](const MyClientData& me) { EXPECT_EQ(me.stParty[2].uUserSeq, 33u); }, nullptr},
    };
    EnterTown();
    // Its party list follows only while it shows.
    TownScene::mediator->GetValidUI<UIPopupLobbyFriend>(Tag::UIPopupLobbyFriend)->Show(true);
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        MyClientData& me = *Common::GetMyClientData();
        // Filled in again for each row, since the leave message empties the slot. The flag starts
        // at 0, so the 1 seen after a join comes from the message.
        me.stParty[2] = {33, 0, "Mika", 4, 0, 0};
        Cloud::GameData::SetPartyMasterUserSequence(900);
        Cloud::GameData::SetPartyInviteUserSequence(901);
        Calls().clear();
        PacketWriter w;
        row.body(w);
        Send(w);
        row.check(me);
        // Works in both directions: a row without an expected call fails on any call, and a row
        // with one fails on silence.
        EXPECT_EQ(Calls().empty(), row.call == nullptr);
        if (row.call)
        {
            EXPECT_TRUE(Has(row.call));
        }
    }
}

TEST_F(AccountUpdateTest, TheMasterLeavingEndsThePartyBanner)
{
    EnterTown();
    pf::SceneNode* banner = pf::Create<pf::SceneNode>();
    // A plain node under the banner's tag is enough here. The banner is expected to be hidden, and
    // the town still holds it as a child when its visibility is read.
    town->addChild(banner, 20000, TownScene::kTagPartyBanner);
    Cloud::GameData::SetPartyMasterUserSequence(900);
    PacketWriter w;
    w.U8(81).U32(900);
    Send(w);
    EXPECT_FALSE(banner->isVisible());
}

// ---- 142: toy state ----

TEST_F(AccountUpdateTest, ToyStateBytesAndTheToyLock)
{
    EnterTown();
    MyClientData& me = *Common::GetMyClientData();
    // Gives index 0 a value other than the one sent, so the overwrite can be seen.
    me.btHeroState[0] = 9;
    me.btCurrentChar = 3;
    pf::ModelNode* model = pf::Create<pf::ModelNode>();
    town->addChild(model);
    auto* toy = pf::Create<TownToyObject>(3);
    // The toy hangs on the model that MyClient carries, and its button sits in the town. The lock
    // checked below is a child of that button, so a change of state has to travel from the message
    // to the button.
    model->addChild(toy, 0, 2006);
    pf::Button* button = toy->CreateToyButton(static_cast<TAG_TOY>(3));
    town->addChild(button);
    UserInfor mine;
    mine.pCharModel = model;
    UserInfoManager::MyClient = &mine;
    pf::SceneNode* lock = button->getChildByTag(TownToyObject::kLockIconTag);
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->isVisible()) << "hero 3 owns nothing yet";

    PacketWriter w;
    // A count of 4 is followed by pairs of index and state: 0 gets 2, 29 gets 77, 3 gets 8, 28
    // gets 1. The rejected 29 stands ahead of two valid pairs, which shows that its state byte is
    // consumed.
    w.U8(142).I32(4).U8(0).U8(2).U8(29).U8(77).U8(3).U8(8).U8(28).U8(1);
    Send(w);
    EXPECT_EQ(me.btHeroState[0], 2) << "index 0 overwrites the town number";
    EXPECT_EQ(me.btHeroState[3], 8);
    EXPECT_EQ(me.btHeroState[28], 1) << "index 29 is skipped and the reading stays in step";
    EXPECT_FALSE(lock->isVisible()) << "bit 8 of the selected hero's byte: the pogo stick is owned";

    PacketWriter unlock;
    // A state of 0 replaces the earlier 8 and is not merged with it, so ownership can be taken
    // back and the lock returns.
    unlock.U8(142).I32(1).U8(3).U8(0);
    Send(unlock);
    EXPECT_TRUE(lock->isVisible()) << "no longer owned";

    // The selected hero 0 reads no byte of its own: the town number's bit 8 owns nothing.
    me.btCurrentChar = 0;
    PacketWriter townByte;
    townByte.U8(142).I32(1).U8(0).U8(8);
    Send(townByte);
    EXPECT_TRUE(lock->isVisible());
    UserInfoManager::MyClient = nullptr;
}

// ---- 200: the server's tables ----

StCharacterData Hero(std::int32_t number, std::int32_t price)
{
    // The braces zero all other fields, so the bytes sent raw later are defined.
    StCharacterData hero{};
    hero.m_nHeroNumber = number;
    hero.m_nPrice = price;
    return hero;
}

StWeaponData Weapon(std::int32_t key)
{
    StWeaponData weapon{};
    weapon.m_nKey = key;
    // The item number is made from the last two digits of the key, so key 4711 gives item 11.
    weapon.m_nItemNumber = key % 100;
    return weapon;
}

TEST_F(AccountUpdateTest, GameTablesReplaceBothTablesThenAnswer)
{
    ConnectGameServer();
    PacketWriter w;
    // Each table is a 64-bit record count followed by the records as raw bytes, heroes first and
    // weapons second.
    w.U8(200).U64(3);
    for (const StCharacterData& hero : {Hero(2, 100), Hero(9, 200), Hero(2, 300)})
        w.Raw(&hero, sizeof hero);
    w.U64(1);
    const StWeaponData weapon = Weapon(4711);
    w.Raw(&weapon, sizeof weapon);
    Send(w);
    const auto& heroes = ReferenceManager::Character.Characters();
    // The record count includes duplicates, while the data count is the number of distinct keys:
    // heroes 2, 9 and 2 make three records but two entries.
    EXPECT_EQ(heroes.GetRecordCount(), 3u);
    EXPECT_EQ(heroes.GetDataCount(), 2);
    ASSERT_NE(heroes.GetData(2), nullptr);
    const std::int32_t price = heroes.GetData(2)->m_nPrice; // copied: the records are packed
    EXPECT_EQ(price, 300) << "a later duplicate key wins";
    EXPECT_EQ(ReferenceManager::Item.Weapons().GetRecordCount(), 1u);
    EXPECT_NE(ReferenceManager::Item.Weapons().GetData(4711), nullptr);
    // Message 208 is the answer sent once the tables are in place. The next test expects no such
    // answer when they are refused.
    EXPECT_EQ(SentOpcodes(), std::vector<int>{208});
}

TEST_F(AccountUpdateTest, GameTablesThatDoNotHoldBothBlocksKeepBothTables)
{
    ConnectGameServer();
    // Counts are taken before any message, so each row can show that the tables in use are still
    // the loaded ones.
    const std::uint64_t heroCount = ReferenceManager::Character.Characters().GetRecordCount();
    const std::uint64_t weaponCount = ReferenceManager::Item.Weapons().GetRecordCount();
    const StCharacterData hero = Hero(2, 100);
    const StWeaponData weapon = Weapon(4711);
    struct Row
    {
        const char* name;
        std::function<void(PacketWriter&)> body;
    };
    // In the second and third rows the hero block is complete and only the weapon part is faulty,
    // so both blocks must be checked before either table is replaced. In the last row the byte
    // size for that count does not fit in 64 bits, so the length check has to hold up against
    // overflow too.
    const std::vector<Row> rows = {
        {"a hero count beyond the body", [&](PacketWriter& w) { w.U64(1ull << 40).Raw(&hero, sizeof hero); }},
        {"a short weapon block",
         [&](PacketWriter& w) { w.U64(1).Raw(&hero, sizeof hero).U64(2).Raw(&weapon, sizeof weapon); }},
        {"no weapon count", [&](PacketWriter& w) { w.U64(1).Raw(&hero, sizeof hero).U8(1); }},
        {"a weapon count beyond the body",
         [&](PacketWriter& w) { w.U64(0).U64(~0ull).Raw(&weapon, sizeof weapon); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        PacketWriter w;
        w.U8(200);
        row.body(w);
        Send(w);
        EXPECT_EQ(ReferenceManager::Character.Characters().GetRecordCount(), heroCount);
        EXPECT_EQ(ReferenceManager::Item.Weapons().GetRecordCount(), weaponCount);
        EXPECT_TRUE(SentOpcodes().empty());
    }
}

// ---- 196: the season pass ----

PacketWriter PassRecord(std::uint8_t clears, std::uint32_t season)
{
    PacketWriter w;
    // After the clear count come the purchase bits, three words of reward bits, one for each pass
    // type, and last the season. The tests read back 1 for the purchase bits and 1 for the second
    // reward word.
    w.U8(196).U8(0).U8(0).U32(77).U8(clears).U8(1).U32(0x3).U32(0x1).U32(0).U32(season);
    return w;
}

TEST_F(AccountUpdateTest, EveryPassRecordResetsTheSeasonAndRebuildsTheTabs)
{
    EnterTown();
    Common::GetMyClientData()->btCurrentChar = 0;
    Send(PassRecord(12, 11));
    PassMgr* pass = PassMgr::GetInstance();
    EXPECT_EQ(ReferenceManager::Pass.GetCurrentSeason(), 11);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 12);
    EXPECT_EQ(pass->GetUserPassInfo().btPurchaseBits, 1);
    EXPECT_EQ(pass->GetUserPassInfo().dwRewardBits[1], 1u);
    EXPECT_FALSE(pass->GetNeedUpdateUI()) << "the town was told";
    EXPECT_TRUE(Has("Pass.RefreshPassData"));
    EXPECT_EQ(Communication::GetInstance()->GetCommunicationDataList(COMMUNICATION_EMOTICON).size(), 33u);

    // The second record comes with its own season reset, so it is stored; the tabs are built again,
    // now for hero 3, who owns no table item.
    Common::GetMyClientData()->btCurrentChar = 3;
    // The season is 11 again and only the clear count differs, so the update to 40 shows that a
    // repeated season does not block the record.
    Send(PassRecord(40, 11));
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 40);
    const auto& sprays = Communication::GetInstance()->GetCommunicationDataList(COMMUNICATION_SPRAY);
    ASSERT_EQ(sprays.size(), size_t{Communication::Max_Spray} + 2)
        << "the season gives spray 1, spray 2 is sold for gold and spray 3 comes with another season";
    EXPECT_EQ(sprays.back().btCharacter, 3);

    PacketWriter cut = PassRecord(60, 11);
    // Only the last byte of the season is missing, and the clear count of 60 arrives whole. It
    // must still be ignored, so the record is stored only once all of it could be read.
    Send(cut, cut.Size() - 1);
    EXPECT_EQ(pass->GetUserPassInfo().btClearCount, 40) << "a record cut short changes nothing";

    PacketWriter bits;
    // Kind 1 replaces the reward bits of a single pass type, here type 2, without sending the rest
    // of the record.
    bits.U8(196).U8(0).U8(1).U8(2).U32(0x55);
    Send(bits);
    EXPECT_EQ(pass->GetUserPassInfo().dwRewardBits[2], 0x55u);
}

TEST_F(AccountUpdateTest, CurrencyRewardsSetTheTotalsAndNoticeOnlyGrowth)
{
    EnterTown();
    MyClientData& me = *Common::GetMyClientData();
    struct Row
    {
        const char* name;
        std::int32_t dia;
        std::int32_t gold;
        std::size_t cut; // bytes left off the end
        // The totals expected after the message. The body carries the whole amount ever earned,
        // not the amount added.
        int diaEarn;
        int goldEarn;
        std::vector<std::string> calls;
    };
    // The earned totals start at 100 diamonds and 2000 gold, so 150 and 2500 announce gains of 50
    // and 500, gold first. A total that stays equal or falls is stored without a notice. The last
    // row loses one byte of the gold total, and then the complete diamond total is not taken
    // either.
    const std::vector<Row> rows = {
        {"both grew",
         150,
         2500,
         0,
         150,
         2500,
         {"Reward.SetType(0)", "Reward.ClearImages", "Reward.SetRewardImageNormal(6,500)", "Reward.Show",
          "Pass.UpdateGold", "Reward.SetType(0)", "Reward.ClearImages", "Reward.SetRewardImageNormal(1,50)",
          "Reward.Show", "Pass.UpdateDia", "Pass.RefreshPassData"}},
        {"totals not grown", 100, 1900, 0, 100, 1900, {"Pass.RefreshPassData"}},
        // Each total alone unchanged while the other falls, then both up by one.
        {"gold unchanged, diamonds falling", 90, 2000, 0, 90, 2000, {"Pass.RefreshPassData"}},
        {"both up by one",
         101,
         2001,
         0,
         101,
         2001,
         {"Reward.SetType(0)", "Reward.ClearImages", "Reward.SetRewardImageNormal(6,1)", "Reward.Show",
          "Pass.UpdateGold", "Reward.SetType(0)", "Reward.ClearImages", "Reward.SetRewardImageNormal(1,1)",
          "Reward.Show", "Pass.UpdateDia", "Pass.RefreshPassData"}},
        {"cut short totals", 300, 3000, 1, 100, 2000, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        me.iDiaBase = 10;
        me.iDiaEarn = 100;
        me.iDiaSpend = 30;
        me.iGoldEarn = 2000;
        me.iGoldSpend = 500;
        Calls().clear();
        PacketWriter w;
        w.U8(196).U8(2).I32(21).I32(row.dia).I32(row.gold);
        // Send() expects the length to keep, so the bytes to leave off are subtracted; with none
        // left off this is the full size.
        Send(w, w.Size() - row.cut);
        EXPECT_EQ(me.iDiaEarn, row.diaEarn);
        EXPECT_EQ(me.iGoldEarn, row.goldEarn);
        if (row.cut == 0)
        {
            // What the player holds is base plus earned minus spent: for the first row 10 + 150 -
            // 30 = 130 diamonds and 2500 - 500 = 2000 gold. The row cut short is left out, because
            // nothing resets these two sums between rows and they may still hold the values of the
            // row before.
            EXPECT_EQ(me.iDia, 10 + row.diaEarn - 30);
            EXPECT_EQ(me.iGold, row.goldEarn - 500);
        }
        EXPECT_EQ(Calls(), row.calls);
    }
}

TEST_F(AccountUpdateTest, ItemRewardsEquipAndShowTheirPictures)
{
    EnterTown();
    // Basic and VIP rewards go to the current hero, the hero track's to the pass's hero.
    Common::GetMyClientData()->btCurrentChar = 4;
    // The hero of the hero track is the low byte of that pass's season value, so the expected text
    // is computed from the table and does not depend on one season.
    const std::string passHero = Str(PassMgr::GetInstance()->GetSeasonData(PASS_TYPE_HERO).usSeason & 0xFF);
    struct Row
    {
        const char* name;
        std::int32_t type;
        std::uint8_t pass;
        std::uint32_t item;
        std::vector<std::string> calls;
    };
    // Type 2 is an item of the item table, and 100, 101 and 102 are spray, emoticon and motion.
    // The motion row expects just its image call after the item call. The last two rows must leave
    // no trace: one has an unknown pass type, the other a type that is not handled.
    const std::vector<Row> rows = {
        {"costume",
         2,
         0,
         1,
         {"Pass.OnGetItem(4,2,1,1)", "Reward.Custom(icon_costume.png,0,0,48)", "Reward.SetType(0)",
          "Reward.ClearImages", "Reward.SetTitle(0)", "Reward.Show"}},
        {"spray",
         100,
         1,
         5,
         {"Pass.OnGetItem(4,100,5,1)", "Reward.Custom(basic28_a4.pvr.ccz,0,0,200)", "Reward.SetType(0)",
          "Reward.ClearImages", "Reward.SetTitle(0)", "Reward.Show"}},
        {"emoticon",
         101,
         0,
         13,
         {"Pass.OnGetItem(4,101,13,1)", "Reward.Custom(basic33_a4.pvr.ccz,0,80,80)", "Reward.SetType(0)",
          "Reward.ClearImages", "Reward.SetTitle(0)", "Reward.Show"}},
        {"motion", 102, 2, 1, {"Pass.OnGetItem(" + passHero + ",102,1,1)", "Reward.SetMotionImage(1)"}},
        {"pass type 3", 2, 3, 1, {}},
        {"type 5", 5, 0, 1, {}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Calls().clear();
        PacketWriter w;
        w.U8(196).U8(2).I32(row.type).U8(row.pass).U32(row.item).U32(1);
        Send(w);
        std::vector<std::string> calls;
        // Pass.Refresh is filtered out, so the comparison is about the reward calls and their
        // order, not about how often the pass window redraws.
        for (const std::string& call : Calls())
            if (call != "Pass.Refresh")
                calls.push_back(call);
        EXPECT_EQ(calls, row.calls);
    }
}

TEST_F(AccountUpdateTest, CommunicationRewardsRefreshAnOpenCommunicationBox)
{
    EnterTown();
    // The spy stands in for the box the town built.
    if (pf::SceneNode* built = town->getChildByTag(UIPopupCommunicationBox::kTownTag))
        built->removeFromParent();
    auto* box = pf::Create<SpyCommunicationBox>();
    // The qualified name calls the base class's init directly, bypassing any override;
    // Initialize() then sets the box up as a separate step.
    box->pf::Panel::init();
    ASSERT_TRUE(box->Initialize());
    town->addChild(box, 301, UIPopupCommunicationBox::kTownTag);
    // Clears the call list as well as building the body. It runs before Send() because it is
    // evaluated as its argument, so count() afterwards sees only this message.
    auto refreshes = [](std::int32_t type, std::uint32_t item)
    {
        Calls().clear();
        PacketWriter w;
        w.U8(196).U8(2).I32(type).U8(0).U32(item).U32(1);
        return w;
    };
    auto count = [] { return std::count(Calls().begin(), Calls().end(), std::string("Box.RefreshItem")); };

    Send(refreshes(100, 5)); // closed box: nothing to refresh
    EXPECT_EQ(count(), 0);
    // The box counts as open after this call in spite of the false argument: the same kind of
    // reward that was ignored before now brings one refresh each time.
    box->Show(false);
    for (std::int32_t type : {100, 101, 102})
    {
        SCOPED_TRACE(type);
        Send(refreshes(type, type == 101 ? 13 : 1));
        EXPECT_EQ(count(), 1);
    }
    Send(refreshes(2, 1)); // an item of the item table leaves the box alone
    EXPECT_EQ(count(), 0);
}

TEST_F(AccountUpdateTest, PassPurchases)
{
    EnterTown();
    ConnectGameServer();
    ASSERT_TRUE(ReferenceManager::Pass.SetServerSeason(11)); // its hero pass is about hero 4
    const std::string bought = ReferenceManager::Language.GetString(516);
    MyClientData& me = *Common::GetMyClientData();
    struct Row
    {
        const char* name;
        std::uint8_t result;
        std::uint8_t type;
        // This byte is sent with the hero pass only. In the rows below 4 stands for a hero already
        // owned, which is paid out in gold, and 0 for a hero that is newly given.
        int heroByte; // -1: none sent
        std::uint8_t purchaseBits;
        int diaSpend;
        int goldEarn;
        std::uint8_t selected;
        bool alert;
    };
    // The purchase bit is 1 shifted by the pass type, so type 1 gives 2 and type 2 gives 4. The
    // diamonds spent become the 400 from the message and not 100 + 400. A refused purchase and an
    // unknown pass type leave everything as it was and raise no alert.
    const std::vector<Row> rows = {
        {"VIP pass", 0, 1, -1, 2, 400, 0, 1, true},
        {"refused", 7, 1, -1, 0, 100, 0, 1, false},
        {"pass type 3", 0, 3, -1, 0, 100, 0, 1, false},
        {"hero pass, hero owned", 0, 2, 4, 4, 400, 6000, 1, true},
        {"hero pass, the season's hero", 0, 2, 0, 4, 400, 0, 4, true},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        me = MyClientData{};
        me.btCurrentChar = 1;
        me.btCharCount = 1;
        me.iDiaSpend = 100;
        // Releasing the manager and asking for it again clears the purchase bits, so each row
        // shows only the bit it set itself.
        PassMgr::Release();
        PassMgr::GetInstance();
        Calls().clear();
        // Discards whatever was sent before this row, so the comparison at the end covers this
        // purchase alone.
        SentOpcodes();
        PacketWriter w;
        w.U8(196).U8(3).U8(row.result).U32(400).U8(row.type);
        if (row.heroByte >= 0)
            w.U8(static_cast<std::uint8_t>(row.heroByte));
        Send(w);
        EXPECT_EQ(PassMgr::GetInstance()->GetUserPassInfo().btPurchaseBits, row.purchaseBits);
        EXPECT_EQ(me.iDiaSpend, row.diaSpend);
        EXPECT_EQ(me.iGoldEarn, row.goldEarn);
        EXPECT_EQ(me.btCurrentChar, row.selected);
        EXPECT_EQ(Has("Alert(" + bought + ",OK)"), row.alert);
        // Only the row that gives the hero changes the selection to 4. The owned hero is
        // recognised by the byte in the message: record 3 is empty in that row too, yet gold is
        // paid and no record is made.
        const bool newHero = row.selected == 4;
        EXPECT_EQ(me.stRecord[3].btChar, newHero ? 4 : 0);
        // Message 245 goes to the server only when the new hero was selected. The other purchases
        // send nothing.
        EXPECT_EQ(SentOpcodes(), newHero ? std::vector<int>{245} : std::vector<int>{});
        if (newHero)
        {
            // The new hero's record is ready for play: bought, with weapons 1 and 2 and throw item
            // 1. The hero count rises from 1 to 2, and the selection is updated in the interface
            // data as well as in the player's data.
            const GameRecord& hero = me.stRecord[3];
            EXPECT_EQ(hero.bBuy, 1);
            EXPECT_EQ(hero.btWeapon1, 1);
            EXPECT_EQ(hero.btWeapon2, 2);
            EXPECT_EQ(hero.ulWeapon1[0], 1u);
            EXPECT_EQ(hero.ulWeapon2, 2u);
            EXPECT_EQ(hero.btThrow, 1);
            EXPECT_EQ(me.btCharCount, 2);
            EXPECT_EQ(Cloud::GUIData::GetSelectedCharacterIndex(), 4);
        }
    }
}

TEST_F(AccountUpdateTest, PassLevelPurchases)
{
    EnterTown();
    MyClientData& me = *Common::GetMyClientData();
    struct Row
    {
        const char* name;
        std::uint8_t result;
        std::uint8_t clearsBefore;
        std::uint8_t clearsAfter;
        int diaSpend;
        std::string text;
    };
    // A purchase adds four clears up to a limit of 80, so 78 + 4 = 82 is stored as 80. The refusal
    // keeps the clears and the spent diamonds, and shows the text belonging to its error code.
    const std::vector<Row> rows = {
        {"bought", 0, 10, 14, 250, ReferenceManager::Language.GetString(516)},
        {"78 clears + 4", 0, 78, 80, 250, ReferenceManager::Language.GetString(516)},
        {"refused", 3, 10, 10, 40, UtilLanguage::GetErrorCodeString(3)},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        me.iDiaSpend = 40;
        PassMgr::GetInstance()->GetUserPassInfo().btClearCount = row.clearsBefore;
        Calls().clear();
        PacketWriter w;
        w.U8(196).U8(4).U8(row.result).U32(250);
        Send(w);
        EXPECT_EQ(PassMgr::GetInstance()->GetUserPassInfo().btClearCount, row.clearsAfter);
        EXPECT_EQ(me.iDiaSpend, row.diaSpend);
        // Both displays are brought up to date after a refusal too, so these checks hold for every
        // row.
        EXPECT_TRUE(Has("Pass.UpdateDia"));
        EXPECT_TRUE(Has("Pass.UpdateBottle"));
        EXPECT_TRUE(Has("Alert(" + row.text + ",OK)"));
    }
}

// ---- 197: missions ----

TEST_F(AccountUpdateTest, MissionResults)
{
    EnterTown();
    MyClientData& me = *Common::GetMyClientData();
    PassMgr::GetInstance()->GetUserPassInfo().btClearCount = 70;
    PacketWriter clears;
    // Reward type 100 adds clears here: 70 + 20 = 90 is held at 80, the same limit that applies to
    // bought levels. The type takes one byte in this message, where the season pass rewards use
    // four.
    clears.U8(197).U8(1).U8(100).U8(20);
    Send(clears);
    EXPECT_EQ(PassMgr::GetInstance()->GetUserPassInfo().btClearCount, 80);

    me.iDiaEarn = 5;
    Calls().clear();
    PacketWriter money;
    money.U8(197).U8(1).U8(21).I32(60).I32(700);
    Send(money);
    EXPECT_EQ(me.iDiaEarn, 60);
    EXPECT_EQ(me.iGoldEarn, 700);
    // The totals are replaced as they are by the pass reward, from 5 to 60 diamonds, but no reward
    // window opens. Comparing the whole list makes sure of that.
    EXPECT_EQ(Calls(), std::vector<std::string>{"Pass.UpdateDia"});

    Calls().clear();
    PacketWriter item;
    item.U8(197).U8(1).U8(3).U8(1).U32(2).U32(1);
    Send(item);
    EXPECT_TRUE(Has("Pass.OnGetItem(" + Str(Common::GetMyClientData()->btCurrentChar) + ",3,2,1)"))
        << "a basic-pass mission reward goes to the current hero";

    Calls().clear();
    PacketWriter noPass;
    // The same body as before except for the pass type, which alone is the reason that no call
    // follows.
    noPass.U8(197).U8(1).U8(3).U8(3).U32(2).U32(1);
    Send(noPass);
    EXPECT_TRUE(Calls().empty()) << "pass type 3 is skipped";
}

TEST_F(AccountUpdateTest, AMissionListFillsGroupZeroPeriodByPeriod)
{
    EnterTown();
    // Rows of the sample mission table, by period.
    std::vector<std::uint32_t> ids[4];
    for (const auto& entry : ReferenceManager::Mission.GetMissionData().GetMap())
        if (entry.second->m_byGroup == 0 && entry.second->m_byPeriod < 4)
            ids[entry.second->m_byPeriod].push_back(entry.second->m_nID);
    ASSERT_FALSE(ids[1].empty());
    ASSERT_FALSE(ids[2].empty());
    MissionGroup* group = MissionMgr::GetInstance()->GetMissions(0);
    ASSERT_NE(group, nullptr);
    group->AddMission(ids[1][0], 1, 0, 1); // replaced by the list

    PacketWriter w;
    w.U8(197).U8(2).U8(0).U32(6);
    for (std::uint8_t k = 0; k < 3; ++k)
        w.U64(100 + k).U32(ids[1][0]).U16(k).I64(5000 + k);
    for (std::uint8_t k = 0; k < 3; ++k)
        w.U64(200 + k).U32(k == 1 ? 999999 : ids[2][0]).U16(0).I64(6000);
    // what a fifth and sixth period would carry is never read
    w.U64(300).U32(ids[1][0]).U16(0).I64(7000);
    Send(w);
    const std::vector<Mission>& first = group->GetMissionListByPeriod(1);
    ASSERT_EQ(first.size(), 3u);
    // Sequence 100 in first place shows that the mission added beforehand with sequence 1 is gone,
    // so the list replaces the old missions and does not extend them.
    EXPECT_EQ(first[0].GetTableSeq(), 100u);
    EXPECT_EQ(first[2].GetCurrentCount(), 2);
    // 5002 is the end time of the third entry, so the period does not keep the 5000 that arrived
    // first.
    EXPECT_EQ(group->GetEndTimeByPeriod(1), 5002);
    EXPECT_EQ(group->GetMissionListByPeriod(2).size(), 2u) << "an id the table does not know is dropped";
    EXPECT_EQ(group->GetEndTimeByPeriod(2), 6000);
    EXPECT_TRUE(group->GetMissionListByPeriod(3).empty());
    EXPECT_TRUE(Has("Missions.Refresh"));

    Calls().clear();
    PacketWriter other;
    // The body stops after the count. For group 1 no window is refreshed, so the message has no
    // visible effect.
    other.U8(197).U8(2).U8(1).U32(1);
    Send(other);
    EXPECT_TRUE(Calls().empty()) << "only group 0 exists";
}

} // namespace
