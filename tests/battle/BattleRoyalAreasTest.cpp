// The battle royale's areas and drop-in: the area-state message and its explosions, an area's release,
// another user's drop-in flight and the waiting-area place.
#include "MapViewFixture.h"

#include "Reference/ReferenceManager.h"
#include "Reference/TileMapData.h"
#include "UI/Foundation/NotifyUI.h"
#include "UI/Foundation/UIFactory.h"
#include "UI/Game/UIBRHUD.h"
#include "UI/Game/UIBattleRoyalMiniMap.h"
#include "UI/Help/BattleRoyalHelpPopupUI.h"

#include "support/DatWriter.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/Sound.h"
#include "pf/Stage.h"
#include "pf/Visual2D.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace
{

using battletest::MapViewFixture;
using testsupport::PacketWriter;

// Feeds hand-built messages and direct calls to a live scene, then checks what they leave behind
// in the area registry, the object lists, the notices, the recorded sounds and the sent messages.
// The fixture's helpers build the input (Hud, Area, States, CameraClips) and read the results
// (NoticeTexts, Played), while the tests move the clock themselves. Much of the state is static
// and shared between tests, so TearDown and the ends of some tests put it back. Within a test the
// order matters: areas, minimap and camera clips have to exist before the message or flight that
// uses them.
constexpr unsigned int kFoe = 9;
constexpr std::uint8_t kOpDamage = 186;
constexpr std::uint8_t kOpItemsRemoved = 10;
constexpr std::uint8_t kOpWaitingPlace = 49;
// A map slot other than the scenery's kSlot, so the minimap's tile records and the placed objects
// stay apart. The slot test also switches to it, to release an area while its own slot is not the
// current one.
constexpr unsigned char kTileSlot = 9;

// Adds battle royale state to the map fixture. Tests place areas with Area, send state changes
// through Feed and call Hud first where the minimap is needed. NoticeTexts works without Hud, as
// it looks up the notice layer on the scene itself.
class BattleRoyalAreasTest : public MapViewFixture
{
protected:
    // The base set-up runs first, because the texts are written and loaded through the rig it
    // provides. The net tag 2 is the same number that Feed and the landing test pass to the scene.
    void SetUp() override
    {
        MapViewFixture::SetUp();
        Cloud::MapData::SetMode(6);
        ASSERT_TRUE(sent.Open());
        Cloud::NetData::SetSelectedNetTag(2);
        UseTexts();
    }

    // Undoes the static state before the base class takes the scene down. The HUD pointer and the
    // registered scene are cleared first, so neither is left pointing at nodes of a finished test,
    // and the area and respawn registries start empty for the next one.
    void TearDown() override
    {
        scene->m_pUIBRHUD = nullptr;
        Cloud::MapData::SetGameScene(nullptr);
        // As the next battle's HUD set-up does: the closed areas outlive the battle otherwise.
        UIBattleRoyalMiniMap::InitExceptArea();
        Cloud::MapData::GetBattleRoyalAreas()->clear();
        Cloud::MapData::GetBattleRoyalRespawnPositions()->clear();
        ReferenceManager::Language.Release();
        ReferenceManager::Map.Release();
        Cloud::MapData::SetMode(0);
        MapViewFixture::TearDown();
    }

    // Writes a four-record language file and loads it, so that notices can be compared with short
    // known strings. Texts 7 and 9 take a number: text 7 with 30 reads "marked in 30 s". Texts 8
    // and 10 are shown as they are.
    void UseTexts()
    {
        const std::pair<int, const char*> texts[] = {
            {7, "marked in %d s"}, {8, "marked"}, {9, "explode in %d s"}, {10, "exploded"}};
        testsupport::DatWriter w;
        for (const auto& [id, text] : texts)
        {
            // The braces zero the whole record. The copy below leaves out the terminating null, so
            // the text ends properly only because the rest of the buffer is already zero.
            StLanguage rec{};
            rec.m_nID = id;
            std::memcpy(rec.m_szText, text, std::strlen(text));
            w.Add(rec);
        }
        w.Header(sizeof(StLanguage), std::size(texts), sizeof(StLanguage) * std::size(texts));
        const auto bytes = w.Bytes();
        ASSERT_TRUE(m_rig.WriteFixture("language/language_en.dat", std::string(bytes.begin(), bytes.end())));
        ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    }

    // The minimap of a tile map with zones 0-5; the scenery stays in the fixture's slot.
    UIBattleRoyalMiniMap* Hud()
    {
        // The scene holds the HUD both as a child and through m_pUIBRHUD; TearDown clears that
        // pointer and the registered scene.
        UIBRHUD* hud = UIFactory::CreateUI<UIBRHUD>();
        scene->addChild(hud);
        scene->m_pUIBRHUD = hud;
        Cloud::MapData::SetGameScene(scene);
        std::vector<Table_Tile_Map> rows(6);
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            // Clears the raw bytes of the record, so that every field not set below reads as zero;
            // row i then stands for zone i.
            std::memset(static_cast<void*>(&rows[i]), 0, sizeof rows[i]);
            rows[i].m_nID = static_cast<int>(i);
            rows[i].m_byZone = static_cast<std::uint8_t>(i);
        }
        StBinaryFileHeader header;
        header.m_nRecordSize = sizeof(Table_Tile_Map);
        header.m_nRecordCount = rows.size();
        header.m_nDataSize = rows.size() * sizeof(Table_Tile_Map);
        const int data = MapDataRef::DataIndexOfMapSlot(kTileSlot);
        // The table has to be allocated with its header before rows go in. This is an EXPECT
        // because GoogleTest's ASSERT macros return without a value and cannot be used in a
        // function that returns a pointer.
        EXPECT_NE(ReferenceManager::Map.AllocTileMapData(data, header), nullptr);
        for (std::size_t i = 0; i < rows.size(); ++i)
            ReferenceManager::Map.InsertTileMapData(data, static_cast<int>(i), rows[i]);
        // Comes after the rows are inserted, so that the records are there when the minimap takes
        // up the slot.
        hud->GetMiniMap()->SetMap(kTileSlot);
        hud->GetMiniMap()->Show(true);
        return hud->GetMiniMap();
    }

    // An area of one object of the slot's lists, measured.
    Cloud::MapData::BattleRoyalArea& Area(unsigned char zone, const pf::Box3& box)
    {
        // The object goes into the slot's lists through AddObject and into the zone's own list
        // here, so releasing the area has to take it out of both. The box and centre are then
        // written by hand, which gives tests the exact volume they passed.
        scene->AddBattleRoyalAreaList(zone, AddObject(box));
        Cloud::MapData::BattleRoyalArea& area = (*Cloud::MapData::GetBattleRoyalAreas())[zone];
        area.m_aabbArea = box;
        area.m_vCenter = box.center();
        return area;
    }

    // Hands the message straight to the area handler. A cut lowers the declared length but leaves
    // the bytes in place: States(3, {4}) is four bytes, and a cut of 1 announces three, so the
    // zone counts as missing. The tests expect false for a complete message and true for one that
    // is too short.
    bool Feed(const PacketWriter& w, std::size_t cut = 0)
    {
        const auto& bytes = w.Bytes();
        // Starts behind the opcode, which is passed separately as bytes.at(0).
        int cursor = 1;
        return scene->OnChangeDropAreaState(2, reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<int>(w.Size() - cut), bytes.at(0), cursor);
    }

    // Builds opcode 239, the state, the zone count and then one byte per zone. States(7, {4, 5,
    // 6}) gives 239, 7, 3, 4, 5, 6.
    static PacketWriter States(std::uint8_t state, const std::vector<std::uint8_t>& zones)
    {
        PacketWriter w;
        w.U8(239).U8(state).U8(static_cast<std::uint8_t>(zones.size()));
        for (std::uint8_t zone : zones)
            w.U8(zone);
        return w;
    }

    // Collects the label texts of the notice boxes in child order, which puts the latest notice at
    // the back. The result is empty when the scene has no notice layer yet.
    std::vector<std::string> NoticeTexts() const
    {
        std::vector<std::string> texts;
        if (auto* notices = dynamic_cast<NotifyUI*>(scene->getChildByTag(NotifyUI::kRegistTag)))
            for (pf::SceneNode* box : notices->GetMessageLayer()->getChildren())
                for (pf::SceneNode* child : box->getChildren())
                    if (auto* label = dynamic_cast<pf::Label*>(child))
                        texts.push_back(label->getString());
        return texts;
    }

    // Counts over the whole recording, so a later check in the same test includes the sounds
    // played before it.
    std::size_t Played(const std::string& file)
    {
        std::size_t n = 0;
        for (const auto& event : m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect))
            n += event.file == file ? 1 : 0;
        return n;
    }

    // The lengths a0-a3 of the four camera clips.
    static void CameraClips(const std::vector<float>& seconds)
    {
        const char* files[4] = {"camera00_70.c3b", "camera01_70.c3b", "camera02_70.c3b", "camera03_70.c3b"};
        for (std::size_t i = 0; i < 4; ++i)
        {
            pf::ModelEntry entry;
            pf::ClipRecord clip;
            clip.name = "Take 001";
            clip.duration = seconds.at(i);
            entry.clips.push_back(clip);
            pf::ModelBook::Get().Register(files[i], entry);
        }
    }

    // Captures outgoing messages. Taking an opcode also removes its messages, so the next take
    // counts just what was sent in between.
    testsupport::SentMessages sent;
};

