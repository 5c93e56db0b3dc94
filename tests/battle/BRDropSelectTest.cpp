// The drop-area selection on the battle-royale map: taps on the tiles, the confirm box kept on the
// screen, OK and Cancel with their messages, the partner's choice, the users already dropped, the
// random area the server's call takes, and the end of the selection.
#include "BRMapFixture.h"

#include "Cloud/GUIData.h"
#include "Cloud/InputData.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Model3D.h"

#include <cstring>
#include <set>
#include <string>

namespace
{

using battletest::BRMapFixture;
using testsupport::PacketWriter;
using Key = UIBattleRoyalMiniMap::Key;
using Bytes = std::vector<std::uint8_t>;

constexpr unsigned int kMate = 9;
// The colour of the dots for users who are not the partner.
const pf::Rgb8 kDark{47, 22, 22};

// Copies the four bytes out because a float inside a message need not be aligned. The caller must
// know that the body reaches at + 4, so tests check the size first.
float F32(const Bytes& b, std::size_t at)
{
    float v = 0;
    std::memcpy(&v, b.data() + at, sizeof v);
    return v;
}

// Plays both ends of the selection: touches go in through the rig, server messages through Feed(),
// and the answers are read back from the sent messages. The map itself comes from BRMapFixture,
// and Row() lays out the tiles.
class BRDropSelectTest : public BRMapFixture
{
protected:
    void SetUp() override
    {
        BRMapFixture::SetUp();
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetSelectedNetTag(2);
        chat = pf::Button::create();
        chatX = pf::ImageNode::create();
        scene->addChild(chat);
        scene->addChild(chatX);
        // The map switches the chat controls through these globals, so the test registers its own
        // button and cross to watch them.
        Cloud::InputData::SetChattingButton(chat);
        Cloud::GUIData::SetChattingXSprite(chatX);
    }

    void TearDown() override
    {
        // The globals would otherwise outlive the nodes of this test, and the respawn points would
        // carry over into the next one.
        Cloud::InputData::SetChattingButton(nullptr);
        Cloud::GUIData::SetChattingXSprite(nullptr);
        Cloud::MapData::GetBattleRoyalRespawnPositions()->clear();
        BRMapFixture::TearDown();
    }

    void Feed(const PacketWriter& w)
    {
        const auto& bytes = w.Bytes();
        // The opcode is passed separately as well as being the first byte of the body, so a writer
        // with nothing in it cannot be fed.
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size()), bytes.at(0), 1);
    }

    void Tap(const pf::Float2& at)
    {
        m_rig.TouchBegin(1, at);
        m_rig.TouchEnd(1, at);
    }

    // A user of the match (another team unless a mate) landing in an area.
    void Land(unsigned int seq, unsigned char area, bool mate = false)
    {
        UserInfor& user = AddUser(seq);
        // A user who already has a model keeps it.
        if (user.pCharModel == nullptr)
            GiveModel(user, {0, 0, 0});
        // Any other team number will do for an opponent, so the next one up is used.
        user.btTeam = mate ? me->btTeam : static_cast<unsigned char>(me->btTeam + 1);
        Feed(PacketWriter().U8(60).U32(seq).U8(area).F32(10.0f).F32(2.0f).F32(-4.0f));
    }

    pf::Rect2 BoxRect() const
    {
        // The box is 115 wide and 50 high, and its position is the middle of its bottom edge.
        const pf::SceneNode* box = ConfirmBox();
        return {box->getPosition().x - 57.5f, box->getPosition().y, 115, 50};
    }

    // A tile keeps its dots as children with tags from 0, next to the label for more users and the
    // one for their number.
    pf::SceneNode* Child(unsigned char area, int tag) const
    {
        return map->GetTileImage(area)->getChildByTag(tag);
    }
    std::string Count(unsigned char area) const
    {
        return dynamic_cast<pf::Label*>(Child(area, UIBattleRoyalMiniMap::kTagCountLabel))->getString();
    }

    testsupport::SentMessages sent;
    pf::Button* chat = nullptr;
    pf::ImageNode* chatX = nullptr;
};

