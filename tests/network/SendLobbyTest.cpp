// Account, lobby and town messages, byte for byte.
#include "FamilySendFixture.h"

#include "Cloud/CameraData.h"
#include "Common/UserInfor.h"

#include "pf/World3D.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>

namespace
{
class SendLobbyTest : public FamilySendFixture
{
protected:
    void SetUp() override
    {
        FamilySendFixture::SetUp();
        // Serves as the sequence of the local user in the toy messages. The aim assist case
        // expects another one, 0x0A0B0C0D, so that builder does not take it from this object.
        me.uUserSeq = 0x11223344;
    }
    UserInfor me;
};
} // namespace

// Some arguments do not reach the wire as given. The 99 passed to SendCommunication is missing
// from the expected bytes, and balloon mode sends its four numbers only when switched on.
TEST_F(SendLobbyTest, EveryMessageLayout)
{
    // Halves are exact as floats and all sixteen differ, so the order of the elements is checked
    // as well as their values.
    float spray[16];
    for (int i = 0; i < 16; ++i)
        spray[i] = 0.5f * static_cast<float>(i);
    // Kind 2 is followed by the sixteen floats, 4 + 64 = 68 bytes, while the emoticon of kind 0
    // ends after its four bytes and needs no data pointer.
    Msg sprayBytes(116);
    sprayBytes.U8(2).U8(7).U8(9);
    for (float f : spray)
        sprayBytes.F32(f);
    // Balloon and jumping stick take no user as an argument and read the sequence through this
    // pointer. MoveCameraMode gets the user directly.
    UserInfoManager::MyClient = &me;

    ExpectSent({
        {"chat", [] { return SystemPacketSend::Chatting(3, "hello"); }, Str8(Msg(2).U8(3), "hello")},
        {"ads normal match", [] { return SystemPacketSend::AdsRequestNormalMatch(); }, Msg(6, 1)},
        {"ads shop", [] { return SystemPacketSend::AdsRequestShopAD(2); }, Msg(6, 2).U8(2)},
        {"ads shop reward", [] { return SystemPacketSend::AdsRequestShopADReward(3); }, Msg(6, 3).U8(3)},
        {"country", [] { return SystemPacketSend::ChangeCountry(); }, Msg(12).U8(82)},
        {"skip alive", [] { return SystemPacketSend::SetSkipAliveFlag(true); }, Msg(14).U8(1)},
        {"ads video", [] { return SystemPacketSend::AdsRequestVideo(); }, Msg(16)},
        {"ads reward", [] { return SystemPacketSend::AdsRequestReward(0x01020304); },
         Msg(17).U32(0x01020304)},
        {"fall town", [] { return SystemPacketSend::FallTown(); }, Msg(40)},
        {"medal", [] { return SystemPacketSend::SelectMedal(1, 17); }, Msg(45).U8(1).U8(17)},
        {"nickname", [] { return SystemPacketSend::ChangeNickname(1, "Bard", 5); },
         Msg(72).U8(1).Text("Bard", 37).U8(5)},
        {"emoticon", [] { return SystemPacketSend::SendCommunication(99, 0, 4, 5, nullptr); },
         Msg(116).U8(0).U8(4).U8(5)},
        {"spray", [&] { return SystemPacketSend::SendCommunication(99, 2, 7, 9, spray); }, sprayBytes},
        {"ads battle royale", [] { return SystemPacketSend::AdsRequestBattleRoyal(); }, Msg(236)},
        {"delete account", [] { return SystemPacketSend::RequestDeleteAccount(); }, Msg(237)},
        {"cancel delete", [] { return SystemPacketSend::RequestCancelDeleteAccount(); }, Msg(238)},
        {"test delete", [] { return SystemPacketSend::TestDeleteAccount(); }, Msg(239)},
        {"enter town", [] { return SystemPacketSend::EnterTown(7, true, 0xA1B2C3D4); },
         Msg(243).U8(7).U8(1).U32(0xA1B2C3D4)},
        // Hero, flag, value, then the owner.
        {"enter custom town", [] { return SystemPacketSend::EnterCustomTown(4, 0x55667788, true, 9); },
         Msg(244).U8(4).U8(1).U32(9).U32(0x55667788)},
        {"buy toy", [] { return SystemPacketSend::BuyToyItem(0x0102, 3, -2); },
         Msg(247, 0).U32(0x0102).U8(3).I32(-2)},
        // Without a camera the matrix is the identity: back (0, 0, 1), first elements (1, 0).
        {"camera on", [&] { return SystemPacketSend::MoveCameraMode(me, true); },
         Msg(247, 1).U32(0x11223344).U8(1).F32(0).F32(0).F32(1).F32(1).F32(0).F32(0)},
        {"camera off", [&] { return SystemPacketSend::MoveCameraMode(me, false); },
         Msg(247, 1).U32(0x11223344).U8(0).F32(0).F32(0).F32(0).F32(0).F32(0).F32(1)},
        {"balloon off", [] { return SystemPacketSend::SendBalloonMode(false, 1, 2, 3, 4); },
         Msg(247, 2).U32(0x11223344).U8(0)},
        {"balloon on", [] { return SystemPacketSend::SendBalloonMode(true, 1, -2, 3, 4); },
         Msg(247, 2).U32(0x11223344).U8(1).I32(1).I32(-2).I32(3).I32(4)},
        {"jumping stick", [] { return SystemPacketSend::SendJumpingStickMode(true); },
         Msg(247, 3).U32(0x11223344).U8(1)},
        {"banner", [] { return SystemPacketSend::RequestEventBannerURL(4, 1); }, Msg(249).U8(4).U8(1)},
        {"follow", [] { return SystemPacketSend::Interaction::RequestFollowNormalMatch(6, 0x0D0E0F10); },
         Msg(250).U8(6).U32(0x0D0E0F10)},
        {"guide step", [] { return SystemPacketSend::GuideSystem::SendGuideInfo(3, false); },
         Msg(251, 1).U8(3).U8(0)},
        {"guide reward", [] { return SystemPacketSend::GuideSystem::SendReqReward(12); },
         Msg(251, 2).I32(12)},
        {"aim assist", [] { return SystemPacketSend::SendAimAssistOption(true); },
         Msg(252).U32(0x0A0B0C0D).U8(1)},
    });
}

