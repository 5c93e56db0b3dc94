// The battle's side of the skill objects: where a requested object starts and which way it faces, the
// shooting range's local path, the area skills' damage kind and reach, and keeping points on the floor.
#include "MapViewFixture.h"

#include "Cloud/NetData.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/EntityObjectInfo.h"
#include "Reference/CharacterData.h"
#include "Reference/ReferenceManager.h"
#include "support/OfflineServerRig.h"
#include "support/PacketWriter.h"
#include "support/SentMessages.h"

#include <cstring>
#include <vector>

namespace
{

using battletest::MapViewFixture;
using testsupport::PacketWriter;
using Bytes = std::vector<std::uint8_t>;

// Checks what the battle scene decides about skill objects: the damage kind and reach of area
// skills, the clamping of points onto floor models, and the creation and state messages sent for
// an object. The first tests call the scene with a hero table or floors they build themselves and
// read its output arguments. SkillObjectSendTest adds an online state and a capture of sent
// messages, then compares the bytes with messages written field by field. The last test switches
// to the shooting range, where the object appears locally and no message is sent.
class SkillObjectRequestTest : public MapViewFixture
{
protected:
    void TearDown() override
    {
        // The hero table outlives a single test, so it is emptied here; a test that never filled
        // it passes through the same call.
        ReferenceManager::Character.Release();
        MapViewFixture::TearDown();
    }

    // Hero h keeps h + k / 10 in its argument k.
    static void FillHeroTable()
    {
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[h - 1];
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_fArg1 = h + 0.1f;
            r.m_fArg2 = h + 0.2f;
            r.m_fArg3 = h + 0.3f;
            r.m_fArg4 = h + 0.4f;
            r.m_fArg5 = h + 0.5f;
        }
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
    }

    // A floor model of the slot spanning x and z (height 0 to 1).
    MapObject* AddFloor(float minX, float minZ, float maxX, float maxZ)
    {
        // Being a map object is not enough: the model must also be in the slot's base list to
        // count as floor. The order of the calls is the order in the list, which settles ties.
        MapObject* floor = AddObject(pf::Box3(pf::Float3(minX, 0.0f, minZ), pf::Float3(maxX, 1.0f, maxZ)));
        Cloud::MapData::GetMapBaseObjects(kSlot)->AddTail(floor);
        return floor;
    }
};

TEST_F(SkillObjectRequestTest, AreaSkillHeroesGiveTheirDamageKindAndRange)
{
    FillHeroTable();
    const struct
    {
        unsigned char hero;
        unsigned char kind;
        float range;
    } cases[] = {{1, 11, 1.3f * 36.0f},   {3, 13, 3.1f},   {7, 15, 7.1f},  {11, 18, 11.1f * 36.0f},
                 {18, 23, 18.2f * 36.0f}, {25, 29, 25.1f}, {23, 27, 23.4f}};
    for (const auto& c : cases)
    {
        me->btChar = c.hero;
        unsigned char kind = 0;
        float range = 0.0f;
        ASSERT_TRUE(scene->GetSkillDistance(me, kind, range)) << int(c.hero);
        EXPECT_EQ(kind, c.kind) << int(c.hero);
        EXPECT_FLOAT_EQ(range, c.range) << int(c.hero);
    }
    for (unsigned char hero : {2, 9, 13, 26})
    {
        me->btChar = hero;
        // Values no success case expects, so the checks below show that a refusal leaves both
        // outputs unwritten.
        unsigned char kind = 99;
        float range = -1.0f;
        EXPECT_FALSE(scene->GetSkillDistance(me, kind, range)) << int(hero);
        EXPECT_EQ(kind, 99);
        EXPECT_EQ(range, -1.0f);
    }
    unsigned char kind = 0;
    float range = 0.0f;
    EXPECT_FALSE(scene->GetSkillDistance(nullptr, kind, range));
}

