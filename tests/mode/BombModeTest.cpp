// The bomb rounds: member rows and display slots, the site test and its reports, the site bombs'
// heights, the carrier and guide marks, the skill rules, the kill camera and the per-user reset.
#include "Mode/BombMode.h"

#include "Cloud/CharData.h"
#include "Cloud/MapData.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/Map21.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "Mode/ModeReceivers.h"
#include "ModeSceneFixture.h"
#include "System/ObserverCamera.h"
#include "UI/Game/UIBombMode.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{

// Records what the bomb rounds ask of the overlay.
class SpyOverlay : public UIBombMode
{
public:
    // The overrides record a label and do not call the base, so no real overlay work runs. Labels
    // are shorter than the method names, and the tables below compare them in the order of the
    // calls.
    void StepWaitingPlayers() override { calls.push_back("WaitingPlayers"); }
    void StepStartRound() override { calls.push_back("StartRound"); }
    void EnterStepEndRound() override { calls.push_back("EndRound"); }
    void InitMapImage() override { calls.push_back("MapImage"); }
    void RunTimer() override { calls.push_back("Timer"); }
    void UpdateAllCharMemberInfo() override { calls.push_back("Heroes"); }
    void UpdateAllWeaponMemberInfo() override { calls.push_back("Weapons"); }
    void ResetPlayerStateLayer() override { calls.push_back("StateLayer"); }
    void UpdatePlayerStateCharSprite() override { calls.push_back("StateHeroes"); }
    void ShowInCombatBombOwnerSprite() override { calls.push_back("ShowOwner"); }

    // Taking the list also empties it, so each check sees just the calls made since the previous
    // Take.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
};

TEST(BombModeStore, SlotsWaitForMyRow)
{
    Mode::Bomb bomb;
    // ResetData leaves my own row unknown, the state this test is about.
    bomb.ResetData();
    Mode::ClientData member;
    member.m_uUserSeq = 5;
    member.m_btSlot = 7;
    bomb.AddMemberData(0, member);
    // There are two rows, 0 and 1. A record for row 2 is dropped, and looking it up gives null.
    bomb.AddMemberData(2, member);
    // Display slots depend on which row is mine, so until that is known the sort must leave slot 7
    // as it was.
    bomb.SortMemberIndex(0);
    EXPECT_EQ(bomb.FindMemberData(0, 5)->m_btSlot, 7) << "my row is not known yet";
    EXPECT_EQ(bomb.FindMemberData(2, 5), nullptr);
    EXPECT_EQ(bomb.GetMyClientData(), nullptr);
}

// The carrier on a site and the defuser on the planted site may not use their skill, unless their hero's
// skill leaves the bomb alone; outside the bomb mode everybody may.
TEST(BombModeStore, SkillIsHeldBackFromWhoeverHoldsTheBomb)
{
    // CheckAvailableSkill is static and reads the shared bomb object, so the state has to be set
    // there and not on a local one as in the test above.
    Mode::Bomb* bomb = Mode::Mgr::GetBomb();
    bomb->ResetData();
    bomb->m_uBombOwner = 5;
    bomb->m_bPlanterOnSite = true;
    bomb->m_uDefuser = 6;
    bomb->m_bDefuserOnSite = true;
    // Team decides which role is looked at: sequence 5 is held back on team 0 but not on team 1,
    // sequence 6 the other way round. Team 2 is held back although sequence 9 holds nothing.
    // Heroes 13, 22 and 8 are the exempt ones here, and mode 0 lifts the rule altogether.
    const struct
    {
        unsigned char mode;
        unsigned int seq;
        unsigned char team;
        unsigned char hero;
        bool may;
    } cases[] = {
        {15, 5, 0, 1, false}, {15, 5, 0, 13, true}, {15, 6, 1, 2, false}, {15, 6, 1, 22, true},
        {15, 6, 0, 1, true},  {15, 5, 1, 1, true},  {15, 9, 2, 1, false}, {15, 9, 2, 8, true},
        {0, 5, 0, 1, true},   {0, 9, 2, 1, true},
    };
    for (const auto& c : cases)
    {
        Cloud::MapData::SetMode(c.mode);
        UserInfor user;
        user.uUserSeq = c.seq;
        user.btTeam = c.team;
        user.btChar = c.hero;
        EXPECT_EQ(Mode::Bomb::CheckAvailableSkill(user), c.may)
            << int(c.mode) << " " << c.seq << " " << int(c.team) << " " << int(c.hero);
    }
    // Being the named defuser is not enough. Once off the site, the same sequence on the same team
    // may use the skill again.
    bomb->m_bDefuserOnSite = false;
    Cloud::MapData::SetMode(15);
    UserInfor defuser;
    defuser.uUserSeq = 6;
    defuser.btTeam = 1;
    defuser.btChar = 1;
    EXPECT_TRUE(Mode::Bomb::CheckAvailableSkill(defuser));
    // Mode and bomb data are shared between tests, so both are put back here; there is no fixture
    // to do it.
    Cloud::MapData::SetMode(0);
    bomb->ResetData();
}

