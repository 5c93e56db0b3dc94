// The match-end popup chain along its road: the end-of-match and match-result messages store the ranks,
// grades and league points, the banner hands over to the end screen, the end screen shows the chain, and
// the chain shows the rank, grade and league popups and the guide's unlock notice whose conditions hold,
// moving the hero preview between them; outside touches close a popup only once it may close.
#include "MapViewFixture.h"

#include "Cloud/CharData.h"
#include "Common/GameSessionData.h"
#include "Guide/GuideSystem.h"
#include "Mode/ModeMgr.h"
#include "Ranking/LeagueGrade.h"
#include "Reference/ReferenceManager.h"
#include "UI/Foundation/UIMediatorGame.h"
#include "UI/Game/GameEnd/UIGameEndLevelUpPopup.h"
#include "UI/Game/GameEnd/UIGameEndPopupTrail.h"
#include "UI/Help/UIGuideUnlockModeNotice.h"
#include "UI/Preview/PreviewCharacter.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilLanguage.h"
#include "support/LayoutBuilder.h"
#include "support/LoginResultWriter.h"
#include "support/PacketWriter.h"

#include "pf/Input.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"
#include "pf/Widgets.h"
#include "support/GuideState.h"

#include <string>
#include <vector>

namespace battletest
{
namespace
{

using testsupport::LayoutBuilder;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;
using Tag = UITag::Game;

// The account's number and the one written into the match result; they must agree for the result
// to reach the local player.
constexpr unsigned int kMe = 7;

// An end screen that only shows: the chain is shown by the test as the normal and league screens do.
class PlainEndScreen : public IUserInterface
{
public:
    // Loads no layout and only marks itself ready, so the end screens replaced by this class
    // depend on no layout file.
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
};

// Drives the chain from outside: a test sets the ranks before the match, feeds the server
// messages, lets the banner run out on the rig's clock and shows the chain. From then on it
// advances time, touches the screen and looks at which popups are displayed. Times in the tests
// count from the moment the chain is shown.
class GameEndChainTest : public MapViewFixture
{
protected:
    // The order matters: the layouts and the replaced registry rows have to be in place before the
    // mediator is built and the chain is fetched from it.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        WriteLayouts();
        for (Tag tag : {Tag::UIGameEndNormal, Tag::UIGameEndClan, Tag::UIGameEndLeague})
            for (auto& row : UIMediatorGame::Table())
                if (row.first == tag)
                    row.second.funcCreate = [] { return UIFactory::CreateUI<PlainEndScreen>(); };

        SetAccount();
        me->btChar = 3;
        // Tag 2 selects the game server, whose match end carries ranks; EndOnLeagueServer switches
        // to 8.
        Cloud::NetData::SetSelectedNetTag(2);
        Cloud::MapData::SetStageType(0);
        Cloud::MapData::SetGameScene(scene);
        scene->InitEventListeners();
        GameScene::mediator = new UIMediatorGame(scene);
        chain = GameScene::mediator->GetValidUI<UIGameEndPopupTrail>(Tag::UIGameEndPopupTrail);

        // The fixture's references keep the clips alive while CharData is given plain pointers to
        // them. TearDown takes those pointers back before the references go.
        ranking = pf::Ref<pf::Clip3D>(pf::Clip3D::create("ranking.c3b"));
        levelUp = pf::Ref<pf::Clip3D>(pf::Clip3D::create("levelup.c3b"));
        lose = pf::Ref<pf::Clip3D>(pf::Clip3D::create("lose.c3b"));
        Cloud::CharData::SetRankingAnimation(ranking.get());
        Cloud::CharData::SetLevelUpAnimation(levelUp.get());
        Cloud::CharData::SetLoseAnimation(lose.get());
        // Guide progress and session data are static, so they are cleared here as well as in
        // TearDown, whatever ran before.
        testsupport::ResetGuide();
        GameSessionData::ClearSession();
        Cloud::GameData::SetGameState(1);
    }

