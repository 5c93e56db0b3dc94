// The battle-royale messages through the battle dispatcher: the result, game out, landing, the area
// choice, team marks, signals, closed and exploding areas.
#include "MapViewFixture.h"

#include "Common/ItemInfo.h"
#include "Common/ItemUtil.h"
#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/GameEnd/BattleRoyalGameEndUI.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalGameOut.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"

#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Visual2D.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace
{

using battletest::MapViewFixture;
using testsupport::PacketWriter;

constexpr unsigned int kMe = 7;
constexpr unsigned int kFoe = 9;
constexpr unsigned char kTileSlot = 9;

class MsgBattleRoyalTest : public MapViewFixture
{
protected:
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Cloud::MapData::SetMode(6);
        foe = &AddUser(kFoe);
        GiveModel(*foe, {5.0f, 0.0f, 5.0f});
        std::strcpy(foe->szNickname, "Foe");
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetSelectedNetTag(2);
    }

    void TearDown() override
    {
        scene->m_pUIBRHUD = nullptr;
        Cloud::MapData::SetGameScene(nullptr);
        // As the next battle's HUD set-up does: the closed areas outlive the battle otherwise.
        UIBattleRoyalMiniMap::InitExceptArea();
        Cloud::MapData::GetBattleRoyalAreas()->clear();
        ReferenceManager::Map.Release();
        Cloud::MapData::SetMode(0);
        MapViewFixture::TearDown();
    }

    UIBattleRoyalMiniMap* Hud()
    {
        UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
        scene->addChild(hud);
        scene->m_pUIBRHUD = hud;
        Cloud::MapData::SetGameScene(scene);
        return hud->GetMiniMap();
    }

    void Tiles(int count)
    {
        std::vector<Table_Tile_Map> rows(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            std::memset(static_cast<void*>(&rows[i]), 0, sizeof rows[i]);
            rows[i].m_nID = i;
            rows[i].m_byZone = static_cast<std::uint8_t>(i);
        }
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = rows.size();
        header.m_nDataSize = rows.size() * sizeof(Table_Tile_Map);
        const int data = MapDataRef::DataIndexOfMapSlot(kTileSlot);
        ASSERT_NE(ReferenceManager::Map.AllocTileMapData(data, header), nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ReferenceManager::Map.InsertTileMapData(data, static_cast<int>(i), rows[i]);
        Cloud::MapData::SetMapType(kTileSlot);
    }

    // An area of the current slot made of one object of the slot's lists.
    MapObject* Area(unsigned char zone, const pf::Box3& box)
    {
        MapObject* object = AddObject(box, true, false, Cloud::MapData::GetMapType());
        scene->AddBattleRoyalAreaList(zone, object);
        return object;
    }

    void Feed(const PacketWriter& w, std::size_t cut = 0)
    {
        const auto& bytes = w.Bytes();
        scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(bytes.data()),
                                    static_cast<int>(w.Size() - cut), bytes.at(0), 1);
    }

    static PacketWriter Result(unsigned char rank)
    {
        PacketWriter w;
        w.U8(9).U8(rank).U32(4).I32(300).U8(2).I32(50).I32(5).U32(61500).U8(1).U8(0).I32(7);
        return w;
    }

    testsupport::SentMessages sent;
    UserInfor* foe = nullptr;
};