TEST_F(BattleRoyalAreasTest, CountZeroAndShortMessagesChangeNothing)
{
    UIBattleRoyalMiniMap* map = Hud();
    Area(4, pf::Box3({0, 0, 0}, {1, 1, 1}));
    EXPECT_FALSE(Feed(States(3, {})));
    EXPECT_EQ((*Cloud::MapData::GetBattleRoyalAreas())[4].m_byState, 0);
    ASSERT_NE(map->GetTileImage(4), nullptr);
    EXPECT_EQ(map->GetTileImage(4)->getRunningActionCount(), 0u) << "count 0 recolours nothing";
    EXPECT_TRUE(NoticeTexts().empty());

    EXPECT_TRUE(Feed(States(3, {4}), 1)) << "the zone byte is missing";
    // Ends right after the state byte, one field earlier than the case above.
    EXPECT_TRUE(Feed(PacketWriter().U8(239).U8(3))) << "the count is missing";
    EXPECT_TRUE(NoticeTexts().empty());
}

TEST_F(BattleRoyalAreasTest, AnnouncementsAndMarksPostTheirNotices)
{
    UIBattleRoyalMiniMap* map = Hud();
    Area(4, pf::Box3({0, 0, 0}, {1, 1, 1}));
    Area(5, pf::Box3({2, 0, 0}, {3, 1, 1}));
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();

    EXPECT_FALSE(Feed(States(3, {4, 5})));
    EXPECT_EQ(areas[4].m_byState, 3);
    EXPECT_EQ(areas[5].m_byState, 3);
    // Two areas in one message share a single notice.
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"marked in 30 s"});
    ASSERT_NE(map->GetTileImage(4), nullptr);
    EXPECT_EQ(map->GetTileImage(4)->getRunningActionCount(), 1u) << "the minimap's tile blinks";

    // State 5 stands last because the checks after the loop rely on it: area 4 must still hold
    // state 5 and the time stamped with it.
    const struct
    {
        std::uint8_t state;
        const char* notice;
    } cases[] = {{1, "marked in 60 s"}, {4, "marked in 15 s"}, {6, "explode in 5 s"}, {5, "marked"}};
    Cloud::GameData::SetGameTime(12.5f);
    for (const auto& c : cases)
    {
        Feed(States(c.state, {4}));
        ASSERT_FALSE(NoticeTexts().empty());
        // No time passes in this test, so earlier notices are still on screen and the newest one
        // is read from the back.
        EXPECT_EQ(NoticeTexts().back(), c.notice) << int(c.state);
    }
    EXPECT_FLOAT_EQ(areas[4].m_fStateTime, 12.5f) << "state 5 records its time";

    // An unknown zone ends the message where it stands: no notice, no recolouring.
    const std::size_t notices = NoticeTexts().size();
    // Zone 5 takes state 2, zone 77 is not registered, and zone 4 behind it is never reached, so
    // it keeps state 5.
    Feed(States(2, {5, 77, 4}));
    EXPECT_EQ(areas[5].m_byState, 2);
    EXPECT_EQ(areas[4].m_byState, 5);
    EXPECT_EQ(NoticeTexts().size(), notices);
}

