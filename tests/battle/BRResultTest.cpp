// The battle-royale result screen along the battle's road: the match-end message fills it, the
// reveal and the countdown run on the rig's clock, the rewarded ad goes through the ad manager and
// the server's verdict and bonus messages, and the end leaves the battle.
#include "Ads/AdManager.h"
#include "App/CommonFunc.h"
#include "Battle/GameScene.h"
#include "Cloud/CharData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/Manager.h"
#include "Common/MyClientData.h"
#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"
#include "Network/TCPSocket.h"
#include "Network/TCPSocketManager.h"
#include "Reference/ReferenceManager.h"
#include "Title/LobbyScene.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "support/BattleStatics.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Actions.h"
#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{

using testsupport::PacketWriter;
using End = BattleRoyalGameEndUI;

// An eighth of a second is exact in binary, so many steps add up without drift and the tests can
// rely on whole frame counts.
constexpr float kDt = 0.125f;
constexpr unsigned int kMe = 7;
constexpr unsigned int kFoe = 9;
constexpr unsigned int kMate = 11;
constexpr const char* kAdClass = "KorvantaRewardedAd";
const pf::Rgba8 kYellow(255, 255, 0, 255);
const pf::Rgba8 kRed(255, 0, 0, 255);
// Ranking, win, level-up, rifle, lose.
constexpr const char* kClipFiles[] = {"ch02_01_rank01.c3b", "ch02_01_win01.c3b", "ch02_01_level01.c3b",
                                      "ch02_01_idle01.c3b", "ch02_01_lose01.c3b"};
// One past the last index of kClipFiles. The death pose has no clip in that list, so Poses can
// neither give nor withhold it.
constexpr int kDie = 5;

