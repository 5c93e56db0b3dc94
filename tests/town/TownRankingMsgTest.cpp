// The ranking list messages through the town dispatcher: what lands in the top lists of the shared
// store, the account's bomb place, the own-nickname rule, refusals, and counts the body cannot hold.
#include "town/TownMsgFixture.h"

#include "Cloud/CharData.h"
#include "Common/CPList.h"
#include "Ranking/RankingRecords.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UtilFunction/UtilGrade.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{

// Feeds hand-built ranking messages to the town and checks what they leave behind. Small writers
// lay out one record each, list builders put a head in front of them, and the fixture's Receive
// hands the bytes over. A test then reads the shared store, the account's place table, the
// warnings and the recorded calls of the spy window. Store and account keep their state from one
// message to the next, so tests set a known earlier state first and clear the recorded calls
// before the message under test.
constexpr unsigned int kOther = 2002;

// One ranking line as far as a test varies it. The record writers fill the other wire fields with
// fixed, mostly different numbers, so a value stored in the wrong field shows up in the checks.
struct Row
{
    std::uint32_t seq;
    std::string nick;
    std::uint32_t value; // experience, or score
};

// Wire order: hero, experience, medal 4, kills 10, deaths 20, assists 30, five costumes, weapon,
// sequence, nickname, country. No grade is sent; the tests expect it to be worked out from the
// experience.
void HeroRecord(testsupport::PacketWriter& w, std::uint8_t hero, const Row& r)
{
    w.U8(hero).U32(r.value).U8(4).U32(10).U32(20).U32(30);
    for (std::uint8_t c : {11, 12, 13, 14, 15})
        w.U8(c);
    w.U8(16).U32(r.seq).FixedText(r.nick, 37).U8(82);
}

// A record of 55 bytes: sequence 4, grade 1, nickname 37, country 1, hero 2, five costumes and the
// weapon 6, score 4. Unlike in the hero record, the hero takes two bytes and the grade is sent.
void BombRecord(testsupport::PacketWriter& w, const Row& r)
{
    w.U32(r.seq).U8(6).FixedText(r.nick, 37).U8(82).U16(21);
    for (std::uint8_t c : {11, 12, 13, 14, 15, 16})
        w.U8(c);
    w.U32(r.value);
}

// The bomb record with one more byte, the medal 3, between sequence and grade, which makes 56
// bytes. Writing the wrong kind would shift every field from the grade on.
void BattleRoyalRecord(testsupport::PacketWriter& w, const Row& r)
{
    w.U32(r.seq).U8(3).U8(6).FixedText(r.nick, 37).U8(82).U16(21);
    for (std::uint8_t c : {11, 12, 13, 14, 15, 16})
        w.U8(c);
    w.U32(r.value);
}

// The hero stands in the head and again in each record, and both get the same value here. The
// count is byte 3, which a test may overwrite to claim more rows than follow.
std::vector<std::uint8_t> HeroList(std::uint8_t platform, std::uint8_t hero, const std::vector<Row>& rows)
{
    testsupport::PacketWriter w;
    w.U8(105).U8(platform).U8(hero).U8(static_cast<std::uint8_t>(rows.size()));
    for (const Row& r : rows)
        HeroRecord(w, hero, r);
    return w.Bytes();
}

// Builds both lists that are ordered by a sort: opcode 145 gets bomb records, any other opcode
// battle-royale records. With claimed left at -1 the count byte is the true number of rows; a
// value from 0 up replaces it, so that head and body can disagree.
std::vector<std::uint8_t> SortedList(std::uint8_t opcode, std::uint8_t sort, std::uint8_t platform,
                                     const std::vector<Row>& rows, int claimed = -1)
{
    testsupport::PacketWriter w;
    w.U8(opcode).U8(sort).U8(platform).U8(static_cast<std::uint8_t>(claimed < 0 ? rows.size() : claimed));
    for (const Row& r : rows)
        opcode == 145 ? BombRecord(w, r) : BattleRoyalRecord(w, r);
    return w.Bytes();
}