// The match goes round its states again and again: each notice shows its own value, on a box whose last
// notice has faded out, and goes on time.
TEST_F(BattleRoyalAreasTest, NoticesComeRoundAgainOnTheBoxesThatFaded)
{
    Hud();
    Area(4, pf::Box3({0, 0, 0}, {1, 1, 1}));
    const struct
    {
        std::uint8_t state;
        const char* notice;
    } cases[] = {{1, "marked in 60 s"}, {2, "marked in 45 s"}, {5, "marked"},
                 {6, "explode in 5 s"}, {3, "marked in 30 s"}, {4, "marked in 15 s"}};
    for (int round = 0; round < 3; ++round)
        for (const auto& c : cases)
        {
            Feed(States(c.state, {4}));
            // Comparing the whole list also proves that no box still carries the text of the round
            // before.
            EXPECT_EQ(NoticeTexts(), std::vector<std::string>{c.notice}) << round << " " << int(c.state);
            m_rig.AdvanceTime(2.4f, 0.05f);
            EXPECT_EQ(NoticeTexts().size(), 1u) << "still shown at 2.4 s";
            // Brings the total to 2.55 s, just past the notice's 2.5 s.
            m_rig.AdvanceTime(0.15f, 0.05f);
            EXPECT_TRUE(NoticeTexts().empty()) << "gone after its 2.5 s";
        }
}

