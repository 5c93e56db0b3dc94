/*
 * Feeds hand-written network messages to the battle scene's entity and buff handlers and checks
 * the objects, buffs, user fields and outgoing packets they lead to. A message is built with the
 * packet writer, run through a fixture helper that starts just past the opcode, and judged by the
 * cursor that comes back and by what the registry or buff list then holds. The entity fixture adds
 * two users and makes the first the local player; the buff fixture builds on it and sets game
 * state 1, without which buff messages are not read. Several tests write static state such as the
 * statue list, map type, reference tables or battle scene, and put it back before they end, so
 * that later tests start clean.
 */
#include "EntityFixture.h"
#include "NoticeTexts.h"

#include "Cloud/CharData.h"
#include "Cloud/MapData.h"
#include "Hero/BebeIceObject.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Hero/CookObject.h"
#include "Hero/MushMushroom.h"
#include "Hero/SwinyCarrot.h"
#include "Hero/VivellyObject.h"
#include "Map/ColosseumStatueObject.h"
#include "Map/Map22.h"
#include "Map/MapObject.h"
#include "Mode/ModeMgr.h"
#include "Network/SystemOfflinePacket.h"
#include "Reference/ReferenceManager.h"
#include "Town/CCharDummy.h"
#include "UI/Game/CountdownBuff.h"

#include "support/HeroRows.h"
#include "support/PacketWriter.h"

#include "pf/Device.h"
#include "pf/Visual2D.h"

#include <functional>

namespace
{

using battletest::EntityFixture;
using testsupport::PacketWriter;

constexpr unsigned int kMe = 1;
constexpr unsigned int kOther = 2;

// The fixed head of an entity record: id, owner, kind, health, position, facing.
PacketWriter& Record(PacketWriter& w, std::uint32_t id, std::uint32_t owner, std::uint8_t kind,
                     std::int16_t hp, const pf::Float3& at = {}, const pf::Float3& facing = {0, 0, 1})
{
    // The head takes 4 + 4 + 1 + 2 + 24 = 35 bytes. Behind an opcode and a sender id, the kind's
    // tail therefore starts at byte 40 of the body. The writer is returned so that a test can
    // chain the tail on.
    return w.U32(id)
        .U32(owner)
        .U8(kind)
        .I16(hp)
        .F32(at.x)
        .F32(at.y)
        .F32(at.z)
        .F32(facing.x)
        .F32(facing.y)
        .F32(facing.z);
}

// Every kind's tail, as a new object's record carries it.
struct Tail
{
    std::uint8_t kind;
    // Appends the bytes that follow the head. It is a function because the tails differ in length:
    // none for kinds 7 and 12, and 1 + 7 * 4 = 29 bytes for kind 4.
    std::function<void(PacketWriter&)> write;
    // Kind 13 carries its grown flag only for a new object.
    bool newOnlyByte = false;
};
// One row for each kind from 1 to 15. The row count also serves as the record count of the list
// message, so a new row is covered by the create, update and list checks at once.
const Tail kTails[] = {
    {1, [](PacketWriter& w) { w.U8(2); }},
    {2, [](PacketWriter& w) { w.U8(1).U8(2).U8(3).U8(4).U8(5).U8(7).U8(1); }},
    {3, [](PacketWriter& w) { w.U8(1); }},
    {4,
     [](PacketWriter& w)
     {
         w.U8(1);
         for (int i = 0; i < 7; ++i)
             w.F32(static_cast<float>(i));
     }},
    {5, [](PacketWriter& w) { w.U8(9); }},
    {6, [](PacketWriter& w) { w.U8(1).U8(2); }},
    {7, [](PacketWriter&) {}},
    {8, [](PacketWriter& w) { w.U8(1); }},
    {9, [](PacketWriter& w) { w.U8(1); }},
    {10, [](PacketWriter& w) { w.U8(1); }},
    {11, [](PacketWriter& w) { w.U8(3).U8(4); }},
    {12, [](PacketWriter&) {}},
    {13, [](PacketWriter& w) { w.U8(2).U8(0); }, true},
    {14, [](PacketWriter& w) { w.U8(1).F32(0.5f); }},
    {15, [](PacketWriter& w) { w.U8(6).U8(1); }},
};

class EntityMessageTest : public EntityFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the users are added through it. The second
        // argument puts the two users in teams 0 and 1, which the team checks on totems and
        // debuffs rely on.
        EntityFixture::SetUp();
        me = &AddUser(kMe, 0);
        other = &AddUser(kOther, 1);
        UserInfoManager::MyClient = me;
    }

    // Runs one message body (opcode first) through the sub-handler; the cursor where it stopped.
    int Entity(const std::vector<std::uint8_t>& body, bool* whole = nullptr)
    {
        // The opcode at byte 0 is handed over separately as body[0], so reading starts at 1. The
        // body must hold at least that byte. When all of it is read, the returned cursor equals
        // the body's size.
        int cursor = 1;
        const bool ok = scene->ProcessEntityObjectInfo(2, reinterpret_cast<const char*>(body.data()),
                                                       static_cast<int>(body.size()), body[0], cursor);
        // The handler's result is kept apart from the cursor: it is false for a kind that creates
        // nothing, and true when the record was taken whole.
        if (whole != nullptr)
            *whole = ok;
        return cursor;
    }
    int List(const std::vector<std::uint8_t>& body)
    {
        // Only the cursor is reported here, so a list that breaks off has to be recognised by the
        // objects it left in the registry.
        int cursor = 1;
        scene->ProcessEntityObjectList(2, reinterpret_cast<const char*>(body.data()),
                                       static_cast<int>(body.size()), body[0], cursor);
        return cursor;
    }
    int Buff(const std::vector<std::uint8_t>& body, bool all = false)
    {
        // The two handlers share one signature. The flag picks the one for the whole list (opcode
        // 95) instead of the one for a single buff action (opcode 94), and it must match the
        // opcode the body starts with.
        int cursor = 1;
        const char* data = reinterpret_cast<const char*>(body.data());
        if (all)
            scene->ProcessAllBuffInfo(2, data, static_cast<int>(body.size()), body[0], cursor);
        else
            scene->ProcessBuffInfo(2, data, static_cast<int>(body.size()), body[0], cursor);
        return cursor;
    }
    CEntityObject* Find(std::uint32_t id) { return registry.FindEntityObject(id); }

    UserInfor* me = nullptr;
    UserInfor* other = nullptr;
};