TEST_F(MsgBattleRoyalTest, TheResultIsReadOnlyInBattleRoyalAndRankZeroStoresTheCounts)
{
    MyClientData& account = *Common::GetMyClientData();
    account.iGold = account.iGoldEarn = account.iGoldSpend = 0;
    Cloud::GameData::SetAcquiredEventItemCount(0);
    Cloud::MapData::SetMode(1);
    Feed(Result(3));
    EXPECT_EQ(Cloud::GameData::GetAcquiredEventItemCount(), 0) << "unread outside battle royale";
    EXPECT_TRUE(scene->errors.empty());

    Cloud::MapData::SetMode(6);
    const int gold = account.iGold;
    Feed(Result(0));
    EXPECT_EQ(Cloud::GameData::GetAcquiredEventItemCount(), 5);
    EXPECT_EQ(Cloud::GameData::GetAcquiredEventGoldCount(), 7);
    EXPECT_EQ(scene->getChildByTag(BattleRoyalGameEndUI::kRegistTag), nullptr) << "rank 0 opens nothing";
    EXPECT_EQ(account.iGold, gold);

    me->fMoveInput[0] = 0.5f;
    Feed(Result(3));
    auto* screen =
        dynamic_cast<BattleRoyalGameEndUI*>(scene->getChildByTag(BattleRoyalGameEndUI::kRegistTag));
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->m_bReceivedData);
    using End = BattleRoyalGameEndUI;
    EXPECT_EQ(screen->Element<pf::Label>(End::kTagRank)->getString(), "3");
    EXPECT_EQ(screen->Element<pf::Label>(End::kTagKills)->getString(), "4");
    EXPECT_EQ(screen->Element<pf::Label>(End::kTagSurvival)->getString(), "1:01");
    EXPECT_TRUE(screen->getChildByTag(End::kTagMarkedGoldIcon)->isVisible())
        << "the first flag marks the gold";
    EXPECT_EQ(account.iGold, gold + 300);
    EXPECT_EQ(account.stRecord[1].uExp, 50u) << "hero 2's record";
    EXPECT_EQ(Cloud::GameData::GetAcquiredEventGoldCount(), 0);
    EXPECT_EQ(me->fMoveInput[0], 0.0f) << "the stick is released";

    Feed(Result(3), 1);
    EXPECT_FALSE(scene->errors.empty()) << "a short message reports its missing field";
}

TEST_F(MsgBattleRoyalTest, GameOutMarksUsersOutAndShowsTheOverlayOnlyForTheLocalPlayer)
{
    Cloud::GameData::SetBattleRoyalStartUserCount(40);
    foe->uState = 16;
    foe->sHP = 0;
    Feed(PacketWriter().U8(11).U32(kFoe).U8(12));
    EXPECT_EQ(foe->sHP, -1);
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagBattleRoyalGameOut), nullptr);

    Feed(PacketWriter().U8(11).U32(kMe).U8(0));
    EXPECT_EQ(scene->getChildByTag(GameScene::kTagBattleRoyalGameOut), nullptr) << "rank 0";
    Feed(PacketWriter().U8(11).U32(kMe).U8(2));
    auto* overlay =
        dynamic_cast<UIBattleRoyalGameOut*>(scene->getChildByTag(GameScene::kTagBattleRoyalGameOut));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->getLocalZOrder(), 5200);
    EXPECT_EQ(overlay->GetRankLabel()->getString(), "2");
    EXPECT_EQ(overlay->GetUsersLabel()->getString(), "40");
    EXPECT_EQ(me->sHP, 0) << "alive: the health stays";
}

TEST_F(MsgBattleRoyalTest, TheAreaChoiceWithoutAMiniMapDrawsFromTheTileMaps)
{
    Feed(PacketWriter().U8(61));
    EXPECT_TRUE(sent.TakeOpcode(50).empty()) << "no tile maps";
    Tiles(1);
    Feed(PacketWriter().U8(61));
    EXPECT_TRUE(sent.TakeOpcode(50).empty()) << "only the waiting area: nothing to draw from";
    ReferenceManager::Map.Release();
    Tiles(2);
    Feed(PacketWriter().U8(61));
    std::vector<std::vector<std::uint8_t>> moves = sent.TakeOpcode(50);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0][1], 1) << "the one area past the waiting one";

    ReferenceManager::Map.Release();
    Tiles(6);
    UIBattleRoyalMiniMap* map = Hud();
    map->SetMap(kTileSlot);
    map->Show(true);
    Feed(PacketWriter().U8(61));
    moves = sent.TakeOpcode(50);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_GE(moves[0][1], 1) << "nothing marked: a random area with a tile";
    EXPECT_LE(moves[0][1], 5);
    const pf::Button* tile = map->GetAreaButton(4);
    ASSERT_NE(tile, nullptr);
    map->SelectAreaButton(tile, tile->getParent()->convertToWorldSpace(tile->getPosition()));
    Feed(PacketWriter().U8(61));
    moves = sent.TakeOpcode(50);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0][1], 4) << "the marked area";
}