// The camera message reads the view-projection matrix by element: the back vector (elements 8-10)
// and elements 0 and 2. A camera turned off every axis gives sixteen different elements, so that
// reading a wrong one shows.
TEST_F(SendLobbyTest, CameraMoveReadsTheMatrixByElement)
{
    pf::ViewCamera* camera = pf::ViewCamera::createPerspective(50.0f, 1.6f, 1.0f, 300.0f);
    // Holds a reference for the whole test, paired with the release at the end.
    camera->retain();
    camera->setPosition3D(pf::Float3{3.0f, 7.0f, 11.0f});
    camera->lookAt(pf::Float3{-2.0f, 1.5f, -5.0f}, pf::Float3{0.3f, 1.0f, 0.1f});
    Cloud::CameraData::SetCamera(camera);
    // The matrix is a local copy and m points into it, so the expected values stay valid for as
    // long as vp does.
    const pf::Matrix4 vp = camera->getViewProjectionMatrix();
    const float* m = vp.data();
    // A set drops duplicates, so its size is 16 only when no two elements are equal. The test
    // stops here otherwise, since a wrong index could then go unnoticed.
    ASSERT_EQ(std::set<float>(m, m + 16).size(), 16u) << "every element differs";
    // Scales a vector to length 1: (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8). The results
    // are compared as bytes, so even a different rounding in the builder would show.
    const auto unit = [](float x, float y, float z)
    {
        const float n = std::sqrt(x * x + y * y + z * z);
        return std::array<float, 3>{x / n, y / n, z / n};
    };
    const auto back = unit(m[8], m[9], m[10]);
    // The middle element is replaced by 0 before the length is taken, so m[1] affects neither the
    // direction nor the scale.
    const auto flat = unit(m[0], 0.0f, m[2]);
    // The two states send different things: switching on sends both vectors at length 1, switching
    // off sends three zeros and then elements 8 to 10 exactly as they stand in the matrix.
    ExpectSent({
        {"on", [&] { return SystemPacketSend::MoveCameraMode(me, true); },
         Msg(247, 1)
             .U32(0x11223344)
             .U8(1)
             .F32(back[0])
             .F32(back[1])
             .F32(back[2])
             .F32(flat[0])
             .F32(flat[1])
             .F32(flat[2])},
        {"off", [&] { return SystemPacketSend::MoveCameraMode(me, false); },
         Msg(247, 1).U32(0x11223344).U8(0).F32(0).F32(0).F32(0).F32(m[8]).F32(m[9]).F32(m[10])},
    });
    // The shared camera pointer is cleared before the reference is given up, so Cloud::CameraData
    // does not keep a camera this test has released.
    Cloud::CameraData::SetCamera(nullptr);
    camera->release();
}

