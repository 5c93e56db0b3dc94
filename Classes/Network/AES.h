// AES-128 (FIPS 197) with the CBC and CTR modes of SP 800-38A, over one plain context record.
// Everything works in place on the caller's buffer and never allocates.
#pragma once

#include <cstdint>
#include <vector>

constexpr int AES_BLOCKLEN = 16;
constexpr int AES_KEYLEN = 16;
constexpr int AES_keyExpSize = 176;

struct AES_ctx
{
    std::uint8_t RoundKey[AES_keyExpSize];
    std::uint8_t Iv[AES_BLOCKLEN];
};

void AES_init_ctx(AES_ctx* ctx, const std::uint8_t* key);
void AES_init_ctx_iv(AES_ctx* ctx, const std::uint8_t* key, const std::uint8_t* iv);
void AES_ctx_set_iv(AES_ctx* ctx, const std::uint8_t* iv);

void AES_ECB_encrypt(const AES_ctx* ctx, std::uint8_t* block);
void AES_ECB_decrypt(const AES_ctx* ctx, std::uint8_t* block);

// Whole 16-byte blocks only; a trailing partial block is left as it is. IV ends as the last ciphertext block.
void AES_CBC_encrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length);
void AES_CBC_decrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length);

// Any length; the counter in IV advances as one 128-bit big-endian number.
void AES_CTR_xcrypt_buffer(AES_ctx* ctx, std::uint8_t* buf, std::uint32_t length);

// Static ECB operations over one shared context keyed from a fixed key text. Kept for completeness;
// the frame cipher does not use it.
class AES
{
public:
    static AES_ctx g_ctx;

    static bool Initialize();
    static bool Encryption(unsigned char* data, unsigned int length);
    static bool Decryption(unsigned char* data, unsigned int length);
    static std::uint32_t GetBufferChip();
    static bool IsCheckBufferChip(const std::vector<unsigned char>& buffer, unsigned int& position);
};
