// The can-capture mode: who holds each can (picking up within 6, delivering strictly inside the box,
// the server's word, a carrier's death, the respawn sweep), the cans, icons, guides and bottles it
// draws, the refusal of team and can bytes outside the tables, and the places and bottles of the can
// arenas.
#include "ModeSceneFixture.h"

#include "Common/AssertLog.h"
#include "Common/CPList.h"
#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"
#include "Map/Map04.h"
#include "Map/Map16.h"
#include "Map/Map20.h"
#include "Map/Map29.h"
#include "Map/MapObject.h"
#include "Map/Sprite3DMergeExtend.h"
#include "Map/UtilMap.h"
#include "Mode/ModeMgr.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
using modetest::ModeSceneFixture;
using Bytes = testsupport::SentMessages::Bytes;

// Each constant is a single bit of uState, written whole by these tests. With 16 or 8192 set, the
// movement hook must send no pick-up. With 1 set, it restarts the motion after a delivery.
constexpr unsigned int kStateMoving = 1;
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateIceLock = 8192;
// The test compares this text with the logged line as a whole, so the wording and the line number
// inside it are part of what is checked.
constexpr const char* kBoxLine = "Classes/Mode/CaptureSarnMode function:IsInBottleBoundary line:474";

// Sarn's cans on the +x axis, Tormo's on -x; Sarn's box 0..10 on every axis, Tormo's -10..0.
const Mode::CanPlaces kArena = {
    {{{10, 0, 0}, {30, 0, 0}, {50, 0, 0}, {70, 0, 0}}, {{-10, 0, 0}, {-30, 0, 0}, {-50, 0, 0}, {-70, 0, 0}}},
    {{0, 10, 0, 10, 0, 10}, {-10, 0, -10, 0, -10, 0}},
    true};
// The same map without boxes, and with every can at the origin.
const Mode::CanPlaces kArenaWithoutBoxes = {{}, {}, false};

// Records the motions the hook asks of the scene.
class MotionSpy : public modetest::SpyScene
{
public:
    // Folds both arguments into one number: a restarted motion 1 is stored as 1, and the same
    // motion without a restart as -1. A single vector comparison then checks the motion, the
    // restart flag and the number of calls.
    void OnMotion(UserInfor*, int motion, bool restart, float) override
    {
        motions.push_back(restart ? motion : -motion);
    }
    std::vector<int> motions;
};

// Puts kArena in slot 3 and drives the mode directly. Tests play the server by calling GetSarnCan
// and ArriveSarnCan, or by writing the holder table through Holder().
class CaptureSarnModeTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        // The places must be in the slot before Load, which stands each can model at the position
        // getSarnCanPos gives for the current map type.
        Mode::SetSlotCanPlaces(3, &kArena);
        Cloud::MapData::SetMapType(3);
        Cloud::MapData::SetMode(3);
        for (unsigned short team = 0; team < 2; ++team)
        {
            bottles[team] = pf::ModelNode::create("glass.c3b");
            bottles[team]->setPosition3D(pf::Float3(team == 0 ? 5.0f : -5.0f, 0, 0));
            // Bottles are handed over before Load because Load makes a guide only for a team that
            // has a bottle; without one, m_pbillCan stays null and GuideShown would dereference
            // it.
            capture().SetSarnSprite(team, bottles[team].get());
        }
        capture().Reset(scene);
        capture().Load(layer, 0.4f);
        // Cleared last, so tests that count log lines see only those of their own calls.
        pf::SysLog::Get().Clear();
    }
    void TearDown() override
    {
        // Takes the arena out of the slot again. CanArenasTest uses slot 3 with Map04's own tables
        // and would otherwise be answered from kArena.
        Mode::SetSlotCanPlaces(3, nullptr);
        ModeSceneFixture::TearDown();
    }

    static Mode::CaptureSarn& capture() { return *Mode::Mgr::GetCaptureSarn(); }
    // Eight slots, Sarn's four first: Tormo's can 2 is 1 * 4 + 2 = 6. A slot holds -1 for an
    // untouched can, 0 for a delivered one, and otherwise the carrier's uUserSeq. It returns a
    // reference, so tests can set a holder as well as read it. Nothing checks the range here: pass
    // team 0 or 1 and can 0 to 3.
    static int& Holder(unsigned char team, unsigned char can) { return Mode::m_uCanUserSeq[team * 4 + can]; }
    static pf::ModelNode* Can(unsigned char team, unsigned char can)
    {
        return Mode::m_pSpr3dSarnCan[team * 4 + can];
    }

    // A user with a unit-cube model (its box centre is its position) and the carried-can marker.
    UserInfor& WithModel(UserInfor& user, const pf::Float3& at = pf::Float3(200, 0, 0))
    {
        user.pCharModel = pf::ModelNode::create("glass.c3b");
        // The fixture takes its own reference to each model, so several users can be set up in one
        // test and their models last until it ends.
        models.emplace_back(user.pCharModel);
        auto* marker = pf::SceneNode::create();
        // Hidden from the start, so a marker that shows later was switched on by the mode.
        marker->setVisible(false);
        user.pCharModel->addChild(marker, 0, GameScene::kTagModelItemMark);
        // The default place, x 200, is 130 from the nearest can at x 70 and outside both boxes, so
        // a user left there can neither pick up nor deliver.
        Place(user, at);
        return user;
    }
    // Moves the user's stored position and its model together; a test that set only one could
    // measure distance from a stale place.
    static void Place(UserInfor& user, const pf::Float3& at)
    {
        user.vPosition = at;
        user.pCharModel->setPosition3D(at);
    }
    static bool MarkerShown(const UserInfor& user)
    {
        // The marker is found by its tag and used without a null test, so this works only for
        // users that went through WithModel.
        return user.pCharModel->getChildByTag(GameScene::kTagModelItemMark)->isVisible();
    }
    static bool GuideShown(unsigned char team) { return Mode::m_pbillCan[team]->isVisible(); }

    pf::Ref<pf::ModelNode> bottles[2];
    std::vector<pf::Ref<pf::ModelNode>> models;
};

