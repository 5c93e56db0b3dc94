/*
 * Answers which timed events are open, usable or cooling down, and handles the daily gift and
 * event activation messages. Schedule and player records sit in two maps keyed by event id and are
 * judged against the device clock plus a stored server offset, so the offset has to be set before
 * the answers follow the server. IsOpen is the base test, GetPlayerEventState adds the use limit
 * and cooldown, and the remaining time and EventActive build on that. EventActive sends a request
 * whose answer returns through onRecvPacket, and gifts from either message end in
 * ApplyGiftToMyClientData.
 */
#include "Events/EventMgr.h"

#include "Cloud/GUIData.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Events/DailyGiftEventPopupUI.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UtilFunction/UtilString.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "pf/Device.h"

namespace
{

constexpr const char* kLogTag = "EventMgr";

constexpr std::uint8_t kOpDailyGift = 120;
constexpr std::uint8_t kOpActivation = 193;
constexpr std::uint8_t kOpDailyGiftRefused = 115;

constexpr std::int64_t kDay = 86400;
constexpr int kRandomBoxEvent = 0;
constexpr int kDailyGiftRefusedText = 61;
// Heroes are numbered from 1, so this is also the highest number that may be used to index the
// hero records.
constexpr unsigned char kLastHero = 28;

// tm_yday carries whole days, not a day of the year. 93784 seconds become 1 day, 2 hours, 3
// minutes and 4 seconds. Division truncates toward zero, so a negative input gives fields that are
// negative or zero; -90 gives minute -1 and second -30.
std::tm BreakDown(std::int64_t s)
{
    std::tm out{};
    out.tm_yday = static_cast<int>(s / kDay);
    out.tm_hour = static_cast<int>(s % kDay / 3600);
    out.tm_min = static_cast<int>(s % 3600 / 60);
    out.tm_sec = static_cast<int>(s % 60);
    return out;
}

// Boosters whose time left runs to the event's end.
bool CountsToEnd(int event)
{
    switch (event)
    {
    case 2:
    case 3:
    case 4:
    case 10:
    case 11:
    case 12:
    case 28:
        return true;
    default:
        return false;
    }
}

// The sum is made in 64 bits and then cut to 16, so it wraps: 65530 plus 10 gives 4.
unsigned short AddCounter(unsigned short counter, std::int64_t amount)
{
    return static_cast<unsigned short>(counter + amount);
}

TownScene* Town()
{
    return Cloud::MapData::GetTownScene();
}

// Null without a town, without a child under the tag, or when the child there is of another type;
// callers need just one test.
DailyGiftEventPopupUI* DailyPopup(TownScene* town)
{
    return town ? dynamic_cast<DailyGiftEventPopupUI*>(town->getChildByTag(DailyGiftEventPopupUI::kRegistTag))
                : nullptr;
}

} // namespace

EventMgr* EventMgr::s_inst = nullptr;

EventMgr* EventMgr::getInstance()
{
    if (!s_inst)
        s_inst = new EventMgr();
    return s_inst;
}

EventMgr::~EventMgr()
{
    // Forgets the instance on deletion, so the next getInstance makes a new one instead of
    // returning a dead pointer.
    if (s_inst == this)
        s_inst = nullptr;
}

// True means the message is finished here. False leaves it open for another handler, which is also
// how an unknown opcode ends.
bool EventMgr::onRecvPacket(int, const char* data, int length, std::uint8_t opcode, int position)
{
    switch (opcode)
    {
    case kOpDailyGift:
        return RecvDailyGift(data, length, position);
    case kOpActivation:
        return RecvActivation(data, length, position);
    case kOpDailyGiftRefused:
        RecvDailyGiftRefused();
        return true;
    default:
        return false;
    }
}

bool EventMgr::RecvDailyGift(const char* data, int length, int position)
{
    TownScene* town = Town();
    if (town)
        town->CloseLoadingPopup();
    MyClientData& me = *Common::GetMyClientData();
    // Set before the first read, so the mark stays even when the message ends early.
    me.bDailyGift = true;
    std::uint8_t day = 0, hours = 0, minutes = 0, seconds = 0;
    if (GetDataFromPacket(day, data, position, length))
        return true;
    me.btDailyGiftCount = day;
    if (GetDataFromPacket(hours, data, position, length) ||
        GetDataFromPacket(minutes, data, position, length) ||
        GetDataFromPacket(seconds, data, position, length))
        return true;
    const std::int64_t now = pf::Clock::Get().WallSeconds();
    // Kept on the device clock without the server offset. The countdown below subtracts the same
    // clock, so both sides agree; 1 hour and 30 minutes are stored as now plus 5400.
    me.llNextDailyGift = now + hours * 3600 + minutes * 60 + seconds;

    const StDailyEventGiftData* gift = ReferenceManager::Event.GetDailyEventGiftData(day);
    // The day count and the next gift time are already stored at this point; what an unknown day
    // loses is the popup update and the gift itself.
    if (gift == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "[GS_C_RES_DAILY_EVENT_GIFT]not found gift data - %d", day);
        return false;
    }
    if (DailyGiftEventPopupUI* popup = DailyPopup(town))
    {
        popup->ShowTakedGiftByDailyCheck(day);
        // The last day of the table has no next gift to count down to. With 7 rows, day 6 shows a
        // countdown and day 7 does not.
        if (day < ReferenceManager::Event.GetDailyGiftTable().GetDataCount())
            popup->ShowTimeLabelToNextGift(me.llNextDailyGift - pf::Clock::Get().WallSeconds());
    }
    // Runs with or without an open popup, so the account data follows the gift even outside the
    // town.
    ApplyGiftToMyClientData(gift->m_nGiftID);
    return true;
}