// Copies the list's entries into a vector in list order, so tests can index them. GetNext returns
// the current entry and moves the position on, which is why the loop has no step of its own. The
// cast is unchecked: T must be the type the list really holds.
template <class T> std::vector<T*> Entries(CPList* list)
{
    std::vector<T*> out;
    for (__Position at = list->GetHeadPosition(); at != nullptr;)
        out.push_back(static_cast<T*>(list->GetNext(at)));
    return out;
}

class TownRankingMsgTest : public TownMsgFixture
{
public:
    void SetUp() override
    {
        // The spy is put in before the base set-up runs, while the nickname is written after it,
        // so the base set-up cannot overwrite the name.
        Put<SpyRanking>(Tag::UILobbyRanking);
        TownMsgFixture::SetUp();
        std::strcpy(Common::GetMyClientData()->szNickname, "Current");
    }
    void TearDown() override
    {
        // The lists are reached through static functions, so rows from one test could still be
        // there in the next one.
        RankingRecords::ClearAll();
        TownMsgFixture::TearDown();
    }
    // The ranking window open on a page, so that the list events reach it.
    void OpenRanking(std::uint8_t page)
    {
        SpyRanking* ranking = UI<SpyRanking>(Tag::UILobbyRanking);
        // Showing opens on the home page; the tab then picks the page.
        ranking->Show(false);
        // The page arrives as a plain number and is cast to the window's mode; the tests use 0, 1
        // for the league and 4 for the bomb lists.
        ranking->setRankInfoType(static_cast<UILobbyRanking::eRankingMode>(page));
        // Showing the window and picking the tab may record calls themselves; dropping them leaves
        // only those a message causes.
        Calls().clear();
    }
    // Places are stored one slot further than the sort, so sort 2 lives at index 3. The result is
    // a reference, which lets a test plant an old place and read the new one through the same
    // call.
    int& BombPlace(int sort) { return Common::GetMyClientData()->iBombRecord[1 + sort]; }
    std::vector<std::string> Warnings() { return rig.Log().Lines(pf::LogPriority::Warn, "TownScene"); }

    CPList* Heroes(std::uint8_t hero) { return Cloud::CharData::GetRankingTopUserInformations(hero); }
    CPList* PlatformHeroes(std::uint8_t hero)
    {
        return Cloud::CharData::GetFlatformRankingTopUserInformations(hero);
    }
};

// Platform 0 has its own list for each hero, and the other platforms tried here, 1 and 3, fill a
// second one. Each round checks that the right list is replaced and that its counterpart keeps its
// size.
TEST_F(TownRankingMsgTest, HeroListsReplaceTheListOfTheirHeroAndPlatform)
{
    struct Case
    {
        std::uint8_t platform;
        std::uint8_t hero;
    } cases[] = {{0, 0}, {0, 28}, {1, 0}, {3, 7}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("platform " + std::to_string(c.platform) + " hero " + std::to_string(c.hero));
        CPList* list = c.platform == 0 ? Heroes(c.hero) : PlatformHeroes(c.hero);
        CPList* untouched = c.platform == 0 ? PlatformHeroes(c.hero) : Heroes(c.hero);
        // The counterpart need not be empty: in the third round it is hero 0's list, which still
        // holds the two rows of the first round.
        const std::size_t untouchedBefore = untouched->GetCount();
        // Three rows go in first and two follow, so a list that was extended would hold five and
        // one that was overwritten row by row would keep three.
        Receive(HeroList(c.platform, c.hero,
                         {{kOther, "Old", 5}, {kOther + 1, "Older", 6}, {kOther + 2, "Gone", 7}}));
        Calls().clear();

        Receive(HeroList(c.platform, c.hero, {{kOther, "First", 90000}, {kOther + 1, "Second", 100}}));
        EXPECT_TRUE(town->errors.empty());
        const auto rows = Entries<TopInfor>(list);
        ASSERT_EQ(rows.size(), 2u) << "the list is replaced, not extended";
        const TopInfor& top = *rows[0];
        EXPECT_EQ(top.usHero, c.hero);
        EXPECT_EQ(top.uExp, 90000u);
        // Grade is compared with the helper's result for 90000 because the hero record carries no
        // such field.
        EXPECT_EQ(top.btGrade, UtilGrade::GetGrade(90000u));
        EXPECT_EQ(top.btMedal, 4);
        EXPECT_EQ(top.uKill, 10u);
        EXPECT_EQ(top.uDeath, 20u);
        EXPECT_EQ(top.uAssist, 30u);
        EXPECT_EQ(top.btCostume[0], 11);
        EXPECT_EQ(top.btCostume[4], 15);
        EXPECT_EQ(top.btWeapon, 16);
        EXPECT_EQ(top.uUserSeq, kOther);
        EXPECT_STREQ(top.szNickname, "First");
        EXPECT_EQ(top.btCountry, 82);
        EXPECT_EQ(rows[1]->uUserSeq, kOther + 1);
        EXPECT_EQ(untouched->GetCount(), untouchedBefore);
        // One call for the whole message, not one for each row. Its second number is the hero; the
        // platform does not appear in it.
        EXPECT_EQ(Calls(),
                  (std::vector<std::string>{"Ranking.SelectMode(0," + std::to_string(c.hero) + ")"}));
    }

    // An empty list empties the list and still tells the window.
    Calls().clear();
    Receive(HeroList(0, 0, {}));
    // The first round left two rows here, so a count of zero shows that the message cleared them.
    EXPECT_EQ(Heroes(0)->GetCount(), 0u);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ranking.SelectMode(0,0)"}));
}

