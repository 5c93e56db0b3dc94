// A message family's byte-layout table against the loopback server, with the shared state the
// builders read set to known values, and event 200 switchable.
#pragma once

#include "SendFixture.h"

#include "Events/EventMgr.h"

#include "pf/Device.h"

#include <cstring>
#include <initializer_list>

class FamilySendFixture : public SendFixture
{
protected:
    void SetUp() override
    {
        SendFixture::SetUp();
        MyClientData& me = *Common::GetMyClientData();
        me.uUserSeq = 0x0A0B0C0D;
        me.btCountry = 82;
        EventMgr::getInstance()->ClearEvents();
        EventMgr::getInstance()->SetServerTimeOffset(0);
    }
    void TearDown() override
    {
        EventMgr::getInstance()->ClearEvents();
        SendFixture::TearDown();
    }

    // Opens event 200 (or closes it again) around the device's current time.
    static void SetCommunicationOff(bool open)
    {
        EventMgr* events = EventMgr::getInstance();
        events->ClearEvents();
        if (!open)
            return;
        EventInfor info;
        info.iEvent = EVENT_COMMUNICATION_OFF;
        const std::int64_t now = events->GetServerTime();
        info.llStartTime = now - 10;
        info.llEndTime = now + 3600;
        events->SetEventInfor(info);
    }

    // Each case's builder sends exactly its hand-written bytes on the tag.
    void ExpectEach(std::initializer_list<SendCase> cases, int tag = 2)
    {
        for (const SendCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            EXPECT_TRUE(c.send());
            EXPECT_EQ(One(tag), c.expected.Bytes());
            EXPECT_TRUE(BufferEmpty());
        }
    }

    // Each builder leaves nothing on the wire and nothing in the buffer.
    void ExpectNothing(std::initializer_list<std::function<bool()>> sends, int tag = 2)
    {
        for (const auto& send : sends)
        {
            EXPECT_FALSE(send());
            EXPECT_TRUE(BufferEmpty());
        }
        EXPECT_TRUE(Sent(tag).empty());
    }
};

inline testsupport::PacketWriter Msg(std::uint8_t opcode)
{
    testsupport::PacketWriter w;
    w.U8(opcode);
    return w;
}

inline testsupport::PacketWriter Msg(std::uint8_t opcode, std::uint8_t sub)
{
    testsupport::PacketWriter w;
    w.U8(opcode).U8(sub);
    return w;
}