TEST(BombModeStore, SlotsPutMeFirstAndBotsLast)
{
    Mode::Bomb bomb;
    bomb.ResetData();
    bomb.m_uMySeq = 10;
    const struct
    {
        std::uint8_t row;
        std::uint32_t seq;
        // Kind 2 marks the bots, which are added first in their rows so that a plain adding order
        // would fail.
        std::uint8_t kind;
    } members[] = {{0, 30, 2}, {0, 20, 0}, {0, 10, 0}, {0, 40, 0}, {1, 50, 2}, {1, 60, 0}, {1, 70, 0}};
    for (const auto& m : members)
    {
        Mode::ClientData record;
        record.m_uUserSeq = m.seq;
        record.m_btKind = m.kind;
        // With at most four members in a row, 9 can never be an assigned slot, so an untouched
        // record is easy to tell.
        record.m_btSlot = 9;
        bomb.AddMemberData(m.row, record);
    }
    // Row 2 stands for not set yet, so the sort that follows must change nothing.
    bomb.m_btMyRow = 2;
    bomb.SortMemberIndex(0);
    EXPECT_EQ(bomb.FindMemberData(0, 10)->m_btSlot, 9) << "my row not set";
    bomb.m_btMyRow = 0;
    bomb.SortMemberIndex(0);
    bomb.SortMemberIndex(1);
    // Row 0 was added as 30, 20, 10, 40. Sequence 10 is me and takes slot 0, then come 20 and 40,
    // and the bot 30 goes last. Row 1 does not contain me, so there the players 60 and 70 simply
    // precede the bot 50.
    const struct
    {
        std::uint8_t row;
        std::uint32_t seq;
        std::uint8_t slot;
    } slots[] = {{0, 10, 0}, {0, 20, 1}, {0, 40, 2}, {0, 30, 3}, {1, 60, 0}, {1, 70, 1}, {1, 50, 2}};
    for (const auto& c : slots)
        EXPECT_EQ(bomb.FindMemberData(c.row, c.seq)->m_btSlot, c.slot) << c.seq;

    // Leaving closes the gap in that row only.
    bomb.ExitUser(20);
    EXPECT_EQ(bomb.FindMemberData(0, 20), nullptr);
    // With 20 gone from slot 1, member 40 moves from slot 2 to 1 and the bot 30 from 3 to 2.
    EXPECT_EQ(bomb.FindMemberData(0, 40)->m_btSlot, 1);
    EXPECT_EQ(bomb.FindMemberData(0, 30)->m_btSlot, 2);
    // An unknown sequence removes nothing: row 0 keeps the three members left of its four.
    bomb.ExitUser(99);
    EXPECT_EQ(bomb.GetRow(0)->m_vecMembers.size(), 3u);
}

using modetest::ModeSceneFixture;
using Bytes = testsupport::SentMessages::Bytes;

// The tests drive the shared bomb object through its public fields and calls. SetUp gives it two
// sites 100 units apart and the combat step; TearDown takes the site models back out, because the
// object outlives the Refs that hold them.
class BombModeTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        Cloud::MapData::SetMode(15);
        bomb().ResetData();
        bomb().m_btStep = Mode::Bomb::kStepCombat;
        // Site 0 round (0, 0, 0), site 1 round (100, 0, 0): the sample glass widened by 1.
        for (std::uint8_t site = 0; site < 2; ++site)
        {
            glass[site] = pf::ModelNode::create("glass.c3b");
            // The position has to be set before the box is taken from the model, or both sites
            // would lie round the origin.
            glass[site]->setPosition3D(pf::Float3(100.0f * site, 0.0f, 0.0f));
            bomb().SetBombSiteAABB(glass[site].get(), pf::Float3(1.0f, 1.0f, 1.0f), site);
            siteBomb[site] = pf::ModelNode::create("glass.c3b");
            // The scale is set before the model is handed over, because the stroke test expects
            // 2.8 to be the height of a complete bomb.
            siteBomb[site]->setScaleY(2.8f);
            bomb().SetBombSiteSprite(siteBomb[site].get(), site);
            layer->addChild(siteBomb[site].get());
        }
    }

    void TearDown() override
    {
        for (std::uint8_t site = 0; site < 2; ++site)
        {
            // The mode is made to forget models and boxes before the fixture's Refs let the models
            // go.
            bomb().SetBombSiteSprite(nullptr, site);
            bomb().m_siteBox[site].reset();
        }
        bomb().Release();
        bomb().ResetData();
        Cloud::MapData::SetMode(0);
        ModeSceneFixture::TearDown();
    }

    static Mode::Bomb& bomb() { return *Mode::Mgr::GetBomb(); }

    SpyOverlay& WithOverlay()
    {
        auto* overlay = new SpyOverlay();
        scene->addChild(overlay);
        // The scene holds the overlay after addChild, so the reference from new is given up here.
        // The returned reference is valid as long as the scene keeps its child.
        overlay->release();
        scene->m_pUIBombMode = overlay;
        return *overlay;
    }

    // Adds no marks to the model, since the mode makes its own: the tests look for them under tags
    // 21, 22 and 24.
    UserInfor& WithModel(UserInfor& user)
    {
        user.pCharModel = pf::ModelNode::create("glass.c3b");
        models.emplace_back(user.pCharModel);
        return user;
    }

    pf::Ref<pf::ModelNode> glass[2];
    pf::Ref<pf::ModelNode> siteBomb[2];
    std::vector<pf::Ref<pf::ModelNode>> models;
};

