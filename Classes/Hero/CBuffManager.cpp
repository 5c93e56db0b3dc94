/*
 * Owns buffs as raw pointers in two maps, one by buff id and one by map-wide type, and folds their
 * rates into single multipliers. Creation builds a kind, gives it its key and registers it;
 * removal goes through Discard. Users hold only ids, so a user query resolves them through
 * FindBuff and passes over ids that are no longer registered. OnUpdate ticks the buffs kept by id,
 * not the map-wide ones.
 */
#include "Hero/CBuffManager.h"

#include "Cloud/NetData.h"
#include "Common/UserInfor.h"
#include "Hero/CElectricDeBuff.h"
#include "Hero/CTotemSlowDebuff.h"
#include "Hero/CWheellegSpeedUpBuff.h"
#include "Hero/ChooChooStimPackBuff.h"
#include "Hero/Cooker_MaxBarrierBuff.h"
#include "Hero/Cooker_MoveSpeedBuff.h"
#include "Hero/DamageReductionBuff.h"
#include "Hero/MapAttackSpeedBuff.h"
#include "Hero/MapMaxHpBuff.h"
#include "Hero/MapMoveSpeedBuff.h"
#include "Hero/MushSlowDebuff.h"
#include "Hero/NextFreeId.h"
#include "Mode/SingleTrainingMode.h"
#include "Network/SystemPacketSend.h"
#include "Reference/ItemData.h"

CBuffManager* CBuffManager::m_pThis = nullptr;
CBuffManager g_BuffManager;

