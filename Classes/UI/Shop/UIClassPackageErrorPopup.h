// The class package error popup (town tag 33): a message chosen by its code, with the numbers the
// code formats into it. The values serve one opening; the code stays until the next one is set.
#pragma once

#include "UI/Foundation/IUIPopupBase.h"
#include "pf/Core.h"

#include <cstdint>
#include <string>

class UIClassPackageErrorPopup : public IUIPopupBase
{
public:
    // The one code with a text: the item count limit, shown with 999.
    static constexpr std::uint32_t kCodeTooManyItems = 12;
    static constexpr int kItemLimit = 999;

    bool Initialize() override;
    void Refresh() override;
    void Show(bool refresh) override;
    void Hide() override;
    std::string GetJsonFileName() const override { return "ui_json/UIClassPackageErrorPopup.json"; }
    void FillDefaultPopupInfo() override;

    // An empty list keeps the stored values.
    virtual void SetErrorMessageCode(std::uint32_t code, pf::VariantList&& values);

    std::uint32_t GetMessageCode() const { return m_uMessageCode; }
    const pf::VariantList& GetValues() const { return m_vecValues; }

private:
    std::uint32_t m_uMessageCode = 0;
    pf::VariantList m_vecValues;
};
