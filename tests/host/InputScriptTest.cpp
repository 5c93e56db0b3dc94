/*
 * Feeds short input scripts to the parser at sixty steps a second and checks what comes out
 * against hand-written tables. Good scripts must give an exact event list, in order; bad ones must
 * give an error that names the line, and no events. Further tests cover taps and typed text aimed
 * at a node tag, and the handing out of parsed events frame by frame. Each case parses into its
 * own script object, so nothing carries over between them.
 */
#include "InputScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using headless::InputScript;
using K = InputScript::Kind;

constexpr double kDt = 1.0 / 60.0;

// One expected event. Key events use frame, kind and key; touch events use id, x and y instead of
// key. The fields a kind doesn't use are filled with 0 and are not compared.
struct Expect
{
    long long frame;
    K kind;
    int id;
    float x, y;
    int key;
};

void CheckEvents(const InputScript& s, const std::vector<Expect>& want, const std::string& label)
{
    // The sizes must match before the loop indexes both lists by the same i. A failed ASSERT
    // returns from this helper only, so the caller still goes on to its next case.
    ASSERT_EQ(s.Events().size(), want.size()) << label;
    for (std::size_t i = 0; i < want.size(); ++i)
    {
        const auto& e = s.Events()[i];
        EXPECT_EQ(e.frame, want[i].frame) << label << " #" << i;
        EXPECT_EQ(e.kind, want[i].kind) << label << " #" << i;
        // The expected kind picks the fields to compare, so a key row's zero id and point say
        // nothing about what the parser leaves there.
        if (want[i].kind == K::KeyPress || want[i].kind == K::KeyRelease)
            EXPECT_EQ(e.key, want[i].key) << label << " #" << i;
        else
        {
            EXPECT_EQ(e.touchId, want[i].id) << label << " #" << i;
            EXPECT_FLOAT_EQ(e.x, want[i].x) << label << " #" << i;
            EXPECT_FLOAT_EQ(e.y, want[i].y) << label << " #" << i;
        }
    }
}

// A key line gives a press and a release on the same frame, and a tap gives a begin and an end.
// Keys go by name (back is 6, enter 164, confirm 1004) or by plain number, as 1005 and 7 show.
// Times may also be fractions: 1/6 s is frame 10.
TEST(InputScriptTest, GoodScripts)
{
    const struct
    {
        const char* text;
        // In script order, which also fixes the order of events that share a frame.
        std::vector<Expect> events;
    } cases[] = {
        {"", {}},
        {"# only a comment\n\n   \n", {}},
        {"0 touch-begin 0 480 270\n0.5 touch-move 0 490 270\n1 touch-end 0 500 270\n",
         {{0, K::TouchBegin, 0, 480, 270, 0},
          {30, K::TouchMove, 0, 490, 270, 0},
          {60, K::TouchEnd, 0, 500, 270, 0}}},
        // Frames directly; a time between two frames goes to the next one.
        {"f3 key back\n0.06 key enter # 3.6 frames\n",
         {{3, K::KeyPress, 0, 0, 0, 6},
          {3, K::KeyRelease, 0, 0, 0, 6},
          {4, K::KeyPress, 0, 0, 0, 164},
          {4, K::KeyRelease, 0, 0, 0, 164}}},
        {"1/6 key confirm\n1/6 key 1005\n",
         {{10, K::KeyPress, 0, 0, 0, 1004},
          {10, K::KeyRelease, 0, 0, 0, 1004},
          {10, K::KeyPress, 0, 0, 0, 1005},
          {10, K::KeyRelease, 0, 0, 0, 1005}}},
        // A tap takes the lowest free id; two fingers; CRLF and tabs.
        {"0 touch-begin 0 10 10\r\n0\ttap -5 600.5\r\n0 touch-cancel 0 10 10\r\n",
         {{0, K::TouchBegin, 0, 10, 10, 0},
          {0, K::TouchBegin, 1, -5, 600.5f, 0},
          {0, K::TouchEnd, 1, -5, 600.5f, 0},
          {0, K::TouchCancel, 0, 10, 10, 0}}},
        // Times and points in exponent form.
        {"1e-1 key back\n2.5E1 tap 1e2 -2.5e+1\n",
         {{6, K::KeyPress, 0, 0, 0, 6},
          {6, K::KeyRelease, 0, 0, 0, 6},
          {1500, K::TouchBegin, 0, 100, -25, 0},
          {1500, K::TouchEnd, 0, 100, -25, 0}}},
        // A lone CR ends a line as LF and CRLF do.
        {"f1 key back\rf2 key enter\r\nf3 key 7",
         {{1, K::KeyPress, 0, 0, 0, 6},
          {1, K::KeyRelease, 0, 0, 0, 6},
          {2, K::KeyPress, 0, 0, 0, 164},
          {2, K::KeyRelease, 0, 0, 0, 164},
          {3, K::KeyPress, 0, 0, 0, 7},
          {3, K::KeyRelease, 0, 0, 0, 7}}},
        // An id may begin again once it has ended; touches may stay down at the end.
        {"f1 touch-begin 7 1 2\nf2 touch-end 7 1 2\nf2 touch-begin 7 3 4\n",
         {{1, K::TouchBegin, 7, 1, 2, 0}, {2, K::TouchEnd, 7, 1, 2, 0}, {2, K::TouchBegin, 7, 3, 4, 0}}},
    };
    for (const auto& c : cases)
    {
        InputScript s;
        const auto r = InputScript::Parse(c.text, kDt, s);
        // Stops the whole test at the first script that is refused, since its events would have
        // nothing to compare.
        ASSERT_TRUE(r.ok) << c.text << " -> " << r.error;
        CheckEvents(s, c.events, c.text);
    }
}

