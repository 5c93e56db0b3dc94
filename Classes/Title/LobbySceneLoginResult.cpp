// The login result: an error message, or the whole account snapshot and the way into the town.
#include "Title/LobbyScene.h"

#include "Ads/AdManager.h"
#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Clan/GuildMgr.h"
#include "Cloud/GUIData.h"
#include "Cloud/NetData.h"
#include "Cloud/PurchaseData.h"
#include "Common/MyClient.h"
#include "Common/MyClientData.h"
#include "Events/EventMgr.h"
#include "Events/MissionMgr.h"
#include "Events/PassMgr.h"
#include "Guide/GuideSystem.h"
#include "Network/SystemPacketSend.h"
#include "Network/TCPSocketManager.h"
#include "Ranking/LeagueGrade.h"
#include "Reference/ReferenceManager.h"
#include "Social/Communication.h"
#include "UI/Lobby/UIPopupSelectCountry.h"
#include "UtilFunction/UtilChar.h"
#include "UtilFunction/UtilGrade.h"
#include "UtilFunction/UtilItem.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Device.h"
#include "pf/Prefs.h"

#include <cstring>
#include <string>

namespace
{
// Hero numbers run from 1 to 28 and their records are stored at number minus one.
constexpr int kHeroes = 28;
// Heroes that the all-heroes flag gives a record of their own.
constexpr int kAllHeroesUpTo = 27;
// Read in reverse: while this event is open, AfterLogin makes no pass or mission requests.
constexpr int kEventPassOff = 200;
constexpr int kEventAdsOn = 20;
constexpr int kClanCostumeSlots = 5;

// Ties a result code to the number of its text and to the mode the message is shown with.
struct ErrorRow
{
    int code;
    int text;
    int mode;
};
// Code 4, for example, shows text 3 in mode 1. None of these codes appears in the switch of
// RecvLoginResult, so a row added here for one of those would take it over.
constexpr ErrorRow kErrors[] = {{2, 185, 28}, {4, 3, 1},     {6, 48, 6},    {8, 191, 28},
                                {9, 190, 28}, {12, 186, 28}, {15, 188, 28}, {17, 189, 28}};
} // namespace

// Sorts the result codes: those in the table show a message, a few close a connection or are
// dropped, and 1 and 103 go on to the account snapshot and AfterLogin.
void LobbyScene::RecvLoginResult(int tag, const char* data, int length, int position)
{
    // The title's own overlay, whatever the code and whichever connection: a town above keeps its.
    CloseLoadingPopup();
    std::int8_t code = 0;
    if (GetDataFromPacket(reinterpret_cast<char&>(code), data, position, length))
        return;
    for (const ErrorRow& row : kErrors)
        if (row.code == code)
        {
            SetMessageOn(ReferenceManager::Language.GetString(row.text), row.mode, false, false, true);
            return;
        }
    TCPSocketManager* sockets = Cloud::NetData::GetTCPSocketManager();
    switch (code)
    {
    // The two codes that count as a login; both are followed by the same snapshot.
    case 1:
    case 103:
        break;
    // Code 5 carries a user number, which is stored in the account and also put into the message
    // text.
    case 5:
    {
        std::uint32_t user = 0;
        if (GetDataFromPacket(user, data, position, length))
            return;
        Common::GetMyClientData()->uUserSeq = user;
        // The text is data: a slot it cannot fill leaves it as it stands.
        const std::string text = UtilLanguage::Format(ReferenceManager::Language.GetString(187), user);
        SetMessageOn(text.c_str(), 28, false, false, true);
        return;
    }
    // Codes 16 and 18 end only the side connection they belong to, guild or battle royale, and
    // show no message.
    case 16:
        if (sockets != nullptr)
            sockets->disconnect(kNetGuild);
        return;
    case 18:
        if (sockets != nullptr)
            sockets->disconnect(kNetBattleRoyal);
        return;
    case 24:
    {
        std::uint8_t unused = 0;
        GetDataFromPacket(unused, data, position, length);
        return;
    }
    default:
        return;
    }

    // Switched on before AfterLogin sends its first requests.
    if (sockets != nullptr)
        sockets->SetAlwaysEncode(tag, true);
    // A cut snapshot ends the login here. What was read before the cut stays in the account, but
    // no town is requested.
    if (!ReadAccountSnapshot(data, length, position))
        return;
    AfterLogin(tag);
}

