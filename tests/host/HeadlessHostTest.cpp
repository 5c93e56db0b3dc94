/*
 * Drives the headless host from set-up to printed summary and checks what it reports at each
 * stage. A test fills a set of options, either directly or by parsing command-line words, hands
 * them to Setup, which refuses unusable ones with a message, then calls Run and compares the
 * returned summary with the numbers the options imply. Nodes, log lines and moves that must happen
 * during a run are put in through the frame hook. The stage, event router, clock, random
 * generators and log are shared by the whole process, so loops that set up several hosts reset the
 * runtime between rounds. One helper runs the set-up in a forked child, because file permissions
 * do not bind root.
 */
#include "HeadlessHost.h"
#include "Snapshot.h"

#include "Common/DevConfig.h"
#include "pf/Device.h"

#include "pf/Input.h"
#include "pf/Runtime.h"
#include "pf/Scene.h"
#include "pf/Scheduler.h"
#include "pf/Stage.h"
#include "pf/Widgets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <iterator>
#include <pwd.h>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{

using headless::HeadlessHost;
using headless::HostOptions;

// Gives each test a temporary folder of its own and options whose writable folder lies inside it,
// so nothing a run writes lands elsewhere.
class HeadlessHostTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // folder.
        ASSERT_TRUE(m_dir.Ok());
        m_options.writableDir = m_dir.File("w");
    }
    // Returns the full path, ready to be put into an option. It uses EXPECT because gtest's ASSERT
    // macros return without a value and so do not compile in a function that returns a string.
    std::string Write(const std::string& name, const std::string& text)
    {
        EXPECT_TRUE(m_dir.Write(name, text)) << name;
        return m_dir.File(name);
    }

    // Declared first and therefore destroyed last: the folder is still there while the members
    // below are torn down.
    testsupport::TempDir m_dir{"pfhost"};
    testsupport::FreshRuntime m_runtime;
    HostOptions m_options;
};

