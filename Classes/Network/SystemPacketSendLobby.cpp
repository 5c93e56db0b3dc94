// Account, lobby and town messages.
#include "Network/SystemPacketSend.h"

#include "Cloud/CameraData.h"
#include "Common/MyClientData.h"
#include "Common/UserInfor.h"
#include "Network/SendGuards.h"
#include "Network/SystemPacketSendWriter.h"

#include "pf/World3D.h"

namespace
{
// Compared with size(), which counts bytes and not characters. Sixty ASCII letters pass, while 21
// characters of three UTF-8 bytes each make 63 and are refused.
constexpr std::size_t kChatLimit = 60;
constexpr std::size_t kSprayFloats = 16;
constexpr unsigned char kSpray = 2;
} // namespace

bool SystemPacketSend::Chatting(unsigned char kind, std::string&& text)
{
    // Text over the limit is refused as a whole, not cut, and exactly 60 bytes still goes out. The
    // caller gets the same false for long text as for an offline drop.
    if (text.size() > kChatLimit || OfflineRule::Drops())
        return false;
    return SendWriter(2).U8(kind).Str8(text).Send();
}

bool SystemPacketSend::AdsRequestNormalMatch()
{
    return SendWriter(6, 1).Send();
}

bool SystemPacketSend::AdsRequestShopAD(unsigned char slot)
{
    return SendWriter(6, 2).U8(slot).Send();
}

bool SystemPacketSend::AdsRequestShopADReward(unsigned char slot)
{
    return SendWriter(6, 3).U8(slot).Send();
}

bool SystemPacketSend::ChangeCountry()
{
    if (OfflineRule::Drops())
        return false;
    // The country is read from the own client data when the packet is built, so a new choice must
    // be stored there before this call.
    return SendWriter(12).U8(Common::GetMyClientData()->btCountry).Send();
}

bool SystemPacketSend::SetSkipAliveFlag(bool skip)
{
    return SendWriter(14).Bool(skip).Send();
}

bool SystemPacketSend::AdsRequestVideo()
{
    return SendWriter(16).Send();
}

bool SystemPacketSend::AdsRequestReward(unsigned int value)
{
    return SendWriter(17).U32(value).Send();
}

bool SystemPacketSend::FallTown()
{
    return SendWriter(40).Send();
}

bool SystemPacketSend::SelectMedal(unsigned char index, unsigned char medal)
{
    return SendWriter(45).U8(index).U8(medal).Send();
}

bool SystemPacketSend::ChangeNickname(unsigned char kind, char const* name, unsigned char value)
{
    return SendWriter(72).U8(kind).Text(name, SendWriter::kNameWidth).U8(value).Send();
}

// The first parameter is ignored: the packet starts with the kind and names no user.
bool SystemPacketSend::SendCommunication(unsigned int /*user*/, unsigned char kind, unsigned char a,
                                         unsigned char b, float* data)
{
    // Data is required for the spray kind alone. Other kinds may pass null, since they never read
    // it.
    if (SendGuards::CommunicationOff() || (kind == kSpray && data == nullptr))
        return false;
    SendWriter out(116);
    out.U8(kind).U8(a).U8(b);
    // Kind 2 appends sixteen floats, so data must point to at least that many. Any other kind ends
    // after its three bytes.
    if (kind == kSpray)
        out.Floats(data, kSprayFloats);
    return out.Send();
}

bool SystemPacketSend::AdsRequestBattleRoyal()
{
    return SendWriter(236).Send();
}

bool SystemPacketSend::RequestDeleteAccount()
{
    return SendWriter(237).Send();
}

bool SystemPacketSend::RequestCancelDeleteAccount()
{
    return SendWriter(238).Send();
}

bool SystemPacketSend::TestDeleteAccount()
{
    return SendWriter(239).Send();
}

bool SystemPacketSend::EnterTown(unsigned char hero, bool fromBattleRoyal, unsigned int value)
{
    return SendWriter(243).U8(hero).Bool(fromBattleRoyal).U32(value).Send();
}