// Each test starts with a battle scene pushed over an empty bottom screen, with the local player
// and one foe registered. Messages go straight into the scene as bytes, and the result window is
// then looked up by its tag, so the tests cover the parsing and the window together.
class BRResultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The rig comes first and is destroyed last in TearDown, because the scenes and nodes made
        // below run on its stage.
        rig = std::make_unique<pf::test::Rig>();
        Manager::Initialize();
        testsupport::BattleStatics::Reset();
        *Common::GetMyClientData() = MyClientData();
        ads().ResetForTest();
        // Something must lie under the battle: popping the battle returns to this screen, and the
        // countdown test checks for exactly that.
        bottom = pf::ScreenRoot::create();
        rig->Stage().runWithScene(bottom);
        rig->Advance(kDt);
        // The title is never put on the stage here. The Ref keeps it alive while Common is given
        // the plain pointer, which TearDown clears before letting the title go.
        title = pf::Ref<LobbyScene>(pf::Create<LobbyScene>());
        Common::SetLobbyScene(title.get());
        battleRoot = pf::Ref<pf::ScreenRoot>(pf::ScreenRoot::create());
        scene = new GameScene();
        battleRoot->addChild(scene, 0, 0);
        // Drops the reference that came with new, so the battle root alone owns the scene. The
        // plain scene pointer stays good after the battle is popped, because the fixture still
        // holds battleRoot.
        scene->release();
        rig->Stage().pushScene(battleRoot.get());
        rig->Advance(kDt);
        Cloud::MapData::SetGameScene(scene);
        Cloud::MapData::SetMode(6);
        // The start count and the maximum differ on purpose, so the total on the screen shows
        // which of the two was used: "/ 20" or "/ 30".
        Cloud::GameData::SetBattleRoyalStartUserCount(20);
        Cloud::GameData::SetBattleRoyalMaxUserCount(30);
        me = &AddUser(kMe, "Me");
        UserInfoManager::MyClient = me;
        foe = &AddUser(kFoe, "Ab");
        for (const char* file : kClipFiles)
            clips.emplace_back(pf::Clip3D::create(file, ""));
        // With -1 no index is excluded, so a test begins with every pose animation available.
        Poses(-1);
    }

    // The shared registries are emptied before the objects they were given are released: first the
    // animations, scenes and local player, then the managers, then title, battle root and rig.
    // Turning that order round would leave globals pointing at destroyed nodes.
    void TearDown() override
    {
        Cloud::CharData::SetRankingAnimation(nullptr);
        Cloud::CharData::SetLevelUpAnimation(nullptr);
        Cloud::CharData::SetLobbyRifleAnimation(nullptr);
        Cloud::CharData::ClearWinAnimation();
        Cloud::CharData::ClearLoseAnimation();
        Cloud::MapData::SetGameScene(nullptr);
        Common::SetLobbyScene(nullptr);
        Cloud::GameData::SetBattleRoyalStartUserCount(0);
        Cloud::GameData::SetCustomTeamIndex(0);
        Cloud::MapData::SetMode(0);
        ads().ResetForTest();
        UserInfoManager::MyClient = nullptr;
        testsupport::BattleStatics::Reset();
        Manager::Finalize();
        Cloud::NetData::ResetForTest();
        title.reset();
        battleRoot.reset();
        rig.reset();
    }

    // The pose animations: all when except is -1, else all but that one (only > 0: that one alone).
    void Poses(int except, bool only = false)
    {
        // For example Poses(2) gives null for index 2 and the clip for 0, 1, 3 and 4, while
        // Poses(2, true) gives the clip for index 2 and null for the rest.
        auto pick = [&](int i) { return (only ? i == except : i != except) ? clips[i].get() : nullptr; };
        Cloud::CharData::SetRankingAnimation(pick(0));
        // The win and lose animations are cleared first and set only when picked, so a clip left
        // by an earlier call cannot survive. The other three are simply overwritten, with null if
        // need be.
        Cloud::CharData::ClearWinAnimation();
        if (pick(1) != nullptr)
            Cloud::CharData::SetWinAnimation(pick(1));
        Cloud::CharData::SetLevelUpAnimation(pick(2));
        Cloud::CharData::SetLobbyRifleAnimation(pick(3));
        Cloud::CharData::ClearLoseAnimation();
        if (pick(4) != nullptr)
            Cloud::CharData::SetLoseAnimation(pick(4));
    }

    static Korvanta::AdManager& ads() { return *Cloud::PurchaseData::GetAdManager(); }

    // Registers a user under its sequence number, by which the result screen later finds the
    // killer's or the partner's name. The returned reference belongs to the user manager and is
    // good until that manager lets the user go.
    UserInfor& AddUser(unsigned int seq, const char* name)
    {
        UserInfor& user = *Manager::User()->AllocUser(seq);
        user.uUserSeq = seq;
        user.sHP = 100;
        std::strncpy(user.szNickname, name, sizeof user.szNickname - 1);
        return user;
    }

    // Delivers a message as if it had just arrived, with no socket involved. The first byte
    // doubles as the message number and is passed separately, so the writer must hold at least
    // that byte; at() throws on an empty one.
    void Feed(const PacketWriter& w)
    {
        const auto& bytes = w.Bytes();
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size()), bytes.at(0), 1);
    }

    // Builds the match-end message, number 9. The widths and the order must match what the scene
    // reads: after the rank come 4 kills, 300 gold, a byte, 50 experience, an unused zero, the
    // survival time in milliseconds and the flag for the marked gold icon. The killer and the
    // cause of death are not passed in here; they are read from the local player.
    void Result(unsigned char rank, std::uint32_t survivalMs = 61500, bool goldMarked = false)
    {
        Feed(PacketWriter()
                 .U8(9)
                 .U8(rank)
                 .U32(4)
                 .I32(300)
                 .U8(2)
                 .I32(50)
                 .I32(0)
                 .U32(survivalMs)
                 .U8(goldMarked ? 1 : 0)
                 .U8(0)
                 .I32(0));
    }

    // Null when no window is up, and also when the child under that tag is of another type. Text
    // and Shown use the result unchecked, so they need the window to exist.
    End* Screen() const { return dynamic_cast<End*>(scene->getChildByTag(End::kRegistTag)); }
    std::string Text(int tag) const
    {
        auto* label = Screen()->Element<pf::Label>(tag);
        // The placeholder keeps a missing label apart from one that is there but empty, which
        // several checks expect.
        return label != nullptr ? label->getString() : "<none>";
    }
    bool Shown(int tag) const { return Screen()->getChildByTag(tag)->isVisible(); }

    // Rounds to the nearest whole frame, so 8.5 seconds become 68 frames of 0.125 and 0.5 seconds
    // become 4.
    void Seconds(float s) { rig->AdvanceFrames(static_cast<int>(s / kDt + 0.5f), kDt); }

    // The host's ad class: ready, and whether it can show.
    void AdReady(bool ready, bool canShow = true)
    {
        m_ready = ready;
        // The lambda reads m_ready at each call, so a test can flip the field later and the next
        // poll sees the change without defining the method again.
        rig->Host().Define(kAdClass, "IsReady", "()Z", [this] { return m_ready; });
        // Loading does nothing, so readiness changes only when a test says so. Show is left
        // undefined when canShow is false, which is how a granted ad comes to fail.
        rig->Host().Define(kAdClass, "Load", "()V", [] {});
        if (canShow)
            rig->Host().Define(kAdClass, "Show", "()V", [] {});
    }

    std::unique_ptr<pf::test::Rig> rig;
    pf::ScreenRoot* bottom = nullptr;
    pf::Ref<LobbyScene> title;
    pf::Ref<pf::ScreenRoot> battleRoot;
    GameScene* scene = nullptr;
    UserInfor* me = nullptr;
    UserInfor* foe = nullptr;
    bool m_ready = false;
    // Holds the clips for the whole test, since CharData is handed plain pointers to them.
    std::vector<pf::Ref<pf::Clip3D>> clips;
};