TEST_F(BattleRoyalAreasTest, ExplosionsReleaseAreasAndReportEachTouchedArea)
{
    Hud();
    // The player stands in areas 4 and 5; zone 0 is the waiting area under it too.
    Area(0, pf::Box3({-5, -1, -5}, {5, 0, 5}));
    Area(4, pf::Box3({-2, -1, -2}, {0, 1, 2}));
    Area(5, pf::Box3({0, -1, -2}, {2, 1, 2}));
    Area(6, pf::Box3({50, -1, 50}, {60, 1, 60}));
    auto& areas = *Cloud::MapData::GetBattleRoyalAreas();
    // Counted after the four areas are placed, each with one object, so releasing them all must
    // lower the count by exactly four.
    const std::uint64_t objects = Cloud::MapData::GetMapObjects(kSlot)->GetCount();

    Feed(States(7, {0}));
    EXPECT_TRUE(NoticeTexts().empty()) << "zone 0 first: no notice";
    EXPECT_TRUE(sent.TakeOpcode(kOpDamage).empty()) << "the waiting area deals no damage";
    EXPECT_EQ(Played("grenade_expolsion.ogg"), 0u);
    // The message carries state 7, but an area that has exploded ends in state 8 and holds no
    // objects.
    EXPECT_EQ(areas[0].m_byState, 8);
    EXPECT_TRUE(areas[0].m_vecMapObject.empty());

    Feed(States(7, {4, 5, 6}));
    EXPECT_EQ(NoticeTexts(), std::vector<std::string>{"exploded"});
    // Areas 4 and 5 meet at x = 0, where both touch the player; area 6 lies 50 units away and
    // explodes without a report.
    EXPECT_EQ(sent.TakeOpcode(kOpDamage).size(), 2u) << "one report per touched area";
    EXPECT_TRUE(sent.TakeOpcode(kOpItemsRemoved).empty()) << "no items: nothing sent";
    for (unsigned char zone : {0, 4, 5, 6})
    {
        EXPECT_EQ(areas[zone].m_byState, 8) << int(zone);
        EXPECT_TRUE(areas[zone].m_vecMapObject.empty()) << int(zone);
    }
    EXPECT_EQ(Cloud::MapData::GetMapObjects(kSlot)->GetCount(), objects - 4);
    EXPECT_EQ(Played("grenade_expolsion.ogg"), 1u) << "three areas at once: one sound";

    // Without a local player nothing explodes.
    Area(7, pf::Box3({-1, -1, -1}, {1, 1, 1}));
    UserInfoManager::MyClient = nullptr;
    Feed(States(7, {7}));
    // The state is stored but the explosion does not follow: the area stays at 7 instead of going
    // on to 8 and keeps its object.
    EXPECT_EQ(areas[7].m_byState, 7);
    EXPECT_EQ(areas[7].m_vecMapObject.size(), 1u);
    // Restored for the tear-down; the checks above are EXPECTs, so a failure does not skip this
    // line.
    UserInfoManager::MyClient = me;
}

