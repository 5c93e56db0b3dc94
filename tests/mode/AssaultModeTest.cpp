// The bottle-filling mode: the movement hook's pumping and messages, the at-bottle flags and their
// notices, the HUD panel's icons, marks and gauges, and the bottle model.
#include "ModeSceneFixture.h"

#include "Common/Manager.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Map/LayoutConstants.h"
#include "Map/Map15.h"
#include "Mode/ModeMgr.h"
#include "System/MapLoadSystem.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
using modetest::ModeSceneFixture;

// Both constants are single bits of uState, 1 << 4 and 1 << 13. The cases below set one bit at a
// time, so a refusal to pump can be traced to that one state.
constexpr unsigned int kStateDead = 16;
constexpr unsigned int kStateIceLock = 8192;

// The mode under test is the shared object from Mode::Mgr, not a member, so what a test sets in it
// stays until TearDown clears it. The fixture supplies what the mode works on: a touch box, a
// score panel with known tags, and users whose models carry a pump mark.
class AssaultModeTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        // The base comes first because BuildPanel below attaches its panel to the scene.
        ModeSceneFixture::SetUp();
        Cloud::MapData::SetMode(0);
        // The touch box: 10 units round the origin.
        box = pf::ModelNode::create("glass.c3b");
        // The hook test picks its points against this box: (1, 0, 1) lies inside and (30, 0, 0)
        // outside.
        assault().SetSarnBottleAABB(box.get(), pf::Float3(4.5f, 4.5f, 4.5f));
        BuildPanel();
    }
    void TearDown() override
    {
        // The mode lets go of its flags and objects while the base fixture is still up. Without
        // this the next test would start with this one's bottle state.
        assault().Reset(nullptr);
        assault().Release();
        Cloud::MapData::SetMode(0);
        ModeSceneFixture::TearDown();
    }

    static Mode::Assault& assault() { return *Mode::Mgr::GetAssault(); }

    // The tags are what the tests address: 0 and 1 are the Sarn and Tormo icons that blink, 2 and
    // 3 their gauges, 10 and 11 the marks shown while a team is at the bottle.
    void BuildPanel()
    {
        panel = pf::LayerNode::create();
        for (int tag : {0, 1, 2, 3, 10, 11})
            panel->addChild(pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 10, 10)), 0, tag);
        scene->addChild(panel, 0, GameScene::kTagScorePanel);
    }
    // Gives null for a tag that BuildPanel did not add, and the tests use the result unchecked, so
    // a new tag must be added there first.
    pf::ImageNode* Panel(int tag) const { return dynamic_cast<pf::ImageNode*>(panel->getChildByTag(tag)); }

    UserInfor& WithModel(UserInfor& user)
    {
        user.pCharModel = pf::ModelNode::create("glass.c3b");
        // This extra reference covers the hand-over to models and is given back two lines below,
        // which leaves the Ref in models as the holder.
        user.pCharModel->retain();
        models.emplace_back(user.pCharModel);
        user.pCharModel->release();
        auto* prop = pf::SceneNode::create();
        // The mark starts hidden, so a visible one can only come from the movement hook.
        prop->setVisible(false);
        user.pCharModel->addChild(prop, 0, GameScene::kTagModelPumpMark);
        return user;
    }
    // Reads the child unchecked, so the user must have gone through WithModel.
    bool PropShown(const UserInfor& user) const
    {
        return user.pCharModel->getChildByTag(GameScene::kTagModelPumpMark)->isVisible();
    }

    pf::Ref<pf::ModelNode> box;
    pf::LayerNode* panel = nullptr;
    // Fixture members are destroyed after TearDown, so the users' models stay alive through the
    // whole teardown.
    std::vector<pf::Ref<pf::ModelNode>> models;
};

