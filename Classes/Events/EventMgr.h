// The event manager: server clock, event schedule and per-player event state.
#pragma once

#include "Events/EventInfor.h"
#include "Events/PlayerEventState.h"
#include "Network/CommonMgr.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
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
    // Adds the record; one of the same id is replaced when asked, else kept (false).
    bool AddEventList(const EventInfor& info, bool replace);
    void AddPlayerEventList(const PlayerEventInfor& info) { SetPlayerEventInfor(info); }
    // The offset is kept so that the server time moves on with the device's clock.
    void SetServerTime(std::int64_t seconds);
    // The schedule record of the event, or null.
    const EventInfor* GetEventInfor(eEVENT_NAME event) const;
    // The player's record of the event, or null.
    const PlayerEventInfor* GetPlayerEventInfo(eEVENT_NAME event) const;
    // Inside start..end (both inclusive) at the server time, and inside the daily window when it has one.
    bool IsOpen(const EventInfor* info) const;
    bool IsOpen(eEVENT_NAME event) const { return IsOpen(GetEventInfor(event)); }
    PlayerEventState GetPlayerEventState(const EventInfor* info) const;
    PlayerEventState GetPlayerEventState(eEVENT_NAME event) const
    {
        return GetPlayerEventState(GetEventInfor(event));
    }
    // Time left while available, else time until it opens again; only tm_sec, tm_min, tm_hour and
    // tm_yday (days) are filled.
    std::tm GetRemainTime(const EventInfor* info) const;
    std::tm GetRemainTime(eEVENT_NAME event) const { return GetRemainTime(GetEventInfor(event)); }
    // The remaining time as "%dD %d:%02d:%02d" / "%d:%02d:%02d", or without seconds rounded up to
    // whole minutes as "%dD %d:%02d" / "%d:%02d". Returns the characters written; 0 with the buffer
    // untouched when the time has gone negative.
    int GetRemainTimeToString(char* buffer, std::size_t size, eEVENT_NAME event, bool withSeconds) const;
    // The time from the server clock to the event's end as "%dD %02d:%02d"; "Wrong Event: " and the
    // id for an event without a schedule record.
    std::string GetServiceTimeToString(eEVENT_NAME event) const;
    // Sends the activation when the event is available and none is outstanding; with remember the
    // next one waits for the server's answer.
    bool EventActive(eEVENT_NAME event, bool remember);
    bool IsActivationPending() const { return m_bPending; }
    // A lost answer must not refuse every later activation: the town forgets it on entry.
    void ForgetPendingActivation() { m_bPending = false; }
    unsigned int GetPendingEvent() const { return m_uPendingEvent; }

    // Grants to the account record: a booster's seconds, or a gift of the gift table.
    static void AddBoosterToMyClientData(bool gold, std::int64_t seconds);
    static void ApplyGiftToMyClientData(int giftId);

private:
    EventMgr() = default;

    bool RecvDailyGift(const char* data, int length, int position);
    bool RecvActivation(const char* data, int length, int position);
    void RecvDailyGiftRefused();

    std::int64_t m_llServerTimeOffset = 0;
    std::map<int, EventInfor> m_mapEventInfor;
    std::map<int, PlayerEventInfor> m_mapPlayerEventInfor;
    unsigned int m_uPendingEvent = 999;
    bool m_bPending = false;
    static EventMgr* s_inst;
};
