// The skills that place objects or buffs: turret, trap and totem at their moments, hero 20's totem-kind
// switch, the mushrooms' limit, the stim pack's price and hero 25's knock-back.
#include "AreaSkillFixture.h"

#include "Hero/CKarogTurret.h"
#include "Hero/CMagoTotem.h"
#include "Hero/CPupuTrap.h"
#include "Hero/MushMushroom.h"
#include "Mode/SingleTrainingMode.h"
#include "UtilFunction/UtilChar.h"

#include "pf/Visual2D.h"

#include <cstring>

namespace
{

using battletest::AreaSkillFixture;
using Bytes = testsupport::SentMessages::Bytes;
using Routine = void (GameScene::*)(UserInfor*);

// Set as uState on a user who is in the middle of a skill.
constexpr unsigned int kSkill = 256;
// The first byte of each sent body is its opcode; the tests tell messages apart by these.
constexpr std::uint8_t kOpEntityCreate = 232, kOpEntityStatus = 233, kOpEntityDestroy = 235;
constexpr std::uint8_t kOpBuff = 88, kOpKnockBack = 123;
// SetUp writes these three into the hero table, and the tests use them again in their steps and
// expectations, so both sides stay in agreement.
constexpr short kStimPrice = 20;
// Compared with a squared distance, so it reaches 10 units. The body at z = 16 lies 11 from the
// centre at z = 5, and 11 * 11 = 121 is too far.
constexpr float kBavaRange = 100.0f;
constexpr float kMagoInvoke = 0.8f;

// Drives each hero's skill routine by setting the motion clock by hand and reads the messages it
// sends. The local player me is the caster in nearly all tests; the objects a skill looks up are
// put into the global object manager beforehand.
class PlacingSkillTest : public AreaSkillFixture
{
protected:
    void SetUp() override
    {
        AreaSkillFixture::SetUp();
        // One row per hero, stored at hero - 1: index 12 is hero 13, 19 is hero 20, 21 is hero 22
        // and 24 is hero 25. All other numbers are zeroed, so a routine finds only the values set
        // here.
        std::vector<StCharacterData> heroes(28);
        for (int h = 1; h <= 28; ++h)
        {
            StCharacterData& r = heroes[static_cast<std::size_t>(h - 1)];
            std::memset(static_cast<void*>(&r), 0, sizeof r);
            r.m_nHeroNumber = h;
            r.m_nMaxHP = 100;
        }
        heroes[12].m_nSkillDamage = 12;
        heroes[19].m_fArg5 = kMagoInvoke;
        heroes[21].m_nSkillDamage = kStimPrice;
        heroes[24].m_fArg1 = kBavaRange;
        ReferenceManager::Character.Characters().Replace(reinterpret_cast<const std::uint8_t*>(heroes.data()),
                                                         heroes.size() * sizeof(StCharacterData),
                                                         heroes.size());
    }

    // The skill switch and the totem state are global, and the next test would otherwise begin
    // with the kind this one left behind.
    void TearDown() override
    {
        Cloud::CharData::SetEnableSkill(false);
        Cloud::CharData::SetCurChangeMagoSkillState(0);
        Cloud::CharData::SetMagoSkillElapsedTime(0.0f);
        AreaSkillFixture::TearDown();
    }

    // One step of the motion clock from before to after.
    void Step(UserInfor& user, Routine routine, float before, float after)
    {
        // A routine acts when its moment lies after before and not later than after. A step from
        // 1.4 to 1.5 reaches the moment 1.5, while one starting at 1.5 no longer does, so each
        // moment fires once however long the steps are.
        user.fPrevMotionTime = before;
        user.fMotionTime = after;
        (area->*routine)(&user);
    }

