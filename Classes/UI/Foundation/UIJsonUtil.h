// Typed values of the layout files. Every reader checks the JSON type and the element count and
// answers nothing for a value of another form, so a malformed key counts as absent.
#pragma once

#include "pf/Math.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <optional>
#include <string>

class UIJsonUtil
{
public:
    // The member of an object record; none when the record is not an object or lacks the key.
    static const rapidjson::Value* Find(const rapidjson::Value& record, const char* key);
    static bool Has(const rapidjson::Value& record, const char* key) { return Find(record, key) != nullptr; }

    // Any JSON number, as a float.
    static std::optional<float> GetNumber(const rapidjson::Value& value);
    // An integer number, as the 32-bit integer it holds (wider ones keep their low 32 bits).
    static std::optional<std::int32_t> GetInt(const rapidjson::Value& value);
    // The low 8 bits of an integer.
    static std::optional<std::uint8_t> GetByte(const rapidjson::Value& value);
    static std::optional<std::string> GetString(const rapidjson::Value& value);
    // Only the literal true is set.
    static bool IsTrue(const rapidjson::Value& value) { return value.IsTrue(); }

    static std::optional<pf::Float2> GetVec2(const rapidjson::Value& value);
    static std::optional<pf::Extent2> GetSize(const rapidjson::Value& value);
    static std::optional<pf::Rect2> GetRect(const rapidjson::Value& value);
    static std::optional<pf::Rgb8> GetColor3B(const rapidjson::Value& value);
    static std::optional<pf::Rgba8> GetColor4B(const rapidjson::Value& value);
    // The anchor table's point for 0-8, (0, 0) for any other integer.
    static std::optional<pf::Float2> GetAnchor(const rapidjson::Value& value);
    // The text, with "Default" standing for the application's default TTF font file.
    static std::optional<std::string> GetFontName(const rapidjson::Value& value);

    // The same readers on a member of a record: none when the key is absent or malformed.
    template <class T>
    static std::optional<T> Read(const rapidjson::Value& record, const char* key,
                                 std::optional<T> (*reader)(const rapidjson::Value&))
    {
        const rapidjson::Value* value = Find(record, key);
        return value ? reader(*value) : std::nullopt;
    }
    // True when the key is present and holds the literal true.
    static bool Flag(const rapidjson::Value& record, const char* key);
    // For keys that switch something on or off when present: none when absent, else whether the
    // value is the literal true.
    static std::optional<bool> PresentFlag(const rapidjson::Value& record, const char* key);

    static const char* const kDefaultFontName; // "Default"
};
