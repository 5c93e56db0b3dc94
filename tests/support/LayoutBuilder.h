// Writes layout files for tests: node records by type with their keys, hierarchy records, and raw
// JSON wherever a case needs a malformed file.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testsupport
{

class LayoutBuilder
{
public:
    // A key and its value as raw JSON text ("[1, 2]", "true", Str("text")).
    using Key = std::pair<std::string, std::string>;

    // A record of a type; "Name" comes first when name is not empty.
    LayoutBuilder& Add(const std::string& type, const std::string& name, const std::vector<Key>& keys = {});
    // A record given whole as raw JSON (any value, not only an object).
    LayoutBuilder& AddRaw(const std::string& type, const std::string& recordJson);
    LayoutBuilder& Hierarchy(const std::string& parent, const std::vector<std::string>& children);
    // A member of the root given as raw JSON (replaces a type's records when named like one).
    LayoutBuilder& Member(const std::string& key, const std::string& rawJson);

    // The document; members in the order first used.
    std::string Json() const;
    // Writes "ui_json/<layout>.json" below root, making the folders; false on failure.
    bool WriteTo(const std::string& root, const std::string& layout) const;

    static std::string FileName(const std::string& layout) { return "ui_json/" + layout + ".json"; }
    // A JSON string literal of text.
    static std::string Str(const std::string& text);

private:
    struct Member_
    {
        std::string key;
        std::vector<std::string> elements; // array elements, or
        std::string raw;                   // a raw value
        bool isRaw = false;
    };
    Member_& member(const std::string& key);

    std::vector<Member_> m_members;
};

} // namespace testsupport