// Each row places a user, sets the holder of Sarn's can 1 and asks PickSarnCan. The slanted row
// shows that height counts: from (30, 0, 0) to (32, 4, 4) is the root of 4 + 16 + 16, exactly 6.
// In the last row the user stands on the free can 0 but is refused because can 1 is already in its
// name.
TEST_F(CaptureSarnModeTest, PickingUpTakesOnlyAnOwnCanAtHomeWithinSix)
{
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& rival = WithModel(server.AddUser(30, 1, 2));
    struct Case
    {
        const char* what;
        UserInfor* user;
        pf::Float3 at;
        int sarnCan1Holder; // Sarn's can 1 (at x 30)
        bool picks;
        unsigned char can;
    } cases[] = {
        {"exactly 6 away", &me, {30, 0, 6}, -1, true, 1},
        {"just beyond 6", &me, {30, 0, 6.01f}, -1, false, 0},
        {"6 away on the slant", &me, {32, 4, 4}, -1, true, 1},
        {"the can was delivered", &me, {30, 0, 0}, 0, false, 0},
        {"someone else carries it", &me, {30, 0, 0}, 77, false, 0},
        {"the other team's can", &rival, {30, 0, 0}, -1, false, 0},
        {"a second can while holding one", &me, {10, 0, 0}, static_cast<int>(me.uUserSeq), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Holder(0, 1) = c.sarnCan1Holder;
        Place(*c.user, c.at);
        // 99 is no can's number, so a pick that returned true without filling in the can would
        // fail the comparison below.
        unsigned char can = 99;
        EXPECT_EQ(capture().PickSarnCan(can, *c.user), c.picks);
        if (c.picks)
        {
            EXPECT_EQ(can, c.can);
        }
        Holder(0, 1) = -1;
    }
}

// PickSarnCan has a side effect besides its answer: for the local player it hides or shows the
// icons over the other team's cans by distance. The calls here are made for that effect, and the
// can they report is ignored.
TEST_F(CaptureSarnModeTest, TheLocalViewHidesTheOtherTeamsIconsWithinTwenty)
{
    // Only can 1 is near enough. Can 0 at x -10 is 20 away along x and 19.9 along z, about 28.2 in
    // all, so its icon must stay.
    UserInfor& me = WithModel(server.AddMe(0, 1), pf::Float3(-30, 0, 19.9f));
    const auto icon = [](unsigned char can) { return Can(1, can)->getChildByTag(0); };
    unsigned char can = 0;
    EXPECT_FALSE(capture().PickSarnCan(can, me));
    EXPECT_FALSE(icon(1)->isVisible()) << "19.9 from Tormo's can 1";
    EXPECT_TRUE(icon(0)->isVisible());
    // Exactly 20 already counts as outside, whereas the pick-up distance of 6 counts as inside.
    Place(me, pf::Float3(-30, 0, 20));
    capture().PickSarnCan(can, me);
    EXPECT_TRUE(icon(1)->isVisible()) << "20 away shows it again";

    // A bot's walk leaves the local view alone.
    UserInfor& bot = WithModel(server.AddUser(20, 0, 2), pf::Float3(-30, 0, 0));
    // The bot is steered by the local player and stands right on the can, so distance cannot be
    // why the icon stays. Icons follow the local player's own position only.
    bot.uControlUserSeq = me.uUserSeq;
    capture().PickSarnCan(can, bot);
    EXPECT_TRUE(icon(1)->isVisible());
}

TEST_F(CaptureSarnModeTest, OnlyPointsStrictlyInsideTheBoxDeliver)
{
    const float lo = 0, hi = 10, mid = 5;
    for (int axis = 0; axis < 3; ++axis)
        for (float face : {lo, hi})
        {
            pf::Float3 on(mid, mid, mid), inside(mid, mid, mid);
            // Pointers to the components let one loop cover all three axes. For axis 0 and face 0
            // the points become (0, 5, 5), which must be refused, and (0.01, 5, 5), which must
            // deliver.
            float* a[3] = {&on.x, &on.y, &on.z};
            float* b[3] = {&inside.x, &inside.y, &inside.z};
            *a[axis] = face;
            *b[axis] = face == lo ? lo + 0.01f : hi - 0.01f;
            SCOPED_TRACE(testing::Message() << "axis " << axis << " face " << face);
            EXPECT_FALSE(capture().IsInBottleBoundary(0, on));
            EXPECT_TRUE(capture().IsInBottleBoundary(0, inside));
            EXPECT_FALSE(capture().IsInBottleBoundary(1, inside)) << "the other team's box";
        }
    EXPECT_TRUE(capture().IsInBottleBoundary(1, pf::Float3(-5, -5, -5)));
    // On a map with boxes even a refused point logs no assertion; that line belongs to maps
    // without them.
    EXPECT_TRUE(pf::SysLog::Get().Lines(pf::LogPriority::Error, pf::kAssertTag).empty());
}

// The first half runs one pick-up attempt per row, the second half the deliveries. The hook flips
// bPumping itself when it acts, but leaves the holder table to the server's answer.
TEST_F(CaptureSarnModeTest, MovementHookSendsPickUpAndDeliveryForOwnUsersOnly)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Cloud::NetData::SetIsOffline(false);
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& bot = WithModel(server.AddUser(20, 1, 2));
    // This link makes the bot one of the local player's own users. The user with sequence 30 has
    // no such link, so the hook must ignore it even next to a can of its team.
    bot.uControlUserSeq = me.uUserSeq;
    UserInfor& other = WithModel(server.AddUser(30, 0, 2));
    const pf::Float3 nearSarnCan2(50, 0, 1), nearTormoCan3(-70, 0, 1);

    struct Case
    {
        UserInfor* user;
        unsigned char mode;
        unsigned int state;
        pf::Float3 at;
        bool picks;
    } cases[] = {
        {&me, 3, 0, nearSarnCan2, true},           {&bot, 3, 0, nearTormoCan3, true},
        {&other, 3, 0, nearSarnCan2, false},       {&me, 0, 0, nearSarnCan2, false},
        {&me, 3, kStateDead, nearSarnCan2, false}, {&bot, 3, kStateIceLock, nearTormoCan3, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.user->uUserSeq << " mode " << int(c.mode) << " state " << c.state);
        Cloud::MapData::SetMode(c.mode);
        c.user->uState = c.state;
        Place(*c.user, c.at);
        capture().CheckToMovePosition(c.at, scene, c.user);
        EXPECT_EQ(c.user->bPumping, c.picks);
        // The flag is cleared by hand so that the next row starts empty-handed; a user still
        // carrying would be treated as delivering.
        c.user->bPumping = false;
        c.user->uState = 0;
    }
    Cloud::MapData::SetMode(3);
    // Two messages for six rows, so the four refused rows sent nothing. In the first, 3, 1, 2 are
    // the mode, the new flag and can 2. The second puts the bot's sequence 20 before them as four
    // bytes, low byte first: 20, 0, 0, 0.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{33, 3, 1, 2}, {78, 20, 0, 0, 0, 3, 1, 3}}))
        << "mode, the flag after the change, the can; the bot's with its sequence";
    EXPECT_EQ(Holder(0, 2), -1) << "the can waits for the server's word";

    // Carrying: the face of the box does nothing, inside delivers the held can and restarts the run.
    auto* spy = new MotionSpy();
    me.bPumping = true;
    // Stands in for the server's confirmation. The hook looks up the held can in this table, which
    // is where the 2 in the delivery message comes from.
    Holder(0, 2) = static_cast<int>(me.uUserSeq);
    me.uState = kStateMoving;
    capture().CheckToMovePosition(pf::Float3(10, 5, 5), spy, &me);
    EXPECT_TRUE(me.bPumping);
    capture().CheckToMovePosition(pf::Float3(9, 5, 5), spy, &me);
    EXPECT_FALSE(me.bPumping);
    // A carrier the server never confirmed drops the flag without a message; standing, no motion.
    bot.bPumping = true;
    // The point is inside Tormo's box, but no slot holds the bot's sequence 20, so there is no can
    // to report. The flag still has to go, or the bot would count as carrying for good.
    capture().CheckToMovePosition(pf::Float3(-5, -5, -5), spy, &bot);
    EXPECT_FALSE(bot.bPumping);
    // Take also empties the record, so the two pick-ups read earlier are not here. The third byte
    // is now 0 because the flag has been cleared.
    EXPECT_EQ(sent.Take(), (std::vector<Bytes>{{33, 3, 0, 2}}));
    EXPECT_EQ(spy->motions, std::vector<int>{1}) << "the move motion again, restarted";
    // The spy was made with new, so the test owns that reference and must give it up itself.
    spy->release();
}