// A tap or a key counts as two inputs, down and up, so the four script lines make 8. Frame 9
// stands at 0.9 s, which lets in the tap at 0, the key at 0.5 and the key at 0.9: 6 delivered.
TEST_F(HeadlessHostTest, RunsTheEmptyScreenAndDeliversDueInput)
{
    m_options.frames = 10;
    m_options.dt = 0.1;
    m_options.inputFile = Write("in.txt", "0 tap 10 10\n0.5 key back\n0.9 key enter\n5 key back\n");
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    const auto s = host.Run();
    EXPECT_EQ(s.frames, 10);
    // Ten steps of 0.1 s; the comparison leaves room for rounding, since 0.1 has no exact binary
    // form.
    EXPECT_DOUBLE_EQ(s.seconds, 1.0);
    EXPECT_EQ(s.screen, "empty (kind 0)");
    EXPECT_EQ(s.inputDelivered, 6u); // the key at 5 s lies beyond frame 9
    EXPECT_EQ(s.inputTotal, 8u);
    EXPECT_FALSE(s.endRequested);
    EXPECT_EQ(pf::Stage::Get().getFrameCount(), 10u);

    const std::string text = HeadlessHost::Describe(s);
    EXPECT_NE(text.find("frames: 10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("simulated seconds: 1.000\n"), std::string::npos) << text;
    EXPECT_NE(text.find("screen: empty (kind 0)\n"), std::string::npos) << text;
}

// A command line without --frames plays its whole input script and takes its pictures: the run
// lasts 10 s past the later of the last event and the last picture, never under 600 frames; a
// --frames of its own still wins.
TEST_F(HeadlessHostTest, WithoutFramesTheRunCoversTheScriptAndItsPictures)
{
    // A leading f gives the moment as a frame number instead of seconds: the tap comes at frame
    // 1500, the key at 1 s, which is frame 10 with steps of 0.1 s.
    const std::string script = Write("in.txt", "1 key back\nf1500 tap 10 10\n");
    const std::string shortScript = Write("short.txt", "1 key back\n");
    const std::string picture = m_dir.File("late.png");
    struct Case
    {
        std::vector<std::string> args;
        long long frames;
        std::size_t delivered;
    };
    // At 0.1 s a frame, 10 s are 100 frames. The last event at frame 1500 gives 1500 + 100 + 1 =
    // 1601, the one counting frame 0. With --frames 20 only the key at frame 10 is reached, so 2
    // inputs. The short script would need 10 + 100 + 1 = 111 frames and is raised to 600, as is
    // the run with no script.
    std::vector<Case> cases = {
        {{"--dt", "0.1", "--input", script}, 1601, 4},
        {{"--dt", "0.1", "--input", script, "--frames", "20"}, 20, 2},
        {{"--dt", "0.1", "--input", shortScript}, 600, 2},
        {{"--dt", "0.1"}, 600, 0},
    };
    // The picture at frame 3000 is later than the last event, so it sets the length: 3000 + 100 +
    // 1 = 3101. The row joins only where pictures can be taken.
    if (headless::Snapshot::Available())
        cases.push_back({{"--dt", "0.1", "--input", script, "--snapshot", "3000:" + picture}, 3101, 4});
    for (const Case& c : cases)
    {
        // Copied because the row is const; the writable folder is added to each row so that the
        // parsed options stay inside the temporary folder too.
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--writable-dir", m_dir.File("w")});
        HostOptions options;
        const auto parsed = HostOptions::Parse(args, options);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        HeadlessHost host;
        std::string error;
        ASSERT_TRUE(host.Setup(options, error)) << error;
        const auto s = host.Run();
        EXPECT_EQ(s.frames, c.frames) << args.size();
        EXPECT_EQ(s.inputDelivered, c.delivered) << s.frames;
        // The text after << is evaluated only when the check fails, that is when the list has an
        // entry, so front() is not called on an empty list.
        EXPECT_TRUE(s.pictureErrors.empty()) << s.pictureErrors.front();
        // The next round sets up a new host on the same process-wide objects, and must not find
        // this round's clock or screen.
        pf::Runtime::ResetForTest();
    }
}

// Frames stand at 0, 0.25, 0.5 and 0.75 s, so each touch line falls on a frame of its own, while
// the touch end and the key share frame 2 and must arrive in script order.
TEST_F(HeadlessHostTest, ScriptedTouchesAndKeysReachTheEventRouter)
{
    m_options.frames = 4;
    m_options.dt = 0.25;
    m_options.inputFile = Write("in.txt", "0 touch-begin 1 100 200\n0.25 touch-move 1 110 210\n"
                                          "0.5 touch-end 1 120 220\n0.5 key back\n");
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;

    std::vector<std::string> seen;
    // The records take x from the first two touches and y from the last, so that both coordinates
    // are checked on their way through.
    auto* touches = pf::SingleTouchListener::create();
    touches->onTouchBegan = [&](pf::Touch* t)
    {
        seen.push_back("began " + std::to_string(static_cast<int>(t->getLocation().x)));
        // Takes the touch; the move and the end expected below must come to this same listener.
        return true;
    };
    touches->onTouchMoved = [&](pf::Touch* t)
    { seen.push_back("moved " + std::to_string(static_cast<int>(t->getLocation().x))); };
    touches->onTouchEnded = [&](pf::Touch* t)
    { seen.push_back("ended " + std::to_string(static_cast<int>(t->getLocation().y))); };
    pf::EventRouter::Get().addListenerWithFixedPriority(touches, -1);
    auto* keys = pf::KeyListener::create();
    // Only the release is recorded, so the key adds one entry to the list although it counts as
    // two inputs.
    keys->onKeyReleased = [&](pf::KeyId k) { seen.push_back("key " + std::to_string(static_cast<int>(k))); };
    pf::EventRouter::Get().addListenerWithFixedPriority(keys, 1);

    const auto s = host.Run();
    EXPECT_EQ(s.inputDelivered, 5u); // the key is pressed, then released
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100", "moved 110", "ended 220", "key 6"}));
}

// tap-tag finds its node when its frame comes: the first of the tag that shows with all its
// parents, touched in the middle of its box; with none shown nothing is touched or counted.
TEST_F(HeadlessHostTest, TapTagTouchesTheMiddleOfTheFirstShownNodeOfTheTag)
{
    m_options.frames = 4;
    m_options.dt = 0.25;
    // The taps fall on frames 1, 2 and 3. The nodes are built at frame 0 and the target moves at
    // frame 2, so each tap on tag 7 finds a tree that was settled a frame earlier.
    m_options.inputFile = Write("in.txt", "0.25 tap-tag 7\n0.5 tap-tag 9\n0.75 tap-tag 7\n");
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    // Makes a 40 by 20 box, hangs it under the parent with the tag and returns it, so that calls
    // can be nested to build a child below a node just made.
    auto node = [](pf::SceneNode* parent, int tag, float x, float y, bool visible)
    {
        pf::SceneNode* n = pf::SceneNode::create();
        n->setContentSize(pf::Extent2{40.0f, 20.0f});
        n->setPosition(x, y);
        n->setVisible(visible);
        parent->addChild(n, 0, tag);
        return n;
    };
    pf::SceneNode* target = nullptr;
    pf::Float2 first, second;
    // The screen runs from the first frame; the node moves between the two taps that find it.
    host.SetFrameHook(
        [&](long long frame)
        {
            pf::ScreenRoot* screen = pf::Stage::Get().getRunningScene();
            if (frame == 0 && screen != nullptr)
            {
                // The order of the calls matters: the two nodes that must be passed over come
                // before the target, and a shown rival comes after it, so neither taking the first
                // tag found nor taking the last one shown would pass.
                node(screen, 7, 10, 10, false);                      // hidden
                node(node(screen, 1, 50, 50, false), 7, 0, 0, true); // shown, under a hidden parent
                pf::SceneNode* panel = node(screen, 2, 300, 100, true);
                target = node(panel, 7, 20, 30, true); // this one
                node(screen, 7, 600, 400, true);       // shown, but later in the tree
                node(screen, 9, 700, 400, false);
                // (20, 10) is the middle of the 40 by 20 box in the node's own coordinates; the
                // panel's position enters through the conversion, so the expected point is not
                // worked out by hand.
                first = target->convertToWorldSpace(pf::Float2{20.0f, 10.0f});
            }
            if (frame == 2 && target != nullptr)
            {
                // A new place before the last tap: a host that looked the node up once and kept
                // its point would touch the old one.
                target->setPosition(120, 30);
                second = target->convertToWorldSpace(pf::Float2{20.0f, 10.0f});
            }
            return true;
        });

    std::vector<std::string> seen;
    auto* touches = pf::SingleTouchListener::create();
    touches->onTouchBegan = [&](pf::Touch* t)
    {
        seen.push_back("began " + std::to_string(t->getId()) + " " +
                       std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                       std::to_string(static_cast<int>(t->getLocation().y)));
        return true;
    };
    touches->onTouchEnded = [&](pf::Touch* t)
    {
        seen.push_back("ended " + std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                       std::to_string(static_cast<int>(t->getLocation().y)));
    };
    pf::EventRouter::Get().addListenerWithFixedPriority(touches, -1);
    const auto s = host.Run();
    ASSERT_NE(target, nullptr) << "no screen ran";
    const auto at = [](const pf::Float2& p)
    { return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)); };
    // The touch id is recorded at the beginning of both taps, so the second tap must use id 0
    // again after the first has ended.
    EXPECT_EQ(seen, (std::vector<std::string>{"began 0 " + at(first), "ended " + at(first),
                                              "began 0 " + at(second), "ended " + at(second)}));
    // Guards the test itself: if both points were the same, the list above could not tell a fresh
    // lookup from a remembered one.
    EXPECT_NE(at(first), at(second));
    EXPECT_EQ(s.inputDelivered, 4u) << "the tap on tag 9, which does not show, is not delivered";
    // Three taps of two inputs each are in the script; the tap on the hidden tag 9 stays in this
    // total although it is missing from the delivered count.
    EXPECT_EQ(s.inputTotal, 6u);
    EXPECT_TRUE(pf::SysLog::Get().Contains("tap-tag 9: nothing of that tag shows"));
}

