// The control layout editor of the town: a mock-up of the battle screen's movable controls that the
// player drags with one finger and scales with two; every finished touch on a control is stored at
// once. Also switches the weapon list's stacking direction and the move pad's side.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Widgets.h"

#include <array>
#include <cstdint>
#include <vector>

class LobbyKeyUserSettingUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 56;
    static constexpr int kRegistZOrder = 10020;

    // Tags in the container (the movable controls carry their layout numbers 0-10 and 14).
    static constexpr int kTagContainer = 35;
    static constexpr int kTagFocusMarker = 15;
    static constexpr int kTagMoveSidePanel = 16;
    static constexpr int kTagOtherSidePanel = 17;
    static constexpr int kTagMoveSidePicture = 18;
    static constexpr int kTagOtherSidePicture = 19;
    static constexpr int kTagGameItemList = 10;
    // Tags in the weapon list, its cells and its arrow.
    static constexpr int kTagListArrow = 11;
    static constexpr int kTagMainCell = 12;
    static constexpr int kTagSecondCell = 13;
    static constexpr int kTagReload = 15;

    // The movable controls in the order a touch tests them (the arrow comes before the list).
    static const std::array<int, 12>& ControlNumbers();

    // The town's editor, built and added on first use; none without a scene.
    static LobbyKeyUserSettingUI* create(CommonScene* scene)
    {
        return FindOrCreate<LobbyKeyUserSettingUI>(scene, nullptr);
    }

    LobbyKeyUserSettingUI();
    ~LobbyKeyUserSettingUI() override;

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kStylePopup | kStyleDim; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "LobbyKeyUserSettingUI"; }
    void onOpenUI(CommonScene* /*scene*/) override {}
    void onCloseUI(CommonScene* /*scene*/) override {}

    bool GetIsBeginButtonScalingSettingFlag() const { return m_bIsBeginButtonScalingSetting; }
    void SetIsBeginButtonScalingSettingFlag(bool on) { m_bIsBeginButtonScalingSetting = on; }
    int GetFocusedTouchID() const { return m_iFocusedTouchID; }
    void SetFocusedTouchID(int id) { m_iFocusedTouchID = id; }
    pf::Widget* GetFocusButton() const { return m_pFocusButton; }
    void SetFocusButton(pf::Widget* button) { m_pFocusButton = button; }
    pf::Widget* GetFocusButtonGameItemListDirection() const { return m_pFocusButtonGameItemListDirection; }
    void SetFocusButtonGameItemListDirection(pf::Widget* arrow)
    {
        m_pFocusButtonGameItemListDirection = arrow;
    }
    const pf::Float2& GetScalingButtonStartPosition() const { return m_vScalingButtonStartPosition; }
    void SetScalingButtonStartPosition(const pf::Float2& at) { m_vScalingButtonStartPosition = at; }
    float GetMargin() const { return m_fMargin; }
    float GetPictureScale() const { return m_fPictureScale; }

    // Stacking direction of the weapon list mock-up (true: downward) and the block's switch.
    void SetChangeGameItemListDirect(pf::SceneNode* list, bool down);
    // Move pad side (true: left): the side panels and pictures, the block's switch and its key.
    void SetMoveKeyDirectionLeft(bool left);

    void onMenuKeyTouchesBegan(const std::vector<pf::Touch*>& touches);
    void onMenuKeyTouchesMoved(const std::vector<pf::Touch*>& touches);
    void onMenuKeyTouchesEnded(const std::vector<pf::Touch*>& touches);

    void menuKeyChangeCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuKeyResetCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void menuCloseCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);

private:
    pf::SceneNode* Container() const;
    // The cells, the reload picture and the arrow for a direction.
    static void LayoutGameItemList(pf::SceneNode* list, bool down);
    void ClearFocus();
    void PlayButtonSound();

    bool m_bIsBeginButtonScalingSetting = false;
    int m_iFocusedTouchID = 0;
    pf::Widget* m_pFocusButton = nullptr;
    pf::Widget* m_pFocusButtonGameItemListDirection = nullptr;
    pf::Float2 m_vScalingButtonStartPosition;
    float m_fMargin = 10.0f;
    float m_fPictureScale = 0.6f;
    // Per control number: its scale as a whole percentage when the running pinch began.
    std::array<int, 15> m_aPinchStartPercent{};
    pf::Ref<pf::MultiTouchListener> m_keyTouchListener;
};