TEST_F(EntityMessageTest, EveryKindsTailIsReadWholeInCreateUpdateAndList)
{
    for (const Tail& tail : kTails)
    {
        SCOPED_TRACE(static_cast<int>(tail.kind));
        // Gives ids 11 to 25, so the objects of earlier passes stay registered without clashing.
        const std::uint32_t id = 10 + tail.kind;
        PacketWriter create;
        create.U8(240).U32(kOther);
        Record(create, id, kOther, tail.kind, 40, {1, 2, 3});
        tail.write(create);
        bool whole = false;
        // Compares the cursor with the full length, which catches a tail read too short as well as
        // one read too far. For kind 4 both must be 40 + 29 = 69.
        EXPECT_EQ(Entity(create.Bytes(), &whole), static_cast<int>(create.Size()));
        EXPECT_TRUE(whole);
        CEntityObject* object = Find(id);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetType(), static_cast<EEntityObjectType>(tail.kind));
        EXPECT_EQ(object->GetHP(), 40);
        EXPECT_EQ(object->GetGameScene(), scene);

        // An update of the object carries the same tail, without what only a new object carries.
        PacketWriter update;
        update.U8(241).U32(kOther);
        Record(update, id, kOther, tail.kind, 30);
        // The head is copied before the tail goes on, and its health of 30 differs from the 40 of
        // the create message, so the check below shows that the update really reached the object.
        PacketWriter full = update;
        tail.write(full);
        std::vector<std::uint8_t> body = full.Bytes();
        if (tail.newOnlyByte)
            body.pop_back();
        EXPECT_EQ(Entity(body, &whole), static_cast<int>(body.size()));
        EXPECT_TRUE(whole);
        // Read through the pointer found after the create, so the update has to change the
        // existing object and not put another in its place.
        EXPECT_EQ(object->GetHP(), 30);
    }
    // Kinds 16 and 0 create nothing: the record is not read further.
    for (std::uint8_t kind : {0, 16})
    {
        PacketWriter unknown;
        unknown.U8(240).U32(kOther);
        Record(unknown, 90 + kind, kOther, kind, 1);
        bool whole = true;
        Entity(unknown.Bytes(), &whole);
        EXPECT_FALSE(whole);
        EXPECT_EQ(Find(90 + kind), nullptr);
    }

    // A list of every kind, each record taken in turn.
    registry.Release();
    // The registry was emptied because the list uses ids 11 to 25 again and the size check counts
    // everything in it. It gets its scene back before new objects are made.
    registry.SetGameScene(scene);
    PacketWriter list;
    list.U8(244).U32(static_cast<std::uint32_t>(std::size(kTails)));
    for (const Tail& tail : kTails)
    {
        Record(list, 10 + tail.kind, kOther, tail.kind, 20);
        tail.write(list);
    }
    EXPECT_EQ(List(list.Bytes()), static_cast<int>(list.Size()));
    EXPECT_EQ(registry.Size(), std::size(kTails));
    // The counter covers the whole test: the list of fifteen records adds one offer, not one per
    // record, and the single creates and updates before it added none.
    EXPECT_EQ(scene->helpOffers, 1);
}