TEST_F(BRDropSelectTest, APressedTileIsGreyUntilReleasedOrCancelled)
{
    Row();
    ASSERT_NE(map->GetGrayProgram(), nullptr) << "gray.vsh and gray.fsh";
    EXPECT_EQ(map->GetGrayProgram()->getAttribLocation("a_texCoord"), 2);
    EXPECT_TRUE(map->GetGrayProgram()->isLinked());
    pf::ImageNode* image = map->GetTileImage(2);
    const pf::Float2 at = Screen(2);
    m_rig.TouchBegin(1, at);
    ASSERT_NE(image->getProgramState(), nullptr);
    EXPECT_EQ(image->getProgramState()->getProgram(), map->GetGrayProgram());
    // Two units sideways is still on the tile, so the press goes on and the release counts as a
    // tap.
    m_rig.TouchMove(1, {at.x + 2, at.y});
    EXPECT_NE(image->getProgramState(), nullptr) << "moving changes nothing";
    m_rig.TouchEnd(1, {at.x + 2, at.y});
    EXPECT_EQ(image->getProgramState(), nullptr) << "its own look back";
    EXPECT_TRUE(ConfirmBox()->isVisible());

    m_rig.TouchBegin(2, Screen(3));
    EXPECT_NE(map->GetTileImage(3)->getProgramState(), nullptr);
    // A cancelled touch gives the tile its look back just as a release does.
    m_rig.TouchCancel(2, Screen(3));
    EXPECT_EQ(map->GetTileImage(3)->getProgramState(), nullptr);
}

TEST_F(BRDropSelectTest, ATapMarksTheAreaAndSendsTheChoiceAndASecondTileMovesIt)
{
    Row();
    // Off the centre on purpose: the frame goes to the tile's own place, while the mark and the
    // message keep the offset of 6 and -4.
    const pf::Float2 touch{Screen(1).x + 6, Screen(1).y - 4};
    Tap(touch);
    pf::SceneNode* frame = Frame(UIBattleRoyalMiniMap::kTagMyFrame);
    pf::SceneNode* mark = Key(Key::MY_MARK);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->getPosition(), map->GetAreaButton(1)->getPosition());
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->getPosition(), pf::Float2(35 + 6, 35 - 4));
    EXPECT_EQ(map->GetSelectAreaButton(), 1);
    std::vector<Bytes> choices = sent.TakeOpcode(51);
    ASSERT_EQ(choices.size(), 1u);
    // One byte for the opcode, one for the area and two floats for the offset from the tile's
    // centre.
    ASSERT_EQ(choices[0].size(), 10u);
    EXPECT_EQ(choices[0][1], 1);
    EXPECT_EQ(F32(choices[0], 2), 6.0f);
    EXPECT_EQ(F32(choices[0], 6), -4.0f);

    // This tap is on the centre, so the frame and the mark end up at the same place. The new
    // choice is sent without withdrawing the first.
    Tap(Screen(3));
    EXPECT_EQ(frame->getPosition(), map->GetAreaButton(3)->getPosition());
    EXPECT_EQ(mark->getPosition(), map->GetAreaButton(3)->getPosition());
    choices = sent.TakeOpcode(51);
    ASSERT_EQ(choices.size(), 1u);
    EXPECT_EQ(choices[0][1], 3);

    // OK drops into the second area at its respawn point.
    (*Cloud::MapData::GetBattleRoyalRespawnPositions())[3] = {{11.0f, 12.0f, 13.0f}};
    // Both controls start opposite to what solo play should leave, so the checks below can only
    // pass if OK changes them.
    chat->setTouchEnabled(true);
    chatX->setVisible(false);
    m_rig.Click(Key<pf::Button>(Key::OK_BUTTON));
    std::vector<Bytes> drops = sent.TakeOpcode(50);
    ASSERT_EQ(drops.size(), 1u);
    // The opcode, the area and the three floats of the respawn point. Area 3 has a single point
    // here, so the position is certain.
    ASSERT_EQ(drops[0].size(), 14u);
    EXPECT_EQ(drops[0][1], 3);
    EXPECT_EQ(F32(drops[0], 2), 11.0f);
    EXPECT_EQ(F32(drops[0], 6), 12.0f);
    EXPECT_EQ(F32(drops[0], 10), 13.0f);
    EXPECT_FALSE(ConfirmBox()->isVisible());
    EXPECT_TRUE(frame->isVisible()) << "the frame and the mark stay";
    EXPECT_TRUE(mark->isVisible());
    EXPECT_FALSE(chat->isTouchEnabled()) << "solo: no chat";
    EXPECT_TRUE(chatX->isVisible());
}

