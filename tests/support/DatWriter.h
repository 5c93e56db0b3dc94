// Builds .dat table files for tests: a 24-byte header of three little-endian 64-bit words, then records.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace testsupport
{

class DatWriter
{
public:
    // Sets the header's three words as they should appear; by default they are (record size, record
    // count, data size) of what was added, the record size taken from the first record.
    DatWriter& Header(std::uint64_t w0, std::uint64_t w1 = 0, std::uint64_t w2 = 0);

    template <class Rec> DatWriter& Add(const Rec& rec)
    {
        static_assert(std::is_trivially_copyable<Rec>::value, "records are packed plain structs");
        AddBytes(&rec, sizeof rec);
        return *this;
    }
    DatWriter& AddBytes(const void* data, std::size_t len);
    std::size_t Count() const { return m_count; }

    // The header followed by the records.
    std::vector<std::uint8_t> Bytes() const;
    // Writes Bytes() to path; false when the file cannot be written.
    bool WriteTo(const std::string& path) const;

private:
    std::vector<std::uint8_t> m_body;
    std::size_t m_count = 0;
    std::size_t m_recordSize = 0;
    bool m_customHeader = false;
    std::uint64_t m_words[3] = {0, 0, 0};
};

} // namespace testsupport