TEST_F(BombModeTest, OnlyTheCarrierAndTheOneDefuserReportTheirSiteOnce)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Cloud::NetData::SetIsOffline(false);
    UserInfor& me = server.AddMe(0, 1);
    const pf::Float3 onSite0(0, 0, 0), onSite1(100, 0, 0), away(50, 0, 0);

    const struct
    {
        const char* name;
        unsigned char team;
        bool planted;
        std::uint32_t owner;
        std::uint32_t defuser;
        // The expected bytes for reaching a site are 246, 4 and the site number. Leaving one is
        // 246, 5, without a number.
        std::vector<Bytes> reports;
    } cases[] = {
        {"the carrier", 0, false, me.uUserSeq, 0, {{246, 4, 1}}},
        {"another attacker", 0, false, 77, 0, {}},
        {"a defender before planting", 1, false, 77, 0, {}},
        {"the first defender after planting", 1, true, 0, 0, {{246, 4, 1}}},
        {"a second defender", 1, true, 0, 77, {}},
        {"an attacker after planting", 0, true, me.uUserSeq, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new round clears the memory of an earlier report. Without it, a row could stay silent
        // just because the one before had reported. It must come before the fields are set, as it
        // resets round data.
        bomb().ResetDataForNextRound();
        me.btTeam = c.team;
        bomb().m_bPlanted = c.planted;
        // The site is 1 in every row, but it matters only in the rows where the bomb is planted.
        bomb().m_btPlantedSite = 1;
        bomb().m_uBombOwner = c.owner;
        // A defuser of 0 means nobody has taken the role yet, so the first defender to arrive
        // reports. With 77 in the role, the local player stays silent.
        bomb().m_uDefuser = c.defuser;
        bomb().CheckToMovePosition(onSite1, scene, &me);
        // The second call at the same point must add nothing, so a row that reports expects
        // exactly one message.
        bomb().CheckToMovePosition(onSite1, scene, &me);
        EXPECT_EQ(sent.Take(), c.reports);
    }

    // The carrier: leaving is reported only after the server confirmed the contact.
    bomb().ResetDataForNextRound();
    me.btTeam = 0;
    bomb().m_uBombOwner = me.uUserSeq;
    bomb().CheckToMovePosition(onSite0, scene, &me);
    // The server has not answered yet, so this step away sends nothing and the contact stays the
    // sole message.
    bomb().CheckToMovePosition(away, scene, &me);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 4, 0}}));
    // This plays the server's answer. From here on the carrier can pump, and leaving the site
    // becomes worth reporting.
    bomb().SetBombSiteTouchedResult(me.uUserSeq, 0, true);
    EXPECT_TRUE(bomb().CanPump(me));
    bomb().CheckToMovePosition(onSite0, scene, &me);
    bomb().CheckToMovePosition(away, scene, &me);
    // The player is already away, so the second step adds no further leaving report.
    bomb().CheckToMovePosition(away, scene, &me);
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{246, 5}}));
    // The server's second answer ends the contact: pumping is no longer allowed and the looped
    // sound must be off.
    bomb().SetBombSiteTouchedResult(me.uUserSeq, 0, false);
    EXPECT_FALSE(bomb().CanPump(me));
    EXPECT_EQ(Cloud::GameData::GetPumpMotionSoundIndex(), -1);

    // Dead, or outside combat: nothing.
    me.uState = 16;
    bomb().CheckToMovePosition(onSite0, scene, &me);
    me.uState = 0;
    // The dead bit was cleared first, so here the step alone is what keeps the hook silent.
    bomb().m_btStep = 4;
    bomb().CheckToMovePosition(onSite0, scene, &me);
    EXPECT_TRUE(sent.Take().empty());
}

TEST_F(BombModeTest, StrokesGrowAndShrinkTheSiteBombAndZeroHidesIt)
{
    // Initialize brings the site bombs down from the height set in SetUp to zero and makes them
    // transparent.
    bomb().Initialize();
    EXPECT_FLOAT_EQ(siteBomb[0]->getScaleY(), 0.0f);
    EXPECT_EQ(siteBomb[0]->getOpacity(), 0);
    // Seven planting strokes take the bomb from 0 to 2.8, which is 0.4 a stroke on average.
    for (int stroke = 0; stroke < 7; ++stroke)
        bomb().PlantingBomb(0);
    EXPECT_NEAR(siteBomb[0]->getScaleY(), 2.8f, 1e-5f);
    EXPECT_EQ(siteBomb[0]->getOpacity(), 255);
    bomb().DisplantingBomb(0);
    // A defusing stroke takes a ninth of the full height, about 0.311, so one stroke leaves about
    // 2.489. Planting needs seven strokes but defusing nine.
    EXPECT_NEAR(siteBomb[0]->getScaleY(), 2.8f - 2.8f / 9.0f, 1e-5f);
    // With the one before, these make ten strokes where nine would do. The check therefore accepts
    // zero or less, and the bomb must be hidden either way.
    for (int stroke = 0; stroke < 9; ++stroke)
        bomb().DisplantingBomb(0);
    EXPECT_LE(siteBomb[0]->getScaleY(), 0.0f);
    EXPECT_EQ(siteBomb[0]->getOpacity(), 0);
    EXPECT_FLOAT_EQ(siteBomb[1]->getScaleY(), 0.0f) << "the other site is untouched";
    bomb().PlantingBomb(2); // no such site: logged, nothing moves
    bomb().PlantingBomb(1);
    // Site 1 has just received a stroke, so finding it flat again shows that the round reset
    // lowers a bomb that is partly built.
    bomb().ResetDataForNextRound();
    EXPECT_FLOAT_EQ(siteBomb[1]->getScaleY(), 0.0f);
    EXPECT_EQ(siteBomb[1]->getOpacity(), 0);
}

