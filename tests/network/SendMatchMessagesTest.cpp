/*
 * Checks which bytes the join, respawn, fall and movement calls of SystemPacketSend put on the
 * connection, and where they go. The fixture sets up one local user and one bot with different
 * field values, plus game time, selected character, stage type and user number in globals, so a
 * message built from the wrong source fails the comparison. Online tests give ExpectSent rows of a
 * label, a call and the expected message. The last two tests go offline, where movement is dropped
 * but a fall is handed to the offline server.
 */
#include "SendFixture.h"

#include "Cloud/CameraData.h"
#include "Cloud/GUIData.h"
#include "Common/UserInfor.h"
#include "UtilFunction/GameTypes.h"

#include "support/OfflineServerRig.h"

#include "pf/Model3D.h"
#include "pf/World3D.h"

#include <gtest/gtest.h>

namespace
{

constexpr float kTime = 12.5f;

class SendMatchMessagesTest : public SendFixture
{
protected:
    void SetUp() override
    {
        SendFixture::SetUp();
        Cloud::GameData::SetGameTime(kTime);
        // The battle royal entries take no arguments and read these globals: 4, then 3, and for
        // the duo entry also the user number set below.
        Cloud::GUIData::SetSelectedCharacterIndex(4);
        Cloud::MapData::SetStageType(3);
        Common::GetMyClientData()->uUserSeq = 0x11223344;

        me.uUserSeq = 501;
        me.uState = 0;
        me.vPosition = {1.0f, 2.0f, 3.0f};
        me.fMoveInput[0] = 0.5f;
        me.fMoveInput[1] = -0.25f;
        me.fAirTime = 0.75f;
        me.bLaunch = true;
        me.vMoveTarget = {7.0f, 8.0f, 9.0f};
        me.vLaunchVelocity = {0.0f, 4.0f, 1.0f};
        me.fLaunchValue = 2.5f;
        // Scaled, so only a normalized back vector reads (0, 0, 1).
        myModel = pf::ModelNode::create();
        myModel->setScale(3.0f);
        me.pCharModel = myModel.get();

        bot.uUserSeq = 4000000001u;
        bot.uState = 0x2;
        bot.btAIAction = 9;
        bot.btAIRoute[0] = 5; // sent as a bool
        // Bot moves send entry 2 ahead of entry 1, so the route reads true, 7, 6 on the wire.
        bot.btAIRoute[1] = 6;
        bot.btAIRoute[2] = 7;
        bot.fAirTime = 0.5f;
        bot.bLaunch = false;
        bot.vPosition = {100.0f, 100.0f, 100.0f}; // not sent: the model's place is
        botModel = pf::ModelNode::create();
        botModel->setPosition3D({-1.0f, 0.5f, 2.0f});
        bot.pCharModel = botModel.get();
    }
    // Clears the plain pointers while the models still exist. The model members are declared after
    // the users and are destroyed before them, and the camera is global, so it would carry over
    // into the next test.
    void TearDown() override
    {
        Cloud::CameraData::SetCamera(nullptr);
        me.pCharModel = nullptr;
        bot.pCharModel = nullptr;
        SendFixture::TearDown();
    }

