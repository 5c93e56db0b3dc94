// The result banner along the match end's road: the end-of-match message reaches GameEnd, which shows
// the banner; its pictures by game state, its sound, the input it holds for 2.65 s, the HUD it hides and
// gives back, the end screen of the connection, and the input it gives back when the battle goes early.
#include "MapViewFixture.h"

#include "Cloud/GUIData.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/UIGameResult.h"
#include "support/LayoutBuilder.h"
#include "support/PacketWriter.h"

#include "pf/Input.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <list>
#include <vector>

namespace battletest
{
namespace
{

using testsupport::LayoutBuilder;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
using Tag = UITag::Game;

// With 7 first in the MVP message, state 5 shows the winner picture, and with 8 it shows the other
// one, so the local player here has to be user 7.
constexpr unsigned int kMe = 7;
constexpr unsigned int kOther = 8;

// Byte 0 is the message id, which Feed also passes on separately, and byte 1 is the game state the
// match ends in. The remaining fields are the same in each test.
Bytes DefaultEnd(std::uint8_t state)
{
    return PacketWriter().U8(70).U8(state).I32(0).U8(5).U8(1).U32(120).U32(7).Bytes();
}

// The MVP message: team 0's MVP (the free-for-all winner) first.
Bytes Mvp(unsigned int first)
{
    return PacketWriter().U8(82).U32(first).U32(99).U8(0).Bytes();
}

class GameResultTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first because the steps below already use its rig and its scene.
        MapViewFixture::SetUp();
        const std::vector<LayoutBuilder::Key> picture = {
            {"ImageFilePath", LayoutBuilder::Str("basic2_a8.pvr.ccz")}, {"ImageRect", "[0, 0, 100, 40]"}};
        LayoutBuilder layout;
        for (const char* name : {"Background", "Team", "Result", "Draw", "SoloResult"})
            layout.Add("Sprite", name, picture);
        layout.Hierarchy("this", {"Background"}).Hierarchy("Background", {"Team", "Draw", "SoloResult"});
        layout.Hierarchy("Team", {"Result"});
        // The layout is on disk before the mediator is asked for the banner. A test that wants
        // another layout has to write it and then make a new mediator, as the broken-layout test
        // does.
        ASSERT_TRUE(layout.WriteTo(m_rig.FixtureDir(), "GameResult"));

        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::MapData::SetGameScene(scene);
        GameScene::mediator = new UIMediatorGame(scene);
        banner = GameScene::mediator->GetValidUI<UIGameResult>(Tag::UIGameResult);
        for (pf::SceneNode*& node : hud)
        {
            node = pf::SceneNode::create();
            scene->addChild(node);
        }
        // The null between the two nodes is deliberate: the list may hold empty entries, and
        // hud[1] behind one still has to be hidden and shown again.
        Cloud::GUIData::SetHideUIToGameEnd({hud[0], nullptr, hud[1]});
        Cloud::GameData::SetGameState(1);
    }

    // message[0] is read for the id argument, so the message must hold at least one byte.
    void Feed(const Bytes& message)
    {
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(message.data()),
                                    static_cast<int>(message.size()), message[0], 1);
    }

    pf::ImageNode* Picture(const char* name) const { return banner->Get<pf::ImageNode>(name); }
    bool Shown(Tag tag) const { return GameScene::mediator->IsDisplayed(tag); }
    // This asks the event router as a whole, not one button, because the banner holds input for
    // the entire game.
    static bool InputOn() { return pf::EventRouter::Get().isEnabled(); }

    // Borrowed from the mediator made in SetUp. A test that replaces the mediator must not use
    // this pointer afterwards.
    UIGameResult* banner = nullptr;
    pf::SceneNode* hud[2] = {};
};