    void TearDown() override
    {
        Cloud::CharData::SetRankingAnimation(nullptr);
        Cloud::CharData::SetLevelUpAnimation(nullptr);
        Cloud::CharData::ClearLoseAnimation();
        // Puts back the registry rows that SetUp replaced; the table is static and would otherwise
        // give later tests the plain end screens.
        UIMediatorGame::ResetTable();
        ReferenceManager::UnlockMode.Release();
        // Rebuilds the game-count keys from the emptied table, so that no key from AddUnlockStepAt
        // is left behind.
        ReferenceManager::UnlockMode.MakeGameCountRewardKey();
        testsupport::ResetGuide();
        GameSessionData::ClearSession();
        MapViewFixture::TearDown();
    }

    // The player plays hero 3, whose record is the third; a login's record replaces these.
    void SetAccount()
    {
        MyClientData& account = *Common::GetMyClientData();
        account.uUserSeq = kMe;
        account.btCurrentChar = 3;
        // Heroes count from 1 and records from 0, so hero 3 sits at index 2. Tests write the
        // ranks, experience and grade of before the match through this pointer.
        record = &account.stRecord[2];
        record->btChar = 3;
    }

    void WriteLayouts()
    {
        // Every picture node shares one image and rectangle, since the tests check text, lists and
        // visibility and not the artwork.
        const std::vector<LayoutBuilder::Key> picture = {
            {"ImageFilePath", LayoutBuilder::Str("basic2_a8.pvr.ccz")}, {"ImageRect", "[0, 0, 100, 40]"}};
        LayoutBuilder banner;
        for (const char* name : {"Background", "Team", "Result", "Draw", "SoloResult"})
            banner.Add("Sprite", name, picture);
        banner.Hierarchy("this", {"Background"});
        ASSERT_TRUE(banner.WriteTo(m_rig.FixtureDir(), "GameResult"));
        LayoutBuilder popup;
        popup.Add("Sprite", "Background", picture).Add("Sprite", "CharIcon", picture);
        // The strip that the rank, grade and league popups fill and scroll; Numbers and CentredOn
        // read it through GetSlotList.
        popup.Add("ListView", "SlotList", {{"Size", "[150, 210]"}, {"DirectionIndex", "1"}});
        popup.Hierarchy("this", {"Background", "CharIcon", "SlotList"});
        ASSERT_TRUE(popup.WriteTo(m_rig.FixtureDir(), "GameEndLvUpPopup"));
        LayoutBuilder notice;
        for (const char* name : {"TitleSprite", "AllMapSprite", "MapSprite"})
            notice.Add("Scale9Sprite", name, picture);
        notice.Add("Sprite", "BeamLight", picture);
        notice.Add("Label", "UnlockModeLabel",
                   {{"FontSize", "20"}, {"FontFilePath", LayoutBuilder::Str("Default")}});
        notice.Hierarchy("this",
                         {"BeamLight", "TitleSprite", "AllMapSprite", "MapSprite", "UnlockModeLabel"});
        ASSERT_TRUE(notice.WriteTo(m_rig.FixtureDir(), "GuideUnlockModeNotice"));
    }

    void Feed(const Bytes& message)
    {
        // The first byte of the message is also passed as its type, so a message must not be
        // empty. The tag passed here stays 2 even for a league match; the selected tag and the
        // body are what differ there.
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(message.data()),
                                    static_cast<int>(message.size()), message[0], 1);
    }
    // The game server's match result with the local player's experience, then its match end with the
    // ranks after the match; the ranks before are the record's.
    void EndOnGameServer(unsigned int totalRank, unsigned int heroRank, int exp = 0)
    {
        // The result goes first so that the experience is already counted when the match end
        // arrives. With the default of 0 the grade stays as it was and only the ranks can open a
        // popup.
        Result(exp);
        Feed(PacketWriter().U8(70).U8(3).I32(0).U8(5).U8(1).U32(totalRank).U32(heroRank).Bytes());
    }
    // The match result with the local player's experience.
    void Result(int exp)
    {
        // The experience is written as a signed value, so a test can also take experience away, as
        // the lower-grade case does with -500000.
        Feed(PacketWriter()
                 .U8(83)
                 .U32(kMe)
                 .U32(0)
                 .U8(1)
                 .U32(kMe)
                 .U32(0)
                 .I32(0)
                 .I32(exp)
                 .I32(0)
                 .U8(0)
                 .U8(0)
                 .Bytes());
    }
    void EndOnLeagueServer(short gain)
    {
        // The selected tag stays at 8 afterwards, so a league case comes last in a test that also
        // feeds game server results.
        Cloud::NetData::SetSelectedNetTag(8);
        Feed(PacketWriter().U8(70).U8(3).I32(0).I16(gain).Bytes());
    }
    // The banner's 2.65 s, then the end screen shows the chain.
    void OpenChain()
    {
        // 2.7 s is just past the banner's end. The chain is shown after that wait, so the popups'
        // own timers start at zero here.
        m_rig.AdvanceTime(2.7f);
        GameScene::mediator->Show(Tag::UIGameEndPopupTrail, true);
    }

