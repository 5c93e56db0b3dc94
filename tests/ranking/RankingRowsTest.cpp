// The rows of the ranking list made from the records that the town's list messages store: their
// texts, pictures and places, the "no name" written back into the record, the score formats by
// kind, the clan of a star-league row, and the hero dressed in the row's own square.
#include "ranking/RankingFixture.h"

#include "Cloud/CharData.h"
#include "Common/CPList.h"
#include "Ranking/LeagueGrade.h"
#include "Ranking/RankingRecords.h"
#include "UI/Foundation/CommonUI.h"
#include "UtilFunction/UtilCharSprite.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilGrade.h"
#include "common/ItemTableFixture.h"

#include "pf/Extras.h"
#include "pf/Model3D.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{

// The rows' score format follows the battle-royale kind shown.
class RowsWindow : public UILobbyRanking
{
public:
    using UILobbyRanking::SetBRSort;
};

// The parts of a hero row that the tests vary; HeroList() fills in the rest with fixed values.
struct Hero
{
    std::uint32_t exp;
    std::uint8_t medal;
    std::uint32_t kills, deaths, assists;
    std::string nick;
};

// Builds the hero list message in the order in which its fields are read: a head of four bytes
// ending in the row count, then the rows. The count is a single byte, so at most 255 rows can be
// described. The order and width of the writes are the format itself; moving one shifts everything
// behind it.
std::vector<std::uint8_t> HeroList(const std::vector<Hero>& rows)
{
    testsupport::PacketWriter w;
    w.U8(105).U8(0).U8(0).U8(static_cast<std::uint8_t>(rows.size()));
    for (const Hero& r : rows)
    {
        w.U8(5).U32(r.exp).U8(r.medal).U32(r.kills).U32(r.deaths).U32(r.assists);
        // Five costume part numbers, the same ones that SetUp() puts into the item table, so that
        // each can be found and hung on the model.
        for (std::uint8_t c : {21, 22, 23, 24, 25})
            w.U8(c);
        // The name takes up 37 bytes whatever its length, which keeps the rows equal in size. An
        // empty name is still sent as a full field.
        w.U8(0).U32(7001).FixedText(r.nick, 37).U8(3);
    }
    return w.Bytes();
}

// A list of one row. The kind in the head decides which stored list the row goes to, and the score
// closes the row, after six empty costume bytes.
std::vector<std::uint8_t> BattleRoyalList(std::uint8_t kind, std::uint32_t score, std::uint8_t medal)
{
    testsupport::PacketWriter w;
    w.U8(224).U8(kind).U8(0).U8(1);
    w.U32(7002).U8(medal).U8(6).FixedText("Royal", 37).U8(4).U16(9);
    for (std::uint8_t c : {0, 0, 0, 0, 0, 0})
        w.U8(c);
    w.U32(score);
    return w.Bytes();
}

// Close to the battle-royale row, but with no medal byte after the user number. Bomb rows
// therefore have no medal to show.
std::vector<std::uint8_t> BombList(std::uint32_t score)
{
    testsupport::PacketWriter w;
    w.U8(145).U8(0).U8(0).U8(1);
    w.U32(7003).U8(6).FixedText("Bomber", 37).U8(4).U16(9);
    for (std::uint8_t c : {0, 0, 0, 0, 0, 0})
        w.U8(c);
    w.U32(score);
    return w.Bytes();
}

// A clan number of 0 stands for a player without a clan.
struct League
{
    std::uint32_t clan;
    std::string clanName;
    std::uint16_t points;
    std::uint8_t medal;
    std::string nick;
};

// The head is shorter than in the other lists: the message number and the row count, with no kind.
// Points are sent in 16 bits, so 65535 is the highest value a row can carry.
std::vector<std::uint8_t> LeagueList(const std::vector<League>& rows)
{
    testsupport::PacketWriter w;
    w.U8(140).U8(static_cast<std::uint8_t>(rows.size()));
    for (const League& r : rows)
    {
        w.U32(7004);
        for (int i = 0; i < 12; ++i)
            w.U8(0);
        // Just two costume numbers, 21 and 22, are filled in. The zeros written after the names
        // leave the remaining slots empty.
        w.U32(r.clan).U16(r.points).U8(12).U8(2).U8(r.medal).U8(0).U8(21).U8(22);
        w.FixedText(r.nick, 37).FixedText(r.clanName, 37).U8(3);
        for (int i = 0; i < 5; ++i)
            w.U8(0);
    }
    return w.Bytes();
}

