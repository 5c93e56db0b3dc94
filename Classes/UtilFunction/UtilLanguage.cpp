/*
 * Checks and fills printf-style texts and picks texts by device language. HasOnlyPrintfSlots
 * judges the form of a text without its values, while detail::FormatInPlace parses the same slot
 * grammar and writes the result, answering false for whatever it does not handle.
 * GetStringFromFile chooses an entry of a dictionary file through GetLanguageKey. A change to the
 * slot grammar has to be weighed in both parsers.
 */
#include "UtilFunction/UtilLanguage.h"

#include "Reference/ReferenceManager.h"

#include "pf/Assets.h"
#include "pf/Device.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace UtilLanguage
{
namespace
{

// The index is the device's language number, so the order is part of the contract. The first entry
// also serves as the fallback.
constexpr const char* kLanguageKeys[] = {
    "ENGLISH",   "CHINESE",  "FRENCH",    "ITALIAN",    "GERMAN",     "SPANISH",    "DUTCH",  "RUSSIAN",
    "KOREAN",    "JAPANESE", "HUNGARIAN", "PORTUGUESE", "ARABIC",     "NORWEGIAN",  "POLISH", "TURKISH",
    "UKRAINIAN", "ROMANIAN", "BULGARIAN", "THAI",       "CHINESE_TW", "INDONESIAN",
};
static_assert(std::size(kLanguageKeys) == 22, "one key per device language");

} // namespace

void LogFormatMismatch(const std::string& text, const char* reason)
{
    pf::SysLog::Get().Write(pf::LogPriority::Warn, "UtilLanguage",
                            std::string("text does not take its values (") + reason + "): " + text);
}

// Looks at each slot alone: it neither counts slots nor notices positions mixed with plain slots.
// "%2$05.1f" passes as position 2, flag 0, width 5, precision 1 and conversion f; a lone % at the
// end fails.
bool HasOnlyPrintfSlots(const std::string& text)
{
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (text[i] != '%')
            continue;
        if (++i >= n)
            return false;
        if (text[i] == '%')
            continue;
        // Position "N$", then flags, width, precision, length and the conversion.
        std::size_t j = i;
        // Digits here may be a position or a width, and the character after them decides. Without
        // a '$', i has not moved and they are read again as the width.
        while (j < n && digit(text[j]))
            ++j;
        if (j > i && j < n && text[j] == '$')
        {
            // Positions as short as widths: boost::format reads a longer one into an int.
            if (j - i > 3)
                return false;
            i = j + 1;
        }
        while (i < n && std::strchr("-+ #0", text[i]) != nullptr)
            ++i;
        // Widths and precisions of at most three digits: a text cannot ask for huge output.
        auto number = [&]
        {
            const std::size_t start = i;
            while (i < n && digit(text[i]))
                ++i;
            // No digits at all is fine, as both numbers are optional; "%1234d" fails with four.
            return i - start <= 3;
        };
        if (!number())
            return false;
        if (i < n && text[i] == '.')
        {
            ++i;
            if (!number())
                return false;
        }
        while (i < n && std::strchr("hlLzjt", text[i]) != nullptr)
            ++i;
        // 'n', which would write through an argument, and '*', which would take a width from one,
        // are not in the set and so make the text fail.
        if (i >= n || std::strchr("diouxXeEfFgGcs", text[i]) == nullptr)
            return false;
    }
    return true;
}