    // Finds a popup by its type: 0 total rank, 1 hero rank, 2 grade, 3 league grade up, 4 league
    // grade down. The cast skips the guide notice, which sits in the same list but is another
    // class. Gives null if the chain holds no such popup.
    UIGameEndLevelUpPopup* Popup(int type) const
    {
        for (IUserInterface* popup : chain->GetPopups())
            if (auto* levelUp = dynamic_cast<UIGameEndLevelUpPopup*>(popup);
                levelUp && levelUp->GetType() == type)
                return levelUp;
        return nullptr;
    }
    GuideSystem::UIGuideUnlockModeNotice* Notice() const
    {
        for (IUserInterface* popup : chain->GetPopups())
            if (auto* notice = dynamic_cast<GuideSystem::UIGuideUnlockModeNotice*>(popup))
                return notice;
        return nullptr;
    }
    // The popups displayed now, by chain index.
    std::vector<int> Displayed() const
    {
        // The result is in ascending order with 5 for the guide notice, so comparing it with a
        // single index also proves that no other popup is open.
        std::vector<int> out;
        for (int type = 0; type < 5; ++type)
            if (Popup(type) != nullptr && Popup(type)->IsDisplayed())
                out.push_back(type);
        if (Notice() != nullptr && Notice()->IsDisplayed())
            out.push_back(5);
        return out;
    }
    static std::vector<std::string> Numbers(const UIGameEndLevelUpPopup& popup)
    {
        std::vector<std::string> out;
        // Reads the strip in item order. Each item must carry a label under kSlotLabelTag, since
        // the cast result is used unchecked.
        for (pf::SceneNode* slot : popup.GetSlotList()->getItems())
            out.push_back(dynamic_cast<pf::Label*>(slot->getChildByTag(UIGameEndLevelUpPopup::kSlotLabelTag))
                              ->getString());
        return out;
    }
    static std::vector<std::string> Range(int first, int last)
    {
        std::vector<std::string> out;
        for (int i = first; i <= last; ++i)
            out.push_back(std::to_string(i));
        return out;
    }
    // Whether the list sits where a jump to the item, centred, puts it.
    static bool CentredOn(pf::ListView* list, int index)
    {
        const pf::Float2 at = list->getInnerContainerPosition();
        // Lets the list itself work out the target by jumping there, then puts the old position
        // back, so that the check does not disturb a running scroll.
        list->jumpToItem(index, pf::Float2(0.5f, 0.5f), pf::Float2(0.5f, 0.5f));
        const pf::Float2 wanted = list->getInnerContainerPosition();
        list->setInnerContainerPosition(at);
        return std::abs(at.x - wanted.x) < 0.01f && std::abs(at.y - wanted.y) < 0.01f;
    }
    void TouchOutside()
    {
        // A press and release near the screen's corner, clear of the popups. Whether it closes
        // anything depends on the time the open popup has been up.
        m_rig.TouchBegin(3, pf::Float2(2.0f, 2.0f));
        m_rig.TouchEnd(3, pf::Float2(2.0f, 2.0f));
    }
    void SetRanks(unsigned int total, unsigned int hero)
    {
        // These are the ranks before the match and must be written before the messages are fed,
        // because the match end replaces them with the new ones.
        record->uTotalRank = total;
        record->uCharRank = hero;
    }
    void AddUnlockStepAt(std::uint8_t games)
    {
        StUnlockModeData* rows = ReferenceManager::UnlockMode.AllocUnlockMode(11, 1, 11);
        ASSERT_NE(rows, nullptr);
        // The second value is the number of games at which the row unlocks its mode. The key is
        // built after the insert, because it is what finds the row by game count.
        ReferenceManager::UnlockMode.InsertItem(0, StUnlockModeData{1, games, 0, 0, 1});
        ASSERT_TRUE(ReferenceManager::UnlockMode.MakeGameCountRewardKey());
    }

