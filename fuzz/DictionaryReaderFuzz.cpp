// Key-value dictionary files are outside data: any bytes must parse or be refused, never crash.
#include "pf/Assets.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)pf::DictionaryReader::Parse(text);
    return 0;
}
