// The common message popup of every screen (scene-child tag 9, over the dim layer): a toast that
// disappears by itself, an alert with one OK button, a confirm box with OK and Cancel, and a
// confirm box with the price line of a purchase. Built once per screen and reused.
#pragma once

#include "UI/Foundation/CommonUI.h"

#include "pf/Math.h"
#include "pf/Widgets.h"

#include <functional>
#include <string>

class AlignNode;

class AlertPopupUI : public CommonUI
{
public:
    static constexpr int kRegistTag = 9;
    static constexpr int kRegistZOrder = 20200;
    static constexpr std::uint8_t kRegistStyle = 3;

    // The popup is handed in as the engine object.
    using Callback = std::function<void(pf::RefCounted*)>;

    enum eKind : int
    {
        KIND_TOAST = 0,
        KIND_ALERT = 1,
        KIND_CONFIRM = 2,
        KIND_CONFIRM_PRICE = 3,
    };
    // Icons of SetCenterIcon; other values show none.
    using eCenterIconType = int;
    // Frames of SetHighlight (0-4); other values hide the frame.
    using eHighlightType = int;
    // 1 blinks; any other value shows the image still.
    using AnimationMode = int;

    struct Toast_param
    {
        pf::SceneNode* image = nullptr; // not owned; added to the popup
        float duration = -1.0f;         // negative: 2.5 s
        std::string text;
    };
    struct Alert_param
    {
        std::string text;
        pf::SceneNode* image = nullptr;
        Callback callback;
    };
    struct Confirm_param
    {
        std::string text;
        pf::SceneNode* image = nullptr;
        Callback okCallback;
        Callback cancelCallback;
    };
    struct PurchaseInfo
    {
        int currency = 0;
        int amount = 0;
    };

    static AlertPopupUI* openUI(CommonScene* scene, const Toast_param& param, int previousWindowTag = 0,
                                int zOrder = kRegistZOrder, const char* fileName = nullptr);
    static AlertPopupUI* openUI(CommonScene* scene, const Alert_param& param, int previousWindowTag = 0,
                                int zOrder = kRegistZOrder, const char* fileName = nullptr);
    static AlertPopupUI* openUI(CommonScene* scene, const Confirm_param& param, int previousWindowTag = 0,
                                int zOrder = kRegistZOrder, const char* fileName = nullptr);
    static AlertPopupUI* openUI(CommonScene* scene, const Confirm_param& param, const PurchaseInfo& info,
                                int previousWindowTag = 0, int zOrder = kRegistZOrder,
                                const char* fileName = nullptr);
    static AlertPopupUI* OpenAlertPopup(CommonScene* scene, const std::string& text, const Callback& callback,
                                        eCenterIconType centerIcon);
    static AlertPopupUI* OpenComfirmPopup(CommonScene* scene, const std::string& text,
                                          const Callback& okCallback, const Callback& cancelCallback);

    AlertPopupUI();

    bool createUIByProgramer() override;
    int getRegistTag() override { return kRegistTag; }
    std::uint8_t getRegistPopupStyle() override { return kRegistStyle; }
    int getRegistZOrder() override { return kRegistZOrder; }
    const char* getUIClassName() override { return "AlertPopupUI"; }
    void onBackKeyRelease(CommonScene* scene) override;
    void onOpenUI(CommonScene* scene) override;
    void onCloseUI(CommonScene* scene) override;
    virtual void SetIconVisible(bool visible);
    virtual void Reset();

    void SetHighlight(eHighlightType kind);
    void SetAnimation(const pf::Rect2& rect, AnimationMode mode);
    void ShowIconBlink();
    void SetCenterIcon(eCenterIconType kind);
    void SetIconRect(const pf::Rect2& rect);
    void SetRelativeIconPosition(const pf::Float2& offset);
    // 0 left, 1 centre, 2 right; the vertical alignment stays.
    void SetHAlignment(int alignment);
    void SetPurchaseInfo(const PurchaseInfo& info);
    void UpdateContentsPosition();
    void ToastHideAnimation(float duration);
    void ResetIcon();

