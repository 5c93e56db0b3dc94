// Names for the cases of a value-parameterised test. Left alone, gtest numbers the cases and the
// test runner names each after its printed parameter, raw bytes for a struct without a printer; a
// name made from the case's own label changes only when that case is edited, and can be typed into a
// filter.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace testsupport
{

// The label as a test name: gtest allows only letters, digits and underscores, so each run of other
// characters becomes one underscore, and none stands at either end.
inline std::string TestName(std::string_view label)
{
    std::string name;
    bool gap = false;
    for (char c : label)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)))
        {
            gap = true;
            continue;
        }
        if (gap && !name.empty())
            name += '_';
        name += c;
        gap = false;
    }
    return name;
}

// The name generator for a case type with a `name` field.
struct CaseName
{
    template <class Case> std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return TestName(info.param.name);
    }
};

} // namespace testsupport
