// Compiles the readable table source of datc into a .dat file (format described in tools/datc/main.cpp).
#pragma once

#include "Reference/DatLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DatTextCompiler
{

struct Result
{
    bool ok = false;
    std::string error; // "line N: ..." when not ok
    const DatLayoutInfo* layout = nullptr;
    std::size_t records = 0;
    std::vector<std::uint8_t> bytes; // header and records
};

// defaultLayout is used when the source names none (datc passes the layout of the output file name).
Result Compile(const std::string& source, const DatLayoutInfo* defaultLayout);

} // namespace DatTextCompiler
