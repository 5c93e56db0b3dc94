// Language helpers: texts with values, error-code texts and per-language key-value files.
#pragma once

#include <boost/format.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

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

namespace detail
{
// A value of FormatInto, as the in-place path reads it; Other goes through Format.
struct FormatValue
{
    enum class Kind : unsigned char
    {
        Signed,
        Unsigned,
        Real,
        Text,
        Other,
    };
    Kind kind = Kind::Other;
    long long whole = 0;
    unsigned long long natural = 0;
    double real = 0.0;
    std::string_view text;
};

template <class T> FormatValue MakeFormatValue(const T& value)
{
    FormatValue v;
    using Plain = std::remove_cv_t<T>;
    // A character streams as a character, not as its number: left to boost::format.
    if constexpr (std::is_same_v<Plain, char> || std::is_same_v<Plain, signed char> ||
                  std::is_same_v<Plain, unsigned char>)
        return v;
    else if constexpr (std::is_integral_v<Plain> && std::is_signed_v<Plain>)
    {
        v.kind = FormatValue::Kind::Signed;
        v.whole = value;
    }
    else if constexpr (std::is_integral_v<Plain>)
    {
        v.kind = FormatValue::Kind::Unsigned;
        v.natural = value;
    }
    else if constexpr (std::is_floating_point_v<Plain>)
    {
        v.kind = FormatValue::Kind::Real;
        v.real = static_cast<double>(value);
    }
    else if constexpr (std::is_pointer_v<std::decay_t<T>> &&
                       std::is_convertible_v<const T&, std::string_view>)
    {
        // A null text is left to boost::format, as it always was.
        if (value != nullptr)
        {
            v.kind = FormatValue::Kind::Text;
            v.text = std::string_view(value);
        }
    }
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
    {
        v.kind = FormatValue::Kind::Text;
        v.text = std::string_view(value);
    }
    return v;
}

// Fills out with the text and its values in place; false (out undefined) when a slot or a value is
// one this path leaves to Format, or when the slots do not take the values.
bool FormatInPlace(std::string& out, std::string_view text, const FormatValue* values, std::size_t count);
} // namespace detail

// Format into kept storage: out is overwritten and keeps its room, so a text filled again and again (a
// notice every few seconds) allocates nothing once out has grown. Decimal, fixed, exponent and string
// slots are filled here; anything else, and every text Format would log, goes through Format, so the
// result is always Format's.
template <class... Args> void FormatInto(std::string& out, std::string_view text, const Args&... args)
{
    // A text read from out itself is copied first: out is overwritten as it is read.
    if (!out.empty() && text.data() >= out.data() && text.data() < out.data() + out.size())
    {
        const std::string copy(text);
        FormatInto(out, copy, args...);
        return;
    }
    const detail::FormatValue values[] = {detail::MakeFormatValue(args)..., detail::FormatValue{}};
    if (!detail::FormatInPlace(out, text, values, sizeof...(Args)))
        out = Format(std::string(text), args...);
}

// The key of a device language number in the per-language files ("ENGLISH" for unknown numbers).
const char* GetLanguageKey(int language);
// Language text 431 with the code in it.
std::string GetErrorCodeString(int code);
// The entry of the device language in a key-value dictionary file; empty when absent.
std::string GetStringFromFile(std::string&& path);

} // namespace UtilLanguage
