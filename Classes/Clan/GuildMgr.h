// The clan manager: every clan record the client holds between screens, the join list, the clan-match
// teams, the ranking lists, the pending invitations, the mark cache and the choices the clan windows
// make before they send them. A packet-handling manager: it reads the clan server messages.
#pragma once

#include "Clan/GuildRecord.h"
#include "Network/CommonMgr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pf
{
class ImageNode;
class Texture;
} // namespace pf
struct UserInfor;

// True when the text begins or ends with a space; false for an empty text.
bool isHaveSpaceFrontEnd(const std::string& text);

class GuildMgr : public CommonMgr
{
public:
    // One received clan invitation.
    struct sGuildInvateInfo
    {
        std::uint32_t uUnused = 0;
        std::uint32_t uGuildNo = 0;
        std::uint8_t btMarkVersion = 0;
        char szName[37] = {};
        char szMasterName[37] = {};
        std::uint8_t btMemberCount = 0;
        std::uint8_t btLevel = 0;
    };

    // Created on first use with empty containers and the mark cache loaded; never null.
    static GuildMgr* getInstance();
    // Frees the records, stores and drops the mark cache, and forgets the instance.
    void release();
    ~GuildMgr() override;

    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;

    // The clan a clan window shows now (not owned; null at start and when its record is freed).
    GuildRecord* GetCurrentGuild() const { return m_pCurrentGuild; }
    void SetCurrentGuild(GuildRecord* record) { m_pCurrentGuild = record; }
    // The current clan's id (0: none).
    unsigned int GetMyGuildNo() const { return m_pCurrentGuild ? m_pCurrentGuild->uGuildNo : 0; }
    std::uint8_t GetSelectedCountry() const { return m_bySelectedCountry; }
    void SetSelectedCountry(std::uint8_t country) { m_bySelectedCountry = country; }
    std::uint8_t GetSelectedDefaultMark() const { return m_bySelectedDefaultMark; }
    void SetSelectedDefaultMark(std::uint8_t mark) { m_bySelectedDefaultMark = mark; }
    std::uint8_t GetJoinRequestCount() const { return m_byJoinRequestCount; }
    void SetJoinRequestCount(std::uint8_t count) { m_byJoinRequestCount = count; }
    // The clan a join request goes to.
    unsigned int GetJoinRequestGuildNo() const { return m_uJoinRequestGuildNo; }
    void SetJoinRequestGuildNo(unsigned int guild) { m_uJoinRequestGuildNo = guild; }

    // ---- Clan records ----
    GuildRecord* findGuildRecord(unsigned int guildNo);
    // Stores an owned record under its id; when one is stored already it stays and the offered one is
    // freed. Returns the stored record.
    GuildRecord* addGuildRecord(GuildRecord* record);
    // The stored record of the id, made (all zeros) when missing.
    GuildRecord* findOrAddGuildRecord(unsigned int guildNo);
    void removeGuildRecord(unsigned int guildNo);
    void releaseAllGuildRecords();
    void releaseAllGuildMemberRecords(GuildRecord* record);
    void setGuildMoney(GuildRecord* record, std::uint32_t money);
    const std::map<unsigned int, GuildRecord*>& GetGuildRecords() const { return m_mapGuild; }

    // ---- Members ----
    GuildMemberRecord* findGuildMemberRecord(const GuildRecord* guild, std::uint32_t userSeq);
    // Stores an owned member unless one with its sequence is there (then the offered one is freed).
    void addGuildMemberRecord(GuildRecord* record, GuildMemberRecord* member);
    void removeGuildMember(GuildRecord* record, std::uint32_t userSeq);

    // ---- Join list ----
    // Both keep the stored record of an id already present. The join list owns the records.
    void addClanJoinRecord(GuildRecord* record);
    void addClanSameCountryJoinRecord(GuildRecord* record);
    GuildRecord* findClanJoinRecord(unsigned int guildNo);
    // Appends an owned record to the join list in arrival order.
    void addClanJoinListRecord(GuildRecord* record);
    // Empties the three join containers and frees the join-list records.
    void releaseClanJoinRecords();
    const std::map<unsigned int, GuildRecord*, std::greater<unsigned int>>& GetSameCountryJoinRecords() const
    {
        return m_mapSameCountryJoin;
    }
    const std::vector<std::pair<unsigned int, GuildRecord*>>& GetClanJoinList() const
    {
        return m_vecJoinList;
    }

    // ---- Clan-match teams ----
    std::list<GuildMatchTeam>& GetGuildMatchTeams() { return m_listMatchTeam; }
    GuildMatchTeam* findGuildMatchTeamByIdx(std::uint8_t index);
    void removeGuildMatchTeamByIdx(std::uint8_t index);
    void removeAllGuildMatchTeam();
    // The player's clan match ended or was cancelled: leaves the battle for the town.
    void onCancleGuildMatch();

