// The .dat table file: a 24-byte header of three little-endian 64-bit words, then packed records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct StBinaryFileHeader
{
    std::uint64_t m_nRecordSize = 0; // as written by the table tool; the reader uses its own record type
    std::uint64_t m_nRecordCount = 0;
    std::uint64_t m_nDataSize = 0; // record count x record size
};

namespace DatFile
{

constexpr std::size_t kHeaderSize = 24;

// Reads the header words from the start of a buffer of at least kHeaderSize bytes.
StBinaryFileHeader ReadHeader(const std::uint8_t* data);
void WriteHeader(const StBinaryFileHeader& header, std::uint8_t* out);

// The one size check of the format: the buffer holds the header and count records of recordSize bytes.
// Never overflows, whatever the count.
bool HoldsRecords(std::size_t length, std::uint64_t count, std::size_t recordSize);

// A header whose record-size word is not the layout's record size marks a table built for another
// version; it still loads by the layout, with one warning line naming the file and both sizes.
void WarnOnRecordSize(const std::string& name, const StBinaryFileHeader& header, std::size_t recordSize);

// Reads a whole table file through the platform's file service and applies the size check for records
// of recordSize bytes; nothing when the file is missing, unreadable or short, with an error line naming
// it: the game cannot play without the table.
std::optional<std::vector<std::uint8_t>> ReadTable(const std::string& name, std::size_t recordSize);

} // namespace DatFile
