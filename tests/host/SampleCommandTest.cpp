// The sample commands of README.md, of the sample scripts' headers and of the play files' headers, read
// as a player copies them: each must be a command line the host takes and must run past its script's
// last event and every picture it asks for, so that an edit of a script cannot leave its command ending
// early. A run until the result must bring a fallen player back, or the idle continue button takes
// him out of the match and its result never comes.
#include "HostOptions.h"
#include "InputScript.h"
#include "Snapshot.h"

#include "Battle/GameScene.h"
#include "BuildSettings.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{

using headless::HostOptions;
using headless::InputScript;

namespace fs = std::filesystem;

struct Command
{
    std::string where; // file and line, for the failure
    std::string text;  // after "scripts/play"
};

const std::string kPlay = "scripts/play";

std::string SourceRoot()
{
    return (fs::path(BuildSettings::kSourceResourcesDir) / "..").lexically_normal().string();
}

bool ReadFile(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// What follows "scripts/play" when the text starts with it as a word, else false.
bool AfterPlay(const std::string& text, std::string& rest)
{
    if (text.rfind(kPlay, 0) != 0 || (text.size() > kPlay.size() && text[kPlay.size()] != ' '))
        return false;
    rest = Trim(text.substr(kPlay.size()));
    return true;
}

// Commands of the README: each code span that starts with scripts/play (a span may run over a line
// break), and each scripts/play line of a fenced block, without its shell comment.
std::vector<Command> ReadmeCommands(const std::string& text)
{
    std::vector<Command> out;
    std::string prose;
    std::vector<int> proseLines; // the README line of each character of prose
    bool fenced = false;
    int lineNo = 0;
    for (const std::string& line : Lines(text))
    {
        ++lineNo;
        if (line.rfind("```", 0) == 0)
        {
            fenced = !fenced;
            continue;
        }
        if (fenced)
        {
            std::string rest;
            if (AfterPlay(Trim(line.substr(0, line.find('#'))), rest))
                out.push_back({"README.md:" + std::to_string(lineNo), rest});
            continue;
        }
        prose += line + " ";
        proseLines.resize(prose.size(), lineNo);
    }
    for (std::size_t open = prose.find('`'); open != std::string::npos;)
    {
        const std::size_t close = prose.find('`', open + 1);
        if (close == std::string::npos)
            break;
        std::string rest;
        if (AfterPlay(prose.substr(open + 1, close - open - 1), rest))
            out.push_back({"README.md:" + std::to_string(proseLines[open]), rest});
        open = prose.find('`', close + 1);
    }
    return out;
}

// Commands of a file's comment lines, "#   scripts/play ..." (";" in a settings file) continued by a
// backslash at the end. Options on the line after a command that has no backslash would be lost to a
// player copying it.
std::vector<Command> HeaderCommands(const std::string& name, const std::string& text, char comment,
                                    std::vector<std::string>& faults)
{
    std::vector<Command> out;
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (lines[i].rfind(comment, 0) != 0)
            continue;
        std::string rest;
        if (!AfterPlay(Trim(lines[i].substr(1)), rest))
            continue;
        Command command{name + ":" + std::to_string(i + 1), ""};
        std::size_t at = i;
        while (!rest.empty() && rest.back() == '\\' && at + 1 < lines.size() &&
               lines[at + 1].rfind(comment, 0) == 0)
        {
            command.text += Trim(rest.substr(0, rest.size() - 1)) + " ";
            rest = Trim(lines[++at].substr(1));
        }
        command.text += rest;
        if (at + 1 < lines.size() && lines[at + 1].rfind(comment, 0) == 0 &&
            Trim(lines[at + 1].substr(1)).rfind("--", 0) == 0)
            faults.push_back(name + ":" + std::to_string(at + 2) +
                             ": options on the line after a command without a backslash");
        out.push_back(command);
        i = at;
    }
    return out;
}

std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// A path as the host sees it from the top of the source tree, where scripts/play runs it; the
// release build's content is a copy of Resources/.
std::string SourcePath(const std::string& path)
{
    const std::string built = "build/release/res/";
    if (path.rfind(built, 0) == 0)
        return std::string(BuildSettings::kSourceResourcesDir) + "/" + path.substr(built.size());
    return fs::path(path).is_absolute() ? path : SourceRoot() + "/" + path;
}

// What scripts/play runs without arguments: the words of its "set --" line; empty when it has none.
std::vector<std::string> PlayDefaults()
{
    std::string script;
    if (!ReadFile(SourceRoot() + "/" + kPlay, script))
        return {};
    for (const std::string& line : Lines(script))
    {
        std::vector<std::string> words = Words(line);
        if (words.size() > 2 && words[0] == "set" && words[1] == "--")
            return std::vector<std::string>(words.begin() + 2, words.end());
    }
    return {};
}