TEST_F(MsgBattleRoyalTest, LandingTeamMarksAndSignals)
{
    UIBattleRoyalMiniMap* map = Hud();
    Tiles(6);
    map->SetMap(kTileSlot);
    map->Show(true);
    pf::SceneNode* teamFrame = map->GetMapNode()->getChildByTag(UIBattleRoyalMiniMap::kTagTeamFrame);
    pf::SceneNode* teamMark = map->Get<pf::SceneNode>(UIBattleRoyalMiniMap::Key::TEAM_MARK);
    ASSERT_NE(teamFrame, nullptr);
    PacketWriter landing;
    landing.U8(60).U32(kFoe).U8(3).F32(10.0f).F32(2.0f).F32(-4.0f);
    Feed(landing);
    m_rig.AdvanceTime(3.0f);
    EXPECT_EQ(foe->vPosition, (pf::Float3{10.0f, 2.0f, -4.0f})) << "landed after the flight";
    EXPECT_EQ(map->GetAreaUserCount(3), 1);
    EXPECT_FALSE(map->IsStarted());

    foe->btTeam = 1;
    Feed(PacketWriter().U8(62).U32(kFoe).U8(2).F32(1.0f).F32(2.0f));
    EXPECT_FALSE(teamFrame->isVisible()) << "another side";
    foe->btTeam = me->btTeam;
    Feed(PacketWriter().U8(62).U32(kFoe).U8(2).F32(1.0f).F32(2.0f));
    EXPECT_TRUE(teamFrame->isVisible());
    const pf::Float2 tile = map->GetAreaButton(2)->getPosition();
    EXPECT_EQ(teamFrame->getPosition(), tile);
    EXPECT_EQ(teamMark->getPosition(), (pf::Float2{tile.x + 1.0f, tile.y + 2.0f}));

    // During the drop selection the marks are the choice's, not signals.
    Feed(PacketWriter().U8(112).U32(kFoe).F32(7.0f).F32(0.0f).F32(7.0f));
    EXPECT_TRUE(scene->chats.empty()) << "no signal during the selection";
    EXPECT_EQ(teamMark->getPosition(), (pf::Float2{tile.x + 1.0f, tile.y + 2.0f}));
    Feed(PacketWriter().U8(113).U32(kFoe));
    EXPECT_TRUE(teamMark->isVisible()) << "nor is the choice's mark removed";

    Feed(PacketWriter().U8(60).U32(kMe).U8(3).F32(1.0f).F32(0.0f).F32(1.0f));
    EXPECT_TRUE(map->IsStarted());
    EXPECT_EQ(map->GetAreaUserCount(3), 1) << "the local player is not counted";
    EXPECT_FALSE(teamMark->isVisible()) << "the selection's marks go with it";

    PacketWriter ping;
    ping.U8(112).U32(kFoe).F32(1.0f).F32(2.0f).F32(3.0f);
    map->setVisible(false);
    Feed(ping);
    EXPECT_TRUE(scene->chats.empty()) << "a hidden map adds no chat line";
    EXPECT_FALSE(teamMark->isVisible());
    map->setVisible(true);
    Feed(ping);
    ASSERT_EQ(scene->chats.size(), 1u);
    EXPECT_EQ(scene->chats[0].text, "[Foe] send a signal.");
    EXPECT_EQ(scene->chats[0].kind, 2);
    EXPECT_TRUE(teamMark->isVisible());
    EXPECT_EQ(teamMark->getPosition(), map->ConvertToMinimapPos({1.0f, 2.0f, 3.0f}));
    map->setVisible(false);
    Feed(PacketWriter().U8(113).U32(kFoe));
    EXPECT_TRUE(teamMark->isVisible()) << "a hidden map keeps its marks";
    map->setVisible(true);
    Feed(PacketWriter().U8(113).U32(kFoe));
    EXPECT_FALSE(teamMark->isVisible());
}