TEST_F(SkillObjectRequestTest, PointsOffTheFloorAreClampedInside)
{
    AddFloor(0.0f, 0.0f, 100.0f, 100.0f);
    const pf::Float3 untouched(-9.0f, -9.0f, -9.0f);
    pf::Float3 out = untouched;
    // The whole 4 x 4 square on the floor, and the square's edge exactly on the floor's edge.
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(50.0f, 3.0f, 50.0f), out, pf::Float3()));
    // The square reaches 2 to each side, here from 96 to 100 in x and from 0 to 4 in z. Touching
    // the edge still counts as being on the floor.
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(98.0f, 3.0f, 2.0f), out, pf::Float3()));
    EXPECT_EQ(out, untouched);

    // One unit past the edge: two corners off, x comes back to 98 and the rest stays.
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, pf::Float3(101.0f, 3.0f, 50.0f), out, pf::Float3()));
    // At x = 101 the square runs from 99 to 103, so its two corners at 103 are off. The x comes
    // back to 100 - 2 = 98, while the height of 3 is kept.
    EXPECT_EQ(out, pf::Float3(98.0f, 3.0f, 50.0f));
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, pf::Float3(-5.0f, 0.0f, 120.0f), out, pf::Float3()));
    // Both axes are clamped at once: x from -5 up to 0 + 2, and z from 120 down to 100 - 2.
    EXPECT_EQ(out, pf::Float3(2.0f, 0.0f, 98.0f));

    // A second floor beside the first holds the one corner the first misses: one corner off is no change.
    AddFloor(100.0f, 0.0f, 200.0f, 50.0f);
    // Reset because the clamps above wrote to it. Next the square covers x 97 to 101 and z 48 to
    // 52: corner (101, 48) lies on the second floor, and (101, 52) is the single one off.
    out = untouched;
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(99.0f, 0.0f, 50.0f), out, pf::Float3()));
    EXPECT_EQ(out, untouched);
}

// The square around the gap runs from 103 to 107 and fits on neither floor. The candidates are x =
// 98 on the first and x = 112 on the second; a reference at 200 is nearer to 112 and one at 0
// nearer to 98.
TEST_F(SkillObjectRequestTest, BetweenTwoFloorsTheOneNearerTheReferenceWins)
{
    AddFloor(0.0f, 0.0f, 100.0f, 100.0f);
    AddFloor(110.0f, 0.0f, 210.0f, 100.0f);
    const pf::Float3 gap(105.0f, 0.0f, 50.0f);
    pf::Float3 out;
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, gap, out, pf::Float3(200.0f, 0.0f, 50.0f)));
    EXPECT_EQ(out, pf::Float3(112.0f, 0.0f, 50.0f));
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, gap, out, pf::Float3(0.0f, 0.0f, 50.0f)));
    EXPECT_EQ(out, pf::Float3(98.0f, 0.0f, 50.0f));
    // At equal distances the first floor of the list.
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, gap, out, gap));
    // From the gap itself, 105, both candidates are 7 away, so the floor added first is taken.
    EXPECT_EQ(out, pf::Float3(98.0f, 0.0f, 50.0f));
}

TEST_F(SkillObjectRequestTest, WithoutFloorsNothingCanBeClamped)
{
    pf::Float3 out(1.0f, 2.0f, 3.0f);
    EXPECT_FALSE(scene->SetPostionInMapBoundary(0, pf::Float3(5.0f, 0.0f, 5.0f), out, pf::Float3()));
    EXPECT_EQ(out, pf::Float3(1.0f, 2.0f, 3.0f));
    // A floor narrower than 4: the upper bound wins.
    AddFloor(0.0f, 0.0f, 3.0f, 100.0f);
    ASSERT_TRUE(scene->SetPostionInMapBoundary(0, pf::Float3(10.0f, 0.0f, 50.0f), out, pf::Float3()));
    // The bounds cross here: the lower is 0 + 2 = 2 and the upper 3 - 2 = 1. The result is 1, so
    // the upper bound has the last word.
    EXPECT_EQ(out, pf::Float3(1.0f, 0.0f, 50.0f));
}

// ---- Requests ----

class SkillObjectSendTest : public SkillObjectRequestTest
{
protected:
    void SetUp() override
    {
        SkillObjectRequestTest::SetUp();
        // The offline flag is shared by the whole program, so its old value is kept for TearDown
        // to put back.
        m_offline = Cloud::NetData::GetIsOffline();
        Cloud::NetData::SetIsOffline(false);
        Cloud::NetData::SetSelectedNetTag(2);
        // Opened before any request is made, so that the first message is already captured.
        ASSERT_TRUE(sent.Open());
        me->uUserSeq = 7;
        // The local player at (10, 0, 20), facing +x.
        me->pCharModel->setPosition3D(pf::Float3(10.0f, 0.0f, 20.0f));
        me->pCharModel->setRotation3D(pf::Float3(0.0f, 90.0f, 0.0f));
    }
    void TearDown() override
    {
        // The socket manager is withdrawn before the base class takes the scene down, so nothing
        // sent during the teardown can reach the capture.
        Cloud::NetData::SetTCPSocketManager(nullptr);
        Cloud::NetData::SetIsOffline(m_offline);
        SkillObjectRequestTest::TearDown();
    }

