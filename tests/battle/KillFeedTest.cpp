// The kill feed: its rows, cap and hide timer, the held-back rows of frozen victims, the kill icons,
// the local killer's sounds and multi-kills; and the killer panel.
#include "BattleHudFixture.h"

#include "Reference/ReferenceManager.h"

#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace battletest
{
namespace
{

// Drives GameStatusMessage with hand-made killers and victims and reads the result back from the
// scene's nodes, the users' counters and the recorded sound effects. A plain kill adds a row to
// the feed list at once, while a kill of an ice-locked victim is held under a killer-and-slot key
// until ProcessReservedKillDeathByDeadUser puts it in the feed and counts it. The fixture works on
// shared static state (map mode, stage type, tutorial flag, local client pointer), so tests that
// loop over cases clear the users and the feed list themselves between rounds. The second fixture
// reuses the first and checks the panel that ShowKillMeUserInfo builds once and refills for each
// killer.
constexpr unsigned int kMe = 1;
constexpr unsigned int kFoe = 2;
constexpr unsigned int kOther = 3;

class KillFeedTest : public BattleHudFixture
{
protected:
    // Loads the item tables, because the gun icons are looked up by weapon type and number, and
    // starts from mode 0 and stage type 0. A test that needs another mode or stage sets it after
    // this.
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        ASSERT_TRUE(ReferenceManager::Item.Initialize());
        Common::GetMyClientData()->stNormalKillLog = stKeyUserSetting{700.0f, 500.0f, 1.0f};
        Cloud::MapData::SetMode(0);
        Cloud::MapData::SetStageType(0);
    }

    void TearDown() override
    {
        // The order matters: held rows and users are released through the scene, so both must go
        // before the base fixture's TearDown. The static values are put back so that the next test
        // does not inherit a mode, stage or tutorial flag.
        scene->ClearReservedGameStatusAll();
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        // The pointer refers to one of the users just cleared, so it must not outlive them.
        UserInfoManager::MyClient = nullptr;
        Cloud::GameData::SetIsTutorial(false);
        Cloud::MapData::SetMode(0);
        Cloud::MapData::SetStageType(0);
        ReferenceManager::Item.Release();
        BattleHudFixture::TearDown();
    }

    // Adds a user ready to appear in a row. The colour team goes into both the start team and the
    // current team, so a test does not depend on which of the two a row reads; slot becomes
    // btOrder, the low half of a held row's key.
    UserInfor& Named(unsigned int seq, const char* name, unsigned char colourTeam = 0, unsigned char slot = 0)
    {
        UserInfor& user = AddUser(seq);
        std::strcpy(user.szNickname, name);
        user.btStartTeam = colourTeam;
        user.btTeam = colourTeam;
        user.btOrder = slot;
        return user;
    }

    // Makes the local player by pointing MyClient at the new user. A test that clears the users
    // before its end must also null MyClient.
    UserInfor& Me()
    {
        UserInfor& me = Named(kMe, "me");
        UserInfoManager::MyClient = &me;
        return me;
    }

    // Null until a first row has created the list, and again after a test removes it by tag, so it
    // is looked up afresh on each call.
    pf::ListView* Feed() const
    {
        return dynamic_cast<pf::ListView*>(scene->getChildByTag(GameScene::kTagKillFeedList));
    }

    static std::string VictimName(pf::SceneNode* row)
    {
        auto* label = row ? dynamic_cast<pf::Label*>(row->getChildByName("NickNameLabel")) : nullptr;
        return label ? label->getString() : "<none>";
    }

    // Names in list order, oldest row first. The result is empty both when there is no list and
    // when the list has no items, so a test that needs to tell these apart checks Feed() itself.
    std::vector<std::string> FeedNames() const
    {
        std::vector<std::string> names;
        if (pf::ListView* list = Feed())
            for (pf::SceneNode* row : list->getItems())
                names.push_back(VictimName(row));
        return names;
    }

    // The effects played since the given count of played effects.
    std::vector<std::string> PlayedSince(std::size_t from)
    {
        // The recorder keeps adding to its events, so a test notes the count before the kill and
        // reads only the tail from there.
        std::vector<std::string> files;
        const auto events = m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect);
        for (std::size_t i = from; i < events.size(); ++i)
            files.push_back(events[i].file);
        return files;
    }

    // The HUD's kill banner of a colour team (with its name label) and the multi-kill label.
    void AddBannerNodes()
    {
        // One banner per colour team, tagged kTagKillNoticeFirst plus the team. Its child 0 is the
        // name label the tests read; children 2 to 5 are blank images standing under the name.
        for (int c = 0; c < 2; ++c)
        {
            pf::ImageNode* banner = pf::ImageNode::create();
            banner->addChild(pf::Label::createWithSystemFont("", "Arial", 18.0f), 1, 0);
            for (int part = 2; part <= 5; ++part)
                banner->addChild(pf::ImageNode::create(), -1, part);
            scene->addChild(banner, 200, GameScene::kTagKillNoticeFirst + c);
        }
        scene->addChild(pf::Label::createWithSystemFont("", "Arial", 30.0f), 200, GameScene::kTagDoubleKill);
    }

    std::string MultiKillText() const
    {
        auto* label = dynamic_cast<pf::Label*>(scene->getChildByTag(GameScene::kTagDoubleKill));
        return label ? label->getString() : "<none>";
    }
};

