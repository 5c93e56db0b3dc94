/*
 * Collects records as raw bytes and puts the header in front only when the output is asked for, so
 * Header may be called before or after the records are added.
 */
#include "support/DatWriter.h"

#include <cstdio>

namespace testsupport
{

DatWriter& DatWriter::Header(std::uint64_t w0, std::uint64_t w1, std::uint64_t w2)
{
    m_customHeader = true;
    m_words[0] = w0;
    m_words[1] = w1;
    m_words[2] = w2;
    return *this;
}

DatWriter& DatWriter::AddBytes(const void* data, std::size_t len)
{
    // A later record of another length is appended whole but leaves this size as it is.
    if (m_count == 0)
        m_recordSize = len;
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_body.insert(m_body.end(), p, p + len);
    ++m_count;
    return *this;
}

std::vector<std::uint8_t> DatWriter::Bytes() const
{
    // Two records of 12 bytes give 12, 2 and 24.
    std::uint64_t words[3] = {m_recordSize, m_count, m_body.size()};
    if (m_customHeader)
    {
        words[0] = m_words[0];
        words[1] = m_words[1];
        words[2] = m_words[2];
    }
    std::vector<std::uint8_t> out;
    out.reserve(24 + m_body.size());
    for (std::uint64_t w : words)
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<std::uint8_t>(w >> (8 * i)));
    out.insert(out.end(), m_body.begin(), m_body.end());
    return out;
}

bool DatWriter::WriteTo(const std::string& path) const
{
    const auto bytes = Bytes();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed even after a short write; its result counts
    // because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

} // namespace testsupport