// The town's end empties the hero lists the server filled and frees their entries with them (the
// leak check of the checked build sees any left).
TEST_F(TownRankingMsgTest, LeavingTheTownFreesTheHeroLists)
{
    Receive(HeroList(0, 5, {{kOther, "First", 90000}, {kOther + 1, "Second", 100}}));
    ASSERT_EQ(Heroes(5)->GetCount(), 2u);
    // Leaving comes before TearDown clears the records, so the empty list below is the work of the
    // town's end and not of the fixture.
    LeaveTown();
    EXPECT_EQ(Heroes(5)->GetCount(), 0u);
}

// Hero 28 is the last one with a list. A message for 29 leaves the neighbouring list alone, is
// logged once, does not reach the window and does not count as a read error.
TEST_F(TownRankingMsgTest, AHeroPastTheTableChangesNothing)
{
    Receive(HeroList(0, 28, {{kOther, "Kept", 5}}));
    Calls().clear();
    rig.Log().Clear();
    Receive(HeroList(0, 29, {{kOther + 1, "Nobody", 6}}));
    EXPECT_EQ(Heroes(28)->GetCount(), 1u);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(town->errors.empty());
    EXPECT_EQ(Warnings().size(), 1u);
}

// Hero, bomb and battle-royale lists: the account's entry shows the nickname it has now.
TEST_F(TownRankingMsgTest, TheAccountsEntryShowsItsCurrentNickname)
{
    // The account's row carries a name that differs from the one SetUp gave it, so the stored text
    // tells which source was used. The row of the other user must keep the name that was sent.
    const std::vector<Row> rows = {{kOther, "Someone", 9}, {kMe, "Outdated", 8}};
    Receive(HeroList(0, 3, rows));
    Receive(SortedList(145, 1, 0, rows));
    Receive(SortedList(224, 2, 0, rows));
    EXPECT_TRUE(town->errors.empty());
    const auto heroes = Entries<TopInfor>(Heroes(3));
    const auto royal = Entries<TopBRInfor>(Cloud::CharData::GetBattleRoyalRankingTopUserInformations(2));
    const auto& bomb = *Cloud::CharData::GetBombRankingTopUserInformations(1);
    ASSERT_EQ(heroes.size(), 2u);
    ASSERT_EQ(royal.size(), 2u);
    ASSERT_EQ(bomb.size(), 2u);
    EXPECT_STREQ(heroes[0]->szNickname, "Someone");
    EXPECT_STREQ(heroes[1]->szNickname, "Current");
    EXPECT_STREQ(bomb[0]->szNickname, "Someone");
    EXPECT_STREQ(bomb[1]->szNickname, "Current");
    EXPECT_STREQ(royal[0]->szNickname, "Someone");
    EXPECT_STREQ(royal[1]->szNickname, "Current");
    // The records' other fields, in wire order.
    EXPECT_EQ(bomb[1]->btGrade, 6);
    // The hero comes from the two-byte field holding 21, and the weapon below is the last of the
    // six bytes that follow it.
    EXPECT_EQ(bomb[1]->usHero, 21);
    EXPECT_EQ(bomb[1]->btWeapon, 16);
    EXPECT_EQ(bomb[1]->uScore, 8u);
    EXPECT_EQ(royal[1]->btMedal, 3);
    EXPECT_EQ(royal[1]->btGrade, 6);
    EXPECT_EQ(royal[1]->btCountry, 82);
    EXPECT_EQ(royal[1]->uScore, 8u);
}

