// The clan manager: the current clan record and the clan choices the clan messages carry.
// A packet-handling manager; the clan messages themselves are handled with the clan windows.
#pragma once

#include "Clan/GuildRecord.h"
#include "Network/CommonMgr.h"

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

namespace pf
{
class ImageNode;
} // namespace pf
struct UserInfor;

class GuildMgr : public CommonMgr
{
public:
    // Created with empty clan tables on first use; never null.
    static GuildMgr* getInstance();
    ~GuildMgr() override;

    bool onRecvPacket(int tag, const char* data, int length, std::uint8_t opcode, int position) override;

    GuildRecord& GetMyGuild() { return m_stMyGuild; }
    // The current clan's id (0: none).
    unsigned int GetMyGuildNo() const { return m_stMyGuild.uGuildNo; }
    std::uint8_t GetSelectedCountry() const { return m_bySelectedCountry; }
    void SetSelectedCountry(std::uint8_t country) { m_bySelectedCountry = country; }
    // The clan a join request goes to.
    unsigned int GetJoinRequestGuildNo() const { return m_uJoinRequestGuildNo; }
    void SetJoinRequestGuildNo(unsigned int guild) { m_uJoinRequestGuildNo = guild; }

    // Clan records the manager holds by clan number; null when it holds none of that clan.
    GuildRecord* findGuildRecord(unsigned int guildNo);
    // The member of a clan record; null when absent (or without a record).
    GuildMemberRecord* findGuildMemberRecord(const GuildRecord* guild, std::uint32_t userSeq);
    // A record replaces one of the same clan number; its members stay.
    GuildRecord& AddGuildRecord(const GuildRecord& record);
    void AddGuildMemberRecord(unsigned int guildNo, const GuildMemberRecord& member);
    void ClearGuildRecords();

    // Marks 0-19 are built in; from 20 up a clan's own, which the server sends on request.
    static constexpr unsigned char kFirstCustomMark = 20;
    static constexpr const char* kMarkSheet = "clan1_a0.pvr.ccz";
    // A custom mark of the user's clan (or of a user without a user given) is asked for; built-in marks
    // and marks of another clan need nothing.
    void CheckMarkVersion(unsigned int guildNo, unsigned char version, UserInfor* user);
    // Puts the clan's mark into the image, made when null: the built-in mark of the version, and mark 0
    // standing in for a custom one.
    void setGuildMarkSprite(unsigned int guildNo, unsigned char version, pf::ImageNode*& image);

    // True while the client plays a clan match on the clan-match server.
    // Set by the login result while the player is still in a clan match.
    bool GetIsReJoin() const { return m_bReJoin; }
    void SetIsReJoin(bool rejoin) { m_bReJoin = rejoin; }
    bool GetIsGuildMatch() const { return m_bIsGuildMatch; }
    void SetIsGuildMatch(bool playing) { m_bIsGuildMatch = playing; }
    // The flag of the manager that exists; false without one (none is made for the question).
    static bool IsPlayingGuildMatch() { return s_inst != nullptr && s_inst->m_bIsGuildMatch; }

    // Nicknames of members who joined the clan, waiting to be announced one after the other by the
    // town's message box, which reads and removes the front entry.
    std::list<std::string>& GetJoinedNickNames() { return m_listJoinedNickName; }

private:
    GuildMgr() = default;

    GuildRecord m_stMyGuild;
    std::uint8_t m_bySelectedCountry = 0;
    unsigned int m_uJoinRequestGuildNo = 0;
    bool m_bIsGuildMatch = false;
    bool m_bReJoin = false;
    std::map<unsigned int, GuildRecord> m_mapGuild;
    std::map<unsigned int, std::vector<GuildMemberRecord>> m_mapMembers;
    std::list<std::string> m_listJoinedNickName;
    static GuildMgr* s_inst;
};