TEST_F(BombModeTest, CarrierMarksAndGuideMarksFollowMyTeam)
{
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& mate = WithModel(server.AddUser(40, 0, 2));
    bomb().Initialize();
    ASSERT_NE(bomb().m_pGuideMark[0], nullptr);
    // A mark that was never made counts as not visible, so the checks hold whether the mode hides
    // a mark or never creates it.
    auto visible = [](UserInfor& user, int tag)
    {
        pf::SceneNode* mark = user.pCharModel->getChildByTag(tag);
        return mark != nullptr && mark->isVisible();
    };

    bomb().m_btMyTeam = 0;
    // Tag 21 marks another carrier and tag 22 the local player. A teammate must get the first and
    // not the second.
    bomb().SetNewBombOwner(mate.uUserSeq);
    EXPECT_TRUE(visible(mate, 21));
    EXPECT_FALSE(visible(mate, 22));
    bomb().ResetBombOwner();
    EXPECT_FALSE(visible(mate, 21));
    // Clearing the owner keeps the last one in m_uPrevBombOwner.
    EXPECT_EQ(bomb().m_uPrevBombOwner, mate.uUserSeq);
    bomb().SetNewBombOwner(me.uUserSeq);
    EXPECT_TRUE(visible(me, 22));
    // Attackers see both sites while nothing is planted, since they may choose either.
    bomb().ShowBombSiteGuideMark();
    EXPECT_TRUE(bomb().m_pGuideMark[0]->isVisible());
    EXPECT_TRUE(bomb().m_pGuideMark[1]->isVisible());

    // The carrier is cleared before the team changes, so the mark checked next cannot be one left
    // from the attackers' view.
    bomb().ResetBombOwner();
    bomb().m_btMyTeam = 1;
    bomb().SetNewBombOwner(mate.uUserSeq);
    EXPECT_EQ(bomb().m_uBombOwner, mate.uUserSeq);
    EXPECT_FALSE(visible(mate, 21)) << "defenders never see the carrier";
    bomb().ShowBombSiteGuideMark();
    EXPECT_FALSE(bomb().m_pGuideMark[0]->isVisible());
    EXPECT_FALSE(bomb().m_pGuideMark[1]->isVisible());
    bomb().m_bPlanted = true;
    bomb().m_btPlantedSite = 1;
    // Planting changes what a defender sees from no mark to one, at the planted site.
    bomb().ShowBombSiteGuideMark();
    EXPECT_FALSE(bomb().m_pGuideMark[0]->isVisible());
    EXPECT_TRUE(bomb().m_pGuideMark[1]->isVisible());
}

TEST_F(BombModeTest, KillCamSkipsTheKillerAfterKind7ButStillSpectates)
{
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& killer = WithModel(server.AddUser(40, 1, 2));
    // The living teammate gives the observer camera somebody to follow. The variable itself is not
    // used, hence the cast to void below.
    UserInfor& mate = WithModel(server.AddUser(41, 0, 3));
    (void)mate;
    me.uKiller = killer.uUserSeq;
    me.btKillCause[0] = 7;
    me.uState = 16;
    auto* dead = pf::SceneNode::create();
    // The node takes the killer panel's tag in advance. If the kill camera built a panel of its
    // own, the lookup after the call would show whether this one had been replaced.
    scene->addChild(dead, 0, GameScene::kTagKillerPanel);
    bomb().ShowKillCam(*scene, me.uUserSeq);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagKillerPanel), dead) << "no killer panel filled";
    EXPECT_FALSE(ObserverCamera::IsObserverCamOn());
    // Spectating starts after a delay and not at once: it is off directly after the call and on
    // after 2.1 seconds, when the panel is hidden too.
    rig.AdvanceTime(2.1f);
    EXPECT_FALSE(dead->isVisible());
    EXPECT_TRUE(ObserverCamera::IsObserverCamOn());
}

// The bomb arena hands its two site boxes and site bombs to the mode and sets the explosion cameras; a
// site bomb stands inside its own site's box only.
TEST_F(BombModeTest, TheBombSiteArenaGivesItsSitesFromItsTables)
{
    for (std::uint8_t site = 0; site < 2; ++site)
    {
        // The fixture's own sites are cleared first, so whatever is found after the load must come
        // from the arena.
        bomb().SetBombSiteSprite(nullptr, site);
        bomb().m_siteBox[site].reset();
    }
    Map21::Load();
    const char* files[2] = {"map21_bomb01.c3b", "map21_bomb02.c3b"};
    for (std::uint8_t site = 0; site < 2; ++site)
    {
        SCOPED_TRACE(int(site));
        pf::ModelNode* model = bomb().m_pSiteBomb[site];
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getFile(), files[site]);
        EXPECT_GT(bomb().m_fSiteFullHeight[site], 0.0f);
        // The point is one unit above the bomb's own position. The answer is the number of the
        // site whose box holds it, which would also expose swapped boxes.
        EXPECT_EQ(bomb().IsTouchedBombSite(model->getPosition3D() + pf::Float3(0, 1, 0)), site);
        EXPECT_FALSE(bomb().m_siteBox[site].isEmpty());
    }
    EXPECT_EQ(bomb().m_vExplodeCamPos[0], pf::Float3(-130.0f, 3.0f, -387.9f));
    EXPECT_EQ(bomb().m_vExplodeCamPos[1], pf::Float3(187.0f, 3.0f, -252.9f));
    // After planting only the planted site counts.
    bomb().m_bPlanted = true;
    bomb().m_btPlantedSite = 1;
    // Site 0's bomb still stands in its box, but with site 1 planted the lookup gives -1, the
    // value for no site.
    EXPECT_EQ(bomb().IsTouchedBombSite(bomb().m_pSiteBomb[0]->getPosition3D() + pf::Float3(0, 1, 0)), -1);
    // The mode drops its pointers before the map data holding the models is removed.
    for (std::uint8_t site = 0; site < 2; ++site)
        bomb().SetBombSiteSprite(nullptr, site);
    UtilMap::RemoveAllMapDatas();
}

