// The bomb-round overlay as the bomb messages (opcode 230) drive it through the title receiver: the
// steps and their layers, the face-off and the round band, the picks and what they send, the
// countdowns, notices, score and player states, and the team chat.
#include "UI/Game/UIBombMode.h"

#include "App/FrameworkScene.h"
#include "Battle/GameScene.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Mode/BombMode.h"
#include "Mode/ModeMgr.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "support/BattleStatics.h"
#include "support/ItemTableFiles.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Actions.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;
using Bytes = testsupport::SentMessages::Bytes;

// First byte of each message that Send builds. The overlay's own messages, as SentMessages records
// them, begin with 246 instead, so the two directions can't be confused in an expectation.
constexpr std::uint8_t kOpBomb = 230;
// The local player's id. Mates follow at 501 and 502, and the foes of a larger team are kFoe + i
// from 600 up, so the two ranges must stay apart for lookups by id to find the right member.
constexpr std::uint32_t kMe = 500;
constexpr std::uint32_t kMate = 501;
constexpr std::uint32_t kMate2 = 502;
constexpr std::uint32_t kFoe = 600;

// A battle scene cut down to what the overlay calls back into. It makes the overlay pointer
// reachable for the fixture and turns the two callbacks under test into counters.
class BombScene : public GameScene
{
public:
    using GameScene::m_pUIBombMode;
    // Left empty so that no battle mode gets loaded; the fixture calls CreateBombModeUI itself
    // once the map and user data are in place.
    void GameModeLoad(unsigned char) override {}
    void BombModeResetRound() override { ++roundResets; }
    void menuExitCallback(pf::SceneNode*, TouchEventType type) override
    {
        // A click passes through several touch phases. Counting just the end phase makes one click
        // equal one exit.
        if (type == TouchEventType::Ended)
            ++exits;
    }
    int roundResets = 0;
    int exits = 0;
};

// One team member as the team messages describe it. The field order matters, since the tests fill
// it by position: {kFoe, "Foe", "", 4, 1, false} is a foe with hero 4, kind 1, who is dead.
struct Member
{
    std::uint32_t seq;
    std::string name;
    std::string clan;
    // Sent for the other team only. The message for the own team has no hero byte, so a test gives
    // a mate or the local player a hero with a sub 3 message.
    std::uint8_t hero = 0;
    std::uint8_t kind = 1;
    bool alive = true;
};

StItemData Item(int key, int number, unsigned char type, const char* name)
{
    StItemData item;
    // Clears the whole record first, so that each field not set below reads as zero and the texts
    // copied in are followed by zeros.
    std::memset(static_cast<void*>(&item), 0, sizeof item);
    item.m_nKey = key;
    item.m_nItemNumber = number;
    item.m_byItemType = type;
    // strncpy writes no terminator when the text fills the given length. Stopping one byte short
    // keeps the last zero from the memset as the terminator.
    std::strncpy(item.m_szName, name, sizeof item.m_szName - 1);
    std::strncpy(item.m_szIconTexture, "icon_weapon.png", sizeof item.m_szIconTexture - 1);
    // The left edge of the icon encodes the item number: item 3 starts at x 30, item 2 at x 20.
    // The member row test reads the number back from the icon's texture rectangle.
    item.m_anIconRect[0] = number * 10;
    item.m_anIconRect[2] = 64;
    item.m_anIconRect[3] = 64;
    return item;
}

// The weapon record that belongs to an item with the same key and number. Its weapon type is the
// kind by which the primary list is ordered; an item without such a record is a case of its own.
StWeaponData Weapon(int key, int number, unsigned char weaponType)
{
    StWeaponData weapon;
    std::memset(static_cast<void*>(&weapon), 0, sizeof weapon);
    weapon.m_nKey = key;
    weapon.m_nItemNumber = number;
    weapon.m_byWeaponType = weaponType;
    return weapon;
}