// A seed sets the shared and the C generators; without one a seed is drawn from the device and
// shown; offline the clocks start at one moment.
// type fills the first shown text input of its tag and presses its return key; with none shown
// nothing is typed or counted.
TEST_F(HeadlessHostTest, TypeFillsTheTextInputOfTheTagAndReturns)
{
    m_options.frames = 4;
    m_options.dt = 0.25;
    // The text runs to the end of the line, blanks included. A type line counts as one input,
    // unlike a tap or a key, hence 1 delivered of 2.
    m_options.inputFile = Write("in.txt", "0.25 type 9 good game\n0.5 type 8 lost\n");
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    // Keeps the text each return brings, marked when the input's return flag is set, so one
    // comparison shows the text, the flag and that there was just one return.
    struct Returns : pf::TextInputDelegate
    {
        std::vector<std::string> texts;
        void editBoxReturn(pf::TextInput* input) override
        {
            texts.push_back(input->getText() + (input->getReturnFlag() ? " (return)" : ""));
        }
    } returns;
    host.SetFrameHook(
        [&](long long frame)
        {
            pf::ScreenRoot* screen = pf::Stage::Get().getRunningScene();
            if (frame == 0 && screen != nullptr)
            {
                pf::TextInput* input = pf::TextInput::create(pf::Extent2{200.0f, 40.0f}, "box.png");
                input->setDelegate(&returns);
                screen->addChild(input, 0, 9);
                // A plain node with the wanted tag: the search must look at the kind of node as
                // well, or tag 8 would count as found.
                pf::SceneNode* other = pf::SceneNode::create();
                screen->addChild(other, 0, 8); // not a text input
            }
            return true;
        });
    const auto s = host.Run();
    EXPECT_EQ(returns.texts, (std::vector<std::string>{"good game (return)"}));
    EXPECT_EQ(s.inputDelivered, 1u);
    EXPECT_EQ(s.inputTotal, 2u);
    EXPECT_TRUE(pf::SysLog::Get().Contains("type 8: no text input of that tag shows"));
}

