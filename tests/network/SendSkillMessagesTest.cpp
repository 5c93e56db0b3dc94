/*
 * Checks the bytes of the skill, entity object and buff messages, and the cases where nothing may
 * be sent. The fixture fixes the game time and fills two users with different values: one is
 * handed to the send calls, the other is the global local player, so the expected bytes tell which
 * of them a field was read from. The layout tests run tables of calls through ExpectSent. The
 * remaining tests cover refusals: no fitting item worn, no local player, offline play, and a list
 * too long for one message.
 */
#include "SendFixture.h"

#include "Common/UserInfor.h"
#include "Hero/CEntityObjectMgr.h"
#include "Hero/STSwinyInfo.h"
#include "Hero/VivellyObject.h"
#include "UtilFunction/UtilAnimation.h"

#include "support/OfflineServerRig.h"

#include "pf/Device.h"
#include "pf/Model3D.h"
#include "pf/test/Rig.h"

#include <gtest/gtest.h>

#include <list>

namespace
{

// SetUp makes this the game time, so F32(kTime) in an expected message stands for the clock at the
// moment of sending, not for an argument.
constexpr float kTime = 3.0f;
constexpr std::uint32_t kMe = 501;

// me is passed to the calls and local is what UserInfoManager::MyClient points to. Both are
// members, so the raw pointers set up here are good only as long as the test object lives.
class SendSkillMessagesTest : public SendFixture
{
protected:
    void SetUp() override
    {
        SendFixture::SetUp();
        Cloud::GameData::SetGameTime(kTime);
        me.uUserSeq = kMe;
        me.btChar = 3;
        me.btTeam = 1;
        me.uState = 0x100;
        me.vPosition = {1, 2, 3};
        me.vMoveTarget = {4, 5, 6};
        me.vSkillTarget = {7, 8, 9};
        me.vSkillAimDir = {0, 0, 1};
        // Set although me is hero 3: the plain skill-off row expects no 66, which shows that the
        // number is added for hero 23 and not whenever the slot is filled.
        me.uPlacedObjectId[5] = 66;
        model = pf::ModelNode::create();
        model->setScale(2.0f); // its normalized back vector is (0, 0, 1)
        me.pCharModel = model.get();

        // me keeps its defaults in these three fields, so the air skill row fails if they are read
        // from the user passed in.
        local.vLaunchVelocity = {0, 9, 1};
        local.fAirTime = 0.25f;
        local.fLaunchValue = 0.1f;
        UserInfoManager::MyClient = &local;
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, so model lets go of its node before me is
        // destroyed. Clearing the raw pointer first keeps me from pointing at a dead node.
        me.pCharModel = nullptr;
        // The manager is global, and the offline test puts object 66 into it; without this the
        // object could still be there in the next test.
        g_EntityObjectManager.Release();
        SendFixture::TearDown();
    }