// Puts six kinds with different tails into one list, so a tail read with the wrong length would
// also shift every record after it. The checks then follow the tail bytes into the fields of the
// objects and into the owner's own bookkeeping.
TEST_F(EntityMessageTest, TheKindsTakeTheirTails)
{
    PacketWriter w;
    w.U8(244).U32(6);
    Record(w, 1, kMe, 1, 50).U8(2);               // turret
    Record(w, 2, kOther, 6, 50).U8(1).U8(2);      // totem
    Record(w, 3, kOther, 11, 50).U8(3).U8(4);     // food
    Record(w, 4, kMe, 13, 50).U8(2).U8(0);        // mushroom, not grown
    Record(w, 5, kOther, 14, 50).U8(3).F32(0.5f); // ice, settled
    Record(w, 6, kMe, 9, 50).U8(1);               // tank
    List(w.Bytes());

    auto* turret = dynamic_cast<CKarogTurret*>(Find(1));
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->GetOwnerUserSeq(), kMe);
    EXPECT_EQ(turret->GetState(), 2);
    EXPECT_NE(turret->GetHPGauge(), nullptr) << "its bar, in the owner's team";
    // The owner's user entry remembers the object's id in a slot that depends on the kind: slot 0
    // for a turret, slot 2 for kind 4 and slot 5 for a tank.
    EXPECT_EQ(me->uPlacedObjectId[0], 1u);
    EXPECT_EQ(turret->GetSendUser(), me);

    auto* totem = dynamic_cast<CMagoTotem*>(Find(2));
    ASSERT_NE(totem, nullptr);
    EXPECT_EQ(totem->GetState(), 1);
    EXPECT_EQ(totem->GetSkillState(), MAGO_SKILL_SLOW);
    // The record carries no team, so this value has to come from the owner, user 2.
    EXPECT_EQ(totem->GetTeam(), 1);

    auto* food = dynamic_cast<CookObject*>(Find(3));
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->GetState(), 3);
    EXPECT_EQ(food->GetCookType(), 4);
    EXPECT_NE(food->GetSprite3D(), nullptr) << "its model reloaded for the type";

    // Mushrooms are kept by id in a set on the owner, not checked through a numbered slot as the
    // turret and tank are.
    EXPECT_EQ(me->setMushroomId.count(4), 1u);
    auto* ice = dynamic_cast<BebeIceObject*>(Find(5));
    ASSERT_NE(ice, nullptr);
    EXPECT_EQ(ice->GetState(), 3);
    EXPECT_FLOAT_EQ(ice->GetSpeed(), 0.5f);
    EXPECT_TRUE(ice->IsObstacle());
    EXPECT_EQ(ice->GetDir(), (pf::Float3{0, 0, 1})) << "the record's facing";

    auto* tank = dynamic_cast<VivellyObject*>(Find(6));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->GetOwnerUserSeq(), kMe);
    EXPECT_TRUE(tank->IsMeshVisible());
    EXPECT_EQ(me->uPlacedObjectId[5], 6u);
    EXPECT_EQ(tank->GetSendUser(), nullptr) << "a tank sends in nobody's name";
}

// The update names user 1 as sender and owner of a turret that user 2 created. State and health
// are taken from it, but the owner stays, and user 1's turret slot must remain 0.
TEST_F(EntityMessageTest, AnUpdateKeepsTheTurretsOwner)
{
    PacketWriter create;
    create.U8(240).U32(kOther);
    Record(create, 4, kOther, 1, 50).U8(1);
    Entity(create.Bytes());
    PacketWriter update;
    update.U8(241).U32(kMe);
    Record(update, 4, kMe, 1, 20).U8(3);
    Entity(update.Bytes());
    auto* turret = dynamic_cast<CKarogTurret*>(Find(4));
    ASSERT_NE(turret, nullptr);
    EXPECT_EQ(turret->GetOwnerUserSeq(), kOther);
    EXPECT_EQ(turret->GetState(), 3);
    EXPECT_EQ(turret->GetHP(), 20);
    EXPECT_EQ(me->uPlacedObjectId[0], 0u);
}