    // ---- Ranking lists ----
    void resetTopClanLoadedList();
    bool IsTopClanLoaded(std::uint8_t sort) const
    {
        return sort < TOP_CLAN_SORT_COUNT && m_bTopClanLoaded[sort];
    }
    const std::vector<TopClanInfor>& GetTopClanList(std::uint8_t sort) const;
    int GetMyClanRank(std::uint8_t sort) const { return sort < TOP_CLAN_SORT_COUNT ? m_iMyRank[sort] : -1; }

    // ---- Small operations ----
    // Rate limit of the clan windows' refresh requests: false within 30 s of the last true.
    bool NeedRefreshClanRecord();
    bool isMyGuildInfoUIOpened() const;
    // out (16 bytes) becomes number in decimal, groups of three from the right joined by "-".
    static void SetPhone(char* out, std::uint32_t number);

    // ---- Invitations and joins ----
    std::list<sGuildInvateInfo>& GetInvitations() { return m_listInvitation; }
    // The player became a member of the invitation's clan.
    void onJoinToGuild(const sGuildInvateInfo* invitation);
    // The result of an invitation the player sent.
    void onGuildInviteReqResult(std::uint8_t code, const std::string& nickname);
    // The result of the player's answer to an invitation.
    void onGuildInviteJoinResult(std::uint8_t code, std::uint16_t value, const std::string& text);
    // The invitation the player accepted; a join result joins this clan and clears it.
    void SetAcceptedInvitation(std::uint32_t guildNo, std::uint8_t markVersion);
    void ClearAcceptedInvitation() { m_bAccepted = false; }

    // ---- Marks ----
    // Marks 0-19 are built in; from 20 up a clan's own, which the server sends on request.
    static constexpr unsigned char kFirstCustomMark = 20;
    static constexpr const char* kMarkSheet = "clan1_a0.pvr.ccz";
    // A custom mark of the user's clan (or of a user without a user given) is asked for; built-in marks
    // and marks of another clan need nothing.
    void CheckMarkVersion(unsigned int guildNo, unsigned char version, UserInfor* user);
    // Puts the clan's mark into the image, made when null.
    void setGuildMarkSprite(unsigned int guildNo, unsigned char version, pf::ImageNode*& image);
    void loadGuildMarkData();
    void saveGuildMarkData();
    // Drops the waiting images and the cached mark textures (their references released).
    void releaseGuildMarkImages();

    // Set by the login result while the player is still in a clan match.
    bool GetIsReJoin() const { return m_bReJoin; }
    void SetIsReJoin(bool rejoin) { m_bReJoin = rejoin; }
    // "Clan match playing" is the battle's own flag (Cloud::GameData): one store, so that the
    // title, the clan windows and the battle never disagree about a rejoined or ended match.
    bool GetIsGuildMatch() const { return IsPlayingGuildMatch(); }
    void SetIsGuildMatch(bool playing);
    static bool IsPlayingGuildMatch();

    // Nicknames of members who joined the clan, waiting to be announced one after the other by the
    // town's message box, which reads and removes the front entry.
    std::list<std::string>& GetJoinedNickNames() { return m_listJoinedNickName; }

    // Clan marks and mark reports
    // Stores a received custom mark (image, version, flush) and lists it for "GMN"; nothing for clan 0,
    // a built-in version or no bytes.
    void saveGuildMarkData(unsigned int guildNo, unsigned char version, const std::uint8_t* data,
                           std::size_t length);
    // A custom mark from the server: cached (a new texture for a new version), stored, and put into the
    // image that waits for it.
    void RecvMarkInfo(unsigned int guildNo, unsigned char version, const std::uint8_t* data,
                      std::size_t length);
    // The cached texture of the clan's custom mark, or null.
    pf::Texture* GetGuildMark(unsigned int guildNo) const;
    // A cached mark of another version goes, so the next display asks for the new one.
    void DeleteGuildMarkForUpdate(unsigned int guildNo, unsigned char version);
    // The settings key that tells whether the player reported the clan's mark.
    static std::string GetReportedGuildIDforCache(unsigned int guildNo);
    static bool IsBadMarkClan(unsigned int guildNo);
    // Reports the clan's mark; from now on it draws as built-in mark 1 for this player.
    void ReportBadClanMark(unsigned int guildNo);
    // The report's answer: an alert over the battle, else the town.
    void OnReportBadClanMark(unsigned char result);

private:
    GuildMgr();

    void FreeRecord(GuildRecord* record);

