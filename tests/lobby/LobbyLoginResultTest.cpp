// The login result: error codes, and the account snapshot written by LoginResultWriter landing in the
// account record and the shared stores, then the next step.
#include "Title/LobbyScene.h"

#include "App/CommonFunc.h"
#include "App/FrameworkScene.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/GameData.h"
#include "Cloud/MapData.h"
#include "Cloud/NetData.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "Guide/GuideSystem.h"
#include "Network/SystemOfflinePacket.h"
#include "Network/TCPSocket.h"
#include "Network/TCPSocketManager.h"
#include "Ranking/LeagueGrade.h"
#include "Ranking/LeagueMatchUtil.h"
#include "Reference/LanguageData.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "TitleFixture.h"
#include "Town/TownScene.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UI/Shop/UILimitedPackage.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilItem.h"
#include "common/ItemTableFixture.h"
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
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <memory>

namespace
{

using testsupport::LoginResultWriter;
using testsupport::LoginSnapshot;

// Hands login results to the title through Receive and checks the account record, the shared
// stores and the step that follows. Send turns a LoginSnapshot into bytes with LoginResultWriter;
// its raw form delivers a shortened message or a bare error code. Loads is the usual sign of the
// next step: 1 after a complete success, 0 after a cut or refused result, and also 0 while event
// 200 is open. The mission and event managers are singletons, so they are reset both before and
// after a test.
class LoginResultTest : public lobbytest::TitleFixture
{
protected:
    void SetUp() override
    {
        TitleFixture::SetUp();
        // Brings the mission load count back to zero, which the tests comparing Loads() with 0 or
        // 1 rely on.
        MissionMgr::Release();
        EventMgr::getInstance()->ClearEvents();
    }
    void TearDown() override
    {
        MissionMgr::Release();
        EventMgr::getInstance()->ClearEvents();
        TitleFixture::TearDown();
    }
    // The length is passed apart from the body, so a test can deliver just the front part of a
    // complete message.
    void Send(const std::vector<std::uint8_t>& body, std::size_t length) { Receive(body, length); }
    void Send(const LoginSnapshot& s)
    {
        const auto w = LoginResultWriter::Write(s);
        Send(w.Bytes(), w.Bytes().size());
    }
    static int Loads() { return MissionMgr::GetInstance()->GetLoadCount(0); }
    static const MyClientData& Me() { return *Common::GetMyClientData(); }
};

// Builds a hero block whose experience depends on the hero number, 1005 for hero 5 and 1028 for
// hero 28, so that blocks stored in each other's place show up.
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
    // The snapshot is indexed by kind and then group, the game record the other way round: this 99
    // is read back from ulCostume[1][2].
    h.costumes[2][1] = 99;
    // Pairs of item number and option. The first costume piece worn is item 3, so its option 2
    // becomes the equipped one, while item 9 is merely owned with option 1.
    h.options[0] = {{3, 2}, {9, 1}};
    h.communication = {21, 22, 23};
    h.packageRewards = {31, 32};
    return h;
}

