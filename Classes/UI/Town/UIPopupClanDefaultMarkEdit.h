// The default clan mark picker.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <functional>
#include <string>

// Names its layout file and raises the ready flag in Initialize. SetFuncAndZOrder has an empty
// body, so the callbacks passed in are neither kept nor called.
class UIPopupClanDefaultMarkEdit : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanDefaultMarkEdit.json"; }

    virtual void SetFuncAndZOrder(const std::function<void(std::uint8_t)>&, const std::function<void()>&, int)
    {
    }
};
