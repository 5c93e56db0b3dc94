/*
 * Computes SHA-256 over input that arrives in pieces of any size. Hash_Init must come first, then
 * any number of Hash_Update calls, then Hash_Final, which pads and writes the digest. Bytes short
 * of a full block wait in m_buffer, and m_count modulo 64 tells how many are waiting. The
 * compression itself goes through the active entry of a table of implementations, which Sha256Path
 * can list and switch.
 */
#include "Reference/CHash.h"
#include "Common/CryptoCpu.h"
#include "Reference/Sha256Ops.h"
#include "Reference/Sha256Path.h"

#include <algorithm>
#include <cstring>

namespace
{

constexpr std::uint32_t kInitialState[8] = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
};

// A local static is built on first use, so hashing also works during the start-up of other global
// objects.
CryptoCpu::PathTable<Sha256Ops>& Paths()
{
    static CryptoCpu::PathTable<Sha256Ops> paths({Sha256Impl::ShaNi(), Sha256Impl::Armv8()},
                                                 &Sha256Impl::Portable());
    return paths;
}

inline const Sha256Ops& Ops()
{
    return Paths().Active();
}

} // namespace

namespace Sha256Path
{

const char* Active()
{
    return Ops().name;
}

std::vector<std::string> Available()
{
    return Paths().Names();
}

bool Select(const std::string& name)
{
    return Paths().Select(name);
}

} // namespace Sha256Path

// Leaves m_count alone; the callers keep the count.
void CHash::update(const unsigned char* block)
{
    Ops().compress(m_state, block, 1);
}

// The buffer needs no clearing, as its bytes are overwritten by input or padding before they are
// compressed.
void Hash_Init(CHash* hash)
{
    std::memcpy(hash->m_state, kInitialState, sizeof kInitialState);
    hash->m_count = 0;
}

void Hash_Update(CHash* hash, const unsigned char* data, unsigned long length)
{
    if (length == 0 || data == nullptr)
        return;
    std::size_t used = static_cast<std::size_t>(hash->m_count % CHash::kBlockSize);
    hash->m_count += length;
    // Tops up a started block first. With 60 bytes waiting and 10 arriving, 4 complete the block
    // and the other 6 go on to the steps below.
    if (used > 0)
    {
        const std::size_t take = std::min<std::size_t>(CHash::kBlockSize - used, length);
        std::memcpy(hash->m_buffer + used, data, take);
        data += take;
        length -= take;
        if (used + take < CHash::kBlockSize)
            return;
        hash->update(hash->m_buffer);
    }
    // Whole blocks straight from the input; only the tail waits in the buffer.
    if (const std::size_t blocks = length / CHash::kBlockSize; blocks > 0)
    {
        Ops().compress(hash->m_state, data, blocks);
        data += blocks * CHash::kBlockSize;
        length -= blocks * CHash::kBlockSize;
    }
    // The buffer is empty at this point, so the tail starts at its beginning.
    if (length > 0)
        std::memcpy(hash->m_buffer, data, length);
}

void Hash_Final(CHash* hash, unsigned char* digest)
{
    // Taken from the count of message bytes, which the padding does not change.
    const std::uint64_t bits = hash->m_count * 8;
    std::size_t used = static_cast<std::size_t>(hash->m_count % CHash::kBlockSize);
    hash->m_buffer[used++] = 0x80;
    // The last 8 bytes are kept for the length. A 55-byte tail plus the 0x80 mark makes 56 and
    // fits; a 56-byte tail makes 57 and needs one more block.
    if (used > CHash::kBlockSize - 8)
    {
        std::memset(hash->m_buffer + used, 0, CHash::kBlockSize - used);
        hash->update(hash->m_buffer);
        used = 0;
    }
    std::memset(hash->m_buffer + used, 0, CHash::kBlockSize - 8 - used);
    // The bit length goes in with its highest byte first.
    for (int i = 0; i < 8; ++i)
        hash->m_buffer[CHash::kBlockSize - 1 - i] = static_cast<unsigned char>(bits >> (8 * i));
    hash->update(hash->m_buffer);
    // Each state word is written highest byte first, whatever the machine's byte order.
    for (int i = 0; i < 8; ++i)
    {
        digest[4 * i] = static_cast<unsigned char>(hash->m_state[i] >> 24);
        digest[4 * i + 1] = static_cast<unsigned char>(hash->m_state[i] >> 16);
        digest[4 * i + 2] = static_cast<unsigned char>(hash->m_state[i] >> 8);
        digest[4 * i + 3] = static_cast<unsigned char>(hash->m_state[i]);
    }
}