TEST_F(BattleRoyalAreasTest, TwoExplosionsOneSecondApartPlayOneSound)
{
    Area(4, pf::Box3({100, 0, 100}, {110, 1, 110}));
    Area(5, pf::Box3({120, 0, 100}, {130, 1, 110}));
    Area(6, pf::Box3({140, 0, 100}, {150, 1, 110}));
    Feed(States(7, {4}));
    m_rig.AdvanceTime(1.0f);
    Feed(States(7, {5}));
    EXPECT_EQ(Played("grenade_expolsion.ogg"), 1u);
    // The third explosion comes 2.1 s after the first but 1.1 s after the second. It is heard
    // because the silent second explosion does not start the 2 s guard again.
    m_rig.AdvanceTime(1.1f);
    Feed(States(7, {6}));
    EXPECT_EQ(Played("grenade_expolsion.ogg"), 2u) << "the guard clears after 2 s";
}

TEST_F(BattleRoyalAreasTest, AReleasedAreaIsFreedOnce)
{
    Area(4, pf::Box3({0, 0, 0}, {1, 1, 1}));
    Area(5, pf::Box3({2, 0, 0}, {3, 1, 1}));
    const std::uint64_t objects = Cloud::MapData::GetMapObjects(kSlot)->GetCount();
    scene->ReleaseDropDownArea(4);
    // The second release finds the area already empty, and 99 was never registered; neither may
    // change the object count.
    scene->ReleaseDropDownArea(4);
    scene->ReleaseDropDownArea(99);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(kSlot)->GetCount(), objects - 1);
    Feed(States(7, {4}));
    EXPECT_EQ(Cloud::MapData::GetMapObjects(kSlot)->GetCount(), objects - 1) << "excluded, then exploded";
    EXPECT_EQ((*Cloud::MapData::GetBattleRoyalAreas())[4].m_byState, 8);
}

// An area placed with another map slot than the current one leaves that slot's lists as it is
// freed, so nothing frees it again when that slot is released.
TEST_F(BattleRoyalAreasTest, AnAreaOfAnotherSlotLeavesThatSlotsLists)
{
    Area(4, pf::Box3({0, 0, 0}, {1, 1, 1}));
    const std::uint64_t objects = Cloud::MapData::GetMapObjects(kSlot)->GetCount();
    const std::uint64_t collisions = Cloud::MapData::GetMapCollisionObjects(kSlot)->GetCount();
    // Makes another slot current, so the release has to find the object in the lists of the slot
    // it was placed in.
    Cloud::MapData::SetMapType(kTileSlot);
    scene->ReleaseDropDownArea(4);
    Cloud::MapData::SetMapType(kSlot);
    EXPECT_EQ(Cloud::MapData::GetMapObjects(kSlot)->GetCount(), objects - 1);
    EXPECT_EQ(Cloud::MapData::GetMapCollisionObjects(kSlot)->GetCount(), collisions - 1);
    EXPECT_TRUE((*Cloud::MapData::GetBattleRoyalAreas())[4].m_vecMapObject.empty());
}

