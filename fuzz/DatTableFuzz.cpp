// Feeds arbitrary bytes to the table loader and, as text, to the table source compiler.
#include "Reference/CSV_DATA.h"
#include "Reference/DatLayoutRegistry.h"
#include "Reference/DatTextCompiler.h"
#include "Reference/ItemSideData.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CSV_DATA<std::int32_t, StClassPackageRewardItemData> table;
    if (table.LoadBytes(data, size))
    {
        for (int i = 0; i < table.GetDataCount(); ++i)
            (void)table.GetDataByIndex(i);
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)DatTextCompiler::Compile(text, DatLayoutRegistry::FindByFile("ClassPackage.dat"));
    (void)DatTextCompiler::Compile(text, nullptr);
    return 0;
}
