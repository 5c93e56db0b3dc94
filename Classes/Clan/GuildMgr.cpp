#include "Clan/GuildMgr.h"

#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Visual2D.h"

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

void GuildMgr::CheckMarkVersion(unsigned int guildNo, unsigned char version, UserInfor* user)
{
    if (version < kFirstCustomMark)
        return;
    if (user != nullptr && user->uGuildNo != 0 && user->uGuildNo != guildNo)
        return;
    // No mark is cached yet, so every custom mark is asked for.
    SystemPacketSend::ClanRequestMark(guildNo);
}

void GuildMgr::setGuildMarkSprite(unsigned int /*guildNo*/, unsigned char version, pf::ImageNode*& image)
{
    const unsigned char mark = version < kFirstCustomMark ? version : 0;
    const pf::Rect2 rect = getDefaultGuildMarkImageRect(mark);
    if (image == nullptr)
    {
        image = pf::ImageNode::create(kMarkSheet, rect);
        return;
    }
    image->setTexture(kMarkSheet);
    image->setTextureRect(rect);
}