TEST_F(BattleRoyalAreasTest, AnotherUsersDropInLandsAfterTheFirstTwoCameraClips)
{
    // The landing falls at 1.0 + 1.5 + 0.175 = 2.675 s, between the checks at 2.6 s and 2.7 s. The
    // flight ends after the other two clips, at 3.675 s, before the check at 4.2 s.
    CameraClips({1.0f, 1.5f, 0.5f, 0.5f});
    UserInfor& foe = AddUser(kFoe);
    GiveModel(foe, {5.0f, 0.0f, 5.0f});
    m_layer->addChild(camera.get());
    const float fov = camera->getFov();
    const pf::Float3 target{40.0f, 2.0f, -4.0f};

    scene->BeginMoveBettleRoyalRespawnPos(target, &foe);
    EXPECT_NE(foe.uState & 2048u, 0u) << "in the drop-in motion";
    m_rig.AdvanceTime(2.6f);
    EXPECT_EQ(foe.vPosition, (pf::Float3{5.0f, 0.0f, 5.0f})) << "still flying";
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(foe.vPosition, target) << "a0 + a1 + 0.175 s";
    EXPECT_EQ(foe.pCharModel->getPosition3D(), target);
    m_rig.AdvanceTime(1.5f);
    EXPECT_EQ(foe.uState & 2048u, 0u) << "the flight is over";
    EXPECT_FLOAT_EQ(camera->getFov(), fov) << "another's flight leaves the camera";
    EXPECT_TRUE(m_rig.Audio().Events(pf::AudioRecorder::Op::PlayEffect).empty()) << "and plays no sound";

    // Nothing for a user without a model.
    UserInfor& bare = AddUser(12);
    scene->BeginMoveBettleRoyalRespawnPos(target, &bare);
    scene->BeginMoveBettleRoyalRespawnPos(target, nullptr);
    EXPECT_EQ(bare.uState & 2048u, 0u);
}

TEST_F(BattleRoyalAreasTest, TheDuoPartnersLandingRefreshesItsMarkMiniMapAndBars)
{
    CameraClips({1.0f, 1.5f, 0.5f, 0.5f});
    m_layer->addChild(camera.get());
    UIBattleRoyalMiniMap* map = Hud();
    pf::SceneNode* hp = pf::SceneNode::create();
    scene->addChild(hp, 0, GameScene::kTagHPPanel);
    pf::SceneNode* inner = pf::SceneNode::create();
    // The partner's panel is attached below this inner node, so both levels have to exist before
    // the landing.
    hp->addChild(inner, 0, GameScene::kTagHPInner);
    Cloud::MapData::SetMode(10);
    Cloud::GameData::SetIsUseCustomTeam(true);
    me->cCustomTeam = 3;
    UserInfor& mate = AddUser(kFoe);
    mate.cCustomTeam = 3;
    mate.iMaxHP = 100;
    mate.sHP = 100;
    GiveModel(mate, {5.0f, 0.0f, 5.0f});
    pf::SceneNode* plate = pf::SceneNode::create();
    mate.pCharModel->addChild(plate, 0, GameScene::kTagModelNamePanel);
    pf::SceneNode* mark = pf::SceneNode::create();
    plate->addChild(mark, 0, 5);
    scene->GameScene::SetCustomTeamMember(&mate);
    ASSERT_EQ(Cloud::GameData::GetCustomTeamIndex(), kFoe);

    // The server lands the partner in area 3; the flight ends a0 + a1 + 0.175 + a2 + a3 later.
    const pf::Float3 target{40.0f, 2.0f, -4.0f};
    PacketWriter landing;
    // Opcode 60, the user's number, the area and the three coordinates, 18 bytes in all. The final
    // argument of the call below is the read position behind the opcode.
    landing.U8(60).U32(kFoe).U8(3).F32(target.x).F32(target.y).F32(target.z);
    scene->PacketReceiveProcess(2, reinterpret_cast<const char*>(landing.Bytes().data()),
                                static_cast<int>(landing.Size()), 60, 1);
    ASSERT_NE(mate.uState & 2048u, 0u);
    // Hidden once the flight has begun, so that finding them visible afterwards shows that the
    // landing refreshed them.
    plate->setVisible(false);
    mark->setVisible(false);
    // The flight takes 1.0 + 1.5 + 0.175 + 0.5 + 0.5 = 3.675 s, so it is over by now.
    m_rig.AdvanceTime(4.0f);
    ASSERT_EQ(mate.uState & 2048u, 0u) << "landed";
    EXPECT_TRUE(map->IsTeamMemberShown());
    EXPECT_EQ(map->GetTeamMemberPosition(), target) << "the partner's arrow stands where it landed";
    EXPECT_TRUE(plate->isVisible());
    EXPECT_TRUE(mark->isVisible()) << "the mate mark";
    EXPECT_NE(inner->getChildByTag(GameScene::kTagHPPartnerPanel), nullptr);
    EXPECT_EQ(map->GetTeamMemberHP(), 100);
    // TearDown does not reset these team settings, so the test does it itself.
    Cloud::GameData::SetIsUseCustomTeam(false);
    Cloud::GameData::SetCustomTeamIndex(0);
}

