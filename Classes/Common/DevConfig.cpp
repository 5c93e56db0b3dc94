/*
 * Loads the developer settings into the shared iniFile and answers lookups from its section
 * [Default]. The host first names a file with SetDevConfigFilePath, then LoadDeveloperConfig reads
 * and parses it; a key that was not loaded gives the caller's default. The numeric and boolean
 * getters go through Typed, while STRING returns the stored text. Check stands apart: it parses a
 * given text into a local Ini, watches each line through an observer and explains what would not
 * be used. Its messages describe the getters' behaviour, so a change to either needs the other.
 */
#include "Common/DevConfig.h"

#include "BuildSettings.h"
#include "pf/Assets.h"
#include "pf/Device.h"

#include <map>
#include <sstream>

namespace
{
constexpr const char* kSection = "Default";
constexpr const char* kLogTag = "DevConfig";

// How the game's getter reads each key it asks for.
enum class ValueKind
{
    Byte, // INT, which its caller keeps in an unsigned char
    Flag, // BOOL
    Text, // STRING
};
struct KnownKey
{
    const char* name;
    ValueKind kind;
};
// Used by Check alone: a key the game starts to read must be added here, or Check reports it as
// unknown. The kind must match the getter its caller uses.
constexpr KnownKey kKnownKeys[] = {
    {DevConfig::kKeyOfflineStartCharacter, ValueKind::Byte},
    {DevConfig::kKeyOfflineStartMap, ValueKind::Byte},
    {DevConfig::kKeyOfflineStartMapMode, ValueKind::Byte},
    {DevConfig::kKeySkipTitle, ValueKind::Flag},
    {DevConfig::kKeyFriendMatchTime99Min, ValueKind::Flag},
    {DevConfig::kKeyVersionServerIP, ValueKind::Text},
};

const KnownKey* FindKnownKey(std::string_view key)
{
    for (const KnownKey& known : kKnownKeys)
        if (key == known.name)
            return &known;
    return nullptr;
}

std::string KnownKeyNames()
{
    std::string names;
    for (const KnownKey& known : kKnownKeys)
        names += std::string(names.empty() ? "" : ", ") + known.name;
    return names;
}

// A sign and digits, as a stream reads a whole number of any size.
bool IsWholeNumber(const std::string& value)
{
    // Starts past a sign, if there is one; a lone sign or empty text then leaves no digits and
    // fails the next test.
    std::size_t i = !value.empty() && (value[0] == '+' || value[0] == '-') ? 1 : 0;
    if (i == value.size())
        return false;
    for (; i < value.size(); ++i)
        if (value[i] < '0' || value[i] > '9')
            return false;
    return true;
}

// Empty when the game uses the value as it is written.
std::string ValueProblem(ValueKind kind, const std::string& value)
{
    if (kind == ValueKind::Byte)
    {
        // The getter gives 0 for what it cannot read, a number beyond its own range too; the
        // caller keeps the low byte of what it gives.
        const std::string outside = "the value '" + value + "' is outside 0 to 255; the game reads ";
        std::int32_t n = 0;
        // A failed read has two causes: 3000000000 is a whole number too large for the type and is
        // reported as outside the range, while 12abc is reported as no whole number.
        if (!inipp::extract(value, n))
            return IsWholeNumber(value) ? outside + "0"
                                        : "the value '" + value + "' is not a whole number; the game reads 0";
        // 300 fits the type, but its low byte is 44; -1 becomes 255.
        if (n < 0 || n > 255)
            return outside + std::to_string(static_cast<unsigned char>(n));
    }
    else if (kind == ValueKind::Flag)
    {
        bool b = false;
        // Only the words true and false convert, so a value of 1 is reported here as well.
        if (!inipp::extract(value, b))
            return "the value '" + value + "' is not true or false; the game reads false";
    }
    return {};
}
} // namespace

inipp::Ini DevConfig::iniFile;
std::string DevConfig::s_path;
std::string DevConfig::s_hostPath;

const char* DevConfig::DefaultVersionServerIP()
{
    return BuildSettings::kVersionHost;
}

bool DevConfig::FindDevConfigFile()
{
    if (s_hostPath.empty())
        return false;
    s_path = s_hostPath;
    return true;
}

