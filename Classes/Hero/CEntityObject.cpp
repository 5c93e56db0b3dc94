#include "Hero/CEntityObject.h"

#include "Common/UserInfoManager.h"
#include "Hero/VivellyObject.h"
#include "Network/SystemPacketSend.h"

#include <new>

CEntityObject* CEntityObject::Create()
{
    auto* object = new (std::nothrow) CEntityObject();
    if (object != nullptr && !object->Initialize())
    {
        delete object;
        return nullptr;
    }
    return object;
}

bool CEntityObject::Initialize()
{
    Clear();
    return true;
}

void CEntityObject::Release()
{
    Clear();
}

void CEntityObject::Clear()
{
    m_uEntityId = 0;
    m_uOwnerUserSeq = 0;
    m_eType = ENTITY_OBJECT_NONE;
    m_sHP = 0;
    m_sMaxHP = 0;
    m_pSpr3d = nullptr;
}

UserInfor* CEntityObject::GetOwnerUserInfo(const UserInfoManager* users) const
{
    if (users == nullptr || m_uOwnerUserSeq == 0)
        return nullptr;
    return users->GetUserByUserSeq(m_uOwnerUserSeq);
}

VivellyObject* VivellyObject::Create()
{
    auto* tank = new (std::nothrow) VivellyObject();
    if (tank == nullptr)
        return nullptr;
    if (!tank->Initialize())
    {
        delete tank;
        return nullptr;
    }
    tank->SetType(ENTITY_OBJECT_VIVELLY_TANK);
    return tank;
}

bool CEntityObject::SendGetHurt(const UserInfor& attacker, unsigned char type, short damage,
                                const pf::Float3& position, float value)
{
    constexpr unsigned char kElectric = 22;
    if (type == kElectric || !IsLive())
        return false;
    return SystemPacketSend::EntityDamage(attacker, type, m_uEntityId, damage, position, value);
}