    // Makes an object as if it had been placed earlier and registers it under the id. The id must
    // be free or the insert fails the test. It does not touch the owner's uPlacedObjectId, so each
    // test sets that slot itself.
    template <class T> T* Place(std::uint32_t id, unsigned int owner)
    {
        T* object = T::Create(m_layer);
        object->SetSprite3D(pf::ModelNode::create("placing_object.c3b"));
        object->SetOwnerUserSeq(owner);
        object->SetSendUser(me);
        object->SetGameScene(area);
        EXPECT_TRUE(g_EntityObjectManager.InsertEntityObject(id, object));
        return object;
    }

    // The opcodes sent since the last read, in order.
    std::vector<std::uint8_t> Opcodes()
    {
        // Reading drains the sent messages, so two calls in a row never report the same message
        // twice.
        std::vector<std::uint8_t> out;
        for (const Bytes& body : TakeSent())
            if (!body.empty())
                out.push_back(body[0]);
        return out;
    }

    template <typename T> static T At(const Bytes& body, std::size_t offset)
    {
        // A field beyond the end reads as zero instead of running past the body. Comparing a short
        // body with a non-zero value then fails the check without crashing.
        T value{};
        if (offset + sizeof value <= body.size())
            std::memcpy(&value, body.data() + offset, sizeof value);
        return value;
    }
    static pf::Float3 F3At(const Bytes& body, std::size_t offset)
    {
        return {At<float>(body, offset), At<float>(body, offset + 4), At<float>(body, offset + 8)};
    }
};

TEST_F(PlacingSkillTest, TheOldTurretGoesBeforeTheNewOneIsAskedFor)
{
    me->btChar = 13;
    Place<CKarogTurret>(5, kMySeq);
    // Slot 0 holds the turret's id. The later tests use slot 1 for the trap, 3 for the totem and 5
    // for what hero 23 rides.
    me->uPlacedObjectId[0] = 5;
    Step(*me, &GameScene::UpdateCarogSkill, 0.05f, 0.1f);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], kOpEntityDestroy);
    // In the destroy message the object's id starts at byte 5; in the create message byte 5 is the
    // kind, 1 for a turret.
    EXPECT_EQ(At<std::uint32_t>(sent[0], 5), 5u);
    EXPECT_EQ(sent[1][0], kOpEntityCreate);
    EXPECT_EQ(sent[1][5], 1);

    // Someone else's turret under that id, or none at all: only the request.
    Place<CKarogTurret>(6, 99);
    // The slot names this turret, but its owner is 99, so it may not be removed.
    me->uPlacedObjectId[0] = 6;
    Step(*me, &GameScene::UpdateCarogSkill, 0.05f, 0.1f);
    me->uPlacedObjectId[0] = 0;
    Step(*me, &GameScene::UpdateCarogSkill, 0.05f, 0.1f);
    EXPECT_EQ(Opcodes(), (std::vector<std::uint8_t>{kOpEntityCreate, kOpEntityCreate}));
}

TEST_F(PlacingSkillTest, OneLongStepAcrossBothTurretMomentsDoesBoth)
{
    me->btChar = 13;
    CKarogTurret* turret = Place<CKarogTurret>(5, kMySeq);
    me->uPlacedObjectId[0] = 5;
    // The step covers both 0.1, where the old turret goes and a new one is asked for, and 1.5,
    // where the turret in the slot is armed.
    Step(*me, &GameScene::UpdateCarogSkill, 0.05f, 1.6f);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0][0], kOpEntityDestroy);
    EXPECT_EQ(sent[1][0], kOpEntityCreate);
    ASSERT_EQ(sent[2][0], kOpEntityStatus);
    // Still the old turret: the destroy is only a message here, so id 5 stays in the manager and
    // in the slot until something else removes it.
    EXPECT_EQ(At<std::uint32_t>(sent[2], 5), 5u);
    EXPECT_EQ(sent[2].back(), 2);
    EXPECT_EQ(turret->GetState(), CKarogTurret::kStateSearching);
    // The value comes from hero 13's row in the table.
    EXPECT_EQ(turret->GetDamage(), 12);

    // Steps that cross neither moment do nothing; one across 1.5 only arms.
    turret->SetState(CKarogTurret::kStatePlacing);
    Step(*me, &GameScene::UpdateCarogSkill, 0.1f, 1.4f);
    EXPECT_TRUE(Opcodes().empty());
    Step(*me, &GameScene::UpdateCarogSkill, 1.4f, 1.5f);
    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{kOpEntityStatus});
}