TEST_F(EntityMessageTest, AStatueRecordMayEndBeforeItsBytes)
{
    // The map's statues, without models: the object binds to one by its number.
    std::vector<MapObject> placed(8);
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        // Numbers run from 0 to 7 here, so that a record without any tail, which means statue 0,
        // still finds one to bind to.
        placed[i].m_nIndex = static_cast<int>(i);
        Map22::statues.push_back(&placed[i]);
    }
    struct Case
    {
        std::vector<std::uint8_t> tail;
        int index;
        bool standing;
    };
    // Missing tail bytes count as 0: {7, 1} is statue 7 no longer standing, {7} is statue 7
    // standing, and an empty tail is statue 0 standing.
    const Case cases[] = {{{7, 1}, 7, false}, {{7}, 7, true}, {{}, 0, true}};
    std::uint32_t id = 1;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.tail.size());
        PacketWriter w;
        w.U8(240).U32(kOther);
        Record(w, id, 0, 15, 1).Raw(c.tail);
        EXPECT_EQ(Entity(w.Bytes()), static_cast<int>(w.Size()));
        // The id moves on after the lookup, so the next case creates a new object and does not
        // meet this one.
        auto* statue = dynamic_cast<ColosseumStatueObject*>(Find(id++));
        ASSERT_NE(statue, nullptr);
        EXPECT_EQ(statue->GetStatueIndex(), c.index);
        EXPECT_EQ(statue->GetStatueState() == ColosseumStatueObject::kStanding, c.standing);
    }
    // The objects go first, then the static list, and only then the local vector both point into.
    // In another order something would be left holding pointers to destroyed statues.
    registry.Release();
    Map22::statues.clear();
}

TEST_F(EntityMessageTest, TheOfflineStatueListBindsEveryStatueStanding)
{
    std::vector<MapObject> placed(25);
    for (std::size_t i = 0; i < placed.size(); ++i)
    {
        // The offline list numbers its statues from 1, so the placed ones run from 1 to 25 and
        // match the object ids one to one.
        placed[i].m_nIndex = static_cast<int>(i) + 1;
        Map22::statues.push_back(&placed[i]);
    }
    // The list the offline server answers a join on the statue arena with, read by the battle.
    std::vector<std::uint8_t> list;
    // The callback writes into a local vector by reference, so it has to be taken out again before
    // this test returns. It copies the bytes because they are read only after the send has
    // finished.
    SystemOfflinePacket::SetReceiveFunction(
        [&list](int, char* data, int length)
        {
            list.assign(data, data + length);
            return true;
        });
    Cloud::MapData::SetMapType(29);
    // Emptied so that the two log checks at the end can only find lines written during this test.
    pf::SysLog::Get().Clear();
    SystemOfflinePacket::EntityAllObjectsSend(1);
    SystemOfflinePacket::SetReceiveFunction(nullptr);
    SystemOfflinePacket::g_offlineBuffer.clear();
    Cloud::MapData::SetMapType(0);
    // Needed before the list is run, because the helper reads the opcode from the first byte.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(List(list), static_cast<int>(list.size()));
    for (std::uint32_t id = 1; id <= 25; ++id)
    {
        SCOPED_TRACE(id);
        auto* statue = dynamic_cast<ColosseumStatueObject*>(Find(id));
        ASSERT_NE(statue, nullptr);
        EXPECT_EQ(statue->GetStatueIndex(), static_cast<int>(id));
        EXPECT_EQ(statue->GetStatueState(), ColosseumStatueObject::kStanding);
    }
    EXPECT_FALSE(pf::SysLog::Get().Contains("not created"));
    EXPECT_FALSE(pf::SysLog::Get().Contains("entity list ends"));
    registry.Release();
    Map22::statues.clear();
}

TEST_F(EntityMessageTest, ACorpseTakesItsUsersPlaceAndTheLocalPlayersUpdatesLeaveIt)
{
    other->pCharModel = pf::ModelNode::create();
    layer->addChild(other->pCharModel);
    // Differs from the {9, 9, 9} in the create record, which shows that a new corpse is placed at
    // its user's position and not at the one sent.
    other->vPosition = {5, 0, 5};
    me->bPumping = true;
    me->btCorpsePumpKind = 3;
    // The pump is aimed at a user id here. Once that user's corpse appears, kind 3 turns into kind
    // 1 and the target becomes the corpse's object id, 8.
    me->uCorpsePumpTarget = kOther;

    PacketWriter create;
    create.U8(240).U32(kOther);
    Record(create, 8, kOther, 2, 1, {9, 9, 9}).U8(1).U8(2).U8(3).U8(4).U8(5).U8(7).U8(1);
    Entity(create.Bytes());
    auto* dummy = dynamic_cast<CCharDummy*>(Find(8));
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetDummyInfo().byHero, 7);
    EXPECT_EQ(dummy->GetDummyInfo().byBack, 3);
    EXPECT_EQ(dummy->GetDummyInfo().byHelmet, 0) << "no helmet costume";
    EXPECT_FALSE(other->pCharModel->isVisible());
    ASSERT_NE(dummy->GetSprite3D(), nullptr);
    EXPECT_EQ(dummy->GetSprite3D()->getPosition3D(), (pf::Float3{5, 0, 5})) << "where its user fell";
    EXPECT_EQ(me->btCorpsePumpKind, 1) << "the pump now aims at the corpse";
    EXPECT_EQ(me->uCorpsePumpTarget, 8u);

    PacketWriter mine;
    // Both updates carry the same position and differ only in the sender. The one from the local
    // player must leave the corpse at {5, 0, 5}, while the one from user 2 moves it to {1, 1, 1}.
    mine.U8(241).U32(kMe);
    Record(mine, 8, kOther, 2, 1, {1, 1, 1}).U8(1).U8(2).U8(3).U8(4).U8(5).U8(7).U8(0);
    Entity(mine.Bytes());
    EXPECT_EQ(dummy->GetSprite3D()->getPosition3D(), (pf::Float3{5, 0, 5}));
    PacketWriter theirs;
    theirs.U8(241).U32(kOther);
    Record(theirs, 8, kOther, 2, 1, {1, 1, 1}).U8(1).U8(2).U8(3).U8(4).U8(5).U8(7).U8(0);
    Entity(theirs.Bytes());
    EXPECT_EQ(dummy->GetSprite3D()->getPosition3D(), (pf::Float3{1, 1, 1}));

    // Another corpse of the user whose corpse the local player pumps cancels the pump.
    me->btCorpsePumpKind = 2;
    me->uCorpsePumpTarget = kOther;
    create = PacketWriter();
    create.U8(240).U32(kOther);
    Record(create, 9, kOther, 2, 1).U8(1).U8(2).U8(3).U8(4).U8(5).U8(7).U8(0);
    Entity(create.Bytes());
    // Exactly one cancel is expected over the whole test, so the first corpse, which only
    // redirected the pump, must not have caused one.
    EXPECT_EQ(scene->pumpCancels, std::vector<UserInfor*>{me});
    other->pCharModel->removeFromParent();
    other->pCharModel = nullptr;
}

