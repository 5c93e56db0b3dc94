// The clan manager: the current clan record and the clan choices the clan messages carry.
// A packet-handling manager; the clan messages themselves are handled with the clan windows.
#pragma once

#include "Clan/GuildRecord.h"
#include "Network/CommonMgr.h"

#include <cstdint>
#include <map>
#include <vector>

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

    // True while the client plays a clan match on the clan-match server.
    bool GetIsGuildMatch() const { return m_bIsGuildMatch; }
    void SetIsGuildMatch(bool playing) { m_bIsGuildMatch = playing; }
    // The flag of the manager that exists; false without one (none is made for the question).
    static bool IsPlayingGuildMatch() { return s_inst != nullptr && s_inst->m_bIsGuildMatch; }

private:
    GuildMgr() = default;

    GuildRecord m_stMyGuild;
    std::uint8_t m_bySelectedCountry = 0;
    unsigned int m_uJoinRequestGuildNo = 0;
    bool m_bIsGuildMatch = false;
    std::map<unsigned int, GuildRecord> m_mapGuild;
    std::map<unsigned int, std::vector<GuildMemberRecord>> m_mapMembers;
    static GuildMgr* s_inst;
};
