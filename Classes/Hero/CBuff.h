// Base of every buff and debuff: its id and kind; the kinds derive from it.
#pragma once

#include "Hero/EBuffType.h"

#include <algorithm>
#include <cstdint>
#include <vector>

class GameScene;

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
    virtual void ApplyBuff() {}
    // The buff ends for one user of its list.
    virtual void CancelBuff(std::uint32_t userSeq)
    {
        m_vecUserList.erase(std::remove(m_vecUserList.begin(), m_vecUserList.end(), userSeq),
                            m_vecUserList.end());
    }
    // The kinds' own rates come with their skills; until then a buff changes nothing.
    virtual float GetMoveSpeedRate() const { return 1.0f; }
    virtual float GetAttackSpeedRate(unsigned char /*weaponKind*/) const { return 1.0f; }
    virtual float GetMaxHpRate() const { return 1.0f; }

    std::uint32_t GetBuffId() const { return m_nBuffId; }
    EBuffType GetBuffType() const { return m_eBuffType; }

    // An expired buff no longer counts in any product of rates.
    bool IsExpired() const { return m_bExpired; }
    void SetExpired(bool expired) { m_bExpired = expired; }

    std::uint32_t GetOwnerUserSeq() const { return m_uOwnerUserSeq; }
    void SetOwnerUserSeq(std::uint32_t seq) { m_uOwnerUserSeq = seq; }
    std::uint32_t GetValue() const { return m_nValue; }
    void SetValue(std::uint32_t value) { m_nValue = value; }
    GameScene* GetGameScene() const { return m_pGameScene; }
    void SetGameScene(GameScene* scene) { m_pGameScene = scene; }
    // The users the buff holds, by sequence.
    const std::vector<std::uint32_t>& GetUserList() const { return m_vecUserList; }
    void AddUser(std::uint32_t userSeq)
    {
        if (std::find(m_vecUserList.begin(), m_vecUserList.end(), userSeq) == m_vecUserList.end())
            m_vecUserList.push_back(userSeq);
    }
    // 0 a user, 1 an entity object.
    unsigned char GetTargetKind() const { return m_byTargetKind; }
    std::uint32_t GetTargetId() const { return m_uTargetId; }
    void SetTarget(unsigned char kind, std::uint32_t id)
    {
        m_byTargetKind = kind;
        m_uTargetId = id;
    }
    unsigned char GetColorTeam() const { return m_byColorTeam; }
    void SetColorTeam(unsigned char team) { m_byColorTeam = team; }

protected:
    std::uint32_t m_nBuffId;
    EBuffType m_eBuffType;
    bool m_bExpired = false;
    std::uint32_t m_uOwnerUserSeq = 0;
    std::uint32_t m_nValue = 0;
    GameScene* m_pGameScene = nullptr;
    std::vector<std::uint32_t> m_vecUserList;
    unsigned char m_byTargetKind = 0;
    std::uint32_t m_uTargetId = 0;
    unsigned char m_byColorTeam = 0;
};
