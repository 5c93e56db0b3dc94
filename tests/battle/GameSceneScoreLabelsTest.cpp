// The numbers the HUD writes: team scores by mode, the flying score labels, medals, the mini
// ranking's rows, the friend-match switch, the experience bonus, the remaining time and the
// battle-royale waiting notice, and the ellipsis that shortens names.
#include "BattleHudFixture.h"

#include "Common/GameSessionData.h"
#include "Events/EventMgr.h"
#include "Reference/LanguageData.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/GUI.h"
#include "UI/Social/UIFriendModeRoom.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilModeCommon.h"

#include "support/DatWriter.h"

#include "pf/Host.h"
#include "pf/Sound.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{

using battletest::BattleHudFixture;

// Base for the HUD tests. Gold, session data, events and the registered layers are reached through
// static accessors, so they would carry over from one test to the next; SetUp and TearDown put
// back the ones these tests change.
class GameSceneScoreLabelsTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        GameSessionData::ClearSession();
        // The medal test compares gold with absolute totals such as 150 and 230, so both the
        // session counter and the account's counters have to start at zero.
        GameSessionData::gold = 0;
        Common::GetMyClientData()->iGold = 0;
        Common::GetMyClientData()->iGoldEarn = 0;
        Common::GetMyClientData()->iGoldSpend = 0;
    }
    void TearDown() override
    {
        // Both pointers are raw and are set by the friend-match test. They are dropped while the
        // scene can still be used, which is why the base TearDown comes last.
        scene->m_pUIFriendModeRoom = nullptr;
        Cloud::GUIData::SetMainChattingLayer(nullptr);
        // The server clock a test set stays with the event manager and would close later events.
        EventMgr::getInstance()->ClearEvents();
        EventMgr::getInstance()->SetServerTimeOffset(0);
        BattleHudFixture::TearDown();
    }

    std::string ScoreText(int tag) const
    {
        pf::SceneNode* panel = scene->getChildByTag(GameScene::kTagScorePanel);
        auto* label = panel ? dynamic_cast<pf::Label*>(panel->getChildByTag(tag)) : nullptr;
        return label ? label->getString() : "<none>";
    }

    // The HP layer with its inner node, the HP fill and the normal-state mark.
    pf::SceneNode* HPFill()
    {
        pf::LayerNode* layer = pf::LayerNode::create();
        pf::SceneNode* inner = pf::SceneNode::create();
        pf::ImageNode* fill = pf::ImageNode::create();
        pf::ImageNode* mark = pf::ImageNode::create();
        mark->setPosition(pf::Float2(30.0f, 10.0f));
        inner->addChild(fill, 2, GameScene::kTagHPGauge);
        inner->addChild(mark, 3, GameScene::kTagHPPortrait);
        layer->addChild(inner, 0, GameScene::kTagHPInner);
        scene->addChild(layer, 200, GameScene::kTagHPPanel);
        // The fill is returned because GetMedal hangs its image and banner on it; tests that need
        // just the HP panel can ignore the result.
        return fill;
    }

    // Replaces the language table with one holding a single record, so a test knows the exact
    // wording. A test that calls this releases the table again at its end.
    void UseLanguage(int id, const char* text)
    {
        StLanguage rec{};
        rec.m_nID = id;
        // Copies the text without its terminator. The zeroed record supplies it, so the text must
        // be shorter than m_szText.
        std::memcpy(rec.m_szText, text, std::strlen(text));
        testsupport::DatWriter w;
        w.Add(rec).Header(sizeof rec, 1, sizeof rec);
        const auto bytes = w.Bytes();
        ASSERT_TRUE(m_rig.WriteFixture("language/language_en.dat", std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    }
};

TEST_F(GameSceneScoreLabelsTest, TeamScoresByMode)
{
    scene->InitScoreUI();
    struct Case
    {
        const char* name;
        unsigned char mode;
        unsigned char sarn;
        short sarnFlying;
        int snailSarn;
        int snailTormo;
        const char* first;
        const char* second;
    } cases[] = {
        {"a point still flying is not shown", 1, 5, 2, 0, 0, "3", "0"},
        {"more flying than counted shows 0", 1, 2, 3, 0, 0, "0", "0"},
        {"escort night counts down from 100", 11, 0, 0, 0, 9950, "0.5", "100"},
        {"freeze adds 0.049 before one decimal", 9, 0, 0, 12500, 25000, "50.0", "100"},
    };
    // The cases share one scene and run in order. First case: 5 counted minus 2 flying gives "3";
    // second: 2 minus 3 would be -1 and is held at "0". In mode 11 each side's label falls with
    // the other side's snail points: 9950 for Tormo leaves 0.5 under tag 6, while 0 for Sarn
    // leaves tag 7 at 100.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetSarnPoint(c.sarn);
        Cloud::GameData::SetSarnPointInAction(c.sarnFlying);
        Cloud::GameData::SetSnailSarnPoint(c.snailSarn);
        Cloud::GameData::SetSnailTormoPoint(c.snailTormo);
        scene->UpdateScoreUI();
        EXPECT_EQ(ScoreText(6), c.first);
        EXPECT_EQ(ScoreText(7), c.second);
    }

    // The last case left "50.0" under tag 6 and a Sarn score of 0. In mode 1 a redraw would write
    // "0", so the old text surviving shows that the hidden panel was skipped.
    scene->getChildByTag(GameScene::kTagScorePanel)->setVisible(false);
    Cloud::MapData::SetMode(1);
    Cloud::GameData::SetSarnPointInAction(0);
    scene->UpdateScoreUI();
    EXPECT_EQ(ScoreText(6), "50.0") << "a hidden panel is not written";
}