// The battle's teardown lets the mode forget the arena's site bombs with the rest of its 3D objects: the
// map goes with the battle, and a round message that comes later touches none of it.
TEST_F(BombModeTest, TheSiteBombsAreForgottenWhenTheBattleGoes)
{
    Map21::Load();
    for (std::uint8_t site = 0; site < 2; ++site)
        ASSERT_NE(bomb().m_pSiteBomb[site], nullptr);
    // Release comes before the nodes are removed, so the mode never holds a pointer to a model
    // that is already gone.
    bomb().Release();
    layer->removeAllChildren();
    UtilMap::RemoveAllMapDatas();
    rig.Advance();
    for (std::uint8_t site = 0; site < 2; ++site)
        EXPECT_EQ(bomb().m_pSiteBomb[site], nullptr);
    // The next round, then a planting stroke on site 1.
    const unsigned char round[] = {230, 18, 2};
    // After 230 and 14 come the site, 1, and the progress, 3, low byte first. With no model left,
    // the stroke can still be seen in m_iSiteProgress.
    const unsigned char stroke[] = {230, 14, 1, 3, 0, 0, 0};
    BOMB::g_bombModeReceiver.onRecvPacket(2, reinterpret_cast<const char*>(round), sizeof round, 230, 1);
    BOMB::g_bombModeReceiver.onRecvPacket(2, reinterpret_cast<const char*>(stroke), sizeof stroke, 230, 1);
    EXPECT_EQ(bomb().m_btRound, 2);
    EXPECT_EQ(bomb().m_iSiteProgress[1], 3);
}

// A new bomb match in the same scene: the finished match's counters, flags, clocks and props go;
// HP, team, the career counts and the motion state stay; the next spray decal goes into slot 0.
TEST_F(BombModeTest, TheNewMatchResetClearsWhatTheLastMatchLeftOnAUser)
{
    UserInfor& user = WithModel(server.AddUser(40, 1, 2));
    // This user has no model and no props, so resetting it checks that the missing ones are passed
    // over.
    UserInfor& bare = server.AddUser(41, 0, 3);
    user.sHP = 55;
    user.bPumping = true;
    // These are the match's counters. The career count uKill is a separate field and must survive
    // the reset.
    user.uKill2 = user.uDeath2 = user.uAssist2 = user.uScore = 3;
    user.uKill = 8; // the career count
    user.uState = 16;
    user.uGainExp = 90;
    user.iLastRewardPoint = 12;
    user.btCorpsePumpKind = 2;
    user.uCorpsePumpTarget = 41;
    user.bWind = true;
    user.fBarrierClock = user.fLastDamageTime = user.fLastRecharge = 4.0f;
    user.fLastShotTime[0] = user.fLastShotTime[1] = 6.0f;
    user.vPushPeak = pf::Float3(1, 2, 3);
    user.bVisible = false;
    user.pCharModel->setDrawFiltered(true);
    // The local Refs keep the props alive after the reset has let go of them, so their visibility
    // and parent can still be checked.
    pf::Ref<pf::SceneNode> ice(pf::SceneNode::create());
    user.pIceModel = ice.get();
    pf::Ref<pf::Billboard> lastOne(pf::Billboard::create());
    pf::Ref<pf::Billboard> wind(pf::Billboard::create());
    user.pEffectBillboard = lastOne.get();
    user.pWindBillboard = wind.get();
    pf::Ref<pf::SceneNode> spray(pf::SceneNode::create());
    layer->addChild(spray.get());
    user.pSprayModel[1] = spray.get();
    // The decal hangs in slot 1 and the next would go to slot 2. After the reset the slot is
    // empty, the node is off the layer and the index is back at 0.
    user.btSprayIndex = 2;

    scene->ResetUserForBombRound(user);
    scene->ResetUserForBombRound(bare);
    EXPECT_FALSE(user.bPumping);
    EXPECT_EQ(user.uKill2 + user.uDeath2 + user.uAssist2 + user.uScore + user.uGainExp, 0u);
    EXPECT_EQ(user.uKill, 8u);
    EXPECT_EQ(user.uState, 16u) << "a dead user stays down";
    EXPECT_EQ(user.iLastRewardPoint, 0);
    EXPECT_EQ(user.btCorpsePumpKind, 0);
    EXPECT_EQ(user.uCorpsePumpTarget, 0u);
    EXPECT_FALSE(user.bWind);
    EXPECT_EQ(user.fBarrierClock + user.fLastDamageTime + user.fLastRecharge, 0.0f);
    EXPECT_EQ(user.fLastShotTime[0] + user.fLastShotTime[1], 0.0f);
    EXPECT_EQ(user.vPushPeak, pf::Float3());
    EXPECT_FALSE(lastOne->isVisible());
    EXPECT_FALSE(wind->isVisible());
    EXPECT_TRUE(user.bVisible);
    EXPECT_FALSE(user.pCharModel->isDrawFiltered());
    EXPECT_FALSE(ice->isVisible());
    EXPECT_EQ(user.pSprayModel[1], nullptr);
    EXPECT_EQ(spray->getParent(), nullptr);
    EXPECT_EQ(user.btSprayIndex, 0);
    EXPECT_EQ(user.sHP, 55);
    EXPECT_EQ(user.btTeam, 1);
    // The props belong to Refs that end with this test, while the user lives on into TearDown, so
    // its pointers are cleared first.
    user.pIceModel = nullptr;
    user.pEffectBillboard = user.pWindBillboard = nullptr;
}