    UIGameEndPopupTrail* chain = nullptr;
    GameRecord* record = nullptr;
    pf::Ref<pf::Clip3D> ranking, levelUp, lose;
};

TEST_F(GameEndChainTest, NothingHoldsAndTheChainHidesAtOnce)
{
    // The ranks before and after are equal and no experience or guide step is added, so no popup
    // has a reason to open.
    SetRanks(100, 10);
    EndOnGameServer(100, 10);
    OpenChain();
    EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
    EXPECT_TRUE(Displayed().empty());
    EXPECT_FALSE(scene->isPopupOpened());
    EXPECT_FALSE(GuideSystem::GetReturnToTown());
}

// A strip begins one better than the new rank and runs to the previous rank, with at most 30
// numbers. From 8 to 5 it holds 4 to 8. From 34 to 5 it stops at 33, so the previous rank itself
// does not fit.
TEST_F(GameEndChainTest, RankStripsFromTheNewRankToThePrevious)
{
    struct Case
    {
        unsigned int before; // 0: unranked
        unsigned int after;
        std::vector<std::string> numbers;
    } cases[] = {
        {8, 5, Range(4, 8)},
        {0, 1, Range(0, 29)},  // unranked before: 10001
        {34, 5, Range(4, 33)}, // the previous rank is first + 30: still 30 numbers
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.before << " to " << c.after);
        // The hero rank stays at 10 on both sides, which keeps the hero rank popup out of these
        // cases.
        SetRanks(c.before, 10);
        // The earlier round has already ended a match, so the state goes back to 1 before the next
        // messages.
        Cloud::GameData::SetGameState(1);
        EndOnGameServer(c.after, 10);
        OpenChain();
        ASSERT_EQ(Displayed(), std::vector<int>{0});
        UIGameEndLevelUpPopup& popup = *Popup(0);
        EXPECT_EQ(Numbers(popup), c.numbers);
        pf::ListView* list = popup.GetSlotList();
        const pf::Float2 bottom = list->getInnerContainerPosition();
        m_rig.AdvanceTime(0.45f);
        EXPECT_EQ(list->getInnerContainerPosition(), bottom) << "the strip starts on the previous rank";
        m_rig.AdvanceTime(3.2f);
        // The new rank is item 1 and not 0, because item 0 holds the rank one better than it.
        EXPECT_TRUE(CentredOn(list, 1)) << "and ends on the new rank";
        EXPECT_EQ(popup.getChildByTag(UIGameEndPopupTrail::kRenderTargetTag), chain->GetRenderTarget());
        EXPECT_EQ(chain->GetPreview()->GetAnimationKey(), 150);
        m_rig.AdvanceTime(2.6f); // closes itself at 6 s
        EXPECT_TRUE(Displayed().empty());
        EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
        // The popup and the chain have closed by themselves, but the end screen is still up and
        // has to go before the next round.
        GameScene::mediator->Hide(Tag::UIGameEndNormal);
    }
}