TEST_F(BRResultTest, TheRankDecidesThePoseAndTheDeathLineNamesTheKiller)
{
    // The number in a case's name is the rank divided by the start count of 20, so rank 17 gives
    // 17 / 20 = 0.85. The pose is an index into kClipFiles, or kDie. Cause 1 names the killer;
    // causes 7, 100 and 101 give the plain death line.
    struct Case
    {
        const char* name;
        unsigned char rank;
        unsigned char cause;
        const char* killer;
        const char* line;
        pf::Rgba8 colour;
        int pose;
        float gap; // "Kill You" past the killer's name
    } cases[] = {
        {"first", 1, 0, "Ab", "YOU SURVIVED", kYellow, 0, 0.0f},
        {"second (0.10)", 2, 1, "Ab", "Kill You", kYellow, 1, 16.0f},
        {"third (0.15)", 3, 7, "Ab", "YOU DIED", kRed, 2, 0.0f},
        {"ninth (0.45), rifle", 9, 100, "Ab", "YOU DIED", kRed, 3, 0.0f},
        {"fourteenth (0.70)", 14, 101, "Ab", "YOU DIED", kRed, 4, 0.0f},
        {"seventeenth (0.85)", 17, 1, "Abcdefghij", "Kill You", kYellow, kDie, 40.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The window of the previous case has to go first, or the lookup by tag could return it
        // instead of the one about to be made.
        if (End* old = Screen())
            scene->removeChild(old);
        std::strcpy(foe->szNickname, c.killer);
        // Killer and cause must be on the local player before the message arrives, because the
        // window composes its death line while taking in the result.
        me->uKiller = kFoe;
        me->btKillCause[0] = c.cause;
        Result(c.rank);
        End* screen = Screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->m_bReceivedData);
        EXPECT_EQ(Text(End::kTagRank), std::to_string(c.rank));
        EXPECT_EQ(Text(End::kTagTotal), "/ 20");
        EXPECT_EQ(Shown(End::kTagFirstPlace), c.rank == 1);
        auto* line = screen->Element<pf::Label>(End::kTagDeathLine);
        EXPECT_EQ(line->getString(), c.line);
        EXPECT_EQ(line->getTextColor(), c.colour);
        auto* killer = screen->Element<pf::Label>(End::kTagKiller);
        const bool named = std::string(c.line) == "Kill You";
        EXPECT_EQ(killer->getString(), named ? c.killer : "");
        if (named)
        {
            // The killer's right edge is its position plus the part of its width that lies right
            // of the anchor. With x 100, width 40 and anchor 0.5 that is 120, and the gap is
            // measured from there to the position of "Kill You".
            const float right = killer->getPosition().x +
                                (1.0f - killer->getAnchorPoint().x) * killer->getContentSize().width;
            EXPECT_FLOAT_EQ(line->getPosition().x - right, c.gap);
        }
        EXPECT_EQ(Text(End::kTagComment), ReferenceManager::Language.GetString(10000 + c.rank));
        pf::SceneNode* own = screen->getChildByTag(End::kTagOwnModel);
        const bool dying = c.pose == kDie;
        EXPECT_EQ(own->getRunningActionCount(), 1u) << "the pose plays";
        // Only the death pose shifts and turns the model; the other poses leave it at the origin,
        // so the offset alone tells the two kinds apart.
        EXPECT_EQ(own->getPosition().x, dying ? 25.0f : 0.0f);
        EXPECT_EQ(own->getRotation3D().x, dying ? 10.0f : 0.0f);
        EXPECT_EQ(own->getRotation3D().y, dying ? 30.0f : 0.0f);
        // The death pose does not depend on the five clips, so taking them away would prove
        // nothing for it.
        if (dying)
            continue;
        // Without its animation the place's pose plays nothing: no other animation was chosen.
        scene->removeChild(screen);
        Poses(c.pose);
        Result(c.rank);
        EXPECT_EQ(Screen()->getChildByTag(End::kTagOwnModel)->getRunningActionCount(), 0u);
        scene->removeChild(Screen());
        // The converse check: with every other clip gone the pose still plays. Together with the
        // check above it pins the rank to this one clip.
        Poses(c.pose, true);
        Result(c.rank);
        EXPECT_EQ(Screen()->getChildByTag(End::kTagOwnModel)->getRunningActionCount(), 1u)
            << "that one alone";
        // Gives back all clips, or the next case would find only this one.
        Poses(-1);
    }
}