TEST_F(PlacingSkillTest, TrapAndTotemAreArmedAtTheirMomentsAndTheRangeSendsNoState)
{
    me->btChar = 15;
    CPupuTrap* trap = Place<CPupuTrap>(8, kMySeq);
    me->uPlacedObjectId[1] = 8;
    Step(*me, &GameScene::UpdateCreamySkill, 0.05f, 0.5f);
    // No destroy comes first, although slot 1 already names the player's own trap; turret and
    // totem differ in this.
    EXPECT_EQ(Opcodes(), (std::vector<std::uint8_t>{kOpEntityCreate, kOpEntityStatus}));
    EXPECT_EQ(trap->GetState(), 2);

    // An id naming an object that is no trap arms nothing.
    Place<MushMushroom>(9, kMySeq);
    me->uPlacedObjectId[1] = 9;
    Step(*me, &GameScene::UpdateCreamySkill, 0.4f, 0.5f);
    EXPECT_TRUE(Opcodes().empty());

    me->btChar = 20;
    Cloud::CharData::SetCurChangeMagoSkillState(2);
    CMagoTotem* old = Place<CMagoTotem>(11, kMySeq);
    me->uPlacedObjectId[3] = 11;
    // Kind 2 was set beforehand and is sent as the last byte of the request. Byte 5 holds 6, the
    // object kind for a totem.
    Step(*me, &GameScene::UpdateMagoSkill, 0.05f, 0.1f);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], kOpEntityDestroy);
    ASSERT_EQ(sent[1][0], kOpEntityCreate);
    EXPECT_EQ(sent[1][5], 6);
    EXPECT_EQ(sent[1].back(), 2) << "the kind chosen on the button";
    // The arming moment is hero 20's fArg5, here 0.8, so the step runs from 0.79 to 0.8.
    Step(*me, &GameScene::UpdateMagoSkill, kMagoInvoke - 0.01f, kMagoInvoke);
    EXPECT_EQ(Opcodes(), std::vector<std::uint8_t>{kOpEntityStatus});
    EXPECT_EQ(old->GetState(), 1);

    // In the range the state is set all the same but not sent.
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    // Both states are set back so that a change can only come from the steps below, and slot 1,
    // which held the mushroom's id, names the trap again.
    old->SetState(0);
    trap->SetState(1);
    me->uPlacedObjectId[1] = 8;
    Step(*me, &GameScene::UpdateMagoSkill, kMagoInvoke - 0.01f, kMagoInvoke);
    Step(*me, &GameScene::UpdateCreamySkill, 0.4f, 0.5f);
    EXPECT_TRUE(Opcodes().empty());
    EXPECT_EQ(old->GetState(), 1);
    EXPECT_EQ(trap->GetState(), 2);
}

TEST_F(PlacingSkillTest, DroneAndCookingSpotAreAskedForAtTheirMomentsOnly)
{
    const struct
    {
        unsigned char hero;
        Routine routine;
        float moment;
        std::uint8_t kind;
    } cases[] = {{21, &GameScene::UpdatePlugSkill, 1.0f, 8}, {24, &GameScene::UpdateCookerSkill, 0.5f, 10}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(int(c.hero));
        me->btChar = c.hero;
        // The first step ends just short of the moment and the second starts right on it, so
        // neither counts as reaching it; only the third does.
        Step(*me, c.routine, 0.0f, c.moment - 0.01f);
        Step(*me, c.routine, c.moment, c.moment + 0.1f);
        EXPECT_TRUE(Opcodes().empty());
        Step(*me, c.routine, c.moment - 0.01f, c.moment);
        const std::vector<Bytes> sent = TakeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0][0], kOpEntityCreate);
        EXPECT_EQ(sent[0][5], c.kind);
    }
}

