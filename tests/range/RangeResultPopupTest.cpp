// The range's result popup at the end of a round: the finish banner, the result page with its record
// badge and the menu, on the rig's clock, and the two ways on from the menu.
#include "RangeFixture.h"

#include "Cloud/NetData.h"
#include "Map/LayoutConstants.h"
#include "Reference/ReferenceManager.h"
#include "UI/Game/CountdownGameEnd.h"
#include "UI/Game/SingleModeEndPopupUI.h"
#include "UI/Game/SingleModeRankPopupUI.h"
#include "UI/Game/SingleModeScoreUI.h"

#include "pf/Input.h"
#include "pf/Widgets.h"

#include <string>
#include <vector>

namespace
{

using rangetest::RangeFixture;
using namespace Define::SingleMode::Shooting;
using Popup = SingleModeEndPopupUI;
using Touch = pf::Widget::TouchEventType;
namespace Rects = LayoutConstants::SingleMode;

// Counted by the tests through Played(), so a badge that appears without its sound, or with the
// sound twice, is noticed.
constexpr const char* kBadgeSound = "freeze_all_kill.ogg";

// The result popup that notes, when it closes, what the range had done by then.
class SpyPopup : public SingleModeEndPopupUI
{
public:
    // The state of the range at the instant the popup closes. Once the tap is over both the close
    // and the call to the mode have happened, so only a snapshot taken in between can tell which
    // came first.
    struct AtClose
    {
        bool playing;
        bool scoreOpen;
    };
    // Puts the spy under the popup's own tag, so it has to run before the round ends: the end then
    // picks up the node already there. The cast gives null if a plain popup holds the tag first.
    static SpyPopup* Make(CommonScene* scene)
    {
        return dynamic_cast<SpyPopup*>(FindOrCreate(
            scene, kRegistTag, [] { return new SpyPopup(); }, nullptr));
    }
    void onCloseUI(CommonScene* scene) override
    {
        // The base closes first, so each entry holds the state just after the popup's own closing
        // work.
        SingleModeEndPopupUI::onCloseUI(scene);
        // A score display that is absent gives null here and is noted as not open.
        auto* score = dynamic_cast<SingleModeScoreUI*>(scene->getChildByTag(SingleModeScoreUI::kRegistTag));
        closes.push_back({Mode::Mgr::GetSingleTraining()->IsPlayingGame(nullptr),
                          score != nullptr && score->isOpenedFlag()});
    }
    std::vector<AtClose> closes;
};

// Reports a town scene, which sends the popup down its road for screens that are no battle.
class PlainScreen : public CommonScene
{
public:
    eSceneType GetSceneType() const override { return SCENE_TOWN; }
};

class RangeResultPopupTest : public RangeFixture
{
protected:
    // Looked up by tag on each call, so it is null until a popup exists on the scene and follows
    // whichever one stands there.
    Popup* Result() const { return dynamic_cast<Popup*>(scene->getChildByTag(Popup::kRegistTag)); }
    SingleModeScoreUI* Score() const
    {
        return dynamic_cast<SingleModeScoreUI*>(scene->getChildByTag(SingleModeScoreUI::kRegistTag));
    }
    // Which pages show: finish, result, badge, menu.
    static std::string Pages(Popup* popup)
    {
        // One digit per page in a fixed order, so one comparison checks all four. "0110" means the
        // result page with its badge, while the finish banner and the menu are hidden.
        std::string pages;
        // The getters return different node types, and the braced list needs one common pointer
        // type, hence the casts.
        for (pf::SceneNode* page : {static_cast<pf::SceneNode*>(popup->GetFinishLayer()),
                                    static_cast<pf::SceneNode*>(popup->GetResultLayer()),
                                    static_cast<pf::SceneNode*>(popup->GetNewRecordSprite()),
                                    static_cast<pf::SceneNode*>(popup->GetMenuLayer())})
            pages += page->isVisible() ? "1" : "0";
        return pages;
    }
    pf::Widget* MenuButton(Popup* popup, int tag) const
    {
        // Null when the menu has no child with the tag or the child is no widget.
        return dynamic_cast<pf::Widget*>(popup->GetMenuLayer()->getChildByTag(tag));
    }
    // From the finish banner on to the menu, as the player gets there.
    void ToMenu(Popup* popup)
    {
        // The result page comes after 2.5 s, and until then the next button only clicks, so 2.6 s
        // must pass before the tap. The assertion checks the last digit, the menu's. A failure
        // here leaves this helper but not the test that called it.
        rig.AdvanceTime(2.6f);
        rig.Tap(popup->GetNextButton());
        ASSERT_EQ(Pages(popup).back(), '1');
    }
};

TEST_F(RangeResultPopupTest, ARecordRoundShowsFinishThenResultThenTheBadgeWithItsSound)
{
    // The setting is weapon type 0, weapon 12, difficulty 2. The second argument comes back as the
    // score the labels show.
    PlayRound(Config(0, 12, 2), 2);
    Popup* popup = Result();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isOpenedFlag());
    EXPECT_EQ(popup->getLocalZOrder(), 5000);
    EXPECT_EQ(Pages(popup), "1000") << "the finish banner alone";
    EXPECT_EQ(popup->GetScoreLabel()->getString(), "2");
    EXPECT_EQ(popup->GetMenuScoreLabel()->getString(), "2");
    EXPECT_EQ(popup->GetDifficultyLabel()->getString(), ReferenceManager::Language.GetString(255));
    EXPECT_EQ(popup->GetWeaponTypeSprite()->getTextureRect(), Rects::kWeaponTypes[0]);