TEST_F(GameSceneScoreLabelsTest, AFlyingLabelHoldsItsPointsBackUntilItLands)
{
    scene->InitScoreUI();
    Cloud::MapData::SetMode(1);
    Cloud::GameData::SetSarnPoint(5);
    // Zero points start no flight and give no label. The GameScene:: qualifier calls that class's
    // own version directly, even where the scene's type overrides it.
    EXPECT_EQ(scene->GameScene::PlayScoreActionLabel(0, 0), nullptr);

    auto* label = dynamic_cast<pf::Label*>(scene->GameScene::PlayScoreActionLabel(-3, 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "- 3");
    EXPECT_EQ(label->getTextColor(), GameScene::GetTeamColor(0));
    // The points are booked as in flight with their sign, so the team score leaves them out until
    // the label lands.
    EXPECT_EQ(Cloud::GameData::GetSarnPointInAction(), -3);
    EXPECT_EQ(label->getLocalZOrder(), 200);
    m_rig.AdvanceTime(1.0f, 0.1f);
    EXPECT_EQ(Cloud::GameData::GetSarnPointInAction(), -3) << "still in flight";
    // Taken while the label is still flying, so that the landing can be shown to cause exactly one
    // redraw. The flight ends somewhere between 1.0 and 1.3 seconds.
    const int redraws = scene->scoreRedraws;
    m_rig.AdvanceTime(0.3f, 0.1f);
    EXPECT_EQ(Cloud::GameData::GetSarnPointInAction(), 0) << "landed";
    EXPECT_EQ(scene->scoreRedraws, redraws + 1);
    EXPECT_FALSE(label->isVisible());

    // A landed label is reused; one still flying makes a new one.
    EXPECT_EQ(scene->GameScene::PlayScoreActionLabel(2, 1), label);
    EXPECT_EQ(label->getString(), "+ 2");
    EXPECT_EQ(Cloud::GameData::GetTormoPointInAction(), 2);
    // Asked for with no time passing, so the first label is still in the air and cannot be reused.
    // The list grows to two.
    pf::SceneNode* second = scene->GameScene::PlayScoreActionLabel(1, 1);
    EXPECT_NE(second, label);
    EXPECT_EQ(Cloud::GUIData::GetScoreActionLabels()->size(), 2u);
    // Long enough for both labels to land; each gives back its own share, 2 and 1, which brings
    // the Tormo total to 0.
    m_rig.AdvanceTime(1.5f, 0.1f);
    EXPECT_EQ(Cloud::GameData::GetTormoPointInAction(), 0);
}

TEST_F(GameSceneScoreLabelsTest, MedalsGiveGoldBitsAndAchievements)
{
    // The HP panel has to exist before the first medal, since the medal's image and banner are
    // looked up under its fill.
    pf::SceneNode* fill = HPFill();
    MyClientData& account = *Common::GetMyClientData();
    // Character 3 is recorded at index 2, because the records start from zero while the character
    // number starts from one.
    account.btCurrentChar = 3;
    m_rig.Kit().SetSignedIn(true);

    scene->GetMedal(37);
    EXPECT_EQ(account.iGold, 150);
    EXPECT_EQ(GameSessionData::gold, 150);
    EXPECT_EQ(GameSessionData::acquiredMedal, std::vector<unsigned char>{37});
    // Medal 37 sets bit 37 of the first word. The 64-bit one matters: shifting a plain int that
    // far is undefined.
    EXPECT_EQ(account.stRecord[2].ulMedal[0], std::uint64_t{1} << 37);
    EXPECT_EQ(m_rig.Kit().UnlockedAchievements(), std::vector<std::string>{"Mission Impossible"});
    auto* image = dynamic_cast<pf::ImageNode*>(fill->getChildByTag(GameScene::kTagMedalImage));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getTextureRect(), UtilGUI::GetMedalRect(37));
    ASSERT_NE(fill->getChildByTag(GameScene::kTagMedalBanner), nullptr);
    EXPECT_TRUE(fill->getChildByTag(GameScene::kTagMedalBanner)->isVisible());
    // The banner and its image hide themselves by 6.1 seconds but stay attached to the fill, ready
    // for the next medal.
    m_rig.AdvanceTime(6.1f, 0.1f);
    EXPECT_FALSE(fill->getChildByTag(GameScene::kTagMedalBanner)->isVisible());
    EXPECT_FALSE(image->isVisible());

    m_rig.Kit().SetSignedIn(false);
    scene->GetMedal(57);
    // Medal 57 adds 80 to the earlier 150. Gold does not depend on being signed in; the
    // achievement does.
    EXPECT_EQ(account.iGold, 230);
    EXPECT_EQ(m_rig.Kit().UnlockedAchievements().size(), 1u) << "signed out: no achievement";
    EXPECT_EQ(dynamic_cast<pf::Label*>(image->getChildByTag(0))->getString(), "25");
    EXPECT_EQ(image->getTextureRect(), UtilGUI::GetMedalRect(57)) << "the banner is reused";

    // Neither call may award anything: medal 58, and then medal 0 once the stage type is 1. Gold
    // stays at 230, the list at two medals and the log at two sounds.
    scene->GetMedal(58);
    Cloud::MapData::SetStageType(1);
    scene->GetMedal(0);
    EXPECT_EQ(account.iGold, 230);
    EXPECT_EQ(GameSessionData::acquiredMedal.size(), 2u);
    int medalSounds = 0;
    // Each comparison adds 0 or 1, so the sum counts how often the medal sound was played.
    for (const auto& event : m_rig.Audio().Log())
        medalSounds += event.file == "medal.ogg";
    EXPECT_EQ(medalSounds, 2);
}