TEST_F(LoginResultTest, EveryBlockOfTheSnapshotLands)
{
    LoginSnapshot s;
    s.userSeq = 4242;
    // An empty nickname has to come out as "no name".
    s.nickname = "";
    s.guideStage = 3;
    s.guideRewardBits = 0x15;
    s.guideEndGames = 4;
    s.expBooster = {1, 2, 3};
    s.events.push_back({});
    s.events[0].id = 55;
    // Starting at 0 and ending far ahead keeps the event open at the snapshot's server time.
    s.events[0].start = 0;
    s.events[0].end = 4102444800; // 2100
    s.playerEvents.push_back({55, 3, 10});
    s.leagueRating = 1450;
    s.royalRecords = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    s.selectedHero = 5;
    // In order: diamonds base and earned, gold earned, diamonds spent, gold spent, then the third
    // currency's base, earned and spent, and last the clan value. The balances are worked out from
    // these: 100 + 20 - 30 = 90 diamonds, 500 - 200 = 300 gold and 7 + 3 - 1 = 9 of the third.
    s.wallet = {100, 20, 500, 30, 200, 7, 3, 1, 9};
    s.heroes = {HeroBlock(5), HeroBlock(28)};
    s.serverTime = 1700000000;
    // Options of an earlier login, kept through its matches, do not outlive it.
    Common::GetMyClientData()->mapCostumeOption[6][0][3] = 6;
    // Option maps are indexed by hero number less one, so these belong to heroes 7 and 11. The
    // snapshot has no block for either, which means the clearing must reach heroes it does not
    // mention.
    Common::GetMyClientData()->mapCostumeOption[10][2][1] = 1;
    Send(s);
    EXPECT_TRUE(Me().mapCostumeOption[6][0].empty());
    EXPECT_TRUE(Me().mapCostumeOption[10][2].empty());

    EXPECT_EQ(Me().uUserSeq, 4242u);
    EXPECT_STREQ(Me().szNickname, "no name");
    EXPECT_EQ(GuideSystem::GetGuideInfo().btStage, 3);
    EXPECT_EQ(GuideSystem::GetGuideInfo().usRewardBits, 0x15);
    EXPECT_EQ(GuideSystem::GetEndGameCount(), 4);
    EXPECT_EQ(Me().usExpBooster[2], 3);
    EXPECT_TRUE(EventMgr::getInstance()->IsOpen(static_cast<eEVENT_NAME>(55)));
    EXPECT_EQ(Me().btLeagueGrade, 7);
    // The ten values are two groups of five and each group is stored backwards: 1 to 5 become 5 to
    // 1, and 6 to 10 become 10 to 6.
    const int reversed[10] = {5, 4, 3, 2, 1, 10, 9, 8, 7, 6};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Me().iBattleRoyalRecord[i], reversed[i]) << i;
    EXPECT_EQ(Me().iDia, 100 + 20 - 30);
    EXPECT_EQ(Me().iGold, 500 - 200);
    EXPECT_EQ(Me().iGuildMoney, 7 + 3 - 1);
    // Records are indexed by hero number less one, so hero 5 is at 4 and hero 28 at 27.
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
    // The first index is the class package and the second the hero number less one: hero 5's
    // reward word for package 1.
    EXPECT_EQ(Me().ulCPackageReward[1][4], 32u);
    // The player's own entry is the first of the party, and it is filled by the login as well.
    EXPECT_EQ(Me().stParty[0].uUserSeq, 4242u);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(LoginResultTest, TheLeagueBlockDecidesTheRegionChangeAndTheSeasonsTimes)
{
    const std::int64_t marchEnd = 1522177200; // 2018-03-28 04:00 UTC+9
    // State 2 allows a region change even after 30 games, while in state 1 a single game is enough
    // to forbid it.
    const struct
    {
        const char* name;
        std::uint8_t state;
        std::uint32_t games;
        bool canChange;
    } rows[] = {
        {"between seasons after 30 games", 2, 30, true},
        {"in a season before any game", 1, 0, true},
        {"in a season after a game", 1, 1, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        LoginSnapshot s;
        s.userSeq = 4242;
        s.heroes = {HeroBlock(5)};
        s.serverTime = marchEnd - 3600;
        s.starState = row.state;
        s.starSeason = 2018;
        s.starValue = 3;
        // Games played, then wins and losses.
        s.starRecords = {row.games, 9, 9};
        Send(s);
        // The record is passed to the league helpers just as the login left it, so a field stored
        // in the wrong place changes their answer.
        MyClientData& me = *Common::GetMyClientData();
        EXPECT_EQ(LeagueMatchUtil::CanChangeRegion(me), row.canChange);
        // 03:00 UTC+9 on the 27th: a window is open and the season ends in an hour.
        EXPECT_TRUE(LeagueMatchUtil::IsLeagueMatchOpenTime());
        const std::int64_t toEnd = LeagueMatchUtil::CalcLeagueMatchSeasonEndTime(me);
        // The end is 3600 seconds after the server time that was sent. The range leaves up to 100
        // seconds for a clock that moves on between the login and this call.
        EXPECT_LE(toEnd, 3600);
        EXPECT_GT(toEnd, 3500);
    }
}

TEST_F(LoginResultTest, AllHeroesGivesDefaultsForHeroes1To27Only)
{
    LoginSnapshot s;
    // With this flag the records of heroes 1 to 27 are filled with defaults, without a block for
    // each.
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
    // Hero 28 is not part of the defaults, so its record keeps the hero number 0 of an empty one.
    EXPECT_EQ(Me().stRecord[27].btChar, 0);
}

TEST_F(LoginResultTest, HeroBlockOutsideTheHeroesIsReadAndSkipped)
{
    LoginSnapshot s;
    // Hero 29 is one past the last record. Its block still has to be read to its end, or hero 3
    // behind it would be taken from the wrong bytes.
    s.heroes = {HeroBlock(29), HeroBlock(3)};
    Send(s);
    EXPECT_EQ(Me().stRecord[2].btChar, 3);
    EXPECT_EQ(Loads(), 1);
}

TEST_F(LoginResultTest, NoClanSkipsTheClanFieldsAndKeepsGJ)
{
    // Stored as false and read back with the default true, so a value that was removed or set by
    // the login would show.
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
    // Here the default is the opposite value, false, so true can only come from the login with a
    // clan.
    EXPECT_TRUE(pf::Prefs::Get().GetBool("GJ", false));
    EXPECT_TRUE(Me().bStoredGC);
    EXPECT_TRUE(GuildMgr::getInstance()->GetIsReJoin());
    // GuildMgr is shared, and a rejoin flag left set would change what later logins do.
    GuildMgr::getInstance()->SetIsReJoin(false);
}

// A login that rejoins a running clan match makes it the clan match every reader sees: the title
// (a lost game connection goes back to the intro, no panel), the battle's flag; the match's end
// notice for the player's team ends it for all of them.
TEST_F(LoginResultTest, ARejoinedClanMatchIsOneMatchUntilItsEndNotice)
{
    LoginSnapshot s;
    s.clanId = 12;
    s.clanRejoin = 1;
    Send(s);
    EXPECT_TRUE(Cloud::GameData::GetIsPlayingGuildMatch());
    EXPECT_TRUE(GuildMgr::IsPlayingGuildMatch());

    // The team the rejoined match is played with.
    Common::GetMyClientData()->stGuild.btMatchTeam = 3;
    // Puts the selection on tag 4 first, so the return to tag 2 after the notice can be seen.
    Cloud::NetData::SetSelectedNetTag(4);
    Receive({217, 8, 0, 3, 0, 0, 0, 0});
    EXPECT_FALSE(Cloud::GameData::GetIsPlayingGuildMatch());
    EXPECT_FALSE(GuildMgr::IsPlayingGuildMatch());
    EXPECT_EQ(Cloud::NetData::GetSelectedNetTag(), 2);

    // The notice has ended the match, so the same login is sent once more to have a running match
    // when the connection is lost.
    Send(s);
    ASSERT_TRUE(GuildMgr::IsPlayingGuildMatch());
    title->OnDisconnect(LobbyScene::kNetGame);
    EXPECT_EQ(title->GetDisconnectOkButton(), nullptr) << "a clan match goes back to the intro";

    // The team, the playing flag and the rejoin flag live in shared objects and are put back for
    // the tests that follow.
    Common::GetMyClientData()->stGuild.btMatchTeam = 0;
    Cloud::GameData::SetIsPlayingGuildMatch(false);
    GuildMgr::getInstance()->SetIsReJoin(false);
}

// The clan block of the login: the member grade, then the clan's unlock set (weapon words, one pair
// per costume slot for numbers 1-64 and 65-128, grenades) as the shops test it; the party's clan
// byte is the mark version, not the grade.
TEST_F(LoginResultTest, TheClanBlockFillsTheUnlockSetTheShopsRead)
{
    LoginSnapshot s;
    s.clanId = 12;
    s.clanGrade = 2;
    // The first word serves items of type 0 and the second those of type 1, which is why number 3
    // is unlocked for type 0 and not for type 1.
    s.clanValues = {UtilItem::GetItemBit(3), UtilItem::GetItemBit(70)};
    for (int slot = 0; slot < 5; ++slot)
        s.clanPairs[slot] = {UtilItem::GetItemBit(10 + slot), UtilItem::GetItemBit(80 + slot)};
    s.clanValue = UtilItem::GetItemBit(4);
    Send(s);
    const MyGuildInfor& clan = Me().stGuild;
    EXPECT_EQ(clan.btGrade, 2);
    // Types 2, 3, 4, 6 and 7 are the costume slots 0 to 4, and type 5 in between is the grenade
    // word. For example, type 4 is slot 2, which holds 12 and 82, so number 82 is unlocked; type 7
    // is slot 4 with 14 and 84, so 83, which belongs to slot 3, is not.
    struct Case
    {
        std::uint8_t type;
        int number;
        bool unlocked;
    } const cases[] = {
        {0, 3, true},  {0, 4, false}, {1, 70, true}, {1, 3, false},  {5, 4, true},
        {5, 3, false}, {2, 10, true}, {2, 80, true}, {2, 11, false}, {3, 11, true},
        {4, 82, true}, {6, 13, true}, {7, 14, true}, {7, 84, true},  {7, 83, false},
    };
    for (const Case& c : cases)
    {
        const StItemData item = itemtables::MakeItem(1, c.number, c.type);
        EXPECT_EQ(UtilItem::CheckAlreadyUnlockedItem(&item, clan), c.unlocked)
            << "type " << int(c.type) << " number " << c.number;
    }
    EXPECT_EQ(Me().stParty[0].uGuildNo, 12u);
    EXPECT_EQ(Me().stParty[0].btGuildByte, clan.btMarkVersion);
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
    // The account is stored all the same: 1001 is the user sequence a snapshot has when the test
    // sets none.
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
    // The last three columns are expectations. A rejoin replaces the town entry, and event 200
    // takes away the pass request but leaves the town entry.
    const Row rows[] = {{"returning player", false, false, true, false, true},
                        {"still in a clan match", true, false, false, true, true},
                        {"event 200 open", false, true, true, false, false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        testsupport::SentMessages sent;
        // Opened before the login is delivered, so that the messages it triggers are caught.
        ASSERT_TRUE(sent.Open());
        // An event from an earlier row must not decide whether this row asks for the pass.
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
        // Counts sent messages by their first byte, the opcode, so a message sent twice is noticed
        // as well as one left out.
        const auto count = [&bodies](std::uint8_t opcode) {
            return std::count_if(bodies.begin(), bodies.end(),
                                 [opcode](const auto& b) { return b[0] == opcode; });
        };
        EXPECT_EQ(count(243), row.entersTown ? 1 : 0);
        if (row.entersTown)
        {
            const auto town =
                std::find_if(bodies.begin(), bodies.end(), [](const auto& b) { return b[0] == 243; });
            // The byte after the opcode is the selected hero, 6, and the remaining five are zero.
            EXPECT_EQ(*town, (std::vector<std::uint8_t>{243, 6, 0, 0, 0, 0, 0}));
        }
        EXPECT_EQ(count(203), row.rejoins ? 1 : 0);
        EXPECT_EQ(count(114), row.asksPass ? 1 : 0);
        // The rejoin flag and the pass manager outlive a row, so both are reset before the next
        // login.
        GuildMgr::getInstance()->SetIsReJoin(false);
        PassMgr::Release();
    }
}

// The guide's end date is the server's: at either end of its range the beginner package's sale window
// neither overflows nor turns round, in the guide's flag and in both windows that count it down.
TEST_F(LoginResultTest, AGuideEndAtTheLimitsOfItsRangeKeepsTheSaleWindowSound)
{
    ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    ASSERT_TRUE(ReferenceManager::ShopTable.Initialize());
    // Package 9 is the beginner package. Its sale hours come from the loaded table, and the cases
    // below are worked out from them instead of a fixed number.
    const StShopPackageData* beginner = ReferenceManager::ShopTable.GetShopPackageOriginalData(9);
    ASSERT_NE(beginner, nullptr);
    const std::int64_t hours = beginner->m_nSaleHours;
    // With zero hours the cases would fall together and the overflow would not be reached.
    ASSERT_GT(hours, 0);
    constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kEarliest = std::numeric_limits<std::int64_t>::min();
    // The guide's flag is taken before the result's own server time: both are the same clock here.
    const std::int64_t now = 1767225600;
    EventMgr::getInstance()->SetServerTime(now);
    // The sale ends at the guide's end plus the sale's hours. From the latest date that sum would
    // overflow, so it stays at the latest date; less the hours, it just fits and gives the same
    // time left. The two earliest dates lie so far back that the difference to now does not fit 64
    // bits, and they must count as over. In the last case end + hours * 3600 - now is 3600.
    const struct
    {
        const char* name;
        std::int64_t end;
        bool onSale;
        std::int64_t left; // what the offer window counts down
    } cases[] = {
        {"the latest date", kLatest, true, kLatest - now},
        {"the latest date less the sale's hours", kLatest - hours * 3600, true, kLatest - now},
        {"the earliest date", kEarliest, false, 0},
        {"the earliest date but one", kEarliest + 1, false, 0},
        {"an hour before the sale ends", now - hours * 3600 + 3600, true, 3600},
    };
    // Both windows are made once and reused, so the countdown has to follow the guide record of
    // the latest login.
    pf::Ref<UILobbyUserProfile> profile(UIFactory::CreateUI<UILobbyUserProfile>());
    pf::Ref<UILimitedPackage> offer(UIFactory::CreateUI<UILimitedPackage>());
    ASSERT_NE(profile.get(), nullptr);
    ASSERT_NE(offer.get(), nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoginSnapshot s;
        s.guideStage = 3;
        s.guideEnd = c.end;
        s.serverTime = now;
        Send(s);
        // The date is kept exactly as sent; the limit applies to the window computed from it, not
        // to the stored value.
        EXPECT_EQ(GuideSystem::GetGuideInfo().llEndDate, c.end);
        EXPECT_EQ(GuideSystem::GetPackageAvailable(), c.onSale);
        // A sale that is over has nothing to count down, so the two windows are checked for
        // running sales only.
        if (!c.onSale)
            continue;

        profile->UpdateLimitedPackageRemainTime();
        std::vector<int> listed;
        // The list items carry the package key as their tag, which is how package 9 is found.
        for (const auto& item : profile->Get<pf::ListView>("LimitedPackageListView")->getItems())
            listed.push_back(item->getTag());
        EXPECT_NE(std::find(listed.begin(), listed.end(), 9), listed.end()) << "the beginner package stays";

        offer->SetSelectedPackageKey(9);
        offer->UpdateRemainTime();
        // Splits the seconds into whole days, hours and minutes: 3600 gives "Ends in 0 days 1 h 0
        // min". The latest date gives a very large day count that has to come out whole.
        const std::string shown = "Ends in " + std::to_string(c.left / 86400) + " days " +
                                  std::to_string(c.left % 86400 / 3600) + " h " +
                                  std::to_string(c.left % 3600 / 60) + " min";
        EXPECT_EQ(offer->Get<pf::Label>("remainTimeLabel")->getString(), shown);
    }
    // The tables and the server time offset are shared with other tests, so they are put back.
    ReferenceManager::ShopTable.Release();
    ReferenceManager::Language.Release();
    EventMgr::getInstance()->SetServerTimeOffset(0);
}

TEST_F(LoginResultTest, CutAtAnyFieldBoundaryTakesNoNextStep)
{
    LoginSnapshot s;
    // Switches on the optional parts (identity, clan, events, a hero block), so the cuts also fall
    // inside them.
    s.identity = true;
    s.clanId = 5;
    s.events.push_back({});
    s.playerEvents.push_back({});
    s.heroes = {HeroBlock(1)};
    const auto w = LoginResultWriter::Write(s);
    const auto& ends = w.FieldEnds();
    // Guards against a writer that reports few or no field ends, with which the loop would prove
    // little.
    ASSERT_GT(ends.size(), 10u);
    // The last field end is the complete message, so the loop stops before it and the full send
    // comes afterwards.
    for (std::size_t i = 0; i + 1 < ends.size(); ++i)
    {
        Send(w.Bytes(), ends[i]);
        // The assertion stops at the first cut that goes through, because the load count adds up
        // over the loop and would fail every later cut too.
        ASSERT_EQ(Loads(), 0) << "cut after field end " << i;
    }
    Send(w.Bytes(), w.Bytes().size());
    // Exactly one load after all the cuts and the full message: the complete one still works after
    // so many broken ones.
    EXPECT_EQ(Loads(), 1);
}

// A result code and the lobby message mode it should leave; mode 0 stands for no message box.
struct CodeCase
{
    int code;
    int mode;
};

// Adds the parameter to the same fixture. Keeping it a class of its own leaves the plain TEST_F
// cases unparameterised.
class LoginErrorTest : public LoginResultTest, public ::testing::WithParamInterface<CodeCase>
{
};

TEST_P(LoginErrorTest, FailureCodesOpenTheirMessageBox)
{
    const CodeCase c = GetParam();
    // Opcode 2, the code, then the user sequence with its low byte first: 0x39, 0x30 is 0x3039, or
    // 12345. Code 5 needs the sequence, and the other codes are sent the same body.
    const std::vector<std::uint8_t> body = {2, static_cast<std::uint8_t>(c.code), 0x39, 0x30, 0, 0};
    Send(body, body.size());
    EXPECT_EQ(Cloud::NetData::GetLobbyMessageMode(), c.mode);
    EXPECT_EQ(Loads(), 0);
}

// Names each case after its code, such as "Code16"; test names may hold only letters and digits
// here, and no two may be the same.
INSTANTIATE_TEST_SUITE_P(Codes, LoginErrorTest,
                         ::testing::Values(CodeCase{2, 28}, CodeCase{4, 1}, CodeCase{5, 28}, CodeCase{6, 6},
                                           CodeCase{8, 28}, CodeCase{9, 28}, CodeCase{12, 28},
                                           CodeCase{15, 28}, CodeCase{17, 28}, CodeCase{16, 0},
                                           CodeCase{24, 0}, CodeCase{3, 0}),
                         [](const ::testing::TestParamInfo<CodeCase>& info)
                         { return "Code" + std::to_string(info.param.code); });

// Each failure code shows its own text: the sample table's texts by the code's text id.
TEST_F(LoginResultTest, FailureCodesShowTheirText)
{
    ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    // Code 5 is not in this list because its text has a slot for the user sequence; it has a test
    // of its own below.
    const struct
    {
        int code;
        int text;
    } rows[] = {{2, 185}, {4, 3}, {6, 48}, {8, 191}, {9, 190}, {12, 186}, {15, 188}, {17, 189}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.code);
        const std::string expected = ReferenceManager::Language.GetString(row.text);
        // Makes sure the sample table has this text; otherwise the box and the expectation could
        // agree on the placeholder.
        ASSERT_NE(expected, "Empty String");
        // Two bytes are enough for these codes: nothing after the code is needed to choose the
        // text.
        Send({2, static_cast<std::uint8_t>(row.code)}, 2);
        pf::SceneNode* box = title->getChildByTag(LobbyScene::kTagMessageBox);
        ASSERT_NE(box, nullptr);
        auto* label = dynamic_cast<pf::Label*>(box->getChildByTag(LobbyScene::kTagMessageLabel));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), expected);
    }
    ReferenceManager::Language.Release();
}