TEST_F(AssaultModeTest, MovementHookPumpsOnlyForOwnUsersAliveAndInMode0)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Cloud::NetData::SetIsOffline(false);
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& bot = WithModel(server.AddUser(20, 1, 2));
    // This link is what makes the bot one of my own. The user called other has the same team but
    // no link, and its case expects no pumping.
    bot.uControlUserSeq = me.uUserSeq;
    UserInfor& other = WithModel(server.AddUser(30, 1, 2));
    const pf::Float3 in(1, 0, 1), out(30, 0, 0);

    // For every row the user steps into the box and out again. The field pumps is the result
    // expected inside; outside, the flag must be down whatever the row says.
    struct Case
    {
        UserInfor* user;
        unsigned char mode;
        unsigned int state;
        bool pumps;
    } cases[] = {
        {&me, 0, 0, true},  {&bot, 0, 0, true},          {&other, 0, 0, false},
        {&me, 8, 0, false}, {&me, 0, kStateDead, false}, {&bot, 0, kStateIceLock, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << c.user->uUserSeq << " mode " << int(c.mode) << " state " << c.state);
        Cloud::MapData::SetMode(c.mode);
        c.user->uState = c.state;
        assault().CheckToMovePosition(in, scene, c.user);
        EXPECT_EQ(c.user->bPumping, c.pumps);
        EXPECT_EQ(PropShown(*c.user), c.pumps);
        assault().CheckToMovePosition(out, scene, c.user);
        EXPECT_FALSE(c.user->bPumping);
        // The last row for me sets the dead bit, and me walks in again after the loop, where a
        // leftover bit would stop the pumping.
        c.user->uState = 0;
    }
    Cloud::MapData::SetMode(0);
    using Bytes = testsupport::SentMessages::Bytes;
    // Of six rows just the first two pump, and each of those sends one message on entering and one
    // on leaving. The bot's form carries sequence 20, low byte first, ahead of the same two
    // closing bytes as mine.
    EXPECT_EQ(sent.Take(),
              (std::vector<Bytes>{{33, 0, 1}, {33, 0, 0}, {78, 20, 0, 0, 0, 0, 1}, {78, 20, 0, 0, 0, 0, 0}}))
        << "the flag as it stands after the change, the bot's with its sequence";

    // Standing still inside sends nothing more.
    assault().CheckToMovePosition(in, scene, &me);
    assault().CheckToMovePosition(in, scene, &me);
    EXPECT_EQ(sent.TakeOpcode(33).size(), 1u);
    // The index is -1 while no pump sound is looping, so leaving the box must bring it back to
    // that value.
    EXPECT_NE(Cloud::GameData::GetPumpMotionSoundIndex(), -1) << "the looped pump sound";
    assault().CheckToMovePosition(out, scene, &me);
    EXPECT_EQ(Cloud::GameData::GetPumpMotionSoundIndex(), -1);
}

// The pool arena hands its pool over as it builds: bots on the patrol loop round the pool pump, and still
// do after the fill has lowered the model and a later game has loaded the slot again.
TEST_F(AssaultModeTest, ThePoolArenasPatrolLoopLiesInsideTheBottleBox)
{
    Cloud::MapData::SetMapType(17);
    MapLoadSystem::LoadMap(17);
    ASSERT_NE(assault().GetSarnSprite(), nullptr);
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& bot = WithModel(server.AddUser(20, 1, 2));
    bot.uControlUserSeq = me.uUserSeq;
    const auto pumpsAlongTheLoop = [&]
    {
        // Four routes of eight steps give 32 points, and the bot must pump at every one of them.
        for (unsigned char route = 0; route < 4; ++route)
            for (unsigned char step = 0; step < 8; ++step)
            {
                const pf::Float3 point = *Map15::GetAIPatrolPoint(route, step);
                assault().CheckToMovePosition(point, scene, &bot);
                EXPECT_TRUE(bot.bPumping) << int(route) << "/" << int(step);
            }
        // Ending outside also lowers the bot's flag, so the second pass does not begin with
        // pumping left over from the first.
        assault().CheckToMovePosition(*Map15::GetAIMovePoint(0, 0, 0), scene, &bot);
        EXPECT_FALSE(bot.bPumping) << "a route's start is far from the pool";
    };
    pumpsAlongTheLoop();

    // A tenth full: the model stands a tenth of its height, its box far below the loop.
    assault().SetFillValue(600);
    assault().UpdateSarnInBottle(scene, 0);
    // The scale is the fill's share of 6000 times the map scale: 600 / 6000 = 0.1, and 0.1 of a
    // map scale of 0.32 is 0.032.
    EXPECT_FLOAT_EQ(assault().GetSarnSprite()->getScaleY(), 0.032f);
    EXPECT_LT(assault().GetSarnSprite()->getWorldBox().max.y, -10.0f);
    // The reload happens while the model is still shrunk. A touch box measured from the lowered
    // model would miss the loop on the second pass.
    assault().Release();
    MapLoadSystem::LoadMap(17);
    EXPECT_NE(assault().GetSarnSprite(), nullptr);
    pumpsAlongTheLoop();
}