TEST_F(BRDropSelectTest, OkInDuoOpensTheChatAndCancelWithdrawsTheChoice)
{
    Cloud::MapData::SetMode(10);
    Row();
    auto* ok = Key<pf::Button>(Key::OK_BUTTON);
    auto* cancel = Key<pf::Button>(Key::CANCEL_BUTTON);
    // Shown by hand because no tile was tapped. With area 0 selected neither button may send a
    // message.
    ConfirmBox()->setVisible(true);
    m_rig.Click(ok);
    m_rig.Click(cancel);
    EXPECT_TRUE(sent.Take().empty()) << "nothing chosen: nothing sent";

    Tap(Screen(2));
    // Throws away the message from the tap, so that the later read finds only the one from Cancel.
    sent.TakeOpcode(51);
    chat->setTouchEnabled(false);
    chatX->setVisible(true);
    m_rig.Click(ok);
    EXPECT_EQ(sent.TakeOpcode(50).size(), 1u);
    EXPECT_TRUE(chat->isTouchEnabled());
    EXPECT_FALSE(chatX->isVisible());

    // OK has closed the box, so it is opened again to reach Cancel.
    ConfirmBox()->setVisible(true);
    m_rig.Click(cancel);
    std::vector<Bytes> choices = sent.TakeOpcode(51);
    ASSERT_EQ(choices.size(), 1u);
    // Withdrawing uses the same message as choosing, with area 0 and no offset.
    EXPECT_EQ(choices[0], (Bytes{51, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(ConfirmBox()->isVisible());
    EXPECT_FALSE(Frame(UIBattleRoyalMiniMap::kTagMyFrame)->isVisible());
    EXPECT_FALSE(Key(Key::MY_MARK)->isVisible());
    EXPECT_EQ(map->GetSelectAreaButton(), 0);
}

TEST_F(BRDropSelectTest, TheConfirmBoxIsLiftedOffItsTileAndPulledBackIntoTheScreen)
{
    Row();
    // A tap low on the tile: the box would cover the tile and stands on its top instead.
    const pf::Float2 s = Screen(2);
    // The box normally stands 31 above the touch, here at s.y - 2. That is below the tile's top at
    // s.y + 35, so the box is raised to the top.
    Tap({s.x, s.y - 33});
    EXPECT_EQ(ConfirmBox()->getPosition(), pf::Float2(s.x + 16.5f - 5, s.y + 35)) << "the tile's top";
    // A tap high on the tile: the box clears the tile by itself.
    Tap({s.x, s.y + 30});
    EXPECT_EQ(ConfirmBox()->getPosition(), pf::Float2(s.x + 11.5f, s.y + 30 + 31));

    // A map that fills the screen: a tap in the top-right tile's corner.
    ReferenceManager::Map.Release();
    // Two tiles far apart on both axes put area 2 in the top-right corner of the map.
    Tiles(9, {{1, 0, 0, 12000}, {2, 0, 24000, 0}});
    // The map laid out by Row() is emptied and a new HUD takes its place, so the layout is worked
    // out from the new tiles.
    map->GetMapNode()->removeAllChildren();
    map = nullptr;
    UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
    scene->addChild(hud);
    scene->m_pUIBRHUD = hud;
    hud->Show(true);
    map = hud->GetMiniMap();
    map->SetMap(9);
    map->Show(true);
    // The tile size depends on the layout, so it is read only after SetMap() and Show().
    const float cell = map->GetAreaButton(2)->getContentSize().width;
    const pf::Float2 corner{Screen(2).x + cell / 2 - 1, Screen(2).y + cell / 2 - 1};
    const pf::Float2 free{corner.x + 11.5f, corner.y + 31};
    // How far the box would stick out past the right edge, half its width of 115 being 57.5. The
    // next line does the same for its height at the top.
    const float right = free.x + 57.5f - visible.width;
    const float top = free.y + 50 - visible.height;
    // If the box fitted without help, the checks below would not show that it is pulled back.
    ASSERT_GT(right, 0.0f);
    ASSERT_GT(top, 0.0f);
    Tap(corner);
    ASSERT_TRUE(ConfirmBox()->isVisible());
    // The box moves by exactly the part that stuck out, which leaves it touching both edges.
    EXPECT_NEAR(ConfirmBox()->getPosition().x, free.x - right, 1e-3f);
    EXPECT_NEAR(ConfirmBox()->getPosition().y, free.y - top, 1e-3f);
    EXPECT_NEAR(BoxRect().maxX(), visible.width, 1e-3f);
    EXPECT_NEAR(BoxRect().maxY(), visible.height, 1e-3f);
}

TEST_F(BRDropSelectTest, ThePartnersChoiceShowsItsFrameAndMarkUntilArea0)
{
    Row();
    UserInfor& mate = AddUser(kMate);
    mate.btTeam = me->btTeam;
    pf::SceneNode* frame = Frame(UIBattleRoyalMiniMap::kTagTeamFrame);
    pf::SceneNode* mark = Key(Key::TEAM_MARK);
    Feed(PacketWriter().U8(62).U32(kMate).U8(3).F32(-3.0f).F32(5.0f));
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->getPosition(), map->GetAreaButton(3)->getPosition());
    // Tiles are 70 wide and the first is centred at 35, so the third is centred at 35 + 2 x 70 =
    // 175. The message's offset is added to that.
    EXPECT_EQ(mark->getPosition(), pf::Float2(175 - 3, 35 + 5));
    Feed(PacketWriter().U8(62).U32(kMate).U8(0).F32(0.0f).F32(0.0f));
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(mark->isVisible());
    // Shows the frame again first, so that hiding it can only come from the area number 40, which
    // has no tile.
    Feed(PacketWriter().U8(62).U32(kMate).U8(2).F32(0.0f).F32(0.0f));
    Feed(PacketWriter().U8(62).U32(kMate).U8(40).F32(0.0f).F32(0.0f));
    EXPECT_FALSE(frame->isVisible()) << "beyond the map hides it too";
}

TEST_F(BRDropSelectTest, DroppedUsersShowAsDotsThenMoreAndTheirNumber)
{
    Row();
    for (unsigned int i = 0; i < 7; ++i)
        Land(20 + i, 1);
    // The seven dots have the tags 0 to 6, one for each user who has landed.
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_TRUE(Child(1, i)->isVisible()) << i;
        EXPECT_EQ(Child(1, i)->getColor(), kDark);
    }
    EXPECT_FALSE(Child(1, UIBattleRoyalMiniMap::kTagMoreLabel)->isVisible());
    // There is no dot left for this one, so the label for more users and the number appear.
    Land(27, 1);
    EXPECT_TRUE(Child(1, UIBattleRoyalMiniMap::kTagMoreLabel)->isVisible()) << "the eighth";
    EXPECT_TRUE(Child(1, UIBattleRoyalMiniMap::kTagCountLabel)->isVisible());
    EXPECT_EQ(Count(1), "8");
    Land(28, 1);
    EXPECT_EQ(Count(1), "9");
    EXPECT_EQ(map->GetAreaUserCount(1), 9);

    // The partner lands third in area 2: its dot 0, the others in the dark colour.
    Feed(PacketWriter().U8(62).U32(kMate).U8(2).F32(0.0f).F32(0.0f));
    Land(30, 2);
    Land(31, 2);
    // Two others landed here first, but the partner still takes dot 0 and they are shown by the
    // dots after it. Landing also ends the partner's choice made above.
    Land(kMate, 2, true);
    auto* first = dynamic_cast<pf::ImageNode*>(Child(2, 0));
    EXPECT_EQ(first->getTexture()->getPath(), "ui2_a8.pvr.ccz");
    EXPECT_EQ(first->getTextureRect(), pf::Rect2(500, 420, 45, 70));
    EXPECT_EQ(first->getColor(), pf::Rgb8::CUSTOM_TEAM);
    EXPECT_TRUE(Child(2, 2)->isVisible());
    EXPECT_FALSE(Child(2, 3)->isVisible());
    EXPECT_FALSE(Frame(UIBattleRoyalMiniMap::kTagTeamFrame)->isVisible()) << "the mate has dropped";
    EXPECT_FALSE(Key(Key::TEAM_MARK)->isVisible());

    // Where a number shows, the partner changes only the number.
    Land(kMate + 100, 1, true);
    // The user counts as a partner by team, and the number goes from 9 to 10. Dot 0 keeps its
    // ordinary picture.
    EXPECT_EQ(Count(1), "10");
    EXPECT_NE(dynamic_cast<pf::ImageNode*>(Child(1, 0))->getTexture()->getPath(), "ui2_a8.pvr.ccz");
}

TEST_F(BRDropSelectTest, UsersReportedBeforeTheMapWaitAndThoseOfAMissingAreaAreDropped)
{
    // The tiles are known but no map is set, so each landing is put aside until SetMap().
    Tiles(9, {{1, 0, -1000, 0}, {2, 0, 0, 0}, {3, 0, 1000, 0}});
    Land(20, 2);
    Land(21, 2);
    Land(22, 7);
    Land(kMate, 3, true);
    EXPECT_EQ(map->GetPendingUserCount(), 4u);
    // Works through the four waiting users: two go to area 2, the partner to area 3, and the one
    // for area 7 is dropped because no such tile exists.
    map->SetMap(9);
    EXPECT_EQ(map->GetPendingUserCount(), 0u);
    EXPECT_EQ(map->GetAreaUserCount(2), 2);
    EXPECT_EQ(map->GetAreaUserCount(3), 1);
    EXPECT_TRUE(Child(2, 1)->isVisible());
    EXPECT_EQ(Child(3, 0)->getColor(), pf::Rgb8::CUSTOM_TEAM);
    EXPECT_EQ(map->GetAreaUserCount(7), 0);
}

TEST_F(BRDropSelectTest, TheServersCallTakesTheMarkedAreaElseASeededRandomOne)
{
    Row();
    std::vector<unsigned char> drawn;
    // The seed fixes the draws, so it is also certain that 40 of them reach all three areas.
    pf::Random::Get().SeedShared(1234);
    for (int i = 0; i < 40; ++i)
        drawn.push_back(map->GetRandomArea());
    EXPECT_EQ(std::set<unsigned char>(drawn.begin(), drawn.end()), (std::set<unsigned char>{1, 2, 3}));

    // Going back to the same seed makes the server's calls repeat the draws above. This holds only
    // while a call with nothing marked takes one shared random number.
    pf::Random::Get().SeedShared(1234);
    for (int i = 0; i < 40; ++i)
        Feed(PacketWriter().U8(61));
    const std::vector<Bytes> drops = sent.TakeOpcode(50);
    ASSERT_EQ(drops.size(), drawn.size());
    for (std::size_t i = 0; i < drops.size(); ++i)
        EXPECT_EQ(drops[i][1], drawn[i]) << "the same seed, the same areas";

    Tap(Screen(2));
    // With an area marked the call uses it and leaves the random choice aside.
    Feed(PacketWriter().U8(61));
    const std::vector<Bytes> marked = sent.TakeOpcode(50);
    ASSERT_EQ(marked.size(), 1u);
    EXPECT_EQ(marked[0][1], 2);
}

TEST_F(BRDropSelectTest, RandomAreasAreOnlyThoseWithATile)
{
    Tiles(9, {{1, 0, -1000, 0}, {2, 0, 0, 0}, {3, 0, 1000, 0}, {5, 40, 2000, 0}});
    // The list is shared by the class and not tied to one map, so it can be set before the map
    // exists.
    UIBattleRoyalMiniMap::SetExceptArea({2});
    // 0 is the answer when there is no area to choose from.
    EXPECT_EQ(map->GetRandomArea(), 0) << "no map yet";
    map->SetMap(9);
    std::set<unsigned char> seen;
    // Sixty draws over two possible areas, enough for both to turn up and for a wrong one to show
    // itself.
    for (int i = 0; i < 60; ++i)
        seen.insert(map->GetRandomArea());
    EXPECT_EQ(seen, (std::set<unsigned char>{1, 3}))
        << "the excepted area and the tile of no kind are left out";
}

TEST_F(BRDropSelectTest, TheEndOfTheSelectionClearsItAndLaterReportsChangeNothing)
{
    Row();
    UserInfor& mate = AddUser(kMate);
    mate.btTeam = me->btTeam;
    Land(20, 1);
    Tap(Screen(2));
    Feed(PacketWriter().U8(62).U32(kMate).U8(3).F32(0.0f).F32(0.0f));
    // The finger stays down, so the selection ends in the middle of a press and the grey look has
    // to be taken off without a release.
    m_rig.TouchBegin(1, Screen(3));
    ASSERT_NE(map->GetTileImage(3)->getProgramState(), nullptr);

    // The same landing message as for other users, but with the local player's number, is what
    // ends the selection.
    Feed(PacketWriter().U8(60).U32(me->uUserSeq).U8(2).F32(1.0f).F32(0.0f).F32(1.0f));
    ASSERT_EQ(map->GetState(), BR_MINIMAP_MINIMAP);
    for (unsigned char area = 1; area <= 3; ++area)
    {
        EXPECT_FALSE(map->GetAreaButton(area)->isTouchEnabled());
        EXPECT_EQ(map->GetTileImage(area)->getProgramState(), nullptr) << int(area);
        // Covers the dots and both labels, including the dot of the user who landed in area 1.
        for (const pf::SceneNode* child : map->GetTileImage(area)->getChildren())
            EXPECT_FALSE(child->isVisible());
    }
    EXPECT_FALSE(ConfirmBox()->isVisible());
    EXPECT_FALSE(Frame(UIBattleRoyalMiniMap::kTagMyFrame)->isVisible());
    EXPECT_EQ(map->GetSelectAreaButton(), 0);
    EXPECT_FALSE(Frame(UIBattleRoyalMiniMap::kTagTeamFrame)->isVisible());
    EXPECT_FALSE(Key(Key::MY_MARK)->isVisible());
    EXPECT_TRUE(Key<pf::Button>(Key::MY_MARK)->isTouchEnabled()) << "from now on it withdraws the ping";
    EXPECT_FALSE(Key(Key::TEAM_MARK)->isVisible());
    // The touch ends after the selection is over, when the tile no longer takes touches.
    m_rig.TouchCancel(1, Screen(3));

    Land(21, 1);
    Feed(PacketWriter().U8(62).U32(kMate).U8(3).F32(0.0f).F32(0.0f));
    // Still the one user who landed before the end. The later landing is not counted and its dot
    // is not shown.
    EXPECT_EQ(map->GetAreaUserCount(1), 1);
    EXPECT_FALSE(Frame(UIBattleRoyalMiniMap::kTagTeamFrame)->isVisible());
    EXPECT_FALSE(Child(1, 0)->isVisible());
}

} // namespace