namespace
{

void Discard(CBuff* buff)
{
    if (buff == nullptr)
        return;
    // Release has to run while the object is whole: it is virtual, and a call from the base
    // destructor would no longer reach the kind's own clean-up.
    buff->Release();
    delete buff;
}

CBuff* CreateKind(std::uint32_t type)
{
    switch (type)
    {
    case BUFF_TYPE_WHEELLEG_SPEED_UP:
        return CWheellegSpeedUpBuff::Create();
    case BUFF_TYPE_STIM_PACK:
        return ChooChooStimPackBuff::Create();
    case BUFF_TYPE_ELECTRIC_DEBUFF:
        return CElectricDeBuff::Create();
    case BUFF_TYPE_TOTEM_SLOW_DEBUFF:
        return CTotemSlowDebuff::Create();
    case BUFF_TYPE_DAMAGE_REDUCTION:
        return DamageReductionBuff::Create();
    case BUFF_TYPE_COOKER_MOVE_SPEED:
        return Cooker_MoveSpeedBuff::Create();
    case BUFF_TYPE_COOKER_MAX_BARRIER:
        return Cooker_MaxBarrierBuff::Create();
    case BUFF_TYPE_MUSH_SLOW_DEBUFF:
        return MushSlowDebuff::Create();
    default:
        return nullptr;
    }
}

CBuff* CreateMapKind(std::uint32_t type)
{
    switch (type)
    {
    case BUFF_TYPE_MAP_MOVE_SPEED:
        return MapMoveSpeedBuff::Create();
    case BUFF_TYPE_MAP_MAX_HP:
        return MapMaxHpBuff::Create();
    case BUFF_TYPE_MAP_ATTACK_SPEED:
        return MapAttackSpeedBuff::Create();
    default:
        return nullptr;
    }
}

// Types of 16 and above fall outside the 16-bit mask and are never held back.
std::uint16_t TypeBit(const CBuff& buff)
{
    // Type 2 gives 1 << 2 = 4, so a second buff of type 2 finds that bit set in m_seen and is
    // skipped.
    const auto type = static_cast<std::uint32_t>(buff.GetBuffType());
    return static_cast<std::uint16_t>(type < 16 ? 1u << type : 0u);
}

// Multiplies rate(buff) over the buffs fed to it, each type once, expired ones not at all.
template <typename Rate> class RateProduct
{
public:
    explicit RateProduct(Rate rate) : m_rate(rate) {}
    void Add(const CBuff* buff)
    {
        if (buff == nullptr)
            return;
        const std::uint16_t bit = TypeBit(*buff);
        // An expired buff leaves before its bit is set, so a live one of the same type met later
        // still counts. Two live buffs of type 1 at 1.3 and one of type 4 at 0.5 give 1.3 x 0.5 =
        // 0.65.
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

// The weapon kind asked of the attack-speed rates; false outside slots 0 and 1 or without a weapon, where
// no kind can be asked and every rate counts 1.0.
bool AttackKind(const UserInfor& user, eWeaponDataType& kind)
{
    // The slot is tested before it indexes pWeaponData. On false, kind keeps the value it had.
    const unsigned char slot = user.btCurWeaponSlot;
    if (slot > 1 || user.pWeaponData[slot] == nullptr)
        return false;
    kind = static_cast<eWeaponDataType>(user.pWeaponData[slot]->m_byWeaponType);
    return true;
}

float AttackRate(const CBuff& buff, eWeaponDataType kind)
{
    // One rate of 0 would otherwise bring the whole product down to 0.
    const float rate = buff.GetAttackSpeedRate(kind);
    return rate > 0.0f ? rate : 1.0f;
}

} // namespace

CBuffManager::CBuffManager()
{
    m_pThis = this;
}

CBuffManager::~CBuffManager()
{
    // m_pThis still points here while the buffs are released, so a kind's Release can reach the
    // manager through it.
    Release();
    // A manager constructed later has taken the pointer over, and it must not be cleared under
    // that one.
    if (m_pThis == this)
        m_pThis = nullptr;
}

CBuff* CBuffManager::CreateBuff(std::uint32_t id, std::uint32_t type)
{
    CBuff* buff = CreateKind(type);
    if (buff == nullptr)
        return nullptr;
    buff->SetBuffId(id);
    // emplace leaves an existing entry alone, so when the id is taken the new buff is still owned
    // here and has to be discarded, or it would leak.
    if (!InsertBuff(id, buff))
    {
        Discard(buff);
        return nullptr;
    }
    return buff;
}

CBuff* CBuffManager::CreateMapBuff(std::uint32_t type)
{
    CBuff* buff = CreateMapKind(type);
    if (buff == nullptr)
        return nullptr;
    buff->SetBuffId(type);
    if (!InsertMapBuff(type, buff))
    {
        Discard(buff);
        return nullptr;
    }
    return buff;
}

bool CBuffManager::InsertBuff(std::uint32_t id, CBuff* buff)
{
    return buff != nullptr && m_mapBuff.emplace(id, buff).second;
}

bool CBuffManager::InsertMapBuff(std::uint32_t type, CBuff* buff)
{
    return buff != nullptr && m_mapMapBuff.emplace(type, buff).second;
}

CBuff* CBuffManager::FindBuff(std::uint32_t id) const
{
    auto it = m_mapBuff.find(id);
    return it == m_mapBuff.end() ? nullptr : it->second;
}

CBuff* CBuffManager::FindMapBuff(std::uint32_t type) const
{
    auto it = m_mapMapBuff.find(type);
    return it == m_mapMapBuff.end() ? nullptr : it->second;
}

CBuff* CBuffManager::FindBuffFromUserBuffList(const UserInfor& user, EBuffType type) const
{
    for (unsigned int id : user.setBuffId)
    {
        CBuff* buff = FindBuff(id);
        if (buff != nullptr && buff->GetBuffType() == type)
            return buff;
    }
    return nullptr;
}

bool CBuffManager::CancelBuffFromUser(UserInfor* user, std::uint32_t id)
{
    if (user == nullptr || user->setBuffId.count(id) == 0)
        return false;
    if (CBuff* buff = FindBuff(id))
    {
        // A wheel speed-up can serve several users, so the object lives on for the others. The
        // other kinds end for everyone at once; an id left in another user's set then resolves to
        // null.
        if (buff->GetBuffType() == BUFF_TYPE_WHEELLEG_SPEED_UP)
            buff->CancelBuff(user);
        else
            DestroyBuff(buff);
    }
    // The id goes even when no buff was found under it, which clears out stale ids.
    user->setBuffId.erase(id);
    return true;
}

bool CBuffManager::DestroyBuff(CBuff* buff)
{
    if (buff == nullptr)
        return false;
    auto it = m_mapBuff.find(buff->GetBuffId());
    // The pointer is compared too: a map-wide buff carries its type as its id, and type 9 must not
    // remove an ordinary buff registered under id 9.
    if (it == m_mapBuff.end() || it->second != buff)
        return false;
    // Unregistered before it is released, so a lookup made during Release no longer finds it and a
    // nested DestroyBuff cannot free it twice.
    m_mapBuff.erase(it);
    Discard(buff);
    return true;
}

void CBuffManager::OnUpdate(float dt)
{
    // By id rather than by iterator: the entry under the walk, or any other, may be gone once a buff's
    // tick returns.
    for (auto it = m_mapBuff.begin(); it != m_mapBuff.end();)
    {
        // Copied before the tick, since the entry may be gone afterwards. With ids 1, 3 and 7, if
        // the tick of 3 destroys both 3 and 7, upper_bound(3) is the end and the walk stops.
        const std::uint32_t id = it->first;
        it->second->OnUpdate(dt);
        it = m_mapBuff.upper_bound(id);
    }
    // In an online battle expired buffs stay registered past this point; they just stop counting
    // in the rates.
    if (!Mode::SingleTraining::IsIn(m_pScene) && !Cloud::NetData::GetIsOffline())
        return;
    for (CBuff* buff : Mode::SingleTraining::DestroyBufferProcess(m_mapBuff))
        DestroyBuff(buff);
}

float CBuffManager::CalcBuffedMoveSpeed(const UserInfor& user) const
{
    return UserProduct(*this, user, [](const CBuff& buff) { return buff.GetMoveSpeedRate(); });
}

float CBuffManager::CalcBuffedAttackSpeed(const UserInfor& user) const
{
    eWeaponDataType kind{};
    if (!AttackKind(user, kind))
        return 1.0f;
    return UserProduct(*this, user, [kind](const CBuff& buff) { return AttackRate(buff, kind); });
}

float CBuffManager::CalcMapBuffedMoveSpeed() const
{
    return MapProduct(m_mapMapBuff, [](const CBuff& buff) { return buff.GetMoveSpeedRate(); });
}

float CBuffManager::CalcMapBuffedAttackSpeed(const UserInfor& user) const
{
    eWeaponDataType kind{};
    if (!AttackKind(user, kind))
        return 1.0f;
    return MapProduct(m_mapMapBuff, [kind](const CBuff& buff) { return AttackRate(buff, kind); });
}

float CBuffManager::CalcMapBuffedMaxHp() const
{
    return MapProduct(m_mapMapBuff, [](const CBuff& buff) { return buff.GetMaxHpRate(); });
}

std::uint32_t CBuffManager::CalculateNewBuffId() const
{
    // The id is not reserved: a second call before an insert gives the same one. Ids 1, 2 and 4 in
    // use give 3.
    return NextFreeId(m_mapBuff);
}

bool CBuffManager::SendCreateBuff(const UserInfor& user, std::uint32_t type)
{
    switch (type)
    {
    case BUFF_TYPE_WHEELLEG_SPEED_UP:
        // No buff is registered here; the result is that of the sender.
        return SystemPacketSend::BuffOnWheelleg(user);
    case BUFF_TYPE_STIM_PACK:
        return SystemPacketSend::CreateChooChooBuff(user);
    default:
        return false;
    }
}

void CBuffManager::DeleteAll()
{
    // Swapped out first: a kind's Release may look into the registry it is leaving.
    for (auto* registry : {&m_mapBuff, &m_mapMapBuff})
    {
        std::map<std::uint32_t, CBuff*> gone;
        gone.swap(*registry);
        for (auto& entry : gone)
            Discard(entry.second);
    }
}

void CBuffManager::Initialize()
{
    DeleteAll();
}

void CBuffManager::Clear()
{
    DeleteAll();
}

void CBuffManager::Release()
{
    DeleteAll();
    // The scene is forgotten only here; Initialize and Clear empty the registries but keep it.
    m_pScene = nullptr;
}
