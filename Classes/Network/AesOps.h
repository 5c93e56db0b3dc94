// One AES-128 implementation as the AES_ctx functions use it. Round keys are the 176 bytes of the
// FIPS 197 key expansion; block counts are whole 16-byte blocks; the IV is updated as CBC leaves it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

struct AesOps
{
    const char* name;
    void (*encrypt)(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count);
    void (*decrypt)(const std::uint8_t* roundKeys, std::uint8_t* blocks, std::size_t count);
    void (*cbcEncrypt)(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf, std::size_t count);
    void (*cbcDecrypt)(const std::uint8_t* roundKeys, std::uint8_t* iv, std::uint8_t* buf, std::size_t count);
};

namespace AesImpl
{

extern const std::array<std::uint8_t, 256> kSBox;

const AesOps& Portable();
// Null when the build or the processor has no such instructions.
const AesOps* AesNi();
const AesOps* Armv8();

} // namespace AesImpl
