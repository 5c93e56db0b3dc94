/*
 * Turns stored values into text that is equal only when the values match, so two snapshots can be
 * compared as strings.
 */
#include "Cloud/StoreValues.h"

#include "Common/CPList.h"

#include <cstdio>

namespace Cloud
{

void StoreValues::AddBytes(const std::string& name, const void* data, std::size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        // High half first: the byte 0x3f becomes "3f".
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0xf];
    }
    m_values.push_back({name, text});
}

std::string StoreValues::Text(const pf::Float2& value)
{
    return "(" + Number(value.x) + ", " + Number(value.y) + ")";
}

std::string StoreValues::Text(const pf::Float3& value)
{
    return "(" + Number(value.x) + ", " + Number(value.y) + ", " + Number(value.z) + ")";
}

std::string StoreValues::Text(const pf::Ray3& value)
{
    return "origin " + Text(value.origin) + " direction " + Text(value.direction);
}

std::string StoreValues::Text(const CPList& list)
{
    std::string text = "{";
    // GetNext returns the entry and moves the position on, so the loop has no step of its own.
    for (CPList::__Position at = list.GetHeadPosition(); at != nullptr;)
        text += (text.size() > 1 ? ", " : "") + Address(list.GetNext(at));
    return text + "}";
}

std::string StoreValues::Number(double value)
{
    char text[32];
    // Seventeen significant digits need at most 24 characters, so the buffer suffices; 0.1f reads
    // 0.10000000149011612.
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

std::string StoreValues::Address(const volatile void* pointer)
{
    // A fixed word, because the text of %p for null differs between C libraries.
    if (pointer == nullptr)
        return "null";
    char text[24];
    std::snprintf(text, sizeof text, "%p", const_cast<const void*>(pointer));
    return text;
}

} // namespace Cloud
