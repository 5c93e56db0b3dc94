// Language texts are data used with values: any text must format or come back as it is, never crash.
#include "UtilFunction/UtilLanguage.h"

#include "pf/Device.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)UtilLanguage::Format(text, 999, std::string("name"), 12u);
    (void)UtilLanguage::Format(text);
    // The log keeps every line; a long run would fill memory with them.
    pf::SysLog::Get().Clear();
    return 0;
}
