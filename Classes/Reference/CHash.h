// SHA-256 (FIPS 180-4) state, fed in pieces.
#pragma once

#include <cstdint>

class CHash
{
public:
    static constexpr unsigned int kDigestSize = 32;
    static constexpr unsigned int kBlockSize = 64;

    // Compresses one 64-byte block into the working hash words.
    void update(const unsigned char* block);

    friend void Hash_Init(CHash* hash);
    friend void Hash_Update(CHash* hash, const unsigned char* data, unsigned long length);
    friend void Hash_Final(CHash* hash, unsigned char* digest);

private:
    std::uint32_t m_state[8] = {};
    std::uint64_t m_count = 0; // bytes hashed so far
    unsigned char m_buffer[kBlockSize] = {};
};

void Hash_Init(CHash* hash);
void Hash_Update(CHash* hash, const unsigned char* data, unsigned long length);
// Pads, compresses the last block or blocks and writes the 32-byte digest.
void Hash_Final(CHash* hash, unsigned char* digest);