TEST_F(GameSceneScoreLabelsTest, ALocalPlayerWithoutKillsBelowTheTopThreeIsTenth)
{
    scene->InitSingleRankingUI();
    pf::SceneNode* panel = scene->getChildByTag(GameScene::kTagSingleRanking);
    UserInfor& me = AddUser(1, 0, 0);
    std::snprintf(me.szNickname, sizeof me.szNickname, "%s", "me");
    // Three rivals with 2, 3 and 4 fill the top rows, which pushes the local player into the
    // separate row under tag 3.
    for (unsigned int seq = 2; seq <= 4; ++seq)
        AddUser(seq, seq, 0);
    // Points at this test's own user, so it is cleared again at the end. It has to be set before
    // the update, which uses it to find the local player's row.
    UserInfoManager::MyClient = &me;
    scene->UpdateSimpleRankingUI();
    pf::SceneNode* own = panel->getChildByTag(3);
    EXPECT_TRUE(own->isVisible());
    EXPECT_EQ(dynamic_cast<pf::Label*>(own->getChildByTag(0))->getString(), "10. me");
    EXPECT_EQ(dynamic_cast<pf::Label*>(own->getChildByTag(2))->getString(), "0");

    // One kill is still fewer than any rival has, but it replaces the fixed "10." with the real
    // place, fourth.
    me.uKill = 1;
    scene->UpdateSimpleRankingUI();
    EXPECT_EQ(dynamic_cast<pf::Label*>(own->getChildByTag(0))->getString(), "4. me");

    // The panel follows the mode: hidden in mode 1, shown again in mode 5.
    Cloud::MapData::SetMode(1);
    scene->ResetSimpleRankingUI();
    EXPECT_FALSE(panel->isVisible());
    Cloud::MapData::SetMode(5);
    scene->ResetSimpleRankingUI();
    EXPECT_TRUE(panel->isVisible());
    UserInfoManager::MyClient = nullptr;
}