TEST_F(AssaultModeTest, BoxBordersCountAsInside)
{
    const pf::Box3& b = assault().GetSarnBottleAABB();
    EXPECT_TRUE(assault().IsTouchedSarnBottle(b.max));
    EXPECT_TRUE(assault().IsTouchedSarnBottle(b.min));
    // Just x is moved past the border, by 0.01, while y and z stay at 0, so x alone decides the
    // result.
    EXPECT_FALSE(assault().IsTouchedSarnBottle(pf::Float3(b.max.x + 0.01f, 0, 0)));
}

TEST_F(AssaultModeTest, TeamsAtTheBottleAnnouncedOnceAndIconsBlinkWhenAlone)
{
    assault().Initialize(*scene, 0);
    EXPECT_EQ(NoticeTexts().size(), 1u) << "the start notice";
    // The first argument stands for Sarn and the second for Tormo, the same order as panel tags 0
    // and 1.
    assault().TouchedSarnBottle(false, true);
    assault().UpdateSarnBottlUI(scene);
    EXPECT_EQ(Panel(1)->getRunningActionCount(), 1u) << "Tormo alone blinks";
    EXPECT_EQ(Panel(0)->getRunningActionCount(), 0u);

    assault().TouchedSarnBottle(true, true);
    assault().UpdateSarnBottlUI(scene);
    assault().UpdateSarnInBottle(scene, 0);
    EXPECT_EQ(Panel(0)->getRunningActionCount(), 0u) << "both there: neither blinks";
    EXPECT_EQ(Panel(1)->getRunningActionCount(), 0u);
    // A blink stopped halfway could leave the icon faint, so the full opacity has to be put back
    // when the action ends.
    EXPECT_EQ(Panel(1)->getOpacity(), 255);
    EXPECT_TRUE(Panel(10)->isVisible());
    EXPECT_TRUE(Panel(11)->isVisible());

    // Both teams leave and return. The count of three below is the start notice plus one per team,
    // so the return adds none.
    assault().TouchedSarnBottle(false, false);
    assault().TouchedSarnBottle(true, true);
    std::vector<std::string> texts = NoticeTexts();
    ASSERT_EQ(texts.size(), 3u) << "each team's first touch once";
    EXPECT_EQ(texts[1], "Tormo has reached the bottle!");
    EXPECT_EQ(texts[2], "Sarn has reached the bottle!");

    assault().Reset(scene);
    EXPECT_FALSE(assault().IsInBottle(0));
    EXPECT_EQ(Panel(0)->getOpacity(), 255);
}

TEST_F(AssaultModeTest, PointNoticesOncePerTeamAtAnEmptyBottle)
{
    Cloud::GameData::SetSarnPoint(3);
    Cloud::GameData::SetTormoPoint(6);
    Cloud::GameData::SetIsTutorial(true);
    assault().Initialize(*scene, 8);
    EXPECT_TRUE(NoticeTexts().empty()) << "no start notice in the tutorial";
    Cloud::GameData::SetIsTutorial(false);
    assault().SetFillValue(1200);
    EXPECT_TRUE(NoticeTexts().empty());
    assault().SetFillValue(0);
    // The repeated zero must not repeat the notices, and the fill of 1200 before it gave none at
    // all.
    assault().SetFillValue(0);
    EXPECT_EQ(NoticeTexts(),
              (std::vector<std::string>{"Sarn has filled 3 bottles!", "Tormo has filled 6 bottles!"}));
    // A changed score does not earn another notice: the limit is one per team, not one per score.
    Cloud::GameData::SetSarnPoint(4);
    assault().SetFillValue(0);
    EXPECT_EQ(NoticeTexts().size(), 2u);
}

