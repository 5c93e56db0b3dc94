// Base of every buff and debuff: its id and kind; the kinds derive from it.
#pragma once

#include "Hero/EBuffType.h"

#include <cstdint>

struct UserInfor;
class GameScene;
enum eWeaponDataType : std::uint8_t;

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
    virtual void ApplyBuff(UserInfor* /*user*/) {}
    virtual void CancelBuff(UserInfor* /*user*/) {}

    std::uint32_t GetBuffId() const { return m_nBuffId; }
    EBuffType GetBuffType() const { return m_eBuffType; }

    // Rates of 1 change nothing.
    virtual float GetMoveSpeedRate() const { return 1.0f; }
    virtual float GetAttackSpeedRate(eWeaponDataType /*weaponKind*/) const { return 1.0f; }
    virtual float GetMaxHpRate() const { return 1.0f; }
    // An expired buff no longer counts in any product of rates.
    bool IsExpired() const { return m_bExpired; }
    void SetExpired(bool expired) { m_bExpired = expired; }
    // The battle the buff was made for; kinds build their effects only with one.
    void SetScene(GameScene* scene) { m_pScene = scene; }
    GameScene* GetScene() const { return m_pScene; }

protected:
    std::uint32_t m_nBuffId;
    EBuffType m_eBuffType;
    bool m_bExpired = false;
    GameScene* m_pScene = nullptr;
};
