// The stored settings file from outside (a file a kill cut short, a disk that flipped bits, a hand
// edit): any bytes must load or be skipped line by line, the game's readers must take what loads, and
// what the store writes back must read again unchanged and without a warning: a store that changes
// its own file on every run loses settings. Seeds: fuzz/seeds/MakeContentSeeds.cpp.
#include "Common/MyClient.h"
#include "Common/MyClientData.h"

#include "pf/Device.h"
#include "pf/Prefs.h"
#include "pf/test/Rig.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

constexpr std::size_t kMaxInput = 64 * 1024;

pf::test::Rig& TheRig()
{
    static pf::test::Rig rig;
    return rig;
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool LoggedWarning()
{
    for (const auto& line : pf::SysLog::Get().All())
        if (line.priority >= pf::LogPriority::Warn)
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)TheRig();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInput)
        return 0;
    (void)TheRig();
    const std::string path = pf::Prefs::FilePath();
    if (!WriteFile(path, data, size))
        return 0;
    pf::Prefs& prefs = pf::Prefs::Get();
    prefs.ReloadFromDisk();

    // The game's readers of stored settings.
    *Common::GetMyClientData() = MyClientData();
    Common::MyClient::LoadConfig();
    for (const char* key : {"ACCESS_COUNT", "Reg", "Lang", "NewTTR", "GstI", "PlfID", "MEA", "GC", "GJ"})
    {
        (void)prefs.GetBool(key);
        (void)prefs.GetInt(key);
        (void)prefs.GetFloat(key);
        (void)prefs.GetString(key);
        (void)prefs.GetBytes(key);
    }

    // Written back, the file must read again as it was written.
    if (!prefs.Flush())
        std::abort();
    const std::string first = ReadFile(path);
    pf::SysLog::Get().Clear();
    prefs.ReloadFromDisk();
    if (LoggedWarning())
    {
        std::fprintf(stderr, "the store's own file reads with a warning\n");
        std::abort();
    }
    if (!prefs.Flush())
        std::abort();
    if (ReadFile(path) != first)
    {
        std::fprintf(stderr, "the store's own file changes when it is read and written again\n");
        std::abort();
    }
    std::remove(path.c_str());
    prefs.ReloadFromDisk();
    pf::SysLog::Get().Clear();
    return 0;
}