bool EventMgr::RecvActivation(const char* data, int length, int position)
{
    bool success = false;
    std::uint16_t event = 0;
    if (GetDataFromPacket(success, data, position, length) ||
        GetDataFromPacket(event, data, position, length))
        return true;
    // Cleared before the result is looked at, so a refused activation also frees the next one. An
    // answer for a different event leaves the wait in place.
    if (m_bPending && m_uPendingEvent == event)
        m_bPending = false;
    if (!success)
        return true;
    std::uint8_t hero = 0;
    if (GetDataFromPacket(hero, data, position, length))
        return true;
    // Takes effect before the remaining fields are read, so the selection changes even if the
    // message stops here.
    Cloud::GUIData::SetSelectedCharacterIndex(hero);
    std::int64_t last = 0;
    std::uint32_t count = 0;
    if (GetDataFromPacket(last, data, position, length) || GetDataFromPacket(count, data, position, length))
        return true;
    // Refreshes an existing record so that the use limit and cooldown count from this use. An
    // event the player has no record of does not gain one here.
    auto mine = m_mapPlayerEventInfor.find(event);
    if (mine != m_mapPlayerEventInfor.end())
    {
        mine->second.llLastUseTime = last;
        mine->second.uUseCount = count;
    }
    // Other activations are the scene handlers' to finish.
    if (event != kRandomBoxEvent)
        return false;
    std::int32_t giftId = 0;
    if (GetDataFromPacket(giftId, data, position, length))
        return true;
    if (TownScene* town = Town())
        town->OpenEventPopup(giftId);
    ApplyGiftToMyClientData(giftId);
    return true;
}

// Without a town there is no popup to close and nowhere to show the alert, so the refusal passes
// silently.
void EventMgr::RecvDailyGiftRefused()
{
    TownScene* town = Town();
    if (!town)
        return;
    town->CloseLoadingPopup();
    if (DailyGiftEventPopupUI* popup = DailyPopup(town); popup && popup->isOpened())
        popup->closeUISelf(town);
    AlertPopupUI::OpenAlertPopup(town, ReferenceManager::Language.GetString(kDailyGiftRefusedText), nullptr,
                                 0);
}

std::int64_t EventMgr::GetServerTime() const
{
    return pf::Clock::Get().WallSeconds() + m_llServerTimeOffset;
}

// Pointers handed out earlier by GetEventInfor and GetPlayerEventInfo are dead after this. The
// clock offset and the pending activation stay.
void EventMgr::ClearEvents()
{
    m_mapEventInfor.clear();
    m_mapPlayerEventInfor.clear();
}

// The pointer leads into the map itself. Adding other events leaves it valid, and replacing this
// event's record changes what it shows.
const EventInfor* EventMgr::GetEventInfor(eEVENT_NAME event) const
{
    auto it = m_mapEventInfor.find(event);
    return it == m_mapEventInfor.end() ? nullptr : &it->second;
}

const PlayerEventInfor* EventMgr::GetPlayerEventInfo(eEVENT_NAME event) const
{
    auto it = m_mapPlayerEventInfor.find(event);
    return it == m_mapPlayerEventInfor.end() ? nullptr : &it->second;
}

bool EventMgr::IsOpen(const EventInfor* info) const
{
    if (info == nullptr)
        return false;
    const std::int64_t now = GetServerTime();
    if (now < info->llStartTime || now > info->llEndTime)
        return false;
    if (!info->bDailyWindow)
        return true;
    // Seconds of the day on the server clock, no zone shift.
    std::int64_t t = now % kDay;
    // The remainder of a negative time is negative; adding a day brings it back into 0..86399, so
    // -10 becomes 86390.
    if (t < 0)
        t += kDay;
    const std::int64_t a = info->uDailyStart;
    const std::int64_t b = info->uDailyEnd;
    // An ordinary window lies within one day. Otherwise it runs past midnight: from 79200 (22:00)
    // to 7200 (02:00), both 82800 and 3600 are open and 43200 is closed. Equal start and end leave
    // it open all day.
    if (a < b)
        return a <= t && t <= b;
    return t >= a || t <= b;
}