// Places count from 1 and the first matching row wins: with the account in rows 2 and 4 the place
// is 2. A list without the account, empty or not, gives 10001 instead of keeping the old place.
TEST_F(TownRankingMsgTest, TheBombPlaceOfASortIsTheAccountsFirstPlaceInItsList)
{
    struct Case
    {
        const char* name;
        std::uint8_t platform;
        std::vector<Row> rows;
        int place;
    } cases[] = {
        {"third", 0, {{kOther, "a", 9}, {kOther + 1, "b", 8}, {kMe, "me", 7}, {kOther + 2, "c", 6}}, 3},
        {"absent", 0, {{kOther, "a", 9}, {kOther + 1, "b", 8}}, 10001},
        {"twice", 4, {{kOther, "a", 9}, {kMe, "me", 8}, {kOther + 1, "b", 7}, {kMe, "me", 6}}, 2},
        {"empty", 5, {}, 10001},
    };
    OpenRanking(4);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BombPlace(2) = 1; // a place from before: the list decides anew
        Calls().clear();
        Receive(SortedList(145, 2, c.platform, c.rows));
        EXPECT_EQ(BombPlace(2), c.place);
        EXPECT_EQ(BombPlace(1), 0) << "other sorts keep theirs";
        // Platforms 4 and 5 fill the switch-platform list, platform 0 the plain one, yet all three
        // write the same place for the sort.
        const auto* list = c.platform == 0
                               ? Cloud::CharData::GetBombRankingTopUserInformations(2)
                               : Cloud::CharData::GetSwitchPlatformBombRankingTopUserInformations(2);
        EXPECT_EQ(list->size(), c.rows.size());
        EXPECT_EQ(Calls(), (std::vector<std::string>{"Ranking.SelectModeBomb(2)"}));
    }
}

// A sort past the lists and the account's place table writes nothing anywhere.
TEST_F(TownRankingMsgTest, ABombSortPastTheTablesWritesNoPlace)
{
    MyClientData& me = *Common::GetMyClientData();
    // Every slot gets the same mark, so a stray write anywhere in the table is seen. By the rule
    // of BombPlace, sort 3 would land at index 4.
    for (int& v : me.iBombRecord)
        v = 77;
    rig.Log().Clear();
    // The only row is the account's own, so a list that was taken would give it place 1.
    Receive(SortedList(145, 3, 0, {{kMe, "me", 7}}));
    for (int v : me.iBombRecord)
        EXPECT_EQ(v, 77);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Warnings().size(), 1u);
}

