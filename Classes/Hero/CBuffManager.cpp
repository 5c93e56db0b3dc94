#include "Hero/CBuffManager.h"

#include "Common/UserInfor.h"
#include "Hero/NextFreeId.h"
#include "Reference/ItemData.h"

CBuffManager* CBuffManager::m_pThis = nullptr;
CBuffManager g_BuffManager;

CBuffManager::CBuffManager()
{
    m_pThis = this;
}

CBuffManager::~CBuffManager()
{
    Release();
    if (m_pThis == this)
        m_pThis = nullptr;
}

bool CBuffManager::RegisterBuff(CBuff* buff)
{
    if (buff == nullptr)
        return false;
    return m_mapBuff.emplace(buff->GetBuffId(), buff).second;
}

CBuff* CBuffManager::FindBuff(std::uint32_t id) const
{
    auto it = m_mapBuff.find(id);
    return it == m_mapBuff.end() ? nullptr : it->second;
}

std::uint32_t CBuffManager::CalculateNewBuffId() const
{
    return NextFreeId(m_mapBuff);
}

CBuff* CBuffManager::FindBuffFromUserBuffList(const UserInfor& user, EBuffType kind) const
{
    for (unsigned int id : user.setBuffId)
    {
        CBuff* buff = FindBuff(id);
        if (buff != nullptr && buff->GetBuffType() == kind)
            return buff;
    }
    return nullptr;
}

bool CBuffManager::DestroyBuff(CBuff* buff)
{
    if (buff == nullptr)
        return false;
    auto it = m_mapBuff.find(buff->GetBuffId());
    if (it == m_mapBuff.end() || it->second != buff)
        return false;
    m_mapBuff.erase(it);
    buff->Release();
    delete buff;
    return true;
}

bool CBuffManager::InsertMapBuff(std::uint32_t kind, CBuff* buff)
{
    if (buff == nullptr)
        return false;
    return m_mapMapBuff.emplace(kind, buff).second;
}

CBuff* CBuffManager::FindMapBuff(std::uint32_t kind) const
{
    auto it = m_mapMapBuff.find(kind);
    return it == m_mapMapBuff.end() ? nullptr : it->second;
}

float CBuffManager::CalcMapBuffedMaxHp() const
{
    float rate = 1.0f;
    std::uint16_t seen = 0;
    for (const auto& entry : m_mapMapBuff)
    {
        const CBuff* buff = entry.second;
        // Kinds of 16 and above fall outside the 16-bit mask and are never held back.
        const auto kind = static_cast<std::uint32_t>(buff->GetBuffType());
        const auto bit = static_cast<std::uint16_t>(kind < 16 ? 1u << kind : 0u);
        if ((seen & bit) != 0 || buff->IsExpired())
            continue;
        rate *= buff->GetMaxHpRate();
        seen = static_cast<std::uint16_t>(seen | bit);
    }
    return rate;
}

float CBuffManager::CalcBuffedMoveSpeed(const UserInfor&) const
{
    return 1.0f;
}

float CBuffManager::CalcMapBuffedMoveSpeed() const
{
    return 1.0f;
}

namespace
{

// The first buff of each kind wins; kinds of 16 and above fall outside the mask.
struct AttackSpeedProduct
{
    unsigned char weaponKind = 0;
    float rate = 1.0f;
    std::uint16_t seen = 0;

    void Add(const CBuff* buff)
    {
        if (buff == nullptr)
            return;
        const auto kind = static_cast<std::uint32_t>(buff->GetBuffType());
        const auto bit = static_cast<std::uint16_t>(kind < 16 ? 1u << kind : 0u);
        if ((seen & bit) != 0 || buff->IsExpired())
            return;
        const float one = buff->GetAttackSpeedRate(weaponKind);
        rate *= one > 0.0f ? one : 1.0f;
        seen = static_cast<std::uint16_t>(seen | bit);
    }
};

const StWeaponData* WeaponInHand(const UserInfor& user)
{
    return user.btCurWeaponSlot < 2 ? user.pWeaponData[user.btCurWeaponSlot] : nullptr;
}

} // namespace

float CBuffManager::CalcBuffedAttackSpeed(const UserInfor& user) const
{
    const StWeaponData* weapon = WeaponInHand(user);
    if (weapon == nullptr)
        return 1.0f;
    AttackSpeedProduct product{weapon->m_byWeaponType};
    for (unsigned int id : user.setBuffId)
        product.Add(FindBuff(id));
    return product.rate;
}

float CBuffManager::CalcMapBuffedAttackSpeed(const UserInfor& user) const
{
    const StWeaponData* weapon = WeaponInHand(user);
    if (weapon == nullptr)
        return 1.0f;
    AttackSpeedProduct product{weapon->m_byWeaponType};
    for (const auto& entry : m_mapMapBuff)
        product.Add(entry.second);
    return product.rate;
}

void CBuffManager::Release()
{
    for (auto* registry : {&m_mapBuff, &m_mapMapBuff})
    {
        for (auto& entry : *registry)
        {
            entry.second->Release();
            delete entry.second;
        }
        registry->clear();
    }
}

void CBuffManager::OnUpdate(float step)
{
    for (auto& entry : m_mapBuff)
        entry.second->OnUpdate(step);
    for (auto& entry : m_mapMapBuff)
        entry.second->OnUpdate(step);
}
