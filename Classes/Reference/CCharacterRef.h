// Owner of the hero table "character.dat" (ReferenceManager::Character).
#pragma once

#include "Reference/CSV_DATA.h"
#include "Reference/CharacterData.h"

#include <cstdint>
#include <string>

// Holds the hero table by value. Readers use the getters by hero number, while code that needs
// whole records or replaces the data takes the table itself through Characters().
class CCharacterRef
{
public:
    using CharacterTable = CSV_DATA<std::int32_t, StCharacterData>;

    CCharacterRef() = default;
    // Copying is ruled out, so there is one hero table per owner and a replacement reaches all who
    // read through it.
    CCharacterRef(const CCharacterRef&) = delete;
    CCharacterRef& operator=(const CCharacterRef&) = delete;
    ~CCharacterRef() { Release(); }

    // False when the table cannot be loaded.
    bool Initialize();
    void Release();

    // Hero numbers outside 1-28 or without a record give 0 / an empty text.
    std::string GetCharName(std::uint8_t hero) const;
    std::int32_t GetPrice(std::uint8_t hero) const;
    // Hands out the record's byte as stored; a hero without a record reads as 0, like one not on
    // sale.
    std::uint8_t IsOnSale(std::uint8_t hero) const;
    std::int32_t GetMaxHP(std::uint8_t hero) const;
    std::int32_t GetMaxBarrier(std::uint8_t hero) const;
    std::int32_t GetBarrierRecovery(std::uint8_t hero) const;
    float GetBarrierTime1(std::uint8_t hero) const;
    float GetBarrierTime2(std::uint8_t hero) const;
    float GetMoveSpeed(std::uint8_t hero) const;
    float GetJumpSpeed(std::uint8_t hero) const;
    float GetThrow(std::uint8_t hero) const;
    std::int32_t GetSkillDamage(std::uint8_t hero) const;
    float GetSkillCoolTime(std::uint8_t hero) const;
    float GetArg1(std::uint8_t hero) const;
    float GetArg2(std::uint8_t hero) const;
    float GetArg3(std::uint8_t hero) const;
    float GetArg4(std::uint8_t hero) const;
    float GetArg5(std::uint8_t hero) const;

    // Filling interface.
    StCharacterData* AllocChar(std::uint64_t recordSize, std::uint64_t count, std::uint64_t dataSize);
    // Passes straight to the table, without the 1-28 check that lookups make.
    void InsertChar(int index, const StCharacterData& rec) { m_Characters.Insert(index, rec); }

    const CharacterTable& Characters() const { return m_Characters; }
    // Changes made through this reference show in the getters at once, since they look the record
    // up on each call and cache nothing.
    CharacterTable& Characters() { return m_Characters; } // the server's game data replaces it

private:
    // The shared lookup behind the getters; null stands for no such hero.
    const StCharacterData* Find(std::uint8_t hero) const;

    CharacterTable m_Characters;
};
