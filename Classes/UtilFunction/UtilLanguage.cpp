#include "UtilFunction/UtilLanguage.h"

#include "Reference/ReferenceManager.h"

#include "pf/Assets.h"
#include "pf/Device.h"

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