    UserInfor me;
    UserInfor local;
    pf::Ref<pf::ModelNode> model;
};

TEST_F(SendSkillMessagesTest, SkillLayouts)
{
    // One axis per vector, so two swapped arguments of SkillVivelly change the message.
    const pf::Float3 a{1, 0, 0}, b{0, 1, 0}, c{0, 0, 1};
    // launcher and tank fill in just what their rows look at. The zeros in those rows, such as the
    // tank's state, rely on a new UserInfor starting at zero.
    UserInfor launcher;
    launcher.btChar = 7;
    launcher.uState = 0x100;
    launcher.vSkillAimDir = {0, -1, 0};
    UserInfor tank;
    tank.btChar = 23;
    tank.uPlacedObjectId[5] = 66;
    ExpectSent({
        {"throw", [] { return SystemPacketSend::ThrowSwiny(); }, Msg(29, 1)},
        {"air skill: the jump values are the local player's", [&] { return SystemPacketSend::SkillAir(me); },
         Msg(41).U32(0x100).F3(1, 2, 3).F3(0, 0, 1).F3(4, 5, 6).F3(0, 9, 1).F32(0.25f).F32(0.1f).F32(kTime)},
        {"skill off", [&] { return SystemPacketSend::SkillOff(me); }, Msg(58, 0).U32(0x100)},
        {"skill off of the tank hero adds its tank", [&] { return SystemPacketSend::SkillOff(tank); },
         Msg(58, 0).U32(0).U32(66)},
        {"skill on", [&] { return SystemPacketSend::SkillOn(me); },
         Msg(58, 1).U32(0x100).F3(1, 2, 3).F32(kTime).F3(7, 8, 9)},
        {"skill on of hero 7 adds the aim", [&] { return SystemPacketSend::SkillOn(launcher); },
         Msg(58, 1).U32(0x100).F3(0, 0, 0).F32(kTime).F3(0, 0, 0).F3(0, -1, 0)},
        {"tank shot", [&] { return SystemPacketSend::SkillVivelly(me, 2, 0x55, a, b, c); },
         Msg(63).U8(2).U32(0x55).U32(0x100).F3(1, 2, 3).F32(kTime).F3(7, 8, 9).F3(1, 0, 0).F3(0, 1, 0).F3(
             0, 0, 1)},
        {"ghost",
         [] {
             // One point goes in and the message carries it twice before the time: 1 + 12 + 12 + 4
             // = 29 bytes.
             return SystemPacketSend::SkillGhost({5, 6, 7});
         },
         Msg(67).F3(5, 6, 7).F3(5, 6, 7).F32(kTime)},
        {"carrot throw",
         [&] {
             return SystemPacketSend::SkillSwiny(me, {9, 9, 9});
         },
         Msg(95).F3(1, 2, 3).F3(9, 9, 9).F32(kTime)},
    });
    // Sends nothing: it checks the Msg builder against a hand count of the hero 7 layout, 46 bytes
    // in all, so the expected sizes above do not rest on the builder alone.
    EXPECT_EQ(Msg(58, 1).U32(0).F3(0, 0, 0).F32(0).F3(0, 0, 0).F3(0, 0, 0).Size(),
              1u + 1 + 4 + 12 + 4 + 12 + 12);
}

TEST_F(SendSkillMessagesTest, TargetSkillMessagesNeedAWornSkillAnimationItem)
{
    // The game's skins: helmet 18 (item type 6) has a skill animation, helmet 19 none.
    pf::test::Rig rig;
    UtilAnimation::Equip::RegistAnimation();
    // Without this the refusals below would prove nothing, since they would also happen if no item
    // had a skill animation.
    ASSERT_TRUE(UtilAnimation::Equip::IsSkillAnimation(18, 6));

    // Part 5 (the throwable) is never asked, and an item counts only for its own type.
    local.btThrow = 18;
    // Index 0 is part 2 but index 3 is part 6: part 5 lies between them and has its own field,
    // btThrow, so the array skips it. Item 18 now sits in two places that must not count.
    local.btCostume[0] = 18; // part 2, the head
    local.btCostume[3] = 19; // part 6, the helmet
    EXPECT_FALSE(SystemPacketSend::SendStartTargetSkill());
    EXPECT_FALSE(SystemPacketSend::SendEndTargetSkill());
    EXPECT_TRUE(Sent().empty());

    // The helmet is the one thing that changes, from 19 to 18, so it alone turns the refusal into
    // a message.
    local.btCostume[3] = 18;
    ExpectSent({
        {"start", [] { return SystemPacketSend::SendStartTargetSkill(); }, Msg(117, 0)},
        {"end", [] { return SystemPacketSend::SendEndTargetSkill(); }, Msg(117, 1)},
    });

    // With no local player there is no equipment to look at; the call has to return false instead
    // of reading through the null pointer.
    UserInfoManager::MyClient = nullptr;
    EXPECT_FALSE(SystemPacketSend::SendStartTargetSkill());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(SendSkillMessagesTest, EntityObjectLayouts)
{
    const pf::Float3 p{1, 1, 1}, d{0, 0, -1};
    STSwinyInfo carrot;
    // Seven different numbers, expected as velocity, start position and heading in that order
    // after the common part.
    carrot.fVelocity[0] = 1, carrot.fVelocity[1] = 2, carrot.fVelocity[2] = 3;
    carrot.fStartPos[0] = 4, carrot.fStartPos[1] = 5, carrot.fStartPos[2] = 6;
    carrot.fHeading = 7;
    // The common front of a creation message, 30 bytes. The turret and the mushroom take their
    // kind from the argument (1 and 13), while the carrot, totem and cook object calls supply 4, 6
    // and 11 themselves.
    auto created = [&](std::uint8_t kind) { return Msg(232).U32(kMe).U8(kind).F3(1, 1, 1).F3(0, 0, -1); };
    // The state message names no kind of object: turret, trap, totem, drone and mushroom give the
    // same 34 bytes for the same arguments. The cook object appends one byte and the ice one
    // float.
    auto status = [&] { return Msg(233).U32(8).U32(70).F3(1, 1, 1).F3(0, 0, -1).U8(3); };
    ExpectSent({
        {"turret", [&] { return SystemPacketSend::EntityCreate(me, p, d, 1); }, created(1)},
        {"carrot", [&] { return SystemPacketSend::EntityCreateSwinyCarrot(me, p, d, carrot); },
         created(4).F32(1).F32(2).F32(3).F32(4).F32(5).F32(6).F32(7)},
        {"totem", [&] { return SystemPacketSend::EntityCreateMagoTotem(me, p, d, 9); }, created(6).U8(9)},
        {"cook object", [&] { return SystemPacketSend::EntityCreateCookObject(me, p, d, 9); },
         created(11).U8(9)},
        {"mushroom", [&] { return SystemPacketSend::EntityCreateMushMushroom(me, p, d, 13, true); },
         created(13).Bool(true)},
        {"turret state", [&] { return SystemPacketSend::EntitySetStatusFromKarogTurret(8, 70, p, d, 3); },
         status()},
        {"trap state", [&] { return SystemPacketSend::EntitySetStatusFromPupuTrap(8, 70, p, d, 3); },
         status()},
        {"totem state", [&] { return SystemPacketSend::EntitySetStatusFromMagoTotem(8, 70, p, d, 3); },
         status()},
        {"drone state", [&] { return SystemPacketSend::EntitySetStatusFromPlugDrone(8, 70, p, d, 3); },
         status()},
        {"cook state", [&] { return SystemPacketSend::EntitySetStatusFromCookObject(8, 70, p, d, 3, 4); },
         status().U8(4)},
        {"mushroom state", [&] { return SystemPacketSend::EntitySetStatusFromMushMushroom(8, 70, p, d, 3); },
         status()},
        {"ice state", [&] { return SystemPacketSend::EntitySetStatusFromBebeIce(8, 70, p, d, 3, 0.5f); },
         status().F32(0.5f)},
        {"removal", [&] { return SystemPacketSend::EntityDestroy(me, 70); }, Msg(235).U32(kMe).U32(70)},
    });
}

TEST_F(SendSkillMessagesTest, BuffLayouts)
{
    // An empty list is still a message, with count 0 followed directly by the time; it is not a
    // reason to refuse.
    const std::list<unsigned int> none;
    const std::list<unsigned int> three{5, 6, 7};
    // In the 88, 1 rows the user comes first and the buff number second, and what follows depends
    // on that number: nothing for 2 and 5, a 32-bit value for 4, 6 and 7, that value and a flag
    // for 8. A reader has to know the buff number to find the end.
    ExpectSent({
        {"wheel-leg", [&] { return SystemPacketSend::BuffOnWheelleg(me); }, Msg(88, 1).U32(kMe).U32(1).U8(1)},
        {"stim pack", [&] { return SystemPacketSend::CreateChooChooBuff(me); }, Msg(88, 1).U32(kMe).U32(2)},
        {"totem debuff", [] { return SystemPacketSend::DeBuffSkillMagoTotem(12, 40); },
         Msg(88, 1).U32(12).U32(4).U32(40)},
        {"damage reduction", [&] { return SystemPacketSend::CreateDamagereductionBuff(me); },
         Msg(88, 1).U32(kMe).U32(5)},
        {"move speed", [] { return SystemPacketSend::CreateMoveSpeedBuff(12, 40); },
         Msg(88, 1).U32(12).U32(6).U32(40)},
        {"max barrier", [] { return SystemPacketSend::CreateMaxBarrierBuff(12, 40); },
         Msg(88, 1).U32(12).U32(7).U32(40)},
        {"mushroom debuff", [] { return SystemPacketSend::DeBuffSkillMushMushroom(12, 40, true); },
         Msg(88, 1).U32(12).U32(8).U32(40).Bool(true)},
        {"end of a buff", [&] { return SystemPacketSend::SendDestroyBuff(me, 99); },
         Msg(88, 2).U32(kMe).U32(99)},
        {"totem with nobody", [&] { return SystemPacketSend::BuffSkillMagoTotem(70, none); },
         Msg(102).U32(70).U32(0).F32(kTime)},
        {"totem with three", [&] { return SystemPacketSend::BuffSkillMagoTotem(70, three); },
         Msg(102).U32(70).U32(3).U32(5).U32(6).U32(7).F32(kTime)},
    });
}

TEST_F(SendSkillMessagesTest, OfflineSkillOffRemovesTheTankLocallyAndOnlyForTheTankHero)
{
    testsupport::OfflineServerRig rig;
    UserInfor& tankHero = rig.AddMe(0, 23);
    tankHero.uPlacedObjectId[5] = 66;
    ASSERT_TRUE(g_EntityObjectManager.InsertEntityObject(66, VivellyObject::Create()));
    // The owner is set on the object found by its number, so this has to follow the insertion.
    g_EntityObjectManager.FindEntityObject(66)->SetOwnerUserSeq(tankHero.uUserSeq);
    // From here on SkillOff takes the offline path: its effect is looked for in the rig's answers,
    // not on the connection.
    Cloud::NetData::SetIsOffline(true);

    ASSERT_TRUE(SystemPacketSend::SkillOff(tankHero));
    auto answers = rig.TakeBodies();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0][0], 243); // the server's removal message

