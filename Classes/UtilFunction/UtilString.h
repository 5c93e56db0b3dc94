// Small text functions: numbers as text, character removal, replacement and duration texts.
#pragma once

#include <cstddef>
#include <string>

namespace Korvanta
{
namespace Util
{
namespace String
{

// Decimal text in the classic locale (no grouping).
template <class T> std::string FromNumber(T n);
template <> std::string FromNumber<int>(int n);
template <> std::string FromNumber<unsigned int>(unsigned int n);
template <> std::string FromNumber<unsigned short>(unsigned short n);

// Removes every occurrence of c, keeping the order of the rest.
void RemoveCharacters(std::string& text, char c);
// Removes every space, inner ones included.
void Trim(std::string& text);
// Replaces each occurrence of from by to, left to right. The search resumes after the inserted
// text, so a replacement that contains from cannot loop; an empty or null from changes nothing.
void ReplaceString(std::string& text, const char* from, const char* to);

// "%dh", "%dm" or "%dsec".
std::string SimpleTimeStringFromSeconds(int s);
// "%dD %02d:%02d" (days, hours, minutes).
std::string TimeStringFromSecondsWithDayHourMin(int s);
// "%02d:%02d:%02d" (hours not limited to 24).
std::string TimeStringFromSecondsWithHourMinSec(int s);

// The longest prefix of at most maxBytes bytes that does not end inside a UTF-8 sequence.
std::size_t Utf8CutLength(const char* text, std::size_t length, std::size_t maxBytes);
// text cut to at most maxBytes bytes without splitting a UTF-8 sequence.
std::string CutUtf8(const std::string& text, std::size_t maxBytes);
// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t cp);
// A zero-terminated wide text as UTF-8; null gives the empty text.
std::string WideToUtf8(const wchar_t* text);

} // namespace String
} // namespace Util
} // namespace Korvanta
