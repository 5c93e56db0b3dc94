// sarntormo-headless: runs the client headless on this machine. See HostOptions::Usage().
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "pf/Device.h"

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

    // APPLICATION: the game's application object is constructed here, before Setup, once it exists.
    headless::HeadlessHost host;
    std::string error;
    if (!host.Setup(options, error))
    {
        std::fprintf(stderr, "sarntormo-headless: %s\n", error.c_str());
        return 1;
    }
    const auto summary = host.Run();
    std::fputs(headless::HeadlessHost::Describe(summary).c_str(), stdout);
    return summary.pictureErrors.empty() ? 0 : 1;
}