    // The steps add up to 2.4, 2.6, 3.9 and 4.2 s after the banner. They straddle the change to
    // the result page at 2.5 s and the badge at 4.0 s, 1.5 s after that page.
    rig.AdvanceTime(2.4f);
    EXPECT_EQ(Pages(popup), "1000");
    rig.AdvanceTime(0.2f);
    EXPECT_EQ(Pages(popup), "0100") << "the result page after 2.5 s";
    rig.AdvanceTime(1.3f);
    EXPECT_EQ(Pages(popup), "0100");
    EXPECT_EQ(Played(kBadgeSound), 0u);
    rig.AdvanceTime(0.3f);
    EXPECT_EQ(Pages(popup), "0110") << "the badge 1.5 s later";
    EXPECT_EQ(Played(kBadgeSound), 1u);
}

TEST_F(RangeResultPopupTest, ARoundBelowTheRecordsShowsNoBadge)
{
    SingleModeRankPopupUI* records = SingleModeRankPopupUI::create(scene);
    ASSERT_NE(records, nullptr);
    // Entered under the very setting that is played next, so the round's score of 2 stands against
    // three scores of 50.
    for (int i = 0; i < 3; ++i)
        records->InsertRank(Config(0, 12, 2), 50);
    PlayRound(Config(0, 12, 2), 2);
    Popup* popup = Result();
    ASSERT_NE(popup, nullptr);
    // Well past the 4.0 s at which a badge would show, so its absence here is not just a matter of
    // waiting.
    rig.AdvanceTime(6.0f);
    EXPECT_EQ(Pages(popup), "0100");
    EXPECT_EQ(Played(kBadgeSound), 0u);
}

TEST_F(RangeResultPopupTest, TheMenuButtonsActOnlyWhileTheMenuShows)
{
    Popup* popup = Popup::create(scene);
    ASSERT_NE(popup, nullptr);
    // No round is played: the popup is opened and filled by hand, which starts it at the finish
    // banner.
    popup->openUISelf(scene, 0, Popup::kRegistZOrder);
    popup->ShowRecordScore(Config(1, 3, 0), 5, false);
    // A baseline, so the counts below do not depend on clicks logged earlier.
    const std::size_t clicks = Played("button.ogg");
    pf::Widget* back = MenuButton(popup, Popup::kTagBackToLobby);
    pf::Widget* again = MenuButton(popup, Popup::kTagTryAgain);

    // Finish banner: the menu's callbacks are silent, the next control only clicks.
    popup->CallbackBackToLobby(back, Touch::Ended);
    popup->CallbackTryAgain(again, Touch::Ended);
    EXPECT_EQ(Played("button.ogg"), clicks);
    EXPECT_TRUE(popup->isOpenedFlag());
    popup->CallbackNextPage(popup->GetNextButton(), Touch::Ended);
    EXPECT_EQ(Played("button.ogg"), clicks + 1);
    EXPECT_EQ(Pages(popup), "1000");

    rig.AdvanceTime(2.6f);
    popup->CallbackTryAgain(again, Touch::Ended);
    EXPECT_EQ(Played("button.ogg"), clicks + 1) << "the result page: still dead";
    // Sent without an end, none of these may leave the result page. The tap that follows does and
    // adds the second click.
    for (Touch type : {Touch::Began, Touch::Moved, Touch::Canceled})
        popup->CallbackNextPage(popup->GetNextButton(), type);
    EXPECT_EQ(Pages(popup), "0100") << "only the end of a touch";
    rig.Tap(popup->GetNextButton());
    EXPECT_EQ(Pages(popup), "0001");
    EXPECT_EQ(Played("button.ogg"), clicks + 2);
    rig.Tap(popup->GetNextButton());
    EXPECT_EQ(Pages(popup), "0001") << "no way back to the result page";
}

