// Play with friends and parties.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// The kind of match the friends window starts.
enum PlayWithGameType : std::uint8_t
{
};

class UIPopupLobbyFriend : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/LobbyFriend.json"; }

    // 2 is ignored; any other value becomes the match kind of every friends window.
    virtual void setPlayWithType(PlayWithGameType type)
    {
        if (type != 2)
            s_ePlayWithType = type;
    }
    static PlayWithGameType GetPlayWithType() { return s_ePlayWithType; }
    virtual void ShowBombButton() {}
    virtual void BombCancelMatching() {}
    virtual void SetBombWaitingUserCount(std::uint8_t) {}
    virtual void UpdateTeamList() {}
    virtual void CheckTeamDestroy() {}
    virtual void InviteToTeamResult(std::uint8_t) {}
    virtual void JoinFailedBRSrvFull() {}
    virtual void SetBRSrvUseRate(std::uint8_t) {}
    virtual void ForceRequestInviteUser(std::uint32_t) {}

private:
    static inline PlayWithGameType s_ePlayWithType = PlayWithGameType{};
};