PlayerEventState EventMgr::GetPlayerEventState(const EventInfor* info) const
{
    if (!IsOpen(info))
        return PlayerEventState(PlayerEventState::kClosed);
    // An event that needs no player record is available whenever it is open; its use limit and
    // cooldown are not looked at.
    if (!info->bPlayerRecord)
        return PlayerEventState(PlayerEventState::kAvailable);
    const PlayerEventInfor* mine = GetPlayerEventInfo(static_cast<eEVENT_NAME>(info->iEvent));
    // The event wants a record and the player has none, so it counts as closed for this player.
    if (mine == nullptr)
        return PlayerEventState(PlayerEventState::kClosed);
    // A limit of 0 means no limit. With a limit of 3, the third use is the last one.
    if (info->uUseLimit != 0 && mine->uUseCount >= info->uUseLimit)
        return PlayerEventState(PlayerEventState::kUseLimitReached);
    // The comparison is strict: last used at 1000 with a cooldown of 600, the event is still
    // cooling at 1600 and available at 1601.
    if (info->llCoolTime == 0 || GetServerTime() > mine->llLastUseTime + info->llCoolTime)
        return PlayerEventState(PlayerEventState::kAvailable);
    return PlayerEventState(PlayerEventState::kCoolDown);
}

std::tm EventMgr::GetRemainTime(const EventInfor* info) const
{
    if (info == nullptr)
        return std::tm{};
    const std::int64_t now = GetServerTime();
    std::int64_t t = now % kDay;
    if (t < 0)
        t += kDay;
    if (GetPlayerEventState(info).IsState(PlayerEventState::kAvailable))
    {
        if (info->bDailyWindow)
        {
            std::int64_t s = static_cast<std::int64_t>(info->uDailyEnd) - t;
            // The end falls after midnight. At 82800 with an end of 7200 the difference is -75600,
            // and a day added gives 10800, three hours left.
            if (s < 0)
                s += kDay;
            return BreakDown(s);
        }
        // Without a daily window, an available event outside this list has nothing to count down
        // and reports zero.
        if (CountsToEnd(info->iEvent))
            return BreakDown(std::max<std::int64_t>(0, info->llEndTime - now));
        return std::tm{};
    }
    // The daily window goes before the cooldown: an unavailable event with a window counts to its
    // next start. With a start of 36000 at 72000, today's has passed, so 50400 seconds remain
    // until tomorrow's.
    if (info->bDailyWindow)
    {
        std::int64_t s = static_cast<std::int64_t>(info->uDailyStart) - t;
        if (s < 0)
            s += kDay;
        return BreakDown(s);
    }
    // Can be negative when something other than the cooldown blocks the event, such as a reached
    // use limit long after the last use.
    if (const PlayerEventInfor* mine = GetPlayerEventInfo(static_cast<eEVENT_NAME>(info->iEvent)))
        return BreakDown(mine->llLastUseTime + info->llCoolTime - now);
    return std::tm{};
}

bool EventMgr::AddEventList(const EventInfor& info, bool replace)
{
    if (!replace && m_mapEventInfor.count(info.iEvent) != 0)
        return false;
    m_mapEventInfor[info.iEvent] = info;
    return true;
}

// With the device at 1000 and the server at 1600 the offset is 600, so the server time reads 1610
// once the device reaches 1010.
void EventMgr::SetServerTime(std::int64_t seconds)
{
    m_llServerTimeOffset = seconds - pf::Clock::Get().WallSeconds();
}

int EventMgr::GetRemainTimeToString(char* buffer, std::size_t size, eEVENT_NAME event, bool withSeconds) const
{
    std::tm left = GetRemainTime(event);
    if (!buffer || size == 0 || left.tm_hour < 0 || left.tm_min < 0)
        return 0;
    int written = 0;
    if (withSeconds)
    {
        if (left.tm_yday != 0)
            written = std::snprintf(buffer, size, "%dD %d:%02d:%02d", left.tm_yday, left.tm_hour, left.tm_min,
                                    left.tm_sec);
        else
            written = std::snprintf(buffer, size, "%d:%02d:%02d", left.tm_hour, left.tm_min, left.tm_sec);
    }
    else
    {
        // Raised to whole minutes.
        if (left.tm_sec > 0)
            ++left.tm_min;
        // Rounding up may carry through all fields: 23:59:30 becomes minute 60, then hour 24, then
        // "1D 0:00". One step per field is enough because BreakDown keeps minutes below 60 and
        // hours below 24.
        if (left.tm_min >= 60)
        {
            left.tm_min -= 60;
            ++left.tm_hour;
        }
        if (left.tm_hour > 23)
        {
            left.tm_hour -= 24;
            ++left.tm_yday;
        }
        if (left.tm_yday != 0)
            written = std::snprintf(buffer, size, "%dD %d:%02d", left.tm_yday, left.tm_hour, left.tm_min);
        else
            written = std::snprintf(buffer, size, "%d:%02d", left.tm_hour, left.tm_min);
    }
    if (written < 0)
        return 0;
    // snprintf returns the length the full text would need, not what fitted. "12:34:56" in a
    // buffer of 5 returns 8, which is cut here to the 4 characters stored.
    return std::min(written, static_cast<int>(size) - 1);
}

