// The scoreboard: its button's request throttle, the three layouts and the row elements.
#include "BattleHudFixture.h"

#include "UI/Game/KDAListView.h"

#include "support/SentMessages.h"

#include "pf/Visual2D.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using battletest::BattleHudFixture;

constexpr unsigned int kStateDead = 16;

// Tests register users through Player, open the window through Open and read the result back by
// walking the nodes under each row. The game, net and map settings they change are static and
// outlive a test, so SetUp picks a starting state and TearDown puts values back.
class ScoreboardTest : public BattleHudFixture
{
protected:
    void SetUp() override
    {
        BattleHudFixture::SetUp();
        Cloud::NetData::SetIsOffline(true);
        Cloud::MapData::SetMode(0);
    }
    void TearDown() override
    {
        Cloud::NetData::SetIsOffline(false);
        Cloud::MapData::SetMode(0);
        // The button test ends with the tutorial on, the clock at 50 and a recorded send time;
        // left in place, these would decide whether a press in a later test asks, opens or does
        // nothing.
        Cloud::GameData::SetIsTutorial(false);
        Cloud::GameData::SetGameTime(0.0f);
        Cloud::GameData::SetSendContribPacketTime(0.0f);
        BattleHudFixture::TearDown();
    }

    UserInfor& Player(unsigned int seq, const char* name, unsigned char team, unsigned int kills = 0,
                      unsigned int deaths = 0)
    {
        UserInfor& user = AddUser(seq);
        std::strncpy(user.szNickname, name, sizeof user.szNickname - 1);
        user.btTeam = team;
        user.uKill2 = kills;
        user.uDeath2 = deaths;
        return user;
    }

    // Naming GameScene:: calls that class's own version even if the scene overrides it, so the
    // real window is built. The result is null when no child carries the tag or it has another
    // type, which is why callers check it first.
    KDAListView* Open()
    {
        scene->GameScene::OpenGameUserInfo();
        return dynamic_cast<KDAListView*>(scene->getChildByTag(KDAListView::kRegistTag));
    }

    // Side 0 is the left list and 1 the right. An item of another type would come back as null
    // instead of being skipped, so the size equals the number of items in the list.
    static std::vector<KDAListItem*> Rows(KDAListView* board, int side)
    {
        std::vector<KDAListItem*> rows;
        for (pf::SceneNode* item : board->GetListView(side)->getItems())
            rows.push_back(dynamic_cast<KDAListItem*>(item));
        return rows;
    }
    static std::string Nick(KDAListItem* row)
    {
        auto* label = dynamic_cast<pf::Label*>(row->getChildByName("NickName"));
        return label ? label->getOriginalString() : "";
    }
    static std::vector<pf::ImageNode*> Images(pf::SceneNode* node)
    {
        std::vector<pf::ImageNode*> images;
        for (pf::SceneNode* child : node->getChildren())
            if (auto* image = dynamic_cast<pf::ImageNode*>(child))
                images.push_back(image);
        return images;
    }
    static std::vector<pf::Label*> Labels(pf::SceneNode* node)
    {
        std::vector<pf::Label*> labels;
        for (pf::SceneNode* child : node->getChildren())
            if (auto* label = dynamic_cast<pf::Label*>(child))
                labels.push_back(label);
        return labels;
    }
    // The number labels, in the order they were added.
    static std::vector<std::pair<float, std::string>> Numbers(KDAListItem* row)
    {
        std::vector<std::pair<float, std::string>> numbers;
        // isTTF separates the number labels from the nickname, which is also a direct child of the
        // row. Each text is paired with its x, so a right number in the wrong column still fails.
        for (pf::Label* label : Labels(row))
            if (label->isTTF())
                numbers.push_back({label->getPositionX(), label->getString()});
        return numbers;
    }
};