// Makes one kill more than the cap. With a cap of 5 the victims are v0 to v5, and the feed must
// read v1 to v5 in that order.
TEST_F(KillFeedTest, TheFeedKeepsItsNewestRowsAndDropsTheOldest)
{
    // Modes 0 and 5 keep seven rows, modes 6 and 10 keep five.
    const struct
    {
        unsigned char mode;
        std::size_t cap;
    } cases[] = {{0, 7}, {5, 7}, {6, 5}, {10, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.mode));
        Cloud::MapData::SetMode(c.mode);
        // Created inside the loop because the end of each round releases the users, the killer
        // among them.
        UserInfor& killer = Named(kFoe, "killer", 1);
        std::vector<std::string> expected;
        for (std::size_t i = 0; i < c.cap + 1; ++i)
        {
            // Victims are numbered from 10 upwards, clear of the killer's number 2.
            UserInfor& victim = Named(10 + static_cast<unsigned int>(i), ("v" + std::to_string(i)).c_str());
            scene->GameStatusMessage(&killer, &victim, 1);
            if (i > 0)
                expected.push_back(victim.szNickname);
        }
        EXPECT_EQ(FeedNames(), expected) << "the oldest row went";
        // The list would otherwise carry this mode's rows into the next round and spoil its
        // expected names.
        scene->removeChildByTag(GameScene::kTagKillFeedList);
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
    }
}

// The timer counts from the latest row. The second row comes at 15 s, so at 34.5 s the feed still
// shows although the first row is long past its 20 s, and at 35.5 s it is hidden.
TEST_F(KillFeedTest, TheFeedHidesTwentySecondsAfterItsLastRowAndComesBackWithItsRows)
{
    UserInfor& killer = Named(kFoe, "killer", 1);
    UserInfor& first = Named(10, "first");
    UserInfor& second = Named(11, "second");
    scene->GameStatusMessage(&killer, &first, 1);
    ASSERT_NE(Feed(), nullptr);
    m_rig.AdvanceTime(15.0f);
    scene->GameStatusMessage(&killer, &second, 1);
    m_rig.AdvanceTime(19.5f);
    EXPECT_TRUE(Feed()->isVisible()) << "the second row restarted the timer";
    m_rig.AdvanceTime(1.0f);
    EXPECT_FALSE(Feed()->isVisible());
    // Hiding only turns the list invisible: its two old rows are still there, so the new kill
    // makes three.
    scene->GameStatusMessage(&killer, &first, 1);
    EXPECT_TRUE(Feed()->isVisible());
    EXPECT_EQ(FeedNames(), (std::vector<std::string>{"first", "second", "first"}));
}

// Three inputs in turn: no victim at all, a victim during the tutorial, and a victim without a
// killer. Only the last one makes a row.
TEST_F(KillFeedTest, NoRowsInTheTutorialOrWithoutAVictim)
{
    UserInfor& victim = Named(10, "victim");
    scene->GameStatusMessage(nullptr, nullptr, 1);
    // Without a victim not even the list is created.
    EXPECT_EQ(Feed(), nullptr);
    Cloud::GameData::SetIsTutorial(true);
    scene->GameStatusMessage(nullptr, &victim, 1);
    EXPECT_TRUE(FeedNames().empty());
    Cloud::GameData::SetIsTutorial(false);
    scene->GameStatusMessage(nullptr, &victim, 7);
    ASSERT_EQ(FeedNames(), std::vector<std::string>{"victim"});
    // The killer's label is left out of the row entirely rather than added empty.
    EXPECT_EQ(Feed()->getItem(0)->getChildByName("KillerNameLabel"), nullptr) << "no killer, no killer name";
}