    // Clan records, members, money, level, rename, leaving and rankings.
    void RecvAck(const char* data, int length, int position);
    void RecvRename(const char* data, int length, int position);
    void RecvCreate(const char* data, int length, int position);
    void RecvLeave(const char* data, int length, int position);
    void RecvInfo(const char* data, int length, int position, bool clanWar);
    void RecvMemberList(const char* data, int length, int position);
    void RecvGrade(const char* data, int length, int position);
    void RecvItemUnlock(const char* data, int length, int position);
    void RecvLevelUp(const char* data, int length, int position);
    void RecvDonation(const char* data, int length, int position);
    void RecvRanking(const char* data, int length, int position);
    void RecvJoinBlock(const char* data, int length, int position);
    // The reading after the detail block that 208 and 221 share; false when a field was short.
    bool ReadOwnOrJoinState(GuildRecord& record, const char* data, int length, int& position);

    // Marks (10, 203, 204).
    void RecvMarkReport(int tag, const char* data, int length, int position);
    void RecvMarkImage(int tag, const char* data, int length, int position);
    void RecvMarkChange(int tag, const char* data, int length, int position);
    // Joins and invitations (171, 172, 205, 206, 232-234).
    void RecvJoinList(int tag, const char* data, int length, int position);
    void RecvJoinRequestCount(int tag, const char* data, int length, int position);
    void RecvInvitation(int tag, const char* data, int length, int position);
    void RecvInviteResult(int tag, const char* data, int length, int position);
    void RecvJoinWaitList(int tag, const char* data, int length, int position);
    void RecvJoinManageResult(int tag, const char* data, int length, int position);
    void RecvJoinRequestResult(int tag, const char* data, int length, int position);
    // Clan-match messages (216-220, 223, 231); each returns what onRecvPacket returns.
    bool RecvMatchTeamList(int tag, const char* data, int length, int position);
    bool RecvMatchNotice(int tag, const char* data, int length, int position);
    bool RecvMatchServer(int tag, const char* data, int length, int position);
    bool RecvMatchConnect(int tag, const char* data, int length, int position);
    bool RecvMatchReturn(int tag, const char* data, int length, int position);
    bool RecvMatchCancel(int tag, const char* data, int length, int position, std::uint8_t opcode);

    GuildRecord* m_pCurrentGuild = nullptr;
    std::map<unsigned int, GuildRecord*> m_mapGuild;
    std::map<unsigned int, GuildRecord*, std::greater<unsigned int>> m_mapSameCountryJoin;
    std::unordered_map<unsigned int, GuildRecord*> m_hashJoin;
    std::vector<std::pair<unsigned int, GuildRecord*>> m_vecJoinList;
    std::uint8_t m_byJoinRequestCount = 0;
    std::uint8_t m_bySelectedCountry = 0;
    std::uint8_t m_bySelectedDefaultMark = 0;
    int m_iMyRank[TOP_CLAN_SORT_COUNT] = {};
    std::vector<TopClanInfor> m_vecTopClan[TOP_CLAN_SORT_COUNT];
    bool m_bTopClanLoaded[TOP_CLAN_SORT_COUNT] = {};
    std::map<unsigned int, GuildMark> m_mapGuildMark;
    std::map<unsigned int, pf::ImageNode*> m_mapWaitingMark;
    std::list<unsigned int> m_listSaveMark;
    std::list<std::string> m_listJoinedNickName;
    std::list<sGuildInvateInfo> m_listInvitation;
    std::list<GuildMatchTeam> m_listMatchTeam;
    unsigned int m_uJoinRequestGuildNo = 0;
    std::int64_t m_llLastRefresh = 0;
    bool m_bReJoin = false;
    // The invitation accepted in the popup, until its result.
    bool m_bAccepted = false;
    std::uint32_t m_uAcceptedGuildNo = 0;
    std::uint8_t m_btAcceptedMarkVersion = 0;
    static GuildMgr* s_inst;

    // Clan marks, joins and clan matches
    // Ascending, without duplicates.
    void AddMarkToPersist(unsigned int guildNo);
    // Clan id, version, length and image of 203 and 204; false when a field is short.
    bool ReadMarkImage(const char* data, int length, int& position, std::uint8_t opcode,
                       unsigned int* guildOut, unsigned char* versionOut);
    // A fixed text block, its last byte a terminator whatever was sent; false when short.
    bool ReadText(char* out, int size, const char* data, int& position, int length);
    GuildMemberRecord* FindOrAddMember(GuildRecord* record, std::uint32_t userSeq);
    bool ReadSlotMember(GuildMemberRecord* member, std::uint8_t team, std::uint8_t slot, const char* data,
                        int length, int& position);
    bool HandOverLeader(GuildRecord* own, std::uint8_t team, bool slotAsU32, bool* removed);
    bool TeamListFits(const char* data, int length, int position);
};
