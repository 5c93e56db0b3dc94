// The clan manager's message handler: the opcode table, and the messages about clan records,
// members, money, level, rename, leaving and rankings.
#include "Clan/GuildMgr.h"

#include "App/CommonFunc.h"
#include "App/GameSoundMgr.h"
#include "Cloud/MapData.h"
#include "Common/MyClient.h"
#include "Reference/ReferenceManager.h"
#include "Town/TownScene.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Foundation/Event/Town/UIEvent.h"
#include "UI/Foundation/UIMediatorTown.h"
#include "UI/Town/UIAlert.h"
#include "UtilFunction/UtilGUI.h"
#include "UtilFunction/UtilItem.h"

#include "pf/Device.h"

#include <cstring>
#include <set>

namespace
{
using Tag = UITag::Town;
constexpr const char* kLogTag = "GuildMgr";
// Used for both a refused rename and a refused name on creation, so changing this id alters both
// warnings.
constexpr int kLangNameRefused = 41;
constexpr int kLangCreateFailed = 18;
constexpr int kLangLeaveRefused = 16;
constexpr int kLangLeft = 40;
constexpr int kLangNoSuchClan = 525;
constexpr int kLangItemUnlocked = 531;
constexpr int kLangGradeMaster = 90045;
constexpr int kLangGradeSubMaster = 90046;
constexpr int kLangGradeMember = 90047;
constexpr int kLangGradeChanged = 90050;
constexpr int kLeaveMessageMode = 11;
constexpr std::uint8_t kViewClanWar = 2;
constexpr std::uint8_t kGradeMaster = 2;
// Arrives in the sort byte in place of a real sort; RecvRanking must test it before the range
// check, which would reject 255 as well.
constexpr std::uint8_t kSortRefused = 255;
// Wire size of one member entry: 4 for the user sequence, then the 104 ReadMember takes (37
// nickname, 2 country and grade, 12 figures of 4 = 48, 16 logout time, 1 online flag). Change it
// together with ReadMember, or the size check in RecvMemberList no longer matches what is read.
constexpr std::uint64_t kMemberEntryBytes = 108;
// The 44 bytes of ReadRankHead (4 clan number, 3 single bytes, 37 name) plus a 4-byte value.
constexpr std::uint64_t kRankEntryBytes = 48;
// The head alone: the player's own entry comes without a value when its rank is 0.
constexpr std::uint64_t kOwnRankEntryBytes = 44;
// Where each unlocked-item word of the detail block goes in a record's 13 words.
constexpr int kDetailUnlockWord[9] = {0, 1, 2, 7, 3, 8, 4, 9, 12};

// Bounds-checked reads under one cursor; each call is true when the field was there.
class Reader
{
public:
    // The cursor is held by reference, so reads advance the caller's variable. Two readers built
    // on the same variable continue one after the other, which RecvInfo and ReadOwnOrJoinState
    // rely on.
    Reader(PacketReceiver& receiver, const char* data, int length, int& cursor)
        : m_receiver(receiver), m_data(data), m_length(length), m_cursor(cursor)
    {
    }
    template <class T> bool operator()(T& out)
    {
        // GetDataFromPacket returns true on failure, hence the negation.
        return !m_receiver.GetDataFromPacket(out, m_data, m_cursor, m_length);
    }
    template <std::size_t N> bool Text(char (&out)[N])
    {
        // Reads into a local block first, so a failed read leaves the target as it was.
        char text[N];
        if (m_receiver.GetDataFromPacket(text, static_cast<int>(N), m_data, m_cursor, m_length))
            return false;
        // The wire block need not end in a zero. Forcing one keeps at most N - 1 characters, 36
        // for a 37-byte name.
        text[N - 1] = '\0';
        std::memcpy(out, text, N);
        return true;
    }
    template <std::size_t N> bool Text(std::string& out)
    {
        // Goes through the array overload, so the string is built from a terminated block of N
        // wire bytes and stays unchanged on failure.
        char text[N];
        if (!Text(text))
            return false;
        out = text;
        return true;
    }
    int Cursor() const { return m_cursor; }
    int Length() const { return m_length; }

private:
    PacketReceiver& m_receiver;
    const char* m_data;
    int m_length;
    int& m_cursor;
};

TownScene* Town()
{
    // Null when there is no town mediator. The helpers below test this before they touch the
    // mediator, so message handlers may run outside the town.
    return TownScene::mediator != nullptr ? Cloud::MapData::GetTownScene() : nullptr;
}

void ClanEvent(ClanUIEvent event, pf::VariantList&& values = {})
{
    // Without a town the event is dropped, not queued. Handlers therefore store their data first
    // and notify afterwards.
    if (TownScene* town = Town())
        UIEvent::Notify<ClanUIEvent>(town, TownScene::mediator, event, std::move(values));
}

bool Displayed(Tag tag)
{
    return Town() != nullptr && TownScene::mediator->IsDisplayed(tag);
}

void Hide(Tag tag)
{
    if (Town() != nullptr)
        TownScene::mediator->Hide(tag);
}

// Only asked while the town stands with its clan main window.
UIClanMain_Renewal* ClanMain()
{
    return TownScene::mediator->GetValidUI<UIClanMain_Renewal>(Tag::UIClanMain_Renewal);
}

void CloseLoading()
{
    if (TownScene* town = Town())
        town->CloseLoadingPopup();
}

void Alert(pf::SceneNode* titleIcon, pf::SceneNode* mainIcon, const std::string& text)
{
    if (Town() != nullptr)
        TownScene::mediator->ShowAlertPopup(stAlert(titleIcon, mainIcon, nullptr, text, 1, {}, "OK"));
}

void WarningAlert(int textId)
{
    // Tested here as well as in Alert, so that the sprite and the text are not fetched when there
    // is nowhere to show them.
    if (Town() != nullptr)
        Alert(UtilGUI::GetWarningSprite(), nullptr, ReferenceManager::Language.GetString(textId));
}

// The money sound, unless the player muted sound effects.
void MoneySound()
{
    if (!Common::GetMyClientData()->bEffectOff)
        GameSoundMgr::s_inst.Play2D("cash_charge.ogg");
}

unsigned int OwnClan()
{
    return Common::GetMyClientData()->stGuild.uGuildNo;
}

// The clan fields of the player's own clan state that leaving or dissolving clears.
void ClearOwnClan()
{
    MyGuildInfor& own = Common::GetMyClientData()->stGuild;
    // From here on OwnClan() returns 0, so a caller that still needs the old number has to take it
    // beforehand, as RecvLeave does.
    own.uGuildNo = 0;
    UtilItem::ResetUnlockedGuildItems(own);
    own.btMarkVersion = 0;
    own.btGrade = 0;
    own.uFigure[0] = 0;
    own.uFigure[1] = 0;
    own.btMatchTeam = 0;
    own.btMatchSlot = 0;
}

bool ReadDetail(Reader& in, GuildRecord& r)
{
    // The chain follows the wire order and stops at the first missing field. Fields go straight
    // into the record, so a short body leaves the earlier ones already updated.
    if (!in(r.btLevel) || !in.Text(r.szName) || !in(r.btCountry) || !in(r.btMarkVersion) ||
        !in.Text(r.szIntroduce) || !in(r.uExp) || !in(r.uLeaguePoint) || !in(r.uWin) || !in(r.uLose) ||
        !in(r.uKill) || !in(r.uDeath) || !in(r.uAssist) || !in(r.uMoney))
        return false;
    // The words arrive in table order: the fourth goes to ulUnlock[7] and the fifth to
    // ulUnlock[3], since the first three costume slots come as pairs of low and high halves.
    // Indexes 5, 6, 10 and 11, the costume slots 3 and 4, are not in the message and keep their
    // values.
    for (const int word : kDetailUnlockWord)
        if (!in(r.ulUnlock[word]))
            return false;
    return in(r.bJoinBlocked);
}

bool ReadOwnMember(Reader& in, GuildMemberRecord& m)
{
    // A shorter layout than ReadMember: country, grade, donation, uFigureF, last logout and online
    // flag are absent and keep what the record already holds.
    return in.Text<37>(m.strNickname) && in(m.uFigureA) && in(m.uFigureB) && in(m.uKill) && in(m.uDeath) &&
           in(m.uAssist) && in(m.uWin) && in(m.uLose) && in(m.uFigureC) && in(m.uFigureD) && in(m.uFigureE);
}

bool ReadMember(Reader& in, GuildMemberRecord& m)
{
    // The caller has already read the user sequence, which it needs to find or create the record.
    // This order is the wire order and differs from the order of the struct's fields.
    return in.Text<37>(m.strNickname) && in(m.btCountry) && in(m.btGrade) && in(m.uFigureA) &&
           in(m.uFigureB) && in(m.uKill) && in(m.uDeath) && in(m.uAssist) && in(m.uWin) && in(m.uLose) &&
           in(m.uFigureC) && in(m.uFigureD) && in(m.uFigureE) && in(m.uFigureF) && in(m.uDonation) &&
           in(m.stLastLogout) && in(m.bOnline);
}

bool ReadRankHead(Reader& in, TopClanInfor& e)
{
    // Stops before uValue, because the own entry at rank 0 has none; callers read the value
    // themselves when it is present.
    return in(e.uGuildNo) && in(e.btCountry) && in(e.btMarkVersion) && in(e.btLevel) && in.Text(e.szName);
}
} // namespace