// A landing, a team's area mark or a signal whose point is no number or lies off every map is
// dropped with one line; the user, the mark and the map's signals stay as they were.
TEST_F(MsgBattleRoyalTest, PointsOffEveryMapAreDroppedWithOneLine)
{
    UIBattleRoyalMiniMap* map = Hud();
    map->Show(true);
    pf::SceneNode* teamMark = map->Get<pf::SceneNode>(UIBattleRoyalMiniMap::Key::TEAM_MARK);
    foe->btTeam = me->btTeam;
    const float nan = std::nanf("");
    const pf::Float3 bad[] = {{nan, 0, 0}, {0, HUGE_VALF, 0}, {1e30f, 0, 1e30f}, {0, 0, -2e5f}};
    const auto refusals = [] { return pf::SysLog::Get().Lines(pf::LogPriority::Warn, "UtilMap").size(); };
    for (const pf::Float3& p : bad)
    {
        SCOPED_TRACE(std::to_string(p.x) + " " + std::to_string(p.y) + " " + std::to_string(p.z));
        const pf::Float3 before = foe->pCharModel->getPosition3D();
        std::size_t lines = refusals();
        Feed(PacketWriter().U8(60).U32(kFoe).U8(3).F32(p.x).F32(p.y).F32(p.z));
        EXPECT_EQ(refusals(), lines + 1);
        m_rig.AdvanceTime(5.0f, 0.1f);
        EXPECT_EQ(foe->pCharModel->getPosition3D(), before);
        EXPECT_EQ(map->GetAreaUserCount(3), 0);

        lines = refusals();
        // The area mark is a point on the map's plane.
        Feed(PacketWriter().U8(62).U32(kFoe).U8(2).F32(p.x).F32(p.y != 0 ? p.y : p.z));
        EXPECT_EQ(refusals(), lines + 1);
        EXPECT_FALSE(teamMark->isVisible());

        lines = refusals();
        Feed(PacketWriter().U8(112).U32(kFoe).F32(p.x).F32(p.y).F32(p.z));
        EXPECT_EQ(refusals(), lines + 1);
        EXPECT_FALSE(teamMark->isVisible());
        EXPECT_TRUE(scene->chats.empty());
    }
}

TEST_F(MsgBattleRoyalTest, ClosedAreasAreReleasedAndAShortListKeepsTheOldExclusions)
{
    UIBattleRoyalMiniMap* map = Hud();
    map->SetExceptArea({9});
    Area(4, pf::Box3({0, 0, 0}, {1, 1, 1}));
    Area(5, pf::Box3({2, 0, 0}, {3, 1, 1}));
    Area(6, pf::Box3({4, 0, 0}, {5, 1, 1}));
    const std::uint64_t before = Cloud::MapData::GetMapObjects(kSlot)->GetCount();
    Feed(PacketWriter().U8(238).I32(3).U8(4).U8(5));
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    EXPECT_TRUE(areas[4].m_vecMapObject.empty());
    EXPECT_TRUE(areas[5].m_vecMapObject.empty());
    EXPECT_EQ(areas[6].m_vecMapObject.size(), 1u);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(kSlot)->GetCount(), before - 2);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(kSlot)->GetCount(), before - 2);
    EXPECT_EQ(map->GetExceptAreas(), std::vector<int>{9}) << "short: the old list stays";

    Feed(PacketWriter().U8(238).I32(2).U8(6).U8(4));
    EXPECT_TRUE(areas[6].m_vecMapObject.empty());
    EXPECT_EQ(map->GetExceptAreas(), (std::vector<int>{6, 4})) << "area 4 again frees nothing twice";
    Feed(PacketWriter().U8(238).I32(0).U8(5));
    EXPECT_EQ(map->GetExceptAreas(), (std::vector<int>{6, 4})) << "a count of 0 reads nothing more";
}