TEST_F(EntityMessageTest, DestroyMessages)
{
    PacketWriter w;
    w.U8(244).U32(2);
    Record(w, 1, kMe, 4, 1).U8(0);
    for (int i = 0; i < 7; ++i)
        w.F32(0);
    Record(w, 2, kOther, 9, 1).U8(0);
    List(w.Bytes());
    ASSERT_EQ(me->uPlacedObjectId[2], 1u);
    // This flag is static and outlives the test, so it is set back at the end.
    Cloud::CharData::SetStartSkill(true);

    // A destroy message holds the opcode, the sender and the object id. For the local player's own
    // object of kind 4, it removes the object and records one cool time reset.
    Entity(PacketWriter().U8(243).U32(kMe).U32(1).Bytes());
    EXPECT_EQ(Find(1), nullptr);
    EXPECT_EQ(scene->coolTimeResets, std::vector<bool>{true});
    Entity(PacketWriter().U8(243).U32(kOther).U32(2).Bytes());
    EXPECT_NE(Find(2), nullptr) << "the tank leaves through its destroy action";
    EXPECT_EQ(scene->motionsOff, (std::vector<std::pair<unsigned int, int>>{{kOther, 256}}));
    // No object has id 77. The message must change nothing, and the one object left is the tank.
    Entity(PacketWriter().U8(243).U32(kOther).U32(77).Bytes());
    EXPECT_EQ(registry.Size(), 1u);
    Cloud::CharData::SetStartSkill(false);
}

TEST_F(EntityMessageTest, AShortRecordEndsTheList)
{
    PacketWriter w;
    // The count is far beyond the two records present and also above the largest signed 32-bit
    // value, 2147483647. The loop has to end on the missing bytes, at 5 + 35 + 35 = 75, and not
    // rely on the count.
    w.U8(244).U32(3000000000u);
    Record(w, 1, kOther, 7, 1);
    Record(w, 2, kOther, 1, 1); // its state byte is missing
    EXPECT_EQ(List(w.Bytes()), static_cast<int>(w.Size()));
    EXPECT_NE(Find(1), nullptr);
    EXPECT_NE(Find(2), nullptr) << "made before its tail ran short";
    EXPECT_EQ(scene->helpOffers, 1);
}

