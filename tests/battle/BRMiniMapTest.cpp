// The battle-royale map window: the area map built from the tile maps, the tints of the areas'
// states, its three states with their buttons and keys, and, in rig time, the 0.1 s update with the
// partner's arrow and edge pointer, the guide lines, the pings and the minimap's render.
#include "BRMapFixture.h"

#include "System/InputSystem.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Model3D.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace
{

using battletest::BRMapFixture;
using testsupport::PacketWriter;
using Key = UIBattleRoyalMiniMap::Key;

// The two ids must differ, because the map picks the nodes by them: a ping under kMe drives
// MY_MARK and MY_GUIDE_LINE, one under kMate drives TEAM_MARK and TEAM_GUIDE_LINE.
constexpr unsigned int kMe = 7;
constexpr unsigned int kMate = 9;

// Compares each channel on its own, for tints sampled in the middle of an animation that need not
// land on the exact value. With the default tolerance 249 matches 255 and 248 does not.
bool Near(const pf::Rgb8& a, const pf::Rgb8& b, int tolerance = 6)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

std::string Text(const pf::Rgb8& c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Drives the map window in three ways: by calling it directly, by feeding server packets to the
// scene, and by touches and time from the rig. Results are read back from node state, the recorded
// sounds and the messages caught in `sent`. A test loads tiles first, while the window is still in
// its selection state, because SetMap is ignored after StartGame. Anything done by the periodic
// update shows up only after the rig's time has advanced.
class BRMiniMapTest : public BRMapFixture
{
protected:
    void SetUp() override
    {
        BRMapFixture::SetUp();
        ASSERT_TRUE(sent.Open());
        // The same net tag that Feed passes with its packets.
        Cloud::NetData::SetSelectedNetTag(2);
    }

    void Feed(const PacketWriter& w)
    {
        // Hands the bytes straight to the scene's handler, with no socket between. The first byte
        // is passed a second time as the opcode, so a packet needs at least one byte; at() throws
        // on an empty one.
        const auto& bytes = w.Bytes();
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size()), bytes.at(0), 1);
    }

    // Five tiles in a column, areas 1-5 from the top: 70 x 350 points, the player at its middle.
    void Column()
    {
        // Scaled, the centres run from z = -640 to 640 and the edges from -800 to 800, so 1600
        // units cover 350 points. Negative z is up on the map, which puts area 1 at the top.
        Tiles(9, {{1, 0, 0, -2000}, {2, 0, 0, -1000}, {3, 0, 0, 0}, {4, 0, 0, 1000}, {5, 0, 0, 2000}});
        map->SetMap(9);
        map->Show(true);
    }

    // Adds a living partner on the player's own team and registers it as the custom-team member.
    // Setting the team index back to 0 is how a test makes it leave. The reference lets a test
    // move the partner, but the map learns the new place only through UpdateCustomTeamPosition.
    UserInfor& Mate(const pf::Float3& at)
    {
        UserInfor& mate = AddUser(kMate);
        GiveModel(mate, at);
        mate.btTeam = me->btTeam;
        mate.sHP = 100;
        Cloud::GameData::SetIsUseCustomTeam(true);
        Cloud::GameData::SetCustomTeamIndex(kMate);
        return mate;
    }

    testsupport::SentMessages sent;
};