TEST_F(MsgBattleRoyalTest, AreaStatesStopAtAnUnknownAreaAndExplodedAreasAreReleased)
{
    UIBattleRoyalMiniMap* map = Hud();
    Tiles(6);
    map->SetMap(kTileSlot);
    map->Show(true);
    pf::ImageNode* tile = map->GetTileImage(4);
    ASSERT_NE(tile, nullptr);
    Area(4, pf::Box3({0, 0, 0}, {1, 1, 1}));
    Area(5, pf::Box3({2, 0, 0}, {3, 1, 1}));
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    areas[4].m_pMarker = pf::SceneNode::create();
    m_layer->addChild(areas[4].m_pMarker);
    areas[4].m_pMarker->setVisible(false);

    Feed(PacketWriter().U8(239).U8(3).U8(3).U8(4).U8(77).U8(5));
    EXPECT_EQ(areas[4].m_byState, 3);
    EXPECT_EQ(areas[5].m_byState, 0) << "the areas after an unknown one are left";
    EXPECT_EQ(tile->getRunningActionCount(), 0u) << "nothing else is applied";

    Feed(PacketWriter().U8(239).U8(5).U8(2).U8(4).U8(5));
    EXPECT_TRUE(areas[4].m_pMarker->isVisible());
    m_rig.AdvanceTime(0.5f);
    EXPECT_EQ(tile->getColor().r, 255) << "blinking towards red";
    EXPECT_LT(tile->getColor().g, 255);

    Feed(PacketWriter().U8(239).U8(7).U8(1).U8(4));
    EXPECT_EQ(areas[4].m_byState, 8);
    EXPECT_FALSE(areas[4].m_pMarker->isVisible());
    EXPECT_TRUE(areas[4].m_vecMapObject.empty());
    EXPECT_EQ(areas[5].m_vecMapObject.size(), 1u);
    m_rig.AdvanceTime(1.5f);
    EXPECT_EQ(tile->getColor(), (pf::Rgb8{80, 80, 80})) << "grey at once, no more blinking";
}

TEST_F(MsgBattleRoyalTest, ARemovedUserIsOutAndTheLocalPlayerDropsItsItems)
{
    ITEM::ItemInfo item;
    item.usSeq = 3;
    item.btType = 0;
    item.iIndex = 1;
    ItemUtil::NewUserItem(*me, item);
    Cloud::MapData::SetMode(1);
    Feed(PacketWriter().U8(111).U32(kMe));
    EXPECT_FALSE(me->lstItems.IsEmpty()) << "outside battle royale";
    Cloud::MapData::SetMode(10);
    Feed(PacketWriter().U8(111).U32(kFoe));
    EXPECT_EQ(foe->sHP, -1);
    EXPECT_FALSE(foe->pCharModel->isVisible());
    EXPECT_FALSE(me->lstItems.IsEmpty());
    Feed(PacketWriter().U8(111).U32(kMe));
    EXPECT_TRUE(me->lstItems.IsEmpty());
    EXPECT_TRUE(scene->chats.empty());

    // The duo partner's removal is called out in the chat.
    UserInfor& mate = AddUser(11);
    std::strcpy(mate.szNickname, "Mate");
    Cloud::GameData::SetIsUseCustomTeam(true);
    Cloud::GameData::SetCustomTeamIndex(11);
    Feed(PacketWriter().U8(111).U32(11));
    Cloud::GameData::SetIsUseCustomTeam(false);
    Cloud::GameData::SetCustomTeamIndex(0);
    ASSERT_EQ(scene->chats.size(), 1u);
    EXPECT_EQ(scene->chats[0].text, "[Mate] has gone.");
}

} // namespace
