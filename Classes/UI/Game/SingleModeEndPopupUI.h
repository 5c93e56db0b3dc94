// The shooting range's result popup, a code-built window under its registered tag (124): the end of a
// round on three dark strips, the finish banner, the result page (weapon type, difficulty, score and
// the record badge) and the menu (back to the idle range, try again).
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>

namespace pf
{
class ColorLayer;
class ImageNode;
class Label;
} // namespace pf

class SingleModeEndPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 124;
    static constexpr int kRegistZOrder = 5000;
    static constexpr float kFinishSeconds = 2.5f;
    static constexpr float kBadgeSeconds = 1.5f;
    static constexpr const char* kRecordSound = "freeze_all_kill.ogg";
    static constexpr const char* kButtonSound = "button.ogg";
    // Tags of the menu's two buttons.
    static constexpr int kTagBackToLobby = 0;
    static constexpr int kTagTryAgain = 1;

    static SingleModeEndPopupUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeEndPopupUI>(scene, nullptr);
    }

    ~SingleModeEndPopupUI() override = default;
    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeEndPopupUI"; }
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    // The finished round: fills the pages and starts them from the finish banner.
    void ShowRecordScore(const Define::SingleMode::Shooting::stSettingConfig& config, int score,
                         bool newRecord);

    void CallbackNextPage(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void CallbackBackToLobby(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void CallbackTryAgain(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    // ---- Read back by the range's own checks ----
    pf::ColorLayer* GetFinishLayer() const { return m_pFinishLayer; }
    pf::ColorLayer* GetResultLayer() const { return m_pResultLayer; }
    pf::ColorLayer* GetMenuLayer() const { return m_pMenuLayer; }
    pf::ImageNode* GetWeaponTypeSprite() const { return m_pSprWeaponType; }
    pf::Label* GetDifficultyLabel() const { return m_pLabelDifficulty; }
    pf::Label* GetScoreLabel() const { return m_pLabelScore; }
    pf::ImageNode* GetNewRecordSprite() const { return m_pSprNewRecord; }
    pf::Label* GetMenuScoreLabel() const { return m_pLabelMenuScore; }
    pf::Button* GetNextButton() const { return m_pBtnNext; }

private:
    void createFinishEffectLayer();
    void createResultLayer();
    void createMenuLayer();
    // After the finish banner: the result page, and the record badge a little later.
    void ShowResultPage(bool newRecord);

    pf::ColorLayer* m_pFinishLayer = nullptr;
    pf::ColorLayer* m_pResultLayer = nullptr;
    pf::ImageNode* m_pSprWeaponType = nullptr;
    pf::Label* m_pLabelDifficulty = nullptr;
    pf::Label* m_pLabelScore = nullptr;
    pf::ImageNode* m_pSprNewRecord = nullptr;
    pf::ColorLayer* m_pMenuLayer = nullptr;
    pf::Label* m_pLabelMenuScore = nullptr;
    pf::Button* m_pBtnNext = nullptr;
};