    // Button handlers: they act on the completed touch only.
    void OKCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void CancelCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);
    void AlertCallback(pf::SceneNode* sender, pf::Widget::TouchEventType type);

    int GetKind() const { return m_iKind; }
    pf::NineSliceImage* GetPanel() const { return m_pPanel; }
    pf::Label* GetMessageLabel() const { return m_pMessage; }
    pf::Label* GetSecondMessageLabel() const { return m_pMessage2; }
    pf::ImageNode* GetCenterIcon() const { return m_pCenterIcon; }
    pf::ImageNode* GetAnimationImage() const { return m_pAnimImage; }
    pf::ImageNode* GetGradeIcon() const { return m_pGradeIcon; }
    pf::ImageNode* GetSecondIcon() const { return m_pSecondIcon; }
    pf::ImageNode* GetBadge() const { return m_pBadge; }
    pf::ImageNode* GetLargeIcon() const { return m_pLargeIcon; }
    pf::SceneNode* GetImageHolder() const { return m_pImageHolder; }
    pf::ImageNode* GetHighlightFrame() const { return m_pHighlight; }
    AlignNode* GetPriceLine() const { return m_pPriceLine; }
    pf::ImageNode* GetCurrencyIcon() const { return m_pCurrencyIcon; }
    pf::Label* GetAmountLabel() const { return m_pAmountLabel; }
    pf::Button* GetOKButton() const { return m_pOKButton; }
    pf::Button* GetCancelButton() const { return m_pCancelButton; }
    pf::Button* GetAlertOKButton() const { return m_pAlertOKButton; }

private:
    static AlertPopupUI* OpenKind(CommonScene* scene, int kind, int previousWindowTag, int zOrder,
                                  const char* fileName);
    static AlertPopupUI* OpenConfirm(CommonScene* scene, int kind, const Confirm_param& param,
                                     const PurchaseInfo* info, int previousWindowTag, int zOrder,
                                     const char* fileName);
    // The popup of tag 9, opened unless it already is (OpenAlertPopup and OpenComfirmPopup).
    static AlertPopupUI* TakeOpened(CommonScene* scene);
    void SetTexts(const std::string& text);
    void PutImage(pf::SceneNode* image);
    void ScaleHolder();
    void PlayButtonSound();
    // Runs a callback and then closes, unless the callback opened the popup anew.
    void RunAndClose(const Callback& callback);
    void CloseIfOpened();
    pf::Button* MakeButton(const pf::Rect2& iconRect, const pf::Float2& corner, const pf::Float2& anchor,
                           void (AlertPopupUI::*handler)(pf::SceneNode*, pf::Widget::TouchEventType));
    void RunBlink(pf::SceneNode* node, float duration, int times, float wait);

    int m_iKind = KIND_TOAST;
    float m_fMaxImageHeight = 55.0f;
    Callback m_okCallback;
    Callback m_cancelCallback;
    Callback m_alertCallback;
    // Counts the resets of every opening, so that a handler sees whether its callback filled the
    // popup anew.
    unsigned int m_uOpenCount = 0;

    pf::NineSliceImage* m_pPanel = nullptr;
    pf::Label* m_pMessage = nullptr;
    pf::ImageNode* m_pCenterIcon = nullptr;
    pf::ImageNode* m_pAnimImage = nullptr;
    pf::ImageNode* m_pGradeIcon = nullptr;
    pf::ImageNode* m_pSecondIcon = nullptr;
    pf::ImageNode* m_pBadge = nullptr;
    pf::ImageNode* m_pLargeIcon = nullptr;
    pf::SceneNode* m_pImageHolder = nullptr;
    pf::ImageNode* m_pHighlight = nullptr;
    AlignNode* m_pPriceLine = nullptr;
    pf::ImageNode* m_pCurrencyIcon = nullptr;
    pf::Label* m_pAmountLabel = nullptr;
    pf::Label* m_pMessage2 = nullptr;
    pf::Button* m_pOKButton = nullptr;
    pf::Button* m_pCancelButton = nullptr;
    pf::Button* m_pAlertOKButton = nullptr;

    const pf::Extent2 m_normalSize{400.0f, 280.0f};
    const pf::Extent2 m_compactSize{250.0f, 180.0f};
};
