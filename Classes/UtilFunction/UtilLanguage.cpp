#include "UtilFunction/UtilLanguage.h"

#include "Reference/ReferenceManager.h"

#include "pf/Assets.h"
#include "pf/Device.h"

#include <cstring>
#include <iterator>

namespace UtilLanguage
{
namespace
{

constexpr const char* kLanguageKeys[] = {
    "ENGLISH",   "CHINESE",  "FRENCH",    "ITALIAN",    "GERMAN",     "SPANISH",    "DUTCH",  "RUSSIAN",
    "KOREAN",    "JAPANESE", "HUNGARIAN", "PORTUGUESE", "ARABIC",     "NORWEGIAN",  "POLISH", "TURKISH",
    "UKRAINIAN", "ROMANIAN", "BULGARIAN", "THAI",       "CHINESE_TW", "INDONESIAN",
};
static_assert(std::size(kLanguageKeys) == 22, "one key per device language");

} // namespace

void LogFormatMismatch(const std::string& text, const char* reason)
{
    pf::SysLog::Get().Write(pf::LogPriority::Warn, "UtilLanguage",
                            std::string("text does not take its values (") + reason + "): " + text);
}

bool HasOnlyPrintfSlots(const std::string& text)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (text[i] != '%')
            continue;
        if (++i >= n)
            return false;
        if (text[i] == '%')
            continue;
        // Position "N$", then flags, width, precision, length and the conversion.
        std::size_t j = i;
        while (j < n && digit(text[j]))
            ++j;
        if (j > i && j < n && text[j] == '$')
        {
            // Positions as short as widths: boost::format reads a longer one into an int.
            if (j - i > 3)
                return false;
            i = j + 1;
        }
        while (i < n && std::strchr("-+ #0", text[i]) != nullptr)
            ++i;
        // Widths and precisions of at most three digits: a text cannot ask for huge output.
        auto number = [&]
        {
            const std::size_t start = i;
            while (i < n && digit(text[i]))
                ++i;
            return i - start <= 3;
        };
        if (!number())
            return false;
        if (i < n && text[i] == '.')
        {
            ++i;
            if (!number())
                return false;
        }
        while (i < n && std::strchr("hlLzjt", text[i]) != nullptr)
            ++i;
        if (i >= n || std::strchr("diouxXeEfFgGcs", text[i]) == nullptr)
            return false;
    }
    return true;
}

const char* GetLanguageKey(int language)
{
    if (language < 0 || language >= static_cast<int>(std::size(kLanguageKeys)))
        return kLanguageKeys[0];
    return kLanguageKeys[language];
}

std::string GetErrorCodeString(int code)
{
    return Format(ReferenceManager::Language.GetString(kErrorCodeTextId), code);
}

std::string GetStringFromFile(std::string&& path)
{
    const std::optional<pf::VariantMap> map = pf::DictionaryReader::ReadFile(path);
    if (!map)
        return "";
    const auto it = map->find(GetLanguageKey(pf::DeviceInfo::Get().Language()));
    if (it == map->end())
        return "";
    if (const std::string* text = std::get_if<std::string>(&it->second))
        return *text;
    return "";
}

} // namespace UtilLanguage