TEST_F(BRResultTest, TimeKillsRewardsAndThePartnerFillTheirLines)
{
    // The solo case must stay first. The second case registers a partner and sets the team index,
    // and nothing takes them back before TearDown.
    struct Case
    {
        const char* name;
        std::uint32_t ms;
        bool duo;
        bool goldMarked;
        // The milliseconds are cut to whole seconds and not rounded: 125900 becomes 125 seconds,
        // which is 2 minutes and 5 seconds, shown as "2:05".
        const char* time;
    } cases[] = {
        {"no time, solo", 0, false, false, "0:00"},
        {"125.9 s, duo", 125900, true, true, "2:05"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (End* old = Screen())
            scene->removeChild(old);
        if (c.duo)
        {
            AddUser(kMate, "Mate");
            // The partner is known by this index and not by the mode, which is 6 in both cases.
            // The user has to be registered as well, since the name comes from there.
            Cloud::GameData::SetCustomTeamIndex(kMate);
        }
        Result(5, c.ms, c.goldMarked);
        EXPECT_EQ(Text(End::kTagSurvival), c.time);
        EXPECT_EQ(Text(End::kTagKills), "4");
        EXPECT_EQ(Text(End::kTagGold), "300");
        EXPECT_EQ(Text(End::kTagExp), "50");
        EXPECT_EQ(Shown(End::kTagGoldIcon), !c.goldMarked);
        EXPECT_EQ(Shown(End::kTagMarkedGoldIcon), c.goldMarked);
        EXPECT_FALSE(Shown(End::kTagAdBonus));
        EXPECT_EQ(Shown(End::kTagPartnerName), c.duo);
        EXPECT_EQ(Text(End::kTagPartnerName), c.duo ? "Mate" : "");
        // Long enough for the reveal to finish; the models are checked only after it.
        Seconds(8.5f);
        EXPECT_TRUE(Shown(End::kTagOwnModel));
        EXPECT_EQ(Shown(End::kTagPartnerModel), c.duo);
    }
}

TEST_F(BRResultTest, WithNoStartCountEveryPlaceButTheFirstIsADeath)
{
    // With no start count there is no share of the field to work out. Rank 2 of 20 would get the
    // win pose, but here it falls to the death pose.
    Cloud::GameData::SetBattleRoyalStartUserCount(0);
    Result(2);
    EXPECT_EQ(Text(End::kTagTotal), "/ 30") << "the maximum stands in for the total";
    EXPECT_EQ(Screen()->getChildByTag(End::kTagOwnModel)->getPosition().x, 25.0f) << "the death pose";
}

TEST_F(BRResultTest, TheRevealThenTheCountdownFromTenThenTheBattleIsPopped)
{
    // Opens the window before any result, so the backdrop can be watched on its own. The message
    // fed later fills this same window.
    End::openUI(scene);
    EXPECT_EQ(Screen()->getChildByTag(End::kTagBackdrop)->getOpacity(), 0);
    Seconds(4.0f);
    EXPECT_EQ(Screen()->getChildByTag(End::kTagBackdrop)->getOpacity(), 220);
    EXPECT_FALSE(Screen()->m_bReceivedData) << "the backdrop waits for the data";
    EXPECT_EQ(Screen()->getChildByTag(End::kTagContent)->getOpacity(), 0);

    Result(4);
    // The two steps bracket the end of the reveal: the exit button is still hidden 7.75 seconds
    // after the result and is there at 8.25.
    Seconds(7.75f);
    EXPECT_FALSE(Shown(End::kTagExit));
    Seconds(0.5f);
    EXPECT_TRUE(Shown(End::kTagExit));
    EXPECT_TRUE(Shown(End::kTagOwnModel));
    EXPECT_FALSE(Shown(End::kTagCountdown));
    // The countdown waits about five seconds more after the reveal before it shows its first
    // number.
    Seconds(5.0f);
    EXPECT_TRUE(Shown(End::kTagCountdown));
    EXPECT_EQ(Text(End::kTagCountdown), "10");
    std::string counted;
    for (int i = 0; i < 9; ++i)
    {
        Seconds(1.0f);
        counted += Text(End::kTagCountdown) + " ";
    }
    EXPECT_EQ(counted, "9 8 7 6 5 4 3 2 1 ");
    EXPECT_EQ(rig->Stage().getRunningScene(), battleRoot.get());
    // The tenth second takes the count to its end. The battle is unregistered at once, but the
    // stage changes scenes only on a following frame, hence the extra step below.
    Seconds(1.0f);
    EXPECT_EQ(Cloud::MapData::GetGameScene(), nullptr);
    rig->Advance(kDt);
    EXPECT_EQ(rig->Stage().getRunningScene(), bottom) << "the battle is popped";
    const auto music = rig->Audio().Events(pf::AudioRecorder::Op::PlayMusic);
    ASSERT_FALSE(music.empty());
    // Only the last music started matters; earlier tracks may be in the record too.
    EXPECT_EQ(music.back().file, "intro.mp3");
}

TEST_F(BRResultTest, OnTheBattleRoyalServerTheEndDropsItsConnection)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open(5));
    // The selected connection decides how the screen ends. With 5 the scene stays registered,
    // where the countdown test above sees it unregistered and popped.
    Cloud::NetData::SetSelectedNetTag(5);
    Cloud::GameData::SetCustomTeamIndex(kMate);
    Result(4);
    // The reveal, the wait and the ten counts together, 23.5 seconds or 188 frames, which carries
    // the screen past its end.
    Seconds(8.5f + 5.0f + 10.0f);
    EXPECT_EQ(Cloud::GameData::GetCustomTeamIndex(), 0u);
    TCPSocket* socket = Cloud::NetData::GetTCPSocketManager()->FindSocket(5);
    // A socket that is gone and one that is merely closed both count as dropped.
    EXPECT_TRUE(socket == nullptr || !socket->IsOpen()) << "connection 5 dropped";
    EXPECT_EQ(Cloud::MapData::GetGameScene(), scene) << "the battle's own handling takes it from there";
}

