/*
 * Turns the command line into a checked HostOptions value. Parse walks the arguments once,
 * collects settings in a local copy and hands that copy over only when the whole line is valid;
 * the first bad argument ends the walk with a one-line message. Defaults that depend on several
 * options, such as the frame count of a run until the result, are worked out after the walk, so
 * the order of the options does not matter to them. FitFramesToScript belongs after Parse, once
 * the input script has been read, and can only lengthen a run whose frame count was left open.
 */
#include "HostOptions.h"
#include "Snapshot.h"
#include "TextParse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace headless
{

namespace
{
// Callers return this directly, so a failure leaves Parse before its output is touched.
HostOptions::Result Fail(std::string message)
{
    return HostOptions::Result{false, std::move(message)};
}
} // namespace

// The defaults and limits are written out by hand here: 600 frames, 10 s after the script, 5 s
// after the result, 15 minutes for kResultRunSeconds. Changing a constant in HostOptions means
// changing this text too.
std::string HostOptions::Usage()
{
    return "usage: sarntormo-headless [options]\n"
           "  --frames N          frames to run (default 600; with --input, unless the run is until the\n"
           "                      result, at least until 10 s after the script's last event and the\n"
           "                      last --snapshot frame)\n"
           "  --dt SECONDS        simulated seconds per frame, e.g. 0.02 or 1/60 (default 1/60)\n"
           "  --resources DIR     content folder (default: the build's compiled resources)\n"
           "  --writable-dir DIR  folder for stored settings\n"
           "  --input FILE        timed touch and key script (see INPUT_FORMAT.md)\n"
           "  --dev-config FILE   developer settings file; each line the game cannot use (no setting,\n"
           "                      outside [Default], unknown or repeated key, a value that does not\n"
           "                      parse, a number outside 0 to 255) is a warning with the file and\n"
           "                      line number\n"
           "  --online            start the title online: version server \"VersionServerIP\" of "
           "--dev-config\n"
           "                      (default: the build's), port 16000; frames keep to the wall clock and\n"
           "                      each connection step is printed; without it the phone has no\n"
           "                      network: every connection the game opens fails at once\n"
           "  --player-id ID      online, the game service signs in as this player (default headless)\n"
           "  --pref KEY=VALUE    store a setting before the start (repeatable): true/false, a whole\n"
           "                      number or a text, e.g. NewTTR=false for a returning player\n"
           "  --platform NAME     the device's system: android (default), ios, ipad, mac, windows, linux, "
           "other\n"
           "  --snapshot F:FILE   write a PNG picture of the screen after frame F (repeatable); a FILE\n"
           "                      that cannot be written is refused before the run\n"
           "  --offline-join      join an offline battle outside the shooting range that has no local\n"
           "                      player: its own map and mode, answered by the offline server; the run\n"
           "                      then goes until the result\n"
           "  --seed N            seed of the shared and C generators (0 to 4294967295); offline the\n"
           "                      clocks start at 2026-01-01 00:00:00 UTC (default: drawn and printed)\n"
           "  --trace FILE        write each received message, each user's state every second and the\n"
           "                      kills and deaths to FILE\n"
           "  --until WHAT        result: stop 5 s after the battle's result window opens (default with\n"
           "                      --offline-join, then --frames defaults to 15 minutes); a run that ends\n"
           "                      without it fails (exit status 1); frames: run the frames only (default)\n"
           "  --help              this text\n"
           "Exit status: 0 for a run that did what it was asked. 1 when it cannot start (a path or file\n"
           "it cannot use, refused before the run), when a picture, the stored settings or the trace\n"
           "were not written, when the log has an error line, or when a run until the result ended\n"
           "without it; a table the game reads that the content lacks or holds cut short is such an\n"
           "error line, naming the file (warnings leave the status 0). 2 for a command line it cannot\n"
           "read.\n";
}

HostOptions::Result HostOptions::Parse(const std::vector<std::string>& args, HostOptions& out)
{
    // Everything is gathered here first, so a failed parse leaves the caller's options as they
    // were. A successful one replaces them whole, and nothing set in them before survives.
    HostOptions opts;
    // Whether --frames and --until appeared cannot be read from their values, since a user may
    // give the default explicitly. These flags keep a given "--frames 600" apart from no --frames
    // at all.
    bool framesGiven = false;
    bool untilGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        std::string name = args[i];
        std::string value;
        bool hasValue = false;
        // The options without a value are matched before the split at '='. Written as
        // "--online=1", such an option misses this match and ends up refused as unknown. Help does
        // not stop the walk either, so a bad argument after it still fails.
        if (name == "--help" || name == "-h")
        {
            opts.help = true;
            continue;
        }
        if (name == "--online")
        {
            opts.online = true;
            continue;
        }
        if (name == "--offline-join")
        {
            opts.offlineJoin = true;
            continue;
        }
        // rfind with position 0 can match only at the start, so this tests for the "--" prefix.
        if (name.rfind("--", 0) != 0)
            return Fail("unexpected argument '" + name + "'");
        // The split is at the first '=', so a value may contain more of them:
        // "--pref=NewTTR=false" becomes the name --pref and the value "NewTTR=false".
        if (const auto eq = name.find('='); eq != std::string::npos)
        {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
            hasValue = true;
        }
        // The name is checked before a value is fetched, so an unknown option at the end of the
        // line is reported as unknown and not as lacking a value. A new option must be added here
        // as well as to the branches below.
        const bool known = name == "--frames" || name == "--dt" || name == "--resources" ||
                           name == "--writable-dir" || name == "--input" || name == "--dev-config" ||
                           name == "--platform" || name == "--snapshot" || name == "--player-id" ||
                           name == "--pref" || name == "--seed" || name == "--trace" || name == "--until";
        if (!known)
            return Fail("unknown option '" + name + "'");
        if (!hasValue)
        {
            if (i + 1 >= args.size())
                return Fail(name + " needs a value");
            // Steps past the value so that the loop does not read it as an option. The next
            // argument is taken whatever it looks like, even if it starts with "--".
            value = args[++i];
        }

        if (name == "--frames")
        {
            const auto n = TextParse::Integer(value);
            if (!n || *n < 0 || *n > kMaxFrames)
                return Fail("--frames wants a whole number from 0 to " + std::to_string(kMaxFrames) +
                            ", not '" + value + "'");
            opts.frames = *n;
            framesGiven = true;
        }
        else if (name == "--seed")
        {
            const auto n = TextParse::Integer(value);
            if (!n || *n < 0 || *n > UINT32_MAX)
                return Fail("--seed wants a whole number from 0 to " + std::to_string(UINT32_MAX) +
                            ", not '" + value + "'");
            // Zero is a valid seed, so a separate flag tells a given seed from none.
            opts.hasSeed = true;
            opts.seed = static_cast<std::uint32_t>(*n);
        }
        else if (name == "--until")
        {
            if (value == "result")
                opts.until = Until::Result;
            else if (value == "frames")
                opts.until = Until::Frames;
            else
                return Fail("--until wants result or frames, not '" + value + "'");
            untilGiven = true;
        }
        else if (name == "--dt")
        {
            const auto dt = TextParse::Real(value);
            // The negated comparison also refuses a NaN, which "<= 0" would let through.
            if (!dt || !(*dt > 0.0) || *dt > kMaxSimulatedSeconds)
                return Fail("--dt wants a positive number of seconds up to " +
                            std::to_string(static_cast<long long>(kMaxSimulatedSeconds)) + ", not '" + value +
                            "'");
            opts.dt = *dt;
        }
        else if (name == "--platform")
        {
            if (!pf::DeviceInfo::PlatformFromName(value, opts.platform))
                return Fail("--platform wants android, ios, ipad, mac, windows, linux or other, not '" +
                            value + "'");
        }
        else if (name == "--snapshot")
        {
            if (!Snapshot::Available())
                return Fail("--snapshot is unavailable: this host was built without pictures "
                            "(SARNTORMO_HOST_PICTURES=OFF)");
            // The first colon ends the frame number and later ones belong to the file name:
            // "120:a:b.png" is frame 120 and file "a:b.png". Without a colon the frame stays
            // empty, so the test below stops before it does arithmetic on npos.
            const auto colon = value.find(':');
            const auto frame =
                colon == std::string::npos ? std::nullopt : TextParse::Integer(value.substr(0, colon));
            if (!frame || *frame < 0 || *frame > kMaxFrames || colon + 1 >= value.size())
                return Fail("--snapshot wants FRAME:FILE.png with a frame from 0 to " +
                            std::to_string(kMaxFrames) + ", not '" + value + "'");
            opts.snapshots.push_back(SnapshotRequest{*frame, value.substr(colon + 1)});
        }
        else if (name == "--pref")
        {
            const auto eq = value.find('=');
            // The key must not be empty, but the value may be: "KEY=" is accepted.
            if (eq == std::string::npos || eq == 0)
                return Fail("--pref wants KEY=VALUE, not '" + value + "'");
            opts.prefs.push_back(Pref{value.substr(0, eq), value.substr(eq + 1)});
        }
        else
        {
            // An empty string in these fields mostly means "not given", so an empty value is
            // refused here instead of silently turning the option off.
            if (value.empty())
                return Fail(name + " needs a non-empty value");
            if (name == "--resources")
                opts.resourcesDir = value;
            else if (name == "--writable-dir")
                opts.writableDir = value;
            else if (name == "--input")
                opts.inputFile = value;
            else if (name == "--player-id")
                opts.playerId = value;
            else if (name == "--trace")
                opts.traceFile = value;
            else
                opts.devConfigFile = value;
        }
    }
    // Done after the loop so that an explicit --until wins on either side of --offline-join.
    if (opts.offlineJoin && !untilGiven)
        opts.until = Until::Result;
    // At the default step this is 900 / (1/60) = 54000 frames. The 1e-9 keeps a rounding error in
    // the division from adding a frame. The cap is applied while the number is still a double,
    // because a tiny step can give a count that no long long holds: a step of 0.000001 asks for
    // 900000000 frames and gets 100000000.
    if (opts.until == Until::Result && !framesGiven)
        opts.frames = static_cast<long long>(
            std::min(std::ceil(kResultRunSeconds / opts.dt - 1e-9), static_cast<double>(kMaxFrames)));
    opts.framesFollowScript = !framesGiven && opts.until == Until::Frames;
    // Each factor has passed its own limit, but the product can still be too long: the default 600
    // frames at a step of 10000000 s make 6000000000 s, above the limit of 3155760000 s.
    if (static_cast<double>(opts.frames) * opts.dt > kMaxSimulatedSeconds)
    {
        char dt[32];
        std::snprintf(dt, sizeof dt, "%g", opts.dt);
        return Fail("--frames " + std::to_string(opts.frames) + " of --dt " + dt +
                    " run longer than the clock holds: at most " +
                    std::to_string(static_cast<long long>(kMaxSimulatedSeconds)) + " simulated seconds");
    }
    out = opts;
    return Result{true, {}};
}

// Takes the later of the last script event and the last snapshot frame, and adds the tail. With
// the last event on frame 1000 at 1/60 s, the tail is 600 frames and the run becomes 1000 + 1 +
// 600 = 1601 frames. Snapshots alone do not lengthen a run; there must be an input file.
void HostOptions::FitFramesToScript(long long lastEventFrame)
{
    if (!framesFollowScript || until != Until::Frames || inputFile.empty())
        return;
    long long last = lastEventFrame;
    for (const auto& request : snapshots)
        last = std::max(last, request.frame);
    // Neither an event nor a snapshot, so the default count stands.
    if (last < 0)
        return;
    const double tail = std::ceil(kAfterScriptSeconds / dt - 1e-9);
    // Frames count from 0, so reaching frame N takes N + 1 of them. The sum is made in double
    // because a script may name a frame so large that adding to it as an integer could overflow.
    const double wanted = std::min(static_cast<double>(last) + 1.0 + tail, static_cast<double>(kMaxFrames));
    // Never shortens the run: with a 1 s step and a last event on frame 5, 16 frames would do, but
    // 600 remain.
    frames = std::max(frames, static_cast<long long>(wanted));
}

} // namespace headless
