// The clan information window: one clan's mark, name, number, figures and introduction, and for the
// player's own clan the player's figures in it and the doors to the clan's management popups.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>

struct GuildRecord;

class UIClanInfo : public IUserInterface
{
public:
    static constexpr int kButtonHoldMs = 500;
    static constexpr int kMaxJoinRequests = 3;

    bool Initialize() override;
    void Refresh() override {}
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/ClanInfo.json"; }

    // The node that shows the clan mark in another window (not owned).
    virtual void SetMarkNode(pf::SceneNode* node) { m_pMarkNode = node; }
    pf::SceneNode* GetMarkNode() const { return m_pMarkNode; }
    // Join requests already sent (the window allows 3).
    virtual void SetJoinRequestCount(std::uint8_t count) { m_btJoinCount = count; }
    std::uint8_t GetJoinRequestCount() const { return m_btJoinCount; }
    virtual void onUpdateGuildMark(std::uint32_t clanNo, std::uint8_t version);
    virtual void SetCountryRect(const pf::Rect2& rect);
    virtual void SetIntroduceLabel(const std::string& text);
    virtual void EffectAfterDonation(int amount);
    virtual void EffectAfterUpgrade(int amount);

    // The clan to show; the name is not used.
    void SetClanInfo(unsigned int clanNo, const char* name);
    unsigned int GetShownClan() const { return m_uClanNo; }
    // Asks the server for the shown clan's information.
    void CheckValidClan();
    // The clan's record arrived: lays the window out for it, fills it and shows it.
    void onRecvGuildInfor(GuildRecord* record);
    void presetGuildInfoUI(unsigned int clanNo);
    void setGuildInfoUI(GuildRecord* record);
    // The help overlay, once per player and kind of membership.
    void openHelpPopup(unsigned int clanNo);

    void RefreshClanMoney();
    void RefreshClanName(const std::string& name);
    void setPrivateGuildGold(int value);
    void setVisibleGuildJoinButton(bool visible);
    // What the introduction input calls with the entered text; true when the text is taken.
    bool OnIntroduceEntered(const std::string& text);

    void callbackJoinWait();
    void callbackBreakup();
    void callbackLeave();
    // Reports the shown clan's custom mark (no control is bound to it).
    void callbackReport(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // ---- Touch handlers ----
    void onBackButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onHelpButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onMarkEditButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onNameEditButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onCountryEditButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onIntroduceEditButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onGuildUpgradeButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onShopButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    // The member list button: the clan member list, refreshed.
    void onMemberInfoButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onGuildItemUnlockButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onJoinReqButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onInvateButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onGuildMatchButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onDonationButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onJoinWaitListButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void onBreakUpButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    int GetButtonHoldMs() const { return m_iButtonHoldMs; }

private:
    template <class T> T* W(const char* name) const { return GetIfAny<T>(name); }
    void SetShown(const char* name, bool shown) const;
    void SetText(const char* name, const std::string& text) const;
    void OpenHelpOverlay();
    void FloatAmount(const char* target, const std::string& text, float x);

    unsigned int m_uClanNo = 0;
    int m_iButtonHoldMs = kButtonHoldMs;
    pf::SceneNode* m_pMarkNode = nullptr;
    std::uint8_t m_btJoinCount = 0;
};
