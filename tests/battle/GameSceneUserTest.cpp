// Finding, releasing and removing users, the free-for-all mini ranking, the casting bar and the bomb
// round's per-user reset.
#include "BattleHudFixture.h"

#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Effects/EffectMgr.h"

#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <string>

namespace
{

using battletest::BattleHudFixture;

// Builds on the shared battle HUD fixture. A test adds records with AddUser, hangs nodes on
// m_layer, calls the scene and reads the same records back. The helpers give a user what a plain
// record lacks: a model with a casting gauge, and an entry in its item list.
class GameSceneUserTest : public BattleHudFixture
{
protected:
    // A character model on the map layer with the casting gauge (child 11) and its fill (1).
    pf::ImageNode* GiveCastingGauge(UserInfor& user)
    {
        user.pCharModel = pf::ModelNode::create();
        m_layer->addChild(user.pCharModel);
        pf::SceneNode* gauge = pf::SceneNode::create();
        // Hidden at first, so the test of PlayCastingBar can tell that the call itself shows the
        // gauge.
        gauge->setVisible(false);
        user.pCharModel->addChild(gauge, 0, GameScene::kTagModelCastingGauge);
        // The full cut is 92 by 92. The casting tests measure against it, so half a bar is 46
        // high.
        pf::ImageNode* fill = pf::ImageNode::create("ui_a8.pvr.ccz", pf::Rect2(0, 0, 92, 92));
        gauge->addChild(fill, 0, GameScene::kTagCastingGaugeFill);
        return fill;
    }

    static void GiveItem(UserInfor& user, unsigned short seq)
    {
        // Value-initialised, so every field but the sequence number is zero. The tests look just
        // at how many items the user holds.
        ITEM::ItemInfo item{};
        item.usSeq = seq;
        ItemUtil::NewUserItem(user, item);
    }
};

TEST_F(GameSceneUserTest, UsersAreFoundBySequenceAndByRoomPosition)
{
    UserInfor& a = AddUser(11);
    UserInfor& b = AddUser(12);
    // Both users share position 3 on purpose. The lookup by position has to settle on the one
    // added first, while the sequence number still tells them apart.
    a.btOrder = 3;
    b.btOrder = 3;
    EXPECT_EQ(scene->FindUser(12), &b);
    EXPECT_EQ(scene->FindUser(13), nullptr);
    EXPECT_EQ(scene->FindUserByPosition(3), &a);
    EXPECT_EQ(scene->FindUserByPosition(4), nullptr);
}

TEST_F(GameSceneUserTest, ReleasingTakesTheUserOutOfTheSceneAndTheRecordStays)
{
    UserInfor& me = AddUser(1);
    // The same record is local player and camera target, so its release has to clear both of these
    // global pointers.
    UserInfoManager::MyClient = &me;
    Cloud::CameraData::SetCameraUserInformation(&me);
    me.pCharModel = pf::ModelNode::create();
    m_layer->addChild(me.pCharModel);
    // The footprint, spray and effect nodes sit at later indices of their arrays. A release that
    // cleared just the first element would leave them behind and fail below.
    me.pFootprint[1][4] = pf::SceneNode::create();
    m_layer->addChild(me.pFootprint[1][4]);
    me.pSprayModel[2] = pf::SceneNode::create();
    m_layer->addChild(me.pSprayModel[2]);
    me.btSprayIndex = 2;
    GiveItem(me, 5);
    // An effect node the effect manager made, and a billboard of it.
    static const pf::Rect2 kFrame(0, 0, 16, 16);
    EffectInfo info;
    info.szAtlas = "effect1_a8.pvr.ccz";
    // The info holds the address of the rectangle, not a copy, so kFrame is static and outlives
    // it.
    info.pRects = &kFrame;
    EffectManager& effects = *Manager::Effect();
    // Live effects are counted against this starting value, because the manager is reached through
    // a global accessor and may already hold others.
    const std::size_t liveBefore = effects.GetLiveEffectCount();
    me.pEffectNode[3] = effects.CreateEffect<pf::Sprite>(info);
    m_layer->addChild(me.pEffectNode[3]);
    me.pBillboard[0] = effects.CreateEffect<pf::Billboard>(info);
    m_layer->addChild(me.pBillboard[0]);
    // Stops here if the two effects were not counted. Otherwise the return to liveBefore after the
    // release would prove nothing.
    ASSERT_EQ(effects.GetLiveEffectCount(), liveBefore + 2);

    scene->ReleaseUser(&me);
    EXPECT_EQ(effects.GetLiveEffectCount(), liveBefore);
    EXPECT_EQ(me.pEffectNode[3], nullptr);
    EXPECT_EQ(me.pBillboard[0], nullptr);
    EXPECT_EQ(UserInfoManager::MyClient, nullptr);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), nullptr);
    EXPECT_EQ(me.pCharModel, nullptr);
    EXPECT_EQ(me.pFootprint[1][4], nullptr);
    EXPECT_EQ(me.pSprayModel[2], nullptr);
    EXPECT_EQ(me.btSprayIndex, 0);
    EXPECT_EQ(me.lstItems.GetCount(), 0u);
    // Five nodes were hung on the layer: model, footprint, spray and two effects. An empty layer
    // shows they were detached, not just dropped from the record.
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
    EXPECT_EQ(scene->FindUser(1), &me);
}