// The command's arguments as scripts/play hands them to the host, its files found in the source
// tree. A host built without pictures refuses --snapshot, so its frames are then read here.
bool ArgumentsOf(const Command& command, HostOptions& options, std::string& error)
{
    std::vector<std::string> args = Words(command.text);
    if (args.empty())
        args = PlayDefaults();
    if (args.empty())
    {
        error = kPlay + " names no arguments of its own";
        return false;
    }
    std::vector<HostOptions::SnapshotRequest> pictures;
    std::vector<std::string> kept;
    for (std::size_t i = 0; i < args.size(); ++i)
    {
        std::string name = args[i];
        std::string value;
        const auto eq = name.find('=');
        const bool joined = name.rfind("--", 0) == 0 && eq != std::string::npos;
        if (joined)
        {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const bool file = name == "--input" || name == "--dev-config";
        if ((!file && name != "--snapshot") || (!joined && i + 1 >= args.size()))
        {
            kept.push_back(args[i]);
            continue;
        }
        if (!joined)
            value = args[++i];
        if (file)
        {
            kept.insert(kept.end(), {name, SourcePath(value)});
        }
        else if (headless::Snapshot::Available())
        {
            kept.insert(kept.end(), {name, value});
        }
        else
        {
            const auto colon = value.find(':');
            if (colon == std::string::npos || colon == 0 || value.find_first_not_of("0123456789") != colon)
            {
                error = "--snapshot wants FRAME:FILE.png, not '" + value + "'";
                return false;
            }
            pictures.push_back({std::stoll(value.substr(0, colon)), value.substr(colon + 1)});
        }
    }
    const auto parsed = HostOptions::Parse(kept, options);
    if (!parsed.ok)
    {
        error = parsed.error;
        return false;
    }
    options.snapshots.insert(options.snapshots.end(), pictures.begin(), pictures.end());
    return true;
}

// Empty when the command plays its whole script and takes every picture; else what goes wrong.
std::string CheckCommand(const Command& command)
{
    HostOptions options;
    std::string error;
    if (!ArgumentsOf(command, options, error))
        return "the host refuses it: " + error;
    if (!options.devConfigFile.empty() && !fs::is_regular_file(options.devConfigFile))
        return "no developer settings " + options.devConfigFile;
    InputScript script;
    if (!options.inputFile.empty())
    {
        std::string text;
        if (!ReadFile(options.inputFile, text))
            return "no input script " + options.inputFile;
        const auto parsed = InputScript::Parse(text, options.dt, script);
        if (!parsed.ok)
            return options.inputFile + ": " + parsed.error;
        options.FitFramesToScript(script.LastFrame());
    }
    std::string problems;
    if (!script.Events().empty() && script.LastFrame() >= options.frames)
    {
        const InputScript::Event& last = script.Events().back();
        problems += "it ends after " + std::to_string(options.frames) +
                    " frames, before its script's last event (line " + std::to_string(last.line) +
                    ", frame " + std::to_string(last.frame) + "); ";
    }
    for (const auto& picture : options.snapshots)
        if (picture.frame >= options.frames)
            problems += "it ends after " + std::to_string(options.frames) + " frames, before the picture " +
                        picture.file + " of frame " + std::to_string(picture.frame) + "; ";
    const auto& events = script.Events();
    const bool continues = std::any_of(events.begin(), events.end(),
                                       [](const InputScript::Event& e) {
                                           return e.kind == InputScript::Kind::TouchBegin && e.atTag &&
                                                  e.nodeTag == GameScene::kTagContinueButton;
                                       });
    if (options.until == HostOptions::Until::Result && !continues)
        problems +=
            "it runs until the result, but no script taps the continue button (tap-tag " +
            std::to_string(GameScene::kTagContinueButton) +
            ", e.g. --input Resources/input/offline-continue.txt) and it does not say --until frames; ";
    return problems;
}

// The developer settings the command plays, as the host is given them; empty when it names none or
// the host refuses it.
std::string SettingsFileOf(const Command& command)
{
    HostOptions options;
    std::string error;
    if (!ArgumentsOf(command, options, error))
        return "";
    return options.devConfigFile;
}

// The header commands of every file of the folder with that extension; a file that shows none is a
// fault when each must, and so is a command that plays other settings than its own file when each
// file is settings.
void CheckHeaderCommands(const std::string& folder, const std::string& extension, char comment,
                         bool eachHasOne, bool eachPlaysItsFile)
{
    const fs::path path = fs::path(BuildSettings::kSourceResourcesDir) / folder;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(path))
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty()) << path;
    bool any = false;
    for (const fs::path& file : files)
    {
        std::string text;
        ASSERT_TRUE(ReadFile(file.string(), text)) << file;
        std::vector<std::string> faults;
        const std::string name = "Resources/" + folder + "/" + file.filename().string();
        const std::vector<Command> commands = HeaderCommands(name, text, comment, faults);
        if (eachHasOne && commands.empty())
            ADD_FAILURE() << name << " shows no scripts/play command";
        for (const Command& command : commands)
        {
            any = true;
            const std::string problems = CheckCommand(command);
            EXPECT_TRUE(problems.empty())
                << command.where << ": scripts/play " << command.text << "\n  " << problems;
            if (eachPlaysItsFile)
            {
                const std::string played = SettingsFileOf(command);
                EXPECT_TRUE(!played.empty() && fs::weakly_canonical(played) == fs::weakly_canonical(file))
                    << command.where << ": scripts/play " << command.text << "\n  it plays "
                    << (played.empty() ? std::string("no settings file") : played) << ", not " << name;
            }
        }
        for (const std::string& fault : faults)
            ADD_FAILURE() << fault;
    }
    EXPECT_TRUE(any) << "no header in Resources/" << folder << " shows a scripts/play command";
}

