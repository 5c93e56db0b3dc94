/*
 * Reads a timed touch and key script into a list of events and hands them out as their frames come
 * up. Parse takes the text line by line: it splits a line into words, turns its time into a frame
 * number, checks the command against the touches held down so far, and appends one or two events.
 * It refuses a line that goes back in time, so the list is in frame order, and TakeDue relies on
 * that to walk it with a single cursor. An error names its line and leaves the caller's script
 * unchanged.
 */
#include "InputScript.h"
#include "TextParse.h"

#include <climits>
#include <cmath>
#include <set>
#include <sstream>

namespace headless
{

namespace
{

// The codes behind the four names the key command knows. Other keys are given by number, so "key
// back" and "key 6" make the same events.
constexpr int kKeyBack = 6;
constexpr int kKeyEnter = 164;
constexpr int kKeyConfirm = 1004;
constexpr int kKeyCancel = 1005;

// Splits at runs of white space and drops everything from the first '#', wherever it stands, even
// inside the text of a type command. A blank or comment line gives an empty list.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line.substr(0, line.find('#')));
    std::string f;
    while (in >> f)
        out.push_back(f);
    return out;
}

// Lines end at LF, CR or CRLF: scripts come from any editor.
std::vector<std::string> Lines(const std::string& text)
{
    // Empty lines are kept, since Parse counts entries to report line numbers that match the
    // editor's.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c != '\n' && c != '\r')
        {
            line.push_back(c);
            continue;
        }
        // A CRLF pair is one line end; counted as two, it would double the line numbers in errors.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        lines.push_back(std::move(line));
        // A moved-from string has no guaranteed content, so it is emptied before the next line is
        // gathered.
        line.clear();
    }
    // Picks up a last line without a line end. Text that does end with one gets no extra empty
    // line.
    if (!line.empty())
        lines.push_back(std::move(line));
    return lines;
}

} // namespace

const char* InputScript::KindName(Kind kind)
{
    switch (kind)
    {
    case Kind::TouchBegin:
        return "touch-begin";
    case Kind::TouchMove:
        return "touch-move";
    case Kind::TouchEnd:
        return "touch-end";
    case Kind::TouchCancel:
        return "touch-cancel";
    case Kind::KeyPress:
        return "key-press";
    case Kind::Type:
        return "type";
    case Kind::KeyRelease:
        return "key-release";
    }
    return "?";
}

