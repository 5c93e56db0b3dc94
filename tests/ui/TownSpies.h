// Spy windows derived from the town's window classes: each records the calls a test looks at.
#pragma once

#include "TownFixture.h"

#include "UI/Clan/UIClanJoin_Renewal.h"
#include "UI/Clan/UIClanMain_Renewal.h"
#include "UI/Events/UIMailBox.h"
#include "UI/Events/UIPopupDailyBonus.h"
#include "UI/Events/UIRewardNotify.h"
#include "UI/Events/UISarTorPass.h"
#include "UI/Lobby/UILobbyAds.h"
#include "UI/Lobby/UILobbyHUD.h"
#include "UI/Lobby/UILobbyUserProfile.h"
#include "UI/Lobby/UIPopupMenu.h"
#include "UI/Ranking/League/LeagueMatchRegionSelectUI.h"
#include "UI/Ranking/League/UILeagueMatchWaiting.h"
#include "UI/Ranking/UILobbyRanking.h"
#include "UI/Shop/UICashShop.h"
#include "UI/Social/UIPopupLobbyFriend.h"
#include "UI/Town/UIBombModeWaiting.h"

#include "Clan/GuildRecord.h"

#include <string>

// Turns an argument into text for a recorded call. The int parameter lets one helper take uint8_t,
// bool and plain enum values alike, so Str(true) gives "1". A uint32_t is cast to int by its
// caller, and a value above 2147483647 would therefore be recorded as a negative number.
inline std::string Str(int v)
{
    return std::to_string(v);
}

// Replaces the profile calls instead of extending them: no base method runs, so a test sees that a
// call arrived but none of its effects on the profile.
class SpyProfile : public UILobbyUserProfile
{
public:
    void RefreshBoostTime() override { Rec("Profile.RefreshBoostTime"); }
    void SetNickName(const std::string& name) override { Rec("Profile.SetNickName(" + name + ")"); }
    void UpdateLimitedPackageRemainTime() override { Rec("Profile.UpdateLimitedPackageRemainTime"); }
};

class SpyAds : public UILobbyAds
{
public:
    void StartAnimation() override { Rec("Ads.StartAnimation"); }
    void Refresh() override { Rec("Ads.Refresh"); }
};

// Stands in for the lobby HUD and carries a spied profile and a spied ads panel. Events that reach
// those two through the HUD's getters land in the same call list as the HUD's own calls, which is
// what lets a test compare their order.
class SpyHUD : public UILobbyHUD
{
public:
    // The base Initialize is not run. The profile and ads members are null until this has
    // finished, so the two getters return null before it.
    bool Initialize() override
    {
        m_pProfile = UIFactory::CreateUI<SpyProfile>();
        m_pAds = UIFactory::CreateUI<SpyAds>();
        addChild(m_pProfile);
        addChild(m_pAds);
        // Set by hand because the base method, which is skipped here, cannot set it.
        m_bInitialized = true;
        return true;
    }
    // Returns the spy through the base type, so routing code written against UILobbyUserProfile
    // calls the recording overrides.
    UILobbyUserProfile* GetUserProfile() const override { return m_pProfile; }
    UILobbyAds* GetLobbyAds() const override { return m_pAds; }
    void Show(bool refresh) override
    {
        // Recorded before the base call, so whatever the base Show triggers on a spy appears after
        // "HUD.Show" in the list. The other Show overrides keep the same order.
        Rec("HUD.Show");
        UILobbyHUD::Show(refresh);
    }
    void RefreshProfile() override { Rec("HUD.RefreshProfile"); }
    void RefreshExpBoosterEvent() override { Rec("HUD.RefreshExpBoosterEvent"); }
    void RefreshPingLabel(std::uint32_t ping) override
    {
        Rec("HUD.RefreshPingLabel(" + Str(int(ping)) + ")");
    }
    void SetCameraMode(bool on) override { Rec("HUD.SetCameraMode(" + Str(on) + ")"); }
    void MailRedDotVisible(bool on) override { Rec("HUD.MailRedDotVisible(" + Str(on) + ")"); }
    // Records and then passes the call on, unlike the other HUD setters here, which stop at the
    // record.
    void SetJumpingStickIcon(bool on) override
    {
        Rec("HUD.SetJumpingStickIcon(" + Str(on) + ")");
        UILobbyHUD::SetJumpingStickIcon(on);
    }

