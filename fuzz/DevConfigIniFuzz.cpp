// The INI reader and the typed extraction on arbitrary text.
#include "Common/Inipp.h"

#include <cstdint>
#include <sstream>
#include <string>

// Parses the input as INI text, then tries every value found as bool, float, signed and unsigned
// integer, ignoring the outcomes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The size is passed because the bytes may hold NULs and need not end in one.
    std::istringstream is(std::string(reinterpret_cast<const char*>(data), size));
    inipp::Ini ini;
    ini.parse(is);
    for (const auto& [name, section] : ini.sections)
        for (const auto& [key, value] : section)
        {
            bool b = false;
            float f = 0.0f;
            std::int32_t i = 0;
            std::uint32_t u = 0;
            inipp::extract(value, b);
            inipp::extract(value, f);
            inipp::extract(value, i);
            inipp::extract(value, u);
        }
    return 0;
}