TEST(InputScriptTest, BadLinesNameTheLineAndTheFault)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"touch-begin 0 1 2\n", "line 1: bad time 'touch-begin'"},
        {"# fine\n-1 key back\n", "line 2: bad time '-1'"},
        {"fx key back\n", "line 1: bad frame number 'fx'"},
        {"f-2 key back\n", "line 1: bad frame number 'f-2'"},
        {"0.5\n", "line 1: a time needs a command"},
        {"0 jump\n", "line 1: unknown command 'jump'"},
        {"0 touch-begin 0 1\n", "line 1: touch-begin wants ID X Y"},
        {"0 touch-begin 0 1 2 3\n", "line 1: touch-begin wants ID X Y"},
        {"0 touch-begin -1 1 2\n", "line 1: bad touch id '-1'"},
        {"0 touch-begin 99999999999 1 2\n", "line 1: bad touch id"},
        {"0 touch-begin 0 1 y\n", "line 1: bad point '1 y'"},
        {"0 touch-begin 0 nan 2\n", "line 1: bad point"},
        {"0 touch-begin 0 1e12 2\n", "line 1: bad point"},
        {"0 touch-begin 0 1 2\n0 touch-begin 0 1 2\n", "line 2: touch 0 is already down"},
        {"0 touch-move 3 1 2\n", "line 1: touch 3 is not down"},
        {"0 touch-begin 3 1 2\n1 touch-end 3 1 2\n2 touch-end 3 1 2\n", "line 3: touch 3 is not down"},
        {"0 tap 1\n", "line 1: tap wants X Y"},
        {"0 tap-tag\n", "line 1: tap-tag wants one node tag"},
        {"0 tap-tag 7 8\n", "line 1: tap-tag wants one node tag"},
        {"0 tap-tag 480 270\n", "line 1: tap-tag wants one node tag"},
        {"0 tap-tag button\n", "line 1: bad node tag 'button'"},
        {"0 tap-tag 1.5\n", "line 1: bad node tag '1.5'"},
        {"0 tap-tag 99999999999\n", "line 1: bad node tag '99999999999'"},
        {"0 type 1009\n", "line 1: type wants a node tag and a text"},
        {"0 type box hello\n", "line 1: bad node tag 'box'"},
        {"0 key\n", "line 1: key wants one key"},
        {"0 key home\n", "line 1: unknown key 'home'"},
        {"1 key back\n0.5 key back\n", "line 2: '0.5' is earlier than the line before"},
        {"f61 key back\n1 key back\n", "line 2: '1' is earlier"},
        {"100000000000000000000000000 key back\n",
         "line 1: time '100000000000000000000000000' is too far away"},
        {"1e3x key back\n", "line 1: bad time '1e3x'"},
        {"1e key back\n", "line 1: bad time '1e'"},
        // A bad token is shown cut to 40 characters, its unprintable bytes escaped.
        {"0 key \x01\x7f\xc3\xa9\\z\n", "line 1: unknown key '\\x01\\x7f\\xc3\\xa9\\\\z'"},
        {"0 jump-to-the-moon-and-back-again-and-again-and-again\n",
         "line 1: unknown command 'jump-to-the-moon-and-back-again-and-agai...'"},
        {"0 key \x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\x01\n",
         "line 1: unknown key '\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01\\x01...'"},
        // A lone CR ends a line, so the fault is on line 3.
        {"0 key back\r1 key back\r\n2 jump\n", "line 3: unknown command 'jump'"},
    };
    for (const auto& c : cases)
    {
        InputScript s;
        const auto r = InputScript::Parse(c.text, kDt, s);
        EXPECT_FALSE(r.ok) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << " -> " << r.error;
        // Holds even where good lines come before the bad one, as in "1 key back" followed by "0.5
        // key back": a script is taken whole or not at all.
        EXPECT_TRUE(s.Events().empty());
    }
}

