#include "Clan/GuildMgr.h"

GuildMgr* GuildMgr::s_inst = nullptr;

GuildMgr* GuildMgr::getInstance()
{
    if (!s_inst)
        s_inst = new GuildMgr();
    return s_inst;
}

GuildMgr::~GuildMgr()
{
    if (s_inst == this)
        s_inst = nullptr;
}

bool GuildMgr::onRecvPacket(int, const char*, int, std::uint8_t, int)
{
    return false;
}

GuildRecord* GuildMgr::findGuildRecord(unsigned int guildNo)
{
    const auto it = m_mapGuild.find(guildNo);
    return it == m_mapGuild.end() ? nullptr : &it->second;
}

GuildMemberRecord* GuildMgr::findGuildMemberRecord(const GuildRecord* guild, std::uint32_t userSeq)
{
    if (!guild)
        return nullptr;
    const auto it = m_mapMembers.find(guild->uGuildNo);
    if (it == m_mapMembers.end())
        return nullptr;
    for (auto& member : it->second)
        if (member.uUserSeq == userSeq)
            return &member;
    return nullptr;
}

GuildRecord& GuildMgr::AddGuildRecord(const GuildRecord& record)
{
    return m_mapGuild[record.uGuildNo] = record;
}

void GuildMgr::AddGuildMemberRecord(unsigned int guildNo, const GuildMemberRecord& member)
{
    m_mapMembers[guildNo].push_back(member);
}

void GuildMgr::ClearGuildRecords()
{
    m_mapGuild.clear();
    m_mapMembers.clear();
}