TEST_F(GameEndChainTest, GradeAndLeaguePopups)
{
    const unsigned int exp = 500000;
    const unsigned char high = UtilGrade::GetGrade(exp);
    ASSERT_GT(high, 1);
    struct Case
    {
        const char* name;
        bool league;
        int type;
        int key;
        int from; // strip items
        int to;
    };
    // Normal grade lower than before: the grade popup still shows, with the level-up animation.
    {
        SCOPED_TRACE("grade lower");
        // Equal ranks before and after keep the two rank popups out, so the grade popup stands
        // alone.
        SetRanks(5, 5);
        record->uExp = exp;
        record->btNormalGrade = high;
        // Taking away the whole 500000 leaves no experience, so the grade falls from high to 0 and
        // the strip has to scroll all the way to its first item.
        EndOnGameServer(5, 5, -static_cast<int>(exp));
        ASSERT_EQ(record->btNormalGrade, 0);
        OpenChain();
        ASSERT_EQ(Displayed(), std::vector<int>{2});
        pf::ListView* list = Popup(2)->GetSlotList();
        EXPECT_EQ(list->getItemCount(), 37u);
        EXPECT_TRUE(CentredOn(list, high)) << "starts on the grade before";
        m_rig.AdvanceTime(3.6f);
        EXPECT_TRUE(CentredOn(list, 0));
        EXPECT_EQ(chain->GetPreview()->GetAnimationKey(), 152);
        m_rig.AdvanceTime(3.0f);
        EXPECT_TRUE(Displayed().empty());
    }
    // League grade lower: the grade-down popup with the lose animation.
    {
        SCOPED_TRACE("league down");
        MyClientData& account = *Common::GetMyClientData();
        // Starting on the lowest point of grade 5 means that any loss leaves the grade; 150 points
        // down lands in grade 4.
        account.iLeaguePoint = LeagueMatch::Grade::GetMinPointOfGrade(5);
        Cloud::GameData::SetGameState(1);
        EndOnLeagueServer(-150);
        ASSERT_EQ(account.btLeagueGrade, 4);
        OpenChain();
        ASSERT_EQ(Displayed(), std::vector<int>{4});
        pf::ListView* list = Popup(4)->GetSlotList();
        EXPECT_EQ(list->getItemCount(), 21u);
        EXPECT_TRUE(CentredOn(list, 5));
        m_rig.AdvanceTime(3.6f);
        EXPECT_TRUE(CentredOn(list, 4));
        // The animation tells the cases apart: 150 for a better rank, 152 for the grade popup even
        // when the grade falls, and 151 for a lost league grade.
        EXPECT_EQ(chain->GetPreview()->GetAnimationKey(), 151);
        m_rig.AdvanceTime(3.0f);
        EXPECT_TRUE(Displayed().empty());
    }
}

TEST_F(GameEndChainTest, OnlyTheGuideNoticeIsTheFirstPopup)
{
    AddUnlockStepAt(3);
    testsupport::LoginSnapshot login;
    login.guideStage = 1;
    login.guideGames = 2; // the match end counts the third game
    testsupport::ReceiveLogin(login);
    // The login has replaced the account's records, so the hero and the record pointer are set
    // again before the ranks are written.
    SetAccount();
    SetRanks(5, 5);
    EndOnGameServer(5, 5);
    ASSERT_EQ(GuideSystem::GetGuideInfo().btGameCount, 3);
    OpenChain();
    ASSERT_EQ(Displayed(), std::vector<int>{5});
    GuideSystem::UIGuideUnlockModeNotice& notice = *Notice();
    EXPECT_TRUE(notice.IsFirstPopup());
    const std::string label = notice.Get<pf::Label>("UnlockModeLabel")->getString();
    EXPECT_EQ(label, UtilLanguage::Format("%s %s !", ReferenceManager::Language.GetString(9508),
                                          Mode::Mgr::GetGameModeString(0)))
        << "the row of the third game unlocks mode 0";
    EXPECT_TRUE(GuideSystem::GetReturnToTown());
    EXPECT_TRUE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail)) << "the chain stays";

    // As the first popup, the notice waits 3 s and may close 1.5 s later, at 4.5 s. The touch at
    // 4.3 s is therefore ignored and the one at 4.6 s closes it.
    m_rig.AdvanceTime(4.3f);
    TouchOutside();
    EXPECT_TRUE(notice.IsDisplayed()) << "it waits 3 s first, then may close 1.5 s after its sound";
    m_rig.AdvanceTime(0.3f);
    TouchOutside();
    EXPECT_FALSE(notice.IsDisplayed());
}