TEST_F(GameResultTest, PicturesByGameState)
{
    const pf::Rect2 none;
    struct Case
    {
        std::uint8_t state;
        unsigned int mvp; // the free-for-all winner
        bool team;
        pf::Rect2 teamRect;
        bool draw;
        bool solo;
        pf::Rect2 soloRect;
        // State 3 leaves 10 between the two pictures and state 4 leaves 5, so the gap belongs to
        // the team and is not one shared constant.
        float resultGap; // "Result" starts this far right of "Team"
    } cases[] = {
        {3, kOther, true, UIGameResult::kSarnTeamRect, false, false, none, 10.0f},
        {4, kOther, true, UIGameResult::kTormoTeamRect, false, false, none, 5.0f},
        {5, kMe, false, none, false, true, UIGameResult::kSoloWinnerRect, 0.0f},
        {5, kOther, false, none, false, true, UIGameResult::kSoloOtherRect, 0.0f},
        {6, kOther, false, none, true, false, none, 0.0f},
        {7, kOther, false, none, false, false, none, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << ", winner " << c.mvp);
        // The cases share one banner and one scene, so the state left by the case before is put
        // back to 1 before the next end arrives.
        Cloud::GameData::SetGameState(1);
        // The winner is sent ahead of the end message, because state 5 picks between its two
        // pictures when the banner is shown.
        Feed(Mvp(c.mvp));
        if (c.state <= 6)
            Feed(DefaultEnd(c.state));
        else
        {
            // The match-end message ends only states 3-6; the clan manager's end calls GameEnd as it is.
            Cloud::GameData::SetGameState(c.state);
            scene->GameEnd();
        }
        ASSERT_TRUE(banner->IsDisplayed());
        EXPECT_FALSE(Picture("Background")->isVisible()) << "nothing shows before 1 s";
        // The time steps add up: 1.05 s is just past the 1 s at which the pictures appear, and the
        // later 2 s make 3.05 s, past the 2.65 s at which the banner leaves.
        m_rig.AdvanceTime(1.05f);
        EXPECT_TRUE(Picture("Background")->isVisible());
        EXPECT_EQ(Picture("Team")->isVisible(), c.team);
        EXPECT_EQ(Picture("Result")->isVisible(), c.team);
        EXPECT_EQ(Picture("Draw")->isVisible(), c.draw);
        EXPECT_EQ(Picture("SoloResult")->isVisible(), c.solo);
        if (c.team)
        {
            EXPECT_EQ(Picture("Team")->getTextureRect(), c.teamRect);
            EXPECT_EQ(Picture("Result")->getTextureRect(), UIGameResult::kWinRect);
            // Middle-left of the win picture on the team picture's middle-right, in the team's space.
            const pf::Rect2 box = Picture("Result")->getBoundingBox();
            const pf::Extent2 team = Picture("Team")->getContentSize();
            // The width is read from the node because the picture differs by team. A team picture
            // 100 wide would put the left edge of "Result" at 110 in state 3 and at 105 in state
            // 4.
            EXPECT_FLOAT_EQ(box.origin.x, team.width + c.resultGap);
            EXPECT_FLOAT_EQ(box.origin.y + box.size.height * 0.5f, team.height * 0.5f);
        }
        if (c.solo)
        {
            EXPECT_EQ(Picture("SoloResult")->getTextureRect(), c.soloRect);
        }
        m_rig.AdvanceTime(2.0f);
        EXPECT_FALSE(banner->IsDisplayed()) << "every state ends on the end screen";
        EXPECT_TRUE(Shown(Tag::UIGameEndNormal));
        // An end screen left open would make the next case's check for it pass without the banner
        // having opened it.
        GameScene::mediator->Hide(Tag::UIGameEndNormal);
    }
}

TEST_F(GameResultTest, SoundAndTheEndScreenOfTheConnection)
{
    struct Case
    {
        int netTag;
        // When this differs from netTag, the expected screen still follows netTag: the row 4 then
        // 2 ends on the clan screen, so the connection has to be remembered when the banner shows.
        int afterShow; // the connection selected right after the banner showed
        Tag screen;
    } cases[] = {
        {2, 2, Tag::UIGameEndNormal},
        {8, 8, Tag::UIGameEndLeague},
        {4, 4, Tag::UIGameEndClan},
        // The clan manager selects the game server again right after its match end.
        {4, 2, Tag::UIGameEndClan},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "connection " << c.netTag << " then " << c.afterShow);
        // The log keeps growing over the cases, so one sound per banner is checked as a difference
        // from this count.
        const std::size_t sounds = m_rig.Audio().Effects().size();
        Cloud::NetData::SetSelectedNetTag(c.netTag);
        scene->GameEnd();
        Cloud::NetData::SetSelectedNetTag(c.afterShow);
        ASSERT_EQ(m_rig.Audio().Effects().size(), sounds + 1);
        EXPECT_EQ(m_rig.Audio().Effects().back().file, UIGameResult::kSound);
        // 2.6 s and then 0.1 s more make 2.7 s, which puts the 2.65 s end of the banner between
        // the two checks.
        m_rig.AdvanceTime(2.6f);
        EXPECT_FALSE(Shown(c.screen));
        m_rig.AdvanceTime(0.1f);
        EXPECT_TRUE(Shown(c.screen));
        for (Tag other : {Tag::UIGameEndNormal, Tag::UIGameEndClan, Tag::UIGameEndLeague})
            EXPECT_EQ(Shown(other), other == c.screen);
        GameScene::mediator->Hide(c.screen);
    }
}

