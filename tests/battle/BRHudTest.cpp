// The battle-royale alive counter and the game-out panel, driven by the battle's messages: users
// leaving and going out recount the counter; the local player's elimination opens the panel.
#include "MapViewFixture.h"

#include "App/CommonFunc.h"
#include "Title/LobbyScene.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalGameOut.h"
#include "UI/Game/UIBattleRoyalUserCount.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Visual2D.h"
#include "pf/Widgets.h"

#include <string>
#include <vector>

namespace
{

using battletest::MapViewFixture;
using testsupport::PacketWriter;

// The user sequence put into the game-out messages. It has to match the local player that the base
// fixture creates, or the panel would not open.
constexpr unsigned int kMe = 7;
constexpr unsigned int kStateDead = 16;
const pf::Rgba8 kRed(255, 0, 0, 255);

class BRHudTest : public MapViewFixture
{
protected:
    // The lobby scene, the maximum of 60 and the mode are set before any HUD is made, because the
    // maximum is written while the HUD is being built.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        title = pf::Ref<LobbyScene>(pf::Create<LobbyScene>());
        // Common gets a plain pointer while the Ref in title keeps the object alive, so TearDown
        // takes the pointer back before it drops the Ref.
        Common::SetLobbyScene(title.get());
        Cloud::GameData::SetBattleRoyalMaxUserCount(60);
        Cloud::MapData::SetMode(6);
    }

    void TearDown() override
    {
        // The tests set this pointer by hand, so it is cleared by hand before the base takes the
        // scene down.
        scene->m_pUIBRHUD = nullptr;
        Common::SetLobbyScene(nullptr);
        title.reset();
        Cloud::GameData::SetBattleRoyalStartUserCount(0);
        Cloud::MapData::SetMode(0);
        MapViewFixture::TearDown();
    }

    // The HUD as the battle builds it.
    UIBattleRoyalUserCount* Counter()
    {
        UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
        scene->addChild(hud);
        scene->m_pUIBRHUD = hud;
        // The counter needs the scene to find the users. Without one a recount leaves the old
        // number standing, as the later null-scene check shows.
        hud->GetUserCount()->SetGameScene(scene);
        return hud->GetUserCount();
    }

    // Hands the message to the scene as if it had come from the server; its first byte doubles as
    // the opcode argument.
    void Feed(const PacketWriter& w)
    {
        const auto& bytes = w.Bytes();
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size()), bytes.at(0), 1);
    }

    // A user that is not in the match leaving: the counter counts again.
    void Recount() { Feed(PacketWriter().U8(6).U32(999)); }

    // Null until a game-out message has created the panel, and the same object afterwards.
    UIBattleRoyalGameOut* Panel() const
    {
        return dynamic_cast<UIBattleRoyalGameOut*>(scene->getChildByTag(UIBattleRoyalGameOut::kRegistTag));
    }

    pf::Ref<LobbyScene> title;
    // Opened only by the test that looks at outgoing messages.
    testsupport::SentMessages sent;
};

TEST_F(BRHudTest, TheHudHoldsTheCounterAndTheMapAndShowsTheWaitingForm)
{
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getLocalZOrder(), 310);
    ASSERT_EQ(hud->getChildren().size(), 2u);
    EXPECT_EQ(hud->getChildren()[0], hud->GetUserCount());
    // A second Initialize is refused, so the two children are not added twice.
    EXPECT_FALSE(hud->Initialize()) << "built once";
    UIBattleRoyalUserCount* counter = hud->GetUserCount();
    EXPECT_TRUE(counter->isVisible()) << "shown by the factory";
    EXPECT_EQ(counter->GetMaxLabel()->getString(), "/ 60");
    // The number stays blank until a first recount, while the maximum is there from the start.
    EXPECT_EQ(counter->GetCountLabel()->getString(), "");
    ASSERT_NE(counter->Get<pf::ImageNode>(UIBattleRoyalUserCount::kKeyIcon), nullptr);
    EXPECT_FALSE(counter->Get<pf::ImageNode>(UIBattleRoyalUserCount::kKeyIcon)->getRunningActionCount() == 0)
        << "the icon blinks";

    // The HUD built above already has its maximum; a new one built without the lobby scene gets
    // none.
    Common::SetLobbyScene(nullptr);
    UIBRHUD* alone = UIFactory::CreateUI<UIBRHUD>();
    EXPECT_EQ(alone->GetUserCount()->GetMaxLabel()->getString(), "") << "no title screen: no maximum";
}