TEST_F(CaptureSarnModeTest, TheServersWordMovesHoldersMarkersAndGuides)
{
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& mate = WithModel(server.AddUser(40, 0, 2));
    capture().Initialize(scene);
    for (unsigned char slot = 0; slot < 8; ++slot)
        EXPECT_TRUE(Mode::m_pSpr3dSarnCan[slot]->isVisible()) << int(slot);

    me.bPumping = true;
    // The last argument says whether the user is the local player. The marker appears for either,
    // but the guide over the bottle is switched on only for the local one.
    capture().GetSarnCan(&me, 1, true);
    EXPECT_EQ(Holder(0, 1), static_cast<int>(me.uUserSeq));
    EXPECT_TRUE(Mode::IsSomebodyHasSarnCan(0, 1));
    EXPECT_FALSE(Can(0, 1)->isVisible());
    EXPECT_TRUE(MarkerShown(me));
    EXPECT_TRUE(GuideShown(0));
    EXPECT_FALSE(GuideShown(1));
    unsigned char held = 9;
    EXPECT_TRUE(capture().IsHasSarnCan(held, me));
    EXPECT_EQ(held, 1);

    capture().GetSarnCan(&mate, 3, false);
    EXPECT_TRUE(MarkerShown(mate));
    EXPECT_TRUE(GuideShown(0));

    // Set before the delivery because the notice takes its bottle count from here.
    Cloud::GameData::SetSarnPoint(1);
    me.bPumping = false;
    // Writes 0 into the slot, which is neither -1 nor a carrier. The can therefore counts as
    // complete, no longer as held, and pick-up and sweep both leave it alone.
    capture().ArriveSarnCan(&me, 1, true);
    EXPECT_TRUE(Mode::IsCaptureCompleteSarnCan(0, 1));
    EXPECT_FALSE(Mode::IsSomebodyHasSarnCan(0, 1));
    EXPECT_FALSE(MarkerShown(me));
    EXPECT_FALSE(GuideShown(0));
    EXPECT_EQ(NoticeTexts().back(), "Sarn has filled 1 bottles!");
    capture().ArriveSarnCan(&mate, 3, false);
    EXPECT_EQ(NoticeTexts().size(), 3u) << "start notice, then one per delivery";

    // A delivered can stays away for the rest of the match.
    capture().RespawnSarnCan(3);
    capture().Initialize(scene);
    EXPECT_FALSE(Can(0, 1)->isVisible());
    EXPECT_EQ(Holder(0, 1), 0);
    // Reset returns the slot to -1 but does not show the model. Showing it is left to Initialize,
    // so the can is free and still hidden at this point.
    capture().Reset(scene);
    EXPECT_TRUE(Mode::IsNoOneTouchedSarnCan(0, 1)) << "until the next match";
    EXPECT_FALSE(Can(0, 1)->isVisible());
}

