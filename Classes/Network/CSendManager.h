// The one assembly buffer every client message is built in before it leaves as one frame.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

class CSendManager
{
public:
    // With the 8-byte frame header this is the longest frame a server accepts.
    static constexpr std::uint64_t kCapacity = 131063;

    CSendManager();
    virtual ~CSendManager() = default;

    void Initialize();
    void ResetBuffer();

    // All or nothing: either the whole block fits and is appended, or nothing changes.
    bool Add(const void* data, int count);
    bool Add(const char16_t* text, int units);
    bool AddToHead(const void* data, int count);
    bool AddToHead(const char16_t* text, int units);

    // Little-endian typed append under the same rule (bool as 0 or 1).
    template <class T> bool AddValue(T value)
    {
        std::uint8_t bytes[sizeof(T)];
        PutLittleEndian(value, bytes);
        return Add(bytes, static_cast<int>(sizeof(T)));
    }

    // The value's wire bytes: little-endian, bool as 0 or 1.
    template <class T> static void PutLittleEndian(T value, std::uint8_t* bytes)
    {
        static_assert(std::is_arithmetic<T>::value, "plain values only");
        if constexpr (std::is_same<T, bool>::value)
        {
            bytes[0] = value ? 1 : 0;
        }
        else if constexpr (std::is_floating_point<T>::value)
        {
            using Bits = std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>;
            Bits bits;
            std::memcpy(&bits, &value, sizeof bits);
            for (std::size_t i = 0; i < sizeof(T); ++i)
                bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
        else
        {
            using U = std::make_unsigned_t<T>;
            const U u = static_cast<U>(value);
            for (std::size_t i = 0; i < sizeof(T); ++i)
                bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(u) >> (8 * i));
        }
    }

    const std::uint8_t* GetData() const { return m_data; }
    std::uint64_t GetLength() const { return m_ulLength; }
    // Set by any refused append since the last reset: the message in the buffer is incomplete
    // and must not be sent.
    bool IsOverflowed() const { return m_bOverflow; }

private:
    bool Refuse();
    // True when count bytes at data can be added; refuses (and marks the overflow) otherwise.
    bool Fits(const void* data, int count);

    std::uint8_t m_data[kCapacity];
    std::uint64_t m_ulLength = 0;
    bool m_bOverflow = false;
};
