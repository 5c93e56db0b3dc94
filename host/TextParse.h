// Strict, locale-free number reading shared by the command line and the input script.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace headless
{

namespace TextParse
{
// The whole text must be the number: no sign for unsigned values, no spaces, no trailing characters.
std::optional<long long> Integer(std::string_view text);
// A finite decimal number (exponent form too: 1e-3), or a fraction "a/b" of two such numbers with b
// not 0.
std::optional<double> Real(std::string_view text);
// A token of outside text for a message: in single quotes, bytes outside printable ASCII (and the
// backslash) escaped as \xNN (\\), at most 40 characters of it shown, then "...".
std::string Quote(std::string_view token);
} // namespace TextParse

} // namespace headless
