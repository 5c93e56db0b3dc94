// Language helpers: texts with values, error-code texts and per-language key-value files.
#pragma once

#include <boost/format.hpp>

#include <initializer_list>
#include <string>

namespace UtilLanguage
{

constexpr int kErrorCodeTextId = 431;

// Logs the one line of a text whose format slots do not take the values.
void LogFormatMismatch(const std::string& text, const char* reason);
// True when every slot of the text is a plain printf one ("%d", "%5.2f", "%1$s", "%%" ...): the
// only kind that texts hold, and the only kind handed to boost::format (its own directives, such as
// "%T", misparse on some inputs).
bool HasOnlyPrintfSlots(const std::string& text);

// A language text (data, never a printf format) filled with values through boost::format. A text
// whose slots do not match the values logs one line and comes back unformatted.
template <class... Args> std::string Format(const std::string& text, const Args&... args)
{
    if (!HasOnlyPrintfSlots(text))
    {
        LogFormatMismatch(text, "not a printf slot");
        return text;
    }
    try
    {
        boost::format format(text);
        (void)std::initializer_list<int>{((void)(format % args), 0)...};
        return format.str();
    }
    catch (const boost::io::format_error& error)
    {
        LogFormatMismatch(text, error.what());
        return text;
    }
}

// The key of a device language number in the per-language files ("ENGLISH" for unknown numbers).
const char* GetLanguageKey(int language);
// Language text 431 with the code in it.
std::string GetErrorCodeString(int code);
// The entry of the device language in a key-value dictionary file; empty when absent.
std::string GetStringFromFile(std::string&& path);

} // namespace UtilLanguage