TEST_F(BRHudTest, TheCountFollowsTheModeTheStartAndTheWaysOut)
{
    // The three values the count looks at: the state bits, the hit points and the first kill
    // cause.
    struct User
    {
        unsigned int state;
        short hp;
        unsigned char cause;
    };
    // Knocked and out differ only in hit points, 0 against -1. Fallen and burnt keep state 0 and
    // 100 hit points, so their kill cause alone takes them out of the count.
    const User alive{0, 100, 0};
    const User knocked{kStateDead, 0, 1};
    const User out{kStateDead, -1, 1};
    const User fallen{0, 100, 7};
    const User burnt{0, 100, 101};
    // The shown number includes the local player, so two others alive give 3. While waiting, the
    // number is red below 4 in duo and below 2 in solo; the same 1 is not red once the match has
    // started. A knocked user counts in duo, where knocked plus alive gives 3, but not in solo,
    // where it gives 2.
    struct Case
    {
        const char* name;
        unsigned char mode;
        bool started;
        std::vector<User> others; // besides the local player, alive
        const char* shown;
        bool red;
    } cases[] = {
        {"duo waiting, 3", 10, false, {alive, alive}, "3", true},
        {"duo waiting, 4", 10, false, {alive, alive, alive}, "4", false},
        {"solo waiting, 1", 6, false, {}, "1", true},
        {"solo waiting, 2", 6, false, {alive}, "2", false},
        {"solo started, 1", 6, true, {}, "1", false},
        {"duo knocked counts", 10, true, {knocked, alive}, "3", false},
        {"duo out does not", 10, true, {out, alive}, "2", false},
        {"duo fall or area at once", 10, true, {fallen, burnt, alive}, "2", false},
        {"solo dead does not count", 6, true, {knocked, alive}, "2", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Cloud::MapData::SetMode(c.mode);
        // The HUD of the previous case goes first, so each case begins with a fresh counter in its
        // waiting form.
        if (scene->m_pUIBRHUD != nullptr)
            scene->removeChild(scene->m_pUIBRHUD);
        UIBattleRoyalUserCount* counter = Counter();
        if (c.started)
            counter->resetUIBattleRoyalGameStart();
        // Sequences from 20 up keep clear of the local player's 7.
        unsigned int seq = 20;
        for (const User& u : c.others)
        {
            UserInfor& user = AddUser(seq++);
            user.uState = u.state;
            user.sHP = u.hp;
            user.btKillCause[0] = u.cause;
        }
        // Adding users does not change the label by itself in this test; a leave message for the
        // unknown user 999 makes the counter count without removing anyone.
        Recount();
        pf::Label* count = counter->GetCountLabel();
        EXPECT_EQ(count->getString(), c.shown);
        EXPECT_TRUE(count->isVisible());
        EXPECT_EQ(count->getTextColor() == kRed, c.red);
        EXPECT_EQ(count->getOutlineColor(), pf::Rgba8::TORMO);
        // The maximum belongs to the waiting form and disappears when the match starts.
        EXPECT_EQ(counter->GetMaxLabel()->isVisible(), !c.started);
        for (unsigned int gone = 20; gone < seq; ++gone)
            Feed(PacketWriter().U8(6).U32(gone));
        // A user left behind would be counted in the next case, so the test stops here if the
        // local player is not alone.
        ASSERT_EQ(Manager::User()->Size(), 1u);
    }
}

TEST_F(BRHudTest, EveryoneDeadKeepsTheLastNumberAndNoSceneCountsNothing)
{
    UIBattleRoyalUserCount* counter = Counter();
    UserInfor& other = AddUser(20);
    Recount();
    EXPECT_EQ(counter->GetCountLabel()->getString(), "2");
    // With both users dead the count is 0, which is not written: the label keeps the 2 from
    // before.
    other.uState = kStateDead;
    me->uState = kStateDead;
    Recount();
    EXPECT_EQ(counter->GetCountLabel()->getString(), "2") << "a count below 1 changes nothing";

    // The local player alone is alive again, so a count would give 1. The label still says 2
    // because the counter has no scene to count in.
    me->uState = 0;
    counter->SetGameScene(nullptr);
    Recount();
    EXPECT_EQ(counter->GetCountLabel()->getString(), "2");
}

TEST_F(BRHudTest, GoingOutShowsTheRankOverTheStartCountAndReusesThePanel)
{
    Cloud::GameData::SetBattleRoyalStartUserCount(40);
    // Message 11 carries the user's sequence and then the rank, here 7.
    Feed(PacketWriter().U8(11).U32(kMe).U8(7));
    UIBattleRoyalGameOut* panel = Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isOpened());
    EXPECT_EQ(panel->getLocalZOrder(), 5200);
    EXPECT_EQ(panel->GetRankLabel()->getString(), "7");
    EXPECT_EQ(panel->GetUsersLabel()->getString(), "40");

    // The start count is changed between the messages to show that an existing panel reads both
    // numbers afresh: 3 over 38.
    Cloud::GameData::SetBattleRoyalStartUserCount(38);
    Feed(PacketWriter().U8(11).U32(kMe).U8(3));
    EXPECT_EQ(Panel(), panel) << "the same window";
    EXPECT_EQ(panel->GetRankLabel()->getString(), "3");
    EXPECT_EQ(panel->GetUsersLabel()->getString(), "38");
}

