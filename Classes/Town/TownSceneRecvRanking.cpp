// The town ranking list messages: each replaces one top list of Cloud::CharData and tells the
// ranking window.
#include "Town/TownScene.h"

#include "Cloud/CharData.h"
#include "Common/CPList.h"
#include "Common/MyClientData.h"
#include "Ranking/RankingRecords.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownPacketReader.h"
#include "UI/Foundation/AlertPopupUI.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UtilFunction/UtilGrade.h"

#include "pf/Device.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <vector>

namespace
{
using Reader = TownPacketReader;

// Decodes the town's ranking messages into record lists and passes each finished result to the UI
// mediator. The four list handlers check their header and record count before they clear the old
// list, so a message turned away there leaves the list as it was. After the clear, records are
// read and appended one by one, and a record that cannot be read ends the handler: the list keeps
// what was appended so far and no notice goes out. RecvRankingNotify touches no list and only
// forwards one byte.
constexpr const char* kLogTag = "TownScene";
constexpr std::uint8_t kLastHero = 28;
// Arrives in the sort byte in place of a real sort; the handler then shows an alert and touches no
// list.
constexpr std::uint8_t kSortRefused = 255;
constexpr std::uint8_t kPlatformAll = 0;
constexpr std::uint8_t kPlatformSwitchA = 4;
constexpr std::uint8_t kPlatformSwitchB = 5;
constexpr int kRefusedText = 5;
const pf::Rect2 kRefusedIcon{740, 345, 54, 55};
// Wire sizes of one record.
constexpr std::uint64_t kHeroRecordBytes = 66;
constexpr std::uint64_t kBombRecordBytes = 55;
// One more than a bomb record's 55, since this record also carries btMedal.
constexpr std::uint64_t kBattleRoyalRecordBytes = 56;
// The league record is copied as raw bytes, so the struct's memory layout is the wire layout;
// adding or reordering a field changes what the handler expects.
constexpr std::uint64_t kLeagueRecordBytes = sizeof(LeagueMatch::Ranking::Data);
// The account's bomb record: games, then the best place of each bomb sort.
constexpr std::size_t kBombPlaceFirst = 1;
constexpr std::size_t kBombPlaceCount = 3;
// Lies above each place a list can give: the record count is one byte, so places run from 1 to 255
// at most.
constexpr std::uint32_t kNotRanked = 10001;

bool IsAccount(std::uint32_t userSeq)
{
    return userSeq == Common::GetMyClientData()->uUserSeq;
}

// The account's entry shows the nickname the player has now.
void KeepOwnNickname(std::uint32_t userSeq, char (&nickname)[37])
{
    const char* own = Common::GetMyClientData()->szNickname;
    if (IsAccount(userSeq) && std::strncmp(nickname, own, sizeof(nickname)) != 0)
    {
        // Writes at most 36 characters and a terminator, whatever the length of the account's
        // name.
        std::snprintf(nickname, sizeof(nickname), "%s", own);
    }
}

// Guards the read loops: 3 hero records, for example, need 3 * 66 = 198 bytes. A count that does
// not fit is logged under the name in what, and the caller returns before it clears its list.
bool CountFits(std::uint64_t count, std::uint64_t recordBytes, int position, int length, const char* what)
{
    if (PacketReceiver::RecordsFit(count, recordBytes, position, length))
        return true;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "%s: %u records do not fit the message", what,
                             static_cast<unsigned>(count));
    return false;
}

void OpenRefusedAlert(TownScene& town)
{
    if (AlertPopupUI* alert = AlertPopupUI::OpenAlertPopup(
            &town, ReferenceManager::Language.GetString(kRefusedText), nullptr, 0))
        alert->SetIconRect(kRefusedIcon);
}

// Reads the fields in wire order and stops at the first that fails, which leaves the record half
// filled; the caller then deletes it.
bool ReadHeroRecord(Reader& in, TopInfor& r)
{
    // The hero is one byte on the wire here, so it passes through a local; the other two record
    // readers fill usHero directly.
    std::uint8_t hero = 0;
    if (!in(hero))
        return false;
    r.usHero = hero;
    if (!in(r.uExp))
        return false;
    // The grade is not sent in this record but worked out from the experience, so uExp has to be
    // read first.
    r.btGrade = UtilGrade::GetGrade(r.uExp);
    return in(r.btMedal) && in(r.uKill) && in(r.uDeath) && in(r.uAssist) && in.Array(r.btCostume) &&
           in(r.btWeapon) && in(r.uUserSeq) && in.Text(r.szNickname) && in(r.btCountry);
}