// Runs once with a given seed, 42, and once without, where the device source set below supplies
// 99. The checks between Setup and Run take the first draw of each generator, so they also show
// that Setup leaves the generators unused after seeding them.
TEST_F(HeadlessHostTest, TheSeedFixesTheGeneratorsAndTheClocksStartAtOneMoment)
{
    for (const bool given : {true, false})
    {
        pf::Runtime::ResetForTest();
        HostOptions o = m_options;
        o.frames = 1;
        o.hasSeed = given;
        o.seed = 42;
        pf::Random::Get().SetDeviceSource([] { return 99u; });
        HeadlessHost host;
        std::string error;
        ASSERT_TRUE(host.Setup(o, error)) << error;
        const std::uint32_t seed = given ? 42u : 99u;
        EXPECT_EQ(host.Seed(), seed);
        std::mt19937 shared(seed);
        // Both sides are the first draw: the local generator is built from the same seed, and the
        // shared one must not have been drawn from before.
        EXPECT_EQ(pf::Random::Get().Shared()(), shared());
        // A given seed fixes the device's draws as well.
        std::mt19937 device(42u ^ 0x5eed5eedu);
        // With a given seed the device source's 99 must not come through; without one it must,
        // since nothing replaces the source.
        EXPECT_EQ(pf::Random::Get().DeviceSeed(), given ? device() : 99u);
        // The C generator's next draw is the first of the seed.
        const int afterSetup = std::rand();
        std::srand(seed);
        EXPECT_EQ(std::rand(), afterSetup);
        EXPECT_EQ(pf::Clock::Get().WallSeconds(), HostOptions::kStartWallSeconds);
        // The steady clock starts at the same moment as the wall clock, counted in nanoseconds.
        EXPECT_EQ(pf::Clock::Get().SteadyNanos(), HostOptions::kStartWallSeconds * 1000000000LL);
        const auto s = host.Run();
        EXPECT_EQ(s.seed, seed);
        EXPECT_NE(HeadlessHost::Describe(s).find("seed: " + std::to_string(seed) + "\n"), std::string::npos);
    }
}