    // Hero 3 has nothing to remove, so the call reports false and adds no answer. The last two
    // checks cover both calls: neither wrote to the connection or left bytes in the send buffer.
    UserInfor& other = rig.AddUser(4000000001u, 0, 3);
    EXPECT_FALSE(SystemPacketSend::SkillOff(other));
    EXPECT_TRUE(rig.TakeBodies().empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(BufferEmpty());
}

} // namespace

namespace
{

TEST_F(SendSkillMessagesTest, ALongTotemListIsWholeAndOneThatDoesNotFitIsNotSentAtAll)
{
    std::list<unsigned int> many;
    // 300 does not fit in one byte, so a count cut to 8 bits would show up as 44. The whole
    // message is 1 + 4 + 4 + 1200 + 4 = 1213 bytes.
    Msg expected = Msg(102).U32(70).U32(300);
    for (unsigned int i = 0; i < 300; ++i)
    {
        many.push_back(0x01000000u + i);
        expected.U32(0x01000000u + i);
    }
    expected.F32(kTime);
    ExpectSent({{"300 users", [&] { return SystemPacketSend::BuffSkillMagoTotem(70, many); }, expected}});

    // Emptied first, so the line looked for below can only come from the refused call.
    pf::SysLog::Get().Clear();
    const std::list<unsigned int> tooMany(40000, 7u); // 160,000 bytes
    EXPECT_FALSE(SystemPacketSend::BuffSkillMagoTotem(70, tooMany));
    // A cut list would disagree with its own count, so the message is dropped whole, and the
    // buffer must hold no part of it.
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(BufferEmpty());
    EXPECT_TRUE(pf::SysLog::Get().Contains("message 102 (skills, entity objects and buffs) does not fit"));

    // Bytes left over from the refused message would turn up in front of this one.
    ExpectSent({{"the next message", [] { return SystemPacketSend::ThrowSwiny(); }, Msg(29, 1)}});
}

} // namespace
