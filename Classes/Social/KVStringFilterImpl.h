// The string-filter hook that labels and text inputs call for every text they show: it lets every
// text through unchanged.
#pragma once

#include "Common/Singleton.h"

#include "pf/Ext.h"

class KVStringFilterImpl : public Korvanta::Pattern::Singleton<KVStringFilterImpl>, public pf::IStringFilter
{
public:
    void DoStringFilter(const std::string& in, std::string& out) override { out = in; }
    bool GetLastFilterdResult() override { return m_btLastResult != 0; }

private:
    unsigned char m_btLastResult = 0;
};