// Codes 16 and 18 close the clan-match and the battle-royale connection.
TEST_F(LoginResultTest, Codes16And18CloseTheirConnection)
{
    // Pairs the code with the tag of its connection: 16 with tag 4, the clan match, and 18 with
    // tag 5, the battle royale.
    for (const auto& [code, tag] : {std::pair<std::uint8_t, int>{16, 4}, {18, 5}})
    {
        SCOPED_TRACE(static_cast<int>(code));
        testsupport::SentMessages sent;
        ASSERT_TRUE(sent.Open(tag));
        TCPSocket* socket = Cloud::NetData::GetTCPSocketManager()->FindSocket(tag);
        ASSERT_NE(socket, nullptr);
        // Checked before the result is sent, so that the closed socket afterwards is the result's
        // doing.
        ASSERT_TRUE(socket->IsOpen());
        Send({2, code}, 2);
        EXPECT_FALSE(socket->IsOpen());
    }
}

TEST_F(LoginResultTest, Code5StoresTheUserSequenceAndWithoutItShowsNothing)
{
    Send({2, 5, 0x39, 0x30, 0, 0}, 6);
    EXPECT_EQ(Me().uUserSeq, 12345u);
    // The complete result above has left its mode behind; clearing it makes a box opened by the
    // short message visible.
    Cloud::NetData::SetLobbyMessageMode(0);
    // One of the four sequence bytes is present, so the message is incomplete and must open no
    // box.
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
    // The first text has one number slot and is filled. The second asks for two strings, which a
    // number cannot supply, and the third ends in a bare percent sign, so both are shown
    // unchanged.
    const Row rows[] = {{"Account %u is busy", "Account 12345 is busy"},
                        {"Account %s %s is busy", "Account %s %s is busy"},
                        {"Account 100%", "Account 100%"}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.text);
        StLanguage rec{};
        rec.m_nID = 187;
        // The terminator is not copied; the zero-initialised record supplies it.
        std::memcpy(rec.m_szText, row.text, std::strlen(row.text));
        testsupport::DatWriter w;
        w.Add(rec).Header(sizeof rec, 1, sizeof rec);
        const auto bytes = w.Bytes();
        ASSERT_TRUE(rig->WriteFixture("language/language_en.dat", std::string(bytes.begin(), bytes.end())));
        // The table is loaded anew for each row, since each row writes its own version of text
        // 187.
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

// The flag or a country of 0 is enough by itself to ask, so only a known country without the flag
// goes on with no popup.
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
        // The same popup serves all rows. Hidden first, it cannot still be showing from the
        // previous row, which matters most for the last one.
        popup->Hide();
        LoginSnapshot s;
        s.identity = row.identity;
        s.country = row.country;
        Send(s);
        EXPECT_EQ(Me().bIdentity, row.identity);
        EXPECT_EQ(popup->IsDisplayed(), row.asked);
        if (row.asked)
        {
            // The caller type tells the popup that the login opened it.
            EXPECT_EQ(popup->GetCallerType(), UIPopupSelectCountry::CallerType::Login);
            EXPECT_EQ(popup->getLocalZOrder(), 10100);
        }
    }
}

