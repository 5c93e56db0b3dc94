/*
 * Reads a flat property-list dictionary in XML form into a VariantMap. ReadFile loads the text,
 * and Parse walks it with NextElement, which hands back one element at a time while moving a
 * shared position forward. Elements are taken in pairs, a key and then its value, and a pair that
 * does not fit discards the whole result.
 */
#include "pf/Assets.h"
#include "pf/Device.h"

#include <cstdlib>

namespace pf
{
namespace
{

// Works in one pass and never rescans its output, so "&amp;lt;" becomes the text "&lt;" and not
// "<". An ampersand that starts none of the listed entities is copied as it stands.
std::string Unescape(const std::string& raw)
{
    static const std::pair<const char*, char> kEntities[] = {
        {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
    };
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size();)
    {
        bool replaced = false;
        if (raw[i] == '&')
        {
            for (const auto& entity : kEntities)
            {
                const std::string name = entity.first;
                if (raw.compare(i, name.size(), name) == 0)
                {
                    out += entity.second;
                    i += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += raw[i++];
    }
    return out;
}

// Reads the next element at or after pos: its name and its text (empty for <name/>); pos moves
// past it. False at the end or on a malformed element.
bool NextElement(const std::string& text, std::size_t& pos, std::string& name, std::string& body)
{
    for (;;)
    {
        const std::size_t open = text.find('<', pos);
        if (open == std::string::npos)
            return false;
        const std::size_t close = text.find('>', open);
        if (close == std::string::npos)
            return false;
        std::string tag = text.substr(open + 1, close - open - 1);
        pos = close + 1;
        if (tag.empty() || tag[0] == '?' || tag[0] == '!' || tag[0] == '/')
            continue; // declarations, comments, doctype and closing tags of containers
        if (tag.back() == '/')
        {
            name = tag.substr(0, tag.size() - 1);
            body.clear();
            return true;
        }
        name = tag.substr(0, tag.find(' '));
        // Containers are stepped into, not returned. A dict nested as a value therefore gives
        // Parse its first key where a value is due, and Parse rejects the text.
        if (name == "plist" || name == "dict")
            continue;
        const std::string end = "</" + name + ">";
        const std::size_t endPos = text.find(end, pos);
        if (endPos == std::string::npos)
            return false;
        body = Unescape(text.substr(pos, endPos - pos));
        pos = endPos + end.size();
        return true;
    }
}

} // namespace

// An empty dict element with separate opening and closing tags gives an empty map, which differs
// from nullopt. When a key is repeated, the last value wins.
std::optional<VariantMap> DictionaryReader::Parse(const std::string& text)
{
    if (text.find("<dict") == std::string::npos)
        return std::nullopt;
    VariantMap map;
    std::size_t pos = text.find("<dict");
    std::string name, body;
    while (NextElement(text, pos, name, body))
    {
        if (name != "key")
            return std::nullopt;
        // Copied because the next call reuses body for the value.
        const std::string key = body;
        if (!NextElement(text, pos, name, body))
            return std::nullopt;
        if (name == "string")
            map[key] = body;
        else if (name == "integer")
            map[key] = static_cast<std::int32_t>(std::strtol(body.c_str(), nullptr, 10));
        else if (name == "real")
            map[key] = std::strtof(body.c_str(), nullptr);
        else if (name == "true" || name == "false")
            map[key] = (name == "true");
        else
            return std::nullopt;
    }
    return map;
}

// Both failures return nullopt, and only the log line tells a missing file from one that did not
// parse.
std::optional<VariantMap> DictionaryReader::ReadFile(const std::string& name)
{
    const std::optional<std::string> text = Files::Get().ReadText(name);
    if (!text)
    {
        SysLog::Get().Write(LogPriority::Warn, kLogTag, "missing dictionary file: " + name);
        return std::nullopt;
    }
    std::optional<VariantMap> map = Parse(*text);
    if (!map)
        SysLog::Get().Write(LogPriority::Warn, kLogTag, "not a key-value dictionary: " + name);
    return map;
}

} // namespace pf
