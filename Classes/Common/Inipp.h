// The INI document of the developer settings: sections of key = value lines.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace inipp
{

struct Format
{
    char char_section_start = '[';
    char char_section_end = ']';
    char char_assign = '=';
    char char_comment = ';';
    // Kept with the syntax; nothing interpolates values.
    char char_interpol = '$';
    char char_interpol_start = '{';
    char char_interpol_sep = ':';
    char char_interpol_end = '}';
};

// What parse made of one line, for a reader that reports the lines it could not use.
enum class LineKind
{
    Blank,
    Comment,
    Section,         // a header; section names it
    BadSection,      // a '[' line without its ']': skipped, the current section stays
    Setting,         // key = value, stored
    RepeatedSetting, // key = value of a key already in its section: skipped, the first stays
    NotASetting,     // anything else: skipped
};

// Valid while the observer runs.
struct LineInfo
{
    int number = 0; // from 1
    LineKind kind = LineKind::Blank;
    std::string_view text;    // trimmed
    std::string_view section; // the section the line lies in (after a header, the new one)
    std::string_view key;     // settings only
    std::string_view value;   // settings only
};
using LineObserver = std::function<void(const LineInfo&)>;

class Ini
{
public:
    // Transparent lookups: a key given as text is found without building a string.
    using Section = std::map<std::string, std::string, std::less<>>;
    using Sections = std::map<std::string, Section, std::less<>>;

    Sections sections;
    // Lines that were neither blank, a comment, a header nor a new assignment.
    std::vector<std::string> errors;
    Format format;

    // Reads the stream line by line to its end, after a UTF-8 byte-order mark at its start; a bad
    // line is listed in errors and skipped.
    // The observer, when given, hears of every line in order.
    void parse(std::istream& is, const LineObserver& observer = nullptr);
    // Empties the sections and the rejected lines.
    void clear();
};

// One value read from text as a formatted stream read, with nothing but white space after it.
// bool takes only "true" and "false". On failure out is left unchanged.
bool extract(const std::string& text, bool& out);
bool extract(const std::string& text, float& out);
bool extract(const std::string& text, std::int32_t& out);
bool extract(const std::string& text, std::uint32_t& out);

} // namespace inipp
