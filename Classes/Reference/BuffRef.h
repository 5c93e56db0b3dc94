// Owner of the buff table "buff.dat" (ReferenceManager::Buff).
#pragma once

#include "Reference/BuffData.h"
#include "Reference/CSV_DATA.h"

#include <cstdint>

// Holds the table by value and releases it on destruction. It is filled either by Initialize from
// the file or record by record through the filling interface.
class BuffRef
{
public:
    using BuffTable = CSV_DATA<std::int32_t, StBuffData>;

    BuffRef() = default;
    // Copying is ruled out, so the table keeps a single owner.
    BuffRef(const BuffRef&) = delete;
    BuffRef& operator=(const BuffRef&) = delete;
    ~BuffRef() { Release(); }

    bool Initialize();
    void Release();

    // 0.0 for an id without a record.
    float GetfBuffDuration(std::uint32_t buffId) const;
    float GetfArg1(std::uint32_t buffId) const;
    float GetfArg2(std::uint32_t buffId) const;
    // Counts records, so a table that was read but holds none is reported as not loaded.
    bool IsLoad() const { return m_Buffs.GetDataCount() > 0; }

    // Filling interface.
    StBuffData* AllocBuffData(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    void InsertBuffData(int index, const StBuffData& rec) { m_Buffs.Insert(index, rec); }

    const BuffTable& Buffs() const { return m_Buffs; }

private:
    // Null when no record has this id; the getters depend on that to fall back to 0.0.
    const StBuffData* Find(std::uint32_t buffId) const;

    BuffTable m_Buffs;
};