TEST_F(EntityMessageTest, TankActions)
{
    PacketWriter create;
    create.U8(240).U32(kOther);
    Record(create, 6, kOther, 9, 1).U8(0);
    Entity(create.Bytes());
    auto* tank = dynamic_cast<VivellyObject*>(Find(6));
    ASSERT_NE(tank, nullptr);

    PacketWriter fire;
    // Tank bodies start at the action byte: the opcode 143 is passed as an argument only, so the
    // cursor starts at 0 here and not at 1.
    fire.U8(1).U32(kOther).U32(6);
    // Writes five vectors whose x and z equal their position in the message, so the checks below
    // can tell them apart: the first becomes the user's position, the second the skill target, the
    // third the aim direction. The body is 9 + 5 * 12 = 69 bytes long.
    for (int group = 1; group <= 5; ++group)
        fire.F32(static_cast<float>(group)).F32(0).F32(static_cast<float>(group));
    std::vector<std::uint8_t> body = fire.Bytes();
    int cursor = 0;
    scene->TankAction(2, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()), 143,
                      cursor);
    EXPECT_EQ(cursor, static_cast<int>(body.size()));
    EXPECT_EQ(tank->GetBoomCount(), 1u) << "a shell on its way to the message's target";
    EXPECT_EQ(other->vPosition, (pf::Float3{1, 0, 1}));
    EXPECT_EQ(other->vSkillTarget, (pf::Float3{2, 0, 2}));
    EXPECT_EQ(other->vSkillAimDir, (pf::Float3{3, 0, 3}));

    // The explosion hurts whoever stands at the target the message gives (here the origin).
    Cloud::GameData::SetGameTime(100.0f);
    // The scene is set globally for the explosion part and cleared at the end, because the pointer
    // would otherwise outlast this test's scene.
    Cloud::MapData::SetGameScene(scene);
    me->vPosition = pf::Float3{};
    // Drops what was sent so far, so that the counts of packet 26 below cover the explosions only.
    sent.Take();

    // The local player's own action carries nothing more.
    body = PacketWriter().U8(2).U32(kMe).U32(6).Bytes();
    cursor = 0;
    scene->TankAction(2, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()), 143,
                      cursor);
    // One action byte and two ids make 9 bytes. Nothing further may be read, and no hit is sent
    // for it.
    EXPECT_EQ(cursor, 9);
    EXPECT_TRUE(Sent(26).empty());
    // Sixty zero bytes are the same five vectors, all at the origin, which is where the local
    // player was placed. That gives exactly one hit packet.
    body = PacketWriter().U8(2).U32(kOther).U32(6).Raw(std::vector<std::uint8_t>(60, 0)).Bytes();
    cursor = 0;
    scene->TankAction(2, reinterpret_cast<const char*>(body.data()), static_cast<int>(body.size()), 143,
                      cursor);
    EXPECT_EQ(Sent(26).size(), 1u);
    Cloud::MapData::SetGameScene(nullptr);
}

// The mushroom belongs to user 2 but sends in the local player's name. Once the user list and the
// local player are gone, it has no sender, so a state change sends nothing and a destroy request
// returns false.
TEST_F(EntityMessageTest, ASenderGoneWithTheUserListSendsNothing)
{
    PacketWriter create;
    create.U8(240).U32(kOther);
    Record(create, 3, kOther, 13, 1).U8(0).U8(0);
    Entity(create.Bytes());
    CEntityObject* mushroom = Find(3);
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->GetSendUser(), me);
    scene->ClearUsers();
    UserInfoManager::MyClient = nullptr;
    EXPECT_EQ(mushroom->GetSendUser(), nullptr);
    mushroom->SendChangeStateEntityObject();
    EXPECT_FALSE(mushroom->SendDestroyEntityObject());
    EXPECT_TRUE(sent.Take().empty());
}

// A map-wide buff with fixed rates.
class RateBuff : public CBuff
{
public:
    // The kind is used as the buff's id as well, matching the number it is inserted under in the
    // map buff list.
    RateBuff(EBuffType kind, float rate) : m_fRate(rate)
    {
        m_dwBuffId = kind;
        m_eType = kind;
    }
    // The three overrides give the rate only for their own kind and the neutral 1.0 otherwise, so
    // one class can stand for three map buffs without one affecting another's percentage.
    float GetMoveSpeedRate() const override { return m_eType == BUFF_TYPE_MAP_MOVE_SPEED ? m_fRate : 1.0f; }
    float GetMaxHpRate() const override { return m_eType == BUFF_TYPE_MAP_MAX_HP ? m_fRate : 1.0f; }
    float GetAttackSpeedRate(eWeaponDataType) const override
    {
        return m_eType == BUFF_TYPE_MAP_ATTACK_SPEED ? m_fRate : 1.0f;
    }

private:
    float m_fRate;
};

class BuffMessageTest : public EntityMessageTest
{
protected:
    void SetUp() override
    {
        EntityMessageTest::SetUp();
        Cloud::GameData::SetGameState(1);
    }
};