TEST_F(GameSceneScoreLabelsTest, EllipsisCutsWholeCharacters)
{
    // System font 20: every character is 10 wide, "..." 30.
    pf::Label* label = pf::Label::createWithSystemFont("", "Arial", 20.0f);
    scene->addChild(label);
    const struct
    {
        const char* name;
        std::string text;
        float width;
        std::string shown;
    } cases[] = {
        {"fits", "abc", 100.0f, "abc"},
        {"no limit", "abcdefghijklmnop", 0.0f, "abcdefghijklmnop"},
        {"ascii", "abcdefghijklmnop", 100.0f, "abcdef..."},
        {"two-byte characters",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 100.0f,
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9..."},
        {"three- and four-byte characters",
         "a\xE6\x97\xA5\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5\xE6\x97"
         "\xA5\xE6\x97\xA5",
         100.0f, "a\xE6\x97\xA5\xF0\x9F\x98\x80\xE6\x97\xA5\xE6\x97\xA5\xE6\x97\xA5..."},
        {"narrower than the dots", "abcdef", 20.0f, ""},
    };
    // With a width of 100, six characters and the dots take 60 + 30 = 90. A seventh would reach
    // exactly 100 and is left out, so the cut text stays below the limit. The multi-byte cases
    // expect the same six characters, which fails if the cut counts bytes. A width of 0 means no
    // limit, and one too small for the dots gives an empty string.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameScene::SetLabelStringWithEllipsis(label, c.text, c.width);
        EXPECT_EQ(label->getString(), c.shown);
    }
    // A null label must be accepted quietly; the check is that the call returns.
    GameScene::SetLabelStringWithEllipsis(nullptr, "abc", 10.0f);
}