// Unlike the hero record, this one brings its grade ready-made. The order of the chain is the wire
// order, so moving one field would misread the ones after it.
bool ReadBombRecord(Reader& in, TopBombInfo& r)
{
    return in(r.uUserSeq) && in(r.btGrade) && in.Text(r.szNickname) && in(r.btCountry) && in(r.usHero) &&
           in.Array(r.btCostume) && in(r.btWeapon) && in(r.uScore);
}

bool ReadBattleRoyalRecord(Reader& in, TopBRInfor& r)
{
    return in(r.uUserSeq) && in(r.btMedal) && in(r.btGrade) && in.Text(r.szNickname) && in(r.btCountry) &&
           in(r.usHero) && in.Array(r.btCostume) && in(r.btWeapon) && in(r.uScore);
}

// A platform of 0 takes the list of everyone, 4 and 5 that of the second platform group.
template <class List>
List* PickList(std::uint8_t platform, std::uint8_t sort, List* (*all)(unsigned char),
               List* (*other)(unsigned char))
{
    if (platform == kPlatformAll)
        return all(sort);
    if (platform == kPlatformSwitchA || platform == kPlatformSwitchB)
        return other(sort);
    // Platforms 1 to 3 and those above 5 have no list. The callers treat this null like one from a
    // getter: they log it and return.
    return nullptr;
}
} // namespace

void TownScene::RecvRankingList(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t platform = 0, hero = 0, count = 0;
    if (!in(platform) || !in(hero))
        return;
    // Hero 0 passes too, so the accepted range is 0 to 28.
    if (hero > kLastHero)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "ranking list: no list for hero %u",
                                 static_cast<unsigned>(hero));
        return;
    }
    if (!in(count) || !CountFits(count, kHeroRecordBytes, position, length, "ranking list"))
        return;
    // Every platform but 0 takes the second getter here; PickList, used by the bomb and
    // battle-royale handlers, accepts only 0, 4 and 5.
    CPList* list = platform == 0 ? Cloud::CharData::GetRankingTopUserInformations(hero)
                                 : Cloud::CharData::GetFlatformRankingTopUserInformations(hero);
    if (list == nullptr)
        return;
    RankingRecords::ClearHeroList(*list);
    for (int i = 0; i < count; ++i)
    {
        auto* record = new TopInfor();
        if (!ReadHeroRecord(in, *record))
        {
            // The list takes the record over only at AddTail, so a half-read one must be freed
            // here.
            delete record;
            return;
        }
        KeepOwnNickname(record->uUserSeq, record->szNickname);
        list->AddTail(record);
    }
    if (mediator)
        mediator->Notify(RankingUIEvent::RankingPageData, pf::Variant(hero));
}

void TownScene::RecvRankingNotify(const char* data, int length, int position)
{
    std::uint8_t value = 0;
    // GetDataFromPacket returns true on failure, the opposite of the Reader calls around it.
    if (GetDataFromPacket(value, data, position, length))
        return;
    if (mediator)
        mediator->Notify(RankingUIEvent::ShowRankingHome, pf::Variant(value));
    CloseLoadingPopup();
}

void TownScene::RecvLeagueRankingList(const char* data, int length, int position)
{
    std::uint8_t count = 0;
    if (GetDataFromPacket(count, data, position, length) ||
        !CountFits(count, kLeagueRecordBytes, position, length, "league ranking list"))
        return;
    auto& list = *Cloud::CharData::GetLeagueMatchRankingTopUserInformations();
    RankingRecords::ClearLeagueList(list);
    for (int i = 0; i < count; ++i)
    {
        // Each record goes into a local buffer first, so nothing has been allocated yet when a
        // read fails.
        std::uint8_t bytes[kLeagueRecordBytes];
        if (GetDataFromPacket(bytes, static_cast<int>(kLeagueRecordBytes), data, position, length))
            return;
        auto* record = new LeagueMatch::Ranking::Data();
        std::memcpy(record, bytes, sizeof(bytes));
        // The copied names may fill their arrays to the last byte; forcing a terminator keeps
        // later string reads inside them.
        record->szNickname[sizeof(record->szNickname) - 1] = '\0';
        record->szGuildName[sizeof(record->szGuildName) - 1] = '\0';
        list.push_back(record);
    }
    if (mediator)
        UIEvent::Notify(this, mediator, RankingUIEvent::StarLeagueRankData, {});
}