TEST_F(BRMiniMapTest, OneTileIsOneCellOfTheCapWithItsDotsAndLabels)
{
    Tiles(9, {{1, 0, 0.0f, 0.0f}});
    map->SetMap(9);
    // Both directions have room for more than 70 points, so the cap and not the screen decides the
    // cell size.
    ASSERT_GT(visible.width - 100, 70.0f);
    ASSERT_GT(visible.height - 100, 70.0f);
    EXPECT_EQ(map->GetMapNode()->getContentSize(), pf::Extent2(70, 70));
    EXPECT_EQ(map->GetBounds(), pf::Float4(-160, -160, 160, 160))
        << "half a tile model on every side, scaled";
    // The list is indexed by area number, so one tile in area 1 gives two entries, with slot 0
    // unused.
    ASSERT_EQ(map->GetAreaButtons().size(), 2u);
    const pf::Button* tile = map->GetAreaButton(1);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->getPosition(), pf::Float2(35, 35));
    EXPECT_EQ(tile->getContentSize(), pf::Extent2(70, 70));
    pf::ImageNode* image = map->GetTileImage(1);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getContentSize(), pf::Extent2(70, 70));
    EXPECT_EQ(image->getTexture()->getPath(), "basic12_a0.pvr.ccz");
    EXPECT_EQ(image->getTextureRect(), pf::Rect2(384, 384, 128, 128));
    for (int i = 0; i < 7; ++i)
    {
        const pf::SceneNode* dot = image->getChildByTag(i);
        ASSERT_NE(dot, nullptr);
        EXPECT_FALSE(dot->isVisible());
        // Five dots to a line, 12 points apart: dot 0 is at (12, 70), dot 4 at (60, 70), and dot 5
        // starts the second line at (12, 45).
        EXPECT_EQ(dot->getPosition(), pf::Float2((i % 5 + 1) * 60.0f / 5, i < 5 ? 70.0f : 45.0f)) << i;
    }
    EXPECT_EQ(image->getChildByTag(UIBattleRoyalMiniMap::kTagMoreLabel)->getPosition(), pf::Float2(40, 30));
    EXPECT_EQ(image->getChildByTag(UIBattleRoyalMiniMap::kTagCountLabel)->getPosition(), pf::Float2(58, 30));
    // Arrow and mark grow with the cell: at 70 points the factors are about 0.89 and 1.27.
    EXPECT_FLOAT_EQ(Key(Key::MY_ARROW)->getScale(), 0.7f * 70 / 55);
    EXPECT_FLOAT_EQ(Key(Key::TEAM_MARK)->getScale(), 70.0f / 55);
}