TEST_F(PlacingSkillTest, TheSixthMushroomTakesTheSmallestIdAway)
{
    me->btChar = 26;
    me->pCharModel->setPosition3D({2.0f, 0.0f, 1.0f});
    // The ids are given out of order so that the one removed, 3, is neither the first nor the last
    // added.
    for (std::uint32_t id : {12u, 3u, 7u, 9u})
    {
        Place<MushMushroom>(id, kMySeq);
        me->setMushroomId.insert(static_cast<int>(id));
    }
    // Four: no removal, the request lies 3 ahead of the model.
    Step(*me, &GameScene::UpdateMushSkill, 0.45f, 0.5f);
    std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0][0], kOpEntityCreate);
    EXPECT_EQ(sent[0][5], 13);
    // The model stands at (2, 0, 1) facing +z, so 3 ahead is z = 4.
    EXPECT_EQ(F3At(sent[0], 6), pf::Float3(2.0f, 0.0f, 4.0f));
    EXPECT_EQ(sent[0].back(), 0) << "not grown from a kill";

    Place<MushMushroom>(11, kMySeq);
    // With five in the set, the next request must first remove one. The smallest id, 3, is taken
    // as the oldest.
    me->setMushroomId.insert(11);
    Step(*me, &GameScene::UpdateMushSkill, 0.45f, 0.5f);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0][0], kOpEntityDestroy);
    EXPECT_EQ(At<std::uint32_t>(sent[0], 5), 3u);
    EXPECT_EQ(sent[1][0], kOpEntityCreate);

    // In the range the oldest goes at once.
    Cloud::MapData::SetMode(Mode::SingleTraining::kMode);
    // Outside the range the destroy was only sent, so mushroom 3 was still in the manager and in
    // the set. Here the same step takes it out of the manager itself.
    Step(*me, &GameScene::UpdateMushSkill, 0.45f, 0.5f);
    EXPECT_EQ(g_EntityObjectManager.FindEntityObject(3), nullptr);
    EXPECT_NE(g_EntityObjectManager.FindEntityObject(7), nullptr);

    // Only the local player's own hero places mushrooms here.
    Cloud::MapData::SetMode(0);
    // Drops whatever the last step sent, so that the next check sees only the other player's step.
    TakeSent();
    UserInfor& other = Body(40, {0.0f, 0.0f, 0.0f}, 0, 26);
    Step(other, &GameScene::UpdateMushSkill, 0.45f, 0.5f);
    EXPECT_TRUE(Opcodes().empty());

    // A kill's mushroom grows where the victim fell, flagged.
    area->ReqMushSkill(&other, {5.0f, 1.0f, -3.0f}, true);
    sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(F3At(sent[0], 6), pf::Float3(5.0f, 1.0f, -3.0f));
    EXPECT_EQ(sent[0].back(), 1);
}

