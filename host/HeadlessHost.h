// The desktop stand-in for the phone's host activity: sets the platform up, feeds the scripted
// input, and runs the frame loop through pf::Stage: as fast as it can offline, one dt of wall
// clock a frame online, where servers answer in real time.
#pragma once

#include "HostOptions.h"
#include "InputScript.h"
#include "MatchWatch.h"
#include "Trace.h"

#include "pf/Math.h"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace headless
{

class HeadlessHost
{
public:
    static constexpr float kFrameWidth = 1920.0f;
    static constexpr float kFrameHeight = 1080.0f;

    struct Summary
    {
        long long frames = 0; // frames run
        double seconds = 0.0; // simulated time
        std::string screen;   // the running screen at the end
        // Each change of the running screen: "frame 241: battle screen (GameScene)".
        std::vector<std::string> screens;
        // The battle's map slot, mode and placed map objects when a battle runs at the end.
        std::string battle;
        // The town's map slot and placed map objects while a town scene exists at the end.
        std::string town;
        std::size_t inputDelivered = 0;
        std::size_t inputTotal = 0;
        bool endRequested = false;              // the application asked to end
        std::vector<std::string> pictures;      // files written
        std::vector<std::string> pictureErrors; // pictures not written, one line each
        std::vector<std::string> logProblems;   // the log's warning and error lines
        std::size_t logErrors = 0;              // of them, the error lines (and worse)
        std::vector<std::string> steps;         // online: the connection steps reached, in order
        bool settingsSaved = true;              // every flush of the stored settings succeeded
        std::uint32_t seed = 0;                 // of the shared and C generators
        // The match as it went: joins, loads, users, points, ends, the result window.
        std::vector<std::string> match;
        long long resultFrame = -1; // the frame after which the result window opened; -1: never
        bool untilResult = false;   // the run was to stop after the result
        std::string endScreen;      // the end screen the banner handed over to: "normal", "clan", "league"
        std::string traceFile;      // written, when asked for
        std::string traceError;     // set when the trace could not be written whole
    };
    // Runs after every frame with the frame's number; false ends the run there.
    using FrameHook = std::function<bool(long long frame)>;

    // Sets the platform up; false with a one-line message when a path or the script is unusable.
    bool Setup(const HostOptions& options, std::string& error);
    Summary Run();
    // For a program that embeds the host and has its own work between frames.
    void SetFrameHook(FrameHook hook) { m_hook = std::move(hook); }
    // Online frames keep to the wall clock; an embedding program that answers for the servers
    // between frames (the hook) may run them as fast as it likes.
    void SetWallClockPacing(bool on) { m_wallClockPacing = on; }
    // The match lines are printed as they come (the default) or only kept in the summary.
    void SetEcho(bool on) { m_echo = on; }
    std::uint32_t Seed() const { return m_seed; }
    // The end of the process, once the screens are gone: writes what the stored settings still hold
    // and reads the log's problems again, now with those of the shut-down.
    static void Finish(Summary& summary);
    static std::string Describe(const Summary& summary);
    // Writes Describe whole, whatever bytes it holds.
    static void Print(const Summary& summary, std::FILE* out);
    // 0 for a run that did what it was asked; 1 when a picture, the stored settings or the trace
    // failed, when the log has an error line (a missing or cut table among them), or when a run until
    // the result ended without its result window. Warnings leave it 0.
    static int ExitStatus(const Summary& summary);

    const InputScript& Input() const { return m_input; }

private:
    // false when a tap-tag found nothing shown to touch.
    bool Deliver(const InputScript::Event& e);
    // Touch moves due in one frame, [first, end), as one event of the router.
    void DeliverMoves(const std::vector<InputScript::Event>& due, std::size_t first, std::size_t end);
    void TakePictures(long long frame, Summary& s) const;
    void JoinOfflineBattle(long long frame, Summary& s);
    void AddMatchLine(Summary& s, std::string line) const;

    HostOptions m_options;
    InputScript m_input;
    FrameHook m_hook;
    bool m_wallClockPacing = true;
    bool m_echo = true;
    std::uint32_t m_seed = 0;
    Trace m_trace;
    MatchWatch m_watch;
    long long m_frame = -1;                 // the frame running, for the trace of what arrives
    bool m_joined = false;                  // the running battle was joined
    std::size_t m_skipped = 0;              // input events not delivered (tap-tag with nothing shown)
    std::map<int, pf::Float2> m_tagTouches; // tap-tag fingers down, where they touched
    std::set<int> m_missedTagTouches;       // tap-tag fingers that found nothing
};

} // namespace headless