// Each test gets a lobby as the receiver of messages, a running stage with a battle scene, and a
// recorder for what is sent. Tests feed messages through Send, let time pass with the rig, then
// read the Bomb data, the overlay's nodes and the recorder.
class UIBombModeTest : public ::testing::Test
{
protected:
    // The order counts: managers and the lobby first, then the user data and item tables, then the
    // scene and the map data, and the overlay last, because creating and showing it relies on what
    // was set before.
    void SetUp() override
    {
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        Manager::Initialize();
        // The client data and the Bomb object outlive a single test. Both are reset here as well
        // as in TearDown, so that nothing carries over from whatever ran earlier in the same
        // process.
        Common::myClientData = MyClientData{};
        Mode::Mgr::GetBomb()->ResetData();
        host = LobbyScene::createScene(true);
        ASSERT_NE(host, nullptr);
        // Holds a reference for the length of the test, so that the plain pointers host and title
        // stay valid.
        hostRef = pf::Ref<FrameworkScene>(host);
        // The lobby scene sits inside the created host under tag 0. It is the object whose
        // OnReceive gets the messages.
        title = dynamic_cast<LobbyScene*>(host->getChildByTag(0));
        ASSERT_NE(title, nullptr);
        MyClientData& me = *Common::GetMyClientData();
        me.uUserSeq = kMe;
        me.bAllCharOpen = true;
        // Differs on purpose from the selected character index 5 set further down. A pick with
        // hero 3 therefore comes from this field, and a hero list that begins with 5 comes from
        // the other.
        me.btCurrentChar = 3;
        for (unsigned char hero : {3, 5})
        {
            // Records are stored by hero number less one, so hero 3 is at index 2 and hero 5 at
            // index 4. These two heroes own weapons; the weapon tests use hero 3.
            GameRecord& record = me.stRecord[hero - 1];
            record.btChar = hero;
            record.bBuy = 1;
            // Four bits for the four primaries that LoadItems writes; the 0x3 below does the same
            // for the two secondaries.
            record.ulWeapon1[0] = 0xF;
            record.ulWeapon2 = 0x3;
            record.usThrowCount[1] = 1;
            record.usThrowCount[2] = 1;
            // The weapons in use at the start: primary 2, secondary 1 and grenade 1. The weapon
            // lists must open with exactly these buttons disabled.
            record.btWeapon1 = 2;
            record.btWeapon2 = 1;
            record.btThrow = 1;
        }
        LoadItems();

        root = pf::Ref<pf::ScreenRoot>(pf::ScreenRoot::create());
        // The root has to run on the stage before the battle scene is added, so that the overlay's
        // actions and timers advance with the rig.
        rig.Stage().runWithScene(root.get());
        rig.Advance();
        scene = new BombScene();
        root->addChild(scene, 0, 0);
        // The reference from new is given up once the root holds the scene. From here the root
        // owns it, and the plain pointer is valid as long as the root lives.
        scene->release();
        // Serves as the map layer. The explosion's billboard is expected to become a child of
        // exactly this node.
        layer = pf::LayerNode::create();
        scene->addChild(layer, 10);
        Cloud::MapData::SetLayer(layer);
        Cloud::MapData::SetGameScene(scene);
        Cloud::MapData::SetMode(15);
        // Stage type 5 makes the battle a bomb match for the overlay. Tests that need the
        // behaviour outside one set the type to 1 before the step or message concerned.
        Cloud::MapData::SetStageType(5);
        Cloud::GUIData::SetSelectedCharacterIndex(5);
        // The same connection number is opened in the recorder and passed to OnReceive. If they
        // differed, the overlay's messages would not arrive where the tests look for them.
        Cloud::NetData::SetSelectedNetTag(2);
        ASSERT_TRUE(sent.Open(2));
        scene->CreateBombModeUI();
        overlay = scene->m_pUIBombMode;
        ASSERT_NE(overlay, nullptr);
        ASSERT_TRUE(overlay->HasInitialized());
        // As the battle's HUD set-up shows it; at step 0 it says ready.
        overlay->Show(true);
        // Showing at step 0 sends the ready message {246, 1}. Take also empties the recorder, so
        // each test begins with nothing left in it.
        EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 1}}));
    }

    // Runs before the fixture's members are destroyed, so the scene tree still exists while the
    // global state is put back. The map layer pointer is cleared because the layer goes away with
    // the root soon afterwards.
    void TearDown() override
    {
        Mode::Mgr::GetBomb()->Release();
        Mode::Mgr::GetBomb()->ResetData();
        Cloud::MapData::SetLayer(nullptr);
        testsupport::BattleStatics::Reset();
        Cloud::MapData::SetStageType(0);
        Cloud::MapData::SetMode(0);
        ReferenceManager::Item.Release();
        ReferenceManager::Language.Release();
        Manager::Finalize();
        Common::myClientData = MyClientData{};
    }

    // Primaries 1-4 (kinds 3, 1, 1 and one without a weapon record), secondary 1 and 2, grenades 1-3 with
    // keys 30, 10, 20.
    void LoadItems()
    {
        // Numbers and keys run against each other on purpose. Primary 3 has key 202 and primary 2
        // has key 203, so an order by number differs from one by key; grenades 1, 2, 3 have keys
        // 30, 10, 20 for the same reason.
        const std::vector<StItemData> items{
            Item(201, 1, 0, "Kind3"),    Item(202, 3, 0, "Kind1High"), Item(203, 2, 0, "Kind1Low"),
            Item(204, 4, 0, "NoRecord"), Item(211, 1, 1, "Pistol"),    Item(212, 2, 1, "Bat"),
            Item(30, 1, 5, "Key30"),     Item(10, 2, 5, "Key10"),      Item(20, 3, 5, "Key20")};
        const std::vector<StWeaponData> weapons{Weapon(201, 1, 3), Weapon(202, 3, 1), Weapon(203, 2, 1),
                                                Weapon(211, 1, 2), Weapon(212, 2, 2)};
        // The tables are written into the rig's fixture folder before the reference manager is
        // initialized, which then loads them from there.
        ASSERT_TRUE(testsupport::WriteItemTableFiles(rig.FixtureDir(), items, weapons));
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
    }

    // Puts the opcode in front of the body and hands the result straight to the receiver. The
    // message is handled before the call returns, so a test may check the outcome on the next
    // line.
    void Send(const PacketWriter& body)
    {
        Bytes message{kOpBomb};
        message.insert(message.end(), body.Bytes().begin(), body.Bytes().end());
        title->OnReceive(2, reinterpret_cast<const char*>(message.data()), static_cast<int>(message.size()));
    }

    // Sub 1 moves the match to a step and carries the seconds of that step.
    void Step(std::uint8_t step, std::uint8_t seconds) { Send(PacketWriter().U8(1).U8(step).U8(seconds)); }

    // The start data (my side from my user's team), my team's members (sub 2), the other team (sub 7).
    void Teams(std::uint8_t myTeam, std::uint8_t side, const std::vector<Member>& mine,
               const std::vector<Member>& others)
    {
        // The user's team field holds the side, 0 for attack and 1 for defence, and must be set
        // before sub 10, which takes the side from it. Side and team number are independent:
        // Teams(0, 1, ...) is team 0 defending.
        UserInfor& user = *Manager::User()->AllocUser(kMe);
        user.uUserSeq = kMe;
        user.btTeam = side;
        Send(PacketWriter().U8(10));
        PacketWriter own;
        // A 32-bit count comes before the member entries. The order of the entries gives the rows,
        // so the first member of the list lands in row 0.
        own.U8(2).U8(myTeam).U32(static_cast<std::uint32_t>(mine.size()));
        for (const Member& m : mine)
            own.U32(m.seq).U8(m.kind).FixedText(m.name, 37).FixedText(m.clan, 37).U8(0).U8(m.alive ? 1 : 0);
        Send(own);
        OtherTeam(myTeam, others);
    }

    // Kept apart from Teams so that a test can send the other team again on its own, as the
    // face-off test does after a bomb claim.
    void OtherTeam(std::uint8_t myTeam, const std::vector<Member>& others)
    {
        PacketWriter other;
        // The teams are 0 and 1, so the other one is 1 minus the local one.
        other.U8(7).U8(static_cast<std::uint8_t>(1 - myTeam)).U32(static_cast<std::uint32_t>(others.size()));
        // These entries are longer than those of the own team: between the clan and the alive flag
        // they also carry the hero and three further bytes, all sent as 1.
        for (const Member& m : others)
            other.U32(m.seq)
                .U8(m.kind)
                .FixedText(m.name, 37)
                .FixedText(m.clan, 37)
                .U8(0)
                .U8(m.hero)
                .U8(1)
                .U8(1)
                .U8(1)
                .U8(m.alive ? 1 : 0);
        Send(other);
    }

    // The line-up most tests use: the local player in row 0, one mate in row 1 and one foe with
    // hero 4. It may be called again within a test to start over on the other side.
    void DefaultTeams(std::uint8_t side = 0)
    {
        Teams(0, side, {{kMe, "Me", "Clan"}, {kMate, "Mate", ""}}, {{kFoe, "Foe", "Red", 4}});
    }

    Mode::Bomb& Bomb() { return *Mode::Mgr::GetBomb(); }
    pf::SceneNode* Named(const char* name) { return overlay->Get<pf::SceneNode>(name); }
    pf::SceneNode* Prepare(int tag) { return Named("PrepareLayer")->getChildByTag(tag); }
    bool Shown(const char* name) { return Named(name)->isVisible(); }

    // One-shot effects played since the last call.
    std::vector<std::string> TakeSounds()
    {
        // Reads on from m_seenEffects, the length of the effect list at the previous call. A test
        // calls this once and drops the result when it wants to ignore the sounds so far.
        std::vector<std::string> files;
        const auto& effects = rig.Audio().Effects();
        for (std::size_t i = m_seenEffects; i < effects.size(); ++i)
            if (!effects[i].loop)
                files.push_back(effects[i].file);
        // Set to the full length, so looping effects, which are left out of the result, are not
        // looked at again either.
        m_seenEffects = effects.size();
        return files;
    }

    static std::string Text(const pf::SceneNode* node, int tag)
    {
        auto* label = dynamic_cast<pf::Label*>(node->getChildByTag(tag));
        return label != nullptr ? label->getString() : "<none>";
    }

    // Declared first and therefore destroyed last, so the nodes held by root and hostRef are
    // released while the rig still exists.
    pf::test::Rig rig;
    testsupport::BattleStatics statics;
    testsupport::SentMessages sent;
    FrameworkScene* host = nullptr;
    pf::Ref<FrameworkScene> hostRef;
    LobbyScene* title = nullptr;
    pf::Ref<pf::ScreenRoot> root;
    BombScene* scene = nullptr;
    pf::LayerNode* layer = nullptr;
    UIBombMode* overlay = nullptr;
    std::size_t m_seenEffects = 0;
};

// ---------------------------------------------------------------- steps and layers