TEST_F(BRHudTest, CloseSendsNothingAndTheExitButtonBringsThePanelBackWhileGameEndAsksForTheRewards)
{
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    // Registered for this test and taken back on its last line, since this class's TearDown does
    // not do it.
    Cloud::MapData::SetGameScene(scene);
    Cloud::GameData::SetBattleRoyalStartUserCount(40);
    Feed(PacketWriter().U8(11).U32(kMe).U8(7));
    UIBattleRoyalGameOut* panel = Panel();
    ASSERT_NE(panel, nullptr);
    // The two buttons are children of the inner box, not of the panel itself, so the search takes
    // two steps.
    pf::SceneNode* box = panel->getChildByTag(UIBattleRoyalGameOut::kTagPanel);
    auto* close = dynamic_cast<pf::Widget*>(box->getChildByTag(UIBattleRoyalGameOut::kTagCloseButton));
    auto* end = dynamic_cast<pf::Widget*>(box->getChildByTag(UIBattleRoyalGameOut::kTagGameEndButton));
    ASSERT_NE(close, nullptr);
    ASSERT_NE(end, nullptr);

    panel->onClose(close, pf::Widget::TouchEventType::Began);
    EXPECT_TRUE(panel->isOpened()) << "only the end of a touch";
    panel->onClose(close, pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(panel->isOpened());
    // Closing tells the server nothing; the request for rewards belongs to the game-end button.
    EXPECT_TRUE(sent.Take().empty());

    scene->menuExitCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_TRUE(panel->isOpened()) << "the exit button opens it again";

    // Unlike close, this both hides the panel and sends opcode 52, a message of one byte that is
    // just the opcode.
    panel->onGameEnd(end, pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(panel->isOpened());
    const auto requests = sent.TakeOpcode(52);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 1u) << "no fields";
    Cloud::MapData::SetGameScene(nullptr);
}

} // namespace
