// Frame scrambler, checksum and frame cipher, and the Diffie-Hellman key agreement.
// All operations work in place on one whole frame: 8-byte header, body, then padding when encrypted.
#pragma once

#include "Network/AES.h"

#include <cstdint>
#include <string>

class EncryptionMsg
{
public:
    // Header fields.
    static int GetLength(const std::uint8_t* frame);  // L: 8 + body length
    static int GetPadding(const std::uint8_t* frame); // P: 0, or 1-16 when encrypted
    static bool IsEncrypted(const std::uint8_t* frame);
    static std::uint8_t GetSequence(const std::uint8_t* frame) { return frame[3]; }
    static std::uint32_t GetChecksum(const std::uint8_t* frame);
    // Padding that encryption adds to a body of n bytes: 1 to 16.
    static int PaddingFor(int bodyLength) { return 16 - (bodyLength % 16); }

    // Checksum of the plain body into bytes 4-7, then the body scrambled.
    static void EncodebyArray(std::uint8_t* frame);
    // Descrambles the body; true when the checksum in the header matches.
    static bool DecodebyArray(std::uint8_t* frame);

    // Pads and encrypts a scrambled frame; nothing without a context.
    static void Encode(std::uint8_t* frame, AES_ctx* aes);
    // Decrypts body and padding; true when the check byte matched. False, untouched, without a context.
    static bool Decode(std::uint8_t* frame, AES_ctx* aes);

    // Key agreement against the server's offer (generator, modulus and public value as hexadecimal
    // texts). Writes the client's public value ("%032X") to outPublic and sets up aes with the
    // connection key and the fixed initialisation vector. False (outPublic empty, aes untouched) when
    // no agreement is possible: a modulus below 3, a generator outside (1, p-1) or a server value
    // outside [2, p-2] is refused.
    static bool InitAES(std::string& outPublic, std::uint64_t generator, const std::string& modulus,
                        const std::string& serverPublic, AES_ctx& aes);
    // The same with a given private exponent and without the offer checks; the seam for tests.
    static bool InitAESWithExponent(std::string& outPublic, std::uint64_t generator,
                                    const std::string& modulus, const std::string& serverPublic,
                                    std::uint64_t exponent, AES_ctx& aes);
    // The text of the shared value for a given exponent, as the key is cut from it. For tests.
    static std::string SharedValueText(std::uint64_t exponent, const std::string& modulus,
                                       const std::string& serverPublic);
};