    UserInfor me;
    UserInfor bot;
    pf::Ref<pf::ModelNode> myModel;
    pf::Ref<pf::ModelNode> botModel;
};

// The tail of message 60 depends on the stage: stage 6 makes it 4 bytes long, stage 1 makes it 7
// and stage 2 makes it 3. Msg(222, 1) writes a second byte after the opcode, which is all that
// tells the two time-over calls apart.
TEST_F(SendMatchMessagesTest, EntryRespawnAndMatchFlowLayouts)
{
    ExpectSent({
        {"respawn", [] { return SystemPacketSend::Respawn(); }, Msg(30)},
        {"reset", [] { return SystemPacketSend::ResetGame(); }, Msg(32)},
        {"next hero", [] { return SystemPacketSend::ReserveChangeCharacter(5); }, Msg(43).U8(5)},
        {"next equipment", [] { return SystemPacketSend::ReserveChangeEquip(1, 2, 3); },
         Msg(44).U8(1).U8(2).U8(3)},
        {"join, stage 6 takes the flag", [] { return SystemPacketSend::JoinMatch(3, 6, 99, true); },
         Msg(60).U8(3).U8(6).Bool(true)},
        {"join, stage 1 takes the user", [] { return SystemPacketSend::JoinMatch(3, 1, 0x0A0B0C0D, true); },
         Msg(60).U8(3).U8(1).U32(0x0A0B0C0D)},
        {"join, other stages take neither", [] { return SystemPacketSend::JoinMatch(3, 2, 99, true); },
         Msg(60).U8(3).U8(2)},
        {"leave", [] { return SystemPacketSend::LeaveMatch(true); }, Msg(61).Bool(true)},
        {"room users", [] { return SystemPacketSend::AssistRequestInGameRoomUsers(); }, Msg(66)},
        {"team change", [] { return SystemPacketSend::ChangeTeam(); }, Msg(71)},
        {"bot respawn", [this] { return SystemPacketSend::RespawnFromAiUser(bot); },
         Msg(77).U32(4000000001u)},
        {"respawn wait over", [this] { return SystemPacketSend::TimeOverRespawnWaiting(me); },
         Msg(222, 1).U32(501)},
        {"freeze over", [this] { return SystemPacketSend::TimeOverIceOnIceBangMode(me); },
         Msg(222, 2).U32(501)},
        {"knock-back",
         [] {
             return SystemPacketSend::SendKnockBack(7, {1.0f, 0.0f, -1.0f});
         },
         Msg(123).U32(7).F3(1.0f, 0.0f, -1.0f)},
    });
}

TEST_F(SendMatchMessagesTest, BattleRoyalEntriesGoToTheGameServerWhateverIsSelected)
{
    // With tag 5 open and selected, a join that followed the selection would turn up in Sent(5).
    // If the connection failed to open, the last check would prove nothing, hence the ASSERT.
    ASSERT_TRUE(Open(5));
    Cloud::NetData::SetSelectedNetTag(5);
    ExpectSent({
        {"solo", [] { return SystemPacketSend::JoinBattleRoyal(); }, Msg(64).U8(4).U8(3)},
        {"duo: a party of one", [] { return SystemPacketSend::JoinBattleRoyalDuo(); },
         Msg(65).U8(4).U8(3).I32(1).U32(0x11223344)},
    });
    EXPECT_TRUE(Sent(5).empty());
}

// Where a position is sent, the player's comes from vPosition and the bot's from its model: (1, 2,
// 3) against (-1, 0.5, 2). The player's facing is the model's back vector brought to length 1;
// with the scale of 3 left in, it would read (0, 0, 3).
TEST_F(SendMatchMessagesTest, MovementLayouts)
{
    const pf::Float3 dir{0.0f, 1.0f, 0.0f};
    const pf::Float3 a{1, 1, 1}, b{2, 2, 2}, c{3, 3, 3}, d{4, 4, 4};
    me.uState = 0x1;
    ExpectSent({
        {"jump", [&] { return SystemPacketSend::Jump(dir, me); },
         Msg(22).U32(0x1).F3(1, 2, 3).F3(0, 1, 0).F32(kTime)},
        {"bot move", [&] { return SystemPacketSend::MoveFromAiUser(bot, dir); },
         Msg(35)
             .U32(4000000001u)
             .U8(9)
             .Bool(true)
             .U8(7)
             .U8(6)
             .U32(0x2)
             .F3(-1, 0.5f, 2)
             .F3(0, 1, 0)
             .F32(kTime)},
        {"bot airborne move", [&] { return SystemPacketSend::MoveDuringJumpFromAiUser(bot, dir); },
         Msg(36)
             .U32(4000000001u)
             .U8(9)
             .Bool(true)
             .U8(7)
             .U8(6)
             .F32(0.5f)
             .Bool(false)
             .U32(0x2)
             .F3(-1, 0.5f, 2)
             .F3(0, 1, 0)
             .F32(kTime)},
        {"jump stand",
         [&] { return SystemPacketSend::UsedJumpStandPlacedOnTheMap(me, a, b, c, d, 5.0f, 6.0f); },
         Msg(41).U32(0x1).F3(1, 1, 1).F3(2, 2, 2).F3(3, 3, 3).F3(4, 4, 4).F32(5).F32(6).F32(kTime)},
        {"bot jump stand",
         [&] { return SystemPacketSend::UsedJumpStandPlacedOnTheMapFromAiUser(bot, a, b, c, d, 5.0f, 6.0f); },
         Msg(42)
             .U32(4000000001u)
             .U32(0x2)
             .F3(1, 1, 1)
             .F3(2, 2, 2)
             .F3(3, 3, 3)
             .F3(4, 4, 4)
             .F32(5)
             .F32(6)
             .F32(kTime)},
        {"fall", [] { return SystemPacketSend::Fall(); }, Msg(47).U8(7)},
        {"bot fall", [&] { return SystemPacketSend::FallFromAiUser(bot); }, Msg(48).U32(4000000001u).U8(7)},
        {"move", [&] { return SystemPacketSend::Move(me); },
         Msg(68).U32(0x1).F3(1, 2, 3).F2(0.5f, -0.25f).F3(0, 0, 1).F32(kTime)},
        {"airborne move", [&] { return SystemPacketSend::MoveDuringJump(me); },
         Msg(69).F32(0.75f).Bool(true).U32(0x1).F3(1, 2, 3).F2(0.5f, -0.25f).F3(0, 0, 1).F32(kTime)},
    });
}

// The model is not turned and would give (0, 0, 1), so the expected (0, 0, -1) can only come from
// the camera.
TEST_F(SendMatchMessagesTest, AirborneMoveOnTheCameraToyFacesWhereTheCameraLooks)
{
    // An unturned camera at the origin: its view-projection back vector points down -z.
    pf::Ref<pf::ViewCamera> camera = pf::ViewCamera::createPerspective(60.0f, 16.0f / 9.0f, 1.0f, 100.0f);
    Cloud::CameraData::SetCamera(camera.get());
    me.btToyBits = 1 << TAG_TOY_CAMERA;
    ExpectSent({{"toy", [&] { return SystemPacketSend::MoveDuringJump(me); },
                 Msg(69).F32(0.75f).Bool(true).U32(0).F3(1, 2, 3).F2(0.5f, -0.25f).F3(0, 0, -1).F32(kTime)}});
}

// The state bits decide what follows the common part: nothing for 0, air time and launch flag for
// 0x2, and for 0x1003 also move input, move target, launch velocity and launch value ahead of
// those two. A reader has to test the same bits to find the end.
TEST_F(SendMatchMessagesTest, GridPositionTailFollowsTheStateBits)
{
    auto prefix = [&](unsigned int state)
    { return Msg(89).U32(state).U16(12).U16(34).F3(1, 2, 3).F3(0, 0, 1).F32(kTime); };
    // The standing row does not set the state itself, so it has to run before the rows that change
    // it.
    me.uState = 0;
    Msg standing = prefix(0);
    // Opcode 1, state 4, cell 2 + 2, position 12, facing 12 and time 4 make 37 bytes.
    EXPECT_EQ(standing.Size(), 37u);

    // 0x1003 combines 0x1000, 0x2 and 0x1. The tail adds 8 + 12 + 12 + 4 + 4 + 1 = 41 bytes to the
    // 37.
    Msg launched = prefix(0x1003);
    launched.F2(0.5f, -0.25f).F3(7, 8, 9).F3(0, 4, 1).F32(2.5f).F32(0.75f).Bool(true);
    EXPECT_EQ(launched.Size(), 78u);

    Msg jumping = prefix(0x2);
    jumping.F32(0.75f).Bool(true);

    // The rows share one user, so the later two set the state inside their own call; set out here,
    // the last value would apply to all three.
    ExpectSent({
        {"standing", [&] { return SystemPacketSend::UpdatePositionOnGridCell(me, 12, 34); }, standing},
        {"launched by a jump stand while moving",
         [&]
         {
             me.uState = 0x1003;
             return SystemPacketSend::UpdatePositionOnGridCell(me, 12, 34);
         },
         launched},
        {"jumping",
         [&]
         {
             me.uState = 0x2;
             return SystemPacketSend::UpdatePositionOnGridCell(me, 12, 34);
         },
         jumping},
    });
}

// A false result alone would not show that the call left nothing behind, so the buffer, the
// connection and the offline server's messages are checked as well.
TEST_F(SendMatchMessagesTest, OfflineMovementIsNeitherSentNorAnswered)
{
    testsupport::OfflineServerRig rig;
    Cloud::NetData::SetIsOffline(true);
    EXPECT_FALSE(SystemPacketSend::Move(me));
    EXPECT_FALSE(SystemPacketSend::MoveDuringJump(me));
    EXPECT_FALSE(SystemPacketSend::Jump({0, 1, 0}, me));
    EXPECT_FALSE(SystemPacketSend::ResetGame());
    EXPECT_TRUE(BufferEmpty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(rig.Messages().empty());
}

TEST_F(SendMatchMessagesTest, OfflineFallReachesTheOfflineServerWithTheLocalUser)
{
    testsupport::OfflineServerRig rig;
    Cloud::NetData::SetIsOffline(true);
    EXPECT_FALSE(SystemPacketSend::Fall()); // no local player: nothing to hand over

    UserInfor& local = rig.AddMe(0, 3);
    ASSERT_TRUE(SystemPacketSend::Fall());
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(BufferEmpty());
    auto answers = rig.TakeBodies();
    ASSERT_EQ(answers.size(), 1u);
    testsupport::PacketWriter w;
    // After the 39 comes the same 7 that the online fall message carries, then the user who fell.
    w.U8(39).U8(7).U32(local.uUserSeq).U8(1);
    EXPECT_EQ(answers[0], w.Bytes());

    // A bot's fall likewise, with the bot.
    UserInfor& offlineBot = rig.AddUser(4000000001u, 1, 2);
    ASSERT_TRUE(SystemPacketSend::FallFromAiUser(offlineBot));
    // The first answer was already taken, so the single one found here belongs to the bot.
    answers = rig.TakeBodies();
    ASSERT_EQ(answers.size(), 1u);
    testsupport::PacketWriter wb;
    wb.U8(39).U8(7).U32(4000000001u).U8(1);
    EXPECT_EQ(answers[0], wb.Bytes());
    EXPECT_TRUE(Sent().empty());
}

} // namespace