// Reads the account field by field into the shared client data and the managers. The message has
// no field tags: the order of the calls and the type of each target decide what is read, so
// changing the type of a member shifts everything behind it.
bool LobbyScene::ReadAccountSnapshot(const char* data, int length, int& position)
{
    MyClientData& me = *Common::GetMyClientData();
    // Each reader answers whether the field fitted.
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    const auto text = [&](char* out, int n) { return !GetDataFromPacket(out, n, data, position, length); };
    // Moves past n bytes that have no use here. They are read singly, so the end of the message is
    // noticed at the exact byte.
    const auto skip = [&](int n)
    {
        for (int i = 0; i < n; ++i)
        {
            std::uint8_t b = 0;
            if (!rd(b))
                return false;
        }
        return true;
    };

    // Identity and guide.
    if (!rd(me.uUserSeq) || !text(me.szNickname, 37))
        return false;
    // All 37 bytes come from the message, so the terminator is set before the nickname is used as
    // text.
    me.szNickname[36] = '\0';
    UtilChar::CheckEmptyAndThenInsertDefaultNickname(me.szNickname);
    if (!rd(me.btFreeNicknameChange) || !rd(me.bIdentity))
        return false;
    // The platform byte and id are in the message only when this flag is set. AfterLogin looks at
    // the same flag to choose the next step.
    if (me.bIdentity)
    {
        if (!rd(me.btPlatform[0]) || !text(me.szPlatformID, 51))
            return false;
        me.szPlatformID[50] = '\0';
    }
    std::uint8_t guideStage = 0, guideGames = 0, guideEndGames = 0;
    std::uint16_t guideBits = 0;
    std::int64_t guideEnd = 0;
    if (!rd(me.usAccountValue) || !rd(me.btCountry) || !rd(me.bAllCharOpen) || !rd(me.llCreateTime) ||
        !rd(guideStage) || !rd(guideGames) || !rd(guideBits) || !rd(guideEnd))
        return false;
    GuideSystem::SetGuideInfo(guideStage, 1, guideBits);
    GuideSystem::SetGuideEndDate(guideEnd);
    GuideSystem::SetGameCount(guideGames);
    GuideSystem::SetPackageAvailable();
    // This count stands apart from the other guide fields on the wire and is therefore read and
    // handed over separately.
    if (!rd(guideEndGames))
        return false;
    GuideSystem::SetEndGameCount(guideEndGames);

    // Boosters and advertisement timers.
    for (auto& v : me.usExpBooster)
        if (!rd(v))
            return false;
    for (auto& v : me.usGoldBooster)
        if (!rd(v))
            return false;
    // Only the lobby and battle-royale slots come here; the two shop slots follow much later,
    // after the login counters.
    for (eAdSlot slot : {AD_SLOT_LOBBY, AD_SLOT_BATTLE_ROYAL})
        if (!rd(me.stAd[slot].llNextTime) || !rd(me.stAd[slot].btCount))
            return false;

    // Event schedule.
    EventMgr* events = EventMgr::getInstance();
    std::uint8_t count = 0;
    if (!rd(count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        EventInfor e;
        // The number and the cooldown are read at their wire widths, 16 and 32 bits, and only then
        // assigned to the event's own fields. Reading straight into those could take a different
        // number of bytes.
        std::uint16_t id = 0;
        std::uint32_t cooldown = 0;
        if (!rd(id) || !rd(e.llStartTime) || !rd(e.llEndTime) || !rd(cooldown) || !rd(e.uDailyStart) ||
            !rd(e.uDailyEnd) || !rd(e.bDailyWindow) || !rd(e.uUseLimit) || !rd(e.iParam[0]) ||
            !rd(e.iParam[1]) || !rd(e.fParam) || !rd(e.bPlayerRecord))
            return false;
        e.iEvent = id;
        e.llCoolTime = cooldown;
        events->AddEventList(e, true);
    }
    // The second list holds the player's own use of the events, with a count of its own.
    if (!rd(count))
        return false;
    for (int i = 0; i < count; ++i)
    {
        PlayerEventInfor p;
        std::uint16_t id = 0;
        if (!rd(id) || !rd(p.uUseCount) || !rd(p.llLastUseTime))
            return false;
        p.iEvent = id;
        events->AddPlayerEventList(p);
    }

    // Wallet, daily gift and rankings.
    std::uint8_t giftSpan[3] = {};
    if (!rd(me.iEventMoney) || !rd(me.btDailyGiftCount) || !rd(me.bDailyGift) || !rd(giftSpan[0]) ||
        !rd(giftSpan[1]) || !rd(giftSpan[2]))
        return false;
    // The server sends the time left as hours, minutes and seconds, which is added to the local
    // clock. For 1, 30 and 15 that is 3600 + 1800 + 15 = 5415 seconds from now.
    me.llNextDailyGift = pf::Clock::Get().WallSeconds() + giftSpan[0] * 3600 + giftSpan[1] * 60 + giftSpan[2];
    std::uint32_t best[2] = {};
    if (!skip(1) || !rd(best[0]) || !rd(best[1]))
        return false;
    me.iBestCharValue[0] = static_cast<int>(best[0]);
    me.iBestCharValue[1] = static_cast<int>(best[1]);
    if (!rd(me.btStarSeasonState) || !rd(me.usLeagueSeason) || !rd(me.btStarValue) || !rd(me.btStarRegion) ||
        !rd(me.usStarValue) || !rd(me.btStarReward) || !rd(me.btLeagueButton) || !rd(me.usLeagueRating))
        return false;
    // The grade is not in the message; it is worked out from the rating just read.
    me.btLeagueGrade = LeagueMatch::Grade::GetGrade(me.usLeagueRating);
    if (!rd(me.uStarEarn) || !rd(me.uStarSpend) || !rd(me.ulStarLeagueMedal[0]) ||
        !rd(me.ulStarLeagueMedal[1]))
        return false;
    for (int i = 0; i < 3; ++i)
    {
        std::uint32_t v = 0;
        if (!rd(v))
            return false;
        me.iLeagueRecord[i] = static_cast<int>(v);
    }
    // The twelve bytes between the league values and the penalties are passed over; the penalties
    // are found only by counting them exactly.
    if (!rd(me.btLeagueValue[0]) || !rd(me.btLeagueValue[1]) || !skip(12) || !rd(me.btPenalty[0]) ||
        !rd(me.btPenalty[1]) || !rd(me.llPenaltyTime))
        return false;
    // Battle-royale records come in two groups of five, each last value first.
    for (int i = 0; i < 10; ++i)
    {
        std::uint32_t v = 0;
        if (!rd(v))
            return false;
        // Mirrors the position inside each group: i = 0 goes to index 4 and i = 4 to index 0,
        // while i = 5 goes to 9 and i = 9 to 5.
        me.iBattleRoyalRecord[(i / 5) * 5 + 4 - i % 5] = static_cast<int>(v);
    }
    // The first eight values of the bomb record; the rest are the ranking window's.
    constexpr int kLoginBombRecordCount = 8;
    for (int i = 0; i < kLoginBombRecordCount; ++i)
    {
        std::uint32_t u = 0;
        if (!rd(u))
            return false;
        me.iBombRecord[i] = static_cast<int>(u);
    }
    std::uint8_t joinToday = 0, dailyBonus = 0;
    std::uint32_t loginCount = 0;
    if (!rd(joinToday) || !rd(loginCount) || !rd(dailyBonus))
        return false;
    Cloud::NetData::SetJoinToday(joinToday);
    Cloud::NetData::SetLoginCount(loginCount);
    Cloud::NetData::SetDailyBonusState(dailyBonus);
    for (eAdSlot slot : {AD_SLOT_SHOP_1, AD_SLOT_SHOP_2})
        if (!rd(me.stAd[slot].llNextTime) || !rd(me.stAd[slot].btCount))
            return false;
    // The date is read only to get past it; the server time behind it is the value that is used.
    _SYSTEMTIME unusedDate{};
    std::int64_t serverTime = 0;
    if (!rd(unusedDate) || !rd(serverTime))
        return false;
    // The event and advertisement managers both get the server's time, so they do not depend on
    // the clock of the device.
    events->SetServerTime(serverTime);
    if (Korvanta::AdManager* ads = Cloud::PurchaseData::GetAdManager())
        ads->SetServerTime(serverTime);
    // The event is looked up after both the event list and the server time have been handed over.
    // The answer is kept in the preferences.
    pf::Prefs::Get().SetBool("MEA", events->IsOpen(static_cast<eEVENT_NAME>(kEventAdsOn)));
    if (!rd(me.btCurrentChar))
        return false;
    Cloud::GUIData::SetSelectedCharacterIndex(me.btCurrentChar);
    // The table fixes the wire order of the nine amounts. Diamond and gold values alternate in it,
    // so it must not be regrouped by currency.
    int* wallet[9] = {&me.iDiaBase,        &me.iDiaEarn,         &me.iGoldEarn,
                      &me.iDiaSpend,       &me.iGoldSpend,       &me.iGuildMoneyBase,
                      &me.iGuildMoneyEarn, &me.iGuildMoneySpend, &me.iGuildValue};
    for (int* v : wallet)
        if (!rd(*v))
            return false;
    // Called once all nine amounts are in place, so the money is not worked out from a mixture of
    // old and new values.
    Common::MyClient::UpdateMoney();
    // 5 + 14 * 9 makes 131 bytes that are passed over before the heroes begin.
    if (!skip(5 + 14 * 9))
        return false;

    // Heroes.
    UtilChar::InitMyCharacterInfo();
    std::uint8_t heroBlocks = 0;
    if (!rd(me.btFriendMax) || !rd(heroBlocks))
        return false;
    me.btCharCount = heroBlocks;
    // A new login starts from no costume options; the town keeps them across matches.
    for (auto& hero : me.mapCostumeOption)
        for (auto& part : hero)
            part.clear();
    // Indexed by the hero number itself, hence the extra element; index 0 stays unused.
    bool received[kHeroes + 1] = {};
    for (int i = 0; i < heroBlocks; ++i)
    {
        std::uint8_t hero = 0;
        if (!ReadHeroBlock(me.btCurrentChar, data, length, position, hero))
            return false;
        // A number outside the range was read into scratch storage and has no place in this array,
        // so it is not marked.
        if (hero >= 1 && hero <= kHeroes)
            received[hero] = true;
    }
    // With all heroes open, numbers 1 to 27 that had no block get a fresh record. Hero 28 is left
    // out and depends on a block of its own.
    if (me.bAllCharOpen)
        for (int hero = 1; hero <= kAllHeroesUpTo; ++hero)
            if (!received[hero])
            {
                GameRecord& r = me.stRecord[hero - 1];
                r = GameRecord();
                // The record was just emptied, so the hero number goes back in before the default
                // loadout is chosen for it.
                r.btChar = static_cast<unsigned char>(hero);
                UtilChar::SetDefaultLoadout(r);
            }

    // Clan and class packages.
    MyGuildInfor& clan = me.stGuild;
    if (!rd(clan.uGuildNo))
        return false;
    pf::Prefs& prefs = pf::Prefs::Get();
    // Clan number 0 means that no clan fields follow. The unlocks and the rejoin flag are reset
    // here, since values from an earlier login would otherwise stay and send AfterLogin into a
    // clan match.
    if (clan.uGuildNo == 0)
    {
        UtilItem::ResetUnlockedGuildItems(clan);
        clan.bReJoin = false;
    }
    else
    {
        // The two preferences are only set to true here and not cleared for a player without a
        // clan, so they tell that there once was one.
        prefs.SetBool("GJ", true);
        std::uint8_t rejoin = 0;
        // The clan's unlock set: the two weapon words, each costume slot's pair (numbers 1-64,
        // then 65-128), the grenades.
        if (!rd(clan.btGrade) || !rd(clan.ulUnlock[0]) || !rd(clan.ulUnlock[1]))
            return false;
        // Costume slot 0 fills words 2 and 7, slot 4 fills words 6 and 11. The weapons hold words
        // 0 and 1 and the grenades word 12. The two words of a slot are adjacent on the wire but
        // not in the array.
        for (int slot = 0; slot < kClanCostumeSlots; ++slot)
            if (!rd(clan.ulUnlock[2 + slot]) || !rd(clan.ulUnlock[2 + kClanCostumeSlots + slot]))
                return false;
        if (!rd(clan.ulUnlock[12]) || !rd(clan.btFlag))
            return false;
        if (clan.btFlag != 0)
            prefs.SetBool("GC", true);
        if (!rd(clan.uValue) || !rd(rejoin))
            return false;
        clan.bReJoin = rejoin != 0;
    }
    // Read back on both paths, so a player without a clan also gets the state stored earlier.
    me.bStoredGC = prefs.GetBool("GC", false);
    me.bStoredGJ = prefs.GetBool("GJ", false);
    std::uint64_t packages[2] = {};
    if (!rd(packages[0]) || !rd(packages[1]))
        return false;
    Common::ClassPackage::SetGetCPackage(0, packages[0]);
    Common::ClassPackage::SetGetCPackage(1, packages[1]);
    // The extra byte is expected on the default server only; elsewhere the short circuit leaves
    // the position alone.
    if (Cloud::NetData::IsDefaultServer() && !skip(1))
        return false;
    return true;
}

// Reads one hero block and reports its number through hero. The caller reads btCurrentChar before
// the blocks and passes it as selectedHero.
bool LobbyScene::ReadHeroBlock(unsigned char selectedHero, const char* data, int length, int& position,
                               std::uint8_t& hero)
{
    const auto rd = [&](auto& value) { return !GetDataFromPacket(value, data, position, length); };
    // A hero number outside 1-28 is read into a scratch record and dropped.
    GameRecord scratch;
    // Matches the type of one entry of mapCostumeOption, so the same reference can stand for
    // either.
    std::map<unsigned char, unsigned char> scratchOptions[5];
    if (!rd(hero))
        return false;
    const bool known = hero >= 1 && hero <= kHeroes;
    MyClientData& me = *Common::GetMyClientData();
    // The target is chosen once and the block is then read in full either way. Skipping an unknown
    // hero early would leave the position in the middle of its block.
    GameRecord& r = known ? me.stRecord[hero - 1] : scratch;
    auto& options = known ? me.mapCostumeOption[hero - 1] : scratchOptions;
    r.btChar = hero;
    std::uint32_t kills = 0, deaths = 0, assists = 0;
    if (!rd(r.bBuy) || !rd(r.uExp) || !rd(r.btMedal) || !rd(r.ulMedal[0]) || !rd(r.ulValueE) || !rd(kills) ||
        !rd(deaths) || !rd(assists))
        return false;
    // The grade is derived from the experience, not sent.
    r.btNormalGrade = UtilGrade::GetGrade(r.uExp);
    r.uStatistic[0] = kills;
    r.uStatistic[1] = deaths;
    r.uStatistic[2] = assists;
    for (auto& c : r.btCostume)
        if (!rd(c))
            return false;
    if (!rd(r.btWeapon1) || !rd(r.btWeapon2) || !rd(r.ulWeapon1[0]) || !rd(r.ulWeapon1[1]) ||
        !rd(r.ulWeapon2))
        return false;
    // On the wire the kind is the outer loop and the group the inner one, while the array is
    // indexed group first. The second of the 20 values therefore goes to ulCostume[1][0].
    for (int kind = 0; kind < 5; ++kind)
        for (int group = 0; group < 4; ++group)
            if (!rd(r.ulCostume[group][kind]))
                return false;
    if (!rd(r.btThrow))
        return false;
    for (auto& v : r.usThrowCount)
        if (!rd(v))
            return false;
    for (int kind = 0; kind < 5; ++kind)
    {
        std::uint8_t n = 0;
        if (!rd(n))
            return false;
        for (int i = 0; i < n; ++i)
        {
            std::uint8_t item = 0, value = 0;
            if (!rd(item) || !rd(value))
                return false;
            // If an item is listed twice within a kind, the later value replaces the earlier one.
            options[kind][item] = value;
            // The option in use is set only for the selected hero and the costume being worn. That
            // comparison needs btCostume, which was read further up in the block.
            if (hero == selectedHero && item == r.btCostume[kind])
                r.btCostumeOption[kind] = value;
        }
    }
    std::uint64_t communication[3] = {};
    std::uint64_t rewards[2] = {};
    if (!rd(communication[0]) || !rd(communication[1]) || !rd(communication[2]) || !rd(rewards[0]) ||
        !rd(rewards[1]))
        return false;
    // Nothing is passed on for an unknown number, for which hero - 1 would not be a valid index.
    if (known)
    {
        Communication* box = Communication::GetInstance();
        // The three words do not come in the order of their kinds: the first belongs to kind 2,
        // the second to 0 and the third to 1.
        box->SetUserCommunicationBit(hero, 2, communication[0]);
        box->SetUserCommunicationBit(hero, 0, communication[1]);
        box->SetUserCommunicationBit(hero, 1, communication[2]);
        // The package rewards count heroes from zero, whereas the communication bits above take
        // the hero number as it is.
        Common::ClassPackage::SetGetCPackageRewardForEachChar(0, static_cast<unsigned char>(hero - 1),
                                                              rewards[0]);
        Common::ClassPackage::SetGetCPackageRewardForEachChar(1, static_cast<unsigned char>(hero - 1),
                                                              rewards[1]);
    }
    return true;
}

// Chooses one of three ways on: back into a running clan match, the country choice, or straight to
// the town. The requests after that choice are made on all three.
void LobbyScene::AfterLogin(int /*tag*/)
{
    MyClientData& me = *Common::GetMyClientData();
    // The rejoin is tested first, so a running clan match goes before the country choice.
    if (me.stGuild.bReJoin)
    {
        GuildMgr::getInstance()->SetIsReJoin(true);
        // The running match is played again: the title and the battle read it as a clan match.
        GuildMgr::getInstance()->SetIsGuildMatch(true);
        SystemPacketSend::ClanMatchReJoin();
    }
    else if (me.bIdentity || me.btCountry == 0)
    {
        GameSoundMgr::s_inst.Play2D("popup01.ogg", 1.0f, false, 1.0f, 0.0f);
        if (m_pSelectCountry != nullptr)
            m_pSelectCountry->ShowSelectCountryPopup(UIPopupSelectCountry::CallerType::Login,
                                                     UIPopupSelectCountry::kDefaultZOrder);
    }
    else
    {
        // The clan item locks are asked for before the town, so that request is already on its way
        // when the town is entered.
        SystemPacketSend::ClanItemLocks();
        SystemPacketSend::EnterTown(me.btCurrentChar, false, 0);
    }
    SystemPacketSend::HashCodeCheck();
    UtilChar::InitGameTeamInfo();
    EventMgr* events = EventMgr::getInstance();
    if (!events->IsOpen(static_cast<eEVENT_NAME>(kEventPassOff)))
    {
        PassMgr::GetInstance()->SendReqUserPassInfo(me.uUserSeq);
        // The mission manager gets the server time that ReadAccountSnapshot stored, and gets it
        // before the missions are loaded.
        MissionMgr::GetInstance()->SetServerTime(events->GetServerTime());
        MissionMgr::GetInstance()->LoadMission(0);
    }
}