TEST_F(GameEndChainTest, TheGuideNoticeAfterALevelUpStartsAtOnceAndEndsTheGuide)
{
    AddUnlockStepAt(3);
    testsupport::LoginSnapshot login;
    login.guideStage = 2;
    login.guideGames = 2;
    login.guideEndGames = 3; // the third game is the last of the guide
    testsupport::ReceiveLogin(login);
    SetAccount();
    // Only the total rank improves, 8 to 5, while the hero rank stays at 5, so one rank popup
    // comes before the notice.
    SetRanks(8, 5);
    EndOnGameServer(5, 5);
    OpenChain();
    ASSERT_EQ(Displayed(), std::vector<int>{0});
    m_rig.AdvanceTime(4.5f);
    TouchOutside();
    // The next popup opens shortly after the previous one closes and not in the same instant, so
    // the test waits before looking.
    m_rig.AdvanceTime(0.25f);
    ASSERT_EQ(Displayed(), std::vector<int>{5});
    GuideSystem::UIGuideUnlockModeNotice& notice = *Notice();
    EXPECT_FALSE(notice.IsFirstPopup());
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 3) << "the end count was reached";
    EXPECT_NE(GuideSystem::GetGuideInfo().llEndDate, 0);

    // Coming second, the notice skips the 3 s wait. Had it waited, the touch about 2 s after
    // opening would still be ignored.
    m_rig.AdvanceTime(1.0f);
    TouchOutside();
    EXPECT_TRUE(notice.IsDisplayed()) << "not closable 1 s after its sound";
    m_rig.AdvanceTime(1.0f);
    TouchOutside();
    EXPECT_FALSE(notice.IsDisplayed()) << "closable from 1.5 s";
}

TEST_F(GameEndChainTest, TheGuideNoticeHidesItselfAfterThreeAndAHalfSeconds)
{
    AddUnlockStepAt(3);
    testsupport::LoginSnapshot login;
    login.guideStage = 2;
    login.guideGames = 2;
    // The third game is short of the guide's end count of 10, so the stage stays at 2, unlike in
    // the test where the end count is 3.
    login.guideEndGames = 10;
    testsupport::ReceiveLogin(login);
    SetAccount();
    SetRanks(5, 5);
    EndOnGameServer(5, 5);
    OpenChain();
    ASSERT_EQ(Displayed(), std::vector<int>{5});
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 2);
    // The 3 s wait and 3.5 s on show end at 6.5 s, so the notice is still up at 6.3 s and gone at
    // 6.6 s without a touch.
    m_rig.AdvanceTime(6.3f);
    EXPECT_TRUE(Notice()->IsDisplayed());
    m_rig.AdvanceTime(0.3f);
    EXPECT_FALSE(Notice()->IsDisplayed()) << "3 s late, then 3.5 s shown";
}

TEST_F(GameEndChainTest, OutsideTouchesCloseOnlyOnceAPopupMayClose)
{
    // Both ranks improve, 8 to 5 and 20 to 12, so two popups queue up, the total rank first and
    // the hero rank after it.
    SetRanks(8, 20);
    EndOnGameServer(5, 12);
    OpenChain();
    ASSERT_EQ(Displayed(), std::vector<int>{0});
    m_rig.AdvanceTime(3.0f);
    TouchOutside();
    EXPECT_EQ(Displayed(), std::vector<int>{0}) << "ignored at 3 s";
    EXPECT_TRUE(Popup(0)->isVisible());
    m_rig.AdvanceTime(1.5f);
    TouchOutside();
    EXPECT_TRUE(Displayed().empty()) << "closed at 4.5 s";
    m_rig.AdvanceTime(0.25f);
    ASSERT_EQ(Displayed(), std::vector<int>{1});
    EXPECT_EQ(chain->GetRenderTarget()->getParent(), Popup(1)) << "the preview came along";
    // The strip starts one better than the new hero rank of 12 and ends on the old one, ten
    // numbers in all.
    EXPECT_EQ(Numbers(*Popup(1)), Range(11, 20));

    // Not the first: it may close after 2 s.
    m_rig.AdvanceTime(1.8f);
    TouchOutside();
    EXPECT_EQ(Displayed(), std::vector<int>{1});
    m_rig.AdvanceTime(0.3f);
    TouchOutside();
    EXPECT_TRUE(Displayed().empty());
    // Closing the last popup does not hide the chain at once; it goes a moment later and takes the
    // scene's popup flag with it.
    m_rig.AdvanceTime(0.3f);
    EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
    EXPECT_FALSE(scene->isPopupOpened());
}

