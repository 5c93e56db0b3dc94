/*
 * Writes a text record of one run, line by line. A run calls Open, then Message and Users as
 * frames pass, and at the end Finish, which adds the totals and closes the file. With no file open
 * these calls write nothing, so callers need not ask first. A failed write only sets m_failed and
 * the run goes on; Finish reports it after closing, because buffered bytes can fail as late as
 * that.
 */
#include "Trace.h"
#include "OutputFile.h"

#include "Common/UserInfoManager.h"
#include "Common/UserInfor.h"

#include <cerrno>
#include <cstring>

namespace headless
{

Trace::~Trace()
{
    // Covers a run that never reached Finish, which clears the pointer so that the file is not
    // closed twice.
    if (m_file != nullptr)
        std::fclose(m_file);
}

bool Trace::CheckWritable(const std::string& path, std::string& error)
{
    const std::string reason = WhyNotWritable(path);
    if (reason.empty())
        return true;
    error = "trace file '" + path + "' cannot be written: " + reason;
    return false;
}

bool Trace::Open(const std::string& path, std::string& error)
{
    // Binary mode keeps each newline a single byte on any platform, as a byte-for-byte comparison
    // needs.
    m_file = std::fopen(path.c_str(), "wb");
    if (m_file == nullptr)
    {
        error = "trace file '" + path + "' cannot be written: " + std::strerror(errno);
        return false;
    }
    m_path = path;
    m_messages = 0;
    m_failed = false;
    return true;
}

void Trace::Write(const std::string& line)
{
    if (m_file == nullptr)
        return;
    if (std::fwrite(line.data(), 1, line.size(), m_file) != line.size() || std::fputc('\n', m_file) == EOF)
        m_failed = true;
}

std::string Trace::MessageLine(long long frame, int tag, const char* data, int length)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    // A null pointer or a length of zero or less gives "len 0" and no digits after "hex ".
    const int n = data != nullptr && length > 0 ? length : 0;
    std::string line = "frame " + std::to_string(frame) + " recv tag " + std::to_string(tag) + " len " +
                       std::to_string(n) + " hex ";
    line.reserve(line.size() + 2 * static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
    {
        // Unsigned first: where char is signed, 0xaa would be negative and index before kDigits.
        // As a byte it splits into 10 and 10, written "aa".
        const auto byte = static_cast<unsigned char>(data[i]);
        line.push_back(kDigits[byte >> 4]);
        line.push_back(kDigits[byte & 15]);
    }
    return line;
}

std::string Trace::UserLine(long long frame, long long second, const UserInfor& user)
{
    char text[256];
    // Widening a float to double is exact and %a prints it without rounding, so positions that
    // differ in the last bit give different lines.
    std::snprintf(text, sizeof text, "frame %lld second %lld user %u hp %d motion 0x%08x pos %a %a %a", frame,
                  second, user.uUserSeq, static_cast<int>(user.sHP), user.uState,
                  static_cast<double>(user.vPosition.x), static_cast<double>(user.vPosition.y),
                  static_cast<double>(user.vPosition.z));
    return text;
}

std::string Trace::SummaryText(long long frames, std::size_t messages, const UserInfoManager* users)
{
    std::string out =
        "summary frames " + std::to_string(frames) + " messages " + std::to_string(messages) + "\n";
    unsigned long long kills = 0, deaths = 0;
    if (users != nullptr)
        users->ForEach(
            [&](const UserInfor& user)
            {
                out += "user " + std::to_string(user.uUserSeq) + " team " + std::to_string(user.btTeam) +
                       " kills " + std::to_string(user.uKill) + " deaths " + std::to_string(user.uDeath) +
                       "\n";
                kills += user.uKill;
                deaths += user.uDeath;
            });
    // No newline here, since Write adds the last one. Without a user list both totals are 0.
    out += "total kills " + std::to_string(kills) + " deaths " + std::to_string(deaths);
    return out;
}

void Trace::Message(long long frame, int tag, const char* data, int length)
{
    if (m_file == nullptr)
        return;
    ++m_messages;
    Write(MessageLine(frame, tag, data, length));
}

void Trace::Users(long long frame, long long second, const UserInfoManager& users)
{
    if (m_file == nullptr)
        return;
    users.ForEach([&](const UserInfor& user) { Write(UserLine(frame, second, user)); });
}

bool Trace::Finish(long long frames, const UserInfoManager* users)
{
    if (m_file == nullptr)
        return !m_failed;
    Write(SummaryText(frames, m_messages, users));
    if (std::fclose(m_file) != 0)
        m_failed = true;
    m_file = nullptr;
    return !m_failed;
}

} // namespace headless
