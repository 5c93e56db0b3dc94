// Command line of sarntormo-headless.
#pragma once

#include "pf/Device.h"

#include <cstdint>
#include <string>
#include <vector>

namespace headless
{

struct HostOptions
{
    static constexpr long long kMaxFrames = 100000000; // about 19 days at 60 frames a second
    // Simulated time a step or a whole run may take: a hundred years, well inside what the clock
    // holds from today.
    static constexpr double kMaxSimulatedSeconds = 3155760000.0;

    // Without --frames, a run that stops at the result may take this long before it gives up:
    // twice the longest offline match.
    static constexpr double kResultRunSeconds = 900.0;
    // What ends the run besides --frames.
    enum class Until
    {
        Frames, // only the frame count
        Result, // five simulated seconds after the battle's result window opens
    };
    static constexpr double kAfterResultSeconds = 5.0;
    // Without --frames, a run of the frame count with an input script goes on this long after the
    // script's last event and the last --snapshot frame, so that what they start can be seen.
    static constexpr double kAfterScriptSeconds = 10.0;

    long long frames = 600;
    // Set by Parse when the command line gives no --frames: a run of the frame count then covers
    // its input script (FitFramesToScript). Options made by hand keep their frames.
    bool framesFollowScript = false;
    double dt = 1.0 / 60.0;
    std::string resourcesDir;  // empty: the build's compiled resources
    std::string writableDir;   // empty: the platform's default folder
    std::string inputFile;     // empty: no scripted input
    std::string devConfigFile; // empty: no developer settings
    // The operating system the device reports; the host stands in for an Android phone.
    pf::DevicePlatform platform = pf::DevicePlatform::Android;
    bool help = false;
    // The title starts offline (and plays without a server) unless asked to go online.
    bool online = false;
    // Online, the phone's game service is signed in as this player.
    std::string playerId = "headless";
    // An offline battle outside the shooting range, with no local player yet, is joined as the
    // range's map choice joins one: the match of the battle's own map and mode.
    bool offlineJoin = false;
    // Seeds the shared and the C generators; the clocks start at kStartWallSeconds. Unset: a seed
    // is drawn at the start and printed.
    bool hasSeed = false;
    std::uint32_t seed = 0;
    std::string traceFile;       // empty: no trace
    Until until = Until::Frames; // --offline-join makes it Result unless --until says otherwise
    // Stored settings written before the title starts, in the order given.
    struct Pref
    {
        std::string key;
        std::string value;
    };
    std::vector<Pref> prefs;

    // A picture of the running screen once frame `frame` (counted from 0) has been drawn.
    struct SnapshotRequest
    {
        long long frame = 0;
        std::string file;
    };
    std::vector<SnapshotRequest> snapshots; // in the order given

    struct Result
    {
        bool ok = false;
        std::string error; // set when !ok: one line, names the offending argument
    };

    // Offline, the simulated clocks start here: 2026-01-01 00:00:00 UTC.
    static constexpr std::int64_t kStartWallSeconds = 1767225600;

    // Reads the arguments after the program name. "--name value" and "--name=value" both work;
    // a later occurrence of an option overrides an earlier one, except --snapshot and --pref, which add.
    // Without --frames, a run until the result gets kResultRunSeconds of frames.
    static Result Parse(const std::vector<std::string>& args, HostOptions& out);
    // Once the input script is read (lastEventFrame -1 without events): without --frames, a run of
    // the frame count with a script lasts past its last event and the last --snapshot frame by
    // kAfterScriptSeconds, and never less than the default 600 frames.
    void FitFramesToScript(long long lastEventFrame);
    static std::string Usage();
};

} // namespace headless
