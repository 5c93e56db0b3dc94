// sarntormo-headless: runs the client headless on this machine. See HostOptions::Usage().
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/GameApplication.h"
#include "Cloud/GameData.h"
#include "pf/Device.h"
#include "pf/Runtime.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    headless::HostOptions options;
    const auto parsed = headless::HostOptions::Parse(args, options);
    if (!parsed.ok)
    {
        std::fprintf(stderr, "sarntormo-headless: %s\n%s", parsed.error.c_str(),
                     headless::HostOptions::Usage().c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(headless::HostOptions::Usage().c_str(), stdout);
        return 0;
    }

    // The phone's system log goes to stderr here.
    pf::SysLog::Get().SetEcho(true);

    int status = 0;
    bool ran = false;
    bool battleRunning = false;
    headless::HeadlessHost::Summary summary;
    {
        // The phone's glue makes the application object before the frame loop starts.
        GameApplication app;
        headless::HeadlessHost host;
        std::string error;
        if (!host.Setup(options, error))
        {
            std::fprintf(stderr, "sarntormo-headless: %s\n", error.c_str());
            status = 1;
        }
        else
        {
            summary = host.Run();
            ran = true;
            battleRunning = !summary.battle.empty();
        }
        // Leaving the scope shuts the application down: managers, tables, then audio.
    }
    // Then the platform, newest service first, so that the screens go before what they use; the
    // stored settings and the log last, so that the summary sees what the shut-down wrote.
    pf::Runtime::ReleaseAllButLasting();
    if (ran)
    {
        headless::HeadlessHost::Finish(summary);
        headless::HeadlessHost::Print(summary, stdout);
        status = headless::HeadlessHost::ExitStatus(summary);
    }
    pf::Runtime::ResetForTest();
    // The battle's destructor is what leaves it: the server is told and the modes let go.
    if (battleRunning)
        std::printf("battle left: %s\n", Cloud::GameData::GetIsReleaseGame() ? "released" : "not released");
    return status;
}
