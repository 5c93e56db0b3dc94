/*
 * Process-wide services for logging, time, random numbers and platform identity, each reached
 * through its Get(). The log keeps its lines in memory so they can be searched, and can echo them
 * to stderr. The clock reads system time, or in fake mode two stored counters that move only when
 * told to and stop at the end of the 64-bit range with one logged warning. Random numbers come
 * from a shared generator, a device seed source or the kernel.
 */
#include "pf/Device.h"
#include "pf/Runtime.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <limits>
#include <sys/random.h>

namespace pf
{

SysLog& SysLog::Get()
{
    return Runtime::Service<SysLog>();
}

const char* SysLog::PriorityName(LogPriority priority)
{
    switch (priority)
    {
    case LogPriority::Verbose:
        return "verbose";
    case LogPriority::Debug:
        return "debug";
    case LogPriority::Info:
        return "info";
    case LogPriority::Warn:
        return "warn";
    case LogPriority::Error:
        return "error";
    case LogPriority::Fatal:
        return "fatal";
    }
    return "unknown";
}

std::string SysLog::Format(const Line& line)
{
    return std::string("[") + PriorityName(line.priority) + "] " + line.tag + ": " + line.text;
}

void SysLog::Write(LogPriority priority, const std::string& tag, const std::string& text)
{
    m_lines.push_back(Line{priority, tag, text});
    if (m_echo)
        std::fprintf(stderr, "%s\n", Format(m_lines.back()).c_str());
}

// Text beyond 4095 characters is cut off, since vsnprintf keeps the last byte for the terminator.
// A null tag is logged as an empty one.
void SysLog::Printf(LogPriority priority, const char* tag, const char* fmt, ...)
{
    char buf[4096];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    Write(priority, tag ? tag : "", buf);
}

std::vector<std::string> SysLog::Lines(LogPriority priority, const std::string& tag) const
{
    std::vector<std::string> out;
    for (const auto& l : m_lines)
        if (l.priority == priority && l.tag == tag)
            out.push_back(l.text);
    return out;
}

bool SysLog::Contains(const std::string& fragment) const
{
    for (const auto& l : m_lines)
        if (l.text.find(fragment) != std::string::npos)
            return true;
    return false;
}

Clock& Clock::Get()
{
    return Runtime::Service<Clock>();
}

std::int64_t Clock::WallSeconds() const
{
    if (m_fake)
        return m_realNanos / 1000000000LL;
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t Clock::RealNanos() const
{
    if (m_fake)
        return m_realNanos;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

std::int64_t Clock::SteadyNanos() const
{
    if (m_fake)
        return m_steadyNanos;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t Clock::EngineMillis() const
{
    return SteadyNanos() / 1000000LL;
}

void Clock::SetFake(bool fake)
{
    // The fake clock starts from the present moment. Both reads must come before m_fake is set, as
    // afterwards they would return the stored counters. Calling this again while already fake
    // leaves the counters alone.
    if (fake && !m_fake)
    {
        m_realNanos = RealNanos();
        m_steadyNanos = SteadyNanos();
    }
    m_fake = fake;
}

void Clock::SetWallSeconds(std::int64_t seconds)
{
    if (!m_fake)
        return;
    // The largest whole number of seconds whose nanoseconds still fit, 9223372036, so the
    // multiplication below cannot overflow.
    constexpr std::int64_t kLimit = std::numeric_limits<std::int64_t>::max() / 1000000000LL;
    if (seconds > kLimit || seconds < -kLimit)
    {
        Saturated();
        seconds = seconds > 0 ? kLimit : -kLimit;
    }
    m_realNanos = seconds * 1000000000LL;
}

void Clock::SetSteadyNanos(std::int64_t nanos)
{
    if (m_fake)
        m_steadyNanos = nanos;
}

void Clock::Saturated()
{
    if (m_saturated)
        return;
    m_saturated = true;
    SysLog::Get().Write(LogPriority::Warn, "Clock",
                        "the simulated clock reached the end of its range and stays there");
}

// Adds ns to base and stops at the maximum instead of overflowing. Advance() is the caller and
// passes a positive ns.
std::int64_t Clock::Later(std::int64_t base, double ns)
{
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // 2^63 as a double; anything from there up cannot be held.
    if (!(ns < 9223372036854775808.0))
    {
        Saturated();
        return kMax;
    }
    const auto n = static_cast<std::int64_t>(ns);
    // Compares with the room that is left, because testing the sum itself would already overflow.
    if (base > 0 && n > kMax - base)
    {
        Saturated();
        return kMax;
    }
    return base + n;
}

void Clock::Advance(double seconds)
{
    // The negated test also turns away NaN. Time cannot be moved backwards this way.
    if (!m_fake || !(seconds > 0))
        return;
    // Adding a half before the cast rounds to the nearest nanosecond: 1.6 becomes 2.1 and is cut
    // to 2.
    const double ns = seconds * 1e9 + 0.5;
    m_realNanos = Later(m_realNanos, ns);
    m_steadyNanos = Later(m_steadyNanos, ns);
}

double Clock::SecondsLeft() const
{
    // The counter that is further ahead reaches the limit first. A negative time counts as 0,
    // because subtracting it from the maximum would overflow.
    const std::int64_t now = std::max(RealNanos(), SteadyNanos());
    return static_cast<double>(std::numeric_limits<std::int64_t>::max() - std::max<std::int64_t>(now, 0)) /
           1e9;
}

Random& Random::Get()
{
    return Runtime::Service<Random>();
}

std::uint32_t Random::DeviceSeed()
{
    if (m_device)
        return m_device();
    std::random_device rd;
    return rd();
}

// getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes on
// until the buffer is full. After a false return the buffer may be partly written.
bool Random::SystemBytes(void* out, std::size_t n)
{
    auto* p = static_cast<std::uint8_t*>(out);
    while (n > 0)
    {
        const ssize_t got = ::getrandom(p, n, 0);
        if (got < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += got;
        n -= static_cast<std::size_t>(got);
    }
    return true;
}

std::int64_t Random::UniformInt(std::int64_t lo, std::int64_t hi)
{
    // The distribution requires lo <= hi, so a reversed range yields lo. Otherwise both ends can
    // be drawn.
    if (lo >= hi)
        return lo;
    std::uniform_int_distribution<std::int64_t> dist(lo, hi);
    return dist(m_shared);
}

float Random::UniformFloat01()
{
    std::uniform_real_distribution<float> dist(0.0f, 1.0f);
    float v = dist(m_shared);
    // Rounding in some library implementations can produce exactly 1, which is folded to 0 to keep
    // the result below 1.
    return v >= 1.0f ? 0.0f : v;
}

DeviceInfo& DeviceInfo::Get()
{
    return Runtime::Service<DeviceInfo>();
}

namespace
{
constexpr struct
{
    const char* name;
    DevicePlatform platform;
} kPlatformNames[] = {
    {"android", DevicePlatform::Android}, {"ios", DevicePlatform::IOS},
    {"windows", DevicePlatform::Windows}, {"linux", DevicePlatform::Linux},
    {"other", DevicePlatform::Other},     {"mac", DevicePlatform::Mac},
    {"ipad", DevicePlatform::IPad},
};
} // namespace

// Names match exactly, including case, and out is left untouched when none does.
bool DeviceInfo::PlatformFromName(const std::string& name, DevicePlatform& out)
{
    for (const auto& p : kPlatformNames)
        if (name == p.name)
        {
            out = p.platform;
            return true;
        }
    return false;
}

int DeviceInfo::TargetPlatform() const
{
    // These numbers are spelled out so that they do not depend on the order of the enum.
    switch (m_platform)
    {
    case DevicePlatform::Windows:
        return 0;
    case DevicePlatform::Linux:
        return 1;
    case DevicePlatform::Mac:
        return 2;
    case DevicePlatform::Android:
        return 3;
    case DevicePlatform::IOS:
        return 4;
    case DevicePlatform::IPad:
        return 5;
    default:
        return kOtherTargetPlatform;
    }
}

const char* DeviceInfo::PlatformName(DevicePlatform platform)
{
    for (const auto& p : kPlatformNames)
        if (p.platform == platform)
            return p.name;
    return "other";
}

} // namespace pf
