#include "Common/DevConfig.h"

#include "BuildSettings.h"
#include "pf/Assets.h"
#include "pf/Device.h"

#include <sstream>

namespace
{
constexpr const char* kSection = "Default";
constexpr const char* kLogTag = "DevConfig";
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
    s_path.clear();
}

bool DevConfig::LoadDeveloperConfig()
{
    if (s_path.empty() && !FindDevConfigFile())
        return false;
    iniFile.clear();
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