// Follows one frozen victim through the life of a held row: held, replaced, kept because it is
// already in the feed, and finally released by the victim's death.
TEST_F(KillFeedTest, HeldBackRowsAreReplacedDroppedAndReleased)
{
    UserInfor& killer = Named(kFoe, "killer", 1);
    UserInfor& victim = Named(10, "frozen", 0, 4);
    // The ice lock is what turns the next kill message into a held row; uKiller is set so that the
    // later death can find the row by its key.
    victim.bIceLocked = true;
    victim.uKiller = kFoe;

    scene->GameStatusMessage(&killer, &victim, 1);
    EXPECT_TRUE(FeedNames().empty()) << "a freeze shows no row";
    pf::Widget* first = scene->GameScene::GetReservedGameStatus(kFoe, 4);
    ASSERT_NE(first, nullptr);
    // The slot is part of the key, so the same killer with another slot finds nothing.
    EXPECT_EQ(scene->GameScene::GetReservedGameStatus(kFoe, 5), nullptr);
    // The killer's number fills the upper 32 bits and the slot the lower ones: killer 2 and slot 4
    // give 8589934592 + 4 = 8589934596.
    EXPECT_EQ(GameScene::MakeGameStatusKey(kFoe, 4), (std::uint64_t{kFoe} << 32) | 4u);

    // A second freeze of the same slot by the same killer replaces the held row.
    std::strcpy(victim.szNickname, "again");
    scene->GameStatusMessage(&killer, &victim, 1);
    pf::Widget* second = scene->GameScene::GetReservedGameStatus(kFoe, 4);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(VictimName(second), "again");

    // A held row that already stands in the feed stays; the newer one is dropped.
    scene->AddGameStatus(second);
    std::strcpy(victim.szNickname, "dropped");
    scene->GameStatusMessage(&killer, &victim, 1);
    EXPECT_EQ(scene->GameScene::GetReservedGameStatus(kFoe, 4), second);
    // Clears both the held rows and the list, so the release below starts from nothing.
    scene->ClearReservedGameStatusAll();
    scene->removeChildByTag(GameScene::kTagKillFeedList);

    // The frozen user's death releases the row into the feed.
    std::strcpy(victim.szNickname, "frozen");
    scene->GameStatusMessage(&killer, &victim, 1);
    scene->ProcessReservedKillDeathByDeadUser(&victim);
    EXPECT_EQ(FeedNames(), std::vector<std::string>{"frozen"});
    EXPECT_EQ(scene->GameScene::GetReservedGameStatus(kFoe, 4), nullptr);
    // The release must also take the entry out of the shared map, or a later lookup would return a
    // row that now belongs to the feed.
    EXPECT_TRUE(Cloud::GUIData::GetReservedGameStatusLayouts()->empty());
    // Neither call may add a row: the first names killer 0, for which nothing was held, and the
    // second a key that has already been released.
    scene->GameStatusMessageFromReserved(0, 4);
    scene->GameStatusMessageFromReserved(kFoe, 4);
    EXPECT_EQ(FeedNames().size(), 1u) << "nothing is released twice";
}

