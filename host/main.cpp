#include "HostOptions.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    headless::HostOptions opts;
    const auto parsed = headless::HostOptions::Parse(args, opts);
    if (!parsed.ok)
    {
        std::fprintf(stderr, "sarntormo-headless: %s\n%s", parsed.error.c_str(),
                     headless::HostOptions::Usage().c_str());
        return 2;
    }
    if (opts.help)
    {
        std::fputs(headless::HostOptions::Usage().c_str(), stdout);
        return 0;
    }
    std::printf("frames: 0\n");
    return 0;
}
