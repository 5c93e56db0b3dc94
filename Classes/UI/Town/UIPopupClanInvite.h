// The clan invitation popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

class UIPopupClanInvite : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanInvite.json"; }

    virtual void set(std::uint32_t, std::uint8_t, const std::string&, const std::string&, std::uint8_t,
                     std::uint8_t)
    {
    }
    // Raised once OK has sent the acceptance; the town treats the popup as a message meanwhile.
    virtual void SetAcceptPending(bool pending) { m_btAcceptPending = pending ? 1 : 0; }
    bool IsAcceptPending() const { return m_btAcceptPending != 0; }

private:
    std::uint8_t m_btAcceptPending = 0;
};