TEST_F(UIBombModeTest, StepsShowAndHideTheirLayers)
{
    DefaultTeams();
    // Nodes are listed by name, the parts of the prepare layer by tag. A node in neither list is
    // simply not checked at that step.
    struct Case
    {
        std::uint8_t step;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
        std::vector<int> prepareShown;
        std::vector<int> prepareHidden;
    };
    // The rows run in order on one overlay, so each also checks the change from the step before.
    // The face-off, for example, is expected at step 3 and must be gone at step 4.
    const Case cases[] = {
        {0,
         {"PrepareLayer", "GameLayer", "MessageLayer"},
         {"ChatBackgroundLayer", "RoundSprite", "RoundNumSprite", "TimerLayer", "MembersLayer",
          "ChatTeamImageLayer", "PlayerState"},
         {},
         {UIBombMode::kTagHeroList, UIBombMode::kTagWeaponStrip, UIBombMode::kTagGuideHero,
          UIBombMode::kTagGuideWeapon}},
        {1,
         {"PrepareLayer", "ChatBackgroundLayer", "RoundSprite", "RoundNumSprite", "TimerLayer",
          "MembersLayer", "ChatTeamImageLayer", "TimerLabel"},
         {"GameLayer"},
         {UIBombMode::kTagHeroList, UIBombMode::kTagGuideHero},
         {UIBombMode::kTagWeaponStrip, UIBombMode::kTagGuideWeapon}},
        {2,
         {"PrepareLayer", "MembersLayer"},
         {"GameLayer"},
         {UIBombMode::kTagWeaponStrip, UIBombMode::kTagGuideWeapon},
         {UIBombMode::kTagHeroList, UIBombMode::kTagGuideHero}},
        {3,
         {"PrepareLayer"},
         {"ChatBackgroundLayer", "MembersLayer", "TimerRoundTypeSprite"},
         {UIBombMode::kTagFaceOff},
         {UIBombMode::kTagHeroList, UIBombMode::kTagWeaponStrip, UIBombMode::kTagGuideHero,
          UIBombMode::kTagGuideWeapon}},
        {4,
         {"GameLayer", "PlayerState", "MessageLayer"},
         {"PrepareLayer", "TimerLabel"},
         {},
         {UIBombMode::kTagFaceOff}},
        {5, {"GameLayer", "PlayerState"}, {"PrepareLayer"}, {}, {}},
        {6, {"GameLayer"}, {"PlayerState"}, {}, {}},
    };
    pf::LayerNode* timeLabel = pf::LayerNode::create();
    scene->addChild(timeLabel, 0, GameScene::kTagTimeLabel);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.step));
        Step(c.step, 30);
        // Half a second lets actions started by the step take effect before the flags are read.
        rig.AdvanceTime(0.5f);
        EXPECT_EQ(Bomb().m_btStep, c.step);
        for (const char* name : c.shown)
            EXPECT_TRUE(Shown(name)) << name;
        for (const char* name : c.hidden)
            EXPECT_FALSE(Shown(name)) << name;
        for (int tag : c.prepareShown)
            EXPECT_TRUE(Prepare(tag)->isVisible()) << tag;
        for (int tag : c.prepareHidden)
            EXPECT_FALSE(Prepare(tag)->isVisible()) << tag;
        if (c.step == 1)
        {
            EXPECT_EQ(rig.Audio().CurrentMusic(), "BGM_Bombwar01.ogg");
            EXPECT_TRUE(rig.Audio().MusicLoops());
            EXPECT_FLOAT_EQ(rig.Audio().MusicVolume(), 1.0f);
        }
        if (c.step == 4)
        {
            EXPECT_FALSE(rig.Audio().MusicPlaying());
            // A count of one here also shows that steps 0 to 3 asked for no round reset.
            EXPECT_EQ(scene->roundResets, 1);
            EXPECT_FALSE(timeLabel->isVisible());
        }
        if (c.step == 5)
        {
            EXPECT_TRUE(timeLabel->isVisible());
        }
    }
    // The recorder was last emptied in SetUp, so this covers all seven steps together.
    EXPECT_TRUE(sent.Take().empty()) << "a bomb match sends no pick by itself";
}

TEST_F(UIBombModeTest, AFriendRoomSendsTheCurrentHeroAtTheHeroPick)
{
    // Must be set before the step, because the choice to send the hero is made on entering it.
    Cloud::MapData::SetStageType(1);
    DefaultTeams();
    Step(1, 20);
    // The last byte is hero 3, the current character from the client data, and not hero 5, which
    // the lobby has selected. The portrait in the own row shows without any answer from the
    // server.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 2, 0, 3}}));
    EXPECT_TRUE(overlay->GetMemberRow(0)->getChildByTag(UIBombMode::kTagRowPortrait)->isVisible());
}

TEST_F(UIBombModeTest, ShowingOutsideABombMatchWaitsAndSaysReady)
{
    Cloud::MapData::SetStageType(1);
    overlay->Hide();
    // Drops whatever is recorded up to this point, so that the ready message checked below can
    // only come from showing the overlay again.
    sent.Take();
    overlay->Show(true);
    EXPECT_TRUE(overlay->IsDisplayed());
    EXPECT_TRUE(Shown("PrepareLayer"));
    EXPECT_FALSE(Shown("PlayerState"));
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 1}}));
}

TEST_F(UIBombModeTest, TheExitButtonLeadsToTheBattlesExit)
{
    DefaultTeams();
    Step(1, 20);
    ASSERT_NE(overlay->GetExitButton(), nullptr);
    // The click goes through the overlay's button to the scene's menuExitCallback, which the test
    // scene counts.
    rig.Click(overlay->GetExitButton());
    EXPECT_EQ(scene->exits, 1);
}

// The round end by message with reason 4 plays the explosion for 3 s first; entering a match already
// at step 6 shows the band at once.
TEST_F(UIBombModeTest, RoundEndWithAndWithoutTheExplosion)
{
    DefaultTeams();
    Step(5, 60);
    // Sub 8 carries the winning team and the reason. It comes before step 6, since the reason
    // decides whether the round end starts with the explosion.
    Send(PacketWriter().U8(8).U8(0).U8(4));
    Step(6, 0);
    pf::ColorLayer* band = overlay->GetRoundResultLayer();
    EXPECT_FALSE(Shown("PlayerState"));
    // The checks fall at 2.9 s, 3.8 s and 4.3 s after the step. Three seconds of explosion and one
    // second of waiting put the band between the last two.
    rig.AdvanceTime(2.9f);
    EXPECT_FALSE(band->isVisible()) << "the explosion first";
    rig.AdvanceTime(0.9f);
    EXPECT_FALSE(band->isVisible()) << "then the band waits a second";
    rig.AdvanceTime(0.5f);
    EXPECT_TRUE(band->isVisible());
    EXPECT_EQ(Bomb().m_uBombOwner, 0u);

    overlay->HideRoundResultLayer();
    overlay->Hide();
    // Sets the step directly instead of sending it, so that Show finds a match already at its
    // round end. The reason is still 4 from before, yet the explosion must not play again.
    Bomb().m_btStep = 6;
    overlay->Show(true);
    EXPECT_FALSE(Shown("PrepareLayer"));
    rig.AdvanceTime(1.2f);
    EXPECT_TRUE(band->isVisible()) << "no explosion on entering";
    EXPECT_NE(Bomb().m_btStep, 0) << "no step entry follows";
}

// A battle without a map layer has nowhere to show the explosion: nothing is kept that nothing holds,
// and the next explosion, with a layer, puts its billboard there.
TEST_F(UIBombModeTest, AnExplosionWithoutAMapLayerKeepsNoBillboard)
{
    DefaultTeams();
    Cloud::MapData::SetLayer(nullptr);
    // Emptied so that the single warning counted below belongs to this explosion.
    rig.Log().Clear();
    Step(5, 60);
    Send(PacketWriter().U8(8).U8(0).U8(4));
    Step(6, 0);
    // Longer than the three seconds of explosion and the one second of waiting together, so the
    // band must have arrived.
    rig.AdvanceTime(4.5f);
    EXPECT_EQ(Bomb().m_pExplodeEffect, nullptr);
    EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "Mode::Bomb").size(), 1u);
    EXPECT_TRUE(overlay->GetRoundResultLayer()->isVisible()) << "the round ends all the same";

    // The same messages again, now with a layer. The first pass must have left nothing behind that
    // keeps the second from creating its billboard.
    Cloud::MapData::SetLayer(layer);
    Step(5, 60);
    Send(PacketWriter().U8(8).U8(0).U8(4));
    Step(6, 0);
    rig.AdvanceTime(4.5f);
    ASSERT_NE(Bomb().m_pExplodeEffect, nullptr);
    EXPECT_EQ(Bomb().m_pExplodeEffect->getParent(), layer);
    EXPECT_FALSE(Bomb().m_pExplodeEffect->isVisible()) << "hidden after its three seconds";
}