// The step must be the one the run uses, because times in seconds become frame numbers here and
// the events keep only those.
InputScript::Result InputScript::Parse(const std::string& text, double dt, InputScript& out)
{
    // Written as a negation so that a NaN is refused too; the second test refuses infinity.
    if (!(dt > 0.0) || !std::isfinite(dt))
        return Result{false, "the frame step must be positive"};

    InputScript script;
    // Lets a begin for a held touch, or a move, end or cancel for one that is not held, fail here
    // with its line number instead of going wrong during the run. A script may end with touches
    // still down.
    std::set<int> down; // touches begun and not yet ended
    long long lastFrame = 0;
    int lineNo = 0;

    for (const std::string& raw : Lines(text))
    {
        ++lineNo;
        const auto fail = [&](const std::string& why) {
            return Result{false, "line " + std::to_string(lineNo) + ": " + why};
        };
        const auto f = Fields(raw);
        if (f.empty())
            continue;

        // When: seconds, or "f<N>" for a frame number.
        long long frame = 0;
        const std::string& when = f[0];
        if (when.size() > 1 && when[0] == 'f')
        {
            const auto n = TextParse::Integer(std::string_view(when).substr(1));
            if (!n || *n < 0)
                return fail("bad frame number " + TextParse::Quote(when));
            frame = *n;
        }
        else
        {
            // With a step of 1/60 s, 0.5 is frame 30, while 0.51 comes to 30.6 and so to frame 31.
            const auto t = TextParse::Real(when);
            if (!t || *t < 0.0)
                return fail("bad time " + TextParse::Quote(when) + " (seconds, or f<frame>)");
            // The first frame that starts at or after t; the slack absorbs rounding of t / dt.
            const double frames = std::ceil(*t / dt - 1e-9);
            // Checked before the cast, because converting a double outside the range of long long
            // is undefined.
            if (frames > static_cast<double>(LLONG_MAX / 2))
                return fail("time " + TextParse::Quote(when) + " is too far away");
            frame = static_cast<long long>(frames);
        }
        // Frames are compared, not the written times. Several lines may share a frame, and at 1/60
        // s a line at 0.505 may even follow one at 0.51, since both land on frame 31.
        if (frame < lastFrame)
            return fail(TextParse::Quote(when) + " is earlier than the line before");
        lastFrame = frame;

        if (f.size() < 2)
            return fail("a time needs a command after it");
        const std::string& cmd = f[1];
        const std::size_t nargs = f.size() - 2;

        // Filled in step by step and copied into the list. The tap and key commands push it twice,
        // changing only the kind in between.
        Event e;
        e.frame = frame;
        e.line = lineNo;

        // Reads the two words from position "at" without a bounds check, so the caller must have
        // checked the argument count. The event's point is set only when both numbers are good.
        auto readPoint = [&](std::size_t at, std::string& why)
        {
            const auto x = TextParse::Real(f[at]);
            const auto y = TextParse::Real(f[at + 1]);
            if (!x || !y || std::fabs(*x) > 1e9 || std::fabs(*y) > 1e9)
            {
                why = "bad point " + TextParse::Quote(f[at] + " " + f[at + 1]);
                return false;
            }
            e.x = static_cast<float>(*x);
            e.y = static_cast<float>(*y);
            return true;
        };

        if (cmd == "touch-begin" || cmd == "touch-move" || cmd == "touch-end" || cmd == "touch-cancel")
        {
            if (nargs != 3)
                return fail(cmd + " wants ID X Y");
            const auto id = TextParse::Integer(f[2]);
            if (!id || *id < 0 || *id > INT_MAX)
                return fail("bad touch id " + TextParse::Quote(f[2]));
            e.touchId = static_cast<int>(*id);
            std::string why;
            if (!readPoint(3, why))
                return fail(why);
            const bool isDown = down.count(e.touchId) != 0;
            if (cmd == "touch-begin")
            {
                if (isDown)
                    return fail("touch " + std::to_string(e.touchId) + " is already down");
                e.kind = Kind::TouchBegin;
                down.insert(e.touchId);
            }
            else
            {
                if (!isDown)
                    return fail("touch " + std::to_string(e.touchId) + " is not down");
                e.kind = cmd == "touch-move"  ? Kind::TouchMove
                         : cmd == "touch-end" ? Kind::TouchEnd
                                              : Kind::TouchCancel;
                // A move keeps the touch held; an end or a cancel frees its id for a later begin.
                if (e.kind != Kind::TouchMove)
                    down.erase(e.touchId);
            }
            script.m_events.push_back(e);
        }
        else if (cmd == "tap")
        {
            if (nargs != 2)
                return fail("tap wants X Y");
            std::string why;
            if (!readPoint(2, why))
                return fail(why);
            // Takes the lowest id no held touch uses: with 0 and 1 down, the tap is touch 2. The
            // id is not entered as down because the tap begins and ends on the same frame, so the
            // next tap can use it again.
            int id = 0;
            while (down.count(id))
                ++id;
            e.touchId = id;
            e.kind = Kind::TouchBegin;
            script.m_events.push_back(e);
            e.kind = Kind::TouchEnd;
            script.m_events.push_back(e);
        }
        else if (cmd == "tap-tag")
        {
            if (nargs != 1)
                return fail("tap-tag wants one node tag");
            const auto tag = TextParse::Integer(f[2]);
            if (!tag || *tag < INT_MIN || *tag > INT_MAX)
                return fail("bad node tag " + TextParse::Quote(f[2]));
            int id = 0;
            while (down.count(id))
                ++id;
            e.touchId = id;
            // Where the node is cannot be known while parsing, so the event carries the tag in
            // place of a point. Both halves carry it, under the same touch id.
            e.atTag = true;
            e.nodeTag = static_cast<int>(*tag);
            e.kind = Kind::TouchBegin;
            script.m_events.push_back(e);
            e.kind = Kind::TouchEnd;
            script.m_events.push_back(e);
        }
        else if (cmd == "type")
        {
            // At least one word must follow the tag, so an empty text cannot be typed.
            if (nargs < 2)
                return fail("type wants a node tag and a text");
            const auto tag = TextParse::Integer(f[2]);
            if (!tag || *tag < INT_MIN || *tag > INT_MAX)
                return fail("bad node tag " + TextParse::Quote(f[2]));
            e.nodeTag = static_cast<int>(*tag);
            // The words after the tag, one space between them.
            for (std::size_t i = 3; i < f.size(); ++i)
                e.text += (i > 3 ? " " : "") + f[i];
            e.kind = Kind::Type;
            script.m_events.push_back(e);
        }
        else if (cmd == "key")
        {
            if (nargs != 1)
                return fail("key wants one key: back, enter, confirm, cancel or a code");
            const std::string& k = f[2];
            if (k == "back")
                e.key = kKeyBack;
            else if (k == "enter")
                e.key = kKeyEnter;
            else if (k == "confirm")
                e.key = kKeyConfirm;
            else if (k == "cancel")
                e.key = kKeyCancel;
            else
            {
                const auto code = TextParse::Integer(k);
                if (!code || *code < 0 || *code > INT_MAX)
                    return fail("unknown key " + TextParse::Quote(k));
                e.key = static_cast<int>(*code);
            }
            // Press and release share a frame and stay in this order, so a script cannot hold a
            // key down.
            e.kind = Kind::KeyPress;
            script.m_events.push_back(e);
            e.kind = Kind::KeyRelease;
            script.m_events.push_back(e);
        }
        else
            return fail("unknown command " + TextParse::Quote(cmd));
    }

    out = std::move(script);
    return Result{true, {}};
}

// Hands out each event once, in script order, because the cursor only moves forward. The test is
// "at or before", so events of a frame that was never asked for come with the next call. With
// events on frames 3, 3 and 7, asking for 5 gives the first two, asking for 7 gives the third, and
// asking again gives none.
std::vector<InputScript::Event> InputScript::TakeDue(long long frame)
{
    std::vector<Event> due;
    while (m_next < m_events.size() && m_events[m_next].frame <= frame)
        due.push_back(m_events[m_next++]);
    return due;
}

} // namespace headless