TEST_F(CaptureSarnModeTest, ACarriersDeathSendsItsCanHomeAtOnce)
{
    UserInfor& me = WithModel(server.AddMe(1, 1));
    capture().Initialize(scene);
    me.bPumping = true;
    capture().GetSarnCan(&me, 2, true);
    // Moves the model away first, so that finding it at (-50, 0, 0), the home of Tormo's can 2,
    // proves that the death put it back.
    Can(1, 2)->setPosition3D(pf::Float3(1, 2, 3));
    capture().UserDead(me, true);
    EXPECT_FALSE(me.bPumping);
    EXPECT_TRUE(Mode::IsNoOneTouchedSarnCan(1, 2));
    EXPECT_TRUE(Can(1, 2)->isVisible());
    EXPECT_EQ(Can(1, 2)->getPosition3D(), pf::Float3(-50, 0, 0));
    EXPECT_FALSE(MarkerShown(me));
    EXPECT_FALSE(GuideShown(1));

    // Not carrying: nothing. Carrying the flag with no can of its own: the flag alone goes.
    Holder(1, 0) = 555;
    capture().UserDead(me, true);
    EXPECT_EQ(Holder(1, 0), 555);
    me.bPumping = true;
    capture().UserDead(me, true);
    EXPECT_FALSE(me.bPumping);
    EXPECT_EQ(Holder(1, 0), 555);
}

