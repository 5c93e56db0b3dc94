/*
 * Parses INI text line by line into values held by section and key, and converts such text to
 * typed values on request. parse gives each line one kind, stores settings, collects lines it
 * cannot use in errors and tells an optional observer as it goes. It adds to what the Ini already
 * holds, so a fresh read needs clear first. The extract overloads share ExtractValue, which does
 * the conversion.
 */
#include "Common/Inipp.h"

#include <locale>
#include <sstream>

namespace inipp
{

namespace
{

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

void TrimLeft(std::string& s)
{
    std::size_t i = 0;
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    s.erase(0, i);
}

void TrimRight(std::string& s)
{
    std::size_t n = s.size();
    while (n > 0 && IsSpace(s[n - 1]))
        --n;
    s.erase(n);
}

template <class T> bool ExtractValue(const std::string& text, T& out, bool words)
{
    std::istringstream is(text);
    // The classic locale keeps '.' as the decimal point, whatever the program's global locale.
    is.imbue(std::locale::classic());
    if (words)
        is >> std::boolalpha;
    T value{};
    is >> value;
    if (is.fail())
        return false;
    is >> std::ws;
    // Text left over fails the whole value: 12abc is refused, while trailing blanks are accepted.
    // On failure out keeps its old value.
    if (!is.eof())
        return false;
    out = value;
    return true;
}

} // namespace

void Ini::clear()
{
    sections.clear();
    errors.clear();
}

void Ini::parse(std::istream& is, const LineObserver& observer)
{
    std::string line;
    std::string section;
    int number = 0;
    const auto tell = [&](LineKind kind, std::string_view key = {}, std::string_view value = {})
    {
        if (observer)
            observer(LineInfo{number, kind, line, section, key, value});
    };
    while (std::getline(is, line))
    {
        ++number;
        // Some editors save a UTF-8 byte-order mark first; it is no part of the first line.
        if (number == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        TrimLeft(line);
        // This also drops the '\r' that getline leaves from CRLF line ends, so the test for a
        // closing section character sees the real last one.
        TrimRight(line);
        if (line.empty())
        {
            tell(LineKind::Blank);
            continue;
        }
        if (line.front() == format.char_comment)
        {
            tell(LineKind::Comment);
            continue;
        }
        if (line.front() == format.char_section_start)
        {
            if (line.back() == format.char_section_end && line.size() >= 2)
            {
                section = line.substr(1, line.size() - 2);
                tell(LineKind::Section);
            }
            else
            {
                // section is unchanged, so settings after a broken header still go to the section
                // before it.
                errors.push_back(line);
                tell(LineKind::BadSection);
            }
            continue;
        }
        const std::size_t assign = line.find(format.char_assign);
        // The first assign character splits the line: with '=', a = b = c gives key a and value b
        // = c. One at the very start leaves no key, so the line is no setting.
        if (assign != std::string::npos && assign != 0)
        {
            std::string key = line.substr(0, assign);
            std::string value = line.substr(assign + 1);
            TrimRight(key);
            TrimLeft(value);
            // The first value of a key stays.
            if (sections[section].emplace(key, value).second)
                tell(LineKind::Setting, key, value);
            else
            {
                errors.push_back(line);
                tell(LineKind::RepeatedSetting, key, value);
            }
            continue;
        }
        errors.push_back(line);
        tell(LineKind::NotASetting);
    }
}

bool extract(const std::string& text, bool& out)
{
    return ExtractValue(text, out, true);
}
bool extract(const std::string& text, float& out)
{
    return ExtractValue(text, out, false);
}
bool extract(const std::string& text, std::int32_t& out)
{
    return ExtractValue(text, out, false);
}
bool extract(const std::string& text, std::uint32_t& out)
{
    return ExtractValue(text, out, false);
}

} // namespace inipp