TEST_F(BombModeTest, TheExplosionBlastsRoundThePlantedSiteUntilHidden)
{
    bomb().Initialize();
    // The marks are switched on beforehand, or the check that the explosion hides them would pass
    // without proving anything.
    bomb().SetVisibleBombSiteGuideMark(true);
    bomb().m_bPlanted = true;
    bomb().m_btPlantedSite = 1;
    bomb().ShowBombExplodeEffect();
    ASSERT_NE(bomb().m_pExplodeEffect, nullptr);
    EXPECT_FALSE(bomb().m_pGuideMark[1]->isVisible());
    // One effect node serves all the blasts. It is looked at every half second and must be visible
    // each time.
    for (int blast = 0; blast < 3; ++blast)
    {
        rig.AdvanceTime(0.5f);
        ASSERT_TRUE(bomb().m_pExplodeEffect->isVisible());
        const pf::Float3 d = bomb().m_pExplodeEffect->getPosition3D() - siteBomb[1]->getPosition3D();
        // The offsets are spread 20 units to either side in x and z, but just upwards in y, from 0
        // to below 20, so no blast starts below the bomb.
        EXPECT_TRUE(d.x >= -20 && d.x < 20 && d.y >= 0 && d.y < 20 && d.z >= -20 && d.z < 20);
    }
    bomb().HideBombExplodeEffect();
    EXPECT_FALSE(bomb().m_pExplodeEffect->isVisible());
    // A blast still scheduled would show the node again within this second, so its staying hidden
    // shows that the repetition ended as well.
    rig.AdvanceTime(1.0f);
    EXPECT_FALSE(bomb().m_pExplodeEffect->isVisible()) << "the blasts stopped";
}

TEST_F(BombModeTest, EnteringTheOverlayActsByStep)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Cloud::NetData::SetIsOffline(false);
    SpyOverlay& overlay = WithOverlay();
    using Calls = std::vector<std::string>;
    const struct
    {
        std::uint8_t step;
        // The value EnterBombMode returns: false at step 6 and true at the other steps.
        bool reenter;
        // Step 0 is the one that also writes to the server, with the two bytes 246 and 1.
        std::vector<Bytes> sent;
        Calls calls;
    } cases[] = {
        {0, true, {{246, 1}}, {"WaitingPlayers"}},
        {1, true, {}, {"MapImage", "Heroes"}},
        {2, true, {}, {"MapImage", "Heroes", "Timer"}},
        {3, true, {}, {}},
        {4, true, {}, {}},
        {5, true, {}, {"StartRound"}},
        {6, false, {}, {"EndRound"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.step));
        bomb().m_btStep = c.step;
        // Step 5 turns the remaining seconds into elapsed game time: 40 left gives 110, the two
        // adding up to 150. The other steps must leave the zero set on the next line alone.
        bomb().m_btRemainSeconds = 40;
        Cloud::GameData::SetGameTime(0.0f);
        EXPECT_EQ(bomb().EnterBombMode(), c.reenter);
        EXPECT_EQ(sent.Take(), c.sent);
        EXPECT_EQ(overlay.Take(), c.calls);
        EXPECT_FLOAT_EQ(Cloud::GameData::GetGameTime(), c.step == 5 ? 110.0f : 0.0f);
    }
    // With the pointer cleared, a step that would otherwise call the overlay must still get
    // through and return true.
    scene->m_pUIBombMode = nullptr;
    bomb().m_btStep = 1;
    EXPECT_TRUE(bomb().EnterBombMode()) << "without the overlay";
}

