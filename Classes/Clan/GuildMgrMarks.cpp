// The clan marks: the built-in sheet, the custom-mark cache and the mark messages.
#include "Clan/GuildMgr.h"

#include "Common/UserInfor.h"
#include "Network/SystemPacketSend.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Visual2D.h"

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

void GuildMgr::loadGuildMarkData() {}

void GuildMgr::saveGuildMarkData() {}

void GuildMgr::releaseGuildMarkImages()
{
    m_mapWaitingMark.clear();
    m_mapGuildMark.clear();
}

void GuildMgr::RecvMarkReport(int, const char*, int, int) {}

void GuildMgr::RecvMarkImage(int, const char*, int, int) {}

void GuildMgr::RecvMarkChange(int, const char*, int, int) {}