// Picks the handler by opcode and returns false for one it does not know. True means the opcode
// was recognised, not that the body was good: the handlers here return silently on a short body.
// The clan-match cases instead pass on their handler's own result. Position is where the body
// starts.
bool GuildMgr::onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position)
{
    switch (opcode)
    {
    case 10:
        RecvMarkReport(tag, data, length, position);
        return true;
    case 171:
        RecvJoinList(tag, data, length, position);
        return true;
    case 172:
        RecvJoinRequestCount(tag, data, length, position);
        return true;
    case 173:
        RecvAck(data, length, position);
        return true;
    case 181:
        RecvRename(data, length, position);
        return true;
    case 202:
        RecvCreate(data, length, position);
        return true;
    case 203:
        RecvMarkImage(tag, data, length, position);
        return true;
    case 204:
        RecvMarkChange(tag, data, length, position);
        return true;
    case 205:
        RecvInvitation(tag, data, length, position);
        return true;
    case 206:
        RecvInviteResult(tag, data, length, position);
        return true;
    case 207:
        RecvLeave(data, length, position);
        return true;
    case 208:
        // Opcodes 208 and 221 share one handler; the flag tells it which of the two body layouts
        // to read.
        RecvInfo(data, length, position, false);
        return true;
    case 209:
        RecvMemberList(data, length, position);
        return true;
    case 210:
        RecvGrade(data, length, position);
        return true;
    case 211:
        RecvItemUnlock(data, length, position);
        return true;
    case 213:
        RecvLevelUp(data, length, position);
        return true;
    case 214:
        RecvDonation(data, length, position);
        return true;
    case 215:
        RecvRanking(data, length, position);
        return true;
    case 216:
        return RecvMatchTeamList(tag, data, length, position);
    case 217:
        return RecvMatchNotice(tag, data, length, position);
    case 218:
        return RecvMatchServer(tag, data, length, position);
    case 219:
        return RecvMatchConnect(tag, data, length, position);
    case 220:
        return RecvMatchReturn(tag, data, length, position);
    case 221:
        RecvInfo(data, length, position, true);
        return true;
    case 223:
    case 231:
        // Both opcodes share this handler, so the opcode is passed along too.
        return RecvMatchCancel(tag, data, length, position, opcode);
    case 232:
        RecvJoinWaitList(tag, data, length, position);
        return true;
    case 233:
        RecvJoinManageResult(tag, data, length, position);
        return true;
    case 234:
        RecvJoinRequestResult(tag, data, length, position);
        return true;
    case 236:
        RecvJoinBlock(data, length, position);
        return true;
    default:
        return false;
    }
}