// Two ways a list is turned down for both opcodes: 255 in the byte where the sort normally stands,
// and a platform that has no list. Row and place from before must survive both.
TEST_F(TownRankingMsgTest, RefusedAndUnknownPlatformListsChangeNothing)
{
    for (std::uint8_t opcode : {145, 224})
    {
        SCOPED_TRACE(int(opcode));
        Receive(SortedList(opcode, 0, 0, {{kOther, "Kept", 5}}));
        // Set after the first list has arrived, because a bomb list without the account writes
        // 10001 itself.
        BombPlace(0) = 4;
        Calls().clear();

        // Refused: the alert, and nothing more is read.
        Receive(std::vector<std::uint8_t>{opcode, 255});
        auto* alert = dynamic_cast<AlertPopupUI*>(town->getChildByTag(AlertPopupUI::kRegistTag));
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->GetMessageLabel()->getString(), ReferenceManager::Language.GetString(5));
        // Closed so that the next opcode has to raise an alert of its own and cannot pass with
        // this one.
        alert->closeUISelf(town);

        // These lists are empty on purpose: a bomb list that was taken would turn the place from 4
        // into 10001.
        for (std::uint8_t platform : {1, 3, 6})
            Receive(SortedList(opcode, 0, platform, {}));
        EXPECT_TRUE(town->errors.empty());
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(BombPlace(0), 4);
        if (opcode == 145)
            EXPECT_EQ(Cloud::CharData::GetBombRankingTopUserInformations(0)->size(), 1u);
        else
            EXPECT_EQ(Cloud::CharData::GetBattleRoyalRankingTopUserInformations(0)->GetCount(), 1u);
    }
}

// A count the body cannot hold changes no list and no place: one log line, no read error.
TEST_F(TownRankingMsgTest, CountsPastTheBodyChangeNothing)
{
    // One row is stored through each of the four messages first, so that a list cleared too early
    // is noticed as well as one that gained rows.
    const Row kept{kOther, "Kept", 5};
    Receive(HeroList(0, 2, {kept}));
    Receive(SortedList(145, 1, 0, {kept}));
    Receive(SortedList(224, 1, 0, {kept}));
    // The league head is only opcode and count, followed by 108 bytes for each record; one record
    // of zeros is enough here.
    std::vector<std::uint8_t> league(2 + 108, 0);
    league[0] = 140;
    league[1] = 1;
    Receive(league);
    BombPlace(1) = 5;

    std::vector<std::uint8_t> hero = HeroList(0, 2, {{kMe, "me", 1}});
    // The count byte goes from 1 to 2 while the body still holds a single record.
    hero[3] = 2;
    std::vector<std::uint8_t> bigLeague(2 + 108, 0);
    bigLeague[0] = 140;
    bigLeague[1] = 2;
    // Every message has one record and claims more. The bomb list, for example, claims 2, which
    // needs 110 bytes of records, and brings 55. Its row is the account's, so reading that one row
    // before noticing would change the place from 5 to 1.
    const std::vector<std::vector<std::uint8_t>> messages = {
        hero,
        SortedList(145, 1, 0, {{kMe, "me", 1}}, 2),
        SortedList(224, 1, 0, {{kMe, "me", 1}}, 255),
        bigLeague,
    };
    for (const auto& message : messages)
    {
        SCOPED_TRACE(int(message[0]));
        Calls().clear();
        rig.Log().Clear();
        Receive(message);
        EXPECT_TRUE(town->errors.empty());
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(Warnings().size(), 1u);
        EXPECT_EQ(Heroes(2)->GetCount(), 1u);
        EXPECT_EQ(Cloud::CharData::GetBombRankingTopUserInformations(1)->size(), 1u);
        EXPECT_EQ(Cloud::CharData::GetBattleRoyalRankingTopUserInformations(1)->GetCount(), 1u);
        EXPECT_EQ(Cloud::CharData::GetLeagueMatchRankingTopUserInformations()->size(), 1u);
        EXPECT_EQ(BombPlace(1), 5);
    }
}

