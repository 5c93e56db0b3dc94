/*
 * Converts parsed JSON values into the engine's vectors, sizes, rectangles, colours, anchors and
 * fonts. Each reader tests the JSON type before calling a RapidJSON getter, since those getters
 * assert on a mismatch, and reports a bad form as an empty optional. Compound readers go through
 * two array helpers, which in turn use the scalar readers, so one bad element rejects the whole
 * value. Apart from the constant anchor table there is no shared state, so calls may come in any
 * order.
 */
#include "UI/Foundation/UIJsonUtil.h"

#include "BuildSettings.h"

#include <array>

const char* const UIJsonUtil::kDefaultFontName = "Default";

namespace
{
// Index order: bottom left, bottom right, middle, middle bottom, middle left, middle right,
// middle top, top left, top right.
const std::array<pf::Float2, 9>& AnchorTable()
{
    // The position in this table is the number stored in layout files, so reordering entries would
    // move nodes in existing layouts. Index 5, for example, gives (1, 0.5).
    static const std::array<pf::Float2, 9> table = {
        pf::Float2{0.0f, 0.0f}, pf::Float2{1.0f, 0.0f}, pf::Float2{0.5f, 0.5f},
        pf::Float2{0.5f, 0.0f}, pf::Float2{0.0f, 0.5f}, pf::Float2{1.0f, 0.5f},
        pf::Float2{0.5f, 1.0f}, pf::Float2{0.0f, 1.0f}, pf::Float2{1.0f, 1.0f},
    };
    return table;
}

// The numbers of an array of exactly n elements; false when it is anything else.
template <std::size_t N> bool Numbers(const rapidjson::Value& value, std::array<float, N>& out)
{
    if (!value.IsArray() || value.Size() != N)
        return false;
    for (rapidjson::SizeType i = 0; i < N; ++i)
    {
        // On failure, elements before the bad one are already written to out, so callers must drop
        // the array when this returns false.
        const std::optional<float> f = UIJsonUtil::GetNumber(value[i]);
        if (!f)
            return false;
        out[i] = *f;
    }
    return true;
}

// Works like Numbers but through GetByte: a fractional element fails the array, while an integer
// outside 0-255 wraps.
template <std::size_t N> bool Bytes(const rapidjson::Value& value, std::array<std::uint8_t, N>& out)
{
    if (!value.IsArray() || value.Size() != N)
        return false;
    for (rapidjson::SizeType i = 0; i < N; ++i)
    {
        const std::optional<std::uint8_t> b = UIJsonUtil::GetByte(value[i]);
        if (!b)
            return false;
        out[i] = *b;
    }
    return true;
}
} // namespace

const rapidjson::Value* UIJsonUtil::Find(const rapidjson::Value& record, const char* key)
{
    if (!record.IsObject())
        return nullptr;
    // The returned pointer refers into the record itself, so it is usable only while the document
    // lives and is not modified.
    const auto it = record.FindMember(key);
    return it == record.MemberEnd() ? nullptr : &it->value;
}

std::optional<float> UIJsonUtil::GetNumber(const rapidjson::Value& value)
{
    if (!value.IsNumber())
        return std::nullopt;
    return static_cast<float>(value.GetDouble());
}

std::optional<std::int32_t> UIJsonUtil::GetInt(const rapidjson::Value& value)
{
    if (value.IsInt())
        return value.GetInt();
    // Reached only by integers outside the 32-bit signed range. The unsigned step keeps the low 32
    // bits: 4294967295 becomes -1. A number written as 2.0 is a double to RapidJSON and ends up as
    // nullopt.
    if (value.IsInt64())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.GetInt64()));
    if (value.IsUint64())
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.GetUint64()));
    return std::nullopt;
}

std::optional<std::uint8_t> UIJsonUtil::GetByte(const rapidjson::Value& value)
{
    const std::optional<std::int32_t> i = GetInt(value);
    if (!i)
        return std::nullopt;
    // Wraps instead of clamping: 300 gives 44, 256 gives 0 and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(*i) & 0xFFu);
}

std::optional<std::string> UIJsonUtil::GetString(const rapidjson::Value& value)
{
    if (!value.IsString())
        return std::nullopt;
    // Passing the length keeps text after an embedded NUL character.
    return std::string(value.GetString(), value.GetStringLength());
}

std::optional<pf::Float2> UIJsonUtil::GetVec2(const rapidjson::Value& value)
{
    std::array<float, 2> n{};
    if (!Numbers(value, n))
        return std::nullopt;
    return pf::Float2{n[0], n[1]};
}

std::optional<pf::Extent2> UIJsonUtil::GetSize(const rapidjson::Value& value)
{
    std::array<float, 2> n{};
    if (!Numbers(value, n))
        return std::nullopt;
    return pf::Extent2(n[0], n[1]);
}

std::optional<pf::Rect2> UIJsonUtil::GetRect(const rapidjson::Value& value)
{
    std::array<float, 4> n{};
    if (!Numbers(value, n))
        return std::nullopt;
    return pf::Rect2(n[0], n[1], n[2], n[3]);
}

std::optional<pf::Rgb8> UIJsonUtil::GetColor3B(const rapidjson::Value& value)
{
    std::array<std::uint8_t, 3> b{};
    if (!Bytes(value, b))
        return std::nullopt;
    return pf::Rgb8{b[0], b[1], b[2]};
}

std::optional<pf::Rgba8> UIJsonUtil::GetColor4B(const rapidjson::Value& value)
{
    std::array<std::uint8_t, 4> b{};
    if (!Bytes(value, b))
        return std::nullopt;
    return pf::Rgba8{b[0], b[1], b[2], b[3]};
}

std::optional<pf::Float2> UIJsonUtil::GetAnchor(const rapidjson::Value& value)
{
    const std::optional<std::int32_t> index = GetInt(value);
    if (!index)
        return std::nullopt;
    // Tested before the cast to size_t, which would turn a negative index into a huge one. An
    // index of 9 still counts as a present anchor, unlike a non-integer.
    if (*index < 0 || *index >= static_cast<std::int32_t>(AnchorTable().size()))
        return pf::Float2{0.0f, 0.0f};
    return AnchorTable()[static_cast<std::size_t>(*index)];
}

std::optional<std::string> UIJsonUtil::GetFontName(const rapidjson::Value& value)
{
    std::optional<std::string> name = GetString(value);
    // The match is exact and case-sensitive; other names pass through unchanged.
    if (name && *name == kDefaultFontName)
        return std::string(BuildSettings::kDefaultTtf);
    return name;
}

bool UIJsonUtil::Flag(const rapidjson::Value& record, const char* key)
{
    const rapidjson::Value* value = Find(record, key);
    return value && IsTrue(*value);
}

std::optional<bool> UIJsonUtil::PresentFlag(const rapidjson::Value& record, const char* key)
{
    const rapidjson::Value* value = Find(record, key);
    // Unlike Flag, this separates an absent key from one holding false; a present 1 or "true"
    // reads as false.
    return value ? std::optional<bool>(IsTrue(*value)) : std::nullopt;
}
