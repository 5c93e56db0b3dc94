// The mail box with the friend and request tabs.
#pragma once

#include "Events/MailInfo.h"
#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Remembers which tab is open, so that other code can ask for it through GetOpenTab. Initialize
// raises the ready flag, while the mail, friend and gold handlers are empty and drop what they
// receive.
class UIMailBox : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/MailBox.json"; }

    virtual void RecvMailProcess(std::uint32_t, MailInfo*) {}
    virtual void RecvItemProcess(MailInfo) {}
    virtual void SetServerTime(std::int64_t) {}
    virtual void FailedNotEnoughGold() {}
    virtual void ForceRequestAddFriend(std::uint32_t) {}
    virtual void ForceSelectFriend(std::uint32_t) {}
    virtual void IconVisible(std::uint32_t, bool) {}
    virtual void NoticeNewFriend() {}
    virtual void SetForceRefresh(bool) {}
    virtual void SetVisibleRedDot(const std::string&, bool) {}
    virtual void ShowUsingFriendExpansionDia() {}
    virtual void ShowUsingGold() {}
    virtual void UpdateFriendList() {}
    virtual void UpdateRecvItemTimer(float) {}
    // The open tab by friend-notice kind: 1 friends, 2 requests (0 another tab).
    virtual std::uint8_t GetOpenTab() const { return m_btOpenTab; }
    // Stores the number without checking or redrawing, so the caller has to keep to the values
    // listed for GetOpenTab.
    void SetOpenTab(std::uint8_t tab) { m_btOpenTab = tab; }

private:
    // Zero until a tab is set, which reads as neither friends nor requests.
    std::uint8_t m_btOpenTab = 0;
};