TEST_F(GameSceneUserTest, ReleasingSomeoneElseKeepsTheLocalPlayerAndTheCamera)
{
    UserInfor& me = AddUser(1);
    UserInfor& other = AddUser(2);
    UserInfoManager::MyClient = &me;
    Cloud::CameraData::SetCameraUserInformation(&me);
    // The global pointers name a different user here, so the release must compare before it clears
    // them.
    scene->ReleaseUser(&other);
    EXPECT_EQ(UserInfoManager::MyClient, &me);
    EXPECT_EQ(Cloud::CameraData::GetCameraUserInformation(), &me);
}

TEST_F(GameSceneUserTest, WithoutTheMapLayerTheNodesAreOnlyForgotten)
{
    UserInfor& user = AddUser(3);
    pf::ModelNode* model = pf::ModelNode::create();
    // The model hangs on the root, not on the map layer, so it still has a parent that can be
    // checked after the layer pointer is cleared.
    m_root->addChild(model);
    user.pCharModel = model;
    Cloud::MapData::SetLayer(nullptr);

    scene->ReleaseUser(&user);
    EXPECT_EQ(user.pCharModel, nullptr);
    // Without a layer the release sets the pointer to null but leaves the node where it hangs.
    EXPECT_EQ(model->getParent(), m_root);
}

TEST_F(GameSceneUserTest, ALeavingUserIsReleasedRemovedAndTheScoreObjectsReset)
{
    UserInfor& me = AddUser(1);
    UserInfoManager::MyClient = &me;
    AddUser(2);
    Cloud::MapData::SetMode(5);

    scene->RemoveGameUserList(1);
    EXPECT_EQ(scene->FindUser(1), nullptr);
    EXPECT_EQ(UserInfoManager::MyClient, nullptr);
    // The list records the argument of each reset call, so this demands exactly one call, made
    // with true.
    EXPECT_EQ(scene->bottleResets, std::vector<bool>{true});
    EXPECT_EQ(scene->rankingRedraws, 1);

    // In mode 0 the removal still takes the user out of the list, but the redraw count stays at
    // the 1 reached in mode 5.
    Cloud::MapData::SetMode(0);
    scene->RemoveGameUserList(2);
    EXPECT_EQ(scene->rankingRedraws, 1);
    EXPECT_TRUE(Manager::User()->IsEmpty());
}