TEST_F(PlacingSkillTest, TheTotemKindAlternatesFromTheOneNotUsedLast)
{
    me->btChar = 20;
    pf::SceneNode* button = pf::SceneNode::create();
    // The icon is centred on the button, so this size gives (50, 40), and the totem icons with
    // their lift of 16 give (50, 56).
    button->setContentSize(pf::Extent2(100.0f, 80.0f));
    pf::ImageNode* icon = pf::ImageNode::create("basic7_a4.pvr.ccz", pf::Rect2(0.0f, 0.0f, 80.0f, 80.0f));
    button->addChild(icon, 0, 0);
    area->addChild(button, 1, GameScene::kTagSkillButton);
    auto rectOf = [icon] { return icon->getTextureRect(); };

    // The healing totem was used last; while the skill cools down the hero's own icon shows.
    Cloud::CharData::SetCurChangeMagoSkillState(1);
    Cloud::CharData::SetEnableSkill(false);
    area->UpdateSwitchingMagoSkill(*me, kStep);
    // The kind falls to 0 while cooling down, yet the next ready step picks 2 because 1 came last.
    // The last kind is therefore remembered apart from the current one.
    EXPECT_EQ(Cloud::CharData::GetCurChangeMagoSkillState(), 0);
    EXPECT_EQ(icon->getTexture()->getPath(), "basic7_a4.pvr.ccz");
    EXPECT_EQ(rectOf(), pf::Rect2(80.0f, 243.0f, 80.0f, 80.0f));
    EXPECT_EQ(icon->getPosition(), pf::Float2(50.0f, 40.0f));

    // Ready: the slowing totem first, raised by 16.
    constexpr float kLongStep = 0.2f;
    Cloud::CharData::SetMagoSkillElapsedTime(0.0f);
    Cloud::CharData::SetEnableSkill(true);
    // This step already counts towards the switch: the time runs 0.2, 0.4 and 0.6 over the three
    // calls, and only the last is more than 0.5. The clock then starts again from 0.
    area->UpdateSwitchingMagoSkill(*me, kLongStep);
    EXPECT_EQ(Cloud::CharData::GetCurChangeMagoSkillState(), 2);
    EXPECT_EQ(Cloud::CharData::GetPrevChangeMagoSkillState(), 2);
    EXPECT_EQ(icon->getTexture()->getPath(), "basic16_a4.pvr.ccz");
    EXPECT_EQ(rectOf(), pf::Rect2(900.0f, 600.0f, 80.0f, 110.0f));
    EXPECT_EQ(icon->getPosition(), pf::Float2(50.0f, 56.0f));

    // Once more than 0.5 s has passed, the healing one.
    area->UpdateSwitchingMagoSkill(*me, kLongStep);
    EXPECT_EQ(Cloud::CharData::GetCurChangeMagoSkillState(), 2);
    area->UpdateSwitchingMagoSkill(*me, kLongStep);
    EXPECT_EQ(Cloud::CharData::GetCurChangeMagoSkillState(), 1);
    EXPECT_EQ(rectOf(), pf::Rect2(900.0f, 480.0f, 80.0f, 110.0f));
    EXPECT_FLOAT_EQ(Cloud::CharData::GetMagoSkillElapsedTime(), 0.0f);

    // The kind shown is the one the totem request carries.
    Step(*me, &GameScene::UpdateMagoSkill, 0.05f, 0.1f);
    const std::vector<Bytes> sent = TakeSent();
    // Only the request is sent, since no totem is in slot 3 to be removed.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].back(), 1);

    // Another hero leaves the switch alone.
    me->btChar = 13;
    // For hero 20 this would set the kind to 0; it stays 1 because hero 13 is not handled.
    Cloud::CharData::SetEnableSkill(false);
    area->UpdateSwitchingMagoSkill(*me, kStep);
    EXPECT_EQ(Cloud::CharData::GetCurChangeMagoSkillState(), 1);
}

TEST_F(PlacingSkillTest, TheStimPackNeedsMoreHealthThanItsPrice)
{
    me->btChar = 22;
    const struct
    {
        // The comparison is strict: with a price of 20, 20 HP sends nothing and 21 does, so paying
        // can never bring the hero to 0.
        short hp;
        bool sent;
    } cases[] = {{kStimPrice - 1, false}, {kStimPrice, false}, {kStimPrice + 1, true}, {100, true}};
    for (const auto& c : cases)
    {
        me->sHP = c.hp;
        area->UpdateChooChooSkill(me);
        const std::vector<Bytes> sent = TakeSent();
        ASSERT_EQ(sent.size(), c.sent ? 1u : 0u) << c.hp;
        if (c.sent)
        {
            EXPECT_EQ(sent[0][0], kOpBuff);
            EXPECT_EQ(At<std::uint32_t>(sent[0], 6), 2u);
        }
    }

    // The speed-up always asks for its buff.
    me->btChar = 14;
    area->UpdateWheellegSkill(me);
    const std::vector<Bytes> sent = TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], kOpBuff);
    EXPECT_EQ(At<std::uint32_t>(sent[0], 6), 1u);
}