// GetNext() hands back the current entry and moves the position on, so the loop ends when the
// position becomes null. The cast is unchecked: the caller must name the type that the list really
// holds. The result has copies of the pointers, and the records stay with the list.
template <class T> std::vector<T*> Entries(CPList* list)
{
    std::vector<T*> out;
    for (__Position at = list->GetHeadPosition(); at != nullptr;)
        out.push_back(static_cast<T*>(list->GetNext(at)));
    return out;
}

// The part numbers of the costumes hung on a model or its bones.
std::set<int> Costumes(const pf::SceneNode* node)
{
    // A set, so a costume found twice counts once and the order in which parts were hung does not
    // matter. Part numbers outside 21 to 25 are passed over.
    std::set<int> found;
    for (pf::SceneNode* child : node->getChildren())
    {
        if (dynamic_cast<pf::ModelNode*>(child) && UtilCharSprite::GetPartNumber(child) >= 21 &&
            UtilCharSprite::GetPartNumber(child) <= 25)
            found.insert(UtilCharSprite::GetPartNumber(child));
        // The search goes down through every child, matching or not, because a costume may hang on
        // a bone several levels deep.
        const std::set<int> below = Costumes(child);
        found.insert(below.begin(), below.end());
    }
    return found;
}

// Follows a row from message to picture: Receive() stores the records, the test fetches them from
// Cloud::CharData, CreateRank() makes a panel from one record, and Part() or Label() looks up the
// panel's children by name. The rows are made directly and not put into the window's list, so each
// can be examined alone.
class RankingRowsTest : public RankingFixture
{
public:
    void SetUp() override
    {
        RankingFixture::SetUp();
        RankingRecords::ClearAll();
        // Costume items 21-25, one for each slot: head, body, back, helmet, hair.
        std::vector<StItemData> items;
        const std::uint8_t types[] = {2, 3, 4, 6, 7};
        for (int i = 0; i < 5; ++i)
        {
            // For i = 0 this is item 100 with part number 21, type 2 and the model name
            // costume21.c3b; for i = 4 it is item 104 with part number 25 and type 7.
            StItemData item = itemtables::MakeItem(100 + i, 21 + i, types[i]);
            itemtables::SetText(item.m_szModelName, ("costume" + std::to_string(21 + i) + ".c3b").c_str());
            items.push_back(item);
        }
        // The table has to be filled before a row is made, because dressing the hero needs the
        // items behind its part numbers.
        itemtables::FillItems(items);
        window = NewWindow<RowsWindow>();
        ASSERT_NE(window.get(), nullptr);
        // Rows are as wide as the list, which depends on the screen, so the expected places are
        // counted from this measured width.
        width = window->Get<pf::ListView>(R::RankList)->getContentSize().width;
    }
    void TearDown() override
    {
        // The window is let go first, while the records and the item table it was used with still
        // exist. The base fixture, which set up the town, is torn down last, in the reverse order
        // of SetUp().
        window = pf::Ref<RowsWindow>();
        RankingRecords::ClearAll();
        ReferenceManager::Item.Release();
        RankingFixture::TearDown();
    }

    // Gives null for a part the row does not have, which is how the tests check that a medal, clan
    // mark or KDA was left out.
    static pf::SceneNode* Part(pf::SceneNode* row, const char* name) { return row->getChildByName(name); }
    static std::string Label(pf::SceneNode* row, const char* name)
    {
        auto* label = dynamic_cast<pf::Label*>(Part(row, name));
        return label ? label->getString() : std::string("(none)");
    }
    // Where the row puts a part's point at the anchor fractions, in the row's space.
    static pf::Float2 PartAt(pf::SceneNode* row, const char* name, const pf::Float2& anchor)
    {
        return At(Part(row, name), anchor);
    }

