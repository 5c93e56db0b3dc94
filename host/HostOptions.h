// Command line of sarntormo-headless.
#pragma once

#include "pf/Device.h"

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

    long long frames = 600;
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

    // Reads the arguments after the program name. "--name value" and "--name=value" both work;
    // a later occurrence of an option overrides an earlier one, except --snapshot and --pref, which add.
    static Result Parse(const std::vector<std::string>& args, HostOptions& out);
    static std::string Usage();
};

} // namespace headless