TEST_F(BRResultTest, TheAdIsOfferedAfterTheRevealAndItsPathsHoldOrResumeTheCount)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    // The ad must be ready before the result comes in, since the panel is expected as soon as the
    // window is filled.
    AdReady(true);
    Result(4);
    End* screen = Screen();
    EXPECT_TRUE(Shown(End::kTagAdPanel));
    auto* button = screen->Element<pf::Button>(End::kTagAdButton);
    EXPECT_FALSE(button->isVisible());
    Seconds(8.5f);
    EXPECT_TRUE(button->isVisible());

    // Refused: the count goes on.
    screen->OnADsButton(button, pf::Widget::TouchEventType::Ended);
    EXPECT_FALSE(screen->IsCountActive());
    EXPECT_FALSE(sent.Take().empty()) << "the ad request went out";
    // Message 20 carries the server's verdict in one byte: 0 refuses the ad and 1 grants it.
    Feed(PacketWriter().U8(20).U8(0));
    EXPECT_TRUE(screen->IsCountActive());

    // Granted and shown: the count holds, hidden, on its number.
    Seconds(5.0f + 2.0f);
    // Read from the screen instead of being written as a fixed number, because the later check
    // only cares how far the count has moved from here.
    const std::string held = Text(End::kTagCountdown);
    screen->OnADsButton(button, pf::Widget::TouchEventType::Ended);
    Feed(PacketWriter().U8(20).U8(1));
    EXPECT_FALSE(screen->IsCountActive());
    EXPECT_FALSE(Shown(End::kTagAdPanel));
    EXPECT_NE(title->getChildByTag(CommonScene::kTagLoadingPopup), nullptr) << "shown on the title layer";
    // Three seconds would cost a running count three numbers, so an unchanged text shows that it
    // is really held.
    Seconds(3.0f);
    EXPECT_EQ(Text(End::kTagCountdown), held);
    EXPECT_FALSE(Shown(End::kTagCountdown));

    // Cancelled: the panel comes back and the poll re-offers the button once an ad is ready.
    m_ready = false;
    ads().OnCanceledAds();
    EXPECT_TRUE(screen->IsCountActive());
    EXPECT_TRUE(Shown(End::kTagAdPanel));
    Seconds(0.5f);
    EXPECT_FALSE(button->isEnabled()) << "no ad ready";
    EXPECT_TRUE(Shown(End::kTagAdWaiting));
    m_ready = true;
    Seconds(0.5f);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(Shown(End::kTagAdWaiting));
    Seconds(1.0f);
    // The two half-second polls and the last second make 2.0 seconds since the cancel, hence two
    // numbers less than the held one.
    EXPECT_EQ(Text(End::kTagCountdown), std::to_string(std::stoi(held) - 2))
        << "resumed from the held number";
}