TEST_F(LoginResultTest, Code103IsASuccess)
{
    LoginSnapshot s;
    // Nothing but the code differs from a default snapshot, so the message must be read to its end
    // and lead to the same next step.
    s.code = 103;
    Send(s);
    EXPECT_EQ(Loads(), 1);
}

// The login result closes the title's own loading overlay, whichever connection it comes on: a town
// standing above keeps its overlay.
TEST_F(LoginResultTest, TheResultClosesTheTitlesOverlayAndLeavesTheTownsAlone)
{
    // The reference keeps the town alive through the loop while MapData is given a plain pointer
    // to it, which is cleared before the reference goes out of scope.
    pf::Ref<TownScene> town(pf::Create<TownScene>());
    Cloud::MapData::SetTownScene(town.get());
    for (int tag : {2, 4, 5, 8})
    {
        SCOPED_TRACE(tag);
        // Raised again on each round, since the previous result has closed the title's overlay.
        title->ShowLoadingPopup();
        town->ShowLoadingPopup();
        // Code 24 opens no message box, so the overlay is the thing to watch here.
        Receive({2, 24, 0}, 0, tag);
        EXPECT_EQ(title->GetLoadingPopup(), nullptr);
        EXPECT_NE(town->GetLoadingPopup(), nullptr);
    }
    Cloud::MapData::SetTownScene(nullptr);
}