TEST_F(UIBombModeTest, HideStopsTimersSoundAndMarks)
{
    DefaultTeams();
    Step(5, 60);
    Send(PacketWriter().U8(13).U32(kMe));
    // Sub 16 reports the planted bomb: after the first byte come the site, 0 for A and 1 for B,
    // and the seconds to the explosion.
    Send(PacketWriter().U8(16).U8(1).U8(0).U8(40));
    pf::SceneNode* panel = Named("GameLayer")->getChildByTag(UIBombMode::kTagBombPanel);
    EXPECT_TRUE(panel->isVisible());
    overlay->Hide();
    EXPECT_FALSE(overlay->IsDisplayed());
    EXPECT_FALSE(panel->isVisible());
    // The countdown runs as an action on this label. A count of zero shows that it was removed and
    // not merely hidden along with the panel.
    EXPECT_EQ(panel->getChildByTag(UIBombMode::kTagBombCountdown)->getRunningActionCount(), 0u);
    // Read after Hide, so any change during the next two seconds would come from a timer that is
    // still running.
    const std::uint8_t seconds = Bomb().m_btRemainSeconds;
    rig.AdvanceTime(2.0f);
    EXPECT_EQ(Bomb().m_btRemainSeconds, seconds) << "the countdown stopped";
    EXPECT_EQ(Bomb().m_uBombOwner, 0u);
}

TEST_F(UIBombModeTest, FaceOffFillsTheColumnsOfBothTeams)
{
    // The local team is number 1 here and defends, so the foes on the left are the attackers and
    // may show bombs.
    Teams(1, 1, {{kMe, "Me", "Clan"}, {kMate, "Mate", ""}, {kMate2, "Mate2", ""}},
          {{kFoe, "Foe", "Red", 4}, {kFoe + 1, "Foe2", "", 5}});
    // The claim comes before the other team's data that fills the face-off.
    Send(PacketWriter().U8(13).U32(kFoe));
    OtherTeam(1, {{kFoe, "Foe", "Red", 4}, {kFoe + 1, "Foe2", "", 5}});
    Step(3, 5);
    // Local team 1: the right column, defending (Tormo rows, Sarn text).
    for (int i = 0; i < UIBombMode::kRows; ++i)
    {
        // The column is the team number and the rows fill from the top: three members on the local
        // side, two on the other. The remaining rows stay hidden.
        EXPECT_EQ(overlay->GetFaceOffRow(1, i)->isVisible(), i < 3) << i;
        EXPECT_EQ(overlay->GetFaceOffRow(0, i)->isVisible(), i < 2) << i;
    }
    pf::NineSliceImage* mine = overlay->GetFaceOffRow(1, 0);
    EXPECT_EQ(Text(mine, UIBombMode::kTagRowName), "Me");
    EXPECT_EQ(Text(mine, UIBombMode::kTagRowClan), "[Clan]");
    EXPECT_EQ(Text(overlay->GetFaceOffRow(1, 1), UIBombMode::kTagRowClan), "");
    EXPECT_EQ(mine->getTextureRect(), pf::Rect2(0, 35, 114, 35));
    EXPECT_FALSE(mine->getChildByTag(UIBombMode::kTagRowBomb)->isVisible()) << "defenders carry no bomb";
    pf::NineSliceImage* foe = overlay->GetFaceOffRow(0, 0);
    EXPECT_EQ(foe->getTextureRect(), pf::Rect2(0, 105, 114, 35));
    pf::SceneNode* bomb = foe->getChildByTag(UIBombMode::kTagRowBomb);
    EXPECT_TRUE(bomb->isVisible());
    EXPECT_EQ(bomb->getOpacity(), 255) << "the owner's bomb is lit";
    // An attacker who doesn't hold the bomb shows it dimmed at 100, while the owner's is at 255.
    EXPECT_EQ(overlay->GetFaceOffRow(0, 1)->getChildByTag(UIBombMode::kTagRowBomb)->getOpacity(), 100);
    auto* right = dynamic_cast<pf::ImageNode*>(Prepare(UIBombMode::kTagFaceOff)->getChildByTag(25));
    auto* left = dynamic_cast<pf::ImageNode*>(Prepare(UIBombMode::kTagFaceOff)->getChildByTag(24));
    EXPECT_EQ(right->getTextureRect(), pf::Rect2(620, 880, 75, 90));
    EXPECT_EQ(left->getTextureRect(), pf::Rect2(540, 880, 80, 90));
    // The rows fly in and end on their places.
    const pf::Float2 start = foe->getPosition();
    rig.AdvanceTime(1.1f);
    EXPECT_LT(start.x, foe->getPosition().x);
    // 10 + 230 * 0.5 is 125: the row is 230 wide and placed by its middle, which leaves its left
    // edge at 10.
    EXPECT_FLOAT_EQ(foe->getPosition().x, 10.0f + 230.0f * 0.5f) << "back on its place, 10 from the left";
}

TEST_F(UIBombModeTest, AFaceOffColumnShowsAtMostFiveRows)
{
    // One member more than there are rows. The sixth must be left out without disturbing the five
    // that have a place.
    std::vector<Member> six;
    for (std::uint32_t i = 0; i < 6; ++i)
        six.push_back({kFoe + i, "F" + std::to_string(i), ""});
    Teams(0, 0, {{kMe, "Me", ""}}, six);
    Step(3, 5);
    for (int i = 0; i < UIBombMode::kRows; ++i)
        EXPECT_TRUE(overlay->GetFaceOffRow(1, i)->isVisible()) << i;
}

// A member whose row index is past the five rows is skipped by every member update.
TEST_F(UIBombModeTest, RowIndicesPastTheRowsAreSkipped)
{
    DefaultTeams();
    Step(1, 20);
    // 5 is the first index after the last row and 255 the largest an unsigned char can hold, so
    // both ends of the invalid range are tried.
    for (unsigned char row : {5, 255})
    {
        SCOPED_TRACE(int(row));
        overlay->UpdateSelectCharacter(row, 7, 0);
        overlay->UpdateInfoCharSprite(row, 7);
        overlay->UpdateBombOwnerSprite(row);
        // The last two updates take a player id and find the row through the stored slot, so the
        // bad index has to be planted in the member's data.
        Bomb().FindTeamMemberData(kMate)->m_btSlot = row;
        overlay->UpdatePlayerName(kMate);
        overlay->UpdateSelectWeapon(kMate);
    }
    // Hero 7 was named in the calls above. Its button being open shows that a skipped update
    // leaves no partial effect on the hero list either.
    for (const auto& entry : overlay->GetHeroButtons())
        EXPECT_TRUE(entry.second->isEnabled()) << int(entry.first);
    EXPECT_FALSE(overlay->GetBombButton()->getChildByTag(UIBombMode::kTagClaimedMark)->isVisible());
}

TEST_F(UIBombModeTest, RoundBandByReasonAndRound)
{
    DefaultTeams();
    // The reason selects the left image and the round selects the number image. In the last two
    // rows one of them is out of range, reason 0 or round 6, and then no band appears at all.
    struct Case
    {
        std::uint8_t reason;
        std::uint8_t round;
        bool shown;
        pf::Rect2 left;
    };
    const Case cases[] = {{1, 1, true, {0, 0, 210, 80}},
                          {2, 2, true, {0, 0, 210, 80}},
                          {3, 3, true, {210, 0, 170, 80}},
                          {4, 4, true, {210, 0, 170, 80}},
                          {5, 5, true, {0, 0, 210, 80}},
                          {0, 2, false, {}},
                          {1, 6, false, {}}};
    pf::ColorLayer* band = overlay->GetRoundResultLayer();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.reason) * 10 + c.round);
        overlay->HideRoundResultLayer();
        Send(PacketWriter().U8(18).U8(c.round));
        // Reason and step are written directly and the step's entry is called by hand. No
        // explosion comes first this way, not even for reason 4, so 1.3 s is enough to see the
        // band.
        Bomb().m_btRoundEndReason = c.reason;
        Bomb().m_btStep = 6;
        overlay->EnterStepEndRound();
        rig.AdvanceTime(1.3f);
        EXPECT_EQ(band->isVisible(), c.shown);
        if (!c.shown)
            continue;
        // The band has finished growing by now and stands at its full size.
        EXPECT_FLOAT_EQ(band->getScale(), 1.0f);
        EXPECT_EQ(dynamic_cast<pf::ImageNode*>(band->getChildByTag(31))->getTextureRect(), c.left);
        // The number images lie side by side, 60 wide from x 180. Round 3 is therefore at 180 + 60
        // * 2 = 300.
        EXPECT_EQ(dynamic_cast<pf::ImageNode*>(band->getChildByTag(30))->getTextureRect(),
                  pf::Rect2(180.0f + 60.0f * (c.round - 1), 950, 60, 70));
    }
    Step(1, 20);
    EXPECT_FALSE(band->isVisible()) << "the next hero pick hides it";
}

