// The mail box with the friend and request tabs, the conversation panel and the wallet.
#pragma once

#include "Events/MailInfo.h"
#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class PlayWithUserLayout;
class UIFriendExpansionPurchase;

namespace pf
{
class Button;
class ListView;
} // namespace pf

class UIMailBox : public IUserInterface
{
public:
    bool TakesBackKey() const override { return true; }
    static constexpr std::uint32_t kSystemRow = 0xFFFFFFFFu;
    static constexpr int kFullFriendLimit = 50;
    // The wallet counts up by this much a second.
    static constexpr float kCountPerSecond = 100.0f;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/MailBox.json"; }

    virtual void RecvMailProcess(std::uint32_t key, MailInfo* mail);
    virtual void RecvItemProcess(MailInfo reply);
    // The server answered the reward request of that mail, granted or not.
    void RewardAnswered(std::uint32_t mailNo) { m_setRewardAsked.erase(mailNo); }
    bool IsRewardAsked(std::uint32_t mailNo) const { return m_setRewardAsked.count(mailNo) != 0; }
    virtual void SetServerTime(std::int64_t time) { m_iServerTime = time; }
    virtual void FailedNotEnoughGold();
    virtual void ForceRequestAddFriend(std::uint32_t userSeq);
    virtual void ForceSelectFriend(std::uint32_t userSeq);
    virtual void IconVisible(std::uint32_t userSeq, bool visible);
    virtual void NoticeNewFriend();
    virtual void SetForceRefresh(bool force) { m_bForceRefresh = force; }
    virtual void SetVisibleRedDot(const std::string& name, bool visible);
    virtual void ShowUsingFriendExpansionDia();
    virtual void ShowUsingGold();
    virtual void UpdateFriendList();
    virtual void UpdateRecvItemTimer(float dt);
    // The open tab by friend-notice kind: 1 friends, 2 requests (0 another tab).
    virtual std::uint8_t GetOpenTab() const { return m_btOpenTab; }
    void SetOpenTab(std::uint8_t tab) { m_btOpenTab = tab; }

    void SetFriendListFocusing(bool on) const;
    // Opens the help at its front page.
    void OnHelpButton();
    void ChangeTab(std::uint8_t tab);
    void RefreshInProcess();
    void SelectFriendItemEvent();
    void OnFriendRemoveButton();
    void OnOkFriendRemoveButton();
    void OnClickRequestResponseButton(std::uint8_t answer);
    void RefreshWallet();
    void UpdateValue(float dt);

    void ShowMailsSelectedFriend();
    void ShowAllMail(const std::vector<MailInfo*>& mails);
    void InputMail(MailInfo* mail, bool scrollToEnd);
    void OnRecvItemButton(pf::Button* button, std::uint32_t mailNo);

    std::uint32_t GetSelectedSeq() const { return m_uSelectedSeq; }
    std::int64_t GetServerTime() const { return m_iServerTime; }
    std::uint32_t GetShownGold() const { return m_uShownGold; }
    std::uint32_t GetShownDiamonds() const { return m_uShownDiamonds; }
    UIFriendExpansionPurchase* GetExpansionPopup() const { return m_pExpansion; }

private:
    void PlacePanels();
    void FitNineSlices();
    pf::ListView* CurrentList() const;
    PlayWithUserLayout* RowOf(pf::ListView* list, std::uint32_t userSeq) const;
    void StopWatch(const std::vector<MailInfo*>& mails);
    void FloatSpent(const char* anchor, std::uint32_t amount);

    std::uint8_t m_btOpenTab = 0;
    std::uint32_t m_uSelectedSeq = 0;
    bool m_bForceRefresh = false;
    std::uint32_t m_uShownGold = 0;
    std::uint32_t m_uShownDiamonds = 0;
    // The count-up's unspent fraction, so it runs at 100 a second whatever the frame rate.
    float m_fGoldCarry = 0.0f;
    float m_fDiaCarry = 0.0f;
    std::int64_t m_iServerTime = 0;
    // Mails whose reward request awaits its answer: their buttons stay disabled until then.
    std::set<std::uint32_t> m_setRewardAsked;
    UIFriendExpansionPurchase* m_pExpansion = nullptr;
};