    pf::Ref<RowsWindow> window;
    float width = 0.0f;
};

TEST_F(RankingRowsTest, HeroRowsFromTheStoredRecords)
{
    // The second row brings the edge cases together: medal 0, an empty name and a number of deaths
    // above zero.
    Receive(HeroList({{1234567, 4, 10, 0, 5, "Alpha"}, {88, 0, 10, 4, 5, ""}}));
    const std::vector<TopInfor*> records =
        Entries<TopInfor>(Cloud::CharData::GetRankingTopUserInformations(0));
    // The loop below uses the record's index on a table of two cases, so a different count must
    // stop the test here.
    ASSERT_EQ(records.size(), 2u);

    struct Case
    {
        int place;
        const char* nick;
        const char* score;
        const char* kda;
        bool medal;
    };
    // The KDA is kills plus assists over deaths, with no deaths counted as one: (10 + 5) / 1 gives
    // "15.00" and (10 + 5) / 4 gives "3.75".
    const Case cases[] = {{1, "Alpha", "1234567", "15.00", true}, {2, "no name", "88", "3.75", false}};
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.place);
        pf::Ref<pf::Panel> row(window->CreateRank(records[i], c.place));
        ASSERT_NE(row.get(), nullptr);
        EXPECT_EQ(row->getContentSize(), pf::Extent2(width, 65.0f));
        EXPECT_EQ(Label(row.get(), "Place"), std::to_string(c.place));
        EXPECT_EQ(Label(row.get(), "Nickname"), c.nick);
        EXPECT_EQ(std::string(records[i]->szNickname), c.nick) << "the record keeps what the row shows";
        EXPECT_EQ(Label(row.get(), "Score"), c.score);
        EXPECT_EQ(Label(row.get(), "KDA"), c.kda);
        EXPECT_EQ(Part(row.get(), "Medal") != nullptr, c.medal);
        EXPECT_EQ(Part(row.get(), "ClanMark"), nullptr) << "hero records have no clan";

        auto* grade = dynamic_cast<pf::ImageNode*>(Part(row.get(), "Grade"));
        ASSERT_NE(grade, nullptr);
        // The picture is derived from the experience points by way of the grade, not sent with the
        // record.
        EXPECT_EQ(grade->getTextureRect(),
                  UtilGUI::GetNormalGradeRect(UtilGrade::GetGrade(records[i]->uExp)));
        if (c.medal)
        {
            auto* medal = dynamic_cast<pf::ImageNode*>(Part(row.get(), "Medal"));
            // Medals are counted from 1 in the record and from 0 in the texture, so medal 4 uses
            // picture 3. That leaves 0 free to mean no medal.
            EXPECT_EQ(medal->getTextureRect(), UtilGUI::GetMedalRect(3));
            // The medal's left edge lies 10 inside the grade's right edge, so the two pictures
            // overlap slightly.
            EXPECT_EQ(PartAt(row.get(), "Medal", {0, 0.5f}),
                      PartAt(row.get(), "Grade", {1, 0.5f}) + pf::Float2(-10, 0));
        }

        // Places along the row.
        EXPECT_EQ(Part(row.get(), "Place")->getPosition(), pf::Float2(35.0f, 32.5f));
        EXPECT_EQ(PartAt(row.get(), "Flag", {0, 0.5f}), pf::Float2(70.0f, 32.5f));
        EXPECT_EQ(PartAt(row.get(), "Grade", {0, 0.5f}),
                  PartAt(row.get(), "Flag", {1, 0.5f}) + pf::Float2(5, 0));
        EXPECT_EQ(PartAt(row.get(), "Nickname", {0, 0.5f}),
                  PartAt(row.get(), "Grade", {1, 0.5f}) + pf::Float2(70, 0));
        // The score is raised 15 above the grade's line to leave room for the KDA, whose top is 7
        // below the score's bottom edge.
        EXPECT_EQ(Part(row.get(), "Score")->getPosition(),
                  pf::Float2(width - 182.5f, Part(row.get(), "Grade")->getPosition().y + 15.0f));
        EXPECT_EQ(PartAt(row.get(), "KDA", {0.5f, 1}),
                  PartAt(row.get(), "Score", {0.5f, 0}) + pf::Float2(0, -7));
        auto* kda = dynamic_cast<pf::Label*>(Part(row.get(), "KDA"));
        EXPECT_EQ(kda->getTextColor(), pf::Rgba8(pf::Rgb8::WHITE));

        auto* nickname = dynamic_cast<pf::Label*>(Part(row.get(), "Nickname"));
        EXPECT_EQ(nickname->getStringFilter(), CommonUI::GetStringFilterImpl());
        EXPECT_EQ(nickname->getTextColor(), pf::Rgba8(pf::Rgb8::TORMO));

        // The hero in its square, in all five costumes, posed forever.
        auto* view = dynamic_cast<pf::OffscreenCanvas*>(Part(row.get(), "HeroView"));
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getPosition(), pf::Float2(width - 70.0f, 5.0f));
        EXPECT_EQ(view->getPixelsWide(), 100);
        pf::SceneNode* model = view->getChildByName("HeroModel");
        ASSERT_NE(model, nullptr);
        EXPECT_FLOAT_EQ(model->getScaleX(), 3.0f);
        // All five slots must be dressed. Comparing the full set also shows a costume that was
        // skipped.
        EXPECT_EQ(Costumes(model), (std::set<int>{21, 22, 23, 24, 25}));
    }
}

