/*
 * Scrambles and checksums a frame, then optionally encrypts it, and agrees on the key for that
 * encryption. A sender calls EncodebyArray and then Encode; a receiver calls Decode and then
 * DecodebyArray, undoing the layers in reverse. The 8-byte header is never enciphered, so length,
 * padding, flag and sequence can be read before decryption. The AES_ctx filled by the key
 * agreement is what Encode and Decode work with, and both reset its vector for each frame.
 */
#include "Network/EncryptionMsg.h"

#include "Network/ProtocolConstants.h"

#include "pf/Device.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdlib>
#include <cstring>

namespace
{

using BigInt = boost::multiprecision::cpp_int;

constexpr const char* kLogTag = "EncryptionMsg";

// As the C library's base-16 conversion reads it: 16-character chunks, the first shifted up by 64 bits,
// a shorter tail ignored.
BigInt ReadHex128(const std::string& text)
{
    BigInt value = 0;
    // The first chunk is the high half even when it stands alone: sixteen characters ending in 1
    // read as 2^64, not 1. A text under 16 characters reads as 0, so values must arrive
    // zero-padded to 32.
    if (text.size() >= 16)
    {
        const std::string high = text.substr(0, 16);
        value = BigInt(std::strtoull(high.c_str(), nullptr, 16)) << 64;
    }
    if (text.size() >= 32)
    {
        const std::string low = text.substr(16, 16);
        value |= BigInt(std::strtoull(low.c_str(), nullptr, 16));
    }
    return value;
}

std::string Hex032(const BigInt& value)
{
    std::string digits = value.str(0, std::ios_base::hex | std::ios_base::uppercase);
    // Leading zeros matter, because the key is cut from this text: the value 0xAB becomes thirty
    // zeros and "AB".
    if (digits.size() < 32)
        digits.insert(0, 32 - digits.size(), '0');
    return digits;
}

std::uint32_t FrameChecksum(std::uint8_t seq, std::uint32_t sum)
{
    // The mask keeps 28 bits, so the top four bits of header byte 7 are zero in a frame written by
    // EncodebyArray.
    return (seq + sum + ProtocolConstants::ScrambleByte(seq + ProtocolConstants::kFinalOffset)) &
           ProtocolConstants::kChecksumMask;
}

// XORs the body with the key of the frame's sequence byte and gives the checksum of the plain body,
// which it holds before the XOR when encoding and after it when decoding.
std::uint32_t XorBody(std::uint8_t* frame, bool bodyIsPlain)
{
    const std::uint8_t seq = frame[3];
    // The length comes from the header, so bytes 0-3 must be filled in before this runs. A length
    // of 8 or less leaves the loop without work.
    const int bodyLength = EncryptionMsg::GetLength(frame) - ProtocolConstants::kHeaderSize;
    std::uint32_t sum = ProtocolConstants::ScrambleByte(seq);
    // The index may pass 255 and wraps inside ScrambleByte: sequence 0xB0 plus 0x5D is 0x10D,
    // which picks entry 0x0D.
    const std::uint8_t key = ProtocolConstants::ScrambleByte(seq + ProtocolConstants::kKeyOffset);
    std::uint8_t* body = frame + ProtocolConstants::kHeaderSize;
    for (int i = 0; i < bodyLength; ++i)
    {
        // The plain byte is taken before the XOR below overwrites it, so both directions sum the
        // same bytes. Its low seven bits are added: 0x81 counts as 1.
        const std::uint8_t plain = bodyIsPlain ? body[i] : static_cast<std::uint8_t>(body[i] ^ key);
        sum += plain & ProtocolConstants::kMixingMask;
        body[i] ^= key;
    }
    return FrameChecksum(seq, sum);
}

bool DrawExponent(std::uint64_t& exponent)
{
    // Uniform over 1 .. 2^64 - 1: a zero draw is drawn again.
    for (int attempt = 0; attempt < 8; ++attempt)
    {
        if (!pf::Random::Get().SystemBytes(&exponent, sizeof exponent))
            return false;
        if (exponent != 0)
            return true;
    }
    // Eight zero draws in a row count as a failed source instead of looping on.
    return false;
}

} // namespace

int EncryptionMsg::GetLength(const std::uint8_t* frame)
{
    // An 18-bit little-endian number; byte 2 lends its low two bits because the others hold
    // padding and the encrypted flag. Bytes 2C 01 00 give 300.
    return frame[0] | (frame[1] << 8) | ((frame[2] & 0x03) << 16);
}

int EncryptionMsg::GetPadding(const std::uint8_t* frame)
{
    return (frame[2] >> 2) & 0x1F;
}

bool EncryptionMsg::IsEncrypted(const std::uint8_t* frame)
{
    return (frame[2] & 0x80) != 0;
}

std::uint32_t EncryptionMsg::GetChecksum(const std::uint8_t* frame)
{
    return static_cast<std::uint32_t>(frame[4]) | (static_cast<std::uint32_t>(frame[5]) << 8) |
           (static_cast<std::uint32_t>(frame[6]) << 16) | (static_cast<std::uint32_t>(frame[7]) << 24);
}

void EncryptionMsg::EncodebyArray(std::uint8_t* frame)
{
    // XorBody reads header bytes 0-3 and changes the body alone, so the checksum can go into bytes
    // 4-7 afterwards, low byte first.
    const std::uint32_t checksum = XorBody(frame, true);
    for (int i = 0; i < 4; ++i)
        frame[4 + i] = static_cast<std::uint8_t>(checksum >> (8 * i));
}

