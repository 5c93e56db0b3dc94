// The user number search popup (node tag 8).
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <functional>
#include <string>

class UIPopupPhoneSearch : public IUserInterface
{
public:
    enum Mode : std::uint8_t
    {
    };
    using SearchCallback = std::function<void(pf::SceneNode*, std::uint32_t)>;

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/PhoneSearch_remake.json"; }

    virtual void SetMode(Mode mode) { m_eMode = mode; }
    Mode GetMode() const { return m_eMode; }
    virtual void SetSearchCallback(const SearchCallback& callback) { m_funcSearch = callback; }
    const SearchCallback& GetSearchCallback() const { return m_funcSearch; }

private:
    Mode m_eMode = Mode{};
    SearchCallback m_funcSearch;
};