    // Builds the part each creation message begins with: opcode, user 7, kind, start point and
    // direction. That is 1 + 4 + 1 + 12 + 12 = 30 bytes, and kinds with more to say append after
    // it.
    static PacketWriter Creation(unsigned char kind, const pf::Float3& p, const pf::Float3& d)
    {
        PacketWriter w;
        w.U8(232).U32(7).U8(kind);
        testsupport::F3(w, p.x, p.y, p.z);
        testsupport::F3(w, d.x, d.y, d.z);
        return w;
    }

    // Takes the captured messages away, so each call returns what was sent since the one before.
    // The loop over the kinds depends on this.
    std::vector<Bytes> Sent() { return sent.Take(); }

    testsupport::SentMessages sent;
    bool m_offline = false;
};

TEST_F(SkillObjectSendTest, StartPointAndDirectionByKind)
{
    const pf::Float3 at(10.0f, 0.0f, 20.0f);
    // Derived from the model's transform instead of written as (1, 0, 0), because the messages are
    // compared byte for byte and a rounding difference would fail them.
    const pf::Float3 facing =
        me->pCharModel->getNodeToWorldTransform().transformVector(pf::Float3(0.0f, 0.0f, 1.0f));
    EntityObjectInfo info;
    // A decoy: no kind in this table expects this position, so using it in place of the player's
    // would show at once.
    info.SetPosition(pf::Float3(-1.0f, 2.0f, -3.0f));
    info.SetFlag(1);
    info.SetFirstByte(4); // read as the totem kind by kind 6 only
    const struct
    {
        EEntityObjectType kind;
        Bytes bytes;
    } cases[] = {
        {ENTITY_OBJECT_KAROG_TURRET, Creation(1, at, facing).Bytes()},
        {ENTITY_OBJECT_PUPU_TRAP, Creation(3, at, facing).Bytes()},
        {ENTITY_OBJECT_PLUG_DRONE, Creation(8, at + pf::Float3(0.0f, 12.0f, 0.0f), facing).Bytes()},
        {ENTITY_OBJECT_BAVA_SKILL, Creation(12, at + facing * 5.0f, facing).Bytes()},
        {ENTITY_OBJECT_MAGO_TOTEM, Creation(6, at, facing).U8(4).Bytes()},
        {ENTITY_OBJECT_COOK, Creation(11, pf::Float3(), pf::Float3()).U8(0).Bytes()},
        {ENTITY_OBJECT_VIVELLY_TANK, Creation(9, pf::Float3(), pf::Float3()).Bytes()},
    };
    for (const auto& c : cases)
    {
        // From the player at (10, 0, 20), the drone starts 12 higher and the Bava skill 5 ahead,
        // near (15, 0, 20). The cook and the tank send zeros for both point and direction.
        scene->SendCreateEntityObject(c.kind, &info);
        EXPECT_EQ(Sent(), std::vector<Bytes>{c.bytes}) << c.kind;
    }
}

TEST_F(SkillObjectSendTest, MushroomAndCarrotCarryTheirPlacement)
{
    const pf::Float3 facing =
        me->pCharModel->getNodeToWorldTransform().transformVector(pf::Float3(0.0f, 0.0f, 1.0f));
    EntityObjectInfo info;
    info.SetPosition(pf::Float3(-1.0f, 2.0f, -3.0f));
    info.SetFlag(1);
    scene->SendCreateEntityObject(ENTITY_OBJECT_MUSH_MUSHROOM, &info);
    const std::vector<Bytes> mushroom = Sent();
    ASSERT_EQ(mushroom.size(), 1u);
    const Bytes head = Creation(13, pf::Float3(-1.0f, 2.0f, -3.0f), facing).Bytes();
    // Compares the common head alone; whatever the mushroom appends after it is left open here.
    EXPECT_EQ(Bytes(mushroom[0].begin(), mushroom[0].begin() + head.size()), head);

    STSwinyInfo carrot;
    carrot.fVelocity[0] = 1.5f;
    carrot.fHeading = 0.25f;
    info.SetSwinyInfo(carrot);
    scene->SendCreateEntityObject(ENTITY_OBJECT_SWINY_CARROT, &info);
    PacketWriter w = Creation(4, pf::Float3(10.0f, 0.0f, 20.0f), facing);
    // Seven floats follow the head, with the first velocity value in front and the heading at the
    // end; the five left unset travel as zeros. The start is the player's point, although info
    // still holds the mushroom's.
    w.F32(1.5f).F32(0).F32(0).F32(0).F32(0).F32(0).F32(0.25f);
    EXPECT_EQ(Sent(), std::vector<Bytes>{w.Bytes()});
}

