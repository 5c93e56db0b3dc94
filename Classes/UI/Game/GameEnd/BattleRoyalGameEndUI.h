// The battle-royale result screen (scene child 106): opened at the local player's death and filled by
// the match-end data: rank, the posed characters, kills, survival time, rewards, who killed the player,
// a rewarded ad for a gold bonus and the countdown from 10 that leaves the match.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>

class EventItemNotifier;
class EventGoldNotifier;
namespace pf
{
class Clip3D;
class Label;
class Button;
} // namespace pf

class BattleRoyalGameEndUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 106;
    static constexpr std::uint8_t kRegistStyle = 1;
    static constexpr int kRegistZOrder = 5000;

    // Element tags (also the tag cache's keys).
    enum Tag
    {
        kTagBackdrop = 0,
        kTagContent = 1,
        kTagExit = 2,
        kTagRank = 3,
        kTagTotal = 4,
        kTagModelView = 5,
        kTagOwnModel = 6,
        kTagKills = 7,
        kTagSurvival = 8,
        kTagGold = 9,
        kTagAdBonus = 10,
        kTagGoldIcon = 11,
        kTagAdBonusIcon = 12,
        kTagMarkedGoldIcon = 13,
        kTagComment = 14,
        kTagKiller = 15,
        kTagDeathLine = 16,
        kTagCountdown = 17,
        kTagAdPanel = 18,
        kTagAdFrame = 19,
        kTagAdWaiting = 20,
        kTagAdButton = 21,
        kTagFirstPlace = 22,
        kTagPartnerName = 23,
        kTagPartnerModel = 24,
        kTagExpIcon = 26,
        kTagMarkedExpIcon = 27,
        kTagExp = 28,
    };
    static constexpr const char* kPollKey = "BattleRoyalADsRemainState";

    // The scene's result screen, made when it has none, opened with its backdrop fading in; none
    // without a scene.
    static BattleRoyalGameEndUI* openUI(CommonScene* scene);

    BattleRoyalGameEndUI() = default;
    ~BattleRoyalGameEndUI() override;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "BattleRoyalGameEndUI"; }
    // Clicks the exit button.
    void onBackKeyRelease(CommonScene* scene) override;
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    void setVisibleUI(bool visible);
    // Fills the screen from the match-end data and starts the reveal.
    void onSettingReceivedData(std::uint8_t rank, std::uint32_t kills, int gold, int experience,
                               float seconds, bool goldMarked, bool experienceMarked);

    // ---- The rewarded ad ----
    void SetVisibleADsButton();
    void OnADsButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    bool showBattleRoyalAdsFunc();
    void UpdateBattleRoyalADsRemainState(float dt);
    // The granted ad bonus "+ %d".
    void SetRewardADs(int bonus);

    // ---- Reveal and countdown steps ----
    void onVisibleLayerAction_1(pf::SceneNode* layer, bool hasPartner);
    void onVisibleLayerAction_2(pf::SceneNode* layer);
    void ResetCountText(pf::Label* label);
    void ShowAcquireEventItemCount();

    void onExitButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    bool IsCountActive() const { return m_bCountActive; }
    EventItemNotifier* GetEventItemNotifier() const { return m_pEventItemNotifier; }
    EventGoldNotifier* GetEventGoldNotifier() const { return m_pEventGoldNotifier; }
    // The element of a tag as kind T, or none.
    template <class T> T* Element(int tag) const { return dynamic_cast<T*>(getChildByCachedTag(tag)); }

    // Set once the match-end data filled the screen.
    bool m_bReceivedData = false;

private:
    // The ad manager's verdict and cancel run on the battle's screen found anew, never on a freed one.
    static BattleRoyalGameEndUI* Current();
    void OnAdAnswer(bool granted);
    void OnAdCancel(bool cancelled);
    bool AdConditions() const;
    void Leave();

    CommonScene* m_pScene = nullptr;
    pf::Clip3D* m_pDieAnimation = nullptr;
    pf::Button* m_pExitButton = nullptr;
    EventItemNotifier* m_pEventItemNotifier = nullptr;
    EventGoldNotifier* m_pEventGoldNotifier = nullptr;
    bool m_bCountActive = true;
    bool m_bOpened = false;
    // Callbacks this screen left with the ad manager, withdrawn when it goes.
    bool m_bAnswerPending = false;
    bool m_bCancelGiven = false;
};