// The freeze itself changes no counter; the death adds one death to the victim and one kill to the
// killer. The local player's hero record follows in its own role, except on stage type 1.
TEST_F(KillFeedTest, AFreezeKillCountsOnlyWhenTheFrozenUserDies)
{
    const struct
    {
        const char* label;
        bool meVictim;
        unsigned char stage;
        // Expected entries of the local account's hero record, not of the users taking part.
        unsigned int heroDeaths, heroKills;
    } cases[] = {
        {"I was frozen", true, 0, 1, 0},
        {"I froze the victim", false, 0, 0, 1},
        {"the private stage keeps no hero records", true, 1, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        MyClientData& account = *Common::GetMyClientData();
        // The hero number counts from 1 and the records from 0, so hero 3 uses stRecord[2]. It is
        // emptied each round because the account outlives the users.
        account.btCurrentChar = 3;
        account.stRecord[2] = GameRecord();
        Cloud::MapData::SetStageType(c.stage);
        UserInfor& me = Me();
        UserInfor& other = Named(kFoe, "other", 1, 2);
        UserInfor& victim = c.meVictim ? me : other;
        UserInfor& killer = c.meVictim ? other : me;
        // Chosen so that the ratios show the new counts were used: the victim ends with 3 kills
        // over 2 deaths, 1.5, and the killer with 2 kills and no deaths, 2.0.
        victim.uDeath = 1;
        victim.uKill = 3;
        killer.uKill = 1;
        victim.bIceLocked = true;
        // The death call is given the victim alone, so this number is its link to the killer who
        // earns the kill.
        victim.uKiller = killer.uUserSeq;

        scene->GameStatusMessage(&killer, &victim, 1);
        EXPECT_EQ(victim.uDeath, 1u) << "nothing counted at the freeze";

        scene->ProcessReservedKillDeathByDeadUser(&victim);
        EXPECT_FALSE(victim.bIceLocked);
        EXPECT_EQ(victim.uDeath, 2u);
        EXPECT_EQ(victim.uDeath2, 1u);
        EXPECT_FLOAT_EQ(victim.fKillRatio, 1.5f);
        EXPECT_EQ(killer.uKill, 2u);
        EXPECT_EQ(killer.uKill2, 1u);
        EXPECT_FLOAT_EQ(killer.fKillRatio, 2.0f) << "no deaths: kills plus assists";
        // Entry 1 of the statistics holds deaths and entry 0 kills.
        EXPECT_EQ(account.stRecord[2].uStatistic[1], c.heroDeaths);
        EXPECT_EQ(account.stRecord[2].uStatistic[0], c.heroKills);

        // A second call finds the flag cleared and counts nothing.
        scene->ProcessReservedKillDeathByDeadUser(&victim);
        EXPECT_EQ(victim.uDeath, 2u);
        scene->removeChildByTag(GameScene::kTagKillFeedList);
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        UserInfoManager::MyClient = nullptr;
    }
}

// Checks which picture a row gets for each damage type, and the colours and order of its parts.
// Head shots and guns take the weapon's own icon, while grenades, melee and hazards use fixed
// parts of the interface sheet.
TEST_F(KillFeedTest, KillIconsByDamageType)
{
    // The four sheets an icon can be cut from. In the main gun sheet the cells are 64 wide, so
    // weapon number 3 starts at (3 - 1) * 64 = 128.
    const std::string ui = "ui_a8.pvr.ccz", heroes = "basic7_a4.pvr.ccz", mains = "basic3_a4.pvr.ccz",
                      subs = "basic21_a4.pvr.ccz";
    // Watch which team picks the picture: a grenade follows the killer's team (325 for team 1, 362
    // for team 0), while melee follows the victim's (445 for team 1, 490 for team 0). Skills 11
    // and 13 are scaled to 0.4, skill 20 to 0.5. Weapon number 99 has no item, so its icon is
    // expected without a texture.
    const struct
    {
        const char* label;
        unsigned char type, victimTeam, killerTeam, weaponType, weaponNumber;
        std::string file;
        pf::Rect2 rect;
        float scale;
        bool headShot;
    } cases[] = {
        {"head shot", 2, 0, 1, 0, 1, mains, {0, 0, 64, 64}, 0.5f, true},
        {"head shot of a team-1 victim", 4, 1, 0, 0, 2, mains, {64, 0, 64, 64}, 0.5f, true},
        {"grenade by team 1", 6, 0, 1, 2, 1, ui, {325, 143, 37, 50}, 0.5f, false},
        {"grenade by team 0", 6, 1, 0, 2, 1, ui, {362, 143, 37, 50}, 0.5f, false},
        {"melee of a team-1 victim", 7, 1, 0, 0, 0, ui, {445, 400, 45, 45}, 0.5f, false},
        {"melee of a team-0 victim", 7, 0, 1, 0, 0, ui, {490, 400, 45, 45}, 0.5f, false},
        {"skill 11", 11, 0, 1, 0, 0, heroes, {0, 0, 80, 80}, 0.4f, false},
        {"skill 13", 13, 0, 1, 0, 0, heroes, {160, 0, 80, 80}, 0.4f, false},
        {"skill 20", 20, 0, 1, 0, 0, heroes, {0, 162, 80, 80}, 0.5f, false},
        {"hazard 100", 100, 0, 1, 0, 0, ui, {150, 0, 35, 60}, 0.5f, false},
        {"hazard 102", 102, 0, 1, 0, 0, ui, {885, 860, 40, 45}, 0.5f, false},
        {"hazard 103", 103, 0, 1, 0, 0, ui, {925, 860, 40, 45}, 0.5f, false},
        {"main gun", 1, 0, 1, 0, 3, mains, {128, 0, 64, 64}, 0.5f, false},
        {"sub gun", 1, 0, 1, 1, 2, subs, {0, 128, 64, 64}, 0.5f, false},
        {"missing item", 1, 0, 1, 0, 99, "", {0, 0, 0, 0}, 0.5f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& killer = Named(kFoe, "killer", c.killerTeam);
        UserInfor& victim = Named(10, "victim", c.victimTeam);
        // The weapon is read from the victim's kill cause, entry 1 for the weapon type and entry 2
        // for its number. The damage type is passed as an argument instead.
        victim.btKillCause[1] = c.weaponType;
        victim.btKillCause[2] = c.weaponNumber;
        // Builds the row directly, without going through the feed, so neither the cap nor row
        // reuse plays a part here.
        pf::Widget* row = scene->CreateGameStatusLayout(&killer, &victim, c.type);
        ASSERT_NE(row, nullptr);
        auto* icon = dynamic_cast<pf::ImageNode*>(row->getChildByName("KillIcon"));
        ASSERT_NE(icon, nullptr);
        // An icon without a texture is compared as an empty path, which is how the missing item is
        // expressed in the table.
        EXPECT_EQ(icon->getTexture() ? icon->getTexture()->getPath() : "", c.file);
        EXPECT_EQ(icon->getTextureRect(), c.rect);
        EXPECT_FLOAT_EQ(icon->getScale(), c.scale);
        auto* mark = dynamic_cast<pf::ImageNode*>(row->getChildByName("HeadShotIcon"));
        EXPECT_EQ(mark != nullptr, c.headShot);
        if (mark != nullptr)
        {
            // The mark follows the victim's team, not the killer's.
            EXPECT_EQ(mark->getTextureRect(),
                      c.victimTeam == 1 ? pf::Rect2(355, 205, 45, 35) : pf::Rect2(445, 445, 45, 35));
            EXPECT_FLOAT_EQ(mark->getScale(), 0.7f);
        }
        // Names in their colour team's colours; the row reads killer, icon, victim from left to right.
        auto* killerName = dynamic_cast<pf::Label*>(row->getChildByName("KillerNameLabel"));
        auto* victimName = dynamic_cast<pf::Label*>(row->getChildByName("NickNameLabel"));
        ASSERT_NE(killerName, nullptr);
        ASSERT_NE(victimName, nullptr);
        EXPECT_EQ(killerName->getTextColor(), GameScene::GetTeamColor(c.killerTeam));
        // The outline takes the opposite team's colour, 1 - team, which turns 0 into 1 and 1 into
        // 0.
        EXPECT_EQ(killerName->getOutlineColor(), GameScene::GetTeamColor(1 - c.killerTeam));
        EXPECT_EQ(victimName->getTextColor(), GameScene::GetTeamColor(c.victimTeam));
        EXPECT_LT(killerName->getPosition().x, icon->getPosition().x);
        EXPECT_LT(icon->getPosition().x, victimName->getPosition().x);
        // Numbers 2 and 10 are used again in the next round, so these users must go first.
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
    }
}

// The feed keeps the rows it drops for its next kills: a row that comes back reads as a new one, with
// no head-shot mark, killer name or picture left over from its last kill.
TEST_F(KillFeedTest, RowsTheFeedDroppedComeBackAsNewRows)
{
    // Neighbouring cases differ in icon, head-shot mark or killer. With six cases and seven
    // visible rows, a row that returns seven kills later gets the following case, so anything left
    // over from its earlier kill would show.
    const std::string ui = "ui_a8.pvr.ccz", mains = "basic3_a4.pvr.ccz", subs = "basic21_a4.pvr.ccz";
    const struct
    {
        unsigned char type, weaponType, weaponNumber;
        bool killer;
        std::string file;
        pf::Rect2 rect;
        bool headShot;
    } cases[] = {
        {2, 0, 1, true, mains, {0, 0, 64, 64}, true},   {1, 0, 99, false, "", {0, 0, 0, 0}, false},
        {7, 0, 0, true, ui, {490, 400, 45, 45}, false}, {4, 0, 2, false, mains, {64, 0, 64, 64}, true},
        {1, 1, 2, true, subs, {0, 128, 64, 64}, false}, {100, 0, 0, false, ui, {150, 0, 35, 60}, false},
    };
    UserInfor& killer = Named(kFoe, "killer", 1);
    std::vector<const pf::SceneNode*> seen;
    // Set once a row's address turns up a second time; without that the checks below would only
    // have seen fresh rows.
    bool cameBack = false;
    for (int kill = 0; kill < 40; ++kill)
    {
        const auto& c = cases[kill % std::size(cases)];
        SCOPED_TRACE(testing::Message() << "kill " << kill << " type " << int(c.type));
        const std::string name = "v" + std::to_string(kill);
        // Each victim has its own number, 100 to 139, as no user is cleared during the loop.
        UserInfor& victim = Named(100 + static_cast<unsigned int>(kill), name.c_str());
        victim.btKillCause[1] = c.weaponType;
        victim.btKillCause[2] = c.weaponNumber;
        scene->GameStatusMessage(c.killer ? &killer : nullptr, &victim, c.type);
        m_rig.Advance();

        ASSERT_NE(Feed(), nullptr);
        ASSERT_LE(Feed()->getItemCount(), 7u);
        // The newest row is the last item of the list.
        pf::SceneNode* row = Feed()->getItem(static_cast<int>(Feed()->getItemCount()) - 1);
        ASSERT_NE(row, nullptr);
        // Earlier rows may have left the feed, so their pointers are only compared and never
        // followed.
        cameBack |= std::find(seen.begin(), seen.end(), row) != seen.end();
        seen.push_back(row);
        // An icon and a victim name are always expected; the mark and the killer's name add one
        // each. Type 2 with a killer gives 4 children, type 100 without one gives 2. A leftover
        // part would raise the count.
        EXPECT_EQ(row->getChildrenCount(), 2u + (c.headShot ? 1u : 0u) + (c.killer ? 1u : 0u));
        EXPECT_EQ(VictimName(row), name);
        auto* icon = dynamic_cast<pf::ImageNode*>(row->getChildByName("KillIcon"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTexture() ? icon->getTexture()->getPath() : "", c.file);
        EXPECT_EQ(icon->getTextureRect(), c.rect);
        EXPECT_FLOAT_EQ(icon->getScale(), 0.5f);
        EXPECT_EQ(row->getChildByName("HeadShotIcon") != nullptr, c.headShot);
        auto* killerName = dynamic_cast<pf::Label*>(row->getChildByName("KillerNameLabel"));
        ASSERT_EQ(killerName != nullptr, c.killer);
        if (killerName != nullptr)
        {
            EXPECT_EQ(killerName->getString(), "killer");
            EXPECT_EQ(killerName->getTextColor(), GameScene::GetTeamColor(1));
            EXPECT_LT(killerName->getPosition().x, icon->getPosition().x);
        }
        auto* victimName = dynamic_cast<pf::Label*>(row->getChildByName("NickNameLabel"));
        ASSERT_NE(victimName, nullptr);
        EXPECT_EQ(victimName->getTextColor(), GameScene::GetTeamColor(0));
        EXPECT_LT(icon->getPosition().x, victimName->getPosition().x);
    }
    // Guards the test itself: if the feed stopped reusing rows, the loop would pass without
    // testing what it is for.
    EXPECT_TRUE(cameBack) << "no dropped row was used again";
}

// Only a kill by the local player plays a sound and fills the banner; types 2 and 1 choose between
// two sound files. Another player's head shot must leave both alone.
TEST_F(KillFeedTest, TheLocalKillerHearsItsShot)
{
    const struct
    {
        const char* label;
        bool mine;
        unsigned char type;
        std::vector<std::string> sounds;
    } cases[] = {
        {"my head shot", true, 2, {"headshot.ogg"}},
        {"my other kill", true, 1, {"niceshot.ogg"}},
        {"somebody else's head shot", false, 4, {}},
    };
    AddBannerNodes();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Sounds of earlier rounds stay recorded, so only those after this count belong to the
        // current kill.
        const std::size_t before = m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect).size();
        UserInfor& me = Me();
        UserInfor& other = Named(kOther, "other", 0);
        UserInfor& victim = Named(10, "victim", 1);
        scene->GameStatusMessage(c.mine ? &me : &other, &victim, c.type);
        EXPECT_EQ(PlayedSince(before), c.sounds);
        // The banner is picked by the victim's team, here 1, and its child 0 is the name label.
        auto* name = dynamic_cast<pf::Label*>(
            scene->getChildByTag(GameScene::kTagKillNoticeFirst + 1)->getChildByTag(0));
        EXPECT_EQ(name->getString(), c.mine ? "victim" : "");
        // The banners are shared by the rounds, so the name is wiped; otherwise the last case
        // would find the text of the one before.
        name->setString("");
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        UserInfoManager::MyClient = nullptr;
    }
}

// The five seconds run from the last counted kill, not from the first of the run: the third at
// 16.9 s is 4.9 s after the second and still counts, though 6.9 s after the first.
TEST_F(KillFeedTest, MultiKillsCountOnlyKillsOfTypeTwentyFourWithinFiveSeconds)
{
    AddBannerNodes();
    UserInfor& me = Me();
    UserInfor& victim = Named(10, "victim", 1);
    // At 26.5 s exactly 5 s have passed since the fourth kill, which already starts a new run. The
    // count falls back to 1, but the label keeps its old text because a first kill writes none.
    const struct
    {
        float at;
        unsigned char type;
        const char* text;
        unsigned int count;
    } steps[] = {
        {10.0f, 24, "", 1},
        {12.0f, 24, "DOUBLE KILL", 2},
        {16.9f, 24, "TRIPLE KILL", 3},
        {17.0f, 1, "TRIPLE KILL", 3}, // another kind counts nothing
        {21.5f, 24, "QUADRUPLE KILL", 4},
        {26.5f, 24, "QUADRUPLE KILL", 1}, // 5 s after the fourth: a new run
    };
    for (const auto& s : steps)
    {
        SCOPED_TRACE(s.at);
        // The clock is set to fixed values rather than advanced, so the gap of exactly 5 s is
        // really met.
        Cloud::GameData::SetGameTime(s.at);
        scene->GameStatusMessage(&me, &victim, s.type);
        EXPECT_EQ(MultiKillText(), s.text);
        EXPECT_EQ(me.uMultiKillCount, s.count);
    }
}

// ---- The killer panel ----

class KillerPanelTest : public KillFeedTest
{
protected:
    // The layer holds the panel as its child 0, and the parts hang under the panel by tag. Returns
    // null if either the layer or the panel is missing.
    pf::SceneNode* Child(pf::SceneNode* layer, int tag) const
    {
        pf::SceneNode* panel = layer ? layer->getChildByTag(0) : nullptr;
        return panel ? panel->getChildByTag(tag) : nullptr;
    }
    // Counts a missing node as not shown, so a negative check accepts both a hidden part and one
    // that was never created.
    static bool Shown(const pf::SceneNode* node) { return node != nullptr && node->isVisible(); }
};

// A null killer hides only the panel inside; the layer itself stays visible in the scene. The
// second call must return the same layer instead of stacking another.
TEST_F(KillerPanelTest, WithoutAKillerThePanelIsHidden)
{
    pf::SceneNode* layer = scene->ShowKillMeUserInfo(nullptr);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagKillerPanel), layer);
    EXPECT_EQ(layer->getLocalZOrder(), 500);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_FALSE(layer->getChildByTag(0)->isVisible());
    EXPECT_EQ(scene->ShowKillMeUserInfo(nullptr), layer) << "built once";
}