// A can stays out only while its holder is in the match, belongs to the can's team and still has
// bPumping set. Each holder below breaks one of these conditions or keeps them all.
TEST_F(CaptureSarnModeTest, TheRespawnSweepReturnsCansOfUsersNoLongerCarrying)
{
    UserInfor& carrier = WithModel(server.AddUser(11, 0, 2));
    UserInfor& dropped = WithModel(server.AddUser(12, 0, 2));
    UserInfor& tormo = WithModel(server.AddUser(13, 1, 2));
    carrier.bPumping = true;
    tormo.bPumping = true;
    // All cans start hidden, so one that is visible afterwards was brought back by the sweep.
    for (pf::ModelNode* can : Mode::m_pSpr3dSarnCan)
        can->setVisible(false);
    Holder(0, 0) = 11;  // still carried
    Holder(0, 1) = 12;  // its carrier lost the flag
    Holder(0, 2) = 999; // a carrier no longer in the match
    Holder(0, 3) = 0;   // delivered
    Holder(1, 1) = 13;  // still carried
    Holder(1, 2) = 11;  // a Sarn user cannot hold Tormo's can
    (void)dropped;

    capture().RespawnSarnCan(0);
    EXPECT_EQ(Holder(0, 1), 12) << "other modes sweep nothing";

    capture().RespawnSarnCan(3);
    // Slots 0 to 3 are Sarn's and 4 to 7 Tormo's. Holder(1, 2) is slot 6: user 11 is carrying, but
    // for the other team, so the slot goes back to -1. Slot 3 keeps its 0 because a delivered can
    // is not returned.
    const int expected[8] = {11, -1, -1, 0, -1, 13, -1, -1};
    for (unsigned char slot = 0; slot < 8; ++slot)
        EXPECT_EQ(Mode::m_uCanUserSeq[slot], expected[slot]) << int(slot);
    EXPECT_TRUE(Can(0, 1)->isVisible());
    EXPECT_TRUE(Can(0, 2)->isVisible());
    EXPECT_FALSE(Can(0, 0)->isVisible());
    EXPECT_FALSE(Can(0, 3)->isVisible());
}

TEST_F(CaptureSarnModeTest, AMapWithoutBoxesGivesTheAssertionLineAndCansAtTheOrigin)
{
    // Two ways of having no boxes: map type 0, and slot 3 with places whose box flag is false.
    // Both must answer alike.
    for (unsigned char mapType : {0, 3})
    {
        SCOPED_TRACE(int(mapType));
        if (mapType == 3)
            Mode::SetSlotCanPlaces(3, &kArenaWithoutBoxes);
        Cloud::MapData::SetMapType(mapType);
        // Cleared on each pass, because the comparison below wants exactly one assertion line per
        // question.
        pf::SysLog::Get().Clear();
        EXPECT_FALSE(capture().IsInBottleBoundary(0, pf::Float3(5, 5, 5)));
        EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Error, pf::kAssertTag),
                  std::vector<std::string>{kBoxLine});
        EXPECT_EQ(Mode::getSarnCanPos(1, 3), pf::Float3());
    }
}

TEST_F(CaptureSarnModeTest, TeamAndCanBytesOutsideTheTablesChangeNothing)
{
    UserInfor& stray = WithModel(server.AddUser(50, 2, 2));
    stray.bPumping = true;
    UserInfor& me = WithModel(server.AddMe(0, 1));
    const auto holders = [] { return std::vector<int>(Mode::m_uCanUserSeq, Mode::m_uCanUserSeq + 8); };
    // A copy of all eight slots, so a write that landed in a neighbouring slot would show as well.
    const std::vector<int> before = holders();

    capture().GetSarnCan(&stray, 1, false);
    capture().GetSarnCan(&me, 4, true);
    capture().ArriveSarnCan(&me, 200, true);
    capture().SetSarnSprite(2, bottles[0].get());
    EXPECT_FALSE(Mode::IsNoOneTouchedSarnCan(0, 4));
    EXPECT_FALSE(Mode::IsCaptureCompleteSarnCan(2, 0));
    unsigned char can = 0;
    // Right on Sarn's can 0, so distance cannot be the reason for the refusal.
    Place(stray, pf::Float3(10, 0, 0));
    EXPECT_FALSE(capture().PickSarnCan(can, stray));
    EXPECT_EQ(Mode::getSarnCanPos(0, 4), pf::Float3());

    EXPECT_EQ(holders(), before);
    EXPECT_FALSE(MarkerShown(me));
    EXPECT_FALSE(MarkerShown(stray));
    EXPECT_EQ(capture().GetSarnSprite(0), bottles[0].get());
    EXPECT_TRUE(bottles[0]->isVisible());
    EXPECT_TRUE(NoticeTexts().empty());
    const auto warns = pf::SysLog::Get().Lines(pf::LogPriority::Warn, "Mode::CaptureSarn");
    // The six are two GetSarnCan calls, one ArriveSarnCan, one SetSarnSprite and the two holder
    // tests. PickSarnCan and getSarnCanPos add none under this tag.
    EXPECT_EQ(warns.size(), 6u) << "each write and holder test refused; the pick-up asks silently";
    EXPECT_TRUE(pf::SysLog::Get().Contains("GetSarnCan: team 2 is neither 0 nor 1"));
    EXPECT_TRUE(pf::SysLog::Get().Contains("ArriveSarnCan: can 200 is not one of 0-3"));
}