// The press depends on the clock and the time of the last request. At 5.0, with no recent request,
// it asks the server; at 5.9 only 0.9 s have passed, so it opens the board without asking. A press
// while the board is open closes it.
TEST_F(ScoreboardTest, ButtonAsksOnlineOncePerSecondOpensOfflineAndClosesWhenOpen)
{
    Player(1, "me", 0);
    UserInfoManager::MyClient = Manager::User()->GetUserByUserSeq(1);
    testsupport::SentMessages sent;
    ASSERT_TRUE(sent.Open());
    Cloud::NetData::SetSelectedNetTag(2);
    Cloud::NetData::SetIsOffline(false);
    Cloud::GameData::SetGameTime(5.0f);

    scene->MenuUsersCallback(nullptr, GameScene::TouchEventType::Began);
    scene->MenuUsersCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_EQ(scene->scoreboardOpens, 0) << "the answer opens it";
    // Taking the messages removes them, so the later checks for an empty result see only what was
    // sent since.
    std::vector<testsupport::SentMessages::Bytes> requests = sent.TakeOpcode(66);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].size(), 1u) << "the opcode alone";
    EXPECT_FLOAT_EQ(Cloud::GameData::GetSendContribPacketTime(), 5.0f);

    Cloud::GameData::SetGameTime(5.9f);
    scene->MenuUsersCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_EQ(scene->scoreboardOpens, 1) << "within a second it opens at once";
    EXPECT_TRUE(sent.TakeOpcode(66).empty());

    KDAListView* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isOpened());
    scene->MenuUsersCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_FALSE(board->isOpened());
    EXPECT_EQ(scene->scoreboardOpens, 1);

    Cloud::NetData::SetIsOffline(true);
    // 45 s after the last request an online press would ask again, so the missing request can only
    // come from being offline.
    Cloud::GameData::SetGameTime(50.0f);
    scene->MenuUsersCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_EQ(scene->scoreboardOpens, 2) << "offline at once";
    Cloud::GameData::SetIsTutorial(true);
    scene->MenuUsersCallback(nullptr, GameScene::TouchEventType::Ended);
    EXPECT_EQ(scene->scoreboardOpens, 2) << "nothing in the tutorial";
    EXPECT_TRUE(sent.TakeOpcode(66).empty());
}

TEST_F(ScoreboardTest, WindowRegistersAndLaysOutBothSides)
{
    UserInfoManager::MyClient = &Player(1, "me", 0);
    KDAListView* board = Open();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getLocalZOrder(), 600);
    EXPECT_EQ(board->getRegistPopupStyle(), 8);
    const float width = pf::Stage::Get().getVisibleSize().width;
    EXPECT_EQ(board->getContentSize(), pf::Extent2(width, 335.0f));
    EXPECT_EQ(board->GetBackGround(0)->getPosition(), pf::Float2(5.0f, 10.0f));
    EXPECT_EQ(board->GetBackGround(1)->getPosition(), pf::Float2(width - 477.0f, 10.0f));
    // The side backgrounds are 35 high pieces of one texture: this one starts at 35, and the
    // free-for-all test expects the piece at 3 * 35 = 105 for the same node.
    EXPECT_EQ(board->GetBackGround(1)->getTextureRect(), pf::Rect2(0.0f, 35.0f, 114.0f, 35.0f));
    EXPECT_EQ(board->GetListView(1)->getContentSize(), pf::Extent2(463.0f, 282.0f));
    EXPECT_EQ(board->GetListView(1)->getPosition(), pf::Float2(width - 475.0f, 14.0f));
    EXPECT_EQ(board->GetTitleBG(0)->getPosition(), pf::Float2(385.0f, 322.0f));
    // Positions come out in child order, not from left to right: the death icon at 70 stands
    // second on the bar but is the last child.
    std::vector<float> iconXs;
    for (pf::ImageNode* icon : Images(board->GetTitleBG(1)))
        iconXs.push_back(icon->getPositionX());
    EXPECT_EQ(iconXs, (std::vector<float>{30.0f, 110.0f, 150.0f, 70.0f})) << "kills, assists, MVP, deaths";
    EXPECT_EQ(Images(board->GetTitleBG(1))[0]->getTextureRect(), pf::Rect2(98.0f, 177.0f, 33.0f, 31.0f));

    // Reopened, it is the same window.
    scene->CloseGameUserInfo();
    EXPECT_EQ(Open(), board);
}