TEST_F(BRMiniMapTest, TileKindsOutsideTheMapTypesTableMakeNoTile)
{
    // The cases sit on both sides of each range's ends. Sprites are 128 wide, four to a row: on
    // slot 9 kind 6 is the sixth, column 1 and row 1, hence (128, 128), while kind 0 takes the
    // sixteenth at (384, 384). Slot 6 counts the same way from kind 18, so 23 is its sixth. Kinds
    // 16 and 17 lie to the right of the slot 9 block.
    const struct
    {
        unsigned char slot;
        unsigned char kind;
        bool made;
        const char* atlas;
        pf::Rect2 rect;
    } cases[] = {
        {9, 0, true, "basic12_a0.pvr.ccz", {384, 384, 128, 128}},
        {9, 1, true, "basic12_a0.pvr.ccz", {0, 0, 128, 128}},
        {9, 6, true, "basic12_a0.pvr.ccz", {128, 128, 128, 128}},
        {9, 15, true, "basic12_a0.pvr.ccz", {256, 384, 128, 128}},
        {9, 16, true, "basic12_a0.pvr.ccz", {512, 0, 128, 128}},
        {9, 17, true, "basic12_a0.pvr.ccz", {640, 0, 128, 128}},
        {9, 18, false, "", {}},
        {6, 17, false, "", {}},
        {6, 18, true, "basic46_a0.pvr.ccz", {0, 0, 128, 128}},
        {6, 23, true, "basic46_a0.pvr.ccz", {128, 128, 128, 128}},
        {6, 33, true, "basic46_a0.pvr.ccz", {384, 384, 128, 128}},
        {6, 34, false, "", {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("map type " + std::to_string(c.slot) + " kind " + std::to_string(c.kind));
        // Slots repeat between cases, so the previous case's table is dropped before the next one
        // is allocated. SetMap can rebuild each time because the game has not started.
        ReferenceManager::Map.Release();
        Tiles(c.slot, {{1, c.kind, 0.0f, 0.0f}});
        map->SetMap(c.slot);
        ASSERT_EQ(map->GetAreaButtons().size(), 2u) << "the list spans the areas either way";
        if (!c.made)
        {
            EXPECT_EQ(map->GetAreaButton(1), nullptr);
            continue;
        }
        ASSERT_NE(map->GetTileImage(1), nullptr);
        EXPECT_EQ(map->GetTileImage(1)->getTexture()->getPath(), c.atlas);
        EXPECT_EQ(map->GetTileImage(1)->getTextureRect(), c.rect);
    }
}

TEST_F(BRMiniMapTest, AreasAllZeroBuildNoMapAndLaterTouchesPingsAndTintsChangeNothing)
{
    // Duo mode, where a tap could ping; the silence checked at the end therefore comes from the
    // empty map and not from solo play.
    Cloud::MapData::SetMode(10);
    Tiles(9, {{0, 0, 0, 0}, {0, 1, 1000, 0}});
    map->SetMap(9);
    map->Show(true);
    EXPECT_TRUE(map->GetAreaButtons().empty());
    // Without bounds there is no scale to convert with, and both directions answer zero.
    EXPECT_EQ(map->ConvertToMinimapPos({5, 0, 5}), pf::Float2());
    EXPECT_EQ(map->ConvertToWorldPos({5, 5}), pf::Float3());
    EXPECT_EQ(Frame(UIBattleRoyalMiniMap::kTagMyFrame), nullptr);

    (*Cloud::MapData::GetBattleRoyalAreas())[1].m_byState = 5;
    // Area 1 now has a state but no button or image, and the tint pass has to get past it.
    map->SetAreaSpriteColor();
    map->StartGame();
    map->Toggle();
    ASSERT_EQ(map->GetState(), BR_MINIMAP_AREA_MAP);
    map->TouchAreaMapUI({visible.width / 2, visible.height / 2});
    EXPECT_FALSE(Key(Key::MY_MARK)->isVisible());
    EXPECT_TRUE(sent.TakeOpcode(93).empty());
}

TEST_F(BRMiniMapTest, ExceptedAreasDropTheirFirstRecordOnly)
{
    Tiles(9, {{1, 0, -1000, 0}, {2, 0, 0, 0}, {2, 5, 0, 1000}, {3, 0, 1000, 0}});
    // Area 2 has two records, area 3 has one and area 7 none, which covers a partial removal, a
    // full one and a number that matches nothing.
    UIBattleRoyalMiniMap::SetExceptArea({2, 3, 7});
    map->SetMap(9);
    EXPECT_EQ(map->GetLargestArea(), 2);
    // Only the tiles at (-1000, 0) and (0, 1000) remain. Their scaled centres are (-320, 0) and
    // (0, 320), and 160 on every side gives these bounds.
    EXPECT_EQ(map->GetBounds(), pf::Float4(-480, -160, 160, 480));
    ASSERT_EQ(map->GetAreaButtons().size(), 3u);
    ASSERT_NE(map->GetTileImage(2), nullptr);
    EXPECT_EQ(map->GetTileImage(2)->getTextureRect(), pf::Rect2(0, 128, 128, 128))
        << "from its second record";
    // The list now ends at index 2, so this also asks for an area past its end.
    EXPECT_EQ(map->GetAreaButton(3), nullptr);
    EXPECT_EQ(UIBattleRoyalMiniMap::GetExceptAreas(), (std::vector<int>{2, 3, 7})) << "kept for the next map";
}

TEST_F(BRMiniMapTest, ConversionsBetweenTheWorldAndTheMap)
{
    Row();
    const pf::Extent2 size = map->GetMapNode()->getContentSize();
    ASSERT_EQ(size, pf::Extent2(210, 70));
    EXPECT_EQ(map->GetAreaButton(1)->getPosition(), pf::Float2(35, 35));
    EXPECT_EQ(map->GetAreaButton(3)->getPosition(), pf::Float2(175, 35));
    EXPECT_EQ(map->GetMapOrigin(), pf::Float2((visible.width - 210) / 2, (visible.height - 70) / 2));
    EXPECT_NEAR(map->GetViewHalfSize().x, 70.0f, 1e-3f) << "640 units around the player";
    EXPECT_NEAR(map->GetViewHalfSize().y, 70.0f, 1e-3f);
    // 960 units over 210 points is about 4.57 units per point; 0.4 of that gives a magnification
    // of about 1.83.
    const float t = 0.4f * 960 / 210;
    EXPECT_NEAR(map->GetFullViewport().size.width, t * visible.width, 1e-2f);

    // The z axis is flipped: the map's y falls as z rises. For (-240, 80), x is 105 - 240 * 210 /
    // 960 = 52.5 and y is 35 - 80 * 70 / 320 = 17.5.
    const struct
    {
        pf::Float3 world;
        pf::Float2 point;
    } points[] = {
        {{0, 0, 0}, {105, 35}},
        {{-480, 0, -160}, {0, 70}},
        {{480, 0, 160}, {210, 0}},
        {{-240, 0, 80}, {52.5f, 17.5f}},
    };
    for (const auto& c : points)
    {
        const pf::Float2 point = map->ConvertToMinimapPos(c.world);
        EXPECT_NEAR(point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(point.y, c.point.y, 1e-3f);
        // Starts from the expected point and not from the computed one, so an error in one
        // direction cannot cancel the same error in the other.
        const pf::Float3 back = map->ConvertToWorldPos(c.point);
        EXPECT_NEAR(back.x, c.world.x, 1e-2f);
        EXPECT_EQ(back.y, 0.0f) << "height is not on the map";
        EXPECT_NEAR(back.z, c.world.z, 1e-2f);
    }
    EXPECT_NEAR(map->ConvertToMinimapPos({0, 55, 0}).y, 35.0f, 1e-3f) << "height ignored";

    // Zero degrees is +z, which is down on the map, and a turn towards +x counts negative.
    const struct
    {
        pf::Float3 facing;
        float degrees;
    } facings[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, -90}, {{-1, 0, 0}, 90}, {{1, 0, 1}, -45}};
    for (const auto& c : facings)
        EXPECT_NEAR(UIBattleRoyalMiniMap::ConvertToMinimapDegree(c.facing), c.degrees, 1e-3f);
}

// The area-state message tints the tiles: announced ones pulse purple, marked ones red, exploded ones
// turn grey at once, state 0 keeps whatever tint the tile had.
TEST_F(BRMiniMapTest, AreaStatesTintTheTiles)
{
    Row();
    const pf::Rgb8 purple{172, 88, 250};
    const pf::Rgb8 red{255, 0, 0};
    const pf::Rgb8 grey{80, 80, 80};
    // A pulse takes two seconds, one to the colour and one back to white. Grey has no way back, so
    // both samples match.
    const struct
    {
        unsigned char state;
        pf::Rgb8 atOne;
        pf::Rgb8 atTwo;
    } cases[] = {
        {1, purple, pf::Rgb8::WHITE},
        {4, purple, pf::Rgb8::WHITE},
        {5, red, pf::Rgb8::WHITE},
        {6, red, pf::Rgb8::WHITE},
        {7, grey, grey},
        {8, grey, grey},
    };
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    pf::ImageNode* tile = map->GetTileImage(2);
    ASSERT_NE(tile, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE("state " + std::to_string(c.state));
        // A tint outlives its state, so each case has to stop the running action and start from
        // white.
        tile->stopAllActions();
        tile->setColor(pf::Rgb8::WHITE);
        scene->AddBattleRoyalAreaList(2, AddObject(pf::Box3({0, 0, 0}, {1, 1, 1}), true, false, 9));
        // The state follows the opcode and the last byte is the area, as the check below reads it.
        // State 7 is stored as 8, so both end in the same entry.
        Feed(PacketWriter().U8(239).U8(c.state).U8(1).U8(2));
        ASSERT_EQ(areas[2].m_byState, c.state >= 7 ? 8 : c.state) << "the message stores the state";
        m_rig.AdvanceTime(1.0f);
        EXPECT_TRUE(Near(tile->getColor(), c.atOne)) << Text(tile->getColor());
        m_rig.AdvanceTime(1.0f);
        EXPECT_TRUE(Near(tile->getColor(), c.atTwo)) << Text(tile->getColor());
    }

    // Half-way to red, then back at state 0: the tint stays where the blinking stopped.
    tile->stopAllActions();
    tile->setColor(pf::Rgb8::WHITE);
    // Written straight into the table without a message, so the tint pass has to be called by
    // hand.
    areas[2].m_byState = 5;
    map->SetAreaSpriteColor();
    m_rig.AdvanceTime(0.5f);
    const pf::Rgb8 halfway = tile->getColor();
    // Makes sure the blink had begun; otherwise the comparisons below would pass on an untouched
    // tile.
    EXPECT_FALSE(Near(halfway, pf::Rgb8::WHITE));
    // 9 lies beyond the tinted states and behaves like 0. The match is exact because no action may
    // still be running.
    for (unsigned char keep : {0, 9})
    {
        areas[2].m_byState = keep;
        map->SetAreaSpriteColor();
        m_rig.AdvanceTime(1.0f);
        EXPECT_EQ(tile->getColor(), halfway) << int(keep);
    }
}

TEST_F(BRMiniMapTest, WithoutTheBattleSceneTintsChangeNothing)
{
    Tiles(9, {{1, 0, 0, 0}});
    map->SetMap(9);
    (*Cloud::MapData::GetBattleRoyalAreas())[1].m_byState = 8;
    // State 8 would turn a shown map's tile grey at once, so a tile that is still white proves the
    // pass did nothing.
    map->SetAreaSpriteColor();
    m_rig.AdvanceTime(0.5f);
    EXPECT_EQ(map->GetTileImage(1)->getColor(), pf::Rgb8::WHITE) << "never shown: no battle scene known";
}

TEST_F(BRMiniMapTest, StatesButtonsAndTheBackKey)
{
    EXPECT_EQ(map->GetState(), BR_MINIMAP_SELECT_AREA);
    EXPECT_EQ(map->getLocalZOrder(), 5100);
    EXPECT_FALSE(map->IsDisplayed());
    Row();
    EXPECT_TRUE(map->isVisible());
    pf::Button* mini = map->GetMiniMapButton();
    pf::SceneNode* panel = map->GetPanel();
    auto* close = Key<pf::Button>(Key::CLOSE_BUTTON);
    EXPECT_TRUE(mini->isVisible()) << "above the selection map";
    EXPECT_FALSE(close->isVisible()) << "the selection cannot be left";
    EXPECT_EQ(Sounds("button.ogg"), 0u);

    // Tries all three ways of switching: the button, the direct call and the back key. None may
    // leave the selection or play a sound, which the later running totals confirm.
    m_rig.Click(mini);
    map->Toggle();
    map->onBackKeyRelease(nullptr);
    EXPECT_EQ(map->GetState(), BR_MINIMAP_SELECT_AREA) << "state 0 answers nothing";
    EXPECT_TRUE(panel->isVisible());

    map->StartGame();
    EXPECT_EQ(map->GetState(), BR_MINIMAP_MINIMAP);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(mini->isVisible());
    EXPECT_TRUE(close->isVisible());
    EXPECT_TRUE(Key(Key::MY_ARROW)->isVisible());
    // The z-order follows the state: 200 as the minimap, 5100 whenever the large map is open.
    EXPECT_EQ(map->getLocalZOrder(), 200);
    map->onBackKeyRelease(nullptr);
    EXPECT_EQ(map->GetState(), BR_MINIMAP_MINIMAP) << "the back key never hides the minimap";

    m_rig.Click(mini);
    EXPECT_EQ(map->GetState(), BR_MINIMAP_AREA_MAP);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(mini->isVisible());
    EXPECT_EQ(map->getLocalZOrder(), 5100);
    EXPECT_EQ(Sounds("button.ogg"), 1u);
    map->onBackKeyRelease(nullptr);
    EXPECT_EQ(map->GetState(), BR_MINIMAP_MINIMAP);
    EXPECT_EQ(Sounds("button.ogg"), 2u);
    map->Toggle();
    EXPECT_EQ(map->GetState(), BR_MINIMAP_AREA_MAP);
    m_rig.Click(close);
    EXPECT_EQ(map->GetState(), BR_MINIMAP_MINIMAP);
    EXPECT_FALSE(panel->isVisible());
    // One sound for each real switch: the minimap button, the back key, Toggle and the close
    // button. The back key pressed on the minimap added none.
    EXPECT_EQ(Sounds("button.ogg"), 4u);

    Common::GetMyClientData()->bEffectOff = true;
    map->Toggle();
    EXPECT_EQ(map->GetState(), BR_MINIMAP_AREA_MAP);
    EXPECT_EQ(Sounds("button.ogg"), 4u) << "muted";
    // The flag lives in shared client data, so it is switched back on before the test goes on.
    Common::GetMyClientData()->bEffectOff = false;
    map->Toggle();

    // After the selection a new map or a second start changes nothing.
    const std::vector<pf::Button*> before = map->GetAreaButtons();
    ReferenceManager::Map.Release();
    // One tile where the map had three: a rebuild would shorten the list from four entries to two,
    // and comparing the pointers would also catch buttons made anew.
    Tiles(9, {{1, 0, 0, 0}});
    map->SetMap(9);
    EXPECT_EQ(map->GetAreaButtons(), before);
    map->StartGame();
    EXPECT_EQ(map->GetState(), BR_MINIMAP_MINIMAP);
    EXPECT_TRUE(mini->isVisible());
}

TEST_F(BRMiniMapTest, ThePartnersPointerSitsOnTheMinimapsEdge)
{
    Cloud::MapData::SetMode(10);
    Column();
    ASSERT_EQ(map->GetMapNode()->getContentSize(), pf::Extent2(70, 350));
    // 800 units up is 175 points at 350 / 1600 points per unit, far outside the minimap's
    // half-view of 70.
    UserInfor& mate = Mate({0, 0, -800});
    map->StartGame();
    // The qualified name picks GameScene's own version, even if the scene's class overrides it.
    scene->GameScene::UpdateCustomTeamPosition(&mate);
    EXPECT_TRUE(map->IsTeamMemberShown());
    m_rig.AdvanceTime(0.2f);

    pf::SceneNode* pointer = Key(Key::TEAM_EDGE_POINTER);
    EXPECT_EQ(Key(Key::MY_ARROW)->getPosition(), pf::Float2(35, 175));
    EXPECT_EQ(Key(Key::TEAM_ARROW)->getPosition(), pf::Float2(35, 350));
    ASSERT_TRUE(pointer->isVisible()) << "straight above, out of view";
    EXPECT_NEAR(pointer->getPosition().x, 59.0f, 1e-3f);
    EXPECT_NEAR(pointer->getPosition().y, 98.0f, 1e-3f);
    // 180 and -180 are the same direction, and either sign is accepted.
    EXPECT_NEAR(std::fabs(pointer->getRotation()), 180.0f, 1e-3f);

    // In view: no pointer.
    mate.vPosition = {0, 0, -100};
    scene->GameScene::UpdateCustomTeamPosition(&mate);
    m_rig.AdvanceTime(0.2f);
    EXPECT_FALSE(pointer->isVisible());

    // Its health colours the arrow and the pointer.
    const struct
    {
        short hp;
        pf::Rgb8 colour;
    } health[] = {{100, pf::Rgb8::CUSTOM_TEAM}, {0, pf::Rgb8::DOWN}, {-1, pf::Rgb8::OUT}};
    for (const auto& h : health)
    {
        map->SetTeamMemberHP(h.hp);
        EXPECT_EQ(Key(Key::TEAM_ARROW)->getColor(), h.colour) << h.hp;
        EXPECT_EQ(pointer->getColor(), h.colour) << h.hp;
    }

    // A partner's ping, then the partner leaves: the next update clears all of it.
    Feed(PacketWriter().U8(112).U32(kMate).F32(0).F32(0).F32(700));
    ASSERT_TRUE(Key(Key::TEAM_MARK)->isVisible());
    EXPECT_EQ(Sounds("battle_duo_signal.ogg"), 1u);
    m_rig.AdvanceTime(0.2f);
    EXPECT_TRUE(Key(Key::TEAM_GUIDE_LINE)->isVisible());
    Cloud::GameData::SetCustomTeamIndex(0);
    // Changing the index alone hides nothing here; the clearing is checked after the periodic
    // update has run.
    m_rig.AdvanceTime(0.2f);
    EXPECT_FALSE(map->IsTeamMemberShown());
    EXPECT_FALSE(pointer->isVisible());
    EXPECT_FALSE(Key(Key::TEAM_MARK)->isVisible());
    EXPECT_FALSE(Key(Key::TEAM_GUIDE_LINE)->isVisible());
    // The dots are dropped as well as the node hidden, so no old line is left to reappear with the
    // next ping.
    EXPECT_TRUE(Key<pf::VectorLines2D>(Key::TEAM_GUIDE_LINE)->getSolidRects().empty());
    EXPECT_EQ(map->GetTeamMemberHP(), 0);
    EXPECT_EQ(map->GetTeamMemberPosition(), pf::Float3());
}

TEST_F(BRMiniMapTest, GuideLinesAreDotsEveryTwentyPointsStoppingShortOfThePlayer)
{
    auto* line = Key<pf::VectorLines2D>(Key::MY_GUIDE_LINE);
    const pf::RgbaF white{1, 1, 1, 1};
    // The first point is the mark and the second the player. Dots start at the mark and stop at
    // least 15 points before the player, so 15 is the shortest line that still gets one.
    UIBattleRoyalMiniMap::DrawDotLine(line, {10, 10}, {10, 24.9f}, white);
    EXPECT_FALSE(line->isVisible()) << "14.9 points: hidden";
    EXPECT_TRUE(line->getSolidRects().empty());
    UIBattleRoyalMiniMap::DrawDotLine(line, {10, 10}, {10, 25}, white);
    ASSERT_TRUE(line->isVisible()) << "15 points: one dot at the mark";
    // Each dot is two squares, a black one reaching 3 points from the centre and the coloured one
    // reaching 2 on top of it. The order matters, since the later square covers the earlier.
    ASSERT_EQ(line->getSolidRects().size(), 2u);
    EXPECT_EQ(line->getSolidRects()[0].origin, pf::Float2(7, 7));
    EXPECT_EQ(line->getSolidRects()[0].destination, pf::Float2(13, 13));
    EXPECT_EQ(line->getSolidRects()[0].colour, (pf::RgbaF{0, 0, 0, 1})) << "black under";
    EXPECT_EQ(line->getSolidRects()[1].origin, pf::Float2(8, 8));
    EXPECT_EQ(line->getSolidRects()[1].colour, white);

    // Through the update: the own ping 100 points above the player, dots at 0, 20, ..., 80.
    Column();
    map->StartGame();
    // DrawPingMark takes a world position, so the wanted map point is converted first.
    const pf::Float3 world = map->ConvertToWorldPos({35, 275});
    map->DrawPingMark(kMe, world);
    m_rig.AdvanceTime(0.2f);
    ASSERT_TRUE(line->isVisible());
    // Five dots of two squares each; one at 100 would lie on the player. The last square belongs
    // to the dot at 80, so it starts at y = 275 - 80 - 2 = 193.
    ASSERT_EQ(line->getSolidRects().size(), 10u);
    EXPECT_NEAR(line->getSolidRects()[9].origin.y, 275 - 80 - 2, 1e-2f);
    map->RemovePingMark(kMe);
    // Removing the mark hides the line at once, without waiting for an update.
    EXPECT_FALSE(line->isVisible());
    EXPECT_FALSE(Key(Key::MY_MARK)->isVisible());
}

TEST_F(BRMiniMapTest, TappingTheAreaMapPingsInDuoOnlyAndTappingTheMarkWithdrawsIt)
{
    Column();
    map->StartGame();
    map->Toggle();
    ASSERT_EQ(map->GetState(), BR_MINIMAP_AREA_MAP);
    const pf::Float2 origin = map->GetMapOrigin();
    // The column is 70 points wide, so 30 from its left edge hits a tile, while the 100 used
    // further down misses them all.
    const pf::Float2 onTile{origin.x + 30, origin.y + 200};
    m_rig.TouchBegin(1, onTile);
    m_rig.TouchEnd(1, onTile);
    EXPECT_FALSE(Key(Key::MY_MARK)->isVisible()) << "solo: no ping";
    EXPECT_TRUE(sent.TakeOpcode(93).empty());

    Cloud::MapData::SetMode(10);
    const pf::Float2 offMap{origin.x + 100, origin.y + 200};
    m_rig.TouchBegin(1, offMap);
    m_rig.TouchEnd(1, offMap);
    EXPECT_FALSE(Key(Key::MY_MARK)->isVisible()) << "outside every tile";
    m_rig.TouchBegin(1, onTile);
    m_rig.TouchEnd(1, onTile);
    pf::SceneNode* mark = Key(Key::MY_MARK);
    ASSERT_TRUE(mark->isVisible());
    // The mark lies in map coordinates, which are the tap minus the map's origin.
    EXPECT_NEAR(mark->getPosition().x, 30.0f, 1e-3f);
    EXPECT_NEAR(mark->getPosition().y, 200.0f, 1e-3f);
    std::vector<std::vector<std::uint8_t>> pings = sent.TakeOpcode(93);
    ASSERT_EQ(pings.size(), 1u);
    // Four bytes fewer than the partner's ping fed in the pointer test, which holds 1 + 4 + 3 * 4
    // = 17.
    EXPECT_EQ(pings[0].size(), 13u);
    EXPECT_EQ(Sounds("battle_duo_signal.ogg"), 1u);

    // The mark lies over a tile, yet the tap must remove the ping and not place a new one.
    m_rig.Tap(mark);
    EXPECT_FALSE(mark->isVisible());
    EXPECT_EQ(sent.TakeOpcode(94).size(), 1u);
}

TEST_F(BRMiniMapTest, TheMinimapRendersTheMapNodeAroundThePlayer)
{
    Column();
    pf::OffscreenCanvas* canvas = map->GetRenderTarget();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getPixelsWide(), 256);
    EXPECT_EQ(canvas->getDepthStencilFormat(), pf::DepthStencilFormat::Depth24Stencil8);
    // Several frames pass so that a render wrongly active during the selection would have had time
    // to leave a pass.
    m_rig.AdvanceFrames(3);
    EXPECT_TRUE(canvas->getPasses().empty()) << "nothing during the selection";
    EXPECT_NE(map->GetGrayProgram(), nullptr);

    map->StartGame();
    // The lower end of the column: z = 800 is y = 0 on the map, so half of the view hangs over the
    // edge.
    me->vPosition = {0, 0, 800};
    m_rig.AdvanceTime(0.2f);
    ASSERT_TRUE(map->IsRenderRequested());
    ASSERT_TRUE(canvas->hasCapture());
    const pf::OffscreenCanvas::Capture& capture = canvas->getCapture();
    // The same magnification as in the conversion test. The 256-pixel target divided by 1.83 shows
    // 140 points, 70 on each side of the player.
    const float t = 0.4f * 320 / 70;
    EXPECT_NEAR(capture.scale, t, 1e-4f);
    EXPECT_NEAR(capture.size.width, 256 / t, 1e-3f) << "twice the view half-size";
    // The captured area starts half a view, 70 points, before the player, who stands at (35, 0) on
    // the map.
    EXPECT_NEAR(capture.origin.x, map->GetMapOrigin().x - 70 + 35, 1e-3f);
    EXPECT_NEAR(capture.origin.y, map->GetMapOrigin().y - 70 + 0, 1e-3f) << "the player at the bottom edge";
    ASSERT_FALSE(canvas->getPasses().empty());
    const pf::OffscreenCanvas::Pass& pass = canvas->getPasses().back();
    EXPECT_TRUE(pass.cleared);
    EXPECT_EQ(pass.clearColor.a, 0.0f);
    ASSERT_EQ(pass.drawn.size(), 1u);
    EXPECT_EQ(pass.drawn[0], map->GetMapNode());

    map->Toggle();
    // Counted after the switch, so a last pass made while toggling would not fail the test.
    const std::size_t passes = canvas->getPasses().size();
    m_rig.AdvanceFrames(3);
    EXPECT_EQ(canvas->getPasses().size(), passes) << "the area map draws itself";
}

} // namespace

