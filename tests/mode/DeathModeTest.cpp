// The team death match: a point for the other team at each death, the notices of the 5th, 10th and
// 15th point, and the score labels of a shown panel.
#include "ModeSceneFixture.h"

#include "Common/UserInfor.h"
#include "Mode/ModeMgr.h"
#include "Reference/LanguageData.h"
#include "support/DatWriter.h"

#include <pf/Device.h>
#include <pf/test/Rig.h>

#include <cstring>

namespace
{

using modetest::ModeSceneFixture;

// Runs in mode 1 on the scene's own score panel, so a death can be checked in the stored points,
// in the label the player sees and in the notices.
class DeathModeTest : public ModeSceneFixture
{
protected:
    void SetUp() override
    {
        ModeSceneFixture::SetUp();
        Cloud::MapData::SetMode(1);
        scene->InitScoreUI();
        panel = scene->getChildByTag(GameScene::kTagScorePanel);
        // A fatal failure in SetUp keeps the test body from running, so Score and the tests can
        // use panel without a null check.
        ASSERT_NE(panel, nullptr);
    }

    // The tag must name a pf::Label on the panel, as the cast is not checked. Label 6 shows Sarn's
    // points and label 7 Tormo's.
    std::string Score(int tag) const
    {
        return dynamic_cast<pf::Label*>(panel->getChildByTag(tag))->getString();
    }

    // Reports deaths of a user who has nothing but his team set. The point goes to the other side:
    // Die(1) raises Sarn, Die(0) raises Tormo.
    void Die(unsigned char team, int times = 1)
    {
        UserInfor dead;
        dead.btTeam = team;
        for (int i = 0; i < times; ++i)
            Mode::Mgr::GetDeath()->UserDead(*scene, dead);
    }

    pf::SceneNode* panel = nullptr;
};

TEST_F(DeathModeTest, OnlyThe5th10thAnd15thPointOfATeamAreAnnounced)
{
    // No time passes in the loop, so earlier notices are still up and the whole list can be
    // compared at each point. After point 12 it holds the texts for 5 and 10; running on to 20
    // shows that a further multiple of five adds nothing.
    std::vector<std::string> expected;
    for (int point = 1; point <= 20; ++point)
    {
        Die(1);
        if (point == 5 || point == 10 || point == 15)
            expected.push_back("Sarn has scored " + std::to_string(point) + " kills!");
        EXPECT_EQ(NoticeTexts(), expected) << "point " << point;
    }
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 20);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 0);
    EXPECT_EQ(Score(6), "20");
    EXPECT_EQ(Score(7), "0");
    EXPECT_EQ(Notices()->getLocalZOrder(), 210);
}

TEST_F(DeathModeTest, ADeathScoresForTheOtherTeamAnyTeamButZeroCountsAsTheSecond)
{
    // Four deaths stop one short of the first threshold, so the notice checked below can only come
    // from the fifth.
    Die(0, 4);
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 4);
    EXPECT_EQ(Score(7), "4");
    Die(0);
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"Tormo has scored 5 kills!"});
    // Team 2 scores like team 1: Sarn goes from 0 to 3 and Tormo stays at 5.
    Die(2, 3);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 3);
    EXPECT_EQ(Score(6), "3");
    EXPECT_EQ(Cloud::GameData::GetTormoPoint(), 5);
}

TEST_F(DeathModeTest, EventNoticesStayThreeSeconds)
{
    // Starting from 9, a single death makes the tenth point and its notice.
    Cloud::GameData::SetTormoPoint(9);
    Die(0);
    ASSERT_EQ(NoticeTexts().size(), 1u);
    // The checks at 2.8 and 3.2 seconds lie on either side of the three seconds, so the test does
    // not hang on the exact frame.
    rig.AdvanceTime(2.8f);
    EXPECT_EQ(NoticeTexts().size(), 1u);
    rig.AdvanceTime(0.4f);
    EXPECT_TRUE(NoticeTexts().empty());
}