bool EncryptionMsg::DecodebyArray(std::uint8_t* frame)
{
    // The body is descrambled in place even when the checksums differ, so a false result leaves
    // changed bytes behind.
    return GetChecksum(frame) == XorBody(frame, false);
}

void EncryptionMsg::Encode(std::uint8_t* frame, AES_ctx* aes)
{
    if (aes == nullptr)
        return;
    // CBC carries its vector on from block to block. Resetting it makes each frame decipherable
    // without the one before.
    AES_ctx_set_iv(aes, ProtocolConstants::kFrameIv);
    const int length = GetLength(frame);
    const int padding = PaddingFor(length - ProtocolConstants::kHeaderSize);
    // A 20-byte body has length 28 and padding 12, so byte 2 becomes 0x30 | 0x80 = 0xB0. The
    // length field stays 28 although the frame now fills 40 bytes; the buffer needs up to 16 bytes
    // of room past the length.
    frame[2] = static_cast<std::uint8_t>((frame[2] & 0x03) | (padding << 2) | 0x80);
    // The zeros go in first, since the check byte replaces the first of them. A body of 32 bytes
    // still gets 16 of padding, so there is room for it.
    std::memset(frame + length, 0, static_cast<std::size_t>(padding));
    frame[length] = frame[3]; // check byte
    AES_CBC_encrypt_buffer(aes, frame + ProtocolConstants::kHeaderSize,
                           static_cast<std::uint32_t>(length - ProtocolConstants::kHeaderSize + padding));
}

bool EncryptionMsg::Decode(std::uint8_t* frame, AES_ctx* aes)
{
    if (aes == nullptr)
        return false;
    AES_ctx_set_iv(aes, ProtocolConstants::kFrameIv);
    const int length = GetLength(frame);
    const int padding = GetPadding(frame);
    // For a frame made by Encode this is a multiple of 16, the cipher's block size: 20 + 12 = 32.
    const int cipherLength = length - ProtocolConstants::kHeaderSize + padding;
    if (cipherLength > 0)
        AES_CBC_decrypt_buffer(aes, frame + ProtocolConstants::kHeaderSize,
                               static_cast<std::uint32_t>(cipherLength));
    // Without padding there is no check byte inside the frame to compare.
    if (padding == 0 || frame[length] != frame[3])
        return false;
    // Header byte 2 is left alone, so IsEncrypted and GetPadding still report the old values after
    // decryption.
    std::memset(frame + length, 0, static_cast<std::size_t>(padding));
    return true;
}

bool EncryptionMsg::InitAES(std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                            const std::string& serverPublic, AES_ctx& aes)
{
    // An offer outside the group (tiny modulus, degenerate generator or server value) would pin the
    // shared key to a value anyone can compute; no honest server sends one.
    const BigInt p = ReadHex128(modulus);
    const BigInt g(generator);
    const BigInt b = ReadHex128(serverPublic);
    // With p = 23, generators and server values from 2 to 21 pass, while 1 and 22 are refused.
    // Texts too short for ReadHex128 read as 0 and are refused here as well.
    if (p < 3 || g <= 1 || g + 1 >= p || b < 2 || b + 2 > p)
    {
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "key agreement: offer refused");
        outPublic.clear();
        return false;
    }
    std::uint64_t exponent = 0;
    if (!DrawExponent(exponent))
    {
        pf::SysLog::Get().Write(pf::LogPriority::Error, kLogTag, "key agreement: no system random source");
        outPublic.clear();
        return false;
    }
    const bool ok = InitAESWithExponent(outPublic, generator, modulus, serverPublic, exponent, aes);
    exponent = 0;
    return ok;
}

bool EncryptionMsg::InitAESWithExponent(std::string& outPublic, std::uint64_t generator,
                                        const std::string& modulus, const std::string& serverPublic,
                                        std::uint64_t exponent, AES_ctx& aes)
{
    const BigInt p = ReadHex128(modulus);
    if (p == 0)
    {
        // A zero modulus has no residues; the offer cannot be answered.
        pf::SysLog::Get().Write(pf::LogPriority::Warn, kLogTag, "key agreement: modulus reads as 0");
        outPublic.clear();
        return false;
    }
    const BigInt b = ReadHex128(serverPublic);
    const BigInt a(exponent);
    outPublic = Hex032(boost::multiprecision::powm(BigInt(generator), a, p));
    const std::string shared = Hex032(boost::multiprecision::powm(b, a, p));
    std::uint8_t key[AES_KEYLEN];
    // The key is made of the text's characters, not the number's bytes: a value starting 0A gives
    // 0x30 0x41. Both ends must therefore use the same uppercase, padded form. The modulus is
    // below 2^128, so the text has exactly 32 characters.
    std::memcpy(key, shared.data(), AES_KEYLEN);
    AES_init_ctx_iv(&aes, key, ProtocolConstants::kFrameIv);
    std::memset(key, 0, sizeof key);
    return true;
}

std::string EncryptionMsg::SharedValueText(std::uint64_t exponent, const std::string& modulus,
                                           const std::string& serverPublic)
{
    // Repeats the calculation of InitAESWithExponent without touching a context; a zero modulus
    // gives an empty text.
    const BigInt p = ReadHex128(modulus);
    if (p == 0)
        return std::string();
    return Hex032(boost::multiprecision::powm(ReadHex128(serverPublic), BigInt(exponent), p));
}
