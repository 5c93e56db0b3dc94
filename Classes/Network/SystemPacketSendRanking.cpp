// Ranking, mail, mission and event messages.
#include "Network/SystemPacketSend.h"

#include "Cloud/GUIData.h"
#include "Network/SendGuards.h"
#include "Network/SystemPacketSendWriter.h"

// The second parameter is written first: a call with 1 and 2 puts 2 and then 1 in the packet. The
// battle royal and bomb requests below keep their parameter order, so the three cannot share one
// body as they are.
bool SystemPacketSend::RankingRequest(unsigned char a, unsigned char b)
{
    return SendWriter(70).U8(b).U8(a).Send();
}

bool SystemPacketSend::RankingStarLeagueRequest()
{
    return SendWriter(87).Send();
}

bool SystemPacketSend::RankingHomeInfo(unsigned char kind)
{
    return SendWriter(90).U8(kind).Send();
}

bool SystemPacketSend::EventRequestDailyGift()
{
    return SendWriter(96).Send();
}

bool SystemPacketSend::SendMissionClear(unsigned int user, unsigned char reward, unsigned char mission,
                                        unsigned char period)
{
    // The five messages under opcode 115 all start with this guard. While it holds, they return
    // false and build no packet.
    if (SendGuards::CommunicationOff())
        return false;
    return SendWriter(115, 1).U32(user).U8(reward).U8(mission).U8(period).Send();
}

// The count is a single byte, so one message lists at most 255 missions, and missions must hold at
// least count bytes.
bool SystemPacketSend::SendMissionLoad(unsigned int user, unsigned char kind, unsigned char count,
                                       unsigned char* missions)
{
    // A null list is accepted as long as the count is 0; a null list with a positive count is
    // refused before anything is written.
    if (SendGuards::CommunicationOff() || (count > 0 && missions == nullptr))
        return false;
    SendWriter out(115, 2);
    out.U32(user).U8(kind).U8(count);
    // Skipped for an empty list, so a null pointer never reaches Raw. The packet then ends with
    // the count of 0.
    if (count > 0)
        out.Raw(missions, count);
    return out.Send();
}

bool SystemPacketSend::SendMissionChange(unsigned int user, unsigned int a, unsigned int b)
{
    if (SendGuards::CommunicationOff())
        return false;
    return SendWriter(115, 3).U32(user).U32(a).U32(b).Send();
}

bool SystemPacketSend::SendChangeMissionCount(unsigned int user, unsigned long mission, unsigned int id,
                                              unsigned short count)
{
    if (SendGuards::CommunicationOff())
        return false;
    // The field widths differ, 64 bits for the mission, 32 for the id and 16 for the count, so
    // reordering them shifts everything after.
    return SendWriter(115, 4).U32(user).U64(mission).U32(id).U16(count).Send();
}

bool SystemPacketSend::SendMissionResetbyPeriod(unsigned int user, unsigned char group, unsigned char period,
                                                unsigned long value, std::set<unsigned int> const& missions)
{
    if (SendGuards::CommunicationOff())
        return false;
    SendWriter out(115, 5);
    out.U32(user).U8(group).U8(period).U64(value);
    // No count is written, so the number of missions shows only in the packet's length, and
    // nothing can be appended after the loop without confusing the two. The set yields each value
    // once in ascending order: 9 and 4 go out as 4, 9. An empty set ends the packet after value.
    for (unsigned int mission : missions)
        out.U32(mission);
    return out.Send();
}

bool SystemPacketSend::SendReqDailyBonus(unsigned char kind)
{
    return SendWriter(118, 1).U8(kind).Send();
}

bool SystemPacketSend::RankingRequestToBattleRoyal(unsigned char a, unsigned char sort)
{
    return SendWriter(204).U8(a).U8(sort).Send();
}

bool SystemPacketSend::RankingRequestToBomb(unsigned char a, unsigned char sort)
{
    return SendWriter(207).U8(a).U8(sort).Send();
}

bool SystemPacketSend::EventActivate(unsigned short event, unsigned char /*hero*/)
{
    // The hero parameter is ignored; the character selected in the GUI data at this moment is sent
    // instead.
    return SendWriter(214).U16(event).U8(Cloud::GUIData::GetSelectedCharacterIndex()).Send();
}

// Mailbox requests share opcode 240 and take sub-numbers 1 to 6, while the equipment gift below
// uses 242. The receiver is written ahead of the text, the reverse of the parameter order.
bool SystemPacketSend::MAILBOX::RequestSendMessage(char const* text, unsigned int receiver)
{
    return SendWriter(240, 1).U32(receiver).Text(text, SendWriter::kMailWidth).Send();
}

bool SystemPacketSend::MAILBOX::RequestUpdateMessageInfo(unsigned int mail, unsigned char state,
                                                         unsigned char value)
{
    return SendWriter(240, 2).U32(mail).U8(state).U8(value).Send();
}

bool SystemPacketSend::MAILBOX::RequestGetMessageItem(unsigned int mail)
{
    // The selected character goes along with the mail number, so the selection has to be right
    // before an item is requested.
    return SendWriter(240, 3).U32(mail).U8(Cloud::GUIData::GetSelectedCharacterIndex()).Send();
}

bool SystemPacketSend::MAILBOX::RequestGetServerTime()
{
    return SendWriter(240, 4).Send();
}

bool SystemPacketSend::MAILBOX::RequestLoginGetMessageInfo(unsigned int last)
{
    return SendWriter(240, 5).U32(last).Send();
}

bool SystemPacketSend::MAILBOX::RequestCheckRewardNX()
{
    return SendWriter(240, 6).Send();
}

bool SystemPacketSend::MAILBOX::RequestSendGiftEquipItem(unsigned char a, unsigned char b, unsigned char c,
                                                         char const* text, unsigned int receiver)
{
    // Three bytes lead, then receiver and text follow in the same order and with the same text
    // width as RequestSendMessage.
    return SendWriter(242, 1).U8(a).U8(b).U8(c).U32(receiver).Text(text, SendWriter::kMailWidth).Send();
}

bool SystemPacketSend::MAILBOX::RequestSendGiftCharacter(unsigned char, unsigned char, unsigned char,
                                                         char const*, unsigned int)
{
    return false;
}
