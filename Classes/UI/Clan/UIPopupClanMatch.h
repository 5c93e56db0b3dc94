// The clan-match team lobby: the clan's teams as panels of five slots; the player creates, joins,
// moves in or leaves a team and, leading one, starts matching. The server decides; the popup sends
// requests and stays busy until an answer redraws it.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>

struct GuildMatchTeam;
struct GuildMemberRecord;

class UIPopupClanMatch : public IUIPopupBase
{
public:
    // Tags of the empty placeholder panels.
    static constexpr int kPlaceholderTag = 1000;
    static constexpr int kPlaceholderCount = 3;
    static constexpr int kSlotCount = 5;
    // Children of a slot.
    static constexpr int kSlotButtonTag = 5;
    static constexpr int kSlotNameTag = 6;
    static constexpr int kSlotFlagTag = 7;

    bool Initialize() override;
    void Refresh() override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanMatch.json"; }
    void FillDefaultPopupInfo() override;

    // ---- Towards the clan manager ----
    void addTeam(GuildMatchTeam* team);
    void removeTeam(unsigned char team);
    void removeAllTeam();
    void teamIn(unsigned char team, unsigned int slot, GuildMemberRecord* member);
    void teamOut(unsigned char team, unsigned int slot, GuildMemberRecord* member);
    void teamMove(unsigned char fromTeam, unsigned int fromSlot, unsigned char toTeam, unsigned int toSlot,
                  GuildMemberRecord* member);
    void teamMatchState(unsigned char team, bool matching);
    void setMatchUserCount(unsigned short count);
    void setMatchingUserCount(unsigned short count);
    pf::Button* getEmptySlotButton(int team);
    pf::Button* getEmptySlotButton();

    // ---- Clan event routing ----
    virtual void showPopupCancledByEnemy();
    virtual void showPopupAskNoRewardGuildMatch(std::uint8_t value);

    // The busy and team-data-ready flags, for whoever feeds the lobby its teams.
    void SetTeamRequestPending(bool pending) { m_bBusy = pending; }
    bool IsTeamRequestPending() const { return m_bBusy; }
    void SetTeamSlotTouchable(bool ready) { m_bTeamDataReady = ready; }
    bool IsTeamSlotTouchable() const { return m_bTeamDataReady; }
    std::uint8_t GetPanelCount() const { return m_btPanelCount; }

    // ---- Handlers ----
    void onCloseButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onTeamCreateButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onMatchStartButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onTeamSlotButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void callbackStartGuildMatch();

    // The panel of a team number (or placeholder tag), none when the list has none.
    pf::Panel* FindPanel(int tag) const;
    static pf::SceneNode* Slot(pf::SceneNode* panel, int slot);
    static pf::Button* SlotButton(pf::SceneNode* panel, int slot);

private:
    pf::Panel* createMatchTeamLayout();
    void setLayoutEmpty(pf::SceneNode* panel);
    void setLayoutByMember(pf::SceneNode* panel, unsigned int slot, GuildMemberRecord* member);
    void setLayoutByTeam(pf::SceneNode* panel, const GuildMatchTeam* team);
    void updateFunctionButton();
    void keepMyListViewCursor();
    void ScrollToPanel(pf::SceneNode* panel);
    bool isMyTeam(const GuildMatchTeam* team) const;
    void TintButton(pf::Button* button, bool enabled) const;
    pf::ListView* List() const { return GetIfAny<pf::ListView>("ListView"); }

    bool m_bBusy = false;
    bool m_bTeamDataReady = false;
    std::uint8_t m_btPanelCount = 0;
    pf::Rgb8 m_disabledColor{210, 210, 210};
};
