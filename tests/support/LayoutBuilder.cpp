/*
 * Collects root members in memory and turns them into JSON text only when asked. Records given by
 * type end up in the array of their member through AddRaw(), while Member() stores one raw value
 * for the key; both find or create the entry through member(). Json() walks the entries in order
 * and WriteTo() saves its result. Text that goes through Str() is escaped, but raw values reach
 * the output exactly as given.
 */
#include "LayoutBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace testsupport
{

// The reference points into m_members, so adding another new key may invalidate it; callers use it
// at once and do not keep it.
LayoutBuilder::Member_& LayoutBuilder::member(const std::string& key)
{
    for (Member_& m : m_members)
        if (m.key == key)
            return m;
    m_members.push_back(Member_{key, {}, {}, false});
    return m_members.back();
}

LayoutBuilder& LayoutBuilder::Add(const std::string& type, const std::string& name,
                                  const std::vector<Key>& keys)
{
    std::string record = "{";
    bool first = true;
    auto add = [&](const std::string& key, const std::string& value)
    {
        record += (first ? "" : ", ") + Str(key) + ": " + value;
        first = false;
    };
    if (!name.empty())
        add("Name", Str(name));
    for (const Key& key : keys)
        add(key.first, key.second);
    record += "}";
    return AddRaw(type, record);
}

LayoutBuilder& LayoutBuilder::AddRaw(const std::string& type, const std::string& recordJson)
{
    Member_& m = member(type);
    // Turns a member that Member() made raw back into an array; records collected before that were
    // kept and appear again ahead of this one.
    m.isRaw = false;
    m.elements.push_back(recordJson);
    return *this;
}

LayoutBuilder& LayoutBuilder::Hierarchy(const std::string& parent, const std::vector<std::string>& children)
{
    std::string list;
    for (const std::string& child : children)
        list += (list.empty() ? "" : ", ") + Str(child);
    return AddRaw("Hierarchy", "{\"Parent\": " + Str(parent) + ", \"Children\": [" + list + "]}");
}

LayoutBuilder& LayoutBuilder::Member(const std::string& key, const std::string& rawJson)
{
    Member_& m = member(key);
    m.isRaw = true;
    m.raw = rawJson;
    return *this;
}

std::string LayoutBuilder::Json() const
{
    std::string out = "{";
    for (std::size_t i = 0; i < m_members.size(); ++i)
    {
        const Member_& m = m_members[i];
        out += (i ? ",\n " : "\n ") + Str(m.key) + ": ";
        if (m.isRaw)
        {
            out += m.raw;
            continue;
        }
        out += "[";
        for (std::size_t j = 0; j < m.elements.size(); ++j)
            out += (j ? ",\n  " : "\n  ") + m.elements[j];
        out += "]";
    }
    return out + "\n}\n";
}

bool LayoutBuilder::WriteTo(const std::string& root, const std::string& layout) const
{
    const std::filesystem::path path = std::filesystem::path(root) / FileName(layout);
    std::error_code error;
    // The error code keeps this from throwing. If the folder is still missing, the stream does not
    // open and the flush at the end yields false.
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Json();
    return static_cast<bool>(out.flush());
}

std::string LayoutBuilder::Str(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            }
            else
                out += c;
        }
    }
    return out + "\"";
}

} // namespace testsupport