    SpyProfile* m_pProfile = nullptr;
    SpyAds* m_pAds = nullptr;
};

class SpyMenu : public UIPopupMenu
{
public:
    void Refresh() override { Rec("Menu.Refresh"); }
    void MailRedDotVisible(bool on) override { Rec("Menu.MailRedDotVisible(" + Str(on) + ")"); }
};

// Lets the base Show run, so the popup really becomes displayed and a test can see it open
// together with the HUD.
class SpyDailyBonus : public UIPopupDailyBonus
{
public:
    void Show(bool refresh) override
    {
        Rec("DailyBonus.Show");
        UIPopupDailyBonus::Show(refresh);
    }
};

// Show is not overridden, so the window can be displayed for real while its updates are only
// recorded. Tests rely on this, because several events reach the friends window only while it is
// displayed.
class SpyFriend : public UIPopupLobbyFriend
{
public:
    void ShowBombButton() override { Rec("Friend.ShowBombButton"); }
    void SetBombWaitingUserCount(std::uint8_t n) override
    {
        Rec("Friend.SetBombWaitingUserCount(" + Str(n) + ")");
    }
    void UpdateTeamList() override { Rec("Friend.UpdateTeamList"); }
    void CheckTeamDestroy() override { Rec("Friend.CheckTeamDestroy"); }
    void InviteToTeamResult(std::uint8_t code) override
    {
        Rec("Friend.InviteToTeamResult(" + Str(code) + ")");
    }
    void ForceRequestInviteUser(std::uint32_t user) override
    {
        Rec("Friend.ForceRequestInviteUser(" + Str(int(user)) + ")");
    }
};

class SpyBombWaiting : public UIBombModeWaiting
{
public:
    // Counts constructions over the whole run of the test program and is not set back here. A test
    // that uses it has to compare against a value read beforehand or reset it first.
    static inline int s_made = 0;
    SpyBombWaiting() { ++s_made; }
    void SetWaitingUserCount(std::uint8_t n) override { Rec("Bomb.SetWaitingUserCount(" + Str(n) + ")"); }
    void ShakeWaitingIcon() override { Rec("Bomb.ShakeWaitingIcon"); }
};

// Records the step and the count without running the base, so the window's real step does not
// change when a test raises a league event.
class SpyLeagueWaiting : public UILeagueMatchWaiting
{
public:
    void ChangeStep(std::uint8_t step) override { Rec("League.ChangeStep(" + Str(step) + ")"); }
    void SetWaitingUseCount(std::uint8_t n) override { Rec("League.SetWaitingUseCount(" + Str(n) + ")"); }
    void ShakeWaitingIcon() override { Rec("League.ShakeWaitingIcon"); }
};

class SpyRegionSelect : public LeagueMatch::RegionSelect::UI
{
public:
    // Counts constructed region windows in the same way as the counter in SpyBombWaiting, and
    // likewise carries over from test to test.
    static inline int s_made = 0;
    SpyRegionSelect() { ++s_made; }
    void SetRegions(const std::vector<LeagueMatch::RegionSelect::RegionData>& regions) override
    {
        // Only the number of regions is recorded, so two lists of equal length look the same to a
        // test.
        Rec("Region.SetRegions(" + Str(int(regions.size())) + ")");
    }
    bool AcceptPingCheckServer(int index) override
    {
        Rec("Region.AcceptPingCheckServer(" + Str(index) + ")");
        // Reports success for any index, including one that no region was set for, because the
        // base check is not run.
        return true;
    }
};