TEST_F(GameSceneScoreLabelsTest, FriendMatchSwitchesTheHud)
{
    Cloud::MapData::SetGameScene(scene);
    auto* room = UIFactory::CreateUI<UIFriendModeRoom>();
    ASSERT_NE(room, nullptr);
    scene->addChild(room);
    scene->m_pUIFriendModeRoom = room;
    // Called for the panel it adds to the scene; the fill itself is not needed here.
    HPFill();
    const int tags[] = {GameScene::kTagExitButton, GameScene::kTagExitButton2,
                        GameScene::kTagFriendHelpButton, GameScene::kTagTimeLabel};
    // Plain nodes are enough, since the switch is judged by visibility alone. Each tag must be
    // present because the lambdas below dereference the child without a check.
    for (int tag : tags)
        scene->addChild(pf::SceneNode::create(), 300, tag);
    pf::LayerNode* chat = pf::LayerNode::create();
    scene->addChild(chat);
    Cloud::GUIData::SetMainChattingLayer(chat);
    chat->addChild(pf::SceneNode::create(), 1, GameScene::kTagUserListButton);
    chat->addChild(pf::SceneNode::create(), 1, GameScene::kTagHeroChangeButton);
    auto shown = [this](int tag) { return scene->getChildByTag(tag)->isVisible(); };
    auto chatShown = [chat](int tag) { return chat->getChildByTag(tag)->isVisible(); };

    // Mode 7 brings up the room and swaps the exit buttons, while the time, the HP panel and the
    // user list button give way.
    Cloud::MapData::SetMode(7);
    scene->ResetFMatchInfoUI();
    EXPECT_TRUE(room->IsDisplayed());
    EXPECT_FALSE(shown(GameScene::kTagExitButton));
    EXPECT_TRUE(shown(GameScene::kTagExitButton2));
    EXPECT_TRUE(shown(GameScene::kTagFriendHelpButton));
    EXPECT_FALSE(shown(GameScene::kTagTimeLabel));
    EXPECT_FALSE(shown(GameScene::kTagHPPanel));
    EXPECT_FALSE(chatShown(GameScene::kTagUserListButton));
    EXPECT_TRUE(chatShown(GameScene::kTagHeroChangeButton));

    // Going back on the same scene checks that the switch works both ways and that nothing from
    // the friend match stays on screen.
    Cloud::MapData::SetMode(1);
    scene->ResetFMatchInfoUI();
    EXPECT_FALSE(room->IsDisplayed());
    EXPECT_TRUE(shown(GameScene::kTagExitButton));
    EXPECT_FALSE(shown(GameScene::kTagExitButton2));
    EXPECT_FALSE(shown(GameScene::kTagFriendHelpButton));
    EXPECT_TRUE(shown(GameScene::kTagTimeLabel));
    EXPECT_TRUE(shown(GameScene::kTagHPPanel));
    EXPECT_TRUE(scene->GetHPLayerChildByTag(GameScene::kTagHPGauge)->isVisible());
    EXPECT_TRUE(chatShown(GameScene::kTagUserListButton));
    EXPECT_FALSE(chatShown(GameScene::kTagHeroChangeButton));
}

TEST_F(GameSceneScoreLabelsTest, ExperienceEventsAddTheirRates)
{
    EventMgr* events = EventMgr::getInstance();
    ASSERT_NE(events, nullptr);
    events->ClearEvents();
    // Lies inside the window from 0 to 1000000 given to the events below, so they count as open.
    events->SetServerTime(1000);
    // With no event registered the experience passes through unchanged.
    EXPECT_EQ(scene->ApplyExpBonusIfExpEventOpened(100), 100);
    for (int id : {10, 12, 13})
    {
        EventInfor info;
        info.iEvent = id;
        info.llStartTime = 0;
        info.llEndTime = 1000000;
        info.fParam = 0.5f;
        events->SetEventInfor(info);
    }
    // The two rates are summed before they are applied: 101 * (1 + 0.5 + 0.5) = 202. Multiplying
    // them in turn would give about 227, counting event 13 as well about 252, and rounding each
    // half down separately 201.
    EXPECT_EQ(scene->ApplyExpBonusIfExpEventOpened(101), 202) << "events 10 and 12 only";
    events->ClearEvents();
}