std::string EventMgr::GetServiceTimeToString(eEVENT_NAME event) const
{
    const EventInfor* info = GetEventInfor(event);
    if (info == nullptr)
        return "Wrong Event: " + std::to_string(static_cast<int>(event));
    // On the server clock: a device clock set wrong must not move the time shown.
    const std::int64_t left = info->llEndTime - GetServerTime();
    // Limited before the cast, so an end 3000000000 seconds away becomes the largest int instead
    // of a wrapped value.
    const auto seconds = static_cast<int>(
        std::clamp<std::int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    return Korvanta::Util::String::TimeStringFromSecondsWithDayHourMin(seconds);
}

bool EventMgr::EventActive(eEVENT_NAME event, bool remember)
{
    // One outstanding activation holds back all events, not just the same one.
    if (m_bPending)
        return false;
    if (!GetPlayerEventState(event).IsState(PlayerEventState::kAvailable))
        return false;
    SystemPacketSend::EventActivate(static_cast<unsigned short>(event),
                                    Cloud::GUIData::GetSelectedCharacterIndex());
    // Without remember no wait is noted, so another activation may go out before this one is
    // answered.
    if (remember)
    {
        m_uPendingEvent = static_cast<unsigned int>(event);
        m_bPending = true;
    }
    return true;
}

void EventMgr::AddBoosterToMyClientData(bool gold, std::int64_t seconds)
{
    MyClientData& me = *Common::GetMyClientData();
    unsigned short* booster = gold ? me.usGoldBooster : me.usExpBooster;
    // Each counter takes its own share; no carry between them.
    booster[0] = AddCounter(booster[0], seconds / kDay);
    // Slots 0, 1 and 2 take days, hours and minutes. 93784 seconds add 1, then 26 - 24 = 2, then
    // 1563 - 1560 = 3; the 4 seconds below a minute are dropped.
    booster[1] = AddCounter(booster[1], seconds / 3600 - (seconds / kDay) * 24);
    booster[2] = AddCounter(booster[2], seconds / 60 - (seconds / 3600) * 60);
}

void EventMgr::ApplyGiftToMyClientData(int giftId)
{
    const StGiftData* gift = ReferenceManager::Event.GetGiftData(giftId);
    // An id without a gift row changes nothing and sends no notice to the town.
    if (gift == nullptr)
        return;
    MyClientData& me = *Common::GetMyClientData();
    switch (gift->m_nType)
    {
    case 1:
        Common::MyClient::AddMoney(0, gift->m_nAmount);
        break;
    case 2:
        Common::MyClient::AddMoney(1, gift->m_nAmount);
        break;
    case 3:
        AddBoosterToMyClientData(true, gift->m_nAmount);
        break;
    case 4:
        AddBoosterToMyClientData(false, gift->m_nAmount);
        break;
    case 5:
    case 6:
    case 7:
    {
        // Count items 2-4 of the selected hero; the login may leave no valid hero selected.
        const unsigned char hero = me.btCurrentChar;
        if (hero >= 1 && hero <= kLastHero)
        {
            // Hero 1 uses record 0 and hero 28 record 27. Gift type 5 goes to slot 1 and type 7 to
            // slot 3.
            unsigned short& counter = me.stRecord[hero - 1].usThrowCount[gift->m_nType - 4];
            counter = AddCounter(counter, gift->m_nAmount);
        }
        else
            pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                     "gift %d: selected hero %d has no record, count item not added", giftId,
                                     hero);
        Common::MyClient::AddMoney(3, gift->m_nAmount);
        break;
    }
    case 8:
        Common::MyClient::AddMoney(3, gift->m_nAmount);
        break;
    default:
        break;
    }
    // Comes after the amounts are changed, so that listeners reading the account data see the new
    // values.
    if (TownScene* town = Town(); town && TownScene::mediator)
    {
        UIEvent::Notify(town, TownScene::mediator, TownUIEvent::WalletChanged, {});
        UIEvent::Notify(town, TownScene::mediator, TownHUDEvent::BoostersChanged, {});
    }
}