void GuildMgr::RecvAck(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    // The value does not matter, but the byte must be there: an empty body leaves the loading
    // popup open.
    std::uint8_t unused = 0;
    if (!in(unused))
        return;
    CloseLoading();
}

// Result 0 is a refused name, 1 a lack of clan money, and anything else success. These paths end
// by sending ClanNameEditReady, while a short body or another clan's number returns before it.
void GuildMgr::RecvRename(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t result = 0;
    if (!in(result))
        return;
    if (result == 0)
        WarningAlert(kLangNameRefused);
    else if (result == 1)
        ClanEvent(ClanUIEvent::ClanNameNeedsMoney);
    else
    {
        // The third word is not used but must be present, or the rename is dropped before anything
        // changes.
        std::uint32_t clan = 0, money = 0, unused = 0;
        if (!in(clan) || !in(money) || !in(unused))
            return;
        if (clan != OwnClan())
            return;
        if (GuildRecord* own = findGuildRecord(clan))
        {
            own->uMoney = money;
            // The message carries no name. The new one is taken from szNewName, which must have
            // been filled in the record before the answer arrives, and is cleared afterwards.
            std::memcpy(own->szName, own->szNewName, sizeof own->szName);
            own->szName[sizeof own->szName - 1] = '\0';
            std::memset(own->szNewName, 0, sizeof own->szNewName);
            if (Displayed(Tag::UIClanMain_Renewal))
                ClanEvent(ClanUIEvent::ClanRecordUpdated, {std::uint32_t{clan}});
            Hide(Tag::UIPopupClanNameEdit);
            MoneySound();
        }
    }
    ClanEvent(ClanUIEvent::ClanNameEditReady, {false});
}