// ---------------------------------------------------------------- hero and weapon pick

std::vector<int> ListTags(pf::ListView* list)
{
    std::vector<int> tags;
    for (pf::SceneNode* item : list->getItems())
        tags.push_back(item->getChildren().front()->getTag());
    return tags;
}

// Finds a weapon's button in the tab shown at the moment, or null if there is none. The same
// number occurs in several tabs, so look the button up again after a tab click.
pf::Button* ListButton(pf::ListView* list, int tag)
{
    for (pf::SceneNode* item : list->getItems())
        if (item->getChildren().front()->getTag() == tag)
            return dynamic_cast<pf::Button*>(item->getChildren().front());
    return nullptr;
}

TEST_F(UIBombModeTest, HeroListStartsWithTheLobbysHeroAndAClickSendsThePick)
{
    DefaultTeams();
    Step(1, 20);
    const auto& heroes = overlay->GetHeroButtons();
    ASSERT_EQ(heroes.size(), 27u);
    EXPECT_EQ(heroes.front().first, 5);
    // The lobby's hero is moved to the front, and the list goes on with hero 1.
    EXPECT_EQ(heroes[1].first, 1);
    sent.Take();
    rig.Click(heroes.front().second);
    // The click only asks for hero 5. The button closes when the server's sub 3 message confirms
    // the pick.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 2, 0, 5}}));
    Send(PacketWriter().U8(3).U32(kMe).U8(5));
    EXPECT_FALSE(heroes.front().second->isEnabled());
    rig.Click(heroes.front().second);
    EXPECT_TRUE(sent.Take().empty()) << "a disabled or own hero sends nothing";
}

TEST_F(UIBombModeTest, TakenHeroesByMatesAndByTheLocalPlayer)
{
    DefaultTeams();
    Step(1, 20);
    const auto button = [&](unsigned char hero)
    {
        for (const auto& entry : overlay->GetHeroButtons())
            if (entry.first == hero)
                return entry.second;
        // The cast gives this return the same type as the one above, which the lambda needs
        // because its return type is deduced.
        return static_cast<pf::Button*>(nullptr);
    };
    const auto marked = [&](unsigned char hero)
    { return button(hero)->getChildByTag(UIBombMode::kTagTakenMark)->isVisible(); };
    // Hero 1 is the exception among the heroes: a mate's pick marks it but doesn't close it. The
    // local player's own pick does close it.
    Send(PacketWriter().U8(3).U32(kMate).U8(1));
    EXPECT_TRUE(button(1)->isEnabled()) << "hero 1 stays open while a mate holds it";
    EXPECT_TRUE(marked(1));
    Send(PacketWriter().U8(3).U32(kMe).U8(1));
    EXPECT_FALSE(button(1)->isEnabled()) << "the local player's own hero 1";

    Send(PacketWriter().U8(3).U32(kMate).U8(5));
    EXPECT_FALSE(button(5)->isEnabled());
    EXPECT_TRUE(marked(5));
    // The mate changes from hero 5 to hero 7. The old button must open and lose its mark in the
    // same update that closes the new one.
    Send(PacketWriter().U8(3).U32(kMate).U8(7));
    EXPECT_TRUE(button(5)->isEnabled());
    EXPECT_FALSE(marked(5));
    EXPECT_FALSE(button(7)->isEnabled());
    EXPECT_TRUE(marked(7));
    auto* portrait =
        dynamic_cast<pf::ImageNode*>(overlay->GetMemberRow(1)->getChildByTag(UIBombMode::kTagRowPortrait));
    EXPECT_EQ(portrait->getTextureRect(), UIBombMode::PortraitRect(7));
    EXPECT_TRUE(portrait->isVisible());
    EXPECT_EQ(Text(overlay->GetMemberRow(0), UIBombMode::kTagRowClan), "[Clan]");
    EXPECT_EQ(Text(overlay->GetMemberRow(1), UIBombMode::kTagRowName), "Mate");

    // Outside a bomb match the buttons stay open; the marks only mark.
    Cloud::MapData::SetStageType(1);
    Send(PacketWriter().U8(3).U32(kMate).U8(9));
    EXPECT_TRUE(button(9)->isEnabled());
    EXPECT_TRUE(marked(9));
}

TEST_F(UIBombModeTest, WeaponListsByTabInTheirOrder)
{
    DefaultTeams();
    Step(1, 20);
    // The hero must be known before the weapon step, as the lists show the weapons owned by the
    // local player's hero. Hero 3 has a filled record from SetUp.
    Send(PacketWriter().U8(3).U32(kMe).U8(3));
    Step(2, 15);
    pf::ListView* list = overlay->GetWeaponListView();
    // Primaries 2 and 3 are kind 1, primary 1 is kind 3 and primary 4 has no weapon record, which
    // gives 2, 3, 1, 4.
    EXPECT_EQ(ListTags(list), (std::vector<int>{2, 3, 1, 4})) << "kind 1 by number, kind 3, then no record";
    EXPECT_FALSE(ListButton(list, 2)->isEnabled()) << "the current primary";
    EXPECT_EQ(overlay->GetSelectedWeaponButton(0), ListButton(list, 2));
    const auto& tabs = overlay->GetWeaponTabs();
    ASSERT_EQ(tabs.size(), 3u);
    rig.Click(tabs[1]);
    EXPECT_EQ(ListTags(list), (std::vector<int>{1, 2}));
    EXPECT_FALSE(ListButton(list, 1)->isEnabled());
    rig.Click(tabs[2]);
    EXPECT_EQ(ListTags(list), (std::vector<int>{2, 3, 1})) << "grenades by key 10, 20, 30";
    EXPECT_FALSE(ListButton(list, 1)->isEnabled());
    // Going back to an earlier tab fills the same list view again, so the mark has to be restored
    // from the stored choice.
    rig.Click(tabs[1]);
    EXPECT_EQ(overlay->GetCurrentWeaponSlot(), 1);
    EXPECT_FALSE(ListButton(list, 1)->isEnabled()) << "the choice is marked again";
    EXPECT_TRUE(ListButton(list, 2)->isEnabled());
}

TEST_F(UIBombModeTest, AWeaponClickMarksAtOnceAndSends)
{
    DefaultTeams();
    Step(1, 20);
    Send(PacketWriter().U8(3).U32(kMe).U8(3));
    Step(2, 15);
    sent.Take();
    pf::ListView* list = overlay->GetWeaponListView();
    pf::Button* pick = ListButton(list, 3);
    rig.Click(pick);
    // The fifth byte is the item type, 0 for a primary. The grenade pick further down differs from
    // this message in that byte alone.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 3, 0, 3, 0, 0, 0, 0, 3}}));
    EXPECT_FALSE(pick->isEnabled());
    EXPECT_TRUE(ListButton(list, 2)->isEnabled()) << "the earlier choice opens again";
    // No server answer has been sent at this point, so the stored primary, the button states and
    // the label colour all come from the click itself.
    EXPECT_EQ(Bomb().GetMyClientData()->m_btPrimary, 3);
    auto* label = dynamic_cast<pf::Label*>(pick->getChildByName("WeaponLabel"));
    EXPECT_EQ(label->getTextColor().r, pf::Rgb8::SARN.r);
    rig.Click(pick);
    EXPECT_TRUE(sent.Take().empty()) << "a disabled weapon sends nothing";
    EXPECT_EQ(TakeSounds().back(), "rifle_reload.ogg");

    // A grenade pick carries item type 5.
    rig.Click(overlay->GetWeaponTabs()[2]);
    sent.Take();
    // Looked up again because the list now holds the grenades; the pointer in pick belonged to the
    // primaries.
    rig.Click(ListButton(list, 3));
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 3, 0, 3, 5, 0, 0, 0, 3}}));
}