TEST_F(PlacingSkillTest, BavaPushesEnemiesAwayFromThePointAheadButNotATankRider)
{
    me->btChar = 25;
    me->uState = kSkill;
    // The model faces +z: the knock-back centre is (0, 0, 5).
    UserInfor& ahead = Body(20, {0.0f, 0.0f, 8.0f}, 1);
    // Only hero 23, in the skill state and with an object in slot 5, is spared; at z = 6 the rider
    // is well within range.
    UserInfor& rider = Body(21, {0.0f, 0.0f, 6.0f}, 1, 23);
    rider.uState = kSkill;
    rider.uPlacedObjectId[5] = 77;
    UserInfor& side = Body(22, {4.0f, 0.0f, 5.0f}, 1);
    Body(23, {0.0f, 0.0f, 4.0f}, 0);  // a mate
    Body(24, {0.0f, 0.0f, 16.0f}, 1); // beyond the range
    // A hero 23 only walking is pushed like anyone.
    UserInfor& walker = Body(25, {0.0f, 1.0f, 5.0f}, 1, 23);
    walker.uPlacedObjectId[5] = 78;

    area->moveSends.clear();
    // The step passes 1.0, when the object is requested and the push is sent.
    Step(*me, &GameScene::UpdateBavaSkill, 0.99f, 1.01f);
    std::vector<Bytes> sent = TakeSent();
    ASSERT_GE(sent.size(), 4u);
    EXPECT_EQ(sent[0][0], kOpEntityCreate);
    EXPECT_EQ(sent[0][5], 12);
    struct Push
    {
        std::uint32_t seq;
        pf::Float3 push;
    };
    std::vector<Push> pushes;
    for (const Bytes& body : sent)
        if (body[0] == kOpKnockBack)
            pushes.push_back({At<std::uint32_t>(body, 1), F3At(body, 5)});
    ASSERT_EQ(pushes.size(), 3u);
    EXPECT_EQ(pushes[0].seq, ahead.uUserSeq);
    // The push is the plain difference from the centre to the target, not scaled to a fixed
    // length: 8 - 5 = 3 along z.
    EXPECT_EQ(pushes[0].push, pf::Float3(0.0f, 0.0f, 3.0f));
    EXPECT_EQ(pushes[1].seq, side.uUserSeq);
    EXPECT_EQ(pushes[1].push, pf::Float3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(pushes[2].seq, walker.uUserSeq);
    // The routine also notes the pushed users in the caster, in the order they were pushed; unused
    // places stay 0.
    EXPECT_EQ(me->uSkillValue[0], ahead.uUserSeq);
    EXPECT_EQ(me->uSkillValue[1], side.uUserSeq);
    EXPECT_EQ(me->uSkillValue[2], walker.uUserSeq);
    EXPECT_EQ(me->uSkillValue[3], 0u);
    EXPECT_EQ(area->moveSends, std::vector<unsigned int>{kMySeq}) << "the move message ends the step";

    // While running, no object and no push, but a move message each step.
    area->moveSends.clear();
    Step(*me, &GameScene::UpdateBavaSkill, 0.4f, 0.5f);
    Step(*me, &GameScene::UpdateBavaSkill, 0.5f, 0.6f);
    sent = TakeSent();
    EXPECT_EQ(CountOf(sent, kOpEntityCreate), 0u);
    EXPECT_EQ(CountOf(sent, kOpKnockBack), 0u);
    EXPECT_EQ(area->moveSends.size(), 2u);
    EXPECT_FALSE(UtilChar::IsInState(*me, 1)) << "the move motion ends with the step";
}

} // namespace
