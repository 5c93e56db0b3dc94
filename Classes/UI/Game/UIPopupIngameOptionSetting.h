// The in-battle options popup (scene child 113): music, effects, chat, auto reload, auto fire, aim
// assist and the camera and zoom turning speeds, each written at once into the account record and
// the settings store. A layout-file window with two sliders added in code.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include <string>

namespace pf
{
class SceneNode;
class ValueSlider;
} // namespace pf

class UIPopupIngameOptionSetting : public IUIPopupBase
{
public:
    static constexpr int kZOrder = 5210;
    // The zoom knob while the player has no gun.
    static constexpr int kNoGunKnob = 49;

    // The sliders by key.
    enum UKey
    {
        UKEY_CAMERA_SPEED = 0,
        UKEY_ZOOM_SPEED = 1,
    };

    bool Initialize() override;
    // ResetOption, then the pending aim-assist choice from the account record.
    void Refresh() override;
    // Applies what waits for the close, then the popup base's hide.
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIPopupIngameOptionSetting.json"; }
    void FillDefaultPopupInfo() override;

    // Every widget from the account record; stores the two speeds as the knobs show them.
    void ResetOption();
    bool IsBattleRoyaleMode() const;
    // The local player's first gun index (1-based); 0 without a gun or a local player, and for an
    // index past the 128 zoom speeds.
    static int CurrentGunIndex();

    void CallbackClose();
    void CallbackBGM();
    void CallbackSFX();
    void CallbackChat();
    void CallbackAutoReload();
    void CallbackAutoFire();
    void CallbackAimAssist();
    void CallbackCameraSpeed(pf::SceneNode* sender, int event);
    void CallbackZoomSpeed(pf::SceneNode* sender, int event);

    bool GetPendingAimAssist() const { return m_bAimAssist; }
    pf::ValueSlider* GetSlider(UKey key) const;

private:
    // The named widget's visibility, when the layout has it.
    void SetShown(const char* name, bool visible);
    // Whether the aim-assist button may show: event 22 can be activated.
    static bool CanShowAimAssist();

    bool m_bAimAssist = false;
};
