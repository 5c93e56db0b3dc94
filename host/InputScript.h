// Timed touches and key presses for the headless host, read from a small text script
// (format in INPUT_FORMAT.md). Parsing resolves every line to the frame that receives it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace headless
{

class InputScript
{
public:
    enum class Kind
    {
        TouchBegin,
        TouchMove,
        TouchEnd,
        TouchCancel,
        KeyPress,
        KeyRelease,
        // Text typed into a text input, then its return key.
        Type,
    };

    struct Event
    {
        long long frame = 0; // delivered just before this frame runs
        Kind kind = Kind::TouchBegin;
        int touchId = 0;
        float x = 0, y = 0; // design coordinates, y up
        int key = 0;
        int line = 0; // script line it came from
        // tap-tag: the touch goes to the middle of the running screen's first shown node of this
        // tag, found when the touch begins; x and y are then unused.
        bool atTag = false;
        int nodeTag = 0;
        // type: the text, typed into the first shown text input of nodeTag.
        std::string text;
    };

    struct Result
    {
        bool ok = false;
        std::string error; // "line N: ..." when !ok
    };

    // dt is the frame step, used to turn times in seconds into frames.
    static Result Parse(const std::string& text, double dt, InputScript& out);

    const std::vector<Event>& Events() const { return m_events; }
    // The frame of the last event, -1 without events.
    long long LastFrame() const { return m_events.empty() ? -1 : m_events.back().frame; }
    // The events due at or before this frame that were not taken yet, in script order.
    std::vector<Event> TakeDue(long long frame);
    std::size_t Delivered() const { return m_next; }

    static const char* KindName(Kind kind);

private:
    std::vector<Event> m_events;
    std::size_t m_next = 0;
};

} // namespace headless