TEST_F(RangeResultPopupTest, BackToTheRangeCallsTheModeBeforeClosing)
{
    // The spy stands in the scene before the round is played, and the assertion on Result()
    // confirms that the end did not create another popup.
    SpyPopup* spy = SpyPopup::Make(scene);
    ASSERT_NE(spy, nullptr);
    PlayRound(Config(0, 12, 0), 1);
    ASSERT_EQ(Result(), spy) << "the round's end reused it";
    ASSERT_TRUE(Score()->isOpenedFlag());
    ToMenu(spy);
    // Cleared right before the tap, so the 1 found afterwards can only have been set by the
    // button's road.
    Cloud::NetData::SetMessageMode(0);
    rig.Tap(MenuButton(spy, Popup::kTagBackToLobby));
    ASSERT_EQ(spy->closes.size(), 1u);
    // In the reverse order the score display would still have been open when the popup closed.
    EXPECT_FALSE(spy->closes[0].scoreOpen) << "the mode had closed the score display";
    EXPECT_FALSE(spy->isOpenedFlag());
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
    EXPECT_FALSE(range->IsPlayingGame(scene));
    for (int tag : {118, 120})
        EXPECT_TRUE(Shown(tag)) << tag;
    Cloud::NetData::SetMessageMode(0);
}

TEST_F(RangeResultPopupTest, TryAgainClosesFirstThenStartsTheSameRound)
{
    SpyPopup* spy = SpyPopup::Make(scene);
    PlayRound(Config(0, 12, 1), 1);
    ToMenu(spy);
    rig.Tap(MenuButton(spy, Popup::kTagTryAgain));
    ASSERT_EQ(spy->closes.size(), 1u);
    // The opposite order to the way back to the range: had the round started first, the snapshot
    // would show it as playing.
    EXPECT_FALSE(spy->closes[0].playing) << "closed before the round restarted";
    EXPECT_TRUE(range->IsPlayingGame(scene));
    EXPECT_NE(scene->getChildByTag(UI::CountdownSingleTrainingMode::kTag), nullptr);
    EXPECT_EQ(UserInfoManager::MyClient->btWeapon1, 12) << "the same record";

    // The next end re-opens the same popup from its banner.
    rig.AdvanceTime(6.5f);
    Cloud::GameData::SetGameTime(500.0f);
    rig.Advance();
    EXPECT_EQ(Result(), spy);
    EXPECT_TRUE(spy->isOpenedFlag());
    EXPECT_EQ(Pages(spy), "1000");
    EXPECT_EQ(spy->GetScoreLabel()->getString(), "0");
}

TEST_F(RangeResultPopupTest, TheBackKeyClosesWithoutCallingTheMode)
{
    SpyPopup* spy = SpyPopup::Make(scene);
    PlayRound(Config(0, 12, 0), 1);
    ASSERT_TRUE(spy->isOpenedFlag());
    rig.KeyRelease(pf::KeyId::Back);
    // Exactly one close, and the score display stays open with button 118 hidden: the range is
    // left as the round's end had it.
    ASSERT_EQ(spy->closes.size(), 1u);
    EXPECT_FALSE(spy->isOpenedFlag());
    EXPECT_TRUE(Score()->isOpenedFlag()) << "the mode was not called";
    EXPECT_FALSE(Shown(118));
}