TEST_F(CaptureSarnModeTest, LoadBuildsTeamCansAndHiddenGuidesOverTheBottles)
{
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
        {
            SCOPED_TRACE(testing::Message() << int(team) << "/" << int(can));
            pf::ModelNode* model = Can(team, can);
            ASSERT_NE(model, nullptr);
            EXPECT_EQ(model->getParent(), layer);
            EXPECT_EQ(model->getFile(), "sarncan01.c3b");
            EXPECT_FLOAT_EQ(model->getScaleX(), 0.4f);
            EXPECT_EQ(model->getPosition3D(), Mode::getSarnCanPos(team, can));
            EXPECT_EQ(model->getCameraMask(), 2);
            EXPECT_EQ(model->getLightMask(), 1u);
            // Both teams share one model file and differ only in textures: the a and b images swap
            // between mesh 0 and mesh 1.
            EXPECT_EQ(model->getMeshByIndex(0)->getTextureFile(),
                      team == 0 ? "sarncan01_a.png" : "sarncan01_b.png");
            EXPECT_EQ(model->getMeshByIndex(1)->getTextureFile(),
                      team == 0 ? "sarncan01_b.png" : "sarncan01_a.png");
            // Tag 0 is how the icon is found on a can; the hiding of the other team's icons is
            // checked through the same child.
            auto* board = dynamic_cast<pf::Billboard*>(model->getChildByTag(0));
            ASSERT_NE(board, nullptr);
            EXPECT_EQ(board->getMode(), pf::Billboard::Mode::ViewPlaneOriented);
            EXPECT_EQ(board->getPosition3D(), pf::Float3(0, 28, 0));
            ASSERT_EQ(board->getChildrenCount(), 1u);
            auto* image = dynamic_cast<pf::ImageNode*>(board->getChildren()[0]);
            ASSERT_NE(image, nullptr);
            EXPECT_FLOAT_EQ(image->getScaleX(), 0.15f);
            EXPECT_EQ(image->getTextureRect(), LayoutConstants::SarnCan::kIcons[team]);
        }
    for (unsigned char team = 0; team < 2; ++team)
    {
        pf::Billboard* guide = Mode::m_pbillCan[team];
        ASSERT_NE(guide, nullptr);
        EXPECT_FALSE(guide->isVisible());
        EXPECT_FLOAT_EQ(guide->getScaleX(), 0.1f);
        EXPECT_EQ(guide->getPosition3D(), bottles[team]->getPosition3D() + pf::Float3(0, 23.5f, 0));
        EXPECT_EQ(guide->getTextureRect(), LayoutConstants::SarnCan::kIcons[team]);
    }

    // A new bottle: the old one flattened and hidden, the guide over the new one.
    pf::Ref<pf::ModelNode> next = pf::ModelNode::create("glass.c3b");
    next->setPosition3D(pf::Float3(0, 0, 40));
    capture().SetSarnSprite(1, next.get());
    // The replaced bottle can still be inspected because the fixture holds its own reference to
    // it.
    EXPECT_FLOAT_EQ(bottles[1]->getScaleY(), 0.0f);
    EXPECT_FALSE(bottles[1]->isVisible());
    EXPECT_EQ(Mode::m_pbillCan[1]->getPosition3D(), pf::Float3(0, 23.5f, 40));

    // The fill: shown at fraction x map scale, hidden at 0.
    capture().UpdateSarnInBottle({0.5f, 0.0f});
    EXPECT_TRUE(bottles[0]->isVisible());
    EXPECT_FLOAT_EQ(bottles[0]->getScaleY(), 0.5f * Cloud::MapData::GetMapScale());
    EXPECT_FALSE(next->isVisible());

    // A map without a bottle gets no guide; a missing can model leaves its slot empty.
    capture().Release();
    pf::ModelBook::Get().MarkMissing("sarncan01.c3b");
    capture().SetSarnSprite(0, bottles[0].get());
    capture().Load(layer, 0.4f);
    EXPECT_NE(Mode::m_pbillCan[0], nullptr);
    EXPECT_EQ(Mode::m_pbillCan[1], nullptr);
    EXPECT_EQ(Can(0, 0), nullptr);
    // From here on the can slots are null. Initialize and a carrier's death must both cope with
    // that, and the holder must still return to -1.
    capture().Initialize(scene);
    UserInfor& me = WithModel(server.AddMe(0, 1));
    me.bPumping = true;
    Holder(0, 0) = static_cast<int>(me.uUserSeq);
    capture().UserDead(me, true);
    EXPECT_TRUE(Mode::IsNoOneTouchedSarnCan(0, 0));
}