// The records are raw blocks of 108 bytes, so this test pins the offset of each field it reads,
// the low-byte-first order of numbers and the cut of texts that fill their whole field.
TEST_F(TownRankingMsgTest, LeagueRecordsAreKeptAsSentWithTheirTextsTerminated)
{
    OpenRanking(1);
    std::vector<std::uint8_t> first(108, 0), second(108, 0);
    // Each byte holds its offset plus 1, so a value tells where it was read: 0x04030201 comes from
    // offsets 0 to 3, league points 0x1615 from 20 and 21, and the mark version 103 from 102.
    for (std::size_t i = 0; i < 108; ++i)
        first[i] = static_cast<std::uint8_t>(i + 1);
    // Nickname and guild name lie side by side at 28 to 64 and 65 to 101. With no zero in either,
    // the last byte of each must become the terminator, which leaves 36 letters.
    std::memset(second.data() + 28, 'n', 74); // both texts fill their 37 bytes
    second[20] = 0x34;
    second[21] = 0x12;
    testsupport::PacketWriter w;
    w.U8(140).U8(2).Raw(first).Raw(second);
    Receive(w.Bytes());
    EXPECT_TRUE(town->errors.empty());
    // The reference is used again after the empty list below, so it must still be the same
    // container, cleared in place.
    const auto& list = *Cloud::CharData::GetLeagueMatchRankingTopUserInformations();
    ASSERT_EQ(list.size(), 2u);
    const LeagueMatch::Ranking::Data& a = *list.front();
    const LeagueMatch::Ranking::Data& b = *list.back();
    EXPECT_EQ(a.uUserSeq, 0x04030201u);
    EXPECT_EQ(a.uGuildNo, 0x14131211u);
    EXPECT_EQ(a.usLeaguePoint, 0x1615);
    EXPECT_EQ(a.btHero, 23);
    EXPECT_EQ(a.btCountry, 24);
    EXPECT_EQ(a.btMedal, 25);
    EXPECT_EQ(a.btGuildMarkVersion, 103);
    EXPECT_EQ(b.usLeaguePoint, 0x1234);
    EXPECT_EQ(std::string(b.szNickname), std::string(36, 'n'));
    EXPECT_EQ(std::string(b.szGuildName), std::string(36, 'n'));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ranking.SelectMode(1,0)"}));

    Calls().clear();
    Receive(std::vector<std::uint8_t>{140, 0});
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Ranking.SelectMode(1,0)"}));
}

// The second byte, 6 here, is passed on as the second number of SelectMode. The order of the three
// calls is part of the check: page, home information, then showing.
TEST_F(TownRankingMsgTest, TheRankingNoticeOpensTheHomePageAndClosesTheLoadingPopup)
{
    town->ShowLoadingPopup();
    Calls().clear();
    Receive(std::vector<std::uint8_t>{114, 6});
    EXPECT_EQ(town->GetLoadingPopup(), nullptr);
    EXPECT_EQ(Calls(),
              (std::vector<std::string>{"Ranking.SelectMode(0,6)", "Ranking.SetHomeInfo", "Ranking.Show"}));

    // Short: the popup stays and the window hears nothing.
    town->ShowLoadingPopup();
    Calls().clear();
    Receive(std::vector<std::uint8_t>{114});
    // The popup is still there, so the byte has to be read before the popup is closed.
    EXPECT_NE(town->GetLoadingPopup(), nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(town->errors.size(), 1u);
}

// The heads of the list messages: every cut is one read error and tells the window nothing.
TEST_F(TownRankingMsgTest, ShortHeadsStopAtTheFirstMissingField)
{
    OpenRanking(0);
    // Each message is a complete head with a count of zero, so no record is needed for it to be
    // valid and the last byte of the head is the last one read.
    const std::vector<towntest::SweepCase> cases = {
        {"105", {105, 0, 3, 0}, nullptr, nullptr},
        {"140", {140, 0}, nullptr, nullptr},
        {"145", {145, 0, 0, 0}, nullptr, nullptr},
        {"224", {224, 0, 0, 0}, nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        // The table is constant and leaves both hooks empty; the copy takes hooks that need this
        // fixture's recorded calls.
        towntest::SweepCase sweep = c;
        sweep.arrange = [this](towntest::TownDispatchFixture&) { Calls().clear(); };
        // Only the whole head may reach the window: for 105, which has four bytes, a cut at 3
        // expects silence and a cut at 4 expects a call.
        sweep.check = [size = c.message.size()](towntest::TownDispatchFixture&, std::size_t cut)
        { EXPECT_EQ(Calls().empty(), cut < size); };
        RunSweep(sweep);
    }
}

} // namespace