// Show runs the base so that the displayed state is real; the data updates stop at the record and
// need no clan data behind them.
class SpyClanMain : public UIClanMain_Renewal
{
public:
    void Show(bool refresh) override
    {
        Rec("ClanMain.Show");
        UIClanMain_Renewal::Show(refresh);
    }
    void ShowInteractionClanInfo(std::uint32_t clan) override
    {
        Rec("ClanMain.ShowInteractionClanInfo(" + Str(int(clan)) + ")");
    }
    void ResetRank(std::uint8_t sort) override { Rec("ClanMain.ResetRank(" + Str(sort) + ")"); }
    void UpdateMainClanInfoData() override { Rec("ClanMain.UpdateMainClanInfoData"); }
    void UpdateInfos(std::uint32_t clan) override { Rec("ClanMain.UpdateInfos(" + Str(int(clan)) + ")"); }
    void UpdateMoney() override { Rec("ClanMain.UpdateMoney"); }
    void TeamMatchState(std::uint8_t team, bool on) override
    {
        Rec("ClanMain.TeamMatchState(" + Str(team) + "," + Str(on) + ")");
    }
    // Reads the nickname through the pointer, so the member must not be null. The routing has to
    // look the member up and drop the event when there is none, which the ClanRows test checks.
    void TeamIn(std::uint8_t team, std::uint8_t slot, const GuildMemberRecord* member) override
    {
        Rec("ClanMain.TeamIn(" + Str(team) + "," + Str(slot) + "," + member->strNickname + ")");
    }
    void UpdateChatting(std::uint32_t user, const std::string& text, bool typedHere) override
    {
        // The third value is written only when it is true: (77, "hi", false) gives
        // "ClanMain.UpdateChatting(77,hi)" and true gives "ClanMain.UpdateChatting(77,hi,typed)".
        Rec("ClanMain.UpdateChatting(" + Str(int(user)) + "," + text + (typedHere ? ",typed" : "") + ")");
    }
};

class SpyClanJoin : public UIClanJoin_Renewal
{
public:
    void Show(bool refresh) override
    {
        Rec("ClanJoin.Show");
        UIClanJoin_Renewal::Show(refresh);
    }
    void ShowInteractionClanInfo(std::uint32_t clan) override
    {
        Rec("ClanJoin.ShowInteractionClanInfo(" + Str(int(clan)) + ")");
    }
    void UpdateClanSearchList(std::uint32_t clan) override
    {
        Rec("ClanJoin.UpdateClanSearchList(" + Str(int(clan)) + ")");
    }
};

// The three SelectMode overloads are recorded under different names, so a test can tell which one
// the routing picked even when the number is the same.
class SpyRanking : public UILobbyRanking
{
public:
    void Show(bool refresh) override
    {
        Rec("Ranking.Show");
        UILobbyRanking::Show(refresh);
    }
    void SelectMode(std::uint8_t page, std::uint8_t sub) override
    {
        Rec("Ranking.SelectMode(" + Str(page) + "," + Str(sub) + ")");
    }
    void SelectMode(TopBRSort sort) override { Rec("Ranking.SelectModeBR(" + Str(sort) + ")"); }
    void SelectMode(TopBombSort sort) override { Rec("Ranking.SelectModeBomb(" + Str(sort) + ")"); }
    void SetCharRankingHome() override { Rec("Ranking.SetCharRankingHome"); }
    void SetHomeInfo() override { Rec("Ranking.SetHomeInfo"); }
};

