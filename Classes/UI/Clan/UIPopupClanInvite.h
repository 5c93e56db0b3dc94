// The clan invitation popup (town window 19): the inviting clan's mark, name, master, members and
// level, with accept and refuse. The clan manager keeps the pending invitations, oldest first; the
// popup shows the first and refusing moves on to the next.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Actions.h"

#include <cstdint>
#include <string>

class UIPopupClanInvite : public IUIPopupBase
{
public:
    bool TakesBackKey() const override { return true; }
    bool Initialize() override;
    // Restarts the slide-in.
    void Refresh() override;
    // Starts 86 points above its place and slides down into it.
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/ClanInvite.json"; }
    // As the refuse button.
    void onBackKeyRelease(CommonScene* screen) override;
    void FillDefaultPopupInfo() override;

    virtual void set(std::uint32_t clanNo, std::uint8_t markVersion, const std::string& name,
                     const std::string& master, std::uint8_t members, std::uint8_t level);
    // Raised once the acceptance is sent; the town treats the popup as a message meanwhile.
    virtual void SetAcceptPending(bool pending) { m_btAcceptPending = pending ? 1 : 0; }
    bool IsAcceptPending() const { return m_btAcceptPending != 0; }

    void onAcceptButton();
    void onRefuseButton();

    // The member limit of a clan level; levels past the table count as its last.
    static int MaxMembers(std::uint8_t level);

private:
    std::uint8_t m_btAcceptPending = 0;
    pf::Ref<pf::Action> m_refSlide;
};
