// The clan main window.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "pf/Widgets.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Clan/GuildRecord.h"

class UIClanMemberLayout;
class UIClanRankLayout;

class UIClanMain_Renewal : public IUserInterface
{
public:
    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanMain_Renewal.json"; }

    virtual void AddTeam(GuildMatchTeam* team);
    virtual void RemoveTeam(std::uint8_t team);
    virtual void ResetRank(std::uint8_t sort);
    virtual void SetWaitingClanCount(int count);
    virtual void ShowInteractionClanInfo(std::uint32_t clanId);
    virtual void StartMatching();
    virtual void StopMatching();
    virtual void TeamIn(std::uint8_t team, std::uint8_t slot, const GuildMemberRecord* member);
    virtual void TeamMatchState(std::uint8_t team, bool matching);
    virtual void TeamMove(std::uint8_t fromTeam, std::uint8_t fromSlot, std::uint8_t toTeam,
                          std::uint8_t toSlot, const GuildMemberRecord* member);
    virtual void TeamOut(std::uint8_t team, std::uint8_t slot);
    // Only a line typed here is sent; a relayed one is shown, whoever sent it.
    virtual void UpdateChatting(std::uint32_t userSeq, const std::string& text, bool typedHere = false);
    virtual void UpdateInfos(std::uint32_t clanId);
    virtual void UpdateMainClanInfoData();
    virtual void UpdateMemberCount();
    virtual void UpdateMemberList();
    virtual void UpdateMoney();
    virtual void UpdateStartMatchingButton();
    virtual void SetTeamRequestPending(bool pending) { m_bTeamRequestPending = pending; }
    bool IsTeamRequestPending() const { return m_bTeamRequestPending; }
    // Whether the clan-match slots may be touched.
    virtual void SetTeamSlotTouchable(bool touchable) { m_bTeamSlotTouchable = touchable; }
    bool IsTeamSlotTouchable() const { return m_bTeamSlotTouchable; }

    // Window operations the clan manager calls
    // Before the window hides once the player left or lost the clan: no tab, no selection, no wait.
    virtual void CleanUp();
    // The tab shown: 2 is the clan war.
    virtual void SetViewMode(std::uint8_t mode);
    std::uint8_t GetViewMode() const { return m_btViewMode; }
    void SetSubLayoutMode(std::uint8_t mode);
    std::uint8_t GetSubLayoutMode() const { return m_btSubLayoutMode; }
    // The local player left a clan-match team: the clan-war tab takes requests again.
    virtual void ResultLeaveTeamMyClient();
    // The member row the player touched (0: none).
    void SelectMemberRow(std::uint32_t userSeq) { m_uSelectedMemberSeq = userSeq; }
    std::uint32_t GetSelectedMemberRow() const { return m_uSelectedMemberSeq; }
    // Another member's row selected: the member grade popup opens for that member.
    void OnTouchManageButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // Frame and information tab
    void UpdateClanLayout(std::uint32_t clanId);
    void UpdateMyInfoLayout();
    void OnClickViewModeTabButton(std::uint8_t mode);
    void OnClickSubViewModeTabButton(std::uint8_t mode);
    void OnClickMoneyPlusButton(int tab);
    void OnClickCloseButton();
    void OnClickEquipShopButton();
    void OnClickBreakUpButton();
    // The country list's choice; another country than the clan's is sent.
    void OnSelectCountry(std::uint8_t country);
    // False when the text is the stored one or there is no clan.
    bool OnChangeIntroduce(const std::string& text);
    // While the clan-match waiting window shows, a press only shakes it.
    bool RefusedWhileMatching();

    // Members tab
    void DisplayMemberInfo(std::uint32_t clanId, std::uint32_t userSeq);
    void RefreshVisibleManageButton();
    void OnClickMemberListItem(pf::SceneNode* sender, pf::ListView::EventType type);
    void OnTouchJoinListButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void OnTouchInviteButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // Ranking tab
    void RankSort(std::uint8_t sort);
    void LoadRank(std::uint8_t sort);
    void ResetRankLoaded();
    void FindOrReqClanRank(std::uint32_t clanId);
    void ResultSearchClanRank(std::uint32_t clanId);
    void OnClickRankListItem(pf::SceneNode* sender, pf::ListView::EventType type);
    void OnClickRankSortButton(std::uint8_t sort);
    void OnTouchSearchButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    std::uint8_t GetRankSort() const { return m_btRankSort; }
    bool IsSearchPending() const { return m_bSearchPending; }
    std::uint32_t GetSelectedRankClan() const;

    // Clan war tab, as far as the frame needs it
    virtual void CreateClanWarMemberLayout();
    virtual void CleanUpChatting();

    // Widgets by name; null when the layout lacks one.
    template <class T> T* W(const char* name) const { return IsRegistered(name) ? Get<T>(name) : nullptr; }

private:
    void InItClanInfoTab();
    void InItMemberTab();
    void InItRankTab();
    void SetCapInsets();
    void SetText(const char* name, const std::string& text) const;
    void SetShown(const char* name, bool shown) const;
    void SetTabLook(const char* name, bool selected) const;
    UIClanRankLayout* MakeRankRow(unsigned int rank, const TopClanInfor& entry, bool highlight,
                                  std::uint8_t sort);
    UIClanRankLayout* MakeRankRow(const GuildRecord& record, std::uint8_t sort);
    // The own clan's row of the current sort, or null when it is not ranked.
    UIClanRankLayout* MakeOwnRankRow();
    void ShowRankRows(UIClanRankLayout* own, UIClanRankLayout* found);

    std::uint8_t m_btSubLayoutMode = 0;
    std::uint8_t m_btRankSort = TOP_CLAN_SORT_COUNT;
    bool m_bCancelPending = false;
    bool m_bSearchPending = false;
    UIClanMemberLayout* m_pSelectedMember = nullptr;
    UIClanRankLayout* m_pSelectedRank = nullptr;

    std::uint8_t m_btViewMode = 0;
    std::uint32_t m_uSelectedMemberSeq = 0;
    bool m_bTeamRequestPending = false;
    bool m_bTeamSlotTouchable = false;

    // Clan war tab: the three teams' slots, matching and the clan-war chat
public:
    static constexpr std::uint8_t kClanWarTeams = 3;
    static constexpr std::uint8_t kClanWarSlots = 5;
    // Lines the clan-war chat keeps.
    static constexpr std::size_t kClanWarChatLines = 14;
    void InItClanWarTab();
    void CreateMemberLayouts(pf::SceneNode* layout, std::uint8_t team);
    void SetClanWarMemberLayout(pf::Button* button, bool leaderSlot, const GuildMemberRecord* member);
    void SetClanMatchingLabel(std::uint8_t team, bool matching);
    void OnTouchTeamSlotButton(std::uint8_t team, std::uint8_t slot, pf::Widget::TouchEventType type);
    void OnTouchMatchStartButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void OnTouchLeaveTeamButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void OnTouchShowChatButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    // A slot button of team 1-3, slot 0-4; null outside them or before the slots are built.
    pf::Button* GetTeamSlotButton(std::uint8_t team, std::uint8_t slot) const;
    bool IsCancelPending() const { return m_bCancelPending; }

private:
    void SendStartRequest();
    std::vector<std::vector<pf::Button*>> m_vecTeamSlots;
};