TEST_F(BuffMessageTest, CreateMessagesSetUpEachKind)
{
    // After opcode and action 1 come the buff id, owner, create value and kind, then a tail that
    // depends on the kind. Kind 1 has a count and that many user ids; an id with no user behind it
    // is read but left out of the targets.
    Buff(PacketWriter().U8(94).U8(1).U32(5).U32(kMe).U32(3).U32(1).I32(2).U32(kMe).U32(99).Bytes());
    auto* wheel = dynamic_cast<CWheellegSpeedUpBuff*>(buffs.FindBuff(5));
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->GetCreateValue(), 3u);
    EXPECT_EQ(wheel->GetTargetUserSeqs(), std::vector<std::uint32_t>{kMe}) << "user 99 is not there";
    EXPECT_EQ(me->setBuffId.count(5), 1u);
    ASSERT_NE(wheel->GetOwnerEffect(), nullptr) << "set up for its owner";
    EXPECT_EQ(wheel->GetOwnerEffect()->getParent(), layer);

    // Kind 3 has a single byte and one target as its tail. The byte is 0 while the expected team
    // is 1, so the team comes from the owner.
    Buff(PacketWriter().U8(94).U8(1).U32(6).U32(kOther).U32(0).U32(3).U8(0).U32(kMe).Bytes());
    auto* electric = dynamic_cast<CElectricDeBuff*>(buffs.FindBuff(6));
    ASSERT_NE(electric, nullptr);
    EXPECT_EQ(electric->GetOwnerTeam(), 1);
    EXPECT_EQ(me->setBuffId.count(6), 1u);

    Buff(PacketWriter().U8(94).U8(1).U32(7).U32(kOther).U32(0).U32(4).U32(kMe).Bytes());
    auto* slow = dynamic_cast<CTotemSlowDebuff*>(buffs.FindBuff(7));
    ASSERT_NE(slow, nullptr);
    EXPECT_EQ(slow->GetTargetId(), kMe);

    // A kind outside 1-8 makes nothing.
    Buff(PacketWriter().U8(94).U8(1).U32(8).U32(kOther).U32(0).U32(12).Bytes());
    EXPECT_EQ(buffs.FindBuff(8), nullptr);

    // Outside game state 1 nothing is read.
    Cloud::GameData::SetGameState(2);
    // The cursor stays at 1, just past the opcode, which shows that the message was refused before
    // its action byte.
    EXPECT_EQ(Buff(PacketWriter().U8(94).U8(1).U32(9).U32(kMe).U32(0).U32(2).Bytes()), 1);
    EXPECT_EQ(buffs.FindBuff(9), nullptr);
}

TEST_F(BuffMessageTest, DestroyCancelAndCountdown)
{
    Buff(PacketWriter().U8(94).U8(1).U32(5).U32(kMe).U32(3).U32(1).I32(2).U32(kMe).U32(kOther).Bytes());
    // Action 3 names a user. A kind 1 buff only loses that user and lives on for the rest, and the
    // user's own set of buff ids loses the entry as well. Action 2 names no user and ends the buff
    // for all its targets.
    Buff(PacketWriter().U8(94).U8(3).U32(5).U32(kOther).Bytes());
    ASSERT_NE(buffs.FindBuff(5), nullptr) << "a wheel buff ends for one user only";
    EXPECT_EQ(buffs.FindBuff(5)->GetTargetUserSeqs(), std::vector<std::uint32_t>{kMe});
    EXPECT_EQ(other->setBuffId.count(5), 0u);
    Buff(PacketWriter().U8(94).U8(2).U32(5).Bytes());
    EXPECT_EQ(buffs.FindBuff(5), nullptr);
    EXPECT_EQ(me->setBuffId.count(5), 0u);

    Buff(PacketWriter().U8(94).U8(1).U32(6).U32(kMe).U32(0).U32(2).Bytes());
    Buff(PacketWriter().U8(94).U8(3).U32(6).U32(kMe).Bytes());
    EXPECT_EQ(buffs.FindBuff(6), nullptr) << "any other buff is destroyed";

    Buff(PacketWriter().U8(94).U8(4).U32(33).Bytes());
    auto* countdown = dynamic_cast<pf::Label*>(scene->getChildByTag(UI::CountdownBuff::kTagCountdownBuff));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "5");
}

// The cook's barrier buff raises the maximum barrier of the user it lands on, by the table's food value,
// and its end takes the raise back: hero 5's 45 becomes 70 while the buff holds.
TEST_F(BuffMessageTest, TheCooksBarrierBuffRaisesTheMaximumBarrierWhileItHolds)
{
    // Fills the static reference tables and empties them in the destructor, so they are released
    // even if a failed assertion leaves the test early.
    struct Tables
    {
        Tables()
        {
            std::vector<StCharacterData> heroes = testsupport::BlankHeroRows();
            // Rows count from 0, so row 4 belongs to hero 5, the hero given to the user below.
            heroes[4].m_nMaxBarrier = 45;
            testsupport::StoreHeroRows(heroes);
            ReferenceManager::Buff.AllocBuffData(sizeof(StBuffData), 1, sizeof(StBuffData));
            // The food value 25.9 loses its fraction when it is added: 45 + 25 = 70, not 71.
            ReferenceManager::Buff.InsertBuffData(0,
                                                  StBuffData{BUFF_TYPE_COOKER_MAX_BARRIER, 8.0f, 25.9f, 0});
        }
        ~Tables()
        {
            ReferenceManager::Character.Release();
            ReferenceManager::Buff.Release();
        }
    } tables;
    other->btChar = 5;
    const auto create = [](std::uint32_t id)
    { return PacketWriter().U8(94).U8(1).U32(id).U32(kOther).U32(0).U32(7).U32(kOther).Bytes(); };

    Buff(create(5));
    EXPECT_EQ(other->iMaxBarrier, 70);
    Buff(PacketWriter().U8(94).U8(2).U32(5).Bytes());
    EXPECT_EQ(other->iMaxBarrier, 45) << "destroyed";

    // The whole list after a join: the same raise.
    Buff(PacketWriter().U8(95).U32(1).U32(7).U32(kOther).U32(0).U32(7).U32(kOther).Bytes(), true);
    EXPECT_EQ(other->iMaxBarrier, 70);

    // A cancel on the user destroys the buff and takes the raise back too.
    Buff(PacketWriter().U8(94).U8(3).U32(7).U32(kOther).Bytes());
    EXPECT_EQ(buffs.FindBuff(7), nullptr);
    EXPECT_EQ(other->iMaxBarrier, 45) << "cancelled";
}