void TownScene::RecvBombRankingList(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t sort = 0, platform = 0, count = 0;
    if (!in(sort))
        return;
    // Tested before the platform is read, so a refusal may consist of this one byte.
    if (sort == kSortRefused)
    {
        OpenRefusedAlert(*this);
        return;
    }
    if (!in(platform))
        return;
    std::vector<TopBombInfo*>* list =
        PickList(platform, sort, &Cloud::CharData::GetBombRankingTopUserInformations,
                 &Cloud::CharData::GetSwitchPlatformBombRankingTopUserInformations);
    if (list == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "bomb ranking list: no list for sort %u, platform %u",
                                 static_cast<unsigned>(sort), static_cast<unsigned>(platform));
        return;
    }
    if (!in(count) || !CountFits(count, kBombRecordBytes, position, length, "bomb ranking list"))
        return;
    // The place is kept only for a sort the account's record has room for.
    int* place = nullptr;
    MyClientData& me = *Common::GetMyClientData();
    // Sorts 0, 1 and 2 map to iBombRecord[1], [2] and [3]; the second test keeps the index inside
    // the array. For another sort place stays null and only the list is filled.
    if (sort < kBombPlaceCount && kBombPlaceFirst + sort < std::size(me.iBombRecord))
        place = &me.iBombRecord[kBombPlaceFirst + sort];
    RankingRecords::ClearBombList(*list);
    // Reset before the loop, so an account missing from the new list counts as not ranked instead
    // of keeping its former place.
    if (place)
        *place = static_cast<int>(kNotRanked);
    for (int i = 0; i < count; ++i)
    {
        auto* record = new TopBombInfo();
        if (!ReadBombRecord(in, *record))
        {
            delete record;
            return;
        }
        if (IsAccount(record->uUserSeq))
        {
            KeepOwnNickname(record->uUserSeq, record->szNickname);
            // Keeps the first hit. With the account at indexes 2 and 7, 10001 > 2 stores place 3,
            // and later 3 > 7 is false, so 3 stays.
            if (place && static_cast<std::uint32_t>(*place) > static_cast<std::uint32_t>(i))
                *place = i + 1;
        }
        list->push_back(record);
    }
    if (mediator)
        mediator->Notify(RankingUIEvent::BombRankData, pf::Variant(sort));
}

// Follows the same steps as the bomb list, but keeps no place for the account.
void TownScene::RecvBattleRoyalRankingList(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t sort = 0, platform = 0, count = 0;
    if (!in(sort))
        return;
    if (sort == kSortRefused)
    {
        OpenRefusedAlert(*this);
        return;
    }
    if (!in(platform))
        return;
    CPList* list = PickList(platform, sort, &Cloud::CharData::GetBattleRoyalRankingTopUserInformations,
                            &Cloud::CharData::GetSwitchPlatformBattleRoyalRankingTopUserInformations);
    if (list == nullptr)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag,
                                 "battle-royale ranking list: no list for sort %u, platform %u",
                                 static_cast<unsigned>(sort), static_cast<unsigned>(platform));
        return;
    }
    if (!in(count) ||
        !CountFits(count, kBattleRoyalRecordBytes, position, length, "battle-royale ranking list"))
        return;
    RankingRecords::ClearBattleRoyalList(*list);
    for (int i = 0; i < count; ++i)
    {
        auto* record = new TopBRInfor();
        if (!ReadBattleRoyalRecord(in, *record))
        {
            delete record;
            return;
        }
        KeepOwnNickname(record->uUserSeq, record->szNickname);
        list->AddTail(record);
    }
    if (mediator)
        mediator->Notify(RankingUIEvent::BattleRoyalRankData, pf::Variant(sort));
}