TEST_F(GameSceneUserTest, MiniRankingListsUsersWithKillsAndCountsTheOnesAhead)
{
    struct Row
    {
        unsigned int seq, kills, deaths;
    };
    // One scoreboard with the expected own rank and top list. In the deaths case all three have 3
    // kills, so 1, 2 and 4 deaths give the order 2, 1, 3 and the local player is second. In the
    // tie case four equal users stand ahead of a local player without kills: rank 5, and the
    // fourth of them finds no room in the top three.
    struct Case
    {
        const char* name;
        std::vector<Row> users; // the first is the local player
        int myRank;
        std::vector<unsigned int> top;
    } cases[] = {
        {"nobody scored", {{1, 0, 0}, {2, 0, 5}}, 1, {}},
        {"zero kills count nowhere", {{1, 1, 1}, {2, 0, 0}, {3, 2, 0}}, 2, {3, 1}},
        {"fewer deaths rank ahead", {{1, 3, 2}, {2, 3, 1}, {3, 3, 4}}, 2, {2, 1, 3}},
        {"ties keep the first met", {{1, 0, 0}, {2, 4, 1}, {3, 4, 1}, {4, 4, 1}, {5, 4, 1}}, 5, {2, 3, 4}},
        {"the last row falls off", {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}}, 4, {4, 3, 2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The cases share one user list, so leftovers of the previous case would be ranked too.
        // The callback is empty because these users own no nodes to release.
        Manager::User()->ClearUsers([](UserInfor&) {});
        for (const Row& row : c.users)
            AddUser(row.seq, row.kills, row.deaths);
        // Clearing the list made the old pointer stale, so the local player is looked up again
        // before the ranking is collected.
        UserInfoManager::MyClient = scene->FindUser(c.users.front().seq);

        const GameScene::SimpleRanking ranking = scene->CollectSimpleRanking();
        EXPECT_EQ(ranking.iMyRank, c.myRank);
        std::vector<unsigned int> top;
        // Places nobody has earned are null. Skipping them lets the expected list be shorter than
        // the array.
        for (UserInfor* user : ranking.arrTop)
            if (user != nullptr)
                top.push_back(user->uUserSeq);
        EXPECT_EQ(top, c.top);
    }
    UserInfoManager::MyClient = nullptr;
}

TEST_F(GameSceneUserTest, MiniRankingPanelShowsTheTopRowsAndTheOwnRank)
{
    // The panel must exist before the update, which fills its rows; the test then finds it by tag.
    scene->InitSingleRankingUI();
    UserInfor& me = AddUser(1, 1, 0);
    std::snprintf(me.szNickname, sizeof me.szNickname, "%s", "me");
    UserInfor& best = AddUser(2, 5, 0);
    std::snprintf(best.szNickname, sizeof best.szNickname, "%s", "best");
    UserInfoManager::MyClient = &me;

    scene->UpdateSimpleRankingUI();
    pf::SceneNode* panel = scene->getChildByTag(GameScene::kTagSingleRanking);
    // Rows are children of the panel tagged from 0, and child 0 of each row is its text label.
    auto name = [panel](int row)
    { return dynamic_cast<pf::Label*>(panel->getChildByTag(row)->getChildByTag(0)); };
    EXPECT_EQ(name(0)->getString(), "1. best");
    EXPECT_EQ(name(1)->getString(), "2. me");
    // The local player's row is yellow, while the other row takes the colour of team 0.
    EXPECT_EQ(name(1)->getTextColor(), pf::Rgba8(pf::Rgb8::YELLOW, 255));
    EXPECT_EQ(name(0)->getTextColor(), GameScene::GetTeamColor(0));
    EXPECT_EQ(name(2)->getString(), "3.") << "an empty row keeps its number";
    EXPECT_FALSE(panel->getChildByTag(2)->getChildByTag(1)->isVisible());
    EXPECT_FALSE(panel->getChildByTag(2)->getChildByTag(2)->isVisible());
    EXPECT_FALSE(panel->getChildByTag(3)->isVisible()) << "the own row only below the top three";
}

TEST_F(GameSceneUserTest, CastingBarFillsFromTheBottomAndEndsThePumpWhenFull)
{
    UserInfor& me = AddUser(1);
    UserInfoManager::MyClient = &me;
    pf::ImageNode* fill = GiveCastingGauge(me);
    // The cast starts at 10 and lasts 12 seconds. At game time 16 it is 6 / 12 = half done, at 22
    // it is full.
    me.fCastStartTime = 10.0f;

    Cloud::GameData::SetGameTime(16.0f);
    // False means the bar has to go on ticking; true, as below, ends it.
    EXPECT_FALSE(scene->UpdateCastingBar(1, 12.0f));
    // Half of 92 is 46. The cut starts at y 46 and is 46 high, so it shows the lower half of the
    // texture at full width.
    EXPECT_FLOAT_EQ(fill->getTextureRect().origin.y, 46.0f);
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.height, 46.0f);
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.width, 92.0f);
    EXPECT_TRUE(scene->corpsePumpEnds.empty());

    Cloud::GameData::SetGameTime(22.0f);
    EXPECT_TRUE(scene->UpdateCastingBar(1, 12.0f));
    EXPECT_EQ(fill->getTextureRect(), pf::Rect2(0, 0, 92, 92));
    EXPECT_EQ(fill->getColor(), pf::Rgb8::GREEN);
    EXPECT_EQ(scene->corpsePumpEnds, std::vector<UserInfor*>{&me});
}

