// The event manager: server clock, event schedule and per-player event state.
#pragma once

#include "Events/EventInfor.h"
#include "Events/PlayerEventState.h"
#include "Network/CommonMgr.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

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

    // The schedule and the player's records, as the event messages fill them.
    void SetEventInfor(const EventInfor& info) { m_mapEventInfor[info.iEvent] = info; }
    void SetPlayerEventInfor(const PlayerEventInfor& info) { m_mapPlayerEventInfor[info.iEvent] = info; }
    void ClearEvents();
    // Adds the record; one of the same id is replaced when asked, else kept.
    void AddEventList(const EventInfor& info, bool replace);
    void AddPlayerEventList(const PlayerEventInfor& info) { SetPlayerEventInfor(info); }
    // The offset is kept so that the server time moves on with the device's clock.
    void SetServerTime(std::int64_t seconds);
    // The schedule record of the event, or null.
    const EventInfor* GetEventInfor(eEVENT_NAME event) const;
    // Scheduled and open at the server time.
    bool IsOpen(eEVENT_NAME event) const;
    PlayerEventState GetPlayerEventState(eEVENT_NAME event) const;
    // The time left until the event ends; without seconds rounded up to minutes as "%dD %d:%02d"
    // or "%d:%02d", with seconds "%d:%02d:%02d" (days folded into hours). Nothing for a buffer of 0.
    void GetRemainTimeToString(char* buffer, std::size_t size, eEVENT_NAME event, bool withSeconds) const;
    // The time from the device clock to the event's end as "%dD %02d:%02d"; "Wrong Event: " and the
    // id for an event without a schedule record.
    std::string GetServiceTimeToString(eEVENT_NAME event) const;
    // Activates the event for the player when it is available (state 8).
    void EventActive(eEVENT_NAME event, bool remember);

private:
    EventMgr() = default;

    std::int64_t m_llServerTimeOffset = 0;
    std::map<int, EventInfor> m_mapEventInfor;
    std::map<int, PlayerEventInfor> m_mapPlayerEventInfor;
    static EventMgr* s_inst;
};