// Four steps of 0.25 s reach the timer's 1.0 s exactly, as both numbers are exact in binary. The
// run must stop after frame 4 although 600 were asked for.
TEST_F(HeadlessHostTest, LeavesTheLoopWhenTheApplicationAsksToEnd)
{
    m_options.frames = 600;
    m_options.dt = 0.25;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    // Only its address is used, as the owner the timer is booked under; being static, it stays
    // valid after the test function returns.
    static int target;
    pf::Scheduler::Get().scheduleOnce(
        &target, "quit", [](float) { pf::Stage::Get().end(); }, 1.0f, false);
    const auto s = host.Run();
    EXPECT_TRUE(s.endRequested);
    EXPECT_EQ(s.frames, 4);
    EXPECT_NE(HeadlessHost::Describe(s).find("asked to end"), std::string::npos);
}

// Each row spoils one path and leaves the others usable, so the message must name the path that is
// wrong. The second line of the bad script lifts touch 4, which was never put down, and the error
// has to give that line's number.
TEST_F(HeadlessHostTest, UnusablePathsAndScriptsStopTheSetupWithAMessage)
{
    const std::string badScript = Write("bad.txt", "0 key back\n0 touch-end 4 1 1\n");
    // A plain file where a folder is needed: nothing can be created below it, not even by root, so
    // the row does not depend on who runs the tests.
    const std::string plainFile = Write("plain.txt", "x");
    const struct
    {
        const char* label;
        std::string resources, writable, input, devConfig;
        std::string error;
    } cases[] = {
        {"resources", m_dir.File("none"), "", "", "",
         "resources folder '" + m_dir.File("none") + "' does not exist"},
        {"writable", "", plainFile + "/sub", "", "",
         "writable folder '" + plainFile + "/sub/' cannot be created"},
        {"input missing", "", "", m_dir.File("nothing.txt"), "",
         "input script '" + m_dir.File("nothing.txt") + "'"},
        {"input bad line", "", "", badScript, "", badScript + ": line 2: touch 4 is not down"},
        {"dev config", "", "", "", m_dir.File("dev.ini"),
         "developer settings '" + m_dir.File("dev.ini") + "'"},
        {"input folder", "", "", m_dir.Path(), "",
         "input script '" + m_dir.Path() + "' is a folder, not a file"},
        {"dev config folder", "", "", "", m_dir.Path(),
         "developer settings '" + m_dir.Path() + "' is a folder, not a file"},
    };
    for (const auto& c : cases)
    {
        pf::Runtime::ResetForTest();
        HostOptions o = m_options;
        o.resourcesDir = c.resources;
        // An empty entry keeps the fixture's writable folder, while the other three options take
        // the empty string as it is.
        if (!c.writable.empty())
            o.writableDir = c.writable;
        o.inputFile = c.input;
        o.devConfigFile = c.devConfig;
        HeadlessHost host;
        std::string error;
        EXPECT_FALSE(host.Setup(o, error)) << c.label;
        // Looks for the text inside the message instead of comparing the whole, so a reason may
        // follow the path.
        EXPECT_NE(error.find(c.error), std::string::npos) << c.label << ": " << error;
    }
}

