// The limited package offer.
#pragma once

#include "UI/Foundation/IUserInterface.h"

#include <string>

// Keeps the key of the chosen package between a set and a later get, starting at 0. The key is
// stored unchecked, and no redraw follows a change.
class UILimitedPackage : public IUserInterface
{
public:
    bool Initialize() override
    {
        m_bInitialized = true;
        return true;
    }
    void Refresh() override {}
    std::string GetJsonFileName() const override { return "ui_json/LimitedPackage.json"; }

    virtual void UpdateRemainTime() {}
    virtual void SetSelectedPackageKey(int key) { m_iSelectedKey = key; }
    int GetSelectedPackageKey() const { return m_iSelectedKey; }

private:
    int m_iSelectedKey = 0;
};
