// The interaction menu of a town player.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UserInfor;
class CCharDummy;

class UITownInteraction : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/TownInteraction.json"; }

    virtual void SetTarget(UserInfor*) {}
    virtual void SetTarget(CCharDummy*) {}
    // The user sequence of the target, 0 when none.
    virtual std::uint32_t GetCurrentTargetUserSeq() const { return m_uTargetUserSeq; }
    void SetCurrentTargetUserSeq(std::uint32_t userSeq) { m_uTargetUserSeq = userSeq; }
    virtual void RefreshNickName() {}
    virtual void RefreshFriendState() {}
    virtual void RefreshPlayTogetherButton() {}

private:
    std::uint32_t m_uTargetUserSeq = 0;
};
