// The event manager: server clock, event schedule and per-player event state.
#pragma once

#include "Network/CommonMgr.h"

#include <cstdint>

class EventMgr : public CommonMgr
{
public:
    // Created on first use; never null.
    static EventMgr* getInstance();
    ~EventMgr() override;

    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;

    // The device's current time plus the offset kept from the server's clock messages, in seconds.
    std::int64_t GetServerTime() const;
    void SetServerTimeOffset(std::int64_t offset) { m_llServerTimeOffset = offset; }
    std::int64_t GetServerTimeOffset() const { return m_llServerTimeOffset; }

private:
    EventMgr() = default;

    std::int64_t m_llServerTimeOffset = 0;
    static EventMgr* s_inst;
};
