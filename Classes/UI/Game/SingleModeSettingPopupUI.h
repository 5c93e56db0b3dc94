// The shooting range's setup popup, a code-built window under its registered tag (122): a range round
// (weapon type, weapon, difficulty) or an offline match on one of eight maps. It keeps the setting
// record of the round it starts, for the result popup's try again.
#pragma once

#include "Mode/SingleShootingData.h"
#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <cstdint>

namespace pf
{
class ImageNode;
class NineSliceImage;
} // namespace pf

class SingleModeSettingPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 122;
    static constexpr int kRegistZOrder = 800;
    // The map frame, its picture button and the number of map pictures.
    static constexpr int kTagMapFrame = 100;
    static constexpr int kTagMapButton = 200;
    static constexpr int kMapCount = 8;

    enum eStep : std::int32_t
    {
        STEP_MODE = 0,
        STEP_WEAPON_TYPE = 1,
        STEP_WEAPON = 2,
        STEP_MAP = 3,
        STEP_DIFFICULTY = 4,
    };

    // A map picture: its texture and the match it starts.
    struct MapPicture
    {
        const char* file;
        unsigned char mapType;
        unsigned char mode;
    };
    static const MapPicture kMapPictures[kMapCount];

    static SingleModeSettingPopupUI* create(CommonScene* scene)
    {
        return FindOrCreate<SingleModeSettingPopupUI>(scene, nullptr);
    }

    ~SingleModeSettingPopupUI() override = default;
    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "SingleModeSettingPopupUI"; }
    // Every opening starts at the mode choice.
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;

    // Starts the kept round again on the scene the popup was open on, without showing it.
    void TryAgain();

    void ShowSettingStepLayer(eStep step);
    void NextSettingStep();
    void PrevSettingStep();
    void UpdateSelectWeaponList();

    void ClickShootingRangeModeButton(pf::SceneNode* sender);
    void ClickNormalMatchModeButton(pf::SceneNode* sender);
    void CallbackSelectWeaponType(pf::SceneNode* sender, pf::Widget::TouchEventType type,
                                  Define::SingleMode::Shooting::eWeapon_Type weaponType);
    void CallbackSelectWeapon(pf::SceneNode* sender, pf::Widget::TouchEventType type, int itemNumber);
    void CallbackSelectDifficulty(pf::SceneNode* sender, pf::Widget::TouchEventType type,
                                  Define::SingleMode::Shooting::eDifficulty_Type difficulty);
    void ChangePrevMapCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void ChangeNextMapCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void CallbackSelectMapButton(pf::SceneNode* sender);

    // ---- read back by the range's own checks ----
    eStep GetStep() const { return m_eStep; }
    int GetMapIndex() const { return m_iMapIndex; }
    pf::NineSliceImage* GetStepLayer(eStep step) const;
    pf::ImageNode* GetSelectWeaponTypeSprite() const { return m_pSprSelectWeaponType; }
    pf::ListView* GetSelectWeaponList() const { return m_pListSelectWeapon; }
    pf::Button* GetSelectMapButton() const { return m_pBtnSelectMap; }

private:
    void createModeTypeLayer();
    void createWeaponTypeLayer();
    void createSelectWeaponLayer();
    void createSelectMapLayer();
    void createDifficultyLayer();
    // Closes the popup and, on a battle scene, starts the round of the kept record.
    void StartRound();
    // Hides the picture shown and shows the one at the index moved by step, within 0-7.
    void PageMap(int step);

    pf::NineSliceImage* m_pModeTypeLayer = nullptr;
    pf::NineSliceImage* m_pWeaponTypeLayer = nullptr;
    pf::NineSliceImage* m_pSelectWeaponLayer = nullptr;
    pf::NineSliceImage* m_pSelectMapLayer = nullptr;
    pf::NineSliceImage* m_pDifficultyLayer = nullptr;
    pf::ImageNode* m_pSprSelectWeaponType = nullptr;
    pf::ListView* m_pListSelectWeapon = nullptr;
    pf::Button* m_pBtnSelectMap = nullptr;
    eStep m_eStep = STEP_MODE;
    std::int32_t m_iMapIndex = 0;

public:
    Define::SingleMode::Shooting::stSettingConfig m_stConfig;
};
