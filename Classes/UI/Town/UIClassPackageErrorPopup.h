// The class package error popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "pf/Core.h"

#include <cstdint>
#include <string>

// The message arguments are taken by rvalue reference, so callers pass a temporary or std::move a
// list; this default body ignores both code and list.
class UIClassPackageErrorPopup : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIClassPackageErrorPopup.json"; }

    virtual void SetErrorMessageCode(std::uint32_t, pf::VariantList&&) {}
};