void GuildMgr::RecvCreate(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t result = 0;
    if (!in(result))
        return;
    if (result == 1)
    {
        WarningAlert(kLangNameRefused);
        return;
    }
    if (result != 0)
    {
        WarningAlert(kLangCreateFailed);
        return;
    }
    // Creation succeeded, so pending invitations go at once, even if the rest of the body turns
    // out short.
    m_listInvitation.clear();
    MyClientData& me = *Common::GetMyClientData();
    std::int32_t goldSpend = 0;
    std::uint32_t clan = 0;
    if (!in(goldSpend))
        return;
    // Replaces the running spend total, not a single cost; iGold is then worked out again from the
    // earn and spend totals.
    me.iGoldSpend = goldSpend;
    if (!in(clan))
        return;
    me.stGuild.uGuildNo = clan;
    me.iGold = Common::MyClient::SaturatedSum(me.iGoldEarn, 0, me.iGoldSpend);
    // The mark is not in the message: it is the default mark held by the manager. The creator
    // starts as master.
    me.stGuild.btMarkVersion = m_bySelectedDefaultMark;
    me.stGuild.btGrade = kGradeMaster;
    ClanEvent(ClanUIEvent::ShowJoinedClan);
    resetTopClanLoadedList();
}

// Code 4 is a refusal and changes nothing. Codes 1 to 3 end the membership: 1 shows the "left"
// alert, 2 sends ClanMainClosed, and 3 drops the whole clan record and resets the loaded rankings.
// Other codes only reach the reset of unlocked items at the end.
void GuildMgr::RecvLeave(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t code = 0;
    if (!in(code))
        return;
    if (code == 4)
    {
        if (TownScene* town = Town())
            town->SetMessageOn(ReferenceManager::Language.GetString(kLangLeaveRefused), kLeaveMessageMode,
                               false, false, true);
        return;
    }
    // Taken before ClearOwnClan zeroes it, as the removals below need the number.
    const unsigned int own = OwnClan();
    if (code >= 1 && code <= 3)
    {
        // The window is closed before the records are removed, because windows keep plain pointers
        // to them.
        if (isMyGuildInfoUIOpened())
        {
            ClanMain()->CleanUp();
            Hide(Tag::UIClanMain_Renewal);
        }
        // Code 3 removes the clan with its members; codes 1 and 2 keep the clan's record and take
        // out only the player.
        if (code == 3)
            removeGuildRecord(own);
        else
            removeGuildMember(findGuildRecord(own), Common::GetMyClientData()->uUserSeq);
        ClearOwnClan();
        if (code == 3)
        {
            ClanEvent(ClanUIEvent::HideClanMain);
            resetTopClanLoadedList();
        }
        else if (code == 1)
            Alert(UtilGUI::GetWarningSprite(), UtilGUI::GetBadgeSprite(),
                  ReferenceManager::Language.GetString(kLangLeft));
        else
            ClanEvent(ClanUIEvent::ClanMainClosed);
    }
    UtilItem::ResetUnlockedGuildItems(Common::GetMyClientData()->stGuild);
}