namespace
{

// The sample tile maps: the first battle-royale map's grid from the second atlas, the second map's
// fifteen drop zones (its waiting room has no tile) from the first.
TEST_F(BRMiniMapTest, TheSampleTileMapsBuildTheirAreas)
{
    // Loads the real tables in place of hand-written ones; the fixture's tear-down releases them
    // again.
    ASSERT_TRUE(ReferenceManager::Map.Initialize());
    const struct
    {
        unsigned char slot;
        std::size_t areas;
        const char* atlas;
    } maps[] = {{9, 9, "basic12_a0.pvr.ccz"}, {6, 15, "basic46_a0.pvr.ccz"}};
    for (const auto& m : maps)
    {
        SCOPED_TRACE("map slot " + std::to_string(m.slot));
        map->SetMap(m.slot);
        // The list has empty entries, at least at index 0, so its size would overstate the number
        // of areas.
        std::size_t built = 0;
        for (const pf::Button* button : map->GetAreaButtons())
            if (button != nullptr)
            {
                ++built;
                // The button's user data holds the area number itself in the pointer's bits, so it
                // is cast back to an integer and must not be dereferenced.
                const auto area =
                    static_cast<unsigned char>(reinterpret_cast<std::uintptr_t>(button->getUserData()));
                ASSERT_NE(map->GetTileImage(area), nullptr);
                EXPECT_EQ(map->GetTileImage(area)->getTexture()->getPath(), m.atlas);
            }
        EXPECT_EQ(built, m.areas);
    }
}

} // namespace
