// The server's side of the frame format, written separately from the client's codec from the shared
// protocol constants, so that tests check the client against an independent reading of the format.
#pragma once

#include "Network/AES.h"
#include "Network/ProtocolConstants.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace servercodec
{

using Bytes = std::vector<std::uint8_t>;
namespace pc = ProtocolConstants;

// The low byte of a table entry; the index wraps at 256, so a sequence plus an offset may run past
// 255.
inline std::uint8_t Low(int index)
{
    return static_cast<std::uint8_t>(pc::kScrambleTable[index & 0xFF] & 0xFF);
}

// Taken over the body before it is XORed, so a decoder must undo the XOR first. The result is cut
// to 28 bits, which leaves the top four bits of the header's checksum field zero.
inline std::uint32_t Checksum(std::uint8_t seq, const Bytes& plainBody)
{
    std::uint32_t sum = Low(seq);
    for (std::uint8_t b : plainBody)
        sum += b & pc::kMixingMask;
    return (seq + sum + Low(seq + pc::kFinalOffset)) & 0x0FFFFFFFu;
}

// One frame as a server writes it; encrypted with the key when one is given.
inline Bytes MakeFrame(const Bytes& body, std::uint8_t seq, const std::uint8_t* key = nullptr)
{
    // The length counts the 8 header bytes but no padding, and has 18 bits: a 300-byte body gives
    // 308, written as 34 01 00 in hex.
    const std::uint32_t length = static_cast<std::uint32_t>(body.size() + 8);
    Bytes f(8);
    f[0] = static_cast<std::uint8_t>(length);
    f[1] = static_cast<std::uint8_t>(length >> 8);
    f[2] = static_cast<std::uint8_t>((length >> 16) & 3);
    f[3] = seq;
    const std::uint32_t sum = Checksum(seq, body);
    for (int i = 0; i < 4; ++i)
        f[4 + i] = static_cast<std::uint8_t>(sum >> (8 * i));
    const std::uint8_t k = Low(seq + pc::kKeyOffset);
    for (std::uint8_t b : body)
        f.push_back(static_cast<std::uint8_t>(b ^ k));
    if (key != nullptr)
    {
        // Padding is 1 to 16 bytes, so there is room for the sequence byte that leads it: a
        // 20-byte body gets 12, a 16-byte body gets 16. With 12, the third header byte becomes
        // 0x30 | 0x80 = 0xB0.
        const int pad = 16 - static_cast<int>(body.size() % 16);
        f[2] = static_cast<std::uint8_t>(f[2] | (pad << 2) | 0x80);
        f.push_back(seq);
        f.insert(f.end(), static_cast<std::size_t>(pad - 1), 0);
        AES_ctx ctx;
        AES_init_ctx_iv(&ctx, key, pc::kFrameIv);
        // The header stays in clear, since the receiver needs its length and padding before it can
        // decrypt.
        AES_CBC_encrypt_buffer(&ctx, f.data() + 8, static_cast<std::uint32_t>(f.size() - 8));
    }
    return f;
}

// A bare header claiming the given length and padding.
inline Bytes RawHeader(std::uint32_t length, int padding, std::uint8_t seq)
{
    return Bytes{static_cast<std::uint8_t>(length),
                 static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(((length >> 16) & 3) | ((padding & 0x1F) << 2)),
                 seq,
                 0,
                 0,
                 0,
                 0};
}

struct Decoded
{
    std::uint8_t seq = 0;
    bool encrypted = false;
    int wireSize = 0;
    Bytes body;
};

// Cuts the client's byte stream into frames and decodes each; nothing when any frame does not verify.
inline std::optional<std::vector<Decoded>> DecodeStream(const Bytes& stream,
                                                        const std::uint8_t* key = nullptr)
{
    std::vector<Decoded> out;
    std::size_t at = 0;
    while (at + 8 <= stream.size())
    {
        const std::uint8_t* h = stream.data() + at;
        const int length = h[0] | (h[1] << 8) | ((h[2] & 3) << 16);
        const int pad = (h[2] >> 2) & 0x1F;
        const bool enc = (h[2] & 0x80) != 0;
        // A length below 9 leaves no body and is refused, and so is a frame that runs past the end
        // of the stream.
        if (length < 9 || at + static_cast<std::size_t>(length + pad) > stream.size())
            return std::nullopt;
        Bytes frame(stream.begin() + static_cast<std::ptrdiff_t>(at),
                    stream.begin() + static_cast<std::ptrdiff_t>(at + length + pad));
        if (enc)
        {
            if (key == nullptr || pad < 1 || pad > 16)
                return std::nullopt;
            AES_ctx ctx;
            AES_init_ctx_iv(&ctx, key, pc::kFrameIv);
            AES_CBC_decrypt_buffer(&ctx, frame.data() + 8, static_cast<std::uint32_t>(length - 8 + pad));
            // The decrypted padding must begin with the sequence from the clear header, an early
            // check on the key before the checksum.
            if (frame[length] != frame[3])
                return std::nullopt;
        }
        else if (pad != 0)
        {
            return std::nullopt;
        }
        Decoded d;
        d.seq = frame[3];
        d.encrypted = enc;
        d.wireSize = length + pad;
        const std::uint8_t k = Low(d.seq + pc::kKeyOffset);
        for (int i = 8; i < length; ++i)
            d.body.push_back(static_cast<std::uint8_t>(frame[i] ^ k));
        // The top byte is made unsigned first, since 0x80 or more shifted by 24 does not fit a
        // signed int.
        const std::uint32_t sum =
            frame[4] | (frame[5] << 8) | (frame[6] << 16) | (static_cast<std::uint32_t>(frame[7]) << 24);
        if (sum != Checksum(d.seq, d.body))
            return std::nullopt;
        out.push_back(d);
        at += static_cast<std::size_t>(length + pad);
    }
    // One to seven leftover bytes fail the whole stream; an empty stream gives an empty list.
    if (at != stream.size())
        return std::nullopt;
    return out;
}

// The server's half of the key agreement over a 128-bit prime.
struct KeyOffer
{
    using BigInt = boost::multiprecision::cpp_int;
    static constexpr const char* kPrime = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFF61"; // 2^128 - 159
    std::uint64_t generator = 2;
    std::string modulus = kPrime;
    BigInt secret{0x1234567890ABCDEFull};

    static std::string Hex(const BigInt& v)
    {
        std::string s = v.str(0, std::ios_base::hex | std::ios_base::uppercase);
        // Padded on the left to 32 digits, so that a small value keeps its place: 0xABC becomes 29
        // zeros and ABC.
        return std::string(s.size() < 32 ? 32 - s.size() : 0, '0') + s;
    }
    static BigInt Parse(const std::string& hex)
    {
        BigInt v = 0;
        // Expects hex digits in either case: clearing bit 0x20 turns 'f' into 'F', which gives 15.
        for (char c : hex)
            v = v * 16 + (c <= '9' ? c - '0' : (c & ~0x20) - 'A' + 10);
        return v;
    }
    // Computes generator^secret mod modulus; a client that raises this to its own secret reaches
    // the same shared number as KeyFrom.
    std::string Public() const
    {
        return Hex(boost::multiprecision::powm(BigInt(generator), secret, Parse(modulus)));
    }
    // The 16 key bytes the server derives from the client's public text.
    Bytes KeyFrom(const std::string& clientPublic) const
    {
        const std::string shared =
            Hex(boost::multiprecision::powm(Parse(clientPublic), secret, Parse(modulus)));
        // The key is the first 16 characters of the hex text as ASCII codes, not the 16 bytes of
        // the number: a leading digit 0 gives the key byte 0x30.
        return Bytes(shared.begin(), shared.begin() + 16);
    }
};

} // namespace servercodec