TEST_F(BattleRoyalAreasTest, TheLocalDropInDrivesTheCameraWipeSoundsAndSpawnTime)
{
    // Take-off effect at 2.35 s, landing at 2.675 s, landing effect at 3.675 s, end at 4.675 s.
    CameraClips({1.0f, 1.5f, 0.8f, 1.2f});
    m_layer->addChild(camera.get());
    const float fov = camera->getFov();
    pf::Ref<pf::ColorLayer> wipe(pf::ColorLayer::create(pf::Rgba8::BLACK));
    scene->addChild(wipe.get());
    Cloud::GameData::SetBattleRoyalFadeInOutLayer(wipe.get());
    const float height = pf::Stage::Get().getVisibleSize().height;
    // A value the game clock will not produce, so the check after landing can tell that the spawn
    // time is still unset.
    me->fSpawnTime = -1.0f;
    const pf::Float3 target{30.0f, 1.0f, 30.0f};

    scene->BeginMoveBettleRoyalRespawnPos(target, me);
    m_rig.AdvanceTime(1.0f);
    EXPECT_NEAR(camera->getFov(), 70.0f, 1e-3f) << "zoomed over a0";
    EXPECT_TRUE(wipe->isVisible());
    EXPECT_NEAR(wipe->getPosition().y, height, 1e-3f) << "the wipe waits above the screen";
    // Now at 2.4 s, just past the take-off effect at 2.35 s. The following steps reach 2.6 s, 2.7
    // s, 3.7 s and 4.8 s, each close to one side of an event listed above.
    m_rig.AdvanceTime(1.4f);
    EXPECT_EQ(Played("battle_char_jump.ogg"), 1u) << "take-off after a0 + 1.35 s";
    EXPECT_EQ(Played("battle_char_landing.ogg"), 0u);
    m_rig.AdvanceTime(0.2f);
    EXPECT_NE(me->vPosition, target) << "still flying";
    EXPECT_LT(wipe->getPosition().y, height) << "the wipe comes down";
    m_rig.AdvanceTime(0.1f);
    EXPECT_EQ(me->vPosition, target) << "landed";
    EXPECT_LT(wipe->getPosition().y, 0.2f * height) << "the screen was covered as it landed";
    EXPECT_FLOAT_EQ(me->fSpawnTime, -1.0f);
    m_rig.AdvanceTime(1.0f);
    EXPECT_EQ(Played("battle_char_landing.ogg"), 1u);
    EXPECT_FLOAT_EQ(me->fSpawnTime, Cloud::GameData::GetGameTime()) << "spawn time at the landing effect";
    EXPECT_FALSE(wipe->isVisible());
    EXPECT_NE(me->uState & 2048u, 0u);
    m_rig.AdvanceTime(1.1f);
    EXPECT_EQ(me->uState & 2048u, 0u) << "the flight is over";
    EXPECT_NEAR(camera->getFov(), fov, 1e-3f) << "the field of view is back";
    EXPECT_NE(scene->getChildByTag(BattleRoyalHelpPopupUI::kRegistTag), nullptr)
        << "the help opens once landed";
    // The layer is registered in static data that TearDown leaves alone, and the local reference
    // to it ends with this test.
    Cloud::GameData::SetBattleRoyalFadeInOutLayer(nullptr);
}

