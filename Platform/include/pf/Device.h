// Device services: system log recorder, clocks, random sources, device facts, URLs and the HTTP stub.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace pf
{

enum class LogPriority : int
{
    Verbose = 2,
    Debug = 3,
    Info = 4,
    Warn = 5,
    Error = 6,
    Fatal = 7,
};

// The tag assertion lines are written under.
constexpr const char* kAssertTag = "pf-assert";

// Records every line written to the system log; optionally echoes them to stderr.
class SysLog
{
public:
    // Lasts to the end, so that what goes wrong while the rest shuts down is still read.
    static constexpr bool kOutlivesOthers = true;

    struct Line
    {
        LogPriority priority;
        std::string tag;
        std::string text;
    };

    static SysLog& Get();
    // The priority in words, as a reader of the log expects it: "warn", "error" ...
    static const char* PriorityName(LogPriority priority);
    // A line as it is echoed: "[warn] Tag: text".
    static std::string Format(const Line& line);

    void Write(LogPriority priority, const std::string& tag, const std::string& text);
    // printf-style; the format is always a literal of ours, never outside text.
    void Printf(LogPriority priority, const char* tag, const char* fmt, ...)
        __attribute__((format(printf, 4, 5)));

    const std::vector<Line>& All() const { return m_lines; }
    // Texts of the lines with this priority and tag.
    std::vector<std::string> Lines(LogPriority priority, const std::string& tag) const;
    // True when some line contains the fragment.
    bool Contains(const std::string& fragment) const;
    void Clear() { m_lines.clear(); }
    void SetEcho(bool echo) { m_echo = echo; }

private:
    std::vector<Line> m_lines;
    bool m_echo = false;
};

// Game code asks these for "now" instead of the C library. Real unless made fake.
class Clock
{
public:
    static Clock& Get();

    std::int64_t WallSeconds() const;  // what time() returns
    std::int64_t RealNanos() const;    // system clock
    std::int64_t SteadyNanos() const;  // monotonic
    std::int64_t EngineMillis() const; // engine layer time

    void SetFake(bool fake);
    bool IsFake() const { return m_fake; }
    void SetWallSeconds(std::int64_t seconds); // fake only; moves the real clock with it
    void SetSteadyNanos(std::int64_t nanos);   // fake only
    // Fake only: moves every clock. A clock that would pass the end of its range stops there (and
    // says so once) instead of wrapping round.
    void Advance(double seconds);
    // Seconds the clocks can still be moved before they reach the end of their range.
    double SecondsLeft() const;

private:
    void Saturated();
    std::int64_t Later(std::int64_t base, double ns);

    bool m_fake = false;
    bool m_saturated = false;
    std::int64_t m_realNanos = 0;
    std::int64_t m_steadyNanos = 0;
};

// Random sources: the platform random device and the game's shared MT19937.
class Random
{
public:
    static Random& Get();

    std::uint32_t DeviceSeed();
    // Fills n bytes from the operating system's random source (never the replaceable device source);
    // false when the source cannot be read.
    bool SystemBytes(void* out, std::size_t n);
    void SetDeviceSource(std::function<std::uint32_t()> source) { m_device = std::move(source); }

    std::mt19937& Shared() { return m_shared; }
    void SeedShared(std::uint32_t seed) { m_shared.seed(seed); }
    // Uniform in [lo, hi], unbiased; lo > hi gives lo.
    std::int64_t UniformInt(std::int64_t lo, std::int64_t hi);
    // Uniform in [0, 1).
    float UniformFloat01();

private:
    std::function<std::uint32_t()> m_device;
    std::mt19937 m_shared{5489u};
};

// The operating system the device runs.
enum class DevicePlatform
{
    Android,
    IOS,
    Windows,
    Linux,
    Other,
    Mac,
    IPad,
};

// Facts about the device: language value 0-21, screen-on flag, platform.
class DeviceInfo
{
public:
    static DeviceInfo& Get();

    // Android unless told otherwise: the headless host stands in for a phone.
    DevicePlatform Platform() const { return m_platform; }
    void SetPlatform(DevicePlatform platform) { m_platform = platform; }
    // The engine's target platform value: 0 Windows, 1 Linux, 2 Mac, 3 Android, 4 iPhone, 5 iPad;
    // any other system answers kOtherTargetPlatform.
    static constexpr int kOtherTargetPlatform = 6;
    int TargetPlatform() const;
    // "android", "ios", "windows", "linux", "other", "mac", "ipad"; false for any other name.
    static bool PlatformFromName(const std::string& name, DevicePlatform& out);
    static const char* PlatformName(DevicePlatform platform);

    int Language() const { return m_language; }
    void SetLanguage(int language) { m_language = language; }
    bool KeepScreenOn() const { return m_keepScreenOn; }
    void SetKeepScreenOn(bool on) { m_keepScreenOn = on; }

private:
    int m_language = 0;
    bool m_keepScreenOn = false;
    DevicePlatform m_platform = DevicePlatform::Android;
};

// Opening URLs (recorded) and a stub HTTP client: requests are recorded and answered only when a
// test has scripted an answer for their address, and then only when the stub is pumped.
class Web
{
public:
    struct HttpResponse
    {
        std::uint32_t requestId = 0;
        int status = 0;
        std::vector<std::uint8_t> body;
        // Why a request failed, as the transport words it; empty when it did not.
        std::string errorBuffer;
    };
    using HttpCallback = std::function<void(const HttpResponse&)>;

    struct HttpRequest
    {
        std::uint32_t id = 0;
        std::string method;
        std::string url;
        std::vector<std::uint8_t> body;
        bool answered = false;
    };

    static Web& Get();

    // Records the address; true (the browser opened).
    bool OpenUrl(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return m_opened; }

    // Records the request and returns its id (1, 2, ...). The callback runs from Pump().
    std::uint32_t Send(const std::string& method, const std::string& url, std::vector<std::uint8_t> body,
                       HttpCallback callback);
    const std::vector<HttpRequest>& Requests() const { return m_requests; }
    std::size_t PendingCount() const { return m_pending.size(); }

    // Test hook: every request to this address (sent before or after) is answered with this.
    void ScriptAnswer(const std::string& url, int status, std::vector<std::uint8_t> body,
                      std::string errorBuffer = {});
    // Answers the pending requests that have a scripted answer, oldest first; returns how many.
    int Pump();

private:
    struct Pending
    {
        std::uint32_t id;
        std::string url;
        HttpCallback callback;
    };

    std::vector<std::string> m_opened;
    std::vector<HttpRequest> m_requests;
    std::deque<Pending> m_pending;
    std::map<std::string, HttpResponse> m_answers;
    std::uint32_t m_nextId = 1;
};

} // namespace pf
