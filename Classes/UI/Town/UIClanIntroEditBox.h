// The clan introduction input.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <functional>
#include <string>

// Holds one callback that receives a string, copied in by SetOKCallback and replaced by each later
// call. It starts empty, and calling an empty std::function throws, so test GetOKCallback() before
// invoking it.
class UIClanIntroEditBox : public IUserInterface
{
public:
    using OKCallback = std::function<void(const std::string&)>;

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanIntroEditBox.json"; }

    virtual void SetOKCallback(const OKCallback& callback) { m_funcOK = callback; }
    const OKCallback& GetOKCallback() const { return m_funcOK; }

private:
    OKCallback m_funcOK;
};