TEST_F(SkillObjectSendTest, CookingSpotGoesWhereTheCameraLooksOnTheMap)
{
    // The camera at (0, 9, -30) looking along +z; a wall whose face is at z = 40.
    camera->setPosition3D(pf::Float3(0.0f, 9.0f, -30.0f));
    camera->setRotation3D(pf::Float3(0.0f, 180.0f, 0.0f));
    AddObject(pf::Box3(pf::Float3(-50.0f, 0.0f, 40.0f), pf::Float3(50.0f, 50.0f, 45.0f)));
    // Called once the wall exists, so that the grid takes it in for the scene's map search.
    BuildGrid();
    const pf::Float3 forward = camera->getNodeToWorldTransform().forward();
    // Confirms that a turn of 180 degrees really makes this camera look along +z; otherwise the
    // ray would miss the wall and the failure below would be hard to read.
    ASSERT_NEAR(forward.z, 1.0f, 1e-5f);
    scene->SendCreateEntityObject(ENTITY_OBJECT_COOKER_SKILL, nullptr);
    const std::vector<Bytes> bytes = Sent();
    ASSERT_EQ(bytes.size(), 1u);
    // Read the start point back: opcode, user, kind, then three floats.
    float p[3];
    // Skips the opcode, the user and the kind, 1 + 4 + 1 = 6 bytes. Copying avoids reading floats
    // from an unaligned address.
    std::memcpy(p, bytes[0].data() + 6, sizeof p);
    EXPECT_NEAR(p[0], 0.0f, 1e-3f);
    EXPECT_NEAR(p[1], 9.0f, 1e-3f);
    // The ray starts at z = -30 and meets the wall's near face after 70 units, at the camera's own
    // height of 9.
    EXPECT_NEAR(p[2], 40.0f, 1e-3f);
}

TEST_F(SkillObjectSendTest, NothingWithoutALocalPlayer)
{
    UserInfoManager::MyClient = nullptr;
    scene->SendCreateEntityObject(ENTITY_OBJECT_KAROG_TURRET, nullptr);
    scene->SendChangeStateEntityObject(1);
    EXPECT_TRUE(Sent().empty());
}

// A report needs an object registered under the id: 6 is unknown and stays silent, while 5 sends
// opcode 233, the user and the object's id. Bytes beyond that head are not compared.
TEST_F(SkillObjectSendTest, StateReportOfARegisteredObject)
{
    CEntityObject* turret = g_EntityObjectManager.CreateEntityObject(5, ENTITY_OBJECT_KAROG_TURRET, m_layer);
    ASSERT_NE(turret, nullptr);
    turret->SetSendUser(me);
    scene->SendChangeStateEntityObject(6);
    EXPECT_TRUE(Sent().empty()) << "no object under that id";
    scene->SendChangeStateEntityObject(5);
    const std::vector<Bytes> bytes = Sent();
    ASSERT_EQ(bytes.size(), 1u);
    const Bytes head = PacketWriter().U8(233).U32(7).U32(5).Bytes();
    EXPECT_EQ(Bytes(bytes[0].begin(), bytes[0].begin() + head.size()), head);
}

TEST_F(SkillObjectSendTest, ShootingRangeMakesTheObjectAtOnce)
{
    Cloud::MapData::SetMode(12);
    scene->SendCreateEntityObject(ENTITY_OBJECT_PUPU_TRAP, nullptr);
    // The fixture has set the game online, so it is the mode that keeps this request off the
    // network.
    EXPECT_TRUE(Sent().empty());
    ASSERT_EQ(g_EntityObjectManager.Size(), 1u);
    // Under the range's own id, which the player's record names.
    CEntityObject* trap = g_EntityObjectManager.FindEntityObject(me->uPlacedObjectId[1]);
    ASSERT_NE(trap, nullptr);
    EXPECT_EQ(trap->GetType(), ENTITY_OBJECT_PUPU_TRAP);
    EXPECT_EQ(trap->GetOwnerUserSeq(), 7u);
    EXPECT_EQ(trap->GetSendUser(), me);
}

} // namespace
