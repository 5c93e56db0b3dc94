// Values the client shares with every server of the game: the frame scrambler and the frame cipher's
// initialisation vector. Changing any of them breaks the wire protocol.
#pragma once

#include <array>
#include <cstdint>

namespace ProtocolConstants
{

constexpr std::uint32_t ScrambleEntry(std::uint32_t i)
{
    return 0x9E3779B1u * i + 0x7F4A7C15u;
}

constexpr std::array<std::uint32_t, 256> MakeScrambleTable()
{
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i)
        t[i] = ScrambleEntry(i);
    return t;
}

// Only the low byte of each entry is used.
constexpr std::array<std::uint32_t, 256> kScrambleTable = MakeScrambleTable();
constexpr std::uint8_t kKeyOffset = 0x5D;
constexpr std::uint8_t kFinalOffset = 0xA3;
constexpr std::uint8_t kMixingMask = 0x7F;
constexpr std::uint32_t kChecksumMask = 0x0FFFFFFFu; // 28 bits

constexpr std::uint8_t kFrameIv[16] = {0x3C, 0x91, 0x07, 0xE2, 0x5A, 0x18, 0xC4, 0x6F,
                                       0xB3, 0x2D, 0x80, 0x9E, 0x71, 0x46, 0xDB, 0x05};

// Frame layout.
constexpr int kHeaderSize = 8;
constexpr int kMinFrameLength = 9;
constexpr int kMaxFrameLength = 131071;
constexpr int kMaxBodyLength = kMaxFrameLength - kHeaderSize; // 131,063

constexpr std::uint8_t ScrambleByte(int index)
{
    return static_cast<std::uint8_t>(kScrambleTable[index & 0xFF]);
}

} // namespace ProtocolConstants
