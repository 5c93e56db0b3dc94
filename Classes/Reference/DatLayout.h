// Field descriptors of .dat records: declared once beside each packed record struct and shared by the
// loader's size checks, datc, the tests and the compile-time layout checks.
//
// Declaring a new record:
//   #pragma pack(push, 1)
//   struct StFooData { std::int32_t m_nKey; float m_fValue; char m_szName[32]; };
//   #pragma pack(pop)
//   DAT_LAYOUT(StFooData, 40,
//       DAT_FIELD(0, m_nKey, I32),
//       DAT_FIELD(4, m_fValue, F32),
//       DAT_FIELD(8, m_szName, Text));
// then add `DatLayoutOf<StFooData>()` (with its file name) to DatLayoutRegistry.cpp so datc knows it.
// The offsets written in the declaration are checked against the struct, fields must cover the record
// without gaps or overlaps, and the record size must match.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

enum class DatKind : std::uint8_t
{
    I8,
    U8,
    I16,
    U16,
    I32,
    U32,
    I64,
    U64,
    F32,
    F64,
    Text,   // fixed-size zero-terminated text; a 2-D char array is a row of texts
    Bytes,  // raw bytes (reserved ranges)
    Struct, // an array of packed sub-records, described by their own layout
};

struct DatField;

struct DatFieldList
{
    const DatField* fields;
    std::size_t count;
    std::size_t recordSize;
};

struct DatField
{
    const char* name;
    DatKind kind;
    std::size_t offset;   // documented offset
    std::size_t actual;   // offsetof in the struct
    std::size_t size;     // whole member size
    std::size_t elemSize; // one element (one number, one text, one sub-record)
    bool typeMatches;     // member element type agrees with the kind
    DatFieldList sub;     // Struct only
};

constexpr std::size_t DatKindSize(DatKind k)
{
    switch (k)
    {
    case DatKind::I8:
    case DatKind::U8:
    case DatKind::Bytes:
        return 1;
    case DatKind::I16:
    case DatKind::U16:
        return 2;
    case DatKind::I32:
    case DatKind::U32:
    case DatKind::F32:
        return 4;
    case DatKind::I64:
    case DatKind::U64:
    case DatKind::F64:
        return 8;
    default:
        return 0;
    }
}

template <class Rec> struct DatRecordLayout; // defined for each record by DAT_LAYOUT

namespace DatLayoutDetail
{

template <class M> constexpr std::size_t ElemSize(DatKind k)
{
    using E = std::remove_all_extents_t<M>;
    if (k == DatKind::Text)
    {
        if constexpr (std::rank<M>::value >= 2)
            return std::extent<M, std::rank<M>::value - 1>::value;
        else
            return sizeof(M);
    }
    if (k == DatKind::Struct)
        return sizeof(E);
    return DatKindSize(k); // also for a struct of plain numbers, such as a 3-D point
}

template <class M> constexpr bool TypeMatches(DatKind k)
{
    using E = std::remove_all_extents_t<M>;
    switch (k)
    {
    case DatKind::Text:
    case DatKind::Bytes:
        return sizeof(E) == 1;
    case DatKind::Struct:
        return std::is_class<E>::value;
    case DatKind::F32:
    case DatKind::F64:
        return std::is_floating_point<E>::value ? sizeof(E) == DatKindSize(k) : std::is_class<E>::value;
    case DatKind::I8:
    case DatKind::I16:
    case DatKind::I32:
    case DatKind::I64:
        return std::is_integral<E>::value && std::is_signed<E>::value && sizeof(E) == DatKindSize(k);
    default:
        return std::is_integral<E>::value && !std::is_signed<E>::value && sizeof(E) == DatKindSize(k);
    }
}

template <class M> constexpr DatFieldList SubOf(DatKind k);

} // namespace DatLayoutDetail

// True when the declared fields match the struct exactly: offsets as written, back to back from 0 to the
// end of the record, whole elements, element types that agree with the kinds.
constexpr bool DatLayoutIsExact(const DatField* fields, std::size_t count, std::size_t recordSize)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const DatField& f = fields[i];
        if (f.offset != f.actual || f.offset != at || f.size == 0 || f.elemSize == 0 ||
            f.size % f.elemSize != 0 || !f.typeMatches)
            return false;
        if (f.kind == DatKind::Struct && (f.sub.count == 0 || f.sub.recordSize != f.elemSize))
            return false;
        at += f.size;
    }
    return at == recordSize;
}

#define DAT_FIELD(off, member, kind)                                                                         \
    DatField                                                                                                 \
    {                                                                                                        \
#member, DatKind::kind, off, offsetof(Record, member), sizeof(Record::member),                       \
            DatLayoutDetail::ElemSize < decltype(Record::member)>(DatKind::kind),                            \
            DatLayoutDetail::TypeMatches < decltype(Record::member)>(DatKind::kind),                         \
            DatLayoutDetail::SubOf < decltype(Record::member)>(DatKind::kind)                                \
    }

// Declares the field list of a packed record and checks it against the struct at compile time.
#define DAT_LAYOUT(Rec, recSize, ...)                                                                        \
    static_assert(sizeof(Rec) == (recSize), #Rec " has the wrong size");                                     \
    static_assert(std::is_trivially_copyable<Rec>::value && std::is_standard_layout<Rec>::value,             \
                  #Rec " must be a plain packed struct");                                                    \
    template <> struct DatRecordLayout<Rec>                                                                  \
    {                                                                                                        \
        using Record = Rec;                                                                                  \
        static constexpr const char* kName = #Rec;                                                           \
        static constexpr DatField kFields[] = {__VA_ARGS__};                                                 \
        static constexpr std::size_t kFieldCount = sizeof(kFields) / sizeof(kFields[0]);                     \
        static constexpr DatFieldList List() { return DatFieldList{kFields, kFieldCount, sizeof(Rec)}; }     \
    };                                                                                                       \
    static_assert(                                                                                           \
        DatLayoutIsExact(DatRecordLayout<Rec>::kFields, DatRecordLayout<Rec>::kFieldCount, sizeof(Rec)),     \
        #Rec " fields do not match the declared offsets")

namespace DatLayoutDetail
{

template <class E, class = void> struct HasLayout : std::false_type
{
};
template <class E> struct HasLayout<E, std::void_t<decltype(DatRecordLayout<E>::kFields)>> : std::true_type
{
};

template <class M> constexpr DatFieldList SubOf(DatKind k)
{
    using E = std::remove_all_extents_t<M>;
    if constexpr (HasLayout<E>::value)
        return k == DatKind::Struct ? DatRecordLayout<E>::List() : DatFieldList{nullptr, 0, 0};
    else
        return DatFieldList{nullptr, 0, 0};
}

} // namespace DatLayoutDetail

// A record layout by name, as datc and the tests see it.
struct DatLayoutInfo
{
    const char* name;
    const char* file; // the .dat file this record belongs to; null for sub-records
    DatFieldList fields;
};

template <class Rec> constexpr DatLayoutInfo DatLayoutOf(const char* file)
{
    return DatLayoutInfo{DatRecordLayout<Rec>::kName, file, DatRecordLayout<Rec>::List()};
}