TEST_F(RankingRowsTest, BattleRoyalScoresByKindAndBombRowsWithoutMedals)
{
    struct Case
    {
        int kind;
        const char* score;
    };
    // Kinds 1 and 3 show the stored number as hundredths, 1234 becoming "12.34", while kinds 0 and
    // 2 show it whole.
    for (const Case c : {Case{0, "1234"}, Case{1, "12.34"}, Case{2, "1234"}, Case{3, "12.34"}})
    {
        SCOPED_TRACE(c.kind);
        Receive(BattleRoyalList(static_cast<std::uint8_t>(c.kind), 1234, 0));
        const auto records =
            Entries<TopBRInfor>(Cloud::CharData::GetBattleRoyalRankingTopUserInformations(c.kind));
        ASSERT_EQ(records.size(), 1u);
        // Must be set before the row is made: the format comes from the kind the window is
        // showing. The record is fetched with the same kind, so the two agree.
        window->SetBRSort(static_cast<UILobbyRanking::TopBRSort>(c.kind));
        pf::Ref<pf::Panel> row(window->CreateRank(records[0], 9));
        EXPECT_EQ(Label(row.get(), "Score"), c.score);
        EXPECT_EQ(Label(row.get(), "Place"), "9");
        EXPECT_EQ(Part(row.get(), "Medal"), nullptr) << "medal 0 adds no picture";
        EXPECT_EQ(Part(row.get(), "KDA"), nullptr);
        // With no KDA below it the score stays on the grade's line, unlike in a hero row.
        EXPECT_EQ(Part(row.get(), "Score")->getPosition().y, Part(row.get(), "Grade")->getPosition().y);
    }

    Receive(BombList(77));
    const std::vector<TopBombInfo*>* bombs = Cloud::CharData::GetBombRankingTopUserInformations(0);
    ASSERT_EQ(bombs->size(), 1u);
    pf::Ref<pf::Panel> row(window->CreateRank((*bombs)[0], 1));
    EXPECT_EQ(Label(row.get(), "Score"), "77");
    EXPECT_EQ(Label(row.get(), "Nickname"), "Bomber");
    EXPECT_EQ(Part(row.get(), "Medal"), nullptr);
    // A bomb score is raised by 15 as in a hero row, though its row comes from a different kind of
    // record.
    EXPECT_EQ(Part(row.get(), "Score")->getPosition().y, Part(row.get(), "Grade")->getPosition().y + 15.0f);

    // The casts pick the overload, as a bare nullptr would fit more than one. Each of the three
    // pointer versions answers a missing record with no row.
    EXPECT_EQ(window->CreateRank(static_cast<TopInfor*>(nullptr), 1), nullptr);
    EXPECT_EQ(window->CreateRank(static_cast<TopBRInfor*>(nullptr), 1), nullptr);
    EXPECT_EQ(window->CreateRank(static_cast<TopBombInfo*>(nullptr), 1), nullptr);
}

