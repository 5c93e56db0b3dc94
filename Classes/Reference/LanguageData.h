// Record of the language files "language/language_<code>.dat": one text by numeric id.
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>

#pragma pack(push, 1)

struct StLanguage
{
    std::int32_t m_nID;  // text id
    char m_szText[1024]; // UTF-8, ended by a zero byte within the field
};

#pragma pack(pop)

// clang-format off
DAT_LAYOUT(StLanguage, 1028,
    DAT_FIELD(0, m_nID, I32),
    DAT_FIELD(4, m_szText, Text));
// clang-format on
