// The title layer as the game service's listener, and its achievements and sign-in help operations.
#include "TitleFixture.h"

#include "Ads/AdManager.h"
#include "App/GameApplication.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClientData.h"

#include "pf/Device.h"
#include "pf/Host.h"
#include "pf/Sound.h"
#include "pf/Widgets.h"

#include "support/SentMessages.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<std::uint8_t>;

// HelpPages() hands out a reference to pages shared by the whole process, so the fixture copies
// them before each test and writes the copy back afterwards. A test may then edit the pages
// freely.
class GameServiceHooksTest : public lobbytest::TitleFixture
{
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        m_savedPages = LobbyScene::HelpPages();
    }
    void TearDown() override
    {
        LobbyScene::HelpPages() = m_savedPages;
        // Ends a rest that the test left behind, since the suspended state is asked through a
        // static call and would carry over into the next test. It runs while m_sent still exists,
        // because ending a rest can send a message.
        LobbyScene::ResumeAliveCheckAfterHelpPage();
        m_sent.reset();
        TitleFixture::TearDown();
    }
    static MyClientData& me() { return *Common::GetMyClientData(); }

    std::unique_ptr<testsupport::SentMessages> m_sent = std::make_unique<testsupport::SentMessages>();
    LobbyScene::LogInHelpPages m_savedPages;
};

TEST_F(GameServiceHooksTest, TheTitleListensToTheService)
{
    EXPECT_EQ(rig->Kit().Listener(), title);
    rig->Kit().FireConnectionStatus(1001);
    EXPECT_EQ(Cloud::NetData::GetGameServiceConnectionStatus(), 1001);
}

TEST_F(GameServiceHooksTest, TheTitleSignsInAndStartsLoadingAnAd)
{
    auto signInCalls = [this]
    {
        std::vector<std::string> calls;
        // Keeps the calls in the order they were made and joins the first argument to the
        // operation, so one comparison covers order, count and argument. A call without arguments
        // stays bare, as "SignOut" does.
        for (const pf::GameServiceKit::Call& call : rig->Kit().Calls())
            if (call.op == "SignIn" || call.op == "SignOut")
                calls.push_back(call.op + (call.args.empty() ? "" : " " + call.args[0]));
        return calls;
    };
    // Signed out at start: a clean sign-out, then sign-in with the service's own screen.
    EXPECT_EQ(signInCalls(), (std::vector<std::string>{"SignOut", "SignIn true"}));
    Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager();
    EXPECT_EQ(Korvanta::AdManager::s_pLobby, static_cast<CommonScene*>(title));
    EXPECT_EQ(rig->Host().CallCount("KorvantaRewardedAd", "Load"), 1);

    // A cancelled ad closes the title's loading overlay.
    title->ShowLoadingPopup();
    ads->OnCanceledAds();
    EXPECT_EQ(title->GetLoadingPopup(), nullptr);

    // A title made while signed in keeps the session; it forgets the ads button of the town before.
    pf::Ref<pf::Button> oldButton(pf::Button::create());
    Cloud::PurchaseData::SetAdsButton(oldButton.get());
    // The signed-in state is set before the recorded calls are cleared, so the list checked below
    // holds only what the second createScene does.
    rig->Kit().SetSignedIn(true);
    rig->Kit().ClearCalls();
    FrameworkScene* again = LobbyScene::createScene(false);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(signInCalls().empty());
    EXPECT_EQ(Cloud::PurchaseData::GetAdsButton(), nullptr);
    ads->ResetForTest();
}

TEST_F(GameServiceHooksTest, ScoreAnswersSetTheVictoryCount)
{
    me().llPlatformScore = 5;
    // The fourth argument decides the outcome: 4 leaves the score state at 0, while 1, sent next,
    // sets it to 1. Neither error touches the score, which stays 5.
    rig->Kit().FireMyScoreError("Victory", 2, 0, 4, "offline");
    EXPECT_EQ(me().btPlatformScoreState, 0); // another error: wins stay uncounted
    EXPECT_EQ(me().llPlatformScore, 5);

    rig->Kit().FireMyScoreError("Victory", 2, 0, 1, "no score yet");
    EXPECT_EQ(me().btPlatformScoreState, 1);
    EXPECT_EQ(me().llPlatformScore, 5);

    // Starts again from an empty record, otherwise the state 1 left by the error answer would hide
    // a score answer that failed to set it.
    me() = MyClientData();
    rig->Kit().FireMyScore("Victory", 2, 0, 37);
    EXPECT_EQ(me().btPlatformScoreState, 1);
    EXPECT_EQ(me().llPlatformScore, 37);
}

TEST_F(GameServiceHooksTest, AchievementsOnlyWhileSignedIn)
{
    rig->Kit().SetSignedIn(false);
    rig->Kit().ClearCalls();
    title->ShowAchievements();
    EXPECT_EQ(rig->Kit().CallCount("ShowAchievements"), 0);
    rig->Kit().SetSignedIn(true);
    title->ShowAchievements();
    EXPECT_EQ(rig->Kit().CallCount("ShowAchievements"), 1);
}