TEST_F(GameSceneUserTest, CastingBarStopsWhenTheUserOrItsGaugeIsGone)
{
    // No user has sequence 99. The answer is true, so whatever repeats the update stops instead of
    // waiting for that user.
    EXPECT_TRUE(scene->UpdateCastingBar(99, 12.0f));
    UserInfor& user = AddUser(2);
    user.pCharModel = pf::ModelNode::create();
    m_layer->addChild(user.pCharModel);
    EXPECT_TRUE(scene->UpdateCastingBar(2, 12.0f));
    // Stopping for lack of a user or a gauge must not be reported as a finished pump.
    EXPECT_TRUE(scene->corpsePumpEnds.empty());
}

TEST_F(GameSceneUserTest, PlayedCastingBarTicksWithTheGameTimeUntilFull)
{
    UserInfor& me = AddUser(1);
    UserInfoManager::MyClient = &me;
    pf::ImageNode* fill = GiveCastingGauge(me);
    Cloud::GameData::SetGameTime(0.0f);
    scene->PlayCastingBar(&me, 1.0f);
    EXPECT_TRUE(me.pCharModel->getChildByTag(GameScene::kTagModelCastingGauge)->isVisible());

    Cloud::GameData::SetGameTime(0.5f);
    // Two clocks have to move. The game time decides how full the bar is, and AdvanceTime lets the
    // repeated update run and read it.
    m_rig.AdvanceTime(0.15f, 0.05f);
    EXPECT_FLOAT_EQ(fill->getTextureRect().size.height, 46.0f);
    Cloud::GameData::SetGameTime(1.0f);
    m_rig.AdvanceTime(0.25f, 0.05f);
    EXPECT_EQ(scene->corpsePumpEnds, std::vector<UserInfor*>{&me});
    // More time passes after the bar is full. The count must stay at 1, which shows that the
    // ticking has ended.
    m_rig.AdvanceTime(0.5f, 0.05f);
    EXPECT_EQ(scene->corpsePumpEnds.size(), 1u);
}

TEST_F(GameSceneUserTest, BombRoundResetClearsTheRoundValuesOfEveryUser)
{
    // The last-one markers hang outside the map layer, so the layer's count below sees only the sprays.
    pf::SceneNode* markers = pf::SceneNode::create();
    scene->addChild(markers);
    // Two users, so a reset that reached just one of them would fail the second pass of the
    // checks.
    for (unsigned int seq : {1u, 2u})
    {
        UserInfor& user = AddUser(seq);
        user.pEffectBillboard = pf::Billboard::create();
        markers->addChild(user.pEffectBillboard);
        user.bPumping = true;
        user.btCorpsePumpKind = 2;
        user.uCorpsePumpTarget = 9;
        // All the clocks start above zero, so finding zero afterwards shows that the reset wrote
        // them.
        user.fBarrierClock = user.fLastDamageTime = user.fLastRecharge = 3.0f;
        user.fSkillTime = user.fSkillHoldStart = user.fSpawnTime = 4.0f;
        user.fLastShotTime[0] = user.fLastShotTime[1] = 5.0f;
        user.bVisible = false;
        user.pSprayModel[0] = pf::SceneNode::create();
        m_layer->addChild(user.pSprayModel[0]);
        user.btSprayIndex = 1;
        GiveItem(user, static_cast<unsigned short>(seq));
    }
    scene->BombModeResetRound();
    for (unsigned int seq : {1u, 2u})
    {
        const UserInfor& user = *scene->FindUser(seq);
        EXPECT_FALSE(user.bPumping);
        EXPECT_EQ(user.btCorpsePumpKind, 0);
        EXPECT_EQ(user.uCorpsePumpTarget, 0u);
        EXPECT_EQ(user.fBarrierClock + user.fLastDamageTime + user.fLastRecharge, 0.0f);
        EXPECT_EQ(user.fSkillTime + user.fSkillHoldStart + user.fSpawnTime, 0.0f);
        EXPECT_EQ(user.fLastShotTime[0] + user.fLastShotTime[1], 0.0f);
        EXPECT_TRUE(user.bVisible);
        // The marker is hidden but its pointer is kept, unlike the spray node, which is detached
        // and cleared.
        EXPECT_FALSE(user.pEffectBillboard->isVisible()) << "the last-one marker";
        EXPECT_EQ(user.pSprayModel[0], nullptr);
        EXPECT_EQ(user.btSprayIndex, 0);
        EXPECT_EQ(user.lstItems.GetCount(), 0u);
    }
    EXPECT_EQ(m_layer->getChildrenCount(), 0u);
    // Each user is recoloured once, in the order in which they were added.
    EXPECT_EQ(scene->recoloured, (std::vector<unsigned int>{1, 2}));
}

} // namespace
