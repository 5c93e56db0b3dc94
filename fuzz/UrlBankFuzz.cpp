// Any "url.json" content must leave the link table loaded or empty, never crash.
#include "Reference/UrlBank.h"
#include "pf/Assets.h"
#include "pf/Runtime.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string dir = []
    {
        char tmpl[] = "/tmp/urlbankfuzzXXXXXX";
        return std::string(::mkdtemp(tmpl));
    }();
    pf::Runtime::ResetForTest();
    pf::Files::Get().AddSearchRoot(dir);
    std::FILE* f = std::fopen((dir + "/url.json").c_str(), "wb");
    if (f == nullptr)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    UrlBank bank;
    bank.Init();
    bank.GetFAQ(0);
    bank.GetCountryClause(8);
    bank.GetCharacterYoutube(1);
    return 0;
}