TEST_F(GameResultTest, TouchesAreIgnoredWhileTheBannerPlays)
{
    pf::Button* button = pf::Button::create();
    button->setContentSize(pf::Extent2(100, 100));
    button->setAnchorPoint(pf::Float2(0.5f, 0.5f));
    button->setPosition(pf::Float2(100, 100));
    button->setTouchEnabled(true);
    int clicks = 0;
    button->addClickEventListener([&clicks](pf::SceneNode*) { ++clicks; });
    scene->addChild(button, 1000); // above the end screen that follows the banner
    auto tap = [this]
    {
        m_rig.TouchBegin(1, pf::Float2(100, 100));
        m_rig.TouchEnd(1, pf::Float2(100, 100));
    };
    tap();
    // This shows that the button does react to a tap, so an unchanged count later means that the
    // banner held the touch back.
    ASSERT_EQ(clicks, 1);

    Feed(DefaultEnd(3));
    // These are steps, not moments: the taps fall at 0.1 s, 1.1 s and 2.5 s, all before the
    // banner's end.
    for (float at : {0.1f, 1.0f, 1.4f})
    {
        m_rig.AdvanceTime(at);
        tap();
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(InputOn());
    m_rig.AdvanceTime(0.2f); // 2.7 s
    EXPECT_TRUE(InputOn());
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST_F(GameResultTest, HiddenHudNodesComeBackWithTheEndScreen)
{
    pf::SceneNode* hiddenBefore = pf::SceneNode::create();
    scene->addChild(hiddenBefore);
    hiddenBefore->setVisible(false);
    // This replaces the list from SetUp and adds a node that was invisible before the match ended.
    Cloud::GUIData::SetHideUIToGameEnd({hud[0], nullptr, hud[1], hiddenBefore});
    Feed(DefaultEnd(4));
    EXPECT_FALSE(hud[0]->isVisible());
    EXPECT_FALSE(hud[1]->isVisible());
    // At 2.6 s the HUD is still away. It returns in the same 0.1 s step in which the end screen
    // opens.
    m_rig.AdvanceTime(2.6f);
    EXPECT_FALSE(hud[0]->isVisible());
    m_rig.AdvanceTime(0.1f);
    EXPECT_TRUE(hud[0]->isVisible());
    EXPECT_TRUE(hud[1]->isVisible());
    EXPECT_TRUE(Shown(Tag::UIGameEndNormal));
}

TEST_F(GameResultTest, TheBattleGoingDuringTheBannerGivesInputBack)
{
    // Popped: the banner's sequence stops with the scene.
    Feed(DefaultEnd(3));
    m_rig.AdvanceTime(1.0f);
    ASSERT_FALSE(InputOn());
    // Leaving the parent drops the parent's reference, so this one keeps the scene alive until it
    // is added back below.
    pf::Ref<pf::SceneNode> hold(scene);
    scene->removeFromParent();
    EXPECT_TRUE(InputOn());
    // 3 s have now passed since the message, more than the banner lasts, so an end screen that was
    // still going to open would be seen here.
    m_rig.AdvanceTime(2.0f);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(Shown(Tag::UIGameEndNormal));
    m_root->addChild(scene, 0, 0);

    // Unregistered but still on the stage: the banner goes at 2.65 s, and no end screen opens.
    Cloud::GameData::SetGameState(1);
    Feed(DefaultEnd(4));
    m_rig.AdvanceTime(1.0f);
    // The scene keeps running, so the banner's time goes on: 1 s and 1.7 s make 2.7 s. Only the
    // registration that the end of the banner would look up is gone.
    Cloud::MapData::SetGameScene(nullptr);
    m_rig.AdvanceTime(1.7f);
    EXPECT_TRUE(InputOn());
    EXPECT_FALSE(banner->IsDisplayed());
    EXPECT_FALSE(Shown(Tag::UIGameEndNormal));
}

TEST_F(GameResultTest, ABannerWithoutItsBackgroundInTheWindowStillGivesInputBack)
{
    // A broken layout: the pictures exist but hang nowhere, so nothing of theirs runs.
    LayoutBuilder layout;
    // There are no Hierarchy calls here, unlike in SetUp, so no picture gets a parent. Input must
    // then come back by a way that does not depend on an action run by "Background".
    for (const char* name : {"Background", "Team", "Result", "Draw", "SoloResult"})
        layout.Add("Sprite", name);
    ASSERT_TRUE(layout.WriteTo(m_rig.FixtureDir(), "GameResult"));
    // The mediator from SetUp already holds a banner built from the good layout, so a new one is
    // needed to read the file just written.
    delete GameScene::mediator;
    GameScene::mediator = new UIMediatorGame(scene);
    Feed(DefaultEnd(3));
    ASSERT_FALSE(InputOn());
    m_rig.AdvanceTime(2.7f);
    EXPECT_TRUE(InputOn());
    EXPECT_TRUE(Shown(Tag::UIGameEndNormal));
}

} // namespace
} // namespace battletest