TEST_F(UIBombModeTest, MemberRowWeaponsFollowTheServer)
{
    DefaultTeams();
    Step(1, 20);
    Step(2, 15);
    // Sub 5 carries the player and the numbers of primary, secondary and grenade. The zero stands
    // for no grenade.
    Send(PacketWriter().U8(5).U32(kMate).U8(3).U8(2).U8(0));
    pf::SceneNode* row = overlay->GetMemberRow(1);
    const auto icon = [&](int slot)
    {
        return dynamic_cast<pf::ImageNode*>(row->getChildByTag(UIBombMode::kTagRowSlot0 + slot)
                                                ->getChildByTag(UIBombMode::kTagSlotIcon))
            ->getTextureRect();
    };
    // The item tables place each icon at number * 10, so 30 is primary 3 and 20 is secondary 2.
    EXPECT_EQ(icon(0).origin.x, 30.0f);
    EXPECT_EQ(icon(1).origin.x, 20.0f);
    EXPECT_EQ(icon(2).origin.x, 10.0f) << "none shows item 1";
    EXPECT_TRUE(row->getChildByTag(UIBombMode::kTagRowSlot0)->isVisible());
    Send(PacketWriter().U8(5).U32(kMate).U8(0).U8(0).U8(0));
    // Zero falls back to item 1 in these slots too, replacing the icons of the message before.
    EXPECT_EQ(icon(0).origin.x, 10.0f);
    EXPECT_EQ(icon(1).origin.x, 10.0f);
    // Row 1 keeps the icons of the previous message. A foe's weapons must not end up in a row of
    // the own team.
    Send(PacketWriter().U8(5).U32(kFoe).U8(3).U8(2).U8(2));
    EXPECT_EQ(icon(0).origin.x, 10.0f) << "a foe changes no row";
}

TEST_F(UIBombModeTest, TheBombButtonClaimsUnlessAnotherHoldsIt)
{
    DefaultTeams();
    Step(1, 20);
    pf::Button* bomb = overlay->GetBombButton();
    EXPECT_TRUE(bomb->isVisible()) << "attackers see it";
    sent.Take();
    Send(PacketWriter().U8(13).U32(kMate));
    EXPECT_TRUE(bomb->getChildByTag(UIBombMode::kTagClaimedMark)->isVisible());
    EXPECT_EQ(overlay->GetMemberRow(1)->getChildByTag(UIBombMode::kTagRowBomb)->getOpacity(), 255);
    // The button reacts to the holder: with a mate's claim in place, a click sends nothing.
    rig.Click(bomb);
    EXPECT_TRUE(sent.Take().empty()) << "a mate holds it";
    Send(PacketWriter().U8(13).U32(kMe));
    // When the claim passes to another player, the previous holder's mark must be dimmed as the
    // new one lights up.
    EXPECT_EQ(overlay->GetMemberRow(1)->getChildByTag(UIBombMode::kTagRowBomb)->getOpacity(), 100);
    EXPECT_EQ(overlay->GetMemberRow(0)->getChildByTag(UIBombMode::kTagRowBomb)->getOpacity(), 255);
    rig.Click(bomb);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 7, 0}})) << "the holder claims again";

    // Defenders never see it.
    DefaultTeams(1);
    Step(1, 20);
    EXPECT_FALSE(bomb->isVisible());
    EXPECT_FALSE(overlay->GetMemberRow(0)->getChildByTag(UIBombMode::kTagRowBomb)->isVisible());
}

// ---------------------------------------------------------------- timers, notices, score and states

struct Beep
{
    float time;
    int seconds;
};

TEST_F(UIBombModeTest, PhaseCountdownBeepsAtFourAndBelow)
{
    DefaultTeams();
    Step(1, 6);
    auto* label = dynamic_cast<pf::Label*>(Named("TimerLabel"));
    // A single frame is enough for the first tick, so 6 seconds turn into 5 straight away.
    rig.Advance();
    EXPECT_EQ(label->getString(), "5") << "the first tick at once";
    TakeSounds();
    std::vector<std::string> shown;
    std::vector<int> beeps;
    // Two seconds longer than the countdown needs, to show that it stays at 0. The seconds are an
    // unsigned byte, so counting on would jump to 255.
    for (int second = 0; second < 7; ++second)
    {
        rig.AdvanceTime(1.0f);
        shown.push_back(label->getString());
        int count = 0;
        for (const std::string& file : TakeSounds())
            count += file == "count_biff.ogg";
        beeps.push_back(count);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"4", "3", "2", "1", "0", "0", "0"}));
    EXPECT_EQ(beeps, (std::vector<int>{1, 1, 1, 1, 1, 1, 1})) << "every second from 4, also at 0";
    // The label shows 9 and not 8, as no new countdown with an immediate tick is started; the
    // running one takes over the new value.
    Step(2, 9);
    EXPECT_EQ(label->getString(), "9") << "the weapon pick only rewrites the label";
    rig.AdvanceTime(1.0f);
    EXPECT_EQ(label->getString(), "8") << "the countdown runs on";
    Step(4, 90);
    EXPECT_FALSE(label->isVisible());
    rig.AdvanceTime(2.0f);
    // Step 4 stores its 90 seconds, but with the phase countdown stopped nothing lowers them.
    EXPECT_EQ(Bomb().m_btRemainSeconds, 90) << "stopped at the round start";
}

