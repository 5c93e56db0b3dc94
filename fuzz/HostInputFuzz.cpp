// The host's two inputs from outside: an input script and a command line. Byte 0 picks which (even
// a script, odd a command line, its arguments split at NUL bytes) and, for a script, the frame step.
// A script is refused with one printable line naming the line, or gives events in frame order with
// every finger down before it moves or lifts; a command line is refused with a message or gives
// options in their ranges. Seeds: fuzz/seeds/MakeContentSeeds.cpp.
#include "HostOptions.h"
#include "InputScript.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace
{

constexpr std::size_t kMaxInput = 64 * 1024;
constexpr double kSteps[] = {1.0 / 60.0, 0.02, 1e-6, 1000.0};

void Fail(const char* why)
{
    std::fprintf(stderr, "%s\n", why);
    std::abort();
}

void Script(const std::string& text, double dt)
{
    headless::InputScript script;
    const auto result = headless::InputScript::Parse(text, dt, script);
    if (!result.ok)
    {
        if (result.error.rfind("line ", 0) != 0)
            Fail("a refusal names no line");
        for (const char c : result.error)
            if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F)
                Fail("a refusal holds an unprintable byte");
        return;
    }
    std::set<int> down;
    long long last = 0;
    for (const auto& e : script.Events())
    {
        if (e.frame < last)
            Fail("events out of frame order");
        last = e.frame;
        using Kind = headless::InputScript::Kind;
        if (e.kind == Kind::TouchBegin && !down.insert(e.touchId).second)
            Fail("a finger begins twice");
        if ((e.kind == Kind::TouchMove || e.kind == Kind::TouchEnd || e.kind == Kind::TouchCancel) &&
            down.count(e.touchId) == 0)
            Fail("a finger that is not down moves or lifts");
        if (e.kind == Kind::TouchEnd || e.kind == Kind::TouchCancel)
            down.erase(e.touchId);
        if (!std::isfinite(e.x) || !std::isfinite(e.y))
            Fail("a point that is no number");
    }
    const std::size_t total = script.Events().size();
    (void)script.TakeDue(last);
    if (script.Delivered() != total)
        Fail("events left after their frame");
}

void CommandLine(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    headless::HostOptions options;
    const auto result = headless::HostOptions::Parse(args, options);
    if (!result.ok)
    {
        if (result.error.empty())
            Fail("a refusal without a message");
        return;
    }
    if (options.frames < 0 || options.frames > headless::HostOptions::kMaxFrames)
        Fail("frames out of range");
    if (!(options.dt > 0.0) || !std::isfinite(options.dt))
        Fail("a step that is not a positive number");
    for (const auto& shot : options.snapshots)
        if (shot.frame < 0 || shot.frame > headless::HostOptions::kMaxFrames || shot.file.empty())
            Fail("a picture request out of range");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > kMaxInput)
        return 0;
    if ((data[0] & 1) == 0)
        Script(std::string(reinterpret_cast<const char*>(data + 1), size - 1), kSteps[(data[0] >> 1) % 4]);
    else
        CommandLine(data + 1, size - 1);
    return 0;
}
