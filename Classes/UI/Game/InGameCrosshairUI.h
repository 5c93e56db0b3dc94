// The crosshair layer of the battle (scene child 131, z-order 111), a code-built window: the aim
// mark, the distance read-out, the reload animation and the weapon-charge ring.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Actions.h"
#include "pf/Math.h"

#include <cstdint>
#include <memory>

class GameScene;
namespace pf
{
class ImageNode;
class Label;
class RingGauge;
} // namespace pf

class InGameCrosshairUI : public CommonUI
{
public:
    enum CrossHairState : std::uint8_t
    {
        CROSSHAIR_STATE_FULL = 0,
        CROSSHAIR_STATE_HIDE = 1,
        CROSSHAIR_STATE_DOT = 2, // zoom view
    };

    enum CrossHairColorCode : std::uint8_t
    {
        CROSSHAIR_COLOR_DEFAULT = 0, // green
        CROSSHAIR_COLOR_RED = 1,     // in the full-damage band
        CROSSHAIR_COLOR_BLUE = 2,    // aiming a skill
        CROSSHAIR_COLOR_GREY = 3,    // beyond the weapon's range
    };

    // The aim mark: the centre dot and the four bars, spread apart by the gap.
    class CrossHairUI
    {
    public:
        // None when the layer is missing.
        static CrossHairUI* Create(InGameCrosshairUI* layer);
        // Builds the dot and the bars on the layer, at the screen centre.
        bool Init(InGameCrosshairUI* layer);
        void SetScene(GameScene* scene) { m_pScene = scene; }
        GameScene* GetScene() const { return m_pScene; }
        void SetGap(float gap);
        float GetGap() const { return m_fGap; }
        void SetCrosshairAim(CrossHairState state);
        // The state for the zoom or the normal view, the equipped weapon and skill aiming.
        void UpdateCrosshair(bool zoom);
        void SetCrosshairColor(CrossHairColorCode code);
        void SetCrosshairVisible(bool visible);
        // The centre dot shows.
        bool IsVisible() const;

        pf::ImageNode* GetDot() const { return m_pDot; }
        pf::ImageNode* GetRightBar() const { return m_pRight; }
        pf::ImageNode* GetLeftBar() const { return m_pLeft; }
        pf::ImageNode* GetUpperBar() const { return m_pUp; }
        pf::ImageNode* GetLowerBar() const { return m_pDown; }
        const pf::Float2& GetCenter() const { return m_vCenter; }

    private:
        pf::ImageNode* m_pDot = nullptr;
        pf::ImageNode* m_pRight = nullptr;
        pf::ImageNode* m_pLeft = nullptr;
        pf::ImageNode* m_pUp = nullptr;
        pf::ImageNode* m_pDown = nullptr;
        pf::Float2 m_vCenter;
        GameScene* m_pScene = nullptr;
        float m_fGap = 0.0f;
    };

    static constexpr int kRegistTag = 131;
    static constexpr int kRegistZOrder = 111;

    // The scene's crosshair, built and added when it has none, opened at its z-order; null when it
    // cannot be built.
    static InGameCrosshairUI* openUI(CommonScene* scene);

    InGameCrosshairUI();
    ~InGameCrosshairUI() override;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "InGameCrosshairUI"; }
    // The window has no widget composite to switch off.
    void InitWidgetComposite() override {}
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene*) override {}

    void SetCrosshairVisible(bool visible);
    void UpdateCrosshair(bool zoom);
    void SetCrosshairColor(CrossHairColorCode code);
    // Distance in world units.
    void SetDistance(float distance);
    void StartReloadSpriteAni(float speed);
    void StopReloadSpriteAni();
    void ChangeReloadSpeed(float speed);
    void StartChargeSpriteAni();
    void StopChargeSpriteAni();
    // Nothing reads the recorded values.
    void StartShooting(float spread)
    {
        m_bShooting = true;
        m_fShootingSpread = spread;
    }
    void EndShooting() {}

    bool IsShooting() const { return m_bShooting; }
    // The reload sprite has its animation running.
    bool IsReloadAnimating() const;
    float GetReloadRate() const { return m_fReloadSpeed; }
    CrossHairColorCode GetColorCode() const { return m_eColorCode; }
    float GetDistance() const { return m_fDistance; }

    CrossHairUI* GetCrossHairUI() const { return m_pCrossHair.get(); }
    pf::Label* GetDistanceLabel() const { return m_pDistanceLabel; }
    pf::ImageNode* GetReloadSprite() const { return m_pReloadSprite; }
    pf::RingGauge* GetChargeRing() const { return m_pChargeRing; }
    const pf::Float2& GetDistanceNormalPos() const { return m_vDistanceNormalPos; }
    const pf::Float2& GetDistanceRaisedPos() const { return m_vDistanceRaisedPos; }

private:
    // The reload sprite and the charge ring below and left of the centre dot.
    void PlaceProgressSprites();
    GameScene* BattleScene() const;

    pf::Label* m_pDistanceLabel = nullptr;
    pf::ImageNode* m_pReloadSprite = nullptr;
    pf::Ref<pf::FrameAnimation> m_pReloadAnimation;
    float m_fReloadFrameDelay = 0.2f;
    pf::Ref<pf::Action> m_pReloadAction;
    pf::RingGauge* m_pChargeRing = nullptr;
    std::unique_ptr<CrossHairUI> m_pCrossHair;
    pf::Float2 m_vDistanceNormalPos;
    pf::Float2 m_vDistanceRaisedPos;
    bool m_bShooting = false;
    float m_fShootingSpread = 0.0f;
    float m_fReloadSpeed = 1.0f;
    CrossHairColorCode m_eColorCode = CROSSHAIR_COLOR_DEFAULT;
    float m_fDistance = 0.0f;
};