TEST_F(UIBombModeTest, BombCountdownFromFortySeconds)
{
    DefaultTeams();
    Step(5, 100);
    Send(PacketWriter().U8(13).U32(kMe));
    Send(PacketWriter().U8(16).U8(1).U8(0).U8(40));
    pf::SceneNode* panel = Named("GameLayer")->getChildByTag(UIBombMode::kTagBombPanel);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->getColor(), pf::Rgb8::RED);
    EXPECT_EQ(Text(panel, UIBombMode::kTagBombSite), "A");
    EXPECT_EQ(Text(panel, UIBombMode::kTagBombCountdown), "00:40");
    // Drops the sounds of the planting, so that the sampling below starts with the countdown's own
    // beeps.
    TakeSounds();
    rig.Advance();
    EXPECT_EQ(Text(panel, UIBombMode::kTagBombCountdown), "00:39") << "the first tick counts a second";
    std::vector<Beep> beeps;
    std::vector<std::string> labels;
    float time = 0.0f;
    // 450 steps of 0.1 s are 45 s, more than the 39 s left, so the countdown reaches 0 and is
    // watched a little beyond.
    for (int i = 0; i < 450; ++i)
    {
        rig.AdvanceTime(0.1f);
        time += 0.1f;
        for (const std::string& file : TakeSounds())
            if (file == "count_biff_boom.ogg")
                beeps.push_back({time, Bomb().m_btRemainSeconds});
        const std::string text = Text(panel, UIBombMode::kTagBombCountdown);
        // Keeps a text once however many steps it stays on the label, so labels ends up as the
        // sequence of distinct values.
        if (labels.empty() || labels.back() != text)
            labels.push_back(text);
    }
    ASSERT_FALSE(beeps.empty());
    EXPECT_NEAR(beeps.front().time, 0.9f, 0.11f) << "the first beep about 0.9 s later";
    struct Band
    {
        int low, high;
        float interval;
    };
    // The beeps come faster as the seconds run down. The seconds between the bands, such as 19,
    // 20, 9, 10 and 4, are left out because the interval changes there.
    const Band bands[] = {{21, 38, 2.0f}, {11, 18, 1.0f}, {5, 8, 0.5f}, {2, 3, 0.3f}, {0, 1, 0.2f}};
    for (const Band& band : bands)
    {
        int checked = 0;
        // A pair counts if both beeps lie within the band. Pairs that end at 0 seconds are
        // excluded, so the last band measures the beeps during the final second.
        for (std::size_t i = 1; i < beeps.size(); ++i)
            if (beeps[i - 1].seconds >= band.low && beeps[i - 1].seconds <= band.high &&
                beeps[i].seconds >= band.low && beeps[i].seconds <= band.high && beeps[i].seconds > 0)
            {
                EXPECT_NEAR(beeps[i].time - beeps[i - 1].time, band.interval, 0.11f) << band.low;
                ++checked;
            }
        // Without this a band in which no pair was found would pass unchecked.
        EXPECT_GT(checked, 0) << band.low;
    }
    // The last eleven texts, 10 down to 0. The list is long enough, as it starts at 39 and gains
    // an entry each second.
    const std::vector<std::string> tail(labels.end() - 11, labels.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"00:10", "00:09", "00:08", "00:07", "00:06", "00:05", "00:04",
                                              "00:03", "00:02", "00:01", "00:00"}));
    EXPECT_EQ(Bomb().m_btRemainSeconds, 0);
    Send(PacketWriter().U8(17));
    Send(PacketWriter().U8(8).U8(0).U8(2));
    Step(6, 0);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(UIBombModeTest, BombCountdownAtSiteBFromFiftyFiveSeconds)
{
    DefaultTeams();
    Step(5, 100);
    Send(PacketWriter().U8(13).U32(kMe));
    Send(PacketWriter().U8(16).U8(1).U8(1).U8(55));
    pf::SceneNode* panel = Named("GameLayer")->getChildByTag(UIBombMode::kTagBombPanel);
    EXPECT_EQ(panel->getColor(), pf::Rgb8::BLUE);
    EXPECT_EQ(Text(panel, UIBombMode::kTagBombSite), "B");
    TakeSounds();
    std::vector<float> beeps;
    float time = 0.0f;
    // Covers the stretch above 40 seconds, where the interval is 3 s. About fifteen seconds pass,
    // enough for the three beeps required below.
    while (Bomb().m_btRemainSeconds > 40)
    {
        rig.AdvanceTime(0.1f);
        time += 0.1f;
        for (const std::string& file : TakeSounds())
            if (file == "count_biff_boom.ogg")
                beeps.push_back(time);
    }
    ASSERT_GE(beeps.size(), 3u);
    for (std::size_t i = 1; i < beeps.size(); ++i)
        EXPECT_NEAR(beeps[i] - beeps[i - 1], 3.0f, 0.11f);
}

TEST_F(UIBombModeTest, NoticesStayOrFadeByTheirSeconds)
{
    DefaultTeams();
    auto* label = dynamic_cast<pf::Label*>(Named("MessageLabel"));
    // Hides the fixture's member of the same name; here layer means the one that holds the notice.
    pf::SceneNode* layer = Named("MessageLayer");
    EXPECT_EQ(label->getString(), "Waiting for the other players...");
    rig.AdvanceTime(10.0f);
    EXPECT_TRUE(layer->isVisible()) << "a notice of 0 s stays";
    Step(4, 90);
    // The seconds in the text come from the step message. The defenders' text below shows the same
    // with 75.
    EXPECT_EQ(label->getString(), "Attack! Plant the bomb within 90 seconds.");
    EXPECT_TRUE(Named("MessageSprite")->isVisible());
    Step(5, 90);
    Send(PacketWriter().U8(13).U32(kMe));
    Send(PacketWriter().U8(16).U8(1).U8(1).U8(40));
    EXPECT_EQ(label->getString(), "The bomb has been planted at site B!");
    // The notice holds for about 3.1 s and then fades for 0.2 s, so it is still there at 3.0 s and
    // gone at 3.4 s.
    rig.AdvanceTime(3.0f);
    EXPECT_TRUE(layer->isVisible()) << "about 3.1 s";
    rig.AdvanceTime(0.4f);
    EXPECT_FALSE(layer->isVisible()) << "faded out in 0.2 s";
    Send(PacketWriter().U8(27));
    EXPECT_EQ(label->getString(), "You are the last one standing!");
    EXPECT_FALSE(Named("MessageSprite")->isVisible());
    // There is no text for notice 9, so the label is emptied and doesn't keep the previous line.
    overlay->ShowNoticeMessage(9, 0.0f);
    EXPECT_EQ(label->getString(), "");
    // Defenders read their own round-start text.
    DefaultTeams(1);
    Step(4, 75);
    EXPECT_EQ(label->getString(), "Defend! Hold both sites for 75 seconds.");
}

TEST_F(UIBombModeTest, ScoreImagesByWonRounds)
{
    DefaultTeams();
    Step(4, 90);
    const auto own = [&] { return overlay->GetScoreImage(true)->getTextureRect(); };
    const auto other = [&] { return overlay->GetScoreImage(false)->getTextureRect(); };
    // Indexed by the rounds won, with 2 as the last image. Higher counts use that one as well.
    const pf::Rect2 score[3] = {{540, 970, 40, 50}, {580, 970, 40, 50}, {620, 970, 40, 50}};
    EXPECT_EQ(own(), score[0]);
    Send(PacketWriter().U8(8).U8(0).U8(1));
    EXPECT_EQ(own(), score[1]);
    EXPECT_EQ(other(), score[0]);
    Send(PacketWriter().U8(8).U8(0).U8(1));
    Send(PacketWriter().U8(8).U8(0).U8(1));
    EXPECT_EQ(own(), score[2]) << "three rounds show the two-round image";
    Send(PacketWriter().U8(8).U8(1).U8(1));
    EXPECT_EQ(other(), score[1]);
    // The start data sets both scores back, and the images must follow without a new step.
    Send(PacketWriter().U8(10));
    EXPECT_EQ(own(), score[0]);
    EXPECT_EQ(other(), score[0]);
}

