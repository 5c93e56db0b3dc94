// A message family's byte-layout table against the loopback server, with the shared state the
// builders read set to known values, and event 200 switchable.
#pragma once

#include "SendFixture.h"

#include "Events/EventMgr.h"

#include "pf/Device.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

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

// A str8 field and a run of raw bytes in the expected bytes.
inline Msg& Str8(Msg& m, const std::string& text)
{
    m.U8(static_cast<std::uint8_t>(text.size()));
    for (char c : text)
        m.U8(static_cast<std::uint8_t>(c));
    return m;
}
inline Msg& RawBytes(Msg& m, const std::vector<std::uint8_t>& bytes)
{
    for (std::uint8_t b : bytes)
        m.U8(b);
    return m;
}