// The two texts treat excess length differently. A chat line of 60 characters is sent whole and
// one of 61 is refused, while a nickname of 40 is cut to 36 and sent, which leaves one byte of its
// 37-byte field for the closing zero.
TEST_F(SendLobbyTest, ChatLimitAndNicknameCut)
{
    const std::string sixty(60, 'x');
    ASSERT_TRUE(SystemPacketSend::Chatting(1, std::string(sixty)));
    // Opcode, the first argument, the length byte and the text: 63 bytes.
    EXPECT_EQ(One().size(), 1u + 1u + 1u + 60u);
    ExpectNothing({[] { return SystemPacketSend::Chatting(1, std::string(61, 'x')); }});

    const std::string longName(40, 'n');
    ASSERT_TRUE(SystemPacketSend::ChangeNickname(1, longName.c_str(), 0));
    EXPECT_EQ(One(), Msg(72).U8(1).Text(std::string(36, 'n'), 37).U8(0).Bytes());
}

// The flag alone does not close the socket, so each builder has to ask for it. EnterTown does not,
// and its message still arrives at the server.
TEST_F(SendLobbyTest, OfflineOnlyTheFourTestingBuildersStayHome)
{
    Cloud::NetData::SetIsOffline(true);
    ExpectNothing({
        [] { return SystemPacketSend::Chatting(1, "hi"); },
        [] { return SystemPacketSend::ChangeCountry(); },
        [&] { return SystemPacketSend::MoveCameraMode(me, true); },
        [] { return SystemPacketSend::EnterCustomTown(1, 2, false, 3); },
    });
    // The others do not ask.
    ASSERT_TRUE(SystemPacketSend::EnterTown(1, false, 0));
    EXPECT_EQ(One(), Msg(243).U8(1).U8(0).U32(0).Bytes());
}

// The switch stops both kinds, with and without spray data. The spray passed here is a valid
// pointer, so the refusal cannot come from absent data, and the same call succeeds once the switch
// is back.
TEST_F(SendLobbyTest, CommunicationStaysHomeWhileEvent200IsOpen)
{
    float spray[16] = {};
    SetCommunicationOff(true);
    ExpectNothing({[&] { return SystemPacketSend::SendCommunication(1, 2, 0, 0, spray); },
                   [] { return SystemPacketSend::SendCommunication(1, 0, 0, 0, nullptr); }});
    SetCommunicationOff(false);
    ASSERT_TRUE(SystemPacketSend::SendCommunication(1, 2, 0, 0, spray));
    EXPECT_EQ(One().size(), 4u + 64u);
}

// The balloon and jumping stick messages carry the local user's sequence and cannot be built
// without one. The third case is refused for its null data: kind 2 needs the sixteen floats,
// whereas kind 0 accepts a null pointer.
TEST_F(SendLobbyTest, ToysWithoutALocalUserAndASprayWithoutDataSendNothing)
{
    UserInfoManager::MyClient = nullptr;
    ExpectNothing({[] { return SystemPacketSend::SendBalloonMode(true, 1, 2, 3, 4); },
                   [] { return SystemPacketSend::SendJumpingStickMode(true); },
                   [] { return SystemPacketSend::SendCommunication(1, 2, 0, 0, nullptr); }});
}
