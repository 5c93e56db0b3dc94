/*
 * Creates the map's attack speed buff, with its rate taken from the buff table after
 * initialisation.
 */
#include "Hero/MapAttackSpeedBuff.h"

#include "Reference/ReferenceManager.h"

#include <new>

MapAttackSpeedBuff* MapAttackSpeedBuff::Create()
{
    auto* buff = new (std::nothrow) MapAttackSpeedBuff();
    if (buff == nullptr)
        return nullptr;
    if (buff->Initialize())
    {
        buff->m_eType = BUFF_TYPE_MAP_ATTACK_SPEED;
        buff->m_bExpired = 0;
        buff->m_fAttackSpeedRate = ReferenceManager::Buff.GetfArg1(BUFF_TYPE_MAP_ATTACK_SPEED);
    }
    return buff;
}

bool MapAttackSpeedBuff::Initialize()
{
    const bool ok = CBuff::Initialize();
    // Puts the rate back to 0, which is why Create sets the kind and the rate only after this
    // call.
    Clear();
    return ok;
}

void MapAttackSpeedBuff::Release()
{
    Clear();
    CBuff::Release();
}

void MapAttackSpeedBuff::Clear()
{
    CBuff::Clear();
    m_fAttackSpeedRate = 0.0f;
}
