#include "UtilFunction/UtilString.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <locale>
#include <sstream>

namespace Korvanta
{
namespace Util
{
namespace String
{

namespace
{

template <class T> std::string ClassicDecimal(T n)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << n;
    return out.str();
}

// The time texts keep at most this many characters (their buffer holds 15 bytes).
constexpr std::size_t kTimeTextMax = 14;

template <class... Args> std::string TimeText(const char* fmt, Args... args)
{
    char buf[48]; // room for any int, so the cut below is the only one
    std::snprintf(buf, sizeof buf, fmt, args...);
    return std::string(buf).substr(0, kTimeTextMax);
}

} // namespace

template <> std::string FromNumber<int>(int n)
{
    return ClassicDecimal(n);
}
template <> std::string FromNumber<unsigned int>(unsigned int n)
{
    return ClassicDecimal(n);
}
template <> std::string FromNumber<unsigned short>(unsigned short n)
{
    return ClassicDecimal(n);
}

void RemoveCharacters(std::string& text, char c)
{
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

void Trim(std::string& text)
{
    RemoveCharacters(text, ' ');
}

void ReplaceString(std::string& text, const char* from, const char* to)
{
    if (from == nullptr || *from == '\0')
        return;
    const std::size_t fromLen = std::strlen(from);
    const std::string replacement = to ? to : "";
    std::size_t pos = 0;
    while ((pos = text.find(from, pos, fromLen)) != std::string::npos)
    {
        text.replace(pos, fromLen, replacement);
        pos += replacement.size();
    }
}

std::string SimpleTimeStringFromSeconds(int s)
{
    if (s > 3600)
        return TimeText("%dh", s / 3600);
    if (s > 60)
        return TimeText("%dm", s / 60);
    return TimeText("%dsec", s);
}

std::string TimeStringFromSecondsWithDayHourMin(int s)
{
    return TimeText("%dD %02d:%02d", s / 86400, (s % 86400) / 3600, (s % 3600) / 60);
}

std::string TimeStringFromSecondsWithHourMinSec(int s)
{
    return TimeText("%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
}

std::size_t Utf8CutLength(const char* text, std::size_t length, std::size_t maxBytes)
{
    if (length <= maxBytes)
        return length;
    auto isContinuation = [&](std::size_t i) { return (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; };
    // The byte at maxBytes is the first one dropped; while it continues a sequence, drop that
    // sequence's earlier bytes too. A sequence is at most four bytes, so more than three
    // continuation bytes in a row is not UTF-8 and is cut where it stands.
    std::size_t cut = maxBytes;
    for (int steps = 0; cut > 0 && isContinuation(cut) && steps < 3; ++steps)
        --cut;
    if (isContinuation(cut))
        return maxBytes;
    return cut;
}

std::string CutUtf8(const std::string& text, std::size_t maxBytes)
{
    return text.substr(0, Utf8CutLength(text.data(), text.size(), maxBytes));
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out += static_cast<char>(cp);
    else if (cp < 0x800)
    {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string WideToUtf8(const wchar_t* text)
{
    std::string out;
    for (; text != nullptr && *text != 0; ++text)
        AppendUtf8(out, static_cast<char32_t>(*text));
    return out;
}

} // namespace String
} // namespace Util
} // namespace Korvanta
