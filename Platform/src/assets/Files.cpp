#include "pf/Assets.h"
#include "pf/Device.h"
#include "pf/Runtime.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    const int fd = ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    const std::size_t expected =
        ::fstat(fd, &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    auto bytes = ReadOpened(fd, expected);
    ::close(fd);
    if (!bytes)
        SysLog::Get().Printf(LogPriority::Error, "Files", "read error on %s", path->c_str());
    return bytes;
}

// One read, tried again when a signal cut it short before any byte came.
static ssize_t ReadSome(int fd, std::uint8_t* into, std::size_t count)
{
    ssize_t n;
    do
        n = ::read(fd, into, count);
    while (n < 0 && errno == EINTR);
    return n;
}

std::optional<std::vector<std::uint8_t>> Files::ReadOpened(int fd, std::size_t expected)
{
    // One read of the whole file in the usual case; the loop only runs on short reads. The file may
    // have shrunk since its length was taken (the bytes stop early) or grown (reading goes on). Once
    // the buffer is full, a small read tells the end from growth without moving the buffer.
    std::vector<std::uint8_t> bytes(expected);
    std::size_t got = 0;
    std::uint8_t more[16384];
    for (;;)
    {
        const bool full = got == bytes.size();
        const ssize_t n =
            full ? ReadSome(fd, more, sizeof more) : ReadSome(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        if (full)
        {
            bytes.insert(bytes.end(), more, more + n);
            bytes.resize(bytes.size() + std::max<std::size_t>(sizeof more, bytes.size() / 2));
        }
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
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