TEST_F(AssaultModeTest, GaugesAndBottleModelFollowTheFill)
{
    pf::Ref<pf::ModelNode> bottle(pf::ModelNode::create("bottle.c3b"));
    assault().SetSarnSprite(bottle.get());
    const pf::Rect2 sarn = LayoutConstants::BattleHud::kTeamGauge[0];
    const pf::Rect2 tormo = LayoutConstants::BattleHud::kTeamGauge[1];
    const struct
    {
        // The sign names the team: above zero is Sarn, below is Tormo. Zero goes with Tormo's
        // gauge, at height 0, and hides the bottle model.
        int fill;
        bool sarnShown;
        // The height is the size of the fill divided by 125, so 1 gives 0.008, -600 gives 4.8 and
        // 6000 gives 48.
        float height;
        bool bottleShown;
    } cases[] = {{0, false, 0.0f, false},
                 {1, true, 0.008f, true},
                 {125, true, 1.0f, true},
                 {-600, false, 4.8f, true},
                 {6000, true, 48.0f, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fill);
        assault().SetFillValue(c.fill);
        assault().UpdateSarnInBottle(scene, 0);
        EXPECT_EQ(Panel(2)->isVisible(), c.sarnShown);
        EXPECT_EQ(Panel(3)->isVisible(), !c.sarnShown);
        const pf::Rect2 full = c.sarnShown ? sarn : tormo;
        const pf::Rect2 cut = (c.sarnShown ? Panel(2) : Panel(3))->getTextureRect();
        EXPECT_FLOAT_EQ(cut.size.height, c.height);
        // The lower edge stays where the full gauge has it and the upper edge moves, so the gauge
        // grows upwards.
        EXPECT_FLOAT_EQ(cut.origin.y + cut.size.height, full.origin.y + full.size.height)
            << "cut from the bottom";
        EXPECT_EQ(bottle->isVisible(), c.bottleShown);
        if (c.bottleShown)
        {
            EXPECT_FLOAT_EQ(bottle->getScaleY(), std::abs(c.fill) / 6000.0f * Cloud::MapData::GetMapScale());
            EXPECT_EQ(bottle->getColor(), c.fill > 0 ? pf::Rgb8::SARN : pf::Rgb8::TORMO);
        }
    }
    assault().SetFillValue(-600);
    // The last row left Sarn's gauge and colour in place. A fill of -600 would switch both to
    // Tormo if mode 3 were handled, so finding them unchanged proves the call did nothing.
    assault().UpdateSarnInBottle(scene, 3);
    EXPECT_TRUE(Panel(2)->isVisible()) << "other modes leave the panel and the model alone";
    EXPECT_EQ(bottle->getColor(), pf::Rgb8::SARN);
}

TEST_F(AssaultModeTest, DeathRebuildsTheFlagsFromThoseStillPumping)
{
    UserInfor& me = WithModel(server.AddMe(0, 1));
    UserInfor& foe = WithModel(server.AddUser(20, 1, 2));
    me.bPumping = true;
    foe.bPumping = true;
    assault().TouchedSarnBottle(true, true);
    // The foe stops without the mode being told, so flag 1 is out of date until UserDead counts
    // again. The dying user still has bPumping set and must be left out by identity, not by that
    // flag.
    foe.bPumping = false;
    assault().UserDead(scene, 0, me);
    EXPECT_FALSE(assault().IsInBottle(0)) << "the dying user no longer counts";
    EXPECT_FALSE(assault().IsInBottle(1));
    EXPECT_FALSE(Panel(10)->isVisible());
}

} // namespace
