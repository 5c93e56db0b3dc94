// Small extensions the game adds to the engine's 2D layer.
#pragma once

#include <string>

namespace pf
{

// String-filter hook of labels and text inputs: every text they are given passes through it.
class IStringFilter
{
public:
    virtual ~IStringFilter() = default;
    virtual void DoStringFilter(const std::string& in, std::string& out) = 0;
    // The result of the last filtering (whether it changed anything, as the filter defines it).
    virtual bool GetLastFilterdResult() = 0;
};

} // namespace pf
