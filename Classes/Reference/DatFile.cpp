/*
 * Converts the 24-byte .dat header to and from its three words and loads whole table files.
 * ReadTable fetches the bytes, checks the header's record count against the real length and
 * returns the buffer with the header still in front.
 */
#include "Reference/DatFile.h"

#include "pf/Assets.h"
#include "pf/Device.h"

namespace DatFile
{

static std::uint64_t ReadWord(const std::uint8_t* p)
{
    std::uint64_t v = 0;
    // Goes from the highest byte down, so p[0] ends lowest whatever the host's byte order: 2C 01
    // and six zero bytes give 300.
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

static void WriteWord(std::uint64_t v, std::uint8_t* p)
{
    for (int i = 0; i < 8; ++i)
        p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

StBinaryFileHeader ReadHeader(const std::uint8_t* data)
{
    StBinaryFileHeader h;
    h.m_nRecordSize = ReadWord(data);
    h.m_nRecordCount = ReadWord(data + 8);
    h.m_nDataSize = ReadWord(data + 16);
    return h;
}

void WriteHeader(const StBinaryFileHeader& header, std::uint8_t* out)
{
    WriteWord(header.m_nRecordSize, out);
    WriteWord(header.m_nRecordCount, out + 8);
    WriteWord(header.m_nDataSize, out + 16);
}

bool HoldsRecords(std::size_t length, std::uint64_t count, std::size_t recordSize)
{
    if (length < kHeaderSize || recordSize == 0)
        return false;
    // Dividing avoids the overflow that count times recordSize could cause. For 354 bytes and
    // 165-byte records the limit is 330 / 165 = 2; leftover bytes are accepted.
    return count <= (length - kHeaderSize) / recordSize;
}

void WarnOnRecordSize(const std::string& name, const StBinaryFileHeader& header, std::size_t recordSize)
{
    if (header.m_nRecordSize == recordSize)
        return;
    pf::SysLog::Get().Printf(pf::LogPriority::Warn, "Reference",
                             "[Reference]table %s: header record size %llu, layout record size %zu",
                             name.c_str(), static_cast<unsigned long long>(header.m_nRecordSize), recordSize);
}

std::optional<std::vector<std::uint8_t>> ReadTable(const std::string& name, std::size_t recordSize)
{
    auto bytes = pf::Files::Get().ReadAll(name);
    if (!bytes)
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, "Reference", "[Reference]missing table %s",
                                 name.c_str());
        return std::nullopt;
    }
    // A file too short for a header gets a zeroed one, so the error line below reports 0 records
    // and HoldsRecords fails on the length.
    const StBinaryFileHeader header =
        bytes->size() >= kHeaderSize ? ReadHeader(bytes->data()) : StBinaryFileHeader{};
    const std::uint64_t count = header.m_nRecordCount;
    if (!HoldsRecords(bytes->size(), count, recordSize))
    {
        pf::SysLog::Get().Printf(pf::LogPriority::Error, "Reference",
                                 "[Reference]short table %s: %zu bytes for %llu records of %zu", name.c_str(),
                                 bytes->size(), static_cast<unsigned long long>(count), recordSize);
        return std::nullopt;
    }
    // Only warns: the size check above already used the layout's record size, not the header's.
    WarnOnRecordSize(name, header, recordSize);
    return bytes;
}

} // namespace DatFile
