// Nickname cutting on arbitrary bytes: the result is always valid UTF-8 of at most nine UTF-16 units.
#include "UtilFunction/UtilChar.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string cut =
        UtilChar::GetNicknameWithMaxLength(std::string(reinterpret_cast<const char*>(data), size));
    // Each unit is at most 3 bytes, a pair of units at most 4.
    if (cut.size() > 27)
        std::abort();
    // Valid and already short, so a second cut changes nothing.
    if (UtilChar::GetNicknameWithMaxLength(cut) != cut)
        std::abort();
    return 0;
}
