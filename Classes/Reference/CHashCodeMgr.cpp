/*
 * Makes SHA-256 digests as hexadecimal text from memory, from one file, from the list of data
 * files or from the loaded weapon and hero tables, and compares such texts. The generators follow
 * one path: start a CHash, feed it in pieces, and let Finish turn the result into text. Two
 * digests are stored in the object, the all-files one and the game-data one, while the others go
 * to the caller's string. A stored digest has to be generated before it can be compared.
 */
#include "Reference/CHashCodeMgr.h"

#include "Reference/CHash.h"
#include "Reference/ReferenceManager.h"
#include "pf/Assets.h"

#include <cstdio>
#include <cstring>

namespace
{

// The all-files digest of the released data files.
constexpr const char* kExpectedHashCode = "";

// Data is fed to the hash in pieces of at most this many bytes.
constexpr std::size_t kPieceSize = 4096;

// The split does not alter the digest: 10000 bytes go in as 4096, 4096 and 1808. A length of 0
// feeds nothing.
void FeedInPieces(CHash& hash, const unsigned char* data, std::size_t length)
{
    while (length > 0)
    {
        const std::size_t piece = length < kPieceSize ? length : kPieceSize;
        Hash_Update(&hash, data, piece);
        data += piece;
        length -= piece;
    }
}

// The bytes of a table's record block that go into the digest.
template <class Table> void FeedRecordBlock(CHash& hash, const Table& table)
{
    // A table without records adds nothing to the digest and is not an error.
    const auto* records = table.GetRecords();
    if (records == nullptr)
        return;
    // The smaller of the two sizes is used, so a header that claims more than the table holds
    // cannot make the hash read past the records.
    const std::uint64_t held = table.GetRecordCount() * sizeof(*records);
    const std::uint64_t size = table.GetHeader().m_nDataSize;
    FeedInPieces(hash, reinterpret_cast<const unsigned char*>(records),
                 static_cast<std::size_t>(size < held ? size : held));
}

// Two characters per byte, high half first: 0xa7 becomes "a7".
std::string DigestText(const unsigned char* digest)
{
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(2 * CHash::kDigestSize);
    for (unsigned int i = 0; i < CHash::kDigestSize; ++i)
    {
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0f];
    }
    return text;
}

// Ends the hash; it must be started again with Hash_Init before it can take new data.
std::string Finish(CHash& hash)
{
    unsigned char digest[CHash::kDigestSize];
    Hash_Final(&hash, digest);
    return DigestText(digest);
}

// An empty expected digest matches nothing.
bool EqualsDigest(const char* text, const std::string& digest)
{
    // The null test must come before the comparison, which would read the text. Upper-case
    // hexadecimal does not match, because the digests are lower case.
    return text != nullptr && !digest.empty() && digest == text;
}

} // namespace

// The order is part of the digest, so moving a name changes the result even if no file did. A new
// name also needs a higher kDataFileCount.
const char CHashCodeMgr::kDataFiles[kDataFileCount][kDataFileNameSize] = {
    "ai_item.dat",
    "blending_info.dat",
    "buff.dat",
    "character.dat",
    "ChattingFilters.dat",
    "ClassPackage.dat",
    "DailyBonus.dat",
    "DailyBonusItem.dat",
    "DailyEventGift.dat",
    "Dia.dat",
    "ExpBooster.dat",
    "Gift.dat",
    "Gold.dat",
    "GoldBooster.dat",
    "grenade.dat",
    "grenade_extra.dat",
    "item.dat",
    "itemdrop_table.dat",
    "itemfield_map.dat",
    "itemfield_tile.dat",
    "item_etc.dat",
    "item_town_toy.dat",
    "league_costume.dat",
    "mission.dat",
    "nickname.dat",
    "option_info.dat",
    "package_product.dat",
    "pass.dat",
    "Shop_Cash.dat",
    "Shop_Dia.dat",
    "Shop_Package.dat",
    "tile_map1.dat",
    "tile_map2.dat",
    "tile_map3.dat",
    "tile_map4.dat",
    "tile_map5.dat",
    "tile_map6.dat",
    "UnlockMode.dat",
    "UnlockModeReward.dat",
    "weapon.dat",
    "weapon_effect.dat",
};

CHashCodeMgr* CHashCodeMgr::m_pThis = nullptr;
CHashCodeMgr g_HashCodeMgr;

// The most recently constructed object becomes the one m_pThis points to.
CHashCodeMgr::CHashCodeMgr()
{
    m_pThis = this;
}

CHashCodeMgr::~CHashCodeMgr()
{
    // Cleared only by the object it points to, so destroying another instance leaves the pointer
    // intact.
    if (m_pThis == this)
        m_pThis = nullptr;
}

// Null data is hashed like empty input and still succeeds, unlike the overload for files, which
// fails on an empty file.
bool CHashCodeMgr::GenerateHashCode(const char* data, unsigned int length, std::string& out)
{
    CHash hash;
    Hash_Init(&hash);
    if (data != nullptr)
        FeedInPieces(hash, reinterpret_cast<const unsigned char*>(data), length);
    out = Finish(hash);
    return true;
}

bool CHashCodeMgr::GenerateGameDataHashCode(const char* data, unsigned int length)
{
    return GenerateHashCode(data, length, m_strGameDataHashCode);
}

bool CHashCodeMgr::GenerateWeaponCharacterHashCode(std::string& out)
{
    CHash hash;
    Hash_Init(&hash);
    // Weapons must go in before heroes, since the digest depends on the order. Both tables should
    // be loaded by now; one without records is simply left out.
    FeedRecordBlock(hash, ReferenceManager::Item.Weapons());
    FeedRecordBlock(hash, ReferenceManager::Character.Characters());
    out = Finish(hash);
    return true;
}

bool CHashCodeMgr::GenerateHashCode(const char* file, std::string& out)
{
    if (file == nullptr)
        return false;
    auto bytes = pf::Files::Get().ReadAll(file);
    // Out is written only after this test, so a failed read leaves the caller's text as it was.
    if (!bytes || bytes->empty())
        return false;
    CHash hash;
    Hash_Init(&hash);
    FeedInPieces(hash, bytes->data(), bytes->size());
    out = Finish(hash);
    return true;
}

bool CHashCodeMgr::CompareHashCode(const char* file, const char* expected)
{
    std::string digest;
    if (!GenerateHashCode(file, digest))
        return false;
    // An unreadable file has already returned false, so a null expected text is the remaining case
    // to guard against.
    return expected != nullptr && digest == expected;
}

bool CHashCodeMgr::GenerateHashCode()
{
    CHash hash;
    Hash_Init(&hash);
    // One hash runs through all the files, with neither names nor separators fed in, only
    // contents. The result is stored after the last file, so a failure midway cannot leave a
    // partial digest.
    for (const auto& name : kDataFiles)
    {
        auto bytes = pf::Files::Get().ReadAll(name);
        if (!bytes || bytes->empty())
            return false;
        FeedInPieces(hash, bytes->data(), bytes->size());
    }
    m_strHashCode = Finish(hash);
    return true;
}

bool CHashCodeMgr::CheckHashCode()
{
    return EqualsDigest(m_strHashCode.c_str(), kExpectedHashCode);
}

bool CHashCodeMgr::Compare(const char* text)
{
    return EqualsDigest(text, kExpectedHashCode);
}

bool CHashCodeMgr::CompareGameDataHashCode(const char* text)
{
    // Until GenerateGameDataHashCode has run, the stored digest is empty and no text matches.
    return EqualsDigest(text, m_strGameDataHashCode);
}
