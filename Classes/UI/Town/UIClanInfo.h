// The clan information window.
#pragma once

#include "UI/Foundation/IUserInterface.h"
#include "pf/Math.h"
#include "pf/Widgets.h"

#include <cstdint>
#include <string>

class UIClanInfo : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanInfo.json"; }

    // The node that shows the clan mark in the window (not owned).
    virtual void SetMarkNode(pf::SceneNode* node) { m_pMarkNode = node; }
    pf::SceneNode* GetMarkNode() const { return m_pMarkNode; }
    // Join requests already sent (the window allows 3).
    virtual void SetJoinRequestCount(std::uint8_t count) { m_btJoinCount = count; }
    std::uint8_t GetJoinRequestCount() const { return m_btJoinCount; }
    virtual void onUpdateGuildMark(std::uint32_t, std::uint8_t) {}
    virtual void SetCountryRect(const pf::Rect2&) {}

    // Window operations the clan manager calls
    // The member list button: the clan member list, refreshed.
    void onMemberInfoButton(pf::SceneNode* sender, pf::Widget::TouchEventType type);

private:
    pf::SceneNode* m_pMarkNode = nullptr;
    std::uint8_t m_btJoinCount = 0;
};