TEST_F(ScoreboardTest, TwoTeamRowsByTeamWithOwnRowDeadRowAndNoRowForOthers)
{
    UserInfor& me = Player(1, "me", 0, 3, 1);
    me.uAssist2 = 2;
    me.uScore = 40;
    me.btMedal = 3;
    UserInfoManager::MyClient = &me;
    UserInfor& foe = Player(2, "foe", 1);
    foe.uState = kStateDead;
    Player(3, "mate", 0);
    Player(4, "stray", 2);
    KDAListView* board = Open();
    ASSERT_NE(board, nullptr);

    std::vector<KDAListItem*> left = Rows(board, 0), right = Rows(board, 1);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 1u) << "team byte 2 gets no row";
    EXPECT_EQ(Nick(left[0]), "me");
    EXPECT_EQ(Nick(left[1]), "mate");
    EXPECT_EQ(left[0]->getBackGroundColor(), pf::Rgb8(193, 186, 186));
    EXPECT_EQ(left[1]->getBackGroundColor(), pf::Rgb8(236, 228, 207));
    EXPECT_EQ(right[0]->getBackGroundColor(), pf::Rgb8(47, 22, 22));
    auto* nick = dynamic_cast<pf::Label*>(left[0]->getChildByName("NickName"));
    EXPECT_EQ(nick->getTextColor(), pf::Rgba8(47, 22, 22, 255)) << "Tormo text on a Sarn row";
    EXPECT_FLOAT_EQ(nick->getScale(), 0.5f);
    EXPECT_EQ(Numbers(left[0]), (std::vector<std::pair<float, std::string>>{
                                    {315.0f, "3"}, {355.0f, "1"}, {395.0f, "2"}, {435.0f, "40"}}));

    // Alive with a medal: flag, grade and medal with its label; dead: only the death icon.
    std::vector<pf::ImageNode*> mine = Images(left[0]);
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_FLOAT_EQ(mine[0]->getPositionX(), 2.0f);
    EXPECT_FLOAT_EQ(mine[1]->getPositionX(), 57.0f);
    EXPECT_FLOAT_EQ(mine[2]->getPositionX(), 93.0f);
    EXPECT_FLOAT_EQ(mine[2]->getScale(), 0.4f);
    // The medal's number hangs under the medal image and not under the row, so Numbers does not
    // report it; it is found by tag 0.
    auto* medalLabel = dynamic_cast<pf::Label*>(mine[2]->getChildByTag(0));
    ASSERT_NE(medalLabel, nullptr);
    EXPECT_EQ(medalLabel->getString(), "3");
    std::vector<pf::ImageNode*> dead = Images(right[0]);
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(dead[0]->getTextureRect(), pf::Rect2(133.0f, 177.0f, 33.0f, 31.0f));
    EXPECT_FLOAT_EQ(dead[0]->getPositionX(), 72.5f);
    EXPECT_FLOAT_EQ(dead[0]->getPositionY(), 27.5f);

    // No users, or no local player: the rows stay.
    board->SetNormalList({});
    EXPECT_EQ(Rows(board, 0).size(), 2u);
    UserInfoManager::MyClient = nullptr;
    // This list holds a user, so only the missing local player can be what makes the call keep the
    // two rows.
    board->SetFreeForAllRankList({&foe});
    EXPECT_EQ(Rows(board, 0).size(), 2u);
}