TEST_F(GameServiceHooksTest, TheHelpPageFollowsTheDeviceLanguage)
{
    LobbyScene::LogInHelpPages& pages = LobbyScene::HelpPages();
    pages.fallback = "https://help.example/default";
    for (int language : {1, 5, 7, 8, 9, 11, 19, 21})
        pages.byLanguage[language] = "https://help.example/" + std::to_string(language);
    // An entry that exists but is empty must count as missing, so language 20 is expected to open
    // the fallback page below.
    pages.byLanguage[20] = "";
    struct Case
    {
        int language;
        const char* page;
    };
    // The cases cover languages with an entry of their own (1, 5, 21), languages without one (0,
    // 2, 12, 40) and the empty entry (20).
    const Case cases[] = {
        {1, "https://help.example/1"},        {5, "https://help.example/5"},
        {21, "https://help.example/21"},      {0, "https://help.example/default"},
        {2, "https://help.example/default"},  {12, "https://help.example/default"},
        {20, "https://help.example/default"}, {40, "https://help.example/default"},
    };
    for (const Case& c : cases)
    {
        pf::DeviceInfo::Get().SetLanguage(c.language);
        const std::size_t before = rig->Web().OpenedUrls().size();
        LobbyScene::ShowLogInHelpPopup();
        // The count must grow by exactly one for each language. This also guarantees that back()
        // below is this round's page and not one left from the round before.
        ASSERT_EQ(rig->Web().OpenedUrls().size(), before + 1) << c.language;
        EXPECT_EQ(rig->Web().OpenedUrls().back(), c.page) << c.language;
    }
    ASSERT_FALSE(rig->Audio().Log().empty());
    EXPECT_EQ(rig->Audio().Log().back().file, "button.ogg");

    // No page at all: nothing opens.
    pages.fallback.clear();
    // Language 0 has no entry and the fallback is now empty, so both places a page could come from
    // are exhausted.
    pf::DeviceInfo::Get().SetLanguage(0);
    const std::size_t before = rig->Web().OpenedUrls().size();
    LobbyScene::ShowLogInHelpPopup();
    EXPECT_EQ(rig->Web().OpenedUrls().size(), before);
}

TEST_F(GameServiceHooksTest, TheHelpPageRestsTheAliveCheckUntilTheForeground)
{
    // The connection has to be open before the page is shown: the rest request goes out on it, and
    // without one the check is not rested at all.
    ASSERT_TRUE(m_sent->Open());
    GameApplication app;
    LobbyScene::HelpPages().fallback = "https://help.example/default";
    pf::DeviceInfo::Get().SetLanguage(0);

    rig->EnterForeground(); // no help page yet: nothing to resume
    EXPECT_TRUE(m_sent->Take().empty());

    LobbyScene::ShowLogInHelpPopup();
    // Message 14 carries one flag, 1 to rest the alive check and 0 to resume it. Take() also
    // empties the list, so each later comparison sees only newer messages.
    EXPECT_EQ(m_sent->Take(), std::vector<Bytes>{Bytes({14, 1})});
    EXPECT_TRUE(LobbyScene::IsAliveCheckSuspendedForHelp());
    rig->EnterBackground();
    rig->EnterForeground();
    EXPECT_EQ(m_sent->Take(), std::vector<Bytes>{Bytes({14, 0})});
    rig->EnterForeground(); // once
    EXPECT_TRUE(m_sent->Take().empty());

    // With no page to open, the alive check is not rested.
    LobbyScene::HelpPages().fallback.clear();
    LobbyScene::ShowLogInHelpPopup();
    EXPECT_TRUE(m_sent->Take().empty());
}

TEST_F(GameServiceHooksTest, WithoutAConnectionTheHelpPageAsksNothingOfTheServer)
{
    LobbyScene::HelpPages().fallback = "https://help.example/default";
    LobbyScene::ShowLogInHelpPopup();
    // The page opens all the same, but the suspended state is set only when the server could be
    // told. The resume further down therefore has nothing to send.
    EXPECT_FALSE(LobbyScene::IsAliveCheckSuspendedForHelp());
    EXPECT_EQ(rig->Web().OpenedUrls().back(), "https://help.example/default");
    // A connection made while the browser was open is not told to resume what was never rested.
    ASSERT_TRUE(m_sent->Open());
    LobbyScene::ResumeAliveCheckAfterHelpPage();
    EXPECT_TRUE(m_sent->Take().empty());
}

TEST_F(GameServiceHooksTest, SigningOutStopsTheCallbacks)
{
    rig->Kit().SetSignedIn(true);
    LobbyScene::SignOutPlatform();
    EXPECT_EQ(rig->Kit().Listener(), nullptr);
    EXPECT_FALSE(rig->Kit().IsSignedIn());
    // The status is fired after the listener was removed, so it must not arrive in NetData. 1002
    // differs from the 1001 used in the first test, so a value left over from there cannot pass
    // for a delivery.
    rig->Kit().FireConnectionStatus(1002);
    EXPECT_NE(Cloud::NetData::GetGameServiceConnectionStatus(), 1002);
}

} // namespace
