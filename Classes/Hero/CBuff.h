// Base of every buff and debuff. The manager keeps each under its id; a user record holds only the ids of
// the buffs that affect it.
#pragma once

#include "Hero/EBuffType.h"

#include <cstdint>
#include <vector>

class GameScene;
struct UserInfor;
enum eWeaponDataType : std::uint8_t;

class CBuff
{
public:
    CBuff() = default;
    virtual ~CBuff();
    CBuff(const CBuff&) = delete;
    CBuff& operator=(const CBuff&) = delete;

    // Clears every field; true.
    virtual bool Initialize();
    // The kinds remove their effects here; the base only clears.
    virtual void Release();
    virtual void Clear();
    // The remaining time runs down; at 0 or less the buff expires. Nothing once expired.
    virtual void OnUpdate(float dt);
    virtual void ApplyBuff(UserInfor* user);
    // The user leaves the target list.
    virtual void CancelBuff(UserInfor* user);
    virtual float GetMoveSpeedRate() const;
    virtual float GetAttackSpeedRate(eWeaponDataType kind) const;
    virtual float GetMaxHpRate() const;

    std::uint32_t GetBuffId() const { return m_dwBuffId; }
    void SetBuffId(std::uint32_t id) { m_dwBuffId = id; }
    std::uint32_t GetOwnerUserSeq() const { return m_dwOwnerUserSeq; }
    void SetOwnerUserSeq(std::uint32_t seq) { m_dwOwnerUserSeq = seq; }
    std::uint32_t GetCreateValue() const { return m_dwCreateValue; }
    void SetCreateValue(std::uint32_t value) { m_dwCreateValue = value; }
    float GetTotalTime() const { return m_fTotalTime; }
    float GetRemainTime() const { return m_fRemainTime; }
    void SetRemainTime(float seconds) { m_fRemainTime = seconds; }

    const std::vector<std::uint32_t>& GetTargetUserSeqs() const { return m_vecTargetUserSeqs; }
    // A sequence already listed is not added twice.
    void AddTargetUserSeq(std::uint32_t seq);
    // 0 a user, 1 an entity object.
    unsigned char GetTargetKind() const { return m_byTargetKind; }
    std::uint32_t GetTargetId() const { return m_dwTargetId; }
    void SetTarget(unsigned char kind, std::uint32_t id)
    {
        m_byTargetKind = kind;
        m_dwTargetId = id;
    }

    EBuffType GetBuffType() const { return m_eType; }
    void SetBuffType(EBuffType type) { m_eType = type; }
    // An expired buff counts in no product of rates.
    bool IsExpired() const { return m_bExpired != 0; }
    void SetExpired(bool expired) { m_bExpired = expired ? 1 : 0; }
    GameScene* GetGameScene() const { return m_pScene; }
    void SetGameScene(GameScene* scene) { m_pScene = scene; }

protected:
    std::uint32_t m_dwBuffId = 0;
    std::uint32_t m_dwOwnerUserSeq = 0;
    std::uint32_t m_dwCreateValue = 0;
    float m_fTotalTime = 0.0f;
    float m_fRemainTime = 0.0f;
    std::vector<std::uint32_t> m_vecTargetUserSeqs;
    unsigned char m_byTargetKind = 0;
    std::uint32_t m_dwTargetId = 0;
    EBuffType m_eType = BUFF_TYPE_NONE;
    std::int32_t m_bExpired = 0;
    GameScene* m_pScene = nullptr;
};