TEST_F(RangeResultPopupTest, EachShowingFillsTheIconDifficultyAndScores)
{
    Popup* popup = Popup::create(scene);
    ASSERT_NE(popup, nullptr);
    struct Case
    {
        int type;
        int difficulty;
        int score;
        pf::Rect2 icon;
        std::string difficultyText;
        const char* shown;
    };
    // The rows build on each other. Types 7 and -1 have no picture and keep the one before, so the
    // third row still shows picture 3 and the last one picture 5. Difficulties 5 and -1 give an
    // empty text, and a score of -4 is shown as 0.
    const Case cases[] = {
        {7, 3, -4, Rects::kWeaponTypes[0], ReferenceManager::Language.GetString(257), "0"},
        {3, 1, 12, Rects::kWeaponTypes[3], ReferenceManager::Language.GetString(254), "12"},
        {7, 5, 0, Rects::kWeaponTypes[3], "", "0"},
        {5, 4, 91, Rects::kWeaponTypes[5], ReferenceManager::Language.GetString(258), "91"},
        {-1, -1, 3, Rects::kWeaponTypes[5], "", "3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        // No time passes between rows, so each call by itself has to bring back the finish banner
        // alone, even for a record.
        popup->ShowRecordScore(Config(c.type, 1, c.difficulty), c.score, true);
        EXPECT_EQ(popup->GetWeaponTypeSprite()->getTextureRect(), c.icon);
        EXPECT_EQ(popup->GetDifficultyLabel()->getString(), c.difficultyText);
        EXPECT_EQ(popup->GetScoreLabel()->getString(), c.shown);
        EXPECT_EQ(popup->GetMenuScoreLabel()->getString(), c.shown);
        EXPECT_EQ(Pages(popup), "1000");
    }
}

// Off a battle scene the menu only clicks, sets the message mode and closes.
TEST(RangeResultPopupOffBattle, TheMenuOnlyClosesThePopup)
{
    pf::test::Rig rig;
    pf::ScreenRoot* root = pf::ScreenRoot::create();
    rig.Stage().runWithScene(root);
    rig.Advance();
    pf::Ref<PlainScreen> screen(new PlainScreen());
    // The Ref keeps its own reference, so the one that came with new is given back and the screen
    // goes when the last holder lets go.
    screen->release();
    root->addChild(screen.get(), 0, 0);
    for (int tag : {Popup::kTagBackToLobby, Popup::kTagTryAgain})
    {
        SCOPED_TRACE(tag);
        Popup* popup = Popup::create(screen.get());
        ASSERT_NE(popup, nullptr);
        popup->openUISelf(screen.get(), 0, Popup::kRegistZOrder);
        popup->ShowRecordScore(stSettingConfig(), 4, false);
        rig.AdvanceTime(2.6f);
        popup->CallbackNextPage(popup->GetNextButton(), Touch::Ended);
        Cloud::NetData::SetMessageMode(0);
        // Counts every sound rather than just clicks, so one more entry whose file is the click
        // proves nothing else was played.
        const std::size_t clicks = rig.Audio().Log().size();
        auto* button = dynamic_cast<pf::Widget*>(popup->GetMenuLayer()->getChildByTag(tag));
        ASSERT_NE(button, nullptr);
        button->sendTouchEvent(Touch::Began);
        button->sendTouchEvent(Touch::Ended);
        EXPECT_FALSE(popup->isOpenedFlag());
        EXPECT_EQ(rig.Audio().Log().size(), clicks + 1);
        EXPECT_EQ(std::string(rig.Audio().Log().back().file), "button.ogg");
        // Only the way back to the lobby sets the mode to 1; try again leaves the 0 set above.
        EXPECT_EQ(Cloud::NetData::GetMessageMode(), tag == Popup::kTagBackToLobby ? 1 : 0);
    }
    // The message mode is shared state that outlives this test, so it is put back to 0.
    Cloud::NetData::SetMessageMode(0);
    rig.Stage().emptyStack();
    rig.Advance();
}

} // namespace
