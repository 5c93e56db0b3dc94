/*
 * Turns outside text into numbers under an all-or-nothing rule and makes outside text printable
 * for messages. Both number readers return an empty optional on failure, so zero stays a valid
 * result, and Real hands each side of a fraction to Decimal. Escape and Quote build on Shown, so a
 * byte looks the same in both.
 */
#include "TextParse.h"

#include <charconv>
#include <cmath>

namespace headless
{

namespace TextParse
{

std::optional<long long> Integer(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // from_chars refuses a leading '+'; take it here so that "+3" reads like "3".
    if (text.front() == '+')
        text.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // Overflow sets ec, "12x" leaves end short of the text, and a lone "+" has no digits left to
    // parse.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return v;
}

static std::optional<double> Decimal(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    if (text.front() == '+')
        text.remove_prefix(1);
    double v = 0;
    const auto [end, ec] =
        std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // from_chars also accepts "inf" and "nan"; the isfinite test turns them away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

std::optional<double> Real(std::string_view text)
{
    const auto slash = text.find('/');
    if (slash == std::string_view::npos)
        return Decimal(text);
    const auto num = Decimal(text.substr(0, slash));
    const auto den = Decimal(text.substr(slash + 1));
    if (!num || !den || *den == 0.0)
        return std::nullopt;
    const double v = *num / *den;
    // Two finite sides can still overflow: 1e300/1e-300 is infinite.
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

namespace
{
// One byte as Escape shows it.
std::string Shown(char c)
{
    static const char kHex[] = "0123456789abcdef";
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '\\')
        return "\\\\";
    if (byte < 0x20 || byte >= 0x7F)
        return std::string("\\x") + kHex[byte >> 4] + kHex[byte & 0xF];
    return std::string(1, c);
}
} // namespace

std::string Escape(std::string_view text)
{
    std::string shown;
    for (const char c : text)
        shown += Shown(c);
    return shown;
}

std::string Quote(std::string_view token)
{
    constexpr std::size_t kMaxShown = 40;
    std::string shown;
    for (const char c : token)
    {
        const std::string piece = Shown(c);
        // Stops before a piece that does not fit, so no escape is cut in half: after 38 characters
        // a newline needs four more, 42 in all.
        if (shown.size() + piece.size() > kMaxShown)
            return "'" + shown + "...'";
        shown += piece;
    }
    return "'" + shown + "'";
}

} // namespace TextParse

} // namespace headless
