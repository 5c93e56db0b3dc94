// The login result: error codes, and the account snapshot written by LoginResultWriter landing in the
// account record and the shared stores, then the next step.
#include "Title/LobbyScene.h"

#include "Clan/GuildMgr.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "App/FrameworkScene.h"
#include "Guide/GuideSystem.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/TCPSocket.h"
#include "Network/TCPSocketManager.h"
#include "Reference/LanguageData.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "TitleFixture.h"
#include "Town/TownScene.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UtilFunction/UtilGrade.h"
#include "support/DatWriter.h"
#include "support/LoginResultWriter.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/Visual2D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <memory>

namespace
{

using testsupport::LoginResultWriter;
using testsupport::LoginSnapshot;

class LoginResultTest : public lobbytest::TitleFixture
{
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        MissionMgr::Release();
        EventMgr::getInstance()->ClearEvents();
    }
    void TearDown() override
    {
        MissionMgr::Release();
        EventMgr::getInstance()->ClearEvents();
        TitleFixture::TearDown();
    }
    void Send(const std::vector<std::uint8_t>& body, std::size_t length) { Receive(body, length); }
    void Send(const LoginSnapshot& s)
    {
        const auto w = LoginResultWriter::Write(s);
        Send(w.Bytes(), w.Bytes().size());
    }
    static int Loads() { return MissionMgr::GetInstance()->GetLoadCount(0); }
    static const MyClientData& Me() { return *Common::GetMyClientData(); }
};

LoginSnapshot::Hero HeroBlock(std::uint8_t hero)
{
    LoginSnapshot::Hero h;
    h.hero = hero;
    h.exp = 1000u + hero;
    h.kills = 7;
    h.deaths = 8;
    h.assists = 9;
    h.costume = {3, 4, 5, 6, 7};
    h.weapons = {11, 12, 13};
    h.costumes[2][1] = 99;
    h.options[0] = {{3, 2}, {9, 1}};
    h.communication = {21, 22, 23};
    h.packageRewards = {31, 32};
    return h;
}

TEST_F(LoginResultTest, EveryBlockOfTheSnapshotLands)
{
    LoginSnapshot s;
    s.userSeq = 4242;
    s.nickname = "";
    s.guideStage = 3;
    s.guideRewardBits = 0x15;
    s.guideEndGames = 4;
    s.expBooster = {1, 2, 3};
    s.events.push_back({});
    s.events[0].id = 55;
    s.events[0].start = 0;
    s.events[0].end = 4102444800; // 2100
    s.playerEvents.push_back({55, 3, 10});
    s.leagueRating = 1450;
    s.royalRecords = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.selectedHero = 5;
    s.wallet = {100, 20, 500, 30, 200, 7, 3, 1, 9};
    s.heroes = {HeroBlock(5), HeroBlock(28)};
    s.serverTime = 1700000000;
    Send(s);

    EXPECT_EQ(Me().uUserSeq, 4242u);
    EXPECT_STREQ(Me().szNickname, "no name");
    EXPECT_EQ(GuideSystem::GetGuideStage(), 3);
    EXPECT_EQ(GuideSystem::GetRewardBits(), 0x15);
    EXPECT_EQ(GuideSystem::GetEndGameCount(), 4);
    EXPECT_EQ(Me().usExpBooster[2], 3);
    EXPECT_TRUE(EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(55)));
    EXPECT_EQ(Me().btLeagueGrade, 7);
    const int reversed[10] = {5, 4, 3, 2, 1, 10, 9, 8, 7, 6};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Me().iBattleRoyalRecord[i], reversed[i]) << i;
    EXPECT_EQ(Me().iDia, 100 + 20 - 30);
    EXPECT_EQ(Me().iGold, 500 - 200);
    EXPECT_EQ(Me().iGuildMoney, 7 + 3 - 1);
    const GameRecord& five = Me().stRecord[4];
    EXPECT_EQ(five.btChar, 5);
    EXPECT_EQ(five.uExp, 1005u);
    EXPECT_EQ(five.btNormalGrade, UtilGrade::GetGrade(1005u));
    EXPECT_GT(five.btNormalGrade, 0) << "the grade follows the experience";
    EXPECT_EQ(five.ulCostume[1][2], 99u);
    EXPECT_EQ(five.btCostumeOption[0], 2); // the selected hero's equipped item 3 has option 2
    EXPECT_EQ(Me().mapCostumeOption[4][0].at(9), 1);
    EXPECT_EQ(Me().stRecord[27].btCostumeOption[0], 0); // not the selected hero
    EXPECT_EQ(Communication::GetInstance()->GetUserCommunicationBits(5, 100), 21u);
    EXPECT_EQ(Me().ulCPackageReward[1][4], 32u);
    EXPECT_EQ(Me().stParty[0].uUserSeq, 4242u);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(LoginResultTest, AllHeroesGivesDefaultsForHeroes1To27Only)
{
    LoginSnapshot s;
    s.allHeroes = true;
    Send(s);
    for (int h = 1; h <= 27; ++h)
    {
        const GameRecord& r = Me().stRecord[h - 1];
        // The starting loadout (weapons 1 and 2) and nothing earned.
        EXPECT_EQ(r.btChar, h);
        EXPECT_EQ(r.btWeapon2, 2);
        EXPECT_EQ(r.ulWeapon2, 2u);
        EXPECT_EQ(r.uExp, 0u);
    }
    EXPECT_EQ(Me().stRecord[27].btChar, 0);
}

