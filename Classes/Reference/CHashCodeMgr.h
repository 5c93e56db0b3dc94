// SHA-256 digests of the game's data, as 64 lower-case hexadecimal characters.
#pragma once

#include <string>

class CHashCodeMgr
{
public:
    static constexpr int kDataFileCount = 41;
    static constexpr int kDataFileNameSize = 128;
    // The data-table files whose concatenated bytes make the all-files digest, in order.
    static const char kDataFiles[kDataFileCount][kDataFileNameSize];

    CHashCodeMgr();
    CHashCodeMgr(const CHashCodeMgr&) = delete;
    CHashCodeMgr& operator=(const CHashCodeMgr&) = delete;
    ~CHashCodeMgr();

    bool GenerateHashCode(const char* data, unsigned int length, std::string& out);
    bool GenerateGameDataHashCode(const char* data, unsigned int length);
    // The digest the server checks: the weapon table's record block followed by the hero table's,
    // each as long as its header's data size (never past its records).
    bool GenerateWeaponCharacterHashCode(std::string& out);
    // False, with out unchanged, when the file is missing, unreadable or empty.
    bool GenerateHashCode(const char* file, std::string& out);
    bool CompareHashCode(const char* file, const char* expected);
    // The digest of the 41 data-table files; false, keeping the stored digest, when one is
    // missing or empty.
    bool GenerateHashCode();
    bool CheckHashCode();
    bool Compare(const char* text);
    bool CompareGameDataHashCode(const char* text);

    const std::string& GetHashCode() const { return m_strHashCode; }
    const std::string& GetGameDataHashCode() const { return m_strGameDataHashCode; }

    static CHashCodeMgr* m_pThis;

private:
    std::string m_strHashCode;
    std::string m_strGameDataHashCode;
};

extern CHashCodeMgr g_HashCodeMgr;