namespace detail
{

// On false, out may hold a partial result and must be discarded. It is cleared before text is
// read, so text must not be a view of out. Success needs the number of plain slots, or the highest
// position, to equal count: "%2$s" with two values passes, and "%d" with two fails.
bool FormatInPlace(std::string& out, std::string_view text, const FormatValue* values, std::size_t count)
{
    using Kind = FormatValue::Kind;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    out.clear();
    const std::size_t n = text.size();
    std::size_t next = 0, used = 0;
    bool positional = false, sequential = false;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (text[i] != '%')
        {
            out.push_back(text[i]);
            continue;
        }
        if (++i >= n)
            return false;
        if (text[i] == '%')
        {
            out.push_back('%');
            continue;
        }
        std::size_t index = 0;
        std::size_t j = i;
        while (j < n && digit(text[j]))
            ++j;
        if (j > i && j < n && text[j] == '$')
        {
            // Mixing positions with plain slots is refused in either order. Three digits keep the
            // index at 999 or less.
            if (j - i > 3 || sequential)
                return false;
            for (std::size_t k = i; k < j; ++k)
                index = index * 10 + static_cast<std::size_t>(text[k] - '0');
            // Positions start at 1; a 0 would wrap around in the decrement below.
            if (index == 0)
                return false;
            --index;
            positional = true;
            i = j + 1;
        }
        else
        {
            if (positional)
                return false;
            sequential = true;
            index = next++;
        }
        // The slot as printf reads it: flags, width and precision (three digits at most each).
        char slot[24] = "%";
        std::size_t length = 1;
        bool leftOnly = true; // no flag but '-': what a string slot takes
        while (i < n && std::strchr("-+ #0", text[i]) != nullptr)
        {
            if (length >= 8)
                return false;
            // The alternate forms are left to boost::format.
            if (text[i] == '#')
                return false;
            leftOnly = leftOnly && text[i] == '-';
            slot[length++] = text[i++];
        }
        // The first pass reads the width; the second runs only when a '.' follows and reads the
        // precision.
        for (int part = 0; part < 2; ++part)
        {
            if (part == 1)
            {
                if (i >= n || text[i] != '.')
                    break;
                slot[length++] = text[i++];
            }
            const std::size_t start = i;
            while (i < n && digit(text[i]))
                slot[length++] = text[i++];
            if (i - start > 3)
                return false;
        }
        const bool precise = std::memchr(slot, '.', length) != nullptr;
        // Length letters are dropped, because the stored value's kind decides the width passed to
        // snprintf.
        while (i < n && std::strchr("hlLzjt", text[i]) != nullptr)
            ++i;
        // The index must be checked before values[index] is read.
        if (i >= n || index >= count)
            return false;
        const char conversion = text[i];
        const FormatValue& value = values[index];
        used = std::max(used, index + 1);
        char buffer[2048];
        int written = -1;
        const bool whole = value.kind == Kind::Signed || value.kind == Kind::Unsigned;
        // A whole number may also fill a plain "%s". With a precision it may not: for an integer
        // that means minimum digits, not a cut, so "%.2s" of 123 would still print 123.
        if ((conversion == 'd' || conversion == 'i' || conversion == 'u' ||
             (conversion == 's' && leftOnly && !precise)) &&
            whole)
        {
            // The value's own sign decides, as a stream does ("%u" of -5 is "-5").
            const char* tail = value.kind == Kind::Signed ? "lld" : "llu";
            // Four bytes include the terminator. "%05d" becomes "%05lld", which prints 42 as
            // 00042.
            std::memcpy(slot + length, tail, 4);
            written = value.kind == Kind::Signed ? std::snprintf(buffer, sizeof buffer, slot, value.whole)
                                                 : std::snprintf(buffer, sizeof buffer, slot, value.natural);
        }
        else if (std::strchr("fFeE", conversion) != nullptr && value.kind == Kind::Real)
        {
            slot[length] = conversion;
            slot[length + 1] = '\0';
            written = std::snprintf(buffer, sizeof buffer, slot, value.real);
        }
        else if (conversion == 's' && value.kind == Kind::Text && leftOnly)
        {
            slot[length] = '\0';
            // Text is padded by hand, since a string_view need not end in a terminator. "%-6.3s"
            // of "abcdef" is cut to "abc" and followed by three spaces. Width and precision count
            // bytes.
            int width = 0, precision = -1;
            const char* at = slot + 1;
            while (*at == '-')
                ++at;
            width = std::atoi(at);
            if (const char* dot = std::strchr(slot, '.'))
                precision = std::atoi(dot + 1);
            std::string_view shown = value.text;
            if (precision >= 0 && shown.size() > static_cast<std::size_t>(precision))
                shown = shown.substr(0, static_cast<std::size_t>(precision));
            const std::size_t pad = static_cast<std::size_t>(width) > shown.size()
                                        ? static_cast<std::size_t>(width) - shown.size()
                                        : 0;
            const bool left = slot[1] == '-';
            if (!left)
                out.append(pad, ' ');
            out.append(shown);
            if (left)
                out.append(pad, ' ');
            continue;
        }
        else
            return false;
        // snprintf returns the length it needed, so a value at or above the buffer size means the
        // output was cut.
        if (written < 0 || static_cast<std::size_t>(written) >= sizeof buffer)
            return false;
        out.append(buffer, static_cast<std::size_t>(written));
    }
    // Values the text leaves unused are an error for boost::format.
    return (positional ? used : next) == count;
}

} // namespace detail

// A language number outside the table gets the English key, so the result is never null.
const char* GetLanguageKey(int language)
{
    if (language < 0 || language >= static_cast<int>(std::size(kLanguageKeys)))
        return kLanguageKeys[0];
    return kLanguageKeys[language];
}

std::string GetErrorCodeString(int code)
{
    return Format(ReferenceManager::Language.GetString(kErrorCodeTextId), code);
}

// An unreadable file, an absent language or a value that is not a string each give an empty
// string. There is no second try with English when the device's language has no entry.
std::string GetStringFromFile(std::string&& path)
{
    const std::optional<pf::VariantMap> map = pf::DictionaryReader::ReadFile(path);
    if (!map)
        return "";
    const auto it = map->find(GetLanguageKey(pf::DeviceInfo::Get().Language()));
    if (it == map->end())
        return "";
    if (const std::string* text = std::get_if<std::string>(&it->second))
        return *text;
    return "";
}

} // namespace UtilLanguage