TEST_F(BuffMessageTest, MapBuffsAreAnnouncedWithTheirPercentages)
{
    ASSERT_TRUE(ReferenceManager::Language.LoadLanguage(0));
    buffs.InsertMapBuff(9, new RateBuff(BUFF_TYPE_MAP_MOVE_SPEED, 0.95f));
    buffs.InsertMapBuff(10, new RateBuff(BUFF_TYPE_MAP_MAX_HP, 1.2f));
    buffs.InsertMapBuff(11, new RateBuff(BUFF_TYPE_MAP_ATTACK_SPEED, 0.8f));
    struct Case
    {
        std::uint32_t kind;
        const char* text;
    };
    // Health 1.2 is shown as 20 and move speed 0.95 as -5, the difference from 1. Attack speed is
    // turned over first: 1 / 0.8 = 1.25, hence 25. Kind 12 has no text but still adds a notice.
    const Case cases[] = {{10, "Map buff: maximum health +20%"},
                          {9, "Map buff: move speed +-5%"},
                          {11, "Map buff: attack speed +25%"},
                          {12, ""}};
    std::size_t shown = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        Buff(PacketWriter().U8(94).U8(5).U32(c.kind).Bytes());
        NotifyUI* notices = battletest::NoticeWindow(*scene);
        ASSERT_NE(notices, nullptr);
        EXPECT_EQ(notices->getLocalZOrder(), 210);
        const std::vector<std::string> texts = battletest::NoticeTexts(*scene);
        // The number grows by one per message, so earlier notices must still be in the window, the
        // empty one included.
        ASSERT_EQ(texts.size(), ++shown);
        EXPECT_EQ(texts.back(), c.text);
    }
    // A later notice of a mode joins them in the same window.
    Mode::ShowNotice(scene, 2.0f, "mode");
    EXPECT_EQ(battletest::NoticeTexts(*scene).back(), "mode");
    // Runs just past the 5 seconds of the map notices, by which time the mode's 2 second notice is
    // over too.
    m_rig.AdvanceTime(5.1f, 0.05f);
    EXPECT_TRUE(battletest::NoticeTexts(*scene).empty()) << "each stays its 5 s";
}

TEST_F(BuffMessageTest, TheWholeBuffList)
{
    // The cursor stops at 5, one opcode byte and four for the count, leaving the 77 behind it
    // untouched.
    EXPECT_EQ(Buff(PacketWriter().U8(95).U32(0).U32(77).Bytes(), true), 5) << "count 0 reads nothing more";
    PacketWriter w;
    w.U8(95).U32(3);
    w.U32(5).U32(kMe).U32(0).U32(1).I32(1).U32(kOther);
    w.U32(6).U32(kOther).U32(0).U32(3).U8(0).U32(kMe);
    w.U32(7).U32(kOther).U32(0).U32(12); // no such kind: read and passed over
    // The unknown kind stands last because it has no tail to step over, so the cursor still has to
    // end exactly at the end of the body.
    EXPECT_EQ(Buff(w.Bytes(), true), static_cast<int>(w.Size()));
    EXPECT_EQ(other->setBuffId.count(5), 1u);
    EXPECT_EQ(me->setBuffId.count(6), 1u);
    auto* electric = dynamic_cast<CElectricDeBuff*>(buffs.FindBuff(6));
    ASSERT_NE(electric, nullptr);
    EXPECT_EQ(electric->GetOwnerTeam(), 1) << "the owner's team, as for a single buff";
    ASSERT_NE(electric->GetSpark(), nullptr) << "set up";
    EXPECT_EQ(electric->GetSpark()->getParent(), layer);
    EXPECT_EQ(buffs.FindBuff(7), nullptr);
}

} // namespace
