// Little-endian message bodies for tests, written field by field as a server would.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{

class PacketWriter
{
public:
    PacketWriter& U8(std::uint8_t v) { return Le(v, 1); }
    PacketWriter& I8(std::int8_t v) { return Le(static_cast<std::uint8_t>(v), 1); }
    PacketWriter& U16(std::uint16_t v) { return Le(v, 2); }
    PacketWriter& I16(std::int16_t v) { return Le(static_cast<std::uint16_t>(v), 2); }
    PacketWriter& U32(std::uint32_t v) { return Le(v, 4); }
    PacketWriter& I32(std::int32_t v) { return Le(static_cast<std::uint32_t>(v), 4); }
    PacketWriter& U64(std::uint64_t v) { return Le(v, 8); }
    PacketWriter& I64(std::int64_t v) { return Le(static_cast<std::uint64_t>(v), 8); }
    PacketWriter& F32(float v);
    PacketWriter& F64(double v);
    // Exactly n bytes: the text, cut or padded with zeros.
    PacketWriter& FixedText(const std::string& s, std::size_t n);
    // A length prefix of prefixBytes (1, 2 or 4) then the bytes of the text, no terminator.
    PacketWriter& LenText(const std::string& s, int prefixBytes = 2);
    // 16-byte date record: year, month, day-of-week, day, hour, minute, second, milliseconds (16-bit each).
    PacketWriter& Date(std::uint16_t year, std::uint16_t month, std::uint16_t dayOfWeek, std::uint16_t day,
                       std::uint16_t hour, std::uint16_t minute, std::uint16_t second,
                       std::uint16_t millis = 0);
    PacketWriter& Raw(const std::vector<std::uint8_t>& bytes);
    PacketWriter& Raw(const void* data, std::size_t len);

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    std::size_t Size() const { return m_bytes.size(); }

private:
    PacketWriter& Le(std::uint64_t v, int n);
    std::vector<std::uint8_t> m_bytes;
};

} // namespace testsupport
