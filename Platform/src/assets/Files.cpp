#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

namespace pf
{

Files& Files::Get()
{
    return Runtime::Service<Files>();
}

void Files::AddSearchRoot(const std::string& dir)
{
    std::string d = dir;
    if (!d.empty() && d.back() != '/')
        d += '/';
    m_roots.push_back(d);
}

static bool IsRegularFile(const std::string& path)
{
    struct stat st
    {
    };
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Files::FullPath(const std::string& name) const
{
    if (name.empty())
        return std::nullopt;
    if (name[0] == '/')
        return IsRegularFile(name) ? std::optional<std::string>(name) : std::nullopt;
    for (const auto& root : m_roots)
    {
        std::string p = root + name;
        if (IsRegularFile(p))
            return p;
    }
    return std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Files::ReadAll(const std::string& name) const
{
    m_requests.push_back(name);
    auto path = FullPath(name);
    if (!path)
        return std::nullopt;
    std::FILE* f = std::fopen(path->c_str(), "rb");
    if (!f)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    std::uint8_t buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
        bytes.insert(bytes.end(), buf, buf + n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed)
    {
        SysLog::Get().Printf(LogPriority::Error, "Files", "read error on %s", path->c_str());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Files::ReadText(const std::string& name) const
{
    auto bytes = ReadAll(name);
    if (!bytes)
        return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

const std::string& Files::WritableDir() const
{
    if (m_writable.empty())
    {
        if (const char* env = std::getenv("PF_WRITABLE_DIR"); env && *env)
            m_writable = env;
        else if (const char* home = std::getenv("HOME"); home && *home)
            m_writable = std::string(home) + "/.local/share/sarntormo-headless/";
        else
            m_writable = "./";
        if (m_writable.back() != '/')
            m_writable += '/';
    }
    return m_writable;
}

void Files::SetWritableDir(const std::string& dir)
{
    m_writable = dir;
    if (!m_writable.empty() && m_writable.back() != '/')
        m_writable += '/';
}

} // namespace pf