TEST_F(CaptureSarnModeTest, TheLobbyStateSetsTheHolders)
{
    // Can 0 of each team gets 0xFFFFFFFF, which becomes -1 in the holder table, meaning untouched.
    // The others get 100 * team + can, so Tormo's can 2 is held by 102.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
            Cloud::GameData::SetSarnCanHasUserIndex(team, can, can == 0 ? 0xFFFFFFFFu : 100u * team + can);
    // Fills the holder table from the lobby data. Initialize has to follow, since it reads the
    // table to decide which can models are shown.
    capture().SetLobbyStatus();
    capture().Initialize(scene);
    EXPECT_TRUE(Mode::IsNoOneTouchedSarnCan(1, 0));
    EXPECT_TRUE(Can(1, 0)->isVisible());
    EXPECT_EQ(Holder(1, 2), 102);
    EXPECT_FALSE(Can(1, 2)->isVisible());
    EXPECT_EQ(Holder(0, 0), -1);

    // A user joining in progress with a can: its marker, and the guide for the local player.
    UserInfor& me = WithModel(server.AddMe(1, 1));
    me.bPumping = true;
    capture().UserAdd(me, true);
    EXPECT_TRUE(MarkerShown(me));
    EXPECT_TRUE(GuideShown(1));
    Mode::CaptureSarn::ResetSarnICon(me);
    EXPECT_FALSE(MarkerShown(me));
    EXPECT_FALSE(GuideShown(1));
    // The lobby values are set through static calls and are not tied to this fixture, so they are
    // put back to 0 by hand.
    for (unsigned char team = 0; team < 2; ++team)
        for (unsigned char can = 0; can < 4; ++can)
            Cloud::GameData::SetSarnCanHasUserIndex(team, can, 0);
}

// The four can arenas, each from its own tables: eight distinct can places, two boxes, and the two team
// bottles inside their own boxes, handed to the mode on load and on reset.
class CanArenasTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        Cloud::MapData::SetMode(3);
    }
    void TearDown() override
    {
        // Drops the map data built by the loads before the base fixture takes down the rest.
        UtilMap::RemoveAllMapDatas();
        ModeSceneFixture::TearDown();
    }

    // One row per map, so that a single test body serves all four. The maps' functions differ in
    // argument types, and the small lambdas in the table bring them to one signature.
    struct Map
    {
        const char* name;
        unsigned char slot;
        void (*load)();
        void (*reset)();
        pf::Float3 (*can)(int, int);
        // Six floats, a low and a high bound for each axis in turn, or null for a team outside the
        // table.
        const float* (*box)(unsigned short);
        void (*setBottleRow)(unsigned short, int);
        // Points at the map's own array, not a copy, so a test reading through it sees any change
        // setBottleRow makes.
        const int* bottleRows;
        const char* bottles[2];
        unsigned objects;
        // Where the bottles stand in the scene.
        pf::Float3 places[2];
    };
    static const Map kMaps[4];
};

const CanArenasTest::Map CanArenasTest::kMaps[4] = {
    {"Map04",
     3,
     Map04::Load,
     Map04::Reset,
     [](int team, int can) { return Map04::GetSarnCanPos(team, can); },
     [](unsigned short team) { return Map04::GetSarnBottleSize(static_cast<unsigned char>(team)); },
     Map04::SetTeamBottleIndex,
     Map04::teamBottleIndex,
     {"map04_bottle01_2.c3b", "map04_bottle02_2.c3b"},
     74,
     {{-248.8448f, 49.11744f, 0.00000096f}, {248.8448f, 49.11744f, 0.00000096f}}},
    {"Map20",
     21,
     Map20::Load,
     Map20::Reset,
     [](int team, int can)
     { return Map20::GetSarnCanPos(static_cast<unsigned char>(team), static_cast<unsigned char>(can)); },
     [](unsigned short team) { return Map20::GetSarnBottleSize(team); },
     Map20::SetTeamBottleIndex,
     Map20::teamBottleIndex,
     {"map20_bottle01_2.c3b", "map20_bottle02_2.c3b"},
     179,
     {{-192.00003f, 39.25216f, 127.99997f}, {191.99997f, 39.25216f, -128.00003f}}},
    {"Map16",
     24,
     Map16::Load,
     Map16::Reset,
     [](int team, int can) { return Map16::GetSarnCanPos(team, can); },
     [](unsigned short team) { return Map16::GetSarnBottleSize(static_cast<unsigned char>(team)); },
     Map16::SetTeamBottleIndex,
     Map16::teamBottleIndex,
     {"map16_bottle01_2.c3b", "map16_bottle02_2.c3b"},
     424,
     {{-242.21533f, 55.258214f, 0.22648192f}, {242.21533f, 55.258214f, 0.22648192f}}},
    {"Map29",
     27,
     Map29::Load,
     Map29::Reset,
     [](int team, int can) { return Map29::GetSarnCanPos(team, can); },
     [](unsigned short team) { return Map29::GetSarnBottleSize(static_cast<unsigned char>(team)); },
     Map29::SetTeamBottleIndex,
     Map29::teamBottleIndex,
     {"map29_bottle01_1.c3b", "map29_bottle01_2.c3b"},
     61,
     {{-161.6f, 0.87456f, -124.8f}, {161.6f, 0.87456f, 124.8f}}},
};

