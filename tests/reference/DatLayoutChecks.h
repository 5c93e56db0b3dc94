// Checks of the table layouts that the datc tool and the loader both take from the record declarations.
#pragma once

#include "Reference/DatLayoutRegistry.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <utility>

namespace reftest
{

// Each named file has a registered layout of the given record size, which its fields cover exactly.
inline void ExpectRecordSizes(std::initializer_list<std::pair<const char*, std::size_t>> sizes)
{
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(s.first);
        const DatLayoutInfo* l = DatLayoutRegistry::FindByFile(s.first);
        if (l == nullptr)
        {
            ADD_FAILURE() << "no layout for the file";
            continue;
        }
        EXPECT_EQ(l->fields.recordSize, s.second);
        EXPECT_TRUE(DatLayoutIsExact(l->fields.fields, l->fields.count, l->fields.recordSize));
    }
}

} // namespace reftest