// A member coming or going refreshes the overlay's pictures of the step on screen.
TEST_F(BombModeTest, MembersComingAndGoingRefreshTheOverlayByStep)
{
    SpyOverlay& overlay = WithOverlay();
    using Calls = std::vector<std::string>;
    // Steps 4 and 5 rebuild the player state panel, first the layer and then the hero pictures,
    // and the order is part of the check. Step 6 does so for a member leaving but not for one
    // arriving.
    const Calls rebuild{"StateLayer", "StateHeroes"};
    const struct
    {
        std::uint8_t step;
        Calls enter;
        Calls exit;
    } cases[] = {
        {0, {}, {}},      {1, {"Heroes"}, {}},   {2, {"Heroes", "Weapons"}, {}},
        {3, {}, {}},      {4, rebuild, rebuild}, {5, rebuild, rebuild},
        {6, {}, rebuild},
    };
    // Slots are not assigned while my row is unknown, so it is set before any member arrives.
    bomb().m_btMyRow = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.step));
        bomb().m_btStep = c.step;
        Mode::ClientData member;
        member.m_uUserSeq = 70;
        // The record goes in first and EnterUser follows, because EnterUser takes no argument and
        // works on the rows as they stand.
        bomb().AddMemberData(1, member);
        bomb().EnterUser();
        EXPECT_EQ(overlay.Take(), c.enter);
        bomb().ExitUser(70);
        EXPECT_EQ(bomb().FindMemberData(1, 70), nullptr);
        EXPECT_EQ(overlay.Take(), c.exit);
    }
    bomb().m_btStep = 5;
    // Step 5 would rebuild the panel for a real departure. Sequence 71 is in no row, so nothing
    // may be refreshed.
    bomb().ExitUser(71);
    EXPECT_EQ(overlay.Take(), Calls{}) << "nobody left";
}

// Attackers see the new carrier in the overlay's combat panel; defenders do not.
TEST_F(BombModeTest, TheOverlayShowsTheCarrierToAttackersOnly)
{
    SpyOverlay& overlay = WithOverlay();
    WithModel(server.AddUser(40, 0, 2));
    bomb().m_btMyTeam = 0;
    bomb().SetNewBombOwner(40);
    EXPECT_EQ(overlay.Take(), std::vector<std::string>{"ShowOwner"});
    // The list was emptied just before, so the last check covers this call too: neither clearing
    // the carrier nor naming one as a defender reaches the overlay.
    bomb().ResetBombOwner();
    bomb().m_btMyTeam = 1;
    bomb().SetNewBombOwner(40);
    EXPECT_TRUE(overlay.Take().empty());
}

TEST_F(BombModeTest, TheDefendersSpeedBonusShowsForFourSecondsOnTeam1)
{
    UserInfor& me = WithModel(server.AddMe(1, 1));
    UserInfor& foe = WithModel(server.AddUser(40, 0, 2));
    UserInfor& mate = WithModel(server.AddUser(41, 1, 3));
    // A defender without a model must be passed over when the effects are handed out.
    UserInfor& bare = server.AddUser(42, 1, 3);
    for (UserInfor* user : {&me, &mate})
        layer->addChild(user->pCharModel);
    // Reads the model unchecked, so it must not be called for bare.
    auto effect = [](UserInfor& user) { return user.pCharModel->getChildByTag(24); };

    // At exactly zero the effect is not shown, although the speed check in the next test still
    // grants the bonus at 0.0. The two limits differ.
    bomb().m_fSpeedBonusTime = 0.0f;
    bomb().ShowTormoSpeedBuffEffect();
    EXPECT_EQ(effect(me), nullptr) << "the bonus is spent";

    bomb().ResetTormoSpeedBuffTime();
    bomb().ShowTormoSpeedBuffEffect();
    ASSERT_NE(effect(me), nullptr);
    ASSERT_NE(effect(mate), nullptr);
    EXPECT_EQ(effect(foe), nullptr);
    EXPECT_EQ(bare.pCharModel, nullptr);
    rig.AdvanceTime(0.1f);
    EXPECT_TRUE(effect(me)->isVisible());
    EXPECT_TRUE(effect(mate)->isVisible());
    EXPECT_EQ(effect(me)->getPosition3D(), pf::Float3(0, 28, 0));
    // Together with the 0.1 before, 4.1 seconds have passed, just beyond the effect's four.
    rig.AdvanceTime(4.0f);
    EXPECT_FALSE(effect(me)->isVisible());
    // The node stays on the model after it is hidden, and a later bonus must show this same one
    // again instead of adding another under tag 24.
    pf::SceneNode* first = effect(me);
    bomb().ShowTormoSpeedBuffEffect();
    EXPECT_EQ(effect(me), first) << "made once";
}

// Only the local defender in combat, while the bonus lasts, runs faster.
TEST_F(BombModeTest, TheSpeedBonusIsTheLocalDefendersInCombatOnly)
{
    UserInfor& me = server.AddMe(1, 1);
    UserInfor& mate = server.AddUser(41, 1, 3);
    // The first row meets every condition and the rest change one value each, so each false names
    // its cause. Time counts down to zero inclusive: 0.0 still runs faster and -0.1 does not.
    const struct
    {
        unsigned char mode;
        std::uint8_t step;
        float time;
        std::uint8_t team;
        bool mine;
        bool faster;
    } cases[] = {
        {15, 5, 4.0f, 1, true, true},  {15, 5, 0.0f, 1, true, true},  {15, 5, -0.1f, 1, true, false},
        {15, 2, 4.0f, 1, true, false}, {15, 5, 4.0f, 0, true, false}, {15, 5, 4.0f, 1, false, false},
        {3, 5, 4.0f, 1, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mode) << "/" << int(c.step) << "/" << c.time << "/"
                                        << int(c.team) << "/" << c.mine);
        Cloud::MapData::SetMode(c.mode);
        bomb().m_btStep = c.step;
        bomb().m_fSpeedBonusTime = c.time;
        UserInfor& user = c.mine ? me : mate;
        // The team is written in every row, since me and mate are used again and again and an
        // earlier row may have changed it.
        user.btTeam = c.team;
        EXPECT_EQ(Mode::Bomb::CheckTormoSpeedBuff(user), c.faster);
    }
}