// Fills the panel for four killers in a row. As the layer is reused, each case also shows that
// nothing from the killer before stays visible.
TEST_F(KillerPanelTest, TheKillersProfileClanRatioAndMedal)
{
    pf::Texture* picture =
        pf::Texture::createWithData(std::vector<std::uint8_t>(32 * 32 * 4).data(), 4096, 32, 32);
    // The test holds its own reference so that the picture lasts through the cases, whichever
    // users or nodes let go of it.
    pf::Ref<pf::Texture> holdPicture(picture);
    const struct
    {
        const char* label;
        // Clan 0 means no clan. Medal 1 is shown with an empty number and medal 2 with "2", while
        // medals 0 and 59 show no image at all.
        unsigned int clan;
        bool picture;
        unsigned char medal;
        bool medalShown;
        const char* medalText;
    } cases[] = {
        {"a clan with its downloaded mark", 77, true, 2, true, "2"},
        {"a clan with the built-in mark", 77, false, 1, true, ""},
        {"no clan, no medal", 0, false, 0, false, ""},
        {"a medal past the table", 0, false, 59, false, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        UserInfor& me = Me();
        // Damage type 1 with weapon type 0 and number 3 is a main gun, whose icon starts at x = (3
        // - 1) * 64 = 128.
        me.btKillCause[0] = 1;
        me.btKillCause[1] = 0;
        me.btKillCause[2] = 3;
        UserInfor& killer = Named(kFoe, "killer", 1);
        killer.uGuildNo = c.clan;
        killer.btGuildMarkVersion = 2;
        std::strcpy(killer.szGuildName, "Otters");
        killer.pGuildMark = c.picture ? picture : nullptr;
        killer.fKillRatio = 1.256f;
        killer.btCountry = 5;
        killer.btMedal = c.medal;
        pf::SceneNode* layer = scene->ShowKillMeUserInfo(&killer);
        EXPECT_TRUE(Shown(layer->getChildByTag(0)));
        EXPECT_EQ(dynamic_cast<pf::Label*>(Child(layer, 9))->getString(), "killer");
        // The ratio is shown rounded to two decimals, so 1.256 reads 1.26.
        EXPECT_EQ(dynamic_cast<pf::Label*>(Child(layer, 6))->getString(), "1.26");
        EXPECT_TRUE(Shown(Child(layer, 2))) << "a country shows its flag";

        auto* clanName = dynamic_cast<pf::Label*>(Child(layer, 10));
        auto* mark = dynamic_cast<pf::ImageNode*>(Child(layer, 8));
        ASSERT_NE(mark, nullptr);
        // The clan's name and mark appear and vanish together.
        EXPECT_EQ(Shown(clanName), c.clan != 0);
        EXPECT_EQ(Shown(mark), c.clan != 0);
        if (c.clan != 0)
        {
            EXPECT_EQ(clanName->getString(), "[Otters]");
        }
        if (c.picture)
        {
            EXPECT_EQ(mark->getTexture(), picture);
            // A downloaded mark is used whole, so the cut must be reset to the picture's full 32
            // by 32.
            EXPECT_EQ(mark->getTextureRect(), pf::Rect2(0, 0, 32, 32));
        }
        else if (c.clan != 0)
        {
            // The case before left the downloaded picture on this same node, so the built-in mark
            // has to replace it.
            EXPECT_NE(mark->getTexture(), picture);
        }

        auto* medal = dynamic_cast<pf::ImageNode*>(Child(layer, 7));
        EXPECT_EQ(Shown(medal), c.medalShown);
        if (c.medalShown)
        {
            EXPECT_EQ(dynamic_cast<pf::Label*>(medal->getChildByTag(0))->getString(), c.medalText);
        }

        // The main gun that killed me.
        EXPECT_TRUE(Shown(Child(layer, 3)));
        EXPECT_EQ(dynamic_cast<pf::ImageNode*>(Child(layer, 3))->getTextureRect(), pf::Rect2(128, 0, 64, 64));
        // Tags 4 and 11 are the sub gun and hero images. Only the part that fits the kill, here
        // tag 3, may be visible.
        for (int tag : {4, 5, 11})
            EXPECT_FALSE(Shown(Child(layer, tag))) << tag;
        Manager::User()->ClearUsers([this](UserInfor& user) { scene->ReleaseUser(&user); });
        UserInfoManager::MyClient = nullptr;
    }
}

// A kill of type 18 shows the hero image in place of a weapon. The second half changes only the
// cause to a sub gun that has no item.
TEST_F(KillerPanelTest, AHeroSkillKillShowsTheKillersHeroAndAMissingWeaponNothing)
{
    UserInfor& me = Me();
    UserInfor& killer = Named(kFoe, "killer", 1);
    killer.btChar = 8;
    me.btKillCause[0] = 18;
    pf::SceneNode* layer = scene->ShowKillMeUserInfo(&killer);
    EXPECT_TRUE(Shown(Child(layer, 11)));
    EXPECT_EQ(dynamic_cast<pf::ImageNode*>(Child(layer, 11))->getTextureRect(), pf::Rect2(80, 81, 80, 80));
    for (int tag : {3, 4, 5})
        EXPECT_FALSE(Shown(Child(layer, tag)));

    me.btKillCause[0] = 1;
    me.btKillCause[1] = 1;
    me.btKillCause[2] = 99;
    // The same layer is filled again, so the hero image from the first half has to be hidden too.
    layer = scene->ShowKillMeUserInfo(&killer);
    for (int tag : {3, 4, 5, 11})
        EXPECT_FALSE(Shown(Child(layer, tag))) << tag;
    // The sub-gun image falls back to its type's first icon.
    EXPECT_EQ(dynamic_cast<pf::ImageNode*>(Child(layer, 4))->getTextureRect(), pf::Rect2(0, 600, 120, 60));
}

} // namespace
} // namespace battletest
