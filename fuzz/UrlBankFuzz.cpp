// Any "url.json" content must leave the link table loaded or empty, never crash. The file lives in
// one folder per process, removed when the process ends normally.
#include "Reference/UrlBank.h"
#include "pf/Assets.h"
#include "pf/Runtime.h"
#include "support/TempDir.h"

#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const testsupport::TempDir dir("urlbankfuzz");
    pf::Runtime::ResetForTest();
    pf::Files::Get().AddSearchRoot(dir.Path());
    if (!dir.Write("url.json", std::vector<std::uint8_t>(data, data + size)))
        return 0;
    UrlBank bank;
    bank.Init();
    bank.GetFAQ(0);
    bank.GetCountryClause(8);
    bank.GetCharacterYoutube(1);
    return 0;
}
