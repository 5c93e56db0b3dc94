// Base of every buff and debuff: its id and kind; the kinds derive from it.
#pragma once

#include "Hero/EBuffType.h"

#include <cstdint>

class CBuff
{
public:
    CBuff(std::uint32_t id, EBuffType kind) : m_nBuffId(id), m_eBuffType(kind) {}
    virtual ~CBuff() = default;
    CBuff(const CBuff&) = delete;
    CBuff& operator=(const CBuff&) = delete;

    virtual bool Initialize() { return true; }
    virtual void Release() {}
    virtual void Clear() {}
    // One step of the buff's remaining time.
    virtual void OnUpdate(float /*step*/) {}
    // The kinds' own rates come with their skills; until then a buff changes nothing.
    virtual float GetMoveSpeedRate() const { return 1.0f; }
    virtual float GetAttackSpeedRate(unsigned char /*weaponKind*/) const { return 1.0f; }
    virtual float GetMaxHpRate() const { return 1.0f; }

    std::uint32_t GetBuffId() const { return m_nBuffId; }
    EBuffType GetBuffType() const { return m_eBuffType; }

    // An expired buff no longer counts in any product of rates.
    bool IsExpired() const { return m_bExpired; }
    void SetExpired(bool expired) { m_bExpired = expired; }

protected:
    std::uint32_t m_nBuffId;
    EBuffType m_eBuffType;
    bool m_bExpired = false;
};