// A picture whose file cannot be made is refused as the run is set up, with the path and the reason,
// as a trace file is; checking a good path leaves nothing behind and an existing file as it was.
TEST_F(HeadlessHostTest, APictureThatCannotBeWrittenIsRefusedBeforeTheRun)
{
    const std::string plainFile = Write("plain.txt", "x");
    const std::string existing = Write("old.png", "old picture");
    const std::string pipe = m_dir.File("pipe.png");
    // Opening a pipe for writing normally waits for a reader. Opened without waiting, it fails at
    // once with ENXIO, whose text is the "No such device or address" expected below; a set-up that
    // waited would hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const struct
    {
        const char* label;
        std::string file;
        std::string error; // empty: accepted
    } cases[] = {
        // Refused at once, not waited on until someone reads.
        {"a pipe nobody reads", pipe, "picture '" + pipe + "' cannot be written: No such device or address"},
        {"no such folder", m_dir.File("none/a.png"),
         "picture '" + m_dir.File("none/a.png") + "' cannot be written: No such file or directory"},
        {"a folder of that name", m_dir.Path(),
         "picture '" + m_dir.Path() + "' cannot be written: it is a folder"},
        {"below a plain file", plainFile + "/a.png",
         "picture '" + plainFile + "/a.png' cannot be written: Not a directory"},
        {"a new file", m_dir.File("new.png"), ""},
        {"an existing file", existing, ""},
    };
    for (const auto& c : cases)
    {
        pf::Runtime::ResetForTest();
        HostOptions o = m_options;
        o.frames = 3;
        // The first picture is good in every row. When the second is refused, the check of the
        // first must not have left a file behind either.
        o.snapshots = {{1, m_dir.File("fine.png")}, {2, c.file}};
        HeadlessHost host;
        std::string error;
        const bool ok = host.Setup(o, error);
        EXPECT_EQ(ok, c.error.empty()) << c.label << ": " << error;
        // Compares the whole message, so an accepted row must also leave the error empty.
        EXPECT_EQ(error, c.error) << c.label;
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("fine.png"))) << c.label;
        EXPECT_FALSE(std::filesystem::exists(m_dir.File("new.png"))) << c.label;
        // Opening a file for writing in the usual way would cut it to nothing; reading the old
        // text back shows that the check did not.
        std::ifstream in(existing);
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "old picture") << c.label;
    }
}