// Reads the tail of a clan info message, whose layout depends on the player's state. For their own
// clan it is the member count, two figures and their member entry; for a player without a clan,
// the join request state. For a member of another clan nothing is read and the result is true.
// False means the body ran short.
bool GuildMgr::ReadOwnOrJoinState(GuildRecord& record, const char* data, int length, int& position)
{
    Reader in(*this, data, length, position);
    MyClientData& me = *Common::GetMyClientData();
    const unsigned int own = me.stGuild.uGuildNo;
    if (own != 0 && own == record.uGuildNo)
    {
        std::uint8_t count = 0;
        // The second figure comes first on the wire and goes to uFigure[1].
        std::uint32_t second = 0, first = 0;
        if (!in(count))
            return false;
        record.btMemberCount = count;
        if (!in(second))
            return false;
        me.stGuild.uFigure[1] = second;
        if (!in(first))
            return false;
        me.stGuild.uFigure[0] = first;
        // The member list may not have arrived yet, so a missing own entry is created here and
        // given the country that ReadOwnMember does not read. It is added before the read, so the
        // clan record owns it even if the body is short; its grade stays 0 until a member list
        // sets it.
        GuildMemberRecord* member = findGuildMemberRecord(&record, me.uUserSeq);
        if (member == nullptr)
        {
            member = new GuildMemberRecord();
            member->uUserSeq = me.uUserSeq;
            member->strNickname = me.szNickname;
            member->btCountry = me.btCountry;
            addGuildMemberRecord(&record, member);
        }
        return ReadOwnMember(in, *member);
    }
    if (own == 0)
    {
        bool requested = false;
        std::uint8_t used = 0;
        if (!in(requested))
            return false;
        // Stored before the count is read, so it is kept even if the count is missing.
        record.bJoinRequested = requested;
        if (!in(used))
            return false;
        ClanEvent(ClanUIEvent::ClanJoinRequestCount, {std::uint8_t{used}});
    }
    return true;
}

// Fills a clan record from a detail message, creating the record if needed, then notifies the
// windows. The clan-war form has no master name or member count after the detail block; it brings
// up the clan window in its war view, if that window exists, and leaves the loading popup alone.
void GuildMgr::RecvInfo(const char* data, int length, int position, bool clanWar)
{
    Reader in(*this, data, length, position);
    std::uint32_t clan = 0;
    if (!in(clan))
        return;
    // Zero means no such clan. The clan-war form ignores it silently; the plain one closes the
    // loading popup and warns.
    if (clan == 0)
    {
        if (clanWar)
            return;
        CloseLoading();
        WarningAlert(kLangNoSuchClan);
        return;
    }
    GuildRecord* record = findOrAddGuildRecord(clan);
    if (!ReadDetail(in, *record))
        return;
    if (clanWar)
    {
        if (Town() != nullptr && TownScene::mediator->HasUI(Tag::UIClanMain_Renewal))
        {
            TownScene::mediator->Show(Tag::UIClanMain_Renewal, true);
            ClanMain()->SetViewMode(kViewClanWar);
        }
    }
    else if (!in.Text(record->szMasterName) || !in(record->btMemberCount))
        return;
    // The reader above moved position itself, so the second reader starts right behind the last
    // field taken. Passing a copy made earlier would read the detail block again.
    if (!ReadOwnOrJoinState(*record, data, length, position))
        return;
    if (!clanWar)
        CloseLoading();
    ClanEvent(ClanUIEvent::ClanRecordUpdated, {std::uint32_t{clan}});
}