// Every field of the snapshot read back where it lands. Neighbours of one width carry different
// values, so that reading two of them in the wrong order, or skipping the wrong one, shows.
TEST_F(LoginResultTest, EverySnapshotFieldReadsBack)
{
    LoginSnapshot s;
    // Four different bytes, so a wrong byte order or a read that starts one byte off gives another
    // number.
    s.userSeq = 0x01020304;
    s.nickname = "Nick";
    s.freeNickChanges = 3;
    s.identity = true;
    s.clientPlatform = 2;
    s.platformId = "platform-id";
    s.accountValue = 0x0707;
    s.country = 44;
    // Wider than 32 bits, so a value cut to 32 bits on the way would show.
    s.created = 0x0A0A0A0A0A;
    s.guideStage = 11;
    s.guideGames = 12;
    s.guideRewardBits = 0x0D0D;
    s.guideEnd = 0x0E0E0E0E0E;
    s.guideEndGames = 15;
    s.expBooster = {16, 17, 18};
    s.goldBooster = {19, 20, 21};
    s.lobbyAdTime = 2200;
    s.lobbyAdCount = 23;
    s.royalAdTime = 2400;
    s.royalAdCount = 25;
    LoginSnapshot::Event e;
    e.id = 77;
    e.start = 1000;
    e.end = 4102444800;
    e.cooldown = 271;
    e.windowStart = 272;
    e.windowEnd = 273;
    e.windowUsed = true;
    e.useLimit = 274;
    e.param1 = 275;
    e.param2 = 276;
    // 2.5 is exact in binary, so the row below can compare it as the whole number 25 after
    // multiplying by ten.
    e.param3 = 2.5f;
    e.perPlayer = true;
    s.events = {e};
    s.eventCurrency = 30303;
    s.giftsTaken = 31;
    s.giftToday = true;
    // Hours, minutes and seconds until the next gift; they are stored as a point in time, 3600 +
    // 120 + 3 = 3723 seconds after now.
    s.nextGift = {1, 2, 3};
    // No row reads this value back. It still takes its place in the message, so the fields after
    // it land correctly only if it is read past.
    s.kept36 = 0xFF;
    s.bestHero = {37, 38};
    s.starState = 39;
    s.starSeason = 4040;
    s.starValue = 41;
    s.starRegion = 42;
    s.starValue43 = 4343;
    s.starReward = 44;
    s.leagueButton = 45;
    s.leagueRating = 1450;
    s.starsEarned = 47;
    s.starsSpent = 48;
    s.starMedals = {4949, 5050};
    s.starRecords = {51, 52, 53};
    s.leagueValues = {54, 55};
    // These three also have no row of their own; passing over the wrong number of bytes would put
    // such large values into the penalty fields behind them.
    s.kept56 = {0xFFFFFFFF, 0xFFFFFFFE, 0xFFFFFFFD};
    s.penalty = {59, 60};
    s.penaltyEnd = 6161;
    s.royalRecords = {62, 63, 64, 65, 66, 67, 68, 69, 70, 71};
    s.bombRecords = {72, 73, 74, 75, 76, 77, 78, 79};
    s.joinToday = 80;
    s.loginCount = 8181;
    s.dailyBonus = 82;
    s.shopAd1Time = 8383;
    s.shopAd1Count = 84;
    s.shopAd2Time = 8585;
    s.shopAd2Count = 86;
    s.serverTime = 1700000000;
    s.selectedHero = 9;
    s.wallet = {900, 91, 920, 93, 94, 950, 96, 97, 98};
    s.friendCapacity = 106;
    LoginSnapshot::Hero h;
    h.hero = 9;
    h.owned = 1;
    h.exp = 5000;
    h.medal = 3;
    h.medalBits = 0x1111;
    h.valueE = 0x2222;
    h.kills = 7;
    h.deaths = 8;
    h.assists = 9;
    h.costume = {21, 22, 23, 24, 25};
    h.weapon1 = 4;
    h.weapon2 = 5;
    h.weapons = {0x31, 0x32, 0x33};
    for (int kind = 0; kind < 5; ++kind)
        for (int group = 0; group < 4; ++group)
            h.costumes[kind][group] = 0x100u * (kind + 1) + group;
    h.grenade = 6;
    h.valuesG = {41, 42, 43, 44, 45, 46, 47, 48, 49};
    h.communication = {0x51, 0x52, 0x53};
    h.packageRewards = {0x61, 0x62};
    s.heroes = {h};
    s.clanId = 109;
    s.clanGrade = 110;
    s.clanValues = {1111, 1112};
    // One pair per costume slot, for numbers 1-64 and 65-128. They are stored apart, the first
    // halves at ulUnlock[2] to [6] and the second at [7] to [11], so slot 3 puts 7 at index 5 and
    // 8 at index 10.
    s.clanPairs = {{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}}};
    s.clanValue = 113;
    s.clanFlag = 0;
    s.clanValue115 = 115;
    s.classPackages = {117, 118};
    pf::Prefs::Get().SetBool("GC", false);
    // Taken before the login is handled. The gift row compares to the exact second, so the clock
    // must not move on in between.
    const std::int64_t now = pf::Clock::Get().WallSeconds();
    // The beginner package (shop package 9) is on sale for its hours after the guide's end date.
    ASSERT_TRUE(ReferenceManager::ShopTable.Initialize());
    // The shop table has to be loaded while the result is handled, because the package flag is
    // worked out then; it still reads 1 below, after the table is released.
    Send(s);
    ReferenceManager::ShopTable.Release();

    const MyClientData& me = Me();
    const GameRecord& r = me.stRecord[8];
    const EventInfor* ev = EventMgr::getInstance()->GetEventInfor(static_cast<eEVENT_NAME>(77));
    // The table below reads through this pointer as it is built, so a missing event has to stop
    // the test here.
    ASSERT_NE(ev, nullptr);
    struct Row
    {
        // Starts, where there is one, with the field's number in the snapshot, so a failure names
        // the place in the message where reading went wrong.
        const char* field;
        // Wide enough for the 64-bit times as well as the single-byte fields, so one table can
        // hold them all.
        long long got, want;
    };
    // The whole table is filled after the login and before the first comparison. Derived values,
    // such as the league grade and the three balances, sit next to the fields they come from,
    // which helps tell a wrong read from a wrong calculation.
    const Row rows[] = {
        {"1 user sequence", me.uUserSeq, 0x01020304},
        {"3 free nickname changes", me.btFreeNicknameChange, 3},
        {"5 client platform", me.btPlatform[0], 2},
        {"7 account value", me.usAccountValue, 0x0707},
        {"8 country", me.btCountry, 44},
        {"10 creation time", me.llCreateTime, 0x0A0A0A0A0A},
        {"15 guide end games", GuideSystem::GetEndGameCount(), 15},
        // The profile panel's limited offers read the guide record: the same values must be there.
        {"11 guide stage in the record", GuideSystem::GetGuideInfo().btStage, 11},
        {"12 guide games in the record", GuideSystem::GetGuideInfo().btGameCount, 12},
        {"13 guide reward bits in the record", GuideSystem::GetGuideInfo().usRewardBits, 0x0D0D},
        {"14 guide end date in the record", GuideSystem::GetGuideInfo().llEndDate, 0x0E0E0E0E0E},
        {"limited packages offered", GuideSystem::GetPackageAvailable(), 1},
        {"16 exp booster days", me.usExpBooster[0], 16},
        {"17 exp booster hours", me.usExpBooster[1], 17},
        {"18 exp booster minutes", me.usExpBooster[2], 18},
        {"19 gold booster days", me.usGoldBooster[0], 19},
        {"20 gold booster hours", me.usGoldBooster[1], 20},
        {"21 gold booster minutes", me.usGoldBooster[2], 21},
        {"22 lobby ad time", me.stAd[AD_SLOT_LOBBY].llNextTime, 2200},
        {"23 lobby ad views", me.stAd[AD_SLOT_LOBBY].btCount, 23},
        {"24 royal ad time", me.stAd[AD_SLOT_BATTLE_ROYAL].llNextTime, 2400},
        {"25 royal ad views", me.stAd[AD_SLOT_BATTLE_ROYAL].btCount, 25},
        {"27 event start", ev->llStartTime, 1000},
        {"27 event end", ev->llEndTime, 4102444800},
        {"27 event cooldown", ev->llCoolTime, 271},
        {"27 event window start", ev->uDailyStart, 272},
        {"27 event window end", ev->uDailyEnd, 273},
        {"27 event window used", ev->bDailyWindow, 1},
        {"27 event use limit", ev->uUseLimit, 274},
        {"27 event parameter 1", ev->iParam[0], 275},
        {"27 event parameter 2", ev->iParam[1], 276},
        {"27 event parameter 3 x 10", static_cast<long long>(ev->fParam * 10), 25},
        {"27 event per player", ev->bPlayerRecord, 1},
        {"30 event currency", me.iEventMoney, 30303},
        {"31 gifts taken", me.btDailyGiftCount, 31},
        {"32 gift today", me.bDailyGift, 1},
        {"33-35 next gift", me.llNextDailyGift - now, 3600 + 2 * 60 + 3},
        {"37 best hero value 1", me.iBestCharValue[0], 37},
        {"38 best hero value 2", me.iBestCharValue[1], 38},
        {"39 star season state", me.btStarSeasonState, 39},
        {"40 star season", me.usLeagueSeason, 4040},
        {"41 star value", me.btStarValue, 41},
        {"42 star region", me.btStarRegion, 42},
        {"43 star value", me.usStarValue, 4343},
        {"44 star reward", me.btStarReward, 44},
        {"45 league button", me.btLeagueButton, 45},
        {"46 league rating", me.usLeagueRating, 1450},
        {"46 league grade", me.btLeagueGrade, LeagueMatch::Grade::GetGrade(1450)},
        {"47 stars earned", me.uStarEarn, 47},
        {"48 stars spent", me.uStarSpend, 48},
        {"49 star medals 1", static_cast<long long>(me.ulStarLeagueMedal[0]), 4949},
        {"50 star medals 2", static_cast<long long>(me.ulStarLeagueMedal[1]), 5050},
        {"51 league record 1", me.iLeagueRecord[0], 51},
        {"52 league record 2", me.iLeagueRecord[1], 52},
        {"53 league record 3", me.iLeagueRecord[2], 53},
        {"54 league value 1", me.btLeagueValue[0], 54},
        {"55 league value 2", me.btLeagueValue[1], 55},
        {"59 penalty 1", me.btPenalty[0], 59},
        {"60 penalty 2", me.btPenalty[1], 60},
        {"61 penalty end", me.llPenaltyTime, 6161},
        {"72 bomb record 1", me.iBombRecord[0], 72},
        {"73 bomb record 2", me.iBombRecord[1], 73},
        {"74 bomb record 3", me.iBombRecord[2], 74},
        {"75 bomb record 4", me.iBombRecord[3], 75},
        {"76 bomb record 5", me.iBombRecord[4], 76},
        {"77 bomb record 6", me.iBombRecord[5], 77},
        {"78 bomb record 7", me.iBombRecord[6], 78},
        {"79 bomb record 8", me.iBombRecord[7], 79},
        {"80 joined today", Cloud::NetData::GetJoinToday(), 80},
        {"81 login count", Cloud::NetData::GetLoginCount(), 8181},
        {"82 daily bonus", Cloud::NetData::GetDailyBonusState(), 82},
        {"83 shop ad 1 time", me.stAd[AD_SLOT_SHOP_1].llNextTime, 8383},
        {"84 shop ad 1 views", me.stAd[AD_SLOT_SHOP_1].btCount, 84},
        {"85 shop ad 2 time", me.stAd[AD_SLOT_SHOP_2].llNextTime, 8585},
        {"86 shop ad 2 views", me.stAd[AD_SLOT_SHOP_2].btCount, 86},
        {"88 server time", EventMgr::getInstance()->GetServerTime() - now, 1700000000 - now},
        {"89 selected hero", me.btCurrentChar, 9},
        {"89 window's selected index", Cloud::GUIData::GetSelectedCharacterIndex(), 9},
        {"90 diamonds base", me.iDiaBase, 900},
        {"91 diamonds earned", me.iDiaEarn, 91},
        {"92 gold earned", me.iGoldEarn, 920},
        {"93 diamonds spent", me.iDiaSpend, 93},
        {"94 gold spent", me.iGoldSpend, 94},
        {"95 third base", me.iGuildMoneyBase, 950},
        {"96 third earned", me.iGuildMoneyEarn, 96},
        {"97 third spent", me.iGuildMoneySpend, 97},
        {"98 clan value", me.iGuildValue, 98},
        {"diamonds", me.iDia, 900 + 91 - 93},
        {"gold", me.iGold, 920 - 94},
        {"third currency", me.iGuildMoney, 950 + 96 - 97},
        {"106 friend capacity", me.btFriendMax, 106},
        {"hero number", r.btChar, 9},
        {"hero owned", r.bBuy, 1},
        {"hero experience", r.uExp, 5000},
        {"hero medal", r.btMedal, 3},
        {"hero medal bits", static_cast<long long>(r.ulMedal[0]), 0x1111},
        {"hero value E", static_cast<long long>(r.ulValueE), 0x2222},
        {"hero kills", r.uStatistic[0], 7},
        {"hero deaths", r.uStatistic[1], 8},
        {"hero assists", r.uStatistic[2], 9},
        {"hero costume 2", r.btCostume[0], 21},
        {"hero costume 3", r.btCostume[1], 22},
        {"hero costume 4", r.btCostume[2], 23},
        {"hero costume 5", r.btCostume[3], 24},
        {"hero costume 6", r.btCostume[4], 25},
        {"hero weapon 1", r.btWeapon1, 4},
        {"hero weapon 2", r.btWeapon2, 5},
        {"hero weapon set 1", static_cast<long long>(r.ulWeapon1[0]), 0x31},
        {"hero weapon set 2", static_cast<long long>(r.ulWeapon1[1]), 0x32},
        {"hero weapon set 3", static_cast<long long>(r.ulWeapon2), 0x33},
        {"hero grenade", r.btThrow, 6},
        {"hero communication 2",
         static_cast<long long>(Communication::GetInstance()->GetUserCommunicationBits(9, 100)), 0x51},
        {"hero communication 0",
         static_cast<long long>(Communication::GetInstance()->GetUserCommunicationBits(9, 101)), 0x52},
        {"hero communication 1",
         static_cast<long long>(Communication::GetInstance()->GetUserCommunicationBits(9, 102)), 0x53},
        {"hero package 0 reward",
         static_cast<long long>(Common::ClassPackage::GetGetCPackageRewardForEachChar(0, 8)), 0x61},
        {"hero package 1 reward",
         static_cast<long long>(Common::ClassPackage::GetGetCPackageRewardForEachChar(1, 8)), 0x62},
        {"109 clan id", me.stGuild.uGuildNo, 109},
        {"110 clan grade", me.stGuild.btGrade, 110},
        {"111 clan primary unlocks", static_cast<long long>(me.stGuild.ulUnlock[0]), 1111},
        {"111 clan secondary unlocks", static_cast<long long>(me.stGuild.ulUnlock[1]), 1112},
        {"113 clan grenade unlocks", static_cast<long long>(me.stGuild.ulUnlock[12]), 113},
        {"114 clan flag", me.stGuild.btFlag, 0},
        {"115 clan value", me.stGuild.uValue, 115},
        {"116 clan rejoin", me.stGuild.bReJoin, 0},
        {"117 class package 0", static_cast<long long>(Common::ClassPackage::GetGetCPackage(0)), 117},
        {"118 class package 1", static_cast<long long>(Common::ClassPackage::GetGetCPackage(1)), 118},
    };
    // Expectations and not assertions: one misplaced field usually shifts those after it, and the
    // full list of failures shows where the shift begins.
    for (const Row& row : rows)
        EXPECT_EQ(row.got, row.want) << row.field;
    EXPECT_STREQ(me.szNickname, "Nick");
    EXPECT_STREQ(me.szPlatformID, "platform-id");
    // The same order as in the smaller snapshot test: 62 to 66 and 67 to 71, each group backwards.
    const int royal[10] = {66, 65, 64, 63, 62, 71, 70, 69, 68, 67};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(me.iBattleRoyalRecord[i], royal[i]) << "battle-royale record " << i;
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.usThrowCount[i], 41 + i) << "hero value G " << i;
    // Reads with the indexes swapped against the snapshot, so a copy that keeps the order of kind
    // and group fails.
    for (int kind = 0; kind < 5; ++kind)
        for (int group = 0; group < 4; ++group)
            EXPECT_EQ(r.ulCostume[group][kind], 0x100u * (kind + 1) + group) << kind << " " << group;
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(me.stGuild.ulUnlock[2 + i], 2u * i + 1) << "clan costume slot " << i << ", 1-64";
        EXPECT_EQ(me.stGuild.ulUnlock[7 + i], 2u * i + 2) << "clan costume slot " << i << ", 65-128";
    }
}

} // namespace
