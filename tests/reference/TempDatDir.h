// A fresh platform and a temporary folder of .dat fixtures searched by pf::Files, for the table tests.
#pragma once

#include "pf/Assets.h"
#include "support/DatWriter.h"
#include "support/TempDir.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace reftest
{

// One record written byte by byte at the offsets of its file layout, little-endian.
class ByteRecord
{
public:
    explicit ByteRecord(std::size_t size) : m_bytes(size, 0) {}

    ByteRecord& U8(std::size_t at, std::uint8_t v) { return Put(at, v, 1); }
    ByteRecord& U16(std::size_t at, std::uint16_t v) { return Put(at, v, 2); }
    ByteRecord& I32(std::size_t at, std::int32_t v) { return Put(at, static_cast<std::uint32_t>(v), 4); }
    ByteRecord& U32(std::size_t at, std::uint32_t v) { return Put(at, v, 4); }
    ByteRecord& F32(std::size_t at, float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return Put(at, bits, 4);
    }
    ByteRecord& Text(std::size_t at, const char* text)
    {
        std::memcpy(m_bytes.data() + at, text, std::strlen(text));
        return *this;
    }

    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }
    // Adds this record to a writer.
    void AddTo(testsupport::DatWriter& w) const { w.AddBytes(m_bytes.data(), m_bytes.size()); }

private:
    ByteRecord& Put(std::size_t at, std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i)
            m_bytes.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
        return *this;
    }

    std::vector<std::uint8_t> m_bytes;
};

class TempDatDir
{
public:
    TempDatDir() { pf::Files::Get().AddSearchRoot(m_dir.Path()); }

    const std::string& Dir() const { return m_dir.Path(); }
    bool Write(const std::string& name, const testsupport::DatWriter& writer) const
    {
        return m_dir.Ok() && writer.WriteTo(m_dir.File(name));
    }
    // A file whose header claims one record more than it holds.
    template <class Rec> bool WriteShort(const std::string& name, const std::vector<Rec>& records) const
    {
        testsupport::DatWriter w;
        for (const Rec& r : records)
            w.Add(r);
        const std::uint64_t claimed = records.size() + 1;
        w.Header(sizeof(Rec), claimed, claimed * sizeof(Rec));
        return Write(name, w);
    }
    template <class Rec> bool WriteRecords(const std::string& name, const std::vector<Rec>& records) const
    {
        testsupport::DatWriter w;
        for (const Rec& r : records)
            w.Add(r);
        w.Header(sizeof(Rec), records.size(), records.size() * sizeof(Rec));
        return Write(name, w);
    }
    // Records written byte by byte (see ByteRecord), all of one size.
    bool WriteBytes(const std::string& name, const std::vector<ByteRecord>& records) const;

private:
    testsupport::TempDir m_dir{"sarntormo_tables_"};
    testsupport::FreshRuntime m_runtime;
};

inline bool TempDatDir::WriteBytes(const std::string& name, const std::vector<ByteRecord>& records) const
{
    testsupport::DatWriter w;
    const std::size_t size = records.empty() ? 0 : records.front().Bytes().size();
    for (const ByteRecord& r : records)
        r.AddTo(w);
    w.Header(size, records.size(), records.size() * size);
    return Write(name, w);
}

} // namespace reftest
