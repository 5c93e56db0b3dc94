// The clan join requests.
#pragma once

#include "Network/SystemTime.h"
#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

struct GuildRecord;

class UIPopupClanJoinWaitList : public IUserInterface
{
public:
    // One join request, in the order the server sends its fields.
    struct GuildJoinWaitRecord
    {
        std::uint32_t uUserSeq = 0;
        std::uint8_t btCountry = 0;
        std::uint32_t uExp = 0; // the player's grade comes from it
        std::uint8_t btUnused = 0;
        std::string strNickname;
        std::uint32_t uKill = 0;
        std::uint32_t uDeath = 0;
        std::uint32_t uAssist = 0;
        _SYSTEMTIME stRequestTime{};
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
