// The friends window (town window 10): the friend list and the party side by side, inviting and
// removing members, the mail box button and the party's match start buttons.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <cstdint>
#include <string>

struct MyClientData;
class PlayWithUserLayout;

namespace pf
{
class ListView;
class SceneNode;
} // namespace pf

// The kind of match the friends window starts.
enum PlayWithGameType : std::int32_t
{
    PLAY_WITH_NORMAL = 0,
    PLAY_WITH_BATTLE_ROYAL = 1,
    PLAY_WITH_KEEP = 2,
    PLAY_WITH_BOMB = 4,
};

class UIPopupLobbyFriend : public IUIPopupBase
{
public:
    static constexpr int kFriendList = 0;
    static constexpr int kPartyList = 2;
    static constexpr std::size_t kPartySize = 5;
    static constexpr unsigned kBombMatchSize = 10;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/LobbyFriend.json"; }
    void FillDefaultPopupInfo() override;
    // Opens the window's help overlay on the town (built on the window when the town has none).
    void menuHelpMode2Callback(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // 2 is ignored; any other value becomes the match kind of every friends window.
    virtual void setPlayWithType(PlayWithGameType type)
    {
        if (type != PLAY_WITH_KEEP)
            s_ePlayWithType = type;
    }
    static PlayWithGameType GetPlayWithType() { return s_ePlayWithType; }

    // ---- Party ----
    virtual void UpdateTeamList();
    virtual void CheckTeamDestroy();
    virtual void InviteToTeamResult(std::uint8_t code);
    virtual void ForceRequestInviteUser(std::uint32_t userSeq);
    static bool IsTeamAlone(const MyClientData& me);
    void DestroyTeam();
    bool InviteToTeam(std::uint32_t userSeq);
    void KickoutFromTeam(std::uint32_t userSeq);
    void UpdateFriendList();
    PlayWithUserLayout* GetSelectedUser();
    void ForceSelectListItem(int list, std::uint32_t userSeq);
    int GetActiveList() const { return m_iActiveList; }
    std::uint32_t GetSelectedFriend() const { return m_uSelectedFriend; }
    std::uint32_t GetSelectedMember() const { return m_uSelectedMember; }

    // ---- Match start ----
    void ChangeStartButton();
    void GameStart();
    void BRGameStart();
    virtual void ShowBombButton();
    virtual void SetBombWaitingUserCount(std::uint8_t count);
    virtual void BombCancelMatching();
    void HideBombButton();
    virtual void SetBRSrvUseRate(std::uint8_t percent);
    virtual void JoinFailedBRSrvFull();
    bool IsBombMatching() const { return m_bBombMatching; }

    // ---- Button handlers (on the completed touch) ----
    void OnBackButton();
    void OnFriendButton();
    // The add-friend button: the number search popup in its user mode; the number is asked as a friend.
    void AddFriendCallback();
    void OnInviteButton();
    void OnDeleteButton();
    void OnStartButton();
    void OnBRStartButton();
    void OnClickBombButton();
    // A list view reports the end of a selection.
    void OnListSelected(int list);

private:
    pf::ListView* ListOf(int list) const;
    PlayWithUserLayout* RowOf(int list, std::uint32_t userSeq) const;
    void SetSelected(int list, std::uint32_t userSeq);
    void ActivateList(int list);
    // The first offline member other than the local player blinks; true when there is one.
    bool BlinkOfflineMember();

    static inline PlayWithGameType s_ePlayWithType = PLAY_WITH_NORMAL;
    std::uint32_t m_uSelectedFriend = 0;
    std::uint32_t m_uSelectedMember = 0;
    int m_iActiveList = kPartyList;
    int m_iPreviousList = kPartyList;
    bool m_bBombMatching = false;
};