void DevConfig::SetDevConfigFilePath(const std::string& path)
{
    s_hostPath = path;
    // With s_path empty, the next load calls FindDevConfigFile, which takes up the new path or,
    // when that is empty, finds none.
    s_path.clear();
}

bool DevConfig::LoadDeveloperConfig()
{
    // No file is no settings, also after a file read before.
    iniFile.clear();
    // Once found, s_path stays set, so later loads read the same file again until
    // SetDevConfigFilePath clears it.
    if (s_path.empty() && !FindDevConfigFile())
        return false;
    auto text = pf::Files::Get().ReadText(s_path);
    if (!text)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Warn, kLogTag, "[DevConfig]Cannot read %s", s_path.c_str());
        return false;
    }
    std::istringstream is(*text);
    iniFile.parse(is);
    return true;
}

bool DevConfig::HasKey(std::string_view key)
{
    const auto& section = iniFile.sections[kSection];
    return section.find(key) != section.end();
}

std::string DevConfig::STRING(std::string_view key, const std::string& def)
{
    const auto& section = iniFile.sections[kSection];
    const auto it = section.find(key);
    return it == section.end() ? def : it->second;
}

template <class T> T DevConfig::Typed(std::string_view key, T def)
{
    // The default serves an absent key only. For a present one, result starts at zero and extract
    // changes it only on success, so SkipTitle = yes gives false even with a default of true.
    if (!HasKey(key))
        return def;
    T result{};
    if (!iniFile.sections.empty())
    {
        const auto& section = iniFile.sections[kSection];
        auto it = section.find(key);
        if (it != section.end())
            inipp::extract(it->second, result);
    }
    return result;
}

int DevConfig::INT(std::string_view key, int def)
{
    return Typed<std::int32_t>(key, def);
}
unsigned int DevConfig::UINT(std::string_view key, unsigned int def)
{
    return Typed<std::uint32_t>(key, def);
}
bool DevConfig::BOOL(std::string_view key, bool def)
{
    return Typed<bool>(key, def);
}
float DevConfig::FLOAT(std::string_view key, float def)
{
    return Typed<float>(key, def);
}

std::vector<DevConfig::LineProblem> DevConfig::Check(const std::string& text)
{
    std::vector<LineProblem> problems;
    std::map<std::string, int, std::less<>> firstLine; // of each key of section "Default"
    // The line's text is copied, since the parser reuses its line buffer for the next line.
    const auto report = [&problems](const inipp::LineInfo& info, std::string what) {
        problems.push_back(LineProblem{info.number, std::string(info.text), std::move(what)});
    };
    inipp::Ini ini;
    std::istringstream is(text);
    ini.parse(is,
              [&](const inipp::LineInfo& info)
              {
                  switch (info.kind)
                  {
                  case inipp::LineKind::Blank:
                  case inipp::LineKind::Comment:
                  case inipp::LineKind::Section:
                      return;
                  case inipp::LineKind::BadSection:
                      report(info, "a section header without its ']'; skipped");
                      return;
                  case inipp::LineKind::NotASetting:
                      report(info, "not a setting (key = value), a [section] header or a ; comment; skipped");
                      return;
                  case inipp::LineKind::Setting:
                  case inipp::LineKind::RepeatedSetting:
                      break;
                  }
                  // The section is tested before repetition, so a setting elsewhere is reported
                  // once, as outside [Default], even when it repeats.
                  if (info.section != kSection)
                  {
                      report(info, (info.section.empty()
                                        ? std::string("a setting before any section header")
                                        : "a setting of section [" + std::string(info.section) + "]") +
                                       "; the game reads only section [Default]");
                      return;
                  }
                  if (info.kind == inipp::LineKind::RepeatedSetting)
                  {
                      const auto first = firstLine.find(info.key);
                      report(info, "'" + std::string(info.key) + "' again (first on line " +
                                       std::to_string(first != firstLine.end() ? first->second : 0) +
                                       "); the first value stays");
                      return;
                  }
                  firstLine.emplace(std::string(info.key), info.number);
                  const KnownKey* known = FindKnownKey(info.key);
                  if (known == nullptr)
                  {
                      report(info, "unknown key '" + std::string(info.key) + "'; the game reads " +
                                       KnownKeyNames());
                      return;
                  }
                  std::string what = ValueProblem(known->kind, std::string(info.value));
                  if (!what.empty())
                      report(info, std::move(what));
              });
    return problems;
}
