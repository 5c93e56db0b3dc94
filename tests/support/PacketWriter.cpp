/*
 * Appends values to a growing byte vector, lowest byte first whatever the host's own order.
 * Numbers go through Le(), floats as their bit pattern, while text and blocks are copied byte by
 * byte. The methods return the writer so that calls can be chained.
 */
#include "support/PacketWriter.h"

#include <cstring>

namespace testsupport
{

PacketWriter& PacketWriter::Le(std::uint64_t v, int n)
{
    // 0x1234 with n = 2 gives 34 12. Bits beyond n bytes are dropped, and n must not exceed 8.
    for (int i = 0; i < n; ++i)
        m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
}

PacketWriter& PacketWriter::F32(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Le(bits, 4);
}

PacketWriter& PacketWriter::F64(double v)
{
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    return Le(bits, 8);
}

PacketWriter& PacketWriter::FixedText(const std::string& s, std::size_t n)
{
    // Exactly n bytes: "ab" with n = 4 gives 61 62 00 00, and longer text is cut without a
    // terminator.
    for (std::size_t i = 0; i < n; ++i)
        m_bytes.push_back(i < s.size() ? static_cast<std::uint8_t>(s[i]) : 0);
    return *this;
}

PacketWriter& PacketWriter::LenText(const std::string& s, int prefixBytes)
{
    Le(s.size(), prefixBytes);
    return Raw(s.data(), s.size());
}

PacketWriter& PacketWriter::Date(std::uint16_t year, std::uint16_t month, std::uint16_t dayOfWeek,
                                 std::uint16_t day, std::uint16_t hour, std::uint16_t minute,
                                 std::uint16_t second, std::uint16_t millis)
{
    return U16(year).U16(month).U16(dayOfWeek).U16(day).U16(hour).U16(minute).U16(second).U16(millis);
}

PacketWriter& PacketWriter::Raw(const std::vector<std::uint8_t>& bytes)
{
    return Raw(bytes.data(), bytes.size());
}

PacketWriter& PacketWriter::Raw(const void* data, std::size_t len)
{
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + len);
    return *this;
}

} // namespace testsupport