// What the set-up answers in a child process that file permissions bind. The tests may run as root,
// who writes a read-only file all the same: a child of root first becomes the nobody user.
struct SetupAnswer
{
    bool ok = false;
    // The message of the set-up, or the helper's own words when the child gave no answer.
    std::string error;
};
// Forks, lets the child run Setup without root's rights, and brings the result back through a pipe
// as one sign and the message: "+" for success, "-picture ..." for a refusal. The child ends with
// _exit, so it neither returns into the test runner nor runs the exit handlers and buffer flushes
// it shares with the parent.
SetupAnswer SetupBoundByPermissions(const HostOptions& options)
{
    const struct passwd* nobody = ::getpwnam("nobody");
    // 65534 stands in where the system has no such user; the lookup is done before the fork, so
    // the child only uses the numbers.
    const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
    const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0)
    {
        ::close(pipe[0]);
        std::string said;
        // The order is needed: dropping the extra groups and changing the group both take root's
        // rights, which setuid gives up for good. Each step is checked, since a child still
        // holding root's rights would write the read-only file and spoil the answer. A child that
        // is not root skips all three.
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            said = std::string("-the child cannot leave root: ") + std::strerror(errno);
        else
        {
            HeadlessHost host;
            std::string error;
            said = (host.Setup(options, error) ? "+" : "-") + error;
        }
        for (std::size_t at = 0; at < said.size();)
        {
            // A pipe may take fewer bytes than offered, so the loop goes on from where the last
            // write stopped.
            const ssize_t n = ::write(pipe[1], said.data() + at, said.size() - at);
            if (n <= 0)
                break;
            at += static_cast<std::size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    // The parent has closed its own writing end just above; while that stayed open, the read below
    // would never see the end of the data.
    std::string said;
    char buf[512];
    // Reads to the end before waiting for the child: a child blocked on a full pipe could not
    // exit, and both would wait forever. After a failed fork nothing is read.
    for (ssize_t n; child > 0 && (n = ::read(pipe[0], buf, sizeof buf)) > 0;)
        said.append(buf, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    // Reaps the child, so none is left as a zombie. The tests run left to right: a failed fork
    // skips the wait, and an empty answer is turned away here, which keeps said[0] below valid.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || said.empty())
        return {false, "the child did not answer"};
    return {said[0] == '+', said.substr(1)};
}

// An existing picture file that may not be written is refused as the run is set up, whoever runs the
// tests, and is left as it was; one that may be written is taken, and not emptied.
TEST_F(HeadlessHostTest, AnExistingPictureThatMayNotBeWrittenIsRefusedWhoeverRuns)
{
    // Open to the child: the folder, and a writable folder of its own.
    ASSERT_EQ(::chmod(m_dir.Path().c_str(), 0755), 0);
    // Made by the parent, because a child that has become another user may not create anything in
    // a folder of mode 0755.
    ASSERT_TRUE(m_dir.MakeDir("w"));
    // Set with chmod, whose mode is not cut down by the umask as the mode of a new folder is.
    ASSERT_EQ(::chmod(m_dir.File("w").c_str(), 0777), 0);
    const std::string picture = Write("old.png", "old picture");
    const struct
    {
        const char* label;
        // 0444 denies writing to the owner as well, so the refusal is the same when the tests run
        // as an ordinary user and no identity changes; 0666 lets every user write.
        mode_t mode;
        std::string error; // empty: accepted
    } cases[] = {
        {"read-only", 0444, "picture '" + picture + "' cannot be written: Permission denied"},
        {"writable", 0666, ""},
    };
    for (const auto& c : cases)
    {
        ASSERT_EQ(::chmod(picture.c_str(), c.mode), 0) << c.label;
        HostOptions o = m_options;
        // Points the resources at the folder opened above, which the child can enter whatever user
        // it has become.
        o.resourcesDir = m_dir.Path();
        o.frames = 3;
        o.snapshots = {{1, picture}};
        const SetupAnswer answer = SetupBoundByPermissions(o);
        EXPECT_EQ(answer.ok, c.error.empty()) << c.label << ": " << answer.error;
        EXPECT_EQ(answer.error, c.error) << c.label;
        std::ifstream in(picture);
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "old picture") << c.label;
        struct stat st
        {
        };
        ASSERT_EQ(::stat(picture.c_str(), &st), 0) << c.label;
        // The mask drops the file-type bits that stat returns with the mode. The set-up must not
        // have gained access by changing the permissions.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.label;
    }
}

// The log's error lines fail the run, as a settings write that fails does; warnings do not.
TEST_F(HeadlessHostTest, AnErrorLineOfTheLogFailsTheRunAndAWarningDoesNot)
{
    const struct
    {
        const char* label;
        std::vector<pf::LogPriority> lines;
        // The exit status says only whether the run failed: two errors still give 1, while the
        // count goes into the summary.
        int status;
        std::size_t errors;
    } cases[] = {
        {"nothing", {}, 0, 0},
        {"info and a warning", {pf::LogPriority::Info, pf::LogPriority::Warn}, 0, 0},
        {"an error", {pf::LogPriority::Warn, pf::LogPriority::Error}, 1, 1},
        {"a fatal line", {pf::LogPriority::Fatal}, 1, 1},
        {"two errors", {pf::LogPriority::Error, pf::LogPriority::Error}, 1, 2},
    };
    for (const auto& c : cases)
    {
        pf::Runtime::ResetForTest();
        HostOptions o = m_options;
        o.frames = 4;
        HeadlessHost host;
        std::string error;
        ASSERT_TRUE(host.Setup(o, error)) << error;
        // Written during the run, as the game writes them.
        host.SetFrameHook(
            [&c](long long frame)
            {
                // Frame 2 of 4 lies inside the loop, with frames before and after it, so the run
                // must go on to its end although an error was logged.
                if (frame == 2)
                    for (const pf::LogPriority priority : c.lines)
                        pf::SysLog::Get().Write(priority, "Test", "line of the run");
                return true;
            });
        auto s = host.Run();
        HeadlessHost::Finish(s);
        EXPECT_EQ(HeadlessHost::ExitStatus(s), c.status) << c.label;
        EXPECT_EQ(s.logErrors, c.errors) << c.label;
        const std::string text = HeadlessHost::Describe(s);
        const std::string said =
            "log error: " + std::to_string(c.errors) + " error line(s) below; the run failed\n";
        EXPECT_EQ(text.find(said) != std::string::npos, c.errors > 0) << c.label << "\n" << text;
        // Looks for the bare prefix too: a run without errors must not print even a line that
        // counts 0 of them.
        EXPECT_EQ(text.find("log error: ") != std::string::npos, c.errors > 0) << c.label << "\n" << text;
    }
}

TEST_F(HeadlessHostTest, ARelativeDeveloperSettingsFileIsPassedOnWhereItIs)
{
    Write("cfg/dev.ini", "[Default]\nVersionServerIP = 10.1.2.3\n");
    // The working folder belongs to the whole process. It is saved here and put back before the
    // result of Setup is asserted, since a failed ASSERT leaves the test at once and would strand
    // later tests in a folder about to be deleted.
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(::chdir(m_dir.Path().c_str()), 0);
    // Holds a leading dot and a step back up; the log line checked below must show the absolute
    // path with both worked out, ending in cfg/dev.ini.
    m_options.devConfigFile = "./cfg/../cfg/dev.ini";
    HeadlessHost host;
    std::string error;
    const bool ok = host.Setup(m_options, error);
    ASSERT_EQ(::chdir(here), 0);
    ASSERT_TRUE(ok) << error;
    // Read from anywhere later: the game gets the whole path, not one relative to where the host ran.
    ASSERT_TRUE(DevConfig::LoadDeveloperConfig());
    EXPECT_EQ(DevConfig::STRING(DevConfig::kKeyVersionServerIP, ""), "10.1.2.3");
    EXPECT_TRUE(pf::SysLog::Get().Contains("developer settings file: " + m_dir.File("cfg/dev.ini")));
    // The path is held in static state of DevConfig and would otherwise lead later tests to a
    // deleted file.
    DevConfig::SetDevConfigFilePath("");
}

// The summary is printed whole, also past a NUL that a log line brought into it.
TEST_F(HeadlessHostTest, TheSummaryIsPrintedWhole)
{
    using namespace std::string_literals;
    m_options.frames = 2;
    HeadlessHost host;
    std::string error;
    ASSERT_TRUE(host.Setup(m_options, error)) << error;
    // The s suffix makes a std::string of the full length; as a plain C string the text would end
    // at "before".
    pf::SysLog::Get().Write(pf::LogPriority::Warn, "Test", "before\0after"s);
    pf::SysLog::Get().Write(pf::LogPriority::Warn, "Test", "the last line");
    auto s = host.Run();
    HeadlessHost::Finish(s);
    const std::string path = m_dir.File("summary.txt");
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    HeadlessHost::Print(s, out);
    ASSERT_EQ(std::fclose(out), 0);
    std::ifstream in(path, std::ios::binary);
    // Reads every byte as it stands, NULs and line ends included. The extra parentheses keep the
    // line from being taken as a function declaration.
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tail =
        "log warnings and errors: 2\n  [warn] Test: before\0after\n  [warn] Test: the last line\n"s;
    // Must be fatal: with a shorter text the unsigned subtraction below would wrap around and
    // substr would throw.
    ASSERT_GE(printed.size(), tail.size());
    EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
    // The comparison of whole strings covers their lengths, so a print that stopped at the NUL
    // would fail here as well.
    EXPECT_EQ(printed, HeadlessHost::Describe(s));
}

} // namespace