TEST_F(DeathModeTest, AHiddenPanelKeepsItsLabelsWhileThePointsStillCount)
{
    panel->setVisible(false);
    Die(1, 5);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 5);
    EXPECT_EQ(Score(6), "0");
    EXPECT_EQ(NoticeTexts().size(), 1u);
    panel->setVisible(true);
    // The next death writes the whole total, so the label jumps from 0 to 6 and catches up on the
    // five it missed.
    Die(1);
    EXPECT_EQ(Score(6), "6");
}

TEST_F(DeathModeTest, PanelsThatAreNotAShownLayerWithALabelAreLeftAlone)
{
    // Not a layer.
    scene->removeChildByTag(GameScene::kTagScorePanel);
    // Tag and label are right here and only the node's type differs, so an unchanged "0" shows
    // that the type was checked. The panel member refers to the removed node from here on and must
    // not be used.
    pf::SceneNode* plain = pf::SceneNode::create();
    pf::Label* label = pf::Label::createWithSystemFont("0", pf::Label::kDefaultSystemFont, 24.0f);
    plain->addChild(label, 0, 6);
    scene->addChild(plain, 0, GameScene::kTagScorePanel);
    Mode::UpdateScorePointLabel(*scene, 6, 3);
    EXPECT_EQ(label->getString(), "0");
    // A layer without the label, and a scene without the panel.
    scene->removeChildByTag(GameScene::kTagScorePanel);
    scene->addChild(pf::LayerNode::create(), 0, GameScene::kTagScorePanel);
    Mode::UpdateScorePointLabel(*scene, 6, 3);
    scene->removeChildByTag(GameScene::kTagScorePanel);
    Mode::UpdateScorePointLabel(*scene, 6, 3);
    Die(1);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 1);
}

TEST_F(DeathModeTest, PointsStopAt255)
{
    // The first death reaches 255; a second one added in a byte would wrap to 0.
    Cloud::GameData::SetSarnPoint(254);
    Die(1, 2);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 255);
    EXPECT_EQ(Score(6), "255");
}

TEST_F(DeathModeTest, NoBattleNoNotice)
{
    Cloud::MapData::SetGameScene(nullptr);
    // From 4 the next point is the fifth, which would be announced if a battle scene were set.
    Cloud::GameData::SetSarnPoint(4);
    Die(1);
    EXPECT_EQ(Notices(), nullptr);
    EXPECT_EQ(Cloud::GameData::GetSarnPoint(), 5);
    // A start on a node that is not the battle scene shows nothing either.
    pf::LayerNode* other = pf::LayerNode::create();
    scene->addChild(other);
    Mode::Mgr::GetDeath()->Initialize(*other);
    EXPECT_EQ(Notices(), nullptr);
}

TEST_F(DeathModeTest, ATextWhoseSlotsDoNotTakeTheValuesIsShownAsItStandsWithOneLogLine)
{
    // Too many slots, too few, and one that is not a printf slot.
    const char* texts[] = {"%s %s reached %d", "%d points", "%s reached %q"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        // The record starts zeroed because the copy below leaves out the terminating zero; the
        // zeros after the text end it.
        StLanguage record{};
        record.m_nID = 450;
        std::memcpy(record.m_szText, text, std::strlen(text));
        testsupport::DatWriter writer;
        writer.Add(record).Header(sizeof record, 1, sizeof record);
        const auto bytes = writer.Bytes();
        ASSERT_TRUE(rig.WriteFixture("language/language_en.dat", std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        // Cleared after loading, so that the single line counted below can only come from the
        // notice.
        rig.Log().Clear();
        Mode::AchieveKillNotify(0, 5);
        ASSERT_FALSE(NoticeTexts().empty());
        // Notices of earlier rounds may still be up, so the newest is compared.
        EXPECT_EQ(NoticeTexts().back(), text);
        EXPECT_EQ(rig.Log().Lines(pf::LogPriority::Warn, "UtilLanguage").size(), 1u);
    }
}

} // namespace
