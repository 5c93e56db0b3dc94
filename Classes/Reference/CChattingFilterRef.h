// Owner of the forbidden-word list of the chat filter; the matching itself belongs to the filter.
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/ChattingFilterData.h"

class CChattingFilterRef
{
public:
    using FilterTable = CSV_DATA<int, StChattingFilterData>;

    static constexpr const char* kFileName = "ChattingFilters.dat";

    CChattingFilterRef() = default;
    ~CChattingFilterRef() { Release(); }

    bool Initialize();
    void Release();

    int GetFilterNum() const { return m_csvFilter.GetDataCount(); }
    // The word with this id, or null (the filter skips it).
    const StChattingFilterData* GetFilterData(int id) const { return m_csvFilter.GetData(id); }
    const FilterTable& GetFilterTable() const { return m_csvFilter; }

private:
    FilterTable m_csvFilter;
};
