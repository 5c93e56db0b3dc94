// Developer switches read from an INI file, section "Default", through typed getters.
#pragma once

#include "Common/Inipp.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class DevConfig
{
public:
    // The keys the game reads and the defaults its callers pass.
    static constexpr const char* kKeyOfflineStartCharacter = "OfflineStartCharacter";
    static constexpr int kDefaultOfflineStartCharacter = 1;
    static constexpr const char* kKeyOfflineStartMap = "OfflineStartMap";
    static constexpr int kDefaultOfflineStartMap = 12;
    static constexpr const char* kKeyOfflineStartMapMode = "OfflineStartMapMode";
    static constexpr int kDefaultOfflineStartMapMode = 12;
    static constexpr const char* kKeySkipTitle = "SkipTitle";
    static constexpr bool kDefaultSkipTitle = false;
    static constexpr const char* kKeyFriendMatchTime99Min = "FriendMatchTime_99Min";
    static constexpr bool kDefaultFriendMatchTime99Min = false;
    static constexpr const char* kKeyVersionServerIP = "VersionServerIP";
    // The default of "VersionServerIP" is the build's version host.
    static const char* DefaultVersionServerIP();

    // Reads the settings file once at start-up; false when there is none or it cannot be read.
    static bool LoadDeveloperConfig();
    // Supplies the path of the settings file: only a path the host gave is ever found.
    static bool FindDevConfigFile();
    // The host's --dev-config FILE. A relative name is looked up under the file search roots.
    // An empty path withdraws it. Takes effect at the next LoadDeveloperConfig.
    static void SetDevConfigFilePath(const std::string& path);

    // Looks in section "Default", creating it empty when absent. The keys are looked up as they are
    // given, so the battle's per-frame reads build no string.
    static bool HasKey(std::string_view key);
    static std::string STRING(std::string_view key, const std::string& def);
    // A present value that does not convert gives 0 (false), not the default.
    static int INT(std::string_view key, int def);
    static unsigned int UINT(std::string_view key, unsigned int def);
    static bool BOOL(std::string_view key, bool def);
    static float FLOAT(std::string_view key, float def);

    // A line of a settings file that the game cannot use, and what is wrong with it.
    struct LineProblem
    {
        int line = 0;     // from 1
        std::string text; // the line, trimmed
        std::string what;
    };
    // Reads a settings file's text as LoadDeveloperConfig does and lists, in file order, each line
    // the game cannot use: one that is no setting, a setting outside section "Default", a key the
    // game does not read, a key given again, a value the game does not use as written (one its getter
    // does not take, a number its caller cannot keep). Reading the file is unchanged by it. The text
    // and what hold the file's bytes as they are.
    static std::vector<LineProblem> Check(const std::string& text);

    static inipp::Ini iniFile;

private:
    template <class T> static T Typed(std::string_view key, T def);

    static std::string s_path;
    static std::string s_hostPath;
};
