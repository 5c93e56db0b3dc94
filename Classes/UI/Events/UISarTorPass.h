// The season pass (town tag 36): season number and time left, the wallet and bottles (clears), a
// turnable hero preview to try rewards on, the reward board of the three tracks and the clear
// purchase. The window's own steps live in UISarTorPass.cpp, the board in UISarTorPassBoard.cpp.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "UI/Shop/ShopHeroPreview.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UISarTorPass : public IUserInterface
{
public:
    bool TakesBackKey() const override { return true; }
    using TouchType = pf::Widget::TouchEventType;

    // Reward buttons carry track x 20 + step as their tag.
    static constexpr int kTrackTags = 20;
    static constexpr int kMaxSteps = 20;
    static constexpr int kColumnWidth = 95;
    static constexpr int kNotEnoughDiamondsText = 229;
    static constexpr int kClaimItemText = 387;
    static constexpr int kClaimMoneyText = 388;
    static constexpr int kOwnedText = 399;

    ~UISarTorPass() override;

    // ---- Window (virtual slots in this order) ----
    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/PassMainUI.json"; }
    void update(float dt) override;

    // ---- Counters ----
    virtual void UpdateDia();
    virtual void UpdateGold();
    virtual void UpdateBottle();

    // ---- Board (UISarTorPassBoard.cpp) ----
    virtual void RefreshPassData();
    virtual void RefreshHeroPassData();
    // Equips a granted reward on its hero; the fourth value is not read.
    virtual void OnGetItemReceiveServer(std::uint8_t hero, std::uint8_t type, int number, int extra);
    void SetRewardData();
    // False when the step holds no reward.
    bool GetRewardIcon(pf::ImageNode* sprite, int track, int step, pf::Button* button = nullptr);
    void OnRewardButton(pf::SceneNode* sender, TouchType type);
    void ReceiveReward(int tag);

    // ---- Window steps ----
    void UpdateChar(std::uint8_t hero);
    bool CheckPassTime() const;
    void EndTimeCheckAndReqRenewal() const;
    void OnBottlePlus();
    void OnPlus(int tab);
    void OnChangeHero();
    void OnChangeColor();
    void OnResetCostume();

    // ---- What the board and tests read ----
    std::uint8_t GetShownClears() const { return m_btShownClears; }
    std::uint8_t GetPreviewColor() const { return m_Preview.GetColor(); }
    std::uint8_t GetPreviewedHero() const { return m_btPreviewHero; }
    bool IsAppearanceChanged() const { return m_bAppearanceChanged; }
    std::int64_t GetEndTime() const { return m_llEndTime; }
    pf::ListView* GetBasicList() const { return m_pBasicList; }
    pf::ListView* GetHeroList() const { return m_pHeroList; }
    // The reward button of a tag; none when its column is not built.
    pf::Button* GetRewardButton(int tag) const;
    pf::ImageNode* GetRewardMark(int tag) const;
    pf::ImageNode* GetRewardIconSprite(int tag) const;
    pf::ImageNode* GetStepBadge(int step) const;
    pf::NineSliceImage* GetSliderFront(int step) const;
    PreviewCharacter* GetPreviewModel() const { return m_Preview.GetModel(); }

private:
    void SetUICapInsets();
    void SetUIPositions();
    void CreateCharacterPanel();
    pf::Panel* CreateRewardListItem(pf::ListView* list, int step);
    void CreateHeroPassRewardListItem(pf::ListView* list, int from);
    pf::Button* CreateRewardButton(pf::Panel* column, int tag, const pf::Float2& position);
    void RefreshRewardButton(int tag, bool redraw);
    void PreviewReward(int track, int step);
    void StartCount(const char* label, int from, int to, int tag);

    ShopHeroPreview m_Preview;
    pf::ListView* m_pBasicList = nullptr;
    pf::ListView* m_pHeroList = nullptr;
    std::uint8_t m_btShownClears = 0;
    std::uint8_t m_btPreviewHero = 0;
    std::int32_t m_iShownGold = 0;
    std::int32_t m_iShownDia = 0;
    bool m_bAppearanceChanged = false;
    std::int64_t m_llEndTime = 0;
    // Columns built for the basic and VIP tracks, and for the hero track.
    int m_iBasicColumns = 0;
    int m_iHeroColumns = 0;
    // Widgets of each reward by tag, and of each step.
    pf::Button* m_apButton[3 * kTrackTags] = {};
    pf::ImageNode* m_apIcon[3 * kTrackTags] = {};
    pf::ImageNode* m_apMark[3 * kTrackTags] = {};
    pf::Label* m_apRewardLabel[3 * kTrackTags] = {};
    pf::ImageNode* m_apBadge[kMaxSteps] = {};
    pf::NineSliceImage* m_apSliderFront[kMaxSteps] = {};
};

// Whether the player already owns the reward: track 2 asks the hero pass's hero, the others the
// selected hero.
bool IsHaveItem(int track, int step);