TEST_F(GameSceneScoreLabelsTest, RemainingTimeByMode)
{
    struct Case
    {
        const char* name;
        unsigned char mode;
        unsigned char state;
        float gameTime;
        float waited;
        std::pair<int, int> shown;
    } cases[] = {
        {"counts down the match", 1, 1, 20.0f, 0.0f, {0, 0}},
        {"battle royale counts up after the start", 6, 1, 125.5f, 0.0f, {2, 5}},
        {"battle royale waits two minutes", 10, 0, 0.0f, 0.5f, {1, 59}},
        {"never below zero", 6, 0, 0.0f, 500.0f, {0, 0}},
    };
    // Battle royale counts up once started, so 125.5 seconds read 2:05. While waiting it counts
    // down from 120: 0.5 waited leaves 119.5, or 1:59, and 500 waited would be negative and is
    // held at 0:00.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        Cloud::GameData::SetGameState(c.state);
        Cloud::GameData::SetGameTime(c.gameTime);
        Cloud::GameData::SetBattleRoyalWaitedTime(c.waited);
        std::pair<int, int> expected = c.shown;
        // The match length comes from UtilModeCommon, so the {0, 0} in the first case is just a
        // filler that is replaced here.
        if (c.mode == 1)
        {
            const float t = UtilModeCommon::GetGameEndTime(0, 1) - c.gameTime;
            expected = {static_cast<int>(t / 60), static_cast<int>(std::fmod(t, 60.0f))};
        }
        EXPECT_EQ(GUI::GetRemainTime(), expected);
    }

    pf::Label* time = pf::Label::createWithSystemFont("", "Arial", 20.0f);
    scene->addChild(time, 200, GameScene::kTagTimeLabel);
    // Update finds the label through its tag in the scene. Seconds are padded to two digits, so 5
    // becomes "05".
    GUI::RemainTimeLabelSystem::Update(*scene, {1, 5});
    EXPECT_EQ(time->getString(), "1:05");
}

TEST_F(GameSceneScoreLabelsTest, TheBattleRoyaleWaitPostsTheMinutesOnceAMinute)
{
    UseLanguage(GUI::kTextWaitingMinutes, "%d minutes to go");
    Cloud::MapData::SetMode(6);
    Cloud::GameData::SetGameState(0);
    std::vector<std::string> posted;
    // 130 ticks of half a second cover 65 seconds of waiting, from 1:59 left down to 0:55. That
    // passes the one-minute mark at tick 120 and leaves time for a repeated notice to show up.
    for (int tick = 1; tick <= 130; ++tick)
    {
        Cloud::GameData::SetBattleRoyalWaitedTime(0.5f * tick);
        const std::pair<int, int> time = GUI::GetRemainTime();
        if (tick == 1)
        {
            EXPECT_EQ(time, std::make_pair(1, 59));
        }
        GUI::BattleRoyalWaitingRemainTimeNotifySystem::Update(*scene, time);
        auto* notice = dynamic_cast<NotifyUI*>(scene->getChildByTag(GUI::kTagNotice));
        // The notice may not exist yet, so its absence is no failure inside the loop.
        if (notice != nullptr)
            for (pf::SceneNode* box : notice->GetMessageLayer()->getChildren())
                if (box->getUserData() == nullptr)
                {
                    // Marks the box as read. It stays on screen over several ticks, and without
                    // the mark its text would be collected again on each one; any non-null pointer
                    // would do.
                    box->setUserData(box);
                    for (pf::SceneNode* child : box->getChildren())
                        if (auto* text = dynamic_cast<pf::Label*>(child))
                            posted.push_back(text->getString());
                }
        // Moves the scene's clock by the same half second as the waited time, after the new boxes
        // have been read.
        m_rig.Advance(0.5f);
    }
    // One entry per minute, in order. 1:59 is announced as 2, so the minutes are rounded up, and
    // the wording has no singular form.
    EXPECT_EQ(posted, (std::vector<std::string>{"2 minutes to go", "1 minutes to go"}));
    auto* notice = dynamic_cast<NotifyUI*>(scene->getChildByTag(GUI::kTagNotice));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), 210);
    // Drops the one-record table loaded by UseLanguage so that later tests do not read it.
    ReferenceManager::Language.Release();
}

} // namespace
