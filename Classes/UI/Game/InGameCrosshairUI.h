// The crosshair layer of the battle (scene child 131, z-order 111), a code-built window.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include <cstdint>

class InGameCrosshairUI : public CommonUI
{
public:
    // The aim mark: the centre dot and the four bars, spread apart by the gap.
    class CrossHairUI
    {
    public:
        void SetGap(float gap) { m_fGap = gap; }
        float GetGap() const { return m_fGap; }
        void SetVisible(bool visible) { m_bVisible = visible; }
        bool IsVisible() const { return m_bVisible; }

    private:
        float m_fGap = 0.0f;
        bool m_bVisible = true;
    };

    static constexpr int kRegistTag = 131;
    static constexpr int kRegistZOrder = 111;

    // The scene's crosshair, built and added when it has none, opened at its z-order; null when it
    // cannot be built.
    static InGameCrosshairUI* openUI(CommonScene* scene);

    bool createUIByProgramer() override { return true; }
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return 0; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "InGameCrosshairUI"; }

    void SetCrosshairVisible(bool visible) { setVisible(visible); }
    // Lays the crosshair out for the normal or the zoom view; the crosshair has one layout so far.
    void UpdateCrosshair(bool /*zoom*/) {}

    // The shooting animation from the shot's time; nothing reads the recorded values yet.
    void StartShooting(float spread)
    {
        m_bShooting = true;
        m_fShootingSpread = spread;
    }
    void EndShooting() {}
    // The charge ring's progress while a charged weapon is held.
    void StartChargeSpriteAni() { m_bCharging = true; }
    void StopChargeSpriteAni() { m_bCharging = false; }
    bool IsChargeAnimating() const { return m_bCharging; }
    // The reload animation at the reload speed rate, and its stop; the reload sprite comes with the
    // crosshair's full layout.
    void StartReloadSpriteAni(float rate)
    {
        m_bReloadAnimating = true;
        m_fReloadRate = rate;
    }
    void StopReloadSpriteAni() { m_bReloadAnimating = false; }
    // The crosshair's colour by code (0 the normal colour).
    void SetCrosshairColor(std::uint8_t code) { m_btColorCode = code; }
    // The distance of what the crosshair rests on.
    void SetDistance(float distance) { m_fDistance = distance; }
    float GetDistance() const { return m_fDistance; }

    bool IsShooting() const { return m_bShooting; }
    bool IsReloadAnimating() const { return m_bReloadAnimating; }
    float GetReloadRate() const { return m_fReloadRate; }
    std::uint8_t GetColorCode() const { return m_btColorCode; }

    CrossHairUI& GetCrossHairUI() { return m_CrossHair; }

private:
    CrossHairUI m_CrossHair;
    bool m_bShooting = false;
    bool m_bCharging = false;
    float m_fShootingSpread = 0.0f;
    bool m_bReloadAnimating = false;
    float m_fReloadRate = 1.0f;
    std::uint8_t m_btColorCode = 0;
    float m_fDistance = 0.0f;
};