void GuildMgr::RecvMemberList(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint32_t clan = 0;
    if (!in(clan))
        return;
    if (clan == 0)
    {
        Hide(Tag::UIPopupClanMemberInfo);
        return;
    }
    // Members are stored only for a clan already on record; unlike RecvInfo, this does not create
    // one.
    GuildRecord* record = findGuildRecord(clan);
    if (record == nullptr)
        return;
    std::uint8_t count = 0;
    // An empty list is ignored and does not clear the known members.
    if (!in(count) || count == 0)
        return;
    // Count first: a list the body cannot hold changes nothing.
    if (!RecordsFit(count, kMemberEntryBytes, in.Cursor(), in.Length()))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "member list: %u entries do not fit",
                                 static_cast<unsigned>(count));
        OnError(kErrBlock, 209);
        return;
    }
    record->btMemberCount = count;
    // Every known member starts as stale and is struck off when listed. With 5, 7 and 9 known and
    // 7, 9 and 12 received, 7 and 9 are updated in place, 12 is added and 5 is removed.
    std::set<std::uint32_t> stale;
    for (const auto& entry : record->mapMember)
        stale.insert(entry.first);
    // The byte index cannot wrap: with the largest count, 255, the loop ends when i reaches 255.
    for (std::uint8_t i = 0; i < count; ++i)
    {
        std::uint32_t userSeq = 0;
        if (!in(userSeq))
            return;
        // A sequence listed twice finds the record made for its first entry and overwrites it, so
        // no second one is allocated.
        GuildMemberRecord* member = findGuildMemberRecord(record, userSeq);
        if (member == nullptr)
        {
            member = new GuildMemberRecord();
            member->uUserSeq = userSeq;
            addGuildMemberRecord(record, member);
        }
        if (!ReadMember(in, *member))
            return;
        stale.erase(userSeq);
    }
    // Walks the separate set, not mapMember, so removing members does not disturb the iteration.
    // The event follows last, when windows can look up the final state.
    for (const std::uint32_t userSeq : stale)
        removeGuildMember(record, userSeq);
    ClanEvent(ClanUIEvent::ClanMembersChanged, {std::uint32_t{clan}});
}

void GuildMgr::RecvGrade(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint8_t grade = 0;
    if (!in(grade))
        return;
    // Stored before the town check, so the new grade counts even when no message can be shown.
    Common::GetMyClientData()->stGuild.btGrade = grade;
    if (Town() == nullptr)
        return;
    // The clan window is closed on a grade change, except while the match waiting window is up.
    if (Displayed(Tag::UIClanMain_Renewal) && !Displayed(Tag::UIClanMatchWait))
        Hide(Tag::UIClanMain_Renewal);
    // Stays empty for a grade above 2, so the message then has nothing in place of "%s".
    std::string gradeText;
    if (grade == 2)
        gradeText = ReferenceManager::Language.GetString(kLangGradeMaster);
    else if (grade == 1)
        gradeText = ReferenceManager::Language.GetString(kLangGradeSubMaster);
    else if (grade == 0)
        gradeText = ReferenceManager::Language.GetString(kLangGradeMember);
    const std::string format = ReferenceManager::Language.GetString(kLangGradeChanged);
    // The language text is a format with one "%s"; anything else is shown as it stands.
    std::string message = format;
    // With "Now %s!" at is 4: the first four characters, the grade text and the rest from index 6
    // are joined. A further percent sign after the "%s" leaves the text unformatted.
    if (const auto at = format.find("%s");
        at != std::string::npos && format.find('%', at + 2) == std::string::npos)
        message = format.substr(0, at) + gradeText + format.substr(at + 2);
    Alert(nullptr, UtilGUI::GetBadgeSprite(), message);
}

void GuildMgr::RecvItemUnlock(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint32_t clan = 0, money = 0;
    std::uint8_t number = 0, type = 0;
    if (!in(clan) || !in(number) || !in(type) || !in(money))
        return;
    // Done before the town check, so the clan money is updated outside the town too.
    setGuildMoney(findGuildRecord(clan), money);
    if (Town() == nullptr)
        return;
    GameSoundMgr::s_inst.Play2D("popup01.ogg");
    // Number and type are only handed on with the event; they are not stored here.
    ClanEvent(ClanUIEvent::ClanItemUnlocked, {std::uint8_t{number}, std::uint8_t{type}});
    Alert(nullptr, nullptr, ReferenceManager::Language.GetString(kLangItemUnlocked));
}

void GuildMgr::RecvLevelUp(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint32_t clan = 0, money = 0;
    std::uint8_t level = 0;
    if (!in(clan) || !in(money) || !in(level))
        return;
    // The zero test matters because OwnClan() is 0 for a player without a clan, and a message with
    // clan 0 would otherwise match.
    GuildRecord* own = clan != 0 && clan == OwnClan() ? findGuildRecord(clan) : nullptr;
    if (own == nullptr)
        return;
    own->uMoney = money;
    own->btLevel = level;
    if (Displayed(Tag::UIClanMain_Renewal))
        ClanEvent(ClanUIEvent::ClanInfoChanged);
    MoneySound();
}

