// One loaded .dat table: the record block as read, plus an ordered key map into it.
#pragma once

#include "Reference/DatFile.h"
#include "Reference/SortedKeyMap.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class K, class T> class CSV_DATA
{
    static_assert(std::is_trivially_copyable<T>::value, "records are packed plain structs");
    static_assert(sizeof(T) >= sizeof(K), "every record starts with its key");
    static_assert(alignof(T) <= 8, "records sit at offset 24 of the file buffer");

public:
    using Key = K;
    using Record = T;
    using KeyMap = SortedKeyMap<K, T*>;

    CSV_DATA() = default;
    CSV_DATA(const CSV_DATA&) = delete;
    CSV_DATA& operator=(const CSV_DATA&) = delete;
    ~CSV_DATA() { Clear(); }

    // Reads one .dat file into this (empty) table; false leaves the table unchanged.
    bool LoadCSV(const std::string& name)
    {
        auto bytes = DatFile::ReadTable(name, sizeof(T));
        if (!bytes)
            return false;
        return LoadOwned(std::move(*bytes));
    }

    // The same from bytes already in memory (header included).
    bool LoadBytes(const std::uint8_t* data, std::size_t length)
    {
        if (data == nullptr || length < DatFile::kHeaderSize)
            return false;
        return LoadOwned(std::vector<std::uint8_t>(data, data + length));
    }

    // Takes a whole file's bytes; the records stay where the file put them, so loading copies nothing.
    bool LoadOwned(std::vector<std::uint8_t>&& file)
    {
        if (file.size() < DatFile::kHeaderSize)
            return false;
        const StBinaryFileHeader header = DatFile::ReadHeader(file.data());
        if (!DatFile::HoldsRecords(file.size(), header.m_nRecordCount, sizeof(T)))
            return false;
        Clear();
        m_header = header;
        m_storage = std::move(file);
        if (header.m_nRecordCount > 0)
            m_pData = reinterpret_cast<T*>(m_storage.data() + DatFile::kHeaderSize);
        SetMap();
        return true;
    }

    // Puts count records read from data in place of the table's records (the server's copy of a
    // table); checks the count against the bytes present first and keeps the old table on failure.
    bool Replace(const std::uint8_t* data, std::size_t available, std::uint64_t count)
    {
        if (count > available / sizeof(T) || (data == nullptr && count > 0))
            return false;
        std::vector<std::uint8_t> fresh;
        if (count > 0)
            fresh.assign(data, data + static_cast<std::size_t>(count) * sizeof(T));
        Clear();
        m_header.m_nRecordSize = sizeof(T);
        m_header.m_nRecordCount = count;
        m_header.m_nDataSize = count * sizeof(T);
        m_storage = std::move(fresh);
        if (count > 0)
            m_pData = reinterpret_cast<T*>(m_storage.data());
        SetMap();
        return true;
    }

    // Maps every record of the array by its key, later records winning; keeps entries already there.
    void SetMap()
    {
        if (m_pData == nullptr)
            return;
        std::vector<typename KeyMap::value_type> entries;
        entries.reserve(static_cast<std::size_t>(m_header.m_nRecordCount));
        for (std::uint64_t i = 0; i < m_header.m_nRecordCount; ++i)
            entries.emplace_back(KeyOf(m_pData[i]), m_pData + i);
        m_mapData.insert_or_assign_all(std::move(entries));
    }

    const T* GetData(K key) const
    {
        auto it = m_mapData.find(key);
        return it == m_mapData.end() ? nullptr : it->second;
    }
    T* GetData(K key)
    {
        auto it = m_mapData.find(key);
        return it == m_mapData.end() ? nullptr : it->second;
    }

    const T* GetDataByIndex(std::int64_t index) const
    {
        if (m_pData == nullptr || index < 0 || static_cast<std::uint64_t>(index) >= m_header.m_nRecordCount)
            return nullptr;
        return m_pData + index;
    }

    // Distinct keys; index scans stop here.
    int GetDataCount() const { return static_cast<int>(m_mapData.size()); }

    // Frees the records and the key map and zeroes the header.
    void Clear()
    {
        m_mapData.clear();
        m_storage.clear();
        m_storage.shrink_to_fit();
        m_pData = nullptr;
        m_header = StBinaryFileHeader{};
    }

    // Filling interface: empties the table, stores the header words and allocates count records
    // (zeroed); null when count is 0 (the header is still stored) or cannot be allocated (the table
    // stays empty).
    T* Alloc(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize)
    {
        Clear();
        if (count > kMaxRecords)
            return nullptr;
        m_header.m_nRecordSize = recordSize;
        m_header.m_nRecordCount = count;
        m_header.m_nDataSize = dataSize;
        if (count == 0)
            return nullptr;
        m_storage.assign(static_cast<std::size_t>(count) * sizeof(T), 0);
        m_pData = reinterpret_cast<T*>(m_storage.data());
        return m_pData;
    }

    // Copies rec into slot index and maps its key there; nothing for a slot outside the array.
    void Insert(std::int64_t index, const T& rec)
    {
        if (m_pData == nullptr || index < 0 || static_cast<std::uint64_t>(index) >= m_header.m_nRecordCount)
            return;
        m_pData[index] = rec;
        m_mapData.insert_or_assign(KeyOf(rec), m_pData + index);
    }

    const StBinaryFileHeader& GetHeader() const { return m_header; }
    const KeyMap& GetMap() const { return m_mapData; }
    // The record block as loaded (header record count records), or null.
    const T* GetRecords() const { return m_pData; }
    std::uint64_t GetRecordCount() const { return m_pData == nullptr ? 0 : m_header.m_nRecordCount; }

    static K KeyOf(const T& rec)
    {
        K key;
        std::memcpy(&key, &rec, sizeof key);
        return key;
    }

    // Index scan of the records in file order below GetDataCount; the first match wins.
    template <class Pred> const T* FindFirst(Pred pred) const
    {
        const int n = GetDataCount();
        for (int i = 0; i < n; ++i)
        {
            const T* rec = GetDataByIndex(i);
            if (rec != nullptr && pred(*rec))
                return rec;
        }
        return nullptr;
    }
    template <class Fn> void ForEachIndexed(Fn fn) const
    {
        const int n = GetDataCount();
        for (int i = 0; i < n; ++i)
            if (const T* rec = GetDataByIndex(i))
                fn(*rec);
    }

private:
    // No more records than a heap block can hold (and far fewer than would ever fit a file).
    static constexpr std::uint64_t kMaxRecords = (std::numeric_limits<std::size_t>::max() / 2) / sizeof(T);

    KeyMap m_mapData;
    std::vector<std::uint8_t> m_storage; // the file as read (or the filled block); records inside it
    T* m_pData = nullptr;
    StBinaryFileHeader m_header;
};