bool SystemPacketSend::EnterCustomTown(unsigned char hero, unsigned int owner, bool flag, unsigned int value)
{
    if (OfflineRule::Drops())
        return false;
    // The first three fields match EnterTown: hero, flag, value. The owner is added at the end
    // although it is the second parameter.
    return SendWriter(244).U8(hero).Bool(flag).U32(value).U32(owner).Send();
}

// Opcode 247 is shared by four messages in this file: 0 is this purchase, 1 the camera mode, 2 the
// balloon and 3 the jumping stick. The sub-number alone separates them.
bool SystemPacketSend::BuyToyItem(unsigned int toy, unsigned char hero, int kind)
{
    return SendWriter(247, 0).U32(toy).U8(hero).I32(kind).Send();
}

bool SystemPacketSend::MoveCameraMode(UserInfor const& user, bool on)
{
    if (OfflineRule::Drops())
        return false;
    // Identity is the fallback when there is no camera, so the vectors below still have a
    // direction. Its column 2 is (0, 0, 1); with the mode on, first becomes (0, 0, 1) and second
    // (1, 0, 0).
    pf::Matrix4 viewProjection = pf::Matrix4::Identity();
    if (pf::ViewCamera* camera = Cloud::CameraData::GetCamera())
        viewProjection = camera->getViewProjectionMatrix();
    const pf::Float3 back = viewProjection.column(2).xyz();
    pf::Float3 first{0.0f, 0.0f, 0.0f};
    // With the mode off, first stays zero and second carries the column as it is, not normalized.
    pf::Float3 second = back;
    if (on)
    {
        // With the mode on, the column moves to first as a unit vector, and second becomes a
        // horizontal unit vector built from matrix elements 0 and 2. Two vectors are written in
        // both cases, so the layout never changes.
        first = back.normalized();
        second = pf::Float3{viewProjection.data()[0], 0.0f, viewProjection.data()[2]}.normalized();
    }
    return SendWriter(247, 1).U32(user.uUserSeq).Bool(on).F3(first).F3(second).Send();
}

bool SystemPacketSend::SendBalloonMode(bool on, int a, int b, int c, int d)
{
    // The sequence opens the packet, so without a local user nothing is sent and false is
    // returned.
    const UserInfor* me = SendGuards::LocalUser("SendBalloonMode");
    if (me == nullptr)
        return false;
    SendWriter out(247, 2);
    out.U32(me->uUserSeq).Bool(on);
    // The four numbers are sent only when switching on. Switching off ends the packet after the
    // flag and ignores a to d.
    if (on)
        out.I32(a).I32(b).I32(c).I32(d);
    return out.Send();
}

bool SystemPacketSend::SendJumpingStickMode(bool on)
{
    const UserInfor* me = SendGuards::LocalUser("SendJumpingStickMode");
    if (me == nullptr)
        return false;
    return SendWriter(247, 3).U32(me->uUserSeq).Bool(on).Send();
}

bool SystemPacketSend::RequestEventBannerURL(unsigned char category, unsigned char value)
{
    return SendWriter(249).U8(category).U8(value).Send();
}

bool SystemPacketSend::SendAimAssistOption(bool on)
{
    // The sequence comes straight from the guard helper, without the null test that the balloon
    // and jumping stick messages make on the local user.
    return SendWriter(252).U32(SendGuards::OwnUserSeq()).Bool(on).Send();
}

bool SystemPacketSend::Interaction::RequestFollowNormalMatch(unsigned char hero, unsigned int user)
{
    return SendWriter(250).U8(hero).U32(user).Send();
}

bool SystemPacketSend::GuideSystem::SendGuideInfo(unsigned char step, bool done)
{
    return SendWriter(251, 1).U8(step).Bool(done).Send();
}

bool SystemPacketSend::GuideSystem::SendReqReward(int mode)
{
    return SendWriter(251, 2).I32(mode).Send();
}
