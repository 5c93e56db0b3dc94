// The offline battle royale waits for a start that never comes: the player and the nine bots all
// stand in the waiting room's cross, nobody attacks, and nobody falls out of the world.
#include "HeadlessHost.h"
#include "HostOptions.h"

#include "App/GameApplication.h"
#include "BuildSettings.h"
#include "Common/DevConfig.h"
#include "Common/MyClientData.h"
#include "pf/Runtime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

// An axis-aligned box whose bounds count as inside.
struct Box
{
    float min[3];
    float max[3];
    bool Holds(const float p[3]) const
    {
        for (int i = 0; i < 3; ++i)
            if (p[i] < min[i] || p[i] > max[i])
                return false;
        return true;
    }
};

// Map B's waiting room: its two arms and the square where they cross, grown by 2.5.
constexpr Box kRoom[] = {{{1720, 100, -53}, {2120, 1000, 53}},
                         {{1845, 100, -120}, {1995, 1000, 120}},
                         {{1842.5f, 100, -55.5f}, {1997.5f, 1000, 55.5f}}};

class OfflineBattleRoyalWaitTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The settings path and the loaded ini are global, so they are emptied here to keep
        // slot6.ini out of later tests.
        DevConfig::SetDevConfigFilePath("");
        DevConfig::iniFile.clear();
        pf::Runtime::ResetForTest();
    }

    // Plays one run in a fresh application and returns its trace as text. The caller's arguments
    // go after the fixed ones.
    std::string Play(const std::vector<std::string>& more)
    {
        const std::string res = BuildSettings::kBuildResourcesDir;
        const std::string trace = m_dir.File("br.trace");
        std::vector<std::string> args = {
            "--dev-config", res + "/play/slot6.ini", "--offline-join",      "--until", "frames", "--trace",
            trace,          "--writable-dir",        m_dir.File("settings")};
        args.insert(args.end(), more.begin(), more.end());
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        EXPECT_TRUE(parsed.ok) << parsed.error;
        // The runtime and the account data outlive a single application, so both are reset before
        // the new one is built.
        pf::Runtime::ResetForTest();
        *Common::GetMyClientData() = MyClientData();
        {
            // The inner block ends the host first and then the application, both before the
            // runtime is reset and the trace is read.
            auto app = std::make_unique<GameApplication>();
            HeadlessHost host;
            host.SetEcho(false);
            std::string error;
            EXPECT_TRUE(host.Setup(options, error)) << error;
            host.Run();
        }
        pf::Runtime::ResetForTest();
        std::ifstream in(trace, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    testsupport::TempDir m_dir{"pfbrwait"};
};

// Seed 7 once had the bots under the map killing each other within ten seconds and their bodies
// falling for ever; twenty seconds show both.
TEST_F(OfflineBattleRoyalWaitTest, EveryUserWaitsInTheCrossAndNobodyAttacksOrFalls)
{
    const std::string trace = Play({"--seed", "7", "--frames", "1200"});
    std::map<unsigned long long, int> seconds;
    std::istringstream lines(trace);
    // Stays -1 if the trace has no total line, so a missing summary fails the final check instead
    // of passing as no kills.
    long long kills = -1;
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream in(line);
        std::string frame, second, user, hp, motion, pos, xs, ys, zs;
        long long f = 0, sec = 0, health = 0;
        unsigned long long seq = 0;
        if (line.rfind("total kills ", 0) == 0)
            kills = std::atoll(line.c_str() + 12);
        // Takes lines of the form "frame F second S user U hp H motion M pos X Y Z" and skips the
        // others. The motion label is read and then overwritten by its value. The coordinates are
        // read as words because they are hexadecimal floats, which strtof understands.
        if (!(in >> frame >> f >> second >> sec >> user >> seq >> hp >> health >> motion >> motion >> pos >>
              xs >> ys >> zs) ||
            second != "second" || pos != "pos")
            continue;
        const float p[3] = {std::strtof(xs.c_str(), nullptr), std::strtof(ys.c_str(), nullptr),
                            std::strtof(zs.c_str(), nullptr)};
        // One box is enough: x 1900, z 100 lies in the short arm only, while x 1800, z 100 is in
        // none. Every box starts at y 100, so a user who falls below that fails here too.
        const bool inside = kRoom[0].Holds(p) || kRoom[1].Holds(p) || kRoom[2].Holds(p);
        EXPECT_TRUE(inside) << line << " (" << p[0] << ", " << p[1] << ", " << p[2] << ")";
        EXPECT_GT(health, 0) << line;
        ++seconds[seq];
    }
    ASSERT_EQ(seconds.size(), 10u) << trace.substr(0, 2000);
    // 1200 frames are twenty seconds, and each user has one line a second; a lower count means
    // that someone left the trace on the way.
    for (const auto& [seq, count] : seconds)
        EXPECT_EQ(count, 20) << "user " << seq;
    EXPECT_EQ(kills, 0);
}

} // namespace