TEST_F(GameEndChainTest, OutOfRangeValuesShowNoEmptyPopup)
{
    // No current hero: the rank and grade popups index no record.
    {
        SCOPED_TRACE("hero 0");
        SetRanks(8, 20);
        EndOnGameServer(5, 12);
        // Records are indexed by hero number minus one, so 0 would point before the first. It is
        // set only after the messages, which still need a valid hero, and put back for the next
        // case.
        Common::GetMyClientData()->btCurrentChar = 0;
        OpenChain();
        EXPECT_TRUE(Displayed().empty());
        Common::GetMyClientData()->btCurrentChar = 3;
    }
    // A current rank of 0 counts as unranked: nothing better than before.
    {
        SCOPED_TRACE("rank 0");
        SetRanks(8, 20);
        Cloud::GameData::SetGameState(1);
        EndOnGameServer(5, 12);
        // Overwrites the new ranks after the match end has stored them, so the popups compare 8
        // and 20 from before the match with 0 now.
        SetRanks(0, 0);
        OpenChain();
        EXPECT_TRUE(Displayed().empty());
    }
    // A league grade past the strip scrolls to the strip's end.
    {
        SCOPED_TRACE("league grade 25");
        Common::GetMyClientData()->iLeaguePoint = 0;
        Cloud::GameData::SetGameState(1);
        EndOnLeagueServer(120);
        // The strip has 21 items, 0 to 20, so a grade of 25 has no item of its own and the list
        // must stop at 20.
        Common::GetMyClientData()->btLeagueGrade = 25;
        OpenChain();
        ASSERT_EQ(Displayed(), std::vector<int>{3});
        m_rig.AdvanceTime(3.6f);
        EXPECT_TRUE(CentredOn(Popup(3)->GetSlotList(), 20));
    }
}

} // namespace
} // namespace battletest

namespace battletest
{
namespace
{

TEST_F(GameEndChainTest, AChainHiddenWithItsScreenStartsNoFurtherPopup)
{
    // The hero rank also improves, so a second popup is waiting when the chain is hidden; without
    // that the test would prove nothing.
    SetRanks(8, 20);
    EndOnGameServer(5, 12);
    OpenChain();
    ASSERT_EQ(Displayed(), std::vector<int>{0});
    m_rig.AdvanceTime(1.0f);
    // The next match's loading hides the end screen, and the end screen hides the chain.
    GameScene::mediator->Hide(Tag::UIGameEndPopupTrail);
    m_rig.AdvanceTime(5.5f); // the open popup closes itself; the hero-rank popup would follow
    EXPECT_TRUE(Displayed().empty());
    EXPECT_FALSE(scene->isPopupOpened());
}

} // namespace
} // namespace battletest

namespace battletest
{
namespace
{

TEST_F(GameEndChainTest, TheNormalEndScreenOpensTheChainAfterTheBanner)
{
    // The registry's own end screens this time.
    UIMediatorGame::ResetTable();
    // The table is reset before the new mediator is built, so that it creates the registry's
    // screens. The chain has to be fetched again because the old pointer belonged to the deleted
    // mediator.
    delete GameScene::mediator;
    GameScene::mediator = new UIMediatorGame(scene);
    chain = GameScene::mediator->GetValidUI<UIGameEndPopupTrail>(Tag::UIGameEndPopupTrail);
    SetRanks(8, 20);
    EndOnGameServer(5, 12);
    // The banner lasts 2.65 s, so nothing is open at 2.6 s and both screens are up at 2.7 s.
    // OpenChain is not used here: the end screen itself must show the chain.
    m_rig.AdvanceTime(2.6f);
    EXPECT_TRUE(Displayed().empty());
    m_rig.AdvanceTime(0.1f);
    EXPECT_TRUE(GameScene::mediator->IsDisplayed(Tag::UIGameEndNormal));
    EXPECT_TRUE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
    ASSERT_EQ(Displayed(), std::vector<int>{0});
    EXPECT_EQ(Numbers(*Popup(0)), Range(4, 8));

    // Hiding the end screen hides the chain; the open popup still closes itself, and nothing follows.
    GameScene::mediator->Hide(Tag::UIGameEndNormal);
    EXPECT_FALSE(GameScene::mediator->IsDisplayed(Tag::UIGameEndPopupTrail));
    // Past the 6 s after which the rank popup closes itself, with time left over for the hero rank
    // popup to appear if the hidden chain still ran.
    m_rig.AdvanceTime(6.5f);
    EXPECT_TRUE(Displayed().empty());
}

} // namespace
} // namespace battletest
