// Strict, locale-free number reading shared by the command line and the input script, and the
// escaping of outside text in messages.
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
// Outside text for a message, whole: bytes outside printable ASCII as \xNN and the backslash as \\,
// so that no byte of it reaches a terminal or cuts a C string.
std::string Escape(std::string_view text);
// A token of outside text for a message: in single quotes, escaped as Escape does, at most 40
// characters of it shown, then "...".
std::string Quote(std::string_view token);
} // namespace TextParse

} // namespace headless
