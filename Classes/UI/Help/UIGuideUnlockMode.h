// The beginner guide's plan (town window 49): a card per unlock step with its number of games, its
// reward (hero preview, items, gold, diamonds) and a claim button.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>
#include <vector>

namespace pf
{
class NineSliceImage;
class SceneNode;
} // namespace pf

namespace GuideSystem
{

class UIGuideUnlockMode : public IUIPopupBase
{
public:
    // Children of a card, by tag.
    static constexpr int kClaimButtonTag = 0;
    static constexpr int kClaimedMarkTag = 1;
    static constexpr int kLockCoverTag = 2;
    static constexpr int kPreviewTargetTag = 3;
    static constexpr int kPreviewTag = 4;

    ~UIGuideUnlockMode() override;

    bool Initialize() override;
    void Refresh() override { RefreshUnlockModeListUI(); }
    // The guide moves on first (its pointer may go to the first claim button).
    void Show(bool refresh) override;
    std::string GetJsonFileName() const override { return "ui_json/GuideUnlockMode.json"; }
    void FillDefaultPopupInfo() override;

    void SetUICapInsets();
    void CreateUnlockModeItem();
    void RefreshUnlockModeListUI();
    void ClickCloseButton();
    void ClickGetRewardButton(int gameCount);

    // The cards in creation order; each card's tag is its row's game count.
    const std::vector<pf::NineSliceImage*>& GetCards() const { return m_vecCards; }
    pf::SceneNode* GetFirstCard() const;

private:
    void ReleasePreviews();

    std::vector<pf::NineSliceImage*> m_vecCards;
};

} // namespace GuideSystem