TEST_F(UIBombModeTest, StatePanelShowsPortraitsDeadMarksAndTheCarrier)
{
    Teams(0, 0, {{kMe, "Me", ""}, {kMate, "Mate", ""}}, {{kFoe, "Foe", "", 4, 1, false}});
    // The own team's message has no hero in it, so the local player's portrait needs this pick
    // before step 4 shows the panel.
    Send(PacketWriter().U8(3).U32(kMe).U8(3));
    Send(PacketWriter().U8(13).U32(kMate));
    Step(4, 90);
    pf::Button* me = overlay->GetStatePortrait(true, 0);
    pf::Button* mate = overlay->GetStatePortrait(true, 1);
    pf::Button* foe = overlay->GetStatePortrait(false, 0);
    EXPECT_EQ(me->getColor(), UIBombMode::kLocalTint);
    EXPECT_EQ(mate->getColor(), pf::Rgb8::SARN);
    EXPECT_EQ(foe->getColor(), pf::Rgb8::TORMO);
    auto* portrait = dynamic_cast<pf::ImageNode*>(me->getChildByTag(UIBombMode::kTagStatePortrait));
    EXPECT_TRUE(portrait->isVisible());
    EXPECT_EQ(portrait->getTextureRect(), UIBombMode::PortraitRect(3));
    EXPECT_TRUE(overlay->IsPlayerDead(kFoe)) << "the foe came in dead";
    auto* foePortrait = dynamic_cast<pf::ImageNode*>(foe->getChildByTag(UIBombMode::kTagStatePortrait));
    // The dead mark replaces the portrait and depends on the side: y 695 for the defenders, y 620
    // for the attackers, as the dead mate shows further down.
    EXPECT_EQ(foePortrait->getTextureRect(), pf::Rect2(640, 695, 70, 75)) << "the defenders' dead mark";
    EXPECT_TRUE(mate->getChildByTag(UIBombMode::kTagStateCarrier)->isVisible());
    EXPECT_FALSE(me->getChildByTag(UIBombMode::kTagStateCarrier)->isVisible());
    overlay->UpdatePlayerStateDead(kFoe, false);
    EXPECT_FALSE(overlay->IsPlayerDead(kFoe));
    // Reviving brings back the portrait of hero 4, so the hero has to be remembered while the dead
    // mark is shown.
    EXPECT_EQ(foePortrait->getTextureRect(), UIBombMode::PortraitRect(4));
    overlay->UpdatePlayerStateDead(kMate, true);
    EXPECT_EQ(
        dynamic_cast<pf::ImageNode*>(mate->getChildByTag(UIBombMode::kTagStatePortrait))->getTextureRect(),
        pf::Rect2(640, 620, 70, 75));
    // No member has the id 999. The call must pass without touching a panel, as the unknown id has
    // no row.
    overlay->UpdatePlayerStateDead(999, true);
    // Sub 19 reports the dropped bomb with its position, which takes the carrier mark off the
    // mate.
    Send(PacketWriter().U8(19).U32(kMate).F32(0).F32(0).F32(0));
    EXPECT_FALSE(mate->getChildByTag(UIBombMode::kTagStateCarrier)->isVisible()) << "the bomb dropped";

    // Defenders never see a carrier mark.
    Teams(0, 1, {{kMe, "Me", ""}, {kMate, "Mate", ""}}, {{kFoe, "Foe", "", 4}});
    Send(PacketWriter().U8(13).U32(kMate));
    Step(4, 90);
    EXPECT_FALSE(mate->getChildByTag(UIBombMode::kTagStateCarrier)->isVisible());
    // The tint follows the side and not the team: the same mate was SARN while attacking.
    EXPECT_EQ(mate->getColor(), pf::Rgb8::TORMO);
}

// ---------------------------------------------------------------- team chat

Bytes ChatBytes(const std::string& text)
{
    // The expected chat message: three bytes of header and 61 bytes of text padded with zeros, 64
    // in all. With a text of at most 60 bytes the last one is zero.
    Bytes bytes{246, 9, 0};
    for (int i = 0; i < 61; ++i)
        bytes.push_back(i < static_cast<int>(text.size()) ? static_cast<std::uint8_t>(text[i]) : 0);
    return bytes;
}

TEST_F(UIBombModeTest, ChatKeepsSixteenLinesOfTheLocalTeam)
{
    DefaultTeams();
    Step(1, 20);
    overlay->UpdateChatting(0, "Player has joined.", 2);
    for (int i = 0; i < 17; ++i)
        Send(PacketWriter().U8(22).U32(kMate).FixedText("line " + std::to_string(i), 61));
    std::vector<std::string> lines = overlay->GetChatLines();
    ASSERT_EQ(lines.size(), 16u);
    EXPECT_EQ(lines.front(), "Mate : line 1") << "the 17th line removed the oldest";
    EXPECT_EQ(lines.back(), "Mate : line 16");
    // System lines are added without trimming, so three of them bring the full chat from 16 to 19.
    for (int i = 0; i < 3; ++i)
        overlay->UpdateChatting(0, "System " + std::to_string(i), 2);
    lines = overlay->GetChatLines();
    EXPECT_EQ(lines.size(), 19u) << "system lines remove nothing";
    EXPECT_EQ(lines.back(), "System 2");
    Send(PacketWriter().U8(22).U32(kFoe).FixedText("from afar", 61));
    EXPECT_EQ(overlay->GetChatLines().size(), 19u) << "the other team's lines are dropped";
    // Entering step 1 a second time is enough to clear the chat, system lines included.
    Step(1, 20);
    EXPECT_TRUE(overlay->GetChatLines().empty()) << "each hero pick starts an empty chat";
}

TEST_F(UIBombModeTest, ChatColoursAndTheLocalLineRelayed)
{
    DefaultTeams();
    Step(1, 20);
    sent.Take();
    Send(PacketWriter().U8(22).U32(kMate).FixedText("hi", 61));
    Send(PacketWriter().U8(22).U32(kMe).FixedText("mine", 61));
    overlay->UpdateChatting(0, "joined", 2);
    const auto colour = [&](int index)
    {
        auto* label = dynamic_cast<pf::Label*>(overlay->GetChatListView()->getItem(index)->getChildByTag(0));
        // The label's text colour is a different type from the named colours, so its three
        // channels are copied into an Rgb8 for the comparison.
        return pf::Rgb8(label->getTextColor().r, label->getTextColor().g, label->getTextColor().b);
    };
    EXPECT_EQ(overlay->GetChatLines(), (std::vector<std::string>{"Mate : hi", "Me : mine", "joined"}));
    EXPECT_EQ(colour(0), pf::Rgb8::SARN);
    EXPECT_EQ(colour(1), pf::Rgb8::SHALLOW_GREEN);
    EXPECT_EQ(colour(2), pf::Rgb8::YELLOW);
    // The own line comes back from the server like any other. Showing it must not send it once
    // more, or it would go round endlessly.
    EXPECT_TRUE(sent.Take().empty()) << "a relayed own line is not sent again";
}

TEST_F(UIBombModeTest, TypedLinesAreSentAsSixtyOneBytes)
{
    DefaultTeams();
    Step(1, 20);
    sent.Take();
    pf::TextInput* box = overlay->GetChatInput();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    rig.Click(dynamic_cast<pf::Button*>(Named("ChatButton")));
    EXPECT_TRUE(box->isKeyboardOpen());
    EXPECT_TRUE(box->isVisible());

    // Twenty three-byte characters fill the sixty bytes.
    std::string wide;
    for (int i = 0; i < 20; ++i)
        wide += "\xE3\x81\x82";
    rig.Type(box, wide);
    rig.Return(box);
    // Twenty characters of three bytes are 60 bytes, so the line passes whole and the 61st byte
    // remains as the ending zero.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{ChatBytes(wide)}));
    EXPECT_EQ(box->getText(), "");
    EXPECT_FALSE(box->isVisible());
    // The own line appears at once with the player's name, without waiting for the server to relay
    // it.
    EXPECT_EQ(overlay->GetChatLines().back(), "Me : " + wide);

    // Four-byte characters are cut where a character starts; a short line carries no tail.
    std::string four;
    // Eighty bytes in total, too long for one line. The cut at 60 falls after the fifteenth
    // character and splits none.
    for (int i = 0; i < 20; ++i)
        four += "\xF0\x9F\x98\x80";
    rig.Type(box, four);
    rig.Return(box);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{ChatBytes(four.substr(0, 60))}));
    rig.Type(box, "ok");
    rig.Return(box);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{ChatBytes("ok")}));
    // The buffer is shared between lines and has just held 60 bytes. The length of 3 makes the
    // comparison include the zero after "ok", which must end the text there.
    EXPECT_EQ(std::string(UIBombMode::LineBuffer(), 3), std::string("ok\0", 3));
}

TEST_F(UIBombModeTest, EmptyAndHiddenReturnsSendNothing)
{
    DefaultTeams();
    Step(1, 20);
    sent.Take();
    pf::TextInput* box = overlay->GetChatInput();
    rig.Click(dynamic_cast<pf::Button*>(Named("ChatButton")));
    // An empty line still closes the box, but neither sends anything nor adds a line to the chat.
    rig.Return(box);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(sent.Take().empty());
    EXPECT_TRUE(overlay->GetChatLines().empty());

    // The text is in the box before the overlay is hidden. The return that follows has to empty
    // it, so that it doesn't turn up when the chat is next opened.
    rig.Type(box, "late");
    overlay->Hide();
    rig.Return(box);
    EXPECT_EQ(box->getText(), "");
    EXPECT_TRUE(sent.Take().empty()) << "a line typed while hidden is discarded";
    EXPECT_TRUE(overlay->GetChatLines().empty());
}

} // namespace
