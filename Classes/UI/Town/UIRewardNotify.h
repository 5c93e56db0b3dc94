// The reward notice.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "pf/Math.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Holds what a reward notice is to show and what to run afterwards. Custom entries and one close
// callback are stored here and read back through const getters; the type, picture, title and
// motion setters are virtual with empty bodies, so they take effect only in a subclass that
// overrides them.
class UIRewardNotify : public IUserInterface
{
public:
    struct CustomRewardData
    {
        std::string strTexture;
        pf::Rect2 rect;
        std::string strCaption;
    };

    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/UIRewardNotify.json"; }

    virtual void SetType(std::uint8_t) {}
    // The pictures of the previous notice; the custom entries stay for the notice being made.
    virtual void ClearImages() {}
    virtual void SetRewardImageNormal(std::uint8_t, std::uint32_t) {}
    virtual void SetTitle(std::uint8_t) {}
    virtual void SetRewardImageEquip(std::uint8_t, std::vector<int>&&) {}
    virtual void PushBackCustomRewardData(const std::string& texture, const pf::Rect2& rect,
                                          const std::string& caption)
    {
        // Entries keep the order of the calls, and the strings are copied, so the caller's need
        // not outlive the call.
        m_vecCustomRewardData.push_back({texture, rect, caption});
    }
    const std::vector<CustomRewardData>& GetCustomRewardData() const { return m_vecCustomRewardData; }
    // Run when the notice closes.
    virtual void SetCloseFunc(const std::function<void()>& func) { m_funcClose = func; }
    // Empty until SetCloseFunc stores something; test it first, since calling an empty
    // std::function throws.
    const std::function<void()>& GetCloseFunc() const { return m_funcClose; }
    virtual void SetMotionImage(int) {}

private:
    std::vector<CustomRewardData> m_vecCustomRewardData;
    std::function<void()> m_funcClose;
};
