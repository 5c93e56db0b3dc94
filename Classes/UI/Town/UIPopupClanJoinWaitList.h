// The clan join requests.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

struct GuildRecord;

class UIPopupClanJoinWaitList : public IUserInterface
{
public:
    struct GuildJoinWaitRecord
    {
        std::uint32_t uUserSeq = 0;
        std::string strNickname;
    };

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanJoinWaitList.json"; }

    virtual void AddRecord(GuildJoinWaitRecord&&) {}
    virtual void clearJoinWaitList() {}
    virtual void removeJoinWaitLayoutByUserSeq(std::uint32_t) {}
    virtual void updateBlockOptionIcon(const GuildRecord*) {}
};
