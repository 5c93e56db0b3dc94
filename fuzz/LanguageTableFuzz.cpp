// A language table file from outside: any bytes must load as far as they hold whole records or be
// refused, every text must end within its field, and every text must format with values.
// Seeds: the sample content's language files (fuzz/CMakeLists.txt).
#include "Reference/DatFile.h"
#include "Reference/LanguageData.h"
#include "Reference/LanguageRef.h"
#include "UtilFunction/UtilLanguage.h"

#include "pf/Device.h"
#include "pf/test/Rig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{

constexpr std::size_t kMaxInput = 64 * 1024;

pf::test::Rig& TheRig()
{
    static pf::test::Rig rig;
    return rig;
}

void AskText(const LanguageRef& language, std::int32_t id)
{
    const char* text = language.GetString(id);
    if (text == nullptr || std::strlen(text) >= sizeof(StLanguage::m_szText))
    {
        std::fprintf(stderr, "text %d does not end within its field\n", id);
        std::abort();
    }
    (void)UtilLanguage::Format(std::string(text), 7, std::string("name"), 12u);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)TheRig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    pf::test::Rig& rig = TheRig();
    std::string name;
    LanguageRef::GetLanguageFileName(0, name);
    if (!rig.WriteFixture(name, std::string(reinterpret_cast<const char*>(data), size)))
        return 0;
    LanguageRef language;
    if (language.LoadLanguage(0))
    {
        // The ids the file holds, where its records would stand, and a few it may lack.
        for (std::size_t at = DatFile::kHeaderSize; at + sizeof(std::int32_t) <= size;
             at += sizeof(StLanguage))
        {
            std::int32_t id = 0;
            std::memcpy(&id, data + at, sizeof id);
            AskText(language, id);
        }
        for (std::int32_t id : {0, 1, -1, INT32_MIN, INT32_MAX})
            AskText(language, id);
    }
    pf::SysLog::Get().Clear();
    return 0;
}