// Sorted by kills, then by fewer deaths, the seven players come out as g, c, b, e, f, a, d; the
// first five go left and the other two right.
TEST_F(ScoreboardTest, FreeForAllRanksByKillsThenFewerDeathsFiveLeft)
{
    Cloud::NetData::SetSelectedNetTag(2);
    Cloud::MapData::SetMode(5);
    // b is registered before c with the same 5 kills, so only the death count can put c first. e
    // and f tie on both values and test that the sort is stable.
    const struct
    {
        const char* name;
        unsigned int kills, deaths;
    } players[] = {{"a", 1, 0}, {"b", 5, 3}, {"c", 5, 1}, {"d", 0, 0}, {"e", 2, 2}, {"f", 2, 2}, {"g", 9, 9}};
    unsigned int seq = 1;
    for (const auto& p : players)
        Player(seq++, p.name, 0, p.kills, p.deaths);
    Player(seq++, "watcher", 2, 99, 0);
    // User 5 is e, which ranks fourth, so the own-row colour is expected at index 3 on the left.
    UserInfoManager::MyClient = Manager::User()->GetUserByUserSeq(5);
    KDAListView* board = Open();
    ASSERT_NE(board, nullptr);

    std::vector<std::string> left, right;
    for (KDAListItem* row : Rows(board, 0))
        left.push_back(Nick(row));
    for (KDAListItem* row : Rows(board, 1))
        right.push_back(Nick(row));
    EXPECT_EQ(left, (std::vector<std::string>{"g", "c", "b", "e", "f"}))
        << "equal rows keep the registry's order";
    EXPECT_EQ(right, (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(Rows(board, 0)[3]->getBackGroundColor(), pf::Rgb8(193, 186, 186)) << "own row";
    EXPECT_EQ(Rows(board, 1)[0]->getBackGroundColor(), pf::Rgb8(236, 228, 207));
    EXPECT_EQ(board->GetBackGround(1)->getTextureRect(), pf::Rect2(0.0f, 105.0f, 114.0f, 35.0f));
}

// The deaths column and its title icon are gone here, and the row gains a league grade and a hero
// icon.
TEST_F(ScoreboardTest, LeagueLayoutShowsGradeAndHeroWithThreeNumbers)
{
    Cloud::NetData::SetSelectedNetTag(8);
    UserInfor& me = Player(1, "me", 0, 4, 2);
    me.btChar = 3;
    me.btGrade2 = 5;
    UserInfoManager::MyClient = &me;
    Player(2, "last", 1).btChar = 27;
    Player(3, "beyond", 1).btChar = 28;
    KDAListView* board = Open();
    ASSERT_NE(board, nullptr);

    pf::SceneNode* bar = board->GetTitleBG(0);
    EXPECT_EQ(bar->getContentSize(), pf::Extent2(130.0f, 40.0f));
    EXPECT_FLOAT_EQ(bar->getPositionX(), 405.0f);
    std::vector<float> iconXs;
    for (pf::ImageNode* icon : Images(bar))
        iconXs.push_back(icon->getPositionX());
    EXPECT_EQ(iconXs, (std::vector<float>{25.0f, 65.0f, 105.0f})) << "no death icon";

    KDAListItem* mine = Rows(board, 0).at(0);
    // The four kills stand at 355, where the two-team layout puts deaths; the local player's 2
    // deaths must not appear.
    EXPECT_EQ(Numbers(mine),
              (std::vector<std::pair<float, std::string>>{{355.0f, "4"}, {395.0f, "0"}, {435.0f, "0"}}));
    auto* nick = dynamic_cast<pf::Label*>(mine->getChildByName("NickName"));
    EXPECT_FLOAT_EQ(nick->getPositionX(), 145.0f);
    std::vector<pf::ImageNode*> images = Images(mine);
    ASSERT_EQ(images.size(), 2u) << "league grade and hero";
    EXPECT_FLOAT_EQ(images[0]->getPositionX(), 260.0f);
    EXPECT_FLOAT_EQ(images[0]->getScale(), 0.65f);
    EXPECT_EQ(images[1]->getTextureRect(), pf::Rect2(780.0f, 610.0f, 50.0f, 50.0f));
    EXPECT_FLOAT_EQ(images[1]->getPositionX(), 310.0f);

    std::vector<KDAListItem*> right = Rows(board, 1);
    ASSERT_EQ(right.size(), 2u);
    ASSERT_EQ(Images(right[0]).size(), 2u);
    // Hero 27 still gets a node, but with an empty texture rectangle, so the count stays 2. For
    // hero 28 no node is made and only the grade image is left.
    EXPECT_EQ(Images(right[0])[1]->getTextureRect(), pf::Rect2()) << "hero 27's icon shows nothing";
    EXPECT_EQ(Images(right[1]).size(), 1u) << "no icon past hero 27";
}

TEST_F(ScoreboardTest, ClanNameSizeShiftAndCut)
{
    const struct
    {
        std::string clan;
        float size;
        float shift;
        std::string shown;
    } cases[] = {
        {"", 0.0f, 0.0f, ""},
        {std::string(21, 'c'), 30.0f, 0.0f, "[" + std::string(21, 'c') + "]"},
        {std::string(22, 'c'), 26.0f, 0.0f, "[" + std::string(22, 'c') + "]"},
        {std::string(25, 'c'), 26.0f, 5.0f, "[" + std::string(25, 'c') + "]"},
        // A three-byte character across byte 34 is left out whole.
        {std::string(33, 'c') + "\xE2\x82\xAC", 26.0f, 5.0f, "[" + std::string(33, 'c') + "]"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.clan.size());
        KDAListItem* row = KDAListItem::create();
        row->SetBackGroundColor(pf::Extent2(470.0f, 55.0f), KDAListView::kSarnColour);
        row->SetClanName("ignored", KDAListView::kSarnColour);
        EXPECT_EQ(Labels(row).size(), 0u) << "no nickname, no clan line";
        row->SetNickWithClanName("nick", KDAListView::kTormoColour, c.clan, KDAListView::kTormoColour);
        std::vector<pf::Label*> labels = Labels(row);
        auto* nick = dynamic_cast<pf::Label*>(row->getChildByName("NickName"));
        ASSERT_NE(nick, nullptr);
        if (c.clan.empty())
        {
            // Without a clan the nickname sits at 27.5, half the row's height of 55; with one it
            // moves up 10 and the clan line goes to 19.5.
            EXPECT_EQ(labels.size(), 1u);
            EXPECT_FLOAT_EQ(nick->getPositionY(), 27.5f);
            continue;
        }
        ASSERT_EQ(labels.size(), 2u);
        EXPECT_FLOAT_EQ(nick->getPositionY(), 37.5f);
        EXPECT_EQ(labels[1]->getOriginalString(), c.shown);
        EXPECT_FLOAT_EQ(labels[1]->getFontSize(), c.size);
        EXPECT_FLOAT_EQ(labels[1]->getPositionX(), 240.0f + c.shift);
        EXPECT_FLOAT_EQ(labels[1]->getPositionY(), 19.5f);
    }
}

// 58 is the last medal with a picture; 59 is the first past it, 255 the largest the byte holds,
// and 0 stands for no medal.
TEST_F(ScoreboardTest, MedalPastTheTableShowsNothing)
{
    for (unsigned char medal : {0, 59, 255})
    {
        KDAListItem* row = KDAListItem::create();
        row->SetMedal(medal);
        EXPECT_TRUE(row->getChildren().empty()) << int(medal);
    }
    KDAListItem* row = KDAListItem::create();
    row->SetMedal(58);
    EXPECT_EQ(Images(row).size(), 1u) << "medal 58 is the table's last";
}

} // namespace