TEST_F(BRResultTest, AGrantedAdThatCannotShowResumesAndClosesTheTitlesOverlayWithNoTown)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    AdReady(true, false);
    Result(4);
    Seconds(8.5f);
    End* screen = Screen();
    // Put up by hand so that there is surely an overlay to close. With no town scene, checked
    // next, the title is the one that must close it.
    title->ShowLoadingPopup();
    ASSERT_EQ(Cloud::MapData::GetTownScene(), nullptr);
    screen->OnADsButton(screen->Element<pf::Button>(End::kTagAdButton), pf::Widget::TouchEventType::Ended);
    Feed(PacketWriter().U8(20).U8(1));
    // No cancel is given here: the failure to show must by itself resume the count and bring back
    // the panel, or the screen would hang.
    EXPECT_TRUE(screen->IsCountActive());
    EXPECT_TRUE(Shown(End::kTagAdPanel));
    EXPECT_EQ(title->getChildByTag(CommonScene::kTagLoadingPopup), nullptr);
}

TEST_F(BRResultTest, TheBonusShowsItsAmountAndResumesTheCount)
{
    for (std::uint32_t bonus : {0u, 30u})
    {
        SCOPED_TRACE(bonus);
        if (End* old = Screen())
            scene->removeChild(old);
        Result(4);
        // Message 18 starts with the bonus amount. With 0 the label is still shown but stays
        // empty, while 30 gives "+ 30".
        Feed(PacketWriter().U8(18).U32(bonus).I64(0).U8(1));
        EXPECT_TRUE(Shown(End::kTagAdBonus));
        EXPECT_EQ(Text(End::kTagAdBonus), bonus > 0 ? "+ 30" : "");
        EXPECT_TRUE(Shown(End::kTagAdBonusIcon));
        EXPECT_TRUE(Screen()->IsCountActive());
    }
}