void GuildMgr::RecvDonation(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    std::uint32_t clan = 0, money = 0;
    std::int32_t spent = 0, donated = 0;
    if (!in(clan) || !in(money) || !in(spent) || !in(donated))
        return;
    GuildRecord* own = clan != 0 && clan == OwnClan() ? findGuildRecord(clan) : nullptr;
    if (own == nullptr)
        return;
    own->uMoney = money;
    MyClientData& me = *Common::GetMyClientData();
    // Both values replace the old totals and are not added to them. iGuildMoney is then derived
    // again from base, earn and spend, so it must come after the spend is set.
    me.iGuildMoneySpend = spent;
    me.iGuildValue = donated;
    me.iGuildMoney =
        Common::MyClient::SaturatedSum(me.iGuildMoneyBase, me.iGuildMoneyEarn, me.iGuildMoneySpend);
    if (Displayed(Tag::UIClanMain_Renewal))
        ClanEvent(ClanUIEvent::ClanRecordUpdated, {std::uint32_t{clan}});
    Hide(Tag::UIPopupClanDonation);
    MoneySound();
}

void GuildMgr::RecvRanking(const char* data, int length, int position)
{
    // Closed before anything is read, so a refused or broken answer does not leave the popup
    // standing.
    CloseLoading();
    Reader in(*this, data, length, position);
    std::uint8_t sort = 0;
    if (!in(sort))
        return;
    if (sort == kSortRefused)
    {
        ClanEvent(ClanUIEvent::ClanMainClosedWithMessage);
        return;
    }
    // The sort indexes the ranking lists, own ranks and loaded flags below, so anything from 5 up
    // must stop here.
    if (sort >= TOP_CLAN_SORT_COUNT)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "ranking list: sort %u dropped",
                                 static_cast<unsigned>(sort));
        return;
    }
    std::uint8_t count = 0;
    std::int32_t rank = 0;
    if (!in(count) || !in(rank))
        return;
    // Count first: the own entry and every listed entry must be in the body before the list is emptied.
    const std::uint64_t ownBytes = rank < 0 ? 0 : rank == 0 ? kOwnRankEntryBytes : kRankEntryBytes;
    // Tested for a negative value before the cast, which would turn it into a huge unsigned
    // number. The own entry is checked next, so the cursor handed to RecordsFit does not pass the
    // end.
    const int rest = in.Length() - in.Cursor();
    if (rest < 0 || static_cast<std::uint64_t>(rest) < ownBytes ||
        !RecordsFit(count, kRankEntryBytes, static_cast<int>(in.Cursor() + ownBytes), in.Length()))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "ranking list: %u entries do not fit",
                                 static_cast<unsigned>(count));
        OnError(kErrBlock, 215);
        return;
    }
    std::vector<TopClanInfor>& list = m_vecTopClan[sort];
    list.clear();
    m_iMyRank[sort] = rank;
    if (rank >= 0)
    {
        // The own entry goes in first, so the list holds count + 1 entries when the rank is 0 or
        // more; m_iMyRank tells the two cases apart. At rank 0 its uValue keeps the default 0.
        TopClanInfor entry;
        if (!ReadRankHead(in, entry) || (rank != 0 && !in(entry.uValue)))
            return;
        list.push_back(entry);
    }
    for (std::uint8_t i = 0; i < count; ++i)
    {
        TopClanInfor entry;
        if (!ReadRankHead(in, entry) || !in(entry.uValue))
            return;
        list.push_back(entry);
    }
    // Set only after the whole list has been read, and before the event, so a window reacting to
    // it finds the list marked as loaded.
    m_bTopClanLoaded[sort] = true;
    ClanEvent(ClanUIEvent::ResetClanRank, {std::uint8_t{sort}});
}

void GuildMgr::RecvJoinBlock(const char* data, int length, int position)
{
    Reader in(*this, data, length, position);
    bool blocked = false;
    if (!in(blocked))
        return;
    const unsigned int own = OwnClan();
    // Without a clan there is nothing to look up; the flag applies to the player's own clan, since
    // the message names none.
    GuildRecord* record = own != 0 ? findGuildRecord(own) : nullptr;
    if (record == nullptr)
        return;
    record->bJoinBlocked = blocked;
    ClanEvent(ClanUIEvent::JoinRequestBlockChanged);
}
