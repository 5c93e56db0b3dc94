// A text-input popup for a clan introduction, built in code: OK hands the text to the opener's
// callback.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"

#include "pf/Widgets.h"

#include <cstdint>
#include <functional>
#include <string>

class UIPopupClanIntroduce : public IUIPopupBase, public pf::TextInputDelegate
{
public:
    enum Key : std::int32_t
    {
        KEY_PANEL = 0,
        KEY_COLOR_LAYER = 1,
        KEY_OK_BUTTON = 2,
        KEY_OK_PICTURE = 3,
        KEY_CANCEL_BUTTON = 4,
        KEY_CANCEL_PICTURE = 5,
        KEY_INPUT = 6,
    };
    static constexpr int kMaxLength = 64;
    using Callback = std::function<bool(const std::string&)>;

    bool Initialize() override;
    // Empties the input.
    void Refresh() override;
    // Shows the panel and opens the keyboard.
    void Show(bool refresh) override;
    void FillDefaultPopupInfo() override;

    void OpenIntroducePopup(const Callback& callback);
    void onOKButton();
    void onCancelButton();

private:
    Callback m_funcCallback;
};