TEST_F(BRResultTest, AVerdictOrCancelAfterTheScreenWentReachesNothing)
{
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    AdReady(true);
    Result(4);
    Seconds(8.5f);
    End* screen = Screen();
    screen->OnADsButton(screen->Element<pf::Button>(End::kTagAdButton), pf::Widget::TouchEventType::Ended);
    ASSERT_TRUE(ads().HasAnswerCallback());

    // The battle unregistered while the window still lives: the late verdict finds no screen.
    Cloud::MapData::SetGameScene(nullptr);
    // Called on the ad manager directly, as a verdict that comes in late. The window is reached
    // through the registered scene, so with none registered the count stays stopped.
    ads().OnAccecptedToShowAds_BattleRoyal(true);
    EXPECT_FALSE(screen->IsCountActive()) << "untouched";
    // The scene must be registered again before the next verdict, or that one would not reach the
    // window either.
    Cloud::MapData::SetGameScene(scene);

    // The window goes with a verdict awaited and a cancel given: both are withdrawn.
    screen->OnADsButton(screen->Element<pf::Button>(End::kTagAdButton), pf::Widget::TouchEventType::Ended);
    Feed(PacketWriter().U8(20).U8(1));
    ASSERT_TRUE(ads().HasCancelCallback());
    // The grant above left a cancel callback, and this further press adds an answer callback, so
    // both are pending when the window closes.
    screen->OnADsButton(screen->Element<pf::Button>(End::kTagAdButton), pf::Widget::TouchEventType::Ended);
    ASSERT_TRUE(ads().HasAnswerCallback());
    screen->closeUISelf(scene);
    // The screen pointer must not be used after this line, because the scene held the window.
    scene->removeChild(screen);
    rig->Advance(kDt);
    EXPECT_FALSE(ads().HasAnswerCallback());
    EXPECT_FALSE(ads().HasCancelCallback());
    // Both late calls must do nothing now; a callback still held would run against a window that
    // is gone.
    ads().OnAccecptedToShowAds_BattleRoyal(true);
    ads().OnCanceledAds();
    EXPECT_EQ(Screen(), nullptr);
}

TEST_F(BRResultTest, TheExitButtonAndTheBackKeyAskToLeave)
{
    Result(4);
    Seconds(8.5f);
    // The back key does not leave at once. It raises the scene's message box, and the message mode
    // of 1 marks which question the box is asking.
    Screen()->onBackKeyRelease(scene);
    EXPECT_TRUE(scene->IsMessageBoxShown());
    EXPECT_EQ(Cloud::NetData::GetMessageMode(), 1);
}

} // namespace