TEST_F(CanArenasTest, TheFourMapsAnswerTheirPlacesAndRegisterTheirBottles)
{
    Mode::CaptureSarn& capture = *Mode::Mgr::GetCaptureSarn();
    for (const Map& m : kMaps)
    {
        SCOPED_TRACE(m.name);
        Cloud::MapData::SetMapType(m.slot);
        std::vector<pf::Float3> places;
        for (unsigned char team = 0; team < 2; ++team)
            for (unsigned char can = 0; can < 4; ++can)
            {
                const pf::Float3 p = m.can(team, can);
                EXPECT_EQ(Mode::getSarnCanPos(team, can), p);
                for (const pf::Float3& q : places)
                    EXPECT_GT(p.distance(q), 12.0f) << "one pick-up circle never reaches another can";
                // Each can is compared with those before it, across both teams, which covers all
                // 28 pairs. The limit of 12 is twice the pick-up distance of 6.
                places.push_back(p);
            }

        pf::SysLog::Get().Clear();
        m.load();
        EXPECT_FALSE(pf::SysLog::Get().Contains(m.name)) << "the build tells nothing";
        for (unsigned short team = 0; team < 2; ++team)
        {
            const float* box = m.box(team);
            ASSERT_NE(box, nullptr);
            for (int axis = 0; axis < 3; ++axis)
                EXPECT_LT(box[2 * axis], box[2 * axis + 1]);
            pf::ModelNode* bottle = capture.GetSarnSprite(team);
            ASSERT_NE(bottle, nullptr);
            EXPECT_EQ(bottle->getFile(), m.bottles[team]);
            EXPECT_LT(bottle->getPosition3D().distance(m.places[team]), 1e-4f);
            // Half a unit up, because the box test is strict: a bottle standing exactly on the
            // box's floor would otherwise be refused.
            pf::Float3 foot = bottle->getPosition3D() + pf::Float3(0, 0.5f, 0);
            EXPECT_TRUE(capture.IsInBottleBoundary(static_cast<unsigned char>(team), foot));
            EXPECT_FALSE(capture.IsInBottleBoundary(static_cast<unsigned char>(1 - team), foot));
        }
        EXPECT_EQ(Cloud::MapData::GetMapObjects(m.slot)->GetCount(), m.objects);

        // Shown again later, the slot hands the same bottles back.
        pf::ModelNode* sarn = capture.GetSarnSprite(0);
        pf::ModelNode* tormo = capture.GetSarnSprite(1);
        // Empties the mode's bottle slots, so the pointers compared below can only have been set
        // again by the map's reset.
        capture.Release();
        m.reset();
        EXPECT_EQ(capture.GetSarnSprite(0), sarn);
        EXPECT_EQ(capture.GetSarnSprite(1), tormo);
        // Leaves no bottle behind for the next map, because setting a new bottle over an old one
        // flattens and hides the old one.
        capture.Release();
    }
}

// A team other than 0 and 1 or a can outside 0-3: the zero vector, no box, no stored row, one log
// line each; the capture mode then answers that nobody delivers.
TEST_F(CanArenasTest, ArgumentsOutsideTheTablesGetSafeAnswersAndOneLogLine)
{
    for (const Map& m : kMaps)
    {
        SCOPED_TRACE(m.name);
        Cloud::MapData::SetMapType(m.slot);
        // Copied by value, since bottleRows points at the live array and would follow a wrong
        // write.
        const int rows[2] = {m.bottleRows[0], m.bottleRows[1]};
        pf::SysLog::Get().Clear();
        EXPECT_EQ(m.can(2, 0), pf::Float3());
        EXPECT_EQ(m.can(0, 4), pf::Float3());
        // Map20's lambda narrows the team to an unsigned char, so -1 arrives there as 255, which
        // is outside the table too.
        EXPECT_EQ(m.can(-1, 0), pf::Float3());
        EXPECT_EQ(m.box(2), nullptr);
        EXPECT_FALSE(Mode::Mgr::GetCaptureSarn()->IsInBottleBoundary(2, pf::Float3()));
        // The questions above log lines of their own. Clearing here leaves only the refused
        // setBottleRow to be counted.
        pf::SysLog::Get().Clear();
        m.setBottleRow(2, 9);
        EXPECT_EQ(m.bottleRows[0], rows[0]);
        EXPECT_EQ(m.bottleRows[1], rows[1]);
        EXPECT_EQ(pf::SysLog::Get().Lines(pf::LogPriority::Warn, m.name).size(), 1u);
    }
}

} // namespace
