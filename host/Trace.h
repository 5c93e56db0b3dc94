// The run's trace file: every message the game receives, each battle user's state once a simulated
// second, then the kills and deaths. Floats are written in hexadecimal (%a), so that two runs of
// one seed and script compare byte for byte.
#pragma once

#include <cstdio>
#include <string>

struct UserInfor;
class UserInfoManager;

namespace headless
{

class Trace
{
public:
    Trace() = default;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;
    ~Trace();

    // Before the run: false with the path and the reason when the file could not be written there.
    // Leaves no file behind, and an existing one as it was.
    static bool CheckWritable(const std::string& path, std::string& error);
    // false with a one-line message when the file cannot be made.
    bool Open(const std::string& path, std::string& error);
    bool IsOpen() const { return m_file != nullptr; }

    void Message(long long frame, int tag, const char* data, int length);
    void Users(long long frame, long long second, const UserInfoManager& users);
    // The end of the trace; the file is closed. false when some write failed.
    bool Finish(long long frames, const UserInfoManager* users);

    // "frame 241 recv tag 2 len 3 hex 59aa00"
    static std::string MessageLine(long long frame, int tag, const char* data, int length);
    // "frame 299 second 5 user 4000000000 hp 100 motion 0x00000041 pos 0x1p+3 0x0p+0 -0x1.8p+2"
    static std::string UserLine(long long frame, long long second, const UserInfor& user);
    // "summary frames N messages M", one "user SEQ team T kills K deaths D" line a user in list
    // order, then "total kills K deaths D".
    static std::string SummaryText(long long frames, std::size_t messages, const UserInfoManager* users);

private:
    void Write(const std::string& line);

    std::FILE* m_file = nullptr;
    std::string m_path;
    std::size_t m_messages = 0;
    bool m_failed = false;
};

} // namespace headless
