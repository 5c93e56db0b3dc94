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

namespace
{

// Kinds of 16 and above fall outside the 16-bit mask and are never held back.
std::uint16_t KindBit(const CBuff& buff)
{
    const auto kind = static_cast<std::uint32_t>(buff.GetBuffType());
    return static_cast<std::uint16_t>(kind < 16 ? 1u << kind : 0u);
}

// Multiplies rate(buff) over the buffs fed to it, each kind once, expired ones not at all.
template <typename Rate> class RateProduct
{
public:
    explicit RateProduct(Rate rate) : m_rate(rate) {}
    void Add(const CBuff* buff)
    {
        if (buff == nullptr)
            return;
        const std::uint16_t bit = KindBit(*buff);
        if ((m_seen & bit) != 0 || buff->IsExpired())
            return;
        m_product *= m_rate(*buff);
        m_seen = static_cast<std::uint16_t>(m_seen | bit);
    }
    float Value() const { return m_product; }

private:
    Rate m_rate;
    float m_product = 1.0f;
    std::uint16_t m_seen = 0;
};

template <typename Rate> float UserProduct(const CBuffManager& manager, const UserInfor& user, Rate rate)
{
    RateProduct<Rate> product(rate);
    for (unsigned int id : user.setBuffId)
        product.Add(manager.FindBuff(id));
    return product.Value();
}

template <typename Rate> float MapProduct(const std::map<std::uint32_t, CBuff*>& registry, Rate rate)
{
    RateProduct<Rate> product(rate);
    for (const auto& entry : registry)
        product.Add(entry.second);
    return product.Value();
}

// The weapon kind asked of the attack-speed rates; false outside slots 0 and 1 or without a weapon.
bool AttackKind(const UserInfor& user, unsigned char& kind)
{
    const unsigned char slot = user.btCurWeaponSlot;
    if (slot > 1 || user.pWeaponData[slot] == nullptr)
        return false;
    kind = user.pWeaponData[slot]->m_byWeaponType;
    return true;
}

float AttackRate(const CBuff& buff, unsigned char kind)
{
    const float rate = buff.GetAttackSpeedRate(kind);
    return rate > 0.0f ? rate : 1.0f;
}

} // namespace

float CBuffManager::CalcBuffedMoveSpeed(const UserInfor& user) const
{
    return UserProduct(*this, user, [](const CBuff& buff) { return buff.GetMoveSpeedRate(); });
}

float CBuffManager::CalcBuffedAttackSpeed(const UserInfor& user) const
{
    unsigned char kind = 0;
    if (!AttackKind(user, kind))
        return 1.0f;
    return UserProduct(*this, user, [kind](const CBuff& buff) { return AttackRate(buff, kind); });
}

float CBuffManager::CalcMapBuffedMaxHp() const
{
    return MapProduct(m_mapMapBuff, [](const CBuff& buff) { return buff.GetMaxHpRate(); });
}

float CBuffManager::CalcMapBuffedMoveSpeed() const
{
    return MapProduct(m_mapMapBuff, [](const CBuff& buff) { return buff.GetMoveSpeedRate(); });
}

float CBuffManager::CalcMapBuffedAttackSpeed(const UserInfor& user) const
{
    unsigned char kind = 0;
    if (!AttackKind(user, kind))
        return 1.0f;
    return MapProduct(m_mapMapBuff, [kind](const CBuff& buff) { return AttackRate(buff, kind); });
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