// A running skill keeps the local player from reporting a site: by hero, the state bit, the armed
// flag or the skill-active flag; the heroes whose skill leaves the bomb alone never count.
TEST(BombModeStore, SkillInUseByHero)
{
    // Which sign counts depends on the hero: the state bit 256 for 1, 18 and 26, the armed flag
    // for 2, the active flag for 12. Hero 1 with both flags but no bit is therefore not using a
    // skill, and heroes 8 and 22 never are, even with everything set.
    const struct
    {
        unsigned char hero;
        unsigned int state;
        bool active;
        bool armed;
        bool inUse;
    } cases[] = {
        {1, 256, false, false, true},   {1, 0, true, true, false},     {8, 256, true, true, false},
        {22, 256, false, false, false}, {2, 256, false, false, false}, {2, 0, false, true, true},
        {4, 256, false, false, false},  {12, 0, true, false, true},    {26, 256, false, false, true},
        {18, 256, false, false, true},
    };
    for (const auto& c : cases)
    {
        UserInfor user;
        user.btChar = c.hero;
        user.uState = c.state;
        user.bHeroSkill = c.active;
        Cloud::CharData::SetStartSkill(c.armed);
        EXPECT_EQ(Mode::Bomb::CheckUsingSkill(user), c.inUse) << int(c.hero);
    }
    // The armed flag is shared data and not part of the user, so it would carry over into later
    // tests.
    Cloud::CharData::SetStartSkill(false);
}

// Heroes 1, 6 and 7 show their skill object while the skill runs, heroes 10, 11 and 18 their second
// one; the object, once there, tells instead of the state bit.
TEST(BombModeStore, SkillInUseByTheHerosSkillObject)
{
    const struct
    {
        unsigned char hero;
        // For hero 18, part 34 is ignored even when shown, while part 35 counts. In hero 10's row
        // the object and the state bit agree, so that row does not tell which of them decided.
        int part; // -1: the hero's object, else the part index
        bool shown;
        unsigned int state;
        bool inUse;
    } cases[] = {
        {6, -1, true, 0, true},   {6, -1, false, 256, false}, {1, -1, true, 0, true},
        {7, -1, false, 0, false}, {11, 21, true, 0, true},    {11, 21, false, 256, false},
        {18, 34, true, 0, false}, {18, 35, true, 0, true},    {10, 18, true, 256, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.hero) << "/" << c.part << "/" << c.shown);
        // Declared before the user, so the object outlives the user that points to it.
        pf::Ref<pf::SceneNode> object(pf::SceneNode::create());
        object->setVisible(c.shown);
        UserInfor user;
        user.btChar = c.hero;
        user.uState = c.state;
        // Hero numbers start at 1 and the array at 0, so hero 6 is found at index 5.
        if (c.part < 0)
            user.pHeroModel[c.hero - 1] = object.get();
        else
            user.pHeroPartModel[c.part] = object.get();
        EXPECT_EQ(Mode::Bomb::CheckUsingSkill(user), c.inUse);
    }
}

TEST_F(BombModeTest, TheDroppedBombLiesWhereItFellUntilTheRoundEnds)
{
    // The dropped bomb's model file comes from the item table, so the table has to be loaded
    // before DropBomb.
    ASSERT_TRUE(ReferenceManager::Item.Initialize());
    UserInfor& mate = WithModel(server.AddUser(40, 0, 2));
    bomb().SetNewBombOwner(mate.uUserSeq);
    // Dropping also ends the carrying: the owner goes to 0, the former carrier is remembered and
    // the mark on that user's model is hidden.
    bomb().DropBomb(pf::Float3(5, 0, 7));
    ASSERT_NE(bomb().m_pDroppedBomb, nullptr);
    EXPECT_EQ(bomb().m_pDroppedBomb->getFile(), "gr_balloon") << "item 1 of type 5";
    EXPECT_EQ(bomb().m_pDroppedBomb->getParent(), scene);
    EXPECT_TRUE(bomb().m_pDroppedBomb->isVisible());
    EXPECT_EQ(bomb().m_pDroppedBomb->getPosition3D(), pf::Float3(5, 0, 7));
    EXPECT_EQ(bomb().m_pDroppedBomb->getRotation3D(), pf::Float3(-90, 0, 0));
    EXPECT_EQ(bomb().m_uBombOwner, 0u);
    EXPECT_EQ(bomb().m_uPrevBombOwner, mate.uUserSeq);
    EXPECT_FALSE(mate.pCharModel->getChildByTag(21)->isVisible());
    pf::ModelNode* dropped = bomb().m_pDroppedBomb;
    // This second drop happens with no carrier at all and must use the existing node again.
    bomb().DropBomb(pf::Float3(1, 0, 1));
    EXPECT_EQ(bomb().m_pDroppedBomb, dropped) << "made once";
    bomb().ResetDataForNextRound();
    // The end of the round just hides the bomb. The mode keeps the node for the next drop until
    // Release clears the pointer.
    EXPECT_FALSE(dropped->isVisible());
    bomb().Release();
    EXPECT_EQ(bomb().m_pDroppedBomb, nullptr);
    ReferenceManager::Item.Release();
}

} // namespace
