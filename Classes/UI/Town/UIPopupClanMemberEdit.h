// The clan member edit popup.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <cstdint>
#include <string>

// Remembers which member is being edited as a plain number, 0 until SetTargetUserSeq is called; a
// new target redraws nothing by itself, because Refresh is empty, and the previous target is
// simply overwritten.
class UIPopupClanMemberEdit : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/ClanMemberEdit.json"; }

    // The member the window edits.
    virtual void SetTargetUserSeq(std::uint32_t userSeq) { m_uTargetUserSeq = userSeq; }
    std::uint32_t GetTargetUserSeq() const { return m_uTargetUserSeq; }

private:
    std::uint32_t m_uTargetUserSeq = 0;
};