class SpyMailBox : public UIMailBox
{
public:
    void IconVisible(std::uint32_t user, bool on) override
    {
        Rec("Mail.IconVisible(" + Str(int(user)) + "," + Str(on) + ")");
    }
    void SetForceRefresh(bool on) override { Rec("Mail.SetForceRefresh(" + Str(on) + ")"); }
    void UpdateFriendList() override { Rec("Mail.UpdateFriendList"); }
    void NoticeNewFriend() override { Rec("Mail.NoticeNewFriend"); }
    void SetVisibleRedDot(const std::string& name, bool on) override
    {
        Rec("Mail.SetVisibleRedDot(" + name + "," + Str(on) + ")");
    }
    // The mail pointer is read for its number and must not be null.
    void RecvMailProcess(std::uint32_t key, MailInfo* mail) override
    {
        Rec("Mail.RecvMailProcess(" + Str(int(key)) + "," + Str(int(mail->mailNo)) + ")");
    }
    // Takes its own copy of the mail and records five of its fields, in the order number, sender,
    // reward kind, reward sub kind, taken.
    void RecvItemProcess(MailInfo reply) override
    {
        Rec("Mail.RecvItemProcess(" + Str(int(reply.mailNo)) + "," + Str(int(reply.senderSeq)) + "," +
            Str(reply.rewardKind) + "," + Str(reply.rewardSubKind) + "," + Str(reply.rewardTaken) + ")");
    }
    void SetServerTime(std::int64_t time) override
    {
        // Uses std::to_string directly because Str would cut the 64-bit time down to an int.
        Rec("Mail.SetServerTime(" + std::to_string(time) + ")");
    }
    void FailedNotEnoughGold() override { Rec("Mail.FailedNotEnoughGold"); }
    void ShowUsingGold() override { Rec("Mail.ShowUsingGold"); }
    void ShowUsingFriendExpansionDia() override { Rec("Mail.ShowUsingFriendExpansionDia"); }
};

class SpyPass : public UISarTorPass
{
public:
    void Refresh() override { Rec("Pass.Refresh"); }
    void UpdateDia() override { Rec("Pass.UpdateDia"); }
    void UpdateGold() override { Rec("Pass.UpdateGold"); }
    void UpdateBottle() override { Rec("Pass.UpdateBottle"); }
    void RefreshPassData() override { Rec("Pass.RefreshPassData"); }
    void RefreshHeroPassData() override { Rec("Pass.RefreshHeroPassData"); }
};

// Show and the tab choice run the base as well, so a tab list that the base Show selects is
// recorded after "Cash.Show". RefreshMoney stops at the record.
class SpyCashShop : public UICashShop
{
public:
    void Show(bool refresh) override
    {
        Rec("Cash.Show");
        UICashShop::Show(refresh);
    }
    void ShowSelectedTabList(ChargeIndex tab) override
    {
        Rec("Cash.ShowSelectedTabList(" + Str(tab) + ")");
        UICashShop::ShowSelectedTabList(tab);
    }
    void RefreshMoney() override { Rec("Cash.RefreshMoney"); }
};

// Keeps the reward entries readable through the base's GetCustomRewardData while the picture,
// title and type calls are only recorded.
class SpyRewardNotify : public UIRewardNotify
{
public:
    // Draws nothing, so the queued pictures stay for the test to read.
    void Refresh() override {}
    void SetType(std::uint8_t kind) override { Rec("Reward.SetType(" + Str(kind) + ")"); }
    // The base is not run, so a recorded clear does not empty anything the base holds.
    void ClearImages() override { Rec("Reward.ClearImages"); }
    void SetRewardImageNormal(std::uint8_t kind, std::uint32_t value) override
    {
        Rec("Reward.SetRewardImageNormal(" + Str(kind) + "," + Str(int(value)) + ")");
    }
    void SetTitle(std::uint8_t kind) override { Rec("Reward.SetTitle(" + Str(kind) + ")"); }
    // Although it takes an rvalue reference, it only reads the size and moves nothing out, so the
    // caller's vector keeps its items.
    void SetRewardImageEquip(std::uint8_t kind, std::vector<int>&& items) override
    {
        Rec("Reward.SetRewardImageEquip(" + Str(kind) + "," + Str(int(items.size())) + ")");
    }
    void Show(bool refresh) override
    {
        Rec("Reward.Show");
        UIRewardNotify::Show(refresh);
    }
};
