// The clan main window.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>

struct GuildMatchTeam;
struct GuildMemberRecord;

class UIClanMain_Renewal : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanMain_Renewal.json"; }

    virtual void AddTeam(GuildMatchTeam*) {}
    virtual void RemoveTeam(std::uint8_t) {}
    virtual void ResetRank(std::uint8_t) {}
    virtual void SetWaitingClanCount(int) {}
    virtual void ShowInteractionClanInfo(std::uint32_t) {}
    virtual void StartMatching() {}
    virtual void StopMatching() {}
    virtual void TeamIn(std::uint8_t, std::uint8_t, const GuildMemberRecord*) {}
    virtual void TeamMatchState(std::uint8_t, bool) {}
    virtual void TeamMove(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, const GuildMemberRecord*) {}
    virtual void TeamOut(std::uint8_t, std::uint8_t) {}
    virtual void UpdateChatting(std::uint32_t, const std::string&) {}
    virtual void UpdateInfos(std::uint32_t) {}
    virtual void UpdateMainClanInfoData() {}
    virtual void UpdateMemberCount() {}
    virtual void UpdateMemberList() {}
    virtual void UpdateMoney() {}
    virtual void UpdateStartMatchingButton() {}
    virtual void SetTeamRequestPending(bool pending) { m_bTeamRequestPending = pending; }
    bool IsTeamRequestPending() const { return m_bTeamRequestPending; }
    // Whether the clan-match slots may be touched.
    virtual void SetTeamSlotTouchable(bool touchable) { m_bTeamSlotTouchable = touchable; }
    bool IsTeamSlotTouchable() const { return m_bTeamSlotTouchable; }

    // Window operations the clan manager calls
    // Before the window hides once the player left or lost the clan: no tab, no selection, no wait.
    virtual void CleanUp();
    // The tab shown: 2 is the clan war.
    virtual void SetViewMode(std::uint8_t mode) { m_btViewMode = mode; }
    std::uint8_t GetViewMode() const { return m_btViewMode; }
    // The local player left a clan-match team: the clan-war tab takes requests again.
    virtual void ResultLeaveTeamMyClient();
    // The member row the player touched (0: none).
    void SelectMemberRow(std::uint32_t userSeq) { m_uSelectedMemberSeq = userSeq; }
    std::uint32_t GetSelectedMemberRow() const { return m_uSelectedMemberSeq; }
    // Another member's row selected: the member grade popup opens for that member.
    void OnTouchManageButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

private:
    std::uint8_t m_btViewMode = 0;
    std::uint32_t m_uSelectedMemberSeq = 0;
    bool m_bTeamRequestPending = false;
    bool m_bTeamSlotTouchable = false;
};
