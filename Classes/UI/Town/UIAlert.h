// The town's general-purpose alert (town tag 53): callers describe it with an stAlert and hand it
// to UIMediatorTown::ShowAlertPopup, which applies it and shows the window.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Math.h"

#include <cstdint>
#include <functional>
#include <string>

namespace pf
{
class NineSliceImage;
class SceneNode;
} // namespace pf

// An alert description. The images are borrowed: the description neither owns nor retains them.
// An icon may be a plain image or a nine-slice image; its texture, rectangle and scale are copied.
struct stAlert
{
    stAlert() = default;
    stAlert(pf::SceneNode* mainIcon, pf::NineSliceImage* background, std::string text,
            std::uint32_t itemCount = 1, std::function<void()> callback = {}, std::string buttonLabel = {},
            bool defaultFont = true, pf::Float2 labelPosition = {});
    stAlert(pf::SceneNode* titleIcon, pf::SceneNode* mainIcon, pf::NineSliceImage* background,
            std::string text, std::uint32_t itemCount = 1, std::function<void()> callback = {},
            std::string buttonLabel = {}, bool defaultFont = true, pf::Float2 labelPosition = {});

    pf::SceneNode* pTitleIcon = nullptr;
    pf::SceneNode* pMainIcon = nullptr;
    pf::NineSliceImage* pBackground = nullptr;
    std::string strText;
    std::uint32_t uItemCount = 1;
    std::function<void()> funcCallback;
    std::string strButtonLabel;
    // true: the application's default TTF font; false: "fonts/NotoSans-Black.ttf".
    bool bDefaultFont = true;
    // Offset of the message below "CheckLabel"; (0, 0) stands for (0, -20).
    pf::Float2 vLabelPosition;
};

class UIAlert : public IUIPopupBase
{
public:
    static constexpr const char* kButtonFont = "fonts/NotoSans-Black.ttf";

    // Once: binds the two buttons, then the popup base; false when already initialised.
    bool Initialize() override;
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIAlert.json"; }
    void FillDefaultPopupInfo() override;

    virtual void SetInfo(const stAlert& alert);
    void SetTitleIcon(pf::SceneNode* image);
    void SetMainIcon(pf::SceneNode* image);
    void SetBackIcon(pf::NineSliceImage* background);
    void SetLabelString(const std::string& text);
    void SetLabelPosition(const pf::Float2& offset);
    void SetItemCount(std::uint32_t count);
    void SetButtonFontFile(bool defaultFont);
    void SetButtonLabel(const std::string& text);

    void OnTouchBuyButton(pf::SceneNode* sender, int touchType);
    void OnTouchBackButton(pf::SceneNode* sender, int touchType);

    bool HasCallback() const { return static_cast<bool>(m_funcCallback); }

private:
    void CopyIcon(const char* widget, pf::SceneNode* image);

    std::function<void()> m_funcCallback;
    // Counts the descriptions applied, so that the main button sees whether its callback set a
    // follow-up alert.
    unsigned int m_uDescriptions = 0;
};