TEST_F(BattleRoyalAreasTest, TheWaitingPlaceJittersInsideZoneZero)
{
    Cloud::GameData::SetGameState(0);
    EXPECT_FALSE(scene->GameScene::MoveBattleRoyalWaitingZone()) << "no zone 0 in the registry";
    const pf::Float3 spawn{0.0f, -0.5f, 0.0f};
    scene->AddBattleRoyalRespawnList(0, spawn);
    Area(0, pf::Box3({-20, -1, -20}, {20, 0, 20}));
    // Built after the area is placed, so that the search for the ground can find its top at y = 0.
    BuildGrid();
    EXPECT_EQ((*Cloud::MapData::GetBattleRoyalRespawnPositions())[0].size(), 1u);

    bool moved = false;
    for (std::uint32_t seed = 1; seed <= 40; ++seed)
    {
        pf::Random::Get().SeedShared(seed);
        ASSERT_TRUE(scene->GameScene::MoveBattleRoyalWaitingZone());
        const pf::Float3 at = me->vPosition;
        EXPECT_TRUE(at.x >= -20.0f && at.x <= 20.0f && at.z >= -20.0f && at.z <= 20.0f) << seed;
        // The player may also end up on the spawn point itself, at y = -0.5, so the height is
        // checked only after a sideways move. The flag makes sure that at least one of the 40
        // seeds produced one.
        if (at.x != spawn.x || at.z != spawn.z)
        {
            moved = true;
            EXPECT_NEAR(at.y, 0.1f, 1e-4f) << "just above the ground found";
        }
        ASSERT_EQ(sent.TakeOpcode(kOpWaitingPlace).size(), 1u);
        // The same seed must give the same place again, even though the player now starts from the
        // place just chosen.
        pf::Random::Get().SeedShared(seed);
        scene->GameScene::MoveBattleRoyalWaitingZone();
        EXPECT_EQ(me->vPosition, at) << "replayable from the seed";
        // Drops the message of the repeated move; otherwise the next seed would count two instead
        // of one.
        sent.TakeOpcode(kOpWaitingPlace);
    }
    EXPECT_TRUE(moved);

    Cloud::GameData::SetGameState(1);
    EXPECT_FALSE(scene->GameScene::MoveBattleRoyalWaitingZone()) << "only while waiting";
    Cloud::GameData::SetGameState(0);
}

// The bots this client drives wait with its player, wherever the list put them; another client's bot
// is that client's to place.
TEST_F(BattleRoyalAreasTest, TheBotsThisClientDrivesWaitInZoneZeroToo)
{
    Cloud::GameData::SetGameState(0);
    scene->AddBattleRoyalRespawnList(0, pf::Float3{0.0f, -0.5f, 0.0f});
    Area(0, pf::Box3({-20, -1, -20}, {20, 0, 20}));
    BuildGrid();
    // Far below the area's floor at y = -1, so a bot that was not moved fails the height check.
    const pf::Float3 under{0.0f, -50.0f, 0.0f};
    UserInfor& mine = AddUser(21);
    mine.btUserType = 2;
    mine.uControlUserSeq = me->uUserSeq;
    GiveModel(mine, under);
    UserInfor& theirs = AddUser(22);
    theirs.btUserType = 2;
    // A controller other than the local player, which is the one difference from the bot above
    // that decides who places it.
    theirs.uControlUserSeq = 99;
    GiveModel(theirs, under);
    pf::Random::Get().SeedShared(3);
    ASSERT_TRUE(scene->GameScene::MoveBattleRoyalWaitingZone());
    // Both the stored position and the model have to move, or the bot would be drawn somewhere
    // other than where it counts as standing.
    for (const pf::Float3& at : {mine.vPosition, mine.pCharModel->getPosition3D()})
    {
        EXPECT_TRUE(at.x >= -20.0f && at.x <= 20.0f && at.z >= -20.0f && at.z <= 20.0f);
        EXPECT_GT(at.y, -1.0f);
    }
    EXPECT_EQ(theirs.vPosition, under);
}

} // namespace