TEST_F(RankingRowsTest, StarLeagueRowsWithAndWithoutAClan)
{
    Receive(LeagueList({{55, "Owls", 6700, 2, "Captain"}, {0, "", 1250, 0, ""}}));
    const auto* list = Cloud::CharData::GetLeagueMatchRankingTopUserInformations();
    // Front and back stand for the two rows sent, which holds just when there are exactly two.
    ASSERT_EQ(list->size(), 2u);
    const LeagueMatch::Ranking::Data& clan = *list->front();
    const LeagueMatch::Ranking::Data& alone = *list->back();

    // This version is given a const record by reference, so the "no name" text can go into the row
    // but not back into the record, unlike with hero records.
    pf::Ref<pf::Panel> withClan(window->CreateRank(clan, 1));
    pf::Ref<pf::Panel> without(window->CreateRank(alone, 2));
    EXPECT_EQ(Label(withClan.get(), "Score"), "6700");
    EXPECT_EQ(Label(without.get(), "Score"), "1250");
    // The brackets are added for display; the message carries the bare name.
    EXPECT_EQ(Label(withClan.get(), "ClanName"), "[Owls]");
    EXPECT_NE(Part(withClan.get(), "ClanMark"), nullptr);
    EXPECT_EQ(Part(without.get(), "ClanMark"), nullptr);
    EXPECT_EQ(Part(without.get(), "ClanName"), nullptr);
    EXPECT_EQ(Label(without.get(), "Nickname"), "no name");
    EXPECT_EQ(std::string(alone.szNickname), "") << "the league record stays as sent";

    for (pf::Panel* row : {withClan.get(), without.get()})
    {
        const auto* record = row == withClan.get() ? &clan : &alone;
        auto* grade = dynamic_cast<pf::ImageNode*>(Part(row, "Grade"));
        // League rows take their grade from the league points, where the other rows tested for it
        // use experience, and the picture comes from the star-league set.
        EXPECT_EQ(grade->getTextureRect(),
                  UtilGUI::GetStarLeagueGradeRect(LeagueMatch::Grade::GetGrade(record->usLeaguePoint)));
        // League rows have no KDA to make room for, so the score stays level with the grade.
        EXPECT_EQ(Part(row, "Score")->getPosition().y, Part(row, "Grade")->getPosition().y);
        // Two costumes; the other three slots stay empty.
        pf::SceneNode* model = Part(row, "HeroView")->getChildByName("HeroModel");
        EXPECT_EQ(Costumes(model), (std::set<int>{21, 22}));
    }
    // The nickname sits 15 lower without a clan name; the clan name below the nickname's line.
    EXPECT_EQ(PartAt(withClan.get(), "Nickname", {0, 0.5f}),
              PartAt(withClan.get(), "Grade", {1, 0.5f}) + pf::Float2(150, 15));
    EXPECT_EQ(PartAt(without.get(), "Nickname", {0, 0.5f}),
              PartAt(without.get(), "Grade", {1, 0.5f}) + pf::Float2(150, 0));
    // With a clan the two names share the space around the grade's middle line, 15 above and 15
    // below it; without one the nickname takes the line itself, at offset 0.
    EXPECT_EQ(PartAt(withClan.get(), "ClanName", {0, 0.5f}),
              PartAt(withClan.get(), "Grade", {1, 0.5f}) + pf::Float2(150, -15));
    // The mark is measured from the place number, not from the grade, so the width of the place
    // label moves it.
    EXPECT_EQ(PartAt(withClan.get(), "ClanMark", {0, 0.5f}),
              PartAt(withClan.get(), "Place", {1, 0.5f}) + pf::Float2(190, 0));
    EXPECT_NE(Part(withClan.get(), "Medal"), nullptr);
}

} // namespace