// A tap on a node is a down and an up on the lowest free finger, resolved to a point only when
// its frame comes.
TEST(InputScriptTest, TapTagIsATapOnTheNodeOfThatTag)
{
    InputScript s;
    // Finger 0 is still down when the first tap-tag line is read, so that tap gets finger 1. The
    // touch-end after it, though on the same frame, frees 0 for the tap at 2 s. The tag -3 shows
    // that negative tags are accepted.
    ASSERT_TRUE(InputScript::Parse("0 touch-begin 0 100 100\n1 tap-tag 1007\n1 touch-end 0 100 100\n"
                                   "2 tap-tag -3\n",
                                   kDt, s)
                    .ok);
    ASSERT_EQ(s.Events().size(), 6u);
    const struct
    {
        long long frame;
        K kind;
        int id;
        bool atTag;
        int tag;
    } want[] = {
        {0, K::TouchBegin, 0, false, 0}, {60, K::TouchBegin, 1, true, 1007}, {60, K::TouchEnd, 1, true, 1007},
        {60, K::TouchEnd, 0, false, 0},  {120, K::TouchBegin, 0, true, -3},  {120, K::TouchEnd, 0, true, -3},
    };
    for (std::size_t i = 0; i < 6; ++i)
    {
        const auto& e = s.Events()[i];
        EXPECT_EQ(e.frame, want[i].frame) << i;
        EXPECT_EQ(e.kind, want[i].kind) << i;
        EXPECT_EQ(e.touchId, want[i].id) << i;
        EXPECT_EQ(e.atTag, want[i].atTag) << i;
        // The tag is compared only for tag taps; the 0 in the other rows is filler.
        if (want[i].atTag)
        {
            EXPECT_EQ(e.nodeTag, want[i].tag) << i;
        }
    }
}

// The words after the tag are joined by single spaces, so the three spaces in the script become
// one, while the comma stays.
TEST(InputScriptTest, TypeKeepsItsWordsForTheInputOfThatTag)
{
    InputScript s;
    ASSERT_TRUE(InputScript::Parse("1 type 1009 good   game, all\n", kDt, s).ok);
    ASSERT_EQ(s.Events().size(), 1u);
    EXPECT_EQ(s.Events()[0].kind, K::Type);
    EXPECT_EQ(s.Events()[0].frame, 60);
    EXPECT_EQ(s.Events()[0].nodeTag, 1009);
    EXPECT_EQ(s.Events()[0].text, "good game, all");
}

// TakeDue hands out what is due up to the given frame and was not taken before, so a caller that
// skips frames loses nothing.
TEST(InputScriptTest, EventsAreTakenOnceWhenTheirFrameComes)
{
    InputScript s;
    ASSERT_TRUE(InputScript::Parse("f0 key back\nf2 tap 1 1\nf9 key enter\n", kDt, s).ok);
    EXPECT_EQ(s.TakeDue(0).size(), 2u);
    EXPECT_TRUE(s.TakeDue(1).empty());
    // The tap was due on frame 2, which was never asked for; the call for frame 5 still brings its
    // begin and end.
    EXPECT_EQ(s.TakeDue(5).size(), 2u);
    EXPECT_TRUE(s.TakeDue(5).empty());
    // Two key events and two tap events were taken; the enter key's pair on frame 9 still waits
    // and is not counted.
    EXPECT_EQ(s.Delivered(), 4u);
}

} // namespace