TEST(SampleCommandTest, EveryReadmeCommandPlaysItsWholeScript)
{
    std::string readme;
    ASSERT_TRUE(ReadFile(SourceRoot() + "/README.md", readme)) << "README.md";
    const std::vector<Command> commands = ReadmeCommands(readme);
    ASSERT_FALSE(commands.empty()) << "README.md shows no scripts/play command";
    for (const Command& command : commands)
    {
        const std::string problems = CheckCommand(command);
        EXPECT_TRUE(problems.empty())
            << command.where << ": scripts/play " << command.text << "\n  " << problems;
    }
}

TEST(SampleCommandTest, EverySampleScriptsCommandPlaysItsWholeScript)
{
    CheckHeaderCommands("input", ".txt", '#', false, false);
}

// Each arena's settings name the command that plays them, and not another arena's.
TEST(SampleCommandTest, EveryPlayFilesCommandPlaysItsWholeScript)
{
    CheckHeaderCommands("play", ".ini", ';', true, true);
}

// How the readers take commands apart: a span over a line break, a fenced line with its comment, a
// header continued over lines, a continuation line left without its backslash, and a settings file's
// ";" header.
TEST(SampleCommandTest, CommandsAreReadAsAPlayerCopiesThem)
{
    const std::vector<Command> readme = ReadmeCommands(
        "Run `scripts/play --frames 5\n--seed 1` or `scripts/plays x`.\n```\n"
        "scripts/play    # the sample match\nscripts/play --online # online\n```\n`--input a.txt`\n");
    ASSERT_EQ(readme.size(), 3u);
    EXPECT_EQ(readme[0].text, "");
    EXPECT_EQ(readme[0].where, "README.md:4");
    EXPECT_EQ(readme[1].text, "--online");
    EXPECT_EQ(readme[2].text, "--frames 5 --seed 1");
    EXPECT_EQ(readme[2].where, "README.md:1");

    std::vector<std::string> faults;
    const std::vector<Command> header = HeaderCommands(
        "s.txt",
        "# A walk:\n#   scripts/play --online \\\n#     --snapshot 9:a.png \\\n#     --seed 2\n"
        "#   scripts/play --frames 7\n#     --snapshot 5:b.png\n1 tap 1 1\n",
        '#', faults);
    ASSERT_EQ(header.size(), 2u);
    EXPECT_EQ(header[0].text, "--online --snapshot 9:a.png --seed 2");
    EXPECT_EQ(header[0].where, "s.txt:2");
    EXPECT_EQ(header[1].text, "--frames 7");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].find("s.txt:6"), std::string::npos) << faults[0];

    // A settings file comments with ";": its "#" lines are not its header.
    faults.clear();
    const std::vector<Command> settings = HeaderCommands(
        "s.ini",
        "; The arena:\n;   scripts/play --offline-join \\\n;     --seed 3\n#   scripts/play --online\n", ';',
        faults);
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0].text, "--offline-join --seed 3");
    EXPECT_EQ(settings[0].where, "s.ini:2");
    EXPECT_TRUE(faults.empty());
}

// A run until the result whose fallen player nothing brings back leaves the match before its end: such a
// command must tap the continue button or play by frames.
TEST(SampleCommandTest, ARunUntilTheResultBringsTheFallenPlayerBack)
{
    testsupport::TempDir dir("pfsample");
    ASSERT_TRUE(dir.Ok());
    ASSERT_TRUE(dir.Write("continue.txt", "6 tap-tag 1007\n8 tap-tag 1007\n"));
    ASSERT_TRUE(dir.Write("walk.txt", "6 tap 100 100\n7 tap-tag 1006\n"));
    const std::string settings = "--dev-config Resources/play/dev.ini ";
    struct Case
    {
        std::string text;
        bool ok;
    };
    const Case cases[] = {
        {settings + "--offline-join", false},
        {settings + "--offline-join --input " + dir.File("walk.txt"), false},
        {settings + "--offline-join --input " + dir.File("continue.txt"), true},
        {settings + "--offline-join --until frames --frames 600", true},
        {settings + "--until result --frames 9000", false},
        {settings + "--until result --input=" + dir.File("continue.txt"), true},
        {settings + "--frames 600", true},
    };
    for (const Case& c : cases)
    {
        const std::string problems = CheckCommand({"case", c.text});
        EXPECT_EQ(problems.empty(), c.ok) << c.text << "\n  " << problems;
        if (!c.ok)
        {
            EXPECT_NE(problems.find("continue button"), std::string::npos) << c.text << "\n  " << problems;
        }
    }
}

} // namespace