TEST_F(LoginResultTest, HeroBlockOutsideTheHeroesIsReadAndSkipped)
{
    LoginSnapshot s;
    s.heroes = {HeroBlock(29), HeroBlock(3)};
    Send(s);
    EXPECT_EQ(Me().stRecord[2].btChar, 3);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(LoginResultTest, NoClanSkipsTheClanFieldsAndKeepsGJ)
{
    pf::Prefs::Get().SetBool("GJ", false);
    LoginSnapshot s;
    Send(s);
    EXPECT_FALSE(pf::Prefs::Get().GetBool("GJ", true));
    EXPECT_EQ(Loads(), 1);

    LoginSnapshot clan;
    clan.clanId = 12;
    clan.clanFlag = 1;
    clan.clanRejoin = 1;
    Send(clan);
    EXPECT_TRUE(pf::Prefs::Get().GetBool("GJ", false));
    EXPECT_TRUE(Me().bStoredGC);
    EXPECT_TRUE(GuildMgr::getInstance()->GetIsReJoin());
    GuildMgr::getInstance()->SetIsReJoin(false);
}

TEST_F(LoginResultTest, OpenEvent200StopsPassAndMissionRequests)
{
    LoginSnapshot s;
    LoginSnapshot::Event e;
    e.id = 200;
    e.end = 4102444800;
    s.events.push_back(e);
    Send(s);
    EXPECT_EQ(Loads(), 0);
    EXPECT_EQ(Me().uUserSeq, 1001u);
}

// What goes to the game server after the snapshot: the town entry or the clan-match rejoin, and the
// pass request unless event 200 is open.
TEST_F(LoginResultTest, TheNextStepsAreSentToTheGameServer)
{
    struct Row
    {
        const char* name;
        bool rejoin;
        bool event200;
        bool entersTown, rejoins, asksPass;
    };
    const Row rows[] = {{"returning player", false, false, true, false, true},
                        {"still in a clan match", true, false, false, true, true},
                        {"event 200 open", false, true, true, false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::SentMessages sent;
        ASSERT_TRUE(sent.Open());
        EventMgr::getInstance()->ClearEvents();
        LoginSnapshot s;
        s.selectedHero = 6;
        if (row.rejoin)
        {
            s.clanId = 12;
            s.clanRejoin = 1;
        }
        if (row.event200)
        {
            s.events.push_back({});
            s.events[0].id = 200;
            s.events[0].end = 4102444800;
        }
        Send(s);
        const auto bodies = sent.Take();
        const auto count = [&bodies](std::uint8_t opcode) {
            return std::count_if(bodies.begin(), bodies.end(),
                                 [opcode](const auto& b) { return b[0] == opcode; });
        };
        EXPECT_EQ(count(243), row.entersTown ? 1 : 0);
        if (row.entersTown)
        {
            const auto town =
                std::find_if(bodies.begin(), bodies.end(), [](const auto& b) { return b[0] == 243; });
            EXPECT_EQ(*town, (std::vector<std::uint8_t>{243, 6, 0, 0, 0, 0, 0}));
        }
        EXPECT_EQ(count(203), row.rejoins ? 1 : 0);
        EXPECT_EQ(count(114), row.asksPass ? 1 : 0);
        GuildMgr::getInstance()->SetIsReJoin(false);
        PassMgr::Release();
    }
}

TEST_F(LoginResultTest, CutAtAnyFieldBoundaryTakesNoNextStep)
{
    LoginSnapshot s;
    s.identity = true;
    s.clanId = 5;
    s.events.push_back({});
    s.playerEvents.push_back({});
    s.heroes = {HeroBlock(1)};
    const auto w = LoginResultWriter::Write(s);
    const auto& ends = w.FieldEnds();
    ASSERT_GT(ends.size(), 10u);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i)
    {
        Send(w.Bytes(), ends[i]);
        ASSERT_EQ(Loads(), 0) << "cut after field end " << i;
    }
    Send(w.Bytes(), w.Bytes().size());
    EXPECT_EQ(Loads(), 1);
}

struct CodeCase
{
    int code;
    int mode;
};

class LoginErrorTest : public LoginResultTest, public ::testing::WithParamInterface<CodeCase>
{
};

TEST_P(LoginErrorTest, FailureCodesOpenTheirMessageBox)
{
    const CodeCase c = GetParam();
    const std::vector<std::uint8_t> body = {2, static_cast<std::uint8_t>(c.code), 0x39, 0x30, 0, 0};
    Send(body, body.size());
    EXPECT_EQ(Cloud::NetData::GetLobbyMessageMode(), c.mode);
    EXPECT_EQ(Loads(), 0);
}

INSTANTIATE_TEST_SUITE_P(Codes, LoginErrorTest,
                         ::testing::Values(CodeCase{2, 28}, CodeCase{4, 1}, CodeCase{5, 28}, CodeCase{6, 6},
                                           CodeCase{8, 28}, CodeCase{9, 28}, CodeCase{12, 28},
                                           CodeCase{15, 28}, CodeCase{17, 28}, CodeCase{16, 0},
                                           CodeCase{24, 0}, CodeCase{3, 0}));

// Codes 16 and 18 close the clan-match and the battle-royale connection.
TEST_F(LoginResultTest, Codes16And18CloseTheirConnection)
{
    for (const auto& [code, tag] : {std::pair<std::uint8_t, int>{16, 4}, {18, 5}})
    {
        SCOPED_TRACE(static_cast<int>(code));
        testsupport::SentMessages sent;
        ASSERT_TRUE(sent.Open(tag));
        TCPSocket* socket = Cloud::NetData::GetTCPSocketManager()->FindSocket(tag);
        ASSERT_NE(socket, nullptr);
        ASSERT_TRUE(socket->IsOpen());
        Send({2, code}, 2);
        EXPECT_FALSE(socket->IsOpen());
    }
}

TEST_F(LoginResultTest, Code5StoresTheUserSequenceAndWithoutItShowsNothing)
{
    Send({2, 5, 0x39, 0x30, 0, 0}, 6);
    EXPECT_EQ(Me().uUserSeq, 12345u);
    Cloud::NetData::SetLobbyMessageMode(0);
    Send({2, 5, 1}, 3);
    EXPECT_EQ(Cloud::NetData::GetLobbyMessageMode(), 0);
}

// The identity flag or a missing country asks for the country before the town; otherwise no popup.
// Text 187 is data: its slot takes the user sequence, and a text whose slots cannot take it is shown
// as it stands instead of being read as a format.
TEST_F(LoginResultTest, Code5FillsTheTextsSlotOnlyWhenItFits)
{
    struct Row
    {
        const char* text;
        const char* shown;
    };
    const Row rows[] = {{"Account %u is busy", "Account 12345 is busy"},
                        {"Account %s %s is busy", "Account %s %s is busy"},
                        {"Account 100%", "Account 100%"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        StLanguage rec{};
        rec.m_nID = 187;
        std::memcpy(rec.m_szText, row.text, std::strlen(row.text));
        testsupport::DatWriter w;
        w.Add(rec).Header(sizeof rec, 1, sizeof rec);
        const auto bytes = w.Bytes();
        ASSERT_TRUE(rig->WriteFixture("language/language_en.dat", std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
        Send({2, 5, 0x39, 0x30, 0, 0}, 6);
        pf::SceneNode* box = title->getChildByTag(LobbyScene::kTagMessageBox);
        ASSERT_NE(box, nullptr);
        auto* label = dynamic_cast<pf::Label*>(box->getChildByTag(LobbyScene::kTagMessageLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), row.shown);
    }
    ReferenceManager::Language.Release();
}

TEST_F(LoginResultTest, IdentityOrNoCountryOpensTheCountryChoice)
{
    struct Row
    {
        bool identity;
        std::uint8_t country;
        bool asked;
    };
    UIPopupSelectCountry* popup = title->GetCountryPopup();
    ASSERT_NE(popup, nullptr);
    for (const Row& row :
         std::vector<Row>{{true, 82, true}, {false, 0, true}, {true, 0, true}, {false, 82, false}})
    {
        SCOPED_TRACE(std::to_string(row.identity) + " " + std::to_string(row.country));
        popup->Hide();
        LoginSnapshot s;
        s.identity = row.identity;
        s.country = row.country;
        Send(s);
        EXPECT_EQ(Me().bIdentity, row.identity);
        EXPECT_EQ(popup->IsDisplayed(), row.asked);
        if (row.asked)
        {
            EXPECT_EQ(UIPopupSelectCountry::GetCallerType(), 1);
            EXPECT_EQ(UIPopupSelectCountry::GetCallerValue(), 10100);
        }
    }
}

TEST_F(LoginResultTest, Code103IsASuccess)
{
    LoginSnapshot s;
    s.code = 103;
    Send(s);
    EXPECT_EQ(Loads(), 1);
}

// The login result closes the title's own loading overlay, whichever connection it comes on: a town
// standing above keeps its overlay.
TEST_F(LoginResultTest, TheResultClosesTheTitlesOverlayAndLeavesTheTownsAlone)
{
    pf::Ref<TownScene> town(pf::Create<TownScene>());
    Cloud::MapData::SetTownScene(town.get());
    for (int tag : {2, 4, 5, 8})
    {
        SCOPED_TRACE(tag);
        title->ShowLoadingPopup();
        town->ShowLoadingPopup();
        Receive({2, 24, 0}, 0, tag);
        EXPECT_EQ(title->GetLoadingPopup(), nullptr);
        EXPECT_NE(town->GetLoadingPopup(), nullptr);
    }
    Cloud::MapData::SetTownScene(nullptr);
}

} // namespace
